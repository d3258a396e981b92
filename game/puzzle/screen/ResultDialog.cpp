/*
 * Turns the state of the finished play into one result screen. getLook gathers the mode flags, the
 * outcome and the difficulty into a single record, and the stageflow functions translate that
 * record into project file, animation, content part and buttons. initWithCode does the setup in a
 * fixed order: stage id and button list, base init, visibility of the frames, then the numbers and
 * the panels of the mode. The character chain is only noted during setup and starts in
 * openingStep, which opened schedules. The world rank comes later still, through the UpdateRanking
 * event, and replaces a placeholder.
 */
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageDialogRoles.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/master/StageMast.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/UiRoles.h"

#include <new>

namespace {

using playscreen::gameData;
using playscreen::playMode;

// Draws a number on a part of the player; a missing part is skipped.
void drawNumber(anim::Player* host, const std::string& parent, const std::string& part, int value, int style)
{
    if (host == nullptr)
        return;
    // An empty parent name means the part sits directly on the host; otherwise it is looked up
    // inside the nested player of that name.
    anim::Player* holder = parent.empty() ? host : host->getPartPlayer(parent);
    if (holder == nullptr)
        return;
    if (anim::Player* numberPart = holder->getPartPlayer(part))
        CommonUtil::addNumberSprite(numberPart, value, style);
}

} // namespace

// A dialog that fails its init has not been handed to the autorelease pool yet, so it is deleted
// here and the caller gets null.
ResultDialog* ResultDialog::create(ECreateCode code)
{
    auto* dialog = new (std::nothrow) ResultDialog();
    if (dialog != nullptr && dialog->initWithCode(code)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

// Trial is a flag of its own in the game data, not a value of the play mode like the five checks
// below. Without game data the answer is false.
bool ResultDialog::isTrial() const
{
    const GameData* game = gameData();
    return game != nullptr && game->isTrial();
}
bool ResultDialog::isFest() const
{
    return playMode() == GameData::kFestMode;
}
bool ResultDialog::isDojo() const
{
    return playMode() == GameData::kDojoMode;
}
bool ResultDialog::isCraft() const
{
    return playMode() == GameData::kCraftMode;
}
bool ResultDialog::isDinner() const
{
    return playMode() == GameData::kDinnerMode;
}
bool ResultDialog::isSugoroku() const
{
    return playMode() == GameData::kSugorokuMode;
}

// Built afresh on every call from the live game state and the stage id, so the id has to be stored
// before the first call; initWithCode does that ahead of everything else.
stageflow::ResultLook ResultDialog::getLook() const
{
    stageflow::ResultLook look;
    look.trial = isTrial();
    look.fest = isFest();
    look.dojo = isDojo();
    look.craft = isCraft();
    look.dinner = isDinner();
    look.sugoroku = isSugoroku();
    look.bonusStage = isBonusStage();
    look.eventPoint = isEventPointEvent();
    look.cleared = isCleared();
    const StageMast* row = findStageMast(stageId);
    // Only difficulty 1 counts as hard mode; a stage without a master row is treated as not hard.
    look.hardMode = row != nullptr && row->difficulty == 1;
    return look;
}

std::string ResultDialog::getProjectFile() const
{
    return stageflow::resultResources(getLook()).projectFile;
}

std::string ResultDialog::getDataKey() const
{
    return anim::ResourceManager::getDataKeyOfPath(getProjectFile());
}

std::string ResultDialog::getAnimePackName() const
{
    return stageflow::resultResources(getLook()).pack;
}

std::string ResultDialog::getAnimationName() const
{
    return stageflow::resultResources(getLook()).animation;
}

// The entries carry raw pointers into the strings of buttonEntries, so that vector must not be
// refilled or resized once the list has been handed out. An empty parent name becomes null and
// stands for a button on the root.
void ResultDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    for (const stageflow::ResultButton& button : buttonEntries)
        entries.push_back({ button.parentPart.empty() ? nullptr : button.parentPart.c_str(), button.buttonPart.c_str(),
            static_cast<EResultCode>(button.result) });
}

// Looks the part up by the current look until layoutPlayer is set, then keeps answering that
// cached player. Null as long as there is no root player.
anim::Player* ResultDialog::getContentPlayer()
{
    if (layoutPlayer != nullptr || player == nullptr)
        return layoutPlayer;
    return player->getPartPlayer(stageflow::resultResources(getLook()).contentPart);
}

bool ResultDialog::initWithCode(ECreateCode code)
{
    createCode = code;
    const GameData* game = gameData();
    const int32_t id = game != nullptr ? game->getCurrentStageId() : 0;
    stageId = id;
    // Filled before the base init, so that getDialogButtons has its entries from then on.
    buttonEntries = stageflow::resultButtons(getLook());
    if (!initWithStageId(id, code))
        return false;
    layoutPlayer = getContentPlayer();
    const stageflow::ResultLook look = getLook();
    if (player != nullptr) {
        // The layouts of both outcomes may share one animation: only this outcome's shows.
        stageflow::ResultLook twin = look;
        twin.cleared = !look.cleared;
        const std::string other = stageflow::resultResources(twin).contentPart;
        // When both outcomes use the same content part, hiding the other one would blank this
        // outcome's own layout.
        if (other != stageflow::resultResources(look).contentPart)
            player->setPartVisible(other, false);
        // One animation may lay out the root buttons of several outcomes (the dojo's close and
        // retry): a root button this outcome does not list would show without answering.
        for (const char* part :
            { "result_next", "button_close", "result_retry", "hardmode_result_retry", "button_common_close2_1" }) {
            // Only entries without a parent count: a button of the same name inside a nested
            // layout does not keep the root one visible.
            bool listed = false;
            for (const stageflow::ResultButton& button : buttonEntries)
                listed = listed || (button.parentPart.empty() && button.buttonPart == part);
            if (!listed)
                player->setPartVisible(part, false);
        }
    }

    // A failed play outside the special modes shows one of two frames and the matching retry
    // button. With difficulty 1 the hard-mode frame and hardmode_result_retry appear, while
    // ui_dialog_stage_a and result_retry are hidden. This runs after the loop above, so its
    // visibility settings win.
    if (!look.cleared && !look.fest && !look.dojo && !look.craft && !look.dinner && !look.sugoroku) {
        if (layoutPlayer != nullptr) {
            layoutPlayer->setPartVisible("ui_dialog_stage_hardmode", look.hardMode);
            layoutPlayer->setPartVisible("ui_dialog_stage_a", !look.hardMode);
        }
        if (player != nullptr) {
            player->setPartVisible("hardmode_result_retry", look.hardMode);
            player->setPartVisible("result_retry", !look.hardMode);
        }
    }
    // The first match decides the frame: fest, then rainbow challenge, then the all-flagged map.
    // It has to follow the hard-mode choice above, because the last two hide frames which that
    // choice may have shown.
    if (look.fest) {
        const EventInfo* events = EventInfo::getInstance();
        if (events != nullptr && game != nullptr)
            CommonUtil::setFestStageFrame(layoutPlayer,
                events->getCurrentFestTermId(game->getEventId(), ClientState::services()->getServerTime()));
        initFestGauge();
    } else if (layoutPlayer != nullptr && game != nullptr && game->isRainbowChallenge()) {
        for (const char* part : { "ui_dialog_stage_a", "ui_dialog_parts_stage", "ui_dialog_stage_hardmode" })
            layoutPlayer->setPartVisible(part, false);
        layoutPlayer->setPartVisible("ui_dialog_stage_rainbow", true);
        layoutPlayer->setPartVisible("ui_dialog_parts_stage_rainbow", true);
    } else if (layoutPlayer != nullptr && game != nullptr && game->getIsMapAllFlagged()) {
        layoutPlayer->setPartVisible("ui_dialog_stage_a", false);
        layoutPlayer->setPartVisible("ui_dialog_stage_hardmode", false);
        layoutPlayer->setPartVisible("ui_dialog_stage_high", true);
    }

    // The coin's wide number follows the board game's bonus flag in every mode.
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    const StageInfo* stage = StageInfo::getInstance();
    const std::map<int32_t, int32_t> none;
    // Without stage info an empty reward map goes in, and without board info the stop-stage flag
    // is false.
    const stageflow::RewardDisplay rewards = stageflow::rewardDisplay(
        stage != nullptr ? stage->getStageResultRewards() : none, board != nullptr && board->isStopStage());
    for (const stageflow::RewardNumber& number : rewards.numbers)
        drawNumber(layoutPlayer, number.parentPart, number.part, number.amount, 4);
    if (rewards.specialDieAmount >= 1)
        openSpecialDieReward(rewards.specialDieId, rewards.specialDieAmount);

    // The fest number takes precedence, so a fest play that also has the event-point flag draws
    // its points once, on the fest part. The score is drawn in every mode.
    if (game != nullptr) {
        if (look.fest)
            drawNumber(layoutPlayer, "", "num_3digit_fes", game->getEventPoint(), 4);
        else if (look.eventPoint)
            drawNumber(
                layoutPlayer, "layout_puzzle_eventpoint", "num_set_right_num_3digit_1", game->getEventPoint(), 4);
        drawNumber(layoutPlayer, "", "num_9digit", game->getScore(), 4);
    }

    if (look.cleared && layoutPlayer != nullptr) {
        // Rank words and numbers start hidden because the rank is not known yet; showRank or
        // onUpdateRanking turns on the ones that apply.
        for (const char* part :
            { "num_set_right_num_7digit_1", "num_set_right_num_7digit_2", "ui_txt_num_rank", "ui_txt_num_rank_out" })
            layoutPlayer->setPartVisible(part, false);
        if (look.fest) {
            initFestOwnRank();
        } else if (!look.trial && !look.dojo && !look.craft) {
            drawNumber(layoutPlayer, "", "num_set_right_num_9digit_1", bestScore(), 4);
            if (engine::Node* holder = layoutPlayer->getPart("num_rank")) {
                // Fills the rank's place until the first ranking update removes it.
                rankPlaceholder
                    = anim::Player::createSpriteFromCell(getDataKey(), "ui_common_txt", "ui_txt_num_empty", true);
                if (rankPlaceholder != nullptr)
                    holder->addChild(rankPlaceholder);
            }
            // Registered before the request below, so an answer that came at once would still be
            // heard. Outside normal mode no request is sent here, and the placeholder stays until
            // some UpdateRanking event arrives.
            eventManager.addListenerWithFlag(
                eventname::UpdateRanking, [this](engine::EventCustom*) { onUpdateRanking(); }, false);
            // The rank of this play's score: asked again now that the result is recorded.
            if (game != nullptr && game->isNormalMode())
                stagerole::stagePlayRequests().reqStageScoreRanking(game->getCurrentStageId());
        } else if (look.trial) {
            // A trial play shares the stage's layout but has no best score or world rank of its
            // own: their words would name nothing.
            for (const char* part : { "ui_txt_result_best", "ui_txt_result_worldrank" })
                layoutPlayer->setPartVisible(part, false);
        }
    }

    if (look.craft) {
        initCraftPanel();
        initCraftEffects();
    }
    if (look.dinner)
        initDinnerChallenges();
    initCharacter();
    // A failed play skips the campaign, and its count of 0 hides the badge.
    const int campaignCount = look.cleared ? initClearCampaign() : 0;
    if (player != nullptr)
        player->setPartVisible("badge_clearcp_con", campaignCount > 0);
    initBoardGameBadges();
    return true;
}

// Shows either the rank number or the out-of-rank word; missing stage info gives rank -1. The
// placeholder pointer is cleared after removal, so a second update does not touch a node that is
// gone.
void ResultDialog::onUpdateRanking()
{
    const StageInfo* stage = StageInfo::getInstance();
    const int32_t rank = stage != nullptr ? stage->getWorldRank() : -1;
    if (stageflow::isWorldRankShown(rank))
        showRank(rank);
    else if (layoutPlayer != nullptr)
        layoutPlayer->setPartVisible("ui_txt_num_rank_out", true);
    if (rankPlaceholder != nullptr) {
        rankPlaceholder->removeFromParent();
        rankPlaceholder = nullptr;
    }
}

// Language 0 uses its own number part and leaves ui_txt_num_rank hidden; the other languages show
// that word beside the first number part. Both parts were hidden during init, so the chosen one
// must be made visible before it is of use.
void ResultDialog::showRank(int rank)
{
    if (layoutPlayer == nullptr)
        return;
    const bool english = uirole::textSource().getLanguage() == 0;
    const char* numberPart = english ? "num_set_right_num_7digit_2" : "num_set_right_num_7digit_1";
    if (!english)
        layoutPlayer->setPartVisible("ui_txt_num_rank", true);
    layoutPlayer->setPartVisible(numberPart, true);
    drawNumber(layoutPlayer, "", numberPart, rank, 4);
}

// Layouts differ in the buttons they hold, so each part is checked before it is switched. The
// common close button may sit on the root or on the content layout, hence the second lookup.
void ResultDialog::setResultButtonsEnabled(bool enabled)
{
    if (player != nullptr)
        for (const char* part : { "result_next", "result_retry", "button_common_close_1", "fes_result_close" })
            if (player->getPart(part) != nullptr)
                player->setButtonEnabled(part, enabled);
    if (layoutPlayer != nullptr && layoutPlayer->getPart("button_common_close_1") != nullptr)
        layoutPlayer->setButtonEnabled("button_common_close_1", enabled);
}

void ResultDialog::opened()
{
    CommonUtil::delayCall(
        this, [this] { openingStep(); }, 0.5f);
}

void ResultDialog::openingStep()
{
    releaseActivationHold();
    const bool clear = static_cast<int>(getCreateCode()) != 103;
    if (isFest())
        EventManager::dispatchGetRewardFestEvent(clear);
    else
        EventManager::dispatchGetRewardEvent(clear);
    if (TutorialInfo* tutorials = TutorialInfo::getInstance(); tutorials && tutorials->isDinnerTutorialPending())
        tutorials->setDinnerTutorialPending(false);
    // The character was created paused, so it must be resumed for its animation to run.
    if (characterPlayer != nullptr)
        characterPlayer->resume();
    craftItemCountBoostAnimation();
    if (pendingChain == 1)
        qurogamiAnime(starRank);
    else if (pendingChain == 2)
        qurogamiAnimeFest(starRank);
    // Cleared so that another pass through this step would not start the chain again.
    pendingChain = 0;
}

// The dojo rank-up event goes out only once the dialog has closed, after a cleared and a failed
// play alike.
void ResultDialog::closed()
{
    if (isDojo())
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventname::dojoRankUp);
}

// The back key ends the dialog with 103, the same result as closing it, never with next or retry.
void ResultDialog::onAndroidBackKeyReleased()
{
    close(static_cast<EResultCode>(103));
}
