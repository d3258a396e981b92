// The typed event hub: every typed event's round trip, ownership of listeners (one-shot, removal,
// destruction), a malformed payload, and the event-name table.
#include "game/ui/EventManager.h"
#include "game/ui/EventNames.h"

#include "engine/core/CCEvent.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the event hub from both ends: what a callback receives when an event is posted, and who
// still holds a listener afterwards. Managers register and own listeners, while posts travel
// through the Director's one dispatcher, which all tests here share, so a listener left behind
// could hear the posts of a later test. Typed events are described as table rows, each with a way
// to register, a way to post and the text expected, and one parameterized test runs every row. The
// other tests cover one-shot listeners, removal, nested posts, incomplete payloads and the name
// table.
engine::EventDispatcher* dispatcher()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

// One typed event: register on a manager, post known values, and the text the callback saw.
struct TypedCase {
    const char* name;
    // The callback keeps a reference to the string passed in, so that string must outlive the
    // listener.
    std::function<void(EventManager&, std::string&)> listen;
    std::function<void()> post;
    std::string expected;
};

// googletest finds this overload through the argument's namespace and prints the row's name in its
// messages; without it the struct would appear as raw bytes.
void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

// std::to_string writes six decimals, so Vec2(12.5, -3.25) reads "12.500000,-3.250000". The
// expected texts are made here too, and both numbers are exact in a float, so rounding cannot make
// the two sides differ.
std::string pos(engine::Vec2 p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// A row's callback writes all its arguments into one string, so a lost or changed value alters the
// text. A separator keeps apart values that could run together, such as -1500 and 1.
std::vector<TypedCase> typedCases()
{
    using S = std::string;
    // A bool is promoted to int and becomes "1" or "0". The rows capture this lambda by value,
    // because they live on in the returned vector after the local one is gone.
    auto s = [](auto v) { return std::to_string(v); };
    return {
        { "DebugErrorMsg", [](EventManager& m, S& out) { m.addDebugErrorMsgEventListener([&out](S v) { out = v; }); },
            [] { EventManager::dispatchDebugErrorMsgEvent("boom"); }, "boom" },
        { "MatrixAddQuro",
            [s](EventManager& m, S& out) {
                // Four different digits, so any two swapped arguments would change "1234".
                m.addMatrixAddQuroEventListener(
                    [&out, s](int a, int b, int c, int d) { out = s(a) + s(b) + s(c) + s(d); });
            },
            [] { EventManager::dispatchMatrixAddQuroEvent(1, 2, 3, 4); }, "1234" },
        { "GetReward", [s](EventManager& m, S& out) { m.addGetRewardEventListener([&out, s](bool v) { out = s(v); }); },
            [] { EventManager::dispatchGetRewardEvent(true); }, "1" },
        { "GetRewardFest",
            [s](EventManager& m, S& out) { m.addGetRewardFestListener([&out, s](bool v) { out = s(v); }); },
            [] { EventManager::dispatchGetRewardFestEvent(false); }, "0" },
        { "AddScore",
            [s](EventManager& m, S& out) {
                m.addAddScoreEventListener([&out, s](int a, int b) { out = s(a) + "/" + s(b); });
            },
            [] { EventManager::dispatchAddScoreEvent(-1500, 1); }, "-1500/1" },
        { "AddScoreSkill",
            [](EventManager& m, S& out) {
                m.addPlayAddScoreSkillEventListener([&out](engine::Vec2 p) { out = pos(p); });
            },
            [] { EventManager::dispatchPlayAddScoreSkillEvent(engine::Vec2(12.5f, -3.25f)); },
            pos(engine::Vec2(12.5f, -3.25f)) },
        { "PlaySkillFillQuroFixNum",
            [s](EventManager& m, S& out) {
                m.addPlaySkillFillQuroFixNumEventListener(
                    [&out, s](int a, int b, bool c) { out = s(a) + s(b) + s(c); });
            },
            [] { EventManager::dispatchPlaySkillFillQuroFixNumEvent(7, 3, true); }, "731" },
        { "AddMoves",
            [s](EventManager& m, S& out) {
                m.addAddMovesEventListener([&out, s](int a, int b) { out = s(a) + "/" + s(b); });
            },
            [] { EventManager::dispatchAddMovesEvent(5, 3); }, "5/3" },
        { "DeleteMission",
            [s](EventManager& m, S& out) {
                m.addDeleteMissionEventListener([&out, s](int a, int b, int c, engine::Vec2 p, bool d) {
                    out = s(a) + s(b) + s(c) + "@" + pos(p) + s(d);
                });
            },
            [] { EventManager::dispatchDeleteMissionEvent(1, 2, 3, engine::Vec2(12.5f, -3.25f), true); },
            "123@" + pos(engine::Vec2(12.5f, -3.25f)) + "1" },
        { "ChargeSkill",
            [s](EventManager& m, S& out) {
                m.addChargeSkillEventListener([&out, s](int a, engine::Vec2 p) { out = s(a) + "@" + pos(p); });
            },
            [] { EventManager::dispatchChargeSkillEvent(9, engine::Vec2(1.0f, 2.0f)); },
            "9@" + pos(engine::Vec2(1.0f, 2.0f)) },
        { "PlaySkillEffect",
            [s](EventManager& m, S& out) {
                // Posting 999, 0, 0 must give "99900": a zero has to arrive as a value and not
                // count as absent.
                m.addPlaySkillEffectEventListener([&out, s](int a, int b, int c) { out = s(a) + s(b) + s(c); });
            },
            [] { EventManager::dispatchPlaySkillEffectEvent(999, 0, 0); }, "99900" },
        { "PlayTutorial",
            [s](EventManager& m, S& out) {
                m.addPlayTutorialEventListener([&out, s](int a, int b) { out = s(a) + "/" + s(b); });
            },
            [] { EventManager::dispatchPlayTutorialEvent(40, 2); }, "40/2" },
        { "AppearQuroppoQuro",
            [s](EventManager& m, S& out) {
                m.addAppearQuroppoQuroEventListener([&out, s](int a, int b, int c) { out = s(a) + s(b) + s(c); });
            },
            [] { EventManager::dispatchAppearQuroppoQuroEvent(4, 5, 6); }, "456" },
        { "ResultNextButton",
            [s](EventManager& m, S& out) { m.addResultNextButtonEventListener([&out, s](int a) { out = s(a); }); },
            [] { EventManager::dispatchResultNextButtonEvent(1203); }, "1203" },
        { "OAuthLoginCompleted",
            [](EventManager& m, S& out) { m.addOAuthLoginCompletedEventListener([&out](const S& v) { out = v; }); },
            [] { EventManager::dispatchOAuthLoginCompletedEvent("tok"); }, "tok" },
        { "ProfileDialog",
            [](EventManager& m, S& out) { m.addProfileDialogEventListener([&out](const S& v) { out = v; }); },
            [] { EventManager::dispatchProfileDialogEvent("P-00012"); }, "P-00012" },
        { "QuroLevelUpButtonPushed",
            [s](EventManager& m, S& out) {
                m.addQuroLevelUpButtonPushedEventListener([&out, s](int a) { out = s(a); });
            },
            [] { EventManager::dispatchQuroLevelUpButtonPushedEvent(77); }, "77" },
        { "SaleEventOpen",
            [s](EventManager& m, S& out) { m.addSaleEventOpenEventListener([&out, s](int a) { out = s(a); }); },
            [] { EventManager::dispatchSaleEventOpenEvent(3); }, "3" },
        { "SaleEventClose",
            [s](EventManager& m, S& out) {
                // Both times are too large for 32 bits, so a payload that narrowed them would
                // fail. The second ends in 123 milliseconds, which also shows a loss of the last
                // digits.
                m.addSaleEventCloseEventListener([&out, s](int a, long long b, long long c, int d, int e, int f) {
                    out = s(a) + "/" + s(b) + "/" + s(c) + "/" + s(d) + s(e) + s(f);
                });
            },
            [] { EventManager::dispatchSaleEventCloseEvent(3, 1767225600000LL, 1767312000123LL, 1, 2, 4); },
            "3/1767225600000/1767312000123/124" },
        { "RecoverPurchase",
            [s](EventManager& m, S& out) {
                // true and false give "10"; swapped they would give "01".
                m.addRecoverPurchaseEventListener([&out, s](bool a, bool b) { out = s(a) + s(b); });
            },
            [] { EventManager::dispatchRecoverPurchaseEvent(true, false); }, "10" },
        { "OpenGardenMain",
            [s](EventManager& m, S& out) {
                m.addOpenGardenMainEventListener([&out, s](int a, int b, int c) { out = s(a) + s(b) + s(c); });
            },
            [] { EventManager::dispatchOpenGardenMainEvent(8, 0, 0); }, "800" },
        { "ConfirmGarden",
            [s](EventManager& m, S& out) {
                m.addConfirmGardenEventListener([&out, s](int a, int b, int c) { out = s(a) + s(b) + s(c); });
            },
            [] { EventManager::dispatchConfirmGardenEvent(8, 1, 2); }, "812" },
        { "GetGardeningMaterialDrop",
            [s](EventManager& m, S& out) {
                // The post uses -2, so the sign has to survive the trip as well.
                m.addGetGardeningMaterialDropEventListener([&out, s](int a, int b) { out = s(a) + "/" + s(b); });
            },
            [] { EventManager::dispatchGetGardeningMaterialDropEvent(-2, 7); }, "-2/7" },
        { "ShareSNS", [s](EventManager& m, S& out) { m.addShareSNSEventListener([&out, s](bool v) { out = s(v); }); },
            [] { EventManager::dispatchShareSNSEvent(true); }, "1" },
        { "SNS_Result",
            [s](EventManager& m, S& out) { m.add_SNS_ResultEventListener([&out, s](bool v) { out = s(v); }); },
            [] { EventManager::dispatch_SNS_ResultEvent(true); }, "1" },
        { "TwitterShare",
            [s](EventManager& m, S& out) {
                m.addTwitterShareWithResultForAndroidEventListener([&out, s](bool v) { out = s(v); });
            },
            [] { EventManager::dispatchTwitterShareWithResultForAndroidEvent(false); }, "0" },
        { "MapWndCloseAndOpen",
            [s](EventManager& m, S& out) {
                // Mixes a number and a text in one payload: 5 and "ev12" are joined to "5ev12".
                m.addMapWndCloseAndOpenEventListener([&out, s](int a, const S& b) { out = s(a) + b; });
            },
            [] { EventManager::dispatchMapWndCloseAndOpenEvent(5, "ev12"); }, "5ev12" },
    };
}

class TypedEvent : public ::testing::TestWithParam<TypedCase> { };

TEST_P(TypedEvent, TwoOwnersEachReceiveEveryPostWithItsValues)
{
    const TypedCase& c = GetParam();
    // Declared outside the block below, because the callbacks write into them for as long as the
    // managers live and the checks after it still read them.
    std::string first, second;
    {
        // Two managers listen to the same event, so one post must reach both and neither
        // registration may replace the other. Leaving the block destroys them, which has to detach
        // their listeners.
        EventManager a, b;
        c.listen(a, first);
        c.listen(b, second);
        c.post();
        EXPECT_EQ(first, c.expected);
        EXPECT_EQ(second, c.expected);
    }
    // Both owners are gone: a further post reaches neither.
    first.clear();
    // Without clearing, the text of the first post would still be there and the checks for silence
    // could not tell it from a new one.
    second.clear();
    c.post();
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(All, TypedEvent, ::testing::ValuesIn(typedCases()),
    [](const ::testing::TestParamInfo<TypedCase>& p) { return std::string(p.param.name); });

TEST(EventManager, TypedCallsReachTheirOwnNamesOnly)
{
    EventManager m;
    int rewards = 0, fest = 0;
    m.addGetRewardEventListener([&](bool) { ++rewards; });
    m.addGetRewardFestListener([&](bool) { ++fest; });
    // One event's name begins with the other's, so a match by prefix would wrongly raise "rewards"
    // as well.
    EventManager::dispatchGetRewardFestEvent(true);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(fest, 1);
}

TEST(EventManager, OneShotListenersAndRemoval)
{
    EventManager m;
    int once = 0, always = 0;
    // addListener() registers for one call only, while addListenerWithFlag() with false stays
    // until removed. After two posts the counts are therefore 1 and 2.
    engine::EventListenerCustom* oneShot
        = m.addListener("event_CloseDialogGiftGet", [&](engine::EventCustom*) { ++once; });
    engine::EventListenerCustom* persistent = m.addListenerWithFlag(
        "event_CloseDialogGiftGet", [&](engine::EventCustom*) { ++always; }, false);
    dispatcher()->dispatchCustomEvent("event_CloseDialogGiftGet");
    dispatcher()->dispatchCustomEvent("event_CloseDialogGiftGet");
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
    // The fired one-shot still counts: the dispatcher has dropped it, but the manager holds it
    // until removeListener(), which also keeps the pointer usable below.
    EXPECT_EQ(m.getListenerCount(), 2u);

    m.removeListener(oneShot); // already detached: only the manager's reference goes
    m.removeListener(oneShot); // a second time does nothing
    EXPECT_EQ(m.getListenerCount(), 1u);

    EventManager other;
    other.removeListener(persistent); // not other's: ignored
    // The third post still arrives, which proves that the other manager's call did not detach the
    // listener.
    dispatcher()->dispatchCustomEvent("event_CloseDialogGiftGet");
    EXPECT_EQ(always, 3);

    // Removal by the owner ends it at once: the next post leaves the count at 3, and the manager
    // holds nothing more.
    m.removeListener(persistent);
    dispatcher()->dispatchCustomEvent("event_CloseDialogGiftGet");
    EXPECT_EQ(always, 3);
    EXPECT_EQ(m.getListenerCount(), 0u);
}

TEST(EventManager, OneShotTypedRegistrationsFireOnce)
{
    EventManager m;
    int logins = 0, recovers = 0;
    m.addOAuthLoginCompletedEventListener([&](const std::string&) { ++logins; });
    m.addRecoverPurchaseEventListener([&](bool, bool) { ++recovers; });
    // Posting twice separates the two kinds of registration: a lasting one would count 2 here. The
    // table test posts once while its managers live and so cannot show this.
    for (int i = 0; i < 2; ++i) {
        EventManager::dispatchOAuthLoginCompletedEvent("t");
        EventManager::dispatchRecoverPurchaseEvent(true, true);
    }
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(recovers, 1);
}

TEST(EventManager, RemoveAllListenersAndRegisterAgain)
{
    EventManager m;
    int calls = 0;
    // The same name registered twice makes two separate listeners, so one post counts 2.
    m.addListenerWithFlag(
        "event_UpdateCoin", [&](engine::EventCustom*) { ++calls; }, false);
    m.addListenerWithFlag(
        "event_UpdateCoin", [&](engine::EventCustom*) { ++calls; }, false);
    dispatcher()->dispatchCustomEvent("event_UpdateCoin");
    EXPECT_EQ(calls, 2);
    m.removeAllListeners();
    // Adding 10 instead of 1 tells new calls from old ones: 2 + 10 = 12, while two surviving
    // listeners would bring it to 14. The manager stays usable after removeAllListeners().
    m.addListenerWithFlag(
        "event_UpdateCoin", [&](engine::EventCustom*) { calls += 10; }, false);
    dispatcher()->dispatchCustomEvent("event_UpdateCoin");
    EXPECT_EQ(calls, 12);
}

TEST(EventManager, ListenerMayPostAndEndRegistrationsDuringADispatch)
{
    EventManager m;
    std::vector<std::string> seen;
    // The first callback captures this variable by reference, so it sees the pointer assigned
    // further down. That assignment has to come before the first post.
    engine::EventListenerCustom* later = nullptr;
    m.addListenerWithFlag(
        "event_TapEnd",
        [&](engine::EventCustom*) {
            seen.push_back("tap");
            EventManager::dispatchAddMovesEvent(1, 2);
            // Runs on both posts; the second time the listener is already gone, and removing it
            // again must do nothing.
            m.removeListener(later);
        },
        false);
    m.addAddMovesEventListener([&](int moves, int) { seen.push_back("moves" + std::to_string(moves)); });
    // Registered after the "tap" listener, so on the first post it is still waiting its turn when
    // it is removed.
    later = m.addListenerWithFlag(
        "event_TapEnd", [&](engine::EventCustom*) { seen.push_back("later"); }, false);
    dispatcher()->dispatchCustomEvent("event_TapEnd");
    dispatcher()->dispatchCustomEvent("event_TapEnd");
    // The nested post ran inside the first call; the removed listener is never called again.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "tap");
    EXPECT_EQ(seen[1], "moves1");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "tap"), 2);
    // Both 0 and 1 are accepted: a listener removed during a dispatch may or may not still get
    // that one post, but the second post must not reach it.
    EXPECT_LE(std::count(seen.begin(), seen.end(), "later"), 1);
}

TEST(EventManager, PayloadWithoutAKeyOrWithoutDataSkipsTheCallback)
{
    EventManager m;
    int calls = 0;
    // A starting text that is not empty, so a callback wrongly run with an empty string would
    // show.
    std::string message = "unset";
    m.addAddScoreEventListener([&](int, int) { ++calls; });
    m.addDebugErrorMsgEventListener([&](std::string v) { message = v; });

    engine::ValueMap partial;
    // AddScore carries two numbers and this map holds only one, so the callback must be skipped
    // rather than run with a made-up second value.
    partial.emplace("score", engine::Value(5));
    // A pointer to a local is enough, because the dispatcher calls its listeners before it
    // returns.
    EXPECT_NO_THROW(dispatcher()->dispatchCustomEvent(eventname::AddScore, &partial));
    EXPECT_NO_THROW(dispatcher()->dispatchCustomEvent(eventname::AddScore));
    EXPECT_NO_THROW(dispatcher()->dispatchCustomEvent(eventname::DebugErrorMsg));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(message, "unset");

    // A complete post afterwards still arrives: skipping a bad payload must not cost the listener
    // its registration.
    EventManager::dispatchAddScoreEvent(5, 0);
    EXPECT_EQ(calls, 1);
}

TEST(EventNames, EveryNameOnceWithItsPayload)
{
    std::set<std::string> names;
    int typed = 0;
    for (const eventname::Entry& entry : eventname::all()) {
        // rfind with position 0 can only match at the start, so this tests for the prefix without
        // searching the rest of the name.
        EXPECT_EQ(std::string(entry.name).rfind("event_", 0), 0u) << entry.name;
        // insert() reports false for a name already in the set, so a duplicate fails here and is
        // printed.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        if (entry.payload == eventname::Payload::Map || entry.payload == eventname::Payload::String)
            ++typed;
    }
    // Both totals are fixed, so adding or dropping a name means changing them. The 27 map and
    // string payloads equal the number of rows in typedCases(), where a new typed event needs its
    // row too.
    EXPECT_EQ(names.size(), 150u);
    EXPECT_EQ(typed, 27);

    struct Expect {
        const char* name;
        eventname::Payload payload;
    };
    // One sample at least for each of the payload kinds Bool, Int, String, Map and None, since the
    // loop above only counts Map and String.
    const Expect expects[] = {
        { eventname::ExternalImageDownloaded, eventname::Payload::Bool },
        { eventname::TutorialEnd, eventname::Payload::Int },
        { eventname::UpdateBadgeCount, eventname::Payload::Int },
        { eventname::DebugErrorMsg, eventname::Payload::String },
        { eventname::SaleEventClose, eventname::Payload::Map },
        { eventname::craftEntryUpdate, eventname::Payload::None },
    };
    for (const Expect& e : expects) {
        const eventname::Entry* entry = eventname::find(e.name);
        // Stops the test on a name that is not found, because the next line reads through the
        // pointer.
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_EQ(entry->payload, e.payload) << e.name;
    }
    // The right prefix is not enough: a name outside the table must give null and not a nearby
    // entry.
    EXPECT_EQ(eventname::find("event_come_to_foreground"), nullptr);
}

} // namespace
