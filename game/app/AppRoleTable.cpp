/*
 * Keeps the app's book of roles: which interface each role is reached through, and which feature
 * is expected to answer each call. Implementations are noted by address when they are registered
 * and unregistered, and a role counts as answered by the app when the address its accessor gives
 * now is among those noted. When a call falls back to a neutral value, the caller reports it here,
 * and the call table decides which message is logged, once per role and call. The tables are
 * constant, while the noted addresses and the logged pairs are shared state that lasts as long as
 * the program.
 */
#include "game/app/AppRoleTable.h"

#include "engine/core/CCLog.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/PurchaseRoles.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace approle {
namespace {

// Wraps a role's typed accessor in a plain function without arguments, so that roles of different
// types fit in one table column. The accessor is a template argument, so each role gets a function
// of its own and nothing has to be captured. This form is for accessors that return a reference,
// and so always gives an address, whoever is answering at the time.
template <class Role, Role& (*Get)()> const void* accessed()
{
    return static_cast<const void*>(&Get());
}
// The form for accessors that return a pointer. A null is passed through as it is, and
// isAnsweredByApp reads it as nobody answering.
template <class Role, Role* (*Get)()> const void* accessedPointer()
{
    return static_cast<const void*>(Get());
}

// Addresses the app has registered, kept as a multiset because one address may be noted more than
// once. If an object is noted twice and withdrawn once, one entry remains and it still counts as
// registered. The addresses are only compared, never followed, and the set does not own the
// objects.
std::multiset<const void*>& registered()
{
    // Built on first use, so a registration made while other static objects are still being set up
    // finds it ready. The set is changed without a lock, so registering and asking belong on one
    // thread.
    static std::multiset<const void*> set;
    return set;
}

// Keeps a call that is repeated often, such as one made each frame, from filling the log. Only
// role and call form the key, not the message: a pair first reported by noteNeutralAnswer stays
// silent if noteUnheld names it later.
void logOnce(const char* role, const char* call, const char* what)
{
    // The names are stored as strings, so pairs are compared by their text and the caller's
    // pointers need not stay valid after the call.
    static std::set<std::pair<std::string, std::string>> logged;
    // emplace reports true in second only when the pair was new; the test and the remembering are
    // one step.
    if (logged.emplace(role, call).second)
        engine::log("%s: %s %s", role, call, what);
}

} // namespace

// Each row holds the accessor itself, not the object it returned, so a role installed or replaced
// after the table was built is still seen correctly. The reference stays valid until the program
// ends.
const std::vector<RoleEntry>& roleTable()
{
    // The wrapper has to match the accessor's return type, or the row does not compile: the icon,
    // quro flow and purchase services are reached through pointers and use accessedPointer, the
    // others through references and use accessed. The names in the first two columns are plain
    // text that the compiler does not check against the types.
    static const std::vector<RoleEntry> table = {
        { "uirole::PlatformBridge", "AppPlatformBridge", true,
            accessed<uirole::PlatformBridge, uirole::platformBridge> },
        { "uirole::ImageFetcher", "AppImageFetcher", true, accessed<uirole::ImageFetcher, uirole::imageFetcher> },
        { "uirole::SoundSettings", "AppSoundSettings", true, accessed<uirole::SoundSettings, uirole::soundSettings> },
        { "uirole::WindowServices", "AppWindowServices", true,
            accessed<uirole::WindowServices, uirole::windowServices> },
        { "uirole::IconServices", "AppIconServices", true,
            accessedPointer<uirole::IconServices, uirole::iconServices> },
        { "uirole::CharacterBook", "AppCharacterBook", true, accessed<uirole::CharacterBook, uirole::characterBook> },
        { "uirole::FriendLimits", "AppFriendLimits", true, accessed<uirole::FriendLimits, uirole::friendLimits> },
        { "uirole::StageRuleChanges", "AppStageRuleChanges", true,
            accessed<uirole::StageRuleChanges, uirole::stageRuleChanges> },
        { "uirole::NoticeBoard", "AppNoticeBoard", true, accessed<uirole::NoticeBoard, uirole::noticeBoard> },
        { "uirole::Tutorials", "AppTutorials", true, accessed<uirole::Tutorials, uirole::tutorials> },
        { "uirole::BannerSource", "AppBannerSource", true, accessed<uirole::BannerSource, uirole::bannerSource> },
        { "uirole::QuroFlowServices", "AppQuroFlowServices", false,
            accessedPointer<uirole::QuroFlowServices, uirole::quroFlowServices> },
        { "uirole::EventRewards", "AppEventRewards", false, accessed<uirole::EventRewards, uirole::eventRewards> },
        { "uirole::SaleEvents", "AppSaleEvents", true, accessed<uirole::SaleEvents, uirole::saleEvents> },
        { "uirole::PictureSharing", "AppPictureSharing", true,
            accessed<uirole::PictureSharing, uirole::pictureSharing> },
        { "uirole::PurchaseServices", "AppPurchaseServices", true,
            accessedPointer<uirole::PurchaseServices, uirole::purchaseServices> },
        { "maprole::MapSession", "AppMapSession", true, accessed<maprole::MapSession, maprole::mapSession> },
        { "maprole::MapFeatureState", "AppMapFeatureState", true,
            accessed<maprole::MapFeatureState, maprole::mapFeatureState> },
        { "maprole::MapDialogs", "AppMapDialogs", true, accessed<maprole::MapDialogs, maprole::mapDialogs> },
        { "maprole::MapReturn", "AppMapReturn", true, accessed<maprole::MapReturn, maprole::mapReturn> },
        { "maprole::MapNotices", "AppMapNotices", true, accessed<maprole::MapNotices, maprole::mapNotices> },
        { "maprole::MapTutorials", "AppMapTutorials", true, accessed<maprole::MapTutorials, maprole::mapTutorials> },
        { "maprole::MapRolling", "AppMapRolling", false, accessed<maprole::MapRolling, maprole::mapRolling> },
        { "stagerole::StagePlayRequests", "GameManager", true,
            accessed<stagerole::StagePlayRequests, stagerole::stagePlayRequests> },
    };
    return table;
}

// The calls the app hands to a feature. A feature fills its rows by answering them through the
// feature host; until then each answers the neutral value.
const std::vector<FeatureCall>& featureCalls()
{
    // Rows are matched by their exact text, and the compiler checks none of it. A renamed method
    // whose row keeps the old name is no longer found, and its neutral answer is then logged as
    // missing from the table. One role may be shared between features: most of the tutorial calls
    // belong to "tutorials", but createNameEntryDialog belongs to "profile" and
    // showFriendInvitedMe to "friends". The order of the rows does not matter as long as no pair
    // is repeated.
    static const std::vector<FeatureCall> calls = {
        { "uirole::IconServices", "findFriendPicture", "friends" },
        { "uirole::NoticeBoard", "pushAnnounce", "notices" },
        { "uirole::NoticeBoard", "frontAnnounce", "notices" },
        { "uirole::NoticeBoard", "popAnnounce", "notices" },
        { "uirole::NoticeBoard", "makeSaleEndText", "notices" },
        { "uirole::NoticeBoard", "makePackEndText", "notices" },
        { "uirole::NoticeBoard", "makeGachaLimitText", "notices" },
        { "uirole::Tutorials", "startTutorial", "tutorials" },
        { "uirole::Tutorials", "isSkippedTutorial", "tutorials" },
        { "uirole::Tutorials", "endTutorial", "tutorials" },
        { "uirole::Tutorials", "nextStep", "tutorials" },
        { "uirole::Tutorials", "isPlaying", "tutorials" },
        { "uirole::Tutorials", "getCurrentStep", "tutorials" },
        { "uirole::Tutorials", "setSkipAll", "tutorials" },
        { "uirole::Tutorials", "createTalkDialog", "tutorials" },
        { "uirole::Tutorials", "createNameEntryDialog", "profile" },
        { "uirole::Tutorials", "createIconInitialDialog", "profile" },
        { "uirole::Tutorials", "isPlayingTutorial", "tutorials" },
        { "uirole::Tutorials", "isCurrentStep", "tutorials" },
        { "uirole::Tutorials", "isSelectQuroStep", "tutorials" },
        { "uirole::Tutorials", "isItemTutorialFor", "tutorials" },
        { "uirole::Tutorials", "isSpecialStageTutorial", "tutorials" },
        { "uirole::Tutorials", "isCharacterTutorial", "tutorials" },
        { "uirole::Tutorials", "canSkipTutorial", "tutorials" },
        { "uirole::Tutorials", "getRunningTutorialId", "tutorials" },
        { "uirole::Tutorials", "showFriendInvitedMe", "friends" },
        { "uirole::BannerSource", "findBanner", "notices" },
        { "uirole::BannerSource", "findActiveNotice", "notices" },
        { "uirole::BannerSource", "activeNoticesWithKey", "notices" },
        { "uirole::BannerSource", "newsBanners", "notices" },
        { "uirole::BannerSource", "resourceBaseUrl", "notices" },
        { "uirole::BannerSource", "activeSaleBanner", "shops" },
        { "uirole::BannerSource", "findGachaBanner", "gacha" },
        { "uirole::QuroFlowServices", "getSkillGrowthLevel", "gacha" },
        { "uirole::QuroFlowServices", "convertMaxedQuro", "gacha" },
        { "uirole::QuroFlowServices", "openResultDialog", "gacha" },
        { "uirole::QuroFlowServices", "openMessageDialog", "gacha" },
        { "uirole::QuroFlowServices", "playSkillLevelUp", "gacha" },
        { "uirole::QuroFlowServices", "playPowerUp", "gacha" },
        { "uirole::EventRewards", "hasFesRankingRewards", "events" },
        { "uirole::EventRewards", "getFesRankingRewardList", "events" },
        { "uirole::EventRewards", "getFesLuckyRewardList", "events" },
        { "uirole::EventRewards", "getCurrentFestTermId", "events" },
        { "uirole::EventRewards", "getEventRewardList", "events" },
        { "uirole::EventRewards", "hasCraftEvent", "craft" },
        { "uirole::EventRewards", "getCraftRankingRewardList", "craft" },
        { "uirole::SaleEvents", "getActiveSaleEventId", "shops" },
        { "uirole::SaleEvents", "hasActiveSaleEventForParam", "shops" },
        { "uirole::SaleEvents", "isOfferWallEventHeld", "shops" },
        { "uirole::SaleEvents", "getActiveSale", "shops" },
        { "uirole::SaleEvents", "getPackProductEnds", "shops" },
        { "uirole::SaleEvents", "isTutorialCleared", "gacha" },
        { "uirole::SaleEvents", "getGachaCount", "gacha" },
        { "uirole::SaleEvents", "getGachaLineupEntries", "gacha" },
        { "maprole::MapSession", "resetFriendDailySendData", "friends" },
        { "maprole::MapFeatureState", "getRainbowChallengeState", "events" },
        { "maprole::MapFeatureState", "getGachaLineups", "gacha" },
        { "maprole::MapFeatureState", "hasUnseenQuroOrBackground", "collection" },
        { "maprole::MapFeatureState", "hasFreeItemOrBoost", "shops" },
        { "maprole::MapFeatureState", "hasEventBoostList", "events" },
        { "maprole::MapFeatureState", "isEventBonusPending", "events" },
        { "maprole::MapFeatureState", "isDailyMissionLotDue", "missions" },
        { "maprole::MapFeatureState", "findFestGraceMinutes", "events" },
        { "maprole::MapFeatureState", "hasBeginnerMissions", "missions" },
        { "maprole::MapFeatureState", "isPowerDailyMissionOn", "missions" },
        { "maprole::MapFeatureState", "findRunningRainbowFlagEvent", "events" },
        { "maprole::MapFeatureState", "hasEventButtonReward", "events" },
        { "maprole::MapFeatureState", "getCurrentEventList", "events" },
        { "maprole::MapFeatureState", "getEventMasterDispOrder", "events" },
        { "maprole::MapFeatureState", "findEventPackSaleEnd", "shops" },
        { "maprole::MapFeatureState", "getEventCompletionRate", "events" },
        { "maprole::MapFeatureState", "countOpenEventMaps", "events" },
        { "maprole::MapFeatureState", "getHappyLogins", "giftbox" },
        { "maprole::MapFeatureState", "getFirstRainbowChallengeStageId", "events" },
        { "maprole::MapFeatureState", "takeBoardGamePurchasePending", "boardgame" },
        { "maprole::MapFeatureState", "isRollingDrawDue", "events" },
        { "maprole::MapFeatureState", "getEventImageBase", "events" },
        { "maprole::MapDialogs", "requestRainbowChallengeStage", "events" },
        { "maprole::MapRolling", "createResultDialog", "events" },
        { "maprole::MapRolling", "requestDrawLots", "events" },
        { "maprole::MapRolling", "getResults", "events" },
        { "maprole::MapRolling", "getSkillLane", "events" },
        { "maprole::MapDialogs", "requestGachaLineup", "gacha" },
        { "maprole::MapDialogs", "createEventListButtonDialog", "eventmodes" },
        { "maprole::MapDialogs", "requestBoardGameSkipPurchase", "boardgame" },
        { "maprole::MapReturn", "getEventMapBgm", "events" },
        { "maprole::MapReturn", "isDojoRankChanged", "dojo" },
        { "maprole::MapReturn", "countNewlyClearedDinnerChallenges", "eventmodes" },
        { "maprole::MapReturn", "getBoardGameNextStageId", "boardgame" },
        { "maprole::MapReturn", "hasGreatFlagEntry", "events" },
        { "maprole::MapNotices", "requestNoticeData", "notices" },
        { "maprole::MapNotices", "isLoginBonusPending", "giftbox" },
        { "maprole::MapNotices", "showLoginBonusDialogs", "giftbox" },
        { "maprole::MapNotices", "isDailyMissionComplete", "missions" },
        { "maprole::MapNotices", "takeJustAchievedDailyMission", "missions" },
        { "maprole::MapNotices", "hasPowerDailyMissionAchievement", "missions" },
        { "maprole::MapNotices", "getPackNoticeIds", "shops" },
        { "maprole::MapNotices", "clearAnnounceNodes", "notices" },
        { "stagerole::StagePlayRequests", "doCoinLack", "shops" },
        { "stagerole::StagePlayRequests", "doRubyLack", "shops" },
        { "stagerole::StagePlayRequests", "openCloverPlus", "shops" },
        { "stagerole::StagePlayRequests", "buyDinnerTicket", "shops" },
        // Dialogs made by class name through the directory of feature dialogs.
        { "feature dialog", "OptionDialog", "options" },
        { "feature dialog", "OptionTutorialPageDialog", "options" },
        { "feature dialog", "BannerIndexDialog", "options" },
        { "feature dialog", "OptionTutorialIndexDialog", "options" },
        { "feature dialog", "OptionBeginnerTutorialPageDialog", "options" },
        { "feature dialog", "BannerPopupDialog", "notices" },
        { "feature dialog", "BannerEventDialog", "notices" },
        { "feature dialog", "AdminMessagePopupDialog", "notices" },
        { "feature dialog", "RecommendDialog", "notices" },
        { "feature dialog", "GreeAdsDialog", "notices" },
        { "feature dialog", "CraftTutorialPageDialog", "tutorials" },
        { "feature dialog", "DojoTutorialPageDialog", "tutorials" },
        { "feature dialog", "ContinueCPTutorialDialog", "tutorials" },
        { "feature dialog", "ClearCPTutorialPageDialog", "tutorials" },
        { "feature dialog", "EventBoostTutorialDialog", "tutorials" },
        { "feature dialog", "SugorokuTutorialDialog", "tutorials" },
        { "feature dialog", "SugorokuTutorialPageDialog", "tutorials" },
        { "feature dialog", "GimmickTutorialIndexDialog", "tutorials" },
        { "feature dialog", "GimmickTutorialPopupDialog", "tutorials" },
        { "feature dialog", "CoinShopDialog", "shops" },
        { "feature dialog", "PackNewsDialog", "shops" },
        { "feature dialog", "RubyShopDialog", "shops" },
        { "feature dialog", "RubyLackDialog", "shops" },
        { "feature dialog", "MaintenanceBeforeDialog", "shops" },
        { "feature dialog", "RealGoodsAddressDialog", "shops" },
        { "feature dialog", "PackPurchaseListDialog", "shops" },
        { "feature dialog", "EventDetailDialog", "notices" },
        { "feature dialog", "EventBoostDialog", "eventmodes" },
        { "feature dialog", "DinnerChallengeClearDialog", "eventmodes" },
        { "feature dialog", "DinnerChallengeDialog", "eventmodes" },
        { "feature dialog", "QurokatuListDialog", "eventmodes" },
        { "feature dialog", "EventTreasureBoxDialog", "eventmodes" },
        { "feature dialog", "ArcadeEventListDialog", "eventmodes" },
        { "feature dialog", "EventRevivalDialog", "eventmodes" },
        { "feature dialog", "EventListButtonDialog", "eventmodes" },
        { "feature dialog", "EventFlagChallengeDialog", "eventmodes" },
        { "feature dialog", "EventGreatFlagChallengeDialog", "eventmodes" },
        { "feature dialog", "EventCollabDialog", "eventmodes" },
        { "feature dialog", "SpecialEventGetDialog", "eventmodes" },
        { "feature dialog", "SpecialEventEndDialog", "eventmodes" },
        { "feature dialog", "GogoQuroRewardDialog", "eventmodes" },
        { "feature dialog", "GogoQuroMemberFailDialog", "eventmodes" },
        { "feature dialog", "GogoQuroMemberEndDialog", "eventmodes" },
        { "feature dialog", "GogoQuroTutoEventStartDialog", "eventmodes" },
        { "feature dialog", "DailyMissionDialog", "missions" },
        { "feature dialog", "EventPowerDailyMissionAchievementDialog", "missions" },
        { "feature dialog", "GiftListDialog", "giftbox" },
        { "feature dialog", "LoginBonusDialog", "giftbox" },
        { "feature dialog", "GachaConfirmDialog", "gacha" },
        { "feature dialog", "BoxGachaConfirmDialog", "gacha" },
        { "feature dialog", "GachaPointLackDialog", "gacha" },
        { "feature dialog", "BoxGachaInfoDialog", "gacha" },
        { "feature dialog", "BoxGachaGetRewardDialog", "gacha" },
        { "feature dialog", "GachaInfoDialog", "gacha" },
        { "feature dialog", "QurokorogashiResultDialog", "events" },
        { "feature dialog", "EventRainbowFlagDialog", "events" },
        { "feature dialog", "SugorokuSkipDialog", "boardgame" },
        { "feature dialog", "SugorokuPointRewardDialog", "boardgame" },
        { "feature dialog", "SugorokuClearRewardDialog", "boardgame" },
        { "feature dialog", "DojoRankupDialog", "dojo" },
        { "feature dialog", "DojoRankRewardDialog", "dojo" },
        { "feature dialog", "DojoGetRewardDialog", "dojo" },
        { "feature dialog", "DojoRecordlistDialog", "dojo" },
        { "feature dialog", "GardenMainDialog", "garden" },
        // Scenes made by class name through the feature host.
        { "feature scene", "GachaScene", "gacha" },
        { "feature window", "CraftWnd", "craft" },
        { "feature scene", "QuroListScene", "collection" },
        // Map windows made by class name through the feature host.
        { "feature window", "SugorokuIndoorMapWnd", "boardgame" },
        { "feature window", "DojoWnd", "dojo" },
    };
    // Classes made by name use a kind such as "feature dialog", "feature scene" or "feature
    // window" in place of the role. The kind is part of the match: CraftWnd is found as a "feature
    // window" but not as a "feature scene".
    return calls;
}

// Finds the feature expected to answer a call; it does not tell whether that feature has done so.
// For "uirole::SaleEvents" and "getGachaCount" it gives "gacha", although most rows of that role
// belong to "shops".
const char* featureOf(const std::string& role, const std::string& call)
{
    // Role and call must match in the same row, since a call name alone does not settle the
    // feature. The scan goes from the top and the first match wins, so a second row for the same
    // pair would never be reached.
    for (const FeatureCall& row : featureCalls())
        if (role == row.role && call == row.call)
            return row.feature;
    // Null means that the pair is not listed, so a caller must test the result before using it as
    // text.
    return nullptr;
}

bool isAnsweredByApp(const RoleEntry& entry)
{
    // Asked anew on each call, because the object behind a role can change between two calls.
    const void* now = entry.current();
    // The null test comes first, so an empty pointer role is never taken as answered, even if a
    // null had been noted.
    return now != nullptr && registered().count(now) != 0;
}

// The address must be that of the role's interface, the same one the accessor returns. For an
// object with several base classes, the address of the whole object can differ from that of one
// base, and the comparison in isAnsweredByApp would then fail.
void noteRegistered(const void* implementation)
{
    registered().insert(implementation);
}

// Takes back one earlier noteRegistered and needs the same address. An address that was never
// noted is ignored, so a withdrawal without a registration changes nothing.
void noteUnregistered(const void* implementation)
{
    auto found = registered().find(implementation);
    // Erasing through the iterator removes a single entry; erasing by value would drop every
    // registration of this address at once.
    if (found != registered().end())
        registered().erase(found);
}

// Called where a neutral value is returned, so that the gap shows in the log. The message tells a
// known call that still waits for its feature from a pair the table does not know. Both names are
// turned into strings for the lookup, so neither may be null.
void noteNeutralAnswer(const char* role, const char* call)
{
    // The event dialogs of the map are named by their callers; any name may come.
    const bool listed = featureOf(role, call) != nullptr || std::strcmp(role, "feature dialog") == 0;
    // Any "feature dialog" gets the first message, listed or not, while an unlisted "feature
    // scene" gets the second. The names are compared with strcmp because equal texts may sit at
    // different addresses.
    logOnce(role, call,
        listed ? "has no feature answering it yet; neutral answer" : "is not in the role table; neutral answer");
}

// For a question that no feature is awaited for, because the client has no such data; the table is
// therefore not consulted. It shares the once-only memory with noteNeutralAnswer, so whichever of
// the two reports a pair first decides the line that appears in the log.
void noteUnheld(const char* role, const char* call)
{
    logOnce(role, call, "asks what the client state does not hold; neutral answer");
}

} // namespace approle
