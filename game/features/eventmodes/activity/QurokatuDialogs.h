// The activity-ticket counter: the list of goods the player can exchange for tickets, with the
// exchange question (a count stepper), the done and not-enough notices and the time-up notice.
// The list keeps the shown goods in storage of its own unit (one copy per process). Main thread.
#pragma once

#include "game/api/QurokatuInfo.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/UiListBaseDialog.h"

#include <string>
#include <vector>

namespace qurokatu {

// Goods with exchanges left first, then the rest (none left or unlimited), each by display order;
// ties keep the lineup order.
std::vector<QurokatuLineUpData> sortedLineUp(const std::vector<QurokatuLineUpData>& lineUp);
// A name broken to fit a width in at most two lines: sizes 20 down to 11 are tried; when even 11
// needs more lines, size 10 with the first two lines found at 11.
struct FittedName {
    int fontSize = 20;
    std::string line1;
    std::string line2;
};
FittedName fitName(const std::string& name, int maxWidth);
// The goods the list shows now.
const std::vector<QurokatuLineUpData>& shownLineUp();

} // namespace qurokatu

class QurokatuListDialog : public UiListBaseDialog {
public:
    static QurokatuListDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_menu_qurokatu.abp"; }
    std::string getDataKey() const override { return "ui_menu_qurokatu"; }
    std::string getAnimePackName() const override { return "anm_dlg_qurokatu_main"; }
    std::string getAnimationName() const override { return "dlg_qurokatu_main"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    void reqGetQuroActivityInfo();
    int getRetryCount() const { return _retryCount; }

protected:
    QurokatuListDialog() = default;
    ~QurokatuListDialog() override;

private:
    void showEndDate();
    void showTicketCount();
    void rebuildList();
    void refreshListInPlace();
    void openTimeup(const std::function<void()>& onClosed);
    void exchange(const QurokatuLineUpData& good, int count);

    int _retryCount = 0;
};

// The shared look of the three exchange dialogs.
class QurokatuTradeDialog : public NoTutorialBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_qurokatu.abp"; }
    std::string getDataKey() const override { return "ui_menu_qurokatu"; }
    std::string getAnimePackName() const override { return "anm_dlg_qurokatu_trade"; }

protected:
    QurokatuTradeDialog() = default;
    ~QurokatuTradeDialog() override = default;
};

class QurokatuTradeAskDialog : public QurokatuTradeDialog {
public:
    static QurokatuTradeAskDialog* create(const QurokatuLineUpData& good);
    [[nodiscard]] bool initWithQurokatuLineUpData(const QurokatuLineUpData& good);
    std::string getAnimationName() const override { return "dlg_qurokatu_trade_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    int getCount() const { return _count; }
    void stepDown();
    void stepUp();

protected:
    QurokatuTradeAskDialog()
        : _good(0, 0, 0, 0, 0, 0)
    {
    }
    ~QurokatuTradeAskDialog() override = default;

private:
    void refresh();

    int _count = 1;
    QurokatuLineUpData _good;
    anim::CustomSprite* _minus = nullptr;
    anim::CustomSprite* _plus = nullptr;
};

class QurokatuTradeDoneDialog : public QurokatuTradeDialog {
public:
    static QurokatuTradeDoneDialog* create(const QurokatuLineUpData& good, int count);
    std::string getAnimationName() const override { return "dlg_qurokatu_trade_done"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    QurokatuTradeDoneDialog() = default;
    ~QurokatuTradeDoneDialog() override = default;
};

class QurokatuTradeNonDialog : public QurokatuTradeDialog {
public:
    static QurokatuTradeNonDialog* create(int ticketCost);
    std::string getAnimationName() const override { return "dlg_qurokatu_trade_non"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    QurokatuTradeNonDialog() = default;
    ~QurokatuTradeNonDialog() override = default;
};

// The activity's explanation page, with the player's tickets and the activity's end.
class QurokatuDetailDialog : public EventDetailDialog {
public:
    static QurokatuDetailDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_qurokatu.abp"; }
    std::string getDataKey() const override { return "ui_menu_qurokatu"; }
    std::string getAnimePackName() const override { return "anm_dlg_qurokatu_tuto"; }
    std::string getAnimationName() const override { return "dlg_qurokatu_tuto"; }
    std::string getLayoutPartName() const override { return "dlg_qurokatu_tuto_dlg_tuto_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    QurokatuDetailDialog() = default;
    ~QurokatuDetailDialog() override = default;
    void buildPage() override;
};

class QurokatuTimeupDialog : public NoTutorialBaseDialog {
public:
    static QurokatuTimeupDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_qurokatu.abp"; }
    std::string getDataKey() const override { return "ui_menu_qurokatu"; }
    std::string getAnimePackName() const override { return "anm_dlg_qurokatu_upd"; }
    std::string getAnimationName() const override { return "dlg_qurokatu_timeupd"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    QurokatuTimeupDialog() = default;
    ~QurokatuTimeupDialog() override = default;
};
