// The fest's ranking by term with its reward table: tab dialogs around the event pages another
// feature registers by name. Main thread only.
#pragma once

#include "game/ui/BaseTabDialog.h"

#include <string>

// The fest's two dialogs: the fest pack, the close button reporting 0.
class FestRankingBaseDialog : public BaseTabDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_fes_menu"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // Term 4 (none running) opens on term 3, and so does any term but 1-3.
    static int termOf(int term) { return term >= 1 && term <= 3 ? term : 3; }
    // The tab button of a term 1-3, empty for others; the term of a tab button, 0 for others.
    static std::string tabOf(int term);
    static int termOfTab(const std::string& name);

    std::string eventId;
    int initialTerm = 1;

protected:
    FestRankingBaseDialog() = default;
    // The own place's reward of the running term on the layout's "set_fes_reward_now".
    void setOwnPlaceReward(anim::Player* layout) const;
    void showOwnPicture(anim::Player* layout);
    void listenToOwnPicture(const char* layoutPart);
};

class FestRankingDialog : public FestRankingBaseDialog {
public:
    static FestRankingDialog* create(int term);
    [[nodiscard]] bool initWithTerm(int term);
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_fes_ranking"; }
    void initTabs() override;
    void selectTab(const std::string& name) override;
    // What the ranking's answer does beyond its reader: a barred player is told and sent to the map.
    void onRankingAnswer(int resultCode);

    int shownTab = 1;

protected:
    FestRankingDialog() = default;
    void openProfile(const std::string& playerId);
};

class FestRankingRewardDialog : public FestRankingBaseDialog {
public:
    static FestRankingRewardDialog* create(int term);
    [[nodiscard]] bool initWithTerm(int term);
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_fes_rankreward"; }
    void initTabs() override;

protected:
    FestRankingRewardDialog() = default;
};

