// The page where the winner of a real-goods prize enters a postal address: the gift's deadline,
// and a button that opens the prize-address web page once. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <cstdint>
#include <string>

class RealGoodsAddressDialog : public BaseDialog {
public:
    // The gift's two fields are copied: the gift list may drop its entry while this shows.
    static RealGoodsAddressDialog* create(int32_t commodityId, int64_t limitDate);
    [[nodiscard]] virtual bool initWithGiftboxData(int32_t commodityId, int64_t limitDate);
    std::string getProjectFile() const override { return "ui/ui_menu_otoku.abp"; }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimePackName() const override { return "anm_dlg_otoku_address"; }
    std::string getAnimationName() const override { return "dlg_otoku_address"; }

    // The page for the gift: the host by the server type (0 or any other), the values
    // percent-encoded. An empty event id when no real-goods event runs.
    static std::string makeAddressUrl(
        int serverType, const std::string& eventId, const std::string& playerId, int32_t commodityId);
    // The id of the real-goods event running now; empty when none does.
    static std::string runningEventId();
    void openAddressPage();

    int32_t commodityId = 0;
    int64_t limitDate = 0;
    // The address page was opened; the close reports 0 then, else 1.
    bool pageOpened = false;

protected:
    RealGoodsAddressDialog() = default;
    ~RealGoodsAddressDialog() override = default;
};
