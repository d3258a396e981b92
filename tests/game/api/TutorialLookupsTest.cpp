// Tutorial step lookups of both tutorial holders: the step of an occasion, parents, roots, leaves
// and texts, over one chain with a dead end and a loop; the event holder's steps are the running
// event's rows.
#include "game/api/EventTutorialInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/master/EventTutorialMast.h"
#include "game/master/EventTutorialTextMast.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Step {
    int32_t id, type, trigger, stage, next;
};

// 10 (talk, trigger 1 at stage 5) -> 11 (type 1) -> 12 (0) -> 13 (0) -> 14 (button);
// 20 has 10's occasion too; 30 ends in a missing step; 40 and 41 loop.
const Step kSteps[] = {
    { 5, 2, 2, 5, 0 },
    { 10, 201, 1, 5, 11 },
    { 11, 1, 0, 0, 12 },
    { 12, 0, 0, 0, 13 },
    { 13, 0, 0, 0, 14 },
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

    // columns: step, parent, root, leaf
    const int32_t walks[][4] = {
        { 10, 0, 0, 10 },
        { 11, 10, 11, 11 },
        { 12, 11, 11, 14 },
        { 13, 12, 11, 14 },
        { 14, 13, 11, 14 },
        { 30, 0, 0, 0 },
        { 40, 41, 0, 0 },
    };
    for (const auto& [step, parent, root, leaf] : walks) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_NE(row(step), nullptr);
        EXPECT_EQ(id(holder.getParentTutorialMast(row(step))), parent);
        EXPECT_EQ(id(holder.getRootTutorialMast(row(step))), root);
        EXPECT_EQ(id(holder.getLeafTutorialMast(row(step))), leaf);
    }
    EXPECT_EQ(holder.getParentTutorialMast(nullptr), nullptr);
    EXPECT_EQ(holder.getRootTutorialMast(nullptr), nullptr);
    EXPECT_EQ(holder.getLeafTutorialMast(nullptr), nullptr);

    ASSERT_NE(holder.findTutorialText(10, 1), nullptr);
    EXPECT_EQ(holder.findTutorialText(10, 1)->text, "second");
    EXPECT_EQ(holder.findTutorialText(10, 2), nullptr);
    EXPECT_EQ(holder.findTutorialText(11, 0), nullptr);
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

TEST(TutorialLookupsTest, EventTutorialsAreTheRunningEventsRows)
{
    EventTutorialInfo tutorials;
    for (const char* eventId : { "EV1", "EV2" }) {
        const bool running = std::string(eventId) == "EV1";
        for (const Step& s : kSteps) {
            auto* row = new EventTutorialMast();
            // The other event's steps sit on other stages.
            row->setData(eventId, s.id, s.type, s.trigger, running ? s.stage : s.stage + 100, s.next);
            tutorials.eventTutorialMastMap.add(row);
        }
        for (const auto& [seq, text] : { std::pair { 0, "first" }, std::pair { 1, "second" } }) {
            auto* row = new EventTutorialTextMast();
            row->eventId = eventId;
            row->eventTutorialId = 10;
            row->seq = seq;
            row->text = running ? text : "other";
            tutorials.eventTutorialTextMastMap.add(row);
        }
    }
    EXPECT_EQ(tutorials.findTutorialMast(10), nullptr) << "nothing before an event is picked";
    tutorials.makeEventTutorials("EV1");
    checkLookups(tutorials);

    tutorials.makeEventTutorials("EV2");
    ASSERT_NE(tutorials.findTutorial(1, 105), nullptr);
    EXPECT_EQ(tutorials.findTutorial(1, 5), nullptr);
    EXPECT_EQ(tutorials.findTutorialText(10, 1)->text, "other");

    tutorials.makeEventTutorials("NONE");
    EXPECT_TRUE(tutorials.tutorialMastMap.empty());
    EXPECT_TRUE(tutorials.tutorialTextMastMap.empty());
}

} // namespace
