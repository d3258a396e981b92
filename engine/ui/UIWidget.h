/*
 * Declares how a control is touched, measured, placed, focused and copied, largely as virtual
 * hooks that concrete controls override. Size and position can each be given as an absolute value
 * or as a percentage, and a type enum tells which one counts. Layout parameters are separate Ref
 * objects that a widget keeps by raw pointer, each carrying a tag for its kind. Focus is shared
 * between widgets through static pointers, so it is program-wide state rather than part of one
 * widget tree.
 */
#pragma once
// engine::ui::Widget: the base of every engine control. Single-touch handling with a camera hit
// test and clipping containers, touch phases passed up to parent widgets, the normal /
// highlighted / disabled looks, absolute or percentage size and position, flipping by negative
// scale, layout parameters, focus state and cloning. Also the layout parameters and WidgetUtils.
//
// Touch flow: began (visible, enabled, hit, inside every clipping container) -> highlighted ->
// moved (highlight follows the finger) -> ended: click only while highlighted, else cancelUpEvent.
// Thread note: main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/CCProtectedNode.h"

namespace engine {
class Camera;
class EventListener;
class EventListenerTouchOneByOne;
class GLProgramState;
class Touch;
class Event;
} // namespace engine

namespace engine::ui {

class Widget;

// The constructor takes left, top, right, bottom in that order: Margin(1, 2, 3, 4) has top 2 and
// bottom 4.
struct Margin {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    Margin() = default;
    Margin(float l, float t, float r, float b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {
    }
    // Compares the floats exactly, with no tolerance, so a margin that picked up a rounding error
    // counts as different.
    bool equals(const Margin& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    static const Margin ZERO;
};

// Copy construction and assignment are deleted, so clone() is the way to duplicate one. The type
// tag lets a reader tell the kind before casting to a subclass.
class LayoutParameter : public Ref {
public:
    enum class Type { NONE = 0, LINEAR = 1, RELATIVE = 2 };

    static LayoutParameter* create();
    LayoutParameter() = default;
    ~LayoutParameter() override = default;
    LayoutParameter(const LayoutParameter&) = delete;
    LayoutParameter& operator=(const LayoutParameter&) = delete;

    // Both subclasses override this and copyProperties, while clone() itself is not virtual: a new
    // kind of parameter supplies its own type and fields through these two hooks.
    virtual LayoutParameter* createCloneInstance();
    // The model arrives as a base pointer, so an override has to establish that it is of its own
    // kind before reading fields the base lacks.
    virtual void copyProperties(LayoutParameter* model);
    LayoutParameter* clone();

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }
    Type getLayoutType() const { return _layoutParameterType; }

protected:
    Margin _margin;
    // There is no setter: a subclass constructor replaces NONE, and outside callers can only read
    // the tag.
    Type _layoutParameterType = Type::NONE;
};

// Lets code ask an element for its layout parameter without depending on Widget. The overload that
// selects by type belongs to Widget and is not reachable through this interface.
class LayoutParameterProtocol {
public:
    virtual ~LayoutParameterProtocol() = default;
    virtual LayoutParameter* getLayoutParameter() const = 0;
};

class LinearLayoutParameter : public LayoutParameter {
public:
    // The values are consecutive numbers, not bit flags, so they cannot be combined: LEFT and TOP
    // merged as integers give 1 | 2 = 3, which is RIGHT.
    enum class LinearGravity {
        NONE = 0,
        LEFT = 1,
        TOP = 2,
        RIGHT = 3,
        BOTTOM = 4,
        CENTER_VERTICAL = 5,
        CENTER_HORIZONTAL = 6
    };

    static LinearLayoutParameter* create();
    // Assigned in the body because a constructor's initializer list cannot name a member of the
    // base class; the base has already set NONE by then.
    LinearLayoutParameter() { _layoutParameterType = Type::LINEAR; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

    void setGravity(LinearGravity gravity) { _linearGravity = gravity; }
    LinearGravity getGravity() const { return _linearGravity; }

protected:
    LinearGravity _linearGravity = LinearGravity::NONE;
};

class RelativeLayoutParameter : public LayoutParameter {
public:
    // Values 1 to 9 place the widget within its parent; 10 to 21 place it beside another widget,
    // three each for above, left, right and below. A value inserted in the middle renumbers all
    // later ones, which matters wherever the integer is stored.
    enum class RelativeAlign {
        NONE = 0,
        PARENT_TOP_LEFT,
        PARENT_TOP_CENTER_HORIZONTAL,
        PARENT_TOP_RIGHT,
        PARENT_LEFT_CENTER_VERTICAL,
        CENTER_IN_PARENT,
        PARENT_RIGHT_CENTER_VERTICAL,
        PARENT_LEFT_BOTTOM,
        PARENT_BOTTOM_CENTER_HORIZONTAL,
        PARENT_RIGHT_BOTTOM,
        LOCATION_ABOVE_LEFTALIGN,
        LOCATION_ABOVE_CENTER,
        LOCATION_ABOVE_RIGHTALIGN,
        LOCATION_LEFT_OF_TOPALIGN,
        LOCATION_LEFT_OF_CENTER,
        LOCATION_LEFT_OF_BOTTOMALIGN,
        LOCATION_RIGHT_OF_TOPALIGN,
        LOCATION_RIGHT_OF_CENTER,
        LOCATION_RIGHT_OF_BOTTOMALIGN,
        LOCATION_BELOW_LEFTALIGN,
        LOCATION_BELOW_CENTER,
        LOCATION_BELOW_RIGHTALIGN
    };

    static RelativeLayoutParameter* create();
    RelativeLayoutParameter() { _layoutParameterType = Type::RELATIVE; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

    void setAlign(RelativeAlign align) { _relativeAlign = align; }
    RelativeAlign getAlign() const { return _relativeAlign; }
    // Easy to swap with setRelativeName: this one fills _relativeWidgetName, the other
    // _relativeLayoutName. The link is a string, not a pointer, so it keeps no widget alive.
    void setRelativeToWidgetName(const std::string& name) { _relativeWidgetName = name; }
    const std::string& getRelativeToWidgetName() const { return _relativeWidgetName; }
    void setRelativeName(const std::string& name) { _relativeLayoutName = name; }
    const std::string& getRelativeName() const { return _relativeLayoutName; }

    // Set while a relative layout runs.
    bool _put = false;

protected:
    RelativeAlign _relativeAlign = RelativeAlign::NONE;
    std::string _relativeWidgetName;
    std::string _relativeLayoutName;
};

// Several hooks have empty bodies here (initRenderer, adaptRenderers, the press state changes,
// copySpecialProperties), so a bare Widget has no look of its own. getVirtualRenderer returns the
// widget itself and getVirtualRendererSize its content size; a control that draws through a child
// node should override the two together so that they describe the same node.
class Widget : public ProtectedNode, public LayoutParameterProtocol {
public:
    enum class FocusDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    enum class PositionType { ABSOLUTE = 0, PERCENT = 1 };
    enum class SizeType { ABSOLUTE = 0, PERCENT = 1 };
    // Handlers of type SEL_TouchEvent take a plain int instead of this enum, so renumbering the
    // values can break handlers that compare numbers.
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    // NONE lies outside the real looks and is the initial _brightStyle, so a first change to
    // NORMAL still differs from the stored value. Starting at NORMAL would make it look already
    // applied.
    enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;
    using ccWidgetEventCallback = std::function<void(Ref*, int)>;
    using SEL_TouchEvent = void (Ref::*)(Ref*, int);

    static Widget* create();
    Widget();
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void setEnabled(bool enabled);
    virtual void setTouchEnabled(bool enabled);
    virtual void addWidgetEventListener(const ccWidgetEventCallback& callback) { _eventCallback = callback; }
    virtual void setFlippedX(bool flippedX);
    virtual bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flippedY);
    virtual bool isFlippedY() const { return _flippedY; }
    // Goes through the virtual setContentSize. Put resize logic there: an override of setSize
    // alone would miss direct calls to setContentSize.
    virtual void setSize(const Size& size) { setContentSize(size); }
    virtual void setSizePercent(const Vec2& percent);
    virtual Size getLayoutSize() { return _contentSize; }
    virtual bool hitTest(const Vec2& point, const Camera* camera, Vec3* p) const;
    // With a one-by-one listener the result claims the touch: after false, the moved, ended and
    // cancelled calls for that touch do not arrive.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    LayoutParameter* getLayoutParameter() const override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    virtual Node* getVirtualRenderer() { return this; }
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Widget* findNextFocusedWidget(FocusDirection direction, Widget* current);
    // Takes the same arguments as propagateTouchEvent, so a parent can tell from sender which
    // widget was touched. A container that turns a drag starting on a child into scrolling
    // overrides this.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    virtual void onSizeChanged();
    virtual void initRenderer() { }
    virtual void onPressStateChangedToNormal() { }
    virtual void onPressStateChangedToPressed() { }
    virtual void onPressStateChangedToDisabled() { }
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    virtual void adaptRenderers() { }
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model) { }
    virtual void copyClonedWidgetChildren(Widget* model);

    std::string getDescription() const override { return "Widget"; }
    // The scale accessors are overridden because flipping shares the node's scale: a widget
    // flipped in x at scale 2 is drawn with -2, so the sign and the flip flag must be kept in
    // step.
    void setScaleX(float scaleX) override;
    float getScaleX() const override;
    void setScaleY(float scaleY) override;
    float getScaleY() const override;
    void setScale(float scale) override;
    float getScale() const override;
    void setScale(float scaleX, float scaleY) override;
    using Node::setPosition;
    // Declaring this overload hides the others inherited from Node; the using line brings them
    // back. The same holds for visit below.
    void setPosition(const Vec2& position) override;
    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    bool init() override;

    // --- state ---
    bool isEnabled() const { return _enabled; }
    // The look is stored apart from _enabled and _touchEnabled, so reading one of the three flags
    // does not tell the state of the others.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlight; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    // Widget has no field for this flag; in cocos2d-x it belongs to the touch listener.
    // _touchListener starts null, so enable touch before setting it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }
    void setUnifySizeEnabled(bool enable) { _unifySize = enable; }
    bool isUnifySizeEnabled() const { return _unifySize; }
    void setLayoutComponentEnabled(bool enable) { _usingLayoutComponent = enable; }
    bool isLayoutComponentEnabled() const { return _usingLayoutComponent; }

    // Despite its name this assigns rather than appends: a second call replaces the first
    // callback, and an empty function removes it. The click and widget event listeners work the
    // same way.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    // The selector is a member pointer of Ref, so a handler in a derived class needs a cast, and
    // target must then really be of that class.
    void addTouchEventListener(Ref* target, SEL_TouchEvent selector);
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventCallback = callback; }

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Returns a reference to the live content size; copy it if the old value is needed after a
    // resize.
    const Size& getSize() const { return _contentSize; }
    const Size& getCustomSize() const { return _customSize; }
    SizeType getSizeType() const { return _sizeType; }
    void setSizeType(SizeType type);
    const Vec2& getSizePercent();
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type);
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent();
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void updateSizeAndPosition();
    // Percentages are fractions of the parent: with a 400 by 200 parent, a size percent of (0.5,
    // 0.25) gives 200 by 50.
    void updateSizeAndPosition(const Size& parentSize);

    float getLeftBoundary() const;
    float getBottomBoundary() const;
    float getRightBoundary() const;
    float getTopBoundary() const;
    Vec2 getWorldPosition() const;
    Widget* getWidgetParent();
    void updateChildrenDisplayedRGBA();
    GLProgramState* getNormalGLProgramState();
    GLProgramState* getGrayGLProgramState();

    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter(LayoutParameter::Type type);

    bool isClippingParentContainsPoint(const Vec2& point);
    // Reads the stored flag without walking up the parents, so it is only as recent as the last
    // write to it.
    bool isAffectByClipping() const { return _affectByClipping; }
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    // --- focus ---
    bool isFocused() const { return _focused; }
    void setFocused(bool focused);
    bool isFocusEnabled() const { return _focusEnabled; }
    void setFocusEnabled(bool enable) { _focusEnabled = enable; }
    static Widget* getCurrentFocusedWidget();
    void requestFocus();
    void dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus);
    void onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus);

    // Not virtual, and neither is copyProperties. A new control takes part in cloning by returning
    // its own type from createCloneInstance and copying its added fields in copySpecialProperties.
    Widget* clone();

    // Key navigation between widgets: off until enabled; the arrow keys then move the focus.
    static void enableKeyNavigation(bool enable);

    // Not copyable: two copies would hold the same listener pointer, and each could try to remove
    // it.
    class FocusNavigationController {
    public:
        FocusNavigationController() = default;
        ~FocusNavigationController();
        FocusNavigationController(const FocusNavigationController&) = delete;
        FocusNavigationController& operator=(const FocusNavigationController&) = delete;

        void enableFocusNavigation(bool flag);
        // Stores the bare pointer without retaining it, so reset it to null or to another widget
        // before this one is destroyed.
        void setFirstFocusedWidget(Widget* widget) { _firstFocusedWidget = widget; }
        Widget* getFirstFocusedWidget() const { return _firstFocusedWidget; }
        // A released key: the four direction keys move the focus.
        void onKeypadKeyReleased(int keyCode);

    private:
        void addKeyboardEventListener();
        void removeKeyboardEventListener();

        EventListener* _keyboardListener = nullptr;
        Widget* _firstFocusedWidget = nullptr;
        bool _enableFocusNavigation = false;
        // In cocos2d-x a fixed priority above 0 runs after the listeners bound to the scene graph,
        // and 0 itself is reserved for those.
        int _keyboardEventPriority = 1;
    };
    // Hands out the pointer as it stands; test it for null when key navigation may be off.
    static FocusNavigationController* getFocusNavigationController() { return _focusNavigationController; }

    // Only stores text: setting a callback name or type connects no handler.
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }

    // Both functions are empty until assigned, and calling an empty std::function throws, so test
    // them first.
    std::function<void(Widget*, Widget*)> onFocusChanged;
    std::function<Widget*(FocusDirection)> onNextFocusedWidget;

protected:
    // Unlike releaseUpEvent and cancelUpEvent, this and moveEvent are not virtual: the same name
    // in a subclass hides them instead of overriding.
    void pushDownEvent();
    void moveEvent();
    void copyProperties(Widget* model);
    void updateContentSizeWithTextureSize(const Size& size);
    Size parentSizeForPercent();
    // Writing class here introduces the name in engine::ui, so no separate forward declaration is
    // needed.
    class LayoutComponent* bindLayoutComponent();

    bool _usingLayoutComponent = false;
    bool _unifySize = false;
    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _highlight = false;
    bool _affectByClipping = false;
    bool _ignoreSize = false;
    bool _propagateTouchEvents = true;
    BrightStyle _brightStyle = BrightStyle::NONE;
    SizeType _sizeType = SizeType::ABSOLUTE;
    PositionType _positionType = PositionType::ABSOLUTE;
    int _actionTag = 0;
    // Distinct from the inherited _contentSize, which getSize and getLayoutSize return, so the two
    // can differ.
    Size _customSize;
    Vec2 _sizePercent;
    Vec2 _positionPercent;
    // hitTest is const and cannot write this field or _hittedByCamera; its caller has to record
    // the outcome.
    bool _hitted = false;
    const Camera* _hittedByCamera = nullptr;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    // Holds at most one parameter per key, so a linear and a relative one can coexist, with
    // _layoutParameterType naming a kind. The map destroys only the pointers, so references must
    // be released explicitly.
    std::map<int, LayoutParameter*> _layoutParameterDictionary;
    LayoutParameter::Type _layoutParameterType = LayoutParameter::Type::NONE;
    bool _focused = false;
    bool _focusEnabled = true;
    Ref* _touchEventListener = nullptr;
    SEL_TouchEvent _touchEventSelector = nullptr;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    ccWidgetEventCallback _eventCallback;
    std::string _callbackType;
    std::string _callbackName;

    // Must change together with the per-widget _focused flag, or isFocused and
    // getCurrentFocusedWidget would disagree.
    static Widget* _focusedWidget;
    static FocusNavigationController* _focusNavigationController;
};

class WidgetUtils {
public:
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    // Matches _actionTag, not the node tag that seekWidgetByTag looks for. Untouched widgets have
    // action tag 0, so 0 is a poor search key.
    static Widget* seekWidgetByActionTag(Widget* root, int tag);
    static Rect convertBoundingBoxToScreen(Node* node);
    static Rect restrictCapInsetRect(const Rect& capInsets, const Size& textureSize);
    // Positions count characters, not bytes: in a string of three 3-byte characters, start 1 and
    // length 1 give the second one, bytes 3 to 5.
    static std::string getSubStringOfUTF8String(
        const std::string& str, std::string::size_type start, std::string::size_type length);
    // The layout pass: re-applies the layout component of every child of root.
    static void doLayout(Node* root);
    // Takes no node, so it acts on the layout system as a whole; code that switches it off must
    // switch it on again.
    static void changeLayoutSystemActiveState(bool active);
};

} // namespace engine::ui
