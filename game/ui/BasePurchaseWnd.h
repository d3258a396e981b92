// BasePurchaseWnd: the window of the purchase flow, the base of every dialog. The shop code
// fills it; the UI framework relies only on its being a window.
#pragma once

#include "game/ui/BaseWnd.h"

class BasePurchaseWnd : public BaseWnd {
protected:
    BasePurchaseWnd() = default;
    ~BasePurchaseWnd() override = default;
};
