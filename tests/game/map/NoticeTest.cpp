// The map's notices: short and long form, the daily mission dialog's conditions, the daily
// missions achieved in the last play one per call, and the pack sale notices with their
// suppression keys.
#include "tests/game/map/MapTestSupport.h"

#include "engine/core/CCUserDefault.h"
#include "game/api/ConfigInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainRoles.h"

#include <deque>

#include <gtest/gtest.h>

namespace maptest {
namespace {

std::string join(const std::vector<std::string>& items)
{
    // An empty list gives "", which the tables use for "nothing shown"; { "pack p1", "pack p3" }
    // gives "pack p1, pack p3".
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

// The public fields are the answers the map gets, and `calls` is the ordered log. The two
// asynchronous requests run `done` before returning, so a step moves past them without waiting for
// a frame.
class NoticesDouble : public maprole::MapNotices {
public:
    void requestNoticeData(const std::function<void()>& done) override
    {
        calls.push_back("notice request");
        done();
    }
    bool isLoginBonusPending() const override { return loginBonus; }
    void showLoginBonusDialogs(BaseWnd*, const std::function<void()>& done) override
    {
        calls.push_back("login bonus");
        done();
    }
    bool isFirstStageCleared() const override { return firstCleared; }
    bool isDailyMissionComplete(bool) const override { return missionComplete; }
    // Hands out the oldest entry and removes it, so a second call sees the next one. On an empty
    // queue it returns false and leaves lotSeq as it was.
    bool takeJustAchievedDailyMission(int64_t& lotSeq) override
    {
        if (achieved.empty())
            return false;
        lotSeq = achieved.front();
        achieved.pop_front();
        return true;
    }
    BaseDialog* createAchievedDailyMissionDialog(int, int64_t lotSeq) override
    {
        calls.push_back("achieved " + std::to_string(lotSeq));
        return MapStandInDialog::create("DailyMissionDialog", 0, RESULT_OK);
    }
    bool hasPowerDailyMissionAchievement() const override { return power; }
    BaseDialog* createPowerDailyMissionAchievementDialog() override
    {
        calls.push_back("power");
        return MapStandInDialog::create("EventPowerDailyMissionAchievementDialog", 0, RESULT_OK);
    }
    std::vector<std::string> getPackNoticeIds() const override { return packs; }
    BaseDialog* createPackNewsDialog(const std::string& packSaleId) override
    {
        calls.push_back("pack " + packSaleId);
        return MapStandInDialog::create("PackNewsDialog", 0, RESULT_OK);
    }
    // No expected string in this file contains this entry, so a step whose `calls` are compared
    // fails if it clears the announcements.
    void clearAnnounceNodes() override { calls.push_back("clear announcements"); }

    std::vector<std::string> calls;
    bool loginBonus = true;
    bool firstCleared = true;
    bool missionComplete = false;
    std::deque<int64_t> achieved;
    bool power = false;
    std::vector<std::string> packs;
};

class NoticeTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the rest of the setup goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        maprole::setMapNotices(&notices);
        ConfigInfo::getInstance()->clear();
        // Baseline for the daily mission dialog: this tutorial cleared, and a stored time of "0",
        // which lies before the fixed clock and so holds nothing back.
        TutorialInfo::getInstance()->addCleared(180101);
        engine::UserDefault::getInstance()->setStringForKey("DailyMissionDialog", "0");
        enterScene();
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it is taken back before
        // the fixture is destroyed.
        maprole::setMapNotices(nullptr);
        MapTest::TearDown();
    }
    // Runs a step to its end; the continuation's runs are counted.
    int runStep(const std::function<void(const MapBaseWnd::Continuation&)>& step)
    {
        // The continuation writes to this local, so the step has to be finished before runStep
        // returns. Twenty rounds of 0.1 s give it two seconds, with an answer after each round so
        // that a chain of dialogs can advance.
        int runs = 0;
        step([&runs] { ++runs; });
        for (int i = 0; i < 20; ++i) {
            runFor(0.1f);
            dialogs.answer();
        }
        return runs;
    }
    NoticesDouble notices;
    // Milliseconds: 1000000000 seconds times 1000. The stored strings in the tests are in seconds,
    // so "999999999" is one second in the past and "1000000001" one second ahead.
    uitest::FixedClock clock { 1000000000LL * 1000 };
};

TEST_F(NoticeTest, ShortFormRightAfterTheFirstClearOfStageOne)
{
    struct Case {
        bool firstCleared;
        int mode;
        int stageId;
        int code;
        bool longForm;
    };
    // The first two rows are the short form. The other three each change one value of the first
    // row (stage 2, code 101, event mode), and that alone brings back the long form.
    const Case cases[] = {
        { true, GameData::kNormalMode, 1, 104, false },
        { false, GameData::kNormalMode, 3, 101, false },
        { true, GameData::kNormalMode, 2, 104, true },
        { true, GameData::kNormalMode, 1, 101, true },
        { true, GameData::kEventMode, 1, 104, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstCleared) + " " + std::to_string(c.mode) + " " + std::to_string(c.stageId)
            + " " + std::to_string(c.code));
        notices.calls.clear();
        dialogs.others.clear();
        notices.firstCleared = c.firstCleared;
        // The step uses the flag up, as the check below expects, so it is set again for each row.
        session.noticeDue = true;
        game().setPlayMode(c.mode);
        game().setCurrentStageId(c.stageId);
        TestMap* map = makeMap(c.mode, static_cast<ECreateCode>(c.code));
        // Repeated after the build so that the step sees the row's stage whatever the build did to
        // it.
        game().setCurrentStageId(c.stageId);
        EXPECT_EQ(runStep([map](const MapBaseWnd::Continuation& done) { map->checkAndDispNotice(done); }), 1);
        EXPECT_FALSE(session.noticeDue);
        EXPECT_EQ(join(notices.calls), "notice request, login bonus");
        EXPECT_EQ(join(dialogs.others), c.longForm ? "lineup, daily" : "");
        EXPECT_TRUE(map->isActive());
        map->removeFromParent();
    }
}

TEST_F(NoticeTest, DailyMissionDialogOnlyWhenNothingHoldsItBack)
{
    struct Case {
        bool serverTime;
        bool freeItem;
        const char* stored;
        bool complete;
        bool tutorialCleared;
        bool offered;
    };
    // The first row offers the dialog and each later row changes one value of it. A stored time
    // holds the dialog back only while it lies ahead of the clock: 1000000001 does, while
    // 999999999 and text that is not a number do not.
    const Case cases[] = {
        { true, false, "0", false, true, true },
        { false, false, "0", false, true, false },
        { true, true, "0", false, true, false },
        { true, false, "1000000001", false, true, false },
        { true, false, "999999999", false, true, true },
        { true, false, "not a number", false, true, true },
        { true, false, "0", true, true, false },
        { true, false, "0", false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.serverTime) + std::to_string(c.freeItem)
            + std::to_string(c.complete) + std::to_string(c.tutorialCleared));
        dialogs.others.clear();
        clock.hasTime = c.serverTime;
        ConfigInfo::getInstance()->clear();
        if (c.freeItem)
            ConfigInfo::getInstance()->set("FREE_ITEM", "ON");
        engine::UserDefault::getInstance()->setStringForKey("DailyMissionDialog", c.stored);
        notices.missionComplete = c.complete;
        // Comes before the tutorial is marked: SetUp and earlier rows have already marked it
        // cleared, and the last row needs it not cleared.
        freshState();
        if (c.tutorialCleared)
            TutorialInfo::getInstance()->addCleared(180101);
        TestMap* map = makeMap();
        EXPECT_EQ(runStep([map](const MapBaseWnd::Continuation& done) { map->dispDailyMissionDialog(done); }), 1);
        EXPECT_EQ(join(dialogs.others), c.offered ? "daily" : "");
        map->removeFromParent();
    }
}

TEST_F(NoticeTest, OneAchievedDailyMissionPerCallThenPowerAchievements)
{
    notices.achieved = { 7, 9 };
    notices.power = true;
    TestMap* map = makeMap();
    EXPECT_EQ(runStep([map](const MapBaseWnd::Continuation& done) { map->checkAndDailyMissionNotice(done); }), 1);
    EXPECT_EQ(join(notices.calls), "achieved 7, power");
    // One call took 7 and left 9 for a later call, although the power step ran in the same call.
    EXPECT_EQ(notices.achieved.size(), 1u);
    // An entry without a draw number shows nothing and goes on to the power step.
    notices.calls.clear();
    notices.achieved = { 0 };
    EXPECT_EQ(runStep([map](const MapBaseWnd::Continuation& done) { map->checkAndDailyMissionNotice(done); }), 1);
    EXPECT_EQ(join(notices.calls), "power");
    // Without server time the power step shows nothing.
    notices.calls.clear();
    // `power` is still true here, so the empty log comes from the missing time alone.
    clock.hasTime = false;
    EXPECT_EQ(runStep([map](const MapBaseWnd::Continuation& done) { map->checkAndDailyMissionNotice(done); }), 1);
    EXPECT_EQ(join(notices.calls), "");
}

TEST_F(NoticeTest, PackNoticesSkipSuppressedIds)
{
    struct Case {
        std::vector<std::string> packs;
        std::vector<std::string> suppressed;
        const char* shown;
    };
    // The suppressed id sits in the middle, at the end, or covers the whole list, so skipping one
    // must neither stop the loop nor lose the continuation.
    const Case cases[] = {
        { { "p1", "p2", "p3" }, { "p2" }, "pack p1, pack p3" },
        { { "p1", "p2", "p3" }, { "p3" }, "pack p1, pack p2" },
        { { "p1" }, { "p1" }, "" },
        { { "p1", "p2" }, { "p1", "p2" }, "" },
        { {}, {}, "" },
    };
    // One map serves all rows. That works because a row writes the key of each pack it lists: p2
    // is suppressed in the first row and set back to "0" in the second.
    TestMap* map = makeMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        notices.calls.clear();
        notices.packs = c.packs;
        for (const std::string& id : c.packs)
            engine::UserDefault::getInstance()->setStringForKey(id.c_str(),
                std::find(c.suppressed.begin(), c.suppressed.end(), id) != c.suppressed.end() ? "1000000001" : "0");
        EXPECT_EQ(runStep([map](const MapBaseWnd::Continuation& done) { map->dispPackNoticeDialogs(done); }), 1);
        EXPECT_EQ(join(notices.calls), c.shown);
    }
}

} // namespace
} // namespace maptest
