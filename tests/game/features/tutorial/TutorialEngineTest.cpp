// The tutorial engine over the app's tutorials role: skip rules at the edges of their ranges, the
// chain from start to end with its events, the start and end logs as the embedded server receives
// them, the first tutorial's skip, trigger-2 tutorials, a second start, and the questions other
// screens ask of the running tutorial. Each test writes its own small tutorial table.
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/TutorialInfo.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/master/CommodityMast.h"
#include "game/master/TutorialMast.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace {

// Drives the tutorial engine directly, without a map, and checks it from three sides: the state it
// reports, the events it posts and the requests the embedded server answers. SetUp fills the
// tutorial table from kRows, gives client and server the same player, and installs an answer hook
// and event listeners that write into logs and posted. A test then starts and steps tutorials
// through uirole::tutorials(). Events can be compared as soon as a call returns, but logs must be
// compared after settle(), which runs frames until the queued requests are answered.
struct Row {
    // A next of 0 ends the chain. Trigger 0 stands on the rows no tutorial begins with: the
    // followers 102, 10302 and 110102, and 500, which no row points to.
    int id, type, trigger, stage, next;
};

// 101: talk -> 102 button (chain end). 201: a puzzle tutorial (trigger 2). 10301 -> 10302; 10303
// alone. 500: no head. 110101: the first item's tutorial; 150201: a special stage's.
const Row kRows[] = {
    { 101, 201, 3, 1, 102 },
    { 102, 1001, 0, 0, 0 },
    { 201, 1, 2, 5, 0 },
    { 10301, 1001, 3, 2, 10302 },
    { 10302, 1001, 0, 0, 0 },
    { 10303, 1001, 3, 3, 0 },
    { 500, 1001, 0, 0, 0 },
    { 110101, 11, 1, 7, 110102 },
    { 110102, 1001, 0, 0, 0 },
    { 150201, 1001, 1, 8, 0 },
};

// One request as the server saw it. An id or recordType of -1 means the member was absent or no
// int. The tests expect recordType 1 for a start and 2 for an end.
struct Log {
    int protocol;
    int tutorialId;
    int recordType;
};

// A bare dialog, needed because one test starts its tutorials through a window's startTutorial
// instead of through the engine.
class Probe : public BaseDialog {
protected:
    Probe() = default;
};

class TutorialEngineTest : public apptest::AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        // A skip or fatal failure inside the base SetUp leaves only that function, so it has to be
        // asked for here before the game manager is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        manager = GameManager::getInstance();
        state = manager->getClientState();
        http = manager->getHttpInfo();
        auto& database = http->getServer().getPlayerDatabase();
        // The database is emptied first; then the auth record, the player record and the client's
        // login state get one id, so that both sides speak of the same player.
        database.reset(true);
        database.commonPlayerAuth->playerId = "P1";
        database.player->playerId = "P1";
        state->getLoginState()->playerId = "P1";
        for (const Row& r : kRows) {
            auto* row = new TutorialMast();
            row->setData(r.id, r.type, r.trigger, r.stage, r.next);
            state->getTutorialInfo()->tutorialMastMap.add(row);
        }
        // Runs when a request is answered and reads the request at the front of the queue, not the
        // answer, which it leaves as it is. Requests of every protocol are recorded, so an
        // unexpected one makes the comparison with the expected logs fail.
        http->setAnswerHook([this](const std::string&, std::string&, ServerResponse&) {
            const HttpData* front = http->getFrontRequest();
            if (front == nullptr)
                return;
            const rapidjson::Value& body = front->getRequest();
            // Checks object, presence and type before GetInt, since rapidjson asserts on a missing
            // member or a wrong type.
            const auto member = [&body](const char* key) {
                return body.IsObject() && body.HasMember(key) && body[key].IsInt() ? body[key].GetInt() : -1;
            };
            // Protocol 80 carries its id under another member name than the rest.
            const int id = front->getProtocol() == 80 ? member("eventTutorialId") : member("tutorialId");
            logs.push_back({ front->getProtocol(), id, member("recordType") });
        });
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        // The name pointer is captured by value; it points to a string literal and so stays valid
        // for as long as the listener lives.
        for (const char* name : { "event_TutorialEnd", "event_TutorialCompleted", "event_UpdateBadgeCount" })
            listeners.push_back(events->addCustomEventListener(name, [this, name](engine::EventCustom* event) {
                // The event's value is joined to its name, as in "event_TutorialEnd:101", so one
                // comparison covers name, id and order. An event without a value is recorded with
                // -1.
                const auto* value = static_cast<const engine::Value*>(event->getUserData());
                posted.push_back(std::string(name) + ":" + std::to_string(value != nullptr ? value->asInt() : -1));
            }));
    }
    void TearDown() override
    {
        // The listeners capture this and sit in the shared Director's dispatcher, so they must go
        // before the fixture does. After a SetUp that returned early the list is empty and nothing
        // is removed.
        for (engine::EventListenerCustom* listener : listeners)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        AppSceneTest::TearDown();
    }

    // Runs frames until every queued request was answered.
    void settle()
    {
        // Both the queue and the request in flight must be done. The limit of 1000 frames turns a
        // request that is never answered into a failed log comparison instead of an endless loop.
        for (int i = 0; i < 1000 && (http->getQueuedCount() > 0 || http->isInFlight()); ++i)
            frames.step();
    }
    // Lists one id per progress row in the server's order, so a tutorial stored twice would show
    // up twice.
    std::vector<int> serverTutorials()
    {
        std::vector<int> ids;
        for (const auto& row : http->getServer().getPlayerDatabase().playerTutorialProgressList)
            ids.push_back(row->tutorialId);
        return ids;
    }

    // These three are borrowed from the game manager and stay null when SetUp returns early.
    GameManager* manager = nullptr;
    ClientState* state = nullptr;
    HttpInfo* http = nullptr;
    // In the order of the answers, over the whole test; no test clears it, so each comparison
    // covers everything since SetUp.
    std::vector<Log> logs;
    // In the order of posting. A test may clear it between two phases.
    std::vector<std::string> posted;
    std::vector<engine::EventListenerCustom*> listeners;
};

uirole::Tutorials& tutorials()
{
    return uirole::tutorials();
}

// Compares field by field and in order. The size check comes first so that the index stays within
// both lists.
bool sameLogs(const std::vector<Log>& got, const std::vector<Log>& expected)
{
    if (got.size() != expected.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].protocol != expected[i].protocol || got[i].tutorialId != expected[i].tutorialId
            || got[i].recordType != expected[i].recordType)
            return false;
    return true;
}

// Of the ids below only 101 and 201 are in kRows. The two columns are independent: 10306 is
// skipped with the flag on but cannot be skipped from the talk, while 10100 is the reverse.
// Neighbours mark the edges, such as 70203, which is skipped, and 70204, which is not.
TEST_F(TutorialEngineTest, SkipRulesHoldAtTheEdgesOfTheirRanges)
{
    // columns: id, skipped with the flag on, can be skipped from the talk
    const struct {
        int id;
        bool skipped;
        bool skippable;
    } cases[] = {
        { 101, true, true },
        { 201, true, true },
        { 301, true, true },
        { 10101, true, true },
        { 10100, false, true },
        { 10304, true, true },
        { 10305, false, false },
        { 10306, true, false },
        { 10307, true, false },
        { 10308, true, true },
        { 70203, true, true },
        { 70204, false, true },
        { 70301, false, false },
        { 80203, false, false },
        { 80204, false, true },
        { 90200, false, true },
        { 90201, true, true },
        { 200201, true, true },
        { 200202, false, true },
        { 200301, false, false },
        { 200303, false, false },
        { 200304, false, true },
        { 401, false, false },
        { 405, false, false },
        { 601, false, true },
        { 701, false, true },
        { 801, false, false },
        { 804, false, false },
        { 805, false, true },
        { 810, false, true },
        { 811, false, false },
        { 901, false, true },
    };
    // Must run before setSkipAll(true): with the flag off no id counts as skipped, whatever its
    // column says.
    for (const auto& c : cases)
        EXPECT_FALSE(tutorials().isSkippedTutorial(c.id)) << c.id << " with the flag off";
    tutorials().setSkipAll(true);
    // The engine's setter must reach the local flag that other code reads; without it the loop
    // below would prove nothing.
    ASSERT_TRUE(isTutorialSkipAll());
    for (const auto& c : cases) {
        EXPECT_EQ(tutorials().isSkippedTutorial(c.id), c.skipped) << c.id;
        EXPECT_EQ(tutorials().canSkipTutorial(c.id), c.skippable) << c.id;
    }
}

// The chain is 101, then 102. Events and logs carry the head's id 101, although 102 is the step
// that plays when the chain ends.
TEST_F(TutorialEngineTest, AChainRunsToItsEndOnceAndIsLoggedStartedThenFinished)
{
    tutorials().startTutorial(101);
    ASSERT_TRUE(tutorials().isPlaying());
    EXPECT_TRUE(tutorials().isPlayingTutorial(101));
    EXPECT_TRUE(tutorials().isCurrentStep(101));
    EXPECT_EQ(tutorials().getRunningTutorialId(), 101);

    tutorials().nextStep();
    EXPECT_TRUE(tutorials().isCurrentStep(102));
    EXPECT_TRUE(posted.empty());
    tutorials().nextStep();
    EXPECT_FALSE(tutorials().isPlaying());
    EXPECT_EQ(posted, (std::vector<std::string> { "event_TutorialEnd:101", "event_TutorialCompleted:101" }));
    EXPECT_TRUE(state->getTutorialInfo()->isCleared(101)) << "cleared before any answer";
    EXPECT_EQ(tutorials().getRunningTutorialId(), 0);

    // The engine is idle here, so both calls must do nothing; a second end event or end log would
    // show in the checks below.
    tutorials().nextStep();
    tutorials().endTutorial(true);
    EXPECT_EQ(posted.size(), 2u) << "nothing more once ended";
    settle();
    EXPECT_TRUE(sameLogs(logs, { { 67, 101, 1 }, { 67, 101, 2 } }));
    // Start and end log together leave a single progress row on the server.
    EXPECT_EQ(serverTutorials(), std::vector<int> { 101 });
}

TEST_F(TutorialEngineTest, EndingStopsWithOrWithoutTheEndEventAndLog)
{
    tutorials().endTutorial(true);
    EXPECT_TRUE(posted.empty()) << "nothing plays: nothing is posted";

    tutorials().startTutorial(101);
    // Ends silently: no event now and no end log later, so 101 stays uncleared.
    tutorials().endTutorial(false);
    EXPECT_FALSE(tutorials().isPlaying());
    EXPECT_TRUE(posted.empty());

    // A later start replaces the listener still pending: one end, one end log, one completion.
    tutorials().startTutorial(101);
    // Starting over a running tutorial posts no end for the old one; from here on the completion
    // belongs to 10303 alone.
    tutorials().startTutorial(10303);
    tutorials().endTutorial(true);
    EXPECT_EQ(posted, (std::vector<std::string> { "event_TutorialEnd:10303", "event_TutorialCompleted:10303" }));
    settle();
    // In order: 101 started and stopped silently, 101 started again, 10303 started over it, 10303
    // finished. Neither start of 101 gets an end log.
    EXPECT_TRUE(sameLogs(logs, { { 67, 101, 1 }, { 67, 101, 1 }, { 67, 10303, 1 }, { 67, 10303, 2 } }));
    EXPECT_FALSE(state->getTutorialInfo()->isCleared(101));
}

TEST_F(TutorialEngineTest, APuzzleTutorialIsOnlyLoggedStartedAndKeepsItsId)
{
    tutorials().startTutorial(201);
    // Row 201 has no next step, so this ends it. The end event comes, but no completion event, and
    // the id stays set for the stage result.
    tutorials().nextStep();
    EXPECT_EQ(posted, std::vector<std::string> { "event_TutorialEnd:201" });
    EXPECT_EQ(tutorials().getRunningTutorialId(), 201) << "the stage result reports its end";
    settle();
    EXPECT_TRUE(sameLogs(logs, { { 67, 201, 1 } }));
    EXPECT_FALSE(state->getTutorialInfo()->isCleared(201));

    // A step without a head plays without a running id or a log.
    tutorials().startTutorial(500);
    EXPECT_TRUE(tutorials().isCurrentStep(500));
    EXPECT_EQ(tutorials().getRunningTutorialId(), 0);
    tutorials().startTutorial(999);
    EXPECT_FALSE(tutorials().isPlaying()) << "an id without a row leaves the engine idle";
    settle();
    // Still the one start log of 201: neither 500 nor 999 added a request.
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(TutorialEngineTest, SkippedTutorialsEndAtOnceAndTheFirstLogsItsSuccessorInstead)
{
    Probe* window = makeDialog<Probe>();
    ASSERT_NE(window, nullptr);
    tutorials().setSkipAll(true);

    window->startTutorial(101);
    EXPECT_FALSE(tutorials().isPlaying());
    EXPECT_EQ(posted, (std::vector<std::string> { "event_TutorialEnd:101", "event_TutorialCompleted:101" }));

    posted.clear();
    // Skipping 10301 clears 10303 in its place and posts a badge update with value 1, but neither
    // an end nor a completion event.
    window->startTutorial(10301);
    EXPECT_FALSE(tutorials().isPlaying());
    EXPECT_EQ(posted, std::vector<std::string> { "event_UpdateBadgeCount:1" });
    EXPECT_TRUE(state->getTutorialInfo()->isCleared(10303));
    EXPECT_FALSE(state->getTutorialInfo()->isCleared(10301));
    settle();
    // posted was cleared between the two starts but logs was not, so all four are expected. The
    // last pair starts 10301 and finishes 10303.
    EXPECT_TRUE(sameLogs(logs, { { 67, 101, 1 }, { 67, 101, 2 }, { 67, 10301, 1 }, { 67, 10303, 2 } }));
}

TEST_F(TutorialEngineTest, QuestionsOfOtherScreensFollowTheHeadOfTheCurrentStep)
{
    CommodityInfo* commodities = state->getCommodityInfo();
    // The item list: 101 is no item; 301 and 302 are, in this order.
    for (const auto& [id, type] : { std::pair { 101, 1 }, std::pair { 301, 3 }, std::pair { 302, 3 } }) {
        auto* row = new CommodityMast();
        row->commodityId = id;
        // The type decides what counts as an item. With 101 of type 1 left out, 301 is item 0 and
        // 302 is item 1, one less than their places in the whole list.
        row->type = type;
        commodities->commodityMastMap.add(row);
    }
    EXPECT_FALSE(tutorials().isItemTutorialFor(0)) << "nothing plays";
    tutorials().startTutorial(110101);
    tutorials().nextStep();
    // The current step is 110102, so the answer has to come from its head 110101.
    EXPECT_TRUE(tutorials().isItemTutorialFor(0)) << "a later step of the item's tutorial";
    EXPECT_FALSE(tutorials().isItemTutorialFor(1));
    // Index 2 lies just past the two items and -1 before them; both must give false.
    EXPECT_FALSE(tutorials().isItemTutorialFor(2));
    EXPECT_FALSE(tutorials().isItemTutorialFor(-1));
    EXPECT_FALSE(tutorials().isSpecialStageTutorial());
    EXPECT_FALSE(tutorials().isSelectQuroStep());

    tutorials().startTutorial(110101);
    // Unlike the item question, this one follows the step itself: true at 110101, of type 11, and
    // false above at 110102, of type 1001.
    EXPECT_TRUE(tutorials().isSelectQuroStep());
    tutorials().startTutorial(150201);
    EXPECT_TRUE(tutorials().isSpecialStageTutorial());
    EXPECT_FALSE(tutorials().isCharacterTutorial());

    // The event and board-game modes play from the event tables, where these ids have no rows.
    state->getGameData()->setPlayMode(GameData::kEventMode);
    // 150201 was still playing. A start that finds no row drops it and leaves the engine idle
    // instead of going on with the old tutorial.
    tutorials().startTutorial(101);
    EXPECT_FALSE(tutorials().isPlaying());
    EXPECT_FALSE(manager->isTutorialPlaying());
}

} // namespace
