"""The readers' own check (--self-check): digits drawn as the game's counters draw them, and crops of
the walk's own pictures named by what they show, read back; each misread is a failure.

Uses screen, digits and dialogs.
"""

import math
import os

from .screen import Shot
from .digits import DIGIT_CELL, digits_in, load_digits, read_png
from .dialogs import flags_drawn


# --- the readers' own check (--self-check) --------------------------------------------------------
# The counters' plate behind their digits, where the map's header draws them.
PLATE = (40, 28, 18)


def counter_picture(sheet, number, height, shift):
    """number as the game's counters draw it from the digit sheet (width, height, channels, bytes
    of ui_num.png): each digit's brown back, then its white face, cells scaled to height pixels
    with bilinear filtering and moved by shift pixels, on the header's plate."""
    sw, sh, n, data = sheet
    scale = height / DIGIT_CELL[1]
    w, h = int(DIGIT_CELL[0] * scale * len(number)) + 8, int(height) + 8

    def texel(x, y):
        i = (min(max(y, 0), sh - 1) * sw + min(max(x, 0), sw - 1)) * n
        a = data[i + 3] / 255
        return data[i] * a, data[i + 1] * a, data[i + 2] * a, a

    pixels = [list(PLATE) for _ in range(w * h)]
    for k, digit in enumerate(number):
        for back in (1, 0):
            ox, oy = 4 + k * DIGIT_CELL[0] * scale + shift, 4 + shift
            for y in range(h):
                for x in range(w):
                    u, v = (x + 0.5 - ox) / scale - 0.5, (y + 0.5 - oy) / scale - 0.5
                    if not (-1 < u < DIGIT_CELL[0] and -1 < v < DIGIT_CELL[1]):
                        continue
                    tx, ty = math.floor(u), math.floor(v)
                    fx, fy = u - tx, v - ty
                    tx, ty = tx + int(digit) * DIGIT_CELL[0], ty + back * DIGIT_CELL[1]
                    mix = [0.0] * 4
                    for cx, cy, weight in ((tx, ty, (1 - fx) * (1 - fy)), (tx + 1, ty, fx * (1 - fy)),
                                           (tx, ty + 1, (1 - fx) * fy), (tx + 1, ty + 1, fx * fy)):
                        # Texels outside this digit's cell are not drawn with it.
                        inside = (int(digit) * DIGIT_CELL[0] <= cx < (int(digit) + 1) * DIGIT_CELL[0]
                                  and back * DIGIT_CELL[1] <= cy < (back + 1) * DIGIT_CELL[1])
                        if inside:
                            mix = [m + t * weight for m, t in zip(mix, texel(cx, cy))]
                    p = pixels[y * w + x]
                    pixels[y * w + x] = [mix[c] + p[c] * (1 - mix[3]) for c in range(3)]
    return Shot(bytes(min(255, int(round(c))) for p in pixels for c in p), w, h)


def picture_of(path):
    w, h, n, data = read_png(path)
    return Shot(data if n == 3 else bytes(b for i, b in enumerate(data) if i % 4 != 3), w, h)


def self_check(resources, crops):
    """The readers on pictures whose answer is known: the digits as the counters draw them, at the
    heights the game shows them and between pixels, and crops of the walk's own pictures named by
    what they show ("<what>-<number>.png" read as a number, "flags-<count>.png" as flags). The
    failures, one line each."""
    load_digits(resources)
    sheet = read_png(os.path.join(resources, "ui", "ui_num.png"))
    failures = []
    for height in (13, 14, 16, 18, 22, 28, 36):
        for shift in (0.0, 0.25, 0.5, 0.75):
            for number in ("0123456789", "9876543210"):
                shot = counter_picture(sheet, number, height, shift)
                read = digits_in(shot, (0, 0, shot.w, shot.h))
                if read != number:
                    failures.append(f"{number} drawn {height} px high, {shift} px over: read {read}")
    for name in sorted(os.listdir(crops)):
        what, _, value = os.path.splitext(name)[0].rpartition("-")
        shot = picture_of(os.path.join(crops, name))
        whole = (0, 0, shot.w, shot.h)
        read = flags_drawn(shot, whole) if what == "flags" else digits_in(shot, whole)
        if str(read) != value:
            failures.append(f"{name}: read {read}")
    return failures
