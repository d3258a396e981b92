// An event stage and a normal stage of the same id with different rows: the board lays out the
// rows of the play's mode, at the start and at the next phase, judges the skills that need a
// gimmick by them, and reports the phase it leaves to the rule-change tracker.
#include "BoardPlayFixture.h"

#include "game/api/StageInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroSkillManager.h"
#include "game/ui/StageRuleChangeTracker.h"
#include "game/ui/UiFrameRoles.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

std::string stageRow(const char* idKey)
{
    return std::string("{\"") + idKey + R"(":1,"stageNumber":1,"mapId":1,"boardId":1,"quroGroupId":1,
        "quroTypeCount":1,"moveCount":9,"turnMode":0,"difficulty":0,"starScore1":1,"starScore2":2,
        "starScore3":3,"starScore4":4,"itemScoreup":0,"itemRainbow":0,"itemDrumset":0,"itemMovesup":0,
        "itemHandbell":0,"itemSnowtamb":0,"itemXylophone":0,"mapPouchFlg":0})";
}

// Phase 1 asks for two pieces, phase 2 for more than the board holds.
std::string missions(const char* idKey, const char* missionKey)
{
    std::string rows;
    for (int phase : { 1, 2 })
        rows += std::string(rows.empty() ? "" : ",") + "{\"" + idKey + "\":1,\"" + missionKey
            + "\":" + std::to_string(phase) + R"(,"gimmickId":1,"quroId":0,"bossId":0,"count":)"
            + (phase == 1 ? "2" : "999") + R"(,"phase":)" + std::to_string(phase) + "}";
    return rows;
}

std::string setRow(const char* idKey, int gimmickId, int left, int right, int phase)
{
    return std::string("{\"") + idKey + "\":1,\"gimmickId\":" + std::to_string(gimmickId)
        + R"(,"quroIndex":0,"bossId":0,"value":1,"initialLeftIndex":)" + std::to_string(left)
        + ",\"initialRightIndex\":" + std::to_string(right) + ",\"phase\":" + std::to_string(phase) + "}";
}

// Stage 1 twice: the normal stage puts super pieces on (0, 0) and, at phase 2, on (2, 2); the
// event stage closes (0, 0), puts a chocolate on (1, 1) and another super piece on (2, 2).
std::string twinStages()
{
    return R"({"masterVersion":"t","masterData":{"MastStage":[)" + stageRow("stageId") + R"(],"MastStageMission":[)"
        + missions("stageId", "stageMissionId") + R"(],"MastStageSet":[)" + setRow("stageId", 10002, 0, 0, 1) + ","
        + setRow("stageId", 10001, 2, 2, 2) + R"(],"MastEventStage":[)" + stageRow("eventStageId")
        + R"(],"MastEventStageMission":[)" + missions("eventStageId", "eventStageMissionId")
        + R"(],"MastEventStageSet":[)" + setRow("eventStageId", 0, 0, 0, 1) + "," + setRow("eventStageId", 401, 1, 1, 1)
        + "," + setRow("eventStageId", 10003, 2, 2, 2) + R"(],"MastQuroSkill":[{"skillId":40,"name":"c","note":"n",
        "type":402,"commodityId":0}]}})";
}

struct Mode {
    const char* name;
    bool eventPlay;
    // GimmickIds at (0, 0), (1, 1) after the start (0: closed cell, 1: a character) and at
    // (2, 2) after phase 1.
    int origin;
    int centre;
    int phaseTwo;
    // Whether the chocolate skill (kind 402) finds its gimmick in the stage's rows.
    bool chocolateSkill;
};

void PrintTo(const Mode& c, std::ostream* out)
{
    *out << c.name;
}

class EventStageBoardTest : public BoardPlayTest, public testing::WithParamInterface<Mode> {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(twinStages(), error)) << error;
        ASSERT_TRUE(harness.start({ 1, 1, { 1 }, {}, {}, GetParam().eventPlay }, error)) << error;
        board = harness.getBoard();
    }

    static int kindAt(QuroCell* cell)
    {
        if (cell->isClosed())
            return 0;
        if (const QuroBase* g = cell->getGimmickLayer())
            return g->getGimmickId();
        return cell->getQuro() ? cell->getQuro()->getGimmickId() : -1;
    }
};

TEST_P(EventStageBoardTest, TheStartAndTheNextPhaseLayTheRowsOfThePlaysMode)
{
    const Mode& mode = GetParam();
    ASSERT_TRUE(harness.isWaitingForTap());
    EXPECT_EQ(kindAt(at(0, 0)), mode.origin);
    EXPECT_EQ(kindAt(at(1, 1)), mode.centre);
    ASSERT_EQ(game().getPhase(), 1);
    ASSERT_TRUE(harness.tap(4, 4)); // one character: the group takes the board
    harness.runUntilIdle();
    EXPECT_EQ(game().getPhase(), 2);
    EXPECT_EQ(kindAt(at(2, 2)), mode.phaseTwo);
}

TEST_P(EventStageBoardTest, TheChocolateSkillIsJudgedByTheRowsOfThePlaysMode)
{
    int reason = 0;
    EXPECT_EQ(QuroSkillManager::getInstance()->canUseSkillInStage(1, 40, false, reason), GetParam().chocolateSkill);
    EXPECT_EQ(reason, GetParam().chocolateSkill ? 0 : QuroSkillManager::NoGimmickTarget);
}

INSTANTIATE_TEST_SUITE_P(Modes, EventStageBoardTest,
    testing::Values(Mode { "Normal", false, 10002, 1, 10001, false }, Mode { "Event", true, 0, 401, 10003, true }),
    [](const testing::TestParamInfo<Mode>& mode) { return std::string(mode.param.name); });

// The stage's rule changes as the app answers them: amounts go to the appearing characters.
class RuleRows final : public uirole::StageRuleChanges {
public:
    std::vector<uirole::StageRuleChangeRow> getStageRuleChangeList(int stageId) const override
    {
        return stageId == 1 ? rows : std::vector<uirole::StageRuleChangeRow> {};
    }
    void updateAppearQuroList(int amount) override { StageInfo::getInstance()->updateAppearQuroList(amount); }

    std::vector<uirole::StageRuleChangeRow> rows;
};

TEST_F(BoardPlayTest, LeavingAPhaseAppliesItsRuleChangeOnce)
{
    RuleRows rules;
    // Leaving phase 1 lets one more character kind appear.
    rules.rows = { { 1, 0, 0, 3, 1, 1 } };
    uirole::setStageRuleChanges(&rules);
    std::string error;
    ASSERT_TRUE(harness.loadMasterText(twinStages(), error)) << error;
    ASSERT_TRUE(harness.start({ 1, 1, { 1, 2 }, {}, {} }, error)) << error;
    board = harness.getBoard();
    getStageMissionTracker()->start(1);
    ASSERT_EQ(StageInfo::getInstance()->getAppearKindLimit(), 1);
    ASSERT_TRUE(harness.tap(4, 4));
    harness.runUntilIdle();
    EXPECT_EQ(game().getPhase(), 2);
    EXPECT_EQ(StageInfo::getInstance()->getAppearKindLimit(), 2);
    EXPECT_EQ(getStageMissionTracker()->getAppliedLevels(), std::vector<int> { 1 });
    getStageMissionTracker()->clear();
    uirole::setStageRuleChanges(nullptr);
}

} // namespace
