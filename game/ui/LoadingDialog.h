// Overlays for waits: LoadingDialog, the connecting indicator whose shows and hides nest on the
// current window, and WaitDialog, a countdown from 5 that closes itself with 0. Neither is
// closed by the back key nor makes a sound. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

class LoadingDialog : public NoTutorialBaseDialog {
public:
    static constexpr int kTag = 20160623;

    static LoadingDialog* create();
    // One overlay per window; a second show only counts.
    static void show();
    // The hide that finds no pending shows removes the overlay at once.
    static void hide();

    std::string getProjectFile() const override;
    std::string getDataKey() const override { return "ui_loading"; }
    std::string getAnimePackName() const override { return "anm_loading"; }
    std::string getAnimationName() const override { return "loading"; }
    bool isBackKeyLocked() const override { return true; }
    void playOpenCloseSe(bool) override { }

    int nestCount = 0;

protected:
    LoadingDialog() = default;
    ~LoadingDialog() override = default;

private:
    static engine::Node* overlayHost();
};

class WaitDialog : public NoTutorialBaseDialog {
public:
    static WaitDialog* create();
    // Adds a countdown to the current window; callback gets 0 once it has closed.
    static WaitDialog* show(const CloseCallback& callback);

    [[nodiscard]] bool init() override;
    void onEnter() override;
    std::string getProjectFile() const override { return "ui/ui_loading_wait.abp"; }
    std::string getDataKey() const override { return "ui_loading_wait"; }
    std::string getAnimePackName() const override { return "anm_wait"; }
    std::string getAnimationName() const override { return "wait"; }
    bool isBackKeyLocked() const override { return true; }
    void playOpenCloseSe(bool) override { }

    // Shows the number on the timer's part "num_set_wait".
    virtual void updateWaitTime(int value);

    int waitCount = 0;

protected:
    WaitDialog() = default;
    ~WaitDialog() override = default;

    void countDown();
};
