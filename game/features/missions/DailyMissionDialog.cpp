/*
 * Picks one of three looks for the day's mission and fills its sheet. Both create overloads end in
 * initWithMissionData, which settles the state from the record and the stored flag before the base
 * init, because the animation name and the sheet part both depend on it. setMissionInfo then
 * resolves the mission row, reward, text and clock. While the dialog is on stage and not in the
 * clear look, update refreshes the clock about once a second until the day runs out.
 */
#include "game/features/missions/DailyMissionDialog.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCUserDefault.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFlagKey = "DailyMissionDialog";
constexpr int kStampSound = 53;
// During a reward-up campaign this commodity and the amount below replace the mission row's own
// reward on the gift icon.
constexpr int kCampaignCommodity = 511;
constexpr int kCampaignAmount = 10000;
using missions::kTextColor;

// The flag as the map reads it: a decimal epoch second, anything unreadable 0.
std::int64_t storedFlag()
{
    return localflag::readInt64(kFlagKey);
}

// The epoch second at which the next game day (UTC+9) starts.
std::int64_t tomorrowStart()
{
    // The end of today is refreshed before it is read, since a kept value could belong to a day
    // already past. It counts as the last second of today, so one more is the first second of
    // tomorrow.
    CommonUtil::updateEndOfTodayTime();
    return CommonUtil::getEndOfTodayTime() + 1;
}

} // namespace

DailyMissionDialog* DailyMissionDialog::create(int kind)
{
    return makeDialogWith<DailyMissionDialog>([kind](DailyMissionDialog* dialog) { return dialog->initWithKind(kind); });
}

DailyMissionDialog* DailyMissionDialog::create(int kind, const DailyMissionRecord& record)
{
    return makeDialogWith<DailyMissionDialog>(
        [kind, &record](DailyMissionDialog* dialog) { return dialog->initWithMissionData(kind, record); });
}

bool DailyMissionDialog::initWithKind(int kind_)
{
    ClientState* client = ClientState::getInstance();
    const PlayerData* me = client != nullptr && client->hasPlayerData() ? client->getPlayerData() : nullptr;
    const DailyMissionRecord* held = nullptr;
    // Kind 3 reads the dinner record; every other kind shares the ordinary one.
    if (me != nullptr)
        held = kind_ == kDinnerKind ? me->getDinnerDailyMission() : me->getDailyMission();
    // Before any answer gave a record the mission is all zeros.
    return initWithMissionData(kind_, held != nullptr ? *held : DailyMissionRecord {});
}

bool DailyMissionDialog::initWithMissionData(int kind_, const DailyMissionRecord& record_)
{
    kind = kind_;
    record = record_;
    // The count must be non-zero, or the all-zero record would pass as 0 >= 0 and show the clear
    // look for a mission nobody was given.
    if (record.count != 0 && record.currentCount >= record.count) {
        if (anim::HostServices* sound = anim::hostServices())
            sound->playSe(kStampSound);
        // The server clock runs in milliseconds and the flag in seconds, hence the division. A
        // missing or unreadable flag reads as 0, so the test fails and the first-showing branch
        // runs.
        state = kClear;
    } else if (uirole::serverClock().getServerTime() / 1000 < storedFlag()) {
        state = kNormal;
    } else {
        // From here until the next day starts, a mission that is not achieved takes the normal
        // look. The clear branch leaves the flag alone, so a clear showing does not use up the
        // day's first one.
        engine::UserDefault::getInstance()->setStringForKey(kFlagKey, std::to_string(tomorrowStart()));
        state = kFirst;
    }
    // The state has to be final at this point: getAnimationName and sheetPlayer choose by it, and
    // nothing sets it again later.
    if (!BaseDialog::init())
        return false;
    setMissionInfo();
    return true;
}

std::string DailyMissionDialog::getAnimationName() const
{
    if (state == kFirst)
        return "dlg_mission_daily_first";
    return state == kClear ? "dlg_mission_daily_clear" : "dlg_mission_daily_normal";
}

void DailyMissionDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok", RESULT_OK });
    entries.push_back({ nullptr, "button_common_close2", RESULT_CANCEL });
}

anim::Player* DailyMissionDialog::sheetPlayer() const
{
    const char* part = state == kClear ? "dlg_mission_clear" : "dlg_mission_normal";
    // Null when the dialog has no player or the part is absent; setMissionInfo then leaves the
    // dialog unfilled without failing init.
    return player != nullptr && player->getPart(part) != nullptr ? player->getPartPlayer(part) : nullptr;
}

void DailyMissionDialog::setMissionInfo()
{
    anim::Player* sheet = sheetPlayer();
    if (sheet == nullptr)
        return;
    const MissionInfo* missions = MissionInfo::getInstance();
    const MissionRewardEvent* campaign
        = missions != nullptr ? missions->getCurrentDailyMissionRewardEvent(kind) : nullptr;
    const DailyMissionMast* mission = nullptr;
    if (kind == kDinnerKind) {
        if (const DinnerMissionInfo* dinner = DinnerMissionInfo::getInstance())
            mission = dinner->getDinnerDailyMissionMast(record.dailyMissionId);
    } else if (missions != nullptr) {
        mission = missions->findDailyMissionMast(record.dailyMissionId);
    }
    if (mission != nullptr) {
        if (sheet->getPart("layout_set_gift_set_gift_2") != nullptr)
            if (anim::Player* gift = sheet->getPartPlayer("layout_set_gift_set_gift_2")) {
                // The campaign replaces commodity and amount together, so the icon never pairs one
                // source's commodity with the other's number.
                CommonUtil::setGiftIconWithAmount(gift, campaign != nullptr ? kCampaignCommodity : mission->rewardCommodityId,
                    campaign != nullptr ? kCampaignAmount : mission->rewardAmount, 0);
                gift->resumeFromFrame(0);
            }
        std::string name;
        // A target of -1 means the text names nothing. For other targets the mission type decides
        // which table holds the name, and an unknown type or row leaves it empty.
        if (record.targetId != -1) {
            if (mission->missionType == 810) {
                const CommodityInfo* commodities = CommodityInfo::getInstance();
                const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(record.targetId) : nullptr;
                name = row != nullptr ? row->name : std::string();
            } else if (mission->missionType == 310) {
                const QuroInfo* quros = QuroInfo::getInstance();
                const QuroMast* row = quros != nullptr ? quros->getQuroMast(record.targetId) : nullptr;
                name = row != nullptr ? row->quroName : std::string();
            }
        }
        const std::string text = MissionInfo::makeMissionText(mission->missionText, name, record.count);
        const std::vector<std::string> lines
            = CommonUtil::addLineFeedForPart(text, 30, sheet, "ui_dummy_systemfont_1", false);
        // The sheet has two text lines: both labels are set each time, with an empty string where
        // there is no line, and a third or later line is not shown.
        sheet->setPartLabel("ui_systemfont_1", lines.empty() ? std::string() : lines[0], kTextColor, 0, 1, 30);
        sheet->setPartLabel("ui_systemfont_2", lines.size() > 1 ? lines[1] : std::string(), kTextColor, 0, 1, 30);
        // Progress is capped at the goal, so a current count of 7 for a goal of 5 reads as 5 of 5.
        const std::string progress = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_ACHIEVEMENT"),
            { std::min(record.count, record.currentCount), record.count });
        sheet->setPartLabel("ui_systemfont_3", progress, kTextColor, 0, 1, 30);
    }
    // Without a mission the sheet says so in words; no gift, no progress and no clock stand for
    // a task the player does not have.
    const bool none = mission == nullptr;
    sheet->setPartVisible("ui_txt_daily_none", none);
    for (const char* part : { "layout_set_gift_set_gift_2", "ui_txt_progress", "ui_txt_time_left", "num_time_num_time_daily_1" })
        sheet->setPartVisible(part, !none);
    // The clear look gets no clock, so countdown stays null there and shownRemain keeps its -1.
    if (!none && state != kClear && sheet->getPart("num_time_num_time_daily_1") != nullptr)
        if (anim::Player* clock = sheet->getPartPlayer("num_time_num_time_daily_1")) {
            countdown = CommonUtil::addNumberSpriteOfType(clock, 6, 0);
            // hhmmss with its leading zeros, so the clock's colons always stand between pairs.
            if (countdown != nullptr)
                countdown->minDigits = 6;
            // Filled at once, because update would bring the first number only after a full
            // second.
            updateRemainTime();
        }
    bool banner = false;
    if (campaign != nullptr)
        banner = CommonUtil::setShopBanner(sheet, 0, "bn_event_daily_rewardup_s.png", "ui_dummy_systemfont_4", false);
    // Shown only when a campaign runs and its banner could be set; otherwise the dummy part is
    // hidden.
    sheet->setPartVisible("ui_banner_shop_dummy", banner);
}

void DailyMissionDialog::updateRemainTime()
{
    const int remain = CommonUtil::getHhmmssUntilDayChange();
    // Clamped, so a time already past the day change shows 0 and cannot be mistaken for the -1
    // that stands for no clock.
    shownRemain = std::max(remain, 0);
    if (countdown != nullptr)
        countdown->setNumber(shownRemain);
    // Nothing is left to count once the day has changed, so the frame updates stop. The mission
    // shown stays that of the old day.
    if (remain <= 0)
        unscheduleUpdate();
}

void DailyMissionDialog::onEnter()
{
    BaseDialog::onEnter();
    if (state != kClear)
        scheduleUpdate();
}

void DailyMissionDialog::onExit()
{
    unscheduleUpdate();
    BaseDialog::onExit();
}

void DailyMissionDialog::update(float delta)
{
    BaseDialog::update(delta);
    elapsed += delta;
    if (elapsed < 1.0f)
        return;
    // The part over one second is dropped: steps of 0.4 refresh at 1.2 and lose 0.2. That does not
    // make the clock drift, as each refresh reads the remaining time anew and does not subtract
    // from the last one.
    elapsed = 0;
    updateRemainTime();
}

void DailyMissionDialog::closed()
{
    BaseDialog::closed();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CloseDialogOption");
}
