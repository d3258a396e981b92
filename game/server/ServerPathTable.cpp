// The API paths the embedded server answers, in matching order, with each path's handler and the
// way its handler saves. A path whose handler is not built yet holds null and answers as a path
// without a handler.
#include "game/server/handlers/FriendHandlers.h"
#include "game/server/handlers/ServerHandlers.h"

namespace {

// The open paths' handlers save on their own terms; the table gives them no save column.
const ServerPath kOpenPaths[] = {
    { "/login/login", handleLoginLogin, ServerPathSave::None },
    { "/login/getServerUrl", handleLoginGetServerUrl, ServerPathSave::None },
    { "/master/getAllMasterData", handleMasterGetAllMasterData, ServerPathSave::None },
    { "/master/getMasterVersion", handleMasterGetMasterVersion, ServerPathSave::None },
    { "/player/makePlayerData", handlePlayerMakePlayerData, ServerPathSave::None },
    { "/news/getRecommendBannerList", handleNewsGetRecommendBannerList, ServerPathSave::None },
    { "/login/refreshToken", handleLoginRefreshToken, ServerPathSave::None },
};

// The columns are path, handler, save and resultUsed, which is true where a row omits it. Only the
// last row sets it to false, so a failure there keeps its changes and still gets the common lists.
// The router does not act on the save column: changing it here does not make route save anything.
// SaveForICloud stands on the five stage result paths and the two gacha purchases. Some rows share
// a handler, such as sendOffer, stopOffer and friendCancel, so a change to handleFriendTargetOnly
// reaches all three.
const ServerPath kRoutedPaths[] = {
    { "/news/getInfoBannerList", handleNewsGetInfoBannerList, ServerPathSave::None },
    { "/player/getPlayerAllData", handlePlayerGetPlayerAllData, ServerPathSave::Save },
    { "/player/loginBonus", handlePlayerLoginBonus, ServerPathSave::Save },
    { "/purchase/getPlayerPurchaseData", handlePurchaseGetPlayerPurchaseData, ServerPathSave::None },
    { "/giftbox/getGiftBoxList", handleGiftboxGetGiftBoxList, ServerPathSave::Save },
    { "/giftbox/getGift", handleGiftboxGetGift, ServerPathSave::Save },
    { "/quro/setMyQuro", handleQuroSetMyQuro, ServerPathSave::Save },
    { "/quro/quroDeckSave", handleQuroQuroDeckSave, ServerPathSave::Save },
    { "/quro/levelUpQuro", handleQuroLevelUpQuro, ServerPathSave::Save },
    { "/tutorial/setTutorialLog", handleTutorialSetTutorialLog, ServerPathSave::Save },
    { "/ranking/stageScoreRanking", handleRankingStageScoreRanking, ServerPathSave::None },
    { "/stagePlay/stagePlay", handleStagePlayStagePlay, ServerPathSave::Save },
    { "/stagePlay/setPlayStageResult", handleStagePlaySetPlayStageResult, ServerPathSave::SaveForICloud },
    { "/stagePlay/useSkill", handleStagePlayUseSkill, ServerPathSave::None },
    { "/dinner/dinnerStagePlay", handleDinnerDinnerStagePlay, ServerPathSave::Save },
    { "/dinner/dinnerStageResult", handleDinnerDinnerStageResult, ServerPathSave::SaveForICloud },
    { "/dinner/getPlayerDinnerInfo", handleDinnerGetPlayerDinnerInfo, ServerPathSave::None },
    { "/dinner/dinnerStageScoreRanking", handleDinnerDinnerStageScoreRanking, ServerPathSave::None },
    { "/dinner/dinnerUseSkill", handleDinnerDinnerUseSkill, ServerPathSave::None },
    { "/dinner/dinnerBuyCommodity", handleDinnerDinnerBuyCommodity, ServerPathSave::Save },
    { "/dinner/dinnerUseCommodity", handleDinnerDinnerUseCommodity, ServerPathSave::Save },
    { "/dinner/dinnerGetDropGardeningMaterial", handleDinnerDinnerGetDropGardeningMaterial, ServerPathSave::None },
    { "/dinner/dinnerMapUnlock", handleDinnerDinnerMapUnlock, ServerPathSave::Save },
    { "/mission/dinnerArea/getReward", handleMissionDinnerAreaGetReward, ServerPathSave::Save },
    { "/stagePlay/trialStagePlay", handleStagePlayTrialStagePlay, ServerPathSave::None },
    { "/stagePlay/trialStagePlayResult", handleStagePlayTrialStagePlayResult, ServerPathSave::SaveForICloud },
    { "/stagePlay/trialStageUseSkill", handleStagePlayTrialStageUseSkill, ServerPathSave::None },
    { "/eventArea/eventStagePlay", handleEventAreaEventStagePlay, ServerPathSave::Save },
    { "/eventArea/setPlayEventStageResult", handleEventAreaSetPlayEventStageResult, ServerPathSave::SaveForICloud },
    { "/eventArea/eventUseSkill", handleEventAreaEventUseSkill, ServerPathSave::None },
    { "/event/commodity/eventUseClearTicket", handleEventCommodityEventUseClearTicket, ServerPathSave::Save },
    { "/eventArea/eventUseCommodity", handleEventAreaEventUseCommodity, ServerPathSave::Save },
    { "/eventArea/setEventTutorialLog", handleEventAreaSetEventTutorialLog, ServerPathSave::Save },
    { "/eventArea/eventAreaMissionGetReward", handleEventAreaEventAreaMissionGetReward, ServerPathSave::Save },
    { "/event/getReward", handleEventGetReward, ServerPathSave::Save },
    { "/eventArea/eventBuyCommodity", handleEventAreaEventBuyCommodity, ServerPathSave::Save },
    { "/event/allAreaMissionGetReward", handleEventAllAreaMissionGetReward, ServerPathSave::Save },
    { "/commodity/buyEventContinueBonus", handleCommodityBuyEventContinueBonus, ServerPathSave::None },
    { "/mapUnlock/mapUnlock", handleMapUnlockMapUnlock, ServerPathSave::Save },
    { "/player/setUserName", handlePlayerSetUserName, ServerPathSave::Save },
    { "/player/setTitleId", handlePlayerSetTitleId, ServerPathSave::Save },
    { "/player/setPictureId", handlePlayerSetPictureId, ServerPathSave::Save },
    { "/player/getPlayerEventInfo", handlePlayerGetPlayerEventInfo, ServerPathSave::None },
    { "/player/getEventAllAreaMissionProgress", handlePlayerGetEventAllAreaMissionProgress, ServerPathSave::None },
    { "/handshake/handshake", handleOk, ServerPathSave::None },
    { "/friend/friendList", handleFriendFriendList, ServerPathSave::None },
    { "/friend/friendOfferList", handleFriendFriendOfferList, ServerPathSave::None },
    { "/friend/searchFriend", handleFriendSearchFriend, ServerPathSave::None },
    { "/friend/replyFriendOffer", handleFriendReplyFriendOffer, ServerPathSave::None },
    { "/friend/sendOffer", handleFriendTargetOnly, ServerPathSave::None },
    { "/friend/stopOffer", handleFriendTargetOnly, ServerPathSave::None },
    { "/friend/friendCancel", handleFriendTargetOnly, ServerPathSave::None },
    { "/friend/replyGift", handleFriendReplyGift, ServerPathSave::None },
    { "/friend/requestClover", handleFriendCloverSend, ServerPathSave::None },
    { "/friend/presentClover", handleFriendCloverSend, ServerPathSave::None },
    { "/friend/requestMapUnlock", handleFriendRequestMapUnlock, ServerPathSave::None },
    { "/player/checkBadge", handleOk, ServerPathSave::None },
    { "/player/sendAdvertisementId", handleOk, ServerPathSave::None },
    { "/commodity/getGachaLineup", handleCommodityGetGachaLineup, ServerPathSave::None },
    { "/commodity/buyGacha", handleCommodityBuyGacha, ServerPathSave::SaveForICloud },
    { "/commodity/buySerialGacha", handleCommodityBuySerialGacha, ServerPathSave::SaveForICloud },
    { "/commodity/useSkipTicket", handleCommodityUseSkipTicket, ServerPathSave::Save },
    { "/commodity/useClearTicket", handleCommodityUseClearTicket, ServerPathSave::Save },
    { "/commodity/useCommodity", handleCommodityUseCommodity, ServerPathSave::Save },
    { "/commodity/buyCommodity", handleCommodityBuyCommodity, ServerPathSave::Save },
    { "/commodity/trialStageUseCommodity", handleCommodityTrialStageUseCommodity, ServerPathSave::Save },
    { "/commodity/trialStageBuyCommodity", handleCommodityTrialStageBuyCommodity, ServerPathSave::Save },
    { "/rolling/drawLotsRolling", handleRollingDrawLotsRolling, ServerPathSave::Save },
    { "/eventDojo/getDojoInfo", handleEventDojoGetDojoInfo, ServerPathSave::None },
    { "/eventDojo/dojoStagePlay", handleEventDojoDojoStagePlay, ServerPathSave::Save },
    { "/eventDojo/dojoUseSkill", handleEventDojoDojoUseSkill, ServerPathSave::Save },
    { "/eventDojo/dojoStageResult", handleEventDojoDojoStageResult, ServerPathSave::SaveForICloud },
    { "/eventDojo/dojoBuyCommodity", handleEventDojoDojoBuyCommodity, ServerPathSave::Save },
    { "/eventDojo/dojoUseCommodity", handleEventDojoDojoUseCommodity, ServerPathSave::Save },
    { "/eventDojo/dojoGetDropGardeningMaterial", handleEventDojoDojoGetDropGardeningMaterial, ServerPathSave::Save },
    { "/mission/area/getReward", handleMissionAreaGetReward, ServerPathSave::Save },
    { "/mission/beginner/getReward", handleMissionBeginnerGetReward, ServerPathSave::Save },
    { "/mission/beginner/shareNameCard", handleMissionBeginnerShareNameCard, ServerPathSave::Save },
    { "/mission/powerDaily/getPowerDailyMissionIdList", handleMissionPowerDailyGetPowerDailyMissionIdList, ServerPathSave::Save },
    { "/mission/daily/lot", handleMissionDailyLot, ServerPathSave::Save },
    { "/activity/getQuroActivityInfo", handleActivityGetQuroActivityInfo, ServerPathSave::None },
    { "/activity/useQuroActivityTicket", handleActivityUseQuroActivityTicket, ServerPathSave::Save },
    { "/event/rainbowChallengeStageInfo", handleEventRainbowChallengeStageInfo, ServerPathSave::None },
    { "/event/mapPouchStageInfo", handleEventMapPouchStageInfo, ServerPathSave::None },
    { "/event/dinnerMapPouchStageInfo", handleEventDinnerMapPouchStageInfo, ServerPathSave::None },
    { "/gogoQuro/getGogoQuroInfo", handleGogoQuroGetGogoQuroInfo, ServerPathSave::None },
    { "/zq2Debug/clearAllTutorial", handleZq2DebugClearAllTutorial, ServerPathSave::Save, false },
};

} // namespace

// The router searches this table first, so a path listed here hides the same path in the routed
// table. "/player/makePlayerData" has to be here: the routed table is reached only with a
// consistent player, and without one the request would come back unanswered. The price is that
// these handlers run with no snapshot behind them, so one that fails halfway must leave the
// database in order by itself.
std::span<const ServerPath> openServerPaths()
{
    // The span takes its length from the array, so a new row needs no count to be updated. The
    // array lives as long as the program, which keeps the row pointers the router holds valid.
    return kOpenPaths;
}

// Searched only after the open table gave no match and the player check and bookkeeping are done.
// A URL ending in "/friend/stopOffer", for example, matches no open row, passes the player check,
// gets its snapshot and daily updates, and then reaches handleFriendTargetOnly. If that returns
// false, the snapshot is restored and no common lists are added. On a path marked None, the
// bookkeeping of a successful request stays in memory, since route itself writes no file.
std::span<const ServerPath> routedServerPaths()
{
    // Every row here has a handler at present, so the router's code for a missing handler comes
    // from URLs that match neither table. A row may still hold null, because route checks the
    // handler before calling it.
    return kRoutedPaths;
}
