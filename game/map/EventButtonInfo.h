// EventButtonInfo: one button of the map's event-button column: its kind, sort values, times,
// player and tap action. Owned by the map window's list; the player is retained while held.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace anim {
class CustomSprite;
class Player;
} // namespace anim
class AnimFontData;
class NumberSpriteCell;

class EventButtonInfo {
public:
    using TapCallback = std::function<void(anim::CustomSprite*)>;

    // Kinds the map builds.
    enum Kind : int {
        KIND_EVENT = 0,
        KIND_EVENT_MAP = 2,
        KIND_MISSION_EVENT = 3,
        KIND_ALL_AREA_MISSION = 4,
        KIND_BLANK = 5,
        KIND_RAINBOW_FLAG = 6,
        KIND_HAPPY_LOGIN = 7,
        KIND_REVIVAL = 11,
        KIND_PACK_NEWS = 15,
        KIND_CONTINUE_CAMPAIGN = 16,
        KIND_POWER_DAILY = 17,
        KIND_BEGINNER = 18,
        KIND_COLLAB = 20,
        KIND_GOGO = 21,
        KIND_MORE = 22,
        KIND_ARCADE_LIST = 24,
    };
    static constexpr int64_t kNoEnd = std::numeric_limits<int64_t>::max();

    EventButtonInfo(int kind, std::string name, int order, int64_t startTime, int64_t endTime, anim::Player* player,
        TapCallback tapCallback);
    virtual ~EventButtonInfo();
    EventButtonInfo(const EventButtonInfo&) = delete;
    EventButtonInfo& operator=(const EventButtonInfo&) = delete;

    virtual int getKind() const { return kind; }
    virtual void setKind(int value) { kind = value; }
    virtual const std::string& getName() const { return name; }
    virtual void setName(const std::string& value) { name = value; }
    virtual int getOrder() const { return order; }
    virtual void setOrder(int value) { order = value; }
    virtual int64_t getStartTime() const { return startTime; }
    virtual void setStartTime(int64_t value) { startTime = value; }
    virtual int64_t getEndTime() const { return endTime; }
    virtual void setEndTime(int64_t value) { endTime = value; }
    virtual anim::Player* getPlayer() const { return player; }
    // Retains the new player, releases the old one.
    virtual void setPlayer(anim::Player* value);
    virtual bool isEffectOn() const { return effectOn; }
    // Shows or hides the flare and plays or stops the player when the value changes.
    virtual void setEffectOn(bool value);
    virtual const std::string& getButtonPartName() const { return buttonPartName; }
    virtual void setButtonPartName(const std::string& value) { buttonPartName = value; }
    virtual bool isShown() const { return shown; }
    virtual void setShown(bool value) { shown = value; }
    virtual int getExtra() const { return extra; }
    virtual void setExtra(int value) { extra = value; }

    // Everything but the player and the timer objects.
    void copyFrom(const EventButtonInfo& other);
    // Badges, the power daily mission's time text and the flare; returns whether the flare is on
    // (the refresh collects that for the "more" button).
    bool update(bool anyBadge);

    // Kinds that flare, and kinds that show a time.
    static bool hasEffect(int kind);
    static bool hasTimeDisplay(int kind);

    int kind = 0;
    std::string name;
    int order = 0;
    int64_t startTime = 0;
    int64_t endTime = kNoEnd;
    anim::Player* player = nullptr;
    bool effectOn = false;
    std::string buttonPartName;
    bool shown = true;
    int extra = 0;
    TapCallback tapCallback;
    NumberSpriteCell* timerCell = nullptr;
    AnimFontData* timerLabel = nullptr;
};
