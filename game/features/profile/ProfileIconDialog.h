// The profile picture and title picker: the chosen picture large, a list of pictures and, where
// the layout has one, a list of titles. Closing saves a changed picture and title and sends them.
// The initial variant follows the nickname entry of the first tutorial; the normal one opens from
// the own profile. One picker is open at a time. Main thread only.
#pragma once

#include "game/ui/ListDataSource.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <utility>
#include <vector>

// The selection every picker shares: the lists and the two choices.
struct ProfileIconSelection {
    // (picture id, kind): kind 0 a default picture, 1 one the player owns.
    using Picture = std::pair<int32_t, int32_t>;
    std::vector<Picture> pictures;
    Picture chosenPicture { 1, 0 };
    // Title ids; the first, 0, is no title.
    std::vector<int32_t> titles;
    int32_t chosenTitle = 0;

    static ProfileIconSelection& shared();
};

class PictureDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::extension::TableView*) override { return engine::Size(120, 136); }
    std::int64_t numberOfCellsInTableView(engine::extension::TableView*) override;
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimeKey() const override { return "set_prof_icon/prof_icon_select"; }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_base_select"); }
    void setupCell(anim::Player* cell, std::int64_t index) override;
};

class TitleDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::extension::TableView*) override { return engine::Size(120, 136); }
    std::int64_t numberOfCellsInTableView(engine::extension::TableView*) override;
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimeKey(std::int64_t index) const override;
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_base_select"); }
    void setupCell(anim::Player* cell, std::int64_t index) override;
};

class ProfileIconDialog : public UiListBaseDialog {
public:
    static constexpr float kCellWidth = 120.0f;

    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void closed() override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    virtual int32_t startPictureId() const = 0;
    virtual int32_t startPictureKind() const = 0;
    virtual anim::Player* getContentPlayer() = 0;

    // Stores a changed picture and title and sends each; nothing for an unchanged one.
    static void savePictureAndTitle();
    // The list one cell further (left: towards the start).
    static void scrollList(ListLayer* list, bool left);

    ListLayer* titleView = nullptr;

protected:
    ProfileIconDialog() = default;
    ~ProfileIconDialog() override = default;

    void showPicture();
    void showTitle();
    // Brings the entry at the index to the right edge when it lies beyond it.
    static void scrollToIndex(ListLayer* list, std::int64_t index);
};

class ProfileIconInitialDialog : public ProfileIconDialog {
public:
    static ProfileIconInitialDialog* create() { return makeDialog<ProfileIconInitialDialog>(); }

    std::string getAnimePackName() const override { return "anm_dlg_prof_icon"; }
    std::string getAnimationName() const override { return "dlg_prof_icon_1"; }
    ListLayer* createTableView() override;
    void opened() override;
    int32_t startPictureId() const override { return _startId; }
    int32_t startPictureKind() const override { return 0; }
    anim::Player* getContentPlayer() override;
    [[nodiscard]] bool init() override;

protected:
    ProfileIconInitialDialog() = default;
    ~ProfileIconInitialDialog() override = default;

private:
    int32_t _startId = 1;
};

class ProfileIconNormalDialog : public ProfileIconDialog {
public:
    static ProfileIconNormalDialog* create() { return makeDialog<ProfileIconNormalDialog>(); }

    std::string getAnimePackName() const override { return "anm_dlg_prof_icon_new"; }
    std::string getAnimationName() const override { return "dlg_prof_icon_normal"; }
    ListLayer* createTableView() override;
    int32_t startPictureId() const override;
    int32_t startPictureKind() const override;
    anim::Player* getContentPlayer() override;

protected:
    ProfileIconNormalDialog() = default;
    ~ProfileIconNormalDialog() override = default;
};
