#!/usr/bin/env python3
"""The option menu's project "ui_menu_option": the menu and its settings dialogs, all in the pack
"anm_dlg_option", one animation per layout:

  dlg_option_2              the twelve entries and the hidden QR entry, the close button
  dlg_option_history        the four purchase totals
  dlg_option_sound          the music and effect sliders, the note shown while other audio plays
  dlg_option_push           the system's notification state and the quiet-hours switch
  dlg_option_language       three language switches and OK (no close button)
  dlg_option_ask_titleback  cancel and OK before the language restart

and the help pages in the pack "anm_dlg_tutorial": the index ("tutorial_index", its entries in
"set_tuto_index"), one page ("tutorial_page") and the beginner's page ("tutorial_qurochallenge").

Run it to rewrite content/abp/ui_menu_option.json and the sliders' gauge picture
content/art/options/ui_menu_option_gauge.json (drawn by arttool into ui/):
    python3 tools/content/gen_options_ui.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import holder, plain  # noqa: E402
from gen_projects import BUTTON_FRAMES, cell, inst, window_anim  # noqa: E402

NAME = "ui_menu_option"
SLIDER_WIDTH = 360

ENTRIES = ["button_all_opt_news_1", "button_all_opt_event_1", "button_all_opt_tutorial_1", "button_all_opt_help_1",
           "button_all_opt_profile_1", "button_all_opt_connect_1", "button_all_opt_sound_1", "button_all_opt_push_1",
           "button_all_opt_history_1", "button_all_opt_login_1", "button_all_opt_language_1"]


def button(name, x, y, scale=(0.9, 0.9)):
    part, state = inst(name, "btn/std", BUTTON_FRAMES)
    state.update({"x": x, "y": y, "scaleX": scale[0], "scaleY": scale[1]})
    return part, state


def slider(name, x, y):
    part, state = inst(name, "slider/slider", 1)
    state.update({"x": x, "y": y})
    return part, state


def switch(number, x, y):
    """The on and off parts of one switch, at one place (one of them shows)."""
    return [button("button_push_push_on_%d" % number, x, y, (0.7, 0.8)),
            button("button_push_push_off_%d" % number, x, y, (0.7, 0.8))]


def word(name, x, y, width, height=44):
    """A word of the label table fitted into a box of the given size (a dot cell that size)."""
    return plain(name, x, y, cell="dot/dot", scaleX=width / 8, scaleY=height / 8)


def dialog_pack(packs, layouts):
    """layouts: [(animation, holder part, items, body scale, close button shown)]."""
    parts = [{"name": "root"}, {"name": "body"}, inst("button_common_close2_1", "btn/std", BUTTON_FRAMES)[0]]
    for _, h, items, _, _ in layouts:
        holder(packs, h, items)
        parts.append(inst(h, "holder_%s/%s" % (h, h), 1)[0])
    anims = []
    for anim, h, _, body, close in layouts:
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": body[0], "scaleY": body[1]}}
        for _, other, _, _, _ in layouts:
            initial[other] = dict(inst(other, "", 1)[1], hide=other != h)
        # In the body's upper right corner, large enough to find and to touch, and low enough that
        # a dialog opened over the menu (the news, the login bonus: 32 points shorter) hides it.
        closer = dict(inst("button_common_close2_1", "", BUTTON_FRAMES)[1], x=32 * body[0] - 52,
                      y=32 * body[1] - 62, scaleX=0.45, scaleY=0.8, hide=not close)
        closer["instance"]["end"] = BUTTON_FRAMES - 1
        initial["button_common_close2_1"] = closer
        anims.append(window_anim(anim, initial))
    packs.append({"name": "anm_dlg_option", "parts": parts, "animations": anims})


def slider_pack(packs):
    """A track: the hit area whose width the knob moves over, the gauge image, the knob."""
    knob, knob_state = inst("button", "btn/std", BUTTON_FRAMES)
    knob_state.update({"x": -SLIDER_WIDTH / 2, "y": 0, "scaleX": 0.25, "scaleY": 0.8})
    packs.append({"name": "slider", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "guage"}, knob],
                  "animations": [{"name": "slider", "fps": 30, "frames": 1, "initial": {
                      "_hit_area": {"x": -SLIDER_WIDTH / 2, "y": 0, "scaleX": SLIDER_WIDTH, "scaleY": 1},
                      "guage": {"cell": "ui_common/ui_soundguage", "x": 0, "y": 0},
                      "button": knob_state}}]})


def packs():
    result = [gp.button_pack()]
    slider_pack(result)
    # Wide enough that the longer words ("How to play", "Login bonus") read at the size of the others.
    wide = (1.6, 0.9)
    # The rows start under the title, which keeps below the frame's top rim.
    entries = [button(name, -150 + 300 * (i % 2), 210 - 95 * (i // 2), wide) for i, name in enumerate(ENTRIES)]
    entries += [button("button_option_title", 150, 210 - 95 * 5, wide), button("button_option_qr", 0, -400)]
    # Each amount the game writes has its word on its left, and starts just right of it.
    history = [plain("ui_systemfont_%d" % n, -20, 120 - 70 * (n - 1)) for n in range(1, 5)]
    history += [word("ui_txt_history_" + kind, -115, 120 - 70 * n, 170)
                for n, kind in enumerate(("free_ruby", "paid_ruby", "free_coin", "paid_coin"))]
    # Each slider and switch says what it sets: its word above it or on its left.
    # The sliders' words large enough to read in the default window.
    sound = [slider("slider_slider_1", 0, 50), slider("slider_slider_2", 0, -90),
             plain("ui_txt_bgm_other", -160, 50, cell="dot/dot", scaleX=40, scaleY=3, hide=True),
             word("ui_txt_sound_bgm", 0, 100, 300, 50), word("ui_txt_sound_se", 0, -40, 300, 50)]
    push = switch(2, 120, 60) + switch(3, 120, -60) + [word("ui_txt_push_notice", -120, 60, 200),
                                                       word("ui_txt_push_quiet", -130, -60, 240)]
    language = switch(1, 120, 140) + switch(2, 120, 40) + switch(3, 120, -60) + [button("button_common_ok_1", 0, -170)]
    language += [word("ui_txt_language_jp", -110, 140, 200), word("ui_txt_language_en", -110, 40, 200),
                 word("ui_txt_language_zhtw", -110, -60, 200)]
    ask = [button("button_common_cancel_1", -120, -60), button("button_common_ok_1", 120, -60),
           word("ui_txt_option_titleback", 0, 30, 440, 80)]
    dialog_pack(result, [
        ("dlg_option_2", "dlg_option_2_dlg_option_1", entries, (10, 14), True),
        ("dlg_option_history", "dlg_option_history_dlg_history_1", history, (9, 8), True),
        ("dlg_option_sound", "dlg_option_sound", sound, (9, 7), True),
        ("dlg_option_push", "dlg_option_push_dlg_push_1", push, (9, 6), True),
        ("dlg_option_language", "dlg_option_language", language, (9, 9), False),
        ("dlg_option_ask_titleback", "dlg_option_ask_titleback", ask, (8, 5), False),
    ])
    tutorial_packs(result)
    return result


TUTORIAL_ENTRIES = 24
TUTORIAL_ROW = 102.4
# The index hangs below the title's line, which stands inside the top of the frame, and shows
# seven whole rows: a row cut at the list's edge would show its word cut too.
TUTORIAL_AREA = (560, round(7 * TUTORIAL_ROW))
TUTORIAL_TOP = 350


def tutorial_packs(packs):
    from gen_giftbox_ui import dialog, list_area
    area = list_area(TUTORIAL_AREA[0], TUTORIAL_AREA[1], TUTORIAL_TOP)
    own = ["button_common_close2_1", "button_quro_challenge_challeng_1"]
    dialog(packs, "anm_dlg_tutorial", [
        ("tutorial_index", "dlg_option_tutorial_dlg_tutori_1", area),
        ("tutorial_page", "dlg_option_tutorial_dlg_tutori_2", area),
        ("tutorial_qurochallenge", "dlg_option_tutorial_dlg_tutori_3", area + [button("button_common_close_1", 150, -390)]),
    # Wide enough for the index's scroll bar to stand right of it inside the frame's rim.
    ], own, body=(11, 15))
    tutorial = packs[-1]
    for anim in tutorial["animations"]:
        beginner = anim["name"] == "tutorial_qurochallenge"
        anim["initial"]["button_common_close2_1"].update(x=280, y=410, hide=beginner)
        anim["initial"]["button_quro_challenge_challeng_1"].update(x=-150, y=-390, hide=not beginner)
    height = round(TUTORIAL_ENTRIES * TUTORIAL_ROW)
    parts, initial = [{"name": "root"}], {}
    for i in range(1, TUTORIAL_ENTRIES + 1):
        part, state = inst("button_all_tuto_%03d" % i, "btn/std", BUTTON_FRAMES)
        state.update({"x": TUTORIAL_AREA[0] / 2, "y": height - (i - 0.5) * TUTORIAL_ROW, "scaleX": 2.4, "scaleY": 0.9})
        parts.append(part)
        initial[part["name"]] = state
    packs.append({"name": "set_tuto_index", "parts": parts, "animations": [
        {"name": "set_tuto_index", "fps": 30, "frames": 1, "canvas": [TUTORIAL_AREA[0], height], "pivot": [0.0, 0.0],
         "initial": initial}]})


GAUGE_IMAGE = NAME + "_gauge"
GAUGE_STEPS = 12


def gauge_picture():
    """The sliders' gauge, drawn by arttool: a level meter of steps rising in height and warming in
    colour from quiet to loud (the upper half), and the mask the game scales to the level (the lower
    half, one solid bar)."""
    step = SLIDER_WIDTH / GAUGE_STEPS
    shapes = []
    for i in range(GAUGE_STEPS):
        t = i / (GAUGE_STEPS - 1)
        height = 8 + 14 * t
        fill = [250 - round(20 * t), 214 - round(120 * t), 110 - round(80 * t)]
        shapes.append({"rect": [i * step + 2, 23 - height, step - 4, height], "radius": 2, "fill": fill,
                       "stroke": [120, 70, 20], "lineWidth": 1})
    shapes.append({"rect": [0, 24, SLIDER_WIDTH, 24], "fill": [255, 255, 255]})
    return {"width": SLIDER_WIDTH, "height": 48, "background": [255, 255, 255, 0], "shapes": shapes}


def maps():
    gauge = [cell("ui_soundguage", SLIDER_WIDTH, 24, 0, 0), cell("ui_soundguage_mask", SLIDER_WIDTH, 24, 0, 24)]
    return gp.common_maps(NAME) + [
        {"name": "ui_common", "image": GAUGE_IMAGE + ".png", "wrap": 0, "filter": 1, "cells": gauge}]


def main():
    gp.write_art(os.path.join(gp.ROOT, "content", "art", "options"), GAUGE_IMAGE, gauge_picture())
    with open(os.path.join(gp.OUT, NAME + ".json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": maps(), "packs": packs()}, f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
