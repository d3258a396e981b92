// The animation cache and its two file formats.
#include "engine/scene/CCAnimationCache.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCVector.h"
#include "engine/scene/CCAnimation.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"

#include <cmath>
#include <new>
#include <optional>

namespace engine {

namespace {

// Keeps animations by name in one shared instance and fills it from code or from property lists. A
// file is read into a dictionary, its sprite sheets are loaded, and then one of two parsers,
// chosen by the format number, builds the animations. The sheets must come first, because the
// parsers look sprite frames up by name in the sprite frame cache. Both parsers check a value's
// type before reading it and skip entries they cannot use, so one bad entry does not stop the
// rest. Each stored animation holds one reference owned by the cache.
AnimationCache* s_sharedAnimationCache = nullptr;

// Null when the key is absent. Otherwise the pointer leads into the map and lasts only as long as
// that entry does.
const Value* member(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
}

// Text and booleans do not count, so a delay written as a string is treated as absent.
bool isNumber(const Value& v)
{
    switch (v.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
    case Value::Type::INT64:
        return true;
    default:
        return false;
    }
}

// Goes by the stored type and not the value: a 2.0 held as a DOUBLE is not whole.
bool isWhole(const Value& v)
{
    switch (v.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::INT64:
        return true;
    default:
        return false;
    }
}

// A time (seconds or units): a finite number not below zero, else absent.
std::optional<float> timeMember(const ValueMap& map, const char* key)
{
    const Value* v = member(map, key);
    if (v == nullptr || !isNumber(*v))
        return std::nullopt;
    const float f = v->asFloat();
    // The finite check is needed for NaN, which would pass the comparison with 0. A delay of -0.5
    // comes back absent, while 0 is accepted.
    if (!std::isfinite(f) || f < 0.0f)
        return std::nullopt;
    return f;
}

const ValueMap* mapMember(const ValueMap& map, const char* key)
{
    const Value* v = member(map, key);
    // The type is tested before the conversion, so a member of another type reads the same as a
    // missing one.
    return v != nullptr && v->getType() == Value::Type::MAP ? &v->asValueMap() : nullptr;
}

const ValueVector* vectorMember(const ValueMap& map, const char* key)
{
    const Value* v = member(map, key);
    return v != nullptr && v->getType() == Value::Type::VECTOR ? &v->asValueVector() : nullptr;
}

// Only a string member counts: asString() would also turn numbers into text.
std::optional<std::string> stringOf(const Value& v)
{
    if (v.getType() != Value::Type::STRING)
        return std::nullopt;
    return v.asString();
}

} // namespace

// Created on first use, and again on the first call after destroyInstance(). Null only when the
// allocation fails.
AnimationCache* AnimationCache::getInstance()
{
    if (s_sharedAnimationCache == nullptr) {
        s_sharedAnimationCache = new (std::nothrow) AnimationCache();
        if (s_sharedAnimationCache != nullptr)
            (void)s_sharedAnimationCache->init();
    }
    return s_sharedAnimationCache;
}

void AnimationCache::destroyInstance()
{
    // Gives up the reference held since creation. Animations retained elsewhere outlive the cache,
    // which releases only its own reference to each.
    if (s_sharedAnimationCache != nullptr)
        s_sharedAnimationCache->release();
    s_sharedAnimationCache = nullptr;
}

AnimationCache::~AnimationCache()
{
    for (auto& entry : _animations)
        entry.second->release();
}

// A name already in use has its animation replaced. An empty name is stored like any other,
// although removeAnimation() ignores it.
void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation == nullptr) {
        log("AnimationCache::addAnimation error: animation is nullptr");
        return;
    }
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot destroy it.
    animation->retain();
    auto it = _animations.find(name);
    if (it != _animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        _animations.emplace(name, animation);
    }
}

void AnimationCache::removeAnimation(const std::string& name)
{
    if (name.empty())
        return;
    auto it = _animations.find(name);
    if (it == _animations.end())
        return;
    // The entry leaves the map before the release, so the map never holds a pointer to a destroyed
    // animation.
    Animation* animation = it->second;
    _animations.erase(it);
    animation->release();
}

// The cache keeps its reference and adds none for the caller, who must retain the result to use it
// after the entry is removed or replaced.
Animation* AnimationCache::getAnimation(const std::string& name)
{
    auto it = _animations.find(name);
    return it != _animations.end() ? it->second : nullptr;
}

void AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    if (plist.empty()) {
        log("%s error:file name is empty!", "addAnimationsWithFile");
        return;
    }
    // An empty result is only logged; the call below then finds no "animations" member and returns
    // without adding anything.
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty())
        log("AnimationCache::addAnimationsWithFile error:%s not exist!", plist.c_str());
    // The file name is passed along so that sheet names inside the file can be resolved relative
    // to it.
    addAnimationsWithDictionary(dict, plist);
}

void AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist)
{
    const ValueMap* animations = mapMember(dictionary, "animations");
    if (animations == nullptr)
        return;

    // A dictionary without "properties" is read as format 1. Once "properties" is present it must
    // be a map holding a whole-number "format", or nothing is loaded at all.
    int format = 1;
    if (const Value* propertiesValue = member(dictionary, "properties")) {
        if (propertiesValue->getType() != Value::Type::MAP)
            return;
        const ValueMap& properties = propertiesValue->asValueMap();
        const Value* formatValue = member(properties, "format");
        if (formatValue == nullptr || !isWhole(*formatValue))
            return;
        format = formatValue->asInt();
        // Without sheets of its own the file names frames loaded already: nothing to load, and
        // its animations still count.
        const ValueVector* sheets = vectorMember(properties, "spritesheets");
        // The conditional yields a temporary list, empty when there are no sheets, which the
        // range-for keeps alive for the whole loop.
        for (const Value& sheet : sheets != nullptr ? *sheets : ValueVector()) {
            const std::optional<std::string> name = stringOf(sheet);
            if (!name)
                continue;
            const std::string path = FileUtils::getInstance()->fullPathFromRelativeFile(*name, plist);
            (void)SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
        }
    }
    // Any other format number adds no animations, though the sheets listed have been loaded by
    // now.
    if (format == 1)
        parseVersion1(*animations);
    else if (format == 2)
        parseVersion2(*animations);
}

// Each animation is a list of sprite frame names with one delay in seconds per frame. Every frame
// gets one unit and the animation plays once: 3 frames with a delay of 0.2 last 0.6 seconds.
void AnimationCache::parseVersion1(const ValueMap& animations)
{
    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    for (const auto& [name, value] : animations) {
        if (value.getType() != Value::Type::MAP)
            continue;
        const ValueMap& anim = value.asValueMap();
        const ValueVector* frameNames = vectorMember(anim, "frames");
        const std::optional<float> delay = timeMember(anim, "delay");
        // Unlike in format 2, the delay is required here: a missing, negative or non-numeric one
        // drops the whole animation.
        if (frameNames == nullptr || !delay || frameNames->empty())
            continue;

        Vector<AnimationFrame*> frames(static_cast<ssize_t>(frameNames->size()));
        for (const Value& frameName : *frameNames) {
            const std::optional<std::string> text = stringOf(frameName);
            if (!text)
                continue;
            SpriteFrame* spriteFrame = frameCache->getSpriteFrameByName(*text);
            // An unknown name is left out and the rest close up, so 5 names of which 2 are unknown
            // give a shorter animation of 3 frames.
            if (spriteFrame == nullptr)
                continue;
            if (AnimationFrame* frame = AnimationFrame::create(spriteFrame, 1.0f, ValueMap()))
                frames.pushBack(frame);
        }
        // Skipping here also leaves an animation already cached under this name in place.
        if (frames.empty())
            continue;
        addAnimation(Animation::create(frames, *delay, 1), name);
    }
}

// Each frame is a map with its own length in units, and the animation gives the seconds per unit:
// frames of 2 and 3 units at 0.1 last 0.5 seconds.
void AnimationCache::parseVersion2(const ValueMap& animations)
{
    SpriteFrameCache* frameCache = SpriteFrameCache::getInstance();
    for (const auto& [name, value] : animations) {
        if (value.getType() != Value::Type::MAP)
            continue;
        const ValueMap& anim = value.asValueMap();
        const ValueVector* frameArray = vectorMember(anim, "frames");
        if (frameArray == nullptr || frameArray->empty())
            continue;

        // An absent or unusable time falls back to 0, which makes the animation's duration 0.
        const float delayPerUnit = timeMember(anim, "delayPerUnit").value_or(0.0f);
        unsigned int loops = 1;
        if (const Value* loopsValue = member(anim, "loops"); loopsValue != nullptr && isWhole(*loopsValue)) {
            // Read in 64 bits so that the range can be checked before narrowing. A value of -1 or
            // 4294967296 keeps the default of 1, while 0 is passed on as 0.
            const std::int64_t n = loopsValue->asInt64();
            if (n >= 0 && n <= static_cast<std::int64_t>(UINT32_MAX))
                loops = static_cast<unsigned int>(n);
        }
        const Value* restoreValue = member(anim, "restoreOriginalFrame");
        // Only a real boolean turns this on; a number such as 1 leaves it false.
        const bool restore
            = restoreValue != nullptr && restoreValue->getType() == Value::Type::BOOLEAN && restoreValue->asBool();

        Vector<AnimationFrame*> frames(static_cast<ssize_t>(frameArray->size()));
        for (const Value& entry : *frameArray) {
            if (entry.getType() != Value::Type::MAP)
                continue;
            const ValueMap& frameDict = entry.asValueMap();
            const Value* spriteFrameName = member(frameDict, "spriteframe");
            const std::optional<std::string> text
                = spriteFrameName != nullptr ? stringOf(*spriteFrameName) : std::nullopt;
            if (!text)
                continue;
            SpriteFrame* spriteFrame = frameCache->getSpriteFrameByName(*text);
            if (spriteFrame == nullptr)
                continue;
            // A frame without usable units is kept with a length of 0 and adds nothing to the
            // duration.
            const float delayUnits = timeMember(frameDict, "delayUnits").value_or(0.0f);
            const ValueMap* notification = mapMember(frameDict, "notification");
            // The notification map becomes the frame's user information, which the frame stores as
            // its own copy, so it does not depend on the parsed dictionary. Without one the user
            // information is empty.
            AnimationFrame* frame
                = AnimationFrame::create(spriteFrame, delayUnits, notification != nullptr ? *notification : ValueMap());
            if (frame != nullptr)
                frames.pushBack(frame);
        }
        Animation* animation = Animation::create(frames, delayPerUnit, loops);
        if (animation == nullptr)
            continue;
        // Set separately because Animation::create() has no parameter for it.
        animation->setRestoreOriginalFrame(restore);
        addAnimation(animation, name);
    }
}

} // namespace engine
