// Digit-image numbers on a player with five digit positions: leading zeros, hidden positions,
// counting one step a frame, the minus sign, styles without back images and the lowest int.
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"

#include "tests/anim/AnimTestSupport.h"

#include <climits>
#include <string>

namespace {

// Cell map "ui_num": ui_num_28_w_0..9 are cells 0-9, ui_num_28_b_0..9 cells 10-19.
std::string digitsProject()
{
    std::string cells;
    // The kind is the outer loop, and that order produces the indexes named above: digit 7 is cell
    // 7 for w and cell 17 for b. The helpers shown and back rely on it.
    for (const char* kind : { "w", "b" })
        for (int d = 0; d < 10; ++d)
            cells += std::string(cells.empty() ? "" : ",") + R"({"name": "ui_num_28_)" + kind + "_" + std::to_string(d)
                + R"(", "x": )" + std::to_string(d * 4) + R"(, "w": 4, "h": 4})";
    std::string parts = R"({"name": "root"})";
    std::string initial;
    // Position 1 is the ones digit and stands furthest right: x = 100 - 1 * 20 = 80, down to x = 0
    // for position 5. Every position has a front part w and a back part b.
    for (int p = 1; p <= 5; ++p) {
        for (const char* kind : { "w", "b" }) {
            const std::string name = std::string("ui_num_") + kind + "_" + std::to_string(p);
            parts += R"(, {"name": ")" + name + R"("})";
            initial += std::string(initial.empty() ? "" : ",") + "\"" + name
                + R"(": {"cell": "ui_num/ui_num_28_w_0", "x": )" + std::to_string(100 - p * 20) + "}";
        }
    }
    // Only position 4, the thousands, has comma parts.
    parts += R"(, {"name": "ui_num_w_4_comma"}, {"name": "ui_num_b_4_comma"})";
    return R"({"cellMaps": [{"name": "ui_num", "image": "n.png", "shape": {"width": 64, "height": 8, "color": [255, 255, 255, 255]},
        "cells": [)"
        + cells + R"(]}],
      "packs": [{"name": "num", "parts": [)"
        + parts + R"(],
        "animations": [{"name": "five", "frames": 2, "initial": {)"
        + initial + "}}]}]}";
}

// The minus sign comes from a project of its own, played by a separate player that the cell places
// beside the digits.
const char* kMinusProject
    = R"({"cellMaps": [{"name": "m", "image": "m.png", "shape": {"width": 8, "height": 8, "color": [0, 0, 0, 255]},
    "cells": [{"name": "minus", "w": 8, "h": 2}]}],
  "packs": [{"name": "num_set_right", "parts": [{"name": "root"}, {"name": "bar"}],
    "animations": [{"name": "num_minus", "frames": 1, "initial": {"bar": {"cell": "m/minus"}}}]}]})";

class NumberSpriteCellTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("digits", digitsProject())), "digits");
        ASSERT_EQ(registry()->addData(project("ui_num_all", kMinusProject)), "ui_num_all");
        host = player("digits");
        host->play("num/five", 0, 0);
        // The cell fills %d with a position number to find its parts, for example ui_num_w_1 for
        // the ones. It writes to the host's parts, so the host already plays the animation that
        // has them.
        cell = NumberSpriteCell::create(host, "ui_num_w_%d", "ui_num_b_%d");
        ASSERT_NE(cell, nullptr);
        cell->style = 4;
        cell->formatKind = 1;
        // The host owns the cell from here on, so the fixture keeps plain pointers and releases
        // nothing.
        host->addChild(cell);
    }

    // What position p shows: its front cell's digit, or -1 when hidden.
    int shown(int p)
    {
        anim::PartStateInfo info;
        // An unknown part name counts as a failure here, so a misspelt part cannot pass for a
        // hidden position.
        EXPECT_TRUE(host->getPartState(info, "ui_num_w_" + std::to_string(p)));
        return info.visible ? info.cellIndex : -1;
    }
    int back(int p)
    {
        anim::PartStateInfo info;
        EXPECT_TRUE(host->getPartState(info, "ui_num_b_" + std::to_string(p)));
        // Back digits start at cell 10, so cell 12 reads as 2.
        return info.visible ? info.cellIndex - 10 : -1;
    }
    // Reads the positions from left to right, 5 down to 1, with a dot for a hidden one: 42 gives
    // "...42".
    std::string row()
    {
        std::string s;
        for (int p = 5; p >= 1; --p)
            s += shown(p) < 0 ? "." : std::to_string(shown(p));
        return s;
    }

    anim::Player* host = nullptr;
    NumberSpriteCell* cell = nullptr;
};

TEST_F(NumberSpriteCellTest, DigitsLeadingZerosAndHiddenPositions)
{
    // Zero still has one digit to show; it must not be dropped as a leading zero.
    cell->setNumber(0);
    EXPECT_EQ(row(), "....0");
    cell->setNumber(42);
    EXPECT_EQ(row(), "...42");
    EXPECT_EQ(back(1), 2);
    EXPECT_EQ(back(3), -1);
    // The new minimum takes effect with the next setNumber, which is why 42 is set again: five
    // digits are now required, so three zeros fill the front.
    cell->minDigits = 5;
    cell->setNumber(42);
    EXPECT_EQ(row(), "00042");
    cell->minDigits = 1;
    cell->setNumber(1234);
    EXPECT_EQ(row(), ".1234");
    anim::PartStateInfo comma;
    ASSERT_TRUE(host->getPartState(comma, "ui_num_w_4_comma"));
    // 1234 reaches the thousands position, so its comma is shown too.
    EXPECT_TRUE(comma.visible);
    cell->setNumber(9876543); // more digits than positions: the positions there are
    EXPECT_EQ(row(), "76543");

    cell->style = 6; // no back images
    // The front digits are still drawn in this style; only the back parts of both positions are
    // hidden.
    cell->setNumber(42);
    EXPECT_EQ(back(1), -1);
    EXPECT_EQ(back(2), -1);
}

TEST_F(NumberSpriteCellTest, CountingOneStepAFrame)
{
    cell->setNumber(0);
    // The deferred call only sets the goal, and each update then takes one step whose size depends
    // on the distance left. The first distance is 12, a step of 3; from 9 on it is 1, so the tenth
    // update reaches 12 and the last two change nothing.
    cell->setNumberDeferred(12);
    std::vector<int> seen;
    for (int frame = 0; frame < 12; ++frame) {
        cell->update(1.0f / 60);
        seen.push_back(cell->getShownValue());
    }
    EXPECT_EQ(seen, (std::vector<int> { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12 }));
    EXPECT_EQ(row(), "...12");

    // Far-apart values: no overflow in the difference.
    cell->setNumber(INT_MIN);
    cell->setNumberDeferred(INT_MAX);
    cell->update(1.0f / 60);
    // The distance is 4294967295, which does not fit an int; computed wider, it gives the largest
    // upward step.
    EXPECT_EQ(cell->getShownValue(), INT_MIN + 333331);

    // The size of a step grows with the number of digits in the distance, 12 giving 3 and 999999
    // giving 233331. It stops growing at 333331 going up but already at -3331 going down, so the
    // two directions are not mirror images. The last two rows lie outside the range of int.
    const std::pair<long long, long long> steps[]
        = { { 1000000, 333331 }, { 999999, 233331 }, { 12, 3 }, { 9, 1 }, { 1, 1 }, { 0, 0 }, { -1, -1 }, { -10, -3 },
              { -10000, -3331 }, { -5000000000LL, -3331 }, { 5000000000LL, 333331 } };
    for (const auto& [diff, step] : steps)
        EXPECT_EQ(NumberSpriteCell::countStep(diff), step) << diff;
}

TEST_F(NumberSpriteCellTest, MinusSignLeftOfTheLastBackPart)
{
    // The digits show the magnitude, and the sign is left to the separate player.
    cell->setNumber(-5);
    EXPECT_EQ(row(), "....5");
    ASSERT_NE(cell->getMinusPlayer(), nullptr);
    EXPECT_TRUE(cell->getMinusPlayer()->isVisible());
    anim::PartStateInfo ones;
    ASSERT_TRUE(host->getPartState(ones, "ui_num_b_1"));
    // With one digit, position 1 is the leftmost back part in use, and the sign stands 28 to the
    // left of it.
    EXPECT_FLOAT_EQ(cell->getMinusPlayer()->getPositionX(), ones.x - 28);
    // The host's frame follows the sign of the number, 1 for negative and 0 otherwise, which is
    // why the digits animation has two frames.
    EXPECT_EQ(host->getFrameNo(), 1);

    cell->setNumber(5);
    EXPECT_FALSE(cell->getMinusPlayer()->isVisible());
    EXPECT_EQ(host->getFrameNo(), 0);

    // The magnitude is 2147483648, of which five positions show the last five digits.
    cell->setNumber(INT_MIN); // its magnitude does not fit an int
    EXPECT_EQ(row(), "83648");
}

// Group parts per digit count, with or without the one-digit group.
std::string groupsProject(bool withOne)
{
    std::string parts = R"({"name": "root"})";
    // Without the one-digit group the parts start at two digits, which forces a choice for
    // one-digit numbers.
    for (int d = withOne ? 1 : 2; d <= 4; ++d)
        parts += R"(, {"name": "num_set_right_num_)" + std::to_string(d) + R"(digit_1"})";
    return R"({"packs": [{"name": "g", "parts": [)" + parts + R"(], "animations": [{"name": "a", "frames": 1}]}]})";
}

TEST_F(NumberSpriteCellTest, PartHostedNumbersPickTheGroupOfTheirLength)
{
    ASSERT_EQ(registry()->addData(project("groups1", groupsProject(true))), "groups1");
    ASSERT_EQ(registry()->addData(project("groups2", groupsProject(false))), "groups2");
    anim::Player* withOne = player("groups1");
    anim::Player* withoutOne = player("groups2");
    withOne->play("g/a", 0, 0);
    withoutOne->play("g/a", 0, 0);

    // Joins the numbers of all groups in use into one value: 2 means only the two-digit group, 23
    // would mean two groups at once and 0 none. A group is in use when it holds a number and its
    // part is visible.
    auto shownGroup = [](anim::Player* p) {
        int shown = 0;
        for (int d = 1; d <= 4; ++d) {
            const std::string name = "num_set_right_num_" + std::to_string(d) + "digit_1";
            if (!p->getPart(name))
                continue;
            anim::Player* child = p->getPartPlayer(name);
            if (child->getChildByName("NumberSprite") && p->getPart(name)->isVisible())
                shown = shown * 10 + d;
        }
        return shown;
    };
    // The length is that of the magnitude, so -5 goes to group 1. Zero goes to group 2 even though
    // a one-digit group exists.
    const std::pair<int, int> withOneCases[] = { { 7, 1 }, { 0, 2 }, { 10, 2 }, { 999, 3 }, { 1000, 4 }, { -5, 1 } };
    for (const auto& [number, group] : withOneCases) {
        // The part players last through the whole loop, so the number of the previous case is
        // removed first; otherwise its group could be counted again.
        for (int d = 1; d <= 4; ++d)
            withOne->getPartPlayer("num_set_right_num_" + std::to_string(d) + "digit_1")->removeAllChildren();
        CommonUtil::setDigitPartNumber(withOne, number, "num_set_right_num_%ddigit_1", 4);
        withOne->pauseAtFrame(0);
        EXPECT_EQ(shownGroup(withOne), group) << number;
    }
    // With no group for one digit, 7 goes to the next larger one.
    CommonUtil::setDigitPartNumber(withoutOne, 7, "num_set_right_num_%ddigit_1", 4);
    withoutOne->pauseAtFrame(0);
    EXPECT_EQ(shownGroup(withoutOne), 2);

    // One "NumberSprite" child a host, showing the last number; a null host changes nothing.
    EXPECT_EQ(CommonUtil::addNumberSprite(nullptr, 5, 4), nullptr);
    NumberSpriteCell* first = CommonUtil::addNumberSprite(host, 12, 4);
    // A second number replaces the child of the first instead of standing beside it, so repeated
    // calls do not pile up nodes on the host.
    NumberSpriteCell* second = CommonUtil::addNumberSprite(host, 345, 4);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    int named = 0;
    for (engine::Node* child : host->getChildren())
        named += child->getName() == "NumberSprite";
    EXPECT_EQ(named, 1);
    EXPECT_EQ(row(), "..345");
}

// Every number style names its animation and front parts; the last one is the fest time.
TEST(NumberPartStyles, EveryRowIsFilledToTheLast)
{
    // A row left unfilled shows up here as a null name or a cellStyle below 4, with its index in
    // the message.
    for (int style = 0; style < CommonUtil::kNumberPartStyleCount; ++style) {
        const CommonUtil::NumberPartStyle& row = CommonUtil::numberPartStyle(style);
        ASSERT_NE(row.packName, nullptr) << style;
        ASSERT_NE(row.animeName, nullptr) << style;
        ASSERT_NE(row.frontFormat, nullptr) << style;
        ASSERT_NE(row.backFormat, nullptr) << style;
        EXPECT_GE(row.cellStyle, 4) << style;
    }
    // Checking a fixed index also guards the order: a row inserted before it would shift every
    // later style.
    EXPECT_STREQ(CommonUtil::numberPartStyle(31).animeName, "num_time_fes");
}

} // namespace
