// The nickname entry of the first tutorial: a name field, the terms check and the OK that sends
// the name. Closes with 0 once the name request has been answered. Main thread only.
#pragma once

#include "engine/ui/UIEditBox.h"
#include "game/ui/BaseDialog.h"

#include <string>

namespace engine {
class Label;
}

class ProfileSetUserNameDialog : public NoTutorialBaseDialog, public engine::ui::EditBoxDelegate {
public:
    static ProfileSetUserNameDialog* create();

    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_dlg_nickname"; }
    std::string getAnimationName() const override { return "dlg_friend_nickname"; }
    void opened() override;

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;

    // The OK button: checks the typed name and sends it when it may go.
    void submit();
    engine::ui::EditBox* getEditBox() const { return editBox; }
    bool isTermsAgreed() const { return termsAgreed; }
    // Setting: the terms page (an address, or a page the game ships), its language parameter left
    // to the opener.
    static constexpr const char* kTermsUrl = "pages/terms.html";

protected:
    ProfileSetUserNameDialog() = default;
    ~ProfileSetUserNameDialog() override = default;

private:
    engine::Label* placeholder = nullptr;
    engine::ui::EditBox* editBox = nullptr;
    bool termsAgreed = false;
};
