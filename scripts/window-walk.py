#!/usr/bin/env python3
"""Plays the built zq2 in a real window on a virtual X display, from an empty home, with real
pointer presses and releases and, where the game asks for a name, real key presses (xdotool), and
keeps one picture per step.

Run by scripts/window-walk.sh, which builds the game and starts Xvfb; this program starts the game
on $DISPLAY, finds its window and walks a new player's first hour: title -> login bonus and its
rewards -> stage 1's dialog, Score Up chosen twice and unchosen -> stage 1's board lesson (its talk,
the lit group clicked, its praise) -> stages 1 to 7 played by clicks to their results, each result's flags read, each result's next button opening the next stage's dialog
(after the first clear the name entry, a name typed by keys and read in its field, and the first
picture; then the gift box, every gift's row received or its reason read; the area goal paying
tickets received and the footer's ticket count read; each "+" of the header and each footer
button opened and closed, or seen locked; the window resized and the option button clicked where it
is drawn; stage 6 lost first, continued with rubies and ended) -> the first draw at the gacha, which
stage 7's clear unlocks, and the character list -> the characters' gifts -> stage 8 with the Rainbow
bought at its dialog, found on the board by its rings and still paid after the play, and a Handbell
bought in play, played to lose -> stage 8 cleared, and the boss stage 9 after it in the same
launch: its boss drawn on the first board, the skill fired by touch there (its gauge full), a move,
Pause, Resume, given up; then played again to its
clear, groups beside the boss first (one continue bought when the moves run out first), its flags
read -> stages 10 to 12 played to their clears (stage 10's carried pieces lifted toward its goal),
the daily missions' lesson after stage 11 -> the barrier's sign, the second map bought with rubies
and the rubies read off the header -> the event's map entered from the second map and left -> the
map dragged and wheeled.

Numbers drawn are matched with the player's record the game's own server saved in the walk's home.

A step fails when its picture does not change where it must, and the walk fails on any log line of
a stand-in, a neutral answer or a missing resource.

Where to click comes from the table POINTS (in window_walk/screen.py: design coordinates, top-left
origin, taken from our own content's layouts); the window is half the design size. Colours read
from the screen only choose where to click (the board's groups), tell when a dialog stands and read
what a step must show (digits, flags, the boss). The pixels are read from the X server directly,
and every wait polls for the change it waits on.

With --self-check CROPS --resources DIR it walks nothing: it reads digits drawn as the game's
counters draw them and the pictures in CROPS, and fails on any misread.

This file is the driver: it starts the game and lists the roads in order (play). What they use
stands in the package beside it, window_walk/ (its __init__ tells what each module holds); each
road is a module of window_walk/roads/, and a new road goes there, with its place in play below.
"""

import argparse
import os
import socket
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from window_walk.digits import load_digits  # noqa: E402
from window_walk.roads import boss, characters, event, first_hour, late_stages, map_moves, second_map  # noqa: E402
from window_walk.screen import Walk  # noqa: E402
from window_walk.selfcheck import self_check  # noqa: E402


# The seed of the play's random stream (the game's ZQ2_BOARD_SEED): every stage is dealt the same
# board for the same touches, on any machine and under any load. With it the walk's choice of groups
# clears stages 1 to 7 on their first deal and loses stage 6's first play where it means to.
WALK_SEED = 95


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zq2")
    parser.add_argument("--out")
    parser.add_argument("--home")
    parser.add_argument("--seed", type=int, default=WALK_SEED, help="the boards' seed (default: the walk's own)")
    parser.add_argument("--self-check", metavar="CROPS",
                        help="no walk: check the readers on drawn digits and on the crops in CROPS")
    parser.add_argument("--resources", help="the built resources (default: beside --zq2)")
    args = parser.parse_args()
    if args.self_check:
        failures = self_check(args.resources, args.self_check)
        for line in failures:
            print(f"window-walk: self-check FAILED: {line}")
        print(f"window-walk: self-check: {len(failures)} failure(s)")
        return 1 if failures else 0
    if not (args.zq2 and args.out and args.home):
        parser.error("--zq2, --out and --home are needed for a walk")

    os.makedirs(args.out, exist_ok=True)
    log_path = os.path.join(args.out, "zq2.log")
    # Everything the game keeps (its save, caches, settings, the web view's data) in the walk's own
    # home, so that walks side by side share nothing; English whatever the caller's locale.
    env = dict(os.environ, ZQ2_HOME=args.home, TMPDIR=args.home, XDG_DATA_HOME=args.home, HOME=args.home,
               XDG_CACHE_HOME=os.path.join(args.home, ".cache"), XDG_CONFIG_HOME=os.path.join(args.home, ".config"),
               LANG="en_US.UTF-8", ZQ2_BOARD_SEED=str(args.seed),
               # One calendar on every run: a Friday morning in Tokyo (2027-01-01 01:00 UTC), so
               # that no day ends mid-walk (the game's day turns at midnight there, 15:00 UTC).
               ZQ2_CLOCK_START="1798765200")
    for name in ("ZQ2_RESOURCES", "LC_ALL", "LC_MESSAGES"):
        env.pop(name, None)
    # No network, the same on every machine: every address goes through a proxy where nothing
    # answers, so a page fails at once and says so.
    with socket.socket() as gone:
        gone.bind(("127.0.0.1", 0))
        nowhere = f"http://127.0.0.1:{gone.getsockname()[1]}"
    for name in ("http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"):
        env[name] = nowhere
    env.pop("no_proxy", None)
    env.pop("NO_PROXY", None)
    load_digits(args.resources or os.path.join(os.path.dirname(os.path.abspath(args.zq2)), "..", "resources"))
    with open(log_path, "w") as log:
        game = subprocess.Popen([args.zq2], stdout=log, stderr=subprocess.STDOUT, env=env)
    walk = Walk(args.out, game, log_path, args.home)
    try:
        walk.find_window()
        play(walk)
    finally:
        if game.poll() is None:
            game.terminate()
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
    walk.check_log()
    if walk.pending:
        print(f"window-walk: {len(walk.pending)} pending check(s) did not hold yet (PENDING above)")
    if walk.failures:
        print("window-walk: FAILED")
        for line in walk.failures:
            print(f"  {line}")
        return 1
    print(f"window-walk: {walk.shots} pictures in {args.out}")
    return 0


def play(walk):
    """The roads in order, each starting where the one before it left the game. A road that does
    not end where the next starts ends the walk there; the characters' road does not (stage 8 left
    unplayed or lost is played by the boss's road), and once the first hour has ended on the map,
    the map is moved last whatever came after it."""
    if not first_hour.road(walk):
        return
    characters.road(walk)
    if boss.road(walk) and late_stages.road(walk) and second_map.road(walk):
        event.road(walk)
    # The map follows the current stage until stage 7 is cleared: now it scrolls. Last, as it
    # leaves the stages where the finger put them.
    map_moves.road(walk)


if __name__ == "__main__":
    sys.exit(main())
