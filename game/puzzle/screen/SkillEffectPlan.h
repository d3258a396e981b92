// What the skill cut-in's drawing commands show, worked out from the skill's result cells and
// value before anything is drawn: the moving effect along the cells, the chain laid over them
// and the coin digits. The window turns a plan into players and actions.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace skilleffect {

// The name of a side code of a cell (1 "up" ... 6 "up_left"); empty for 0 or any other code.
std::string directionName(int side);

// One step of the moving effect, each lasting the command's frame count.
struct MoveStep {
    // Played looping at the start of the step; empty: the effect keeps what it plays.
    std::string anime;
    // The result cell it moves to; -1: it stays where it is.
    int target = -1;
    bool fadeIn = false;
    bool fadeOut = false;
};

struct MovePlan {
    // False: nothing is drawn (no cells, or a command other than 21 and 31).
    bool drawn = false;
    // Played looping when the effect appears; empty for 31 over several cells, whose steps set it.
    std::string firstAnime;
    std::vector<MoveStep> steps;
};

// `direction(i)` is the side from result cell i to cell i + 1 (0 when they do not touch). A step
// toward a cell that does not touch keeps the animation the effect plays.
MovePlan planMovingEffect(
    const std::string& data, int command, int cellCount, const std::function<int(int from, int to)>& direction);

// One piece of the chain over the result cells.
struct ChainPiece {
    int cell = 0;
    std::string anime;
    int layer = 0;
    int delayFrames = 0;
};

// Empty (nothing drawn) for fewer than two cells or two consecutive cells that do not touch:
// the chain's art exists only for neighbours.
std::vector<ChainPiece> planChainEffect(
    const std::string& data, int cellCount, int frames, const std::function<int(int from, int to)>& direction);

struct CoinDigits {
    // Empty: nothing is shown (no coins).
    std::string anime;
    // Digit part and the cell it shows, from the units upwards, at most three.
    std::vector<std::pair<std::string, std::string>> cells;
};
CoinDigits planCoinDigits(int coins);

} // namespace skilleffect
