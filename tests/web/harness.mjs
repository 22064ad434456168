// What every browser test starts from: the repo's folders, Playwright from the build's npm
// folder, and a tally of checks that prints each as it goes.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The built site: the first argument, else the browser build's own.
export const site = process.argv[2] || join(root, 'build-web', 'site');

export const { chromium } = createRequire(join(root, 'build-web', 'npm', 'package.json'))(
  'playwright-core');

let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
  return ok;
}
export const failed = () => failures;

// Headless Chromium from Debian, as the tests run it (no sandbox under root).
export function launchChromium() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--no-first-run', '--disable-sync', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({ executablePath, args });
}

// The game's trace lines ("frame N ..." on the console) go to `take` without their frame
// number; any other line to `other`, else an error is printed.
export function followTrace(page, take, other = null) {
  page.on('console', (m) => {
    const t = m.text();
    if (/^frame \d+ /.test(t)) take(t.replace(/^frame \d+ /, ''));
    else if (other) other(t);
    else if (m.type() === 'error') console.log('page:', t);
  });
}
