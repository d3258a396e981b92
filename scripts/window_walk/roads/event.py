"""The event: its button on the second map opens the event's map, whose way back leaves it.

Uses the modules of the package above roads/, never another road.
"""

from ..screen import POINTS
from ..dialogs import answer_notices, open_dialog, talk_shown


# The event's button on the map (ui_menu_main's event_1, the third of the right-hand column, under
# the character challenge and the daily missions), and the event map's way back to the normal map
# (its "Main map" button under the header on the right).
EVENT_BUTTON = (674, 436)
EVENT_BACK = (664, 146)


def event_visit(walk):
    """The event's button on the second map opens the event's map; its way back leaves it for the
    normal map."""
    map_shot = open_dialog(walk, "event", EVENT_BUTTON, tries=3)
    if map_shot is None:
        return False
    shot = answer_notices(walk, "event_map", walk.settle(1.5, limit=8), ("map",))
    for _ in range(8):
        if not talk_shown(walk.settle(0.8, limit=5)):
            break
        walk.tap(POINTS["gacha.talk"])
    walk.picture("event_map", walk.settle(1.0, limit=6))
    if shot is None:
        return False
    before = walk.last
    walk.tap(EVENT_BACK)
    back = walk.wait_change(before, (0, 0, *walk.size), timeout=15, least=2000)
    walk.picture("event_left", walk.settle(1.5, limit=8) if back else None)
    if back is None:
        walk.fail("event_left", f"nothing answered the event map's way back at design {EVENT_BACK}")
        return False
    return True


def road(walk):
    """From the second map to the event's map and back: whether the normal map came back."""
    return event_visit(walk)
