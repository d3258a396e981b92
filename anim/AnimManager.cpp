// The shared sprite pool.
#include "anim/AnimManager.h"

#include "anim/CustomSprite.h"

namespace anim {

namespace {
AnimManager* g_pool = nullptr;
}

AnimManager* AnimManager::getInstance()
{
    if (g_pool == nullptr)
        g_pool = new AnimManager();
    return g_pool;
}

void AnimManager::destroyInstance()
{
    if (g_pool == nullptr)
        return;
    AnimManager* p = g_pool;
    // Cleared before the release, so a getInstance call made during teardown builds a new pool
    // instead of returning the dying one.
    g_pool = nullptr;
    p->release();
}

AnimManager::~AnimManager()
{
    releaseAll();
}

void AnimManager::releaseAll()
{
    for (CustomSprite* s : _sprites) {
        s->removeFromParentAndCleanup(true);
        s->release();
    }
    _sprites.clear();
    _next = 0;
}

void AnimManager::createSprites(int count)
{
    releaseAll();
    for (int i = 0; i < count; ++i) {
        CustomSprite* s = CustomSprite::create();
        if (s == nullptr)
            continue;
        // The pool's own reference, given back in releaseAll; it keeps the sprite alive while
        // recycle takes it off its parent.
        s->retain();
        s->setVisible(false);
        s->setParentPart(nullptr);
        _sprites.push_back(s);
    }
}

void AnimManager::createSpritePool(int count)
{
    if (_sprites.empty())
        createSprites(count);
}

CustomSprite* AnimManager::getSprite()
{
    // Sprites go out in list order. With 3 sprites the fourth call returns null, and so do later
    // ones until recycle resets _next.
    if (_next >= static_cast<int>(_sprites.size()))
        return nullptr;
    return _sprites[static_cast<std::size_t>(_next++)];
}

void AnimManager::recycle()
{
    if (!_used)
        return;
    // Only the sprites below _next were handed out, so the rest need no reset.
    for (int i = 0; i < _next; ++i) {
        CustomSprite* s = _sprites[static_cast<std::size_t>(i)];
        s->setVisible(false);
        s->removeFromParentAndCleanup(false);
    }
    _next = 0;
    _used = false;
}

} // namespace anim
