// MapBagButton: a reward bag on a stage button of the normal map, with the countdown of its
// offer: days while a day or more remains, then hh mm ss, and hidden when the offer ends.
#pragma once

#include <cstdint>

class NumberSpriteCell;
namespace anim {
class Player;
} // namespace anim

class MapBagButton {
public:
    // What the countdown shows for the remaining milliseconds.
    enum class Countdown { Days, Time, Ended };
    struct Display {
        Countdown kind = Countdown::Ended;
        // Days (at most 99) or the time as hhmmss.
        int value = 0;
    };
    static Display countdown(int64_t remainingMs);
    // The blink's next opacity: 255 -> 254 -> 1 -> 255.
    static int nextOpacity(int opacity);

    MapBagButton() = default;
    virtual ~MapBagButton();
    MapBagButton(const MapBagButton&) = delete;
    MapBagButton& operator=(const MapBagButton&) = delete;

    virtual int64_t getEndTime() const { return _endTime; }
    virtual void setEndTime(int64_t endTime) { _endTime = endTime; }
    virtual anim::Player* getPlayer() const { return _player; }
    // Retains the new player and releases the old one.
    virtual void setPlayer(anim::Player* player);
    virtual bool isBlink() const { return _blink; }
    virtual void setBlink(bool blink) { _blink = blink; }

    // The counters the bag's player carries; either may be null.
    void setCounters(NumberSpriteCell* time, NumberSpriteCell* days)
    {
        _timeCounter = time;
        _dayCounter = days;
    }
    // Refreshes the countdown against the server time.
    void update();
    void update(int64_t nowMs);

private:
    int64_t _endTime = 0;
    anim::Player* _player = nullptr;
    bool _blink = false;
    NumberSpriteCell* _timeCounter = nullptr;
    NumberSpriteCell* _dayCounter = nullptr;
};
