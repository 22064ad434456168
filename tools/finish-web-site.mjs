// Makes a built site ready for any static host (tools/build-web.sh runs it on the new folder):
//   node tools/finish-web-site.mjs SITE_DIR
// - every file but the page's own (index.html, sw.js, manifest.webmanifest) and the fonts'
//   licence is renamed for its contents: name.<12 hex of its SHA-256>.ext, so a host can let
//   browsers keep it a year without asking again, and a new build never meets an old copy;
// - the page refers to those names: index.html's links, the manifest's icons, and the map the
//   page's script reads (NAMES in plovrantis-page.js, from the names the game asks for);
// - sw.js gets the build's version, the list of files to keep offline at once and the quiz
//   pictures in the tour's order, kept ahead of the player;
// - every file that packs well gets a .gz and a .br beside it, for a host that serves them
//   when the browser accepts them (tools/serve-web.mjs and plovrantis-server --web do).
// Prints the build's version.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, renameSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node tools/finish-web-site.mjs SITE_DIR');
  process.exit(2);
}

function walk(dir, prefix = '') {
  const out = [];
  for (const e of readdirSync(join(dir, prefix), { withFileTypes: true })) {
    const rel = prefix ? `${prefix}/${e.name}` : e.name;
    if (e.isDirectory()) out.push(...walk(dir, rel));
    else out.push(rel);
  }
  return out;
}

const pageFiles = new Set(['index.html', 'sw.js', 'manifest.webmanifest']);
const keptNames = new Set([...pageFiles, 'content/fonts/OFL.txt']);
const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const names = {}; // the name asked for -> the name served

function rename(rel) {
  const file = join(site, rel);
  const ext = extname(rel);
  const named = `${rel.slice(0, rel.length - ext.length)}.${hash(readFileSync(file))}${ext}`;
  renameSync(file, join(site, named));
  names[rel] = named;
}

// The page's script carries the map of every other file, so it is named last.
for (const rel of walk(site).sort())
  if (!keptNames.has(rel) && rel !== 'plovrantis-page.js') rename(rel);
const script = join(site, 'plovrantis-page.js');
const source = readFileSync(script, 'utf8');
if (!source.includes('/*@NAMES@*/{}')) throw new Error('plovrantis-page.js has no /*@NAMES@*/{} to fill');
writeFileSync(script, source.replace('/*@NAMES@*/{}', JSON.stringify(names)));
rename('plovrantis-page.js');

// index.html's href="..." and src="...", and the manifest's icons.
const index = join(site, 'index.html');
writeFileSync(
  index,
  readFileSync(index, 'utf8').replace(/\b(href|src)="([^"#?:]+)"/g, (all, attr, path) =>
    names[path] ? `${attr}="${names[path]}"` : all
  )
);
const manifestFile = join(site, 'manifest.webmanifest');
const manifest = JSON.parse(readFileSync(manifestFile, 'utf8'));
for (const icon of manifest.icons || []) {
  if (!names[icon.src]) throw new Error(`manifest.webmanifest names ${icon.src}, which the build has not`);
  icon.src = names[icon.src];
}
writeFileSync(manifestFile, JSON.stringify(manifest, null, 2) + '\n');

// The quiz pictures in the tour's order (levels.json): the offline copy is filled with the
// first AHEAD of them, and every one the page asks for brings the AHEAD after it (sw.js), so a
// first visit does not carry all fifty (two fifths of its bytes) and offline play stays ahead of the
// player.
const AHEAD = 10;
const levels = JSON.parse(readFileSync(join(site, names['content/levels.json']), 'utf8'));
const pictures = [];
for (const level of levels) {
  const served = names['content/' + level.QuizPicture];
  if (!served) throw new Error(`levels.json names ${level.QuizPicture}, which the build has not`);
  if (!pictures.includes(served)) pictures.push(served);
}
const later = new Set(pictures.slice(AHEAD));

// Kept offline at once: all the game fetches, but the large icons (only installing the app
// asks for them), the fonts' licence and the quiz pictures past the first AHEAD; the page
// itself once, as "./".
const served = walk(site).filter((f) => f !== 'sw.js').sort();
const version = hash(served.join('\n') + readFileSync(index, 'utf8') + readFileSync(manifestFile, 'utf8')).slice(0, 16);
const offline = ['./', ...served.filter((f) => f !== 'index.html' && f !== 'content/fonts/OFL.txt' && !/-512\.[0-9a-f]{12}\.png$/.test(f) && !later.has(f))];
const sw = join(site, 'sw.js');
const worker = readFileSync(sw, 'utf8');
for (const mark of ['@FILES@', '@VERSION@', '@PICTURES@', '@AHEAD@'])
  if (!worker.includes(mark)) throw new Error(`sw.js has no ${mark} to fill`);
writeFileSync(
  sw,
  worker
    .replace('@FILES@', JSON.stringify(offline))
    .replace('@PICTURES@', JSON.stringify(pictures))
    .replace('@AHEAD@', String(AHEAD))
    .replaceAll('@VERSION@', version)
);

// Packed copies where they pay: text, code, fonts, sounds in WAV, the map's bytes. The PNGs,
// the MP3s and Ogg are packed already.
const packs = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest', '.ttf', '.wav', '.bin', '.txt']);
for (const rel of walk(site)) {
  if (!packs.has(extname(rel))) continue;
  const file = join(site, rel);
  const bytes = readFileSync(file);
  const size = statSync(file).size;
  const gz = gzipSync(bytes, { level: 9 });
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: size },
  });
  // Less than 5 % saved is not worth a decode.
  if (gz.length < size * 0.95) writeFileSync(file + '.gz', gz);
  if (br.length < size * 0.95 && br.length < gz.length) writeFileSync(file + '.br', br);
}
console.log(version);
