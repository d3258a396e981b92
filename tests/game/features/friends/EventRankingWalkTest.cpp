// The event's friend ranking, opened by name over the map (no screen opens it): the friend list
// answer rebuilds it, friends without a record of the event are left out, ranks order the rows
// (the own player first among equals), places 1-3 wear badges and higher places are capped, the
// own row has no clover, and a friend's icon opens the friend's profile by touch. Opening it
// leaves the friends map alone.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/features/friends/EventRankingDialog.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kEvent = "ev_rank";

using featureroad::numberCellOn;

class EventRankingWalk : public featureroad::FeatureWalkTest {
protected:
    // The name handed to the base is the same one the other friend walks use.
    EventRankingWalk()
        : FeatureWalkTest("friends")
    {
    }

    // A friend with no rank gets a place in the friends map but no record of the event. The flags
    // value fills the last two fields as flags and flags / 2, so 30 is stored as 30 and 15, the
    // two numbers read back from the row below.
    void addFriend(const std::string& id, std::optional<int> rank, int flags = 0)
    {
        FriendInfo* friends = FriendInfo::getInstance();
        auto record = std::make_unique<FriendData>();
        record->setPlayerId(id);
        record->setUserName("Player " + id);
        record->setFriendStatus(3);
        friends->friends()[id] = std::move(record);
        if (rank)
            friends->setEventFriend({ kEvent, id, *rank, 1, 1, flags, flags / 2 });
    }

    // The index is the position in rows(), so 1 is the second player of the order. The cell must
    // already have been built by the table, which is why the callers step frames after a rebuild.
    anim::Player* rowPlayer(EventRankingDialog* dialog, int index)
    {
        return getPlayerChild(dialog->tableView->cellAtIndex(index));
    }
};

TEST_F(EventRankingWalk, FriendsWithARecordAreRankedAndTheirProfilesOpenByTouch)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The records below are filed under the same event id, which ties them to the ranking this
    // dialog shows.
    ClientState::getInstance()->getGameData()->setEventId(kEvent);
    FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* mine = friends->getMyPlayerData();
    ASSERT_NE(mine, nullptr);
    // The id is copied, because the friend list answer may change the friends map and with it the
    // entry behind the pointer.
    const std::string me = mine->getPlayerId();

    // The recorder must stand before the dialog is made, or the request for the friend list could
    // go out unseen.
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    auto* dialog = dynamic_cast<EventRankingDialog*>(createFeatureDialog("EventRankingDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(friends->getMyPlayerData(), nullptr) << "opening keeps the friends map";
    currentMap()->openDialogOnTop(dialog, nullptr);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    // The client spaces its requests by a real second: the wait counts in many frames.
    ASSERT_TRUE(runUntil([&answers] {
        const auto& asked = answers.asked();
        return std::find(asked.begin(), asked.end(), "/friend/friendList") != asked.end();
    }, 5000)) << "the friend list is asked for";
    // The answer is given time to arrive and be worked in before records are written by hand; a
    // later one could rebuild the list over them.
    frames.steps(10);
    EXPECT_EQ(dialog->rows().size(), 0u) << "the embedded server's answer carries no event records";

    // The friends and their records as a friend list answer would leave them.
    friends->setEventFriend({ kEvent, me, 2, 1, 1, 40, 20 });
    // The own player already has an entry in the friends map, so only a record is added. Rank 2 is
    // shared with FB on purpose, to make a tie.
    addFriend("FA", 1, 30);
    addFriend("FB", 2, 10);
    addFriend("FC", std::nullopt);
    addFriend("FD", 0);
    addFriend("FE", 1000);
    // The event stands in for an answer: the dialog reads the records again, and the frames after
    // it let the table build its cells.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateFriend");
    frames.steps(10);
    std::vector<std::string> order;
    for (std::size_t i = 0; i < dialog->rows().size(); ++i)
        order.push_back(dialog->rows().at(i)->getPlayerId());
    // FC has no record and drops out. The others sort by rank as 0, 1, 2, 2, 1000, and the own
    // player goes before FB within the tie.
    EXPECT_EQ(order, (std::vector<std::string> { "FD", "FA", me, "FB", "FE" }));
    EXPECT_FALSE(shot("event_ranking").empty());

    // Row 0 belongs to FD with rank 0, so the holder of place 1 stands in row 1.
    anim::Player* first = rowPlayer(dialog, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getPart("ui_badge_rank_1")->isVisible());
    EXPECT_FALSE(first->getPart("num_set_center_num_rank_1")->isVisible());
    ASSERT_NE(numberCellOn(first->getPartPlayer("num_set_right_num_4digit_1")), nullptr);
    EXPECT_EQ(numberCellOn(first->getPartPlayer("num_set_right_num_4digit_1"))->getTargetValue(), 30);
    EXPECT_EQ(numberCellOn(first->getPartPlayer("num_set_right_num_4digit_2"))->getTargetValue(), 15);
    anim::Player* unranked = rowPlayer(dialog, 0);
    for (int place = 1; place <= 3; ++place)
        EXPECT_FALSE(unranked->getPart("ui_badge_rank_" + std::to_string(place))->isVisible());
    // Rank 0 gets neither a badge nor a number cell.
    EXPECT_EQ(numberCellOn(unranked->getPartPlayer("num_set_center_num_rank_1")), nullptr);
    anim::Player* own = rowPlayer(dialog, 2);
    EXPECT_FALSE(own->getPart("button_all_clover_send_1")->isVisible()) << "no clover to oneself";
    ASSERT_NE(rowPlayer(dialog, 4), nullptr);
    // FE is in the last row with rank 1000, one above what the number may show.
    NumberSpriteCell* capped = numberCellOn(rowPlayer(dialog, 4)->getPartPlayer("num_set_center_num_rank_1"));
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->getTargetValue(), 999);

    anim::CustomSprite* icon = first->getPart("button_dummy_prof_icon");
    ASSERT_NE(icon, nullptr);
    // The rows share their part names, so the tap goes to the coordinates of this row's own icon
    // instead of to a name.
    const engine::Vec2 at = screenPointOf(icon);
    tapAt(at.x, at.y);
    ASSERT_TRUE(runUntil([this] { return findActive<ProfileFriendDialog>() != nullptr; }));
    EXPECT_FALSE(shot("event_ranking_profile").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    // Both dialogs close by a button of the same name. The ranking has to be active again before
    // the second tap, so that the tap lands on it.
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    EXPECT_TRUE(waitGone<EventRankingDialog>());
}

} // namespace
