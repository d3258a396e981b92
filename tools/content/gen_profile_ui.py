#!/usr/bin/env python3
"""The profile screens' layouts: the rendition project (the picture-saved notice and the
high-score notice with its coin badge) and, added to ui_menu_frienddata, the nickname entry.

Run on its own it writes ui_rendition; gen_projects.py calls extend_frienddata() on the project
it writes.
"""
import copy
import sys

from gen_projects import (BUTTON_FRAMES, Project, button_pack, buttons, cell, common_maps, dialog, digit_parts, inst,
                          num_cells, shape_map, texts, window_anim)
import gen_friends_ui
import gen_gift_icons
import gen_projects

# Right-aligned counters: animation, digits.
NUMBERS = [("num_2digit", 2), ("num_3digit", 3), ("num_9digit", 9)]
MAPS = {
    "line": (240, 4, [150, 80, 20, 255]),
    "terms": (200, 36, [120, 170, 220, 255]),
    "strip": (480, 136, [235, 225, 205, 255]),
    "slot": (110, 126, [250, 245, 230, 255]),
}
STRIP_W, STRIP_H = 480, 136
# The share gift's coin badge on the notices' right, its widest amount inside the frame.
SHARE_BADGE_X = 180


def add_maps(project):
    for name, (w, h, color) in MAPS.items():
        project.maps.append(shape_map(name, "%s_%s.png" % (project.name, name), w, h, color, [cell(name, w, h)], 2,
                                      [150, 80, 20, 255]))
    # The share gift's coin is the coin the header and the gifts show.
    if not any(m["name"] == "ui_gifticon" for m in project.maps):
        project.maps += [m for m in gen_gift_icons.maps() if m["name"] == "ui_gifticon"]


def number_pack(project):
    names, parts, animations = set(), [{"name": "root"}], []
    for anim, count in NUMBERS:
        ps, initial = digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, count, "right")
        for part in ps:
            if part["name"] not in names:
                names.add(part["name"])
                parts.append(part)
        animations.append({"name": anim, "fps": 30, "frames": 2, "initial": initial})
    project.pack("num_set_right", parts, animations)


def place(project, pack, positions):
    """Moves parts of a pack's animations: {part: (x, y[, scale])}."""
    for entry in project.packs:
        if entry["name"] != pack:
            continue
        for a in entry["animations"]:
            for part, where in positions.items():
                state = a["initial"].setdefault(part, {})
                state.update({"x": where[0], "y": where[1]})
                if len(where) > 2:
                    state.update({"scaleX": where[2], "scaleY": where[2]})


def high_score(project):
    """The player's row (icon, name over its line, title, score) and the share-gift coin badge."""
    row_parts, row_initial = [{"name": "root"}], {}
    for own in ("set_usericon_usericon_1", "set_usericon_usericon_2"):
        p, s = gen_friends_ui.icon(own, -190, 0)
        row_parts.append(p)
        row_initial[own] = s
    row_parts += [{"name": "ui_name_line_1"}, {"name": "systemfont_name"}, {"name": "systemfont_titlename"}]
    row_initial.update({"ui_name_line_1": {"cell": "line/line", "x": 10, "y": 10},
                        "systemfont_name": {"x": -110, "y": 30, "scaleX": 1.2, "scaleY": 1.2},
                        "systemfont_titlename": {"x": -110, "y": -10}})
    np, ns = inst("num_set_right_num_ranking_scor_1", "num_set_right/num_9digit", 2)
    ns.update({"x": 230, "y": -40, "scaleX": 0.8, "scaleY": 0.8})
    row_parts.append(np)
    row_initial[np["name"]] = ns
    # The score's word stands over the number's right end, which does not move with its length.
    wp, ws = word("ui_txt_result_score", 230, 1, 100, 44)
    ws["anchorX"] = 0.5
    row_parts.append(wp)
    row_initial[wp["name"]] = ws
    # Both icons stand in one place and the game fills the one of the row's player: the own row
    # hides the other's, whose empty frame would cover the own picture, and the friend's row the own.
    rows = []
    for anim, hidden in (("own", "set_usericon_usericon_2"), ("friend", "set_usericon_usericon_1")):
        initial = copy.deepcopy(row_initial)
        initial[hidden]["hide"] = True
        rows.append({"name": anim, "fps": 30, "frames": 1, "initial": initial})
    project.pack("set_user_score", row_parts, rows)

    # The coins stand right of a coin, not on it: the coin says what the amount is.
    badge_parts = [{"name": "root"}, {"name": "coin"}]
    # The amount's digits 9 px tall, three of them clear of the coin, their middle level with it.
    badge_initial = {"coin": {"cell": "ui_gifticon/ui_gifticon_coin", "x": -30, "y": 0, "scaleX": 0.68,
                              "scaleY": 0.68}}
    for name, anim in (("num_set_right_num_2digit_1", "num_2digit"), ("num_set_right_num_3digit_1", "num_3digit")):
        p, s = inst(name, "num_set_right/" + anim, 2)
        s.update({"x": 80, "y": 16, "scaleX": 0.9, "scaleY": 0.9})
        badge_parts.append(p)
        badge_initial[name] = s
    project.pack("badge_share_gift", badge_parts, [{"name": "badge_share_coin", "fps": 30, "frames": 1,
                                                    "initial": badge_initial}])

    rp, rs = inst("set_user_score_own", "set_user_score/own", 1)
    rs.update({"x": 0, "y": 40})
    bp, bs = inst("badge_share_gift_badge_share_coin_2", "badge_share_gift/badge_share_coin", 1)
    bs.update({"x": SHARE_BADGE_X, "y": -120})
    cp, cs = inst("button_common_close2_1", "btn/std", BUTTON_FRAMES)
    cs.update({"x": 0, "y": -220, "scaleX": 0.5, "scaleY": 0.9})
    tp, ts = word("ui_txt_high_score", 0, 170, 420, 56)
    project.pack("anm_overtake_high-score", [{"name": "root"}, {"name": "body"}, tp, rp, bp, cp],
                 [window_anim("overtake_high-score", {"body": {"cell": "frame/frame", "scaleX": 9, "scaleY": 8},
                                                      "ui_txt_high_score": ts, "set_user_score_own": rs,
                                                      "badge_share_gift_badge_share_coin_2": bs,
                                                      "button_common_close2_1": cs})])


def word(name, x, y, width, height):
    """A word of the label table (content/labels.json), drawn into a dot cell of the box's size."""
    return {"name": name}, {"cell": "dot/dot", "x": x, "y": y, "scaleX": width / 8, "scaleY": height / 8}


def center_number_pack(project):
    """The stage number's centred counter (a layout per digit count)."""
    parts, initial = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 4, "center")
    project.pack("num_set_center", [{"name": "root"}] + parts,
                 [{"name": "num_world_score", "fps": 30, "frames": 2, "initial": initial}])


def player_row(project, pack, anim, number=None, checks=False, font_y=20):
    """A row: both icons, the name, and optionally a counter and the two check faces."""
    parts, initial = [{"name": "root"}], {}
    for own in ("set_usericon_usericon_1", "set_usericon_usericon_2"):
        p, st = gen_friends_ui.icon(own, -150, 0)
        parts.append(p)
        initial[own] = st
    parts.append({"name": "systemfont_name"})
    initial["systemfont_name"] = {"x": -80, "y": font_y}
    if number:
        # The counter's word stands left of its widest value.
        name, target, x, (label, label_x) = number
        np, ns = inst(name, target, 2)
        ns.update({"x": x, "y": -30, "scaleX": 0.7, "scaleY": 0.7})
        parts.append(np)
        initial[name] = ns
        wp, ws = word(label, label_x, -30, 90, 28)
        parts.append(wp)
        initial[label] = ws
    if checks:
        for face in ("button_common_check_1", "button_common_check_empty_1"):
            bp, bs = inst(face, "btn/std", BUTTON_FRAMES)
            bs.update({"x": 170, "y": 0, "scaleX": 0.3, "scaleY": 0.6})
            parts.append(bp)
            initial[face] = bs
    project.pack(pack, parts, [{"name": anim, "fps": 30, "frames": 1, "initial": initial}])


def placed(name, target, frames, x, y, scale=1.0, sy=None):
    p, st = inst(name, target, frames)
    st.update({"x": x, "y": y, "scaleX": scale, "scaleY": scale if sy is None else sy})
    return p, st


STAGE_ROWS = 5
# Two rows of two: four across leave "Instagram" too narrow a face to read.
SHARE_BUTTONS = (("button_share_twitter", -95, 0), ("button_share_instagram", 95, 0), ("button_share_other", -95, -66),
                 ("button_rendition_save_img_1", 95, -66))


def overtakes(project):
    """The passed-friend notices: the score notice, the stage notice for 1..STAGE_ROWS friends (one
    friend inline, more as checkable rows) and the world-record and monthly-best notices with the
    record picture's layouts."""
    center_number_pack(project)
    player_row(project, "set_user_stage", "own", ("num_set_center_num_world_score_1", "num_set_center/num_world_score",
                                                   180, ("ui_txt_rendition_stage", 65)))
    player_row(project, "set_user_friend", "row", checks=True, font_y=0)
    fparts, fanims = [{"name": "root"}], []
    for own in ("set_usericon_usericon_1", "set_usericon_usericon_2"):
        fparts.append(gen_friends_ui.icon(own, 0, 0)[0])
    fparts.append({"name": "systemfont_name"})
    fparts += [inst("set_user_friend_%d" % i, "set_user_friend/row", 1)[0] for i in range(1, STAGE_ROWS + 1)]
    for n in range(1, STAGE_ROWS + 1):
        initial = {}
        if n == 1:
            for own in ("set_usericon_usericon_1", "set_usericon_usericon_2"):
                initial[own] = gen_friends_ui.icon(own, -150, 0)[1]
            initial["systemfont_name"] = {"x": -80, "y": 20}
        else:
            for own in ("set_usericon_usericon_1", "set_usericon_usericon_2", "systemfont_name"):
                initial[own] = {"hide": True}
        for i in range(1, STAGE_ROWS + 1):
            st = inst("set_user_friend_%d" % i, "set_user_friend/row", 1)[1]
            st.update({"x": 0, "y": 100 - 60 * (i - 1), "scaleX": 0.8, "scaleY": 0.8, "hide": n == 1 or i > n})
            initial["set_user_friend_%d" % i] = st
        fanims.append({"name": "friend_%d" % n, "fps": 30, "frames": 1, "initial": initial})
    project.pack("set_user_stage_friend", fparts, fanims)

    parts = [{"name": "root"}, {"name": "body"}]
    common = {
        "badge_share_gift_badge_share_coin_2": placed("badge_share_gift_badge_share_coin_2",
                                                      "badge_share_gift/badge_share_coin", 1, SHARE_BADGE_X, -120),
        "badge_share_gift_badge_share_c_1": placed("badge_share_gift_badge_share_c_1",
                                                   "badge_share_gift/badge_share_coin", 1, SHARE_BADGE_X, 220),
        "set_user_score_own": placed("set_user_score_own", "set_user_score/own", 1, 0, 140),
        "set_user_score_friend": placed("set_user_score_friend", "set_user_score/friend", 1, 0, 10),
        "set_user_stage_own": placed("set_user_stage_own", "set_user_stage/own", 1, 0, 140),
        "button_share_friends": placed("button_share_friends", "btn/std", BUTTON_FRAMES, 0, -230, 0.6),
        "button_common_close2_1": placed("button_common_close2_1", "btn/std", BUTTON_FRAMES, 0, -310, 0.5, 0.9),
    }
    for n in range(1, STAGE_ROWS + 1):
        common["set_user_stage_friend_%d" % n] = placed("set_user_stage_friend_%d" % n,
                                                        "set_user_stage_friend/friend_%d" % n, 1, 0, -40)
    parts += [p for p, _ in common.values()]
    shown = {"overtake_score": ["badge_share_gift_badge_share_coin_2", "set_user_score_own", "set_user_score_friend",
                                "button_common_close2_1"]}
    for n in range(1, STAGE_ROWS + 1):
        shown["overtake_stage_%d" % n] = ["badge_share_gift_badge_share_c_1", "set_user_stage_own",
                                          "set_user_stage_friend_%d" % n, "button_share_friends",
                                          "button_common_close2_1"]
    anims = []
    for anim, names in shown.items():
        initial = {"body": {"cell": "frame/frame", "scaleX": 9, "scaleY": 11}}
        for name, (_, st) in common.items():
            initial[name] = dict(st, hide=name not in names)
        anims.append(window_anim(anim, initial))
    project.pack("anm_overtake_score", parts, anims)

    world_record(project)


def world_record(project):
    for row, anim in (("set_user_world", "world"), ("set_user_monthly", "monthly")):
        player_row(project, row, "row", ("num_set_right_num_world_score_1", "num_set_right/num_9digit", 230,
                                          ("ui_txt_result_score", -30)))
    project.pack("worldrecord_rows", [{"name": "root"}, inst("set_user_world", "set_user_world/row", 1)[0],
                                      inst("set_user_monthly", "set_user_monthly/row", 1)[0]],
                 [{"name": "world", "fps": 30, "frames": 1,
                   "initial": {"set_user_world": inst("set_user_world", "", 1)[1],
                               "set_user_monthly": dict(inst("set_user_monthly", "", 1)[1], hide=True)}},
                  {"name": "monthly", "fps": 30, "frames": 1,
                   "initial": {"set_user_monthly": inst("set_user_monthly", "", 1)[1],
                               "set_user_world": dict(inst("set_user_world", "", 1)[1], hide=True)}}])
    for pack, anim, holder, rows in (("anm_overtake_world", "overtake_world", "worldrecord", "world"),
                                     ("anm_overtake_world_monthly", "overtake_world_montyly", "worldrecord_monthly",
                                      "monthly")):
        items = {"num_set_center_num_world_score_1": placed("num_set_center_num_world_score_1",
                                                            "num_set_center/num_world_score", 2, 0, 200),
                 "ui_txt_rendition_stage": word("ui_txt_rendition_stage", -150, 182, 120, 36),
                 holder: placed(holder, "worldrecord_rows/" + rows, 1, 0, 60),
                 "button_common_close2_1": placed("button_common_close2_1", "btn/std", BUTTON_FRAMES, 300, 300, 0.4)}
        for name, x, y in SHARE_BUTTONS:
            items[name] = placed(name, "btn/std", BUTTON_FRAMES, x, -160 + y, 1.1, 0.9)
        initial = {"body": {"cell": "frame/frame", "scaleX": 11, "scaleY": 10}}
        initial.update({k: st for k, (_, st) in items.items()})
        project.pack(pack, [{"name": "root"}, {"name": "body"}] + [p for p, _ in items.values()],
                     [window_anim(anim, initial)])

    # The record picture (750 x 750): stage, own row, date and, in an event, its name over a base.
    project.maps.append(shape_map("record_bg", "ui_rendition_record_bg.png", 750, 750, [255, 236, 190, 255],
                                  [cell("record_bg", 750, 750)], 10, [150, 80, 20, 255]))
    parts = [{"name": "root"}, {"name": "bg"}, {"name": "ui_world_eventbase"}, {"name": "systemfont_date"},
             {"name": "systemfont_eventname"}, {"name": "ui_dummy_systemfont_1"}]
    anims = []
    for anim, holder, rows in (("record_save", "worldrecord", "world"), ("record_save_event", "worldrecord", "world"),
                               ("record_save_monthly", "worldrecord_monthly", "monthly")):
        items = {"num_set_center_num_world_score_1": placed("num_set_center_num_world_score_1",
                                                            "num_set_center/num_world_score", 2, 0, 220, 1.5),
                 "ui_txt_rendition_stage": word("ui_txt_rendition_stage", -170, 206, 150, 45),
                 holder: placed(holder, "worldrecord_rows/" + rows, 1, 0, 0, 1.5)}
        for p, _ in items.values():
            if p["name"] not in [q["name"] for q in parts]:
                parts.append(p)
        initial = {"bg": {"cell": "record_bg/record_bg"},
                   "ui_world_eventbase": {"cell": "strip/strip", "x": 0, "y": -220},
                   "systemfont_date": {"x": 200, "y": -320}, "systemfont_eventname": {"x": 0, "y": -220},
                   "ui_dummy_systemfont_1": {"cell": "terms/terms", "x": 0, "y": -220, "opacity": 0}}
        initial.update({k: st for k, (_, st) in items.items()})
        for other in ("worldrecord", "worldrecord_monthly"):
            if other != holder and other in [q["name"] for q in parts]:
                initial[other] = {"hide": True}
        anims.append({"name": anim, "fps": 30, "frames": 1, "canvas": [750, 750], "pivot": [0.5, 0.5],
                      "initial": initial})
    # Parts added after an earlier animation was laid out stay hidden there.
    names = [q["name"] for q in parts]
    for a in anims:
        for name in names:
            a["initial"].setdefault(name, {"hide": True})
    project.pack("layout_record_save", parts, anims)


def share_dialogs(project):
    """The picture-saved notice, telling the chosen friends (coin badge, OK, cancel) and its done notice."""
    dialog(project, "anm_dlg_share", [
        ("share_save", "dlg_share_share_save_1", buttons("button_common_ok_1")),
        ("share_friend", "dlg_share_friend", texts("systemfont_1") + buttons("button_common_ok_1",
                                                                               "button_common_cancel")),
        ("share_friend_done", "dlg_friend_done", texts("systemfont_1") + buttons("button_common_ok_1"))], [],
        body_scale=(8, 6))
    # The game writes nothing on the saved notice: its words say where the picture went.
    gen_projects.body_text(project, "holder_dlg_share_share_save_1", "ui_txt_share_saved", 0, 20, 440, 90)
    for entry in project.packs:
        if entry["name"] == "holder_dlg_share_friend":
            # The question's line under the title's, which stands below the frame's top rim.
            entry["animations"][0]["initial"]["systemfont_1"]["y"] = 90
            bp, bs = placed("badge_share_coin", "badge_share_gift/badge_share_coin", 1, 0, 40)
            entry["parts"].append(bp)
            entry["animations"][0]["initial"]["badge_share_coin"] = bs


def ui_rendition():
    p = Project("ui_rendition", common_maps("ui_rendition"))
    p.packs.append(button_pack())
    p.maps.append(num_cells())
    gen_friends_ui.add_maps(p)
    add_maps(p)
    gen_friends_ui.icon_pack(p)
    number_pack(p)
    high_score(p)
    share_dialogs(p)
    overtakes(p)
    return p


def nickname(project):
    """The nickname entry: the field, two cautions, the terms tick with what it agrees to, the
    terms page, and OK."""
    items = texts("systemfont_nickname", "systemfont_attention_1", "systemfont_attention_2") + buttons(
        "button_common_check_1", "button_common_check_empty_1", "button_Terms_terms_1")
    dialog(project, "anm_dlg_nickname", [("dlg_friend_nickname", "dlg_nickname_dlg_nickname_1", items)],
           ["button_common_ok_1"], body_scale=(10, 7))
    # The cautions start at the frame's inner edge; the dialog wraps a longer one under itself,
    # the second caution following the first one's last line.
    place(project, "holder_dlg_nickname_dlg_nickname_1", {
        "systemfont_nickname": (-120, 126), "systemfont_attention_1": (-270, 82),
        "systemfont_attention_2": (-270, 50),
        "button_common_check_1": (-228, -45, 0.55), "button_common_check_empty_1": (-228, -45, 0.55),
        "button_Terms_terms_1": (200, -45, 0.9)})
    place(project, "anm_dlg_nickname", {"button_common_ok_1": (0, -150)})
    for entry in project.packs:
        if entry["name"] == "holder_dlg_nickname_dlg_nickname_1":
            initial = entry["animations"][0]["initial"]
            # The field's pale plate lies under the name typed on it, not over it, and holds the
            # whole box typed into (243 x 36 from the field's left end) with a margin round it.
            entry["parts"].insert(1, {"name": "ui_nickname_field"})
            initial["ui_nickname_field"] = {"cell": "text/text", "x": 2, "y": 126, "scaleY": 44 / 30}
            # What the tick agrees to, between the tick and the page it names.
            wp, ws = word("ui_txt_nickname_agree", -34, -45, 290, 44)
            entry["parts"].append(wp)
            initial[wp["name"]] = ws


def picker_cells(project):
    """A picture cell and the title cells (no title, a title)."""
    btn = inst("button_base_select", "btn/std", BUTTON_FRAMES)
    # The select bar fills the slot's foot, tall enough for its word; the picture stands over it.
    bs = dict(btn[1], x=0, y=-50, scaleX=0.68, scaleY=0.8)
    project.pack("set_prof_icon", [{"name": "root"}, {"name": "base"}, {"name": "usericon"},
                                   {"name": "ui_usericon_dummy"}, btn[0]],
                 [{"name": "prof_icon_select", "fps": 30, "frames": 1,
                   "initial": {"base": {"cell": "slot/slot", "x": 60, "y": 68}, "usericon": {"x": 60, "y": 88},
                               "ui_usericon_dummy": {"cell": "icon/icon", "x": 60, "y": 88},
                               "button_base_select": dict(bs, x=60, y=30)}}])
    looks = []
    # The no-title cell has no medal: it says what choosing it does.
    none_part, none_state = word("ui_txt_no_title", 60, 100, 104, 50)
    for name in ("medal_off", "medal_select"):
        looks.append({"name": name, "fps": 30, "frames": 1,
                      "initial": {"base": {"cell": "slot/slot", "x": 60, "y": 68}, "medal": {"x": 60, "y": 88},
                                  "ui_medal_dummy": {"cell": "badge/badge", "x": 60, "y": 88,
                                                     "hide": name == "medal_off"},
                                  "ui_txt_no_title": dict(none_state, hide=name != "medal_off"),
                                  "button_base_select": dict(bs, x=60, y=30)}})
    project.pack("set_medal", [{"name": "root"}, {"name": "base"}, {"name": "medal"}, {"name": "ui_medal_dummy"},
                               none_part, btn[0]], looks)


def strip_parts(suffix, y):
    """A horizontal list: its area, its anchor (the area's upper left corner) and its two scroll buttons."""
    parts = [{"name": "scroll_area" + suffix}, {"name": "anc_list_item" + suffix}]
    initial = {"scroll_area" + suffix: {"cell": "strip/strip", "x": 0, "y": y, "opacity": 120},
               "anc_list_item" + suffix: {"x": -STRIP_W // 2, "y": y + STRIP_H // 2}}
    n = suffix[-1] if suffix else "1"
    for side, x in (("l", -STRIP_W // 2 - 30), ("r", STRIP_W // 2 + 30)):
        bp, bs = inst("button_xscroll_xscroll_%s_%s" % (side, n), "btn/std", BUTTON_FRAMES)
        bs.update({"x": x, "y": y, "scaleX": 0.25, "scaleY": 0.8})
        parts.append(bp)
        initial[bp["name"]] = bs
    return parts, initial


def picker(project, pack, anim, content, picture_suffix):
    """The picker: the chosen picture large with its medal and title name, the picture list, the title list."""
    parts, initial = [{"name": "root"}], {}
    p, s = gen_friends_ui.icon("set_usericon_usericon_1", -150, 230)
    s.update({"scaleX": 1.5, "scaleY": 1.5})
    parts.append(p)
    initial["set_usericon_usericon_1"] = s
    parts += [{"name": "medal"}, {"name": "systemfont_titlename"}]
    initial.update({"medal": {"x": -60, "y": 250}, "systemfont_titlename": {"x": -30, "y": 230}})
    for suffix, y in ((picture_suffix, 60), ("_2", -130)):
        ps, si = strip_parts(suffix, y)
        parts += ps
        initial.update(si)
    # The title list says what it lists, between the two lists.
    tp, ts = word("ui_txt_picker_titles", 0, -35, 240, 52)
    parts.append(tp)
    initial["ui_txt_picker_titles"] = ts
    project.pack("holder_" + content, parts, [{"name": content, "fps": 30, "frames": 1, "initial": initial}])
    hp, hs = inst(content, "holder_%s/%s" % (content, content), 1)
    bp, bs = inst("button_common_ok_1", "btn/std", BUTTON_FRAMES)
    bs.update({"x": 0, "y": -300, "scaleX": 0.8, "scaleY": 0.9})
    project.pack(pack, [{"name": "root"}, {"name": "body"}, hp, bp],
                 [window_anim(anim, {"body": {"cell": "frame/frame", "scaleX": 10, "scaleY": 11},
                                     content: hs, "button_common_ok_1": bs})])


PROFILE_TEXTS = ["systemfont_nickname", "systemfont_titlename", "systemfont_login", "systemfont_stage",
                 "systemfont_flag", "systemfont_flag_high", "systemfont_flag_event", "systemfont_stage_dinner",
                 "systemfont_stage_star"]
# The word naming each counter, in the counters' order.
PROFILE_WORDS = ["ui_txt_prof_login", "ui_txt_prof_stage", "ui_txt_prof_flag", "ui_txt_prof_flag_high",
                 "ui_txt_prof_flag_event", "ui_txt_prof_dinner", "ui_txt_prof_dinner_star"]
# The room stands small below the counters, beside the card's button.
PROFILE_ROOM = (-120, -275, 0.55)


def profiles(project):
    """The profile dialogs: one layout per variant, the counters down the right, the icon at the top left."""
    variants = [("dlg_profile_my", ["systemfont_id", "ui_dialog_namebase_1", "medal", "badge_icon_event"],
                 ["button_dummy_prof_icon", "button_dummy_name_dummy_id_1", "button_profile-card"]),
                ("dlg_profile_friend", ["ui_badge_facebookfriend"], ["button_dummy_prof_icon", "button_friend_del"]),
                ("dlg_profile_other", [], ["button_dummy_prof_icon"]),
                ("dlg_profile_other_fes", [], ["button_dummy_prof_icon", "button_friend_apply"])]
    layouts = [(name, name, texts(*(PROFILE_TEXTS + extra)) + buttons(*own)) for name, extra, own in variants]
    dialog(project, "anm_dlg_profile_new", layouts, ["button_common_close2_1"], body_scale=(10, 14))
    for name, extra, own in variants:
        # The name and title to the right of the picture; the counters down the middle, each after
        # its word; the friend code after its word, with its copy button below it.
        # The title name is centred right of the picture and large enough to read.
        where = {"systemfont_nickname": (-90, 282, 1.2), "systemfont_titlename": (40, 235, 1.2)}
        for i, counter in enumerate(PROFILE_TEXTS[2:]):
            where[counter] = (150, 180 - 45 * i)
        where.update({"systemfont_id": (-60, -140), "ui_dialog_namebase_1": (60, 262), "medal": (-120, 195),
                      "badge_icon_event": (-230, 195), "ui_badge_facebookfriend": (-230, 195),
                      "button_dummy_prof_icon": (-200, 280, 0.6), "button_dummy_name_dummy_id_1": (170, -140, 0.8),
                      "button_profile-card": (170, -275, 0.8), "button_friend_del": (170, -275, 0.8),
                      "button_friend_apply": (170, -275, 0.8)})
        place(project, "holder_" + name, {k: v for k, v in where.items() if k in PROFILE_TEXTS + extra + own})
        for entry in project.packs:
            if entry["name"] == "holder_" + name:
                initial = entry["animations"][0]["initial"]
                # Each word ends just before its number, whatever its length in each language.
                for i, label in enumerate(PROFILE_WORDS):
                    wp, ws = word(label, 136, 180 - 45 * i, 260, 46)
                    ws["anchorX"] = 0.5
                    entry["parts"].append(wp)
                    initial[label] = ws
                if "systemfont_id" in initial:
                    wp, ws = word("ui_txt_prof_id", -130, -140, 120, 46)
                    entry["parts"].append(wp)
                    initial["ui_txt_prof_id"] = ws
                initial["ui_dialog_namebase_1"] = dict(initial.get("ui_dialog_namebase_1", {}), cell="line/line")
                initial.pop("ui_dialog_namebase_1", None) if name != "dlg_profile_my" else None
                for icon_part in ("set_usericon_usericon_1", "set_usericon_usericon_2"):
                    p, st = gen_friends_ui.icon(icon_part, -200, 280)
                    entry["parts"].insert(1, p)
                    initial[icon_part] = st
                # The picture's own button draws nothing over it: a touch on the picture opens
                # the picker, and the picture shows as the player chose it.
                if "button_dummy_prof_icon" in initial:
                    for part in entry["parts"]:
                        if part["name"] == "button_dummy_prof_icon":
                            part["instance"] = "btn_clear/std"
                    initial["button_dummy_prof_icon"].update({"scaleX": 1.5, "scaleY": 1.5})
    place(project, "anm_dlg_profile_new", {"button_common_close2_1": (250, 390, 0.6)})


ROOM_W, ROOM_H = 360, 220


def room_pack(project):
    """A room frame: the room picture (cell map "ui_dummy_ro") and three seats; four of them in a
    room ("otomoset_ro_1" to 4), one shown by the room's kind."""
    # The size of the room pictures, whose texture takes the map's place.
    project.maps.append(shape_map("ui_dummy_ro", project.name + "_room.png", 256, 160, [235, 215, 180, 255],
                                  [cell("ui_dummy_ro", 256, 160)], 3, [150, 80, 20, 255]))
    parts = [{"name": "root"}, {"name": "ui_dummy_ro"}] + [{"name": "scale_%d" % n} for n in range(1, 4)]
    anims = []
    for kind in range(1, 5):
        initial = {"ui_dummy_ro": {"cell": "ui_dummy_ro/ui_dummy_ro", "scaleX": ROOM_W / 256.0,
                                   "scaleY": ROOM_H / 160.0}}
        for n in range(1, 4):
            initial["scale_%d" % n] = {"x": -110 + 110 * (n - 1), "y": -60 + 10 * ((n + kind) % 2),
                                       "scaleX": 0.7, "scaleY": 0.7}
        anims.append({"name": "ro_%d" % kind, "fps": 30, "frames": 1, "initial": initial})
    project.pack("set_room", parts, anims)


def room_parts(x, y):
    parts, initial = [], {}
    for kind in range(1, 5):
        p, st = inst("otomoset_ro_%d" % kind, "set_room/ro_%d" % kind, 1)
        st.update({"x": x, "y": y, "hide": kind != 1})
        parts.append(p)
        initial[p["name"]] = st
    return parts, initial


def add_room(project, pack, x, y):
    parts, initial = room_parts(x, y)
    for entry in project.packs:
        if entry["name"] == pack:
            entry["parts"] += parts
            for a in entry["animations"]:
                a["initial"].update(initial)


def profile_card(project):
    """The profile card (750 x 420): picture, name on its base, medal, friend code and the room; and
    the dialog showing it with its share, save and close buttons."""
    project.maps.append(shape_map("card", project.name + "_card.png", 750, 420, [250, 240, 220, 255],
                                  [cell("card", 750, 420)], 8, [210, 120, 92, 255]))
    parts = [{"name": "root"}, {"name": "base"}, {"name": "ui_card_id-base_1"}, {"name": "systemfont_nickname"},
             {"name": "medal"}, {"name": "ui_medal_dummy"}, {"name": "systemfont_id"}]
    # The name and the friend code are drawn small by the game: their parts enlarge them so that
    # they read on the card shown at the default window; the code stands after its word.
    initial = {"base": {"cell": "card/card"}, "ui_card_id-base_1": {"cell": "line/line", "x": -130, "y": 95},
               "systemfont_nickname": {"x": -250, "y": 120, "scaleX": 2, "scaleY": 2},
               "medal": {"x": -320, "y": -20}, "ui_medal_dummy": {"cell": "badge/badge", "x": -320, "y": -20},
               "systemfont_id": {"x": -250, "y": -150, "scaleX": 1.6, "scaleY": 1.6}}
    wp, ws = word("ui_txt_prof_id", -265, -150, 80, 56)
    ws["anchorX"] = 0.5
    parts.append(wp)
    initial["ui_txt_prof_id"] = ws
    p, st = gen_friends_ui.icon("set_usericon_usericon_1", -300, 60)
    parts.append(p)
    initial[p["name"]] = st
    rparts, rinit = room_parts(170, 0)
    parts += rparts
    initial.update(rinit)
    project.pack("layout_profile_card", parts, [{"name": "profile_card", "fps": 30, "frames": 1,
                                                 "initial": initial, "canvas": [750, 420], "pivot": [0.5, 0.5]}])
    cp, cs = inst("layout_profile_card", "layout_profile_card/profile_card", 1)
    cs.update({"x": 0, "y": 120, "scaleX": 0.8, "scaleY": 0.8})
    dparts, dinit = [{"name": "root"}, {"name": "body"}, cp], {"body": {"cell": "frame/frame", "scaleX": 11,
                                                                      "scaleY": 12}, "layout_profile_card": cs}
    # The close button inside the body's top corner, above the card.
    for name, x, y, scale in (("button_common_close2_1", 270, 330, 0.6), ("button_share_twitter", -200, -220, 0.8),
                              ("button_share_share_other", 0, -220, 0.8),
                              ("button_rendition_save_img_1", 200, -220, 0.8)):
        bp, bs = inst(name, "btn/std", BUTTON_FRAMES)
        bs.update({"x": x, "y": y, "scaleX": scale, "scaleY": scale})
        dparts.append(bp)
        dinit[name] = bs
    project.pack("anm_profile_card", dparts, [window_anim("anm_profile_card", dinit)])


SAVE_TEXTS = ["systemfont_name", "systemfont_coin", "systemfont_ruby", "systemfont_login", "systemfont_stage",
              "systemfont_flag"]


def save_choice(project):
    """The choice between the provider's save and the device's: a summary panel per save with its
    button, and the confirmation showing the chosen one."""
    parts, initial = [{"name": "root"}, {"name": "base"}], {"base": {"cell": "strip/strip", "scaleX": 1.1}}
    for i, name in enumerate(SAVE_TEXTS):
        parts.append({"name": name})
        initial[name] = {"cell": "text/text", "x": -200 + 230 * (i % 2), "y": 40 - 40 * (i // 2), "scaleX": 0.6}
    project.pack("set_connect_data", parts, [{"name": "data", "fps": 30, "frames": 1, "initial": initial}])
    layouts = [("dlg_data_google", "dlg_data_google", buttons("button_connect_data_google_1",
                                                              "button_connect_data_current_1")),
               ("dlg_data_apple", "dlg_data_apple", buttons("button_connect_data_apple",
                                                            "button_connect_data_current_1"))]
    for provider in ("google", "apple"):
        layouts.append(("dlg_confirm_" + provider, "dlg_confirm_" + provider,
                        buttons("button_common_ok_1", "button_common_cancel_1")
                        + texts("ui_connect_base_apple", "ui_connect_base_google", "ui_connect_base_facebook")))
    dialog(project, "anm_dlg_connect_data", layouts, ["button_common_close2_1"], body_scale=(10, 12))
    for entry in project.packs:
        if entry["name"] == "anm_dlg_connect_data":
            for anim in entry["animations"]:
                anim["initial"]["button_common_close2_1"].update({"x": 280, "y": 340, "scaleX": 0.4, "scaleY": 0.4,
                                                                  "hide": not anim["name"].startswith("dlg_data")})
    panels = {"dlg_data_google": ["set_connect_data_2", "set_connect_data_1"],
              "dlg_data_apple": ["set_connect_data_4", "set_connect_data_1"],
              "dlg_confirm_google": ["set_connect_data_2", "set_connect_data_3", "set_connect_data_4",
                                     "set_connect_data_1"],
              "dlg_confirm_apple": ["set_connect_data_4", "set_connect_data_3", "set_connect_data_2",
                                    "set_connect_data_1"]}
    for holder, names in panels.items():
        for entry in project.packs:
            if entry["name"] != "holder_" + holder:
                continue
            init = entry["animations"][0]["initial"]
            for n, name in enumerate(names):
                p, st = inst(name, "set_connect_data/data", 1)
                st.update({"x": 0, "y": 180 if n < len(names) - 1 else -90, "hide": 0 < n < len(names) - 1})
                entry["parts"].append(p)
                init[name] = st
            first, second = [b for b in init if b.startswith("button_")][:2]
            init[first].update({"x": 0 if holder.startswith("dlg_data") else -100, "y": 60 if holder.startswith(
                "dlg_data") else -230})
            init[second].update({"x": 0 if holder.startswith("dlg_data") else 100, "y": -210 if holder.startswith(
                "dlg_data") else -230})
            for base in ("ui_connect_base_apple", "ui_connect_base_google", "ui_connect_base_facebook"):
                if base in init:
                    init[base].update({"x": 0, "y": 280})


def extend_frienddata(project):
    add_maps(project)
    save_choice(project)
    room_pack(project)
    profiles(project)
    x, y, scale = PROFILE_ROOM
    for name in ("dlg_profile_my", "dlg_profile_friend", "dlg_profile_other", "dlg_profile_other_fes"):
        add_room(project, "holder_" + name, x, y)
        for entry in project.packs:
            if entry["name"] == "holder_" + name:
                for state in entry["animations"][0]["initial"].values():
                    if state.get("instance", {}).get("flags") is not None and state.get("x") == x and state.get("y") == y:
                        state.update({"scaleX": scale, "scaleY": scale})
    profile_card(project)
    nickname(project)
    picker_cells(project)
    picker(project, "anm_dlg_prof_icon", "dlg_prof_icon_1", "dlg_prof_icon_dlg_prof_icon_1", "")
    picker(project, "anm_dlg_prof_icon_new", "dlg_prof_icon_normal", "dlg_prof_icon_normal", "_1")
    account_deletion(project)


def account_deletion(project):
    """The four steps of deleting the account: two warnings, the confirmation with its check box,
    and the notice that leads back to the title."""
    steps = []
    for n in range(1, 5):
        if n == 4:
            items = buttons("button_Account_deletion_title_1")
        else:
            items = buttons("button_common_cancel_1", "button_Account_deletion_delete_1")
        if n == 3:
            items += buttons("button_common_check_1", "button_common_check_empty_1")
        steps.append(("dlg_account_deletion_%d" % n, "dlg_Account_deletion_%d" % n, texts("systemfont_1") + items))
    dialog(project, "anm_dlg_account_deletion", steps, [], body_scale=(8, 6))
    place(project, "holder_dlg_Account_deletion_3", {"button_common_check_1": (-160, 20, 0.4),
                                                     "button_common_check_empty_1": (-160, 20, 0.4)})


def ui_quro_share():
    """The room picture: the dialog with its preview, four share buttons and close; the room layout
    ("anm_quro_share_img/anm_quro_share", 750 x 750) drawn into the picture."""
    p = Project("ui_quro_share", common_maps("ui_quro_share"))
    p.packs.append(button_pack())
    gen_friends_ui.add_maps(p)
    add_maps(p)
    room_pack(p)
    p.maps.append(shape_map("share_bg", "ui_quro_share_bg.png", 750, 750, [250, 240, 220, 255],
                            [cell("share_bg", 750, 750)], 10, [210, 120, 92, 255]))
    rparts, rinit = room_parts(0, 0)
    for part in rinit.values():
        part.update({"scaleX": 1.8, "scaleY": 1.8})
    p.pack("layout_quro_share", [{"name": "root"}] + rparts, [{"name": "room", "fps": 30, "frames": 1,
                                                               "initial": rinit}])
    lp, ls = inst("layout_quro_share", "layout_quro_share/room", 1)
    p.pack("anm_quro_share_img", [{"name": "root"}, {"name": "bg"}, lp],
           [{"name": "anm_quro_share", "fps": 30, "frames": 1, "canvas": [750, 750], "pivot": [0.5, 0.5],
             "initial": {"bg": {"cell": "share_bg/share_bg"}, "layout_quro_share": ls}}])
    ip, ist = inst("anm_quro_share_img", "anm_quro_share_img/anm_quro_share", 1)
    ist.update({"x": 0, "y": 100, "scaleX": 0.7, "scaleY": 0.7})
    parts, initial = [{"name": "root"}, {"name": "body"}, ip], {"body": {"cell": "frame/frame", "scaleX": 11,
                                                                         "scaleY": 14}, "anm_quro_share_img": ist}
    # The four share buttons in two rows of two below the picture, large enough that their words
    # (the longest, "Instagram") read at the default window.
    for name, x, y, scale in (("button_common_close2_1", 300, 420, 0.4), ("button_share_twitter", -105, -250, 1.2),
                              ("button_share_instagram", 105, -250, 1.2), ("button_share_share_other", -105, -335, 1.2),
                              ("button_rendition_save_img_1", 105, -335, 1.2)):
        bp, bs = inst(name, "btn/std", BUTTON_FRAMES)
        bs.update({"x": x, "y": y, "scaleX": scale, "scaleY": scale})
        parts.append(bp)
        initial[name] = bs
    p.pack("anm_quro_share", parts, [window_anim("anm_quro_share", initial)])
    return p


def main():
    ui_rendition().write(".")
    ui_quro_share().write(".")
    return 0


if __name__ == "__main__":
    sys.exit(main())
