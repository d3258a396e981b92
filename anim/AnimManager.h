// The shared pool of spare part sprites that effects draw their particles with for one frame.
// Thread note: main thread only.
#pragma once

#include <vector>

#include "engine/core/CCRef.h"

namespace anim {

class CustomSprite;

class AnimManager : public engine::Ref {
public:
    static AnimManager* getInstance();
    static void destroyInstance();
    ~AnimManager() override;

    void createSprites(int count);
    // createSprites(count), only while the pool holds no sprite.
    void createSpritePool(int count);
    CustomSprite* getSprite();
    CustomSprite* takeSprite() { return getSprite(); }
    void markUsed() { _used = true; }
    void recycle();
    int getSpriteCount() const { return static_cast<int>(_sprites.size()); }
    int getNextIndex() const { return _next; }

private:
    AnimManager() = default;
    void releaseAll();

    std::vector<CustomSprite*> _sprites;
    int _next = 0;
    bool _used = true;
};

} // namespace anim
