// Listener base, touch listeners and custom listener.
#include "engine/core/CCEventListener.h"

#include "engine/core/CCEvent.h"

#include <new>

namespace engine {

// Builds event listeners by one pattern: a static create allocates without throwing, runs init and
// returns an autoreleased object, or null on failure. Every init ends in the base init, which
// records the type, listener id and shared callback and resets the state flags. Touch listeners
// leave the shared callback empty and use their own public ones, while a custom listener wraps its
// callback in the shared one. A clone is a fresh listener from create that receives the source's
// callbacks.
EventListener::EventListener() = default;
EventListener::~EventListener() = default;

bool EventListener::init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback)
{
    _onEvent = callback;
    _type = type;
    _listenerID = listenerID;
    _isRegistered = false;
    // A fresh listener is paused yet enabled; the two flags are independent, so setEnabled does
    // not lift the pause.
    _paused = true;
    _isEnabled = true;
    return true;
}

// --- one by one --------------------------------------------------------------------------------

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__cc_touch_one_by_one";

EventListenerTouchOneByOne::EventListenerTouchOneByOne() = default;
EventListenerTouchOneByOne::~EventListenerTouchOneByOne() = default;

bool EventListenerTouchOneByOne::init()
{
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener && listener->init()) {
        listener->autorelease();
        return listener;
    }
    // Here the pointer is either null, which delete accepts, or a listener whose init failed and
    // which was not yet autoreleased, so nothing else will release it.
    delete listener;
    return nullptr;
}

bool EventListenerTouchOneByOne::checkAvailable()
{
    // The began callback decides whether a touch is claimed, so the other three callbacks do not
    // make a listener usable without it.
    return static_cast<bool>(onTouchBegan);
}

// Fixed priority, associated node and the enabled flag are not carried over; the copy keeps the
// defaults it got from create.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone()
{
    auto* copy = create();
    if (!copy)
        return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->claimsTouchAt = claimsTouchAt;
    copy->_claimedTouches = _claimedTouches;
    copy->_needSwallow = _needSwallow;
    return copy;
}

// --- all at once -------------------------------------------------------------------------------

const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__cc_touch_all_at_once";

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce() = default;
EventListenerTouchAllAtOnce::~EventListenerTouchAllAtOnce() = default;

bool EventListenerTouchAllAtOnce::init()
{
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    auto* listener = new (std::nothrow) EventListenerTouchAllAtOnce();
    if (listener && listener->init()) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerTouchAllAtOnce::checkAvailable()
{
    // One callback of the four is enough, as no phase here depends on a claim made in an earlier
    // one.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone()
{
    auto* copy = create();
    if (!copy)
        return nullptr;
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

// --- custom ------------------------------------------------------------------------------------

EventListenerCustom::EventListenerCustom() = default;

EventListenerCustom* EventListenerCustom::create(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback)
{
    auto* listener = new (std::nothrow) EventListenerCustom();
    if (listener && listener->init(eventName, callback)) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerCustom::init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback)
{
    _onCustomEvent = callback;
    // The wrapper reads the member at call time, so clearing it later silences the listener.
    auto wrapper = [this](Event* event) {
        if (_onCustomEvent)
            _onCustomEvent(static_cast<EventCustom*>(event));
    };
    // The wrapper holds a bare pointer to this listener, so a copy of it taken through getOnEvent
    // must not be called after the listener is gone.
    return EventListener::init(Type::CUSTOM, listenerId, wrapper);
}

bool EventListenerCustom::checkAvailable()
{
    return EventListener::_onEvent && _onCustomEvent;
}

EventListenerCustom* EventListenerCustom::clone()
{
    // Going through create gives the copy a wrapper bound to itself; copying _onEvent would make
    // it call back into this listener.
    return create(_listenerID, _onCustomEvent);
}

} // namespace engine
