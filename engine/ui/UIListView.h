/*
 * Declares a scroll view that keeps its items in an ordered vector of widgets and overrides the
 * base class's adding, removing, touch, layout, jump and release entry points, so calls made
 * through a base pointer reach the list as well. Items are named by index for insertion, removal,
 * jumping and scrolling, while the closest-item queries go the other way, from a point in the view
 * to a widget. Layout, selection and snapping share the state at the end of the class, and its
 * defaults describe an empty list with no model, no selection and no snapping.
 */
#pragma once
// engine::ui::ListView: a widget scroll view whose widget children are an ordered list of items
// laid out in a column or a row with a fixed margin between them. It stamps items out of a model,
// tracks the item last touched, finds the item closest to a point, jumps or scrolls an item to a
// point of the view, and can snap an item to the centre or an edge after a release or a flick.
// Thread note: main thread only.
#include <cstdint>
#include <functional>

#include "engine/ui/UIScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT = 0, RIGHT = 1, CENTER_HORIZONTAL = 2, TOP = 3, BOTTOM = 4, CENTER_VERTICAL = 5 };
    // The numbers are spelled out because SEL_ListViewEvent takes its event as a plain int; a
    // target that compares against 0 or 1 depends on them.
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    enum class MagneticType { NONE = 0, CENTER = 1, BOTH_END = 2, LEFT = 3, RIGHT = 4, TOP = 5, BOTTOM = 6 };
    using ccListViewCallback = std::function<void(Ref*, EventType)>;
    using SEL_ListViewEvent = void (Ref::*)(Ref*, int);

    static ListView* create();
    ListView();
    ~ListView() override;

    virtual void onItemListChanged();
    virtual void remedyLayoutParameter(Widget* item);

    std::string getDescription() const override { return "ListView"; }
    using ScrollView::addChild;
    // Overriding one overload would hide the base class's others by C++ name lookup; the using
    // line above keeps them callable on a ListView.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    // A default argument is chosen by the static type of the pointer, not by the override that
    // runs, so this default has to agree with the base class's.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    bool init() override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void onSizeChanged() override;
    void requestDoLayout() override;
    void doLayout() override;
    void setDirection(Direction direction) override;
    void jumpToBottom() override;
    void jumpToTop() override;
    void jumpToLeft() override;
    void jumpToRight() override;
    void jumpToTopLeft() override;
    void jumpToTopRight() override;
    void jumpToBottomLeft() override;
    void jumpToBottomRight() override;
    void jumpToPercentVertical(float percent) override;
    void jumpToPercentHorizontal(float percent) override;
    void jumpToPercentBothDirection(const Vec2& percent) override;
    Vec2 getOutOfBoundaryAmount(const Vec2& addition) override;
    void startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) override;
    void handleReleaseLogic(Touch* touch) override;

    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    // Hands out the list's own vector, not a copy. A change made through this reference goes past
    // insertCustomItem and removeItem, so nothing they do alongside it takes place.
    Vector<Widget*>& getItems() { return _items; }
    ssize_t getIndex(Widget* item) const;

    void setGravity(Gravity gravity);
    void setMagneticType(MagneticType magneticType);
    MagneticType getMagneticType() const { return _magneticType; }
    // Stores the flag only; no layout or scroll starts here.
    void setMagneticAllowedOutOfBoundary(bool allowed) { _magneticAllowedOutOfBoundary = allowed; }
    bool getMagneticAllowedOutOfBoundary() const { return _magneticAllowedOutOfBoundary; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setScrollDuration(float time);
    float getScrollDuration() const { return _scrollTime; }

    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }
    void setCurSelectedIndex(int itemIndex);
    // Replaces the callback set before, so one function is held at a time. The using line below
    // keeps the base class's overloads of the same name visible next to this one.
    void addEventListener(const ccListViewCallback& callback) { _eventCallback = callback; }
    using ScrollView::addEventListener;
    void addEventListenerListView(Ref* target, SEL_ListViewEvent selector);
    void refreshView() { forceDoLayout(); }

    Widget* getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const;
    Widget* getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const;
    Widget* getCenterItemInCurrentView() const;
    Widget* getLeftmostItemInCurrentView() const;
    Widget* getRightmostItemInCurrentView() const;
    Widget* getTopmostItemInCurrentView() const;
    Widget* getBottommostItemInCurrentView() const;

    void jumpToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint, float timeInSec);

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    void updateInnerContainerSize();
    void selectedItemEvent(TouchEventType event);
    Vec2 calculateItemPositionWithAnchor(Widget* item, const Vec2& itemAnchorPoint) const;
    Vec2 calculateItemDestination(const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint) const;
    void startMagneticScroll();

    // A plain pointer releases nothing by itself, so a reference held on the model has to be
    // balanced by hand. Null means no model has been set.
    Widget* _model = nullptr;
    Vector<Widget*> _items;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    MagneticType _magneticType = MagneticType::NONE;
    bool _magneticAllowedOutOfBoundary = true;
    float _itemsMargin = 0.0f;
    float _scrollTime = 1.0f;
    // -1 stands for no selection, since 0 is already a valid index.
    ssize_t _curSelectedIndex = -1;
    bool _innerContainerDoLayoutDirty = true;
    // The target and selector form one listener route and _eventCallback is a second, independent
    // one; setting the callback leaves this pair as it was.
    Ref* _listViewEventListener = nullptr;
    SEL_ListViewEvent _listViewEventSelector = nullptr;
    // Empty until addEventListener is called. Calling an empty std::function throws, so it has to
    // be tested first.
    ccListViewCallback _eventCallback;
};

} // namespace engine::ui
