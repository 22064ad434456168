// What every browser test starts from: the repo's folders, Playwright from the build's npm
// folder, and a tally of checks that prints each as it goes.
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
