// The notice after a value pack's purchase was verified: the coins and rubies it brought, in one of
// three layouts (a medal pack, coins or neither, rubies only). Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

class PackBoughtDialog : public BaseDialog {
public:
    enum class Variant { Medal, Normal, RubiesOnly };

    static PackBoughtDialog* create(int purchaseId);
    [[nodiscard]] virtual bool initWithPurchaseId(int purchaseId);

    std::string getProjectFile() const override { return "ui/ui_menu_otoku.abp"; }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimePackName() const override { return "anm_dlg_otoku_mini"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    Variant getVariant() const;
    const char* getBodyPartName() const;

    bool medal = false;
    int coin = 0;
    int ruby = 0;

protected:
    PackBoughtDialog() = default;
    ~PackBoughtDialog() override = default;
};
