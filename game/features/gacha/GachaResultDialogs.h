// What a draw gave: GachaResultNewDialog (a first-time character), GachaResultActiveSkillDialog
// and GachaResultRollingSkillDialog (a skill's new level), GachaSerialResultDialog (all results
// of a ten-draw or start draw). Codes: 0 draw again or go on, 1 stop, 114 skip the remaining
// results. Main thread only.
#pragma once

#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaBaseDialog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct PlayerQuroData;

class GachaResultDialog : public GachaBaseDialog {
public:
    static constexpr EResultCode kSkipAll = static_cast<EResultCode>(114);

    std::string getAnimePackName() const override { return "anm_gacha_after"; }
    [[nodiscard]] virtual bool initWithVariables(int gachaType, int quroId, int skillLevel, bool skipAll);

    // Tapioca types take the "tapi" forms of the layouts.
    static bool isTapiocaType(int gachaType) { return gachaType == 2 || gachaType == 11; }
    // The type of a character obtained outside the gacha.
    static int typeOfQuro(int quroId);
    // A level below 2 hides "num_lv"; else it shows the cell "num_lv_<level>" of "ui_num_lv".
    static void showSpecialLevel(anim::Player* holder, int level);

    // One shown line of a skill text and the letters to colour: (first letter, letter count) of
    // each value that changed since the step one level lower.
    struct SkillLine {
        std::string text;
        std::vector<std::pair<int, int>> marked;
    };
    // The text's non-empty lines; without a lower step nothing is marked. A value that begins its
    // line is not marked; one running past its line's end is cut there.
    static std::vector<SkillLine> skillLines(const std::string& text, const SkillTextPositions& positions,
        const QuroSkillGrowthMast* now, const QuroSkillGrowthMast* lower);

    int getGachaType() const { return _gachaType; }
    int getQuroId() const { return _quroId; }

    // The presentation of a character's new skill level over a window: the character, a gauge per
    // skill from the old count towards the next level, effects for each skill that rose. The
    // callback comes once: 0 played out, 114 skip all; the presentation is gone right after.
    using Presented = std::function<void(EResultCode)>;
    static void playSkillLevelUp(
        BaseWnd* wnd, int gachaType, int quroId, int skillLevel, bool skipAll, const Presented& callback);
    // The type from the character: 1 for a deliver flag of 2, else 2.
    static void playSkillLevelUp(BaseWnd* wnd, int quroId, int skillLevel, bool skipAll, const Presented& callback);
    // After a power-up, on the window shown now; no skip all.
    static void playPowerUp(int quroId, int skillLevel, const Presented& callback);
    // Where one gauge starts and ends for the count after the draw; still (no move, no level-up)
    // when a growth record is missing or the next level needs no more copies.
    struct GaugeMove {
        float from = 0.0f;
        float to = 0.0f;
        bool moves = false;
        bool levelUp = false;
        int levelBefore = 0;
        int levelAfter = 0;
        int levelTop = 0;
    };
    static GaugeMove gaugeMove(int quroId, int skillLevel, int growthId);
    static void playSkillLevelUpGauge(
        anim::Player* gauge, int quroId, int skillLevel, int growthId, const std::function<void()>& onLevelUp);

protected:
    GachaResultDialog() = default;
    ~GachaResultDialog() override = default;

    void hideParts(std::initializer_list<const char*> parts);
    // The owned character's record; null when the player does not own it.
    static const PlayerQuroData* ownedRecord(int quroId);
    // Outside the gacha only "button_common_close2_2" closes the dialog, and no draw's points show.
    void keepOnlyOuterClose();
    // The close button a tutorial points at (focus size 1).
    anim::CustomSprite* closeButtonFocus(int& sizeIndex);
    // The skill's name, new and top levels and description on a sub-player.
    void showSkillInfo(const char* holder, int skillId, int growthId, int skillLevel, int maxSkillLv);

    int _gachaType = 1;
    int _quroId = 0;
    bool _skipAll = false;
};

class GachaResultNewDialog : public GachaResultDialog {
public:
    static GachaResultNewDialog* create(int gachaType, const PlayerQuroData* record, bool skipAll);
    // Outside the gacha: an owned character, one close button; null when not owned.
    static GachaResultNewDialog* create(int quroId);
    [[nodiscard]] bool initWithPlayerQuro(int gachaType, const PlayerQuroData* record, bool skipAll);
    [[nodiscard]] bool initWithQuroId(int quroId);

    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;
    void closed() override;

protected:
    GachaResultNewDialog() = default;
    ~GachaResultNewDialog() override = default;

private:
    bool _boostTarget = false;
};

class GachaResultActiveSkillDialog : public GachaResultDialog {
public:
    static GachaResultActiveSkillDialog* create(int gachaType, int quroId, int skillLevel, bool skipAll);
    // Outside the gacha: the owned character's current level, OK alone; null when not owned.
    static GachaResultActiveSkillDialog* create(int quroId);
    [[nodiscard]] bool initWithVariables(int gachaType, int quroId, int skillLevel, bool skipAll) override;
    [[nodiscard]] bool initWithQuroId(int quroId);

    std::string getAnimationName() const override
    {
        return isTapiocaType(_gachaType) ? "gacha_after_skillup_tapi" : "gacha_after_skillup_quro";
    }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void opened() override { setActive(true); }

protected:
    GachaResultActiveSkillDialog() = default;
    ~GachaResultActiveSkillDialog() override = default;
};

class GachaResultRollingSkillDialog : public GachaResultDialog {
public:
    static GachaResultRollingSkillDialog* create(int gachaType, int quroId, int skillLevel, bool skipAll);
    // Outside the gacha: the owned character's current level, one close button; null when not
    // owned.
    static GachaResultRollingSkillDialog* create(int quroId);
    [[nodiscard]] bool initWithVariables(int gachaType, int quroId, int skillLevel, bool skipAll) override;
    [[nodiscard]] bool initWithQuroId(int quroId);

    std::string getAnimationName() const override
    {
        return isTapiocaType(_gachaType) ? "gacha_after_rollingup_tapi" : "gacha_after_rollingup_quro";
    }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;
    void closed() override;

protected:
    GachaResultRollingSkillDialog() = default;
    ~GachaResultRollingSkillDialog() override = default;
};

class GachaSerialResultDialog : public GachaBaseDialog {
public:
    static constexpr int kPositions = 10;

    static GachaSerialResultDialog* create(int gachaType);
    [[nodiscard]] bool initWithGachaType(int gachaType);

    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getAnimePackName() const override { return "anm_gacha_after_10"; }
    std::string getAnimationName() const override { return _gachaType == 6 ? "gacha_after_2_bi" : "gacha_after_10"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void opened() override;

    // The returned-ruby message of the last draw, or empty when nothing was returned; the
    // returned amount is cleared either way.
    static std::string takeReturnedRubyMessage();

protected:
    GachaSerialResultDialog() = default;
    ~GachaSerialResultDialog() override = default;

private:
    int _gachaType = 1;
};
