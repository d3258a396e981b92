"""Numbers drawn as marks for the layouts' cell maps: a bold glyph in a fill colour with a white rim
and a dark edge, one cell each, side by side in one picture (content/art/marks/, drawn by arttool
into ui/). They hold no words, so one picture serves every language, and each project's map names
the cells with the names its screen asks for.

The event point boost's rate (x1 .. x9) is one such strip: the play window's event point counter
shows it under the points a clear adds, the stage dialog's boost badge before the play.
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


def rate_map(name, cell_name, rates=RATES):
    """A cell map over the rate strip; cell_name takes the rate ("..._%d")."""
    return {"name": name, "image": RATE_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(cell_name % rate, RATE_W, RATE_H, RATE_W * (rate - RATES[0])) for rate in rates]}


def write_marks_art():
    write_art(ART, RATE_IMAGE, rate_picture())
