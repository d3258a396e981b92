// Material and technique.
#include "engine/renderer/CCMaterial.h"

#include "engine/renderer/CCGLProgramState.h"

#include <new>
#include <utility>

namespace engine {

// Builds the parent chain that a pass climbs at draw time: addPass makes the technique the parent
// of the pass, and setTechnique makes the material the parent of the technique. Objects from
// create are already autoreleased, so a caller that keeps one must retain it.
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

void Material::setTarget(Node* target, std::function<GLProgramState*()> targetProgramState)
{
    _target = target;
    _targetProgramState = std::move(targetProgramState);
}

void Material::setTechnique(Technique* technique)
{
    if (technique == _currentTechnique)
        return;
    // Retaining the new technique before releasing the old one keeps it alive even if the old one
    // held its last other reference. Null just clears the current technique.
    if (technique != nullptr) {
        technique->retain();
        technique->setParent(this);
    }
    if (_currentTechnique != nullptr)
        _currentTechnique->release();
    _currentTechnique = technique;
}

} // namespace engine
