"""The game's flag, one drawing for every picture that shows one: the map's stage buttons and
fireworks (gen_map_projects.py), the stage dialog's flag bar and the result's raised flags
(stage_marks.py). A brown pole with a banner at its top, the banner's colour saying the rank:
red for a stage's flags, blue on the event map, gold for the high mark, purple for the rainbow.
An empty place for a flag not yet held is the same outline in grey, its banner hollow.
"""

COLOURS = {"flag": [230, 60, 60], "flag_ev": [60, 130, 230], "flag_high": [250, 200, 30],
           "flag_rainbow": [190, 90, 230]}
POLE = [90, 60, 30]
RING = [255, 255, 255]
EMPTY_POLE = [185, 175, 160]
EMPTY_RING = [150, 140, 125]
EMPTY_FILL = [240, 232, 215]
# The drawing's box at scale 1: the pole stands 8 in from the left, both start 4 below the top.
WIDTH, HEIGHT = 48, 64


def _n(v):
    """Whole numbers stay whole, so that the map's picture at scale 1 is drawn as it always was."""
    r = round(v, 2)
    return int(r) if r == int(r) else r


def flag(x, y, colour, scale=1.0):
    """The flag whose box's top left is (x, y)."""
    s = scale
    return [{"rect": [_n(x + 8 * s), _n(y + 4 * s), _n(4 * s), _n(50 * s)], "fill": POLE + [255]},
            {"rect": [_n(x + 12 * s), _n(y + 4 * s), _n(30 * s), _n(22 * s)], "fill": colour + [255], "stroke": RING,
             "lineWidth": 2}]


def empty_flag(x, y, scale=1.0):
    """The place of a flag not held: a grey pole and a hollow banner."""
    s = scale
    return [{"rect": [_n(x + 8 * s), _n(y + 4 * s), _n(4 * s), _n(50 * s)], "fill": EMPTY_POLE + [255]},
            {"rect": [_n(x + 12 * s), _n(y + 4 * s), _n(30 * s), _n(22 * s)], "fill": EMPTY_FILL + [255],
             "stroke": EMPTY_RING, "lineWidth": 2}]
