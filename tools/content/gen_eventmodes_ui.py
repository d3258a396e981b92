#!/usr/bin/env python3
"""The event modes' layouts: the dinner challenge board and its clear dialog in
ui_menu_stage_05_dinner, and the activity-ticket counter with its small dialogs in
ui_menu_qurokatu (written whole by this generator).

gen_stage_projects.py calls extend_dinner() before it writes the dinner project; to add the packs
to the project as it stands (replacing this generator's own packs, so running it twice changes
nothing):
    python3 tools/content/gen_eventmodes_ui.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
from gen_projects import BUTTON_FRAMES, inst, window_anim  # noqa: E402
import number_marks  # noqa: E402
import stage_marks  # noqa: E402

DINNER = "ui_menu_stage_05_dinner"
BAR_LABELS = [["normal", 0], ["act", 3]]
# A window's close button stands in its body's upper right corner (the body is 576 x 704).
CLOSE = {"x": 200, "y": 306}


def bar_pack(project):
    """A challenge bar: the reward icon and the reward number (2 digits, or 4 on the coin bar),
    dim at "normal", lit at "act"."""
    two, two_i = inst("num_set_right_num_2digit_1", "num_set_right/num_2digit", 1)
    four, four_i = inst("num_set_right_num_4digit_1", "num_set_right/num_4digit", 1)
    parts = [{"name": "root"}, {"name": "bg"}, {"name": "ui_gifticon"}, two, four]
    lit = {"bg": {"opacity": [[0, 110], [2, 110], [3, 255], [5, 255]]}}
    animations = []
    for name, shown, hidden in (("bar", (two_i, "num_set_right_num_2digit_1"), "num_set_right_num_4digit_1"),
                                ("bar_coin", (four_i, "num_set_right_num_4digit_1"), "num_set_right_num_2digit_1")):
        number = dict(shown[0])
        number.update({"x": 250, "y": 0})
        # The icon just left of the reward's widest number.
        digits = 4 if name == "bar_coin" else 2
        initial = {"bg": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 9, "scaleY": 1.3},
                   "ui_gifticon": {"cell": "dot/dot", "x": 250 - 28 * digits - 36, "y": 0, "scaleX": 5, "scaleY": 5},
                   shown[1]: number, hidden: {"hide": True}}
        animations.append({"name": name, "fps": 30, "frames": 6, "labels": BAR_LABELS, "initial": initial,
                           "keys": lit})
    project.pack("dinner_challenge_bar", parts, animations)


def clear_bar_pack(project):
    """A just-achieved challenge of the clear dialog: its text and its reward number, looping."""
    two, two_i = inst("num_set_right_num_2digit_1", "num_set_right/num_2digit", 1)
    four, four_i = inst("num_set_right_num_4digit_1", "num_set_right/num_4digit", 1)
    parts = [{"name": "root"}, {"name": "bg"}, {"name": "ui_systemfont_challenge"}, two, four]
    animations = []
    for name, shown, hidden in (("challenge_bar_coin", (four_i, "num_set_right_num_4digit_1"),
                                 "num_set_right_num_2digit_1"),
                                ("challenge_bar_ruby", (two_i, "num_set_right_num_2digit_1"),
                                 "num_set_right_num_4digit_1")):
        number = dict(shown[0])
        number.update({"x": 250, "y": 0})
        initial = {"bg": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 9, "scaleY": 1.3},
                   "ui_systemfont_challenge": {"x": -260, "y": 0, "sizeX": 400, "sizeY": 60},
                   shown[1]: number, hidden: {"hide": True}}
        animations.append({"name": name, "fps": 30, "frames": 30, "initial": initial,
                           "keys": {"bg": {"opacity": [[0, 200], [15, 255], [29, 200]]}}})
    project.pack("dlg_dinner_board_clear_bar", parts, animations)


def board_holders(project):
    board_parts, board_init = [{"name": "root"}], {}
    for n in (1, 2, 3):
        y = 150 - 130 * (n - 1)
        for name, target in (("dlg_challenge_bar_%d" % n, "dinner_challenge_bar/bar"),
                             ("dlg_challenge_bar_coin_%d" % n, "dinner_challenge_bar/bar_coin")):
            part, state = inst(name, target, 6)
            state.update({"x": 0, "y": y})
            board_parts.append(part)
            board_init[name] = state
        text = "ui_systemfont_challenge_%d" % n
        board_parts.append({"name": text})
        board_init[text] = {"x": -260, "y": y, "sizeX": 400, "sizeY": 60}
    project.pack("holder_dlg_dinner_challenge_board", board_parts,
                 [{"name": "dlg_dinner_challenge_board", "fps": 30, "frames": 1, "initial": board_init}])

    clear_parts = [{"name": "root"}, {"name": "ui_gifticon"}] + [{"name": "challenge_clear_%d" % n} for n in (1, 2, 3)]
    clear_init = {"ui_gifticon": {"cell": "dot/dot", "x": 0, "y": 250, "scaleX": 6, "scaleY": 6}}
    for n in (1, 2, 3):
        clear_init["challenge_clear_%d" % n] = {"x": 0, "y": 120 - 130 * (n - 1)}
    project.pack("holder_dlg_dinner_challenge_clear", clear_parts,
                 [{"name": "dlg_dinner_challenge_clear", "fps": 30, "frames": 1, "initial": clear_init}])


def board_pack(project):
    """The board dialog's two forms: the challenge board (closed by its close button) and the
    clear dialog (closed by its ok button)."""
    holders = ["dlg_dinner_challenge_board", "dlg_dinner_challenge_clear"]
    own = {"dlg_dinner_challenge_board": "button_common_close2_1", "dlg_dinner_challenge_clear": "button_common_ok_1"}
    parts = [{"name": "root"}, {"name": "body"}]
    parts += [inst(b, "btn/std", BUTTON_FRAMES)[0] for b in own.values()]
    parts += [inst(h, "holder_%s/%s" % (h, h), 1)[0] for h in holders]
    animations = []
    for animation, shown in (("anm_dlg_dinner_challenge_board", "dlg_dinner_challenge_board"),
                             ("anm_dinner_board_clear_bar", "dlg_dinner_challenge_clear")):
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 9}}
        for holder, button in own.items():
            state = inst(holder, "", 1)[1]
            state["hide"] = holder != shown
            initial[holder] = state
            face = inst(button, "btn/std", BUTTON_FRAMES)[1]
            face.update({"x": 0, "y": -240, "hide": holder != shown})
            initial[button] = face
        animations.append(window_anim(animation, initial))
    project.pack("dlg_dinner_board", parts, animations)


def dinner_packs():
    project = gp.Project(DINNER, [])
    bar_pack(project)
    clear_bar_pack(project)
    board_holders(project)
    board_pack(project)
    return project.packs


def extend_dinner(project):
    """Called by the dinner project's generator before it writes the project."""
    project.packs.extend(dinner_packs())


def right_numbers(project, most):
    """Right-aligned digit groups of 1 to most digits ("num_set_right/num_<n>digit")."""
    names, parts, animations = set(), [{"name": "root"}], []
    for n in range(1, most + 1):
        ps, initial = gp.digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, n, "right")
        for part in ps:
            if part["name"] not in names:
                names.add(part["name"])
                parts.append(part)
        animations.append({"name": "num_%ddigit" % n, "fps": 30, "frames": 2, "initial": initial})
    project.pack("num_set_right", parts, animations)


TICKET = "ui_qurokatu_ticket/ui_gifticon_qurokatu_ticket"


def trade_look(buttons):
    """The row's trade button: "Trade" over its price in tickets on a face tall enough for the word
    to read in the default window, the ticket's icon left of the price (the price's widest three
    digits end at the face's right third)."""
    face = next(a for a in buttons["animations"] if a["name"] == "face")
    look = copy.deepcopy(face)
    look["name"] = "trade"
    for name in ("_hit_area", "normal", "tap", "disable"):
        look["initial"][name]["scaleY"] = TRADE_FACE_HEIGHT / 32
    # Digits stand 18 units above their group's point at scale 1: these are centred on the lower
    # half of the face, 9 px tall.
    part, state = inst("num_set_right_num_gift_1", "num_set_right/num_3digit", 2)
    state.update({"x": 58, "y": -22 + 18 * 0.8, "scaleX": 0.8, "scaleY": 0.8})
    look["initial"]["num_set_right_num_gift_1"] = state
    look["initial"]["ui_icon_ticket"] = {"cell": TICKET, "x": -40, "y": -22, "scaleX": 0.45, "scaleY": 0.45}
    buttons["parts"] += [part, {"name": "ui_icon_ticket"}]
    buttons["animations"].append(look)


# The trade button's face height: the words tool gives its word the upper 45%, tall enough to read
# in the default window; from the top of a row (120 high) it leaves the trades left's box (42 high)
# room under it.
TRADE_FACE_HEIGHT = 82.6


def qurokatu_project():
    """The activity-ticket counter: the list with its rows, the exchange dialogs, the time-up
    notice and the explanation page."""
    import gen_gacha_ui as gg
    B, P, H, G = gg.B, gg.P, gg.H, gg.G
    import gen_gift_icons
    # The rows show what a trade gives by its gift icon: the project holds their cell maps.
    project = gp.Project("ui_menu_qurokatu", gp.common_maps("ui_menu_qurokatu") + [gp.num_cells()]
                         + gen_gift_icons.maps() + [gen_gift_icons.activity_ticket_map()])
    # White dates read on a dark strip, not on the light body.
    project.maps.append(gp.shape_map("date_plate", "ui_menu_qurokatu_date_plate.png", 32, 32, [110, 75, 45, 255],
                                     [gp.cell("date_plate", 32, 32)], 2, [70, 45, 25, 255]))
    buttons = gp.button_pack()
    trade_look(buttons)
    project.packs.append(buttons)
    gg.add_maps(project)
    right_numbers(project, 7)
    b = gg.Builder(project)
    # The help button, the title (the words tool stands it level with them) and the close button
    # on one line inside the panel's top, clear of its rim; the date strip under them with room
    # between.
    top, strip = 292, 238
    b.windows("anm_dlg_qurokatu_main", [("dlg_qurokatu_main", [B("button_common_close2_1", x=CLOSE["x"], y=top), H(
        "dlg_qurokatu_menu", [B("button_qurokatu_tuto_1", x=-178, y=top, scaleX=1.2),
                              # The rows scroll inside the panel, their scroll bar right of them
                              # inside the panel's rim.
                              P("scroll_area", sizeX=580, sizeY=460, x=-10, y=-85),
                              P("anc_list_item", x=-300, y=145),
                              P("ui_date_plate", cell="date_plate/date_plate", x=0, y=strip, scaleX=500 / 32,
                                scaleY=36 / 32),
                              P("ui_systemfont_date", x=0, y=strip), P("ui_dummy_systemfont_1", x=0, y=strip),
                              # The player's tickets, their icon and word on the left (the count stands
                              # at 250 inside its holder).
                              H("set_qurokatu_own_ticket_7_quro_1", [
                                  G("num_set_right_num_7digit_1"),
                                  P("ui_icon_ticket", cell=TICKET, x=-370, y=232, scaleX=0.6, scaleY=0.6),
                                  P("ui_txt_qurokatu_tickets", cell="dot/dot", x=-255, y=232, scaleX=170 / 8,
                                    scaleY=44 / 8)], x=140, y=-50)])])],
              # Wider than the default, for the rows and their scroll bar.
              bodies={"dlg_qurokatu_main": (10.5, 11)})
    # A row (the game spaces them 120 apart): the icon; the name (two lines) over what the player
    # has, the count after its word; the trade button over the trades left, the count before its
    # word; all clear of one another and of the panel's frame.
    b.page("set_qurokatu", [("set_mission", [
        P("ui_dialog_subbase_black", cell="frame/frame", x=290, y=60, scaleX=580 / 64, scaleY=120 / 64, opacity=120),
        P("ui_gifticon_dummy", cell="dot/dot", x=82, y=60),
        # "3 trades left": the count, then its word, whatever the count's width.
        P("ui_qurokatu_txt_item_num_1", cell="dot/dot", x=470, y=19, scaleX=205 / 8, scaleY=42 / 8),
        G("num_set_right_num_3digit_1"),
        P("ui_dummy_systemfont_1", x=260, y=83, sizeX=240, sizeY=60),
        P("ui_systemfont_1", x=140, y=98), P("ui_systemfont_2", x=140, y=68),
        P("ui_txt_trade_own", cell="dot/dot", x=182, y=24, scaleX=144 / 8, scaleY=44 / 8),
        P("ui_systemfont_3", x=258, y=24),
        B("button_qurokatu_trade_1", x=470, y=120 - TRADE_FACE_HEIGHT / 2, scaleX=0.9, scaleY=1),
        B("button_qurokatu_trade_2", x=470, y=120 - TRADE_FACE_HEIGHT / 2, scaleX=0.9, scaleY=1)], (580, 120))])
    stepper = [G("num_set_right_num_1digit_1"), G("num_set_right_num_2digit_1"), G("num_set_right_num_3digit_2"),
               G("num_set_right_num_5digit_1"),
               P("ui_txt_trade_count", cell="dot/dot", x=0, y=-64, scaleX=220 / 8, scaleY=48 / 8)]
    # The answers along the bottom; a price in tickets has the ticket right of its number.
    alone = B("button_common_ok_1", x=0, y=-260)
    b.windows("anm_dlg_qurokatu_trade", [
        ("dlg_qurokatu_trade_ask", [H("dlg_qurokatu_trade_ask", [
            # Wide enough for "キャンセル" at the size of the words around it.
            B("button_common_ok_1", x=-120, y=-260, scaleX=1.3), B("button_common_cancel_1", x=120, y=-260, scaleX=1.3), B("button_qurokatu_minus", x=-150, y=-120),
            B("button_qurokatu_plus", x=150, y=-120), P("ui_gifticon_dummy", cell="dot/dot", x=0, y=210,
                                                       scaleX=1.5, scaleY=1.5),
            P("systemfont_titlename_1", x=0, y=130)] + stepper
            + [P("ui_txt_trade_cost", cell="dot/dot", x=-192, y=-18, scaleX=180 / 8, scaleY=44 / 8),
               P("ui_icon_ticket", cell=TICKET, x=80, y=-18, scaleX=0.6, scaleY=0.6)])]),
        ("dlg_qurokatu_trade_done", [H("dlg_qurokatu_trade_done", [
            # What was had, over how many of it.
            alone, P("ui_gifticon_dummy", cell="dot/dot", x=0, y=180, scaleX=1.5, scaleY=1.5),
            G("num_set_right_num_3digit_1"),
            P("ui_txt_trade_count", cell="dot/dot", x=-80, y=90, scaleX=200 / 8, scaleY=48 / 8),
            # Where the traded reward went, for those sent to the gift box (the game hides it for others).
            P("ui_txt_togiftbox", cell="dot/dot", x=0, y=0, scaleX=480 / 8, scaleY=50 / 8)])]),
        ("dlg_qurokatu_trade_non", [H("dlg_qurokatu_trade_non", [
            # What the player has and what the trade costs, each with its word on its left.
            alone, G("num_set_right_num_5digit_2"), P("ui_txt_trade_own", cell="dot/dot", x=-192, y=232,
                                                    scaleX=180 / 8, scaleY=44 / 8),
            G("num_set_right_num_5digit_1"), P("ui_txt_trade_cost", cell="dot/dot", x=-192, y=132, scaleX=180 / 8,
                                                  scaleY=44 / 8),
            P("ui_icon_ticket_own", cell=TICKET, x=80, y=232, scaleX=0.6, scaleY=0.6),
            P("ui_icon_ticket", cell=TICKET, x=80, y=132, scaleX=0.6, scaleY=0.6)])]),
    ])
    b.windows("anm_dlg_qurokatu_upd", [("dlg_qurokatu_timeupd", [
        B("button_common_close2_1", x=0, y=-280),
        P("ui_txt_timeup", cell="dot/dot", x=0, y=60, scaleX=440 / 8, scaleY=120 / 8)])])
    # The page hangs low enough under the frame's top rim to leave its title a line of its own.
    b.windows("anm_dlg_qurokatu_tuto", [("dlg_qurokatu_tuto", [B("button_common_ok_1", x=0), H(
        "dlg_qurokatu_tuto_dlg_tuto_1", [P("ui_dummy_area", sizeX=560, sizeY=450, x=0, y=15),
                                         P("scroll_area", sizeX=560, sizeY=450, x=0, y=15),
                                         P("anc_list_item", x=-280, y=240)])])])
    # The activity's rules, then the player's tickets with their word and the date they last to.
    b.page("set_qurokatu_tuto", [("set_qurokatu_tuto", [
        P("panel", cell="frame/frame", x=280, y=450, scaleX=8.5, scaleY=14),
        P("ui_txt_qurokatu_rules", cell="dot/dot", x=280, y=540, scaleX=480 / 8, scaleY=400 / 8),
        P("ui_txt_qurokatu_tickets", cell="dot/dot", x=180, y=200, scaleX=200 / 8, scaleY=44 / 8),
        G("num_set_right_num_5digit_1"),
        P("ui_date_plate", cell="date_plate/date_plate", x=280, y=820, scaleX=460 / 32, scaleY=44 / 32),
        P("ui_systemfont_date", x=280, y=820), P("ui_dummy_systemfont_1", x=280, y=820)], (560, 900))])
    for pack in project.packs:
        if pack["name"].endswith("_dlg_qurokatu_trade_ask"):
            # The count the player picks (one of its digit groups shows) between minus and plus,
            # under its word.
            for animation in pack["animations"]:
                for group in ("num_set_right_num_1digit_1", "num_set_right_num_2digit_1", "num_set_right_num_3digit_2"):
                    animation["initial"][group].update(x=42, y=-102)
        if pack["name"].endswith("_dlg_qurokatu_trade_done"):
            for animation in pack["animations"]:
                animation["initial"]["num_set_right_num_3digit_1"].update(x=130, y=108)
        if pack["name"].endswith("_dlg_qurokatu_trade_ask") or pack["name"].endswith("_dlg_qurokatu_trade_non"):
            for animation in pack["animations"]:
                animation["initial"]["num_set_right_num_5digit_1"].update(x=60, y=0 if "ask" in pack["name"] else 150)
        if pack["name"] == "set_qurokatu":
            for animation in pack["animations"]:
                # The trades left, 9 px tall, end just before their word, under the trade button.
                animation["initial"]["num_set_right_num_3digit_1"].update(x=375, y=19 + 18 * 0.8, scaleX=0.8,
                                                                          scaleY=0.8)
            for part in pack["parts"]:
                if part["name"].startswith("button_qurokatu_trade_"):
                    part["instance"] = "btn/trade"
        # A button with nothing written under its word gives the word the whole face.
        for part in pack["parts"]:
            if part.get("instance") == "btn/face" and not part["name"].startswith("button_qurokatu_trade_"):
                part["instance"] = "btn/std"
        if pack["name"] == "set_qurokatu_tuto":
            # Right of its word, its widest count inside the page.
            pack["animations"][0]["initial"]["num_set_right_num_5digit_1"].update(x=440, y=218)
    return project


TREASURE_ROWS = [("txt_start", (265, 224)), ("txt_goal", (485, 224)), ("set_2_locked", (220, 224)),
                 ("set_2_opened", (220, 224)), ("set_1_ready", (220, 224)), ("set_2_ready", (220, 224))]
TREASURE_TEXTS = ["ui_txt_event_treasure_short", "ui_txt_event_treasure_end", "ui_txt_event_treasure_tomorrow",
                  "ui_txt_event_treasure_tap"]
TREASURE_STATES = ["locked", "opened", "open", "ready", "replace", "short"]


def treasure_packs():
    """The treasure track of ui_menu_main: the dialog with its row of boxes, the box cells and the
    large box in its six states; returns the packs and the cell maps they use."""
    import gen_gacha_ui as gg
    B, P, H, G = gg.B, gg.P, gg.H, gg.G
    project = gp.Project("ui_menu_main", [])
    gg.add_maps(project)
    right_numbers(project, 3)
    b = gg.Builder(project)
    texts = [P(name, cell="badge/badge", x=0, y=-330, scaleX=8, scaleY=1.2) for name in TREASURE_TEXTS]
    b.windows("anm_dlg_treasure", [("dlg_treasure", [
        B("button_common_close2_1", x=290, y=340), P("treasure", cell="ui_dummy_bx/ui_dummy_bx", x=0, y=80,
                                                   scaleX=2, scaleY=2),
        H("layout_scroll_treasure_scroll__1", [P("scroll_area", x=0, y=-180, sizeX=750, sizeY=224),
                                               P("anc_list_item", x=-375, y=-68)]),
        P("num_time_treasure", x=60, y=-330), P("systemfont", x=0, y=-330)] + texts)])
    # As wide as its row of boxes.
    window_body(project, "anm_dlg_treasure", 11.6, 12)
    rows = []
    for name, canvas in TREASURE_ROWS:
        w, h = canvas
        kids = [P("panel", cell="panel/panel", x=w / 2, y=h / 2, scaleX=w / 70.0, scaleY=h / 70.0)]
        if name.startswith("set_"):
            kids += [H("layout_set_gift_set_gift_3", [P("ui_gifticon_dummy", cell="badge/badge", x=110, y=130,
                                                        scaleX=2, scaleY=2), P("num_gift_1", x=140, y=100)]),
                     H("layout_set_gift_set_gift_quro_1", [P("ui_gifticon_dummy", x=110, y=130),
                                                           P("num_gift_1", x=140, y=100)]),
                     G("num_set_right_num_3digit_1")]
        rows.append((name, kids, canvas))
    b.page("set_treasure_inside", rows)
    parts = [{"name": "root"}, {"name": "box"}, inst("button_dummy_treasure", "btn/std", gp.BUTTON_FRAMES)[0]]
    animations = []
    for n, state in enumerate(TREASURE_STATES):
        shade = 120 + 20 * n
        once = state in ("open", "replace")
        animations.append({"name": state, "fps": 30, "frames": 20 if once else 2, "initial": {
            "box": {"cell": "ui_dummy_bx/ui_dummy_bx", "x": 0, "y": 0, "scaleX": 1.5, "scaleY": 1.5,
                    "opacity": shade},
            "button_dummy_treasure": dict(inst("button_dummy_treasure", "btn/std", gp.BUTTON_FRAMES)[1],
                                          x=0, y=-60, scaleX=0.8, scaleY=0.8)},
            "keys": {"box": {"scaleX": [[0, 1.5], [10, 1.8], [19, 1.5]]}} if once else {}})
    project.pack("anm_treasure", parts, animations)
    return project.packs, project.maps + [gp.num_cells()]


# An event row, as the list's cells and the revival dialog's rows stand.
ROW = (602, 200)
# The event rows' header picture (tools/content/gen_notices_ui.py draws one per event to this size).
HEAD = (160, 64)


def event_row_button():
    """A row button of the event lists carrying the row's content: the revival header, four
    reward slots (items and characters), the completion text and the gauge parts."""
    pack = copy.deepcopy(gp.button_pack())
    pack["name"] = "btn_event_list"
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    std = pack["animations"][0]["initial"]
    # The whole row is the button: its face is the row's plate, and it says no word of its own.
    for face in ("_hit_area", "normal", "tap", "disable"):
        std[face].update({"cell": "panel/panel", "scaleX": ROW[0] / 64.0, "scaleY": ROW[1] / 64.0})
    std["tap"]["opacity"] = 200
    # The header is sized, not scaled: the game hangs the event's own header picture on it, and a
    # scale would stretch that too.
    for name, state in (("ui_ev000_revival_head", {"cell": "dot/dot", "x": -200, "y": 40, "sizeX": HEAD[0],
                                                   "sizeY": HEAD[1]}),
                        # The completion the game writes small, drawn as large as the row's other texts;
                        # the gauge stands left of it so that its word ("Prize 100%") has room.
                        ("ui_systemfont_level", {"x": 185, "y": -60, "scaleX": 1.25, "scaleY": 1.25}),
                        # The gauge's empty track, under the gauge the game hangs on its base and
                        # under the full gauge a completed event shows in its place.
                        ("gauge_track", {"cell": "ui_revival_track/ui_revival_track", "x": -55, "y": -60}),
                        ("ui_revival_guage", {"cell": "dot/dot", "x": -55, "y": -60, "scaleX": 30, "scaleY": 2}),
                        ("ui_revival_guage_complete", {"cell": "ui_revival/ui_revival_guage", "x": -55, "y": -60,
                                                        "hide": True}),
                        ("ui_revival_guage_base", {"x": -180, "y": -75})):
        pack["parts"].append({"name": name})
        std[name] = state
    for n in range(1, 5):
        for kind in ("item", "quro"):
            name = "reward_%s_%d" % (kind, n)
            part, state = inst(name, "event_list_gift/gift", 1)
            state.update({"x": -20 + 70 * n, "y": 30})
            pack["parts"].append(part)
            std[name] = state
    return pack


def event_gift_pack(project):
    """A reward slot: the gift icon, its amount and the cleared badge."""
    project.pack("event_list_gift", [{"name": "root"}, {"name": "ui_gifticon_dummy"}, {"name": "num_gift_1"},
                                     {"name": "ui_badge_clear"}],
                 [{"name": "gift", "fps": 30, "frames": 2, "initial": {
                     "ui_gifticon_dummy": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 7, "scaleY": 7},
                     "num_gift_1": {"x": 20, "y": -20},
                     "ui_badge_clear": {"cell": "button/button", "x": 20, "y": 20, "scaleX": 0.6, "scaleY": 0.6}}}])


def revival_maps():
    """The gauge cells of the revival gauge ("ui_revival": the gauge and its mask)."""
    return [gp.shape_map("ui_revival", "ui_event_revival_gauge.png", 256, 32, [120, 200, 90, 255],
                         [gp.cell("ui_revival_guage", 250, 16, 0, 0), gp.cell("ui_revival_guage_mask", 250, 16, 0, 16)]),
            gp.shape_map("ui_revival_track", "ui_event_revival_track.png", 254, 20, [150, 110, 80, 255],
                         [gp.cell("ui_revival_track", 254, 20)])]


# The event lists' body in frame cells: three rows under the title and the count.
LIST_BODY = (11, 13)


def event_list_packs(dialog_pack, layout, holder_kids, extra_buttons=()):
    """One project's share of the event lists: the row button, its gift slots, the dialog."""
    import gen_gacha_ui as gg
    project = gp.Project("event_lists", [])
    gg.add_maps(project)
    project.packs.append(event_row_button())
    event_gift_pack(project)
    b = gg.Builder(project)
    # The close in the frame's corner, as the gift box has it.
    b.windows(dialog_pack, [(layout, [gg.B("button_common_close2_1", look="btn/std", x=32 * LIST_BODY[0] - 50,
                                           y=32 * LIST_BODY[1] - 37, scaleX=0.6, scaleY=0.8), gg.H(layout, holder_kids)] + list(extra_buttons))])
    # A row and a margin each side wide, in the dialog frame of the game's other lists.
    window_body(project, dialog_pack, *LIST_BODY)
    return project


def arcade_list_packs():
    import gen_gacha_ui as gg
    project = event_list_packs("anm_dlg_ev_list", "dlg_ev_list", [
        gg.P("scroll_area", x=0, y=-80, sizeX=ROW[0], sizeY=3 * ROW[1]), gg.P("anc_list_item", x=-ROW[0] / 2, y=220),
        gg.P("ui_systemfont_date", x=0, y=270), gg.P("ui_dummy_systemfont_1", x=0, y=270)])
    row, state = inst("button_event_list", "btn_event_list/std", gp.BUTTON_FRAMES)
    state.update({"x": ROW[0] / 2, "y": ROW[1] / 2, "scaleX": 1, "scaleY": 1})
    project.pack("anm_button_event_list", [{"name": "root"}, row],
                 [{"name": "wait", "fps": 30, "frames": 1, "initial": {"button_event_list": state},
                   "canvas": list(ROW), "pivot": [0.0, 0.0]}])
    return project


def ev_list_button_packs():
    """The map column's button to the list of event maps: its word over the count of cleared
    event maps the game writes under it."""
    import gen_map_projects as gm
    # The game writes the count small; the part draws it as large as the column's other texts.
    face = gm.column_face("ev_list_face", {"ui_systemfont_comp_stat": {"x": 0, "y": -22, "scaleX": 1.45,
                                                                       "scaleY": 1.45}},
                          # The word across the face's upper half, over the count; the six
                          # letters of the Japanese word keep a readable height by narrowing.
                          word_room={"w": 0.92, "h": 0.45, "rise": 0.25, "narrowest": 0.8})
    return [face, gm.column_button("anm_button_ev_list", {"wait": "button_event_revival"}, "ev_list_face/face")]


def revival_packs():
    import gen_gacha_ui as gg
    kids = [gg.P("ui_systemfont_date", x=0, y=270), gg.P("ui_dummy_systemfont_1", x=0, y=270)]
    project = event_list_packs("anm_dlg_event_revival", "dlg_event_revival", kids)
    # The three rows are buttons of the holder; placed apart by hand after the build.
    holder = next(p for p in project.packs if p["name"].endswith("_dlg_event_revival")
                  and p["name"].startswith("sub_"))
    for n in range(1, 4):
        name = "button_event_list_%d" % n
        part, state = inst(name, "btn_event_list/std", gp.BUTTON_FRAMES)
        state.update({"x": 0, "y": 350 - (ROW[1] + 10) * n})
        holder["parts"].append(part)
        holder["animations"][0]["initial"][name] = state
    return project


def more_packs():
    import gen_gacha_ui as gg
    project = gp.Project("more", [])
    gg.add_maps(project)
    b = gg.Builder(project)
    b.windows("anm_more", [("more", [gg.H("more_1", [gg.P("scroll_area", x=0, y=20, sizeX=156, sizeY=820),
                                                     gg.P("anc_list_item", x=-78, y=430),
                                                     gg.B("button_more_close", x=0, y=-430)])])])
    # A tall strip: the list of more buttons over its close button.
    window_body(project, "anm_more", 3, 15)
    return project


def window_body(project, pack, scale_x, scale_y):
    """A window's body in the dialog frame at its own size (the frame's cell is 64 x 64 in every
    project; the panel's is not)."""
    for animation in next(p for p in project.packs if p["name"] == pack)["animations"]:
        animation["initial"]["body"] = {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": scale_x, "scaleY": scale_y}


def renamed_pack(pack, name, old, new, drop=()):
    """A copy of a pack under another name with its part names' prefix changed."""
    out = copy.deepcopy(pack)
    out["name"] = name

    def rename(part):
        return new + part[len(old):] if part.startswith(old) else part
    out["parts"] = [dict(p, name=rename(p["name"])) for p in out["parts"] if p["name"] not in drop]
    animations = []
    for animation in out["animations"]:
        if any(d in animation["name"] for d in ("ev",)) and drop:
            continue
        for table in ("initial", "keys"):
            if table in animation:
                animation[table] = {rename(k): v for k, v in animation[table].items() if k not in drop}
        animations.append(animation)
    out["animations"] = animations
    return out


def dinner_stage_buttons():
    """The dinner map's stage buttons in ma_common: the looks of the normal stage button under the
    dinner part names (no event look), and their flag changes."""
    with open(os.path.join(gp.OUT, "ma", "ma_common.json"), encoding="utf-8") as f:
        packs = {p["name"]: p for p in json.load(f)["packs"]}
    return [renamed_pack(packs["button_stage"], "button_stage_dinner", "button_stage_", "button_stage_dinner_",
                         drop=("button_stage_3ev",)),
            renamed_pack(packs["ma_stage_change"], "ma_stage_change_dinner", "set_button_stage_",
                         "set_button_stage_dinner_", drop=("set_button_stage_3ev",))]


def area_event_renewal_project():
    """The flag challenge and boost dialogs of an area event (ui_area_event_renewal, merged: the missions'
    reward list and the help pages share the project)."""
    import gen_gacha_ui as gg
    project = gp.Project("ui_area_event_renewal", gp.common_maps("ui_area_event_renewal"))
    project.maps.append(gp.shape_map("flag_ch_dummy", "ui_area_event_renewal_ch_dummy.png", 96, 96, [240, 200, 120, 255],
                                     [gp.cell("ch_dummy", 96, 96)], 2))
    gg.add_maps(project)
    project.packs.append(gp.button_pack())
    b = gg.Builder(project)
    header = [gg.P("ui_systemfont_date", x=0, y=300), gg.P("ui_dummy_systemfont_1", x=0, y=300),
              gg.P("ui_systemfont_event_name", x=0, y=240)]
    b.windows("anm_dlg_flag_chg", [
        ("dlg_flag_chg", [gg.B("button_common_close2", **CLOSE), gg.H("dlg_flag_chg", header + [
            gg.P("ch_dummy", cell="flag_ch_dummy/ch_dummy", x=0, y=80, scaleX=1.5, scaleY=1.5),
            gg.P("ui_dummy_systemfont_3", x=0, y=-40), gg.B("button_get_reward", x=0, y=-160)])]),
        ("dlg_s_flag_chg", [gg.B("button_common_close2", **CLOSE), gg.H("dlg_s_flag_chg", header)]),
    ])
    # The boost dialog: its slots, the digits they draw with, and its four layouts.
    project.maps.append(gp.num_cells())
    stage_marks.add_maps(project)
    project.maps.append(gp.shape_map("boost_event_plate", "ui_area_event_renewal_event_plate.png", 32, 32,
                                     [80, 50, 25, 255], [gp.cell("plate", 32, 32)]))
    boost_slot_packs(project)
    b.windows("anm_dlg_e_boost", boost_layouts())
    return project


BOOST_RATES = ("120", "150", "160", "double")


def boost_slot_packs(project):
    """One boost slot (a main and a limited look): the character over its button, the four
    rate badges and the score parts: plain, per rate, and per rate for four digits."""
    digits = {}
    for n in (3, 4):
        ps, initial = gp.digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, n, "center", comma=False)
        digits[n] = (ps, initial)
    project.pack("e_boost_score", [{"name": "root"}] + digits[4][0],
                 [{"name": "num_%d" % n, "fps": 30, "frames": 1,
                   "initial": dict(digits[n][1], **{p["name"]: {"hide": True} for p in digits[4][0]
                                                   if p["name"] not in digits[n][1]})} for n in (3, 4)])
    scores = ["num_quro_score"] + ["num_quro_score_%s" % r for r in BOOST_RATES] + \
        ["num_quro_score_%s_4digit" % r for r in BOOST_RATES]
    buttons = ["button_zqlist_main", "button_zqlist_limited"]
    parts = [{"name": "root"}] + [inst(b, "btn/std", BUTTON_FRAMES)[0] for b in buttons] + [{"name": "ch_dummy"}]
    parts += [{"name": "badge_score_" + r} for r in BOOST_RATES]
    parts += [inst(s, "e_boost_score/" + ("num_4" if s.endswith("4digit") else "num_3"), 1)[0] for s in scores]
    parts += [{"name": "ui_txt_score"}]
    animations = []
    # A slot stands in 180 x 148: the character with its rate badge ("x1.5") beside it, under them
    # the boosted score after its word, under that the button with its word; none over another.
    # The badges and the word show when the dialog fills the slot.
    for anim, own in (("main", buttons[0]), ("limited", buttons[1])):
        initial = {}
        for b in buttons:
            face = inst(b, "btn/std", BUTTON_FRAMES)[1]
            face.update({"x": 0, "y": -52, "scaleX": 0.85, "scaleY": 0.85, "hide": b != own})
            initial[b] = face
        initial["ch_dummy"] = {"cell": "ch_dummy/ch_0000_r", "x": -40, "y": 43, "scaleX": 0.55, "scaleY": 0.55}
        for r in BOOST_RATES:
            initial["badge_score_" + r] = {"cell": "%s/badge_score_%s" % (stage_marks.MARKS_MAP, r), "x": 40,
                                            "y": 43, "scaleX": 0.9, "scaleY": 0.9, "hide": True}
        initial["ui_txt_score"] = {"cell": "dot/dot", "x": -38, "y": -2, "scaleX": 92 / 8.0, "scaleY": 48 / 8.0,
                                   "hide": True}
        # The digits centred right of the word (drawn from their left cell's middle, half a digit
        # further right).
        digit = 0.8
        for s in scores:
            state = inst(s, "", 1)[1]
            state.update({"x": 48 + 14 * digit, "y": -2 + 18 * digit, "scaleX": digit, "scaleY": digit})
            initial[s] = state
        animations.append({"name": anim, "fps": 30, "frames": 1, "initial": initial})
    project.pack("e_boost_slot", parts, animations)


def boost_layouts():
    """The boost dialog's four layouts: the nine-slot ones ("first_time") lack the seventh
    limited slot."""
    import gen_gacha_ui as gg
    B, P, H, U = gg.B, gg.P, gg.H, gg.U
    layouts = []
    for layout, holder in (("dlg_latter_first_time", "dlg_e_boost_latter_first_time"),
                           ("dlg_first_first_time", "dlg_e_boost_first_first_time"),
                           ("dlg_latter", "dlg_e_boost_latter"), ("dlg_first", "dlg_e_boost_first")):
        # The event's name at the foot of the frame (above it, it would lie over the map's gauges;
        # under the title, it would push the title down onto the slots), on a dark plate for its
        # white letters; with a tenth slot, beside that slot.
        ten = not layout.endswith("first_time")
        name_x, name_y, name_w = (95, -272, 330) if ten else (0, -290, 440)
        kids = [P("event_name_plate", cell="boost_event_plate/plate", x=name_x, y=name_y, scaleX=name_w / 32.0,
                  scaleY=44 / 32.0),
                P("ui_systemfont_event_name", x=name_x, y=name_y),
                # The plain look: the help tab's word takes its whole face, readable beside the title.
                B("button_event_boost", look="btn/std", x=-200, y=320)]
        # Three slots a row: the main ones, then the limited ones. Every slot waits hidden for
        # the dialog to show the look (owned or not) of a character it has; a place without one
        # stays empty.
        limited = 7 if ten else 6
        places = [("main", n, n) for n in (1, 2, 3)] + [("limited", n, n + 3) for n in range(1, limited + 1)]
        for kind, n, k in places:
            row, col = divmod(k - 1, 3)
            x, y = -180 + 180 * col, 172 - 148 * row
            for state in ("ungained", "gained"):
                kids.append(U("quro_%s_%s_%d" % (kind, state, n), "e_boost_slot/" + kind, x=x, y=y, hide=True))
        # The close mark on the plain look, as large as the other dialogs' close marks.
        layouts.append((layout, [B("button_common_close2", look="btn/std", **CLOSE), H(holder, kids)]))
    return layouts


def collabomission_project():
    """The collaboration mission dialog: frame, end date, the scroll area and its two sheets."""
    import gen_gacha_ui as gg
    B, P, H = gg.B, gg.P, gg.H
    project = gp.Project("ui_collabomission", gp.common_maps("ui_collabomission"))
    gg.add_maps(project)
    project.packs.append(gp.button_pack())
    b = gg.Builder(project)
    b.windows("anm_dlg_collabmission", [("dlg_collabomission", [B("button_common_close2_1", **CLOSE), H(
        # The list stops under the close button, which a list over it would keep from its taps.
        "dlg_collabomission_2", [P("ui_systemfont_date", x=-60, y=306), P("ui_dummy_systemfont", x=-60, y=306),
                                 P("scroll_area", sizeX=560, sizeY=590, x=0, y=-30),
                                 P("anc_collabo_tuto", x=-280, y=265)])])],
              # Tall enough for the title between the frame's top rim and the date.
              bodies={"dlg_collabomission": (9, 13)})
    b.page("set_collabomission_tuto3", [
        ("set_collabo_mission_tuto", [
            P("panel", cell="frame/frame", x=280, y=450, scaleX=8.5, scaleY=14),
            B("button_collabo_mission_friend_1", x=140, y=700), B("button_collabo_mission_from_2", x=420, y=700),
            P("systemfont_id", x=280, y=400), B("button_dummy_name_dummy_id_1", x=280, y=320)], (560, 900)),
        ("set_collabo_mission_clear", [
            P("panel", cell="frame/frame", x=280, y=300, scaleX=8.5, scaleY=9),
            B("button_collabo_mission_friend_1", x=280, y=300)], (560, 600))])
    return project


def special_event_project():
    """The special event's dialogs, added to the QR project: the character it brought with its
    name and banner, and the closing dialog with its banner."""
    import gen_gacha_ui as gg
    B, P, H = gg.B, gg.P, gg.H
    project = gp.Project("ui_qr", [])
    project.maps.append(gp.shape_map("qr_ch_dummy", "ui_qr_ch_dummy.png", 96, 96, [240, 200, 120, 255],
                                     [gp.cell("ch_dummy", 96, 96)], 2))
    gg.add_maps(project)
    b = gg.Builder(project)
    logo = P("ui_qr_logo", cell="panel/panel", x=0, y=-150, scaleX=6, scaleY=2)
    b.windows("anm_dlg_qr_complete", [("dlg_qr_complete", [B("button_common_close2_1", **CLOSE), H(
        "qr_scan_complete", [P("ch_dummy", cell="qr_ch_dummy/ch_dummy", x=0, y=150, scaleX=1.5, scaleY=1.5),
                             H("qr_quro_name", [P("ui_dummy_systemfont_1", x=0, y=0, sizeX=300, sizeY=40),
                                                 P("systemfont_name_1", x=0, y=10), P("systemfont_name_2", x=0, y=-20)],
                               x=0, y=30), logo])])])
    b.windows("anm_dlg_qr_end", [("dlg_qr_end", [B("button_common_close2_1", **CLOSE),
                                                 H("qr_scan_end", [logo])])])
    for pack in ("anm_dlg_qr_complete", "anm_dlg_qr_end"):
        window_body(project, pack, 9, 11)
    return project


GOGO = "ui_gogo_quroquro"
GOGO_ROW = (563, 118)
GOGO_GIFTS = 10


def gogo_row_pack(project):
    """A member row: pictures (the own one apart), name, title, characters, the seven count badges,
    the own badge's removal, the flare of a complete series and the count."""
    import gen_giftbox_ui as gb
    w, h = GOGO_ROW
    items = [gb.usericon("set_usericon_usericon_1", 60, 59), gb.usericon("set_usericon_usericon_2", 60, 59),
             gb.plain("systemfont_name", 130, 85), gb.plain("systemfont_titlename", 130, 50),
             gb.plain("systemfont_count", 500, 30)]
    items += [gb.image("ch_dummy_%d" % n, "dot/dot", 300 + 50 * n, 40, scaleX=5, scaleY=5) for n in (1, 2, 3)]
    items += [gb.image("ui_badge_gogo_clearcount_%d" % n, "ui_badge_gogo_clearcount/ui_badge_gogo_clearcount_%d" % n,
                       500, 80) for n in range(1, 8)]
    remove, remove_state = inst("anm_gogo_quroquro_badge_remove", "gogo_badge_remove/remove", 20,
                                flags=gp.INSTANCE_INDEPENDENT)
    remove_state.update({"x": 500, "y": 80})
    flare = ("anm_gogo_quroquro_flare_flare_1",
             {"cell": "dot/dot", "x": 500, "y": 80, "scaleX": 9, "scaleY": 9, "opacity": 140})
    items += [(remove, remove_state), ({"name": flare[0]}, flare[1])]
    parts = [{"name": "root"}, {"name": "base"}] + [part for part, _ in items]
    animations = []
    for name, shade, frames in (("set_user_gogo_quroquro", 255, 1), ("set_user_gogo_quroquro_own", 200, 1),
                                ("set_user_gogo_quroquro_end", 200, 30)):
        initial = {"base": {"cell": "panel/panel", "x": w / 2, "y": h / 2, "scaleX": w / 64.0, "scaleY": h / 64.0,
                            "opacity": shade}}
        for part, state in items:
            initial[part["name"]] = dict(state)
        animation = {"name": name, "fps": 30, "frames": frames, "initial": initial, "canvas": [w, h],
                     "pivot": [0.0, 0.0]}
        if frames > 1:
            animation["keys"] = {"base": {"opacity": [[0, 200], [15, 80], [29, 200]]}}
        animations.append(animation)
    project.pack("set_user_gogo_quroquro", parts, animations)
    # The own row's badge taken away: it grows and fades.
    project.pack("gogo_badge_remove", [{"name": "root"}, {"name": "badge"}],
                 [{"name": "remove", "fps": 30, "frames": 20, "initial": {"badge": {"x": 0, "y": 0}},
                   "keys": {"badge": {"scaleX": [[0, 1], [19, 2]], "scaleY": [[0, 1], [19, 2]],
                                      "opacity": [[0, 255], [19, 0]]}}}])
    # The dialog's own row coming in: it slides from the right.
    own, own_state = inst("set_user_gogo_quroquro_set_use_1", "set_user_gogo_quroquro/set_user_gogo_quroquro_own", 1)
    project.pack("gogo_own_row", [{"name": "root"}, own],
                 [{"name": "own", "fps": 30, "frames": 15, "initial": {"set_user_gogo_quroquro_set_use_1": dict(
                     own_state, x=-w / 2, y=-h / 2)},
                   "keys": {"set_user_gogo_quroquro_set_use_1": {"x": [[0, 300], [14, -w / 2]]}}}])


def gogo_gift_pack(project):
    count, state = inst("num_gift", "num_set_right/num_5digit", 2)
    project.pack("gogo_gift_slot", [{"name": "root"}, {"name": "ui_gifticon_dummy"}, count],
                 [{"name": "gift", "fps": 30, "frames": 1, "initial": {
                     # The icon's place at an icon's size, its count under it.
                     "ui_gifticon_dummy": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 8, "scaleY": 8},
                     "num_gift": dict(state, x=20, y=-35, scaleX=0.5, scaleY=0.5)}}])


def gogo_project():
    """The gogo event's member lists, its front page by event type and its explanation page, added
    to the project of its give-up question."""
    import gen_gacha_ui as gg
    import gen_giftbox_ui as gb
    B, P, H, U = gg.B, gg.P, gg.H, gg.U
    project = gp.Project(GOGO, [])
    gg.add_maps(project)
    project.maps.append(gp.num_cells())
    project.maps.append(gp.shape_map("ui_user", GOGO + "_user.png", 96, 96, [200, 160, 240, 255],
                                     [gp.cell("ui_usericon_qurogami", 96, 96), gp.cell("ui_usericon_dummy", 96, 96)], 2))
    # The member's clear count, a numbered gold medal (the row's code takes the cell by the count).
    number_marks.write_marks_art()
    project.maps.append(number_marks.badge_map("ui_badge_gogo_clearcount", number_marks.CLEAR_COUNT_IMAGE,
                                               ["ui_badge_gogo_clearcount_%d" % n for n in range(1, 8)]))
    # The reward icons the gift slots show.
    project.maps += [m for m in gb.maps(GOGO) if m["name"] == "ui_gifticon"]
    right_numbers(project, 7)
    packs = []
    gb.usericon_pack(packs)
    project.packs += packs
    gogo_row_pack(project)
    gogo_gift_pack(project)
    b = gg.Builder(project)
    w, h = GOGO_ROW
    date = [P("ui_systemfont_date", x=-60, y=300), P("ui_dummy_systemfont_1", x=-60, y=300)]
    # The list hangs from "scroll_area" at the upper-left of its area "ui_dummy_area".
    area = [P("ui_dummy_area", x=0, y=20, sizeX=w, sizeY=480), P("scroll_area", x=-w / 2, y=260)]
    layouts = []
    for n in (1, 2, 3):
        kids = date + area
        if n == 3:
            kids = kids + [U("set_user_gogo_quroquro_own", "gogo_own_row/own", x=0, y=-270)]
        layouts.append(("member_%d" % n, [B("button_common_close", x=230, y=300),
                                          H("gogo_quroquro_member_%d" % n, kids)]))
    b.windows("anm_dlg_gogo_quroquro_member", layouts)
    # The end dialog holds its own row still, then plays it in on its own clock.
    holder = next(p for p in project.packs if p["name"].endswith("_gogo_quroquro_member_3"))
    holder["animations"][0]["initial"]["set_user_gogo_quroquro_own"]["instance"] = {
        "start": 0, "end": 14, "loop": 1, "flags": gp.INSTANCE_INDEPENDENT}
    rewards = []
    for kind in "abc":
        for before in ("", "_before"):
            # The participant and failure counts stand on the first and third text parts.
            kids = [P("ui_systemfont_date", x=0, y=300), P("ui_dummy_systemfont_1", x=-160, y=220),
                    P("ui_dummy_systemfont_3", x=160, y=220), B("button_gogo_quroquro_event", x=-140, y=-250),
                    B("button_gogo_quroquro_member", x=140, y=-250)]
            if kind != "c":
                kids.append(P("ui_dummy_systemfont_2", x=0, y=100))
            if kind == "c":
                for n in range(1, GOGO_GIFTS + 1):
                    kids.append(U("layout_set_gogo_quroquro_gift_%d" % n, "gogo_gift_slot/gift",
                                  x=-240 + 120 * ((n - 1) % 5), y=110 - 120 * ((n - 1) // 5)))
            rewards.append(("grou_%s%s" % (kind, before), [B("button_common_close", x=0, y=-320),
                                                          H("gogo_quroquro_rewar_%s%s" % (kind, before), kids)]))
    b.windows("anm_dlg_gogo_quroquro_reward", rewards)
    tuto = [P("ui_dummy_area", x=0, y=0, sizeX=560, sizeY=520), P("scroll_area", x=-280, y=260)]
    b.windows("anm_dlg_gogo_quroquro_tuto", [
        ("tuto", [B("button_common_close", x=230, y=300), H("gogo_quroquro_tuto", date + tuto)]),
        ("tuto_before", [B("button_common_close", x=230, y=300), H("gogo_quroquro_tuto_before", date + tuto)]),
        ("tuto_event_start", [B("button_common_close", x=230, y=300), H("gogo_quroquro_tuto", date + tuto)])])
    return project


def merge_project(project):
    """Adds the project's cell maps and packs to the one other generators wrote; a pack of the
    same name gains the animations and parts it lacks (the missions' flag challenge list shares
    "anm_dlg_flag_chg")."""
    path = os.path.join(gp.OUT, project.name + ".json")
    if not os.path.exists(path):
        project.write(".")
        return
    with open(path, encoding="utf-8") as f:
        existing = json.load(f)
    have_maps = {m["name"] for m in existing["cellMaps"]}
    existing["cellMaps"] += [m for m in project.maps if m["name"] not in have_maps]
    packs = {p["name"]: p for p in existing["packs"]}
    for pack in project.packs:
        old = packs.get(pack["name"])
        if old is None:
            existing["packs"].append(pack)
            continue
        if {a["name"] for a in old["animations"]} <= {a["name"] for a in pack["animations"]}:
            # A pack this generator writes whole replaces its earlier version, parts included (a
            # part's look changes with it).
            existing["packs"][existing["packs"].index(old)] = pack
            continue
        # Animations this generator writes replace their earlier versions in place.
        ours = {a["name"]: a for a in pack["animations"]}
        old["animations"] = [ours.pop(a["name"], a) for a in old["animations"]] + list(ours.values())
        parts = {p["name"] for p in old["parts"]}
        old["parts"] += [p for p in pack["parts"] if p["name"] not in parts]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(existing, f, indent=1, sort_keys=False)
        f.write("\n")


def main():
    qurokatu_project().write(".")
    merge_project(area_event_renewal_project())
    merge_project(collabomission_project())
    merge_project(special_event_project())
    merge_project(gogo_project())
    import gen_giftbox_ui
    packs, maps = treasure_packs()
    gen_giftbox_ui.merge("ui_menu_main", packs, maps)
    more = more_packs()
    gen_giftbox_ui.merge("ui_menu_main", more.packs, more.maps)
    arcade = arcade_list_packs()
    gen_giftbox_ui.merge("ui_arcade_out", arcade.packs + ev_list_button_packs(), arcade.maps + revival_maps())
    gen_giftbox_ui.merge("ma/ma_common", dinner_stage_buttons(), [])
    revival = revival_packs()
    gen_giftbox_ui.merge("ui_event_revival", revival.packs, revival.maps + revival_maps())
    path = os.path.join(gp.OUT, DINNER + ".json")
    with open(path, encoding="utf-8") as f:
        project = json.load(f)
    packs = dinner_packs()
    names = {p["name"] for p in packs}
    project["packs"] = [p for p in project["packs"] if p["name"] not in names] + packs
    with open(path, "w", encoding="utf-8") as f:
        json.dump(project, f, indent=1, sort_keys=False)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
