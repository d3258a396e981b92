"""The dialogs and buttons a player answers: whether a dialog, the board or the map stands, the green
button faces in a dialog's frame, what kind of dialog stands after a play (end_kind) and the
notices answered on the way, the result's flags, a dialog opened from the map and closed again,
the map's footer buttons and the gift box.

Uses screen and record.
"""

import time

from .screen import DESIGN_W, POINTS, VIEW, WIN_H, WIN_W, close, win
from .record import player_record, stage_flags


# Footer buttons of the map, left to right (ui_menu_main's menu_footer), each with the close button
# of what it opens where that is known (else CLOSE_POINTS are tried), or DISABLED for a button
# locked when the walk touches them after the first clear: drawn pale, a click opens nothing (the
# characters and the draw open after stage 7's clear; the deals never open in this edition).
DISABLED = "disabled"
FOOTER = [
    ((54, 1167), DISABLED),  # button_all_foot_quro_1: the characters
    ((161, 1167), DISABLED),  # button_all_foot_gacha_1: the draw
    ((268, 1167), "gift.close"),  # button_all_foot_gift_1: the gift box
    ((375, 1167), DISABLED),  # button_all_foot_otoku_1: the deals
    ((482, 1167), "activity.close"),  # button_all_foot_qurokatu: the activity shop
    ((589, 1167), "notice.close"),  # button_all_foot_friend_1: the leaderboard's not-signed-in notice
    ((696, 1167), "option.close"),  # button_all_foot_option: the option menu
]
GIFT_FOOTER = 2
QURO_FOOTER = 0
GACHA_FOOTER = 1
OPTION_FOOTER = 6
# More than a new player's gift box holds; the rows the box shows at once, and their spacing.
GIFT_ROWS = 12
GIFT_ROWS_SHOWN = 6
GIFT_ROW_STEP = 120
# Where dialogs of our content keep their close button, tried in turn until the dialog goes.
CLOSE_POINTS = [POINTS["gift.close"], POINTS["option.close"], POINTS["stage.close"], POINTS["reward.ok"],
                POINTS["shop.close"]]


# --- what the screen shows, told by colours of our own content -----------------------------------
DIALOG_FRAME = (150, 80, 20)  # the common dialog frame's border
BUTTON_GREEN = (90, 180, 90)  # the common button's face
HEADER_NAVY = (60, 72, 150)  # the play header
DIALOG_BOX = (40, 150, 335, 450)  # the middle of the screen, which a dialog covers
OPENED = 2000  # sampled pixels of DIALOG_BOX (of 22,000) that change when a dialog opens over the map
GIFT_LIST_BOX = (40, 160, 335, 530)  # the gift box's rows
GIFT_HEADER_BOX = (40, 128, 150, 150)  # the gift box's count ("Gifts 8/999")


def dialog_shown(shot):
    # The frame's left border crosses the middle of the screen wherever a dialog stands, a small
    # one (the continue offer) too; it runs down the frame's side, where a piece or a marker of the
    # board the same colour does not.
    return any(all(close(shot.px(x, WIN_H // 2 + dy), DIALOG_FRAME, 40) for dy in (-50, -20, 20, 50))
               for x in range(10, 80, 2))


def board_shown(shot):
    return close(shot.px(187, 50), HEADER_NAVY, 30)


def dialog_frame(shot):
    """The window pixels inside the frame of the outermost dialog standing (x0, y0, x1, y1), found
    along its left border from the middle of the screen; None when none stands."""
    mid = WIN_H // 2
    left = next((x for x in range(10, 80, 2)
                 if all(close(shot.px(x, mid + dy), DIALOG_FRAME, 40) for dy in (-50, -20, 20, 50))), None)
    if left is None:
        return None
    inner = left
    while inner < WIN_W // 2 and close(shot.px(inner, mid), DIALOG_FRAME, 40):
        inner += 1
    top = bottom = mid
    while top > 0 and close(shot.px(left + 1, top - 1), DIALOG_FRAME, 40):
        top -= 1
    while bottom < shot.h - 1 and close(shot.px(left + 1, bottom + 1), DIALOG_FRAME, 40):
        bottom += 1
    return inner, top, shot.w - inner, bottom


def buttons(shot, top=560, bottom=1160):
    """The green faces of the buttons drawn inside the dialog's frame between design heights top
    and bottom: each a design point (its middle) and its width in design units, top to bottom."""
    frame = dialog_frame(shot)
    if frame is None:
        return []
    y0, y1 = max(win((0, top))[1], frame[1]), min(shot.h - 1, win((0, bottom))[1], frame[3])
    x_start, x_end = frame[0], frame[2]
    blobs = []  # [x0, x1, y0, y1] in window pixels, open while a row below continues them
    for y in range(y0, y1, 2):
        runs, start = [], None
        for x in range(x_start, x_end):
            green = close(shot.px(x, y), BUTTON_GREEN, 40)
            if green and start is None:
                start = x
            elif not green and start is not None:
                if x - start >= 12:
                    runs.append((start, x))
                start = None
        if start is not None and x_end - start >= 12:
            runs.append((start, x_end))
        for a, b in runs:
            for blob in blobs:
                # A button's word splits its face: the rows beside and under it are the same face.
                if blob[3] >= y - 16 and a < blob[1] and b > blob[0]:
                    blob[0], blob[1], blob[3] = min(blob[0], a), max(blob[1], b), y
                    break
            else:
                blobs.append([a, b, y, y])
    found = []
    for x0, x1, b0, b1 in blobs:
        if b1 - b0 >= 8:
            mid = ((x0 + x1) / 2 - VIEW[0]) / VIEW[2], ((b0 + b1) / 2 - VIEW[1]) / VIEW[2]
            found.append(((round(mid[0]), round(mid[1])), round((x1 - x0) / VIEW[2])))
    return sorted(found, key=lambda b: (b[0][1], b[0][0]))


def near(found, point, reach=50):
    return any(abs(b[0][0] - point[0]) < reach and abs(b[0][1] - point[1]) < reach for b in found)


# The dialogs that may stand when a play ends and on the way to the map, told by their buttons:
# the result (retry and next at its foot), the continue offer (buy and cancel, higher), the stage
# dialog (play under its items); anything else is a notice (a passed score or friends, a mission's
# or the login's reward, a new day's login bonus) answered by its one button, or by the lowest of
# its buttons, where its close stands.
def end_kind(shot):
    if not dialog_shown(shot):
        return "map" if not board_shown(shot) else "board"
    found = buttons(shot)
    pairs = {"result": (POINTS["result.retry"], POINTS["result.next"]),
             "offer": (POINTS["continue.buy"], POINTS["continue.decline"])}
    for kind, (a, b) in pairs.items():
        if near(found, a) and near(found, b) and all(near([f], a) or near([f], b) for f in found):
            return kind
    # The failure result: its retry alone at its foot, its close at the top.
    if len(found) == 1 and near(found, POINTS["result.retry"]):
        return "failed"
    # The stage dialog: its play button under the row of items, the four items at one height.
    if any(abs(b[0][0] - POINTS["stage.play"][0]) < 20 and abs(b[0][1] - POINTS["stage.play"][1]) < 20 for b in found):
        return "stage"
    if len(found) >= 5 and abs(found[-1][0][0] - DESIGN_W / 2) < 20 \
            and sum(abs(b[0][1] - found[0][0][1]) < 8 for b in found) >= 4:
        return "stage"
    return "notice" if found else None


def answer_notices(walk, name, shot, wanted, timeout=30):
    """Answers every notice that stands until one of the wanted kinds does (see end_kind): each
    notice's picture is kept as it is met, then its button is touched as a player would. The
    picture of the wanted dialog, None (a failure) when something else stays."""
    deadline = time.time() + timeout
    met = 0
    while time.time() < deadline:
        kind = end_kind(shot)
        if kind in wanted:
            return shot
        if kind == "failed" and met < 8:
            # The failure result where the walk leaves for the map: its close, as a player leaves.
            met += 1
            walk.picture(f"{name}_failed_closed", shot)
            walk.tap(POINTS["result.close"])
            walk.wait_change(shot, DIALOG_BOX, timeout=6, least=200)
        elif kind == "notice" and met < 8:
            # A dialog still growing in (a busy machine draws it slowly) shows its buttons where
            # they do not stand yet: answered only once they hold still.
            again = walk.settle(0.6, limit=5, noise=300)
            found = buttons(shot)
            if end_kind(again) != kind or buttons(again) != found:
                shot = again
                continue
            met += 1
            walk.notices += 1
            # One button, or the lowest middle one: a notice's close stands under what it shows.
            point = max(found, key=lambda b: (b[0][1], -abs(b[0][0] - DESIGN_W / 2)))[0]
            walk.picture(f"{name}_notice{met}", shot)
            print(f"window-walk: {name}: a notice with buttons {[b[0] for b in found]}; touched at {point}")
            before = shot
            walk.tap(point)
            walk.wait_change(before, DIALOG_BOX, timeout=6, least=200)
        else:
            time.sleep(0.3)
        shot = walk.settle(0.6, limit=5, noise=300)
    walk.picture(f"{name}_unanswered", shot)
    walk.fail(f"{name}_unanswered", f"neither {' nor '.join(wanted)} stands, nor a notice to answer ({end_kind(shot)})")
    return None


def result_shown(shot):
    """A stage's result: its retry and next buttons, green either side of the dialog's foot."""
    return all(
        any(close(shot.px(x + dx, y), BUTTON_GREEN, 40) for dx in (-33, -30, 30, 33))
        for x, y in (win(POINTS["result.retry"]), win(POINTS["result.next"])))


# The game's flag as the map and the result draw it: a cloth on a dark pole, some 14 x 8 window
# pixels at the default size; red for a stage's flags, gold once they turn to the high mark, purple
# to the rainbow's.
FLAG_CLOTHS = [(230, 60, 60), (250, 200, 30), (190, 90, 230)]
FLAG_LEAST = 30  # window pixels a flag's cloth covers at least


def flags_drawn(shot, box=None):
    """How many flags are drawn in box (window pixels; the standing dialog's frame by default):
    the pieces of cloth of one flag colour, touching pixels counted as one piece."""
    box = box or dialog_frame(shot)
    if box is None:
        return 0
    x0, y0, x1, y1 = box
    count = 0
    for cloth in FLAG_CLOTHS:
        left = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if close(shot.px(x, y), cloth, 6)}
        while left:
            todo, size = [left.pop()], 0
            while todo:
                x, y = todo.pop()
                size += 1
                for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if n in left:
                        left.remove(n)
                        todo.append(n)
            count += size >= FLAG_LEAST
    return count


def result_flags(walk, name, stage):
    """The flags a clear's result draws, once its rank has played, matched with the flags the
    player's record holds for the stage after its first clear (three at most are drawn: a rank
    above three shows its own mark besides)."""
    step = f"{name}_flags"
    record = player_record(walk, step)
    if record is None:
        return
    held = min(stage_flags(record, stage), 3)
    if held == 0:
        # Nothing drawn would then match nothing saved.
        walk.fail(step, f"the player's record holds no flag for stage {stage} after its clear")
        return
    # The flags go up one after another: the count is taken once it has held still a while.
    deadline, drawn, since, shot = time.time() + 12, None, time.time(), None
    while time.time() < deadline:
        walk.check_game()
        shot = walk.grab()
        now = flags_drawn(shot)
        if now != drawn:
            drawn, since = now, time.time()
        elif drawn == held and time.time() - since >= 2:
            break
        time.sleep(0.2)
    walk.picture(step, shot)
    print(f"window-walk: {step}: the result draws {drawn} flags, the player's record holds {held}")
    if drawn != held:
        walk.fail(step, f"the result draws {drawn} flags, the player's record holds {held} for stage {stage}")


def stays_shut(walk, name, point):
    """A button not earned yet: a click on it opens nothing over the map."""
    before = walk.settle(0.5, limit=3)
    walk.tap(point)
    opened = walk.wait_for(lambda now: now.differs(before, DIALOG_BOX) >= OPENED, 3)
    walk.picture(f"{name}_disabled", walk.settle(0.5, limit=3))
    if opened is not None:
        walk.fail(f"{name}_disabled", f"a click on the dimmed button at design {point} opened something")
        # What opened is closed, so that the walk goes on.
        close_dialog(walk, f"{name}_disabled", before, [POINTS["reward.ok"]] + CLOSE_POINTS)


def open_dialog(walk, name, point, tries=3):
    """Taps point on the map and waits for something to stand over the middle of the screen; the
    picture from before the tap (to tell when it has gone again), None (a failure) when nothing
    came."""
    # The map takes no touch while it plays an arrival (a stage unlocked, a dialog closing): a
    # player touches again. The picture to tell an opening by is the map come to rest: one taken
    # while the loader still shows its black screen (a page left for the map, built again) or the
    # map still scrolls to the player's stage differs from the next by that alone.
    walk.wait_for(map_alone, 15)
    before = walk.settle(1.0, limit=8)
    shot = None
    for attempt in range(tries):
        if attempt:
            print(f"window-walk: {name}: nothing opened yet (the map still playing an arrival); touched again")
        walk.tap(point)
        shot = walk.wait_for(lambda now: now.differs(before, DIALOG_BOX) >= OPENED, 6)
        if shot is not None:
            break
    walk.picture(f"{name}_open", walk.settle(1.0, limit=5) if shot else None)
    if shot is None:
        walk.fail(f"{name}_open", f"nothing opened after a click at design {point}")
    return before if shot is not None else None


def close_dialog(walk, name, map_shot, points=None, gone=None):
    """Closes what stands over the map by the first of its close buttons that answers: gone tells
    the map again, by default its picture from before."""
    gone = gone or (lambda now: now.differs(map_shot, DIALOG_BOX) < OPENED // 4)
    for point in points or CLOSE_POINTS:
        walk.settle(0.5, limit=3)
        walk.tap(point)
        if walk.wait_for(gone, 4) is not None:
            walk.picture(f"{name}_closed", walk.settle(1.0, limit=5))
            return True
    walk.picture(f"{name}_closed")
    walk.fail(f"{name}_closed", "it did not close by any of its close buttons")
    return False


def gift_box(walk, name):
    """The gift box from the footer: every gift's row touched by its receive button, one after
    another. A receive takes its row off the list (and counts the box down); a gift that cannot be
    received yet stays with its reason shown (the clovers at their cap, the characters before stage
    7's clear), and the rows under it are touched next."""
    map_shot = open_dialog(walk, name, FOOTER[GIFT_FOOTER][0])
    if map_shot is None:
        return
    kept = 0
    for row in range(1, GIFT_ROWS + 1):
        before = walk.settle(0.5, limit=3)
        point = (POINTS["gift.row1_receive"][0], POINTS["gift.row1_receive"][1] + GIFT_ROW_STEP * kept)
        if kept >= GIFT_ROWS_SHOWN or not gift_row_shown(before, point):
            break
        walk.tap(point)
        changed = walk.wait_change(before, GIFT_LIST_BOX, timeout=6, least=40)
        walk.picture(f"{name}_row{row}_receive", walk.settle(0.8, limit=5) if changed else None)
        if changed is None:
            walk.fail("giftbox_every_kind", f"row {kept + 1}: nothing answered its receive button")
            kept += 1
            continue
        # What a receive opens (its notice, a new character's presentation, or the refusal with its
        # reason) is closed by its OK, or touched through.
        told = False
        for attempt in range(4):
            shot = gift_answer(walk, before, 10 if attempt == 0 else 2)
            if ok_shown(shot):
                told = True
                walk.step(f"{name}_row{row}_notice_ok", POINTS["reward.ok"])
            elif character_got_shown(shot):
                told = True
                walk.step(f"{name}_row{row}_character_close", POINTS["gift.character_close"])
            elif shot.differs(before, GIFT_HEADER_BOX) > 0 and not gift_header_shown(shot, before):
                told = True
                walk.step(f"{name}_row{row}_presentation", POINTS["board.centre"])
            else:
                break
        after = walk.settle(0.8, limit=5)
        if after.differs(before, GIFT_HEADER_BOX) == 0:
            # Not received: its reason must have been told.
            if not told:
                walk.fail("giftbox_every_kind", f"row {kept + 1}: neither received nor a reason told")
            kept += 1
    close_dialog(walk, name, map_shot, [POINTS["gift.close"]])


def gift_answer(walk, before, timeout):
    """What a receive brought, once it has come rather than once the screen looks still: on a slow
    machine the frames come so far apart that a notice still growing in looks still. A count
    that changed may come a moment before its notice, so a notice is waited for a little longer."""
    def told(now):
        return ok_shown(now) or character_got_shown(now)
    shot = walk.wait_for(lambda now: told(now) or now.differs(before, GIFT_HEADER_BOX) > 0, timeout)
    if shot is None or not told(shot):
        shot = walk.wait_for(told, 2) or shot
    return shot if shot is not None else walk.settle(0.5, limit=3)


def character_got_shown(shot):
    """A received character's dialog: its close button's face either side of the cross."""
    x, y = POINTS["gift.character_close"]
    return all(close(shot.px(*win((x + dx, y))), BUTTON_GREEN, 40) for dx in (-34, 36))


def gift_header_shown(shot, before):
    # The box's frame stands where it stood: only its count changed.
    return not dialog_shown(before) or dialog_shown(shot)


def map_alone(shot):
    """The map with nothing over it: its header's dark coin plate and no dialog's frame."""
    return max(shot.px(*win((120, 66)))) < 90 and not dialog_shown(shot)


def talk_shown(shot):
    """The lesson's words in their orange box at the foot of the screen."""
    r, g, b = shot.px(*win((60, 1190)))
    return r > g + 20 and g > b + 20


def ok_shown(shot):
    ok = win(POINTS["reward.ok"])
    # Beside the button's word, which covers its middle.
    return any(close(shot.px(ok[0] + dx, ok[1]), BUTTON_GREEN, 40) for dx in (-28, -24, 24, 28))


def gift_row_shown(shot, point):
    # The row's receive button: green above its word.
    x, y = win(point)
    return sum(close(shot.px(x + dx, y - 12), BUTTON_GREEN, 40) for dx in range(-36, 37, 4)) >= 8


def next_stage_dialog(walk, name):
    """From a first clear's result, its next button: the map alone while the stage's flags go up,
    then the next stage's dialog (some six seconds on), any notice on the way answered. Its
    picture, None (a failure) when it did not come."""
    walk.tap(POINTS["result.next"])
    shot = walk.wait_for(lambda now: dialog_shown(now) and not result_shown(now) and not board_shown(now), 25)
    if shot is not None:
        shot = answer_notices(walk, name, walk.settle(0.8, limit=4), ("stage",))
    walk.picture(f"{name}_dialog", walk.settle(0.8, limit=5) if shot else None)
    if shot is None:
        walk.fail(f"{name}_dialog", "no next stage's dialog after the first clear's next button")
    return shot
