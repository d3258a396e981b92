/*
 * Shows the quros an event boosts, with their scores, and sends the player on to the gacha or the
 * quro list. initWithEventId first settles two flags from the event's data, because the animation
 * and the slot holder are both chosen by them, and then fills up to ten slots from the boost rows.
 * setQuro draws one slot and wires its tap, which stores the quro in QuroInfo and closes the
 * dialog with a result code. The ids of the shown main slots are collected on the way for
 * openTutorial.
 */
#include "game/features/eventmodes/events/EventBoostDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/master/EventAreaBoostQuroMast.h"
#include "game/master/EventMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"

#include <cstdio>

namespace {

constexpr int kPositions = 10;
constexpr int kMainSlots = 3;
constexpr int kScoreStyle = 6;
constexpr const char* kScoreWord = "ui_txt_score";

struct RatePart {
    int rate;
    const char* badge;
    const char* score;
    const char* fourDigits;
};
// A rate missing from this table gets no badge, and from 120 up no score either. Each entry needs
// a part for scores below 1000 and one for 1000 up.
constexpr RatePart kRates[] = {
    { 120, "badge_score_120", "num_quro_score_120", "num_quro_score_120_4digit" },
    { 150, "badge_score_150", "num_quro_score_150", "num_quro_score_150_4digit" },
    { 160, "badge_score_160", "num_quro_score_160", "num_quro_score_160_4digit" },
    { 200, "badge_score_double", "num_quro_score_double", "num_quro_score_double_4digit" },
};

PlayerData* boostPlayerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

bool ownsQuro(int quroId)
{
    const PlayerData* player = boostPlayerData();
    return player != nullptr && player->getPlayerQuro(quroId) != nullptr;
}

bool isInOpenGacha(int quroId)
{
    const GachaInfo* gachas = GachaInfo::getInstance();
    if (gachas == nullptr)
        return false;
    for (const auto& gacha : gachas->getLineupList())
        if (gacha != nullptr && gachas->isGachaOpen(gacha->gachaId)
            && gachas->findLineupMast(gacha->gachaId, quroId) != nullptr)
            return true;
    return false;
}

// Limited slots restart their numbering at 1: position 5 when owned is quro_limited_gained_2,
// position 2 when not owned is quro_main_ungained_2.
std::string slotPartName(int position, bool owned)
{
    char name[48];
    if (position <= kMainSlots)
        std::snprintf(name, sizeof(name), "quro_main_%s_%d", owned ? "gained" : "ungained", position);
    else
        std::snprintf(name, sizeof(name), "quro_limited_%s_%d", owned ? "gained" : "ungained", position - kMainSlots);
    return name;
}

} // namespace

EventBoostDialog* EventBoostDialog::create(const std::string& eventId)
{
    return makeDialogWith<EventBoostDialog>([&eventId](EventBoostDialog* d) { return d->initWithEventId(eventId); });
}

// Branches on the same flags as getAnimationName; the two have to change together.
const char* EventBoostDialog::getSlotHolderName() const
{
    if (_nineSlotLayout)
        return _latterHalf ? "dlg_e_boost_latter_first_time" : "dlg_e_boost_first_first_time";
    return _latterHalf ? "dlg_e_boost_latter" : "dlg_e_boost_first";
}

std::string EventBoostDialog::getAnimationName() const
{
    if (_nineSlotLayout)
        return _latterHalf ? "dlg_latter_first_time" : "dlg_first_first_time";
    return _latterHalf ? "dlg_latter" : "dlg_first";
}

void EventBoostDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2", RESULT_OK });
}

// Returns null when no part fits, and setQuro then draws no score. Rate 100 gives num_quro_score
// for 999 but null for 1000; rate 150 gives num_quro_score_150_4digit for 1000; rate 130 gives
// null.
const char* EventBoostDialog::scorePartName(int score, int boostRate)
{
    if (boostRate < 120 && score < 1000)
        return "num_quro_score";
    for (const RatePart& rate : kRates)
        if (rate.rate == boostRate)
            return score < 1000 ? rate.score : rate.fourDigits;
    return nullptr;
}

// Positions 2, 7, 8 and 9 appear only in the latter half.
bool EventBoostDialog::isPositionShown(int position, bool latterHalf)
{
    switch (position) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 10:
        return true;
    default:
        return latterHalf;
    }
}

bool EventBoostDialog::initWithEventId(const std::string& eventId)
{
    const EventInfo* events = EventInfo::getInstance();
    const auto* rows = events != nullptr ? events->findListByEventId(eventId) : nullptr;
    // Nine slots are assumed until a row with display order 10 turns up, so an event without rows
    // gets that layout too. Both flags must be final before BaseDialog::init, so that anything it
    // asks of getAnimationName gets the right answer.
    _nineSlotLayout = true;
    if (rows != nullptr)
        for (const auto& row : *rows)
            if (row != nullptr && row->dispOrder == kPositions)
                _nineSlotLayout = false;
    const EventStageInfo* stages = EventStageInfo::getInstance();
    _latterHalf = stages != nullptr && stages->getFirstAreaStageParam(eventId);
    if (!BaseDialog::init())
        return false;

    anim::Player* holder = player->getPartPlayer(getSlotHolderName());
    if (holder == nullptr) {
        engine::log("EventBoostDialog: the layout has no slot holder");
        // A missing holder does not fail the init; the dialog just has no filled slots, event name
        // or tutorial button.
        return true;
    }
    if (const EventMast* event = events != nullptr ? events->eventMastMap.find(eventId) : nullptr)
        holder->setPartLabel("ui_systemfont_event_name", event->eventName, engine::Color3B(255, 255, 255), 1, 1, 32);
    // The owned variants start hidden; the loop below turns one on again only where the quro is
    // owned and the position is shown.
    for (int position = 1; position <= kPositions; ++position)
        holder->setPartVisible(slotPartName(position, true), false);

    if (rows != nullptr && !rows->empty()) {
        const int last = _nineSlotLayout ? kPositions - 1 : kPositions;
        for (int position = 1; position <= last; ++position) {
            const EventAreaBoostQuroMast* row = nullptr;
            // The first row with this display order wins; later duplicates are ignored.
            for (const auto& candidate : *rows)
                if (candidate != nullptr && candidate->dispOrder == position) {
                    row = candidate.get();
                    break;
                }
            if (row == nullptr)
                continue;
            const std::string part = slotPartName(position, ownsQuro(row->quroId));
            const bool shown = isPositionShown(position, _latterHalf);
            holder->setPartVisible(part, shown);
            // Collected in position order and before the slot lookup, so a missing part does not
            // drop an id. With all rows present, the first half gives positions 1 and 3, the
            // latter half 1, 2 and 3.
            if (position <= kMainSlots && shown)
                _tutorialQuroIds.push_back(row->quroId);
            // Kept even while position 2 is hidden, so the tutorial gets it as nextQuroId in
            // either half.
            if (position == 2)
                _secondQuroId = row->quroId;
            anim::Player* slot = holder->getPartPlayer(part);
            if (slot == nullptr) {
                engine::log("EventBoostDialog: no slot part %s", part.c_str());
                continue;
            }
            setQuro(slot, row, position <= kMainSlots ? "button_zqlist_main" : "button_zqlist_limited");
        }
    }

    makeButton(
        holder, "button_event_boost",
        [this](anim::CustomSprite*) {
            if (isActive())
                openTutorial();
        },
        true, true);
    return true;
}

void EventBoostDialog::openTutorial()
{
    engine::ValueVector ids;
    for (int id : _tutorialQuroIds)
        ids.emplace_back(id);
    BaseDialog* tutorial = createFeatureDialog(
        "EventBoostTutorialDialog", { { "quroIds", engine::Value(ids) }, { "nextQuroId", engine::Value(_secondQuroId) } });
    if (tutorial == nullptr) {
        engine::log("EventBoostDialog: no boost tutorial pages; nothing opens");
        return;
    }
    openDialogOnTop(tutorial, nullptr);
}

void EventBoostDialog::setQuro(anim::Player* slot, const EventAreaBoostQuroMast* row, const char* buttonPart)
{
    if (slot == nullptr || row == nullptr)
        return;
    // The tap handler captures this copy, so it does not depend on the row outliving the call.
    const int quroId = row->quroId;
    makeButton(
        slot, buttonPart,
        [this, quroId](anim::CustomSprite*) {
            if (!isActive())
                return;
            if (QuroInfo* quros = QuroInfo::getInstance())
                quros->setBookJumpQuroId(quroId);
            // Ownership and open gachas are checked at the tap, not when the slot was drawn. Only
            // a quro that is not owned and is in an open gacha leads to the gacha; any other leads
            // to the list.
            close(!ownsQuro(quroId) && isInOpenGacha(quroId) ? RESULT_OPEN_GACHA : RESULT_OPEN_QURO_LIST);
        },
        true, true);

    const PlayerData* state = boostPlayerData();
    // Without player data the slot falls back to a score of 50.
    const int score = state != nullptr ? state->getQuroScoreInStage(quroId, true) : 50;
    CommonUtil::setQuroPicture(slot, quroId);
    for (const RatePart& rate : kRates)
        slot->setPartVisible(rate.badge, rate.rate == row->boostRate);

    const char* chosen = scorePartName(score, row->boostRate);
    // All nine score parts are hidden first, so at most the chosen one ends up visible.
    slot->setPartVisible("num_quro_score", false);
    for (const RatePart& rate : kRates) {
        slot->setPartVisible(rate.score, false);
        slot->setPartVisible(rate.fourDigits, false);
    }
    // The score's word stands beside it, and only while a score is drawn.
    slot->setPartVisible(kScoreWord, chosen != nullptr);
    if (chosen == nullptr)
        return;
    slot->setPartVisible(chosen, true);
    CommonUtil::addNumberSpriteTo(slot->getPartPlayer(chosen), score, kScoreStyle);
}
