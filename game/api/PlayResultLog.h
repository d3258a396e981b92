// PlayResultLog: the log of one play that the stage result sends: the pre-game items chosen
// (counts by commodity id), one record per scoring turn, and the deletions counted per
// (kind, id). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct TurnRecord {
    int32_t index = 0; // moves used
    int32_t residualMove = 0;
    int32_t coin = 0; // coins of this call
    int32_t totalCoin = 0;
    int32_t score = 0; // points of this call
    int32_t totalScore = 0;
};

class PlayResultLog {
public:
    // Rebuilds the chosen items from the stage's selected commodity ids (one count per id).
    void setSelectedItemIds(const std::vector<int32_t>& ids);
    bool isItemSelected(int32_t commodityId) const { return _selectedItems.count(commodityId) != 0; }
    // The count of a chosen item; 0 when not chosen.
    int32_t getItemCount(int32_t commodityId) const;
    const std::map<int32_t, int32_t>& getSelectedItems() const { return _selectedItems; }
    // One more use of a commodity in this play (a puzzle item used on the board).
    void countCommodityUse(int32_t commodityId) { ++_selectedItems[commodityId]; }

    void addTurnRecord(const TurnRecord& record) { _turns.push_back(record); }
    const std::vector<TurnRecord>& getTurnRecords() const { return _turns; }

    // Counts one deletion of (kind, id).
    void addDeletion(int32_t kind, int32_t id) { ++_deletions[{ kind, id }]; }
    int32_t getDeletionCount(int32_t kind, int32_t id) const;
    const std::map<std::pair<int32_t, int32_t>, int32_t>& getDeletions() const { return _deletions; }

    void clear();

private:
    std::map<int32_t, int32_t> _selectedItems;
    std::vector<TurnRecord> _turns;
    std::map<std::pair<int32_t, int32_t>, int32_t> _deletions;
};
