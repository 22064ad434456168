// Replays one frame of the page's drawing, with and without its covered parts cut (Plv.hole),
// and times the canvas's raster and the calls' script per frame (a benchmark, asserts nothing):
//   node bench/browser_replay.mjs [SITE_DIR]     (after tools/build-web.sh and ./test's npm step)
// It records the canvas calls of one frame of the home 2 s after it starts, stops the game's own
// drawing and plays that frame again every animation frame: cut, uncut, cut, 3 s each, the
// raster read from a trace (LayerTreeHost::DoUpdateLayers, its median a frame). PLV_DPR as in
// browser_bench.mjs (2 by default); PLV_THROTTLE the CPU slowdown (1 by default).
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || join(root, 'build-web', 'site');
const require = createRequire(join(root, 'build-web', 'npm', 'package.json'));
const { chromium } = require('playwright-core');
const dpr = Number(process.env.PLV_DPR || 2), rate = Number(process.env.PLV_THROTTLE || 1);

const server = spawn(process.execPath, [join(root, 'tools', 'serve-web.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
process.on('exit', () => server.kill());
const url = await new Promise((ok) => server.stdout.once('data', (d) => ok(d.toString().split('\n')[0].trim())));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(), args });
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Emulation.setCPUThrottlingRate', { rate });
let seen = false;
page.on('console', (m) => {
  if (m.text().endsWith('scene PlayField')) seen = true;
});
await page.goto(url + '?trace&seed=3');
while (!seen) await page.waitForTimeout(50);
await page.waitForTimeout(2000);

const info = await page.evaluate(async () => {
  const frame = [];
  window.__drawn = {};
  for (const n of ['clip', 'hole', 'shape', 'quad', 'gradient', 'pie']) {
    const draw = Plv[n];
    window.__drawn[n] = draw;
    Plv[n] = (...a) => {
      frame.push([n, a]);
      return draw(...a);
    };
  }
  const next = () => new Promise((ok) => requestAnimationFrame(ok));
  for (let i = 0; i < 100 && !frame.length; ++i) await next();
  frame.length = 0; // a whole frame: from its start
  await next();
  for (let i = 0; i < 100 && !frame.length; ++i) await next();
  for (const n of Object.keys(window.__drawn)) Plv[n] = () => {};
  window.__frame = frame.slice();
  let pixels = 0;
  for (const [n, a] of frame) if (n === 'clip' && a[0]) pixels += a[3] * a[4];
  return { calls: frame.length, holes: frame.filter((c) => c[0] === 'hole').length, pixels };
});
console.log(`one frame of the home, DPR ${dpr}, CPU throttle ${rate}x: ${info.calls} calls, ${info.holes} of them cuts, ${info.pixels} pixels repainted`);

const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)] ?? NaN;
for (const cut of [true, false, true]) {
  await page.evaluate((cut) => {
    window.__playing = true;
    window.__script = [];
    const play = () => {
      if (!window.__playing) return;
      const t0 = performance.now();
      for (const [n, a] of window.__frame) if (cut || n !== 'hole') window.__drawn[n](...a);
      window.__script.push(performance.now() - t0);
      requestAnimationFrame(play);
    };
    requestAnimationFrame(play);
  }, cut);
  await page.waitForTimeout(300);
  await browser.startTracing(page, { categories: ['devtools.timeline', 'cc', 'toplevel'] });
  await page.waitForTimeout(3000);
  const trace = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const script = await page.evaluate(() => {
    window.__playing = false;
    return window.__script;
  });
  await page.waitForTimeout(100);
  const main = new Set(trace.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain').map((e) => `${e.pid}:${e.tid}`));
  const raster = trace.filter((e) => e.ph === 'X' && e.name === 'LayerTreeHost::DoUpdateLayers' && main.has(`${e.pid}:${e.tid}`)).map((e) => e.dur / 1e3);
  console.log(`${cut ? 'cut  ' : 'uncut'}: raster ${median(raster).toFixed(2)} ms a frame (${raster.length} frames), the calls' script ${median(script).toFixed(2)} ms a frame`);
}
await browser.close();
server.kill();
