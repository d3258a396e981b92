// GameManager: the requests and tutorial tables of the current play mode. The modes are tested in
// the order fest, event, dinner, dojo, craft, board game; anything else is normal play.
#include "game/app/GameManager.h"

#include "game/app/AppRoleTable.h"

#include "game/api/ClientState.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/api/TutorialTables.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"
#include "game/ui/UiFrameRoles.h"

// Sends each in-play request to the HttpInfo call that belongs to the current play mode, and
// answers tutorial questions from whichever tables are in use. The six mode switches ask
// playMode() at the moment of the call and keep no copy, so a change of mode takes effect with the
// next request. Tutorial look-ups go straight to tutorialtables, while tutorial logs pick their
// receiver through usesEventTutorials(). The shop methods at the end first look for a registered
// StagePlayRequests answerer and fall back to the StagePlayRequests version when there is none.
void GameManager::reqStagePlay(int32_t stageId, const IntList& useCommodityIds, const IntList& movieCommodityIds,
    const IntList& freeUseCommodityIds, bool discount, bool forcePlay, const Callback& callback)
{
    // Guarded by hasPlayerData(), so a stage start without player data skips the update and still
    // sends its request. It runs ahead of the switch, so the update is made before any mode's
    // request goes out.
    if (hasPlayerData())
        getPlayerData()->updateEventBoostQuroList();
    HttpInfo* http = getHttpInfo();
    // Each case returns, so exactly one request leaves per call. A mode without a case of its own
    // lands in default and is sent as normal play; a new mode therefore needs a case here and in
    // the five switches below.
    switch (playMode()) {
    case GameData::kFestMode:
        return http->reqFestStagePlay(
            stageId, useCommodityIds, movieCommodityIds, freeUseCommodityIds, discount, forcePlay, callback);
    case GameData::kEventMode:
        return http->reqEventStagePlay(
            stageId, useCommodityIds, movieCommodityIds, freeUseCommodityIds, discount, forcePlay, callback);
    case GameData::kDojoMode:
        // The dojo request is the only one here that takes no stage id; stageId is dropped in this
        // mode.
        return http->reqDojoStagePlay(
            useCommodityIds, movieCommodityIds, freeUseCommodityIds, discount, forcePlay, callback);
    case GameData::kCraftMode:
        return http->reqCraftStagePlay(
            stageId, useCommodityIds, movieCommodityIds, freeUseCommodityIds, discount, forcePlay, callback);
    case GameData::kDinnerMode:
        return http->reqDinnerStagePlay(
            stageId, useCommodityIds, movieCommodityIds, freeUseCommodityIds, discount, forcePlay, callback);
    case GameData::kSugorokuMode:
        return http->reqSugorokuStagePlay(
            stageId, useCommodityIds, movieCommodityIds, freeUseCommodityIds, discount, forcePlay, callback);
    default:
        return http->reqStagePlay(
            stageId, useCommodityIds, movieCommodityIds, freeUseCommodityIds, discount, forcePlay, callback);
    }
}

// The stage id is not passed in any mode; only the callback and the result type go on. The event
// and normal cases call methods with "SetPlay" in their names, so a search for one naming pattern
// does not find all seven targets.
void GameManager::reqStageResult(const Callback& callback, int32_t resultType)
{
    HttpInfo* http = getHttpInfo();
    switch (playMode()) {
    case GameData::kFestMode:
        return http->reqFestStageResult(callback, resultType);
    case GameData::kEventMode:
        return http->reqSetPlayEventStageResult(callback, resultType);
    case GameData::kDojoMode:
        return http->reqDojoStageResult(callback, resultType);
    case GameData::kCraftMode:
        return http->reqCraftStageResult(callback, resultType);
    case GameData::kDinnerMode:
        return http->reqDinnerStageResult(callback, resultType);
    case GameData::kSugorokuMode:
        return http->reqSugorokuStageResult(callback, resultType);
    default:
        return http->reqSetPlayStageResult(callback, resultType);
    }
}

// There is no callback to pass, so a caller learns nothing here about how the request ended.
void GameManager::reqUseSkill(int32_t quroId)
{
    HttpInfo* http = getHttpInfo();
    switch (playMode()) {
    case GameData::kFestMode:
        return http->reqFestUseSkill(quroId);
    case GameData::kEventMode:
        return http->reqEventUseSkill(quroId);
    case GameData::kDojoMode:
        return http->reqDojoUseSkill(quroId);
    case GameData::kCraftMode:
        return http->reqCraftUseSkill(quroId);
    case GameData::kDinnerMode:
        return http->reqDinnerUseSkill(quroId);
    case GameData::kSugorokuMode:
        return http->reqSugorokuUseSkill(quroId);
    default:
        return http->reqUseSkill(quroId);
    }
}

void GameManager::reqGetDropGardeningMaterial(const Callback& callback)
{
    HttpInfo* http = getHttpInfo();
    switch (playMode()) {
    case GameData::kFestMode:
        return http->reqFestGetDropGardeningMaterial(callback);
    case GameData::kEventMode:
        return http->reqEventGetDropGardeningMaterial(callback);
    case GameData::kDojoMode:
        return http->reqDojoGetDropGardeningMaterial(callback);
    case GameData::kCraftMode:
        return http->reqCraftGetDropGardeningMaterial(callback);
    case GameData::kDinnerMode:
        return http->reqDinnerGetDropGardeningMaterial(callback);
    case GameData::kSugorokuMode:
        return http->reqSugorokuGetDropGardeningMaterial(callback);
    default:
        return http->reqGetDropGardeningMaterial(callback);
    }
}

// The discount flag goes on unchanged in all modes; no price or stock is checked here.
void GameManager::reqBuyCommodity(const Callback& callback, int32_t commodityId, bool discount)
{
    HttpInfo* http = getHttpInfo();
    switch (playMode()) {
    case GameData::kFestMode:
        return http->reqFestBuyCommodity(callback, commodityId, discount);
    case GameData::kEventMode:
        return http->reqEventBuyCommodity(callback, commodityId, discount);
    case GameData::kDojoMode:
        return http->reqDojoBuyCommodity(callback, commodityId, discount);
    case GameData::kCraftMode:
        return http->reqCraftBuyCommodity(callback, commodityId, discount);
    case GameData::kDinnerMode:
        return http->reqDinnerBuyCommodity(callback, commodityId, discount);
    case GameData::kSugorokuMode:
        // The board game call takes a fourth argument, which is fixed to 0 on this road. A caller
        // that needs another value has to call HttpInfo itself.
        return http->reqSugorokuBuyCommodity(callback, commodityId, discount, 0);
    default:
        return http->reqBuyCommodity(callback, commodityId, discount);
    }
}

void GameManager::reqUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem)
{
    HttpInfo* http = getHttpInfo();
    switch (playMode()) {
    case GameData::kFestMode:
        return http->reqFestUseCommodity(callback, commodityId, freeItem);
    case GameData::kEventMode:
        return http->reqEventUseCommodity(callback, commodityId, freeItem);
    case GameData::kDojoMode:
        return http->reqDojoUseCommodity(callback, commodityId, freeItem);
    case GameData::kCraftMode:
        return http->reqCraftUseCommodity(callback, commodityId, freeItem);
    case GameData::kDinnerMode:
        return http->reqDinnerUseCommodity(callback, commodityId, freeItem);
    case GameData::kSugorokuMode:
        return http->reqSugorokuUseCommodity(callback, commodityId, freeItem);
    default:
        return http->reqUseCommodity(callback, commodityId, freeItem);
    }
}

// Goes directly to HttpInfo, whereas reqSetTutorialLogOnHolder hands the same three arguments to
// the tutorial info object in the client state. Both make the same event or normal choice.
void GameManager::reqSetTutorialLog(const Callback& callback, int32_t tutorialId, int32_t recordType)
{
    HttpInfo* http = getHttpInfo();
    if (usesEventTutorials())
        return http->reqSetEventTutorialLog(callback, tutorialId, recordType);
    return http->reqSetTutorialLog(callback, tutorialId, recordType);
}

// Asks tutorialtables, the same place that serves the look-ups below, so that a log is sent for
// the kind of table its tutorial id was read from. A separate test here could let the two drift
// apart.
bool GameManager::usesEventTutorials() const
{
    return tutorialtables::usesEventTables();
}

// The receiver is the event or the normal tutorial info held by _state, which must be set by then,
// as it is used without a null test.
void GameManager::reqSetTutorialLogOnHolder(const Callback& callback, int32_t tutorialId, int32_t recordType)
{
    if (usesEventTutorials())
        return _state->getEventTutorialInfo()->reqSetTutorialLog(callback, tutorialId, recordType);
    _state->getTutorialInfo()->reqSetTutorialLog(callback, tutorialId, recordType);
}

const TutorialMast* GameManager::getTutorialMast(int32_t tutorialId)
{
    return tutorialtables::findStep(tutorialId);
}

// Gives the whole text list of a tutorial id, while findTutorialText picks a single row by its
// seq. The rows are const and reached through a pointer, so callers read them in place and must
// not delete them.
const MastList<TutorialTextMast>* GameManager::getTutorialList(int32_t tutorialId)
{
    return tutorialtables::getTexts(tutorialId);
}

const TutorialMast* GameManager::findTutorial(int32_t group, int32_t stageId)
{
    return tutorialtables::findTutorial(group, stageId);
}

// Restricts findTutorial to five groups; any other group gives null without a look-up. The
// optional flag tells whether the row came from the normal tables, and a caller without interest
// in it passes null.
const TutorialMast* GameManager::findTutorialOfGroup(int32_t group, int32_t stageId, bool* fromNormalHolder)
{
    // Set before the group test, so the early return for a foreign group leaves the caller's flag
    // defined as well.
    if (fromNormalHolder != nullptr)
        *fromNormalHolder = false;
    switch (group) {
    case kTutorialStageDialog:
    case kTutorialPuzzle:
    case kTutorialMap:
    case kTutorialMapUnlock:
    case kTutorialAfterMapUnlock:
        break;
    default:
        return nullptr;
    }
    const TutorialMast* row = findTutorial(group, stageId);
    // True needs both a row and the normal tables. A row from the event tables gives false, and so
    // does no row at all, so a false flag alone does not mean "not found": the returned pointer
    // tells that.
    if (fromNormalHolder != nullptr)
        *fromNormalHolder = row != nullptr && !usesEventTutorials();
    return row;
}

const TutorialMast* GameManager::headOfTutorial(int32_t tutorialId)
{
    return tutorialtables::headOf(tutorialId);
}

const TutorialMast* GameManager::nextTutorialStep(int32_t tutorialId)
{
    return tutorialtables::nextStepOf(tutorialId);
}

const TutorialMast* GameManager::findTapGuideStep(int32_t tutorialId)
{
    return tutorialtables::findTapGuideStep(tutorialId);
}

const TutorialTextMast* GameManager::findTutorialText(int32_t tutorialId, int32_t seq)
{
    return tutorialtables::getText(tutorialId, seq);
}

// Asks the user interface about the present moment, unlike isTutorialCleared, which asks the
// tables about one tutorial id.
bool GameManager::isTutorialPlaying()
{
    return uirole::tutorials().isPlaying();
}

bool GameManager::isTutorialCleared(int32_t tutorialId)
{
    return tutorialtables::isCleared(tutorialId);
}

namespace {
// The role name under which the answerer is looked up. It is plain text, so the compiler does not
// notice if it stops matching the name used elsewhere.
constexpr const char* kStageRole = "stagerole::StagePlayRequests";
// Finds the answerer for one shop call, or null, which every caller below tests. The call argument
// is the name of the calling method and has to be kept in step by hand when a method is copied or
// renamed.
stagerole::StagePlayRequests* shopAnswer(const char* call)
{
    return approle::featureAnswerer<stagerole::StagePlayRequests>(kStageRole, call);
}
} // namespace

// Exactly one side handles the call, so onBuy and onCancel are handed over once and never to both.
// The qualified name in the else branch picks the StagePlayRequests version rather than this
// override, which would otherwise call itself again.
void GameManager::doCoinLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel)
{
    if (stagerole::StagePlayRequests* shop = shopAnswer("doCoinLack"))
        shop->doCoinLack(window, onBuy, onCancel);
    else
        StagePlayRequests::doCoinLack(window, onBuy, onCancel);
}

void GameManager::doRubyLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel)
{
    if (stagerole::StagePlayRequests* shop = shopAnswer("doRubyLack"))
        shop->doRubyLack(window, onBuy, onCancel);
    else
        StagePlayRequests::doRubyLack(window, onBuy, onCancel);
}

void GameManager::openCloverPlus(BaseWnd* window)
{
    if (stagerole::StagePlayRequests* shop = shopAnswer("openCloverPlus"))
        shop->openCloverPlus(window);
    else
        StagePlayRequests::openCloverPlus(window);
}

// Follows the same pattern as doCoinLack: both callbacks go on untouched, and this method calls
// neither of them itself.
void GameManager::buyDinnerTicket(
    BaseWnd* window, const std::function<void()>& onBought, const std::function<void()>& onNotBought)
{
    if (stagerole::StagePlayRequests* shop = shopAnswer("buyDinnerTicket"))
        shop->buyDinnerTicket(window, onBought, onNotBought);
    else
        StagePlayRequests::buyDinnerTicket(window, onBought, onNotBought);
}
