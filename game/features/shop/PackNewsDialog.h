// The news of a value pack on sale, shown on the map: the pack's picture, the end of its sale,
// and a do-not-show-again box whose mark holds the news back until 00:00 Japan time three days
// later. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <cstdint>

class PackNewsDialog : public BaseDialog {
public:
    static PackNewsDialog* create(const std::string& packSaleId, bool hideCheck);
    [[nodiscard]] virtual bool initWithPackSaleId(const std::string& packSaleId, bool hideCheck);
    std::string getProjectFile() const override { return "ui/ui_menu_otoku.abp"; }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimePackName() const override { return "anm_dlg_otokunews_event"; }
    std::string getAnimationName() const override { return "dlg_otokunews_event"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void closed() override;

    // The news of the pack sale must not be shown by itself now (server seconds).
    static bool isSuppressed(const std::string& packSaleId);
    // Epoch seconds of 00:00 Japan time three days after the day of nowMs.
    static int64_t suppressionEnd(int64_t nowMs);
    // The picture file of a pack kind without an event picture; empty for none.
    static std::string pictureOfKind(int kind, int32_t purchaseId);

    std::string packSaleId;
    int packKind = 15;
    bool doNotShowAgain = true;

protected:
    PackNewsDialog() = default;
    ~PackNewsDialog() override = default;
};
