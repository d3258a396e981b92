"""The shops' dialogs: the ruby, coin, clover and dinner-ticket dialogs and the purchase notices
of "ui/ui_menu_trade.abp", the value-pack dialogs of "ui/ui_menu_otoku.abp", and the maintenance
warning of "ui/ui_menu_main.abp"; and the pack news pictures "ui/texture/ui_otokunews_001.png" to
"_010.png" (drawn by arttool from content/art/shop/).

gen_projects.py hands ui_menu_trade and ui_menu_main to extend_trade() and extend_main() before
writing them; ui_menu_otoku is written here:
    python3 tools/content/gen_shop_ui.py      (after gen_projects.py, which it does not rerun)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen_projects import ROOT, BUTTON_FRAMES, UNDER_BUTTONS, Project, button_pack, buttons, cell, common_maps, dialog, \
    digit_parts, inst, num_cells, only_on_layout, shape_map, texts  # noqa: E402
import gen_play_dialogs as play  # noqa: E402

# Rows of the coin shop, their width, height and the step from one to the next; the shop's body
# is wider than the other coin dialogs' to hold them.
COIN_ROWS = 5
COIN_ROW_WIDTH = 556
COIN_ROW_HEIGHT = 90
COIN_ROW_STEP = 94
COIN_SHOP_BODY = (10, 11.5)
# The coin row's buy button: a face tall enough for "Buy" over the price to read in the default
# window (the words tool gives a word the upper 45% of a face the game writes a price on).
COIN_BUY_FACE = (150, 86)
# The bonus line's scale: the game's 18-unit text then stands 9 pixels tall in the default window.
BONUS_SCALE = 1.45


def shop_number_pack(project):
    """Digit layouts beyond the play dialogs' four: 6 digits and the two-digit sale price."""
    parts, animations, names = [{"name": "root"}], [], set()
    for anim, count in (("num_6digit", 6), ("num_2digit", 2), ("num_3digit", 3)):
        ps, initial = digit_parts("ui_num_w_%d", "ui_num_b_%d", 1, count, "right")
        for part in ps:
            if part["name"] not in names:
                names.add(part["name"])
                parts.append(part)
        animations.append({"name": anim, "fps": 30, "frames": 2, "initial": initial})
    project.pack("num_shop", parts, animations)


def number(name, target, x, y, scale=0.8):
    return play.number(name, target, x, y, scale)


def text(name, x, y):
    return (name, {"x": x, "y": y}, None, 1)


def price_button(name, x, y):
    return (name, {"x": x, "y": y, "scaleX": 1, "scaleY": 1}, "btn_price/std", BUTTON_FRAMES)


def row_pack(project, pack, animations, items):
    """A list row or shop line: one pack, several animations with the same parts."""
    parts = [{"name": "root"}]
    initial = {}
    for name, state, target, frames in items:
        if target:
            part, inst_state = inst(name, target, frames)
            parts.append(part)
            initial[name] = dict(inst_state, **state)
        else:
            parts.append({"name": name})
            initial[name] = state
    project.pack(pack, parts, [{"name": a, "fps": 30, "frames": 1, "initial": dict(initial)} for a in animations])


def ruby_dialogs(p):
    dialog(p, "anm_dlg_ruby", [
        ("dlg_ruby_error", "dlg_ruby_mini_dlg_ruby_erro_1", buttons("button_common_ok_1") + texts("systemfont_1")),
        ("dlg_ruby_bought", "dlg_ruby_mini_dlg_ruby_boug_1", buttons("button_common_ok_1")),
        ("dlg_ruby_shop", "dlg_ruby_dialog_ruby_shop_1", [])], ["button_common_close2_1"], body_scale=(9, 10),
        own_y=-170)
    only_on_layout(p, "anm_dlg_ruby", "button_common_close2_1", "dlg_ruby_shop")
    play.add_items(p, "dlg_ruby_mini_dlg_ruby_boug_1",
                   [number("num_set_right_num_4digit_1", "num_set_right/num_4digit", 60, 40),
                    count_word("ui_txt_price_ruby", 60)])
    # The list shows three rows of 500 x 104 (the note cell is 240 x 28), above the close button and
    # below the title's line under the frame's top rim.
    play.add_items(p, "dlg_ruby_dialog_ruby_shop_1", [
        text("anc_list_item", -250, 210),
        ("scroll_area", {"cell": "note/note", "x": 0, "y": 50, "scaleX": 500 / 240, "scaleY": 320 / 28, "opacity": 0},
         None, 1)])
    row_pack(p, "set_ruby_shop", ["set_ruby_shop"], in_slot([
        number("num_4digit", "num_set_right/num_4digit", -80, 0),
        ("ui_dialog_shop_txtbase", {"cell": "note/note", "x": 0, "y": -30}, None, 1),
        text("ui_systemfont_bonus", 0, -30), text("ui_dummy_systemfont", 0, -30),
        price_button("button_change_money", 150, 0)], 500, 104))


def coin_dialogs(p):
    # The rows stand below the banner with room for the title between, the close button under the
    # last of them.
    rows = [("set_%d" % (i + 1), {"x": 0, "y": 155 - COIN_ROW_STEP * i}, "set_coin_shop/set_coin_shop", 1)
            for i in range(COIN_ROWS)]
    dialog(p, "anm_dlg_coin", [
        ("dlg_coin_shop", "dlg_coin_shop", []),
        ("dlg_coin_ask_2", "dlg_coin_ask_2", buttons("button_common_ok_1", "button_common_cancel_2")),
        ("dlg_coin_bought", "dlg_coin_bought", buttons("button_common_ok_1"))], ["button_common_close2_1"],
        body_scale=(9, 11.5), own_y=-290)
    only_on_layout(p, "anm_dlg_coin", "button_common_close2_1", "dlg_coin_shop")
    for anim in play.find_pack(p, "anm_dlg_coin")["animations"]:
        if anim["name"] == "dlg_coin_shop":
            anim["initial"]["body"].update(scaleX=COIN_SHOP_BODY[0], scaleY=COIN_SHOP_BODY[1])
            anim["initial"]["button_common_close2_1"]["y"] = -300
    play.add_items(p, "dlg_coin_shop", rows + [
        ("ui_banner_shop_dummy", {"cell": "banner/banner", "x": 0, "y": 240}, None, 1),
        # The offer event's words, which the coin shop never shows.
        hidden_word("button_offer_offer_1", 0, -240, 440, 44),
        hidden_word("button_offer_offer_sale_1", 0, -240, 440, 44)])
    # The coins and their price in rubies, each number right of the word naming it, as the clovers'.
    play.add_items(p, "dlg_coin_ask_2", [
        number("num_set_right_num_6digit_1", "num_shop/num_6digit", ASK_NUMBER_X + 40, ASK_COUNT_Y + 14),
        after_number("ui_txt_price_coin", ASK_COUNT_Y, 150, ASK_NUMBER_X + 40), ask_price(ASK_PRICE_Y, ASK_NUMBER_X + 40)[0],
        after_number("ui_txt_price_ruby", ASK_PRICE_Y, 150, ASK_NUMBER_X + 40)])
    play.add_items(p, "dlg_coin_bought", [number("num_set_right_num_6digit_1", "num_shop/num_6digit", ASK_NUMBER_X + 40, 40),
                                          count_word("ui_txt_price_coin", ASK_NUMBER_X + 40)])
    buy_x = COIN_ROW_WIDTH / 2 - 6 - COIN_BUY_FACE[0] / 2
    # The bonus strip from just inside the row's left end to just before the buy button.
    strip_left, strip_right = -COIN_ROW_WIDTH / 2 + 8, buy_x - COIN_BUY_FACE[0] / 2 - 8
    strip_x, strip_w = (strip_left + strip_right) / 2, strip_right - strip_left
    row_pack(p, "set_coin_shop", ["set_coin_shop", "set_coin_shop_sale"], [
        # Narrower than the dialog's panel inside its frame (the note cell is 240 x 28).
        ("row_base", {"cell": "note/note", "x": 0, "y": 0, "scaleX": COIN_ROW_WIDTH / 240,
                      "scaleY": COIN_ROW_HEIGHT / 28}, None, 1),
        # The amount with its word on the upper line (the widest amount ends at -112, the word
        # right after it), the sale amount after the word; the bonus under them on a dark strip
        # the white words read on; the buy button with its price in rubies on the right; all
        # inside the row.
        number("num_6digit", "num_shop/num_6digit", -100.8, 36.4),
        number("num_shop_sale", "num_shop/num_6digit", 107, 31, 0.5),
        ("ui_txt_price_coin", {"cell": "dot/dot", "x": -56, "y": 22, "scaleX": 100 / 8, "scaleY": 46 / 8}, None, 1),
        # The game writes the bonus at a fixed small size: its part is scaled up so that the words
        # read in the default window, on a strip tall enough to hold them and as wide as the row
        # leaves left of the buy button, so that the longest words keep clear of its ends.
        ("ui_dialog_shop_txtbase", {"cell": "shop_txtbase/shop_txtbase", "x": strip_x, "y": -24,
                                    "scaleX": strip_w / 32, "scaleY": 38 / 32}, None, 1),
        ("ui_systemfont_bonus", {"x": strip_x, "y": -24, "scaleX": BONUS_SCALE, "scaleY": BONUS_SCALE}, None, 1),
        ("ui_dummy_systemfont", {"x": strip_x, "y": -24, "scaleX": BONUS_SCALE, "scaleY": BONUS_SCALE}, None,
         1),
        ("button_num_ruby_change_5", {"x": buy_x, "y": 0, "scaleX": 1, "scaleY": 1}, "btn_price_rubies_tall/std",
         BUTTON_FRAMES)])


def ruby_price_pack(p):
    """A price in rubies in the digit group its length chooses, and its sale form beside it."""
    items = [("num_set_right_num_%ddigit_1" % n, {"x": 0, "y": 0}, "num_set_right/num_%ddigit" % n, 2)
             for n in range(1, 5)]
    row_pack(p, "ruby_price", ["ruby_price"], items)
    row_pack(p, "ruby_price_sale", ["ruby_price_sale"], items + [
        ("num_shop_sale_2digit_1", {"x": 60, "y": 0}, "num_shop/num_2digit", 2)])
    # The sale price under the normal one, where a word follows the normal price on its row.
    row_pack(p, "ruby_price_sale_under", ["ruby_price_sale_under"], items + [
        ("num_shop_sale_2digit_1", {"x": 0, "y": -40}, "num_shop/num_2digit", 2)])


def clover_dialogs(p):
    ask = buttons("button_common_ok_1", "button_common_cancel_2")
    dialog(p, "anm_dlg_clover", [
        ("dlg_clover_shop", "dlg_clover_shop_dlg_clover_sho_1", []),
        ("dlg_clover_ask_2", "dlg_clover_ask_2", ask),
        ("dlg_clover_ask_3", "dlg_clover_ask_3", ask),
        ("dlg_clover_bought", "dlg_clover_bought", buttons("button_common_ok_1")),
        ("dlg_clover_endless", "dlg_clover_endless", buttons("button_common_ok_1")),
        ("dlg_clover_error", "dlg_clover_error", buttons("button_common_ok_1"))], ["button_common_close2_1"],
        body_scale=(9, 10))
    only_on_layout(p, "anm_dlg_clover", "button_common_close2_1", "dlg_clover_shop")
    # The shop's title keeps the top of the frame, clear of the sale banner under it, and what the
    # shop sells stands below the banner; its questions and notices, opened over it, are as tall.
    for anim in play.find_pack(p, "anm_dlg_clover")["animations"]:
        if anim["name"] == "dlg_clover_shop":
            # Below the ask-friends and watch buttons, clear of both.
            anim["initial"]["button_common_close2_1"].update(x=0, y=-226)
    # The shop's buttons sit on the dialog's own player; the body holds the banner.
    play.add_items(p, "dlg_clover_shop_dlg_clover_sho_1", [
        ("ui_banner_shop_dummy", {"cell": "banner/banner", "x": 0, "y": 190}, None, 1),
        # What each price button buys, its icon and word above it.
        ("ui_icon_shop_clover", {"cell": "ui_gifticon/ui_gifticon_clover", "x": -120, "y": 120, "scaleX": 0.7,
                                 "scaleY": 0.7}, None, 1),
        word("ui_txt_shop_clover_refill", -124, 76, 242, 46),
        # The unlimited clover the shop sells runs 60 minutes: its icon's badge is too small to read,
        # so a word beside it says so.
        ("ui_icon_shop_clover_endless", {"cell": "ui_gifticon/ui_gifticon_clover_endless_60", "x": 80, "y": 120,
                                         "scaleX": 0.7, "scaleY": 0.7}, None, 1),
        word("ui_txt_shop_clover_unlimited_time", 168, 124, 120, 50),
        word("ui_txt_shop_clover_unlimited", 124, 76, 242, 46)])
    shop_buttons = [("button_num_ruby_change_2", -120, 10, "ruby_price_sale"),
                    ("button_num_ruby_change_sale_1", -120, 10, "ruby_price_sale"),
                    ("button_num_ruby_change_3", 120, 10, "ruby_price_sale"),
                    ("button_num_ruby_change_sale_2", 120, 10, "ruby_price_sale"),
                    ("button_all_ask_friend_1", -120, -126, None), ("button_video_video_1", 120, -126, None)]
    pack = play.find_pack(p, "anm_dlg_clover")
    for name, x, y, _ in shop_buttons:
        part, state = inst(name, "btn_price_sale/std" if name.startswith("button_num") else "btn/std", BUTTON_FRAMES)
        pack["parts"].append(part)
        for anim in pack["animations"]:
            # Every button large enough for its word (and price) to read in the default window.
            scale = 1.35 if name.startswith("button_num") else 1.4
            anim["initial"][name] = dict(state, x=x, y=y, scaleX=scale, scaleY=scale,
                                         hide=anim["name"] != "dlg_clover_shop")
    # Whether an offer event runs, said in words between the price buttons and the buttons under
    # them (content/labels.json); the game shows one of the two.
    for name in ("button_offer_offer_1", "button_offer_offer_sale_1"):
        pack["parts"].append({"name": name})
        for anim in pack["animations"]:
            anim["initial"][name] = dict(word(name, 0, -54, 440, 44)[1], hide=anim["name"] != "dlg_clover_shop")
    # The clovers' question counts the clovers; the unlimited clover's says how long it runs, as
    # it has no count.
    play.add_items(p, "dlg_clover_ask_2", ask_price(ASK_PRICE_Y) + [
        number("num_set_right_num_1digit_1", "num_set_right/num_1digit", ASK_NUMBER_X, ASK_COUNT_Y + 14)]
        + ask_words("clover"))
    play.add_items(p, "dlg_clover_ask_3", ask_price(ASK_PRICE_Y) + [
        word("ui_txt_ask_clover_endless", 0, ASK_COUNT_Y + 10, 440, 70), ask_words("clover")[1]])
    play.add_items(p, "dlg_clover_bought", [number("num_set_right_num_1digit_1", "num_set_right/num_1digit", 60, 40),
                                            count_word("ui_txt_ask_clover", 60)])


def rubies_price_button_pack(p):
    """A shop button whose price is in rubies: the ruby's icon left of the widest price."""
    import copy
    import gen_gift_icons
    if "ui_gifticon" not in {m["name"] for m in p.maps}:
        p.maps += [m for m in gen_gift_icons.maps() if m["name"] == "ui_gifticon"]
    pack = copy.deepcopy(play.find_pack(p, "btn_price"))
    pack["name"] = "btn_price_rubies"
    pack["parts"].append({"name": "ui_icon_price_ruby"})
    pack["animations"][0]["initial"]["ui_icon_price_ruby"] = {"cell": "ui_gifticon/ui_gifticon_ruby", "x": -60,
                                                              "y": -11, "scaleX": 0.36, "scaleY": 0.36}
    p.packs.append(pack)


def tall_rubies_price_button_pack(p):
    """The coin row's buy button: its word on the upper half of a face COIN_BUY_FACE large, the
    ruby and the widest price (four digits) side by side on the lower half."""
    import copy
    pack = copy.deepcopy(play.find_pack(p, "btn_price_rubies"))
    pack["name"] = "btn_price_rubies_tall"
    initial = pack["animations"][0]["initial"]
    for face in ("_hit_area", "normal", "tap", "disable"):
        if face in initial:
            initial[face].update(scaleX=COIN_BUY_FACE[0] / 32, scaleY=COIN_BUY_FACE[1] / 32)
    # Digits stand 18 units above their group's point at scale 1: these are centred on y -22, 9 px
    # tall, the widest price clear of the ruby on its left.
    for group in play.PRICE_GROUPS:
        initial[group].update(x=66, y=-22 + 18 * 0.8, scaleX=0.8, scaleY=0.8)
    initial["ui_icon_price_ruby"].update(x=-54, y=-22, scaleX=0.4, scaleY=0.4)
    p.packs.append(pack)


def sale_price_button_pack(p):
    """A shop button with the normal price groups, the sale price and its struck-through price."""
    import copy
    pack = copy.deepcopy(play.find_pack(p, "btn_price_rubies"))
    pack["name"] = "btn_price_sale"
    part, state = inst("num_shop_sale_2digit_1", "num_shop/num_2digit", 2)
    state.update({"x": 30, "y": -22, "scaleX": 0.5, "scaleY": 0.5})
    pack["parts"].append(part)
    pack["animations"][0]["initial"]["num_shop_sale_2digit_1"] = state
    p.packs.append(pack)


# A purchase question's rows: the count on the upper one, the price in rubies under it, each
# number (right-aligned on ASK_NUMBER_X) followed by the word naming it, whatever its length.
ASK_COUNT_Y = 100
ASK_PRICE_Y = 30
ASK_NUMBER_X = -20


def ask_price(y, x=ASK_NUMBER_X):
    """The price in rubies (its normal and sale forms on one place), its digits centred on y."""
    return [("num_set_ruby_num_set_2", {"x": x, "y": y + 18}, "ruby_price/ruby_price", 1),
            ("num_set_ruby_num_set_2_sale_1", {"x": x, "y": y + 18}, "ruby_price_sale_under/ruby_price_sale_under", 1)]


def after_number(name, y, width, x=ASK_NUMBER_X):
    """A number's word just right of where its digits end (14 points left of its origin), in a box
    as wide as the word needs, large enough to read in the default window."""
    return word(name, x - 4 + width / 2, y, width, 50)


def ask_words(what, width=150):
    """What a purchase question's count and ruby price count (content/labels.json), right of their
    numbers."""
    return [after_number("ui_txt_ask_" + what, ASK_COUNT_Y, width), after_number("ui_txt_price_ruby", ASK_PRICE_Y, 150)]


def count_word(name, number_x, number_y=40, width=150):
    """The word of what a bought count counts (content/labels.json), right after the count's digits,
    as a question names its count."""
    return after_number(name, number_y - 14, width, number_x)


def ticket_dialogs(p):
    dialog(p, "anm_dlg_ticket", [
        ("dlg_ticket_ask", "dlg_ticket_ask", buttons("button_common_ok_1", "button_common_cancel_2")),
        ("dlg_ticket_bought", "dlg_ticket_bought", buttons("button_common_ok_1")),
        ("dlg_ticket_error", "dlg_ticket_error", buttons("button_common_ok_1"))], [], body_scale=(9, 8))
    play.add_items(p, "dlg_ticket_ask", ask_price(ASK_PRICE_Y) + [
        number("num_set_right_num_1digit_1", "num_set_right/num_1digit", ASK_NUMBER_X, ASK_COUNT_Y + 14)]
        + ask_words("ticket", 240))
    play.add_items(p, "dlg_ticket_bought", [number("num_set_right_num_1digit_1", "num_set_right/num_1digit", 60, 40),
                                            count_word("ui_txt_ask_ticket", 60)])


def recovery_dialogs(p):
    dialog(p, "anm_dlg_purchase", [
        ("dlg_purchase_1", "dlg_purchase_purchase_1", buttons("button_all_help_2")),
        ("dlg_purchase_2", "dlg_purchase_purchase_2", buttons("button_common_ok_1")),
        ("dlg_purchase_3", "dlg_purchase_purchase_3", buttons("button_all_help_2"))], ["button_common_close2_1"],
        **UNDER_BUTTONS)
    only_on_layout(p, "anm_dlg_purchase", "button_common_close2_1", "dlg_purchase_1")
    pack = play.find_pack(p, "anm_dlg_purchase")
    for anim in pack["animations"]:
        if anim["name"] == "dlg_purchase_3":
            anim["initial"]["button_common_close2_1"]["hide"] = False


def special_shop_dialogs(p):
    for pack, layout in (("anm_dlg_specialshop", "dlg_specialshop"), ("anm_dlg_specialshop_super", "dlg_specialshop_super")):
        dialog(p, pack, [(layout, layout, texts("ui_dummy_systemfont"))], [])
        # The countdown to the shop's closing, as hhmmss.
        play.add_items(p, layout, [number("num_set_right_num_6digit_1", "num_shop/num_6digit", 84, 0),
                                   ("ui_txt_time_left", {"cell": "dot/dot", "x": -150, "y": -15, "scaleX": 150 / 8,
                                                         "scaleY": 36 / 8}, None, 1)])


def word(name, x, y, width, height):
    """A word or lines of the label table fitted into a box of that size (a dot cell that size)."""
    return (name, {"cell": "dot/dot", "x": x, "y": y, "scaleX": width / 8, "scaleY": height / 8}, None, 1)


def hidden_word(name, x, y, width, height):
    """A word box the game shows when it needs it."""
    name, state, target, frames = word(name, x, y, width, height)
    return name, dict(state, hide=True), target, frames


def error_dialogs(p):
    """The notices of the clover, ticket and purchase-recovery dialogs say what happened: a refusal
    to sell clovers or a ticket says why (the player still holds some)."""
    play.add_items(p, "dlg_ticket_error", [word("ui_txt_ticket_error", 0, 20, 440, 90)])
    # The clovers' notices in letters large enough to read in the default window.
    play.add_items(p, "dlg_clover_error", [word("ui_txt_clover_error", 0, 60, 520, 150)])
    # The unlimited clovers' notice: its words, then the time still left, which the game writes.
    play.add_items(p, "dlg_clover_endless", [word("ui_txt_clover_endless", 0, 95, 520, 120),
                                             text("ui_systemfont_time", 0, 5)])
    # The recovery notices keep their close button below the body's middle: the words stand higher.
    for holder, reason in (("dlg_purchase_purchase_1", "ui_txt_purchase_unfinished"),
                           ("dlg_purchase_purchase_2", "ui_txt_purchase_restored"),
                           ("dlg_purchase_purchase_3", "ui_txt_purchase_unfinished")):
        play.add_items(p, holder, [word(reason, 0, 45, 420, 60)])


def puzzle_item_dialogs(p):
    """The play's item purchase, as the other purchase questions read: the count one purchase
    gives with the item's picture after it, the price in rubies named as the cost, and the note the
    game shows when the balance is short, each large enough to read in the default window; the
    bought notice shows the item and count."""
    item = [("ui_gifticon_item", {"cell": "gift/gift", "x": -170, "y": 60, "scaleX": 1.2, "scaleY": 1.2}, None, 1),
            number("num_set_right_num_1digit_1", "num_set_right/num_1digit", -100, 60)]
    question = [("ui_gifticon_item", {"cell": "gift/gift", "x": ASK_NUMBER_X + 50, "y": ASK_COUNT_Y, "scaleX": 1.0,
                                      "scaleY": 1.0}, None, 1),
                number("num_set_right_num_1digit_1", "num_set_right/num_1digit", ASK_NUMBER_X, ASK_COUNT_Y + 14)]
    # The price stands right of the middle, so that its widest digit group stays clear of the word
    # naming it as the cost; the note stands under the sale price the price may carry.
    price_x = ASK_NUMBER_X + 80
    play.add_items(p, "dlg_puzzle_item_dlg_item_as", question + ask_price(ASK_PRICE_Y, price_x) + [
        word("ui_txt_trade_cost", -160, ASK_PRICE_Y, 130, 50),
        after_number("ui_txt_price_ruby", ASK_PRICE_Y, 150, price_x),
        word("ui_txt_attention_clear_ticket_buy", 0, -75, 500, 80)])
    play.add_items(p, "dlg_puzzle_item_dlg_item_bo", [(n, dict(st, x=st["x"] + 100), t, f) for n, st, t, f in item])
    for holder in ("dlg_puzzle_item_dlg_item_as", "dlg_puzzle_item_dlg_item_bo"):
        for name, state in play.find_pack(p, "holder_" + holder)["animations"][0]["initial"].items():
            if name.startswith("button_"):
                state["y"] = -150


def extend_trade(p):
    """Called by gen_projects.py for ui_menu_trade, after the play dialogs' parts."""
    shop_number_pack(p)
    ruby_price_pack(p)
    rubies_price_button_pack(p)
    tall_rubies_price_button_pack(p)
    sale_price_button_pack(p)
    # The coin row's bonus, white words, on a dark strip.
    if "shop_txtbase" not in {m["name"] for m in p.maps}:
        p.maps.append(shape_map("shop_txtbase", p.name + "_shop_txtbase.png", 32, 32, [200, 95, 40, 255],
                                [cell("shop_txtbase", 32, 32)], 2, [150, 60, 20, 255]))
    ruby_dialogs(p)
    coin_dialogs(p)
    clover_dialogs(p)
    ticket_dialogs(p)
    recovery_dialogs(p)
    special_shop_dialogs(p)
    error_dialogs(p)
    puzzle_item_dialogs(p)


def extend_main(p):
    """Called by gen_projects.py for ui_menu_main: the maintenance-soon warning."""
    dialog(p, "anm_dlg_maintenance_before", [
        ("dlg_maintenance_before", "dlg_maintenance_before", buttons("button_common_ok_2") + texts("systemfont_1"))],
        [])


def ui_menu_otoku():
    p = Project("ui_menu_otoku", common_maps("ui_menu_otoku"))
    p.packs.append(button_pack())
    play.add_maps(p, ["badge", "note", "banner", "gift"])
    play.number_packs(p)
    shop_number_pack(p)
    bought = buttons("button_common_ok_1") + [("ui_icon_coin", "text"), ("ui_icon_ruby", "text")]
    dialog(p, "anm_dlg_otoku_mini", [
        ("dlg_otoku_bought_medal", "otoku_bought_medal", bought),
        ("dlg_otoku_bought_normal", "otoku_bought_normal", bought),
        ("dlg_otoku_bought_only_ruby", "otoku_bough_only_ruby", bought)], [])
    # The coins and rubies the pack brought, each beside its icon, over the OK button.
    import gen_gift_icons
    have = {m["name"] for m in p.maps}
    p.maps += [m for m in gen_gift_icons.maps() if m["name"] == "ui_gifticon" and m["name"] not in have]
    for holder in ("otoku_bought_medal", "otoku_bought_normal", "otoku_bough_only_ruby"):
        play.add_items(p, holder, [number("num_set_right_num_6digit_1", "num_shop/num_6digit", 80, 60),
                                   number("num_set_right_num_3digit_1", "num_shop/num_3digit", 80, 10)])
        initial = play.find_pack(p, "holder_" + holder)["animations"][0]["initial"]
        initial["ui_icon_coin"].update(cell="ui_gifticon/ui_gifticon_coin", x=-85, y=45, scaleX=0.6, scaleY=0.6)
        initial["ui_icon_ruby"].update(cell="ui_gifticon/ui_gifticon_ruby", x=-20, y=-5, scaleX=0.6, scaleY=0.6)
        initial["button_common_ok_1"].update(x=0, y=-110)
    dialog(p, "anm_dlg_otokunews_event", [
        ("dlg_otokunews_event", "dlg_otokunews_event",
         buttons("button_dummy_news_news_l_1", "button_common_check_1", "button_common_check_empty_1")
         + texts("ui_check_base", "ui_txt_news_off", "ui_dummy_systemfont"))], ["button_common_close2_1"],
        body_scale=(9, 9), own_y=-240)
    play.add_items(p, "dlg_otokunews_event", [
        ("ui_ev000_otokunews", {"cell": "banner/banner", "x": 0, "y": 120}, None, 1)])
    dialog(p, "anm_dlg_otoku_address", [
        ("dlg_otoku_address", "dlg_otoku_address_dlg_otoku_ad_1",
         buttons("button_address_address") + texts("ui_dummy_systemfont"))], ["button_common_close2_1"],
        **UNDER_BUTTONS)
    pack_list_dialogs(p)
    return p


# Pack kinds' row animations, by row pack.
PACK_ROWS = {"set_otoku_normal": ["otoku_s", "otoku_m", "otoku_l"],
             "set_otoku_limited": ["otoku_beginner", "otoku_coin", "otoku_stage", "otoku_score", "otoku_powder"],
             "set_otoku_realgoods": ["otoku_realgoods"], "set_otoku_event": ["otoku_event"],
             "set_otoku_sugoroku": ["otoku_sugoroku"],
             "set_otoku_gardening": ["gardening_a", "gardening_b", "gardening_c", "gardening_d"]}
PACK_SLOTS = 15
PACK_ROW_W, PACK_ROW_H = 580, 304
GARDEN_COLOURS = ["red", "blue", "yellow"]


def pack_list_packs(p):
    """What the value-pack rows and the check dialog hang on their parts."""
    import copy
    money = copy.deepcopy(button_pack(["ui_dummy_systemfont"]))
    money["name"] = "btn_money"
    p.packs.append(money)
    row_pack(p, "font_holder", ["font_holder"], [text("ui_dummy_systemfont", 0, 0)])
    row_pack(p, "otoku_goods", ["otoku_goods"], [
        ("ui_gifticon_dummy", {"cell": "gift/gift", "x": 0, "y": 0, "scaleX": 0.5, "scaleY": 0.5}, None, 1),
        text("ui_usericon_dummy", 0, 0), text("num_gift_1", 10, -10)])
    ps, initial = digit_parts("ui_num_w_time_%d", "ui_num_b_time_%d", 1, 6, "right", comma=False)
    for state in initial.values():
        state["cell"] = state["cell"].replace("_time", "")
    p.packs.append({"name": "num_set_time", "parts": [{"name": "root"}] + ps,
                    "animations": [{"name": "num_time_mission", "fps": 30, "frames": 2, "initial": initial}]})


def pack_row_items():
    items = [("row_base", {"cell": "note/note", "x": 0, "y": 0, "scaleX": 2.4, "scaleY": 8}, None, 1)]
    for slot in range(1, PACK_SLOTS + 1):
        x, y = -240 + 60 * ((slot - 1) % 5), 60 - 50 * ((slot - 1) // 5)
        items += [("ui_otoku_giftbase_%d" % slot, {"cell": "note/note", "x": x, "y": y, "scaleX": 0.2, "scaleY": 1.4},
                   None, 1),
                  ("set_otoku_goods_%d" % slot, {"x": x, "y": y}, "otoku_goods/otoku_goods", 1),
                  ("set_otoku_quro_%d" % slot, {"x": x, "y": y}, "otoku_goods/otoku_goods", 1)]
    items += [number("num_6digit", "num_shop/num_6digit", 120, 60, 0.6),
              number("num_set_right_num_3digit_1", "num_shop/num_3digit", 120, 20, 0.6),
              ("button_change_money", {"x": 200, "y": -60, "scaleX": 0.6, "scaleY": 0.6}, "btn_money/std",
               BUTTON_FRAMES),
              ("button_num_money_change_1", {"x": 200, "y": -60, "hide": True}, None, 1),
              text("ui_dummy_systemfont", 150, -110),
              ("ui_systemfont_value", {"x": 150, "y": -110}, "font_holder/font_holder", 1),
              ("badge_limit_badge_limit_1", {"x": 240, "y": 110}, "font_holder/font_holder", 1),
              ("ui_otoku_datebase", {"cell": "note/note", "x": -150, "y": 115}, None, 1),
              ("num_time_num_time_mission_1", {"x": -150, "y": 115, "scaleX": 0.5, "scaleY": 0.5},
               "num_set_time/num_time_mission", 2),
              ("num_time_num_time_event_1", {"x": -150, "y": 115}, "font_holder/font_holder", 1),
              ("ui_otoku_packtxt", {"cell": "banner/banner", "x": 0, "y": 110, "scaleX": 0.5, "scaleY": 0.3}, None, 1),
              ("ui_otoku_img_pack", {"cell": "badge/badge", "x": 200, "y": 40}, None, 1)]
    return items


def in_slot(items, width, height):
    """Moves a row drawn around its middle to the list's slot, which hangs it by its lower left corner."""
    return [(name, dict(state, x=state.get("x", 0) + width // 2, y=state.get("y", 0) + height // 2),
             target, frames) for name, state, target, frames in items]


def pack_list_dialogs(p):
    pack_list_packs(p)
    dialog(p, "anm_dlg_otokushop", [
        ("dlg_otokushop", "dlg_otokushop_dlg_otokushop_1", [])], ["button_common_close2_1"], body_scale=(10, 14))
    play.add_items(p, "dlg_otokushop_dlg_otokushop_1", [
        text("anc_list_item", -290, 330),
        ("scroll_area", {"cell": "note/note", "x": 0, "y": 110, "scaleX": 580 / 240, "scaleY": 440 / 28,
                         "opacity": 0}, None, 1)])
    for pack, animations in PACK_ROWS.items():
        items = pack_row_items()
        if pack == "set_otoku_realgoods":
            items.append(("button_realgoods", {"x": -200, "y": -120, "scaleX": 0.6, "scaleY": 0.6}, "btn/std",
                          BUTTON_FRAMES))
        if pack == "set_otoku_gardening":
            for i, colour in enumerate(GARDEN_COLOURS):
                items += [("ui_otoku_gardening-c_" + colour, {"cell": "badge/badge", "x": 100 + 30 * i, "y": -100},
                           None, 1),
                          ("ui_otoku_img_pack_gardening_c_" + colour,
                           {"cell": "badge/badge", "x": 100 + 30 * i, "y": -130}, None, 1)]
        row_pack(p, pack, animations, in_slot(items, PACK_ROW_W, PACK_ROW_H))
    dialog(p, "anm_dlg_otokushop_check", [
        ("dlg_otokshop_check", "dlg_otokushop_check",
         buttons("button_common_cancel_1", "button_purchase")
         + texts("ui_systemfont_product_name", "ui_dummy_systemfont_1", "ui_dummy_systemfont"))], [],
        body_scale=(9, 10))
    play.add_items(p, "dlg_otokushop_check", [
        text("anc_list_item", -273, 120),
        ("scroll_area", {"cell": "note/note", "x": 0, "y": 40, "scaleX": 546 / 240, "scaleY": 160 / 28, "opacity": 0},
         None, 1),
        ("ui_otoku_daybase_none", {"cell": "badge/badge", "x": 200, "y": 160}, None, 1),
        ("ui_otoku_limitbase", {"cell": "badge/badge", "x": -200, "y": 160}, None, 1),
        ("num_time_num_time_mission_1", {"x": 150, "y": 200, "scaleX": 0.5, "scaleY": 0.5},
         "num_set_time/num_time_mission", 2),
        ("num_time_num_time_event_1", {"x": 150, "y": 200}, "font_holder/font_holder", 1)])
    row_pack(p, "set_otokushop_gift", ["set_otokushop_gift"], in_slot([
        text("ui_systemfont_gift_name", -200, 0), text("ui_systemfont_gift_quantity", 250, 0),
        ("ui_dummy_systemfont_1", {"cell": "note/note", "x": 0, "y": 0, "scaleX": 1.5, "opacity": 0}, None, 1)],
        546, 34))
    dialog(p, "anm_dlg_otokuinfo_goods", [("dlg_otokuinfo_goods", "dlg_otokuinfo_goods", [])],
           ["button_common_close2_1"], own_y=-100)
    dialog(p, "anm_dlg_otoku_note", [
        ("dlg_otoku_note", "dlg_otoku_note_dlg_otoku_note_1", buttons("button_common_ok_1"))],
        ["button_common_close2_1"], **UNDER_BUTTONS)
    # What the goods pack is and what to know before buying it.
    play.add_items(p, "dlg_otokuinfo_goods", [word("ui_txt_otokuinfo_goods", 0, 25, 440, 80)])
    play.add_items(p, "dlg_otoku_note_dlg_otoku_note_1", [word("ui_txt_otoku_note", 0, 25, 440, 80)])


# The pack news pictures: number, colour and the pack they show.
NEWS_PICTURES = [(1, [250, 200, 90], "BEGINNER"), (2, [250, 220, 60], "COIN"), (3, [230, 120, 200], "SCORE"),
                 (4, [120, 190, 250], "STAGE"), (5, [140, 210, 120], "GARDEN B"), (6, [120, 200, 160], "GARDEN C1"),
                 (7, [100, 180, 140], "GARDEN C2"), (8, [80, 160, 120], "GARDEN C3"),
                 (9, [60, 140, 100], "GARDEN D"), (10, [200, 170, 250], "POWDER")]


def news_art(colour):
    """The pack's colour and mark, without its name: every language shares the picture."""
    return {"width": 420, "height": 320, "background": colour + [255],
            "shapes": [{"circle": [210, 140, 90], "fill": [255, 255, 255, 255], "stroke": [90, 60, 30], "lineWidth": 4}]}


def write_news_art(root):
    folder = os.path.join(root, "content", "art", "shop")
    os.makedirs(folder, exist_ok=True)
    for number, colour, _pack in NEWS_PICTURES:
        with open(os.path.join(folder, "ui_otokunews_%03d.json" % number), "w", encoding="utf-8") as f:
            json.dump(news_art(colour), f, indent=1)
            f.write("\n")


def main():
    ui_menu_otoku().write(".")
    write_news_art(ROOT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
