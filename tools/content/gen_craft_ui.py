#!/usr/bin/env python3
"""The craft event's map (ui_menu_craft): one look per play status with its buttons, counts and
item pictures, the mission button with its clocks, the craft-press and deliverables effects, the
team notice banners and the entry dialog; the placeholder pictures of the deliverables and items.

Written whole; run through generate.sh:
    bash tools/content/generate.sh
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import (button, dialog, image, list_area, maps, merge, number, number_packs, plain,  # noqa: E402
                            usericon, usericon_pack, write_whole)
from gen_projects import BUTTON_FRAMES, cell, inst, shape_map  # noqa: E402

LOOKS = ["map_craft_1_before", "map_craft_2_play", "map_craft_3_end"]
NOTICES = 5
CR = 96
IT = 48

# Buttons of the map and the looks (1 before, 2 play, 3 end) that show them.
BUTTONS = {
    "button_normalmap": (1, 2, 3, (-290, 560)),
    "button_craft_stage": (1, 2, 3, (0, -360)),
    "button_craft_join": (1, None, None, (0, -240)),
    "button_craft_tutorial": (1, None, None, (240, -240)),
    "button_craft_trade": (None, 2, None, (-230, -480)),
    "button_craft_cheer": (None, 2, None, (0, -480)),
    "button_common_info_1": (None, 2, None, (290, 560)),
    "button_craft_member": (None, None, 3, (-150, -240)),
    "button_craft_photo": (None, None, 3, (150, -240)),
}
GIMMICKS = ["button_craft_gimmick_left", "button_craft_gimmick_center", "button_craft_gimmick_right"]


def pictures(images=("texture/ui_dummy_craft_cr.png", "texture/ui_dummy_craft_it.png")):
    """The placeholder deliverables (five levels and their glow) and items (three, selected too)."""
    cr = [cell("ui_craft_cr%d" % n, CR, CR, CR * (n - 1), 0) for n in range(1, 6)]
    cr += [cell("ui_craft_cr%d_glow" % n, CR, CR, CR * (n - 1), CR) for n in range(1, 6)]
    it = [cell("ui_item%d" % n, IT, IT, IT * (n - 1), 0) for n in range(1, 4)]
    it += [cell("ui_selectitem_%d" % n, IT, IT, IT * (n - 1), IT) for n in range(1, 4)]
    return [shape_map("ui_dummy_craft_cr", images[0], 5 * CR, 2 * CR, [250, 200, 120, 255], cr, 4,
                      [160, 90, 40, 255]),
            shape_map("ui_dummy_craft_it", images[1], 3 * IT, 2 * IT, [120, 200, 250, 255], it, 3,
                      [40, 90, 150, 255])]


# The sample craft event's own pictures (drawn by arttool into event/), laid out cell for cell like
# the placeholders: products of levels 1-5 over their glows, items 1-3 over their selected looks.
SAMPLE_EVENT = "cr001"
ITEM_COLOURS = [[230, 90, 80], [110, 190, 90], [90, 140, 230]]


def product_art():
    shapes = []
    for n in range(1, 6):
        x = CR * (n - 1)
        cx = x + CR / 2
        shapes.append({"circle": [cx, CR + CR / 2, CR / 2 - 4], "fill": [255, 240, 150, 170]})
        shapes.append({"circle": [cx, CR + CR / 2, CR / 2 - 18], "fill": [255, 255, 220, 200]})
        shapes.append({"rect": [x + 10, 70, CR - 20, 8], "radius": 4, "fill": [200, 160, 110, 255]})
        width = CR - 24
        for tier in range(n):
            w = width - tier * 12
            shapes.append({"rect": [cx - w / 2, 60 - tier * 10, w, 10], "radius": 3,
                           "fill": [250 - tier * 10, 220 - tier * 25, 200 - tier * 30, 255],
                           "stroke": [130, 80, 50], "lineWidth": 2})
        shapes.append({"circle": [cx, 60 - (n - 1) * 10 - 5, 5], "fill": [230, 60, 70, 255]})
        shapes.append({"text": "Lv%d" % n, "at": [cx, 93], "size": 15, "color": [120, 70, 40, 255],
                       "align": "center"})
    return {"width": 5 * CR, "height": 2 * CR, "shapes": shapes}


def item_art():
    shapes = []
    for n, colour in enumerate(ITEM_COLOURS, 1):
        cx = IT * (n - 1) + IT / 2
        for row in (0, 1):
            cy = IT * row + IT / 2
            if row:
                shapes.append({"circle": [cx, cy, IT / 2 - 1], "fill": [255, 230, 90, 255]})
            shapes.append({"circle": [cx, cy, IT / 2 - 6], "fill": colour + [255], "stroke": [255, 255, 255],
                           "lineWidth": 3})
            shapes.append({"text": str(n), "at": [cx, cy + 8], "size": 22, "color": [255, 255, 255, 255],
                           "align": "center"})
    return {"width": 3 * IT, "height": 2 * IT, "shapes": shapes}


def write_event_art(root):
    folder = os.path.join(root, "content", "art", "craft")
    os.makedirs(folder, exist_ok=True)
    for suffix, art in (("cr", product_art()), ("it", item_art())):
        with open(os.path.join(folder, "%s_%s.json" % (SAMPLE_EVENT, suffix)), "w", encoding="utf-8") as f:
            json.dump(art, f, indent=1)
            f.write("\n")


def button_with(pack, extra):
    """A button face (the four labels) with more parts on its child player."""
    face = copy.deepcopy(gp.button_pack())
    face["name"] = pack
    face["animations"] = [a for a in face["animations"] if a["name"] == "std"]
    for part, state in extra:
        face["parts"].append(part)
        face["animations"][0]["initial"][part["name"]] = state
    return face


def holder_pack(name, items, frames=1):
    parts, initial = [{"name": "root"}], {}
    for part, state in items:
        parts.append(part)
        initial[part["name"]] = state
    return {"name": "holder_" + name, "parts": parts,
            "animations": [{"name": name, "fps": 30, "frames": frames, "initial": initial}]}


def holder_at(name, x, y, frames=1, holder=None):
    holder = holder or name
    part, state = inst(name, "holder_%s/%s" % (holder, holder), frames)
    state.update({"x": x, "y": y})
    return part, state


def instance_at(name, target, frames, x, y, **extra):
    part, state = inst(name, target, frames)
    state.update({"x": x, "y": y})
    state.update(extra)
    return part, state


def big_count(x=0, y=-30):
    return number("num_set_right_craft_num_big_3__1", 3, x, y, 0.9)


def craft_packs():
    packs = [gp.button_pack(), gp.map_fade_pack()]
    number_packs(packs)
    packs.append(button_with("btn_craft", [big_count()]))
    select = [image(n, "ui_dummy_craft_it/ui_selectitem_1", 0, 0) for n in ("normal_1", "tap_1", "active_1")]
    packs.append(button_with("btn_gimmick", select))

    # The mission button: the remaining time as a number or a days text, and the ended mark.
    packs.append(holder_pack("event_time", [plain("ui_dummy_systemfont", 0, 0), plain("ui_systemfont_data", 0, 0)]))
    packs.append(holder_pack("mission_time", [plain("num", 0, 0)]))
    packs.append(button_with("btn_craft_mission", [holder_at("num_time_num_time_mission_1", 0, -40, holder="mission_time"),
                                                   holder_at("num_time_num_time_event_1", 0, -40, holder="event_time"),
                                                   image("ui_txt_event_end", "frame/frame", 0, -40, scaleX=1.5,
                                                         scaleY=0.5)]))
    mission_parts = [instance_at("button_craft_mission", "btn_craft_mission/std", BUTTON_FRAMES, 0, 0,
                                 scaleX=0.5, scaleY=1.2),
                     image("effect_1", "dot/dot", 0, 0, scaleX=10, scaleY=10, opacity=110),
                     image("eff_flare_rot_2_eff_flare_rot_2", "dot/dot", 0, 0, scaleX=14, scaleY=14, opacity=70)]
    mission = holder_pack("act", mission_parts, frames=60)
    mission["name"] = "anm_button_craft_mission"
    mission["animations"][0]["keys"] = {"eff_flare_rot_2_eff_flare_rot_2": {"rotZ": [[0, 0], [59, 354]]}}
    packs.append(mission)

    footer = holder_pack("menu_footer_craft", [button("button_footer_craft", 250, 0),
                                               button("button_all_foot_gift_1", -250, 0)])
    footer["name"] = "menu_footer_craft"
    packs.append(footer)

    # The map: every part in every look, the buttons of other statuses hidden.
    items = [plain("ui_systemfont_toptxt", 0, 470), plain("ui_systemfont_name", 0, 100),
             image("ui_deliverables_dummy_1", "ui_dummy_craft_cr/ui_craft_cr1", 0, 240, scaleX=2, scaleY=2),
             image("ui_craft_play_countbase", "frame/frame", 200, 380, scaleX=2.5, scaleY=1),
             image("ui_craft_play_countbase_complete_every", "panel/panel", 200, 380, scaleX=5, scaleY=2),
             image("ui_craft_end_countbase", "frame/frame", 200, 380, scaleX=2.5, scaleY=1),
             image("ui_craft_end_countbase_complete_every", "panel/panel", 200, 380, scaleX=5, scaleY=2),
             number("num_set_right_num_5digit_1", 5, 250, 380),
             number("num_set_right_num_4digit_7", 4, -150, 380), number("num_set_right_num_4digit_8", 4, -150, 380)]
    for i in range(1, 4):
        x = -220 + 220 * (i - 1)
        items += [image("ui_item%d" % i, "ui_dummy_craft_it/ui_item%d" % i, x - 50, -20),
                  plain("anm_craft_item_%d" % i, x - 50, -20),
                  number("num_set_right_num_4digit_%d" % (2 * i - 1), 4, x + 40, -10, 0.6),
                  number("num_set_right_num_4digit_%d" % (2 * i), 4, x + 40, -10, 0.6),
                  number("num_set_right_num_3digit_%d" % (2 * i), 3, x + 40, -50, 0.6)]
    for name, (_, _, _, (x, y)) in BUTTONS.items():
        items.append(button(name, x, y))
        # "How to play" on a wider face, at the size of Join's beside it.
        if name == "button_craft_tutorial":
            items[-1][1].update({"scaleX": 1.2, "scaleY": 0.9})
    items.append(instance_at("button_craft_craft", "btn_craft/std", BUTTON_FRAMES, 0, -240, scaleX=1.3, scaleY=1.3))
    for i, name in enumerate(GIMMICKS):
        items.append(instance_at(name, "btn_gimmick/std", BUTTON_FRAMES, -220 + 220 * i, -120, scaleX=0.4,
                                 scaleY=1))
    items.append(instance_at("anm_button_craft_mission_act", "anm_button_craft_mission/act", 60, 290, 420, loop=0))
    items.append(instance_at("menu_footer_craft", "menu_footer_craft/menu_footer_craft", 1, 0, -600))
    parts, base = [{"name": "root"}], {}
    for part, state in items:
        parts.append(part)
        base[part["name"]] = state
    anims = []
    for look_index, look in enumerate(LOOKS):
        initial = copy.deepcopy(base)
        for name, shown in BUTTONS.items():
            if shown[look_index] is None:
                initial[name]["hide"] = True
        if look_index != 1:
            for name in ["button_craft_craft"] + GIMMICKS:
                initial[name]["hide"] = True
        if look_index == 0:
            initial["menu_footer_craft"]["hide"] = True
        anims.append({"name": look, "fps": 30, "frames": 2, "initial": initial})
    packs.append({"name": "map_craft", "parts": parts, "animations": anims})

    # The craft press: the items fly into the button, then the product glows.
    press_items = [image("ui_ev000_item%d" % i, "ui_dummy_craft_it/ui_item%d" % i, -120 + 120 * (i - 1), -120)
                   for i in range(1, 4)]
    packs.append(holder_pack("craft_act", [big_count()]))
    press = holder_pack("press_craft-button_ef", press_items + [holder_at("button_craft_act_craft_act_1", 0, -240, holder="craft_act")],
                        frames=60)
    press["name"] = "anm_craft_press_botton_ef"
    press["animations"][0]["keys"] = {"ui_ev000_item%d" % i: {"y": [[0, -120], [50, -240]], "opacity":
                                                              [[0, 255], [50, 255], [59, 0]]} for i in range(1, 4)}
    packs.append(press)
    glow = holder_pack("press_craft-deliverables_ef",
                       [image("ui_deliverables_dummy_1", "ui_dummy_craft_cr/ui_craft_cr1", 0, 240, scaleX=2, scaleY=2),
                        image("ui_craft_cr1_glow", "ui_dummy_craft_cr/ui_craft_cr1_glow", 0, 240, scaleX=2.4,
                              scaleY=2.4)], frames=30)
    glow["name"] = "anm_craft_press_botton_deliverables"
    glow["animations"][0]["keys"] = {"ui_craft_cr1_glow": {"opacity": [[0, 0], [15, 255], [29, 0]]}}
    packs.append(glow)

    # The team banners: one animation per number of names, a name plate per name.
    for kind, fonts in (("play", ("ui_systemfont_announce", "ui_systemfont_announce_en",
                                  "ui_systemfont_announce_zhtw")), ("photo", ("ui_systemfont_announce",))):
        plate = holder_pack("notice_%s_plate" % kind, [image("base", "frame/frame", 0, 0, scaleX=5, scaleY=0.7)]
                            + [plain(f, 0, 0) for f in fonts])
        packs.append(plate)
        parts, anims = [{"name": "root"}], []
        for n in range(1, NOTICES + 1):
            parts.append(inst("set_craft_notice_%s_%d" % (kind, n), "holder_notice_%s_plate/notice_%s_plate"
                              % (kind, kind), 1)[0])
        for count in range(1, NOTICES + 1):
            initial = {}
            for n in range(1, NOTICES + 1):
                state = inst("", "", 1)[1]
                state.update({"x": 0, "y": 200 - 60 * n, "hide": n > count})
                initial["set_craft_notice_%s_%d" % (kind, n)] = state
            keys = {"root": {"opacity": [[0, 0], [10, 255], [80, 255], [89, 0]]}}
            anims.append({"name": "notice_%s_%d" % (kind, count), "fps": 30, "frames": 90, "initial": initial,
                          "keys": keys})
        packs.append({"name": "anm_craft_notice_" + kind, "parts": parts, "animations": anims})

    # Joining: one OK button.
    dialog(packs, "anm_dlg_craft", [("dlg_craft_entry", "dlg_craft_dlg_craft_entry_1",
                                     [button("button_common_ok_1", 0, -110), plain("systemfont_1", 0, 40)])],
           body=(9, 5))
    rankup_packs(packs)
    return packs


def rankup_packs(packs):
    """A level rise: the level before and now with its glow, the new product's name and the list
    of rewards; the complete look at level 5."""
    for pack, layout in (("anm_dlg_craft_rankup", "dlg_craft_rankup"),
                         ("anm_dlg_craft_rankup_complete", "dlg_craft_rankup_complete")):
        dialog(packs, pack, [(layout, "dlg_craft_reward_rankup",
                              list_area(580, 250, -60) + [plain("ui_systemfont_name", 0, 10)])],
               ["button_common_close"], body=(10, 12), own_at=(0, -345))
        art = [image("ui_ev000_cr1", "ui_dummy_craft_cr/ui_craft_cr1", -150, 220),
               image("ui_ev000_cr2", "ui_dummy_craft_cr/ui_craft_cr2", 150, 220, scaleX=1.3, scaleY=1.3),
               image("ui_ev000_cr2_glow", "ui_dummy_craft_cr/ui_craft_cr2_glow", 150, 220, scaleX=1.5, scaleY=1.5)]
        for part, state in art:
            packs[-1]["parts"].append(part)
            for a in packs[-1]["animations"]:
                a["initial"][part["name"]] = dict(state)
    # Both looks hang the same list holder.
    seen = set()
    packs[:] = [p for p in packs if not (p["name"] in seen or seen.add(p["name"]))]


def craft_wnd_packs():
    """The ranking rewards of one craft item, with the rank reached."""
    packs = []
    dialog(packs, "anm_dlg_craftreward", [("dlg_craftreward_get", "dlg_craftreward_get",
                                           list_area(580, 440, 200) + [plain("set_rank", -200, 280)])],
           ["button_common_close2_1"], body=(10, 10))
    return packs


def row_pack(packs, pack, animation, extra):
    """A team member's row: pictures (the own one apart), name, title, characters and buttons."""
    items = [usericon("set_usericon_usericon_1", 60, 60), usericon("set_usericon_usericon_2", 60, 60),
             button("button_dummy_prof_icon", 60, 60), plain("systemfont_name", 120, 85), plain("systemfont_title", 120, 55),
             plain("ch_0000_r", 330, 40), button("button_friend_application", 420, 60)] + extra
    initial = {"base": {"cell": "panel/panel", "x": 290, "y": 60, "scaleX": 17.5, "scaleY": 3.4}}
    parts = [{"name": "root"}, {"name": "base"}]
    for part, state in items:
        parts.append(part)
        initial[part["name"]] = state
    initial["set_usericon_usericon_1"]["hide"] = True
    initial["button_dummy_prof_icon"].update({"scaleX": 0.3, "scaleY": 0.6})
    initial["button_friend_application"].update({"scaleX": 0.5, "scaleY": 0.6})
    packs.append({"name": pack, "parts": parts,
                  "animations": [{"name": animation, "fps": 30, "frames": 2, "initial": initial}]})


def team_packs(packs):
    """The cheer list with the helpers' count and bonus tiers, the member list, their rows and the
    paper flowers of a cheer."""
    usericon_pack(packs)
    tiers = [image("ui_craft_bonus_num_%d" % n, "frame/frame", 150, 390, scaleX=1.2, scaleY=0.6)
             for n in range(1, 6)]
    dialog(packs, "anm_dlg_craft_cheer", [("dlg_craft_cheer", "dlg_craft_cheer_dlg_craft_chee_1",
                                           list_area(580, 620, 300) + tiers + [plain("systemfont_member", -60, 390),
                                                                                button("button_common_info_1", 250, 390)])],
           ["button_common_close2_1"], body=(10, 13), own_at=(0, -390))
    dialog(packs, "anm_dlg_craft_member", [("dlg_craft_memberlist", "dlg_craft_member_dlg_craft_mem_1",
                                            list_area(580, 620, 300))],
           ["button_common_close2_1"], body=(10, 13), own_at=(0, -390))
    flowers = {"name": "eff_paperflower_cheer_craft", "parts": [{"name": "root"}, {"name": "flower"}],
               "animations": [{"name": "eff_flare_rot_craft", "fps": 30, "frames": 30,
                               "initial": {"flower": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 8, "scaleY": 8}},
                               "keys": {"flower": {"rotZ": [[0, 0], [29, 360]],
                                                   "opacity": [[0, 255], [20, 255], [29, 0]]}}}]}
    packs.append(flowers)
    packs.append({"name": "holder_flowers", "parts": [{"name": "root"}],
                  "animations": [{"name": "flowers", "fps": 30, "frames": 1, "initial": {}}]})
    row_pack(packs, "set_user_craft_cheer", "set_craft_cheer_mnb",
             [button("button_craft_cheer", 520, 60),
              image("ui_craft_wnd_cheer_base", "frame/frame", 200, 25, scaleX=1.2, scaleY=0.4),
              plain("ui_craft_wnd_txt_cheer", 200, 25),
              holder_at("eff_paperflower_cheer_craft_1", 520, 60, holder="flowers")])
    # The cheer row's two buttons one over the other at the row's right end: side by side the row
    # leaves them no face their words read on.
    for pack in packs:
        if pack["name"] == "set_user_craft_cheer":
            initial = pack["animations"][0]["initial"]
            initial["button_friend_application"].update({"x": 468, "y": 83, "scaleX": 0.85, "scaleY": 0.75})
            initial["button_craft_cheer"].update({"x": 468, "y": 35, "scaleX": 0.85, "scaleY": 0.75})
            initial["eff_paperflower_cheer_craft_1"].update({"x": 468, "y": 35})
    row_pack(packs, "set_user_craft_member", "set_1_search", [])


def trade_packs(packs):
    """The trade list with the three item counts, its rows, and the ask and done dialogs."""
    counts = []
    for i in range(1, 4):
        counts += [image("ui_item%d" % i, "ui_dummy_craft_it/ui_item%d" % i, -250 + 190 * (i - 1), 380),
                   number("num_set_right_num_4digit_%d" % i, 4, -150 + 190 * (i - 1), 380, 0.6)]
    dialog(packs, "anm_dlg_craft_trade", [("dlg_craft_trade", "dlg_craft_wnd_dlg_craft_trade_1",
                                           list_area(580, 600, 320) + counts)],
           ["button_common_close2_1"], body=(10, 13), own_at=(0, -390))
    exchange = [image("ui_ev000_item1", "ui_dummy_craft_it/ui_item1", 60, 66),
                number("num_set_right_num_2digit_1", 2, 150, 66, 0.6),
                image("ui_ev000_item2", "ui_dummy_craft_it/ui_item2", 260, 66),
                number("num_set_right_num_2digit_2", 2, 350, 66, 0.6)]
    row = {"base": {"cell": "panel/panel", "x": 290, "y": 66, "scaleX": 17.5, "scaleY": 3.8}}
    parts = [{"name": "root"}, {"name": "base"}]
    for part, state in exchange + [button("button_craft_trade", 480, 66)]:
        parts.append(part)
        row[part["name"]] = state
    row["button_craft_trade"].update({"scaleX": 0.5, "scaleY": 0.7})
    packs.append({"name": "set_craft_trade", "parts": parts,
                  "animations": [{"name": "set_craft_tradelist", "fps": 30, "frames": 2, "initial": row}]})
    shown = [image("ui_ev000_item1", "ui_dummy_craft_it/ui_item1", -150, 50),
             number("num_set_right_num_2digit_1", 2, -60, 50, 0.6),
             image("ui_ev000_item2", "ui_dummy_craft_it/ui_item2", 80, 50),
             number("num_set_right_num_2digit_2", 2, 170, 50, 0.6)]
    dialog(packs, "anm_dlg_craft_wnd_s", [
        ("dlg_craft_trade_ask", "dlg_craft_wnd_ask_s_dlg_trade__2",
         shown + [button("button_common_ok_1", 100, -90), button("button_common_cancel_1", -100, -90)]),
        ("dlg_craft_trade_done", "dlg_craft_wnd_ask_s_dlg_trade__3",
         [image("ui_ev000_item2_1", "ui_dummy_craft_it/ui_item2", -60, 40),
          number("num_set_right_num_4digit_1", 4, 60, 40, 0.7), button("button_common_ok_1", 0, -90)])],
           body=(9, 5))


def ranking_packs(packs):
    """The final ranking dialog with a tab per craft item, its pages and rows, the aggregation
    notice, and the reward table of a craft item's ranking."""
    import gen_fest_ui
    # Places 1-3 carry their digit on the badge, as the board game's do.
    gen_fest_ui.badge_pack(packs, "panel/panel", 1.8, "ui_num_b_")
    gen_fest_ui.gift_cell_pack(packs)
    # Rows: picture (a button), name, rank badge and count; the own row on a darker base.
    # The own picture on the first icon, another player's on the second.
    items = [usericon("set_usericon_usericon_1", 140, 60), usericon("set_usericon_usericon_2", 140, 60),
             button("button_dummy_prof_icon", 140, 60),
             # The name, written at a size meant for a larger screen, is drawn larger.
             plain("systemfont_name", 200, 80, scaleX=1.3, scaleY=1.3), gen_fest_ui.rank_badge("set_rank", 60, 60),
             number("num_set_right_num_6digit_1", 6, 520, 40),
             # What the count counts, before it (content/labels.json).
             image("ui_txt_craft_count", "dot/dot", 310, 28, scaleX=130 / 8, scaleY=46 / 8)]
    parts = [{"name": "root"}, {"name": "base"}] + [p for p, _ in items]
    anims = []
    for name, tint, scale in (("set_user_cnt-rank", "panel/panel", (17.5, 3.4)),
                              ("set_user_cnt-rank_own_scroll", "frame/frame", (9.06, 1.5))):
        initial = {"base": {"cell": tint, "x": 290, "y": 60, "scaleX": scale[0], "scaleY": scale[1]}}
        initial.update({p["name"]: dict(st) for p, st in items})
        # The picture's touch area, unseen over the picture it opens.
        initial["button_dummy_prof_icon"].update({"scaleX": 0.3, "scaleY": 0.6, "opacity": 1})
        anims.append({"name": name, "fps": 30, "frames": 2, "initial": initial})
    packs.append({"name": "set_user_craft-rank", "parts": parts, "animations": anims})
    packs.append({"name": "dlg_craft_tab_ranking", "parts": [{"name": "root"}, {"name": "notice"}],
                  "animations": [{"name": "tab_ranking_aggregate", "fps": 30, "frames": 1, "initial": {
                      "notice": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 7, "scaleY": 2}}}]})
    # Five whole rows: a row cut at the list's edge would show its badge's digits cut.
    packs.append(holder_pack("craft_tab_page", list_area(580, 600, 265)))
    flare = image("eff_flare_rot_craft_eff_flare_rot_craft_1", "dot/dot", 0, 0, scaleX=10, scaleY=10, opacity=90)
    for i, t in enumerate("abc"):
        packs.append(button_with("btn_craft_tab_%s" % t, [copy.deepcopy(flare),
                                                          image("ui_item", "ui_dummy_craft_it/ui_item%d" % (i + 1), 0, 0)]))
    tabs = [instance_at("button_craft_tab_%s" % t, "btn_craft_tab_%s/std" % t, BUTTON_FRAMES, -200 + 200 * i, 360,
                        scaleX=0.5, scaleY=0.8) for i, t in enumerate("abc")]
    pages = [holder_at("dlg_craft_tab_result_%d" % n, 0, 0, holder="craft_tab_page") for n in range(1, 4)]
    # A step wider than the rows: their scroll bar stands inside the frame's rim.
    dialog(packs, "anm_dlg_craft_cnt_result", [("dlg_craft_cnt_result", "dlg_craft_cnt_result", tabs + pages)],
           ["button_common_close2_1"], body=(11, 13), own_at=(0, -390))
    # The running event's count ranking (tabs, live pages, its reward table and help buttons) and the
    # reward table's own dialog (tabs over the reward pages).
    packs.append(holder_pack("craft_tab_reward", []))
    live = [holder_at("dlg_craft_tab_ranking_%d" % n, 0, 0, holder="craft_tab_page") for n in range(1, 4)]
    # Either side of the close button, on faces their words read on at one size.
    helps = [button("button_craft_rankreward", -188, -390), button("button_all_event_tuto_2", 188, -390)]
    helps[0][1].update({"scaleX": 1.3, "scaleY": 1.0})
    helps[1][1].update({"scaleX": 1.3, "scaleY": 1.0})
    rewards = [holder_at("dlg_craft_tab_rankreward_%s" % t, 0, 0, holder="craft_tab_reward") for t in "abc"]
    dialog(packs, "anm_dlg_craft_cnt_ranking", [
        ("dlg_craft_cnt_ranking", "dlg_craft_cnt_ranking", copy.deepcopy(tabs) + live + helps),
        ("dlg_craft_cnt_reward", "dlg_craft_cnt_reward", copy.deepcopy(tabs) + rewards)],
           ["button_common_close2_1"], body=(11, 13), own_at=(0, -390))
    table = []
    for r in range(1, 5):
        for n in range(1, 4):
            part, state = gp.inst("layout_set_gift_craft_%d_%d" % (r, n), "set_gift_fes/set_gift_fes", 1)
            state.update({"x": -100 + 100 * n, "y": 250 - 130 * r})
            table.append((part, state))
    for r, y in ((1, 120), (2, -10), (3, -140), (4, -270), (10, -270)):
        table.append(gen_fest_ui.rank_badge("set_rank_set_rank_%d" % r, -230 if r != 10 else -160, y))
    packs.append({"name": "dlg_craft_tab_rankreward_all", "parts": [{"name": "root"}] + [p for p, _ in table],
                  "animations": [{"name": "tab_rankreward", "fps": 30, "frames": 1,
                                  "initial": {p["name"]: st for p, st in table}}]})


def photo_packs(packs):
    """The photo card (also rendered alone into the shared picture) and its dialog's buttons."""
    card = [image("base", "frame/frame", 0, 0, scaleX=11, scaleY=11),
            image("ui_ev000_cr1", "ui_dummy_craft_cr/ui_craft_cr1", 0, 60, scaleX=3, scaleY=3),
            plain("systemfont_craftname", 0, -180), plain("systemfont_name", 60, -260),
            usericon("set_usericon", -120, -260)]
    parts = [{"name": "root"}]
    initial = {}
    for part, state in card:
        parts.append(part)
        initial[part["name"]] = state
    packs.append({"name": "dlg_craft_photo", "parts": parts,
                  "animations": [{"name": "dlg_craft_photo", "fps": 30, "frames": 1, "initial": initial}]})
    # Two rows of two: four across leave "Instagram" too narrow a face to read.
    buttons = [("button_share_twitter", -95, -265), ("button_share_instagram", 95, -265),
               ("button_share_share_other", -95, -331), ("button_rendition_save_img_1", 95, -331)]
    parts = [{"name": "root"}, {"name": "body"}, inst("dlg_craft_photo", "dlg_craft_photo/dlg_craft_photo", 1)[0]]
    initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 11, "scaleY": 15},
               "dlg_craft_photo": dict(inst("x", "", 1)[1], x=0, y=80, scaleX=0.8, scaleY=0.8)}
    for name, x, y in buttons:
        part, state = inst(name, "btn/std", BUTTON_FRAMES)
        parts.append(part)
        state["instance"]["end"] = BUTTON_FRAMES - 1
        initial[name] = dict(state, x=x, y=y, scaleX=1.1, scaleY=0.9)
    part, state = inst("button_common_close2_1", "btn/std", BUTTON_FRAMES)
    parts.append(part)
    state["instance"]["end"] = BUTTON_FRAMES - 1
    initial["button_common_close2_1"] = dict(state, x=0, y=-420, scaleX=0.5, scaleY=0.8)
    packs.append({"name": "anm_dlg_craft_photo", "parts": parts,
                  "animations": [gp.window_anim("dlg_craft_photo", initial)]})


def main():
    write_whole("ui_menu_craft", craft_packs(), pictures())
    wnd = craft_wnd_packs()
    team_packs(wnd)
    trade_packs(wnd)
    ranking_packs(wnd)
    photo_packs(wnd)
    merge("ui_menu_craft_wnd", wnd, pictures(("ui_menu_craft_wnd_cr.png", "ui_menu_craft_wnd_it.png")))
    write_event_art(gp.ROOT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
