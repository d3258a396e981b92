/*
 * Builds the dialogs that announce rewards, singly or as lists, with the commodity id deciding
 * layout, picture and posted event. Single-reward dialogs store the reward, run the base init and
 * then fill an icon and a number on the layout's holder part. List dialogs store the rewards, let
 * the list init build the table, and leave each row to a data source's setupCell. Values go into
 * the fields before the base init, because the virtual methods that choose layouts and rows read
 * them. A missing holder part does not fail creation; the dialog just stays unfilled.
 */
#include "game/ui/RewardDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/text/CCLabel.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/PictureIconSprite.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <cstdio>

namespace {

const engine::Color3B kHeadingColor(176, 122, 76);

// Medal 12 gives "ui_medal_0012.png".
std::string medalFrameName(int medalId)
{
    char name[32];
    std::snprintf(name, sizeof name, "ui_medal_%04d.png", medalId);
    return name;
}

// Replaces the part's own image with the node; false when either is missing.
bool hangOnPart(anim::Player* player, const std::string& part, engine::Node* node, float scale)
{
    // Everything is checked before the first change, so a missing node leaves the part's own image
    // on show.
    if (player == nullptr || node == nullptr || player->getPart(part) == nullptr)
        return false;
    // Earlier children go first; otherwise filling the same part again would stack a second
    // picture on the first.
    player->removeAllPartChildren(part);
    node->setScale(scale);
    player->hidePartImage(part);
    player->addChildToPart(part, node, 0);
    return true;
}

engine::Node* medalSprite(int medalId)
{
    const std::string frame = medalFrameName(medalId);
    // A frame that is not loaded gives null, which makes hangOnPart keep the part's own art.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) == nullptr)
        return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

engine::Node* quroAnime(int quroId)
{
    // Null while no icon services are registered; callers treat that as no picture.
    uirole::IconServices* icons = uirole::iconServices();
    return icons != nullptr ? icons->createQuroAnimeFacing(quroId, true) : nullptr;
}

// The icon of a character, medal or picture when drawParam holds, else the plain reward icon.
// Whether a character, medal or picture was meant (the caller restarts the player then).
bool setRewardPicture(
    anim::Player* player, const std::string& part, int commodityId, int paramId, bool drawParam, float quroScale)
{
    // For 801, 1501 and 1502 a false drawParam leaves the part untouched, and setRewardIcon is
    // reached by the other ids alone. The result tells the id's group, not whether something was
    // drawn: 1501 with drawParam false hangs nothing and still returns true.
    switch (commodityId) {
    case 801:
        if (drawParam)
            hangOnPart(player, part, quroAnime(paramId), quroScale);
        return true;
    case 1501:
        if (drawParam)
            hangOnPart(player, part, medalSprite(paramId), 1.0f);
        return true;
    case 1502:
        if (drawParam)
            hangOnPart(player, part, PictureIconSprite::createIconSprite(paramId, 1), 0.5f);
        return true;
    default:
        CommonUtil::setRewardIcon(player, part, commodityId, paramId, false, false, false);
        return false;
    }
}

// The layout has one number part per digit count; the chosen one is shown and filled, the others
// in the range are hidden. Parts outside first to last keep their state, so the range has to cover
// every variant the layout holds.
void showDigitsIn(anim::Player* holder, int chosen, int first, int last, int amount)
{
    for (int n = first; n <= last; ++n) {
        const std::string name = "num_set_right_num_" + std::to_string(n) + "digit_1";
        holder->setPartVisible(name, n == chosen);
        if (n == chosen)
            CommonUtil::addNumberSprite(holder->getPartPlayer(name), amount, 4);
    }
}

void registerProject(const char* path)
{
    // Adds a project only when its key is unknown, so opening a dialog again does not load it
    // again.
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists(anim::ResourceManager::getDataKeyOfPath(path)))
        registry->addData(path);
}

// The "num" display: its own image hidden, a freestanding number of style 2 on it.
void showAmountOnNum(anim::Player* holder, int amount)
{
    if (holder->getPart("num") == nullptr)
        return;
    holder->hidePartImage("num");
    holder->removeAllPartChildren("num");
    registerProject("ui/ui_num_all.abp");
    if (NumberSpriteCell* number = CommonUtil::makeNumberPlayer(2, amount))
        holder->addChildToPart("num", number, 0);
}

std::string rewardText(const std::string& key)
{
    return uirole::textSource().getText(key);
}

void addHeadingLabel(anim::Player* holder, const std::string& line)
{
    engine::Node* slot = holder != nullptr ? holder->getPart("systemfont_1") : nullptr;
    if (slot == nullptr)
        return;
    // Clears the slot first, so a second heading replaces the earlier one instead of lying over
    // it.
    slot->removeAllChildren();
    if (engine::Label* label = CommonUtil::createLabel(line, engine::Vec2(0.5f, 0.5f), kHeadingColor, 30))
        slot->addChild(label);
}

} // namespace

// --- one reward ----------------------------------------------------------------------------------

int RewardGetDialog::kindOf(int commodityId)
{
    // The kind indexes both the part names in kindPartName and the layouts in getAnimationName, so
    // a new kind needs an entry in each, in the same order.
    if (commodityId == 501 || commodityId == 511 || commodityId == 270001)
        return 1;
    return commodityId == 920 ? 2 : 0;
}

const char* RewardGetDialog::kindPartName(int kind)
{
    static const char* const parts[] = { "dlg_giftllist_get", "dlg_giftlist_get_coin", "dlg_giftlist_get_giftticket" };
    // No range check: kind has to be 0, 1 or 2, as kindOf returns.
    return parts[kind];
}

RewardGetDialog* RewardGetDialog::create(int commodityId, int amount)
{
    // -1 stands for no parameter: it fails the paramId > 0 test, so no character, medal or picture
    // is drawn.
    return create(commodityId, amount, -1);
}

RewardGetDialog* RewardGetDialog::create(int commodityId, int amount, int paramId)
{
    return makeDialogWith<RewardGetDialog>(
        [=](RewardGetDialog* dialog) { return dialog->initWithReward(commodityId, amount, paramId); });
}

std::string RewardGetDialog::getAnimationName() const
{
    static const char* const layouts[] = { "dlg_giftlist_get", "dlg_giftlist_get_coin", "dlg_giftlist_get_giftticket" };
    return layouts[kindOf(commodityId)];
}

void RewardGetDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ kindPartName(kindOf(commodityId)), "button_common_ok_1", RESULT_OK });
}

bool RewardGetDialog::initWithReward(int commodityId_, int amount_, int paramId_)
{
    // Set before BaseDialog::init, since getAnimationName and getDialogButtons choose by
    // commodityId and a call during init must already see the right one.
    commodityId = commodityId_;
    amount = amount_;
    paramId = paramId_;
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer(kindPartName(kindOf(commodityId))) : nullptr;
    // The dialog is still created without its holder, but gets no picture or number and posts no
    // event.
    if (holder == nullptr)
        return true;
    if (commodityId == 920) {
        // There are parts for 3, 4 and 5 digits: 999 uses the first, 1000 the second, 25000 the
        // third. Smaller amounts such as 7 also use the 3-digit part, and anything from 10000 up
        // uses the 5-digit one. This kind returns here, so it posts no event.
        showDigitsIn(holder, amount < 1000 ? 3 : amount < 10000 ? 4 : 5, 3, 5, amount);
        return true;
    }
    // A character, medal or picture restarts the holder's animation from frame 0, even when no
    // picture could be hung.
    if (setRewardPicture(holder, "ui_gifticon", commodityId, paramId, paramId > 0, 0.6f))
        holder->resumeFromFrame(0);
    // The layout's own number parts are hidden because showAmountOnNum puts one freestanding
    // number in their place.
    for (int n = 2; n <= 6; ++n)
        holder->setPartVisible("num_set_right_num_" + std::to_string(n) + "digit_1", false);
    showAmountOnNum(holder, amount);
    // These are the one-time "Play" events, unlike the "Update" events the list rows post. Ids
    // without a branch, 501 and 270001 among them, post nothing.
    if (commodityId == 101)
        giftevents::post("event_PlayGetClover");
    else if (commodityId == 502 || commodityId == 512)
        giftevents::post("event_PlayGetRuby");
    else if (commodityId == 511)
        giftevents::post("event_PlayGetCoin");
    return true;
}

// --- one reward sent to the gift box -------------------------------------------------------------

const char* RewardGetToGiftboxDialog::layoutOf(int commodityId)
{
    // 511 and 503 have layouts of their own and every other id shares the point layout. The same
    // name finds the button and the holder part, so both follow from this one choice.
    if (commodityId == 511)
        return "dlg_giftget_toBox_coin";
    return commodityId == 503 ? "dlg_giftget_toBox_item" : "dlg_giftget_toBox_point";
}

RewardGetToGiftboxDialog* RewardGetToGiftboxDialog::create(int commodityId, int amount, int paramId)
{
    return makeDialogWith<RewardGetToGiftboxDialog>(
        [=](RewardGetToGiftboxDialog* dialog) { return dialog->initWithReward(commodityId, amount, paramId); });
}

CraftRewardGetToGiftboxDialog* CraftRewardGetToGiftboxDialog::create(int commodityId, int amount, int paramId)
{
    return makeDialogWith<CraftRewardGetToGiftboxDialog>(
        [=](CraftRewardGetToGiftboxDialog* dialog) { return dialog->initWithReward(commodityId, amount, paramId); });
}

void RewardGetToGiftboxDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ layoutOf(commodityId), "button_common_ok_1", RESULT_OK });
}

bool RewardGetToGiftboxDialog::initWithReward(int commodityId_, int amount_, int paramId_)
{
    // Stored ahead of BaseDialog::init for the same reason as in RewardGetDialog: layoutOf picks
    // the button's part from commodityId.
    commodityId = commodityId_;
    amount = amount_;
    paramId = paramId_;
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer(layoutOf(commodityId)) : nullptr;
    if (holder == nullptr)
        return true;
    // Unlike RewardGetDialog, a character does not restart the holder here; a medal or picture
    // does.
    if (setRewardPicture(holder, "ui_gifticon", commodityId, paramId, drawsParam(paramId), 0.6f) && commodityId != 801)
        holder->resumeFromFrame(0);
    // This layout's number parts are those for 6, 4 and 2 digits; they give way to the
    // freestanding number.
    for (const char* name :
        { "num_set_right_num_6digit_1", "num_set_right_num_4digit_1", "num_set_right_num_2digit_1" })
        holder->setPartVisible(name, false);
    showAmountOnNum(holder, amount);
    return true;
}

// --- lists of rewards ----------------------------------------------------------------------------

bool RewardListBaseDialog::initWithRewards(const std::vector<RewardValue>& list)
{
    // The list is copied first because makeDataSource builds the rows from it while the table is
    // set up. The copy also means the caller's vector need not outlive the dialog's creation.
    rewards = list;
    registerProject("ui/ui_menu_giftlist.abp");
    if (!UiListBaseDialog::init())
        return false;
    // Posted once per dialog whatever the list holds, apart from the events that single rows may
    // post.
    if (postsUpdates()) {
        giftevents::post("event_UpdateCoin");
        giftevents::post("event_UpdateRuby");
    }
    // There is no table when createTableView found no list part; the dialog then opens without
    // rows or scroll bar.
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    return true;
}

bool RewardListBaseDialog::initWithRankRewards(const std::vector<RewardValue>& list, int rank)
{
    if (!initWithRewards(list))
        return false;
    // The rank badge is an extra: without the list part it is left out and the dialog still
    // succeeds.
    if (anim::Player* layout = player != nullptr ? player->getPartPlayer(getListPartName()) : nullptr)
        CommonUtil::setFestRankBadge(layout->getPartPlayer("set_rank"), rank);
    return true;
}

ListLayer* RewardListBaseDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer(getListPartName()) : nullptr;
    if (host == nullptr) {
        engine::log("%s: no list part \"%s\"", getAnimationName().c_str(), getListPartName().c_str());
        return nullptr;
    }
    // Runs the host's update once with no time passing, before the table is built on it.
    host->update(0);
    return UIBaseLayer::createTableView(this, makeDataSource(), ListLayer::Direction::VERTICAL, host);
}

void RewardListBaseDialog::announceOwned(bool medalOwned, bool pictureOwned)
{
    const uirole::TextSource& texts = uirole::textSource();
    // Both flags may be set; the medal message is then opened first and the picture dialog after
    // it.
    if (medalOwned)
        CommonDialog::showMessage(
            texts.getText("LS_MSG_CHANGE_RUBY"), texts.getText("LS_TEXT_CHANGE_RUBY"), 0, nullptr);
    // A count of 0 makes initWithPicture add no row, so this dialog opens with an empty list and
    // only its layout speaks.
    if (pictureOwned)
        if (BaseDialog* picture = ProfilePictureRewardGetDialog::create(0, 0))
            openDialogOnTop(picture, nullptr);
}

void RewardListBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

RewardGetListDialog* RewardGetListDialog::create(const std::vector<RewardValue>& rewards)
{
    return makeDialogWith<RewardGetListDialog>(
        [&rewards](RewardGetListDialog* dialog) { return dialog->initWithRewards(rewards); });
}

_ListDataSource* RewardGetListDialog::makeDataSource()
{
    return new RewardGetListDataSource(rewards);
}

GardenRewardGetListDialog* GardenRewardGetListDialog::create(const std::vector<RewardValue>& rewards)
{
    return makeDialogWith<GardenRewardGetListDialog>(
        [&rewards](GardenRewardGetListDialog* dialog) { return dialog->initWithRewards(rewards); });
}

_ListDataSource* GardenRewardGetListDialog::makeDataSource()
{
    return new GardenRewardListDataSource(rewards);
}

CraftRewardGetListToGiftboxDialog* CraftRewardGetListToGiftboxDialog::create(const std::vector<RewardValue>& rewards)
{
    return makeDialogWith<CraftRewardGetListToGiftboxDialog>(
        [&rewards](CraftRewardGetListToGiftboxDialog* dialog) { return dialog->initWithRewards(rewards); });
}

_ListDataSource* CraftRewardGetListToGiftboxDialog::makeDataSource()
{
    return new RewardGetListToGiftboxDataSource(rewards);
}

RewardBagListDialog* RewardBagListDialog::create(int kind, int stageId, const std::vector<RewardValue>& rewards)
{
    return makeDialogWith<RewardBagListDialog>(
        [&](RewardBagListDialog* dialog) { return dialog->initWithBag(kind, stageId, rewards); });
}

bool RewardBagListDialog::initWithBag(int kind_, int stageId, const std::vector<RewardValue>& list)
{
    kind = kind_;
    if (!RewardListBaseDialog::initWithRewards(list))
        return false;
    const uirole::AppFlow& flow = uirole::appFlow();
    const bool eventMode = flow.isEventMode();
    // In event mode the heading shows the event's own stage number, looked up from the stage id;
    // otherwise the id itself is the number.
    const int number = eventMode ? flow.getEventStageNumber(stageId) : stageId;
    anim::Player* holder = player != nullptr ? player->getPartPlayer(getListPartName()) : nullptr;
    if (holder == nullptr)
        return true;
    const char* key = "LS_MSG_FORMAT_REWARDBAG_NORMAL";
    // Kind 2 keeps both label parts as the layout has them and uses the normal text even in event
    // mode. For other kinds one label is hidden: the "_no" part in event mode, the "_ev" part
    // outside it.
    if (kind != 2) {
        holder->setPartVisible(eventMode ? "ui_event_rewardbag_no" : "ui_event_rewardbag_ev", false);
        if (eventMode)
            key = "LS_MSG_FORMAT_REWARDBAG_EVENT";
    }
    addHeadingLabel(holder, uitext::format(rewardText(key), { number }));
    return true;
}

_ListDataSource* RewardBagListDialog::makeDataSource()
{
    return new RewardBagListDataSource(rewards);
}

RewardBagGetListDialog* RewardBagGetListDialog::create(const std::vector<RewardValue>& rewards)
{
    return makeDialogWith<RewardBagGetListDialog>(
        [&rewards](RewardBagGetListDialog* dialog) { return dialog->initWithRewards(rewards); });
}

const char* RewardBagGetListDialog::titleKeyOf(const std::vector<RewardValue>& rewards)
{
    // Tested from special to general. A lone medal has its own title, and a lone picture gives an
    // empty key, meaning no heading. After that a single 920 anywhere in the list selects the
    // ticket text, so a medal together with a 920 gets the ticket text. An empty list falls
    // through to the general one.
    if (rewards.size() == 1 && rewards.front().commodityId == 1501)
        return "LS_MSG_REWARDBAG_GET_TITLE";
    if (rewards.size() == 1 && rewards.front().commodityId == 1502)
        return "";
    for (const RewardValue& reward : rewards)
        if (reward.commodityId == 920)
            return "LS_MSG_REWARDBAG_GET_TICKET";
    return "LS_MSG_REWARDBAG_GET";
}

bool RewardBagGetListDialog::initWithRewards(const std::vector<RewardValue>& list)
{
    if (!RewardListBaseDialog::initWithRewards(list))
        return false;
    // Reads the member list, which the base call above has just filled.
    const std::string key = titleKeyOf(rewards);
    // With an empty key the heading slot is not touched.
    if (!key.empty())
        addHeadingLabel(player != nullptr ? player->getPartPlayer("dlg_rewardbag_get") : nullptr, rewardText(key));
    return true;
}

_ListDataSource* RewardBagGetListDialog::makeDataSource()
{
    return new RewardBagListDataSource(rewards);
}

ProfilePictureRewardGetDialog* ProfilePictureRewardGetDialog::create(int pictureId, int count)
{
    return makeDialogWith<ProfilePictureRewardGetDialog>(
        [=](ProfilePictureRewardGetDialog* dialog) { return dialog->initWithPicture(pictureId, count); });
}

bool ProfilePictureRewardGetDialog::initWithPicture(int pictureId_, int count_)
{
    pictureId = pictureId_;
    count = count_;
    std::vector<RewardValue> pictures;
    // The list holds at most one row whatever the count: a count of 5 still gives one row with
    // amount 1, and 0 or less gives none.
    if (count > 0)
        pictures.push_back({ 1502, pictureId, 1 });
    return RewardListBaseDialog::initWithRewards(pictures);
}

_ListDataSource* ProfilePictureRewardGetDialog::makeDataSource()
{
    return new ProfilePictureRewardListDataSource(rewards);
}

// --- rows ----------------------------------------------------------------------------------------

std::int64_t RewardGetListDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(_rows.size());
}

engine::Size RewardGetListDataSource::cellSizeForTable(TableView*)
{
    // One fixed size for every row, whatever it shows.
    return engine::Size(580, 100);
}

void RewardGetListDataSource::postRowEvent(int commodityId)
{
    // Maps the commodity to the display that has to refresh; ids not named here post nothing.
    if (commodityId == 101)
        giftevents::post("event_UpdateClover");
    else if (commodityId == 502 || commodityId == 512)
        giftevents::post("event_UpdateRuby");
    else if (commodityId == 511)
        giftevents::post("event_UpdateCoin");
}

void RewardGetListDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    // An index outside the list is ignored, leaving the cell's player as it was.
    if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
        return;
    const RewardValue& row = _rows[static_cast<size_t>(index)];
    CommonUtil::setRewardIcon(player, "ui_gifticon_coin", row.commodityId, row.paramId, false, false, false);
    CommonUtil::addNumberSprite(player->getPartPlayer("num_set_right_num_6digit_1"), row.amount, 4);
    // Posted at each set-up of a cell, so a row that is set up twice posts its event twice.
    if (postsRowEvents())
        postRowEvent(row.commodityId);
}

std::string RewardBagListDataSource::getAnimeKey(std::int64_t index) const
{
    // The bounds are tested before the row is read, so a bad index gets the plain item cell.
    // Character rows need the other animation, since setupCell hangs the character on "ch_0000_r"
    // instead of the icon part.
    const bool quro = index >= 0 && index < static_cast<std::int64_t>(_rows.size())
        && _rows[static_cast<size_t>(index)].commodityId == 801;
    return quro ? "set_get_item/set_get_quro" : "set_get_item/set_get_item";
}

void RewardBagListDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
        return;
    const RewardValue& row = _rows[static_cast<size_t>(index)];
    switch (row.commodityId) {
    case 1502:
        // A picture id below 1 keeps the part's own image, but the cell's animation restarts
        // either way.
        if (row.paramId >= 1)
            hangOnPart(player, "ui_gifticon_coin", PictureIconSprite::createIconSprite(row.paramId, 1), 0.5f);
        player->resumeFromFrame(0);
        break;
    case 1501:
        // A medal whose frame is not loaded also keeps the part's own image, because medalSprite
        // then returns null.
        if (row.paramId >= 1)
            hangOnPart(player, "ui_gifticon_coin", medalSprite(row.paramId), 1.0f);
        player->resumeFromFrame(0);
        break;
    case 801:
        // Two conditions guard the character: a positive id and a node from the icon services. If
        // either fails the cell keeps its own art, and the animation is not restarted in any case.
        if (row.paramId > 0)
            if (engine::Node* quro = quroAnime(row.paramId))
                CommonUtil::attachNodeToPart(player, "ch_0000_r", quro);
        break;
    default:
        CommonUtil::setRewardIcon(player, "ui_gifticon_coin", row.commodityId, row.paramId, false, false, false);
        break;
    }
    // Characters, medals and pictures show their amount like any other row.
    CommonUtil::addNumberSprite(player->getPartPlayer("num_set_right_num_6digit_1"), row.amount, 4);
    // Sent without asking postsRowEvents, unlike the set-up in RewardGetListDataSource.
    postRowEvent(row.commodityId);
}

void ProfilePictureRewardListDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
        return;
    // For an id whose frame is not loaded, createIconSprite returns an empty sprite, not null, so
    // the part's own image is hidden and the place stays blank.
    hangOnPart(player, "ui_gifticon_coin",
        PictureIconSprite::createIconSprite(_rows[static_cast<size_t>(index)].paramId, 1), 0.5f);
    // The number is fixed at 1 and the row's amount is not read, in line with the single row of
    // amount 1 that initWithPicture adds.
    CommonUtil::addNumberSprite(player->getPartPlayer("num_set_right_num_6digit_1"), 1, 4);
}
