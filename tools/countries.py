#!/usr/bin/env python3
"""Writes content/countries.json: each level's country named in English, French
and Spanish, from Unicode CLDR (Debian unicode-cldr-core, the territory names
of common/main/{en,fr,es}.xml).

The codes are the levels' flags (content/levels.json). A few names follow the
UN rather than the CLDR version Debian ships; they are listed in OVERRIDES.

Usage: tools/countries.py [CONTENT_DIR]   (default: ../content next to tools/)
"""

import json
import os
import sys
import xml.etree.ElementTree as ET

CLDR_MAIN = "/usr/share/unicode/cldr/common/main"
LANGUAGES = ["en", "fr", "es"]

# The UN has used "Türkiye" since 2022, and CLDR from version 43 on; Debian 12
# ships CLDR 41, which still says "Turkey".
OVERRIDES = {("tr", "en"): "Türkiye"}


def territories(language):
    root = ET.parse(os.path.join(CLDR_MAIN, language + ".xml")).getroot()
    names = {}
    for t in root.iter("territory"):
        if t.get("alt") is None:
            names[t.get("type").lower()] = t.text
    return names


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content")
    with open(os.path.join(content, "levels.json"), encoding="utf-8") as f:
        codes = [os.path.splitext(os.path.basename(r["FlagBackground"]))[0] for r in json.load(f)]
    cldr = {language: territories(language) for language in LANGUAGES}
    out = {}
    for code in codes:
        out[code] = {}
        for language in LANGUAGES:
            name = OVERRIDES.get((code, language), cldr[language].get(code))
            if not name:
                sys.exit(f"countries: CLDR has no {language} name for {code}")
            out[code][language] = name
    with open(os.path.join(content, "countries.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=2)
        f.write("\n")
    print(f"countries: {len(out)} names in {', '.join(LANGUAGES)}")


if __name__ == "__main__":
    main()
