// FriendStageDialog: the friends standing at one stage of the map (in the event mode, at one
// stage of the event, those beyond the released stages on the last released one), each with a
// clover button and a profile button. Main thread only.
#pragma once

#include "game/ui/UiListBaseDialog.h"

#include <string>
#include <vector>

class FriendStageDialog : public UiListBaseDialog {
public:
    static FriendStageDialog* create(int stageId);

    std::string getProjectFile() const override { return "ui/ui_menu_friendstage.abp"; }
    std::string getDataKey() const override { return "ui_menu_friendstage"; }
    std::string getAnimePackName() const override { return "anm_dlg_friend_stage"; }
    std::string getAnimationName() const override { return "dlg_friend_stage"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool initWithStageId(int stageId);
    ListLayer* createTableView() override;
    void updateList();
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The rows by player id, rebuilt on every friend-list answer.
    const std::vector<std::string>& rows() const { return _rows; }
    anim::Player* getListPlayer() const;

protected:
    FriendStageDialog() = default;
    ~FriendStageDialog() override = default;

private:
    std::vector<std::string> _rows;
    int _stageId = -1;
};
