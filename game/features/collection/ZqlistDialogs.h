// The character dialogs of the list and the gacha: one family over BaseDialog.
//
//   ZqlistBaseDialog                  data "ui_zqlist"
//     ZqlistBaseDialogWithQuro        the character's picture and waiting piece
//       ZqlistBaseDialogWithQuroName  its two-line name
//         ZqlistDetailDialogBase      level, score, skills, garden, paging (openMode)
//           ZqlistDetailDialog        an owned character, with the level-up price
//           ZqlistUnGainedDetailDialog
//             ZqlistGachaUnGainedDetailDialog   from the gacha lineup, no paging
//           ZqlistGachaAfterDetailDialog        after a draw, current/maximum toggle
//         ZqlistLevelUpConfirmDialog, ZqlistLevelUpDialog (ZqlistLevelUp.cpp)
//     ZqlistOriginDetailDialog        the origin story
//     ZqlistBgDetailDialog            one room background, paged like the characters
//
// Pages close with 103 (previous character) or 104 (next); the opener steps through its list.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>

class NumberSpriteCell;
class QuroMast;
class QuroSkillGrowthMast;

namespace anim {
class Player;
} // namespace anim

class ZqlistBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    // The child player under the layout name, where the dialog's texts and numbers sit.
    virtual anim::Player* getContentPlayer();

protected:
    ZqlistBaseDialog() = default;
    ~ZqlistBaseDialog() override = default;
    virtual std::string getContentPartName() const { return getAnimationName(); }
};

class ZqlistBaseDialogWithQuro : public ZqlistBaseDialog {
public:
    [[nodiscard]] virtual bool initWithQuroId(int quroId);
    int getQuroId() const { return quroId; }

protected:
    ZqlistBaseDialogWithQuro() = default;
    ~ZqlistBaseDialogWithQuro() override = default;
    int quroId = 0;
};

class ZqlistBaseDialogWithQuroName : public ZqlistBaseDialogWithQuro {
public:
    [[nodiscard]] bool initWithQuroId(int quroId) override;

protected:
    ZqlistBaseDialogWithQuroName() = default;
    ~ZqlistBaseDialogWithQuroName() override = default;
};

// The labels of a page's opening and closing animations by the side it was entered from:
// openMode 0 plain, 1 back from the next one, 2 on from the previous one; which 0-3.
const char* zqlistPageLabel(int openMode, int which);

// A page the opener steps through its list with: return closes with 103, forward with 104, and
// the page plays the animations of the side it leaves by; a plain close after paging plays "close".
template <class Base> class ZqlistPagedDialog : public Base {
public:
    const char* getOpenLabel() const override { return zqlistPageLabel(openMode, 0); }
    const char* getOpenedLabel() const override { return zqlistPageLabel(openMode, 1); }
    const char* getCloseLabel() const override { return zqlistPageLabel(openMode, 2); }
    const char* getClosedLabel() const override { return zqlistPageLabel(openMode, 3); }
    void opened() override
    {
        openMode = 0;
        Base::opened();
    }
    int getOpenMode() const { return openMode; }

protected:
    void makePageButtons()
    {
        for (const bool forward : { false, true })
            this->makeButton(this->player, forward ? "button_common_forward" : "button_common_return",
                [this, forward](anim::CustomSprite*) {
                    if (!this->active)
                        return;
                    openMode = forward ? 2 : 1;
                    this->close(forward ? RESULT_NEXT_QURO : RESULT_PREV_QURO);
                });
    }

    int openMode = 0;
};

class ZqlistDetailDialogBase : public ZqlistPagedDialog<ZqlistBaseDialogWithQuroName> {
public:
    [[nodiscard]] bool initWithQuroId(int quroId) override;
    std::string getAnimePackName() const override { return "anm_dlg_zqlist_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    bool isShowingMax() const { return showMax; }

    // The page's parts, redrawn in place.
    void drawLevel();
    void drawScore();
    void drawSkills();
    void drawGardenButtons();

protected:
    ZqlistDetailDialogBase() = default;
    ~ZqlistDetailDialogBase() override = default;
    void drawSkill(const QuroMast& quro, int skillId, int growthId, const char* suffix);
    void hideNavigation();

    bool showMax = false;
};

class ZqlistDetailDialog : public ZqlistDetailDialogBase {
public:
    using ZqlistDetailDialogBase::initWithQuroId;
    static ZqlistDetailDialog* create(int quroId, int openMode);
    [[nodiscard]] virtual bool initWithQuroId(int quroId, int openMode);
    std::string getAnimationName() const override { return "dlg_zqlist_1"; }
    void closed() override;
    void setUpButtonTutorial(int id) override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    // Opens the level-up confirmation on top and follows its result.
    void openLevelUpConfirmDialog(int quroId);
    // The level-up prices and button; hidden and disabled when the character cannot level up.
    void drawPrice();
    bool isSaleActive() const { return saleActive; }

protected:
    ZqlistDetailDialog() = default;
    ~ZqlistDetailDialog() override = default;
    void onLevelUpConfirmClosed(EResultCode result);
    void openLevelUpResult();

    bool saleActive = false;
};

class ZqlistUnGainedDetailDialog : public ZqlistDetailDialogBase {
public:
    using ZqlistDetailDialogBase::initWithQuroId;
    static ZqlistUnGainedDetailDialog* create(int quroId, int openMode);
    [[nodiscard]] virtual bool initWithQuroId(int quroId, int openMode);
    std::string getAnimationName() const override { return "dlg_zqlist_1_ungained"; }

protected:
    ZqlistUnGainedDetailDialog() = default;
    ~ZqlistUnGainedDetailDialog() override = default;
};

class ZqlistGachaUnGainedDetailDialog : public ZqlistUnGainedDetailDialog {
public:
    using ZqlistUnGainedDetailDialog::initWithQuroId;
    static ZqlistGachaUnGainedDetailDialog* create(int quroId, int openMode);
    [[nodiscard]] bool initWithQuroId(int quroId, int openMode) override;

protected:
    ZqlistGachaUnGainedDetailDialog() = default;
    ~ZqlistGachaUnGainedDetailDialog() override = default;
};

class ZqlistGachaAfterDetailDialog : public ZqlistDetailDialogBase {
public:
    static ZqlistGachaAfterDetailDialog* create(int quroId);
    [[nodiscard]] bool initWithQuroId(int quroId) override;
    std::string getAnimationName() const override { return "dlg_zqlist_1_gachaafter"; }
    // The toggle: only while this dialog is the active window.
    void setShowMax(bool value);

protected:
    ZqlistGachaAfterDetailDialog() = default;
    ~ZqlistGachaAfterDetailDialog() override = default;
    void drawToggle();
    void drawOwnLevelWord();
    static constexpr float kOwnLevelFontSize = 36.0f;
};

class ZqlistOriginDetailDialog : public ZqlistBaseDialog {
public:
    static ZqlistOriginDetailDialog* create(int quroId);
    [[nodiscard]] virtual bool initWithQuroId(int quroId);
    std::string getAnimePackName() const override { return "anm_dlg_zqlist_2"; }
    std::string getAnimationName() const override { return "dlg_zqlist_2"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The font size the profile was drawn at.
    int getProfileFontSize() const { return profileFontSize; }

protected:
    ZqlistOriginDetailDialog() = default;
    ~ZqlistOriginDetailDialog() override;
    std::string getContentPartName() const override { return "dlg_zqlist_2_dlg_zqlist_2_1"; }
    int profileFontSize = 0;
    bool holdsOriginImage = false;
};

class ZqlistBgDetailDialog : public ZqlistPagedDialog<ZqlistBaseDialog> {
public:
    // direction: 0 opened from the book, 1 entered backwards, 2 entered forwards.
    static ZqlistBgDetailDialog* create(int bgId, int direction);
    [[nodiscard]] virtual bool initWithQuroId(int bgId, int direction);
    std::string getAnimePackName() const override { return "anm_dlg_zqlist_bg"; }
    std::string getAnimationName() const override { return bgId == 0 ? "dlg_zqlist_bg_default" : "dlg_zqlist_bg"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    int getBgId() const { return bgId; }
    int getNameFontSize() const { return fontSize; }

protected:
    ZqlistBgDetailDialog() = default;
    ~ZqlistBgDetailDialog() override = default;

    int bgId = 0;
    int fontSize = 0;
};

class ZqlistLevelUpConfirmDialog : public ZqlistBaseDialogWithQuroName {
public:
    // Closes with 0 after a level-up, 1 when cancelled or refused, this when the sale ended.
    static constexpr EResultCode RESULT_SALE_ENDED = static_cast<EResultCode>(2);
    static ZqlistLevelUpConfirmDialog* create(int quroId);
    [[nodiscard]] bool initWithQuroId(int quroId) override;
    std::string getAnimePackName() const override { return "anm_dlg_zqlist_levelup"; }
    std::string getAnimationName() const override { return "dlg_zqlist_levelup"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;
    // The OK button: the coin check, then the request (once per confirmation).
    void doCoinCheck(int quroId);
    bool isSaleActive() const { return saleActive; }
    bool isRequestSent() const { return requestSent; }

    // The coins a level-up of the character costs now: free while no owned character is above
    // level 1, else its cost row's price, halved (rounded down) for the sale.
    static int getPrice(int quroId, bool half);

protected:
    ZqlistLevelUpConfirmDialog() = default;
    ~ZqlistLevelUpConfirmDialog() override = default;
    std::string getContentPartName() const override { return "dlg_zqlist_levelup_dlg_zqli_1"; }
    void sendLevelUp(int price);

    bool saleActive = false;
    bool requestSent = false;
};

class ZqlistLevelUpDialog : public ZqlistBaseDialogWithQuroName {
public:
    static ZqlistLevelUpDialog* create(int quroId);
    [[nodiscard]] bool initWithQuroId(int quroId) override;
    std::string getAnimePackName() const override { return "anm_dlg_levelup"; }
    std::string getAnimationName() const override { return "dlg_levelup"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;
    void closed() override;

protected:
    ZqlistLevelUpDialog() = default;
    ~ZqlistLevelUpDialog() override = default;
    std::string getContentPartName() const override { return "dlg_levelup_levelup_1"; }
};

namespace collection {
// A character's score at a level: baseScore + growthScore x (level - 1) + addScore.
int scoreAtLevel(const QuroMast& quro, int level, int addScore);
// Whether the character may be levelled up (owned, below its limit, a priced cost row).
bool canLevelUp(int quroId);
} // namespace collection
