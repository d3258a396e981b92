"""The window the walk plays in, and its pictures: the design's geometry and the table of the points
the walk touches (POINTS), the window's pixels read straight from the X server (Screen, Shot), and
Walk, which touches, drags and wheels by xdotool, waits on what the screen shows, keeps a picture
per step and reads the game's log for lines that fail the walk.

Uses nothing of the walk's own: every other module uses it.
"""

import ctypes
import os
import re
import struct
import subprocess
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
    "stage.play": (374, 1063),  # the stage dialog's button_all_play_1, under the item caption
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


# How much longer a wait runs on while the loader shows.
LOADER_GRACE = 120


def loader_shown(shot):
    """The loader (a request to the server or a scene on its way): the window black to its corners,
    its spinner in the middle."""
    return all(max(shot.px(x, y)) < 12 for x, y in ((10, 10), (shot.w - 10, 10), (10, shot.h - 10),
                                                     (shot.w - 10, shot.h - 10), (shot.w // 2, shot.h // 4)))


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

    def press(self, point):
        """A press held at a design point until release_off."""
        x, y = win(point)
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "sleep", "0.1", "mousedown", "1")

    def release_off(self, point):
        """The held press moved to a design point off what it pressed, and let go there: a press
        let go off its button touches nothing."""
        x, y = win(point)
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "sleep", "0.1", "mouseup", "1")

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
        return self.wait_for(lambda now: now.differs(before, box) >= least, timeout)

    def wait_for(self, shown, timeout):
        """The first grab for which shown() holds, within timeout seconds; None otherwise. While the
        loader shows, what is waited for is on its way: the wait runs on, LOADER_GRACE seconds at
        most, for a loaded machine brings it late."""
        deadline = time.time() + timeout
        last = deadline + LOADER_GRACE
        while True:
            self.check_game()
            shot = self.grab()
            if shown(shot):
                return shot
            now = time.time()
            if now >= deadline and (now >= last or not loader_shown(shot)):
                return None
            time.sleep(0.1)

    def picture(self, name, shot=None):
        shot = shot or self.grab()
        self.shots += 1
        shot.png(os.path.join(self.out, f"{self.shots:02d}_{name}.png"))
        self.last = shot
        print(f"window-walk: {self.shots:02d}_{name} ({time.time() - self.start:.0f} s)")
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
