// BaseDialog: a window that describes itself (project, animation, buttons with the result each
// closes with) and is built from that description when it is initialised.
// NoTutorialBaseDialog resumes no tutorial when it has opened. Main thread only.
#pragma once

#include "game/ui/BasePurchaseWnd.h"

#include <functional>
#include <new>
#include <string>
#include <vector>

class BaseDialog : public BasePurchaseWnd {
public:
    struct DialogButton {
        // The part whose child player holds the button; null: the dialog's own player.
        const char* parentPart = nullptr;
        const char* buttonPart = nullptr;
        EResultCode result = RESULT_OK;
    };
    struct DialogLabel {
        const char* parentPart = nullptr;
        const char* part = nullptr;
        // Shown unchanged.
        const char* text = nullptr;
    };

    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void open(const CloseCallback& callback) override;
    void playOpenAnime() override;
    void playAnime(const char* startLabel, const char* endLabel) override;

    virtual int getDialogKind() const { return 0; }
    virtual std::string getProjectFile() const { return {}; }
    // Empty: build no player (the dialog builds it itself).
    virtual std::string getDataKey() const { return {}; }
    virtual std::string getAnimePackName() const { return {}; }
    virtual std::string getAnimationName() const { return {}; }
    virtual void getDialogButtons(std::vector<DialogButton>& entries) const { }
    virtual void getDialogLabels(std::vector<DialogLabel>& entries) const { }
    // A button that closes the dialog with result, only while the dialog is active.
    virtual anim::CustomSprite* makeButtonWithResultCode(anim::Player* target, const char* part, EResultCode result);
    // Sound effect 2 on opening, 3 on closing.
    virtual void playOpenCloseSe(bool isOpen);

    void onExit() override;
    // For buttons that start something slow: only while active, go inactive behind the
    // connecting overlay, run the action after 0.2 s and come back after 2.0 s.
    void openWithPreventRepeatTap(const std::function<void()>& action);
    // Shows the part when the next map raises the friend limit.
    void setPartVisibleIfNextLevelHigher(anim::Player* target, const std::string& partName);

protected:
    BaseDialog() = default;
    ~BaseDialog() override = default;

    // The overlay shown by openWithPreventRepeatTap and not yet hidden.
    bool _overlayHidePending = false;
    void hideRepeatTapOverlay();
};

class NoTutorialBaseDialog : public BaseDialog {
public:
    void opened() override;

protected:
    NoTutorialBaseDialog() = default;
    ~NoTutorialBaseDialog() override = default;
};

// Makes a dialog whose constructor is protected: constructs, runs the initialiser, autoreleases;
// null when either fails.
template <class T, class Init> T* makeDialogWith(const Init& initialise)
{
    struct Made : T { };
    T* dialog = new (std::nothrow) Made();
    if (dialog == nullptr)
        return nullptr;
    if (!initialise(dialog)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

template <class T> T* makeDialog()
{
    return makeDialogWith<T>([](T* dialog) { return dialog->init(); });
}
