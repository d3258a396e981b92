// The play window's gimmick help: an index of the stage's gimmicks (one button picture each)
// and a scrolling page per gimmick. The art is chosen by variant: the running event's, the
// dinner's, else the plain one. Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/BaseDialog.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}
class ListLayer;
class ScrollBarView;

class GimmickTutorialBaseDialog : public NoTutorialBaseDialog, public engine::extension::TableViewDelegate {
public:
    // The variant of the art: the event's in the event mode, the dinner's in the dinner mode.
    struct ArtVariant {
        std::string eventId;
        bool dinner = false;
    };
    static ArtVariant artVariant();

    std::string getProjectFile() const override { return "ui/ui_menu_option.abp"; }
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_tuto_gi"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    bool isBackKeyUsableInTutorial() const override { return true; }
    // The part that holds the list or page.
    virtual std::string getLayoutPartName() const { return {}; }
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

    engine::extension::ScrollView* scrollView = nullptr;
    ListLayer* tableView = nullptr;
    ScrollBarView* scrollBar = nullptr;

protected:
    GimmickTutorialBaseDialog() = default;
    ~GimmickTutorialBaseDialog() override = default;
};

class GimmickTutorialIndexDialog : public GimmickTutorialBaseDialog {
public:
    static GimmickTutorialIndexDialog* create();
    std::string getAnimationName() const override { return "tuto_gi_index"; }
    std::string getLayoutPartName() const override { return "dlg_tuto_gi_dlg_tuto_gi_index_1"; }
    void onEnter() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The index's rows and the button art loaded so far, shared by the indexes of a stage.
    static std::vector<std::int32_t>& gimmickList();
    static std::map<std::int32_t, engine::Texture2D*>& buttonTextures();
    // The button art of a gimmick by variant; null when none of the names loads.
    static engine::Texture2D* loadButtonTexture(std::int32_t gimmickId, const ArtVariant& variant);

protected:
    GimmickTutorialIndexDialog() = default;
    ~GimmickTutorialIndexDialog() override;
};

class GimmickTutorialPopupDialog : public GimmickTutorialBaseDialog {
public:
    static GimmickTutorialPopupDialog* create(std::int32_t gimmickId);
    std::string getAnimationName() const override { return "tuto_gi_page"; }
    std::string getLayoutPartName() const override { return "dlg_tuto_gi_dlg_tuto_gi_page_1"; }
    void onEnter() override;
    // The page art's name by variant, its sheet loaded (the plain name even when it is missing).
    static std::string loadPage(std::int32_t gimmickId, const ArtVariant& variant);

    std::int32_t gimmickId = 0;
    std::string pageName;

protected:
    GimmickTutorialPopupDialog() = default;
    ~GimmickTutorialPopupDialog() override;
};
