// The handlers of the server's API paths (private: brings in RapidJSON). Each adds its answer
// members ("systemResultCode" last) and returns false to have the router undo the request.
#pragma once

#include "game/server/ServerHandler.h"

// Fixed answers: handshake, advertisement id, news, master data, tutorial log, ranking.
bool handleOk(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleNewsGetInfoBannerList(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleNewsGetRecommendBannerList(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleMasterGetMasterVersion(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleMasterGetAllMasterData(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleTutorialSetTutorialLog(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleRankingStageScoreRanking(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Missions.
bool handleMissionAreaGetReward(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleMissionBeginnerGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleMissionBeginnerShareNameCard(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleMissionPowerDailyGetPowerDailyMissionIdList(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleMissionDailyLot(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleMissionDinnerAreaGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Character activity.
bool handleActivityGetQuroActivityInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleActivityUseQuroActivityTicket(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
