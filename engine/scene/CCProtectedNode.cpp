// engine::ProtectedNode: the protected child list and how it joins the lifecycle and the visit.
#include "engine/scene/CCProtectedNode.h"

#include <algorithm>
#include <new>

#include "engine/director/CCDirector.h"

namespace engine {

// Also clears the parent pointer of each protected child, so a child that is still retained
// elsewhere does not point at a destroyed node.
ProtectedNode::~ProtectedNode() { removeAllProtectedChildren(); }

ProtectedNode* ProtectedNode::create() {
    ProtectedNode* node = new (std::nothrow) ProtectedNode();
    if (node != nullptr && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

void ProtectedNode::addProtectedChild(Node* child) { addProtectedChild(child, child->getLocalZOrder(), child->getTag()); }

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
    addProtectedChild(child, localZOrder, child->getTag());
}

// The other two overloads end here, filling in the child's own z order and tag. The child must not
// be null, and it goes into the protected list only, so lookups and removals for ordinary children
// do not find it.
void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (_protectedChildren.empty()) _protectedChildren.reserve(4);
    // The child is appended unsorted, and the flag makes the next visit sort the list before
    // drawing.
    _reorderProtectedChildDirty = true;
    _protectedChildren.pushBack(child);
    // The child has no parent yet, so this only stores the z order (and tells the dispatcher).
    child->setLocalZOrder(localZOrder);
    child->setTag(tag);
    child->setParent(this);
    child->updateOrderOfArrival();

    // A node that is already running has had its own onEnter, so a late child would miss the call
    // unless it is made here. The transition callback follows only if the node's transition has
    // finished too.
    if (_running) {
        child->onEnter();
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
    // Passes the node's current color and opacity on, so that the new child does not wait for the
    // next change to pick them up.
    if (_cascadeColorEnabled) updateCascadeColor();
    if (_cascadeOpacityEnabled) updateCascadeOpacity();
}

Node* ProtectedNode::getProtectedChildByTag(int tag) {
    for (Node* child : _protectedChildren) {
        // If several children share the tag, the first in the current list order wins, and sorting
        // can change that order.
        if (child != nullptr && child->getTag() == tag) return child;
    }
    return nullptr;
}

// A child that is not in the protected list is ignored. Otherwise the exit callbacks and cleanup
// run while the child still has its parent, and the erase comes last because it may drop the last
// reference to the child.
void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
    if (_protectedChildren.empty()) return;
    const ssize_t index = _protectedChildren.getIndex(child);
    if (index == -1) return;
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    _protectedChildren.erase(index);
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup) {
    Node* child = getProtectedChildByTag(tag);
    if (child != nullptr) removeProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }

// The callbacks run inside the loop, so they must not add or remove protected children of this
// node. The list is cleared only after each child has been detached.
void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup) {
    for (Node* child : _protectedChildren) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
    _protectedChildren.clear();
}

// The fresh arrival number puts the child behind siblings of equal z order. Nothing moves until
// the next sort.
void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder) {
    _reorderProtectedChildDirty = true;
    child->updateOrderOfArrival();
    child->setLocalZOrder(localZOrder);
}

void ProtectedNode::sortAllProtectedChildren() {
    if (!_reorderProtectedChildDirty) return;
    // std::sort does not keep equal elements in order, so the key joins the z order with the
    // arrival number to settle ties by arrival.
    std::sort(_protectedChildren.begin(), _protectedChildren.end(), [](const Node* a, const Node* b) {
        return a->getLocalZOrderAndArrival() < b->getLocalZOrderAndArrival();
    });
    _reorderProtectedChildDirty = false;
}

// Protected children are nested between the two halves of the ordinary ones. With ordinary z
// orders -1 and 1 and protected ones -2 and 3, the visits run ordinary -1, protected -2, the node
// itself, protected 3, ordinary 1. Z orders are thus compared within one list and not across both.
void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    sortAllChildren();
    sortAllProtectedChildren();
    auto i = visitNegative(_children.begin(), _children.end(), renderer, _modelViewTransform, flags);
    auto j = visitNegative(_protectedChildren.begin(), _protectedChildren.end(), renderer, _modelViewTransform,
                           flags);
    // The camera test covers the node's own drawing only. Children are visited regardless and can
    // decide for themselves.
    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);
    for (; j != _protectedChildren.end(); ++j) {
        if (*j != nullptr) (*j)->visit(renderer, _modelViewTransform, flags);
    }
    for (; i != _children.end(); ++i) (*i)->visit(renderer, _modelViewTransform, flags);

    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// The base class handles the node and its ordinary children, and the protected list is then walked
// separately. The other lifecycle overrides below follow the same pattern, and leaving one out
// would let protected children fall out of step with the node.
void ProtectedNode::onEnter() {
    Node::onEnter();
    for (Node* child : _protectedChildren) child->onEnter();
}

void ProtectedNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    for (Node* child : _protectedChildren) child->onEnterTransitionDidFinish();
}

void ProtectedNode::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    for (Node* child : _protectedChildren) child->onExitTransitionDidStart();
}

void ProtectedNode::onExit() {
    Node::onExit();
    for (Node* child : _protectedChildren) child->onExit();
}

// Cleans the protected children up but leaves them in the list, unlike the removal methods.
void ProtectedNode::cleanup() {
    Node::cleanup();
    for (Node* child : _protectedChildren) child->cleanup();
}

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Scales the node's own opacity by the parent's and cuts off the fraction: 128 under a parent
    // at 128 gives 64.25, stored as 64.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255.0);
    updateColor();
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
    // The node's own parts always follow it.
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(_displayedOpacity);
}

// Works per channel as for opacity, so red 200 under a parent red of 100 becomes 78. The cascade
// flag governs ordinary children only, and protected children get the new color either way.
void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255.0);
    updateColor();
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
    for (Node* child : _protectedChildren) child->updateDisplayedColor(_displayedColor);
}

void ProtectedNode::disableCascadeOpacity() {
    _displayedOpacity = _realOpacity;
    // A parent value of 255 is neutral in the scaling, so a child that computes its opacity as
    // above returns to its own value.
    for (Node* child : _children) child->updateDisplayedOpacity(255);
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(255);
}

void ProtectedNode::disableCascadeColor() {
    // White has 255 in each channel, which cancels the parent's tint in the same way.
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
    for (Node* child : _protectedChildren) child->updateDisplayedColor(Color3B::WHITE);
}

void ProtectedNode::setCameraMask(unsigned short mask, bool applyChildren) {
    // The base call does not know the protected list, so the mask is passed on to those children
    // below, along with their whole subtrees.
    Node::setCameraMask(mask, applyChildren);
    if (applyChildren) {
        for (Node* child : _protectedChildren) child->setCameraMask(mask, true);
    }
}

}  // namespace engine
