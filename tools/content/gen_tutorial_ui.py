#!/usr/bin/env python3
"""The tutorial's talk balloon and its skip-all confirmation, added to the project "ui_info"
(gen_stage_projects.py builds the rest of that project and hands it to extend_ui_info before
writing it):

  anm_qurogami_talk/qurogami_talk   the talk dialog: backdrop, guide pose, skip and skip-all
  anm_dlg_qurogami_talk/...         the balloon: main, centre and under placements, three lines
  anm_dlg_skip_all/dlg_skip_all     the skip-all confirmation with OK and cancel

and the pointing hand the tutorial's taps show ("hand", drawn by arttool from content/art/marks/ into
ui/, in place of the plain cell gen_stage_projects.py gives it).

Run gen_stage_projects.py to rewrite content/abp/ui_info.json.
"""
import os

import gen_projects
from gen_projects import (BUTTON_FRAMES, WINDOW_LABELS, button_pack, buttons, cell, dialog, inst, shape_map,
                          texts, window_anim)

BALLOON_WIDTH = 600
# Balloon placements: animation -> y of the balloon's centre.
PLACEMENTS = {"qurogami_talk_main": -380, "qurogami_talk_center": 0, "qurogami_talk_under": -540}


# The hand: a raised index finger over a fist, in a sleeve. The tap animations stand the picture's
# centre right of and below the target, so the fingertip is drawn left of and above the centre, where
# it lands on the target.
HAND_IMAGE = "ui_info_hand"
HAND_W, HAND_H = 84, 96
SKIN = [255, 222, 186]
SKIN_EDGE = [130, 75, 35]
SLEEVE = [90, 150, 230]


def hand_picture():
    skin = [{"rect": [13, 6, 19, 58], "radius": 9.5},      # the index finger, its tip at (22, 6)
            {"circle": [41, 50, 9]}, {"circle": [55, 53, 9]}, {"circle": [68, 58, 8.5]},  # the folded fingers
            {"rect": [11, 48, 66, 42], "radius": 14},       # the palm
            {"rect": [3, 56, 20, 24], "radius": 10}]        # the thumb
    # Outlines first and the fills over them, so the parts join in one shape with one edge.
    shapes = [dict(s, fill=SKIN_EDGE + [255], stroke=SKIN_EDGE, lineWidth=5) for s in skin]
    shapes += [dict(s, fill=SKIN + [255]) for s in skin]
    # The folded fingers' creases and the nail, then the sleeve's cuff.
    shapes += [{"rect": [x, 48, 2, 10], "radius": 1, "fill": SKIN_EDGE + [255]} for x in (47, 61)]
    shapes += [{"rect": [16, 9, 13, 10], "radius": 5, "fill": [255, 240, 225, 255], "stroke": [220, 160, 120],
                "lineWidth": 1.5},
               {"rect": [14, 84, 62, 11], "radius": 3, "fill": SLEEVE + [255], "stroke": [40, 80, 150],
                "lineWidth": 2.5}]
    return {"width": HAND_W, "height": HAND_H, "background": [255, 255, 255, 0], "shapes": shapes}


def write_art():
    gen_projects.write_art(os.path.join(gen_projects.ROOT, "content", "art", "marks"), HAND_IMAGE, hand_picture())


def extend_ui_info(p):
    write_art()
    hand = {"name": "hand", "image": HAND_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell("hand", HAND_W, HAND_H)]}
    p.maps = [hand if m["name"] == "hand" else m for m in p.maps]
    names = {m["name"] for m in p.maps}
    if "balloon" not in names:
        p.maps.append(shape_map("balloon", "ui_info_balloon.png", 64, 32, [70, 50, 40, 235],
                                [cell("balloon", 64, 32)], 3, [90, 60, 30, 255]))
    if not any(pack["name"] == "btn" for pack in p.packs):
        p.packs.append(button_pack())

    # The dialog itself: the backdrop over the whole screen, the guide's pose slot, the dialog
    # frame that stays hidden, the next-flash mark and the two skip buttons at the top.
    parts = [{"name": "root"}, {"name": "ui_common_black"}, {"name": "anm_qurogami_info_wait_norm_1"},
             {"name": "ui_dialog_talk"}, {"name": "anm_next_flash_next_flash_1"}]
    initial = {
        "ui_common_black": {"cell": "ui_common_black/ui_common_black", "x": 0, "y": 0, "scaleX": 60, "scaleY": 100},
        "anm_qurogami_info_wait_norm_1": {"cell": "guide/guide", "x": 0, "y": 0},
        "ui_dialog_talk": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 9, "scaleY": 3},
        "anm_next_flash_next_flash_1": {"cell": "dot/dot", "x": 0, "y": 0},
    }
    # "全部スキップ" on a wider face, at the size of Skip's beside it. They stand under the map's
    # header and the play's score, clear of the counters of both.
    for name, x, sx in (("button_common_skip_1", 240, 1), ("button_common_skip_all_1", 50, 1.25)):
        part, state = inst(name, "btn/std", BUTTON_FRAMES)
        parts.append(part)
        state.update({"x": x, "y": 507})
        if sx != 1:
            state["scaleX"] = sx
        initial[name] = state
    talk = window_anim("qurogami_talk", initial)
    talk["keys"] = {}
    p.pack("anm_qurogami_talk", parts, [talk])

    # The balloon: its body, the width the lines wrap to, three lines and the next-flash mark.
    bparts = [{"name": "root"}, {"name": "balloon"}, {"name": "ui_dummy_systemfont_1"},
              {"name": "systemfont_1"}, {"name": "systemfont_2"}, {"name": "systemfont_3"},
              {"name": "anm_next_flash_next_flash_1"}]
    balloons = []
    for anim, y in PLACEMENTS.items():
        binit = {
            "balloon": {"cell": "balloon/balloon", "x": 0, "y": y, "scaleX": BALLOON_WIDTH / 64.0 + 0.5,
                        "scaleY": 5},
            # The width the lines wrap to is the part's own size.
            "ui_dummy_systemfont_1": {"x": 0, "y": y, "sizeX": BALLOON_WIDTH - 40, "sizeY": 40},
            "anm_next_flash_next_flash_1": {"cell": "dot/dot", "x": BALLOON_WIDTH / 2 - 10, "y": y - 60,
                                            "scaleX": 2, "scaleY": 2},
        }
        for n in range(3):
            binit["systemfont_%d" % (n + 1)] = {"x": -BALLOON_WIDTH / 2, "y": y + 45 - 45 * n}
        balloons.append({"name": anim, "fps": 30, "frames": 15, "labels": WINDOW_LABELS, "initial": binit,
                         "keys": {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}}})
    p.pack("anm_dlg_qurogami_talk", bparts, balloons)

    dialog(p, "anm_dlg_skip_all",
           [("dlg_skip_all", "dlg_skip_all_dlg_skip_all_1",
             texts("systemfont_1") + buttons("button_common_ok_1", "button_common_cancel_1"))], [])
