// engine::SpriteBatchNode: atlas order of the descendants, growth, sorting and the one batch draw.
#include "engine/scene/CCSpriteBatchNode.h"

#include <algorithm>
#include <new>

#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"

namespace engine {

namespace {

template <class Init>
SpriteBatchNode* makeBatchNode(Init init) {
    auto* node = new (std::nothrow) SpriteBatchNode();
    if (node != nullptr && init(node)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool lessByZOrderAndArrival(const Node* a, const Node* b) {
    return a->getLocalZOrderAndArrival() < b->getLocalZOrderAndArrival();
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, ssize_t capacity) {
    return makeBatchNode([&](SpriteBatchNode* n) { return n->initWithTexture(texture, capacity); });
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity) {
    return makeBatchNode([&](SpriteBatchNode* n) { return n->initWithFile(fileImage, capacity); });
}

SpriteBatchNode::SpriteBatchNode() = default;

SpriteBatchNode::~SpriteBatchNode() {
    if (_textureAtlas != nullptr) _textureAtlas->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity) {
    if (texture == nullptr) return false;
    if (capacity <= 0) capacity = DEFAULT_CAPACITY;
    _blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    auto* atlas = new (std::nothrow) TextureAtlas();
    if (atlas == nullptr) return false;
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();
        return false;
    }
    if (_textureAtlas != nullptr) _textureAtlas->release();
    _textureAtlas = atlas;
    updateBlendFunc();
    _children.reserve(capacity);
    _descendants.reserve(static_cast<size_t>(capacity));
    // The quads are in batch-node space, so this program applies the model-view matrix.
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, texture));
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& fileImage, ssize_t capacity) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache != nullptr ? cache->addImage(fileImage) : nullptr;
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::init() {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) return false;
    texture->autorelease();
    return initWithTexture(texture, 0);
}

Texture2D* SpriteBatchNode::getTexture() const {
    return _textureAtlas != nullptr ? _textureAtlas->getTexture() : nullptr;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (_textureAtlas != nullptr) _textureAtlas->setTexture(texture);
    updateBlendFunc();
}

void SpriteBatchNode::setTextureAtlas(TextureAtlas* textureAtlas) {
    if (textureAtlas == _textureAtlas) return;
    if (textureAtlas != nullptr) textureAtlas->retain();
    if (_textureAtlas != nullptr) _textureAtlas->release();
    _textureAtlas = textureAtlas;
}

void SpriteBatchNode::updateBlendFunc() {
    Texture2D* texture = getTexture();
    if (texture != nullptr && texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    } else {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    }
}

std::string SpriteBatchNode::getDescription() const { return formatString("<SpriteBatchNode | tag = %d>", _tag); }

// ----------------------------------------------------------------------------------------------
// children

bool SpriteBatchNode::acceptsChild(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite == nullptr) {
        log("SpriteBatchNode: only sprites can be added to a batch node");
        return false;
    }
    Texture2D* own = getTexture();
    Texture2D* theirs = sprite->getTexture();
    if (own != nullptr && theirs != nullptr && own->getName() != theirs->getName()) {
        log("SpriteBatchNode: a sprite must use the batch node's texture");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (child == nullptr || !acceptsChild(child)) return;
    Node::addChild(child, zOrder, tag);
    appendChild(static_cast<Sprite*>(child));
}

void SpriteBatchNode::addChild(Node* child, int zOrder, const std::string& name) {
    if (child == nullptr || !acceptsChild(child)) return;
    Node::addChild(child, zOrder, name);
    appendChild(static_cast<Sprite*>(child));
}

void SpriteBatchNode::reorderChild(Node* child, int zOrder) {
    if (child == nullptr || zOrder == child->getLocalZOrder()) return;
    Node::reorderChild(child, zOrder);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // A sprite of another parent has no quad here to remove.
    if (sprite == nullptr || _children.getIndex(sprite) == -1) return;
    removeSpriteFromAtlas(sprite);
    Node::removeChild(sprite, cleanup);
}

void SpriteBatchNode::removeChildAtIndex(ssize_t index, bool doCleanup) {
    if (index < 0 || index >= _children.size()) return;
    removeChild(_children.at(index), doCleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
    _descendants.clear();
    if (_textureAtlas != nullptr) _textureAtlas->removeAllQuads();
}

// ----------------------------------------------------------------------------------------------
// atlas order

void SpriteBatchNode::increaseAtlasCapacity() {
    const int64_t quantity = (_textureAtlas->getCapacity() + 1) * 4 / 3;
    if (!_textureAtlas->resizeCapacity(quantity)) log("SpriteBatchNode: cannot grow the atlas to %lld quads",
                                                       static_cast<long long>(quantity));
}

void SpriteBatchNode::appendChild(Sprite* sprite) {
    _reorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    if (_textureAtlas->getTotalQuads() == _textureAtlas->getCapacity()) increaseAtlasCapacity();
    // A full atlas that cannot grow keeps the sprite out of the batch rather than writing past it.
    if (_textureAtlas->getTotalQuads() >= _textureAtlas->getCapacity()) {
        sprite->setBatchNode(nullptr);
        return;
    }
    _descendants.push_back(sprite);
    const ssize_t index = static_cast<ssize_t>(_descendants.size()) - 1;
    sprite->setAtlasIndex(index);
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    _textureAtlas->insertQuad(&quad, index);
    for (Node* child : sprite->getChildren()) {
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) appendChild(childSprite);
    }
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite) {
    if (sprite->getAtlasIndex() != Sprite::INDEX_NOT_INITIALIZED) {
        _textureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    }
    sprite->setBatchNode(nullptr);
    auto it = std::find(_descendants.begin(), _descendants.end(), sprite);
    if (it != _descendants.end()) {
        for (auto next = it + 1; next != _descendants.end(); ++next) {
            (*next)->setAtlasIndex((*next)->getAtlasIndex() - 1);
        }
        _descendants.erase(it);
    }
    for (Node* child : sprite->getChildren()) {
        if (auto* childSprite = dynamic_cast<Sprite*>(child)) removeSpriteFromAtlas(childSprite);
    }
}

void SpriteBatchNode::sortAllChildren() {
    if (!_reorderChildDirty) return;
    std::sort(_children.begin(), _children.end(), lessByZOrderAndArrival);
    if (!_children.empty()) {
        for (Node* child : _children) child->sortAllChildren();
        ssize_t index = 0;
        for (Node* child : _children) {
            if (auto* sprite = dynamic_cast<Sprite*>(child)) updateAtlasIndex(sprite, &index);
        }
    }
    _reorderChildDirty = false;
}

void SpriteBatchNode::updateAtlasIndex(Sprite* sprite, ssize_t* curIndex) {
    auto assign = [&] {
        const ssize_t oldIndex = sprite->getAtlasIndex();
        sprite->setAtlasIndex(*curIndex);
        if (oldIndex != *curIndex) swap(oldIndex, *curIndex);
        ++*curIndex;
    };
    const auto& children = sprite->getChildren();
    if (children.empty()) {
        assign();
        return;
    }
    bool assigned = false;
    if (children.front()->getLocalZOrder() >= 0) {
        assign();
        assigned = true;
    }
    for (Node* child : children) {
        auto* childSprite = dynamic_cast<Sprite*>(child);
        if (childSprite == nullptr) continue;
        if (!assigned && childSprite->getLocalZOrder() >= 0) {
            assign();
            assigned = true;
        }
        updateAtlasIndex(childSprite, curIndex);
    }
    if (!assigned) assign();
}

void SpriteBatchNode::swap(ssize_t oldIndex, ssize_t newIndex) {
    const auto size = static_cast<ssize_t>(_descendants.size());
    if (oldIndex < 0 || newIndex < 0 || oldIndex >= size || newIndex >= size) return;
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    std::swap(quads[oldIndex], quads[newIndex]);
    // The sprite that held newIndex moves to oldIndex.
    Sprite* moved = _descendants[static_cast<size_t>(newIndex)];
    moved->setAtlasIndex(oldIndex);
    std::swap(_descendants[static_cast<size_t>(oldIndex)], _descendants[static_cast<size_t>(newIndex)]);
}

ssize_t SpriteBatchNode::rebuildIndexInOrder(Node* parent, ssize_t index) {
    const auto& children = parent->getChildren();
    for (Node* child : children) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (sprite != nullptr && sprite->getLocalZOrder() < 0) index = rebuildIndexInOrder(sprite, index);
    }
    if (parent != this) {
        if (auto* sprite = dynamic_cast<Sprite*>(parent)) {
            sprite->setAtlasIndex(index);
            ++index;
        }
    }
    for (Node* child : children) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (sprite != nullptr && sprite->getLocalZOrder() >= 0) index = rebuildIndexInOrder(sprite, index);
    }
    return index;
}

ssize_t SpriteBatchNode::highestAtlasIndexInChild(Sprite* sprite) {
    while (!sprite->getChildren().empty()) {
        auto* last = dynamic_cast<Sprite*>(sprite->getChildren().back());
        if (last == nullptr) break;
        sprite = last;
    }
    return sprite->getAtlasIndex();
}

ssize_t SpriteBatchNode::lowestAtlasIndexInChild(Sprite* sprite) {
    while (!sprite->getChildren().empty()) {
        auto* first = dynamic_cast<Sprite*>(sprite->getChildren().front());
        if (first == nullptr) break;
        sprite = first;
    }
    return sprite->getAtlasIndex();
}

ssize_t SpriteBatchNode::atlasIndexForChild(Sprite* sprite, int z) {
    Node* parent = sprite->getParent();
    if (parent == nullptr) return 0;
    const auto& siblings = parent->getChildren();
    const ssize_t childIndex = siblings.getIndex(sprite);
    Sprite* prev = nullptr;
    if (childIndex > 0) prev = dynamic_cast<Sprite*>(siblings.at(childIndex - 1));

    if (parent == this) {
        if (childIndex <= 0 || prev == nullptr) return 0;
        return highestAtlasIndexInChild(prev) + 1;
    }
    auto* parentSprite = dynamic_cast<Sprite*>(parent);
    if (parentSprite == nullptr) return 0;
    if (childIndex <= 0 || prev == nullptr) {
        return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    }
    if ((prev->getLocalZOrder() < 0 && z < 0) || (prev->getLocalZOrder() >= 0 && z >= 0)) {
        return highestAtlasIndexInChild(prev) + 1;
    }
    return parentSprite->getAtlasIndex() + 1;
}

// ----------------------------------------------------------------------------------------------
// quads placed by the caller

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index) {
    if (sprite == nullptr || index < 0) return;
    while (index >= _textureAtlas->getCapacity() || _textureAtlas->getCapacity() == _textureAtlas->getTotalQuads()) {
        const int64_t before = _textureAtlas->getCapacity();
        increaseAtlasCapacity();
        if (_textureAtlas->getCapacity() == before) return;
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    _textureAtlas->insertQuad(&quad, index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

void SpriteBatchNode::updateQuadFromSprite(Sprite* sprite, ssize_t index) {
    if (sprite == nullptr || index < 0) return;
    while (index >= _textureAtlas->getCapacity() || _textureAtlas->getCapacity() == _textureAtlas->getTotalQuads()) {
        const int64_t before = _textureAtlas->getCapacity();
        increaseAtlasCapacity();
        if (_textureAtlas->getCapacity() == before) return;
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

SpriteBatchNode* SpriteBatchNode::addSpriteWithoutQuad(Sprite* child, int z, int tag) {
    if (child == nullptr) return this;
    child->setAtlasIndex(z);
    auto it = std::find_if(_descendants.begin(), _descendants.end(),
                           [z](Sprite* s) { return s->getAtlasIndex() >= z; });
    _descendants.insert(it, child);
    Node::addChild(child, z, tag);
    reorderBatch(false);
    return this;
}

// ----------------------------------------------------------------------------------------------
// drawing

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    sortAllChildren();
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (isVisitableByVisitingCamera()) {
        _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
        draw(renderer, _modelViewTransform, flags);
        _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (renderer == nullptr || _textureAtlas == nullptr || _textureAtlas->getTotalQuads() == 0) return;
    for (Node* child : _children) child->updateTransform();
    _batchCommand.init(_globalZOrder, getGLProgram(), _blendFunc, _textureAtlas, transform, flags);
    renderer->addCommand(&_batchCommand);
}

}  // namespace engine
