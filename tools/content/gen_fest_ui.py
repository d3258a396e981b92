#!/usr/bin/env python3
"""The fest's term result and reward lists in ui_menu_fes: the result dialog with its lucky rank
badges, the three reward lists (rank, lucky, point ranking), the ranking row and its rank badge.

Added to ui_menu_fes after the map's and the gift box's generators wrote it (they provide the
numbers, the gift icons and the reward row); running it twice changes nothing:
    python3 tools/content/gen_fest_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_missions_ui as gm  # noqa: E402
import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import button, date_plate, date_plate_map, dialog, get_all, image, list_area, merge, number, plain, scaled, usericon, usericon_pack  # noqa: E402,E501

BADGES = ["ui_badge_rank_fes_1", "ui_badge_rank_fes_2", "ui_badge_rank_fes_3", "ui_badge_rank_fes_10",
          "ui_badge_rank_fes_25", "ui_badge_rank_fes_50", "ui_badge_rank_fes_99"]
REWARD_LAYOUTS = ["dlg_fesreward_get", "dlg_fesreward-lucky_get", "dlg_fesreward-cnt_get"]
POINT_RANKS = [1, 2, 3, 4, 8, 9, 20]


def rank_badge(name, x, y):
    part, state = gp.inst(name, "set_rank/set_rank", 1)
    state.update({"x": x, "y": y})
    return part, state


def badge_pack(packs, plate="dot/dot", scale=7, place_digits=None):
    """One badge per rank bracket (a plate: a cell and its scale), the rank's digits over the
    bracket badges. With place_digits (a prefix of the digit cells), the badges of places 1-3
    carry their place's digit."""
    parts = [{"name": "root"}] + [{"name": n} for n in BADGES]
    # The game shows one badge and the rank on it; until then the 4th-10th badge stands for them.
    initial = {n: {"cell": plate, "x": 0, "y": 0, "scaleX": scale, "scaleY": scale, "hide": n != "ui_badge_rank_fes_10"}
               for n in BADGES}
    if place_digits:
        for n in (1, 2, 3):
            name = "ui_badge_rank_fes_%d" % n
            packs.append({"name": "rank_place_%d" % n, "parts": [{"name": "root"}, {"name": "plate"},
                                                                  {"name": "ui_num_place"}],
                          "animations": [{"name": "place", "fps": 30, "frames": 1, "initial": {
                              "plate": {"cell": plate, "x": 0, "y": 0, "scaleX": scale, "scaleY": scale},
                              "ui_num_place": {"cell": "ui_num/%s%d" % (place_digits, n), "x": 0, "y": 0}}}]})
            parts[parts.index({"name": name})], state = gp.inst(name, "rank_place_%d/place" % n, 1)
            initial[name] = dict(state, x=0, y=0, hide=True)
        # A place from 4 in the middle of its plate, in the digits the game writes it with.
        digits, digit_initial = gp.digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 3, "center",
                                               comma=False)
        packs.append({"name": "num_set_rank_fes", "parts": [{"name": "root"}] + digits,
                      "animations": [{"name": "num", "fps": 30, "frames": 1, "initial": digit_initial}]})
        part, state = gp.inst("num_rank_fes", "num_set_rank_fes/num", 1)
        parts.append(part)
        # Narrower than tall: three digits keep inside the plate at a height that reads, in its
        # middle (a digit's cell hangs left of and below the counter's point by half its size).
        initial["num_rank_fes"] = dict(state, x=14 * 0.55, y=18 * 0.9, scaleX=0.55, scaleY=0.9)
    # The rank's digits stand in the badge's middle.
    part, state = number("num_rank", 3, 28, 9, 0.5)
    parts.append(part)
    initial["num_rank"] = state
    packs.append({"name": "set_rank", "parts": parts,
                  "animations": [{"name": "set_rank", "fps": 30, "frames": 1, "initial": initial}]})


def ranking_row_pack(packs, pack, score_part, score_word):
    """A ranking row: picture (a button), name, rank badge and score with the word of what it
    counts (content/labels.json); the own row on a darker base."""
    # A list cell's player stands on the cell's bottom-left corner: the row is drawn above it.
    items = [usericon("set_usericon_usericon_1", 140, 60), button("button_dummy_prof_icon", 140, 60),
             plain("systemfont_name", 200, 80), rank_badge("set_rank", 60, 60),
             number(score_part, 6, 520, 40), image(score_word, "dot/dot", 320, 26, scaleX=90 / 8, scaleY=30 / 8)]
    parts = [{"name": "root"}, {"name": "base"}] + [p for p, _ in items]
    anims = []
    # The own row's frame is a larger image than the panel: both end 580 x about 100.
    for name, tint, scale in ((pack, "panel/panel", (17.5, 3.4)), (pack + "_own_scroll", "frame/frame", (9.06, 1.5))):
        initial = {"base": {"cell": tint, "x": 290, "y": 60, "scaleX": scale[0], "scaleY": scale[1]}}
        initial.update({p["name"]: dict(s) for p, s in items})
        initial["button_dummy_prof_icon"].update({"scaleX": 0.3, "scaleY": 0.6})
        anims.append({"name": name, "fps": 30, "frames": 2, "initial": initial})
    # The place the own row lands in on the rank-up list.
    blank = {"base": {"cell": "panel/panel", "x": 290, "y": 60, "scaleX": 17.5, "scaleY": 3.4, "opacity": 100}}
    blank.update({p["name"]: dict(s, hide=True) for p, s in items})
    anims.append({"name": pack + "_blank", "fps": 30, "frames": 2, "initial": blank})
    packs.append({"name": pack, "parts": parts, "animations": anims})


def gift_cell_pack(packs):
    """One reward of a ranking bracket: its icon and amount."""
    icon = image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 0, 0, scaleX=0.7, scaleY=0.7)
    amount = number("num_gift_1", 4, 30, -25, 0.5)
    packs.append({"name": "set_gift_fes", "parts": [{"name": "root"}, icon[0], amount[0]],
                  "animations": [{"name": "set_gift_fes", "fps": 30, "frames": 1,
                                  "initial": {"ui_gifticon_dummy": icon[1], "num_gift_1": amount[1]}}]})


def gift(name, x, y, hide=False):
    part, state = gp.inst(name, "set_gift_fes/set_gift_fes", 1)
    state.update({"x": x, "y": y})
    if hide:
        state["hide"] = True
    return part, state


def point_reward_packs(packs):
    """The own bracket's reward under the point ranking and the table of the five brackets."""
    # The own bracket's row shows its one, two or three rewards in the set of that many (the game
    # hides the other sets), so the sets of two and one wait hidden.
    # The row is drawn small over the ranking: its rewards and badge are drawn larger, and wider
    # apart, so that their digits read.
    now = [gift("set_gift_3-%d" % n, -150 + 110 * n, 0) for n in range(1, 4)]
    now += [gift("set_gift_2-%d" % n, -95 + 110 * n, 0, hide=True) for n in range(1, 3)]
    now += [gift("set_gift_1-1", 70, 0, hide=True)]
    now += [rank_badge("set_rank_set_rank_%d" % r, -230, 0) for r in POINT_RANKS]
    for _part, state in now:
        state.update({"scaleX": 1.5, "scaleY": 1.5})
    table = [gift("layout_set_gift_fes_set_gift_%d_%d" % (b, n), -160 + 75 * n, 240 - 110 * b)
             for b in range(1, 6) for n in range(1, 6)]
    table += [rank_badge("set_rank_set_rank_%d" % r, -230, 240 - 110 * b) for b, r in
              ((1, 1), (2, 2), (3, 3), (4, 4), (4, 8), (5, 9), (5, 20))]
    for name, items in (("set_fes_cnt_reward_now", now), ("dlg_fes_cnt-reward_all", table)):
        parts, initial = [{"name": "root"}], {}
        for part, state in items:
            if part["name"] not in initial:
                parts.append(part)
                initial[part["name"]] = state
        packs.append({"name": "holder_" + name, "parts": parts,
                      "animations": [{"name": name, "fps": 30, "frames": 1, "initial": initial}]})


def holder_of(name, x, y):
    part, state = gp.inst(name, "holder_%s/%s" % (name, name), 1)
    state.update({"x": x, "y": y})
    return part, state


def tab_packs(packs):
    """The fest ranking dialogs' term pages: a page holder with its list, the notices a ranking
    page shows before its term and while it is aggregated, and a term's reward table."""
    page = list_area(580, 600, 300) + [image("ui_txt_friend_nobody", "panel/panel", 0, 0, scaleX=8, scaleY=2)]
    packs.append({"name": "holder_fes_tab_page", "parts": [{"name": "root"}] + [p for p, _ in page],
                  "animations": [{"name": "fes_tab_page", "fps": 30, "frames": 1,
                                  "initial": {p["name"]: st for p, st in page}}]})
    notices = [("tab_ranking_none", "panel/panel"), ("tab_ranking_aggregate", "frame/frame")]
    packs.append({"name": "dlg_fes_tab_ranking", "parts": [{"name": "root"}, {"name": "notice"}],
                  "animations": [{"name": n, "fps": 30, "frames": 1,
                                  "initial": {"notice": {"cell": c, "x": 0, "y": 0, "scaleX": 14, "scaleY": 4}}}
                                 for n, c in notices]})
    table = [gift("layout_set_gift_fes_set_gift_%d_%d" % (b, n), -120 + 75 * n, 330 - 80 * b)
             for b in range(1, 8) for n in range(1, 5)]
    seen = set()
    for b, r in ((1, 1), (2, 2), (3, 3), (4, 4), (4, 10), (5, 11), (5, 25), (6, 26), (6, 50), (7, 51), (7, 99)):
        if r not in seen:
            seen.add(r)
            table.append(rank_badge("set_rank_set_rank_%d" % r, -250 + (60 if r in (10, 25, 50, 99) else 0),
                                    330 - 80 * b))
    table.append(gift("layout_set_gift_fes_set_gift_1", 200, -320))
    for n in range(1, 4):
        table.append(rank_badge("set_rank_set_rank_lucky_%d" % n, -250 + 100 * (n - 1), -320))
        table.append(image("ui_badge_rank_fes_lucky_%d" % n, "dot/dot", -250 + 100 * (n - 1), -320, scaleX=5,
                           scaleY=5, hide=True))
    packs.append({"name": "dlg_fes_tab_rankreward_all", "parts": [{"name": "root"}] + [p for p, _ in table],
                  "animations": [{"name": "tab_rankreward", "fps": 30, "frames": 1,
                                  "initial": {p["name"]: st for p, st in table}}]})


MISSION_LIST_W = 540


def mission_packs(packs):
    """The ranking missions dialog: two lists one above the other, each under its point counter,
    the medal, the end date and the buttons; a mission row (84 high, drawn above its cell's
    corner) and the complete banner (120 high)."""
    y = 42
    # The row within the list's width (the scroll bar stands beside it, inside the frame): the
    # reward, what is left to earn over the points it needs, and on the right the Receive button,
    # or the Clear badge beside the tick, clear of the texts.
    gift_slot = gift("layout_set_gift_set_gift_3", 45, y + 10)
    quro_slot = gift("layout_set_gift_set_gift_quro_1", 45, y + 10)
    # Inside the plate's right rim (its 2 pixels stretched to 34 units), the button's face 158 wide.
    right = MISSION_LIST_W - 115
    get = button("button_all_get_1", right, y)
    get[1].update({"scaleX": 1.0, "scaleY": 0.8})
    mark_x = MISSION_LIST_W - 28
    items = [plain("base", MISSION_LIST_W / 2, y, cell="panel/panel", scaleX=MISSION_LIST_W / 32, scaleY=2.5),
             gift_slot, quro_slot,
             # The game writes what is left small; the part draws it large enough to read.
             plain("ui_systemfont_1", 225, y + 18, scaleX=1.4, scaleY=1.4),
             image("ui_txt_event_points", "dot/dot", 175, y - 19, scaleX=135 / 8, scaleY=44 / 8),
             number("num_set_right_num_6digit_1", 6, 330, y - 8, 0.6),
             image("ui_mission_img_none", "mark/none", mark_x, y), image("ui_mission_img_done", "mark/done", mark_x, y),
             image("ui_mission_img_failed", "mark/failed", mark_x, y),
             # The glow behind the Receive button holds its word whole.
             image("clear_eff", "dot/dot", right, y, scaleX=20, scaleY=9, opacity=90),
             image("ui_badge_clear", "dot/dot", mark_x - 87, y, scaleX=110 / 8, scaleY=44 / 8),
             image("ui_dialog_subbase_black", "dot/dot", MISSION_LIST_W / 2, y, scaleX=MISSION_LIST_W / 8, scaleY=10,
                   opacity=110), get]
    packs.append({"name": "set_fes_mission", "parts": [{"name": "root"}] + [p for p, _ in items],
                  "animations": [{"name": "set_fes_mission", "fps": 30, "frames": 20,
                                  "initial": {p["name"]: st for p, st in items},
                                  "keys": {"clear_eff": {"opacity": [[0, 40], [10, 140], [19, 40]]}}}]})
    banner = {"base": {"cell": "frame/frame", "x": MISSION_LIST_W / 2, "y": 60, "scaleX": MISSION_LIST_W / 64,
                       "scaleY": 1.7}}
    packs.append({"name": "set_fes_mission_complete", "parts": [{"name": "root"}, {"name": "base"}],
                  "animations": [{"name": "set_fes_mission_complete", "fps": 30, "frames": 2, "initial": banner}]})
    # Under the title the end date; each list under its points, named on their left; the
    # get-all and tutorial buttons under both.
    left = -280
    lists = []
    for n, top, height in ((1, 200, 160), (2, -10, 215)):
        lists += [plain("scroll_area_%d" % n, left + MISSION_LIST_W / 2, top - height / 2, sizeX=MISSION_LIST_W,
                        sizeY=height),
                  plain("anc_list_item_%d" % n, left, top),
                  image("ui_txt_event_points_%d" % n, "dot/dot", -150, top + 22, scaleX=170 / 8, scaleY=44 / 8),
                  number("num_set_right_num_7digit_%d" % n, 6, 90, top + 36)]
    lists += [image("ui_fes_medal_base", "dot/dot", -250, 282, scaleX=6, scaleY=6),
              plain("ui_medal_0000", -250, 282), image("ui_fes_medal_base_get", "dot/dot", -250, 282, scaleX=6,
                                                       scaleY=6, hide=True),
              plain("ui_fes_txt_medal_n", -190, 282), plain("ui_fes_txt_medal_get", -190, 282, hide=True),
              plain("ui_dummy_systemfont_1", 60, 282, sizeX=200, sizeY=30), date_plate(60, 282),
              plain("ui_systemfont_date", 60, 282),
              get_all("button_all_get_all_1", 110, -268),
              scaled(button("button_all_event_tuto_2", -170, -268), 1.15)]
    dialog(packs, "anm_dlg_fes_menu_mission", [("dlg_fes_menu_mission", "dlg_fes_menu_mission", lists)],
           ["button_common_close2_1", "button_fes_cnt_rank"], body=(10, 13))
    # The point ranking's button beside the close button, wide enough that its word reads.
    for anim in packs[-1]["animations"]:
        anim["initial"]["button_fes_cnt_rank"].update({"x": 190, "scaleX": 1.0})


def fest_packs():
    packs = []
    usericon_pack(packs)
    badge_pack(packs)
    ranking_row_pack(packs, "set_user_fesrank", "num_set_right_num_9digit_1", "ui_txt_result_score")
    ranking_row_pack(packs, "set_user_cnt-rank", "num_set_right_num_6digit_1", "ui_txt_event_points")
    gift_cell_pack(packs)
    point_reward_packs(packs)
    tab_packs(packs)
    mission_packs(packs)
    lucky = []
    for n in range(1, 4):
        lucky.append(rank_badge("set_rank_set_rank_lucky_%d" % n, -160 + 160 * (n - 1), 300))
        lucky.append(rank_badge("set_rank_set_rank_%d" % n, -160 + 160 * (n - 1), 300))
        lucky.append(image("ui_badge_rank_fes_lucky_%d" % n, "dot/dot", -160 + 160 * (n - 1), 300, scaleX=5,
                           scaleY=5))
    dialog(packs, "anm_dlg_fes_rankresult",
           [("dlg_fes_rankresult", "dlg_fes_rankresult",
             list_area(580, 480, 240) + lucky + [plain("set_user_own_top", 0, 260)])],
           ["button_common_close2_1"], body=(10, 11))
    dialog(packs, "anm_dlg_fesreward",
           [(n, n, list_area(580, 400, 200) + [rank_badge("set_rank", 0, 280)]) for n in REWARD_LAYOUTS],
           ["button_common_close2_1"], body=(10, 10))
    packs.append({"name": "holder_rankup_list", "parts": [{"name": "root"}] + [p for p, _ in list_area(580, 600, 300)],
                  "animations": [{"name": "rankup_list", "fps": 30, "frames": 1,
                                  "initial": {p["name"]: st for p, st in list_area(580, 600, 300)}}]})
    rankup_list = gp.inst("dlg_fes_rankup_fes_rankup_1", "holder_rankup_list/rankup_list", 1)
    rankup_list[1].update({"x": 0, "y": 0})
    own_row = gp.inst("set_user_fesrank_set_user_fesr_1", "set_user_fesrank/set_user_fesrank_own_scroll", 2)
    own_row[1].update({"x": -290, "y": -60})
    dialog(packs, "anm_fes_rankup", [("dlg_fes_rankup", "dlg_fes_rankup", [rankup_list, own_row])],
           ["button_common_close2_1"], body=(10, 12))
    dialog(packs, "anm_dlg_fes_cnt_ranking",
           [("dlg_fes_cnt_ranking", "dlg_fes_cnt_ranking",
             list_area(580, 400, 160) + [holder_of("set_fes_cnt_reward_now", 0, 230),
                                         button("button_all_event_tuto_2", -200, 310),
                                         button("button_fes_rankreward", 200, 310)]),
            # The five brackets above the close button.
            ("dlg_fes_cnt_reward", "dlg_fes_cnt_reward", [holder_of("dlg_fes_cnt-reward_all", 0, 50)])],
           ["button_common_close2_1"], body=(10, 12))
    return packs


def main():
    merge("ui_menu_fes", fest_packs() + [gp.map_fade_pack()], [gm.mark_map(), date_plate_map("ui_menu_fes")])
    return 0


if __name__ == "__main__":
    sys.exit(main())
