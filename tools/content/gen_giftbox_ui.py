#!/usr/bin/env python3
"""The gift box's, the reward dialogs' and the login bonus sheets' layouts.

New projects (ui_qr, ui_menu_craft_wnd, ui_login) are written whole; the packs of projects
other generators write (ui_menu_giftlist, ui_menu_fes, ui_menu_main) are added to what is there,
replacing this generator's own packs, so running it twice changes nothing. The generators of
those projects run it at their end; to run it alone:
    python3 tools/content/gen_giftbox_ui.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_gift_icons as gi  # noqa: E402
import gen_projects as gp  # noqa: E402
import gen_puzzle_projects as pz  # noqa: E402
from gen_projects import BUTTON_FRAMES, cell, digit_parts, inst, num_cells, shape_map, window_anim  # noqa: E402

ABP = gp.OUT

ICON = gi.ICON


def maps(project):
    """Frame, button face, dot, the digits, the gift icons, the ticket icon and the user icons; the
    gift box also the character picture the game replaces by a character's own."""
    own = [pz.char_map("../ch/texture/ch_0000.png")] if project == "ui_menu_giftlist" else []
    return gp.common_maps(project) + own + [
        num_cells(),
        *gi.maps(),
        gi.activity_ticket_map(),
        shape_map("panel", project + "_panel.png", 32, 32, [255, 250, 235, 255], [cell("panel", 32, 32)], 2,
                  [200, 170, 130, 255]),
    ]


def number_packs(packs, daily_clock=False):
    """Right-aligned counters of 1 to 6 digits and the 6-digit clock; with daily_clock also the
    clock that sets its pairs apart with colons."""
    parts, anims, names = [{"name": "root"}], [], set()
    # The amounts are coins and rubies the header counts beside them: written as it writes them,
    # a comma between the thousands ("1,400", not "1400").
    for n in range(1, 7):
        ps, initial = digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, n, "right", comma_from=4)
        for p in ps:
            if p["name"] not in names:
                names.add(p["name"])
                parts.append(p)
        anims.append({"name": "num_%ddigit" % n, "fps": 30, "frames": 2, "initial": initial})
    packs.append({"name": "num_set_right", "parts": parts, "animations": anims})
    ps, initial = digit_parts("ui_num_w_time_%d", "ui_num_b_time_%d", 1, 6, "right", comma=False)
    for state in initial.values():
        state["cell"] = state["cell"].replace("_time", "")
    parts = [{"name": "root"}] + ps
    anims = [{"name": "num_time_friend", "fps": 30, "frames": 2, "initial": initial}]
    if daily_clock:
        clock_ps, clock_initial = gp.clock_parts("ui_num_w_time_%d", "ui_num_b_time_%d")
        names = {p["name"] for p in ps}
        parts += [p for p in clock_ps if p["name"] not in names]
        anims.append({"name": "num_time_daily", "fps": 30, "frames": 2, "initial": clock_initial})
    packs.append({"name": "num_set_time", "parts": parts, "animations": anims})


def usericon_pack(packs):
    packs.append({"name": "set_usericon", "parts": [{"name": "root"}, {"name": "ui_usericon_dummy"},
                                                    {"name": "user_icon"}],
                  "animations": [{"name": "usericon", "fps": 30, "frames": 1, "initial": {
                      "ui_usericon_dummy": {"cell": "ui_user/ui_usericon_qurogami", "x": 0, "y": 0},
                      "user_icon": {"x": 0, "y": 0}}}]})


# --- parts of a holder --------------------------------------------------------------------------

def button(name, x, y):
    part, state = inst(name, "btn/std", BUTTON_FRAMES)
    state.update({"x": x, "y": y})
    return part, state


def scaled(item, scale):
    part, state = item
    state.update({"scaleX": scale, "scaleY": scale})
    return part, state


def get_all(name, x, y):
    """A list's receive-all button, a little larger than a row's so that its longer word reads in the
    default window in every language."""
    return scaled(button(name, x, y), 1.15)


def number(name, digits, x, y, scale=0.8):
    part, state = inst(name, "num_set_right/num_%ddigit" % digits, 2)
    state.update({"x": x, "y": y, "scaleX": scale, "scaleY": scale})
    return part, state


def clock(name, x, y, anim="num_time_friend"):
    part, state = inst(name, "num_set_time/" + anim, 2)
    state.update({"x": x, "y": y, "scaleX": 0.7, "scaleY": 0.7})
    return part, state


def image(name, cell_ref, x, y, **extra):
    state = {"cell": cell_ref, "x": x, "y": y}
    state.update(extra)
    return {"name": name}, state


# The game writes an event's end date in white: over a pale page it stands on this dark plate.
DATE_PLATE = (420, 42)


def date_plate_map(project):
    # No border: stretched to the plate's width, a border would thicken at its ends only.
    return gp.shape_map("date_plate", project + "_date_plate.png", 32, 32, [80, 50, 25, 255], [gp.cell("plate", 32, 32)])


def date_plate(x, y):
    """The plate under an end date at (x, y); listed before the date's part, so drawn under it."""
    return image("ui_date_plate", "date_plate/plate", x, y, scaleX=DATE_PLATE[0] / 32, scaleY=DATE_PLATE[1] / 32)


def plain(name, x, y, **extra):
    state = {"x": x, "y": y}
    state.update(extra)
    return {"name": name}, state


# The character picture's cell (gen_puzzle_projects.CH) at the user icon's size.
CHARACTER_SCALE = round(gi.ICON / pz.CH, 3)


def usericon(name, x, y):
    part, state = inst(name, "set_usericon/usericon", 1)
    state.update({"x": x, "y": y})
    return part, state


def list_area(width, height, top, x=0):
    """The table's area and its anchor (the table hangs below the anchor, its left edge on it),
    centred on x."""
    return [plain("scroll_area", x, top - height / 2, sizeX=width, sizeY=height),
            plain("anc_list_item", x - width / 2, top)]


def holder(packs, name, items):
    parts, initial = [{"name": "root"}], {}
    for part, state in items:
        parts.append(part)
        initial[part["name"]] = state
    packs.append({"name": "holder_" + name, "parts": parts,
                  "animations": [{"name": name, "fps": 30, "frames": 1, "initial": initial}]})


def dialog(packs, pack, layouts, own_buttons=(), body=(10, 8), own_at=None):
    """A dialog pack: per layout (animation) one holder part shown, the others hidden.
    layouts: [(animation, holder part, holder items)]; several layouts may share a holder."""
    parts = [{"name": "root"}, {"name": "body"}]
    holders = []
    for _, h, items in layouts:
        if h not in holders:
            holders.append(h)
            holder(packs, h, items)
            parts.append(inst(h, "holder_%s/%s" % (h, h), 1)[0])
    for b in own_buttons:
        parts.append(inst(b, "btn/std", BUTTON_FRAMES)[0])
    anims = []
    for a, h, _ in layouts:
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": body[0], "scaleY": body[1]}}
        for other in holders:
            initial[other] = dict(inst(other, "", 1)[1], hide=other != h)
        for b in own_buttons:
            # Below the content, clear of any list, unless placed.
            x, y = own_at or (0, -32 * body[1] + 45)
            initial[b] = dict(inst(b, "", BUTTON_FRAMES)[1], x=x, y=y, scaleX=0.6, scaleY=0.8)
            initial[b]["instance"]["end"] = BUTTON_FRAMES - 1
        anims.append(window_anim(a, initial))
    packs.append({"name": pack, "parts": parts, "animations": anims})


# An amount and the icon of what it counts, side by side on one row: the amount's digits end just
# left of the icon whatever their count (the counters are right-aligned, 28 points a digit at 0.8).
AMOUNT_RIGHT = 40
AMOUNT_Y = 40
# A gift box row's button, its face 158 units wide, ends inside its plate's right rim: the plate
# ends at 570, its 2-pixel rim stretched to 35 units.
ROW_BUTTON_X = 453
# A received good's row: its count and icon so, the icon's middle on the row's.
GOT_RIGHT = 300
GOT_Y = 50 + 14.4


def amount_icon(name, cell_ref, right=AMOUNT_RIGHT, y=AMOUNT_Y):
    """The icon beside the amounts whose part stands at (right, y)."""
    return image(name, cell_ref, right - 11.2 + 8 + 32, y - 14.4)


def amounts(first, last, right=AMOUNT_RIGHT, y=AMOUNT_Y):
    return [number("num_set_right_num_%ddigit_1" % n, n, right, y) for n in range(first, last + 1)]


def gift_items(*buttons_, first=2, last=6, icon="ui_gifticon/ui_gifticon_coin"):
    items = [amount_icon("ui_gifticon", icon), plain("num", AMOUNT_RIGHT, AMOUNT_Y)]
    items += amounts(first, last)
    # A second send button is another look of the first, on the same place.
    places = {1: [0], 2: [-90, 90], 3: [-90, -90, 90]}[len(buttons_)]
    for b, x in zip(buttons_, places):
        items.append(button(b, x, -110))
    return items


# --- ui_menu_giftlist ------------------------------------------------------------------------

def giftlist_packs():
    packs = [gp.button_pack()]
    number_packs(packs)
    usericon_pack(packs)
    ok = ["button_common_ok_1"]
    # Each refusal says why in a text of its own above its OK button.
    notices = [("dlg_giftlist_fail_all", "ui_txt_giftfail_all"), ("dlg_giftlist_fail_clover", "ui_txt_giftfail_clover"),
               ("dlg_giftlist_fail_endless", "ui_txt_giftfail_endless"),
               ("dlg_giftlist_fail_ticket", "ui_txt_giftfail_ticket"),
               ("dlg_giftlist_fail_bridge_1", "ui_txt_giftfail_unlocked"),
               ("dlg_giftlist_fail_bridge_2", "ui_txt_giftfail_keys")]

    def reason(name, y=45, rows=25):
        """The words of a notice between its title and its buttons, large enough to read in the default
        window."""
        return image(name, "dot/dot", 0, y, scaleX=70, scaleY=rows)

    wait = [button("button_common_ok_1", 0, -110), image("ui_txt_time_bridge", "dot/dot", -60, 10, scaleX=8,
                                                          scaleY=2), clock("num_time_num_time_friend_1", 100, 10),
            reason("ui_txt_giftfail_wait", 85, 8)]
    sender = [usericon("set_usericon_usericon_2", -220, 40), plain("ui_medal_dummy", -220, 0),
              plain("systemfont_1", -160, 90), plain("systemfont_2", -160, 60)]
    layouts = [
        # The name of what was got over its icon and count.
        ("dlg_giftlist_get", "dlg_giftllist_get", gift_items(*ok) + [plain("systemfont_name", 0, 115)]),
        ("dlg_giftlist_get_coin", "dlg_giftlist_get_coin", gift_items(*ok) + [plain("systemfont_name", 0, 115)]),
        # The game puts no picture on the ticket's form: the layout's own is the ticket.
        ("dlg_giftlist_get_giftticket", "dlg_giftlist_get_giftticket",
         gift_items(*ok, icon="ui_qurokatu_ticket/ui_gifticon_qurokatu_ticket") + [plain("systemfont_name", 0, 115)]),
        ("dlg_giftlist_getsend", "dlg_giftlist_getsend",
         gift_items("button_all_send_1", "button_all_send_2", "button_common_cancel_1", first=1, last=5) + sender),
        ("dlg_giftlist_all_ask", "dlg_giftlist_all_ask",
         [button("button_common_ok_1", 100, -110), button("button_common_cancel_1", -100, -110),
          reason("ui_txt_giftall_note")]),
        ("dlg_giftlist_endless_ask", "dlg_giftlist_endless_ask",
         [button("button_common_ok_1", 100, -110), button("button_common_cancel_1", -100, -110),
          reason("ui_txt_giftlist_endless_ask")]),
        ("dlg_giftlist_fail_item", "dlg_giftlist_get",
         [button("button_common_ok_1", 0, -110), reason("ui_txt_giftfail_item")]),
        ("dlg_giftlist_not_receive_ticket", "dlg_giftlist_not_receive",
         [button("button_common_ok_1", 0, -110), reason("ui_txt_giftfail_notopen")]),
        ("dlg_giftlist_fail_bridge_3", "dlg_giftlist_fail_bridge_3", wait),
        ("dlg_giftlist_fail_bridge_4", "dlg_giftlist_fail_bridge_4", copy.deepcopy(wait)),
    ] + [(n, n, [button("button_common_ok_1", 0, -110), reason(why)]) for n, why in notices]
    dialog(packs, "anm_dlg_giftlist_sub", layouts, body=(10, 8))
    # The gift box itself: the list, its get-all button, its count and notes, the empty look. The
    # rows and their scroll bar's track right of them stand inside the frame's rim; the title
    # under the top rim stands above the get-all button and the count.
    dialog(packs, "anm_dlg_giftlist", [("dlg_giftlist", "dlg_giftlist_dlg_giftlist_1",
                                         list_area(580, 680, 300, -10) + [
                                             # Large enough for its word to read in the default window.
                                             scaled(button("button_all_get_all", 150, 358), 1.45),
                                             # The keeping note's lines under the list, above the frame's fade.
                                             plain("systemfont_1", -280, 363), plain("systemfont_2", -280, -420),
                                             plain("systemfont_3", -280, -452),
                                             # An empty box says so under the mascot's face.
                                             image("ui_txt_giftbox_empty", "dot/dot", 0, -20, scaleX=60, scaleY=12),
                                             image("ui_img_fail", "ui_user/ui_usericon_qurogami", 0, 110, scaleX=2,
                                                   scaleY=2)])],
           ["button_common_close2_1"], body=(11, 17), own_at=(290, 505))
    # The list hangs below the title's line, which stands under the frame's top rim; as in the gift
    # box, the rows and their scroll bar's track right of them stand inside the frame's rim.
    dialog(packs, "anm_dlg_giftget_list", [("dlg_giftget_list", "dlg_giftget_list_dlg_giftget_l_1",
                                             list_area(580, 480, 235, -10))], ["button_common_close2_1"], body=(11, 11))
    pictures = [("dlg_giftget_usericon", "dlg_giftget_usericon", list_area(580, 200, 100)),
                ("dlg_giftget_usericon_fail", "dlg_giftget_usericon_fail",
                 list_area(580, 200, 100) + [image("ui_img_fail", "panel/panel", 0, 0, scaleX=3, scaleY=3)])]
    dialog(packs, "anm_dlg_giftget_usericon", pictures, ["button_common_close2_1"], body=(10, 6))
    dialog(packs, "anm_dlg_giftget_npc_clover", [(
        "dlg_giftget_npc_clover", "dlg_giftget_npc_clover_",
        [plain("ch_dummy_r", -200, 60), usericon("set_usericon_usericon_2", -220, 40),
         plain("systemfont_1", -160, 90), plain("systemfont_2", -160, 60),
         # The clover the event's character sent, counted beside its icon.
         number("num_set_right_num_2digit_1", 2, 120, 0),
         amount_icon("ui_gifticon", "ui_gifticon/ui_gifticon_clover", 120, 0), plain("ui_systemfont_date", 0, -80),
         plain("ui_dummy_systemfont_1", 0, -80)])], ["button_common_close2_1"])
    # The notice of one reward sent to the box (the login bonus's, the rewarded video's): it says
    # where the reward went.
    video = [amount_icon("ui_gifticon", "ui_gifticon/ui_gifticon_coin", y=AMOUNT_Y + 40),
             button("button_common_ok_1", 0, -110),
             number("num_set_right_num_3digit_1", 3, AMOUNT_RIGHT, AMOUNT_Y + 40),
             number("num_set_right_num_6digit_1", 6, AMOUNT_RIGHT, AMOUNT_Y + 40),
             image("ui_txt_sent_to_giftbox", "dot/dot", 0, -20, scaleX=60, scaleY=10)]
    dialog(packs, "anm_dlg_giftget_video", [("dlg_giftget_video_coin", "dlg_giftget_video_coin", video),
                                            ("dlg_giftget_video_item", "dlg_giftget_video_ruby", copy.deepcopy(video))])
    # Rows: received goods, a character among them, and the gift box's rows.
    # A list hangs each row by its lower left corner, so rows are drawn up and right from there.
    # A received good's count ends just left of its icon, the pair in the row's middle, so that the
    # number reads as how many of that good whatever its digits.
    icon = amount_icon("i", "ui_gifticon/ui_gifticon_coin", GOT_RIGHT, GOT_Y)[1]
    row = {"ui_gifticon_coin": icon, "ch_0000_r": {"x": icon["x"], "y": icon["y"]},
           "num_set_right_num_6digit_1": dict(number("n", 6, GOT_RIGHT, GOT_Y)[1]),
           "base": {"cell": "panel/panel", "x": 290, "y": 50, "scaleX": 17.5, "scaleY": 2.8}}
    packs.append({"name": "set_get_item",
                  "parts": [{"name": "root"}, {"name": "base"}, {"name": "ui_gifticon_coin"}, {"name": "ch_0000_r"},
                            number("num_set_right_num_6digit_1", 6, 0, 0)[0]],
                  "animations": [{"name": "set_get_item", "fps": 30, "frames": 2, "initial": copy.deepcopy(row)},
                                 {"name": "set_get_quro", "fps": 30, "frames": 2, "initial": copy.deepcopy(row)}]})
    user_row = [plain("base", 290, 60, cell="panel/panel", scaleX=17.5, scaleY=3.5),
                usericon("set_usericon_usericon_2", 50, 60), plain("ui_medal_dummy", 50, 25),
                # The title and its second line; under them the gift's icon with its count (or what it
                # lasts) right of it, so that the number reads as how many of that gift.
                # A character who sent the gift stands in the sender's place, as large as the icon.
                image("ch_dummy_r", "ch_dummy/ch_0000_r", 50, 60, scaleX=CHARACTER_SCALE, scaleY=CHARACTER_SCALE),
                image("ui_gifticon", "ui_gifticon/ui_gifticon_coin", 122, 30, scaleX=0.62,
                                                    scaleY=0.62),
                plain("systemfont_1", 100, 94), plain("systemfont_2", 100, 66), plain("systemfont_3", 150, 30),
                # Inside the plate's right rim, which stretches with the plate.
                button("button_all_get_1", ROW_BUTTON_X, 60), button("button_all_send_1", ROW_BUTTON_X, 60)]
    # Wide enough for the word on it to be read at the default window size.
    for part, state in user_row:
        if part.get("type") == 3 and part["name"].startswith("button"):
            state.update({"scaleX": 1.0, "scaleY": 0.95})
    for pack in ("set_user_7", "set_npc"):
        packs.append({"name": pack, "parts": [{"name": "root"}] + [p for p, _ in user_row],
                      "animations": [{"name": pack, "fps": 30, "frames": 2,
                                      "initial": {p["name"]: copy.deepcopy(s) for p, s in user_row}}]})
    return packs


# --- ui_menu_main: the map bags' lists ----------------------------------------------------------

def menu_main_packs():
    packs = []
    bag = list_area(580, 400, 160) + [plain("systemfont_1", 0, 230),
                                      image("ui_event_rewardbag_no", "dot/dot", -200, 230, scaleX=3, scaleY=3),
                                      image("ui_event_rewardbag_ev", "dot/dot", 200, 230, scaleX=3, scaleY=3)]
    dialog(packs, "anm_dlg_rewardbag", [("dlg_rewardbag_list", "dlg_rewardbag_list", bag),
                                        ("dlg_rewardbag_get", "dlg_rewardbag_get",
                                         list_area(580, 400, 160) + [plain("systemfont_1", 0, 230)])],
           ["button_common_close2_1"], body=(10, 9))
    dialog(packs, "anm_dlg_rewardbag_be", [("dlg_rewardbag_list_be", "dlg_rewardbag_be",
                                            list_area(580, 400, 160) + [plain("systemfont_1", 0, 230)])],
           ["button_common_close2_1"], body=(10, 9))
    return packs


# --- the gift-box forms of the fest and craft projects ------------------------------------------

def to_box_packs(list_pack, list_holder):
    packs = []
    forms = [(n, n, [amount_icon("ui_gifticon", "ui_gifticon/ui_gifticon_coin"), plain("num", AMOUNT_RIGHT, AMOUNT_Y),
                     button("button_common_ok_1", 0, -110)] + amounts(2, 6))
             for n in ("dlg_giftget_toBox_coin", "dlg_giftget_toBox_item", "dlg_giftget_toBox_point")]
    dialog(packs, "anm_dlg_giftget_toBox", forms)
    # The rows and their scroll bar's track stand inside the frame's rim, as in the gift box's list.
    dialog(packs, list_pack, [("dlg_giftget_toBox_all", list_holder, list_area(580, 480, 235, -10))],
           ["button_common_close2_1"], body=(11, 11))
    return packs


def to_box_support(packs):
    """The numbers and rows the to-box dialogs need in a project of their own."""
    number_packs(packs)
    # Each count just left of its own icon, as the gift box's received rows draw it.
    row = {"ui_gifticon_coin": amount_icon("i", "ui_gifticon/ui_gifticon_coin", GOT_RIGHT, GOT_Y)[1],
           "num_set_right_num_6digit_1": dict(number("n", 6, GOT_RIGHT, GOT_Y)[1]),
           "base": {"cell": "panel/panel", "x": 290, "y": 50, "scaleX": 17.5, "scaleY": 2.8}}
    packs.append({"name": "set_get_item",
                  "parts": [{"name": "root"}, {"name": "base"}, {"name": "ui_gifticon_coin"},
                            number("num_set_right_num_6digit_1", 6, 0, 0)[0]],
                  "animations": [{"name": "set_get_item", "fps": 30, "frames": 2, "initial": row}]})


# --- ui_qr ------------------------------------------------------------------------------------

def qr_packs():
    packs = [gp.button_pack()]
    # The reason a character gift waits: the character's book is not released yet.
    dialog(packs, "anm_dlg_qr_locked", [("dlg_qr_locked", "qr_scan_release",
                                         [button("button_common_ok_1", 0, -100), plain("systemfont_1", 0, 40),
                                          image("ui_txt_qr_locked", "dot/dot", 0, 15, scaleX=56, scaleY=12)])],
           body=(8, 5))
    return packs


# --- ui_login: the stamp sheets ----------------------------------------------------------------

STAMP_FRAMES = 12
# A gift slot from the top: the day's word (its letters 9 px tall at the default window, drawn
# narrower than tall where the slot's width asks), the icon (where the stamp lands), the count.
SLOT_W, SLOT_H = 104, 124
DAY_W, DAY_H = 96, 46
DAY_Y = SLOT_H / 2 - 2 - DAY_H / 2
ICON_Y = -4
# The count's digits stand 9 px tall (its cells are taller than the digits they hold), the widest
# count of the slot's places in its middle. A reward row's amount takes up to four places.
COUNT_DIGITS = 4
COUNT_SCALE = 0.8
COUNT_X, COUNT_Y = round(11.2 * (COUNT_DIGITS + 1)), -24
# The stamping character stands in the sheet's upper right corner, inside its frame and clear of
# the title (the event's long one too) and of the counters under it, its head below the frame's
# top rim.
CHARACTER_AT = (230, 314)


def login_packs():
    packs = [gp.button_pack()]
    number_packs(packs)
    # A gift slot: its count and icon; a stamp: grows in and stays (its last frame is the stamped look).
    # The count under the icon, both inside the slot; the day the slot is for over them
    # (the sheet's own word, as each slot holds its day's row).
    slot_count = number("num_gift", COUNT_DIGITS, COUNT_X, COUNT_Y, COUNT_SCALE)
    packs.append({"name": "set_gift", "parts": [{"name": "root"}, {"name": "base"}, {"name": "ui_gifticon_dummy"},
                                                slot_count[0]],
                  "animations": [{"name": "set_gift", "fps": 30, "frames": 2, "initial": {
                      "base": {"cell": "panel/panel", "x": 0, "y": 0, "scaleX": SLOT_W / 32, "scaleY": SLOT_H / 32},
                      "ui_gifticon_dummy": {"cell": "ui_gifticon/ui_gifticon_coin", "x": 0, "y": ICON_Y,
                                            "scaleX": 0.55, "scaleY": 0.55},
                      "num_gift": slot_count[1]}}]})
    packs.append({"name": "get_gift", "parts": [{"name": "root"}, {"name": "mark"}],
                  "animations": [{"name": "get_gift", "fps": 30, "frames": STAMP_FRAMES,
                                  # Stamped over the icon, clear of the count under it and the day over it.
                                  "initial": {"mark": {"cell": "stamp/stamp", "x": 0, "y": ICON_Y}},
                                  "keys": {"mark": {"scaleX": [[0, 1.5], [STAMP_FRAMES - 1, 0.6]],
                                                    "scaleY": [[0, 1.5], [STAMP_FRAMES - 1, 0.6]],
                                                    "opacity": [[0, 0], [4, 255]]}}}]})
    packs.append({"name": "anm_login_qurogami", "parts": [{"name": "root"}, {"name": "body"}],
                  "animations": [{"name": n, "fps": 30, "frames": f, "initial": {
                      "body": {"cell": "ui_user/ui_usericon_qurogami", "x": 0, "y": 0, "scaleX": 1.35, "scaleY": 1.35}},
                                  "keys": k} for n, f, k in (
                      ("stamp", 30, {"body": {"y": [[0, 0], [10, 40], [20, 0]]}}),
                      ("wait", 30, {}), ("appear", 15, {"body": {"opacity": [[0, 0], [14, 255]]}}),
                      ("out", 15, {"body": {"x": [[0, 0], [14, 400]], "opacity": [[0, 255], [14, 0]]}}))]})

    def sheet(name, slots, extra, per_row=5, big=None):
        """Gift slots in rows of per_row; big: where the last slot stands apart (the big gift of the
        total logins, which the game shows in that slot)."""
        items = []
        for i in range(1, slots + 1):
            col, row = (i - 1) % per_row, (i - 1) // per_row
            spacing = SLOT_W + (8 if per_row >= 5 else 16)
            x, y = spacing * (2 * col - (per_row - 1)) // 2, 150 - (SLOT_H + 10) * row
            if big is not None and i == slots:
                x, y = big
            part, state = inst("layout_set_gift_set_gift_%d" % i, "set_gift/set_gift", 2)
            state.update({"x": x, "y": y})
            items.append((part, state))
            # Slot i shows the row of day i; the big gift's slot is named by its day's counter.
            if big is None or i != slots:
                items.append(plain("ui_txt_login_day_%d" % i, x, y + DAY_Y, cell="dot/dot", scaleX=DAY_W / 8,
                                   scaleY=DAY_H / 8, narrowest=0.7))
            # The big gift's slot is stamped by the stamp of its own ("get_gift0_1"), when it is won.
            if big is not None and i == slots:
                continue
            part, state = inst("get_gift%d" % i, "get_gift/get_gift", STAMP_FRAMES, flags=gp.INSTANCE_INDEPENDENT)
            state.update({"x": x, "y": y})
            items.append((part, state))
        items += extra
        holder(packs, name, items)

    def named(name, word, digits, x, y, width):
        """A counter with its word just left of its widest value (content/labels.json)."""
        left = x - 22.4 * digits - 11.2
        # A dot sized to the word's box: the word is fitted into its cell's box.
        return [number(name, digits, x, y),
                plain(word, left - 8 - width / 2, y - 14, cell="dot/dot", scaleX=width / 8, scaleY=44 / 8)]

    def headed(name, word, digits, x, y, width):
        """A counter under its word, the widest value centred on x: a short value stays under the
        word however many places the counter keeps."""
        return [number(name, digits, x + 11.2 * digits, y - 40),
                plain(word, x, y + 3, cell="dot/dot", scaleX=width / 8, scaleY=46 / 8)]

    # The counters' row stands below the title and the character beside it; the big gift of the
    # total logins stands apart at the foot, stamped when it is won, with the day it comes and the
    # days left to it each over its count beside it.
    big = (-170, -250)
    sheet("dlg_loginbonus_1", 7, named("num_login_1", "ui_txt_login_count", 3, -60, 260, 160)
          + named("num_login_2", "ui_txt_login_total", 4, 230, 260, 120)
          + headed("num_login_gift", "ui_txt_login_gift_day", 3, 20, -215, 184)
          + headed("num_logoinbonus", "ui_txt_login_days_left", 3, 202, -215, 158)
          # In place of the days left and their word on the big gift's own day.
          + [plain("ui_txt_login_gift_today", 202, -235, cell="dot/dot", scaleX=158 / 8, scaleY=80 / 8, hide=True)]
          + [inst_at("get_gift0_1", "get_gift/get_gift", STAMP_FRAMES, *big), plain("renewal_gift0", -240, -260)],
          per_row=3, big=big)
    event_extra = named("num_login_1", "ui_txt_login_count", 3, -60, 260, 160) + [plain("ui_lg000_dlg_base", 0, 0),
                   plain("ui_systemfont_date", 0, -300), plain("ui_dummy_systemfont_1", 0, -300)]
    sheet("dlg_ev_loginbonus", 15, event_extra)
    sheet("dlg_loginbonus_comeback_dlg_lo_1", 15, copy.deepcopy(event_extra))
    characters = ["anm_login_qurogami_stamp_1", "anm_login_qurogami_appear_1", "anm_login_qurogami_out_1",
                  "anm_login_qurogami_wait_1"]

    def sheets_pack(pack, layouts, holders):
        parts = [{"name": "root"}, {"name": "body"}, {"name": "qurogami"}]
        for h in holders:
            parts.append(inst(h, "holder_%s/%s" % (h, h), 1)[0])
        for c in characters:
            parts.append(inst(c, "anm_login_qurogami/" + c.split("_")[3], 15)[0])
        parts.append(inst("button_common_close", "btn/std", BUTTON_FRAMES)[0])
        anims = []
        for a, h in layouts:
            initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 13},
                       "qurogami": {"x": CHARACTER_AT[0], "y": CHARACTER_AT[1]}}
            for other in holders:
                initial[other] = dict(inst(other, "", 1)[1], hide=other != h)
            for c in characters:
                initial[c] = dict(inst(c, "", 15)[1], x=CHARACTER_AT[0], y=CHARACTER_AT[1],
                                  hide=c != "anm_login_qurogami_wait_1")
            initial["button_common_close"] = dict(inst("b", "", BUTTON_FRAMES)[1], x=0, y=-370, scaleX=0.6,
                                                  scaleY=0.8)
            anims.append(window_anim(a, initial))
        packs.append({"name": pack, "parts": parts, "animations": anims})

    sheets_pack("anm_dlg_loginbonus_2", [(n, "dlg_loginbonus_1") for n in
                                         ("dlg_loginbonus_1", "dlg_loginbonus_2", "dlg_loginbonus_normal")],
                ["dlg_loginbonus_1"])
    sheets_pack("anm_dlg_ev_login_2", [(n, "dlg_ev_loginbonus") for n in
                                       ("dlg_ev_loginbonus_1", "dlg_ev_loginbonus_2", "dlg_ev_loginbonus_normal")],
                ["dlg_ev_loginbonus"])
    sheets_pack("anm_dlg_comeback_login_2", [("dlg_comeback_loginbonus", "dlg_loginbonus_comeback_dlg_lo_1")],
                ["dlg_loginbonus_comeback_dlg_lo_1"])
    return packs


def inst_at(name, target, frames, x, y):
    part, state = inst(name, target, frames, flags=gp.INSTANCE_INDEPENDENT)
    state.update({"x": x, "y": y})
    return part, state


# --- writing ------------------------------------------------------------------------------------

def merge(name, packs, extra_maps):
    """Adds the packs (and the cell maps the project lacks) to a project another generator wrote,
    replacing packs of the same names; a missing project is written with the common maps."""
    path = os.path.join(ABP, name + ".json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            project = json.load(f)
    else:
        project = {"cellMaps": gp.common_maps(name), "packs": [gp.button_pack()]}
    names = {p["name"] for p in packs}
    project["packs"] = [p for p in project["packs"] if p["name"] not in names] + packs
    have = {m["name"] for m in project["cellMaps"]}
    project["cellMaps"] += [m for m in extra_maps if m["name"] not in have]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(project, f, indent=1)
        f.write("\n")


def write_whole(name, packs, extra_maps=()):
    with open(os.path.join(ABP, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"cellMaps": maps(name) + list(extra_maps), "packs": packs}, f, indent=1)
        f.write("\n")


def main():
    merge("ui_menu_giftlist", giftlist_packs(), maps("ui_menu_giftlist"))
    merge("ui_menu_main", menu_main_packs(), [])
    fes = to_box_packs("anm_dlg_giftget_toBox_all", "dlg_giftget_toBox_all")
    to_box_support(fes)
    merge("ui_menu_fes", fes, maps("ui_menu_fes"))
    craft = [gp.button_pack()] + to_box_packs("anm_dlg_craft_giftget_toBox_all", "dlg_craft_giftget_toBox_all")
    to_box_support(craft)
    write_whole("ui_menu_craft_wnd", craft)
    write_whole("ui_qr", qr_packs())
    write_whole("ui_login", login_packs(), [gi.stamp_map()])
    # Last: the missions add packs to projects written whole above.
    import gen_missions_ui
    gen_missions_ui.merge_shared()
    return 0


if __name__ == "__main__":
    sys.exit(main())
