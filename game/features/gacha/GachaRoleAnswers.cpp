#include "game/features/gacha/GachaRoleAnswers.h"

#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialTables.h"

namespace gacha {

std::vector<maprole::GachaLineup> GachaMapState::getGachaLineups() const
{
    std::vector<maprole::GachaLineup> rows;
    if (const GachaInfo* info = GachaInfo::getInstance())
        for (const auto& data : info->getLineupList())
            for (const auto& entry : data->entries)
                rows.push_back({ data->gachaType, entry->quroId });
    return rows;
}

void GachaMapDialogs::requestGachaLineup(bool refresh, const std::function<void()>& done)
{
    GachaInfo* info = GachaInfo::getInstance();
    if (info == nullptr)
        return;
    if (refresh)
        info->setLineupTime(0);
    info->reqGetGachaLineup(done);
}

bool GachaBannerSource::findGachaBanner(int gachaId, std::string& path, long long& endTime) const
{
    const NoticeInfo* notices = NoticeInfo::getInstance();
    if (notices == nullptr)
        return false;
    for (const GachaBannerData& banner : notices->getGachaBanners())
        if (banner.gachaId == gachaId) {
            path = banner.imagePath;
            endTime = banner.endDate;
            return true;
        }
    return false;
}

bool GachaSaleEvents::isTutorialCleared(int tutorialId) const
{
    return tutorialtables::isCleared(tutorialId);
}

int GachaSaleEvents::getGachaCount(int gachaId) const
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* player = state != nullptr ? state->getPlayerData() : nullptr;
    return player != nullptr ? player->getGachaCount(gachaId) : 0;
}

const std::vector<uirole::GachaLineupEntry>& GachaSaleEvents::getGachaLineupEntries() const
{
    _entries.clear();
    if (const GachaInfo* info = GachaInfo::getInstance())
        for (const auto& data : info->getLineup())
            for (const auto& entry : data->entries)
                _entries.push_back(
                    { entry->gachaId, entry->quroId, entry->outOfLineupDate, entry->weight, entry->badgeFlg });
    return _entries;
}

} // namespace gacha
