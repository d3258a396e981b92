/*
 * Builds a dialog around the held rainbow-flag period and the first of its challenge stages. Its
 * init chooses between an empty layout and a stage layout by whether EventInfo has stage info, and
 * composes the stage button from digit cells. It also keeps the period's end time, from which the
 * time left is worked out again at each update event.
 */
#include "game/features/event/EventRainbowFlagDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/EventInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <map>

namespace {

// The go and the clear button both carry this code, so it doesn't tell the caller whether the
// stage was already cleared.
constexpr EResultCode kGoResult = static_cast<EResultCode>(506);
constexpr int kMaxDigits = 4;

} // namespace

EventRainbowFlagDialog* EventRainbowFlagDialog::create()
{
    return makeDialog<EventRainbowFlagDialog>();
}

void EventRainbowFlagDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_OK });
}

// Reads the number from its last digit to its first. For stage 120 the count is 3, and the pairs
// are num_3digit_1 with the cell for 0, num_3digit_2 with the cell for 2 and num_3digit_3 with the
// cell for 1.
std::vector<std::pair<std::string, std::string>> EventRainbowFlagDialog::stageDigitParts(int stageId)
{
    std::vector<std::pair<std::string, std::string>> parts;
    if (stageId < 1 || stageId > 9999) {
        engine::log("EventRainbowFlagDialog: stage %d has no digits the button can draw", stageId);
        return parts;
    }
    const std::string digits = std::to_string(stageId);
    const int count = static_cast<int>(digits.size());
    for (int place = 1; place <= count; ++place) {
        const char digit = digits[static_cast<std::size_t>(count - place)];
        parts.emplace_back("num_" + std::to_string(count) + "digit_" + std::to_string(place),
            std::string("ma_button_num_on_") + digit);
    }
    return parts;
}

bool EventRainbowFlagDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* root = player != nullptr ? player->getPartPlayer("dlg_flag_rainbow") : nullptr;
    if (root == nullptr)
        root = player;
    // With no player at all there is nothing to fill, yet init succeeds, so the dialog is still
    // created.
    if (root == nullptr)
        return true;
    const EventInfo* events = EventInfo::getInstance();
    const RainbowFlagEvent* flag = events != nullptr ? events->getHeldRainbowFlagData() : nullptr;
    // 0 means that no period is held, and the end date is then not drawn.
    endTime = flag != nullptr ? flag->endDate : 0;
    if (endTime > 0)
        CommonUtil::setEndDate(root, endTime, nullptr, 28);

    // Static, so that the reference bound below stays valid when there is no EventInfo.
    static const std::map<int32_t, bool> none;
    const std::map<int32_t, bool>& stages = events != nullptr ? events->getRainbowChallengeStageInfo() : none;
    if (stages.empty()) {
        // Hides everything that belongs to a stage; ui_button_rainbowstage_none is left as it is,
        // while the other branch hides it.
        for (const char* part : { "button_rainbow_go", "button_rainbow_clear", "num_time_num_time_daily_1",
                 "ui_rainbow_time_base", "ui_rainbow_time_txt_1", "ui_rainbow_time_txt_2" })
            root->setPartVisible(part, false);
    } else {
        // The map is ordered by id, so this is the lowest stage id; further entries are not shown.
        const auto [stageId, cleared] = *stages.begin();
        root->setPartVisible("ui_button_rainbowstage_none", false);
        const char* buttonPart = cleared ? "button_stage_r_4_rainbow" : "button_stage_r_4_high";
        root->setPartVisible(cleared ? "button_rainbow_go" : "button_rainbow_clear", false);
        makeButtonWithResultCode(root, cleared ? "button_rainbow_clear" : "button_rainbow_go", kGoResult);
        if (anim::Player* stage = anim::Player::create()) {
            if (stage->setData("ma_common")) {
                stage->play(std::string("button_stage_2/") + buttonPart, 1, 0);
                if (anim::Player* face = stage->getPartPlayer(buttonPart)) {
                    face->pauseAtLabel("normal");
                    // The digit groups for all four lengths are hidden first, and only the group
                    // matching the stage's length is shown again. An id outside 1-9999 gives no
                    // parts, so no digit is shown.
                    for (int count = 1; count <= kMaxDigits; ++count)
                        CommonUtil::hidePartRange(face, ("num_" + std::to_string(count) + "digit_%d").c_str(), 1, count);
                    for (const auto& [part, cellName] : stageDigitParts(stageId)) {
                        face->setPartVisible(part, true);
                        face->setPartCell(part, "ma_num_map", cellName);
                    }
                }
            }
            // The stage picture hangs on whichever button stayed visible, or on the root when that
            // button has no player.
            if (anim::Player* visible = root->getPartPlayer(cleared ? "button_rainbow_clear" : "button_rainbow_go"))
                visible->addChildToPart("stagebutton", stage, 0);
            else
                root->addChildToPart("stagebutton", stage, 0);
        }
        if (anim::Player* time = root->getPartPlayer("num_time_num_time_daily_1")) {
            remainingTime = CommonUtil::addNumberSpriteOfType(time, 6, 0);
            // Drawn once right away, so the display doesn't wait for the first update event.
            refreshRemainingTime();
            eventManager.addListenerWithFlag(
                "event_UpdateTime5Sec", [this](engine::EventCustom*) { refreshRemainingTime(); }, false);
        }
        // A stage map that isn't empty can only have come from EventInfo, so events is not null in
        // this branch.
        const bool hasNext = events->getNextRainbowFlagData(flag) != nullptr;
        root->setPartVisible(hasNext ? "ui_rainbow_time_txt_2" : "ui_rainbow_time_txt_1", false);
    }
    const std::string pack = getDataKey();
    // The pack name is captured by value because the tap comes after init has returned.
    makeButton(root, "button_all_event_tuto_1", [this, pack](anim::CustomSprite*) {
        if (!isActive())
            return;
        if (BaseDialog* help = uirole::windowServices().createEventDetailDialog(pack, "set_rainbow_tuto/set_rainbow_tuto"))
            openDialogOnTop(help, nullptr);
    });
    return true;
}

void EventRainbowFlagDialog::refreshRemainingTime()
{
    if (remainingTime == nullptr)
        return;
    // A period already over shows 0.
    remainingTime->setNumber(std::max(CommonUtil::getRemainingHhmmss(endTime), 0));
}
