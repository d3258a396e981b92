// TreasureButton: a reward object of the event map (a treasure box, a reward bag or the
// great-flag box). Its kind gives it three functions: the state it is in, how a state shows
// (then onEnd, as the kind defines) and what a tap does. It keeps its player alive.
#pragma once

#include <functional>

namespace anim {
class Player;
} // namespace anim

class TreasureButton {
public:
    using ApplyState = std::function<void(int state, const std::function<void()>& onEnd)>;
    using GetState = std::function<int()>;
    using Tap = std::function<void()>;

    // States: 0 locked or waiting, 1 the unlock, 2 too few points, 3 ready, 4 not yet its day, 5 done.
    enum State : int {
        STATE_LOCKED = 0,
        STATE_UNLOCK = 1,
        STATE_SHORT = 2,
        STATE_READY = 3,
        STATE_OPENED = 4,
        STATE_END = 5,
    };

    TreasureButton() = default;
    TreasureButton(const TreasureButton&) = delete;
    TreasureButton& operator=(const TreasureButton&) = delete;
    virtual ~TreasureButton();

    virtual anim::Player* getPlayer() const { return player; }
    // Retains the new player and releases the old one.
    virtual void setPlayer(anim::Player* value);
    virtual int getValue() const { return value; }
    virtual void setValue(int next) { value = next; }

    // Shows the state the object is in now, without a follow-up.
    void refresh()
    {
        if (applyState && getState)
            applyState(getState(), nullptr);
    }

    ApplyState applyState;
    GetState getState;
    Tap tap;

private:
    anim::Player* player = nullptr;
    int value = 0;
};
