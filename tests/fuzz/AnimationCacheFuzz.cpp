// Fuzz target: animation property lists through the animation cache. Whatever the file holds, the
// animations added have finite, non-negative timing and play without touching a missing frame.
#include "engine/actions/CCAnimate.h"
#include "engine/core/CCPlistXml.h"
#include "engine/scene/CCAnimation.h"
#include "engine/scene/CCAnimationCache.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool frames = [] {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        for (const char* name : { "a.png", "b.png", "c.png" }) {
            engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 1, 1));
            if (frame != nullptr)
                cache->addSpriteFrame(frame, name);
        }
        return true;
    }();
    (void)frames;

    const engine::Value root = engine::PlistXml::parse(reinterpret_cast<const char*>(data), size);
    if (root.getType() != engine::Value::Type::MAP)
        return 0;
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    // The sheets it names are looked for in a folder that does not exist.
    cache->addAnimationsWithDictionary(root.asValueMap(), "/nonexistent-fuzz-folder/anims.plist");

    for (const char* name : { "a", "b", "run", "walk" }) {
        engine::Animation* animation = cache->getAnimation(name);
        if (animation == nullptr)
            continue;
        const float duration = animation->getDuration();
        if (!std::isfinite(duration) || duration < 0 || !std::isfinite(animation->getDelayPerUnit())) {
            std::fprintf(stderr, "animation %s has timing %f\n", name, static_cast<double>(duration));
            std::abort();
        }
        if (engine::Animate* animate = engine::Animate::create(animation)) {
            animate->startWithTarget(nullptr);
            animate->update(0.5f);
            animate->update(1.0f);
        }
    }
    engine::AnimationCache::destroyInstance();
    return 0;
}
