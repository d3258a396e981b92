// The stage dialog's content panels: the gogo medal, the deck and its skill gauge, frame and turn
// images, flags, the stage reward boost, the best score and the world rank, and the craft and
// dinner badges. Missing parts skip their display.
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/QuroSkillMast.h"
#include "game/master/StageMast.h"
#include "game/master/StageSetMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroSkillManager.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The fest term id that means no term is running.
constexpr int kNoFestTerm = 4;

using playscreen::gameData;
using playscreen::playerData;

// Draws a value into the nested player that the part holds. A null host or a part without a player
// draws nothing, so callers need not check for the part first.
void drawPanelNumber(anim::Player* host, const std::string& part, int value)
{
    if (host == nullptr)
        return;
    if (anim::Player* holder = host->getPartPlayer(part))
        CommonUtil::addNumberSprite(holder, value, 4);
}

// The best score's counter fills its places from the right end; a short score would stand far
// from its word on the left, so the counter moves left by the places it leaves empty and its first
// digit always follows the word.
void drawScoreAfterWord(anim::Player* host, const std::string& part, int value)
{
    // The number is drawn before the measuring below, so a layout that lacks one of the measured
    // parts still shows its score, just without the shift.
    drawPanelNumber(host, part, value);
    anim::Player* digits = host != nullptr ? host->getPartPlayer(part) : nullptr;
    anim::PartStateInfo counter, first, second;
    // digits is null whenever host is null, so this test has to stand first: the later ones call
    // through host and digits. The two digit parts are needed to measure the gap between
    // neighbouring places.
    if (digits == nullptr || !host->getPartState(counter, part, 0) || !digits->getPartState(first, "ui_num_w_1", 0)
        || !digits->getPartState(second, "ui_num_w_2", 0))
        return;
    // Counts the places the layout offers by probing ui_num_w_1, ui_num_w_2 and so on until a name
    // is missing. The names must therefore run without a gap, or the count stops early.
    int places = 0;
    while (digits->indexOfPart("ui_num_w_" + std::to_string(places + 1)) >= 0)
        ++places;
    // Counts the decimal digits. It starts at 1 because zero still takes one place, and a negative
    // value is counted as zero. For 12345, rest runs through 1234, 123, 12 and 1, which gives 5.
    int used = 1;
    for (int rest = std::max(value, 0) / 10; rest > 0; rest /= 10)
        ++used;
    // The distance between two digits is measured inside the counter, so it is multiplied by the
    // counter's own scale to get the distance in the host's coordinates.
    const float step = std::abs(first.x - second.x) * counter.scaleX;
    // With 9 places and 5 digits used, the counter moves 4 steps to the left. The lower bound of 0
    // keeps a number longer than the counter from pushing it to the right.
    host->setPartPositionOffset(part, -step * static_cast<float>(std::max(places - used, 0)), 0.0f);
}

// Tells whether one of the stage's set rows carries a gimmick id from 5131 to 5134, both ends
// included. A stage without rows counts as having none. initContentPanels passes the result on to
// choose the turn images.
bool hasTurnSwitch(int32_t stageId)
{
    const StageInfo* stage = StageInfo::getInstance();
    const MastList<StageSetMast>* rows = stage != nullptr ? stage->getStageSetMastList(stageId) : nullptr;
    if (rows == nullptr)
        return false;
    for (const auto& row : *rows)
        if (row->gimmickId >= 5131 && row->gimmickId <= 5134)
            return true;
    return false;
}

using playscreen::numbered;

// The dialog has three deck slots, whatever count an answer gives.
constexpr int kDeckSlots = 3;

} // namespace

// Shows the medal for the current run of clears and puts a button inside it. It applies in normal
// mode, before the gogo event's end and on a target stage; in other cases it returns without
// touching the medal parts.
void StageInfoDialog::initGogoMedal()
{
    const GameData* game = gameData();
    const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
    if (player == nullptr || game == nullptr || gogo == nullptr || !game->isNormalMode())
        return;
    if (!gogo->isBeforeEnd() || !gogo->isTargetStage(stageId))
        return;
    // The clear count itself is the suffix of the part names. A count of 2 shows
    // button_gogo_quroquro_medal_2 and makes button_gogo_quroquro_medal_count_2 inside it the
    // button. There is no upper limit here, so the layout needs a medal for every count that can
    // occur.
    const int32_t medal = gogo->serialClearCount;
    if (medal < 1)
        return;
    const std::string part = numbered("button_gogo_quroquro_medal_%d", medal);
    player->setPartVisible(part, true);
    if (anim::Player* holder = player->getPartPlayer(part)) {
        const std::string count = numbered("button_gogo_quroquro_medal_count_%d", medal);
        makeButton(holder, count.c_str(), [this](anim::CustomSprite*) {
            if (isActive())
                openFeatureDialog("GogoQuroRewardDialog");
        });
    }
}

// Decides the no-skill badge of a deck slot. A refusal counts only with a reason below 4: refused
// with reason 3 gives true, refused with reason 4 gives false. As reason starts at 0, a refusal
// that leaves it unset also marks the character.
bool StageInfoDialog::isSkillUnusable(int32_t quroId) const
{
    const PlayerData* data = playerData();
    const PlayerQuroData* record = data != nullptr ? data->getPlayerQuro(quroId) : nullptr;
    // A character without a record or without a first skill is still asked about, with skill id 0,
    // so the manager decides that case too.
    const int32_t skillId = record != nullptr && record->skill1 != nullptr ? record->skill1->skillId : 0;
    int reason = 0;
    const bool allowed = QuroSkillManager::getInstance()->canUseSkillInStage(stageId, skillId, bossStage, reason);
    return !allowed && reason < 4;
}

// Fills the deck slots in two passes: first every slot is reset to the dummy image with its badges
// hidden, then the slots the player has are filled and given the badges that apply.
void StageInfoDialog::initDeckCharacters()
{
    anim::Player* content = contentPlayer;
    const GameData* game = gameData();
    const EventInfo* events = EventInfo::getInstance();
    // Worked out before the check for the panel, so the member is up to date even when there is
    // nothing to draw. It can become true only if game and events both exist, and the boost lookup
    // further down relies on that.
    eventBoostList = false;
    bool areaParam = false;
    if (game != nullptr && game->isEventMode() && events != nullptr) {
        const auto* list = events->findListByEventId(game->getEventId());
        eventBoostList = list != nullptr && !list->empty();
        const EventStageInfo* stages = EventStageInfo::getInstance();
        areaParam = stages != nullptr && stages->getFirstAreaStageParam(game->getEventId());
    }
    if (content == nullptr)
        return;
    CommonUtil::setPartRangeTexture(content, "ch_dummy_%d", 1, kDeckSlots, "ui_dummy_common");
    // The loop below only turns badges on, so all of them have to be off first. A new badge format
    // has to be added to this list, or its part keeps the visibility the layout gives it.
    for (const char* format : { "ch_shadow_%d", "ui_badge_noskill_%d", "ui_txt_deck_empty_%d", "badge_score_%d_120",
             "badge_score_%d_150", "badge_score_%d_160", "badge_score_%d_double" })
        CommonUtil::hidePartRange(content, format, 1, kDeckSlots);

    const PlayerData* data = playerData();
    if (data == nullptr)
        return;
    const std::vector<int32_t> deck = data->getMyQuroIdList();
    // Slots past this count are not visited, so their lock parts stay as the layout has them. The
    // count may be larger than the deck list, which is why the loop compares k with the list's
    // size before it reads an entry.
    const int slots = std::min(data->getMyQuroCount(), kDeckSlots);
    for (int k = 1; k <= slots; ++k) {
        content->setPartVisible(numbered("ui_attendant_lock_%d", k), false);
        // An open place nobody takes yet (a new player's) keeps its frame and says it is empty.
        if (static_cast<size_t>(k) > deck.size() || deck[static_cast<size_t>(k - 1)] <= 0) {
            content->setPartVisible(numbered("ui_txt_deck_empty_%d", k), true);
            continue;
        }
        const int32_t quroId = deck[static_cast<size_t>(k - 1)];
        const std::string holder = numbered("ch_dummy_%d", k);
        // The piece is created only if there is a part to hold it. The dummy image is hidden after
        // the creation has succeeded, so a failure leaves the slot with a picture instead of a
        // hole.
        if (content->getPart(holder) != nullptr) {
            if (Quro* piece = Quro::create(quroId)) {
                content->hidePartImage(holder);
                content->addChildToPart(holder, piece, 0);
                content->setPartVisible(holder, true);
            } else {
                engine::log(
                    "stage dialog: no piece for deck character %d; the slot keeps its image", static_cast<int>(quroId));
            }
        }
        content->setPartVisible(numbered("ui_badge_noskill_%d", k), isSkillUnusable(quroId));
        // Outside an event with a boost list the slot is finished here. Past this line events and
        // game are known to be set.
        if (!eventBoostList)
            continue;
        if (const std::optional<EventInfo::BoostRow> boost
            = events->findEventListRowById(quroId, game->getEventId(), areaParam)) {
            // The rate is part of the badge's name, except for 200, which has its own word. In
            // slot 2 a rate of 150 gives badge_score_2_150, and a rate of 200 gives
            // badge_score_2_double.
            const std::string badge = boost->rate == 200
                ? numbered("badge_score_%d_double", k)
                : numbered("badge_score_%d", k) + "_" + std::to_string(boost->rate);
            content->setPartVisible(badge, true);
        }
    }
}

// Shows the active skill points as a bar, an effect and a line of text. 100 points is full: 45
// points set the bar to 0.45, and from 100 on the effect and the text for a full gauge appear.
void StageInfoDialog::initSkillGauge()
{
    const PlayerData* data = playerData();
    const int32_t points = data != nullptr ? data->getActiveSkillPoint() : 0;
    // Cleared before the first return, so the member cannot keep pointing at a gauge from an
    // earlier call when no new one is made.
    skillGauge = nullptr;
    if (contentPlayer == nullptr)
        return;
    // Without its art the part keeps its own image.
    if (contentPlayer->getPart("ui_puzzle_skillguage") != nullptr) {
        skillGauge
            = GaugeSprite::create(getDataKey(), "ui_common", "ui_puzzle_skillguage", "ui_puzzle_skillguage_mask");
        if (skillGauge != nullptr) {
            skillGauge->setRate(static_cast<float>(points) / 100.0f);
            // The part's own image is hidden only once the gauge exists; otherwise the two would
            // be drawn on top of each other.
            contentPlayer->hidePartImage("ui_puzzle_skillguage");
            contentPlayer->addChildToPart("ui_puzzle_skillguage", skillGauge, 0);
        }
    }
    contentPlayer->setPartVisible("eff_skillbar_prepare", points > 99);
    // The bar alone says nothing while empty: the words under the gauge's name say how full it is.
    if (contentPlayer->getPart("ui_txt_skill_gauge") != nullptr) {
        const uirole::TextSource& texts = uirole::textSource();
        // The format string is filled with the points, and a negative value is written as 0. From
        // 100 points on the number is dropped in favour of the fixed text.
        const std::string words = points > 99
            ? texts.getText("LS_TEXT_SKILL_GAUGE_FULL")
            : uitext::format(texts.getText("LS_TEXT_FORMAT_SKILL_GAUGE"), { std::max(points, 0) });
        if (engine::Label* label
            = CommonUtil::createLabel(words, engine::Vec2(0.5f, 0.5f), engine::Color3B(124, 97, 74), 28))
            contentPlayer->addChildToPart("ui_txt_skill_gauge", label, 0);
    }
}

// Shows the badge whose number equals the help boost level and hides the other ones. Level 0,
// which also stands in when there is no craft info, and a level above 5 match no badge, so all
// five are hidden.
void StageInfoDialog::initCraftCheerBadges()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    const int32_t level = craft != nullptr ? craft->getHelpBoostLevel() : 0;
    if (player == nullptr)
        return;
    for (int n = 1; n <= 5; ++n)
        player->setPartVisible(numbered("badge_craft_cheer_boost_%d", n), n == level);
}

// The four conditions exclude each other and cover every count, so exactly one flag base is
// switched on. Three stars and more share the last one, and missing dinner info counts as no
// stars.
void StageInfoDialog::initDinnerStarFlags()
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    const int32_t stars = dinner != nullptr ? dinner->getClearedStarCount(stageId) : 0;
    if (contentPlayer == nullptr)
        return;
    contentPlayer->setPartVisible("ui_flag_dinner_base_off", stars < 1);
    contentPlayer->setPartVisible("ui_flag_dinner_base_1", stars == 1);
    contentPlayer->setPartVisible("ui_flag_dinner_base_2", stars == 2);
    contentPlayer->setPartVisible("ui_flag_dinner_base_3", stars > 2);
}

// Sets up the content panel section by section. The score section at the end leaves early for
// several modes, so a step that must run for every stage belongs above it.
void StageInfoDialog::initContentPanels()
{
    anim::Player* content = contentPlayer;
    const GameData* game = gameData();
    const bool eventMode = game != nullptr && game->isEventMode();
    const bool festMode = game != nullptr && game->isFestMode();
    const bool dinnerMode = game != nullptr && game->isDinnerMode();
    const StageMast* row = findStageMast(stageId);
    // The star value is optional: no value means that there is no record for the stage. Both an
    // empty value and 0 stars end up showing no score.
    const std::optional<int32_t> flags = ClientState::services()->findPlayerStageStar(stageId);

    // Reward boost first: the campaign layout and the score panel follow it.
    rewardBoost2 = rewardBoost3 = false;
    // Both boost members are reset and decided before the check for the panel, so they hold the
    // right answer for other users even if nothing can be drawn.
    const StageInfo* stage = StageInfo::getInstance();
    const PlayerData* data = playerData();
    if (const StageRewardEvent* reward = stage != nullptr ? stage->getActiveStageRewardEvent() : nullptr) {
        // The helper gets the event's multiplier, whether the stage is already cleared, and
        // whether the mode is event, fest or dinner. Only a result of 2 or 3 sets a member; any
        // other result leaves both false.
        const int times = stageflow::rewardBoostTimes(reward->timesCount,
            data != nullptr && data->findClearedStage(stageId) != nullptr, eventMode || festMode || dinnerMode);
        rewardBoost2 = times == 2;
        rewardBoost3 = times == 3;
    }
    if (content == nullptr)
        return;
    content->setPartVisible("ui_txt_reward_boost_2", rewardBoost2);
    content->setPartVisible("ui_txt_reward_boost_3", rewardBoost3);
    // A boosted stage shows the boost text instead of the score and rank, so their words and
    // placeholders go too. The same two members end the score section further down before it draws
    // anything.
    if (rewardBoost2 || rewardBoost3)
        for (const char* part : { "num_set_right_num_9digit_1", "ui_txt_num_empty_2", "ui_txt_result_bestscore",
                 "ui_txt_result_worldrank", "ui_txt_num_empty_1" })
            content->setPartVisible(part, false);

    // The running fest term's frame and caption; none between terms.
    if (isFest()) {
        // Without event info or game data the frame gets the id for no term, the same as between
        // two terms.
        const EventInfo* events = EventInfo::getInstance();
        CommonUtil::setFestStageFrame(content,
            events != nullptr && game != nullptr
                ? events->getCurrentFestTermId(game->getEventId(), ClientState::services()->getServerTime())
                : kNoFestTerm);
    }

    // Frame images.
    if (!isFest() && !isDojo() && !isCraft() && !isSugoroku()) {
        const bool hard = hardMode;
        // The first matching case wins, so a rainbow stage keeps its own frame even when its whole
        // map is flagged.
        if (isRainbowStage()) {
            content->setPartVisible("ui_dialog_stage_a", false);
            content->setPartVisible("ui_dialog_parts_stage", false);
            content->setPartVisible("ui_dialog_stage_rainbow", true);
            content->setPartVisible("ui_dialog_parts_stage_rainbow", true);
            content->setPartVisible("ui_img_hardmode", hard);
        } else if (!eventMode && !festMode && !dinnerMode && row != nullptr && data != nullptr
            && data->isMapAllFlagged(row->mapId)) {
            // Reached only outside event, fest and dinner mode, because the test looks up the map
            // of the stage row in the player's normal map progress. Hard mode does not change this
            // frame; it adds its image on top.
            content->setPartVisible("ui_dialog_stage_a", false);
            content->setPartVisible("ui_dialog_stage_high", true);
            content->setPartVisible("ui_img_hardmode", hard);
        } else if (isDinner()) {
            // A dinner stage keeps the frame its layout came with, and only the hard mode image is
            // switched.
            content->setPartVisible("ui_img_hardmode", hard);
        } else {
            // Here hard mode swaps the whole frame, so exactly one of the two frames is visible
            // and the separate hard mode image stays off.
            content->setPartVisible("ui_img_hardmode", false);
            content->setPartVisible("ui_dialog_stage_a", !hard);
            content->setPartVisible("ui_dialog_stage_hardmode", hard);
        }
    }

    // Turn images.
    if (!isDojo()) {
        // A craft stage hides both turn images. Otherwise the turn mode and the presence of turn
        // gimmicks decide; a missing stage row is passed as turn mode 0 together with a flag that
        // says so.
        const stageflow::TurnImages turns = isCraft()
            ? stageflow::TurnImages { true, true }
            : stageflow::turnImages(row != nullptr ? row->turnMode : 0, hasTurnSwitch(stageId), row == nullptr);
        if (turns.hideA)
            content->setPartVisible("ui_turn_dlgimg_a", false);
        if (turns.hideB)
            content->setPartVisible("ui_turn_dlgimg_b", false);
    }

    // Flags.
    for (int n = 1; n <= 3; ++n)
        content->setPartVisible("ui_flag_prepare_" + std::to_string(n), false);
    const int32_t flagCount = flags.value_or(0);
    // With flags earned, the empty base gives way to the one part that stands for the count, and
    // event mode is passed along when that part is chosen. With none, the empty base stays and the
    // cleared base is hidden.
    if (flagCount != 0) {
        content->setPartVisible("ui_flag_base", false);
        content->setPartVisible(stageflow::flagPart(flagCount, eventMode), true);
    } else {
        content->setPartVisible("ui_flag_base_clear", false);
    }

    // Best score and world rank.
    for (const char* part :
        { "num_set_right_num_7digit_1", "num_set_right_num_7digit_2", "ui_txt_num_rank", "ui_txt_num_rank_out" })
        content->setPartVisible(part, false);
    // From here on each return leaves out the score and the rank. The rank parts were hidden just
    // above, so those modes show no stale rank.
    if (isDojo() || isCraft())
        return;
    if (isSugoroku() && !isBoardBonusStage()) {
        showBoardGameClearCounter();
        return;
    }
    // What is left of the board game here is its bonus stage, which shows neither the clear
    // counter nor a score. A stage with a clear campaign is treated the same way.
    if (isSugoroku() || getClearCampaignEvent() != nullptr)
        return;
    if (!flags.has_value() || flagCount < 1 || rewardBoost2 || rewardBoost3) {
        content->setPartVisible("num_set_right_num_9digit_1", false);
        return;
    }
    // The record the flags came from: an event stage's id is also a normal stage's.
    int32_t best = 0;
    // A stage without a matching record is drawn with a score of 0.
    if (eventMode) {
        const EventStageInfo* events = EventStageInfo::getInstance();
        const PlayerEventStage* record = events != nullptr ? events->findClearedPlayerStage(stageId) : nullptr;
        best = record != nullptr ? record->score : 0;
    } else if (const PlayerStageData* record = data != nullptr ? data->findStage(stageId) : nullptr) {
        best = record->score;
    }
    drawScoreAfterWord(content, "num_set_right_num_9digit_1", best);
    // The placeholder for the score goes now that a number stands there. The one for the rank,
    // ui_txt_num_empty_1, stays until showWorldRank runs.
    content->setPartVisible("ui_txt_num_empty_2", false);
    // The rank is not drawn here but each time UpdateRanking arrives. The returns above come
    // before this line, so a stage without a score does not listen for a rank either.
    eventManager.addListenerWithFlag(
        eventname::UpdateRanking, [this](engine::EventCustom*) { showWorldRank(); }, false);
}

// Separates the two kinds of board-game stage for initContentPanels: a bonus stage skips the clear
// counter. Without board info the answer is false, so the counter is shown.
bool StageInfoDialog::isBoardBonusStage() const
{
    // The board chooses the stage's form before it opens the dialog (the stop square's or the
    // stage button's); they play from the event tables.
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    return board != nullptr && board->isStopStage();
}

void StageInfoDialog::showBoardGameClearCounter()
{
    anim::Player* content = contentPlayer;
    if (content == nullptr)
        return;
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    const int32_t count = board != nullptr ? board->getData().stageClearStreak : 0;
    // Streaks of 1 to 4 show the counter with its number. Everything else, such as 0, 5 or missing
    // board data, shows the end layout, which gets no number.
    const bool running = count >= 1 && count <= 4;
    content->setPartVisible("layout_sugoroku_clear_con", running);
    content->setPartVisible("layout_sugoroku_clear_con_end", !running);
    if (!running)
        return;
    if (anim::Player* layout = content->getPartPlayer("layout_sugoroku_clear_con"))
        if (anim::Player* digits = layout->getPartPlayer("num_set_right_sugoroku_num_cle_1"))
            CommonUtil::addNumberSprite(digits, count, 5);
}

// Handles UpdateRanking. It only turns rank parts on and relies on initContentPanels having hidden
// them all before. A missing StageInfo is passed on as rank -1.
void StageInfoDialog::showWorldRank()
{
    anim::Player* content = contentPlayer;
    if (content == nullptr)
        return;
    const StageInfo* stage = StageInfo::getInstance();
    const int32_t rank = stage != nullptr ? stage->getWorldRank() : -1;
    if (stageflow::isWorldRankShown(rank)) {
        // Language 0 is handled as English: it uses a different counter part and leaves out the
        // separate rank word that the other languages show.
        const bool english = uirole::textSource().getLanguage() == 0;
        if (!english)
            content->setPartVisible("ui_txt_num_rank", true);
        const char* part = english ? "num_set_right_num_7digit_2" : "num_set_right_num_7digit_1";
        content->setPartVisible(part, true);
        drawPanelNumber(content, part, rank);
    } else {
        content->setPartVisible("ui_txt_num_rank_out", true);
    }
    content->setPartVisible("ui_txt_num_empty_1", false);
}

// Collects the facts for the companion boost, lets stageflow::isCompanionBoostShown decide, and
// prepares the badge's picture and countdown. updateOtomoBoostTime later works from the members
// set here.
void StageInfoDialog::initCompanionBoostBadge()
{
    const GameData* game = gameData();
    const PlayerData* data = playerData();
    stageflow::CompanionBoostInput in;
    in.serverTimeKnown = ClientState::sessionHost()->hasServerTime();
    in.trial = isTrial();
    in.playMode = game != nullptr ? game->getPlayMode() : 0;
    in.stageId = stageId;
    // Event stages have their own progress, so the highest cleared stage comes from the event data
    // in event mode and from the player data otherwise.
    if (in.playMode == GameData::kEventMode) {
        const EventStageInfo* events = EventStageInfo::getInstance();
        in.highestClearedStageId = events != nullptr ? events->getClearedStageId() : 0;
    } else {
        in.highestClearedStageId = data != nullptr ? data->getHighestClearedStageId() : 0;
    }
    in.now = ClientState::services()->getServerTime();
    const QuroInfo* quros = QuroInfo::getInstance();
    in.boostEnd = quros != nullptr ? quros->getOtomoQuroDelCountDouble() : 0;
    companionBoostShown = stageflow::isCompanionBoostShown(in);
    // With the member false, later calls of updateOtomoBoostTime return at once, so a boost that
    // was not shown here never asks for the end dialog.
    if (!companionBoostShown) {
        if (player != nullptr)
            player->setPartVisible("badge_otomo_boost", false);
        return;
    }
    companionBoostPlayer = player != nullptr ? player->getPartPlayer("badge_otomo_boost") : nullptr;
    // The badge carries the picture of the first character in the deck. If the player data, the
    // icon service or the texture is missing, the badge keeps its dummy picture.
    if (companionBoostPlayer != nullptr && data != nullptr && uirole::iconServices() != nullptr)
        if (engine::Texture2D* texture = uirole::iconServices()->getQuroTexture(data->getFirstMyQuroId()))
            companionBoostPlayer->replaceCellMapTextureAll("ch_dummy", texture);
    // The old style is dropped first, and a new one is stored only if it could be set up from the
    // dummy part. A null style therefore means that there is no countdown text to write.
    companionBoostLabelStyle.reset();
    if (companionBoostPlayer != nullptr) {
        auto style = std::make_unique<AnimFontData>();
        if (style->initWithPart(companionBoostPlayer, "ui_dummy_systemfont_count")) {
            // Size and colour are set after initWithPart so that these values are the ones the
            // labels get.
            style->fontSize = 21;
            style->fontColor = engine::Color3B(255, 255, 255);
            (void)style->makeLabelOnPart(companionBoostPlayer, "ui_systemfont_count", "");
            companionBoostLabelStyle = std::move(style);
        }
    }
    // Fills in the countdown right away instead of leaving the empty label until the next update.
    updateOtomoBoostTime();
}

// Refreshes the countdown. The end time is read anew on each call, so a changed end takes effect
// at the next update. Missing data gives an end of 0, which counts as ended.
void StageInfoDialog::updateOtomoBoostTime()
{
    if (!companionBoostShown)
        return;
    const QuroInfo* quros = QuroInfo::getInstance();
    const int64_t end = quros != nullptr ? quros->getOtomoQuroDelCountDouble() : 0;
    const int64_t now = ClientState::services()->getServerTime();
    // Checked before the label, so the end is noticed even when the badge has no countdown text.
    // The member is cleared before the event goes out, which keeps the next call from sending it
    // again.
    if (now >= end) {
        // The boost has ended: the badge goes and the end dialog is asked for, once.
        companionBoostShown = false;
        if (player != nullptr)
            player->setPartVisible("badge_otomo_boost", false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventname::OpneItemFreeEndDialog);
        return;
    }
    if (companionBoostLabelStyle == nullptr || companionBoostPlayer == nullptr)
        return;
    // The subtraction is done unsigned because signed overflow is undefined in C++. For ordinary
    // times it is the plain difference: an end of 1000 and a now of 400 leave 600.
    const int64_t remaining = static_cast<int64_t>(static_cast<uint64_t>(end) - static_cast<uint64_t>(now));
    (void)companionBoostLabelStyle->makeLabelOnPart(companionBoostPlayer, "ui_systemfont_count",
        stageflow::companionBoostText(remaining, uirole::textSource().getText("LS_TEXT_FORMAT_REMAINING_DAY")));
}

// Hides both badges before anything else, so each early return leaves the dialog without an event
// boost badge.
void StageInfoDialog::initEventPointBoostBadge()
{
    if (player == nullptr)
        return;
    player->setPartVisible("badge_event_boost", false);
    player->setPartVisible("badge_event_boost_1", false);
    const GameData* game = gameData();
    const EventInfo* events = EventInfo::getInstance();
    const EventData* event
        = game != nullptr && events != nullptr ? events->getEventDataByType(game->getEventId(), 4) : nullptr;
    if (event == nullptr)
        return;
    // The rate is looked up for this stage in the event's extra infos, and 0 means that the stage
    // has no boost.
    const int32_t rate = stageflow::eventPointBoostRate(event->getDetails().extInfos, stageId);
    if (rate == 0)
        return;
    // Hard mode has a badge part of its own. At most one of the two is shown, since both were
    // hidden above.
    const char* badgePart = hardMode ? "badge_event_boost_1" : "badge_event_boost";
    player->setPartVisible(badgePart, true);
    const std::string cell = stageflow::eventPointBoostCell(rate);
    // A rate without a cell of its own still shows the badge, with the text image the layout
    // already has.
    if (cell.empty())
        return;
    if (anim::Player* badge = player->getPartPlayer(badgePart))
        if (badge->getPart("ui_txt_point_boost_3") != nullptr)
            badge->setPartCell("ui_txt_point_boost_3", "ui_event_txt", cell);
}
