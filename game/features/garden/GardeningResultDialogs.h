// What a gardened bed gave its character: the score increase, the raised level cap or the new
// room background. They read the character's record as the gardening answer left it and show
// the state before the gain by taking the gain off again. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

struct PlayerQuroData;
struct QuroMast;
namespace anim {
class Player;
} // namespace anim

class GardeningResultBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_levelup_new"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void playOpenCloseSe(bool isOpen) override;
    // The part whose player holds the numbers and texts.
    virtual std::string getResultLayoutName() const = 0;
    anim::Player* getResultPlayer();

    // The values shown, as the record holds them after the gain.
    struct Values {
        int level = 0;
        int levelScore = 0;
        int totalScore = 0;
        int addScore = 0;
        int levelCap = 0;
    };
    static bool readValues(int quroId, Values& out);
    const Values& getValues() const { return values; }

protected:
    GardeningResultBaseDialog() = default;
    [[nodiscard]] bool initWithQuroId(int quroId);

    int quroId = 0;
    Values values;
};

class GardeningResultScoreUpDialog : public GardeningResultBaseDialog {
public:
    static GardeningResultScoreUpDialog* create(int quroId, int gain);
    std::string getAnimationName() const override { return "dlg_score-up"; }
    std::string getResultLayoutName() const override { return "score-up"; }
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

protected:
    GardeningResultScoreUpDialog() = default;
    [[nodiscard]] bool initWithGain(int quroId, int gain);
};

class GardeningResultScoreLevelLimitBreakDialog : public GardeningResultBaseDialog {
public:
    static GardeningResultScoreLevelLimitBreakDialog* create(int quroId, int gain);
    std::string getAnimationName() const override { return "dlg_limit-break"; }
    std::string getResultLayoutName() const override { return "limit-break"; }

protected:
    GardeningResultScoreLevelLimitBreakDialog() = default;
    [[nodiscard]] bool initWithGain(int quroId, int gain);
};

class GardeningResultGetRoomBgDialog : public BaseDialog {
public:
    static GardeningResultGetRoomBgDialog* create(int quroId, int roomId);
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_bg-get"; }
    std::string getAnimationName() const override { return "bg-get"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void playOpenCloseSe(bool isOpen) override;
    virtual std::string getResultLayoutName() const { return "dlg_bg-get"; }

protected:
    GardeningResultGetRoomBgDialog() = default;
    [[nodiscard]] bool initWithRoom(int quroId, int roomId);
};
