// An admin message, the operators' text to one player, as a scrolling list of its lines; opened
// from its row in the news list. Each dialog keeps its own lines.
// Main thread only.
#pragma once

#include "game/ui/BannerDialogs.h"

#include <memory>
#include <string>
#include <vector>

class AdminMessageDialog : public BannerBaseDialog {
public:
    static constexpr int kFontSize = 24;
    static constexpr int kLineWidth = 580;

    std::string getAnimePackName() const override { return "anm_dlg_usernews"; }
    std::string getAnimationName() const override { return "dlg_usernews"; }
    std::string getLayoutPartName() const override { return "dlg_usernews_dlg_usernews"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    const std::vector<std::string>& getLines() const { return *_lines; }

    int messageGroupSeq = 0;

protected:
    AdminMessageDialog() = default;
    ~AdminMessageDialog() override = default;
    void buildPage() override;

    std::shared_ptr<std::vector<std::string>> _lines = std::make_shared<std::vector<std::string>>();
};

class AdminMessagePopupDialog : public AdminMessageDialog {
public:
    static AdminMessagePopupDialog* create(int messageGroupSeq);
    [[nodiscard]] bool initWithGroupSeq(int seq);

protected:
    AdminMessagePopupDialog() = default;
    ~AdminMessagePopupDialog() override = default;
};
