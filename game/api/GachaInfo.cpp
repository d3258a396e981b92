/*
 * Holds the gacha lineups and the player's progress in box and spotlight gachas, and answers which
 * gachas are open at the server's time. Lineups are sorted as they are added, and the open checks,
 * type lookups and style numbers all read that one list. Box and spotlight progress is kept per
 * gacha id: a set call creates or replaces an entry, an update call changes only the status of an
 * existing one, and status 0 counts as not yet drawn.
 */
#include "game/api/GachaInfo.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"

#include <algorithm>

namespace {

constexpr int32_t kOfferedType = 1;
constexpr int32_t kEventType = 3;
constexpr int32_t kSpotlightType = 5;

// Without a session host the time is 0, and as a begin date of 0 or later is not before it, such a
// lineup then counts as closed.
int64_t serverNow()
{
    const ApiSessionHost* host = ClientState::sessionHost();
    return host ? host->getServerTime() : 0;
}

// Both bounds are exclusive: with begin 100 and end 200 the lineup is open from 101 to 199. The
// casts keep the comparison signed on both sides.
bool isOpenAt(const GachaLineupData& data, int64_t now)
{
    return static_cast<int64_t>(data.beginDate) < now && now < static_cast<int64_t>(data.endDate);
}

// Replaces the entry whose key member equals the new one's, or appends when none does, so a list
// filled only through here holds each key once. The whole entry is overwritten, not just its
// status.
template <class Entry, class Key>
void setOrAppend(std::vector<Entry>& list, Key Entry::*key, const Entry& value)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it).*key == value.*key) {
            *it = value;
            return;
        }
    list.push_back(value);
}

} // namespace

GachaInfo* GachaInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGachaInfo() : nullptr;
}

// --- GachaLineupData ---------------------------------------------------------------------------

void GachaLineupData::setData(int32_t gachaId_, int32_t gachaType_, uint64_t beginDate_, uint64_t endDate_,
    int64_t expirationDate_, const std::vector<const GachaLineupMast*>& rows)
{
    gachaId = gachaId_;
    gachaType = gachaType_;
    beginDate = beginDate_;
    endDate = endDate_;
    expirationDate = expirationDate_ > 0 ? expirationDate_ : 0;
    // The old entries go before the rows are copied, so the rows must not point into this lineup's
    // own entries. The copies make the lineup independent of the table the rows came from.
    entries.clear();
    for (const GachaLineupMast* row : rows)
        if (row)
            entries.push_back(std::make_unique<GachaLineupMast>(*row));
    sortEntries();
}

void GachaLineupData::sortEntries()
{
    // Higher badgeFlg comes first, then lower quroId: (badge 0, id 3), (1, 9), (1, 4) becomes 4,
    // 9, 3.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a->badgeFlg != b->badgeFlg)
            return a->badgeFlg > b->badgeFlg;
        return a->quroId < b->quroId;
    });
}

// --- Lineup ------------------------------------------------------------------------------------

void GachaInfo::addLineupData(std::unique_ptr<GachaLineupData> data)
{
    // Data of another type is dropped here, and destroyed, since the caller has already given up
    // ownership.
    if (data && data->gachaType == kOfferedType)
        addAnyLineupData(std::move(data));
}

void GachaInfo::addAnyLineupData(std::unique_ptr<GachaLineupData> data)
{
    if (!data)
        return;
    if (data->expirationDate < 0)
        data->expirationDate = 0;
    // Sorted here as well, because a lineup may have been filled without setData. Ids are not
    // checked for duplicates; findLineupData answers the one added first.
    data->sortEntries();
    _lineup.push_back(std::move(data));
}

const GachaLineupData* GachaInfo::findLineupData(int32_t gachaId) const
{
    for (const auto& data : _lineup)
        if (data->gachaId == gachaId)
            return data.get();
    return nullptr;
}

const GachaLineupMast* GachaInfo::findLineupMast(int32_t gachaId, int32_t quroId) const
{
    const GachaLineupData* data = findLineupData(gachaId);
    if (!data)
        return nullptr;
    for (const auto& entry : data->entries)
        if (entry->quroId == quroId)
            return entry.get();
    return nullptr;
}

std::vector<int32_t> GachaInfo::getLineupGachaIds() const
{
    std::vector<int32_t> ids;
    ids.reserve(_lineup.size());
    for (const auto& data : _lineup)
        ids.push_back(data->gachaId);
    return ids;
}

int32_t GachaInfo::getLineupCount(int32_t gachaId) const
{
    const GachaLineupData* data = findLineupData(gachaId);
    return data ? static_cast<int32_t>(data->entries.size()) : 0;
}

// Counts lineup entries for which the player has a quro. It is 0 for an unknown gacha and also
// when there is no client state or player data.
int32_t GachaInfo::getOwnedLineupCount(int32_t gachaId) const
{
    const GachaLineupData* data = findLineupData(gachaId);
    ClientState* state = ClientState::getInstance();
    const PlayerData* player = state ? state->getPlayerData() : nullptr;
    if (!data || !player)
        return 0;
    int32_t owned = 0;
    for (const auto& entry : data->entries)
        if (player->getPlayerQuro(entry->quroId) != nullptr)
            ++owned;
    return owned;
}

bool GachaInfo::isGachaOpen(int32_t gachaId) const
{
    const int64_t now = serverNow();
    // Checks each lineup with this id instead of using findLineupData, which would stop at the
    // first one even if that one is closed.
    for (const auto& data : _lineup)
        if (data->gachaId == gachaId && isOpenAt(*data, now))
            return true;
    return false;
}

// Ordered by gacha id, not by date. The position in this list decides the event index and the
// style numbers, so those can shift when a gacha opens or closes.
std::vector<int32_t> GachaInfo::openIdsDescending(int32_t gachaType) const
{
    const int64_t now = serverNow();
    std::vector<int32_t> ids;
    for (const auto& data : _lineup)
        if (data->gachaType == gachaType && isOpenAt(*data, now))
            ids.push_back(data->gachaId);
    std::stable_sort(ids.begin(), ids.end(), std::greater<int32_t>());
    return ids;
}

int32_t GachaInfo::getGachaIdByType(int32_t gachaType) const
{
    // Event gachas are chosen by highest open id; the other types below go by latest begin date.
    if (gachaType == kEventType)
        return getOpenEventGachaId(0);
    const int64_t now = serverNow();
    const GachaLineupData* best = nullptr;
    for (const auto& data : _lineup) {
        if (data->gachaType != gachaType || !isOpenAt(*data, now) || data->beginDate == 0)
            continue;
        // The strict comparison keeps the earlier-added lineup when two begin at the same time.
        if (!best || data->beginDate > best->beginDate)
            best = data.get();
    }
    return best ? best->gachaId : -1;
}

int32_t GachaInfo::getOpenEventGachaId(int32_t index) const
{
    const std::vector<int32_t> ids = openIdsDescending(kEventType);
    if (index < 0 || index >= static_cast<int32_t>(ids.size()))
        return -1;
    return ids[static_cast<std::size_t>(index)];
}

int32_t GachaInfo::getEventGachaStyle(int32_t gachaId) const
{
    const std::vector<int32_t> ids = openIdsDescending(kEventType);
    const auto found = std::find(ids.begin(), ids.end(), gachaId);
    if (found == ids.end())
        return 0;
    // Styles cycle 1, 2, 3 by position: open ids 40, 30, 20, 10 get 1, 2, 3, 1. Style 0 is left
    // for a gacha that is not open.
    return static_cast<int32_t>((found - ids.begin()) % 3) + 1;
}

int32_t GachaInfo::getSpotlightGachaStyle(int32_t gachaId) const
{
    const std::vector<int32_t> ids = openIdsDescending(kSpotlightType);
    if (ids.empty())
        return 5;
    // The first place gives 6, the second 7, and later places fall back to 5. The loop breaks
    // before the increment, so with open ids 9, 8, 7 the id 8 stops at 7, while 7 reaches 8 and
    // answers 5. An id not in the list stops at the last place.
    int32_t count = 6;
    for (std::size_t i = 0; i < ids.size(); ++i, ++count)
        if (ids[i] == gachaId || i + 1 == ids.size())
            break;
    return count <= 7 ? count : 5;
}

void GachaInfo::reqGetGachaLineup(const std::function<void()>& callback)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (!http)
        return;
    // The handler captures this, so the holder must still exist when the answer arrives. A failed
    // answer leaves _lineupTime alone and does not run the callback; on success the time is set
    // first, so the callback can already read it.
    http->reqGetGachaLineup([this, callback](HttpData* data) {
        if (!data || !data->isResultOk())
            return;
        _lineupTime = serverNow();
        if (callback)
            callback();
    });
}

// --- Box gachas --------------------------------------------------------------------------------

void GachaInfo::setBoxGachaPlayerData(int32_t gachaId, int32_t quroId, int32_t order, int32_t status)
{
    // The order is the key within a gacha, so writing an order again also replaces its quroId.
    setOrAppend(_boxData[gachaId], &BoxGachaPlayerData::order, BoxGachaPlayerData { quroId, order, status });
}

// Sets each order in the table back to status 0, overwriting progress already stored, so known
// statuses must be applied afterwards. Without table rows nothing changes.
void GachaInfo::initBoxGachaPlayerData(int32_t gachaId)
{
    if (const MastList<BoxGachaLineupMast>* rows = boxGachaLineupMastMap.find(gachaId))
        for (const auto& row : *rows)
            setBoxGachaPlayerData(gachaId, row->quroId, row->order, 0);
}

void GachaInfo::updateBoxGachaStatus(int32_t gachaId, int32_t quroId, int32_t order, int32_t status)
{
    const auto found = _boxData.find(gachaId);
    if (found == _boxData.end())
        return;
    // Order and quroId must both match; a pair that is not held is ignored rather than added.
    for (BoxGachaPlayerData& entry : found->second)
        if (entry.order == order && entry.quroId == quroId && entry.status != status)
            entry.status = status;
}

// Reads the table, not the player's entries, so it answers even before initBoxGachaPlayerData has
// run.
int32_t GachaInfo::getBoxGachaQuroId(int32_t gachaId, int32_t order) const
{
    if (const MastList<BoxGachaLineupMast>* rows = boxGachaLineupMastMap.find(gachaId))
        for (const auto& row : *rows)
            if (row->order == order)
                return row->quroId;
    return -1;
}

// The pointer leads into a vector, so a later set call that appends to the same gacha can
// invalidate it.
const BoxGachaPlayerData* GachaInfo::findBoxGachaPlayerData(int32_t gachaId, int32_t order) const
{
    const auto found = _boxData.find(gachaId);
    if (found == _boxData.end())
        return nullptr;
    for (const BoxGachaPlayerData& entry : found->second)
        if (entry.order == order)
            return &entry;
    return nullptr;
}

bool GachaInfo::hasBoxGachaRemaining() const
{
    const auto found = _boxData.find(_currentBoxGachaId);
    if (found == _boxData.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(),
        [](const BoxGachaPlayerData& entry) { return entry.status == 0; });
}

void GachaInfo::getBoxGachaCounts(int32_t& remaining, int32_t& total) const
{
    const auto found = _boxData.find(_currentBoxGachaId);
    // Both outputs keep the caller's values when the current box gacha has no data, so they need
    // initial values. With 10 entries, 3 of them with a nonzero status, total is 10 and remaining
    // 7.
    if (found == _boxData.end())
        return;
    total = static_cast<int32_t>(found->second.size());
    remaining = total
        - static_cast<int32_t>(std::count_if(found->second.begin(), found->second.end(),
            [](const BoxGachaPlayerData& entry) { return entry.status != 0; }));
}

// --- Spotlight gachas --------------------------------------------------------------------------

void GachaInfo::setSpotlightGachaPlayerData(int32_t gachaId, int32_t quroId, int32_t number, int32_t status)
{
    // Here the number is the key, so one quroId may appear under several numbers.
    setOrAppend(
        _spotlightData[gachaId], &SpotlightGachaPlayerData::number, SpotlightGachaPlayerData { quroId, number, status });
}

void GachaInfo::updateSpotlightStatus(int32_t gachaId, int32_t quroId, int32_t number, int32_t status)
{
    const auto found = _spotlightData.find(gachaId);
    if (found == _spotlightData.end())
        return;
    for (SpotlightGachaPlayerData& entry : found->second)
        if (entry.number == number && entry.quroId == quroId && entry.status != status)
            entry.status = status;
}

const SpotlightGachaLineupMast* GachaInfo::getSpotlightLineupMast(int32_t gachaId, int32_t quroId) const
{
    if (const MastList<SpotlightGachaLineupMast>* rows = spotlightGachaLineupMastMap.find(gachaId))
        for (const auto& row : *rows)
            if (row->quroId == quroId)
                return row.get();
    return nullptr;
}

// Searches by quroId although entries are keyed by number, so the first entry stored with that
// quroId answers.
const SpotlightGachaPlayerData* GachaInfo::findSpotlightGachaPlayerData(int32_t gachaId, int32_t quroId) const
{
    const auto found = _spotlightData.find(gachaId);
    if (found == _spotlightData.end())
        return nullptr;
    for (const SpotlightGachaPlayerData& entry : found->second)
        if (entry.quroId == quroId)
            return &entry;
    return nullptr;
}

// Returns copies, so the list stays usable, but does not follow later status updates.
std::vector<SpotlightGachaPlayerData> GachaInfo::getSpotlightUndrawnList(int32_t gachaId) const
{
    std::vector<SpotlightGachaPlayerData> undrawn;
    const auto found = _spotlightData.find(gachaId);
    if (found != _spotlightData.end())
        for (const SpotlightGachaPlayerData& entry : found->second)
            if (entry.status == 0)
                undrawn.push_back(entry);
    return undrawn;
}

int32_t GachaInfo::countSpotlightUndrawn(int32_t gachaId) const
{
    // Built on the list above so that the count and the list share one rule for what is undrawn.
    return static_cast<int32_t>(getSpotlightUndrawnList(gachaId).size());
}
