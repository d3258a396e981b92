#pragma once
// engine::Component, a named piece of behaviour attached to a node, and ComponentContainer, the
// per-node table of components that the node creates on its first addComponent.
#include <string>
#include <unordered_map>

#include "engine/core/CCRef.h"

namespace engine {

class Node;

class Component : public Ref {
public:
    static Component* create();

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual bool init() { return true; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual void setOwner(Node* owner) { _owner = owner; }
    virtual void update(float delta) {}
    virtual bool serialize(void* r) { return true; }
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onAdd() {}
    virtual void onRemove() {}

    bool isEnabled() const { return _enabled; }
    const std::string& getName() const { return _name; }
    Node* getOwner() const { return _owner; }

protected:
    Component() = default;

    Node* _owner = nullptr;
    std::string _name;
    bool _enabled = true;
};

// Not reference-counted: owned by its node, which deletes it.
class ComponentContainer {
public:
    explicit ComponentContainer(Node* node);
    ~ComponentContainer();
    ComponentContainer(const ComponentContainer&) = delete;
    ComponentContainer& operator=(const ComponentContainer&) = delete;

    Component* get(const std::string& name) const;
    // False (nothing changes) when a component is already attached under the component's name.
    bool add(Component* component);
    bool remove(const std::string& name);
    // Removes whatever is attached under the component's current name.
    bool remove(Component* component);
    void removeAll();
    void visit(float delta);
    void onEnter();
    void onExit();
    bool isEmpty() const { return _componentMap.empty(); }

private:
    std::unordered_map<std::string, Component*> _componentMap;
    Node* _owner;
};

}  // namespace engine
