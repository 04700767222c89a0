// Screenshots of the browser game on a phone (390 x 844 touch screen, device scale 3) at the
// start of chosen levels, with a meeple picked up: each level from a fresh store that already
// holds that level, the PLAY tap and the first tube tap being real touch taps where the built-in
// player points.
//   node scripts/phone-shots.js OUT_DIR LEVEL...      (needs scripts/build-web first)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { CreateServer } = require('./serve-web');
const { REPO, CHROMIUM_ARGS, FindChromium, LoadPlaywright } = require('./browser.js');

// The settings store's text for a store at `level`, sealed as the game seals it.
function StoreText(level) {
  const body = `meeple-muster settings 1\ni Level ${level}\n`;
  const crc = zlib.crc32 ? zlib.crc32(body) : Crc32(Buffer.from(body));
  return `${body}checksum crc32 ${(crc >>> 0).toString(16).padStart(8, '0')}\n`;
}

function Crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
  }
  return ~c;
}

async function main() {
  const [out, ...levels] = process.argv.slice(2);
  if (!out || levels.length === 0 || levels.some((l) => !/^[0-9]+$/.test(l))) {
    console.error('usage: node scripts/phone-shots.js OUT_DIR LEVEL...');
    process.exit(2);
  }
  const dir = path.join(REPO, 'build', 'web');
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`no browser build in ${dir}; run scripts/build-web`);
  const playwright = LoadPlaywright();
  if (!playwright) throw new Error('playwright-core is not installed in web/; run scripts/setup-web');
  const executablePath = FindChromium(process.env.MM_CHROMIUM || '');
  if (!executablePath) throw new Error('no Chromium found on PATH (or at MM_CHROMIUM)');
  fs.mkdirSync(out, { recursive: true });
  const server = CreateServer(dir);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await playwright.chromium.launch({ executablePath, headless: true, args: CHROMIUM_ARGS });
  try {
    for (const level of levels) {
      const context = await browser.newContext({
        viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      });
      await context.addInitScript((text) => {
        if (!sessionStorage.getItem('mm-shot-seeded')) {
          localStorage.setItem('meeple-muster.settings', text);
          sessionStorage.setItem('mm-shot-seeded', '1');
        }
      }, StoreText(level));
      const page = await context.newPage();
      await page.goto(url + '?tap-hints');
      await page.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
      // Two taps where the built-in player points: PLAY, then the first tube.
      let last = 0;
      for (let taps = 0; taps < 2;) {
        const hint = await page.evaluate(() => window.mmTapHint || null);
        if (hint && hint.id !== last) {
          last = hint.id;
          await page.touchscreen.tap(hint.x, hint.y);
          taps++;
        }
        await page.waitForTimeout(50);
      }
      await page.waitForTimeout(700);
      const state = await page.evaluate(() => window.mmState);
      const file = path.join(out, `phone-level${level}.png`);
      await page.screenshot({ path: file });
      console.log(`phone-shots: ${file} (level ${state.level}, ${state.screen})`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`phone-shots: ${e.message}`);
  process.exit(1);
});
