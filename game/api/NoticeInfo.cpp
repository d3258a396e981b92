#include "game/api/NoticeInfo.h"

#include "game/api/ClientState.h"

NoticeInfo* NoticeInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getNoticeInfo() : nullptr;
}

bool NoticeInfo::setBadgeCount(int32_t badgeId, int32_t count)
{
    const int32_t old = getBadgeCount(badgeId);
    _badgeCounts[badgeId] = count;
    return old != count;
}

int32_t NoticeInfo::getBadgeCount(int32_t badgeId) const
{
    const auto found = _badgeCounts.find(badgeId);
    return found == _badgeCounts.end() ? 0 : found->second;
}

void NoticeInfo::clear()
{
    loginBonuses.clear();
    loginBonusGetFlag = false;
    _maintenanceStartDate = 0;
    _adminMessages.clear();
    _infoBanners.clear();
    _gachaBanners.clear();
    _recommendBanners.clear();
    clearStageOvertakes();
    // The other two result flags stay until the next stage result sets them.
    worldRecordUpdated = false;
    _doduzudaShops.clear();
    _ticker.clear();
}
