"""The map dragged and wheeled, last, as it leaves the stages where the finger put them.

Uses the modules of the package above roads/, never another road.
"""

from ..screen import WIN_W
from ..dialogs import dialog_shown


def map_scroll(walk):
    """The map dragged and wheeled, which it takes once stage 7 is cleared (before that it follows
    the current stage): the stages move under the finger and come back. The wheel is turned in the
    window's first size, where its position is the design's."""
    box = (0, 100, WIN_W, 540)
    for name, move, back in (
        ("map_drag", lambda: walk.drag((150, 950), (150, 550)), lambda: walk.drag((150, 550), (150, 950))),
        ("map_wheel", lambda: walk.wheel((150, 700), 4), lambda: walk.wheel((150, 700), -4)),
    ):
        before = walk.settle(0.5, limit=3)
        move()
        moved = walk.wait_change(before, box, timeout=3, least=400)
        if moved is None:
            # At an end of the road the map moves one way only: the other way, then back.
            move, back = back, move
            move()
            moved = walk.wait_change(before, box, timeout=3, least=400)
        walk.picture(name, walk.settle(0.5, limit=3))
        if moved is None or dialog_shown(walk.last):
            walk.fail(name, "the map did not move")
            continue
        back()
        walk.settle(0.5, limit=3)


def road(walk):
    """On the map, wherever it stands: dragged, wheeled, and back."""
    map_scroll(walk)
