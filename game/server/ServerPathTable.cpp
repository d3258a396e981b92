// The API paths the embedded server answers, in matching order, with each path's handler and the
// way its handler saves. A path whose handler is not built yet holds null and answers as a path
// without a handler.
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

const ServerPath kRoutedPaths[] = {
    { "/news/getInfoBannerList", handleNewsGetInfoBannerList, ServerPathSave::None },
    { "/player/getPlayerAllData", handlePlayerGetPlayerAllData, ServerPathSave::Save },
    { "/player/loginBonus", handlePlayerLoginBonus, ServerPathSave::Save },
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
    { "/dinner/dinnerStagePlay", nullptr, ServerPathSave::Save }, // handleDinnerDinnerStagePlay
    { "/dinner/dinnerStageResult", nullptr, ServerPathSave::SaveForICloud }, // handleDinnerDinnerStageResult
    { "/dinner/getPlayerDinnerInfo", nullptr, ServerPathSave::None }, // handleDinnerGetPlayerDinnerInfo
    { "/dinner/dinnerStageScoreRanking", nullptr, ServerPathSave::None }, // handleDinnerDinnerStageScoreRanking
    { "/dinner/dinnerUseSkill", nullptr, ServerPathSave::None }, // handleDinnerDinnerUseSkill
    { "/dinner/dinnerBuyCommodity", nullptr, ServerPathSave::Save }, // handleDinnerDinnerBuyCommodity
    { "/dinner/dinnerUseCommodity", nullptr, ServerPathSave::Save }, // handleDinnerDinnerUseCommodity
    { "/dinner/dinnerGetDropGardeningMaterial", nullptr, ServerPathSave::None }, // handleDinnerDinnerGetDropGardeningMaterial
    { "/dinner/dinnerMapUnlock", nullptr, ServerPathSave::Save }, // handleDinnerDinnerMapUnlock
    { "/mission/dinnerArea/getReward", handleMissionDinnerAreaGetReward, ServerPathSave::Save },
    { "/stagePlay/trialStagePlay", handleStagePlayTrialStagePlay, ServerPathSave::None },
    { "/stagePlay/trialStagePlayResult", handleStagePlayTrialStagePlayResult, ServerPathSave::SaveForICloud },
    { "/stagePlay/trialStageUseSkill", handleStagePlayTrialStageUseSkill, ServerPathSave::None },
    { "/eventArea/eventStagePlay", nullptr, ServerPathSave::Save }, // handleEventAreaEventStagePlay
    { "/eventArea/setPlayEventStageResult", nullptr, ServerPathSave::SaveForICloud }, // handleEventAreaSetPlayEventStageResult
    { "/eventArea/eventUseSkill", nullptr, ServerPathSave::None }, // handleEventAreaEventUseSkill
    { "/event/commodity/eventUseClearTicket", nullptr, ServerPathSave::Save }, // handleEventCommodityEventUseClearTicket
    { "/eventArea/eventUseCommodity", nullptr, ServerPathSave::Save }, // handleEventAreaEventUseCommodity
    { "/eventArea/setEventTutorialLog", nullptr, ServerPathSave::Save }, // handleEventAreaSetEventTutorialLog
    { "/eventArea/eventAreaMissionGetReward", nullptr, ServerPathSave::Save }, // handleEventAreaEventAreaMissionGetReward
    { "/event/getReward", nullptr, ServerPathSave::Save }, // handleEventGetReward
    { "/eventArea/eventBuyCommodity", nullptr, ServerPathSave::Save }, // handleEventAreaEventBuyCommodity
    { "/event/allAreaMissionGetReward", nullptr, ServerPathSave::Save }, // handleEventAllAreaMissionGetReward
    { "/commodity/buyEventContinueBonus", handleCommodityBuyEventContinueBonus, ServerPathSave::None },
    { "/mapUnlock/mapUnlock", handleMapUnlockMapUnlock, ServerPathSave::Save },
    { "/player/setUserName", handlePlayerSetUserName, ServerPathSave::Save },
    { "/player/setTitleId", handlePlayerSetTitleId, ServerPathSave::Save },
    { "/player/setPictureId", handlePlayerSetPictureId, ServerPathSave::Save },
    { "/player/getPlayerEventInfo", handlePlayerGetPlayerEventInfo, ServerPathSave::None },
    { "/player/getEventAllAreaMissionProgress", handlePlayerGetEventAllAreaMissionProgress, ServerPathSave::None },
    { "/handshake/handshake", handleOk, ServerPathSave::None },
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
    { "/zq2Debug/clearAllTutorial", handleZq2DebugClearAllTutorial, ServerPathSave::Save, false },
};

} // namespace

std::span<const ServerPath> openServerPaths()
{
    return kOpenPaths;
}

std::span<const ServerPath> routedServerPaths()
{
    return kRoutedPaths;
}
