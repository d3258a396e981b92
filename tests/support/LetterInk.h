// Where the words of our content have letters: the words tool fills each letter white inside a
// dark brown rim, and a word drawn at the size it is shown, then scaled, blends the two at every
// letter's edge. A colour is the letters' fill when it lies on that blend nearer the white than
// the rim: the half-way point is where an edge stands however smoothly it is drawn, and a plate of
// another colour is not the word's own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testsupport {

// The words tool's rim colour.
constexpr int kLetterRim[3] = { 70, 45, 20 };

// How far a colour stands along the blend from white (0) to the rim (1), and how far off the blend
// it lies (the largest channel's difference).
struct OnLetterBlend {
    double along = 0;
    double off = 0;
};

inline OnLetterBlend onLetterBlend(int r, int g, int b)
{
    const int c[3] = { r, g, b };
    double dot = 0, length = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = 255 - kLetterRim[i];
        dot += (255 - c[i]) * d;
        length += d * d;
    }
    OnLetterBlend out;
    out.along = dot / length;
    for (int i = 0; i < 3; ++i)
        out.off = std::max(out.off, std::fabs(c[i] - (255 - out.along * (255 - kLetterRim[i]))));
    return out;
}

// NOTE: near white the blend runs close to light greys, and a pale grey plate's own blend with the
// rim lies on it: on a plate that pale, only the rim around the fill tells it apart (see
// tallestLetterRun), and letters measure up to the rim's width taller.
inline bool isLetterFill(int r, int g, int b, double leastWhite = 0.5)
{
    const OnLetterBlend at = onLetterBlend(r, g, b);
    return at.along <= 1 - leastWhite && at.off <= 6;
}

inline bool isLetterRim(int r, int g, int b)
{
    const OnLetterBlend at = onLetterBlend(r, g, b);
    return at.along >= 0.8 && at.off <= 24;
}

// The tallest run of rows from y0 to y1 (x from x0 to x1) holding letters: a fill pixel the rim
// encloses within a few pixels, on both sides across or both above and below, as it encloses a
// letter's strokes; a pale plate beside a word's rim is outside it. `frame` gives at(x, y) with
// .r, .g, .b, and width() and height().
template <class Pixels>
int tallestLetterRun(const Pixels& frame, int x0, int x1, int y0, int y1)
{
    constexpr int kReach = 12;
    auto rimWithin = [&](int x, int y, int dx, int dy) {
        for (int d = 1; d <= kReach; ++d) {
            const int px = x + d * dx, py = y + d * dy;
            if (px < 0 || py < 0 || px >= frame.width() || py >= frame.height())
                return false;
            const auto c = frame.at(px, py);
            if (isLetterRim(c.r, c.g, c.b))
                return true;
        }
        return false;
    };
    auto enclosed = [&](int x, int y) {
        return (rimWithin(x, y, 1, 0) && rimWithin(x, y, -1, 0)) || (rimWithin(x, y, 0, 1) && rimWithin(x, y, 0, -1));
    };
    int tallest = 0;
    int run = 0;
    for (int y = y0; y < y1; ++y) {
        bool ink = false;
        for (int x = x0; x < x1 && !ink; ++x) {
            const auto c = frame.at(x, y);
            ink = isLetterFill(c.r, c.g, c.b) && enclosed(x, y);
        }
        run = ink ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

} // namespace testsupport
