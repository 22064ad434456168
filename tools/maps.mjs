// Draws the quiz pictures: a small orthographic map centred on the country,
// with the country highlighted. Writes one SVG per country; make-content.sh
// rasterises them.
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
const { feature } = require("topojson-client");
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
};

// Territory that Natural Earth draws as one country's but whose status the UN holds to be
// unsettled or otherwise: drawn hatched, in no country's colour, on every picture.
//   Western Sahara: a non-self-governing territory (UN General Assembly); Natural Earth
//   gives Morocco the part west of the berm. The border of Morocco proper is the parallel
//   27 deg 40 min N.
//   Crimea: part of Ukraine (UN General Assembly resolution 68/262, 2014); Natural Earth
//   puts it in Russia's shape.
const WESTERN_SAHARA = "732";
const MOROCCO = "504";
const MOROCCO_SOUTH_BORDER = 27 + 40 / 60;
const RUSSIA = "643";
const CRIMEA = { west: 32, east: 37, south: 44, north: 46.5 }; // holds only the peninsula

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

// Splits the countries into what each holds undisputed, and the disputed territory.
function settle(countries) {
  const disputed = [];
  const settled = [];
  for (const c of countries) {
    if (c.id === WESTERN_SAHARA) {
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
    } else if (c.id === RUSSIA) {
      const polygons = polygonList(c);
      disputed.push(...polygons.filter((p) => inBox(p, CRIMEA)));
      settled.push(withPolygons(c, polygons.filter((p) => !inBox(p, CRIMEA))));
    } else {
      settled.push(c);
    }
  }
  // The pictures must never give disputed land to a country again, whatever the map data.
  const holds = (id, test) => polygonList(settled.find((c) => c.id === id)).some(test);
  if (holds(MOROCCO, (p) => p[0].some((q) => q[1] < MOROCCO_SOUTH_BORDER - 1e-9)) ||
      holds(RUSSIA, (p) => inBox(p, CRIMEA)) || disputed.length < 3) {
    throw new Error("maps: the disputed territory was not set apart");
  }
  return { countries: settled, disputed: withPolygons({ type: "Feature", id: "disputed" }, disputed) };
}

function fmt(n) {
  return Math.round(n * 10) / 10;
}

function drawMap(countries, target, disputed) {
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
    `<defs><pattern id="hatch" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">` +
      `<rect width="6" height="6" fill="${COLOURS.land}"/>` +
      `<line x1="0" y1="0" x2="0" y2="6" stroke="${COLOURS.disputed}" stroke-width="2"/></pattern></defs>`,
    `<path d="${unsettled}" fill="url(#hatch)" stroke="${COLOURS.border}" stroke-width="0.6" stroke-dasharray="2 1.5" stroke-linejoin="round"/>`,
    marker,
    `<path d="${sphere}" fill="none" stroke="${COLOURS.rim}" stroke-width="1.5"/>`,
    `</svg>`,
    "",
  ].join("\n");
}

function main() {
  const [levelsPath, outDir] = process.argv.slice(2);
  if (!levelsPath || !outDir) {
    console.error("usage: node maps.mjs LEVELS_JSON OUT_DIR");
    process.exit(2);
  }
  const levels = JSON.parse(fs.readFileSync(levelsPath, "utf8"));
  const { countries, disputed } = settle(feature(world, world.objects.countries).features);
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
    fs.writeFileSync(path.join(outDir, `${iso}.svg`), drawMap(countries, target, disputed));
  }
  process.exit(failed ? 1 : 0);
}

main();
