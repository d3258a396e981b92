/*
 * Fills two dialogs from the event tables, with a shared helper for the end date and event name.
 * The first looks up the entry of the given event, finds its character reward and enables the
 * reward button from the claim state and the star count; the second takes its entry from the held
 * events instead. Missing event data or a missing part leaves the affected pieces unfilled but
 * does not fail set-up. Claiming is not done here: the reward button only closes with RESULT_OK,
 * while the close button gives RESULT_CANCEL.
 */
#include "game/features/eventmodes/events/EventFlagDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/QuroInfo.h"
#include "game/features/eventmodes/EventModesCommodities.h"
#include "game/master/EventMast.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/CommonUtil.h"

namespace {

constexpr int kFlagChallenge = 32;
constexpr int kGreatFlagChallenge = 33;
using eventmodes::kCharacter;

// The end date and the event's name on the dialog's part player.
void writeEventHeader(anim::Player* part, const EventData& entry)
{
    CommonUtil::setEndDate(part, entry.getEndDate(), nullptr, 28);
    const EventInfo* events = EventInfo::getInstance();
    const EventMast* event = events != nullptr ? events->eventMastMap.find(entry.getEventId()) : nullptr;
    // The date above is already written at this point; without a master row only the name stays
    // unset.
    if (event == nullptr)
        return;
    part->setPartLabel("ui_systemfont_event_name", event->eventName, engine::Color3B(245, 245, 235), 1, 1, 32);
}

} // namespace

EventFlagChallengeDialog* EventFlagChallengeDialog::create(const std::string& eventId)
{
    return makeDialogWith<EventFlagChallengeDialog>(
        [&eventId](EventFlagChallengeDialog* d) { return d->initWithEventId(eventId); });
}

void EventFlagChallengeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2", RESULT_CANCEL });
}

bool EventFlagChallengeDialog::initWithEventId(const std::string& eventId)
{
    if (!BaseDialog::init())
        return false;
    anim::Player* part = player->getPartPlayer("dlg_flag_chg");
    const EventInfo* events = EventInfo::getInstance();
    const EventData* entry = events != nullptr ? events->getEventDataByType(eventId, kFlagChallenge) : nullptr;
    const EventRewardMast* reward = nullptr;
    if (entry != nullptr) {
        // Only the character row at index 0 counts, and the first match wins; other rows of the
        // same sub id are ignored.
        for (const EventRewardMast* row : events->getEventRewardListBySubId(eventId, entry->getEventSubId()))
            if (row->index == 0 && row->commodityId == kCharacter) {
                reward = row;
                break;
            }
        // The row's kind is "a character"; which one is its parameter.
        _rewardQuroId = reward != nullptr ? reward->paramId : 0;
        if (part != nullptr)
            writeEventHeader(part, *entry);
    }
    if (part == nullptr)
        return true;
    CommonUtil::setQuroPicture(part, _rewardQuroId);
    const QuroInfo* quros = QuroInfo::getInstance();
    if (const QuroMast* quro = quros != nullptr ? quros->getQuroMast(_rewardQuroId) : nullptr)
        if (engine::Label* name = part->setPartLabel(
                "ui_dummy_systemfont_3", quro->quroName, engine::Color3B(118, 90, 67), 1, 1, 28)) {
            name->setName("ui_systemfont_quroquro_name");
            name->enableOutline(engine::Color4B(245, 245, 235, 255), 3);
        }
    anim::CustomSprite* button = makeButton(
        part, "button_get_reward",
        [this](anim::CustomSprite*) {
            // Ignores a tap that arrives while the dialog is not active, so it cannot close twice.
            if (isActive())
                close(RESULT_OK);
        },
        true, true);
    if (button == nullptr)
        return true;
    bool usable = false;
    // A reward was found only through a non-null events and entry, so events needs no check of its
    // own here.
    if (reward != nullptr
        && !events->isRewardAlreadyGot(eventId, reward->eventSubId, reward->rewardBoxId, reward->index)) {
        std::int32_t stages = 0;
        const std::int32_t threeStars = events->getThreeStarStageCount(stages, eventId);
        // Without the zero test an event with no stages would pass, as 0 >= 0. With 12 stages, 11
        // at three stars keep the button disabled and 12 enable it.
        usable = stages != 0 && threeStars >= stages;
    }
    button->setButtonEnabled(usable);
    return true;
}

EventGreatFlagChallengeDialog* EventGreatFlagChallengeDialog::create()
{
    return makeDialog<EventGreatFlagChallengeDialog>();
}

void EventGreatFlagChallengeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // This dialog has no reward button to tell apart, so its close button reports RESULT_OK.
    entries.push_back({ nullptr, "button_common_close2", RESULT_OK });
}

bool EventGreatFlagChallengeDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* part = player->getPartPlayer("dlg_s_flag_chg");
    const EventInfo* events = EventInfo::getInstance();
    const EventData* held = events != nullptr ? events->getHeldEventDataByType(kGreatFlagChallenge, true) : nullptr;
    if (part != nullptr && held != nullptr)
        writeEventHeader(part, *held);
    return true;
}
