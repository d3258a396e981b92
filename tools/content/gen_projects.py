#!/usr/bin/env python3
"""Writes the boot path's animation-project descriptions into content/abp/ (the tap effect
is described by hand in content/abp/ui_tap_effect.json).

The descriptions are checked in; run this after changing it:
    python3 tools/content/gen_projects.py
Each project is drawn from plain shapes (abptool writes the PNGs); every name the
screens ask for is laid out here, so the content check can find it.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "abp")

DESIGN = [750, 1334]
WINDOW_LABELS = [["open", 0], ["opened", 6], ["close", 8], ["closed", 14]]
WINDOW_FRAMES = 15
BUTTON_LABELS = [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]]
BUTTON_FRAMES = 10
NUM_PREFIXES = ["ui_num_w_", "ui_num_b_", "ui_num_b2_", "ui_num_28_w_", "ui_num_28_b_", "ui_num_56_w_", "ui_num_56_b_"]
# The looks a clock's digits take (front, back) and the width of its colon.
CLOCK_PREFIXES = ["ui_num_28_w_", "ui_num_28_b_"]
COLON_WIDTH = 20


def shape_map(name, image, w, h, color, cells, border=0, border_color=None):
    shape = {"width": w, "height": h, "color": color}
    if border:
        shape["border"] = border
        shape["borderColor"] = border_color or [255, 255, 255, 255]
    return {"name": name, "image": image, "wrap": 0, "filter": 1, "shape": shape, "cells": cells}


def cell(name, w, h, x=0, y=0):
    return {"name": name, "x": x, "y": y, "w": w, "h": h}


def common_maps(project):
    """Window frame, button face and a plain dot, one image each, named after the project."""
    return [
        shape_map("frame", project + "_frame.png", 64, 64, [250, 240, 220, 255], [cell("frame", 64, 64)], 4, [150, 80, 20, 255]),
        shape_map("button", project + "_button.png", 32, 32, [90, 180, 90, 255], [cell("button", 32, 32)], 2, [255, 255, 255, 255]),
        shape_map("dot", project + "_dot.png", 8, 8, [255, 255, 255, 255], [cell("dot", 8, 8)]),
    ]


def button_pack(extra_parts=()):
    """Button animations: the four labels and the image parts the button helpers set."""
    def anim(name, parts):
        initial = {
            "_hit_area": {"cell": "button/button", "opacity": 0, "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9},
            "normal": {"cell": "button/button", "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9},
            "tap": {"cell": "button/button", "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9, "hide": True},
            "disable": {"cell": "button/button", "x": 0, "y": 0, "scaleX": 5, "scaleY": 1.9, "hide": True,
                        "opacity": 128},
        }
        for i, p in enumerate(parts):
            initial[p] = {"y": 10 - 20 * i}
        return {
            "name": name, "role": "button", "fps": 30, "frames": BUTTON_FRAMES, "labels": BUTTON_LABELS,
            "initial": initial,
            "keys": {"normal": {"hide": [[0, False], [2, True], [5, True], [7, False]]},
                     "tap": {"hide": [[0, True], [2, False], [5, True], [7, True]]},
                     "disable": {"hide": [[0, True], [5, False], [7, True]]}},
        }
    parts = [{"name": "root"}, {"name": "_hit_area"}, {"name": "normal"}, {"name": "tap"}, {"name": "disable"}]
    face_parts = ["systemfont_1", "systemfont_2", "systemfont_3"]
    return {
        "name": "btn",
        "parts": parts + [{"name": p} for p in face_parts + list(extra_parts)],
        "animations": [anim("std", []), anim("face", face_parts)],
    }


def roomy_button_pack(name, word_room):
    """A pack of one button look, "std", whose word takes the band word_room gives it
    (tools/art/WordsTool.cpp, "wordRoom")."""
    pack = button_pack()
    pack["name"] = name
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    pack["animations"][0]["wordRoom"] = dict(word_room)
    return pack


# A ranked friend's clover button shares its row's upper line with the name: the longest of its
# words (Japanese) reaches a readable size only with its letters across the face, drawn narrower
# than tall. The band's height (a share of the face) keeps the shorter words in other languages
# about as tall as the Japanese one: a flat face needs most of its height for one line, a taller
# one a little more than half.
ROW_BUTTON_PACK = "btn_row"


def row_button_pack(band):
    return roomy_button_pack(ROW_BUTTON_PACK, {"w": 0.92, "h": band, "narrowest": 0.75})


INSTANCE_ENDLESS = 1
INSTANCE_INDEPENDENT = 8


def inst(name, target, frames, parent=None, loop=0, flags=INSTANCE_ENDLESS):
    """An instance part; by default it follows the parent's frame, endlessly. A part the game
    waits on while its window stands still (a timer) runs on its own clock instead."""
    part = {"name": name, "type": 3, "instance": target}
    if parent:
        part["parent"] = parent
    return part, {"instance": {"start": 0, "end": frames - 1, "loop": loop, "flags": flags}}


class Project:
    def __init__(self, name, maps):
        self.name = name
        self.maps = maps
        self.packs = []

    def pack(self, name, parts, animations):
        self.packs.append({"name": name, "parts": parts, "animations": animations})

    def write(self, folder):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
        path = os.path.join(OUT, folder, self.name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"cellMaps": self.maps, "packs": self.packs}, f, indent=1, sort_keys=False)
            f.write("\n")


def window_anim(name, initial, keys=None, frames=WINDOW_FRAMES, labels=WINDOW_LABELS):
    base_keys = {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]],
                          "scaleX": [[0, 0.8], [6, 1]], "scaleY": [[0, 0.8], [6, 1]]}}
    base_keys.update(keys or {})
    return {"name": name, "role": "window", "fps": 30, "frames": frames, "canvas": DESIGN, "pivot": [0.5, 0.5],
            "labels": labels, "initial": initial, "keys": base_keys}


def map_fade_pack():
    """An event map's own window ("anm_layout_fade/layout_fade"): the map, hung on its "layout"
    part (whose own picture the window hides), fades in on its opening and out on its closing, as
    the normal map's does."""
    return {"name": "anm_layout_fade", "parts": [{"name": "root"}, {"name": "layout"}],
            "animations": [window_anim("layout_fade", {"layout": {"cell": "dot/dot", "x": 0, "y": 0}},
                                       keys={"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}})]}


def dialog(project, pack, layouts, own_buttons, body_scale=(8, 5), own_y=None):
    """A dialog pack: a frame, the dialog's own buttons, and per animation a holder part whose
    child player carries the holder's buttons and text parts. layouts: [(animation, holder, items)].
    own_y: where the own buttons stand when the holder's buttons fill the middle (below them)."""
    parts = [{"name": "root"}, {"name": "body"}]
    for b in own_buttons:
        parts.append(inst(b, "btn/std", BUTTON_FRAMES)[0])
    for _, holder, _ in layouts:
        parts.append(inst(holder, "holder_" + holder + "/" + holder, 1)[0])
    anims = []
    for anim, holder, items in layouts:
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0,
                            "scaleX": body_scale[0], "scaleY": body_scale[1]}}
        for i, b in enumerate(own_buttons):
            bi = inst(b, "btn/std", BUTTON_FRAMES)[1]
            bi.update({"x": -100 + 200 * i if len(own_buttons) > 1 else 0,
                       "y": -16 * body_scale[1] + 50 if own_y is None else own_y})
            initial[b] = bi
        for _, other, _ in layouts:
            hi = inst(other, "", 1)[1]
            hi["hide"] = other != holder
            initial[other] = hi
        anims.append(window_anim(anim, initial))
        hparts = [{"name": "root"}]
        hinit = {}
        shown = 0
        button_count = sum(1 for _, kind in items if kind == "button")
        for i, (item, kind) in enumerate(items):
            if kind == "button":
                bp, bi = inst(item, "btn/std", BUTTON_FRAMES)
                hparts.append(bp)
                # Two to a row; a third button on the first row's place would cover the first. A
                # last odd one stands in the middle, not on the left of an empty row.
                alone = shown == button_count - 1 and button_count % 2 == 1
                bi.update({"x": 0 if alone else -100 + 200 * (i % 2), "y": -60 - 65 * (shown // 2)})
                shown += 1
                hinit[item] = bi
            else:
                hparts.append({"name": item})
                hinit[item] = {"y": 100 - 30 * i}
        project.pack("holder_" + holder, hparts, [{"name": holder, "fps": 30, "frames": 1, "initial": hinit}])
    project.pack(pack, parts, anims)


# A dialog whose close button stands under two rows of the holder's buttons.
UNDER_BUTTONS = {"body_scale": (8, 7), "own_y": -190}


def texts(*names):
    return [(n, "text") for n in names]


def buttons(*names):
    return [(n, "button") for n in names]


SYSTEM_TEXTS = ["systemfont_title"] + ["systemfont_%d" % i for i in range(7, 13)]


def ui_menu_main():
    p = Project("ui_menu_main", common_maps("ui_menu_main"))
    p.packs.append(button_pack())
    # System message dialog: two sizes share one text holder each (the part name repeats the prefix).
    holder_xs, holder_s = "dlg_system_dlg_system_xs_1", "dlg_system_dlg_system_s_1"
    layouts = [("dlg_system_xs_1", holder_xs, ["button_common_close"]),
               ("dlg_system_xs_2", holder_xs, ["button_common_cancel", "button_common_ok"]),
               ("dlg_system_s_1", holder_s, ["button_common_close"]),
               ("dlg_system_s_2", holder_s, ["button_common_cancel", "button_common_ok"]),
               ("dlg_system_s_3", holder_s, ["button_common_cancel", "button_common_setting"])]
    everyone = ["button_common_close", "button_common_cancel", "button_common_ok", "button_common_setting"]
    parts = [{"name": "root"}, {"name": "body"}]
    for h in (holder_xs, holder_s):
        hp, _ = inst(h, "dlg_system_text/" + h, 1)
        parts.append(hp)
    for b in everyone:
        bp, _ = inst(b, "btn/std", BUTTON_FRAMES)
        parts.append(bp)
    anims = []
    for name, holder, own in layouts:
        small = holder == holder_s
        # Wide enough for the 540-point lines the message is broken into to stand 31 points clear of
        # the frame's rim (a sixteenth of its width on each side: 688 x 7/8 = 602), and tall enough
        # for the title to stand inside the rim above them.
        scale = (10.75, 6.5) if small else (10.75, 4.5)
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": scale[0], "scaleY": scale[1]}}
        for h in (holder_xs, holder_s):
            initial[h] = {"instance": {"start": 0, "end": 0, "loop": 0, "flags": 1}, "hide": h != holder}
        for b in everyone:
            i = own.index(b) if b in own else -1
            initial[b] = {"instance": {"start": 0, "end": BUTTON_FRAMES - 1, "loop": 0, "flags": 1},
                          "x": (-110 + 220 * i) if len(own) > 1 else 0, "y": -32 * scale[1] + 45, "hide": i < 0}
        anims.append(window_anim(name, initial))
    p.pack("anm_dlg_system", parts, anims)
    tparts = [{"name": "root"}] + [{"name": n} for n in SYSTEM_TEXTS]
    tanims = []
    for h, top in ((holder_xs, 80), (holder_s, 140)):
        init = {"systemfont_title": {"y": top}}
        for i in range(7, 13):
            init["systemfont_%d" % i] = {"y": top - 50 - 36 * (i - 7)}
        tanims.append({"name": h, "fps": 30, "frames": 1, "initial": init})
    p.pack("dlg_system_text", tparts, tanims)
    # The small fixed dialogs the shell reaches.
    dialog(p, "anm_dlg_download", [("dlg_download", "dlg_download_dlg_download_1",
           buttons("button_common_ok_1", "button_common_cancel_1") + texts("ui_dummy_systemfont_1", "systemfont_1"))], [])
    dialog(p, "anm_dlg_maintenance", [("dlg_maintenance", "dlg_maintenance",
           buttons("button_all_opt_news_1") + texts("systemfont_1", "systemfont_2"))], ["button_common_close"],
           **UNDER_BUTTONS)
    dialog(p, "anm_dlg_update_ios", [("dlg_update_ios", "dlg_update_ios_dlg_update_ios_1",
           buttons("button_common_ok_2") + texts("systemfont_1")),
           ("dlg_update_ios_ask", "dlg_update_ios_dlg_update_ios__1",
           buttons("button_common_ok_2", "button_common_cancel_2") + texts("systemfont_1"))], [])
    dialog(p, "anm_dlg_review", [("dlg_review", "dlg_review_dlg_review_1",
           buttons("button_common_check_1", "button_common_check_empty_1", "button_all_review_1"))],
           ["button_common_close"], **UNDER_BUTTONS)
    dialog(p, "anm_dlg_event", [("dlg_event_end", "dlg_event_dlg_event_end_1", texts("systemfont_1")),
                                ("dlg_event_unreached", "dlg_event_dlg_event_unreached_1",
                                 buttons("button_common_ok_1") + texts("systemfont_1"))],
           ["button_common_ok_1"], body_scale=(9, 7))
    only_on_layout(p, "anm_dlg_event", "button_common_ok_1", "dlg_event_end")
    # The notice says why the event cannot be played yet.
    body_text(p, "holder_dlg_event_dlg_event_unreached_1", "ui_txt_event_unreached", 0, 55, 520, 160)
    # The words' box is as wide as the frame allows: each language's widest line sets how small
    # the words of every language are drawn.
    dialog(p, "anm_dlg_flag_high", [("dlg_flag_high", "dlg_flag_high", buttons("button_common_ok_1")),
                                    ("dlg_flag_high_ev", "dlg_flag_high_ev", buttons("button_common_ok_1"))], [],
           body_scale=(10, 6))
    for holder in ("dlg_flag_high", "dlg_flag_high_ev"):
        body_text(p, "holder_" + holder, "ui_txt_flag_high", 0, 38, 580, 120)
    # The title's help, data-refresh confirmation and refresh result; the close button is the
    # help layout's only. The help's buttons stand below its title's line, the close button below
    # them: the title keeps inside the body, clear of the logo the dialog opens over.
    dialog(p, "anm_dlg_help", [
        ("dlg_help_1", "dlg_help_dlg_help_1",
         buttons("button_all_help_refresh_1", "button_all_help_2", "button_all_help_twitter_1")),
        ("dlg_help_2", "dlg_help_dlg_help_2", buttons("button_common_ok_1", "button_common_cancel_1")),
        ("dlg_help_3", "dlg_help_dlg_help_3", buttons("button_common_ok_1"))], ["button_common_close"],
        body_scale=(8, 6), own_y=-130)
    only_on_layout(p, "anm_dlg_help", "button_common_close", "dlg_help_1")
    grid_buttons(p, "holder_dlg_help_dlg_help_1", top=50)
    # The refresh question and its answer say what the refresh does.
    body_text(p, "holder_dlg_help_dlg_help_2", "ui_txt_help_refresh_ask", 0, 20, 440, 90)
    body_text(p, "holder_dlg_help_dlg_help_3", "ui_txt_help_refresh_done", 0, 20, 440, 90)
    # The gacha list's row: a banner picture over its end date.
    p.pack("set_banner", [{"name": n} for n in ("root", "ui_news_s", "ui_systemfont_date", "ui_dummy_systemfont_1")],
           [{"name": "set_banner", "fps": 30, "frames": 1, "canvas": [600, 150], "pivot": [0.0, 0.0],
             "initial": {"ui_news_s": {"x": 300, "y": 85}, "ui_systemfont_date": {"x": 300, "y": 18},
                         "ui_dummy_systemfont_1": {"x": 300, "y": 18, "sizeX": 400, "sizeY": 24}}}])
    # The world map's menu, header, footer and dialogs (gen_map_projects.py).
    import gen_map_projects
    gen_map_projects.extend_menu_main(p)
    import gen_shop_ui
    gen_shop_ui.extend_main(p)
    import gen_event_ui
    gen_event_ui.extend_menu_main(p)
    return p


def only_on_layout(project, pack, part, layout):
    """Hides a dialog's own part on every layout but one."""
    for entry in project.packs:
        if entry["name"] == pack:
            for anim in entry["animations"]:
                anim["initial"][part]["hide"] = anim["name"] != layout


def body_text(project, holder, name, x, y, width, height):
    """A dialog's body text from the label table, fitted into a box (a dot cell that size)."""
    for entry in project.packs:
        if entry["name"] == holder:
            entry["parts"].append({"name": name})
            for anim in entry["animations"]:
                anim["initial"][name] = {"cell": "dot/dot", "x": x, "y": y, "scaleX": width / 8, "scaleY": height / 8}


def grid_buttons(project, holder, top=110):
    """Lays a holder's buttons out two to a row from the top row at y = top, clear of the dialog's
    own button (a last odd one centred), instead of all on one row."""
    for entry in project.packs:
        if entry["name"] == holder:
            initial = entry["animations"][0]["initial"]
            names = list(initial)
            for i, name in enumerate(names):
                x = 0 if i == len(names) - 1 and i % 2 == 0 else -100 + 200 * (i % 2)
                initial[name].update({"x": x, "y": top - 65 * (i // 2)})


def ui_menu_frienddata():
    p = Project("ui_menu_frienddata", common_maps("ui_menu_frienddata"))
    p.packs.append(button_pack())
    # The account-link dialog and the attention asked before giving a link up. The link buttons
    # stand below the title's line, the close button below them.
    dialog(p, "anm_dlg_connect", [
        ("dlg_connet", "dlg_connect", buttons("button_connect_google", "button_connect_apple",
                                              "button_unconnect_google", "button_unconnect_apple")),
        ("dlg_connet_attention", "dlg_connect_attention", buttons("button_common_ok_1", "button_common_cancel_1"))],
        ["button_common_close2_1"], body_scale=(8, 6), own_y=-100)
    only_on_layout(p, "anm_dlg_connect", "button_common_close2_1", "dlg_connet")
    body_text(p, "holder_dlg_connect_attention", "ui_txt_connect_attention", 0, 25, 440, 80)
    grid_buttons(p, "holder_dlg_connect", top=60)
    import gen_friends_ui
    gen_friends_ui.extend_frienddata(p)
    import gen_profile_ui
    gen_profile_ui.extend_frienddata(p)
    return p


def num_cells():
    """Cell map "ui_num": one 28-point cell per digit of every prefix, laid out in rows."""
    cells = []
    for row, prefix in enumerate(NUM_PREFIXES):
        for d in range(10):
            cells.append(cell(prefix + str(d), 28, 36, d * 28, row * 36))
    # The thousands separator of each look, in the row below the digits.
    for col, prefix in enumerate(NUM_PREFIXES):
        cells.append(cell(prefix + "comma", 28, 36, col * 28, len(NUM_PREFIXES) * 36))
    # A clock's colon, in the clocks' looks, narrower than a digit: beside the commas.
    for col, prefix in enumerate(CLOCK_PREFIXES):
        cells.append(cell(prefix + "colon", COLON_WIDTH, 36, len(NUM_PREFIXES) * 28 + col * COLON_WIDTH,
                          len(NUM_PREFIXES) * 36))
    # The digits are drawn by arttool from content/art/ui_num.json.
    return {"name": "ui_num", "image": "ui_num.png", "wrap": 0, "filter": 1, "cells": cells}


# The counters of an amount given (a gift, a login bonus's gift) hold six digits: a thousand coins
# is a common gift, and a fourth digit with no place of its own was drawn over the icon.
NUM_STYLES = [
    ("num_set_right", "num_2digit", 1, 2), ("num_set_right", "num_3digit", 1, 3), ("num_set_right", "num_9digit", 1, 9),
    ("num_set_right", "num_header_coin", 1, 9), ("num_set_time", "num_time_clover", 1, 4),
    ("num_set_time", "num_time_mission", 1, 6), ("num_set_time", "num_time_daily", 1, 6),
    ("num_set_time", "num_flag", 1, 4), ("num_set_right", "num_login", 1, 3), ("num_set_right", "num_login_total", 1, 4),
    ("num_set_right", "num_login_gift", 1, 6), ("num_set_right", "num_gift", 1, 6), ("num_set_left", "num_area", 1, 3),
    ("num_set_center", "num_prepare_stage", 0, 4), ("num_set_right", "num_coin", 1, 9),
    ("num_set_center", "num_mission", 0, 4), ("num_set_center", "num_mission_header", 0, 4),
    ("num_set_right", "num_score_header", 1, 9), ("num_set_center", "num_move", 0, 3), ("num_set_center", "num_move_2", 0, 3),
    ("num_set_right", "num_page", 1, 3), ("num_set_left", "num_quro_level_1", 1, 3),
    ("num_set_left", "num_quro_level_mini", 1, 3), ("num_set_left", "num_quro_level_after", 1, 3),
    ("num_set_left", "num_quro_score", 1, 9), ("num_set_left", "num_quro_score_mini", 1, 9),
    ("num_set_left", "num_quro_score_after", 1, 9), ("num_set_left", "num_quro_score_double", 1, 9),
    ("num_box", "num_box_left", 1, 3), ("num_box", "num_box_max", 1, 3), ("num_box_kuji", "num_box_kuji", 0, 4),
    ("num_time_fes", "num_time_fes", 1, 6),
]
# Styles whose digits are the black images alone (no back part).
FRONT_ONLY = {"num_page", "num_box_left", "num_box_max"}


def clock_parts(front, back):
    """Part names and initial states of a right-aligned hhmmss clock: six positions in pairs, a
    colon in the gap right of positions 3 and 5 that shows with the digit left of it."""
    parts, initial = [], {}
    for pos in range(1, 7):
        x = -28 * pos - COLON_WIDTH * ((pos - 1) // 2)
        for fmt, prefix in ((back, "ui_num_28_b_"), (front, "ui_num_28_w_")):
            name = fmt % pos
            parts.append({"name": name})
            initial[name] = {"cell": "ui_num/" + prefix + "0", "x": x, "y": -18, "hide": True}
        if pos in (3, 5):
            for fmt, prefix in ((back, "ui_num_28_b_"), (front, "ui_num_28_w_")):
                name = fmt % pos + "_colon"
                parts.append({"name": name})
                initial[name] = {"cell": "ui_num/" + prefix + "colon", "x": x + 14 + COLON_WIDTH // 2, "y": -18,
                                 "hide": True}
    return parts, initial


def digit_parts(front, back, kind, count, align, comma=True, comma_from=7):
    """Part names and initial states of one digit layout. Kind 1: positions 1..count; kind 0: for
    every digit count n up to count, positions 1..n. Counters of comma_from digits or more set
    their thousands apart with commas."""
    parts, initial = [], {}
    layouts = [(None, count)] if kind == 1 else [(n, n) for n in range(1, count + 1)]
    for n, positions in layouts:
        for pos in range(1, positions + 1):
            names = [(back, True)] if back else []
            names.append((front, False))
            width = positions * 28
            x = {"right": -28 * pos, "left": width - 28 * pos, "center": width / 2 - 28 * pos}[align]
            for fmt, is_back in names:
                name = fmt % pos if n is None else fmt % (n, pos)
                prefix = "ui_num_28_b_" if is_back or fmt.startswith("ui_num_b") else "ui_num_28_w_"
                parts.append({"name": name})
                # Hidden until the number is set: a position nobody fills draws nothing, not a 0.
                initial[name] = {"cell": "ui_num/" + prefix + "0", "x": x, "y": -18, "hide": True}
                # Thousands separators stand right of positions 4, 7 … on the long counters, in the
                # gap before the next digit.
                if comma and count >= comma_from and pos % 3 == 1 and pos > 1:
                    parts.append({"name": name + "_comma"})
                    initial[name + "_comma"] = {"cell": "ui_num/" + prefix + "comma", "x": x + 14, "y": -18,
                                                "hide": True}
    return parts, initial


def ui_num_all():
    p = Project("ui_num_all", [num_cells()])
    packs = {}
    for pack, anim, kind, count in NUM_STYLES:
        packs.setdefault(pack, []).append((anim, kind, count))
    for pack, anims in packs.items():
        align = "left" if pack.endswith("left") else ("center" if pack.endswith("center") or pack == "num_box_kuji" else "right")
        names, part_list, animations = set(), [{"name": "root"}], []
        if pack == "num_set_right":
            part_list.append({"name": "num_minus"})
            names.add("num_minus")
        for anim, kind, count in anims:
            if pack.startswith("num_set_time") or pack == "num_time_fes":
                front, back = "ui_num_w_time_%d", "ui_num_b_time_%d"
            elif kind == 0:
                front, back = "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d"
            elif anim in FRONT_ONLY:
                front, back = "ui_num_b_%d", None
            else:
                front, back = "ui_num_w_%d", "ui_num_b_%d"
            if anim == "num_time_daily":
                parts, initial = clock_parts(front, back)
            else:
                parts, initial = digit_parts(front, back, kind, count, align)
            for part in parts:
                if part["name"] not in names:
                    names.add(part["name"])
                    part_list.append(part)
            # Frame 1 is the negative layout; both frames look the same here.
            animations.append({"name": anim, "fps": 30, "frames": 2, "initial": initial})
        if pack == "num_set_right":
            animations.append({"name": "num_minus", "fps": 30, "frames": 1,
                               "initial": {"num_minus": {"cell": "ui_num/ui_num_28_w_0", "scaleY": 0.2, "y": -4}}})
        p.pack(pack, part_list, animations)
    return p


def ui_title():
    maps = common_maps("ui_title")
    maps.append(shape_map("ui_title_bg", "ui_title_bg.png", 75, 134, [120, 200, 255, 255], [cell("bg", 75, 134)]))
    # Drawn by arttool (content/art/ui_title_logo.json; the tap prompt in each language, content/art/words/).
    maps.append({"name": "ui_title_logo", "image": "ui_title_logo.png", "wrap": 0, "filter": 1,
                 "cells": [cell("logo", 512, 256)]})
    maps.append({"name": "ui_title_tapstart", "image": "ui_title_tapstart.png", "wrap": 0, "filter": 1,
                 "cells": [cell("prompt", 320, 48)]})
    maps.append(shape_map("ui_title_gauge", "ui_title_gauge.png", 64, 16, [255, 170, 40, 255],
                          [cell("ui_title_loading_guage", 64, 8, 0, 0), cell("ui_title_loading_guage_mask", 64, 8, 0, 8)]))
    ch_colors = [[230, 80, 80, 255], [80, 160, 230, 255], [90, 200, 110, 255], [240, 200, 60, 255]]
    ch_cells = [cell("ch_%04d_r" % i, 32, 32, 32 * ((i - 1) % 4), 32 * ((i - 1) // 4)) for i in range(1, 13)]
    maps.append(shape_map("ch_title", "ui_title_ch.png", 128, 96, ch_colors[0], ch_cells, 3, [60, 40, 30, 255]))
    p = Project("ui_title", maps)
    p.packs.append(button_pack())
    # The lower pair on wider faces, for "Recommended" to stand as tall as the word beside it.
    buttons_at = {"button_title_connect_1": (-280, 580, 1), "button_title_help_1": (280, 580, 1),
                  "button_recommend": (-253, -560, 1.45), "button_play_movie": (253, -560, 1.45)}
    parts = [{"name": "root"}, {"name": "bg"}, {"name": "logo"}]
    initial = {"bg": {"cell": "ui_title_bg/bg", "x": 0, "y": 0, "scaleX": 10, "scaleY": 10},
               "logo": {"cell": "ui_title_logo/logo", "x": 0, "y": 250}}
    tp, ti = inst("tapstart", "anm_tapstart/tapstart", 60)
    parts.append(tp)
    ti["y"] = -300
    initial["tapstart"] = ti
    for name, (x, y, sx) in buttons_at.items():
        bp, bi = inst(name, "btn/std", BUTTON_FRAMES)
        parts.append(bp)
        bi.update({"x": x, "y": y})
        if sx != 1:
            bi["scaleX"] = sx
        initial[name] = bi
    p.pack("anm_title", parts, [window_anim("title_start", initial,
                                           keys={"logo": {"y": [[0, 500], [6, 250]]}}, frames=WINDOW_FRAMES)])
    p.pack("anm_tapstart", [{"name": "root"}, {"name": "prompt"}], [{
        "name": "tapstart", "fps": 30, "frames": 60,
        "initial": {"prompt": {"cell": "ui_title_tapstart/prompt", "x": 0, "y": 0}},
        "keys": {"prompt": {"opacity": [[0, 255], [30, 60], [59, 255]]}}}])
    # Download window.
    up_parts = [{"name": "root"}, {"name": "body"}, {"name": "ui_systemfont_1"}, {"name": "ui_systemfont_2"},
                {"name": "ui_title_loading_guage"}]
    up_init = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 4},
               "ui_systemfont_1": {"x": -280, "y": 20}, "ui_systemfont_2": {"x": 280, "y": 20},
               "ui_title_loading_guage": {"cell": "ui_title_gauge/ui_title_loading_guage", "x": 0, "y": -60,
                                          "scaleX": 8.75, "scaleY": 3}}
    p.pack("anm_update", up_parts, [window_anim("anm_update", up_init)])
    p.pack("ch_anm_update", [{"name": "root"}, {"name": "ch_0001_r"}], [
        {"name": "ch_dummy_wait", "fps": 30, "frames": 30,
         "initial": {"ch_0001_r": {"cell": "ch_title/ch_0001_r", "x": 0, "y": 0, "scaleX": 3, "scaleY": 3}},
         "keys": {"ch_0001_r": {"y": [[0, 0], [15, 8], [29, 0]]}}},
        {"name": "ch_dummy_tap", "fps": 30, "frames": 20,
         "initial": {"ch_0001_r": {"cell": "ch_title/ch_0001_r", "x": 0, "y": 0, "scaleX": 3, "scaleY": 3}},
         "keys": {"ch_0001_r": {"y": [[0, 0], [8, 60], [19, 0]], "rotZ": [[0, 0], [19, 360]]}}}])
    return p


def ui_loading():
    p = Project("ui_loading", common_maps("ui_loading"))
    init = {"veil": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 94, "scaleY": 167, "opacity": 0}}
    keys = {}
    for i in range(8):
        name = "dot_%d" % (i + 1)
        import math
        a = i * math.pi / 4
        init[name] = {"cell": "dot/dot", "x": round(40 * math.cos(a)), "y": round(40 * math.sin(a)), "scaleX": 2,
                      "scaleY": 2}
        keys[name] = {"opacity": [[(i * 4) % 32, 255], [(i * 4 + 16) % 32, 60]] if i < 4 else
                      [[0, 60], [(i * 4) % 32, 255], [31, 60]]}
    keys["root"] = {"rotZ": [[0, 0], [31, -360]]}
    p.pack("anm_loading", [{"name": "root"}, {"name": "veil"}] + [{"name": "dot_%d" % (i + 1)} for i in range(8)], [
        {"name": "loading", "role": "window", "fps": 30, "frames": 32, "canvas": DESIGN, "pivot": [0.5, 0.5],
         "labels": [["open", 0], ["opened", 0], ["close", 31], ["closed", 31]], "initial": init, "keys": keys}])
    return p


def ui_loading_wait():
    p = Project("ui_loading_wait", common_maps("ui_loading_wait") + [num_cells()])
    # Both count one second per cycle on their own clock: the window stops on its "opened" frame
    # while the countdown runs, and the dialog restarts both at each end of the timer.
    tp, ti = inst("anm_wait_time", "anm_wait_time/time", 30, loop=1, flags=INSTANCE_INDEPENDENT)
    lp, li = inst("anm_wait_loop", "anm_wait_loop/loop", 30, loop=1, flags=INSTANCE_INDEPENDENT)
    init = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 4, "scaleY": 4}, "anm_wait_time": ti,
            "anm_wait_loop": li}
    p.pack("anm_wait", [{"name": "root"}, {"name": "body"}, tp, lp], [window_anim("wait", init)])
    np_, ni = inst("num_set_wait", "num_set_wait/num", 1)
    p.pack("anm_wait_time", [{"name": "root"}, np_], [{"name": "time", "fps": 30, "frames": 30,
                                                       "initial": {"num_set_wait": ni}}])
    digits, dinit = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 2, "center", comma=False)
    for v in dinit.values():
        v["cell"] = v["cell"].replace("_28_", "_56_")
    p.pack("num_set_wait", [{"name": "root"}] + digits, [{"name": "num", "fps": 30, "frames": 2, "initial": dinit}])
    p.pack("anm_wait_loop", [{"name": "root"}, {"name": "ring"}], [{
        "name": "loop", "fps": 30, "frames": 30,
        "initial": {"ring": {"cell": "dot/dot", "x": 60, "y": 0, "scaleX": 2, "scaleY": 2}},
        "keys": {"root": {"rotZ": [[0, 0], [29, -348]]}}}])
    return p


def ui_arcade_out():
    p = Project("ui_arcade_out", common_maps("ui_arcade_out"))
    p.packs.append(button_pack())
    faces = ["button_slect_data_cloud_on", "button_slect_data_device_on", "button_slect_data_cloud_off",
             "button_slect_data_device_off"]
    hparts = [{"name": "root"}]
    hinit = {}
    for i, b in enumerate(faces):
        bp, bi = inst(b, "btn/face", BUTTON_FRAMES)
        hparts.append(bp)
        bi.update({"x": -150 if "cloud" in b else 150, "y": 40, "hide": b.endswith("_on")})
        hinit[b] = bi
    bp, bi = inst("button_common_decsion", "btn/std", BUTTON_FRAMES)
    bi["y"] = -180
    hparts.append(bp)
    hinit["button_common_decsion"] = bi
    p.pack("holder_dlg_select_data", hparts, [{"name": "dlg_select_data", "fps": 30, "frames": 1, "initial": hinit}])
    hp, hi = inst("dlg_select_data", "holder_dlg_select_data/dlg_select_data", 1)
    init = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 8}, "dlg_select_data": hi}
    for pack in ("anm_dlg_select_data", "ui_arcade_out"):
        p.pack(pack, [{"name": "root"}, {"name": "body"}, hp], [window_anim("anm_dlg_select_data", init)])
    dialog(p, "anm_dlg_gacha_open", [("anm_dlg_gacha_open", "dlg_gacha_open",
           buttons("button_common_go_gacha", "button_common_close2") + texts("systemfont_1", "systemfont_2",
                                                                           "systemfont_3"))], [])
    return p


def ui_pause_projects():
    """The play window's pause menu and give-up question, one project per play mode."""
    ask = buttons("button_common_cancel_1", "button_common_ok_1")
    menu = buttons("button_dlg_pose_giveup_1", "button_dlg_pose_start_1")
    giveups = [("dlg_pause_giveup", "dlg_pause_dlg_pause_giveup_1", ask),
               ("dlg_pause_giveup_dinner", "dlg_pause_dlg_pause_giveup_2", ask)]
    modes = {
        "ui_pause_01_normal": [
            ("anm_dlg_pause", [("dlg_pause", "dlg_pose_dialog_pause", menu + buttons("button_dlg_pose_restart_1"))] + giveups),
            ("anm_dlg_pause_trial", [("dlg_pause", "dlg_pause_trial", buttons(
                "button_dlg_pose_giveup_2", "button_dlg_pose_start_2", "button_dlg_pose_restart_2"))])],
        "ui_pause_02_fes": [
            ("anm_dlg_pause_fes", [("dlg_pause", "dlg_pause_fes_dlg_pause_1", menu + buttons("button_dlg_pose_restart_1"))]),
            ("anm_dlg_pause", giveups)],
        "ui_pause_03_dojo": [
            ("anm_dlg_pause_dojo", [("dlg_pause", "dlg_pause_dojo", menu),
                                    ("dlg_pause_giveup", "dlg_pause_dojo_giveup", ask)])],
        "ui_pause_04_craft": [
            ("anm_dlg_pause_craft", [("dlg_pause", "dlg_pause_craft_dlg_pause_1", menu)]),
            ("anm_dlg_pause", giveups)],
        "ui_pause_05_sugoroku": [
            ("anm_dlg_pause_sugoroku", [("dlg_pause", "dlg_pause_sugoroku", menu),
                                        ("dlg_pause_giveup_sugoroku", "dlg_pause_sugoroku_giveup", ask)])],
    }
    projects = []
    for name, packs in modes.items():
        p = Project(name, common_maps(name))
        p.packs.append(button_pack())
        for pack, layouts in packs:
            # A menu with a second row of buttons needs the taller body to hold that row inside its frame;
            # the wider body keeps the slider words and the knobs at full volume clear of its border.
            rows = max((len(items) + 1) // 2 for _, _, items in layouts)
            dialog(p, pack, layouts, [], body_scale=(9, 6) if rows > 1 else (9, 5))
            # The give-up question puts itself; the menus' buttons say their choices.
            for _, holder, items in layouts:
                if items == ask:
                    body_text(p, "holder_" + holder, "ui_txt_pause_giveup", 0, 20, 440, 90)
        projects.append(p)
    return projects


def ui_gogo_quroquro():
    """The gogo event's give-up question; the event's map art is not held here."""
    p = Project("ui_gogo_quroquro", common_maps("ui_gogo_quroquro"))
    p.packs.append(button_pack())
    dialog(p, "anm_dlg_gogo_quroquro_giveup",
           [("giveup", "gogo_quroquro_giveup", buttons("button_common_cancel_1", "button_common_ok_1"))], [])
    body_text(p, "holder_gogo_quroquro_giveup", "ui_txt_pause_giveup", 0, 20, 440, 90)
    return p


def ui_menu_trade():
    """The play's continue offers and the puzzle item's buy question and bought notice."""
    p = Project("ui_menu_trade", common_maps("ui_menu_trade"))
    p.packs.append(button_pack())
    offer = buttons("button_num_ruby_change_sale_2", "button_common_cancel_2") + texts("systemfont_1")
    dialog(p, "anm_dlg_move", [("dlg_move_ask", "dlg_move_dlg_move_ask_1", offer),
                               ("dlg_move_ask_2nd", "dlg_move_dlg_move_ask_2nd_1", offer)], [])
    dialog(p, "anm_dlg_move_continue_cp", [("dlg_move_continue_cp_ask", "dlg_move_continue_cp_dlg_ask", offer)], [])
    gogo = buttons("button_num_ruby_change_sale_1", "button_common_cancel_1") + texts("systemfont_1")
    dialog(p, "anm_dlg_gogo_quroquro_continue",
           [("continue_" + k, "dlg_gogo_quroquro_continue_" + k, gogo) for k in "abc"], [])
    # The item, its count and price are added by gen_shop_ui.extend_trade.
    dialog(p, "anm_dlg_puzzle_item",
           [("dlg_puzzle_item_ask", "dlg_puzzle_item_dlg_item_as", buttons("button_common_ok_1", "button_common_cancel_2")),
            ("dlg_puzzle_item_bought", "dlg_puzzle_item_dlg_item_bo", buttons("button_common_ok_1"))], [],
           body_scale=(9, 8))
    return p


def ui_menu_sugoroku():
    """The board game's continue offer; the board game's own screens are not held here."""
    p = Project("ui_menu_sugoroku", common_maps("ui_menu_sugoroku"))
    p.packs.append(button_pack())
    dialog(p, "anm_dlg_sugoroku_continue", [("continue", "dlg_sugoroku_continue", buttons(
        "button_num_ruby_change_sale_1", "button_common_cancel_1") + texts("systemfont_1"))], [])
    return p


def ui_puzzle_select_dialogs():
    """The play window's own packs with its item and skill select overlays (gen_puzzle_ui.py), written
    into the puzzle screen's project (content/abp/ui_puzzle.json, whose other packs are kept as they are)."""
    path = os.path.join(OUT, "ui_puzzle.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    p = Project("ui_puzzle", common_maps("ui_puzzle"))
    p.packs.append(button_pack())
    import gen_puzzle_ui
    digits = [k for k in ui_num_all().packs if k["name"] in ("num_set_right", "num_set_center")]
    gen_puzzle_ui.extend(p, num_cells(), digits)
    # The overlays' text holders of an earlier layout go too.
    ours = {m["name"] for m in p.maps} | {k["name"] for k in p.packs} | {
        "holder_item_select_text", "holder_skill_select_text", "holder_skill_select_not_text"}
    doc["cellMaps"] = [m for m in doc["cellMaps"] if m["name"] not in ours] + p.maps
    doc["packs"] = [k for k in doc["packs"] if k["name"] not in ours] + p.packs
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def write_art(folder, name, picture):
    """Writes one picture description for arttool under folder, as every generator lays it out."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(picture, f, indent=1)
        f.write("\n")


def placeholder(name):
    p = Project(name, [shape_map("dummy", name + "_dummy.png", 8, 8, [255, 255, 255, 0], [cell("dummy", 8, 8)])])
    p.pack("dummy", [{"name": "root"}, {"name": "dummy"}],
           [{"name": "dummy", "fps": 30, "frames": 1, "initial": {"dummy": {"cell": "dummy/dummy"}}}])
    return p


def ui_dummy():
    import gen_gacha_wnd_ui
    return gen_gacha_wnd_ui.extend_ui_dummy(placeholder("ui_dummy"))


def main():
    for project in (ui_menu_main(), ui_menu_frienddata(), ui_num_all(), ui_title(), ui_loading(), ui_loading_wait(), ui_arcade_out(), ui_dummy()):
        project.write(".")
    import gen_zqlist
    gen_zqlist.main()
    import gen_play_dialogs
    import gen_shop_ui
    for project in ui_pause_projects() + [ui_gogo_quroquro(), ui_menu_trade(), ui_menu_sugoroku()]:
        gen_play_dialogs.extend(project)
        if project.name == "ui_menu_trade":
            gen_shop_ui.extend_trade(project)
        project.write(".")
    ui_puzzle_select_dialogs()
    # The gift box's packs go into ui_menu_main written above.
    import gen_giftbox_ui
    gen_giftbox_ui.main()
    import gen_notices_ui
    gen_notices_ui.main()
    # ch_all and ch_puzzle are the puzzle pieces' (gen_puzzle_projects.py), ch_menu the map's
    # footer characters (gen_map_projects.py).
    return 0


if __name__ == "__main__":
    sys.exit(main())
