// Opening branches by create code, the one- and five-second clocks with long frames, and the
// day change at the UTC+9 day boundary.
#include "tests/game/map/MapTestSupport.h"

#include "engine/scene/CCScene.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

// 2026-12-14 23:59:58 in UTC+9.
constexpr long long kTwoSecondsBeforeMidnightJst = 1797260398000LL;

// Adds event counting and a dialog search to the map fixture. Tests call opened() and update() on
// the map directly, so time passes only by the frame lengths they hand in, apart from explicit
// runFor calls.
class OpeningClockTest : public MapTest {
protected:
    // Indexing creates a missing entry as 0, so an event that was not posted, or whose count was
    // just cleared, reads as 0.
    int count(const std::string& name) { return counts[name]; }
    // Clearing `counts` leaves the listeners registered, so a test listens once before its rows
    // and clears only the numbers between them.
    void listen(const std::string& name)
    {
        listeners.addListenerWithFlag(
            name, [this, name](engine::EventCustom*) { ++counts[name]; }, false);
    }
    // Depth-first search below `node`; the node itself is not tested. A child is checked before
    // its own children, and null means no CommonDialog was found at any depth.
    CommonDialog* findMessage(engine::Node* node)
    {
        for (engine::Node* child : node->getChildren()) {
            if (auto* dialog = dynamic_cast<CommonDialog*>(child))
                return dialog;
            if (CommonDialog* inner = findMessage(child))
                return inner;
        }
        return nullptr;
    }

    EventManager listeners;
    std::map<std::string, int> counts;
};

// One row of the opening table. `active` describes the map apart from stage dialogs; the check
// combines it with `stageDialogs`.
struct OpeningCase {
    int code;
    int mapType;
    bool deferred;
    bool active;
    std::vector<int> results;
    std::vector<int> stageDialogs;
};

TEST_F(OpeningClockTest, EachCreateCodeStartsItsBranchAndOpensTheShop)
{
    // create code, map type, stage dialog deferred, active afterwards, result chains, stage dialogs opened
    const std::vector<OpeningCase> cases = {
        { 101, 0, false, true, { 101 }, {} },
        { 104, 0, false, true, { 104 }, {} },
        { 111, 5, false, true, { 111 }, {} },
        { 103, 2, false, true, {}, {} },
        { 107, 0, false, true, {}, {} },
        { 113, 6, false, true, {}, {} },
        { 108, 0, false, false, {}, {} },
        { 0, 0, false, true, {}, {} },
        { 1, 0, true, true, {}, { 12 } },
        { 2, 1, true, true, {}, {} },
        { 8, 0, false, true, {}, {} },
        { 42, 0, false, false, {}, {} },
    };
    // The stage number the row with create code 1 expects to see opened as { 12 }.
    features.nextStage = 12;
    for (const OpeningCase& c : cases) {
        session.deferred = c.deferred;
        session.noticeDue = false;
        dialogs.opened.clear();
        TestMap* map = makeMap(c.mapType, static_cast<ECreateCode>(c.code));
        // Before opened() the map is inactive and the shop is off for every code. Afterwards the
        // shop is on in every row, even for codes 108 and 42, which leave the map inactive.
        EXPECT_FALSE(map->isActive()) << c.code;
        EXPECT_FALSE(map->shopDialogEnabled) << c.code;
        map->opened();
        // The notice request answers on the next frame.
        runFor(0.1f);
        // An open stage dialog keeps the map inactive. For code 1 the row says active, but its
        // list { 12 } is not empty, so false is expected.
        EXPECT_EQ(map->isActive(), c.active && c.stageDialogs.empty()) << c.code;
        EXPECT_TRUE(map->shopDialogEnabled) << c.code;
        EXPECT_EQ(map->resultCodes, c.results) << c.code;
        std::vector<int> opened;
        for (const auto& o : dialogs.opened)
            opened.push_back(o.stageId);
        EXPECT_EQ(opened, c.stageDialogs) << c.code;
        // The flag is spent by the opening whatever the map; only the normal map opens the dialog.
        EXPECT_FALSE(session.deferred) << c.code;
        EXPECT_FALSE(session.noticeDue) << c.code << ": shown, or never due";
        map->removeFromParent();
    }
}

TEST_F(OpeningClockTest, FestTermEndShowsAMessageAndActivatesWhenItCloses)
{
    TestMap* map = makeMap(2, static_cast<ECreateCode>(109));
    map->opened();
    CommonDialog* message = findMessage(map);
    // Stops the test here when no message was found, as the pointer is used below.
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(map->isActive());
    message->close(RESULT_OK);
    // No frame is played after the close, so the activation has to happen within close() itself.
    EXPECT_TRUE(map->isActive());
}

struct TickCase {
    std::vector<float> frames;
    int oneSecond;
    int fiveSeconds;
};

// Each clock adds up frame time, posts at most once per frame and starts again from zero. With {
// 2.5, 0.6 } the first frame posts once; a kept remainder of 1.5 would reach 2.1 and post again. {
// 0.5, 0.5 } shows that exactly one second is enough, and { 4.9, 0.2 } that the five-second clock
// keeps its own sum, 5.1, past the one-second post.
TEST_F(OpeningClockTest, ClocksTickOncePerLongFrameAndDropTheRemainder)
{
    // frame times, "event_UpdateTime1Sec" posts, "event_UpdateTime5Sec" posts
    const std::vector<TickCase> cases = {
        { { 2.5f }, 1, 0 },
        { { 12.0f }, 1, 1 },
        { { 0.5f, 0.5f }, 1, 0 },
        { { 0.4f, 0.4f, 0.4f }, 1, 0 },
        { { 2.5f, 0.6f }, 1, 0 },
        { { 4.9f, 0.2f }, 1, 1 },
        { { 0.9f }, 0, 0 },
    };
    listen("event_UpdateTime1Sec");
    listen("event_UpdateTime5Sec");
    for (const TickCase& c : cases) {
        // A new map per row, so no time from the row before is left in its clocks.
        TestMap* map = makeMap();
        map->opened();
        // Cleared after opened(), so posts made during the opening do not count.
        counts.clear();
        for (float dt : c.frames)
            map->update(dt);
        EXPECT_EQ(count("event_UpdateTime1Sec"), c.oneSecond) << c.frames.size() << " " << c.frames[0];
        EXPECT_EQ(count("event_UpdateTime5Sec"), c.fiveSeconds) << c.frames.size() << " " << c.frames[0];
        map->removeFromParent();
    }
    // No clock before the map has opened.
    TestMap* map = makeMap();
    counts.clear();
    // Six seconds exceed both periods, so the zero counts come from the map not being opened and
    // not from too short a frame.
    map->update(6.0f);
    EXPECT_EQ(count("event_UpdateTime1Sec"), 0);
    EXPECT_EQ(count("event_UpdateTime5Sec"), 0);
}

TEST_F(OpeningClockTest, CrossingTheDayBoundaryAsksOnceThenGoesToTheTitle)
{
    uitest::FixedClock clock(kTwoSecondsBeforeMidnightJst);
    // Stores the end of the day as seen from the fixed clock, two seconds ahead. It must follow
    // the clock's setup and precede the build, which compares against the stored value.
    CommonUtil::updateEndOfTodayTime();
    TestMap* map = makeMap();
    EXPECT_FALSE(session.noticeDue) << "the build sees no day change yet";
    map->opened();
    map->update(1.0f);
    EXPECT_EQ(findMessage(map), nullptr);

    // update() does not move this clock, so the test moves it by hand: 23:59:58 plus 3000 ms is
    // 00:00:01 on the next day. The following one-second tick notices it.
    clock.now += 3000;
    map->update(1.0f);
    CommonDialog* message = findMessage(map);
    ASSERT_NE(message, nullptr);
    map->update(1.0f);
    map->update(1.0f);
    // Two more ticks past the boundary must not stack a second message, and the title is reached
    // only once the message is closed.
    EXPECT_EQ(map->getOpenDialogCount(), 1) << "asked once per day change";
    EXPECT_EQ(shell.titles, 0);
    message->close(RESULT_OK);
    EXPECT_EQ(shell.titles, 1);

    // A map built after the boundary marks the notices due and resets the friends' sends.
    clock.now += 86400000;
    TestMap* next = makeMap();
    EXPECT_TRUE(session.noticeDue);
    // The total for the whole test, so the first map's build must not have caused a reset either.
    EXPECT_EQ(session.friendResets, 1);
    next->opened();
    next->update(1.0f);
    EXPECT_EQ(findMessage(next), nullptr) << "the build stored the new end of day";
}

TEST_F(OpeningClockTest, FiveSecondTickHidesVisiblePopUpsWithOneSound)
{
    TestMap* map = makeMap();
    map->opened();
    for (int area = 1; area <= 3; ++area) {
        engine::Node* popup = engine::Node::create();
        // Area 2 starts hidden, which leaves two pop-ups, areas 1 and 3, for the tick to hide.
        popup->setVisible(area != 2);
        map->addChild(popup);
        map->areaRecords[area] = { nullptr, popup };
    }
    map->update(5.0f);
    // The whole log is compared, so hiding two pop-ups must give a single sound entry.
    EXPECT_EQ(sounds.calls, std::vector<std::string>({ "se 101" }));
    for (const auto& [area, record] : map->areaRecords)
        EXPECT_FALSE(record.popup->isVisible()) << area;
    sounds.calls.clear();
    map->update(5.0f);
    EXPECT_TRUE(sounds.calls.empty()) << "nothing left to hide";
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// One row of the purchase table; `others` and `results` are compared whole, order included.
struct PurchaseCase {
    bool pending;
    int answer;
    bool active;
    std::vector<std::string> others;
    std::vector<int> results;
};

// Without a pending purchase the map goes straight to its 101 result chain. With one, the purchase
// is requested and the chain does not run in any row. Answers 0 and -1 let the map become active,
// while 17001 adds the event end dialog and leaves it inactive.
TEST_F(OpeningClockTest, BoardGameStageBuysTheSkipBeforeTheMapGoesOn)
{
    // pending purchase, answer code (-1: no commodity row), active afterwards, dialogs and requests, result chains
    const std::vector<PurchaseCase> cases = {
        { false, 0, true, {}, { 101 } },
        { true, 0, true, { "skip purchase" }, {} },
        { true, 17001, false, { "skip purchase", "EventEndDialog " }, {} },
        { true, -1, true, { "skip purchase" }, {} },
    };
    for (const PurchaseCase& c : cases) {
        features.boardGamePending = c.pending;
        dialogs.purchaseCode = c.answer;
        dialogs.others.clear();
        TestMap* map = makeMap(GameData::kSugorokuMode, static_cast<ECreateCode>(101));
        // No frame is played before the checks, so the purchase and its answer have to complete
        // within opened().
        map->opened();
        EXPECT_EQ(map->isActive(), c.active) << c.pending << " " << c.answer;
        EXPECT_EQ(dialogs.others, c.others) << c.pending << " " << c.answer;
        EXPECT_EQ(map->resultCodes, c.results) << c.pending << " " << c.answer;
        map->removeFromParent();
    }
}

struct GogoCase {
    int mapType;
    int prevSerial;
    bool previousTarget;
    int attend;
    const char* dialog;
};

// The first two rows differ only in the attend number: 3 gives the end dialog, 2 the fail dialog.
// The others show none because the serial count was 0, the stage was not a previous target, or the
// map type is 1.
TEST_F(OpeningClockTest, GivingUpAGogoStageShowsTheMemberDialog)
{
    uitest::FixedClock clock(1797260398000LL);
    // map type, serial count before the update, stage was a previous target, attend number, dialog
    const GogoCase cases[] = {
        { 0, 1, true, 3, "GogoQuroMemberEndDialog " },
        { 0, 1, true, 2, "GogoQuroMemberFailDialog " },
        { 0, 0, true, 3, nullptr },
        { 0, 2, false, 3, nullptr },
        { 1, 2, true, 3, nullptr },
    };
    for (const GogoCase& c : cases) {
        GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        ASSERT_NE(gogo, nullptr);
        // One hour after the fixed clock, so the event is still running in every row.
        gogo->endTime = clock.now + 3600000;
        gogo->prevSerialClearCount = c.prevSerial;
        gogo->attendNum = c.attend;
        // The current stage is 30. A miss uses a list holding 31 rather than an empty one, so the
        // stage number itself has to be compared.
        gogo->prevTargetStageIds = c.previousTarget ? std::vector<int32_t> { 30 } : std::vector<int32_t> { 31 };
        dialogs.others.clear();
        TestMap* map = makeMap(c.mapType, static_cast<ECreateCode>(107));
        game().setCurrentStageId(30);
        map->opened();
        EXPECT_EQ(dialogs.others, c.dialog ? std::vector<std::string>({ c.dialog }) : std::vector<std::string>())
            << c.mapType << " " << c.prevSerial << " " << c.attend;
        // The map stays inactive exactly in the rows where a dialog is expected.
        EXPECT_EQ(map->isActive(), c.dialog == nullptr);
        map->removeFromParent();
    }
}

TEST_F(OpeningClockTest, FirstEntryGoesToAnEventWhoseStartTutorialIsUndone)
{
    uitest::FixedClock clock(1797260398000LL);
    struct Reached : uirole::FriendLimits {
        int getCurrentMapId() const override { return 2; }
        int getFriendLimit(int) const override { return -1; }
    } reached;
    // Registers a pointer to a local object, so it must be taken back before the test returns. The
    // checks below are EXPECTs, which do not leave the function, so the reset at the end is
    // reached.
    uirole::setFriendLimits(&reached);
    ConfigInfo::getInstance()->set("EVENT_MAP_FIRST_TUTORIAL", "ON");
    // Adds an event that runs from one second before to one second after the fixed clock, and
    // marks its start tutorial as undone under the same id.
    const auto addEvent = [this, &clock](const std::string& id, int type) {
        features.events.push_back(std::make_unique<EventData>(id, 0, type, clock.now - 1000, clock.now + 1000));
        features.undoneTutorials.insert(id);
    };
    // A board-game event under maintenance is passed over; the event map's event is taken.
    ConfigInfo::getInstance()->set("SUGOROKU_MAINTENANCE", "ON");
    // The board event goes in first, so the map has to pass over it to reach "ev".
    addEvent("board", 25);
    addEvent("ev", 1);
    TestMap* map = makeMap(0, static_cast<ECreateCode>(8));
    map->opened();
    runFor(0.1f);
    EXPECT_TRUE(map->isClosing());
    EXPECT_EQ(static_cast<int>(map->getCloseResult()), 402);
    // The event id is set along with the close result, and it names the second event rather than
    // the first.
    EXPECT_EQ(game().getEventId(), "ev");

    // Without an undone tutorial the map stays.
    features.undoneTutorials.clear();
    TestMap* second = makeMap(0, static_cast<ECreateCode>(8));
    second->opened();
    runFor(0.1f);
    EXPECT_FALSE(second->isClosing());
    uirole::setFriendLimits(nullptr);
    ConfigInfo::getInstance()->clear();
}

} // namespace
} // namespace maptest
