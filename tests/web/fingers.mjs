// A finger on the game's page, shared by the browser tests. `current` gives the page and the
// trace as they are now: a test moves to another page or empties its trace as it goes.

export function pageFingers(current) {
  // Page coordinates of an object the game shows, or null (see plv_where in WebMain.cpp).
  async function where(name) {
    return current().page.evaluate((n) => {
      const v = Module.ccall('plv_where', 'number', ['string'], [n]);
      if (v < 0) return null;
      const r = Plv.canvas.getBoundingClientRect(), k = Plv.pixelRatio();
      return { x: r.left + (v >> 16) / k, y: r.top + (v & 0xffff) / k };
    }, name);
  }

  // Taps the object with a finger once it is on screen; true when the trace says it took it.
  async function tap(name, said, ms = 20000) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const at = await where(name).catch(() => null);
      if (at) {
        const { page } = current();
        const before = current().trace.length;
        await page.touchscreen.tap(at.x, at.y);
        const took = () => current().trace.slice(before).includes(said);
        const deadline = Date.now() + 1500;
        while (Date.now() < deadline && !took()) await page.waitForTimeout(30);
        if (took()) return true;
      }
      await current().page.waitForTimeout(100);
    }
    return false;
  }

  return { where, tap };
}
