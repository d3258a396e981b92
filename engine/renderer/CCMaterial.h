// The smallest material a mesh needs: a Material holds its current Technique and the node it
// draws, a Technique an ordered list of Passes (CCPass.h).
#pragma once

#include "engine/core/CCVector.h"
#include "engine/renderer/CCPass.h"
#include "engine/renderer/CCRenderState.h"

#include <functional>

namespace engine {

class GLProgramState;
class Node;

class Technique : public RenderState {
public:
    static Technique* create();

    void addPass(Pass* pass);
    const Vector<Pass*>& getPasses() const { return _passes; }

protected:
    Technique() = default;

    Vector<Pass*> _passes;
};

class Material : public RenderState {
public:
    static Material* create();

    ~Material() override;

    Technique* getTechnique() const { return _currentTechnique; }
    // Becomes the current technique, a child of this material.
    void setTechnique(Technique* technique);

    // The node the material draws (not retained: the node holds its material), with the way to
    // ask it for its program state, which a pass without one of its own uses.
    void setTarget(Node* target, std::function<GLProgramState*()> targetProgramState);
    Node* getTarget() const { return _target; }
    GLProgramState* getTargetProgramState() const { return _targetProgramState ? _targetProgramState() : nullptr; }

protected:
    Material() = default;

    Technique* _currentTechnique = nullptr;
    Node* _target = nullptr;
    std::function<GLProgramState*()> _targetProgramState;
};

} // namespace engine
