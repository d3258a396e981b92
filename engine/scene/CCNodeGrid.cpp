// The grid node.
#include "engine/scene/CCNodeGrid.h"

#include "engine/director/CCDirector.h"
#include "engine/scene/CCGrid.h"
#include "engine/renderer/CCRenderer.h"

#include <new>

namespace engine {

NodeGrid* NodeGrid::create()
{
    // The nothrow form yields null instead of throwing when memory runs out, which is why the
    // pointer is tested before init.
    auto* node = new (std::nothrow) NodeGrid();
    if (node == nullptr)
        return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // The new node's one reference is handed to the autorelease pool, so a caller that wants to
    // keep the node must retain it or add it to a parent.
    node->autorelease();
    return node;
}

NodeGrid* NodeGrid::create(const Rect& rect)
{
    NodeGrid* node = create();
    if (node != nullptr)
        node->setGridRect(rect);
    return node;
}

NodeGrid::~NodeGrid()
{
    if (_gridTarget != nullptr)
        _gridTarget->release();
    if (_nodeGrid != nullptr)
        _nodeGrid->release();
}

// The node owns one reference to its grid, given back here or in the destructor. Passing null
// drops the current grid.
void NodeGrid::setGrid(GridBase* grid)
{
    if (grid == _nodeGrid)
        return;
    // The new grid is retained before the old one is released, so it survives even if the old grid
    // held the last reference to it.
    if (grid != nullptr)
        grid->retain();
    if (_nodeGrid != nullptr)
        _nodeGrid->release();
    _nodeGrid = grid;
}

// The target is retained but does not become a child: visit draws it separately, and its parent is
// not touched here.
void NodeGrid::setTarget(Node* target)
{
    if (target == _gridTarget)
        return;
    if (target != nullptr)
        target->retain();
    if (_gridTarget != nullptr)
        _gridTarget->release();
    _gridTarget = target;
}

// Runs when the renderer executes the begin command, after visit has queued it, so the grid is
// tested again here instead of relying on what visit saw.
void NodeGrid::onGridBeginDraw()
{
    if (_nodeGrid != nullptr && _nodeGrid->isActive())
        _nodeGrid->beforeDraw();
}

void NodeGrid::onGridEndDraw()
{
    if (_nodeGrid != nullptr && _nodeGrid->isActive())
        _nodeGrid->afterDraw(this);
}

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    // Read before processParentFlags, so that the target's dirty bit rests on the state from
    // before that call.
    const bool dirty = (parentFlags & FLAGS_TRANSFORM_DIRTY) != 0 || _transformUpdated;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);

    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    // From here to popGroup, commands go into the group's own queue, which keeps the target's and
    // children's drawing together with the begin and end commands.
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    const bool gridActive = _nodeGrid != nullptr && _nodeGrid->isActive();
    Director::Projection beforeProjection = director->getProjection();
    if (gridActive) {
        beforeProjection = director->getProjection();
        _nodeGrid->set2DProjection();
    }

    _gridBeginCommand.init(_globalZOrder);
    // The callback holds a bare pointer to this node, so the node must outlive the execution of
    // the command.
    _gridBeginCommand.func = [this] { onGridBeginDraw(); };
    renderer->addCommand(&_gridBeginCommand);

    if (_gridTarget != nullptr)
        _gridTarget->visit(renderer, _modelViewTransform, dirty ? FLAGS_TRANSFORM_DIRTY : 0);

    const bool visibleByCamera = isVisitableByVisitingCamera();
    if (!_children.empty()) {
        sortAllChildren();
        auto it = _children.begin();
        // Children are sorted by now. With z orders -1, 0 and 2, this loop visits -1, the node
        // draws itself, and the same iterator goes on with 0 and 2.
        for (; it != _children.end() && (*it)->getLocalZOrder() < 0; ++it)
            (*it)->visit(renderer, _modelViewTransform, flags);
        if (visibleByCamera)
            draw(renderer, _modelViewTransform, flags);
        for (; it != _children.end(); ++it)
            (*it)->visit(renderer, _modelViewTransform, flags);
    } else if (visibleByCamera) {
        draw(renderer, _modelViewTransform, flags);
    }

    if (gridActive)
        director->setProjection(beforeProjection);

    _gridEndCommand.init(_globalZOrder);
    _gridEndCommand.func = [this] { onGridEndDraw(); };
    renderer->addCommand(&_gridEndCommand);

    // Both pops match the pushes above. The early return for an invisible node comes before either
    // push, so the stacks stay balanced on both paths.
    renderer->popGroup();
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

} // namespace engine
