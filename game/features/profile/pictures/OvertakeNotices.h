// The notices of friends the player has passed: the passed score, the passed friends with the
// choice of whom to tell, and telling them. Main thread only.
#pragma once

#include "game/features/profile/pictures/OvertakeDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

class SimplePlayerData;

class OvertakeScoreDialog : public OvertakeBaseDialog {
public:
    static OvertakeScoreDialog* create() { return makeDialog<OvertakeScoreDialog>(); }

    [[nodiscard]] bool init() override;
    std::string getAnimePackName() const override { return "anm_overtake_score"; }
    std::string getAnimationName() const override { return "overtake_score"; }
    // Its close button is made in init.
    void getDialogButtons(std::vector<DialogButton>&) const override { }
    void closed() override;

protected:
    OvertakeScoreDialog() = default;
    ~OvertakeScoreDialog() override = default;
};

class OvertakeStageDialog : public OvertakeBaseDialog {
public:
    // The layouts list up to this many friends; further rows are told and counted unlisted.
    static constexpr int kListedRows = 5;

    static OvertakeStageDialog* create() { return makeDialog<OvertakeStageDialog>(); }

    [[nodiscard]] bool init() override;
    std::string getAnimePackName() const override { return "anm_overtake_score"; }
    std::string getAnimationName() const override;
    void closed() override;

    bool isChosen(int row) const { return row >= 0 && row < static_cast<int>(_chosen.size()) && _chosen[row]; }
    bool isSent() const { return _sent; }
    int64_t chosenCoinSum() const;

protected:
    OvertakeStageDialog() = default;
    ~OvertakeStageDialog() override = default;

private:
    void choose(int row, bool on);
    void updateShareButton();
    void shareWithChosen();

    int _rowCount = 0;
    std::vector<bool> _chosen;
    bool _sent = false;
    NumberSpriteCell* _coinNumber = nullptr;
};

class ShareFriendDialog : public OvertakeBaseDialog {
public:
    static ShareFriendDialog* create(int64_t coins, int stageId, const std::vector<std::string>& playerIds);

    [[nodiscard]] bool initWithData(int64_t coins, int stageId, const std::vector<std::string>& playerIds);
    std::string getAnimePackName() const override { return "anm_dlg_share"; }
    std::string getAnimationName() const override { return "share_friend"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ShareFriendDialog() = default;
    ~ShareFriendDialog() override = default;
};

class ShareFriendDoneDialog : public OvertakeBaseDialog {
public:
    static ShareFriendDoneDialog* create() { return makeDialog<ShareFriendDoneDialog>(); }

    std::string getAnimePackName() const override { return "anm_dlg_share"; }
    std::string getAnimationName() const override { return "share_friend_done"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ShareFriendDoneDialog() = default;
    ~ShareFriendDoneDialog() override = default;
};

namespace profile {

// A passed friend's or the player's row: the name at fontSize and the picture; nothing without a
// record.
void fillOvertakeRow(anim::Player* row, const SimplePlayerData* record, int fontSize);

// A coin sum as a counter shows it: clamped to 0 .. the int range.
int shownCoins(int64_t sum);

// The stage number of the play mode's current stage; 0 when the table lacks it.
int currentStageNumber();

} // namespace profile
