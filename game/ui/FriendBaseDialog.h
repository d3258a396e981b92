// FriendBaseDialog: the small dialogs about one player (a request sent, a friend to delete, a
// friendship formed, a request to refuse, and the notices with layouts of their own). Each shows
// the player's icon and name on its contents player. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>

class FriendBaseDialog : public BaseDialog {
public:
    // What the dialog shows of the player (a copy: the record it came from may go first).
    struct PlayerRecord {
        std::string playerId;
        std::string userName;
        int pictureId = 1;
        int pictureIdFlg = 0;
        int titleId = 0;
    };

    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_dlg_friend_connect"; }

    // The player of the member's layout part; null for the members without one.
    virtual anim::Player* getContentsPlayer();
    [[nodiscard]] virtual bool initWithPlayerData(const PlayerRecord& player);
    const PlayerRecord& getPlayerData() const { return _player; }

protected:
    FriendBaseDialog() = default;
    ~FriendBaseDialog() override = default;

    PlayerRecord _player;
};
