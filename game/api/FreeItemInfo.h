// FreeItemInfo: the time-limited free puzzle items the answers grant, by commodity id. Records
// accumulate for the holder's life (an id is updated, never removed); validity is decided at the
// moment of the query, on the server clock. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FreeItemData {
public:
    FreeItemData(int32_t commodityId, int64_t expireDate)
        : _commodityId(commodityId)
        , _expireDate(expireDate)
    {
    }
    virtual ~FreeItemData() = default;

    int32_t getCommodityId() const { return _commodityId; }
    int64_t getExpireDate() const { return _expireDate; }
    void setExpireDate(int64_t expireDate) { _expireDate = expireDate; }

private:
    int32_t _commodityId;
    int64_t _expireDate;
};

struct FreeItemDisplay {
    int32_t commodityId = 0;
    int64_t expireDate = 0;
};

class FreeItemInfo {
public:
    // The display entry of the double deletion-count boost.
    static constexpr int32_t kDeletionBoostCommodityId = 801;

    FreeItemInfo() = default;
    virtual ~FreeItemInfo() { clear(); }
    FreeItemInfo(const FreeItemInfo&) = delete;
    FreeItemInfo& operator=(const FreeItemInfo&) = delete;

    static FreeItemInfo* getInstance();

    // Sets the expiry of the item, adding it when absent.
    void set(int32_t commodityId, int64_t expireDate);
    const FreeItemData* find(int32_t commodityId) const;
    // The record when it has not expired; null without a server time (no item is free then).
    const FreeItemData* getValid(int32_t commodityId) const;
    // Unexpired records by expiry, equal expiries in commodity-id order.
    std::vector<const FreeItemData*> getValidList() const;
    // The valid list, then the deletion-count boost while it runs.
    std::vector<FreeItemDisplay> getDisplayList() const;
    void clear() { _items.clear(); }

    // The names other screens call these by.
    void setFreeItem(int32_t commodityId, int64_t expireDate) { set(commodityId, expireDate); }
    const FreeItemData* findValidFreeItem(int32_t commodityId) const { return getValid(commodityId); }
    const FreeItemData* getActiveFreeItem(int32_t commodityId) const { return getValid(commodityId); }
    std::vector<const FreeItemData*> getActiveFreeItemList() const { return getValidList(); }
    std::vector<const FreeItemData*> getUnexpiredFreeItems() const { return getValidList(); }

private:
    std::map<int32_t, std::unique_ptr<FreeItemData>> _items;
};
