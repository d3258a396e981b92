// What the fest map shows when a term's rewards have arrived: the term's final ranking with its
// lucky ranks, then the rewards got, by kind (rank, lucky, point ranking). Main thread only.
#pragma once

#include "game/ui/RewardDialogs.h"
#include "game/ui/UiListBaseDialog.h"

#include <string>
#include <vector>

class EventInfo;

namespace festrows {
class TermRankingSource;
}

class FestRankResultDialog : public UiListBaseDialog {
public:
    static FestRankResultDialog* create(const std::string& eventId, int fesTermId);
    [[nodiscard]] bool initWithFestTerm(const std::string& eventId, int fesTermId);

    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_rankresult"; }
    std::string getAnimationName() const override { return "dlg_fes_rankresult"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    std::string eventId;
    int fesTermId = 0;

protected:
    FestRankResultDialog() = default;

private:
    void openProfile(const std::string& playerId);
    festrows::TermRankingSource* _source = nullptr;
};

class FestRewardGetListDialog : public RewardListBaseDialog {
public:
    // Rank (1) or lucky (2) rewards of a term.
    static FestRewardGetListDialog* create(int fesTermId, int rank, int rewardType);
    // The point ranking's rewards (3).
    static FestRewardGetListDialog* createWithPointReward(int rank, int rewardType);

    // The rewards a dialog lists: copies, a medal or picture already owned (amount 0) shown as one
    // and noted. Term 4 stands for the point ranking's rewards.
    struct Listing {
        std::vector<RewardValue> rewards;
        bool medalOwned = false;
        bool pictureOwned = false;
    };
    static Listing listRewards(const EventInfo& events, int fesTermId, int rewardType);
    static const char* layoutOf(int rewardType);

    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fesreward"; }
    std::string getAnimationName() const override { return layoutOf(rewardType); }
    std::string getListPartName() const override { return layoutOf(rewardType); }
    _ListDataSource* makeDataSource() override;
    bool postsUpdates() const override { return false; }
    void opened() override;

    int fesTermId = 0;
    int rank = 0;
    int rewardType = 0;
    bool medalOwned = false;
    bool pictureOwned = false;

protected:
    FestRewardGetListDialog() = default;

private:
    [[nodiscard]] bool initWithListing(int term, int rank, int rewardType);
};
