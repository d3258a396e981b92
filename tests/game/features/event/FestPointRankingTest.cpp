// The fest's point ranking: which bracket's reward the own rank earns now, the list from the
// answer (kept whole when a later answer refills the held rows), and the reward table by touch.
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/event/fest/FestPointRankingDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/master/EventFesDetailMast.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int64_t kPointsHour = 3'600'000;

// Fest "fe1" with three terms of a day each, the clock an hour into term 2 (or at a given time).
void layFest(EventInfo& events, int64_t now)
{
    for (int term = 1; term <= 3; ++term) {
        auto* row = new EventFesDetailMast();
        row->setData("fe1", term, "", now - kPointsHour + (term - 2) * 24 * kPointsHour, 900 + term, "");
        events.eventFesDetailMastMap.add(row);
    }
    events.addEventData(std::make_unique<EventData>("fe1", 1, 11, now - 30 * kPointsHour, now + 40 * kPointsHour));
}

TEST(FestPointRewardNow, BracketsOneToFiveOnlyWhileATermRunsWithData)
{
    ClientState state;
    ScopedClientState scoped(&state);
    state.getPlayerData()->setPlayerId("me");
    EventInfo& events = *state.getEventInfo();
    const int64_t now = 1'800'000'000'000;
    layFest(events, now);
    struct Case {
        const char* name;
        int ownRank; // 0: no own row
        bool termData;
        int64_t at;
        int bracket;
    };
    const Case cases[] = {
        { "rank 1", 1, true, now, 1 },
        { "rank 7: fourth bracket", 7, true, now, 4 },
        { "rank 20: the last bracket", 20, true, now, 5 },
        { "rank 21 on: past the brackets, nothing shown", 21, true, now, 0 },
        { "no own row", 0, true, now, 0 },
        { "no data for the running term", 3, false, now, 0 },
        { "after the event's end", 3, true, now + 41 * kPointsHour, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.festPointRankingList = { { "other", 1, 900 } };
        if (c.ownRank > 0)
            events.festPointRankingList.push_back({ "me", c.ownRank, 100 });
        events.clearFestData();
        if (c.termData)
            events.getOrAddFestData(2);
        EXPECT_EQ(FestPointRankingDialog::nowRewardBracket(events, "fe1", c.at), c.bracket);
    }
}

class FestPointWalk : public featureroad::FeatureWalkTest {
protected:
    FestPointWalk()
        : FeatureWalkTest("event")
    {
    }
};

// Opened by name, the dialog asks for the ranking; the scripted answer fills the list; a second
// answer refills the held rows while the list keeps its copy; the reward table opens and closes
// by touch, then the dialog closes by touch with 1.
TEST_F(FestPointWalk, TheAnswerFillsTheListAndTheRewardTableOpensByTouch)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    answers.script("/eventFes/fesPointRanking",
        R"({"fesPointRankingList":[{"playerId":"p1","rank":1,"fesPoint":900},)"
        R"({"playerId":"p2","rank":2,"fesPoint":800},{"playerId":"p3","rank":3,"fesPoint":700}]})");
    EventInfo& events = *EventInfo::getInstance();
    events.clearFestPointRankingList();

    auto* dialog = dynamic_cast<FestPointRankingDialog*>(
        createFeatureDialog("FestPointRankingDialog", { { "eventId", engine::Value(std::string("fe1")) } }));
    ASSERT_NE(dialog, nullptr);
    std::optional<EResultCode> closedWith;
    currentMap()->openDialogOnTop(dialog, [&closedWith](EResultCode code) { closedWith = code; });
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive() && dialog->getRows().size() == 3; }))
        << "the answer fills the list";
    EXPECT_EQ(answers.answeredCount("/eventFes/fesPointRanking"), 1);
    shot("fest_point_ranking");

    events.clearFestPointRankingList();
    ASSERT_NE(dialog->tableView, nullptr);
    runUntil([] { return false; }, 5);
    EXPECT_EQ(dialog->getRows().size(), 3u) << "the list keeps its copy until the next answer";

    ASSERT_TRUE(tapPart("button_fes_rankreward"));
    ASSERT_TRUE(runUntil([this] { return find<FestPointRankingRewardDialog>() != nullptr; }));
    auto* table = find<FestPointRankingRewardDialog>();
    ASSERT_TRUE(runUntil([table] { return table->isActive(); }));
    shot("fest_point_rewards_table");
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<FestPointRankingRewardDialog>() == nullptr; })) << "the table closed";
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([&closedWith] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_CANCEL);
}

} // namespace
