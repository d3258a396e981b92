// engine::NodeGrid: a node that draws its target and children through a grid. While the grid is
// active, everything visited below it renders into the grid's texture, which is then drawn as the
// grid's mesh where the node's render queue stands; without an active grid it is a plain node.
#pragma once

#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"

namespace engine {

class GridBase;

class NodeGrid : public Node {
public:
    static NodeGrid* create();
    // A grid made for this node covers rect; the zero rect means the whole texture.
    static NodeGrid* create(const Rect& rect);

    NodeGrid() = default;
    ~NodeGrid() override;

    GridBase* getGrid() { return _nodeGrid; }
    const GridBase* getGrid() const { return _nodeGrid; }
    // Keeps both grids' active flags as they are.
    void setGrid(GridBase* grid);
    void setTarget(Node* target);
    Node* getTarget() const { return _gridTarget; }
    const Rect& getGridRect() const { return _gridRect; }
    void setGridRect(const Rect& rect) { _gridRect = rect; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;

    void onGridBeginDraw();
    void onGridEndDraw();

protected:
    Node* _gridTarget = nullptr;
    GridBase* _nodeGrid = nullptr;
    GroupCommand _groupCommand;
    CustomCommand _gridBeginCommand;
    CustomCommand _gridEndCommand;
    Rect _gridRect;
};

} // namespace engine
