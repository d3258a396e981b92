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
bought at its dialog, found on the board by its rings and still paid after the play, and a skill
fired by touch -> stage 8 cleared where that play lost it, and the boss stage 9 after it in the same
launch: its boss drawn on the first board, a move, Pause, Resume, given up; then played again to its
clear, groups beside the boss first (one continue bought when the moves run out first), its flags
read -> stages 10 to 12 played to their clears (stage 10's carried pieces lifted toward its goal),
the daily missions' lesson after stage 11 -> the barrier's sign, the second map bought with rubies
and the rubies read off the header -> the event's map entered from the second map and left -> the
map dragged and wheeled.

Numbers drawn are matched with the player's record the game's own server saved in the walk's home.

A step fails when its picture does not change where it must, and the walk fails on any log line of
a stand-in, a neutral answer or a missing resource.

Where to click comes from the table POINTS (design coordinates, top-left origin, taken from our own
content's layouts); the window is half the design size. Colours read from the screen only choose
where to click (the board's groups), tell when a dialog stands and read what a step must show
(digits, flags, the boss). The pixels are read from the X server directly, and every wait polls
for the change it waits on.

With --self-check CROPS --resources DIR it walks nothing: it reads digits drawn as the game's
counters draw them and the pictures in CROPS, and fails on any misread.
"""

import argparse
import ctypes
import json
import math
import os
import re
import socket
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
    "map.stage1": (432, 840),  # ui_menu_stage_01_normal: button_stage_1
    "map.stage2": (550, 744),  # button_stage_2 where the map stands after the first clear
    "map.stage8": (550, 0),  # button_stage_8's column; its height is found on the map
    "stage.play": (374, 1015),  # the stage dialog's button_all_play_1, under the item caption
    "stage.close": (554, 466),  # the stage dialog's close button
    "result.close": (571, 431),  # the result dialog's close button, level with its title
    "result.next": (574, 866),  # the result dialog's right button
    "result.retry": (174, 866),  # the result dialog's left button
    "gift.character_close": (375, 946),  # a received character's dialog: its close button
    "gift.close": (642, 162),  # ui_menu_giftlist: the box's close button, under the top rim
    "option.close": (654, 258),  # ui_menu_option: the menu's close button
    "activity.close": (574, 352),  # the activity shop's close button, top right of its frame
    "gift.row1_receive": (574, 426),  # ui_menu_giftlist: button_all_get_1 of the first row
    "board.centre": (374, 644),  # stage 1's board: the middle cell of its 25
    "board.mission_icon": (236, 156),  # the header's mission piece
    "board.mission_icon2": (356, 156),  # the header's second mission piece, where there is one
    "board.mission_icon3": (476, 156),  # the header's third mission piece, where there is one
    "board.moves": (94, 126),  # the header's moves digits
    "board.skill": (225, 1244),  # ui_puzzle's layout_footer: the skill button of the leading character
    "stage.item1": (184, 872),  # the stage dialog's button_item_item_a-1_1 (score up)
    "stage.item2": (316, 872),  # the stage dialog's button_item_item_a-2_1 (the Rainbow)
    "continue.buy": (275, 787),  # the continue offer's buy button, beside cancel, its price in rubies
    "continue.decline": (474, 786),  # the continue offer's cancel button
    "characters.autoset": (104, 546),  # the character list's Auto set
    "characters.close": (674, 139),  # the character list's close button, top right under the header
    "shop.close": (374, 956),  # the coin shop's close button under its rows
    "clover.close": (374, 892),  # the clover shop's close button under its four others
    "notice.close": (374, 765),  # the leaderboard's not-signed-in notice: its close button
    "refusal.close": (374, 829),  # the no-ruby-shop message: its close button
    "gacha.draw": (205, 1058),  # the gacha page's button_gacha_gachapo_act_1: a draw paid with points
    "gacha.ok": (254, 814),  # the point draw's confirmation: button_common_ok_1, left of its cancel
    "gacha.page_close": (654, 256),  # the gacha page's button_zqlist_close_s
    "gacha.talk": (374, 1190),  # the gacha lesson's words at the foot of the screen
    "gacha.result_close": (524, 946),  # the drawn character's result: its close button
    "option.news": (224, 457),  # ui_menu_option: button_all_opt_news_1
    "item.handbell": (462, 1242),  # the play footer's first item button, stage 8's Handbell
    "item.piece": (294.5, 667),  # a piece of stage 8's board, left of the middle
    "item.ok": (274, 817),  # the buy question's OK
    "item.cancel": (474, 817),  # the buy question's cancel
    "item.overlay_close": (704, 1142),  # the item overlay's close button, over the footer
    "item.price": (370, 600, 450, 670),  # the buy question's price digits (a box), before its word
    "item.rubies": (340, 232, 424, 270),  # the mini header's rubies held over the question (a box)
    "header.coins": (118, 44, 245, 88),  # the map header's coin digits (a box)
    "header.rubies": (347, 44, 443, 88),  # the map header's ruby digits (a box)
    "characters.seat": (154, 344),  # the team's first place: its "Empty seat" plate
    "characters.undo": (644, 546),  # the list's Undo: the team as it stood when the list opened
    "name.field": (385, 537),  # the name entry's field (ui_nickname_field under systemfont_nickname)
    "name.tick": (147, 712),  # the name entry's terms tick, button_common_check_empty_1
    "name.terms": (575, 712),  # the name entry's button_Terms_terms_1, right of the tick's words
    "name.ok": (375, 817),  # the name entry's button_common_ok_1
    "picture.ok": (375, 967),  # the first picture's picker: its button_common_ok_1
    "map.missions": (74, 1020),  # anm_missionbutton's button_mission_dummy: the area's goals
    "missions.close": (644, 192),  # the area goals' close button, top right of their frame
    "missions.row1_receive": (576, 396),  # the first goal's Receive button
    "missions.row1_icon": (144, 376),  # the first goal's reward picture, above its amount
    "footer.tickets": (420, 1078, 540, 1116),  # the footer's activity-ticket count (a box)
}
# The inside of the name entry's field (a design box, within its outline), and how dark a pixel of
# the name the box draws is at least (the sum of its channels): the placeholder's (437 at their
# darkest) are all paler, the name's own colour (295) darker.
NAME_FIELD = (262, 526, 508, 549)
NAME_INK = 380
# The name the walk types, and the letter it types after it and rubs out again.
NAME_TYPED = "Walker"
NAME_SLIP = "s"
# Window pixels a letter of the field's font takes at least, on average: "Walker" and its caret
# reach 49 wide, where half the name would be some 25.
NAME_LETTER = 6
# The character book's first page: the faces of its first six places, left to right, top to bottom.
BOOK_FACES = [(118, 731), (278, 731), (470, 731), (630, 731), (118, 993), (278, 993)]
NEW_TAG = (235, 110, 70)  # the book's "New" tag on a character just drawn
# The item bought in play (the master data's commodity 401, the Handbell).
HANDBELL = 401
# The start item chosen at stage 8's dialog (commodity 302, the Rainbow), and the rings its piece
# draws, innermost first, as our content paints them.
RAINBOW = 302
COIN = 511
RAINBOW_RINGS = [(80, 120, 250), (80, 200, 80), (250, 200, 40), (250, 60, 60)]
# Footer buttons of the map, left to right (ui_menu_main's menu_footer), each with the close button
# of what it opens where that is known (else CLOSE_POINTS are tried), or DISABLED for a button
# locked when the walk touches them after the first clear: drawn pale, a click opens nothing (the
# characters and the draw open after stage 7's clear; the deals never open in this edition).
DISABLED = "disabled"
FOOTER = [
    ((54, 1167), DISABLED),  # button_all_foot_quro_1: the characters
    ((161, 1167), DISABLED),  # button_all_foot_gacha_1: the draw
    ((268, 1167), "gift.close"),  # button_all_foot_gift_1: the gift box
    ((375, 1167), DISABLED),  # button_all_foot_otoku_1: the deals
    ((482, 1167), "activity.close"),  # button_all_foot_qurokatu: the activity shop
    ((589, 1167), "notice.close"),  # button_all_foot_friend_1: the leaderboard's not-signed-in notice
    ((696, 1167), "option.close"),  # button_all_foot_option: the option menu
]
GIFT_FOOTER = 2
QURO_FOOTER = 0
GACHA_FOOTER = 1
OPTION_FOOTER = 6
# The header's "+" buttons (ui_menu_main's menu_header), each with the close button of what it
# opens.
HEADER = [
    ("header_coin", (268, 67), "shop.close"),  # button_common_plus_coin: the coin shop
    # button_common_plus_ruby: no ruby shop in this edition, the player is told so
    ("header_ruby", (466, 67), "refusal.close"),
    ("header_clover", (621, 67), "clover.close"),  # button_common_plus_clover: the clover shop
]
# The seed of the play's random stream (the game's ZQ2_BOARD_SEED): every stage is dealt the same
# board for the same touches, on any machine and under any load. With it the walk's choice of groups
# clears stages 1 to 7 on their first deal and loses stage 6's first play where it means to.
WALK_SEED = 95
# The road of the first hour: the stages played, the one lost first and the one whose skill is fired.
STAGES = 7
LOST_STAGE = 6
# The stage played once the player has characters, where a skill is fired by touch.
SKILL_STAGE = 8
# More than a new player's gift box holds; the rows the box shows at once, and their spacing.
GIFT_ROWS = 12
GIFT_ROWS_SHOWN = 6
GIFT_ROW_STEP = 120
# The window's size once resized: wider than the design's aspect.
RESIZED = (600, 700)
# Where dialogs of our content keep their close button, tried in turn until the dialog goes.
CLOSE_POINTS = [POINTS["gift.close"], POINTS["option.close"], POINTS["stage.close"], POINTS["reward.ok"],
                POINTS["shop.close"]]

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

# Log lines that end the walk: a role answered by its stand-in, a call with a neutral answer, and a
# resource the game could not find or read.
BAD_LOG = [
    (re.compile(r" stand-in:"), "stand-in"),
    (re.compile(r"neutral answer"), "neutral answer"),
    (re.compile(r"without an answer|to show the overlay on"), "unanswered"),
    (
        re.compile(
            r"not found|Not found|not loaded|Can't load|Cannot load|cannot be loaded|cannot open|no file to open|"
            r"cannot read the (image|font)|cannot load the image"
        ),
        "missing resource",
    ),
]

# Steps whose check waits on a change in flight elsewhere: their failure is reported as PENDING
# and does not fail the walk. Empty this once the change lands.
PENDING = set()


# Where the design area is drawn in the window: left, top, pixels per design unit. The walk resizes
# the window once; the picture is letterboxed in it, and this follows.
VIEW = [0.0, 0.0, SCALE]


def win(point):
    return int(round(VIEW[0] + point[0] * VIEW[2])), int(round(VIEW[1] + point[1] * VIEW[2]))


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class Screen:
    """Reads a window's pixels straight from the X server: a grab takes milliseconds, where a
    grabbing program takes a third of a second to start."""

    def __init__(self):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        # A grab racing a resize fails with BadMatch: that grab is taken again, where Xlib's own
        # handler would end the program.
        self.on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(self.on_error)
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("window-walk: cannot open the X display")

    def grab(self, window, w, h):
        """RGB bytes of the window's w x h pixels, top-left origin; None when the grab failed."""
        image = self.x.XGetImage(self.display, int(window), 0, 0, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        try:
            im = image.contents
            if im.bits_per_pixel != 32 or im.red_mask != 0xFF0000:
                raise SystemExit(f"window-walk: a {im.bits_per_pixel}-bit X visual is not read here")
            raw = ctypes.string_at(im.data, im.bytes_per_line * h)
            if im.bytes_per_line != w * 4:
                raw = b"".join(raw[y * im.bytes_per_line : y * im.bytes_per_line + w * 4] for y in range(h))
        finally:
            self.x.XDestroyImage(image)
        rgb = bytearray(w * h * 3)
        rgb[0::3] = raw[2::4]
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[0::4]
        return bytes(rgb)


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
        x0, y0, x1, y1 = max(0, x0), max(0, y0), min(self.w, x1), min(self.h, y1)
        if (self.w, self.h) != (other.w, other.h):
            return ((x1 - x0 + 1) // 2) * ((y1 - y0 + 1) // 2)
        a, b = self.data, other.data
        count = 0
        for y in range(y0, y1, 2):
            start, end = (y * self.w + x0) * 3, (y * self.w + x1) * 3
            # Most rows are the same byte for byte: only a changed row is looked at pixel by pixel.
            if a[start:end] == b[start:end]:
                continue
            for i in range(start, end, 6):
                if (abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance
                        or abs(a[i + 2] - b[i + 2]) > tolerance):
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
    def __init__(self, out, game, log_path, home):
        self.out = out
        self.home = home
        self.log_path = log_path
        self.game = game
        self.window = None
        self.shots = 0
        self.failures = []
        self.pending = []
        self.last = None
        self.screen = Screen()
        self.start = time.time()
        self.size = (WIN_W, WIN_H)
        self.skill_fired = False
        self.notices = 0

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
        w, h = self.size
        for _ in range(20):
            data = self.screen.grab(self.window, w, h)
            if data is not None:
                return Shot(data, w, h)
            time.sleep(0.05)
        raise SystemExit(f"window-walk: the window's {w}x{h} pixels cannot be read")

    def tap(self, point):
        """A press and a release at a design point, with time between them as a finger takes."""
        x, y = win(point)
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "sleep", "0.1", "mousedown", "1",
            "sleep", "0.15", "mouseup", "1")

    def drag(self, start, end, seconds=0.6, steps=12, hold=0.0):
        """A press at start, held for hold seconds (a piece that is lifted by a long press), moves
        toward end over the given time, a release at end (design points)."""
        args = ["xdotool", "mousemove", "--window", self.window, *map(str, win(start)), "sleep", "0.1", "mousedown", "1"]
        if hold:
            args += ["sleep", f"{hold:.2f}"]
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            args += ["sleep", f"{seconds / steps:.3f}", "mousemove", "--window", self.window, *map(str, win((x, y)))]
        args += ["sleep", "0.1", "mouseup", "1"]
        run(*args)

    def wheel(self, point, clicks):
        """Wheel clicks at a design point: negative up (toward the top of the content), positive down."""
        button = "4" if clicks < 0 else "5"
        run("xdotool", "mousemove", "--window", self.window, *map(str, win(point)), "sleep", "0.1",
            "click", "--repeat", str(abs(clicks)), "--delay", "80", button)

    def resize(self, w, h):
        """Resizes the window as a window manager would; the picture is expected letterboxed in it."""
        # A window's pixels are read only where they are on the screen: it is moved to its corner.
        run("xdotool", "windowmove", self.window, "0", "0", "windowsize", self.window, str(w), str(h))
        deadline = time.time() + 5
        while time.time() < deadline:
            geometry = run("xdotool", "getwindowgeometry", self.window).decode()
            size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
            if size and (int(size.group(1)), int(size.group(2))) == (w, h):
                break
            time.sleep(0.1)
        self.size = (w, h)
        scale = min(w / DESIGN_W, h / DESIGN_H)
        VIEW[:] = [(w - DESIGN_W * scale) / 2, (h - DESIGN_H * scale) / 2, scale]

    def check_game(self):
        if self.game.poll() is not None:
            raise SystemExit(f"window-walk: zq2 ended with {self.game.returncode}")

    def settle(self, seconds=1.5, box=None, limit=8.0, noise=150):
        """Waits until box (the whole window by default) stops changing by more than `noise`
        sampled pixels for a moment, or limit passes; the last grab. The map's and the dialogs'
        idle play (a bobbing character, a sparkle, the marker hopping over the current stage) stays
        under the default."""
        box = box or (0, 0, *self.size)
        start = time.time()
        previous = self.grab()
        quiet_since = time.time()
        while time.time() - start < limit:
            time.sleep(0.1)
            self.check_game()
            now = self.grab()
            if now.differs(previous, box) > noise:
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
            time.sleep(0.1)
        return None

    def wait_for(self, shown, timeout):
        """The first grab for which shown() holds, within timeout seconds; None otherwise."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.check_game()
            shot = self.grab()
            if shown(shot):
                return shot
            time.sleep(0.1)
        return None

    def picture(self, name, shot=None):
        shot = shot or self.grab()
        self.shots += 1
        shot.png(os.path.join(self.out, f"{self.shots:02d}_{name}.png"))
        self.last = shot
        print(f"window-walk: {self.shots:02d}_{name} ({time.time() - self.start:.0f} s)")
        return shot

    def record_board(self, name, shot, stage):
        """The board as the walk reads it, one letter per cell by colour in the order colours are
        first met, into boards.txt: two walks on one seed write the same lines."""
        letters, line = [], []
        for _, colour in board_cells(shot, stage).values():
            known = next((i for i, c in enumerate(letters) if close(c, colour, 20)), None)
            if known is None:
                letters.append(colour)
                known = len(letters) - 1
            line.append(chr(ord("a") + known) if known < 26 else "?")
        with open(os.path.join(self.out, "boards.txt"), "a") as f:
            f.write(f"{self.shots:02d}_{name} {''.join(line)}\n")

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
        box = box or (0, 0, *self.size)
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
NODE_ORANGE = (250, 150, 60)  # a stage node's face on the map
HEADER_NAVY = (60, 72, 150)  # the play header
STAGE_NUMBER_BOX = (225, 255, 255, 280)  # the stage dialog's stage number (window pixels)
DIALOG_BOX = (40, 150, 335, 450)  # the middle of the screen, which a dialog covers
OPENED = 2000  # sampled pixels of DIALOG_BOX (of 22,000) that change when a dialog opens over the map
TEAM_SEAT_BOX = (28, 147, 126, 197)  # its "Empty seat" plate, which a character set there covers
GIFT_LIST_BOX = (40, 160, 335, 530)  # the gift box's rows
GIFT_HEADER_BOX = (40, 128, 150, 150)  # the gift box's count ("Gifts 8/999")


TITLE_SKY = (120, 200, 255)  # ui_title's background
TITLE_PROMPT = (209, 236, 255)  # the face of its prompt


def title_shown(shot):
    x, y = win(POINTS["title.tapstart"])
    return close(shot.px(20, WIN_H // 2 - 30), TITLE_SKY, 12) and close(shot.px(x - 72, y), TITLE_PROMPT, 12)


def dialog_shown(shot):
    # The frame's left border crosses the middle of the screen wherever a dialog stands, a small
    # one (the continue offer) too; it runs down the frame's side, where a piece or a marker of the
    # board the same colour does not.
    return any(all(close(shot.px(x, WIN_H // 2 + dy), DIALOG_FRAME, 40) for dy in (-50, -20, 20, 50))
               for x in range(10, 80, 2))


def board_shown(shot):
    return close(shot.px(187, 50), HEADER_NAVY, 30)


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
               LANG="en_US.UTF-8", ZQ2_BOARD_SEED=str(args.seed))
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
    if not arrive(walk):
        return

    # Stage 1's dialog, then the road through the first stages.
    if not stage_dialog(walk, "stage1_dialog", POINTS["map.stage1"]):
        walk.fail("stage1_dialog", "no stage dialog after a click on stage 1")
        return
    if not choose_item(walk):
        # A chosen item that stays chosen blocks the play: the dialog is closed and opened again.
        walk.step("stage1_dialog_closed", POINTS["stage.close"])
        if not stage_dialog(walk, "stage1_dialog_again", POINTS["map.stage1"]):
            walk.fail("stage1_dialog_again", "no stage dialog after a click on stage 1")
            return
    if not stage_road(walk, walk.last):
        return
    reached_by_playing(walk)
    # The characters' gifts, which wait for stage 7's clear.
    gift_box(walk, "giftbox_after")
    skill_stage(walk)
    boss_stage(walk)
    # The map follows the current stage until stage 7 is cleared: now it scrolls. Last, as it
    # leaves the stages where the finger put them.
    map_scroll(walk)


def arrive(walk):
    """From the launch to the map: the title, the login bonus and its rewards. Whether the map
    stands alone."""
    # The title: the splash plays first; the title stands once its prompt shows.
    title = walk.wait_for(title_shown, 90)
    if title is None:
        walk.picture("title")
        walk.fail("title", "no title within 90 seconds")
        return False
    title = walk.settle(1.0, limit=5)
    walk.picture("title", title)

    # The prompt, touched until the title answers; then the login bonus sheet over the map.
    for attempt in range(5):
        if attempt:
            print("window-walk: title: the title did not answer yet; its prompt touched again")
        walk.tap(POINTS["title.tapstart"])
        if walk.wait_change(title, (0, 0, WIN_W, WIN_H), timeout=10) is not None:
            break
    sheet = walk.wait_for(dialog_shown, 90)
    if sheet is None:
        walk.picture("login_bonus")
        walk.fail("login_bonus", "no login bonus sheet after a click on the title's prompt")
        return False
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
        return False
    return True


def stage_dialog(walk, name, point):
    """Taps a stage's node and waits for its dialog, which a loaded machine brings late: the
    node's own answer to the touch comes first. Whether the dialog stands."""
    if not walk.step(name, point):
        return False
    if dialog_shown(walk.last):
        return True
    shown = walk.wait_for(dialog_shown, 15)
    if shown is not None:
        walk.picture(f"{name}_shown", walk.settle(0.8, limit=5))
    return shown is not None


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


def board_ready(walk, stage, limit=4.0):
    """The board once the colours of its cells hold still for a moment (the pieces' idle play
    moves no cell's colour; a fall moves many), or once a dialog stands over it."""
    start = time.time()
    shot = walk.grab()
    before = [colour for _, colour in board_cells(shot, stage).values()]
    still = 0
    while time.time() - start < limit:
        time.sleep(0.08)
        walk.check_game()
        shot = walk.grab()
        if dialog_shown(shot) or not board_shown(shot):
            return shot
        now = [colour for _, colour in board_cells(shot, stage).values()]
        still = still + 1 if sum(not close(a, b, 20) for a, b in zip(before, now)) <= 1 else 0
        if still >= 5:
            return shot
        before = now
    return shot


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


def play_board(walk, name, board, stage, lose=False, between=None):
    """Taps groups of the board until a dialog stands over it (a result, a fail, a continue offer)
    or the board goes; the picture then, None when no dialog came. Toward a clear it takes the
    biggest group, an open mission's piece first among near equals; to lose, the smallest group of
    another piece."""
    # The mission's pieces, one or two, shown in the header in the order of the stage's missions,
    # each with the count the master data gives it, which the walk counts down by what it clears.
    shown = ["board.mission_icon", "board.mission_icon2"] + (["board.mission_icon3"] if stage in LATE_STAGES else [])
    icons = [board.px(*win(POINTS[icon])) for icon in shown]
    counts = mission_counts(stage)
    missions = [[colour, counts[i] if i < len(counts) else 0] for i, colour in enumerate(icons)
                if not close(colour, HEADER_NAVY, 30) and max(colour) - min(colour) > 40]

    def mission_of(colour):
        return next((m for m in missions if close(colour, m[0], 20)), None)

    def wanted(colour):
        return mission_of(colour) is not None

    def still_wanted(colour):
        m = mission_of(colour)
        return m is not None and m[1] > 0

    moves = moves_box()
    carry = CARRY_LANES.get(stage)
    # The deal gives the carried pieces their colours, none a loose piece's: read where they start.
    carried_colours = [board_cells(board, stage)[c][1] for c in carry[2:]] if carry else []
    first = True
    tried = {}
    untaken = {}
    # Touches in a row the board did not take: a board that takes none any more has ended its play
    # without a dialog.
    misses = 0
    for _ in range(80):
        shot = board_ready(walk, stage)
        if stage in BOARD3_STAGES and board_shown(shot) and not dialog_shown(shot):
            # A move counts the score (on the boss stage, the boss's points) in the header, and
            # the board takes no touch until the turn has come to rest.
            walk.settle(0.5, box=(0, 0, WIN_W, 100), limit=5, noise=2)
            shot = board_ready(walk, stage)
        if not board_shown(shot) or dialog_shown(shot):
            break
        if between is not None and not first and not walk.skill_fired and between(shot):
            walk.skill_fired = True
            shot = board_ready(walk, stage)
            if not board_shown(shot) or dialog_shown(shot):
                break
        covered = boss_at(shot) if stage in BOSS_STAGES else None
        cells = board_cells(shot, stage, covered)
        choices = [g for g in groups(cells) if len(g[1]) >= 2]
        if stage in BOARD3_STAGES:
            # The board's pale back (a hole, a cell still filling) is no group.
            choices = [g for g in choices if max(g[0]) - min(g[0]) > 40]
        if covered is not None and not lose:
            # The boss takes damage only from what is cleared beside it, and every hit in a row
            # is worth more: a player aims at it first, then takes a super piece, then the
            # pieces the missions still count, then the biggest group.
            reach = boss_reach(covered)
            supers = [c for c, (p, colour) in cells.items() if super_at(shot, p) or (
                any(close(colour, ring, 40) for ring in RAINBOW_RINGS[:2]) and rings_at(shot, p))]
            choices = [(cells[c][1], [c]) for c in supers] + [g for g in choices if not set(g[1]) & set(supers)]
            choices.sort(key=lambda g: -((10000 if set(g[1]) & reach else 0) + (1000 if g[1][0] in supers else 0)
                                         + (10 * len(g[1]) if still_wanted(g[0]) else 0) + len(g[1])))
        elif not lose and stage in LATE_STAGES:
            supers = [c for c, (p, colour) in cells.items() if super_at(shot, p) or (
                any(close(colour, ring, 40) for ring in RAINBOW_RINGS[:2]) and rings_at(shot, p))]
            choices = [(cells[c][1], [c]) for c in supers] + [g for g in choices if not set(g[1]) & set(supers)]
            choices.sort(key=lambda g: -((1000 if g[1][0] in supers else 0)
                                         + (10 * len(g[1]) if still_wanted(g[0]) else 0) + len(g[1])))
        elif not lose:
            # A rainbow piece, made by a big group or bought, draws rings where a face would be and
            # takes a whole colour at a touch: a player takes it first.
            rainbows = [c for c, (p, colour) in cells.items()
                        if any(close(colour, ring, 40) for ring in RAINBOW_RINGS[:2]) and rings_at(shot, p)]
            choices = [(cells[c][1], [c]) for c in rainbows] + choices
        if lose:
            choices.sort(key=lambda g: (wanted(g[0]), len(g[1])))
        elif covered is None and stage not in LATE_STAGES:
            # The biggest group, a mission's still wanted a little before others: big groups make
            # the special pieces that clear far more than a mission's small group would, and a
            # mission done wants no more of its piece. Played on the sample stages without a
            # screen, this clears stage 6 three deals in four where taking the mission's piece
            # first cleared one in four.
            # Where pieces are carried, the loose pieces the missions count are few beside them:
            # the walk takes those as the boss stage's do.
            lift = carried_lift(shot, cells, carried_colours) if carry else lambda members: 0
            want = (lambda members: 10 * len(members)) if carry else (lambda members: 2)
            choices.sort(key=lambda g: -(len(g[1]) + (want(g[1]) if still_wanted(g[0]) else 0)
                                         + (99 if g[1][0] in rainbows else 0) + lift(g[1])))
        if carry is not None:
            # Carried pieces side by side look like a group but take no touch.
            choices = [g for g in choices if not (set(g[1]) <= set(carry)
                                                  and any(close(g[0], c, 24) for c in carried_colours))]
        # A group whose touches the board did not take is not touched again while it looks the
        # same (a gimmick that looks like a piece).
        choices = [g for g in choices if tried.get(frozenset(g[1])) != g[0]] or choices
        if not choices:
            break
        colour, members = choices[0]
        group = frozenset(members)
        # A touch the board did not take is followed by a touch on another piece of the group, as a
        # player touches again.
        # A carried piece looks like a piece of its colour but takes no touch: a lane's group is
        # touched off the lane.
        members = sorted(members, key=lambda m: m in (carry or ()))
        # A super piece comes where the group was touched: on the later boards, whose turns end
        # late, a touch the board did not take yet is made again on the same piece, so that a busy
        # machine plays the same road.
        again = 2 if stage in BOARD3_STAGES else 1
        member = members[untaken.get(group, 0) // again % len(members)]
        point = cells[member][0]
        walk.tap(point)
        # A move the board took counts down the moves at once; a busy machine shows it late, so the
        # board at rest tells too: a touch taken late and taken for a miss would change the road.
        after = walk.wait_change(shot, moves, timeout=1.2, least=2)
        if after is None:
            rest = board_ready(walk, stage)
            if board_shown(rest) and not dialog_shown(rest) and rest.differs(shot, moves) < 2:
                untaken[group] = untaken.get(group, 0) + 1
                print(f"window-walk: {name}: the board did not take a touch on {member}; touched again on "
                      f"{'the same piece' if untaken[group] % again else 'another piece'} of its group of "
                      f"{len(members)}")
                if untaken[group] >= 3 * again:
                    tried[group] = colour
                misses += 1
                if misses >= 8:
                    break
                continue
        misses = 0
        taken = mission_of(colour)
        if not lose and taken is not None:
            taken[1] -= len(members)
        # The group stands lit a moment, then goes and the pieces above fall: the board is read
        # again once one of its cells has changed.
        walk.wait_for(lambda now: any(not close(cell_colour(now, cells[m][0]), cells[m][1], 20) for m in members), 5)
        if first:
            first = False
            after = board_ready(walk, stage)
            walk.picture(f"{name}_first_tap", after)
            walk.record_board(f"{name}_first_tap", after, stage)
            if after.differs(board, moves) == 0:
                walk.fail(f"{name}_moves_count_down", "the header's moves look the same after a move")
    # The clear's effects play before the dialog comes: wait for it, then for it to stand still.
    walk.wait_for(dialog_shown, 8 if misses >= 8 else 40)
    # It sparkles for as long as it stands: still enough once only that moves.
    result = walk.settle(0.6, limit=5, noise=300)
    walk.picture(f"{name}_end", result)
    if not dialog_shown(result):
        return None
    # A notice may stand over the result (a passed score): it is answered first.
    return answer_notices(walk, name, result, ("result", "offer"))


MASTER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "masterData",
                      "quroquroMasterEN.json")


def master_rows(table):
    """The rows of one table of the sample master data."""
    with open(MASTER, encoding="utf-8") as f:
        return json.load(f)["masterData"][table]


def mission_counts(stage):
    """The counts of a stage's piece missions in the master data, in the order the header shows
    their pieces."""
    rows = sorted((r for r in master_rows("MastStageMission")
                   if r["stageId"] == stage and r["gimmickId"] == 1 and r["phase"] == 1),
                  key=lambda r: r["stageMissionId"])
    return [r["count"] for r in rows]


def wait_board(walk, name, stage, timeout=30):
    """The board once it stands after a play button; None (a failure) when none came."""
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
    walk.record_board(f"{name}_board", board, stage)
    return board


def stage_tutorial(walk):
    """Stage 1 teaches first, on a board of its own: the talk's words taken away by touches, the lit
    group touched (the board's middle cell is one of its three; the veil around it lifts with the
    touch), then the praise's words. The stage's own board follows. Whether it was followed."""
    def talk_away(name):
        shot = walk.wait_for(talk_shown, 30)
        walk.picture(name, walk.settle(0.8, limit=4) if shot else None)
        if shot is None:
            walk.fail(name, "no tutorial words over stage 1's board")
            return False
        for _ in range(10):
            if not talk_shown(walk.settle(0.6, limit=3)):
                return True
            walk.tap(POINTS["gacha.talk"])
        walk.fail(name, "the tutorial's words stay after ten touches")
        return False

    if not talk_away("stage1_tutorial_talk"):
        return False
    guide = walk.settle(1.0, limit=5)
    walk.picture("stage1_tutorial_guide", guide)
    # A touch while the lit pieces still pop up is not taken: the veil stays, and it is touched again.
    for _ in range(3):
        walk.tap(POINTS["board.centre"])
        if walk.wait_change(guide, board_box(), timeout=5, least=OPENED) is not None:
            break
    return talk_away("stage1_tutorial_praise")


def stage_road(walk, dialog):
    """Stages 1 to 7 played to their results from stage 1's dialog, each result's next button
    opening the next stage's dialog; after the first clear the gift box and the map's buttons; stage
    6 lost first, continued with rubies and ended, then played again. Stage 7's next button leaves
    the map standing for the draw. Whether the road ended on the map."""
    for stage in range(1, STAGES + 1):
        name = f"stage{stage}"
        walk.tap(POINTS["stage.play"])
        if stage == 1 and not stage_tutorial(walk):
            return False
        board = wait_board(walk, name, stage)
        if board is None:
            return False
        result = None
        if stage == LOST_STAGE:
            lost = lose_and_continue(walk, name, board, stage)
            if lost == CLEARED:
                # The walk's choice of groups cleared it: its result stands.
                result = walk.last
            elif not lost:
                return False
            else:
                if lost != "board":
                    walk.tap(POINTS["stage.play"])
                board = wait_board(walk, f"{name}_again", stage)
                if board is None:
                    return False
        result = result or play_to_clear(walk, name, board, stage)
        if result is None:
            walk.fail(f"{name}_result", "no result dialog after the play")
            return False
        result_flags(walk, name, stage)
        before = walk.settle(0.5, limit=2)
        if stage == STAGES:
            # The last clear of the road: its next button leaves the map, the draw's lesson on it.
            walk.tap(POINTS["result.next"])
            gone = walk.wait_for(lambda shot: not board_shown(shot), 30)
            if gone is not None:
                gone = answer_notices(walk, f"{name}_to_map", walk.settle(1.0, limit=5), ("map",))
            walk.picture(f"{name}_map", walk.settle(1.0, limit=5) if gone else None)
            if gone is None:
                walk.fail(f"{name}_map", "the map does not stand after the last result's next button")
                return False
            return True
        # Its next button: the map opens the next stage's dialog after a clear.
        walk.tap(POINTS["result.next"])
        nxt = walk.wait_for(lambda shot: dialog_shown(shot) and shot.differs(before, STAGE_NUMBER_BOX) > 0, 30)
        if nxt is not None and stage == 1:
            # The first clear's tutorial asks for a name, then a first picture, before the map goes on.
            nxt = name_entry(walk, "name_entry")
        if nxt is not None:
            # What the map shows on the way (a reward, a notice) is answered before the dialog.
            nxt = answer_notices(walk, f"stage{stage}_to_map", walk.settle(0.8, limit=5), ("stage",))
        if nxt is None:
            walk.picture(f"stage{stage + 1}_dialog")
            walk.fail(f"stage{stage + 1}_dialog", "no next stage's dialog after the result's next button")
            return False
        walk.picture(f"stage{stage + 1}_dialog", walk.settle(0.8, limit=5))
        if walk.last.differs(dialog, STAGE_NUMBER_BOX) == 0:
            walk.fail(f"stage{stage + 1}_dialog", "the next stage's dialog shows the last stage's number")
        dialog = walk.last
        if stage == 1:
            # The gift box opens once a stage is cleared; what it holds (rubies among them) pays
            # for the continue further on. Then the next stage from its node on the map.
            if not walk.step("stage2_dialog_closed", POINTS["stage.close"]) or dialog_shown(walk.last):
                walk.fail("stage2_dialog_closed", "the stage dialog stands after a click on its close button")
                return False
            gift_box(walk, "giftbox")
            # The first clear met the area's goal paying tickets, which the footer then counts.
            ticket_goal(walk)
            # The map's buttons while it stands where the first clear left it.
            header_buttons(walk)
            footer_buttons(walk)
            news_page(walk)
            resized_window(walk)
            if not stage_dialog(walk, "stage2_dialog_again", POINTS["map.stage2"]):
                walk.fail("stage2_dialog_again", "no stage dialog after a click on stage 2")
                return False
    return True


def name_entry_shown(shot):
    """The name entry: its terms tick (a white box on a plate) and Terms button over its OK, and a dialog."""
    tx, ty = POINTS["name.terms"]
    cx, cy = POINTS["name.tick"]
    ox, oy = POINTS["name.ok"]
    return dialog_shown(shot) and all(close(shot.px(*win(p)), BUTTON_GREEN, 40)
                                      for p in ((cx - 32, cy), (tx - 50, ty), (ox - 60, oy)))


def picture_picker_shown(shot):
    """The first picture's picker: its OK at the foot of its taller frame, where the entry has none."""
    x, y = POINTS["picture.ok"]
    return dialog_shown(shot) and not name_entry_shown(shot) and close(shot.px(*win((x - 50, y))), BUTTON_GREEN, 40)


def name_ink(shot):
    """The window columns of the field that hold the name's ink: (first, last), None when none does."""
    (x0, y0), (x1, y1) = win(NAME_FIELD[:2]), win(NAME_FIELD[2:])
    columns = [x for x in range(x0, x1) if any(sum(shot.px(x, y)) < NAME_INK for y in range(y0, y1))]
    return (columns[0], columns[-1]) if columns else None


def name_entry(walk, name):
    """The name entry, answered by real keys: the field clicked, a name typed, a letter more typed
    and rubbed out, Return; the terms ticked, OK; then the first picture's OK. Each key shows in the
    field as the game draws it: the rubbed-out letter leaves the field as the name alone drew it.
    The picture of what stands after (the next stage's dialog coming), None (a failure) when a
    step does not hold."""
    shot = walk.wait_for(lambda now: name_entry_shown(now) or end_kind(now) == "stage", 30)
    if shot is None or not name_entry_shown(shot):
        walk.picture(name)
        walk.fail(name, "no name entry after the first clear")
        return None
    shot = walk.picture(name, walk.settle(0.8, limit=5))
    if name_ink(shot) is not None:
        walk.fail(name, "the field shows a name before one is typed")
    (x0, y0), (x1, y1) = win(NAME_FIELD[:2]), win(NAME_FIELD[2:])
    field = (x0, y0, x1, y1)
    # Keys go to the window that has the input focus: the game's, as a player's click gives it.
    run("xdotool", "windowfocus", "--sync", walk.window)
    if not walk.step(f"{name}_editing", POINTS["name.field"], box=field, least=1):
        return None

    def keys(tag, *presses):
        """Each press (xdotool's arguments) sent; the field once it has changed and holds still."""
        before = walk.settle(0.3, limit=2)
        for press in presses:
            run("xdotool", *press)
        if walk.wait_change(before, field, timeout=5, least=1) is None:
            walk.fail(f"{name}_{tag}", f"the field does not change after {' '.join(presses[-1])}")
        return walk.picture(f"{name}_{tag}", walk.settle(0.6, box=field, limit=4, noise=0))

    typed = keys("typed", ("type", "--delay", "80", NAME_TYPED))
    drawn = name_ink(typed)
    if drawn is None or drawn[1] - drawn[0] < NAME_LETTER * len(NAME_TYPED):
        walk.fail(f"{name}_typed", f"the field does not show {NAME_TYPED!r} after it was typed (ink {drawn})")
        return None
    more = keys("slip", ("type", NAME_SLIP))
    longer = name_ink(more)
    if longer is None or longer[1] < drawn[1] + 2:
        walk.fail(f"{name}_slip", f"one more letter typed does not reach further (ink {drawn} then {longer})")
    rubbed = keys("rubbed_out", ("key", "BackSpace"))
    if rubbed.differs(typed, field, tolerance=8) > 0:
        walk.fail(f"{name}_rubbed_out", f"after BackSpace the field is not as {NAME_TYPED!r} drew it")
    ended = keys("returned", ("key", "Return"))
    kept = name_ink(ended)
    # Return ends the edit: the field draws the name itself, without the caret, and keeps it.
    if (kept is None or kept[1] - kept[0] < NAME_LETTER * len(NAME_TYPED)
            or ended.differs(rubbed, field, tolerance=8) == 0):
        walk.fail(f"{name}_returned", f"after Return the field does not show the name alone (ink {kept})")
    tx, ty = win(POINTS["name.tick"])
    walk.step(f"{name}_terms_ticked", POINTS["name.tick"], box=(tx - 16, ty - 8, tx + 16, ty + 8), least=2)
    walk.tap(POINTS["name.ok"])
    picker = walk.wait_for(picture_picker_shown, 20)
    walk.picture("first_picture", walk.settle(0.8, limit=5) if picker else None)
    if picker is None:
        walk.fail("first_picture", "no first picture's picker after the name entry's OK")
        return None
    before = walk.last
    walk.tap(POINTS["picture.ok"])
    after = walk.wait_for(lambda now: not picture_picker_shown(now) and now.differs(before, DIALOG_BOX) >= OPENED // 4,
                          20)
    if after is None:
        walk.picture("first_picture_closed")
        walk.fail("first_picture_closed", "the first picture's picker stands after its OK")
        return None
    return walk.settle(0.8, limit=5)


def play_to_clear(walk, name, board, stage, tries=6, continues=0):
    """Plays the board toward its clear; a deal the walk's simple choice of groups cannot clear
    ends in the continue offer, which is bought the first `continues` times and then declined and
    the stage retried, as a player would. The result dialog, None when no clear came. In a window
    stage 6 clears about one deal in two by this choice (four failed deals in a row have been
    seen), so it gets six."""
    for attempt in range(1, tries + 1):
        tag = name if attempt == 1 else f"{name}_try{attempt}"
        result = play_board(walk, tag, board, stage)
        if result is not None and not result_shown(result) and end_kind(result) == "offer" and continues > 0:
            continues -= 1
            print(f"window-walk: {tag}: out of moves before the clear; the continue bought")
            board = continue_bought(walk, tag)
            if board is None:
                return None
            result = play_board(walk, f"{tag}_continued", board, stage)
        if result is None or result_shown(result):
            return result
        print(f"window-walk: {tag} ended without the clear on this deal; declined and retried")
        again = decline_and_retry(walk, tag)
        if not again:
            return None
        if again != "board":
            walk.tap(POINTS["stage.play"])
        board = wait_board(walk, f"{name}_try{attempt + 1}", stage)
        if board is None:
            return None
    return None


def choose_item(walk):
    """Score Up chosen, for one unit then two, then unchosen by a third touch: each touch shows on
    the button. Whether the dialog is as it was."""
    x, y = win(POINTS["stage.item1"])
    box = (x - 32, y - 32, x + 32, y + 32)
    before = walk.settle(0.5, limit=3)
    if not walk.step("stage1_item_chosen", POINTS["stage.item1"], box=box, least=8):
        return True
    once = walk.last
    if not walk.step("stage1_item_chosen_twice", POINTS["stage.item1"], box=box, least=2):
        return True
    if walk.last.differs(once, box) == 0:
        walk.fail("stage1_item_chosen_twice", "the second touch did not change the chosen item")
    walk.tap(POINTS["stage.item1"])
    back = walk.wait_for(lambda shot: shot.differs(before, box) < 8, 4)
    walk.picture("stage1_item_unchosen", walk.settle(0.5, limit=3))
    if back is None:
        walk.fail("stage1_item_unchosen", "the item looks chosen after a third touch")
    return back is not None


def skill_play(walk, name, board, stage):
    """Plays the stage out without its mission and touches the skill button under the board after
    each move until a touch on it changes pieces of the board while the moves stand (the pieces'
    idle play changes no cell's colour). The dialog the play ends in: the stage is not cleared, so
    the next stage's dialog (a boss stage after stage 8) is left for a walk of its own."""
    moves = moves_box()

    def touched(shot):
        before = [colour for _, colour in board_cells(shot, stage).values()]
        # The leading character's button, wherever the deck's size puts it.
        for n in range(1, 5):
            walk.tap((POINTS["board.skill"][0] - 33 * (n - 1), POINTS["board.skill"][1]))

        def changed(now):
            cells = [colour for _, colour in board_cells(now, stage).values()]
            return sum(not close(a, b, 20) for a, b in zip(before, cells)) >= 3

        hit = walk.wait_for(changed, 1.5)
        if hit is not None and hit.differs(shot, moves) == 0:
            walk.picture(f"{name}_skill", board_ready(walk, stage))
            skill_to_its_end(walk, name, stage)
            return True
        return False

    result = play_board(walk, name, board, stage, lose=True, between=touched)
    if not walk.skill_fired:
        walk.fail("skill_fired", f"no touch on the skill button at design {POINTS['board.skill']} changed the board")
    return result


# ui_puzzle's button_puzzle_stop_button_p_1, left under the header; the pause menu's Resume and,
# left of it, its Give up.
PAUSE_BUTTON = (57, 252)
PAUSE_RESUME = (474, 726)
PAUSE_GIVE_UP = (274, 726)


def skill_to_its_end(walk, name, stage):
    """The skill waiting for its piece: a piece of the biggest group touched as its target, the
    skill played to its end; then the board takes a move and Pause opens its menu, closed by its
    Resume."""
    shot = board_ready(walk, stage)
    target = groups(board_cells(shot, stage))[0][1][0]
    walk.tap(board_cells(shot, stage)[target][0])
    # The skill's cut-in, its effects and the turn after its deletion, until the board rests.
    ended = walk.settle(1.5, box=board_box(), limit=20)
    walk.picture(f"{name}_skill_ended", ended)
    after = board_ready(walk, stage)
    # A skill used on the last moves can end the play: its result, or the continue offer when the
    # stage is not cleared, is where the board comes to rest (play_board answers either).
    if dialog_shown(after) and (result_shown(after) or end_kind(after) in ("offer", "failed")):
        print(f"window-walk: {name}_skill_ended: the skill's turn ended the play in its "
              f"{'result' if result_shown(after) else 'continue offer'}")
        return
    if not board_shown(after) or dialog_shown(after):
        walk.fail(f"{name}_skill_ended", "the board does not stand alone after the skill")
        return
    choices = [g for g in groups(board_cells(after, stage)) if len(g[1]) >= 2]
    if not choices:
        walk.fail(f"{name}_after_skill_move", "no group of two on the board after the skill")
        return
    walk.tap(board_cells(after, stage)[choices[0][1][0]][0])
    if walk.wait_change(after, moves_box(), timeout=3.0, least=2) is None:
        walk.fail(f"{name}_after_skill_move", "a touch on a group after the skill does not count down the moves")
    walk.picture(f"{name}_after_skill_move", board_ready(walk, stage))
    pause_and_resume(walk, f"{name}_after_skill_pause")


def pause(walk, name):
    """The pause menu opened by its button: Pause answers only between turns, so the last move's
    turn (its falls, its refill) ends first. Whether it opened."""
    paused = None
    for attempt in range(3):
        if attempt:
            print(f"window-walk: {name}: no pause menu yet (a turn still playing); Pause touched again")
        walk.settle(1.0, box=board_box(), limit=8)
        walk.tap(PAUSE_BUTTON)
        paused = walk.wait_for(dialog_shown, 4)
        if paused is not None:
            break
    walk.picture(name, walk.settle(0.6, limit=3) if paused else None)
    if paused is None:
        walk.fail(name, f"no pause menu after a click at design {PAUSE_BUTTON}")
    return paused is not None


def pause_and_resume(walk, name):
    """The pause menu opened, then closed by its Resume: the board stands alone again."""
    if not pause(walk, name):
        return
    walk.tap(PAUSE_RESUME)
    if walk.wait_for(lambda now: board_shown(now) and not dialog_shown(now), 5) is None:
        walk.fail(name, f"a click on Resume at design {PAUSE_RESUME} leaves the pause menu standing")


CLEARED = "cleared"


def dialog_frame(shot):
    """The window pixels inside the frame of the outermost dialog standing (x0, y0, x1, y1), found
    along its left border from the middle of the screen; None when none stands."""
    mid = WIN_H // 2
    left = next((x for x in range(10, 80, 2)
                 if all(close(shot.px(x, mid + dy), DIALOG_FRAME, 40) for dy in (-50, -20, 20, 50))), None)
    if left is None:
        return None
    inner = left
    while inner < WIN_W // 2 and close(shot.px(inner, mid), DIALOG_FRAME, 40):
        inner += 1
    top = bottom = mid
    while top > 0 and close(shot.px(left + 1, top - 1), DIALOG_FRAME, 40):
        top -= 1
    while bottom < shot.h - 1 and close(shot.px(left + 1, bottom + 1), DIALOG_FRAME, 40):
        bottom += 1
    return inner, top, shot.w - inner, bottom


def buttons(shot, top=560, bottom=1160):
    """The green faces of the buttons drawn inside the dialog's frame between design heights top
    and bottom: each a design point (its middle) and its width in design units, top to bottom."""
    frame = dialog_frame(shot)
    if frame is None:
        return []
    y0, y1 = max(win((0, top))[1], frame[1]), min(shot.h - 1, win((0, bottom))[1], frame[3])
    x_start, x_end = frame[0], frame[2]
    blobs = []  # [x0, x1, y0, y1] in window pixels, open while a row below continues them
    for y in range(y0, y1, 2):
        runs, start = [], None
        for x in range(x_start, x_end):
            green = close(shot.px(x, y), BUTTON_GREEN, 40)
            if green and start is None:
                start = x
            elif not green and start is not None:
                if x - start >= 12:
                    runs.append((start, x))
                start = None
        if start is not None and x_end - start >= 12:
            runs.append((start, x_end))
        for a, b in runs:
            for blob in blobs:
                # A button's word splits its face: the rows beside and under it are the same face.
                if blob[3] >= y - 16 and a < blob[1] and b > blob[0]:
                    blob[0], blob[1], blob[3] = min(blob[0], a), max(blob[1], b), y
                    break
            else:
                blobs.append([a, b, y, y])
    found = []
    for x0, x1, b0, b1 in blobs:
        if b1 - b0 >= 8:
            mid = ((x0 + x1) / 2 - VIEW[0]) / VIEW[2], ((b0 + b1) / 2 - VIEW[1]) / VIEW[2]
            found.append(((round(mid[0]), round(mid[1])), round((x1 - x0) / VIEW[2])))
    return sorted(found, key=lambda b: (b[0][1], b[0][0]))


def near(found, point, reach=50):
    return any(abs(b[0][0] - point[0]) < reach and abs(b[0][1] - point[1]) < reach for b in found)


# The dialogs that may stand when a play ends and on the way to the map, told by their buttons:
# the result (retry and next at its foot), the continue offer (buy and cancel, higher), the stage
# dialog (play under its items); anything else is a notice (a passed score or friends, a mission's
# or the login's reward, a new day's login bonus) answered by its one button, or by the lowest of
# its buttons, where its close stands.
def end_kind(shot):
    if not dialog_shown(shot):
        return "map" if not board_shown(shot) else "board"
    found = buttons(shot)
    pairs = {"result": (POINTS["result.retry"], POINTS["result.next"]),
             "offer": (POINTS["continue.buy"], POINTS["continue.decline"])}
    for kind, (a, b) in pairs.items():
        if near(found, a) and near(found, b) and all(near([f], a) or near([f], b) for f in found):
            return kind
    # The failure result: its retry alone at its foot, its close at the top.
    if len(found) == 1 and near(found, POINTS["result.retry"]):
        return "failed"
    # The stage dialog: its play button under the row of items, the four items at one height.
    if any(abs(b[0][0] - POINTS["stage.play"][0]) < 20 and abs(b[0][1] - POINTS["stage.play"][1]) < 20 for b in found):
        return "stage"
    if len(found) >= 5 and abs(found[-1][0][0] - DESIGN_W / 2) < 20 \
            and sum(abs(b[0][1] - found[0][0][1]) < 8 for b in found) >= 4:
        return "stage"
    return "notice" if found else None


def answer_notices(walk, name, shot, wanted, timeout=30):
    """Answers every notice that stands until one of the wanted kinds does (see end_kind): each
    notice's picture is kept as it is met, then its button is touched as a player would. The
    picture of the wanted dialog, None (a failure) when something else stays."""
    deadline = time.time() + timeout
    met = 0
    while time.time() < deadline:
        kind = end_kind(shot)
        if kind in wanted:
            return shot
        if kind == "failed" and met < 8:
            # The failure result where the walk leaves for the map: its close, as a player leaves.
            met += 1
            walk.picture(f"{name}_failed_closed", shot)
            walk.tap(POINTS["result.close"])
            walk.wait_change(shot, DIALOG_BOX, timeout=6, least=200)
        elif kind == "notice" and met < 8:
            # A dialog still growing in (a busy machine draws it slowly) shows its buttons where
            # they do not stand yet: answered only once they hold still.
            again = walk.settle(0.6, limit=5, noise=300)
            found = buttons(shot)
            if end_kind(again) != kind or buttons(again) != found:
                shot = again
                continue
            met += 1
            walk.notices += 1
            # One button, or the lowest middle one: a notice's close stands under what it shows.
            point = max(found, key=lambda b: (b[0][1], -abs(b[0][0] - DESIGN_W / 2)))[0]
            walk.picture(f"{name}_notice{met}", shot)
            print(f"window-walk: {name}: a notice with buttons {[b[0] for b in found]}; touched at {point}")
            before = shot
            walk.tap(point)
            walk.wait_change(before, DIALOG_BOX, timeout=6, least=200)
        else:
            time.sleep(0.3)
        shot = walk.settle(0.6, limit=5, noise=300)
    walk.picture(f"{name}_unanswered", shot)
    walk.fail(f"{name}_unanswered", f"neither {' nor '.join(wanted)} stands, nor a notice to answer ({end_kind(shot)})")
    return None


def result_shown(shot):
    """A stage's result: its retry and next buttons, green either side of the dialog's foot."""
    return all(
        any(close(shot.px(x + dx, y), BUTTON_GREEN, 40) for dx in (-33, -30, 30, 33))
        for x, y in (win(POINTS["result.retry"]), win(POINTS["result.next"])))


# The game's flag as the map and the result draw it: a cloth on a dark pole, some 14 x 8 window
# pixels at the default size; red for a stage's flags, gold once they turn to the high mark, purple
# to the rainbow's.
FLAG_CLOTHS = [(230, 60, 60), (250, 200, 30), (190, 90, 230)]
FLAG_LEAST = 30  # window pixels a flag's cloth covers at least


def flags_drawn(shot, box=None):
    """How many flags are drawn in box (window pixels; the standing dialog's frame by default):
    the pieces of cloth of one flag colour, touching pixels counted as one piece."""
    box = box or dialog_frame(shot)
    if box is None:
        return 0
    x0, y0, x1, y1 = box
    count = 0
    for cloth in FLAG_CLOTHS:
        left = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if close(shot.px(x, y), cloth, 6)}
        while left:
            todo, size = [left.pop()], 0
            while todo:
                x, y = todo.pop()
                size += 1
                for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if n in left:
                        left.remove(n)
                        todo.append(n)
            count += size >= FLAG_LEAST
    return count


def result_flags(walk, name, stage):
    """The flags a clear's result draws, once its rank has played, matched with the flags the
    player's record holds for the stage after its first clear (three at most are drawn: a rank
    above three shows its own mark besides)."""
    step = f"{name}_flags"
    record = player_record(walk, step)
    if record is None:
        return
    held = min(stage_flags(record, stage), 3)
    if held == 0:
        # Nothing drawn would then match nothing saved.
        walk.fail(step, f"the player's record holds no flag for stage {stage} after its clear")
        return
    # The flags go up one after another: the count is taken once it has held still a while.
    deadline, drawn, since, shot = time.time() + 12, None, time.time(), None
    while time.time() < deadline:
        walk.check_game()
        shot = walk.grab()
        now = flags_drawn(shot)
        if now != drawn:
            drawn, since = now, time.time()
        elif drawn == held and time.time() - since >= 2:
            break
        time.sleep(0.2)
    walk.picture(step, shot)
    print(f"window-walk: {step}: the result draws {drawn} flags, the player's record holds {held}")
    if drawn != held:
        walk.fail(step, f"the result draws {drawn} flags, the player's record holds {held} for stage {stage}")


def lose_and_continue(walk, name, board, stage):
    """Plays the stage to its last move without the mission, buys the continue with rubies, plays
    the extra moves out too: the fail dialog comes and closes to the stage's dialog."""
    offer = play_board(walk, f"{name}_lost", board, stage, lose=True)
    if offer is None:
        walk.fail(f"{name}_continue_offer", "no continue offer after the last move")
        return False
    if result_shown(offer):
        print(f"window-walk: {name} was cleared by the groups meant to lose it; no continue on this deal")
        return CLEARED
    board = continue_bought(walk, name)
    if board is None:
        return False
    failed = play_board(walk, f"{name}_continued", board, stage, lose=True)
    if failed is None:
        walk.fail("lost_continue_end", "no fail dialog after the continue's moves ran out")
        return False
    return decline_and_retry(walk, name)


def continue_bought(walk, name):
    """The continue offer's buy button: the board back for its extra moves, None (a failure) when
    it did not come back."""
    if not walk.step(f"{name}_continue_bought", POINTS["continue.buy"]):
        return None
    if walk.wait_for(lambda shot: board_shown(shot) and not dialog_shown(shot), 20) is None:
        walk.fail(f"{name}_continue_bought", "the board did not come back after the continue")
        return None
    return walk.settle(0.6, limit=4)


def decline_and_retry(walk, name):
    """The continue offer declined; then the failure result, whose retry plays the stage again.
    "board" when the board came back, True for the stage's dialog, False (a failure) for neither."""
    walk.step(f"{name}_offer_declined", POINTS["continue.decline"])
    rx, ry = POINTS["result.retry"]

    def failure_result(now):
        return dialog_shown(now) and any(close(now.px(*win((rx + dx, ry))), BUTTON_GREEN, 40)
                                         for dx in (-60, -50, 50, 60))

    # The offer goes and the failure result comes in: on a busy machine that takes a while.
    if walk.wait_for(failure_result, 15) is None:
        walk.fail(f"{name}_retried", "no failure result with its retry after the offer was declined")
        return False
    shot = walk.settle(0.6, limit=4)
    walk.tap(POINTS["result.retry"])
    again = walk.wait_for(lambda now: board_shown(now) or (dialog_shown(now) and now.differs(shot, DIALOG_BOX) >= OPENED // 4), 20)
    walk.picture(f"{name}_retried", walk.settle(0.6, limit=4) if again else None)
    if again is None:
        walk.fail(f"{name}_retried", "neither the stage's dialog nor its board after the retry")
        return False
    return "board" if board_shown(again) else True


def stays_shut(walk, name, point):
    """A button not earned yet: a click on it opens nothing over the map."""
    before = walk.settle(0.5, limit=3)
    walk.tap(point)
    opened = walk.wait_for(lambda now: now.differs(before, DIALOG_BOX) >= OPENED, 3)
    walk.picture(f"{name}_disabled", walk.settle(0.5, limit=3))
    if opened is not None:
        walk.fail(f"{name}_disabled", f"a click on the dimmed button at design {point} opened something")
        # What opened is closed, so that the walk goes on.
        close_dialog(walk, f"{name}_disabled", before, [POINTS["reward.ok"]] + CLOSE_POINTS)


def open_dialog(walk, name, point, tries=3):
    """Taps point on the map and waits for something to stand over the middle of the screen; the
    picture from before the tap (to tell when it has gone again), None (a failure) when nothing
    came."""
    # The map takes no touch while it plays an arrival (a stage unlocked, a dialog closing): a
    # player touches again. The picture to tell an opening by is the map come to rest: one taken
    # while the loader still shows its black screen (a page left for the map, built again) or the
    # map still scrolls to the player's stage differs from the next by that alone.
    walk.wait_for(map_alone, 15)
    before = walk.settle(1.0, limit=8)
    shot = None
    for attempt in range(tries):
        if attempt:
            print(f"window-walk: {name}: nothing opened yet (the map still playing an arrival); touched again")
        walk.tap(point)
        shot = walk.wait_for(lambda now: now.differs(before, DIALOG_BOX) >= OPENED, 6)
        if shot is not None:
            break
    walk.picture(f"{name}_open", walk.settle(1.0, limit=5) if shot else None)
    if shot is None:
        walk.fail(f"{name}_open", f"nothing opened after a click at design {point}")
    return before if shot is not None else None


def close_dialog(walk, name, map_shot, points=None, gone=None):
    """Closes what stands over the map by the first of its close buttons that answers: gone tells
    the map again, by default its picture from before."""
    gone = gone or (lambda now: now.differs(map_shot, DIALOG_BOX) < OPENED // 4)
    for point in points or CLOSE_POINTS:
        walk.settle(0.5, limit=3)
        walk.tap(point)
        if walk.wait_for(gone, 4) is not None:
            walk.picture(f"{name}_closed", walk.settle(1.0, limit=5))
            return True
    walk.picture(f"{name}_closed")
    walk.fail(f"{name}_closed", "it did not close by any of its close buttons")
    return False


def gift_box(walk, name):
    """The gift box from the footer: every gift's row touched by its receive button, one after
    another. A receive takes its row off the list (and counts the box down); a gift that cannot be
    received yet stays with its reason shown (the clovers at their cap, the characters before stage
    7's clear), and the rows under it are touched next."""
    map_shot = open_dialog(walk, name, FOOTER[GIFT_FOOTER][0])
    if map_shot is None:
        return
    kept = 0
    for row in range(1, GIFT_ROWS + 1):
        before = walk.settle(0.5, limit=3)
        point = (POINTS["gift.row1_receive"][0], POINTS["gift.row1_receive"][1] + GIFT_ROW_STEP * kept)
        if kept >= GIFT_ROWS_SHOWN or not gift_row_shown(before, point):
            break
        walk.tap(point)
        changed = walk.wait_change(before, GIFT_LIST_BOX, timeout=6, least=40)
        walk.picture(f"{name}_row{row}_receive", walk.settle(0.8, limit=5) if changed else None)
        if changed is None:
            walk.fail("giftbox_every_kind", f"row {kept + 1}: nothing answered its receive button")
            kept += 1
            continue
        # What a receive opens (its notice, a new character's presentation, or the refusal with its
        # reason) is closed by its OK, or touched through.
        told = False
        for attempt in range(4):
            shot = gift_answer(walk, before, 10 if attempt == 0 else 2)
            if ok_shown(shot):
                told = True
                walk.step(f"{name}_row{row}_notice_ok", POINTS["reward.ok"])
            elif character_got_shown(shot):
                told = True
                walk.step(f"{name}_row{row}_character_close", POINTS["gift.character_close"])
            elif shot.differs(before, GIFT_HEADER_BOX) > 0 and not gift_header_shown(shot, before):
                told = True
                walk.step(f"{name}_row{row}_presentation", POINTS["board.centre"])
            else:
                break
        after = walk.settle(0.8, limit=5)
        if after.differs(before, GIFT_HEADER_BOX) == 0:
            # Not received: its reason must have been told.
            if not told:
                walk.fail("giftbox_every_kind", f"row {kept + 1}: neither received nor a reason told")
            kept += 1
    close_dialog(walk, name, map_shot, [POINTS["gift.close"]])


# --- what the player holds, as the game's own server saved it -----------------------------------
# The embedded server writes the player's record before it answers a request, so a number drawn
# after an answer can be matched with the record on disk: its JSON, each byte XORed in turn with
# the server's save key.
SAVE_FILE = os.path.join("Library", "zqd", "playerData.sDat")
SAVE_KEY = b"ZqRoSvK"


def player_record(walk, step):
    """The player's record as the server last saved it; None, and step failed, when none can be
    read."""
    path = os.path.join(walk.home, SAVE_FILE)
    for _ in range(10):
        try:
            with open(path, "rb") as f:
                data = f.read()
            return json.loads(bytes(b ^ SAVE_KEY[i % len(SAVE_KEY)] for i, b in enumerate(data)))
        except (OSError, ValueError):
            # The save is replaced by a rename: a read that met none tries again.
            time.sleep(0.2)
    walk.fail(step, f"no player's record to read in {path}")
    return None


def tickets_held(record):
    return sum(row["ticketCount"] for row in record.get("playerQuroActivityTicketList", []))


def stage_flags(record, stage):
    """The flags the player's record holds for a stage, 0 before its first clear."""
    return next((row["star"] for row in record.get("playerStageList", []) if row["stageId"] == stage), 0)


# The area goals' reward of activity tickets (their rewardCommodityId), the ticket's face in a goal's
# reward picture, and the goals' rows as their list stands them.
TICKET = 920
TICKET_BLUE = (110, 190, 245)
GOAL_ROWS = 4
GOAL_ROW_STEP = 120


def goal_tickets(area=1):
    """The tickets the area's goal paying them gives, from the master data."""
    return next(r["rewardAmount"] for r in master_rows("MastAreaMission")
                if r["areaMapId"] == area and r["rewardCommodityId"] == TICKET)


def footer_tickets(walk, name, shot):
    """The footer's ticket count, read off the screen and matched with the tickets the player's
    record holds; a count still being redrawn is given a few seconds. The count held."""
    record = player_record(walk, name)
    if record is None:
        return None
    held = tickets_held(record)
    drawn = read_number(shot, POINTS["footer.tickets"])
    if drawn != held:
        shown = walk.wait_for(lambda now: read_number(now, POINTS["footer.tickets"]) == held, 5)
        drawn = read_number(shown or walk.grab(), POINTS["footer.tickets"])
    print(f"window-walk: {name}: the footer shows {drawn} tickets, the player's record holds {held}")
    if drawn != held:
        walk.fail(name, f"the footer shows {drawn} activity tickets, the player's record holds {held}")
    return held


def goal_row_point(part, row):
    """A part of the area goals' first row (a POINTS key), in the given row (0 the first)."""
    x, y = POINTS[part]
    return (x, y + GOAL_ROW_STEP * row)


def ticket_goal_row(shot, row):
    """Whether a goal's row pays tickets and can be received: the ticket's face in its reward
    picture, its Receive button green."""
    icon = win(goal_row_point("missions.row1_icon", row))
    ticket = sum(close(shot.px(icon[0] + dx, icon[1] + dy), TICKET_BLUE, 24)
                 for dx in range(-16, 17, 2) for dy in range(-10, 11, 2))
    return ticket >= 8 and gift_row_shown(shot, goal_row_point("missions.row1_receive", row))


def ticket_goal(walk):
    """The area's goals from the map's Missions button: the goal paying activity tickets received
    by its Receive button and its notice answered; once the goals are closed, the footer's ticket
    count reads what the player's record holds, the goal's reward more than before."""
    before = footer_tickets(walk, "tickets_before_goal", walk.settle(1.0, limit=5))
    map_shot = open_dialog(walk, "missions", POINTS["map.missions"])
    if map_shot is None:
        return
    goals = walk.settle(0.8, limit=5)
    row = next((k for k in range(GOAL_ROWS) if ticket_goal_row(goals, k)), None)
    if row is None:
        walk.fail("missions_ticket_goal", "no goal paying tickets shows its Receive button")
        close_dialog(walk, "missions", map_shot, [POINTS["missions.close"]])
        return
    walk.tap(goal_row_point("missions.row1_receive", row))
    told = walk.wait_for(ok_shown, 10)
    walk.picture("missions_ticket_goal", walk.settle(0.8, limit=5) if told else None)
    if told is None:
        walk.fail("missions_ticket_goal", f"no notice after a click on goal row {row + 1}'s Receive button")
    else:
        walk.tap(POINTS["reward.ok"])
        if walk.wait_for(lambda now: not ok_shown(now), 6) is None:
            walk.fail("missions_ticket_goal", "the notice of the goal's reward stands after its OK")
    if not close_dialog(walk, "missions", map_shot, [POINTS["missions.close"]]):
        return
    after = footer_tickets(walk, "tickets_after_goal", walk.last)
    reward = goal_tickets()
    if before is not None and after is not None and after != before + reward:
        walk.fail("tickets_after_goal",
                  f"the player's record holds {after} tickets, {before} before a goal paying {reward}")


def gift_answer(walk, before, timeout):
    """What a receive brought, once it has come rather than once the screen looks still: on a slow
    machine the frames come so far apart that a notice still growing in looks still. A count
    that changed may come a moment before its notice, so a notice is waited for a little longer."""
    def told(now):
        return ok_shown(now) or character_got_shown(now)
    shot = walk.wait_for(lambda now: told(now) or now.differs(before, GIFT_HEADER_BOX) > 0, timeout)
    if shot is None or not told(shot):
        shot = walk.wait_for(told, 2) or shot
    return shot if shot is not None else walk.settle(0.5, limit=3)


def character_got_shown(shot):
    """A received character's dialog: its close button's face either side of the cross."""
    x, y = POINTS["gift.character_close"]
    return all(close(shot.px(*win((x + dx, y))), BUTTON_GREEN, 40) for dx in (-34, 36))


def gift_header_shown(shot, before):
    # The box's frame stands where it stood: only its count changed.
    return not dialog_shown(before) or dialog_shown(shot)


def gacha_page_shown(shot):
    """The gacha page with nothing over it: its point draw button's face, left of its price."""
    return close(shot.px(*win((100, 1076))), BUTTON_GREEN, 40)


def map_alone(shot):
    """The map with nothing over it: its header's dark coin plate and no dialog's frame."""
    return max(shot.px(*win((120, 66)))) < 90 and not dialog_shown(shot)


def talk_shown(shot):
    """The lesson's words in their orange box at the foot of the screen."""
    r, g, b = shot.px(*win((60, 1190)))
    return r > g + 20 and g > b + 20


def ok_shown(shot):
    ok = win(POINTS["reward.ok"])
    # Beside the button's word, which covers its middle.
    return any(close(shot.px(ok[0] + dx, ok[1]), BUTTON_GREEN, 40) for dx in (-28, -24, 24, 28))


def gift_row_shown(shot, point):
    # The row's receive button: green above its word.
    x, y = win(point)
    return sum(close(shot.px(x + dx, y - 12), BUTTON_GREEN, 40) for dx in range(-36, 37, 4)) >= 8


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


def header_buttons(walk):
    """Each "+" of the map's header: its shop opens and closes, or nothing opens where this
    edition has no shop."""
    for name, point, closer in HEADER:
        if closer == DISABLED:
            stays_shut(walk, name, point)
            continue
        map_shot = open_dialog(walk, name, point)
        if map_shot is not None:
            close_dialog(walk, name, map_shot, [POINTS[closer]] if closer else None)


def footer_buttons(walk):
    for i, (point, closer) in enumerate(FOOTER, 1):
        if closer == DISABLED:
            stays_shut(walk, f"footer_{i}", point)
            continue
        map_shot = open_dialog(walk, f"footer_{i}", point)
        if map_shot is not None:
            close_dialog(walk, f"footer_{i}", map_shot, [POINTS[closer]] if closer else None)


def resized_window(walk):
    """The window made wider than the design's aspect: the picture keeps its aspect in the middle,
    bars beside it, and a click on the option button where it is drawn opens the option menu,
    which its own close button closes; then the window is made its first size again."""
    walk.settle(0.5, limit=3)
    walk.resize(*RESIZED)
    shot = walk.settle(0.8, limit=4)
    walk.picture("resized", shot)
    left = win((0, 0))[0]
    mid_y = RESIZED[1] // 2
    bars = [shot.px(x, y) for x in (2, left - 3, RESIZED[0] - left + 2, RESIZED[0] - 3) for y in (5, mid_y, RESIZED[1] - 5)]
    drawn = [shot.px(x, y) for x in (left + 6, RESIZED[0] // 2, RESIZED[0] - left - 6) for y in (8, mid_y, RESIZED[1] - 8)]
    if any(max(p) > 24 for p in bars) or sum(max(p) <= 24 for p in drawn) > 2:
        walk.fail("resized", "the picture does not fill the window's height in its middle, bars beside it")
    option = FOOTER[OPTION_FOOTER][0]
    box = (left + 20, int(win((0, 300))[1]), RESIZED[0] - left - 20, int(win((0, 900))[1]))
    before = walk.settle(0.5, limit=3)
    walk.tap(option)
    opened = walk.wait_for(lambda now: now.differs(before, box) >= OPENED, 8)
    walk.picture("resized_option_open", walk.settle(0.8, limit=5) if opened else None)
    if opened is None:
        walk.fail("resized_option_open", f"nothing opened after a click on the drawn option button at {win(option)}")
    else:
        walk.tap(POINTS["option.close"])
        closed = walk.wait_for(lambda now: now.differs(before, box) < OPENED // 4, 6)
        walk.picture("resized_option_closed", walk.settle(0.8, limit=5))
        if closed is None:
            walk.fail("resized_option_closed", "the option menu's close button, where it is drawn, did not close it")
    walk.resize(WIN_W, WIN_H)
    walk.picture("resized_back", walk.settle(0.8, limit=4))


def reached_by_playing(walk):
    """What stage 7's clear unlocks: the draw, which its lesson points at, a first draw paid with
    the starting points; then the character list."""
    # The draw's lesson talks first, its words at the foot of the screen over the footer; the map
    # takes no touch until they are gone. A touch on the talk (away from the footer's buttons)
    # takes them away.
    for _ in range(6):
        if not talk_shown(walk.settle(0.6, limit=3)):
            break
        walk.tap(POINTS["board.centre"])
    map_shot = open_dialog(walk, "gacha_reached", FOOTER[GACHA_FOOTER][0], tries=3)
    if map_shot is None:
        return
    if walk.step("gacha_draw", POINTS["gacha.draw"]):
        # The confirmation talks first, the lesson's words at the foot of the screen, each taken
        # away by a touch on them; then the lesson points at its OK, whose touch starts the draw's
        # presentation over the whole page.
        # A busy machine brings the words late, after the OK was touched in vain: they are taken
        # away and the OK touched again.
        drawn = None
        for attempt in range(3):
            if attempt:
                print("window-walk: gacha_draw_ok: no draw after the OK (the words came late); OK touched again")
            for _ in range(10):
                if not talk_shown(walk.settle(0.6, limit=3)):
                    break
                walk.tap(POINTS["gacha.talk"])
            confirm = walk.settle(0.8, limit=4)
            walk.tap(POINTS["gacha.ok"])
            drawn = walk.wait_change(confirm, DIALOG_BOX, timeout=8, least=OPENED)
            if drawn is not None:
                break
        walk.picture("gacha_draw_ok", walk.settle(1.0, limit=8) if drawn else None)
        if drawn is None:
            walk.fail("gacha_draw_ok", "no draw after the confirmation's OK")
        else:
            # The drawn character's result once its presentation has played, closed by its close
            # button: the page stands again.
            cx, cy = win(POINTS["gacha.result_close"])
            walk.wait_for(lambda now: any(close(now.px(cx + dx, cy), BUTTON_GREEN, 40) for dx in (-30, 30)), 20)
            back = None
            for attempt in range(3):
                if attempt:
                    print("window-walk: gacha_result_closed: the result still stands; its close touched again")
                walk.tap(POINTS["gacha.result_close"])
                # The page turns its featured characters, so it is told by its draw button's face,
                # which the result covers, not by the picture from before the draw.
                back = walk.wait_for(gacha_page_shown, 5)
                if back is not None:
                    break
            walk.picture("gacha_result_closed", walk.settle(0.8, limit=5))
            if back is None:
                walk.fail("gacha_result_closed", "the drawn character's result did not close to the page")
    # The lesson's veil leaves the map with the page, so the map is told by its header, not by the
    # picture taken under the veil.
    close_dialog(walk, "gacha_reached", map_shot, [POINTS["gacha.page_close"]] + CLOSE_POINTS, gone=map_alone)
    map_shot = open_dialog(walk, "characters_reached", FOOTER[QURO_FOOTER][0], tries=2)
    if map_shot is not None:
        seat = walk.settle(1.0, limit=6)
        if drag_to_seat(walk, seat):
            # Undo puts the team back as it stood when the list opened: empty again.
            walk.tap(POINTS["characters.undo"])
            undone = walk.wait_for(lambda now: now.differs(seat, TEAM_SEAT_BOX) < 10, 6)
            walk.picture("characters_undone", walk.settle(0.8, limit=4))
            if undone is None:
                walk.fail("characters_undone", "Undo did not empty the team's first place again")
            seat = walk.settle(0.5, limit=3)
        # The list closes only over a team of one at least: the drawn character is set by Auto set
        # and stands in the team's first place.
        # A list still opening on a busy machine takes no touch: Auto set is touched again until
        # the first place shows a character in place of its empty seat.
        filled = None
        for attempt in range(3):
            if attempt:
                print("window-walk: characters_autoset: the first place still empty (the list still opening); "
                      "Auto set touched again")
            walk.tap(POINTS["characters.autoset"])
            filled = walk.wait_change(seat, TEAM_SEAT_BOX, timeout=6, least=40)
            if filled is not None:
                break
        walk.picture("characters_autoset", walk.settle(1.0, limit=5))
        if filled is None:
            walk.fail("characters_autoset", "Auto set left the team's first place empty")
        close_dialog(walk, "characters_reached", map_shot, [POINTS["characters.close"]] + CLOSE_POINTS)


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


def skill_stage(walk):
    """The stage after the road, played with characters in the team: a skill fired by touch."""
    stage = SKILL_STAGE
    map_shot = node_dialog(walk, f"stage{stage}", stage, stage8_node)
    if map_shot is None:
        return
    # The rubies and coins held, read off the header before the play spends them.
    rubies = read_number(map_shot, POINTS["header.rubies"])
    held = read_number(map_shot, POINTS["header.coins"])
    paid = rainbow_chosen(walk, held)
    walk.tap(POINTS["stage.play"])
    board = wait_board(walk, f"stage{stage}", stage)
    if board is None:
        return
    if paid:
        rainbow_on_board(walk, board, stage)
    item_bought(walk, rubies)
    board = board_ready(walk, stage)
    result = skill_play(walk, f"stage{stage}", board, stage)
    if result is None:
        walk.fail(f"stage{stage}_result", "no result dialog after the play")
        return
    # Back to the map: a deal not cleared ends in the continue offer, declined for the failure
    # result; either result's right button leaves for the map, which may open a stage's dialog.
    cleared = result_shown(result)
    if cleared:
        result_flags(walk, f"stage{stage}", stage)
    else:
        walk.step(f"stage{stage}_offer_declined", POINTS["continue.decline"])
    walk.tap(POINTS["result.next"])
    def next_dialog(now):
        return dialog_shown(now) and not result_shown(now) and not board_shown(now)
    if cleared:
        # A first clear shows the map alone while the stage's flags go up, and only then opens
        # the next stage's dialog (some six seconds on): wait for that dialog, not the map.
        back = walk.wait_for(next_dialog, 20) or walk.wait_for(map_alone, 10)
    else:
        back = walk.wait_for(lambda now: map_alone(now) or next_dialog(now), 30)
    if back is not None and not map_alone(back):
        # A notice on the way is answered; then the next stage's dialog, closed once it has come
        # to rest.
        back = answer_notices(walk, f"stage{stage}_to_map", walk.settle(0.8, limit=4), ("stage", "map"))
    if back is not None and not map_alone(back):
        for attempt in range(3):
            if attempt:
                print(f"window-walk: stage{stage}_map: the stage dialog still stands; its close touched again")
            walk.settle(0.8, limit=4)
            walk.tap(POINTS["stage.close"])
            back = walk.wait_for(map_alone, 5)
            if back is not None:
                break
    walk.picture(f"stage{stage}_map", walk.settle(1.0, limit=5) if back else None)
    if back is None:
        walk.fail(f"stage{stage}_map", "the map does not stand alone after the result")
    elif paid:
        # The Rainbow stays paid: no refund, no second charge (a lost play adds only its few coins,
        # a first clear the stage's coin rewards besides).
        price = commodity_price(RAINBOW)
        reward = stage_clear_coins(stage) if cleared else 0
        after = read_number(walk.last, POINTS["header.coins"])
        print(f"window-walk: stage{stage}_map: coins {after} after the play, {held} before the Rainbow at {price},"
              f" {reward} for the clear")
        if after is None or not held - price + reward <= after < held - price // 2 + reward:
            walk.fail(f"stage{stage}_map", f"{after} coins after the play; {held} held, the Rainbow at {price}")


# The boss stage, played after another stage in the same launch; the boss's body as our content
# draws it on the board.
BOSS_STAGE = 9
BOSS_BODY = (120, 80, 170)
GIVE_UP_OK = (474, 726)  # the question's OK, right of its Cancel


def stage9_node(shot):
    """Stage 9's node: up and left of stage 8's on the road, as stage 7's is down and left."""
    node = stage8_node(shot)
    return (node[0] - 118, node[1] - 94) if node is not None and win((0, node[1] - 94))[1] > 60 else None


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


def next_stage_dialog(walk, name):
    """From a first clear's result, its next button: the map alone while the stage's flags go up,
    then the next stage's dialog (some six seconds on), any notice on the way answered. Its
    picture, None (a failure) when it did not come."""
    walk.tap(POINTS["result.next"])
    shot = walk.wait_for(lambda now: dialog_shown(now) and not result_shown(now) and not board_shown(now), 25)
    if shot is not None:
        shot = answer_notices(walk, name, walk.settle(0.8, limit=4), ("stage",))
    walk.picture(f"{name}_dialog", walk.settle(0.8, limit=5) if shot else None)
    if shot is None:
        walk.fail(f"{name}_dialog", "no next stage's dialog after the first clear's next button")
    return shot


def boss_stage(walk):
    """The boss stage in the launch that played stage 8 before it. Stage 8 is cleared first where
    the skill's play left it lost (its clear opens stage 9's dialog), else stage 9's node is
    clicked. On the first board the boss stands drawn over its cells, not a hole; the board takes a
    move, Pause answers and Resume gives the board back; then the play is given up from the pause
    menu, back to the map, and the stage played again to its clear."""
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
    boss_cleared(walk)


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
    if ROAD_STAGES:
        return first_map_end(walk)
    # The next stage's dialog its next button opens, closed: the map stands for what follows.
    if next_stage_dialog(walk, f"stage{BOSS_STAGE + 1}") is None:
        return False
    walk.tap(POINTS["stage.close"])
    back = walk.wait_for(map_alone, 10)
    walk.picture(f"stage{BOSS_STAGE + 1}_closed", walk.settle(1.0, limit=5) if back else None)
    if back is None:
        walk.fail(f"stage{BOSS_STAGE + 1}_closed", "the map does not stand alone after the stage dialog's close")
    return back is not None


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
    return second_map(walk) and event_visit(walk)


# The barrier before the second map: its sign, a board striped red and white on two posts at the
# first map's top, answers once the first map's last stage is cleared; its dialog's second
# button buys the unlock with rubies (the master data's commodity 2000), and its price's question
# answers OK on its right.
MAP_UNLOCK = 2000
SIGN_BOARD = (255, 255, 255)
SIGN_STRIPE = (220, 50, 40)
UNLOCK_OK = (465, 767)
# The unlock's three ways, one under another: free, with rubies, asking friends.
UNLOCK_WAYS = [(374, 576), (374, 646), (374, 716)]
# The event's button on the map (ui_menu_main's event_1, the third of the right-hand column, under
# the character challenge and the daily missions), and the event map's way back to the normal map
# (its "Main map" button under the header on the right).
EVENT_BUTTON = (674, 436)
EVENT_BACK = (664, 146)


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


def barrier_unlock(walk):
    """From the first map standing at its barrier: the sign, the unlock bought with rubies, the
    second map."""
    shot = walk.wait_for(lambda now: map_alone(now) and sign_at(now) is not None, 15)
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
    if not all(ways):
        walk.fail("barrier_unlock", "the unlock does not show its three ways")
        return False
    if not walk.step("barrier_unlock_rubies", UNLOCK_WAYS[1]):
        return False
    asked = walk.last
    walk.tap(UNLOCK_OK)
    if walk.wait_change(asked, DIALOG_BOX, timeout=10, least=200) is None:
        walk.picture("barrier_unlock_paid")
        walk.fail("barrier_unlock_paid", f"nothing answered the price's OK at design {UNLOCK_OK}")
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


def rainbow_chosen(walk, held):
    """The Rainbow chosen at the stage dialog: its price, read from the master data, comes off the
    coins the header draws at once. Whether it was chosen and shown paid."""
    price = commodity_price(RAINBOW)
    if held is None or held < price:
        walk.fail("stage8_rainbow", f"the header shows {held} coins, short of the Rainbow's {price}")
        return False
    walk.tap(POINTS["stage.item2"])
    shown = walk.wait_for(lambda now: read_number(now, POINTS["header.coins"]) == held - price, 8)
    walk.picture("stage8_rainbow_chosen", walk.settle(0.5, limit=3))
    print(f"window-walk: stage8_rainbow_chosen: coins {held} -> {read_number(walk.last, POINTS['header.coins'])}, "
          f"the Rainbow at {price}")
    if shown is None or dialog_frame(walk.last) is None:
        walk.fail("stage8_rainbow_chosen", f"the header does not show {held} - {price} coins with the dialog open")
        return False
    return True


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


def rainbow_on_board(walk, board, stage):
    """The bought Rainbow on the first board: one cell, and only one (the stage's rows lay none),
    draws its rings."""
    ringed = [cell for cell, (point, _) in board_cells(board, stage).items() if rings_at(board, point)]
    print(f"window-walk: stage{stage}_rainbow: rings at {ringed}")
    if len(ringed) != 1:
        walk.fail(f"stage{stage}_rainbow", f"{len(ringed)} cells of the first board draw the Rainbow's rings")


# --- digits read from the screen ---------------------------------------------------------------
def read_png(path):
    """An 8-bit RGBA or RGB PNG (not interlaced): width, height, channels, bytes of its rows."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12]:
                raise SystemExit(f"window-walk: {path} is not an 8-bit RGB(A) picture")
            n = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * n
    out = bytearray(stride * h)
    prior = bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b = prior[i]
            c = prior[i - n] if i >= n else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride : (y + 1) * stride] = line
        prior = line
    return w, h, n, bytes(out)


# The digit images as the game's content draws them: ui/ui_num.png, cells of 28 x 36, its first row
# the white digits laid over the brown ones of the second (the counters' look).
DIGIT_CELL = (28, 36)
DIGITS = []  # per digit: (width, height, coverage rows) of its white glyph, cropped to its ink


def load_digits(resources):
    w, _, n, data = read_png(os.path.join(resources, "ui", "ui_num.png"))
    DIGITS.clear()
    for d in range(10):
        alpha = [[data[(y * w + d * DIGIT_CELL[0] + x) * n + n - 1] / 255 for x in range(DIGIT_CELL[0])]
                 for y in range(DIGIT_CELL[1])]
        ys = [y for y in range(DIGIT_CELL[1]) if max(alpha[y]) > 0.5]
        xs = [x for x in range(DIGIT_CELL[0]) if any(alpha[y][x] > 0.5 for y in ys)]
        rows = [row[xs[0] : xs[-1] + 1] for row in alpha[ys[0] : ys[-1] + 1]]
        DIGITS.append((len(rows[0]), len(rows), rows))


def ink(shot, x, y):
    """How white a pixel is, 0 on the digits' brown back, 1 on their white face, a pixel where the
    face and the back meet for its part; a pale colour of something else (a beige dialog's face)
    counts as none."""
    r, g, b = shot.px(x, y)
    spread = max(r, g, b) - min(r, g, b)
    face = min(1.0, max(0.0, (min(r, g, b) - 20) / 235))
    # A mix of the white face and the brown back (90, 50, 20) is as much less colourful than the
    # back as it is lighter; a pale colour of something else is not.
    if spread > (1 - face) * 70 + 6:
        return 0.0
    return face


def glyphs(shot, box):
    """The white glyphs in box (window pixels): each (x0, y0, x1, y1), inclusive, left to right.
    The pixels are gathered by the columns they stand in, a digit's columns touching one another
    and apart from its neighbours' by its back; a pixel where face and back meet counts, as a thin
    stroke drawn between two rows of pixels tints both and whitens neither (a 0 fell apart in two
    1s). Those flat like a comma or a speck are passed over."""
    x0, y0, x1, y1 = box
    columns = [[y for y in range(y0, y1) if ink(shot, x, y) > 0.35] for x in range(x0, x1)]
    found, start = [], None
    for i, ys in enumerate(columns + [[]]):
        if ys and start is None:
            start = i
        elif not ys and start is not None:
            rows = [y for c in columns[start:i] for y in c]
            found.append((x0 + start, min(rows), x0 + i - 1, max(rows)))
            start = None
    tallest = max((g[3] - g[1] for g in found), default=0)
    # A digit stands the full height of the row; a comma or a speck less than two thirds of it.
    found = [g for g in found if g[3] - g[1] >= max(5, tallest * 2 // 3)]
    # Each glyph reaches as far as its face counts for more than a third, short of its neighbours.
    grown = []
    for i, (gx0, gy0, gx1, gy1) in enumerate(found):
        left = max(gx0 - 2, (found[i - 1][2] + gx0) // 2 + 1 if i else x0)
        right = min(gx1 + 2, (gx1 + found[i + 1][0]) // 2 - 1 if i + 1 < len(found) else x1 - 1)
        lit = [(x, y) for y in range(max(y0, gy0 - 2), min(y1, gy1 + 3)) for x in range(left, right + 1)
               if ink(shot, x, y) > 0.45]
        if lit:
            grown.append((min(p[0] for p in lit), min(p[1] for p in lit), max(p[0] for p in lit),
                          max(p[1] for p in lit)))
    return grown


# Where a glyph's image may stand within a pixel of where its box puts it: a digit drawn between
# pixels shows tinted edges that the box cannot place closer than that.
DIGIT_SHIFTS = [(dx / 3, dy / 3) for dx in range(-2, 3) for dy in range(-1, 2)]
_digit_images = {}


def digit_image(d, gw, gh, dx, dy):
    """Digit d's image drawn into a gw x gh box, one pixel of margin around it, as the game's
    filtering would: its height fills the box, its own width kept, centred, moved by (dx, dy)
    pixels; each pixel its image's cover, sampled 3 x 3."""
    key = (d, gw, gh, dx, dy)
    if key not in _digit_images:
        tw, th, rows = DIGITS[d]
        scale = gh / th
        left = 1 + (gw - tw * scale) / 2 + dx
        top = 1 + dy
        image = []
        for j in range(gh + 2):
            line = []
            for i in range(gw + 2):
                s = 0.0
                for sj in range(3):
                    ty = math.floor((j + (sj + 0.5) / 3 - top) / scale)
                    if not 0 <= ty < th:
                        continue
                    row = rows[ty]
                    for si in range(3):
                        tx = math.floor((i + (si + 0.5) / 3 - left) / scale)
                        if 0 <= tx < tw:
                            s += row[tx]
                line.append(s / 9)
            image.append(line)
        _digit_images[key] = image
    return _digit_images[key]


def digit_of(shot, glyph):
    """The digit whose image, as tall as the glyph and at its own width, differs least from it
    (squared cover) wherever within a pixel it may stand. Stretched to the glyph's box, a thin
    small digit drawn between pixels came closer to another's image than to its own (a 4 read
    as a 6 at 10 px)."""
    gx0, gy0, gx1, gy1 = glyph
    gw, gh = gx1 - gx0 + 1, gy1 - gy0 + 1
    # The margin around the box is the back: a neighbour's tinted edge is not the glyph's.
    seen = [[ink(shot, gx0 + i - 1, gy0 + j - 1) if 1 <= i <= gw and 1 <= j <= gh else 0.0
             for i in range(gw + 2)] for j in range(gh + 2)]
    best = None
    for d in range(len(DIGITS)):
        for dx, dy in DIGIT_SHIFTS:
            image = digit_image(d, gw, gh, dx, dy)
            score = sum((a - b) ** 2 for line, row in zip(image, seen) for a, b in zip(line, row))
            if best is None or score < best[0]:
                best = (score, d)
    return best[1]


def digits_in(shot, box):
    """The white digits drawn in box (window pixels), left to right; thousands separators are
    passed over."""
    return "".join(str(digit_of(shot, g)) for g in glyphs(shot, box))


def read_number(shot, box):
    """The number drawn in white digits in box (design units: x0, y0, x1, y1); None when no digit
    is drawn there."""
    a, b = win(box[:2]), win(box[2:])
    digits = digits_in(shot, (a[0], a[1], b[0], b[1]))
    return int(digits) if digits else None


# --- the readers' own check (--self-check) --------------------------------------------------------
# The counters' plate behind their digits, where the map's header draws them.
PLATE = (40, 28, 18)


def counter_picture(sheet, number, height, shift):
    """number as the game's counters draw it from the digit sheet (width, height, channels, bytes
    of ui_num.png): each digit's brown back, then its white face, cells scaled to height pixels
    with bilinear filtering and moved by shift pixels, on the header's plate."""
    sw, sh, n, data = sheet
    scale = height / DIGIT_CELL[1]
    w, h = int(DIGIT_CELL[0] * scale * len(number)) + 8, int(height) + 8

    def texel(x, y):
        i = (min(max(y, 0), sh - 1) * sw + min(max(x, 0), sw - 1)) * n
        a = data[i + 3] / 255
        return data[i] * a, data[i + 1] * a, data[i + 2] * a, a

    pixels = [list(PLATE) for _ in range(w * h)]
    for k, digit in enumerate(number):
        for back in (1, 0):
            ox, oy = 4 + k * DIGIT_CELL[0] * scale + shift, 4 + shift
            for y in range(h):
                for x in range(w):
                    u, v = (x + 0.5 - ox) / scale - 0.5, (y + 0.5 - oy) / scale - 0.5
                    if not (-1 < u < DIGIT_CELL[0] and -1 < v < DIGIT_CELL[1]):
                        continue
                    tx, ty = math.floor(u), math.floor(v)
                    fx, fy = u - tx, v - ty
                    tx, ty = tx + int(digit) * DIGIT_CELL[0], ty + back * DIGIT_CELL[1]
                    mix = [0.0] * 4
                    for cx, cy, weight in ((tx, ty, (1 - fx) * (1 - fy)), (tx + 1, ty, fx * (1 - fy)),
                                           (tx, ty + 1, (1 - fx) * fy), (tx + 1, ty + 1, fx * fy)):
                        # Texels outside this digit's cell are not drawn with it.
                        inside = (int(digit) * DIGIT_CELL[0] <= cx < (int(digit) + 1) * DIGIT_CELL[0]
                                  and back * DIGIT_CELL[1] <= cy < (back + 1) * DIGIT_CELL[1])
                        if inside:
                            mix = [m + t * weight for m, t in zip(mix, texel(cx, cy))]
                    p = pixels[y * w + x]
                    pixels[y * w + x] = [mix[c] + p[c] * (1 - mix[3]) for c in range(3)]
    return Shot(bytes(min(255, int(round(c))) for p in pixels for c in p), w, h)


def picture_of(path):
    w, h, n, data = read_png(path)
    return Shot(data if n == 3 else bytes(b for i, b in enumerate(data) if i % 4 != 3), w, h)


def self_check(resources, crops):
    """The readers on pictures whose answer is known: the digits as the counters draw them, at the
    heights the game shows them and between pixels, and crops of the walk's own pictures named by
    what they show ("<what>-<number>.png" read as a number, "flags-<count>.png" as flags). The
    failures, one line each."""
    load_digits(resources)
    sheet = read_png(os.path.join(resources, "ui", "ui_num.png"))
    failures = []
    for height in (13, 14, 16, 18, 22, 28, 36):
        for shift in (0.0, 0.25, 0.5, 0.75):
            for number in ("0123456789", "9876543210"):
                shot = counter_picture(sheet, number, height, shift)
                read = digits_in(shot, (0, 0, shot.w, shot.h))
                if read != number:
                    failures.append(f"{number} drawn {height} px high, {shift} px over: read {read}")
    for name in sorted(os.listdir(crops)):
        what, _, value = os.path.splitext(name)[0].rpartition("-")
        shot = picture_of(os.path.join(crops, name))
        whole = (0, 0, shot.w, shot.h)
        read = flags_drawn(shot, whole) if what == "flags" else digits_in(shot, whole)
        if str(read) != value:
            failures.append(f"{name}: read {read}")
    return failures


# The in-app browser's bar: its dark cover over the whole window and its round close control at the
# right end of the bar, 96 design units high.
BROWSER_COVER = (24, 24, 32)
BROWSER_CLOSE = (702, 48)
BROWSER_CLOSE_FACE = (229, 229, 235)


def browser_shown(shot):
    """The page with its bar: the cover at the window's top left and the close control's light disc
    beside its cross."""
    x, y = BROWSER_CLOSE
    return (close(shot.px(3, 3), BROWSER_COVER, 12) and close(shot.px(*win((x, y + 22))), BROWSER_CLOSE_FACE, 16)
            and close(shot.px(*win((x - 22, y))), BROWSER_CLOSE_FACE, 16))


def failure_words(shot):
    """White pixels of the words a page that cannot be loaded writes in the middle of its cover."""
    x0, y0 = win((60, 560))
    x1, y1 = win((690, 880))
    return sum(min(shot.px(x, y)) > 200 for y in range(y0, y1, 2) for x in range(x0, x1, 2))


def news_page(walk):
    """The news from the map by Options › News, with no network: the page says it cannot be loaded
    under its bar, a click on its close control closes it, so does Escape the second time, and the
    options' own close button answers the next click."""
    map_shot = open_dialog(walk, "news_options", FOOTER[OPTION_FOOTER][0])
    if map_shot is None:
        return
    for how in ("click", "escape"):
        options = walk.settle(0.5, limit=3)
        walk.tap(POINTS["option.news"])
        page = walk.wait_for(lambda now: browser_shown(now) and failure_words(now) >= 40, 20)
        walk.picture(f"news_page_{how}", walk.settle(0.5, limit=3) if page else None)
        if page is None:
            walk.fail(f"news_page_{how}", "no page with its bar and its close control, saying it cannot be loaded, "
                      "after a click on News")
            break
        if how == "click":
            walk.tap(BROWSER_CLOSE)
        else:
            run("xdotool", "key", "Escape")
        back = walk.wait_for(lambda now: not browser_shown(now) and now.differs(options, DIALOG_BOX) < OPENED // 4, 10)
        walk.picture(f"news_closed_{how}", walk.settle(0.5, limit=3) if back else None)
        if back is None:
            walk.fail(f"news_closed_{how}", f"the page did not close by {how}, back to the options")
            break
    # The game answers the next click: the options close by their own button.
    close_dialog(walk, "news_options", map_shot, [POINTS["option.close"]])


def stage_clear_coins(stage):
    """The coins a stage's first clear pays, from the master data."""
    return sum(r["amount"] for r in master_rows("MastStageReward")
               if r["stageId"] == stage and r["commodityId"] == COIN and r["rewardType"] == 0)


def commodity_price(commodity):
    return next(r["price"] for r in master_rows("MastCommodity") if r["commodityId"] == commodity)


def ask_item(walk, name):
    """The footer's Handbell, then a piece: the buy question stands over the board. Its picture,
    None (a failure) when it did not come."""
    fx, fy = win(POINTS["item.overlay_close"])
    footer = (0, fy - 20, WIN_W, WIN_H)
    before = walk.settle(0.5, limit=3)
    walk.tap(POINTS["item.handbell"])
    if walk.wait_change(before, footer, timeout=6, least=200) is None:
        walk.picture(f"{name}_chosen")
        walk.fail(f"{name}_chosen", "no item overlay after a click on the footer's Handbell")
        return None
    walk.settle(0.5, limit=3)
    walk.tap(POINTS["item.piece"])
    asked = walk.wait_for(dialog_shown, 8)
    shot = walk.picture(f"{name}_asked", walk.settle(0.8, limit=4) if asked else None)
    if asked is None:
        walk.fail(f"{name}_asked", "no buy question after a click on a piece with the Handbell chosen")
        return None
    return shot


def item_bought(walk, rubies):
    """An item bought in play: the footer's Handbell, then a piece; the buy question shows the
    item's price in digits and the rubies held, the OK uses the item on the piece and the rubies
    fall by the price, as the next question shows before it is cancelled."""
    price = commodity_price(HANDBELL)
    asked = ask_item(walk, "item")
    if asked is None:
        return
    shown_price = read_number(asked, POINTS["item.price"])
    held = read_number(asked, POINTS["item.rubies"])
    print(f"window-walk: item_asked: price {shown_price}, rubies held {held} (the map's header: {rubies})")
    if shown_price != price:
        walk.fail("item_asked", f"the question shows the price {shown_price}, not the item's {price}")
    if held is None or held != rubies or held < price:
        walk.fail("item_asked", f"the question shows {held} rubies held, the map's header {rubies}, the price {price}")
        return
    walk.tap(POINTS["item.ok"])
    used = walk.wait_for(lambda now: not dialog_shown(now) and now.differs(asked, DIALOG_BOX) >= OPENED // 4, 10)
    walk.picture("item_used", walk.settle(1.0, limit=6) if used else None)
    if used is None:
        walk.fail("item_used", "the question stays after its OK")
        return
    again = ask_item(walk, "item_again")
    if again is None:
        return
    after = read_number(again, POINTS["item.rubies"])
    print(f"window-walk: item_again_asked: rubies held {after}")
    if after != held - price:
        walk.fail("item_again_asked", f"{after} rubies held after buying at {price} with {held}")
    # Cancelled, then the overlay closed: the board takes its moves again.
    walk.tap(POINTS["item.cancel"])
    walk.wait_for(lambda now: not dialog_shown(now), 6)
    walk.settle(0.5, limit=3)
    walk.tap(POINTS["item.overlay_close"])
    walk.picture("item_cancelled", walk.settle(1.0, limit=5))


def drag_to_seat(walk, list_shot):
    """The drawn character held in the book and dragged by the finger onto the team's empty seat,
    in steps: it sits there, its face in the seat. Whether it sat."""
    faces = [list_shot.px(*win(point)) for point in BOOK_FACES]

    def tagged(point):
        # The drawn character's "New" tag: its red plate at the top of its place, right of its middle.
        x, y = win((point[0] + 47, point[1] - 109))
        return sum(close(list_shot.px(x + dx, y + dy), NEW_TAG, 25) for dx in range(-12, 13, 2) for dy in range(-6, 7, 2))

    # The one drawn wears the tag; the others, not owned, are washed out.
    owned = max(range(len(faces)), key=lambda i: tagged(BOOK_FACES[i]))
    if tagged(BOOK_FACES[owned]) < 20:
        owned = max(range(len(faces)), key=lambda i: max(faces[i]) - min(faces[i]))
    face = faces[owned]
    walk.drag(BOOK_FACES[owned], POINTS["characters.seat"], seconds=1.2, steps=16, hold=0.3)
    sat = walk.wait_change(list_shot, TEAM_SEAT_BOX, timeout=6, least=40)
    shot = walk.picture("characters_dragged", walk.settle(1.0, limit=5) if sat else None)
    x, y = win(POINTS["characters.seat"])
    seen = sum(close(shot.px(px, py), face, 24) for px in range(x - 40, x + 40) for py in range(y - 70, y - 10))
    print(f"window-walk: characters_dragged: book place {owned + 1}, {seen} pixels of its face in the seat")
    if sat is None or seen < 100:
        walk.fail("characters_dragged", f"the character dragged from book place {owned + 1} does not sit in the seat")
        return False
    return True

if __name__ == "__main__":
    sys.exit(main())
