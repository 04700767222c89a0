// The browser game's saved progress and start-up messages where things go wrong: a damaged
// saved value is kept aside once and replaced, a second tab never writes over further progress
// saved by another, and a browser without WebAssembly or without WebGL 2 is told which is
// missing and what helps.
//   node web/tests/store.test.js [--dir build/web]
'use strict';
const { Check } = require('./check');
const path = require('path');
const { REPO, OpenGameInChromium, PlayUntil, SealedStore: Sealed } = require('../../scripts/browser.js');

const dirArg = process.argv.indexOf('--dir');
const DIR = dirArg > 0 ? path.resolve(process.argv[dirArg + 1]) : path.join(REPO, 'build', 'web');
const KEY = 'meeple-muster.settings';

async function Started(page) {
  await page.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
}

async function Stored(page) {
  return page.evaluate((key) => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) out[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
    out.main = localStorage.getItem(key);
    return out;
  }, KEY);
}

async function main() {
  const { browser, url, close } = await OpenGameInChromium(DIR);
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  try {
    // What is missing is named, with the help that fits it.
    for (const [missing, remove, says, advice] of [
      ['WebAssembly', () => { delete window.WebAssembly; }, 'no WebAssembly', 'turn it back on'],
      ['WebGL 2', () => { delete window.WebGL2RenderingContext; }, 'no WebGL 2', 'hardware acceleration'],
    ]) {
      const context = await browser.newContext(phone);
      await context.addInitScript(remove);
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForSelector('#overlay.failed', { timeout: 10000 });
      const text = await page.textContent('#message-text');
      Check(text.includes(says) && text.includes(advice), `without ${missing} the page says "${says}" and "${advice}"`);
      const other = missing === 'WebAssembly' ? 'WebGL' : 'WebAssembly';
      Check(!text.includes(other), `without ${missing} the page does not blame ${other}`);
      await context.close();
    }

    // A damaged saved value: kept aside once, replaced by the defaults, the next start is clean.
    {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      await page.goto(url);
      await Started(page);
      await page.evaluate((key) => { localStorage.clear(); localStorage.setItem(key, 'meeple-muster settings 1\ngarbage\n'); }, KEY);
      await page.reload();
      await Started(page);
      let stored = await Stored(page);
      const aside = Object.keys(stored).filter((k) => k.startsWith(`${KEY}.bad-`));
      Check(aside.length === 1 && stored[aside[0]].includes('garbage'), 'the damaged value is kept aside once');
      Check(stored.main.startsWith('meeple-muster settings 1\n') && stored.main.includes('checksum crc32'),
        'the defaults replace the damaged value at once');
      await page.reload();
      await Started(page);
      stored = await Stored(page);
      Check(Object.keys(stored).filter((k) => k.startsWith(`${KEY}.bad-`)).length === 1, 'the next start adds no copy');
      await context.close();
    }

    // Two tabs: the one that did not make the further progress never writes over it.
    {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      await page.goto(url + '?tap-hints');
      await Started(page);
      await page.evaluate((key) => localStorage.removeItem(key), KEY);
      await page.reload();
      await Started(page);
      // Meanwhile another tab has reached level 30 with 500 coins.
      const further = Sealed('meeple-muster settings 1\ni Coins 500\ni Level 30\n');
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [KEY, further]);
      await PlayUntil(page, (s) => s.screen === 'WinScreen', 120);
      await PlayUntil(page, (s) => s.level === 2 && s.screen !== 'WinScreen', 60);
      const stored = await Stored(page);
      Check(stored.main === further, 'winning level 1 in the older tab leaves level 30 and 500 coins stored');
      await context.close();
    }
  } finally {
    await close();
  }
}

main().then(() => console.log('store test passed'), (e) => {
  console.error(`store test: ${e.message}`);
  process.exit(1);
});
