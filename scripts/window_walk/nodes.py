"""The map's stage nodes (found in their column of the road by their orange faces) and the barrier's
sign, and a stage's dialog opened from its node.

Uses screen and dialogs.
"""

from .screen import POINTS, VIEW, close, win
from .dialogs import dialog_shown


# The stage played once the player has characters, with items bought at its dialog and in play.
SKILL_STAGE = 8
NODE_ORANGE = (250, 150, 60)  # a stage node's face on the map


def stage8_node(shot):
    """Stage 8's node, wherever the map stands after the draw and the team: in stage 8's column
    of the road, the node with stage 7's node below and left of it (stage 2's, in the same
    column, lies below the map's foot once it stands at stage 8). A design point, None when not
    found."""
    return road_column_node(shot, POINTS["map.stage8"][0], (-118, 94))


def road_column_node(shot, x, below):
    """The node in the map's column x whose road's last node stands at the offset below from it;
    a design point, None when not found."""
    def orange(point):
        wx, wy = win(point)
        return 0 <= wy < shot.h and close(shot.px(wx, wy), NODE_ORANGE, 30)
    runs, start = [], None
    for y in range(140, 1120, 4):
        if orange((x, y)):
            start = y if start is None else start
            end = y
        # The node's number crosses the column: a gap as tall as a digit stays in its run.
        elif start is not None and y - end > 40:
            runs.append((start, end))
            start = None
    if start is not None:
        runs.append((start, end))
    # A run is a node's face only when it is long and wide enough (the marker's gold frame over the
    # current stage can sample as orange for a step or two), and stage 7's node must stand at the
    # road's offset itself, not merely within reach of stage 9's rim.
    for a, b in runs:
        y = (a + b) // 2
        if b - a < 12 or not (orange((x - 30, y)) and orange((x + 30, y))):
            continue
        last = (x + below[0], y + below[1])
        # Either side of the last node's number, which stands at its node's middle.
        if all(orange((last[0] + dx, last[1])) for dx in (-24, 24)):
            return (x, y)
    return None


def node_dialog(walk, name, stage, find):
    """A stage's dialog opened by a click on its node, which find(picture) tells on the map. The
    map may still be gliding to the current stage: the node is found again on a map at rest until a
    click on it opens its dialog. The map's picture from before the click, None (a failure) when no
    dialog came."""
    opened = node = None
    for attempt in range(1, 4):
        map_shot = walk.settle(1.0, limit=6)
        node = find(map_shot)
        if node is None:
            print(f"window-walk: {name} try {attempt}: no node found")
            walk.picture(f"{name}_try{attempt}_nonode", map_shot)
            continue
        walk.tap(node)
        opened = walk.wait_for(dialog_shown, 10)
        if opened is not None:
            break
        print(f"window-walk: {name} try {attempt}: node {node}, no dialog")
        walk.picture(f"{name}_try{attempt}_before", map_shot)
        walk.picture(f"{name}_try{attempt}_after", walk.grab())
    walk.picture(f"{name}_dialog", walk.settle(0.8, limit=5) if opened else None)
    if opened is None:
        walk.fail(f"{name}_dialog", f"no stage dialog after a click on stage {stage}'s node ({node})")
        return None
    return map_shot


# The barrier's sign: a board striped red and white on two posts at the first map's top.
SIGN_BOARD = (255, 255, 255)
SIGN_STRIPE = (220, 50, 40)


def sign_at(shot):
    """The barrier's sign on the map: the middle of its board, found where rows run red and white
    stripes; a design point, None when it is not on the screen."""
    top, bottom = win((0, 140))[1], win((0, 1100))[1]
    left, right = win((150, 0))[0], win((600, 0))[0]
    rows, xs = [], []
    for y in range(top, bottom):
        red = [x for x in range(left, right) if close(shot.px(x, y), SIGN_STRIPE, 12)]
        white = sum(close(shot.px(x, y), SIGN_BOARD, 6) for x in range(left, right))
        if len(red) >= 8 and white >= 8:
            rows.append(y)
            xs += red
    if len(rows) < 6:
        return None
    middle = ((min(xs) + max(xs)) / 2, (rows[0] + rows[-1]) / 2)
    return ((middle[0] - VIEW[0]) / VIEW[2], (middle[1] - VIEW[1]) / VIEW[2])
