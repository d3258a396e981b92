"""A stage's board as the window draws it: each board kind's cells (stage 1's, stages 5 on, the boss
stage's), the colour of a cell's piece, groups of touching pieces, the boss, super pieces and the
rainbow's rings, the carried pieces' lanes, and when the board stands ready for a touch.

Uses screen and dialogs.
"""

import math
import os
import time

from .screen import POINTS, VIEW, WIN_W, close, win
from .dialogs import board_shown, dialog_shown, end_kind


# The rings the Rainbow's piece draws, innermost first, as our content paints them.
RAINBOW_RINGS = [(80, 120, 250), (80, 200, 80), (250, 200, 40), (250, 60, 60)]

# Stage 1's board: a diamond of 25 cells, |column| + |row| <= 4 with column + row even, on a hex
# grid whose columns are 79.5 design units apart and whose rows are half a cell (49) apart.
BOARD_DX, BOARD_DY = 79.5, 49.0
BOARD_CELLS = [(c, r) for c in range(-4, 5) for r in range(-4, 5) if abs(c) + abs(r) <= 4 and (c + r) % 2 == 0]
# The board of stages 5 on: 34 cells, |column| + |row| <= 5 with column + row odd, less the two
# ends of the middle column; its middle is half a row lower.
BOARD2_CELLS = [(c, r) for c in range(-4, 5) for r in range(-5, 6)
                if abs(c) + abs(r) <= 5 and (c + r) % 2 == 1 and (c, abs(r)) != (0, 5)]
BOARD2_CENTRE = (374, 667)
# The stages that play on it.
BOARD2_STAGES = range(5, 100)
# The boss stage's board: 43 cells, |column| + |row| <= 6 with column + row even and |column| <= 4,
# its middle five design units lower than the board of stage 5's. The boss covers four of them,
# two wide and two high from the cell of its master row (left and right index 1): the walk reads
# its picture there and plays the others.
BOARD3_CENTRE = (374, 672)
BOARD3_CELLS = [(c, r) for c in range(-4, 5) for r in range(-6, 7) if (c + r) % 2 == 0 and abs(c) + abs(r) <= 6]
BOSS_CELLS = [(0, -4), (-1, -3), (1, -3), (0, -2)]
BOARD3_STAGES = {9, 10, 11, 12}
# Stage 10's carried pieces start on the diagonal from the board's right edge up to the goal at its
# top (listed from the top down; the last the propeller piece). The board's pieces rise into the
# holes a clear leaves, up one diagonal or the other as the footer's flag shows (right: up to the
# left), and the flag turns after every move; a piece that rises into the goal's cell is taken in.
# After each turn the propeller piece also flies one cell down by itself. A player clears the
# pieces above the carried ones on the diagonal they rise along this turn, and, best of all, every
# piece between one of them and the goal at once.
CARRY_LANES = {10: ((0, -6), (1, -5), (2, -4), (3, -3), (4, -2))}
GOAL_CELL = (0, -6)
FLAG_RIGHT, FLAG_LEFT = (97, 1020), (52, 1020)
FLAG_YELLOW = (250, 200, 60)
BOSS_STAGES = {9}
# The first map's last stages ask for many pieces of given kinds in few moves: the walk plays them
# as it plays the boss, super pieces first, then the pieces the missions still count.
LATE_STAGES = {11, 12}
# The boss's four cells from the one its picture hangs from, and the cells around them where a
# group that is cleared hits it (the boss's hit area less its own cells).
BOSS_SHAPE = [(0, 0), (-1, 1), (1, 1), (0, 2)]
BOSS_REACH = [(0, -2), (-1, -1), (-2, 0), (-2, 2), (-1, 3), (1, -1), (2, 0), (2, 2), (1, 3), (0, 4)]
# The faces of the super pieces a big group leaves (the bomb's disc, the two lines' bars), as our
# content paints them over a piece.
SUPER_FACES = [(240, 80, 80), (60, 140, 240), (60, 200, 120)]


def board_letters(shot, stage, cells=None):
    """The board as the walk reads it, one letter per cell by colour in the order colours are
    first met: two walks on one seed read the same letters."""
    letters, line = [], []
    for _, colour in (cells if cells is not None else board_cells(shot, stage)).values():
        known = next((i for i, c in enumerate(letters) if close(c, colour, 20)), None)
        if known is None:
            letters.append(colour)
            known = len(letters) - 1
        line.append(chr(ord("a") + known) if known < 26 else "?")
    return "".join(line)


def record_board(walk, name, shot, stage):
    """The board as the walk reads it into boards.txt."""
    with open(os.path.join(walk.out, "boards.txt"), "a") as f:
        f.write(f"{walk.shots:02d}_{name} {board_letters(shot, stage)}\n")


def record_move(walk, name, cells, member, members, taken):
    """A touch the walk made, into moves.txt: the board it chose on, the piece touched, its group's
    size and whether the board took it. Where two walks on one seed part, the first line that
    differs says whether the board read or the board's answer did."""
    with open(os.path.join(walk.out, "moves.txt"), "a") as f:
        f.write(f"{walk.shots:02d}_{name} {board_letters(None, None, cells)} {member} x{len(members)} "
                f"{'taken' if taken else 'not taken'}\n")


def cell_colour(shot, point):
    """The colour of the piece at a design point: left of the face's middle, the body's colour,
    clear of the eyes and mouth."""
    x, y = win(point)
    return shot.px(x - 10, y)


def board_cells(shot, stage=1, covered=None):
    """Each cell's design point and colour; on the boss's board, less the cells covered (by
    default those the boss stands over when the play starts)."""
    cells = {}
    if stage in BOARD3_STAGES:
        covered = (BOSS_CELLS if stage in BOSS_STAGES else []) if covered is None else covered
        (cx, cy), board = BOARD3_CENTRE, [cell for cell in BOARD3_CELLS if cell not in covered]
    elif stage in BOARD2_STAGES:
        (cx, cy), board = BOARD2_CENTRE, BOARD2_CELLS
    else:
        (cx, cy), board = POINTS["board.centre"], BOARD_CELLS
    for c, r in board:
        point = (cx + c * BOARD_DX, cy + r * BOARD_DY)
        cells[(c, r)] = (point, cell_colour(shot, point))
    return cells


def groups(cells):
    """Groups of touching cells of one colour, biggest first."""
    seen, found = set(), []
    for start in cells:
        if start in seen:
            continue
        colour = cells[start][1]
        members, todo = [], [start]
        seen.add(start)
        while todo:
            c, r = todo.pop()
            members.append((c, r))
            for dc, dr in ((0, 2), (0, -2), (1, 1), (1, -1), (-1, 1), (-1, -1)):
                n = (c + dc, r + dr)
                if n in cells and n not in seen and close(cells[n][1], colour, 20):
                    seen.add(n)
                    todo.append(n)
        found.append((colour, members))
    return sorted(found, key=lambda g: -len(g[1]))


# The play footer's skill gauge, its bar as a full gauge draws it, and a point of the footer's frame
# with its colour at rest (a full gauge lights it a moment).
GAUGE_POINT = (360, 1146)  # the bar's right end, yellow only once the gauge is full
GAUGE_FULL = (255, 219, 122)
FOOTER_FRAME_POINT = (10, 1200)
FOOTER_FRAME = (132, 88, 52)


def gauge_full(shot):
    return close(shot.px(*win(GAUGE_POINT)), GAUGE_FULL, 40)


def dealt_pieces(shot, stage):
    """The colours of the cells that show a piece (a colour, not the board's pale back), None while
    fewer than nine cells in ten do: the pieces have not all dropped in."""
    colours = [colour for _, colour in board_cells(shot, stage).values()]
    pieces = [colour for colour in colours if max(colour) - min(colour) > 40]
    return pieces if len(pieces) * 10 >= len(colours) * 9 else None


# The play header's band (window pixels: the moves, the score, the missions' counts), which a turn
# counts while it runs, and how many of its sampled pixels the header's own idle play may change.
HEADER_BAND_HEIGHT = 100
HEADER_NOISE = 12
# Captures in a row that must hold still: a turn's falls and counts move the board or the header
# on every one of them.
STILL_CAPTURES = 5


def board_ready(walk, stage, limit=4.0):
    """The board once the game waits: the colours of its cells and the header's counts hold still
    over several captures in a row (the pieces' idle play moves no cell's colour; a fall moves
    many, and a turn's score counts up in the header after its pieces have landed), or once a
    dialog stands over it."""
    start = time.time()
    shot = walk.grab()
    header = (0, 0, WIN_W, HEADER_BAND_HEIGHT)
    before = [colour for _, colour in board_cells(shot, stage).values()]
    still = 0
    while time.time() - start < limit:
        time.sleep(0.08)
        walk.check_game()
        last, shot = shot, walk.grab()
        if dialog_shown(shot) or not board_shown(shot):
            return shot
        now = [colour for _, colour in board_cells(shot, stage).values()]
        held = (sum(not close(a, b, 20) for a, b in zip(before, now)) <= 1
                and shot.differs(last, header) <= HEADER_NOISE)
        still = still + 1 if held else 0
        if still >= STILL_CAPTURES:
            return shot
        before = now
    return shot


def same_board(a, b, stage):
    """Whether two pictures show the same pieces in the board's cells (one cell may differ by the
    pieces' idle play)."""
    cells_a = [colour for _, colour in board_cells(a, stage).values()]
    cells_b = [colour for _, colour in board_cells(b, stage).values()]
    return sum(not close(x, y, 20) for x, y in zip(cells_a, cells_b)) <= 1


def flag_side(shot):
    """The side of its pole the auto turn's flag shows ("right", "left"), None when neither."""
    right, left = (close(shot.px(*win(p)), FLAG_YELLOW, 50) for p in (FLAG_RIGHT, FLAG_LEFT))
    return "right" if right and not left else "left" if left and not right else None


def carried_lift(shot, cells, colours):
    """For a group, what clearing it does for the carried pieces on this turn: each of its pieces
    on the diagonal above one (the propeller piece, the last colour, counting most) lifts it a
    cell; taking all of them up to the goal brings it in."""
    side = flag_side(shot)
    if side is None:
        return lambda members: 0
    dc = -1 if side == "right" else 1
    chains = []
    for cell, (_, now) in cells.items():
        weight = 60 if close(now, colours[-1], 24) else 30 if any(close(now, c, 24) for c in colours) else 0
        if weight:
            chain, (c, r) = [], cell
            while (c + dc, r - 1) in cells:
                c, r = c + dc, r - 1
                chain.append((c, r))
            chains.append((weight, set(chain), bool(chain) and chain[-1] == GOAL_CELL))

    def lift(members):
        taken = set(members)
        return sum(weight * len(chain & taken) + (10 * weight if home and chain <= taken else 0)
                   for weight, chain, home in chains)
    return lift


def board_box():
    return (0, 190, WIN_W, 460)


def moves_box():
    """The play header's moves digits (window pixels), which a move the board takes counts down."""
    x, y = win(POINTS["board.moves"])
    return (x - 30, y - 16, x + 30, y + 16)


def wait_board(walk, name, stage, timeout=30):
    """The board once it stands after a play button; None (a failure) when none came."""
    shot = walk.wait_for(board_shown, timeout)
    for _ in range(2):
        if shot is not None or end_kind(walk.grab()) != "stage":
            break
        # The stage dialog still stands: it was still coming in and did not take the touch on its
        # Play, as a player sees and touches again.
        print(f"window-walk: {name}_board: the stage dialog still stands; its Play touched again")
        walk.tap(POINTS["stage.play"])
        shot = walk.wait_for(board_shown, timeout)
    if shot is None:
        walk.picture(f"{name}_board")
        walk.fail(f"{name}_board", "no board after a click on the play button")
        return None
    # Its pieces drop in while the mission shows over the dimmed board: the board is played once
    # that has gone. The board may first be seen only once it has (a busy machine draws the
    # mission's first frames before the walk looks): dealt and still, its mission has been shown.
    dimmed, last = False, None

    def mission_gone(now):
        nonlocal dimmed, last
        if not board_shown(now):
            dimmed = True
            return False
        pieces, last = last, dealt_pieces(now, stage)
        return dimmed or (last is not None and pieces is not None
                          and sum(not close(a, b, 20) for a, b in zip(pieces, last)) <= 1)

    walk.wait_for(mission_gone, 30)
    board = board_ready(walk, stage, limit=6)
    if gauge_full(board):
        # A full skill gauge gets its moment before the board takes touches: the footer lights
        # up and dims again.
        print(f"window-walk: {name}_board: the skill gauge is full; the walk waits out its moment")
        walk.wait_for(lambda now: not gauge_full(now) or close(now.px(*win(FOOTER_FRAME_POINT)), FOOTER_FRAME, 8), 10)
        board = board_ready(walk, stage, limit=6)
    walk.picture(f"{name}_board", board)
    record_board(walk, f"{name}_board", board, stage)
    return board


# The boss's body as our content draws it on the board.
BOSS_BODY = (120, 80, 170)


def boss_shares(shot, cells=BOSS_CELLS):
    """For each cell, the share of the pixels within a third of a cell of its middle that show the
    boss's body."""
    shares = []
    reach = int(26 * VIEW[2])
    for c, r in cells:
        x, y = win((BOARD3_CENTRE[0] + c * BOARD_DX, BOARD3_CENTRE[1] + r * BOARD_DY))
        area = [(px, py) for py in range(y - reach, y + reach + 1, 2) for px in range(x - reach, x + reach + 1, 2)]
        shares.append(round(sum(close(shot.px(px, py), BOSS_BODY, 20) for px, py in area) / len(area), 2))
    return shares


def boss_at(shot):
    """The cells the boss stands over wherever it has moved, its hanging cell first; [] once it has
    fallen."""
    shares = dict(zip(BOARD3_CELLS, boss_shares(shot, BOARD3_CELLS)))
    # The score that a hit shows over it hides a part of its body for a moment.
    best, found = 0.3, []
    for c, r in BOARD3_CELLS:
        cells = [(c + dc, r + dr) for dc, dr in BOSS_SHAPE]
        least = min(shares.get(cell, 0) for cell in cells)
        if least >= best:
            best, found = least, cells
    return found


def boss_reach(covered):
    """The cells a group touches to hit the boss standing over covered."""
    if not covered:
        return set()
    c, r = covered[0]
    return {(c + dc, r + dr) for dc, dr in BOSS_REACH}


def super_at(shot, point):
    """Whether a super piece's face (a bomb's disc, a line's bar) is drawn over the piece at a
    design point."""
    x, y = win(point)
    reach = int(24 * VIEW[2])
    return any(sum(close(shot.px(px, py), face, 24) for py in range(y - reach, y + reach + 1, 2)
                   for px in range(x - reach, x + reach + 1, 2)) >= 10 for face in SUPER_FACES)


def rings_at(shot, point):
    """Whether the rainbow's rings are drawn around a design point: each ring's colour there, all
    round one middle, each further out than the one before."""
    x, y = win(point)
    reach = int(52 * VIEW[2])
    found = [[] for _ in RAINBOW_RINGS]
    for py in range(max(0, y - reach), min(shot.h, y + reach + 1)):
        for px in range(max(0, x - reach), min(shot.w, x + reach + 1)):
            colour = shot.px(px, py)
            for i, ring in enumerate(RAINBOW_RINGS):
                if close(colour, ring, 40):
                    found[i].append((px, py))
    if any(len(ring) < 12 for ring in found):
        return False
    every = [p for ring in found for p in ring]
    mx = sum(p[0] for p in every) / len(every)
    my = sum(p[1] for p in every) / len(every)
    spans = [sum(math.hypot(p[0] - mx, p[1] - my) for p in ring) / len(ring) for ring in found]
    return all(a < b for a, b in zip(spans, spans[1:]))
