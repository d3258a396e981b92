/*
 * Keeps one expiry record per commodity id and compares it with the server time at the moment of a
 * query. The display list builds on the sorted valid list and adds the deletion boost, whose
 * expiry comes from QuroInfo and not from a record here.
 */
#include "game/api/FreeItemInfo.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/QuroInfo.h"

#include <algorithm>

FreeItemInfo* FreeItemInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getFreeItemInfo() : nullptr;
}

// An existing record is changed in place, so a pointer returned by find stays usable and shows the
// new expiry until clear.
void FreeItemInfo::set(int32_t commodityId, int64_t expireDate)
{
    auto& record = _items[commodityId];
    if (record)
        record->setExpireDate(expireDate);
    else
        record = std::make_unique<FreeItemData>(commodityId, expireDate);
}

const FreeItemData* FreeItemInfo::find(int32_t commodityId) const
{
    const auto found = _items.find(commodityId);
    return found == _items.end() ? nullptr : found->second.get();
}

const FreeItemData* FreeItemInfo::getValid(int32_t commodityId) const
{
    ApiSessionHost* host = ClientState::sessionHost();
    if (!host->hasServerTime())
        return nullptr;
    const FreeItemData* record = find(commodityId);
    // The expiry moment itself still counts: a record expiring at 1000 is valid at 1000 and not at
    // 1001.
    return record && record->getExpireDate() >= host->getServerTime() ? record : nullptr;
}

std::vector<const FreeItemData*> FreeItemInfo::getValidList() const
{
    const int64_t now = ClientState::sessionHost()->getServerTime();
    std::vector<const FreeItemData*> valid;
    for (const auto& entry : _items)
        if (entry.second->getExpireDate() >= now)
            valid.push_back(entry.second.get());
    // The map yields ascending ids and the stable sort keeps that order among equal expiries: ids
    // 5 and 9 with one expiry stay 5, 9.
    std::stable_sort(valid.begin(), valid.end(),
        [](const FreeItemData* a, const FreeItemData* b) { return a->getExpireDate() < b->getExpireDate(); });
    return valid;
}

std::vector<FreeItemDisplay> FreeItemInfo::getDisplayList() const
{
    std::vector<FreeItemDisplay> list;
    for (const FreeItemData* record : getValidList())
        list.push_back({ record->getCommodityId(), record->getExpireDate() });
    const QuroInfo* quros = QuroInfo::getInstance();
    // Added after the sorting, so the boost comes last even when it ends before the items above
    // it.
    if (quros && quros->getOtomoQuroDelCountDouble() >= ClientState::sessionHost()->getServerTime())
        list.push_back({ kDeletionBoostCommodityId, quros->getOtomoQuroDelCountDouble() });
    return list;
}
