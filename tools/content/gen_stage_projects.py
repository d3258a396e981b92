#!/usr/bin/env python3
"""Writes the stage dialogs' animation-project description (content/abp/ui_menu_stage_01_normal.json):
the stage information dialog (normal and boss layouts) and the result dialog (clear and failed
layouts, normal and trial), drawn from plain shapes, and the pictures of the item caption's lines
in each language (content/art/words/, drawn by arttool); the boost badge's rates are number_marks.py's, the
badges and marks of the deck, the items, the tickets, the ranking and the campaign stage_marks.py's.

The description is checked in; run this after changing it:
    python3 tools/content/gen_stage_projects.py
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_projects import (BUTTON_FRAMES, WINDOW_LABELS, Project, button_pack, buttons, cell,  # noqa: E402
                          common_maps, dialog, digit_parts, inst, num_cells, shape_map, texts, window_anim)
import gen_projects  # noqa: E402
import gen_tutorial_ui  # noqa: E402
import number_marks  # noqa: E402
import stage_marks  # noqa: E402

NAME = "ui_menu_stage_01_normal"
# A ranking row's width, as the stage dialog lays its rows out.
ROW_W = 196

# Number layouts the dialogs draw on: pack, animation, kind (1 right aligned, 0 digit counts), digits.
NUMBERS = {
    "num_set_right": [("num_3digit", 1, 3), ("num_4digit", 1, 4), ("num_6digit", 1, 6), ("num_7digit", 1, 7),
                      ("num_9digit", 1, 9)],
    "num_set_center": [("num_prepare_stage", 0, 4)],
}
# Number parts by name and the layout they show.
NUMBER_PARTS = {
    "num_set_l_num_prepare_stage_1": "num_set_center/num_prepare_stage",
    "num_9digit": "num_set_right/num_9digit",
    "num_3digit": "num_set_right/num_3digit",
    "num_3digit_2": "num_set_right/num_3digit",
    "num_set_right_num_9digit_1": "num_set_right/num_9digit",
    "num_set_right_num_7digit_1": "num_set_right/num_7digit",
    "num_set_right_num_7digit_2": "num_set_right/num_7digit",
}


def number_packs(p):
    for pack, anims in NUMBERS.items():
        names, parts, animations = set(), [{"name": "root"}], []
        for anim, kind, count in anims:
            if kind == 0:
                front, back = "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d"
            else:
                front, back = "ui_num_w_%d", "ui_num_b_%d"
            # Prices and points are written as the header writes coins, a comma between the
            # thousands ("1,000", not "1000").
            ps, initial = digit_parts(front, back, kind, count, "center" if pack.endswith("center") else "right",
                                      comma_from=4)
            for part in ps:
                if part["name"] not in names:
                    names.add(part["name"])
                    parts.append(part)
            animations.append({"name": anim, "fps": 30, "frames": 2, "initial": initial})
        p.pack(pack, parts, animations)


# The word beside a number of the result (content/labels.json): what the number counts. The rank's
# second number (the English one) stands in the first one's place and shares its word.
NUMBER_NAMES = {"num_9digit": "ui_txt_result_score", "num_3digit_2": "ui_txt_result_clover",
                "num_3digit": "ui_txt_result_coin", "num_set_right_num_9digit_1": "ui_txt_result_best",
                "num_set_right_num_7digit_1": "ui_txt_result_worldrank", "num_3digit_fes": "ui_txt_result_fespoint"}


# Numbers whose word leaves room for a wider number in their place: the board game's bonus stage
# shows its coins on a four-digit part where the others show three.
WORD_DIGITS = {"num_3digit": 4}
# Counts that are often a digit or two in a slot for more stand under their word, the widest value
# centred on it, so that a short count still stands by its word and the word comes first, as the
# score's and the best score's do beside theirs.
WORD_OVER = ("num_3digit_2", "num_3digit")
WORD_OVER_WIDTH = 160
# Long counters whose values mostly fill a few of their places stand under their word too, the word
# over the room's right end, where every value ends.
WORD_OVER_END = ("num_set_right_num_9digit_1", "num_set_right_num_7digit_1")
# The number words' boxes: their letters stand 9 px tall at the default window.
WORD_H = 46
WORD_WIDTH = 130
# The modes' own counters (fest, event and craft points, the board game's dice and points) stand in
# one row under the best score's, each under its word, ending where the word's box ends: a short
# value stays by its word however wide its room. Their words are longer than the common rows', and
# take a wider box to stay as tall.
MODE_ROW_Y = -62
MODE_WORD_WIDTH = 220
MODE_WORDS = ("num_3digit_fes",)


def word_over_end(name, x, y, width):
    """A word's part over a right-aligned number anchored at (x, y), its box ending at the anchor:
    a dot sized to the box (the word is fitted into its cell's box)."""
    return {"name": name}, {"cell": "dot/dot", "x": x - width / 2, "y": y + 3 + WORD_H / 2, "scaleX": width / 8,
                            "scaleY": WORD_H / 8}


def digits_of(target):
    return int(target.split("num_")[-1].split("digit")[0])


def number_word(item, target, x, y):
    """The word part of a right-aligned number anchored at (x, y): just left of its widest value,
    level with its digits (or over its widest value, for the counts of WORD_OVER, or over the room's
    right end, for those of WORD_OVER_END); a dot sized to the word's box (the word is fitted into its cell's box)."""
    if item in WORD_OVER:
        width = WORD_OVER_WIDTH
        word_x, word_y = x - 14 - 14 * digits_of(target), y + 3 + WORD_H / 2
    elif item in WORD_OVER_END or item in MODE_WORDS:
        return word_over_end(NUMBER_NAMES[item], x, y, MODE_WORD_WIDTH if item in MODE_WORDS else WORD_OVER_WIDTH)
    else:
        width = WORD_WIDTH
        word_x, word_y = x - 28 * WORD_DIGITS.get(item, digits_of(target)) - 14 - 10 - width / 2, y - 18
    return {"name": NUMBER_NAMES[item]}, {"cell": "dot/dot", "x": word_x, "y": word_y, "scaleX": width / 8,
                                          "scaleY": WORD_H / 8}


# Where the result's common rows stand (a number's anchor is its right end, its digits hang below
# it): the score on top, clovers and coins side by side each under its word (the coins' four-digit
# form centred where the three-digit one is), the best score and the world rank side by side each
# under its word (the rank's number that takes a sign after it, "1位", a little left of the English
# one, so that the sign stays inside the frame; the off-list mark and the placeholder in the number's
# place); the rows a mode adds below them, two to a row, left and right.
RESULT_PLACES = {"num_9digit": (150, 200), "num_3digit_2": (-64, 110), "num_3digit": (176, 110),
                 "num_set_right_num_4digit_1": (190, 110), "num_set_right_num_9digit_1": (-10, 22),
                 "num_set_right_num_7digit_1": (200, 22), "num_set_right_num_7digit_2": (210, 22),
                 "ui_txt_num_rank": (203, 4), "ui_txt_num_rank_out": (160, 4), "num_rank": (160, 4),
                 "ui_dialog_stage_a": (-150, -60), "ui_dialog_stage_hardmode": (-150, -60),
                 "num_set_l_num_prepare_stage_1": (-47, -42)}
# A clear's plate names the stage and its number stands beside it, as on the stage's dialog: the
# word's box narrower than a failed result's (which names the mode), the number just right of it,
# clear of the event points' word further right.
CLEAR_PLATE = {"x": -185, "scaleX": 130 / 8}
# The rank's sign: a word box just right of the ones digit, level with the digits, its letters as
# tall as the digits; shown by the game in the languages that write one.
RANK_SIGN = {"cell": "dot/dot", "scaleX": 64 / 8, "scaleY": 51 / 8, "hide": True}
# The title takes the frame's top edge: the rows start below it.
RESULT_SPOTS = [(-150, -60), (150, -60), (-150, -110), (150, -110), (-150, -152), (150, -152)]
# Looks the game shows one of at a time stand on the first one's spot: the fest term's frames and
# captions.
RESULT_STACKED = {"ui_fes_txt_stage_a": "ui_dialog_stage_fes-a", "ui_dialog_stage_fes-b": "ui_dialog_stage_fes-a",
                  "ui_fes_txt_stage_b": "ui_dialog_stage_fes-a", "ui_dialog_stage_fes-c": "ui_dialog_stage_fes-a",
                  "ui_fes_txt_stage_c": "ui_dialog_stage_fes-a"}
# Parts with nothing drawn of their own: the placeholder's holder takes the game's sprite.
RESULT_UNDRAWN = ("num_rank",)
# A result that shows only the play's rows (the score, the clovers and the coins: the dojo's) ends
# under them: its one button and its character (below the coins) stand on the row under them, the frame's
# lower rim under that row, and the whole dialog is lowered to stand in the window's middle again.
# Layout units: the row's middle 10, the frame from the result's top (296) to -80.
SHORT_ROW_Y = 10
SHORT_TOP, SHORT_BOTTOM = 296, -80
SHORT_DROP = -(SHORT_TOP + SHORT_BOTTOM) / 2
SHORT_BODY = {"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 9, "scaleY": (SHORT_TOP - SHORT_BOTTOM) / 64}
SHORT_BUTTON = (-60, SHORT_ROW_Y + SHORT_DROP)
SHORT_CHARACTER_SPOT = {"x": 168, "y": SHORT_ROW_Y - 45 + SHORT_DROP}


# The result's character with its flags stands below the rows of every result form: between the
# two buttons of the stage dialogs' results, right of the mode results' buttons (the dinner's rows
# reach there, but it shows no character). The spot is its flags' middle, the face above them.
CHARACTER_SPOT = {"x": 0, "y": -180}
MODE_CHARACTER_SPOT = {"x": 168, "y": -190}
# The results' buttons stand on one row over the frame's lower rim.
RESULT_BUTTON_Y = -180

STAGE_PLATES = ("ui_dialog_stage_a", "ui_dialog_stage_hardmode")
CLOSE_CORNER = {"x": 220, "y": 214, "scaleX": 0.75, "scaleY": 0.75}
# The result's frame reaches higher than the stage dialog's own: room over the rows of every mode
# for the title and the common rows, each count under or beside its word.
RESULT_RISE = 40
RESULT_BODY = {"cell": "frame/frame", "x": 0, "y": RESULT_RISE / 2, "scaleX": 9, "scaleY": 8 + RESULT_RISE / 64}
# Its close button stands level with the title (60 under the frame's top), whole inside the frame's
# rim (a 4-point border of 64) and clear of its soft inner edge; a little narrower than the stage
# dialog's, so that the longest title keeps nearly its whole size beside it.
RESULT_CLOSE = {"x": 196, "y": RESULT_RISE + 196, "scaleX": 0.6, "scaleY": 0.7}
# The stage dialogs reach lower than the results: the caption of the plain pieces has a row of its
# own over the team, the item faces are tall enough for two lines of words, under the item prices (a
# free item's word and its time left, one under the other) a line says what the chosen item does,
# and the play button stands under that line.
FREE_ROOM = 48
CAPTION_ROOM = 136 + FREE_ROOM
PREPARE_BODY = {"cell": "frame/frame", "x": 0, "y": -CAPTION_ROOM / 2, "scaleX": 9,
                "scaleY": (512 + CAPTION_ROOM) / 64}
PLAY_BUTTON = {"y": -212 - CAPTION_ROOM, "scaleY": 1.0}
# The friends' strip (its rows 490 x 146) on a plate of its own, whose rim stands clear of the rows,
# its middle under the stage dialogs' and the results' frames, a little below their lower edges.
STRIP_PLATE = (514, 170)
STRIP_Y_PREPARE = -256 - CAPTION_ROOM - 10 - STRIP_PLATE[1] // 2
STRIP_Y_RESULT = RESULT_RISE // 2 - 276 - 10 - STRIP_PLATE[1] // 2
# A hard-mode stage's play button says so ("Hard mode"): on a wider face its word stands as tall as
# Play's, clear of the ticket buttons either side.
HARD_PLAY_BUTTON = dict(PLAY_BUTTON, scaleX=1.35)
# The ticket buttons' faces either side of it.
TICKET_FACE = (128, 56)
# The dialog's words are fitted into boxes this tall: their capitals stand 9 px at the default window.
WORD_BOX_H = 43
# The word naming the stage number, left of the number's widest value, which steps right to give
# it room; the turn word ends left of it.
STAGE_WORD = ("ui_txt_prepare_stage", {"cell": "dot/dot", "x": 6, "y": 132, "scaleX": 118 / 8,
                                       "scaleY": WORD_BOX_H / 8}, False)
STAGE_NUMBER_X = 138


def stage_word(project, content):
    add_to_pack(project, "holder_" + content, [STAGE_WORD])
    place(project, "holder_" + content, "num_set_l_num_prepare_stage_1", x=STAGE_NUMBER_X)


def holder(p, name, items, plain_cells=(), places=None, close=CLOSE_CORNER):
    """A layout part's own pack: buttons, number parts (with their names on their left) and plain
    parts at rows from the top, or at their places when given; the close button at `close`."""
    parts, initial = [{"name": "root"}], {}
    y = 150
    for item in items:
        if places and item in places:
            x, at = places[item]
            if item in NUMBER_PARTS:
                part, state = inst(item, NUMBER_PARTS[item], 1)
                parts.append(part)
                initial[item] = dict(state, x=x, y=at)
                if item in NUMBER_NAMES:
                    word, word_state = number_word(item, NUMBER_PARTS[item], x, at)
                    parts.append(word)
                    initial[word["name"]] = word_state
                continue
            parts.append({"name": item})
            initial[item] = {"x": x, "y": at}
            if item in STAGE_PLATES:
                initial[item].update({"cell": "dot/dot", "scaleX": 216 / 8, "scaleY": 50 / 8,
                                      "hide": item != STAGE_PLATES[0]})
            elif item == "ui_txt_num_rank_out":
                initial[item].update({"cell": "dot/dot", "scaleX": 5, "scaleY": 1, "hide": True})
            elif item == "ui_txt_num_rank":
                initial[item].update(RANK_SIGN)
            continue
        if item.startswith("button_"):
            bp, bi = inst(item, "btn/std", BUTTON_FRAMES)
            bi.update({"x": 180, "y": 200})
            if item == "button_common_close_1":
                # In the top right corner, a little smaller: the title keeps its line beside it.
                bi.update(close)
            parts.append(bp)
            initial[item] = bi
        elif item in NUMBER_PARTS:
            np_, ni = inst(item, NUMBER_PARTS[item], 1)
            ni.update({"x": 120, "y": y})
            parts.append(np_)
            initial[item] = ni
            if item in NUMBER_NAMES:
                word, word_state = number_word(item, NUMBER_PARTS[item], 120, y)
                parts.append(word)
                initial[word["name"]] = word_state
            y -= 60
        else:
            parts.append({"name": item})
            initial[item] = {"x": -150, "y": y}
            if item in STAGE_PLATES:
                # The result's plate says what kind of stage it was (the label table's words for
                # this pack); the game shows one of the two.
                initial[item].update({"cell": "dot/dot", "scaleX": 216 / 8, "scaleY": 50 / 8,
                                      "hide": item != STAGE_PLATES[0]})
            elif item in plain_cells:
                initial[item].update({"cell": "dot/dot", "scaleX": 3, "scaleY": 3})
            y -= 30
    p.pack("holder_" + name, parts, [{"name": name, "fps": 30, "frames": 1, "initial": initial}])


def main():
    p = Project(NAME, common_maps(NAME) + [num_cells()])
    p.packs.append(button_pack())
    number_packs(p)

    prepare_items = ["button_common_close_1", "num_set_l_num_prepare_stage_1", "sub_normal_1", "sub_normal_2",
                     "sub_normal_3", "sub_normal_4"]
    holder(p, "dlg_prepare_normal", prepare_items, plain_cells=["sub_normal_1"])
    holder(p, "dlg_stage_prepare_boss", prepare_items)
    result_common = ["button_common_close_1", "num_9digit", "num_3digit_2", "num_3digit", "ui_dialog_stage_a",
                     "ui_dialog_stage_hardmode"]
    holder(p, "dlg_clear", result_common + ["num_set_l_num_prepare_stage_1", "num_set_right_num_9digit_1",
                                            "num_set_right_num_7digit_1", "num_set_right_num_7digit_2", "ui_txt_num_rank", "ui_txt_num_rank_out",
                                            "num_rank"], plain_cells=STAGE_PLATES, places=RESULT_PLACES,
           close=RESULT_CLOSE)
    for plate in STAGE_PLATES:
        place(p, "holder_dlg_clear", plate, **CLEAR_PLATE)
    holder(p, "dlg_failed", result_common, plain_cells=STAGE_PLATES, places=RESULT_PLACES, close=RESULT_CLOSE)
    holder(p, "dlg_prepare_trial", prepare_items, plain_cells=["sub_normal_1"])
    holder(p, "dlg_item_free_end", ["button_common_ok_2"] + ["set_item_free_%d" % n for n in range(1, 11)],
           plain_cells=["set_item_free_1"])

    layouts = ["dlg_prepare_normal", "dlg_stage_prepare_boss", "dlg_clear", "dlg_failed", "dlg_prepare_trial",
               "dlg_item_free_end"]
    own = {
        "prepare": ["button_all_play_1", "button_stage_hardmode_play_1"],
        "result": ["result_retry", "hardmode_result_retry", "result_next"],
        "end": [],
    }
    parts = [{"name": "root"}, {"name": "body"}, {"name": "scroll_ranking"}, {"name": "badge_clearcp_con"},
             {"name": "anm_button_item_a-4"}, {"name": "qurogami_clear"}, {"name": "qurogami_failed"}]
    for b in own["prepare"] + own["result"]:
        parts.append(inst(b, "btn/std", BUTTON_FRAMES)[0])
    for h in layouts:
        parts.append(inst(h, "holder_" + h + "/" + h, 1)[0])

    # animation, kind, shown layouts
    anims = [("anm_dlg_prepare", "prepare", ["dlg_prepare_normal"]),
             ("anm_dlg_prepare_boss", "prepare", ["dlg_stage_prepare_boss"]),
             ("anm_dlg_result", "result", ["dlg_clear", "dlg_failed"]),
             ("anm_dlg_result_trial", "result", ["dlg_clear", "dlg_failed"]),
             ("anm_dlg_prepare_trial", "prepare", ["dlg_prepare_trial"]),
             ("anm_dlg_item_free_end", "end", ["dlg_item_free_end"])]
    animations = []
    for name, kind, shown in anims:
        body = dict(PREPARE_BODY) if kind == "prepare" else dict(RESULT_BODY) if kind == "result" else {
            "cell": "frame/frame", "x": 0, "y": 0, "scaleX": 9, "scaleY": 8}
        initial = {"body": body,
                   "qurogami_clear": dict(CHARACTER_SPOT), "qurogami_failed": dict(CHARACTER_SPOT)}
        for i, b in enumerate(own["prepare"] + own["result"]):
            bi = inst(b, "btn/std", BUTTON_FRAMES)[1]
            mine = b in own[kind]
            index = own[kind].index(b) if mine else 0
            # The result's buttons stand clear of the frame's rim.
            bi.update({"x": -170 + 170 * index if kind == "result" else 0,
                       "y": RESULT_BUTTON_Y if kind == "result" else -200, "hide": not mine})
            if b in own["prepare"]:
                bi.update(HARD_PLAY_BUTTON if b == "button_stage_hardmode_play_1" else PLAY_BUTTON)
            initial[b] = bi
        initial["hardmode_result_retry"]["x"] = -170
        for h in layouts:
            hi = inst(h, "", 1)[1]
            hi["hide"] = h not in shown
            initial[h] = hi
        # The writer reads "hide" from the keys only: a hidden part is hidden from frame 0 on. A
        # layout keeps it in its first state too, so the words tool titles the layout on the frame
        # of the dialog that shows it.
        keys = {}
        for part, values in initial.items():
            if values.pop("hide", False):
                keys[part] = {"hide": [[0, True]]}
                if part in layouts:
                    values["hide"] = True
        animations.append(window_anim(name, initial, keys))
    p.pack(NAME, parts, animations)
    forms = stage_forms(p, NAME, prepare_items)
    panels(p, ["dlg_prepare_normal", "dlg_stage_prepare_boss", "dlg_prepare_trial"] + forms)
    score_panels(p, ["dlg_prepare_normal", "dlg_stage_prepare_boss", "dlg_prepare_trial", "dlg_stage_prepare_boss_2"],
                 [f for f in forms if STAGE_FORMS[f]])
    mission_panels(p, ["dlg_prepare_normal", "dlg_stage_prepare_boss", "dlg_prepare_trial"] + forms)
    for content in ["dlg_prepare_normal", "dlg_stage_prepare_boss", "dlg_prepare_trial"] + forms:
        stage_word(p, content)
    gogo_medals(p, NAME)
    stage_extras(p, NAME, ["dlg_prepare_normal", "dlg_stage_prepare_boss", "dlg_prepare_trial"] + forms)
    character_packs(p)
    event_results(p)
    p.write(".")
    for name, forms in MODE_PROJECTS.items():
        mode_project(name, forms)
    ui_clear_cp()
    ui_clear_ticket()
    ui_info()
    write_caption_art()
    stage_marks.write_stage_art()
    return 0


# The event-point results: the clear and failed layouts again, each with the event point panel,
# and the animation that shows them. Added after the dialog's own packs, which stay as they are.
EVENT_RESULTS = {"dlg_clear_event": "dlg_clear", "dlg_failed_event": "dlg_failed"}


def event_results(project):
    points = "layout_puzzle_eventpoint"
    number, number_initial = inst("num_set_right_num_3digit_1", "num_set_right/num_3digit", 1)
    # The number under its word, the panel's origin the number's anchor.
    number_initial.update({"x": 0, "y": 0})
    word, word_state = word_over_end("ui_txt_result_eventpoint", 0, 0, MODE_WORD_WIDTH)
    project.pack(points, [{"name": "root"}, word, number],
                 [{"name": points, "fps": 30, "frames": 1,
                   "initial": {word["name"]: word_state, "num_set_right_num_3digit_1": number_initial}}])
    packs = {entry["name"]: entry for entry in project.packs}
    for layout, base in EVENT_RESULTS.items():
        entry = copy.deepcopy(packs["holder_" + base])
        entry["name"] = "holder_" + layout
        entry["parts"].append(inst(points, points + "/" + points, 1)[0])
        for a in entry["animations"]:
            a["name"] = layout
            # The event points stand right of the stage's plate, under the rank.
            a["initial"][points] = dict(inst(points, "", 1)[1], x=MODE_PLACES[points][0], y=MODE_PLACES[points][1])
        project.packs.append(entry)
    root = packs[NAME]
    root["parts"] += [inst(layout, "holder_" + layout + "/" + layout, 1)[0] for layout in EVENT_RESULTS]
    result = next(a for a in root["animations"] if a["name"] == "anm_dlg_result")
    shown = copy.deepcopy(result)
    shown["name"] = "anm_dlg_result_event"
    for a in root["animations"]:
        for layout in EVENT_RESULTS:
            # Hidden from the start too, so the words tool titles the layout on the result's frame,
            # not on the (taller) stage dialog's.
            a["initial"][layout] = dict(inst(layout, "", 1)[1], hide=True)
            a["keys"][layout] = {"hide": [[0, True]]}
    for layout, base in EVENT_RESULTS.items():
        shown["initial"][layout] = inst(layout, "", 1)[1]
        shown["keys"][base] = {"hide": [[0, True]]}
        # Hidden from the start too, so the words tool titles the event layout, not the plain one.
        shown["initial"][base]["hide"] = True
    root["animations"].append(shown)


# The result forms of the fest, dinner and board-game projects: animation -> (clear layout, failed
# layout, its root buttons in row order), each layout's own parts and the root's badges. The dinner
# hard-mode retry lies over the plain one. Parts of
# a layout: buttons, number parts (name -> number layout) and plain parts; "layout_" panels and
# "dlg_result_challenge_" rows get players of their own.
RESULT_COMMON = ["button_common_close_1", "num_9digit", "num_3digit_2", "num_3digit", "num_set_right_num_9digit_1",
                 "num_set_right_num_7digit_1", "num_set_right_num_7digit_2", "ui_txt_num_rank", "ui_txt_num_rank_out",
                 "num_rank"]
# The best score and the world rank are drawn for a clear only, and never on the dojo's and the
# craft's results: those layouts hold the play's own rows only, so that no word stands there naming
# nothing.
RESULT_PLAY = RESULT_COMMON[:4]
RESULT_RECORDS = RESULT_COMMON[4:]
RESULT_FORMS = {
    "ui_menu_stage_02_fes": {
        "forms": [("anm_dlg_result_fes", "dlg_clear_fes", "dlg_failed_fes", ["result_retry", "fes_result_close"])],
        "parts": RESULT_COMMON + ["num_3digit_fes", "set_fes_scoreup-bonus", "ui_dialog_stage_fes-a",
                                  "ui_fes_txt_stage_a", "ui_dialog_stage_fes-b", "ui_fes_txt_stage_b",
                                  "ui_dialog_stage_fes-c", "ui_fes_txt_stage_c"],
        "badges": []},
    "ui_menu_stage_03_dojo": {
        "forms": [("anm_dlg_result_dojo", "dlg_clear", "dlg_failed", ["button_close", "result_retry"])],
        "parts": list(RESULT_PLAY),
        # A cleared dojo stage closes by its own Close under the rows; a failed one, whose button
        # retries, by the corner's.
        "failed_only": ["button_common_close_1"],
        "short": True,
        "badges": []},
    "ui_menu_stage_04_craft": {
        "forms": [("anm_dlg_result_craft", "dlg_stage_result_craft", "dlg_stage_result_craft_1",
                   ["button_common_close2_1"])],
        # Its root's Close closes it in both outcomes, so the layouts hold no corner close beside it.
        "parts": [p for p in RESULT_PLAY if p != "button_common_close_1"]
        + ["layout_puzzle_craftpoint", "eff_craft_flare_rot"],
        "badges": []},
    "ui_menu_stage_05_dinner": {
        "forms": [("anm_dlg_result_dinner", "dlg_clear_dinner", "dlg_faileddinner",
                   ["result_retry", "result_next", "hardmode_result_retry"])],
        "parts": RESULT_COMMON + ["dlg_result_challenge_%d" % n for n in (1, 2, 3)]
        + ["ui_systemfont_challenge_%d" % n for n in (1, 2, 3)],
        "badges": []},
    "ui_menu_stage_06_sugoroku": {
        "forms": [("anm_dlg_result_sugoroku", "dlg_clear_sugoroku", "dlg_falied_sugoroku",
                   ["button_stage_close", "result_next"]),
                  ("anm_dlg_result_sugoroku_bonus", "dlg_clear_sugoroku_bonus", "dlg_stage_result_sugoroku_bonu_1",
                   ["button_stage_close_1", "result_retry"])],
        "parts": RESULT_COMMON + ["num_set_right_num_4digit_1", "layout_puzzle_dice_get",
                                  "layout_puzzle_sugorokupoint_ge_1"],
        "badges": ["badge_sugoroku_clear_con", "badge_sugoroku_clear_con_end"]},
}
# Number parts of the result layouts and their number layouts (beside NUMBER_PARTS).
RESULT_NUMBERS = {"num_3digit_fes": "num_set_right/num_3digit",
                  "num_set_right_num_4digit_1": "num_set_right/num_4digit",
                  "num_set_right_num_3digit_1": "num_set_right/num_3digit",
                  "num_set_right_num_6digit_1": "num_set_right/num_6digit",
                  "num_set_right_sugoroku_num_clear": "num_set_right/num_3digit"}
# Panels with one number part, and the badge's number.
RESULT_PANELS = {"layout_puzzle_dice_get": "num_set_right_num_3digit_1",
                 "layout_puzzle_sugorokupoint_ge_1": "num_set_right_num_6digit_1",
                 "result_badge": "num_set_right_sugoroku_num_clear"}
# The panels whose number stands under its word (content/labels.json), the panel's origin the
# number's anchor.
PANEL_WORDS = {"layout_puzzle_dice_get": "ui_txt_result_dice",
               "layout_puzzle_sugorokupoint_ge_1": "ui_txt_result_boardpoint"}
# Where the modes' own counters stand in the row under the best score: the left one under the best
# score, the right one under the world rank.
MODE_PLACES = {"num_3digit_fes": (-10, MODE_ROW_Y), "layout_puzzle_dice_get": (-10, MODE_ROW_Y),
               "layout_puzzle_sugorokupoint_ge_1": (220, MODE_ROW_Y), "layout_puzzle_eventpoint": (220, MODE_ROW_Y)}


def result_part(name, x, y):
    """A layout part and its state: a number, a panel, a challenge row, a button or a plain mark."""
    numbers = dict(NUMBER_PARTS, **RESULT_NUMBERS)
    if name in numbers:
        part, state = inst(name, numbers[name], 1)
    elif name in RESULT_PANELS:
        part, state = inst(name, name + "/" + name, 1)
    elif name in CRAFT_PANELS:
        part, state = inst(name, CRAFT_PANELS[name], CRAFT_PANEL_FRAMES[name])
    elif name.startswith("dlg_result_challenge_"):
        part, state = inst(name, "result_challenge/challenge", 6)
    elif name.startswith("button_"):
        part, state = inst(name, "btn/std", BUTTON_FRAMES)
    else:
        part, state = {"name": name}, {"cell": "dot/dot", "scaleX": 2, "scaleY": 2}
    state.update({"x": x, "y": y})
    return part, state


def result_packs(project):
    """The panels with their number, and a challenge row whose flag lights at its "act" label."""
    for panel, number in RESULT_PANELS.items():
        if panel in PANEL_WORDS:
            part, state = result_part(number, 0, 0)
            word, word_state = word_over_end(PANEL_WORDS[panel], 0, 0, MODE_WORD_WIDTH)
            project.pack(panel, [{"name": "root"}, word, part],
                         [{"name": panel, "fps": 30, "frames": 1, "initial": {word["name"]: word_state, number: state}}])
            continue
        # The icon just left of the number's widest value, level with its digits.
        part, state = result_part(number, 100, 0)
        icon_x = 100 - 28 * digits_of(RESULT_NUMBERS[number]) - 14 - 10 - 12
        project.pack(panel, [{"name": "root"}, {"name": "icon"}, part],
                     [{"name": panel, "fps": 30, "frames": 1,
                       "initial": {"icon": {"cell": "dot/dot", "x": icon_x, "y": -18, "scaleX": 3, "scaleY": 3},
                                   number: state}}])
    project.pack("result_challenge", [{"name": "root"}, {"name": "flag"}],
                 [{"name": "challenge", "fps": 30, "frames": 6, "labels": [["normal", 0], ["act", 3]],
                   "initial": {"flag": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 3, "scaleY": 3, "opacity": 90}},
                   "keys": {"flag": {"opacity": [[0, 90], [2, 90], [3, 255], [5, 255]]}}}])


# The craft result's own parts: the point panel with the item picture and count, and the flare
# that turns over it each time the count climbs.
CRAFT_PANELS = {"layout_puzzle_craftpoint": "layout_puzzle_craftpoint/layout_puzzle_craftpoint",
                "eff_craft_flare_rot": "eff_craft_flare/flare_rot"}
CRAFT_PANEL_FRAMES = {"layout_puzzle_craftpoint": 1, "eff_craft_flare_rot": 12}
# The item pictures the dummy map holds until the event's picture replaces it.
CRAFT_ITEMS = range(1, 6)
# The craft count's place in the mode row (its anchor), and its item's picture, from the anchor:
# left of the word, between the word's line and the count's.
CRAFT_COUNT = (60, MODE_ROW_Y)
CRAFT_ITEM_X, CRAFT_ITEM_Y = -MODE_WORD_WIDTH - 28, 8
# The effects on the root: the cheer boost per cheer rank (1-5) and the clear bonus.
CRAFT_EFFECTS = ["eff_craft_cheerboost%d" % n for n in range(1, 6)] + ["eff_craft_clearbonus"]


def craft_packs(project):
    """The craft point panel, the flare and the effect animations."""
    project.maps.append(shape_map("ui_dummy_craft_it", project.name + "_ui_dummy_craft_it.png", 32 * len(CRAFT_ITEMS), 32,
                                  [220, 160, 80, 255],
                                  [cell("ui_item%d" % n, 32, 32, 32 * (n - 1)) for n in CRAFT_ITEMS], 2,
                                  [120, 70, 20, 255]))
    number, number_state = inst("num_set_right_num_3digit_1", "num_set_right/num_3digit", 1)
    # The count under its word, the panel's origin the count's anchor; the item's picture before
    # the word.
    number_state.update({"x": 0, "y": 0})
    word, word_state = word_over_end("ui_txt_result_craftitem", 0, 0, MODE_WORD_WIDTH)
    project.pack("layout_puzzle_craftpoint", [{"name": "root"}, {"name": "ui_ev000_item1"}, word, number],
                 [{"name": "layout_puzzle_craftpoint", "fps": 30, "frames": 1,
                   "initial": {"ui_ev000_item1": {"cell": "ui_dummy_craft_it/ui_item1", "x": CRAFT_ITEM_X,
                                                  "y": CRAFT_ITEM_Y},
                               word["name"]: word_state, "num_set_right_num_3digit_1": number_state}}])
    project.pack("eff_craft_flare", [{"name": "root"}, {"name": "flare"}],
                 [{"name": "flare_rot", "fps": 30, "frames": 12,
                   "initial": {"flare": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 6, "scaleY": 6,
                                         "opacity": 200}},
                   "keys": {"flare": {"rotZ": [[0, 0], [11, 90]], "opacity": [[0, 220], [11, 0]]}}}])
    effects = []
    for n, name in enumerate(CRAFT_EFFECTS):
        size = 3 + n
        effects.append({"name": name, "fps": 30, "frames": 15,
                        "initial": {"burst": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": size, "scaleY": size}},
                        "keys": {"burst": {"scaleX": [[0, size], [14, 2 * size]], "scaleY": [[0, size], [14, 2 * size]],
                                           "opacity": [[0, 255], [14, 0]]}}})
    project.pack("eff_craft_result", [{"name": "root"}, {"name": "burst"}], effects)


def craft_result_parts(project, name):
    """The root's effect parts over the count, present in every animation; the point panel in the
    frame's lower middle with the flare on its item picture."""
    for _, clear, failed, _ in RESULT_FORMS[name]["forms"]:
        for layout in (clear, failed):
            place(project, "holder_" + layout, "layout_puzzle_craftpoint", x=CRAFT_COUNT[0], y=CRAFT_COUNT[1])
            place(project, "holder_" + layout, "eff_craft_flare_rot", x=CRAFT_COUNT[0] + CRAFT_ITEM_X,
                  y=CRAFT_COUNT[1] + CRAFT_ITEM_Y)
    root = next(entry for entry in project.packs if entry["name"] == name)
    for part in ("result_cheerboost", "result_clearbonus"):
        root["parts"].append({"name": part})
        for a in root["animations"]:
            # Over the count's ones.
            a["initial"][part] = {"x": CRAFT_COUNT[0] - 28, "y": CRAFT_COUNT[1] - 18}


def mode_results(project, name):
    form = RESULT_FORMS.get(name)
    if form is None:
        return
    result_packs(project)
    if name == "ui_menu_stage_04_craft":
        craft_packs(project)
    character_packs(project)
    layouts = [layout for _, clear, failed, _ in form["forms"] for layout in (clear, failed)]
    buttons = list(dict.fromkeys(b for *_, own in form["forms"] for b in own))
    numbers = dict(NUMBER_PARTS, **RESULT_NUMBERS)
    failed_layouts = {failed for _, _, failed, _ in form["forms"]}
    for layout in layouts:
        parts, initial = [{"name": "root"}], {}
        spots = iter(RESULT_SPOTS)
        # A failed stage shows no best score or world rank, as the plain result's failed form.
        shown = [item for item in form["parts"] if layout not in failed_layouts or item not in RESULT_RECORDS]
        shown = [item for item in shown if layout in failed_layouts or item not in form.get("failed_only", ())]
        for item in shown:
            # The close button at the top right, the common rows at their places, the mode's own
            # below them; a number of a spot ends near the spot's right so its word fits left of it.
            if item == "button_common_close_1":
                x, y = RESULT_CLOSE["x"], RESULT_CLOSE["y"]
            elif item in RESULT_PLACES:
                x, y = RESULT_PLACES[item]
            elif item in MODE_PLACES:
                # Its spot stays taken: the parts after it keep theirs.
                x, y = MODE_PLACES[item]
                next(spots)
            elif item in RESULT_STACKED:
                x, y = initial[RESULT_STACKED[item]]["x"], initial[RESULT_STACKED[item]]["y"]
            else:
                x, y = next(spots)
                x += 110 if item in numbers else 0
            part, state = result_part(item, x, y)
            if item == "button_common_close_1":
                state.update(RESULT_CLOSE)
            if item in RESULT_UNDRAWN:
                state = {"x": x, "y": y}
            elif item == "ui_txt_num_rank_out":
                state.update({"scaleX": 5, "scaleY": 1, "hide": True})
            elif item == "ui_txt_num_rank":
                state.update(RANK_SIGN)
            parts.append(part)
            initial[item] = state
            if item in NUMBER_NAMES:
                word, word_state = number_word(item, numbers[item], x, y)
                parts.append(word)
                initial[word["name"]] = word_state
        project.pack("holder_" + layout, parts, [{"name": layout, "fps": 30, "frames": 1, "initial": initial}])
    root = next(entry for entry in project.packs if entry["name"] == name)
    added = ["qurogami_clear", "qurogami_failed"] + buttons + form["badges"] + layouts
    root["parts"] += [{"name": "qurogami_clear"}, {"name": "qurogami_failed"}]
    root["parts"] += [inst(b, "btn/std", BUTTON_FRAMES)[0] for b in buttons]
    root["parts"] += [inst(b, "result_badge/result_badge", 1)[0] for b in form["badges"]]
    root["parts"] += [inst(layout, "holder_" + layout + "/" + layout, 1)[0] for layout in layouts]
    prepared = [part["name"] for part in root["parts"] if part["name"] not in added + ["root", "body"]]
    short = form.get("short", False)
    spot = dict(SHORT_CHARACTER_SPOT) if short else dict(MODE_CHARACTER_SPOT)
    states = {"qurogami_clear": dict(spot), "qurogami_failed": dict(spot)}
    for *_, own in form["forms"]:
        for n, b in enumerate(own):
            # On the row of the stage results' buttons, clear of the frame's rim; a short result
            # shows one of its buttons, on the row under its rows; a lone button (the craft's Close)
            # stands where a short result's does across, clear of the character.
            x = SHORT_BUTTON[0] if short or len(own) == 1 else -170 + 170 * min(n, 1)
            states[b] = dict(inst(b, "", BUTTON_FRAMES)[1], x=x, y=SHORT_BUTTON[1] if short else RESULT_BUTTON_Y)
    # The streak badges (one shown at a time) in the body's top left corner, clear of the score.
    for b in form["badges"]:
        states[b] = dict(inst(b, "", 1)[1], x=-150, y=215 + RESULT_RISE)
    for layout in layouts:
        states[layout] = inst(layout, "", 1)[1]
        if short:
            states[layout]["y"] = SHORT_DROP
    for a in root["animations"]:
        for part in added:
            # Hidden from the start too, so the words tool titles a result layout on its own
            # dialog's frame, not on the (taller) fest prepare frame.
            a["initial"][part] = dict(copy.deepcopy(states[part]), hide=True)
            a["keys"][part] = {"hide": [[0, True]]}
    for animation, clear, failed, own in form["forms"]:
        initial = {"body": dict(SHORT_BODY) if short else dict(RESULT_BODY)}
        others = [x for x in layouts if x not in (clear, failed)] + [b for b in buttons if b not in own]
        keys = {part: {"hide": [[0, True]]} for part in prepared + others}
        for part in added:
            initial[part] = copy.deepcopy(states[part])
        for part in prepared:
            initial[part] = copy.deepcopy(root["animations"][0]["initial"].get(part, {"x": 0, "y": 0}))
        root["animations"].append(window_anim(animation, initial, keys))
    if name == "ui_menu_stage_04_craft":
        craft_result_parts(project, name)


def place(project, pack, part, **values):
    """Moves a part of a pack's animations (a holder's third button off the first's row)."""
    for entry in project.packs:
        if entry["name"] == pack:
            for a in entry["animations"]:
                a["initial"][part].update(values)


def ui_clear_cp():
    """The serial-clear campaign's continue offer and its reward after a clear."""
    p = Project("ui_clear_cp", common_maps("ui_clear_cp"))
    p.packs.append(button_pack())
    dialog(p, "ui_clear_cp", [
        ("anm_dlg_clearcp_con", "dlg_clearcp_con",
         buttons("button_num_ruby_change_2_1", "button_common_cancel_1")
         + texts("button_num_ruby_change_sale_1", "num_set_center_clearcp",
                 *["layout_clearcp_bonus_%d" % n for n in range(1, 6)])),
        ("anm_dlg_clearcp_reward", "dlg_clearcp_reward_dlg_clearcp_1",
         buttons("button_common_ok_1") + texts("ui_gifticon_ruby", "num_set_right_num_2digit_1"))], [])
    place(p, "holder_dlg_clearcp_reward_dlg_clearcp_1", "button_common_ok_1", x=0)
    reward_body(p, "holder_dlg_clearcp_reward_dlg_clearcp_1")
    p.write(".")


def reward_body(project, pack):
    """The campaign reward's body: the reward's icon (a ruby until the game sets the reward's own)
    with its amount right of it, level with it, above the OK button."""
    import gen_gift_icons
    project.maps += [num_cells()] + [m for m in gen_gift_icons.maps() if m["name"].startswith(("ui_gifticon",
                                                                                                 "ui_item_free"))]
    parts, initial = digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, 2, "right")
    project.pack("num_set_right", [{"name": "root"}] + parts,
                 [{"name": "num_2digit", "fps": 30, "frames": 2, "initial": initial}])
    number, number_state = inst("num_set_right_num_2digit_1", "num_set_right/num_2digit", 1)
    for entry in project.packs:
        if entry["name"] == pack:
            entry["parts"] = [number if part["name"] == number["name"] else part for part in entry["parts"]]
            for a in entry["animations"]:
                a["initial"]["ui_gifticon_ruby"] = {"cell": "ui_gifticon/ui_gifticon_ruby", "x": -40, "y": 10}
                a["initial"][number["name"]] = dict(number_state, x=70, y=28)


def ui_clear_ticket():
    """The clear ticket's use confirmation and its purchase, plain and on sale."""
    p = Project("ui_clear-ticket", common_maps("ui_clear-ticket"))
    p.packs.append(button_pack())
    answer = buttons("button_common_ok_1", "button_common_cancel_1")
    price = texts("num_set_right_num_1digit_1", "num_set_ruby_num_set_2", "ui_txt_attention_clear_ticket_buy")
    dialog(p, "anm_dlg_clear-ticket_confirm", [
        ("dlg_clear-ticket_confirm", "dlg_clear-ticket_confirm", answer + buttons("button_clear-ticket_tuto_clear_1")),
        ("dlg_clear-ticket_buy_check", "dlg_clear-ticket_buy_check", answer + price),
        ("dlg_clear-ticket_buy_sale_check", "dlg_clear-ticket_confirm_dlg_c_1",
         answer + price + texts("num_set_ruby_num_set_2_sale_1"))], [])
    place(p, "holder_dlg_clear-ticket_confirm", "button_clear-ticket_tuto_clear_1", x=0, y=40)
    p.write(".")


# The guide's small poses (1-10) and its large one.
GUIDE_POSES = range(1, 11)
# The side of the focus veil's hole at scale 1.
FOCUS_MASK = 160


def ui_info():
    """The tutorials' focus veil and hole, the tapping hand, the guide character's poses and
    fades, and the serial-clear campaign's explanation."""
    p = Project("ui_info", common_maps("ui_info") + [
        # Scaled (44, 80) into the veil, it covers the screen wherever its hole stands.
        shape_map("ui_common_black", "ui_info_black.png", 40, 40, [0, 0, 0, 160], [cell("ui_common_black", 40, 40)]),
        # The hole at scale 1 takes a piece and the gaps around it; a board guide's scale grows it
        # by a 128th per unit its farthest cell stands off the middle, so a group's hole covers
        # every piece of the group.
        shape_map("ui_info_img", "ui_info_img.png", FOCUS_MASK, FOCUS_MASK, [255, 255, 255, 255],
                  [cell("ui_info_focus_mask", FOCUS_MASK, FOCUS_MASK)]),
        shape_map("hand", "ui_info_hand.png", 32, 48, [250, 210, 170, 255], [cell("hand", 32, 48)], 2, [120, 70, 30, 255]),
        # The guide is our mascot: its face from the user icons' picture (gen_gift_icons.py).
        {"name": "guide", "image": "ui_user.png", "wrap": 0, "filter": 1, "cells": [cell("guide", 64, 64)]}])

    def one(name, frames, initial, keys=None, labels=None):
        a = {"name": name, "fps": 30, "frames": frames, "initial": initial, "keys": keys or {}}
        if labels:
            a["labels"] = labels
        return a

    p.pack("anm_info_focus", [{"name": "root"}, {"name": "ui_info_focus"}], [
        one("info_focus", 10, {"ui_info_focus": {"cell": "ui_info_img/ui_info_focus_mask", "x": 0, "y": 0}},
            {"ui_info_focus": {"opacity": [[0, 0], [9, 255]]}})])
    hand = {"hand": {"cell": "hand/hand", "x": 20, "y": -30}}
    taps = []
    # The mirrored tap puts its "_r" after the step: "info_tap_appear_r", "info_tap_wait_r".
    for name, suffix, mirror in (("info_tap", "", 1), ("info_tap", "_r", -1), ("info_hold", "", 1)):
        start = dict(hand["hand"], scaleX=mirror)
        taps.append(one(name + "_appear" + suffix, 10, {"hand": start}, {"hand": {"opacity": [[0, 0], [9, 255]]}}))
        press = [[0, -30], [10, -20], [19, -30]] if name != "info_hold" else [[0, -30], [5, -20], [19, -20]]
        taps.append(one(name + "_wait" + suffix, 20, {"hand": dict(start)}, {"hand": {"y": press}}))
    p.pack("anm_info_tap", [{"name": "root"}, {"name": "hand"}], taps)

    def guide(size, y=0):
        return {"guide": {"cell": "guide/guide", "x": 0, "y": y, "scaleX": size, "scaleY": size}}
    poses = [one("wait_normal", 20, guide(3), {"guide": {"y": [[0, 0], [10, 8], [19, 0]]}}),
             one("change_scaledown", 8, guide(3), {"guide": {"scaleX": [[0, 3], [7, 1]], "scaleY": [[0, 3], [7, 1]]}}),
             one("change_scaleup", 8, guide(1), {"guide": {"scaleX": [[0, 1], [7, 3]], "scaleY": [[0, 1], [7, 3]]}})]
    for n in GUIDE_POSES:
        tilt = 6 * (n - 5)
        poses.append(one("wait_mini_%d" % n, 20, guide(1), {"guide": {"rotZ": [[0, tilt], [19, tilt]],
                                                                                  "y": [[0, 0], [10, 4], [19, 0]]}}))
        poses.append(one("change_0to%d" % n, 6, guide(1), {"guide": {"rotZ": [[0, 0], [5, tilt]]}}))
        poses.append(one("change_%dto0" % n, 6, guide(1), {"guide": {"rotZ": [[0, tilt], [5, 0]]}}))
    p.pack("anm_qurogami_info", [{"name": "root"}, {"name": "guide"}], poses)
    p.pack("anm_qurogami_fade", [{"name": "root"}, {"name": "guide"}], [
        one("qurogami_fade_big", 15, guide(3), {"guide": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}},
            WINDOW_LABELS)])
    tuto = []
    for name in ("clearcp_qurogami_bonus", "clearcp_qurogami_bonus_1"):
        tuto.append(one(name, 15, dict(guide(2, 200), body={"cell": "frame/frame", "x": 0, "y": 0, "scaleX": 8,
                                                            "scaleY": 3}),
                        {"root": {"opacity": [[0, 0], [6, 255], [8, 255], [14, 0]]}}, WINDOW_LABELS))
    p.pack("anm_clearcp_tuto", [{"name": "root"}, {"name": "body"}, {"name": "guide"}], tuto)
    gen_tutorial_ui.extend_ui_info(p)
    # The character list's drag guides live in this project too.
    import gen_collection_ui
    p.packs += gen_collection_ui.drag_guide_packs()
    p.write(".")


# The result character's chains: the mascot's face over the stage's three flag places, each
# change raising one flag (or turning the three to the event's, the high or the rainbow look),
# each wait holding the flags it came to. A change plays once (12 frames), a wait loops (20 frames).
# animation -> (flags shown from its start, their look, flags it raises, the look all turn to).
CHARACTER = {
    "result_qurogami": {
        "clear_change_1": (0, "flag", 1, None), "clear_change_2": (1, "flag", 1, None),
        "clear_change_3": (2, "flag", 1, None), "clear_change_3_ev": (2, "flag", 1, "flag_ev"),
        "clear_change_4_high": (3, "flag", 0, "flag_high"), "clear_change_4_high_ev": (3, "flag_ev", 0, "flag_high"),
        "clear_change_4_rainbow": (3, "flag", 0, "flag_rainbow"),
        "clear_wait1": (1, "flag", 0, None), "clear_wait2": (2, "flag", 0, None), "clear_wait3": (3, "flag", 0, None),
        "clear_wait3_ev": (3, "flag_ev", 0, None), "clear_wait4_high": (3, "flag_high", 0, None),
        "clear_wait4_rainbow": (3, "flag_rainbow", 0, None), "failed_wait": None},
    "result_qurogami_fes": {
        "clear_change_1": (0, "flag", 1, None), "clear_change_2": (1, "flag", 1, None),
        "clear_change_3": (2, "flag", 1, None), "clear_wait1": (1, "flag", 0, None),
        "clear_wait2": (2, "flag", 0, None), "clear_wait3": (3, "flag", 0, None), "failed_wait": None},
    # The dojo's and the craft's clears have no flags.
    "result_trial": {"clear_wait_trial": None, "failed_wait": None},
}
# The flags' places side by side under the face, which stands over the middle one.
CHARACTER_FLAG_STEP = 44
CHARACTER_FACE_Y = 62
CHARACTER_FACE_SCALE = 0.75


def character_animation(name, flags):
    """One animation of the character: its face, and with flags the three places and the flags."""
    wait = "wait" in name
    frames = 20 if wait else 12
    initial = {"face": {"cell": "ui_user/ui_usericon_qurogami", "x": 0, "y": CHARACTER_FACE_Y,
                        "scaleX": CHARACTER_FACE_SCALE, "scaleY": CHARACTER_FACE_SCALE}}
    keys = {"face": {"y": [[0, CHARACTER_FACE_Y], [frames // 2, CHARACTER_FACE_Y + (6 if wait else 14)],
                           [frames - 1, CHARACTER_FACE_Y]]}}
    for k in range(1, 4):
        x = CHARACTER_FLAG_STEP * (k - 2)
        initial["slot_%d" % k] = {"cell": "%s/ui_flag_result_empty" % stage_marks.MARKS_MAP, "x": x, "y": 0}
        initial["flag_%d" % k] = {"cell": "%s/ui_flag_result_flag" % stage_marks.MARKS_MAP, "x": x, "y": 0}
        if flags is None:
            keys["slot_%d" % k] = {"hide": [[0, True]]}
    if flags is None:
        for k in range(1, 4):
            keys["flag_%d" % k] = {"hide": [[0, True]]}
        return {"name": name, "fps": 30, "frames": frames, "initial": initial, "keys": keys}
    held, look, raised, turned = flags
    for k in range(1, 4):
        part = "flag_%d" % k
        initial[part]["cell"] = "%s/ui_flag_result_%s" % (stage_marks.MARKS_MAP, look)
        if k > held + raised:
            keys[part] = {"hide": [[0, True]]}
            continue
        keys[part] = {}
        if k > held:
            # The raised flag grows out of its place past its size and settles.
            keys[part] = {"scaleX": [[0, 0.2], [6, 1.25], [11, 1]], "scaleY": [[0, 0.2], [6, 1.25], [11, 1]]}
        if turned:
            keys[part]["cell"] = [[0, initial[part]["cell"]], [6, "%s/ui_flag_result_%s" % (stage_marks.MARKS_MAP,
                                                                                             turned)]]
            if k <= held:
                keys[part].update({"scaleX": [[0, 1], [6, 1.2], [11, 1]], "scaleY": [[0, 1], [6, 1.2], [11, 1]]})
    return {"name": name, "fps": 30, "frames": frames, "initial": initial, "keys": keys}


def character_packs(p):
    import gen_gift_icons
    have = {m["name"] for m in p.maps}
    p.maps += [m for m in gen_gift_icons.maps() if m["name"] == "ui_user" and m["name"] not in have]
    stage_marks.add_maps(p)
    parts = [{"name": "root"}] + [{"name": "slot_%d" % k} for k in range(1, 4)] + [
        {"name": "flag_%d" % k} for k in range(1, 4)] + [{"name": "face"}]
    for pack, names in CHARACTER.items():
        p.pack(pack, parts, [character_animation(name, flags) for name, flags in names.items()])


# The mode forms' own projects: a play button on the root and, per animation, the content part
# with its close button and the stage number. animation -> content part.
MODE_PROJECTS = {
    "ui_menu_stage_02_fes": [("anm_dlg_prepare_fes", "dlg_prepare_fes")],
    "ui_menu_stage_03_dojo": [("anm_dlg_prepare_dojo", "dlg_prepare_dojo")],
    "ui_menu_stage_04_craft": [("anm_dlg_prepare_craft", "dlg_prepare_craft")],
    "ui_menu_stage_05_dinner": [("anm_dlg_prepare_dinner", "dlg_prepare_dinner"),
                                ("anm_dlg_prepare_boss_dinner", "dlg_prepare_boss_dinner"),
                                ("anm_dlg_prepare_boss_dinner", "dlg_prepare_boss_dinner_2")],
    "ui_menu_stage_06_sugoroku": [("anm_dlg_prepare_sugoroku", "dlg_prepare_sugoroku_normal"),
                                  ("anm_dlg_prepare_sugoroku_bonus", "dlg_prepare_sugoroku_bonus_1"),
                                  ("anm_dlg_prepare_sugoroku_bonus", "dlg_prepare_sugoroku_bonus_2")],
}


def mode_project(name, forms):
    p = Project(name, common_maps(name) + [num_cells()])
    p.packs.append(button_pack())
    number_packs(p)
    contents = []
    for _, content in forms:
        if content not in contents:
            contents.append(content)
            holder(p, content, ["button_common_close_1", "num_set_l_num_prepare_stage_1", "sub_normal_1"],
                   plain_cells=["sub_normal_1"])
    parts = [{"name": "root"}, {"name": "body"}, {"name": "scroll_ranking"},
             inst("button_all_play_1", "btn/std", BUTTON_FRAMES)[0]]
    for c in contents:
        parts.append(inst(c, "holder_" + c + "/" + c, 1)[0])
    animations = []
    # An animation shared by two content parts shows both; the dialog reads the one it names.
    for animation in dict.fromkeys(a for a, _ in forms):
        shown = [c for a, c in forms if a == animation]
        initial = {"body": dict(PREPARE_BODY)}
        bi = inst("button_all_play_1", "btn/std", BUTTON_FRAMES)[1]
        bi.update({"x": 0, "y": -200})
        bi.update(PLAY_BUTTON)
        initial["button_all_play_1"] = bi
        keys = {}
        for c in contents:
            initial[c] = inst(c, "", 1)[1]
            if c not in shown:
                keys[c] = {"hide": [[0, True]]}
        animations.append(window_anim(animation, initial, keys))
    p.pack(name, parts, animations)
    mode_panels(p, name, contents)
    if name == "ui_menu_stage_05_dinner":
        # Of the modes only the dinner's dialog draws the stage number.
        for content in contents:
            stage_word(p, content)
    mode_results(p, name)
    if name == "ui_menu_stage_05_dinner":
        import gen_eventmodes_ui
        gen_eventmodes_ui.extend_dinner(p)
    p.write(".")


# The stage dialog's content panels: the deck slots with their lock, shadow and badges, the skill
# gauge, the event boost button, and per mode the dinner star flags and challenge button, the craft
# cheer badges and (normal map) the gogo medals. Added to the packs made above, after them, so the
# layouts stay as they are. Positions are the dialog's (origin at its centre, y up).
# The places are wide enough for the word of a locked or an empty one; under the caption's row.
DECK_X, DECK_Y, DECK_STEP = -193, -95, 122
DECK_SEAT_W = 118
# A seated character is drawn at this scale of its piece, within its place's height, so that the
# first item's held count under it stands clear of it; the empty place's plate is drawn larger by
# as much, so that it keeps its size.
DECK_PIECE_SCALE = 0.7
DECK_PLATE = (168, 106)
SCORE_RATES = ["120", "150", "160", "double"]


# The panels' images, one plain shape each: map -> (cells, width, height, colour, border, border colour).
# The gauge and its mask share one bar.
PANEL_MAPS = {
    # An open place of the team with nobody in it: a light frame, its word on it.
    "ui_dummy_common": ([cell("dummy_common", DECK_PLATE[0], DECK_PLATE[1])], DECK_PLATE[0], DECK_PLATE[1],
                        [255, 252, 240, 255], 4, [200, 170, 130, 255]),
    "panel_gauge_base": ([cell("panel_gauge_base", 208, 28)], 208, 28, [70, 50, 40, 255], 0, None),
    "panel_glow": ([cell("panel_glow", 224, 40)], 224, 40, [255, 240, 120, 70], 4, [255, 240, 120, 255]),
    "panel_shadow": ([cell("panel_shadow", 48, 10)], 48, 10, [0, 0, 0, 90], 0, None),
    # The box the word of a locked place is fitted into (the word is the lock's picture).
    "panel_lock": ([cell("panel_lock", DECK_SEAT_W, WORD_BOX_H)], DECK_SEAT_W, WORD_BOX_H, [90, 90, 90, 220], 3,
                   [40, 40, 40, 255]),
    "panel_cheer": ([cell("panel_cheer", 36, 36)], 36, 36, [250, 130, 170, 255], 3, [255, 255, 255, 255]),
}


def add_maps(project, names):
    have = {m["name"] for m in project.maps}
    for name in names:
        if name in (stage_marks.WORDS_MAP, stage_marks.MARKS_MAP):
            stage_marks.add_maps(project)
        elif name == "ui_common":
            # The gauge and the item covers, drawn with the badges' words in each language.
            if name not in have:
                have.add(name)
                project.maps.append(stage_marks.common_map())
        elif name not in have:
            have.add(name)
            cells, w, h, color, border, border_color = PANEL_MAPS[name]
            project.maps.append(shape_map(name, "%s_%s.png" % (project.name, name), w, h, color, cells, border,
                                          border_color))


def maps_of(items):
    """The cell maps a list of panel parts draws from."""
    return [initial["cell"].split("/")[0] for _, initial, _ in items if "cell" in initial]


def deck_panel():
    """The deck slots, the skill gauge and the event boost button: [(part, initial, hidden)], drawn
    in list order. What the dialog hides or shows by the player's data starts hidden."""
    items = []
    for k in range(1, 4):
        x = DECK_X + DECK_STEP * (k - 1)
        items.append(("ch_shadow_%d" % k, {"cell": "panel_shadow/panel_shadow", "x": x, "y": DECK_Y - 32}, True))
        # The character sits a little high in its place, its shadow clear of the held count below.
        items.append(("ch_dummy_%d" % k, {"cell": "ui_dummy_common/dummy_common", "x": x, "y": DECK_Y + 5,
                                          "scaleX": DECK_PIECE_SCALE, "scaleY": DECK_PIECE_SCALE}, False))
        items.append(("ui_attendant_lock_%d" % k, {"cell": "panel_lock/panel_lock", "x": x, "y": DECK_Y}, False))
        # An open place nobody takes yet says so (the dialog shows it).
        items.append(("ui_txt_deck_empty_%d" % k, {"cell": "panel_lock/panel_lock", "x": x, "y": DECK_Y}, True))
        # Above the place, clear of the character and under the mission counts; the score rate
        # over its bottom edge.
        items.append(("ui_badge_noskill_%d" % k,
                      {"cell": "%s/ui_badge_noskill" % stage_marks.WORDS_MAP, "x": x, "y": DECK_Y + 68.5}, True))
        for rate in SCORE_RATES:
            items.append(("badge_score_%d_%s" % (k, rate),
                          {"cell": "%s/badge_score_%s" % (stage_marks.MARKS_MAP, rate), "x": x, "y": DECK_Y - 30},
                          True))
    # The skill gauge right of the team: its name, then how full it is in words (the dialog writes
    # them on "ui_txt_skill_gauge"), then the bar, one under another, under the companion boost's
    # plate (when it runs) and over the items.
    # The bar is thin: the last item's held count stands just under it.
    gauge_x, gauge_y, gauge_scale, gauge_tall = 185, DECK_Y - 30, 0.55, 0.3
    items.append(("ui_txt_prepare_skill", {"cell": "dot/dot", "x": gauge_x, "y": DECK_Y + 22, "scaleX": 110 / 8,
                                           "scaleY": WORD_BOX_H / 8}, False))
    items.append(("ui_txt_skill_gauge", {"x": gauge_x, "y": DECK_Y - 11}, False))
    items.append(("panel_gauge_base", {"cell": "panel_gauge_base/panel_gauge_base", "x": gauge_x, "y": gauge_y,
                                       "scaleX": gauge_scale, "scaleY": gauge_tall}, False))
    items.append(("ui_puzzle_skillguage", {"cell": "ui_common/ui_puzzle_skillguage", "x": gauge_x, "y": gauge_y,
                                           "scaleX": gauge_scale, "scaleY": gauge_tall}, False))
    items.append(("eff_skillbar_prepare", {"cell": "panel_glow/panel_glow", "x": gauge_x, "y": gauge_y,
                                           "scaleX": gauge_scale, "scaleY": 0.25}, True))
    # In the free row between the missions' caption and the team, clear of the flag bar's word,
    # large enough that its word reads.
    items.append(("button_event_boost", dict(inst("", "btn/std", BUTTON_FRAMES)[1], x=25, y=-30, scaleX=0.9,
                                             scaleY=0.9), True))
    return items


def dinner_panel():
    # The stage's three stars, as many lit as it has earned.
    items = [("ui_flag_dinner_base_%s" % k, {"cell": "%s/ui_flag_dinner_%s" % (stage_marks.MARKS_MAP, k), "x": -190,
                                              "y": 10}, True) for k in stage_marks.STAR_FLAGS]
    items.append(("button_challenge_challenge_1", dict(inst("", "btn/std", BUTTON_FRAMES)[1], x=-90, y=10,
                                                       scaleX=0.7, scaleY=0.7), False))
    return items


def add_to_pack(project, pack, items):
    """Appends parts (a fresh record each) to a pack and lays them out in each of its animations."""
    for entry in project.packs:
        if entry["name"] != pack:
            continue
        for name, initial, _ in items:
            part = {"name": name}
            if "instance" in initial:
                part.update({"type": 3, "instance": initial.get("target", "btn/std")})
            entry["parts"].append(part)
        for a in entry["animations"]:
            keys = a.setdefault("keys", {})
            for name, initial, hidden in items:
                a["initial"][name] = copy.deepcopy({k: v for k, v in initial.items() if k != "target"})
                if hidden:
                    keys[name] = {"hide": [[0, True]]}
        return
    raise KeyError(pack)


def panels(project, contents, extra=()):
    items = deck_panel() + list(extra)
    add_maps(project, maps_of(items))
    for content in contents:
        add_to_pack(project, "holder_" + content, items)


def gogo_medals(project, root_pack):
    """Medals 1-6 on the dialog's root, over its top left corner; the dialog shows the one earned.
    A medal is a button of its own whose face is the banner over it (the label table's word for the
    medals goes there), the medal with its clear count hanging below; the count button the dialog
    makes tappable is an invisible touch area over both."""
    stage_marks.add_maps(project)
    states = ("_hit_area", "normal", "tap", "disable")
    touch = copy.deepcopy(button_pack()["animations"][0])
    touch["name"] = "touch"
    for state in states:
        touch["initial"][state].update({"cell": "dot/dot", "opacity": 0, "scaleX": stage_marks.MEDAL_BANNER_W / 8,
                                        "scaleY": (stage_marks.MEDAL + stage_marks.MEDAL_BANNER_H) / 8})
    project.pack("gogo_medal_touch", [{"name": "root"}] + [{"name": state} for state in states], [touch])
    banner_y = (stage_marks.MEDAL + stage_marks.MEDAL_BANNER_H) / 2
    medals = []
    for n in range(1, 7):
        count = "button_gogo_quroquro_medal_count_%d" % n
        look = copy.deepcopy(button_pack()["animations"][0])
        look["name"] = "medal"
        size = 0.95 + 0.05 * n
        for state in states:
            look["initial"][state].update({"cell": "%s/medal_banner" % stage_marks.MARKS_MAP, "y": banner_y * size,
                                           "scaleX": size, "scaleY": size})
        look["initial"]["medal"] = {"cell": "%s/medal_%d" % (stage_marks.MARKS_MAP, n), "x": 0, "y": 0,
                                    "scaleX": size, "scaleY": size}
        look["initial"][count] = dict(inst("", "gogo_medal_touch/touch", BUTTON_FRAMES)[1], x=0,
                                      y=stage_marks.MEDAL_BANNER_H / 2 * size, scaleX=size, scaleY=size)
        parts = [{"name": "root"}] + [{"name": state} for state in states] + [{"name": "medal"}]
        project.pack("gogo_medal_%d" % n, parts + [{"name": count, "type": 3, "instance": "gogo_medal_touch/touch"}],
                     [look])
        medals.append("button_gogo_quroquro_medal_%d" % n)
    for entry in project.packs:
        if entry["name"] == root_pack:
            entry["parts"] += [inst(m, "gogo_medal_%d/medal" % (i + 1), BUTTON_FRAMES)[0]
                               for i, m in enumerate(medals)]
            for a in entry["animations"]:
                for m in medals:
                    a["initial"][m] = dict(inst(m, "", BUTTON_FRAMES)[1], x=-240, y=325)
                    a["keys"][m] = {"hide": [[0, True]]}


def cheer_badges(project, root_pack):
    """Cheer ranks 1-5 on the dialog's root, over its top right corner; the dialog shows the rank's."""
    add_maps(project, ["panel_cheer"])
    for entry in project.packs:
        if entry["name"] == root_pack:
            for n in range(1, 6):
                name = "badge_craft_cheer_boost_%d" % n
                entry["parts"].append({"name": name})
                for a in entry["animations"]:
                    size = 1 + 0.2 * n
                    a["initial"][name] = {"cell": "panel_cheer/panel_cheer", "x": 240, "y": 290, "scaleX": size,
                                          "scaleY": size}
                    a["keys"][name] = {"hide": [[0, True]]}


# The stage dialog's remaining forms on the normal map: the serial-clear campaign form (plain and
# boss stage), the second boss form of a map in its great-flag state, and the root badges the
# dialog shows over them (the companion boost with its countdown, the event point boost).
FORM_MAPS = {
    "panel_campaign": ([cell("panel_campaign", 300, 110)], 300, 110, [255, 236, 200, 255], 4, [220, 120, 40, 255]),
    "panel_campaign_bar": ([cell("panel_campaign_bar", 150, 14)], 150, 14, [250, 170, 40, 255], 2,
                           [160, 90, 0, 255]),
    "panel_boost_badge": ([cell("panel_boost_badge", 120, 64)], 120, 64, [120, 190, 250, 255], 3,
                          [255, 255, 255, 255]),
    "ch_dummy": ([cell("ch_dummy", 48, 48)], 48, 48, [200, 200, 200, 255], 2, [90, 90, 90, 255]),
}
CAMPAIGN_LAYOUTS = ["layout_clearcp", "layout_clearcp_only"]
# content part -> what it is drawn like (campaign forms carry the campaign layouts).
STAGE_FORMS = {
    "dlg_prepare_clearcp_1": True,
    "dlg_prepare_clearcp_boss": True,
    "dlg_prepare_clearcp_boss_2": True,
    "dlg_stage_prepare_boss_2": False,
}
# root animation -> content parts it shows; an animation shared by the boss forms shows both and
# the dialog keeps the one it reads.
STAGE_FORM_ANIMATIONS = {
    "anm_dlg_prepare_clearcp": ["dlg_prepare_clearcp_1"],
    "anm_dlg_prepare_boss_clearcp": ["dlg_prepare_clearcp_boss", "dlg_prepare_clearcp_boss_2"],
    "anm_dlg_prepare_boss": ["dlg_stage_prepare_boss", "dlg_stage_prepare_boss_2"],
}


def add_form_maps(project, maps=None):
    have = {m["name"] for m in project.maps}
    for name, (cells, w, h, color, border, border_color) in (maps or FORM_MAPS).items():
        if name not in have:
            project.maps.append(shape_map(name, "%s_%s.png" % (project.name, name), w, h, color, cells, border,
                                          border_color))


def campaign_layout_pack(project):
    """The campaign layout: count, tier badge and bar, remaining time (days as text, else a clock),
    the explanation button and, with a reward boost, the coin boost marks. The badges pulse while
    the layout plays (the dialog pauses it at tier 0). The boost marks say the coins' rate (x2 flag,
    x3 flag), the badge the tier."""
    stage_marks.add_maps(project)
    parts = [{"name": "root"}, {"name": "panel"}, {"name": "ui_reward_coin_boost"}, {"name": "ui_reward_coin_boost_1"}]
    initial = {"panel": {"cell": "panel_campaign/panel_campaign", "x": 0, "y": 0},
               "ui_reward_coin_boost": {"cell": "%s/ui_reward_coin_boost_2" % stage_marks.MARKS_MAP, "x": 100,
                                        "y": 32},
               "ui_reward_coin_boost_1": {"cell": "%s/ui_reward_coin_boost_3" % stage_marks.MARKS_MAP, "x": 100,
                                          "y": 32}}
    keys = {}
    for n in range(1, 6):
        badge, bar = "ui_clear_bonus_badge_%d" % n, "layout_clearcp_bonus_%d" % n
        parts += [{"name": badge}, {"name": bar}]
        size = 1.0
        # Left of the count's widest value, even at the largest tier.
        initial[badge] = {"cell": "%s/ui_clear_bonus_badge_%d" % (stage_marks.MARKS_MAP, n), "x": -118, "y": 12,
                          "scaleX": size, "scaleY": size}
        keys[badge] = {"scaleX": [[0, size], [10, size * 1.15], [19, size]],
                       "scaleY": [[0, size], [10, size * 1.15], [19, size]]}
        initial[bar] = {"cell": "panel_campaign_bar/panel_campaign_bar", "x": -75 + 15 * n, "y": -36,
                        "scaleX": n / 5.0}
    for name, target, x, y, scale in (("num_set_center_clearcp", "num_set_center/num_prepare_stage", -20, 30, 1),
                                      ("num_time_num_time_mission_1", "num_set_time/num_time_mission", 130, -10, 0.5),
                                      ("num_time_num_time_event_1", "campaign_time_label/label", 80, -10, 1),
                                      ("button_common_info", "btn/std", 110, -40, 0.35)):
        frames = BUTTON_FRAMES if target == "btn/std" else 1
        part, state = inst(name, target, frames)
        state.update({"x": x, "y": y, "scaleX": scale, "scaleY": scale})
        parts.append(part)
        initial[name] = state
    animations = []
    for name in CAMPAIGN_LAYOUTS:
        a = {"name": name, "fps": 30, "frames": 20, "initial": copy.deepcopy(initial), "keys": copy.deepcopy(keys)}
        if name == "layout_clearcp_only":
            for mark in ("ui_reward_coin_boost", "ui_reward_coin_boost_1"):
                a["keys"][mark] = {"hide": [[0, True]]}
        animations.append(a)
    project.pack("campaign_layout", parts, animations)
    project.pack("campaign_time_label", [{"name": "root"}, {"name": "ui_dummy_systemfont"},
                                         {"name": "ui_systemfont_data"}],
                 [{"name": "label", "fps": 30, "frames": 1,
                   "initial": {"ui_dummy_systemfont": {"x": 0, "y": 0}, "ui_systemfont_data": {"x": 0, "y": 0}}}])
    time_parts, time_initial = digit_parts("ui_num_w_time_%d", "ui_num_b_time_%d", 1, 6, "right")
    project.pack("num_set_time", [{"name": "root"}] + time_parts,
                 [{"name": "num_time_mission", "fps": 30, "frames": 2, "initial": time_initial}])


# The companion boost's plate: dark under its light words, as wide as its one line needs.
BOOST_TIMER = (460, 44)
BOOST_TIMER_MAPS = {
    "panel_boost_timer": ([cell("panel_boost_timer", BOOST_TIMER[0], BOOST_TIMER[1])], BOOST_TIMER[0], BOOST_TIMER[1],
                          [40, 80, 150, 255], 3, [255, 255, 255, 255]),
}


def root_badge_packs(project):
    """The companion boost badge (the first deck character's face and its countdown) and the event
    point boost badge (the rate's cell, x1 .. x9, drawn by number_marks.py)."""
    number_marks.write_marks_art()
    project.maps.append(number_marks.rate_map("ui_event_txt", "ui_txt_point_boost_%d"))
    base = {"cell": "panel_boost_badge/panel_boost_badge", "x": 0, "y": 0}
    # The companion boost's plate is one line: the character's face, the words saying what ends,
    # and the time left, whose label (drawn at the game's own size) the part scales to a size one
    # reads.
    add_form_maps(project, BOOST_TIMER_MAPS)
    half = BOOST_TIMER[0] / 2
    project.pack("badge_otomo_boost", [{"name": "root"}, {"name": "base"}, {"name": "face"},
                                       {"name": "ui_txt_otomo_boost_time"},
                                       {"name": "ui_dummy_systemfont_count"}, {"name": "ui_systemfont_count"}],
                 [{"name": "badge", "fps": 30, "frames": 1,
                   "initial": {"base": {"cell": "panel_boost_timer/panel_boost_timer", "x": 0, "y": 0},
                               "face": {"cell": "ch_dummy/ch_dummy", "x": -half + 24, "y": 0, "scaleX": 0.7,
                                        "scaleY": 0.7},
                               "ui_txt_otomo_boost_time": {"cell": "dot/dot", "x": -28, "y": 0,
                                                           "scaleX": 264 / 8, "scaleY": 46 / 8},
                               "ui_dummy_systemfont_count": {"x": half - 64, "y": 0},
                               "ui_systemfont_count": {"x": half - 64, "y": 0, "scaleX": 1.25, "scaleY": 1.25}}}])
    project.pack("badge_event_boost", [{"name": "root"}, {"name": "base"}, {"name": "ui_txt_point_boost_3"}],
                 [{"name": "badge", "fps": 30, "frames": 1,
                   "initial": {"base": dict(base, scaleX=0.8, scaleY=0.8),
                               "ui_txt_point_boost_3": {"cell": "ui_event_txt/ui_txt_point_boost_3", "x": 0,
                                                        "y": 0}}}])


def stage_forms(project, root_pack, prepare_items):
    """Adds the campaign and second boss forms and the root badges to the normal map's dialog;
    answers the new content parts (they take the deck panel like the others)."""
    add_form_maps(project)
    campaign_layout_pack(project)
    root_badge_packs(project)
    for form, campaign in STAGE_FORMS.items():
        holder(project, form, prepare_items + (CAMPAIGN_LAYOUTS if campaign else []), plain_cells=["sub_normal_1"])
        if not campaign:
            continue
        for entry in project.packs:
            if entry["name"] == "holder_" + form:
                entry["parts"] = [inst(p["name"], "campaign_layout/" + p["name"], 20)[0]
                                  if p["name"] in CAMPAIGN_LAYOUTS else p for p in entry["parts"]]
                for a in entry["animations"]:
                    for layout in CAMPAIGN_LAYOUTS:
                        a["initial"][layout] = dict(inst(layout, "", 20)[1], x=80, y=50)
    # The companion boost's plate stands inside the frame's left side, between the missions'
    # caption and the team; the event point boost stands level with the title between it and the
    # close button, which it covered at the corner, under the frame's top rim (which grows with the
    # frame's height).
    boost_y = 188
    badges = {"badge_otomo_boost": ("badge_otomo_boost/badge", -250 + BOOST_TIMER[0] / 2 + 4, -32),
              "badge_event_boost": ("badge_event_boost/badge", 95, boost_y),
              "badge_event_boost_1": ("badge_event_boost/badge", 95, boost_y)}
    for entry in project.packs:
        if entry["name"] != root_pack:
            continue
        entry["parts"] += [inst(f, "holder_%s/%s" % (f, f), 1)[0] for f in STAGE_FORMS]
        entry["parts"] += [inst(b, target, 1)[0] for b, (target, _, _) in badges.items()]
        template = next(a for a in entry["animations"] if a["name"] == "anm_dlg_prepare")
        for name in STAGE_FORM_ANIMATIONS:
            if name not in [a["name"] for a in entry["animations"]]:
                a = copy.deepcopy(template)
                a["name"] = name
                a["keys"]["dlg_prepare_normal"] = {"hide": [[0, True]]}
                entry["animations"].append(a)
        for a in entry["animations"]:
            shows = STAGE_FORM_ANIMATIONS.get(a["name"], [])
            prepare = a["name"].startswith("anm_dlg_prepare") and a["name"] != "anm_dlg_prepare_trial"
            for form in STAGE_FORMS:
                a["initial"][form] = inst(form, "", 1)[1]
                if form not in shows:
                    a["keys"][form] = {"hide": [[0, True]]}
            for badge, (_, x, y) in badges.items():
                a["initial"][badge] = dict(inst(badge, "", 1)[1], x=x, y=y)
                # The dialog hides the badges it does not want; off the prepare forms there are none.
                if not prepare or badge != "badge_otomo_boost":
                    a["keys"][badge] = {"hide": [[0, True]]}
                # A result never shows them: its title keeps no room for them.
                if not prepare:
                    a["initial"][badge]["hide"] = True
            # The campaign's forms keep their flag bar where the boost plate stands on the others,
            # and their team under it: there the plate stands above the title, on the frame
            # reaching up over it (as the fest's frame does over its bonus row).
            if a["name"] in CAMPAIGN_FORM_ANIMATIONS:
                bottom = 256 + CAPTION_ROOM
                a["initial"]["body"].update({"y": CAMPAIGN_BODY_TOP - (CAMPAIGN_BODY_TOP + bottom) / 2,
                                             "scaleY": (CAMPAIGN_BODY_TOP + bottom) / 64})
                a["initial"]["badge_otomo_boost"]["y"] = CAMPAIGN_BOOST_Y
    return list(STAGE_FORMS)


CAMPAIGN_FORM_ANIMATIONS = [name for name, forms in STAGE_FORM_ANIMATIONS.items()
                            if any(STAGE_FORMS.get(form) for form in forms)]
# The campaign forms' frame top and the boost plate's row, above the title and the close button.
CAMPAIGN_BODY_TOP = 350
CAMPAIGN_BOOST_Y = 280


# The content's remaining panel parts: the frame and title images by stage kind, the turn images,
# the flag progress, the reward boost marks and the best score with the world rank. Every prepare
# form takes the first three; the forms that show no campaign take the score rows too (the
# campaign layout stands in their place).
SCORE_MAPS = {
    "panel_title": ([cell("panel_title", 200, WORD_BOX_H)], 200, WORD_BOX_H, [120, 170, 230, 255], 3, [255, 255, 255, 255]),
    "panel_title_hard": ([cell("panel_title_hard", 200, WORD_BOX_H)], 200, WORD_BOX_H, [200, 60, 60, 255], 3, [255, 255, 255, 255]),
    "panel_title_high": ([cell("panel_title_high", 200, WORD_BOX_H)], 200, WORD_BOX_H, [240, 190, 40, 255], 3, [255, 255, 255, 255]),
    "panel_title_rainbow": ([cell("panel_title_rainbow", 200, WORD_BOX_H)], 200, WORD_BOX_H, [200, 120, 240, 255], 3,
                            [120, 230, 250, 255]),
    "panel_label": ([cell("panel_label", 110, 24)], 110, 24, [110, 80, 60, 255], 0, None),
    "panel_dash": ([cell("panel_dash", 40, 6)], 40, 6, [110, 80, 60, 255], 0, None),
}
# flag part -> the bar's cell of the flags it fills in (stage_marks.py): one to three flags, three
# blue on the event map, three gold for the high mark, three purple for the rainbow, as the map's
# stage buttons show them. The flag bar stands at the right under the score rows, its word on its
# left; its three places are drawn empty under the flags.
# The campaign panel takes the right side of its forms: there the bar stands under it.
FLAG_X, FLAG_Y, FLAG_Y_CAMPAIGN = 190, 12, -28
# Whether the board turns: one word of the two in one place under the title, left of the stage
# number, in a box that gives its letters the height of the dialog's other words.
# The longer word ("Turn by button") is drawn a little narrower than tall to keep that height.
TURN_BOX = {"cell": "dot/dot", "x": -155, "y": 150, "scaleX": 200 / 8, "scaleY": 44 / 8, "narrowest": 0.8}
# The best score's and the world rank's words end where their numbers' room begins; their numbers'
# digits (scale across, up) hang below their anchors, level with the words. A right-aligned number's
# last digit ends 14 of its points left of its anchor: the best score's first place stands at
# SCORE_FIRST, the rank ends at the column's end or short of its sign.
SCORE_WORDS_END, BEST_WORD_W, RANK_WORD_W = 106, 162, 166
SCORE_DIGITS = (0.64, 0.9)
SCORE_HANG = 18 * SCORE_DIGITS[1]
SCORE_FIRST = SCORE_WORDS_END + 6
SCORE_NUMBER_X = SCORE_FIRST + (9 * 28 + 14) * SCORE_DIGITS[0]
RANK_END = 248 + 14 * SCORE_DIGITS[0]
RANK_SIGNED_END = 212 + 14 * SCORE_DIGITS[0]
FLAG_PARTS = [("ui_flag_prepare_1", "ui_flag_bar_1"), ("ui_flag_prepare_2", "ui_flag_bar_2"),
              ("ui_flag_prepare_3", "ui_flag_bar_3"), ("ui_flag_prepare_3_ev", "ui_flag_bar_3_ev"),
              ("ui_flag_prepare_4", "ui_flag_bar_high"), ("ui_flag_prepare_rainbow", "ui_flag_bar_rainbow")]


def frame_panel(flag_y=None, turns=True):
    """[(part, initial, hidden)] as in deck_panel(); the flag bar at flag_y (default FLAG_Y); the
    turn words unless turns is false."""
    flag_y = FLAG_Y if flag_y is None else flag_y
    bar = "%s/ui_flag_bar_base" % stage_marks.MARKS_MAP
    # Under the taller body's rim.
    title = {"x": -70, "y": 192}
    items = [("ui_dialog_stage_a", dict(title, cell="panel_title/panel_title"), False),
             ("ui_dialog_stage_hardmode", dict(title, cell="panel_title_hard/panel_title_hard"), True),
             ("ui_dialog_stage_high", dict(title, cell="panel_title_high/panel_title_high"), True),
             ("ui_dialog_stage_rainbow", dict(title, cell="panel_title_rainbow/panel_title_rainbow"), True),
             # The title's ornaments have no picture of their own here: the plate's colour says it.
             ("ui_dialog_parts_stage", {"x": -200, "y": 205}, False),
             ("ui_dialog_parts_stage_rainbow", {"x": -200, "y": 205}, True),
            # The hard stage's tag on the frame's top edge over the title, for the frames whose title
            # does not say it.
            ("ui_img_hardmode", {"cell": "%s/ui_img_hardmode" % stage_marks.WORDS_MAP, "x": -70, "y": 244}, True),
             # Whether the board turns after each move says itself in words (the label table); the
             # dialog shows one of the two at a time.
             ("ui_turn_dlgimg_a", dict(TURN_BOX), False),
             ("ui_turn_dlgimg_b", dict(TURN_BOX), False),
             ("ui_txt_prepare_flag", {"cell": "dot/dot", "x": FLAG_X - 123, "y": flag_y, "scaleX": 118 / 8,
                                      "scaleY": WORD_BOX_H / 8}, False),
             ("ui_flag_base", {"cell": bar, "x": FLAG_X, "y": flag_y}, False),
             ("ui_flag_base_clear", {"cell": bar, "x": FLAG_X, "y": flag_y}, False)]
    for name, flags in FLAG_PARTS:
        items.append((name, {"cell": "%s/%s" % (stage_marks.MARKS_MAP, flags), "x": FLAG_X, "y": flag_y}, True))
    if not turns:
        items = [item for item in items if not item[0].startswith("ui_turn_dlgimg_")]
    return items


def score_panel():
    # The numbers' digits stand 9 px tall and narrower than tall, so that seven of them keep to the
    # room right of their words: the best score follows its word (the dialog steps it left by the
    # places it does not use), the world rank ends at the column's end, or short of its sign.
    def number(target, x, y):
        return dict(inst("", target, 1)[1], target=target, x=x, y=y, scaleX=SCORE_DIGITS[0], scaleY=SCORE_DIGITS[1])
    # The reward boost's coin rate (x2 flag, x3 flag) in the score rows' place.
    return [("ui_txt_reward_boost_2", {"cell": "%s/ui_reward_coin_boost_2" % stage_marks.MARKS_MAP, "x": 40,
                                       "y": 110}, True),
            ("ui_txt_reward_boost_3", {"cell": "%s/ui_reward_coin_boost_3" % stage_marks.MARKS_MAP, "x": 40,
                                       "y": 110}, True),
            # The words of the label table are fitted into these plates' boxes, left of their numbers
            # and right of a row of three missions and of the bosses.
            ("ui_txt_result_bestscore", {"cell": "panel_label/panel_label", "x": SCORE_WORDS_END - BEST_WORD_W / 2,
                                         "y": 92, "scaleX": BEST_WORD_W / 110, "scaleY": WORD_BOX_H / 24}, False),
            ("ui_txt_num_empty_2", {"cell": "panel_dash/panel_dash", "x": 200, "y": 92}, False),
            ("num_set_right_num_9digit_1", number("num_set_right/num_9digit", SCORE_NUMBER_X, 92 + SCORE_HANG), False),
            ("ui_txt_result_worldrank", {"cell": "panel_label/panel_label", "x": SCORE_WORDS_END - RANK_WORD_W / 2,
                                         "y": 52, "scaleX": RANK_WORD_W / 110, "scaleY": WORD_BOX_H / 24}, False),
            ("ui_txt_num_empty_1", {"cell": "panel_dash/panel_dash", "x": 200, "y": 52}, False),
            ("ui_txt_num_rank_out", {"cell": "panel_dash/panel_dash", "x": 200, "y": 52, "scaleY": 3}, True),
            # Where the rank takes a sign after it ("1位"), the number ends short of the sign, which
            # stays inside the frame, level with the digits.
            ("num_set_right_num_7digit_1", number("num_set_right/num_7digit", RANK_SIGNED_END, 52 + SCORE_HANG), True),
            ("num_set_right_num_7digit_2", number("num_set_right/num_7digit", RANK_END, 52 + SCORE_HANG), True),
            ("ui_txt_num_rank", {"cell": "dot/dot", "x": 230, "y": 53, "scaleX": 64 / 8, "scaleY": 47 / 8}, True)]


def score_panels(project, contents, campaign_contents=(), turns=True):
    add_form_maps(project, SCORE_MAPS)
    stage_marks.add_maps(project)
    for content in list(contents) + list(campaign_contents):
        campaign = content in campaign_contents
        rows = frame_panel(FLAG_Y_CAMPAIGN if campaign else None, turns) + ([] if campaign else score_panel())
        add_to_pack(project, "holder_" + content, rows)


# The mission cells: per mission count n (1-4) the cells "mission_sub_null_<n>_<i>" in a row, each
# a player of its own that the dialog plays "sub_normal/sub_normal" (a piece or gimmick with its
# count) or "sub_goal/sub_goal" (a piece to bring down) on, and their "_change" forms when the
# stage's own characters take the cells; the boss stands on "ui_dummy_boss" (one phase) or
# "ui_dummy_boss_2".
MISSION_MAPS = {
    "panel_mission": ([cell("panel_mission", 56, 56)], 56, 56, [255, 250, 235, 255], 3, [170, 130, 90, 255]),
    "panel_flash": ([cell("panel_flash", 56, 56)], 56, 56, [255, 255, 255, 200], 0, None),
}
MISSION_X, MISSION_Y, MISSION_STEP = -160, 95, 58


def mission_slot_packs(project):
    add_form_maps(project, MISSION_MAPS)
    stage_marks.add_maps(project)
    # A goal cell shows how many of its piece to bring down as a plain cell shows its count.
    for pack, extra in (("sub_normal", ["gi_big_dummy", "num_mission_1"]), ("sub_goal", ["goal_mark", "num_mission_1"])):
        parts = [{"name": "root"}, {"name": "base"}, {"name": "ch_dummy"}, {"name": "ch_anm"},
                 {"name": "ch_anm_mission_ch_sub_change_1"}]
        initial = {"base": {"cell": "panel_mission/panel_mission", "x": 0, "y": 0},
                   # A piece hung here takes the part's scale: about half its board size.
                   "ch_dummy": {"cell": "dot/dot", "x": 0, "y": 4, "scaleX": 0.55, "scaleY": 0.55},
                   "ch_anm": {"x": 0, "y": 4, "scaleX": 0.55, "scaleY": 0.55},
                   "ch_anm_mission_ch_sub_change_1": {"cell": "panel_flash/panel_flash", "x": 0, "y": 0}}
        for name in extra:
            if name == "num_mission_1":
                part, state = inst(name, "num_set_center/num_mission", 1)
                parts.append(part)
                # Below the cell, clear of the piece and of the caption under the row, its digits
                # 9 px tall and narrower than tall: the widest count (two digits) stands apart from
                # the next cell's, or "20" and "13" read "2013". The centred layout's digits stand
                # half a digit left of its anchor.
                initial[name] = dict(state, x=14 * 0.68, y=-28.5, scaleX=0.68, scaleY=0.9)
            else:
                parts.append({"name": name})
                # The goal's mark in the cell's right corner: the piece is to be brought down
                # (upper corner: the count stands under the cell)
                initial[name] = ({"cell": "%s/goal_mark" % stage_marks.MARKS_MAP, "x": 16, "y": 14}
                                 if name == "goal_mark"
                                 else {"x": 0, "y": 4, "scaleX": 0.55, "scaleY": 0.55})
        still = {"name": pack, "fps": 30, "frames": 10, "initial": copy.deepcopy(initial),
                 "keys": {"ch_anm_mission_ch_sub_change_1": {"hide": [[0, True]]}}}
        change = {"name": pack + "_change", "fps": 30, "frames": 12, "initial": copy.deepcopy(initial),
                  "keys": {"ch_anm_mission_ch_sub_change_1": {"opacity": [[0, 255], [11, 0]]},
                           "base": {"scaleX": [[0, 1], [6, 1.15], [11, 1]], "scaleY": [[0, 1], [6, 1.15], [11, 1]]}}}
        # What a cell shows until the dialog plays it: nothing (only the stage's row is filled).
        none = {"name": pack + "_none", "fps": 30, "frames": 1, "initial": copy.deepcopy(initial),
                "keys": {p["name"]: {"hide": [[0, True]]} for p in parts[1:]}}
        project.pack(pack, parts, [still, change, none])
    # The count's digits: the centred layout the number style of the cells names.
    for entry in project.packs:
        if entry["name"] == "num_set_center" and "num_mission" not in [a["name"] for a in entry["animations"]]:
            _, digits = digit_parts("ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0, 4, "center")
            entry["animations"].append({"name": "num_mission", "fps": 30, "frames": 2, "initial": digits})


def mission_panels(project, contents):
    mission_slot_packs(project)
    # Until the play picks the characters, a row's plain pieces stand for them: the caption under
    # the row's counts says so (the label table's words), and the dialog shows it only then. It
    # spans the left column from the frame to short of the flags' word.
    caption = ("ui_txt_mission_any", {"cell": "dot/dot", "x": -118, "y": MISSION_Y - 75, "scaleX": 270 / 8,
                                      "scaleY": 42 / 8}, True)
    for content in contents:
        items = []
        boss = "boss" in content
        for n in range(1, 5):
            first = MISSION_X - MISSION_STEP * (n - 1) / 2.0
            # A boss stage lists its characters first and its boss phases last, whose cells stay
            # empty: its row of four starts inside the frame where a row of three would.
            if boss and n == 4:
                first = MISSION_X - MISSION_STEP
            for i in range(1, n + 1):
                slot = dict(inst("", "sub_normal/sub_normal_none", 1)[1], target="sub_normal/sub_normal_none",
                            x=first + MISSION_STEP * (i - 1), y=MISSION_Y)
                items.append(("mission_sub_null_%d_%d" % (n, i), slot, False))
        # The bosses stand in the two last places of that row, a little smaller than a cell (the
        # boss is board-sized) and closer together, clear of the score's words on their right and
        # of the caption and the team's no-skill words below.
        first = MISSION_X - MISSION_STEP
        items += [("ui_dummy_boss", {"x": first + MISSION_STEP * 2 - 13, "y": MISSION_Y + 2, "scaleX": 0.14,
                                     "scaleY": 0.14}, False),
                  ("ui_dummy_boss_2", {"x": first + MISSION_STEP * 2 + 22, "y": MISSION_Y + 2, "scaleX": 0.14,
                                       "scaleY": 0.14}, False)]
        items.append(caption)
        add_to_pack(project, "holder_" + content, items)


# The dojo's words in the left column, from under the title to over the team: four lines.
DOJO_MISSIONS_WORDS = ("ui_txt_dojo_missions", {"cell": "dot/dot", "x": -158, "y": 60, "scaleX": 126 / 8,
                                                "scaleY": 128 / 8}, False)


def mode_panels(project, name, contents):
    """Every mode's prepare layouts carry the deck and gauge; dinner adds its star flags and
    challenge button, craft its cheer badges."""
    panels(project, contents, dinner_panel() if name == "ui_menu_stage_05_dinner" else ())
    # The dojo's dialog opens before the server draws which of the level's stages is played: it
    # cannot tell that stage's turn mode or missions, and the dialog never fills them, so its layout
    # carries neither (an authored word there would name a turn mode the play may not have).
    dojo = name == "ui_menu_stage_03_dojo"
    score_panels(project, contents, turns=not dojo)
    if not dojo:
        mission_panels(project, contents)
    else:
        # Where the other dialogs list their missions, the dojo's says why it lists none.
        for content in contents:
            add_to_pack(project, "holder_" + content, [DOJO_MISSIONS_WORDS])
            # The turn mode's picture stands in the words' column; the dojo's dialog names no mode.
            for entry in project.packs:
                if entry["name"] == "holder_" + content:
                    for a in entry["animations"]:
                        a.setdefault("keys", {})["sub_normal_1"] = {"hide": [[0, True]]}
    if name == "ui_menu_stage_04_craft":
        cheer_badges(project, name)
    stage_extras(project, name, contents)



# The pre-game item row (four faces with their second, video and free faces, prices, owned
# badges, free marks and countdowns, the caption), the ranking list under the dialog, the ticket
# buttons beside the play button, the fest bonus drink and the board game's clear counter.
EXTRA_MAPS = {
    "panel_strike": ([cell("panel_strike", 60, 4)], 60, 4, [200, 0, 0, 255], 0, None),
    "panel_badge": ([cell("panel_badge", 30, 30)], 30, 30, [230, 50, 50, 255], 3, [255, 255, 255, 255]),
    # A chosen item: a gold frame over its face, and one gold pip per unit chosen.
    "panel_item_chosen": ([cell("panel_item_chosen", 40, 20)], 40, 20, [255, 214, 40, 140], 3, [255, 170, 0, 255]),
    "panel_item_unit": ([cell("panel_item_unit", 24, 24)], 24, 24, [255, 200, 20, 255], 3, [255, 255, 255, 255]),
    "panel_timer": ([cell("panel_timer", 80, 20)], 80, 20, [60, 60, 60, 220], 2, [255, 255, 255, 255]),
    # The friends' ranking strip under a stage dialog: a panel in the dialog's colours, not a dark hole.
    # The game hides it whenever it has no row: its plate, framed in the dialog's colours, stands
    # under the dialog's frame, not a frame made taller for rows that are mostly not there.
    "panel_scroll": ([cell("panel_scroll", 490, 146)], 490, 146, [250, 240, 220, 255], 0, None),
    "panel_strip_plate": ([cell("panel_strip_plate", STRIP_PLATE[0], STRIP_PLATE[1])], STRIP_PLATE[0], STRIP_PLATE[1],
                          [250, 240, 220, 255], 8, [140, 75, 25, 255]),
    "panel_user": ([cell("panel_user", 220, 130)], 220, 130, [255, 248, 230, 255], 3, [150, 80, 20, 255]),
    "panel_user_king": ([cell("panel_user_king", 220, 130)], 220, 130, [255, 230, 150, 255], 4, [220, 160, 0, 255]),
    "panel_user_monthly": ([cell("panel_user_monthly", 220, 130)], 220, 130, [210, 235, 255, 255], 4,
                           [60, 120, 220, 255]),
    "panel_icon": ([cell("panel_icon", 48, 48)], 48, 48, [170, 200, 230, 255], 2, [90, 120, 160, 255]),
    # The friend's name: the game writes it from the part's lower left corner, in a pale colour,
    # which a dark plate behind it lets read.
    "panel_name": ([cell("panel_name", 112, 2)], 112, 2, [110, 70, 40, 0], 0, None),
    "panel_name_plate": ([cell("panel_name_plate", 120, 28)], 120, 28, [110, 70, 40, 255], 0, None),
    "panel_rank": ([cell("panel_rank", 28, 28)], 28, 28, [240, 190, 40, 255], 3, [255, 255, 255, 255]),
    "panel_bonus": ([cell("panel_bonus", 220, 36)], 220, 36, [250, 150, 60, 255], 3, [255, 255, 255, 255]),
    "panel_drink": ([cell("panel_drink", 64, 64)], 64, 64, [120, 210, 250, 255], 3, [255, 255, 255, 255]),
    "panel_drink_max": ([cell("panel_drink_max", 64, 64)], 64, 64, [250, 220, 60, 255], 3, [255, 255, 255, 255]),
    "panel_board_con": ([cell("panel_board_con", 120, 40)], 120, 40, [120, 200, 120, 255], 3, [255, 255, 255, 255]),
    "panel_board_end": ([cell("panel_board_end", 120, 40)], 120, 40, [200, 200, 200, 255], 3, [90, 90, 90, 255]),
}
# The item faces are wide and tall enough for their words in every language, two lines of them; the
# rainbow's one long word takes a wider face. By item, the face's width as its scale, left to right
# across the body with a small gap between them.
ITEM_SCALES_X = (0.7, 0.88, 0.7, 0.7)
ITEM_GAP, ITEM_Y, ITEM_SCALE_Y = 6, -205, 1.45
ITEM_WIDTHS = [160 * s for s in ITEM_SCALES_X]
ITEM_XS = [-(sum(ITEM_WIDTHS) + ITEM_GAP * 3) / 2 + sum(ITEM_WIDTHS[:k]) + ITEM_GAP * k + ITEM_WIDTHS[k] / 2
           for k in range(4)]
# The prices hang under the faces.
PRICE_Y = ITEM_Y - 62
# A price's digits 9 px tall, drawn a little narrower than tall (as the narrowest words are) so that
# four of them and the coin keep to the face's width: the coin on the face's left, the digits ending
# at its right edge; digits hang below their anchor, their middle level with the coin's.
PRICE_DIGITS = (0.72, 0.9)
PRICE_ICON_SCALE = 0.4
PRICE_DIGITS_X, PRICE_DIGITS_Y = 48, 16
# A free item's cell: its word's middle above the time's, the word drawn large enough that its
# letters read; the time's plate hangs below the prices' row.
FREE_WORD_SCALE, FREE_WORD_RISE, FREE_TIME_Y = 1.25, 35, PRICE_Y - 40


# The item caption: one line per cell of the cell map "ui_common_txt", which the dialog picks by
# the item tapped and its units (a free item adds one), or the prompt while none is chosen. Its
# picture is drawn in each language (content/art/words/, built under localized/<language>/ui/
# for the other languages, found first by that language's search path); the cells are the same.
CAPTION_IMAGE = "ui_item_caption_words"
CAPTION_W, CAPTION_H, CAPTION_SIZE = 500, 36, 26
# Just under the prices' coins and rubies and a free item's time left, over the play button and the
# tickets beside it.
CAPTION_Y = PRICE_Y - 32 - FREE_ROOM
CAPTION_PROMPT = {"en": "Tap an item to take it into the stage", "jp": "アイテムをタップして持っていこう",
                  "zhtw": "點一下道具，把它帶進關卡"}
# By item number: what the item does with m units chosen. Score Up adds a tenth of the score per
# unit when the play ends, Moves Up three moves per unit at the start; the rainbow piece and the
# two line-clearing pieces come once however many units.
CAPTION_ITEMS = {
    1: {"en": "Score Up ×{m}: +{score}% score at the end", "jp": "スコアアップ×{m}：終了時にスコア+{score}%",
        "zhtw": "分數提升×{m}：結束時分數+{score}%"},
    2: {"en": "Rainbow ×{m}: a rainbow piece at the start", "jp": "レインボー×{m}：開始時にレインボーが1つ",
        "zhtw": "彩虹×{m}：開局時放一顆彩虹棋子"},
    3: {"en": "Drum Set ×{m}: 2 line-clearing pieces at the start",
        "jp": "ドラムセット×{m}：開始時に列を消すコマが2つ", "zhtw": "鼓組×{m}：開局時放兩顆消除整排的棋子"},
    4: {"en": "Moves Up ×{m}: +{moves} moves at the start", "jp": "ムーブアップ×{m}：開始時に手数+{moves}",
        "zhtw": "步數增加×{m}：開局時步數+{moves}"},
}
CAPTION_UNITS = range(1, 4)


def caption_cells():
    """(cell name, words by language) in picture order: the prompt, then each item's units."""
    rows = [("ui_txt_item_select", CAPTION_PROMPT)]
    for n, words in CAPTION_ITEMS.items():
        for m in CAPTION_UNITS:
            rows.append(("ui_txt_item_a-%d-%d" % (n, m),
                         {lang: text.format(m=m, score=10 * m, moves=3 * m) for lang, text in words.items()}))
    return rows


# Under the caption's lines, the dash the result stands where the world rank will be until the
# ranking answers (and for good where no ranking answers): the stage dialog's dash.
RANK_DASH = ("ui_txt_num_empty", 40, 6, [110, 80, 60, 255])


def caption_map():
    name, w, h, _ = RANK_DASH
    return {"name": "ui_common_txt", "image": CAPTION_IMAGE + ".png", "wrap": 0, "filter": 1,
            "cells": [cell(name, CAPTION_W, CAPTION_H, 0, CAPTION_H * k) for k, (name, _) in enumerate(caption_cells())]
            + [cell(name, w, h, 0, CAPTION_H * len(caption_cells()))]}


def caption_picture(language):
    """Each line centred in its cell, in the brown of the dialogs' outlines without an outline: shown
    this small on the cream plate, an outline covers white letters."""
    shapes = [{"text": words[language], "at": [CAPTION_W / 2, CAPTION_H * k + 27], "size": CAPTION_SIZE,
               "color": [70, 45, 20], "width": CAPTION_W - 16}
              for k, (_, words) in enumerate(caption_cells())]
    _, w, h, colour = RANK_DASH
    lines = CAPTION_H * len(caption_cells())
    shapes.append({"rect": [0, lines, w, h], "fill": colour})
    return {"width": CAPTION_W, "height": lines + h, "background": [255, 255, 255, 0], "shapes": shapes}


def write_caption_art():
    from gen_projects import write_art
    art = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content",
                       "art", "words")
    for language in ("en", "jp", "zhtw"):
        write_art(art if language == "en" else os.path.join(art, language), CAPTION_IMAGE, caption_picture(language))


def number_layouts(project):
    """The one- and two-digit right-aligned layouts the prices choose by digit count."""
    for entry in project.packs:
        if entry["name"] != "num_set_right":
            continue
        have = [a["name"] for a in entry["animations"]]
        names = {p["name"] for p in entry["parts"]}
        for count in (1, 2):
            if "num_%ddigit" % count in have:
                continue
            parts, initial = digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, count, "right")
            entry["parts"] += [p for p in parts if p["name"] not in names]
            names |= {p["name"] for p in parts}
            entry["animations"].append({"name": "num_%ddigit" % count, "fps": 30, "frames": 2, "initial": initial})


def small_packs(project):
    """Price, owned badge, free countdown and ticket faces: packs of their own."""
    add_form_maps(project, EXTRA_MAPS)
    stage_marks.add_maps(project)
    import gen_gift_icons
    have = {m["name"] for m in project.maps}
    project.maps += [m for m in gen_gift_icons.maps() if m["name"] == "ui_gifticon" and m["name"] not in have]
    if "ui_common_txt" not in have:
        project.maps.append(caption_map())
    number_layouts(project)
    parts, looks = [{"name": "root"}, {"name": "icon"}, {"name": "strike"}], []
    for digits in range(1, 5):
        for fmt in ("num_set_right_num_%ddigit_1", "num_shop_sale_%ddigit_1"):
            parts.append(inst(fmt % digits, "num_set_right/num_%ddigit" % digits, 1)[0])
    for currency in ("coin", "ruby"):
        for sale in (False, True):
            # The coin or the ruby of the gift icons, a little taller than the digits.
            initial = {"icon": {"cell": "ui_gifticon/ui_gifticon_%s" % currency, "x": -58, "y": 0,
                                "scaleX": PRICE_ICON_SCALE, "scaleY": PRICE_ICON_SCALE}}
            keys = {}
            for digits in range(1, 5):
                for fmt, shown in (("num_set_right_num_%ddigit_1", not sale), ("num_shop_sale_%ddigit_1", sale)):
                    name = fmt % digits
                    # Digits hang below their anchor: level with the icon.
                    initial[name] = dict(inst(name, "", 1)[1], x=PRICE_DIGITS_X,
                                         y=PRICE_DIGITS_Y if fmt.startswith("num_set") or not sale
                                         else PRICE_DIGITS_Y - 2, scaleX=PRICE_DIGITS[0], scaleY=PRICE_DIGITS[1])
                    if not shown or digits != 2:
                        keys[name] = {"hide": [[0, True]]}
            initial["strike"] = {"cell": "panel_strike/panel_strike", "x": 10, "y": 0}
            if not sale:
                keys["strike"] = {"hide": [[0, True]]}
            looks.append({"name": "%s_num_set_1%s" % (currency, "_sale" if sale else ""), "fps": 30, "frames": 1,
                          "initial": initial, "keys": keys})
    project.pack("num_set", parts, looks)
    item_face_pack(project)
    # The held count stands in the middle of its badge, which is wide enough for four digits, at a
    # size that reads at the default window; the badge no taller than the count, between the
    # seated character and the item's face.
    badge_number = dict(inst("", "num_set_center/num_prepare_stage", 1)[1], x=8, y=14, scaleX=0.8, scaleY=0.8)
    project.pack("badge_item_2", [{"name": "root"}, {"name": "base"},
                                  inst("num_badge_item", "num_set_center/num_prepare_stage", 1)[0]],
                 [{"name": "badge_item", "fps": 30, "frames": 1,
                   "initial": {"base": {"cell": "panel_badge/panel_badge", "x": 0, "y": 0, "scaleX": 3.3,
                                        "scaleY": 0.9},
                               "num_badge_item": dict(badge_number)}}])
    # A free item's cell in its price's place: "Free" (the tutorial's green word, larger) and under
    # it the time left, the game's label scaled to a size one reads on a dark plate as wide as the
    # face; the face's words above them name the free item.
    project.pack("item_free_count", [{"name": "root"}, {"name": "ui_txt_item_free"}, {"name": "base"},
                                     {"name": "ui_systemfont_count"}],
                 [{"name": "count", "fps": 30, "frames": 1,
                   "initial": {"ui_txt_item_free": {"cell": "%s/free_set" % stage_marks.WORDS_MAP, "x": 0,
                                                    "y": FREE_WORD_RISE, "scaleX": FREE_WORD_SCALE,
                                                    "scaleY": FREE_WORD_SCALE},
                               "base": {"cell": "panel_timer/panel_timer", "x": 0, "y": 0, "scaleX": 1.4,
                                        "scaleY": 1.4},
                               "ui_systemfont_count": {"x": 0, "y": 0, "scaleX": 1.3, "scaleY": 1.3}}}])
    # Ticket faces: a button's states with the held count's badge and the sale mark. The face is as
    # wide as the room beside the play button, its word drawn narrower than tall ("スキップチケット"),
    # under the badge on the upper corner: the word reads at the size of Play's beside it.
    looks, parts = [], [{"name": "root"}] + [{"name": s} for s in ("_hit_area", "normal", "tap", "disable")]
    parts += [inst("badge_item_2_badge_item_1", "badge_item_2/badge_item", 1)[0], {"name": "ui_badge_sale"}]
    for name, color in (("clear", "panel_drink_max/panel_drink_max"), ("skip", "panel_drink/panel_drink")):
        look = copy.deepcopy(button_pack()["animations"][0])
        look["name"] = name
        for state in ("_hit_area", "normal", "tap", "disable"):
            look["initial"][state].update({"cell": color, "scaleX": TICKET_FACE[0] / 64,
                                           "scaleY": TICKET_FACE[1] / 64})
        look["wordRoom"] = {"w": 0.92, "h": 0.55, "rise": -0.12, "narrowest": 0.5}
        look["initial"]["badge_item_2_badge_item_1"] = dict(inst("", "", 1)[1], x=TICKET_FACE[0] / 2 - 40, y=22)
        # The sale's word hangs from the face's lower edge like a tag, clear of the held count on the
        # upper corner and of the face's own word.
        look["initial"]["ui_badge_sale"] = {"cell": "%s/ui_badge_sale" % stage_marks.WORDS_MAP, "x": 0, "y": -36}
        look.setdefault("keys", {})["ui_badge_sale"] = {"hide": [[0, True]]}
        looks.append(look)
    project.pack("ticket_button", parts, looks)


def item_face_pack(project):
    """The item faces are buttons whose active look differs at a glance: the first face shows the
    gold frame and one pip when its one unit is chosen; the second face (one unit chosen, a second
    on offer) always has the frame and one pip, and its active look (two units) a second pip."""
    looks = []
    for name, chosen_from, second_pip_from in (("first", 7, None), ("second", 0, 7)):
        look = copy.deepcopy(button_pack()["animations"][0])
        look["name"] = name
        # The frame reaches a little past the face, short of the held count's badge over it.
        look["initial"]["ui_item_chosen"] = {"cell": "panel_item_chosen/panel_item_chosen", "x": 0, "y": 0,
                                             "scaleX": 4.4, "scaleY": 3.2}
        # The pips stand over the face, where the caption's words do not cover them.
        for n, x in ((1, -24), (2, 24)):
            look["initial"]["ui_item_unit_%d" % n] = {"cell": "panel_item_unit/panel_item_unit", "x": x, "y": 27,
                                                      "scaleX": 0.8, "scaleY": 0.8}
        keys = look.setdefault("keys", {})
        for part in ("ui_item_chosen", "ui_item_unit_1"):
            keys[part] = {"hide": [[0, chosen_from != 0], [chosen_from, False]]} if chosen_from else {"hide": [[0, False]]}
        keys["ui_item_unit_2"] = {"hide": [[0, True], [second_pip_from, False]]} if second_pip_from else {"hide": [[0, True]]}
        looks.append(look)
    parts = [{"name": "root"}] + [{"name": s} for s in ("_hit_area", "normal", "tap", "disable", "ui_item_chosen",
                                                          "ui_item_unit_1", "ui_item_unit_2")]
    project.pack("item_face", parts, looks)


def item_panel():
    """[(part, initial, hidden)] of the four item faces and what goes with them."""
    button = inst("", "btn/std", BUTTON_FRAMES)[1]
    items = []
    for n in range(1, 5):
        x, half = ITEM_XS[n - 1], ITEM_WIDTHS[n - 1] / 2
        for face, hidden in (("_1", False), ("_2", True), ("_video_1", True), ("_video_2", True), ("_free", True)):
            state = dict(button, x=x, y=ITEM_Y, scaleX=ITEM_SCALES_X[n - 1], scaleY=ITEM_SCALE_Y)
            # The free face is chosen from the start (its free use applied) and shows it as the
            # first face does.
            if face in ("_1", "_2", "_free"):
                state["target"] = "item_face/second" if face == "_2" else "item_face/first"
            items.append(("button_item_item_a-%d%s" % (n, face), state, hidden))
        price = ("coin" if n in (1, 4) else "ruby")
        # The price under the face, its coin or ruby on its left, at full size.
        items.append(("%s_num_set_%d" % (price, n), dict(inst("", "", 1)[1], target="num_set/%s_num_set_1" % price,
                                                         x=x + 14, y=PRICE_Y), True))
        items.append(("%s_num_set_1_sale_%d" % (price, n),
                      dict(inst("", "", 1)[1], target="num_set/%s_num_set_1_sale" % price, x=x + 14, y=PRICE_Y),
                      True))
        # The held count's badge sits just over the face's upper right corner, clear of its word,
        # and ends within the face's width (the last face stands at the body's edge).
        items.append(("badge_item_2_badge_item_%d" % n, dict(inst("", "", 1)[1], target="badge_item_2/badge_item",
                                                             x=x + half - 50, y=ITEM_Y + 60), False))
        # A free item's word in its price's place (the dialog shows it in place of the price).
        items.append(("free_set_%d" % n, {"cell": "%s/free_set" % stage_marks.WORDS_MAP, "x": x, "y": PRICE_Y},
                      True))
        # Its word where a price stands and its time under it, both clear of the chosen face's frame.
        items.append(("num_set_item_free_%d" % n, dict(inst("", "", 1)[1], target="item_free_count/count", x=x,
                                                       y=FREE_TIME_Y), True))
    # The caption across the body, between the prices and the play button.
    items.append(("ui_txt_item_select", {"cell": "ui_common_txt/ui_txt_item_select", "x": 0, "y": CAPTION_Y}, False))
    return items


def item_panels(project, contents):
    small_packs(project)
    # The covers of an item the stage does not allow (stage_marks.py) are the gauge's map's.
    add_maps(project, ["ui_common"])
    for content in contents:
        add_to_pack(project, "holder_" + content, item_panel())


def ranking_packs(project, root_pack, ranked):
    """"scroll_ranking" becomes a list area with its anchor (the list hangs below and right of it,
    so it sits in the area's upper left corner); the ranked projects carry the row
    looks (plain, world record, month's best), ROW_W x 140 from the row's corner."""
    add_form_maps(project, EXTRA_MAPS)
    stage_marks.add_maps(project)
    project.pack("scroll_ranking", [{"name": "root"}, {"name": "plate_body"}, {"name": "scroll_area"},
                                    {"name": "anc_list_item"}],
                 [{"name": "scroll", "fps": 30, "frames": 1,
                   "initial": {"plate_body": {"cell": "panel_strip_plate/panel_strip_plate", "x": 0, "y": 0},
                               "scroll_area": {"cell": "panel_scroll/panel_scroll", "x": 0, "y": 0},
                               "anc_list_item": {"x": -239, "y": 73}}}])
    for entry in project.packs:
        if entry["name"] != root_pack:
            continue
        entry["parts"] = [inst("scroll_ranking", "scroll_ranking/scroll", 1)[0] if p["name"] == "scroll_ranking"
                          else p for p in entry["parts"]]
        for a in entry["animations"]:
            # On its plate under the body, clear of the body's frame.
            y = STRIP_Y_PREPARE if a["name"].startswith("anm_dlg_prepare") else STRIP_Y_RESULT
            a["initial"]["scroll_ranking"] = dict(inst("", "", 1)[1], x=0, y=y)
            # The free-item end notice is no stage dialog: nothing fills or hides a list under it.
            if a["name"] == "anm_dlg_item_free_end":
                a.setdefault("keys", {})["scroll_ranking"] = {"hide": [[0, True]]}
    if not ranked:
        return
    # A line each, from the top: the place (its plate holds the number) and the score, their
    # digits narrower than tall so that eight of the score's keep clear of the place; the name on
    # its dark strip (its part drawn larger: the game writes it small); the picture and the clover
    # button beside it, the rest of the row's width, the letters across the face.
    # The row's clover button is narrow: its longest word (Japanese) keeps a height that reads
    # only with its letters drawn narrower still.
    project.packs.append(gen_projects.roomy_button_pack(gen_projects.ROW_BUTTON_PACK,
                                                        {"w": 0.96, "h": 0.75, "narrowest": 0.6}))
    button = inst("", "btn/std", BUTTON_FRAMES)[1]
    cx, cy = ROW_W / 2, 70
    top_y, rank_x = 113, 30
    icon_x, low_y = 26, 26
    name_y, name_scale = 69, 1.45
    digits = {"scaleX": 0.58, "scaleY": 0.9}
    # A digit's cell hangs left of and below its counter's point by half its size.
    hang_x, hang_y = 14, 18 * digits["scaleY"]
    parts = [{"name": "root"}, {"name": "base"}, {"name": "set_usericon_usericon_1"},
             {"name": "set_usericon_usericon_2"}, {"name": "name_plate"}, {"name": "systemfont"},
             inst("num_set_right_num_ranking_scor_1", "num_set_right/num_9digit", 1)[0],
             {"name": "ui_badge_rank_none"}, inst("num_set_center_num_rank_1", "num_set_center/num_prepare_stage", 1)[0]]
    parts += [{"name": "ui_badge_rank_%d" % n} for n in range(1, 4)]
    parts += [inst("button_dummy_prof_icon", "btn/std", BUTTON_FRAMES)[0],
              inst("button_all_clover_send_1", gen_projects.ROW_BUTTON_PACK + "/std", BUTTON_FRAMES)[0]]
    clover = inst("", gen_projects.ROW_BUTTON_PACK + "/std", BUTTON_FRAMES)[1]
    looks = []
    for name, base in (("set_user_1", "panel_user"), ("set_user_king", "panel_user_king"),
                       ("set_user_monthly", "panel_user_monthly")):
        initial = {"base": {"cell": "%s/%s" % (base, base), "x": cx, "y": cy, "scaleX": (ROW_W - 12) / 220},
                   "set_usericon_usericon_1": {"cell": "panel_icon/panel_icon", "x": icon_x, "y": low_y,
                                               "scaleX": 0.75, "scaleY": 0.75},
                   "set_usericon_usericon_2": {"cell": "panel_icon/panel_icon", "x": icon_x, "y": low_y,
                                               "scaleX": 0.75, "scaleY": 0.75, "opacity": 200},
                   "name_plate": {"cell": "panel_name_plate/panel_name_plate", "x": cx, "y": name_y,
                                  "scaleX": (ROW_W - 24) / 120, "scaleY": name_scale},
                   # The name's line runs along the part's lower edge, from just inside the plate.
                   "systemfont": {"cell": "panel_name/panel_name", "x": 18 + 112 * name_scale / 2, "y": name_y + name_scale,
                                  "scaleX": name_scale, "scaleY": name_scale},
                   "num_set_right_num_ranking_scor_1": dict(inst("", "", 1)[1], x=ROW_W - 10 + hang_x * digits["scaleX"],
                                                            y=top_y + hang_y, **digits),
                   "ui_badge_rank_none": {"cell": "panel_rank/panel_rank", "x": rank_x, "y": top_y, "scaleX": 1.6,
                                          "scaleY": 1.35, "opacity": 120},
                   "num_set_center_num_rank_1": dict(inst("", "", 1)[1], x=rank_x + hang_x * 0.5, y=top_y + hang_y,
                                                     scaleX=0.5, scaleY=digits["scaleY"]),
                   "button_dummy_prof_icon": dict(button, x=icon_x, y=low_y, scaleX=0.23, scaleY=0.6),
                   # From right of the picture to the base's right edge.
                   "button_all_clover_send_1": dict(clover, x=(icon_x + 22 + ROW_W - 8) / 2, y=low_y,
                                                    scaleX=(ROW_W - 8 - icon_x - 22) / 160, scaleY=0.7)}
        keys = {}
        # The first three places: a gold, silver or bronze disc with the place in place of the number.
        for n in range(1, 4):
            initial["ui_badge_rank_%d" % n] = {"cell": "%s/ui_badge_rank_%d" % (stage_marks.MARKS_MAP, n),
                                               "x": rank_x, "y": top_y}
            keys["ui_badge_rank_%d" % n] = {"hide": [[0, True]]}
        if name != "set_user_1":
            for part in ("ui_badge_rank_none", "num_set_center_num_rank_1", "button_all_clover_send_1"):
                keys[part] = {"hide": [[0, True]]}
        looks.append({"name": name, "fps": 30, "frames": 1, "initial": initial, "keys": keys})
    project.pack("set_user_1", parts, looks)
    # The fest list's reward row (226 x 148; the fest list holds no rows, the look stands ready).
    project.pack("set_fes_reward_prepare", [{"name": "root"}, {"name": "base"}, {"name": "ui_fes_badge_rankgift"}],
                 [{"name": "reward_preapare", "fps": 30, "frames": 1,
                   "initial": {"base": {"cell": "panel_user_king/panel_user_king", "x": 113, "y": 74,
                                        "scaleX": 1.15, "scaleY": 1.05},
                               "ui_fes_badge_rankgift": {"cell": "panel_badge/panel_badge", "x": 200, "y": 130}},
                   "keys": {"ui_fes_badge_rankgift": {"hide": [[0, True]]}}}])


def root_extras(project, root_pack, items):
    """Root parts by name: (part, target or None, initial) laid out on the prepare animations and
    hidden on the others."""
    for entry in project.packs:
        if entry["name"] != root_pack:
            continue
        for name, target, _ in items:
            entry["parts"].append(inst(name, target, 1)[0] if target else {"name": name})
        for a in entry["animations"]:
            for name, target, initial in items:
                a["initial"][name] = dict(inst("", "", 1)[1], **initial) if target else dict(initial)
                if not a["name"].startswith("anm_dlg_prepare"):
                    a["keys"][name] = {"hide": [[0, True]]}


def ticket_buttons(project, root_pack):
    # Between the hard-mode play button's edge and the frame's rim.
    x = 108 + 7 + TICKET_FACE[0] / 2
    root_extras(project, root_pack, [
        ("button_skip-ticket", "ticket_button/skip", {"x": -x, "y": PLAY_BUTTON["y"]}),
        ("button_clear-ticket", "ticket_button/clear", {"x": x, "y": PLAY_BUTTON["y"]})])


# The fest terms' frames and captions (term 1 a, 2 b, 3 c): a coloured band under the dialog's top
# edge and a tag on it; the dialog shows the running term's pair.
FEST_TERM_MAPS = {
    "panel_fes_term_a": ([cell("panel_fes_term_a", 520, 24)], 520, 24, [240, 110, 90, 255], 3, [255, 255, 255, 255]),
    "panel_fes_term_b": ([cell("panel_fes_term_b", 520, 24)], 520, 24, [90, 150, 240, 255], 3, [255, 255, 255, 255]),
    "panel_fes_term_c": ([cell("panel_fes_term_c", 520, 24)], 520, 24, [110, 200, 110, 255], 3, [255, 255, 255, 255]),
}
# The term's number at the bar's left end, drawn 24 points across.
FEST_TERM_LETTER_SCALE = 0.6


def fest_terms(project, contents):
    add_form_maps(project, FEST_TERM_MAPS)
    number_marks.write_marks_art()
    project.maps.append(number_marks.badge_map("panel_fes_term_txt", number_marks.FEST_TERM_IMAGE,
                                               ["panel_fes_term_txt_%s" % t for t in "abc"]))
    for entry in project.packs:
        if entry["name"] not in ["holder_" + c for c in contents]:
            continue
        for n, term in enumerate("abc"):
            frame, caption = "ui_dialog_stage_fes-" + term, "ui_fes_txt_stage_" + term
            entry["parts"] += [{"name": frame}, {"name": caption}]
            for a in entry["animations"]:
                a["initial"][frame] = {"cell": "panel_fes_term_%s/panel_fes_term_%s" % (term, term), "x": 0, "y": 236}
                a["initial"][caption] = {"cell": "panel_fes_term_txt/panel_fes_term_txt_" + term, "x": -230 + 30 * n,
                                         "y": 236, "scaleX": FEST_TERM_LETTER_SCALE,
                                         "scaleY": FEST_TERM_LETTER_SCALE}


# The top of the fest prepare frame: above the bonus row's highest part (the balloon, 335).
FES_BODY_TOP = 350


def fest_drink(project, root_pack):
    """The score-up bonus bar, the balloon badge, the explanation button and the drink's two faces
    over the fest dialog's top edge."""
    project.pack("fes_bonus", [{"name": "root"}, {"name": "bar"}, {"name": "eff_score-bonus_all"},
                               {"name": "eff_score-bonus_point"}],
                 [{"name": "bonus", "fps": 30, "frames": 1,
                   "initial": {"bar": {"cell": "panel_bonus/panel_bonus", "x": 0, "y": 0},
                               "eff_score-bonus_all": {"cell": "dot/dot", "x": 0, "y": 0, "scaleX": 26,
                                                       "scaleY": 3, "opacity": 120},
                               "eff_score-bonus_point": {"cell": "dot/dot", "x": 0, "y": 0, "scaleY": 4}},
                   "keys": {"eff_score-bonus_all": {"hide": [[0, True]]},
                            "eff_score-bonus_point": {"hide": [[0, True]]}}}])
    badge = inst("badge_item_2_badge_item_1", "badge_item_2/badge_item", 1)
    drink_parts = [{"name": "root"}, {"name": "face"}, badge[0]]
    looks = []
    for name, face in (("max", "panel_drink_max"), ("nomal", "panel_drink")):
        # The count of drinks held stands right of the face, the drink naming it.
        initial = {"face": {"cell": "%s/%s" % (face, face), "x": 0, "y": 0},
                   "badge_item_2_badge_item_1": dict(badge[1], x=77, y=-20)}
        if name == "nomal":
            initial["button_fes_drink_bonus_nomal"] = dict(inst("", "btn/std", BUTTON_FRAMES)[1], x=0, y=0,
                                                           scaleX=0.4, scaleY=1)
        looks.append({"name": name, "fps": 30, "frames": 1, "initial": initial})
    drink_parts.append(inst("button_fes_drink_bonus_nomal", "btn/std", BUTTON_FRAMES)[0])
    project.pack("fes_drink", drink_parts, looks)
    root_extras(project, root_pack, [
        ("set_fes_scoreup-bonus", "fes_bonus/bonus", {"x": -60, "y": 300}),
        ("badge_bonus_balloon", None, {"cell": "panel_badge/panel_badge", "x": 70, "y": 320}),
        ("button_bonus_info", "btn/std", {"x": -220, "y": 300, "scaleX": 0.3, "scaleY": 0.6}),
        ("anm_button_fes_drink_bonus_max", "fes_drink/max", {"x": 150, "y": 300}),
        ("anm_button_fes_drink_bonus_nomal", "fes_drink/nomal", {"x": 150, "y": 300})])
    # The prepare frame reaches up over the bonus row, so the row stands on the dialog.
    for entry in project.packs:
        if entry["name"] == root_pack:
            for a in entry["animations"]:
                if a["name"].startswith("anm_dlg_prepare"):
                    bottom = 256 + CAPTION_ROOM
                    a["initial"]["body"].update({"y": FES_BODY_TOP - (FES_BODY_TOP + bottom) / 2,
                                                 "scaleY": (FES_BODY_TOP + bottom) / 64})


def board_clear_counter(project, contents):
    project.pack("sugoroku_clear_con", [{"name": "root"}, {"name": "base"},
                                        inst("num_set_right_sugoroku_num_cle_1", "num_set_right/num_3digit", 1)[0]],
                 [{"name": "con", "fps": 30, "frames": 1,
                   "initial": {"base": {"cell": "panel_board_con/panel_board_con", "x": 0, "y": 0},
                               "num_set_right_sugoroku_num_cle_1": dict(inst("", "", 1)[1], x=40, y=0,
                                                                        scaleX=0.6, scaleY=0.6)}}])
    items = [("layout_sugoroku_clear_con", dict(inst("", "", 1)[1], target="sugoroku_clear_con/con", x=160, y=-31),
              False),
             ("layout_sugoroku_clear_con_end", {"cell": "panel_board_end/panel_board_end", "x": 160, "y": -31},
              True)]
    for content in contents:
        add_to_pack(project, "holder_" + content, items)


def board_stage_skip(project, root_pack):
    """The board game's paid stage skip beside the play button: a button face with its ruby price,
    the size of the ticket buttons' in the other stage dialogs, its word over the price."""
    look = copy.deepcopy(button_pack()["animations"][0])
    look["name"] = "skip"
    for state in ("_hit_area", "normal", "tap", "disable"):
        look["initial"][state].update({"cell": "panel_drink/panel_drink", "scaleX": TICKET_FACE[0] / 64,
                                       "scaleY": TICKET_FACE[1] / 64})
    look["wordRoom"] = {"w": 0.92, "h": 0.56, "rise": 0.22}
    look["initial"]["icon"] = {"cell": "ui_gifticon/ui_gifticon_ruby", "x": -24, "y": -14, "scaleX": 0.34,
                               "scaleY": 0.34}
    look["initial"]["num_set_right_num_2digit_1"] = dict(inst("", "", 1)[1], x=11, y=-14, scaleX=0.55, scaleY=0.55)
    parts = [{"name": "root"}] + [{"name": s} for s in ("_hit_area", "normal", "tap", "disable", "icon")]
    parts.append(inst("num_set_right_num_2digit_1", "num_set_center/num_prepare_stage", 1)[0])
    project.pack("skip_sugo", parts, [look])
    root_extras(project, root_pack, [("button_skip_sugoroku_skip_sugo_1", "skip_sugo/skip",
                                      {"x": -(108 + 7 + TICKET_FACE[0] / 2), "y": PLAY_BUTTON["y"]})])


def stage_extras(project, name, contents):
    """What every prepare form gets besides its panels, and per project its own root parts."""
    item_panels(project, contents)
    ranking_packs(project, name, name in ("ui_menu_stage_01_normal", "ui_menu_stage_05_dinner"))
    if name in ("ui_menu_stage_01_normal", "ui_menu_stage_05_dinner"):
        ticket_buttons(project, name)
    if name == "ui_menu_stage_02_fes":
        fest_drink(project, name)
        fest_terms(project, contents)
    if name == "ui_menu_stage_06_sugoroku":
        board_clear_counter(project, [c for c in contents if c == "dlg_prepare_sugoroku_normal"])
        board_stage_skip(project, name)


if __name__ == "__main__":
    sys.exit(main())
