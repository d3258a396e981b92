// What a character skill does on the board: the board operation of a skill kind and roll, the
// arguments it takes, and what the window keeps of its result; and the two-sided completion of
// a skill (the board operation and the skill animation end in either order).
#pragma once

#include <cstdint>
#include <functional>

namespace skilldispatch {

// What the operation takes before the completion callback: the skill owner's character or the
// target's cell (451 takes both).
enum class Subject { Character, Cell, CharacterAndCell };
// What the window keeps: nothing, the target's cell, the returned cell, the returned cells or
// the returned coins.
enum class Stored { Nothing, TargetCell, ReturnedCell, ReturnedCells, ReturnedCoins };

struct SkillCall {
    // The board operation; null for a kind outside the table.
    const char* operation = nullptr;
    Subject subject = Subject::Character;
    // The integer argument after the callback: "effectVal" or "effectVal2" truncated; absent for
    // the operations that take none.
    bool hasValue = false;
    int value = 0;
    // 211 takes the roll itself; 5 and 6 take their kind.
    bool passesSuccess = false;
    bool passesKind = false;
    Stored stored = Stored::Nothing;
};

// The call of a kind for a roll; effect values truncated toward zero (out-of-range values are
// clamped to the int range).
SkillCall describe(int kind, bool success, double effectVal, double effectVal2);

// The success roll of a skill level: one 32-bit draw of the play stream made a uniform 0..99 and
// compared with the level's "probability" (percent).
int rollPercent(std::uint32_t draw);
bool rollSucceeds(std::uint32_t draw, int probability);

// Runs `done` once, when both halves have reported; later reports do nothing.
class Completion {
public:
    explicit Completion(std::function<void()> done)
        : _done(std::move(done))
    {
    }
    void completeOne();
    int remaining() const { return _remaining; }

private:
    std::function<void()> _done;
    int _remaining = 2;
};

} // namespace skilldispatch
