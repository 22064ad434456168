// Writes the globe's map: the world's land and the borders between countries, as rings and
// lines in equirectangular coordinates (x = longitude + 180, y = 90 - latitude, degrees),
// cut at the antimeridian by d3-geo so that every ring can be filled on a flat map.
//
// Usage: node tools/globe.mjs OUT_FILE
//
// File layout, little-endian:
//   "PLVGLOBE", uint32 version (1)
//   uint32 ring count, then per ring: uint32 point count, points       (land, even-odd fill)
//   uint32 line count, then per line: uint32 point count, points       (borders)
//   a point is uint16 x, uint16 y: x / 65535 * 360, y / 65535 * 180 degrees

import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "content-src", "package.json"));
const { feature, mesh } = require("topojson-client");
const d3 = require("d3-geo");

const RESOLUTION = "110m";
const land = require(`world-atlas/land-${RESOLUTION}.json`);
const countries = require(`world-atlas/countries-${RESOLUTION}.json`);

const out = process.argv[2];
if (!out) {
  console.error("usage: node tools/globe.mjs OUT_FILE");
  process.exit(2);
}

const projection = d3
  .geoEquirectangular()
  .scale(180 / Math.PI)
  .translate([180, 90])
  .precision(0.05);

// Collects what d3 draws as separate polylines.
function trace(object) {
  const paths = [];
  let current = null;
  const context = {
    moveTo(x, y) {
      current = [[x, y]];
      paths.push(current);
    },
    lineTo(x, y) {
      current.push([x, y]);
    },
    closePath() {
      if (current && current.length) current.push(current[0]);
    },
    arc() {},
  };
  d3.geoPath(projection, context)(object);
  return paths.filter((p) => p.length >= 2);
}

const q = (v, range) => Math.max(0, Math.min(65535, Math.round((v / range) * 65535)));

function encode(paths, minPoints) {
  const kept = paths.filter((p) => p.length >= minPoints);
  const parts = [u32(kept.length)];
  for (const p of kept) {
    const b = Buffer.alloc(4 + p.length * 4);
    b.writeUInt32LE(p.length, 0);
    p.forEach(([x, y], i) => {
      b.writeUInt16LE(q(x, 360), 4 + i * 4);
      b.writeUInt16LE(q(y, 180), 6 + i * 4);
    });
    parts.push(b);
  }
  return { buffer: Buffer.concat(parts), count: kept.length };
}

function u32(n) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n, 0);
  return b;
}

// Borders as the UN holds them where Natural Earth draws the lines held on the ground (see
// content/README.md): Morocco ends at 27 deg 40 min N, not at the berm through Western
// Sahara; Crimea has no border with the rest of Ukraine.
const MOROCCO = "504";
const WESTERN_SAHARA = "732";
const RUSSIA = "643";
const UKRAINE = "804";
const MOROCCO_SOUTH_BORDER = 27 + 40 / 60;
const CRIMEA = { west: 32, east: 37, south: 44, north: 46.5 };

const pair = (a, b, x, y) => (a.id === x && b.id === y) || (a.id === y && b.id === x);
const object = countries.objects.countries;
const inCrimea = (line) =>
  line.every(([lon, lat]) => lon >= CRIMEA.west && lon <= CRIMEA.east && lat >= CRIMEA.south && lat <= CRIMEA.north);

const lines = mesh(countries, object, (a, b) => a !== b && !pair(a, b, MOROCCO, WESTERN_SAHARA) && !pair(a, b, RUSSIA, UKRAINE));
const russiaUkraine = mesh(countries, object, (a, b) => pair(a, b, RUSSIA, UKRAINE));
lines.coordinates.push(...russiaUkraine.coordinates.filter((line) => !inCrimea(line)));
// The parallel across the whole of Morocco's shape, from the coast to Algeria.
const crossings = [];
for (const polygon of feature(countries, object).features.find((c) => c.id === MOROCCO).geometry.coordinates) {
  const ring = polygon.length ? (typeof polygon[0][0] === "number" ? polygon : polygon[0]) : [];
  for (let i = 0; i + 1 < ring.length; ++i) {
    const [x0, y0] = ring[i], [x1, y1] = ring[i + 1];
    if ((y0 - MOROCCO_SOUTH_BORDER) * (y1 - MOROCCO_SOUTH_BORDER) < 0)
      crossings.push(x0 + ((MOROCCO_SOUTH_BORDER - y0) / (y1 - y0)) * (x1 - x0));
  }
}
if (crossings.length < 2) throw new Error("globe: Morocco's shape does not cross 27 deg 40 min N");
lines.coordinates.push([
  [Math.min(...crossings), MOROCCO_SOUTH_BORDER],
  [Math.max(...crossings), MOROCCO_SOUTH_BORDER],
]);

const rings = encode(trace(feature(land, land.objects.land)), 4);
const borders = encode(trace(lines), 2);
const file = Buffer.concat([Buffer.from("PLVGLOBE"), u32(1), rings.buffer, borders.buffer]);
fs.mkdirSync(path.dirname(out), { recursive: true });
fs.writeFileSync(out, file);
console.log(`globe: ${rings.count} land rings, ${borders.count} border lines, ${file.length} bytes`);
