// The layout container.
#include "engine/ui/UILayout.h"

#include "engine/core/CCObjectFactory.h"

#include <new>

namespace engine::ui {

namespace {

Ref* createLayout()
{
    return Layout::create();
}

const ObjectFactory::TypeEntry kLayoutType("Layout", createLayout);

} // namespace

Layout* Layout::create()
{
    auto* layout = new (std::nothrow) Layout();
    if (layout != nullptr && layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

Widget* Layout::createCloneInstance()
{
    return Layout::create();
}

void Layout::copySpecialProperties(Widget* model)
{
    if (auto* layout = dynamic_cast<Layout*>(model)) {
        setClippingEnabled(layout->_clippingEnabled);
        setClippingType(layout->_clippingType);
        setLayoutType(layout->_layoutType);
    }
}

} // namespace engine::ui
