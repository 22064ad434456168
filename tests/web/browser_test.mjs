// The browser build played in headless Chromium on a phone's screen, by finger:
//   node tests/web/browser_test.mjs SITE_DIR
// (./test runs it; playwright-core comes from npm into build-web/npm, chromium from Debian.)
//
// It serves the built page on 127.0.0.1, answers the consent question, presses Play, taps the
// first board in order, answers the quiz right and sees the next level; reloads and finds the
// stored level; goes offline with the server stopped, reloads and still plays, with the quiz
// pictures kept ahead; hides the tab and sees the bars stop; sees the board's frames repaint
// only the pieces that changed; shares a time; on a tablet
// presses every Close, plays a board and leaves by the quit card; and sees that draws left out
// under opaque ones change no pixel.
// Every check is on the game's own trace (its console) or on the pixels of a screenshot.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { pageFingers } from './fingers.mjs';
import { check, failed, followTrace, launchChromium, root, site } from './harness.mjs';

// The site on a port of the loopback: any free one, or the one it had before a stop.
function serve(port = '0') {
  const server = spawn(process.execPath, [join(root, 'tools', 'serve-web.mjs'), site, port], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((ok, bad) => {
    server.stdout.once('data', (d) => ok({ server, url: d.toString().trim() }));
    server.once('exit', () => bad(new Error('the server did not start')));
  });
}
async function stopServing() {
  const gone = new Promise((ok) => server.once('exit', ok));
  server.kill();
  await gone;
}

let { server, url } = await serve();
process.on('exit', () => server.kill()); // however the run ends
const browser = await launchChromium();
const timeout = setTimeout(() => {
  console.log('FAILED: the browser test took more than four minutes');
  process.exit(1);
}, 240000);

// A phone held upright: 390 × 844 CSS pixels at three device pixels each... two here, to keep
// the software renderer quick; the page honours whatever ratio it gets.
const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
  hasTouch: true, isMobile: true });
// Screenshots are read in a page of their own: the browser decodes the PNG.
const reader = await (await browser.newContext()).newPage();

let trace = [];
let page = await phone.newPage();
followTrace(page, (line) => trace.push(line));
page.on('pageerror', (e) => console.log('page error:', e.message));

async function traced(line, ms = 20000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (trace.includes(line)) return true;
    await page.waitForTimeout(50);
  }
  return false;
}

const { where, tap } = pageFingers(() => ({ page, trace }));

// How many screenshot pixels are of each colour family that tells a board apart.
async function look() {
  const png = (await page.screenshot()).toString('base64');
  return reader.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const n = { frenchBlue: 0, italianGreen: 0, card: 0, bar: 0, pixels: c.width * c.height };
    for (let i = 0; i < d.length; i += 4) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      if (b > r + 80 && b > gr + 60) n.frenchBlue++;
      if (gr > b + 65 && gr > r + 80) n.italianGreen++;
      if (r > 235 && gr > 230 && b > 215 && r >= b) n.card++;
      if (r > 230 && gr > 150 && gr < 215 && b < 80) n.bar++; // the per-tap bar's amber
    }
    return n;
  }, png);
}

// From the home scene to a board laid out, by finger; what the screen then shows.
async function playToBoard(when) {
  check(await tap('PlayButton', 'press PlayButton'), when + 'Play is pressed');
  check(await tap('StartButton', 'press StartButton', 30000), when + 'Start is pressed');
  check(await traced('state Default'), when + 'the board is laid out');
  await page.waitForTimeout(400);
  return look();
}

try {
  // First visit ---------------------------------------------------------------------------
  await page.goto(url + '?trace&seed=3');
  check(await traced('scene PlayField'), 'the page starts the home scene');
  check(await tap('GdprNo', 'press GdprNo'), 'a finger answers the consent question');
  check(trace.filter((l) => l === 'press GdprNo').length === 1, 'the tap arrived once');
  // The line after the press may still be on its way from the console.
  check(await traced('save _gdpr=1', 3000), 'the answer is saved');
  // Two fingers on Play at once: the first is the pointer, the second only counts.
  const cdp = await phone.newCDPSession(page);
  let play = null;
  for (let i = 0; i < 100 && !play; ++i) {
    play = await where('PlayButton');
    if (!play) await page.waitForTimeout(100);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [
    { x: play.x, y: play.y, id: 1 }, { x: play.x + 20, y: play.y + 4, id: 2 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(await traced('scene Levels'), 'a two-finger tap on Play opens the first board');
  check(trace.filter((l) => l === 'press PlayButton').length === 1, 'and presses Play once');
  check(await tap('StartButton', 'press StartButton', 30000), 'a finger presses Start');
  check(await traced('state Default'), 'the board is laid out');
  await page.waitForTimeout(400);
  const board = await look();
  await page.screenshot({ path: join(site, '..', 'board.png') });
  check(board.frenchBlue > board.pixels * 0.01 && board.card > board.pixels * 0.05,
    `the first board is drawn over the flag of France (${JSON.stringify(board)})`);

  // The first board's bars wait for its first tap (its tip explains them).
  check(await tap('1', 'tap 1', 8000), 'a finger taps tile 1');
  // The canvas keeps its pixels: a frame on the board repaints only the pieces that changed
  // (the bars), each clipped, never the whole canvas.
  const pieces = await page.evaluate(async () => {
    const clip = Plv.clip;
    let n = 0, area = 0, frames = 0, whole = 0;
    Plv.clip = (on, x, y, w, h) => {
      if (on) {
        n++;
        area += w * h;
        if (w * h >= Plv.canvas.width * Plv.canvas.height) whole++;
      }
      return clip(on, x, y, w, h);
    };
    const count = () => {
      frames++;
      if (Plv.clip !== clip) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    await new Promise((ok) => setTimeout(ok, 1000));
    Plv.clip = clip;
    return { n, whole, frames, share: area / (frames * Plv.canvas.width * Plv.canvas.height) };
  });
  check(pieces.n >= pieces.frames / 2 && pieces.whole === 0 && pieces.share < 0.25,
    `the board's frames repaint clipped pieces only (${JSON.stringify(pieces)})`);

  for (let n = 2; n <= 9; ++n) {
    await page.waitForTimeout(350); // a tile that swapped places is still on its way
    if (!check(await tap(String(n), 'tap ' + n, 8000), `a finger taps tile ${n}`)) break;
  }
  check(await traced('state Quizz'), 'the board is done: the quiz comes');
  check(await tap('Paris', 'press Paris', 15000), 'a finger answers the quiz right');
  check(await traced('save level=1'), 'the level is stored');
  check(await tap('NextButton', 'press NextButton', 15000), 'a finger presses Next');
  trace = trace.filter((l) => l !== 'state Default');
  check(await traced('state Default'), 'the next board is laid out');
  await page.waitForTimeout(400);
  const next = await look();
  check(next.italianGreen > next.pixels * 0.01 && next.frenchBlue < next.pixels * 0.002,
    `the next board is over the flag of Italy (${JSON.stringify(next)})`);

  // Back later: the stored level ---------------------------------------------------------
  await page.evaluate(() => navigator.serviceWorker.ready);
  trace = [];
  await page.reload();
  check(await traced('scene PlayField'), 'after a reload the home scene comes back');
  const back = await playToBoard('no consent question again: ');
  check(back.italianGreen > back.pixels * 0.01,
    `the stored level is played: Italy (${JSON.stringify(back)})`);

  // The tab hidden (another tab, the phone locked): the bars stand still until it is back.
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  await page.waitForTimeout(300);
  const hidden0 = (await look()).bar;
  await page.waitForTimeout(2000);
  const hidden1 = (await look()).bar;
  await hide(false);
  await page.waitForTimeout(1500);
  const shown = (await look()).bar;
  check(hidden0 > 0 && Math.abs(hidden1 - hidden0) <= hidden0 * 0.01,
    `a hidden tab keeps the per-tap bar where it was (${hidden0} → ${hidden1} pixels)`);
  check(shown < hidden1 * 0.97, `back in view, the bar runs on (${hidden1} → ${shown} pixels)`);

  // Offline: the browser cut off and the server stopped, so nothing at all is fetched --------
  await phone.setOffline(true);
  await stopServing();
  trace = [];
  await page.reload();
  check(await traced('scene PlayField'), 'offline, the page still starts (service worker)');
  const offline = await playToBoard('offline, ');
  await page.screenshot({ path: join(site, '..', 'offline.png') });
  check(offline.italianGreen > offline.pixels * 0.01 && offline.card > offline.pixels * 0.05,
    `offline, the board and its flag are drawn (${JSON.stringify(offline)})`);
  // The quiz pictures in the offline copy: the first ten levels' came with the first visit,
  // and France's quiz, answered above, brought the ten after it; offline, the page draws them
  // (loaded as it loads a picture, an image). Online again, the picture of level 20 brings
  // levels 21 to 30, and no other.
  const pictures = JSON.parse(readFileSync(join(site, 'sw.js'), 'utf8').match(/const PICTURES = (\[[^\]]*\])/)[1]);
  const levels = (ranges) => pictures.map((_, i) => (ranges.some(([a, b]) => i + 1 >= a && i + 1 <= b) ? 1 : 0)).join('');
  const keptPictures = () => page.evaluate(async (ns) => {
    const name = (await caches.keys()).find((n) => n.startsWith('plovrantis-'));
    const cache = await caches.open(name);
    return (await Promise.all(ns.map((n) => cache.match(new URL(n, location.href).href)))).map((hit) => (hit ? 1 : 0)).join('');
  }, pictures);
  const pictureShown = (names) => page.evaluate((ns) => Promise.all(ns.map((n) => new Promise((ok) => {
    const img = new Image();
    img.onload = () => ok(img.naturalWidth > 0 ? 1 : 0);
    img.onerror = () => ok(0);
    img.src = n;
  }))), names);
  const keptOffline = await keptPictures();
  check(pictures.length === 50 && keptOffline === levels([[1, 11]]),
    `the offline copy holds the quiz pictures of levels 1 to 11 and no others (${keptOffline})`);
  const drawnOffline = await pictureShown([pictures[0], pictures[10], pictures[11]]);
  check(drawnOffline.join('') === '110',
    `offline, the kept quiz pictures load as the page loads a picture, and a later one does not (${drawnOffline})`);
  ({ server } = await serve(new URL(url).port));
  await phone.setOffline(false);
  await pictureShown([pictures[19]]);
  let keptNow = '';
  for (let tries = 0; tries < 50 && keptNow !== levels([[1, 11], [20, 30]]); tries++) {
    if (tries) await page.waitForTimeout(100);
    keptNow = await keptPictures();
  }
  check(keptNow === levels([[1, 11], [20, 30]]),
    `level 20's picture asked for online keeps it and the ten after it (${keptNow})`);

  // Saved entries this game cannot read (a hand edit, an empty value, a newer build's): each
  // is set aside on its own under a name a person can recover, one line on the console and a
  // short notice on the page, and every other entry is kept: the level, the consent.
  const before = await page.evaluate(() => ({ ...localStorage }));
  check(before['plovrantis:level'] && before['plovrantis:_gdpr'], `the progress is saved (${JSON.stringify(before)})`);
  await page.evaluate(() => {
    localStorage.setItem('plovrantis:best_4x4', 'i:abc');
    localStorage.setItem('plovrantis:attempts', '');
    localStorage.setItem('plovrantis:stars_level_01', 'x:from a newer build');
  });
  trace = [];
  const warnings = [];
  page.on('console', (m) => {
    if (m.text().includes('cannot be read')) warnings.push(m.text());
  });
  await page.reload();
  check(await traced('scene PlayField'), 'with unreadable entries, the game still starts');
  const kept = await playToBoard('no consent question again with unreadable entries: ');
  check(kept.italianGreen > kept.pixels * 0.01, `the stored level is still played: Italy (${JSON.stringify(kept)})`);
  check(warnings.length === 1 && /3 saved entries/.test(warnings[0]), `one line on the console (${JSON.stringify(warnings)})`);
  check(/kept aside/.test(await page.textContent('#note')), 'a short notice on the page');
  const after = await page.evaluate(() => ({ ...localStorage }));
  check(after['plovrantis:level'] === before['plovrantis:level'] && after['plovrantis:_gdpr'] === before['plovrantis:_gdpr'],
    `every readable entry is kept (${JSON.stringify(after)})`);
  check(after['plovrantis-unreadable:best_4x4'] === 'i:abc' && after['plovrantis-unreadable:attempts'] === '' &&
    after['plovrantis-unreadable:stars_level_01'] === 'x:from a newer build' && !('plovrantis:best_4x4' in after),
    'each unreadable entry is kept aside under its own recoverable name');

  // The challenge's share: the browser's share sheet gets the message and the picture. The
  // built-in player wins an attempt; a finger presses Share.
  const sharer = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true });
  await sharer.addInitScript(() => {
    window.__shared = [];
    const share = (d) => {
      window.__shared.push({ text: d.text, files: (d.files || []).map((f) => `${f.name} ${f.type} ${f.size}`) });
      return Promise.resolve();
    };
    Object.defineProperty(navigator, 'share', { value: share });
    Object.defineProperty(navigator, 'canShare', { value: () => true });
  });
  const other = await sharer.newPage();
  other.on('console', (m) => {
    const t = m.text();
    if (/^frame \d+ /.test(t)) trace.push(t.replace(/^frame \d+ /, ''));
  });
  const main = page;
  page = other;
  trace = [];
  await page.goto(url + '?trace&seed=3&scene=Challenge&autoplay');
  check(await tap('ShareButton', 'press ShareButton', 60000), 'a finger presses Share on the win panel');
  await page.waitForTimeout(1000);
  const shared = await page.evaluate(() => window.__shared);
  check(shared.length === 1 && /Plovrantis/.test(shared[0].text) &&
    /\d\d:\d\d/.test(shared[0].text) &&
    /^plovrantis-best-time\.png image\/png [1-9]\d*$/.test(shared[0].files[0] || ''),
    `the share sheet gets the message and the picture (${JSON.stringify(shared)})`);
  check(await traced('show NoticeCard', 3000), 'the game says the time is shared');
  await sharer.close();

  // A tablet held upright (768 × 1024, wider than 9:16: the game stands in a centred column).
  // Every Close is pressed, a board played, and back with the quit card's Yes goes home.
  const tablet = await browser.newContext({ viewport: { width: 768, height: 1024 },
    deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  page = await tablet.newPage();
  followTrace(page, (line) => trace.push(line));
  trace = [];
  await page.goto(url + '?trace&seed=3');
  check(await tap('GdprNo', 'press GdprNo'), 'on a tablet, the consent question is answered');
  for (const [open, close] of [['SettingsButton', 'CloseButton'], ['MoreButton', 'AboutCloseButton'],
    ['LeaderBoardButton', 'RecordsCloseButton']]) {
    check(await tap(open, 'press ' + open), `on a tablet, ${open} is pressed`);
    await page.waitForTimeout(600);
    check(await tap(close, 'press ' + close), `and its ${close} too`);
    await page.waitForTimeout(600);
  }
  check(await tap('PlayButton', 'press PlayButton'), 'on a tablet, Play is pressed');
  check(await tap('MapButton', 'press MapButton', 30000), 'the map is opened');
  check(await tap('MapCloseButton', 'press MapCloseButton'), 'and closed');
  check(await tap('SettingsButton', 'press SettingsButton'), 'the settings are opened');
  check(await tap('CloseButton', 'press CloseButton'), 'and closed');
  check(await tap('StartButton', 'press StartButton'), 'Start is pressed');
  check(await traced('state Default'), 'on a tablet, the board is laid out');
  for (let n = 1; n <= 9; ++n) {
    await page.waitForTimeout(350);
    if (!check(await tap(String(n), 'tap ' + n, 8000), `on a tablet, a finger taps tile ${n}`)) break;
  }
  check(await traced('state Quizz'), 'on a tablet, the board is done: the quiz comes');
  await page.keyboard.press('Escape');
  check(await traced('show QuitPanel', 3000), 'Escape asks to leave');
  trace = trace.filter((l) => l !== 'scene PlayField');
  check(await tap('Yes', 'press Yes'), 'Yes is pressed');
  check(await traced('scene PlayField'), 'a page cannot close itself: Yes goes home');
  check(await tap('PlayButton', 'press PlayButton'), 'and the home menu works');
  // The maskable icon is drawn for its safe zone at the size the manifest says.
  const icon = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const img = new Image();
    img.src = manifest.icons.find((i) => i.purpose === 'maskable').src;
    await img.decode();
    return `${img.naturalWidth}x${img.naturalHeight}`;
  });
  check(icon === '512x512', `the maskable icon is 512 × 512 (${icon})`);
  await tablet.close();

  // Storage full (or refused, as in private browsing): said once, on the page too, and the
  // game plays on.
  const full = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true });
  await full.addInitScript(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  page = await full.newPage();
  const said = [];
  followTrace(page, (line) => trace.push(line), (t) => {
    if (t.includes('no longer saved')) said.push(t);
  });
  trace = [];
  await page.goto(url + '?trace&seed=3');
  check(await tap('GdprNo', 'press GdprNo'), 'with storage full, the consent question is answered');
  check(await tap('PlayButton', 'press PlayButton'), 'and the game plays on');
  check(said.length === 1, `storage full is said once (${said.length})`);
  check(/no longer saved/.test(await page.textContent('#note')), 'the page says so too');
  page = main;
  await full.close();

  // Draws a later opaque one covers are left out of a repainted piece: the same pixels. Every
  // piece is painted twice in its frame, with every draw and as drawn, and the two compared,
  // on the home under the consent card and on a board during play.
  const twin = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true });
  await twin.addInitScript(() => {
    const seen = (window.__twin = { pieces: 0, pixels: 0, differ: 0, calls: [0, 0], cut: 0, first: '' });
    let before = null, every = null, calls = 0;
    const install = () => {
      if (typeof Plv === 'undefined') return setTimeout(install, 1);
      const g = Plv.canvas.getContext('2d');
      for (const name of ['quad', 'shape', 'gradient', 'pie']) {
        const draw = Plv[name];
        Plv[name] = (...a) => {
          calls++;
          return draw(...a);
        };
      }
      const hole = Plv.hole;
      Plv.hole = (...a) => {
        seen.cut++;
        return hole(...a);
      };
      Plv.twin = (step, x, y, w, h) => {
        if (w <= 0 || h <= 0) return;
        if (step === 0) {
          before = g.getImageData(x, y, w, h);
          calls = 0;
        } else if (step === 1) {
          every = g.getImageData(x, y, w, h);
          g.putImageData(before, x, y);
          seen.calls[0] += calls;
          calls = 0;
        } else {
          const drawn = g.getImageData(x, y, w, h).data;
          seen.calls[1] += calls;
          seen.pieces++;
          seen.pixels += w * h;
          for (let i = 0; i < drawn.length; ++i) {
            if (drawn[i] === every.data[i]) continue;
            if (!seen.differ++) seen.first = `${x + ((i >> 2) % w)},${y + Math.floor((i >> 2) / w)}`;
          }
        }
      };
    };
    install();
  });
  page = await twin.newPage();
  followTrace(page, (line) => trace.push(line));
  // On the home, draws partly under the card are also cut round it (Plv.hole).
  for (const [where, query, line, cut] of [['the home under the consent card', '?trace&seed=3', 'scene PlayField', true],
    ['a board during play', '?trace&seed=3&scene=Levels&autoplay', 'state Default', false]]) {
    trace = [];
    await page.goto(url + query);
    check(await traced(line, 30000), `${where}: ${line}`);
    await page.waitForTimeout(2000);
    const t = await page.evaluate(() => window.__twin);
    check(t.pieces > 20 && t.differ === 0 && t.calls[1] < t.calls[0] && (!cut || t.cut > 0),
      `${where}: every repainted piece has the pixels of all its draws, ${t.calls[0] - t.calls[1]} of ${t.calls[0]} draws left out, ${t.cut} cut round a covered part (${JSON.stringify(t)})`);
  }
  page = main;
  await twin.close();
} catch (e) {
  check(false, 'the run went through: ' + e.message);
} finally {
  clearTimeout(timeout);
  await browser.close();
  server.kill();
}
console.log(failed() ? `browser test: ${failed()} failed` : 'browser test: all passed');
process.exit(failed() ? 1 : 0);
