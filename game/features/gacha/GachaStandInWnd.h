// GachaStandInWnd: the gacha scene's window until the draw window is built: a frame with one
// button that closes it with result 0 (back to the map). Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

class GachaStandInWnd : public NoTutorialBaseDialog {
public:
    static GachaStandInWnd* create() { return makeDialog<GachaStandInWnd>(); }

    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_gacha_stand_in"; }
    std::string getAnimationName() const override { return "gacha_stand_in"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
    }

protected:
    GachaStandInWnd() = default;
    ~GachaStandInWnd() override = default;
};
