"""The road stage 7's clear opens: the first draw at the gacha, the character list (a character
dragged to the team, Undo, Auto set), the characters' gifts, then stage 8 with the Rainbow bought
at its dialog and a Handbell bought in play, played to lose.

Uses the modules of the package above roads/, never another road.
"""

from ..screen import POINTS, WIN_H, WIN_W, close, win
from ..digits import read_number
from ..record import commodity_price, stage_clear_coins
from ..dialogs import (BUTTON_GREEN, CLOSE_POINTS, DIALOG_BOX, FOOTER, GACHA_FOOTER, OPENED, QURO_FOOTER,
    answer_notices, board_shown, close_dialog, dialog_frame, dialog_shown, gift_box, map_alone,
    open_dialog, result_flags, result_shown, talk_shown)
from ..nodes import SKILL_STAGE, node_dialog, stage8_node
from ..board import board_cells, board_ready, rings_at, wait_board
from ..play import play_board


# The character book's first page: the faces of its first six places, left to right, top to bottom.
BOOK_FACES = [(118, 731), (278, 731), (470, 731), (630, 731), (118, 993), (278, 993)]
NEW_TAG = (235, 110, 70)  # the book's "New" tag on a character just drawn
# The item bought in play (the master data's commodity 401, the Handbell).
HANDBELL = 401
# The start item chosen at stage 8's dialog (commodity 302, the Rainbow); the rings its piece draws
# are the board's RAINBOW_RINGS.
RAINBOW = 302
TEAM_SEAT_BOX = (28, 147, 126, 197)  # its "Empty seat" plate, which a character set there covers


def gacha_page_shown(shot):
    """The gacha page with nothing over it: its point draw button's face, left of its price."""
    return close(shot.px(*win((100, 1076))), BUTTON_GREEN, 40)


def reached_by_playing(walk):
    """What stage 7's clear unlocks: the draw, which its lesson points at, a first draw paid with
    the starting points; then the character list."""
    # The draw's lesson talks first, its words at the foot of the screen over the footer; the map
    # takes no touch until they are gone. A touch on the talk (away from the footer's buttons)
    # takes them away.
    for _ in range(6):
        if not talk_shown(walk.settle(0.6, limit=3)):
            break
        walk.tap(POINTS["board.centre"])
    map_shot = open_dialog(walk, "gacha_reached", FOOTER[GACHA_FOOTER][0], tries=3)
    if map_shot is None:
        return
    if walk.step("gacha_draw", POINTS["gacha.draw"]):
        # The confirmation talks first, the lesson's words at the foot of the screen, each taken
        # away by a touch on them; then the lesson points at its OK, whose touch starts the draw's
        # presentation over the whole page.
        # A busy machine brings the words late, after the OK was touched in vain: they are taken
        # away and the OK touched again.
        drawn = None
        for attempt in range(3):
            if attempt:
                print("window-walk: gacha_draw_ok: no draw after the OK (the words came late); OK touched again")
            for _ in range(10):
                if not talk_shown(walk.settle(0.6, limit=3)):
                    break
                walk.tap(POINTS["gacha.talk"])
            confirm = walk.settle(0.8, limit=4)
            walk.tap(POINTS["gacha.ok"])
            drawn = walk.wait_change(confirm, DIALOG_BOX, timeout=8, least=OPENED)
            if drawn is not None:
                break
        walk.picture("gacha_draw_ok", walk.settle(1.0, limit=8) if drawn else None)
        if drawn is None:
            walk.fail("gacha_draw_ok", "no draw after the confirmation's OK")
        else:
            # The drawn character's result once its presentation has played, closed by its close
            # button: the page stands again.
            cx, cy = win(POINTS["gacha.result_close"])
            walk.wait_for(lambda now: any(close(now.px(cx + dx, cy), BUTTON_GREEN, 40) for dx in (-30, 30)), 20)
            back = None
            for attempt in range(3):
                if attempt:
                    print("window-walk: gacha_result_closed: the result still stands; its close touched again")
                walk.tap(POINTS["gacha.result_close"])
                # The page turns its featured characters, so it is told by its draw button's face,
                # which the result covers, not by the picture from before the draw.
                back = walk.wait_for(gacha_page_shown, 5)
                if back is not None:
                    break
            walk.picture("gacha_result_closed", walk.settle(0.8, limit=5))
            if back is None:
                walk.fail("gacha_result_closed", "the drawn character's result did not close to the page")
    # The lesson's veil leaves the map with the page, so the map is told by its header, not by the
    # picture taken under the veil.
    close_dialog(walk, "gacha_reached", map_shot, [POINTS["gacha.page_close"]] + CLOSE_POINTS, gone=map_alone)
    map_shot = open_dialog(walk, "characters_reached", FOOTER[QURO_FOOTER][0], tries=2)
    if map_shot is not None:
        seat = walk.settle(1.0, limit=6)
        if drag_to_seat(walk, seat):
            # Undo puts the team back as it stood when the list opened: empty again.
            walk.tap(POINTS["characters.undo"])
            undone = walk.wait_for(lambda now: now.differs(seat, TEAM_SEAT_BOX) < 10, 6)
            walk.picture("characters_undone", walk.settle(0.8, limit=4))
            if undone is None:
                walk.fail("characters_undone", "Undo did not empty the team's first place again")
            seat = walk.settle(0.5, limit=3)
        # The list closes only over a team of one at least: the drawn character is set by Auto set
        # and stands in the team's first place.
        # A list still opening on a busy machine takes no touch: Auto set is touched again until
        # the first place shows a character in place of its empty seat.
        filled = None
        for attempt in range(3):
            if attempt:
                print("window-walk: characters_autoset: the first place still empty (the list still opening); "
                      "Auto set touched again")
            walk.tap(POINTS["characters.autoset"])
            filled = walk.wait_change(seat, TEAM_SEAT_BOX, timeout=6, least=40)
            if filled is not None:
                break
        walk.picture("characters_autoset", walk.settle(1.0, limit=5))
        if filled is None:
            walk.fail("characters_autoset", "Auto set left the team's first place empty")
        close_dialog(walk, "characters_reached", map_shot, [POINTS["characters.close"]] + CLOSE_POINTS)


def skill_stage(walk):
    """The stage after the road, played with characters in the team, its start item bought at
    its dialog and an item bought in play; lost."""
    stage = SKILL_STAGE
    map_shot = node_dialog(walk, f"stage{stage}", stage, stage8_node)
    if map_shot is None:
        return
    # The rubies and coins held, read off the header before the play spends them.
    rubies = read_number(map_shot, POINTS["header.rubies"])
    held = read_number(map_shot, POINTS["header.coins"])
    paid = rainbow_chosen(walk, held)
    walk.tap(POINTS["stage.play"])
    board = wait_board(walk, f"stage{stage}", stage)
    if board is None:
        return
    if paid:
        rainbow_on_board(walk, board, stage)
    item_bought(walk, rubies)
    board = board_ready(walk, stage)
    # Played to lose: the pieces it takes are none a mission counts, so the leading character's
    # (a mission's here) charge nothing; stage 8 is cleared by the boss's road, and the skill is
    # fired on the boss stage's first board, where the gauge then stands full.
    result = play_board(walk, f"stage{stage}", board, stage, lose=True)
    if result is None:
        walk.fail(f"stage{stage}_result", "no result dialog after the play")
        return
    # Back to the map: a deal not cleared ends in the continue offer, declined for the failure
    # result; either result's right button leaves for the map, which may open a stage's dialog.
    cleared = result_shown(result)
    if cleared:
        result_flags(walk, f"stage{stage}", stage)
    else:
        walk.step(f"stage{stage}_offer_declined", POINTS["continue.decline"])
    walk.tap(POINTS["result.next"])
    def next_dialog(now):
        return dialog_shown(now) and not result_shown(now) and not board_shown(now)
    if cleared:
        # A first clear shows the map alone while the stage's flags go up, and only then opens
        # the next stage's dialog (some six seconds on): wait for that dialog, not the map.
        back = walk.wait_for(next_dialog, 20) or walk.wait_for(map_alone, 10)
    else:
        back = walk.wait_for(lambda now: map_alone(now) or next_dialog(now), 30)
    if back is not None and not map_alone(back):
        # A notice on the way is answered; then the next stage's dialog, closed once it has come
        # to rest.
        back = answer_notices(walk, f"stage{stage}_to_map", walk.settle(0.8, limit=4), ("stage", "map"))
    if back is not None and not map_alone(back):
        for attempt in range(3):
            if attempt:
                print(f"window-walk: stage{stage}_map: the stage dialog still stands; its close touched again")
            walk.settle(0.8, limit=4)
            walk.tap(POINTS["stage.close"])
            back = walk.wait_for(map_alone, 5)
            if back is not None:
                break
    walk.picture(f"stage{stage}_map", walk.settle(1.0, limit=5) if back else None)
    if back is None:
        walk.fail(f"stage{stage}_map", "the map does not stand alone after the result")
    elif paid:
        # The Rainbow stays paid: no refund, no second charge (a lost play adds only its few coins,
        # a first clear the stage's coin rewards besides).
        price = commodity_price(RAINBOW)
        reward = stage_clear_coins(stage) if cleared else 0
        after = read_number(walk.last, POINTS["header.coins"])
        print(f"window-walk: stage{stage}_map: coins {after} after the play, {held} before the Rainbow at {price},"
              f" {reward} for the clear")
        if after is None or not held - price + reward <= after < held - price // 2 + reward:
            walk.fail(f"stage{stage}_map", f"{after} coins after the play; {held} held, the Rainbow at {price}")


def rainbow_chosen(walk, held):
    """The Rainbow chosen at the stage dialog: its price, read from the master data, comes off the
    coins the header draws at once. Whether it was chosen and shown paid."""
    price = commodity_price(RAINBOW)
    if held is None or held < price:
        walk.fail("stage8_rainbow", f"the header shows {held} coins, short of the Rainbow's {price}")
        return False
    walk.tap(POINTS["stage.item2"])
    shown = walk.wait_for(lambda now: read_number(now, POINTS["header.coins"]) == held - price, 8)
    walk.picture("stage8_rainbow_chosen", walk.settle(0.5, limit=3))
    print(f"window-walk: stage8_rainbow_chosen: coins {held} -> {read_number(walk.last, POINTS['header.coins'])}, "
          f"the Rainbow at {price}")
    if shown is None or dialog_frame(walk.last) is None:
        walk.fail("stage8_rainbow_chosen", f"the header does not show {held} - {price} coins with the dialog open")
        return False
    return True


def rainbow_on_board(walk, board, stage):
    """The bought Rainbow on the first board: one cell, and only one (the stage's rows lay none),
    draws its rings."""
    ringed = [cell for cell, (point, _) in board_cells(board, stage).items() if rings_at(board, point)]
    print(f"window-walk: stage{stage}_rainbow: rings at {ringed}")
    if len(ringed) != 1:
        walk.fail(f"stage{stage}_rainbow", f"{len(ringed)} cells of the first board draw the Rainbow's rings")


def ask_item(walk, name):
    """The footer's Handbell, then a piece: the buy question stands over the board. Its picture,
    None (a failure) when it did not come."""
    fx, fy = win(POINTS["item.overlay_close"])
    footer = (0, fy - 20, WIN_W, WIN_H)
    before = walk.settle(0.5, limit=3)
    walk.tap(POINTS["item.handbell"])
    if walk.wait_change(before, footer, timeout=6, least=200) is None:
        walk.picture(f"{name}_chosen")
        walk.fail(f"{name}_chosen", "no item overlay after a click on the footer's Handbell")
        return None
    walk.settle(0.5, limit=3)
    walk.tap(POINTS["item.piece"])
    asked = walk.wait_for(dialog_shown, 8)
    shot = walk.picture(f"{name}_asked", walk.settle(0.8, limit=4) if asked else None)
    if asked is None:
        walk.fail(f"{name}_asked", "no buy question after a click on a piece with the Handbell chosen")
        return None
    return shot


def item_bought(walk, rubies):
    """An item bought in play: the footer's Handbell, then a piece; the buy question shows the
    item's price in digits and the rubies held, the OK uses the item on the piece and the rubies
    fall by the price, as the next question shows before it is cancelled."""
    price = commodity_price(HANDBELL)
    asked = ask_item(walk, "item")
    if asked is None:
        return
    shown_price = read_number(asked, POINTS["item.price"])
    held = read_number(asked, POINTS["item.rubies"])
    print(f"window-walk: item_asked: price {shown_price}, rubies held {held} (the map's header: {rubies})")
    if shown_price != price:
        walk.fail("item_asked", f"the question shows the price {shown_price}, not the item's {price}")
    if held is None or held != rubies or held < price:
        walk.fail("item_asked", f"the question shows {held} rubies held, the map's header {rubies}, the price {price}")
        return
    walk.tap(POINTS["item.ok"])
    used = walk.wait_for(lambda now: not dialog_shown(now) and now.differs(asked, DIALOG_BOX) >= OPENED // 4, 10)
    walk.picture("item_used", walk.settle(1.0, limit=6) if used else None)
    if used is None:
        walk.fail("item_used", "the question stays after its OK")
        return
    again = ask_item(walk, "item_again")
    if again is None:
        return
    after = read_number(again, POINTS["item.rubies"])
    print(f"window-walk: item_again_asked: rubies held {after}")
    if after != held - price:
        walk.fail("item_again_asked", f"{after} rubies held after buying at {price} with {held}")
    # Cancelled, then the overlay closed: the board takes its moves again.
    walk.tap(POINTS["item.cancel"])
    walk.wait_for(lambda now: not dialog_shown(now), 6)
    walk.settle(0.5, limit=3)
    walk.tap(POINTS["item.overlay_close"])
    walk.picture("item_cancelled", walk.settle(1.0, limit=5))


def drag_to_seat(walk, list_shot):
    """The drawn character held in the book and dragged by the finger onto the team's empty seat,
    in steps: it sits there, its face in the seat. Whether it sat."""
    faces = [list_shot.px(*win(point)) for point in BOOK_FACES]

    def tagged(point):
        # The drawn character's "New" tag: its red plate at the top of its place, right of its middle.
        x, y = win((point[0] + 47, point[1] - 109))
        return sum(close(list_shot.px(x + dx, y + dy), NEW_TAG, 25) for dx in range(-12, 13, 2) for dy in range(-6, 7, 2))

    # The one drawn wears the tag; the others, not owned, are washed out.
    owned = max(range(len(faces)), key=lambda i: tagged(BOOK_FACES[i]))
    if tagged(BOOK_FACES[owned]) < 20:
        owned = max(range(len(faces)), key=lambda i: max(faces[i]) - min(faces[i]))
    face = faces[owned]
    walk.drag(BOOK_FACES[owned], POINTS["characters.seat"], seconds=1.2, steps=16, hold=0.3)
    sat = walk.wait_change(list_shot, TEAM_SEAT_BOX, timeout=6, least=40)
    shot = walk.picture("characters_dragged", walk.settle(1.0, limit=5) if sat else None)
    x, y = win(POINTS["characters.seat"])
    seen = sum(close(shot.px(px, py), face, 24) for px in range(x - 40, x + 40) for py in range(y - 70, y - 10))
    print(f"window-walk: characters_dragged: book place {owned + 1}, {seen} pixels of its face in the seat")
    if sat is None or seen < 100:
        walk.fail("characters_dragged", f"the character dragged from book place {owned + 1} does not sit in the seat")
        return False
    return True


def road(walk):
    """From the map after stage 7's clear: the draw and the team, the characters' gifts, then stage
    8 played to its end and the map after it."""
    reached_by_playing(walk)
    # The characters' gifts, which wait for stage 7's clear.
    gift_box(walk, "giftbox_after")
    skill_stage(walk)
