#!/usr/bin/env python3
"""The players' pictures and the title medals.

The game builds its user-icon and medal sheets at run time from single pictures in the resources:
usericon/ui_usericon_d01..d10.png (the ten pictures a player can start with), ui_usericon_NNNN.png
(one per character of the sample master data) and medal/ui_medal_NNNN.png (one per title). Without
them every player's icon on the map, the rankings and the profile is an empty frame. Writes their
descriptions to content/art/usericon/ and content/art/medal/; arttool draws them:
    python3 tools/content/gen_user_icons.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_projects as gp  # noqa: E402
import gen_puzzle_projects as puzzle  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")
SIZE = 64
DEFAULT_ICONS = 10

# The ten starting pictures: our mascot on ten backgrounds, told apart by colour and mark.
BACKGROUNDS = [[250, 200, 210], [250, 230, 150], [180, 215, 250], [190, 230, 180], [215, 195, 245],
               [250, 205, 160], [200, 235, 235], [235, 235, 235], [245, 190, 150], [220, 220, 170]]


def masters():
    with open(os.path.join(ROOT, "content", "masterData", "quroquroMasterEN.json"), encoding="utf-8") as f:
        return json.load(f)["masterData"]


def tile(background):
    return [{"rect": [2, 2, SIZE - 4, SIZE - 4], "radius": 10, "fill": background + [255],
             "stroke": [90, 70, 60], "lineWidth": 2}]


def default_icon(n):
    """Starting picture n (1-10): the mascot, its cheeks in the tile's own colour."""
    bg = BACKGROUNDS[n - 1]
    shapes = tile(bg) + [
        {"rect": [20, 7, 24, 9], "radius": 4, "fill": [255, 255, 255, 0], "stroke": [230, 180, 30], "lineWidth": 3},
        {"circle": [32, 37, 19], "fill": [252, 252, 255, 255], "stroke": [90, 70, 140], "lineWidth": 2},
        {"circle": [25, 34, 3], "fill": [50, 30, 70, 255]}, {"circle": [39, 34, 3], "fill": [50, 30, 70, 255]},
        {"circle": [20, 41, 3], "fill": [c * 3 // 4 for c in bg] + [255]},
        {"circle": [44, 41, 3], "fill": [c * 3 // 4 for c in bg] + [255]},
        {"rect": [28, 43, 8, 3], "radius": 1, "fill": [200, 70, 90, 255]}]
    return {"width": SIZE, "height": SIZE, "background": [255, 255, 255, 0], "shapes": shapes}


def character_icon(quro_id):
    """The character's own face, as on the board, in a tile of a lighter shade."""
    color = puzzle.CHARACTERS.get(quro_id, puzzle.CHARACTERS[0])
    light = [min(255, c + (255 - c) * 2 // 3) for c in color]
    face = puzzle.face(64, 64, color, "r", False)
    # face() draws a 100-pixel character: halve it into the tile.
    for shape in face:
        for key in ("circle", "rect"):
            if key in shape:
                shape[key] = [v / 2 for v in shape[key]]
        shape["lineWidth"] = shape.get("lineWidth", 0) / 2 or None
        if shape["lineWidth"] is None:
            del shape["lineWidth"]
    return {"width": SIZE, "height": SIZE, "background": [255, 255, 255, 0], "shapes": tile(light) + face}


def medal(title_id):
    """A title's medal: a gold disc on a ribbon with its number."""
    ribbon = [200, 60, 70] if title_id % 2 else [60, 110, 200]
    shapes = [{"poly": [[18, 2], [30, 2], [34, 26], [22, 26]], "fill": ribbon + [255]},
              {"poly": [[34, 2], [46, 2], [42, 26], [30, 26]], "fill": [c * 4 // 5 for c in ribbon] + [255]},
              {"circle": [32, 40, 20], "fill": [250, 205, 60, 255], "stroke": [160, 110, 20], "lineWidth": 3},
              {"circle": [32, 40, 13], "fill": [255, 230, 120, 255]},
              {"text": str(title_id), "at": [32, 47], "size": 18, "color": [130, 80, 10, 255]}]
    return {"width": SIZE, "height": SIZE, "background": [255, 255, 255, 0], "shapes": shapes}


def main():
    data = masters()
    icons = os.path.join(ART, "usericon")
    for n in range(1, DEFAULT_ICONS + 1):
        gp.write_art(icons, "ui_usericon_d%02d" % n, default_icon(n))
    for row in data["MastQuro"]:
        gp.write_art(icons, "ui_usericon_%04d" % row["quroId"], character_icon(row["quroId"]))
    for row in data["MastTitle"]:
        gp.write_art(os.path.join(ART, "medal"), "ui_medal_%04d" % row["titleId"], medal(row["titleId"]))


if __name__ == "__main__":
    main()
