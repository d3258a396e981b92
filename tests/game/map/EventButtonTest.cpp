// The event-button column: sort, the nine visible slots with blank and "more" buttons, expiry
// with its grace periods, slot placement and the "more" button's flare.
#include "tests/game/map/MapTestSupport.h"

#include "game/map/EventButtonInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace maptest {
namespace {

constexpr long long kNow = 1797260398000LL;
constexpr long long kHour = 3600000LL;

class EventButtonTest : public MapTest {
protected:
    EventButtonInfo* add(TestMap* map, int kind, const std::string& name, int order, long long start, long long end)
    {
        return map->addEventButtonInfo(kind, name, order, start, end, anim::Player::create(), nullptr, 0);
    }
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
    session.stageSevenCleared = false;
    add(map, EventButtonInfo::KIND_EVENT, "hidden", 99, kNow, kNow + kHour);
    map->addBlankEventButton();
    EXPECT_EQ(namesOf(map), std::vector<std::string>({ "", "high", "early", "late", "hidden" }));
    EXPECT_FALSE(map->eventButtons.back()->shown);
    EXPECT_TRUE(map->hasEventButtonNamed("early"));
    EXPECT_FALSE(map->hasEventButtonNamed("missing"));
}

TEST_F(EventButtonTest, NineSlotsAreShownWithTheBlankCountedAndAMoreButtonJoins)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(1);
    map->addBlankEventButton();
    for (int i = 0; i < 11; ++i)
        add(map, EventButtonInfo::KIND_EVENT, "e" + std::to_string(i), 100 - i, kNow, kNow + kHour);
    int visible = 0;
    for (const EventButtonInfo* b : map->eventButtons)
        if (b->player != nullptr && b->player->isVisible())
            ++visible;
    EXPECT_EQ(visible, 8) << "the blank keeps the first of nine slots";

    map->refreshEventButtons(false);
    const EventButtonInfo* more = map->findEventButtonOfKind(EventButtonInfo::KIND_MORE);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(map->eventButtons.back(), more) << "order 0 sorts last";
    // The blank leaves slot 1 empty; the first buttons take slots 2 to 9.
    EXPECT_EQ(map->eventButtons[1]->player->getParent(), map->menuPlayer->getPart("event_2"));
    EXPECT_EQ(map->eventButtons[8]->player->getParent(), map->menuPlayer->getPart("event_9"));
    EXPECT_EQ(map->eventButtons[9]->player->getParent(), nullptr) << "a hidden button takes no slot";

    // Fewer than ten shown buttons take the "more" button away again.
    while (map->eventButtons.size() > 6)
        map->removeEventButtonOfKind(EventButtonInfo::KIND_EVENT);
    map->refreshEventButtons(false);
    EXPECT_EQ(map->findEventButtonOfKind(EventButtonInfo::KIND_MORE), nullptr);
}

TEST_F(EventButtonTest, AnEventMapButtonKeepsTheMoreButtonAway)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(1);
    add(map, EventButtonInfo::KIND_EVENT_MAP, "map", 50, kNow, kNow + kHour);
    for (int i = 0; i < 10; ++i)
        add(map, EventButtonInfo::KIND_EVENT, "e" + std::to_string(i), 10, kNow, kNow + kHour);
    map->refreshEventButtons(false);
    EXPECT_EQ(map->findEventButtonOfKind(EventButtonInfo::KIND_MORE), nullptr);
}

struct ExpiryCase {
    const char* label;
    int kind;
    const char* name;
    long long start;
    long long endBeforeNow;
    bool removed;
};

TEST_F(EventButtonTest, ButtonsExpireAfterTheirGrace)
{
    uitest::FixedClock clock(kNow);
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
        EventButtonInfo* button = add(map, c.kind, c.name, 10, c.start, kNow - c.endBeforeNow);
        ASSERT_NE(button, nullptr);
        anim::Player* target = button->player;
        target->retain();
        map->menuPlayer->addChildToPart("event_1", target, 0);
        map->refreshEventButtons(false);
        EXPECT_EQ(map->eventButtons.empty(), c.removed) << c.label;
        if (c.removed)
            EXPECT_EQ(target->getParent(), nullptr) << c.label;
        target->release();
        map->removeFromParent();
    }
}

TEST_F(EventButtonTest, NoButtonWithoutServerTimeAndNoEndNeverExpires)
{
    uitest::FixedClock clock(kNow, false);
    TestMap* map = makeMap(1);
    EXPECT_EQ(add(map, EventButtonInfo::KIND_EVENT, "ev", 1, kNow, kNow + kHour), nullptr);
    clock.hasTime = true;
    add(map, EventButtonInfo::KIND_EVENT, "ev", 1, 1, EventButtonInfo::kNoEnd);
    clock.now = std::numeric_limits<long long>::max() - 1;
    map->refreshEventButtons(false);
    EXPECT_EQ(map->eventButtons.size(), 1u);
}

TEST_F(EventButtonTest, TheMoreButtonFlaresWhenAButtonBeforeItFlares)
{
    uitest::FixedClock clock(kNow);
    TestMap* map = makeMap(1);
    for (int i = 0; i < 10; ++i)
        add(map, i == 3 ? EventButtonInfo::KIND_MISSION_EVENT : EventButtonInfo::KIND_EVENT, "e" + std::to_string(i),
            50, kNow, kNow + kHour);
    map->refreshEventButtons(false);
    const EventButtonInfo* more = map->findEventButtonOfKind(EventButtonInfo::KIND_MORE);
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->effectOn);

    features.rewards.insert("e3");
    map->refreshEventButtons(false);
    for (const EventButtonInfo* b : map->eventButtons)
        if (b->name == "e3")
            EXPECT_TRUE(b->effectOn);
    EXPECT_TRUE(more->effectOn);
    // Kinds without a flare never flare, whatever their event holds.
    features.rewards.insert("e0");
    map->refreshEventButtons(false);
    for (const EventButtonInfo* b : map->eventButtons)
        if (b->kind == EventButtonInfo::KIND_EVENT)
            EXPECT_FALSE(b->effectOn) << b->name;
    features.rewards.clear();
    map->refreshEventButtons(false);
    EXPECT_FALSE(more->effectOn);
}

} // namespace
} // namespace maptest
