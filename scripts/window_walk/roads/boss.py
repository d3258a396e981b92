"""The boss stage 9: stage 8 cleared first where its play lost it; the boss drawn on the first board,
the leading character's skill fired there (its gauge stands full), a move, Pause and Resume, the
play given up; then played again to its clear.

Uses the modules of the package above roads/, never another road.
"""

from ..screen import POINTS, win
from ..record import player_record, stage_flags
from ..dialogs import DIALOG_BOX, answer_notices, dialog_shown, next_stage_dialog, result_flags, result_shown
from ..nodes import SKILL_STAGE, node_dialog, stage8_node
from ..board import board_cells, board_ready, boss_shares, groups, moves_box, wait_board
from ..play import PAUSE_GIVE_UP, fire_skill, pause, pause_and_resume, play_to_clear


# The boss stage, played after another stage in the same launch (the boss's body is the board's
# BOSS_BODY).
BOSS_STAGE = 9
GIVE_UP_OK = (474, 726)  # the question's OK, right of its Cancel


def stage9_node(shot):
    """Stage 9's node: up and left of stage 8's on the road, as stage 7's is down and left."""
    node = stage8_node(shot)
    return (node[0] - 118, node[1] - 94) if node is not None and win((0, node[1] - 94))[1] > 60 else None


def boss_stage(walk):
    """The boss stage in the launch that played stage 8 before it. Stage 8 is cleared first where
    its play left it lost (its clear opens stage 9's dialog), else stage 9's node is clicked. On
    the first board the boss stands drawn over its cells, not a hole; the leading character's skill
    fires (stage 8's clear has filled its gauge: the gauge keeps its charge from play to play, and
    the board waits, so the touch's road is the same on every pass); the board takes a move, Pause
    answers and Resume gives the board back; then the play is given up from the pause menu, back
    to the map, and the stage played again to its clear."""
    record = player_record(walk, f"stage{BOSS_STAGE}_dialog")
    if record is None:
        return
    if stage_flags(record, SKILL_STAGE) == 0:
        name = f"stage{SKILL_STAGE}_clear"
        if node_dialog(walk, name, SKILL_STAGE, stage8_node) is None:
            return
        walk.tap(POINTS["stage.play"])
        board = wait_board(walk, name, SKILL_STAGE)
        result = play_to_clear(walk, name, board, SKILL_STAGE) if board is not None else None
        if result is None or not result_shown(result):
            walk.fail(f"{name}_result", "no clear's result after the play toward the clear")
            return
        result_flags(walk, name, SKILL_STAGE)
        if next_stage_dialog(walk, f"stage{BOSS_STAGE}") is None:
            return
    elif node_dialog(walk, f"stage{BOSS_STAGE}", BOSS_STAGE, stage9_node) is None:
        return
    name = f"stage{BOSS_STAGE}"
    walk.tap(POINTS["stage.play"])
    board = wait_board(walk, name, BOSS_STAGE)
    if board is None:
        return
    shares = boss_shares(board)
    print(f"window-walk: {name}_boss: the boss's body over its cells {shares}")
    if min(shares) < 0.5:
        walk.fail(f"{name}_boss", f"the boss is not drawn over its cells: its body covers {shares} of them")
    if fire_skill(walk, name, BOSS_STAGE):
        board = board_ready(walk, BOSS_STAGE)
    # A move: the biggest group of pieces (not of the board's pale back) counts the moves down.
    cells = board_cells(board, BOSS_STAGE)
    choices = [g for g in groups(cells) if len(g[1]) >= 2 and max(g[0]) - min(g[0]) > 40]
    if not choices:
        walk.fail(f"{name}_move", "no group of two pieces on the boss stage's first board")
        return
    members = choices[0][1]
    moved = missed = None
    # The board's start may hold past what the screen shows: touches on other pieces of the group
    # until one is taken, as a player touches again.
    for member in members[:4]:
        if missed is not None:
            print(f"window-walk: {name}_move: the board did not take a touch on {missed}; "
                  f"touched again on {member}, another piece of its group of {len(members)}")
        walk.tap(cells[member][0])
        moved = walk.wait_change(board, moves_box(), timeout=3.0, least=2)
        if moved is not None:
            break
        missed = member
    walk.picture(f"{name}_move", board_ready(walk, BOSS_STAGE))
    if moved is None:
        walk.fail(f"{name}_move", "touches on a group of the boss stage do not count down the moves")
    pause_and_resume(walk, f"{name}_pause")
    # Given up from the pause menu: the failure result, closed to the map.
    if not pause(walk, f"{name}_give_up"):
        return
    menu = walk.last
    walk.tap(PAUSE_GIVE_UP)
    asked = walk.wait_for(lambda now: dialog_shown(now) and now.differs(menu, DIALOG_BOX) >= 200, 8)
    walk.picture(f"{name}_give_up_asked", walk.settle(0.6, limit=3) if asked else None)
    if asked is None:
        walk.fail(f"{name}_give_up_asked", f"no question after a click on Give up at design {PAUSE_GIVE_UP}")
        return
    walk.tap(GIVE_UP_OK)
    left = walk.wait_for(lambda now: now.differs(asked, DIALOG_BOX) >= 200, 15)
    back = answer_notices(walk, f"{name}_given_up", walk.settle(0.8, limit=5), ("map",)) if left else None
    walk.picture(f"{name}_map", walk.settle(1.0, limit=5) if back is not None else None)
    if back is None:
        walk.fail(f"{name}_map", "the map does not stand after the boss stage was given up")
        return
    # A play given up clears nothing.
    record = player_record(walk, f"{name}_map")
    if record is not None and stage_flags(record, BOSS_STAGE) != 0:
        walk.fail(f"{name}_map", f"the player's record holds {stage_flags(record, BOSS_STAGE)} flags for the "
                  "boss stage after it was given up")
    return boss_cleared(walk)


def boss_cleared(walk):
    """The boss stage played again from its node to its clear, its boss beaten by the groups
    cleared beside it; a deal lost is retried as a player retries it. Whether its result stands
    (its flags read)."""
    name = f"stage{BOSS_STAGE}_boss"
    if node_dialog(walk, name, BOSS_STAGE, stage9_node) is None:
        return False
    walk.tap(POINTS["stage.play"])
    board = wait_board(walk, name, BOSS_STAGE)
    # Out of moves with the boss nearly down, the moves are bought, as a player would, twice at most
    # (a new player holds 35 rubies here).
    result = play_to_clear(walk, name, board, BOSS_STAGE, tries=4, continues=2) if board is not None else None
    if result is None or not result_shown(result):
        walk.fail(f"{name}_cleared", "no clear's result after the play at the boss")
        return False
    walk.picture(f"stage{BOSS_STAGE}_cleared", result)
    result_flags(walk, f"stage{BOSS_STAGE}_cleared", BOSS_STAGE)
    return True


def road(walk):
    """From the map after stage 8's play to the boss stage's clear: whether its result stands."""
    return boss_stage(walk)
