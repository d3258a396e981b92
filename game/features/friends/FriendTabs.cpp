/*
 * Runs the friend screen's tab pages: search with recommendations, sent requests, received
 * requests and the invitation. The three list pages share FriendTabList, whose refreshTab() has
 * the page collect player ids; the data source then asks the page for each row's animation,
 * buttons and record. Button touches come back through onRowButton() and become FriendInfo
 * requests, whose answers change the shared friend lists, redraw the page and post an event for
 * another tab. A list page retains itself while an answer or notice is pending. The invitation
 * page has no list; two flags guard its share button, and a weak pointer guards its late
 * callbacks.
 */
#include "game/features/friends/FriendTabs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/ui/UIScale9Sprite.h"
#include "game/api/FriendInfo.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/friends/FriendNoticeDialogs.h"
#include "game/features/friends/FriendRows.h"
#include "game/ui/AlbumSave.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/OpenDialogOnCurrentWnd.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

// Shared by the notices opened from these pages, so they all open at the same depth.
constexpr int kNoticeZOrder = 1000;

void post(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

FriendInfo* friendState()
{
    return FriendInfo::getInstance();
}

std::string text(const std::string& key)
{
    return uirole::textSource().getText(key);
}

void showMessage(const char* messageKey, const char* titleKey)
{
    CommonDialog::showMessage(text(messageKey), text(titleKey), 0, nullptr);
}

using friendrows::isMe;

// Row ids come from the page, and an empty id stands for the heading above the recommendations.
// Each method has to treat that row apart, as it has no player, no buttons and a height of its
// own.
class FriendTabDataSource : public _ListDataSource {
public:
    explicit FriendTabDataSource(FriendTabList* page)
        : _page(page)
    {
    }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        // The heading is 86 high and a player row 120, so a heading with three recommendations
        // takes 86 + 3 * 120 = 446.
        return engine::Size(580, rowAt(index).empty() ? 86 : 120);
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 120); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(_page->rows().size());
    }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        const std::string id = rowAt(index);
        return id.empty() ? "set_txt_frienddata/txt_recommend" : _page->rowAnimation(id);
    }
    void getButtonNames(std::vector<const char*>& names, std::int64_t index) const override
    {
        const std::string id = rowAt(index);
        // With no names given, the heading offers nothing to touch.
        if (id.empty())
            return;
        names.push_back("button_dummy_prof_icon");
        _page->rowButtons(id, names);
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const std::string id = rowAt(index);
        // The heading and a player whose record is gone both end with a null record, and the cell
        // is left as the animation has it.
        const SimplePlayerData* record = id.empty() ? nullptr : _page->findRecord(id);
        if (cell == nullptr || record == nullptr)
            return;
        const FriendInfo* friends = friendState();
        const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr;
        // The own row shows the own record, so a new picture or name shows at once.
        friendrows::showPlayer(cell, isMe(id) && mine != nullptr ? *mine : *record);
        _page->fillButtons(cell, id);
    }

private:
    // An index out of range gives the same empty string as the heading, so callers need just one
    // test.
    std::string rowAt(std::int64_t index) const
    {
        const std::vector<std::string>& rows = _page->rows();
        return index >= 0 && index < static_cast<std::int64_t>(rows.size()) ? rows[static_cast<std::size_t>(index)]
                                                                            : std::string();
    }

    FriendTabList* _page;
};

// Creates a page in two steps and returns it autoreleased: the caller must add it to a parent or
// retain it, or it goes away with the pool. Null means that the allocation or initWithPlayer()
// failed.
template <class Page> Page* makePage(anim::Player* pagePlayer)
{
    // Deriving a local type lets new reach a Page constructor that is protected.
    struct Made : Page { };
    Page* page = new (std::nothrow) Made();
    if (page == nullptr)
        return nullptr;
    if (!page->initWithPlayer(pagePlayer)) {
        // The new object still holds its first reference here, and release() gives it back.
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

// Three results: hidden when show is false, visible but disabled when only enabled is false, and
// usable when both are true. A cell without that button is left alone.
void showButton(anim::Player* cell, const char* button, bool show, bool enabled)
{
    if (cell == nullptr || cell->getPart(button) == nullptr)
        return;
    if (show)
        cell->setButtonEnabledAndShow(button, enabled);
    else
        cell->setPartVisible(button, false);
}

} // namespace

// --- Shared list page ----------------------------------------------------------------------------

bool FriendTabList::initWithPlayer(anim::Player* pagePlayer)
{
    if (!TabSubLayer::initWithPlayer(pagePlayer))
        return false;
    // A page without a player counts as made but has no table, so later methods check _table and
    // _scrollBar.
    if (pagePlayer == nullptr)
        return true;
    // Hidden at first, because nothing has been collected yet; collectRows() decides about it
    // later.
    pagePlayer->setPartVisible("ui_txt_friend_nobody", false);
    _table = createTableView(this, new FriendTabDataSource(this), ListLayer::Direction::VERTICAL, pagePlayer);
    if (_table != nullptr) {
        _table->setBounceable(false);
        pagePlayer->setPartVisible("anc_list_item", true);
        _scrollBar = ScrollBarView::create(_table, 2);
    }
    return true;
}

// The one way the rows change: cleared, collected by the page, then drawn. The table is reloaded
// before the scroll bar is refreshed, so the bar measures the new content.
void FriendTabList::refreshTab()
{
    _rows.clear();
    collectRows(_rows);
    if (_table != nullptr)
        _table->reloadData();
    if (_scrollBar != nullptr)
        _scrollBar->refresh();
}

void FriendTabList::scrollViewDidScroll(engine::extension::ScrollView*)
{
    if (_scrollBar != nullptr)
        _scrollBar->refresh();
}

void FriendTabList::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    // An empty part means the touch hit no named button.
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(_rows.size()), index, part) || part.empty())
        return;
    // A copy is handed on, because an answer to the button may run refreshTab() and clear the
    // vector.
    const std::string playerId = _rows[static_cast<std::size_t>(index)];
    // The heading row ends here, so onRowButton() gets real player ids only.
    if (playerId.empty())
        return;
    if (part == "button_dummy_prof_icon")
        EventManager::dispatchProfileDialogEvent(playerId);
    else
        onRowButton(part, playerId, index);
}

// Changes one button without reloading the table, so the list keeps its scroll position. The row
// is found by id, as it may have moved since the touch; a row that is gone or has no cell at the
// moment is passed over.
void FriendTabList::setButtonOfRow(const std::string& playerId, const char* button, bool enabled)
{
    const auto found = std::find(_rows.begin(), _rows.end(), playerId);
    if (_table == nullptr || found == _rows.end())
        return;
    if (engine::extension::TableViewCell* cell = _table->cellAtIndex(found - _rows.begin()))
        if (anim::Player* cellPlayer = getPlayerChild(cell); cellPlayer != nullptr && cellPlayer->getPart(button))
            cellPlayer->setButtonEnabled(button, enabled);
}

// Sends the answer to a received request; the search and the received pages both use it.
// FriendInfo is changed only after result 0, so a failed answer leaves the lists as they were.
void FriendTabList::replyFriendOffer(const std::string& playerId, bool accept)
{
    FriendInfo* friends = friendState();
    if (friends == nullptr)
        return;
    // The page is kept until its answer is handled; a closed screen leaves it unparented.
    retain();
    friends->reqReplyFriendOffer(playerId, accept, [this, playerId, accept](HttpData* data) {
        // Gives back the retain() above on every way out of the callback, early returns included.
        std::unique_ptr<FriendTabList, void (*)(FriendTabList*)> hold(this, [](FriendTabList* p) { p->release(); });
        FriendInfo* info = friendState();
        if (data == nullptr || info == nullptr)
            return;
        const int32_t result = data->getSystemResultCode();
        if (result == 50017) {
            openDialogOnCurrentWnd(FriendUnableDialog::create(), nullptr, kNoticeZOrder);
            return;
        }
        if (result == 50005) {
            showMessage("LS_MSG_FRIEND_OFFER_CANCELED", "LS_TEXT_FRIEND_OFFER");
            return;
        }
        if (result != 0) {
            engine::log("friends: a request answer with %d changes no list", result);
            return;
        }
        if (accept) {
            // offered belongs to the FriendInfo list, so the dialog and addFriend() use it before
            // removeOfferedPlayerData() below takes the entry away.
            if (const SimplePlayerData* offered = info->getOfferedPlayerData(playerId)) {
                openDialogOnCurrentWnd(FriendFormationDialog::createWithPlayerData(offered), nullptr, kNoticeZOrder);
                info->addFriend(offered);
                post("event_UpdateFriend");
            }
        } else {
            openDialogOnCurrentWnd(FriendRefuseDoneDialog::create(), nullptr, kNoticeZOrder);
        }
        info->removeOfferedPlayerData(playerId);
        // Without a parent the page has left the screen: the shared lists are still updated, but
        // there is nothing to redraw.
        if (getParent() != nullptr)
            refreshTab();
        post("event_FriendDialogRefreshTabApproval");
    });
}

void FriendTabList::askThenRefuse(const std::string& playerId)
{
    const SimplePlayerData* record = findRecord(playerId);
    if (record == nullptr)
        return;
    // Holds the page while the question is open. The callback gives this reference back, or the
    // lines after the call do when no dialog was shown, so exactly one release() must run.
    retain();
    const bool shown = openDialogOnCurrentWnd(
        FriendRefuseAskDialog::createWithPlayerData(record),
        [this, playerId](EResultCode result) {
            // Only OK sends the refusal. replyFriendOffer() takes a reference of its own, so the
            // release() that follows cannot end the page while the request runs.
            if (result == RESULT_OK && getParent() != nullptr)
                replyFriendOffer(playerId, false);
            release();
        },
        kNoticeZOrder);
    if (!shown)
        release();
}

// --- Search page ---------------------------------------------------------------------------------

FriendTabSearch* FriendTabSearch::create(anim::Player* pagePlayer)
{
    return makePage<FriendTabSearch>(pagePlayer);
}

// Adds the two buttons, the code box and the listeners for the player's own row. No rows are
// collected here; they come with the first refreshTab().
bool FriendTabSearch::initWithPlayer(anim::Player* pagePlayer)
{
    if (!FriendTabList::initWithPlayer(pagePlayer))
        return false;
    if (pagePlayer == nullptr)
        return true;
    pagePlayer->makeButton("button_frienddata_close_id_1", [this](anim::CustomSprite*) { clearSearch(); });
    // Without an edit box the last kept code is searched for instead.
    pagePlayer->makeButton("button_frienddata_friend_searc_1",
        [this](anim::CustomSprite*) { search(_editBox != nullptr ? _editBox->getText() : _code); });
    engine::Size size(120, 39);
    // The box takes its width from a placeholder in the animation, scale included: 100 wide at
    // scale 1.5 gives 150. Without the placeholder it stays 120, and the height is 39 either way.
    if (engine::Node* width = pagePlayer->getPart("ui_dummy_systemfont_2"))
        size.width = width->getContentSize().width * width->getScaleX();
    _editBox = engine::ui::EditBox::create(size, "dummy.png");
    // A second try with an empty sprite, for when the box cannot be made from the named picture.
    if (_editBox == nullptr)
        _editBox = engine::ui::EditBox::create(size, engine::ui::Scale9Sprite::create());
    if (_editBox != nullptr) {
        const char* font = uirole::textSource().getLangId() == 3 ? "NotoSansTC-Bold" : "TT_SPSeurat-EB";
        _editBox->setAnchorPoint(engine::Vec2(0, 0));
        _editBox->setPosition(engine::Vec2(-4, -24));
        _editBox->setInputMode(engine::ui::EditBox::InputMode::ASCII_CAPABLE);
        _editBox->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS);
        _editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
        _editBox->setMaxLength(6);
        _editBox->setFont(font, 26);
        _editBox->setFontColor(engine::Color3B(124, 97, 74));
        _editBox->setPlaceholderFont(font, 26);
        _editBox->setPlaceholderFontColor(engine::Color3B(176, 122, 76));
        _editBox->setPlaceHolder("");
        // Puts back a code kept from earlier typing.
        _editBox->setText(_code.c_str());
        _editBox->setDelegate(this);
        // A box with no place to go has no parent to keep it, so the pointer is dropped and the
        // code above falls back to _code.
        if (pagePlayer->getPart("systemfont_id") != nullptr)
            pagePlayer->addChildToPart("systemfont_id", _editBox, 0);
        else
            _editBox = nullptr;
    }
    // A changed picture, title or name redraws only the player's own row, if it is listed;
    // setupCell() then takes the data from the own record.
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId", "event_UpdateUserName" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                for (std::size_t i = 0; i < _rows.size(); ++i)
                    if (isMe(_rows[i]) && _table != nullptr)
                        _table->updateCellAtIndex(static_cast<std::int64_t>(i));
            },
            false);
    return true;
}

// The return key starts no search; that is left to the search button.
void FriendTabSearch::editBoxReturn(engine::ui::EditBox*) { }

void FriendTabSearch::editBoxEditingDidEnd(engine::ui::EditBox* box)
{
    if (box != nullptr)
        _code = box->getText();
}

// Goes back to the recommendations. _searching must be false before refreshTab(), since
// collectRows() chooses its source by it.
void FriendTabSearch::clearSearch()
{
    _code.clear();
    if (_editBox != nullptr)
        _editBox->setText("");
    _searching = false;
    refreshTab();
}

// An empty code sends nothing and leaves the present list standing. Otherwise _searching is set at
// once, and the rows change when the answer comes.
void FriendTabSearch::search(const std::string& code)
{
    _code = code;
    FriendInfo* friends = friendState();
    if (_code.empty() || friends == nullptr)
        return;
    _searching = true;
    retain();
    // Any answer redraws the page from what FriendInfo then holds. If the search was cleared
    // meanwhile, _searching is false and the redraw shows the recommendations.
    friends->reqSearchFriend(_code, [this](HttpData*) {
        if (getParent() != nullptr)
            refreshTab();
        release();
    });
}

// Fills the rows from one of two sources, never both: the search result while _searching is set,
// otherwise the recommendations under their heading.
void FriendTabSearch::collectRows(std::vector<std::string>& rows)
{
    const FriendInfo* friends = friendState();
    if (friends == nullptr)
        return;
    if (_searching) {
        for (const auto& [id, record] : friends->getSearchPlayerDataMap())
            rows.push_back(id);
        if (player != nullptr)
            player->setPartVisible("ui_txt_friend_nobody", rows.empty());
        return;
    }
    // The empty id becomes the heading, and only when something follows it: three recommendations
    // make four rows, none makes no row.
    if (!friends->recommends().empty())
        rows.emplace_back();
    for (const auto& [id, record] : friends->recommends())
        rows.push_back(id);
    // The "nobody" words answer a search; an empty recommendation leaves the page to its search box.
    if (player != nullptr)
        player->setPartVisible("ui_txt_friend_nobody", false);
}

// Must look in the same list that collectRows() used, or the ids on the page would find no record.
const SimplePlayerData* FriendTabSearch::findRecord(const std::string& playerId) const
{
    const FriendInfo* friends = friendState();
    if (friends == nullptr)
        return nullptr;
    return _searching ? friends->getSearchPlayerData(playerId) : friends->getRecommendPlayerData(playerId);
}

std::string FriendTabSearch::rowAnimation(const std::string& playerId) const
{
    const FriendInfo* friends = friendState();
    const bool offered = friends != nullptr && friends->getOfferedPlayerData(playerId) != nullptr;
    const bool sent = friends != nullptr && friends->getOfferPlayerData(playerId) != nullptr;
    // This test has to agree with rowButtons() and fillButtons(): only a player who asked us, and
    // whom we have not asked, gets the approval row. If the three differed, buttons would be named
    // that the animation does not have.
    return offered && !sent ? "set_user_9/set_3_approval" : "set_user_9/set_1_search";
}

void FriendTabSearch::rowButtons(const std::string& playerId, std::vector<const char*>& names) const
{
    const FriendInfo* friends = friendState();
    const bool sent = friends != nullptr && friends->getOfferPlayerData(playerId) != nullptr;
    const bool offered = friends != nullptr && friends->getOfferedPlayerData(playerId) != nullptr;
    if (!sent && offered) {
        names.push_back("button_friend_approval_ok");
        names.push_back("button_friend_approval_no");
    } else {
        names.push_back("button_friend_application");
    }
}

void FriendTabSearch::fillButtons(anim::Player* cell, const std::string& playerId) const
{
    const FriendInfo* friends = friendState();
    if (friends == nullptr)
        return;
    const bool sent = friends->getOfferPlayerData(playerId) != nullptr;
    const bool offered = friends->getOfferedPlayerData(playerId) != nullptr;
    // Someone who sent a request can be accepted or refused right in the search result.
    if (!sent && offered) {
        showButton(cell, "button_friend_approval_ok", true, offered);
        showButton(cell, "button_friend_approval_no", true, offered);
        return;
    }
    // The application button is hidden for friends and for the own row. For others it is shown,
    // but disabled once a request has been sent.
    const bool stranger = friends->getPlayerData(playerId) == nullptr && !isMe(playerId);
    showButton(cell, "button_friend_application", stranger, !sent);
}

void FriendTabSearch::onRowButton(const std::string& part, const std::string& playerId, std::int64_t)
{
    if (part == "button_friend_application")
        friendOffer(playerId);
    else if (part == "button_friend_approval_ok")
        replyFriendOffer(playerId, true);
    else if (part == "button_friend_approval_no")
        askThenRefuse(playerId);
}

// Sends a friend request. On success the request enters the local list only when the confirmation
// dialog closes; the other answers show a notice or write a log line.
void FriendTabSearch::friendOffer(const std::string& playerId)
{
    FriendInfo* friends = friendState();
    const SimplePlayerData* found = findRecord(playerId);
    if (friends == nullptr || found == nullptr)
        return;
    // A copy: an answer may rebuild the list the row came from.
    auto record = std::make_shared<SimplePlayerData>(*found);
    retain();
    friends->reqSendOffer(playerId, [this, record](HttpData* data) {
        std::unique_ptr<FriendTabList, void (*)(FriendTabList*)> hold(this, [](FriendTabList* p) { p->release(); });
        if (data == nullptr)
            return;
        const std::string id = record->getPlayerId();
        switch (data->getSystemResultCode()) {
        case 0:
            break;
        case 50003:
            showMessage("LS_MSG_ALREADY_FRIEND_OFFERED", "LS_TEXT_FRIEND_OFFER");
            // For this result and the next one the row's button is switched off, so the same
            // request is not sent again from this row. The later cases leave the button as it is.
            setButtonOfRow(id, "button_friend_application", false);
            return;
        case 50005:
            showMessage("LS_MSG_NOT_EXIST_FRIEND_DATA", "LS_TEXT_FRIEND_OFFER");
            setButtonOfRow(id, "button_friend_application", false);
            return;
        case 50017:
            openDialogOnCurrentWnd(FriendUnableDialog::create(), nullptr, kNoticeZOrder);
            return;
        case 50018:
            showMessage("LS_MSG_OVER_TARGET_FRIEND_INFO_CNT", "LS_TEXT_FRIEND_OFFER");
            return;
        default:
            engine::log("friends: a friend request answered %d changes no list", data->getSystemResultCode());
            return;
        }
        // A second reference, for the dialog: hold gives back the first one as soon as this
        // callback returns, while the dialog may stay open much longer.
        retain();
        const bool shown = openDialogOnCurrentWnd(
            FriendSendDialog::createWithPlayerData(record.get()),
            [this, record](EResultCode) {
                // Uses the shared copy, which lives as long as this callback, even if the search
                // list has been replaced by now.
                if (FriendInfo* info = friendState())
                    info->addOfferPlayerData(record.get());
                // Only the button changes, so the player keeps their place in the list.
                if (getParent() != nullptr)
                    setButtonOfRow(record->getPlayerId(), "button_friend_application", false);
                post("event_FriendDialogRefreshTabApplication");
                release();
            },
            kNoticeZOrder);
        // No dialog means its callback cannot give the reference back, so it is done here.
        if (!shown)
            release();
    });
}

// --- Sent requests -------------------------------------------------------------------------------

FriendTabOffer* FriendTabOffer::create(anim::Player* pagePlayer)
{
    FriendTabOffer* page = makePage<FriendTabOffer>(pagePlayer);
    // Filled at once, so the page has its rows before it is first shown.
    if (page != nullptr)
        page->refreshTab();
    return page;
}

void FriendTabOffer::collectRows(std::vector<std::string>& rows)
{
    if (const FriendInfo* friends = friendState())
        for (const auto& [id, record] : friends->offers())
            rows.push_back(id);
    // Also shown when there is no FriendInfo, as the rows are empty then too.
    if (player != nullptr)
        player->setPartVisible("ui_txt_friend_nobody", rows.empty());
}

const SimplePlayerData* FriendTabOffer::findRecord(const std::string& playerId) const
{
    const FriendInfo* friends = friendState();
    return friends != nullptr ? friends->getOfferPlayerData(playerId) : nullptr;
}

void FriendTabOffer::rowButtons(const std::string&, std::vector<const char*>& names) const
{
    names.push_back("button_friend_application_del");
}

void FriendTabOffer::fillButtons(anim::Player* cell, const std::string& playerId) const
{
    // Disabled when the request is no longer in the list, so a row drawn late cannot withdraw it
    // twice.
    showButton(cell, "button_friend_application_del", true, findRecord(playerId) != nullptr);
}

void FriendTabOffer::onRowButton(const std::string& part, const std::string& playerId, std::int64_t)
{
    FriendInfo* friends = friendState();
    if (part != "button_friend_application_del" || friends == nullptr)
        return;
    retain();
    friends->reqStopOffer(playerId, [this, playerId](HttpData* data) {
        std::unique_ptr<FriendTabList, void (*)(FriendTabList*)> hold(this, [](FriendTabList* p) { p->release(); });
        FriendInfo* info = friendState();
        if (data == nullptr || info == nullptr)
            return;
        const int32_t result = data->getSystemResultCode();
        // This result and 0 both go on to remove the local entry: either way the row has to go,
        // and just the notice differs. Any other result returns early and keeps it.
        if (result == 50005)
            showMessage("LS_MSG_NOT_EXIST_FRIEND_DATA", "LS_TEXT_FRIEND_STOP_OFFER");
        else if (result == 0)
            openDialogOnCurrentWnd(FriendCancelDialog::create(), nullptr, kNoticeZOrder);
        else {
            engine::log("friends: a withdrawal answered %d changes no list", result);
            return;
        }
        info->removeOfferPlayerData(playerId);
        if (getParent() != nullptr)
            refreshTab();
        // The search page chooses its buttons by the sent requests, so it has to redraw after a
        // withdrawal.
        post("event_FriendDialogRefreshTabSearch");
    });
}

// --- Received requests ---------------------------------------------------------------------------

FriendTabOffered* FriendTabOffered::create(anim::Player* pagePlayer)
{
    // Same order as for the sent requests: the page is made first, then filled.
    FriendTabOffered* page = makePage<FriendTabOffered>(pagePlayer);
    if (page != nullptr)
        page->refreshTab();
    return page;
}

void FriendTabOffered::collectRows(std::vector<std::string>& rows)
{
    if (const FriendInfo* friends = friendState())
        for (const auto& [id, record] : friends->offered())
            rows.push_back(id);
    if (player != nullptr)
        player->setPartVisible("ui_txt_friend_nobody", rows.empty());
}

const SimplePlayerData* FriendTabOffered::findRecord(const std::string& playerId) const
{
    const FriendInfo* friends = friendState();
    return friends != nullptr ? friends->getOfferedPlayerData(playerId) : nullptr;
}

void FriendTabOffered::rowButtons(const std::string&, std::vector<const char*>& names) const
{
    names.push_back("button_friend_approval_ok");
    names.push_back("button_friend_approval_no");
}

void FriendTabOffered::fillButtons(anim::Player* cell, const std::string&) const
{
    // Both stay enabled, as a row is here only because its request is in the received list.
    showButton(cell, "button_friend_approval_ok", true, true);
    showButton(cell, "button_friend_approval_no", true, true);
}

void FriendTabOffered::onRowButton(const std::string& part, const std::string& playerId, std::int64_t)
{
    if (part == "button_friend_approval_ok")
        replyFriendOffer(playerId, true);
    else if (part == "button_friend_approval_no")
        askThenRefuse(playerId);
}

// --- Invitation page -----------------------------------------------------------------------------

FriendTabInvite* FriendTabInvite::create(anim::Player* pagePlayer)
{
    return makePage<FriendTabInvite>(pagePlayer);
}

namespace {

// updateShareCount() switches all four off together; only kPostButton is given an action in this
// class.
const char* const kShareButtons[4] = { "button_share_share_facebook_1", FriendTabInvite::kPostButton,
    "button_share_share_instagram_1", "button_share_share_other_1" };

// For a string literal this overload is the closer match, so the calls below come here without
// building a std::string first.
std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

// False until the player data is there, so an early opening shows the page as having no share
// left.
bool shareEnabled()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() && state->getPlayerData()->isShareEnabled();
}

} // namespace

// Copying, posting and saving all take the path from here, so they use the same file.
std::string FriendTabInvite::imagePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + "QuroShare.png";
}

// Skips the list setup, as this page has no table. The share listeners hear results from other
// screens too, which is why the handlers test _posting first.
bool FriendTabInvite::initWithPlayer(anim::Player* pagePlayer)
{
    if (!TabSubLayer::initWithPlayer(pagePlayer))
        return false;
    _page = pagePlayer;
    eventManager.addShareSNSEventListener([this](bool succeeded) { onPostResult(succeeded); });
    eventManager.addListenerWithFlag(
        "event_ShareCancel",
        [this](engine::EventCustom*) {
            // A cancel of somebody else's post (the profile card's) is not ours to answer.
            if (_posting)
                freeButton(true);
        },
        false);
    // Every opening puts the packed invitation picture where the platform reads it.
    CommonUtil::copyFile(engine::FileUtils::getInstance()->fullPathForFilename("ui/texture/ui_invite_img.png"),
        imagePath());
    if (_page != nullptr && _page->getPart(kPostButton) != nullptr)
        _page->makeButton(kPostButton, [this](anim::CustomSprite*) { post(); });
    updateShareCount();
    return true;
}

// Safe to call again: the old label is removed before a new one is added. It runs at opening and
// after the bonus answer, when the share may have been used up.
void FriendTabInvite::updateShareCount()
{
    if (_page == nullptr || _page->getPart("systemfont_friend_num") == nullptr)
        return;
    _page->getPart("systemfont_friend_num")->removeAllChildren();
    const bool enabled = shareEnabled();
    if (!enabled)
        for (const char* button : kShareButtons)
            if (_page->getPart(button) != nullptr)
                _page->setButtonEnabledAndShow(button, false);
    _countLabel = CommonUtil::createLabel(
        enabled ? "1/1" : "0/1", engine::Vec2(1.0f, 0.5f), engine::Color3B(124, 97, 74), 18);
    if (_countLabel == nullptr)
        return;
    // Only the first letter is coloured, which in "0/1" is the 0.
    if (!enabled)
        if (engine::Sprite* zero = _countLabel->getLetter(0))
            zero->setColor(engine::Color3B(255, 115, 92));
    _page->addChildToPart("systemfont_friend_num", _countLabel, 0);
}

// Inside this class the name means this method, not the free post() that sends events.
void FriendTabInvite::post()
{
    if (!_ready)
        return;
    LoadingDialog::show();
    // Both flags are set before the platform is called, so a result that arrives during the call
    // already counts as ours. _ready blocks a second press until freeButton().
    _ready = false;
    _posting = true;
    uirole::sharePlatform().postInviteToTwitter(text("LS_MSG_FRIEND_INVITE_SUBJECT"), imagePath());
}

// Ends a post or a save. Saving passes false, because it never showed the loading overlay.
void FriendTabInvite::freeButton(bool hideOverlay)
{
    _ready = true;
    _posting = false;
    if (hideOverlay)
        LoadingDialog::hide();
}

void FriendTabInvite::onPostResult(bool succeeded)
{
    if (!_posting)
        return;
    if (!succeeded) {
        freeButton(true);
        CommonDialog::showMessage(text("LS_MSG_SHARE_ERROR"), text("LS_TEXT_POSTING_ERROR"), 0, nullptr);
        return;
    }
    HttpInfo* http = HttpInfo::getInstance();
    // With no share left there is no bonus to ask for, so the page is freed without a message.
    if (!shareEnabled() || http == nullptr) {
        freeButton(true);
        return;
    }
    // Cleared before the request, so another result event meanwhile is ignored. _ready stays false
    // until the answer, which keeps the button blocked.
    _posting = false;
    std::weak_ptr<bool> alive = _alive;
    http->reqShareBonus([this, alive](HttpData* answer) {
        // Tested before anything else, as this may no longer exist by then. Unlike the list pages,
        // this one is not retained while it waits.
        if (alive.expired())
            return;
        updateShareCount();
        freeButton(true);
        // The count and the button are brought up to date even when no data came; just the success
        // message depends on it.
        if (answer != nullptr)
            CommonDialog::showMessage(
                text("LS_MSG_SHARE_INVITE_SUCCESS"), text("LS_TEXT_PURCHASE_RECOVERY"), 0, nullptr);
    });
}

// Saves the invitation picture to the album. Posting is blocked meanwhile through _ready, and
// onEnd is handed on for the caller.
void FriendTabInvite::saveImage(const std::function<void()>& onEnd)
{
    _ready = false;
    std::weak_ptr<bool> alive = _alive;
    saveToAlbumWithNotice(nullptr, engine::FileUtils::getInstance()->fullPathForFilename(imagePath()), onEnd,
        [this, alive] {
            if (!alive.expired())
                freeButton(false);
        });
}
