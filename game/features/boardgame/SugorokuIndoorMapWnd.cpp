/*
 * Runs the board game's map window: it draws the squares of the player's current board map,
 * scrolls to a square, and places the icons of the player and of friends. The progress it shows
 * comes from SugorokuInfo, and the pictures are found through the event's art name. initWithCode
 * fixes the event first, then builds the board, fills its squares and lastly places what stands on
 * them, because each stage reads what the one before has set. Steps that take time or open a
 * dialog accept a Done callback, which also runs when there is nothing to scroll or open, so a
 * chain of steps does not stall.
 */
#include "game/api/PlayerPictureOf.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"

#include "anim/AnimMenu.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/SugorokuInfo.h"
#include "game/features/boardgame/SugorokuDialogs.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/features/boardgame/SugorokuParts.h"
#include "game/master/EventMast.h"
#include "game/master/EventRewardMast.h"
#include "game/master/MapMast.h"
#include "game/puzzle/screen/StageInfoDialogVariants.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <new>

namespace {

using sugorokuparts::showNumber;
using sugorokuparts::kBoardEventType;
using sugorokuparts::kLapRewardType;

// The scroll view is placed at (-375, -812), half of this width and height, which centres it on
// the origin of its parent.
constexpr float kBoardViewWidth = 750.0f;
constexpr float kBoardViewHeight = 1624.0f;
// The content offset runs from -510 to 0; scrollOffsetFor clamps to that span.
constexpr float kBoardScrollRange = 510.0f;
constexpr float kBoardScrollBase = 776.0f;

// Gives null both when there is no EventInfo and when the lookup finds no entry, so callers have
// just one case to test.
const EventData* boardEntry(const std::string& eventId, int type)
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getEventDataByType(eventId, type) : nullptr;
}

// The rows are looked up by the sub id of the event's lap entry, or by 0 without one. They come
// back in the order EventInfo gives them, and updateLapReward relies on that order.
std::vector<const EventRewardMast*> lapRewardRows(const std::string& eventId)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* laps = boardEntry(eventId, kLapRewardType);
    if (events == nullptr)
        return {};
    return events->getEventRewardListBySubId(eventId, laps != nullptr ? laps->getEventSubId() : 0);
}

// For 11 to 33 the tens digit becomes the number at the end and the units digit picks the letter,
// but not alphabetically: 1 is a, 2 is c and 3 is b. So 12 gives "item_c_1" and 23 gives
// "item_b_2". An unlisted id gives an empty name, which makes setSquare hide the square.
const char* gachaItemCell(int paramId)
{
    switch (paramId) {
    case 11:
        return "ma_sugoroku_space_ga-item_a_1";
    case 12:
        return "ma_sugoroku_space_ga-item_c_1";
    case 13:
        return "ma_sugoroku_space_ga-item_b_1";
    case 21:
        return "ma_sugoroku_space_ga-item_a_2";
    case 22:
        return "ma_sugoroku_space_ga-item_c_2";
    case 23:
        return "ma_sugoroku_space_ga-item_b_2";
    case 31:
        return "ma_sugoroku_space_ga-item_a_3";
    case 32:
        return "ma_sugoroku_space_ga-item_c_3";
    case 33:
        return "ma_sugoroku_space_ga-item_b_3";
    case 101:
        return "ma_sugoroku_space_ga-item_f_1";
    case 102:
        return "ma_sugoroku_space_ga-item_f_2";
    default:
        return "";
    }
}

// An id that is not listed gives an empty name, and its square is then hidden. A new kind of
// reward therefore needs a case here before it shows on the board.
const char* rewardCell(int commodityId)
{
    switch (commodityId) {
    case 101:
        return "ma_sugoroku_space_clover";
    case 110:
        return "ma_sugoroku_space_clover_endless";
    case 301:
        return "ma_sugoroku_space_castanets";
    case 302:
        return "ma_sugoroku_space_rainbow";
    case 303:
        return "ma_sugoroku_space_line";
    case 304:
        return "ma_sugoroku_space_balloon";
    case 401:
        return "ma_sugoroku_space_bell";
    case 402:
        return "ma_sugoroku_space_tambourine";
    case 403:
        return "ma_sugoroku_space_xylophone";
    case 512:
        return "ma_sugoroku_space_ruby";
    default:
        return "";
    }
}

// The index counts from 0 and must lie between 0 and 24, because the table is read without a
// bounds check. Index 1, for example, gives the part ending in "clover_1".
std::string squarePartName(int index)
{
    return "ma_sugoroku_space_clover_" + std::to_string(SugorokuIndoorMapWnd::kSquarePartTable[index]);
}

} // namespace

// Maps a square's index to the number of its board part. Two parts serve two squares each: indexes
// 0 and 24 both use part 24, and indexes 6 and 18 both use part 6. setSquare and getSquarePosition
// depend on this sharing.
const int SugorokuIndoorMapWnd::kSquarePartTable[25]
    = { 24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 6, 19, 20, 21, 22, 23, 24 };

SugorokuIndoorMapWnd* SugorokuIndoorMapWnd::create(ECreateCode code)
{
    // The creation code is captured by value and handed to initWithCode, whose result tells
    // makeDialogWith whether the window could be set up.
    return makeDialogWith<SugorokuIndoorMapWnd>([code](SugorokuIndoorMapWnd* window) { return window->initWithCode(code); });
}

SugorokuIndoorMapWnd::SugorokuIndoorMapWnd() = default;
SugorokuIndoorMapWnd::~SugorokuIndoorMapWnd() = default;

// In milliseconds, as the divisions by 1000 and 86,400,000 in update() require. Event dates are
// compared with this clock and not with the device's own.
int64_t SugorokuIndoorMapWnd::serverNow() const
{
    return uirole::serverClock().getServerTime();
}

// The order matters. The event id and art name come first because the later lookups and file names
// use them; the board must exist before anything is placed by square position; and setBoardBlock
// must set shownBoardMapId before the friends are picked by their distance from it.
bool SugorokuIndoorMapWnd::initWithCode(ECreateCode code)
{
    const GameData* game = GameData::getInstance();
    eventId = game != nullptr ? game->getEventId() : std::string();
    // The art name starts as the event id and is replaced by the event's extraId if that is set,
    // so one event can use another's pictures. It is used for file, frame and cell names; data
    // lookups keep using eventId.
    eventArtName = eventId;
    if (const EventInfo* events = EventInfo::getInstance())
        if (const EventMast* mast = events->eventMastMap.find(eventId); mast != nullptr && !mast->extraId.empty())
            eventArtName = mast->extraId;
    if (uirole::SceneFrame* frame = uirole::sceneFrame())
        frame->recordDiagnosticNote("EventId", eventId);
    if (EventStageInfo* stages = EventStageInfo::getInstance())
        stages->resetCurrentStage();

    if (const EventData* entry = boardEntry(eventId, kBoardEventType)) {
        eventNo = entry->getEventSubId();
        eventEndDate = entry->getEndDate();
        // Counts as ended from a full second past the end date. With an end at 10,000 ms, a time
        // of 10,999 gives -999 and is still open, while 11,000 gives -1000 and is ended.
        isEventEnded = entry->getEndDate() - serverNow() < -999;
    } else {
        // Without a board entry the event is treated as ended, so the stage, dice and plus buttons
        // are disabled.
        eventNo = 0;
        eventEndDate = 0;
        isEventEnded = true;
    }

    initPlayerWithLayout(getMenuDataName(), "anm_layout_fade", "layout_fade");
    addBlankEventButton();
    (void)MapBaseWnd::initWithCode(code);

    if (menuPlayer != nullptr)
        menuPlayer->setPartVisible("ui_txt_event_end_map", isEventEnded);
    if (footerPlayer != nullptr)
        makeButton(footerPlayer, "button_all_foot_eventrank_1", [this](anim::CustomSprite*) {
            if (isActive())
                openRanking();
        });

    const std::string texturePath = "event/" + eventArtName + "_main.png";
    engine::Texture2D* mainArt = nullptr;
    // The file is looked for first, so a missing picture leaves mainArt null and takes the branch
    // that hides the placeholder.
    if (menuPlayer != nullptr && engine::FileUtils::getInstance()->isFileExist(texturePath))
        mainArt = engine::Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (mainArt != nullptr)
        menuPlayer->replaceCellMapTextureAll("ui_dummy_sugoroku", mainArt);
    else if (menuPlayer != nullptr)
        // An event shipped without its own picture shows none, not the layout's blank stand-in
        // over the board.
        menuPlayer->setPartVisible("ui_dummy_sugoroku", false);
    setMyIconPicture();
    updateDiceCount();

    initBoard();
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    // Without any saved progress the window starts at block 1.
    const int blockId = info != nullptr ? info->getData().blockId : 1;
    // Both calls are instant, so the board already shows the right squares at the right place when
    // it appears. The frame count given to scrollBoard has no effect in this mode.
    setBoardBlock(nullptr, true);
    scrollBoard(blockId, nullptr, true, 20);
    updateLapReward();
    initMyIcon();
    initFriendIconWait();
    initButton();

    eventManager.addListenerWithFlag(
        "event_UpdateSugorokuItem", [this](engine::EventCustom*) { updateDiceCount(); }, false);
    eventManager.addListenerWithFlag(
        "event_CloseDialogResult",
        [this](engine::EventCustom*) {
            // The stage rewards are copied before the window becomes active again, so a tap that
            // follows finds them already in place.
            if (SugorokuInfo* board = SugorokuInfo::getInstance())
                board->getData().copyStageRewards();
            setActive(true);
        },
        false);
    // Friend data can change while the window is open; rebuilding the whole set of icons keeps
    // their grouping and count right.
    eventManager.addListenerWithFlag("event_UpdateFriend", [this](engine::EventCustom*) { initFriendIconWait(); }, false);
    return true;
}

// Stops at the first map whose tutorial reports that it plays, so two tutorials are not started by
// one opening.
void SugorokuIndoorMapWnd::opened()
{
    MapBaseWnd::opened();
    const MapInfo* maps = MapInfo::getInstance();
    if (maps == nullptr)
        return;
    for (const MapMast* record : maps->getMapListByType(getMapType()))
        if (checkAndPlayEventTutorial(record->mapId))
            return;
}

// --- the board -----------------------------------------------------------------------------------

void SugorokuIndoorMapWnd::initBoard()
{
    // Makes a second call harmless: the board, its scroll view and the touch guards are built
    // once.
    if (boardPlayer != nullptr)
        return;
    const std::string project = "ma/ma_" + eventArtName + ".abp";
    anim::ResourceManager* resources = anim::ResourceManager::getInstance();
    // A missing project is logged and the window goes on, so the buttons round the board stay
    // usable.
    if (engine::FileUtils::getInstance()->isFileExist(project))
        resources->addData(project);
    else
        engine::log("SugorokuIndoorMapWnd: no board project %s", project.c_str());
    boardPlayer = anim::Player::create();
    if (!boardPlayer->setData("ma_" + eventArtName))
        engine::log("SugorokuIndoorMapWnd: no board data ma_%s", eventArtName.c_str());
    boardPlayer->play("layout_map_all_" + eventArtName + "/map_all", 1, 0);
    boardPlayer->setPosition(engine::Vec2(375.0f, 1164.0f));
    engine::Node* container = engine::Node::create();
    // Lets the container's opacity reach the board inside it, so that a fade of the layout also
    // fades the board. The map_null part gets the same setting below, as each link in the chain
    // needs it.
    container->setCascadeOpacityEnabled(true);
    container->addChild(boardPlayer);
    engine::Size canvas = boardPlayer->getCanvasSize();
    // The container takes the size of the board's canvas, as the scroll view works out how far it
    // may move from the content size.
    container->setContentSize(canvas);
    boardScrollView = engine::extension::ScrollView::create(engine::Size(kBoardViewWidth, kBoardViewHeight), container);
    boardScrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    boardScrollView->setContentSize(canvas);
    boardScrollView->setDelegate(this);
    boardScrollView->setTouchEnabled(true);
    // A touch has to travel on past the scroll view, or the friend icons and the treasure on the
    // board could not be tapped.
    boardScrollView->setSwallowTouches(false);
    boardScrollView->setBounceable(false);
    boardScrollView->setPosition(engine::Vec2(-375.0f, -812.0f));
    if (menuPlayer != nullptr && menuPlayer->getPart("map_null") != nullptr) {
        menuPlayer->getPart("map_null")->setCascadeOpacityEnabled(true);
        menuPlayer->addChildToPart("map_null", boardScrollView, 0);
    } else {
        // Without the map_null part the board is added to the window itself, at -1 so that it is
        // drawn behind the children with order 0 and above.
        addChild(boardScrollView, -1);
    }
    boardScrollBar = ScrollBarView::create(boardScrollView, 2);
    guardPlates();
}

void SugorokuIndoorMapWnd::guardPlates()
{
    if (menuPlayer == nullptr)
        return;
    // The plates at the screen's foot and head hide the board scrolled beneath them; a touch on a
    // plate would otherwise reach a friend's icon there. The buttons standing on a plate keep
    // their touches: those of the layouts drawn over it (the dice, the counter, the footer) are
    // asked before the plate, and the window's own, whose menu is asked after it, are left to it.
    anim::Player* owner = menuPlayer;
    for (const char* name : { "ui_footer_cover", "ui_header_cover" }) {
        anim::CustomSprite* plate = owner->getPart(name);
        if (plate == nullptr)
            continue;
        // Decides whether a touch belongs to the plate: there must be a visiting camera, the plate
        // must be showing, no item of the owner's menu may lie at the point, and the point must
        // fall inside the plate's rectangle. The same test serves both the touch handler and
        // claimsTouchAt, so the two cannot disagree.
        const auto onPlate = [owner, plate](const engine::Vec2& location) {
            const engine::Camera* camera = engine::Camera::getVisitingCamera();
            if (camera == nullptr)
                return false;
            // isVisible() tells of a node's own flag alone, so the parents are walked as well. A
            // plate under a hidden parent is not on the screen and must not take touches.
            for (const engine::Node* node = plate; node != nullptr; node = node->getParent())
                if (!node->isVisible())
                    return false;
            if (AnimMenu* menu = owner->getMenu(); menu != nullptr && menu->getItemAt(location, camera) != nullptr)
                return false;
            return engine::isScreenPointInRect(location, camera, plate->getWorldToNodeTransform(),
                engine::Rect(engine::Vec2::ZERO, plate->getContentSize()), nullptr);
        };
        auto* guard = engine::EventListenerTouchOneByOne::create();
        // Swallowing takes effect for a touch that onTouchBegan accepts, so touches beside the
        // plate still reach the board.
        guard->setSwallowTouches(true);
        guard->onTouchBegan = [onPlate](engine::Touch* touch, engine::Event*) {
            return touch != nullptr && onPlate(touch->getLocation());
        };
        guard->claimsTouchAt = onPlate;
        menuPlayer->getEventDispatcher()->addListenerForNode(guard, plate);
    }
}

// Chooses the picture from the block's type, and for some types also from its amount or reward.
// Type 4 with amount 3 gives "plus3", while amount 7 gives an empty name because the pictures run
// from 1 to 6. An empty result means that the square has nothing to show.
std::string SugorokuIndoorMapWnd::squareCellName(const EventSugorokuBoardBlockMast& block)
{
    switch (block.blockType) {
    case 0:
        return "ma_sugoroku_space_random";
    case 1:
    case 2:
        return "ma_sugoroku_space_start";
    case 3:
        // Commodity 1101 covers many items, so its picture depends on paramId: 1101 with paramId
        // 12 gives "item_c_1". For other rewards the commodity id alone decides.
        return block.rewardCommodityId == 1101 ? gachaItemCell(block.paramId) : rewardCell(block.rewardCommodityId);
    case 4:
        return block.amount >= 1 && block.amount <= 6 ? "ma_sugoroku_space_plus" + std::to_string(block.amount) : "";
    case 5:
        return "ma_sugoroku_space_point";
    case 6:
        return "ma_sugoroku_space_bonus";
    case 7:
        return "ma_sugoroku_space_letter";
    case 8:
        return block.amount >= 1 && block.amount <= 6 ? "ma_sugoroku_space_minus" + std::to_string(block.amount) : "";
    case 9:
        return "ma_sugoroku_space_stop";
    case 10:
        return "ma_sugoroku_space_ruby";
    default:
        return "";
    }
}

// Loads the blocks of the current board map and redraws the squares. They change all together if
// `instant` is set or the map is the same as before; otherwise they change one after another, 10
// frames apart, which makes 250 frames for the 25 squares. `done` runs after the last square in
// both cases.
void SugorokuIndoorMapWnd::setBoardBlock(const Done& done, bool instant)
{
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    const int boardMapId = info != nullptr ? info->getData().boardMapId : 0;
    boardBlocks = info != nullptr ? info->getBoardBlocks(boardMapId) : std::vector<const EventSugorokuBoardBlockMast*>();
    // The old id has to be saved before it is overwritten, as the comparison below decides whether
    // the change is animated.
    const int previous = shownBoardMapId;
    shownBoardMapId = boardMapId;
    if (instant || previous == boardMapId) {
        for (int index = 0; index < 25; ++index)
            setSquare(index);
        if (done)
            done();
        return;
    }
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (int index = 0; index < 25; ++index) {
        steps.pushBack(engine::CallFunc::create([this, index] { setSquare(index); }));
        steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(10)));
    }
    // This comes after the last delay, so `done` waits 10 frames beyond the change of the final
    // square. The callback is captured by value because the caller's reference is gone by then.
    steps.pushBack(engine::CallFunc::create([done] {
        if (done)
            done();
    }));
    runAction(engine::Sequence::create(steps));
}

// Draws one square from boardBlocks, which setBoardBlock must have filled first. An index beyond
// the loaded blocks is ignored, so a short or empty list leaves the remaining parts as they are.
void SugorokuIndoorMapWnd::setSquare(int index)
{
    // Indexes 18 and 24 share their parts with indexes 6 and 0. Drawing them too would replace the
    // picture that the earlier square has just been given.
    if (index < 0 || index >= static_cast<int>(boardBlocks.size()) || index == 18 || index == 24
        || boardPlayer == nullptr)
        return;
    const std::string part = squarePartName(index);
    // The part may have been hidden by a block of the previous map, so it is shown again before
    // the new picture is chosen.
    boardPlayer->setPartVisible(part, true);
    const std::string cellName = squareCellName(*boardBlocks[static_cast<size_t>(index)]);
    if (cellName.empty())
        boardPlayer->setPartVisible(part, false);
    else
        boardPlayer->setPartCell(part, "ma_" + eventArtName, cellName);
}

// Takes a block number that counts from 1 and wraps past 25: 26 gives square 1, 50 gives 25 and 51
// gives 1 again. Numbers below 2 give the first square. The position is in the board player's
// coordinates, so it suits nodes added to boardPlayer; without a board it is the zero point.
engine::Vec2 SugorokuIndoorMapWnd::getSquarePosition(int blockNumber) const
{
    const int number = blockNumber > 25 ? ((blockNumber - 1) % 25) + 1 : blockNumber;
    // Blocks 1 and 25 give the same place, since their indexes 0 and 24 share a part; so do blocks
    // 7 and 19.
    const int index = number < 2 ? 0 : number - 1;
    const anim::CustomSprite* part = boardPlayer != nullptr ? boardPlayer->getPart(squarePartName(index)) : nullptr;
    return part != nullptr ? part->getPosition() : engine::Vec2::ZERO;
}

// With the visible centre at 812, a square at y 100 gives 812 - 100 - 776 = -64. A square at 36 or
// lower gives 0 and one at 546 or higher gives -510, so the board stops at its ends instead of
// showing what lies past them.
float SugorokuIndoorMapWnd::scrollOffsetFor(float visibleCentreY, float squareY)
{
    return std::clamp(visibleCentreY - squareY - kBoardScrollBase, -kBoardScrollRange, 0.0f);
}

// Brings a square towards the middle of the screen, at once or over `frames` frames. `done` is
// called on each path, including those without a view or a container, because the caller's next
// step hangs on it.
void SugorokuIndoorMapWnd::scrollBoard(int blockNumber, const Done& done, bool instant, int frames)
{
    if (boardScrollView == nullptr) {
        // Without a board to scroll the step still has to end.
        engine::log("SugorokuIndoorMapWnd: no board to scroll; the step goes on");
        if (done)
            done();
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const float centreY = director->getVisibleOrigin().y + director->getVisibleSize().height * 0.5f;
    // The current x is kept, so the board moves vertically and nothing else.
    const engine::Vec2 target(boardScrollView->getContentOffset().x,
        scrollOffsetFor(centreY, getSquarePosition(blockNumber).y));
    if (instant) {
        boardScrollView->setContentOffset(target, false);
        if (done)
            done();
        return;
    }
    // The button handlers test isActive(), so this blocks taps while the board moves. Each path
    // below that ends the scroll has to switch it back on, or the window would stay dead to touch.
    setActive(false);
    boardScrollView->resume(nullptr);
    engine::Node* container = boardScrollView->getContainer();
    if (container == nullptr) {
        setActive(true);
        if (done)
            done();
        return;
    }
    // The container is moved directly, with the content offset used as its position, which lets
    // the duration be chosen in frames. After the move the board rests for half a second before
    // the callback.
    container->runAction(engine::Sequence::create(
        engine::MoveTo::create(CommonUtil::framesToSeconds(frames), target), engine::DelayTime::create(0.5f),
        engine::CallFunc::create(guarded([this, done] {
            // The window is made active before `done` runs, so a next step that opens a dialog or
            // starts another scroll finds it active.
            setActive(true);
            if (done)
                done();
        })),
        nullptr));
}

// Finds the next lap reward and shows its icon with the laps still to go. It takes the first
// suitable row, so this is the nearest reward as long as the rows are ordered by rising needPoint.
// With 12 laps done and a row at 15, it shows 3.
void SugorokuIndoorMapWnd::updateLapReward()
{
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    const int laps = info != nullptr ? info->getData().sugorokuLap : 0;
    const EventRewardMast* next = nullptr;
    for (const EventRewardMast* row : lapRewardRows(eventId)) {
        const int id = row->commodityId;
        // These are the commodities the switch below has an icon for. A new one must be added in
        // both places, or it is either passed over or counted down to without an icon.
        if ((id == 502 || id == 512 || id == 801 || id == 1501 || id == 1502) && row->needPoint > laps) {
            next = row;
            break;
        }
    }
    // A chosen row needs more laps than have been done, so the difference is at least 1 and 0
    // means that no reward is left. initTreasure uses the 0 to pick the finished look.
    const int lapsLeft = next != nullptr ? next->needPoint - laps : 0;
    // Makes a new treasure player, so it has to run before the icon and number are put on it.
    initTreasure(lapsLeft);
    if (treasurePlayer == nullptr)
        return;
    // All three places for an icon are hidden first and one is shown afterwards. With no reward
    // left they stay hidden.
    for (const char* part : { "ui_gifticon_dummy", "ui_medal_0000", "ch_0000_r" })
        treasurePlayer->setPartVisible(part, false);
    if (next != nullptr) {
        switch (next->commodityId) {
        case 502:
        case 512:
            CommonUtil::setRewardIcon(treasurePlayer, "ui_gifticon_dummy", next->commodityId, 0, true, false, false);
            treasurePlayer->setPartVisible("ui_gifticon_dummy", true);
            break;
        case 801:
            treasurePlayer->hidePartImage("ch_0000_r");
            CommonUtil::setRewardIcon(treasurePlayer, "ch_0000_r", 801, next->paramId, true, false, false);
            treasurePlayer->setPartVisible("ch_0000_r", true);
            break;
        case 1501:
        case 1502:
            CommonUtil::setRewardIcon(treasurePlayer, "ui_medal_0000", next->commodityId, next->paramId, true, false,
                false);
            treasurePlayer->setPartVisible("ui_medal_0000", true);
            break;
        default:
            break;
        }
    }
    // The number has room for two digits, so 120 laps to go are shown as 99.
    if (lapsLeft > 0)
        showNumber(treasurePlayer, "num_set_right_num_2digit_1", std::min(lapsLeft, 99));
}

// Builds the treasure anew on each call, taking the old player off the board first so that two do
// not lie on top of each other. A count other than 0 plays the waiting animation; 0 holds the
// first frame of the ended one.
void SugorokuIndoorMapWnd::initTreasure(int lapsLeft)
{
    if (treasurePlayer != nullptr)
        treasurePlayer->removeFromParent();
    treasurePlayer = anim::Player::create();
    treasurePlayer->setData(getMenuDataName());
    if (lapsLeft != 0) {
        treasurePlayer->play("ma_sugoroku_treasure/wait", 0, 0);
    } else {
        treasurePlayer->play("ma_sugoroku_treasure/end", 1, 0);
        treasurePlayer->pauseAtFrame(0);
    }
    if (boardPlayer != nullptr && boardPlayer->getPart("treasure") != nullptr)
        boardPlayer->addChildToPart("treasure", treasurePlayer, 0);
    else
        engine::log("SugorokuIndoorMapWnd: no treasure part on the board");
    // The board's own chest part is hidden, as the separate player takes its place.
    if (boardPlayer != nullptr)
        boardPlayer->setPartVisible("treasurechest", false);
    // Both button names are wired, whichever animation was started, so the reward list can be
    // opened in either state.
    for (const char* button : { "button_sugoroku_treasure_wait", "button_sugoroku_treasure_end" })
        makeButton(treasurePlayer, button, [this](anim::CustomSprite*) {
            if (isActive())
                openStep(createFeatureDialog("SugorokuPointRewardDialog"), "lap reward list", nullptr);
        });
}

// Puts the player's icon into its waiting animation, making it on the first call, and leaves its
// position alone. That way the waiting state can be restored wherever the icon stands; initMyIcon
// adds the move to the saved square.
void SugorokuIndoorMapWnd::initMyIconWait()
{
    if (myIconPlayer == nullptr) {
        myIconPlayer = anim::Player::create();
        myIconPlayer->setData("ui_map_user");
        if (boardPlayer != nullptr)
            boardPlayer->addChild(myIconPlayer, 110);
        else
            addChild(myIconPlayer, 110);
    }
    // Cleared before the new animation starts, so a callback left by an earlier one cannot fire
    // from the waiting animation.
    myIconPlayer->setPlayEndCallback(nullptr);
    myIconPlayer->play("ma_user_icon_myself_sugoroku/wait_myself", 0, 0);
    setMyIconPicture();
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    setIconLapCount(myIconPlayer, info != nullptr ? info->getData().sugorokuLap : 0, true);
}

void SugorokuIndoorMapWnd::initMyIcon()
{
    initMyIconWait();
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    // The icon certainly exists here, since initMyIconWait has just made it if it was missing.
    myIconPlayer->setPosition(getSquarePosition(info != nullptr ? info->getData().blockId : 1));
}

// Does nothing until both the icon and the player's own data exist, so it may be called at any
// stage of the setup.
void SugorokuIndoorMapWnd::setMyIconPicture()
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (me != nullptr && myIconPlayer != nullptr)
        CommonUtil::setPlayerPicture(myIconPlayer, playerPictureOf(*me), "set_icon_myself", nullptr, 1);
}

// The player's icon and a friend's icon hold their lap counter under different part names; `own`
// picks between them.
void SugorokuIndoorMapWnd::setIconLapCount(anim::Player* icon, int laps, bool own)
{
    anim::Player* counter
        = icon != nullptr ? icon->getPartPlayer(own ? "set_sugoroku_count_myself" : "set_sugoroku_count") : nullptr;
    showNumber(counter, "num_set_right_num_3digit_1", laps);
}

void SugorokuIndoorMapWnd::dispStageDialog(int stageId)
{
    dispStageDialog(stageId, nullptr);
}

// Opens the stage dialog and goes on according to its close code. Code 10 opens the same stage
// again and passes `done` along, so two closes with 10 followed by another code build the dialog
// three times but run `done` once.
void SugorokuIndoorMapWnd::dispStageDialog(int stageId, const Done& done)
{
    BaseDialog* dialog = createStageDialog(StageDialogForm::Sugoroku, stageId);
    if (dialog == nullptr) {
        engine::log("SugorokuIndoorMapWnd: no stage dialog for %d; the step goes on", stageId);
        if (done)
            done();
        return;
    }
    openDialogOnMap(dialog, guardedClose([this, stageId, done](EResultCode result) {
        const int code = static_cast<int>(result);
        if (code == 10) {
            dispStageDialog(stageId, done);
            return;
        }
        // These codes also close the map window, with the same result handed on so that whoever
        // opened it can react. `done` still runs after that.
        if (code == 251 || code == 409 || code == 601)
            close(result);
        if (done)
            done();
    }));
}

// Shows the dice limit and the normal dice held, capped at that limit, and the sum of the special
// dice. Without SugorokuInfo both amounts show as 0. The item update event and a finished purchase
// lead here.
void SugorokuIndoorMapWnd::updateDiceCount()
{
    if (menuPlayer == nullptr)
        return;
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    if (anim::Player* counter = menuPlayer->getPartPlayer("menu_sugoroku_dice_count")) {
        showNumber(counter, "num_set_right_sugoroku_num_dic_1", kDiceLimit);
        showNumber(counter, "num_set_right_sugoroku_num_dic_2",
            std::min(info != nullptr ? info->getNormalDiceCount() : 0, kDiceLimit));
    }
    if (anim::Player* special = menuPlayer->getPartPlayer("button_sugoroku_dice_sp_1")) {
        // Summed in 64 bits and clamped before the cast, so large amounts cannot wrap round.
        // Holding 600 of one die and 700 of another makes 1300, shown as 999 in the three digits.
        int64_t total = 0;
        if (info != nullptr)
            for (const SugorokuItemData& item : info->getData().items)
                if (item.commodityId >= 7001 && item.commodityId <= 7006)
                    total += item.total;
        showNumber(special, "num_set_right_num_3digit_1", static_cast<int>(std::clamp<int64_t>(total, 0, 999)));
    }
}

// Searches the shown map's blocks by their id, not by their place in the list. The result is null
// for an id that is not on this map, so callers must check it.
const EventSugorokuBoardBlockMast* SugorokuIndoorMapWnd::getBoardBlockMast(int blockId) const
{
    for (const EventSugorokuBoardBlockMast* block : boardBlocks)
        if (block->blockId == blockId)
            return block;
    return nullptr;
}

// --- buttons, timer, friends ----------------------------------------------------------------------

void SugorokuIndoorMapWnd::initButton()
{
    // Nearly every button here is a part of the menu layout, so there is nothing to wire without
    // it.
    if (menuPlayer == nullptr)
        return;
    menuPlayer->setPartVisible("button_return", true);
    makeButton(menuPlayer, "button_return", [this](anim::CustomSprite*) {
        // Closes with 401, which lets the opener tell the return button from other ways of
        // closing.
        if (isActive())
            close(static_cast<EResultCode>(401));
    });
    menuPlayer->setPartVisible("button_mission_event_2", false);
    eventManager.addListenerWithFlag(
        "event_UpdateAreaMission", [this](engine::EventCustom*) { updateAreaMissionBadge(); }, false);
    setEventAreaMissionButton();
    if (anim::CustomSprite* stage = makeButton(menuPlayer, "button_sugoroku_stage_1", [this](anim::CustomSprite*) {
            if (isActive())
                onStageButton();
        }))
        if (isEventEnded)
            stage->setButtonEnabled(false);
    menuPlayer->setPartVisible("anm_sugoroku_main_dice_stop", false);
    if (anim::Player* dice = menuPlayer->getPartPlayer("anm_sugoroku_main_dice"))
        if (anim::CustomSprite* button = makeButton(dice, "button_sugoroku_dice", [this](anim::CustomSprite*) {
                // Besides an active window this asks that no roll is running, so a second tap
                // cannot start another roll on top of the first.
                if (isActive() && isDiceRolling == 0)
                    onDiceButton();
            }))
            if (isEventEnded)
                button->setButtonEnabled(false);
    if (anim::Player* counter = menuPlayer->getPartPlayer("menu_sugoroku_dice_count"))
        if (anim::CustomSprite* plus = makeButton(counter, "button_common_plus_ruby", [this](anim::CustomSprite*) {
                if (isActive())
                    onPlusButton();
            }))
            if (isEventEnded)
                plus->setButtonEnabled(false);
    if (boardPlayer != nullptr)
        boardPlayer->setPartVisible("dummy_video_notice", false);
    makeButton(menuPlayer, "button_sugoroku_dice_sp_1", [this](anim::CustomSprite*) {
        if (isActive() && isDiceRolling == 0)
            onSpecialDiceButton();
    });
    makeButton(menuPlayer, "button_sugoroku_square_info_1", [this](anim::CustomSprite*) {
        if (isActive())
            openStep(SugorokuSquaresInfoDialog::create(), "squares help", nullptr);
    });
}

// Wires the area mission button, puts the event's own pictures on it and prepares the two ways of
// showing the time left: a clock number and a day label. Any of these parts may be missing from
// the layout, and update() tests the pointers for that reason.
void SugorokuIndoorMapWnd::setEventAreaMissionButton()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_eventbutton_2_act") : nullptr;
    if (act == nullptr)
        return;
    makeButton(act, "button_mission_event_2", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        engine::ValueMap args;
        args["eventId"] = engine::Value(eventId);
        args["type"] = engine::Value(kBoardEventType);
        BaseDialog* missions = createFeatureDialog("EventAreaMissionDialog", args);
        if (missions == nullptr)
            engine::log("SugorokuIndoorMapWnd: no area mission dialog to open");
        else
            openDialogOnMap(missions, nullptr);
    });
    anim::Player* button = act->getPartPlayer("button_mission_event_2");
    if (button != nullptr) {
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        const std::string base = "ui_" + eventArtName + "_button_mission_2_";
        // Each state of the button gets its own picture: "n" goes to the part "normal", "t" to
        // "tap" and "d" to "disable". A state without a frame in the cache keeps the look of the
        // layout.
        for (const auto& [suffix, child] : { std::pair<const char*, const char*> { "n", "normal" }, { "t", "tap" },
                 { "d", "disable" } })
            if (frames->getSpriteFrameByName(base + suffix + ".png") != nullptr)
                button->addChildToPart(
                    child, engine::Sprite::createWithSpriteFrameName(base + suffix + ".png"), 0, child);
        if (anim::Player* timePart = button->getPartPlayer("num_time_num_time_mission_1")) {
            missionTimeNumber = CommonUtil::addNumberSpriteOfType(timePart, 5, 0);
            if (missionTimeNumber != nullptr) {
                // Pads the clock to six digits, two each for hours, minutes and seconds, so
                // leading zeros are kept.
                missionTimeNumber->minDigits = 6;
                missionTimeNumber->setVisible(false);
            }
        }
        // Dropped before the part is looked up, so no label tied to an earlier part remains if
        // this one is missing.
        remainingDayLabel.reset();
        if (anim::Player* dayPart = button->getPartPlayer("num_time_num_time_event_1")) {
            remainingDayLabel = std::make_unique<AnimFontData>();
            if (remainingDayLabel->initWithPart(dayPart, "ui_dummy_systemfont")) {
                remainingDayLabel->fontSize = uirole::textSource().getLanguage() != 0 ? 21 : 16;
                remainingDayLabel->fontColor = engine::Color3B(255, 255, 255);
                remainingDayLabel->makeLabelOnPart(dayPart, "ui_dummy_systemfont", "");
            } else {
                // A label that failed to set up is let go, so the null test in update() is enough
                // to skip it.
                remainingDayLabel.reset();
            }
        }
        button->setPartVisible("ui_txt_event_end", false);
    }
    updateAreaMissionBadge();
    // Fills in the time at once; otherwise the button would show an empty label until the next
    // frame.
    update(0);
}

// Sets the glow and the movement by whether a mission reward can be collected, and the finished
// badge by whether all missions are cleared. The two are judged separately, so both can show
// together while a last reward waits.
void SugorokuIndoorMapWnd::updateAreaMissionBadge()
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_eventbutton_2_act") : nullptr;
    const EventInfo* events = EventInfo::getInstance();
    if (act == nullptr || events == nullptr)
        return;
    const bool receivable = events->hasReceivableAreaMission(eventId, kBoardEventType);
    act->setPartVisible("effect_1", receivable);
    act->setPartVisible("eff_flare_rot_2_eff_flare_rot_2", receivable);
    if (receivable)
        act->replay(0);
    else
        act->pauseAtFrame(0);
    if (anim::Player* button = act->getPartPlayer("button_mission_event_2"))
        button->setPartVisible("ui_badge_fin", events->isAllAreaMissionCleared(eventId, kBoardEventType));
}

// Shows the time left in one of three ways: a day count from one day up, a clock below that, and
// the ended notice once less than a second remains. For example, 90,000,000 ms shows 1 day and
// 3,600,000 ms shows the clock for 3600 seconds. Without a board entry the end date is 0, so the
// notice appears straight away.
void SugorokuIndoorMapWnd::update(float delta)
{
    MapBaseWnd::update(delta);
    const int64_t left = eventEndDate - serverNow();
    // Rounds down, so 47 hours count as 1 day. A time already past gives 0 and not a negative
    // count.
    const int64_t days = left > 0 ? left / 86'400'000 : 0;
    if (days >= 1) {
        if (missionTimeNumber != nullptr)
            missionTimeNumber->setVisible(false);
        const std::string text = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_REMAINING_DAY"),
            { uitext::FormatArg(static_cast<int>(std::min<int64_t>(days, 99))) });
        // This runs each frame, so the label is rebuilt just when its text has changed.
        if (text != remainingDayText) {
            remainingDayText = text;
            if (remainingDayLabel != nullptr)
                remainingDayLabel->makeLabelOnPart(remainingDayLabel->player, remainingDayLabel->partName, text);
        }
        return;
    }
    if (missionTimeNumber != nullptr)
        missionTimeNumber->setVisible(true);
    // The stored text also tells whether the day label still shows something; clearing both makes
    // this happen once when the clock takes over.
    if (!remainingDayText.empty()) {
        remainingDayText.clear();
        if (remainingDayLabel != nullptr)
            remainingDayLabel->makeLabelOnPart(remainingDayLabel->player, remainingDayLabel->partName, "");
    }
    if (left > 999) {
        if (missionTimeNumber != nullptr)
            missionTimeNumber->setNumber(CommonUtil::secondsToHhmmss(left / 1000));
        return;
    }
    // The null test makes the notice once, although this branch is reached on each frame after the
    // end. It is placed one step below the dialogs so that it does not cover them.
    if (eventEndPlayer == nullptr && menuPlayer != nullptr) {
        eventEndPlayer = anim::Player::create();
        eventEndPlayer->setData(getMenuDataName());
        eventEndPlayer->play("layout_event/event_end", 0, 0);
        menuPlayer->addChild(eventEndPlayer, getDialogZOrder() - 1);
    }
    if (missionTimeNumber != nullptr)
        missionTimeNumber->setVisible(false);
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_eventbutton_2_act") : nullptr;
    if (anim::Player* button = act != nullptr ? act->getPartPlayer("button_mission_event_2") : nullptr)
        button->setPartVisible("ui_txt_event_end", true);
}

// Gives a focus part for type 4601 alone: the first stop square on the map, or the first square if
// there is none. The board is scrolled there at once, so the part is already in place when the
// tutorial points at it.
anim::CustomSprite* SugorokuIndoorMapWnd::getTutorialFocusPartForSubMap(int type)
{
    if (type != 4601 || boardPlayer == nullptr)
        return nullptr;
    size_t index = 0;
    for (size_t i = 0; i < boardBlocks.size(); ++i)
        if (boardBlocks[i]->blockType == 9) {
            index = i;
            scrollBoard(boardBlocks[i]->blockId, nullptr, true, 20);
            break;
        }
    return boardPlayer->getPart(squarePartName(static_cast<int>(index)));
}

// Rebuilds the friend icons from nothing: it picks the friends to show, groups them by square and
// makes one icon for each group. It needs the board and shownBoardMapId, so it has to run after
// setBoardBlock.
void SugorokuIndoorMapWnd::initFriendIconWait()
{
    friendsByBlock.clear();
    // The icons must come off the board before the map forgets them, or they would stay there
    // beside the new ones.
    for (auto& [block, icon] : friendIconByBlock)
        icon->removeFromParent();
    friendIconByBlock.clear();
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    const FriendInfo* friends = FriendInfo::getInstance();
    ClientState* state = ClientState::getInstance();
    if (info == nullptr || friends == nullptr || boardPlayer == nullptr)
        return;
    const std::string ownId = state != nullptr ? state->getPlayerData()->getPlayerId() : std::string();
    int taken = 0;
    // Goes outwards from the shown map, so when the limit is reached the friends farthest away are
    // the ones left out. The limit counts friends and not icons; several on one square use up
    // several places.
    for (int distance = 0; distance <= 4 && taken < kMaxFriendIcons; ++distance)
        for (const SugorokuFriendData& row : info->getData().friends) {
            if (taken >= kMaxFriendIcons)
                break;
            // The list can hold the player as well as people without friend data; neither gets an
            // icon.
            if (row.playerId == ownId || friends->getPlayerData(row.playerId) == nullptr)
                continue;
            // With map 3 shown, distance 1 takes friends on maps 2 and 4. Each row matches at one
            // distance at most, so nobody is added twice.
            if (row.currentBoardMapId != shownBoardMapId + distance && row.currentBoardMapId != shownBoardMapId - distance)
                continue;
            // Grouped by block number alone, so friends on different maps can share an icon. The
            // first in a group is among those nearest to the shown map.
            friendsByBlock[row.currentBlockId].push_back(row);
            ++taken;
        }
    for (const auto& [block, rows] : friendsByBlock) {
        anim::Player* icon = anim::Player::create();
        icon->setData("ui_map_user");
        icon->setPosition(getSquarePosition(block));
        icon->setPlayEndCallback([](anim::Player*) {});
        // The animation depends on the size of the group: two friends play "wait_friend-2".
        // Raising the limit on friends therefore calls for an animation for each new size.
        icon->play("ma_user_icon_friends_sugoroku/wait_friend-" + std::to_string(rows.size()), 0, 0);
        setIconLapCount(icon, rows.front().sugorokuLap, false);
        if (const FriendData* first = friends->getPlayerData(rows.front().playerId))
            CommonUtil::setPlayerPicture(icon, playerPictureOf(*first), "set_usericon_ma_2", nullptr, 1);
        // A second picture is set for a pair. Larger groups are given the picture of their first
        // friend and no other.
        if (rows.size() == 2)
            if (const FriendData* second = friends->getPlayerData(rows[1].playerId))
                CommonUtil::setPlayerPicture(icon, playerPictureOf(*second), "set_usericon_ma_3_1", nullptr, 0);
        boardPlayer->addChild(icon, 100);
        friendIconByBlock[block] = icon;
        // Copied because friendsByBlock is cleared at the next refresh, and a reference to the row
        // would then point at nothing.
        const std::string firstId = rows.front().playerId;
        makeButton(icon, "button_dummy_icon", [this, firstId](anim::CustomSprite*) {
            if (!isActive() || uirole::tutorials().isPlaying())
                return;
            engine::ValueMap args;
            args["playerId"] = engine::Value(firstId);
            openDialogIfActive(createFeatureDialog("ProfileFriendDialog", args), nullptr);
        });
    }
}

// At the dice limit a notice is opened instead of the stage.
void SugorokuIndoorMapWnd::onStageButton()
{
    SugorokuInfo* info = SugorokuInfo::getInstance();
    if (info == nullptr)
        return;
    if (info->getNormalDiceCount() >= kDiceLimit) {
        openStep(SugorokuDiceMaxDialog::create(), "dice limit notice", nullptr);
        return;
    }
    // Cleared before the dialog opens, as openPendingStopStage sets the same flag for its own
    // stage. This keeps an ordinary stage from being taken for a stop stage.
    info->setStopStage(false);
    dispStageDialog(info->getData().sugorokuStageId, nullptr);
}

// Opens the stage the player was stopped at, if one is pending, and returns true so that the
// caller gives up its own action. Both dice buttons ask it first, so a pending stage comes before
// any roll.
bool SugorokuIndoorMapWnd::openPendingStopStage()
{
    SugorokuInfo* info = SugorokuInfo::getInstance();
    if (info == nullptr || !info->isStopStagePending())
        return false;
    info->setStopStage(true);
    dispStageDialog(info->getData().stopStageId);
    return true;
}

// A pending stop stage comes first, then a roll if a normal die is left, and the shop if none is.
void SugorokuIndoorMapWnd::onDiceButton()
{
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    if (info == nullptr || openPendingStopStage())
        return;
    if (info->getNormalDiceCount() > 0) {
        rollDice(kNormalDice);
    } else {
        openDiceShop();
    }
}

// At the limit this gives the notice, as buying more would go past it. Below the limit, or without
// SugorokuInfo, it opens the shop.
void SugorokuIndoorMapWnd::onPlusButton()
{
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    if (info != nullptr && info->getNormalDiceCount() >= kDiceLimit)
        openStep(SugorokuDiceMaxDialog::create(), "dice limit notice", nullptr);
    else
        openDiceShop();
}

void SugorokuIndoorMapWnd::onSpecialDiceButton()
{
    if (SugorokuInfo::getInstance() == nullptr || openPendingStopStage())
        return;
    SugorokuItemListDialog* list = SugorokuItemListDialog::create();
    if (list == nullptr) {
        engine::log("SugorokuIndoorMapWnd: no special dice list");
        return;
    }
    // The callback reads the choice from the list itself, so the dialog must still exist while its
    // close callback runs.
    openDialogOnTop(list, guardedClose([this, list](EResultCode result) {
        const int chosen = list->selectedCommodityId;
        // A choice of 0, or any other id outside the six special dice, starts no roll even if the
        // dialog closed with RESULT_OK.
        if (result == RESULT_OK && chosen >= 7001 && chosen <= 7006)
            rollDice(chosen);
    }));
}

void SugorokuIndoorMapWnd::openDiceShop()
{
    SugorokuDiceShopDialog* shop = SugorokuDiceShopDialog::create();
    if (shop == nullptr) {
        engine::log("SugorokuIndoorMapWnd: no dice shop");
        return;
    }
    openDialogOnTop(shop, guardedClose([this](EResultCode result) {
        // Code 409 closes the map window as well and passes the code on, as dispStageDialog does.
        // After RESULT_OK the counters are refreshed.
        if (static_cast<int>(result) == 409)
            close(result);
        else if (result == RESULT_OK)
            updateDiceCount();
    }));
}

void SugorokuIndoorMapWnd::openRanking()
{
    SugorokuRankingDialog* ranking = SugorokuRankingDialog::create();
    if (ranking == nullptr) {
        engine::log("SugorokuIndoorMapWnd: no lap ranking");
        return;
    }
    openDialogOnTop(ranking, guardedClose([this](EResultCode result) {
        // Code 201 asks for the friend dialog, which is opened from here after the ranking has
        // closed; other codes need nothing more.
        if (static_cast<int>(result) != 201)
            return;
        BaseDialog* friends = createFeatureDialog("FriendDialog");
        if (friends == nullptr)
            engine::log("SugorokuIndoorMapWnd: no friend dialog to open");
        else
            openDialogOnTop(friends, nullptr);
    }));
}

// Fits a handler that takes a close code to guarded(), which takes a function without arguments.
// The code travels through a shared cell: a close with 409 first stores 409 and then runs the
// guarded function, which reads it back and calls `fn` with it.
BaseWnd::CloseCallback SugorokuIndoorMapWnd::guardedClose(const std::function<void(EResultCode)>& fn)
{
    // Shared ownership keeps the cell alive as long as any copy of the callback, and lets all
    // copies see the same value. The starting value is overwritten before it is read.
    auto result = std::make_shared<EResultCode>(RESULT_OK);
    const std::function<void()> run = guarded([fn, result] { fn(*result); });
    return [run, result](EResultCode code) {
        *result = code;
        run();
    };
}

// Opens a dialog as one step of a sequence and runs `then` after it closes, whatever the result. A
// null dialog counts as closed at once, so callers can pass the result of a create() straight in.
// `what` serves the log line.
void SugorokuIndoorMapWnd::openStep(BaseDialog* dialog, const char* what, const Done& then)
{
    if (dialog == nullptr) {
        engine::log("SugorokuIndoorMapWnd: no %s to open; going on as after its close", what);
        if (then)
            then();
        return;
    }
    openDialogOnTop(dialog, guardedClose([then](EResultCode) {
        if (then)
            then();
    }));
}
