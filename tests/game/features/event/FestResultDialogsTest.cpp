// The fest's term results: which rewards each list shows (copies, owned medals and pictures as
// one), the layouts by kind, the result list over the term's rows, and that both dialogs open by
// name from the map's arguments and close by touch.
#include "game/features/event/fest/FestResultDialogs.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/features/event/fest/FestRankingRows.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Two table tests feed hand-built rows to listRewards, layoutOf and lookOf and compare what comes
// back, with no screen involved. The walk then puts rows for term 1 into the shared EventInfo and
// opens the dialogs over the map by their names and argument maps. It must fill those rows before
// it creates a dialog. Each dialog has to report its close code before the next one opens, because
// the callback writes into a local of the loop pass.
TEST(FestRewardListing, ByKindWithOwnedMedalsAndPicturesShownAsOne)
{
    ClientState state;
    EventInfo& events = *state.getEventInfo();
    FestData& term2 = events.getOrAddFestData(2);
    // The third value is the amount, the last the kind. Kind 1 picks the first two rows: the 1501
    // row has amount 0, so it is listed with amount 1 and sets medalOwned. Kind 2 picks the other
    // three: 1502 goes from 0 to 1 and sets pictureOwned, while the second 1501 row already has
    // amount 1 and leaves medalOwned false.
    term2.getRewardList
        = { { 101, 0, 30, 1 }, { 1501, 7, 0, 1 }, { 502, 0, 5, 2 }, { 1502, 3, 0, 2 }, { 1501, 8, 1, 2 } };
    // These rows carry no kind, and the kind 3 case expects both of them for term 4, although only
    // term 2 was given data here.
    events.festPointRankingGetRewardList = { { 511, 0, 900 }, { 1502, 4, 0 } };
    struct Case {
        const char* name;
        int term, kind;
        std::vector<RewardValue> rewards;
        bool medalOwned, pictureOwned;
    };
    // The last case asks for a term that was never added: an empty listing with both flags false
    // is expected, not a failure.
    const Case cases[] = {
        { "rank rewards: the owned medal as one", 2, 1, { { 101, 0, 30 }, { 1501, 7, 1 } }, true, false },
        { "lucky rewards: the owned picture as one, a new medal kept", 2, 2,
            { { 502, 0, 5 }, { 1502, 3, 1 }, { 1501, 8, 1 } }, false, true },
        { "point rewards: no kind filter", 4, 3, { { 511, 0, 900 }, { 1502, 4, 1 } }, false, true },
        { "a term without data", 3, 1, {}, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto listing = FestRewardGetListDialog::listRewards(events, c.term, c.kind);
        EXPECT_EQ(listing.rewards, c.rewards);
        EXPECT_EQ(listing.medalOwned, c.medalOwned);
        EXPECT_EQ(listing.pictureOwned, c.pictureOwned);
    }
    // Listing raises an owned medal's amount from 0 to 1 in its own copy. Were the held row raised
    // instead, a second listing would no longer see the medal as owned.
    EXPECT_EQ(term2.getRewardList[1].amount, 0) << "the held rows are not changed";
    EXPECT_STREQ(FestRewardGetListDialog::layoutOf(1), "dlg_fesreward_get");
    EXPECT_STREQ(FestRewardGetListDialog::layoutOf(2), "dlg_fesreward-lucky_get");
    EXPECT_STREQ(FestRewardGetListDialog::layoutOf(3), "dlg_fesreward-cnt_get");
}

// Checks how lookOf merges a ranking row with the player's record. Status 0 blanks rank and score
// but keeps name and icon, a rank of 1200 is cut to 999, and a missing record gives an empty name
// and no icon even when a deleted text is passed.
TEST(FestRankingRowLook, StatusRankLimitAndDeletedAccounts)
{
    FriendData known;
    known.setUserName("Aki");
    known.setTitleId(12);
    FriendData gone;
    gone.setUserName("Old");
    gone.setDeleteAccountFlag(1);
    struct Case {
        const char* name;
        FestRankingData row;
        const FriendData* player;
        const char* deletedText;
        const char* shownName;
        int rank, score;
        bool icon;
    };
    const Case cases[] = {
        { "ranked", { "a", 12, 3456, 1 }, &known, "", "Aki", 12, 3456, true },
        { "not ranked: status 0", { "a", 12, 3456, 0 }, &known, "", "Aki", 0, 0, true },
        { "rank above 999", { "a", 1200, 5, 1 }, &known, "", "Aki", 999, 5, true },
        { "deleted account, text asked", { "b", 3, 1, 1 }, &gone, "gone", "gone", 3, 1, true },
        { "deleted account, stored name kept", { "b", 3, 1, 1 }, &gone, "", "Old", 3, 1, true },
        { "no record", { "c", 4, 9, 1 }, nullptr, "gone", "", 4, 9, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const festrows::RowLook look = festrows::lookOf(c.row, c.player, c.deletedText);
        EXPECT_EQ(look.name, c.shownName);
        EXPECT_EQ(look.rank, c.rank);
        EXPECT_EQ(look.score, c.score);
        EXPECT_EQ(look.withIcon, c.icon);
        // Without a record the title falls back to 0, so a null player must not be dereferenced.
        EXPECT_EQ(look.titleId, c.player != nullptr ? c.player->getTitleId() : 0);
    }
}

class FestResultWalk : public featureroad::FeatureWalkTest {
protected:
    FestResultWalk()
        : FeatureWalkTest("event")
    {
    }
};

// The map's arguments open the term result and each reward list; a touch on the close button
// closes them with 0, and an answer refilling the rows under an open list draws no stale row.
TEST_F(FestResultWalk, TermResultAndRewardListsOpenByNameAndCloseByTouch)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    EventInfo& events = *EventInfo::getInstance();
    FestData& term1 = events.getOrAddFestData(1);
    term1.myRank = 2;
    // The third row has status 0, so the result list also gets a row that is not ranked.
    term1.rankingList = { { "p1", 1, 9000, 1 }, { "p2", 2, 8000, 1 }, { "p3", 3, 7000, 0 } };
    term1.getRewardList = { { 101, 0, 30, 1 }, { 511, 0, 500, 1 }, { 502, 0, 5, 2 } };
    struct Step {
        const char* shot;
        engine::ValueMap args;
        const char* dialogName;
    };
    // Builds the argument map under the four keys the map passes; rank and kind stay 0 where a
    // step has no use for them.
    const auto args = [](int term, int rank, int kind) {
        engine::ValueMap out;
        out["eventId"] = engine::Value(std::string("fe1"));
        out["term"] = engine::Value(term);
        out["rank"] = engine::Value(rank);
        out["kind"] = engine::Value(kind);
        return out;
    };
    const Step steps[] = {
        { "fest_rank_result", args(1, 0, 0), "FestRankResultDialog" },
        { "fest_rank_rewards", args(1, 2, 1), "FestRewardGetListDialog" },
        { "fest_lucky_rewards", args(1, 2, 2), "FestRewardGetListDialog" },
        { "fest_point_rewards", args(4, 0, 3), "FestRewardGetListDialog" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shot);
        BaseDialog* dialog = createFeatureDialog(step.dialogName, step.args);
        ASSERT_NE(dialog, nullptr);
        // The callback holds a reference to this local, so the pass must not end before the dialog
        // has closed.
        std::optional<EResultCode> closedWith;
        currentMap()->openDialogOnTop(dialog, [&closedWith](EResultCode code) { closedWith = code; });
        ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); })) << "opened";
        if (auto* result = dynamic_cast<FestRankResultDialog*>(dialog)) {
            ASSERT_NE(result->tableView, nullptr);
            // A ranking answer empties the term while the list is open.
            events.getOrAddFestData(1).rankingList.clear();
            // Row 2 existed when the list was built but has no data behind it now, so the redraw
            // has to check the index against the current rows.
            result->tableView->updateCellAtIndex(2);
            events.getOrAddFestData(1).rankingList = term1.rankingList;
        }
        shot(step.shot);
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(runUntil([&closedWith] { return closedWith.has_value(); })) << "closed by the touch";
        EXPECT_EQ(*closedWith, RESULT_OK);
    }
}

} // namespace
