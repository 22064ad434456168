// Draws the quiz pictures: a small orthographic map centred on the country,
// with the country highlighted, disputed areas drawn by the border rule below and the
// large lakes as water. Writes one SVG per country; make-content.sh rasterises them.
// Imported, it runs nothing: tests/maps_test.mjs checks the rule through settle().
//
// Usage: node tools/maps.mjs LEVELS_JSON OUT_DIR
//   LEVELS_JSON: content/levels.json (the QuizPicture names give the countries)
//   OUT_DIR:     where <iso2>.svg files go

import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "content-src", "package.json"));
const { feature, mesh } = require("topojson-client");
const clipping = require("polygon-clipping");
const d3 = require("d3-geo");
const world = require("world-atlas/countries-50m.json");

const WIDTH = 480;
const HEIGHT = 320;

const COLOURS = {
  space: "#d9f2fb", // outside the globe, when the globe is smaller than the frame
  ocean: "#8ecae6",
  rim: "#5fa8c8",
  graticule: "#a9d9ee",
  land: "#e9edc9",
  border: "#a5a58d",
  country: "#fb8500",
  countryBorder: "#b35900",
  marker: "#fb8500",
  halo: "#ffffff",
  disputed: "#8d8d7a", // the hatching over territory whose status is not settled
  dotted: "#6b6b5a", // lines the UN draws dotted
};

// The rule: the pictures draw the world as the UN does, not as Natural Earth's admin-0 shapes
// do (they follow the lines each side holds on the ground). Each area below is decided by one
// of four cases, with the UN source in content/README.md:
//   hatched    the UN holds its status unsettled, or holds it to belong to a state other than
//              the one that holds it: in no country's colour, hatched grey, dashed outline
//   one state  the UN recognises one state there: no line across it, in that state's colour
//   dotted     a line the UN draws dotted (a line of control, a boundary not yet settled)
//   as held    the UN has not ruled: drawn as Natural Earth has it (listed in the README)
// Natural Earth keys countries by ISO 3166-1 numeric code; the areas it draws as their own
// shapes without a code go by their name.
const WESTERN_SAHARA = "732";
const MOROCCO = "504";
const MOROCCO_SOUTH_BORDER = 27 + 40 / 60; // the border of Morocco proper
const RUSSIA = "643";
const CRIMEA = { west: 32, east: 37, south: 44, north: 46.5 }; // holds only the peninsula
const FRANCE = "250";
const MAYOTTE = { west: 44.9, east: 45.4, south: -13.1, north: -12.5 };
const ISRAEL = "376";
const INDIA = "356";
const PAKISTAN = "586";
const CHINA = "156";
const SUDAN = "729";
const SOUTH_SUDAN = "728";

// The Golan: east of the 1923 line (the Jordan, the east shore of Lake Tiberias), north of
// the Yarmouk. Only its part inside Israel's shape is taken out.
const GOLAN = [[35.62, 33.45], [36.2, 33.45], [36.2, 32.6], [35.6, 32.6], [35.645, 32.7],
  [35.655, 32.82], [35.635, 32.9], [35.625, 33.05], [35.635, 33.2], [35.62, 33.45]];
// The former princely state of Jammu and Kashmir, to about 0.1 degree, with the tracts China
// holds (Aksai Chin, the Shaksgam valley). Where its edge is an international line in the map
// data the polygon reaches a little past it, so it cuts only where the state ends inside
// India, Pakistan or China.
const KASHMIR = [[75.35, 32.27], [75.75, 32.38], [75.95, 32.72], [76.35, 33.02], [76.75, 33.18],
  [77.25, 32.9], [77.65, 32.82], [78.05, 32.6], [78.45, 32.5], [78.95, 32.4], [79.45, 32.55],
  [79.35, 33.25], [79.55, 33.95], [80.05, 34.4], [80.25, 35.05], [80.3, 35.45], [80.0, 35.95],
  [79.0, 36.25], [78.3, 36.05], [77.85, 36.2], [77.3, 36.4], [76.6, 36.7], [75.9, 37.0],
  [75.0, 37.15], [74.3, 37.25], [73.0, 37.25], [72.3, 36.9], [72.45, 36.3], [72.55, 35.85],
  [73.15, 35.55], [73.6, 35.3], [73.8, 35.05], [73.65, 34.85], [73.45, 34.55], [73.35, 34.0],
  [73.45, 33.6], [73.6, 33.2], [73.95, 32.95], [74.1, 32.82], [74.5, 32.6], [74.7, 32.48],
  [75.05, 32.35], [75.35, 32.27]];
// The Abyei Area, to about 0.1 degree: across the 1956 line between Sudan and South Sudan.
const ABYEI = [[27.75, 9.35], [29.0, 9.35], [29.0, 10.17], [27.75, 10.17], [27.75, 9.35]];

// How each area is drawn. `probe` is a point inside it that the finished pictures are checked
// at: `holder` is the country whose shape must hold it (null: none), `hatched` whether it
// lies in the hatched territory.
const DISPUTES = [
  { name: "Western Sahara west of the berm", rule: "hatched", probe: [-13, 24.5], holder: null, hatched: true },
  { name: "Western Sahara east of the berm", rule: "hatched", probe: [-10, 26], holder: null, hatched: true },
  { name: "Crimea", rule: "hatched", probe: [34.1, 45.0], holder: null, hatched: true },
  { name: "the Golan", rule: "hatched", probe: [35.78, 33.0], holder: null, hatched: true },
  { name: "Kashmir held by India", rule: "hatched", probe: [74.8, 34.1], holder: null, hatched: true },
  { name: "Ladakh", rule: "hatched", probe: [77.6, 34.15], holder: null, hatched: true },
  { name: "Kashmir held by Pakistan", rule: "hatched", probe: [74.3, 35.9], holder: null, hatched: true },
  { name: "Aksai Chin", rule: "hatched", probe: [79.3, 35.2], holder: null, hatched: true },
  { name: "the Siachen glacier", rule: "hatched", probe: [77.2, 35.45], holder: null, hatched: true },
  { name: "the Falklands", rule: "hatched", probe: [-59.0, -51.75], holder: null, hatched: true },
  { name: "Kosovo", rule: "hatched", probe: [21.0, 42.6], holder: null, hatched: true },
  { name: "Palestine", rule: "hatched", probe: [35.25, 31.9], holder: null, hatched: true },
  { name: "Gaza", rule: "hatched", probe: [34.4, 31.45], holder: null, hatched: true },
  { name: "Abyei", rule: "hatched", probe: [28.4, 9.6], holder: null, hatched: true },
  { name: "Mayotte", rule: "hatched", probe: [45.15, -12.8], holder: null, hatched: true },
  { name: "northern Cyprus", rule: "one state", probe: [33.6, 35.25], with: [33.0, 34.9], holder: "196", hatched: false },
  { name: "Somaliland", rule: "one state", probe: [45.0, 9.5], with: [45.3, 2.1], holder: "706", hatched: false },
  { name: "Taiwan", rule: "one state", probe: [121.0, 23.7], holder: CHINA, hatched: false },
  { name: "India south of Kashmir", rule: "as held", probe: [77.2, 28.6], holder: INDIA, hatched: false },
  { name: "Pakistan south of Kashmir", rule: "as held", probe: [73.05, 33.7], holder: PAKISTAN, hatched: false },
  { name: "Tibet", rule: "as held", probe: [85.0, 31.0], holder: CHINA, hatched: false },
  { name: "Israel", rule: "as held", probe: [34.8, 32.1], holder: ISRAEL, hatched: false },
  { name: "Morocco", rule: "as held", probe: [-7.6, 33.6], holder: MOROCCO, hatched: false },
];
// Lines the UN draws dotted; `between` the two countries whose common line it is, `within`
// (optional) the area that holds the stretch meant.
const DOTTED = [
  { name: "the Line of Control in Kashmir", between: [INDIA, PAKISTAN], within: KASHMIR },
  { name: "the line between Sudan and South Sudan", between: [SUDAN, SOUTH_SUDAN] },
];

// Natural Earth keys countries by ISO 3166-1 numeric code.
const ISO_NUMERIC = {
  ar: "032", au: "036", br: "076", ca: "124", ch: "756", cl: "152", cn: "156",
  co: "170", cr: "188", cu: "192", de: "276", eg: "818", es: "724", et: "231",
  fi: "246", fr: "250", gb: "826", gr: "300", id: "360", ie: "372", in: "356",
  is: "352", it: "380", jm: "388", jp: "392", ke: "404", kr: "410", ma: "504",
  mg: "450", mn: "496", mx: "484", ng: "566", nl: "528", no: "578", np: "524",
  nz: "554", pe: "604", ph: "608", pl: "616", pt: "620", ru: "643", sa: "682",
  se: "752", sg: "702", sn: "686", th: "764", tr: "792", us: "840", vn: "704",
  za: "710",
};

// Zoom limits: never smaller than a globe that fits the frame, never closer
// than about 20 degrees across, so even a tiny country keeps its surroundings.
const MIN_SCALE = 150;
const MAX_SCALE = 1400;
// The country's main part fills at most this share of the frame.
const FILL_W = 0.55;
const FILL_H = 0.6;
// Parts of a country farther than this from its main part (overseas regions,
// Alaska, remote islands), or smaller than this share of it (Azores, Canaries),
// are drawn but not fitted into the frame.
const NEAR_DEGREES = 28;
const MIN_SHARE = 0.02;
// Below this size in pixels the country also gets a ring, so it can be found.
const MARKER_BELOW = 40;

function polygonsOf(f) {
  const g = f.geometry;
  const list = g.type === "Polygon" ? [g.coordinates] : g.type === "MultiPolygon" ? g.coordinates : [];
  return list.map((coordinates) => ({ type: "Feature", geometry: { type: "Polygon", coordinates } }));
}

// The parts that define the view: the largest part and those near it.
function mainParts(f) {
  const parts = polygonsOf(f).map((p) => ({ p, area: d3.geoArea(p), c: d3.geoCentroid(p) }));
  parts.sort((a, b) => b.area - a.area);
  const main = parts[0];
  const near = parts.filter(
    (q) => q.area >= MIN_SHARE * main.area && d3.geoDistance(q.c, main.c) * (180 / Math.PI) <= NEAR_DEGREES,
  );
  return {
    type: "FeatureCollection",
    features: near.map((q) => q.p),
    centre: main.c,
  };
}

// The ring's part north (keep = 1) or south (keep = -1) of a parallel, by clipping in
// longitude and latitude: the cut runs along the parallel.
function clipRing(ring, lat, keep) {
  const inside = (p) => keep * (p[1] - lat) >= 0;
  const out = [];
  for (let i = 0; i < ring.length - 1; ++i) {
    const a = ring[i], b = ring[i + 1];
    if (inside(a)) out.push(a);
    if (inside(a) !== inside(b)) {
      const t = (lat - a[1]) / (b[1] - a[1]);
      out.push([a[0] + t * (b[0] - a[0]), lat]);
    }
  }
  if (out.length) out.push(out[0]);
  return out.length >= 4 ? out : null;
}

function withPolygons(f, polygons) {
  return { ...f, geometry: { type: "MultiPolygon", coordinates: polygons } };
}

function polygonList(f) {
  const g = f.geometry;
  return g.type === "Polygon" ? [g.coordinates] : g.type === "MultiPolygon" ? g.coordinates : [];
}

function inBox(polygon, box) {
  const [lon, lat] = d3.geoCentroid({ type: "Polygon", coordinates: polygon });
  return lon >= box.west && lon <= box.east && lat >= box.south && lat <= box.north;
}

// polygon-clipping winds outer rings anticlockwise; d3-geo reads that as the rest of the
// sphere, so every ring is turned round.
function toD3(multipolygon) {
  return multipolygon.map((polygon) => polygon.map((ring) => ring.slice().reverse()));
}

// The country's polygons inside and outside a region (a ring in degrees).
function cut(c, region) {
  return {
    inside: toD3(clipping.intersection(polygonList(c), [region])),
    outside: toD3(clipping.difference(polygonList(c), [region])),
  };
}

const nameOf = (c) => (c.properties && c.properties.name) || "";
const HATCHED_WHOLE = new Set([WESTERN_SAHARA, "238" /* Falklands */, "275" /* Palestine */]);
const HATCHED_BY_NAME = new Set(["Kosovo", "Siachen Glacier"]);
// Shapes Natural Earth draws apart, drawn as part of the state the UN recognises there.
const ONE_STATE = [
  { part: (c) => nameOf(c) === "N. Cyprus", into: "196" },
  { part: (c) => nameOf(c) === "Somaliland", into: "706" },
  { part: (c) => c.id === "158" /* Taiwan */, into: CHINA },
];

// Splits the countries into what each holds undisputed, and the disputed territory, by the
// rule above; then checks the outcome at every probe, so that map data which would draw an
// area otherwise is refused.
export function settle(countries) {
  const disputed = [];
  const settled = [];
  const parts = new Map(); // state id -> polygons to join to it
  for (const c of countries) {
    const one = ONE_STATE.find((o) => o.part(c));
    if (one) {
      parts.set(one.into, [...(parts.get(one.into) || []), ...polygonList(c)]);
    } else if (HATCHED_WHOLE.has(c.id) || HATCHED_BY_NAME.has(nameOf(c))) {
      disputed.push(...polygonList(c));
    } else if (c.id === MOROCCO) {
      const north = [], south = [];
      for (const polygon of polygonList(c)) {
        const n = clipRing(polygon[0], MOROCCO_SOUTH_BORDER, 1);
        const s = clipRing(polygon[0], MOROCCO_SOUTH_BORDER, -1);
        if (n) north.push([n]);
        if (s) south.push([s]);
      }
      settled.push(withPolygons(c, north));
      disputed.push(...south);
    } else if (c.id === RUSSIA || c.id === FRANCE) {
      const box = c.id === RUSSIA ? CRIMEA : MAYOTTE;
      const polygons = polygonList(c);
      disputed.push(...polygons.filter((p) => inBox(p, box)));
      settled.push(withPolygons(c, polygons.filter((p) => !inBox(p, box))));
    } else if ([ISRAEL, INDIA, PAKISTAN, CHINA, SUDAN, SOUTH_SUDAN].includes(c.id)) {
      const region = c.id === ISRAEL ? GOLAN : c.id === SUDAN || c.id === SOUTH_SUDAN ? ABYEI : KASHMIR;
      const { inside, outside } = cut(c, region);
      disputed.push(...inside);
      settled.push(withPolygons(c, outside));
    } else {
      settled.push(c);
    }
  }
  for (const [id, more] of parts) {
    const i = settled.findIndex((c) => c.id === id);
    if (i < 0) throw new Error(`maps: no shape for the state ${id} to join its parts to`);
    // A union, not a list: no line is drawn where the parts meet.
    settled[i] = withPolygons(settled[i], toD3(clipping.union(polygonList(settled[i]), ...more)));
  }
  const result = { countries: settled, disputed: withPolygons({ type: "Feature", id: "disputed" }, disputed) };
  check(result);
  return result;
}

// The pictures must never draw an area otherwise than by the rule, whatever the map data.
export function check({ countries, disputed }) {
  const faults = [];
  for (const d of DISPUTES) {
    const holders = countries.filter((c) => d3.geoContains(c, d.probe)).map((c) => c.id || nameOf(c));
    const hatched = d3.geoContains(disputed, d.probe);
    const want = d.holder ? [d.holder] : [];
    if (holders.join() !== want.join() || hatched !== d.hatched) {
      const drawn = holders.length ? `in the shape of ${holders.join(" and ")}` : "in no country's shape";
      faults.push(`${d.name} (${d.rule}) would be drawn ${drawn}${hatched ? ", hatched" : ", not hatched"}`);
    }
  }
  // One state: the parts are one polygon, with no line across.
  for (const { part, into } of ONE_STATE) {
    const state = countries.find((c) => c.id === into);
    const probe = DISPUTES.find((d) => d.holder === into && d.rule === "one state");
    if (state && probe) {
      const whole = polygonList(state).find((p) => d3.geoContains({ type: "Polygon", coordinates: p }, probe.probe));
      const joined = whole && (!probe.with || d3.geoContains({ type: "Polygon", coordinates: whole }, probe.with));
      if (!joined || countries.some((c) => part(c))) faults.push(`${probe.name} would be drawn apart from its state`);
    }
  }
  if (faults.length) throw new Error(`maps: the map data would break the border rule:\n  ${faults.join("\n  ")}`);
}

function fmt(n) {
  return Math.round(n * 10) / 10;
}

// A ring as d3-geo reads it: clockwise, so that it holds the small side.
function region(ring) {
  const p = { type: "Polygon", coordinates: [ring] };
  return d3.geoArea(p) > 2 * Math.PI ? { type: "Polygon", coordinates: [ring.slice().reverse()] } : p;
}

// The stretches of each dotted line, from the map's topology: the common line of the two
// countries, kept where it runs inside `within`.
function dottedLines(world) {
  return DOTTED.map((d) => {
    const [a, b] = d.between;
    const line = mesh(world, world.objects.countries, (x, y) => (x.id === a && y.id === b) || (x.id === b && y.id === a));
    if (!line.coordinates.length) throw new Error(`maps: the map data has no line for ${d.name}`);
    if (!d.within) return line;
    const area = region(d.within);
    const runs = [];
    for (const part of line.coordinates) {
      let run = [];
      for (const point of part) {
        if (d3.geoContains(area, point)) run.push(point);
        else {
          if (run.length > 1) runs.push(run);
          run = [];
        }
      }
      if (run.length > 1) runs.push(run);
    }
    if (!runs.length) throw new Error(`maps: the map data has no line for ${d.name}`);
    return { type: "MultiLineString", coordinates: runs };
  });
}

// The picture's projection: centred on the country's main parts, which fill the frame.
export function framing(target) {
  const parts = mainParts(target);
  // Centre on the main parts' centroid, so the country faces the viewer.
  const centre = d3.geoCentroid(parts);
  const projection = d3.geoOrthographic().rotate([-centre[0], -centre[1]]).scale(1).translate([0, 0]);

  const unit = d3.geoPath(projection).bounds(parts);
  const w = Math.max(unit[1][0] - unit[0][0], 1e-6);
  const h = Math.max(unit[1][1] - unit[0][1], 1e-6);
  const scale = Math.min(MAX_SCALE, Math.max(MIN_SCALE, Math.min((FILL_W * WIDTH) / w, (FILL_H * HEIGHT) / h)));
  const midX = (unit[0][0] + unit[1][0]) / 2;
  const midY = (unit[0][1] + unit[1][1]) / 2;
  projection
    .scale(scale)
    .translate([WIDTH / 2 - midX * scale, HEIGHT / 2 - midY * scale])
    .clipExtent([[-2, -2], [WIDTH + 2, HEIGHT + 2]]);
  return { parts, projection };
}

function drawMap(countries, target, disputed, lakes, dotted) {
  const { parts, projection } = framing(target);
  const geoPath = d3.geoPath(projection).digits(1);
  const sphere = geoPath({ type: "Sphere" });
  const graticule = geoPath(d3.geoGraticule().step([15, 15])());

  const others = countries
    .filter((c) => c !== target)
    .map((c) => geoPath(c))
    .filter((d) => d)
    .join("");
  const highlight = geoPath(target) || "";
  const unsettled = geoPath(disputed) || "";
  const water = lakes.map((l) => geoPath(l)).filter((d) => d).join("");
  const lines = dotted.map((l) => geoPath(l)).filter((d) => d).join("");

  const b = geoPath.bounds(parts);
  const size = Math.max(b[1][0] - b[0][0], b[1][1] - b[0][1]);
  let marker = "";
  if (!(size >= MARKER_BELOW)) {
    const [cx, cy] = projection(d3.geoCentroid(parts));
    const r = 22;
    marker =
      `<circle cx="${fmt(cx)}" cy="${fmt(cy)}" r="${r}" fill="none" stroke="${COLOURS.halo}" stroke-width="6"/>` +
      `<circle cx="${fmt(cx)}" cy="${fmt(cy)}" r="${r}" fill="none" stroke="${COLOURS.marker}" stroke-width="3"/>`;
  }

  return [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${HEIGHT}" viewBox="0 0 ${WIDTH} ${HEIGHT}">`,
    `<rect width="${WIDTH}" height="${HEIGHT}" fill="${COLOURS.space}"/>`,
    `<path d="${sphere}" fill="${COLOURS.ocean}"/>`,
    `<path d="${graticule}" fill="none" stroke="${COLOURS.graticule}" stroke-width="0.6"/>`,
    `<path d="${others}" fill="${COLOURS.land}" stroke="${COLOURS.border}" stroke-width="0.6" stroke-linejoin="round"/>`,
    `<path d="${highlight}" fill="${COLOURS.country}" stroke="${COLOURS.countryBorder}" stroke-width="0.8" stroke-linejoin="round"/>`,
    // Fine enough to show on an island a few pixels across.
    `<defs><pattern id="hatch" width="4" height="4" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">` +
      `<rect width="4" height="4" fill="${COLOURS.land}"/>` +
      `<line x1="0" y1="0" x2="0" y2="4" stroke="${COLOURS.disputed}" stroke-width="1.5"/></pattern></defs>`,
    `<path d="${unsettled}" fill="url(#hatch)" stroke="${COLOURS.border}" stroke-width="0.6" stroke-dasharray="2 1.5" stroke-linejoin="round"/>`,
    // A dotted line replaces the solid one under it.
    `<path d="${lines}" fill="none" stroke="${COLOURS.land}" stroke-width="1.6"/>`,
    `<path d="${lines}" fill="none" stroke="${COLOURS.dotted}" stroke-width="1.2" stroke-dasharray="0.1 2.4" stroke-linecap="round"/>`,
    `<path d="${water}" fill="${COLOURS.ocean}" stroke="${COLOURS.rim}" stroke-width="0.5" stroke-linejoin="round"/>`,
    marker,
    `<path d="${sphere}" fill="none" stroke="${COLOURS.rim}" stroke-width="1.5"/>`,
    `</svg>`,
    "",
  ].join("\n");
}

// Natural Earth's admin-0 shapes cover the lakes; the large ones are drawn over them as water
// from lakes.json, outlines written for the game to about 0.1 degree.
function readLakes() {
  const lakes = JSON.parse(fs.readFileSync(path.join(here, "content-src", "lakes.json"), "utf8")).features;
  for (const l of lakes) l.geometry = region(l.geometry.coordinates[0]);
  return lakes;
}

export { world, DISPUTES, ISO_NUMERIC };

function main() {
  const [levelsPath, outDir] = process.argv.slice(2);
  if (!levelsPath || !outDir) {
    console.error("usage: node maps.mjs LEVELS_JSON OUT_DIR");
    process.exit(2);
  }
  const levels = JSON.parse(fs.readFileSync(levelsPath, "utf8"));
  const { countries, disputed } = settle(feature(world, world.objects.countries).features);
  const lakes = readLakes();
  const dotted = dottedLines(world);
  fs.mkdirSync(outDir, { recursive: true });
  let failed = false;
  for (const level of levels) {
    const iso = path.basename(level.QuizPicture, ".png");
    const target = countries.find((c) => c.id === ISO_NUMERIC[iso]);
    if (!target) {
      console.error(`${level.name}: no map shape for "${iso}"`);
      failed = true;
      continue;
    }
    fs.writeFileSync(path.join(outDir, `${iso}.svg`), drawMap(countries, target, disputed, lakes, dotted));
  }
  process.exit(failed ? 1 : 0);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
