// Device-input events, their listeners, and the controller key-status bookkeeping.
#include "engine/core/CCEventDevice.h"

#include "engine/core/CCMainLoopServices.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

// Connects device input to callbacks. Each listener registers a wrapper with its EventListener
// base; the wrapper casts the incoming event to its concrete type and calls the matching callback
// if one is set. Callbacks are looked up at delivery, so they can be assigned after create().
// Controller works from the sending side: it records key states, then dispatches one of three
// events it owns, and the controller listener compares current and previous state to choose a
// callback. The create functions share a helper that autoreleases an initialised listener, or
// deletes it and returns null.
template <typename T>
T* finishCreate(T* listener, bool ok)
{
    if (listener && ok) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

// Connected controllers, held as raw pointers the list does not own. The function-local static is
// built on first use, so it is ready whichever caller comes first.
std::vector<Controller*>& controllerList()
{
    static std::vector<Controller*> list;
    return list;
}

} // namespace

// --- events ------------------------------------------------------------------------------------

EventAcceleration::EventAcceleration(const Acceleration& acc)
    : Event(Type::ACCELERATION)
{
    // Copying field by field moves only the readings across; the Ref base of _acc keeps its own
    // state.
    _acc.x = acc.x;
    _acc.y = acc.y;
    _acc.z = acc.z;
    _acc.timestamp = acc.timestamp;
}

EventKeyboard::EventKeyboard(KeyCode keyCode, bool isPressed)
    : Event(Type::KEYBOARD)
    , _keyCode(keyCode)
    , _isPressed(isPressed)
{
}

EventMouse::EventMouse(MouseEventType mouseEventCode)
    : Event(Type::MOUSE)
    , _mouseEventType(mouseEventCode)
{
}

Vec2 EventMouse::getLocation() const
{
    // As a touch at the same place reads it.
    MainLoopServices* services = MainLoopServices::get();
    // Without main loop services the raw view point is returned, the same fallback touches use.
    const Vec2 point(_x, _y);
    return services ? services->convertToGL(point) : point;
}

EventFocus::EventFocus(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus)
    : Event(Type::FOCUS)
    , _widgetGetFocus(widgetGetFocus)
    , _widgetLoseFocus(widgetLoseFocus)
{
}

EventController::EventController(ControllerEventType type, Controller* controller, int keyCode)
    : Event(Type::GAME_CONTROLLER)
    , _controllerEventType(type)
    , _controller(controller)
    , _keyCode(keyCode)
    , _isConnected(true)
{
}

EventController::EventController(ControllerEventType type, Controller* controller, bool isConnected)
    : Event(Type::GAME_CONTROLLER)
    , _controllerEventType(type)
    , _controller(controller)
    , _keyCode(0)
    , _isConnected(isConnected)
{
}

// --- controller --------------------------------------------------------------------------------

void Controller::startDiscoveryController()
{
}

void Controller::stopDiscoveryController()
{
}

// Returns the live list, not a snapshot: a connect, disconnect or controller destruction during
// iteration changes it and can invalidate iterators.
const std::vector<Controller*>& Controller::getAllController()
{
    return controllerList();
}

// Searches only controllers now in the list and returns the first match, so with equal tags the
// one connected earliest wins; null when there is none.
Controller* Controller::getControllerByTag(int tag)
{
    for (Controller* c : controllerList()) {
        if (c->_controllerTag == tag)
            return c;
    }
    return nullptr;
}

// The third argument selects the EventController overload: false picks the connection form, the
// literal 0 the key-code form. All three events carry this controller's address for its whole
// life.
Controller::Controller(EventSink* dispatcher)
    : _eventDispatcher(dispatcher)
    , _connectEvent(new EventController(EventController::ControllerEventType::CONNECTION, this, false))
    , _keyEvent(new EventController(EventController::ControllerEventType::BUTTON_STATUS_CHANGED, this, 0))
    , _axisEvent(new EventController(EventController::ControllerEventType::AXIS_STATUS_CHANGED, this, 0))
{
    // Seeds both maps for codes 1000 to 1023, the 24 keys before KEY_MAX, as unpressed with value
    // 0.
    for (int key = JOYSTICK_LEFT_X; key < KEY_MAX; ++key) {
        _allKeyStatus[key] = KeyStatus();
        _allKeyPrevStatus[key] = KeyStatus();
    }
}

Controller::~Controller()
{
    // Drops the references taken by new in the constructor.
    _connectEvent->release();
    _keyEvent->release();
    _axisEvent->release();
    auto& list = controllerList();
    // A controller destroyed without onDisconnected() would otherwise leave a dangling pointer in
    // the list.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Controller::KeyStatus Controller::getKeyStatus(int keyCode)
{
    // operator[] adds a default, unpressed entry for a code not yet in the map, so unknown codes
    // are accepted; this is also why the getter is not const.
    return _allKeyStatus[keyCode];
}

Controller::KeyStatus Controller::getPreviousKeyStatus(int keyCode)
{
    return _allKeyPrevStatus[keyCode];
}

void Controller::onButtonEvent(int keyCode, bool isPressed, float value, bool isAnalog)
{
    // The old state must be saved before it is overwritten, since the listener tells down, repeat
    // and up apart by comparing the two.
    _allKeyPrevStatus[keyCode] = _allKeyStatus[keyCode];
    _allKeyStatus[keyCode] = KeyStatus { isPressed, value, isAnalog };
    // The event carries only the key code. Listeners read the state back from the controller, so
    // both maps must be up to date before the dispatch.
    _keyEvent->setKeyCode(keyCode);
    if (_eventDispatcher)
        _eventDispatcher->dispatchEvent(_keyEvent);
}

void Controller::onAxisEvent(int axisCode, float value, bool isAnalog)
{
    _allKeyPrevStatus[axisCode] = _allKeyStatus[axisCode];
    // Only value and isAnalog change; isPressed keeps whatever the last button event for this code
    // stored.
    _allKeyStatus[axisCode].value = value;
    _allKeyStatus[axisCode].isAnalog = isAnalog;
    _axisEvent->setKeyCode(axisCode);
    if (_eventDispatcher)
        _eventDispatcher->dispatchEvent(_axisEvent);
}

void Controller::onConnected()
{
    auto& list = controllerList();
    // A repeated connect does not add a second entry, but it still dispatches the event.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    _connectEvent->setConnectStatus(true);
    if (_eventDispatcher)
        _eventDispatcher->dispatchEvent(_connectEvent);
}

void Controller::onDisconnected()
{
    // Dispatch comes before removal, so a disconnect callback can still find this controller by
    // tag or in the list.
    _connectEvent->setConnectStatus(false);
    if (_eventDispatcher)
        _eventDispatcher->dispatchEvent(_connectEvent);
    auto& list = controllerList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// --- listeners ---------------------------------------------------------------------------------

const std::string EventListenerAcceleration::LISTENER_ID = "__cc_acceleration";
const std::string EventListenerKeyboard::LISTENER_ID = "__cc_keyboard";
const std::string EventListenerMouse::LISTENER_ID = "__cc_mouse";
const std::string EventListenerFocus::LISTENER_ID = "__cc_focus_event";
const std::string EventListenerController::LISTENER_ID = "__cc_controller";

EventListenerAcceleration* EventListenerAcceleration::create(const std::function<void(Acceleration*, Event*)>& callback)
{
    auto* listener = new (std::nothrow) EventListenerAcceleration();
    // The && skips init() when the allocation failed; finishCreate then returns null.
    return finishCreate(listener, listener && listener->init(callback));
}

bool EventListenerAcceleration::init(const std::function<void(Acceleration*, Event*)>& callback)
{
    // The wrapper captures this, so it is tied to this one listener. That is why clone() builds a
    // new listener and copies the callbacks instead of copying the object.
    auto wrapper = [this](Event* event) {
        // An empty callback is accepted at registration; delivering to it does nothing.
        if (onAccelerationEvent)
            onAccelerationEvent(&static_cast<EventAcceleration*>(event)->_acc, event);
    };
    if (!EventListener::init(Type::ACCELERATION, LISTENER_ID, wrapper))
        return false;
    // Stored only once the base has accepted the registration; the wrapper reads this member at
    // delivery, not now.
    onAccelerationEvent = callback;
    return true;
}

EventListenerAcceleration* EventListenerAcceleration::clone()
{
    return create(onAccelerationEvent);
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    return finishCreate(listener, listener && listener->init());
}

bool EventListenerKeyboard::init()
{
    auto wrapper = [this](Event* event) {
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        // A press with no onKeyPressed ends here and never falls through to onKeyReleased.
        if (keyEvent->isPressed()) {
            if (onKeyPressed)
                onKeyPressed(keyEvent->getKeyCode(), event);
        } else if (onKeyReleased) {
            onKeyReleased(keyEvent->getKeyCode(), event);
        }
    };
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, wrapper);
}

bool EventListenerKeyboard::checkAvailable()
{
    // One callback is enough: a listener that handles only releases is still usable.
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone()
{
    // The copy gets the callbacks set at this moment; later assignments to either listener do not
    // affect the other.
    auto* copy = create();
    if (copy) {
        copy->onKeyPressed = onKeyPressed;
        copy->onKeyReleased = onKeyReleased;
    }
    return copy;
}

EventListenerMouse* EventListenerMouse::create()
{
    auto* listener = new (std::nothrow) EventListenerMouse();
    return finishCreate(listener, listener && listener->init());
}

bool EventListenerMouse::init()
{
    auto wrapper = [this](Event* event) {
        auto* mouseEvent = static_cast<EventMouse*>(event);
        switch (mouseEvent->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN:
            if (onMouseDown)
                onMouseDown(mouseEvent);
            break;
        case EventMouse::MouseEventType::MOUSE_UP:
            if (onMouseUp)
                onMouseUp(mouseEvent);
            break;
        case EventMouse::MouseEventType::MOUSE_MOVE:
            if (onMouseMove)
                onMouseMove(mouseEvent);
            break;
        case EventMouse::MouseEventType::MOUSE_SCROLL:
            if (onMouseScroll)
                onMouseScroll(mouseEvent);
            break;
        // MOUSE_NONE, or a value outside the enum, reaches no callback.
        default:
            break;
        }
    };
    return EventListener::init(Type::MOUSE, LISTENER_ID, wrapper);
}

EventListenerMouse* EventListenerMouse::clone()
{
    auto* copy = create();
    if (copy) {
        copy->onMouseDown = onMouseDown;
        copy->onMouseUp = onMouseUp;
        copy->onMouseMove = onMouseMove;
        copy->onMouseScroll = onMouseScroll;
    }
    return copy;
}

EventListenerFocus* EventListenerFocus::create()
{
    auto* listener = new (std::nothrow) EventListenerFocus();
    return finishCreate(listener, listener && listener->init());
}

bool EventListenerFocus::init()
{
    auto wrapper = [this](Event* event) {
        // The cast is unchecked and relies on the FOCUS type registered below: an event of another
        // class must not reach this wrapper.
        auto* focusEvent = static_cast<EventFocus*>(event);
        if (onFocusChanged)
            onFocusChanged(focusEvent->getWidgetLoseFocus(), focusEvent->getWidgetGetFocus());
    };
    return EventListener::init(Type::FOCUS, LISTENER_ID, wrapper);
}

EventListenerFocus* EventListenerFocus::clone()
{
    auto* copy = create();
    if (copy)
        copy->onFocusChanged = onFocusChanged;
    return copy;
}

EventListenerController* EventListenerController::create()
{
    auto* listener = new (std::nothrow) EventListenerController();
    return finishCreate(listener, listener && listener->init());
}

bool EventListenerController::init()
{
    auto wrapper = [this](Event* event) {
        auto* e = static_cast<EventController*>(event);
        Controller* controller = e->getController();
        switch (e->getControllerEventType()) {
        case EventController::ControllerEventType::CONNECTION:
            // One event type covers both directions; the flag set just before dispatch decides
            // which callback runs.
            if (e->isConnected()) {
                if (onConnected)
                    onConnected(controller, event);
            } else if (onDisconnected) {
                onDisconnected(controller, event);
            }
            break;
        case EventController::ControllerEventType::BUTTON_STATUS_CHANGED: {
            const int key = e->getKeyCode();
            // Both states come from the controller, not the event. For one key, reports of
            // pressed, pressed, released give before/now pairs of false/true, true/true and
            // true/false, so onKeyDown, onKeyRepeat and onKeyUp run in turn. A release of a key
            // that was already up calls nothing.
            const bool now = controller->getKeyStatus(key).isPressed;
            const bool before = controller->getPreviousKeyStatus(key).isPressed;
            if (now && !before) {
                if (onKeyDown)
                    onKeyDown(controller, key, event);
            } else if (!now && before) {
                if (onKeyUp)
                    onKeyUp(controller, key, event);
            } else if (now && before) {
                if (onKeyRepeat)
                    onKeyRepeat(controller, key, event);
            }
            break;
        }
        case EventController::ControllerEventType::AXIS_STATUS_CHANGED:
            // No comparison with the previous value is made, so an axis report with an unchanged
            // value is delivered too.
            if (onAxisEvent)
                onAxisEvent(controller, e->getKeyCode(), event);
            break;
        }
    };
    return EventListener::init(Type::GAME_CONTROLLER, LISTENER_ID, wrapper);
}

} // namespace engine
