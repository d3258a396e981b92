// CommonDialog: the one system message box: a title, a message of up to six lines and one or two
// buttons over the current window. Type 0: close (0); type 1: cancel (1) and OK (0); type 2:
// cancel (1) and settings (0). The player is built on enter, its animation chosen by the type
// and by the number of lines the message needs. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class CommonDialog : public NoTutorialBaseDialog {
public:
    static CommonDialog* create(int type);
    static CommonDialog* createWithText(const std::string& message, const std::string& title, int type);
    // Adds a dialog to the current window and opens it; null when there is no window.
    static CommonDialog* showMessage(
        const std::string& message, const std::string& title, int type, const CloseCallback& callback);
    // Type 0; closing it always restarts the game from the title.
    static CommonDialog* showErrorMessage(const std::string& message, const std::string& title);

    [[nodiscard]] virtual bool initWithType(int dialogType);
    [[nodiscard]] virtual bool initWithText(const std::string& text, const std::string& heading, int dialogType);
    virtual int getType() const { return type; }
    void onEnter() override;

    // The animation and the text-holder part for a type and a number of display lines.
    static std::string animationFor(int type, size_t lineCount);
    static std::string holderFor(int type, size_t lineCount);

    std::string title;
    std::string message;
    std::vector<std::string> lines;
    int type = 0;

protected:
    CommonDialog() = default;
    ~CommonDialog() override = default;

    // The message as display lines.
    virtual std::vector<std::string> breakLines(const std::string& text) const;
};
