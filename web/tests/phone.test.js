// The browser game on a phone: opens the page as a 390 x 844 touch screen at device scale 3,
// taps PLAY, solves level 1 by touch taps on the tubes, sees the win screen and the coin
// collection, plays on until an advert has come and been closed, and after a reload starts at
// the level it was on with the coins kept. The built-in player only points at where to tap; every tap, PLAY
// and the advert's close button too, is a real touch event, and the game must have latched no
// press that was not one. A damaged store's error line must reach the console as an error; in
// the play itself any console error or page error fails the test. Screenshots go to
// build/web-shots. The sound starts with the first touch, and a browser that refuses sound
// still plays the game without a page error.
//   node web/tests/phone.test.js [--dir build/web]
'use strict';
const { Check } = require('./check');
const fs = require('fs');
const path = require('path');
const { REPO, OpenGameInChromium, GameState: State } = require('../../scripts/browser.js');

const dirArg = process.argv.indexOf('--dir');
const DIR = dirArg > 0 ? path.resolve(process.argv[dirArg + 1]) : path.join(REPO, 'build', 'web');
const SHOTS = path.join(REPO, 'build', 'web-shots');

// Keeps every audio context the page makes in window.mmAudioContexts, to read their state, and
// counts the sounds started in them (window.mmSoundsStarted).
function WatchAudioContexts() {
  const Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  window.mmAudioContexts = [];
  window.mmSoundsStarted = 0;
  if (window.AudioBufferSourceNode) {
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.mmSoundsStarted++;
      return start.apply(this, args);
    };
  }
  const Watched = function (...args) {
    const context = new Original(...args);
    window.mmAudioContexts.push(context);
    return context;
  };
  Watched.prototype = Original.prototype;
  window.AudioContext = Watched;
  window.webkitAudioContext = Watched;
}

// A browser that refuses sound: making an audio context throws, as a locked-down one does.
function RefuseAudio() {
  const Refused = function () { throw new DOMException('audio is not allowed here', 'NotAllowedError'); };
  window.AudioContext = Refused;
  window.webkitAudioContext = Refused;
}

async function AudioStates(page) {
  return page.evaluate(() => (window.mmAudioContexts || []).map((c) => c.state));
}

// Console errors and page errors of a page; any of them fails the test at the next check.
function WatchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
  return errors;
}

function NoErrors(errors) {
  if (errors.length > 0) throw new Error(`the page reported errors: ${errors.join(' | ')}`);
}

// Real touch taps at the built-in player's hints; counts them, so that every press the game
// latched can be checked against a touch.
class Touches {
  constructor(page, errors) { this.page = page; this.errors = errors; this.count = 0; this.lastHint = 0; }

  // Taps wherever the built-in player points, until `done(state)` holds or the time is up.
  async PlayUntil(done, seconds, onTap, beforeTap) {
    const page = this.page;
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      NoErrors(this.errors);
      const state = await State(page);
      if (state && done(state)) return state;
      const hint = await page.evaluate(() => window.mmTapHint || null);
      if (hint && hint.id !== this.lastHint) {
        this.lastHint = hint.id;
        if (beforeTap) await beforeTap(hint, state);
        await page.touchscreen.tap(hint.x, hint.y);
        this.count += 1;
        if (onTap) await onTap(hint, state);
      }
      await page.waitForTimeout(30);
    }
    throw new Error(`timed out; last state ${JSON.stringify(await State(page))}`);
  }

  // After the last tap has landed, the game has latched exactly the touches made.
  async CheckEveryPressWasATouch(what) {
    await this.page.waitForFunction((n) => window.mmState && window.mmState.presses >= n, this.count, { timeout: 5000 })
      .catch(() => {});
    const state = await State(this.page);
    Check(state.presses === this.count, `${what}: the game latched ${state.presses} presses for ${this.count} touch taps`);
  }
}

async function main() {
  fs.mkdirSync(SHOTS, { recursive: true });
  const { browser, url, close } = await OpenGameInChromium(DIR);
  try {
    const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    // A damaged store (a phone of its own): the game says so as an error, and starts with defaults.
    const damagedPhone = await browser.newContext(PHONE);
    const damaged = await damagedPhone.newPage();
    const damagedLines = [];
    damaged.on('console', (m) => damagedLines.push({ type: m.type(), text: m.text() }));
    await damaged.goto(url);
    await damaged.evaluate(() => localStorage.setItem('meeple-muster.settings', 'not a settings store'));
    await damaged.reload();
    await damaged.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
    Check(damagedLines.some((l) => l.type === 'error' && /settings/i.test(l.text)),
      'a damaged store\'s error line reaches the console as an error');
    await damagedPhone.close();

    const context = await browser.newContext(PHONE);
    await context.addInitScript(WatchAudioContexts);
    const page = await context.newPage();
    // The first state the game publishes, kept: on a slow machine the built-in player may be past
    // the start screen by the time the test reads the state.
    await page.addInitScript(() => {
      let current;
      Object.defineProperty(window, 'mmState', {
        configurable: true,
        get() { return current; },
        set(value) {
          if (window.mmFirstState === undefined) window.mmFirstState = value;
          current = value;
        },
      });
    });
    const errors = WatchErrors(page);
    const touches = new Touches(page, errors);

    await page.goto(url + '?tap-hints');
    await page.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
    let state = await page.evaluate(() => window.mmFirstState);
    Check(state.level === 1 && state.coins === 0 && state.screen === 'StartScreen', 'a fresh phone starts at level 1 on the start screen');
    await page.screenshot({ path: path.join(SHOTS, 'phone-start.png') });
    Check(!(await AudioStates(page)).includes('running'), 'no sound runs before the first touch');

    let shotInPlay = false;
    state = await touches.PlayUntil((s) => s.screen === 'WinScreen', 240, async () => {
      const s = await State(page);
      if (!shotInPlay && s && s.screen === 'GameScreen') {
        shotInPlay = true;
        await page.waitForTimeout(400);
        await page.screenshot({ path: path.join(SHOTS, 'phone-play.png') });
      }
    });
    Check(state.level === 1, 'level 1 was solved by touch and won');
    await touches.CheckEveryPressWasATouch('PLAY and the tubes');
    const audio = await AudioStates(page);
    Check(audio.length === 1 && audio[0] === 'running', `one audio context runs after the first touch (${audio})`);
    // The music and a cue for each tube tapped at the least.
    const sounds = await page.evaluate(() => window.mmSoundsStarted);
    Check(sounds >= 5, `the taps' cues sound in the page's audio context (${sounds} started)`);
    await page.waitForTimeout(600);
    await page.screenshot({ path: path.join(SHOTS, 'phone-win.png') });

    // NEXT: the coins fly to the counter, the total is stored, level 2 is built.
    let shotCoins = false;
    state = await touches.PlayUntil((s) => s.level === 2 && s.coins > 0, 120, async () => {
      if (!shotCoins) {
        shotCoins = true;
        await page.waitForTimeout(150);
        await page.screenshot({ path: path.join(SHOTS, 'phone-coins.png') });
      }
    });
    Check(state.coins > 0, `the coin collection paid ${state.coins} coins`);

    // Play on: once its interval is over an advert comes at a level build, and its close button
    // is tapped by touch like everything else.
    let sawAdvert = false, shotAdvert = false;
    await touches.PlayUntil((s) => {
      sawAdvert = sawAdvert || s.advert;
      return sawAdvert && !s.advert;
    }, 240, null, async (hint, s) => {
      if (!shotAdvert && s && s.advert) {
        shotAdvert = true;
        await page.screenshot({ path: path.join(SHOTS, 'phone-advert.png') });
      }
    });
    Check(sawAdvert, 'an advert came and was closed by a touch on its close button');
    await touches.CheckEveryPressWasATouch('PLAY, the tubes, NEXT and the advert');

    // The advert closed over a freshly built level: what a reload must find again.
    state = await State(page);
    const { level, coins } = state;
    await page.reload();
    await page.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 20000 });
    state = await State(page);
    await page.screenshot({ path: path.join(SHOTS, 'phone-reload.png') });
    Check(level >= 2 && state.level === level && state.coins === coins,
      `after a reload the game starts at level ${level} with ${coins} coins`);
    const ring = await page.evaluate(() => JSON.parse(localStorage.getItem('meeple-muster.analytics') || '[]'));
    Check(ring.some((l) => l.includes('"level_finish"') && l.includes('"win"')), 'the analytics ring in localStorage holds the win');
    NoErrors(errors);
    console.log('ok: no console errors and no page errors');

    // Where sound is refused the game says so once and plays on.
    const refusing = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    await refusing.addInitScript(RefuseAudio);
    const quiet = await refusing.newPage();
    const quietErrors = [];
    const quietLog = [];
    quiet.on('pageerror', (e) => quietErrors.push(String(e)));
    quiet.on('console', (m) => quietLog.push(m.text()));
    await quiet.goto(url + '?tap-hints');
    await quiet.waitForFunction(() => window.mmFirstFrameAt !== undefined && window.mmState, null, { timeout: 60000 });
    let taps = 0;
    await new Touches(quiet, quietErrors).PlayUntil(() => taps >= 4, 60, async () => { taps += 1; });
    await quiet.waitForTimeout(500);
    state = await State(quiet);
    Check(state.screen === 'GameScreen', 'with sound refused the game plays on after the first taps');
    Check(quietErrors.length === 0, `no page errors with sound refused (${quietErrors.join(' | ')})`);
    const noSound = quietLog.filter((l) => l.includes('No sound'));
    Check(noSound.length === 1, `one line says there is no sound (${noSound.length})`);
    await refusing.close();
  } finally {
    await close();
  }
}

main().then(() => console.log('phone test passed'), (e) => {
  console.error(`phone test: ${e.message}`);
  process.exit(1);
});
