"""What the player holds, as the game's own server saved it in the walk's home, and what the sample
master data says (a stage's missions, a price, a clear's coins): the numbers a picture must show.

Uses nothing of the walk's own.
"""

import json
import os
import time


# The coins' commodity in the master data.
COIN = 511


MASTER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "masterData",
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


def stage_clear_coins(stage):
    """The coins a stage's first clear pays, from the master data."""
    return sum(r["amount"] for r in master_rows("MastStageReward")
               if r["stageId"] == stage and r["commodityId"] == COIN and r["rewardType"] == 0)


def commodity_price(commodity):
    return next(r["price"] for r in master_rows("MastCommodity") if r["commodityId"] == commodity)
