/*
 * Shows one admin message as a scrolling list: the text of the stored message group is looked up,
 * split into lines that fit the label and handed to a table with one line per cell. The dialog and
 * its data source share one line vector, so the cells read whatever buildPage last wrote. The
 * popup takes its group number from the caller.
 */
#include "game/features/notices/AdminMessageDialogs.h"

#include "anim/Player.h"
#include "game/api/NoticeInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"

namespace {

// Holds the lines by shared pointer to const: it can't change them, and they stay alive for as
// long as the list or the dialog does.
class AdminMessageListDataSource final : public ListDataSource {
public:
    explicit AdminMessageListDataSource(std::shared_ptr<const std::vector<std::string>> lines)
        : _lines(std::move(lines))
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(600, 34); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_lines->size()); }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimeKey() const override { return "set_usernews/set_usernews_txt"; }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        // With 3 lines the indexes 0 to 2 are drawn; any other leaves the cell untouched.
        if (index < 0 || index >= static_cast<std::int64_t>(_lines->size()))
            return;
        // The size must be the one buildPage split with, or the lines would no longer fit
        // kLineWidth.
        player->setPartLabel("ui_systemfont_date", (*_lines)[static_cast<std::size_t>(index)],
            engine::Color3B(124, 97, 74), 0, 1, AdminMessageDialog::kFontSize);
    }

private:
    std::shared_ptr<const std::vector<std::string>> _lines;
};

} // namespace

void AdminMessageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_CANCEL });
}

void AdminMessageDialog::buildPage()
{
    // Emptied in place, never replaced, because a data source may share this vector. Without a
    // message it stays empty and the list has zero cells.
    _lines->clear();
    const NoticeInfo* notices = NoticeInfo::getInstance();
    const AdminMessageData* message = notices != nullptr ? notices->getAdminMessage(messageGroupSeq) : nullptr;
    if (message != nullptr)
        *_lines = CommonUtil::splitToLines(message->messageText, kFontSize, kLineWidth, true);
    tableView = createPageList(this, new AdminMessageListDataSource(_lines), getMainPlayer());
    if (tableView == nullptr)
        return;
    scrollBar = ScrollBarView::create(tableView, 2);
}

AdminMessagePopupDialog* AdminMessagePopupDialog::create(int seq)
{
    return makeDialogWith<AdminMessagePopupDialog>(
        [seq](AdminMessagePopupDialog* dialog) { return dialog->initWithGroupSeq(seq); });
}

bool AdminMessagePopupDialog::initWithGroupSeq(int seq)
{
    // Stored before the base init, so that anything run from there already sees the right group.
    messageGroupSeq = seq;
    if (!BaseDialog::init())
        return false;
    // The layout's check box is not offered.
    if (anim::Player* main = getMainPlayer())
        for (const char* part :
            { "ui_check_base", "button_common_check_1", "button_common_check_empty_1", "ui_txt_news_off" })
            main->setPartVisible(part, false);
    return true;
}
