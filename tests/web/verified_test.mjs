// A verified challenge attempt played by finger in the browser build, against a
// plovrantis-server on 127.0.0.1 that serves the page and the API from one origin:
//   node tests/web/verified_test.mjs SITE_DIR BUILD_DIR
// (BUILD_DIR holds the desktop build's plovrantis and plovrantis-server; ./test runs it.)
//
// The server hands out the attempt, the page plays it and sends the recording, the server
// replays it and answers with the rank, and the win card draws "Your time is verified: #1 in
// the world"; another player's slower time on a board of that size draws "#2", on the card
// and in the Leaders screen's World view. The recording the page sent is then replayed by the
// desktop build (plovrantis --replay): the same board from the same seed, won at the same
// frame with the clock at the same bits, the same time. So a recording made in the browser
// (em++, libc++, wasm, the browser's frame times) replays exactly in the native builds (g++,
// libstdc++), which is what lets the server trust it.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { pageFingers } from './fingers.mjs';
import { check, failed, followTrace, launchChromium, root, site } from './harness.mjs';

const build = process.argv[3] || join(root, 'build');

const scratch = mkdtempSync(join(tmpdir(), 'plovrantis-verified-'));
let server = null;
let browser = null;
function cleanUp() {
  if (server) server.kill();
  rmSync(scratch, { recursive: true, force: true });
}
process.on('exit', cleanUp); // however the run ends
const timeout = setTimeout(() => {
  console.log('FAILED: the verified browser test took more than three minutes');
  process.exit(1);
}, 180000);

// The server on any free port of the loopback, with its store in the scratch folder.
function startServer() {
  server = spawn(join(build, 'plovrantis-server'), ['--listen', '127.0.0.1:0',
    '--db', 'sqlite:' + join(scratch, 'boards.db'), '--content', join(root, 'content'), '--web', site],
  { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  server.stderr.on('data', (d) => (said += d));
  return new Promise((ok, bad) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (m) ok(m[1]);
    });
    server.once('exit', (code) => bad(new Error(`the server did not start (${code}): ${said}`)));
  });
}

// What the page draws as text: every string the canvas is given to paint.
function drawnTexts() {
  window.__drawn = [];
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    window.__drawn.push(String(text));
    return fill.call(this, text, ...rest);
  };
}

let trace = [];
let page = null;

async function traced(pattern, ms = 20000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const line = trace.find((l) => (typeof pattern === 'string' ? l === pattern : pattern.test(l)));
    if (line) return line;
    await page.waitForTimeout(50);
  }
  return null;
}

const { where, tap } = pageFingers(() => ({ page, trace }));

try {
  const origin = await startServer();
  browser = await launchChromium();
  // The recording the page sends when the attempt is won, and the server's answer to it.
  let sent = null, answer = null;
  // A phone of its own: another device, another player id. The challenge opened, Join pressed.
  async function newPlayer(who) {
    const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
      hasTouch: true, isMobile: true });
    await phone.addInitScript(drawnTexts);
    page = await phone.newPage();
    trace = [];
    sent = answer = null; // the last player's stay theirs
    followTrace(page, (line) => trace.push(line));
    page.on('pageerror', (e) => console.log('page error:', e.message));
    page.on('request', (r) => {
      if (r.method() === 'POST' && /\/v1\/attempts\/[^/]+\/finish$/.test(r.url())) sent = JSON.parse(r.postData());
    });
    page.on('response', async (r) => {
      if (/\/v1\/attempts\/[^/]+\/finish$/.test(r.url())) answer = await r.json().catch(() => null);
    });
    // One origin: the page, its files and the API all come from the server.
    await page.goto(`${origin}/?trace&scene=Challenge&leaderboard=${origin}`);
    check(await traced('scene Challenge'), `${who}: the server serves the page and the challenge starts`);
    check(await tap('JoinYes', 'press JoinYes'), `${who}: a finger answers Join to the world boards`);
  }

  // One attempt, from the server's handing it out to the desktop's replay of its recording.
  // `pauseFor(size)`: the wait after each tap; `rank`: the one expected, or 0 for any.
  async function playAttempt(what, pauseFor, rank) {
    const handed = await traced(/^leaderboard attempt [45]x[45]$/);
    check(handed, `${what}: the server hands out an attempt`);
    const size = Number(/(\d)x/.exec(handed || '')?.[1]);
    // The tiles are named by their numbers; the first is the lowest on the board.
    let first = 0;
    for (let end = Date.now() + 10000; !first && Date.now() < end;) {
      for (let n = 1; n <= 27 && !first; ++n) if (await where(String(n))) first = n;
      if (!first) await page.waitForTimeout(100);
    }
    check(first > 0, `${what}: the board's tiles are on screen (the first is ${first})`);
    const pause = pauseFor(size);
    let tapped = 0;
    for (let n = first; first && n < first + size * size; ++n, ++tapped) {
      if (!(await tap(String(n), 'tap ' + n, 8000))) break;
      await page.waitForTimeout(pause);
    }
    check(tapped === size * size, `${what}: a finger taps the ${size * size} tiles in order (${tapped})`);
    const verified = await traced(/^leaderboard (verified|refused)/, 30000);
    const m = /^leaderboard verified (\dx\d) (\d\d:\d\d) rank (\d+)$/.exec(verified || '');
    const got = m ? Number(m[3]) : 0;
    check(m && m[1] === `${size}x${size}` && (rank === 0 || got === rank),
      `${what}: the server verified the time${rank ? ': rank ' + rank : ''} (${verified})`);
    // The page may have the answer a moment before the test sees it.
    for (let end = Date.now() + 5000; !answer && Date.now() < end;) await page.waitForTimeout(50);
    check(answer && answer.verified === true && answer.rank === got && m && answer.time === m[2],
      `${what}: the server's answer says so (${JSON.stringify(answer)})`);

    // What the win card draws: the verdict line's text, in its ocean blue, where the line is.
    // (A text the page drew before, on an earlier card, may come from its cache of them.)
    await page.waitForTimeout(600);
    const drawn = await page.evaluate(() => window.__drawn);
    const line = `Your time is verified: #${got} in the world`;
    check(drawn.includes(line),
      `${what}: the win card draws "${line}" (${drawn.filter((t) => /verif|Check/.test(t))})`);
    const note = await where('WorldNote');
    const ink = note && await page.evaluate(async (at) => {
      const c = Plv.canvas, k = Plv.pixelRatio(), r = c.getBoundingClientRect();
      const g = document.createElement('canvas');
      g.width = 500;
      g.height = 40;
      const x = g.getContext('2d');
      x.drawImage(c, (at.x - r.left) * k - 250, (at.y - r.top) * k - 20, 500, 40, 0, 0, 500, 40);
      const d = x.getImageData(0, 0, 500, 40).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i + 2] > d[i] + 60 && d[i + 2] > 90) n++;
      return n;
    }, note);
    check(ink > 200, `${what}: the verdict line is drawn in blue ink on the card (${ink} pixels)`);

    const board = await (await fetch(`${origin}/v1/boards/${size}x${size}`)).json();
    check(m && board.entries?.some((e) => e.rank === got && e.time === m[2]),
      `${what}: the board lists the browser's time at that rank (${JSON.stringify(board.entries)})`);

    // The browser's end of the attempt, and the desktop build's replay of its recording.
    const played = (await traced(/^log attempt /, 5000) || '').replace(/^log /, '');
    check(/^attempt \dx\d board [\d,]+ won at frame \d+ clock \S+ \([0-9a-f]{8}\) time \d\d:\d\d$/.test(played),
      `${what}: the browser notes how the attempt ended (${played})`);
    check(sent && sent.recording && !('secret' in sent.recording), `${what}: the page sent the recording`);
    const file = join(scratch, 'recording.json');
    writeFileSync(file, JSON.stringify(sent?.recording ?? {}));
    let replayed = '';
    try {
      replayed = execFileSync(join(build, 'plovrantis'), ['--replay', file, '--content', join(root, 'content')],
        { encoding: 'utf8', timeout: 60000 });
    } catch (e) {
      replayed = String(e.stdout || '') + String(e.stderr || e.message);
    }
    const lines = replayed.trim().split('\n');
    check(m && lines[0] === `replay verified ${m[1]} ${m[2]}`,
      `${what}: the desktop build's replay wins with that time (${lines[0]})`);
    check(lines[1] === played,
      `${what}: and ends as the browser's attempt did: same board, frame, clock and time (${lines[1]})`);
    return { size, rank: got, time: m?.[2] };
  }

  // Quick taps: the first time on the board, rank 1.
  await newPlayer('a first player');
  const fast = await playAttempt('a quick attempt', () => 60, 1);
  // Another player, until the server hands out a board of the same size, played slower:
  // behind the first, rank 2 (the server draws 4 × 4 or 5 × 5 at random; a board of the other
  // size is played quickly, and Play again asks for the next).
  await newPlayer('a second player');
  let behind = false, slower = null;
  for (let i = 2; i <= 11 && !behind && failed() === 0; ++i) {
    if (i > 2) {
      trace = [];
      sent = answer = null;
      check(await tap('PlayAgainButton', 'press PlayAgainButton'), `attempt ${i}: a finger presses Play again`);
    }
    let same = false;
    const pace = (size) => {
      same = size === fast.size;
      return same ? 300 : 60;
    };
    const next = await playAttempt(`attempt ${i}`, pace, 0);
    if (same) behind = check(next.rank === 2, `attempt ${i}: a slower time on that board ranks 2 (#${next.rank})`);
    if (behind) slower = next;
  }
  // The Leaders screen's World view says the same: home, Leaders, World, that board.
  if (slower) {
    check(await tap('HomeButton', 'press HomeButton'), 'the second player goes home');
    await tap('GdprNo', 'press GdprNo', 5000); // the home's consent question, first met here
    check(await tap('LeaderBoardButton', 'press LeaderBoardButton'), 'a finger opens Leaders');
    check(await tap('WorldTab', 'press WorldTab'), 'and its World view');
    // Already chosen when it is the board the view opens on.
    await tap(`Board${slower.size}`, `press Board${slower.size}`, 3000);
    const line = `You: #2 in ${slower.time}`;
    let drawn = [];
    for (let end = Date.now() + 10000; !drawn.includes(line) && Date.now() < end;) {
      await page.waitForTimeout(200);
      drawn = await page.evaluate(() => window.__drawn);
    }
    check(drawn.includes(line), `the World view draws "${line}" (${drawn.filter((t) => /^You/.test(t))})`);
  }
  if (!behind && failed() === 0) console.log(`note: no second ${fast.size}x${fast.size} board came in ten attempts; rank 2 not seen`);
  await browser.close();
  browser = null;
} catch (e) {
  check(false, 'the run went through: ' + e.message);
} finally {
  clearTimeout(timeout);
  if (browser) await browser.close();
  cleanUp();
}
console.log(failed() ? `verified browser test: ${failed()} failed` : 'verified browser test: all passed');
process.exit(failed() ? 1 : 0);
