#!/usr/bin/env python3
"""The dojo's project ui_menu_dojo: the hall in its four looks (reserve, before, open, after) with
its footers, level panel, belt and master character; the rank-up, certificate, level reward,
season reward and record list dialogs with their rows. Written whole, with the pictures arttool
draws for it: the master and the belts (content/art/dojo/) and the level's words in each language
(content/art/words/ and its jp/, zhtw/):
    bash tools/content/generate.sh
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_missions_ui as gm  # noqa: E402
import gen_projects as gp  # noqa: E402
from gen_projects import BUTTON_FRAMES, cell, digit_parts, inst, shape_map, window_anim  # noqa: E402
import gen_giftbox_ui as gb  # noqa: E402
from gen_giftbox_ui import (button, image, list_area, maps, number, number_packs, plain, usericon_pack,  # noqa: E402
                            write_whole)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")
PROJECT = "ui_menu_dojo"
# The level reward list: its rows stand inside the frame, the scroll bar beside them.
REWARD_LIST_W = 520
LOOKS = ["dojo_reserve", "dojo_before", "dojo", "dojo_after"]
LOOK_COLOURS = {"dojo_reserve": [150, 140, 130, 255], "dojo_before": [190, 160, 120, 255],
                "dojo": [220, 180, 120, 255], "dojo_after": [240, 210, 120, 255]}
BELT_COLOURS = [[250, 250, 250, 255], [240, 220, 60, 255], [240, 140, 40, 255], [60, 160, 60, 255],
                [60, 120, 220, 255], [140, 70, 190, 255], [160, 100, 50, 255], [200, 40, 40, 255],
                [30, 30, 30, 255]]


# The level's words, by cell: not yet ranked, the first rank's word (the game's 初段 is 初 + 段)
# and the unit after a level's number (%d段). English counts every rank the same way, as Go
# players do ("1 dan", "2 dan"), so that the first reads like the ones after it.
LEVEL_WORDS = [("rank-entry", 180, {"en": "Unranked", "jp": "入門", "zhtw": "入門"}),
               ("rank-first-jp", 90, {"en": "1", "jp": "初", "zhtw": "初"}),
               ("unit", 90, {"en": "dan", "jp": "段", "zhtw": "段"})]
LEVEL_H = 60
LEVEL_IMAGE = "ui_dojo_txt_words"
LANGUAGES = ("en", "jp", "zhtw")
INK = [70, 40, 20]
MASTER_W, MASTER_H = 240, 320
# The master as the hall shows it: his picture drawn at three quarters of its size.
MASTER_SCALE = 0.75
# Above the player the game hangs him on (229 points over the hall's middle): clear of the time
# left over his halo and of his button under him.
MASTER_Y = 66
MASTER_RISE = 6
BELT_W, BELT_H = 192, 48


def level_cells():
    """Each level word's cell, side by side in the words picture: name -> (x, w)."""
    out, x = {}, 0
    for name, w, _words in LEVEL_WORDS:
        out[name] = (x, w)
        x += w
    return out


# The first rank's word ends at its cell's right and the unit starts at its cell's left, so the
# two read as one ("1 dan", 初段): English leaves a space's room between them, the other languages
# none. The cells stand side by side in the hall (level_art).
LEVEL_ALIGN = {"rank-first-jp": "right", "unit": "left"}
LEVEL_SPACE = {"en": 2, "jp": 0, "zhtw": 0}


def level_words_picture(language):
    shapes = []
    for name, w, words in LEVEL_WORDS:
        x, _w = level_cells()[name]
        size = 44 if language == "en" else 48
        align = LEVEL_ALIGN.get(name, "center")
        at = {"center": x + w / 2, "right": x + w - LEVEL_SPACE[language], "left": x + LEVEL_SPACE[language]}[align]
        shapes.append({"text": words[language], "at": [at, 46], "size": size, "color": INK, "align": align,
                       "outline": [255, 250, 235], "outlineWidth": 3, "width": w - 10})
    return {"width": sum(w for _n, w, _x in LEVEL_WORDS), "height": LEVEL_H, "background": [255, 255, 255, 0],
            "shapes": shapes}


def master_picture():
    """The dojo master: our round white mascot with its golden halo, grown old and wise: white
    brows and beard, a red headband, an indigo training robe with white lapels and a black belt."""
    outline = [60, 40, 70]
    white = [250, 250, 255, 255]
    robe = [50, 60, 120, 255]
    cx = MASTER_W / 2
    shapes = [
        # Robe: wide sleeves, body and the hakama's hem.
        {"poly": [[cx - 70, 170], [cx - 112, 250], [cx - 86, 268], [cx - 62, 232]], "fill": robe,
         "stroke": outline, "lineWidth": 4},
        {"poly": [[cx + 70, 170], [cx + 112, 250], [cx + 86, 268], [cx + 62, 232]], "fill": robe,
         "stroke": outline, "lineWidth": 4},
        {"poly": [[cx - 72, 166], [cx + 72, 166], [cx + 96, 314], [cx - 96, 314]], "fill": robe,
         "stroke": outline, "lineWidth": 4},
        # The crossed white lapels.
        {"poly": [[cx - 44, 166], [cx - 18, 166], [cx + 26, 232], [cx + 6, 232]], "fill": white,
         "stroke": outline, "lineWidth": 3},
        {"poly": [[cx + 44, 166], [cx + 18, 166], [cx - 14, 214], [cx - 26, 196]], "fill": white,
         "stroke": outline, "lineWidth": 3},
        # Hands out of the sleeves.
        {"circle": [cx - 96, 262, 14], "fill": white, "stroke": outline, "lineWidth": 3},
        {"circle": [cx + 96, 262, 14], "fill": white, "stroke": outline, "lineWidth": 3},
        # The black belt with its knot and hanging ends.
        {"rect": [cx - 80, 226, 160, 22], "fill": [30, 30, 35, 255], "radius": 4, "stroke": outline,
         "lineWidth": 3},
        {"poly": [[cx - 4, 244], [cx - 26, 292], [cx - 10, 296], [cx + 4, 250]], "fill": [30, 30, 35, 255],
         "stroke": outline, "lineWidth": 3},
        {"poly": [[cx + 2, 244], [cx + 30, 288], [cx + 16, 296], [cx - 4, 250]], "fill": [30, 30, 35, 255],
         "stroke": outline, "lineWidth": 3},
        {"rect": [cx - 14, 224, 28, 26], "fill": [45, 45, 50, 255], "radius": 6, "stroke": [120, 120, 130],
         "lineWidth": 2},
        # The halo over the head.
        {"rect": [cx - 40, 6, 80, 22], "fill": [255, 255, 255, 0], "radius": 11, "stroke": [250, 200, 40],
         "lineWidth": 6},
        # The head: the mascot's round white face.
        {"circle": [cx, 104, 70], "fill": white, "stroke": outline, "lineWidth": 4},
        # Red headband with its knot's tails on the side.
        {"rect": [cx - 66, 60, 132, 18], "fill": [210, 50, 50, 255], "radius": 6, "stroke": outline,
         "lineWidth": 3},
        {"poly": [[cx + 62, 64], [cx + 100, 52], [cx + 96, 70], [cx + 64, 76]], "fill": [210, 50, 50, 255],
         "stroke": outline, "lineWidth": 3},
        {"poly": [[cx + 62, 70], [cx + 98, 86], [cx + 88, 98], [cx + 60, 80]], "fill": [210, 50, 50, 255],
         "stroke": outline, "lineWidth": 3},
        # Bushy white brows over narrow, calm eyes.
        {"poly": [[cx - 52, 92], [cx - 14, 86], [cx - 12, 96], [cx - 48, 102]], "fill": [235, 235, 240, 255],
         "stroke": outline, "lineWidth": 2},
        {"poly": [[cx + 52, 92], [cx + 14, 86], [cx + 12, 96], [cx + 48, 102]], "fill": [235, 235, 240, 255],
         "stroke": outline, "lineWidth": 2},
        {"rect": [cx - 40, 106, 22, 6], "fill": [50, 30, 70, 255], "radius": 3},
        {"rect": [cx + 18, 106, 22, 6], "fill": [50, 30, 70, 255], "radius": 3},
        {"circle": [cx - 48, 126, 8], "fill": [250, 160, 180, 255]},
        {"circle": [cx + 48, 126, 8], "fill": [250, 160, 180, 255]},
        # Moustache and a long beard over the robe.
        {"poly": [[cx, 124], [cx - 36, 138], [cx - 50, 130], [cx - 30, 122]], "fill": [235, 235, 240, 255],
         "stroke": outline, "lineWidth": 2},
        {"poly": [[cx, 124], [cx + 36, 138], [cx + 50, 130], [cx + 30, 122]], "fill": [235, 235, 240, 255],
         "stroke": outline, "lineWidth": 2},
        {"poly": [[cx - 26, 138], [cx + 26, 138], [cx + 14, 196], [cx, 214], [cx - 14, 196]],
         "fill": [240, 240, 245, 255], "stroke": outline, "lineWidth": 3},
    ]
    return {"width": MASTER_W, "height": MASTER_H, "background": [255, 255, 255, 0], "shapes": shapes}


def belts_picture():
    """A belt per colour, side by side: the band, its knot and the two ends hanging from it."""
    shapes = []
    for i, colour in enumerate(BELT_COLOURS):
        x = i * BELT_W
        dark = [max(0, c - 70) for c in colour[:3]]
        fill = colour[:3] + [255]
        shapes += [
            {"rect": [x + 4, 8, BELT_W - 8, 18], "fill": fill, "radius": 4, "stroke": dark, "lineWidth": 3},
            {"poly": [[x + 92, 22], [x + 70, 44], [x + 82, 46], [x + 98, 28]], "fill": fill, "stroke": dark,
             "lineWidth": 3},
            {"poly": [[x + 100, 22], [x + 124, 42], [x + 112, 46], [x + 94, 28]], "fill": fill, "stroke": dark,
             "lineWidth": 3},
            {"rect": [x + 84, 4, 24, 26], "fill": fill, "radius": 6, "stroke": dark, "lineWidth": 3},
        ]
    return {"width": BELT_W * len(BELT_COLOURS), "height": BELT_H, "background": [255, 255, 255, 0],
            "shapes": shapes}


def write_art():
    words = os.path.join(ART, "words")
    for language in LANGUAGES:
        gp.write_art(words if language == "en" else os.path.join(words, language), LEVEL_IMAGE,
                     level_words_picture(language))
    gp.write_art(os.path.join(ART, "dojo"), "ui_dojo_master", master_picture())
    gp.write_art(os.path.join(ART, "dojo"), "ui_dojo_belts", belts_picture())


def art_maps():
    belts = {"name": "ui_dojo_belt", "image": "ui_dojo_belts.png", "wrap": 0, "filter": 1,
             "cells": [cell("ui_dojo_belt_%02d" % n, BELT_W, BELT_H, BELT_W * (n - 1)) for n in range(1, 10)]}
    frames = shape_map("ui_dojo_certificate", PROJECT + "_certificate.png", 10 * 64, 64, [245, 235, 200, 255],
                       [cell("certificate_%02d" % n, 64, 64, 64 * (n - 1)) for n in range(1, 11)], 4,
                       [170, 120, 40, 255])
    stamps = shape_map("ui_dojo_certificate_stamp", PROJECT + "_stamp.png", 10 * 48, 48, [210, 60, 50, 255],
                       [cell("dojo_certificate_stamp_%02d" % n, 48, 48, 48 * (n - 1)) for n in range(1, 11)], 3,
                       [120, 20, 20, 255])
    # The level's words: one picture per language with the same cells.
    texts = {"name": "ui_dojo_txt", "image": LEVEL_IMAGE + ".png", "wrap": 0, "filter": 1,
             "cells": [cell(n, w, LEVEL_H, x) for n, (x, w) in level_cells().items()]}
    master = {"name": "ui_qurogami_dojo", "image": "ui_dojo_master.png", "wrap": 0, "filter": 1,
              "cells": [cell("qurogami", MASTER_W, MASTER_H)]}
    halls = [shape_map("ui_dojo_hall_" + look, PROJECT + "_hall_%s.png" % look, 64, 64, LOOK_COLOURS[look],
                       [cell("hall", 64, 64)], 3, [120, 80, 40, 255]) for look in LOOKS]
    return [belts, frames, stamps, texts, master] + halls


def pack(name, anims, items, frames=1):
    """A pack whose animations all show the items; anims: [(name, {part: extra state})]."""
    parts = [{"name": "root"}] + [p for p, _ in items]
    out = []
    for a, extra in anims:
        initial = {p["name"]: dict(s) for p, s in items}
        for n, e in extra.items():
            initial[n].update(e)
        out.append({"name": a, "fps": 30, "frames": frames, "initial": initial})
    return {"name": name, "parts": parts, "animations": out}


def at(name, target, frames, x, y, **extra):
    part, state = inst(name, target, frames)
    state.update({"x": x, "y": y})
    state.update(extra)
    return part, state


# The level's number: its digits a little larger than the counters', their right end a space's
# room before the unit's word (which starts 3 right of the level's middle).
RANK_DIGITS_SCALE = 1.4
RANK_DIGITS_END = 12


def level_art(x, y):
    """The level: the not-yet-ranked word; or the first rank's word or the number, then the unit;
    the belt below."""
    first_x = x - 45
    unit_x = x + 48
    return [image("ui_dojo_txt_rank-entry", "ui_dojo_txt/rank-entry", x, y),
            image("ui_dojo_txt_rank-first-jp", "ui_dojo_txt/rank-first-jp", first_x, y, hide=True),
            # The number's digits as tall as the words' letters, ending just before the unit
            # however many they are; digits hang below their part: the number stands level with
            # the words.
            at("num_set_dojo_rank", "num_set_dojo/rank", 1, x + RANK_DIGITS_END, y + 18 * RANK_DIGITS_SCALE,
               hide=True, scaleX=RANK_DIGITS_SCALE, scaleY=RANK_DIGITS_SCALE),
            image("ui_dojo_txt_unit", "ui_dojo_txt/unit", unit_x, y, hide=True),
            image("ui_dojo_belt", "ui_dojo_belt/ui_dojo_belt_01", x, y - 62, scaleX=0.8, scaleY=0.8)]


def word(name, x, y, width, height=34):
    """A word of the label table (content/labels.json) fitted into a box of that size."""
    return image(name, "dot/dot", x, y, scaleX=width / 8, scaleY=height / 8)


def icon_parts(x, y):
    return [image("usericon", "ui_user/ui_usericon_dummy", x, y),
            image("ui_usericon_dummy", "ui_user/ui_usericon_qurogami", x, y),
            plain("medal", x + 40, y - 40), image("ui_medal_dummy", "dot/dot", x + 40, y - 40, scaleX=3, scaleY=3)]


def small_packs(packs):
    number_packs(packs)
    usericon_pack(packs)
    digits, initial = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 3, "center", comma=False)
    _same, ending = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 3, "right", comma=False)
    packs.append({"name": "num_set_dojo", "parts": [{"name": "root"}] + digits,
                  "animations": [{"name": "num", "fps": 30, "frames": 1, "initial": initial},
                                 {"name": "rank", "fps": 30, "frames": 1, "initial": ending}]})
    # The reward's amount, then its icon close after it ("300 coins"), both level with the
    # amount's digits: the amount grows leftward, away from the icon that says what it counts.
    packs.append(pack("num_set_dojo-reward", [("reward", {})], [
        image("icon", "ui_gifticon/ui_gifticon_coin", 45, -14, scaleX=0.6, scaleY=0.6),
        number("num_set_right_num_5digit_1", 5, 0, 0)]))
    looks = [("before", {})] + [("wait_%d" % n, {}) for n in range(1, 5)]
    master = pack("anm_qurogami_dojo", looks, [image("body", "ui_qurogami_dojo/qurogami", 0, MASTER_Y,
                                                     scaleX=MASTER_SCALE, scaleY=MASTER_SCALE)], frames=40)
    # He breathes by the same small rise in every look, each at its own pace: a rise any higher
    # takes his halo into the time left above him.
    for i, a in enumerate(master["animations"]):
        a["keys"] = {"body": {"y": [[0, MASTER_Y], [12 + 4 * i, MASTER_Y + MASTER_RISE], [39, MASTER_Y]]}}
    packs.append(master)
    packs.append(pack("map_dojo_bg", [("bg", {})], [
        image("season_board", "panel/panel", 0, 0, scaleX=8, scaleY=1.6), plain("systemfont_season", 0, 0)]))
    for name, anim in (("menu_footer_dojo", "menu_footer_dojo"), ("menu_footer_dojo_d", "menu_footer_d")):
        packs.append(pack(name, [(anim, {})], [
            image("base", "panel/panel", 0, 0, scaleX=23, scaleY=3.4),
            at("button_all_foot_friend_1", "btn/std", BUTTON_FRAMES, -200, 0, scaleX=1.1),
            at("button_footer_dojorank", "btn/std", BUTTON_FRAMES, 150, 0, scaleX=1.1)]))


def hall_pack():
    items = [image("hall", "ui_dojo_hall_dojo/hall", 0, 0, scaleX=750 / 64, scaleY=1334 / 64),
             at("map_dojo_bg", "map_dojo_bg/bg", 1, 0, 520),
             # The game writes the season's end in white: it stands on a dark plate.
             gb.date_plate(0, 450), plain("systemfont_time", 0, 450),
             # Under the master's buttons, on a panel of their own as wide as the hall: the next
             # rank's reward and the clears still needed for it, each after its word on its line
             # (the reward's icon and amount, and the centred count, stand level with the word).
             image("ui_dojo_rank_panel", "panel/panel", 0, 10, scaleX=640 / 32, scaleY=180 / 32),
             word("ui_txt_dojo_next_reward", -110, 50, 380, 50),
             at("num_set_dojo-reward", "num_set_dojo-reward/reward", 1, 190, 64),
             word("ui_txt_dojo_clears_left", -110, -30, 380, 50),
             at("num_set_dojo_play", "num_set_dojo/num", 1, 150, -12),
             # Where the play button stands: until the last stage of the map is cleared the dojo
             # takes no play, and the hall says what opens it.
             word("ui_txt_dojo_before", 0, -300, 600, 110)]
    items += level_art(-200, 330) + icon_parts(-200, 160)
    # Where the master stands; the game puts him there and hides these.
    items += [image("before", "ui_qurogami_dojo/qurogami", 0, 229 + MASTER_Y, scaleX=MASTER_SCALE, scaleY=MASTER_SCALE,
                    opacity=90),
              image("wait_1", "ui_qurogami_dojo/qurogami", 0, 229 + MASTER_Y, scaleX=MASTER_SCALE, scaleY=MASTER_SCALE,
                    opacity=90),
              at("menu_footer_dojo_menu_footer_d_1", "menu_footer_dojo_d/menu_footer_d", 1, 0, -600),
              at("menu_footer_dojo", "menu_footer_dojo/menu_footer_dojo", 1, 0, -600)]
    # The buttons beside another stand on faces wide enough for their words to read at the size of
    # their neighbour's: the rank rewards right of the master's button, the map and the
    # certificates a row along the bottom.
    buttons = [("button_normalmap", -236, -470, 1.1), ("button_dojo_reward", 222, 140, 1.3),
               ("button_dojo_stage", 0, -300, 0.7), ("button_common_info", 280, 450, 0.7),
               ("button_dojo_past-certificate", 236, -470, 1.1)]
    items += [at(b, "btn/std", BUTTON_FRAMES, x, y, scaleX=sx) for b, x, y, sx in buttons]
    # Under the master: his button, wide enough for its word, asks him how the dojo works.
    items.append(at("button_dummy_qurogami", "btn/std", BUTTON_FRAMES, 0, 140, scaleX=1.4))
    # Above the whole hall: the map's dialogs open just below it.
    items.append(plain("menu_header_menu_header_1", 0, 600))
    anims = []
    for look in LOOKS:
        reserve = look == "dojo_reserve"
        waits = look in ("dojo", "dojo_after")
        # Without a dojo event there is no season to name: the reserve look hangs no season plate.
        extra = {"menu_footer_dojo_menu_footer_d_1": {"hide": not reserve}, "menu_footer_dojo": {"hide": reserve},
                 "before": {"hide": waits}, "wait_1": {"hide": not waits}, "map_dojo_bg": {"hide": reserve},
                 "ui_date_plate": {"hide": reserve},
                 "button_dojo_stage": {"hide": look == "dojo_before"},
                 "ui_txt_dojo_before": {"hide": look != "dojo_before"},
                 "hall": {"cell": "ui_dojo_hall_%s/hall" % look}}
        anims.append((look, extra))
    p = pack("map_dojo", anims, items, frames=2)
    for a in p["animations"]:
        a["canvas"] = [750, 1334]
        a["pivot"] = [0.5, 0.5]
    return p


def flat_dialog(name, anim, items, buttons, body=(10, 12), frames=gp.WINDOW_FRAMES, labels=gp.WINDOW_LABELS,
                scales=None):
    """A dialog whose parts sit on the dialog's own player; scales: a button's own (x, y) scale."""
    parts = [{"name": "root"}, {"name": "body"}] + [p for p, _ in items]
    initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": body[0], "scaleY": body[1]}}
    for p, s in items:
        initial[p["name"]] = dict(s)
    for b, x, y in buttons:
        part, state = inst(b, "btn/std", BUTTON_FRAMES)
        parts.append(part)
        sx, sy = (scales or {}).get(b, (0.6, 0.8))
        state.update({"x": x, "y": y, "scaleX": sx, "scaleY": sy})
        state["instance"]["end"] = BUTTON_FRAMES - 1
        initial[b] = state
    return {"name": name, "parts": parts, "animations": [window_anim(anim, initial, frames=frames, labels=labels)]}


def holder(name, items):
    return pack("holder_" + name, [(name, {})], items)


def certificate_pack():
    """The certificate as drawn into the 750 x 750 picture: frame, stamp, level, icon, texts."""
    items = [image("certificate_1", "ui_dojo_certificate/certificate_01", 0, 0, scaleX=11, scaleY=11),
             image("dojo_certificate_stamp_1", "ui_dojo_certificate_stamp/dojo_certificate_stamp_01", 250, -250,
                   scaleX=2, scaleY=2),
             plain("systemfont_round", 0, 250), plain("systemfont_name", 0, -180)]
    items += level_art(0, 80) + icon_parts(-200, -180)
    return pack("dlg_dojo_certificate", [("dlg_dojo_certificate", {})], items)


def ranking_row_pack():
    """A ranked player's row, 580 x 120 from its lower-left corner: rank badge or number, icon,
    name, title, characters, level and belt; the own row is framed."""
    # A badge holds its rank's digits whole (centred digits lean half a digit left).
    badges = [at("ui_badge_rank_%d" % n, "dojo_rank_place_%d/place" % n, 1, 45, 60, hide=True) for n in (1, 2, 3)]
    items = [image("base", "panel/panel", 290, 60, scaleX=17.5, scaleY=3.5),
             image("own_frame", "frame/frame", 290, 60, scaleX=9, scaleY=1.8, opacity=110)] + badges
    # A place from 4 stands on a plate of the badges' size, its digits narrower than tall so that
    # three fit on it at a height that reads.
    items += [image("ui_badge_rank_none", "frame/frame", 45, 60, scaleX=1.2, scaleY=1.2),
              plain("num_rank", 45, 60),
              at("num_set_center_num_rank_1", "num_set_center/num_rank", 1, 45 + 14 * 0.6, 60 + 18 * 0.9,
                 scaleX=0.6, scaleY=0.9),
              at("set_usericon_usericon_1", "set_usericon/usericon", 1, 130, 60),
              at("set_usericon_usericon_2", "set_usericon/usericon", 1, 130, 60), plain("set_usericon", 130, 60),
              plain("medal", 165, 95), image("ui_medal_dummy", "dot/dot", 165, 95, scaleX=3, scaleY=3),
              # The name and title, written at sizes meant for a larger screen, are drawn larger,
              # clear of the title's medal on the picture's corner.
              plain("systemfont_name", 200, 98, scaleX=1.3, scaleY=1.3),
              plain("systemfont_titlename", 200, 66, scaleX=1.5, scaleY=1.5),
              plain("ui_dummy_systemfont_title", 280, 66, sizeX=320, sizeY=40)]
    for n in range(1, 4):
        # The character drawn on the part takes its scale: the friend rows' size.
        items += [image("ch_dummy_%d" % n, "dot/dot", 210 + 50 * (n - 1), 24, scaleX=0.5, scaleY=0.5),
                  plain("ch_shadow_%d" % n, 210 + 50 * (n - 1), 15)]
    items += [plain("systemfont_dojo-rank", 498, 80, scaleX=1.2, scaleY=1.2),
              image("ui_dojo_belt", "ui_dojo_belt/ui_dojo_belt_01", 498, 40, scaleX=0.5, scaleY=0.5),
              at("button_dummy_prof_icon", "btn/std", BUTTON_FRAMES, 130, 60, scaleX=0.4, scaleY=1.2, opacity=1)]
    return pack("set_user_dojo-rank", [
        ("set_user_dojo-rank", {"own_frame": {"hide": True}, "set_usericon_usericon_1": {"hide": True}}),
        ("set_user_dojo-rank_own", {"set_usericon_usericon_2": {"hide": True}})], items)


def ranking_dialog_pack(packs):
    """The season rankings: one dialog, a layout per season, each with its own list part."""
    layouts = ["dlg_dojo_ranking", "dlg_dojo_ranking_past"]
    for name in layouts:
        items = list_area(580, 720, 300) + [plain("systemfont_season", -80, 400, scaleX=1.2, scaleY=1.2)]
        # Over the list while it holds no row: a ranking with nobody in it says so.
        items.append(word("ui_txt_dojo_ranking_empty", 0, 200, 480, 100))
        if name == "dlg_dojo_ranking":
            # "Top 10": the ranking's reach after its word.
            items += [number("num_set_right_num_3digit_1", 3, 250, 405, 0.9),
                      image("ui_txt_dojo_top", "dot/dot", 100, 389, scaleX=100 / 8, scaleY=42 / 8)]
        packs.append(holder(name, items))
    parts = [{"name": "root"}, {"name": "body"}]
    parts += [inst(name, "holder_%s/%s" % (name, name), 1)[0] for name in layouts]
    close, close_state = inst("button_common_close2_1", "btn/std", BUTTON_FRAMES)
    close_state.update({"x": 0, "y": -500, "scaleX": 0.6, "scaleY": 0.8})
    close_state["instance"]["end"] = BUTTON_FRAMES - 1
    parts.append(close)
    anims = []
    for shown in layouts:
        # As wide as the friend rankings' frame: the rows and their scroll bar stand inside its rim.
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 11, "scaleY": 17},
                   "button_common_close2_1": dict(close_state)}
        for name in layouts:
            _, state = inst(name, "holder_%s/%s" % (name, name), 1)
            state.update({"x": 0, "y": 0, "hide": name != shown})
            initial[name] = state
        anims.append(window_anim(shown, initial))
    packs.append({"name": "anm_dlg_dojo_ranking", "parts": parts, "animations": anims})


def dialogs(packs):
    # The rank-up: the art switches at frame 35 of its opening.
    # The player's picture stands inside the body, left of the level.
    rankup = level_art(0, 200) + icon_parts(-200, 300) + [
        at("num_set_dojo-reward", "num_set_dojo-reward/reward", 1, 0, -120),
        image("ui_txt_togiftbox", "panel/panel", 0, -200, scaleX=8, scaleY=1.2),
        at("button_dummy_prof_icon", "btn/std", BUTTON_FRAMES, -200, 300, scaleX=0.4, scaleY=1.2, opacity=1)]
    packs.append(flat_dialog("anm_dojo_rankup", "dojo_rankup", rankup, [("button_common_close2_1", 0, -330)],
                             frames=61, labels=[["open", 0], ["opened", 50], ["close", 52], ["closed", 60]]))
    packs.append(certificate_pack())
    cert = [at("dlg_dojo_certificate", "dlg_dojo_certificate/dlg_dojo_certificate", 1, 0, 100, scaleX=0.8,
               scaleY=0.8)]
    # The share buttons in two rows of two: four across leave "Instagram" too narrow a face to read.
    share = [("button_share_twitter", -95, -315), ("button_share_instagram", 95, -315),
             ("button_share_share_other", -95, -381), ("button_rendition_save_img_1", 95, -381),
             ("button_common_close2_1", 0, -460)]
    packs.append(flat_dialog("anm_dlg_dojo_certificate", "dlg_dojo_certificate", cert, share, body=(11, 16),
                             scales={b: (1.1, 0.9) for b, _, _ in share[:4]}))

    # The level reward list and its rows, as wide as the list (its scroll bar stands beside it,
    # inside the frame): the rank, its reward's amount just left of the reward's icon, and on the
    # right the tick, with the Clear badge beside it once the rank is reached.
    w = REWARD_LIST_W
    row = [image("base", "panel/panel", w / 2, 45, scaleX=w / 32, scaleY=2.6), plain("systemfont_dojo-rank", 90, 45),
           image("ui_icon_coin", "ui_gifticon/ui_gifticon_coin", 328, 45, scaleX=0.6, scaleY=0.6),
           number("num_set_right_num_5digit_1", 5, 300, 57, 0.6),
           image("ui_dialog_subbase_black", "dot/dot", w / 2, 45, scaleX=w / 8, scaleY=11, opacity=90),
           image("ui_badge_clear", "dot/dot", w - 110, 45, scaleX=110 / 8, scaleY=44 / 8),
           image("ui_mission_img_none", "mark/none", w - 35, 45),
           image("ui_mission_img_done", "mark/done", w - 35, 45)]
    packs.append(pack("set_dojo_reward", [("set_dojo_reward", {})], row))
    packs.append(pack("set_dojo_reward_complete", [("set_dojo_reward_complete", {})], [
        image("base", "frame/frame", REWARD_LIST_W / 2, 60, scaleX=REWARD_LIST_W / 64, scaleY=1.8)]))
    # The game writes the season small; the part draws it large enough to read.
    packs.append(holder("dlg_dojo_rank-reward", list_area(REWARD_LIST_W, 700, 280)
                        + [plain("systemfont_season", 0, 330, scaleX=1.3, scaleY=1.3)]))
    packs.append(flat_dialog("anm_dlg_dojo_rank-reward", "dlg_dojo_rank-reward",
                             [at("dlg_dojo_rank-reward", "holder_dlg_dojo_rank-reward/dlg_dojo_rank-reward", 1, 0, 0)],
                             [("button_common_close2_1", 0, -480)], body=(10, 16)))

    # The season reward: the rank, the own row and the reward's one-row list.
    digits, initial = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 3, "center", comma=False)
    packs.append({"name": "num_set_center", "parts": [{"name": "root"}] + digits,
                  "animations": [{"name": "num_rank", "fps": 30, "frames": 1, "initial": initial}]})
    # The badges of places 1-3: a plate with the place's digit on it.
    for n in (1, 2, 3):
        packs.append(pack("dojo_rank_place_%d" % n, [("place", {})], [
            image("plate", "frame/frame", 0, 0, scaleX=1.35 - 0.05 * n, scaleY=1.35 - 0.05 * n),
            image("ui_num_place", "ui_num/ui_num_b_%d" % n, 0, 0)]))
    packs.append(ranking_row_pack())
    packs.append(pack("set_get_item", [("set_get_item", {})], [
        image("base", "panel/panel", 290, 45, scaleX=17.5, scaleY=2.6),
        image("ui_gifticon_coin", "ui_gifticon/ui_gifticon_coin", 200, 45, scaleX=0.8, scaleY=0.8),
        number("num_set_right_num_6digit_1", 6, 380, 45, 0.7)]))
    packs.append(holder("dlg_dojo_reward", list_area(580, 100, -60) + [
        at("set_user_dojo-rank", "set_user_dojo-rank/set_user_dojo-rank", 1, -290, 60)]))
    packs.append(flat_dialog("anm_dlg_dojo_reward", "dlg_dojo_reward",
                             [at("dlg_dojo_reward", "holder_dlg_dojo_reward/dlg_dojo_reward", 1, 0, 0)],
                             [("button_common_close2_1", 0, -260)], body=(10, 9)))

    ranking_dialog_pack(packs)

    # The record list: the latest and best certificates over the list of past seasons.
    packs.append(pack("set_dojo_record_past", [("set_dojo_record_past", {})], [
        image("base", "panel/panel", 290, 45, scaleX=17.5, scaleY=2.6), plain("systemfont_season", 150, 45),
        plain("systemfont_dojo-rank", 420, 45)]))
    packs.append(holder("dlg_dojo_recordlist", list_area(580, 360, -60)))
    record = [at("dlg_dojo_recordlist", "holder_dlg_dojo_recordlist/dlg_dojo_recordlist", 1, 0, 0)]
    for name, x in (("certificate_last", -150), ("certificate_best", 150)):
        record.append(at(name, "dlg_dojo_certificate/dlg_dojo_certificate", 1, x, 260, scaleX=0.36, scaleY=0.36))
    packs.append(flat_dialog("anm_dlg_dojo_recordlist", "dlg_dojo_recordlist", record,
                             [("button_dummy_certificate_1", -150, 260), ("button_dummy_certificate_2", 150, 260),
                              ("button_footer_dojorank_past", 0, -470), ("button_common_close2_1", 0, -560)],
                             body=(10, 18)))
    for a in packs[-1]["animations"]:
        for b in ("button_dummy_certificate_1", "button_dummy_certificate_2"):
            a["initial"][b].update({"scaleX": 1.2, "scaleY": 3.4, "opacity": 1})


def fade_pack():
    """The hall's window: the map hangs on "layout" and fades in and out with the window."""
    return {"name": "anm_layout_fade", "parts": [{"name": "root"}, {"name": "layout"}],
            "animations": [window_anim("layout_fade", {"layout": {"cell": "dot/dot", "x": 0, "y": 0}})]}


def main():
    write_art()
    packs = [gp.button_pack(), fade_pack()]
    small_packs(packs)
    packs.append(hall_pack())
    dialogs(packs)
    write_whole(PROJECT, packs, art_maps() + [gm.mark_map(), gb.date_plate_map(PROJECT)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
