// GachaListDialog: the banners of the gachas on offer now, one row each in a fixed order of
// types, with their end dates. A tap on the banner of an open gacha hands its id to the caller
// and closes the list (0); the close button closes it with 0 too. Main thread only.
#pragma once

#include "game/api/NoticeInfo.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <memory>
#include <vector>

class GachaListDialog : public UiListBaseDialog {
public:
    using PickCallback = std::function<void(int gachaId)>;

    static GachaListDialog* create(const PickCallback& callback);
    [[nodiscard]] virtual bool initWithCallback(const PickCallback& callback);

    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_gachalist"; }
    std::string getAnimationName() const override { return "dlg_gachalist"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ nullptr, "button_common_close", RESULT_OK });
    }
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The banners listed: active now, a beginner banner only while a beginner gacha is open, a
    // spotlight banner only while its gacha has an undrawn character; in the order of the types
    // 6, 4, 5, 3, 1, 11, 2, then the others, each by descending gacha id.
    static std::vector<GachaBannerData> buildRows(const std::vector<GachaBannerData>& banners, int64_t now);
    const std::vector<GachaBannerData>& getRows() const { return *_rows; }

protected:
    GachaListDialog() = default;
    ~GachaListDialog() override = default;

private:
    PickCallback _callback;
    // The dialog's own copies, shared with its data source.
    std::shared_ptr<std::vector<GachaBannerData>> _rows = std::make_shared<std::vector<GachaBannerData>>();
};
