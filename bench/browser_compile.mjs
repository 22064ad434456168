// What the browser compiles on the page's thread before the first frame (a benchmark, asserts
// nothing):
//   node bench/browser_compile.mjs [SITE_DIR ...]   (after tools/build-web.sh and ./test's npm step)
// Chromium compiles each wasm function the first time it is called (its baseline compiler, on
// the page's thread). For each site, in turn, PLV_RUNS times (3 by default), the first visit is
// traced from navigation to the end of the home scene's first frame (4x CPU throttle, PLV_DPR as
// browser_bench.mjs) and the trace's lazy compiles are counted: how many functions and how many
// bytes of their code (read from the site's wasm) main and the first frame compile, and the time
// they took. The counts and bytes follow what the code calls, not the machine; the times move
// with the machine's load.
import { execFileSync, spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const sites = process.argv.length > 2 ? process.argv.slice(2) : [join(root, 'build-web', 'site')];
const require = createRequire(join(root, 'build-web', 'npm', 'package.json'));
const { chromium } = require('playwright-core');
const runs = Number(process.env.PLV_RUNS || 3);
const dpr = Number(process.env.PLV_DPR || 2);

// Each function's code size, by its index (imports first), from the wasm's code section.
function codeSizes(file) {
  const b = readFileSync(file);
  let p = 8;
  const leb = () => {
    let v = 0, shift = 0, x;
    do {
      x = b[p++];
      v += (x & 127) * 2 ** shift;
      shift += 7;
    } while (x & 128);
    return v;
  };
  let imported = 0;
  const sizes = [];
  while (p < b.length) {
    const id = b[p++], len = leb(), end = p + len;
    if (id === 2) {
      for (let n = leb(); n > 0; --n) {
        for (let name = 0; name < 2; ++name) {
          const length = leb(); // the module's name, then the import's
          p += length;
        }
        const kind = b[p++];
        if (kind === 0) {
          leb();
          ++imported;
        } else if (kind === 1) {
          ++p;
          if (b[p++] & 1) leb();
          leb();
        } else if (kind === 2) {
          if (b[p++] & 1) leb();
          leb();
        } else {
          p += 2;
        }
      }
    } else if (id === 10) {
      for (let n = leb(); n > 0; --n) {
        const size = leb();
        sizes.push(size);
        p += size;
      }
    }
    p = end;
  }
  return (index) => sizes[index - imported] ?? 0;
}

const serve = async (folder) => {
  const s = spawn(process.execPath, [join(root, 'tools', 'serve-web.mjs'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  process.on('exit', () => s.kill());
  return new Promise((ok) => s.stdout.once('data', (d) => ok(d.toString().split('\n')[0].trim())));
};
const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-quic'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(), args });

async function traced(url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  // Marks where main starts and ends and where the first frame starts and ends.
  await page.addInitScript(() => {
    window.__firstFrame = null;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(m) {
        m.preMainLoop = () => window.__firstFrame === null && !window.__pre && (window.__pre = performance.mark('plv-pre'));
        m.postMainLoop = () => window.__firstFrame === null && (window.__firstFrame = performance.mark('plv-first'));
        const run = m.onRuntimeInitialized;
        m.onRuntimeInitialized = () => {
          performance.mark('plv-main');
          run();
          performance.mark('plv-main-end');
        };
        Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
      },
    });
  });
  await browser.startTracing(page, { categories: ['v8.wasm', 'blink.user_timing', 'devtools.timeline'] });
  await page.goto(url + '?trace&seed=3');
  while (!(await page.evaluate(() => window.__firstFrame !== null))) await page.waitForTimeout(20);
  const events = JSON.parse(await browser.stopTracing()).traceEvents;
  await context.close();
  const mark = (name) => events.find((e) => e.name === name)?.ts;
  const main = mark('plv-main');
  const pid = events.find((e) => e.name === 'plv-main').pid;
  const tid = events.find((e) => e.pid === pid && e.name === 'wasm.CompileLazy')?.tid;
  const compiled = (from, to) =>
    events.filter((e) => e.pid === pid && e.tid === tid && e.name === 'wasm.CompileLazy' && e.ts >= from && e.ts < to);
  return { main: compiled(main, mark('plv-main-end')), frame: compiled(mark('plv-pre'), mark('plv-first')) };
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const seen = sites.map(() => ({ main: [], frame: [] }));
const urls = [];
for (const site of sites) urls.push(await serve(site));
const sizeOf = sites.map((site) => codeSizes(join(site, readdirSync(site).find((f) => /^plovrantis\.[0-9a-f]+\.wasm$/.test(f) || f === 'plovrantis.wasm'))));
for (let i = 0; i < runs; ++i)
  for (const [k, url] of urls.entries()) {
    const t = await traced(url);
    for (const part of ['main', 'frame'])
      seen[k][part].push({
        functions: t[part].length,
        bytes: t[part].reduce((s, e) => s + sizeOf[k](e.args.func_index), 0),
        ms: t[part].reduce((s, e) => s + e.dur / 1000, 0),
      });
  }
console.log(`lazy wasm compiles on the page's thread, ${runs} runs each in turn, 4x CPU throttle, DPR ${dpr} (medians):`);
for (const [k, site] of sites.entries()) {
  const line = ['main', 'frame'].map((part) => {
    const r = seen[k][part];
    return `${part === 'main' ? 'main' : 'first frame'} ${median(r.map((x) => x.functions))} functions, ${(median(r.map((x) => x.bytes)) / 1024).toFixed(0)} KB, ${median(r.map((x) => x.ms)).toFixed(1)} ms`;
  });
  console.log(`${site}: ${line.join('; ')}`);
}
await browser.close();
process.exit(0);
