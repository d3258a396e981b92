// The sort choosers of the list window.
//
// The character list's sort chooser: four orders and the owned-only filter. Picking keeps the
// dialog open; its sort button or a touch elsewhere closes it with 0, and the list takes the
// choices then.
#pragma once

#include "game/ui/BaseDialog.h"

class QuroListSortDialog : public NoTutorialBaseDialog {
public:
    static QuroListSortDialog* create(int sortId, bool ownedOnly);
    [[nodiscard]] virtual bool initWithSortId(int sortId, bool ownedOnly);
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_sort_2"; }
    std::string getAnimationName() const override { return "dlg_sort_ch"; }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int getSortId() const { return sortId; }
    bool isOwnedOnly() const { return ownedOnly; }
    void selectSort(int id);
    void toggleOwnedOnly();

protected:
    QuroListSortDialog() = default;
    ~QuroListSortDialog() override = default;
    void refreshSortList();
    void refreshFilter();

    int sortId = 0;
    bool ownedOnly = false;
};

// The room list's sort chooser: two orders. A choice closes it with 0 (the order in getSortId);
// its sort button closes it with 1. The current order's button is disabled.
class BgListSortDialog : public NoTutorialBaseDialog {
public:
    static BgListSortDialog* create(int sortId);
    [[nodiscard]] virtual bool initWithSortId(int sortId);
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_sort_2"; }
    std::string getAnimationName() const override { return "dlg_sort_bg"; }

    int getSortId() const { return sortId; }

protected:
    BgListSortDialog() = default;
    ~BgListSortDialog() override = default;
    // A touch no button took leaves the chooser with no choice.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int sortId = 0;
};
