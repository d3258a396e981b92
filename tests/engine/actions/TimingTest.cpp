// The timing rules of interval and composite actions, frame by frame: what each child is told and when.
#include "ActionTestSupport.h"

#include "engine/actions/CCAction.h"

#include <functional>
#include <ostream>

using namespace engine;
using namespace actiontest;

namespace {

// Columns: name; the action under test (built over the journal); the frame deltas; the journal after
// starting and after each frame; the count of actions still running at the end.
struct TimingCase {
    const char* name;
    // Called once in the test body and not while the table is filled, because the journal it
    // writes to belongs to the fixture, which does not exist yet at registration.
    std::function<Action*(Journal*)> build;
    std::vector<float> deltas;
    // Holds one entry more than deltas: entry 0 is the journal right after the start, and entry i
    // + 1 is the journal after frame i.
    std::vector<std::string> expected;
    ssize_t runningAtEnd;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on a
// failure instead of the struct's raw bytes.
void PrintTo(const TimingCase& c, std::ostream* out)
{
    *out << c.name;
}

// Runs when the suite is registered, so the lambdas must not capture anything from a fixture; each
// gets the journal as its argument. The nullptr in the Sequence and Spawn calls ends the child
// list.
std::vector<TimingCase> timingCases() {
    // The first frame after a start applies time 0 whatever its delta, so elapsed time counts from
    // the second. In SequenceSplitsByDuration A takes 1 s and B 3 s; frame 4 is at 1.5 s, so B
    // gets (1.5 - 1) / 3 = 0.1667. In RepeatForeverCarriesOvershoot frame 3 reaches 0.5 + 0.75 =
    // 1.25 s: A gets 1, starts again, and receives 0 and then the spare 0.25 in the same frame.
    return {
        {"IntervalFirstStepAppliesZero",
         [](Journal* j) { return Probe::create(j, "A", 1); },
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {"A.start", "A(0)", "A(0.25)", "A(0.5)", "A(0.75)", "A(1) A.stop"},
         0},
        {"SequenceSplitsByDuration",
         [](Journal* j) { return Sequence::create(Probe::create(j, "A", 1), Probe::create(j, "B", 3), nullptr); },
         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         {"", "A.start A(0)", "A(0.5)", "A(1) A.stop B.start B(0)", "B(0.1667)", "B(0.3333)", "B(0.5)", "B(0.6667)",
          "B(0.8333)", "B(1) B.stop"},
         0},
        {"SequenceLongFrameFinishesFirstChild",
         [](Journal* j) { return Sequence::create(Probe::create(j, "A", 1), Probe::create(j, "B", 1), nullptr); },
         {0.1f, 5.0f},
         {"", "A.start A(0)", "A(1) A.stop B.start B(1) B.stop"},
         0},
        {"SequenceOfInstantsRunsBothInFirstStep",
         [](Journal* j) { return Sequence::create(note(j, "a"), note(j, "b"), nullptr); },
         {0.1f, 0.1f},
         {"", "a b", ""},
         0},
        {"SequenceCallbackRunsWithFinalUpdate",
         [](Journal* j) { return Sequence::create(Probe::create(j, "A", 1), note(j, "x"), nullptr); },
         {0.5f, 0.5f, 0.5f},
         {"", "A.start A(0)", "A(0.5)", "A(1) A.stop x"},
         0},
        {"SequenceInstantFirstChildRunsOnFirstStep",
         [](Journal* j) { return Sequence::create(note(j, "a"), Probe::create(j, "B", 1), nullptr); },
         {0.5f, 0.5f, 0.5f},
         {"", "a B.start B(0)", "B(0.5)", "B(1) B.stop"},
         0},
        {"SpawnPadsShorterChild",
         [](Journal* j) { return Spawn::create(note(j, "c"), Probe::create(j, "A", 1), nullptr); },
         {0.5f, 0.5f, 0.5f},
         {"A.start", "c A(0)", "A(0.5)", "A(1) A.stop"},
         0},
        {"RepeatRestartsBetweenPasses",
         [](Journal* j) { return Repeat::create(Probe::create(j, "A", 1), 2); },
         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         {"A.start", "A(0)", "A(0.5)", "A(1) A.stop A.start A(0)", "A(0.5)", "A(1) A.stop A.start A.stop A.stop"},
         0},
        {"RepeatOfInstantRunsAllInFirstStep",
         [](Journal* j) { return Repeat::create(note(j, "r"), 3); },
         {0.1f},
         {"", "r r r"},
         0},
        {"RepeatZeroTimesStartsAndStops",
         [](Journal* j) { return Repeat::create(Probe::create(j, "A", 1), 0); },
         {0.1f},
         {"A.start", "A(0) A.stop"},
         0},
        {"RepeatForeverCarriesOvershoot",
         [](Journal* j) { return RepeatForever::create(Probe::create(j, "A", 1)); },
         {0.5f, 0.5f, 0.75f, 0.5f},
         {"A.start", "A(0)", "A(0.5)", "A(1) A.start A(0) A(0.25)", "A(0.75)"},
         1},
        {"ReverseTimePlaysBackwards",
         [](Journal* j) { return ReverseTime::create(Probe::create(j, "A", 1)); },
         {0.5f, 0.5f, 0.5f},
         {"A.start", "A(1)", "A(0.5)", "A(0) A.stop"},
         0},
        {"ReversedSequenceSwapsAndReversesChildren",
         [](Journal* j) { return Sequence::create(Probe::create(j, "A", 1), DelayTime::create(1), nullptr)->reverse(); },
         {1.0f, 1.0f, 1.0f},
         {"", "", "A'.start A'(0)", "A'(1) A'.stop"},
         0},
        {"SpeedScalesTime",
         [](Journal* j) { return Speed::create(Probe::create(j, "A", 2), 2.0f); },
         {0.5f, 0.5f, 0.5f},
         {"A.start", "A(0)", "A(0.5)", "A(1) A.stop"},
         0},
        {"SpeedZeroFreezes",
         [](Journal* j) { return Speed::create(Probe::create(j, "A", 1), 0.0f); },
         {0.5f, 0.5f},
         {"A.start", "A(0)", "A(0)"},
         1},
        {"DelayOfZeroTakesTwoSteps",
         [](Journal* j) { return Sequence::create(DelayTime::create(0), note(j, "d"), nullptr); },
         {0.1f, 0.1f},
         {"", "d", ""},
         0},
    };
}

// WithParamInterface adds just the access to the parameter, so the GoogleTest base class has to
// come in through ActionFixture.
class TimingTest : public ActionFixture, public testing::WithParamInterface<TimingCase> {};

} // namespace

TEST_P(TimingTest, JournalPerFrame) {
    const TimingCase& c = GetParam();
    // Keeps expected[i + 1] in range in the loop below: nine deltas need ten entries. A miscounted
    // row stops here.
    ASSERT_EQ(c.expected.size(), c.deltas.size() + 1);
    Action* action = c.build(&journal);
    ASSERT_NE(action, nullptr);
    run(action);
    // Taking must also empty the journal, since each later entry lists its own frame's events and
    // nothing from before.
    EXPECT_EQ(journal.take(), c.expected[0]) << "on start";
    for (size_t i = 0; i < c.deltas.size(); ++i) {
        frame(c.deltas[i]);
        EXPECT_EQ(journal.take(), c.expected[i + 1]) << "frame " << i + 1;
    }
    // One action is left in the RepeatForever row, which has no end, and in the row with Speed at
    // 0, whose inner time stays at 0.
    EXPECT_EQ(running(), c.runningAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Actions, TimingTest, testing::ValuesIn(timingCases()),
                         [](const testing::TestParamInfo<TimingCase>& caseInfo) {
                             // Becomes the last part of the test's name, so it may hold just
                             // letters, digits and underscores, and no two rows may share it.
                             return std::string(caseInfo.param.name);
                         });
