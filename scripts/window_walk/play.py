"""A board played by touches: each board kind's way of choosing a tap (play_board; on the boss stage
and the first map's last stages by the table of weights the headless road's player reads too,
tests/support/tap-order.txt), a play toward its clear with continues bought or declined and the
stage retried, a play lost on purpose, and the pause menu.

Uses screen, record, dialogs and board, and the tap order's table.
"""

import os

from .screen import POINTS, WIN_W, close, win
from .record import mission_counts
from .dialogs import (BUTTON_GREEN, DIALOG_BOX, HEADER_NAVY, OPENED, answer_notices, board_shown, dialog_shown,
    end_kind, map_alone, result_shown)
from .board import (BOARD3_STAGES, BOSS_STAGES, CARRY_LANES, FOOTER_FRAME, FOOTER_FRAME_POINT, LATE_STAGES,
    RAINBOW_RINGS, board_box, board_cells, board_ready, boss_at, boss_reach, carried_lift, cell_colour, gauge_full, groups,
    moves_box, record_board, record_move, rings_at, same_board, super_at, wait_board)


# The weights by which a tap toward a clear is chosen on the boards played for their boss or for many
# pieces: one table read by the walk and by the headless road's player (tests/support/TapOrder.h),
# so that the two keep one rule.
TAP_ORDER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support",
                              "tap-order.txt")


def read_tap_order(path=TAP_ORDER_FILE):
    """The table as the file holds it ("name weight" lines, "#" comments), by name; the walk ends
    when it cannot be read or a weight is missing, so that it never plays by a half-read rule."""
    weights = {}
    try:
        with open(path) as f:
            for line in f:
                words = line.split("#")[0].split()
                if words:
                    weights[words[0]] = int(words[1])
    except (OSError, ValueError, IndexError) as e:
        raise SystemExit(f"window-walk: cannot read the tap order {path}: {e}")
    missing = [name for name in ("boss", "super", "mission", "piece") if name not in weights]
    if missing:
        raise SystemExit(f"window-walk: the tap order {path} has no {', '.join(missing)}")
    return weights


TAP_ORDER = read_tap_order()


def tap_score(hits_boss=False, super_piece=False, mission_pieces=0, pieces=0):
    """A group's score by the table: the group with the highest is touched, the first among equals."""
    return (TAP_ORDER["boss"] * hits_boss + TAP_ORDER["super"] * super_piece + TAP_ORDER["mission"] * mission_pieces
            + TAP_ORDER["piece"] * pieces)


# Touches on one piece the board did not take before another of its group is touched.
AGAIN = 3
# Reads in a row whose board changed before its touch, after which the walk touches on the last.
RECHECKS = 5
# Reads in a row that find no group to touch, after which the play counts as ended.
EMPTY_READS = 10


# A press held on a piece shows what a touch there would clear (its group ringed, the pieces that
# would fall marked) only while the game waits for a touch: in a turn that still runs, however still
# its board looks, a press shows nothing. Presses per read before the board is read again, reads
# in a row with no answer before the walk touches as it would without one (a lesson's board shows
# no such preview), the time a press is held for its answer, and where it is let go (off the
# board: a press let go off its piece touches nothing).
PROBES = 3
PROBE_ROUNDS = 3
PROBE_HOLD = 1.5
PROBE_OFF = (700, 1000)
# A cell box changed by the preview's ring: the pieces' idle play changes one or two of its pixels.
PREVIEW_LEAST = 15


def cell_box(point):
    x, y = win(point)
    return (x - 18, y - 18, x + 18, y + 18)


def preview_shown(shot, now, others):
    """Whether now shows a press's preview over the picture shot: the cells of the pressed piece's
    group other than its own (its own shows the press whatever the game does) changed, half of
    them at least."""
    lit = sum(now.differs(shot, cell_box(p)) >= PREVIEW_LEAST for p in others)
    return bool(others) and 2 * lit >= len(others)


def game_waits(walk, shot, pressed, others):
    """Whether the game waits for a touch on the board of shot: a press held on the piece at
    `pressed` brings its group's preview, up to PROBES presses. The press is let go off the board,
    so it never touches; the board is read again after, and a choice stands only on that read."""
    for _ in range(PROBES):
        walk.press(pressed)
        lit = walk.wait_for(lambda now: preview_shown(shot, now, others), PROBE_HOLD)
        walk.release_off(PROBE_OFF)
        if lit is not None:
            return True
    return False


def touch_member(members, untaken):
    """The piece of a group touched after `untaken` touches the board did not take."""
    return members[untaken // AGAIN % len(members)]


def play_ended(walk, name, timeout=40):
    """Whether the play has ended, once the board does not stand alone: a dialog with its buttons
    over it (a result, a continue offer, a notice) or the map. A moment drawn over the board (an
    effect across the header while the boss moves, a flash) looks like an end and passes: the
    board standing alone again plays on. An end that shows neither within the timeout ends it."""
    shown = walk.wait_for(lambda now: end_kind(now) not in (None, "map") or map_alone(now), timeout)
    if shown is not None and end_kind(shown) != "board":
        # An end holds still; a moment drawn over the board may read as one while it passes.
        again = walk.settle(0.8, limit=4, noise=300)
        if end_kind(again) == "board":
            shown = again
    if shown is not None and end_kind(shown) == "board":
        print(f"window-walk: {name}: the board stands alone again after a moment drawn over it; the play goes on")
        return False
    return True


def play_board(walk, name, board, stage, lose=False):
    """Taps groups of the board until a dialog stands over it (a result, a fail, a continue offer)
    or the board goes; the picture then, None when no dialog came. Toward a clear it takes the
    biggest group, an open mission's piece first among near equals; to lose, the smallest group of
    another piece."""
    # The mission's pieces, one or two, shown in the header in the order of the stage's missions,
    # each with the count the master data gives it, which the walk counts down by what it clears.
    shown = ["board.mission_icon", "board.mission_icon2"] + (["board.mission_icon3"] if stage in LATE_STAGES else [])
    icons = [board.px(*win(POINTS[icon])) for icon in shown]
    counts = mission_counts(stage)
    missions = [[colour, counts[i] if i < len(counts) else 0] for i, colour in enumerate(icons)
                if not close(colour, HEADER_NAVY, 30) and max(colour) - min(colour) > 40]

    def mission_of(colour):
        return next((m for m in missions if close(colour, m[0], 20)), None)

    def wanted(colour):
        return mission_of(colour) is not None

    def still_wanted(colour):
        m = mission_of(colour)
        return m is not None and m[1] > 0

    moves = moves_box()
    carry = CARRY_LANES.get(stage)
    # The deal gives the carried pieces their colours, none a loose piece's: read where they start.
    carried_colours = [board_cells(board, stage)[c][1] for c in carry[2:]] if carry else []
    first = True
    tried = {}
    untaken = {}
    # Touches in a row the board did not take: a board that takes none any more has ended its play
    # without a dialog.
    misses = 0
    # Reads in a row whose board changed before the touch, and reads in a row that found no move.
    recheck = empty = 0
    # Reads in a row whose presses brought no preview; a board that shows none plays without.
    unanswered, probing, answered = 0, True, False
    for _ in range(80 + RECHECKS * 4 + EMPTY_READS + PROBE_ROUNDS * 12):
        shot = board_ready(walk, stage)
        if stage in BOARD3_STAGES and board_shown(shot) and not dialog_shown(shot):
            # A move counts the score (on the boss stage, the boss's points) in the header, and
            # the board takes no touch until the turn has come to rest.
            walk.settle(0.5, box=(0, 0, WIN_W, 100), limit=5, noise=2)
            shot = board_ready(walk, stage)
        if not board_shown(shot) or dialog_shown(shot):
            if play_ended(walk, name):
                break
            continue
        covered = boss_at(shot) if stage in BOSS_STAGES else None
        cells = board_cells(shot, stage, covered)
        choices = [g for g in groups(cells) if len(g[1]) >= 2]
        if stage in BOARD3_STAGES:
            # The board's pale back (a hole, a cell still filling) is no group.
            choices = [g for g in choices if max(g[0]) - min(g[0]) > 40]
        if not lose and (covered is not None or stage in LATE_STAGES):
            # The boss takes damage only from what is cleared beside it, and every hit in a row
            # is worth more; the first map's last stages ask for many pieces of given kinds in few
            # moves. A player aims at the boss first, then takes a super piece, then the pieces the
            # missions still count, then the biggest group: the headless road's player plays every
            # stage by this rule, one table of weights for both (tap_score).
            reach = boss_reach(covered) if covered is not None else set()
            supers = [c for c, (p, colour) in cells.items() if super_at(shot, p) or (
                any(close(colour, ring, 40) for ring in RAINBOW_RINGS[:2]) and rings_at(shot, p))]
            choices = [(cells[c][1], [c]) for c in supers] + [g for g in choices if not set(g[1]) & set(supers)]
            choices.sort(key=lambda g: -tap_score(hits_boss=bool(set(g[1]) & reach), super_piece=g[1][0] in supers,
                                                  mission_pieces=len(g[1]) if still_wanted(g[0]) else 0,
                                                  pieces=len(g[1])))
        elif not lose:
            # A rainbow piece, made by a big group or bought, draws rings where a face would be and
            # takes a whole colour at a touch: a player takes it first.
            rainbows = [c for c, (p, colour) in cells.items()
                        if any(close(colour, ring, 40) for ring in RAINBOW_RINGS[:2]) and rings_at(shot, p)]
            choices = [(cells[c][1], [c]) for c in rainbows] + choices
        if lose:
            choices.sort(key=lambda g: (wanted(g[0]), len(g[1])))
        elif covered is None and stage not in LATE_STAGES:
            # The biggest group, a mission's still wanted a little before others: big groups make
            # the special pieces that clear far more than a mission's small group would, and a
            # mission done wants no more of its piece. Played on the sample stages without a
            # screen, this clears stage 6 three deals in four where taking the mission's piece
            # first cleared one in four. (The headless road's player takes the boss stage's order
            # here too, the carried pieces by the cells under them: a rule of its own.)
            # Where pieces are carried, the loose pieces the missions count are few beside them:
            # the walk takes those as the boss stage's do.
            lift = carried_lift(shot, cells, carried_colours) if carry else lambda members: 0
            want = (lambda members: 10 * len(members)) if carry else (lambda members: 2)
            choices.sort(key=lambda g: -(len(g[1]) + (want(g[1]) if still_wanted(g[0]) else 0)
                                         + (99 if g[1][0] in rainbows else 0) + lift(g[1])))
        if carry is not None:
            # Carried pieces side by side look like a group but take no touch.
            choices = [g for g in choices if not (set(g[1]) <= set(carry)
                                                  and any(close(g[0], c, 24) for c in carried_colours))]
        # A group whose touches the board did not take is not touched again while it looks the
        # same (a gimmick that looks like a piece).
        choices = [g for g in choices if tried.get(frozenset(g[1])) != g[0]] or choices
        if not choices:
            # A board at rest always holds a move (with none the game shuffles it): a board read
            # without one is a moment drawn over it (the boss's move flashes it pale) and is read
            # again; only one that stays so ends the play.
            empty += 1
            if empty >= EMPTY_READS:
                break
            continue
        empty = 0
        colour, members = choices[0]
        group = frozenset(members)
        # A carried piece looks like a piece of its colour but takes no touch: a lane's group is
        # touched off the lane.
        members = sorted(members, key=lambda m: m in (carry or ()))
        # A super piece comes where the group was touched: a touch the board did not take yet (its
        # turn not ended though its pieces look still) is made again on the same piece, AGAIN times
        # before another, so that a busy machine plays the same road.
        again = AGAIN
        member = touch_member(members, untaken.get(group, 0))
        point = cells[member][0]
        # The choice is made on a board the game waits with: one a press's preview has shown since
        # it was read and that still shows the same pieces. Any group of two or more answers the
        # press: the chosen one when it is such, else the first such in the order.
        probe = next((g for _, g in choices if len(g) >= 2 and not set(g) <= set(carry or ())), None)
        if probing and probe is not None:
            probe = sorted(probe, key=lambda m: m in (carry or ()))
            if not game_waits(walk, shot, cells[probe[0]][0], [cells[m][0] for m in probe[1:]]):
                unanswered += 1
                # A board that has answered waits longer for its turn's end than one that never did.
                if unanswered < PROBE_ROUNDS * (3 if answered else 1):
                    continue
                unanswered = 0
                if answered:
                    print(f"window-walk: {name}: presses on the board bring no preview; touched without")
                else:
                    print(f"window-walk: {name}: presses on the board bring no preview; it is played without")
                    probing = False
            else:
                unanswered, answered = 0, True
                after_probe = board_ready(walk, stage)
                if not same_board(after_probe, shot, stage):
                    print(f"window-walk: {name}: the board changed while a press was held; read again")
                    continue
        # The choice stands only on the board the game waits with: a picture just before the touch
        # that shows other pieces (a turn still running) sends the walk to read the board again.
        if not same_board(walk.grab(), shot, stage):
            recheck += 1
            if recheck <= RECHECKS:
                print(f"window-walk: {name}: the board changed after it was read; read again")
                continue
        recheck = 0
        walk.tap(point)
        # A move the board took counts down the moves at once; a busy machine shows it late, so the
        # board at rest tells too: a touch taken late and taken for a miss would change the road.
        after = walk.wait_change(shot, moves, timeout=1.2, least=2)
        if after is None:
            rest = board_ready(walk, stage)
            if board_shown(rest) and not dialog_shown(rest) and rest.differs(shot, moves) < 2:
                record_move(walk, name, cells, member, members, False)
                untaken[group] = untaken.get(group, 0) + 1
                print(f"window-walk: {name}: the board did not take a touch on {member}; touched again on "
                      f"{'the same piece' if untaken[group] % again else 'another piece'} of its group of "
                      f"{len(members)}")
                if untaken[group] >= 3 * again:
                    tried[group] = colour
                misses += 1
                if misses >= 3 * AGAIN + 2:
                    break
                continue
        misses = 0
        record_move(walk, name, cells, member, members, True)
        taken = mission_of(colour)
        if not lose and taken is not None:
            taken[1] -= len(members)
        # The group stands lit a moment, then goes and the pieces above fall: the board is read
        # again once one of its cells has changed.
        walk.wait_for(lambda now: any(not close(cell_colour(now, cells[m][0]), cells[m][1], 20) for m in members), 5)
        if first:
            first = False
            after = board_ready(walk, stage)
            walk.picture(f"{name}_first_tap", after)
            record_board(walk, f"{name}_first_tap", after, stage)
            if after.differs(board, moves) == 0:
                walk.fail(f"{name}_moves_count_down", "the header's moves look the same after a move")
    # The clear's effects play before the dialog comes: wait for it, then for it to stand still.
    walk.wait_for(dialog_shown, 8 if misses >= 3 * AGAIN + 2 else 40)
    # It sparkles for as long as it stands: still enough once only that moves.
    result = walk.settle(0.6, limit=5, noise=300)
    walk.picture(f"{name}_end", result)
    if not dialog_shown(result):
        return None
    # A notice may stand over the result (a passed score): it is answered first.
    return answer_notices(walk, name, result, ("result", "offer"))


def play_to_clear(walk, name, board, stage, tries=6, continues=0):
    """Plays the board toward its clear; a deal the walk's simple choice of groups cannot clear
    ends in the continue offer, which is bought the first `continues` times and then declined and
    the stage retried, as a player would. The result dialog, None when no clear came. In a window
    stage 6 clears about one deal in two by this choice (four failed deals in a row have been
    seen), so it gets six."""
    for attempt in range(1, tries + 1):
        tag = name if attempt == 1 else f"{name}_try{attempt}"
        result = play_board(walk, tag, board, stage)
        if result is not None and not result_shown(result) and end_kind(result) == "offer" and continues > 0:
            continues -= 1
            print(f"window-walk: {tag}: out of moves before the clear; the continue bought")
            board = continue_bought(walk, tag)
            if board is None:
                return None
            result = play_board(walk, f"{tag}_continued", board, stage)
        if result is None or result_shown(result):
            return result
        print(f"window-walk: {tag} ended without the clear on this deal; declined and retried")
        again = decline_and_retry(walk, tag)
        if not again:
            return None
        if again != "board":
            walk.tap(POINTS["stage.play"])
        board = wait_board(walk, f"{name}_try{attempt + 1}", stage)
        if board is None:
            return None
    return None


# ui_puzzle's button_puzzle_stop_button_p_1, left under the header; the pause menu's Resume and,
# left of it, its Give up.
PAUSE_BUTTON = (57, 252)
PAUSE_RESUME = (474, 726)
PAUSE_GIVE_UP = (274, 726)


def pause(walk, name):
    """The pause menu opened by its button: Pause answers only between turns, so the last move's
    turn (its falls, its refill) ends first. Whether it opened."""
    paused = None
    for attempt in range(3):
        if attempt:
            print(f"window-walk: {name}: no pause menu yet (a turn still playing); Pause touched again")
        walk.settle(1.0, box=board_box(), limit=8)
        walk.tap(PAUSE_BUTTON)
        paused = walk.wait_for(dialog_shown, 4)
        if paused is not None:
            break
    walk.picture(name, walk.settle(0.6, limit=3) if paused else None)
    if paused is None:
        walk.fail(name, f"no pause menu after a click at design {PAUSE_BUTTON}")
    return paused is not None


def pause_and_resume(walk, name):
    """The pause menu opened, then closed by its Resume: the board stands alone again."""
    if not pause(walk, name):
        return
    walk.tap(PAUSE_RESUME)
    if walk.wait_for(lambda now: board_shown(now) and not dialog_shown(now), 5) is None:
        walk.fail(name, f"a click on Resume at design {PAUSE_RESUME} leaves the pause menu standing")


# The overlay a skill button's touch opens over the whole footer while the skill waits for its
# piece (its panel, the character's face, its words): the design box of the footer it covers.
SKILL_OVERLAY = ((0, 1120), (750, 1334))
SKILL_OVERLAY_SHARE = 0.3  # of the footer's sampled pixels the panel changes; a button's light changes far fewer
SKILL_REFUSED = "cannot be used now"  # the game's log line when a touch opens the overlay that says why not


def skill_overlay_box():
    return (*win(SKILL_OVERLAY[0]), *win(SKILL_OVERLAY[1]))


def skill_waiting(walk, before):
    """The skill's overlay over the footer, once it stands still: the footer's frame covered and
    most of the footer changed since before. None when it is not there (a touch the board did not
    take, the overlay closing)."""
    x0, y0, x1, y1 = skill_overlay_box()
    least = SKILL_OVERLAY_SHARE * ((x1 - x0 + 1) // 2) * ((y1 - y0 + 1) // 2)

    def covered(now):
        return (not close(now.px(*win(FOOTER_FRAME_POINT)), FOOTER_FRAME, 8)
                and now.differs(before, (x0, y0, x1, y1)) >= least)
    if walk.wait_for(covered, 8) is None:
        return None
    still = walk.settle(0.5, box=skill_overlay_box(), limit=4, noise=40)
    return still if covered(still) else None


def fire_skill(walk, name, stage):
    """The leading character's skill fired on a board whose gauge stands full: its button touched
    once the board waits, its overlay (the skill waiting for its piece) seen over the footer, a piece
    of the biggest group touched as its piece, and the skill known fired by what it does: the
    overlay goes and the gauge empties. Only what the skill draws tells; no cell that changes
    while a turn may still run. Whether it fired."""
    shot = board_ready(walk, stage)
    if not gauge_full(shot):
        walk.picture(f"{name}_skill", shot)
        walk.fail(f"{name}_skill", "the skill gauge does not stand full on this board")
        return False
    # A full gauge's moment (the footer lit) takes no touch on its button.
    walk.wait_for(lambda now: close(now.px(*win(FOOTER_FRAME_POINT)), FOOTER_FRAME, 8), 10)
    refused = sum(SKILL_REFUSED in line for line in walk.read_log())
    waiting = None
    # The leading character's button, wherever the deck's size puts it: one place at a time, for
    # a second touch on the overlay would cancel it. A touch while a turn runs is not taken (no
    # overlay), and the same place is touched again.
    for n in range(1, 5):
        point = (POINTS["board.skill"][0] - 33 * (n - 1), POINTS["board.skill"][1])
        for attempt in range(3):
            if attempt:
                print(f"window-walk: {name}_skill: no overlay after a touch on the skill button at {point}; touched again")
            before = board_ready(walk, stage)
            walk.tap(point)
            waiting = skill_waiting(walk, before)
            if waiting is not None or sum(SKILL_REFUSED in line for line in walk.read_log()) > refused:
                break
        if waiting is not None:
            break
    if sum(SKILL_REFUSED in line for line in walk.read_log()) > refused:
        walk.picture(f"{name}_skill", walk.settle(0.5, limit=3))
        walk.fail(f"{name}_skill", "the game says the leading character's skill cannot be used now")
        return False
    walk.picture(f"{name}_skill", waiting)
    if waiting is None:
        walk.fail(f"{name}_skill", f"no skill overlay after touches on the skill buttons from design {POINTS['board.skill']}")
        return False
    cells = board_cells(board_ready(walk, stage), stage)
    members = [g for g in groups(cells) if max(g[0]) - min(g[0]) > 40][0][1]
    fired = None
    for member in members[:3]:
        walk.tap(cells[member][0])
        # The cut-in plays and at its end the gauge stands empty; the overlay has gone.
        fired = walk.wait_for(lambda now: not gauge_full(now)
                              and close(now.px(*win(FOOTER_FRAME_POINT)), FOOTER_FRAME, 8), 20)
        if fired is not None:
            break
        print(f"window-walk: {name}_skill: the overlay stands after a touch on {member}; another piece touched")
    # The skill's effects and the turn after them, until the board rests.
    walk.settle(1.5, box=board_box(), limit=20)
    ended = walk.picture(f"{name}_skill_ended", board_ready(walk, stage))
    if fired is None or gauge_full(ended):
        walk.fail(f"{name}_skill_ended", "the skill's overlay or its full gauge stands after touches on pieces")
        return False
    walk.skill_fired = True
    print(f"window-walk: {name}_skill_ended: the overlay went and the gauge emptied")
    return True


CLEARED = "cleared"


def lose_and_continue(walk, name, board, stage):
    """Plays the stage to its last move without the mission, buys the continue with rubies, plays
    the extra moves out too: the fail dialog comes and closes to the stage's dialog."""
    offer = play_board(walk, f"{name}_lost", board, stage, lose=True)
    if offer is None:
        walk.fail(f"{name}_continue_offer", "no continue offer after the last move")
        return False
    if result_shown(offer):
        print(f"window-walk: {name} was cleared by the groups meant to lose it; no continue on this deal")
        return CLEARED
    board = continue_bought(walk, name)
    if board is None:
        return False
    failed = play_board(walk, f"{name}_continued", board, stage, lose=True)
    if failed is None:
        walk.fail("lost_continue_end", "no fail dialog after the continue's moves ran out")
        return False
    return decline_and_retry(walk, name)


def continue_bought(walk, name):
    """The continue offer's buy button: the board back for its extra moves, None (a failure) when
    it did not come back."""
    if not walk.step(f"{name}_continue_bought", POINTS["continue.buy"]):
        return None
    if walk.wait_for(lambda shot: board_shown(shot) and not dialog_shown(shot), 20) is None:
        walk.fail(f"{name}_continue_bought", "the board did not come back after the continue")
        return None
    return walk.settle(0.6, limit=4)


def decline_and_retry(walk, name):
    """The continue offer declined; then the failure result, whose retry plays the stage again.
    "board" when the board came back, True for the stage's dialog, False (a failure) for neither."""
    walk.step(f"{name}_offer_declined", POINTS["continue.decline"])
    rx, ry = POINTS["result.retry"]

    def failure_result(now):
        return dialog_shown(now) and any(close(now.px(*win((rx + dx, ry))), BUTTON_GREEN, 40)
                                         for dx in (-60, -50, 50, 60))

    # The offer goes and the failure result comes in: on a busy machine that takes a while.
    if walk.wait_for(failure_result, 15) is None:
        walk.fail(f"{name}_retried", "no failure result with its retry after the offer was declined")
        return False
    shot = walk.settle(0.6, limit=4)
    walk.tap(POINTS["result.retry"])
    again = walk.wait_for(lambda now: board_shown(now) or (dialog_shown(now) and now.differs(shot, DIALOG_BOX) >= OPENED // 4), 20)
    walk.picture(f"{name}_retried", walk.settle(0.6, limit=4) if again else None)
    if again is None:
        walk.fail(f"{name}_retried", "neither the stage's dialog nor its board after the retry")
        return False
    return "board" if board_shown(again) else True
