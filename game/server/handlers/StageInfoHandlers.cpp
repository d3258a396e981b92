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
