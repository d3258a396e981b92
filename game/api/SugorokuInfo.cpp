#include "game/api/SugorokuInfo.h"

#include "game/api/ClientState.h"

#include <algorithm>

SugorokuInfo* SugorokuInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getSugorokuInfo() : nullptr;
}

const EventSugorokuBoardMapMast* SugorokuInfo::getSecondBoardMapMast(const std::string& eventId) const
{
    const MastList<EventSugorokuBoardMapMast>* maps = eventSugorokuBoardMapMastMap.find(eventId);
    if (maps == nullptr)
        return nullptr;
    std::vector<const EventSugorokuBoardMapMast*> sorted;
    for (const auto& row : *maps)
        sorted.push_back(row.get());
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const EventSugorokuBoardMapMast* a, const EventSugorokuBoardMapMast* b) {
            return a->boardMapId < b->boardMapId;
        });
    for (const EventSugorokuBoardMapMast* row : sorted)
        if (row->openDelayDay != 0 || row->openDelayHour != 0)
            return row;
    return nullptr;
}

std::vector<const EventSugorokuBoardBlockMast*> SugorokuInfo::getBoardBlocks(int32_t boardMapId) const
{
    std::vector<const EventSugorokuBoardBlockMast*> blocks;
    if (const MastList<EventSugorokuBoardBlockMast>* rows = eventSugorokuBoardBlockMastMap.find(boardMapId))
        for (const auto& row : *rows)
            blocks.push_back(row.get());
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

const SugorokuPointRankingData* SugorokuInfo::findPointRankingData(const std::string& playerId) const
{
    for (const SugorokuPointRankingData& row : _pointRanking)
        if (row.playerId == playerId)
            return &row;
    return nullptr;
}
