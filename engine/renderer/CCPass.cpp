// A material pass.
#include "engine/renderer/CCPass.h"

#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCMaterial.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCVertexAttribBinding.h"

#include <new>

namespace engine {

// Brackets a draw call with the GL setup it needs: bind picks a program state, applies the vertex
// attributes, then the program and its uniforms, then the state blocks, and unbind resets the
// render state afterwards. A pass without a program state of its own finds one by climbing its
// parent links to the technique and then the material, so those links must be in place before
// bind. The program state and the attribute binding are retained while held, and released on
// replacement or destruction.
Pass* Pass::create(Technique* parent)
{
    auto* pass = new (std::nothrow) Pass();
    if (pass == nullptr || !pass->init(parent)) {
        delete pass;
        return nullptr;
    }
    pass->autorelease();
    return pass;
}

Pass* Pass::createWithGLProgramState(Technique* parent, GLProgramState* state)
{
    auto* pass = new (std::nothrow) Pass();
    // One branch covers both a failed allocation and a failed init, since deleting null does
    // nothing.
    if (pass == nullptr || !pass->initWithGLProgramState(parent, state)) {
        delete pass;
        return nullptr;
    }
    pass->autorelease();
    return pass;
}

bool Pass::init(Technique* parent)
{
    setParent(parent);
    return true;
}

bool Pass::initWithGLProgramState(Technique* parent, GLProgramState* state)
{
    setParent(parent);
    setGLProgramState(state);
    return true;
}

Pass::~Pass()
{
    if (_vertexAttribBinding != nullptr)
        _vertexAttribBinding->release();
    if (_glProgramState != nullptr)
        _glProgramState->release();
}

Pass* Pass::clone() const
{
    auto* pass = new (std::nothrow) Pass();
    if (pass == nullptr)
        return nullptr;
    cloneInto(pass);
    // The program state is copied, so the two passes hold separate ones, while the binding is
    // shared and each pass keeps its own reference to it.
    if (_glProgramState != nullptr)
        pass->setGLProgramState(_glProgramState->clone());
    pass->setVertexAttribBinding(_vertexAttribBinding);
    pass->autorelease();
    return pass;
}

void Pass::setGLProgramState(GLProgramState* state)
{
    if (state == _glProgramState)
        return;
    // Retain comes before release, so a new state that lives only through the old one survives the
    // swap.
    if (state != nullptr)
        state->retain();
    if (_glProgramState != nullptr)
        _glProgramState->release();
    _glProgramState = state;
    // The program name is part of the hash, so a new state makes the stored value stale.
    _hashDirty = true;
}

void Pass::setVertexAttribBinding(VertexAttribBinding* binding)
{
    if (binding == _vertexAttribBinding)
        return;
    if (binding != nullptr)
        binding->retain();
    if (_vertexAttribBinding != nullptr)
        _vertexAttribBinding->release();
    _vertexAttribBinding = binding;
}

uint32_t Pass::getHash()
{
    // The block always reports itself dirty, so the hash is always made afresh.
    if (_hashDirty || _state == nullptr || _state->isDirty()) {
        const GLProgram* program = _glProgramState != nullptr ? _glProgramState->getGLProgram() : nullptr;
        const uint32_t programName = program != nullptr ? program->getProgram() : 0;
        const uint32_t textureName = _texture != nullptr ? _texture->getName() : 0xFFFFFFFFu;
        // For example, program name 3 with no texture and no block gives 3 ^ 0xFFFFFFFF =
        // 0xFFFFFFFC.
        _hash = programName ^ textureName ^ (_state != nullptr ? _state->getHash() : 0);
        _hashDirty = false;
    }
    return _hash;
}

Node* Pass::getTarget() const
{
    const RenderState* technique = getParent();
    // The cast yields null when the grandparent is missing or is not a Material, so a loose pass
    // reports no target instead of failing.
    const auto* material = technique != nullptr ? dynamic_cast<const Material*>(technique->getParent()) : nullptr;
    return material != nullptr ? material->getTarget() : nullptr;
}

GLProgramState* Pass::programStateToUse() const
{
    if (_glProgramState != nullptr)
        return _glProgramState;
    const RenderState* technique = getParent();
    const auto* material = technique != nullptr ? dynamic_cast<const Material*>(technique->getParent()) : nullptr;
    // The target is asked on every call and the answer is not stored, so a change of the node's
    // program state is picked up at the next bind.
    return material != nullptr ? material->getTargetProgramState() : nullptr;
}

void Pass::bind(const Mat4& modelView, bool bindAttributes)
{
    GLProgramState* state = programStateToUse();
    // A binding set on the pass takes precedence over the attributes of the program state. With
    // bindAttributes false, the caller must already have vertex input in place.
    if (bindAttributes) {
        if (_vertexAttribBinding != nullptr)
            _vertexAttribBinding->bind();
        else if (state != nullptr)
            // NOTE: mesh commands bind their buffers themselves and give passes without a binding:
            // the program state's own attribute values point into those buffers.
            state->applyAttributes();
    }
    if (state != nullptr) {
        state->applyGLProgram(modelView);
        state->applyUniforms();
    }
    bindState();
}

void Pass::unbind()
{
    RenderState::StateBlock::restore(0);
    if (_vertexAttribBinding != nullptr)
        _vertexAttribBinding->unbind();
}

} // namespace engine
