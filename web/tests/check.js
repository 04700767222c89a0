// The browser tests' one check: a line for what held, an error naming what did not.
'use strict';

function Check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

module.exports = { Check };
