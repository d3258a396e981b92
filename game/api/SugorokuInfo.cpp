/*
 * Looks up board-game rows, the dice total and ranking rows for the holder's callers, handing out
 * pointers into its own storage rather than copies of the rows.
 */
#include "game/api/SugorokuInfo.h"

#include "game/api/ClientState.h"

#include <algorithm>

SugorokuInfo* SugorokuInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getSugorokuInfo() : nullptr;
}

const EventSugorokuBoardMapMast* SugorokuInfo::getSecondBoardMapMast(const std::string& eventId)
{
    MastList<EventSugorokuBoardMapMast>* maps = eventSugorokuBoardMapMastMap.find(eventId);
    if (maps == nullptr)
        return nullptr;
    // NOTE: the event's own list is left in map order, so later readers see it sorted too.
    std::stable_sort(maps->begin(), maps->end(),
        [](const std::unique_ptr<EventSugorokuBoardMapMast>& a, const std::unique_ptr<EventSugorokuBoardMapMast>& b) {
            return a->boardMapId < b->boardMapId;
        });
    // The rows are sorted by now, so the first one with a delay has the lowest id: maps 3 (no
    // delay), 5 (2 days) and 7 (4 days) give map 5.
    for (const auto& row : *maps)
        if (row->openDelayDay != 0 || row->openDelayHour != 0)
            return row.get();
    return nullptr;
}

std::vector<const EventSugorokuBoardBlockMast*> SugorokuInfo::getBoardBlocks(int32_t boardMapId) const
{
    std::vector<const EventSugorokuBoardBlockMast*> blocks;
    if (const MastList<EventSugorokuBoardBlockMast>* rows = eventSugorokuBoardBlockMastMap.find(boardMapId))
        for (const auto& row : *rows)
            blocks.push_back(row.get());
    // Sorts the local pointers, so the table itself keeps its row order; blocks with equal ids
    // stay in that order.
    std::stable_sort(blocks.begin(), blocks.end(),
        [](const EventSugorokuBoardBlockMast* a, const EventSugorokuBoardBlockMast* b) {
            return a->blockId < b->blockId;
        });
    return blocks;
}

int32_t SugorokuInfo::getNormalDiceCount() const
{
    return _data.getItemTotal(7000);
}

// The pointer leads into the ranking vector, so adding a row or clearing the list can invalidate
// it.
const SugorokuPointRankingData* SugorokuInfo::findPointRankingData(const std::string& playerId) const
{
    for (const SugorokuPointRankingData& row : _pointRanking)
        if (row.playerId == playerId)
            return &row;
    return nullptr;
}
