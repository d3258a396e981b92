// The event modes' walk fixture: the shared road with dialogs opened over the map the way the
// map opens them, and the result each one closed with.
#pragma once

#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/app/MapScene.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/BaseDialog.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <optional>

namespace eventmodestest {

class EventModesWalk : public featureroad::FeatureWalkTest {
protected:
    EventModesWalk()
        : FeatureWalkTest("eventmodes")
    {
    }

    // Opens the dialog on top of the normal map and plays until it is active; null (and a
    // failure) when the dialog is not of the type.
    template <class T> T* openOnMap(BaseDialog* made)
    {
        closedWith.reset();
        auto* dialog = dynamic_cast<T*>(made);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        currentMap()->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
        return dialog;
    }
    // What eight cleared stages would have left on the server: the event buttons show and the
    // server opens events to players past the first map (the sample world has one). The map is
    // entered again as after a stage, with the column that progress gives; true once it is active.
    bool enterMapPastTheFirstArea()
    {
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        if (!server.debugClearStages(8, 3))
            return false;
        server.getPlayerDatabase().player->lastUnlockedNormalMapId = 2;
        return reenterMap();
    }

    // Taps the part and plays until the dialog on the map has closed; its result.
    EResultCode closeBy(const char* part)
    {
        EXPECT_TRUE(tapPart(part));
        EXPECT_TRUE(runUntil([this] { return closedWith.has_value(); }));
        return closedWith.value_or(static_cast<EResultCode>(-1));
    }

    std::optional<EResultCode> closedWith;
};

} // namespace eventmodestest
