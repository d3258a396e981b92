// The tutorial's dialogs: the talk balloons of a talk step (typed letter by letter, one balloon per
// text row, with skip and skip-all) and the skip-all confirmation.
//
//   create -> 13 frames -> balloon opens -> typing (one letter per 0.1 s) -> complete
//          -> tap -> next balloon ... -> last complete -> tap -> close(0)
//   skip -> close(115); skip-all confirmed -> close(116)
//
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
}

class TutorialBaseDialog : public BaseDialog {
public:
    // Keeps the step's id and runs the ordinary dialog set-up.
    [[nodiscard]] virtual bool initWithTutorialId(int tutorialId);
    std::string getProjectFile() const override { return "ui/ui_info.abp"; }
    std::string getDataKey() const override { return "ui_info"; }
    int getTutorialId() const { return _tutorialId; }

protected:
    TutorialBaseDialog() = default;

    int _tutorialId = 0;
};

class TutorialSkipAllDialog : public TutorialBaseDialog {
public:
    static TutorialSkipAllDialog* create(int tutorialId);
    std::string getAnimePackName() const override { return "anm_dlg_skip_all"; }
    std::string getAnimationName() const override { return "dlg_skip_all"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // Resumes no tutorial step.
    void opened() override { setActive(true); }

protected:
    TutorialSkipAllDialog() = default;
};

class TutorialQurogamiDialog : public TutorialBaseDialog {
public:
    // A balloon that waits for the board's pop-up (which only a board layout posts) opens after
    // this many frames anyway.
    static constexpr int kBoardPopupWaitFrames = 180;
    static constexpr float kLetterSeconds = 0.1f;
    static constexpr float kEmptyBalloonSeconds = 0.25f;

    // Null when the tutorial has no balloon 0. The close hook runs when the dialog starts to close.
    static TutorialQurogamiDialog* create(int tutorialId, const std::function<void()>& onClose);

    void update(float delta) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void close(EResultCode result) override;
    void opened() override { }
    std::string getAnimePackName() const override { return "anm_qurogami_talk"; }
    std::string getAnimationName() const override { return "qurogami_talk"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    int getBalloonNumber() const { return _seq; }
    int getShownLetters() const { return _shown; }
    int getLetterCount() const;
    const std::vector<engine::Label*>& getLines() const { return _lines; }
    anim::Player* getTalkPlayer() const { return _talk; }

protected:
    TutorialQurogamiDialog() = default;

private:
    struct Balloon {
        int seq = 0;
        std::string text;
        int animeType = 0;
        int type = 0;
    };

    bool initWithTutorialId(int tutorialId, const std::function<void()>& onClose);
    const Balloon* balloonOf(int seq) const;
    void openBalloon(const Balloon& balloon, const std::function<void()>& then);
    void writeText(const std::string& text);
    void showAllLetters();
    void afterFinishedBalloon();
    void openNextBalloon();
    void clearLabel();
    void openSkipAll();

    std::vector<Balloon> _balloons;
    std::function<void()> _onClose;
    int _seq = 0;
    anim::Player* _talk = nullptr;
    std::vector<engine::Label*> _lines;
    int _shown = 0;
    float _timer = 0;
    bool _typing = false;
    // The balloon number a board wait opens; -1 when none waits.
    int _waitingSeq = -1;
};
