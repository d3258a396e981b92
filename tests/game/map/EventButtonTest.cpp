// The event-button column: sort, the nine visible slots with blank and "more" buttons, expiry
// with its grace periods, slot placement and the "more" button's flare.
#include "tests/game/map/MapTestSupport.h"

#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/map/EventButtonInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace maptest {
namespace {

// Times here are in milliseconds, as kHour = 60 * 60 * 1000 shows. The tests pin the clock to kNow
// and write each start and end as an offset from it, so no result depends on the real time.
constexpr long long kNow = 1797260398000LL;
constexpr long long kHour = 3600000LL;

// Fixture with two helpers, one that adds a button and one that reads the column. EventListTest
// further down derives from it and adds the event list as a source of buttons.
class EventButtonTest : public MapTest {
protected:
    // Returns whatever the map returns, which is null while the clock has no server time. Check
    // the result, or make sure the clock has time, before using it.
    EventButtonInfo* add(TestMap* map, int kind, const std::string& name, int order, long long start, long long end)
    {
        return map->addEventButtonInfo(kind, name, order, start, end, anim::Player::create(), nullptr, 0);
    }
    // Keeps the order of the column, so one comparison checks both which buttons exist and how
    // they are sorted. A blank button contributes an empty string.
    static std::vector<std::string> namesOf(const TestMap* map)
    {
        std::vector<std::string> names;
        for (const EventButtonInfo* b : map->eventButtons)
            names.push_back(b->name);
        return names;
    }
};

TEST_F(EventButtonTest, SortPutsShownThenHigherOrderThenEarlierEnd)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(1);
    add(map, EventButtonInfo::KIND_EVENT, "late", 5, kNow, kNow + 3 * kHour);
    add(map, EventButtonInfo::KIND_EVENT, "early", 5, kNow, kNow + kHour);
    add(map, EventButtonInfo::KIND_EVENT, "high", 9, kNow, kNow + 9 * kHour);
    // Set after three buttons were added and before the fourth: only "hidden" is expected to come
    // out as not shown. The blank is also added under this flag, yet it still sorts first.
    session.stageSevenCleared = false;
    add(map, EventButtonInfo::KIND_EVENT, "hidden", 99, kNow, kNow + kHour);
    map->addBlankEventButton();
    // Being shown outranks the order value: "hidden" has order 99 but comes after "late" with 5.
    // Among the shown ones, 9 beats 5, and the tie at 5 goes to "early", which ends after one hour
    // instead of three.
    EXPECT_EQ(namesOf(map), std::vector<std::string>({ "", "high", "early", "late", "hidden" }));
    EXPECT_FALSE(map->eventButtons.back()->shown);
    EXPECT_TRUE(map->hasEventButtonNamed("early"));
    EXPECT_FALSE(map->hasEventButtonNamed("missing"));
}

TEST_F(EventButtonTest, NineSlotsAreShownWithTheBlankCountedAndAMoreButtonJoins)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(1);
    // The blank goes in first and the events get orders 100 down to 90, so the sorted column
    // matches the order of creation: index 0 is the blank, index 1 is e0, index 8 is e7.
    map->addBlankEventButton();
    for (int i = 0; i < 11; ++i)
        add(map, EventButtonInfo::KIND_EVENT, "e" + std::to_string(i), 100 - i, kNow, kNow + kHour);
    int visible = 0;
    for (const EventButtonInfo* b : map->eventButtons)
        if (b->player != nullptr && b->player->isVisible())
            ++visible;
    // Twelve entries compete for nine slots. The blank uses one without showing a player, e0 to e7
    // fill the other eight, and e8 to e10 stay hidden.
    EXPECT_EQ(visible, 8) << "the blank keeps the first of nine slots";

    map->refreshEventButtons(false);
    const EventButtonInfo* more = map->findEventButtonOfKind(EventButtonInfo::KIND_MORE);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(map->eventButtons.back(), more) << "order 0 sorts last";
    // The blank leaves slot 1 empty; the first buttons take slots 2 to 9.
    EXPECT_EQ(map->eventButtons[1]->player->getParent(), map->menuPlayer->getPart("event_2"));
    // Index and slot number differ by one because slots count from 1: index 8 is e7 in event_9.
    // Index 9 is e8, the first one past the ninth slot, so it must have no parent at all.
    EXPECT_EQ(map->eventButtons[8]->player->getParent(), map->menuPlayer->getPart("event_9"));
    EXPECT_EQ(map->eventButtons[9]->player->getParent(), nullptr) << "a hidden button takes no slot";

    // Fewer than ten shown buttons take the "more" button away again.
    while (map->eventButtons.size() > 6)
        map->removeEventButtonOfKind(EventButtonInfo::KIND_EVENT);
    // The loop above stops at six entries, well under ten, and this refresh then has to drop the
    // "more" button. The loop ends only because each removal shrinks the list, so enough
    // KIND_EVENT buttons must be there to remove.
    map->refreshEventButtons(false);
    EXPECT_EQ(map->findEventButtonOfKind(EventButtonInfo::KIND_MORE), nullptr);
}

TEST_F(EventButtonTest, AnEventMapButtonKeepsTheMoreButtonAway)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(1);
    // Ten KIND_EVENT buttons alone do bring the "more" button, as the flare test below relies on.
    // Here there are eleven buttons, so it is the KIND_EVENT_MAP entry that keeps it away, not a
    // low count.
    add(map, EventButtonInfo::KIND_EVENT_MAP, "map", 50, kNow, kNow + kHour);
    for (int i = 0; i < 10; ++i)
        add(map, EventButtonInfo::KIND_EVENT, "e" + std::to_string(i), 10, kNow, kNow + kHour);
    map->refreshEventButtons(false);
    EXPECT_EQ(map->findEventButtonOfKind(EventButtonInfo::KIND_MORE), nullptr);
}

// One row of the expiry table: a single button and whether one refresh must take it away.
struct ExpiryCase {
    const char* label;
    int kind;
    // Matters beyond the label, because the grace of a fest is looked up by this name in
    // features.festGrace.
    const char* name;
    // A start of 0 means no start time, and such a button stays even when its end is 100 hours
    // past.
    long long start;
    // Positive when the button has already ended, negative while it still runs: -kHour gives an
    // end of kNow + kHour.
    long long endBeforeNow;
    bool removed;
};

TEST_F(EventButtonTest, ButtonsExpireAfterTheirGrace)
{
    uitest::FixedClock clock(kNow);
    // The grace is given in minutes while the times are milliseconds. The two fest rows lie on
    // either side of it, 29 * 60000 and 31 * 60000. The second is removed although KIND_EVENT
    // otherwise gets a day, so the fest's own grace replaces the day and is not added to it.
    features.festGrace["fest"] = 30;
    // label, kind, name, start time, how long before now it ended, removed
    const ExpiryCase cases[] = {
        { "one day kept", EventButtonInfo::KIND_EVENT, "ev", kNow - 48 * kHour, 23 * kHour, false },
        { "one day passed", EventButtonInfo::KIND_EVENT, "ev", kNow - 48 * kHour, 25 * kHour, true },
        { "rainbow no grace", EventButtonInfo::KIND_RAINBOW_FLAG, "rb", kNow - kHour, 1, true },
        { "pack news no grace", EventButtonInfo::KIND_PACK_NEWS, "pk", kNow - kHour, 1, true },
        { "fest grace kept", EventButtonInfo::KIND_EVENT, "fest", kNow - kHour, 29 * 60000, false },
        { "fest grace passed", EventButtonInfo::KIND_EVENT, "fest", kNow - kHour, 31 * 60000, true },
        { "no start never", EventButtonInfo::KIND_EVENT, "ev", 0, 100 * kHour, false },
        { "running", EventButtonInfo::KIND_EVENT, "ev", kNow - kHour, -kHour, false },
    };
    for (const ExpiryCase& c : cases) {
        // The event map: the rainbow-flag builder leaves its kind alone there.
        TestMap* map = makeMap(1);
        // The end is counted back from now: 23 hours lies inside the one-day grace, 25 hours
        // outside it, and the value 1 is an end just one millisecond ago, enough to remove a kind
        // without grace.
        EventButtonInfo* button = add(map, c.kind, c.name, 10, c.start, kNow - c.endBeforeNow);
        ASSERT_NE(button, nullptr);
        anim::Player* target = button->player;
        // The refresh may drop the button together with its hold on the player. This extra
        // reference keeps the player readable for the parent check and is given back at the end of
        // the case.
        target->retain();
        // Gives the player a parent for certain before the refresh. Without one, the null-parent
        // check below could pass even if removal never detached anything.
        map->menuPlayer->addChildToPart("event_1", target, 0);
        map->refreshEventButtons(false);
        // Each case has its own map holding a single button, so an empty list means exactly that
        // this button was removed.
        EXPECT_EQ(map->eventButtons.empty(), c.removed) << c.label;
        if (c.removed) {
            EXPECT_EQ(target->getParent(), nullptr) << c.label;
        }
        target->release();
        map->removeFromParent();
    }
}

TEST_F(EventButtonTest, NoButtonWithoutServerTimeAndNoEndNeverExpires)
{
    uitest::FixedClock clock(kNow, false);
    TestMap* map = makeMap(1);
    EXPECT_EQ(add(map, EventButtonInfo::KIND_EVENT, "ev", 1, kNow, kNow + kHour), nullptr);
    // The same clock object gets its time now, so the null result above and the button below
    // differ only in whether the server time is known.
    clock.hasTime = true;
    // The start is 1 and not 0, since a start of 0 would keep the button by itself. This way
    // kNoEnd is the only reason left for it to stay.
    add(map, EventButtonInfo::KIND_EVENT, "ev", 1, 1, EventButtonInfo::kNoEnd);
    // One below the largest long long. A sum of this time and a grace would not fit the type, so
    // the refresh has to reach its answer without one.
    clock.now = std::numeric_limits<long long>::max() - 1;
    map->refreshEventButtons(false);
    EXPECT_EQ(map->eventButtons.size(), 1u);
}

TEST_F(EventButtonTest, TheMoreButtonFlaresWhenAButtonBeforeItFlares)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(1);
    // Only e3 gets a kind that can flare. Ten buttons are enough to bring the "more" button, which
    // the rest of the test watches.
    for (int i = 0; i < 10; ++i)
        add(map, i == 3 ? EventButtonInfo::KIND_MISSION_EVENT : EventButtonInfo::KIND_EVENT, "e" + std::to_string(i),
            50, kNow, kNow + kHour);
    map->refreshEventButtons(false);
    const EventButtonInfo* more = map->findEventButtonOfKind(EventButtonInfo::KIND_MORE);
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->effectOn);

    // Rewards are keyed by event name, and the flare follows at the next refresh. The pointer in
    // "more" is used across all the refreshes below, which requires the refresh to keep that
    // button object as long as ten buttons are shown.
    features.rewards.insert("e3");
    map->refreshEventButtons(false);
    for (const EventButtonInfo* b : map->eventButtons)
        if (b->name == "e3") {
            EXPECT_TRUE(b->effectOn);
        }
    EXPECT_TRUE(more->effectOn);
    // Kinds without a flare never flare, whatever their event holds.
    features.rewards.insert("e0");
    // e0 now holds a reward as well, but it is a KIND_EVENT button. Its kind decides, so neither
    // it nor the others of that kind may light up.
    map->refreshEventButtons(false);
    for (const EventButtonInfo* b : map->eventButtons)
        if (b->kind == EventButtonInfo::KIND_EVENT) {
            EXPECT_FALSE(b->effectOn) << b->name;
        }
    features.rewards.clear();
    // The flare is worked out anew on each refresh and does not stick: with no rewards left it
    // goes out again.
    map->refreshEventButtons(false);
    EXPECT_FALSE(more->effectOn);
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// One row of the event-list table: a single event and the button it must lead to.
struct ListCase {
    const char* label;
    int type;
    // The id "cur" is special in the table, because the test makes it the event of the map being
    // shown.
    const char* id;
    // Added to kNow to get the end, so a negative value is an event already over. This is the
    // opposite sign convention to ExpiryCase::endBeforeNow.
    long long endAfterNow;
    int buttonFlag;
    int reOpen;
    // The kind of the button made; -1 for none.
    int kind;
};

class EventListTest : public EventButtonTest {
protected:
    // Puts an event with a start ten hours before kNow into features.events, which takes
    // ownership. A map sees it at its next refresh, or while it is built if the event was added
    // before makeMap.
    void addEvent(const std::string& id, int type, long long end, int buttonFlag, int reOpen,
        std::vector<std::pair<int32_t, int32_t>> ext = {})
    {
        auto event = std::make_unique<EventData>(id, 0, type, kNow - 10 * kHour, end);
        EventData::Details details;
        details.eventButtonFlag = buttonFlag;
        details.reOpenFlag = reOpen;
        // A value the checks can recognise: a button made for a listed event must carry 7 as its
        // order.
        details.dispOrder = 7;
        details.extInfos = std::move(ext);
        event->setDetails(details);
        features.events.push_back(std::move(event));
    }
};

TEST_F(EventListTest, EventsOfTheListGetTheButtonOfTheirType)
{
    uitest::FixedClock clock(kNow);
    // label, event type, id, end relative to now, button flag, re-open flag, kind made (-1 none)
    const ListCase cases[] = {
        { "event map", 1, "a", kHour, 1, 0, EventButtonInfo::KIND_EVENT_MAP },
        { "mission", 2, "b", kHour, 1, 0, EventButtonInfo::KIND_MISSION_EVENT },
        { "all-area", 6, "c", kHour, 1, 0, EventButtonInfo::KIND_ALL_AREA_MISSION },
        { "other type", 40, "d", kHour, 1, 0, EventButtonInfo::KIND_EVENT },
        { "fest never", 11, "e", kHour, 1, 0, -1 },
        { "item ranking never", 22, "f", kHour, 1, 0, -1 },
        { "no button flag", 2, "g", kHour, 0, 0, -1 },
        { "a day of grace", 2, "h", -23 * kHour, 1, 0, EventButtonInfo::KIND_MISSION_EVENT },
        { "grace over", 2, "i", -25 * kHour, 1, 0, -1 },
        { "collab no grace", 31, "j", -1, 1, 0, -1 },
        { "collab", 31, "k", kHour, 1, 0, EventButtonInfo::KIND_COLLAB },
        { "shown map", 2, "cur", kHour, 1, 0, -1 },
        { "shown map collab", 31, "cur", kHour, 1, 0, EventButtonInfo::KIND_COLLAB },
        { "pack without sale", 23, "p", kHour, 1, 0, -1 },
    };
    // Some rows differ in one point only. Type 2 still gets its button 23 hours after the end but
    // not after 25, while type 31 loses it after one millisecond. The id "cur" blocks type 2 but
    // not type 31. Type 23 gets none because features.packSales has no entry for "p".
    for (const ListCase& c : cases) {
        features.events.clear();
        addEvent(c.id, c.type, kNow + c.endAfterNow, c.buttonFlag, c.reOpen);
        TestMap* map = makeMap(0);
        game().setEventId("cur");
        // The build has already refreshed once, before "cur" was set as the event id. This call
        // brings the buttons in line with the new id.
        map->setEventDataButtons();
        if (c.kind < 0) {
            EXPECT_TRUE(map->eventButtons.empty()) << c.label;
        } else {
            ASSERT_EQ(map->eventButtons.size(), 1u) << c.label;
            EXPECT_EQ(map->eventButtons[0]->kind, c.kind) << c.label;
            EXPECT_EQ(map->eventButtons[0]->name, c.id) << c.label;
            EXPECT_EQ(map->eventButtons[0]->order, 7) << c.label;
        }
        map->removeFromParent();
    }
}

TEST_F(EventListTest, ReopenedEventsShareOneButtonEndingWithTheLatest)
{
    uitest::FixedClock clock(kNow);
    addEvent("r1", 1, kNow + 5 * kHour, 1, 1);
    addEvent("r2", 1, kNow + 2 * kHour, 1, 1);
    // The build's refresh makes the button.
    TestMap* map = makeMap(0);
    // The return value says whether the buttons changed. The build already made the shared button,
    // so a second pass over the same events must report false.
    EXPECT_FALSE(map->setEventDataButtons()) << "nothing changes on the next refresh";
    EventButtonInfo* revival = map->findEventButtonOfKind(EventButtonInfo::KIND_REVIVAL);
    ASSERT_NE(revival, nullptr);
    EXPECT_EQ(revival->name, "r1") << "the one ending last";
    // The shared button has an order of its own, not the 7 that addEvent gives each event.
    EXPECT_EQ(revival->order, 20001);
    EXPECT_EQ(map->eventButtons.size(), 1u);

    features.events.clear();
    EXPECT_TRUE(map->setEventDataButtons());
    EXPECT_EQ(map->findEventButtonOfKind(EventButtonInfo::KIND_REVIVAL), nullptr);

    // Equal ends: the highest event id wins, whatever the list order.
    addEvent("r9", 1, kNow + 5 * kHour, 1, 1);
    // Added after r9 although its id is lower, so a rule that let the later list entry win on
    // equal ends would pick r3 and fail here.
    addEvent("r3", 1, kNow + 5 * kHour, 1, 1);
    EXPECT_TRUE(map->setEventDataButtons());
    ASSERT_NE(map->findEventButtonOfKind(EventButtonInfo::KIND_REVIVAL), nullptr);
    EXPECT_EQ(map->findEventButtonOfKind(EventButtonInfo::KIND_REVIVAL)->name, "r9");
}

TEST_F(EventListTest, PackNewsNeedsTheOfferAndEndsWithTheSale)
{
    uitest::FixedClock clock(kNow);
    uitest::Texts japanese(11);
    // The sale ends two hours after the event itself. The button's end must be the sale's, kNow +
    // 3 hours, not the event's kNow + 1 hour.
    features.packSales["p"] = kNow + 3 * kHour;
    addEvent("p", 23, kNow + kHour, 1, 0, { { 7101, 1 } });
    TestMap* map = makeMap(0);
    map->setEventDataButtons();
    ASSERT_EQ(map->eventButtons.size(), 1u);
    EXPECT_EQ(map->eventButtons[0]->kind, EventButtonInfo::KIND_PACK_NEWS);
    EXPECT_EQ(map->eventButtons[0]->endTime, kNow + 3 * kHour);

    // Without the offer flag the button goes again.
    features.events.clear();
    // Same event and same running sale, with only the second number of the 7101 pair changed from
    // 1 to 0. That alone must remove the button.
    addEvent("p", 23, kNow + kHour, 1, 0, { { 7101, 0 } });
    EXPECT_TRUE(map->setEventDataButtons());
    EXPECT_TRUE(map->eventButtons.empty());
}

TEST_F(EventListTest, EventMapButtonsOpenTheEventMapOnceTheSecondMapIsReached)
{
    uitest::FixedClock clock(kNow);
    addEvent("ev", 1, kNow + kHour, 1, 0);
    TestMap* map = makeMap(0);
    map->setEventDataButtons();
    ASSERT_EQ(map->eventButtons.size(), 1u);
    map->setActive(true);
    // The callback is run directly with a null sender, so it must not depend on who tapped. With
    // the second map not yet reached, it opens a dialog and leaves the map open.
    map->eventButtons[0]->tapCallback(nullptr);
    EXPECT_EQ(dialogs.others, std::vector<std::string>({ "EventUnreachedDialog ev" }));
    EXPECT_FALSE(map->isClosing());

    struct Reached : uirole::FriendLimits {
        int getCurrentMapId() const override { return 2; }
        int getFriendLimit(int) const override { return -1; }
    } reached;
    // Installs a pointer to a local object, so it has to be cleared again before the test returns.
    // It is cleared right after the tap, ahead of the checks.
    uirole::setFriendLimits(&reached);
    // Emptied first, so that finding "ev" at the end proves the tap set it.
    game().setEventId("");
    map->eventButtons[0]->tapCallback(nullptr);
    uirole::setFriendLimits(nullptr);
    EXPECT_TRUE(map->isClosing());
    EXPECT_EQ(static_cast<int>(map->getCloseResult()), 402);
    EXPECT_EQ(game().getEventId(), "ev");
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

TEST_F(EventButtonTest, HappyLoginButtonsOnePerBonusHiddenBeforeStageSeven)
{
    uitest::FixedClock clock(kNow);
    session.stageSevenCleared = false;
    features.happyLogins = { { 5, 900, kNow - kHour, kNow + kHour }, { 12, 901, kNow - kHour, kNow + 2 * kHour } };
    TestMap* map = makeMap(0);
    std::vector<std::string> names;
    for (const EventButtonInfo* b : map->eventButtons) {
        EXPECT_EQ(b->kind, EventButtonInfo::KIND_HAPPY_LOGIN);
        EXPECT_FALSE(b->shown) << "hidden until stage 7 is cleared";
        names.push_back(b->name);
    }
    // The name is the bonus id padded to three digits: 5 becomes "005" and 12 becomes "012".
    EXPECT_EQ(names, std::vector<std::string>({ "005", "012" }));
    EXPECT_FALSE(map->setHappyLoginEvent()) << "no change on the next refresh";

    // With the bonuses gone the builder takes one button away per refresh.
    features.happyLogins.clear();
    EXPECT_TRUE(map->setHappyLoginEvent());
    EXPECT_EQ(map->eventButtons.size(), 1u);
    map->removeFromParent();

    // No happy-login buttons on the indoor maps.
    features.happyLogins = { { 5, 900, kNow - kHour, kNow + kHour } };
    // Stage seven is still uncleared, so a button made here would be hidden but still listed. An
    // empty list therefore shows that none was made.
    EXPECT_TRUE(makeMap(5)->eventButtons.empty());
}

TEST_F(EventButtonTest, ArcadeListButtonStaysOnceMade)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(0);
    EXPECT_EQ(map->findEventButtonOfKind(EventButtonInfo::KIND_ARCADE_LIST), nullptr);
    features.eventMaps = 2;
    features.eventMapsComplete = 1;
    EXPECT_TRUE(map->setArcadeRevivalEventList());
    ASSERT_NE(map->findEventButtonOfKind(EventButtonInfo::KIND_ARCADE_LIST), nullptr);
    // With no event maps left the condition for making the button no longer holds, yet the call
    // reports no change and the button stays: the condition governs making it, not keeping it.
    features.eventMaps = 0;
    EXPECT_FALSE(map->setArcadeRevivalEventList());
    EXPECT_NE(map->findEventButtonOfKind(EventButtonInfo::KIND_ARCADE_LIST), nullptr);
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// The event-button face of the menu: "normal", "tap" and "disable" states of one button.
std::string eventButtonProject()
{
    // The pack "anm_eventbutton" nests the face at button_event_event_dummy_1. Asking a button's
    // player for that part gives the inner player whose "normal", "tap" and "disable" parts
    // receive the pictures.
    return R"({"cellMaps": [{"name": "eb", "image": "eb.png", "wrap": 0, "filter": 0,
        "shape": {"width": 16, "height": 16, "color": [90, 90, 200, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 16, "h": 16}]}],
      "packs": [{"name": "face", "parts": [{"name": "root"}, {"name": "_hit_area", "parent": "root"},
          {"name": "normal", "parent": "root"}, {"name": "tap", "parent": "root"}, {"name": "disable", "parent": "root"}],
        "animations": [{"name": "face", "fps": 30, "frames": 10,
          "labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
          "initial": {"_hit_area": {"cell": "eb/c"}, "normal": {"cell": "eb/c"}, "tap": {"cell": "eb/c"},
            "disable": {"cell": "eb/c"}}}]},
        {"name": "anm_eventbutton", "parts": [{"name": "root"},
          {"name": "button_event_event_dummy_1", "parent": "root", "type": 3, "instance": "face/face"}],
        "animations": [{"name": "button_wait", "fps": 30, "frames": 10, "labels": [],
          "initial": {"button_event_event_dummy_1": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}}}},
          {"name": "button_act", "fps": 30, "frames": 10, "labels": [],
          "initial": {"button_event_event_dummy_1": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}}}}]}]})";
}

TEST_F(EventButtonTest, ButtonsWearTheFramesOfTheirEventOrBonus)
{
    uitest::FixedClock clock(kNow);
    registry()->addData(project("ui_menu_main", eventButtonProject()));
    // Four by four pixels of four bytes each, 64 bytes all 255, which is an opaque white square.
    // The picture itself is irrelevant, as only the number of attached children is checked.
    std::vector<unsigned char> rgba(4 * 4 * 4, 255);
    auto* texture = new engine::Texture2D();
    ASSERT_TRUE(texture->initWithData(
        rgba.data(), static_cast<int64_t>(rgba.size()), engine::PixelFormat::RGBA8888, 4, 4, engine::Size(4, 4)));
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const engine::Rect rect(0, 0, 4, 4);
    // Only some looks get a frame: normal and disable for bonus 5, tap alone for the mission
    // button. The gaps show that each look takes its own frame and stays empty without one.
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, rect), "ui_lg005_button_event_n.png");
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, rect), "ui_lg005_button_event_d.png");
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, rect), "ui_base_ev_button_mission_t.png");
    texture->release();

    features.happyLogins = { { 5, 900, kNow - kHour, kNow + kHour } };
    auto event = std::make_unique<EventData>("ev", 0, 2, kNow - kHour, kNow + kHour);
    EventData::Details details;
    details.eventButtonFlag = 1;
    event->setDetails(details);
    features.events.push_back(std::move(event));
    TestMap* map = makeMap(0);
    std::map<std::string, std::vector<size_t>> pictures;
    for (const EventButtonInfo* b : map->eventButtons) {
        anim::Player* face = b->player->getPartPlayer("button_event_event_dummy_1");
        ASSERT_NE(face, nullptr) << b->name;
        for (const char* look : { "normal", "tap", "disable" })
            pictures[b->name].push_back(face->getPart(look)->getChildrenCount());
    }
    // Counts stand in the order normal, tap, disable. The bonus has frames ending in _n and _d,
    // giving 1, 0, 1; the mission event has only the _t frame, giving 0, 1, 0.
    EXPECT_EQ(pictures["005"], std::vector<size_t>({ 1, 0, 1 }));
    EXPECT_EQ(pictures["ev"], std::vector<size_t>({ 0, 1, 0 }));
    // The frame cache is one shared instance, so frames left in it would be visible to later
    // tests.
    frames->removeSpriteFrames();
}

} // namespace
} // namespace maptest
