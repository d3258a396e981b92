#!/usr/bin/env python3
"""The banner pages' layouts in "ui_menu_main" (pack "anm_dlg_eventnews", one animation per layout):

  dlg_eventnews_2     one news page: its picture or web page, the picture's tap area, its date text
  dlg_eventnews_tuto  an event's help picture
  dlg_eventnews_list  the news list

an admin message ("anm_dlg_usernews", layout "dlg_usernews", its lines in "set_usernews"),
the ticker's project "ui_announce" (pack "anm_announce", one animation per announcement type)

and the picture of an admin message's row, "ui/texture/bn_user_newsｙ_news_s.png" (drawn from
content/art/shop/). gen_projects.py runs it after writing ui_menu_main; to run it alone:
    python3 tools/content/gen_notices_ui.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import dialog, list_area, merge, plain  # noqa: E402
from gen_projects import Project  # noqa: E402
from gen_projects import BUTTON_FRAMES, BUTTON_LABELS, cell, inst, shape_map  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = (600, 700)
TOP = 380


# The page picture's tap area is see-through: a hidden part takes no touch, so it is a clear picture.
CLEAR_MAP = shape_map("clear", "ui_menu_main_clear.png", 8, 8, [255, 255, 255, 0], [cell("clear", 8, 8)])


def clear_button_pack():
    return {"name": "btn_clear", "parts": [{"name": "root"}, {"name": "_hit_area"}], "animations": [{
        "name": "std", "role": "button", "fps": 30, "frames": BUTTON_FRAMES, "labels": BUTTON_LABELS,
        "initial": {"_hit_area": {"cell": "clear/clear", "x": 0, "y": 0, "scaleX": PAGE[0] / 8.0,
                                  "scaleY": PAGE[1] / 8.0}}}]}


def page_items():
    tap, state = inst("button_dummy_news_news_l_1", "btn_clear/std", BUTTON_FRAMES)
    state.update({"x": 0, "y": TOP - PAGE[1] / 2})
    return list_area(*PAGE, TOP) + [
        (tap, state),
        plain("ui_dummy_systemfont_1", 0, TOP - PAGE[1] - 10, sizeX=500, sizeY=30),
        plain("ui_systemfont_date", 0, TOP - PAGE[1] - 10),
        plain("ui_systemfont_maintenance_news", 0, TOP - 60, sizeX=500, sizeY=34),
    ]


def packs():
    result = [clear_button_pack()]
    dialog(result, "anm_dlg_eventnews", [
        ("dlg_eventnews_2", "dlg_eventnews_dlg_eventnews_2", page_items()),
        ("dlg_eventnews_tuto", "dlg_eventnews_dlg_eventnews_tu_1", list_area(*PAGE, TOP)),
        ("dlg_eventnews_list", "dlg_eventnews_dlg_eventnews_li_1", list_area(*PAGE, TOP)),
    ], ["button_common_close"], body=(10, 13))
    checks = [plain("ui_check_base", -200, TOP - PAGE[1] - 20), plain("ui_txt_news_off", -120, TOP - PAGE[1] - 20)]
    for name in ("button_common_check_1", "button_common_check_empty_1"):
        part, state = inst(name, "btn/std", BUTTON_FRAMES)
        state.update({"x": -200, "y": TOP - PAGE[1] - 20, "scaleX": 0.4, "scaleY": 0.6})
        checks.append((part, state))
    dialog(result, "anm_dlg_usernews", [("dlg_usernews", "dlg_usernews_dlg_usernews", list_area(*PAGE, TOP) + checks)],
           ["button_common_ok_1"], body=(10, 13))
    result.append({"name": "set_usernews", "parts": [{"name": "root"}, {"name": "ui_systemfont_date"}],
                   "animations": [{"name": "set_usernews_txt", "fps": 30, "frames": 1, "canvas": [600, 34],
                                   "pivot": [0.0, 0.0], "initial": {"ui_systemfont_date": {"x": 10, "y": 17}}}]})
    return result


def admin_row_art():
    return {"width": 600, "height": 150, "background": [250, 240, 200, 255],
            "shapes": [{"text": "MESSAGE", "at": [300, 95], "size": 44, "color": [120, 70, 30, 255],
                        "align": "center"}]}


# The ticker: a strip per type slides in from the right, stands, and fades from frame 150 (where the
# window sends the oldest of four); the next one may start once the newest passed frame 49.
ANNOUNCE_TYPES = [("anm_announce_mission", [70, 150, 70, 220]), ("anm_announce_sale", [220, 110, 40, 220]),
                  ("anm_announce_news", [50, 100, 180, 220])]
ANNOUNCE_FRAMES = 180
STRIP = (680, 48)


def ui_announce():
    p = Project("ui_announce", [shape_map(name, "ui_announce_%s.png" % name, 8, 8, color, [cell(name, 8, 8)])
                                for name, color in ANNOUNCE_TYPES])
    for name, _ in ANNOUNCE_TYPES:
        p.pack("strip_" + name, [{"name": "root"}, {"name": "bar"}, {"name": "systemfont_announce"}], [{
            "name": "s", "fps": 30, "frames": 1,
            "initial": {"bar": {"cell": "%s/%s" % (name, name), "x": 0, "y": 0, "scaleX": STRIP[0] / 8.0,
                                "scaleY": STRIP[1] / 8.0},
                        "systemfont_announce": {"x": -STRIP[0] / 2 + 16, "y": 0}}}])
    parts = [{"name": "root"}] + [{"name": name, "type": 3, "instance": "strip_%s/s" % name}
                                  for name, _ in ANNOUNCE_TYPES]
    anims = []
    for shown, _ in ANNOUNCE_TYPES:
        # The origin is the screen's centre; the window lifts each strip to the top and stacks older ones
        # below it, so this puts the newest just under the map's header.
        initial = {name: {"instance": {"start": 0, "end": 0, "loop": 0, "flags": 1}, "x": 0, "y": -80,
                          "hide": name != shown} for name, _ in ANNOUNCE_TYPES}
        anims.append({"name": shown, "fps": 30, "frames": ANNOUNCE_FRAMES, "initial": initial,
                      "keys": {shown: {"x": [[0, 750], [15, 0]],
                                       "opacity": [[0, 255], [150, 255], [ANNOUNCE_FRAMES - 1, 0]]}}})
    p.pack("anm_announce", parts, anims)
    return p


def main():
    merge("ui_menu_main", packs(), [CLEAR_MAP])
    ui_announce().write(".")
    folder = os.path.join(ROOT, "content", "art", "shop")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "bn_user_newsｙ_news_s.json"), "w", encoding="utf-8") as f:
        json.dump(admin_row_art(), f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
