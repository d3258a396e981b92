#!/usr/bin/env python3
# Writes tests/data/server/newPlayerWholeGame.json: a new player's whole game as the API client
# sends it (builder members, then "commSeq", "clientDate" two seconds apart, "isOnline", and after
# the login "playerId", "token" and "dailyMissionIsValid"), for the sample master data.
import hashlib
import json
import os
T0 = 1709694000000
KEEP = "pliwcpizFzndcbPkmqBuqd"
PID = "ZQ2AC20240306120000"
TOKEN = "WRAPS4821"
steps = []
seq = 0
clock = T0
def add(path, members, auth=True):
    global seq, clock
    seq += 1
    clock += 2000
    body = dict(members)
    body["commSeq"] = seq
    body["clientDate"] = clock
    body["isOnline"] = 1
    if auth:
        body["playerId"] = PID if path not in ("/login/getServerUrl",) else ""
        body["token"] = TOKEN if path not in ("/login/getServerUrl",) else ""
        body["dailyMissionIsValid"] = 0
    steps.append({"path": path, "body": body})

stars = {1: (2500, 5000, 7500), 2: (3000, 6000, 9000), 3: (3500, 7000, 10500), 4: (4000, 8000, 12000), 5: (4500, 9000, 13500),
         6: (5000, 10000, 15000), 7: (5500, 11000, 16500), 8: (6000, 12000, 18000), 9: (6500, 13000, 19500),
         10: (7000, 14000, 21000), 11: (7500, 15000, 22500), 12: (8000, 16000, 24000)}
playSeq = -1

def play_stage(stage, use=(), skills=(), inplay=(), threeStar=True):
    global playSeq
    add("/stagePlay/stagePlay", {"stageId": stage, "serialClearCount": -1, "useCommodityIdList": list(use),
        "movieCommodityIdList": [], "freeUseCommodityIdList": [], "discountFlg": 0, "langId": 1, "forcePlayFlg": 0})
    playSeq += 1
    for q in skills:
        add("/stagePlay/useSkill", {"stagePlaySeq": playSeq, "quroId": q})
    for c in inplay:
        # A puzzle item the player does not hold is bought on the spot, then used.
        add("/commodity/buyCommodity", {"commodityId": c, "rateId": 0, "stageId": stage, "discountFlg": 0})
        add("/commodity/useCommodity", {"stagePlaySeq": playSeq, "commodityId": c, "freeItemFlg": 0})
    s1, s2, s3 = stars[stage]
    score = s3 + 250 if threeStar else s2 + 100
    star = 3 if threeStar else 2
    skillCoin = 10 * len(skills)
    gimmickCoin = 5 + stage
    text = f"{score}{skillCoin}{gimmickCoin}0{star}10{KEEP}"
    add("/stagePlay/setPlayStageResult", {"stagePlaySeq": playSeq, "mnpInfo": 0, "stageId": stage, "score": score,
        "star": star, "playResultType": 1, "residualMove": 3, "tutorialId": 0, "continueCount": 0,
        "skillCoin": skillCoin, "gimmickCoin": gimmickCoin, "activeSkillPoint": 0, "eventPoint": 0,
        "matchString": hashlib.md5(text.encode()).hexdigest(),
        "eachTurnResultList": [{"index": 1, "mnpInfo": 0, "residualMove": 3, "coin": gimmickCoin, "totalCoin": gimmickCoin,
                                "score": score, "totalScore": score}],
        "playGimmickList": [{"gimmickId": 1, "quroId": 1, "count": 20}, {"gimmickId": 11, "quroId": 2, "count": 3}],
        "useCommodityList": [{"commodityId": c, "useCount": 1} for c in list(use) + list(inplay)]})

add("/login/getServerUrl", {"clientVersion": "1.0.0", "osType": 3})
add("/master/getMasterVersion", {}, auth=False)
add("/master/getAllMasterData", {"langId": 1}, auth=False)
add("/login/login", {"clientVersion": "1.0.0", "masterVersion": "zq2-sample-1", "osType": 3, "userKey": "",
    "providerId": "NONE", "providerToken": "", "eventCode": "", "friendCode": ""}, auth=False)
add("/player/makePlayerData", {})
add("/player/getPlayerAllData", {})
add("/player/loginBonus", {})
add("/giftbox/getGiftBoxList", {"langId": 1})
add("/giftbox/getGift", {"giftSeqList": [1, 2, 6], "paramId": 0})
# A character comes alone, and not before the progress stage reaches 8.
add("/giftbox/getGift", {"giftSeqList": [3], "paramId": 0})
for stage in range(1, 9):
    play_stage(stage, use=[301] if stage == 2 else [], inplay=[], threeStar=stage not in (4, 7))
add("/giftbox/getGiftBoxList", {"langId": 1})
for giftSeq in (3, 4, 5):
    add("/giftbox/getGift", {"giftSeqList": [giftSeq], "paramId": 0})
add("/mission/area/getReward", {"areaMissionIdList": [1, 2, 4]})
add("/commodity/getGachaLineup", {"langId": 1})
add("/commodity/buyGacha", {"gachaId": 0, "commodityId": 900, "consecutiveCount": 0, "discountFlg": 0})
add("/commodity/buySerialGacha", {"gachaId": 0, "commodityId": 900, "discountFlg": 0, "eventType": 0, "selectedQuroId": 0})
for stage in range(9, 13):
    play_stage(stage, use=[302] if stage == 10 else [], skills=[1] if stage in (9, 11) else [],
               inplay=[401] if stage == 9 else [], threeStar=True)
add("/mission/area/getReward", {"areaMissionIdList": [3]})
add("/quro/levelUpQuro", {"quroId": 1, "halfPriceSaleFlg": 0})
add("/quro/setMyQuro", {"myQuroIdList": [1], "backgroundId": 0})
add("/mission/beginner/getReward", {"missionIdList": [1, 2, 3, 4]})
add("/rolling/drawLotsRolling", {})
add("/giftbox/getGiftBoxList", {"langId": 1})
add("/giftbox/getGift", {"giftSeqList": [7], "paramId": 0})
add("/player/getPlayerAllData", {})
out = "[\n" + ",\n".join("  " + json.dumps(s, ensure_ascii=False, separators=(",", ":")) for s in steps) + "\n]\n"
open(os.path.join(os.path.dirname(__file__), "../../tests/data/server/newPlayerWholeGame.json"), "w").write(out)
print(len(steps))
