// Shared by the browser scripts: finding the machine's Chromium, loading playwright-core from
// web/, the flags that give headless Chromium WebGL 2 on a machine without a GPU, serving the
// browser build to it, the saved-progress text the game writes, and the medians and quantiles
// the measuring scripts print.
'use strict';
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');
const { CreateServer } = require('./serve-web');

const REPO = path.resolve(__dirname, '..');

const CHROMIUM_ARGS = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
  '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

// A Chromium from a setting (MM_CHROMIUM or an explicit path), else the first one on PATH.
function FindChromium(setting) {
  if (setting) return fs.existsSync(setting) ? setting : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'chrome']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* keep looking */ }
    }
  }
  return null;
}

function LoadPlaywright() {
  try {
    return createRequire(path.join(REPO, 'web', 'package.json'))('playwright-core');
  } catch {
    return null;
  }
}

// The browser build in `dir` served on 127.0.0.1 and a headless Chromium to open it in; throws,
// naming what to run, when the build, playwright-core or Chromium is missing. close() ends both.
async function OpenGameInChromium(dir) {
  const playwright = LoadPlaywright();
  if (!playwright) throw new Error('playwright-core is not installed in web/; run scripts/setup-web');
  const executablePath = FindChromium(process.env.MM_CHROMIUM || '');
  if (!executablePath) throw new Error('no Chromium found on PATH (or at MM_CHROMIUM)');
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`no browser build in ${dir}; run scripts/build-web`);
  const server = CreateServer(dir);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await playwright.chromium.launch({ executablePath, headless: true, args: CHROMIUM_ARGS });
  const close = async () => {
    await browser.close();
    server.closeAllConnections();
    server.close();
  };
  return { browser, url, close };
}

// What the game last published of itself (level, coins, screen...), or null before its first frame.
async function GameState(page) { return page.evaluate(() => window.mmState || null); }

// Taps where the built-in player points (the page's ?tap-hints) until `done(state)` holds, for at
// most `seconds`; `onTap(n, state)` after tap n. Real touch taps: the page needs a touch screen.
async function PlayUntil(page, done, seconds, onTap) {
  const deadline = Date.now() + seconds * 1000;
  let lastHint = 0, taps = 0;
  while (Date.now() < deadline) {
    const state = await GameState(page);
    if (state && done(state)) return state;
    const hint = await page.evaluate(() => window.mmTapHint || null);
    if (hint && hint.id !== lastHint) {
      lastHint = hint.id;
      await page.touchscreen.tap(hint.x, hint.y);
      ++taps;
      if (onTap) await onTap(taps, state);
    }
    await page.waitForTimeout(20);
  }
  throw new Error(`timed out; last state ${JSON.stringify(await GameState(page))}`);
}

// The value below which a share `q` (0 to 1) of `values` lies: the sorted value at floor(q * n),
// the last for q = 1; NaN for no values. Median: the same at one half.
function Quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
function Median(values) { return Quantile(values, 0.5); }

// The saved-progress text `body` sealed with its CRC-32, as the game writes it.
function SealedStore(body) {
  let crc = 0xffffffff;
  for (const byte of Buffer.from(body, 'utf8')) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return `${body}checksum crc32 ${((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, '0')}\n`;
}

module.exports = {
  REPO, CHROMIUM_ARGS, FindChromium, LoadPlaywright, OpenGameInChromium, GameState, PlayUntil, SealedStore, Quantile, Median,
};
