// engine::AnimationCache: the process-wide table of frame animations by name, fillable from
// animation property lists (formats 1 and 2) that name the sprite sheets their frames come from.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/core/CCValue.h"

#include <string>
#include <unordered_map>

namespace engine {

class Animation;

class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    AnimationCache() = default;
    ~AnimationCache() override;

    bool init() { return true; }

    // Replaces (and releases) an animation already stored under the name.
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    // Null when there is none of that name.
    Animation* getAnimation(const std::string& name);

    // Animation files are outside input: a member of the wrong type, or a negative or non-finite
    // time, counts as absent.
    void addAnimationsWithFile(const std::string& plist);
    void addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist);

private:
    void parseVersion1(const ValueMap& animations);
    void parseVersion2(const ValueMap& animations);

    std::unordered_map<std::string, Animation*> _animations;
};

} // namespace engine
