// A walk on the features' road that opens the profile feature's dialogs by name over the map (the
// way a screen of another feature would) and keeps the result each closes with.
#pragma once

#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"

#include <optional>

class NamedDialogWalk : public featureroad::FeatureWalkTest {
protected:
    NamedDialogWalk()
        : FeatureWalkTest("profile")
    {
    }

    // Opened on top of the map and run until it takes taps; null when it cannot be made.
    template <class Dialog = BaseDialog> Dialog* openByName(const char* name, const engine::ValueMap& args = {})
    {
        auto* dialog = dynamic_cast<Dialog*>(createFeatureDialog(name, args));
        MapWndNormal* map = currentMap();
        if (dialog == nullptr || map == nullptr)
            return nullptr;
        closedWith.reset();
        map->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        runUntil([dialog] { return dialog->isActive(); });
        return dialog;
    }

    std::optional<EResultCode> closedWith;
};
