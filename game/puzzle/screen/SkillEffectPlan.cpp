/*
 * Turns result cells and a coin count into plain lists of animation names, targets and delays,
 * without creating any player. Both cell planners get the side between two cells from the caller's
 * callback and put it through directionName, whose empty string means "not neighbours". The moving
 * effect tolerates such a gap and keeps its animation, while the chain gives up as a whole. No
 * state is kept between calls.
 */
#include "game/puzzle/screen/SkillEffectPlan.h"

#include <algorithm>

namespace skilleffect {

std::string directionName(int side)
{
    static const char* const kNames[] = { "up", "up_right", "down_right", "down", "down_left", "up_left" };
    // Codes count from 1, so 1 reads kNames[0] and 6 reads kNames[5].
    return side >= 1 && side <= 6 ? kNames[side - 1] : std::string();
}

MovePlan planMovingEffect(
    const std::string& data, int command, int cellCount, const std::function<int(int from, int to)>& direction)
{
    MovePlan plan;
    if (cellCount < 1 || (command != 21 && command != 31))
        return plan;
    plan.drawn = true;
    const std::string effect = data + "_effect/";
    if (cellCount == 1) {
        plan.firstAnime = effect + (command == 21 ? "effect" : "up");
        // With one cell there is nowhere to go: one step fades in on the spot and the next fades
        // out.
        plan.steps.push_back({ {}, -1, true, false });
        plan.steps.push_back({ {}, -1, false, true });
        return plan;
    }
    if (command == 21)
        plan.firstAnime = effect + "effect";
    const int last = cellCount - 1;
    // Four cells give the targets 1, 2, 3, 3, with a fade-in on the first step and a fade-out on
    // the last two. Two cells give 1, 1.
    for (int i = 0; i < cellCount; ++i) {
        MoveStep step;
        if (command == 31 && i < last) {
            const std::string side = directionName(direction ? direction(i, i + 1) : 0);
            if (!side.empty())
                step.anime = effect + side;
        }
        if (i == 0) {
            step.fadeIn = true;
            step.target = 1;
        } else if (i < cellCount - 2) {
            step.target = i + 1;
        } else {
            // The last two steps both end on the last cell; the second only fades.
            step.fadeOut = true;
            step.target = last;
        }
        plan.steps.push_back(step);
    }
    return plan;
}

std::vector<ChainPiece> planChainEffect(
    const std::string& data, int cellCount, int frames, const std::function<int(int from, int to)>& direction)
{
    std::vector<ChainPiece> pieces;
    if (cellCount < 2 || !direction)
        return pieces;
    // Both ways are checked before any piece is made, because inner cells also ask for the side
    // back to the previous cell. Past this loop no name can come out empty.
    for (int i = 0; i + 1 < cellCount; ++i)
        if (directionName(direction(i, i + 1)).empty() || directionName(direction(i + 1, i)).empty())
            return pieces;
    const std::string ground = data + "_eff_3/";
    const std::string link = data + "_eff_4/";
    const int step = std::max(frames, 0);
    long long delay = 0;
    for (int i = 0; i < cellCount; ++i, delay += step) {
        // Cell i starts i * step frames in: 5 frames and three cells give 0, 5, 10. The sum is
        // 64-bit and capped, so the cast cannot overflow.
        const int at = static_cast<int>(std::min<long long>(delay, 1 << 30));
        if (i == cellCount - 1) {
            pieces.push_back({ i, ground + "end", 0, at });
            pieces.push_back({ i, link + "end_" + directionName(direction(i - 1, i)), 2, at });
        } else if (i == 0) {
            const std::string side = directionName(direction(0, 1));
            pieces.push_back({ i, ground + side, 0, at });
            pieces.push_back({ i, link + "begin_" + side, 3, at });
        } else {
            const int next = direction(i, i + 1);
            const int previous = direction(i, i - 1);
            pieces.push_back({ i, ground + directionName(next), 0, at });
            // The smaller code is named first, so a link has one name whichever way the chain
            // runs: 2 and 5 give "up_right_down_left" in both directions.
            pieces.push_back(
                { i, link + directionName(std::min(next, previous)) + "_" + directionName(std::max(next, previous)), 1,
                    at });
        }
    }
    return pieces;
}

CoinDigits planCoinDigits(int coins)
{
    CoinDigits shown;
    if (coins <= 0)
        return shown;
    int digits = 0;
    for (int rest = coins; rest > 0; rest /= 10)
        ++digits;
    shown.anime = "sk_num_coin_3/num_" + std::to_string(digits) + "digit";
    // The units take the highest part number. For 120 the parts are 11, 10 and 9, showing 0, 2 and
    // 1.
    int part = digits + 8;
    for (int x = coins;; x /= 10, --part) {
        shown.cells.emplace_back("ski_0009_" + std::to_string(part), "ski_coin_" + std::to_string(x % 10));
        if (shown.cells.size() == 3 || x <= 9)
            break;
    }
    return shown;
}

} // namespace skilleffect
