// The neutral answer to every sale call: no sale, no tutorial cleared, no draws, no offer wall.
// A feature answering some of these calls derives from it and overrides only its own.
#pragma once

#include "game/ui/UiFrameRoles.h"

namespace uirole {

class NeutralSaleEvents : public SaleEvents {
public:
    long long getActiveSaleEventId(int) const override { return 0; }
    bool hasActiveSaleEventForParam(int, int) const override { return false; }
    bool isTutorialCleared(int) const override { return false; }
    int getGachaCount(int) const override { return 0; }
    bool isOfferWallEventHeld() const override { return false; }
};

} // namespace uirole
