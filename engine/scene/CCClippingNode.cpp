// engine::ClippingNode: the stencil's lifecycle and the stencil steps queued around the subtree.
#include "engine/scene/CCClippingNode.h"

#include <new>

#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCStencilStateManager.h"
#include "engine/director/CCDirector.h"

namespace engine {

namespace {

void setProgramRecursively(Node* node, GLProgram* program) {
    node->setGLProgram(program);
    for (Node* child : node->getChildren()) setProgramRecursively(child, program);
}

}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new (std::nothrow) ClippingNode();
    if (node != nullptr && node->init(stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ClippingNode::ClippingNode() : _stencilStateManager(new StencilStateManager()) {}

ClippingNode::~ClippingNode() {
    if (_stencil != nullptr) {
        // Its actions stop with this node even when someone else still holds the stencil.
        _stencil->stopAllActions();
        _stencil->release();
    }
    delete _stencilStateManager;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (_stencil == stencil) return;
    if (_stencil != nullptr) {
        if (_stencil->isRunning()) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil != nullptr) {
        _stencil->retain();
        if (_running) {
            _stencil->onEnter();
            if (_isTransitionFinished) _stencil->onEnterTransitionDidFinish();
        }
    }
}

float ClippingNode::getAlphaThreshold() const { return _stencilStateManager->getAlphaThreshold(); }
void ClippingNode::setAlphaThreshold(float alphaThreshold) { _stencilStateManager->setAlphaThreshold(alphaThreshold); }
bool ClippingNode::isInverted() const { return _stencilStateManager->isInverted(); }
void ClippingNode::setInverted(bool inverted) { _stencilStateManager->setInverted(inverted); }

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil != nullptr) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil != nullptr) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil != nullptr) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil != nullptr) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::setCameraMask(unsigned short mask, bool applyChildren) {
    Node::setCameraMask(mask, applyChildren);
    if (_stencil != nullptr) _stencil->setCameraMask(mask, applyChildren);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !hasContent() || renderer == nullptr) return;

    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    // The stencil steps and everything between them render in a queue of their own.
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCommand.init(_globalZOrder);
    _beforeVisitCommand.func = [this] { _stencilStateManager->onBeforeVisit(); };
    renderer->addCommand(&_beforeVisitCommand);

    const float alphaThreshold = _stencilStateManager->getAlphaThreshold();
    if (alphaThreshold < 1.0f && _stencil != nullptr) {
        GLProgram* program =
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV);
        if (program != nullptr) {
            const GLint alphaValueLocation = program->getUniformLocation(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE);
            program->use();
            program->setUniformLocationWith1f(alphaValueLocation, alphaThreshold);
            setProgramRecursively(_stencil, program);
        }
    }
    if (_stencil != nullptr) _stencil->visit(renderer, _modelViewTransform, flags);

    _afterDrawStencilCommand.init(_globalZOrder);
    _afterDrawStencilCommand.func = [this] { _stencilStateManager->onAfterDrawStencil(); };
    renderer->addCommand(&_afterDrawStencilCommand);

    const bool visibleByCamera = isVisitableByVisitingCamera();
    sortAllChildren();
    auto it = visitNegative(_children.begin(), _children.end(), renderer, _modelViewTransform, flags);
    if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
    for (; it != _children.end(); ++it) (*it)->visit(renderer, _modelViewTransform, flags);

    _afterVisitCommand.init(_globalZOrder);
    _afterVisitCommand.func = [this] { _stencilStateManager->onAfterVisit(); };
    renderer->addCommand(&_afterVisitCommand);

    renderer->popGroup();
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

}  // namespace engine
