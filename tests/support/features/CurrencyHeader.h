// What a window's currency header draws, read from the screen: the coin count stands on the
// header's coin plate, right of its coin icon, and no count is left loose on the window.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/map/MapHeaderUI.h"
#include "game/ui/NumberSpriteCell.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace featureroad {

// The rectangle a drawn node covers (world units, y up).
inline engine::Rect worldRect(engine::Node* node)
{
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

inline NumberSpriteCell* counterUnder(engine::Node* node)
{
    for (engine::Node* child : node->getChildren())
        if (auto* cell = dynamic_cast<NumberSpriteCell*>(child))
            return cell;
    return nullptr;
}

// Empty when the header shows `coins` as it should; else what is wrong. `plate` receives the coin
// plate's rectangle.
inline std::string coinHeaderFault(engine::Node* header, int coins, engine::Rect* plate = nullptr)
{
    auto* full = dynamic_cast<MapHeaderUI*>(header);
    if (full == nullptr)
        return "no currency header";
    if (counterUnder(full) != nullptr)
        return "a count with no place of its own, drawn loose over the window";
    anim::Player* bar = full->getPlayer();
    anim::CustomSprite* place = bar != nullptr ? bar->getPart("num_header_coin") : nullptr;
    anim::CustomSprite* base = bar != nullptr ? bar->getPart("ui_map_header_base_1") : nullptr;
    anim::CustomSprite* coin = bar != nullptr ? bar->getPart("ui_icon_header_coin") : nullptr;
    if (place == nullptr || base == nullptr || coin == nullptr)
        return "the header has no coin plate";
    NumberSpriteCell* count = counterUnder(place);
    if (count == nullptr || count->getTargetValue() != coins)
        return "the coin plate does not show the coins";
    const engine::Rect box = worldRect(base);
    const engine::Rect icon = worldRect(coin);
    const engine::Vec2 at = count->convertToWorldSpace(engine::Vec2::ZERO);
    if (plate != nullptr)
        *plate = box;
    if (!box.containsPoint(at))
        return "the coin count stands off its plate";
    if (!coin->isVisible() || !box.intersectsRect(icon) || icon.getMaxX() >= at.x)
        return "the coin count has no coin beside it";
    return "";
}

} // namespace featureroad
