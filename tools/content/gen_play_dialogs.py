"""The parts of the play's pause menus and continue offers that go beyond their buttons: the
volume sliders with their gauges, the stage number and fest term of the pause header, the board
game's stop-stage pause, the continue price and moves, the sale banner, the campaign badges, the
board game's clear counter and the gogo reward and gift slots.

gen_projects.py builds the dialogs' frames and buttons and hands each project to extend() before
writing it; everything here only adds packs and parts (or hides them), so the buttons stay as
they are.
"""
import copy

import gen_gift_icons as gi
from gen_projects import BUTTON_FRAMES, button_pack, cell, digit_parts, inst, num_cells, shape_map

SLIDER_WIDTH = 300
# Number layouts the dialogs draw on: pack -> [(animation, kind, digits)]; kind 1 right aligned
# positions, kind 0 a layout per digit count.
NUMBERS = {
    "num_set_right": [("num_%ddigit" % n, 1, n) for n in range(1, 5)],
    "num_set_center": [("num_move", 0, 3), ("num_prepare_stage", 0, 4)],
}
PRICE_GROUPS = ["num_set_right_num_%ddigit_1" % n for n in range(1, 5)]
FEST_TERMS = ["ui_dialog_stage_fes-a", "ui_fes_txt_stage_a", "ui_dialog_stage_fes-b", "ui_fes_txt_stage_b",
              "ui_dialog_stage_fes-c", "ui_fes_txt_stage_c"]
CLEAR_BADGES = ["ui_clear_bonus_badge_%d" % n for n in range(1, 6)] + ["layout_clearcp_bonus_%d" % n
                                                                        for n in range(1, 6)]
CONTINUE_BADGES = ["ui_dialog_continue_cp_continue_%d" % n for n in range(1, 5)]
GIFT_SLOTS = ["layout_set_gogo_quroquro_gift_%d" % n for n in range(1, 11)]

# Shapes of the extra art, one image each: cells, width, height, colour.
MAPS = {
    "ui_common": ([cell("ui_soundguage", SLIDER_WIDTH, 20), cell("ui_soundguage_mask", SLIDER_WIDTH, 20)],
                  SLIDER_WIDTH, 20, [90, 200, 250, 255]),
    "track": ([cell("track", SLIDER_WIDTH, 20)], SLIDER_WIDTH, 20, [120, 90, 60, 255]),
    "badge": ([cell("badge", 36, 36)], 36, 36, [250, 120, 60, 255]),
    "term": ([cell("term", 60, 30)], 60, 30, [200, 80, 160, 255]),
    "note": ([cell("note", 240, 28)], 240, 28, [240, 220, 120, 255]),
    "banner": ([cell("banner", 400, 60)], 400, 60, [250, 90, 90, 255]),
    "gift": ([cell("gift", 48, 48)], 48, 48, [255, 255, 255, 255]),
}


def add_maps(project, names):
    have = {m["name"] for m in project.maps}
    for name in names:
        if name in have:
            continue
        cells, w, h, color = MAPS[name]
        project.maps.append(shape_map(name, "%s_%s.png" % (project.name, name), w, h, color, cells, 2,
                                      [255, 255, 255, 255]))
    if "ui_num" not in have:
        project.maps.append(num_cells())


def number_packs(project):
    for pack, anims in NUMBERS.items():
        names, parts, animations = set(), [{"name": "root"}], []
        for anim, kind, count in anims:
            front, back = ("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d") if kind == 0 else ("ui_num_w_%d", "ui_num_b_%d")
            ps, initial = digit_parts(front, back, kind, count, "center" if pack.endswith("center") else "right")
            for part in ps:
                if part["name"] not in names:
                    names.add(part["name"])
                    parts.append(part)
            animations.append({"name": anim, "fps": 30, "frames": 2, "initial": initial})
        project.pack(pack, parts, animations)


def price_button_pack(project):
    """A button whose face carries the price digits, one group per digit count."""
    pack = copy.deepcopy(button_pack())
    pack["name"] = "btn_price"
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    for n, group in enumerate(PRICE_GROUPS, start=1):
        part, state = inst(group, "num_set_right/num_%ddigit" % n, 2)
        state.update({"x": 30, "y": 0, "scaleX": 0.6, "scaleY": 0.6})
        pack["parts"].append(part)
        pack["animations"][0]["initial"][group] = state
    project.packs.append(pack)


def ruby_price_button_pack(project):
    """The continue offer's buy button: its word on the upper half of a taller face, and below it
    a ruby and the whole price, large enough to read in the window."""
    if "ui_gifticon" not in {m["name"] for m in project.maps}:
        project.maps += [m for m in gi.maps() if m["name"] == "ui_gifticon"]
    pack = copy.deepcopy(button_pack())
    pack["name"] = "btn_price_ruby"
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    initial = pack["animations"][0]["initial"]
    for face in ("_hit_area", "normal", "tap", "disable"):
        if face in initial:
            initial[face]["scaleY"] = 2.6
    pack["parts"].append({"name": "ui_icon_price_ruby"})
    initial["ui_icon_price_ruby"] = {"cell": "ui_gifticon/ui_gifticon_ruby", "x": -62, "y": -20, "scaleX": 0.45,
                                     "scaleY": 0.45}
    # Digits stand 18 units above their group's point at scale 1: these are centred on y -20, and
    # four of them end right of the ruby.
    for n, group in enumerate(PRICE_GROUPS, start=1):
        part, state = inst(group, "num_set_right/num_%ddigit" % n, 2)
        state.update({"x": 64, "y": -6, "scaleX": 0.8, "scaleY": 0.8})
        pack["parts"].append(part)
        initial[group] = state
    project.packs.append(pack)


def slider_pack(project):
    """The volume slider: a track as wide as its touch area, the gauge's stand-in image and the knob."""
    project.pack("slider", [{"name": "root"}, {"name": "_hit_area"}, {"name": "track"}, {"name": "guage"},
                            inst("button", "btn/std", BUTTON_FRAMES)[0]],
                 [{"name": "slider", "fps": 30, "frames": 1, "initial": {
                     "_hit_area": {"x": 0, "y": 0, "scaleX": SLIDER_WIDTH, "scaleY": 1},
                     "track": {"cell": "track/track", "x": SLIDER_WIDTH / 2, "y": 0},
                     "guage": {"cell": "ui_common/ui_soundguage", "x": SLIDER_WIDTH / 2, "y": 0},
                     "button": dict(inst("button", "btn/std", BUTTON_FRAMES)[1], x=0, y=0, scaleX=0.3, scaleY=0.6)}}])


def gift_pack(project):
    """One gift slot of the gogo reward: the icon and its count just under it."""
    count, state = inst("num_gift", "num_set_right/num_3digit", 2)
    project.pack("gift_slot", [{"name": "root"}, {"name": "ui_gifticon_dummy"}, count],
                 [{"name": "gift_slot", "fps": 30, "frames": 1, "initial": {
                     "ui_gifticon_dummy": {"cell": "gift/gift", "x": 0, "y": 0},
                     "num_gift": dict(state, x=30, y=-26, scaleX=0.5, scaleY=0.5)}}])


def find_pack(project, name):
    for pack in project.packs:
        if pack["name"] == name:
            return pack
    raise KeyError(name)


def add_items(project, holder, items):
    """Adds parts to a holder's pack. items: [(name, state, instance target or None, frames)]."""
    pack = find_pack(project, "holder_" + holder)
    names = {p["name"] for p in pack["parts"]}
    for name, state, target, frames in items:
        if name in names:
            continue
        names.add(name)
        if target:
            part, inst_state = inst(name, target, frames)
            pack["parts"].append(part)
            state = dict(inst_state, **state)
        else:
            pack["parts"].append({"name": name})
        for anim in pack["animations"]:
            anim["initial"][name] = copy.deepcopy(state)


def add_root_parts(project, pack_name, items):
    """Plain parts on a dialog's own pack, in every animation of it."""
    pack = find_pack(project, pack_name)
    for name, state in items:
        pack["parts"].append({"name": name})
        for anim in pack["animations"]:
            anim["initial"][name] = copy.deepcopy(state)


def word(name, x, y, w, h):
    """A box the content build fills with the part's word in each language."""
    return (name, {"cell": "dot/dot", "x": x, "y": y, "scaleX": w / 8.0, "scaleY": h / 8.0}, None, 1)


def number(name, target, x, y, scale=0.8):
    return (name, {"x": x, "y": y, "scaleX": scale, "scaleY": scale}, target, 2)


def image(name, map_name, x, y, hide=False):
    state = {"cell": "%s/%s" % (map_name, map_name), "x": x, "y": y}
    if hide:
        state["hide"] = True
    return (name, state, None, 1)


# --- pause menus -------------------------------------------------------------------------------------

PAUSE_MENUS = {
    # project -> [(pack, holder, header)]; header: "stage", "trial", "fest" or None.
    "ui_pause_01_normal": [("anm_dlg_pause", "dlg_pose_dialog_pause", "stage"),
                           ("anm_dlg_pause_trial", "dlg_pause_trial", "trial")],
    "ui_pause_02_fes": [("anm_dlg_pause_fes", "dlg_pause_fes_dlg_pause_1", "fest")],
    "ui_pause_03_dojo": [("anm_dlg_pause_dojo", "dlg_pause_dojo", None)],
    "ui_pause_04_craft": [("anm_dlg_pause_craft", "dlg_pause_craft_dlg_pause_1", None)],
    "ui_pause_05_sugoroku": [("anm_dlg_pause_sugoroku", "dlg_pause_sugoroku", None)],
}


def stop_stage_pause(project):
    """The board game's stop-stage pause: its own layout and holder beside the plain one."""
    src = find_pack(project, "holder_dlg_pause_sugoroku")
    holder = copy.deepcopy(src)
    holder["name"] = "holder_dlg_pause_sugoroku_bonus"
    holder["animations"][0]["name"] = "dlg_pause_sugoroku_bonus"
    project.packs.append(holder)
    root = find_pack(project, "anm_dlg_pause_sugoroku")
    root["parts"].append(inst("dlg_pause_sugoroku_bonus", "holder_dlg_pause_sugoroku_bonus/dlg_pause_sugoroku_bonus",
                              1)[0])
    plain = next(a for a in root["animations"] if a["name"] == "dlg_pause")
    bonus = copy.deepcopy(plain)
    bonus["name"] = "dlg_pause_bonus"
    bonus["initial"]["dlg_pause_sugoroku"]["hide"] = True
    bonus["initial"]["dlg_pause_sugoroku_bonus"] = dict(inst("x", "", 1)[1], hide=False)
    for anim in root["animations"]:
        anim["initial"]["dlg_pause_sugoroku_bonus"] = dict(inst("x", "", 1)[1], hide=True)
    root["animations"].append(bonus)
    # A mark that tells the bonus form apart.
    bonus_holder = find_pack(project, "holder_dlg_pause_sugoroku_bonus")
    bonus_holder["parts"].append({"name": "ui_txt_pause_bonus"})
    bonus_holder["animations"][0]["initial"]["ui_txt_pause_bonus"] = {"cell": "badge/badge", "x": 0, "y": 150}


def extend_pause(project):
    add_maps(project, ["ui_common", "track", "note", "term", "badge"])
    number_packs(project)
    slider_pack(project)
    for _pack, holder, header in PAUSE_MENUS[project.name]:
        # Each slider with what it sets on its left (content/labels.json): music above, sounds below.
        # Words tall enough to read at the default window, the rows far enough apart to hold them.
        items = [("slider_slider_1", {"x": -95, "y": 34}, "slider/slider", 1),
                 ("slider_slider_2", {"x": -95, "y": -10}, "slider/slider", 1),
                 word("ui_txt_pause_bgm", -176, 34, 118, 42), word("ui_txt_pause_se", -176, -10, 118, 42),
                 image("ui_txt_bgm_other", "note", 0, 34, hide=True)]
        # The stage's number under the title, after its word.
        if header == "stage":
            items += [word("ui_txt_pause_stage", -70, 78, 130, 44),
                      number("num_set_l_num_prepare_stage_1", "num_set_center/num_prepare_stage", 60, 89)]
        elif header == "trial":
            items += [word("ui_txt_pause_stage", -70, 78, 130, 44),
                      number("num_set_l_num_prepare_stage_2", "num_set_center/num_prepare_stage", 60, 89)]
        elif header == "fest":
            for i, name in enumerate(FEST_TERMS):
                items.append(image(name, "term" if "dialog" in name else "badge", -60 + 60 * (i // 2),
                                   130 + (i % 2) * 20))
        add_items(project, holder, items)
    if project.name == "ui_pause_02_fes":
        # A trial stage in the fest keeps the fest menu with the trial buttons, each where its fest
        # twin stands; the dialog shows one set, the fest's until then.
        add_items(project, "dlg_pause_fes_dlg_pause_1", [
            (name, {"x": x, "y": y, "hide": True}, "btn/std", BUTTON_FRAMES)
            for name, x, y in (("button_dlg_pose_giveup_2", -100, -60), ("button_dlg_pose_start_2", 100, -60),
                               ("button_dlg_pose_restart_2", -100, -125))])
    if project.name == "ui_pause_05_sugoroku":
        stop_stage_pause(project)


# --- continue offers ---------------------------------------------------------------------------------

def price(name, x=-100, y=-60):
    # Where the sale form's button stands, beside the cancel button and inside the dialog's body.
    return (name, {"x": x, "y": y, "scaleX": 1, "scaleY": 1}, "btn_price_ruby/std", BUTTON_FRAMES)


def continue_items(buy, moves, extra=(), named=True, large=False):
    # The moves offered say what they are: their word under them, above the buttons and clear of the
    # title (content/labels.json), fitted into a dot cell's box; not where the offer's gifts fill
    # that place. A plain offer has the room to show both large: they are what it sells.
    if large:
        word = [("ui_txt_continue_moves", {"cell": "dot/dot", "x": 0, "y": 10, "scaleX": 240 / 8,
                                            "scaleY": 44 / 8}, None, 1)]
        return [price(buy), number(moves, "num_set_center/num_move", 0, 160, 1.8)] + word + list(extra)
    word = [("ui_txt_continue_moves", {"cell": "dot/dot", "x": 0, "y": 40, "scaleX": 160 / 8, "scaleY": 36 / 8},
             None, 1)] if named else []
    return [price(buy), number(moves, "num_set_center/num_move", 0, 90)] + word + list(extra)


def clear_badges():
    items = []
    for i, name in enumerate(CLEAR_BADGES):
        items.append(image(name, "badge", -120 + 40 * (i % 5), 140 + 40 * (i // 5)))
    return items


def continue_badges(x=0):
    # Which continue of the campaign this offer is, in words (content/labels.json); only one shows,
    # above the moves offered (right of the clear campaign's stamps where they show too). The words
    # are wide and take two lines (the campaign's price, then which continue): alone on the offer
    # they take its width, else the room right of the stamps, each line as large as read in a window.
    width, height = (150, 72) if x else (400, 96)
    return [word(name, x, 160 if x == 0 else 150, width, height) for name in CONTINUE_BADGES]


def clear_campaign_offers(project):
    """The serial-clear campaign's continue offers, with and without the continue campaign."""
    from gen_projects import buttons, dialog, texts
    offer = buttons("button_num_ruby_change_sale_1", "button_common_cancel_1") + texts("systemfont_1")
    dialog(project, "anm_dlg_clearcp_move", [("dlg_move_ask", "dlg_clearcp_move_ask_1", offer)], [])
    dialog(project, "anm_dlg_clearcp_move_continue_cp",
           [("dlg_move_ask", "dlg_clearcp_continue_cp_move_d_1", offer)], [])
    add_items(project, "dlg_clearcp_move_ask_1",
              continue_items("button_num_ruby_change_2_1", "num_set_center_num_move_3", clear_badges()))
    add_items(project, "dlg_clearcp_continue_cp_move_d_1",
              continue_items("button_num_ruby_change_2_1", "num_set_center_num_move_3",
                             clear_badges() + continue_badges(150)))


# A continue offer's body is tall enough for the sale banner under its title; the offer itself
# stands lower by this much.
OFFER_BODY = (8, 10)
OFFER_DROP = -60


def root_banner(project, packs):
    """The sale banner under the title; the ruby header, which the offer never shows, hidden."""
    for pack in packs:
        add_root_parts(project, pack, [("ui_banner_shop_dummy", {"cell": "banner/banner", "x": 0, "y": 200}),
                                       ("menu_header_menu_header_ruby_1", {"cell": "note/note", "x": 0, "y": 290,
                                                                           "hide": True})])
        for anim in find_pack(project, pack)["animations"]:
            initial = anim["initial"]
            initial["body"].update(scaleX=OFFER_BODY[0], scaleY=OFFER_BODY[1])
            for name, state in initial.items():
                if "instance" in state and not name.startswith("button_"):
                    state["y"] = state.get("y", 0) + OFFER_DROP


def extend_trade(project):
    add_maps(project, ["badge", "note", "banner", "gift"])
    number_packs(project)
    price_button_pack(project)
    ruby_price_button_pack(project)
    gift_pack(project)
    clear_campaign_offers(project)
    for holder in ("dlg_move_dlg_move_ask_1", "dlg_move_dlg_move_ask_2nd_1"):
        add_items(project, holder, continue_items("button_num_ruby_change_2_2", "num_set_center_num_move_1",
                                                  large=True))
    add_items(project, "dlg_move_continue_cp_dlg_ask",
              continue_items("button_num_ruby_change_2_2", "num_set_center_num_move_2", continue_badges()))
    for kind in "abc":
        # The reward list form: two rows of gifts, then the moves and the counts over the buttons.
        counts_y, moves_y = (-10, 40) if kind == "c" else (20, 90)
        extra = [("ui_dummy_systemfont_%d" % n, {"x": -100 + 100 * (n - 2), "y": counts_y}, None, 1) for n in (2, 3, 4)]
        if kind == "c":
            extra += [(name, {"x": -200 + 100 * (i % 5), "y": 200 - 70 * (i // 5)}, "gift_slot/gift_slot", 1)
                      for i, name in enumerate(GIFT_SLOTS)]
        items = continue_items("button_num_ruby_change_2_1", "num_set_center_num_move_1", extra, kind != "c")
        items = [(n, dict(st, y=moves_y) if n == "num_set_center_num_move_1" else st, t, f) for n, st, t, f in items]
        add_items(project, "dlg_gogo_quroquro_continue_" + kind, items)
    root_banner(project, ["anm_dlg_move", "anm_dlg_move_continue_cp", "anm_dlg_clearcp_move",
                          "anm_dlg_clearcp_move_continue_cp", "anm_dlg_gogo_quroquro_continue"])


def extend_sugoroku(project):
    add_maps(project, ["note", "banner"])
    number_packs(project)
    price_button_pack(project)
    ruby_price_button_pack(project)
    add_items(project, "dlg_sugoroku_continue",
              continue_items("button_num_ruby_change_2_1", "num_set_center_num_move_1",
                             # The clears still to go in the board's streak, after their word.
                             [number("num_set_right_sugoroku_clear", "num_set_right/num_2digit", 120, 150),
                              ("ui_txt_sugoroku_clear_left", {"cell": "dot/dot", "x": -10, "y": 135, "scaleX": 130 / 8,
                                                              "scaleY": 30 / 8}, None, 1)]))
    root_banner(project, ["anm_dlg_sugoroku_continue"])


def extend(project):
    if project.name in PAUSE_MENUS:
        extend_pause(project)
    elif project.name == "ui_menu_trade":
        extend_trade(project)
    elif project.name == "ui_menu_sugoroku":
        extend_sugoroku(project)
