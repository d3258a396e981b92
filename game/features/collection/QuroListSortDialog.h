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
