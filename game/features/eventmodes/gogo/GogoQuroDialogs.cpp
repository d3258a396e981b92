/*
 * Runs the dialogs of the gogo event: its front page, the member list with a fail and an end
 * variant, and the explanation page. The member dialogs share one static list: init empties it and
 * requests the members, and fillList stores the sorted answer, reloads the table and posts an
 * update event. Rows read that list when they are set up, and the own row also registers for the
 * fail and end animations, which the variants post after a delay. The front page picks its layout
 * from the event type and from whether the series has started, so these are set before the base
 * init.
 */
#include "game/features/eventmodes/gogo/GogoQuroDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/extension/CCScrollView.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/EventNames.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/UIBaseLayer.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The rows have badge parts numbered 1 to this; badgeNumber keeps its result in the same range.
constexpr int kBadgeCells = 7;
constexpr float kFailDelay = 1.5f;
constexpr float kOwnRowDelay = 1.5f;
// Longer than kOwnRowDelay, so in the end dialog the large own row starts moving at 1.5 and the
// list's own row follows at 2.0.
constexpr float kEndDelay = 2.0f;
const engine::Size kGogoRowSize(563, 118);
const engine::Color3B kCountColor(124, 97, 74);
const char* const kRowData = "ui_gogo_quroquro";
const char* const kRemovePart = "anm_gogo_quroquro_badge_remove";

// One instance serves the whole process. The dialogs write it, while the data source and the gogo
// functions read it, so a change here reaches the rows only when they are set up again.
struct ShownList {
    std::vector<GogoQuroClearKeepingPlayerData> members;
    int badgeCount = 0;
    // 1 while the end dialog is open.
    int endMode = 0;
};

ShownList& shown()
{
    static ShownList list;
    return list;
}

// Empty when the client state or the player data is missing. Callers must take that as "unknown",
// not as an id to compare with.
std::string ownPlayerId()
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* data = state != nullptr ? state->getPlayerData() : nullptr;
    return data != nullptr ? data->getPlayerId() : std::string();
}

bool isOwn(const GogoQuroClearKeepingPlayerData& member)
{
    const std::string own = ownPlayerId();
    // Without the check for an empty own id, a member with an empty id would count as the player.
    return !own.empty() && member.getPlayerId() == own;
}

std::string badgePart(int number)
{
    return "ui_badge_gogo_clearcount_" + std::to_string(number);
}

void post(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// The own count badge, held on its first frame until the removal plays.
anim::Player* holdRemovalBadge(anim::Player* row, int badgeCount)
{
    anim::Player* remove = row->getPart(kRemovePart) != nullptr ? row->getPartPlayer(kRemovePart) : nullptr;
    if (remove == nullptr)
        return nullptr;
    const std::string cell = badgePart(gogo::badgeNumber(badgeCount));
    // The badge hung by an earlier fill goes first, under the same name "count", so a row filled
    // again does not pile up badges.
    remove->removePartChildByName("badge", "count");
    if (engine::Sprite* badge = anim::createSpriteFromCell(kRowData, "ui_badge_gogo_clearcount", cell, true))
        remove->addChildToPart("badge", badge, 0, "count");
    else
        engine::log("GogoQuroMember: no badge cell %s", cell.c_str());
    // The first frame stays until the fail event resumes this part from frame 0.
    remove->pauseAtFrame(0);
    return remove;
}

// What every row shows of its member; the own row's badge is the one the removal takes.
void fillMember(anim::Player* row, const GogoQuroClearKeepingPlayerData& member, bool own, int badgeCount)
{
    const int count = member.getSerialClearCount();
    if (own) {
        row->setPartVisible("set_usericon_usericon_2", false);
        holdRemovalBadge(row, badgeCount);
        for (int n = 1; n <= kBadgeCells; ++n)
            row->setPartVisible(badgePart(n), false);
    } else {
        row->setPartVisible("set_usericon_usericon_1", false);
        for (int n = 1; n <= kBadgeCells; ++n)
            row->setPartVisible(badgePart(n), n == count);
        row->setPartVisible(kRemovePart, false);
    }
    CommonUtil::PlayerPicture picture;
    picture.playerId = member.getPlayerId();
    picture.pictureId = member.getPictureId();
    picture.pictureType = member.getPictureIdFlg();
    CommonUtil::setPlayerIcon(row, picture, nullptr);
    CommonUtil::setNameText(row, member.getUserName(), engine::Vec2(0.0f, 0.5f), 22);
    CommonUtil::setTitleName(row, member.getTitleId());
    const std::vector<int32_t> quros = member.getMyQuroIdList();
    CommonUtil::setQuroPictures(row, std::vector<int>(quros.begin(), quros.end()));
    // The flare needs more clears than one series; a count equal to the series length does not
    // show it.
    row->setPartVisible("anm_gogo_quroquro_flare_flare_1", count > GogoQuroInfo::kSeriesLength);
    row->setPartLabel("systemfont_count", std::to_string(count), kCountColor, 1, 1, 22);
}

// The rows' animation listeners live on the list's own hub, one registration per row player,
// dropped when the row is recycled: a refilled row must not keep a listener that plays on
// another member's row.
class GogoQuroMemberDataSource : public _ListDataSource {
public:
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(shown().members.size());
    }
    engine::Size cellSizeForTable(TableView*) override { return kGogoRowSize; }
    std::string getDataKey() const override { return kRowData; }
    // The own row has a separate animation, so it is chosen here before setupCell fills it. An
    // index outside the list gets the ordinary row.
    std::string getAnimeKey(std::int64_t index) const override
    {
        const auto& members = shown().members;
        const bool own = index >= 0 && index < static_cast<std::int64_t>(members.size())
            && isOwn(members[static_cast<std::size_t>(index)]);
        return own ? "set_user_gogo_quroquro/set_user_gogo_quroquro_own"
                   : "set_user_gogo_quroquro/set_user_gogo_quroquro";
    }
    void setupCell(anim::Player* row, std::int64_t index) override
    {
        const auto& members = shown().members;
        if (row == nullptr || index < 0 || index >= static_cast<std::int64_t>(members.size()))
            return;
        const GogoQuroClearKeepingPlayerData& member = members[static_cast<std::size_t>(index)];
        const bool own = isOwn(member);
        fillMember(row, member, own, shown().badgeCount);
        if (!own)
            return;
        // A row can be set up again without having been recycled. Dropping its old listeners first
        // keeps one event from being handled twice by the same row.
        dropRow(row);
        std::vector<engine::EventListenerCustom*>& held = _rows[row];
        // Read at set-up time: endMode has to be 1 before the rows are filled, or they will not
        // hear the end event.
        if (shown().endMode == 1)
            held.push_back(_events.addListenerWithFlag(
                eventname::GogoQuroEndAnimation,
                [row](engine::EventCustom*) { row->play("set_user_gogo_quroquro/set_user_gogo_quroquro_end", 1, 0); },
                false));
        // The listeners capture the bare row pointer. They may not outlive the row's use, which is
        // why tableCellWillRecycle calls dropRow.
        held.push_back(_events.addListenerWithFlag(
            eventname::GogoQuroFailAnimation,
            [row](engine::EventCustom*) {
                if (row->getPart(kRemovePart) != nullptr)
                    row->getPartPlayer(kRemovePart)->resumeFromFrame(0);
            },
            false));
    }

    // Does nothing for a row without registrations, so it can be called for every recycled cell.
    // The map entry is erased last, since the loop still walks its vector.
    void dropRow(anim::Player* row)
    {
        const auto found = _rows.find(row);
        if (found == _rows.end())
            return;
        for (engine::EventListenerCustom* listener : found->second)
            _events.removeListener(listener);
        _rows.erase(found);
    }
    // Counts the registrations on this list's hub alone, not those of the dialog's own
    // eventManager.
    std::size_t listenerCount() const { return _events.getListenerCount(); }

private:
    EventManager _events;
    std::map<anim::Player*, std::vector<engine::EventListenerCustom*>> _rows;
};

GogoQuroInfo* gogoInfo()
{
    return GogoQuroInfo::getInstance();
}

} // namespace

namespace gogo {

// Works on a copy, most clears first. Among equal counts the player comes first, and the stable
// sort leaves the others in their incoming order. Counts A 5, B 3, own 5 become own, A, B. With an
// empty own id nobody is moved ahead.
std::vector<GogoQuroClearKeepingPlayerData> sortMembers(
    const std::vector<GogoQuroClearKeepingPlayerData>& members, const std::string& ownPlayerId)
{
    std::vector<GogoQuroClearKeepingPlayerData> out = members;
    auto own = [&ownPlayerId](const GogoQuroClearKeepingPlayerData& m) {
        return !ownPlayerId.empty() && m.getPlayerId() == ownPlayerId;
    };
    std::stable_sort(out.begin(), out.end(),
        [&own](const GogoQuroClearKeepingPlayerData& x, const GogoQuroClearKeepingPlayerData& y) {
            if (x.getSerialClearCount() != y.getSerialClearCount())
                return x.getSerialClearCount() > y.getSerialClearCount();
            return own(x) && !own(y);
        });
    return out;
}

// Counts beyond the badge parts take the nearest one: 0 gives 1, 4 stays 4 and 9 gives 7.
int badgeNumber(int count)
{
    return std::clamp(count, 1, kBadgeCells);
}

// The reference is to the shared list itself: its content is replaced by fillList and emptied when
// a member dialog is opened or destroyed. Copy it to keep it longer.
const std::vector<GogoQuroClearKeepingPlayerData>& shownMembers()
{
    return shown().members;
}

int shownBadgeCount()
{
    return shown().badgeCount;
}

} // namespace gogo

// --- the member lists ----------------------------------------------------------------------------

GogoQuroMemberDialog* GogoQuroMemberDialog::create()
{
    return makeDialog<GogoQuroMemberDialog>();
}

// The list is static and would otherwise outlast the dialog, leaving shownMembers and
// shownBadgeCount with old values.
GogoQuroMemberDialog::~GogoQuroMemberDialog()
{
    shown().members.clear();
    shown().badgeCount = 0;
}

void GogoQuroMemberDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

// Null while there is no player, or when its animation lacks the part.
anim::Player* GogoQuroMemberDialog::getLayoutPlayer()
{
    return player != nullptr && player->getPart(getLayoutPartName()) != nullptr
        ? player->getPartPlayer(getLayoutPartName())
        : nullptr;
}

ListLayer* GogoQuroMemberDialog::createTableView()
{
    auto* source = new GogoQuroMemberDataSource();
    // The recycle handler and the listener count cast _members back to GogoQuroMemberDataSource
    // with static_cast, so no other kind of source may be stored here.
    _members = source;
    ListLayer* list = createTableViewOnPart(
        this, source, ListLayer::Direction::VERTICAL, "scroll_area", "ui_dummy_area", getLayoutPlayer(), 0.0f);
    if (list != nullptr)
        list->setBounceable(false);
    return list;
}

void GogoQuroMemberDialog::tableCellWillRecycle(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    // The cell is about to serve another member, so the listeners bound to its row player have to
    // go now.
    if (auto* source = static_cast<GogoQuroMemberDataSource*>(_members))
        source->dropRow(getPlayerChild(cell));
}

std::size_t GogoQuroMemberDialog::getRowListenerCount() const
{
    const auto* source = static_cast<const GogoQuroMemberDataSource*>(_members);
    return source != nullptr ? source->listenerCount() : 0;
}

// Opens with an empty list and asks the server for the members; the rows come later, in fillList.
// A missing info or layout only leaves out the end date.
bool GogoQuroMemberDialog::init()
{
    // Emptied ahead of the base init, so that a table made during it does not start with members
    // from an earlier dialog.
    shown().members.clear();
    if (!UiListBaseDialog::init())
        return false;
    // An earlier end dialog may have left this at 1, which would give the rows of a plain list the
    // end listener. The end dialog sets its own 1 after this init has returned.
    shown().endMode = 0;
    const GogoQuroInfo* info = gogoInfo();
    if (anim::Player* layout = getLayoutPlayer(); layout != nullptr && info != nullptr)
        CommonUtil::setEndDate(layout, info->endTime, nullptr, 28);
    reqGetGogoQuroInfo();
    return true;
}

void GogoQuroMemberDialog::reqGetGogoQuroInfo()
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    // The answer can come after the dialog is gone. The weak pointer is tested first, and nothing
    // of this dialog may be touched before that test.
    http->reqGetGogoQuroInfo([this, alive = std::weak_ptr<BaseWnd*>(_alive)](HttpData* answer) {
        // A refused answer had its dialog; the list stays empty.
        if (alive.expired() || answer == nullptr || answer->getSystemResultCode() != 0)
            return;
        fillList();
    });
}

// The order matters: badge count and members are stored first, because the reloaded rows read
// both. The update event goes out last, as the end dialog fills its large row from the same list
// on hearing it.
void GogoQuroMemberDialog::fillList()
{
    const GogoQuroInfo* info = gogoInfo();
    if (info == nullptr)
        return;
    shown().badgeCount = readBadgeCount(*info);
    shown().members = gogo::sortMembers(info->clearKeepingPlayers, ownPlayerId());
    if (tableView != nullptr)
        tableView->reloadData();
    refreshScrollBar();
    post(eventname::GogoQuroUpdateList);
}

GogoQuroMemberFailDialog* GogoQuroMemberFailDialog::create()
{
    return makeDialog<GogoQuroMemberFailDialog>();
}

// A node can enter the scene more than once, for instance when it is taken off and put back. The
// flag keeps the badge removal to the first time.
void GogoQuroMemberFailDialog::onEnter()
{
    GogoQuroMemberDialog::onEnter();
    if (_failPosted)
        return;
    _failPosted = true;
    // The dialog does not touch the rows itself: the own row listens for this event and plays its
    // badge removal. The delay leaves the badge visible for a while first.
    CommonUtil::delayCall(
        this, [] { post(eventname::GogoQuroFailAnimation); }, kFailDelay);
}

GogoQuroMemberEndDialog* GogoQuroMemberEndDialog::create()
{
    return makeDialog<GogoQuroMemberEndDialog>();
}

// The part is looked for in the layout first, then directly in the dialog's player. Null when
// neither has it.
anim::Player* GogoQuroMemberEndDialog::getOwnRowPlayer()
{
    for (anim::Player* holder : { getLayoutPlayer(), player })
        if (holder != nullptr && holder->getPart("set_user_gogo_quroquro_own") != nullptr)
            return holder->getPartPlayer("set_user_gogo_quroquro_own");
    return nullptr;
}

bool GogoQuroMemberEndDialog::init()
{
    if (!GogoQuroMemberDialog::init())
        return false;
    // Has to come after the base init, which sets it back to 0. Rows set up from now on also
    // register for the end event.
    shown().endMode = 1;
    anim::Player* own = getOwnRowPlayer();
    // Without the large own row the dialog still opens as a plain list, but no end animation is
    // posted.
    if (own == nullptr)
        return true;
    // Held on its first frame until kOwnRowDelay has passed, then played from there.
    own->pauseAtFrame(0);
    CommonUtil::delayCall(
        this, [own] { own->resumeFromFrame(0); }, kOwnRowDelay);
    CommonUtil::delayCall(
        this, [] { post(eventname::GogoQuroEndAnimation); }, kEndDelay);
    // The members are not known yet when init runs, so the large row is filled each time fillList
    // reports a new list.
    eventManager.addListenerWithFlag(
        eventname::GogoQuroUpdateList, [this](engine::EventCustom*) { fillOwnRow(); }, false);
    return true;
}

void GogoQuroMemberEndDialog::fillOwnRow()
{
    anim::Player* own = getOwnRowPlayer();
    anim::Player* row = own != nullptr && own->getPart("set_user_gogo_quroquro_set_use_1") != nullptr
        ? own->getPartPlayer("set_user_gogo_quroquro_set_use_1")
        : nullptr;
    // An update can come with no members, and front() on an empty vector is undefined.
    if (row == nullptr || shown().members.empty())
        return;
    fillMember(row, shown().members.front(), true, shown().badgeCount);
}

// --- the front page ------------------------------------------------------------------------------

GogoQuroRewardDialog* GogoQuroRewardDialog::create()
{
    return makeDialog<GogoQuroRewardDialog>();
}

// The index needs _gogoType between 1 and 3, which init makes sure of before the base init. Type 2
// before the series starts gives "grou_b_before".
std::string GogoQuroRewardDialog::getAnimationName() const
{
    static const char* const names[] = { "grou_a", "grou_b", "grou_c" };
    return std::string(names[_gogoType - 1]) + (_before ? "_before" : "");
}

std::string GogoQuroRewardDialog::getLayoutPartName() const
{
    static const char* const names[] = { "gogo_quroquro_rewar_a", "gogo_quroquro_rewar_b", "gogo_quroquro_rewar_c" };
    return std::string(names[_gogoType - 1]) + (_before ? "_before" : "");
}

anim::Player* GogoQuroRewardDialog::getLayoutPlayer()
{
    return player != nullptr && player->getPart(getLayoutPartName()) != nullptr
        ? player->getPartPlayer(getLayoutPartName())
        : nullptr;
}

void GogoQuroRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_OK });
}

// Type and _before are settled ahead of the base init because the animation and layout names
// depend on them. Missing info or an unknown type returns false before the base is set up.
bool GogoQuroRewardDialog::init()
{
    const GogoQuroInfo* info = gogoInfo();
    if (info == nullptr)
        return false;
    const int type = info->gogoType;
    _unknownType = type < 1 || type > 3;
    // Falls back to 1 even though init then fails, so the name lookups never index outside their
    // arrays.
    _gogoType = _unknownType ? 1 : type;
    _before = !info->hasSeriesStarted();
    if (_unknownType) {
        engine::log("GogoQuroRewardDialog: no page for event type %d", type);
        return false;
    }
    if (!NoTutorialBaseDialog::init())
        return false;
    anim::Player* layout = getLayoutPlayer();
    if (layout == nullptr)
        return true;
    CommonUtil::setEndDate(layout, info->endTime, nullptr, 28);
    // The participant and failure numbers appear only once the series has started; the end date
    // appears in both states.
    if (!_before)
        showCounts(layout, *info);
    // Type 3 shows its rewards as gift slots, while types 1 and 2 show one amount as a label in
    // showCounts.
    if (_gogoType == 3)
        showGifts(layout, *info);
    makeButton(layout, "button_gogo_quroquro_event", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogOnTop(GogoQuroTutoDialog::create(), nullptr);
    });
    makeButton(layout, "button_gogo_quroquro_member", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogOnTop(GogoQuroMemberDialog::create(), nullptr);
    });
    return true;
}

// Each label takes its style from a placeholder part of the layout and then overrides size,
// colours and outline. A placeholder that gives no style skips its own label and not the others.
void GogoQuroRewardDialog::showCounts(anim::Player* layout, const GogoQuroInfo& info)
{
    auto label = [layout](const char* stylePart, const char* name, const std::string& text) {
        AnimFontData style;
        if (!style.initWithPart(layout, stylePart))
            return;
        style.fontSize = 34;
        style.fontColor = engine::Color3B::WHITE;
        style.outlineColor = engine::Color3B(163, 93, 47);
        style.outlineSize = 3;
        style.labelName = name;
        style.makeLabelOnPart(layout, stylePart, text);
    };
    label("ui_dummy_systemfont_1", "ui_systemfont_participant", std::to_string(info.playerNum));
    label("ui_dummy_systemfont_3", "ui_systemfont_failure", std::to_string(info.failedPlayerNum));
    if (_gogoType == 1 || _gogoType == 2) {
        const GogoQuroRewardMast* reward = info.getRewardMast(_gogoType);
        // A missing reward row shows as 0.
        label("ui_dummy_systemfont_2", "ui_systemfont_reward",
            CommonUtil::getCommaNumberStr(reward ? reward->amount : 0));
    }
}

// Fills the slots in table order, one row to a slot, and hides the rest. With no rows at all the
// first loop is skipped and every slot is hidden.
void GogoQuroRewardDialog::showGifts(anim::Player* layout, const GogoQuroInfo& info)
{
    int shownGifts = 0;
    if (const MastList<GogoQuroRewardMast>* rows = info.gogoQuroRewardMastMap.find(_gogoType))
        for (const auto& row : *rows) {
            if (shownGifts == kGiftSlots)
                break;
            // The number goes up before the slot is looked up, so a slot missing from the layout
            // still uses up its row. The test above runs first, so the number never passes
            // kGiftSlots.
            const std::string part = "layout_set_gogo_quroquro_gift_" + std::to_string(++shownGifts);
            anim::Player* slot = layout->getPart(part) != nullptr ? layout->getPartPlayer(part) : nullptr;
            if (slot == nullptr)
                continue;
            CommonUtil::setRewardIcon(slot, "ui_gifticon_dummy", row->commodityId, row->paramId, false, false, false);
            if (slot->getPart("num_gift") != nullptr)
                CommonUtil::addNumberSprite(slot->getPartPlayer("num_gift"), row->amount, 4);
        }
    // Starts after the last number used: with two reward rows, slots 3 and up are hidden.
    for (int n = shownGifts + 1; n <= kGiftSlots; ++n)
        layout->setPartVisible("layout_set_gogo_quroquro_gift_" + std::to_string(n), false);
}

// --- the explanation -----------------------------------------------------------------------------

GogoQuroTutoDialog* GogoQuroTutoDialog::create()
{
    return makeDialog<GogoQuroTutoDialog>();
}

GogoQuroTutoEventStartDialog* GogoQuroTutoEventStartDialog::create()
{
    return makeDialog<GogoQuroTutoEventStartDialog>();
}

bool GogoQuroTutoDialog::init()
{
    const GogoQuroInfo* info = gogoInfo();
    // Set before the base init so that it already holds during it. Missing info counts as not yet
    // started, the same as no clears in a row.
    _before = info == nullptr || info->serialClearCount <= 0;
    return BannerBaseDialog::init();
}

// The end date is set first, so it shows even when the picture cannot be found. The sheet has to
// be loaded before the frame is looked up in it.
void GogoQuroTutoDialog::buildPage()
{
    anim::Player* main = getMainPlayer();
    if (main == nullptr)
        return;
    if (const GogoQuroInfo* info = gogoInfo())
        CommonUtil::setEndDate(main, info->endTime, nullptr, 28);
    scrollpage::loadSheet(kSheet);
    engine::SpriteFrame* frame = scrollpage::findFrame(kPicture);
    if (frame == nullptr) {
        engine::log("GogoQuroTutoDialog: no picture %s", kPicture);
        return;
    }
    if (main->getPart("ui_dummy_area") == nullptr)
        return;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(frame);
    // The scroll page needs a container with a size, and a node does not take one from its
    // children, so the picture's size is copied to it.
    engine::Node* container = engine::Node::create();
    // Without the picture the page keeps its usual empty size.
    container->setContentSize(picture != nullptr ? picture->getContentSize() : engine::Size(600, 700));
    if (picture != nullptr) {
        // Anchored at its lower left corner, the picture at position zero covers the container
        // exactly.
        picture->setAnchorPoint(engine::Vec2::ZERO);
        container->addChild(picture);
    }
    scrollView = scrollpage::hang(main, "ui_dummy_area", "scroll_area", container, this);
}
