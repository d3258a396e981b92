/*
 * Runs the dialog shown before a stage, from laying out its buttons to sending the play request
 * and closing with a result code. A tap on play is checked first; under a retry, the result of the
 * play being left goes out before the new one. The request then passes through startStagePlay, the
 * rainbow check where it applies, reqStagePlay and sendPlayRequest, and onStagePlayAnswer picks
 * the outcome. The prices of the chosen items stay pending in the player data until success books
 * them or a failure or close clears them. Answers arrive through callbacks that may outlive the
 * dialog, so the request callbacks test a shared pointer before touching it.
 */
#include "game/puzzle/screen/StageInfoDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialTables.h"
#include "game/master/StageMast.h"
#include "game/master/TutorialMast.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StagePlayFlow.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <new>

namespace {

using playscreen::gameData;
using playscreen::playerData;
using playscreen::post;
using playscreen::serverTime;

// The trigger of the lessons that start when a stage's dialog opens.
constexpr int32_t kStageDialogTrigger = 1;

} // namespace

int32_t StageInfoDialog::currentStageOfMode()
{
    const GameData* game = gameData();
    return game != nullptr ? game->getCurrentStageId() : 0;
}

StageInfoDialog* StageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) StageInfoDialog(), stageId);
}

bool StageInfoDialog::isDinner() const
{
    const GameData* game = gameData();
    return game != nullptr && game->getPlayMode() == GameData::kDinnerMode;
}

bool StageInfoDialog::isBossLook() const
{
    return isBossStage(stageId);
}

namespace {
// Dinner rules out the campaign look. The map flags are asked about for boss stages only, so
// "extended" never appears without "boss".
stageflow::StageLook lookOf(const StageInfoDialog& dialog, bool boss)
{
    stageflow::StageLook look;
    look.dinner = dialog.isDinner();
    look.campaign = !look.dinner && dialog.getClearCampaignEvent() != nullptr;
    look.boss = boss;
    look.extended = boss && ClientState::services()->isMapAllFlaggedForMode(dialog.getStageId());
    return look;
}
} // namespace

// Worked out afresh on each call. The project file, pack, animation and content part all come from
// this one result, which keeps them matching one another.
stageflow::StageResources StageInfoDialog::resources() const
{
    // Stays at its defaults outside the board-game variant.
    stageflow::BoardGameLook board;
    if (getVariant() == stageflow::StageVariant::Sugoroku) {
        const SugorokuInfo* sugoroku = SugorokuInfo::getInstance();
        board.stopStage = sugoroku != nullptr && sugoroku->isStopStage();
        // The stage's value in the board-game mode is its number; a stage without a row counts 0.
        const StageMast* row = findStageMast(stageId);
        board.stageValue = row != nullptr ? row->stageNumber : 0;
    }
    return stageflow::variantResources(getVariant(), lookOf(*this, isBossLook()), board);
}

std::string StageInfoDialog::getProjectFile() const
{
    return resources().projectFile;
}

std::string StageInfoDialog::getDataKey() const
{
    return anim::ResourceManager::getDataKeyOfPath(getProjectFile());
}

std::string StageInfoDialog::getAnimePackName() const
{
    return resources().pack;
}

std::string StageInfoDialog::getAnimationName() const
{
    return resources().animation;
}

anim::Player* StageInfoDialog::getContentPlayer()
{
    // Once init has stored the pointer it is returned as it is; before that it is looked up in the
    // main player, and is null while there is no player.
    if (contentPlayer != nullptr || player == nullptr)
        return contentPlayer;
    return player->getPartPlayer(resources().contentPart);
}

bool StageInfoDialog::initWithStageId(int32_t id)
{
    if (!UiStageBaseDialog::initWithStageId(id, CREATE_DEFAULT))
        return false;
    if (GameData* game = gameData())
        game->setTrial(false);
    // A skip chosen for an earlier stop stage is dropped once a stage is offered again.
    if (getVariant() == stageflow::StageVariant::Sugoroku)
        if (SugorokuInfo* board = SugorokuInfo::getInstance())
            board->useStageSkip = false;

    {
        // Taken at opening, because startStagePlay resets the stage later. The number in StageInfo
        // comes first; GameData's is used when that one is -1 or StageInfo is absent.
        const GameData* game = gameData();
        const StageInfo* stage = StageInfo::getInstance();
        leftPlaySeq = stage != nullptr ? stage->getStagePlaySeq() : -1;
        if (leftPlaySeq == -1 && game != nullptr)
            leftPlaySeq = game->getStagePlaySeq();
    }
    const StageMast* row = findStageMast(id);
    bossStage = isBossStage(id);
    // A stage without a master row counts as not hard.
    hardMode = row != nullptr && row->difficulty == 1;
    contentPlayer = getContentPlayer();
    // Both forms of a shared animation are drawn; only the one read here is filled in.
    if (const std::string sibling = resources().siblingPart; player != nullptr && !sibling.empty())
        player->setPartVisible(sibling, false);

    // All six medal buttons are hidden before initGogoMedal runs. In the other order this loop
    // would hide whatever that call had shown.
    if (player != nullptr)
        for (int n = 1; n <= 6; ++n)
            player->setPartVisible("button_gogo_quroquro_medal_" + std::to_string(n), false);
    initGogoMedal();

    storeCurrentSaleEvent();
    // sendPlayRequest passes this on as the discount argument.
    itemSale = uirole::saleEvents().getActiveSaleEventId(getSaleTarget()) != 0;

    // Its close is a cancel: the play under a retry dialog goes back to its pause menu on it.
    makeButton(contentPlayer, "button_common_close_1", [this](anim::CustomSprite*) { closeIfActive(RESULT_CANCEL); });
    // Two play buttons share the layout: one is hidden here and the other gets the tap handler. A
    // hard stage in dinner or trial play still uses the common button, so code that looks for a
    // fixed button name may find the hidden one.
    const bool hardButton = hardMode && !isDinner() && !isTrial();
    if (player != nullptr)
        player->setPartVisible(hardButton ? "button_all_play_1" : "button_stage_hardmode_play_1", false);
    makeButton(player, hardButton ? "button_stage_hardmode_play_1" : "button_all_play_1",
        [this, id](anim::CustomSprite*) { onTapPlayButton(id); });

    initCompanionBoostBadge();
    initItemButton(row, false);
    // The row is looked up again when the event arrives and is not captured from init.
    eventManager.addListenerWithFlag(
        eventname::continueClearCpEventData,
        [this](engine::EventCustom*) {
            initItemButton(findStageMast(stageId), true);
            refreshCampaignLayout(false);
        },
        false);
    eventManager.addListenerWithFlag(
        eventname::OpneItemFreeEndDialog, [this](engine::EventCustom*) { onFreeItemEnded(); }, false);
    if (player != nullptr) {
        player->setPartVisible("anm_button_item_a-4", false);
    }
    initSkipTicketBtn(id);
    initMissionCells();
    initDeckCharacters();
    initSkillGauge();
    initContentPanels();
    initEventPointBoostBadge();
    if (isCraft())
        initCraftCheerBadges();
    if (isDinner()) {
        initDinnerStarFlags();
        makeButton(contentPlayer, "button_challenge_challenge_1",
            [this](anim::CustomSprite*) { openFeatureDialog("DinnerChallengeDialog"); });
    }
    initCampaign();
    initFestBonus();
    makeButton(contentPlayer, "button_event_boost", [this](anim::CustomSprite*) {
        const GameData* game = gameData();
        if (game == nullptr)
            return;
        // The explanation is the running event's, not the stage's.
        BaseDialog* boost
            = ::createFeatureDialog("EventBoostDialog", engine::ValueMap { { "eventId", engine::Value(game->getEventId()) } });
        if (boost == nullptr)
            return;
        openDialogOnTop(boost, [this](EResultCode result) {
            // 254 and 255 lead on to the character list or the gacha.
            if (static_cast<int>(result) == 254 || static_cast<int>(result) == 255)
                close(result);
        });
    });
    if (contentPlayer != nullptr)
        contentPlayer->setPartVisible("button_event_boost", eventBoostList);
    if (!bossStage && contentPlayer != nullptr)
        for (int n = 1; n <= 4; ++n)
            contentPlayer->setPartVisible("sub_normal_" + std::to_string(n), false);

    scheduleUpdate();
    return true;
}

void StageInfoDialog::releaseGimmickData()
{
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // The registry is keyed by a name derived from the path, so each path is converted before its
    // data is removed.
    for (const std::string& path : gimmickDataList)
        registry->removeData(anim::ResourceManager::getDataKeyOfPath(path));
    // Emptied so that a second call finds nothing left to remove.
    gimmickDataList.clear();
}

void StageInfoDialog::cleanup()
{
    // The base class tears down its part first, and the gimmick data is dropped from the registry
    // after that.
    UiStageBaseDialog::cleanup();
    releaseGimmickData();
}

void StageInfoDialog::opened()
{
    releaseActivationHold();
    // The world rank and the ranking rows wait on the stage's ranking; only normal stages have one
    // that the game's server answers.
    const GameData* game = gameData();
    if (game != nullptr && game->isNormalMode() && !isTrial() && !isDojo() && !isCraft() && !isDinner())
        stagerole::stagePlayRequests().reqStageScoreRanking(stageId);
    uirole::Tutorials& tutorials = uirole::tutorials();
    uirole::TutorialStep step;
    // A running tutorial goes first. The method returns even when no current step can be read, so
    // a lesson is never started on top of one.
    if (tutorials.isPlaying()) {
        if (tutorials.getCurrentStep(step))
            playTutorial(step.tutorialId);
        return;
    }
    // The stage's own lesson on this dialog, until it has been seen to its end.
    const TutorialMast* lesson = tutorialtables::findTutorial(kStageDialogTrigger, stageId);
    if (lesson != nullptr && !tutorialtables::isCleared(lesson->tutorialId))
        startTutorial(lesson->tutorialId);
}

anim::CustomSprite* StageInfoDialog::getTutorialFocusPart(int tutorialId, int& focusKind)
{
    // Callers get kind 2 even when no part is found; only the play button step changes it to 0.
    focusKind = 2;
    if (tutorialId == 2101) {
        focusKind = 0;
        return player != nullptr ? player->getPart("button_all_play_1") : nullptr;
    }
    if (tutorialId >= 2102 && tutorialId <= 2105 && contentPlayer != nullptr)
        return contentPlayer->getPart("button_item_item_a-" + std::to_string(tutorialId - 2101) + "_1");
    return nullptr;
}

namespace {

bool isItemStep(int tutorialId)
{
    return tutorialId >= 2102 && tutorialId <= 2105;
}

} // namespace

void StageInfoDialog::setUpButtonTutorial(int tutorialId)
{
    // The badge index counts from 0, one less than the button number: step 2103 refreshes badge 1.
    if (isItemStep(tutorialId))
        refreshItemBadge(static_cast<size_t>(tutorialId - 2102));
}

void StageInfoDialog::finishTutorialStep(int tutorialId)
{
    // The tutorial moves on first, so getCurrentStep below already reads the following step. That
    // step is played from here only after an item step; after the others this method just
    // advances.
    uirole::tutorials().nextStep();
    uirole::TutorialStep step;
    if (isItemStep(tutorialId) && uirole::tutorials().getCurrentStep(step))
        playTutorial(step.tutorialId);
}

void StageInfoDialog::closed()
{
    // Runs on every close, whatever the result. After a success the amounts are already 0, so
    // nothing is lost.
    clearPendingCurrency();
}

void StageInfoDialog::clearPendingCurrency()
{
    // The amounts are zeroed before the events go out, so a listener that reads them back sees 0.
    // The events are posted even without player data.
    if (PlayerData* data = playerData()) {
        data->setPendingItemCoin(0);
        data->setPendingItemRuby(0);
    }
    post(eventname::UpdateCoinAtItemCancel);
    post(eventname::UpdateRubyAtItemCancel);
}

bool StageInfoDialog::isRainbowStage() const
{
    const GameData* game = gameData();
    // Event, fest and dinner play never count as a rainbow challenge, even if the stage number is
    // on the list.
    if (game != nullptr && (game->isEventMode() || game->isFestMode() || game->isDinnerMode()))
        return false;
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->isRainbowChallengeStage(stageId);
}

void StageInfoDialog::openFeatureDialog(const char* name)
{
    // The registered requester makes the dialog; if it returns null, nothing opens.
    if (BaseDialog* dialog = stagerole::stagePlayRequests().createFeatureDialog(name, stageId))
        openDialogOnTop(dialog, nullptr);
}

void StageInfoDialog::explainLack(const char* messageKey, const char* shop)
{
    // The play is refused for the chosen items' price: the player is told so before any shop, and
    // only the message's OK leads on to it; its cancel only closes.
    const uirole::TextSource& texts = uirole::textSource();
    // The callback can run when this dialog is already gone. It holds a copy of the shared pointer
    // and tests what it points to before casting, where a captured "this" could dangle. The
    // request callbacks further down follow the same pattern.
    const std::shared_ptr<BaseWnd*> alive = _alive;
    // Copied into a string, since the caller's pointer need not last until the player answers.
    const std::string shopName = shop;
    openDialogOnTop(CommonDialog::createWithText(texts.getText(messageKey), texts.getText("LS_TEXT_ITEM_LACK"), 1),
        [alive, shopName](EResultCode result) {
            if (result == RESULT_OK && *alive != nullptr)
                static_cast<StageInfoDialog*>(*alive)->openFeatureDialog(shopName.c_str());
        });
}

void StageInfoDialog::onTapPlayButton(int32_t id)
{
    // Everything the decision depends on is gathered here, and checkPlayTap returns a single
    // verdict from it. Values whose source is absent keep the defaults of the input struct.
    stageflow::PlayCheckInput in;
    in.active = isActive();
    const PlayerData* data = playerData();
    const GameData* game = gameData();
    if (data != nullptr) {
        in.pendingCoin = data->getPendingItemCoin();
        in.coin = data->getCoin();
        in.pendingRuby = data->getPendingItemRuby();
        in.ruby = data->getRuby();
        in.dinnerTickets = data->getDinnerTicketCount();
        in.dinnerTicketUnlimited = data->isDinnerTicketUnlimited();
        in.clovers = data->getClover();
    }
    in.serverTime = serverTime();
    if (const EventInfo* events = EventInfo::getInstance(); events != nullptr && game != nullptr)
        if (const EventData* event = events->getEventDataByType(game->getEventId(), 1)) {
            in.hasEvent = true;
            in.eventEndDate = event->getEndDate();
        }
    in.dinnerDialog = isDinner();
    const SugorokuInfo* sugoroku = SugorokuInfo::getInstance();
    // Being on a stop stage counts only while the board-game mode is being played, whatever the
    // board's own state says.
    in.boardGameStopStage = game != nullptr && game->getPlayMode() == GameData::kSugorokuMode && sugoroku != nullptr
        && sugoroku->isStopStage();
    if (const NoticeInfo* notices = NoticeInfo::getInstance())
        in.maintenanceStart = notices->getMaintenanceStartDate();
    in.retry = isRetry();
    // The play being left, as it was when the dialog opened: starting the new play resets the
    // stage's sequence, and a later tap must still find the result sent.
    const int64_t playSeq = leftPlaySeq;
    in.retryResultSent = stagerole::isResultSent(playSeq);

    using stageflow::PlayCheck;
    switch (stageflow::checkPlayTap(in)) {
    case PlayCheck::Inactive:
        return;
    case PlayCheck::CoinLack:
        return explainLack("LS_MSG_ITEM_COIN_LACK", "CoinLackDialog");
    case PlayCheck::RubyLack:
        return explainLack("LS_MSG_ITEM_RUBY_LACK", "RubyLackDialog");
    case PlayCheck::EventEnded:
        return openDialogOnTop(EventEndDialog::create(), nullptr);
    case PlayCheck::NoDinnerTicket:
        return post(eventname::PlusDinnerTicketBtnTapped);
    case PlayCheck::NoClover:
        return post(eventname::PlusCloverBtnTapped);
    case PlayCheck::MaintenanceSoon:
        return openFeatureDialog("MaintenanceBeforeDialog");
    case PlayCheck::SendRetryResult: {
        // The dialog stays inactive until the result is answered. onRetryResultAnswer switches it
        // on again, except for the two fest endings, whose message leads to the map.
        setActive(false);
        const std::shared_ptr<BaseWnd*> alive = _alive;
        // The left play's result goes once; a later tap (after a refusal) goes straight on.
        stagerole::markResultSent(playSeq);
        stagerole::stagePlayRequests().reqStageResult(
            [alive, id](HttpData* answer) {
                if (*alive != nullptr)
                    static_cast<StageInfoDialog*>(*alive)->onRetryResultAnswer(answer, id);
            },
            3);
        return;
    }
    case PlayCheck::StartPlay:
        return startStagePlay(id);
    }
}

void StageInfoDialog::onRetryResultAnswer(HttpData* data, int32_t id)
{
    const uirole::TextSource& texts = uirole::textSource();
    using stageflow::RetryAction;
    // A missing answer and result code 0 would look alike in the second argument, so the first one
    // tells them apart.
    switch (stageflow::decideRetryAnswer(data != nullptr, data != nullptr ? data->getSystemResultCode() : 0)) {
    case RetryAction::NoAnswer:
        engine::log("stage dialog: the retry result of stage %d got no answer", static_cast<int>(id));
        setActive(true);
        return;
    case RetryAction::FestTermEnd:
        // The message's callback uses nothing of this dialog, so it needs no check that the dialog
        // still exists.
        CommonDialog::showMessage(texts.getText("LS_MSG_FEST_TERM_END"), texts.getText("LS_TEXT_FEST_TERM_END"), 0,
            [](EResultCode) { stagerole::stagePlayRequests().goToMap(); });
        return;
    case RetryAction::FestBan:
        CommonDialog::showMessage(texts.getText("LS_MSG_FES_BAN"), texts.getText("LS_TEXT_FES_BAN"), 0,
            [](EResultCode) { stagerole::stagePlayRequests().goToMap(); });
        return;
    case RetryAction::EventEnded:
        setActive(true);
        EventEndDialog::showErrorMessage();
        return;
    case RetryAction::StartPlay:
        // Activity is restored before the play is started; sendPlayRequest takes it away again
        // when the request really goes out.
        setActive(true);
        startStagePlay(id);
        return;
    }
}

void StageInfoDialog::startStagePlay(int32_t id)
{
    // The reset belongs before the request: sendPlayRequest later writes the list of used items
    // into the same StageInfo. It also changes the play sequence, which is why the tap handler
    // works with leftPlaySeq.
    if (StageInfo* stage = StageInfo::getInstance())
        stage->resetForStage(id);
    // The mode's request is chosen by the play mode; the dialog gives its stage argument, its
    // own answer codes and the end of the success.
    if (playKind() == stageflow::PlayKind::Normal && isRainbowStage())
        reqRainbowFlagStagePlay(id);
    else
        reqStagePlay(id);
}

stageflow::PlayKind StageInfoDialog::playKind() const
{
    using stageflow::PlayKind;
    // The first match wins, in this order, and a dialog that is none of the four counts as normal.
    // The kind decides the stage argument, the meaning of mode-specific answer codes and whether
    // the mission change is played.
    return isFest()    ? PlayKind::Fest
        : isDojo()     ? PlayKind::Dojo
        : isCraft()    ? PlayKind::Craft
        : isSugoroku() ? PlayKind::Sugoroku
                       : PlayKind::Normal;
}

void StageInfoDialog::reqRainbowFlagStagePlay(int32_t id)
{
    setActive(false);
    EventInfo* events = EventInfo::getInstance();
    // Without event data there is no state to ask for, so the play is requested directly.
    if (events == nullptr) {
        reqStagePlay(id);
        return;
    }
    const std::shared_ptr<BaseWnd*> alive = _alive;
    // The challenge may have changed since the dialog opened, so its state is fetched before the
    // play is requested and judged in onRainbowChallengeState.
    events->reqRainbowChallengeStageInfo([alive, id] {
        if (*alive != nullptr)
            static_cast<StageInfoDialog*>(*alive)->onRainbowChallengeState(id);
    });
}

void StageInfoDialog::onRainbowChallengeState(int32_t id)
{
    EventInfo* events = EventInfo::getInstance();
    // Still a challenge stage: the lottery flag is cleared and the play goes ahead.
    if (events != nullptr && events->isRainbowChallengeStage(id)) {
        events->setLotteryFlag(false);
        reqStagePlay(id);
        return;
    }
    // From here on no play is requested, so the chosen items will not be paid for and their
    // pending prices are dropped.
    clearPendingCurrency();
    const PlayerData* data = playerData();
    using stageflow::RainbowDialogKind;
    // Missing event data is passed on as "no challenge stages". Missing player data means the
    // following stage is not open and both counts are 0. The following stage is the last cleared
    // one plus one: after 120 it asks about 121.
    const RainbowDialogKind kind = stageflow::chooseRainbowDialog(events != nullptr && events->getLotteryFlag() ? 1 : 0,
        events == nullptr || !events->hasRainbowChallengeStages(),
        data != nullptr && data->isStageOpen(data->getLastClearedStageId() + 1),
        data != nullptr ? data->countStagesWithFlags(1) : 0, data != nullptr ? data->countStagesWithFlags(5) : 0);
    BaseDialog* told = nullptr;
    switch (kind) {
    case RainbowDialogKind::End:
        told = RainbowEndDialog::create();
        break;
    case RainbowDialogKind::DateChanged:
        told = RainbowDateChangedDialog::create();
        break;
    case RainbowDialogKind::HighFlag:
        told = RainbowDateChangedWithHighFlagDialog::create();
        break;
    case RainbowDialogKind::NextArea:
        told = RainbowDateChangedWithNextAreaDialog::create();
        break;
    }
    // If the notice cannot be made, the dialog closes at once with the same 601 it would give
    // after the notice, so the opener sees one outcome either way.
    if (told == nullptr) {
        close(static_cast<EResultCode>(601));
        return;
    }
    openDialogOnTop(told, [this](EResultCode) { close(static_cast<EResultCode>(601)); });
}

void StageInfoDialog::reqStagePlay(int32_t id)
{
    const std::shared_ptr<BaseWnd*> alive = _alive;
    // The send is handed over as a continuation and not called here, so it looks at the shared
    // pointer again when it runs. The last argument is true when no item is chosen to be used.
    checkAndDoProc(
        this,
        [alive, id] {
            if (*alive != nullptr)
                static_cast<StageInfoDialog*>(*alive)->sendPlayRequest(id, false);
        },
        itemSelection.getUseItemList().empty());
}

void StageInfoDialog::sendPlayRequest(int32_t id, bool forcePlay)
{
    // Switched off before the request, since an answer given inside the call may switch it on
    // again.
    setActive(false);
    // Fills in ids that are still 0 and leaves the others alone. It must come before the lists
    // below are built from the selection.
    for (size_t i = 0; i < PreGameItemSelection::kItemCount; ++i)
        if (itemSelection.itemIds[i] == 0)
            itemSelection.itemIds[i] = getItemCommodityId(i);
    const std::vector<int32_t> useList = itemSelection.getUseItemList();
    // Always empty here; it fills the request's separate argument for movie items.
    const std::vector<int32_t> videoList;
    // Which items count as free depends on whether the session has a server time.
    const std::vector<int32_t> freeList = itemSelection.getFreeItemList(ClientState::sessionHost()->hasServerTime());
    // The puzzle screen reads the play list whatever the answer; it is in place before the answer.
    std::vector<int32_t> playList = useList;
    // The order is used, movie, free: used items 11 and 12 with the free item 14 give 11, 12, 14.
    playList.insert(playList.end(), videoList.begin(), videoList.end());
    playList.insert(playList.end(), freeList.begin(), freeList.end());
    if (StageInfo* stage = StageInfo::getInstance())
        stage->setUseCommodityIdList(playList);
    const std::shared_ptr<BaseWnd*> alive = _alive;
    // The craft item index is taken again for a maintenance repeat.
    const CraftInfo* craft = CraftInfo::getInstance();
    // The request's stage argument depends on the play kind and need not be the stage id. The
    // craft index falls back to 0 without craft data.
    const int32_t argument
        = stageflow::playStageArgument(playKind(), id, craft != nullptr ? craft->selectedCraftIndex : 0);
    // A first send passes maintenanceRead as true. The repeat after the player agreed passes
    // false, so the decision can tell that the question was already put.
    stagerole::stagePlayRequests().reqStagePlay(
        argument, useList, videoList, freeList, itemSale, forcePlay, [alive, id, forcePlay](HttpData* answer) {
            if (*alive != nullptr)
                static_cast<StageInfoDialog*>(*alive)->onStagePlayAnswer(answer, id, !forcePlay);
        });
}

void StageInfoDialog::onStagePlayAnswer(HttpData* data, int32_t id, bool maintenanceRead)
{
    stageflow::StagePlayAnswer answer;
    // When this is false the answer struct carries nothing to rely on, so the flag goes into the
    // decision along with it.
    const bool answered = stageflow::readStagePlayAnswer(data, answer);
    const uirole::TextSource& texts = uirole::textSource();
    using stageflow::AnswerAction;
    AnswerAction action = stageflow::decideAnswer(answered, answer, maintenanceRead);
    // A mode's own codes come before the purchase check (17001 only means an ended event to
    // the board game).
    if (action == AnswerAction::EventEnded || action == AnswerAction::PurchaseCheck) {
        const stageflow::PlayKind kind = playKind();
        // Normal play keeps its action. For the other kinds, a code their own table does not
        // handle ends in the purchase check, even if it was first read as an ended event.
        if (kind != stageflow::PlayKind::Normal) {
            if (onKindAnswerCode(stageflow::kindAnswerCode(kind, answer.resultCode)))
                return;
            action = AnswerAction::PurchaseCheck;
        }
    }
    switch (action) {
    case AnswerAction::NoAnswer:
        engine::log("stage dialog: the play request of stage %d got no answer", static_cast<int>(id));
        // The pending prices are kept, unlike when the event has ended: the selection still stands
        // and the player can tap play again.
        setActive(true);
        return;
    case AnswerAction::AskForcePlay: {
        const std::shared_ptr<BaseWnd*> alive = _alive;
        openDialogOnTop(
            CommonDialog::createWithText(answer.maintenanceMessage, texts.getText("LS_TEXT_MAINTENANCE"), 1),
            [alive, id](EResultCode result) {
                if (result == RESULT_OK && *alive != nullptr)
                    static_cast<StageInfoDialog*>(*alive)->sendPlayRequest(id, true);
            });
        return;
    }
    case AnswerAction::Inform:
        openDialogOnTop(
            CommonDialog::createWithText(answer.maintenanceMessage, texts.getText("LS_TEXT_MAINTENANCE"), 0), nullptr);
        return;
    case AnswerAction::EventEnded:
        clearPendingCurrency();
        openDialogOnTop(EventEndDialog::create(), nullptr);
        return;
    case AnswerAction::PurchaseCheck:
        // The balances are booked from this handler's callback and not from the raw answer, so a
        // refused purchase must not reach onPlaySuccess.
        receiveBuyAnyHandler<HttpData>(data, [this](HttpData*) { onPlaySuccess(); });
        return;
    }
}

// True means the code was dealt with here and the caller must stop; false lets it go on to the
// purchase check. Every handled case drops the pending prices first, as the play did not start.
bool StageInfoDialog::onKindAnswerCode(stageflow::KindAnswer code)
{
    const uirole::TextSource& texts = uirole::textSource();
    using stageflow::KindAnswer;
    switch (code) {
    case KindAnswer::None:
        return false;
    case KindAnswer::EventEnded:
        clearPendingCurrency();
        openDialogOnTop(EventEndDialog::create(), nullptr);
        return true;
    case KindAnswer::EventEndedClose409: {
        clearPendingCurrency();
        EventEndDialog* ended = EventEndDialog::create();
        // The dialog has to end with 409 even if the notice cannot be made, so it then closes
        // straight away.
        if (ended == nullptr) {
            close(static_cast<EResultCode>(409));
            return true;
        }
        openDialogOnTop(ended, [this](EResultCode) { close(static_cast<EResultCode>(409)); });
        return true;
    }
    case KindAnswer::FestTermEnd:
        clearPendingCurrency();
        CommonDialog::showMessage(texts.getText("LS_MSG_FEST_TERM_END"), texts.getText("LS_TEXT_FEST_TERM_END"), 0,
            [](EResultCode) { stagerole::stagePlayRequests().goToMap(); });
        return true;
    case KindAnswer::FestBan:
        clearPendingCurrency();
        CommonDialog::showMessage(texts.getText("LS_MSG_FES_BAN"), texts.getText("LS_TEXT_FES_BAN"), 0,
            [](EResultCode) { stagerole::stagePlayRequests().goToMap(); });
        return true;
    }
    // Reached only by a value without a case above, which is treated like None.
    return false;
}

void StageInfoDialog::onPlaySuccess()
{
    post(eventname::PlusBtnDisable);
    // The local balances are lowered before clearPendingCurrency, which zeroes the very amounts
    // subtracted here.
    if (PlayerData* data = playerData()) {
        // Free rubies are used up first and cannot go below 0. With 30 rubies, 10 of them free,
        // and a price of 15, the total becomes 15 and the free part 0.
        data->setRuby(data->getRuby() - data->getPendingItemRuby(),
            std::max(0, data->getFreeRuby() - data->getPendingItemRuby()));
        data->setCoin(data->getCoin() - data->getPendingItemCoin());
    }
    clearPendingCurrency();
    // Kinds without a mission change close with 251 and no further wait. The others take the path
    // below and end with the same code, so the opener need not tell them apart.
    if (!stageflow::playsMissionChange(playKind())) {
        CommonUtil::delayCallFrames(
            this, [this] { close(static_cast<EResultCode>(251)); }, 0);
        return;
    }
    CommonUtil::delayCallFrames(
        this,
        [this] {
            // The mission change starts first, and whether anything changed sets how many frames
            // the dialog stays open for it.
            const bool changed = playSubGoalAppear();
            CommonUtil::delayCallFrames(
                this, [this] { close(static_cast<EResultCode>(251)); }, stageflow::successCloseFrames(changed));
        },
        0);
}

// --- Retry ---------------------------------------------------------------------------------------

RetryStageInfoDialog* RetryStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) RetryStageInfoDialog(), stageId);
}

RetryStageInfoDialog* RetryStageInfoDialog::create()
{
    // Without game data the stage id is 0, and it is passed on unchecked.
    return create(currentStageOfMode());
}

void RetryStageInfoDialog::releaseGimmickData()
{
    // Forgets the paths but leaves the data in the registry, unlike the base dialog's version. A
    // cancel here returns to the play underneath, and any data that play shares would otherwise be
    // gone.
    gimmickDataList.clear();
}
