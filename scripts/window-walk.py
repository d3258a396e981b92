#!/usr/bin/env python3
"""Plays the built zq2 in a real window on a virtual X display, from an empty home, with real
pointer presses and releases only (xdotool), and keeps one picture per step.

Run by scripts/window-walk.sh, which builds the game and starts Xvfb; this program starts the game
on $DISPLAY, finds its window and walks: title -> login bonus and its rewards -> map -> stage 1
played by clicks until its result -> stage 2's dialog; the gift box opened, one gift received by
its row button, closed; each footer button opened and closed; the option menu opened and closed.

A step fails when its picture does not change where it must, and the walk fails on any log line of
a stand-in, a neutral answer or a missing resource.

Where to click comes from the table POINTS (design coordinates, top-left origin, taken from our own
content's layouts); the window is half the design size. Colours read from the screen only choose
where to click (the board's groups) and tell when a dialog stands.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import time
import zlib

DESIGN_W, DESIGN_H = 750, 1334
SCALE = 0.5
WIN_W, WIN_H = int(DESIGN_W * SCALE), int(DESIGN_H * SCALE)

# Design points (x, y from the top-left) of the parts the walk touches, by part.
POINTS = {
    "title.tapstart": (374, 966),  # ui_title: the "TAP TO START" prompt
    "login.close": (374, 1036),  # ui_login: the sheet's close button under the stamps
    "reward.ok": (374, 776),  # the reward dialog's OK button
    "map.stage1": (374, 840),  # ui_menu_stage_01_normal: button_stage_1
    "stage.play": (374, 864),  # the stage dialog's button_all_play_1
    "stage.close": (554, 466),  # the stage dialog's close button
    "result.next": (574, 866),  # the result dialog's right button
    "gift.close": (642, 190),  # ui_menu_giftlist: the box's close button
    "option.close": (654, 258),  # ui_menu_option: the menu's close button
    "activity.close": (624, 104),  # the activity shop's close button, above its list
    "gift.row1_receive": (574, 516),  # ui_menu_giftlist: button_all_get_1 of the first row
    "board.centre": (374, 644),  # stage 1's board: the middle cell of its 25
    "board.mission_icon": (236, 156),  # the header's mission piece
    "board.moves": (94, 126),  # the header's moves digits
}
# Footer buttons of the map, left to right (ui_menu_main's menu_footer), each with the close button
# of what it opens where that is known (else CLOSE_POINTS are tried), or DISABLED for a button a
# new player has not earned yet: it is drawn dimmed and a click opens nothing.
DISABLED = "disabled"
FOOTER = [
    ((54, 1167), DISABLED),  # button_all_foot_quro_1: the characters
    ((161, 1167), DISABLED),  # button_all_foot_gacha_1: the draw
    ((268, 1167), "gift.close"),  # button_all_foot_gift_1: the gift box
    ((375, 1167), DISABLED),  # button_all_foot_otoku_1: the deals
    ((482, 1167), "activity.close"),  # button_all_foot_qurokatu: the activity shop
    ((589, 1167), None),  # button_all_foot_friend_1: the leaderboard's not-signed-in notice
    ((696, 1167), "option.close"),  # button_all_foot_option: the option menu
]
GIFT_FOOTER = 2
# Where dialogs of our content keep their close button, tried in turn until the dialog goes.
CLOSE_POINTS = [POINTS["gift.close"], POINTS["option.close"], POINTS["stage.close"], POINTS["reward.ok"]]

# Stage 1's board: a diamond of 25 cells, |column| + |row| <= 4 with column + row even, on a hex
# grid whose columns are 79.5 design units apart and whose rows are half a cell (49) apart.
BOARD_DX, BOARD_DY = 79.5, 49.0
BOARD_CELLS = [(c, r) for c in range(-4, 5) for r in range(-4, 5) if abs(c) + abs(r) <= 4 and (c + r) % 2 == 0]

# Log lines that end the walk: a role answered by its stand-in, a call with a neutral answer, and a
# resource the game could not find or read.
BAD_LOG = [
    (re.compile(r" stand-in:"), "stand-in"),
    (re.compile(r"neutral answer"), "neutral answer"),
    (re.compile(r"without an answer|to show the overlay on"), "unanswered"),
    (
        re.compile(
            r"not found|Not found|Can't load|Cannot load|cannot be loaded|cannot open|no file to open|"
            r"cannot read the (image|font)|cannot load the image"
        ),
        "missing resource",
    ),
]

# Steps whose check waits on a change in flight elsewhere: their failure is reported as PENDING
# and does not fail the walk. Empty this once the change lands.
PENDING = set()


def win(point):
    return int(round(point[0] * SCALE)), int(round(point[1] * SCALE))


def run(*args, **kw):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw).stdout


class Shot:
    """The window's pixels, RGB, top-left origin."""

    def __init__(self, data, w, h):
        self.data, self.w, self.h = data, w, h

    def px(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.data[i : i + 3])

    def differs(self, other, box, tolerance=24):
        """How many pixels of box (x0, y0, x1, y1, window pixels) differ by more than tolerance."""
        x0, y0, x1, y1 = box
        count = 0
        for y in range(y0, y1, 2):
            for x in range(x0, x1, 2):
                a, b = self.px(x, y), other.px(x, y)
                if max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) > tolerance:
                    count += 1
        return count

    def png(self, path):
        raw = b"".join(b"\x00" + self.data[y * self.w * 3 : (y + 1) * self.w * 3] for y in range(self.h))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def close(a, b, tolerance=30):
    return max(abs(a[i] - b[i]) for i in range(3)) <= tolerance


class Walk:
    def __init__(self, out, game, log_path):
        self.out = out
        self.log_path = log_path
        self.game = game
        self.window = None
        self.shots = 0
        self.failures = []
        self.pending = []
        self.last = None

    # --- the window -------------------------------------------------------------------------
    def find_window(self, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.game.poll() is not None:
                raise SystemExit(f"window-walk: zq2 ended with {self.game.returncode} before its window showed")
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^zq2$"], stdout=subprocess.PIPE, text=True
            ).stdout.split()
            if found:
                self.window = found[0]
                geometry = run("xdotool", "getwindowgeometry", self.window).decode()
                size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
                if size and (int(size.group(1)), int(size.group(2))) != (WIN_W, WIN_H):
                    raise SystemExit(f"window-walk: the window is {size.group(0)}, not {WIN_W}x{WIN_H}")
                return
            time.sleep(0.5)
        raise SystemExit("window-walk: no zq2 window within a minute")

    def grab(self):
        data = run("import", "-silent", "-window", self.window, "-depth", "8", "rgb:-")
        if len(data) != WIN_W * WIN_H * 3:
            raise SystemExit(f"window-walk: a grab of {len(data)} bytes is not {WIN_W}x{WIN_H}")
        return Shot(data, WIN_W, WIN_H)

    def tap(self, point):
        """A press and a release at a design point, with time between them as a finger takes."""
        x, y = win(point)
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        time.sleep(0.15)
        run("xdotool", "mouseup", "1")

    def check_game(self):
        if self.game.poll() is not None:
            raise SystemExit(f"window-walk: zq2 ended with {self.game.returncode}")

    def settle(self, seconds=1.5, box=(0, 0, WIN_W, WIN_H), limit=8.0):
        """Waits until box stops changing for a moment (or limit passes); the last grab."""
        start = time.time()
        previous = self.grab()
        quiet_since = time.time()
        while time.time() - start < limit:
            time.sleep(0.25)
            self.check_game()
            now = self.grab()
            if now.differs(previous, box) > 0:
                quiet_since = time.time()
            previous = now
            if time.time() - quiet_since >= seconds:
                break
        return previous

    def wait_change(self, before, box, timeout=10.0, least=20):
        """The first grab in which box differs from before by at least `least` sampled pixels."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.check_game()
            now = self.grab()
            if now.differs(before, box) >= least:
                return now
            time.sleep(0.2)
        return None

    def wait_for(self, shown, timeout):
        """The first grab for which shown() holds, within timeout seconds; None otherwise."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.check_game()
            shot = self.grab()
            if shown(shot):
                return shot
            time.sleep(0.3)
        return None

    def picture(self, name, shot=None):
        shot = shot or self.grab()
        self.shots += 1
        shot.png(os.path.join(self.out, f"{self.shots:02d}_{name}.png"))
        self.last = shot
        print(f"window-walk: {self.shots:02d}_{name}")
        return shot

    def fail(self, step, why):
        if step in PENDING:
            self.pending.append(f"{step}: {why}")
            print(f"window-walk: PENDING {step}: {why}")
        else:
            self.failures.append(f"{step}: {why}")
            print(f"window-walk: FAILED {step}: {why}")

    def step(self, name, point, box=None, least=20, timeout=10.0, settle=1.2):
        """Taps point, waits until box (window pixels; the whole window by default) changes, lets
        the screen settle and keeps its picture. False when nothing changed."""
        box = box or (0, 0, WIN_W, WIN_H)
        before = self.settle(0.4, limit=2.0)
        self.tap(point)
        changed = self.wait_change(before, box, timeout, least)
        shot = self.settle(settle) if changed else self.grab()
        self.picture(name, shot)
        if not changed:
            self.fail(name, f"nothing changed in {box} after a click at design {point}")
        return changed is not None

    def read_log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read().splitlines()

    def check_log(self):
        for line in self.read_log():
            for pattern, kind in BAD_LOG:
                if pattern.search(line):
                    self.failures.append(f"log: {kind}: {line}")
                    break


# --- what the screen shows, told by colours of our own content -----------------------------------
DIALOG_FRAME = (150, 80, 20)  # the common dialog frame's border
BUTTON_GREEN = (90, 180, 90)  # the common button's face
HEADER_NAVY = (60, 72, 150)  # the play header
STAGE_NUMBER_BOX = (225, 255, 255, 280)  # the stage dialog's stage number (window pixels)
DIALOG_BOX = (40, 150, 335, 450)  # the middle of the screen, which a dialog covers
OPENED = 2000  # sampled pixels of DIALOG_BOX (of 22,000) that change when a dialog opens over the map
GIFT_LIST_BOX = (40, 160, 335, 370)  # the gift box's rows
GIFT_HEADER_BOX = (40, 128, 150, 150)  # the gift box's count ("Gifts 8/999")


TITLE_SKY = (120, 200, 255)  # ui_title's background
TITLE_PROMPT = (209, 236, 255)  # the face of its prompt


def title_shown(shot):
    x, y = win(POINTS["title.tapstart"])
    return close(shot.px(20, WIN_H // 2 - 30), TITLE_SKY, 12) and close(shot.px(x - 72, y), TITLE_PROMPT, 12)


def dialog_shown(shot):
    # The frame's left border crosses the middle of the screen wherever a full-width dialog stands;
    # it runs down the frame's side, where a piece or a marker of the board the same colour does not.
    return any(all(close(shot.px(x, WIN_H // 2 + dy), DIALOG_FRAME, 40) for dy in (-80, -30, 20))
               for x in range(10, 60, 2))


def board_shown(shot):
    return close(shot.px(187, 50), HEADER_NAVY, 30)


def board_cells(shot):
    """Each cell's design point and colour (None where no piece shows)."""
    cells = {}
    cx, cy = POINTS["board.centre"]
    for c, r in BOARD_CELLS:
        point = (cx + c * BOARD_DX, cy + r * BOARD_DY)
        x, y = win(point)
        # Left of the face's middle: the body's colour, clear of the eyes and mouth.
        cells[(c, r)] = (point, shot.px(x - 10, y))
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zq2", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--home", required=True)
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    log_path = os.path.join(args.out, "zq2.log")
    env = dict(os.environ, ZQ2_HOME=args.home, TMPDIR=args.home, XDG_DATA_HOME=args.home, LANG="en_US.UTF-8")
    env.pop("ZQ2_RESOURCES", None)
    with open(log_path, "w") as log:
        game = subprocess.Popen([args.zq2], stdout=log, stderr=subprocess.STDOUT, env=env)
    walk = Walk(args.out, game, log_path)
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
    # The title: the splash plays first; the title stands once its prompt shows.
    title = walk.wait_for(title_shown, 90)
    if title is None:
        walk.picture("title")
        walk.fail("title", "no title within 90 seconds")
        return
    title = walk.settle(1.0, limit=5)
    walk.picture("title", title)

    # The prompt, touched until the title answers; then the login bonus sheet over the map.
    for _ in range(5):
        walk.tap(POINTS["title.tapstart"])
        if walk.wait_change(title, (0, 0, WIN_W, WIN_H), timeout=10) is not None:
            break
    sheet = walk.wait_for(dialog_shown, 90)
    if sheet is None:
        walk.picture("login_bonus")
        walk.fail("login_bonus", "no login bonus sheet after a click on the title's prompt")
        return
    walk.picture("login_bonus", walk.settle(1.5, limit=6))

    # The sheet and the rewards it hands out, closed by their buttons until the map stands alone.
    for round_ in range(1, 12):
        shot = walk.settle(1.0, limit=5)
        if not dialog_shown(shot):
            break
        ok = win(POINTS["reward.ok"])
        # Beside the button's word, which covers its middle.
        if any(close(shot.px(ok[0] + dx, ok[1]), BUTTON_GREEN, 40) for dx in (-28, -24, 24, 28)):
            walk.step(f"reward_{round_}_ok", POINTS["reward.ok"])
        else:
            walk.step(f"login_bonus_{round_}_close", POINTS["login.close"])
    map_shot = walk.settle(1.5, limit=8)
    walk.picture("map", map_shot)
    if dialog_shown(map_shot):
        walk.fail("map", "a dialog still stands over the map after the arrival dialogs")
        return

    # Stage 1's dialog, then its play button.
    if not walk.step("stage1_dialog", POINTS["map.stage1"]) or not dialog_shown(walk.last):
        walk.fail("stage1_dialog", "no stage dialog after a click on stage 1")
        return
    stage1_dialog = walk.last
    walk.tap(POINTS["stage.play"])
    board = None
    deadline = time.time() + 30
    while time.time() < deadline:
        shot = walk.grab()
        if board_shown(shot):
            board = walk.settle(1.5, limit=8)
            break
        time.sleep(0.3)
    if board is None:
        walk.picture("stage1_board")
        walk.fail("stage1_board", "no board after a click on the play button")
        return
    walk.picture("stage1_board", board)
    play_stage(walk, board, stage1_dialog)


def play_stage(walk, board, stage1_dialog):
    mission = board.px(*win(POINTS["board.mission_icon"]))
    mx, my = win(POINTS["board.moves"])
    moves_box = (mx - 30, my - 16, mx + 30, my + 16)
    board_box = (0, 190, WIN_W, 460)
    first = True
    tried = set()
    for _ in range(80):
        shot = walk.settle(0.8, box=board_box, limit=6)
        if not board_shown(shot) or dialog_shown(shot):
            break
        cells = board_cells(shot)
        choices = [g for g in groups(cells) if len(g[1]) >= 2]
        # Toward a clear: the biggest group of the mission's piece, else the biggest group.
        choices.sort(key=lambda g: (not close(g[0], mission, 20), -len(g[1])))
        choices = [g for g in choices if cells[g[1][0]][0] not in tried] or choices
        if not choices:
            break
        point = cells[choices[0][1][0]][0]
        walk.tap(point)
        after = walk.wait_change(shot, board_box, timeout=4)
        if after is None:
            tried.add(point)
            continue
        tried.clear()
        if first:
            first = False
            after = walk.settle(0.8, box=board_box, limit=6)
            walk.picture("stage1_first_tap", after)
            if after.differs(board, moves_box) == 0:
                walk.fail("stage1_moves_count_down", "the header's moves look the same after a move")
    # The result dialog over the board or the map.
    # The clear's effects play before it comes: wait for it, then for it to stand still.
    walk.wait_for(dialog_shown, 40)
    result = walk.settle(2.0, limit=20)
    walk.picture("stage1_result", result)
    if not dialog_shown(result):
        walk.fail("stage1_result", "no result dialog after the play")
        return
    # Its next button: the map opens the next stage's dialog after a clear.
    before = walk.settle(0.5, limit=2)
    walk.tap(POINTS["result.next"])
    nxt = walk.wait_for(lambda shot: dialog_shown(shot) and shot.differs(before, STAGE_NUMBER_BOX) > 0, 30)
    if nxt is None:
        walk.picture("stage2_dialog")
        walk.fail("stage2_dialog", "no next stage's dialog after the result's next button")
        return
    walk.picture("stage2_dialog", walk.settle(1.0, limit=5))
    if walk.last.differs(stage1_dialog, STAGE_NUMBER_BOX) == 0:
        walk.fail("stage2_dialog", "the next stage's dialog shows stage 1's number")
    if not walk.step("stage2_dialog_closed", POINTS["stage.close"]) or dialog_shown(walk.last):
        walk.fail("stage2_dialog_closed", "the stage dialog stands after a click on its close button")
        return

    gift_box(walk)
    for i, (point, closer) in enumerate(FOOTER, 1):
        if closer == DISABLED:
            stays_shut(walk, f"footer_{i}", point)
            continue
        map_shot = open_dialog(walk, f"footer_{i}", point)
        if map_shot is not None:
            close_dialog(walk, f"footer_{i}", map_shot, [POINTS[closer]] if closer else None)


def stays_shut(walk, name, point):
    """A button not earned yet: a click on it opens nothing over the map."""
    before = walk.settle(0.5, limit=3)
    walk.tap(point)
    opened = walk.wait_for(lambda now: now.differs(before, DIALOG_BOX) >= OPENED, 3)
    walk.picture(f"{name}_disabled", walk.settle(0.5, limit=3))
    if opened is not None:
        walk.fail(f"{name}_disabled", f"a click on the dimmed button at design {point} opened something")


def open_dialog(walk, name, point):
    """Taps point on the map and waits for something to stand over the middle of the screen; the
    picture from before the tap (to tell when it has gone again), None (a failure) when nothing
    came."""
    # The map takes no touch while it plays an arrival (a stage unlocked, a dialog closing): a
    # player touches again.
    before = walk.settle(0.5, limit=3)
    shot = None
    for _ in range(3):
        walk.tap(point)
        shot = walk.wait_for(lambda now: now.differs(before, DIALOG_BOX) >= OPENED, 8)
        if shot is not None:
            break
    walk.picture(f"{name}_open", walk.settle(1.0, limit=5) if shot else None)
    if shot is None:
        walk.fail(f"{name}_open", f"nothing opened after a click at design {point}")
    return before if shot is not None else None


def close_dialog(walk, name, map_shot, points=None):
    """Closes what stands over the map by the first of its close buttons that answers."""
    for point in points or CLOSE_POINTS:
        walk.settle(0.5, limit=3)
        walk.tap(point)
        if walk.wait_for(lambda now: now.differs(map_shot, DIALOG_BOX) < OPENED // 4, 4) is not None:
            walk.picture(f"{name}_closed", walk.settle(1.0, limit=5))
            return True
    walk.picture(f"{name}_closed")
    walk.fail(f"{name}_closed", "it did not close by any of its close buttons")
    return False


def gift_box(walk):
    """The gift box from the footer: one gift received by its row's button, then closed."""
    map_shot = open_dialog(walk, "giftbox", FOOTER[GIFT_FOOTER][0])
    if map_shot is None:
        return
    before = walk.last
    walk.tap(POINTS["gift.row1_receive"])
    changed = walk.wait_change(before, GIFT_LIST_BOX, timeout=6, least=40)
    walk.picture("giftbox_row_receive", walk.settle(1.0, limit=5) if changed else None)
    if changed is None:
        walk.fail("giftbox_row_receive", "the list looks the same after a click on a row's receive button")
    # What a receive opens (the gift's notice) is closed by its OK; then the box by its close.
    if changed is not None:
        ok = win(POINTS["reward.ok"])
        shot = walk.settle(0.5, limit=3)
        if any(close(shot.px(ok[0] + dx, ok[1]), BUTTON_GREEN, 40) for dx in (-28, -24, 24, 28)):
            walk.step("giftbox_notice_ok", POINTS["reward.ok"])
        after = walk.settle(1.0, limit=5)
        if after.differs(before, GIFT_HEADER_BOX) == 0:
            walk.fail("giftbox_row_receive", "the box's gift count is the same after a receive")
    close_dialog(walk, "giftbox", map_shot, [POINTS["gift.close"]])


if __name__ == "__main__":
    sys.exit(main())
