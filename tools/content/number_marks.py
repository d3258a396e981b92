"""Numbers and letters drawn as marks for the layouts' cell maps, one cell each, side by side in one
picture (content/art/marks/, drawn by arttool into ui/). They hold no words, so one picture serves
every language, and each project's map names the cells with the names its screen asks for.

- The event point boost's rate (x1 .. x9): a bold glyph with a white rim and a dark edge. The play
  window's event point counter shows it under the points a clear adds, the stage dialog's boost
  badge before the play.
- Badges: a glyph on a disc. The gogo event's clear count (1 .. 7) in each member's row; the fest's
  term (A, B, C) at the left end of the stage dialog's term bar; the garden's score-up reward
  (+10, +20) on a bed and in its lists.
"""
import os

from gen_projects import cell, write_art

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art", "marks")

RATE_IMAGE = "ui_mark_rates"
RATES = range(1, 10)
RATE_W, RATE_H = 80, 48
# The event's pink, rimmed so that it reads on the counter's white slot and on the board alike.
RATE_INK = [235, 50, 120]
RIM = [255, 255, 255]
EDGE = [110, 20, 60]


def _rimmed(text, x, baseline, size, ink, align):
    """The glyphs three times over: the dark edge, the white rim, then the ink thickened by a pixel
    (the art font has one weight; the outline in its own colour makes it bold)."""
    return [{"text": text, "at": [x, baseline], "size": size, "align": align, "color": colour, "outline": colour,
             "outlineWidth": width} for colour, width in ((EDGE, 6), (RIM, 4), (ink, 1))]


def rate_picture():
    """Each rate in its cell: a small multiplication sign before a large digit."""
    signs, digits = [], []
    for i, rate in enumerate(RATES):
        # The pair meets a little right of the cell's middle: the digit is the wider half.
        x = i * RATE_W + RATE_W / 2 + 2
        signs.append(_rimmed("\u00d7", x, 38, 30, RATE_INK, "right"))
        digits.append(_rimmed(str(rate), x, 40, 46, RATE_INK, "left"))
    # Layer by layer, so that no glyph's edge is drawn over its neighbour's rim.
    shapes = [s for layer in range(3) for pair in zip(signs, digits) for s in (pair[0][layer], pair[1][layer])]
    return {"width": RATE_W * len(RATES), "height": RATE_H, "background": [255, 255, 255, 0], "shapes": shapes}


# Badge pictures: image -> (texts, cell side, disc fill, disc ring, glyph ink).
CLEAR_COUNT_IMAGE = "ui_mark_clear_counts"
FEST_TERM_IMAGE = "ui_mark_fest_terms"
GARDEN_SCORE_IMAGE = "ui_mark_garden_scores"
BADGES = {
    CLEAR_COUNT_IMAGE: ([str(n) for n in range(1, 8)], 48, [250, 200, 60], [170, 90, 20], [110, 50, 10]),
    FEST_TERM_IMAGE: (["1", "2", "3"], 40, [255, 250, 230], [190, 130, 60], [110, 55, 15]),
    GARDEN_SCORE_IMAGE: (["+10", "+20", "Lv+"], 64, [120, 180, 90], [40, 90, 30], [255, 255, 255]),
}


def badge_picture(image):
    """Each glyph centred on its disc, thickened so that it stays bold where the badge is small; a
    longer text is narrowed to the disc."""
    texts, side, fill, ring, ink = BADGES[image]
    shapes = []
    for i, text in enumerate(texts):
        cx, cy, size = i * side + side / 2, side / 2, round(side * 0.7)
        shapes += [{"circle": [cx, cy, side / 2 - 2], "fill": fill + [255], "stroke": ring, "lineWidth": side / 16},
                   # Digits and capitals stand about 0.7 of the size above the baseline.
                   {"text": text, "at": [cx, round(cy + size * 0.35)], "size": size, "color": ink, "outline": ink,
                    "outlineWidth": side / 48, "width": side - 12}]
    return {"width": side * len(texts), "height": side, "background": [255, 255, 255, 0], "shapes": shapes}


def badge_map(name, image, cell_names):
    """A cell map over a badge picture, its cells named in the picture's order."""
    side = BADGES[image][1]
    return {"name": name, "image": image + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(c, side, side, side * i) for i, c in enumerate(cell_names)]}


def rate_map(name, cell_name, rates=RATES):
    """A cell map over the rate strip; cell_name takes the rate ("..._%d")."""
    return {"name": name, "image": RATE_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(cell_name % rate, RATE_W, RATE_H, RATE_W * (rate - RATES[0])) for rate in rates]}


def write_marks_art():
    write_art(ART, RATE_IMAGE, rate_picture())
    for image in BADGES:
        write_art(ART, image, badge_picture(image))
