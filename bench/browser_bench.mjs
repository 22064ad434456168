// Measures the browser build (a benchmark, asserts nothing):
//   node bench/browser_bench.mjs [SITE_DIR]     (after tools/build-web.sh and ./test's npm step)
// - transfer of a first visit: the service worker and every file it caches, once each, gzip
//   where the server packs it (tools/serve-web.mjs);
// - time from navigation to the first frame that draws the game, with the CPU throttled 4x;
// - frame time p50/p95 (the game's own work per animation frame, from Module.preMainLoop to
//   postMainLoop) on the home scene and on the first Levels board, throttled 4x, and the share
//   of the time the page's main thread was busy meanwhile (Chromium's TaskDuration).
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || join(root, 'build-web', 'site');
const require = createRequire(join(root, 'build-web', 'npm', 'package.json'));
const { chromium } = require('playwright-core');

const packed = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.ttf', '.wav', '.bin', '.txt']);
// What a first visit fetches: the service worker and every file it caches.
const sw = readFileSync(join(site, 'sw.js'), 'utf8');
const cached = JSON.parse(sw.match(/const FILES = (\[[^\]]*\])/)[1]).map((f) => (f === './' ? 'index.html' : f));
let total = 0, code = 0;
for (const f of ['sw.js', ...cached]) {
  const body = readFileSync(join(site, f));
  const size = packed.has(extname(f)) ? gzipSync(body, { level: 9 }).length : body.length;
  total += size;
  if (!f.startsWith('content/')) code += size;
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log(`first visit transfer: ${kb(total)} (page, code and icon ${kb(code)}, content ${kb(total - code)})`);

const server = spawn(process.execPath, [join(root, 'tools', 'serve-web.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((ok) => server.stdout.once('data', (d) => ok(d.toString().trim())));
process.on('exit', () => server.kill());
const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-quic'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(), args });

async function run(query, waitFor, seconds) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: Number(process.env.PLV_THROTTLE || 4) });
  await page.addInitScript(() => {
    window.__frames = [];
    window.__firstFrame = null;
    let t0 = 0;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(m) {
        m.preMainLoop = () => (t0 = performance.now());
        m.postMainLoop = () => {
          const t = performance.now();
          if (window.__firstFrame === null) window.__firstFrame = t;
          window.__frames.push(t - t0);
        };
        Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
      },
    });
  });
  let seen = false;
  page.on('console', (m) => {
    if (m.text().endsWith(waitFor)) seen = true;
  });
  await page.goto(url + query);
  while (!seen) await page.waitForTimeout(50);
  const first = await page.evaluate(() => window.__firstFrame);
  await page.evaluate(() => (window.__frames = []));
  // The page's whole main-thread work (script, style, paint), not only the game's frames.
  await cdp.send('Performance.enable');
  const busy = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const busyBefore = await busy();
  const wallBefore = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const share = (100 * (await busy()) - 100 * busyBefore) / ((Date.now() - wallBefore) / 1000);
  const frames = (await page.evaluate(() => window.__frames)).sort((a, b) => a - b);
  await context.close();
  const at = (q) => frames[Math.min(frames.length - 1, Math.floor(q * frames.length))];
  return { first, p50: at(0.5), p95: at(0.95), n: frames.length, share };
}

const home = await run('?trace&seed=3', 'scene PlayField', 4);
console.log(`first frame drawn: ${home.first.toFixed(0)} ms after navigation (4x CPU throttle)`);
console.log(`home scene frame: p50 ${home.p50.toFixed(2)} ms, p95 ${home.p95.toFixed(2)} ms (${home.n} frames); main thread busy ${home.share.toFixed(1)} % of the time`);
const levels = await run('?trace&seed=3&scene=Levels&autoplay', 'state Default', 4);
console.log(`Levels board frame: p50 ${levels.p50.toFixed(2)} ms, p95 ${levels.p95.toFixed(2)} ms (${levels.n} frames); main thread busy ${levels.share.toFixed(1)} % of the time`);
await browser.close();
server.kill();
