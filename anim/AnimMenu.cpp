// The part-button menu.
#include "anim/AnimMenu.h"

#include <algorithm>
#include <cstdio>

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCCamera.h"

namespace {

bool g_globalTouchEnabled = true;

// Holds the menu, its player and the given buttons for one touch step: a callback may remove
// the window or remake the buttons, and the step still finishes on live objects.
class KeepAlive {
public:
    KeepAlive(engine::Node* menu, std::initializer_list<engine::Ref*> refs)
    {
        add(menu);
        add(menu->getParent());
        for (engine::Ref* r : refs)
            add(r);
    }
    ~KeepAlive()
    {
        // Released in reverse order, so the menu, taken first, is let go last.
        for (int i = _count - 1; i >= 0; --i)
            _refs[i]->release();
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    void add(engine::Ref* r)
    {
        // Null is skipped, which lets the touch steps pass selectedItem or touchedItem unchecked.
        if (r == nullptr || _count == 4)
            return;
        r->retain();
        _refs[_count++] = r;
    }
    engine::Ref* _refs[4] = {};
    int _count = 0;
};

} // namespace

AnimMenu* AnimMenu::create()
{
    auto* menu = new (std::nothrow) AnimMenu();
    if (menu == nullptr)
        return nullptr;
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

void AnimMenu::setGlobalTouchEnabled(bool value)
{
    g_globalTouchEnabled = value;
}

bool AnimMenu::isGlobalTouchEnabled()
{
    return g_globalTouchEnabled;
}

bool AnimMenu::init()
{
    if (!engine::Layer::init())
        return false;
    enabled = true;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    setContentSize(size);
    setPosition(engine::Vec2(size.width / 2, size.height / 2));
    selectedItem = nullptr;
    state = State::Waiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    touchListener = engine::EventListenerTouchOneByOne::create();
    if (touchListener == nullptr)
        return false;
    // A touch taken by onTouchBegan is not passed on to the listeners behind this menu.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    touchListener->claimsTouchAt = [this](const engine::Vec2& location) { return claimsTouchAt(location); };
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (dispatcher == nullptr)
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addListenerForNode(touchListener, this);
    return true;
}

std::string AnimMenu::getDescription() const
{
    char text[64];
    std::snprintf(text, sizeof text, "<AnimMenu | Tag = %d>", getTag());
    return text;
}

void AnimMenu::removeItemsExceptSelected()
{
    // Walks from the back so that an erase shifts only entries already checked. Only the list
    // changes; the sprites are neither released nor removed from their parent.
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i] != selectedItem)
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
}

void AnimMenu::removeAllItems()
{
    items.clear();
    selectedItem = nullptr;
}

// Clears both touch pointers as well as the list entries. The touch steps compare these pointers
// with their local copies after running callbacks, and that is how they notice that a button went
// away in between.
void AnimMenu::forgetItem(anim::CustomSprite* item)
{
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    if (selectedItem == item)
        selectedItem = nullptr;
    if (touchedItem == item)
        touchedItem = nullptr;
}

void AnimMenu::onExit()
{
    // Leaving the scene in the middle of a touch releases the pressed button without a tap. The
    // state then returns to Waiting, since otherwise claimsTouchAt would refuse every touch once
    // the menu is shown again.
    if (state == State::Tracking && selectedItem != nullptr) {
        anim::CustomSprite* item = selectedItem;
        KeepAlive keep(this, { item });
        item->releaseButton(nullptr);
        selectedItem = nullptr;
    }
    state = State::Waiting;
    engine::Layer::onExit();
}

void AnimMenu::removeChild(engine::Node* child, bool cleanup)
{
    if (child == selectedItem)
        selectedItem = nullptr;
    engine::Layer::removeChild(child, cleanup);
}

anim::CustomSprite* AnimMenu::getItemForTouch(engine::Touch* touch, const engine::Camera* camera)
{
    return getItemAt(touch->getLocation(), camera);
}

anim::CustomSprite* AnimMenu::getItemAt(const engine::Vec2& location, const engine::Camera* camera)
{
    // Searched from the back, so where hit areas overlap the button added last wins.
    for (std::size_t i = items.size(); i-- > 0;) {
        anim::CustomSprite* item = items[i];
        if (item == nullptr || !item->isVisible() || !item->enabled)
            continue;
        anim::Player* child = item->getChildPlayer();
        anim::CustomSprite* area = child != nullptr ? child->getPart("_hit_area") : nullptr;
        // A button without a child player, or whose child has no "_hit_area" part, can't be hit.
        if (area == nullptr)
            continue;
        const anim::PartState& st = area->getState();
        // A positive radius selects a circle around the area's origin, edge included. With radius
        // 40 and centre (100, 100), a touch at (140, 100) hits, while (130, 130) is about 42.4
        // away and misses. Otherwise the touch is tested against a sizeX by sizeY rectangle in the
        // area's own space, so the rectangle follows the part's rotation and scale.
        if (st.boundingRadius > 0) {
            const engine::Vec2 centre = area->convertToWorldSpace(engine::Vec2::ZERO);
            if (location.distance(centre) <= st.boundingRadius)
                return item;
        } else {
            const engine::Rect rect(0, 0, st.sizeX, st.sizeY);
            if (engine::isScreenPointInRect(location, camera, area->getWorldToNodeTransform(), rect, nullptr))
                return item;
        }
    }
    return nullptr;
}

bool AnimMenu::claimsTouchAt(const engine::Vec2& location)
{
    const engine::Camera* camera = engine::Camera::getVisitingCamera();
    // Requiring Waiting limits the menu to one touch: a second finger is refused while the first
    // is tracked.
    if (!g_globalTouchEnabled || state != State::Waiting || !isVisible() || !enabled || camera == nullptr)
        return false;
    // Each ancestor's own flag is checked, because a button under a hidden parent is not on screen
    // even if the menu itself is marked visible.
    for (engine::Node* n = getParent(); n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    if (touchAreaNode != nullptr) {
        const engine::Rect area(
            touchAreaNode->convertToWorldSpace(engine::Vec2::ZERO), touchAreaNode->getContentSize());
        if (!area.containsPoint(location))
            return false;
    }
    return getItemAt(location, camera) != nullptr;
}

bool AnimMenu::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // The same test answers the listener's claimsTouchAt hook, so a claim and the actual start of
    // a touch follow the same rules.
    if (!claimsTouchAt(touch->getLocation()))
        return false;
    const engine::Camera* camera = engine::Camera::getVisitingCamera();
    selectedItem = getItemForTouch(touch, camera);
    if (selectedItem == nullptr)
        return false;
    anim::CustomSprite* item = selectedItem;
    KeepAlive keep(this, { item });
    // Set before the callback runs, so a touch that arrives from inside it is refused.
    state = State::Tracking;
    selectedWithCamera = camera;
    touchedItem = item;
    if (item->touchBeganCallback) {
        // Called through a copy, because the callback may replace or clear the sprite's own
        // function object while it is running.
        const auto callback = item->touchBeganCallback;
        callback(touch, event);
    }
    // The callback may have dropped the button through forgetItem or removeAllItems. It is then
    // not pressed, but the touch stays tracked.
    if (selectedItem == item)
        item->pressButton();
    return true;
}

// Two roles are kept apart here: selectedItem follows the finger and may become null, while
// touchedItem stays the button where the touch began. Sliding from button A to button B releases A
// with B as the argument, leaves A and presses B, yet the move callback that runs is still A's.
void AnimMenu::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    // Uses the camera stored when the touch began, so the whole touch is tested through one view.
    anim::CustomSprite* current = getItemForTouch(touch, selectedWithCamera);
    anim::CustomSprite* previous = selectedItem;
    anim::CustomSprite* touched = touchedItem;
    KeepAlive keep(this, { current, previous, touched });
    if (current != previous) {
        if (previous != nullptr) {
            previous->releaseButton(current);
            previous->leaveButton();
        }
        selectedItem = current;
        if (current != nullptr)
            current->pressButton();
    }
    // Checked again because the release and press calls above may have made the menu forget this
    // button.
    if (touched != nullptr && touched == touchedItem && touched->touchMovedCallback) {
        const auto callback = touched->touchMovedCallback;
        callback(touch, event);
    }
}

// The end callback belongs to the button where the touch began, the tap to the one under the
// finger at the last move. If the finger slid off every button, selectedItem is null and nothing
// is tapped.
void AnimMenu::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    anim::CustomSprite* touched = touchedItem;
    anim::CustomSprite* selected = selectedItem;
    KeepAlive keep(this, { touched, selected });
    if (touched != nullptr) {
        // Cleared before the callback, so code called from it already sees no touched button.
        touchedItem = nullptr;
        if (touched->touchEndedCallback) {
            const auto callback = touched->touchEndedCallback;
            callback(touch, event);
        }
    }
    // The ended hook may have dropped the buttons.
    if (selectedItem != selected)
        selected = nullptr;
    if (selected != nullptr) {
        selected->releaseButton(nullptr);
        selected->tapButton();
        selected->leaveButton();
    }
    // Waiting returns only after the callbacks, so claimsTouchAt refuses new touches while they
    // run.
    state = State::Waiting;
    selectedWithCamera = nullptr;
}

// A cancelled touch releases the pressed button but neither taps it nor runs the end callback.
void AnimMenu::onTouchCancelled(engine::Touch*, engine::Event*)
{
    anim::CustomSprite* selected = selectedItem;
    KeepAlive keep(this, { selected });
    if (selected != nullptr)
        selected->releaseButton(nullptr);
    state = State::Waiting;
}
