// Device-input events and listeners: acceleration, keyboard, mouse, focus and game controllers.
// On this platform SDL2 supplies keyboard, mouse and focus input; acceleration is injected
// (there is no accelerometer) and no controller is ever discovered.
#pragma once

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Declares one event class and one listener class for each kind of device input, plus the
// Controller that produces controller events. An event holds the data of a single occurrence; its
// listener holds std::function callbacks and picks one from that data. Listeners are built through
// create(), since their constructors and init() are protected, and the callbacks are then assigned
// as public members, except for acceleration, which takes its callback at creation. Controller
// events are the exception to one event per occurrence: a Controller keeps three and updates them
// before each dispatch.
class EventSink;

namespace ui {
class Widget;
}

class Acceleration : public Ref {
public:
    // One reading; all four fields start at zero and are copied individually into an
    // EventAcceleration.
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acc);
    const Acceleration& getAcceleration() const { return _acc; }
    // The mutable overload edits the event's own copy, so the Acceleration passed to the
    // constructor stays unchanged.
    Acceleration& getAcceleration() { return _acc; }

private:
    Acceleration _acc;
    // Lets the listener hand its callback a pointer straight to _acc.
    friend class EventListenerAcceleration;
};

class EventKeyboard : public Event {
public:
    // The key codes of the engine's keyboard table, in order; only the values matter to callers.
    enum class KeyCode {
        // Values count up from 0 with no gaps, so inserting a name shifts every later one.
        KEY_NONE, KEY_PAUSE, KEY_SCROLL_LOCK, KEY_PRINT, KEY_SYSREQ, KEY_BREAK, KEY_ESCAPE,
        // An alias shares its value and does not advance the count: KEY_ESCAPE and KEY_BACK are
        // both 6, and KEY_BACKSPACE is 7. A switch cannot list both names as cases.
        KEY_BACK = KEY_ESCAPE, KEY_BACKSPACE, KEY_TAB, KEY_BACK_TAB, KEY_RETURN, KEY_CAPS_LOCK,
        // The plain name and the left-hand key are one value, while the right-hand key has its
        // own: KEY_SHIFT and KEY_LEFT_SHIFT are 12, KEY_RIGHT_SHIFT is 13. Code that wants either
        // shift must test both values.
        KEY_SHIFT, KEY_LEFT_SHIFT = KEY_SHIFT, KEY_RIGHT_SHIFT, KEY_CTRL, KEY_LEFT_CTRL = KEY_CTRL,
        KEY_RIGHT_CTRL, KEY_ALT, KEY_LEFT_ALT = KEY_ALT, KEY_RIGHT_ALT, KEY_MENU, KEY_HYPER, KEY_INSERT,
        KEY_HOME, KEY_PG_UP, KEY_DELETE, KEY_END, KEY_PG_DOWN, KEY_LEFT_ARROW, KEY_RIGHT_ARROW,
        KEY_UP_ARROW, KEY_DOWN_ARROW, KEY_NUM_LOCK, KEY_KP_PLUS, KEY_KP_MINUS, KEY_KP_MULTIPLY,
        KEY_KP_DIVIDE, KEY_KP_ENTER, KEY_KP_HOME, KEY_KP_UP, KEY_KP_PG_UP, KEY_KP_LEFT, KEY_KP_FIVE,
        KEY_KP_RIGHT, KEY_KP_END, KEY_KP_DOWN, KEY_KP_PG_DOWN, KEY_KP_INSERT, KEY_KP_DELETE,
        KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
        KEY_SPACE, KEY_EXCLAM, KEY_QUOTE, KEY_NUMBER, KEY_DOLLAR, KEY_PERCENT, KEY_CIRCUMFLEX,
        KEY_AMPERSAND, KEY_APOSTROPHE, KEY_LEFT_PARENTHESIS, KEY_RIGHT_PARENTHESIS, KEY_ASTERISK,
        // The digits are consecutive, KEY_0 being 76 and KEY_9 85, so KEY_0 plus a digit gives its
        // key once cast to int.
        KEY_PLUS, KEY_COMMA, KEY_MINUS, KEY_PERIOD, KEY_SLASH, KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
        KEY_5, KEY_6, KEY_7, KEY_8, KEY_9, KEY_COLON, KEY_SEMICOLON, KEY_LESS_THAN, KEY_EQUAL,
        KEY_GREATER_THAN, KEY_QUESTION, KEY_AT, KEY_CAPITAL_A, KEY_CAPITAL_B, KEY_CAPITAL_C,
        KEY_CAPITAL_D, KEY_CAPITAL_E, KEY_CAPITAL_F, KEY_CAPITAL_G, KEY_CAPITAL_H, KEY_CAPITAL_I,
        KEY_CAPITAL_J, KEY_CAPITAL_K, KEY_CAPITAL_L, KEY_CAPITAL_M, KEY_CAPITAL_N, KEY_CAPITAL_O,
        KEY_CAPITAL_P, KEY_CAPITAL_Q, KEY_CAPITAL_R, KEY_CAPITAL_S, KEY_CAPITAL_T, KEY_CAPITAL_U,
        KEY_CAPITAL_V, KEY_CAPITAL_W, KEY_CAPITAL_X, KEY_CAPITAL_Y, KEY_CAPITAL_Z, KEY_LEFT_BRACKET,
        // Lowercase letters have their own run, 124 to 149, apart from the capitals at 93 to 118;
        // a test for KEY_A does not match KEY_CAPITAL_A.
        KEY_BACK_SLASH, KEY_RIGHT_BRACKET, KEY_UNDERSCORE, KEY_GRAVE, KEY_A, KEY_B, KEY_C, KEY_D,
        KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q,
        KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z, KEY_LEFT_BRACE, KEY_BAR,
        KEY_RIGHT_BRACE, KEY_TILDE, KEY_EURO, KEY_POUND, KEY_YEN, KEY_MIDDLE_DOT, KEY_SEARCH,
        KEY_DPAD_LEFT, KEY_DPAD_RIGHT, KEY_DPAD_UP, KEY_DPAD_DOWN, KEY_DPAD_CENTER, KEY_ENTER,
        KEY_PLAY
    };

    EventKeyboard(KeyCode keyCode, bool isPressed);
    KeyCode getKeyCode() const { return _keyCode; }
    // True for a press, false for a release; this alone selects the listener callback.
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE = 0, MOUSE_DOWN = 1, MOUSE_UP = 2, MOUSE_MOVE = 3, MOUSE_SCROLL = 4 };
    // BUTTON_UNSET is -1 because 0 already means the left button; it remains until
    // setMouseButton() is called.
    enum class MouseButton { BUTTON_UNSET = -1, BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2 };

    // Only the kind of event is fixed here. Cursor, button and scroll start at zero or unset, so
    // the sender must fill in what applies before dispatching.
    explicit EventMouse(MouseEventType mouseEventCode);

    MouseEventType getMouseEventType() const { return _mouseEventType; }
    // Position in view coordinates (top-left origin), as the view reports it.
    void setCursorPosition(float x, float y) { _x = x, _y = y; }
    float getCursorX() const { return _x; }
    float getCursorY() const { return _y; }
    // The cursor in GL points (lower-left origin), as a touch's location.
    Vec2 getLocation() const;
    void setMouseButton(MouseButton button) { _mouseButton = button; }
    MouseButton getMouseButton() const { return _mouseButton; }
    // Independent of the cursor position; both amounts stay 0 unless set.
    void setScrollData(float scrollX, float scrollY) { _scrollX = scrollX, _scrollY = scrollY; }
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }

private:
    MouseEventType _mouseEventType;
    MouseButton _mouseButton = MouseButton::BUTTON_UNSET;
    float _x = 0;
    float _y = 0;
    float _scrollX = 0;
    float _scrollY = 0;
};

class EventFocus : public Event {
public:
    // The widget losing focus comes first, in the same order onFocusChanged receives them. Both
    // have the same pointer type, so swapped arguments would compile unnoticed.
    EventFocus(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus);
    ui::Widget* getWidgetGetFocus() const { return _widgetGetFocus; }
    ui::Widget* getWidgetLoseFocus() const { return _widgetLoseFocus; }

private:
    ui::Widget* _widgetGetFocus;
    ui::Widget* _widgetLoseFocus;
};

// Declared ahead because EventController points to a Controller, and Controller in turn holds
// EventController pointers.
class Controller;

// Says which controller and key changed, but not the new value: a listener reads that from the
// controller with getKeyStatus(). The setters exist so that one object can serve many dispatches,
// which means a callback should copy what it needs rather than keep the event.
class EventController : public Event {
public:
    enum class ControllerEventType { CONNECTION = 0, BUTTON_STATUS_CHANGED = 1, AXIS_STATUS_CHANGED = 2 };

    // For button and axis events. The overloads differ only in int against bool, so the type of
    // the last argument decides which is called: 0 is a key code, false a connection state.
    EventController(ControllerEventType type, Controller* controller, int keyCode);
    // For connection events; the key code is set to 0.
    EventController(ControllerEventType type, Controller* controller, bool isConnected);

    ControllerEventType getControllerEventType() const { return _controllerEventType; }
    Controller* getController() const { return _controller; }
    int getKeyCode() const { return _keyCode; }
    void setKeyCode(int keyCode) { _keyCode = keyCode; }
    void setConnectStatus(bool isConnected) { _isConnected = isConnected; }
    bool isConnected() const { return _isConnected; }

private:
    ControllerEventType _controllerEventType;
    Controller* _controller;
    // A button or an axis code, depending on the event type.
    int _keyCode = 0;
    bool _isConnected = true;
};

// A game controller. None is ever discovered on this platform; the class keeps the key-status
// bookkeeping that controller listeners read.
class Controller {
public:
    enum Key {
        KEY_NONE = 0,
        // Codes start at 1000, leaving a gap after KEY_NONE, and run on without breaks to KEY_MAX,
        // 1024. The constructor loops over that range, so a new key belongs before KEY_MAX.
        JOYSTICK_LEFT_X = 1000, JOYSTICK_LEFT_Y, JOYSTICK_RIGHT_X, JOYSTICK_RIGHT_Y,
        BUTTON_A, BUTTON_B, BUTTON_C, BUTTON_X, BUTTON_Y, BUTTON_Z,
        BUTTON_DPAD_UP, BUTTON_DPAD_DOWN, BUTTON_DPAD_LEFT, BUTTON_DPAD_RIGHT, BUTTON_DPAD_CENTER,
        BUTTON_LEFT_SHOULDER, BUTTON_RIGHT_SHOULDER, AXIS_LEFT_TRIGGER, AXIS_RIGHT_TRIGGER,
        BUTTON_LEFT_THUMBSTICK, BUTTON_RIGHT_THUMBSTICK, BUTTON_START, BUTTON_SELECT, BUTTON_PAUSE,
        KEY_MAX
    };
    // The state of one button or axis; the defaults describe a key at rest.
    struct KeyStatus {
        bool isPressed = false;
        float value = 0.0f;
        bool isAnalog = false;
    };

    // Discovery does nothing here: the platform has no controller support.
    static void startDiscoveryController();
    static void stopDiscoveryController();
    static Controller* getControllerByTag(int tag);
    static const std::vector<Controller*>& getAllController();

    // With a null dispatcher, key states and the controller list are still updated, but no event
    // is sent. The dispatcher is not owned and must outlive its use here.
    explicit Controller(EventSink* dispatcher = nullptr);
    virtual ~Controller();
    // Not copyable: the object owns its three events, and both those events and the global list
    // hold its address.
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const std::string& getDeviceName() const { return _deviceName; }
    int getDeviceId() const { return _deviceId; }
    int getTag() const { return _controllerTag; }
    bool isConnected() const { return false; }
    // Returns a copy, so a caller holding the result does not see later changes.
    KeyStatus getKeyStatus(int keyCode);
    // Goes back one report for that key, not one frame: two reports in quick succession leave only
    // the first of them here.
    KeyStatus getPreviousKeyStatus(int keyCode);

    // Record a change and dispatch the matching reusable event.
    void onButtonEvent(int keyCode, bool isPressed, float value, bool isAnalog);
    void onAxisEvent(int axisCode, float value, bool isAnalog);
    void onConnected();
    void onDisconnected();

private:
    // Keyed by Key code; an entry is created for a code outside the enum when it is first used.
    std::unordered_map<int, KeyStatus> _allKeyStatus;
    std::unordered_map<int, KeyStatus> _allKeyPrevStatus;
    std::string _deviceName;
    int _deviceId = 0;
    // Stays -1 until a tag is assigned.
    int _controllerTag = -1;
    EventSink* _eventDispatcher;
    // Created in the constructor, reused for every dispatch and released in the destructor.
    EventController* _connectEvent;
    EventController* _keyEvent;
    EventController* _axisEvent;
};

class EventListenerAcceleration : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerAcceleration* create(const std::function<void(Acceleration*, Event*)>& callback);
    // Available even with an empty callback, which the wrapper then skips.
    bool checkAvailable() override { return true; }
    EventListenerAcceleration* clone() override;

protected:
    EventListenerAcceleration() = default;
    // [[nodiscard]] makes the compiler warn when the result is ignored; a listener whose init()
    // failed has to be deleted, not handed out.
    [[nodiscard]] bool init(const std::function<void(Acceleration*, Event*)>& callback);
    // Protected, unlike the callbacks of the other listeners, so it is set only through create()
    // and carried over by clone().
    std::function<void(Acceleration*, Event*)> onAccelerationEvent;
};

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerKeyboard* create();
    // False until at least one of the two callbacks is assigned, so assign them before the
    // listener is checked.
    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    // Either may stay empty; its events are then ignored.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() = default;
    [[nodiscard]] bool init();
};

class EventListenerMouse : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerMouse* create();
    // True whatever is assigned: a mouse listener without callbacks counts as usable and does
    // nothing.
    bool checkAvailable() override { return true; }
    EventListenerMouse* clone() override;

    // These receive the EventMouse itself, which also gives access to Event methods such as
    // stopPropagation().
    std::function<void(EventMouse*)> onMouseDown;
    std::function<void(EventMouse*)> onMouseUp;
    std::function<void(EventMouse*)> onMouseMove;
    std::function<void(EventMouse*)> onMouseScroll;

protected:
    EventListenerMouse() = default;
    [[nodiscard]] bool init();
};

class EventListenerFocus : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerFocus* create();
    // The cast is needed because std::function converts to bool only explicitly.
    bool checkAvailable() override { return static_cast<bool>(onFocusChanged); }
    EventListenerFocus* clone() override;

    // Called with the widget losing focus, then the one gaining it. The event is not passed, so
    // this callback cannot stop propagation.
    std::function<void(ui::Widget*, ui::Widget*)> onFocusChanged;

protected:
    EventListenerFocus() = default;
    [[nodiscard]] bool init();
};

class EventListenerController : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerController* create();
    bool checkAvailable() override { return true; }
    // Controller listeners cannot be cloned.
    EventListenerController* clone() override { return nullptr; }

    std::function<void(Controller*, Event*)> onConnected;
    std::function<void(Controller*, Event*)> onDisconnected;
    // The int is the key code. Down, up and repeat are worked out from the controller's current
    // and previous isPressed, so at most one of the three runs per button event.
    std::function<void(Controller*, int, Event*)> onKeyDown;
    std::function<void(Controller*, int, Event*)> onKeyUp;
    std::function<void(Controller*, int, Event*)> onKeyRepeat;
    // The int is the axis code; read the value with getKeyStatus() on the controller passed in.
    std::function<void(Controller*, int, Event*)> onAxisEvent;

protected:
    EventListenerController() = default;
    [[nodiscard]] bool init();
};

} // namespace engine
