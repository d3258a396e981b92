// The option menu's news list: the banner dialog with no page.
// Main thread only.
#pragma once

#include "game/ui/BannerDialogs.h"

class BannerIndexDialog : public BannerBaseDialog {
public:
    static BannerIndexDialog* create();
    std::string getAnimationName() const override { return "dlg_eventnews_list"; }
    std::string getLayoutPartName() const override { return "dlg_eventnews_dlg_eventnews_li_1"; }

protected:
    BannerIndexDialog() = default;
    ~BannerIndexDialog() override = default;
};
