// Particle effects of effect parts. Nothing is simulated step by step: the state of every
// particle is a closed function of the frame, its slot and a seed, so any frame can be shown
// directly, in any order, and a jump back shows what was shown before.
//
// Loading: reload -> clearEmitters, setupEmitter per accepted emitter node (its behaviour
// elements through the element table), buildSchedule per emitter, draw order.
// Drawing: update (looping, seed offset) -> draw -> drawEmitter per emitter (child emitters once
// per born parent slot) -> computeParticle -> drawParticleSprite with a pooled sprite.
// Thread note: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec2.h"

namespace engine {
class Texture2D;
}

namespace anim {

class AnimManager;
class CustomSprite;
struct AnimEffectBehavior;
struct AnimEffectElement;
struct AnimEffectModel;
struct AnimEffectNode;
struct AnimPartState;

// One step of the 32-bit xorshift generator, then a number in [0, 1) from the new state.
float effectRandom(std::uint32_t& state);

// The angle from a to b in [0, 2 pi), radians.
float directionAngle(const engine::Vec2& a, const engine::Vec2& b);

struct AnimLifeEntry {
    std::int32_t index = 0;
    std::int32_t life = 0;
    std::int32_t period = 0;
};

struct AnimEmitterSlot {
    std::int32_t loopCount = 0;
    std::int32_t exists = 0;
    std::int32_t born = 0;
    std::int64_t startFrame = 0;
    std::int64_t endFrame = 0;
};

struct AnimParticleState {
    std::int32_t id = 0;
    std::int32_t seedOffset = 0;
    std::int32_t startFrame = 0;
    std::int32_t endFrame = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float direction = 0;
    std::uint8_t color[4] = { 255, 255, 255, 255 }; // red, green, blue, alpha
    float sizeX = 0, sizeY = 0;
};

class AnimEffectEmitter {
public:
    AnimEffectEmitter() = default;
    virtual ~AnimEffectEmitter() = default;
    AnimEffectEmitter(const AnimEffectEmitter&) = delete;
    AnimEffectEmitter& operator=(const AnimEffectEmitter&) = delete;

    void buildSchedule();
    void updateSlots(std::int32_t slide, double frame);
    void computeParticle(AnimParticleState& particle, float frame, bool recalc);

    // Parameters (the behaviour elements fill them).
    std::int32_t blendKind = 0;
    engine::Vec2 pivot;
    engine::Texture2D* texture = nullptr;
    engine::Rect textureRect;
    std::string texturePath;
    std::string cellName;
    std::int32_t cellIndex = -1;
    std::int32_t endFrame = 15;
    std::int32_t interval = 1;
    std::int32_t burst = 2;
    std::int32_t maxParticles = 32;
    std::int32_t lifeMin = 15, lifeRange = 15;
    bool infinite = false;
    engine::Vec2 sizeMin { 1, 1 };
    float speedMin = 0, speedRange = 0;
    float angle = 0, angleRange = 0;
    bool gravityEnabled = false;
    engine::Vec2 gravity;
    bool positionEnabled = false;
    engine::Vec2 positionMin, positionRange;
    bool rotationEnabled = false;
    float rotationMin = 0, rotationRange = 0, rotationSpeedMin = 0, rotationSpeedRange = 0;
    bool rotationTransEnabled = false;
    float rotationEndFactor = 0, rotationEndRatio = 0;
    bool tangentialEnabled = false;
    float tangentialMin = 0, tangentialRange = 0;
    bool initColorEnabled = false;
    std::uint8_t initColorMin[4] = {}, initColorRange[4] = {}; // red, green, blue, alpha
    bool transColorEnabled = false;
    std::uint8_t transColorMin[4] = {}, transColorRange[4] = {};
    bool sizeEnabled = false;
    engine::Vec2 sizeRange;
    float scaleMin = 1, scaleRange = 0;
    bool transSizeEnabled = false;
    engine::Vec2 transSizeMin, transSizeRange;
    float transScaleMin = 1, transScaleRange = 0;
    float delay = 0;
    bool pointGravityEnabled = false;
    engine::Vec2 pointGravityTarget;
    float pointGravityPower = 0;
    bool alphaFadeEnabled = false;
    float fadeInPercent = 0, fadeOutPercent = 100;
    bool transSpeedEnabled = false;
    float transSpeedMin = 0, transSpeedRange = 0;
    bool turnToDirectionEnabled = false;
    float directionOffset = 0;
    bool ownSeedEnabled = false;
    std::uint32_t ownSeed = 0;
    std::int32_t priority = 0;

    // State.
    std::uint32_t randomState = 0;
    std::uint32_t seed = 0;
    std::uint32_t seedOffset = 0;
    std::vector<AnimLifeEntry> lifeTable;
    std::vector<std::int32_t> emitTimes;
    std::vector<AnimEmitterSlot> slots;
    std::vector<std::uint64_t> seedTable;
    engine::Vec2 parentOffset;
    AnimEffectEmitter* parent = nullptr;
    std::uint64_t seedTableSize = 0;
    const AnimEffectBehavior* behavior = nullptr;

    // Renderer bookkeeping.
    std::int32_t parentIndex = 0;
    std::int64_t endTime = 0;
    std::int32_t uid = 0;
};

// The emitter initialisation of one element kind; stateless, one per kind.
class AnimEffectElementFunc {
public:
    virtual ~AnimEffectElementFunc() = default;
    virtual void initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& emitter) const = 0;
};

// The function object of a kind (1-17), null for other kinds.
const AnimEffectElementFunc* effectElementFunc(int kind);

// Runs every element of the behaviour against the emitter, in order.
void applyEffectElementsToEmitterV2(const AnimEffectBehavior& behavior, AnimEffectEmitter& emitter);

class AnimEffectRenderV2 {
public:
    AnimEffectRenderV2() = default;
    virtual ~AnimEffectRenderV2();
    AnimEffectRenderV2(const AnimEffectRenderV2&) = delete;
    AnimEffectRenderV2& operator=(const AnimEffectRenderV2&) = delete;

    virtual void play();
    virtual void stop();
    virtual void pause();
    virtual void setLoop(bool loop);
    virtual bool isPlay() const;
    virtual bool isPause() const;
    virtual bool isLoop() const;
    virtual void setEffectData(const AnimEffectModel* model);
    virtual void setSeed(std::uint32_t value);
    virtual void setFrame(float frame);
    virtual float getFrame() const;
    virtual void update();
    virtual void draw();
    virtual void reload();
    virtual int getEndFrame() const;
    virtual void setParentState(AnimPartState* state);
    virtual int getFps() const;
    virtual bool isInfinity() const;
    virtual bool isWarning() const;

    void drawEmitter(AnimEffectEmitter* emitter, AnimEffectEmitter* parentEmitter,
        const AnimParticleState* parentParticle, double frame);
    void drawParticleSprite(AnimEffectEmitter* emitter, float red, float green, float blue, float alpha, float x,
        float y, float sizeX, float sizeY, float rotation, float direction);
    void setupEmitter(AnimEffectEmitter* emitter, const AnimEffectNode& node);
    void clearEmitters();

    void setSpritePool(AnimManager* pool) { _pool = pool; }
    void setContentScaleFlag(bool flag) { _contentScaleFlag = flag; }
    void setParentSprite(CustomSprite* sprite) { _parentSprite = sprite; }
    void setSeedOffset(std::uint32_t offset) { _seedOffset = offset; }
    std::uint32_t getSeedOffset() const { return _seedOffset; }
    float getTargetFrame() const { return _targetFrame; }
    std::uint32_t getSeed() const { return _seed; }
    const AnimEffectModel* getEffectData() const { return _model; }
    const std::vector<AnimEffectEmitter*>& emitterList() const { return _emitterList; }
    const std::vector<AnimEffectEmitter*>& drawList() const { return _drawList; }
    // Called with every particle drawn (tests and tools look at the particles through it).
    void setParticleObserver(
        void (*observer)(void* context, const AnimEffectEmitter&, const AnimParticleState&), void* context)
    {
        _observer = observer;
        _observerContext = context;
    }

private:
    const AnimEffectModel* _model = nullptr;
    float _nowFrame = 0;
    float _targetFrame = 0;
    int _length = 0;
    std::vector<AnimEffectEmitter*> _emitterList; // owned; null for other nodes
    std::vector<AnimEffectEmitter*> _drawList;
    std::uint32_t _seed = 0;
    std::uint32_t _seedOffset = 0;
    engine::Vec2 _layoutScale { 1, 1 };
    bool _isPlay = false;
    bool _isPause = false;
    bool _isLoop = false;
    bool _isInfinity = false;
    bool _isWarning = false;
    bool _contentScaleFlag = true;
    CustomSprite* _parentSprite = nullptr;
    AnimPartState* _parentState = nullptr;
    AnimManager* _pool = nullptr;
    void (*_observer)(void*, const AnimEffectEmitter&, const AnimParticleState&) = nullptr;
    void* _observerContext = nullptr;
};

} // namespace anim
