// The collaboration mission dialog from its shipped project, opened by name over the map: the
// friend id in the companion page's address cannot break out of its query value, the links open
// outside the app, the copy puts the id on the pasteboard, and the close button ends it with 1.
#include "game/features/eventmodes/events/EventCollabDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/EventInfo.h"
#include "game/master/EventAreaMissionMast.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"
#include "tests/support/features/OpenedLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CollabAddress, TheFriendIdStaysOneQueryValue)
{
    struct Case {
        const char* id;
        const char* tail;
    };
    const Case cases[] = {
        { "123456789", "uid=123456789" },
        { "12&uid=9#x", "uid=12%26uid%3D9%23x" },
        { "a b/c?", "uid=a%20b%2Fc%3F" },
        { "", "uid=" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string url = EventCollabDialog::companionPageUrl(c.id);
        ASSERT_GE(url.size(), std::string(c.tail).size());
        EXPECT_EQ(url.substr(url.size() - std::string(c.tail).size()), c.tail);
        EXPECT_EQ(url.find('#'), std::string::npos);
    }
}

class CollabWalk : public eventmodestest::EventModesWalk {
protected:
    // Only the how-to sheet writes the friend id.
    static bool showsFriendId(EventCollabDialog* dialog)
    {
        anim::CustomSprite* id = dialog->sheet != nullptr ? dialog->sheet->getPart("systemfont_id") : nullptr;
        return id != nullptr && id->getChildrenCount() > 0;
    }
};

TEST_F(CollabWalk, TheHowToSheetLinksCopiesAndCloses)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ClientState* state = ClientState::getInstance();
    ASSERT_TRUE(state != nullptr && state->hasPlayerData());
    state->getPlayerData()->setFriendCode("12&uid=9");
    featureroad::OpenedLinks bridge;
    auto* dialog = openOnMap<EventCollabDialog>(
        createFeatureDialog("EventCollabDialog", { { "eventId", engine::Value("ev_collab") } }));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->sheet, nullptr);
    ASSERT_NE(dialog->scrollView, nullptr);
    // Without the fixed mission complete the how-to sheet shows, with the friend id.
    EXPECT_TRUE(showsFriendId(dialog));
    shot("collab_how_to");

    EXPECT_TRUE(tapPart("button_collabo_mission_friend_1"));
    EXPECT_TRUE(tapPart("button_collabo_mission_from_2"));
    ASSERT_EQ(bridge.opened.size(), 2u);
    EXPECT_EQ(bridge.opened[0], EventCollabDialog::companionPageUrl("12&uid=9"));
    EXPECT_NE(bridge.opened[0].find("uid=12%26uid%3D9"), std::string::npos);
    EXPECT_EQ(bridge.opened[1], EventCollabDialog::partnerPageUrl());
    // Only the cleared sheet's link marks the run.
    EXPECT_FALSE(EventCollabDialog::companionLinkFollowed());

    EXPECT_TRUE(tapPart("button_dummy_name_dummy_id_1"));
    ASSERT_EQ(bridge.copied.size(), 1u);
    EXPECT_EQ(bridge.copied[0], "12&uid=9");
}

TEST_F(CollabWalk, TheCloseButtonEndsItWithCancel)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    auto* dialog = openOnMap<EventCollabDialog>(createFeatureDialog("EventCollabDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(closeBy("button_common_close2_1"), RESULT_CANCEL);
}

// The fixed collaboration mission complete: the cleared sheet until its companion link is
// followed, the how-to sheet for the rest of the run.
TEST_F(CollabWalk, TheClearedSheetGivesWayOnceItsLinkWasFollowed)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    EventInfo* events = EventInfo::getInstance();
    ASSERT_NE(events, nullptr);
    constexpr int kFixedMission = 527140106;
    auto* mission = new EventAreaMissionMast();
    mission->eventAreaMissionId = kFixedMission;
    mission->count = 3;
    events->eventAreaMissionMastMap.add(mission);
    events->setAreaMissionProgress({ kFixedMission, 3, 0, 0 });
    featureroad::OpenedLinks bridge;

    auto* cleared = openOnMap<EventCollabDialog>(createFeatureDialog("EventCollabDialog"));
    ASSERT_NE(cleared, nullptr);
    ASSERT_NE(cleared->sheet, nullptr);
    EXPECT_FALSE(showsFriendId(cleared));
    shot("collab_cleared");
    EXPECT_TRUE(tapPart("button_collabo_mission_friend_1"));
    EXPECT_EQ(bridge.opened.size(), 1u);
    EXPECT_TRUE(EventCollabDialog::companionLinkFollowed());
    EXPECT_EQ(closeBy("button_common_close2_1"), RESULT_CANCEL);

    auto* again = openOnMap<EventCollabDialog>(createFeatureDialog("EventCollabDialog"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(showsFriendId(again));
}

} // namespace
