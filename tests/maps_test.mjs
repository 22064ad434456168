// The quiz pictures' border rule holds on the shipped map data, and map data that would draw
// a disputed area otherwise is refused: each case below breaks the data the way a new
// Natural Earth release could, and the tool must stop naming the area.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(root, "tools", "content-src", "package.json"));
const { feature } = require("topojson-client");
const { settle, world, DISPUTES } = await import(path.join(root, "tools", "maps.mjs"));

const fresh = () => structuredClone(feature(world, world.objects.countries).features);
const named = (name) => (c) => c.properties && c.properties.name === name;

let failed = 0;
function test(name, body) {
  try {
    body();
    console.log(`ok ${name}`);
  } catch (e) {
    failed++;
    console.log(`FAILED ${name}\n  ${String(e.message).replace(/\n/g, "\n  ")}`);
  }
}

test("the shipped map data is drawn by the rule", () => {
  const { disputed } = settle(fresh());
  assert.ok(DISPUTES.length > 15);
  assert.ok(disputed.geometry.coordinates.length > 10);
});

const cases = [
  {
    what: "northern Cyprus under another name stays a state of its own",
    change: (all) => (all.find(named("N. Cyprus")).properties.name = "Northern Cyprus"),
    names: "northern Cyprus",
  },
  {
    what: "Kosovo under another name would be a country's",
    change: (all) => (all.find(named("Kosovo")).properties.name = "Republic of Kosovo"),
    names: "Kosovo",
  },
  {
    what: "the Falklands under a new code would be ordinary land",
    change: (all) => (all.find((c) => c.id === "238").id = "999"),
    names: "the Falklands",
  },
  {
    what: "Somaliland left out of Somalia's shape",
    change: (all) => (all.find(named("Somaliland")).properties.name = "Somaliland Republic"),
    names: "Somaliland",
  },
  {
    what: "Western Sahara under a new code would be a country's",
    change: (all) => (all.find((c) => c.id === "732").id = "998"),
    names: "Western Sahara",
  },
  {
    what: "the Golan outside the area the tool cuts from Israel",
    change: (all) => {
      const israel = all.find((c) => c.id === "376");
      israel.id = "997"; // no longer found as Israel: nothing is cut from it
    },
    names: "the Golan",
  },
];
for (const c of cases)
  test(`refused: ${c.what}`, () => {
    const all = fresh();
    c.change(all);
    assert.throws(() => settle(all), (e) => e.message.includes(c.names) && e.message.includes("border rule"));
  });

if (failed) {
  console.log(`${failed} failed`);
  process.exit(1);
}
