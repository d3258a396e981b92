"""The first road: from the launch to stage 7's clear. The title, the login bonus and its rewards;
stage 1's dialog with Score Up chosen twice and unchosen; stages 1 to 7 played to their results,
the name entry and the first picture after the first clear, then the gift box, the area goal paying
tickets, each header "+" and footer button, the news page, the window resized; stage 6 lost first,
continued with rubies and ended.

Uses the modules of the package above roads/, never another road.
"""

from ..screen import POINTS, WIN_H, WIN_W, close, run, win
from ..digits import read_number
from ..record import master_rows, player_record, tickets_held
from ..dialogs import (BUTTON_GREEN, DIALOG_BOX, DISABLED, FOOTER, OPENED, OPTION_FOOTER, answer_notices,
    board_shown, close_dialog, dialog_shown, end_kind, gift_box, gift_row_shown, ok_shown, open_dialog,
    result_flags, stays_shut, talk_shown)
from ..board import board_box, wait_board
from ..play import CLEARED, lose_and_continue, play_to_clear


# The inside of the name entry's field (a design box, within its outline), and how dark a pixel of
# the name the box draws is at least (the sum of its channels): the placeholder's (437 at their
# darkest) are all paler, the name's own colour (295) darker.
NAME_FIELD = (262, 526, 508, 549)
NAME_INK = 380
# The name the walk types, and the letter it types after it and rubs out again.
NAME_TYPED = "Walker"
NAME_SLIP = "s"
# Window pixels a letter of the field's font takes at least, on average: "Walker" and its caret
# reach 49 wide, where half the name would be some 25.
NAME_LETTER = 6
# The header's "+" buttons (ui_menu_main's menu_header), each with the close button of what it
# opens.
HEADER = [
    ("header_coin", (268, 67), "shop.close"),  # button_common_plus_coin: the coin shop
    # button_common_plus_ruby: no ruby shop in this edition, the player is told so
    ("header_ruby", (466, 67), "refusal.close"),
    ("header_clover", (621, 67), "clover.close"),  # button_common_plus_clover: the clover shop
]
# The road of the first hour: the stages played, and the one lost first.
STAGES = 7
LOST_STAGE = 6
# The window's size once resized: wider than the design's aspect.
RESIZED = (600, 700)
STAGE_NUMBER_BOX = (225, 255, 255, 280)  # the stage dialog's stage number (window pixels)


TITLE_SKY = (120, 200, 255)  # ui_title's background
TITLE_PROMPT = (209, 236, 255)  # the face of its prompt


def title_shown(shot):
    x, y = win(POINTS["title.tapstart"])
    return close(shot.px(20, WIN_H // 2 - 30), TITLE_SKY, 12) and close(shot.px(x - 72, y), TITLE_PROMPT, 12)


def arrive(walk):
    """From the launch to the map: the title, the login bonus and its rewards. Whether the map
    stands alone."""
    # The title: the splash plays first; the title stands once its prompt shows.
    title = walk.wait_for(title_shown, 90)
    if title is None:
        walk.picture("title")
        walk.fail("title", "no title within 90 seconds")
        return False
    title = walk.settle(1.0, limit=5)
    walk.picture("title", title)

    # The prompt, touched until the title answers; then the login bonus sheet over the map.
    for attempt in range(5):
        if attempt:
            print("window-walk: title: the title did not answer yet; its prompt touched again")
        walk.tap(POINTS["title.tapstart"])
        if walk.wait_change(title, (0, 0, WIN_W, WIN_H), timeout=10) is not None:
            break
    sheet = walk.wait_for(dialog_shown, 90)
    if sheet is None:
        walk.picture("login_bonus")
        walk.fail("login_bonus", "no login bonus sheet after a click on the title's prompt")
        return False
    walk.picture("login_bonus", walk.settle(1.5, limit=6))

    # The sheet and the rewards it hands out, closed by their buttons until the map stands alone.
    for round_ in range(1, 12):
        shot = walk.settle(1.0, limit=5)
        if not dialog_shown(shot):
            break
        ok = win(POINTS["reward.ok"])
        # Beside the button's word, which covers its middle.
        if any(close(shot.px(ok[0] + dx, ok[1]), BUTTON_GREEN, 40) for dx in (-28, -24, 24, 28)):
            walk.step(f"reward_{round_}_ok", POINTS["reward.ok"])
        else:
            walk.step(f"login_bonus_{round_}_close", POINTS["login.close"])
    map_shot = walk.settle(1.5, limit=8)
    walk.picture("map", map_shot)
    if dialog_shown(map_shot):
        walk.fail("map", "a dialog still stands over the map after the arrival dialogs")
        return False
    return True


def stage_dialog(walk, name, point):
    """Taps a stage's node and waits for its dialog, which a loaded machine brings late: the
    node's own answer to the touch comes first. Whether the dialog stands."""
    if not walk.step(name, point):
        return False
    if dialog_shown(walk.last):
        return True
    shown = walk.wait_for(dialog_shown, 15)
    if shown is not None:
        walk.picture(f"{name}_shown", walk.settle(0.8, limit=5))
    return shown is not None


def stage_tutorial(walk):
    """Stage 1 teaches first, on a board of its own: the talk's words taken away by touches, the lit
    group touched (the board's middle cell is one of its three; the veil around it lifts with the
    touch), then the praise's words. The stage's own board follows. Whether it was followed."""
    def talk_away(name, replay=False):
        shot = walk.wait_for(talk_shown, 30)
        # A Play touch the stage dialog did not take yet is made again, as wait_board does.
        for _ in range(2 if replay else 0):
            if shot is not None or not dialog_shown(walk.last):
                break
            walk.tap(POINTS["stage.play"])
            shot = walk.wait_for(talk_shown, 30)
        walk.picture(name, walk.settle(0.8, limit=4) if shot else None)
        if shot is None:
            walk.fail(name, "no tutorial words over stage 1's board")
            return False
        for _ in range(10):
            if not talk_shown(walk.settle(0.6, limit=3)):
                return True
            walk.tap(POINTS["gacha.talk"])
        walk.fail(name, "the tutorial's words stay after ten touches")
        return False

    if not talk_away("stage1_tutorial_talk", replay=True):
        return False
    guide = walk.settle(1.0, limit=5)
    walk.picture("stage1_tutorial_guide", guide)
    # A touch while the lit pieces still pop up is not taken: the veil stays, and it is touched again.
    for _ in range(3):
        walk.tap(POINTS["board.centre"])
        if walk.wait_change(guide, board_box(), timeout=5, least=OPENED) is not None:
            break
    return talk_away("stage1_tutorial_praise")


def stage_road(walk, dialog):
    """Stages 1 to 7 played to their results from stage 1's dialog, each result's next button
    opening the next stage's dialog; after the first clear the gift box and the map's buttons; stage
    6 lost first, continued with rubies and ended, then played again. Stage 7's next button leaves
    the map standing for the draw. Whether the road ended on the map."""
    for stage in range(1, STAGES + 1):
        name = f"stage{stage}"
        walk.tap(POINTS["stage.play"])
        if stage == 1 and not stage_tutorial(walk):
            return False
        board = wait_board(walk, name, stage)
        if board is None:
            return False
        result = None
        if stage == LOST_STAGE:
            lost = lose_and_continue(walk, name, board, stage)
            if lost == CLEARED:
                # The walk's choice of groups cleared it: its result stands.
                result = walk.last
            elif not lost:
                return False
            else:
                if lost != "board":
                    walk.tap(POINTS["stage.play"])
                board = wait_board(walk, f"{name}_again", stage)
                if board is None:
                    return False
        result = result or play_to_clear(walk, name, board, stage)
        if result is None:
            walk.fail(f"{name}_result", "no result dialog after the play")
            return False
        result_flags(walk, name, stage)
        before = walk.settle(0.5, limit=2)
        if stage == STAGES:
            # The last clear of the road: its next button leaves the map, the draw's lesson on it.
            walk.tap(POINTS["result.next"])
            gone = walk.wait_for(lambda shot: not board_shown(shot), 30)
            if gone is not None:
                gone = answer_notices(walk, f"{name}_to_map", walk.settle(1.0, limit=5), ("map",))
            walk.picture(f"{name}_map", walk.settle(1.0, limit=5) if gone else None)
            if gone is None:
                walk.fail(f"{name}_map", "the map does not stand after the last result's next button")
                return False
            return True
        # Its next button: the map opens the next stage's dialog after a clear.
        walk.tap(POINTS["result.next"])
        nxt = walk.wait_for(lambda shot: dialog_shown(shot) and shot.differs(before, STAGE_NUMBER_BOX) > 0, 30)
        if nxt is not None and stage == 1:
            # The first clear's tutorial asks for a name, then a first picture, before the map goes on.
            nxt = name_entry(walk, "name_entry")
        if nxt is not None:
            # What the map shows on the way (a reward, a notice) is answered before the dialog.
            nxt = answer_notices(walk, f"stage{stage}_to_map", walk.settle(0.8, limit=5), ("stage",))
        if nxt is None:
            walk.picture(f"stage{stage + 1}_dialog")
            walk.fail(f"stage{stage + 1}_dialog", "no next stage's dialog after the result's next button")
            return False
        walk.picture(f"stage{stage + 1}_dialog", walk.settle(0.8, limit=5))
        if walk.last.differs(dialog, STAGE_NUMBER_BOX) == 0:
            walk.fail(f"stage{stage + 1}_dialog", "the next stage's dialog shows the last stage's number")
        dialog = walk.last
        if stage == 1:
            # The gift box opens once a stage is cleared; what it holds (rubies among them) pays
            # for the continue further on. Then the next stage from its node on the map.
            if not walk.step("stage2_dialog_closed", POINTS["stage.close"]) or dialog_shown(walk.last):
                walk.fail("stage2_dialog_closed", "the stage dialog stands after a click on its close button")
                return False
            gift_box(walk, "giftbox")
            # The first clear met the area's goal paying tickets, which the footer then counts.
            ticket_goal(walk)
            # The map's buttons while it stands where the first clear left it.
            header_buttons(walk)
            footer_buttons(walk)
            news_page(walk)
            resized_window(walk)
            if not stage_dialog(walk, "stage2_dialog_again", POINTS["map.stage2"]):
                walk.fail("stage2_dialog_again", "no stage dialog after a click on stage 2")
                return False
    return True


def name_entry_shown(shot):
    """The name entry: its terms tick (a white box on a plate) and Terms button over its OK, and a dialog."""
    tx, ty = POINTS["name.terms"]
    cx, cy = POINTS["name.tick"]
    ox, oy = POINTS["name.ok"]
    return dialog_shown(shot) and all(close(shot.px(*win(p)), BUTTON_GREEN, 40)
                                      for p in ((cx - 32, cy), (tx - 50, ty), (ox - 60, oy)))


def picture_picker_shown(shot):
    """The first picture's picker: its OK at the foot of its taller frame, where the entry has none."""
    x, y = POINTS["picture.ok"]
    return dialog_shown(shot) and not name_entry_shown(shot) and close(shot.px(*win((x - 50, y))), BUTTON_GREEN, 40)


def name_ink(shot):
    """The window columns of the field that hold the name's ink: (first, last), None when none does."""
    (x0, y0), (x1, y1) = win(NAME_FIELD[:2]), win(NAME_FIELD[2:])
    columns = [x for x in range(x0, x1) if any(sum(shot.px(x, y)) < NAME_INK for y in range(y0, y1))]
    return (columns[0], columns[-1]) if columns else None


def name_entry(walk, name):
    """The name entry, answered by real keys: the field clicked, a name typed, a letter more typed
    and rubbed out, Return; the terms ticked, OK; then the first picture's OK. Each key shows in the
    field as the game draws it: the rubbed-out letter leaves the field as the name alone drew it.
    The picture of what stands after (the next stage's dialog coming), None (a failure) when a
    step does not hold."""
    shot = walk.wait_for(lambda now: name_entry_shown(now) or end_kind(now) == "stage", 30)
    if shot is None or not name_entry_shown(shot):
        walk.picture(name)
        walk.fail(name, "no name entry after the first clear")
        return None
    shot = walk.picture(name, walk.settle(0.8, limit=5))
    if name_ink(shot) is not None:
        walk.fail(name, "the field shows a name before one is typed")
    (x0, y0), (x1, y1) = win(NAME_FIELD[:2]), win(NAME_FIELD[2:])
    field = (x0, y0, x1, y1)
    # Keys go to the window that has the input focus: the game's, as a player's click gives it.
    run("xdotool", "windowfocus", "--sync", walk.window)
    if not walk.step(f"{name}_editing", POINTS["name.field"], box=field, least=1):
        return None

    def keys(tag, *presses):
        """Each press (xdotool's arguments) sent; the field once it has changed and holds still."""
        before = walk.settle(0.3, limit=2)
        for press in presses:
            run("xdotool", *press)
        if walk.wait_change(before, field, timeout=5, least=1) is None:
            walk.fail(f"{name}_{tag}", f"the field does not change after {' '.join(presses[-1])}")
        return walk.picture(f"{name}_{tag}", walk.settle(0.6, box=field, limit=4, noise=0))

    typed = keys("typed", ("type", "--delay", "80", NAME_TYPED))
    drawn = name_ink(typed)
    if drawn is None or drawn[1] - drawn[0] < NAME_LETTER * len(NAME_TYPED):
        walk.fail(f"{name}_typed", f"the field does not show {NAME_TYPED!r} after it was typed (ink {drawn})")
        return None
    more = keys("slip", ("type", NAME_SLIP))
    longer = name_ink(more)
    if longer is None or longer[1] < drawn[1] + 2:
        walk.fail(f"{name}_slip", f"one more letter typed does not reach further (ink {drawn} then {longer})")
    rubbed = keys("rubbed_out", ("key", "BackSpace"))
    if rubbed.differs(typed, field, tolerance=8) > 0:
        walk.fail(f"{name}_rubbed_out", f"after BackSpace the field is not as {NAME_TYPED!r} drew it")
    ended = keys("returned", ("key", "Return"))
    kept = name_ink(ended)
    # Return ends the edit: the field draws the name itself, without the caret, and keeps it.
    if (kept is None or kept[1] - kept[0] < NAME_LETTER * len(NAME_TYPED)
            or ended.differs(rubbed, field, tolerance=8) == 0):
        walk.fail(f"{name}_returned", f"after Return the field does not show the name alone (ink {kept})")
    tx, ty = win(POINTS["name.tick"])
    walk.step(f"{name}_terms_ticked", POINTS["name.tick"], box=(tx - 16, ty - 8, tx + 16, ty + 8), least=2)
    walk.tap(POINTS["name.ok"])
    picker = walk.wait_for(picture_picker_shown, 20)
    walk.picture("first_picture", walk.settle(0.8, limit=5) if picker else None)
    if picker is None:
        walk.fail("first_picture", "no first picture's picker after the name entry's OK")
        return None
    before = walk.last
    walk.tap(POINTS["picture.ok"])
    after = walk.wait_for(lambda now: not picture_picker_shown(now) and now.differs(before, DIALOG_BOX) >= OPENED // 4,
                          20)
    if after is None:
        walk.picture("first_picture_closed")
        walk.fail("first_picture_closed", "the first picture's picker stands after its OK")
        return None
    return walk.settle(0.8, limit=5)


def choose_item(walk):
    """Score Up chosen, for one unit then two, then unchosen by a third touch: each touch shows on
    the button. Whether the dialog is as it was."""
    x, y = win(POINTS["stage.item1"])
    box = (x - 32, y - 32, x + 32, y + 32)
    before = walk.settle(0.5, limit=3)
    if not walk.step("stage1_item_chosen", POINTS["stage.item1"], box=box, least=8):
        return True
    once = walk.last
    if not walk.step("stage1_item_chosen_twice", POINTS["stage.item1"], box=box, least=2):
        return True
    if walk.last.differs(once, box) == 0:
        walk.fail("stage1_item_chosen_twice", "the second touch did not change the chosen item")
    walk.tap(POINTS["stage.item1"])
    back = walk.wait_for(lambda shot: shot.differs(before, box) < 8, 4)
    walk.picture("stage1_item_unchosen", walk.settle(0.5, limit=3))
    if back is None:
        walk.fail("stage1_item_unchosen", "the item looks chosen after a third touch")
    return back is not None


# The area goals' reward of activity tickets (their rewardCommodityId), the ticket's face in a goal's
# reward picture, and the goals' rows as their list stands them.
TICKET = 920
TICKET_BLUE = (110, 190, 245)
GOAL_ROWS = 4
GOAL_ROW_STEP = 120


def goal_tickets(area=1):
    """The tickets the area's goal paying them gives, from the master data."""
    return next(r["rewardAmount"] for r in master_rows("MastAreaMission")
                if r["areaMapId"] == area and r["rewardCommodityId"] == TICKET)


def footer_tickets(walk, name, shot):
    """The footer's ticket count, read off the screen and matched with the tickets the player's
    record holds; a count still being redrawn is given a few seconds. The count held."""
    record = player_record(walk, name)
    if record is None:
        return None
    held = tickets_held(record)
    drawn = read_number(shot, POINTS["footer.tickets"])
    if drawn != held:
        shown = walk.wait_for(lambda now: read_number(now, POINTS["footer.tickets"]) == held, 5)
        drawn = read_number(shown or walk.grab(), POINTS["footer.tickets"])
    print(f"window-walk: {name}: the footer shows {drawn} tickets, the player's record holds {held}")
    if drawn != held:
        walk.fail(name, f"the footer shows {drawn} activity tickets, the player's record holds {held}")
    return held


def goal_row_point(part, row):
    """A part of the area goals' first row (a POINTS key), in the given row (0 the first)."""
    x, y = POINTS[part]
    return (x, y + GOAL_ROW_STEP * row)


def ticket_goal_row(shot, row):
    """Whether a goal's row pays tickets and can be received: the ticket's face in its reward
    picture, its Receive button green."""
    icon = win(goal_row_point("missions.row1_icon", row))
    ticket = sum(close(shot.px(icon[0] + dx, icon[1] + dy), TICKET_BLUE, 24)
                 for dx in range(-16, 17, 2) for dy in range(-10, 11, 2))
    return ticket >= 8 and gift_row_shown(shot, goal_row_point("missions.row1_receive", row))


def ticket_goal(walk):
    """The area's goals from the map's Missions button: the goal paying activity tickets received
    by its Receive button and its notice answered; once the goals are closed, the footer's ticket
    count reads what the player's record holds, the goal's reward more than before."""
    before = footer_tickets(walk, "tickets_before_goal", walk.settle(1.0, limit=5))
    map_shot = open_dialog(walk, "missions", POINTS["map.missions"])
    if map_shot is None:
        return
    goals = walk.settle(0.8, limit=5)
    row = next((k for k in range(GOAL_ROWS) if ticket_goal_row(goals, k)), None)
    if row is None:
        walk.fail("missions_ticket_goal", "no goal paying tickets shows its Receive button")
        close_dialog(walk, "missions", map_shot, [POINTS["missions.close"]])
        return
    walk.tap(goal_row_point("missions.row1_receive", row))
    told = walk.wait_for(ok_shown, 10)
    walk.picture("missions_ticket_goal", walk.settle(0.8, limit=5) if told else None)
    if told is None:
        walk.fail("missions_ticket_goal", f"no notice after a click on goal row {row + 1}'s Receive button")
    else:
        walk.tap(POINTS["reward.ok"])
        if walk.wait_for(lambda now: not ok_shown(now), 6) is None:
            walk.fail("missions_ticket_goal", "the notice of the goal's reward stands after its OK")
    if not close_dialog(walk, "missions", map_shot, [POINTS["missions.close"]]):
        return
    after = footer_tickets(walk, "tickets_after_goal", walk.last)
    reward = goal_tickets()
    if before is not None and after is not None and after != before + reward:
        walk.fail("tickets_after_goal",
                  f"the player's record holds {after} tickets, {before} before a goal paying {reward}")


def header_buttons(walk):
    """Each "+" of the map's header: its shop opens and closes, or nothing opens where this
    edition has no shop."""
    for name, point, closer in HEADER:
        if closer == DISABLED:
            stays_shut(walk, name, point)
            continue
        map_shot = open_dialog(walk, name, point)
        if map_shot is not None:
            close_dialog(walk, name, map_shot, [POINTS[closer]] if closer else None)


def footer_buttons(walk):
    for i, (point, closer) in enumerate(FOOTER, 1):
        if closer == DISABLED:
            stays_shut(walk, f"footer_{i}", point)
            continue
        map_shot = open_dialog(walk, f"footer_{i}", point)
        if map_shot is not None:
            close_dialog(walk, f"footer_{i}", map_shot, [POINTS[closer]] if closer else None)


def resized_window(walk):
    """The window made wider than the design's aspect: the picture keeps its aspect in the middle,
    bars beside it, and a click on the option button where it is drawn opens the option menu,
    which its own close button closes; then the window is made its first size again."""
    walk.settle(0.5, limit=3)
    walk.resize(*RESIZED)
    shot = walk.settle(0.8, limit=4)
    walk.picture("resized", shot)
    left = win((0, 0))[0]
    mid_y = RESIZED[1] // 2
    bars = [shot.px(x, y) for x in (2, left - 3, RESIZED[0] - left + 2, RESIZED[0] - 3) for y in (5, mid_y, RESIZED[1] - 5)]
    drawn = [shot.px(x, y) for x in (left + 6, RESIZED[0] // 2, RESIZED[0] - left - 6) for y in (8, mid_y, RESIZED[1] - 8)]
    if any(max(p) > 24 for p in bars) or sum(max(p) <= 24 for p in drawn) > 2:
        walk.fail("resized", "the picture does not fill the window's height in its middle, bars beside it")
    option = FOOTER[OPTION_FOOTER][0]
    box = (left + 20, int(win((0, 300))[1]), RESIZED[0] - left - 20, int(win((0, 900))[1]))
    before = walk.settle(0.5, limit=3)
    walk.tap(option)
    opened = walk.wait_for(lambda now: now.differs(before, box) >= OPENED, 8)
    walk.picture("resized_option_open", walk.settle(0.8, limit=5) if opened else None)
    if opened is None:
        walk.fail("resized_option_open", f"nothing opened after a click on the drawn option button at {win(option)}")
    else:
        walk.tap(POINTS["option.close"])
        closed = walk.wait_for(lambda now: now.differs(before, box) < OPENED // 4, 6)
        walk.picture("resized_option_closed", walk.settle(0.8, limit=5))
        if closed is None:
            walk.fail("resized_option_closed", "the option menu's close button, where it is drawn, did not close it")
    walk.resize(WIN_W, WIN_H)
    walk.picture("resized_back", walk.settle(0.8, limit=4))


# The in-app browser's bar: its dark cover over the whole window and its round close control at the
# right end of the bar, 96 design units high.
BROWSER_COVER = (24, 24, 32)
BROWSER_CLOSE = (702, 48)
BROWSER_CLOSE_FACE = (229, 229, 235)


def browser_shown(shot):
    """The page with its bar: the cover at the window's top left and the close control's light disc
    beside its cross."""
    x, y = BROWSER_CLOSE
    return (close(shot.px(3, 3), BROWSER_COVER, 12) and close(shot.px(*win((x, y + 22))), BROWSER_CLOSE_FACE, 16)
            and close(shot.px(*win((x - 22, y))), BROWSER_CLOSE_FACE, 16))


def failure_words(shot):
    """White pixels of the words a page that cannot be loaded writes in the middle of its cover."""
    x0, y0 = win((60, 560))
    x1, y1 = win((690, 880))
    return sum(min(shot.px(x, y)) > 200 for y in range(y0, y1, 2) for x in range(x0, x1, 2))


def news_page(walk):
    """The news from the map by Options › News, with no network: the page says it cannot be loaded
    under its bar, a click on its close control closes it, so does Escape the second time, and the
    options' own close button answers the next click."""
    map_shot = open_dialog(walk, "news_options", FOOTER[OPTION_FOOTER][0])
    if map_shot is None:
        return
    for how in ("click", "escape"):
        options = walk.settle(0.5, limit=3)
        walk.tap(POINTS["option.news"])
        # The page's own web process starts slowly on a loaded machine (past 20 s has been seen).
        page = walk.wait_for(lambda now: browser_shown(now) and failure_words(now) >= 40, 60)
        walk.picture(f"news_page_{how}", walk.settle(0.5, limit=3) if page else None)
        if page is None:
            walk.fail(f"news_page_{how}", "no page with its bar and its close control, saying it cannot be loaded, "
                      "after a click on News")
            break
        if how == "click":
            walk.tap(BROWSER_CLOSE)
        else:
            run("xdotool", "key", "Escape")
        back = walk.wait_for(lambda now: not browser_shown(now) and now.differs(options, DIALOG_BOX) < OPENED // 4, 10)
        walk.picture(f"news_closed_{how}", walk.settle(0.5, limit=3) if back else None)
        if back is None:
            walk.fail(f"news_closed_{how}", f"the page did not close by {how}, back to the options")
            break
    # The game answers the next click: the options close by their own button.
    close_dialog(walk, "news_options", map_shot, [POINTS["option.close"]])


def road(walk):
    """From the launch to stage 7's clear, the map standing for the draw. Whether it stands."""
    if not arrive(walk):
        return False

    # Stage 1's dialog, then the road through the first stages.
    if not stage_dialog(walk, "stage1_dialog", POINTS["map.stage1"]):
        walk.fail("stage1_dialog", "no stage dialog after a click on stage 1")
        return False
    if not choose_item(walk):
        # A chosen item that stays chosen blocks the play: the dialog is closed and opened again.
        walk.step("stage1_dialog_closed", POINTS["stage.close"])
        if not stage_dialog(walk, "stage1_dialog_again", POINTS["map.stage1"]):
            walk.fail("stage1_dialog_again", "no stage dialog after a click on stage 1")
            return False
    return stage_road(walk, walk.last)
