/*
 * Rebuilds, reads and empties the tallies of one play, with 0 as the answer for an id that was
 * never counted.
 */
#include "game/api/PlayResultLog.h"

void PlayResultLog::setSelectedItemIds(const std::vector<int32_t>& ids)
{
    _selectedItems.clear();
    // Repeated ids add up: 301, 301, 401 gives 301 a count of 2 and 401 a count of 1.
    for (int32_t id : ids)
        ++_selectedItems[id];
}

int32_t PlayResultLog::getItemCount(int32_t commodityId) const
{
    // A lookup with [] would insert a zero entry, which isItemSelected would take for a chosen
    // item.
    const auto it = _selectedItems.find(commodityId);
    return it == _selectedItems.end() ? 0 : it->second;
}

int32_t PlayResultLog::getDeletionCount(int32_t kind, int32_t id) const
{
    const auto it = _deletions.find({ kind, id });
    return it == _deletions.end() ? 0 : it->second;
}

void PlayResultLog::clear()
{
    _selectedItems.clear();
    _turns.clear();
    _deletions.clear();
}
