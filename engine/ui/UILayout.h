#pragma once
// engine::ui::Layout: a widget that contains other widgets and may clip them to its rectangle.
// Only the container and its clipping flag are here so far: the clipping-parent hit test of
// widgets reads it. Backgrounds, layout managers and the drawing of the clip come with the
// container's own work.
// Thread note: main thread only.
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE = 0, VERTICAL = 1, HORIZONTAL = 2, RELATIVE = 3 };
    enum class ClippingType { STENCIL = 0, SCISSOR = 1 };
    enum class BackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };

    static Layout* create();
    Layout() = default;
    ~Layout() override = default;

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    virtual bool isClippingEnabled() const { return _clippingEnabled; }
    virtual void setLayoutType(Type type) { _layoutType = type; }
    virtual Type getLayoutType() const { return _layoutType; }

    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    std::string getDescription() const override { return "Layout"; }
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

protected:
    bool _clippingEnabled = false;
    Type _layoutType = Type::ABSOLUTE;
    ClippingType _clippingType = ClippingType::STENCIL;
};

} // namespace engine::ui
