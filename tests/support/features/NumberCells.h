// The counter a number part shows: the first number cell among the part player's children.
#pragma once

#include "anim/Player.h"
#include "game/ui/NumberSpriteCell.h"

namespace featureroad {

inline NumberSpriteCell* numberCellOn(anim::Player* holder)
{
    if (holder == nullptr)
        return nullptr;
    for (engine::Node* child : holder->getChildren())
        if (auto* cell = dynamic_cast<NumberSpriteCell*>(child))
            return cell;
    return nullptr;
}

} // namespace featureroad
