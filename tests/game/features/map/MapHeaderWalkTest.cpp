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
#include "tests/support/LetterInk.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

struct Ink {
    int light = 0;
    int dark = 0;
};

// Pixels of a box of the frame that pass a test.
template <class Test> int pixelsWhere(const Frame& frame, const engine::Rect& box, Test test)
{
    int count = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
            count += test(frame.at(x, y)) ? 1 : 0;
    return count;
}

// Light (the letters' fill, however smoothly drawn) and dark (plate or outline) pixels inside a
// box of the frame.
Ink inkIn(const Frame& frame, const engine::Rect& box)
{
    Ink ink;
    ink.light = pixelsWhere(frame, box, [](const testsupport::Rgba& c) { return testsupport::isLetterFill(c.r, c.g, c.b); });
    ink.dark = pixelsWhere(
        frame, box, [](const testsupport::Rgba& c) { return c.r < 110 && c.g < 90 && c.b < 70 && c.a > 200; });
    return ink;
}

class HeaderWalk : public featureroad::FeatureWalkTest {
protected:
    HeaderWalk()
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

    anim::Player* headerPlayer()
    {
        MapHeaderUI* header = find<MapHeaderUI>();
        return header != nullptr ? header->getPlayer() : nullptr;
    }

    // Where a plus button's face is drawn.
    engine::Rect buttonBox(const char* button)
    {
        anim::Player* face = headerPlayer() != nullptr ? headerPlayer()->getPartPlayer(button) : nullptr;
        anim::CustomSprite* normal = face != nullptr ? face->getPart("normal") : nullptr;
        return normal != nullptr ? walk::drawnBox(normal) : engine::Rect();
    }

    // Every digit and separator the counter shows is drawn on the screen in the header's row,
    // tall enough to read at half size, and reads as a light glyph on dark; on its currency's
    // plate, between the currency's icon and its plus button.
    void expectLegible(NumberSpriteCell* counter, const Frame& frame, const char* what, const char* plate,
        const char* icon, const char* plus)
    {
        ASSERT_NE(headerPlayer(), nullptr);
        const engine::Rect plateBox = walk::drawnBox(headerPlayer()->getPart(plate));
        const engine::Rect iconBox = walk::drawnBox(headerPlayer()->getPart(icon));
        const engine::Rect plusBox = buttonBox(plus);
        ASSERT_GT(plusBox.size.width, 0.0f) << plus;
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
            const engine::Rect box = walk::drawnBox(part);
            SCOPED_TRACE(std::string(what) + " cell " + cell->name + " at " + std::to_string(box.getMinX()) + ","
                + std::to_string(box.getMinY()));
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), screen.width);
            EXPECT_LE(box.getMaxY(), screen.height) << "on the screen";
            EXPECT_GE(box.getMinY(), screen.height - 140) << "in the header's row at the top";
            EXPECT_GE(box.size.height, 30.0f) << "at least 15 window pixels tall";
            EXPECT_GE(box.getMinX(), plateBox.getMinX()) << "on the plate";
            EXPECT_LE(box.getMaxX(), plateBox.getMaxX()) << "on the plate";
            EXPECT_GE(box.getMinX(), iconBox.getMaxX()) << "right of the currency's icon";
            EXPECT_LE(box.getMaxX(), plusBox.getMinX()) << "left of the plus button";
            const Ink ink = inkIn(frame, box);
            EXPECT_GT(ink.light, std::string(cell->name) == front + "comma" ? 6 : 25) << "the glyph";
            EXPECT_GT(ink.dark, 60) << "the plate and outline around it";
        }
        EXPECT_GT(glyphs, 0) << what;
    }
};

class MapHeaderWalk : public HeaderWalk, public ::testing::WithParamInterface<Held> { };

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
    expectLegible(counterOn("num_header_coin"), frame, "coins", "ui_map_header_base_1", "ui_icon_header_coin",
        "button_common_plus_coin");
    expectLegible(counterOn("num_header_ruby"), frame, "rubies", "ui_map_header_base_3", "ui_icon_header_ruby",
        "button_common_plus_ruby");
}

INSTANTIATE_TEST_SUITE_P(Held, MapHeaderWalk, ::testing::ValuesIn(kHeld));

// Pixels of a box within 14 of a colour in every channel.
int pixelsNear(const Frame& frame, const engine::Rect& box, testsupport::Rgba colour)
{
    return pixelsWhere(frame, box, [colour](const testsupport::Rgba& c) {
        return std::abs(c.r - colour.r) <= 14 && std::abs(c.g - colour.g) <= 14 && std::abs(c.b - colour.b) <= 14;
    });
}

// Each of the four currencies says which it is: its icon drawn at the left end of its own plate,
// clear of its plus button, in the icon's own colour (columns: plate, icon part, plus button,
// what, a colour of its icon).
struct CurrencyPlate {
    const char* plate;
    const char* icon;
    const char* plus;
    const char* what;
    testsupport::Rgba colour;
};
const CurrencyPlate kPlates[] = {
    { "ui_map_header_base_1", "ui_icon_header_coin", "button_common_plus_coin", "coins", { 255, 225, 110, 255 } },
    { "ui_map_header_base_3", "ui_icon_header_ruby", "button_common_plus_ruby", "rubies", { 230, 40, 80, 255 } },
    { "ui_map_header_base_4", "ui_icon_header_clover", "button_common_plus_clover", "clovers", { 90, 190, 70, 255 } },
    { "ui_map_header_plate_dinner", "ui_icon_header_dinner", "button_common_plus_dinner", "dinner tickets",
        { 250, 170, 70, 255 } },
};

TEST_F(HeaderWalk, EachCurrencyShowsItsIconOnItsPlate)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    frames.steps(2);
    const Frame frame = Frame::readSurface();
    ASSERT_NE(headerPlayer(), nullptr);
    for (const CurrencyPlate& c : kPlates) {
        SCOPED_TRACE(c.what);
        anim::CustomSprite* icon = headerPlayer()->getPart(c.icon);
        ASSERT_TRUE(icon != nullptr && walk::isShown(icon));
        const engine::Rect iconBox = walk::drawnBox(icon);
        const engine::Rect plateBox = walk::drawnBox(headerPlayer()->getPart(c.plate));
        EXPECT_TRUE(plateBox.containsPoint(engine::Vec2(iconBox.getMidX(), iconBox.getMidY()))) << "on its plate";
        EXPECT_LT(iconBox.getMidX(), plateBox.getMidX()) << "at the plate's left end";
        EXPECT_LE(iconBox.getMaxX(), buttonBox(c.plus).getMinX()) << "clear of the plus button";
        EXPECT_GE(iconBox.size.height, 36.0f) << "at least 18 window pixels tall";
        EXPECT_GT(pixelsNear(frame, iconBox, c.colour), iconBox.size.width * iconBox.size.height * 0.05)
            << "drawn in its colour";
    }
    shot("header_icons");
}

// What stands for the clovers on their plate: no number, but the "full" word from 99,999 up and
// the endless sign while they are unlimited, in the room between the clover's icon and its plus
// button, clear of both, its letters tall enough to read (columns: case, clovers held, unlimited,
// the mark drawn, none when neither is).
struct CloverMark {
    const char* what;
    int clovers;
    bool unlimited;
    const char* drawn;
};

void PrintTo(const CloverMark& mark, std::ostream* out)
{
    *out << mark.what;
}

const CloverMark kCloverMarks[] = {
    { "full", 99999, false, "ui_txt_full" },
    { "one short of full", 99998, false, nullptr },
    { "unlimited", 99999, true, "ui_clover_endless" },
    { "unlimited with few", 3, true, "ui_clover_endless" },
};

class CloverMarkWalk : public HeaderWalk, public ::testing::WithParamInterface<CloverMark> { };

TEST_P(CloverMarkWalk, TheCloversMarkStandsWhereTheirNumberWouldReadably)
{
    const CloverMark c = GetParam();
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    PlayerData* me = ClientState::getInstance()->getPlayerData();
    me->setCloverDirect(c.clovers);
    me->setUnlimitedCloverEndTime(c.unlimited ? 4102444800000 : -1); // 2100
    frames.steps(3);
    const Frame frame = Frame::readSurface();
    shot(std::string("clovers_") + c.what);
    ASSERT_NE(headerPlayer(), nullptr);
    const fillcheck::Reading reading = fillcheck::read(director->getRunningScene());
    auto item = [&reading](const std::string& name) -> const fillcheck::Item* {
        for (const fillcheck::Item& i : reading.items)
            if (i.path.size() >= name.size() && i.path.compare(i.path.size() - name.size(), name.size(), name) == 0)
                return &i;
        return nullptr;
    };
    for (const char* mark : { "ui_txt_full", "ui_clover_endless" }) {
        SCOPED_TRACE(mark);
        const fillcheck::Item* drawn = item(mark);
        if (c.drawn == nullptr || std::string(c.drawn) != mark) {
            EXPECT_EQ(drawn, nullptr) << "not drawn";
            continue;
        }
        ASSERT_NE(drawn, nullptr) << "drawn";
        const fillcheck::Item* plate = item("ui_map_header_base_4");
        const fillcheck::Item* icon = item("ui_icon_header_clover");
        ASSERT_TRUE(plate != nullptr && icon != nullptr);
        const engine::Rect plus = buttonBox("button_common_plus_clover");
        const engine::Rect& box = drawn->box;
        EXPECT_GE(box.getMinX(), icon->box.getMaxX()) << "right of the clover's icon";
        EXPECT_LE(box.getMaxX(), plus.getMinX()) << "left of the plus button";
        EXPECT_GE(box.getMinY(), plate->box.getMinY()) << "on the plate";
        EXPECT_LE(box.getMaxY(), plate->box.getMaxY()) << "on the plate";
        if (std::string(mark) == "ui_txt_full") {
            EXPECT_GE(drawn->capHeight, featureroad::kLeastLetterHeight) << "letters at least 9 window pixels tall";
        }
        EXPECT_GE(box.size.height, featureroad::kLeastLetterHeight);
        const Ink ink = inkIn(frame, box);
        EXPECT_GT(ink.light, box.size.width * box.size.height * 0.1) << "its light fill";
        EXPECT_GT(ink.dark, box.size.width * box.size.height * 0.1) << "its dark rim and the plate";
    }
    if (const fillcheck::Item* plate = item("ui_map_header_base_4")) {
        for (const fillcheck::Item& i : reading.items)
            EXPECT_FALSE(i.type == fillcheck::Item::Number && i.box.intersectsRect(plate->box))
                << "a number on the clover's plate: " << i.path << " " << i.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Clovers, CloverMarkWalk, ::testing::ValuesIn(kCloverMarks));

class MapFooterWalk : public featureroad::FeatureWalkTest {
protected:
    MapFooterWalk()
        : FeatureWalkTest("map")
    {
    }
};

// The footer's activity-ticket count is drawn just above the activity button's right half, not
// across its top edge nor over a neighbour, under the ticket's icon.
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
    const engine::Rect face = walk::drawnBox(button->getChildPlayer()->getPart("normal"));
    int drawn = 0;
    for (int i = 0; i < digits->getPartCount(); ++i) {
        anim::CustomSprite* part = digits->getPartByIndex(i);
        if (part == nullptr || !walk::isShown(part) || !part->getState().visible)
            continue;
        const engine::Rect box = walk::drawnBox(part);
        if (box.size.width <= 0)
            continue;
        ++drawn;
        EXPECT_GE(box.getMidX(), face.getMidX()) << "right half of the button";
        EXPECT_LE(box.getMidX(), face.getMaxX());
        EXPECT_GE(box.getMinY(), face.getMaxY() - 2.0f) << "above the button, not across its top";
        EXPECT_LE(box.getMinY(), face.getMaxY() + 20.0f) << "close enough to tell of it";
    }
    EXPECT_GT(drawn, 0);
    // The count names what it counts: the ticket's icon stands over its last digit, clear of it.
    anim::CustomSprite* icon = badgePlayer->getPart("ui_icon_ticket");
    ASSERT_TRUE(icon != nullptr && walk::isShown(icon)) << "the ticket's icon beside the count";
    const engine::Rect iconBox = walk::drawnBox(icon);
    const engine::Rect digitsBox = walk::digitsBox(count);
    EXPECT_GE(iconBox.size.height, 24.0f) << "at least 12 window pixels tall";
    EXPECT_GE(iconBox.getMinY(), digitsBox.getMaxY() - 2.0f) << "above the digits, not over them";
    EXPECT_LE(iconBox.getMinY() - digitsBox.getMaxY(), 12.0f) << "close enough to name them";
    EXPECT_TRUE(iconBox.getMaxX() >= digitsBox.getMinX() && iconBox.getMinX() <= digitsBox.getMaxX())
        << "over the count, not beside another button";
    shot("footer_activity_count");
}

} // namespace
