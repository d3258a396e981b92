/*
 * Builds the tutorial pages of events and campaigns as dialogs with one scrolling area. A page
 * finds its layout part with pagePlayer, makes its content from a picture sheet (pictureOf) or an
 * animation project (animationOf), and hangContent puts that into a scroll view with a bar. The
 * news-project pages go through showAnimation, which keeps the player in `content`; their init
 * methods then fill its parts with characters, names and rewards. If the content cannot be shown,
 * the dialog still opens, with its frame and close button.
 */
#include "game/features/tutorial/EventTutorialPages.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/features/tutorial/TutorialPageParts.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>

namespace {

using tutorialpage::kAnchor;
using tutorialpage::kArea;
// The layout part shared by the craft and dojo pages; the campaign pages have layouts of their
// own.
constexpr const char* kOptionPage = "dlg_option_tutorial_dlg_tutori_2";
// This and the next two are event types for heldEvent.
constexpr int kContinueCampaign = 24;
constexpr int kClearCampaign = 21;
constexpr int kEventBoost = 32;
// Commodity ids that fillRewards looks for in the reward rows. The row's paramId is then the
// character's id or the medal's number.
constexpr int kCharacterCommodity = 801;
constexpr int kMedalCommodity = 1501;

// For patterns with one or two int conversions; with one, as in "ui_craft_tuto_%d.png", the spare
// `b` is ignored. Text over 95 characters is cut off, so long paths do not belong here.
std::string formatted(const char* pattern, int a, int b = 0)
{
    char text[96];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

// Null when the event info is missing or no event of this type is held.
const EventData* heldEvent(int type)
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getHeldEventDataByType(type, true) : nullptr;
}

// Empty for an unknown event, which callers can take as "no name to show".
std::string eventNameOf(const std::string& eventId)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventMast* row = events != nullptr ? events->eventMastMap.find(eventId) : nullptr;
    return row != nullptr ? row->eventName : std::string();
}

// The board-game pages describe the event of the current game data, not one passed in by the
// opener. Empty without game data.
std::string playedEventId()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getEventId() : std::string();
}

// Does nothing when the layout lacks the part. The font style is read from `stylePart` if given,
// else from the part that takes the label; size and colour are then replaced.
void putLabel(anim::Player* player, const char* part, const std::string& text, const engine::Color3B& color, int size,
    const char* stylePart = nullptr)
{
    if (player == nullptr || player->getPart(part) == nullptr)
        return;
    AnimFontData style;
    style.initWithPart(player, stylePart != nullptr ? stylePart : part);
    style.fontSize = size;
    style.fontColor = color;
    style.makeLabelOnPart(player, part, text);
}

// A character on the slot part of a board-game page.
void putBoardCharacter(anim::Player* page, const std::string& part, int quroId)
{
    anim::Player* slot = page->getPartPlayer(part);
    CommonUtil::setQuroSlot(slot, quroId, "ui_systemfont_name", "ui_dummy_systemfont_2", CommonUtil::nameColor(), 32);
}

} // namespace

// --- the shared page ----------------------------------------------------------------------------

EventTutorialPage::~EventTutorialPage()
{
    // textureName holds one sheet, the one this page loaded. A page that loaded a second sheet
    // through pictureOf would overwrite the name, and the first would not be unloaded here.
    if (!textureName.empty())
        scrollpage::unloadSheet(textureName);
}

void EventTutorialPage::scrollViewDidScroll(engine::extension::ScrollView*)
{
    // The bar is made after the scroll view, so a scroll event can arrive while there is none.
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

anim::Player* EventTutorialPage::pagePlayer(const char* pagePart) const
{
    anim::Player* page = player != nullptr ? player->getPartPlayer(pagePart) : nullptr;
    // Lets a fade of the page reach its children; hangContent and animationOf do the same further
    // down, so the whole content fades together.
    if (page != nullptr)
        page->setCascadeOpacityEnabled(true);
    return page;
}

// Accepts a null page or container and returns false, so callers can pass the results of
// pagePlayer and pictureOf on without testing them.
bool EventTutorialPage::hangContent(
    anim::Player* page, const char* areaPart, const char* holderPart, engine::Node* container)
{
    if (page == nullptr || container == nullptr)
        return false;
    container->setCascadeOpacityEnabled(true);
    // The bar below is built on this scroll view, so it has to come first. `this` is passed along
    // to receive scrollViewDidScroll.
    scrollView = scrollpage::hang(page, areaPart, holderPart, container, this);
    if (scrollView == nullptr)
        return false;
    scrollBar = ScrollBarView::create(scrollView, 2);
    return true;
}

engine::Node* EventTutorialPage::pictureOf(const std::string& sheet, const std::string& frame)
{
    // Recorded before loading, for the destructor to unload.
    textureName = sheet;
    scrollpage::loadSheet(sheet);
    // If the frame is not found, the container is returned empty rather than null, and the page
    // shows no picture.
    engine::Node* container = engine::Node::create();
    if (engine::SpriteFrame* found = scrollpage::findFrame(frame)) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(found);
        // A sprite is anchored at its centre by default. With the corner as anchor it covers the
        // container exactly; otherwise a picture 600 wide would reach from -300 to 300 and half of
        // it would lie outside the content size.
        picture->setAnchorPoint(engine::Vec2::ZERO);
        container->addChild(picture);
        container->setContentSize(picture->getContentSize());
    }
    return container;
}

anim::Player* EventTutorialPage::animationOf(const std::string& dataKey, const std::string& animeKey)
{
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // The project is registered once per key, so opening the page again does not add it a second
    // time. The key "ui_menu_sugoroku" gives the path "ui/ui_menu_sugoroku.abp".
    if (!registry->isDataKeyExists(dataKey))
        registry->addData("ui/" + dataKey + ".abp");
    anim::Player* animation = anim::Player::create();
    if (animation == nullptr || !animation->setData(dataKey)) {
        engine::log("EventTutorialPage: no project %s", dataKey.c_str());
        return nullptr;
    }
    animation->playSection(animeKey, 0, 0, 1, true, false);
    animation->setAnchorPoint(engine::Vec2::ZERO);
    animation->setCascadeOpacityEnabled(true);
    // The canvas size becomes the content size, which showAnimation copies to its container as the
    // scrolling extent. It can be read only once setData has succeeded.
    animation->setContentSize(animation->getCanvasSize());
    return animation;
}

// --- the craft, dojo and campaign pictures ------------------------------------------------------

CraftTutorialPageDialog* CraftTutorialPageDialog::createWithPage(int kind)
{
    return makeDialogWith<CraftTutorialPageDialog>(
        [kind](CraftTutorialPageDialog* dialog) { return dialog->initWithPage(kind); });
}

void CraftTutorialPageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool CraftTutorialPageDialog::initWithPage(int pageKind)
{
    if (!BaseDialog::init())
        return false;
    kind = pageKind;
    engine::Node* container = nullptr;
    // Kind 0 is a picture in two pieces stacked in one container, so it loads its sheet itself and
    // sets textureName for the destructor. Kind 1 is a single picture. Other kinds get an empty
    // container, and the page opens blank.
    if (kind == 0) {
        textureName = "ui/texture/ui_tuto_craft";
        scrollpage::loadSheet(textureName);
        container = engine::Node::create();
        scrollpage::stackPieces(
            container, [](int piece) { return scrollpage::findFrame(formatted("ui_craft_tuto_%d.png", piece)); }, 2);
    } else if (kind == 1) {
        container = pictureOf("ui/texture/ui_craft_bonus_tuto", "ui_craft_bonus_tuto.png");
    } else {
        container = engine::Node::create();
    }
    // The result is not used: without the layout part the dialog still opens and can be closed.
    hangContent(pagePlayer(kOptionPage), kArea, kAnchor, container);
    return true;
}

DojoTutorialPageDialog* DojoTutorialPageDialog::create()
{
    return makeDialog<DojoTutorialPageDialog>();
}

void DojoTutorialPageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool DojoTutorialPageDialog::init()
{
    if (!BaseDialog::init())
        return false;
    hangContent(pagePlayer(kOptionPage), kArea, kAnchor, pictureOf("ui/texture/ui_tuto_dojo", "ui_tuto_dojo.png"));
    return true;
}

ContinueCPTutorialDialog* ContinueCPTutorialDialog::create()
{
    return makeDialog<ContinueCPTutorialDialog>();
}

void ContinueCPTutorialDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_OK });
}

bool ContinueCPTutorialDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* page = pagePlayer("layout_continue_cp_tuto");
    // The end date needs a held campaign, but the picture below does not, so the page explains the
    // campaign even when none is running.
    if (const EventData* campaign = heldEvent(kContinueCampaign); campaign != nullptr && page != nullptr)
        CommonUtil::setEndDate(page, campaign->getEndDate(), "ui_dummy_systemfont", 28);
    // In the campaign layouts kArea is the holder and "ui_dummy_area" the area, while the option
    // page uses kArea as the area and kAnchor as the holder.
    hangContent(page, "ui_dummy_area", kArea, pictureOf("ui/texture/ui_tuto_continue_cp", "ui_tuto_continue_cp.png"));
    return true;
}

ClearCPTutorialPageDialog* ClearCPTutorialPageDialog::create()
{
    return makeDialog<ClearCPTutorialPageDialog>();
}

void ClearCPTutorialPageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_OK });
}

bool ClearCPTutorialPageDialog::init()
{
    if (!BaseDialog::init())
        return false;
    // Called once here so that the time is already there when the page appears; from then on
    // update keeps it current.
    updateLeftTime();
    hangContent(pagePlayer("layout_clearcp_menu"), "ui_dummy_area", kArea,
        pictureOf("ui/texture/ui_tuto_clearcp", "ui_tuto_clear_cp.png"));
    scheduleUpdate();
    return true;
}

void ClearCPTutorialPageDialog::update(float delta)
{
    BaseDialog::update(delta);
    updateLeftTime();
}

// Runs every frame but works once per second: lastShownSecond drops the calls within the same
// second. The campaign is looked up again each time instead of being kept, so no pointer outlives
// a change of the event data. If the campaign is gone, the last text stays.
void ClearCPTutorialPageDialog::updateLeftTime()
{
    const std::int64_t now = uirole::serverClock().getServerTime() / 1000;
    if (now == lastShownSecond)
        return;
    lastShownSecond = now;
    const EventData* campaign = heldEvent(kClearCampaign);
    anim::Player* page = player != nullptr ? player->getPartPlayer("layout_clearcp_menu") : nullptr;
    if (campaign == nullptr || page == nullptr)
        return;
    // Within the grace day after the end the time left is none, not negative.
    const std::int64_t left = std::max<std::int64_t>(0, campaign->getEndDate() / 1000 - now);
    // Both times are cut to whole seconds before subtracting: an end at 1000500 ms and a clock at
    // 990900 ms give 1000 - 990 = 10 seconds, passed on as 10000 ms.
    putLabel(page, "ui_systemfont_date", CommonUtil::getLeftTimeStr(left * 1000), engine::Color3B(255, 255, 255), 30);
}

// --- the news-project pages -----------------------------------------------------------------------

void EventNewsTutorialPage::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // These pages close with RESULT_CANCEL, the picture pages above with RESULT_OK; an opener that
    // looks at the result has to allow for both.
    entries.push_back({ nullptr, "button_common_close", RESULT_CANCEL });
}

// Sets `content`, which the subclasses fill afterwards. On false it may be null, so they must
// return before touching it.
bool EventNewsTutorialPage::showAnimation(const std::string& project, const std::string& animation)
{
    anim::Player* page = pagePlayer(getPagePartName());
    // Checked before the animation is made, so no project is loaded for a layout that has no place
    // for it.
    if (page == nullptr || page->getPart(kArea) == nullptr)
        return false;
    content = animationOf(project, animation);
    if (content == nullptr)
        return false;
    engine::Node* container = engine::Node::create();
    container->setContentSize(content->getContentSize());
    container->addChild(content);
    return hangContent(page, kArea, kAnchor, container);
}

EventBoostTutorialDialog* EventBoostTutorialDialog::create(const std::vector<int>& quroIds, int nextQuroId)
{
    return makeDialogWith<EventBoostTutorialDialog>(
        [&](EventBoostTutorialDialog* dialog) { return dialog->initWithBoostList(quroIds, nextQuroId); });
}

bool EventBoostTutorialDialog::initWithBoostList(std::vector<int> quroIds, int nextQuroId)
{
    if (!BaseDialog::init())
        return false;
    if (!showAnimation("ui_area_event_renewal", "set_event_boost_tuto/event_boost"))
        return true;
    // The project holds two sets of slots, one for two characters and one for three. All five are
    // hidden first, so the set not chosen below does not show through.
    for (const auto& [n, k] : { std::pair { 2, 1 }, { 2, 2 }, { 3, 1 }, { 3, 2 }, { 3, 3 } })
        content->setPartVisible(formatted("boost_%d_%d", n, k), false);
    // Three or more ids use the three-slot set and ids after the third are not shown. Two use the
    // other set. A single id fills "boost_2_1" and "boost_2_2" stays hidden.
    const int slots = quroIds.size() >= 3 ? 3 : 2;
    for (int k = 0; k < slots && k < static_cast<int>(quroIds.size()); ++k) {
        const std::string part = formatted("boost_%d_%d", slots, k + 1);
        content->setPartVisible(part, true);
        CommonUtil::setQuroSlot(content->getPartPlayer(part), quroIds[static_cast<std::size_t>(k)],
            "ui_systemfont_quroquro_name", "ui_dummy_systemfont_3", engine::Color3B(255, 255, 255), 24);
    }
    // An id of 0 or below means there is no next character, and its part is hidden.
    content->setPartVisible("boost_next", nextQuroId > 0);
    if (nextQuroId > 0)
        CommonUtil::setQuroSlot(content->getPartPlayer("boost_next"), nextQuroId, "ui_systemfont_quroquro_name",
            "ui_dummy_systemfont_3", engine::Color3B(255, 255, 255), 24);
    // The event name comes from the held boost event, not from the caller. Without one, or without
    // a name, no label is made.
    if (const EventData* boost = heldEvent(kEventBoost)) {
        const std::string name = eventNameOf(boost->getEventId());
        if (!name.empty() && content->getPart("ui_dummy_systemfont_1") != nullptr) {
            AnimFontData style;
            style.initWithPart(content, "ui_dummy_systemfont_1");
            style.fontSize = 28;
            style.fontColor = engine::Color3B(118, 90, 67);
            style.outlineColor = engine::Color3B(245, 245, 235);
            style.outlineSize = 3;
            style.labelName = "ui_systemfont_event_name";
            style.makeLabelOnPart(content, "ui_dummy_systemfont_1", name);
        }
    }
    return true;
}

SugorokuTutorialDialog* SugorokuTutorialDialog::create()
{
    return makeDialog<SugorokuTutorialDialog>();
}

bool SugorokuTutorialDialog::init()
{
    if (!BaseDialog::init())
        return false;
    if (!showAnimation("ui_menu_sugoroku", "set_tuto_sugoroku/set_tuto_sugoroku"))
        return true;
    // The parts are numbered from 1 with three digits, "button_all_tuto_001" and so on; the same
    // number goes to onPageTapped and picks the page to open.
    for (int page = 1; page <= kPages; ++page)
        makeButton(
            content, formatted("button_all_tuto_%03d", page).c_str(),
            [this, page](anim::CustomSprite*) { onPageTapped(page); }, false, false);
    return true;
}

void SugorokuTutorialDialog::onPageTapped(int page)
{
    // A touch that moved was a scroll, so letting go over a button does not open its page.
    if (scrollView == nullptr || scrollView->isTouchMoved())
        return;
    // A button scrolled out of the view is hidden by the clip but not from the finger.
    anim::CustomSprite* button = content->getPart(formatted("button_all_tuto_%03d", page));
    if (button == nullptr)
        return;
    // The button lies in the scrolled container and the view does not, so both are turned into
    // world coordinates to compare them. The button's anchor point decides: with a view from y 200
    // to 1000, a button at 1010 is ignored even if its lower edge is visible.
    const engine::Vec2 at = button->convertToWorldSpaceAR(engine::Vec2::ZERO);
    const engine::Vec2 low = scrollView->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size view = scrollView->getViewSize();
    const engine::Vec2 high = scrollView->convertToWorldSpace(engine::Vec2(view.width, view.height));
    if (at.x < low.x || at.x > high.x || at.y < low.y || at.y > high.y)
        return;
    openDialogOnTop(SugorokuTutorialPageDialog::create(page), nullptr);
}

SugorokuTutorialPageDialog* SugorokuTutorialPageDialog::create(int page)
{
    return makeDialogWith<SugorokuTutorialPageDialog>(
        [page](SugorokuTutorialPageDialog* dialog) { return dialog->initWithPage(page); });
}

bool SugorokuTutorialPageDialog::initWithPage(int number)
{
    if (!BaseDialog::init())
        return false;
    page = number;
    // The page number selects the animation, so page 4 plays
    // "set_sugoroku_tuto/set_sugoroku_tuto_4". Pages 1, 4 and 5 then get data of the current
    // event; the others are shown as drawn.
    if (!showAnimation("ui_menu_sugoroku", formatted("set_sugoroku_tuto/set_sugoroku_tuto_%d", page)))
        return true;
    if (page == 1)
        fillRewards();
    else if (page == 4)
        fillArea();
    else if (page == 5)
        fillBoostCharacters();
    return true;
}

// Collects the characters and the medal from the event's own rewards first, then from those of its
// areas. Characters fill the slots in the order found, and a character listed twice takes two
// slots.
void SugorokuTutorialPageDialog::fillRewards()
{
    const std::string eventId = playedEventId();
    putLabel(content, "ui_systemfont_title", eventNameOf(eventId), engine::Color3B(255, 255, 255), 32);
    std::vector<int> characters;
    int medal = 0;
    const auto scan = [&characters, &medal](int commodityId, int paramId, bool areaRow) {
        if (commodityId == kCharacterCommodity)
            characters.push_back(paramId);
        else if (commodityId == kMedalCommodity && (!areaRow || medal != 0))
            medal = paramId;
    };
    const EventInfo* events = EventInfo::getInstance();
    if (events != nullptr) {
        if (const auto* rows = events->getEventRewardList(eventId))
            for (const auto& row : *rows)
                scan(row->commodityId, row->paramId, false);
        if (const auto* areas = events->getEventAreaOpenList(eventId))
            for (const auto& area : *areas)
                for (const EventRewardMast* row : events->getEventRewardListBySubId(eventId, area->eventSubId))
                    scan(row->commodityId, row->paramId, true);
    }
    // Stops at the first slot the animation does not have, so further characters are left out.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string part = formatted("set_sugoroku_tuto_ch_%d", static_cast<int>(i) + 1);
        if (content->getPartPlayer(part) == nullptr)
            break;
        putBoardCharacter(content, part, characters[i]);
    }
    // Hides what is left of the first two slots: with one character slot 2 goes, with none both
    // go.
    for (int slot = static_cast<int>(characters.size()) + 1; slot <= 2; ++slot)
        content->setPartVisible(formatted("set_sugoroku_tuto_ch_%d", slot), false);

    anim::Player* medalPart = content->getPartPlayer("set_sugoroku_tuto_medal");
    if (medalPart == nullptr)
        return;
    // The medal number is written with four digits, so 7 looks for "ui_medal_0007.png". If the
    // sheet has no such frame, the drawn picture stays.
    if (engine::SpriteFrame* frame = scrollpage::findFrame(formatted("ui_medal_%04d.png", medal))) {
        if (medalPart->hidePartImageAndGetPart("ui_medal_0000") != nullptr) {
            // The earlier child is removed by name before the new one is added, so medals do not
            // pile up on the part; the title label below is handled the same way.
            medalPart->removePartChildByName("ui_medal_0000", "medal");
            medalPart->addChildToPart("ui_medal_0000", engine::Sprite::createWithSpriteFrame(frame), 0, "medal");
        }
    }
    const GameInfo* game = GameInfo::getInstance();
    // The medal number is also the title's id. When no title is found, the name is shown as "-".
    const TitleMast* title = game != nullptr ? game->findTitleMast(medal) : nullptr;
    const std::string name = title != nullptr ? title->titleName : "-";
    if (medalPart->getPart("ui_systemfont_medal") == nullptr)
        return;
    medalPart->removePartChildByName("ui_systemfont_medal", "titlename");
    medalPart->setPartLabelWithFont("ui_systemfont_medal", name, AnimFontData::fontFile(), CommonUtil::nameColor(), 1,
        1, "titlename",
        static_cast<float>(CommonUtil::getFitFontSizeForPart(medalPart, name, 32, "ui_dummy_systemfont_1")));
}

void SugorokuTutorialPageDialog::fillArea()
{
    int number = 0;
    // An event id of another form names no area.
    if (std::sscanf(playedEventId().c_str(), "ev%d", &number) != 1)
        return;
    // The area picture's number is the event number times 100 plus 1: "ev12" gives 1201 and the
    // file "area/ui_area_01201.png".
    engine::Texture2D* area = engine::Director::getInstance()->getTextureCache()->addImage(
        formatted("area/ui_area_%05d.png", number * 100 + 1));
    // If the texture cannot be loaded, the animation keeps its own picture.
    if (area != nullptr)
        content->replaceCellMapTexture("ui_dummy_boss", area);
}

void SugorokuTutorialPageDialog::fillBoostCharacters()
{
    // Hidden before the data is looked at, so an event without boost characters shows no empty
    // slots.
    for (int slot = 1; slot <= 3; ++slot)
        content->setPartVisible(formatted("set_sugoroku_tuto_ch_%d", slot), false);
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    const auto* rows = board != nullptr ? board->eventSugorokuBoostQuroMastMap.find(playedEventId()) : nullptr;
    if (rows == nullptr || rows->empty())
        return;
    const auto show = [this](int slot, int quroId) {
        const std::string part = formatted("set_sugoroku_tuto_ch_%d", slot);
        putBoardCharacter(content, part, quroId);
        content->setPartVisible(part, true);
    };
    // Slot 1 is for a single character, slots 2 and 3 for a pair. The two arrangements are not
    // mixed, and rows after the second are not shown.
    if (rows->size() == 1) {
        show(1, (*rows)[0]->quroId);
        return;
    }
    show(2, (*rows)[0]->quroId);
    show(3, (*rows)[1]->quroId);
}
