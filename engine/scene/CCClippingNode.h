#pragma once
// engine::ClippingNode: draws its children only where its stencil node has drawn (or only
// outside it, when inverted), through one bit of the GL stencil buffer per nesting level. An
// alpha threshold below 1 makes only the stencil's texels above it count.
#include <cstdint>

#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"

namespace engine {

class StencilStateManager;

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // Public so that subclasses' factories can construct; prefer create().
    ClippingNode();
    ~ClippingNode() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    bool init() override;

    virtual bool hasContent() const { return !_children.empty(); }
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const;
    void setAlphaThreshold(float alphaThreshold);
    bool isInverted() const;
    void setInverted(bool inverted);

protected:
    Node* _stencil = nullptr;
    StencilStateManager* _stencilStateManager = nullptr;
    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCommand;
    CustomCommand _afterDrawStencilCommand;
    CustomCommand _afterVisitCommand;
};

}  // namespace engine
