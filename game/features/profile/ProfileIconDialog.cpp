/*
 * Lets the player choose a profile picture and a title from two horizontal lists and saves both
 * when the dialog closes. init fills one shared selection; the data sources draw the cells from
 * it, and touching a cell changes it and refreshes the display. Nothing reaches the player data
 * until closed() compares the selection with it, writes the differences to the local records and
 * sends a request for each changed value. The initial and normal pickers differ in their layout
 * and their starting picture. As the selection is shared, two pickers open at once would overwrite
 * each other's choice.
 */
#include "game/features/profile/ProfileIconDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/PictureIconSprite.h"

#include <algorithm>
#include <cstdio>

namespace {

using Picture = ProfileIconSelection::Picture;

ProfileIconSelection& selection()
{
    return ProfileIconSelection::shared();
}

// Pads the id to four digits: 7 gives "ui_medal_0007.png". The longest 32-bit id needs 25
// characters with the terminator, so the buffer can't cut a name short.
std::string medalFrame(int32_t titleId)
{
    char name[32];
    std::snprintf(name, sizeof(name), "ui_medal_%04d.png", titleId);
    return name;
}

void setSelectEnabled(anim::Player* cell, bool enabled)
{
    if (cell != nullptr && cell->getPart("button_base_select") != nullptr)
        cell->setButtonEnabled("button_base_select", enabled);
}

// The event carries no data, so a listener has to read the new picture or title from the game
// state.
void post(const char* eventName)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

// The own records beside the player data that show the picture and title.
template <class Apply> void applyToOwnRecords(const Apply& apply)
{
    // The friend, fest and craft states hold their own copies of the player, and any of them may
    // lack one. apply therefore runs between zero and three times and must give the same result
    // for each record.
    ClientState* state = ClientState::getInstance();
    if (state == nullptr)
        return;
    const std::string me = state->getPlayerData()->getPlayerId();
    if (FriendData* mine = state->getFriendInfo()->getMyPlayerData())
        apply(*mine);
    if (FriendData* fest = state->getEventInfo()->getFestPlayer(me))
        apply(*fest);
    if (FriendData* craft = state->getCraftInfo()->getCraftTeamPlayer(me))
        apply(*craft);
}

} // namespace

ProfileIconSelection& ProfileIconSelection::shared()
{
    // Created on first use and kept until the program ends, so the choice outlives the dialog that
    // made it. ProfileIconDialog::init sets both lists and both choices anew at each opening.
    static ProfileIconSelection storage;
    return storage;
}

std::int64_t PictureDataSource::numberOfCellsInTableView(engine::extension::TableView*)
{
    return static_cast<std::int64_t>(selection().pictures.size());
}

void PictureDataSource::setupCell(anim::Player* cell, std::int64_t index)
{
    const auto& pictures = selection().pictures;
    if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(pictures.size()))
        return;
    const Picture& picture = pictures[static_cast<std::size_t>(index)];
    if (engine::Node* slot = cell->getPart("usericon")) {
        // Cells are reused while scrolling; without the removal by name a new picture would be
        // stacked on the one from an earlier index.
        slot->removeChildByName("picture");
        if (engine::Sprite* image = PictureIconSprite::createIconSprite(picture.first, picture.second)) {
            image->setName("picture");
            slot->addChild(image);
        }
    }
    if (cell->getPart("ui_usericon_dummy") != nullptr)
        cell->setPartVisible("ui_usericon_dummy", false);
    setSelectEnabled(cell, picture.first != selection().chosenPicture.first);
}

std::int64_t TitleDataSource::numberOfCellsInTableView(engine::extension::TableView*)
{
    return static_cast<std::int64_t>(selection().titles.size());
}

// Chooses the layout from the title at the index. With titles { 0, 3, 8 }, index 0 gives the empty
// medal and index 1 the selectable one; an index outside the list also gives the empty medal.
std::string TitleDataSource::getAnimeKey(std::int64_t index) const
{
    const auto& titles = selection().titles;
    const bool none = index < 0 || index >= static_cast<std::int64_t>(titles.size())
        || titles[static_cast<std::size_t>(index)] == 0;
    return none ? "set_medal/medal_off" : "set_medal/medal_select";
}

void TitleDataSource::setupCell(anim::Player* cell, std::int64_t index)
{
    const auto& titles = selection().titles;
    if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(titles.size()))
        return;
    const int32_t id = titles[static_cast<std::size_t>(index)];
    // Entry 0 stands for no title. Its cell has no medal to fill, and returning here also leaves
    // its select button untouched.
    if (id == 0)
        return;
    if (engine::Node* slot = cell->getPart("medal")) {
        slot->removeChildByName("medal");
        const std::string frame = medalFrame(id);
        // The cache is asked first, so a title whose medal frame is not loaded shows an empty
        // slot.
        if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr)
            if (engine::Sprite* medal = engine::Sprite::createWithSpriteFrameName(frame)) {
                medal->setName("medal");
                slot->addChild(medal);
            }
    }
    if (cell->getPart("ui_medal_dummy") != nullptr)
        cell->setPartVisible("ui_medal_dummy", false);
    // The chosen title's button is disabled, which marks it and stops it being picked again. This
    // holds only until the choice changes, so tableCellTouched refreshes the cells.
    setSelectEnabled(cell, id != selection().chosenTitle);
}

bool ProfileIconDialog::init()
{
    if (!UiListBaseDialog::init())
        return false;
    ProfileIconSelection& chosen = selection();
    const PlayerData* me
        = ClientState::getInstance() != nullptr ? ClientState::getInstance()->getPlayerData() : nullptr;
    // The start picture comes from the derived picker and must be stored before showPicture, which
    // reads the selection.
    chosen.chosenPicture = { startPictureId(), startPictureKind() };
    showPicture();
    chosen.pictures.clear();
    // Pictures are pairs of id and kind: the ten defaults have kind 0, the player's own pictures
    // follow with kind 1. With own ids 21 and 30 the list has 12 entries, and index 10 is { 21, 1
    // }.
    for (int32_t id = 1; id <= 10; ++id)
        chosen.pictures.emplace_back(id, 0);
    if (me != nullptr)
        for (int32_t id : me->getProfilePictureIdList())
            chosen.pictures.emplace_back(id, 1);
    anim::Player* content = getContentPlayer();
    if (tableView != nullptr) {
        // The list exists before the pictures are filled in above, so it has to count its cells
        // again before it can scroll to one.
        tableView->reloadData();
        const auto at = std::find(chosen.pictures.begin(), chosen.pictures.end(), chosen.chosenPicture);
        scrollToIndex(tableView, at == chosen.pictures.end() ? 0 : at - chosen.pictures.begin());
    }
    if (content != nullptr) {
        makeButton(content, "button_xscroll_xscroll_l_1", [this](anim::CustomSprite*) { scrollList(tableView, true); });
        makeButton(
            content, "button_xscroll_xscroll_r_1", [this](anim::CustomSprite*) { scrollList(tableView, false); });
    }

    chosen.chosenTitle = me != nullptr ? me->getTitleId() : 0;
    showTitle();
    // The leading 0 lets the player take the title off and keeps the list from being empty, even
    // without player data.
    chosen.titles = { 0 };
    if (me != nullptr)
        for (int32_t id : me->getTitleIdList())
            chosen.titles.push_back(id);
    if (content != nullptr && content->getPart("anc_list_item_2") != nullptr
        && content->getPart("scroll_area_2") != nullptr) {
        titleView = createTableViewOnPart(this, new TitleDataSource(),
            engine::extension::ScrollView::Direction::HORIZONTAL, "anc_list_item_2", "scroll_area_2", content, 0.0f);
    }
    if (titleView != nullptr) {
        titleView->reloadData();
        const auto at = std::find(chosen.titles.begin(), chosen.titles.end(), chosen.chosenTitle);
        // A title missing from the list leaves it at its start position.
        if (at != chosen.titles.end())
            scrollToIndex(titleView, at - chosen.titles.begin());
        makeButton(content, "button_xscroll_xscroll_l_2", [this](anim::CustomSprite*) { scrollList(titleView, true); });
        makeButton(
            content, "button_xscroll_xscroll_r_2", [this](anim::CustomSprite*) { scrollList(titleView, false); });
    }
    return true;
}

void ProfileIconDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
}

// Saves whatever is selected without looking at the dialog's result, so there is no way to close
// the picker and discard a choice.
void ProfileIconDialog::closed()
{
    UiListBaseDialog::closed();
    savePictureAndTitle();
}

// Points the tutorial at the medal of title 1. The result is null when the player lacks that
// title, the title list was not built, or the cell is scrolled out of view, since cellAtIndex
// knows just the cells in use.
anim::CustomSprite* ProfileIconDialog::getTutorialFocusPart(int, int&)
{
    const auto& titles = selection().titles;
    const auto at = std::find(titles.begin(), titles.end(), 1);
    if (at == titles.end() || titleView == nullptr)
        return nullptr;
    auto* cell = dynamic_cast<ListViewCell*>(titleView->cellAtIndex(at - titles.begin()));
    anim::Player* row = cell != nullptr ? getPlayerChild(cell) : nullptr;
    return row != nullptr ? row->getPart("medal") : nullptr;
}

void ProfileIconDialog::showPicture()
{
    anim::Player* content = getContentPlayer();
    anim::Player* icon = content != nullptr ? content->getPartPlayer("set_usericon_usericon_1") : nullptr;
    engine::Node* slot = icon != nullptr ? icon->getPart("user_icon") : nullptr;
    if (slot == nullptr)
        return;
    // The old picture goes before the new one is made, so a picture that can't be created leaves
    // the slot empty.
    slot->removeChildByName("picture");
    const Picture& picture = selection().chosenPicture;
    if (engine::Sprite* image = PictureIconSprite::createIconSprite(picture.first, picture.second)) {
        image->setName("picture");
        slot->addChild(image);
    }
}

void ProfileIconDialog::showTitle()
{
    anim::Player* content = getContentPlayer();
    if (content == nullptr)
        return;
    CommonUtil::setMedal(content, selection().chosenTitle);
    CommonUtil::setTitleName(content, selection().chosenTitle);
}

void ProfileIconDialog::scrollToIndex(ListLayer* list, std::int64_t index)
{
    if (list == nullptr)
        return;
    const engine::Vec2 cell = list->cellAtIndexOffset(index);
    // Puts the cell's right edge at the view's right edge, but never moves the content past its
    // start. If cells were 100 wide in a view of 600, a cell at x 800 would give 600 - 900 = -300,
    // and one at x 200 would give 300, cut to 0.
    list->setContentOffset(
        engine::Vec2(std::min(list->getViewSize().width - (cell.x + kCellWidth), 0.0f), 0.0f), false);
}

void ProfileIconDialog::scrollList(ListLayer* list, bool left)
{
    if (list == nullptr)
        return;
    // A scroll still in motion would change the offset read next and work against the move started
    // below.
    list->stopScrolling();
    const float x = list->getContentOffset().x;
    const float end = std::min(list->getViewSize().width - list->getContainer()->getContentSize().width, 0.0f);
    // Moves by one cell within the range from end to 0. If cells were 100 wide, with a view of 600
    // and content of 1000, end is -400: from -350 a step right stops at -400 and a step left
    // reaches -250. Content narrower than the view has end 0 and stays put.
    const float target = left ? std::min(x + kCellWidth, 0.0f) : std::max(x - kCellWidth, end);
    list->runScrollAction(engine::MoveTo::create(CommonUtil::framesToSeconds(20), engine::Vec2(target, 0.0f)));
}

void ProfileIconDialog::tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr)
        return;
    const std::string part = row->touchedPartName;
    // Cleared once read, so a later touch that hits no button can't act on the old name.
    row->touchedPartName.clear();
    if (part != "button_base_select")
        return;
    const std::int64_t index = cell->getIdx();
    ProfileIconSelection& chosen = selection();
    // Both lists report their touches here; whatever is not the title list is treated as the
    // picture list.
    if (table != nullptr && table == titleView) {
        if (index < 0 || index >= static_cast<std::int64_t>(chosen.titles.size()))
            return;
        chosen.chosenTitle = chosen.titles[static_cast<std::size_t>(index)];
        showTitle();
        titleView->refreshCells();
        return;
    }
    if (index < 0 || index >= static_cast<std::int64_t>(chosen.pictures.size()))
        return;
    chosen.chosenPicture = chosen.pictures[static_cast<std::size_t>(index)];
    showPicture();
    if (tableView != nullptr)
        tableView->refreshCells();
}

void ProfileIconDialog::savePictureAndTitle()
{
    ClientState* state = ClientState::getInstance();
    HttpInfo* api = HttpInfo::getInstance();
    if (state == nullptr)
        return;
    PlayerData* me = state->getPlayerData();
    const ProfileIconSelection& chosen = selection();
    const Picture picture = chosen.chosenPicture;
    // Id and kind are compared together, so closing without a change sends nothing. Picture and
    // title are checked separately, and changing one sends one request.
    if (picture != Picture { me->getPictureId(), me->getPictureIdFlg() }) {
        me->setPictureId(picture.first);
        me->setPictureIdFlg(picture.second);
        // The local copies change before the request goes out, so screens that read them need not
        // wait for the answer.
        applyToOwnRecords([&picture](FriendData& record) {
            record.setPictureId(picture.first);
            record.setPictureIdFlg(picture.second);
        });
        // The event is posted from the request's callback, later than the local change. Without
        // HttpInfo the change stays local and no event follows.
        if (api != nullptr)
            api->reqSetPictureId([](HttpData*) { post("event_UpdatePicture"); }, picture.first, picture.second);
    }
    const int32_t title = chosen.chosenTitle;
    if (title != me->getTitleId()) {
        me->setTitleId(title);
        applyToOwnRecords([title](FriendData& record) { record.setTitleId(title); });
        if (api != nullptr)
            api->reqSetTitleId([](HttpData*) { post("event_UpdateTitleId"); }, title);
    }
}

// The start picture has to be drawn before the base init, which selects and shows it. The
// remainder plus 1 stays within the ten default ids: a draw of 37 gives 7 + 1 = 8. As the result
// usually differs from the stored picture, closing the dialog untouched can still save it.
bool ProfileIconInitialDialog::init()
{
    // A default picture drawn by hand so that a seed gives the same start everywhere.
    _startId = 1 + static_cast<int32_t>(engine::getRandomEngine()() % 10u);
    return ProfileIconDialog::init();
}

ListLayer* ProfileIconInitialDialog::createTableView()
{
    // The qualified name reaches the base overload, which this override without parameters hides.
    return UIBaseLayer::createTableView(
        this, new PictureDataSource(), engine::extension::ScrollView::Direction::HORIZONTAL, getContentPlayer());
}

void ProfileIconInitialDialog::opened()
{
    setActive(true);
}

anim::Player* ProfileIconInitialDialog::getContentPlayer()
{
    return player != nullptr ? player->getPartPlayer("dlg_prof_icon_dlg_prof_icon_1") : nullptr;
}

ListLayer* ProfileIconNormalDialog::createTableView()
{
    // The parts ending in _1 hold the pictures; the title list built in init uses their _2
    // counterparts.
    return createTableViewOnPart(this, new PictureDataSource(), engine::extension::ScrollView::Direction::HORIZONTAL,
        "anc_list_item_1", "scroll_area_1", getContentPlayer(), 0.0f);
}

// Reads the player's own record in the friend state, which savePictureAndTitle keeps in step with
// the player data. Without that record the id 1 here and the kind 0 below together name the first
// default picture.
int32_t ProfileIconNormalDialog::startPictureId() const
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    return mine != nullptr ? mine->getPictureId() : 1;
}

int32_t ProfileIconNormalDialog::startPictureKind() const
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    return mine != nullptr ? mine->getPictureIdFlg() : 0;
}

// Null until the dialog's player exists, which is why the shared code checks the result before
// using it.
anim::Player* ProfileIconNormalDialog::getContentPlayer()
{
    return player != nullptr ? player->getPartPlayer("dlg_prof_icon_normal") : nullptr;
}
