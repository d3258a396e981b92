// The dialog a player would answer next below a node: the last one made, depth first, that is
// not closing (the loading cover aside). Header-only, for the walks and the fuzz targets alike.
#pragma once

#include "engine/scene/CCNode.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/LoadingDialog.h"

namespace featureroad {

inline BaseDialog* topDialogBelow(engine::Node* node)
{
    BaseDialog* found = nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (auto* dialog = dynamic_cast<BaseDialog*>(child);
            dialog != nullptr && !dialog->isClosing() && dynamic_cast<LoadingDialog*>(dialog) == nullptr)
            found = dialog;
        if (BaseDialog* deeper = topDialogBelow(child))
            found = deeper;
    }
    return found;
}

} // namespace featureroad
