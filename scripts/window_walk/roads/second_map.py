"""The barrier and the second map, from stage 12's result: the map at its barrier, the sign, the
unlock bought with rubies (the header counts them down by its price) and the second map shown.

Uses the modules of the package above roads/, never another road.
"""

from ..screen import POINTS, close, win
from ..digits import read_number
from ..record import commodity_price
from ..dialogs import (BUTTON_GREEN, DIALOG_BOX, answer_notices, board_shown, map_alone, open_dialog, result_shown,
    talk_shown)
from ..nodes import sign_at


# The barrier before the second map: its sign, a board striped red and white on two posts at the
# first map's top, answers once the first map's last stage is cleared; its dialog's second
# button buys the unlock with rubies (the master data's commodity 2000), and its price's question
# answers OK on its right.
MAP_UNLOCK = 2000
UNLOCK_OK = (465, 767)
# The unlock's three ways, one under another: free, with rubies, asking friends.
UNLOCK_WAYS = [(374, 576), (374, 646), (374, 716)]
# Where every stage of the first map holds three flags the sign opens the free bridge instead, its
# Build under the three Thanks.
FREE_BUILD = (374, 810)


def second_map(walk):
    """From stage 12's clear: its result's next button leaves the map standing at its barrier; the
    sign opens the unlock, its ruby button and its price's OK pay the price (the header counts the
    rubies down by it), and the second map shows."""
    walk.tap(POINTS["result.next"])
    back = walk.wait_for(lambda now: not board_shown(now) and not result_shown(now), 25)
    shot = answer_notices(walk, "first_map_end", walk.settle(1.0, limit=5), ("map",)) if back else None
    if shot is None:
        walk.fail("first_map_barrier", "the map does not stand after stage 12's result")
        return False
    return barrier_unlock(walk)


def sign_in_view(walk):
    """The map standing alone with the barrier's sign in view. After the first map's end notices the
    map can stand at its last stage with the sign just above the window: as a player would, the map
    is wheeled toward its top a notch at a time until the sign shows, then back the other way if it
    went past. A notch moves the map a fixed step, where a drag under load can fling it past the
    sign."""
    def shown(now):
        return map_alone(now) and sign_at(now) is not None
    shot = walk.wait_for(shown, 15)
    for notch in [-1] * 6 + [1] * 12:
        if shot is not None or not map_alone(walk.grab()):
            break
        print(f"window-walk: first_map_barrier: no sign in view; the map wheeled a notch toward its "
              f"{'top' if notch < 0 else 'foot'}")
        walk.wheel((150, 700), notch)
        shot = walk.wait_for(shown, 3)
    return shot


def barrier_unlock(walk):
    """From the first map standing at its barrier: the sign, the unlock bought with rubies (or, where
    every stage holds three flags, the free bridge built), the second map."""
    shot = sign_in_view(walk)
    barrier = walk.picture("first_map_barrier", walk.settle(1.0, limit=6))
    sign = sign_at(barrier)
    if shot is None or sign is None:
        walk.fail("first_map_barrier", "no barrier's sign on the map after the first map's last clear")
        return False
    rubies = read_number(barrier, POINTS["header.rubies"])
    price = commodity_price(MAP_UNLOCK)
    print(f"window-walk: first_map_barrier: the sign at {sign}; rubies {rubies}, the unlock at {price}")
    if rubies is None or rubies < price:
        walk.fail("first_map_barrier", f"the header shows {rubies} rubies, short of the unlock's {price}")
        return False
    map_shot = open_dialog(walk, "barrier_unlock", sign, tries=3)
    if map_shot is None:
        return False
    # Its three ways stand close one under another: each face is looked for above its word.
    ways = [sum(close(walk.last.px(*win((x + dx, y - 16))), BUTTON_GREEN, 40) for dx in range(-60, 61, 6)) >= 12
            for x, y in UNLOCK_WAYS]
    print(f"window-walk: barrier_unlock: the faces of its ways {ways}")
    build = sum(close(walk.last.px(*win((FREE_BUILD[0] + dx, FREE_BUILD[1] - 18))), BUTTON_GREEN, 40)
                for dx in range(-30, 31, 6)) >= 8
    if all(ways):
        if not walk.step("barrier_unlock_rubies", UNLOCK_WAYS[1]):
            return False
        asked = walk.last
        walk.tap(UNLOCK_OK)
        if walk.wait_change(asked, DIALOG_BOX, timeout=10, least=200) is None:
            walk.picture("barrier_unlock_paid")
            walk.fail("barrier_unlock_paid", f"nothing answered the price's OK at design {UNLOCK_OK}")
            return False
    elif build:
        # Stage 12 gave the map its last three flags: the bridge is built for nothing.
        print("window-walk: barrier_unlock: every stage holds three flags; the free bridge is built")
        price = 0
        if not walk.step("barrier_unlock_build", FREE_BUILD, box=DIALOG_BOX, least=200):
            return False
    else:
        walk.fail("barrier_unlock", "the unlock shows neither its three ways nor the free bridge's Build")
        return False
    # The bridge goes up and the clouds part; the second map's first stage opens.
    opened = walk.wait_for(lambda now: map_alone(now) and sign_at(now) is None, 40)
    for _ in range(8):
        if not talk_shown(walk.settle(1.0, limit=6)):
            break
        walk.tap(POINTS["gacha.talk"])
    second = walk.picture("second_map", walk.settle(1.5, limit=8))
    if opened is None:
        walk.fail("second_map", "the barrier's sign still stands after the unlock was paid")
        return False
    after = read_number(second, POINTS["header.rubies"])
    print(f"window-walk: second_map: rubies {rubies} -> {after}")
    if after != rubies - price:
        walk.fail("second_map", f"the header shows {after} rubies after the unlock, {rubies} - {price} expected")
    return True


def road(walk):
    """From stage 12's result to the second map: whether it stands."""
    return second_map(walk)
