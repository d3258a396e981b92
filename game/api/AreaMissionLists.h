// The lists of an area's missions the mission screens show, shared by the normal and the dinner
// area missions (their rows have the same fields, in two tables).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace areamission {

// The type of the missions that count the area's rewards received.
constexpr int32_t kRewardCountType = 9100;
// The type whose series are told apart by their target.
constexpr int32_t kTargetScoreType = 1300;

// Every mission of the area, in the table's (ascending id) order.
template <class Table> auto missionsOfArea(const Table& table, int32_t areaMapId)
{
    std::vector<const typename Table::Map::mapped_type::element_type*> missions;
    for (const auto& entry : table)
        if (entry.second != nullptr && entry.second->areaMapId == areaMapId)
            missions.push_back(entry.second.get());
    return missions;
}

// The missions a list shows: every received one and, per series, the unreceived step with the
// smallest target (the first of equals); a replacing step moves to the end.
template <class Row>
std::vector<const Row*> displayList(
    const std::vector<const Row*>& missions, const std::function<bool(int32_t)>& received)
{
    const auto sameSeries = [](const Row* a, const Row* b) {
        const bool scored = a->missionType == kTargetScoreType;
        if (scored != (b->missionType == kTargetScoreType))
            return false;
        return scored ? a->targetId == b->targetId : a->missionType == b->missionType;
    };
    std::vector<const Row*> shown;
    for (const Row* mission : missions) {
        auto open = shown.begin();
        for (; open != shown.end(); ++open)
            if (!received((*open)->areaMissionId) && sameSeries(*open, mission))
                break;
        if (open == shown.end() || received(mission->areaMissionId)) {
            shown.push_back(mission);
            continue;
        }
        const bool smaller = mission->missionType == kTargetScoreType ? mission->targetScore < (*open)->targetScore
                                                                      : mission->count < (*open)->count;
        if (!smaller)
            continue;
        shown.erase(open);
        shown.push_back(mission);
    }
    return shown;
}

} // namespace areamission
