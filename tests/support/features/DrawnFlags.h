// The game's flags as a player sees them drawn: a brown pole with a banner at its top right, the
// banner's colour the flag's look (red, blue on the event map, gold for the high mark, purple for
// the rainbow); the place of a flag not held is a grey pole with a hollow banner. Read from the
// pixels of a frame in a box (frame pixels, origin lower left), pole by pole, left to right.
#pragma once

#include "engine/math/CCGeometry.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FillCheck.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace featureroad {

enum class FlagLook { Empty, Red, Event, High, Rainbow };

inline const char* flagLookName(FlagLook look)
{
    switch (look) {
    case FlagLook::Empty:
        return "empty";
    case FlagLook::Red:
        return "red";
    case FlagLook::Event:
        return "blue";
    case FlagLook::High:
        return "gold";
    case FlagLook::Rainbow:
        return "purple";
    }
    return "";
}

// What a count of flags (a stage record's, or a play's rank) shows: how many places are filled and
// in which look. Counts 4 and 5 are the three flags in the high and the rainbow look; the event
// map's three flags are blue.
struct FlagRank {
    int held = 0;
    FlagLook look = FlagLook::Red;
};

inline FlagRank flagRankOf(int flags, bool eventMode)
{
    if (flags >= 5)
        return { 3, FlagLook::Rainbow };
    if (flags == 4)
        return { 3, FlagLook::High };
    if (flags == 3)
        return { 3, eventMode ? FlagLook::Event : FlagLook::Red };
    return { std::max(0, flags), FlagLook::Red };
}

// "2 red, 1 empty": the looks read, in order, counted.
inline std::string describeFlags(const std::vector<FlagLook>& flags)
{
    std::string out;
    for (std::size_t i = 0; i < flags.size();) {
        std::size_t j = i;
        while (j < flags.size() && flags[j] == flags[i])
            ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(j - i) + " " + flagLookName(flags[i]);
        i = j;
    }
    return out.empty() ? "no flag" : out;
}

// The places a rank fills, as describeFlags says them: the flags held, then the empty places.
inline std::string describeRank(const FlagRank& rank, int places)
{
    std::vector<FlagLook> looks(static_cast<std::size_t>(rank.held), rank.look);
    looks.resize(static_cast<std::size_t>(std::max(places, rank.held)), FlagLook::Empty);
    return describeFlags(looks);
}

namespace drawnflags {

struct Colour {
    int r, g, b;
};
constexpr Colour kPole { 90, 60, 30 };
constexpr Colour kEmptyPole { 185, 175, 160 };
constexpr Colour kEmptyRing { 150, 140, 125 };
constexpr struct {
    FlagLook look;
    Colour colour;
} kBanners[] = { { FlagLook::Red, { 230, 60, 60 } }, { FlagLook::Event, { 60, 130, 230 } },
    { FlagLook::High, { 250, 200, 30 } }, { FlagLook::Rainbow, { 190, 90, 230 } } };

inline bool near(const testsupport::Rgba& c, Colour want, int tolerance)
{
    return c.a > 200 && std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance
        && std::abs(c.b - want.b) <= tolerance;
}

} // namespace drawnflags

// The flags drawn in the box, left to right. A pole is a run of columns each holding a tall
// stroke of the pole's colour; its banner is the colour that fills most of the columns just right
// of the pole's upper half, none of the looks' colours for an empty place.
inline std::vector<FlagLook> flagsIn(const testsupport::Frame& frame, const engine::Rect& box)
{
    using namespace drawnflags;
    const int x0 = std::max(0, static_cast<int>(box.getMinX()));
    const int x1 = std::min(frame.width(), static_cast<int>(box.getMaxX()) + 1);
    const int y0 = std::max(0, static_cast<int>(box.getMinY()));
    const int y1 = std::min(frame.height(), static_cast<int>(box.getMaxY()) + 1);
    // The tallest stroke of a colour down a column: its length and where its top is.
    const auto stroke = [&frame, y0, y1](int x, Colour colour, int& top) {
        int best = 0, run = 0;
        for (int y = y0; y < y1; ++y) {
            run = near(frame.at(x, y), colour, 24) ? run + 1 : 0;
            if (run > best) {
                best = run;
                top = y;
            }
        }
        return best;
    };
    // A pole stands at least 30 pixels: the bar's flags are four fifths of the map's 50.
    constexpr int kLeastPole = 30;
    std::vector<FlagLook> flags;
    for (int x = x0; x < x1;) {
        int top = 0;
        bool empty = false;
        if (stroke(x, kPole, top) < kLeastPole) {
            empty = stroke(x, kEmptyPole, top) >= kLeastPole;
            if (!empty) {
                ++x;
                continue;
            }
        }
        const int poleTop = top;
        int end = x;
        while (end + 1 < x1 && stroke(end + 1, empty ? kEmptyPole : kPole, top) >= kLeastPole)
            ++end;
        // The banner hangs right of the pole from its top down, two fifths of the pole's height.
        int counts[4] = {};
        int ring = 0;
        for (int bx = end + 1; bx < std::min(x1, end + 1 + 24); ++bx)
            for (int by = std::max(y0, poleTop - 16); by <= poleTop; ++by) {
                const testsupport::Rgba c = frame.at(bx, by);
                for (int k = 0; k < 4; ++k)
                    counts[k] += near(c, kBanners[k].colour, 30) ? 1 : 0;
                ring += near(c, kEmptyRing, 20) ? 1 : 0;
            }
        const int* most = std::max_element(counts, counts + 4);
        if (*most >= 40)
            flags.push_back(kBanners[most - counts].look);
        else if (empty || ring > 0)
            flags.push_back(FlagLook::Empty);
        x = end + 1;
    }
    return flags;
}

// The box of the pictures of a reading whose paths match `parts` (the places a screen draws its
// flags on): empty when none is drawn.
inline engine::Rect flagsBox(const fillcheck::Reading& reading, const std::string& parts)
{
    const std::regex pattern(parts);
    engine::Rect box;
    for (const fillcheck::Item& item : reading.items)
        if (item.type == fillcheck::Item::Picture && std::regex_search(item.path, pattern))
            box = box.size.width <= 0 ? item.box : box.unionWithRect(item.box);
    return box;
}

} // namespace featureroad
