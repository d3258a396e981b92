#!/usr/bin/env python3
"""The banner pages' layouts in "ui_menu_main" (pack "anm_dlg_eventnews", one animation per layout):

  dlg_eventnews_2     one news page: its picture or web page, the picture's tap area, its date text
  dlg_eventnews_tuto  an event's help picture
  dlg_eventnews_list  the news list

an admin message ("anm_dlg_usernews", layout "dlg_usernews", its lines in "set_usernews")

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


def main():
    merge("ui_menu_main", packs(), [CLEAR_MAP])
    folder = os.path.join(ROOT, "content", "art", "shop")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "bn_user_newsｙ_news_s.json"), "w", encoding="utf-8") as f:
        json.dump(admin_row_art(), f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
