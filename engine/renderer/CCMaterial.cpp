// Material, technique and pass.
#include "engine/renderer/CCMaterial.h"

#include "engine/renderer/CCGLProgramState.h"

#include <new>

namespace engine {

Pass* Pass::createWithGLProgramState(Technique* parent, GLProgramState* state)
{
    auto* pass = new (std::nothrow) Pass();
    if (pass == nullptr)
        return nullptr;
    pass->setParent(parent);
    pass->setGLProgramState(state);
    pass->autorelease();
    return pass;
}

Pass::~Pass()
{
    if (_glProgramState != nullptr)
        _glProgramState->release();
}

void Pass::setGLProgramState(GLProgramState* state)
{
    if (state == _glProgramState)
        return;
    if (state != nullptr)
        state->retain();
    if (_glProgramState != nullptr)
        _glProgramState->release();
    _glProgramState = state;
    _hashDirty = true;
}

void Pass::bind(const Mat4& modelView, bool bindAttributes)
{
    if (_glProgramState != nullptr) {
        if (bindAttributes)
            _glProgramState->applyAttributes();
        _glProgramState->applyGLProgram(modelView);
        _glProgramState->applyUniforms();
    }
    bindState();
}

void Pass::unbind()
{
    RenderState::StateBlock::restore(0);
}

Technique* Technique::create()
{
    auto* technique = new (std::nothrow) Technique();
    if (technique != nullptr)
        technique->autorelease();
    return technique;
}

void Technique::addPass(Pass* pass)
{
    if (pass == nullptr)
        return;
    pass->setParent(this);
    _passes.pushBack(pass);
}

Material* Material::create()
{
    auto* material = new (std::nothrow) Material();
    if (material != nullptr)
        material->autorelease();
    return material;
}

Material::~Material()
{
    if (_currentTechnique != nullptr)
        _currentTechnique->release();
}

void Material::setTechnique(Technique* technique)
{
    if (technique == _currentTechnique)
        return;
    if (technique != nullptr) {
        technique->retain();
        technique->setParent(this);
    }
    if (_currentTechnique != nullptr)
        _currentTechnique->release();
    _currentTechnique = technique;
}

} // namespace engine
