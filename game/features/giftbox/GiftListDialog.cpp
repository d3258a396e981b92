/*
 * Shows the player's gifts as rows, receives them singly or all at once, and turns each result
 * code into a follow-up dialog. The rows are copies held in gifts, which the table's data source
 * reads by reference, so refreshes refill that vector in place. A tap switches the dialog
 * inactive, checks the gift's status locally, then sends a request whose answer goes to
 * onGetGiftSucceed or onGetGiftFail. Flows mostly end by posting event_UpdateGiftBox, whose
 * listener runs refreshList. Request answers can outlive the dialog, so their callbacks test the
 * _alive handle before touching it, and paths that end without opening a dialog have to switch it
 * active again.
 */
#include "game/features/giftbox/GiftListDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/giftbox/GiftListDataSource.h"
#include "game/features/giftbox/GiftValues.h"
#include "game/features/giftbox/GiftboxText.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// Used for the stock line alone; the number of rows is not cut to it.
constexpr int kCapacity = 999;
const engine::Color3B kHeadingColor(176, 122, 76);

PlayerInfo* playerInfo()
{
    return PlayerInfo::getInstance();
}

using giftbox::text;

// Writes tutorialId only while a tutorial plays, so callers start it at 0. A tutorial that plays
// without a current step still gives true, with id 0.
bool tutorialPlaying(int* tutorialId = nullptr)
{
    uirole::Tutorials& tutorials = uirole::tutorials();
    uirole::TutorialStep step;
    if (!tutorials.isPlaying())
        return false;
    if (tutorialId != nullptr)
        *tutorialId = tutorials.getCurrentStep(step) ? step.tutorialId : 0;
    return true;
}

void postEvent(const char* name)
{
    giftevents::post(name);
}

// The old children go first, so repeated calls replace the text instead of stacking labels. An
// empty line therefore still clears what the slot showed.
void replaceLabel(anim::Player* page, const char* part, const std::string& line, float size)
{
    engine::Node* slot = page != nullptr ? page->getPart(part) : nullptr;
    if (slot == nullptr)
        return;
    slot->removeAllChildren();
    if (engine::Label* label = CommonUtil::createLabel(line, engine::Vec2(0, 0.5f), kHeadingColor, size))
        slot->addChild(label);
}

} // namespace

GiftListDialog* GiftListDialog::create()
{
    return makeDialog<GiftListDialog>();
}

GiftListDialog::~GiftListDialog() = default;

bool GiftListDialog::init()
{
    // The rows are copied before the base init runs, since the table's data source is built over
    // this vector and reads its size and records from there.
    gifts.clear();
    if (PlayerInfo* info = playerInfo())
        for (const GiftboxData* gift : info->getSortedGiftList())
            gifts.push_back(*gift);
    // The box now shows every gift, the event characters' clovers among them.
    if (EventInfo* events = EventInfo::getInstance())
        events->clearNpcCloverGiftQueue();
    if (!UiListBaseDialog::init())
        return false;
    anim::Player* holder = page();
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    // Both empty-box parts start hidden; refreshList shows them once it knows whether there are
    // rows.
    if (holder != nullptr) {
        holder->setPartVisible("ui_txt_giftbox_empty", false);
        holder->setPartVisible("ui_img_fail", false);
        makeButton(holder, "button_all_get_all", [this](anim::CustomSprite*) { onGetAllTapped(); });
    }
    // The way back for the flows below: they post this event when a gift has been dealt with,
    // rather than calling refreshList themselves.
    eventManager.addListenerWithFlag(
        "event_UpdateGiftBox", [this](engine::EventCustom*) { refreshList(); }, false);
    updateStockLabel();
    // The text is split over two label slots. With a single line the second slot is blanked, and
    // with none both are, so no index is read past the end.
    std::vector<std::string> lines = CommonUtil::split(text("LS_TEXT_GIFTLIST_HOKAN_TEXT"), false);
    replaceLabel(holder, "systemfont_2", lines.empty() ? std::string() : lines[0], 26);
    replaceLabel(holder, "systemfont_3", lines.size() > 1 ? lines[1] : std::string(), 26);
    return true;
}

void GiftListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

anim::Player* GiftListDialog::page()
{
    return player != nullptr ? player->getPartPlayer("dlg_giftlist_dlg_giftlist_1") : nullptr;
}

// The data source keeps a reference to gifts, not a copy. The vector may be refilled but has to
// stay the same object for as long as the table draws from it.
ListLayer* GiftListDialog::createTableView()
{
    anim::Player* host = page();
    if (host == nullptr)
        return nullptr;
    host->update(0);
    return UIBaseLayer::createTableView(this, new GiftListDataSource(gifts), ListLayer::Direction::VERTICAL, host);
}

// Wraps a callback that takes no arguments. The closure holds a weak handle, so waiting for an
// answer does not prolong the dialog's life. The dialog counts as gone when the handle has expired
// or when the pointer inside it is null.
std::function<void()> GiftListDialog::whileAlive(const std::function<void()>& fn)
{
    std::weak_ptr<BaseWnd*> self = _alive;
    return [self, fn] {
        const std::shared_ptr<BaseWnd*> alive = self.lock();
        if (alive == nullptr || *alive == nullptr) {
            engine::log("GiftListDialog: an answer after the gift box closed; ignored");
            return;
        }
        fn();
    };
}

void GiftListDialog::opened()
{
    refreshList();
    // The first gift with commodity 5000 brings up its address dialog as soon as the box opens,
    // without a tap on its row. Further ones wait for their own button.
    const auto realGoods
        = std::find_if(gifts.begin(), gifts.end(), [](const GiftboxData& gift) { return gift.commodityId == 5000; });
    if (realGoods != gifts.end())
        openRealGoodsAddressDialog(*realGoods);
    setActive(true);
    int tutorialId = 0;
    if (tutorialPlaying(&tutorialId))
        playTutorial(tutorialId);
}

// Received gifts and recorded failures are dropped from PlayerInfo first, so the fresh copies hold
// only what is left. Without PlayerInfo the old rows stay. The table reload and the stock line
// come last because both depend on the new contents of gifts.
void GiftListDialog::refreshList()
{
    if (PlayerInfo* info = playerInfo()) {
        info->removeReceivedGifts();
        info->clearGiftFailList();
        gifts.clear();
        for (const GiftboxData* gift : info->getSortedGiftList())
            gifts.push_back(*gift);
    }
    if (anim::Player* holder = page()) {
        holder->setPartVisible("ui_txt_giftbox_empty", gifts.empty());
        holder->setPartVisible("ui_img_fail", gifts.empty());
    }
    if (tableView != nullptr)
        tableView->reloadKeepingTop();
    refreshScrollBar();
    updateStockLabel();
}

void GiftListDialog::updateStockLabel()
{
    // With 12 rows the values put into the text are 12 and 999.
    const std::string line
        = uitext::format(text("LS_TEXT_GIFTLIST_HOKAN_NUM"), { static_cast<int>(gifts.size()), kCapacity });
    replaceLabel(page(), "systemfont_1", line, 26);
}

void GiftListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr)
        return;
    // The part name is copied and then cleared on the cell, so a later touch that hits no button
    // does not repeat this one.
    const std::string name = row->touchedPartName;
    row->touchedPartName.clear();
    if (name.empty())
        return;
    touchRowButton(row->getIdx(), name);
}

// Entry point for both row buttons. Taps are ignored while the dialog is inactive, which keeps a
// second request from starting while one is under way, and an index outside the rows is dropped
// before it is used.
void GiftListDialog::touchRowButton(std::int64_t index, const std::string& partName)
{
    if (!isActive() || index < 0 || index >= static_cast<std::int64_t>(gifts.size()))
        return;
    // A copy, not a reference: the callbacks below run after the answer, when a refresh may
    // already have replaced the vector's elements.
    const GiftboxData gift = gifts[static_cast<size_t>(index)];
    PlayerInfo* info = playerInfo();
    if (info == nullptr)
        return;
    if (partName == "button_all_send_1") {
        setActive(false);
        // Whatever the receipt's verdict, the request is answered.
        const auto reply
            = whileAlive([this, gift] { reqReplyGift(gift, [](EResultCode) { postEvent("event_UpdateGiftBox"); }); });
        // The receipt is requested first and the reply follows in its callback, whichever code
        // comes back. The reply ends by posting the event that redraws the list.
        info->reqGetGift([reply](EGiftResultCode) { reply(); }, gift.giftboxSeq);
        return;
    }
    if (partName != "button_all_get_1")
        return;
    int tutorialId = 0;
    const bool tutorial = tutorialPlaying(&tutorialId);
    // In tutorial 10301 only gifts of type 10 react. During a tutorial with another id this test
    // lets every type through.
    if (tutorial && tutorialId == kGiftboxTutorialId && gift.type != 10)
        return;
    setActive(false);
    // Checked before any request is sent. 22 is the go-ahead here and also the success code of the
    // request's answer; any other value goes straight to the failure dialogs.
    const EGiftResultCode code = info->getGiftReceiveStatus(gift.giftboxSeq);
    if (code != 22) {
        onGetGiftFail(gift, code);
        return;
    }
    if (tutorial)
        postEvent("event_ButtonTapCallback");
    // Commodities 621 and 631 to 633 need a character and 5000 needs an address, so their requests
    // wait for a further dialog. Everything else is requested at once.
    switch (gift.commodityId) {
    case 631:
    case 632:
    case 633:
    case 621:
        receiveWithItemChoice(gift);
        return;
    case 5000:
        openRealGoodsAddressDialog(gift);
        return;
    default:
        break;
    }
    // whileAlive wraps only callbacks without arguments. This answer carries a result code, so the
    // same liveness test is written out here.
    info->reqGetGift(
        [this, gift, alive = std::weak_ptr<BaseWnd*>(_alive)](EGiftResultCode result) {
            const auto self = alive.lock();
            if (self == nullptr || *self == nullptr)
                return;
            if (result == 22) {
                onGetGiftSucceed(gift, [](EResultCode) { postEvent("event_UpdateGiftBox"); });
                return;
            }
            // The failure records are cleared after this call, not before: for codes 29 and 31
            // onGetGiftFail reads the gift's intervalDate from them and would otherwise find 0.
            onGetGiftFail(gift, result);
            if (PlayerInfo* current = playerInfo())
                current->clearGiftFailList();
        },
        gift.giftboxSeq);
}

// Power-up and score-up items first let the player choose the character they go to.
void GiftListDialog::receiveWithItemChoice(const GiftboxData& gift)
{
    // Of the four commodities sent here, 621 gives false and 631, 632 and 633 give true. The flag
    // picks both the choice dialog and the result dialog.
    const bool scoreUp = gift.commodityId != 621;
    engine::ValueMap args;
    args["commodityId"] = engine::Value(gift.commodityId);
    args["offsetY"] = engine::Value(scoreUpListOffset);
    // The gift is requested only after the choice closes with RESULT_OK. Any other close sends
    // nothing, so the gift stays in the box.
    const auto onChosen = [this, gift, scoreUp](EResultCode result) {
        if (result != RESULT_OK)
            return;
        PlayerInfo* info = playerInfo();
        if (info == nullptr)
            return;
        info->reqGetGift(
            [this, scoreUp, alive = std::weak_ptr<BaseWnd*>(_alive)](EGiftResultCode code) {
                const auto self = alive.lock();
                if (self == nullptr || *self == nullptr)
                    return;
                // A refusal here does not pass through onGetGiftFail; it only posts
                // event_PlusBtnEnable.
                if (code != 22) {
                    postEvent("event_PlusBtnEnable");
                    return;
                }
                setActive(false);
                PlayerInfo* current = playerInfo();
                // The chosen id is read into a local now because done resets the stored one to 0.
                // The result dialog works from this copy.
                const int quroId = current != nullptr ? current->getGiftParamId() : 0;
                const auto done = [this](int) {
                    if (PlayerInfo* after = playerInfo())
                        after->setGiftParamId(0);
                    postEvent("event_UpdateGiftBox");
                    postEvent("event_PlusBtnEnable");
                    setActive(true);
                };
                // Both result displays finish through done, so the stored id is reset, the list
                // refreshed and the dialog reactivated on either route.
                if (scoreUp) {
                    engine::ValueMap levelUp;
                    levelUp["quroId"] = engine::Value(quroId);
                    openFeatureDialog("ZqlistLevelUpDialog", levelUp, [done](EResultCode r) { done(r); });
                } else {
                    CommonUtil::onPowerupQuroSucceed(this, quroId, done);
                }
            },
            gift.giftboxSeq);
    };
    openFeatureDialog(scoreUp ? "ScoreUpListDialog" : "PowerUpDialog", args, onChosen);
}

// If the dialog can't be created, onClose runs immediately, before this method returns, with
// RESULT_CANCEL. Callers see the same thing as a cancelled dialog: receiveWithItemChoice, for
// example, then requests nothing.
void GiftListDialog::openFeatureDialog(
    const std::string& name, const engine::ValueMap& args, const CloseCallback& onClose)
{
    BaseDialog* dialog = createFeatureDialog(name, args);
    if (dialog == nullptr) {
        engine::log("GiftListDialog: no %s; going on as after a close", name.c_str());
        setActive(true);
        if (onClose)
            onClose(RESULT_CANCEL);
        return;
    }
    openDialogOnTop(dialog, onClose);
}

// Only types 12 and 17 can be answered. Commodity 701 then qualifies outright, while 101 also
// needs FriendInfo to allow a clover for that sender. So type 12 with 701 gives true, and type 10
// with 701 gives false.
bool GiftListDialog::canReplyGift(const GiftboxData& gift)
{
    if (gift.type != 12 && gift.type != 17)
        return false;
    if (gift.commodityId == 701)
        return true;
    const FriendInfo* friends = FriendInfo::getInstance();
    return gift.commodityId == 101 && friends != nullptr && friends->canPresentClover(gift.sendPlayerId);
}

// Picks one of three endings: an offer to reply, the character display for commodity 801, or the
// plain get dialog. The callback is handed on in each, so the caller's refresh follows whichever
// is taken.
void GiftListDialog::onGetGiftSucceed(const GiftboxData& gift, const CloseCallback& callback)
{
    if (canReplyGift(gift)) {
        // RESULT_OK means the player wants to reply, so the callback moves on to the reply
        // request. Any other result ends the flow here and goes to the callback unchanged.
        openDialogOnTop(GiftGetPresentDialog::create(toGiftValue(gift)), [this, gift, callback](EResultCode result) {
            if (result == RESULT_OK)
                reqReplyGift(gift, callback);
            else if (callback)
                callback(result);
        });
        return;
    }
    if (gift.commodityId == 801) {
        CommonUtil::onGetQuro(this, gift.quroId, [callback](int result) {
            if (callback)
                callback(static_cast<EResultCode>(result));
        });
        return;
    }
    BaseDialog* dialog = GiftGetDialog::create(toGiftValue(gift));
    // The gift has already been received, so a missing dialog still reports RESULT_OK and the
    // refresh goes ahead.
    if (dialog == nullptr) {
        setActive(true);
        if (callback)
            callback(RESULT_OK);
        return;
    }
    openDialogOnTop(dialog, callback);
}

// A clover of type 12 or 17 is answered by the sender's id alone; anything else goes out as a
// whole gift, and the kind in the answer selects the closing dialog. Without FriendInfo the dialog
// is reactivated and the callback gets RESULT_CANCEL.
void GiftListDialog::reqReplyGift(const GiftboxData& gift, const CloseCallback& callback)
{
    FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr) {
        setActive(true);
        if (callback)
            callback(RESULT_CANCEL);
        return;
    }
    setActive(false);
    if ((gift.type == 12 || gift.type == 17) && gift.commodityId == 101) {
        friends->reqPresentCloverAsReply(gift.sendPlayerId,
            whileAlive([this, callback] { openFeatureDialog("CloverReplyDoneDialog", {}, callback); }), true);
        return;
    }
    friends->reqReplyGift(
        &gift, [this, callback, alive = std::weak_ptr<BaseWnd*>(_alive)](PlayerToPlayerSendData::ESendType kind) {
            const auto self = alive.lock();
            if (self == nullptr || *self == nullptr)
                return;
            // A request other than a clover's is answered with a key.
            openFeatureDialog(kind == PlayerToPlayerSendData::SEND_TYPE_REPLY_GIFT_OTHER ? "MapUnlockReplyDoneDialog"
                                                                                         : "CloverReplyDoneDialog",
                {}, callback);
        });
}

// Serves both the local check and the server's answer. Codes 24, 27, 32, 35, 36 and -1 decide by
// themselves; for the rest the commodity decides. The caller has switched the dialog inactive, so
// every branch that shows nothing must switch it back on or the rows stop reacting.
void GiftListDialog::onGetGiftFail(const GiftboxData& gift, EGiftResultCode code)
{
    const auto activate = [this](EResultCode) { setActive(true); };
    BaseDialog* dialog = nullptr;
    switch (code) {
    case 24:
        openExpiredDialog();
        return;
    case 27:
        dialog = AfterReleasingQuroBookDialog::create();
        break;
    case 32:
        openFeatureDialog("MaintenanceBeforeDialog", {}, nullptr);
        return;
    case 35:
        dialog = GiftNotReceiveTicketDialog::create();
        break;
    case 36:
        dialog = GiftFailGetCloverEndlessDialog::create();
        break;
    case -1:
        // No answer came: nothing was refused, so nothing claims a limit.
        engine::log(
            "GiftListDialog: no answer to the receipt of gift %llu", static_cast<unsigned long long>(gift.giftboxSeq));
        setActive(true);
        return;
    default: {
        // The order matters: code 26 is tested on its own only after the listed commodities.
        // Commodity 110 gets the endless clover dialog and 302 the item dialog whatever the code,
        // while an unlisted 500 gets the item dialog for code 26 and just reactivates the box for
        // code 25.
        const int id = gift.commodityId;
        if (id == 101) {
            dialog = GiftFailGetCloverDialog::create();
        } else if ((id >= 109 && id <= 111) || id == 6010 || id == 6011) {
            dialog = GiftFailGetCloverEndlessDialog::create();
        } else if ((id >= 301 && id <= 304) || (id >= 401 && id <= 403) || id == 1101) {
            dialog = GiftFailGetItemDialog::create();
        } else if (id == 6000) {
            dialog = GiftFailGetTicketDialog::create();
        } else if (id == 701) {
            if (code == 25) {
                dialog = GiftFailBridgeUnlockedDialog::create();
                const PlayerData* data = PlayerInfo::getPlayerData();
                const int last = data != nullptr ? data->getLastUnlockedNormalMapId() : 0;
                // One refusal settles the other keys too. If the last unlocked map is 12, keys for
                // maps up to 12 are marked unreceivable and one for map 13 is left alone. Without
                // player data the limit is 0.
                disableKeyGifts([last](const GiftboxData& key) { return key.mapId <= last; });
            } else if (code == 26) {
                dialog = GiftFailBridgeOverflowDialog::create();
                const PlayerData* data = PlayerInfo::getPlayerData();
                // Counts the keys already held for the same map and marks a gift that would take
                // the total above 3. With 2 held, a gift of 1 makes 3 and stays receivable; a gift
                // of 2 makes 4 and is marked.
                disableKeyGifts([data](const GiftboxData& key) {
                    int held = 0;
                    if (data != nullptr)
                        for (const PlayerMapUnlockKeyData& owned : data->getMapUnlockKeys())
                            held += owned.mapId == key.mapId ? 1 : 0;
                    return held + key.number > 3;
                });
            } else if (code == 29 || code == 31) {
                // The map comes from the gift's paramId and its flag selects the beginner dialog;
                // an unknown map gets the ordinary one. The interval comes from the failure
                // record, or is 0 if there is none.
                const MapInfo* maps = MapInfo::getInstance();
                const MapMast* map = maps != nullptr ? maps->getMapMast(gift.paramId) : nullptr;
                const PlayerInfo* info = playerInfo();
                const GiftboxFailData* failure = info != nullptr ? info->getGiftFailData(gift.giftboxSeq) : nullptr;
                const long long interval = failure != nullptr ? failure->intervalDate : 0;
                BaseDialog* wait = map != nullptr && map->mapUnlockVideoAllowFlag == 1
                    ? static_cast<BaseDialog*>(BeginnerGiftFailBridgeWaitLimitDialog::create(gift.giftboxSeq, interval))
                    : GiftFailBridgeWaitLimitDialog::create(gift.giftboxSeq, interval);
                // This dialog is opened here, not by the shared ending below, because it needs a
                // close callback that reactivates the box.
                openDialogOnTop(wait, activate);
                if (wait == nullptr)
                    setActive(true);
                return;
            } else {
                setActive(true);
                return;
            }
        } else if (code == 26) {
            dialog = GiftFailGetItemDialog::create();
        } else {
            setActive(true);
            return;
        }
        break;
    }
    }
    if (dialog == nullptr) {
        setActive(true);
        return;
    }
    openDialogOnTop(dialog, nullptr);
}

// Applies the test to the key gifts (701) alone; other rows are skipped before it is called.
void GiftListDialog::disableKeyGifts(const std::function<bool(const GiftboxData&)>& unreceivable)
{
    PlayerInfo* info = playerInfo();
    for (GiftboxData& gift : gifts) {
        if (gift.commodityId != 701 || !unreceivable(gift))
            continue;
        // The flag is set twice on purpose: on the copy, so that the visible row changes now, and
        // on PlayerInfo's record, because the next refresh copies the rows from there and would
        // bring the old value back.
        gift.isReceivable = 0;
        if (info != nullptr)
            info->setGiftReceivable(gift.giftboxSeq, 0);
    }
    if (tableView != nullptr)
        tableView->refreshCells();
}

void GiftListDialog::reloadBox(const std::function<void()>& then)
{
    PlayerInfo* info = playerInfo();
    if (info == nullptr)
        return;
    // The box is emptied before the answer comes: the rows are copies, so they stay drawable.
    info->reqGetGiftBoxList([done = whileAlive(then)](HttpData*) { done(); });
}

// An expired gift means the local list is out of date, so it is fetched again. The reload runs
// when the message closes, or directly if the message could not be shown.
void GiftListDialog::openExpiredDialog()
{
    const auto reload = [this](EResultCode) {
        reloadBox([this] {
            postEvent("event_UpdateGiftBox");
            setActive(true);
        });
    };
    if (CommonDialog::showMessage(text("LS_MSG_GIFT_EXPIRED"), text("LS_TEXT_GIFT_BOX"), 0, reload) == nullptr)
        reload(RESULT_OK);
}

// Called from opened() with an element of gifts, which a reload replaces. The gift is therefore
// read only while the arguments are filled, and the close callback does not capture it.
void GiftListDialog::openRealGoodsAddressDialog(const GiftboxData& gift)
{
    engine::ValueMap args;
    args["commodityId"] = engine::Value(gift.commodityId);
    // The numbers travel as doubles, which hold whole numbers exactly up to 2^53
    // (9007199254740992).
    args["giftboxSeq"] = engine::Value(static_cast<double>(gift.giftboxSeq));
    args["limitDate"] = engine::Value(static_cast<double>(gift.limitDate));
    BaseDialog* dialog = createFeatureDialog("RealGoodsAddressDialog", args);
    if (dialog == nullptr) {
        engine::log("GiftListDialog: no RealGoodsAddressDialog; going on as after a close");
        setActive(true);
        return;
    }
    openDialog(
        dialog,
        [this](EResultCode result) {
            // Only RESULT_OK fetches the box again; closing the dialog any other way leaves the
            // rows as they are.
            if (result == RESULT_OK)
                reloadBox([] { postEvent("event_UpdateGiftBox"); });
        },
        0, nullptr);
}

void GiftListDialog::onGetAllTapped()
{
    if (!isActive())
        return;
    PlayerInfo* info = playerInfo();
    // Checked before the question is asked, so the player is not asked to confirm a receipt that
    // would bring nothing.
    if (info == nullptr || !info->hasReceivableGifts()) {
        openDialogOnTop(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    openDialogOnTop(GiftAskGetAllDialog::create(), [this](EResultCode result) {
        if (result == RESULT_OK)
            reqGetGiftAll();
    });
}

// What arrived is read from PlayerInfo's received list, not from the answer itself. Both outcomes,
// a summary or the nothing-received dialog, reload the box only after their dialog closes.
void GiftListDialog::reqGetGiftAll()
{
    PlayerInfo* info = playerInfo();
    if (info == nullptr)
        return;
    setActive(false);
    info->reqGetAllGifts([this, alive = std::weak_ptr<BaseWnd*>(_alive)](HttpData*) {
        const auto self = alive.lock();
        if (self == nullptr || *self == nullptr)
            return;
        PlayerInfo* current = playerInfo();
        std::vector<const GiftboxData*> received;
        if (current != nullptr)
            received = current->getReceivedGiftList();
        const auto reload = [this](EResultCode) { reloadBox([] { postEvent("event_UpdateGiftBox"); }); };
        if (received.empty()) {
            openDialogOnTop(GiftFailGetAllDialog::create(), reload);
            return;
        }
        // Remembers the senders already answered, so several gifts from one friend bring one
        // reply: gifts from A, B and A send replies to A and B only.
        std::vector<std::string> answered;
        FriendInfo* friends = FriendInfo::getInstance();
        for (const GiftboxData* gift : received) {
            if (friends == nullptr || !canReplyGift(*gift)
                || std::find(answered.begin(), answered.end(), gift->sendPlayerId) != answered.end())
                continue;
            // No callback is passed, so the summary opens without waiting for these replies.
            friends->reqPresentCloverAsReply(gift->sendPlayerId, nullptr, false);
            answered.push_back(gift->sendPlayerId);
        }
        // received only points at PlayerInfo's records, so the summary is given converted values
        // before its closing starts the reload.
        openDialogOnTop(GiftGetAllDialog::create(toGiftValues(received)), reload);
    });
}

// For type 2501, the close of the get dialog resumes the tutorial. The id is looked up when the
// event arrives, not captured now, so the step current at that moment is used.
void GiftListDialog::setUpButtonTutorial(int type)
{
    if (type != 2501)
        return;
    eventManager.addListener("event_CloseDialogGiftGet", [this](engine::EventCustom*) {
        int tutorialId = 0;
        if (tutorialPlaying(&tutorialId))
            playTutorial(tutorialId);
    });
}

// sizeIndex is set to 1 even when no part is returned. Type 1001 points at the close button and
// 2501 at a row's get button; other types have no focus here.
anim::CustomSprite* GiftListDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    sizeIndex = 1;
    if (type == 1001)
        return player != nullptr ? player->getPart("button_common_close2_1") : nullptr;
    if (type != 2501)
        return nullptr;
    for (size_t i = 0; i < gifts.size(); ++i) {
        // Finds the first gift of type 10, the one type touchRowButton accepts in tutorial 10301,
        // so the focus falls on a button that reacts. The search stops at that row even if it has
        // no cell player, and the result is then null.
        if (gifts[i].type != 10)
            continue;
        anim::Player* row = getCellPlayer(static_cast<std::int64_t>(i));
        return row != nullptr ? row->getPart("button_all_get_1") : nullptr;
    }
    return nullptr;
}
