// Tutorial step lookups of both tutorial holders: the step of a trigger, predecessors, heads,
// next steps, tap-guide steps and texts, over one chain with a dead end and a loop; the event
// holder's steps are the rows of the event set up last, and only while one of its areas is open.
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/GameData.h"
#include "game/api/TutorialInfo.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventTutorialMast.h"
#include "game/master/EventTutorialTextMast.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"
#include "tests/game/api/ApiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The event holder of a registered client state under a manual clock, with event areas.
class EventTutorialTablesTest : public apitest::ClientStateTest {
protected:
    void addArea(const std::string& eventId, int32_t subId, int64_t start, int64_t end)
    {
        auto* area = new EventAreaOpenMast();
        area->setData(eventId, subId, std::to_string(subId), subId);
        state.getEventInfo()->eventAreaOpenMastMap.add(area);
        state.getEventInfo()->addEventData(std::make_unique<EventData>(eventId, subId, 1, start, end));
    }
};

struct Step {
    int32_t id, type, trigger, stage, next;
};

// 10 (talk, trigger 1 at stage 5) -> 11 (button) -> 12 (0) -> 13 (tap) -> 14 (button);
// 20 has 10's trigger too; 30 ends in a missing step; 40 and 41 loop without a head.
const Step kSteps[] = {
    { 5, 2, 2, 5, 0 },
    { 10, 201, 1, 5, 11 },
    { 11, 1001, 0, 0, 12 },
    { 12, 0, 0, 0, 13 },
    { 13, 1, 0, 0, 14 },
    { 14, 1001, 0, 0, 0 },
    { 20, 1, 1, 5, 0 },
    { 30, 0, 3, 7, 31 },
    { 40, 0, 0, 0, 41 },
    { 41, 0, 0, 0, 40 },
};

// Lookups through either holder; every case names the id it expects, 0 for none.
template <class Holder> void checkLookups(const Holder& holder)
{
    const auto id = [](const TutorialMast* row) { return row ? row->tutorialId : 0; };
    const auto row = [&holder](int32_t stepId) { return holder.findTutorialMast(stepId); };

    // columns: group, stage, expected step
    const int32_t groups[][3] = { { 1, 5, 10 }, { 2, 5, 5 }, { 3, 7, 30 }, { 1, 6, 0 }, { 11, 5, 0 } };
    for (const auto& [group, stage, expected] : groups)
        EXPECT_EQ(id(holder.findTutorial(group, stage)), expected) << "group " << group << " stage " << stage;

    // columns: step, predecessor, head, next, tap guide
    const int32_t walks[][5] = {
        { 10, 0, 10, 11, 13 },
        { 11, 10, 10, 12, 13 },
        { 12, 11, 10, 13, 13 },
        { 13, 12, 10, 14, 13 },
        { 14, 13, 10, 0, 0 },
        { 30, 0, 30, 0, 0 },
        { 40, 41, 0, 41, 0 },
    };
    for (const auto& [step, parent, head, next, tap] : walks) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_NE(row(step), nullptr);
        EXPECT_EQ(id(holder.getParentTutorialMast(row(step))), parent);
        EXPECT_EQ(id(holder.headOf(step)), head);
        EXPECT_EQ(id(holder.nextStepOf(step)), next);
        EXPECT_EQ(id(holder.findTapGuideStep(step)), tap);
    }
    EXPECT_EQ(holder.headOf(99), nullptr);
    EXPECT_EQ(holder.findTapGuideStep(99), nullptr);

    ASSERT_NE(holder.getText(10, 1), nullptr);
    EXPECT_EQ(holder.getText(10, 1)->text, "second");
    EXPECT_EQ(holder.getText(10, 2), nullptr);
    EXPECT_EQ(holder.getText(11, 0), nullptr);
    ASSERT_NE(holder.getTexts(10), nullptr);
    EXPECT_EQ(holder.getTexts(10)->size(), 2u);
}

TEST(TutorialLookupsTest, NormalTutorials)
{
    TutorialInfo tutorials;
    for (const Step& s : kSteps) {
        auto* row = new TutorialMast();
        row->setData(s.id, s.type, s.trigger, s.stage, s.next);
        tutorials.tutorialMastMap.add(row);
    }
    for (const auto& [seq, text] : { std::pair { 0, "first" }, std::pair { 1, "second" } }) {
        auto* row = new TutorialTextMast();
        row->tutorialId = 10;
        row->seq = seq;
        row->text = text;
        tutorials.tutorialTextMastMap.add(row);
    }
    checkLookups(tutorials);
}

TEST_F(EventTutorialTablesTest, CopiesAreTheRowsOfTheEventSetUpLastWhileAnAreaIsOpen)
{
    EventTutorialInfo& tutorials = *state.getEventTutorialInfo();
    for (const char* eventId : { "EV1", "EV2" }) {
        const bool first = std::string(eventId) == "EV1";
        for (const Step& s : kSteps) {
            auto* row = new EventTutorialMast();
            // The other event's steps sit on other stages.
            row->setData(eventId, s.id, s.type, s.trigger, first ? s.stage : s.stage + 100, s.next);
            tutorials.eventTutorialMastMap.add(row);
        }
        for (const auto& [seq, text] : { std::pair { 0, "first" }, std::pair { 1, "second" } }) {
            auto* row = new EventTutorialTextMast();
            row->eventId = eventId;
            row->eventTutorialId = 10;
            row->seq = seq;
            row->text = first ? text : "other";
            tutorials.eventTutorialTextMastMap.add(row);
        }
        // Two areas each, both open by default.
        for (int32_t sub : { 1, 2 })
            addArea(eventId, sub, now() - 1000, now() + 1000);
    }
    EXPECT_EQ(tutorials.findStep(10), nullptr) << "nothing before an event is set up";
    tutorials.setupEventTutorial("EV1");
    checkLookups(tutorials);

    tutorials.setupEventTutorial("EV2");
    ASSERT_NE(tutorials.findTutorial(1, 105), nullptr);
    EXPECT_EQ(tutorials.findTutorial(1, 5), nullptr);
    EXPECT_EQ(tutorials.getText(10, 1)->text, "other");

    state.getGameData()->setPlayMode(GameData::kFestMode);
    EXPECT_EQ(tutorials.findTutorial(1, 105), nullptr) << "no trigger step in the fest mode";
    state.getGameData()->setPlayMode(GameData::kNormalMode);

    // Each bound of the areas' periods closes them: the copies stay empty.
    for (int64_t offset : { -1000, 1000 }) {
        SCOPED_TRACE(offset);
        setNow(now() + offset);
        tutorials.setupEventTutorial("EV2");
        EXPECT_TRUE(tutorials.tutorialMastMap.empty());
        EXPECT_TRUE(tutorials.tutorialTextMastMap.empty());
        setNow(now() - offset);
    }
    tutorials.setupEventTutorial("NONE");
    EXPECT_TRUE(tutorials.tutorialMastMap.empty());
}

TEST_F(EventTutorialTablesTest, FinishedMarksAreKeptPerEventAndSurviveAMasterReload)
{
    EventTutorialInfo& tutorials = *state.getEventTutorialInfo();
    state.getGameData()->setEventId("EV1");
    tutorials.addFinished("EV1", 5);
    tutorials.addFinished("EV2", 6);
    EXPECT_TRUE(tutorials.isFinished(5));
    EXPECT_FALSE(tutorials.isFinished(6));
    EXPECT_TRUE(tutorials.isFinished("EV2", 6));
    tutorials.clearMasterData();
    EXPECT_TRUE(tutorials.isFinished(5));

    TutorialInfo& normal = *state.getTutorialInfo();
    normal.addCleared(7);
    normal.clearMasterData();
    EXPECT_TRUE(normal.isCleared(7));
}

} // namespace
