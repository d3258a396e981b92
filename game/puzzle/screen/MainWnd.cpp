/*
 * Runs the window one puzzle play lives in, from laying out the board to closing with a result
 * code. init() builds layout, header, board and buttons; startGame() then lays out the stage,
 * perhaps through a tutorial, and a chain of cut-ins ends by starting the board. The board reports
 * its end to onGameEnd(), which leads to the clear chain, a continue offer or the failed ending.
 * An ending goes through sendResultAndClose(), which lets one result per play out and closes when
 * it is answered. The flags _started, _gameEnded and _resultSent keep these stages from running
 * twice, and the board's state together with the window's active flag decides whether a pause is
 * allowed. Most steps go on in callbacks, so a missing animation, dialog or service has to call
 * the continuation or pick another ending.
 */
#include "game/puzzle/screen/MainWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/GameData.h"
#include "game/api/GimmickInfo.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/api/TutorialTables.h"
#include "game/master/CommodityMast.h"
#include "game/master/EventMast.h"
#include "game/master/StageMast.h"
#include "game/master/TutorialMast.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/puzzle/screen/PuzzleScoreAnime.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageInfoDialogVariants.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

using playscreen::gameData;
using playscreen::kPuzzleData;
using playscreen::playMode;

// Without registered services this and the two queries below answer false, so the play falls back
// to ordinary prices, limits and item lists.
bool saleActive(int saleTarget)
{
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    return services != nullptr && services->isSaleActive(saleTarget);
}

bool specialStageTutorial()
{
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    return services != nullptr && services->isSpecialStageTutorial();
}

bool campaignActive()
{
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    return services != nullptr && services->isContinueCampaignActive();
}

} // namespace

// The close callback is stored before init(), because init() can already open the window. A failed
// init() deletes the half-built window directly, so the destructor has to cope with members that
// were never set; autorelease comes only once the window is complete.
MainWnd* MainWnd::create(const CloseCallback& onClose)
{
    auto* wnd = new (std::nothrow) MainWnd();
    if (wnd == nullptr)
        return nullptr;
    wnd->closeCallback = onClose;
    if (!wnd->init()) {
        delete wnd;
        return nullptr;
    }
    wnd->autorelease();
    return wnd;
}

// Gives back what the window holds beyond its child nodes: the host registration, the retained
// cut-in player, the loaded background, the skill nodes and the craft counter. The host is cleared
// only if it is still this window, so a newer window that has registered itself meanwhile stays
// registered.
MainWnd::~MainWnd()
{
    if (&PuzzleBoardHost::get() == this)
        PuzzleBoardHost::setInstance(nullptr);
    if (_cutInPlayer != nullptr)
        _cutInPlayer->release();
    // The flag pairs each load with one release. A window whose init() failed before
    // initBackground() has loaded nothing and must not release a picture another user may hold.
    if (_backgroundLoaded)
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->releasePuzzleBackground(_backgroundName);
    // A skill's chain pieces still held when the play goes away mid-skill.
    for (engine::Node* node : _skillEffectNodes)
        node->release();
    if (_craftPointCounter != nullptr)
        _craftPointCounter->release();
}

// Builds the window from back to front; the order matters. The layout comes before the header,
// buttons and badges that look up its parts, and the board comes before the footer, the skill
// gauge and the host registration. Only a failed base init or a missing board makes it fail;
// missing art merely leaves _layoutPlayer null, which the later steps check.
bool MainWnd::init()
{
    if (!BasePurchaseWnd::init())
        return false;
    // Both holders stand at depth 4, over the layout (1) and the header (3), and under the pause
    // menu (5). They exist before anything can ask for a cut-in or a prompt.
    _effectLayer = engine::Node::create();
    addChild(_effectLayer, 4);
    _textHolder = engine::Node::create();
    addChild(_textHolder, 4);
    // The project is added only when it is not yet registered and its file exists; otherwise
    // init() goes on and the checks below decide whether there is a layout.
    anim::ResourceManager* projects = anim::ResourceManager::getInstance();
    if (!projects->isDataKeyExists(kPuzzleData) && engine::FileUtils::getInstance()->isFileExist("ui/ui_puzzle.abp"))
        projects->addData("ui/ui_puzzle.abp");
    initPlayerWithLayout(kPuzzleData, "anm_layout_fade", "layout_fade");

    // The layout of the board's size; without the art the board hangs on the window itself.
    const StageMast* stage = gameData() != nullptr ? gameData()->getRule().getStageMast() : nullptr;
    // A board id outside 1 to 5, or no stage at all, counts as 1, so the suffix lookup stays in
    // range. Board id 3 gives "layout_ch+bg/ch_43"; id 9 falls back to 1 and gives
    // "layout_ch+bg/ch_25". The empty entry at index 0 only makes the ids line up with the array.
    const int boardId = stage != nullptr && stage->boardId >= 1 && stage->boardId <= 5 ? stage->boardId : 1;
    if (anim::ResourceManager::getInstance()->isDataKeyExists(kPuzzleData)) {
        static const char* const kSuffix[] = { "", "25", "34", "43", "52", "61" };
        _layoutPlayer = anim::Player::create();
        if (_layoutPlayer != nullptr && _layoutPlayer->setData(kPuzzleData)) {
            const std::string animation = std::string("layout_ch+bg/ch_") + kSuffix[boardId];
            if (_layoutPlayer->hasAnime(animation)) {
                _layoutPlayer->play(animation, 0, 0);
                hideUnusedCounters();
                hidePlaceholders();
            }
            addChild(_layoutPlayer, 1);
        } else {
            // From here on a null _layoutPlayer stands for "no layout", and the board is then
            // added to the window itself.
            _layoutPlayer = nullptr;
        }
    }

    initPlusListeners();
    PuzzleScoreAnimeManager::getInstance()->init(_effectLayer);
    _header = PuzzleHeaderUI::create(_layoutPlayer);
    if (_header != nullptr)
        addChild(_header, 3);
    initBackground();

    // The board tells the window about its end through this callback alone; the result code it
    // passes chooses the ending in onGameEnd().
    _board = QuroMatrix::create([this](int code) { onGameEnd(code); });
    if (_board == nullptr)
        return false;
    _board->setItemTargetCallback([this](QuroBase* piece) { onItemTargetTapped(piece); });
    _board->setSkillTargetCallback([this](QuroBase* piece) { onSkillTargetTapped(piece); });
    _board->setName("Matrix");
    // The scene centres the window; the board stands at the layout's origin, which is the
    // window's, with or without the layout.
    if (_layoutPlayer != nullptr)
        _layoutPlayer->addChild(_board, 2);
    else
        addChild(_board, 2);
    // Registered only after the board exists and has its parent, since the score pop-up methods
    // add the board's position to the place they are given and so need _board.
    PuzzleBoardHost::setInstance(this);
    initFooter();
    initSkillCharge();

    // The pause button, and the window going to the background (minimised), pause alike.
    if (_layoutPlayer != nullptr)
        makeButton(_layoutPlayer, "button_puzzle_stop_button_p_1", [this](anim::CustomSprite*) { requestPause(); });
    eventManager.addListenerWithFlag(
        "event_EnterBackground", [this](engine::EventCustom*) { requestPause(); }, false);
    initInfoButton();
    // The item set-up: free uses of the slots' items and the item sale, then the buttons; the
    // API client posts "event_UpdateItem" after buy and use answers too.
    const std::vector<const CommodityMast*> items = puzzleItemList(specialStageTutorial());
    const FreeItemInfo* freeItems = FreeItemInfo::getInstance();
    // A slot beyond the end of the item list gets no free use, so all three entries are set even
    // when the stage offers fewer items.
    for (size_t i = 0; i < 3; ++i)
        _freeItems[i] = i < items.size() && freeItems != nullptr && freeItems->findValidFreeItem(items[i]->commodityId);
    _itemSale = saleActive(6);
    eventManager.addListenerWithFlag(
        "event_UpdateItem",
        [this](engine::EventCustom*) {
            // Only slots whose item is enabled have their count refreshed.
            for (int i = 0; i < 3; ++i)
                if (_itemEnabled[i])
                    updatePuzzleItemCountBadge(i, 0);
        },
        false);
    updatePuzzleItemButton();
    eventManager.addDeleteMissionEventListener(
        [this](int gimmickId, int, int, engine::Vec2 at, bool) { playEventPointGet(gimmickId, at); });
    eventManager.addAddMovesEventListener([this](int moves, int effectType) { onAddMoves(moves, effectType); });
    initPlayCounters();
    initPlayReactions();
    // opened() may have run during this init(), when there was no board to start. In that case the
    // start it left out is made up here, after every part is in place.
    if (_openedOnce)
        startGame();
    return true;
}

// The plus buttons only post events, so the window decides what each of them opens. The listeners
// are set before the header is created.
void MainWnd::initPlusListeners()
{
    eventManager.addListenerWithFlag(
        "event_PlusRubyBtnTapped",
        [this](engine::EventCustom*) { offerRubyShop(this, nullptr); },
        false);
    eventManager.addListenerWithFlag(
        "event_PlusCoinBtnTapped",
        [this](engine::EventCustom*) {
            openShopDialog([] { return uirole::windowServices().createCoinShopDialog(); }, nullptr, false);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_PlusCloverBtnTapped",
        [this](engine::EventCustom*) { stagerole::stagePlayRequests().openCloverPlus(this); }, false);
    eventManager.addListenerWithFlag(
        "event_PlusDinnerTicketBtnTapped",
        [this](engine::EventCustom*) { stagerole::stagePlayRequests().buyDinnerTicket(this, nullptr, nullptr); },
        false);
}

// Needs _layoutPlayer to be set; init() calls it only once the layout's animation is playing. With
// no game data both counters are hidden.
void MainWnd::hideUnusedCounters()
{
    // The layout shows every counter; a play keeps the event points only for an event with
    // points to collect and the craft points only in craft mode.
    const GameData* g = gameData();
    const EventInfo* events = EventInfo::getInstance();
    const bool eventPoints = g != nullptr && events != nullptr && !g->getEventId().empty()
        && events->getEventDataByType(g->getEventId(), 4) != nullptr;
    if (!eventPoints)
        _layoutPlayer->setPartVisible("layout_puzzle_eventpoint", false);
    if (g == nullptr || !g->isCraftMode())
        _layoutPlayer->setPartVisible("anm_eff_point_craft", false);
}

// Names the picture by play mode: craft and event plays have names of their own, a fest takes its
// event row's extraId, and the rest use the three-digit map number. Map 7 gives "007"; a dinner on
// map 100012 gives "di012", since 100000 is taken off first. A board-game play uses "sugoroku"
// only on a stop stage and otherwise leaves the switch for the map number.
std::string MainWnd::backgroundNameFor(int mode, int mapId, const std::string& eventId, bool stopStage)
{
    char name[32];
    switch (mode) {
    case GameData::kCraftMode:
        return "craft";
    case GameData::kFestMode: {
        const EventInfo* events = EventInfo::getInstance();
        const EventMast* row = events != nullptr ? events->eventMastMap.find(eventId) : nullptr;
        return row != nullptr ? row->extraId : std::string();
    }
    case GameData::kEventMode:
        return eventId;
    case GameData::kDinnerMode:
        std::snprintf(name, sizeof name, "di%03d", mapId - 100000);
        return name;
    case GameData::kSugorokuMode:
        if (stopStage)
            return "sugoroku";
        break;
    default:
        break;
    }
    std::snprintf(name, sizeof name, "%03d", mapId);
    return name;
}

// Loads the picture through the services before looking its frame up, so that the frame can be in
// the cache by then. The name is kept in _backgroundName because the destructor releases the
// picture under the same name.
void MainWnd::initBackground()
{
    const GameData* g = gameData();
    const StageMast* stage = g != nullptr ? g->getRule().getStageMast() : nullptr;
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    _backgroundName = backgroundNameFor(playMode(), stage != nullptr ? stage->mapId : 0,
        g != nullptr ? g->getEventId() : std::string(), board != nullptr && board->isStopStage());
    if (PlayScreenServices* services = PlayScreenServices::getInstance()) {
        services->loadPuzzleBackground(_backgroundName);
        // Set even if there turns out to be no layout or no frame to show, because the load has
        // been asked for and still needs its release.
        _backgroundLoaded = true;
    }
    if (_layoutPlayer == nullptr)
        return;
    engine::SpriteFrame* frame
        = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_puzzle_bg_" + _backgroundName + ".png");
    // Without the frame the method stops before the layout's own background is blanked, so that
    // one stays visible.
    if (frame == nullptr)
        return;
    // The part keeps its place in the layout but loses its own picture; the loaded one is hung
    // under it and so follows the part.
    CommonUtil::setPartTexture(_layoutPlayer, "ui_puzzle_bg_001", "ui_dummy_common");
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(frame))
        _layoutPlayer->addChildToPart("ui_puzzle_bg_001", picture, 0);
}

// Row 4 appears twice in the table because its parts are named in two ways: 1 to 3 with an
// underscore, 4 with a hyphen.
void MainWnd::hidePlaceholders()
{
    // The layouts carry stand-in characters for the art tools; a play shows none of them.
    static const struct {
        const char* format;
        int first;
        int last;
    } kRanges[] = {
        { "ui_puzzle_ch_dummy_1-%d", 1, 1 },
        { "ui_puzzle_ch_dummy_2-%d", 1, 2 },
        { "ui_puzzle_ch_dummy_3-%d", 1, 3 },
        { "ui_puzzle_ch_dummy_4_%d", 1, 3 },
        { "ui_puzzle_ch_dummy_4-%d", 4, 4 },
    };
    for (const auto& r : kRanges)
        CommonUtil::hidePartRange(_layoutPlayer, r.format, r.first, r.last);
    // Rows 5 to 14 alternate between five parts (odd) and four (even). The doubled percent sign
    // survives snprintf as a single one, so n = 6 builds "ui_puzzle_ch_dummy_6-%d", which
    // hidePartRange then fills with 1 to 4.
    for (int n = 5; n <= 14; ++n) {
        char format[40];
        std::snprintf(format, sizeof format, "ui_puzzle_ch_dummy_%d-%%d", n);
        CommonUtil::hidePartRange(_layoutPlayer, format, 1, n % 2 == 0 ? 4 : 5);
    }
    CommonUtil::hidePartRange(_layoutPlayer, "ui_puzzle_ch_dummy_15-%d", 1, 3);
    CommonUtil::hidePartRange(_layoutPlayer, "ui_puzzle_ch_dummy_16-%d", 1, 2);
    CommonUtil::hidePartRange(_layoutPlayer, "ui_puzzle_ch_dummy_17-%d", 1, 1);
}

// Looks the stage up in the table it belongs to: event plays and the stop stages of the board game
// use the event stage table, the rest the ordinary one. The ids found are then widened to the
// related gimmicks. An empty set, as with no game data, makes initInfoButton() hide the button.
std::set<int32_t> MainWnd::getStageRelatedGimmicks()
{
    const GameData* g = gameData();
    if (g == nullptr)
        return {};
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    const bool eventTables = playMode() == GameData::kEventMode
        || (playMode() == GameData::kSugorokuMode && board != nullptr && board->isStopStage());
    std::set<int32_t> used;
    if (eventTables) {
        if (const EventStageInfo* stages = EventStageInfo::getInstance())
            used = stages->getStageGimmickIdSet(g->getStageId());
    } else if (const StageInfo* stages = StageInfo::getInstance()) {
        used = stages->getStageGimmickIdSet(g->getStageId());
    }
    return GimmickInfo::getRelatedGimmickSet(used);
}

void MainWnd::initInfoButton()
{
    if (_layoutPlayer == nullptr)
        return;
    if (getStageRelatedGimmicks().empty()) {
        // The mark is drawn beside the button and goes with it.
        _layoutPlayer->setPartVisible("button_puzzle_info", false);
        _layoutPlayer->setPartVisible("info_mark", false);
        return;
    }
    makeButton(_layoutPlayer, "button_puzzle_info", [this](anim::CustomSprite*) { openGimmickInfo(); });
}

// Uses the pause's conditions, so the guide cannot cover a falling board, a cut-in or a play that
// has ended.
void MainWnd::openGimmickInfo()
{
    if (!canPause())
        return;
    const GameData* g = gameData();
    BaseDialog* dialog = stagerole::stagePlayRequests().createFeatureDialog(
        "GimmickTutorialIndexDialog", g != nullptr ? g->getStageId() : 0);
    if (dialog == nullptr) {
        engine::log("MainWnd: no gimmick guide to open");
        return;
    }
    // The state changes only after the dialog is known to exist. The board leaves the Dialog state
    // through the dialog's close callback, so without a dialog it would stay stopped.
    setBoardState(QuroMatrix::Dialog);
    openDialog(
        dialog, [this](EResultCode) { setBoardState(QuroMatrix::WaitTap); }, 2, nullptr);
}

void MainWnd::opened()
{
    BasePurchaseWnd::opened();
    // Without its art the window opens inside init, before the board exists; init starts the
    // game then.
    _openedOnce = true;
    if (_board != nullptr)
        startGame();
}

void MainWnd::close(EResultCode result)
{
    // Left before its end (given up from the pause of a return from the background), the stage's
    // tutorial would still be running at the next play, which would wait on it for good.
    if (_stageTutorialRunning) {
        _stageTutorialRunning = false;
        uirole::tutorials().endTutorial(false);
    }
    BasePurchaseWnd::close(result);
}

// The window stops being the board's host as soon as it leaves the scene, not only when its last
// reference goes. The destructor repeats the check for a window that never entered one.
void MainWnd::onExit()
{
    if (&PuzzleBoardHost::get() == this)
        PuzzleBoardHost::setInstance(nullptr);

    BasePurchaseWnd::onExit();
}

// Chooses one of four starts: a stage without cells just waits for taps, a tutorial already under
// way continues on this board, a stage with no tutorial due begins at once, and a due tutorial
// runs first. In both tutorial cases the play proper waits for "event_TutorialEnd". _started is
// needed because both opened() and init() can call this.
void MainWnd::startGame()
{
    if (_started)
        return;
    _started = true;
    if (_header != nullptr)
        _header->refreshMoves();
    // The window stays inactive until the board takes taps; the pause waits for that too.
    setActive(false);
    // With no cells there is nothing to introduce, so the cut-in chain is skipped. The window must
    // be made active here, as no later step will do it.
    if (_board->getCellList().empty()) {
        engine::log("MainWnd: no stage laid out; the board waits as it is");
        _board->setMatrixState(QuroMatrix::WaitTap);
        setActive(true);
        return;
    }
    if (uirole::tutorials().isPlaying()) {
        // A tutorial that led the player here goes on over the stage's board; the game starts
        // when it ends.
        playBGM();
        // The listener is set before the board is laid out, because the tutorial step starts from
        // the layout's callback and its end must not be missed.
        listenOnce("event_TutorialEnd", [this] {
            setBoardState(QuroMatrix::Prepare);
            beginPlay();
        });
        _board->initStageSet([this] {
            uirole::TutorialStep step;
            if (uirole::tutorials().getCurrentStep(step))
                playTutorial(step.tutorialId);
        });
        return;
    }
    // A null tutorial means none is due; the layout then needs no callback and the start chain
    // runs straight away.
    const TutorialMast* tutorial = dueStageTutorial();
    if (tutorial == nullptr) {
        _board->initStageSet(nullptr);
        beginPlay();
        return;
    }
    playBGM();
    const int tutorialId = tutorial->tutorialId;
    // The running flag is set when the tutorial really starts, not when it is chosen. close() ends
    // a tutorial only if the flag is set, so leaving while the board is still being laid out ends
    // nothing that has not begun.
    const auto start = [this, tutorialId] {
        _stageTutorialRunning = true;
        startTutorial(tutorialId);
    };
    if (const TutorialMast* boardStep = tutorialtables::findTapGuideStep(tutorialId)) {
        // The tutorial plays on a board of its own, which gives way to the stage's at its end.
        listenOnce("event_TutorialEnd", [this] { endStageTutorial(); });
        _board->setTutorialStage(boardStep->tutorialId, start);
        return;
    }
    listenOnce("event_TutorialEnd", [this] {
        _stageTutorialRunning = false;
        setBoardState(QuroMatrix::Prepare);
        beginPlay();
    });
    _board->initStageSet(start);
}

// Makes the window inactive again, since a tutorial may have run before, and starts the chain: the
// pre-game item's extra moves, the mission cut-in, then the board. Taps and the pause become
// possible only at the end of playMissionDetail().
void MainWnd::beginPlay()
{
    setActive(false);
    playGameStart([this] {
        playMissionDetail();
        refreshNoSkillBadges();
    });
}

// Each pre-game item used is worth three moves, so a count of 2 announces 6. The event goes out
// with effect type 2, for which onAddMoves() plays no effect of its own; the effect is played here
// instead because its end has to call the callback. Without items the callback runs at once, so
// the start never waits for an effect that is not played.
void MainWnd::playGameStart(const std::function<void()>& callback)
{
    const GameData* g = gameData();
    const int count = g != nullptr ? g->getPreGameItem304Count() : 0;
    if (g != nullptr && g->isPreGameItem304Used() && count > 0) {
        const int moves = 3 * count;
        EventManager::dispatchAddMovesEvent(moves, 2);
        playMovePlus(moves, callback);
    } else if (callback) {
        callback();
    }
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->playJingle(2);
}

// Shows the stage's mission and then hands the board to the player. Music, voice, the first skill
// charge and the board's start all hang on the end of the cut-in; if the animation is missing,
// playCutIn() calls that continuation right away and the play still starts.
void MainWnd::playMissionDetail()
{
    const GameData* g = gameData();
    const auto [animation, holder] = missionDetailForm(
        hasBossMission(), playMode() == GameData::kDinnerMode, g != nullptr && g->isExtendedStage());
    playCutIn(animation, [this] {
        CommonUtil::delayCallFrames(
            this, [this] { playBGM(); }, 30);
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->playVoice(1);
        // The gauge is read after the charge, so a charge that brings it to 100 counts as full.
        // The board then starts 60 frames later; below 100 the delay is 0 and it starts at once.
        const PlayerData* owner = PlayerInfo::getPlayerData();
        if (owner != nullptr && !owner->getMyQuroIdList().empty())
            chargeSkillPoint(true);
        // A full gauge gets its moment before the board takes taps.
        const bool full = owner != nullptr && owner->getActiveSkillPoint() >= 100;
        CommonUtil::delayCallFrames(
            this,
            [this] {
                // The window is made active before the board starts, which ends the span in which
                // canPause() refuses.
                setActive(true);
                _board->start();
            },
            full ? 60 : 0);
    });
    // Called after playCutIn() because the mission slots belong to the cut-in, whose player exists
    // only from then on.
    setMissionDetailSlots(holder);
}

// --- pause -------------------------------------------------------------------------------------

bool MainWnd::canPause() const
{
    // A pause needs a window that takes input, a play that has neither ended nor sent its result,
    // and a board that is waiting for a tap. While pieces fall or a dialog is open the board is in
    // another state and the request is dropped, not kept for later.
    if (!isActive() || _gameEnded || _resultSent || isClosing() || _board == nullptr)
        return false;
    const int state = _board->getMatrixState();
    return (state == QuroMatrix::WaitTap || state == QuroMatrix::TutorialWaitTap) && !_board->isTapLocked();
}

void MainWnd::onAndroidBackKeyReleased()
{
    requestPause();
}

// The pause button, the back key and the move to the background all come through here, so one set
// of conditions holds for the three.
void MainWnd::requestPause()
{
    if (!canPause()) {
        engine::log("MainWnd: no pause now (board state %d)", _board ? _board->getMatrixState() : -1);
        return;
    }
    openPauseDialog();
}

// Over the play's effects: a score still popping up when Pause is touched stays under the menu.
constexpr int kPauseMenuZ = 5;

// Also called to reopen the menu from the give-up question and the retry dialog, when the board is
// still in the Dialog state. The earlier state is therefore stored only if it is not Dialog.
// Pausing in WaitTap, choosing to give up and answering "No" leaves WaitTap stored, so resuming
// returns to it; storing Dialog would leave the board stopped after the menu closes.
void MainWnd::openPauseDialog()
{
    const int state = _board->getMatrixState();
    if (state != QuroMatrix::Dialog)
        _stateBeforePause = state;
    setBoardState(QuroMatrix::Dialog);
    openDialog(
        PauseDialog::create(),
        [this](EResultCode result) {
            switch (result) {
            // The menu's give-up code is passed on unchanged, as it becomes the result code if the
            // player confirms.
            case RESULT_GIVEUP_1:
            case RESULT_GIVEUP_2:
            case RESULT_GIVEUP_3:
                openPauseGiveUpAskDialog(result);
                break;
            case RESULT_RESTART:
                openStageInfoDialog();
                break;
            default:
                // Any other close resumes, as the resume button does, so the play never stalls.
                setBoardState(_stateBeforePause);
                break;
            }
        },
        kPauseMenuZ, nullptr);
}

// The Gogo form is asked for only in normal mode. Both branches are cast to BaseDialog because the
// two classes need one common type in the conditional expression.
void MainWnd::openPauseGiveUpAskDialog(int giveUpCode)
{
    BaseDialog* ask = playMode() == GameData::kNormalMode && isGogoStagePlay()
        ? static_cast<BaseDialog*>(GogoQuroPauseGiveUpAskDialog::create())
        : static_cast<BaseDialog*>(PauseGiveUpAskDialog::create());
    openDialog(
        ask,
        [this, giveUpCode](EResultCode result) {
            // The board is put in its Leave state before the result is sent, since the window
            // stays until the answer arrives.
            if (result == RESULT_OK) {
                setBoardState(QuroMatrix::Leave);
                sendResultAndClose(giveUpCode);
            } else {
                // "No" and any other close go back to the pause menu.
                openPauseDialog();
            }
        },
        2, nullptr);
}

namespace {

// The lowest and highest world y the visible drawn nodes under `node` reach.
void drawnSpan(engine::Node* node, float& low, float& high)
{
    // A hidden node ends the walk for its whole subtree, while a visible node without size still
    // has its children measured. The caller passes low as the largest float and high as the
    // lowest; if nothing is drawn they stay that way, and low > high means "empty".
    if (node == nullptr || !node->isVisible())
        return;
    const engine::Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // Both corners go into both comparisons, because a flipped or rotated node can have its
        // upper corner below its origin in world space.
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        low = std::min({ low, a.y, b.y });
        high = std::max({ high, a.y, b.y });
    }
    for (engine::Node* child : node->getChildren())
        drawnSpan(child, low, high);
}

} // namespace

void MainWnd::lowerMapHeaderBelowPlayHeader()
{
    // The currency bar hangs from the window's top edge, where the play's own header stands; moved
    // below that header it is drawn whole and leaves the moves and the score in sight.
    anim::Player* playHeader = _layoutPlayer != nullptr ? _layoutPlayer->getPartPlayer("layout_header") : nullptr;
    if (mapHeader == nullptr || playHeader == nullptr)
        return;
    float headerLow = std::numeric_limits<float>::max(), headerHigh = std::numeric_limits<float>::lowest();
    drawnSpan(playHeader, headerLow, headerHigh);
    // The bar's reach is its plates' (its effects layers span the whole window).
    float barLow = std::numeric_limits<float>::max(), barHigh = std::numeric_limits<float>::lowest();
    for (engine::Node* child : mapHeader->getChildren())
        if (auto* bar = dynamic_cast<anim::Player*>(child))
            for (const char* plate : { "ui_map_header_base_1", "ui_map_header_base_3", "ui_map_header_base_4" })
                drawnSpan(bar->getPart(plate), barLow, barHigh);
    // Nothing moves if either span is empty or the bar already lies below the header. A reopened
    // dialog therefore does not push the bar down needlessly.
    if (headerLow > headerHigh || barLow > barHigh || barHigh <= headerLow)
        return;
    const float gap = 8.0f;
    // Puts the bar's top 8 units under the header's lower edge: with the header down to 1000 and
    // the bar up to 1100, the drop is 108 and the bar's top ends at 992.
    const float drop = (barHigh - headerLow) + gap;
    mapHeader->setPositionY(mapHeader->getPositionY() - drop);
    // The measured span is moved along with the bar, because the overlap test below needs the
    // bar's new place.
    barLow -= drop;
    barHigh -= drop;
    // There it stands in the band of the play's top buttons, which are taller than its plates and
    // would peek out under them; the retry dialog takes every touch meanwhile, so they step aside
    // until the bar goes.
    for (const char* name : { "button_puzzle_stop_button_p_1", "button_puzzle_info", "info_mark" }) {
        engine::Node* part = _layoutPlayer->getPart(name);
        // A part that is already hidden is not recorded. Otherwise showButtonsUnderMapHeader()
        // would bring back an info button that initInfoButton() hid because the stage has no
        // gimmicks to explain.
        if (part == nullptr || !part->isVisible())
            continue;
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        drawnSpan(part, low, high);
        // The first comparison drops parts that draw nothing; the other two test for a real
        // overlap, so parts that merely touch the bar's edge stay visible.
        if (low <= high && low < barHigh && high > barLow) {
            _layoutPlayer->setPartVisible(name, false);
            _buttonsUnderMapHeader.emplace_back(name);
        }
    }
}

// Runs on every close of the retry dialog. The list holds just what the lowering hid, and clearing
// it lets a reopened dialog collect its own.
void MainWnd::showButtonsUnderMapHeader()
{
    if (_layoutPlayer != nullptr)
        for (const std::string& name : _buttonsUnderMapHeader)
            _layoutPlayer->setPartVisible(name, -1);
    _buttonsUnderMapHeader.clear();
}

void MainWnd::openStageInfoDialog()
{
    // The retry form of the play mode, for the current stage.
    const int mode = playMode();
    // The order decides where conditions overlap: a fest or craft play keeps its form even on a
    // trial stage, while a trial stage met in the board game gets the trial form.
    const StageDialogForm form = mode == GameData::kFestMode  ? StageDialogForm::Fest
        : mode == GameData::kCraftMode                        ? StageDialogForm::Craft
        : gameData() != nullptr && gameData()->isTrialStage() ? StageDialogForm::Trial
        : mode == GameData::kSugorokuMode                     ? StageDialogForm::Sugoroku
                                                              : StageDialogForm::Plain;
    StageInfoDialog* dialog = createRetryStageDialog(form);
    if (dialog == nullptr) {
        engine::log("MainWnd: the retry stage dialog could not be made; back to the pause menu");
        openPauseDialog();
        return;
    }
    // The bar has to be added before it is lowered, since the lowering measures the bar that is
    // there.
    addMapHeaderUI();
    lowerMapHeaderBelowPlayHeader();
    openDialogOnTop(dialog, [this](EResultCode result) {
        // The bar and the hidden buttons are put back before the result is looked at, because code
        // 10 opens this dialog again and adds a new bar.
        removeMapHeader();
        showButtonsUnderMapHeader();
        switch (static_cast<int>(result)) {
        case 1:
            openPauseDialog();
            break;
        case 10:
            openStageInfoDialog();
            break;
        case 251:
            setBoardState(4);
            close(static_cast<EResultCode>(108));
            break;
        case 253:
            close(static_cast<EResultCode>(253));
            break;
        case 601:
            setBoardState(4);
            // The retry dialog sent this play's result already: the server would refuse another.
            if (gameData() != nullptr && stagerole::isResultSent(gameData()->getStagePlaySeq())) {
                // Marks the play as settled without sending anything, so a later
                // sendResultAndClose() is refused too.
                _resultSent = true;
                _returnCode = 0;
                close(static_cast<EResultCode>(601));
            } else {
                sendResultAndClose(601);
            }
            break;
        default:
            break;
        }
    });
}

// --- the end of a play -------------------------------------------------------------------------

void MainWnd::onGameEnd(int code)
{
    // The board's result code picks the ending: the two clear codes go on to the clear chain,
    // running out of moves may lead to a continue offer, and any other code fails without one. A
    // second report is ignored, as it would start a second ending over the first.
    if (_gameEnded || _resultSent) {
        engine::log("MainWnd: game end %d after the play has ended; ignored", code);
        return;
    }
    // Blocks the pause and further end reports. Only a bought continue takes it back, in
    // onReceiveBuyCommodityResponse().
    _gameEnded = true;
    setActive(false);
    switch (code) {
    case QuroMatrix::kResultClear: {
        playCutIn(hasClearBonus() ? "anm_result_clear/clear_qurogami_item" : "anm_result_clear/clear_qurogami",
            [this, code] { playClearChain(code); });
        break;
    }
    case QuroMatrix::kResultClearBonus:
        playCutIn("anm_result_bonus/bonus_qurogami_fadeout", [this, code] { playClearChain(code); });
        break;
    case QuroMatrix::kResultNoMoves:
        // The appearing animation runs once and the loop then stays on screen in the same player,
        // behind the continue offer.
        playCutIn("anm_result_failed/failed_qurogami_appear", [this] {
            playCutInLoop("anm_result_failed/failed_qurogami_loop");
            checkAndDoContinue();
        });
        break;
    default:
        playCutIn("anm_result_failed/failed_qurogami_appear", [this] {
            playCutInLoop("anm_result_failed/failed_qurogami_loop");
            noContinueFunc();
        });
        break;
    }
    // The ending without a board borrows the sound of running out of moves. The other codes pass
    // through unchanged.
    playGameEndSound(code == QuroMatrix::kResultNoBoard ? QuroMatrix::kResultNoMoves : code);
}

// Codes other than clear and no moves have no sound here, but the footer light is cleared for each
// of them.
void MainWnd::playGameEndSound(int code)
{
    if (code == QuroMatrix::kResultClear)
        playSe(9);
    else if (code == QuroMatrix::kResultNoMoves)
        playSe(10);
    clearFooterLight();
}

namespace {

void addFooterLight(anim::Player* layout, const char* name, const char* animation, int loop)
{
    // The part's children are told apart by name, so a light that is still there is not added
    // twice; asking again while it shows does nothing.
    anim::CustomSprite* part = layout != nullptr ? layout->getPart("eff_light_eff_light_skill_1") : nullptr;
    if (part == nullptr || part->getChildByName(name) != nullptr)
        return;
    anim::Player* light = anim::Player::create();
    if (light == nullptr || !light->setData(kPuzzleData) || !light->hasAnime(animation))
        return;
    light->setName(name);
    // A light played once removes itself at its end. With loop 0 no end callback is set, and the
    // light stays until clearFooterLight() empties the part.
    if (loop != 0)
        light->setPlayEndCallback([](anim::Player* ended) { ended->removeFromParent(); });
    part->addChild(light);
    // Shown through the layout, which sets its parts' visibility every frame.
    layout->setPartVisible("eff_light_eff_light_skill_1", true);
    light->play(animation, loop, 0);
}

} // namespace

void MainWnd::playLightSkill()
{
    addFooterLight(_layoutPlayer, "eff_light_skill", "eff_light/eff_light_skill", 1);
}

// The flag records that the light is wanted, even if there is no layout to show it on.
void MainWnd::playLightMove()
{
    _footerLight = true;
    addFooterLight(_layoutPlayer, "eff_light_move", "eff_light/eff_light_move", 0);
}

// Removes whatever hangs on the part, the skill light as well as the move light.
void MainWnd::clearFooterLight()
{
    _footerLight = false;
    if (_layoutPlayer != nullptr)
        if (anim::CustomSprite* part = _layoutPlayer->getPart("eff_light_eff_light_skill_1"))
            part->removeAllChildren();
}

// Decides whether the player may buy more moves. The continues already bought are compared with
// the mode's limit: with a limit of 3, counts 0 to 2 get an offer and 3 does not. At the limit a
// board-game stop stage asks about skipping and other plays end as failed. Failed and reopened
// purchases return here, so the limit, the sale and the price row are checked anew for each offer.
void MainWnd::checkAndDoContinue()
{
    const GameData* g = gameData();
    const int bought = g != nullptr ? g->getContinueCount() : 0;
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    const bool stopStage = playMode() == GameData::kSugorokuMode && board != nullptr && board->isStopStage();
    if (bought >= playend::getContinueLimit(playMode(), campaignActive())) {
        if (stopStage) {
            openSugorokuSkipDialog();
            return;
        }
        noContinueFunc();
        return;
    }
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    // The sale is fixed when the offer is made. The purchase uses the stored value, so the price
    // shown is also the one asked for if the sale ends while the dialog is open.
    _continueDiscount = services != nullptr && services->isSaleActive(4);
    const int commodityId = playend::getContinueCommodityId(playMode(), campaignActive(), bought);
    if (CommodityInfo::getInstance() == nullptr
        || CommodityInfo::getInstance()->getCommodityMast(commodityId) == nullptr) {
        // An offer without its row would show price 0 and a button that ends the play.
        engine::log("MainWnd: no row of continue commodity %d; no offer", commodityId);
        noContinueFunc();
        return;
    }
    // Raised over the offer, which opens at depth 5, so the moves and score stay visible;
    // onCloseContinueDialog() sets it back to 3.
    if (_header != nullptr)
        _header->setLocalZOrder(6);
    addMiniHeader();
    BaseDialog* dialog = nullptr;
    // The stop stage is tested first because it is also a board-game play and would otherwise get
    // the ordinary board-game offer.
    if (stopStage)
        dialog = SugorokuStopStageContinueDialog::create(_continueDiscount);
    else if (playMode() == GameData::kSugorokuMode)
        dialog = SugorokuContinueDialog::create(_continueDiscount);
    else if (playMode() == GameData::kNormalMode && isGogoStagePlay())
        dialog = GogoQuroContinueDialog::create(_continueDiscount);
    else
        dialog = ContinueDialog::create(_continueDiscount);
    if (dialog == nullptr) {
        engine::log("MainWnd: the continue offer could not be made");
        removeMiniHeader();
        noContinueFunc();
        return;
    }
    openDialog(
        dialog, [this](EResultCode result) { onCloseContinueDialog(result); }, 5, nullptr);
}

// Reached when a stop stage has used up its continues. The dialog's own result is not looked at
// here: however it closes, the play ends through noContinueFunc().
void MainWnd::openSugorokuSkipDialog()
{
    const GameData* g = gameData();
    BaseDialog* skip
        = stagerole::stagePlayRequests().createFeatureDialog("SugorokuSkipDialog", g != nullptr ? g->getStageId() : 0);
    if (skip == nullptr) {
        // Nothing to ask: the play ends as after a declined offer.
        engine::log("MainWnd: no board-game skip dialog; the play ends as declined");
        noContinueFunc();
        return;
    }
    openDialog(
        skip, [this](EResultCode) { noContinueFunc(); }, 5, nullptr);
}

// Handles each way the offer can close. A reopen request makes the offer again, anything but OK
// ends the play, and OK goes on to the purchase once the row, the owner and the services are there
// and the price can be paid.
void MainWnd::onCloseContinueDialog(EResultCode result)
{
    removeMiniHeader();
    // Returns before the header's depth is reset, as the next offer needs it raised.
    if (result == RESULT_REOPEN) {
        checkAndDoContinue();
        return;
    }
    if (_header != nullptr)
        _header->setLocalZOrder(3);
    if (result != RESULT_OK) {
        // "No" and any other close end the play as declined, so the play never strands.
        noContinueFunc();
        return;
    }
    const GameData* g = gameData();
    // The continue count has not changed since the offer, so it leads to the same step of the
    // price list.
    const int commodityId
        = playend::getContinueCommodityId(playMode(), campaignActive(), g != nullptr ? g->getContinueCount() : 0);
    const CommodityMast* row = CommodityInfo::getInstance() != nullptr
        ? CommodityInfo::getInstance()->getCommodityMast(commodityId)
        : nullptr;
    const PlayerData* owner = PlayerInfo::getPlayerData();
    const int price = row == nullptr ? 0 : (_continueDiscount ? row->discountPrice : row->price);
    // Checked here before any request is sent; too little currency ends the play as a declined
    // offer does.
    if (row == nullptr || owner == nullptr
        || !playend::canAfford(row->priceType, price, owner->getRuby(), owner->getCoin())) {
        noContinueFunc();
        return;
    }
    PlayScreenServices* services = PlayScreenServices::getInstance();
    if (services == nullptr) {
        noContinueFunc();
        return;
    }
    // The answer can arrive after the window is gone, and the callback holds a bare pointer to it.
    // It therefore first checks that the shared marker still exists and still points to a window,
    // and touches no member before that.
    std::weak_ptr<BaseWnd*> alive = _alive;
    services->reqBuyCommodityForMode(commodityId, _continueDiscount, [this, alive](HttpData* answer) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        if (answer == nullptr) {
            // A buy that was never answered takes the failure path: the offer opens again.
            engine::log("MainWnd: continue purchase without an answer");
            checkAndDoContinue();
            return;
        }
        if (answer->getSystemResultCode() == 10902) {
            // The notice leads back to the title, whatever closes it.
            (void)EventEndDialog::showErrorMessage();
            return;
        }
        // Both the failure handler and an answer with a non-zero system code lead back to the
        // offer, so a failed purchase costs the player no chance to try again.
        receiveBuyAnyHandler<HttpData>(
            answer,
            [this](HttpData* ok) {
                if (ok != nullptr && ok->getSystemResultCode() == 0) {
                    if (_header != nullptr)
                        _header->setLocalZOrder(3);
                    onReceiveBuyCommodityResponse(ok);
                } else {
                    checkAndDoContinue();
                }
            },
            [this] { checkAndDoContinue(); });
    });
}

// Books the bought moves and brings the play back. The numbers change at once; the board takes
// over only when the restart cut-in has ended.
void MainWnd::onReceiveBuyCommodityResponse(HttpData* answer)
{
    GameData* g = gameData();
    if (g == nullptr)
        return;
    // The commodity must be looked up before the count goes up, because the id depends on the
    // count; afterwards it would name the next continue's row.
    const int commodityId = playend::getContinueCommodityId(playMode(), campaignActive(), g->getContinueCount());
    const CommodityMast* row = CommodityInfo::getInstance() != nullptr
        ? CommodityInfo::getInstance()->getCommodityMast(commodityId)
        : nullptr;
    const int moves = playend::readContinueAddMove(answer, row != nullptr ? row->number : 0);
    g->setContinueCount(g->getContinueCount() + 1);
    g->addMoveLimit(moves);
    if (commodityId == 201)
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->addStageContinueCount();
    CommonUtil::delayCallFrames(
        this,
        [this] {
            // The warning is judged by the moves left after the purchase: with a limit of 20 fully
            // used and 5 moves bought, 25 - 20 leaves 5 and the warning still plays.
            const GameData* now = gameData();
            if (now != nullptr && now->getMoveLimit() - now->getMovesUsed() <= 5)
                playMovesWarning();
            playMoveStop();
            playSe(74);
        },
        30);
    playCutIn("anm_result_failed/failed_qurogami_restart", [this] {
        // The end flag is cleared before the board resumes, so that an end the board reports from
        // then on is accepted. Until this point it keeps the pause and stray end reports out.
        _gameEnded = false;
        if (_board != nullptr)
            _board->resumeAfterContinue();
        setActive(true);
        if (_header != nullptr)
            _header->updateMoves();
        playFooterTapiokaWait();
    });
}

// The common ending of a failed play. It sends the no-moves code whatever ended the play,
// including the endings that had no offer. With the score-up item in use, the item's effect runs
// between the fade-out and the result.
void MainWnd::noContinueFunc()
{
    const GameData* g = gameData();
    const bool item = g != nullptr && g->isScoreUpItemUsed();
    playCutIn(item ? "anm_result_failed/failed_qurogami_fadeout_item" : "anm_result_failed/failed_qurogami_fadeout",
        [this, item] {
            if (item)
                playScoreUpItemEffect([this] { sendResultAndClose(QuroMatrix::kResultNoMoves); });
            else
                sendResultAndClose(QuroMatrix::kResultNoMoves);
        });
}

// Stops every sound before the new music starts. Two ids go to playBgmThen() together; any other
// count plays the first, so musicFor() must not return an empty list, on which front() is
// undefined.
void MainWnd::playBGM()
{
    PlayScreenServices* services = PlayScreenServices::getInstance();
    const GameData* g = gameData();
    if (services == nullptr || g == nullptr)
        return;
    services->stopAllSound();
    const GameRule& rule = g->getRule();
    const std::vector<int> music
        = playend::musicFor(g->getPlayMode(), g->getEventId(), rule.hasSuperQuroMission(), rule.hasBossMission());
    if (music.size() == 2)
        services->playBgmThen(music[0], music[1]);
    else
        services->playBgm(music.front());
}

// The gate each ending passes through to send its result. Normally it sends the result and closes
// with the code; on an open dinner whose tutorial 811 is not cleared yet, the tutorial and a page
// come first and the same send follows.
void MainWnd::sendResultAndClose(int code)
{
    if (_resultSent) {
        engine::log("MainWnd: a second result (%d) for one play; ignored", code);
        return;
    }
    // Set before the tutorial detour and not when the answer comes, so a second call made in
    // between is refused.
    _resultSent = true;
    setActive(false);
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    uirole::TutorialStep step;
    const bool dinnerTutorial = playMode() == GameData::kDinnerMode && tutorials != nullptr
        && !tutorials->isCleared(811) && services != nullptr && services->isDinnerOpen();
    if (dinnerTutorial && uirole::tutorials().findTutorial(811, step)) {
        // The dinner's first tutorial and its page come before the result.
        std::weak_ptr<BaseWnd*> alive = _alive;
        // Listens before the tutorial is started below, so its end cannot be missed. Whether the
        // page opens or not, the result is sent exactly once: after the page closes, or straight
        // away if there is none.
        listenOnce("event_TutorialEnd", [this, alive, code] {
            if (alive.expired() || *alive.lock() == nullptr)
                return;
            BaseDialog* page = uirole::windowServices().createOptionTutorialPageDialog(11);
            if (page == nullptr) {
                engine::log("MainWnd: no tutorial page dialog; the result goes on");
                reqSetPlayStageResult(code, [this, code] { close(static_cast<EResultCode>(code)); });
                return;
            }
            openDialogOnTop(page, [this, code](EResultCode) {
                reqSetPlayStageResult(code, [this, code] { close(static_cast<EResultCode>(code)); });
            });
        });
        if (TutorialInfo* pending = TutorialInfo::getInstance())
            pending->setDinnerTutorialPending(true);
        startTutorial(811);
        return;
    }
    // Reached when the tutorial was due but could not be found. The play must still report its
    // result, so it takes the ordinary way.
    if (dinnerTutorial)
        engine::log("MainWnd: tutorial 811 cannot start; the result goes on");
    reqSetPlayStageResult(code, [this, code] { close(static_cast<EResultCode>(code)); });
}

// Sends the result and runs the callback once _returnCode is set, because the callback closes the
// window and the code has to be ready by then. The ended-event notice is the one answer that does
// not run the callback.
void MainWnd::reqSetPlayStageResult(int code, const std::function<void()>& callback)
{
    ++_resultSendCount;
    PlayScreenServices* services = PlayScreenServices::getInstance();
    // One handler serves both ways out: without services it is called directly with a null answer,
    // so the window closes instead of waiting for a reply.
    auto onAnswer = [this, code, callback](HttpData* answer) {
        if (answer == nullptr) {
            // No result was sent (no play under way): close with the code, no local clear.
            engine::log("MainWnd: stage result without an answer; closing with %d", code);
            _returnCode = 0;
            if (callback)
                callback();
            return;
        }
        const int answerCode = answer->getSystemResultCode();
        if (answerCode == 10902) {
            // The notice leads back to the title, whatever closes it.
            (void)EventEndDialog::showErrorMessage();
            return;
        }
        PlayScreenServices* now = PlayScreenServices::getInstance();
        // The clear record is passed as a function and not as a value, so it is updated only if
        // returnCodeFor() calls it. Without services it counts as 0.
        _returnCode = playend::returnCodeFor(
            answerCode, code, playMode(), [now] { return now != nullptr ? now->updateStageClearRecord() : 0; });
        // Star scores are reported after the return code is settled, and not for answers 12002 and
        // 12003.
        if (answerCode != 12002 && answerCode != 12003 && now != nullptr)
            now->reportStarScore();
        if (callback)
            callback();
    };
    if (services == nullptr) {
        onAnswer(nullptr);
        return;
    }
    std::weak_ptr<BaseWnd*> alive = _alive;
    // The handler uses the window through a bare pointer, so the marker is checked before it is
    // called; an answer for a window already gone is dropped.
    services->reqStageResultForMode(playend::toStagePlayResultType(code), [alive, onAnswer](HttpData* answer) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        onAnswer(answer);
    });
}

// --- presentation ------------------------------------------------------------------------------

void MainWnd::playCutIn(const std::string& animation, const std::function<void()>& onEnd)
{
    playCutIn(kPuzzleData, animation, onEnd);
}

void MainWnd::playCutIn(const std::string& projectKey, const std::string& animation, const std::function<void()>& onEnd)
{
    // Start 0 with end -1 means the whole animation, played once.
    playCutInSection(projectKey, animation, 0, -1, onEnd);
}

// Shows one cut-in at a time and calls onEnd when it is over. The window retains the player as
// well as adding it to the effect layer, so the pointer stays valid even if the layer lets go of
// it; each place that drops the player both removes and releases it.
void MainWnd::playCutInSection(
    const std::string& projectKey, const std::string& animation, int start, int end, const std::function<void()>& onEnd)
{
    _lastCutIn = animation;
    // The old player loses its end callback first. A cut-in that is replaced therefore never runs
    // its continuation, and only the newest one drives the play on.
    if (_cutInPlayer != nullptr) {
        _cutInPlayer->setPlayEndCallback(nullptr);
        _cutInPlayer->removeFromParent();
        _cutInPlayer->release();
        _cutInPlayer = nullptr;
    }
    anim::Player* cutIn = anim::Player::create();
    // A missing project or animation calls onEnd at once, within this call. Callers must be ready
    // for their continuation to run before playCutIn() returns.
    if (cutIn == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(projectKey)
        || !cutIn->setData(projectKey) || !cutIn->hasAnime(animation)) {
        engine::log("MainWnd: no cut-in \"%s\"; counted as ended", animation.c_str());
        if (onEnd)
            onEnd();
        return;
    }
    _cutInPlayer = cutIn;
    _cutInPlayer->retain();
    _effectLayer->addChild(_cutInPlayer);
    std::weak_ptr<BaseWnd*> alive = _alive;
    // Each cut-in gets a new number. The delayed removal below compares it, so it takes away its
    // own cut-in and not one that started during the frame in between.
    const int serial = ++_cutInSerial;
    _cutInPlayer->setPlayEndCallback([this, alive, onEnd, serial](anim::Player* ended) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        // The continuation may start the next cut-in, which replaces this player: run it on the
        // next frame, after this callback has returned (a delay of 0 would run it inside).
        if (onEnd) {
            CommonUtil::delayCallFrames(this, onEnd, 1);
            return;
        }
        // NOTE: nothing follows a cut-in with no continuation, so its last frame would stay over the
        // board until the next cut-in (a drum held over the centre cell reads as a piece): it goes.
        ended->setPlayEndCallback(nullptr);
        CommonUtil::delayCallFrames(
            this,
            [this, alive, serial] {
                if (alive.expired() || *alive.lock() == nullptr || serial != _cutInSerial || _cutInPlayer == nullptr)
                    return;
                _lastCutIn.clear();
                _cutInPlayer->removeFromParent();
                _cutInPlayer->release();
                _cutInPlayer = nullptr;
            },
            1);
    });
    if (end < 0)
        _cutInPlayer->play(animation, 1, start);
    else
        _cutInPlayer->playSection(animation, start, end, 1);
}

// Closes the cut-in only if it is the one last asked for, so a late call cannot remove a newer
// one. Its continuation is dropped with the callback.
void MainWnd::closeCutIn(const std::string& animation)
{
    if (_lastCutIn != animation)
        return;
    _lastCutIn.clear();
    if (_cutInPlayer != nullptr) {
        _cutInPlayer->setPlayEndCallback(nullptr);
        _cutInPlayer->removeFromParent();
        _cutInPlayer->release();
        _cutInPlayer = nullptr;
    }
}

// Plays the prompt's opening section and leaves it on its last frame until closeTextEffect(). The
// child name "text" is how the prompt is found again.
void MainWnd::openTextEffect(const std::string& animation)
{
    if (animation.empty() || _textHolder == nullptr)
        return;
    // One prompt at a time: a new one replaces whatever still shows.
    if (engine::Node* shown = _textHolder->getChildByName("text"))
        shown->removeFromParent();
    anim::Player* text = anim::Player::create();
    if (text == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(kPuzzleData)
        || !text->setData(kPuzzleData) || !text->hasAnime(animation)) {
        engine::log("MainWnd: no prompt text \"%s\"", animation.c_str());
        return;
    }
    _textHolder->addChild(text, 0, "text");
    text->playSectionByLabel(animation, "open", "opened", 1);
}

void MainWnd::closeTextEffect(const std::string& animation)
{
    anim::Player* text = getSelectTextPlayer();
    if (text == nullptr)
        return;
    // No longer the prompt: a prompt opened while this one plays out is not taken for it.
    text->setName("");
    // The player is still inside its own callback when the closing section ends, so its removal is
    // left to the next frame.
    text->setPlayEndCallback([this](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        CommonUtil::removeNextFrame(this, ended);
    });
    text->playSectionByLabel(animation, "close", "closed", 1);
}

anim::Player* MainWnd::getSelectTextPlayer() const
{
    return _textHolder != nullptr ? dynamic_cast<anim::Player*>(_textHolder->getChildByName("text")) : nullptr;
}

// Reuses the player of the cut-in that has just ended, so no gap shows between the two. The end
// callback is taken off because the loop must not run the earlier continuation again. Without a
// player nothing is drawn, but the name is still noted.
void MainWnd::playCutInLoop(const std::string& animation)
{
    _lastCutIn = animation;
    if (_cutInPlayer != nullptr) {
        _cutInPlayer->setPlayEndCallback(nullptr);
        if (_cutInPlayer->hasAnime(animation))
            _cutInPlayer->play(animation, 0, 0);
    }
}

// Five moves or fewer count as running out: 5 starts the warning and 6 stops it. onAddMoves() and
// the bought continue use the same limit.
void MainWnd::setMoves(int remaining)
{
    if (_header != nullptr)
        _header->setMoveNum(remaining);
    if (remaining <= 5)
        playMovesWarning();
    else
        stopMovesWarning();
}

bool MainWnd::hasBossMission() const
{
    const GameData* g = gameData();
    return g != nullptr && g->hasBossMission();
}

// Compares the moves left with the warning limit and then plays the plus effect, except for types
// 2 and 4. Type 2 comes from playGameStart(), which plays the effect itself to get its callback;
// playing it here too would show it twice.
void MainWnd::onAddMoves(int moves, int effectType)
{
    const GameData* g = gameData();
    if (g != nullptr && g->getMoveLimit() - g->getMovesUsed() > 5)
        stopMovesWarning();
    else
        playMovesWarning();
    if (effectType != 2 && effectType != 4)
        playMovePlus(moves, nullptr);
}

// Kept here for the window and passed on to the services, so both hold the same direction.
void MainWnd::setFallDirection(int direction)
{
    _fallDirection = direction;
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->setTurnDirection(direction);
}

void MainWnd::setBossMoveCount(int count)
{
    if (_header != nullptr)
        _header->setBossMoveNum(count);
}

// Like the other calls passed on to the header, it does nothing when the header could not be made.
void MainWnd::playMoveStop()
{
    if (_header != nullptr)
        _header->playMoveStop();
}

void MainWnd::playMoveAlarm()
{
    if (_header != nullptr)
        _header->playMoveAlarm();
}

void MainWnd::playMoveBonus()
{
    if (_header != nullptr)
        _header->playMoveBonus();
}

void MainWnd::playShuffleText()
{
    if (_header != nullptr)
        _header->playShuffleText();
}

// Without a header the callback runs at once, so a caller waiting for the text to end still goes
// on.
void MainWnd::playNoShuffleText(Callback callback)
{
    if (_header != nullptr)
        _header->playShuffleText2(callback);
    else if (callback)
        callback();
}

void MainWnd::playMissionUnlock(int phase)
{
    if (_header != nullptr)
        _header->playMissionUnlock(phase);
}

void MainWnd::completeMission(int gimmickId, int quroId)
{
    if (_header != nullptr)
        _header->completeMission(gimmickId, quroId);
}

// False only while the missions are incomplete and a collected target is still on its way to the
// header. With nothing in flight the answer is true even if missions remain, so it does not mean
// that the stage is cleared.
bool MainWnd::areMissionSlotsOk() const
{
    return _header == nullptr || _header->areAllMissionsOk() || !_header->hasMissionTargetsInFlight();
}

void MainWnd::playClearScoreGauge()
{
    if (_header != nullptr)
        _header->playFirstFlagByMission();
}

void MainWnd::playSe(int id)
{
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->playSe(id);
}

void MainWnd::playDeleteScore(int pieces, int score, const engine::Vec2& at)
{
    // The piece's place is on the board; the pop-ups stand in the window.
    PuzzleScoreAnimeManager::getInstance()->playQurokoroBonus(pieces, score, _board->getPosition() + at);
}

// Takes a place on the board, like the pop-up calls around it, and adds the board's position to
// get the place in the window.
void MainWnd::makePopup(const engine::Vec2& at)
{
    PuzzleScoreAnimeManager::getInstance()->startScoreAnime(_board->getPosition() + at);
}

void MainWnd::playNormalScore(int value, const engine::Vec2& at, int delayFrames)
{
    PuzzleScoreAnimeManager::getInstance()->playNormalScore(value, _board->getPosition() + at, delayFrames);
}

// Plays nothing, but tells the score manager that a piece was passed over so that its count still
// includes it.
void MainWnd::skipNormalScore()
{
    PuzzleScoreAnimeManager::getInstance()->countSkippedPiece();
}

// The names cross here: this goes to the manager's playDrumBonus(), while its playCombo() is used
// by playBossBonus().
void MainWnd::playComboBonus(int percent, const engine::Vec2& at)
{
    PuzzleScoreAnimeManager::getInstance()->playDrumBonus(percent, _board->getPosition() + at);
}

void MainWnd::playBossBonus(int hits, int bonus, const engine::Vec2& at)
{
    PuzzleScoreAnimeManager::getInstance()->playCombo(hits, bonus, _board->getPosition() + at);
}

void MainWnd::removeAllPopups()
{
    PuzzleScoreAnimeManager::getInstance()->clear();
}

void MainWnd::playAllsScoreAnime(int score, const engine::Vec2& at)
{
    PuzzleScoreAnimeManager::getInstance()->playAllsScoreAnime(score, _board->getPosition() + at);
}

void MainWnd::playAllsScoreAnime(int score)
{
    PuzzleScoreAnimeManager::getInstance()->playAllsScoreAnime(score);
}

// Gives 3 in ordinary play and 6 while a continue offer has raised the header; 0 means there is no
// header.
int MainWnd::getHeaderZOrder() const
{
    return _header != nullptr ? _header->getLocalZOrder() : 0;
}

// Accepts a window without a board, so the dialog callbacks need no check of their own.
void MainWnd::setBoardState(int state)
{
    if (_board != nullptr)
        _board->setMatrixState(state);
}

// The flag makes repeated calls harmless and is set even if no node could be made, so a second
// header is not tried until removeMiniHeader() has run. Depth 1001 puts the node over the offer at
// 5 and the raised header at 6.
void MainWnd::addMiniHeader()
{
    if (_miniHeader)
        return;
    _miniHeader = true;
    // The small header comes from the map modes through the header seam.
    _miniHeaderNode = uirole::mapHeaders().createMiniHeader();
    if (_miniHeaderNode == nullptr)
        engine::log("MainWnd: no small header registered; the offer shows none");
    else
        addChild(_miniHeaderNode, 1001);
    // Its ruby plate hangs in the row of the score-up badges, over them.
    if (_miniHeaderNode != nullptr && _header != nullptr)
        _header->setScoreUpBadgesShown(false);
}

// Undoes addMiniHeader() and can be called when nothing was added. The badges are shown again in
// every case.
void MainWnd::removeMiniHeader()
{
    _miniHeader = false;
    if (_miniHeaderNode != nullptr) {
        _miniHeaderNode->removeFromParent();
        _miniHeaderNode = nullptr;
    }
    if (_header != nullptr)
        _header->setScoreUpBadgesShown(true);
}
