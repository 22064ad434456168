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
};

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

function fmt(n) {
  return Math.round(n * 10) / 10;
}

function drawMap(countries, target) {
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
  const countries = feature(world, world.objects.countries).features;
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
    fs.writeFileSync(path.join(outDir, `${iso}.svg`), drawMap(countries, target));
  }
  process.exit(failed ? 1 : 0);
}

main();
