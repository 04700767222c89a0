// Screenshots of the browser game on a phone (390 x 844 touch screen, device scale 3) at the
// start of chosen levels, with a meeple picked up: each level from a fresh store that already
// holds that level, the PLAY tap and the first tube tap being real touch taps where the built-in
// player points.
//   node scripts/phone-shots.js OUT_DIR LEVEL...      (needs scripts/build-web first)
'use strict';
const fs = require('fs');
const path = require('path');
const { REPO, OpenGameInChromium, PlayUntil, SealedStore } = require('./browser.js');

async function main() {
  const [out, ...levels] = process.argv.slice(2);
  if (!out || levels.length === 0 || levels.some((l) => !/^[0-9]+$/.test(l))) {
    console.error('usage: node scripts/phone-shots.js OUT_DIR LEVEL...');
    process.exit(2);
  }
  fs.mkdirSync(out, { recursive: true });
  const { browser, url, close } = await OpenGameInChromium(path.join(REPO, 'build', 'web'));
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
      }, SealedStore(`meeple-muster settings 1\ni Level ${level}\n`));
      const page = await context.newPage();
      await page.goto(url + '?tap-hints');
      await page.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
      // Two taps where the built-in player points: PLAY, then the first tube.
      let taps = 0;
      await PlayUntil(page, () => taps >= 2, 60, (n) => { taps = n; });
      await page.waitForTimeout(700);
      const state = await page.evaluate(() => window.mmState);
      const file = path.join(out, `phone-level${level}.png`);
      await page.screenshot({ path: file });
      console.log(`phone-shots: ${file} (level ${state.level}, ${state.screen})`);
      await context.close();
    }
  } finally {
    await close();
  }
}

main().catch((e) => {
  console.error(`phone-shots: ${e.message}`);
  process.exit(1);
});
