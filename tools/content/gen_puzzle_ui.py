"""The play window's own packs of the puzzle screen's project (ui_puzzle): the window and its
board layouts, header, footer, turn flags, skill buttons, item badges, cut-ins, effects, mission
panels and select texts. gen_projects.py calls extend() while it writes content/abp/ui_puzzle.json;
the banners with words are drawn by arttool in each language from content/art/words/, and the signs
and flags from content/art/ui_puzzle_marks.json, both written here too (the event point boost's
rates are number_marks.py's).

Parts whose player the window drives (plays, waits for its end) are plain parts: the window's own
player hangs on them and runs by its own clock, while an instance part follows its parent's
timeline and would never end. Parts that only show are instances.

Layout coordinates: the window stands at the screen's centre, so (0, 0) is the middle of the
750 x 1334 design; the header hangs from y 667, the footer stands on y -667.
"""
import json
import math
import os

import number_marks

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")

BOARD_SUFFIXES = ["25", "34", "43", "52", "61"]
# Cell (0, 0) of each board size and the cells per axis (the board code's geometry).
BOARD_BASE_Y = [218, 244, 291, 323, 385]
OPEN_LABELS = [["open", 0], ["opened", 6], ["close", 8], ["closed", 14]]
DROPS = ["drop_a_1", "drop_a_2", "drop_a_3", "drop_b_1", "drop_b_2", "drop_b_3", "drop_c_1", "drop_c_2",
         "drop_c_3", "drop_f_1", "drop_f_2"]
DIRECTIONS = ["r", "l"]

# Word banners: cell name, words by language, fill, text colour. One 480 x 56 cell each, stacked, in
# a picture drawn once per language with the same cells (content/art/words/, built under
# localized/<language>/ui/ for the other languages, which that language's search path finds first).
BANNERS = [
    ("txt_mission", {"en": "MISSION", "jp": "ミッション", "zhtw": "任務"}, [70, 110, 200], [255, 255, 255]),
    ("txt_boss", {"en": "BOSS MISSION", "jp": "ボスミッション", "zhtw": "頭目任務"}, [150, 60, 160], [255, 255, 255]),
    ("txt_clear", {"en": "STAGE CLEAR!", "jp": "ステージクリア！", "zhtw": "過關！"}, [250, 200, 60], [120, 50, 10]),
    ("txt_failed", {"en": "NO MORE MOVES", "jp": "手数がなくなった", "zhtw": "步數用完了"}, [200, 70, 70],
     [255, 255, 255]),
    ("txt_bonus", {"en": "BONUS!", "jp": "ボーナス！", "zhtw": "獎勵！"}, [250, 200, 60], [120, 50, 10]),
    ("txt_shuffle", {"en": "SHUFFLE", "jp": "シャッフル", "zhtw": "重新洗牌"}, [70, 160, 120], [255, 255, 255]),
    ("txt_shuffle_2", {"en": "NO MOVES LEFT: SHUFFLE", "jp": "消せるコマがないのでシャッフル",
                       "zhtw": "沒有可消除的棋子，重新洗牌"}, [70, 160, 120], [255, 255, 255]),
    ("txt_moves_plus", {"en": "MOVES +", "jp": "手数＋", "zhtw": "步數＋"}, [70, 110, 200], [255, 255, 255]),
    ("txt_scoreup", {"en": "SCORE UP", "jp": "スコアアップ", "zhtw": "分數提升"}, [250, 150, 40], [255, 255, 255]),
    ("txt_restart", {"en": "CONTINUE!", "jp": "コンティニュー！", "zhtw": "接關！"}, [70, 160, 120], [255, 255, 255]),
    ("txt_item_select", {"en": "TAP A PIECE FOR THE ITEM", "jp": "アイテムを使うコマをタップ",
                         "zhtw": "點一下要使用道具的棋子"}, [255, 250, 235], [120, 60, 20]),
    ("txt_skill_select", {"en": "TAP A TARGET", "jp": "ねらうコマをタップ", "zhtw": "點一下目標"}, [255, 250, 235],
     [120, 60, 20]),
    # A skill with no target fires at a tap anywhere on the board: its text says so.
    ("txt_skill_whole", {"en": "WHOLE BOARD: TAP TO USE", "jp": "盤面全体にきく：タップで使う",
                         "zhtw": "對整個盤面生效：點一下使用"},
     [255, 250, 235], [120, 60, 20]),
    ("txt_skill_probablly", {"en": "IT MAY WORK: TAP TO USE", "jp": "きくかもしれない：タップで使う",
                             "zhtw": "可能會生效：點一下使用"}, [255, 250, 235],
     [120, 60, 20]),
    ("txt_skill_random", {"en": "AT RANDOM: TAP TO USE", "jp": "ランダムにきく：タップで使う",
                          "zhtw": "隨機生效：點一下使用"}, [255, 250, 235],
     [120, 60, 20]),
    # The three refusals say why: nothing on the board for it now; a kind a boss stage refuses; a
    # stage that holds none of the gimmicks the kind acts on.
    ("txt_skill_not", {"en": "NOTHING TO ACT ON NOW", "jp": "今はきく相手がありません", "zhtw": "現在沒有可作用的對象"},
     [230, 230, 230], [110, 110, 110]),
    ("txt_skill_not_2", {"en": "NOT IN A BOSS STAGE", "jp": "ボスステージでは使えません",
                         "zhtw": "頭目關卡無法使用"}, [230, 230, 230], [110, 110, 110]),
    ("txt_skill_not_3", {"en": "NO TARGETS IN THIS STAGE", "jp": "このステージに対象がありません",
                         "zhtw": "本關卡沒有可作用的目標"}, [230, 230, 230], [110, 110, 110]),
    ("txt_moves", {"en": "MOVES", "jp": "手数", "zhtw": "步數"}, [40, 50, 110], [255, 255, 255]),
    ("txt_score", {"en": "SCORE", "jp": "スコア", "zhtw": "分數"}, [40, 50, 110], [255, 255, 255]),
    ("txt_ok", {"en": "OK!", "jp": "OK！", "zhtw": "達成！"}, [250, 200, 60], [120, 50, 10]),
    ("txt_goal", {"en": "GOAL", "jp": "ゴール", "zhtw": "終點"}, [70, 160, 120], [255, 255, 255]),
    ("txt_eventpoint", {"en": "EVENT PT", "jp": "イベントPt", "zhtw": "活動點數"}, [230, 120, 170], [255, 255, 255]),
    ("txt_first", {"en": "FIRST CLEAR", "jp": "初クリア", "zhtw": "首次過關"}, [250, 200, 60], [120, 50, 10]),
    ("txt_clearcp", {"en": "SERIAL CLEAR", "jp": "連続クリア", "zhtw": "連續過關"}, [230, 120, 170], [255, 255, 255]),
    ("txt_craft", {"en": "CRAFT PT", "jp": "クラフトPt", "zhtw": "工坊點數"}, [200, 140, 60], [255, 255, 255]),
    ("txt_sugoroku", {"en": "CLEARS", "jp": "クリア数", "zhtw": "過關數"}, [90, 160, 200], [255, 255, 255]),
    ("txt_drop", {"en": "DROP", "jp": "ドロップ", "zhtw": "掉落"}, [120, 200, 90], [255, 255, 255]),
    ("txt_boost", {"en": "x", "jp": "x", "zhtw": "x"}, [230, 120, 170], [255, 255, 255]),
    ("txt_boss_life", {"en": "BOSS HP", "jp": "ボスの体力", "zhtw": "頭目體力"}, [40, 50, 110], [255, 255, 255]),
    # White on a deep orange: the pale orange of the big effect's band is too close to white for
    # letters this small.
    ("txt_scoreup_badge", {"en": "SCORE UP", "jp": "スコアアップ", "zhtw": "分數提升"}, [185, 65, 10], [255, 255, 255]),
]
LANGUAGES = ("en", "jp", "zhtw")
BANNER_IMAGE = "ui_puzzle_banner_words"
BANNER_W, BANNER_H = 480, 56
# The header's labels are read at half size in a window: their words fill the banner's height.
HEADER_LABELS = ("txt_moves", "txt_score", "txt_scoreup", "txt_boss_life")
HEADER_LABEL_SCALE = 0.6
# The header's Score Up pill is shown at one scale across and down, so its letters keep their
# shape: its cell is as narrow as the words need, not a banner's width.
BANNER_WIDTHS = {"txt_scoreup_badge": 220}
SCOREUP_BADGE_SCALE = 0.72
# The moves word is a little narrower than tall: its pill ends at the window's edge and short of
# the score plate.
MOVES_LABEL_SCALE_X = 0.52

# Signs and flags, in rows of 64-pixel cells of a picture of their own: name, drawing (shapes in a
# 64 x 64 box), cell height. The flags are pennants that fill their cell.
MARK = 64
INK = [50, 40, 60]


def _pause():
    return [{"rect": [14, 10, 13, 44], "radius": 3, "fill": [255, 255, 255, 255], "stroke": INK, "lineWidth": 3},
            {"rect": [37, 10, 13, 44], "radius": 3, "fill": [255, 255, 255, 255], "stroke": INK, "lineWidth": 3}]


def _info():
    return [{"circle": [32, 32, 28], "fill": [90, 150, 240, 255], "stroke": [255, 255, 255], "lineWidth": 4},
            {"text": "?", "at": [32, 48], "size": 44, "color": [255, 255, 255]}]


def _done():
    # A tick on a green disc: a mission met, in any language.
    return [{"circle": [32, 32, 28], "fill": [70, 180, 90, 255], "stroke": [255, 255, 255], "lineWidth": 4},
            {"poly": [[14, 33], [27, 46], [51, 21], [44, 14], [27, 32], [21, 26]], "fill": [255, 255, 255, 255],
             "stroke": [30, 90, 40], "lineWidth": 2}]


GOLD, GOLD_EDGE, GOLD_LIGHT = [250, 195, 50], [125, 70, 10], [255, 240, 150]


def _star_points(cx, cy, outer, inner):
    return [[round(cx + (outer if k % 2 == 0 else inner) * math.sin(math.pi * k / 5), 2),
             round(cy - (outer if k % 2 == 0 else inner) * math.cos(math.pi * k / 5), 2)] for k in range(10)]


def _star():
    # The dinner's challenge star: gold with a dark edge and a light heart, so that the dimmed (not
    # yet won) star still reads as a star.
    return [{"poly": _star_points(32, 35, 30, 13), "fill": GOLD + [255], "stroke": GOLD_EDGE, "lineWidth": 3},
            {"poly": _star_points(32, 35, 13, 6), "fill": GOLD_LIGHT + [255]}]


def _stamp():
    # The serial clear's stamp: a gold seal, a light ring inside its rim, a star at its heart.
    return [{"circle": [32, 32, 29], "fill": GOLD + [255], "stroke": GOLD_EDGE, "lineWidth": 3},
            {"circle": [32, 32, 21], "fill": [0, 0, 0, 0], "stroke": GOLD_LIGHT, "lineWidth": 3},
            {"poly": _star_points(32, 33, 15, 6.5), "fill": GOLD_LIGHT + [255], "stroke": GOLD_EDGE, "lineWidth": 1.5}]


def _arrow():
    # The facing arrow, pointing right (the left one is this mirrored): a shaft and a head, a light
    # stripe along the shaft.
    return [{"poly": [[6, 24], [34, 24], [34, 8], [60, 32], [34, 56], [34, 40], [6, 40]], "fill": GOLD + [255],
             "stroke": GOLD_EDGE, "lineWidth": 3},
            {"rect": [10, 29, 28, 5], "radius": 2, "fill": GOLD_LIGHT + [255]}]


NO = [215, 45, 45]


def _noskill():
    # A skill's lightning crossed out inside a prohibition ring: no skill in this stage, in any
    # language, small enough for the skill button's corner.
    return [{"circle": [32, 32, 27], "fill": [255, 255, 255, 255], "stroke": NO, "lineWidth": 6},
            {"poly": [[37, 8], [19, 35], [31, 35], [27, 57], [45, 27], [33, 27]], "fill": GOLD + [255],
             "stroke": GOLD_EDGE, "lineWidth": 2},
            {"poly": [[18, 13], [51, 46], [46, 51], [13, 18]], "fill": NO + [255]}]


def _pennant(fill, stroke):
    return [{"poly": [[4, 4], [60, 20], [4, 36]], "fill": fill, "stroke": stroke, "lineWidth": 3}]


MARKS = [
    ("mark_pause", _pause, MARK), ("mark_info", _info, MARK), ("mark_done", _done, MARK),
    # A flag the score has reached, by kind; and one still to reach: a white outline.
    ("flag_gold", lambda: _pennant([250, 200, 60, 255], [120, 70, 10]), 40),
    ("flag_red", lambda: _pennant([230, 70, 70, 255], [255, 255, 255]), 40),
    ("flag_high", lambda: _pennant([120, 220, 250, 255], [255, 255, 255]), 40),
    ("flag_rainbow", lambda: _pennant([200, 110, 230, 255], [255, 240, 120]), 40),
    ("flag_empty", lambda: _pennant([255, 255, 255, 70], [255, 255, 255]), 40),
    ("mark_star", _star, MARK), ("mark_stamp", _stamp, MARK), ("mark_arrow", _arrow, MARK),
    ("mark_noskill", _noskill, MARK),
]
MARK_COLUMNS = BANNER_W // MARK


def mark_rects():
    """Every sign's cell: name -> (x, y, w, h), in rows of 64-pixel cells."""
    return {name: ((i % MARK_COLUMNS) * MARK, (i // MARK_COLUMNS) * MARK, MARK, h)
            for i, (name, _draw, h) in enumerate(MARKS)}


def _moved(shapes, ox, oy):
    out = []
    for shape in shapes:
        shape = json.loads(json.dumps(shape))
        for key in ("rect", "circle"):
            if key in shape:
                shape[key][0] += ox
                shape[key][1] += oy
        if "poly" in shape:
            shape["poly"] = [[x + ox, y + oy] for x, y in shape["poly"]]
        if "at" in shape:
            shape["at"] = [shape["at"][0] + ox, shape["at"][1] + oy]
        out.append(shape)
    return out


def mark(name, x=0, y=0, w=None, h=None, **extra):
    """A sign of the window, drawn at w x h points (its cell's size when not given)."""
    cw, ch = mark_rects()[name][2:]
    state = {"cell": "ui_puzzle_marks/" + name, "x": x, "y": y,
             "scaleX": round((w or cw) / cw, 4), "scaleY": round((h or ch) / ch, 4)}
    state.update(extra)
    return state


def word(x, y, w, h, **extra):
    """A box the content build fills with the part's word in each language (content/labels.json)."""
    state = {"cell": "dot/dot", "x": x, "y": y, "scaleX": w / 8.0, "scaleY": h / 8.0}
    state.update(extra)
    return state


def banner_picture(language):
    """Each banner's pill with its words in one language; a line too long for the pill is narrowed."""
    shapes = []
    for i, (name, words, fill, ink) in enumerate(BANNERS):
        y = i * BANNER_H
        w = BANNER_WIDTHS.get(name, BANNER_W)
        shapes.append({"rect": [2, y + 2, w - 4, BANNER_H - 4], "radius": 24, "fill": fill + [255],
                       "stroke": [255, 255, 255], "lineWidth": 3})
        size, baseline, bold = 34 if len(words["en"]) <= 14 else 28, 40, 0
        if name in HEADER_LABELS:
            # Read at a fifth of this size in the window: capitals fill the pill at 52; the other
            # languages' full-height letters, lower down so they stay inside it, are drawn
            # thicker so that their finer strokes survive.
            size, baseline, bold = (52, 40, 0) if language == "en" else (48, 47, 1)
        if name in BANNER_WIDTHS:
            # Letters as tall as the pill holds them with its rim clear above and below; the
            # Japanese word's six letters, a little narrower than they are tall, fill its width.
            size, baseline, bold = (40, 42, 0) if language == "en" else (40, 45, 1)
        text = {"text": words[language], "at": [w // 2, y + baseline], "size": size, "color": ink,
                "width": w - 20}
        if bold:
            text.update({"outline": ink, "outlineWidth": bold})
        shapes.append(text)
    return {"width": BANNER_W, "height": BANNER_H * len(BANNERS), "shapes": shapes}


def write_banner_art():
    from gen_projects import write_art
    words = os.path.join(ART, "words")
    for language in LANGUAGES:
        write_art(words if language == "en" else os.path.join(words, language), BANNER_IMAGE,
                  banner_picture(language))
    rows = (len(MARKS) + MARK_COLUMNS - 1) // MARK_COLUMNS
    shapes = []
    for name, draw, _h in MARKS:
        x, y, _w, _h = mark_rects()[name]
        shapes += _moved(draw(), x, y)
    write_art(ART, "ui_puzzle_marks", {"width": BANNER_W, "height": rows * MARK, "shapes": shapes})
    number_marks.write_marks_art()


def shape_map(name, w, h, color, cells, border=0, border_color=None):
    shape = {"width": w, "height": h, "color": color}
    if border:
        shape["border"] = border
        shape["borderColor"] = border_color or [255, 255, 255, 255]
    return {"name": name, "image": "ui_puzzle_" + name + ".png", "wrap": 0, "filter": 1, "shape": shape,
            "cells": cells}


def cell(name, w, h, x=0, y=0):
    return {"name": name, "x": x, "y": y, "w": w, "h": h}


def maps(num_cells):
    bar = [cell(n, 228, 16) for n in ("ui_score_bar", "ui_score_bar2", "ui_score_bar3", "ui_score_bar_mask",
                                      "ui_puzzle_skillguage", "ui_puzzle_skillguage_mask")]
    out = [
        shape_map("bg", 75, 134, [205, 232, 214, 255], [cell("bg", 75, 134)]),
        shape_map("header", 750, 210, [60, 72, 150, 255], [cell("panel", 750, 210)], 4, [250, 250, 255, 255]),
        shape_map("footer", 750, 210, [132, 88, 52, 255], [cell("panel", 750, 210)], 4, [250, 230, 190, 255]),
        shape_map("slot", 96, 72, [255, 255, 255, 255], [cell("slot", 96, 72)], 3, [180, 190, 230, 255]),
        shape_map("board", 8, 8, [255, 255, 255, 255], [cell("board", 8, 8)]),
        shape_map("shade", 8, 8, [20, 20, 40, 255], [cell("shade", 8, 8)]),
        shape_map("light", 32, 32, [255, 248, 170, 255], [cell("light", 32, 32)]),
        shape_map("gold", 32, 32, [250, 200, 60, 255], [cell("gold", 32, 32)], 3, [150, 90, 10, 255]),
        shape_map("red", 32, 32, [225, 60, 60, 255], [cell("red", 32, 32)], 3, [255, 255, 255, 255]),
        shape_map("boss", 32, 32, [150, 60, 160, 255], [cell("boss", 32, 32)], 3, [255, 255, 255, 255]),
        shape_map("ui_puzzle", 228, 16, [255, 170, 40, 255], bar, 2, [255, 255, 255, 255]),
        shape_map("ui_dummy_common", 8, 8, [255, 255, 255, 0], [cell("dummy_common", 8, 8)]),
        # The boss's picture takes this map's place whole: the cell is the picture's size.
        shape_map("ui_dummy_boss", 256, 256, [190, 110, 200, 255], [cell("ui_dummy_boss", 256, 256)], 4,
                  [90, 30, 100, 255]),
        shape_map("ui_dummy_craft_it", 32, 32, [220, 160, 80, 255], [cell("ui_item%d" % i, 32, 32) for i in (1, 2, 3)]),
        # The event point boost's rate under the points a clear adds (the window asks for x2 .. x9).
        number_marks.rate_map("ui_event_txt", "ui_event_puzzle_txt_clear_%d", range(2, 10)),
        num_cells,
    ]
    # The puzzle items' pictures, the same as the gifts show.
    import gen_gift_icons
    gifts = [m for m in gen_gift_icons.maps() if m["name"] == "ui_gifticon"]
    out += gifts
    # The item picture the select overlay's button takes for its slot: one map per item, its
    # whole picture the stand-in cell the window swaps in.
    at = {c["name"]: c for c in gifts[0]["cells"]}
    for i in (1, 2, 3):
        icon = at["ui_gifticon_item_b-%d" % i]
        out.append({"name": "ui_button_item_b-%d" % i, "image": gifts[0]["image"], "wrap": 0, "filter": 1,
                    "cells": [cell("dummy_common", icon["w"], icon["h"], icon["x"], icon["y"])]})
    out += [
        {"name": "ui_puzzle_text", "image": BANNER_IMAGE + ".png", "wrap": 0, "filter": 1,
         "cells": [cell(n, BANNER_WIDTHS.get(n, BANNER_W), BANNER_H, 0, i * BANNER_H)
                   for i, (n, *_rest) in enumerate(BANNERS)]},
        {"name": "ui_puzzle_marks", "image": "ui_puzzle_marks.png", "wrap": 0, "filter": 1,
         "cells": [cell(n, w, h, x, y) for n, (x, y, w, h) in mark_rects().items()]},
    ]
    return out


def box(name_cell, x=0, y=0, w=None, h=None, size=None, **extra):
    """Initial state of an image part; w/h in points scale the cell of edge `size`."""
    state = {"cell": name_cell, "x": x, "y": y}
    if w is not None:
        state["scaleX"] = round(w / size[0], 4)
        state["scaleY"] = round(h / size[1], 4)
    state.update(extra)
    return state


def banner(name, x=0, y=0, scale=1.0, **extra):
    state = {"cell": "ui_puzzle_text/" + name, "x": x, "y": y, "scaleX": scale, "scaleY": scale}
    state.update(extra)
    return state


def instance(target, frames, x=0, y=0, loop=0, **extra):
    state = {"instance": {"start": 0, "end": frames - 1, "loop": loop, "flags": 1}, "x": x, "y": y}
    state.update(extra)
    return state


def inst_part(name, target):
    return {"name": name, "type": 3, "instance": target}


# Number hosts: instances of the digit layouts (copied from ui_num_all), which the number cells
# pause and fill.
NUMBERS = {"right3": "num_set_right/num_3digit", "right9": "num_set_right/num_score_header",
           "move": "num_set_center/num_move", "mission": "num_set_center/num_mission",
           "mission_header": "num_set_center/num_mission_header"}


def number(kind, x=0, y=0, scale=1.0, **extra):
    return instance(NUMBERS[kind], 2, x, y, scaleX=scale, scaleY=scale, **extra)


def anim(name, frames, initial, keys=None, labels=None, canvas=None, role=None):
    a = {"name": name, "fps": 30, "frames": frames, "initial": initial}
    if keys:
        a["keys"] = keys
    if labels:
        a["labels"] = labels
    if canvas:
        a["canvas"] = canvas
    if role:
        a["role"] = role
    return a


def fade_keys(frames, initial, fade_in=5, hold_from=None):
    """Every part fades in, holds and fades out by its last frame (a part's opacity is its own:
    the root's does not pass to the parts), so a cut-in left on its last frame shows nothing."""
    end = frames - 1
    hold = hold_from if hold_from is not None else max(end - 8, fade_in + 1)
    keys = {}
    for part, state in initial.items():
        top = state.get("opacity", 255)
        keys[part] = {"opacity": [[0, 0], [fade_in, top], [hold, top], [end, 0]]}
    return keys


def pop_keys(frames, initial, hold_from=None):
    """Comes in scaled up, settles, and fades out over its last frames."""
    keys = fade_keys(frames, initial, 5, hold_from)
    keys["root"] = {"scaleX": [[0, 1.6], [6, 1.0]], "scaleY": [[0, 1.6], [6, 1.0]]}
    return keys


class Builder:
    def __init__(self, project):
        self.p = project

    def pack(self, name, parts, animations):
        listed = ["root"] + [p if isinstance(p, str) else p["name"] for p in parts]
        assert len(set(listed)) == len(listed), name
        self.p.pack(name, [{"name": "root"}] + [{"name": p} if isinstance(p, str) else p for p in parts],
                    animations)


def window_and_layout(b):
    b.pack("anm_layout_fade", ["fade", "layout"], [anim(
        "layout_fade", 15,
        {"fade": box("shade/shade", w=750, h=1334, size=(8, 8)), "layout": {"x": 0, "y": 0}},
        {"fade": {"opacity": [[0, 255], [6, 0], [8, 0], [14, 255]]}},
        labels=OPEN_LABELS, canvas=[750, 1334], role="window")])

    parts = ["ui_puzzle_bg_001", "board_base", inst_part("layout_header", "layout_header_normal/layout_header_normal_1"),
             inst_part("layout_footer_layout_footer_1", "layout_footer/layout_footer_normal"),
             "eff_light_eff_light_skill_1",
             inst_part("button_puzzle_stop_button_p_1", "btn/square"), "pause_mark",
             inst_part("button_puzzle_info", "btn/square"), "info_mark",
             "layout_puzzle_eventpoint", "anm_eff_point_craft",
             inst_part("layout_puzzle_clearcp_count", "anm_layout_counter/clearcp_count"),
             inst_part("layout_puzzle_clearcp_count_cl", "anm_layout_counter/clearcp_count_cl"),
             inst_part("layout_puzzle_clear_sugoroku", "anm_layout_counter/clear_sugoroku"),
             "clearcp_bonus"]
    anims = []
    for board, suffix in enumerate(BOARD_SUFFIXES, start=1):
        span = board + 4
        top = BOARD_BASE_Y[board - 1] + 48
        bottom = BOARD_BASE_Y[board - 1] - (2 * span - 2) * 49 - 48
        initial = {
            "ui_puzzle_bg_001": box("bg/bg", w=750, h=1334, size=(75, 134)),
            "board_base": box("board/board", y=(top + bottom) / 2, w=700, h=top - bottom, size=(8, 8), opacity=70),
            "layout_header": instance("layout_header_normal/layout_header_normal_1", 1, 0, 667),
            "layout_footer_layout_footer_1": instance("layout_footer/layout_footer_normal", 60, 0, -667),
            "eff_light_eff_light_skill_1": {"x": 0, "y": -667},
            "button_puzzle_stop_button_p_1": instance("btn/square", 10, -318, 415, scaleX=0.75, scaleY=0.75),
            "pause_mark": mark("mark_pause", -318, 415, 48, 48),
            "button_puzzle_info": instance("btn/square", 10, 318, 415, scaleX=0.75, scaleY=0.75),
            "info_mark": mark("mark_info", 318, 415, 56, 56),
            "layout_puzzle_eventpoint": {"x": 238, "y": 395},
            "anm_eff_point_craft": {"x": 238, "y": 395},
            "layout_puzzle_clearcp_count": instance("anm_layout_counter/clearcp_count", 1, -238, 395, hide=True),
            "layout_puzzle_clearcp_count_cl": instance("anm_layout_counter/clearcp_count_cl", 1, -238, 395, hide=True),
            "layout_puzzle_clear_sugoroku": instance("anm_layout_counter/clear_sugoroku", 1, -238, 395, hide=True),
            "clearcp_bonus": {"x": 0, "y": 120},
        }
        anims.append(anim("ch_" + suffix, 60, initial))
    b.pack("layout_ch+bg", parts, anims)

    # The facing arrow beside the board: right or left, a little further out on larger boards.
    arrows = []
    for board, suffix in enumerate(BOARD_SUFFIXES, start=1):
        y = BOARD_BASE_Y[board - 1] - (board + 3) * 49
        for side, sign in (("r", 1), ("l", -1)):
            # Pointing out to its side, and nudging that way.
            arrow = mark("mark_arrow", sign * 345, y, 48, 48)
            arrow["scaleX"] *= sign
            arrows.append(anim("arrow_%s_%s" % (side, suffix), 30, {"arrow": arrow},
                               {"arrow": {"x": [[0, sign * 345], [15, sign * 352], [29, sign * 345]]}}))
    b.pack("layout_arrow", ["arrow"], arrows)

    # Counters of the layout: serial clears of a campaign and of the board game.
    b.pack("anm_layout_counter", ["base", "label", inst_part("num_set_center_clearcp", NUMBERS["move"]),
                                  inst_part("num_set_right_sugoroku_num_clear", NUMBERS["right3"])], [
        anim(name, 1, {"base": box("slot/slot", w=150, h=70, size=(96, 72)),
                       "label": banner(label, 0, 18, 0.3),
                       "num_set_center_clearcp": number("move", 0, -12, 0.6, hide=name == "clear_sugoroku"),
                       "num_set_right_sugoroku_num_clear": number("right3", 45, -12, 0.6,
                                                                   hide=name != "clear_sugoroku")})
        for name, label in (("clearcp_count", "txt_clearcp"), ("clearcp_count_cl", "txt_clear"),
                            ("clear_sugoroku", "txt_sugoroku"))])


def header(b):
    slots = ["anm_sub_normal_%d" % i for i in range(1, 5)]
    flags = ["eff_flag_get_flag_%d_get_1" % i for i in (1, 2, 3)] + ["eff_flag_fes_get_flag_%d_get_1" % i for i in (1, 2, 3)]
    common = ["header", "moves", "anm_puzzle_move_move_stop_1",
              "ui_puzzle_score_num_base", "score_label", inst_part("num_score_header", NUMBERS["right9"]),
              "score_bar_base", "ui_score_bar", "score_bar"]

    def base(missions):
        state = {
            "header": box("header/panel", 0, -105),
            # Each word just above what it names: the moves over their disc, the score over its plate.
            "moves": banner("txt_moves", -250, -40, HEADER_LABEL_SCALE, scaleX=MOVES_LABEL_SCALE_X),
            "anm_puzzle_move_move_stop_1": {"x": -280, "y": -105},
            "ui_puzzle_score_num_base": box("slot/slot", 110, -56, w=440, h=50, size=(96, 72)),
            "score_label": banner("txt_score", 110, -17, HEADER_LABEL_SCALE),
            # The digits hang below their host's point: this centres them on the plate.
            "num_score_header": number("right9", 318, -42, 0.95),
            # The empty bar under the gauge, which fills from nothing.
            "score_bar_base": box("shade/shade", 233, -105, w=232, h=20, size=(8, 8), opacity=150),
            "ui_score_bar": box("ui_puzzle/ui_score_bar", 233, -105),
            "score_bar": {"x": 233, "y": -105},
        }
        for i, name in enumerate(slots, start=1):
            # Mission 0 sits at the highest-numbered slot, leftmost.
            shown = i <= missions
            state[name] = box("slot/slot", -120 + 110 * (missions - i), -165, w=96, h=72, size=(96, 72),
                              opacity=150, hide=not shown)
        return state

    def flag_parts(state):
        for i, name in enumerate(flags):
            target = ("eff_flag_get/flag_%d_get" if i < 3 else "eff_flag_fes_get/flag_%d_get") % (i % 3 + 1)
            state[name] = instance(target, 20, 119 + 70 * (i % 3), -105, hide=True)
        return state

    counts = range(0, 5)
    b.pack("layout_header_normal", common + slots + [inst_part(n, "eff_flag_get/flag_1_get") for n in flags],
           [anim("layout_header_normal_%d" % n, 1, flag_parts(base(n))) for n in counts])
    b.pack("layout_header_fes", common + slots + [inst_part(n, "eff_flag_get/flag_1_get") for n in flags],
           [anim("layout_header_fes_%d" % n, 1, flag_parts(base(n))) for n in counts])
    stars = ["dlg_challenge_star_header_%d" % i for i in (1, 2, 3)]
    star_acts = ["anm_challenge_star_act_%d" % i for i in (1, 2, 3)]

    def dinner(n):
        state = base(n)
        del state["ui_score_bar"], state["score_bar"], state["score_bar_base"]
        state["button_challenge_header"] = instance("btn/square", 10, 300, -110, scaleX=0.5, scaleY=0.5)
        for i, (star, act) in enumerate(zip(stars, star_acts)):
            state[star] = instance("anm_challenge_star/star", 20, 160 + 70 * i, -110)
            state[act] = box("light/light", 160 + 70 * i, -110, w=40, h=40, size=(32, 32), opacity=120)
        return state
    b.pack("layout_header_dinner", [p for p in common if p not in ("ui_score_bar", "score_bar", "score_bar_base")]
           + slots + [inst_part(s, "anm_challenge_star/star") for s in stars] + star_acts
           + [inst_part("button_challenge_header", "btn/square")],
           [anim("layout_header_dinner_%d" % n, 1, dinner(n)) for n in counts])
    b.pack("anm_challenge_star", ["star"], [anim("star", 20, {"star": mark("mark_star", w=52, h=52)},
                                                 {"star": {"opacity": [[0, 110], [9, 110], [10, 255], [19, 255]]}},
                                                 labels=[["normal", 0], ["act", 10]])])

    # Boss headers: the boss panel on the left, its moves under it, the hit-point bar on the right.
    # A boss stage's character missions come before its one or two bosses, so the first of two
    # takes slot 3 (one boss) or 4 (two): it stands left of the boss panel, the second right.
    def boss(extended):
        state = base(0)
        for i, name in enumerate(slots, start=1):
            left = (i % 2 == 0) == extended
            state[name] = box("slot/slot", -165 if left else 45, -165, w=96, h=72, size=(96, 72), opacity=150)
        state["moves"] = banner("txt_moves", -250, -40, HEADER_LABEL_SCALE, scaleX=MOVES_LABEL_SCALE_X)
        # The plate shows the boss's life left, not a score.
        state["score_label"] = banner("txt_boss_life", 110, -17, HEADER_LABEL_SCALE)
        if extended:
            state["sub_boss"] = {"x": -40, "y": -130}
        else:
            state["ui_puzzle_header_bossbase"] = {"x": -60, "y": -140}
            state["ui_puzzel_boss_dummy"] = box("ui_dummy_boss/ui_dummy_boss", -60, -140, w=70, h=70,
                                                size=(256, 256))
        # The boss's countdown (taps until it moves) under its name, right of its word
        # (content/labels.json).
        state["ui_txt_boss_move"] = {"cell": "dot/dot", "x": 192, "y": -178, "scaleX": 212 / 8.0,
                                     "scaleY": 48 / 8.0}
        state["num_set_center_num_boss_move_1"] = number("move", 330, -162, 0.9)
        # The boss's name between its hit-point bar and its countdown: the game makes the label
        # at a size read on a screen of points, the part scales it to the design's pixels.
        state["systemfont"] = {"x": 233, "y": -137, "scaleX": 2.0, "scaleY": 2.0}
        return state
    boss_common = [p for p in common] + slots + [inst_part("num_set_center_num_boss_move_1", NUMBERS["move"]),
                                                 "ui_txt_boss_move", "systemfont"]
    b.pack("layout_header_boss", boss_common + ["ui_puzzle_header_bossbase", "ui_puzzel_boss_dummy"],
           [anim("layout_header_boss", 1, boss(False))])
    b.pack("layout_header_boss_2", boss_common + ["sub_boss"],
           [anim("layout_header_boss_2_1", 1, boss(True))])

    # The moves display: a disc with the remaining moves on it.
    disc = {"disc": box("slot/slot", 0, 0, w=110, h=100, size=(96, 72)),
            "num_set_center_num_moves_1": number("move", 17, 0, 1.2),
            "glow": box("light/light", 0, 0, w=110, h=100, size=(32, 32), opacity=0)}
    b.pack("anm_puzzle_move", ["disc", "glow", inst_part("num_set_center_num_moves_1", NUMBERS["move"])], [
        anim("move_stop", 30, disc),
        anim("move_alarm", 30, disc, {"disc": {"scaleX": [[0, 1.146], [15, 1.27], [29, 1.146]],
                                               "scaleY": [[0, 1.389], [15, 1.53], [29, 1.389]]},
                                      "glow": {"opacity": [[0, 0], [15, 120], [29, 0]]}}),
        anim("move_bonus", 30, disc, {"glow": {"opacity": [[0, 200], [29, 0]]}}),
        anim("move_plus", 50, disc, {"glow": {"opacity": [[0, 0], [20, 220], [26, 0], [49, 0]]},
                                     "disc": {"scaleX": [[26, 1.146], [32, 1.4], [40, 1.146]],
                                              "scaleY": [[26, 1.389], [32, 1.7], [40, 1.389]]}}),
    ])

    # Flags on the score bar: a pole standing on the bar at its threshold and a pennant on top,
    # between the bar and the score's plate; an outline until the score reaches it.
    def flag(kind, frames, get):
        pennant = mark("flag_" + (kind if get else "empty"), 17, 17, 32, 20)
        # The pop scales the pennant's own size, not its cell's.
        keys = {"flag": {axis: [[f, round(k * pennant[axis], 4)] for f, k in ((0, 0.2), (8, 1.3), (14, 1.0))]
                         for axis in ("scaleX", "scaleY")}} if get else None
        return frames, {"pole": box("shade/shade", 0, 9, w=3, h=34, size=(8, 8)), "flag": pennant}, keys
    flag_anims = []
    for name, kind in (("flag_1", "gold"), ("flag_2", "gold"), ("flag_3", "gold"),
                       ("flag_3_ev", "red"), ("flag_4_high", "high"), ("flag_4_rainbow", "rainbow")):
        frames, initial, keys = flag(kind, 20, True)
        flag_anims.append(anim(name + "_get", frames, initial, keys))
        stop = "flag_4_hign_stop" if name == "flag_4_high" else name + "_stop"
        frames, initial, _ = flag(kind, 1, False)
        flag_anims.append(anim(stop, frames, initial))
    b.pack("eff_flag_get", ["pole", "flag"], flag_anims)
    fes = []
    for i in (1, 2, 3):
        frames, initial, keys = flag("red", 20, True)
        fes.append(anim("flag_%d_get" % i, frames, initial, keys))
        frames, initial, _ = flag("red", 1, False)
        fes.append(anim("flag_%d_stop" % i, frames, initial))
    b.pack("eff_flag_fes_get", ["pole", "flag"], fes)

    b.pack("anm_score_bar", ["flash"], [anim("scorebar_change", 30, {"flash": box("light/light", w=228, h=24, size=(32, 32))},
                                             {"flash": {"opacity": [[0, 0], [10, 255], [29, 0]]}})])
    b.pack("anm_txt_shuffle", ["text"], [
        anim("txt_shuffle", 45, {"text": banner("txt_shuffle", 0, 0)}, pop_keys(45, {"text": {}})),
        anim("txt_shuffle_2", 45, {"text": banner("txt_shuffle_2", 0, 0)}, pop_keys(45, {"text": {}}))])

    # Score-up badges under the header (drawn in screen-centre coordinates): in the row of the
    # pause and info buttons, between the campaign counter and the event points, the item's badge
    # right of the middle and the fest's or craft's left of it (both show at once), each pill tall
    # enough for its words to read at the default window in every language (the Japanese and
    # Chinese letters stand lower in the pill than the English capitals), a level's pill a little
    # taller.
    badge_parts = (["badge_scoreup_1", "badge_scoreup_2"]
                   + [inst_part("fadeout_badge_scoreup_%d" % i, "anm_badge_fadeout/fadeout") for i in (1, 2)]
                   + ["badge_scoreup_fes_%d" % i for i in range(1, 6)]
                   + [inst_part("fadeout_badge_scoreup_fes_%d" % i, "anm_badge_fadeout/fadeout") for i in range(1, 6)]
                   + ["badge_scoreup_craft_%d" % i for i in range(1, 6)])

    def badges(shown):
        state = {}
        for name in badge_parts:
            n = name if isinstance(name, str) else name["name"]
            x = -88 if "fes" in n or "craft" in n else 88
            if isinstance(name, str):
                prefix, level = n.rsplit("_", 1)
                state[n] = banner("txt_scoreup_badge", x, 415, SCOREUP_BADGE_SCALE, hide=prefix + "_" != shown)
                state[n].update({"scaleY": SCOREUP_BADGE_SCALE + 0.02 * (int(level) - 1)})
            else:
                state[n] = instance("anm_badge_fadeout/fadeout", 20, x, 415, hide=True)
        return state
    b.pack("anm_badge_scoreup", badge_parts, [
        anim("badge_scoreup", 1, badges("badge_scoreup_")),
        anim("badge_double", 1, badges("badge_scoreup_")),
        anim("badge_scoreup_fes", 1, badges("badge_scoreup_fes_")),
        anim("badge_scoreup_craft", 1, badges("badge_scoreup_craft_"))])
    for entry in b.p.packs:
        if entry["name"] == "anm_badge_scoreup":
            for a in entry["animations"]:
                if a["name"] == "badge_double":
                    for i in range(1, 6):
                        a["initial"]["badge_scoreup_fes_%d" % i]["hide"] = False
    b.pack("anm_badge_fadeout", ["shine"], [anim("fadeout", 20, {"shine": banner("txt_scoreup_badge", 0, 0,
                                                                                     SCOREUP_BADGE_SCALE)},
                                                 {"shine": {"opacity": [[0, 255], [19, 0]],
                                                            "scaleX": [[0, SCOREUP_BADGE_SCALE], [19, 1.3]],
                                                            "scaleY": [[0, SCOREUP_BADGE_SCALE], [19, 1.3]]}})])


# A met mission's tick, stamped over its character: large enough to be seen at a glance.
DONE = 40
# A header mission panel's character, left of its count.
ICON_X = -26


def boss_panels(b):
    stamp = [[0, round(2 * DONE / MARK, 4)], [8, round(DONE / MARK, 4)]]
    def icon(opacity, done=False):
        state = {"frame": box("boss/boss", w=92, h=92, size=(32, 32)),
                 "ui_dummy_boss": box("ui_dummy_boss/ui_dummy_boss", w=76, h=76, size=(256, 256), opacity=opacity)}
        state["mark"] = mark("mark_done", 0, -24, DONE, DONE, hide=not done)
        return state
    b.pack("anm_sub_boss", ["frame", "ui_dummy_boss", "mark"], [
        anim("anm_sub_boss_active", 30, icon(255), {"frame": {"opacity": [[0, 255], [15, 170], [29, 255]]}}),
        anim("anm_sub_boss_OK", 20, icon(255, True), {"mark": {"scaleX": stamp, "scaleY": stamp}})])
    b.pack("anm_sub_boss_icon", ["frame", "ui_dummy_boss", "mark"], [
        anim("icon_active", 30, icon(255), {"frame": {"opacity": [[0, 255], [15, 170], [29, 255]]}}),
        anim("icon_lock", 1, icon(90)),
        anim("icon_unlock", 20, icon(255), {"ui_dummy_boss": {"opacity": [[0, 90], [19, 255]]}}),
        anim("icon_ok", 20, icon(255, True)),
        anim("icon_done", 1, icon(120, True))])
    names = {"acti": "icon_active", "lock": "icon_lock", "OK": "icon_ok", "unlo": "icon_unlock", "done": "icon_done"}
    parts = ["anm_sub_boss_anm_sub_boss_%s_1" % k for k in names]

    def layout(visible, frames=30):
        state = {}
        for k, target in names.items():
            at = visible.get(k)
            part = "anm_sub_boss_anm_sub_boss_%s_1" % k
            f = 30 if target == "icon_active" else (1 if target in ("icon_lock", "icon_done") else 20)
            state[part] = instance("anm_sub_boss_icon/" + target, f, at[0] if at else 0, 0,
                                   scaleX=at[1] if at else 1, scaleY=at[1] if at else 1, hide=at is None)
        return state
    b.pack("anm_sub_boss_2", [inst_part(p, "anm_sub_boss_icon/" + t) for p, t in zip(parts, names.values())], [
        anim("anm_sub_boss_active_1", 30, layout({"acti": (-30, 1.0), "lock": (50, 0.6)})),
        anim("anm_sub_boss_change", 30, layout({"OK": (-30, 1.0), "unlo": (50, 0.6)})),
        anim("anm_sub_boss_active_2", 30, layout({"done": (-50, 0.6), "acti": (30, 1.0)})),
        anim("anm_sub_boss_OK_2", 30, layout({"done": (-50, 0.6), "OK": (30, 1.0)}))])


def missions(b):
    # The header's mission panels.
    status = ["ch_status_glow_1", "ch_status_stop_1", "ch_status_dark_1", "ch_status_lock_1"]
    parts = ["frame", "stop", "glow", "lock"] + status + ["num", inst_part("num_mission_header_1", NUMBERS["mission_header"]),
                                                          "mark"]

    def panel(state_name, frames, keys=None, done=False, dim=False):
        initial = {"frame": box("slot/slot", w=96, h=72, size=(96, 72), opacity=110 if dim else 255),
                   # The character on the left, its count on its right, both inside the panel,
                   # which stands on the header's lower edge: the count's digits 9 px tall leave
                   # no room under the character. The count's digits end 12 points right of
                   # their part; the widest count (two digits) keeps clear of the character.
                   "stop": {"x": ICON_X, "y": 0, "scaleX": 0.42, "scaleY": 0.42},
                   "glow": {"x": ICON_X, "y": 0, "scaleX": 0.42, "scaleY": 0.42},
                   "lock": {"x": ICON_X, "y": 0, "scaleX": 0.42, "scaleY": 0.42},
                   "num": {"x": 34, "y": 14, "scaleX": 0.9, "scaleY": 0.9},
                   "num_mission_header_1": number("mission_header", 33, 16, 0.9),
                   "mark": mark("mark_done", ICON_X, 0, DONE, DONE, hide=not done)}
        for s in status:
            initial[s] = box("light/light", ICON_X, 0, w=54, h=54, size=(32, 32), opacity=0)
        return anim(state_name, frames, initial, keys)
    pulse = {"frame": {"opacity": [[0, 255], [15, 200], [29, 255]]}}
    got = {"frame": {"scaleX": [[0, 1.0], [5, 1.2], [14, 1.0]], "scaleY": [[0, 1.0], [5, 1.2], [14, 1.0]]}}
    for pack, prefix in (("anm_sub_normal_eff", "anm_sub_normal"), ("anm_sub_goal_eff", "anm_sub_goal"),
                         ("anm_sub_goal_pr_eff", "anm_sub_goal")):
        anims = [panel(prefix + "_active", 30, pulse), panel(prefix + "_OK", 20, got, True),
                 panel(prefix + "_lock", 1, None, False, True),
                 panel(prefix + "_unlock", 20, {"frame": {"opacity": [[0, 110], [19, 255]]}})]
        if pack == "anm_sub_normal_eff":
            anims.insert(1, panel("anm_sub_normal_get", 15, got))
        b.pack(pack, parts, anims)

    # The mission cut-in at the start: a banner and one slot per mission.
    holders = {"mission_normal": "dlg_puzzle_mission_normal_1", "mission_boss": "dlg_puzzle_mission_boss_1",
               "mission_boss_2": "dlg_puzzle_mission_boss_2", "mission_boss_di": "dlg_puzzle_mission_boss_di",
               "mission_boss_2_di": "dlg_puzzle_mission_boss_2_di"}
    inner = {"dlg_puzzle_mission_normal_1": "dlg_puzzle_mission/normal"}
    anims = []
    for name, holder in holders.items():
        initial = {"veil": box("shade/shade", w=750, h=1334, size=(8, 8), opacity=140),
                   "band": box("header/panel", 0, 0, w=750, h=300, size=(750, 210)),
                   "title": banner("txt_boss" if "boss" in name else "txt_mission", 0, 100, 0.8)}
        for other in holders.values():
            initial[other] = instance(inner.get(other, "dlg_puzzle_mission/boss"), 1, 0, -20, hide=other != holder)
        slide = [[0, 750], [8, 0], [48, 0], [59, -750]]
        keys = fade_keys(60, {n: initial[n] for n in ("veil", "band", "title", holder)}, 8, 48)
        for part in ("band", "title", holder):
            keys[part]["x"] = slide
        anims.append(anim(name, 60, initial, keys))
    b.pack("anm_puzzle_mission", ["veil", "band", "title"] + [inst_part(h, inner.get(h, "dlg_puzzle_mission/boss"))
                                                              for h in holders.values()], anims)
    slots, slot_init = [], {}
    for n in range(1, 5):
        for i in range(1, n + 1):
            name = "mission_sub_null_%d_%d" % (n, i)
            # Shown, but empty until the window plays a mission's form on it.
            slots.append(inst_part(name, "sub_normal_puzzle/sub_normal_none"))
            slot_init[name] = instance("sub_normal_puzzle/sub_normal_none", 1, -65 * (n - 1) + 130 * (i - 1), -10)
    placeholders = ["sub_normal_%d" % i for i in range(1, 5)]
    for i, name in enumerate(placeholders):
        slot_init[name] = box("slot/slot", -195 + 130 * i, -10, w=110, h=110, size=(96, 72))
    b.pack("dlg_puzzle_mission", placeholders + slots + ["ui_dummy_boss", "ui_dummy_boss_2"], [
        anim("normal", 1, slot_init),
        anim("boss", 1, {"ui_dummy_boss": box("ui_dummy_boss/ui_dummy_boss", 0, -10, w=110, h=110, size=(256, 256)),
                         "ui_dummy_boss_2": box("ui_dummy_boss/ui_dummy_boss", 0, -10, w=150, h=150, size=(256, 256),
                                                hide=True)})])
    slot = {"frame": box("slot/slot", w=110, h=110, size=(96, 72)), "ch_dummy": box("ui_dummy_common/dummy_common"),
            "gi_big_dummy": box("ui_dummy_common/dummy_common"), "num_mission_1": number("mission", 30, -40, 0.7)}
    b.pack("sub_normal_puzzle", ["frame", "ch_dummy", "gi_big_dummy", inst_part("num_mission_1", NUMBERS["mission"])],
           [anim("sub_normal", 1, slot), anim("sub_normal_none", 1, {k: dict(v, hide=True) for k, v in slot.items()})])
    goal = {"frame": box("slot/slot", w=110, h=110, size=(96, 72)), "ch_dummy": box("ui_dummy_common/dummy_common"),
            "goal": banner("txt_goal", 0, -40, 0.22)}
    b.pack("sub_goal_puzzle", ["frame", "ch_dummy", "goal"], [anim("sub_goal", 1, goal)])


def footer(b):
    # Three slots across the footer's right half, as far apart as the skill tray and the window's
    # edge let them stand: their names need every unit of it.
    items = [(1, 76), (2, 196), (3, 316)]
    parts = ["footer_base", "ui_puzzle_skillguage_base_1", "ui_puzzle_skillguage_1", "eff_skillbar",
             "ch_set_skillbutton_active_3", "set_turn_auto_auto_stop_l", "set_turn_switch_switch_stop_l", "tapi_focus"]
    for i, _ in items:
        parts += [inst_part("button_puzzle_item_puzzle_i_%d" % i, "btn/square"), "item_icon_%d" % i,
                  "item_name_%d" % i, inst_part("badge_item_badge_item_%d" % i, "anm_badge_item/badge"),
                  "ui_badge_sale_%d" % i, "badge_item_free_%d" % i]
    parts.append("skill_gauge_word")

    def layout(turn):
        state = {
            "footer_base": box("footer/panel", 0, 105),
            # The skill gauge with its word on its left (content/labels.json).
            "ui_puzzle_skillguage_base_1": box("shade/shade", -125, 186, w=250, h=20, size=(8, 8), opacity=160),
            "ui_puzzle_skillguage_1": box("ui_puzzle/ui_puzzle_skillguage", -125, 186, scaleX=round(250 / 228, 4),
                                          scaleY=1.0),
            "eff_skillbar": box("light/light", -125, 186, w=260, h=28, size=(32, 32), opacity=160, hide=True),
            "skill_gauge_word": word(-310, 186, 104, 44),
            "ch_set_skillbutton_active_3": {"x": -150, "y": 90},
            "set_turn_auto_auto_stop_l": {"x": -300, "y": 285, "hide": turn != "auto"},
            "set_turn_switch_switch_stop_l": {"x": -300, "y": 285, "hide": turn != "switch"},
            "tapi_focus": {"x": -300, "y": 285},
        }
        for i, x in items:
            state["button_puzzle_item_puzzle_i_%d" % i] = instance("btn/square", 10, x, 98)
            # The slot's item (bell, tambourine, xylophone) as the gifts draw it, its name under the
            # button, how many are held on its corner; sale and free words over the button's edges.
            # The names stand as tall as a word must to read in the window, each no wider than its
            # button, so that a slot's name keeps clear of the next one's and of the footer's edge:
            # the longer ones drawn narrower than tall.
            state["item_icon_%d" % i] = box("ui_gifticon/ui_gifticon_item_b-%d" % i, x, 100, w=64, h=64,
                                            size=(64, 64))
            state["item_name_%d" % i] = word(x, 24, 108, 46, narrowest=0.6)
            state["badge_item_badge_item_%d" % i] = instance("anm_badge_item/badge", 1, x + 32, 130)
            state["ui_badge_sale_%d" % i] = word(x - 16, 140, 60, 24, hide=True)
            state["badge_item_free_%d" % i] = word(x, 62, 80, 24, hide=True)
        return state
    b.pack("layout_footer", parts, [anim("layout_footer_normal", 60, layout(None)),
                                    anim("layout_footer_auto", 60, layout("auto")),
                                    anim("layout_footer_switch", 60, layout("switch"))])
    b.pack("anm_badge_item", ["base", inst_part("num_badge_item", NUMBERS["move"])], [
        # The plate holds three digits whole, centred on it.
        anim("badge", 1, {"base": box("red/red", w=46, h=30, size=(32, 32)), "num_badge_item": number("move", 7, 9, 0.5)})])

    # Turn flags: a flag on a pole that leans to the facing side; the auto one turns by itself.
    def flag_state(side, extra):
        lean = 1 if side == "r" else -1
        state = {"pole": box("shade/shade", 0, 0, w=6, h=80, size=(8, 8)),
                 "flag": box("gold/gold", lean * 22, 24, w=40, h=28, size=(32, 32))}
        state.update(extra)
        return state
    turn = {"flag": {"scaleX": [[0, 1.25], [10, 0.0], [19, -1.25]]}}
    wave = {"flag": {"y": [[0, 24], [15, 30], [29, 24]]}}
    # What the flag does, in words under it (content/labels.json); the lights are left unlit.
    # Wider than the flag, it stands to the flag's right, inside the window.
    auto_extra = {"ui_turn_auto": word(30, -53, 186, 42),
                  "ui_turn_img_a_1": box("light/light", -30, -20, w=12, h=12, size=(32, 32), hide=True),
                  "ui_turn_img_a_2": box("light/light", 30, -20, w=12, h=12, size=(32, 32), hide=True)}
    anims = []
    for side in DIRECTIONS:
        anims += [anim("auto_wait_" + side, 30, flag_state(side, auto_extra), wave),
                  anim("auto_stop_" + side, 10, flag_state(side, auto_extra)),
                  anim("auto_turn_" + side, 20, flag_state("l" if side == "r" else "r", auto_extra), turn)]
    b.pack("set_turn_auto", ["pole", "flag", "ui_turn_auto", "ui_turn_img_a_1", "ui_turn_img_a_2"], anims)
    # Its word as tall as the other buttons' words: a flatter face shrank it past reading.
    switch_extra = {"button_turn_button_turn_1": instance("btn/turn", 10, 0, -40, scaleX=1.3, scaleY=0.9)}
    switch_extra.update({"ui_turn_img_b_%d" % i: box("light/light", -30 + 20 * (i - 1), -75, w=10, h=10, size=(32, 32),
                                                     hide=True)
                         for i in range(1, 5)})
    anims = []
    for side in DIRECTIONS:
        anims += [anim("switch_wait_" + side, 30, flag_state(side, switch_extra), wave),
                  anim("switch_stop_" + side, 10, flag_state(side, switch_extra)),
                  anim("switch_turn_" + side, 20, flag_state("l" if side == "r" else "r", switch_extra), turn)]
    b.pack("set_turn_switch", ["pole", "flag", inst_part("button_turn_button_turn_1", "btn/turn")]
           + ["ui_turn_img_b_%d" % i for i in range(1, 5)], anims)

    # Skill buttons: one character button per deck slot, in a row above the gauge's base.
    slots = range(1, 6)
    parts = (["tray"] + [inst_part("button_chara_chara_%d" % i, "btn/square") for i in slots]
             + ["ch_dummy_%d" % i for i in slots] + ["ui_badge_noskill_%d" % i for i in slots])
    anims = []
    for n in slots:
        def state(active, n=n):
            s = {"tray": box("shade/shade", 0, 0, w=330, h=110, size=(8, 8), opacity=90)}
            for i in slots:
                x = -66 * (n - 1) / 2 + 66 * (i - 1)
                s["button_chara_chara_%d" % i] = instance("btn/square", 10, x, 0, scaleX=0.75, scaleY=0.75,
                                                          hide=not active or i > n)
                s["ch_dummy_%d" % i] = box("gold/gold", x, 0, w=50, h=50, size=(32, 32), hide=active or i > n,
                                           opacity=170)
                # The button is a slot wide: no word fits under it, a sign on its corner does.
                s["ui_badge_noskill_%d" % i] = mark("mark_noskill", x + 14, -22, 36, 36, hide=True)
            return s
        glow = {"tray": {"opacity": [[0, 90], [15, 200], [29, 90]]}}
        anims += [anim("active_%d" % n, 30, state(True), glow), anim("wait_%d" % n, 30, state(False)),
                  anim("start_%d" % n, 20, state(True), {"tray": {"opacity": [[0, 90], [19, 200]]}}),
                  anim("end_%d" % n, 20, state(False), {"tray": {"opacity": [[0, 200], [19, 90]]}})]
    b.pack("ch_set_skillbutton", parts, anims)

    light = {"glow": box("light/light", 0, 105, w=750, h=210, size=(32, 32))}
    b.pack("eff_light", ["glow"], [
        anim("eff_light_skill", 30, light, {"glow": {"opacity": [[0, 0], [10, 150], [29, 0]]}}),
        anim("eff_light_move", 30, {"glow": box("red/red", 0, 105, w=750, h=210, size=(32, 32))},
             {"glow": {"opacity": [[0, 0], [15, 110], [29, 0]]}})])


def cut_ins(b):
    def text_cut(name, words, frames=45, extra_parts=None, y=0, scale=1.0, stays=False, x=0, w=750, h=120):
        initial = {"band": box("shade/shade", x, y, w=w, h=h, size=(8, 8), opacity=150),
                   "text": banner(words, x, y, scale)}
        if extra_parts:
            initial.update(extra_parts)
        keys = pop_keys(frames, initial)
        if (x, y) != (0, 0):
            # Off the window's middle only the words come in scaled up, about their own place.
            del keys["root"]
            for axis in ("scaleX", "scaleY"):
                keys["text"][axis] = [[0, round(initial["text"][axis] * 1.6, 4)], [6, initial["text"][axis]]]
        if stays:
            # A loop follows on the same player: no fading out.
            for part in initial:
                keys[part]["opacity"] = keys[part]["opacity"][:2]
        return anim(name, frames, initial, keys)

    digits = {"ui_num_b_dummy": box("ui_num/ui_num_56_b_0", 150, 2, w=56, h=72, size=(28, 36)),
              "ui_num_w_dummy": box("ui_num/ui_num_56_w_0", 150, 0, w=56, h=72, size=(28, 36))}
    b.pack("anm_eff_move_plus", ["band", "text", "ui_num_b_dummy", "ui_num_w_dummy"],
           [text_cut("eff_move_plus", "txt_moves_plus", 45, digits, 0, 0.9)])
    b.pack("anm_result_clear", ["band", "text"], [text_cut(n, "txt_clear", 60) for n in (
        "clear_qurogami", "clear_qurogami_item", "clear_qurogami_bonus_1", "clear_qurogami_bonus_2")])
    # The clear's bonus stands under the board while the moves left pay out on it, right of the
    # turn flag, so that it passes over none of their numbers (the largest board of our stages
    # reaches down to y -345, the footer up to -457).
    b.pack("anm_result_bonus", ["band", "text"], [text_cut(n, "txt_bonus", f, x=105, y=-401, w=540, h=96,
                                                           scale=0.8) for n, f in (
        ("bonus_qurogami_act", 30), ("bonus_qurogami_fadeout", 20), ("bonus_qurogami_loop", 30),
        ("bonus_qurogami_move_1", 30), ("bonus_qurogami_move_2", 30))])
    b.pack("anm_result_failed", ["band", "text"], [
        text_cut("failed_qurogami_appear", "txt_failed", 40, stays=True),
        anim("failed_qurogami_loop", 30, {"band": box("shade/shade", w=750, h=120, size=(8, 8), opacity=150),
                                          "text": banner("txt_failed")},
             {"text": {"opacity": [[0, 255], [15, 190], [29, 255]]}}),
        text_cut("failed_qurogami_fadeout", "txt_failed", 20), text_cut("failed_qurogami_fadeout_item", "txt_failed", 20),
        text_cut("failed_qurogami_restart", "txt_restart", 30)])
    b.pack("anm_eff_scoreup", ["band", "text"], [text_cut("eff_scoreup_%d" % n, "txt_scoreup", 45, scale=0.8 + 0.1 * n)
                                                 for n in (1, 2)])
    b.pack("anm_eff_scoreup_fes", ["band", "text"], [text_cut("eff_scoreup_fes_%d" % n, "txt_scoreup", 45,
                                                              scale=0.8 + 0.05 * n) for n in range(1, 6)])
    b.pack("anm_clearcp_bonus", ["band", "text", "stamp"], [
        text_cut("bonus_clearcp_%d" % n, "txt_clearcp", 45,
                 {"stamp": mark("mark_stamp", 200, 30, 36 + 8 * n, 36 + 8 * n)})
        for n in range(1, 6)])
    drop = {"item": box("gold/gold", w=40, h=40, size=(32, 32), rotZ=45), "text": banner("txt_drop", 0, 40, 0.2)}
    b.pack("anm_eff_garden_drop", ["item", "text"], [
        anim(n, 30, drop, {"item": {"y": [[0, 0], [29, 60]], "opacity": [[0, 255], [20, 255], [29, 0]]},
                           "text": {"y": [[0, 40], [29, 100]], "opacity": [[0, 255], [20, 255], [29, 0]]}})
        for n in DROPS])

    # Event-point and craft-point counters under the header.
    def counter(label, dark=False):
        return {"base": box("slot/slot", w=170, h=64, size=(96, 72), opacity=120 if dark else 255),
                "label": banner(label, 0, 16, 0.34), "num_set_right_num_3digit_1": number("right3", 75, -12, 0.7),
                "ui_event_puzzle_txt_clear2": box("ui_event_txt/ui_event_puzzle_txt_clear_2", -60, -40, hide=True)}
    bump = {"root": {"scaleX": [[0, 1.0], [5, 1.2], [12, 1.0]], "scaleY": [[0, 1.0], [5, 1.2], [12, 1.0]]}}
    pt = ["base", "label", inst_part("num_set_right_num_3digit_1", NUMBERS["right3"]), "ui_event_puzzle_txt_clear2"]
    boost = counter("txt_clear")
    boost["ui_event_puzzle_txt_clear2"]["hide"] = False
    b.pack("anm_eff_point", pt, [
        anim("eventpoint_wait", 30, counter("txt_eventpoint")), anim("eventpoint_dark", 30, counter("txt_eventpoint", True)),
        anim("eventpoint_get", 20, counter("txt_eventpoint"), bump),
        anim("bonus_clrear", 40, counter("txt_clear"), bump), anim("bonus_clrear_boost", 40, boost, bump),
        anim("bonus_firstclear", 40, counter("txt_first"), bump)])
    craft = {"base": box("slot/slot", w=170, h=64, size=(96, 72)), "label": banner("txt_craft", 0, 16, 0.34),
             "ui_ev000_item1": box("ui_dummy_craft_it/ui_item1", -60, -12, w=24, h=24, size=(32, 32)),
             "ui_ev000_item1_1": box("ui_dummy_craft_it/ui_item1", -30, -12, w=24, h=24, size=(32, 32), hide=True),
             "layout_puzzle_craftpoint_craft_1": instance("anm_craft_counter/count", 1, 40, -12)}
    b.pack("anm_eff_point_craft", ["base", "label", "ui_ev000_item1", "ui_ev000_item1_1",
                                   inst_part("layout_puzzle_craftpoint_craft_1", "anm_craft_counter/count")], [
        anim("eventpoint_wait", 30, craft), anim("eventpoint_get", 20, craft, bump)])
    b.pack("anm_craft_counter", [inst_part("num_set_right_num_3digit_1", NUMBERS["right3"])],
           [anim("count", 1, {"num_set_right_num_3digit_1": number("right3", 35, 0, 0.7)})])


def select_texts(b):
    # In the strip between the board and the footer, where the overlays open: over the header they
    # would cover the moves, the missions and the boss's count.
    def text(name, words):
        return anim(name, 15, {"text": banner(words, 0, -400, 0.9)},
                    {"text": {"y": [[0, -430], [6, -400], [8, -400], [14, -430]],
                              "opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}}, labels=OPEN_LABELS)
    b.pack("anm_item_select_txt", ["text"], [text("item_select_txt", "txt_item_select")])
    b.pack("anm_skill_select_txt", ["text"], [text("skill_select_" + n, w) for n, w in (
        ("txt", "txt_skill_select"), ("txt_whole", "txt_skill_whole"), ("txt_probablly", "txt_skill_probablly"),
        ("txt_random", "txt_skill_random"), ("txt_not", "txt_skill_not"), ("txt_not_2", "txt_skill_not_2"),
        ("txt_not_3", "txt_skill_not_3"))])


def select_overlays(b):
    """The footer overlays while an item's or a skill's target is chosen. The dialogs reach their
    texts, buttons and badges as parts of their own animation, so all of them sit at the top."""
    def overlay(initial):
        keys = {}
        for part, state in initial.items():
            top = state.get("opacity", 255)
            keys[part] = {"opacity": [[0, 0], [6, top], [8, top], [14, 0]]}
        return keys

    base = {"body": box("header/panel", 0, -560, w=750, h=214, size=(750, 210)),
            "button_close_3_close_3_1": instance("btn/square", 10, 330, -475, scaleX=0.45, scaleY=0.45),
            "systemfont_title": {"x": -200, "y": -500}, "systemfont_1": {"x": -200, "y": -555},
            "systemfont_2": {"x": -200, "y": -595}}
    item = dict(base)
    item.update({"button_puzzle_item_puzzle_i_1": instance("btn/square", 10, -290, -560),
                 # The count beside the button, level with the item's picture, not over the face.
                 "badge_item_badge_item_1": instance("anm_badge_item/badge", 1, -220, -560),
                 "systemfont_title": {"x": -190, "y": -500}, "systemfont_1": {"x": -190, "y": -555},
                 "systemfont_2": {"x": -190, "y": -595},
                 "badge_item_free": word(-290, -604, 80, 24, hide=True),
                 # Hidden measure: the note is wrapped to its width, clear of the close button.
                 "systemfont_explain_1": {"x": 50, "y": -555, "sizeX": 480, "sizeY": 36, "hide": True}})
    b.pack("anm_item_select", ["body", inst_part("button_close_3_close_3_1", "btn/square"),
                               inst_part("button_puzzle_item_puzzle_i_1", "btn/square"),
                               inst_part("badge_item_badge_item_1", "anm_badge_item/badge"), "badge_item_free",
                               "systemfont_title", "systemfont_1", "systemfont_2", "systemfont_explain_1"],
           [anim("item_select", 15, item, overlay(item), labels=OPEN_LABELS, canvas=[750, 1334], role="window")])
    skill = dict(base)
    # Everything stands inside the panel's rim: the character's frame at its own proportions (the
    # face is fitted into it), the title and the description's lines right of it.
    skill.update({"ch_skill_select_skill_select_1": box("slot/slot", -265, -560),
                  "systemfont_title": {"x": -200, "y": -522}, "systemfont_1": {"x": -200, "y": -562},
                  "systemfont_2": {"x": -200, "y": -598},
                  # Hidden measures: the description's lines are fitted to their width.
                  "systemfont_explain_1": {"x": 60, "y": -562, "sizeX": 520, "sizeY": 36, "hide": True},
                  "systemfont_explain_2": {"x": 60, "y": -598, "sizeX": 520, "sizeY": 36, "hide": True}})
    # Opaque like the select form: the footer's gauge and buttons do not show through the words.
    not_usable = dict(skill)
    b.pack("anm_skill_select", ["body", inst_part("button_close_3_close_3_1", "btn/square"),
                                "ch_skill_select_skill_select_1", "systemfont_title", "systemfont_1", "systemfont_2",
                                "systemfont_explain_1", "systemfont_explain_2"],
           [anim("skill_select", 15, skill, overlay(skill), labels=OPEN_LABELS, canvas=[750, 1334], role="window"),
            anim("skill_select_not", 15, not_usable, overlay(not_usable), labels=OPEN_LABELS, canvas=[750, 1334],
                 role="window")])


def square_button(project):
    """A square face for the window's round buttons (pause, items, characters, turn)."""
    for entry in project.packs:
        if entry["name"] == "btn":
            std = next(a for a in entry["animations"] if a["name"] == "std")
            square = json.loads(json.dumps(std))
            square["name"] = "square"
            for part in ("_hit_area", "normal", "tap", "disable"):
                square["initial"][part]["scaleX"] = 2.8
                square["initial"][part]["scaleY"] = 2.8
            entry["animations"].append(square)
            # Where a button shows an item's picture (the item overlay's); nothing until then.
            entry["parts"].append({"name": "ui_button_item"})
            for a in entry["animations"]:
                a["initial"]["ui_button_item"] = {"cell": "ui_dummy_common/dummy_common", "x": 0, "y": 0}
            # The turn button's face: square, its word alone on it (it shows no item).
            face = json.loads(json.dumps(square))
            face["name"] = "turn"
            face["initial"]["ui_button_item"]["hide"] = True
            entry["animations"].append(face)


def hidden_digits(number_packs):
    """The digit layouts with every digit hidden until a number cell shows its own: a number host
    the window has not filled yet shows nothing rather than a row of zeros."""
    packs = json.loads(json.dumps(number_packs))
    for pack in packs:
        for a in pack["animations"]:
            for state in a["initial"].values():
                state["hide"] = True
    return packs


def extend(project, num_cells, number_packs):
    write_banner_art()
    project.maps += maps(num_cells)
    project.packs += hidden_digits(number_packs)
    square_button(project)
    b = Builder(project)
    window_and_layout(b)
    header(b)
    boss_panels(b)
    missions(b)
    footer(b)
    cut_ins(b)
    select_texts(b)
    select_overlays(b)
