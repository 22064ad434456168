// A static server for the browser build on 127.0.0.1, gzip where it helps, as a web host
// would serve it:  node tools/serve-web.mjs [FOLDER] [PORT]   (default build-web/site, 8080;
// port 0 picks a free one). Prints the address it serves on. Every answer carries a validator
// (an ETag of the file's bytes) beside no-cache, so a browser asks again and gets 304 Not
// Modified, no body, for what it already holds. With PLV_SERVE_LOG set it prints a line per
// answer after the address: "<status> <bytes of body> <path>" (the benchmark counts them).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] ?? 8080);
const logged = (status, bytes, path) => {
  if (process.env.PLV_SERVE_LOG) console.log(`${status} ${bytes} ${path}`);
};
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.mp3': 'audio/mpeg',
  '.bin': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};
const packed = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.ttf', '.wav', '.bin', '.txt']);

const server = createServer(async (req, res) => {
  try {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
    if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
    let body = await readFile(file);
    const ext = extname(file);
    const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const gzip = packed.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const etag = `"${createHash('sha1').update(body).digest('base64url')}${gzip ? '-gz' : ''}"`;
    headers.ETag = etag;
    headers.Vary = 'Accept-Encoding';
    const asked = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
    if (asked.includes(etag)) {
      res.writeHead(304, headers);
      res.end();
      logged(304, 0, path);
      return;
    }
    if (gzip) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    logged(200, req.method === 'HEAD' ? 0 : body.length, path);
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    res.end('not found\n');
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
