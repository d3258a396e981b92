// Scene transitions that draw a scene through a grid node and run a tiled-grid effect on it: the
// outgoing scene's tiles switch off or fade out along a front over the incoming scene, or its
// columns (rows) slide apart and the incoming scene's slide together.
#pragma once

#include "engine/scene/CCTransition.h"

namespace engine {

// Naming the type is enough here, because the classes below hold only pointers to it; code that
// uses a proxy needs the full NodeGrid definition.
class NodeGrid;

// Acts as its own TransitionEaseScene: the transition is both the scene being run and the object
// that supplies the easing for its action.
class TransitionTurnOffTiles : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionTurnOffTiles* create(float t, Scene* scene);

    TransitionTurnOffTiles();
    ~TransitionTurnOffTiles() override;

    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void onEnter() override;
    void onExit() override;
    // Overriding one draw overload hides the other draw overloads of the base, so the
    // using-declaration after it brings them back into view.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    void sceneOrder() override;

    NodeGrid* _outSceneProxy = nullptr;
};

// Holds a single proxy although the effect covers first the outgoing and then the incoming scene;
// switchTargetToInscene stands between the two halves.
class TransitionSplitCols : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionSplitCols* create(float t, Scene* scene);

    TransitionSplitCols();
    ~TransitionSplitCols() override;

    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void switchTargetToInscene();
    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    NodeGrid* _gridProxy = nullptr;
};

// Replaces only the action; entering, leaving, drawing and easing are the column version's, so a
// change there affects rows too.
class TransitionSplitRows : public TransitionSplitCols {
public:
    static TransitionSplitRows* create(float t, Scene* scene);
    ActionInterval* action() override;
};

class TransitionFadeTR : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionFadeTR* create(float t, Scene* scene);

    TransitionFadeTR();
    ~TransitionFadeTR() override;

    virtual ActionInterval* actionWithSize(const Size& size);
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    void sceneOrder() override;

    NodeGrid* _outSceneProxy = nullptr;
};

// Overrides only actionWithSize, like the two classes after it; create is redeclared because a
// static function cannot be virtual and the inherited one returns the base type.
class TransitionFadeBL : public TransitionFadeTR {
public:
    static TransitionFadeBL* create(float t, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;
};

class TransitionFadeUp : public TransitionFadeTR {
public:
    static TransitionFadeUp* create(float t, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;
};

class TransitionFadeDown : public TransitionFadeTR {
public:
    static TransitionFadeDown* create(float t, Scene* scene);
    ActionInterval* actionWithSize(const Size& size) override;
};

} // namespace engine
