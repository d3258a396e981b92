// The result's Next after a first clear, as a player touches it: the map's chain after the play
// (the flags, the companion's gauge, the next stage's button opening) ends on the next stage's
// dialog, and once that is closed the map takes a touch on the next stage's button with no drag
// before it. Played by touch from the stage the player stands at, on the first map and on the
// second, the second reached in the same run over the free bridge of a fully flagged first map.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/ui/BaseDialog.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/map/MapRoadWalk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Columns: the stages held cleared with three flags, the map opened then over its free bridge (0:
// none), the stage played (the one the player stands at), the stage after it, the case's name.
struct NextCase {
    int cleared;
    int bridgeTo;
    int stageId;
    int nextId;
    const char* name;
};

void PrintTo(const NextCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResultNextWalk : public maproad::MapRoadWalk, public ::testing::WithParamInterface<NextCase> {
protected:
    ResultNextWalk()
        : MapRoadWalk("map_result_next")
    {
    }

    // The stage dialog on top once it takes touches; null while none does.
    static StageInfoDialog* stageDialogOnTop()
    {
        auto* dialog = dynamic_cast<StageInfoDialog*>(top());
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }

    // The map takes touches with nothing over it and its header shown (a bridge being built hides it).
    bool mapStandsAlone() const
    {
        MapWndNormal* map = currentMap();
        return map != nullptr && top() == nullptr && map->isActive() && map->menuPlayer != nullptr
            && map->menuPlayer->isVisible();
    }

    // Runs until a stage dialog takes touches on top or the map stands alone; what stands then.
    std::string untilADialogOrTheMap(int budget)
    {
        runUntilInRealTime([this] { return stageDialogOnTop() != nullptr || mapStandsAlone(); }, budget);
        if (StageInfoDialog* dialog = stageDialogOnTop())
            return "stage " + std::to_string(dialog->getStageId()) + "'s dialog";
        if (BaseDialog* other = top())
            return "the dialog " + screenOf(other) + (other->isActive() ? "" : " (not taking touches)");
        return mapStandsAlone() ? "the map alone" : "the map, not taking touches";
    }

    // The dialog's close touched until it goes (it takes no touch while it is still opening).
    bool closeByItsButton(BaseDialog* dialog)
    {
        for (int tries = 0; tries < 30 && top() == dialog; ++tries)
            if (!tapPart("button_common_close_1", 10))
                return false;
        return top() != dialog;
    }
};

TEST_P(ResultNextWalk, NextOpensTheNextStagesDialogAndTheMapThenTakesATouchOnItsButton)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const NextCase& c = GetParam();
    launch();
    ASSERT_NE(walkToTheMap(), nullptr);
    ASSERT_TRUE(server().debugClearStages(c.cleared, 3));
    ASSERT_NE(restartPast(c.cleared), nullptr);
    if (c.bridgeTo != 0) {
        // The free bridge, as the map opens it on a touch of the barrier's sign.
        currentMap()->dispUnlockDialog(c.bridgeTo);
        ASSERT_TRUE(runUntil([] { return dynamic_cast<CompUnlockDialog*>(top()) != nullptr && top()->isActive(); }))
            << "the free bridge";
        for (int tries = 0; tries < 30 && dynamic_cast<CompUnlockDialog*>(top()) != nullptr; ++tries)
            ASSERT_TRUE(tapPart("button_all_bridge_1", 10)) << "the bridge's button";
        ASSERT_TRUE(runUntilInRealTime(
            [this, &c] {
                return ClientState::getInstance()->getPlayerData()->getLastUnlockedNormalMapId() == c.bridgeTo
                    && mapStandsAlone();
            },
            3000))
            << "map " << c.bridgeTo << " opened";
    }

    // The stage played by touch to its result, which comes to rest.
    ASSERT_TRUE(tapStageButton(c.stageId)) << "stage " << c.stageId << "'s button";
    ASSERT_TRUE(runUntil([] { return stageDialogOnTop() != nullptr; })) << "stage " << c.stageId << "'s dialog";
    ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
    for (int turn = 0; turn < 200 && playWindow() != nullptr && top() == nullptr; ++turn)
        if (boardWaits() && !clearLargestGroup())
            break;
    ASSERT_TRUE(runUntilInRealTime([] { return dynamic_cast<ResultDialog*>(top()) != nullptr; }, 3000))
        << "the result of stage " << c.stageId;
    auto* result = dynamic_cast<ResultDialog*>(top());
    ASSERT_TRUE(result->isCleared()) << "stage " << c.stageId << " cleared";
    ASSERT_TRUE(resultComesToRest(result));
    // The play counted five of the companion's pieces, as the answer to a play that cleared them
    // says, so that the chain raises the gauge too (a headless play's start carries no play
    // sequence, and the server then counts none).
    QuroInfo* quros = QuroInfo::getInstance();
    quros->otomoQuroDelCount = 5;
    quros->setOtomoQuroMissionCount(quros->prevOtomoQuroMissionCount + 5);
    shot(std::string(c.name) + "_result");

    // Next: the chain runs and ends on the next stage's dialog.
    ASSERT_TRUE(tapPart("result_next", 1)) << "the result's Next";
    EXPECT_EQ(untilADialogOrTheMap(3000), "stage " + std::to_string(c.nextId) + "'s dialog")
        << "what stands after Next";
    shot(std::string(c.name) + "_after_next");

    // Closed, the map takes a touch on that stage's button at once.
    if (StageInfoDialog* dialog = stageDialogOnTop()) {
        ASSERT_TRUE(closeByItsButton(dialog)) << "the stage dialog closed by touch";
        ASSERT_EQ(untilADialogOrTheMap(600), "the map alone") << "after the stage dialog";
    }
    ASSERT_TRUE(tapStageButton(c.nextId)) << "stage " << c.nextId << "'s button";
    runUntil([] { return stageDialogOnTop() != nullptr; });
    shot(std::string(c.name) + "_next_button_touched");
    StageInfoDialog* opened = stageDialogOnTop();
    ASSERT_NE(opened, nullptr) << "a touch on stage " << c.nextId << "'s button opens nothing";
    EXPECT_EQ(opened->getStageId(), c.nextId);
}

INSTANTIATE_TEST_SUITE_P(Maps, ResultNextWalk,
    ::testing::Values(NextCase { 4, 0, 5, 6, "map_1" }, NextCase { 12, 2, 13, 14, "map_2" }),
    [](const ::testing::TestParamInfo<NextCase>& c) { return std::string(c.param.name); });

} // namespace
