// The page's files as the server hands them out: the .gz and .br written at build time while they
// are fresh, gzip made on the spot when they are stale or missing, and never through a link.
//   node web/tests/serve.test.js
'use strict';
const { Check } = require('./check');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { CreateServer } = require('../../scripts/serve-web');
const { Precompress } = require('../../scripts/precompress-page');

function Get(port, name, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {};
    http.get({ host: '127.0.0.1', port, path: `/${name}`, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ encoding: res.headers['content-encoding'] || null, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function Unpack({ encoding, body }) {
  if (encoding === 'gzip') return zlib.gunzipSync(body);
  if (encoding === 'br') return zlib.brotliDecompressSync(body);
  return body;
}

function SetOlder(file, seconds) {
  const t = new Date(Date.now() - seconds * 1000);
  fs.utimesSync(file, t, t);
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mm-serve-'));
  const server = CreateServer(dir);
  try {
    const page = Buffer.from('<!doctype html>' + 'the page of the game, '.repeat(200));
    fs.writeFileSync(path.join(dir, 'index.html'), page);
    const code = Buffer.from('console.log("game");'.repeat(300));
    fs.writeFileSync(path.join(dir, 'game.js'), code);
    const sizes = Precompress(path.join(dir, 'index.html'));
    Check(sizes.gzip < page.length && sizes.brotli < page.length, 'the build writes a smaller .gz and .br of a file');
    // game.js: a .gz and .br older than the file, as after a rebuild that skipped compressing.
    fs.writeFileSync(path.join(dir, 'game.js.gz'), zlib.gzipSync(Buffer.from('old code')));
    fs.writeFileSync(path.join(dir, 'game.js.br'), zlib.brotliCompressSync(Buffer.from('old code')));
    SetOlder(path.join(dir, 'game.js.gz'), 60);
    SetOlder(path.join(dir, 'game.js.br'), 60);
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const port = server.address().port;
    const builtGzip = fs.readFileSync(path.join(dir, 'index.html.gz'));
    const builtBrotli = fs.readFileSync(path.join(dir, 'index.html.br'));

    for (const [name, accept, encoding, sent, what] of [
      ['index.html', 'gzip, deflate', 'gzip', builtGzip, "a browser taking gzip gets the build's .gz"],
      ['index.html', 'gzip, deflate, br', 'br', builtBrotli, "a browser taking brotli gets the build's .br"],
      ['index.html', 'br;q=0, gzip', 'gzip', builtGzip, 'brotli refused with q=0 sends the .gz'],
      ['index.html', null, null, page, 'a browser taking neither gets the file itself'],
      ['game.js', 'gzip, br', 'gzip', null, 'a stale .gz and .br are passed over for gzip made on the spot'],
    ]) {
      const got = await Get(port, name, accept);
      const original = name === 'index.html' ? page : code;
      Check(got.encoding === encoding && (!sent || got.body.equals(sent)) && Unpack(got).equals(original), what);
    }

    // A link in the place of a .gz is not followed, even to a fresh file.
    fs.writeFileSync(path.join(dir, 'elsewhere'), zlib.gzipSync(Buffer.from('not the page')));
    fs.unlinkSync(path.join(dir, 'index.html.gz'));
    fs.symlinkSync(path.join(dir, 'elsewhere'), path.join(dir, 'index.html.gz'));
    const linked = await Get(port, 'index.html', 'gzip');
    Check(linked.encoding === 'gzip' && Unpack(linked).equals(page), 'a link in place of the .gz is not followed');
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
