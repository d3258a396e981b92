"""The gacha window's packs of ui_zqlist: the window frame, the page of a gacha with its flips,
the rolls of a draw; and the full-screen skip button of ui_dummy.

gen_zqlist.py calls add_packs() while it builds ui_zqlist; gen_projects.py calls
extend_ui_dummy() before it writes ui_dummy. Every name the window asks for is laid out here.
"""
import copy

from gen_projects import BUTTON_FRAMES, BUTTON_LABELS, DESIGN, button_pack, cell, inst, shape_map, window_anim

PRICE_DIGITS = ["num_set_right_num_%ddigit_1" % n for n in range(1, 5)]
SALE_DIGITS = ["num_shop_sale_%ddigit_1" % n for n in range(1, 5)]
# The window's own art: the book background and its clouds.
MAPS = [
    # The book cell itself belongs to the project's "ui_zqlist" map, which the collection draws.
    ("gacha_bg", 64, 64, [250, 235, 200, 255], ["ui_bg_sky"]),
    ("gacha_cloud", 120, 50, [255, 255, 255, 255], ["gacha_cloud"]),
    ("gacha_capsule", 160, 160, [240, 120, 160, 255], ["gacha_capsule"]),
]
# The opening of a single draw: the capsule turns until the reveal (208), the character comes out
# (to 269), the reveal sound plays over the rest.
ROLL_FRAMES = 300
GET_QURO_FRAMES = 150
SERIAL_FRAMES = 60
FLIP_FRAMES = 10


def image(parts, initial, name, cell_name, x, y, sx=1.0, sy=1.0, hide=False, opacity=255):
    parts.append({"name": name})
    initial[name] = {"cell": cell_name, "x": x, "y": y, "scaleX": sx, "scaleY": sy, "opacity": opacity}
    if hide:
        initial[name]["hide"] = True


def placed(parts, initial, name, target, frames, x, y, hide=False, **extra):
    part, state = inst(name, target, frames)
    state.update({"x": x, "y": y})
    state.update(extra)
    if hide:
        state["hide"] = True
    parts.append(part)
    initial[name] = state


def price_button(project):
    """A draw button: the face, the price digits and the sale price digits."""
    pack = copy.deepcopy(button_pack())
    pack["name"] = "btn_gacha_price"
    pack["animations"] = [a for a in pack["animations"] if a["name"] == "std"]
    anim = pack["animations"][0]
    for n, group in enumerate(PRICE_DIGITS, start=1):
        part, state = inst(group, "num_set_right/num_%ddigit" % n, 2)
        state.update({"x": 40, "y": 0, "scaleX": 0.6, "scaleY": 0.6})
        pack["parts"].append(part)
        anim["initial"][group] = state
    for n, group in enumerate(SALE_DIGITS, start=1):
        part, state = inst(group, "num_set_right/num_%ddigit" % n, 2)
        state.update({"x": -40, "y": 0, "scaleX": 0.5, "scaleY": 0.5, "hide": True})
        pack["parts"].append(part)
        anim["initial"][group] = state
    project.packs.append(pack)


def holder(project, name, kids, frames=1):
    """A plain one-frame pack 'holder_<name>/<name>' of images and instances."""
    target = "holder_%s/%s" % (name, name)
    if any(p["name"] == "holder_" + name for p in project.packs):
        return target
    parts, initial = [{"name": "root"}], {}
    for kid in kids:
        if kid[0] == "image":
            image(parts, initial, *kid[1:])
        else:
            placed(parts, initial, *kid[1:])
    project.pack("holder_" + name, parts, [{"name": name, "fps": 30, "frames": frames, "initial": initial}])
    return target


def gachapoint(project):
    return holder(project, "gacha_wnd_point", [
        ("image", "num_gachapo", "badge/badge", -60, 0),
        ("inst", "num_set_right_num_3digit_1", "num_set_right/num_3digit", 2, 0, 0),
        ("inst", "num_set_right_num_2digit_1", "num_set_right/num_2digit", 2, 70, 0)])


def pickup(project):
    return holder(project, "gacha_wnd_pickup", [
        ("image", "ch_dummy", "gacha_ch_dummy/gacha_ch_dummy", 0, 0, 2.0, 2.0),
        ("image", "anm_zqlist_ch_wait_gacha_1", "badge/badge", 80, 80, 1, 1, True),
        ("image", "anm_zqlist_ch_wait_gacha_2", "badge/badge", 80, 80, 1, 1, True),
        ("image", "ui_badge_event_2", "badge/badge", -80, 80, 1, 1, True),
        ("image", "ui_badge_new_2", "badge/badge", -80, 80, 1, 1, True),
        ("image", "ui_badge_fever_zqlist", "badge/badge", -80, 60, 1, 1, True),
        ("image", "ui_badge_get_zqlist", "badge/badge", -80, 40, 1, 1, True),
        ("image", "ui_badge_recomend", "badge/badge", -80, 20, 1, 1, True)])


def lineup_count(project):
    return holder(project, "gacha_wnd_vol", [
        ("inst", "num_set_left_2digit", "num_set_right/num_2digit", 2, -50, 0),
        ("inst", "num_set_right_2digit", "num_set_right/num_2digit", 2, 50, 0),
        ("inst", "num_set_left_1digit", "num_set_right/num_1digit", 2, -50, 0),
        ("inst", "num_set_right_1digit", "num_set_right/num_1digit", 2, 50, 0)])


def page_pack(project, vol_ids):
    """One page of a character gacha; its flips move the same parts sideways."""
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "page_panel", "panel/panel", 0, 60, 10.5, 14)
    placed(parts, initial, "anm_gacha_pickup_wait_1", pickup(project), 1, 0, 260)
    for name, x, y in [("button_gacha_qurogami_1", -170, -330), ("button_gacha_qurogami_1-sale", -170, -330),
                       ("button_gacha_qurogami_10", 170, -330), ("button_gacha_qurogami_10-sale", 170, -330),
                       ("button_gacha_gachapo_act_1", -170, -330), ("button_gacha_gachapo_not_1", -170, -330)]:
        placed(parts, initial, name, "btn_gacha_price/std", BUTTON_FRAMES, x, y,
               hide=name.endswith("-sale") or "gachapo" in name, scaleX=1.1, scaleY=1.1)
    placed(parts, initial, "button_zqlist_close_s", "btn/std", BUTTON_FRAMES, 280, 470, scaleX=0.6, scaleY=0.6)
    placed(parts, initial, "button_chara_all_event_qurogami", "btn/std", BUTTON_FRAMES, -220, 60)
    placed(parts, initial, "button_zqlist_quro_detail_1", "btn/std", BUTTON_FRAMES, 220, 60, hide=True)
    placed(parts, initial, "layout_gachapoint_1", gachapoint(project), 1, -170, -240, hide=True)
    placed(parts, initial, "layout_gachapoint", gachapoint(project), 1, -170, -400)
    vol = lineup_count(project)
    placed(parts, initial, "set_quro_kind_vol_1", vol, 1, 0, -60, hide=True)
    for v in vol_ids:
        name = "set_quro_kind_vol_%d" % v
        if name not in initial:
            placed(parts, initial, name, vol, 1, 0, -60, hide=True)
    for n in range(3, 13):
        image(parts, initial, "badge_icon_event_%d" % n, "badge/badge", -280, 470, hide=True)
    image(parts, initial, "badge_icon_new", "badge/badge", -240, 470, hide=True)
    for name in ["anm_badge_pointget_1", "anm_badge_pointget_1-double", "anm_badge_pointget_1_triple",
                 "anm_badge_pointget_10", "anm_badge_pointget_10-double", "anm_badge_pointget_10_triple"]:
        image(parts, initial, name, "badge/badge", -100, -280, hide=True)
    labels = [["open", 0], ["opened", 6], ["close", 8], ["closed", 14]]
    anims = [{"name": "main_qurogami", "fps": 30, "frames": 15, "labels": labels, "initial": initial,
              "keys": {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}}}]
    for side, out_x, in_x in (("left", -750, 750), ("right", 750, -750)):
        anims.append({"name": "flip_qurogami_%s_out" % side, "fps": 30, "frames": FLIP_FRAMES,
                      "labels": [["close", 0], ["closed", FLIP_FRAMES - 1]], "initial": copy.deepcopy(initial),
                      "keys": {"root": {"x": [[0, 0], [FLIP_FRAMES - 1, out_x]]}}})
        anims.append({"name": "flip_qurogami_%s_in" % side, "fps": 30, "frames": FLIP_FRAMES,
                      "labels": [["open", 0], ["opened", FLIP_FRAMES - 1]], "initial": copy.deepcopy(initial),
                      "keys": {"root": {"x": [[0, in_x], [FLIP_FRAMES - 1, 0]]}}})
    for a in anims:
        a["canvas"] = DESIGN
        a["pivot"] = [0.5, 0.5]
    project.pack("anm_gacha_main_inside_ac", parts, anims)


def main_pack(project):
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "ui_bg_gacha", "gacha_bg/ui_bg_sky", 0, 0, 750 / 64.0, 1334 / 64.0)
    for n, (x, y) in enumerate([(-250, 520), (60, 580), (260, 470)], start=1):
        image(parts, initial, "ui_bg_cloud_%d" % n, "gacha_cloud/gacha_cloud", x, y, hide=True)
    image(parts, initial, "ui_banner_shop_dummy", "ui_news_s/ui_news_s", 0, 420, 1.6, 0.7, hide=True)
    # The flick area lies behind the page: the page's buttons take their own touches first.
    placed(parts, initial, "button_zqlist_gacha_area_flick_1", "btn/std", BUTTON_FRAMES, 0, 160,
           scaleX=4.6, scaleY=9.0, opacity=0)
    parts.append({"name": "inside"})
    initial["inside"] = {"x": 0, "y": 0}
    image(parts, initial, "ui_txt_quro_attention", "badge/badge", 0, -520, 8, 0.6, hide=True)
    placed(parts, initial, "button_zqlist_gacha_list_1", "btn/std", BUTTON_FRAMES, -280, -560,
           scaleX=0.7, scaleY=0.7)
    parts.append({"name": "menu_header_menu_header_1"})
    initial["menu_header_menu_header_1"] = {"x": 0, "y": 620}
    project.pack("anm_gacha_main", parts, [window_anim("main_gacha", initial)])


def roll_packs(project):
    reveal = holder(project, "gacha_wnd_reveal", [("image", "ch_dummy_1", "gacha_capsule/gacha_capsule", 0, 0)])
    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    placed(parts, initial, "ch_gacha_2_ch_gacha_open_1", reveal, 1, 0, 0)
    capsule = {"scaleX": [[0, 0.2], [208, 1.5], [269, 1.0]], "rotZ": [[0, 0], [208, 720]]}
    single = ["gacha_open_quro", "gacha_open_tapi", "gacha_open_beginner", "gacha_open_event_a",
              "gacha_open_event_b", "gacha_open_event_c"]
    project.pack("anm_gacha_open", parts, [
        {"name": n, "fps": 30, "frames": ROLL_FRAMES, "initial": copy.deepcopy(initial), "canvas": DESIGN,
         "pivot": [0.5, 0.5], "keys": {"ch_gacha_2_ch_gacha_open_1": capsule}} for n in single])

    serial_parts, serial_initial = [{"name": "root"}], {}
    image(serial_parts, serial_initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    image(serial_parts, serial_initial, "roll_capsules", "gacha_capsule/gacha_capsule", 0, 0)
    placed(serial_parts, serial_initial, "button_skip_all_skip_all_1", "btn/std", BUTTON_FRAMES, 250, -560)
    serial = ["gacha_open_quro_10", "gacha_open_beginner_10", "gacha_open_event_a_10", "gacha_open_event_b_10",
              "gacha_open_event_c_10"]
    project.pack("anm_gacha_open_10", serial_parts, [
        {"name": n, "fps": 30, "frames": SERIAL_FRAMES, "initial": copy.deepcopy(serial_initial), "canvas": DESIGN,
         "pivot": [0.5, 0.5], "keys": {"roll_capsules": {"rotZ": [[0, 0], [SERIAL_FRAMES - 1, 1080]]}}}
        for n in serial])

    one_parts, one_initial = [{"name": "root"}], {}
    image(one_parts, one_initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    placed(one_parts, one_initial, "ch_gacha_2_ch_gacha_open_1", reveal, 1, 0, 0)
    placed(one_parts, one_initial, "button_skip_all_skip_all_1", "btn/std", BUTTON_FRAMES, 250, -560)
    one = ["gacha_open_quro10_2", "gacha_open_beginner_2", "gacha_open_event_a10_2", "gacha_open_event_b10_2",
           "gacha_open_event_c10_2"]
    project.pack("anm_gacha_open_10_2", one_parts, [
        {"name": n, "fps": 30, "frames": GET_QURO_FRAMES, "initial": copy.deepcopy(one_initial), "canvas": DESIGN,
         "pivot": [0.5, 0.5], "keys": {"ch_gacha_2_ch_gacha_open_1": {"rotZ": [[0, 0], [113, 360]]}}}
        for n in one])


BOX_PLACES = 12
BOX_FRAMES = 460


def box_packs(project):
    """The box roll (turn to 259, open to 332, the board to the end), its places and flare."""
    pparts, pinit = [{"name": "root"}], {}
    image(pparts, pinit, "ui_dummy_bx", "ui_dummy_bx/ui_dummy_bx", 0, 0, 0.6, 0.6)
    image(pparts, pinit, "ch_dummy", "ch_dummy/ch_0000_r", 0, 10, 0.5, 0.5)
    placed(pparts, pinit, "num_box_kuji_1", "num_badge_max_score/num", 1, 0, -30, scaleX=0.5, scaleY=0.5)
    image(pparts, pinit, "badge_icon_event", "badge/badge", 25, 25, 0.6, 0.6, hide=True)
    placed(pparts, pinit, "button_dummy_chara", "btn/std", BUTTON_FRAMES, 0, 0, scaleX=0.45, scaleY=1.2, opacity=0)
    places = []
    for name, tint in (("box_quro_act", 255), ("box_quro_got", 140), ("box_quro_wait", 255)):
        init = copy.deepcopy(pinit)
        init["ch_dummy"]["opacity"] = tint
        if name == "box_quro_wait":
            init["ch_dummy"]["hide"] = True
        places.append({"name": name, "fps": 30, "frames": 10, "initial": init})
    project.pack("set_box_quro", pparts, places)

    project.pack("eff_flare_get_box", [{"name": "root"}, {"name": "flare"}], [{
        "name": "eff_flare_get_box", "fps": 30, "frames": 30,
        "initial": {"flare": {"cell": "badge/badge", "x": 0, "y": 0, "scaleX": 2, "scaleY": 2}},
        "keys": {"flare": {"rotZ": [[0, 0], [29, 360]]}}}])

    board_kids = []
    for n in range(1, BOX_PLACES + 1):
        x, y = -250 + 100 * ((n - 1) % 6), 100 - 110 * ((n - 1) // 6)
        board_kids.append(("image", "set_box_quro_%d" % n, "dot/dot", x, y, 0.1, 0.1))
        board_kids.append(("image", "eff_flare_get_box_%d" % n, "dot/dot", x, y, 0.1, 0.1))
    board = holder(project, "gacha_wnd_box_board", board_kids)

    parts, initial = [{"name": "root"}], {}
    image(parts, initial, "roll_bg", "panel/panel", 0, 0, 750 / 64.0, 1334 / 64.0, opacity=230)
    image(parts, initial, "ui_dummy_bx", "ui_dummy_bx/ui_dummy_bx", 0, 200, 2, 2)
    placed(parts, initial, "num_box_kuji_num_box_kuji_1", "num_badge_max_score/num", 1, 0, 60)
    placed(parts, initial, "set_box_list_box_1", board, 1, 0, -250, hide=True)
    project.pack("anm_gacha_open_box", parts, [{
        "name": "gacha_open_box", "fps": 30, "frames": BOX_FRAMES, "initial": initial, "canvas": DESIGN,
        "pivot": [0.5, 0.5], "keys": {"ui_dummy_bx": {"rotZ": [[0, 0], [259, 30], [332, 0]]},
                                      "set_box_list_box_1": {"hide": [[0, True], [332, False]]}}}])


def add_maps(project):
    have = {m["name"] for m in project.maps}
    for name, w, h, color, cells in MAPS:
        if name not in have:
            project.maps.append(shape_map(name, "ui_zqlist_%s.png" % name, w * len(cells), h, color,
                                          [cell(c, w, h, w * i) for i, c in enumerate(cells)], 2))


def add_packs(project, vol_ids=range(0, 16)):
    add_maps(project)
    price_button(project)
    page_pack(project, vol_ids)
    main_pack(project)
    roll_packs(project)
    box_packs(project)


def extend_ui_dummy(project):
    """ui_dummy's full-screen, see-through button that skips a roll."""
    project.maps.append(shape_map("clear", "ui_dummy_clear.png", 8, 8, [255, 255, 255, 0], [cell("clear", 8, 8)]))
    project.pack("btn_clear", [{"name": "root"}, {"name": "_hit_area"}], [{
        "name": "std", "role": "button", "fps": 30, "frames": BUTTON_FRAMES, "labels": BUTTON_LABELS,
        "initial": {"_hit_area": {"cell": "clear/clear", "opacity": 0, "x": 0, "y": 0,
                                  "scaleX": DESIGN[0] / 8.0, "scaleY": DESIGN[1] / 8.0}}}])
    part, state = inst("button_dummy_dummy_all_1", "btn_clear/std", BUTTON_FRAMES)
    state.update({"x": 0, "y": 0})
    project.pack("layout_button_dummy", [{"name": "root"}, part], [{
        "name": "dummy_all", "fps": 30, "frames": 2, "initial": {"button_dummy_dummy_all_1": state},
        "canvas": DESIGN, "pivot": [0.5, 0.5]}])
    return project
