/*
 * Stores one node's layout rules as plain fields and declares the calls that read, change and
 * apply them. Each axis has its own edge, margins, percent position, percent size and stretch
 * flag, so width and height can follow different rules. The margin setters only store their
 * number, as do setPercentOnlyEnabled and setActiveEnabled, so a change made through them shows on
 * the next refreshLayout. A new instance starts active, with both edges set to None and the
 * percent and stretch flags off.
 */
#pragma once
// engine::ui::LayoutComponent: keeps its owner placed and sized relative to the owner's parent
// (margins to the parent's edges, position and size as fractions of the parent's size, the edge
// each axis is pinned to) and re-applies that on refreshLayout, then lays out the owner's children.
// Thread note: main thread only.
#include "engine/math/CCGeometry.h"
#include "engine/scene/CCComponent.h"

namespace engine::ui {

class LayoutComponent : public Component {
public:
    // The numbers are fixed per axis and don't carry over to VerticalEdge: 1 is Left here but
    // Bottom there, and 2 is Right here but Top there. Never cast one enum to the other.
    enum class HorizontalEdge { None = 0, Left = 1, Right = 2, Center = 3 };
    enum class VerticalEdge { None = 0, Bottom = 1, Top = 2, Center = 3 };

    static constexpr const char* kName = "__ui_layout";

    static LayoutComponent* create();
    static LayoutComponent* bindLayoutComponent(Node* node);

    LayoutComponent();
    ~LayoutComponent() override = default;
    // Copying is deleted, so two nodes can't end up with duplicates of one component; each needs
    // its own instance.
    LayoutComponent(const LayoutComponent&) = delete;
    LayoutComponent& operator=(const LayoutComponent&) = delete;

    bool init() override;

    void setUsingPercentContentSize(bool isUsed);
    // True only when both axes use percent sizing. With percent width on and percent height off
    // this returns false, so ask the per-axis getters to tell "one" from "none".
    bool getUsingPercentContentSize() const { return _usingPercentWidth && _usingPercentHeight; }
    void setPercentContentSize(const Vec2& percent);
    // Returns the stored fractions whether or not percent sizing is switched on, so check the
    // flags before treating them as in force.
    Vec2 getPercentContentSize() const { return Vec2(_percentWidth, _percentHeight); }

    // Returned by reference: copy the value if it must survive a later change of the anchor.
    const Vec2& getAnchorPosition() const;
    void setAnchorPosition(const Vec2& point);
    const Vec2& getPosition() const;
    void setPosition(const Vec2& position);

    bool isPositionPercentXEnabled() const { return _usingPositionPercentX; }
    void setPositionPercentXEnabled(bool enabled);
    float getPositionPercentX() const { return _positionPercentX; }
    void setPositionPercentX(float percent);
    bool isPositionPercentYEnabled() const { return _usingPositionPercentY; }
    void setPositionPercentYEnabled(bool enabled);
    float getPositionPercentY() const { return _positionPercentY; }
    void setPositionPercentY(float percent);

    HorizontalEdge getHorizontalEdge() const { return _horizontalEdge; }
    void setHorizontalEdge(HorizontalEdge edge);
    VerticalEdge getVerticalEdge() const { return _verticalEdge; }
    void setVerticalEdge(VerticalEdge edge);

    float getLeftMargin() const { return _leftMargin; }
    void setLeftMargin(float margin) { _leftMargin = margin; }
    float getRightMargin() const { return _rightMargin; }
    void setRightMargin(float margin) { _rightMargin = margin; }
    float getTopMargin() const { return _topMargin; }
    void setTopMargin(float margin) { _topMargin = margin; }
    float getBottomMargin() const { return _bottomMargin; }
    void setBottomMargin(float margin) { _bottomMargin = margin; }

    const Size& getSize() const;
    void setSize(const Size& size);
    float getSizeWidth() const;
    void setSizeWidth(float width);
    float getSizeHeight() const;
    void setSizeHeight(float height);

    bool isPercentWidthEnabled() const { return _usingPercentWidth; }
    void setPercentWidthEnabled(bool enabled);
    float getPercentWidth() const { return _percentWidth; }
    void setPercentWidth(float percent);
    bool isPercentHeightEnabled() const { return _usingPercentHeight; }
    void setPercentHeightEnabled(bool enabled);
    float getPercentHeight() const { return _percentHeight; }
    void setPercentHeight(float percent);

    bool isStretchWidthEnabled() const { return _usingStretchWidth; }
    void setStretchWidthEnabled(bool enabled);
    bool isStretchHeightEnabled() const { return _usingStretchHeight; }
    void setStretchHeightEnabled(bool enabled);

    void setPercentOnlyEnabled(bool enable) { _percentOnly = enable; }
    void setActiveEnabled(bool enable) { _active = enable; }
    void refreshLayout();

protected:
    Node* getOwnerParent() const;
    void refreshHorizontalMargin();
    void refreshVerticalMargin();

    HorizontalEdge _horizontalEdge = HorizontalEdge::None;
    VerticalEdge _verticalEdge = VerticalEdge::None;
    float _leftMargin = 0.0f;
    float _rightMargin = 0.0f;
    float _bottomMargin = 0.0f;
    float _topMargin = 0.0f;
    bool _usingPositionPercentX = false;
    float _positionPercentX = 0.0f;
    bool _usingPositionPercentY = false;
    float _positionPercentY = 0.0f;
    bool _usingStretchWidth = false;
    bool _usingStretchHeight = false;
    // A fraction, not a number out of 100: 0.5 stands for half the parent's width, so 200 in a
    // parent 400 wide.
    float _percentWidth = 0.0f;
    bool _usingPercentWidth = false;
    float _percentHeight = 0.0f;
    bool _usingPercentHeight = false;
    bool _active = true;
    bool _percentOnly = false;
};

} // namespace engine::ui
