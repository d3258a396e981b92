// Listeners: the base class, the two touch listeners and the custom-event listener.
// A listener is created autoreleased; registering it with the dispatcher keeps it alive.
#pragma once

#include "engine/core/CCRef.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class Node;
class Touch;
class Vec2;

class EventListener : public Ref {
public:
    enum class Type {
        UNKNOWN = 0,
        TOUCH_ONE_BY_ONE = 1,
        TOUCH_ALL_AT_ONCE = 2,
        KEYBOARD = 3,
        MOUSE = 4,
        ACCELERATION = 5,
        FOCUS = 6,
        GAME_CONTROLLER = 7,
        CUSTOM = 8,
    };
    using ListenerID = std::string;

    ~EventListener() override;

    // May this listener be registered (its required callbacks are set)?
    virtual bool checkAvailable() = 0;
    // A new autoreleased, unregistered listener of the same kind, or null.
    virtual EventListener* clone() = 0;

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    // Dispatcher bookkeeping.
    void setPaused(bool paused) { _paused = paused; }
    bool isPaused() const { return _paused; }
    void setRegistered(bool registered) { _isRegistered = registered; }
    bool isRegistered() const { return _isRegistered; }
    void setFixedPriority(int fixedPriority) { _fixedPriority = fixedPriority; }
    int getFixedPriority() const { return _fixedPriority; }
    void setAssociatedNode(Node* node) { _node = node; }
    Node* getAssociatedNode() const { return _node; }

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    const std::function<void(Event*)>& getOnEvent() const { return _onEvent; }

    [[nodiscard]] bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

protected:
    EventListener();

    std::function<void(Event*)> _onEvent;
    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isRegistered = false;
    int _fixedPriority = 0;
    Node* _node = nullptr;
    bool _paused = true;
    bool _isEnabled = true;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
    bool isSwallowTouches() const { return _needSwallow; }

    bool checkAvailable() override;
    EventListenerTouchOneByOne* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // Whether onTouchBegan would claim a touch at this location (GL points), asked without
    // touching anything: the wheel reaches only what a touch at its point would reach. Unset, the
    // listener keeps the wheel from nothing.
    std::function<bool(const Vec2&)> claimsTouchAt;

    // Touches whose began callback returned true and that have not ended; kept by the dispatcher.
    std::vector<Touch*> _claimedTouches;

protected:
    EventListenerTouchOneByOne();
    [[nodiscard]] bool init();

    bool _needSwallow = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();
    ~EventListenerTouchAllAtOnce() override;

    bool checkAvailable() override;
    EventListenerTouchAllAtOnce* clone() override;

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

protected:
    EventListenerTouchAllAtOnce();
    [[nodiscard]] bool init();
};

// Listens to the events of one name; its listener id is that name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    bool checkAvailable() override;
    EventListenerCustom* clone() override;

    std::function<void(EventCustom*)> _onCustomEvent;

protected:
    EventListenerCustom();
    [[nodiscard]] bool init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback);

    friend class EventDispatcher;
};

} // namespace engine
