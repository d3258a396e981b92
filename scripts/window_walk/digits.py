"""Numbers read off the screen: the white digits of the game's counters, matched with the digit sheet
of the built resources (ui/ui_num.png), and the PNG reader that loads it.

Uses screen.
"""

import math
import os
import struct
import zlib

from .screen import win


# --- digits read from the screen ---------------------------------------------------------------
def read_png(path):
    """An 8-bit RGBA or RGB PNG (not interlaced): width, height, channels, bytes of its rows."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12]:
                raise SystemExit(f"window-walk: {path} is not an 8-bit RGB(A) picture")
            n = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * n
    out = bytearray(stride * h)
    prior = bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b = prior[i]
            c = prior[i - n] if i >= n else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride : (y + 1) * stride] = line
        prior = line
    return w, h, n, bytes(out)


# The digit images as the game's content draws them: ui/ui_num.png, cells of 28 x 36, its first row
# the white digits laid over the brown ones of the second (the counters' look).
DIGIT_CELL = (28, 36)
DIGITS = []  # per digit: (width, height, coverage rows) of its white glyph, cropped to its ink


def load_digits(resources):
    w, _, n, data = read_png(os.path.join(resources, "ui", "ui_num.png"))
    DIGITS.clear()
    for d in range(10):
        alpha = [[data[(y * w + d * DIGIT_CELL[0] + x) * n + n - 1] / 255 for x in range(DIGIT_CELL[0])]
                 for y in range(DIGIT_CELL[1])]
        ys = [y for y in range(DIGIT_CELL[1]) if max(alpha[y]) > 0.5]
        xs = [x for x in range(DIGIT_CELL[0]) if any(alpha[y][x] > 0.5 for y in ys)]
        rows = [row[xs[0] : xs[-1] + 1] for row in alpha[ys[0] : ys[-1] + 1]]
        DIGITS.append((len(rows[0]), len(rows), rows))


def ink(shot, x, y):
    """How white a pixel is, 0 on the digits' brown back, 1 on their white face, a pixel where the
    face and the back meet for its part; a pale colour of something else (a beige dialog's face)
    counts as none."""
    r, g, b = shot.px(x, y)
    spread = max(r, g, b) - min(r, g, b)
    face = min(1.0, max(0.0, (min(r, g, b) - 20) / 235))
    # A mix of the white face and the brown back (90, 50, 20) is as much less colourful than the
    # back as it is lighter; a pale colour of something else is not.
    if spread > (1 - face) * 70 + 6:
        return 0.0
    return face


def glyphs(shot, box):
    """The white glyphs in box (window pixels): each (x0, y0, x1, y1), inclusive, left to right.
    The pixels are gathered by the columns they stand in, a digit's columns touching one another
    and apart from its neighbours' by its back; a pixel where face and back meet counts, as a thin
    stroke drawn between two rows of pixels tints both and whitens neither (a 0 fell apart in two
    1s). Those flat like a comma or a speck are passed over."""
    x0, y0, x1, y1 = box
    columns = [[y for y in range(y0, y1) if ink(shot, x, y) > 0.35] for x in range(x0, x1)]
    found, start = [], None
    for i, ys in enumerate(columns + [[]]):
        if ys and start is None:
            start = i
        elif not ys and start is not None:
            rows = [y for c in columns[start:i] for y in c]
            found.append((x0 + start, min(rows), x0 + i - 1, max(rows)))
            start = None
    tallest = max((g[3] - g[1] for g in found), default=0)
    # A digit stands the full height of the row; a comma or a speck less than two thirds of it.
    found = [g for g in found if g[3] - g[1] >= max(5, tallest * 2 // 3)]
    # Each glyph reaches as far as its face counts for more than a third, short of its neighbours.
    grown = []
    for i, (gx0, gy0, gx1, gy1) in enumerate(found):
        left = max(gx0 - 2, (found[i - 1][2] + gx0) // 2 + 1 if i else x0)
        right = min(gx1 + 2, (gx1 + found[i + 1][0]) // 2 - 1 if i + 1 < len(found) else x1 - 1)
        lit = [(x, y) for y in range(max(y0, gy0 - 2), min(y1, gy1 + 3)) for x in range(left, right + 1)
               if ink(shot, x, y) > 0.45]
        if lit:
            grown.append((min(p[0] for p in lit), min(p[1] for p in lit), max(p[0] for p in lit),
                          max(p[1] for p in lit)))
    return grown


# Where a glyph's image may stand within a pixel of where its box puts it: a digit drawn between
# pixels shows tinted edges that the box cannot place closer than that.
DIGIT_SHIFTS = [(dx / 3, dy / 3) for dx in range(-2, 3) for dy in range(-1, 2)]
_digit_images = {}


def digit_image(d, gw, gh, dx, dy):
    """Digit d's image drawn into a gw x gh box, one pixel of margin around it, as the game's
    filtering would: its height fills the box, its own width kept, centred, moved by (dx, dy)
    pixels; each pixel its image's cover, sampled 3 x 3."""
    key = (d, gw, gh, dx, dy)
    if key not in _digit_images:
        tw, th, rows = DIGITS[d]
        scale = gh / th
        left = 1 + (gw - tw * scale) / 2 + dx
        top = 1 + dy
        image = []
        for j in range(gh + 2):
            line = []
            for i in range(gw + 2):
                s = 0.0
                for sj in range(3):
                    ty = math.floor((j + (sj + 0.5) / 3 - top) / scale)
                    if not 0 <= ty < th:
                        continue
                    row = rows[ty]
                    for si in range(3):
                        tx = math.floor((i + (si + 0.5) / 3 - left) / scale)
                        if 0 <= tx < tw:
                            s += row[tx]
                line.append(s / 9)
            image.append(line)
        _digit_images[key] = image
    return _digit_images[key]


def digit_of(shot, glyph):
    """The digit whose image, as tall as the glyph and at its own width, differs least from it
    (squared cover) wherever within a pixel it may stand. Stretched to the glyph's box, a thin
    small digit drawn between pixels came closer to another's image than to its own (a 4 read
    as a 6 at 10 px)."""
    gx0, gy0, gx1, gy1 = glyph
    gw, gh = gx1 - gx0 + 1, gy1 - gy0 + 1
    # The margin around the box is the back: a neighbour's tinted edge is not the glyph's.
    seen = [[ink(shot, gx0 + i - 1, gy0 + j - 1) if 1 <= i <= gw and 1 <= j <= gh else 0.0
             for i in range(gw + 2)] for j in range(gh + 2)]
    best = None
    for d in range(len(DIGITS)):
        for dx, dy in DIGIT_SHIFTS:
            image = digit_image(d, gw, gh, dx, dy)
            score = sum((a - b) ** 2 for line, row in zip(image, seen) for a, b in zip(line, row))
            if best is None or score < best[0]:
                best = (score, d)
    return best[1]


def digits_in(shot, box):
    """The white digits drawn in box (window pixels), left to right; thousands separators are
    passed over."""
    return "".join(str(digit_of(shot, g)) for g in glyphs(shot, box))


def read_number(shot, box):
    """The number drawn in white digits in box (design units: x0, y0, x1, y1); None when no digit
    is drawn there."""
    a, b = win(box[:2]), win(box[2:])
    digits = digits_in(shot, (a[0], a[1], b[0], b[1]))
    return int(digits) if digits else None
