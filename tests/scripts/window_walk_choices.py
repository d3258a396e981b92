#!/usr/bin/env python3
"""The window walk's choices hang on what the screen shows once the game waits, never on when a
picture was taken: the board read only once its cells and the header's counts hold still, a
touch the board did not take made again on the same piece, and a skill counted fired only by its
overlay and its emptied gauge. Runs without a display or a game: a scripted screen and clock."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

from window_walk import board, play  # noqa: E402
from window_walk import dialogs  # noqa: E402
from window_walk.dialogs import BUTTON_GREEN, DIALOG_FRAME, HEADER_NAVY  # noqa: E402
from window_walk.screen import POINTS, WIN_H, WIN_W, Shot, win  # noqa: E402

STAGE = 8
PALETTE = [(120, 180, 250), (250, 160, 80), (250, 220, 90), (180, 140, 230)]


class Clock:
    """time.time and time.sleep for the code under test: a sleep moves the clock, nothing waits."""

    def __init__(self):
        self.now = 1000.0

    def time(self):
        return self.now

    def sleep(self, seconds):
        self.now += seconds


def paint(data, box, colour):
    x0, y0, x1, y1 = box
    for y in range(max(0, y0), min(WIN_H, y1)):
        data[(y * WIN_W + x0) * 3:(y * WIN_W + x1) * 3] = bytes(colour) * (x1 - x0)


def window(shift=0, score=0, gauge=0.5, overlay=False, stage=STAGE, pale=False, dialog=False, ringed=False,
           colours=len(PALETTE), last=()):
    """A play window of the stage: the board's cells in the first `colours` of a palette turned by
    `shift` (a fall), those numbered in `last` in its last colour, or
    all pale (a flash over the board), each ringed as a press's preview rings a group, the
    header's score as a bar `score` pixels long, the skill gauge filled to its share `gauge`, the
    skill's overlay over the footer or the footer's frame, and a dialog's frame standing over it
    ("notice": with one button)."""
    data = bytearray(bytes((235, 225, 200)) * (WIN_W * WIN_H))
    paint(data, (0, 0, WIN_W, 100), HEADER_NAVY)
    paint(data, (250, 70, 250 + score, 80), (255, 255, 255))
    fx, fy = win((0, 1120))
    paint(data, (0, fy, WIN_W, WIN_H), (30, 40, 90) if overlay else board.FOOTER_FRAME)
    if not overlay:
        x0, y0 = win((120, 1140))
        x1, y1 = win((372, 1152))
        paint(data, (x0, y0, x1, y1), (60, 40, 30))
        paint(data, (x0, y0, x0 + int((x1 - x0) * gauge), y1), board.GAUGE_FULL if gauge >= 1 else (255, 170, 40))
    for n, (point, _) in enumerate(board.board_cells(Shot(bytes(data), WIN_W, WIN_H), stage).values()):
        x, y = win(point)
        paint(data, (x - 16, y - 6, x, y + 6), (240, 240, 235) if pale else PALETTE[-1 if n in last else (n + shift) % colours])
        if ringed:
            paint(data, (x + 2, y - 16, x + 16, y - 8), (250, 240, 170))
    if dialog:
        paint(data, (20, WIN_H // 2 - 80, 30, WIN_H // 2 + 80), DIALOG_FRAME)
    if dialog == "notice":
        # Its one button, low in the frame.
        paint(data, (150, 380, 230, 398), BUTTON_GREEN)
    return Shot(bytes(data), WIN_W, WIN_H)


class ScriptedWalk:
    """A walk whose grabs follow a script of (seconds of the clock, picture): the last picture whose
    time has come. Touches are kept, and each may start a script of its own."""

    def __init__(self, clock, script, on_tap=None, on_press=None):
        self.clock, self.on_tap, self.on_press = clock, on_tap, on_press
        self.taps, self.pictures, self.failures, self.log = [], [], [], []
        # What a held press shows instead of the script, until it is let go.
        self.held = None
        self.skill_fired = False
        self.scratch = tempfile.TemporaryDirectory()
        self.out, self.shots = self.scratch.name, 0
        self.follow(script)

    def follow(self, script):
        self.start, self.script = self.clock.time(), script

    def grab(self):
        if self.held is not None:
            return self.held
        since = self.clock.time() - self.start
        return [shot for at, shot in self.script if at <= since][-1]

    def check_game(self):
        pass

    def tap(self, point):
        self.taps.append(point)
        if self.on_tap is not None:
            self.on_tap(self, point)

    def press(self, point):
        if self.on_press is not None:
            self.held = self.on_press(self, point)

    def release_off(self, point):
        self.held = None

    def wait_for(self, shown, timeout):
        deadline = self.clock.time() + timeout
        while True:
            shot = self.grab()
            if shown(shot):
                return shot
            if self.clock.time() >= deadline:
                return None
            self.clock.sleep(0.1)

    def wait_change(self, before, box, timeout=10.0, least=20):
        return self.wait_for(lambda now: now.differs(before, box) >= least, timeout)

    def settle(self, seconds=1.5, box=None, limit=8.0, noise=150):
        self.clock.sleep(seconds)
        return self.grab()

    def picture(self, name, shot=None):
        self.pictures.append(name)
        return shot or self.grab()

    def fail(self, step, why):
        self.failures.append(f"{step}: {why}")

    def read_log(self):
        return self.log


def check(failures, what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: {got}, wanted {wanted}")


def main():
    failures = []
    clock = Clock()
    board.time = dialogs.time = clock
    # The board read once the game waits. Columns: what the script shows (seconds, picture), the
    # picture board_ready must return. The old read took the board once its cells held still,
    # while the header still counted the turn's score: the walk chose on a board whose turn ran.
    rest, counting = window(score=40), [window(score=s) for s in range(0, 40, 8)]
    fallen = window(shift=1, score=40)
    for what, script, wanted in (
            ("cells still, the header's score counting up", [(0.1 * i, shot) for i, shot in enumerate(counting)]
             + [(0.5, rest)], rest),
            ("cells still and the score counted", [(0, rest)], rest),
            ("a fall after a still moment", [(0, window(score=40)), (0.2, fallen)], fallen)):
        walk = ScriptedWalk(clock, script)
        got = board.board_ready(walk, STAGE)
        check(failures, f"board read when {what}", got is wanted, True)
    # A touch the board did not take (its turn still running) is made again on the same piece, as
    # many times as the walk tries one piece, before another piece of the group is touched: a
    # super piece comes where the touch was (before, every board but the boss's moved on at once).
    members = [(0, 1), (0, 3), (1, 2)]
    check(failures, "pieces touched after 0..3 misses",
          [play.touch_member(members, n) for n in range(4)], [members[0]] * 3 + [members[1]])
    # The skill counted fired by what it draws. Columns: the gauge on the board, what a touch on
    # the skill button brings, what a touch on a piece brings, whether the skill counts fired. The
    # old walk counted three changed cells after its touch as the skill: the last turn's falls.
    full, empty = window(gauge=1), window(gauge=0)
    waiting = window(gauge=1, overlay=True)
    for what, start, on_button, on_piece, fired in (
            ("the overlay, then the gauge emptied", full, waiting, empty, True),
            ("cells falling, no overlay", full, window(shift=1, gauge=1), window(shift=2, gauge=1), False),
            ("the overlay, then the gauge still full", full, waiting, waiting, False),
            ("a gauge not full", window(gauge=0.9), waiting, empty, False)):
        def on_tap(walk, point, on_button=on_button, on_piece=on_piece):
            skill = point[1] == POINTS["board.skill"][1]
            walk.follow([(0, walk.grab()), (0.3, on_button if skill else on_piece)])
        walk = ScriptedWalk(clock, [(0, start)], on_tap)
        got = play.fire_skill(walk, "stage9", STAGE)
        check(failures, f"skill fired when {what}", (got, walk.skill_fired), (fired, fired))
        if fired:
            check(failures, f"pictures when {what}", walk.pictures, ["stage9_skill", "stage9_skill_ended"])
            check(failures, f"touches on the skill button when {what}",
                  sum(p[1] == POINTS["board.skill"][1] for p in walk.taps), 1)
        elif not walk.failures:
            failures.append(f"skill not fired when {what}, but the walk reports no failure")
    # A moment drawn over the boss stage's board (the boss's move flashes it pale) shows no group:
    # the play goes on once the board stands again. Before, the first read without a group ended
    # the play there, with its moves left and no dialog.
    pale, plain, ended = window(stage=9, pale=True), window(stage=9), window(stage=9, dialog=True)

    def on_tap(walk, point):
        walk.follow([(0, ended)])
    walk = ScriptedWalk(clock, [(0, pale), (6, plain)], on_tap)
    play.play_board(walk, "stage9_boss", pale, 9)
    check(failures, "touches after a pale moment over the board", len(walk.taps) >= 1, True)
    # A moment over the board that reads as a notice, gone 0.3 s later: the play goes on (before,
    # the first picture of it ended the play). A notice that stays ends it.
    for what, script, ended in (("passes", [(0, window(stage=9, dialog="notice")), (0.3, plain)], False),
                                ("stays", [(0, window(stage=9, dialog="notice"))], True)):
        walk = ScriptedWalk(clock, script)
        check(failures, f"play ended when a notice over the board {what}", play.play_ended(walk, "stage9_boss"), ended)
    # The choice made on the board the game waits with, told by a held press's preview (its group
    # ringed), which only a waiting game shows. Columns: what the script shows (seconds,
    # picture), from when a press brings the preview (None: never, a lesson's board), the board
    # whose biggest group the first touch must land in. The old walk chose on the first still
    # board: in a turn's still phase, before its last fall.
    boards = {"still": dict(score=40, colours=3, last=range(0, 6)), "fallen": dict(score=40, colours=3, last=range(24, 30))}
    still, fallen = (window(**boards[b]) for b in ("still", "fallen"))
    ringed = {id(still): window(**boards["still"], ringed=True), id(fallen): window(**boards["fallen"], ringed=True)}

    def biggest(shot):
        cells = board.board_cells(shot, STAGE)
        return {cells[m][0] for m in board.groups(cells)[0][1]}
    check(failures, "pieces in both the still and the fallen board's biggest groups", biggest(still) & biggest(fallen),
          set())
    for what, script, answers_from, wanted in (
            ("a turn's still phase, then its last fall", [(0, still), (3, fallen)], 3, fallen),
            ("the game waiting at once", [(0, still)], 0, still),
            ("a board that never answers a press", [(0, still)], None, still)):
        begun = clock.time()

        def on_press(walk, point, answers_from=answers_from, begun=begun):
            shown = walk.grab()
            if answers_from is None or clock.time() - begun < answers_from:
                return shown
            return ringed[id(shown)]

        def on_tap(walk, point):
            walk.follow([(0, window(dialog=True))])
        walk = ScriptedWalk(clock, script, on_tap, on_press)
        play.play_board(walk, "stage8", still, STAGE)
        check(failures, f"the first touch in the waiting board's biggest group when {what}",
              bool(walk.taps) and walk.taps[0] in biggest(wanted), True)
    for line in failures:
        print(f"window-walk choices: FAILED {line}")
    print(f"window-walk choices: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
