// The API paths the embedded server answers, in matching order, with each path's handler and the
// way its handler saves. A path whose handler is not built yet holds null and answers as a path
// without a handler.
#include "game/server/handlers/ServerHandlers.h"

namespace {

// The open paths' handlers save on their own terms; the table gives them no save column.
const ServerPath kOpenPaths[] = {
    { "/login/login", nullptr, ServerPathSave::None }, // handleLoginLogin
    { "/login/getServerUrl", nullptr, ServerPathSave::None }, // handleLoginGetServerUrl
    { "/master/getAllMasterData", handleMasterGetAllMasterData, ServerPathSave::None },
    { "/master/getMasterVersion", handleMasterGetMasterVersion, ServerPathSave::None },
    { "/player/makePlayerData", nullptr, ServerPathSave::None }, // handlePlayerMakePlayerData
    { "/news/getRecommendBannerList", handleNewsGetRecommendBannerList, ServerPathSave::None },
    { "/login/refreshToken", nullptr, ServerPathSave::None }, // handleLoginRefreshToken
};

const ServerPath kRoutedPaths[] = {
    { "/news/getInfoBannerList", handleNewsGetInfoBannerList, ServerPathSave::None },
    { "/player/getPlayerAllData", nullptr, ServerPathSave::Save }, // handlePlayerGetPlayerAllData
    { "/player/loginBonus", nullptr, ServerPathSave::Save }, // handlePlayerLoginBonus
    { "/giftbox/getGiftBoxList", nullptr, ServerPathSave::Save }, // handleGiftboxGetGiftBoxList
    { "/giftbox/getGift", nullptr, ServerPathSave::Save }, // handleGiftboxGetGift
    { "/quro/setMyQuro", nullptr, ServerPathSave::Save }, // handleQuroSetMyQuro
    { "/quro/quroDeckSave", nullptr, ServerPathSave::Save }, // handleQuroQuroDeckSave
    { "/quro/levelUpQuro", nullptr, ServerPathSave::Save }, // handleQuroLevelUpQuro
    { "/tutorial/setTutorialLog", handleTutorialSetTutorialLog, ServerPathSave::Save },
    { "/ranking/stageScoreRanking", handleRankingStageScoreRanking, ServerPathSave::None },
    { "/stagePlay/stagePlay", nullptr, ServerPathSave::Save }, // handleStagePlayStagePlay
    { "/stagePlay/setPlayStageResult", nullptr, ServerPathSave::SaveForICloud }, // handleStagePlaySetPlayStageResult
    { "/stagePlay/useSkill", nullptr, ServerPathSave::None }, // handleStagePlayUseSkill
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
    { "/stagePlay/trialStagePlay", nullptr, ServerPathSave::None }, // handleStagePlayTrialStagePlay
    { "/stagePlay/trialStagePlayResult", nullptr, ServerPathSave::SaveForICloud }, // handleStagePlayTrialStagePlayResult
    { "/stagePlay/trialStageUseSkill", nullptr, ServerPathSave::None }, // handleStagePlayTrialStageUseSkill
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
    { "/commodity/buyEventContinueBonus", nullptr, ServerPathSave::None }, // handleCommodityBuyEventContinueBonus
    { "/mapUnlock/mapUnlock", nullptr, ServerPathSave::Save }, // handleMapUnlockMapUnlock
    { "/player/setUserName", nullptr, ServerPathSave::Save }, // handlePlayerSetUserName
    { "/player/setTitleId", nullptr, ServerPathSave::Save }, // handlePlayerSetTitleId
    { "/player/setPictureId", nullptr, ServerPathSave::Save }, // handlePlayerSetPictureId
    { "/player/getPlayerEventInfo", nullptr, ServerPathSave::None }, // handlePlayerGetPlayerEventInfo
    { "/player/getEventAllAreaMissionProgress", nullptr, ServerPathSave::None }, // handlePlayerGetEventAllAreaMissionProgress
    { "/handshake/handshake", handleOk, ServerPathSave::None },
    { "/player/sendAdvertisementId", handleOk, ServerPathSave::None },
    { "/commodity/getGachaLineup", nullptr, ServerPathSave::None }, // handleCommodityGetGachaLineup
    { "/commodity/buyGacha", nullptr, ServerPathSave::SaveForICloud }, // handleCommodityBuyGacha
    { "/commodity/buySerialGacha", nullptr, ServerPathSave::SaveForICloud }, // handleCommodityBuySerialGacha
    { "/commodity/useSkipTicket", nullptr, ServerPathSave::Save }, // handleCommodityUseSkipTicket
    { "/commodity/useClearTicket", nullptr, ServerPathSave::Save }, // handleCommodityUseClearTicket
    { "/commodity/useCommodity", nullptr, ServerPathSave::Save }, // handleCommodityUseCommodity
    { "/commodity/buyCommodity", nullptr, ServerPathSave::Save }, // handleCommodityBuyCommodity
    { "/commodity/trialStageUseCommodity", nullptr, ServerPathSave::Save }, // handleCommodityTrialStageUseCommodity
    { "/commodity/trialStageBuyCommodity", nullptr, ServerPathSave::Save }, // handleCommodityTrialStageBuyCommodity
    { "/rolling/drawLotsRolling", nullptr, ServerPathSave::Save }, // handleRollingDrawLotsRolling
    { "/eventDojo/getDojoInfo", nullptr, ServerPathSave::None }, // handleEventDojoGetDojoInfo
    { "/eventDojo/dojoStagePlay", nullptr, ServerPathSave::Save }, // handleEventDojoDojoStagePlay
    { "/eventDojo/dojoUseSkill", nullptr, ServerPathSave::Save }, // handleEventDojoDojoUseSkill
    { "/eventDojo/dojoStageResult", nullptr, ServerPathSave::SaveForICloud }, // handleEventDojoDojoStageResult
    { "/eventDojo/dojoBuyCommodity", nullptr, ServerPathSave::Save }, // handleEventDojoDojoBuyCommodity
    { "/eventDojo/dojoUseCommodity", nullptr, ServerPathSave::Save }, // handleEventDojoDojoUseCommodity
    { "/eventDojo/dojoGetDropGardeningMaterial", nullptr, ServerPathSave::Save }, // handleEventDojoDojoGetDropGardeningMaterial
    { "/mission/area/getReward", handleMissionAreaGetReward, ServerPathSave::Save },
    { "/mission/beginner/getReward", handleMissionBeginnerGetReward, ServerPathSave::Save },
    { "/mission/beginner/shareNameCard", handleMissionBeginnerShareNameCard, ServerPathSave::Save },
    { "/mission/powerDaily/getPowerDailyMissionIdList", handleMissionPowerDailyGetPowerDailyMissionIdList, ServerPathSave::Save },
    { "/mission/daily/lot", handleMissionDailyLot, ServerPathSave::Save },
    { "/activity/getQuroActivityInfo", handleActivityGetQuroActivityInfo, ServerPathSave::None },
    { "/activity/useQuroActivityTicket", handleActivityUseQuroActivityTicket, ServerPathSave::Save },
    { "/zq2Debug/clearAllTutorial", nullptr, ServerPathSave::Save, false }, // handleZq2DebugClearAllTutorial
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
