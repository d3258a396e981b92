// PuzzleHeaderUI: the play window's header: remaining moves, the boss's move count and the
// score. One at a time; sInstance points at it while it exists and is cleared when it goes, so
// the board never reaches a header that has left.
#pragma once

#include "engine/scene/CCNode.h"
#include "game/ui/EventManager.h"

namespace anim {
class Player;
}

class PuzzleHeaderUI : public engine::Node {
public:
    // The layout player may be null (no art): the header then only keeps its numbers.
    static PuzzleHeaderUI* create(anim::Player* layoutPlayer);
    static PuzzleHeaderUI* sInstance;

    ~PuzzleHeaderUI() override;

    // Moves shown never go below 0.
    void setMoveNum(int remaining);
    int getMoveNum() const { return _moves; }
    // Shows the play's remaining moves (limit - used).
    void refreshMoves();
    void playMoveStop() { ++_moveStopCount; }
    int getMoveStopCount() const { return _moveStopCount; }
    void setBossMoveNum(int count) { _bossMoves = count < 0 ? 0 : count; }
    int getBossMoveNum() const { return _bossMoves; }
    // A stage mission counts (kind, character) and is not accomplished yet.
    bool isMissionOpenFor(int gimmickId, int quroId) const;
    // Points of 0 or below change nothing.
    void addScore(int points);
    int getScore() const { return _score; }

private:
    PuzzleHeaderUI() = default;
    anim::Player* _layout = nullptr;
    int _moves = 0;
    int _bossMoves = 0;
    int _score = 0;
    int _moveStopCount = 0;
    // Score events of the pop-ups; the listeners end with the header.
    EventManager _events;
};
