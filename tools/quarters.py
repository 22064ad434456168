#!/usr/bin/env python3
"""Writes OUT/<name>.png for each picture DIR/<name>.png: the picture at a
quarter of its size, halved twice exactly as the game halves a picture it draws much smaller
(each pixel the alpha-weighted average of four, in whole numbers), so that the game reads a
small flag from it instead of decoding and halving the full one, and draws the same pixels.

Usage: tools/quarters.py DIR OUT   (Debian python3-pil)
"""

import os
import sys

from PIL import Image


def average(p, q, r, s):
    """The game's average of four (r, g, b, a) pixels."""
    if p[3] == q[3] == r[3] == s[3] == 255:
        return tuple((p[i] + q[i] + r[i] + s[i]) >> 2 for i in range(3)) + (255,)
    if p == q == r == s:
        return (0, 0, 0, 0) if p[3] == 0 else p
    a = p[3] + q[3] + r[3] + s[3]
    if a == 0:
        return (0, 0, 0, 0)
    c = [sum(v[i] * v[3] for v in (p, q, r, s)) // a for i in range(3)]
    return (c[0], c[1], c[2], a // 4)


def halve(pixels, w, h):
    hw, hh = max(1, w // 2), max(1, h // 2)
    out = []
    for y in range(hh):
        top = pixels[min(2 * y, h - 1) * w:][:w]
        bottom = pixels[min(2 * y + 1, h - 1) * w:][:w]
        for x in range(hw):
            left, right = min(2 * x, w - 1), min(2 * x + 1, w - 1)
            out.append(average(top[left], top[right], bottom[left], bottom[right]))
    return out, hw, hh


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: tools/quarters.py DIR OUT")
    folder, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png"))
    for name in names:
        im = Image.open(os.path.join(folder, name)).convert("RGBA")
        pixels, w, h = list(im.getdata()), im.width, im.height
        for _ in range(2):
            pixels, w, h = halve(pixels, w, h)
        quarter = Image.new("RGBA", (w, h))
        quarter.putdata(pixels)
        quarter.save(os.path.join(out_dir, name), optimize=True)
    print(f"quarters: {len(names)} files")


if __name__ == "__main__":
    main()
