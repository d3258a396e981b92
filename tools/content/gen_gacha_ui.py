"""The gacha's packs of ui_zqlist: the confirmation, gacha-point, result, ten-result, box
information and bonus, gacha list, lineup information and sort dialogs, the rows of the lineup
list, the box information page and the stand-in window of the gacha scene.

gen_zqlist.py builds the project and calls add_packs(); every name the gacha's screens ask for
is laid out here, drawn from plain shapes, but for the box gacha's treasure box, a picture of its
own (content/art/marks/, drawn into ui/) that stands until the game puts the box's own picture in
its place.
"""
import os

import gen_projects
from gen_projects import BUTTON_FRAMES, NUM_PREFIXES, cell, digit_parts, inst, shape_map, window_anim
from gen_play_dialogs import number_packs

RESULT_BUTTONS = ["button_common_ok_1", "button_zqlist_gacha_again_1", "button_common_close2_1",
                  "button_common_close2_2", "button_skip_all_skip_all_1", "button_zqlist_detail_1"]
RESULT_LAYOUTS = ["gacha_new_tapi", "gacha_new_quro_special", "gacha_new_quro", "gacha_after_skillup_tapi",
                  "gacha_after_skillup_quro", "gacha_after_rollingup_tapi", "gacha_after_rollingup_quro"]
INFO_LAYOUTS = ["dlg_zqlist_info_tapi", "dlg_zqlist_info_event_a", "dlg_zqlist_info_event_b",
                "dlg_zqlist_info_event_c", "dlg_zqlist_info_beginner", "dlg_zqlist_info_spotlight_a",
                "dlg_zqlist_info_spotlight_b", "dlg_zqlist_info_quro"]
# Lineup rows: animation in set_zqlist_info, height.
INFO_ROWS = [("set_info_list_1", 84), ("set_info_list_2", 84), ("set_info_2", 520), ("set_info_1_beginner", 730),
             ("set_info_list_choice", 130), ("set_info_1_spotlight", 550), ("set_info_1_beginner_2", 761)]
BOX_PAGE = (540, 1400)
SCROLL_AREA = (540, 480)

MAPS = [
    # Named apart from the collection's character map in the same project.
    # As large as a character's face in its texture, which the game puts in their place.
    ("gacha_ch_dummy", 112, 112, [240, 200, 120, 255]),
    ("ch_dummy_max", 112, 112, [250, 160, 80, 255]),
    ("ui_dummy_bx", 120, 120, [160, 110, 70, 255]),
    ("badge", 36, 36, [250, 120, 60, 255]),
    ("panel", 64, 64, [235, 225, 205, 255]),
    ("ui_news_s", 400, 120, [120, 170, 230, 255]),
]


def B(name, **state):
    return ("button", name, state)


def P(name, **state):
    return ("part", name, state)


def H(name, kids, **state):
    return ("holder", name, kids, state)


def U(name, target, **state):
    """A part playing another pack's animation."""
    return ("use", name, target, state)


def D(name, fmt="num_set_right_num_%ddigit_1", x=60, y=250):
    """A holder of the digit groups a number is drawn into; the groups stand at (x, y), a sale's
    own price 50 under them."""
    return ("digits", name, (fmt, x, y))


def G(name, **state):
    """One digit group (drawn into directly)."""
    n = int(name.split("digit")[0][-1])
    return ("group", name, n, state)


class Builder:
    def __init__(self, project):
        self.project = project
        self.made = set()

    def kids(self, owner, kids):
        """Parts and initial states of an animation's children."""
        parts, initial = [{"name": "root"}], {}
        rows = buttons = 0
        for kid in kids:
            kind, name = kid[0], kid[1]
            y = 250 - 50 * rows
            if kind == "button":
                # Buttons in rows of three along the bottom of the frame.
                own = dict(kid[2]) if len(kid) > 2 else {}
                look = own.pop("look", "btn/face")
                part, state = inst(name, look, BUTTON_FRAMES)
                state.update({"x": -180 + 180 * (buttons % 3), "y": -280 + 70 * (buttons // 3),
                              "scaleX": 0.9, "scaleY": 0.9})
                state.update(own)
                buttons += 1
            elif kind == "part":
                part, state = {"name": name}, {"x": 0, "y": y}
                state.update(kid[2])
                rows += 1
            elif kind == "use":
                part, state = inst(name, kid[2], 1)
                state.update({"x": 0, "y": y})
                state.update(kid[3])
                rows += 1
            elif kind == "group":
                part, state = inst(name, "num_set_right/num_%ddigit" % kid[2], 2)
                state.update({"x": 60, "y": y})
                state.update(kid[3] if len(kid) > 3 else {})
                rows += 1
            else:
                # Holders lie over their parent; their own parts place themselves.
                target = self.sub(owner, name, kid[2], kind)
                part, state = inst(name, target, 1)
                state.update({"x": 0, "y": 0})
                if kind == "holder":
                    state.update(kid[3])
                rows += 1 if kind == "digits" else 0
            parts.append(part)
            initial[name] = state
        return parts, initial

    def sub(self, owner, name, content, kind):
        pack = "sub_%s_%s" % (owner, name)
        if pack not in self.made:
            self.made.add(pack)
            if kind == "digits":
                content, x, y = content
                kids = [G(content % n) for n in range(1, 5)]
                if "sale" in name:
                    kids += [G("num_shop_sale_%ddigit_1" % n) for n in range(1, 5)]
            else:
                kids = content
            parts, initial = self.kids(pack, kids)
            if kind == "digits":
                # One number, drawn in the group of its digit count: the groups stand on one place,
                # a sale's own price under the struck one.
                for n, state in initial.items():
                    state.update({"x": x, "y": y - 50 if n.startswith("num_shop_sale") else y})
            self.project.pack(pack, parts, [{"name": name, "fps": 30, "frames": 1, "initial": initial}])
        return pack + "/" + name

    def windows(self, pack, layouts, canvas=None, bodies=None, keys=None):
        """A pack of window animations: [(layout, kids)]; every layout's parts in one pack. bodies:
        the body's scale of a layout that is not the tall default."""
        parts, names, anims = [{"name": "root"}, {"name": "body"}], {"root", "body"}, []
        for layout, kids in layouts:
            ps, initial = self.kids(pack + "_" + layout, kids)
            for p in ps:
                if p["name"] not in names:
                    names.add(p["name"])
                    parts.append(p)
            sx, sy = (bodies or {}).get(layout, (9, 11))
            initial["body"] = {"cell": "panel/panel", "x": 0, "y": 0, "scaleX": sx, "scaleY": sy}
            anims.append((layout, initial))
        all_names = [p["name"] for p in parts if p["name"] not in ("root", "body")]
        out = []
        for layout, initial in anims:
            for name in all_names:
                if name not in initial:
                    initial[name] = {"hide": True}
            a = window_anim(layout, initial, keys)
            if canvas:
                a["canvas"] = canvas
            out.append(a)
        self.project.pack(pack, parts, out)

    def page(self, pack, anims):
        """Plain one-frame animations (list rows, pages): [(name, kids, canvas)]."""
        parts, names, out = [{"name": "root"}], {"root"}, []
        for name, kids, canvas in anims:
            ps, initial = self.kids(pack + "_" + name, kids)
            for p in ps:
                if p["name"] not in names:
                    names.add(p["name"])
                    parts.append(p)
            out.append({"name": name, "fps": 30, "frames": 1, "initial": initial, "canvas": list(canvas),
                        "pivot": [0.0, 0.0]})
        all_names = [p["name"] for p in parts if p["name"] != "root"]
        for a in out:
            for name in all_names:
                a["initial"].setdefault(name, {"hide": True})
        self.project.pack(pack, parts, out)


def price(prefix, currency=None):
    """A price and its sale form (the game shows one) with the word of what it costs."""
    return [D(prefix), D(prefix + "_sale_1"), price_word(currency or prefix.split("_")[2])]


def price_word(currency):
    # A dot sized to the word's box (content/labels.json), just right of the price, where every
    # digit count of the right-aligned price ends.
    return P("ui_txt_price_" + currency, cell="dot/dot", x=121, y=232, scaleX=130 / 8, scaleY=46 / 8)


# The button look without written lines: its word takes the whole face.
PLAIN = "btn/std"
SORT_LOOK = "btn_gacha_sort/std"
# A plain confirmation: a short body with the question, the price named by its word, and the
# answers side by side.
CONFIRM_BODY = (9, 7)


def short_confirm(price_parts, ten=False):
    return ([P("ui_txt_gacha_confirm_10" if ten else "ui_txt_gacha_confirm_1", cell="dot/dot", x=0, y=105,
               scaleX=480 / 8, scaleY=50 / 8)] + price_parts
            + [B("button_common_ok_1", look=PLAIN, x=-120, y=-150, scaleX=1.0, scaleY=1.0),
               B("button_common_cancel_1", look=PLAIN, x=120, y=-150, scaleX=1.0, scaleY=1.0)])


def short_price(prefix, currency=None, sale=True):
    """The price centred a little left, its word just right of where every digit count ends."""
    out = [D(prefix, x=20, y=48)]
    if sale:
        out.append(D(prefix + "_sale_1", x=20, y=48))
    return out + [P("ui_txt_price_" + (currency or prefix.split("_")[2]), cell="dot/dot", x=135, y=30,
                    scaleX=210 / 8, scaleY=46 / 8)]


def confirm_layouts():
    ok = [B("button_common_ok_1"), B("button_common_cancel_1")]
    rubies = [P("ui_systemfont_1"), P("ui_systemfont_2")]
    out = [
        ("dlg_gacha_ruby", [H("dlg_gacha_dlg_gacha_ruby_1", short_confirm(short_price("num_set_ruby_num_set_2")))]),
        ("dlg_gacha_ruby_10", [H("dlg_gacha_dlg_gacha_ruby_10",
                                 short_confirm(short_price("num_set_ruby_num_set_2"), ten=True))]),
        ("dlg_gacha_spotlight_a_ruby", [H("dlg_gacha_dlg_spotlight_a", ok + [G("num_set_right_num_3digit_1")] + rubies)]),
        ("dlg_gacha_spotlight_b_ruby", [H("dlg_gacha_dlg_spotlight_b", ok + [G("num_set_right_num_3digit_1")] + rubies)]),
        ("dlg_gacha_coin", [H("dlg_gacha_dlg_gacha_coin_1", short_confirm(short_price("num_set_coin_num_set_2")))]),
        ("dlg_gacha_gachapo", [H("dlg_gacha_dlg_gacha_gachapo_1",
                                 short_confirm(short_price("num_set_gachapo_num_set_1", "gachapo", sale=False)))]),
        ("dlg_gacha_beginner_ruby_1", [
            P("ch_dummy", cell="ch_dummy/ch_0000_r", x=-150, y=150),
            # The score at the top level on a plate that holds all its digits, named above it.
            H("badge_max_score", [P("badge", cell="badge/badge", x=150, y=47, scaleX=150 / 48, scaleY=40 / 24),
                                  U("num_badge_max_score", "num_badge_max_score/num", x=150, y=60, scaleX=0.7,
                                    scaleY=0.7),
                                  P("ui_txt_gacha_max_score", cell="dot/dot", x=150, y=86, scaleX=200 / 8,
                                    scaleY=28 / 8)]),
            B("button_zqlist_quro_detail_1", x=150, y=150),
            H("dlg_gacha_dlg_beginner_ruby_1", ok + [two_line_name("gacha_name_gacha_name_1", 50),
                                                     G("num_set_right_num_2digit_1")] + rubies)]),
        ("dlg_gacha_box", [H("dlg_gacha_dlg_gacha_box_1", ok + price("num_set_ruby_num_set_2")
                             + [P("ui_dummy_bx", cell="ui_dummy_bx/ui_dummy_bx")])]),
    ]
    # A gacha that is no open event gacha (a beginner gacha) takes the blank letter.
    for c in "abc ":
        for suffix in ("_ruby", "_ruby_10"):
            name = "dlg_gacha_event_%s%s" % (c, suffix)
            out.append((name, [H(name, short_confirm(short_price("num_set_ruby_num_set_2"), ten=suffix.endswith("10")))]))
        out.append(("dlg_gacha_event_%s_gachapo" % c,
                    [H("dlg_gacha_event_%s_gacahpo" % c,
                       short_confirm(short_price("num_set_gachapo_num_set_1", "gachapo", sale=False)))]))
    return out


def word(name, x, y, w, h):
    """A word of the label table (content/labels.json), fitted into a dot cell of the box's size."""
    return P(name, cell="dot/dot", x=x, y=y, scaleX=w / 8, scaleY=h / 8)


def gachapoint(y):
    """The player's draw points (the game hangs its counter on num_gachapo) and what one draw
    costs, each named on its left, in a row across the body."""
    return H("layout_gachapoint", [
        word("ui_txt_gachapo_have", -214, 0, 200, 46),
        P("num_gachapo", x=-10, y=18),
        G("num_set_right_num_3digit_1", x=-10, y=18),
        word("ui_txt_gachapo_cost", 95, 0, 170, 46),
        G("num_set_right_num_2digit_1", x=260, y=18)], y=y)


def gachapoint_gained(y):
    """The word that the draw brought points, over the points' row."""
    return P("eff_txt_gachapo-get", cell="dot/dot", x=0, y=y, scaleX=320 / 8, scaleY=40 / 8)


def skill_info(name, y):
    """The skill's name, its new level and its top level each named, and two lines of what it does
    (left-aligned from the left of the fitting box)."""
    return H(name, [P("systemfont_title", x=0, y=y),
                    word("ui_txt_gacha_skill_lv", -175, y - 45, 170, 40),
                    U("num_quro_level_after", "num_set_right/num_2digit", x=-20, y=y - 27),
                    word("ui_txt_gacha_skill_max", 95, y - 45, 130, 40),
                    U("num_quro_level_max", "num_set_right/num_2digit", x=230, y=y - 27),
                    P("ui_dummy_systemfont_1_1", x=0, y=y - 90, sizeX=420, sizeY=30),
                    P("systemfont_1_1", x=-210, y=y - 90), P("systemfont_1_2", x=-210, y=y - 122)])


def two_line_name(name, y):
    """The character's name over its work's name, centred; the name is fitted to the width of the
    undrawn part's box, the work's name drawn half as large again as its label is made."""
    return H(name, [P("ui_dummy_systemfont_name1", x=0, y=14, sizeX=320, sizeY=30),
                    P("systemfont_name_1", x=0, y=14), P("systemfont_name_2", x=0, y=-20, scaleX=1.4, scaleY=1.4)],
             y=y)


def result_title(layout):
    """What the result says it is (content/labels.json), across the top of the frame."""
    kind = "skillup" if "skillup" in layout else "rollingup" if "rollingup" in layout else "new"
    return P("ui_txt_gacha_result_" + kind, cell="dot/dot", x=0, y=300, scaleX=400 / 8, scaleY=56 / 8)


def level_plate(name, x, y, scale=1.0):
    """A boost target's level: its word and the level's digit, the word left of the digit. The
    word's box stays as large as the label tool fits words into (a smaller one keeps the word at
    its full size)."""
    return H(name, [P("num_lv", cell="ui_num_lv/num_lv_1", x=x + 22, y=y, scaleX=scale, scaleY=scale),
                    P("ui_txt_gacha_lv", cell="dot/dot", x=x - 26, y=y, scaleX=70 / 8, scaleY=34 / 8)])


# Where the single result's pieces stand: the character under the title, its name, the points row
# and the buttons along the bottom; the skill forms lift the character for the skill's lines.
RESULT_PLACES = {"new": {"chara": 140, "name": 10, "points": -170, "gained": -120},
                 "skill": {"chara": 185, "name": 85, "skill": 20, "points": -200, "gained": -160}}
RESULT_BUTTON_PLACES = {"button_common_ok_1": (-170, -280), "button_zqlist_gacha_again_1": (-170, -280),
                        "button_common_close2_1": (170, -280), "button_skip_all_skip_all_1": (170, -280),
                        "button_common_close2_2": (0, -280)}
# "全部スキップ" needs a wider face than the common one to stand at OK's size; the buttons on
# either side of the close button in the middle are alike.
RESULT_BUTTON_WIDE = {"button_skip_all_skip_all_1": 1.15, "button_common_ok_1": 1.15,
                      "button_zqlist_gacha_again_1": 1.15}


def result_layouts():
    out = []
    for layout in RESULT_LAYOUTS:
        skill = "skillup" in layout or "rollingup" in layout
        at = RESULT_PLACES["skill" if skill else "new"]
        # The puzzle-skill forms carry only OK, skip-all and the detail button.
        own = [b for b in RESULT_BUTTONS if "skillup" not in layout or b in (
            "button_common_ok_1", "button_skip_all_skip_all_1", "button_zqlist_detail_1")]
        kids = [B(b, look=PLAIN, x=RESULT_BUTTON_PLACES[b][0], y=RESULT_BUTTON_PLACES[b][1],
                  **({"scaleX": RESULT_BUTTON_WIDE[b]} if b in RESULT_BUTTON_WIDE else {}))
                for b in own if b != "button_zqlist_detail_1"]
        kids += [
            B("button_zqlist_detail_1", look=PLAIN, x=200, y=at["chara"], scaleX=0.8, scaleY=0.8),
            result_title(layout),
            # The piece the game sets stands on the holder itself, where its stand-in is drawn.
            H("ch_gacha_2_ch_gacha_wait_1", [P("ch_dummy", cell="gacha_ch_dummy/gacha_ch_dummy", x=0, y=0)],
              y=at["chara"], scaleX=1.6, scaleY=1.6),
            two_line_name("gacha_name", at["name"]),
            gachapoint(at["points"]), gachapoint_gained(at["gained"])]
        # Only a boost target's form shows its level; elsewhere the plate would be a blank square.
        if layout.endswith("_special"):
            kids.append(level_plate("set_lv_special", -170, at["chara"]))
        if "skillup" in layout:
            kids.append(skill_info("gacha_after_skillup", at["skill"]))
        if "rollingup" in layout:
            kids.append(skill_info("gacha_after_rollingup", at["skill"]))
        out.append((layout, kids))
    return out


# The ten results: two rows of five over the points row; each place's level under its character.
SERIAL_STEP = (112, 150)
SERIAL_TOP = 150


def serial_place(n):
    return -2 * SERIAL_STEP[0] + SERIAL_STEP[0] * ((n - 1) % 5), SERIAL_TOP - SERIAL_STEP[1] * ((n - 1) // 5)


def serial_layouts():
    def chara(name, x, y):
        return H(name, [P("ch_dummy", cell="ch_dummy/ch_0000_r", x=0, y=0, scaleX=0.9, scaleY=0.9),
                        P("badge_icon_new_2", cell="dot/dot", x=0, y=30, scaleX=96 / 8, scaleY=34 / 8)], x=x, y=y)
    kids = [B("button_zqlist_gacha_again_1", look=PLAIN, x=-150, y=-280),
            B("button_common_close2_1", look=PLAIN, x=150, y=-280),
            B("button_common_close2_2", look=PLAIN, x=0, y=-280), gachapoint(-170), gachapoint_gained(-125),
            chara("ch_gacha_10_2_fadein", *serial_place(2))]
    for n in range(1, 11):
        x, y = serial_place(n)
        kids += [chara("ch_gacha_10_%d" % n, x, y), level_plate("set_lv_special_s_%d" % n, x, y - 66, 0.8),
                 B("button_dummy_chara_%d" % n, x=x, y=y, scaleX=0.6, scaleY=1.6, opacity=0)]
    # The start gacha's eleventh place, which the game never shows.
    kids.append(H("set_lv_special_s_11", [P("num_lv", cell="ui_num_lv/num_lv_1")], hide=True))
    kids.append(P("ui_txt_gacha_result_ten", cell="dot/dot", x=0, y=300, scaleX=400 / 8, scaleY=56 / 8))
    return [("gacha_after_10", kids), ("gacha_after_2_bi", kids)]


def quro_slot(name, x):
    """One character of the lineup on its half of a row: its face on a plate, its name and rate,
    and its marks (new, event, not owned yet or at its top skill level)."""
    return H(name, [B("button_qurolist_base_normal", look="btn_gacha_slot/face", x=0, y=0, scaleX=1.0, scaleY=1.0),
                    P("ch_dummy", cell="ch_dummy/ch_0000_r", x=-105, y=0, scaleX=0.65, scaleY=0.65),
                    P("ch_dummy_max", cell="ch_dummy_max/ch_dummy_max", x=-105, y=0, scaleX=0.65, scaleY=0.65),
                    P("ui_dummy_systemfont", x=-15, y=16, sizeX=110, sizeY=26), P("systemfont", x=-15, y=16),
                    P("systemfont_par", x=-15, y=-18),
                    P("ui_badge_new_mini", cell="dot/dot", x=82, y=20, scaleX=116 / 8, scaleY=34 / 8),
                    P("ui_badge_event_mini", cell="dot/dot", x=82, y=20, scaleX=116 / 8, scaleY=34 / 8),
                    # Tall enough that its dense letters keep their strokes in the default window.
                    P("ui_badge_notget_mini", cell="dot/dot", x=82, y=-18, scaleX=116 / 8, scaleY=40 / 8),
                    # An owned character says so in the same place.
                    P("ui_badge_owned_mini", cell="dot/dot", x=82, y=-18, scaleX=116 / 8, scaleY=40 / 8),
                    # An owned character alone reaches the top level: its mark takes the not-owned
                    # mark's place, clear of the face.
                    P("ui_badge_max", cell="dot/dot", x=82, y=-18, scaleX=116 / 8, scaleY=40 / 8)],
             x=x, y=42)


def slot_look(project):
    """The plate a lineup character stands on: a light face the size of half a row."""
    import copy
    from gen_projects import button_pack
    pack = copy.deepcopy(button_pack())
    pack["name"] = "btn_gacha_slot"
    for a in pack["animations"]:
        for state in a["initial"].values():
            if state.get("cell") == "button/button":
                state.update({"cell": "panel/panel", "scaleX": 280 / 64.0, "scaleY": 78 / 64.0})
    project.packs.append(pack)


# The lineup's sort button: its word fills a face of its own, and left of the face, on a light
# plate, the order the list is sorted in (the game writes it there). The finger may take either.
# Width and height in points.
SORT_FACE = (112, 56)
SORT_PLATE = (184, 40)
# A choice of the sort window: a light row the game writes an order on from its left end.
SORT_ROW = (400, 64)


def sort_looks(project):
    import copy
    from gen_projects import button_pack

    def face(name, extra, size, light):
        pack = copy.deepcopy(button_pack(extra))
        pack["name"] = name
        pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
        for a in pack["animations"]:
            for part, state in a["initial"].items():
                if state.get("cell") == "button/button":
                    state.update({"scaleX": size[0] / 32.0, "scaleY": size[1] / 32.0})
                    if light and part in ("normal", "disable"):
                        state["cell"] = "panel/panel"
                        state.update({"scaleX": size[0] / 64.0, "scaleY": size[1] / 64.0})
        return pack

    button = face("btn_gacha_sort", ["ui_sort_plate", "ui_systemfont_sort", "ui_dummy_systemfont_sort"], SORT_FACE,
                  False)
    gap = 6
    face_x = (SORT_PLATE[0] + gap) / 2.0
    plate_x = -(SORT_FACE[0] + gap) / 2.0
    for a in button["animations"]:
        for part, state in a["initial"].items():
            if part != "_hit_area" and state.get("cell") == "button/button":
                state["x"] = face_x
        a["initial"]["_hit_area"].update({"scaleX": (SORT_FACE[0] + SORT_PLATE[0] + gap) / 32.0})
        a["initial"]["ui_sort_plate"] = {"cell": "panel/panel", "x": plate_x, "y": 0,
                                         "scaleX": SORT_PLATE[0] / 64.0, "scaleY": SORT_PLATE[1] / 64.0}
        a["initial"]["ui_systemfont_sort"] = {"x": plate_x, "y": 0}
        # The width the order's word is fitted to, a margin inside the plate.
        a["initial"]["ui_dummy_systemfont_sort"] = {"x": plate_x, "y": 0, "sizeX": SORT_PLATE[0] - 16,
                                                    "sizeY": SORT_PLATE[1]}
    row = face("btn_gacha_sort_row", ["ui_systemfont_sort"], SORT_ROW, True)
    for a in row["animations"]:
        a["initial"]["ui_systemfont_sort"] = {"x": -SORT_ROW[0] / 2.0 + 24, "y": 0}
    project.packs += [button, row]


def info_row(name, height):
    if name in ("set_info_list_1", "set_info_list_choice"):
        kids = [quro_slot("set_zqlist_quro_set_quro_1", 145)]
    elif name == "set_info_list_2":
        kids = [quro_slot("set_zqlist_quro_set_quro_1", 145), quro_slot("set_zqlist_quro_set_quro_2", 435)]
    else:
        kids = [P("panel", cell="panel/panel", x=290, y=height / 2, scaleX=9, scaleY=height / 64.0)]
        if name == "set_info_2":
            # What the lineup's list means, at the top of the closing panel (content/labels.json).
            kids.append(P("ui_txt_gacha_info_note", cell="dot/dot", x=290, y=height - 230, scaleX=540 / 8,
                          scaleY=420 / 8))
    return (name, kids, (580, height))


BOX_IMAGE = "ui_gacha_box"
BOX_WOOD, BOX_EDGE, BOX_GOLD = [170, 105, 55], [90, 50, 20], [250, 200, 60]


def box_picture():
    """A closed treasure box: a wooden chest with a rounded lid, gold bands and a lock."""
    wood = {"fill": BOX_WOOD + [255], "stroke": BOX_EDGE, "lineWidth": 4}
    gold = {"fill": BOX_GOLD + [255], "stroke": BOX_EDGE, "lineWidth": 2}
    shapes = [dict({"rect": [10, 56, 100, 54], "radius": 6}, **wood),
              dict({"rect": [8, 22, 104, 40], "radius": 18}, **wood),
              dict({"rect": [8, 52, 104, 10], "radius": 2}, **gold)]
    shapes += [dict({"rect": [x, 24, 12, 84], "radius": 2}, **gold) for x in (22, 86)]
    shapes += [dict({"rect": [48, 46, 24, 30], "radius": 5}, **gold),
               {"circle": [60, 58, 4], "fill": BOX_EDGE + [255]},
               {"rect": [58, 60, 4, 9], "fill": BOX_EDGE + [255]}]
    return {"width": 120, "height": 120, "background": [255, 255, 255, 0], "shapes": shapes}


def add_maps(project):
    gen_projects.write_art(os.path.join(gen_projects.ROOT, "content", "art", "marks"), BOX_IMAGE, box_picture())
    have = {m["name"] for m in project.maps}
    for name, w, h, color in MAPS:
        if name in have:
            continue
        if name == "ui_dummy_bx":
            project.maps.append({"name": name, "image": BOX_IMAGE + ".png", "wrap": 0, "filter": 1,
                                 "cells": [cell(name, w, h)]})
        else:
            project.maps.append(shape_map(name, "ui_zqlist_%s.png" % name, w, h, color, [cell(name, w, h)], 2))
    if "ui_num_lv" not in have:
        # A boost target's level: the digit cells of the numbers' picture, in their dark 28-point look.
        row = NUM_PREFIXES.index("ui_num_28_b_")
        project.maps.append({"name": "ui_num_lv", "image": "ui_num.png", "wrap": 0, "filter": 1,
                             "cells": [cell("num_lv_%d" % n, 28, 36, 28 * n, 36 * row) for n in range(1, 10)]})


def add_packs(project):
    add_maps(project)
    slot_look(project)
    sort_looks(project)
    number_packs(project)
    b = Builder(project)
    # The start gacha's maximum score: every digit count up to six, centred.
    digits, initial = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 6, "center", comma=False)
    project.pack("num_badge_max_score", [{"name": "root"}] + digits,
                 [{"name": "num", "fps": 30, "frames": 1, "initial": initial}])
    # Until the draw window is built the stand-in says why there is nothing to draw yet.
    b.windows("anm_gacha_stand_in", [("gacha_stand_in", [
        P("ui_txt_gacha", cell="dot/dot", x=0, y=40, scaleX=440 / 8, scaleY=90 / 8), B("button_common_close2_1")])])
    confirms = confirm_layouts()
    b.windows("anm_dlg_gacha", confirms, bodies={layout: CONFIRM_BODY for layout, kids in confirms
                                                  if "beginner" not in layout and "spotlight" not in layout
                                                  and "box" not in layout})
    # Its OK under the words, its word as large as the other dialogs' answers.
    b.windows("anm_dlg_gachapo_not", [(n, [H(n, [B("button_common_ok_1", look="btn/std", x=0, y=-200, scaleX=1.0,
                                                   scaleY=1.0), P(
        "ui_txt_gachapo_not", cell="dot/dot", x=0, y=20, scaleX=440 / 8, scaleY=90 / 8)])]) for n in
                                      ("dlg_gachapo_not", "dlg_gachapo_event_not")])
    b.windows("anm_gacha_after", result_layouts())
    b.windows("anm_gacha_after_10", serial_layouts())
    b.windows("anm_dlg_zqlist_info_box", [("dlg_zqlist_info_box", [
        B("button_common_close2_1"),
        H("dlg_zqlist_info_box", [P("scroll_area", sizeX=SCROLL_AREA[0], sizeY=SCROLL_AREA[1]),
                                  # Below the title's line under the frame's top rim.
                                  P("anc_list_item", x=-SCROLL_AREA[0] / 2, y=255)])])])
    b.page("set_zqlist_info_box", [("set_info_box", [P("panel", cell="panel/panel", x=270, y=700, scaleX=8,
                                                       scaleY=21)], BOX_PAGE)])
    # The box's bonus: a word over the reward's icon and amount, which the game puts in.
    b.windows("anm_dlg_gacha_box_bonus", [("dlg_gacha_box_bonus", [H("dlg_gacha_box_bonus", [
        B("button_common_ok_1"), P("ui_txt_gacha_box_bonus", cell="dot/dot", x=0, y=150, scaleX=400 / 8, scaleY=60 / 8),
        H("layout_set_gift_box", [P("ui_gift")]), H("layout_set_gift_box_quro", [P("ui_gift")])])])])
    # The list says so while it has no draw to show; hidden until the dialog knows.
    b.windows("anm_dlg_gachalist", [("dlg_gachalist", [B("button_common_close", look="btn/std", x=0, y=-280, scaleX=1.0,
                                                         scaleY=1.0), H("dlg_gachalist", [
        P("scroll_area", sizeX=600, sizeY=480), P("anc_list_item", x=-300, y=255),
        P("ui_txt_gachalist_empty", cell="dot/dot", x=0, y=120, scaleX=480 / 8, scaleY=100 / 8, hide=True)])])])
    info = []
    for layout in INFO_LAYOUTS:
        # The word of what the list holds and the sort button over the list, close under it; the
        # button's face stays inside the frame's rim.
        info.append((layout, [P("ui_txt_gacha_lineup", cell="dot/dot", x=-130, y=312, scaleX=260 / 8, scaleY=50 / 8),
                              B("button_common_close2_1", look=PLAIN, x=0, y=-312),
                              P("scroll_area", sizeX=580, sizeY=540),
                              P("anc_list_item", x=-290, y=278)]
                     + [H("set_zqlist_info_set_info_1_sor_%d" % n, [B("button_sort_l", look=SORT_LOOK, x=118, y=302,
                                                                        scaleX=1.0, scaleY=1.0)]) for n in (1, 2, 3)]))
    # The lineup opens by fading in at its full size: the game measures its list's area as it opens.
    b.windows("anm_dlg_zqlist_info", info, keys={"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}})
    b.page("set_zqlist_info", [info_row(name, height) for name, height in INFO_ROWS])
    # The sort window: the button it was opened from at the top, the orders under it.
    b.windows("anm_dlg_sort_2", [("dlg_sort_ch_2", [B("button_sort_l", look=SORT_LOOK, x=0, y=200, scaleX=1.0, scaleY=1.0)]
                                  + [B("button_sort_list_%d" % n, look="btn_gacha_sort_row/std", x=0, y=170 - 80 * n,
                                       scaleX=1.0, scaleY=1.0) for n in (1, 2, 3)])])
