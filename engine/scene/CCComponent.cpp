// Components and the per-node component table.
#include "engine/scene/CCComponent.h"

#include <new>

#include "engine/scene/CCNode.h"

namespace engine {

Component* Component::create() {
    Component* component = new (std::nothrow) Component();
    if (component != nullptr) component->autorelease();
    return component;
}

ComponentContainer::ComponentContainer(Node* node) : _owner(node) { _componentMap.max_load_factor(1.0f); }

ComponentContainer::~ComponentContainer() {
    // The owner removes everything before deleting the container; whatever is left is only released.
    for (auto& entry : _componentMap) entry.second->release();
}

Component* ComponentContainer::get(const std::string& name) const {
    auto it = _componentMap.find(name);
    return it != _componentMap.end() ? it->second : nullptr;
}

bool ComponentContainer::add(Component* component) {
    const std::string& name = component->getName();
    if (_componentMap.find(name) != _componentMap.end()) return false;
    _componentMap.emplace(name, component);
    component->retain();
    component->setOwner(_owner);
    component->onAdd();
    return true;
}

bool ComponentContainer::remove(const std::string& name) {
    auto it = _componentMap.find(name);
    if (it == _componentMap.end()) return false;
    Component* component = it->second;
    _componentMap.erase(it);
    component->onRemove();
    component->setOwner(nullptr);
    component->release();
    return true;
}

bool ComponentContainer::remove(Component* component) { return remove(component->getName()); }

void ComponentContainer::removeAll() {
    if (_componentMap.empty()) return;
    for (auto& entry : _componentMap) {
        Component* component = entry.second;
        component->onRemove();
        component->setOwner(nullptr);
        component->release();
    }
    _componentMap.clear();
    _owner->unscheduleUpdate();
}

void ComponentContainer::visit(float delta) {
    if (_componentMap.empty()) return;
    // A component's update may remove the owner from its parent; keep it alive for the loop.
    _owner->retain();
    for (auto& entry : _componentMap) entry.second->update(delta);
    _owner->release();
}

void ComponentContainer::onEnter() {
    for (auto& entry : _componentMap) entry.second->onEnter();
}

void ComponentContainer::onExit() {
    for (auto& entry : _componentMap) entry.second->onExit();
}

}  // namespace engine
