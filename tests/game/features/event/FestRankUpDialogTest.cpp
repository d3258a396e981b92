// The fest rank-up dialog over the running term's list: where the blank row stands, how the own
// row moves, and that the close button waits for the motion in every case, a missing row too.
#include "game/features/event/fest/FestRankUpDialog.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/map/MapWndNormal.h"
#include "game/master/EventFesDetailMast.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Opens the rank-up dialog on the live map once per case and follows it from creation to closing.
// Each case puts its own ranking into the running term's data, and the dialog, given only the old
// and new rank, takes event, term and rows from the shared client state. The plan and the blank
// row are checked before it is opened; after that the dialog must stay inactive until the motion
// is done. It has to close before the next case begins, as all cases share one map.
constexpr int64_t kRankUpHour = 3'600'000;

class FestRankUpWalk : public featureroad::FeatureWalkTest {
protected:
    FestRankUpWalk()
        : FeatureWalkTest("event")
    {
    }
};

TEST_F(FestRankUpWalk, TheOwnRowMovesIntoItsBlankAndTheCloseButtonWaitsForIt)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ClientState* state = ClientState::getInstance();
    EventInfo& events = *state->getEventInfo();
    // The terms are laid around the client's own server time, so that term 2 is the running one
    // when the dialog looks.
    const int64_t now = ClientState::services()->getServerTime();
    for (int term = 1; term <= 3; ++term) {
        auto* row = new EventFesDetailMast();
        // Places term 1 at 25 hours ago, term 2 at one hour ago and term 3 at 23 hours ahead.
        row->setData("fe1", term, "", now - kRankUpHour + (term - 2) * 24 * kRankUpHour, 900 + term, "");
        events.eventFesDetailMastMap.add(row);
    }
    events.addEventData(std::make_unique<EventData>("fe1", 1, 11, now - 30 * kRankUpHour, now + 40 * kRankUpHour));
    // The dialog's arguments carry no event id, so the fest is named here.
    state->getGameData()->setEventId("fe1");
    std::vector<FestRankingData> ranking;
    // Row i holds rank i + 1, and the player's own row is the one at rank 40.
    for (int rank = 1; rank <= 99; ++rank)
        ranking.push_back(
            { rank == 40 ? state->getPlayerData()->getPlayerId() : "p" + std::to_string(rank), rank, 10000 - rank, 1 });

    struct Case {
        const char* name;
        int pre, now;
        std::vector<FestRankingData> rows;
        festrankup::Motion motion;
        std::optional<std::size_t> blank;
    };
    // Where a row of the new rank exists, the blank is its index, new rank minus one: rank 12
    // gives 11.
    const Case cases[] = {
        { "into the top three", 8, 2, ranking, festrankup::Motion::SlideTop, 1 },
        { "within the last rows", 99, 96, ranking, festrankup::Motion::SlideBottom, 95 },
        { "the list scrolls", 40, 12, ranking, festrankup::Motion::Scroll, 11 },
        { "no row of the new rank", 40, 12, { { "p1", 1, 900, 1 } }, festrankup::Motion::None, std::nullopt },
        { "no ranking at all", 5, 3, {}, festrankup::Motion::None, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's rows; the new ones must be in place before the dialog is
        // created, since its rows are checked right after.
        events.clearFestData();
        events.getOrAddFestData(2).rankingList = c.rows;
        engine::ValueMap args;
        args["preRank"] = engine::Value(c.pre);
        args["nowRank"] = engine::Value(c.now);
        auto* dialog = dynamic_cast<FestRankUpDialog*>(createFeatureDialog("FestRankUpDialog", args));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fesTermId, 2);
        EXPECT_EQ(dialog->getPlan().motion, c.motion);
        ASSERT_EQ(dialog->getRows().size(), c.rows.size());
        // A row without a value is the blank. An empty c.blank equals no index, so in the cases
        // without motion each row must hold a value.
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(!dialog->getRows()[i].has_value(), c.blank == i) << i;
        // The callback writes to this local, so the case waits for the closing before the variable
        // goes out of scope.
        std::optional<EResultCode> closedWith;
        currentMap()->openDialogOnTop(dialog, [&closedWith](EResultCode code) { closedWith = code; });
        runUntil([] { return false; }, 20);
        EXPECT_FALSE(dialog->isActive()) << "inactive while the own row moves";
        // The tap may or may not find the button; the check fails only if it hit and the dialog
        // closed.
        EXPECT_FALSE(tapPart("button_common_close2_1") && closedWith.has_value()) << "the close button waits";
        ASSERT_TRUE(runUntil([dialog] { return dialog->isMotionDone() && dialog->isActive(); }, 300));
        if (c.motion == festrankup::Motion::SlideTop)
            shot("fest_rank_up");
        // The same button that did nothing before must now close the dialog with RESULT_OK.
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(runUntil([&closedWith] { return closedWith.has_value(); }));
        EXPECT_EQ(*closedWith, RESULT_OK);
    }
}

} // namespace
