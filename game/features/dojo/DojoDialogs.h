// The dojo's dialogs beside the rank-up: the certificate of a season (drawn again into the
// picture "DojoRecord.png" in the writable folder), the level reward list, the season reward and
// the record list of past seasons. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <string>
#include <vector>

class DojoRecordData;
struct DojoSeasonResult;
namespace anim {
class Player;
} // namespace anim

class DojoRecordDialog : public BaseDialog {
public:
    static constexpr int kImageSize = 750;
    static constexpr const char* kImageName = "DojoRecord.png";

    // Null for a null record.
    static DojoRecordDialog* createWithRecord(DojoRecordData* record);
    static DojoRecordDialog* createWithSeasonResult(const DojoSeasonResult& result);
    [[nodiscard]] virtual bool initWithRecord(DojoRecordData* record);
    [[nodiscard]] virtual bool initWithSeasonResult(const DojoSeasonResult& result);
    virtual anim::Player* getCertificatePlayer();

    std::string getProjectFile() const override { return "ui/ui_menu_dojo.abp"; }
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimePackName() const override { return "anm_dlg_dojo_certificate"; }
    std::string getAnimationName() const override { return "dlg_dojo_certificate"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void opened() override;

    // Fills any certificate player (the dialog's and the picture's).
    static void setCertificate(anim::Player* player, int level, const std::string& eventId, int pictureId,
        int pictureIdFlg, int titleId, const std::string& userName);
    static std::string imagePath();
    // The picture has been written (the dialog takes touches again).
    bool isImageWritten() const { return imageWritten; }
    void saveImage(const std::function<void()>& callback);

protected:
    DojoRecordDialog() = default;
    ~DojoRecordDialog() override = default;

private:
    bool build(int level, const std::string& eventId, int pictureId, int pictureIdFlg, int titleId,
        const std::string& userName);
    void initButton();
    void makeImage(int level, const std::string& eventId, int pictureId, int pictureIdFlg, int titleId,
        const std::string& userName);

    bool imagePending = false;
    bool imageWritten = false;
};

class DojoRankRewardDialog : public UiListBaseDialog {
public:
    static constexpr float kRowStep = 83.0f;
    static constexpr float kCompleteHeight = 120.0f;

    static DojoRankRewardDialog* create() { return makeDialog<DojoRankRewardDialog>(); }
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_dojo.abp"; }
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimePackName() const override { return "anm_dlg_dojo_rank-reward"; }
    std::string getAnimationName() const override { return "dlg_dojo_rank-reward"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }
    // The first scroll position's y before the table clamps it.
    static float firstOffsetY(int displayLevel, int rows, bool completed);

protected:
    DojoRankRewardDialog() = default;
};

class DojoGetRewardDialog : public UiListBaseDialog {
public:
    // Null when the dojo holds no season result.
    static DojoGetRewardDialog* create() { return makeDialog<DojoGetRewardDialog>(); }
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_dojo.abp"; }
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimePackName() const override { return "anm_dlg_dojo_reward"; }
    std::string getAnimationName() const override { return "dlg_dojo_reward"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

protected:
    DojoGetRewardDialog() = default;
};

class DojoRecordlistDialog : public UiListBaseDialog {
public:
    static DojoRecordlistDialog* create() { return makeDialog<DojoRecordlistDialog>(); }
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_dojo.abp"; }
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimePackName() const override { return "anm_dlg_dojo_recordlist"; }
    std::string getAnimationName() const override { return "dlg_dojo_recordlist"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }
    // The rows as listed (a copy of the records taken before they were reordered).
    static const std::vector<DojoRecordData*>& rows();

protected:
    DojoRecordlistDialog() = default;
    ~DojoRecordlistDialog() override;
};
