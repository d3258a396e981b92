// A collaboration mission's how-to sheet with links to the partner's services and the player's
// friend id; a "cleared" sheet once the mission is complete. Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class ScrollBarView;

class EventCollabDialog : public BaseDialog, public engine::extension::ScrollViewDelegate {
public:
    // Null when set-up fails.
    static EventCollabDialog* create(const std::string& eventId);
    [[nodiscard]] virtual bool initWithEventId(const std::string& eventId);
    virtual std::string getInfoPartName() const { return "dlg_collabomission_2"; }

    std::string getProjectFile() const override { return "ui/ui_collabomission.abp"; }
    std::string getDataKey() const override { return "ui_collabomission"; }
    std::string getAnimePackName() const override { return "anm_dlg_collabmission"; }
    std::string getAnimationName() const override { return "dlg_collabomission"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    // The companion service's page for the friend id; the id is percent-encoded so that no
    // character of it can end the query or add another key.
    static std::string companionPageUrl(const std::string& friendId);
    static const char* partnerPageUrl();
    // Whether the companion link was followed from the cleared sheet during this run.
    static bool companionLinkFollowed();

    engine::extension::ScrollView* scrollView = nullptr;
    ScrollBarView* scrollBar = nullptr;
    // The played sheet, null without the scroll area.
    anim::Player* sheet = nullptr;

protected:
    EventCollabDialog() = default;
    ~EventCollabDialog() override = default;
};
