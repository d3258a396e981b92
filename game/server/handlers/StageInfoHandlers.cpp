// The stage information of a map's rainbow challenges and map pouches. This server places none:
// each answers an empty list, so that the map, which opens inside these answers' callbacks,
// always opens.
#include "game/server/handlers/ServerHandlers.h"

#include "game/server/handlers/HandlerSupport.h"

using namespace serverhandlers;

namespace {

bool answerEmpty(rapidjson::Document& answer, const char* flagName, const char* listName)
{
    auto& allocator = answer.GetAllocator();
    answer.AddMember(rapidjson::StringRef(flagName), 0, allocator);
    answer.AddMember(rapidjson::StringRef(listName), emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

} // namespace

bool handleEventRainbowChallengeStageInfo(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    return answerEmpty(answer, "lotteryFlag", "rainbowFlagStageList");
}

bool handleEventMapPouchStageInfo(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    return answerEmpty(answer, "settingFlag", "mapPouchStageList");
}

bool handleEventDinnerMapPouchStageInfo(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    return answerEmpty(answer, "settingFlag", "mapPouchDinnerStageList");
}

// No gogo run is held here: no counts and nobody in the run, so a member dialog shows an empty
// run rather than an error.
bool handleGogoQuroGetGogoQuroInfo(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    for (const char* count : { "serialClearCount", "playerNum", "failedPlayerNum" })
        answer.AddMember(rapidjson::StringRef(count), 0, allocator);
    answer.AddMember("clearKeepingPlayerList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}
