// The handlers of the server's API paths (private: brings in RapidJSON). Each adds its answer
// members ("systemResultCode" last) and returns false to have the router undo the request.
#pragma once

#include "game/server/ServerHandler.h"

// Fixed answers: handshake, advertisement id, news, master data, tutorial log, ranking.
bool handleOk(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// The request must hold an integer "langId", otherwise the answer is kBadRequest. On success both
// banner members are present as empty arrays.
bool handleNewsGetInfoBannerList(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handlePurchaseGetPlayerPurchaseData(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// Reads nothing from the request and has no failing branch, so it returns true whatever the client
// sends.
bool handleNewsGetRecommendBannerList(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// Answers the version string that the master data manager holds at the time of the call. It does
// not load master data itself; that happens in handleMasterGetAllMasterData.
bool handleMasterGetMasterVersion(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// Takes "langId" from 1 to 3, loads the master data of that language and answers a full copy with
// its version. A missing or other language, a failed load or a document without a "masterData"
// object gives kBadRequest.
bool handleMasterGetAllMasterData(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// Needs the integers "tutorialId" and "recordType" and stores the pair through TutorialLogic, then
// saves the player data. This handler does not check the range of either number. A stage result
// can set a tutorial status as well, by its own "tutorialId".
bool handleTutorialSetTutorialLog(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// The answer does not depend on the request, not even on the stage asked for: rank 1 and three
// empty lists.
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

// Normal stages.
bool handleStagePlayStagePlay(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// Closes the play that handleStagePlayStagePlay opened. "stageId" and "stagePlaySeq" must be those
// of the player's latest start, so a start followed by another start can no longer be finished.
// After a success the play is closed, and sending the same result again gives kBadRequest.
// Refusals can come after the database has been changed, so the caller must act on a false return.
bool handleStagePlaySetPlayStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// The request names a character the player must own, or the answer is kNoRecord. It carries no
// stage: the use is credited to the stage and start time of the player's latest play, so it
// belongs between that play's start and its result. The handler makes no savePlayerData call of
// its own.
bool handleStagePlayUseSkill(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleStagePlayTrialStagePlay(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleStagePlayTrialStagePlayResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleStagePlayTrialStageUseSkill(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Commodities of a stage.
bool handleCommodityUseCommodity(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleCommodityTrialStageUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleCommodityBuyCommodity(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleCommodityTrialStageBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleCommodityBuyEventContinueBonus(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Gacha.
bool handleCommodityGetGachaLineup(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleCommodityBuyGacha(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleCommodityBuySerialGacha(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Characters.
bool handleQuroLevelUpQuro(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleQuroSetMyQuro(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleQuroQuroDeckSave(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// The daily rolling draw.
bool handleRollingDrawLotsRolling(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Skip and clear tickets.
bool handleCommodityUseSkipTicket(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleCommodityUseClearTicket(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// The dojo event.
bool handleEventDojoGetDojoInfo(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventDojoDojoStagePlay(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventDojoDojoUseSkill(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventDojoDojoStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventDojoDojoBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventDojoDojoUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventDojoDojoGetDropGardeningMaterial(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Login (open paths: the result is not used).
bool handleLoginLogin(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleLoginGetServerUrl(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleLoginRefreshToken(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// The player's creation (open path) and the whole player data.
bool handlePlayerMakePlayerData(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handlePlayerGetPlayerAllData(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Login bonus, profile and event progress queries.
bool handlePlayerLoginBonus(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handlePlayerSetUserName(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handlePlayerSetPictureId(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handlePlayerSetTitleId(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handlePlayerGetPlayerEventInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handlePlayerGetEventAllAreaMissionProgress(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Gift box.
bool handleGiftboxGetGiftBoxList(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleGiftboxGetGift(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Map unlock and the debug tutorial reset.
bool handleMapUnlockMapUnlock(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleZq2DebugClearAllTutorial(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Event stages, their items, tickets and tutorial log, and event rewards.
bool handleEventAreaEventStagePlay(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventAreaEventUseSkill(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventAreaSetPlayEventStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventCommodityEventUseClearTicket(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventAreaEventUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventAreaEventBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventAreaSetEventTutorialLog(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventAreaEventAreaMissionGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventGetReward(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventAllAreaMissionGetReward(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// Dinner stages, the dinner state, its items and map unlocks.
bool handleDinnerDinnerStagePlay(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerDinnerStageResult(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerGetPlayerDinnerInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerDinnerStageScoreRanking(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerDinnerUseSkill(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerDinnerBuyCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerDinnerUseCommodity(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerDinnerGetDropGardeningMaterial(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleDinnerDinnerMapUnlock(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// The map's stage information of rainbow challenges and map pouches: always empty here.
bool handleEventRainbowChallengeStageInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventMapPouchStageInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleEventDinnerMapPouchStageInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleGogoQuroGetGogoQuroInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
