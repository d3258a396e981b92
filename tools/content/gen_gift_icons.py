#!/usr/bin/env python3
"""The pictures of what a player gets: one icon per commodity kind, and the system sender's face.

Writes content/art/ui_gifticon.json (one picture of 64-pixel cells, eight to a row) and
content/art/ui_user.json; arttool draws them into ui/. The cell maps that name these cells
("ui_gifticon", "ui_item_free_gifticon", "ui_item_free_gifticon_l", "ui_gifticon_clover_15min")
come from maps() here, so a cell is always where its drawing is:
    python3 tools/content/gen_gift_icons.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_projects as gp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")
ICON = 64
COLUMNS = 8

OUTLINE = [70, 40, 20]
WHITE = [255, 255, 255]

# Ordinary icons, in the order of their cells.
GIFT_ICONS = ["ui_gifticon_clover", "ui_gifticon_item_a-1", "ui_gifticon_item_a-2", "ui_gifticon_item_a-3",
              "ui_gifticon_item_a-4", "ui_gifticon_item_b-1", "ui_gifticon_item_b-2", "ui_gifticon_item_b-3",
              "ui_gifticon_coin", "ui_gifticon_ruby", "ui_gifticon_gachapo", "ui_gifticon_powerup-item",
              "ui_gifticon_scoreup_item_1", "ui_gifticon_scoreup_item_2", "ui_gifticon_scoreup_item_3",
              "ui_gifticon_key", "ui_gifticon_clear_ticket", "ui_gifticon_ticket", "ui_gifticon_eventpoint",
              "ui_gifticon_clover_endless_30", "ui_gifticon_clover_endless_60", "ui_gifticon_ticket_endless_30",
              "ui_gifticon_ticket_endless_60", "ui_gifticon_clover_endless_15"]
# Time-limited free items: item letter-number and the time tag of each cell.
FREE_ITEMS = ["a-1", "a-2", "a-3", "a-4", "b-1", "b-2", "b-3"]
FREE_TIMES = ["5m", "15m", "30m", "1h"]
# Their tags in minutes, as the endless gifts' tags are: a unit's letter would read English in every
# language, the picture being shared.
TAG_MINUTES = {"5m": 5, "15m": 15, "30m": 30, "1h": 60}
# The companion boost (commodity 8000): a frame the player's first companion shows through, by the
# time the boost lasts. After the free items, so the cells before stay where they are.
BOOST_ICONS = ["ui_gifticon_otomo_boost_" + time for time in FREE_TIMES]
# The login bonus's stamp: a ring with a tick, open in the middle so the stamped gift shows through.
STAMP = "stamp"
# The activity's ticket (commodity 920), after the stamp so the cells before stay where they are.
ACTIVITY_TICKET = "ui_gifticon_qurokatu_ticket"
# The garden's materials by the game's cell names, after the ticket: seeds of the three colours
# (a pink, c blue, b yellow) in three grades, and two fertilisers (f).
SEED_COLOURS = {"a": [245, 130, 170], "c": [110, 160, 240], "b": [250, 210, 70], "f": [120, 190, 90]}
MATERIAL_ICONS = ["ui_gifticon_ga-item_%s_%d" % (c, g) for c in "acb" for g in (1, 2, 3)]
MATERIAL_ICONS += ["ui_gifticon_ga-item_f_1", "ui_gifticon_ga-item_f_2"]


# --- shapes in a 64-unit cell, placed by place() ---------------------------------------------------

def circle(x, y, r, fill, stroke=OUTLINE, width=3):
    s = {"circle": [x, y, r], "fill": fill}
    if stroke:
        s.update({"stroke": stroke, "lineWidth": width})
    return s


def rect(x, y, w, h, fill, radius=0, stroke=OUTLINE, width=3):
    s = {"rect": [x, y, w, h], "fill": fill, "radius": radius}
    if stroke:
        s.update({"stroke": stroke, "lineWidth": width})
    return s


def poly(points, fill, stroke=OUTLINE, width=3):
    s = {"poly": [list(p) for p in points], "fill": fill}
    if stroke:
        s.update({"stroke": stroke, "lineWidth": width})
    return s


def text(t, x, y, size, color=WHITE, outline=OUTLINE, width=3):
    s = {"text": t, "at": [x, y], "size": size, "color": color}
    if outline:
        s.update({"outline": outline, "outlineWidth": width})
    return s


def star(cx, cy, r, fill, stroke=OUTLINE):
    import math
    points = []
    for k in range(10):
        radius = r if k % 2 == 0 else r * 0.45
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((round(cx + radius * math.cos(angle), 2), round(cy + radius * math.sin(angle), 2)))
    return poly(points, fill, stroke)


def place(shapes, ox, oy, scale=1.0):
    """The shapes moved by (ox, oy) after scaling about the cell's top left."""
    out = []
    for s in shapes:
        s = json.loads(json.dumps(s))
        if "circle" in s:
            x, y, r = s["circle"]
            s["circle"] = [ox + x * scale, oy + y * scale, r * scale]
        elif "rect" in s:
            x, y, w, h = s["rect"]
            s["rect"] = [ox + x * scale, oy + y * scale, w * scale, h * scale]
            s["radius"] = s.get("radius", 0) * scale
        elif "poly" in s:
            s["poly"] = [[ox + x * scale, oy + y * scale] for x, y in s["poly"]]
        elif "text" in s:
            x, y = s["at"]
            s["at"] = [ox + x * scale, oy + y * scale]
            s["size"] = s["size"] * scale
            if "outlineWidth" in s:
                s["outlineWidth"] = max(1, s["outlineWidth"] * scale)
        if "lineWidth" in s:
            s["lineWidth"] = max(1, s["lineWidth"] * scale)
        out.append(s)
    return out


# --- the drawings ------------------------------------------------------------------------------------

def clover():
    green, dark = [90, 190, 70], [30, 100, 30]
    return [rect(30, 34, 5, 26, [60, 140, 50], 2, dark, 2),
            circle(21, 22, 12, green, dark), circle(43, 22, 12, green, dark),
            circle(21, 40, 12, green, dark), circle(43, 40, 12, green, dark),
            circle(32, 31, 6, [150, 230, 120], None)]


def score_up():
    return [circle(32, 32, 27, [250, 150, 40]),
            poly([(32, 12), (48, 32), (39, 32), (39, 50), (25, 50), (25, 32), (16, 32)], WHITE)]


def rainbow():
    return [circle(32, 32, 28, [235, 60, 60]), circle(32, 32, 22, [250, 170, 40], None),
            circle(32, 32, 16, [250, 230, 70], None), circle(32, 32, 10, [90, 190, 90], None),
            circle(32, 32, 5, [70, 130, 240], None)]


def drum():
    return [rect(10, 24, 44, 30, [220, 60, 60], 6), rect(10, 18, 44, 14, [250, 240, 220], 7),
            rect(40, 2, 5, 24, [200, 150, 90], 2, OUTLINE, 2), rect(19, 2, 5, 24, [200, 150, 90], 2, OUTLINE, 2)]


def moves_up():
    # The moves one unit adds at the start of a stage.
    return [circle(32, 32, 27, [70, 140, 240]), text("+3", 32, 44, 30)]


def handbell():
    gold = [250, 200, 60]
    return [rect(29, 4, 7, 18, [150, 90, 40], 3, OUTLINE, 2),
            poly([(20, 22), (44, 22), (52, 50), (12, 50)], gold), circle(32, 54, 6, gold)]


def tambourine():
    ice = [190, 230, 250]
    shapes = [circle(32, 32, 26, ice, [40, 90, 150], 4), circle(32, 32, 17, WHITE, [40, 90, 150], 2)]
    for x, y in ((32, 7), (57, 32), (32, 57), (7, 32)):
        shapes.append(circle(x, y, 5, [250, 210, 70], [120, 90, 20], 2))
    return shapes


def xylophone():
    colours = [[235, 70, 70], [250, 170, 40], [90, 190, 90], [70, 130, 240]]
    return [rect(8 + 13 * k, 10 + 4 * k, 10, 46 - 8 * k, c, 2, OUTLINE, 2) for k, c in enumerate(colours)]


def coin():
    return [circle(32, 32, 27, [250, 200, 50], [150, 100, 10]), circle(32, 32, 19, [255, 225, 110], [200, 150, 30], 2),
            circle(32, 32, 11, [250, 200, 50], [200, 150, 30], 2)]


def ruby():
    red, dark = [230, 40, 80], [120, 10, 40]
    return [poly([(18, 10), (46, 10), (58, 24), (32, 58), (6, 24)], red, dark),
            poly([(18, 10), (46, 10), (40, 24), (24, 24)], [250, 130, 160], None),
            poly([(24, 24), (40, 24), (32, 54)], [255, 90, 120], None)]


def gachapo():
    return [circle(32, 32, 27, WHITE), rect(5, 29, 54, 6, [200, 60, 60], 0, None),
            circle(32, 32, 9, [255, 210, 70])]


def powerup():
    return [rect(8, 8, 48, 48, [120, 70, 200], 12),
            poly([(32, 12), (48, 30), (38, 30), (38, 52), (26, 52), (26, 30), (16, 30)], [255, 230, 80])]


def score_up_item(n):
    return [star(32, 32, 29, [250, 210, 50]), text(str(n), 32, 42, 24)]


def key():
    gold, dark = [240, 190, 50], [130, 90, 10]
    return [circle(18, 32, 12, gold, dark), circle(18, 32, 5, [255, 255, 255, 0], dark, 2),
            rect(28, 29, 30, 7, gold, 2, dark, 2), rect(46, 35, 5, 9, gold, 1, dark, 2), rect(54, 35, 4, 7, gold, 1, dark, 2)]


def ticket(colour):
    return [poly([(4, 16), (60, 16), (60, 26), (55, 32), (60, 38), (60, 48), (4, 48), (4, 38), (9, 32), (4, 26)],
                 colour)]


def clear_ticket():
    return ticket([120, 210, 250]) + [poly([(18, 32), (26, 40), (44, 22), (48, 27), (26, 48), (14, 36)], WHITE)]


def dinner_ticket():
    return ticket([250, 170, 70]) + [circle(32, 32, 10, WHITE, OUTLINE, 2), rect(17, 24, 3, 16, WHITE, 1, OUTLINE, 1),
                                     rect(44, 24, 3, 16, WHITE, 1, OUTLINE, 1)]


def activity_ticket():
    return ticket([110, 190, 245]) + [star(32, 32, 12, WHITE, [40, 90, 150])]


def event_point():
    return [circle(32, 32, 27, [150, 80, 210]), star(32, 33, 20, [255, 230, 90])]


def badge(label, colour=(230, 60, 60)):
    """A time tag in the lower right of a cell."""
    return [rect(30, 42, 32, 20, list(colour), 8, WHITE, 2), text(label, 46, 58, 15, WHITE, None)]


def companion_boost(time):
    """A golden ring, clear inside for the companion, with its double mark. No time tag: the
    words beside the icon say how long the boost runs, from the reward the game shows, and a
    painted number would be one the game never checks. The frames of each time stay apart by
    their ring's colour."""
    gold, dark = BOOST_RINGS[time], [150, 90, 10]
    return [circle(32, 30, 25, [255, 255, 255, 0], gold, 6), circle(32, 30, 28, [255, 255, 255, 0], dark, 2),
            rect(1, 1, 28, 20, [240, 80, 60], 7, WHITE, 2),
            text("x2", 15, 17, 15, WHITE, None)]


BOOST_RINGS = {"5m": [200, 200, 210], "15m": [120, 200, 240], "30m": [250, 190, 40], "1h": [240, 120, 200]}


def stamp():
    red, dark = [225, 50, 50], [140, 20, 20]
    return [circle(32, 32, 27, [255, 255, 255, 0], red, 5),
            poly([(14, 34), (22, 26), (29, 33), (46, 14), (54, 22), (29, 48)], red, dark, 2)]


def material(name):
    """A seed with its sprout (a fertiliser is a sack), its grade as that many leaves."""
    colour, grade = name[len("ui_gifticon_ga-item_"):].split("_")
    fill = SEED_COLOURS[colour]
    leaf = [90, 170, 70]
    if colour == "f":
        shapes = [rect(14, 20, 36, 38, [200, 160, 110], 10), rect(20, 14, 24, 10, [170, 130, 80], 4),
                  circle(32, 40, 9, fill, [50, 110, 40], 2)]
    else:
        shapes = [circle(32, 42, 17, fill), rect(30, 10, 4, 18, leaf, 2, [50, 110, 40], 1)]
    for i in range(int(grade)):
        x = 22 + 10 * i
        shapes.append(circle(x, 12 if colour != "f" else 8, 5, leaf, [50, 110, 40], 1))
    return shapes


def endless(base, minutes):
    return place(base, 0, 0, 0.85) + badge(str(minutes), (60, 140, 220))


ITEM_DRAWINGS = {"a-1": score_up, "a-2": rainbow, "a-3": drum, "a-4": moves_up,
                 "b-1": handbell, "b-2": tambourine, "b-3": xylophone}


def drawing(name):
    plain = {"ui_gifticon_clover": clover, "ui_gifticon_coin": coin, "ui_gifticon_ruby": ruby,
             "ui_gifticon_gachapo": gachapo, "ui_gifticon_powerup-item": powerup, "ui_gifticon_key": key,
             "ui_gifticon_clear_ticket": clear_ticket, "ui_gifticon_ticket": dinner_ticket,
             "ui_gifticon_eventpoint": event_point}
    if name in plain:
        return plain[name]()
    if name.startswith("ui_gifticon_item_"):
        return ITEM_DRAWINGS[name[len("ui_gifticon_item_"):]]()
    if name.startswith("ui_gifticon_scoreup_item_"):
        return score_up_item(int(name[-1]))
    if name.startswith("ui_gifticon_clover_endless_"):
        return endless(clover(), int(name.rsplit("_", 1)[1]))
    if name.startswith("ui_gifticon_ticket_endless_"):
        return endless(dinner_ticket(), int(name.rsplit("_", 1)[1]))
    raise KeyError(name)


def cell_rects():
    """Every drawn cell: name -> (x, y). The free items follow the ordinary icons."""
    names = list(GIFT_ICONS)
    names += ["ui_gifticon_item_%s_%s" % (item, time) for item in FREE_ITEMS for time in FREE_TIMES]
    names += BOOST_ICONS + [STAMP, ACTIVITY_TICKET] + MATERIAL_ICONS
    return {n: ((i % COLUMNS) * ICON, (i // COLUMNS) * ICON) for i, n in enumerate(names)}


def gift_picture():
    shapes = []
    for name, (x, y) in cell_rects().items():
        if name in GIFT_ICONS:
            shapes += place(drawing(name), x, y)
        elif name in BOOST_ICONS:
            shapes += place(companion_boost(name.rsplit("_", 1)[1]), x, y)
        elif name == STAMP:
            shapes += place(stamp(), x, y)
        elif name == ACTIVITY_TICKET:
            shapes += place(activity_ticket(), x, y)
        elif name in MATERIAL_ICONS:
            shapes += place(material(name), x, y)
        else:
            item, time = name[len("ui_gifticon_item_"):].rsplit("_", 1)
            shapes += place(place(ITEM_DRAWINGS[item](), 0, 0, 0.85) + badge(str(TAG_MINUTES[time])), x, y)
    rows = (len(cell_rects()) + COLUMNS - 1) // COLUMNS
    return {"width": COLUMNS * ICON, "height": rows * ICON, "background": [255, 255, 255, 0], "shapes": shapes}


def mascot_face():
    """Our mascot: a round white spirit with a golden halo, smiling."""
    return [rect(17, 3, 30, 11, [255, 255, 255, 0], 5, [250, 200, 40], 4),
            circle(32, 38, 23, [250, 250, 255], [90, 70, 140], 3),
            circle(24, 34, 4, [50, 30, 70], None), circle(40, 34, 4, [50, 30, 70], None),
            circle(18, 42, 4, [250, 160, 180], None), circle(46, 42, 4, [250, 160, 180], None),
            rect(27, 44, 10, 4, [200, 70, 90], 2, None)]


def stranger_face():
    """A player with no picture of their own."""
    return [rect(2, 2, 60, 60, [170, 200, 230], 10, [60, 90, 130], 2), circle(32, 26, 12, WHITE, None),
            rect(14, 42, 36, 18, WHITE, 9, None)]


def user_picture():
    shapes = place(mascot_face(), 0, 0) + place(stranger_face(), ICON, 0)
    return {"width": 2 * ICON, "height": ICON, "background": [255, 255, 255, 0], "shapes": shapes}


# --- cell maps for the projects ----------------------------------------------------------------------

def _cell(name, x, y):
    return {"name": name, "x": x, "y": y, "w": ICON, "h": ICON}


def _map(name, image, cells):
    return {"name": name, "image": image, "wrap": 0, "filter": 1, "cells": cells}


def maps():
    """The gift-icon cell maps of a project, all on the one picture ui_gifticon.png, and the user icons."""
    at = cell_rects()
    plain = [_cell(n, *at[n]) for n in GIFT_ICONS + MATERIAL_ICONS if n != "ui_gifticon_clover_endless_15"]
    items = [n for n in at if n.startswith("ui_gifticon_item_") and n not in GIFT_ICONS]
    free = [_cell(n, *at[n]) for n in items]
    large = [_cell(n.replace("ui_gifticon_item_", "ui_gifticon_l_item_"), *at[n]) for n in items]
    large += [_cell("ui_gifticon_l_clover", *at["ui_gifticon_clover"])]
    large += [_cell("ui_gifticon_l_clover_endless_%d" % m, *at["ui_gifticon_clover_endless_%d" % m])
              for m in (15, 30, 60)]
    large += [_cell("ui_gifticon_clover", *at["ui_gifticon_clover"])]
    return [_map("ui_gifticon", "ui_gifticon.png", plain),
            _map("ui_item_free_gifticon", "ui_gifticon.png", free),
            _map("ui_item_free_gifticon_l", "ui_gifticon.png", large),
            _map("ui_gifticon_clover_15min", "ui_gifticon.png",
                 [_cell("ui_gifticon_clover_endless_15", *at["ui_gifticon_clover_endless_15"])]),
            _map("ui_user", "ui_user.png", [_cell("ui_usericon_qurogami", 0, 0), _cell("ui_usericon_dummy", ICON, 0)])]


def activity_ticket_map():
    """The activity ticket's icon under the cell map the game asks for it by."""
    return _map("ui_qurokatu_ticket", "ui_gifticon.png", [_cell(ACTIVITY_TICKET, *cell_rects()[ACTIVITY_TICKET])])


def boost_maps():
    """The companion boost's frames and the stand-in companion the game replaces."""
    at = cell_rects()
    return [_map("ui_gifticon_otomo_boost", "ui_gifticon.png", [_cell(n, *at[n]) for n in BOOST_ICONS]),
            {"name": "ch_dummy", "image": "../ch/texture/ch_0000.png", "wrap": 0, "filter": 1,
             "cells": [{"name": "ch_0000_r", "x": 0, "y": 0, "w": 112, "h": 112}]}]


def stamp_map():
    """The login bonus's stamp, one cell named "stamp"."""
    return _map("stamp", "ui_gifticon.png", [_cell(STAMP, *cell_rects()[STAMP])])


def boost_packs():
    """The companion boost's icon sets, "set_gift_otomo_boost_icon" and its large form: the
    companion inside the frame of each time; the game shows one frame and puts the player's
    companion on "ch_dummy"."""
    packs = []
    for name, scale in (("set_gift_otomo_boost_icon", 1.0), ("set_gift_otomo_boost_icon_l", 1.4)):
        initial = {"ch_dummy": {"cell": "ch_dummy/ch_0000_r", "x": 0, "y": 2 * scale, "scaleX": 0.36 * scale,
                                "scaleY": 0.36 * scale}}
        for frame in BOOST_ICONS:
            initial[frame] = {"cell": "ui_gifticon_otomo_boost/" + frame, "x": 0, "y": 0, "scaleX": scale,
                              "scaleY": scale, "hide": not frame.endswith("_30m")}
        packs.append({"name": name, "parts": [{"name": "root"}, {"name": "ch_dummy"}]
                      + [{"name": frame} for frame in BOOST_ICONS],
                      "animations": [{"name": "icon", "fps": 30, "frames": 1, "initial": initial}]})
    return packs


def write_art(name, picture):
    gp.write_art(ART, name, picture)


def main():
    write_art("ui_gifticon", gift_picture())
    write_art("ui_user", user_picture())
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
