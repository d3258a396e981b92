/*
 * Runs the ticket exchange: a list of goods, the dialogs around a trade and the server calls
 * behind them. Opening the list requests the activity, and the answer fills shownGoods, the sorted
 * copy that the row source draws. A tap leads to the ask dialog or to the one for too few tickets;
 * an accepted count goes to exchange, and closing the done dialog updates the rows. When either
 * request finds the activity ended, the time-up dialog opens and the activity is requested again.
 * Server callbacks test a weak token first, because the list can be closed while a request is
 * running.
 */
#include "game/features/eventmodes/activity/QurokatuDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/ItemInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UIBaseLayer.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr int kActivityEnded = 18000;
constexpr int kNumberStyle = 4;
// An availableCount of -1 means no limit. It has to be tested apart from the ordinary comparison,
// since -1 is below any count.
constexpr int kUnlimited = -1;
constexpr int kMaxCount = 999;
const engine::Color3B kTextColor(124, 97, 74);
const engine::Size kRowSize(580, 120);

// One list shared by the dialog, its row source and shownLineUp. It outlives the dialog, which
// therefore clears it at init and on destruction.
std::vector<QurokatuLineUpData>& shownGoods()
{
    static std::vector<QurokatuLineUpData> goods;
    return goods;
}

// Holds the good last tapped, and zeros before the first tap.
QurokatuLineUpData& selectedGood()
{
    static QurokatuLineUpData good(0, 0, 0, 0, 0, 0);
    return good;
}

PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

// Without player data the count is 0, so anything with a positive cost counts as too expensive.
int ticketCount()
{
    const PlayerData* data = playerData();
    return data != nullptr ? data->getQuroActivityTicketCount() : 0;
}

std::string itemName(const QurokatuLineUpData& good)
{
    const ItemInfo* items = ItemInfo::getInstance();
    return items != nullptr ? items->getItemName(good.commodityId, good.paramId) : std::string();
}

void showNumber(anim::Player* owner, const char* part, int value)
{
    // A missing owner or part draws nothing, which lets callers pass the result of getPartPlayer
    // unchecked.
    if (anim::Player* number = owner != nullptr ? owner->getPartPlayer(part) : nullptr)
        CommonUtil::addNumberSprite(number, value, kNumberStyle);
}

// The trades the server hands out through the gift box: items, coins, rubies and characters.
bool arrivesAsGift(int commodityId)
{
    // Kinds outside this list hide the gift box text in the done dialog. The trade itself does not
    // depend on it.
    const int gifts[] = { 301, 302, 303, 304, 401, 402, 403, 503, 511, 512, 621, 631, 632, 633, 801, 2101 };
    return std::find(std::begin(gifts), std::end(gifts), commodityId) != std::end(gifts);
}

void showRewardIcon(anim::Player* owner, const QurokatuLineUpData& good)
{
    CommonUtil::setRewardIcon(owner, "ui_gifticon_dummy", good.commodityId, good.paramId, false, true, false);
}

// A time-up answer may name the activity that follows.
void keepNewActivityId(const HttpData* answer)
{
    const rapidjson::Value* root = answer != nullptr ? answer->getResponse() : nullptr;
    PlayerData* data = playerData();
    // The object test has to come before FindMember, which rapidjson allows only on objects. If
    // the member is absent or not an integer, the stored id stays as it was.
    if (root == nullptr || data == nullptr || !root->IsObject())
        return;
    const auto found = root->FindMember("quroActivityId");
    if (found != root->MemberEnd() && found->value.IsInt())
        data->setQuroActivityId(found->value.GetInt());
}

bool exchangeable(const QurokatuLineUpData& good)
{
    // 0 means sold out; 1 or more, or -1, can still be traded.
    return good.availableCount >= 1 || good.availableCount == kUnlimited;
}

// Holds no goods of its own and reads shownGoods and the ticket count at each draw. After either
// changes, redrawing the rows is enough.
class MissionDataSource : public _ListDataSource {
public:
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(shownGoods().size());
    }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t) override { return kRowSize; }
    engine::Size cellSizeForTable(TableView*) override { return kRowSize; }
    std::string getDataKey() const override { return "ui_menu_qurokatu"; }
    std::string getAnimeKey() const override { return "set_qurokatu/set_mission"; }
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.push_back("button_qurokatu_trade_1");
        names.push_back("button_qurokatu_trade_2");
    }
    void setupCell(anim::Player* row, std::int64_t index) override
    {
        const auto& goods = shownGoods();
        if (row == nullptr || index < 0 || index >= static_cast<std::int64_t>(goods.size()))
            return;
        const QurokatuLineUpData& good = goods[static_cast<std::size_t>(index)];
        row->setPartVisible("ui_dialog_subbase_black", false);
        showRewardIcon(row, good);
        // Goods without a limit hide both the number and its label, so -1 is never drawn.
        const bool limited = good.availableCount != kUnlimited;
        row->setPartVisible("num_set_right_num_3digit_1", limited);
        row->setPartVisible("ui_qurokatu_txt_item_num_1", limited);
        if (limited)
            showNumber(row, "num_set_right_num_3digit_1", good.availableCount);
        // The name is wrapped to the width of the layout's text area, or to 240 when the layout
        // lacks that part.
        const float width = row->getPart("ui_dummy_systemfont_1") != nullptr
            ? partAreaSize(row, "ui_dummy_systemfont_1").width
            : 240.0f;
        const qurokatu::FittedName name = qurokatu::fitName(itemName(good), static_cast<int>(width));
        row->setPartLabel("ui_systemfont_1", name.line1, kTextColor, 0, 1, static_cast<float>(name.fontSize));
        row->setPartLabel("ui_systemfont_2", name.line2, kTextColor, 0, 1, static_cast<float>(name.fontSize));
        row->setPartLabel("ui_systemfont_3", std::to_string(good.ownCount), kTextColor, 0, 1, 26);
        for (const char* button : { "button_qurokatu_trade_1", "button_qurokatu_trade_2" })
            showNumber(row->getPartPlayer(button), "num_set_right_num_gift_1", good.ticketCost);
        // With a cost of 5, a player holding 7 tickets sees the first trade button and one holding
        // 3 sees the second, which leads to the dialog for too few tickets. A sold-out good shows
        // neither.
        const bool open = exchangeable(good);
        const bool enough = ticketCount() >= good.ticketCost;
        row->setPartVisible("button_qurokatu_trade_1", open && enough);
        row->setPartVisible("button_qurokatu_trade_2", open && !enough);
    }
};

} // namespace

namespace qurokatu {

std::vector<QurokatuLineUpData> sortedLineUp(const std::vector<QurokatuLineUpData>& lineUp)
{
    std::vector<QurokatuLineUpData> out = lineUp;
    // Goods with a count of 1 or more come first, and dispOrder decides within each group. Counts
    // 0, 3, 1 with orders 1, 3, 2 come out as 1, 3, 0. The sort is stable, so equal goods keep the
    // order they arrived in.
    std::stable_sort(out.begin(), out.end(), [](const QurokatuLineUpData& a, const QurokatuLineUpData& b) {
        const bool aLeft = a.availableCount >= 1;
        const bool bLeft = b.availableCount >= 1;
        if (aLeft != bLeft)
            return aLeft;
        return a.dispOrder < b.dispOrder;
    });
    return out;
}

FittedName fitName(const std::string& name, int maxWidth)
{
    FittedName fitted;
    std::vector<std::string> lines;
    // From the size that reads at the default window down to what fits two lines.
    for (int size = 26; size >= 11; --size) {
        // Sizes are tried from large to small and the first that gives two lines or fewer wins. A
        // name needing three lines at 26 and 25 but two at 24 gets size 24 and the lines wrapped
        // at that size.
        lines = CommonUtil::wrapTextLines(name, size, maxWidth, false);
        fitted.fontSize = size;
        if (lines.size() <= 2)
            break;
    }
    if (lines.size() > 2)
        fitted.fontSize = 10;
    // An empty result gives two empty lines, and a name that fits on one line leaves line2 empty,
    // which also wipes an earlier label in a reused row.
    fitted.line1 = lines.empty() ? std::string() : lines[0];
    fitted.line2 = lines.size() > 1 ? lines[1] : std::string();
    return fitted;
}

const std::vector<QurokatuLineUpData>& shownLineUp()
{
    return shownGoods();
}

} // namespace qurokatu

// --- the list ------------------------------------------------------------------------------------

QurokatuListDialog* QurokatuListDialog::create()
{
    return makeDialog<QurokatuListDialog>();
}

QurokatuListDialog::~QurokatuListDialog()
{
    shownGoods().clear();
}

void QurokatuListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

ListLayer* QurokatuListDialog::createTableView()
{
    anim::Player* menu = player != nullptr ? player->getPartPlayer("dlg_qurokatu_menu") : nullptr;
    return UIBaseLayer::createTableView(this, new MissionDataSource(), ListLayer::Direction::VERTICAL, menu);
}

bool QurokatuListDialog::init()
{
    // Cleared before the base init builds the table, so no goods of an earlier visit show while
    // the first answer is awaited.
    shownGoods().clear();
    if (!UiListBaseDialog::init())
        return false;
    if (anim::Player* menu = player->getPartPlayer("dlg_qurokatu_menu"))
        makeButton(menu, "button_qurokatu_tuto_1", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            openDialogOnTop(QurokatuDetailDialog::create(), nullptr);
        });
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    // While the dialog is inactive the help button and the row taps return at once. This is set
    // before the request goes out, so no trade can start on goods not yet loaded.
    setActive(false);
    reqGetQuroActivityInfo();
    showTicketCount();
    return true;
}

void QurokatuListDialog::showTicketCount()
{
    anim::Player* menu = player != nullptr ? player->getPartPlayer("dlg_qurokatu_menu") : nullptr;
    anim::Player* own = menu != nullptr ? menu->getPartPlayer("set_qurokatu_own_ticket_7_quro_1") : nullptr;
    showNumber(own, "num_set_right_num_7digit_1", ticketCount());
}

void QurokatuListDialog::showEndDate()
{
    anim::Player* menu = player != nullptr ? player->getPartPlayer("dlg_qurokatu_menu") : nullptr;
    const PlayerData* data = playerData();
    if (menu == nullptr || data == nullptr)
        return;
    const int language = uirole::textSource().getLanguage();
    // Large enough to read at the default window; the longer Japanese date a little smaller.
    const int size = language == 1 ? 26 : 28;
    CommonUtil::setEndDate(menu, data->getQuroActivityExpireDate(), nullptr, size);
}

void QurokatuListDialog::rebuildList()
{
    // Null entries are skipped and the rest are copied, so the shown goods do not depend on the
    // storage of QurokatuInfo. Without that info the list becomes empty.
    std::vector<QurokatuLineUpData> lineUp;
    if (const QurokatuInfo* info = QurokatuInfo::getInstance())
        for (const auto& good : info->getLineUp())
            if (good)
                lineUp.push_back(*good);
    // The goods must be in place before the reload, which asks the source for their number. The
    // bar comes last because its size follows the list.
    shownGoods() = qurokatu::sortedLineUp(lineUp);
    if (tableView != nullptr)
        tableView->reloadData();
    refreshScrollBar();
}

void QurokatuListDialog::refreshListInPlace()
{
    // Goods are matched by commodityId and paramId and overwritten where they stand. A good that
    // has just sold out therefore keeps its place under the player's finger and moves down only at
    // the next rebuildList. Goods not shown yet are not added here.
    if (const QurokatuInfo* info = QurokatuInfo::getInstance())
        for (const auto& good : info->getLineUp())
            for (QurokatuLineUpData& shown : shownGoods())
                if (good && shown.commodityId == good->commodityId && shown.paramId == good->paramId)
                    shown = *good;
    if (tableView != nullptr)
        tableView->refreshCells();
}

void QurokatuListDialog::openTimeup(const std::function<void()>& onClosed)
{
    // Runs onClosed whatever the result code, since the time-up dialog offers nothing to choose.
    openDialogOnTop(QurokatuTimeupDialog::create(), [onClosed](EResultCode) { onClosed(); });
}

void QurokatuListDialog::reqGetQuroActivityInfo()
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    // The weak token expires with the window. The captured pointer to the dialog may be used only
    // after the test, here and again in each nested callback, because the window can close between
    // them.
    http->reqGetQuroActivityInfo([this, alive = std::weak_ptr<BaseWnd*>(_alive)](HttpData* answer) {
        if (alive.expired())
            return;
        const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
        if (code == kActivityEnded) {
            // The first ended answer makes this 1, and closing the dialog asks once more. A second
            // in a row makes it 2 and leads to the title, which stops an endless loop. An ordinary
            // answer sets it back to 0.
            ++_retryCount;
            // Stored before the dialog opens, so the new id is already in the player data when the
            // request is repeated.
            keepNewActivityId(answer);
            openTimeup([this, alive] {
                if (alive.expired())
                    return;
                if (_retryCount < 2)
                    reqGetQuroActivityInfo();
                else
                    uirole::appFlow().goToTitle();
            });
            return;
        }
        _retryCount = 0;
        showEndDate();
        // The answer brings the count the server holds; rewards whose answers carry no count (an
        // area goal's) would otherwise leave the count drawn at the opening behind.
        showTicketCount();
        rebuildList();
    });
}

void QurokatuListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    // The index is checked against the goods as they are now, and before the cast to an unsigned
    // type, where a negative one would turn huge.
    if (row == nullptr || !isActive() || row->getIdx() < 0
        || row->getIdx() >= static_cast<std::int64_t>(shownGoods().size()))
        return;
    selectedGood() = shownGoods()[static_cast<std::size_t>(row->getIdx())];
    const std::string tapped = row->touchedPartName;
    // Cleared once read, so a later touch that hits no button does not repeat this one.
    row->touchedPartName.clear();
    // The callbacks capture this copy, because the shared selection and the list can both change
    // while a dialog is open.
    const QurokatuLineUpData good = selectedGood();
    if (tapped == "button_qurokatu_trade_1") {
        QurokatuTradeAskDialog* ask = QurokatuTradeAskDialog::create(good);
        if (ask == nullptr)
            return;
        // The count is read from the ask dialog after it has closed, so an extra reference keeps
        // it alive until then. The callback gives it back before any other test, so cancelling or
        // closing the list does not leak it.
        ask->retain();
        openDialogOnTop(ask, [this, ask, good, alive = std::weak_ptr<BaseWnd*>(_alive)](EResultCode result) {
            const int count = ask->getCount();
            ask->release();
            if (!alive.expired() && result == RESULT_OK)
                exchange(good, count);
        });
    } else if (tapped == "button_qurokatu_trade_2") {
        // This button shows only when the tickets fall short, so no count is asked and nothing is
        // sent.
        openDialogOnTop(QurokatuTradeNonDialog::create(good.ticketCost), nullptr);
    }
}

void QurokatuListDialog::exchange(const QurokatuLineUpData& good, int count)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    http->reqUseQuroActivityTicket(
        [this, good, count, alive = std::weak_ptr<BaseWnd*>(_alive)](HttpData* answer) {
            if (alive.expired())
                return;
            const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
            if (code == kActivityEnded) {
                keepNewActivityId(answer);
                // Does not raise _retryCount, so the request that follows still has its own retry
                // before the title is shown.
                openTimeup([this, alive] {
                    if (!alive.expired())
                        reqGetQuroActivityInfo();
                });
                return;
            }
            // The count and the rows are updated when this dialog closes, so the list behind it
            // does not change while the result is being shown.
            openDialogOnTop(QurokatuTradeDoneDialog::create(good, count), [this, alive](EResultCode) {
                if (alive.expired())
                    return;
                showEndDate();
                showTicketCount();
                // Every shown row is drawn again, not just the traded one, because a lower ticket
                // count can switch the trade button of other goods.
                refreshListInPlace();
            });
        },
        good.commodityId, good.paramId, count);
}

// --- the exchange dialogs ------------------------------------------------------------------------

QurokatuTradeAskDialog* QurokatuTradeAskDialog::create(const QurokatuLineUpData& good)
{
    return makeDialogWith<QurokatuTradeAskDialog>(
        [&good](QurokatuTradeAskDialog* d) { return d->initWithQurokatuLineUpData(good); });
}

void QurokatuTradeAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_qurokatu_trade_ask", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_qurokatu_trade_ask", "button_common_cancel_1", RESULT_CANCEL });
}

bool QurokatuTradeAskDialog::initWithQurokatuLineUpData(const QurokatuLineUpData& good)
{
    // The dialog works on its own copy and starts at one piece, so later changes to the list do
    // not affect the offer being confirmed.
    _good = good;
    _count = 1;
    if (!QurokatuTradeDialog::init())
        return false;
    anim::Player* ask = player->getPartPlayer("dlg_qurokatu_trade_ask");
    // Without the layout part the dialog has no step buttons and the count stays at 1.
    if (ask == nullptr)
        return true;
    showRewardIcon(ask, _good);
    ask->setPartLabel("systemfont_titlename_1", itemName(_good), kTextColor, 1, 1, 27);
    _minus = makeButton(ask, "button_qurokatu_minus", [this](anim::CustomSprite*) { stepDown(); });
    _plus = makeButton(ask, "button_qurokatu_plus", [this](anim::CustomSprite*) { stepUp(); });
    // Called after both buttons exist, because it also enables or disables them.
    refresh();
    return true;
}

void QurokatuTradeAskDialog::stepDown()
{
    // The count does not go below 1, so a confirmed trade asks for at least one piece.
    if (_count < 2)
        return;
    --_count;
    refresh();
}

void QurokatuTradeAskDialog::stepUp()
{
    // Computed in 64 bits, so a high cost times the count cannot overflow before it is compared.
    // With a cost of 30 and 100 tickets, the step to 3 needs 90 and passes, while the step to 4
    // needs 120 and is refused.
    const long long nextCost = static_cast<long long>(_good.ticketCost) * (_count + 1);
    const bool withinLimit = _good.availableCount == kUnlimited || _count < _good.availableCount;
    // Tickets, the good's own limit and the cap of 999 each stop the step. At 999 the last test
    // refuses even when the good has no limit.
    if (ticketCount() < nextCost || !withinLimit || _count > kMaxCount - 1)
        return;
    ++_count;
    refresh();
}

void QurokatuTradeAskDialog::refresh()
{
    anim::Player* ask = player != nullptr ? player->getPartPlayer("dlg_qurokatu_trade_ask") : nullptr;
    if (ask == nullptr)
        return;
    const char* digits[] = { "num_set_right_num_1digit_1", "num_set_right_num_2digit_1", "num_set_right_num_3digit_2" };
    // Each digit count has its own part in the layout: 7 shows the first, 42 the second and 128
    // the third. The other two are hidden on every refresh, so passing from 9 to 10 leaves no old
    // number behind.
    const int shown = _count < 10 ? 0 : (_count < 100 ? 1 : 2);
    for (int i = 0; i < 3; ++i) {
        showNumber(ask, digits[i], _count);
        ask->setPartVisible(digits[i], i == shown);
    }
    showNumber(ask, "num_set_right_num_5digit_1", _good.ticketCost * _count);
    // The plus button is enabled by what one more piece would cost, not by the present total. It
    // goes dark as soon as the next step is out of reach.
    const long long nextCost = static_cast<long long>(_good.ticketCost) * (_count + 1);
    if (_minus != nullptr)
        _minus->setButtonEnabled(_count > 1);
    if (_plus != nullptr)
        _plus->setButtonEnabled(ticketCount() >= nextCost
            && (_count < _good.availableCount || _good.availableCount == kUnlimited));
}

QurokatuTradeDoneDialog* QurokatuTradeDoneDialog::create(const QurokatuLineUpData& good, int count)
{
    // init has to succeed first, because the parts filled below belong to the player it sets up.
    // The good is only read here, so the dialog keeps no copy of it.
    return makeDialogWith<QurokatuTradeDoneDialog>([&good, count](QurokatuTradeDoneDialog* d) {
        if (!d->init())
            return false;
        if (anim::Player* done = d->player->getPartPlayer("dlg_qurokatu_trade_done")) {
            showRewardIcon(done, good);
            showNumber(done, "num_set_right_num_3digit_1", count);
            done->setPartVisible("ui_txt_togiftbox", arrivesAsGift(good.commodityId));
        }
        return true;
    });
}

void QurokatuTradeDoneDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_qurokatu_trade_done", "button_common_ok_1", RESULT_OK });
}

QurokatuTradeNonDialog* QurokatuTradeNonDialog::create(int ticketCost)
{
    return makeDialogWith<QurokatuTradeNonDialog>([ticketCost](QurokatuTradeNonDialog* d) {
        if (!d->init())
            return false;
        if (anim::Player* non = d->player->getPartPlayer("dlg_qurokatu_trade_non")) {
            // The first number is what the player holds and the second what one piece costs, so 3
            // tickets against a cost of 5 shows 3 and 5.
            showNumber(non, "num_set_right_num_5digit_2", ticketCount());
            showNumber(non, "num_set_right_num_5digit_1", ticketCost);
        }
        return true;
    });
}

void QurokatuTradeNonDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_qurokatu_trade_non", "button_common_ok_1", RESULT_OK });
}

QurokatuDetailDialog* QurokatuDetailDialog::create()
{
    return makeDialogWith<QurokatuDetailDialog>([](QurokatuDetailDialog* d) {
        return d->initWithResource("ui_menu_qurokatu", "set_qurokatu_tuto/set_qurokatu_tuto");
    });
}

void QurokatuDetailDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
}

void QurokatuDetailDialog::buildPage()
{
    // makeDetailPlayer sets detailPlayer, so it must run before the numbers and the end date are
    // placed. If it yields nothing, the page is left without them.
    makeDetailPlayer();
    if (detailPlayer == nullptr)
        return;
    showNumber(detailPlayer, "num_set_right_num_5digit_1", ticketCount());
    if (const PlayerData* data = playerData())
        CommonUtil::setEndDate(detailPlayer, data->getQuroActivityExpireDate(), nullptr, 28);
}

QurokatuTimeupDialog* QurokatuTimeupDialog::create()
{
    return makeDialog<QurokatuTimeupDialog>();
}

void QurokatuTimeupDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The result code has no effect when the list opens this dialog, because openTimeup ignores
    // it.
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}
