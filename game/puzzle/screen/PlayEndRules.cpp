/*
 * Stateless rules for the end of a play: codes, counts and balances go in, and a code, limit,
 * commodity or music list comes out. For a continue, the mode, campaign and count bought pick the
 * limit and commodity, and the buy answer then gives the moves. For an end, the close code gives
 * the result type, and the answer's code together with the close code gives the map's code.
 */
#include "game/puzzle/screen/PlayEndRules.h"

#include "engine/core/CCLog.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"

#include <rapidjson/document.h>

namespace playend {

int toStagePlayResultType(int code)
{
    switch (code) {
    case 105:
    case 106:
    case 601:
        return 2;
    case 108:
        return 3;
    case 110:
    case 111:
        return 1;
    default:
        return 0;
    }
}

int getContinueLimit(int playMode, bool campaign)
{
    if (playMode == GameData::kFestMode || playMode == GameData::kCraftMode)
        return 1;
    return campaign ? 4 : 2;
}

int getContinueCommodityId(int playMode, bool campaign, int bought)
{
    // Tested before the campaign, so a campaign never changes the commodity in this mode.
    if (playMode == GameData::kSugorokuMode)
        return 201;
    if (campaign)
        return bought >= 0 && bought < 3 ? 211 + bought : 214;
    return bought <= 0 ? 201 : 202;
}

int readContinueAddMove(const HttpData* answer, int offered)
{
    const rapidjson::Value* root = answer != nullptr ? answer->getResponse() : nullptr;
    // FindMember needs an object, so the type is checked first. A 0, a "5" in quotes or a 5.0
    // falls through to the offered moves.
    if (root != nullptr && root->IsObject()) {
        auto it = root->FindMember("continueAddMove");
        if (it != root->MemberEnd() && it->value.IsInt() && it->value.GetInt() >= 1)
            return it->value.GetInt();
    }
    engine::log("MainWnd: continue answer without a usable \"continueAddMove\"; %d moves as offered", offered);
    return offered;
}

bool canAfford(int priceType, int price, int64_t rubies, int64_t coins)
{
    if (priceType == 0)
        return rubies >= price;
    if (priceType == 10)
        return coins >= price;
    return false;
}

int returnCodeFor(int answerCode, int closeCode, int playMode, const std::function<int()>& clearRecord)
{
    // Comes before the clear check: with 12002 and close code 110 the result is 109 and
    // clearRecord does not run.
    if (answerCode == 12002 || answerCode == 12003)
        return 109;
    if (closeCode == 110 || closeCode == 111)
        return clearRecord ? clearRecord() : 0;
    if (playMode == GameData::kDojoMode)
        return 111;
    return 0;
}

FestScoreUp festScoreUp(int value)
{
    if (value <= 0)
        return {};
    // Upper bounds are inclusive: 720 is still level 1 with 1 percent, 721 is level 2 with 3.
    if (value <= 720)
        return { 1, 1 };
    if (value <= 1320)
        return { 2, 3 };
    if (value <= 1800)
        return { 3, 6 };
    if (value <= 2160)
        return { 4, 10 };
    return { 5, 15 };
}

std::vector<int> musicFor(int playMode, const std::string& eventId, bool superPieceMission, bool bossMission)
{
    switch (playMode) {
    case GameData::kCraftMode:
        return { 7 };
    case GameData::kFestMode:
        return { 8 };
    case GameData::kDojoMode:
        return { 6 };
    case GameData::kSugorokuMode:
        return { 9 };
    case GameData::kEventMode:
        if (eventId == "ev333" || eventId == "ev470")
            return { 10, 11 };
        if (eventId == "ev366")
            return { 14 };
        // Other events share the mission music below, where a super piece mission wins over a boss
        // mission.
        break;
    default:
        break;
    }
    if (superPieceMission)
        return { 4 };
    return { bossMission ? 5 : 3 };
}

} // namespace playend
