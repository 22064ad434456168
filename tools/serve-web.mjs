// A static server for the browser build on 127.0.0.1, serving it as a web host would:
//   node tools/serve-web.mjs [FOLDER] [PORT]   (default build-web/site, 8080; port 0 picks a
// free one). Prints the address it serves on.
// - A file named for its contents (name.<12 hex>.ext, as tools/finish-web-site.mjs names
//   them) is sent with "public, max-age=31536000, immutable": a browser keeps it a year and
//   never asks again. The rest (index.html, sw.js, the manifest) is sent with "no-cache" and
//   an ETag, so a browser asks each time and gets 304 Not Modified, no body, when it has it.
// - The packed copy beside a file (.br, else .gz) is sent with Content-Encoding when the
//   request accepts it; nothing is packed on the fly.
// With PLV_SERVE_LOG set it prints a line per answer after the address:
// "<status> <bytes of body> <path>" (the benchmark counts them).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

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
const hashed = /\.[0-9a-f]{12}\.[0-9a-z]+$/;

// The encodings the request accepts (a q of 0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

async function size(file) {
  try {
    const s = await stat(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

const server = createServer(async (req, res) => {
  try {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
    if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
    const ext = extname(file);
    const headers = {
      'Content-Type': types[ext] || 'application/octet-stream',
      'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    const ok = accepted(req.headers['accept-encoding']);
    let sent = file, found = await size(file);
    if (!found) throw new Error('missing');
    for (const [suffix, coding] of [['.br', 'br'], ['.gz', 'gzip']]) {
      const packed = ok.has(coding) && (await size(file + suffix));
      if (packed) {
        sent = file + suffix;
        found = packed;
        headers['Content-Encoding'] = coding;
        break;
      }
    }
    // A validator of the bytes sent: their length and time, as static servers make it.
    headers.ETag = `"${found.size.toString(16)}-${Math.floor(found.mtimeMs).toString(16)}${headers['Content-Encoding'] ? '-' + headers['Content-Encoding'] : ''}"`;
    const asked = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
    if (asked.includes(headers.ETag)) {
      res.writeHead(304, headers);
      res.end();
      logged(304, 0, path);
      return;
    }
    const body = await readFile(sent);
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
