/*
 * Fills the gift box dialogs from gift values: an init opens the layout, then looks up parts by
 * name and sets their icons, numbers, texts and visibility. A missing gift part ends the filling
 * early but still counts as success, so the dialog opens with less on it. What was received is
 * announced to the rest of the game through named custom events. The receive-all dialog first
 * folds its gifts into summary rows, and its list source reads those rows by reference, so they
 * must be ready before the table is built and must outlive the source.
 */
#include "game/ui/GiftDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBox.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/PictureIconSprite.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

namespace {

const engine::Color3B kTextColor(124, 97, 74);

// These ids choose the coin layout, the six-digit amount part and the coin events, so the layout,
// part and button lookups all have to agree on them.
bool isCoin(int commodityId)
{
    return commodityId == 501 || commodityId == 511;
}

bool isBoardGameItem(int commodityId)
{
    // Both ends of the range count: 7006 matches, 7007 does not.
    return (commodityId >= 7000 && commodityId <= 7006) || commodityId == 7100;
}

std::string text(const std::string& key)
{
    return uirole::textSource().getText(key);
}

// The digit count of a gift's amount part: gift tickets run to five digits, other goods to four.
int digitCountFor(int commodityId, int number)
{
    // Tickets get at least three digits: 50 gives 3, 1500 gives 4 and 12000 gives 5. Other goods
    // start at two: 7 gives 2, 150 gives 3 and 2500 gives 4. Larger amounts stay at the last
    // count.
    if (commodityId == 920)
        return number < 1000 ? 3 : number < 10000 ? 4 : 5;
    return number < 100 ? 2 : number < 1000 ? 3 : 4;
}

} // namespace

namespace giftevents {

void post(const char* name)
{
    // Null and empty names are dropped here, so the empty string updateEventOf returns for a
    // commodity without an event can be passed straight in.
    if (name != nullptr && *name != '\0')
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

const char* updateEventOf(int commodityId)
{
    switch (commodityId) {
    case 101:
    case 109:
    case 110:
    case 111:
        return "event_UpdateClover";
    case 501:
    case 511:
        return "event_UpdateCoin";
    case 502:
    case 512:
        return "event_UpdateRuby";
    case 6000:
    case 6010:
    case 6011:
        return "event_UpdateDinnerTicket";
    default:
        return isBoardGameItem(commodityId) ? "event_UpdateSugorokuItem" : "";
    }
}

} // namespace giftevents

void setGiftSenderIcon(anim::Player* player, const GiftValue& gift)
{
    if (player == nullptr)
        return;
    int source = 0;
    std::string url;
    uirole::IconServices* icons = uirole::iconServices();
    // The sender's own picture needs three things: icon services, a sender id on the gift and a
    // successful lookup. The source and url it takes are not read afterwards; only the yes or no
    // matters.
    if (icons != nullptr && !gift.sendPlayerId.empty() && icons->findFriendPicture(gift.sendPlayerId, source, url)) {
        CommonUtil::PlayerPicture who;
        who.playerId = gift.sendPlayerId;
        who.pictureId = gift.pictureId;
        who.pictureType = gift.pictureIdFlg;
        CommonUtil::setPlayerIcon(player, who, nullptr);
        return;
    }
    CommonUtil::showUserIcon(player, gift.pictureId, gift.pictureIdFlg);
    player->hidePartImage("ui_medal_dummy");
}

// --- the gift family ---------------------------------------------------------------------------

bool GiftBaseDialog::initWithGiftboxData(const GiftValue& gift)
{
    // Stored before the base init, so an override that reads giftData.commodityId during it, such
    // as getAnimationName, sees this gift and not the default id 0.
    giftData = gift;
    hasGift = true;
    if (!BaseDialog::init())
        return false;
    anim::Player* part = player != nullptr ? player->getPartPlayer(getGiftPartName()) : nullptr;
    // Without the part the dialog still opens, but it shows no icon or amount and none of the get
    // events below are posted.
    if (part == nullptr) {
        engine::log("%s: no gift part \"%s\" in \"%s\"", "GiftBaseDialog", getGiftPartName().c_str(),
            getAnimationName().c_str());
        return true;
    }
    const int id = gift.commodityId;
    CommonUtil::setRewardIcon(part, "ui_gifticon", id, gift.paramId, false, false, false);
    // The icon and the count say how many; the name over them says of what.
    if (part->getPart("systemfont_name") != nullptr)
        if (uirole::IconServices* icons = uirole::iconServices())
            if (const std::string name = icons->getRewardName(id, gift.paramId); !name.empty())
                part->setPartLabel("systemfont_name", name, engine::Color3B(124, 97, 74), 1, 1, 26);
    if (isCoin(id)) {
        CommonUtil::addNumberSprite(part->getPartPlayer("num_set_right_num_6digit_1"), gift.number, 4);
    } else {
        const int chosen = digitCountFor(id, gift.number);
        // Shows one amount part and hides the rest; n covers the whole 2 to 5 range that
        // digitCountFor can return. For 150 of id 101 only the three-digit part stays visible.
        for (int n = 2; n <= 5; ++n) {
            const std::string name = "num_set_right_num_" + std::to_string(n) + "digit_1";
            part->setPartVisible(name, n == chosen);
            if (n == chosen)
                CommonUtil::addNumberSprite(part->getPartPlayer(name), gift.number, 4);
        }
    }
    // At most one event is posted per gift. A clover id with gift type 13 matches no branch and
    // posts nothing. Clover goes through the virtual playGetClover so a subclass can send a
    // different event.
    if (id == 6000 || id == 6010 || id == 6011)
        giftevents::post("event_PlayGetDinnerTicket");
    else if (isBoardGameItem(id))
        giftevents::post("event_UpdateSugorokuItem");
    else if ((id == 101 || (id >= 109 && id <= 111)) && gift.type != 13)
        playGetClover();
    else if (isCoin(id))
        giftevents::post("event_PlayGetCoin");
    else if (id == 502 || id == 512)
        giftevents::post("event_PlayGetRuby");
    return true;
}

void GiftBaseDialog::playGetClover()
{
    giftevents::post("event_PlayGetClover");
}

GiftGetDialog* GiftGetDialog::create(const GiftValue& gift)
{
    return makeDialogWith<GiftGetDialog>([&gift](GiftGetDialog* dialog) { return dialog->initWithGiftboxData(gift); });
}

std::string GiftGetDialog::getAnimationName() const
{
    // Tests the same ids as giftPartOf; a commodity given its own layout here needs its own part
    // name there too.
    if (isCoin(giftData.commodityId))
        return "dlg_giftlist_get_coin";
    return giftData.commodityId == 920 ? "dlg_giftlist_get_giftticket" : "dlg_giftlist_get";
}

// NOTE: every other commodity's part is spelt with a double l.
const char* GiftGetDialog::giftPartOf(int commodityId)
{
    // Both the gift part and the OK button take their part name from here, so the button sits on
    // the part that shows the gift. The name has to match the layout's spelling.
    if (isCoin(commodityId))
        return "dlg_giftlist_get_coin";
    return commodityId == 920 ? "dlg_giftlist_get_giftticket" : "dlg_giftllist_get";
}

std::string GiftGetDialog::getGiftPartName() const
{
    return giftPartOf(giftData.commodityId);
}

void GiftGetDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ giftPartOf(giftData.commodityId), "button_common_ok_1", RESULT_OK });
}

void GiftGetDialog::opened()
{
    setActive(true);
}

void GiftGetDialog::closed()
{
    GiftBaseDialog::closed();
    // Posted after the base class has done its closing work, so listeners run last.
    giftevents::post("event_CloseDialogGiftGet");
}

GiftGetPresentDialog* GiftGetPresentDialog::create(const GiftValue& gift)
{
    return makeDialogWith<GiftGetPresentDialog>(
        [&gift](GiftGetPresentDialog* dialog) { return dialog->initWithGiftboxData(gift); });
}

bool GiftGetPresentDialog::initWithGiftboxData(const GiftValue& gift)
{
    if (!GiftBaseDialog::initWithGiftboxData(gift))
        return false;
    // This is the same part the base init has just filled with the icon, name and amount. What
    // follows adds a one-digit amount, the sender's icon and two lines of text, each line skipped
    // on its own if its slot is missing.
    anim::Player* part = player != nullptr ? player->getPartPlayer("dlg_giftlist_getsend") : nullptr;
    if (part == nullptr)
        return true;
    CommonUtil::addNumberSprite(part->getPartPlayer("num_set_right_num_1digit_1"), gift.number, 4);
    setGiftSenderIcon(part, gift);
    const std::string line1 = uitext::format(text("LS_MSG_FORMAT_GIFT_REPAYMENT_0"), { gift.displayName });
    if (engine::Node* slot = part->getPart("systemfont_1"))
        if (engine::Node* box = CommonUtil::createEditBox(line1, engine::Vec2(0, 0.5f), kTextColor, 22))
            slot->addChild(box);
    if (engine::Node* slot = part->getPart("systemfont_2"))
        if (engine::Label* label
            = CommonUtil::createLabel(text("LS_MSG_FORMAT_GIFT_REPAYMENT_1"), engine::Vec2(0, 0.5f), kTextColor, 22))
            slot->addChild(label);
    part->setPartVisible("button_all_send_2", false);
    return true;
}

void GiftGetPresentDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* part = "dlg_giftlist_getsend";
    entries.push_back({ part, "button_all_send_1", RESULT_OK });
    // Gives the same result as the first send button; initWithGiftboxData hides this one.
    entries.push_back({ part, "button_all_send_2", RESULT_OK });
    entries.push_back({ part, "button_common_cancel_1", RESULT_CANCEL });
}

void GiftGetPresentDialog::playGetClover()
{
    // Reached from the base init through the virtual call, so a clover gift in this dialog posts
    // this event in place of event_PlayGetClover.
    giftevents::post("event_PlayGetClover2");
}

void GiftNoticeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The part comes from the subclass because it can differ from the animation name:
    // GiftFailGetItemDialog plays dlg_giftlist_fail_item but has its button on dlg_giftlist_get.
    entries.push_back({ getButtonPartName(), "button_common_ok_1", RESULT_OK });
}

void GiftAskGetAllDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* part = "dlg_giftlist_all_ask";
    entries.push_back({ part, "button_common_ok_1", RESULT_OK });
    entries.push_back({ part, "button_common_cancel_1", RESULT_CANCEL });
}

GiftFailBridgeWaitLimitDialog* GiftFailBridgeWaitLimitDialog::create(std::uint64_t giftboxSeq, long long intervalDate)
{
    return makeDialogWith<GiftFailBridgeWaitLimitDialog>(
        [=](GiftFailBridgeWaitLimitDialog* dialog) { return dialog->initWithGiftboxSeq(giftboxSeq, intervalDate); });
}

BeginnerGiftFailBridgeWaitLimitDialog* BeginnerGiftFailBridgeWaitLimitDialog::create(
    std::uint64_t giftboxSeq, long long intervalDate)
{
    // Shares the parent's init, where the overridden getButtonPartName leads to this layout's own
    // part.
    return makeDialogWith<BeginnerGiftFailBridgeWaitLimitDialog>([=](BeginnerGiftFailBridgeWaitLimitDialog* dialog) {
        return dialog->initWithGiftboxSeq(giftboxSeq, intervalDate);
    });
}

long long GiftFailBridgeWaitLimitDialog::remainingSeconds(long long intervalDate, long long now)
{
    // Both times are in milliseconds and the result is rounded down: 61500 left gives 61, 999
    // gives 0, and a date already past gives 0 as well.
    const long long left = intervalDate - now;
    return left < 1000 ? 0 : left / 1000;
}

bool GiftFailBridgeWaitLimitDialog::initWithGiftboxSeq(std::uint64_t giftboxSeq, long long intervalDate)
{
    // Only the sequence number is known here, so hasGift stays false and the other fields of
    // giftData keep their defaults.
    giftData.giftboxSeq = giftboxSeq;
    if (!BaseDialog::init())
        return false;
    anim::Player* part = player != nullptr ? player->getPartPlayer(getButtonPartName()) : nullptr;
    if (part == nullptr)
        return true;
    if (intervalDate != 0) {
        const long long seconds = remainingSeconds(intervalDate, uirole::serverClock().getServerTime());
        if (NumberSpriteCell* cell = CommonUtil::makeNumberSpriteOfType(
                part->getPartPlayer("num_time_num_time_friend_1"), 5, CommonUtil::secondsToHhmmss(seconds), 6)) {
            part->getPartPlayer("num_time_num_time_friend_1")->addChild(cell);
            cell->setVisible(true);
        }
        part->setPartVisible("num_time_num_time_friend_1", true);
    } else {
        // With no interval the caption and the digits are both hidden, so no empty timer is shown.
        part->setPartVisible("ui_txt_time_bridge", false);
        part->setPartVisible("num_time_num_time_friend_1", false);
    }
    return true;
}

void AfterReleasingQuroBookDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "qr_scan_release", "button_common_ok_1", RESULT_OK });
}

// --- receive-all summary -----------------------------------------------------------------------

std::vector<RewardValue> GiftGetAllDialog::summarize(
    const std::vector<GiftValue>& received, const std::function<void(int commodityId)>& onNewKind)
{
    // Each gift is looked up among the rows so far, which keeps first-seen order. Gifts of 2 of id
    // 101, 100 of id 501 and 3 more of id 101, all with param id 0, give two rows: 101 with 5,
    // then 501 with 100.
    std::vector<RewardValue> rows;
    for (const GiftValue& gift : received) {
        RewardValue* row = nullptr;
        for (RewardValue& entry : rows)
            if (entry.commodityId == gift.commodityId && entry.paramId == gift.paramId)
                row = &entry;
        if (row == nullptr) {
            rows.push_back({ gift.commodityId, gift.paramId, 0 });
            // This pointer is good only for the current gift, since a later push_back may move the
            // rows; it is looked up afresh on each pass.
            row = &rows.back();
            // Called per row, not per commodity: one commodity with two param ids makes two rows
            // and two calls.
            if (onNewKind)
                onNewKind(gift.commodityId);
        }
        row->amount += gift.number;
    }
    return rows;
}

GiftGetAllDialog* GiftGetAllDialog::create(const std::vector<GiftValue>& received)
{
    return makeDialogWith<GiftGetAllDialog>(
        [&received](GiftGetAllDialog* dialog) { return dialog->initWithGifts(received); });
}

GiftGetAllDialog::~GiftGetAllDialog() = default;

bool GiftGetAllDialog::initWithGifts(const std::vector<GiftValue>& received)
{
    // Done before the base init so a table created during it finds its rows. Summarizing also
    // posts the header update events, so they go out even if the init then fails.
    rows = summarize(received, [](int commodityId) { giftevents::post(giftevents::updateEventOf(commodityId)); });
    if (!UiListBaseDialog::init())
        return false;
    // createTableView returns null when the layout lacks the host part; the dialog then opens
    // without a list or scroll bar.
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    return true;
}

void GiftGetAllDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

ListLayer* GiftGetAllDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_giftget_list_dlg_giftget_l_1") : nullptr;
    if (host == nullptr)
        return nullptr;
    host->update(0);
    // The source refers to this dialog's rows and does not copy them, so rows must not be changed
    // while the table can still ask for cells.
    return UIBaseLayer::createTableView(this, new GiftGetListDataSource(rows), ListLayer::Direction::VERTICAL, host);
}

std::int64_t GiftGetListDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(_rows.size());
}

engine::Size GiftGetListDataSource::cellSizeForTable(TableView*)
{
    return engine::Size(580, 100);
}

void GiftGetListDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index. A bad index leaves the cell untouched.
    if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
        return;
    const RewardValue& row = _rows[static_cast<size_t>(index)];
    CommonUtil::setRewardIcon(player, "ui_gifticon_coin", row.commodityId, row.paramId, false, false, false);
    // The summed amount goes into the six-digit part for any commodity, unlike the single-gift
    // dialog, which picks a part by digit count.
    CommonUtil::addNumberSprite(player->getPartPlayer("num_set_right_num_6digit_1"), row.amount, 4);
}

// --- event character's clover notice ----------------------------------------------------------

EventGiftGetNpcCloverDialog* EventGiftGetNpcCloverDialog::create(const NpcCloverNotice& notice)
{
    return makeDialogWith<EventGiftGetNpcCloverDialog>(
        [&notice](EventGiftGetNpcCloverDialog* dialog) { return dialog->initWithNotice(notice); });
}

bool EventGiftGetNpcCloverDialog::initWithNotice(const NpcCloverNotice& notice)
{
    if (!BaseDialog::init())
        return false;
    anim::Player* part = player != nullptr ? player->getPartPlayer("dlg_giftget_npc_clover_") : nullptr;
    if (part == nullptr)
        return true;
    part->setPartVisible("ch_dummy_r", false);
    if (anim::Player* icon = part->getPartPlayer("set_usericon_usericon_2"))
        if (engine::Node* picture = PictureIconSprite::createIconSprite(notice.npcId, 3))
            icon->addChildToPart("user_icon", picture, 0);
    const std::string name = notice.npcName.empty() ? "     " : notice.npcName;
    std::string line1 = uitext::format(text("LS_MSG_FORMAT_GIFT_NPC_PRESENT_0"), { name });
    std::string line2 = text("LS_MSG_FORMAT_GIFT_NPC_PRESENT_1");
    // For language id 2 the line with the character's name moves to systemfont_2. The swap must
    // come before the loop, whose pairs take copies of both strings.
    if (uirole::textSource().getLangId() == 2)
        std::swap(line1, line2);
    for (const auto& [slot, line] : { std::pair<const char*, std::string> { "systemfont_1", line1 },
             std::pair<const char*, std::string> { "systemfont_2", line2 } })
        if (engine::Label* label = part->setPartLabel(slot, line, kTextColor, 0, 1, 22))
            label->enableOutline(engine::Color4B(255, 255, 255, 255), 3);
    // The amount is fixed at 1, as the notice carries no number.
    CommonUtil::addNumberSprite(part->getPartPlayer("num_set_right_num_2digit_1"), 1, 4);
    // eventEndDate is read only while the event is held; otherwise its value does not matter.
    if (notice.eventHeld)
        CommonUtil::setEndDate(part, notice.eventEndDate, nullptr, 28);
    return true;
}

void EventGiftGetNpcCloverDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}
