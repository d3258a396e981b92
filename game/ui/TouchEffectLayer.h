// TouchEffectLayer: plays a small clover effect wherever the player touches, on up to five players
// in turn (a sixth touch restarts the oldest). The touch still reaches the layers below unless
// touch-through is turned off. Main thread only.
#pragma once

#include "engine/scene/CCLayer.h"

#include <array>

namespace anim {
class Player;
}
namespace engine {
class EventListenerTouchOneByOne;
}

class TouchEffectLayer : public engine::Layer {
public:
    static constexpr int kEffectCount = 5;

    static TouchEffectLayer* create();
    [[nodiscard]] bool init() override;

    void setEffectEnabled(bool enabled);
    // Swallows touches exactly when `through` is false.
    void setTouchThrough(bool through);

    // Plays the next effect at a point of this layer.
    void playAt(const engine::Vec2& location);
    int getNextIndex() const { return _nextIndex; }
    anim::Player* getEffectPlayer(int index) const { return _players[static_cast<size_t>(index)]; }

    TouchEffectLayer(const TouchEffectLayer&) = delete;
    TouchEffectLayer& operator=(const TouchEffectLayer&) = delete;

protected:
    TouchEffectLayer() = default;
    ~TouchEffectLayer() override;

private:
    void onEffectEnd(anim::Player* player);

    std::array<anim::Player*, kEffectCount> _players {};
    int _nextIndex = 0;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};
