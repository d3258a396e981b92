// FriendAskDialog: the friends to ask for a clover (map id 0) or for a key of a locked map, the
// askable ones first, the most recently active first; the search button closes with 201.
// Main thread only.
#pragma once

#include "game/ui/UiListBaseDialog.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}

class FriendAskDialog : public UiListBaseDialog {
public:
    static FriendAskDialog* create() { return createWithMapId(0); }
    static FriendAskDialog* createWithMapId(int mapId);

    std::string getProjectFile() const override { return "ui/ui_menu_friendask.abp"; }
    std::string getDataKey() const override { return "ui_menu_friendask"; }
    std::string getAnimePackName() const override { return "anm_dlg_friend_ask"; }
    std::string getAnimationName() const override { return "dlg_friend_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool initWithMapId(int mapId);
    ListLayer* createTableView() override;
    void refreshList();
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The rows, by player id: rebuilt from the friend state on every refresh, so a reload of the
    // friends never leaves a row pointing at a record that is gone.
    const std::vector<std::string>& rows() const { return _rows; }
    int getMapId() const { return _mapId; }
    bool canAsk(const std::string& playerId) const;
    anim::Player* getListPlayer() const;

protected:
    FriendAskDialog() = default;
    ~FriendAskDialog() override = default;

private:
    // The request finished for that friend: its row's button goes off, found by id (the list
    // may have been rebuilt meanwhile).
    void disableAskButton(const std::string& playerId, const char* button);
    void ask(const std::string& playerId, bool clover);

    std::vector<std::string> _rows;
    int _mapId = 0;
    engine::Label* _countLabel = nullptr;
};
