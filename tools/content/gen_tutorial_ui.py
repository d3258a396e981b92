#!/usr/bin/env python3
"""The tutorial's talk balloon and its skip-all confirmation, added to the project "ui_info"
(gen_stage_projects.py builds the rest of that project and hands it to extend_ui_info before
writing it):

  anm_qurogami_talk/qurogami_talk   the talk dialog: backdrop, guide pose, skip and skip-all
  anm_dlg_qurogami_talk/...         the balloon: main, centre and under placements, three lines
  anm_dlg_skip_all/dlg_skip_all     the skip-all confirmation with OK and cancel

Run gen_stage_projects.py to rewrite content/abp/ui_info.json.
"""
from gen_projects import (BUTTON_FRAMES, WINDOW_LABELS, button_pack, buttons, cell, dialog, inst, shape_map,
                          texts, window_anim)

BALLOON_WIDTH = 600
# Balloon placements: animation -> y of the balloon's centre.
PLACEMENTS = {"qurogami_talk_main": -380, "qurogami_talk_center": 0, "qurogami_talk_under": -520}


def extend_ui_info(p):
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
    for name, x in (("button_common_skip_1", 240), ("button_common_skip_all_1", 60)):
        part, state = inst(name, "btn/std", BUTTON_FRAMES)
        parts.append(part)
        state.update({"x": x, "y": 580})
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
