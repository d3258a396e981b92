// What the other parts of the game rely on of the character holder, one row per promise, each
// checked on a small table of its own: the UI framework, the master-data ingest, the board and
// its skills, the maps' companion mission, the gacha, the rolling draw, the list and the garden.
#include "game/api/ClientState.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/master/QuroSkillMast.h"
#include "game/ui/UiRoles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Stands in for the server's time with a value that does not move, so a release date can be tested
// to the millisecond.
class FixedClock final : public uirole::ServerClock {
public:
    bool hasServerTime() const override { return true; }
    long long getServerTime() const override { return now; }
    // Lies exactly on one release date in the table, 5000, and one below the other, 5001.
    long long now = 5000;
};

// One row of the table: the function fills the empty holder it is given, asks it, and returns
// whether the promise held. A failure prints the caller text but not which part of the condition
// was false, so that text has to name the promise clearly.
struct Contract {
    const char* caller;
    std::function<bool(QuroInfo&)> holds;
};

// The row is allocated here and each use hands it to the holder's table; the test deletes none
// itself. The name is built from the id, so character 3 is called "name3".
QuroMast* character(int id, int baseScore, int growthScore, int maxLv, int64_t deliverDate = 0)
{
    auto* row = new QuroMast();
    row->quroId = id;
    row->quroName = "name" + std::to_string(id);
    row->baseScore = baseScore;
    row->growthScore = growthScore;
    row->maxLv = maxLv;
    row->deliverDate = deliverDate;
    return row;
}

// The fixed 10 is the value that the skill text row expects in place of "probability".
QuroSkillGrowthMast* growth(int growthId, int level, int requiredLevel, float effectVal = 1.0f)
{
    auto* row = new QuroSkillGrowthMast();
    row->setData(growthId, level, requiredLevel, effectVal, 10, 0.0f);
    return row;
}

// The note is the text with placeholders that makeSkillText fills in; rows that look only at the
// kind leave it empty.
QuroSkillMast* skill(int id, int type, const std::string& note = "")
{
    auto* row = new QuroSkillMast();
    row->setData(id, "skill", note, type, 0);
    return row;
}

// The rows are independent: each gets a new ClientState with its own holder, so ids such as 1 can
// be used again without meeting another row's records.
TEST(CollectionContract, EveryPromiseToTheOtherPartsHolds)
{
    const std::vector<Contract> contracts = {
        { "UI: a character by id, null for an unknown one",
            [](QuroInfo& q) {
                q.quroMastMap.add(character(3, 100, 10, 20));
                return q.getQuroMast(3) != nullptr && q.getQuroMast(3)->quroName == "name3"
                    && q.getQuroMast(4) == nullptr;
            } },
        { "UI, gacha, list: the growth step of the highest required level not above the points, the first "
          "loaded among equals, none below the lowest",
            [](QuroInfo& q) {
                q.quroSkillGrowthMastMap.add(growth(1, 1, 1));
                q.quroSkillGrowthMastMap.add(growth(1, 2, 5, 2.0f));
                q.quroSkillGrowthMastMap.add(growth(1, 3, 5, 3.0f));
                q.quroSkillGrowthMastMap.add(growth(1, 4, 9));
                // With 7 points the steps requiring 1, 5 and 5 are within reach. The highest, 5,
                // belongs to levels 2 and 3, and level 2 wins because it was added first. With 9
                // points level 4 is reached, 0 points are below the lowest step, and growth id 2
                // has no steps.
                const QuroSkillGrowthMast* at7 = q.getSkillGrowthMast(1, 7);
                return at7 != nullptr && at7->level == 2 && q.getSkillGrowthMast(1, 9)->level == 4
                    && q.getSkillGrowthMast(1, 0) == nullptr && q.getSkillGrowthMast(2, 9) == nullptr;
            } },
        { "gacha, list: neighbouring steps by level, none past either end",
            [](QuroInfo& q) {
                q.quroSkillGrowthMastMap.add(growth(1, 1, 1));
                q.quroSkillGrowthMastMap.add(growth(1, 2, 3));
                // The way back is compared by pointer: the step before the next one has to be the
                // very record the walk started from, not merely one of equal level.
                const QuroSkillGrowthMast* first = q.getSkillGrowthMast(1, 1);
                const QuroSkillGrowthMast* next = q.getNextSkillGrowthMast(first);
                return next != nullptr && next->level == 2 && q.getPrevSkillGrowthMast(next) == first
                    && q.getPrevSkillGrowthMast(first) == nullptr && q.getNextSkillGrowthMast(next) == nullptr;
            } },
        { "gacha, list: the maximum score at the top level with both outputs; 0 and 0 for an unknown id",
            [](QuroInfo& q) {
                q.quroMastMap.add(character(3, 100, 10, 20));
                // The outputs start at -1 so that a 0 in them proves they were written, for the
                // unknown id as well.
                int32_t bonus = -1, level = -1;
                const int32_t score = q.calcScore(bonus, level, 3);
                int32_t noBonus = -1, noLevel = -1;
                const int32_t none = q.calcScore(noBonus, noLevel, 9);
                // Level 1 scores the base alone, so the top level 20 adds 19 growth steps: 100 +
                // 10 * 19 = 290.
                return score == 100 + 10 * 19 && bonus == 0 && level == 20 && none == 0 && noBonus == 0 && noLevel == 0;
            } },
        { "gacha, list: a skill text with its values and where each landed",
            [](QuroInfo& q) {
                q.quroSkillMastMap.add(skill(7, 1, "x effect_val y probability%"));
                q.quroSkillGrowthMastMap.add(growth(1, 1, 1, 2.5f));
                SkillTextPositions at;
                // Positions refer to the finished text, not to the template. In "x 2.5 y 10%" the
                // first value starts at 2 with length 3, and the second at 8 with length 2; the
                // percent sign comes from the template and is not counted.
                const std::string text = QuroInfo::makeSkillText(q.getSkillMast(7), q.getSkillGrowthMast(1, 1), &at);
                return text == "x 2.5 y 10%" && at["effect_val"].start == 2 && at["effect_val"].length == 3
                    && at["probability"].start == 8 && at["probability"].length == 2;
            } },
        { "board, maps: a skill's kind, 0 for an unknown skill; the fifteen kinds that wait for a target",
            [](QuroInfo& q) {
                const int targets[] = { 2, 3, 101, 102, 111, 112, 114, 202, 211, 301, 302, 304, 401, 402, 451 };
                int id = 1;
                // The kinds get the skill ids 1 to 15 in order, which leaves id at 16 as the bound
                // of the check below.
                for (int kind : targets)
                    q.quroSkillMastMap.add(skill(id++, kind));
                // The counterexample: a known skill whose kind is not in the list. Its id lies
                // outside the checked range.
                q.quroSkillMastMap.add(skill(100, 1));
                for (int i = 1; i < id; ++i)
                    if (!q.isTargetSkill(i))
                        return false;
                return !q.isTargetSkill(100) && q.getSkillType(100) == 1 && q.getSkillType(999) == 0
                    && !q.isTargetSkill(999);
            } },
        { "maps: the description of a missing skill is empty",
            [](QuroInfo& q) { return q.getSkillDescription(5, 1, 1).empty(); } },
        { "list, garden: released from the exact millisecond of the date; never without a record",
            [](QuroInfo& q) {
                q.quroMastMap.add(character(1, 1, 1, 1, 5000));
                q.quroMastMap.add(character(2, 1, 1, 1, 5001));
                // At the fixed time 5000 the date 5000 counts as released and 5001 does not.
                // Character 3 has no record and must not be taken for one without a date.
                return q.isReleased(1) && !q.isReleased(2) && !q.isReleased(3);
            } },
        { "list: the display kind is at least 1, 1 without a record",
            [](QuroInfo& q) {
                QuroMast* row = character(1, 1, 1, 1);
                // Character 2 keeps the formationId it was built with, so it shows the lower bound
                // of 1 beside this explicit 3.
                row->formationId = 3;
                q.quroMastMap.add(row);
                q.quroMastMap.add(character(2, 1, 1, 1));
                return q.getDisplayType(1) == 3 && q.getDisplayType(2) == 1 && q.getDisplayType(9) == 1;
            } },
        { "ingest: an empty production name and profile come from the original; set ones stay",
            [](QuroInfo& q) {
                QuroMast* original = character(1, 1, 1, 1);
                original->productionName = "work";
                original->originalProfile = "story";
                QuroMast* copy = character(2, 1, 1, 1);
                // The link to the original by its id is what the texts are inherited through.
                copy->originalQuroId = 1;
                QuroMast* own = character(3, 1, 1, 1);
                own->originalQuroId = 1;
                // Only the name is set here, so this row shows that the two texts are filled
                // separately: "mine" stays while the empty profile still becomes "story".
                own->productionName = "mine";
                q.quroMastMap.add(original);
                q.quroMastMap.add(copy);
                q.quroMastMap.add(own);
                // Runs after the three records are in the table, as it looks up the original
                // there.
                q.fillInheritedTexts();
                return copy->productionName == "work" && copy->originalProfile == "story"
                    && own->productionName == "mine" && own->originalProfile == "story";
            } },
        { "ingest: clearing empties every table",
            [](QuroInfo& q) {
                // One record goes into each of the three tables, so a table left out of the
                // clearing would still answer its lookup.
                q.quroMastMap.add(character(1, 1, 1, 1));
                q.quroSkillMastMap.add(skill(1, 1));
                q.quroSkillGrowthMastMap.add(growth(1, 1, 1));
                q.clearMasterData();
                return q.getQuroMast(1) == nullptr && q.getSkillMast(1) == nullptr
                    && q.getSkillGrowthMast(1, 1) == nullptr;
            } },
        { "maps: the companion mission starts valid on the normal map, no boost, nothing achieved",
            [](QuroInfo& q) {
                // Nothing is set up first: these are the values a newly built holder starts with.
                return q.otomoQuroMissionNormalMapValid && q.getOtomoQuroDelCountDouble() == 0
                    && q.justAchievedOtomoQuroMissionIds.empty() && q.getOtomoQuroMissionEndDate() == 0;
            } },
        { "maps, board: the boost end and the mission values read back as stored",
            [](QuroInfo& q) {
                // The value needs more than 32 bits, so storing it in a narrower type on the way
                // would change it and fail the row.
                q.setOtomoQuroDelCountDouble(1234567890123LL);
                q.setOtomoQuroMissionEndDate(99);
                q.setOtomoQuroMissionId(4);
                q.setOtomoQuroMissionCount(6);
                return q.getOtomoQuroDelCountDouble() == 1234567890123LL && q.getOtomoQuroMissionEndDate() == 99
                    && q.getOtomoQuroMissionId() == 4 && q.getOtomoQuroMissionCount() == 6;
            } },
        { "event map, gacha, list: the book-jump flag and character are set and cleared",
            [](QuroInfo& q) {
                const bool before = q.getBookJumpFlag();
                q.setBookJumpFlag(true);
                q.setBookJumpQuroId(12);
                const bool set = q.getBookJumpFlag() && q.getBookJumpQuroId() == 12;
                // Clearing touches the flag alone; the row makes no claim about the character id
                // afterwards.
                q.setBookJumpFlag(false);
                return !before && set && !q.getBookJumpFlag();
            } },
    };
    FixedClock clock;
    // Installed before the rows run, because the release check depends on the time.
    uirole::setServerClock(&clock);
    for (const Contract& contract : contracts) {
        ClientState state;
        // The holder under test belongs to the state that is now the instance, so code that goes
        // through ClientState::getInstance meets the same data. The previous instance is put back
        // before this local state is destroyed at the end of the turn.
        ClientState* previous = ClientState::setInstance(&state);
        EXPECT_TRUE(contract.holds(*state.getQuroInfo())) << contract.caller;
        ClientState::setInstance(previous);
    }
    // The clock is a local object, so the pointer to it has to be withdrawn before the test
    // returns.
    uirole::setServerClock(nullptr);
}

} // namespace
