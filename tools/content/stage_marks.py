"""The stage dialogs' badges and marks, drawn by arttool in place of plain plates: two pictures of
cells that the stage projects' cell maps name (gen_stage_projects.py).

- Words (content/art/words/, one picture per language with the same cells, built under
  localized/<language>/ui/ for the other languages): the ticket's sale badge, the hard-mode tag, the
  no-skill badge of a deck place and the free item's mark. White words on a plate in the badge's
  colour.
- Marks (content/art/marks/, one picture for every language): the event boost's score rates on a
  deck place (x1.2 .. x2), the ranking's places 1-3, the serial-clear campaign's bonus tiers 1-5,
  the reward boost's coin marks (x2, x3), the dinner stage's three star flags, the goal mission's
  mark, the gogo event's clear medals 1-6 with the banner they hang from, the stage dialog's flag
  bar (three places for a stage's three flags, and the flags held in them, in each look the map
  gives them) and the result's flags (one flag of each look, and the empty place).

Every glyph is white with the dark rim the label table's words have, so that it reads on any plate.
"""
import math
import os

import flag_art
from gen_projects import cell, write_art

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORDS_ART = os.path.join(ROOT, "content", "art", "words")
MARKS_ART = os.path.join(ROOT, "content", "art", "marks")

WORDS_IMAGE = "ui_stage_badge_words"
MARKS_IMAGE = "ui_mark_stage"
WORDS_MAP = "ui_stage_words"
MARKS_MAP = "ui_stage_marks"

INK = [255, 255, 255]
RIM = [70, 40, 20]
LANGUAGES = ("en", "jp", "zhtw")


def _glyphs(text, cx, cy, size, width, rim=2.5, bold=True):
    """Text centred on (cx, cy) in its rim; a bold one twice, the ink thickened by its own outline
    (the art font has one weight: a lone digit needs the weight, words have it). Digits, capitals
    and kana stand about 0.7 of the size above the baseline, so the baseline sits 0.35 of it below
    the middle."""
    at = [cx, round(cy + size * 0.35, 1)]
    layers = ((RIM, rim + 0.6), (INK, 0.6)) if bold else ((RIM, rim),)
    return [{"text": text, "at": at, "size": size, "color": INK, "outline": colour, "outlineWidth": w, "width": width}
            for colour, w in layers]


def _plate(x, y, w, h, fill, ring):
    """A plate with round ends."""
    return {"rect": [x + 1, y + 1, w - 2, h - 2], "radius": h / 2 - 1, "fill": fill + [255], "stroke": ring,
            "lineWidth": 2}


# Word badges: cell -> (width, height, plate, ring, text size, words by language).
# The ring is a darker shade of the plate: only the words are white.
WORD_BADGES = {
    "ui_badge_sale": (80, 34, [240, 50, 140], [140, 15, 70], 24, {"en": "Sale", "jp": "セール", "zhtw": "特價"}),
    "ui_img_hardmode": (150, 38, [180, 25, 25], [100, 5, 5], 26,
                        {"en": "Hard mode", "jp": "ハードモード", "zhtw": "困難模式"}),
    "ui_badge_noskill": (96, 38, [120, 110, 120], [60, 50, 60], 28,
                         {"en": "No skill", "jp": "スキル不可", "zhtw": "無技能"}),
    "free_set": (66, 30, [50, 170, 80], [20, 95, 40], 22, {"en": "Free", "jp": "無料", "zhtw": "免費"}),
}


def _word_rows():
    y = 0
    for name, (w, h, *_rest) in WORD_BADGES.items():
        yield name, y, w, h
        y += h


# The stage dialog's "ui_common" map, drawn under the word badges in the same picture: the skill
# gauge (its mask the same bar) and the covers of an item the stage does not allow. The item's face
# is hidden under its cover, so the cover says in words that the item cannot be taken; it is drawn
# at its own size, within the narrowest face. The price's cover is a plate of the dialog's ground,
# so that no price stands for an item that cannot be bought here.
GAUGE_W, GAUGE_H = 200, 20
GAUGE_FILL, GAUGE_RING = [240, 150, 40], [255, 230, 120]
COVER_W, COVER_H, COVER_SIZE = 108, 84, 26
COVER_FILL, COVER_RING = [150, 140, 140], [90, 80, 80]
COVER_WORDS = {"en": ("Can't", "use here"), "jp": ("ここでは", "使えない"), "zhtw": ("本關", "不可用")}
PRICE_COVER_W, PRICE_COVER_H = 130, 36
PRICE_COVER_FILL = [250, 240, 220]


def _words_height():
    return sum(b[1] for b in WORD_BADGES.values())


def _common_rows():
    y = _words_height()
    for name, w, h in (("ui_puzzle_skillguage", GAUGE_W, GAUGE_H), ("ui_item_cover_1", COVER_W, COVER_H),
                       ("ui_item_cover_2", PRICE_COVER_W, PRICE_COVER_H)):
        yield name, y, w, h
        y += h


def _common_shapes(language):
    rows = {name: (y, w, h) for name, y, w, h in _common_rows()}
    y, w, h = rows["ui_puzzle_skillguage"]
    shapes = [{"rect": [0, y, w, h], "fill": GAUGE_FILL + [255], "stroke": GAUGE_RING + [255], "lineWidth": 2}]
    y, w, h = rows["ui_item_cover_1"]
    shapes.append({"rect": [1, y + 1, w - 2, h - 2], "radius": 10, "fill": COVER_FILL + [255],
                   "stroke": COVER_RING + [255], "lineWidth": 3})
    for k, line in enumerate(COVER_WORDS[language]):
        shapes += _glyphs(line, w / 2, y + h / 2 + (k - 0.5) * (COVER_SIZE + 6), COVER_SIZE, w - 12, 2, bold=False)
    y, w, h = rows["ui_item_cover_2"]
    shapes.append({"rect": [0, y, w, h], "fill": PRICE_COVER_FILL + [255]})
    return shapes


def words_picture(language):
    shapes = []
    for name, y, w, h in _word_rows():
        _, _, fill, ring, size, words = WORD_BADGES[name]
        shapes += [_plate(0, y, w, h, fill, ring)] + _glyphs(words[language], w / 2, y + h / 2, size, w - 14, 2,
                                                             bold=False)
    shapes += _common_shapes(language)
    rows = list(_common_rows())
    return {"width": max([w for w, *_ in WORD_BADGES.values()] + [w for _, _, w, _ in rows]),
            "height": rows[-1][1] + rows[-1][3], "background": [255, 255, 255, 0], "shapes": shapes}


def words_map():
    return {"name": WORDS_MAP, "image": WORDS_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(name, w, h, 0, y) for name, y, w, h in _word_rows()]}


def common_map():
    """The stage dialog's "ui_common" map: the gauge, its mask and the item covers."""
    cells = []
    for name, y, w, h in _common_rows():
        cells.append(cell(name, w, h, 0, y))
        if name == "ui_puzzle_skillguage":
            cells.append(cell("ui_puzzle_skillguage_mask", w, h, 0, y))
    return {"name": "ui_common", "image": WORDS_IMAGE + ".png", "wrap": 0, "filter": 1, "cells": cells}


# The event boost's score rates (percent of the character's score) and how they read.
SCORE_RATES = {"120": "\u00d71.2", "150": "\u00d71.5", "160": "\u00d71.6", "double": "\u00d72"}
# Its letters read at the default window over the team character they mark.
RATE_W, RATE_H = 92, 42
PLACE = 44
PLACE_COLOURS = {1: ([250, 195, 40], [160, 100, 0]), 2: ([195, 200, 210], [110, 115, 130]),
                 3: ([215, 130, 70], [120, 60, 20])}
TIER = 44
TIERS = range(1, 6)
COIN_W, COIN_H = 84, 36
STARS_W, STARS_H = 90, 30
STAR_FLAGS = {"off": 0, "1": 1, "2": 2, "3": 3}
STAR_GOLD, STAR_GOLD_RING = [255, 205, 30], [170, 100, 0]
STAR_OFF, STAR_OFF_RING = [170, 170, 170], [110, 110, 110]
GOAL = 32
MEDAL = 64
MEDALS = range(1, 7)
MEDAL_BANNER_W, MEDAL_BANNER_H = 104, 30
# A stage holds up to three flags: the bar has a place for each, and each flag held fills its
# place, the flags standing four fifths of the map's size. A bar cell of flags draws only the
# flags, so that over the empty bar the places not held show empty.
FLAG_SLOTS = 3
FLAG_SLOT_W, FLAG_BAR_H = 40, 44
FLAG_BAR_W = FLAG_SLOTS * FLAG_SLOT_W
FLAG_BAR_SCALE = 0.8
# bar cell -> (flags held, their look); the empty bar's places are drawn empty.
FLAG_BARS = {"ui_flag_bar_base": (0, None), "ui_flag_bar_1": (1, "flag"), "ui_flag_bar_2": (2, "flag"),
             "ui_flag_bar_3": (3, "flag"), "ui_flag_bar_3_ev": (3, "flag_ev"), "ui_flag_bar_high": (3, "flag_high"),
             "ui_flag_bar_rainbow": (3, "flag_rainbow")}
# The result raises its flags one by one at the map's size: one cell per look and the empty place.
RESULT_FLAG_W, RESULT_FLAG_H = 40, 54
RESULT_FLAGS = ["ui_flag_result_empty"] + ["ui_flag_result_" + look for look in flag_art.COLOURS]


def _star(cx, cy, outer, fill, ring):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else outer * 0.45
        a = math.pi / 2 + k * math.pi / 5
        points.append([round(cx + r * math.cos(a), 2), round(cy - r * math.sin(a), 2)])
    return {"poly": points, "fill": fill + [255], "stroke": ring, "lineWidth": 1.5}


def _rate(x, y, rate):
    fill, ring = ([240, 80, 190], [120, 0, 90]) if rate == "double" else ([245, 175, 30], [150, 85, 0])
    return [_plate(x, y, RATE_W, RATE_H, fill, ring)] + _glyphs(SCORE_RATES[rate], x + RATE_W / 2, y + RATE_H / 2, 31,
                                                                RATE_W - 12, 2)


def _disc(x, y, side, fill, ring, text, size):
    return [{"circle": [x + side / 2, y + side / 2, side / 2 - 2], "fill": fill + [255], "stroke": ring,
             "lineWidth": 3}] + _glyphs(text, x + side / 2, y + side / 2, size, side - 10)


def _coin(x, y, times):
    cy = y + COIN_H / 2
    return [{"circle": [x + 18, cy, 15], "fill": [250, 200, 40, 255], "stroke": [150, 100, 0], "lineWidth": 2.5},
            {"circle": [x + 18, cy, 9], "stroke": [200, 140, 10], "lineWidth": 2}] + _glyphs("\u00d7%d" % times, x + 58,
                                                                                             cy, 26, 46)


def _stars(x, y, lit):
    return [_star(x + 15 + 30 * k, y + STARS_H / 2 + 1, 13, *(
        (STAR_GOLD, STAR_GOLD_RING) if k < lit else (STAR_OFF, STAR_OFF_RING))) for k in range(3)]


def _goal(x, y):
    """A piece brought down to the bottom: an arrow onto a line, on the mission's green."""
    c = GOAL / 2
    arrow = [[x + c - 4, y + 6], [x + c + 4, y + 6], [x + c + 4, y + 15], [x + c + 9, y + 15], [x + c, y + 23],
             [x + c - 9, y + 15], [x + c - 4, y + 15]]
    return [{"circle": [x + c, y + c, c - 1.5], "fill": [60, 170, 90, 255], "stroke": [255, 255, 255],
             "lineWidth": 2},
            {"poly": arrow, "fill": INK + [255], "stroke": RIM, "lineWidth": 1.5},
            {"rect": [x + c - 9, y + 24, 18, 3], "fill": INK + [255]}]


def _medal(x, y, n):
    """A gold medal on two ribbon tails (it hangs from the banner above it), the clear count on its
    face."""
    c = MEDAL / 2
    tails = [{"poly": [[x + c - 16, y + 1], [x + c - 4, y + 1], [x + c + 2, y + 30], [x + c - 10, y + 30]],
              "fill": [220, 60, 60, 255], "stroke": [120, 20, 20], "lineWidth": 1.5},
             {"poly": [[x + c + 16, y + 1], [x + c + 4, y + 1], [x + c - 2, y + 30], [x + c + 10, y + 30]],
              "fill": [60, 110, 220, 255], "stroke": [20, 40, 120], "lineWidth": 1.5}]
    return tails + [{"circle": [x + c, y + 39, 23], "fill": [250, 200, 50, 255], "stroke": [170, 110, 0],
                     "lineWidth": 3},
                    {"circle": [x + c, y + 39, 17], "stroke": [255, 235, 150], "lineWidth": 1.5}] + _glyphs(
                        str(n), x + c, y + 39, 30, 30)


def _banner(x, y):
    """The ribbon the medal hangs from: a band with notched ends, room for a word across it."""
    w, h, notch = MEDAL_BANNER_W, MEDAL_BANNER_H, 8
    band = [[x + 1, y + 2], [x + w - 1, y + 2], [x + w - 1 - notch, y + h / 2], [x + w - 1, y + h - 2],
            [x + 1, y + h - 2], [x + 1 + notch, y + h / 2]]
    return [{"poly": band, "fill": [200, 45, 60, 255], "stroke": [110, 15, 30], "lineWidth": 2}]


def _flag_in(x, y, w, h, look, scale):
    """One flag (or its empty place, look None) with its pole and banner in the middle of a box."""
    # The drawing's pole and banner span 8..42 across and 4..54 down its box at scale 1.
    left = x + w / 2 - 25 * scale
    top = y + h / 2 - 29 * scale
    if look is None:
        return flag_art.empty_flag(left, top, scale)
    return flag_art.flag(left, top, flag_art.COLOURS[look], scale)


def _flag_bar(x, y, held, look):
    shapes = []
    for k in range(FLAG_SLOTS):
        if held == 0 or k < held:
            shapes += _flag_in(x + k * FLAG_SLOT_W, y, FLAG_SLOT_W, FLAG_BAR_H, look, FLAG_BAR_SCALE)
    return shapes


def _result_flag(x, y, name):
    look = name[len("ui_flag_result_"):]
    return _flag_in(x, y, RESULT_FLAG_W, RESULT_FLAG_H, None if look == "empty" else look, 1.0)


def _mark_rows():
    """[(cells [(name, w, h, drawer)], row height)] top to bottom."""
    return [
        ([("badge_score_%s" % r, RATE_W, RATE_H, lambda x, y, r=r: _rate(x, y, r)) for r in SCORE_RATES], RATE_H),
        ([("ui_badge_rank_%d" % n, PLACE, PLACE, lambda x, y, n=n: _disc(x, y, PLACE, *PLACE_COLOURS[n], str(n), 30))
          for n in PLACE_COLOURS], PLACE),
        ([("ui_clear_bonus_badge_%d" % n, TIER, TIER,
           lambda x, y, n=n: _disc(x, y, TIER, [245, 90, 60], [150, 40, 20], str(n), 30)) for n in TIERS], TIER),
        ([("ui_reward_coin_boost_%d" % t, COIN_W, COIN_H, lambda x, y, t=t: _coin(x, y, t)) for t in (2, 3)]
         + [("goal_mark", GOAL, GOAL, _goal)], COIN_H),
        ([("ui_flag_dinner_%s" % k, STARS_W, STARS_H, lambda x, y, lit=lit: _stars(x, y, lit))
          for k, lit in STAR_FLAGS.items()], STARS_H),
        ([("medal_%d" % n, MEDAL, MEDAL, lambda x, y, n=n: _medal(x, y, n)) for n in MEDALS]
         + [("medal_banner", MEDAL_BANNER_W, MEDAL_BANNER_H, _banner)], MEDAL),
        ([(name, FLAG_BAR_W, FLAG_BAR_H, lambda x, y, h=held, k=look: _flag_bar(x, y, h, k))
          for name, (held, look) in list(FLAG_BARS.items())[:4]], FLAG_BAR_H),
        ([(name, FLAG_BAR_W, FLAG_BAR_H, lambda x, y, h=held, k=look: _flag_bar(x, y, h, k))
          for name, (held, look) in list(FLAG_BARS.items())[4:]], FLAG_BAR_H),
        ([(name, RESULT_FLAG_W, RESULT_FLAG_H, lambda x, y, n=name: _result_flag(x, y, n)) for name in RESULT_FLAGS],
         RESULT_FLAG_H),
    ]


def _mark_cells():
    """(name, x, y, w, h, drawer) of every mark."""
    y = 0
    for cells, height in _mark_rows():
        x = 0
        for name, w, h, drawer in cells:
            yield name, x, y, w, h, drawer
            x += w
        y += height


def marks_picture():
    cells = list(_mark_cells())
    shapes = [s for _, x, y, _, _, drawer in cells for s in drawer(x, y)]
    return {"width": max(x + w for _, x, _, w, _, _ in cells), "height": max(y + h for _, _, y, _, h, _ in cells),
            "background": [255, 255, 255, 0], "shapes": shapes}


def marks_map():
    return {"name": MARKS_MAP, "image": MARKS_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(name, w, h, x, y) for name, x, y, w, h, _ in _mark_cells()]}


def add_maps(project):
    """The two cell maps, once per project."""
    have = {m["name"] for m in project.maps}
    for name, make in ((WORDS_MAP, words_map), (MARKS_MAP, marks_map)):
        if name not in have:
            project.maps.append(make())


def write_stage_art():
    for language in LANGUAGES:
        write_art(WORDS_ART if language == "en" else os.path.join(WORDS_ART, language), WORDS_IMAGE,
                  words_picture(language))
    write_art(MARKS_ART, MARKS_IMAGE, marks_picture())
