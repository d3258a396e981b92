// The notice an event button of the first map opens (the buttons show once stage 7 is cleared, the
// second map not yet reached): it says why the event cannot be played yet, in words large enough
// to read in the default window, and its OK closes it.
#include "anim/CustomSprite.h"
#include "game/features/friends/EventUnreachedDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

class EventUnreachedWalk : public featureroad::FeatureWalkTest {
protected:
    EventUnreachedWalk()
        : FeatureWalkTest("event")
    {
    }
};

TEST_F(EventUnreachedWalk, TheFirstMapsEventNoticeSaysWhyTheEventWaitsInWordsThatRead)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    // As the button's tap opens it.
    map->openDialogOnTop(createFeatureDialog("EventUnreachedDialog"), nullptr);
    ASSERT_TRUE(runUntil([this] { return find<EventUnreachedDialog>() != nullptr && find<EventUnreachedDialog>()->isActive(); }));
    frames.steps(10);
    shot("event_unreached");
    anim::CustomSprite* words = findPart("ui_txt_event_unreached");
    ASSERT_TRUE(featureroad::drawsWord(words)) << "the notice says why";
    EXPECT_GE(featureroad::letterHeight(testsupport::Frame::readSurface(), walk::drawnBox(words)),
        featureroad::kLeastLetterHeight);
    ASSERT_TRUE(tapPart("button_common_ok_1", 40));
    ASSERT_TRUE(runUntil([this] { return find<EventUnreachedDialog>() == nullptr; }));
}

} // namespace
