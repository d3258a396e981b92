// QurokatuInfo: the character-activity line-up, the goods the player can take for activity
// tickets, as the last activity answer gave it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Keeps the goods of the activity line-up as a list of plain rows, reached through ClientState.
// QurokatuInfo owns the rows and adds each new one at the end without looking for duplicates. A
// refresh therefore has to call clearLineUp first and then addLineUpData for each of the goods.
class QurokatuLineUpData {
public:
    QurokatuLineUpData(int32_t commodityId_, int32_t paramId_, int32_t availableCount_, int32_t ticketCost_,
        int32_t ownCount_, int32_t dispOrder_)
        : commodityId(commodityId_)
        , paramId(paramId_)
        , availableCount(availableCount_)
        , ticketCost(ticketCost_)
        , ownCount(ownCount_)
        , dispOrder(dispOrder_)
    {
    }
    virtual ~QurokatuLineUpData() = default;

    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t availableCount = 0;
    int32_t ticketCost = 0;
    int32_t ownCount = 0;
    // Stored as given; the dialog orders by it.
    int32_t dispOrder = 0;
};

class QurokatuInfo {
public:
    QurokatuInfo() = default;
    virtual ~QurokatuInfo() = default;
    QurokatuInfo(const QurokatuInfo&) = delete;
    QurokatuInfo& operator=(const QurokatuInfo&) = delete;

    static QurokatuInfo* getInstance();

    void clearLineUp() { _lineUp.clear(); }
    void addLineUpData(int32_t commodityId, int32_t paramId, int32_t availableCount, int32_t ticketCost,
        int32_t ownCount, int32_t dispOrder)
    {
        _lineUp.push_back(std::make_unique<QurokatuLineUpData>(
            commodityId, paramId, availableCount, ticketCost, ownCount, dispOrder));
    }
    // Rows come in the order they were added, not by dispOrder. A pointer to a row survives later
    // additions, since only the unique_ptr moves, but clearLineUp destroys the row.
    const std::vector<std::unique_ptr<QurokatuLineUpData>>& getLineUp() const { return _lineUp; }

private:
    std::vector<std::unique_ptr<QurokatuLineUpData>> _lineUp;
};
