#include "game/api/NoticeInfo.h"

#include "game/api/ApiSessionHost.h"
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

// --- Maintenance ahead --------------------------------------------------------------------------------

bool NoticeInfo::isMaintenanceWithin(int32_t minutes) const
{
    if (_maintenanceStartDate <= 0)
        return false;
    const int64_t now = ClientState::sessionHost()->getServerTime();
    return _maintenanceStartDate > now && _maintenanceStartDate - now <= static_cast<int64_t>(minutes) * 60000;
}

bool NoticeInfo::isMaintenanceWithinItemTime(int32_t commodityId) const
{
    switch (commodityId) {
    case 109:
        return isMaintenanceWithin(15);
    case 110:
    case 6010:
        return isMaintenanceWithin(30);
    case 111:
    case 6011:
        return isMaintenanceWithin(60);
    default:
        return false;
    }
}
