// The map header's coins and rubies as a person sees them: drawn in the header's row at the top
// of the screen, light digits on a dark plate, tall enough to read in the window (half the
// design size), with a comma between thousands and nothing drawn where no separator belongs.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/map/MapHeaderUI.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using testsupport::Frame;

struct Held {
    int coins;
    int rubies;
};

void PrintTo(const Held& held, std::ostream* out)
{
    *out << held.coins << " coins, " << held.rubies << " rubies";
}

// Columns: coins held, rubies held (the header's caps are 99999999 and 9999).
const Held kHeld[] = {
    { 0, 7 },
    { 1100, 50 },
    { 1234567, 9999 },
    { 99999999, 1000 },
};

// The screen box (engine coordinates, origin lower left) a shown part's cell is drawn in.
engine::Rect drawnBox(anim::CustomSprite* part)
{
    const engine::Size size = part->getContentSize();
    const engine::Vec2 a = part->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = part->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

struct Ink {
    int light = 0;
    int dark = 0;
};

// Light (glyph) and dark (plate or outline) pixels inside a box of the frame.
Ink inkIn(const Frame& frame, const engine::Rect& box)
{
    Ink ink;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            ink.light += c.r > 220 && c.g > 220 && c.b > 220;
            ink.dark += c.r < 110 && c.g < 90 && c.b < 70 && c.a > 200;
        }
    return ink;
}

class MapHeaderWalk : public featureroad::FeatureWalkTest, public ::testing::WithParamInterface<Held> {
protected:
    MapHeaderWalk()
        : FeatureWalkTest("map")
    {
    }

    NumberSpriteCell* counterOn(const char* part)
    {
        MapHeaderUI* header = find<MapHeaderUI>();
        anim::CustomSprite* holder
            = header != nullptr && header->getPlayer() != nullptr ? header->getPlayer()->getPart(part) : nullptr;
        return walk::counterUnder(holder);
    }

    // Every digit and separator the counter shows is drawn on the screen in the header's row,
    // tall enough to read at half size, and reads as a light glyph on dark.
    void expectLegible(NumberSpriteCell* counter, const Frame& frame, const char* what)
    {
        ASSERT_NE(counter, nullptr) << what;
        anim::Player* digits = counter->getDigitPlayer();
        ASSERT_NE(digits, nullptr) << what;
        const std::string front = NumberSpriteCell::cellStyle(counter->style).frontPrefix;
        const engine::Size screen = director->getWinSize();
        int glyphs = 0;
        for (int i = 0; i < digits->getPartCount(); ++i) {
            anim::CustomSprite* part = digits->getPartByIndex(i);
            if (part == nullptr || !walk::isShown(part) || !part->getState().visible)
                continue;
            const anim::CellEntry* cell = digits->getResourceSet()->getReference(part->getState().cellIndex);
            if (cell == nullptr || std::string(cell->name).rfind(front, 0) != 0)
                continue;
            ++glyphs;
            const engine::Rect box = drawnBox(part);
            SCOPED_TRACE(std::string(what) + " cell " + cell->name + " at " + std::to_string(box.getMinX()) + ","
                + std::to_string(box.getMinY()));
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), screen.width);
            EXPECT_LE(box.getMaxY(), screen.height) << "on the screen";
            EXPECT_GE(box.getMinY(), screen.height - 140) << "in the header's row at the top";
            EXPECT_GE(box.size.height, 30.0f) << "at least 15 window pixels tall";
            const Ink ink = inkIn(frame, box);
            EXPECT_GT(ink.light, std::string(cell->name) == front + "comma" ? 6 : 25) << "the glyph";
            EXPECT_GT(ink.dark, 60) << "the plate and outline around it";
        }
        EXPECT_GT(glyphs, 0) << what;
    }
};

TEST_P(MapHeaderWalk, CoinsAndRubiesAreDrawnLegiblyInTheTopRowWithCommas)
{
    const Held held = GetParam();
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    PlayerData* me = ClientState::getInstance()->getPlayerData();
    me->setCoin(held.coins);
    me->setRuby(held.rubies, held.rubies);
    // As a purchase or a received gift tells the header.
    engine::EventDispatcher* events = director->getEventDispatcher();
    events->dispatchCustomEvent("event_UpdateCoin");
    events->dispatchCustomEvent("event_UpdateRuby");
    ASSERT_TRUE(runUntil([this, held] {
        return walk::drawnDigits(counterOn("num_header_coin")) == walk::grouped(held.coins)
            && walk::drawnDigits(counterOn("num_header_ruby")) == walk::grouped(held.rubies);
    })) << "drawn coins "
        << walk::drawnDigits(counterOn("num_header_coin")) << ", rubies "
        << walk::drawnDigits(counterOn("num_header_ruby"));
    frames.steps(2);
    const Frame frame = Frame::readSurface();
    shot("header_" + std::to_string(held.coins));
    expectLegible(counterOn("num_header_coin"), frame, "coins");
    expectLegible(counterOn("num_header_ruby"), frame, "rubies");
}

INSTANTIATE_TEST_SUITE_P(Held, MapHeaderWalk, ::testing::ValuesIn(kHeld));

class MapFooterWalk : public featureroad::FeatureWalkTest {
protected:
    MapFooterWalk()
        : FeatureWalkTest("map")
    {
    }
};

// The footer's activity-ticket count is drawn on the corner of the activity button, not over a
// neighbour.
TEST_F(MapFooterWalk, TheActivityTicketCountIsDrawnOnItsButton)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    anim::CustomSprite* badge = findPart("badge_qurokatu_count");
    anim::CustomSprite* button = findPart("button_all_foot_qurokatu");
    ASSERT_TRUE(badge != nullptr && button != nullptr) << "the activity button and its badge show";
    anim::Player* badgePlayer = badge->getChildPlayer();
    anim::CustomSprite* holder = badgePlayer != nullptr ? badgePlayer->getPart("num_set_right_num_5digit_1") : nullptr;
    NumberSpriteCell* count = walk::counterUnder(holder);
    ASSERT_NE(count, nullptr) << "the ticket count";
    EXPECT_FALSE(walk::drawnDigits(count).empty());
    anim::Player* digits = count->getDigitPlayer();
    const engine::Rect face = drawnBox(button->getChildPlayer()->getPart("normal"));
    int drawn = 0;
    for (int i = 0; i < digits->getPartCount(); ++i) {
        anim::CustomSprite* part = digits->getPartByIndex(i);
        if (part == nullptr || !walk::isShown(part) || !part->getState().visible)
            continue;
        const engine::Rect box = drawnBox(part);
        if (box.size.width <= 0)
            continue;
        ++drawn;
        EXPECT_GE(box.getMidX(), face.getMidX()) << "right half of the button";
        EXPECT_LE(box.getMidX(), face.getMaxX());
        EXPECT_GE(box.getMidY(), face.getMidY()) << "upper half of the button";
        EXPECT_LE(box.getMidY(), face.getMaxY() + box.size.height / 2);
    }
    EXPECT_GT(drawn, 0);
    shot("footer_activity_count");
}

} // namespace
