// A held event from a test master document reaches the client by the real road: the embedded
// server holds it, the boot's requests carry it, the client's event state keeps it.
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

namespace {

class HeldEventWalk : public featureroad::FeatureWalkTest {
protected:
    HeldEventWalk()
        : FeatureWalkTest("standin")
    {
    }
};

TEST_F(HeldEventWalk, AnAreaEventHeldByTheServerIsKeptByTheClientAtTheMap)
{
    launch();
    featureroad::HeldEvent event;
    event.eventId = "ev_held";
    event.type = 1;
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error)) << error;

    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    const EventData* held = EventInfo::getInstance()->getEventDataBySubId("ev_held", 1);
    ASSERT_NE(held, nullptr) << "the held event in the client's event state";
    EXPECT_EQ(held->getType(), 1);
    EXPECT_NE(EventInfo::getInstance()->getHeldEventDataByType(1, false), nullptr);
}

} // namespace
