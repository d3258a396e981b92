// What the gacha's screens draw, read back from the frame: boxes of parts in frame pixels, the
// letters' outlines inside a box, and colours.
#pragma once

#include <algorithm>

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/CurrencyHeader.h"

#include <cstdlib>
#include <string>

namespace gachapixels {

inline int distance(const testsupport::Rgba& a, const testsupport::Rgba& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

inline testsupport::Rgba at(const testsupport::Frame& frame, float x, float y)
{
    return frame.at(static_cast<int>(x), static_cast<int>(y));
}

// Pixels of a colour (within the tolerance, summed over the channels) inside a box.
inline int pixelsNear(const testsupport::Frame& frame, const engine::Rect& box, const testsupport::Rgba& colour,
    int tolerance)
{
    int count = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
            if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height())
                count += distance(frame.at(x, y), colour) <= tolerance;
    return count;
}

// The tallest run of rows of the box holding a pixel near the colour: how tall letters of that
// colour stand there.
inline int inkRows(const testsupport::Frame& frame, const engine::Rect& box, const testsupport::Rgba& colour)
{
    int tallest = 0;
    int run = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        bool ink = false;
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()) && !ink; ++x)
            ink = x >= 0 && y >= 0 && x < frame.width() && y < frame.height() && distance(frame.at(x, y), colour) <= 60;
        run = ink ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// The dark rims the words are drawn with, counted inside a box: a word's letters stand there.
inline int outlinedPixelsIn(const testsupport::Frame& frame, const engine::Rect& box)
{
    int count = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height())
                continue;
            const testsupport::Rgba c = frame.at(x, y);
            count += c.r < 110 && c.g < 90 && c.b < 60;
        }
    return count;
}

// Empty when a number of a layout is drawn with the word that names it on its left, its letters
// drawn and clear of the digits; else what is wrong. The digit group is right-aligned: its digits
// (28 points apart, scaled with the group) end 14 points left of its origin.
inline std::string namedNumber(const testsupport::Frame& frame, anim::Player* layout, const std::string& word,
    const std::string& group)
{
    anim::CustomSprite* label = layout != nullptr ? layout->getPart(word) : nullptr;
    anim::Player* digits = layout != nullptr ? layout->getPartPlayer(group) : nullptr;
    if (label == nullptr || !label->isVisible() || digits == nullptr)
        return word + " or " + group + " missing";
    NumberSpriteCell* counter = featureroad::counterUnder(digits);
    if (counter == nullptr)
        return group + " holds no number";
    const engine::Rect box = featureroad::worldRect(label);
    if (outlinedPixelsIn(frame, box) < 40)
        return word + "'s letters are not drawn";
    const float origin = digits->convertToWorldSpace(engine::Vec2::ZERO).x;
    const float scale = digits->convertToWorldSpace(engine::Vec2(1, 0)).x - origin;
    const int count = static_cast<int>(std::to_string(counter->getTargetValue()).size());
    const float left = origin - (14 + 28 * count) * scale;
    if (left < box.getMaxX() - 2)
        return group + "'s digits begin at " + std::to_string(left) + ", under " + word + " ending at "
            + std::to_string(box.getMaxX());
    if (left - box.getMaxX() > 70)
        return group + " stands " + std::to_string(left - box.getMaxX()) + " points from its word " + word;
    return {};
}

} // namespace gachapixels
