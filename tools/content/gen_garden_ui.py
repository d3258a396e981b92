#!/usr/bin/env python3
"""The garden's project ui_garden: the main dialog with its tree frame, the background, the
roads, the flowerbeds in their looks ("act_", "off_", "clear_" by colour "a", "c", "b", ""), their
reward overlays, the gardening effect, the confirm dialog's three layouts and the storage with its
list of beds ready to garden; the road's start sign in each language (content/art/words/). Written
whole:
    bash tools/content/generate.sh
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
from gen_projects import BUTTON_FRAMES, cell, inst, shape_map, window_anim  # noqa: E402
from gen_dojo_ui import at, pack  # noqa: E402
from gen_giftbox_ui import image, list_area, number, number_packs, plain, write_whole  # noqa: E402
import number_marks  # noqa: E402

PROJECT = "ui_garden"
SUFFIXES = ["a", "c", "b", ""]
COLOURS = {"a": [230, 90, 110, 255], "c": [90, 170, 230, 255], "b": [240, 200, 60, 255], "": [170, 170, 170, 255]}
OVERLAYS = ["gift_item", "gift_room", "limit-break", "scoreup"]
BADGE_SCALE = 0.8
# The start sign's words, drawn in each language with the same cell (content/art/words/).
START_IMAGE = "ui_garden_start_words"
START = 112
START_WORDS = {"en": "START", "jp": "スタート", "zhtw": "起點"}
# Open and close sections of the main dialog: normal, back to the previous character, on to the next.
MAIN_LABELS = [["open", 0], ["opened", 6], ["close", 8], ["closed", 14], ["return_in", 15], ["return_in_end", 21],
               ["return_out", 23], ["return_out_end", 29], ["forward_in", 30], ["forward_in_end", 36],
               ["forward_out", 38], ["forward_out_end", 44]]


BED_W, BED_H = 80, 60
BED_LOOKS = [(look, s) for look in ("act", "off", "clear") for s in SUFFIXES]
BEDS_IMAGE = "ui_garden_beds"


def bed_drawing(look, suffix, ox):
    """One bed: open soil with a sprout budding in its seed's colour, a grey locked bed, or a bed
    in flower. A bed of no colour grows a white flower."""
    colour = COLOURS[suffix][:3] if suffix else [250, 250, 250]
    dark = [90, 60, 30]
    soil = [150, 100, 60] if look != "off" else [175, 168, 160]
    edge = dark if look != "off" else [120, 112, 105]
    shapes = [{"rect": [ox + 4, 14, 72, 42], "fill": soil + [255], "radius": 8, "stroke": edge, "lineWidth": 3}]
    # Furrows across the soil.
    shapes += [{"rect": [ox + 14, y, 52, 3], "fill": edge + [140], "radius": 1} for y in (28, 40)]
    green, stem = [110, 190, 80], [40, 110, 40]
    if look == "act":
        shapes += [{"rect": [ox + 38, 12, 4, 22], "fill": stem + [255], "radius": 2},
                   {"circle": [ox + 32, 16, 7], "fill": green + [255], "stroke": stem, "lineWidth": 2},
                   {"circle": [ox + 48, 16, 7], "fill": green + [255], "stroke": stem, "lineWidth": 2},
                   {"circle": [ox + 40, 8, 6], "fill": colour + [255], "stroke": dark, "lineWidth": 2}]
    elif look == "off":
        # A padlock: the bed opens once the bed before it is gardened.
        lock = [110, 105, 100]
        shapes += [{"rect": [ox + 33, 10, 14, 16], "fill": [0, 0, 0, 0], "radius": 7, "stroke": lock,
                    "lineWidth": 3},
                   {"rect": [ox + 29, 20, 22, 17], "fill": [200, 195, 190, 255], "radius": 3, "stroke": lock,
                    "lineWidth": 2}]
    else:
        shapes += [{"rect": [ox + 38, 16, 4, 20], "fill": stem + [255], "radius": 2}]
        for dx, dy in ((0, -9), (9, -3), (6, 7), (-6, 7), (-9, -3)):
            shapes.append({"circle": [ox + 40 + dx, 16 + dy, 6], "fill": colour + [255], "stroke": dark,
                           "lineWidth": 2})
        shapes.append({"circle": [ox + 40, 16, 5], "fill": [250, 210, 60, 255], "stroke": dark, "lineWidth": 1})
    return shapes


def beds_picture():
    shapes = []
    for i, (look, s) in enumerate(BED_LOOKS):
        shapes += bed_drawing(look, s, BED_W * i)
    return {"width": BED_W * len(BED_LOOKS), "height": BED_H, "background": [255, 255, 255, 0], "shapes": shapes}


def art_maps():
    beds = {"name": "ui_ga_bed", "image": BEDS_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell("%s_%s" % (look, s or "n"), BED_W, BED_H, BED_W * i) for i, (look, s) in enumerate(BED_LOOKS)]}
    extra = [shape_map("ui_ga_colour_" + (s or "n"), PROJECT + "_colour_%s.png" % (s or "n"), 16, 16, COLOURS[s],
                       [cell("dot", 16, 16)]) for s in SUFFIXES]
    # The score-up reward's amounts (the game swaps them in this map by name) and the start sign.
    garden = number_marks.badge_map("ui_garden", number_marks.GARDEN_SCORE_IMAGE,
                                    ["ui_ga_reward_score_10", "ui_ga_reward_score_20", "ui_ga_reward_limit-break"])
    start = {"name": "ui_garden_start", "image": START_IMAGE + ".png", "wrap": 0, "filter": 1,
             "cells": [cell("ui_ga_start", START, START)]}
    ground = shape_map("ui_ga_ground", PROJECT + "_ground.png", 64, 64, [150, 200, 120, 255],
                       [cell("ground", 64, 64)], 3, [90, 140, 70, 255])
    road = shape_map("ui_ga_road", PROJECT + "_road.png", 32, 32, [180, 140, 90, 255], [cell("road", 32, 32)])
    chara = shape_map("ch_dummy", PROJECT + "_ch.png", 128, 128, [250, 230, 200, 255], [cell("ch_dummy", 128, 128)],
                      3, [150, 100, 60, 255])
    room = shape_map("ui_dummy_ro", PROJECT + "_ro.png", 96, 64, [220, 200, 250, 255], [cell("ro", 96, 64)], 2)
    return [beds, garden, start, ground, road, chara, room] + extra


def start_picture(language):
    """The sign at the road's head: a green disc saying where the garden's road starts."""
    size = 34 if language == "en" else 30
    return {"width": START, "height": START, "background": [255, 255, 255, 0],
            "shapes": [{"circle": [START / 2, START / 2, START / 2 - 2], "fill": [120, 180, 90, 255],
                        "stroke": [40, 90, 30], "lineWidth": 4},
                       {"text": START_WORDS[language], "at": [START / 2, START / 2 + 7], "size": size,
                        "color": [255, 255, 255], "outline": [40, 90, 30], "outlineWidth": 2, "width": START - 16}]}


def write_art():
    number_marks.write_marks_art()
    gp.write_art(os.path.join(gp.ROOT, "content", "art", "garden"), BEDS_IMAGE, beds_picture())
    words = os.path.join(gp.ROOT, "content", "art", "words")
    for language in START_WORDS:
        gp.write_art(words if language == "en" else os.path.join(words, language), START_IMAGE,
                     start_picture(language))


def overlay_packs(packs):
    """The reward marks a bed and the confirm dialog show, one pack per kind."""
    for prefix in ("set_ga_obtain_", "set_ga_reward_", "set_ga_confirm_"):
        for kind in OVERLAYS:
            # A score or level reward is its own badge; a gift is its own icon (a square mark behind
            # it only showed round its edges, like a picture not loaded).
            items = []
            # The badge's letters read at the default window; the confirm's sits under the character.
            badge = {"scaleX": BADGE_SCALE, "scaleY": BADGE_SCALE}
            badge_y = -20 if prefix == "set_ga_confirm_" else 0
            if kind == "limit-break":
                items.append(image("ui_ga_reward_limit-break", "ui_garden/ui_ga_reward_limit-break", 0, badge_y,
                                   **badge))
            if kind == "scoreup":
                items += [image("ui_ga_reward_score_10", "ui_garden/ui_ga_reward_score_10", 0, badge_y, **badge),
                          image("ui_ga_reward_score_20", "ui_garden/ui_ga_reward_score_20", 0, badge_y, hide=True,
                                **badge)]
                if prefix == "set_ga_confirm_":
                    items.append(image("ch", "ch_dummy/ch_dummy", 0, 40, scaleX=0.5, scaleY=0.5))
            elif kind == "limit-break" and prefix == "set_ga_confirm_":
                items.append(image("ch", "ch_dummy/ch_dummy", 0, 40, scaleX=0.5, scaleY=0.5))
            elif kind == "gift_room":
                items.append(image("ro", "ui_dummy_ro/ro", 0, 0, scaleX=0.5, scaleY=0.5))
            elif kind == "gift_item":
                slot = "layout_set_gift" if prefix == "set_ga_obtain_" else "layout_set_gift_set_gift_3"
                # A bed's slot is drawn smaller than the confirmation's, its amount still at a readable size.
                scale = 1.0 if prefix == "set_ga_confirm_" else 0.6
                look = "set_gift" if prefix == "set_ga_confirm_" else "set_gift_bed"
                items.append(at(slot, "set_gift/" + look, 1, 0, 0, scaleX=scale, scaleY=scale))
            packs.append(pack(prefix + kind, [(prefix + kind, {})], items))


# A bed draws its gift slot at 0.6: its amount is drawn larger there, its digits 9 px tall, the
# widest amount's middle under the icon's; the icon higher, so that both stand above the bed and
# its button.
BED_AMOUNT_SCALE = 1.45


def gift_pack(packs):
    bed_amount = {"x": 70 * BED_AMOUNT_SCALE, "y": -29.6 + 18 * BED_AMOUNT_SCALE, "scaleX": BED_AMOUNT_SCALE,
                  "scaleY": BED_AMOUNT_SCALE}
    bed_icon = {"y": 30}
    packs.append(pack("set_gift", [("set_gift", {}),
                                   ("set_gift_bed", {"num_gift_1": bed_amount, "ui_gifticon_dummy": bed_icon})], [
        # The amount stands under the icon, clear of it, so neither hides the other.
        image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 0, 0), number("num_gift_1", 4, 30, -42, 1.0)]))


def bed_pack(packs):
    items = [image("bed", "ui_ga_bed/act_a", 0, 0),
             at("button_ga-tree", "btn/std", BUTTON_FRAMES, 0, 0, scaleX=0.5, scaleY=1.2, opacity=1),
             image("ui_ga_badge_ok", "ui_ga_colour_c/dot", 30, 25, scaleX=1.2, scaleY=1.2)]
    for prefix in ("set_ga_obtain_", "set_ga_reward_"):
        for kind in OVERLAYS:
            # Above the bed's upper left, clear of the bed and of the road down its middle.
            items.append(at(prefix + kind, "%s%s/%s%s" % (prefix, kind, prefix, kind), 1, -55, 75))
    anims = []
    for look in ("act", "off", "clear"):
        for s in SUFFIXES:
            anims.append(("%s_%s" % (look, s), {"bed": {"cell": "ui_ga_bed/%s_%s" % (look, s or "n")}}))
    packs.append(pack("layout_set_ga_frower", anims, items, frames=10))
    effect = pack("eff_gardening", [("gardening_" + s, {"ring": {"cell": "ui_ga_colour_%s/dot" % (s or "n")}})
                                    for s in SUFFIXES],
                  [image("ring", "ui_ga_colour_a/dot", 0, 0, scaleX=2, scaleY=2)], frames=20)
    for a in effect["animations"]:
        a["keys"] = {"ring": {"scaleX": [[0, 2], [19, 8]], "scaleY": [[0, 2], [19, 8]], "opacity": [[0, 255], [19, 0]]}}
    packs.append(effect)


def road_packs(packs):
    roads = [("road_start", 0.6, 0.6), ("road_on_y", 0.4, 4.7), ("road_off_y", 0.4, 4.7), ("road_on_x", 7.7, 0.4),
             ("road_off_x", 7.7, 0.4)]

    def state(name, sx, sy):
        # The garden stands a road on its end (hanging down from the line above, reaching right from
        # the step before); a player has no size for an anchor to move, so the road is drawn from its
        # origin that way.
        x = 16 * sx if name.endswith("_x") else 0
        y = -16 * sy if name.endswith("_y") else 0
        return {"road": {"x": x, "y": y, "scaleX": sx, "scaleY": sy, "opacity": 120 if "off" in name else 255}}
    packs.append(pack("ga_road", [(n, state(n, sx, sy)) for n, sx, sy in roads],
                      [image("road", "ui_ga_road/road", 0, 0)]))
    packs.append(pack("ga_bg", [("bg", {})], [image("ground", "ui_ga_ground/ground", 0, 0, scaleX=1242 / 64,
                                                    scaleY=1670 / 64)]))
    packs.append(pack("ga_start", [("start", {})], [image("start", "ui_garden_start/ui_ga_start", 0, 0)]))


def main_dialog(packs):
    frame = pack("holder_ga_tree_frame", [("ga_tree_frame", {})],
                 [plain("anc_list_item", -375, 418), plain("scroll_area", 0, 0, sizeX=750, sizeY=836)])
    packs.append(frame)
    packs.append(pack("ch_anm_garden", [("wait", {})], [image("ch", "ch_dummy/ch_dummy", 0, 0)], frames=2))
    # The garden's name below the frame's top rim (a sixteenth of the body's height, its soft edge
    # below it), where its letters stand on the light plate.
    items = [image("ui_dummy_systemfont", "dot/dot", 0, 525, scaleX=50, scaleY=5, opacity=40),
             plain("systemfont_reward", 0, 525),
             at("ch_anm_garden_wait_1", "ch_anm_garden/wait", 2, -270, 480, scaleX=0.8, scaleY=0.8),
             image("ch_0000_ungained", "ch_dummy/ch_dummy", -270, 480, scaleX=0.8, scaleY=0.8, opacity=120, hide=True),
             at("ga_tree_frame", "holder_ga_tree_frame/ga_tree_frame", 1, 0, 0)]
    parts = [{"name": "root"}, {"name": "body"}] + [p for p, _ in items]
    # The tree scrolls across the whole window: the body reaches past it so the tree stands inside.
    initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 13.6, "scaleY": 20}}
    initial.update({p["name"]: dict(s) for p, s in items})
    for b, x, y, sx, sy in (("button_common_close2_1", 0, -590, 0.5, 0.8), ("button_common_info", 280, 600, 0.5, 0.8),
                            ("button_common_return", 20, 470, 0.7, 0.9), ("button_common_forward", 200, 470, 0.7, 0.9)):
        part, state = inst(b, "btn/std", BUTTON_FRAMES)
        parts.append(part)
        state.update({"x": x, "y": y, "scaleX": sx, "scaleY": sy})
        state["instance"]["end"] = BUTTON_FRAMES - 1
        initial[b] = state
    keys = {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0], [15, 0], [21, 255], [23, 255], [29, 0], [30, 0],
                                 [36, 255], [38, 255], [44, 0]]}}
    packs.append({"name": "anm_garden_main_new", "parts": parts,
                  "animations": [window_anim("garden_main", initial, keys=keys, frames=45, labels=MAIN_LABELS)]})


CONFIRM_COUNT_SCALE = 0.85


def confirm_dialog(packs):
    layouts = []
    for count in (2, 3, 4):
        items = []
        for s in ("a", "c", "b"):
            for look in ("act", "off", "clear"):
                items.append(image("ui_ga_mission_%s_%s" % (look, s), "ui_ga_bed/%s_%s" % (look, s), -200, 220))
        for kind in OVERLAYS:
            items.append(at("set_ga_confirm_" + kind, "set_ga_confirm_%s/set_ga_confirm_%s" % (kind, kind), 1, 0, 212))
        # What the rows of materials count: the amounts the bed needs over the amounts held.
        # Each row's counts under their icons, clear of the words above and below them.
        items += [image("ui_garden_txt_needed", "ui_ga_colour_n/dot", 0, 115, scaleX=14, scaleY=2.6),
                  image("ui_garden_txt_held", "ui_ga_colour_n/dot", 0, 0, scaleX=14, scaleY=2.6)]
        for n in range(1, count + 1):
            x = -240 + 480 * (n - 0.5) / count
            items.append(at("set_ga_item_required_%d" % n, "set_ga_item/confirm", 1, x, 73))
            items.append(at("set_ga_item_starage_%d" % n, "set_ga_item/confirm", 1, x, -41))
            # The "enough" mark sits by the held material's icon corner, above its count.
            items.append(image("ui_ga_badge_ok_s_%d" % n, "ui_ga_colour_c/dot", x + 28, -30))
        # The verdict, a word of the label table; the game shows one, the gift's question until then.
        for text in ("ui_garden_txt_confirm_ch", "ui_garden_txt_confirm_gift", "ui_garden_txt_shortage",
                     "ui_garden_txt_unqualified", "ui_garden_txt_ungained"):
            items.append(image(text, "ui_ga_colour_n/dot", 0, -135, scaleX=28, scaleY=5,
                               hide=text != "ui_garden_txt_confirm_gift"))
        for b, x, y in (("button_common_ok_1", 140, -240), ("button_common_cancel_1", -140, -240),
                        ("button_common_close2_2", 0, -240)):
            # The close button, shown alone, is the small cross between the places of the two.
            small = b == "button_common_close2_2"
            items.append(at(b, "btn/std", BUTTON_FRAMES, x, y, scaleX=0.5 if small else 1.0, scaleY=0.8 if small else 1.0))
        name = "confirm_resource_%d" % count
        packs.append(pack("holder_" + name, [(name, {})], items))
        layouts.append(name)
    # The confirmation's counts: digits 9 px tall, the widest count's middle under the icon, four
    # of them side by side at the four materials' spacing.
    confirm = {"x": 70 * CONFIRM_COUNT_SCALE, "y": -36 + 18 * CONFIRM_COUNT_SCALE, "scaleX": CONFIRM_COUNT_SCALE,
               "scaleY": CONFIRM_COUNT_SCALE}
    # The storage's counts, four digits 9 px tall beside their icon (the rows stand too close for
    # them under it); a bed's counts, in its row drawn at 0.8, as tall and beside theirs as well,
    # clear of the row's plate and of their own icon's edge.
    storage = {"x": 145, "y": 0, "scaleX": 0.9, "scaleY": 0.9}
    required = {"x": 66, "y": 0, "scaleX": 1.1, "scaleY": 1.1}
    packs.append(pack("set_ga_item", [("required", {"num_3digit": required}), ("storage", {"num_4digit": storage}),
                                      ("confirm", {"num_3digit": confirm, "num_4digit": confirm})], [
        image("ui_gifticon_dummy", "ui_gifticon/ui_gifticon_coin", 0, 0, scaleX=0.6, scaleY=0.6),
        number("num_3digit", 3, 40, -20, 0.6), number("num_4digit", 4, 40, -20, 0.6)]))
    parts = [{"name": "root"}, {"name": "body"}] + [inst(n, "holder_%s/%s" % (n, n), 1)[0] for n in layouts]
    anims = []
    for shown in layouts:
        initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 9, "scaleY": 10}}
        for n in layouts:
            state = inst(n, "", 1)[1]
            state.update({"x": 0, "y": 0, "hide": n != shown})
            initial[n] = state
        anims.append(window_anim(shown, initial))
    packs.append({"name": "anm_dlg_ga_confirm", "parts": parts, "animations": anims})


# The storage panel's material slots, row by row.
STORAGE_SLOTS = [["set_item_a_%d" % n for n in (1, 2, 3)], ["set_item_b_%d" % n for n in (1, 2, 3)],
                 ["set_item_c_%d" % n for n in (1, 2, 3)], ["set_item_f_1", "set_item_f_2"]]


def storage_dialog(packs):
    """The held materials over the list of beds ready to garden, a row per bed: the character, the
    reward's mark and text, the materials it uses and the check button."""
    row = [image("base", "panel/panel", 290, 60, scaleX=17.5, scaleY=3.5),
           image("ch", "ch_dummy/ch_dummy", 60, 60, scaleX=0.7, scaleY=0.7),
           image("ui_ga_icon_limit-break", "ui_ga_colour_a/dot", 150, 60, scaleX=3, scaleY=3),
           image("ui_ga_icon_scoreup", "ui_garden/ui_ga_reward_score_10", 150, 60, scaleX=0.8, scaleY=0.8),
           plain("reward_icon_room", 150, 60),
           image("ui_ga_icon_room_base", "ui_ga_colour_n/dot", 150, 60, scaleX=4, scaleY=3),
           image("ro_0000_b", "ui_dummy_ro/ro", 150, 60, scaleX=0.6, scaleY=0.6),
           image("ro_0000_f", "ui_dummy_ro/ro", 150, 60, scaleX=0.4, scaleY=0.4, opacity=120),
           image("ui_gifticon_ruby", "ui_gifticon/ui_gifticon_coin", 150, 60, scaleX=0.7, scaleY=0.7),
           plain("systemfont_reward", 200, 92)]
    # The materials close enough together for the check button to stand right of the fourth's count
    # and inside the right rim of the row's plate (its 2 pixels stretched to 35 units).
    for n in range(1, 5):
        row.append(at("layout_set_ga_required_%d" % n, "set_ga_item/required", 1, 195 + 60 * (n - 1), 50,
                      scaleX=0.8, scaleY=0.8))
    # Wide enough for its word to read at the default window.
    row.append(at("buttongarden_l_check", "btn/std", BUTTON_FRAMES, 477, 60, scaleX=0.7, scaleY=0.9))
    packs.append(pack("set_gardening_quro", [("set_gardening_quro", {})], row))
    panel = []
    for r, names in enumerate(STORAGE_SLOTS):
        for n, name in enumerate(names):
            panel.append(at(name, "set_ga_item/storage", 1, -230 + 170 * n, 100 - 75 * r))
    packs.append(pack("holder_garden_strage", [("garden_strage", {})], panel))
    packs.append(pack("holder_garden_list", [("garden_list", {})], list_area(580, 560, 0) + [
        image("ui_garden_txt_list-empty", "ui_ga_colour_n/dot", 0, -280, scaleX=27, scaleY=3.5)]))
    items = [at("garden_strage", "holder_garden_strage/garden_strage", 1, 0, 320),
             at("garden_list", "holder_garden_list/garden_list", 1, 0, 130)]
    for b, x, y in (("button_common_close2_2", 0, -500), ("button_common_info", 260, 480)):
        part, state = at(b, "btn/std", BUTTON_FRAMES, x, y, scaleX=0.5, scaleY=0.8)
        state["instance"]["end"] = BUTTON_FRAMES - 1
        items.append((part, state))
    parts = [{"name": "root"}, {"name": "body"}] + [p for p, _ in items]
    initial = {"body": {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 10, "scaleY": 17}}
    initial.update({p["name"]: dict(st) for p, st in items})
    packs.append({"name": "anm_garden_strage", "parts": parts, "animations": [window_anim("garden_strage", initial)]})


def main():
    packs = [gp.button_pack()]
    number_packs(packs)
    gift_pack(packs)
    overlay_packs(packs)
    bed_pack(packs)
    road_packs(packs)
    main_dialog(packs)
    confirm_dialog(packs)
    storage_dialog(packs)
    write_art()
    write_whole(PROJECT, packs, art_maps())
    return 0


if __name__ == "__main__":
    sys.exit(main())
