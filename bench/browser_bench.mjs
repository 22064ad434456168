// Measures the browser build (a benchmark, asserts nothing):
//   node bench/browser_bench.mjs [SITE_DIR]     (after tools/build-web.sh and ./test's npm step)
// - transfer of a first visit: the service worker and every file it caches, once each, as the
//   server sends them to a browser that takes Brotli (the build's .br, else .gz, else as is);
//   and on the wire, from the server's log (tools/serve-web.mjs), with the files sent twice;
// - time from navigation to the first frame that draws the game, with the CPU throttled 4x,
//   and to the page's first paint (its backdrop colour) beside it;
// - frame time p50/p95 (the game's own work per animation frame, from Module.preMainLoop to
//   postMainLoop) on the home scene (from its first frame, and again once its intro is over)
//   and on the first Levels board, throttled 4x, and the share
//   of the time the page's main thread was busy meanwhile (Chromium's TaskDuration);
// - each beside a reference page served by the same server from a folder of its own: an
//   empty canvas of the same size that fills itself every animation frame (first frame,
//   frame interval, main thread busy), and the ratios to it.
// The CPU throttle (PLV_THROTTLE, 4 by default) is checked, not trusted: a fixed loop is
// timed in a page without throttle and in one with it, and the measured slowdown printed;
// the run stops when it is below half the rate asked. PLV_DPR sets the device pixels per CSS
// pixel (2 by default; 3 as most phones), printed as the page reads it. PLV_FIRST_RUNS=N
// measures only the first frame, N times in turn with the reference (below). PLV_BESIDE=OTHER_SITE
// measures another build beside this one, in turn, row by row; PLV_RUNS=N all of it N times.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || join(root, 'build-web', 'site');
const require = createRequire(join(root, 'build-web', 'npm', 'package.json'));
const { chromium } = require('playwright-core');

// What a first visit fetches: the service worker and every file it caches, each as the server
// sends it to a browser that takes Brotli (the build's packed copy, .br, else .gz, else as is).
const sw = readFileSync(join(site, 'sw.js'), 'utf8');
const cached = JSON.parse(sw.match(/const FILES = (\[[^\]]*\])/)[1]).map((f) => (f === './' ? 'index.html' : f));
const sent = (f) => {
  for (const suffix of ['.br', '.gz']) if (existsSync(join(site, f + suffix))) return statSync(join(site, f + suffix)).size;
  return statSync(join(site, f)).size;
};
let total = 0, code = 0;
for (const f of ['sw.js', ...cached]) {
  const size = sent(f);
  total += size;
  if (!f.startsWith('content/')) code += size;
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log(`first visit transfer: ${kb(total)} (page, code and icon ${kb(code)}, content ${kb(total - code)})`);

const rate = Number(process.env.PLV_THROTTLE || 4);
const dpr = Number(process.env.PLV_DPR || 2);
// The reference: an empty canvas page, filled every animation frame, under the same server.
const refSite = mkdtempSync(join(tmpdir(), 'plv-ref-'));
writeFileSync(
  join(refSite, 'index.html'),
  `<!doctype html><meta name="viewport" content="width=device-width,initial-scale=1">
<style>html,body{margin:0;height:100%;background:#023047}canvas{display:block;width:100vw;height:100vh}</style>
<canvas id="c"></canvas><script>
window.__frames = window.__frames || [];
window.__ticks = window.__ticks || [];
if (window.__firstFrame === undefined) window.__firstFrame = null;
const c = document.getElementById('c'), g = c.getContext('2d');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
let n = 0;
function frame() {
  const t0 = performance.now();
  g.fillStyle = n++ % 2 ? '#023047' : '#033048';
  g.fillRect(0, 0, c.width, c.height);
  if (window.__firstFrame === null) { window.__firstFrame = performance.now(); console.log('ready'); }
  window.__frames.push(performance.now() - t0);
  window.__ticks.push(performance.now());
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>`,
);
// The server's answers, as it logs them: [status, bytes, path].
const answers = [];
const serve = async (folder, log) => {
  const env = log ? { ...process.env, PLV_SERVE_LOG: '1' } : process.env;
  const s = spawn(process.execPath, [join(root, 'tools', 'serve-web.mjs'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'], env });
  process.on('exit', () => s.kill());
  let rest = '', address = null;
  return {
    s,
    url: await new Promise((ok) =>
      s.stdout.on('data', (d) => {
        const lines = (rest + d.toString()).split('\n');
        rest = lines.pop();
        for (const line of lines) {
          if (address === null) ok((address = line.trim()));
          else answers.push(line.split(' '));
        }
      })
    ),
  };
};
const { s: server, url } = await serve(site, true);
const { s: refServer, url: refUrl } = await serve(refSite);
process.on('exit', () => rmSync(refSite, { recursive: true, force: true }));
const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-quic'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(), args });

const newPage = async (throttle) => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  return { context, page, cdp };
};

// The throttle, measured: the same fixed loop without it and with it.
async function loopMs(throttle) {
  const { context, page } = await newPage(throttle);
  await page.goto(refUrl);
  const ms = await page.evaluate(() => {
    const times = [];
    for (let r = 0; r < 5; ++r) {
      const t0 = performance.now();
      let x = 0;
      for (let i = 0; i < 2e7; ++i) x = (x * 1103515245 + i) | 0;
      times.push(performance.now() - t0 + (x === 0.5 ? 1 : 0));
    }
    return times.sort((a, b) => a - b)[2];
  });
  const seen = await page.evaluate(() => window.devicePixelRatio);
  await context.close();
  return { ms, seen };
}
const free = await loopMs(1), slowed = await loopMs(rate);
const slowdown = slowed.ms / free.ms;
console.log(`CPU throttle asked ${rate}x, measured ${slowdown.toFixed(2)}x (a fixed loop: ${free.ms.toFixed(0)} ms free, ${slowed.ms.toFixed(0)} ms throttled); device pixel ratio ${slowed.seen}`);
if (slowdown < rate / 2 || slowed.seen !== dpr) {
  console.error('browser_bench: the throttle or the device pixel ratio is not in effect; no figures');
  process.exit(1);
}

async function run(target, query, waitFor, seconds, settle = 0) {
  const { context, page, cdp } = await newPage(rate);
  await page.addInitScript(() => {
    window.__frames = [];
    window.__ticks = [];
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
          window.__ticks.push(t0);
        };
        Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
      },
    });
  });
  let seen = false;
  page.on('console', (m) => {
    if (m.text().endsWith(waitFor)) seen = true;
  });
  await page.goto(target + query);
  while (!seen) await page.waitForTimeout(50);
  await page.waitForTimeout(settle);
  const first = await page.evaluate(() => window.__firstFrame);
  // The page's first paint: the game's backdrop colour (the page's own), before its code runs.
  const painted = await page.evaluate(() => performance.getEntriesByName('first-paint')[0]?.startTime ?? null);
  await page.evaluate(() => {
    window.__frames = [];
    window.__ticks = [];
  });
  // The page's whole main-thread work (script, style, paint), not only the game's frames.
  await cdp.send('Performance.enable');
  const busy = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const busyBefore = await busy();
  const wallBefore = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const share = (100 * (await busy()) - 100 * busyBefore) / ((Date.now() - wallBefore) / 1000);
  const frames = (await page.evaluate(() => window.__frames)).sort((a, b) => a - b);
  const ticks = await page.evaluate(() => window.__ticks);
  await context.close();
  const gaps = ticks.slice(1).map((t, i) => t - ticks[i]).sort((a, b) => a - b);
  const at = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))] ?? NaN;
  return {
    first,
    painted,
    p50: at(frames, 0.5),
    p95: at(frames, 0.95),
    n: frames.length,
    gap: [at(gaps, 0.5), at(gaps, 0.95), at(gaps, 0.99)],
    share,
  };
}

// A first visit on the wire: the page in a fresh context, until its service worker is active
// and has filled its cache.
{
  const { context, page } = await newPage(1);
  answers.length = 0;
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000); // any answer still on its way
  await context.close();
  const sent = new Map();
  let bytes = 0;
  for (const [status, size, path] of answers) {
    bytes += Number(size);
    if (status === '200') sent.set(path, (sent.get(path) || 0) + 1);
  }
  const twice = [...sent.values()].filter((n) => n > 1).length;
  console.log(`first visit on the wire: ${kb(bytes)} of bodies in ${answers.length} answers (${answers.filter((a) => a[0] === '304').length} of them 304), ${twice} files sent more than once`);
}

const ms = (v) => `${v.toFixed(1)} ms`;

// The first frame alone, many times: PLV_FIRST_RUNS=N runs the reference page and the game (and
// with PLV_BESIDE=OTHER_SITE another build of it) in turn N times and prints the medians, and
// the median of each run's ratio to the reference run just before it; nothing else is measured.
// On a shared machine one run of each moves by a third; the medians of runs in turn hold.
if (process.env.PLV_FIRST_RUNS) {
  const runs = Number(process.env.PLV_FIRST_RUNS);
  const builds = [[site, url]];
  if (process.env.PLV_BESIDE) builds.push([process.env.PLV_BESIDE, (await serve(process.env.PLV_BESIDE)).url]);
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const refs = [], seen = builds.map(() => ({ first: [], painted: [], ratio: [] }));
  for (let i = 0; i < runs; ++i) {
    refs.push((await run(refUrl, '', 'ready', 0)).first);
    for (const [k, [, at]] of builds.entries()) {
      const r = await run(at, '?trace&seed=3', 'scene PlayField', 0);
      seen[k].first.push(r.first);
      seen[k].painted.push(r.painted ?? NaN);
      seen[k].ratio.push(r.first / refs[i]);
    }
  }
  console.log(`reference first frame: median ${ms(median(refs))} of ${runs} (${refs.map((v) => v.toFixed(0)).join(' ')})`);
  for (const [k, [folder]] of builds.entries()) {
    const m = seen[k];
    console.log(`${folder}: first frame median ${ms(median(m.first))} (${(median(m.first) / median(refs)).toFixed(2)}x the reference's median; each run's ratio: median ${median(m.ratio).toFixed(2)}x, ${m.ratio.map((v) => v.toFixed(1)).join(' ')}); first paint median ${ms(median(m.painted))} (${(median(m.painted) / median(refs)).toFixed(2)}x)`);
  }
  await browser.close();
  process.exit(0);
}

// With PLV_BESIDE=OTHER_SITE each row is measured for both builds in turn, this one first;
// PLV_RUNS=N measures it all N times over, the reference again before each (the lines of run
// k > 1 start with "k: ").
const builds = [['', url]];
const beside = process.env.PLV_BESIDE ? await serve(process.env.PLV_BESIDE) : null;
if (beside) builds.push([`${process.env.PLV_BESIDE}: `, beside.url]);
for (let k = 1; k <= Number(process.env.PLV_RUNS || 1); ++k) {
  const round = k > 1 ? `${k}: ` : '';
  const ref = await run(refUrl, '', 'ready', 4);
  console.log(`${round}reference (empty canvas filled every frame): first frame ${ms(ref.first)}; frame interval p50/p95/p99 ${ref.gap.map(ms).join(' / ')}; main thread busy ${ref.share.toFixed(1)} %`);
  const report = (name, r) => {
    console.log(`${round}${name}: work per frame p50 ${ms(r.p50)}, p95 ${ms(r.p95)} (${r.n} frames); frame interval p50/p95/p99 ${r.gap.map(ms).join(' / ')} (p95 ${(r.gap[1] / ref.gap[1]).toFixed(2)}x the reference); main thread busy ${r.share.toFixed(1)} % (${(r.share / ref.share).toFixed(2)}x)`);
  };
  for (const [label, at] of builds) {
    const home = await run(at, '?trace&seed=3', 'scene PlayField', 4);
    console.log(`${round}${label}first frame drawn: ${home.first.toFixed(0)} ms after navigation (${(home.first / ref.first).toFixed(2)}x the reference; ${rate}x CPU throttle, DPR ${dpr})`);
    if (home.painted !== null)
      console.log(`${round}${label}page's first paint (the backdrop colour, before the game's first frame): ${home.painted.toFixed(0)} ms (${(home.painted / ref.first).toFixed(2)}x the reference's first frame)`);
    report(`${label}home scene`, home);
  }
  // The home once its title and menu have arrived and its pictures are painted (the intro takes
  // some 8 s at 4x): what stays on screen while the player reads the card.
  for (const [label, at] of builds)
    report(`${label}home scene after its intro (from 10 s)`, await run(at, '?trace&seed=3', 'scene PlayField', 4, 10000));
  for (const [label, at] of builds)
    report(`${label}Levels board`, await run(at, '?trace&seed=3&scene=Levels&autoplay', 'state Default', 4));
}
await browser.close();
server.kill();
refServer.kill();
if (beside) beside.s.kill();
