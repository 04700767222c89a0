// Screenshots of the browser game on a phone (390 x 844 touch screen, device scale 3), or with
// --desktop in a 1280 x 800 window, to look at it as a player does: start, level 1 in play, a
// selection, the last moments before the win (the sorting's end, the release, the charge and
// the clash as the page's frame rate lets them be caught), the win, the settings, a lost level
// (level 4 played with the weakest tubes), and levels 30 and 60 in play. The built-in player
// points at its taps (?tap-hints) and the taps are real touch events. Prints the share of pure
// black pixels of the level 1 shot. PNG files go to build/look-shots/phone/ (or desktop/).
//   node web/tests/shots.js [--dir build/web] [--out DIR] [--desktop]
'use strict';
const fs = require('fs');
const path = require('path');
const { REPO, OpenGameInChromium, GameState: State, PlayUntil, SealedStore } = require('../../scripts/browser.js');

function Arg(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? path.resolve(process.argv[i + 1]) : fallback;
}
const DIR = Arg('--dir', path.join(REPO, 'build', 'web'));
const DESKTOP = process.argv.includes('--desktop');
const OUT = Arg('--out', path.join(REPO, 'build', 'look-shots', DESKTOP ? 'desktop' : 'phone'));
const PAGE = DESKTOP ? { width: 1280, height: 800, scale: 1 } : { width: 390, height: 844, scale: 3 };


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

async function Open(browser, url, level, hints = '') {
  const context = await browser.newContext({
    viewport: { width: PAGE.width, height: PAGE.height }, deviceScaleFactor: PAGE.scale, isMobile: !DESKTOP,
    hasTouch: true,
  });
  if (level > 1) {
    // A saved game at that level, written as a player's store would hold it.
    await context.addInitScript((text) => localStorage.setItem('meeple-muster.settings', text),
      SealedStore(`meeple-muster settings 1\ni Level ${level}\n`));
  }
  const page = await context.newPage();
  await page.goto(url + '?tap-hints' + hints);
  await page.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
  return { context, page };
}

async function main() {
  fs.mkdirSync(OUT, { recursive: true });
  const { browser, url, close } = await OpenGameInChromium(DIR);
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
    // tube; on the way to the win a frame is kept about every second and the last four before the
    // win screen are written as before-win-4 .. before-win-1: the sorting's end, the release and
    // the clash, as far as the page's frame rate lets a headless browser catch them (the desktop
    // shots, stepped frame by frame, hold those moments exactly).
    let level1 = null;
    const recent = [];
    let lastKept = 0;
    await PlayUntil(page, (s) => s.screen === 'GameScreen', 20);
    await page.waitForTimeout(400);
    level1 = await shot(page, 'level1');
    let selected = false;
    await PlayUntil(page, () => selected, 60, async (taps) => {
      if (taps === 1) {
        await page.waitForTimeout(250);
        await shot(page, 'selection');
        selected = true;
      }
    });
    {
      // Keep frames until the win screen, tapping wherever the player still points.
      const deadline = Date.now() + 120000;
      let lastHint = (await page.evaluate(() => window.mmTapHint || null) || { id: 0 }).id;
      while (Date.now() < deadline) {
        const s = await State(page);
        if (s && s.screen === 'WinScreen') break;
        const hint = await page.evaluate(() => window.mmTapHint || null);
        if (hint && hint.id !== lastHint) {
          lastHint = hint.id;
          await page.touchscreen.tap(hint.x, hint.y);
        }
        if (Date.now() - lastKept > 900) {
          lastKept = Date.now();
          recent.push(await page.screenshot());
          if (recent.length > 6) recent.shift();
        }
        await page.waitForTimeout(20);
      }
    }
    const kept = recent.slice(-5, -1);
    kept.forEach((png, i) => {
      const file = path.join(OUT, `before-win-${kept.length - i}.png`);
      fs.writeFileSync(file, png);
      console.log(`shots: ${file}`);
    });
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

    // Level 3: the first levels' guide holds every tap but the one it shows.
    ({ context, page } = await Open(browser, url, 3));
    await PlayUntil(page, (s) => s.screen === 'GameScreen', 20);
    // The gear keeps to the page's top left corner, at its place on the 1080 x 1920 layout scaled
    // as the layout is to fit the page.
    const fit = Math.min(PAGE.width / 1080, PAGE.height / 1920);
    const settings = { x: 119 * fit, y: 130 * fit };
    await page.touchscreen.tap(settings.x, settings.y);
    await page.waitForTimeout(500);
    await shot(page, 'settings');
    await context.close();

    // A lost level: level 4 with the weakest tubes, shot once the lose screen has settled.
    ({ context, page } = await Open(browser, url, 4, '=worst'));
    await PlayUntil(page, (s) => s.screen === 'LoseScreen', 180);
    await page.waitForTimeout(400);
    await shot(page, 'lose');
    await context.close();

    for (const level of [30, 60]) {
      ({ context, page } = await Open(browser, url, level));
      await PlayUntil(page, (s) => s.screen === 'GameScreen', 20);
      await page.waitForTimeout(500);
      await shot(page, `level${level}`);
      await context.close();
    }
  } finally {
    await close();
  }
}

main().then(() => console.log('shots: done'), (e) => {
  console.error(`shots: ${e.message}`);
  process.exit(1);
});
