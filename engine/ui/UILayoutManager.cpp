// The three layout managers.
#include "engine/ui/UILayoutManager.h"

#include "engine/scene/CCNode.h"
#include "engine/ui/UIWidget.h"

#include <new>

namespace engine::ui {

namespace {

// Gives the create functions one shared path: allocate without throwing, then hand the object to
// the autorelease pool. The caller gets null when memory runs out, and must retain the manager to
// keep it beyond the pool's next drain.
template <typename T> T* make()
{
    auto* manager = new (std::nothrow) T();
    if (manager != nullptr)
        manager->autorelease();
    return manager;
}

using Align = RelativeLayoutParameter::RelativeAlign;
using Gravity = LinearLayoutParameter::LinearGravity;

} // namespace

LinearHorizontalLayoutManager* LinearHorizontalLayoutManager::create()
{
    return make<LinearHorizontalLayoutManager>();
}

LinearVerticalLayoutManager* LinearVerticalLayoutManager::create()
{
    return make<LinearVerticalLayoutManager>();
}

RelativeLayoutManager* RelativeLayoutManager::create()
{
    return make<RelativeLayoutManager>();
}

// Places children left to right by carrying leftBoundary, the x where the next child may start.
// Gravity picks the vertical position for each child on its own, so it doesn't affect its
// neighbours.
void LinearHorizontalLayoutManager::doLayout(LayoutProtocol* layout)
{
    const Size layoutSize = layout->getLayoutContentSize();
    // Copies the list although the protocol returns a reference, so the loop walks a fixed
    // sequence even if moving a child makes the container touch its own list.
    const Vector<Node*> container = layout->getLayoutElements();
    float leftBoundary = 0.0f;
    for (Node* subWidget : container) {
        auto* child = dynamic_cast<Widget*>(subWidget);
        // Skipped nodes leave leftBoundary alone, so a child that isn't a widget, or has no linear
        // parameter, takes up no room in the row.
        if (child == nullptr)
            continue;
        auto* parameter = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
        if (parameter == nullptr)
            continue;
        const Vec2 ap = child->getAnchorPoint();
        const Size cs = child->getContentSize();
        // A position names the anchor point, not the left edge, so the anchor's share of the width
        // is added. With leftBoundary 100, width 40, anchor 0.5 and a left margin of 5, x becomes
        // 100 + 20 + 5 = 125.
        float finalPosX = leftBoundary + ap.x * cs.width;
        float finalPosY;
        switch (parameter->getGravity()) {
        case Gravity::BOTTOM:
            finalPosY = ap.y * cs.height;
            break;
        case Gravity::CENTER_VERTICAL:
            // Centres the child's box whatever its anchor. For layout height 100, child height 20
            // and anchor 0, y is 50 - 20 * 0.5 = 40, and the child spans 40 to 60.
            finalPosY = layoutSize.height / 2.0f - cs.height * (0.5f - ap.y);
            break;
        // Every other gravity value, including ones meant for a column, falls back to the top
        // edge.
        default:
            finalPosY = layoutSize.height - (1.0f - ap.y) * cs.height;
            break;
        }
        const Margin mg = parameter->getMargin();
        finalPosX += mg.left;
        // The y axis points up, so a top margin lowers the child. A row doesn't read the bottom
        // margin.
        finalPosY -= mg.top;
        child->setPosition(Vec2(finalPosX, finalPosY));
        // Must follow setPosition, because the boundary is read back from the placed child. In the
        // example above the right edge is 145, and the right margin is added to that.
        leftBoundary = child->getRightBoundary() + mg.right;
    }
}

// The column counterpart: topBoundary starts at the layout's full height and moves down past each
// placed child.
void LinearVerticalLayoutManager::doLayout(LayoutProtocol* layout)
{
    const Size layoutSize = layout->getLayoutContentSize();
    const Vector<Node*> container = layout->getLayoutElements();
    float topBoundary = layoutSize.height;
    for (Node* subWidget : container) {
        // Asks only for the parameter protocol, so a node that isn't a Widget can still take part
        // in a column. The row manager is stricter.
        auto* protocol = dynamic_cast<LayoutParameterProtocol*>(subWidget);
        if (protocol == nullptr)
            continue;
        auto* parameter = dynamic_cast<LinearLayoutParameter*>(protocol->getLayoutParameter());
        if (parameter == nullptr)
            continue;
        const Vec2 ap = subWidget->getAnchorPoint();
        const Size cs = subWidget->getContentSize();
        float finalPosX;
        switch (parameter->getGravity()) {
        case Gravity::RIGHT:
            finalPosX = layoutSize.width - (1.0f - ap.x) * cs.width;
            break;
        case Gravity::CENTER_HORIZONTAL:
            finalPosX = layoutSize.width / 2.0f - cs.width * (0.5f - ap.x);
            break;
        // Other gravity values, including those meant for a row, align to the left edge.
        default:
            finalPosX = ap.x * cs.width;
            break;
        }
        // The child hangs below topBoundary. With topBoundary 200, height 40, anchor 0.5 and a top
        // margin of 10, y is 200 - 20 - 10 = 170.
        float finalPosY = topBoundary - (1.0f - ap.y) * cs.height;
        const Margin mg = parameter->getMargin();
        finalPosX += mg.left;
        finalPosY -= mg.top;
        subWidget->setPosition(finalPosX, finalPosY);
        // Continues from the child's bottom edge: in the same example, with a bottom margin of 5,
        // the next child starts at 170 - 20 - 5 = 145.
        topBoundary = subWidget->getPosition().y - ap.y * cs.height - mg.bottom;
    }
}

// ---------------------------------------------------------------------------------------------
// relative

Vector<Widget*> RelativeLayoutManager::getAllWidgets(LayoutProtocol* layout)
{
    const Vector<Node*> container = layout->getLayoutElements();
    Vector<Widget*> widgets;
    for (Node* subWidget : container) {
        auto* child = dynamic_cast<Widget*>(subWidget);
        if (child == nullptr)
            continue;
        // The flag lives in the parameter and outlasts a layout run. Without this reset, doLayout
        // would take children placed last time as done and skip them.
        if (auto* parameter = dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter()))
            parameter->_put = false;
        // Counts every widget, also those without a relative parameter. The count only limits the
        // number of passes in doLayout, so the extra ones cost a pass and nothing else.
        ++_unlayoutChildCount;
        widgets.pushBack(child);
    }
    return widgets;
}

// Finds the sibling that the widget names as its reference, and leaves that sibling's parameter in
// _relativeWidgetLP for the caller. Returns null for a widget without a relative parameter, an
// empty name or a name no sibling carries.
Widget* RelativeLayoutManager::getRelativeWidget(Widget* widget)
{
    // Cleared first so that an early return can't leave the previous widget's reference behind.
    _relativeWidgetLP = nullptr;
    auto* parameter = dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter());
    if (parameter == nullptr)
        return nullptr;
    const std::string& relativeName = parameter->getRelativeToWidgetName();
    if (relativeName.empty())
        return nullptr;
    // The first match in child order wins when siblings share a name. The widget itself is in this
    // list too, so a widget naming itself finds itself.
    for (Widget* sibling : _widgetChildren) {
        auto* rlp = dynamic_cast<RelativeLayoutParameter*>(sibling->getLayoutParameter());
        if (rlp != nullptr && rlp->getRelativeName() == relativeName) {
            _relativeWidgetLP = rlp;
            return sibling;
        }
    }
    return nullptr;
}

// Computes the anchor position of _widget before margins and stores it in _finalPositionX and
// _finalPositionY. Returns false, with both at zero, when the widget has to wait for its
// reference.
bool RelativeLayoutManager::calculateFinalPositionWithRelativeWidget(LayoutProtocol* layout)
{
    const Vec2 ap = _widget->getAnchorPoint();
    const Size cs = _widget->getContentSize();
    _finalPositionX = 0.0f;
    _finalPositionY = 0.0f;
    Widget* relativeWidget = getRelativeWidget(_widget);
    // Not checked for null here: doLayout calls this only for widgets whose relative parameter it
    // has already found.
    auto* parameter = dynamic_cast<RelativeLayoutParameter*>(_widget->getLayoutParameter());
    const Align align = parameter->getAlign();
    const Size layoutSize = layout->getLayoutContentSize();
    const float W = layoutSize.width;
    const float H = layoutSize.height;

    const int a = static_cast<int>(align);
    // Sibling alignments are picked out by their numeric value, so the order of the enumerators
    // matters: moving one would change which alignments wait. Parent alignments never wait, even
    // if a reference is named.
    if (a >= 10 && a <= 21 && relativeWidget != nullptr && _relativeWidgetLP != nullptr && !_relativeWidgetLP->_put)
        return false;
    // These edges stay zero when no reference was found; the sibling cases test haveReference
    // before using them.
    float L = 0, R = 0, B = 0, T = 0;
    Size r;
    if (relativeWidget != nullptr) {
        L = relativeWidget->getLeftBoundary();
        R = relativeWidget->getRightBoundary();
        B = relativeWidget->getBottomBoundary();
        T = relativeWidget->getTopBoundary();
        r = relativeWidget->getContentSize();
    }
    const bool haveReference = relativeWidget != nullptr;
    switch (align) {
    case Align::NONE:
    case Align::PARENT_TOP_LEFT:
        _finalPositionX = ap.x * cs.width;
        // Puts the child's top edge on the parent's top edge. With H 300, height 50 and anchor
        // 0.5, y is 300 - 25 = 275, so the child spans 250 to 300. The right edge works the same
        // way with W.
        _finalPositionY = H - (1.0f - ap.y) * cs.height;
        break;
    case Align::PARENT_TOP_CENTER_HORIZONTAL:
        _finalPositionX = W / 2.0f - (0.5f - ap.x) * cs.width;
        _finalPositionY = H - (1.0f - ap.y) * cs.height;
        break;
    case Align::PARENT_TOP_RIGHT:
        _finalPositionX = W - (1.0f - ap.x) * cs.width;
        _finalPositionY = H - (1.0f - ap.y) * cs.height;
        break;
    case Align::PARENT_LEFT_CENTER_VERTICAL:
        _finalPositionX = ap.x * cs.width;
        _finalPositionY = H / 2.0f - (0.5f - ap.y) * cs.height;
        break;
    case Align::CENTER_IN_PARENT:
        _finalPositionX = W / 2.0f - (0.5f - ap.x) * cs.width;
        _finalPositionY = H / 2.0f - (0.5f - ap.y) * cs.height;
        break;
    case Align::PARENT_RIGHT_CENTER_VERTICAL:
        _finalPositionX = W - (1.0f - ap.x) * cs.width;
        _finalPositionY = H / 2.0f - (0.5f - ap.y) * cs.height;
        break;
    case Align::PARENT_LEFT_BOTTOM:
        _finalPositionX = ap.x * cs.width;
        _finalPositionY = ap.y * cs.height;
        break;
    case Align::PARENT_BOTTOM_CENTER_HORIZONTAL:
        _finalPositionX = W / 2.0f - (0.5f - ap.x) * cs.width;
        _finalPositionY = ap.y * cs.height;
        break;
    case Align::PARENT_RIGHT_BOTTOM:
        _finalPositionX = W - (1.0f - ap.x) * cs.width;
        _finalPositionY = ap.y * cs.height;
        break;
    case Align::LOCATION_ABOVE_LEFTALIGN:
        // Without a reference the position stays at (0, 0), yet the method still returns true. The
        // margins are then applied to that point and the widget counts as placed, so it isn't
        // retried. The other sibling cases behave alike.
        if (haveReference) {
            _finalPositionX = L + ap.x * cs.width;
            _finalPositionY = T + ap.y * cs.height;
        }
        break;
    case Align::LOCATION_ABOVE_CENTER:
        if (haveReference) {
            // Lines up the two centres. With L 100, reference width 80, child width 40 and anchor
            // 0.5, x is 100 + 40 + 20 - 20 = 140, so the child spans 120 to 160 inside 100 to 180.
            _finalPositionX = L + r.width / 2.0f + ap.x * cs.width - cs.width / 2.0f;
            _finalPositionY = T + ap.y * cs.height;
        }
        break;
    case Align::LOCATION_ABOVE_RIGHTALIGN:
        if (haveReference) {
            _finalPositionX = R - (1.0f - ap.x) * cs.width;
            _finalPositionY = T + ap.y * cs.height;
        }
        break;
    case Align::LOCATION_LEFT_OF_TOPALIGN:
        if (haveReference) {
            _finalPositionX = L - (1.0f - ap.x) * cs.width;
            _finalPositionY = T - (1.0f - ap.y) * cs.height;
        }
        break;
    case Align::LOCATION_LEFT_OF_CENTER:
        if (haveReference) {
            _finalPositionX = L - (1.0f - ap.x) * cs.width;
            // The same centring on the vertical axis, measured up from the reference's bottom
            // edge.
            _finalPositionY = B + r.height / 2.0f + ap.y * cs.height - cs.height / 2.0f;
        }
        break;
    case Align::LOCATION_LEFT_OF_BOTTOMALIGN:
        if (haveReference) {
            _finalPositionX = L - (1.0f - ap.x) * cs.width;
            _finalPositionY = B + ap.y * cs.height;
        }
        break;
    case Align::LOCATION_RIGHT_OF_TOPALIGN:
        if (haveReference) {
            _finalPositionX = R + ap.x * cs.width;
            _finalPositionY = T - (1.0f - ap.y) * cs.height;
        }
        break;
    case Align::LOCATION_RIGHT_OF_CENTER:
        if (haveReference) {
            _finalPositionX = R + ap.x * cs.width;
            _finalPositionY = B + r.height / 2.0f + ap.y * cs.height - cs.height / 2.0f;
        }
        break;
    case Align::LOCATION_RIGHT_OF_BOTTOMALIGN:
        if (haveReference) {
            _finalPositionX = R + ap.x * cs.width;
            _finalPositionY = B + ap.y * cs.height;
        }
        break;
    case Align::LOCATION_BELOW_LEFTALIGN:
        if (haveReference) {
            _finalPositionX = L + ap.x * cs.width;
            _finalPositionY = B - (1.0f - ap.y) * cs.height;
        }
        break;
    case Align::LOCATION_BELOW_CENTER:
        if (haveReference) {
            _finalPositionX = L + r.width / 2.0f + ap.x * cs.width - cs.width / 2.0f;
            _finalPositionY = B - (1.0f - ap.y) * cs.height;
        }
        break;
    case Align::LOCATION_BELOW_RIGHTALIGN:
        if (haveReference) {
            _finalPositionX = R - (1.0f - ap.x) * cs.width;
            _finalPositionY = B - (1.0f - ap.y) * cs.height;
        }
        break;
    }
    return true;
}

// Shifts the computed position by the margins, pushing inward from the parent edge or away from
// the reference edge in use. It adds to the stored position, so it must run exactly once after
// each successful calculateFinalPositionWithRelativeWidget.
void RelativeLayoutManager::calculateFinalPositionWithRelativeAlign()
{
    auto* parameter = dynamic_cast<RelativeLayoutParameter*>(_widget->getLayoutParameter());
    const Margin mg = parameter->getMargin();
    switch (parameter->getAlign()) {
    case Align::NONE:
    case Align::PARENT_TOP_LEFT:
        _finalPositionX += mg.left;
        _finalPositionY -= mg.top;
        break;
    case Align::PARENT_TOP_CENTER_HORIZONTAL:
        // An axis that is centred takes no margin, so left and right have no effect here.
        _finalPositionY -= mg.top;
        break;
    case Align::PARENT_TOP_RIGHT:
        _finalPositionX -= mg.right;
        _finalPositionY -= mg.top;
        break;
    case Align::PARENT_LEFT_CENTER_VERTICAL:
        _finalPositionX += mg.left;
        break;
    case Align::CENTER_IN_PARENT:
        break;
    case Align::PARENT_RIGHT_CENTER_VERTICAL:
        _finalPositionX -= mg.right;
        break;
    case Align::PARENT_LEFT_BOTTOM:
        _finalPositionX += mg.left;
        _finalPositionY += mg.bottom;
        break;
    case Align::PARENT_BOTTOM_CENTER_HORIZONTAL:
        _finalPositionY += mg.bottom;
        break;
    case Align::PARENT_RIGHT_BOTTOM:
        _finalPositionX -= mg.right;
        _finalPositionY += mg.bottom;
        break;
    case Align::LOCATION_ABOVE_LEFTALIGN:
        // Above a sibling, the bottom margin is the gap between the two; below one, the top margin
        // is.
        _finalPositionX += mg.left;
        _finalPositionY += mg.bottom;
        break;
    case Align::LOCATION_ABOVE_CENTER:
        _finalPositionY += mg.bottom;
        break;
    case Align::LOCATION_ABOVE_RIGHTALIGN:
        _finalPositionX -= mg.right;
        _finalPositionY += mg.bottom;
        break;
    case Align::LOCATION_LEFT_OF_TOPALIGN:
        // Beside a sibling, the margin on the facing side makes the gap: the right margin when
        // standing to its left, the left margin when standing to its right.
        _finalPositionX -= mg.right;
        _finalPositionY -= mg.top;
        break;
    case Align::LOCATION_LEFT_OF_CENTER:
        _finalPositionX -= mg.right;
        break;
    case Align::LOCATION_LEFT_OF_BOTTOMALIGN:
        _finalPositionX -= mg.right;
        _finalPositionY += mg.bottom;
        break;
    case Align::LOCATION_RIGHT_OF_TOPALIGN:
        _finalPositionX += mg.left;
        _finalPositionY -= mg.top;
        break;
    case Align::LOCATION_RIGHT_OF_CENTER:
        _finalPositionX += mg.left;
        break;
    case Align::LOCATION_RIGHT_OF_BOTTOMALIGN:
        _finalPositionX += mg.left;
        _finalPositionY += mg.bottom;
        break;
    case Align::LOCATION_BELOW_LEFTALIGN:
        _finalPositionX += mg.left;
        _finalPositionY -= mg.top;
        break;
    case Align::LOCATION_BELOW_CENTER:
        _finalPositionY -= mg.top;
        break;
    case Align::LOCATION_BELOW_RIGHTALIGN:
        _finalPositionX -= mg.right;
        _finalPositionY -= mg.top;
        break;
    }
}

// Resolves dependencies between siblings by repeated passes: each pass places the widgets whose
// reference is already placed and leaves the others for the next one.
void RelativeLayoutManager::doLayout(LayoutProtocol* layout)
{
    _widgetChildren = getAllWidgets(layout);
    // One pass per widget is enough for the longest chain. With C relative to B and B relative to
    // A, listed as C, B, A, the passes place A, then B, then C. The fixed limit also ends the loop
    // when widgets refer to each other in a circle; those keep their old position.
    while (_unlayoutChildCount > 0) {
        for (Widget* child : _widgetChildren) {
            _widget = child;
            auto* parameter = dynamic_cast<RelativeLayoutParameter*>(_widget->getLayoutParameter());
            if (parameter == nullptr || parameter->_put)
                continue;
            if (!calculateFinalPositionWithRelativeWidget(layout))
                continue;
            calculateFinalPositionWithRelativeAlign();
            _widget->setPosition(Vec2(_finalPositionX, _finalPositionY));
            // Set right after the move, so a later sibling that refers to this widget can be
            // placed in the same pass.
            parameter->_put = true;
        }
        // Lowered once per pass, not per placed widget, so it always reaches zero and the next run
        // starts counting from there.
        --_unlayoutChildCount;
    }
    _widgetChildren.clear();
    _widget = nullptr;
    _relativeWidgetLP = nullptr;
}

} // namespace engine::ui
