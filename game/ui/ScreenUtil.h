// Where the visible area and the physical screen are, in design points, and helpers that put
// nodes at their centre and edges. The game is laid out for a design size of 750 x 1334.
// Main thread only.
#pragma once

#include "engine/math/CCGeometry.h"

namespace engine {
class Node;
}

// The whole screen in design points when its width is fitted to the design width. Without a
// view (frame width 0) the design size itself.
engine::Size getScaledFrameSize();
// The rectangle the whole screen covers in design space, centred on the design area.
engine::Rect getScreenRect();

// x = visible width / 2 + offsetX, y = bottom of the physical screen + offsetY.
void setPositionToScreenBottom(engine::Node* node, int offsetX, int offsetY);
// The middle of the bottom edge of the visible area.
void setPositionToScreenBottomCenter(engine::Node* node);
// (0, 667): the top edge of the design area for a node at the centre.
void setPositionToTopEdge(engine::Node* node);
// Moves the node to the centre of the visible area and returns it (null stays null).
engine::Node* setPositionToScreenCenter(engine::Node* node);

engine::Vec2 getScreenCenterPoint();
float getScreenCenterX();
float getScreenCenterY();
inline float getScreenCenter()
{
    return getScreenCenterY();
}
// Half the design height below the origin, on every screen.
float getOffscreenBottomY();
