// The event list as the embedded server answers it on the real road: a test master document
// holds an area event, an NPC gift event, a fest and a board game; the client keeps the area
// and gift events only, and the map shows the area event's button with its completion rate.
// A fest request on the real road ends on the error road: one dialog, the title, nothing waiting.
#include "engine/core/CCClock.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

namespace {

class EventListTranscriptWalk : public featureroad::FeatureWalkTest {
protected:
    EventListTranscriptWalk()
        : FeatureWalkTest("event")
    {
    }
};

TEST_F(EventListTranscriptWalk, TheClientKeepsTheAreaAndGiftEventsAndAFestRequestEndsAtTheTitle)
{
    launch();
    const int64_t now = engine::Clock::getInstance()->systemMicroseconds() / 1000;
    const std::string from = std::to_string(now - 86'400'000);
    const std::string to = std::to_string(now + 7 * 86'400'000);
    std::string events, details;
    const std::pair<const char*, int> held[]
        = { { "ev_area", 1 }, { "ev_gift", 28 }, { "ev_fest", 11 }, { "ev_board", 20 } };
    for (const auto& [id, type] : held) {
        events += std::string(events.empty() ? "" : ",") + R"({"eventId":")" + id + R"(","eventName":")" + id
            + R"(","startDate":)" + from + R"(,"endDate":)" + to
            + R"(,"extraId":"","eventButtonFlag":1,"dispOrder":1})";
        details += std::string(details.empty() ? "" : ",") + R"({"eventId":")" + id
            + R"(","eventSubId":1,"subName":"","type":)" + std::to_string(type) + R"(,"termCondition":""})";
    }
    featureroad::HeldEvent event;
    event.eventId = "ev_area";
    event.type = 1;
    event.tables = R"({"MastEvent":[)" + events + R"(],"MastEventDetail":[)" + details + "]}";
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error)) << error;

    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    const EventInfo& info = *EventInfo::getInstance();
    EXPECT_NE(info.getEventDataBySubId("ev_area", 1), nullptr) << "the area event is kept";
    EXPECT_NE(info.getEventDataBySubId("ev_gift", 1), nullptr) << "the NPC gift event is kept";
    EXPECT_EQ(info.getEventDataBySubId("ev_fest", 1), nullptr) << "no fest in this edition";
    EXPECT_EQ(info.getEventDataBySubId("ev_board", 1), nullptr) << "no board game in this edition";
    const EventButtonInfo* button = map->findEventButtonOfKind(EventButtonInfo::KIND_EVENT_MAP);
    ASSERT_NE(button, nullptr) << "the area event's button";
    EXPECT_EQ(button->getName(), "ev_area");
    shot("event_list_map");

    // A fest request: the server has no handler for it.
    bool answered = false;
    GameManager::getInstance()->getHttpInfo()->reqFestRanking([&answered](HttpData*) { answered = true; }, "ev_fest");
    ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() != nullptr && find<CommonDialog>()->isActive(); }))
        << "the error dialog";
    shot("fest_request_error");
    ASSERT_TRUE(tapPart("button_common_close") || tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return apptest::findTitleWindow(director->getRunningScene()) != nullptr; }, 1200))
        << "back at the title";
    EXPECT_FALSE(answered) << "the caller is not answered on the error road";
    EXPECT_EQ(find<CommonDialog>(), nullptr) << "nothing left waiting";
}

} // namespace
