// Screenshots of the browser game on a phone (390 x 844 touch screen, device scale 3), to look at
// it as a player does: start, level 1 in play, a selection, a sorted tube, the spawning, the
// charge, the clash, the win, the settings, and levels 30 and 60 in play. The built-in player
// points at its taps (?tap-hints) and the taps are real touch events. Prints the share of pure
// black pixels of the level 1 shot. PNG files go to build/look-shots/phone/.
//   node web/tests/shots.js [--dir build/web] [--out DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { CreateServer } = require('../../scripts/serve-web');
const { REPO, CHROMIUM_ARGS, FindChromium, LoadPlaywright } = require('../../scripts/browser.js');

function Arg(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? path.resolve(process.argv[i + 1]) : fallback;
}
const DIR = Arg('--dir', path.join(REPO, 'build', 'web'));
const OUT = Arg('--out', path.join(REPO, 'build', 'look-shots', 'phone'));

async function State(page) { return page.evaluate(() => window.mmState || null); }

// The share of pixels that are pure black, counted in the page itself from a PNG.
async function BlackShare(page, file) {
  const data = fs.readFileSync(file).toString('base64');
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let black = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] === 0 && px[i + 1] === 0 && px[i + 2] === 0) ++black;
    return black / (px.length / 4);
  }, data);
}

async function Open(browser, url, level) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  if (level > 1) {
    // A saved game at that level, written as a player's store would hold it.
    await context.addInitScript((text) => localStorage.setItem('meeple-muster.settings', text),
      `meeple-muster settings 1\ni Level ${level}\n`);
  }
  const page = await context.newPage();
  await page.goto(url + '?tap-hints');
  await page.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
  return { context, page };
}

// Taps where the built-in player points until `done(state)` holds; `onTap(n)` after tap n.
async function PlayUntil(page, done, seconds, onTap) {
  const deadline = Date.now() + seconds * 1000;
  let lastHint = 0, taps = 0;
  while (Date.now() < deadline) {
    const state = await State(page);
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
  throw new Error(`timed out; last state ${JSON.stringify(await State(page))}`);
}

async function main() {
  const playwright = LoadPlaywright();
  if (!playwright) throw new Error('playwright-core is not installed in web/; run scripts/setup-web');
  const executablePath = FindChromium(process.env.MM_CHROMIUM || '');
  if (!executablePath) throw new Error('no Chromium found on PATH (or at MM_CHROMIUM)');
  if (!fs.existsSync(path.join(DIR, 'index.html'))) throw new Error(`no browser build in ${DIR}; run scripts/build-web`);
  fs.mkdirSync(OUT, { recursive: true });
  const server = CreateServer(DIR);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await playwright.chromium.launch({ executablePath, headless: true, args: CHROMIUM_ARGS });
  const shot = async (page, name) => {
    const file = path.join(OUT, `${name}.png`);
    await page.screenshot({ path: file });
    console.log(`shots: ${file}`);
    return file;
  };
  try {
    let { context, page } = await Open(browser, url, 1);
    await shot(page, 'start');
    // Level 1: the play shot once the game screen shows, the selection after the first tap on a
    // tube. Each later tap is followed by a "sorted" shot, so the last one left shows the tube the
    // final tap sorted; once no tap follows, the spawning, the charge and the clash come in time.
    let level1 = null;
    let lastTapAt = Date.now();
    await PlayUntil(page, (s) => s.screen === 'GameScreen' && level1 !== null && Date.now() - lastTapAt > 1500, 120,
      async (taps) => {
        const s = await State(page);
        if (!level1 && s && s.screen === 'GameScreen') {
          await page.waitForTimeout(400);
          level1 = await shot(page, 'level1');
        } else if (taps === 2) {
          await page.waitForTimeout(250);
          await shot(page, 'selection');
        } else if (taps > 2) {
          await page.waitForTimeout(600);
          await page.screenshot({ path: path.join(OUT, 'sorted.png') });
        }
        lastTapAt = Date.now();
      });
    console.log(`shots: ${path.join(OUT, 'sorted.png')}`);
    const start = lastTapAt;
    for (const [name, at] of [['spawning', 1600], ['charge', 3400], ['clash', 4400]]) {
      await page.waitForTimeout(Math.max(0, start + at - Date.now()));
      await shot(page, name);
    }
    await PlayUntil(page, (s) => s.screen === 'WinScreen', 60);
    await page.waitForTimeout(700);
    await shot(page, 'win');
    await context.close();
    {
      const c = await browser.newContext();
      const p = await c.newPage();
      const share = await BlackShare(p, level1);
      await c.close();
      console.log(`black: ${(share * 100).toFixed(1)}% of the level 1 shot's pixels are pure black`);
    }

    ({ context, page } = await Open(browser, url, 1));
    await PlayUntil(page, (s) => s.screen === 'GameScreen', 20);
    const settings = { x: 43, y: 50 };
    await page.touchscreen.tap(settings.x, settings.y);
    await page.waitForTimeout(500);
    await shot(page, 'settings');
    await context.close();

    for (const level of [30, 60]) {
      ({ context, page } = await Open(browser, url, level));
      await PlayUntil(page, (s) => s.screen === 'GameScreen', 20);
      await page.waitForTimeout(500);
      await shot(page, `level${level}`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
}

main().then(() => console.log('shots: done'), (e) => {
  console.error(`shots: ${e.message}`);
  process.exit(1);
});
