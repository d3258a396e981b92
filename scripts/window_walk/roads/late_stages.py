"""The rest of the first map from stage 9's result: stages 10 to 12 played to their clears (stage
10's carried pieces lifted toward its goal) and the daily missions' lesson after stage 11.

Uses the modules of the package above roads/, never another road.
"""

from ..screen import POINTS, win
from ..dialogs import (CLOSE_POINTS, answer_notices, board_shown, close_dialog, end_kind, map_alone,
    next_stage_dialog, open_dialog, result_flags, result_shown, talk_shown)
from ..nodes import node_dialog, road_column_node, sign_at, stage8_node
from ..board import wait_board
from ..play import play_to_clear


# The rest of the first map, played to its barrier: the second map opens only once its last stage
# is cleared. Stage 11's clear starts the daily missions' lesson, whose pointer stands over the
# map's daily missions button (ui_menu_main's button_mission_mission_daily_1).
ROAD_STAGES = (10, 11, 12)
DAILY_LESSON_STAGE = 11
DAILY_BUTTON = (75, 247)
# The daily missions dialog's close button at its top right and its OK at its foot.
DAILY_CLOSE = [(624, 366), (374, 994)]
# Where the road's nodes stand from stage 8's: the path zigzags up the map's columns.
ROAD_NODES = {9: (-118, -94), 10: (-235, -188), 11: (-352, -282), 12: (-235, -376)}
SIGN_NODES = {12: (-58, 172)}


def road_node(stage):
    """Stage's node on the map, found from stage 8's: a finder for node_dialog."""
    def find(shot):
        sign = sign_at(shot) if stage in SIGN_NODES else None
        if sign is not None:
            # The first map's last node stands below the barrier's sign, the one sign on the map.
            return (sign[0] + SIGN_NODES[stage][0], sign[1] + SIGN_NODES[stage][1])
        node = stage8_node(shot)
        dx, dy = ROAD_NODES[stage]
        if node is not None:
            point = (node[0] + dx, node[1] + dy)
        else:
            # Stage 8's node may stand under the footer by now: the node itself, with the one
            # before it on the road.
            lx, ly = ROAD_NODES.get(stage - 1, (0, 0))
            point = road_column_node(shot, POINTS["map.stage8"][0] + dx, (lx - dx, ly - dy))
        return point if point is not None and win((0, point[1]))[1] > 60 else None
    return find


def daily_lesson(walk):
    """The daily missions' lesson on the map after stage 11's clear: its words taken away by a touch
    on them, then the button it points at touched and what that opens closed. Whether the map
    stands alone after it."""
    for _ in range(8):
        if not talk_shown(walk.settle(0.6, limit=3)):
            break
        walk.tap(POINTS["gacha.talk"])
    map_shot = open_dialog(walk, "daily_lesson", DAILY_BUTTON, tries=3)
    if map_shot is None:
        return False
    for _ in range(8):
        if not talk_shown(walk.settle(0.6, limit=3)):
            break
        walk.tap(POINTS["gacha.talk"])
    return close_dialog(walk, "daily_lesson", map_shot, DAILY_CLOSE + CLOSE_POINTS, gone=map_alone)


def first_map_end(walk):
    """From stage 9's result, stages 10 to 12 each played to its clear from the dialog the last
    result's next button opens (after stage 11's the daily missions' lesson first, then stage 12's
    node). Whether stage 12's clear stands."""
    for stage in ROAD_STAGES:
        name = f"stage{stage}"
        if stage == DAILY_LESSON_STAGE + 1:
            walk.tap(POINTS["result.next"])
            back = walk.wait_for(lambda now: not board_shown(now) and not result_shown(now), 25)
            shot = answer_notices(walk, f"{name}_lesson", walk.settle(1.0, limit=5), ("map", "stage")) if back else None
            if shot is None:
                walk.fail(f"{name}_lesson", "no map after stage 11's result")
                return False
            if end_kind(shot) == "map" and not daily_lesson(walk):
                return False
            if end_kind(walk.settle(0.8, limit=4)) != "stage" and node_dialog(walk, name, stage, road_node(stage)) is None:
                return False
        elif next_stage_dialog(walk, name) is None:
            return False
        walk.tap(POINTS["stage.play"])
        board = wait_board(walk, name, stage)
        result = play_to_clear(walk, name, board, stage) if board is not None else None
        if result is None or not result_shown(result):
            walk.fail(f"{name}_result", "no clear's result after the play")
            return False
        result_flags(walk, name, stage)
    return True


def road(walk):
    """From stage 9's result to stage 12's: whether its clear's result stands."""
    return first_map_end(walk)
