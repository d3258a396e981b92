// Scene transitions: a TransitionScene stands in for the incoming scene while the director
// switches to it, draws both scenes, animates them with ordinary actions and, when its last action
// ends, hands the incoming scene to Director::replaceScene.
//
// One transition shown with replaceScene:
//   director switch (new scene is a transition): old scene not exited
//     transition onEnter: events off, out.onExitTransitionDidStart, in.onEnter, actions start
//   ... frames draw both scenes ...
//   last action -> finish(): scenes reset, setNewScene scheduled (runs on a later scheduler pass)
//   setNewScene: remember how the transition was shown, Director::replaceScene(in)
//   director switch (old scene was a transition): in not entered again
//     transition onExit: events on, out.onExit, in.onEnterTransitionDidFinish; then its cleanup
#pragma once

#include "engine/math/CCTypes.h"
#include "engine/scene/CCScene.h"

namespace engine {

class ActionInterval;

class TransitionEaseScene {
public:
    virtual ~TransitionEaseScene() = default;
    // Wraps the transition's main action in its easing.
    virtual ActionInterval* easeActionWithAction(ActionInterval* action) = 0;
};

class TransitionScene : public Scene {
public:
    enum class Orientation {
        LEFT_OVER = 0,
        RIGHT_OVER = 1,
        UP_OVER = 0,
        DOWN_OVER = 1,
    };

    // The tag of the fades' colour layer (0xFADEFADE as a signed 32-bit number).
    static constexpr int FADE_LAYER_TAG = static_cast<int>(0xFADEFADEu);

    static TransitionScene* create(float t, Scene* scene);

    // Null scene, the running scene itself, or a transition already running or pending: false,
    // logged (the director would otherwise never start this one, and input would stay off).
    [[nodiscard]] bool initWithDuration(float t, Scene* scene);

    void finish();
    void hideOutShowIn();
    void setNewScene(float dt);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isInSceneOnTop() const { return _isInSceneOnTop; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

    // The drawing order: true draws the incoming scene over the outgoing one.
    virtual void sceneOrder();

    TransitionScene() = default;
    ~TransitionScene() override;

protected:
    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.0f;
    bool _isInSceneOnTop = false;
    bool _isSendCleanupToScene = false;
};

class TransitionSceneOriented : public TransitionScene {
public:
    static TransitionSceneOriented* create(float t, Scene* scene, Orientation orientation);

    [[nodiscard]] bool initWithDuration(float t, Scene* scene, Orientation orientation);

protected:
    Orientation _orientation = Orientation::LEFT_OVER;
};

// Zooms and rotates the outgoing scene away, then the incoming one in.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float t, Scene* scene);
    void onEnter() override;
};

// The outgoing scene shrinks and jumps away, the incoming one jumps in and grows.
class TransitionJumpZoom : public TransitionScene {
public:
    static TransitionJumpZoom* create(float t, Scene* scene);
    void onEnter() override;
};

// The incoming scene moves in from the left over the standing outgoing one.
class TransitionMoveInL : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionMoveInL* create(float t, Scene* scene);
    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void onEnter() override;

protected:
    virtual void initScenes();
};

class TransitionMoveInR : public TransitionMoveInL {
public:
    static TransitionMoveInR* create(float t, Scene* scene);

protected:
    void initScenes() override;
};

class TransitionMoveInT : public TransitionMoveInL {
public:
    static TransitionMoveInT* create(float t, Scene* scene);

protected:
    void initScenes() override;
};

class TransitionMoveInB : public TransitionMoveInL {
public:
    static TransitionMoveInB* create(float t, Scene* scene);

protected:
    void initScenes() override;
};

// Both scenes slide by the same vector: the incoming one from the left to the origin.
class TransitionSlideInL : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionSlideInL* create(float t, Scene* scene);
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    virtual ActionInterval* action();
    void onEnter() override;
    void sceneOrder() override;

protected:
    virtual void initScenes();
};

class TransitionSlideInR : public TransitionSlideInL {
public:
    static TransitionSlideInR* create(float t, Scene* scene);
    void sceneOrder() override;
    ActionInterval* action() override;

protected:
    void initScenes() override;
};

class TransitionSlideInT : public TransitionSlideInL {
public:
    static TransitionSlideInT* create(float t, Scene* scene);
    void sceneOrder() override;
    ActionInterval* action() override;

protected:
    void initScenes() override;
};

class TransitionSlideInB : public TransitionSlideInL {
public:
    static TransitionSlideInB* create(float t, Scene* scene);
    void sceneOrder() override;
    ActionInterval* action() override;

protected:
    void initScenes() override;
};

// The outgoing scene shrinks while the incoming one grows.
class TransitionShrinkGrow : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionShrinkGrow* create(float t, Scene* scene);
    void onEnter() override;
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
};

// Flips about the vertical axis (RIGHT_OVER by default).
class TransitionFlipX : public TransitionSceneOriented {
public:
    static TransitionFlipX* create(float t, Scene* s, Orientation o);
    static TransitionFlipX* create(float t, Scene* s);
    void onEnter() override;
};

// Flips about the horizontal axis (UP_OVER by default).
class TransitionFlipY : public TransitionSceneOriented {
public:
    static TransitionFlipY* create(float t, Scene* s, Orientation o);
    static TransitionFlipY* create(float t, Scene* s);
    void onEnter() override;
};

// Flips about a diagonal (RIGHT_OVER by default).
class TransitionFlipAngular : public TransitionSceneOriented {
public:
    static TransitionFlipAngular* create(float t, Scene* s, Orientation o);
    static TransitionFlipAngular* create(float t, Scene* s);
    void onEnter() override;
};

class TransitionZoomFlipX : public TransitionSceneOriented {
public:
    static TransitionZoomFlipX* create(float t, Scene* s, Orientation o);
    static TransitionZoomFlipX* create(float t, Scene* s);
    void onEnter() override;
};

class TransitionZoomFlipY : public TransitionSceneOriented {
public:
    static TransitionZoomFlipY* create(float t, Scene* s, Orientation o);
    static TransitionZoomFlipY* create(float t, Scene* s);
    void onEnter() override;
};

class TransitionZoomFlipAngular : public TransitionSceneOriented {
public:
    static TransitionZoomFlipAngular* create(float t, Scene* s, Orientation o);
    static TransitionZoomFlipAngular* create(float t, Scene* s);
    void onEnter() override;
};

// Fades to a colour (black by default), swaps the scenes under it and fades back.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    static TransitionFade* create(float duration, Scene* scene);

    [[nodiscard]] bool initWithDuration(float t, Scene* scene, const Color3B& color);
    [[nodiscard]] bool initWithDuration(float t, Scene* scene);

    void onEnter() override;
    void onExit() override;

protected:
    Color4B _color;
};

// A snapshot of the outgoing scene fades out over a snapshot of the incoming one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float t, Scene* scene);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;
    // Without its snapshots the scenes swap and the transition finishes at once.
    void onEnter() override;
    void onExit() override;
};

} // namespace engine
