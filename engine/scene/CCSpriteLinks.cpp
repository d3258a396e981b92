// What sprite frames and sprites use of textures, the texture cache and the director.
#include "engine/scene/CCSpriteLinks.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCGeometryString.h"

namespace engine::links {

float contentScaleFactor() { return Director::getInstance()->getContentScaleFactor(); }

Vec2 pointFromString(const std::string& text) { return PointFromString(text); }
Size sizeFromString(const std::string& text) { return SizeFromString(text); }
Rect rectFromString(const std::string& text) { return RectFromString(text); }

}  // namespace engine::links
