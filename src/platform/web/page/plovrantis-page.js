//# allFunctionsCalledOnLoad
// (That first line asks Chromium to compile every function below on a helper thread as the
// file streams: nearly all of them run at start.)
// The page's side of the browser build: lays out the canvas, puts the content the game reads
// into its file system, and gives the wasm (through the EM_JS calls of src/platform/web) its
// Canvas 2D drawing, the pictures the browser decodes, text in Quicksand, Web Audio and the
// local storage.
'use strict';

const Plv = (() => {
  // The build names every file for its contents (tools/finish-web-site.mjs) and fills this
  // map from the names the game asks for; a name not in it is asked for as it is.
  const NAMES = /*@NAMES@*/{};
  const named = (path) => NAMES[path] || path;
  // The wasm is compiled as its bytes come (the browser's own threads), while this script and
  // the code's go on; main gets the compiled module (Module.instantiateWasm, below). The same
  // request as the page's preload, so it is sent once. A host that serves the wasm without its
  // type (application/wasm) gets it compiled from its bytes instead.
  const wasmFile = named('plovrantis.wasm');
  const wasmModule = typeof WebAssembly !== 'object' ? null : (WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch(wasmFile, { credentials: 'same-origin' }))
    : Promise.reject(new Error('no streaming compile'))).catch(() =>
    fetch(wasmFile, { credentials: 'same-origin' })
      .then((r) => {
        if (!r.ok) throw new Error(wasmFile);
        return r.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes)));
  if (wasmModule) wasmModule.catch(() => {});
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d');
  const message = document.getElementById('message');
  let told = false;

  // The page's own lines, in the player's language: English until the catalogue the game
  // reads (content/messages) has come, and whenever it cannot.
  const english = {
    'page.no_wasm': 'This browser cannot run Plovrantis: it has no WebAssembly. Try a newer browser.',
    'page.load_failed': 'Plovrantis could not load {what}. Check the connection and reload.',
    'page.stopped': 'Plovrantis stopped: {what}. Reload the page to play again.',
    'page.no_sound': 'This browser cannot play sound: Plovrantis plays silent.',
  };
  let pageLines = english;
  // As the game picks it: the page's ?lang, else the choice in the settings, else the
  // browser's language; English for any other.
  function language() {
    let choice = new URLSearchParams(location.search).get('lang') || '';
    if (!choice) {
      try {
        const stored = localStorage.getItem('plovrantis:language') || '';
        if (stored.startsWith('s:') && stored !== 's:auto') choice = stored.slice(2);
      } catch (e) {}
    }
    if (!choice) choice = (navigator.language || 'en').slice(0, 2).toLowerCase();
    return ['en', 'fr', 'es'].includes(choice) ? choice : 'en';
  }
  const catalogue = fetch(named('content/messages/' + language() + '.json'))
    .then((r) => (r.ok ? r.json() : null))
    .then((c) => {
      if (c) pageLines = c;
    })
    .catch(() => {});
  function say(key, args) {
    let text = typeof pageLines[key] === 'string' ? pageLines[key] : english[key];
    for (const [name, value] of Object.entries(args || {})) text = text.split('{' + name + '}').join(value);
    return text;
  }

  // Said once, in plain words, instead of a blank screen.
  function fail(text) {
    if (told) return;
    told = true;
    message.textContent = text;
    message.style.display = 'flex';
    canvas.style.display = 'none';
  }

  // A line over the game for a few seconds; it plays on beneath.
  function note(text) {
    const n = document.getElementById('note');
    n.textContent = text;
    n.style.display = 'block';
    clearTimeout(note.timer);
    note.timer = setTimeout(() => (n.style.display = 'none'), 6000);
  }

  // Portrait, inside the screen's safe area (clear of a notch or a rounded corner); wider
  // than 9:16, a centred 9:16 column as on the desktop (platform/ViewFit.cpp), so nothing of
  // the scene is ever cut. The canvas has a pixel per device pixel, so texts are sharp.
  const safe = document.createElement('div');
  safe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.documentElement.appendChild(safe);
  function insets() {
    const cs = getComputedStyle(safe);
    const px = (v) => parseFloat(v) || 0;
    return { t: px(cs.paddingTop), r: px(cs.paddingRight), b: px(cs.paddingBottom), l: px(cs.paddingLeft) };
  }
  let left = 0, top = 0, sideways = 0, ratio = 1;
  // Bumped by every layout and lost canvas: the game reads the layout again only then.
  let layouts = 0;
  const coarse = matchMedia('(pointer: coarse)');
  function layout() {
    // A phone or tablet held sideways: the game asks to be turned upright.
    sideways = window.innerWidth > window.innerHeight && coarse.matches ? 1 : 0;
    const i = insets();
    const W = Math.max(1, window.innerWidth - i.l - i.r), H = Math.max(1, window.innerHeight - i.t - i.b);
    const w = W * 16 > H * 9 ? Math.max(1, Math.floor((H * 9) / 16)) : W;
    const dpr = window.devicePixelRatio || 1;
    left = Math.floor(i.l + (W - w) / 2);
    top = Math.floor(i.t);
    canvas.style.width = w + 'px';
    canvas.style.height = H + 'px';
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    const pw = Math.max(1, Math.round(w * dpr)), ph = Math.max(1, Math.round(H * dpr));
    if (canvas.width !== pw || canvas.height !== ph) {
      canvas.width = pw;
      canvas.height = ph;
    }
    // Read here, once a layout: asked for every frame it would lay the page out every frame.
    ratio = canvas.width / Math.max(1, canvas.getBoundingClientRect().width);
    ++layouts;
  }
  window.addEventListener('resize', layout);
  // A browser short of memory may drop a 2D canvas's pixels; the game then draws it whole.
  let clipped = false, lost = false;
  canvas.addEventListener('contextrestored', () => {
    lost = true;
    ++layouts;
  });
  layout();
  // Safari zooms on a pinch whatever the viewport says, unless its gesture is refused.
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  // Textures ---------------------------------------------------------------------------
  const textures = [null];
  const unused = [];
  const tints = new Map(); // texture id -> Map(rgb -> tinted copy)

  // Painted by paint(context, canvas) if given.
  function newCanvas(w, h, paint) {
    const c = document.createElement('canvas');
    c.width = Math.max(1, w);
    c.height = Math.max(1, h);
    if (paint) paint(c.getContext('2d'), c);
    return c;
  }
  function keep(c) {
    const id = unused.length ? unused.pop() : textures.length;
    textures[id] = c;
    return id;
  }
  function putArgb(c, heap, at, w, h) {
    const g = c.getContext('2d');
    const img = g.createImageData(w, h);
    // A pixel a word: ARGB to the bytes R, G, B, A of a little-endian word.
    const d = new Uint32Array(img.data.buffer);
    for (let i = 0; i < w * h; ++i) {
      const v = heap[at + i];
      d[i] = (v & 0xff00ff00) | ((v >>> 16) & 0xff) | ((v & 0xff) << 16);
    }
    g.putImageData(img, 0, 0);
  }
  const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  const rgba = (r, g, b, a) => `rgba(${byte(r)},${byte(g)},${byte(b)},${Math.min(1, Math.max(0, a))})`;

  // A texture multiplied by a colour, kept for the next frames: Canvas 2D has no tint.
  function tinted(id, r, g, b) {
    const t = textures[id];
    const R = byte(r), G = byte(g), B = byte(b);
    if (R === 255 && G === 255 && B === 255) return t;
    const key = (R << 16) | (G << 8) | B;
    let copies = tints.get(id);
    if (!copies) tints.set(id, (copies = new Map()));
    let c = copies.get(key);
    if (!c) {
      c = newCanvas(t.width, t.height);
      const x = c.getContext('2d');
      x.drawImage(t, 0, 0);
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = `rgb(${R},${G},${B})`;
      x.fillRect(0, 0, c.width, c.height);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(t, 0, 0);
      if (copies.size >= 16) copies.delete(copies.keys().next().value);
      copies.set(key, c);
    }
    return c;
  }

  // Content pictures, decoded by the browser as they are first asked for.
  const files = new Map();
  function file(path, heap, at) {
    let f = files.get(path);
    if (!f) {
      const img = new Image();
      f = { state: 1, img };
      files.set(path, f);
      img.onload = () => (f.state = 0);
      img.onerror = () => {
        f.state = 2;
        console.error(`plovrantis: cannot read picture ${path}; not drawn`);
      };
      img.src = named('content/' + path);
    }
    if (f.state === 0) {
      heap[at] = f.img.naturalWidth;
      heap[at + 1] = f.img.naturalHeight;
    }
    return f.state;
  }

  function roundPath(g, x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    g.moveTo(x + r, y);
    g.arcTo(x + w, y, x + w, y + h, r);
    g.arcTo(x + w, y + h, x, y + h, r);
    g.arcTo(x, y + h, x, y, r);
    g.arcTo(x, y, x + w, y, r);
    g.closePath();
  }

  const fontOf = (px, bold) => `${bold ? 700 : 400} ${px}px Quicksand, sans-serif`;
  const lineHeight = (px) => Math.ceil(px * 1.26);
  const scratch = newCanvas(1, 1).getContext('2d');
  let glyphData = null;
  // One canvas for every glyph run, read back on the CPU: a new canvas a run costs more than
  // the run.
  const glyphCanvas = newCanvas(1, 1);
  const glyphCtx = glyphCanvas.getContext('2d', { willReadFrequently: true });

  function lines(text, px, bold, wrap) {
    scratch.font = fontOf(px, bold);
    const out = [];
    // A line's width as measured when its last word was tried, else measured as it is kept:
    // the same text in the same font measures the same, and each measure costs.
    const keepLine = (l, width) => out.push({ text: l, width: width ?? scratch.measureText(l).width });
    for (const para of text.split('\n')) {
      let line = '', width = null;
      for (const word of para.split(' ')) {
        const test = line ? line + ' ' + word : word;
        const tried = wrap > 0 && line ? scratch.measureText(test).width : null;
        if (tried !== null && tried > wrap) {
          keepLine(line, width);
          line = word;
          width = null;
        } else {
          line = test;
          width = tried;
        }
      }
      keepLine(line, width);
    }
    return out;
  }

  // What the frames draw again and again alike: a soft shadow (a blur each time), or a
  // picture resampled to another size or off whole pixels (filtered each time), as a card's
  // shadow or the flag under the board in each frame's repainted piece. In a software-drawn
  // canvas that costs far more than copying pixels, so one asked for alike (same size, colour,
  // place within a pixel, texture contents) in two frames is drawn once into a canvas of its
  // own and copied from there on whole pixels. The copies take at most two screens of pixels
  // (at least 4 M), each at most one; when full, copies not drawn for a second make room, else
  // the piece is drawn as it is, so a frame's pieces never push each other out in turn.
  const copies = new Map(); // key -> { copy, used }
  // The keys asked for once, the oldest first, with the frame that asked: a piece that
  // changes every frame (a pulsing button's shadow) is drawn as it is, however many of the
  // frame's repainted pieces it reaches.
  const asked = new Map();
  const frameTime = () => (document.timeline ? document.timeline.currentTime : 0);
  let copyPixels = 0;
  // The copy for this key, made w × h by paint(context) once asked for in an earlier frame;
  // null: draw it as it is. `family`: the same picture or shadow anywhere and at any size.
  function keptCopy(key, family, w, h, paint) {
    const now = frameTime();
    let kept = copies.get(key);
    if (!kept) {
      const before = asked.get(key);
      asked.delete(key);
      if (before === undefined || before === now) {
        asked.set(key, now);
        if (asked.size > 512) asked.delete(asked.keys().next().value);
        if (before === undefined && w * h <= canvas.width * canvas.height) makeAhead(key, family, w, h, paint, now);
        return null;
      }
      const budget = Math.max(4 << 20, 2 * canvas.width * canvas.height);
      if (w * h > canvas.width * canvas.height) return null;
      for (const [k, c] of copies) {
        if (copyPixels + w * h <= budget) break;
        if (now - c.used < 1000) continue;
        copies.delete(k);
        copyPixels -= c.copy.width * c.copy.height;
      }
      if (copyPixels + w * h > budget) return null;
      const copy = madeAhead(key) || newCanvas(w, h, paint);
      kept = { copy, used: now };
      copies.set(key, kept);
      copyPixels += w * h;
    }
    kept.used = now;
    return kept.copy;
  }
  // Copies made ahead: asked for once, a copy is made in the page's idle time, the same as the
  // frame that asks a second time would make (its key holds all it is made from), so that frame
  // finds it made; whether the frame takes it is decided as before. Making one, the card's
  // blurred shadow, can take a frame's whole time on a slow phone. Of a picture or shadow that
  // moves or grows (its family new in frame after frame), only its latest is made; one that
  // never rests (a pulsing button's shadow) is left alone.
  const ahead = new Map(); // key -> { w, h, make, copy, family, frame }
  const families = new Map(); // family -> { frame, run }: the last frame it was new in, and how many in a row
  let aheadPixels = 0, aheadAsked = false, aheadNow = null, frameNo = 0;
  function makeAhead(key, family, w, h, paint, now) {
    if (now !== aheadNow) {
      aheadNow = now;
      ++frameNo;
    }
    let f = families.get(family);
    if (!f) {
      if (families.size >= 256) families.delete(families.keys().next().value);
      families.set(family, (f = { frame: frameNo, run: 0 }));
    }
    if (f.frame !== frameNo) {
      f.run = f.frame === frameNo - 1 ? f.run + 1 : 0;
      f.frame = frameNo;
    }
    if (f.run >= 90) return;
    // Its places before the last frame's are passed (a later frame would have taken them).
    if (f.run > 0)
      for (const [k, job] of ahead)
        if (job.family === family && job.frame < frameNo - 1) {
          ahead.delete(k);
          aheadPixels -= job.w * job.h;
        }
    later(key, w, h, () => newCanvas(w, h, paint), family);
  }
  // make() → the copy, in an idle period; held to two screens of pixels, the oldest let go first.
  function later(key, w, h, make, family = null) {
    if (ahead.has(key)) return;
    for (const [k, job] of ahead) {
      if (aheadPixels + w * h <= 2 * canvas.width * canvas.height) break;
      ahead.delete(k);
      aheadPixels -= job.w * job.h;
    }
    ahead.set(key, { w, h, make, copy: null, family, frame: frameNo });
    aheadPixels += w * h;
    if (!aheadAsked) {
      aheadAsked = true;
      idle(makeSome);
    }
  }
  function madeAhead(key) {
    const job = ahead.get(key);
    if (!job) return null;
    ahead.delete(key);
    aheadPixels -= job.w * job.h;
    return job.copy;
  }
  // In an idle period, one copy at least, more while it lasts.
  function makeSome(deadline) {
    aheadAsked = false;
    let made = 0;
    for (const job of ahead.values()) {
      if (job.copy) continue;
      if (made && (deadline.didTimeout || deadline.timeRemaining() < 4)) {
        aheadAsked = true;
        idle(makeSome);
        return;
      }
      job.copy = job.make();
      ++made;
    }
  }
  const idle = window.requestIdleCallback
    ? (f) => requestIdleCallback(f, { timeout: 500 })
    : (f) => setTimeout(() => f({ didTimeout: true, timeRemaining: () => 0 }), 50);
  // The part of the next draw that a later opaque draw of its piece covers (CanvasExecutor):
  // [x, y, w, h] of what the draw can reach in the piece, then of the covered part inside. A draw
  // whose every pixel lands whatever the clip (a copy on whole pixels, a rectangle on whole
  // pixels) is then drawn only in the bands round that part: the pixels outside come out as a
  // whole draw leaves them, those inside are covered anyway, and in a software-drawn canvas each
  // layer costs its pixels. Any other draw (an anti-aliased edge, a resampled picture) is drawn
  // whole as it is.
  let hole = null;
  function takeHole() {
    const h = hole;
    hole = null;
    return h;
  }
  // The bands of the hole's draw round its covered part, clipped to [x, y, w, h]: top,
  // bottom, left, right.
  function bands(h, x, y, w, bh) {
    const [sx, sy, sw, sh, hx, hy, hw, hh] = h;
    const out = [];
    for (const [bx, by, bw, bb] of [[sx, sy, sw, hy - sy], [sx, hy + hh, sw, sy + sh - hy - hh],
      [sx, hy, hx - sx, hh], [hx + hw, hy, sx + sw - hx - hw, hh]]) {
      const x0 = Math.max(bx, x), y0 = Math.max(by, y);
      const x1 = Math.min(bx + bw, x + w), y1 = Math.min(by + bb, y + bh);
      if (x1 > x0 && y1 > y0) out.push([x0, y0, x1 - x0, y1 - y0]);
    }
    return out;
  }
  function inBands(h, draw) {
    if (!h) return draw();
    for (const [x, y, w, bh] of bands(h, h[0], h[1], h[2], h[3])) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, bh);
      ctx.clip();
      draw();
      ctx.restore();
    }
  }
  // A whole picture copied as it is onto the whole pixel (x, y). At full alpha a band of it is
  // copied from the same part of the source (the same pixels), which needs no clip; at less a
  // part of the source is blended a level apart, so the whole is drawn clipped to each band.
  function copyOn(h, img, x, y) {
    if (!h) return ctx.drawImage(img, x, y);
    if (ctx.globalAlpha < 1) return inBands(h, () => ctx.drawImage(img, x, y));
    for (const [bx, by, bw, bh] of bands(h, x, y, img.width, img.height))
      ctx.drawImage(img, bx - x, by - y, bw, bh, bx, by, bw, bh);
  }
  function copiedShadow(x, y, w, h, rad, size, fill, cut) {
    const pad = Math.ceil(2 * Math.max(1, size)) + 2;
    const X = Math.floor(x), Y = Math.floor(y), fx = x - X, fy = y - Y;
    const kept = keptCopy(`s ${fx} ${fy} ${w} ${h} ${rad} ${size} ${fill}`, `s ${rad} ${size} ${fill}`,
      Math.ceil(fx + w) + 2 * pad, Math.ceil(fy + h) + 2 * pad,
      (g, c) => drawShape(g, c, 2, pad + fx, pad + fy, w, h, rad, size, fill));
    if (!kept) return false;
    copyOn(cut, kept, X - pad, Y - pad);
    return true;
  }
  // Bumped as a texture's pixels change, so no copy outlives what it was made from.
  const versions = [];
  function copiedPicture(id, img, tint, hasSrc, sx, sy, sw, sh, x, y, w, h, cut) {
    const X = Math.floor(x), Y = Math.floor(y), fx = x - X, fy = y - Y;
    const from = hasSrc ? `${sx} ${sy} ${sw} ${sh}` : '';
    const family = `p ${id} ${versions[id] || 0} ${tint} ${from}`;
    const kept = keptCopy(`${family} ${fx} ${fy} ${w} ${h}`, family,
      Math.ceil(fx + w), Math.ceil(fy + h), (g) => {
        if (hasSrc) g.drawImage(img, sx, sy, sw, sh, fx, fy, w, h);
        else g.drawImage(img, fx, fy, w, h);
      });
    if (!kept) return false;
    copyOn(cut, kept, X, Y);
    return true;
  }
  function drawShape(g, target, kind, x, y, w, h, rad, size, fill) {
    g.beginPath();
    if (kind === 0) {
      roundPath(g, x, y, w, h, rad);
      g.fillStyle = fill;
      g.fill();
    } else if (kind === 1) {
      const t = Math.max(1, Math.round(size)), outer = Math.max(rad, t);
      roundPath(g, x, y, w, h, outer);
      roundPath(g, x + t, y + t, w - 2 * t, h - 2 * t, outer - t);
      g.fillStyle = fill;
      g.fill('evenodd');
    } else {
      // The shape itself far off the canvas; only its blurred shadow lands here.
      const away = 4 * (target.width + target.height + w);
      roundPath(g, x - away, y, w, h, rad);
      g.save();
      g.shadowColor = fill;
      g.shadowBlur = Math.max(1, size);
      g.shadowOffsetX = away;
      g.fillStyle = '#000';
      g.fill();
      g.restore();
    }
  }

  // Filled whole, or only in the given parts of it (each the same pixels as the whole gives).
  function fillGradient(g, x, y, w, h, top, bottom, parts) {
    const gr = g.createLinearGradient(0, y, 0, y + h);
    gr.addColorStop(0, top);
    gr.addColorStop(1, bottom);
    g.fillStyle = gr;
    for (const [px, py, pw, ph] of parts || [[x, y, w, h]]) g.fillRect(px, py, pw, ph);
  }
  // An opaque gradient on whole pixels (the backdrop, under every repainted piece) is filled
  // once into an opaque canvas of its own and copied from there: a copy of opaque pixels costs
  // a fraction of a gradient's per pixel. Only at a place a multiple of 8 pixels from the
  // canvas's corner, so any dithering of the gradient lands on the same pixels.
  // The first time a backdrop is asked for (the first frame, drawn whole) it is filled as it
  // is: a copy made then would cost the first frame a screen-sized canvas and a second pass.
  // The copy is made ahead, in the page's idle time after it (below).
  const backdrops = new Map(); // key -> opaque canvas, the last two
  const backdropsSeen = new Set();
  function backdrop(x, y, w, h, top, bottom) {
    if (![x, y, w, h].every(Number.isInteger) || x % 8 || y % 8 || w <= 0 || h <= 0) return null;
    if (w * h > canvas.width * canvas.height) return null;
    const key = `${x} ${y} ${w} ${h} ${top} ${bottom}`;
    let copy = backdrops.get(key);
    const make = () => {
      const c = newCanvas(w, h);
      fillGradient(c.getContext('2d', { alpha: false }), 0, 0, w, h, top, bottom);
      return c;
    };
    if (!copy && !backdropsSeen.has(key)) {
      if (backdropsSeen.size >= 8) backdropsSeen.delete(backdropsSeen.values().next().value);
      backdropsSeen.add(key);
      later('b ' + key, w, h, make);
      return null;
    }
    if (!copy) {
      copy = madeAhead('b ' + key) || make();
      if (backdrops.size >= 2) backdrops.delete(backdrops.keys().next().value);
    }
    backdrops.delete(key);
    backdrops.set(key, copy);
    return copy;
  }

  const api = {
    canvas,
    fail,
    note,
    pixelRatio: () => ratio,
    layouts: () => layouts,
    // Where the canvas sits in the page, in canvas pixels (the trace's window pixels).
    canvasLeft: () => Math.round(left * (window.devicePixelRatio || 1)),
    canvasTop: () => Math.round(top * (window.devicePixelRatio || 1)),
    sideways: () => sideways,

    upload(heap, at, w, h) {
      const c = newCanvas(w, h);
      putArgb(c, heap, at, w, h);
      return keep(c);
    },
    streaming: (w, h) => keep(newCanvas(w, h)),
    update(id, heap, at, w, h) {
      if (!textures[id]) return;
      putArgb(textures[id], heap, at, w, h);
      versions[id] = (versions[id] || 0) + 1;
    },
    release(id) {
      if (!textures[id]) return;
      textures[id] = null;
      versions[id] = (versions[id] || 0) + 1;
      tints.delete(id);
      unused.push(id);
    },
    file,
    fileTexture(path, w, h, corner) {
      const f = files.get(path);
      if (!f || f.state !== 0) return 0;
      const c = newCanvas(w, h);
      const g = c.getContext('2d');
      g.imageSmoothingEnabled = true;
      g.imageSmoothingQuality = 'high';
      if (corner > 0) {
        g.beginPath();
        roundPath(g, 0, 0, w, h, (corner / 100) * w);
        g.clip();
      }
      g.drawImage(f.img, 0, 0, w, h);
      return keep(c);
    },
    text(text, px, bold, wrap, align, heap, at) {
      const ls = lines(text, px, bold, wrap);
      const lh = lineHeight(px);
      const w = Math.ceil(Math.max(1, ...ls.map((l) => l.width)));
      const c = newCanvas(w, lh * ls.length);
      const g = c.getContext('2d');
      g.font = fontOf(px, bold);
      g.fillStyle = '#fff';
      g.textBaseline = 'middle';
      ls.forEach((l, i) => {
        const x = align === 0 ? 0 : align === 2 ? w - l.width : (w - l.width) / 2;
        g.fillText(l.text, x, lh * (i + 0.5));
      });
      heap[at] = c.width;
      heap[at + 1] = c.height;
      return keep(c);
    },
    glyphs(text, px, bold, heap, at) {
      scratch.font = fontOf(px, bold);
      const w = Math.ceil(scratch.measureText(text).width), h = lineHeight(px);
      if (w <= 0 || px < 1) return 0;
      const g = glyphCtx;
      if (glyphCanvas.width < w || glyphCanvas.height < h) {
        glyphCanvas.width = Math.max(glyphCanvas.width, w);
        glyphCanvas.height = Math.max(glyphCanvas.height, h);
      }
      g.clearRect(0, 0, w, h);
      g.font = fontOf(px, bold);
      g.fillStyle = '#fff';
      g.textBaseline = 'middle';
      g.fillText(text, 0, h / 2);
      glyphData = g.getImageData(0, 0, w, h).data;
      heap[at] = w;
      heap[at + 1] = h;
      return 1;
    },
    takeGlyphs(heap, at) {
      // A pixel a word: the bytes R, G, B, A of a little-endian word to ARGB.
      const d = new Uint32Array(glyphData.buffer, glyphData.byteOffset, glyphData.length >> 2);
      for (let i = 0; i < d.length; ++i) {
        const v = d[i];
        heap[at + i] = (v & 0xff00ff00) | ((v >>> 16) & 0xff) | ((v & 0xff) << 16);
      }
      glyphData = null;
    },

    gradient(x, y, w, h, r0, g0, b0, a0, r1, g1, b1, a1) {
      const cut = takeHole();
      const top = rgba(r0, g0, b0, a0), bottom = rgba(r1, g1, b1, a1);
      const filled = a0 >= 1 && a1 >= 1 ? backdrop(x, y, w, h, top, bottom) : null;
      if (filled) copyOn(cut, filled, x, y);
      // The first frame's backdrop, filled as it is (above): on whole pixels only round the
      // part a later opaque draw covers (the consent card), as a rectangle's bands are.
      else if (cut && [x, y, w, h].every(Number.isInteger))
        fillGradient(ctx, x, y, w, h, top, bottom, bands(cut, x, y, w, h));
      else fillGradient(ctx, x, y, w, h, top, bottom);
    },
    // The part of the next draw (x, y, w, h) that a later opaque draw covers (hx, hy, hw, hh).
    hole(x, y, w, h, hx, hy, hw, hh) {
      hole = [x, y, w, h, hx, hy, hw, hh];
    },
    // kind 0: filled, 1: an outline `size` thick inside the edge, 2: a soft shadow `size` wide.
    shape(kind, x, y, w, h, radius, size, r, g, b, a) {
      const cut = takeHole();
      if (w <= 0 || h <= 0 || a <= 0) return;
      const rad = Math.max(0, Math.min(radius, w / 2, h / 2));
      const fill = rgba(r, g, b, a);
      if (kind === 2 && copiedShadow(x, y, w, h, rad, size, fill, cut)) return;
      // A plain rectangle on whole pixels (a page-wide dimming) has no edge to anti-alias: its
      // bands are filled as rectangles, the same pixels as its path gives.
      if (cut && kind === 0 && rad === 0 && [x, y, w, h].every(Number.isInteger)) {
        ctx.fillStyle = fill;
        for (const [bx, by, bw, bh] of bands(cut, x, y, w, h)) ctx.fillRect(bx, by, bw, bh);
        return;
      }
      drawShape(ctx, canvas, kind, x, y, w, h, rad, size, fill);
    },
    quad(id, hasSrc, sx, sy, sw, sh, x, y, w, h, angle, flip, r, g, b, a, snap) {
      const cut = takeHole();
      const t = textures[id];
      if (!t || w <= 0 || h <= 0 || a <= 0) return;
      if (snap && !hasSrc && Math.abs(w - t.width) <= 1 && Math.abs(h - t.height) <= 1) {
        // Made for this size: land on whole pixels so it is copied, not resampled.
        x = Math.round(x + (w - t.width) / 2);
        y = Math.round(y + (h - t.height) / 2);
        w = t.width;
        h = t.height;
      }
      const img = tinted(id, r, g, b);
      ctx.globalAlpha = Math.min(1, a);
      const turned = Math.abs(angle) >= 0.01;
      const resampled = (hasSrc ? sw !== w || sh !== h : t.width !== w || t.height !== h) ||
        x !== Math.floor(x) || y !== Math.floor(y);
      if (resampled && !turned && !flip && copiedPicture(id, img, img === t ? 'as is' : (byte(r) << 16) | (byte(g) << 8) | byte(b),
        hasSrc, sx, sy, sw, sh, x, y, w, h, cut)) {
        ctx.globalAlpha = 1;
        return;
      }
      if (turned || flip) {
        ctx.save();
        ctx.translate(x + w / 2, y + h / 2);
        ctx.rotate((angle * Math.PI) / 180);
        if (flip) ctx.scale(-1, 1);
        x = -w / 2;
        y = -h / 2;
      }
      // Copied as it is onto whole pixels: the same pixels whatever the clip.
      const copied = !resampled && !turned && !flip;
      inBands(copied ? cut : null, () => {
        if (hasSrc) ctx.drawImage(img, sx, sy, sw, sh, x, y, w, h);
        else ctx.drawImage(img, x, y, w, h);
      });
      if (turned || flip) ctx.restore();
      ctx.globalAlpha = 1;
    },
    // Draws from here on only inside the rectangle (on = 0: anywhere); the canvas keeps the
    // rest of the last frame.
    clip(on, x, y, w, h) {
      if (clipped) ctx.restore();
      clipped = !!on;
      if (!on) return;
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },
    // A check may set this to (step, x, y, w, h) => ...: each repainted piece is then painted
    // twice in its frame, with every draw (step 0 before, 1 after) and then with the draws a
    // later opaque one covers left out (2 after), to compare the two (CanvasExecutor).
    twin: null,
    // True once after the browser dropped the canvas's pixels (and gave them back blank).
    takeLost() {
      const was = lost;
      lost = false;
      return was;
    },
    pie(id, x, y, w, h, amount, r, g, b, a) {
      takeHole(); // its edge is anti-aliased: drawn whole
      amount = Math.min(1, Math.max(0, amount));
      if (amount <= 0 || w <= 0 || h <= 0) return;
      const steps = Math.max(2, Math.ceil(64 * amount));
      ctx.beginPath();
      ctx.moveTo(x + w / 2, y + h / 2);
      for (let i = 0; i <= steps; ++i) {
        const t = (2 * Math.PI * amount * i) / steps;
        const dx = Math.sin(t), dy = -Math.cos(t);
        // Out to the rectangle's edge, so a square picture fills its corners.
        const k = 0.5 / Math.max(Math.abs(dx), Math.abs(dy));
        ctx.lineTo(x + (0.5 + dx * k) * w, y + (0.5 + dy * k) * h);
      }
      ctx.closePath();
      if (!id) {
        ctx.fillStyle = rgba(r, g, b, a);
        ctx.fill();
        return;
      }
      if (!textures[id]) return;
      ctx.save();
      ctx.clip();
      ctx.globalAlpha = Math.min(1, a);
      ctx.drawImage(tinted(id, r, g, b), x, y, w, h);
      ctx.restore();
    },

    writePng(path) {
      try {
        const data = canvas.toDataURL('image/png').split(',')[1];
        const bytes = Uint8Array.from(atob(data), (ch) => ch.charCodeAt(0));
        Module.FS.writeFile(path, bytes);
        return 1;
      } catch (e) {
        return 0;
      }
    },
    // The game is told how it went, and tells the player (WebMain.cpp, plv_share_done); a
    // share the player called off says nothing.
    share(text, path) {
      let file = null;
      try {
        if (path) file = new File([Module.FS.readFile(path)], 'plovrantis-best-time.png', { type: 'image/png' });
      } catch (e) {}
      const told = (how) => Module._plv_share_done(how);
      if (navigator.share) {
        const data = { text };
        if (file && navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
        navigator.share(data).then(() => told(1), () => {});
        return;
      }
      let downloaded = false;
      if (file) {
        const a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = file.name;
        a.click();
        setTimeout(() => URL.revokeObjectURL(a.href), 60000);
        downloaded = true;
      }
      const copy = navigator.clipboard ? navigator.clipboard.writeText(text) : Promise.reject();
      copy.then(() => told(downloaded ? 2 : 4), () => downloaded && told(3));
    },
    openUrl(url) {
      if (/^https?:\/\//i.test(url)) window.open(url, '_blank', 'noopener');
    },
  };

  // Sound ------------------------------------------------------------------------------
  const audio = (() => {
    const AC = window.AudioContext || window.webkitAudioContext;
    let context = null;
    const buffers = new Map(); // path -> promise of a decoded buffer
    const voices = new Map();

    function decode(bytes) {
      return new Promise((ok, bad) => context.decodeAudioData(bytes, ok, bad));
    }
    function buffer(path) {
      if (!buffers.has(path)) {
        const get = (p) =>
          fetch(named('content/' + p)).then((r) => {
            if (!r.ok) throw new Error(`${p}: ${r.status}`);
            return r.arrayBuffer();
          });
        // Safari decodes no Ogg: the build ships the music, and the effects, as MP3 where it
        // could make them.
        const mp3 = path.replace(/\.(ogg|wav)$/, '.mp3');
        // (A build that knows the Ogg but made no MP3 is not asked for one.)
        const noMp3 = NAMES['content/' + path] && !NAMES['content/' + mp3];
        const first = mp3 !== path && !noMp3 ? get(mp3).catch(() => get(path)) : get(path);
        buffers.set(
          path,
          first.then(decode).catch((e) => {
            console.error(`plovrantis: cannot play ${path} (${e && e.message}); it stays silent`);
            return null;
          })
        );
      }
      return buffers.get(path);
    }
    function start(voice, v) {
      if (!context || v.source || context.state !== 'running') return;
      buffer(v.path).then((b) => {
        if (!b || voices.get(voice) !== v || !v.playing || v.source) return;
        const s = context.createBufferSource();
        s.buffer = b;
        s.loop = v.loop;
        v.gain = context.createGain();
        v.gain.gain.value = v.volume;
        s.connect(v.gain).connect(context.destination);
        s.onended = () => {
          if (!v.loop) v.playing = false;
        };
        s.start();
        v.source = s;
      });
    }
    // Browsers let a page sound only from a touch, a click or a key.
    function unlock() {
      if (!AC) return;
      if (!context) context = new AC();
      const go = () => voices.forEach((v, voice) => start(voice, v));
      if (context.state !== 'running' && !document.hidden) context.resume().then(go, () => {});
      else go();
    }
    for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
      window.addEventListener(type, unlock, { capture: true, passive: true });
    // Nothing plays while the tab is hidden or the phone locked.
    document.addEventListener('visibilitychange', () => {
      if (!context) return;
      if (document.hidden) context.suspend();
      else context.resume();
    });

    return {
      supported: !!AC,
      play(voice, path, loop, volume) {
        this.stop(voice);
        // A sound before the first touch: music waits for it, an effect is let go.
        const v = { path, loop: !!loop, volume, playing: !!loop || (context && context.state === 'running'), source: null, gain: null };
        voices.set(voice, v);
        start(voice, v);
      },
      stop(voice) {
        const v = voices.get(voice);
        if (!v) return;
        v.playing = false;
        if (v.source) {
          try {
            v.source.stop();
          } catch (e) {}
        }
        voices.delete(voice);
      },
      volume(voice, volume) {
        const v = voices.get(voice);
        if (!v) return;
        v.volume = volume;
        if (v.gain) v.gain.gain.value = volume;
      },
      playing: (voice) => (voices.get(voice) && voices.get(voice).playing ? 1 : 0),
    };
  })();
  api.audio = audio;

  // Storage ----------------------------------------------------------------------------
  // Once there is progress to lose (a level passed, a country's score, a best time), the
  // browser is asked, once, to keep the storage rather than clear it when short of space.
  let keepAsked = false;
  function askToKeep(key, value) {
    if (keepAsked || !navigator.storage || !navigator.storage.persist) return;
    if (!/:(level|score_|best_)/.test(key) || value === 'i:0') return;
    keepAsked = true;
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).catch(() => {});
  }

  // Null from keys(): storage refused (private browsing, or turned off).
  api.store = {
    keys(prefix) {
      try {
        const out = [];
        for (let i = 0; i < localStorage.length; ++i) {
          const k = localStorage.key(i);
          if (k && k.startsWith(prefix)) out.push(k);
        }
        return out;
      } catch (e) {
        return null;
      }
    },
    get(key) {
      try {
        return localStorage.getItem(key);
      } catch (e) {
        return null;
      }
    },
    set(key, value) {
      try {
        localStorage.setItem(key, value);
        askToKeep(key, value);
        return 1;
      } catch (e) {
        return 0;
      }
    },
    remove(key) {
      try {
        localStorage.removeItem(key);
      } catch (e) {
        // Storage refused: the entry stays where it is.
      }
    },
  };

  // Start ------------------------------------------------------------------------------
  // The files the game reads itself; pictures and sounds are fetched as they are wanted.
  const READ = ['settings.json', 'levels.json', 'countries.json', 'messages/en.json',
    'messages/fr.json', 'messages/es.json', 'globe/world.bin'];

  function args() {
    const q = new URLSearchParams(location.search), out = [];
    for (const name of ['trace', 'autoplay']) if (q.has(name)) out.push('--' + name);
    for (const name of ['seed', 'lang', 'scene', 'leaderboard']) if (q.get(name)) out.push('--' + name, q.get(name));
    return out;
  }

  // Back (the gesture or the button) asks to leave, as Escape does, instead of leaving.
  function trapBack() {
    history.pushState({ plovrantis: 1 }, '');
    window.addEventListener('popstate', () => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
      history.pushState({ plovrantis: 1 }, '');
    });
  }

  // The code and the content are asked for at once: the wasm compiles while the content and
  // the fonts come, and main starts when both are in.
  function start() {
    if (typeof WebAssembly !== 'object') {
      catalogue.then(() => fail(say('page.no_wasm')));
      return;
    }
    if (!audio.supported) {
      console.error('plovrantis: this browser has no Web Audio; playing silent');
      catalogue.then(() => note(say('page.no_sound')));
    }
    const fonts = [
      new FontFace('Quicksand', `url(${named('content/fonts/Quicksand-Regular.ttf')})`, { weight: '400' }),
      new FontFace('Quicksand', `url(${named('content/fonts/Quicksand-Bold.ttf')})`, { weight: '700' }),
    ];
    const loaded = fonts.map((f) =>
      f.load().then(
        (face) => document.fonts.add(face),
        () => {
          throw new Error('content/fonts/Quicksand');
        }
      )
    );
    const read = Promise.all(
      READ.map((p) =>
        fetch(named('content/' + p)).then((r) => {
          if (!r.ok) throw new Error('content/' + p);
          return r.arrayBuffer();
        }, () => {
          throw new Error('content/' + p);
        })
      )
    );
    const content = Promise.all([read, ...loaded]).then(([data]) => data);
    let stopped = false;
    content.catch((e) => {
      stopped = true;
      catalogue.then(() => fail(say('page.load_failed', { what: e.message })));
    });
    window.Module = {
      canvas,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      locateFile: (path) => named(path),
      instantiateWasm(imports, ready) {
        wasmModule
          .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ready(instance, module)))
          .catch(() => {
            stopped = true;
            catalogue.then(() => fail(say('page.load_failed', { what: 'plovrantis.wasm' })));
          });
        return {};
      },
      preRun: [
        () => {
          // Main waits for the content, however long after the wasm it comes.
          Module.addRunDependency('content');
          content.then((data) => {
            const FS = Module.FS;
            FS.mkdir('/data');
            READ.forEach((p, i) => {
              const dir = ('/content/' + p).split('/').slice(0, -1).join('/');
              FS.mkdirTree(dir);
              FS.writeFile('/content/' + p, new Uint8Array(data[i]));
            });
            Module.removeRunDependency('content');
          }, () => {});
        },
      ],
      onRuntimeInitialized: () => {
        if (stopped) return;
        trapBack();
        Module.callMain(args());
        offline();
      },
      onAbort: (what) => fail(say('page.stopped', { what })),
    };
    const s = document.createElement('script');
    s.src = named('plovrantis.js');
    s.onerror = () => fail(say('page.load_failed', { what: 'plovrantis.js' }));
    document.body.appendChild(s);
  }

  // The offline copy is made once the game runs: what the page has fetched by then comes from
  // the browser's cache (the files are named for their contents and kept a year), so the
  // service worker fetches only what the page has not.
  function offline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    const register = () =>
      navigator.serviceWorker.register('sw.js').catch((e) => console.error('plovrantis: no offline copy: ' + e));
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register);
  }

  start();
  return api;
})();
