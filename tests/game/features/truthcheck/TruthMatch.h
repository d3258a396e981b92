// The truth walks' matching: each number a screen draws (tests/support/features/FillCheck.h reads
// it), numbers written inside words too, matched with the source it stands for: a fault is
// "screen | part | drawn D, source S" (or a number missing, or one traced to no source). The walk
// of the first day (TruthCheckWalkTest.cpp) and the one past the first map share it.
#pragma once

#include "tests/support/features/FillCheck.h"

#include "game/master/CommodityMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"
#include "game/server/records/ServerPlayerRecords.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

class ListLayer;

namespace truthcheck {

// Where a drawn number comes from, and what it is there now.
struct Source {
    std::string where;
    long long value = 0;
    // A source that is a code, not a count: compared as its text.
    std::string text = {};
    std::string shown() const { return text.empty() ? std::to_string(value) : text; }
};

// A part whose numbers come from one source: the part's path (a pattern over the reading's path)
// and the source, given the path's groups. `needed` parts must show a number.
struct Trace {
    std::string part;
    std::function<std::optional<Source>(const std::smatch&)> source;
    bool needed = false;
    // A source that depends on what was drawn (one of several the part may stand for) or where
    // (the piece it stands beside); when set it is asked in place of `source`, with the digits
    // drawn and the item (null when nothing was drawn).
    std::function<std::optional<Source>(const std::smatch&, const std::string&, const fillcheck::Item*)> sourceOfDrawn
        = {};
};

// The rows of a list on a screen: each row on show is read apart and its numbers matched with the
// sources of its own entry.
struct Rows {
    ListLayer* list = nullptr;
    std::size_t count = 0;
    std::function<std::vector<Trace>(std::size_t)> traces;
};

// A trace whose source is known before the screen is read.
// The number of the stage a map's stage button stands for: its slot on its area's page holds the
// area's stage of that place. Every area's page names its slots alike: the one whose stage has the
// drawn number, else the first area's.
inline std::optional<Source> stageOfSlot(const ServerMasterDataManager& master, int slot, const std::string& drawn)
{
    std::map<long long, std::vector<long long>> byArea;
    for (const auto& [id, stage] : master.getTables().stageMasts)
        byArea[stage->mapId].push_back(stage->stageNumber);
    for (auto& [area, numbers] : byArea)
        std::sort(numbers.begin(), numbers.end());
    std::optional<Source> first;
    for (const auto& [area, numbers] : byArea) {
        if (slot < 1 || static_cast<std::size_t>(slot) > numbers.size())
            continue;
        const Source here { "the stage number of slot " + std::to_string(slot) + " of area " + std::to_string(area),
            numbers[static_cast<std::size_t>(slot) - 1] };
        if (here.shown() == drawn)
            return here;
        if (!first)
            first = here;
    }
    return first;
}

inline Trace fixed(const std::string& part, Source source, bool needed = true)
{
    return { part, [source](const std::smatch&) { return std::optional(source); }, needed };
}

inline std::string digitsOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// The stage dialog's skill gauge in words: the player's skill points as the server's record holds
// them, of the full gauge's 100 (a full gauge shows no number).
inline std::vector<Trace> skillGaugeTraces(const ServerPlayerTables& records)
{
    std::vector<Trace> traces;
    if (records.player != nullptr)
        traces.push_back(fixed("ui_txt_skill_gauge/text#1",
            { "the player's skill points", records.player->activeSkillPoint }, false));
    traces.push_back(fixed("ui_txt_skill_gauge/text#2", { "the full skill gauge's points", 100 }, false));
    return traces;
}

// A stage dialog of the maps: the stage's number and missions' counts (the master data), the
// player's best score and world rank once the stage has a record, each item's price, the skill
// gauge's points.
inline std::vector<Trace> stageDialogTraces(
    const ServerMasterDataManager& master, const ServerPlayerTables& records, int stageId)
{
    std::vector<Trace> traces;
    if (const StageMast* stage = master.getStageMast(stageId))
        traces.push_back(fixed("num_set_l_num_prepare_stage", { "the stage's number", stage->stageNumber }));
    // Each mission in its place among the dialog's: the layout of so many missions, its n-th.
    if (const auto* missions = master.getStageMissionMast(stageId)) {
        const auto shown = std::count_if(
            missions->begin(), missions->end(), [](const auto& mission) { return mission->phase <= 1; });
        int n = 0;
        for (const auto& mission : *missions)
            if (mission->phase <= 1)
                traces.push_back(
                    fixed("mission_sub_null_" + std::to_string(shown) + "_" + std::to_string(++n) + "/num_mission",
                        { "the stage's mission count", mission->count }));
    }
    // With a record of the stage: its best score, and the world rank of the server's one player.
    for (const auto& row : records.playerStageList)
        if (row->stageId == stageId && row->star > 0) {
            traces.push_back(
                fixed("num_set_right_num_9digit_1", { "the player's best score of the stage", row->score }));
            traces.push_back(fixed("num_set_right_num_7digit_[12]",
                { "the player's world rank among the server's one player", 1 }, false));
        }
    // The items to take into the play, by their slot: each one's price.
    const int items[] = { 301, 302, 303, 304 };
    for (int i = 0; i < 4; ++i)
        if (const CommodityMast* item = master.getCommodityMast(items[i]))
            traces.push_back(
                fixed(std::string(i == 0 || i == 3 ? "coin" : "ruby") + "_num_set_" + std::to_string(i + 1) + "/",
                    { "the price of item " + std::to_string(items[i]), item->price }, false));
    for (Trace& trace : skillGaugeTraces(records))
        traces.push_back(std::move(trace));
    return traces;
}

// The numbers a reading shows: its counters and digit labels, and each number written inside a
// text of words ("1 left to trade", "Bonus 1,000 coins"), that text's path with "#1", "#2" ... for
// its first, second ... number; a count held against its most ("1/3") is two numbers the same way.
// Names and codes a player gave are not the game's numbers.
inline std::vector<fillcheck::Item> numbersOf(const fillcheck::Reading& reading)
{
    static const std::regex number("[0-9][0-9,]*");
    std::vector<fillcheck::Item> numbers;
    for (const fillcheck::Item& item : reading.items) {
        if (item.type == fillcheck::Item::Number && item.text.find('/') == std::string::npos) {
            numbers.push_back(item);
            continue;
        }
        if ((item.type != fillcheck::Item::Word && item.type != fillcheck::Item::Number) || item.drawn || item.named)
            continue;
        int n = 0;
        for (std::sregex_iterator it(item.text.begin(), item.text.end(), number), end; it != end; ++it) {
            fillcheck::Item inWords = item;
            inWords.type = fillcheck::Item::Number;
            inWords.path = item.path + "#" + std::to_string(++n);
            inWords.text = it->str();
            numbers.push_back(std::move(inWords));
        }
    }
    return numbers;
}

// Matches the numbers of a reading with their sources, each fault into `found`; those in `skip`
// were matched already. ZQ2_TRUTH_DUMP set, every number read is printed with its part.
inline void matchNumbers(std::set<std::string>& found, const std::string& screen, const fillcheck::Reading& reading,
    const std::vector<Trace>& traces, const std::vector<fillcheck::Item>& skip = {})
{
    const bool dump = std::getenv("ZQ2_TRUTH_DUMP") != nullptr;
    std::vector<bool> met(traces.size(), false);
    for (const fillcheck::Item& item : numbersOf(reading)) {
        if (std::any_of(skip.begin(), skip.end(),
                [&item](const fillcheck::Item& r) { return r.text == item.text && r.box.intersectsRect(item.box); }))
            continue;
        if (dump)
            std::cout << "[ truth    ] " << screen << " | " << item.path << " | " << item.text << "\n";
        const std::string drawn = digitsOf(item.text);
        bool traced = false;
        for (std::size_t i = 0; i < traces.size() && !traced; ++i) {
            const std::regex pattern(traces[i].part);
            std::smatch groups;
            if (!std::regex_search(item.path, groups, pattern))
                continue;
            traced = true;
            met[i] = true;
            const std::optional<Source> source
                = traces[i].sourceOfDrawn ? traces[i].sourceOfDrawn(groups, drawn, &item) : traces[i].source(groups);
            if (!source)
                found.insert(screen + " | " + item.path + " | drawn " + drawn + ", no source holds it");
            else if (drawn != source->shown())
                found.insert(
                    screen + " | " + item.path + " | drawn " + drawn + ", " + source->where + " " + source->shown());
        }
        if (!traced)
            found.insert(screen + " | " + item.path + " | drawn " + drawn + ", traced to no source");
    }
    for (std::size_t i = 0; i < traces.size(); ++i)
        if (traces[i].needed && !met[i]) {
            std::smatch none;
            const std::optional<Source> source
                = traces[i].sourceOfDrawn ? traces[i].sourceOfDrawn(none, "", nullptr) : traces[i].source(none);
            found.insert(screen + " | " + traces[i].part + " | drawn nothing, "
                + (source ? source->where + " " + source->shown() : std::string("a number")));
        }
}

// A list's columns read together: over the missions of one area, each one's count (and target
// score, where it asks one), the player's progress on it and its reward. `progressOf` finds the
// player's count on the mission of that id.
struct MissionColumns {
    std::vector<long long> counts, progress, rewards;
};

template <typename Masts, typename ProgressOf>
MissionColumns missionColumns(const Masts& masts, int areaMapId, ProgressOf progressOf)
{
    MissionColumns columns;
    for (const auto& [id, mission] : masts) {
        if (mission->areaMapId != areaMapId)
            continue;
        columns.counts.push_back(mission->count);
        if (mission->targetScore != 0)
            columns.counts.push_back(mission->targetScore);
        columns.rewards.push_back(mission->rewardAmount);
        columns.progress.push_back(progressOf(id));
    }
    return columns;
}

// A walk's verdict: every fault it found is listed in `knownFile`, else the walk fails; every
// screen it read and could not reach is told, and a listed fault no longer found on a screen it
// read is told to be struck. `title` opens the walk's summary line.
inline void expectOnlyKnownFaults(const std::string& title, const std::set<std::string>& found,
    const std::vector<std::string>& looked, const std::vector<std::string>& unreached, const std::string& knownFile)
{
    std::set<std::string> known;
    for (const std::string& line : fillcheck::readKnown(knownFile))
        known.insert(line);
    std::string fresh, gone;
    for (const std::string& f : found)
        if (!known.count(f))
            fresh += "\n" + f;
    // (A walk reads only its own screens; the lines of the others' are theirs.)
    for (const std::string& k : known)
        if (!found.count(k) && std::find(looked.begin(), looked.end(), k.substr(0, k.find(" | "))) != looked.end())
            gone += "\n" + k;
    std::string screens, missed;
    for (const std::string& s : looked)
        screens += "\n  " + s;
    for (const std::string& s : unreached)
        missed += "\n  " + s;
    std::cout << "[ truth    ] " << title << ": " << looked.size() << " screens read, " << found.size() << " faults, "
              << known.size() << " known\n[ truth    ] screens:" << screens << "\n[ truth    ] not reached:" << missed
              << "\n";
    EXPECT_TRUE(unreached.empty()) << "screens not reached:" << missed;
    EXPECT_TRUE(fresh.empty()) << "numbers not as their sources hold them, not in " << knownFile << ":" << fresh;
    if (!gone.empty())
        std::cout << "[ truth    ] listed in " << knownFile << " but no longer found; strike them:" << gone << "\n";
}

} // namespace truthcheck
