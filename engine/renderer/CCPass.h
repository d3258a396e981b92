// A pass of a material's technique: a program state (else the one of the node the material
// draws), an optional vertex attribute binding and a render-state block. Binding it applies the
// attributes, the program for a model-view, its uniforms and the blocks from the material down;
// unbinding puts GL's state back to the defaults.
// Thread note: main (GL) thread only.
#pragma once

#include "engine/math/CCMat4.h"
#include "engine/renderer/CCRenderState.h"

#include <cstdint>

namespace engine {

class GLProgramState;
class Node;
class Technique;
class VertexAttribBinding;

class Pass : public RenderState {
public:
    static Pass* create(Technique* parent);
    static Pass* createWithGLProgramState(Technique* parent, GLProgramState* state);

    ~Pass() override;
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    // A copy with the same parent, block values, name and texture, a copy of the program state
    // and the same binding.
    Pass* clone() const;

    GLProgramState* getGLProgramState() const { return _glProgramState; }
    void setGLProgramState(GLProgramState* state);
    VertexAttribBinding* getVertexAttribBinding() const { return _vertexAttribBinding; }
    void setVertexAttribBinding(VertexAttribBinding* binding);

    // The program's GL name, the texture's (all bits set without one) and the block's hash.
    uint32_t getHash();

    void bind(const Mat4& modelView, bool bindAttributes = true);
    void unbind();

    // The node the pass's material draws: technique, then material; null when not held so.
    Node* getTarget() const;

protected:
    Pass() = default;
    [[nodiscard]] bool init(Technique* parent);
    [[nodiscard]] bool initWithGLProgramState(Technique* parent, GLProgramState* state);
    // The pass's own program state, else its target's.
    GLProgramState* programStateToUse() const;

    GLProgramState* _glProgramState = nullptr;
    VertexAttribBinding* _vertexAttribBinding = nullptr;
};

} // namespace engine
