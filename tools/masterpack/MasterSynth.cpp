// Synthesised master-data documents: regular rows whose values follow from their index.
#include "tools/masterpack/MasterSynth.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace masterpack {

namespace {

// Writes a JSON master-data document of a chosen size straight into a text buffer, with values
// computed from row numbers, so the same stage count gives the same text. synthesiseDocument opens
// the outer objects through writer(), then emits each table as beginTable, a run of row calls and
// endTable, and closes the objects before it takes text(). The calls must nest in that order,
// because the writer appends as it goes and cannot return to an earlier place. Ids in one table
// are derived so that they match rows of another.
class DocumentBuilder {
public:
    DocumentBuilder()
        : _writer(_buffer)
    {
    }

    void beginTable(const char* name)
    {
        _writer.Key(name);
        _writer.StartArray();
    }
    void endTable() { _writer.EndArray(); }

    // Writes one object, numbers first and texts after them. Everything is written during the
    // call, so the temporary strings in the argument lists need to live no longer than that.
    void row(std::initializer_list<std::pair<const char*, long long>> numbers,
        std::initializer_list<std::pair<const char*, std::string>> texts = {})
    {
        _writer.StartObject();
        for (const auto& [key, value] : numbers) {
            _writer.Key(key);
            _writer.Int64(value);
        }
        for (const auto& [key, value] : texts) {
            _writer.Key(key);
            // The explicit length spares a search for the terminator and keeps a zero byte inside
            // a text.
            _writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        }
        _writer.EndObject();
    }

    rapidjson::Writer<rapidjson::StringBuffer>& writer() { return _writer; }
    std::string text() const { return std::string(_buffer.GetString(), _buffer.GetSize()); }

private:
    // Must stay above _writer: members are built in declaration order, and the writer is
    // constructed on this buffer.
    rapidjson::StringBuffer _buffer;
    rapidjson::Writer<rapidjson::StringBuffer> _writer;
};

// The remainder keeps the number to three digits, so the id fits the array: 7 gives ev007, 1000
// gives ev000.
std::string eventId(int i)
{
    char id[16];
    std::snprintf(id, sizeof id, "ev%03d", i % 1000);
    return id;
}

} // namespace

std::string synthesiseDocument(int stages)
{
    DocumentBuilder b;
    auto& w = b.writer();
    w.StartObject();
    w.Key("masterVersion");
    const std::string version = "synth-" + std::to_string(stages);
    w.String(version.c_str());
    w.Key("masterData");
    w.StartObject();

    // Stage s belongs to map (s - 1) / 20 + 1, which never exceeds this count. With 20 stages
    // there are 2 maps, all stages lie in map 1 and map 2 is empty; 21 stages put the last one in
    // map 2.
    const int maps = stages / 20 + 1;
    // At least 10 rows even for one stage, so quroId 1, which the missions name, is present. 100
    // stages give 20.
    const int quros = stages / 10 + 10;

    b.beginTable("MastMap");
    for (int m = 1; m <= maps; ++m)
        b.row({ { "mapId", m }, { "mapType", 1 }, { "maxGameFriendCount", 10 + m } });
    b.endTable();

    b.beginTable("MastStage");
    // The remainders vary the rows in short cycles: boardId runs through 1 to 5 and moveCount
    // through 20 to 29.
    for (int s = 1; s <= stages; ++s)
        b.row({ { "stageId", s }, { "stageNumber", s }, { "mapId", (s - 1) / 20 + 1 }, { "boardId", s % 5 + 1 },
            { "quroGroupId", 1 }, { "quroTypeCount", 4 }, { "moveCount", 20 + s % 10 }, { "turnMode", 1 },
            { "starScore1", 1000 * s }, { "starScore2", 2000 * s }, { "starScore3", 3000 * s },
            { "starScore4", 4000 * s } });
    b.endTable();

    // A full board: every cell of a 7 x 7 rhombus.
    b.beginTable("MastStageSet");
    // Gives 49 rows per stage, by far the largest table. l + r is 0 or 9 in five cells, (0,0),
    // (3,6), (4,5), (5,4) and (6,3), which get gimmickId 100; the other 44 get 1.
    for (int s = 1; s <= stages; ++s)
        for (int l = 0; l < 7; ++l)
            for (int r = 0; r < 7; ++r)
                b.row({ { "stageId", s }, { "gimmickId", (l + r) % 9 == 0 ? 100 : 1 }, { "quroIndex", 999 },
                    { "initialLeftIndex", l }, { "initialRightIndex", r }, { "phase", 1 } });
    b.endTable();

    b.beginTable("MastStageMission");
    // Mission 1 asks for 10 of gimmickId 1 with quroId 1, mission 2 for 20 of gimmickId 100 with
    // quroId 0. Both gimmick ids occur on the board above.
    for (int s = 1; s <= stages; ++s)
        for (int m = 1; m <= 2; ++m)
            b.row({ { "stageId", s }, { "stageMissionId", m }, { "gimmickId", m == 1 ? 1 : 100 },
                { "quroId", m == 1 ? 1 : 0 }, { "count", 10 * m }, { "phase", 1 } });
    b.endTable();

    b.beginTable("MastStageReward");
    // Starts at 0, unlike the stage table, so there are two more rows than two per stage: 10
    // stages give 22.
    for (int s = 0; s <= stages; ++s)
        for (int t = 0; t <= 1; ++t)
            b.row({ { "stageId", s }, { "commodityId", 101 }, { "rewardType", t }, { "amount", 10 + s } });
    b.endTable();

    b.beginTable("MastQuro");
    // activeSkillId equals the row's own number, and the skill table below runs over the same
    // range, so each reference finds its row.
    for (int q = 1; q <= quros; ++q)
        b.row({ { "quroId", q }, { "quroGrade", q % 5 + 1 }, { "dispOrder", q }, { "baseScore", 100 + q },
                  { "growthScore", 5 }, { "maxLv", 30 }, { "maxSkillLv", 5 }, { "activeSkillId", q },
                  { "activeSkillGrowthId", q }, { "deliverDate", 1735689600000LL } },
            { { "quroName", "Character " + std::to_string(q) }, { "originalProfile", "A character of the board." } });
    b.endTable();

    b.beginTable("MastQuroSkill");
    for (int q = 1; q <= quros; ++q)
        b.row({ { "skillId", q }, { "type", q % 7 + 1 } }, { { "name", "Skill " + std::to_string(q) } });
    b.endTable();

    b.beginTable("MastQuroGroup");
    // Puts all of them into group 1, the group the stages name, with equal weights.
    for (int q = 1; q <= quros; ++q)
        b.row({ { "quroGroupId", 1 }, { "quroId", q }, { "quroWeight", 10 } });
    b.endTable();

    b.beginTable("MastAreaMission");
    // Five missions per map: 1 to 5 belong to map 1, 6 to 10 to map 2, and the last five to the
    // last map.
    for (int m = 1; m <= maps * 5; ++m)
        b.row({ { "areaMissionId", m }, { "missionType", 100 }, { "areaMapId", (m - 1) / 5 + 1 }, { "count", m },
                  { "rewardCommodityId", 101 }, { "rewardAmount", 50 } },
            { { "missionText", "Clear " + std::to_string(m) + " stages" } });
    b.endTable();

    b.beginTable("MastEvent");
    // Starts lie 86400000 apart and a window spans 604800000, seven such steps, so neighbouring
    // events overlap; event 8 starts at the value where event 1 ends. The LL suffix keeps the
    // products in 64 bits.
    for (int e = 1; e <= stages / 50 + 1; ++e)
        b.row({ { "startDate", 1735689600000LL + e * 86400000LL }, { "endDate", 1736294400000LL + e * 86400000LL } },
            { { "eventId", eventId(e) }, { "eventName", "Event " + std::to_string(e) } });
    b.endTable();

    // Closes masterData, then the document itself; the text is complete JSON after both.
    w.EndObject();
    w.EndObject();
    return b.text();
}

} // namespace masterpack
