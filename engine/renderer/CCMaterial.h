// The smallest material a mesh needs: a Material holds its current Technique, a Technique an
// ordered list of Passes, and a Pass a program state and a render-state block. Binding a pass
// applies its program for a model-view and its state; unbinding puts GL's state back to the
// defaults.
#pragma once

#include "engine/core/CCVector.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCRenderState.h"

namespace engine {

class GLProgramState;
class Technique;

class Pass : public RenderState {
public:
    static Pass* createWithGLProgramState(Technique* parent, GLProgramState* state);

    ~Pass() override;

    GLProgramState* getGLProgramState() const { return _glProgramState; }
    void setGLProgramState(GLProgramState* state);

    void bind(const Mat4& modelView, bool bindAttributes = true);
    void unbind();

protected:
    Pass() = default;

    GLProgramState* _glProgramState = nullptr;
};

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

protected:
    Material() = default;

    Technique* _currentTechnique = nullptr;
};

} // namespace engine
