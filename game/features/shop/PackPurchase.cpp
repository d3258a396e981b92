/*
 * Runs the value-pack shop: a list of packs on sale, a check dialog with the gifts of one pack,
 * and two notes for real-goods packs. refreshList() filters and orders the candidates into one
 * static vector of purchase ids, and the list's data source, touches and recycling all turn a row
 * index into an id through that vector. A tap on the price opens the check dialog, after a note
 * for real goods, and an OK there leads to buy(). Countdowns of list rows live in a static table
 * of owning pointers keyed by purchase id, so they must be deleted whenever their row or the list
 * goes.
 */
#include "game/features/shop/PackPurchase.h"

#include "game/features/shop/ShopText.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/ItemInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/master/PackPurchaseProductCommodityMast.h"
#include "game/master/PackPurchaseProductMast.h"
#include "game/master/PackPurchaseProductTermMast.h"
#include "game/master/PurchaseProductMast.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <array>
#include <optional>

namespace {

constexpr int kTimeNumberStyle = 5;
// Gift slots in the art are numbered from 1 to this value, not from 0.
constexpr int kSlots = 15;
constexpr int kLanguageEnglish = 0;
constexpr int kLanguageJapanese = 11;
constexpr int kRealGoodsEventType = 23;
constexpr int kShopTutorial = 180001;
const engine::Color3B kBrown { 124, 97, 74 };
const engine::Color3B kPriceOutline { 153, 102, 0 };

// Without a session host the time is 0, so a sale whose startDate is above 0 counts as not yet
// begun and refreshList() leaves it out.
int64_t nowMs()
{
    ApiSessionHost* host = ClientState::sessionHost();
    return host != nullptr ? host->getServerTime() : 0;
}

const PurchaseProductInfo* info()
{
    return PurchaseProductInfo::getInstance();
}

int packKindOf(int32_t purchaseId)
{
    const PurchaseProductInfo* products = info();
    return products != nullptr ? products->getPackKind(products->getPurchaseProductMast(purchaseId))
                               : PurchaseProductInfo::kPackKindNone;
}

// Both ends count as on sale: with 1000 to 2000, the pack is still offered at 2000 and gone at
// 2001.
bool onSaleNow(const PackSaleData& sale, int64_t now)
{
    return sale.startDate <= now && now <= sale.endDate;
}

// The real-goods event of the sale marks this purchase with 1.
bool realGoodsMarked(const PackSaleData& sale)
{
    const PurchaseProductInfo* products = info();
    const PackPurchaseProductMast* pack
        = products != nullptr ? products->findPackProduct(sale.packSaleId, sale.purchaseId) : nullptr;
    const EventInfo* events = EventInfo::getInstance();
    const EventData* event = pack != nullptr && events != nullptr
        ? events->getEventDataByType(pack->eventId, kRealGoodsEventType)
        : nullptr;
    // The event's extra entries are searched by purchase id. A missing pack, event or entry ends
    // as false, and so does an entry with a value other than 1.
    const EventData::ExtInfo* mark = event != nullptr ? event->findExtInfo(sale.purchaseId) : nullptr;
    return mark != nullptr && mark->second == 1;
}

// The "order" of the purchase's pack commodity row when it has exactly one; none otherwise.
std::optional<int32_t> singleOrder(int32_t purchaseId)
{
    const PurchaseProductInfo* products = info();
    if (products == nullptr)
        return std::nullopt;
    const auto rows = products->getPackCommodityList(purchaseId);
    // Several rows could disagree on the order, so a pack with more than one gives none, just like
    // a pack with no rows.
    if (rows.size() != 1)
        return std::nullopt;
    return rows.front()->order;
}

// A real-goods pack shows the event's information picture on its goods button; other packs
// (but the board-game kind) trade their own text and pack pictures for the event's, where the
// event's sheet has them.
void showEventPictures(anim::Player* row, const std::string& eventId, int kind)
{
    uirole::IconServices* icons = uirole::iconServices();
    if (icons == nullptr)
        return;
    icons->hasEventImage(eventId);
    // For kind 4 the texture is swapped both on the row and on the nested button, since the button
    // is a player of its own. Without a texture the art stays as it is.
    if (kind == 4) {
        engine::Texture2D* texture = icons->getEventInfoTexture(eventId);
        if (texture == nullptr)
            return;
        row->replaceCellMapTexture("ui_dummy_button_goods", texture);
        if (anim::Player* button = row->getPartPlayer("button_realgoods"))
            button->replaceCellMapTexture("ui_dummy_button_goods", texture);
        return;
    }
    if (kind == 10)
        return;
    for (const char* part : { "ui_otoku_packtxt", "ui_otoku_img_pack" }) {
        if (row->getPart(part) == nullptr)
            continue;
        row->hidePartImage(part);
        // substr(3) drops the leading "ui_" so the event id can go in its place: event "ev012" and
        // part "ui_otoku_packtxt" give "ui_ev012_otoku_packtxt.png".
        const std::string frame = "ui_" + eventId + "_" + std::string(part).substr(3) + ".png";
        if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr)
            row->addChildToPart(part, engine::Sprite::createWithSpriteFrameName(frame), 0);
    }
}

// The kind is the index into the table, so the order of the names matters and a new kind must go
// at its own position. Kind 15 and a kind outside the table give an empty name.
const char* rowAnimation(int kind)
{
    static const std::array<const char*, 16> names = { "set_otoku_normal/otoku_s", "set_otoku_normal/otoku_m",
        "set_otoku_normal/otoku_l", "set_otoku_limited/otoku_beginner", "set_otoku_realgoods/otoku_realgoods",
        "set_otoku_event/otoku_event", "set_otoku_limited/otoku_coin", "set_otoku_limited/otoku_stage",
        "set_otoku_limited/otoku_score", "set_otoku_limited/otoku_powder", "set_otoku_sugoroku/otoku_sugoroku",
        "set_otoku_gardening/gardening_a", "set_otoku_gardening/gardening_b", "set_otoku_gardening/gardening_c",
        "set_otoku_gardening/gardening_d", "" };
    return kind >= 0 && kind < static_cast<int>(names.size()) ? names[static_cast<size_t>(kind)] : "";
}

// The format must hold exactly one %d; slot 3 with "set_otoku_quro_%d" gives "set_otoku_quro_3". A
// name longer than 47 characters would be cut, not overflow the buffer.
std::string slotName(const char* format, int slot)
{
    char name[48];
    std::snprintf(name, sizeof name, format, slot);
    return name;
}

// The days label remade on its part with the text (empty clears it).
void showDays(AnimFontData* style, const std::string& text)
{
    if (style != nullptr && style->player != nullptr)
        style->makeLabelOnPart(style->player, style->partName, text);
}

std::string daysText(int days)
{
    return uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_REMAINING_DAY"), { uitext::FormatArg(days) });
}

// A style from the part "ui_dummy_systemfont" of the holder, with an empty label on it.
AnimFontData* makeDaysStyle(anim::Player* holder)
{
    if (holder == nullptr)
        return nullptr;
    auto* style = new AnimFontData();
    if (!style->initWithPart(holder, "ui_dummy_systemfont")) {
        delete style;
        return nullptr;
    }
    // Name, size and colour are set before the label is made, since makeLabelOnPart() works from
    // the style. The style is kept afterwards because showDays() remakes the label from it on
    // later updates.
    style->labelName = "ui_systemfont_data";
    style->fontSize = uirole::textSource().getLanguage() == kLanguageEnglish ? 18 : 21;
    style->fontColor = engine::Color3B::WHITE;
    style->makeLabelOnPart(holder, "ui_dummy_systemfont", "");
    return style;
}

// The number becomes a child of the holder, which keeps it alive; the caller holds only a plain
// pointer and must not delete it. Null when the holder is missing or no number could be made.
NumberSpriteCell* makeTimeNumber(anim::Player* holder)
{
    if (holder == nullptr)
        return nullptr;
    NumberSpriteCell* number = CommonUtil::makeNumberSpriteOfType(holder, kTimeNumberStyle, 0, 6);
    if (number != nullptr)
        holder->addChild(number);
    return number;
}

// The empty price label of a buy button.
void priceLabel(anim::Player* button)
{
    // This style can live on the stack, unlike the one for the days, because the label is made
    // once here and not remade through it.
    AnimFontData style;
    if (button == nullptr || !style.initWithPart(button, "ui_dummy_systemfont"))
        return;
    style.labelName = "ui_systemfont_money";
    style.fontSize = 30;
    style.fontColor = engine::Color3B::WHITE;
    style.outlineSize = 3;
    style.outlineColor = kPriceOutline;
    style.makeLabelOnPart(button, "ui_dummy_systemfont", "");
}

void post(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// Feeds the pack list straight from shownPurchaseIds() and keeps no copy, so the table must be
// reloaded after that vector changes. An index outside it makes at() throw.
class PackPurchaseDataSource final : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        const auto& ids = PackPurchaseListDialog::shownPurchaseIds();
        const PurchaseProductInfo* products = info();
        const PurchaseProductMast* row
            = products != nullptr ? products->getPurchaseProductMast(ids.at(static_cast<size_t>(index))) : nullptr;
        if (row == nullptr)
            return { 580, 304 };
        // The heights belong to the row animations that rowAnimation() picks for the same kinds,
        // so a kind given another animation may need another height here. The default equals
        // cellSizeForTable().
        switch (products->getPackKind(row)) {
        case 12:
        case 13:
            return { 580, 286 };
        case 4:
            return { 580, 510 };
        case 0:
            return { 580, 230 };
        default:
            return { 580, 304 };
        }
    }
    engine::Size cellSizeForTable(TableView*) override { return { 580, 304 }; }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(PackPurchaseListDialog::shownPurchaseIds().size());
    }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        const int32_t id = PackPurchaseListDialog::shownPurchaseIds().at(static_cast<size_t>(index));
        const PurchaseProductInfo* products = info();
        // An empty key when the product row is no longer there, so no animation is chosen from the
        // fallback kind.
        if (products == nullptr || products->getPurchaseProductMast(id) == nullptr)
            return {};
        return rowAnimation(packKindOf(id));
    }
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.push_back("button_change_money");
        names.push_back("button_realgoods");
    }
    void setupCell(anim::Player* row, std::int64_t index) override;
};

// Fills one row in stages: add up coins and rubies and place the other gifts in slots, dim the
// slots left over, then set the price, the limit badge, the countdown and the pictures. Parts that
// a row's art lacks are skipped, since the row animations differ by kind.
void PackPurchaseDataSource::setupCell(anim::Player* row, std::int64_t index)
{
    const int32_t id = PackPurchaseListDialog::shownPurchaseIds().at(static_cast<size_t>(index));
    const PurchaseProductInfo* products = info();
    if (row == nullptr || products == nullptr)
        return;
    const auto contents = products->getPackCommodityList(id);
    const PackSaleData* sale = products->findActivePackSaleByPurchaseId(id);
    // Data gone since the list was built: the row keeps its animation's look.
    if (contents.empty() || sale == nullptr || sale->isSoldOut())
        return;
    const PackPurchaseProductMast* pack = products->findPackProduct(sale->packSaleId, sale->purchaseId);
    const PurchaseProductMast* product = products->getPurchaseProductMast(id);
    const int kind = products->getPackKind(product);

    long long coin = 0;
    long long ruby = 0;
    // Coins and rubies are summed and take no slot. Rows of 501 with 100, 511 with 20 and 801 with
    // 1 give coin 120 and one icon in slot 1, and slots 2 to 15 are then dimmed.
    int slot = 1;
    std::array<int, 3> classes {};
    for (const PackPurchaseProductCommodityMast* content : contents) {
        if (content->commodityId == 501 || content->commodityId == 511) {
            coin += content->amount;
            continue;
        }
        if (content->commodityId == 502 || content->commodityId == 512) {
            ruby += content->amount;
            continue;
        }
        bool a = false;
        bool b = false;
        bool c = false;
        // Counted before the slot check, so a gift beyond the last slot still takes part in
        // choosing the garden colours below.
        if (PurchaseProductInfo::getPictureClass(content, a, b, c)) {
            classes[0] += a ? 1 : 0;
            classes[1] += b ? 1 : 0;
            classes[2] += c ? 1 : 0;
        }
        if (slot <= kSlots) {
            // Each slot has two alternative parts: commodity 801 uses the quro part and everything
            // else the goods part. The unused one is hidden so the two do not overlap.
            const bool character = content->commodityId == 801;
            row->setPartVisible(slotName(character ? "set_otoku_goods_%d" : "set_otoku_quro_%d", slot), false);
            if (anim::Player* icon
                = row->getPartPlayer(slotName(character ? "set_otoku_quro_%d" : "set_otoku_goods_%d", slot))) {
                CommonUtil::setGiftIconWithAmount(icon, content->commodityId, content->amount, content->paramId);
                icon->resumeFromFrame(0);
            }
        }
        // Counts on past the last slot: after 17 gifts slot is 18, slots 1 to 15 are filled and
        // the loop below has nothing to dim.
        ++slot;
    }
    for (; slot <= kSlots; ++slot) {
        // 76 of 255 is about 30 percent opacity, so an empty slot stays visible but faint.
        if (anim::CustomSprite* base = row->getPart(slotName("ui_otoku_giftbase_%d", slot)))
            base->setOpacity(76);
        row->setPartVisible(slotName("set_otoku_goods_%d", slot), false);
        row->setPartVisible(slotName("set_otoku_quro_%d", slot), false);
    }
    // A total of 0 adds no number at all, rather than showing a zero. The same holds for rubies.
    if (coin != 0)
        CommonUtil::addNumberSprite(row->getPartPlayer("num_6digit"), static_cast<int>(coin), 4);
    if (ruby != 0)
        CommonUtil::addNumberSprite(row->getPartPlayer("num_set_right_num_3digit_1"), static_cast<int>(ruby), 4);

    if (product != nullptr) {
        if (anim::Player* button = row->getPartPlayer("button_change_money")) {
            row->setPartVisible("button_num_money_change_1", false);
            row->setPartVisible("button_change_money", true);
            priceLabel(button);
        }
        AnimFontData value;
        // The style is read from the dummy part, but the label is placed on "ui_systemfont_value",
        // so both must be in the row's art. Kind 11 shows no value.
        if (kind != 11 && row->getPartPlayer("ui_systemfont_value") != nullptr
            && value.initWithPart(row, "ui_dummy_systemfont")) {
            value.labelName = "ui_systemfont_value";
            value.fontSize = 18;
            value.fontColor = kBrown;
            value.makeLabelOnPart(row, "ui_systemfont_value",
                uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_PACK_VALUE"),
                    { uitext::FormatArg(CommonUtil::getCommaNumberStr(product->originalYen)) }));
        }
    }

    if (anim::Player* badge = row->getPartPlayer("badge_limit_badge_limit_1")) {
        // A limit of 1 has a fixed text; otherwise the purchases left are shown. With a limit of 5
        // and 2 bought the badge says 3, and the minimum keeps the figure from rising above the
        // limit.
        const std::string text = sale->limitCount == 1
            ? uirole::textSource().getText("LS_TEXT_FORMAT_PACK_LIMIT_1")
            : uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_PACK_LIMIT_N"),
                { uitext::FormatArg(std::min(sale->limitCount - sale->buyCount, sale->limitCount)) });
        AnimFontData limit;
        if (limit.initWithPart(badge, "ui_dummy_systemfont")) {
            limit.labelName = "ui_systemfont_limit";
            limit.fontSize = 22;
            limit.fontColor = engine::Color3B::WHITE;
            limit.makeLabelOnPart(badge, "ui_dummy_systemfont", text);
        }
    }

    // Only a row whose art has the date base gets a countdown; the others get no entry in
    // timers().
    if (row->getPart("ui_otoku_datebase") != nullptr) {
        NumberSpriteCell* number = makeTimeNumber(row->getPartPlayer("num_time_num_time_mission_1"));
        // Hidden until the timer has worked out whether days or a clock should show, so no
        // starting 0 appears.
        if (number != nullptr)
            number->setVisible(false);
        // The timer takes over the style and the removal of the number. Either may be null, and
        // update() copes with that.
        auto* timer = new PackPurchaseTimer(id, number, makeDaysStyle(row->getPartPlayer("num_time_num_time_event_1")));
        auto& table = PackPurchaseListDialog::timers();
        // The table holds plain owning pointers, so a timer left from an earlier set-up of this
        // pack must be deleted before its entry is overwritten; its destructor also takes its old
        // number off the row.
        if (auto old = table.find(id); old != table.end())
            delete old->second;
        table[id] = timer;
        // Run once at once, so the row shows its remaining time from the start.
        timer->update();
    }

    // Event pictures come from the event's sprite sheets; a garden pack without them lights its
    // colours by the picture classes it brings.
    const bool eventPicture = pack != nullptr && !pack->eventId.empty();
    if (eventPicture)
        showEventPictures(row, pack->eventId, kind);
    if (!eventPicture && kind == 13) {
        // The order of the names must match classes: index 0 is red, 1 blue and 2 yellow. A pack
        // with counts 1, 0, 2 lights red and yellow and hides blue.
        const char* colours[] = { "red", "blue", "yellow" };
        for (size_t i = 0; i < 3; ++i) {
            row->setPartVisible(std::string("ui_otoku_gardening-c_") + colours[i], classes[i] > 0);
            row->setPartVisible(std::string("ui_otoku_img_pack_gardening_c_") + colours[i], classes[i] > 0);
        }
    }
    row->replay(0);
}

// Lists the gifts in the check dialog. It keeps a reference to the vector it is given, not a copy,
// so the vector must outlive the table; giftRows() is static and does.
class PackPurchaseCheckDataSource final : public _ListDataSource {
public:
    explicit PackPurchaseCheckDataSource(const std::vector<const PackPurchaseProductCommodityMast*>& rows)
        : gifts(rows)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return { 546, 34 }; }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(gifts.size()); }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimeKey() const override { return "set_otokushop_gift/set_otokushop_gift"; }
    void setupCell(anim::Player* row, std::int64_t index) override
    {
        if (row == nullptr || index < 0 || index >= static_cast<std::int64_t>(gifts.size()))
            return;
        const PackPurchaseProductCommodityMast* gift = gifts[static_cast<size_t>(index)];
        const ItemInfo* items = ItemInfo::getInstance();
        const std::string name = items != nullptr ? items->getItemName(gift->commodityId, gift->paramId) : "";
        // Only the name's size is fitted to its part, as names vary in length; the quantity keeps
        // the fixed size 21.
        const int size = CommonUtil::getFitFontSizeForPart(row, name, 21, "ui_dummy_systemfont_1");
        row->setPartLabel("ui_systemfont_gift_name", name, kBrown, 0, 1, static_cast<float>(size));
        row->setPartLabel("ui_systemfont_gift_quantity", uitext::format("× %d", { uitext::FormatArg(gift->amount) }),
            kBrown, 2, 1, 21);
    }

private:
    const std::vector<const PackPurchaseProductCommodityMast*>& gifts;
};

// The gift rows every check dialog shows.
std::vector<const PackPurchaseProductCommodityMast*>& giftRows()
{
    // Shared by all check dialogs, and cleared by the destructor of each, so two of them must not
    // be open at the same time.
    static std::vector<const PackPurchaseProductCommodityMast*> rows;
    return rows;
}

} // namespace

// --- countdown ---------------------------------------------------------------------------------------

packtime::Remaining packtime::remainingOf(int64_t endMs, int64_t nowMs)
{
    Remaining shown;
    const int64_t left = endMs - nowMs;
    // The callback is used only for the split into days; its empty string is discarded. It writes
    // to the local result by reference, so it has to run before formatDuration() returns.
    CommonUtil::formatDuration(left, [&](int days, int, int, int) {
        if (days >= 1) {
            shown.days = days > 100 ? 99 : days;
        } else {
            // The clock shows only while at least one whole second is left: 1000 ms shows it with
            // one second, 999 ms hides it and leaves hhmmss at 0.
            shown.numberShown = left > 999;
            shown.hhmmss = shown.numberShown ? CommonUtil::secondsToHhmmss(left / 1000) : 0;
        }
        return std::string();
    });
    return shown;
}

PackPurchaseTimer::PackPurchaseTimer(int32_t id, NumberSpriteCell* number, AnimFontData* style)
    : purchaseId(id)
    , timeNumber(number)
    , daysStyle(style)
{
}

// The number belongs to the row's node tree, so it is only taken off its parent, while the style
// is deleted. The number must still be alive here, which is why timers go before or along with
// their rows.
PackPurchaseTimer::~PackPurchaseTimer()
{
    if (timeNumber != nullptr && timeNumber->getParent() != nullptr)
        timeNumber->removeFromParent();
    delete daysStyle;
}

void PackPurchaseTimer::update()
{
    const PurchaseProductInfo* products = info();
    // Looks the sale up again on each call instead of keeping a pointer, so replaced sale data
    // does no harm. If the sale is gone, the row keeps the last time it showed.
    const PackSaleData* sale = products != nullptr ? products->findPackSaleByPurchaseId(purchaseId) : nullptr;
    if (sale == nullptr)
        return;
    const packtime::Remaining left = packtime::remainingOf(sale->endDate, nowMs());
    if (timeNumber != nullptr) {
        timeNumber->setVisible(left.numberShown);
        if (left.numberShown)
            timeNumber->setNumber(left.hhmmss);
    }
    // Days and clock take turns: with two days left the label carries the text, and on the last
    // day an empty text clears it while the number counts down.
    showDays(daysStyle, left.days >= 1 ? daysText(left.days) : std::string());
}

// --- the list ----------------------------------------------------------------------------------------

std::vector<int32_t>& PackPurchaseListDialog::shownPurchaseIds()
{
    // One vector for all list dialogs, which lets the data source reach it without a dialog. The
    // dialog's destructor empties it.
    static std::vector<int32_t> ids;
    return ids;
}

// Maps a purchase id to its row's timer and owns it. Whoever removes or replaces an entry must
// delete the timer first, as clearTimers(), setupCell() and tableCellWillRecycle() do.
std::map<int32_t, PackPurchaseTimer*>& PackPurchaseListDialog::timers()
{
    static std::map<int32_t, PackPurchaseTimer*> table;
    return table;
}

PackPurchaseListDialog* PackPurchaseListDialog::create()
{
    return makeDialog<PackPurchaseListDialog>();
}

PackPurchaseListDialog* PackPurchaseListDialog::createWithPackKind(int packKind)
{
    return makeDialogWith<PackPurchaseListDialog>(
        [packKind](PackPurchaseListDialog* dialog) { return dialog->initWithPackKind(packKind); });
}

// The lambda moves the products out through a reference to the parameter, so it has to run within
// this call and can hand them over only once.
PackPurchaseListDialog* PackPurchaseListDialog::createBuilt(std::vector<const PurchaseProductMast*> products)
{
    return makeDialogWith<PackPurchaseListDialog>(
        [&products](PackPurchaseListDialog* dialog) { return dialog->initBuilt(std::move(products)); });
}

bool PackPurchaseListDialog::initBuilt(std::vector<const PurchaseProductMast*> products)
{
    // Stored before init so the candidates are there whenever the list is built. refreshList()
    // follows init because it reloads the table view.
    candidates = std::move(products);
    if (!UiListBaseDialog::init())
        return false;
    refreshList();
    return true;
}

// Releases the event texture that showEventPictures() fetched for real-goods rows. Timers are not
// handled here; onExit() has to have cleared them.
PackPurchaseListDialog::~PackPurchaseListDialog()
{
    if (uirole::IconServices* icons = uirole::iconServices())
        icons->releaseEventInfoTexture();
    shownPurchaseIds().clear();
}

void PackPurchaseListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

const char* PackPurchaseListDialog::getTutorialFocusPart(int stepType, int& kind) const
{
    // Set even when the step has no focus part, so the caller finds it written whatever the
    // result.
    kind = 1;
    return stepType == 1001 ? "button_common_close2_1" : nullptr;
}

ListLayer* PackPurchaseListDialog::createTableView()
{
    return shoptext::makeShopList(this, "dlg_otokushop_dlg_otokushop_1", new PackPurchaseDataSource());
}

// Timers point at nodes inside the rows, so they are deleted when the dialog leaves the scene. The
// badge event goes out last, after the list has finished its own clean-up.
void PackPurchaseListDialog::onExit()
{
    UiListBaseDialog::onExit();
    clearTimers();
    post("event_UpdatePackBadge");
}

void PackPurchaseListDialog::clearTimers()
{
    for (auto& [id, timer] : timers())
        delete timer;
    timers().clear();
}

// Rebuilds the shown ids from the candidates. It is called at set-up and again after an ordinary
// purchase, which is how a pack that has just sold out leaves the list.
void PackPurchaseListDialog::refreshList()
{
    // Has to come before the ids are cleared: afterwards a row index no longer leads to the old
    // id, and the recycle hook could not find the timers.
    clearTimers();
    std::vector<int32_t>& shown = shownPurchaseIds();
    shown.clear();
    const PurchaseProductInfo* products = info();
    const int64_t now = nowMs();
    const bool japanese = uirole::textSource().getLanguage() == kLanguageJapanese;
    // Each shown pack's order, looked up once: the scan below asks for it at every insertion.
    std::vector<std::optional<int32_t>> orders;
    for (const PurchaseProductMast* product : candidates) {
        if (product == nullptr || products == nullptr)
            continue;
        const int32_t id = product->purchaseId;
        const PackSaleData* sale = products->findPackSaleByPurchaseId(id);
        if (sale == nullptr || sale->isSoldOut() || !onSaleNow(*sale, now))
            continue;
        // Real-goods packs need both the Japanese language and the event's mark; missing either,
        // they are left out without notice.
        if (products->getPackKind(product) == PurchaseProductInfo::kPackKindRealGoods
            && !(japanese && realGoodsMarked(*sale)))
            continue;
        const std::optional<int32_t> own = singleOrder(id);
        const int32_t key = own.value_or(0);
        // Inserts before the first pack with a larger order; a pack without one counts as 0 when
        // placed and is passed over when compared. Orders 20, none, 10 arriving in turn give: 20;
        // then none, 20; then none, 10, 20. Equal orders keep the order of the candidates.
        std::size_t at = 0;
        for (; at < shown.size(); ++at)
            if (orders[at].has_value() && *orders[at] > key)
                break;
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(at), id);
        // Must mirror the insertion into shown at the same position, since the scan reads both by
        // one index.
        orders.insert(orders.begin() + static_cast<std::ptrdiff_t>(at), own);
    }
    if (tableView != nullptr)
        tableView->reloadData();
}

void PackPurchaseListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    if (!isActive())
        return;
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr)
        return;
    // The name is taken and cleared at once, even if the tutorial check then stops the touch, so
    // that a later touch does not act on a stale part.
    const std::string part = row->touchedPartName;
    row->touchedPartName.clear();
    if (uirole::tutorials().isPlayingTutorial(kShopTutorial))
        return;
    if (part == "button_change_money") {
        const auto& shown = shownPurchaseIds();
        const std::int64_t index = cell->getIdx();
        // The index is checked against the current list, which may have been rebuilt shorter since
        // the row was laid out.
        if (index < 0 || index >= static_cast<std::int64_t>(shown.size()))
            return;
        const int32_t id = shown[static_cast<size_t>(index)];
        const PurchaseProductInfo* products = info();
        if (products == nullptr || products->getPurchaseProductMast(id) == nullptr)
            return;
        // Real goods go through their note first; other packs go straight to the check dialog.
        // Both ways end in buy(), which differs only in what follows a success.
        if (packKindOf(id) == PurchaseProductInfo::kPackKindRealGoods)
            openRealGoodsBeforeBuyingDialog(id);
        else
            openDialogOnTop(PackPurchaseCheckDialog::create(id), [this, id](EResultCode result) {
                if (result == RESULT_OK)
                    buy(id, false);
            });
    } else if (part == "button_realgoods") {
        openDialogOnTop(RealGoodsPackInfoDialog::create(), nullptr);
    }
}

void PackPurchaseListDialog::buy(int32_t purchaseId, bool realGoods)
{
    // The result can arrive after this dialog has gone. The weak pointer tells, and the callback
    // touches no member before it has checked both that the handle still exists and that the
    // window in it is not null.
    std::weak_ptr<BaseWnd*> alive = _alive;
    beginPurchase(purchaseId, [this, alive, realGoods](PurchaseResult result) {
        const std::shared_ptr<BaseWnd*> self = alive.lock();
        // Anything but a completed purchase leaves the list as it was.
        if (!self || *self == nullptr || result != PURCHASE_RESULT_BOUGHT)
            return;
        if (!realGoods) {
            refreshList();
            return;
        }
        // After a real-goods purchase the list closes and the gift box is asked for by event.
        // Nothing of this object is used after close(); post() is a free function.
        close(RESULT_OK);
        post("event_OpenDialogGiftBox");
    });
}

void PackPurchaseListDialog::openRealGoodsBeforeBuyingDialog(const int& purchaseId)
{
    // Checks the sale again at the moment of the tap, since it may have ended while the list was
    // open. If so, nothing opens.
    const PurchaseProductInfo* products = info();
    const PackSaleData* sale = products != nullptr ? products->findPackSaleByPurchaseId(purchaseId) : nullptr;
    if (sale == nullptr || !onSaleNow(*sale, nowMs()) || !realGoodsMarked(*sale))
        return;
    // The parameter is a reference, which may not outlive this call, while the callbacks run
    // later; they capture this copy instead.
    const int32_t id = purchaseId;
    openDialogOnTop(RealGoodsBeforeBuyingDialog::create(), [this, id](EResultCode noted) {
        if (noted != RESULT_OK)
            return;
        // Two confirmations are needed: OK in the note opens the check, and only OK there starts
        // the purchase. Any other result ends the chain.
        openDialogOnTop(PackPurchaseCheckDialog::create(id), [this, id](EResultCode checked) {
            if (checked == RESULT_OK)
                buy(id, true);
        });
    });
}

// Deletes the timer of a row about to be reused, because its number and style point into that row.
// setupCell() makes a new one when the pack comes into view again.
void PackPurchaseListDialog::tableCellWillRecycle(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    const auto& shown = shownPurchaseIds();
    const std::int64_t index = cell != nullptr ? cell->getIdx() : -1;
    // Rows past the end belong to a list a rebuild has just shortened; it cleared the timers.
    if (index < 0 || index >= static_cast<std::int64_t>(shown.size()))
        return;
    auto& table = timers();
    if (auto found = table.find(shown[static_cast<size_t>(index)]); found != table.end()) {
        delete found->second;
        table.erase(found);
    }
}

// --- the real-goods notes ----------------------------------------------------------------------------

RealGoodsPackInfoDialog* RealGoodsPackInfoDialog::create()
{
    return makeDialog<RealGoodsPackInfoDialog>();
}

void RealGoodsPackInfoDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

RealGoodsBeforeBuyingDialog* RealGoodsBeforeBuyingDialog::create()
{
    return makeDialog<RealGoodsBeforeBuyingDialog>();
}

void RealGoodsBeforeBuyingDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // OK lets openRealGoodsBeforeBuyingDialog() go on to the check dialog; cancel drops the
    // purchase there.
    entries.push_back({ "dlg_otoku_note_dlg_otoku_note_1", "button_common_ok_1", RESULT_OK });
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// --- the check ---------------------------------------------------------------------------------------

PackPurchaseCheckDialog* PackPurchaseCheckDialog::create(int purchaseId)
{
    return makeDialogWith<PackPurchaseCheckDialog>(
        [purchaseId](PackPurchaseCheckDialog* dialog) { return dialog->initWithPurchaseId(purchaseId); });
}

// Empties the shared gift rows and deletes the style from makeDaysStyle(). The time number is left
// alone, as it is a child of the art and goes with it.
PackPurchaseCheckDialog::~PackPurchaseCheckDialog()
{
    giftRows().clear();
    delete daysStyle;
}

// Looked up on every call and null when the art lacks the part, so each caller has to test it.
anim::Player* PackPurchaseCheckDialog::body() const
{
    return player != nullptr ? player->getPartPlayer("dlg_otokushop_check") : nullptr;
}

void PackPurchaseCheckDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_otokushop_check", "button_common_cancel_1", RESULT_CANCEL });
    // RESULT_OK is what the list's callback waits for before it calls buy(); this dialog itself
    // purchases nothing.
    entries.push_back({ "dlg_otokushop_check", "button_purchase", RESULT_OK });
}

ListLayer* PackPurchaseCheckDialog::createTableView()
{
    // The data source gets a reference to giftRows(), so it can be made before the rows are
    // fetched; refreshGiftList(false) fills them later and reloads the table.
    return UIBaseLayer::createTableViewOnPart(this, new PackPurchaseCheckDataSource(giftRows()),
        ListLayer::Direction::VERTICAL, "anc_list_item", "scroll_area", body(), 10);
}

// Order matters here: the base init first, then the labels and countdown parts, then the gift
// rows, and last a first update that fills in the time. Missing product data gives an empty name
// and an end date of 0.
bool PackPurchaseCheckDialog::initWithPurchaseId(int id)
{
    purchaseId = id;
    // The set-up succeeds whatever the art holds: missing parts only skip what they carry.
    (void)UiListBaseDialog::init();
    if (tableView != nullptr)
        tableView->setBounceable(false);
    anim::Player* b = body();
    const PurchaseProductInfo* products = info();
    const PackPurchaseProductTermMast* term = products != nullptr ? products->getPackTermOfPurchase(id) : nullptr;
    const std::string name = term != nullptr ? term->packName : "";
    if (b != nullptr)
        b->setPartLabel("ui_systemfont_product_name", name, kBrown, 1, 1,
            static_cast<float>(CommonUtil::getFitFontSizeForPart(b, name, 28, "ui_dummy_systemfont_1")));
    const PackSaleData* sale = products != nullptr ? products->findPackSaleByPurchaseId(id) : nullptr;
    endDate = sale != nullptr ? sale->endDate : 0;
    if (b != nullptr) {
        b->setPartVisible("ui_otoku_daybase_none", false);
        daysStyle = makeDaysStyle(b->getPartPlayer("num_time_num_time_event_1"));
        timeNumber = makeTimeNumber(b->getPartPlayer("num_time_num_time_mission_1"));
        // The limit mark needs a sale that is active now and limited to one purchase, while the
        // end date above comes from the lookup that is not restricted to active sales.
        const PackSaleData* running = products != nullptr ? products->findActivePackSaleByPurchaseId(id) : nullptr;
        b->setPartVisible("ui_otoku_limitbase", running != nullptr && running->limitCount == 1);
        if (products != nullptr && products->getPurchaseProductMast(id) != nullptr)
            priceLabel(b);
    }
    refreshGiftList(false);
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    // Shows the remaining time at once instead of waiting for the first scheduled frame. It needs
    // endDate, daysStyle and timeNumber, so it stays at the end.
    update(0);
    return true;
}

void PackPurchaseCheckDialog::refreshGiftList(bool relayout)
{
    // With relayout the rows are kept and only the cells are refreshed; otherwise the rows are
    // fetched again for purchaseId and the table reloaded.
    if (relayout) {
        if (tableView != nullptr)
            tableView->refreshCells();
        return;
    }
    const PurchaseProductInfo* products = info();
    giftRows() = products != nullptr ? products->getPackCommodityList(purchaseId)
                                     : std::vector<const PackPurchaseProductCommodityMast*>();
    if (tableView != nullptr)
        tableView->reloadData();
}

// Gift rows are only for reading, so a touch does nothing.
void PackPurchaseCheckDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) { }

void PackPurchaseCheckDialog::onEnter()
{
    UiListBaseDialog::onEnter();
    // Makes the engine call update() every frame while the dialog is in the scene, which drives
    // the countdown.
    scheduleUpdate();
}

void PackPurchaseCheckDialog::update(float dt)
{
    UiListBaseDialog::update(dt);
    const packtime::Remaining left = packtime::remainingOf(endDate, nowMs());
    anim::Player* b = body();
    if (left.days >= 1) {
        if (timeNumber != nullptr)
            timeNumber->setVisible(false);
        // From 99 days on no figure is given: the label is emptied and "ui_otoku_daybase_none" is
        // shown instead. With 40 days left the label carries 40 and that part is hidden.
        const bool none = left.days >= 99;
        showDays(daysStyle, none ? std::string() : daysText(left.days));
        if (b != nullptr)
            b->setPartVisible("ui_otoku_daybase_none", none);
        return;
    }
    // On the last day the days text is cleared and the clock takes over, until less than one
    // second is left and it is hidden too.
    showDays(daysStyle, "");
    if (timeNumber != nullptr) {
        timeNumber->setVisible(left.numberShown);
        if (left.numberShown)
            timeNumber->setNumber(left.hhmmss);
    }
}
