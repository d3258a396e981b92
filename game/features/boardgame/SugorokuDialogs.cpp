/*
 * Builds the board-game event's dialogs: the shop for ordinary dice, the list of special dice, and
 * a set of notices. Each dialog fills in the parts of its animation project, and a missing content
 * part leaves it plainer instead of stopping it from opening. A purchase goes from a price button
 * to a confirmation, then a ruby check, then the server request, whose answer decides how the shop
 * closes. Choices travel back as close results, and the special die picked in the list is left in
 * selectedCommodityId.
 */
#include "game/features/boardgame/SugorokuDialogs.h"
#include "game/features/boardgame/SugorokuParts.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"

#include <algorithm>

namespace {

using sugorokuparts::showNumber;

// The special dice follow this id as 7001 to 7006, so subtracting 7000 from one of those gives the
// number used in its picture names.
constexpr int kNormalDice = 7000;
using sugorokuparts::kEventEnded;
using sugorokuparts::kSkipCommodity;

// Null covers both a missing CommodityInfo and an id it does not know, so callers need a single
// check.
const CommodityMast* commodity(int id)
{
    const CommodityInfo* info = CommodityInfo::getInstance();
    return info != nullptr ? info->getCommodityMast(id) : nullptr;
}

int normalDiceCount()
{
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    // Without the info the count is 0, which leaves the shop's holding limits open.
    return info != nullptr ? info->getNormalDiceCount() : 0;
}

int64_t rubies()
{
    ClientState* state = ClientState::getInstance();
    // Without a client state the player counts as having no rubies, so a purchase that costs
    // anything goes to the ruby-lack path.
    return state != nullptr ? state->getPlayerData()->getRuby() : 0;
}

// For display only, since the number parts take an int. Five dice at 500000000 cost 2500000000 and
// are shown as 2147483647; the comparison with the rubies uses the full diceCost().
int clampedCost(int count, int price)
{
    return static_cast<int>(std::min<int64_t>(diceCost(count, price), INT32_MAX));
}

} // namespace

int64_t diceCost(int count, int price)
{
    // Both factors are widened first, so the product is computed in 64 bits and cannot overflow
    // for any two ints.
    return int64_t { count } * int64_t { price };
}

// --- dice limit notice ---------------------------------------------------------------------------

SugorokuDiceMaxDialog* SugorokuDiceMaxDialog::create()
{
    return makeDialog<SugorokuDiceMaxDialog>();
}

void SugorokuDiceMaxDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_sugoroku_dice_max", "button_common_ok_1", RESULT_OK });
}

// --- dice shop -----------------------------------------------------------------------------------

SugorokuDiceShopDialog* SugorokuDiceShopDialog::create()
{
    return makeDialogWith<SugorokuDiceShopDialog>(
        [](SugorokuDiceShopDialog* dialog) { return dialog->initWithCode(CREATE_DEFAULT); });
}

void SugorokuDiceShopDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // Leaving by this button is a cancel. The shop gives RESULT_OK only after a completed
    // purchase.
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

bool SugorokuDiceShopDialog::initWithCode(ECreateCode code)
{
    if (!SugorokuShopBaseDialog::initWithCode(code))
        return false;
    storeCurrentSaleEvent();
    const CommodityMast* die = commodity(kNormalDice);
    // Kept apart from the price so that a missing commodity is not taken for a die that costs 0;
    // only the missing one disables the buttons.
    hasPrice = die != nullptr;
    price = die != nullptr ? die->price : 0;
    if (!hasPrice)
        engine::log("SugorokuDiceShopDialog: no commodity %d; the price buttons are disabled", kNormalDice);
    anim::Player* shop = player != nullptr ? player->getPartPlayer("dlg_sugoroku_dice_shop") : nullptr;
    // Without its shop part the dialog still opens, with no price buttons set up.
    if (shop == nullptr)
        return true;
    const int held = normalDiceCount();
    // The limit named below is the held count at which an offer stops being available. Both keep
    // the total within 99: one die can be bought with up to 98 held, and five with up to 94 held,
    // each reaching 99 at most. A change to a count needs the matching change to its limit.
    const struct {
        const char* sale;
        const char* button;
        int count;
        int below;
    } offers[] = { { "button_num_ruby_change_sale_1", "button_num_ruby_change_2", 1, 99 },
        { "button_num_ruby_change_sale_2", "button_num_ruby_change_3", 5, 95 } };
    for (const auto& offer : offers) {
        shop->setPartVisible(offer.sale, false);
        // The button shows the price of the whole offer, so the second one carries five times the
        // price of a die.
        CommonUtil::setRightNumber(shop->getPartPlayer(offer.button), 2, clampedCost(offer.count, price));
        // Copied so that the button's callback holds a plain number; the offers array is gone by
        // the time it is pressed.
        const int count = offer.count;
        if (anim::CustomSprite* button
            = makeButton(shop, offer.button, [this, count](anim::CustomSprite*) { onBuyButton(count); }))
            button->setButtonEnabled(hasPrice && held < offer.below);
    }
    return true;
}

void SugorokuDiceShopDialog::onBuyButton(int count)
{
    // Drops taps made while a purchase is under way, because purchase() makes the window inactive
    // until the answer comes.
    if (!isActive())
        return;
    checkAndDoProc(this, [this, count] { openSugorokuDiceAskDialog(count); }, false);
}

void SugorokuDiceShopDialog::openSugorokuDiceAskDialog(int count)
{
    SugorokuDiceAskDialog* ask = SugorokuDiceAskDialog::create(count);
    if (ask == nullptr) {
        // A confirmation that cannot be made is a cancel.
        engine::log("SugorokuDiceShopDialog: no confirmation; taken as a cancel");
        return;
    }
    // Any result but OK leaves the shop open and unchanged. The count travels along in the
    // captures, so what is bought is what the confirmation showed.
    openDialogOnTop(ask, [this, count](EResultCode result) {
        if (result != RESULT_OK)
            return;
        // The whole purchase is compared with the rubies, not one die's price.
        if (diceCost(count, price) > rubies()) {
            // The step handed over opens the confirmation again for the same count, so the rubies
            // are compared afresh before anything is bought. The second, empty step leaves the
            // shop as it is.
            stagerole::stagePlayRequests().doRubyLack(this, [this, count] { openSugorokuDiceAskDialog(count); }, [] {});
            return;
        }
        checkAndDoProc(this, [this, count] { purchase(count); }, false);
    });
}

void SugorokuDiceShopDialog::purchase(int count)
{
    HttpInfo* http = HttpInfo::getInstance();
    // Returns before the window is made inactive, so the shop stays usable when there is nothing
    // to send the request with.
    if (http == nullptr)
        return;
    // Blocks a second purchase until the answer has been handled.
    setActive(false);
    // Keeps the dialog alive until the answer, even if it is removed from its window meanwhile.
    // The release() in the callback balances this and must come after the last use of the dialog.
    retain();
    http->reqSugorokuBuyCommodity(
        [this, count](HttpData* answer) {
            onPurchaseAnswer(answer, count);
            release();
        },
        kNormalDice, false, count);
}

void SugorokuDiceShopDialog::onPurchaseAnswer(HttpData* answer, int count)
{
    // The dialog was taken off the screen while the request ran, so there is no window left to
    // update or close.
    if (getParent() == nullptr)
        return;
    if (answer == nullptr) {
        // No answer (no event held): the shop is usable again.
        setActive(true);
        return;
    }
    // Looked at before the general handler, because an ended event closes the shop instead of
    // reporting a purchase. Both ways out use the same close code: at once when the notice cannot
    // be made, otherwise after it has been dismissed with any result.
    if (answer->getSystemResultCode() == kEventEnded) {
        BaseDialog* ended = EventEndDialog::create();
        if (ended == nullptr) {
            close(static_cast<EResultCode>(409));
            return;
        }
        openDialogOnTop(ended, [this](EResultCode) { close(static_cast<EResultCode>(409)); });
        return;
    }
    // The done notice is passed as a step for the handler to run, so it is not opened directly
    // from here.
    receiveBuyAnyHandler<HttpData>(answer, [this, count](HttpData*) { openSugorokuDiceBoughtDialog(count); });
}

void SugorokuDiceShopDialog::openSugorokuDiceBoughtDialog(int count)
{
    SugorokuDiceBoughtDialog* done = SugorokuDiceBoughtDialog::create(count);
    if (done == nullptr) {
        // A missing done notice counts as seen.
        engine::log("SugorokuDiceShopDialog: no done notice; the purchase is done");
        close(RESULT_OK);
        return;
    }
    // The dice are already bought at this point, so the shop closes with OK whatever result the
    // notice gives.
    openDialogOnTop(done, [this](EResultCode) { close(RESULT_OK); });
}

SugorokuDiceAskDialog* SugorokuDiceAskDialog::create(int count)
{
    return makeDialogWith<SugorokuDiceAskDialog>(
        [count](SugorokuDiceAskDialog* dialog) { return dialog->initWithCount(count); });
}

// Unlike the notices' content parts, a base dialog that cannot be built is a failure, which the
// shop then takes as a cancel.
bool SugorokuDiceAskDialog::initWithCount(int count)
{
    if (!BaseDialog::init()) {
        engine::log("SugorokuDiceAskDialog: the dialog cannot be built");
        return false;
    }
    anim::Player* ask = player != nullptr ? player->getPartPlayer("dlg_dice_ask") : nullptr;
    if (ask == nullptr)
        return true;
    showNumber(ask, "num_set_right_num_1digit_1", count);
    const CommodityMast* die = commodity(kNormalDice);
    if (die == nullptr)
        engine::log("SugorokuDiceAskDialog: no commodity %d; the price shows 0", kNormalDice);
    // The price is looked up again here instead of being passed in by the shop. The total is
    // shown, so 5 dice at a price of 3 read 15.
    CommonUtil::setDigitPartNumber(ask->getPartPlayer("num_set_ruby_num_set_2"),
        clampedCost(count, die != nullptr ? die->price : 0), "num_set_right_num_%ddigit_1", 4);
    ask->setPartVisible("num_set_ruby_num_set_2_sale_1", false);
    return true;
}

void SugorokuDiceAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // OK is the one result that the shop follows with the ruby check; cancel leads back to it.
    entries.push_back({ "dlg_dice_ask", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_dice_ask", "button_common_cancel_2", RESULT_CANCEL });
}

SugorokuDiceBoughtDialog* SugorokuDiceBoughtDialog::create(int count)
{
    return makeDialogWith<SugorokuDiceBoughtDialog>(
        [count](SugorokuDiceBoughtDialog* dialog) { return dialog->initWithCount(count); });
}

bool SugorokuDiceBoughtDialog::initWithCount(int count)
{
    if (!BaseDialog::init()) {
        engine::log("SugorokuDiceBoughtDialog: the dialog cannot be built");
        return false;
    }
    showNumber(player != nullptr ? player->getPartPlayer("dlg_dice_bought") : nullptr, "num_set_right_num_1digit_1",
        count);
    // Sent while the notice is being built, before the shop opens it on top, and also when its
    // content part is missing.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_PlayGetDice");
    return true;
}

void SugorokuDiceBoughtDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_dice_bought", "button_common_ok_1", RESULT_OK });
}

// --- special dice --------------------------------------------------------------------------------

namespace {

// Feeds the list from the dialog's rows, one cell for each special die. It holds a reference and
// no copy, so the dialog's vector must outlive it, and refilling that vector in place changes what
// the cells show next.
class ItemListSource : public _ListDataSource {
public:
    explicit ItemListSource(const std::vector<SugorokuItemData>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 140); }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimeKey() const override { return "set_sugoroku_item/item_list"; }
    // These two names are the ones tableCellTouched() compares with; a name changed in one place
    // must be changed in the other.
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.push_back("button_sugoroku_buy");
        names.push_back("button_sugoroku_choice");
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        // An index outside the rows leaves the cell untouched.
        if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
            return;
        const SugorokuItemData& row = _rows[static_cast<size_t>(index)];
        // Commodity 7003 gives 3, so of the six captions and six pictures below only number 3 is
        // made visible. The others are hidden explicitly, because a cell may have shown another
        // die before.
        const int die = row.commodityId - 7000;
        cell->setPartVisible("ui_dialog_subbase_black", false);
        for (int n = 1; n <= 6; ++n)
            cell->setPartVisible("ui_sugoroku_shoptxt_dice_sp_" + std::to_string(n), n == die);
        if (anim::Player* item = cell->getPartPlayer("layout_set_sugorioku_item")) {
            item->setPartVisible("ui_gifticon_dummy", false);
            for (int n = 1; n <= 6; ++n)
                item->setPartVisible("ui_sugoroku_dice_sp_" + std::to_string(n) + "_s", n == die);
            showNumber(item, "num_gift", row.total);
        }
        // Exactly one of the two buttons is visible: with a total of 0 the row offers buying, with
        // 1 or more it offers choosing.
        cell->setPartVisible("button_sugoroku_buy", row.total <= 0);
        cell->setPartVisible("button_sugoroku_choice", row.total > 0);
    }

private:
    const std::vector<SugorokuItemData>& _rows;
};

} // namespace

SugorokuItemListDialog* SugorokuItemListDialog::create()
{
    return makeDialog<SugorokuItemListDialog>();
}

bool SugorokuItemListDialog::init()
{
    selectedCommodityId = 0;
    // The rows are filled before the base init, which makes the list, so that they are already
    // there for it. The scroll bar has to wait until after it, as it needs the finished list.
    refreshItemList();
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    const EventInfo* events = EventInfo::getInstance();
    const EventData* held = events != nullptr ? events->getHeldEventDataByType(25, true) : nullptr;
    // Without a held event the end date is left as the project has it, and the dialog still opens.
    if (held != nullptr && player != nullptr)
        if (anim::Player* layout = player->getPartPlayer("dlg_sugoroku_itemlist"))
            CommonUtil::setEndDate(layout, held->getEndDate(), nullptr, 28);
    return true;
}

void SugorokuItemListDialog::refreshItemList()
{
    rows.clear();
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    // Six rows are made in id order in every case, so row 0 is always 7001. Without the info each
    // total is 0 and each row offers buying.
    for (int id = 7001; id <= 7006; ++id)
        rows.push_back({ id, info != nullptr ? info->getData().getItemTotal(id) : 0 });
}

void SugorokuItemListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

ListLayer* SugorokuItemListDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_sugoroku_itemlist") : nullptr;
    if (host != nullptr)
        host->update(0);
    return createTableViewOnPart(
        this, new ItemListSource(rows), ListLayer::Direction::VERTICAL, "anc_list_item_1", "scroll_area_1", host, 0);
}

void SugorokuItemListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    // Fills in the index and the touched part, and is called before the active check, so it runs
    // even while the window is inactive. After this line the index is within the rows.
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(rows.size()), index, part) || !isActive())
        return;
    const int commodityId = rows[static_cast<size_t>(index)].commodityId;
    if (part == "button_sugoroku_buy") {
        engine::ValueMap args;
        args["packKind"] = engine::Value(10);
        // The shop is made by name through the feature directory, so this code does not depend on
        // its class; null means that it could not be made.
        BaseDialog* shop = createFeatureDialog("PackPurchaseListDialog", args);
        if (shop == nullptr)
            engine::log("SugorokuItemListDialog: no value-pack shop to open");
        else
            openDialogOnTop(shop, nullptr);
    } else if (part == "button_sugoroku_choice") {
        // Choosing a die first asks for confirmation in its own notice; nothing is selected yet.
        SugorokuDiceSpDialog* notice = SugorokuDiceSpDialog::create(commodityId);
        if (notice == nullptr) {
            engine::log("SugorokuItemListDialog: no die notice for %d", commodityId);
            return;
        }
        // Cancelling returns to the list with the selection unchanged. The id is captured by
        // value, so the callback does not depend on the rows or the touched cell.
        openDialogOnTop(notice, [this, commodityId](EResultCode result) {
            if (result != RESULT_OK)
                return;
            // Set before closing, so that the selection is already in place for whoever receives
            // the OK.
            selectedCommodityId = commodityId;
            close(RESULT_OK);
        });
    }
}

SugorokuDiceSpDialog* SugorokuDiceSpDialog::create(int commodityId)
{
    return makeDialogWith<SugorokuDiceSpDialog>(
        [commodityId](SugorokuDiceSpDialog* dialog) { return dialog->initWithCommodityId(commodityId); });
}

bool SugorokuDiceSpDialog::initWithCommodityId(int id)
{
    commodityId = id;
    if (!BaseDialog::init())
        return false;
    anim::Player* notice = player != nullptr ? player->getPartPlayer("dlg_sugoroku_dice_sp_notice") : nullptr;
    if (notice == nullptr)
        return true;
    for (int n = 1; n <= 6; ++n) {
        // Shows the picture and text of one die and hides the other five pairs: 7004 shows number
        // 4. An id outside 7001 to 7006 shows none.
        const bool shown = id >= 7001 && id <= 7006 && id == 7000 + n;
        notice->setPartVisible("ui_img_sugoroku_dice_sp" + std::to_string(n), shown);
        notice->setPartVisible("ui_sugoroku_txt_dice_sp" + std::to_string(n), shown);
    }
    return true;
}

void SugorokuDiceSpDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The use button gives the OK that the list takes as the choice; the close button cancels.
    entries.push_back({ "dlg_sugoroku_dice_sp_notice", "button_sugoroku_use_1", RESULT_OK });
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// --- notices -------------------------------------------------------------------------------------

SugorokuSkipDialog* SugorokuSkipDialog::create()
{
    return makeDialog<SugorokuSkipDialog>();
}

bool SugorokuSkipDialog::init()
{
    if (!NoTutorialBaseDialog::init())
        return false;
    const CommodityMast* skip = commodity(kSkipCommodity);
    // Without the commodity or the player the price is left as the project has it, and the offer
    // can still be accepted or cancelled.
    if (skip != nullptr && player != nullptr)
        showNumber(player->getPartPlayer("dlg_sugoroku_skip"), "num_set_right_num_2digit_1", skip->price);
    return true;
}

void SugorokuSkipDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_sugoroku_skip", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_sugoroku_skip", "button_common_cancel_1", RESULT_CANCEL });
}

SugorokuSquaresInfoDialog* SugorokuSquaresInfoDialog::create()
{
    return makeDialog<SugorokuSquaresInfoDialog>();
}

// Builds a scrolling page of square explanations inside the dialog. The page is a player of its
// own, placed in a container as large as its canvas, and the view is a window onto that container.
// A missing content part or scroll area ends the set-up early but still counts as success.
bool SugorokuSquaresInfoDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* content = player != nullptr ? player->getPartPlayer("dlg_sugoroku_info_dlg_sugoroku_1") : nullptr;
    if (content == nullptr)
        return true;
    player->setPartVisible("dlg_sugoroku_info_dlg_sugoroku_1", true);
    anim::PartStateInfo area;
    if (!content->getPartState(area, "scroll_area"))
        return true;
    engine::Size view(area.sizeX, area.sizeY);
    engine::Node* container = engine::Node::create();
    container->setVisible(true);
    anim::Player* page = anim::Player::create();
    page->setData("ui_menu_sugoroku");
    page->play("set_sugoroku_squares_info/set_sugoroku_info", 0, 0);
    container->addChild(page);
    const engine::Size canvas = page->getCanvasSize();
    container->setContentSize(canvas);
    // The view is never wider than the page. An area 600 wide over a page 580 wide gives a view of
    // 580, while a wider page leaves the area's width as it is.
    if (view.width > canvas.width)
        view.width = canvas.width;
    pageView = engine::extension::ScrollView::create(view, container);
    pageView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    pageView->setBounceable(false);
    pageView->setDelegate(this);
    // The view extends upwards from its origin, so it is moved down by its own height to hang
    // below the anchor.
    pageView->setPosition(engine::Vec2(0, -view.height));
    pageView->setVisible(true);
    // Without the anchor part the view is added to the content player itself, so the page can
    // still be read.
    if (content->getPart("anc_list_item") != nullptr)
        content->addChildToPart("anc_list_item", pageView, 0);
    else
        content->addChild(pageView);
    // Starts at the top of the page: offset 0 would show its bottom edge. A view 800 high on a
    // page 2000 high gives -1200.
    pageView->setContentOffset(engine::Vec2(0, view.height - canvas.height), false);
    pageScrollBar = ScrollBarView::create(pageView, 2);
    return true;
}

void SugorokuSquaresInfoDialog::scrollViewDidScroll(engine::extension::ScrollView*)
{
    // The dialog becomes the view's delegate before the bar exists, and setting the first offset
    // can already lead here, so the bar may still be null.
    if (pageScrollBar != nullptr)
        pageScrollBar->refresh();
}

void SugorokuSquaresInfoDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

SugorokuDiceNormalDialog* SugorokuDiceNormalDialog::create(int squares)
{
    return makeDialogWith<SugorokuDiceNormalDialog>(
        [squares](SugorokuDiceNormalDialog* dialog) { return dialog->initWithSquares(squares); });
}

// The sign gives the direction and the size gives the face: 3 shows die 3 with its plus picture
// and text, -3 shows the same die with the minus ones. For 0, or a size above 6, everything is
// hidden.
bool SugorokuDiceNormalDialog::initWithSquares(int v)
{
    if (!BaseDialog::init())
        return false;
    anim::Player* notice = player != nullptr ? player->getPartPlayer("dlg_sugoroku_dice_notice") : nullptr;
    if (notice == nullptr)
        return true;
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        notice->setPartVisible("ui_sugoroku_dice_normal_" + n, v == i || v == -i);
        notice->setPartVisible("ui_sugoroku_img_dice_plus" + n, v == i);
        notice->setPartVisible("ui_sugoroku_txt_dice_plus" + n, v == i);
        notice->setPartVisible("ui_sugoroku_img_dice_minus" + n, v == -i);
        notice->setPartVisible("ui_sugoroku_txt_dice_minus" + n, v == -i);
    }
    return true;
}

void SugorokuDiceNormalDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The only button gives OK, so this notice offers no choice to refuse.
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

SugorokuOpenSecondMapDialog* SugorokuOpenSecondMapDialog::create()
{
    return makeDialog<SugorokuOpenSecondMapDialog>();
}

void SugorokuOpenSecondMapDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_sugoroku_open_secondmap_op_1", "button_common_ok_1", RESULT_OK });
}

SugorokuClearRewardDialog* SugorokuClearRewardDialog::create(int commodityId, int count)
{
    return makeDialogWith<SugorokuClearRewardDialog>(
        [commodityId, count](SugorokuClearRewardDialog* dialog) { return dialog->initWithItem(commodityId, count); });
}

// Shows a won special die and its amount. Only the base init can make it fail; without the content
// part the dialog opens without the picture and number.
bool SugorokuClearRewardDialog::initWithItem(int commodityId, int count)
{
    if (!NoTutorialBaseDialog::init())
        return false;
    anim::Player* reward = player != nullptr ? player->getPartPlayer("dlg_sugoroku_clear_reward") : nullptr;
    if (reward == nullptr)
        return true;
    // One part serves all the dice by having its picture replaced: 7002 selects
    // "ui_sugoroku_dice_sp_2_s". The id has to be within 7001 to 7006 to form one of the names
    // used for the special dice.
    reward->setPartCell("ui_sugoroku_dice_normal_s", "ui_sugoroku",
        "ui_sugoroku_dice_sp_" + std::to_string(commodityId - 7000) + "_s");
    showNumber(reward, "num_set_right_num_1digit_1", count);
    return true;
}

void SugorokuClearRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_sugoroku_clear_reward", "button_common_ok_1", RESULT_OK });
}
