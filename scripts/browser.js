// Shared by the browser scripts: finding the machine's Chromium, loading playwright-core from
// web/, and the flags that give headless Chromium WebGL 2 on a machine without a GPU.
'use strict';
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');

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

module.exports = { REPO, CHROMIUM_ARGS, FindChromium, LoadPlaywright };
