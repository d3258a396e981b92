// Random stage layouts of every gimmick family, laid out and played a few taps: every turn ends.
// (The fuzz target does the same from arbitrary bytes under the sanitizers.)
#include "../BoardPlayFixture.h"

#include "game/api/GimmickInfo.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"

#include <random>

namespace {

// Generates stage master data as JSON text for a five by five grid of cells, loads it into a play
// harness and taps the largest group up to six times. The seed drives both the layout and the
// game, so a failing seed can be replayed alone. After the start and after each accepted tap the
// harness must either wait for a tap or have ended. Otherwise the board dump goes into the failure
// message.
TEST(GimmickLayoutTest, RandomLayoutsOfAllKindsPlayWithoutAStuckTurn)
{
    std::vector<GimmickId> kinds;
    for (const auto& [id, property] : GimmickInfo::propertyTable())
        if (id != 99999)
            kinds.push_back(id);
    // The factory has to be in place before a harness lays out its board, since the layout asks it
    // for the gimmick pieces.
    QuroGimmick::installBoardFactory();
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 draw(seed);
        std::string sets;
        for (int l = 0; l < 5; ++l) {
            for (int r = 0; r < 5; ++r) {
                // About one cell in three draws a gimmick kind; the rest take id 1, the plain
                // character.
                const bool gimmick = draw() % 3 == 0;
                const GimmickId id = gimmick ? kinds[draw() % kinds.size()] : 1;
                const bool floor = GimmickInfo::isFloorLayer(id);
                // Appends one row to the list, with a comma before it unless it is the first. The
                // character index is 999 for about one row in four, else 0 to 2.
                auto row = [&](GimmickId kind) {
                    sets += (sets.empty() ? "" : ",") + std::string("{\"stageId\":1,\"gimmickId\":")
                        + std::to_string(kind) + ",\"quroIndex\":" + std::to_string(draw() % 4 == 0 ? 999 : draw() % 3)
                        + ",\"bossId\":0,\"value\":0,\"initialLeftIndex\":" + std::to_string(l)
                        + ",\"initialRightIndex\":" + std::to_string(r) + ",\"phase\":1}";
                };
                row(id);
                // A floor kind does not fill the cell's gimmick layer, so the same cell gets a
                // second row with a character to lie over it.
                if (floor)
                    row(1);
            }
        }
        const std::string master = "{\"masterVersion\":\"g\",\"masterData\":{\"MastStage\":[{\"stageId\":1,"
                                   "\"stageNumber\":1,\"mapId\":1,\"boardId\":1,\"quroGroupId\":1,\"quroTypeCount\":3,"
                                   "\"moveCount\":6,\"turnMode\":1,\"difficulty\":0,\"starScore1\":1,\"starScore2\":2,"
                                   "\"starScore3\":3,\"starScore4\":4,\"itemScoreup\":0,\"itemRainbow\":0,"
                                   "\"itemDrumset\":0,\"itemMovesup\":0,\"itemHandbell\":0,\"itemSnowtamb\":0,"
                                   "\"itemXylophone\":0,\"mapPouchFlg\":0}],\"MastStageMission\":[{\"stageId\":1,"
                                   "\"stageMissionId\":1,\"gimmickId\":1,\"quroId\":0,\"bossId\":0,\"count\":99,"
                                   "\"phase\":1}],\"MastStageSet\":["
            + sets + "],\"MastStageSetWall\":[],\"MastStageAddGimmick\":[]}}";
        PlayHarness harness;
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
        ASSERT_TRUE(harness.start({ 1, seed, { 1, 2, 3 }, {}, {} }, error)) << error;
        ASSERT_TRUE(harness.hasEnded() || harness.isWaitingForTap()) << harness.dump();
        // The six taps match the stage's moveCount of 6. A refused tap still uses up one pass, so
        // the loop ends even if the board accepts none.
        for (int tap = 0; tap < 6 && !harness.hasEnded(); ++tap) {
            QuroCell* cell = harness.findLargestGroupCell();
            if (!cell)
                break;
            if (!harness.tap(cell->getLeftIndex(), cell->getRightIndex()))
                continue;
            harness.runUntilIdle(20000);
            ASSERT_TRUE(harness.hasEnded() || harness.isWaitingForTap()) << "tap " << tap << "\n" << harness.dump();
        }
    }
    QuroMatrix::setGimmickFactory(nullptr);
}

} // namespace
