#include "game/features/shop/RubyShop.h"

#include "engine/core/CCLog.h"

RubyShopDialog* RubyShopDialog::create()
{
    return makeDialog<RubyShopDialog>();
}

bool RubyShopDialog::init()
{
    // No product list is filled in this edition: the shop does not open.
    return false;
}

void RubyShopDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

void RubyLackDialog::doRubyLack(
    BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel)
{
    if (window == nullptr)
        return;
    window->openShopDialog([] { return RubyShopDialog::create(); },
        [onBuy, onCancel](EResultCode result) {
            if (result == RESULT_OK) {
                if (onBuy)
                    onBuy();
            } else if (onCancel) {
                onCancel();
            }
        },
        true);
}
