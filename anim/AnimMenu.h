// The touch menu of one animation player: the player's button parts, the hit test through each
// button's "_hit_area" part, and the press / release / tap sequence of a single tracked touch.
// Thread note: main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/CCLayer.h"

namespace engine {
class Camera;
class EventListenerTouchOneByOne;
} // namespace engine

namespace anim {
class CustomSprite;
}

class AnimMenu : public engine::Layer {
public:
    enum class State { Waiting = 0, Tracking = 1 };

    static AnimMenu* create();
    // Process-wide: while false no menu takes a new touch (tracked touches carry on).
    static void setGlobalTouchEnabled(bool enabled);
    static bool isGlobalTouchEnabled();

    bool init() override;
    void onExit() override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    using engine::Node::removeChild;
    std::string getDescription() const override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual bool isEnabled() const { return enabled; }
    virtual void setEnabled(bool value) { enabled = value; }
    virtual anim::CustomSprite* getItemForTouch(engine::Touch* touch, const engine::Camera* camera);
    anim::CustomSprite* getItemAt(const engine::Vec2& location, const engine::Camera* camera);
    // Whether onTouchBegan would take a touch at the location (an item waits there), asked
    // without pressing anything.
    bool claimsTouchAt(const engine::Vec2& location);

    void addItem(anim::CustomSprite* item) { items.push_back(item); }
    void removeItemsExceptSelected();
    void removeAllItems();
    // A part sprite that leaves its player leaves the menu first (the menu holds raw pointers).
    void forgetItem(anim::CustomSprite* item);
    const std::vector<anim::CustomSprite*>& getItems() const { return items; }
    anim::CustomSprite* getSelectedItem() const { return selectedItem; }
    anim::CustomSprite* getTouchedItem() const { return touchedItem; }
    State getState() const { return state; }
    engine::EventListenerTouchOneByOne* getMenuTouchListener() const { return touchListener; }

    bool enabled = false;
    anim::CustomSprite* selectedItem = nullptr;
    anim::CustomSprite* touchedItem = nullptr;
    const engine::Camera* selectedWithCamera = nullptr;
    State state = State::Waiting;
    std::vector<anim::CustomSprite*> items;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // When set, touches are taken only inside this node's rectangle (game code sets it).
    engine::Node* touchAreaNode = nullptr;

    AnimMenu(const AnimMenu&) = delete;
    AnimMenu& operator=(const AnimMenu&) = delete;

protected:
    AnimMenu() = default;
};
