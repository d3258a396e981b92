// QurokorogashiResultDialog: what one lane of the rolling draw brought (a character with its
// reward, the skill lane's rare hit, a guardian letter, an event reward, a garden item), or the
// text of the board game's letter square. It only shows: a touch once it has opened closes it
// with 0, and its closing posts "event_CloseDialogQuroRoll". Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class QurokorogashiResultDialog : public NoTutorialBaseDialog {
public:
    enum Kind {
        KIND_RARE = 0,
        KIND_LETTER = 1,
        KIND_NORMAL = 2,
        KIND_LETTER_2 = 3,
        KIND_OTHER = 4,
        KIND_EVENT = 5,
        KIND_GARDEN = 6,
        KIND_SUGOROKU_LETTER = 7,
    };

    // Null when the index names no lane of the last draw.
    static QurokorogashiResultDialog* create(int resultIndex);
    static QurokorogashiResultDialog* createWithLetter(const std::string& text);

    [[nodiscard]] bool initWithResultIndex(int resultIndex);
    [[nodiscard]] bool initWithLetter(const std::string& text);
    [[nodiscard]] bool initQurokorogashi(const std::string& text);

    // The layout of a lane's result: 911 first, then the skill lane, 901, 1101, 1001 (with or
    // without a letter text), any other commodity.
    static int chooseKind(int commodityId, bool isSkillLane, bool hasLetterText);
    // Empty outside 0-7.
    static std::string layoutNameOf(int kind);
    // The message of a lane's result (kinds 0-6), formatted from the localized texts.
    static std::string makeResultMessage(int commodityId, int countOrId, int paramId);

    std::string getProjectFile() const override { return "ui/ui_rolling.abp"; }
    std::string getDataKey() const override { return "ui_rolling"; }
    std::string getAnimePackName() const override { return "anm_dlg_rolling"; }
    std::string getAnimationName() const override { return layoutNameOf(kind); }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void opened() override;
    void closed() override;

    int getKind() const { return kind; }
    const std::string& getTitleText() const { return titleText; }
    // The lines shown (at most five).
    const std::vector<std::string>& getLines() const { return lines; }
    bool playsSound() const { return kind != KIND_OTHER; }

protected:
    QurokorogashiResultDialog() = default;
    ~QurokorogashiResultDialog() override = default;

private:
    void showCommodityIcon(anim::Player* target, const char* part) const;

    int kind = KIND_OTHER;
    int commodityId = 0;
    int quroId = 0;
    int isSkillLane = 0;
    int countOrId = 0;
    int paramId = 0;
    bool hasOpened = false;
    bool touchDown = false;
    std::string titleText;
    std::vector<std::string> lines;
};
