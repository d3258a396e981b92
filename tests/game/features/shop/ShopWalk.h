// The shops' tests on the booted app: the player, the server clock, and a dialog awaited until it
// takes taps.
#pragma once

#include "game/api/PlayerData.h"
#include "tests/support/features/FeatureWalk.h"

namespace shopwalk {

class ShopWalkTest : public featureroad::FeatureWalkTest {
protected:
    ShopWalkTest()
        : FeatureWalkTest("shop")
    {
    }
    static PlayerData* player() { return GameManager::getInstance()->getPlayerData(); }
    static int64_t now() { return GameManager::getInstance()->getServerTime(); }
    // The first dialog of the type once it is active; null when none becomes active in time.
    template <class T> T* shown()
    {
        T* found = nullptr;
        runUntil([&] {
            found = find<T>();
            return found != nullptr && found->isActive();
        });
        return found != nullptr && found->isActive() ? found : nullptr;
    }
};

} // namespace shopwalk
