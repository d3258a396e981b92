#include "game/api/PlayerInfo.h"

#include "engine/core/CCLog.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"

#include <ctime>

namespace {

constexpr const char* kNotLoginDialog = "NOT_LOGIN_DLG";

// The end date as the dialogs show dates: local "YYYY/MM/DD HH:MM".
std::string dateTimeText(int64_t milliseconds)
{
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}

} // namespace

PlayerInfo* PlayerInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getPlayerInfo() : nullptr;
}

PlayerData* PlayerInfo::getPlayerData()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getPlayerData() : nullptr;
}

void PlayerInfo::clearRollingResults()
{
    _rollingResults.clear();
    _skillLane = -1;
}

void PlayerInfo::clearLoginStatus()
{
    _penaltyType = 0;
    _penaltyEndDate = 0;
    _suspendedForever = false;
}

void PlayerInfo::setLoginStatus(int32_t penaltyType, int64_t endDate)
{
    if (penaltyType == kSuspendedForever) {
        _suspendedForever = true;
        return;
    }
    _penaltyType = penaltyType;
    _penaltyEndDate = endDate;
}

bool PlayerInfo::checkLoginStatus()
{
    if (_penaltyType != kSuspended)
        return true;
    ApiDialogPresenter* presenter = ClientState::dialogPresenter();
    if (presenter && presenter->isOpen(kNotLoginDialog))
        return false;

    ApiSessionHost* host = ClientState::sessionHost();
    ApiDialog dialog;
    dialog.name = kNotLoginDialog;
    dialog.titleKey = "LS_TEXT_STOP_USING";
    if (_penaltyEndDate > 0 && _penaltyEndDate < host->getServerTime() + kDatedSuspensionSpan) {
        dialog.messageKeys = { "LS_MSG_FORMAT_ACCOUNT_SUSPENSION_UNTIL" };
        dialog.stringArgument = dateTimeText(_penaltyEndDate);
    } else {
        dialog.messageKeys = { "LS_MSG_ACCOUNT_SUSPENSION" };
    }
    auto toTitle = [](int) { ClientState::sessionHost()->goToTitle(); };
    if (!presenter || !presenter->open(dialog, toTitle)) {
        engine::log("PlayerInfo: no window for the suspension dialog; going to the title");
        toTitle(dialog.fallbackResult);
    }
    return false;
}
