// Handlers that answer fixed or nearly fixed content: the server has no news, no advertising
// partner and no other players.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/TutorialLogic.h"

using namespace serverhandlers;

// The parameters stay unnamed because the shared handler signature demands them while the answer
// needs neither the server nor the request.
bool handleOk(InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    addResultCode(answer, kSuccess);
    return true;
}

bool handleNewsGetInfoBannerList(
    InsideServer& /*server*/, const rapidjson::Document& request, rapidjson::Document& answer)
{
    // The member must be there and be an integer, but its value has no influence on the answer.
    if (!checkedjson::hasInt(request, "langId"))
        return fail(answer, kBadRequest);
    auto& allocator = answer.GetAllocator();
    // The lists are added as empty arrays rather than left out, so the client finds both members.
    answer.AddMember("infoBannerList", emptyArray(), allocator);
    answer.AddMember("adminMessageList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

bool handleNewsGetRecommendBannerList(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    answer.AddMember("recommendBannerList", emptyArray(), answer.GetAllocator());
    addResultCode(answer, kSuccess);
    return true;
}

bool handleMasterGetMasterVersion(
    InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    // The local string keeps the characters alive while RapidJSON reads them through c_str. The
    // Value constructor that takes an allocator copies them, so the answer does not point into
    // this function's stack.
    const std::string version = server.getMasterData().getMasterVersion();
    answer.AddMember("masterVersion", rapidjson::Value(version.c_str(), answer.GetAllocator()), answer.GetAllocator());
    addResultCode(answer, kSuccess);
    return true;
}

bool handleMasterGetAllMasterData(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    ServerMasterDataManager& master = server.getMasterData();
    // The default 0 lies outside the accepted range 1 to 3, so a missing langId cannot pass for a
    // language.
    const std::int32_t language = checkedjson::getInt(request, "langId", 0);
    // The tests run from left to right, so load is reached for languages 1 to 3 alone. A langId of
    // 4 makes loaded false without touching the manager.
    const bool loaded
        = checkedjson::hasInt(request, "langId") && language >= 1 && language <= 3 && master.load(language);
    // Fetched after load, so that this is the document as load left it. Without a document, data
    // stays null and the request is refused below.
    const rapidjson::Document* document = master.getMasterDocument();
    const rapidjson::Value* data = document ? checkedjson::findObject(*document, "masterData") : nullptr;
    // Both conditions are needed. The manager may still hold a document from an earlier request,
    // and testing data alone would answer that one to a client whose own language was refused.
    if (!loaded || !data)
        return fail(answer, kBadRequest);
    auto& allocator = answer.GetAllocator();
    // In this handler the result code goes in ahead of the version and the data.
    addResultCode(answer, kSuccess);
    const std::string version = master.getMasterVersion();
    answer.AddMember("masterVersion", rapidjson::Value(version.c_str(), allocator), allocator);
    // A deep copy into the answer's allocator. Adding the value itself would move it out of the
    // manager's document and leave that one without its data. The price is a second copy of the
    // whole master data in memory while the answer lives.
    answer.AddMember("masterData", rapidjson::Value(*data, allocator), allocator);
    return true;
}

bool handleTutorialSetTutorialLog(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    // Both members are checked before the status is set, so a request with one of them missing
    // changes nothing.
    if (!checkedjson::hasInt(request, "tutorialId") || !checkedjson::hasInt(request, "recordType"))
        return fail(answer, kBadRequest);
    server.getTutorialLogic().setTutorialStatus(
        checkedjson::getInt(request, "tutorialId"), checkedjson::getInt(request, "recordType"));
    addResultCode(answer, kSuccess);
    // Saved after the status is set, so that the new status is part of what is stored.
    server.savePlayerData(server.getNow());
    return true;
}

bool handleRankingStageScoreRanking(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    answer.AddMember("worldRank", 1, allocator);
    answer.AddMember("friendRanking", emptyArray(), allocator);
    answer.AddMember("worldRecordPlayer", emptyArray(), allocator);
    answer.AddMember("monthlyBestScorePlayer", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}
