"""The friend screens' layouts: the friend screen with its four pages, the rows of its lists and
the notices about one player (added to ui_menu_frienddata, whose account-link dialog
gen_projects.py builds), and the ask dialog with its rows and send-done notices
(ui_menu_friendask).

The invite page's picture, which is also the picture an invitation posts, is drawn by arttool in
each language (content/art/help_pictures/ and its jp/, zhtw/, built into ui/texture/).

Run on its own it writes ui_menu_friendask; gen_projects.py calls extend_frienddata() on the
project it writes.
"""
import os
import sys

import gen_projects
from gen_projects import (BUTTON_FRAMES, BUTTON_LABELS, Project, button_pack, buttons, cell, common_maps, dialog,
                          inst, num_cells, shape_map, texts, window_anim)
from gen_play_dialogs import number_packs
import stage_marks

ROW_W, ROW_H = 580, 120
SHARE_BUTTONS = ["button_share_share_facebook_1", "button_share_share_twitter_1", "button_share_share_instagram_1",
                 "button_share_share_other_1"]
# The invitation notices and their number parts.
INVITE_LAYOUTS = [("dlg_invite_1_get", ["num_set_right_num_2digit_1"]),
                  ("dlg_invite_2_bonus", ["num_set_right_num_invite_1", "num_set_right_num_2digit_1"]),
                  ("dlg_invite_3_friend_full", []), ("dlg_invite_4_friend_accept", []),
                  ("dlg_invite_5_friend_full_2", []), ("dlg_invite_6_friend_accept_2", []),
                  ("dlg_invited_1_get", ["num_set_right_num_2digit_1"]), ("dlg_invited_2_friend_full", []),
                  ("dlg_invited_2_friend_accept", [])]
LIST_H = 600
# The friend dialogs' frame: its sides, a sixteenth of its width each, stand clear of the rows.
FRAME_SCALE_X = 10.5
# The recommendation heading's row and the stage friends' narrower rows.
HEADING_H = 86
STAGE_ROW_W = 500
ICON = 80

# Extra art of both projects: cells, width, height, colour.
MAPS = {
    "list": (ROW_W, LIST_H, [235, 225, 205, 255]),
    "row": (ROW_W - 10, ROW_H - 10, [250, 245, 230, 255]),
    "heading": (ROW_W - 10, 76, [210, 120, 92, 255]),
    "icon": (ICON, ICON, [120, 170, 220, 255]),
    "chara": (56, 56, [240, 200, 120, 255]),
    "text": (260, 30, [255, 255, 255, 60]),
    "badge": (36, 36, [250, 80, 60, 255]),
    "tabmark": (136, 8, [210, 120, 92, 255]),
}


def friend_count(x, y):
    """The friend count the game writes ("held/most") just right of its word (content/labels.json),
    the pair centred on x."""
    # The game writes the count at a size meant for a larger screen: drawn larger, it reads at the
    # default window.
    return [({"name": "ui_txt_friend_count"}, {"cell": "dot/dot", "x": x - 60, "y": y, "scaleX": 160 / 8,
                                               "scaleY": 52 / 8}),
            ({"name": "systemfont_num_friend_quroquro"}, {"x": x + 50, "y": y, "scaleX": 1.25, "scaleY": 1.25})]


# A flag of one look, as the stage result raises it.
FLAG_CELL = stage_marks.MARKS_MAP + "/ui_flag_result_%s"


def add_maps(project):
    for name, (w, h, color) in MAPS.items():
        project.maps.append(shape_map(name, "%s_%s.png" % (project.name, name), w, h, color, [cell(name, w, h)], 2,
                                      [150, 80, 20, 255]))
    # A see-through button: a hidden part takes no touch, so the tap area is a clear picture.
    project.maps.append(shape_map("clear", "%s_clear.png" % project.name, 8, 8, [255, 255, 255, 0],
                                  [cell("clear", 8, 8)]))
    project.pack("btn_clear", [{"name": "root"}, {"name": "_hit_area"}], [{
        "name": "std", "role": "button", "fps": 30, "frames": BUTTON_FRAMES, "labels": BUTTON_LABELS,
        "initial": {"_hit_area": {"cell": "clear/clear", "x": 0, "y": 0, "scaleX": ICON / 8.0,
                                  "scaleY": ICON / 8.0}}}])


def clear_button(name, x, y):
    part, state = inst(name, "btn_clear/std", BUTTON_FRAMES)
    state.update({"x": x, "y": y})
    return part, state


def icon_pack(project):
    """A player icon: the picture hangs on "user_icon", the title medal on "medal"."""
    project.pack("usericon", [{"name": "root"}, {"name": "frame"}, {"name": "user_icon"}, {"name": "medal"},
                              {"name": "ui_medal_dummy"}],
                 [{"name": "usericon", "fps": 30, "frames": 1,
                   "initial": {"frame": {"cell": "icon/icon"}, "user_icon": {}, "medal": {"x": 30, "y": -30},
                               "ui_medal_dummy": {"x": 30, "y": -30, "hide": True}}}])


def icon(name, x, y):
    part, state = inst(name, "usericon/usericon", 1)
    state.update({"x": x, "y": y})
    return part, state


def button(name, x, y, sx=1.0, sy=1.0):
    part, state = inst(name, "btn/std", BUTTON_FRAMES)
    state.update({"x": x, "y": y, "scaleX": sx, "scaleY": sy})
    return part, state


def player_row_parts(left):
    """Icon, name, title and three characters of a row whose left edge is at x = left."""
    parts, initial = [], {}
    for own, name in ((True, "set_usericon_usericon_1"), (False, "set_usericon_usericon_2")):
        p, s = icon(name, left + 55, 0)
        parts.append(p)
        initial[name] = s
    parts.append({"name": "systemfont_name"})
    initial["systemfont_name"] = {"x": left + 110, "y": 25}
    parts.append({"name": "systemfont_titlename"})
    initial["systemfont_titlename"] = {"x": left + 110, "y": -5}
    parts.append({"name": "ui_dummy_systemfont_title"})
    initial["ui_dummy_systemfont_title"] = {"cell": "text/text", "x": left + 240, "y": -5, "opacity": 0}
    for n in range(1, 4):
        parts.append({"name": "ch_dummy_l-%d" % n})
        initial["ch_dummy_l-%d" % n] = {"cell": "chara/chara", "x": left + 110 + 60 * (n - 1), "y": -38,
                                        "scaleX": 0.6, "scaleY": 0.6}
        parts.append({"name": "ch_shadow_%d" % n})
        initial["ch_shadow_%d" % n] = {"x": left + 110 + 60 * (n - 1), "y": -48}
    p, s = clear_button("button_dummy_prof_icon", left + 55, 0)
    parts.append(p)
    initial["button_dummy_prof_icon"] = s
    return parts, initial


def row_pack(project, pack, looks, row_buttons):
    """A list row: looks [(animation, {button: visible})]; the row's buttons sit at the right."""
    left = -ROW_W // 2
    parts, base_initial = player_row_parts(left)
    parts = [{"name": "root"}, {"name": "base"}] + parts
    for i, b in enumerate(row_buttons):
        p, _ = button(b, 0, 0)
        parts.append(p)
    anims = []
    for name, shown in looks:
        initial = dict(base_initial)
        initial["base"] = {"cell": "row/row"}
        # The shown buttons stack from the top, whichever of the row's buttons they are.
        stacked = [b for b in row_buttons if shown.get(b, False)]
        for b in row_buttons:
            y = 25 - 50 * stacked.index(b) if b in stacked and len(stacked) > 1 else 0
            _, s = button(b, ROW_W // 2 - 90, y, 0.9, 0.9)
            s["hide"] = b not in stacked
            initial[b] = s
        anims.append({"name": name, "fps": 30, "frames": 1, "initial": hung_in_cell(parts, initial)})
    project.pack(pack, parts, anims)


def list_parts(y):
    """The parts a list hangs on: its area, its anchor (top left) and the nobody text."""
    parts = [{"name": "scroll_area"}, {"name": "anc_list_item"}, {"name": "ui_txt_friend_nobody"}]
    initial = {"scroll_area": {"cell": "list/list", "x": 0, "y": y, "opacity": 90},
               "anc_list_item": {"x": -ROW_W // 2, "y": y + LIST_H // 2},
               "ui_txt_friend_nobody": {"cell": "text/text", "x": 0, "y": y, "scaleX": 1.8, "scaleY": 1.8}}
    return parts, initial


def hung_in_cell(parts, layout, width=ROW_W, height=ROW_H):
    """A row drawn around its middle, moved for a list cell that hangs it by its lower left corner
    (the list's anchor is the area's upper left): the row then fills its place in the list."""
    nested = {q["name"] for q in parts if "parent" in q}
    return {name: state if name in nested else dict(state, x=state.get("x", 0) + width // 2,
                                                    y=state.get("y", 0) + height // 2)
            for name, state in layout.items()}


def page_pack(project, name, extra_parts, extra_initial):
    parts, initial = list_parts(-60)
    parts = [{"name": "root"}] + parts + extra_parts
    initial.update(extra_initial)
    project.pack("page_" + name, parts, [{"name": name, "fps": 30, "frames": 1, "initial": initial}])


def friend_tab(project):
    """The friend screen: tab buttons across the top, four pages, the own icon and the count."""
    sp, si = button("button_frienddata_friend_searc_1", 200, 300, 0.7, 0.8)
    cp, ci = button("button_frienddata_close_id_1", 90, 300, 0.3, 0.8)
    page_pack(project, "search", [{"name": "systemfont_id"}, {"name": "ui_dummy_systemfont_2"}, sp, cp],
              {"systemfont_id": {"x": -160, "y": 300}, "ui_dummy_systemfont_2": {"cell": "text/text", "x": -90,
                                                                                  "y": 300, "scaleX": 0.6},
               "button_frienddata_friend_searc_1": si, "button_frienddata_close_id_1": ci})
    page_pack(project, "offer", [], {})
    page_pack(project, "offered", [], {})
    invite_parts, invite_initial = [{"name": "root"}, {"name": "ui_txt_invite"}, {"name": "ui_invite_img"},
                                    {"name": "systemfont_friend_num"}], {
        "ui_txt_invite": {"cell": "text/text", "x": 0, "y": 300}, "ui_invite_img": {"cell": "invite_img/invite_img",
                                                                                   "x": 0, "y": 60},
        "systemfont_friend_num": {"x": 200, "y": -140}}
    # Two rows of two: four across leave "Instagram" too narrow a face to read.
    for i, share in enumerate(SHARE_BUTTONS):
        bp, bs = button(share, -95 + 190 * (i % 2), -240 - 66 * (i // 2), 1.1, 0.9)
        invite_parts.append(bp)
        invite_initial[share] = bs
    project.pack("page_invite", invite_parts,
                 [{"name": "invite", "fps": 30, "frames": 1, "initial": invite_initial}])

    # The player's own line and the tabs stand under the title, which heads the dialog below its
    # frame's top rim.
    OWN_Y, TABS_Y = 450, 370
    tabs = ["button_friend_tab_search", "button_friend_tab_application", "button_friend_tab_approval",
            "button_friend_tab_invite"]
    pages = [("dlg_friend_tab_1", "page_search/search"), ("dlg_friend_tab_2", "page_offer/offer"),
             ("dlg_friend_tab_3", "page_offered/offered"), ("dlg_friend_tab_4", "page_invite/invite")]
    parts, initial = [{"name": "root"}], {}
    for i, t in enumerate(tabs):
        p, s = button(t, -225 + 150 * i, TABS_Y, 0.9, 0.8)
        parts.append(p)
        initial[t] = s
        parts.append({"name": "ui_dialog_parts_%d" % (i + 1)})
        initial["ui_dialog_parts_%d" % (i + 1)] = {"cell": "tabmark/tabmark", "x": -225 + 150 * i, "y": TABS_Y - 30}
    for part, target in pages:
        p, s = inst(part, target, 1)
        parts.append(p)
        initial[part] = s
    p, s = icon("set_usericon_usericon_1", -230, OWN_Y)
    parts.append(p)
    initial["set_usericon_usericon_1"] = s
    p, s = clear_button("button_dummy_prof_icon", -230, OWN_Y)
    parts.append(p)
    initial["button_dummy_prof_icon"] = s
    for part, state in friend_count(0, OWN_Y):
        parts.append(part)
        initial[part["name"]] = state
    parts += [{"name": "ui_txt_friend_up"}, {"name": "badge_icon_new"}, {"name": "badge_clover_badge_clover_1"}]
    initial.update({"ui_txt_friend_up": {"cell": "text/text", "x": 150, "y": OWN_Y, "scaleX": 0.5},
                    "badge_icon_new": {"cell": "badge/badge", "x": 55, "y": TABS_Y + 20},
                    "badge_clover_badge_clover_1": {"cell": "badge/badge", "x": 205, "y": TABS_Y + 20}})
    project.pack("holder_dlg_friend_tab", parts, [{"name": "dlg_friend_tab", "fps": 30, "frames": 1,
                                                   "initial": initial}])
    hp, hs = inst("dlg_friend_tab", "holder_dlg_friend_tab/dlg_friend_tab", 1)
    bp, bs = button("button_common_close2_1", 260, 590, 0.3, 0.8)
    project.pack("anm_dlg_friend_tab", [{"name": "root"}, {"name": "body"}, hp, bp],
                 [window_anim("dlg_friend_tab", {"body": {"cell": "frame/frame", "scaleX": FRAME_SCALE_X, "scaleY": 20},
                                                 "dlg_friend_tab": hs, "button_common_close2_1": bs})])
    heading = [{"name": "root"}, {"name": "base"}]
    project.pack("set_txt_frienddata", heading,
                 [{"name": "txt_recommend", "fps": 30, "frames": 1,
                   "initial": hung_in_cell(heading, {"base": {"cell": "heading/heading"}}, height=HEADING_H)}])
    row_pack(project, "set_user_9",
             [("set_1_search", {"button_friend_application": True}),
              ("set_2_application", {"button_friend_application_del": True}),
              ("set_3_approval", {"button_friend_approval_ok": True, "button_friend_approval_no": True})],
             ["button_friend_application", "button_friend_application_del", "button_friend_approval_ok",
              "button_friend_approval_no"])


def player_notices(project):
    """The notices about one player (icon and name), and those with a layout of their own."""
    with_player = [("dlg_friend_connect_send", ["button_common_ok_1"]),
                   ("dlg_friend_del", ["button_common_ok_1", "button_common_cancel_1"]),
                   ("dlg_friend_formation", ["button_common_ok_1"]),
                   ("dlg_friend_refuse_ask", ["button_common_ok_1", "button_common_cancel_1"])]
    plain = [("dlg_friend_connect_cancel", ["button_common_ok_1"]),
             ("dlg_friend_refuse_done", ["button_common_ok_1"]),
             ("dlg_friend_connect_unable", ["button_common_ok_1"]),
             ("dlg_friend_connect_ask", ["button_common_ok_1", "button_common_cancel_1"]),
             ("dlg_friend_del_done", ["button_common_ok_1"])]
    layouts = [(name, name, buttons(*b) + texts("systemfont", "ui_txt_notice")) for name, b in with_player + plain]
    dialog(project, "anm_dlg_friend_connect", layouts, [])
    for name, _ in with_player:
        for entry in project.packs:
            if entry["name"] == "holder_" + name:
                for own in ("set_usericon_usericon_1", "set_usericon_usericon_2"):
                    p, s = icon(own, 0, 30)
                    entry["parts"].append(p)
                    entry["animations"][0]["initial"][own] = s
                entry["animations"][0]["initial"]["systemfont"] = {"x": 0, "y": -20}


def invite_notices(project):
    """The invitation campaign's notices: the player's icon and name, the reward and the total."""
    layouts = [(name, name, buttons("button_common_ok_1") + texts("systemfont")) for name, _ in INVITE_LAYOUTS]
    dialog(project, "anm_dlg_invite", layouts, [])
    for name, numbers in INVITE_LAYOUTS:
        for entry in project.packs:
            if entry["name"] != "holder_" + name:
                continue
            initial = entry["animations"][0]["initial"]
            if "bonus" not in name:
                for own in ("set_usericon_usericon_1", "set_usericon_usericon_2"):
                    p, s = icon(own, -150, 40)
                    entry["parts"].append(p)
                    initial[own] = s
            initial["systemfont"] = {"x": 0, "y": 40}
            for i, number in enumerate(numbers):
                p, s = inst(number, "num_set_right/num_2digit" if "2digit" in number else "num_set_right/num_3digit",
                            2)
                s.update({"x": 120, "y": 70 - 45 * i})
                entry["parts"].append(p)
                initial[number] = s


# The invitation: its words over three of our pieces, side by side as friends.
INVITE_IMAGE = "ui_invite_img"
INVITE_W, INVITE_H = 400, 240
INVITE_WORDS = {"en": ("Play together!", "Invite your friends"), "jp": ("いっしょに遊ぼう！", "友だちを招待しよう"),
                "zhtw": ("一起來玩吧！", "邀請你的朋友")}
INVITE_BACK = [255, 236, 200]
INVITE_INK = [190, 70, 50]
PIECES = [(110, [250, 150, 60]), (200, [245, 160, 200]), (290, [110, 200, 110])]


def invite_picture(language):
    title, line = INVITE_WORDS[language]
    shapes = [{"rect": [3, 3, INVITE_W - 6, INVITE_H - 6], "radius": 18, "fill": INVITE_BACK + [255],
               "stroke": [210, 120, 92], "lineWidth": 6},
              {"text": title, "at": [INVITE_W / 2, 62], "size": 40, "color": INVITE_INK, "outline": INVITE_INK,
               "outlineWidth": 1, "width": INVITE_W - 40},
              {"text": line, "at": [INVITE_W / 2, 104], "size": 24, "color": [120, 80, 50], "width": INVITE_W - 60}]
    for x, colour in PIECES:
        # Each piece a round face: two eyes and a smile, the middle one a little raised.
        y = 168 if x != 200 else 160
        shapes += [{"circle": [x, y, 38], "fill": colour + [255], "stroke": [70, 50, 40], "lineWidth": 3},
                   {"circle": [x - 12, y - 6, 4.5], "fill": [50, 35, 30, 255]},
                   {"circle": [x + 12, y - 6, 4.5], "fill": [50, 35, 30, 255]},
                   {"rect": [x - 8, y + 12, 16, 4], "radius": 2, "fill": [150, 60, 50, 255]}]
    return {"width": INVITE_W, "height": INVITE_H, "background": [255, 255, 255, 0], "shapes": shapes}


def write_invite_art():
    pictures = os.path.join(gen_projects.ROOT, "content", "art", "help_pictures")
    for language in INVITE_WORDS:
        gen_projects.write_art(pictures if language == "en" else os.path.join(pictures, language), INVITE_IMAGE,
                               invite_picture(language))


def extend_frienddata(project):
    add_maps(project)
    write_invite_art()
    project.maps.append({"name": "invite_img", "image": "texture/%s.png" % INVITE_IMAGE, "wrap": 0, "filter": 1,
                         "cells": [cell("invite_img", INVITE_W, INVITE_H)]})
    project.maps.append(num_cells())
    number_packs(project)
    icon_pack(project)
    friend_tab(project)
    player_notices(project)
    invite_notices(project)


def ui_menu_friendask():
    p = Project("ui_menu_friendask", common_maps("ui_menu_friendask"))
    p.packs.append(button_pack())
    add_maps(p)
    icon_pack(p)
    # The list dialog: the list, the count and the friend-search button in one holder.
    parts, initial = list_parts(-20)
    # The ranking always lists the own player: it never stands empty.
    initial["ui_txt_friend_nobody"] = dict(initial["ui_txt_friend_nobody"], hide=True)
    sp, si = button("button_all_foot_search_1", 0, -380, 1.6, 1.0)
    count = friend_count(0, 330)
    parts = [{"name": "root"}] + parts + [part for part, _ in count] + [{"name": "ui_txt_friend_up_2"}, sp]
    initial.update({part["name"]: state for part, state in count})
    initial.update({"ui_txt_friend_up_2": {"cell": "text/text", "x": 170, "y": 330, "scaleX": 0.5},
                    "button_all_foot_search_1": si})
    p.pack("holder_dlg_friend_a", parts, [{"name": "dlg_friend_a", "fps": 30, "frames": 1, "initial": initial}])
    hp, hs = inst("dlg_friend_ask_dlg_friend_a_1", "holder_dlg_friend_a/dlg_friend_a", 1)
    # Tall enough for the title's line between the frame's top rim and the count.
    bp, bs = button("button_common_close2_1", 260, 450, 0.3, 0.8)
    p.pack("anm_dlg_friend_ask", [{"name": "root"}, {"name": "body"}, hp, bp],
           [window_anim("dlg_friend_ask", {"body": {"cell": "frame/frame", "scaleX": FRAME_SCALE_X, "scaleY": 15},
                                           "dlg_friend_ask_dlg_friend_a_1": hs, "button_common_close2_1": bs})])
    row_pack(p, "set_user_6", [("set_user_6_clover", {"button_all_ask_friend_2": True}),
                               ("set_user_6_bridge", {"button_all_ask_friend_3": True})],
             ["button_all_ask_friend_2", "button_all_ask_friend_3"])
    # The send-done notices; the clover request's holder keeps its own spelling.
    dialog(p, "anm_dlg_friendask_s", [
        ("dlg_clover_request_done", "dlg_clover_reuest_done", buttons("button_common_ok_1") + texts("systemfont_1")),
        ("dlg_clover_send_done_2", "dlg_clover_send_done_2", buttons("button_common_ok_1") + texts("systemfont_1")),
        ("dlg_clover_send_done_1", "dlg_clover_send_done_1", buttons("button_common_ok_1") + texts("systemfont_1")),
        ("dlg_bridge_request_done", "dlg_bridge_request_done", buttons("button_common_ok_1") + texts("systemfont_1")),
        ("dlg_bridge_send_done", "dlg_bridge_send_done", buttons("button_common_ok_1") + texts("systemfont_1"))],
        [])
    return p


# The word band of a row's clover button, whose face is about twice as wide as tall.
ROW_WORD_BAND = 0.5


def flag_row_parts(left, base):
    """A friend's row with the three flag counts, their blanks and stars, and the clover button."""
    rparts, rinit = player_row_parts(left)
    rparts = [{"name": "root"}, {"name": "base"}] + rparts
    rinit = dict(rinit, base=base)
    for n in range(1, 4):
        part, state = inst("num_set_right_num_4digit_%d" % n, "num_set_right/num_4digit", 2)
        state.update({"x": 110 + 40 * n, "y": 25, "scaleX": 0.5, "scaleY": 0.5})
        rparts.append(part)
        rinit[part["name"]] = state
    for name, x in (("ui_dialog_blank_5", 190), ("ui_dialog_blank_6", 230)):
        rparts.append({"name": name})
        rinit[name] = {"cell": "badge/badge", "x": x, "y": -10, "scaleX": 0.5, "scaleY": 0.5}
    # The great and rainbow flag counts stand by the flags they count, in the map's looks.
    for name, x, look in (("ui_icon_star_s_on_1", 190, "flag_high"), ("ui_icon_star_s_on_2", 230, "flag_rainbow")):
        rparts.append({"name": name})
        rinit[name] = {"cell": FLAG_CELL % look, "x": x, "y": -10, "scaleX": 0.5, "scaleY": 0.5}
    bp, bs = inst("button_all_clover_send_1", gen_projects.ROW_BUTTON_PACK + "/std", BUTTON_FRAMES)
    bs.update({"x": 200, "y": -30, "scaleX": 0.6, "scaleY": 0.7})
    rparts.append(bp)
    rinit["button_all_clover_send_1"] = bs
    return rparts, rinit


def stage_friend_look(rinit):
    """A stage friend's row, narrower than a ranking's: the name and title drawn larger, the
    clover button on the upper line, the three flag counts each before its flag right of the
    smaller characters, their digits narrower than tall."""
    look = dict(rinit)
    look["systemfont_name"] = dict(rinit["systemfont_name"], y=35, scaleX=1.3, scaleY=1.3)
    look["systemfont_titlename"] = dict(rinit["systemfont_titlename"], y=4, scaleX=1.5, scaleY=1.5)
    for n in range(1, 4):
        look["ch_dummy_l-%d" % n] = dict(rinit["ch_dummy_l-%d" % n], x=-140 + 50 * (n - 1), y=-35, scaleX=0.45,
                                         scaleY=0.45)
        look["ch_shadow_%d" % n] = dict(rinit["ch_shadow_%d" % n], x=-140 + 50 * (n - 1))
    look["button_all_clover_send_1"] = dict(rinit["button_all_clover_send_1"], x=160, y=30, scaleX=1.05,
                                            scaleY=1.0)
    for flag, blank, count, x in (("ui_icon_flag_count", None, "num_set_right_num_4digit_1", 62),
                                  ("ui_icon_star_s_on_1", "ui_dialog_blank_5", "num_set_right_num_4digit_2", 140),
                                  ("ui_icon_star_s_on_2", "ui_dialog_blank_6", "num_set_right_num_4digit_3", 218)):
        look[flag] = dict(rinit[flag], x=x + 16, y=-40, scaleX=0.5, scaleY=0.5)
        if blank is not None:
            look[blank] = dict(rinit[blank], x=x + 16, y=-40, opacity=0)
        look[count] = dict(rinit[count], x=x, y=-26, scaleX=0.5, scaleY=0.85)
    return look


def ui_menu_friendstage():
    """The friends at one stage: the stage number over the list, rows with their flag counts."""
    p = Project("ui_menu_friendstage", common_maps("ui_menu_friendstage"))
    stage_marks.add_maps(p)
    p.packs += [button_pack(), gen_projects.row_button_pack(ROW_WORD_BAND)]
    add_maps(p)
    p.maps.append(num_cells())
    number_packs(p)
    icon_pack(p)
    parts, initial = list_parts(-40)
    np, ns = inst("num_set_center_num_friend_stag_1", "num_set_center/num_prepare_stage", 2)
    ns.update({"x": 0, "y": 330})
    p.pack("holder_dlg_friend_1", [{"name": "root"}] + parts + [np],
           [{"name": "dlg_friend_1", "fps": 30, "frames": 1, "initial": dict(initial, **{np["name"]: ns})}])
    hp, hs = inst("dlg_friend_stage_dlg_friend_1", "holder_dlg_friend_1/dlg_friend_1", 1)
    bp, bs = button("button_common_close2_1", 260, 420, 0.3, 0.8)
    p.pack("anm_dlg_friend_stage", [{"name": "root"}, {"name": "body"}, hp, bp],
           # A step wider than the other friend dialogs: the list's scroll bar stands right of its rows.
           [window_anim("dlg_friend_stage", {"body": {"cell": "frame/frame", "scaleX": 11, "scaleY": 14},
                                             "dlg_friend_stage_dlg_friend_1": hs, "button_common_close2_1": bs})])
    rparts, rinit = flag_row_parts(-ROW_W // 2 + 40, {"cell": "row/row", "scaleX": 0.86})
    # The first count's own flag, in the looks of the stage's flags and of the event's.
    rparts.append({"name": "ui_icon_flag_count"})
    rinit["ui_icon_flag_count"] = {"cell": FLAG_CELL % "flag", "x": 0, "y": 0}
    rinit = stage_friend_look(rinit)
    event = dict(rinit, **{"num_set_right_num_4digit_3": dict(rinit["num_set_right_num_4digit_3"], hide=True),
                           "ui_icon_flag_count": dict(rinit["ui_icon_flag_count"], cell=FLAG_CELL % "flag_ev")})
    p.pack("set_user_2", rparts, [{"name": "set_user_stagefriend", "fps": 30, "frames": 1,
                                   "initial": hung_in_cell(rparts, rinit, STAGE_ROW_W)},
                                  {"name": "set_user_eventstagefriend", "fps": 30, "frames": 1,
                                   "initial": hung_in_cell(rparts, event, STAGE_ROW_W)}])
    return p


def ranking_row_parts():
    """A ranking row: the stage friends' row with the rank badges or digits and the last login."""
    left = -ROW_W // 2 + 40
    rparts, rinit = flag_row_parts(left, {"cell": "row/row"})
    # Places 1-3 wear a badge with their digit; a place from 4 stands on the plate of no badge,
    # which holds two or three of its digits; each left of the picture.
    for n in (1, 2, 3):
        part, state = inst("ui_badge_rank_%d" % n, "rank_place_%d/place" % n, 1)
        state.update({"x": left, "y": 30, "hide": True})
        rparts.append(part)
        rinit[part["name"]] = state
    rparts.append({"name": "ui_badge_rank_none"})
    rinit["ui_badge_rank_none"] = {"cell": "badge/badge", "x": left, "y": 30, "scaleX": 1.5, "scaleY": 1.5}
    # Three digits, narrower than tall, stand in the plate's middle at a height that reads (a
    # digit's cell hangs left of and below the counter's point by half its size).
    part, state = inst("num_set_center_num_rank_1", "num_set_center/num_move", 2)
    state.update({"x": left + 14 * 0.55, "y": 30 + 18 * 0.9, "scaleX": 0.55, "scaleY": 0.9})
    rparts.append(part)
    rinit[part["name"]] = state
    for name, x, y in (("systemfont_login", 250, 45), ("systemfont_days", 250, 25), ("systemfont_eventname", 0, 45)):
        rparts.append({"name": name})
        rinit[name] = {"x": x, "y": y}
    hp, hs = button("button_hold_event_hold_event_1", 200, -30, 0.6, 0.7)
    hs["hide"] = True
    rparts.append(hp)
    rinit["button_hold_event_hold_event_1"] = hs
    return rparts, rinit


def place_packs(project):
    """The badges of places 1-3: a plate with the place's digit on it."""
    for n in (1, 2, 3):
        project.pack("rank_place_%d" % n, [{"name": "root"}, {"name": "plate"}, {"name": "ui_num_place"}],
                     [{"name": "place", "fps": 30, "frames": 1, "initial": {
                         "plate": {"cell": "badge/badge", "x": 0, "y": 0, "scaleX": 1.5, "scaleY": 1.5},
                         "ui_num_place": {"cell": "ui_num/ui_num_w_%d" % n, "x": 0, "y": 0}}}])


def name_title_characters(look, rinit):
    """A ranked row's name on its upper line drawn larger, the title under it drawn larger too, the
    characters a step smaller under that."""
    look["systemfont_name"] = dict(rinit["systemfont_name"], y=35, scaleX=1.3, scaleY=1.3)
    look["systemfont_titlename"] = dict(rinit["systemfont_titlename"], y=4, scaleX=1.5, scaleY=1.5)
    for n in range(1, 4):
        look["ch_dummy_l-%d" % n] = dict(rinit["ch_dummy_l-%d" % n], y=-35, scaleX=0.45, scaleY=0.45)


def ranking_look(rinit):
    """The friend ranking's row: the name and the clover button on the upper line, the last login
    under the button, the three flag counts each before its flag right of the characters. The name
    and the login words are written at sizes meant for a larger screen and drawn larger; the login
    words and the digits narrower than tall, so that three counts and a login line fit beside the
    characters."""
    look = dict(rinit)
    name_title_characters(look, rinit)
    look["button_all_clover_send_1"] = dict(rinit["button_all_clover_send_1"], x=180, y=35.8, scaleX=1.3,
                                            scaleY=1.0)
    # English writes the days a size smaller than the other languages, here a touch taller.
    for name, x, tall in (("systemfont_login", 140, 2.0), ("systemfont_days", 280, 2.2)):
        look[name] = dict(rinit[name], x=x, y=-9.1, scaleX=1.5, scaleY=tall)
    # Each flag's blank stands under it unseen: the flag alone says what the count counts.
    for flag, blank, count, x in (("ui_icon_flag_event", None, "num_set_right_num_4digit_1", 40),
                                  ("ui_icon_star_s_on_1", "ui_dialog_blank_5", "num_set_right_num_4digit_2", 145),
                                  ("ui_icon_star_s_on_2", "ui_dialog_blank_6", "num_set_right_num_4digit_3", 250)):
        look[flag] = dict(rinit[flag], x=x + 18, y=-40.5, scaleX=0.5, scaleY=0.5, hide=False)
        if blank is not None:
            look[blank] = dict(rinit[blank], x=x + 18, y=-40.5, opacity=0)
        look[count] = dict(rinit[count], x=x, y=-26, scaleX=0.6, scaleY=0.85)
    # The plain flags' count stands by a flag of the stage result's plain look.
    look["ui_icon_flag_event"]["cell"] = FLAG_CELL % "flag"
    return look


def ui_menu_friendranking():
    """The friend ranking: the list, the friend count and the friend-search button."""
    p = Project("ui_menu_friendranking", common_maps("ui_menu_friendranking"))
    stage_marks.add_maps(p)
    p.packs += [button_pack(), gen_projects.row_button_pack(ROW_WORD_BAND)]
    add_maps(p)
    p.maps.append(num_cells())
    place_packs(p)
    number_packs(p)
    icon_pack(p)
    parts, initial = list_parts(-20)
    # The ranking always lists the own player: it never stands empty.
    initial["ui_txt_friend_nobody"] = dict(initial["ui_txt_friend_nobody"], hide=True)
    sp, si = button("button_all_foot_search_1", 0, -380, 1.6, 1.0)
    count = friend_count(0, 330)
    parts = [{"name": "root"}] + parts + [part for part, _ in count] + [sp]
    initial.update({part["name"]: state for part, state in count})
    initial["button_all_foot_search_1"] = si
    p.pack("holder_dlg_friend_ranking", parts, [{"name": "dlg_friend_ranking", "fps": 30, "frames": 1,
                                                 "initial": initial}])
    hp, hs = inst("dlg_friend_ranking_dlg_frie_1", "holder_dlg_friend_ranking/dlg_friend_ranking", 1)
    bp, bs = button("button_common_close2_1", 260, 450, 0.3, 0.8)
    vp, vs = button("button_video_clover", -200, 450, 0.3, 0.8)
    p.pack("anm_dlg_friend_ranking", [{"name": "root"}, {"name": "body"}, hp, bp, vp],
           # A step wider than the other friend dialogs: the list's scroll bar stands right of its rows.
           [window_anim("dlg_friend_ranking", {"body": {"cell": "frame/frame", "scaleX": 11, "scaleY": 15},
                                               "dlg_friend_ranking_dlg_frie_1": hs, "button_common_close2_1": bs,
                                               "button_video_clover": vs})])
    rparts, rinit = ranking_row_parts()
    # The event ranking's flag count's own flag; the other looks show none.
    rparts.append({"name": "ui_icon_flag_event"})
    rinit["ui_icon_flag_event"] = {"cell": FLAG_CELL % "flag_ev", "x": 0, "y": 0, "hide": True}
    # The event ranking counts two kinds of flags and shows no last login: the name (written at a
    # size meant for a larger screen, drawn larger) and the clover button on the upper line, each
    # count after its flag on the lower one, right of the characters.
    event = dict(rinit, **{name: dict(rinit.get(name, {}), hide=True)
                           for name in ("num_set_right_num_4digit_3", "ui_dialog_blank_6", "ui_icon_star_s_on_2",
                                        "systemfont_login", "systemfont_days")})
    name_title_characters(event, rinit)
    event["button_all_clover_send_1"] = dict(rinit["button_all_clover_send_1"], x=180, y=22, scaleX=1.3,
                                             scaleY=1.1)
    # The counts are right-aligned: each one's flag stands just right of its last digit. Their
    # digits stand taller than wide, so that four keep clear of the characters on their left, and
    # between the clover button and the row's lower edge.
    for flag, count, x in (("ui_icon_flag_event", "num_set_right_num_4digit_1", 60),
                           ("ui_icon_star_s_on_1", "num_set_right_num_4digit_2", 190)):
        event[flag] = dict(rinit[flag], x=x + 22, y=-36, scaleX=0.6, scaleY=0.6, hide=False)
        event[count] = dict(rinit[count], x=x, y=-26, scaleX=0.6, scaleY=0.85)
    event["ui_dialog_blank_5"] = dict(rinit["ui_dialog_blank_5"], hide=True)
    ranking = ranking_look(rinit)
    npc = dict(ranking, **{"button_all_clover_send_1": dict(ranking["button_all_clover_send_1"], hide=True),
                           "button_hold_event_hold_event_1": dict(ranking["button_all_clover_send_1"], hide=False)})
    # The event ranking's row comes first: the words tool fits the clover button's word to the
    # first row that shows it, and the event's button is the larger one, drawn sharp at its size.
    p.pack("set_user_2", rparts, [{"name": "set_user_eventranking", "fps": 30, "frames": 1,
                                   "initial": hung_in_cell(rparts, event)},
                                  {"name": "set_user_ranking", "fps": 30, "frames": 1,
                                   "initial": hung_in_cell(rparts, ranking)},
                                  {"name": "set_npc", "fps": 30, "frames": 1, "initial": hung_in_cell(rparts, npc)}])
    return p


def main():
    ui_menu_friendranking().write(".")
    ui_menu_friendask().write(".")
    ui_menu_friendstage().write(".")
    return 0


if __name__ == "__main__":
    sys.exit(main())
