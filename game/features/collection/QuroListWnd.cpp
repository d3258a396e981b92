/*
 * Runs the collection window, where a character book and a room book share one frame, page slider
 * and sort button beside a deck of up to three slots. The mode, 0 for characters and 1 for rooms,
 * picks the book, sort order and badge flag in use. A press on a book piece, deck piece or room is
 * followed through move and release and becomes a drag, a tap or a page swipe. Deck edits stay on
 * the client and go to the server when the window closes or before the garden opens. refreshAll is
 * the common way back to a consistent view: it drops a running drag, then rebuilds lists, page and
 * deck.
 */
#include "game/features/collection/QuroListWnd.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/collection/BgListBook.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/features/collection/CollectionServices.h"
#include "game/features/collection/QuroListSortDialog.h"
#include "game/features/collection/QuroSortOrders.h"
#include "game/features/collection/SaveDataDialogs.h"
#include "game/features/collection/ZqlistBook.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr char kDataKey[] = "ui_zqlist";
constexpr char kKnob[] = "button_zqlist_page_page_1";
constexpr int kNumberStyle = 6;
constexpr int kDragPose = 50;
// An order among the children of a deck seat, while kDragZ is an order among the children of the
// window, so the two numbers are not compared with each other.
constexpr int kDeckPieceZ = 10;
constexpr int kDragZ = 20;
// The jump value that makes opened() put the profile card on top, provided no tutorial is playing.
constexpr int kJumpToProfileCard = 9406;
constexpr int kGardenTutorial = 401;
// While a tutorial runs, room details stay shut unless this one has been cleared.
constexpr int kBgTutorial = 501;
// During these tutorials opened() keeps the window inactive until the newest slot's effect has
// ended or timed out.
constexpr int kSlotUnlockTutorials[] = { 401101, 801101 };
constexpr int kUnlockSe = 101;
// Seconds the slot's unlock effect may take at most.
constexpr float kUnlockLongest = 1.5f;
// Higher than kDragZ and kRoomIconZ, which order children of the same window, so the guide is
// drawn over a piece or room being dragged.
constexpr int kGuideZ = 100;
// The guide for dragging a character. playDragGuide treats another guide that has an animation as
// the one for rooms.
constexpr int kQuroDragGuide = 301;
// Tutorial steps that point at parts of the window.
constexpr int kCloseStep = 1001;
constexpr int kStatusStep = 4201;
constexpr int kDetailStep = 4301;
constexpr int kRoomStep = 4621;
constexpr int kCardStep = 4631;
constexpr int kRoomIconZ = 20;
// How far below the book's top a room may be dropped and still land in the deck's room.
constexpr float kRoomDropMargin = 30.0f;
using collection::deckBackgroundId;
using collection::kTextColor;
using collection::playerData;

// May return null, so callers test the result before reading or setting the deck's room.
GardeningInfo* garden()
{
    return GardeningInfo::getInstance();
}

bool tutorialRunning()
{
    return uirole::tutorials().isPlaying();
}

void playSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

std::string text(const std::string& key)
{
    return uirole::textSource().getText(key);
}

} // namespace

// A window whose init fails is deleted here. One that succeeds is autoreleased, so the caller has
// to add it to a parent or retain it to keep it.
QuroListWnd* QuroListWnd::create()
{
    auto* wnd = new (std::nothrow) QuroListWnd();
    if (wnd == nullptr)
        return nullptr;
    if (!wnd->init()) {
        delete wnd;
        return nullptr;
    }
    wnd->autorelease();
    return wnd;
}

QuroListWnd::QuroListWnd()
{
    // The profile card opened from here shows the medal and the player's picture.
    if (uirole::IconServices* icons = uirole::iconServices())
        icons->loadIconFrames();
}

QuroListWnd::~QuroListWnd()
{
    // The jump request is dropped with the window, so the next opening does not go to the same
    // character again.
    if (QuroInfo* quros = QuroInfo::getInstance()) {
        quros->setBookJumpFlag(false);
        quros->setBookJumpQuroId(0);
    }
    // These three members hold references taken with retain when a touch or drag began. A window
    // destroyed in the middle of one has to give them back itself.
    if (dragQuro != nullptr)
        dragQuro->release();
    if (dragSource != nullptr)
        dragSource->release();
    if (bgDragIcon != nullptr)
        bgDragIcon->release();
}

// Builds the lists before the books and the books before the slider, because the slider's first
// page is read from the character book. sortList and makeBgList therefore run once while both book
// pointers are still null.
bool QuroListWnd::init()
{
    if (!BasePurchaseWnd::init())
        return false;
    if (PlayerData* data = playerData())
        for (const auto& [id, record] : data->getPlayerQuroMap()) {
            // The seen state is copied once at opening, and one unseen character is enough to set
            // the flag. The flag sits at index 1 because updateNewBadge reads it while the room
            // book is shown.
            const bool seen = isNewlyQuroDisplayed(id);
            quroSeen[id] = seen;
            newFlags[1] = newFlags[1] || !seen;
        }
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists(kDataKey))
        registry->addData("ui/ui_zqlist.abp");
    initPlayerWithLayout(kDataKey, "anm_zqlist_main_2", "zqlist_main");

    // The stored order of the character list; closed() writes it back.
    sortIds[0] = collection::services().getQuroListSortId();
    makeBgList();
    // Sorts the list of the current mode and no other. In mode 0 the rooms stay in the map's order
    // until setMode switches to them.
    sortList();

    // Remembers the deck for restoreDeck. A slot without a member keeps its initial value, and
    // restoreDeck skips zeros.
    if (PlayerData* data = playerData())
        for (std::size_t i = 0; i < deckAtEntry.size(); ++i)
            if (PlayerQuroData* member = data->getMyQuroByIndex(i))
                deckAtEntry[i] = member->quroId;
    bgAtEntry = deckBackgroundId();

    quroBookPlayer = anim::Player::create();
    quroBookPlayer->setData(kDataKey);
    quroBookPlayer->play("anm_zqlist_main_inside", "main_ch", 1, 0);
    player->addChildToPart("inside", quroBookPlayer, 1);
    // The book exists only if the layout has this part, which is why the rest of the class tests
    // quroBook and bgBook before use.
    if (engine::Node* bookArea = quroBookPlayer->getPart("set_zqlist_book_all")) {
        quroBook = ZqlistBook::create(bookArea, this);
        if (quroBook != nullptr)
            addChild(quroBook);
    }
    bgBookPlayer = anim::Player::create();
    bgBookPlayer->setData(kDataKey);
    bgBookPlayer->play("anm_zqlist_main_inside", "main_bg", 1, 0);
    player->addChildToPart("inside", bgBookPlayer, 1);
    if (engine::Node* bookArea = bgBookPlayer->getPart("set_zqlist_book_bg")) {
        bgBook = BgListBook::create(bookArea, this);
        if (bgBook != nullptr) {
            addChild(bgBook);
            bgBook->setVisible(false);
        }
    }
    // Both book players hang on the same "inside" part, so one of them has to be hidden. setMode
    // swaps the two.
    bgBookPlayer->setVisible(false);
    pageCounts[0] = collection::bookPageCount(quroList.size());
    pageCounts[1] = collection::bookPageCount(bgList.size());

    if (player->getPart("slider_page") != nullptr) {
        pageSlider = player->getPartPlayer("slider_page");
        if (pageSlider != nullptr)
            if (anim::Player* knob = pageSlider->getPartPlayer(kKnob))
                CommonUtil::addNumberSprite(knob->getPartPlayer("num_set_right_num_page_1"), 1, kNumberStyle);
        player->makeSlider("slider_page", kKnob, collection::kPageSliderWidth, 0,
            [this](float value, bool) { onSlider(value); });
    }
    player->setPartVisible("page_button_backup", false);
    // Books count pages from 0, while the slider and the shown number count from 1: book page 0
    // appears as 1.
    const int page = (quroBook != nullptr ? quroBook->getCurrentPage() : 0) + 1;
    setPageNumber(page, true);
    setSliderPage(page);

    makeButtons();
    updateNewBadge();
    updateSaleBadge();
    updatePageCount();
    updateSortButton();
    listen();
    if (anim::Player* header = player->getPartPlayer("menu_header_menu_header_1"))
        makeMapHeader(header);
    makeOtomoArea();
    return true;
}

// The handlers test isActive when tapped, because the window is set inactive while it waits for
// the server or the unlock effect. The close button needs no test here, as closeProc makes its
// own.
void QuroListWnd::makeButtons()
{
    makeButton(player, "button_zqlist_close", [this](anim::CustomSprite*) { closeProc(RESULT_OK); });
    makeButton(player, "button_zqlist_autoset", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        myQuroManager.autoSet();
        // Marks the deck as unsent, so onOpenGardenMain sends it before it opens the garden.
        deckChanged = true;
    });
    makeButton(player, "button_zqlist_save", [this](anim::CustomSprite*) {
        if (isActive())
            saveLayout();
    });
    makeButton(player, "button_zqlist_load", [this](anim::CustomSprite*) {
        if (isActive())
            loadLayout();
    });
    makeButton(player, "button_zqlist_return", [this](anim::CustomSprite*) {
        if (isActive())
            restoreDeck();
    });
    makeButton(player, "button_zqlist_card", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogOnTop(createFeatureDialog("ProfileCardDialog"), nullptr);
    });
    player->setPartVisible("badge_icon_event", false);
    ConfigInfo* config = ConfigInfo::getInstance();
    if (config != nullptr && config->isOn("GARDEN")) {
        makeButton(player, "button_zqlist_camera", [this](anim::CustomSprite*) {
            if (isActive())
                openDialogOnTop(createFeatureDialog("QuroShareDialog"), nullptr);
        });
    } else {
        player->setPartVisible("button_zqlist_camera", false);
    }
    if (player->getPart("button_sort") != nullptr) {
        makeButton(player, "button_sort", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            // One button serves both books, so the mode is read at the tap and not when the button
            // is made.
            if (mode == 1) {
                BgListSortDialog* dialog = BgListSortDialog::create(sortIds[1]);
                openDialogOnTop(
                    dialog, [this, dialog](EResultCode result) { applyBgSort(result, dialog->getSortId()); });
                return;
            }
            // The callback reads the choices from the dialog when it closes, not when it opens, so
            // it gets the last order and filter picked.
            QuroListSortDialog* dialog = QuroListSortDialog::create(sortIds[0], ownedOnly);
            openDialogOnTop(dialog, [this, dialog](EResultCode result) {
                applyQuroSort(result, dialog->getSortId(), dialog->isOwnedOnly());
            });
        });
    }
    // The room book has no other way in: this switch goes there and back.
    if (player->getPart("button_room_zqlist") != nullptr)
        makeButton(player, "button_room_zqlist", [this](anim::CustomSprite*) {
            if (isActive())
                setMode(mode == 0 ? 1 : 0);
        });
}

// Switches between the character book (0) and the room book (1). Other values are refused because
// mode is also the index into sortIds and newFlags.
void QuroListWnd::setMode(int next)
{
    if (next == mode || (next != 0 && next != 1))
        return;
    // Done before the switch, so that a character in the hand does not float over the room book
    // and its source piece becomes visible again.
    cancelDrag();
    mode = next;
    if (quroBookPlayer != nullptr)
        quroBookPlayer->setVisible(mode == 0);
    if (quroBook != nullptr)
        quroBook->setVisible(mode == 0);
    if (bgBookPlayer != nullptr)
        bgBookPlayer->setVisible(mode == 1);
    if (bgBook != nullptr)
        bgBook->setVisible(mode == 1);
    // The list has to be in order before the page is rebuilt, and mode has to be set before both,
    // since both act on the current book.
    sortList();
    remakeCurrentPage();
    updateNewBadge();
    updatePageCount();
    updateSortButton();
    ListBook* book = currentBook();
    // An empty or absent book shows page 0; otherwise the book's index is raised by one, so index
    // 2 shows as 3.
    const int page = book != nullptr && book->getPageCount() > 0 ? book->getCurrentPage() + 1 : 0;
    setPageNumber(page, true);
    setSliderPage(page);
}

// Returns null when the layout had no area for that book. Callers have to test it.
ListBook* QuroListWnd::currentBook() const
{
    return mode == 0 ? static_cast<ListBook*>(quroBook) : static_cast<ListBook*>(bgBook);
}

void QuroListWnd::listen()
{
    eventManager.addListenerWithFlag(
        "event_EditZqlstMyQuro",
        [this](engine::EventCustom*) {
            // The manager holds the deck as edited on screen, and this copies it to the player's
            // data. Without the copy, the next refreshAll would fill the slots from the old list
            // and undo the edit.
            if (PlayerData* data = playerData()) {
                const std::vector<int> ids = myQuroManager.getMyQuroIdList();
                data->setMyQuroIdList(std::vector<int32_t>(ids.begin(), ids.end()));
            }
            deckChanged = true;
        },
        false);
    eventManager.addQuroLevelUpButtonPushedEventListener([this](int quroId) {
        if (!isActive())
            return;
        openLevelUpConfirm(quroId);
    });
    // These events can change what the pages and the deck show, so both are rebuilt, not just the
    // badges.
    for (const char* name : { "event_UpdateCoin", "event_CloseDialogQuroLevelUp", "event_GardeningResult" })
        eventManager.addListenerWithFlag(name, [this](engine::EventCustom*) { refreshAll(); }, false);
    eventManager.addOpenGardenMainEventListener(
        [this](int quroId, int lineNo, int stepNo) { onOpenGardenMain(quroId, lineNo, stepNo); });
    eventManager.addListenerWithFlag(
        "event_UpdateBackgroundData", [this](engine::EventCustom*) { makeBgList(); }, false);
    eventManager.addListenerWithFlag(
        "event_OpenBgDetail",
        [this](engine::EventCustom* event) {
            // Keeps a running tutorial from being left through a room's details, unless the room
            // tutorial was already cleared.
            const TutorialInfo* cleared = TutorialInfo::getInstance();
            if (tutorialRunning() && (cleared == nullptr || !cleared->isCleared(kBgTutorial)))
                return;
            // The user data is a pointer to a Value owned by the sender, as in onBgTouchEnded. It
            // is read at once and not kept.
            if (auto* value = event != nullptr ? static_cast<engine::Value*>(event->getUserData()) : nullptr)
                openBgDetailDialog(value->asInt(), 0);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_TutorialCompleted",
        [this](engine::EventCustom* event) {
            auto* value = event != nullptr ? static_cast<engine::Value*>(event->getUserData()) : nullptr;
            if (value != nullptr && value->asInt() == kGardenTutorial)
                refreshAll();
        },
        false);
    for (const char* name : { "event_ResignActive", "event_EnterForeground" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                // When the app loses focus, the end of the touch may not arrive. Ending it here
                // takes a held piece through the normal drop and makes its source visible again.
                // The null touch rules out a page swipe, which needs an end position.
                if (dragSource != nullptr)
                    endTouch(dragSource, nullptr, dragKind);
            },
            false);
}

void QuroListWnd::openLevelUpConfirm(int quroId)
{
    // Each confirmed level-up shows its result and asks again while another one is possible.
    openDialogOnTop(ZqlistLevelUpConfirmDialog::create(quroId), [this, quroId](EResultCode result) {
        if (result != RESULT_OK)
            return;
        openDialogOnTop(ZqlistLevelUpDialog::create(quroId), [this, quroId](EResultCode) {
            PlayerData* data = playerData();
            if (data != nullptr && data->canLevelUpQuro(quroId))
                openLevelUpConfirm(quroId);
        });
        // Runs right after the result dialog has been put on top, so the pages and the deck behind
        // it already show the new level.
        refreshAll();
    });
}

// Dialogs are parented to the player when there is one, as getDialogParent says, so looking at the
// window's own children alone would miss them.
bool QuroListWnd::hasChildWnd()
{
    return BaseWnd::hasChildWnd(this) || (player != nullptr && BaseWnd::hasChildWnd(player));
}

void QuroListWnd::onAndroidBackKeyReleased()
{
    closeProc(RESULT_OK);
}

// Places dialogs one step below the header so that the header stays on top of them: a header at 30
// gives 29. This fits getDialogParent, which returns the player the header part is taken from.
int QuroListWnd::getDialogZOrder() const
{
    anim::CustomSprite* header = player != nullptr ? player->getPart("menu_header_menu_header_1") : nullptr;
    return header != nullptr ? header->getLocalZOrder() - 1 : BasePurchaseWnd::getDialogZOrder();
}

engine::Node* QuroListWnd::getDialogParent()
{
    return player != nullptr ? player : BasePurchaseWnd::getDialogParent();
}

// Takes one of three ways: a slot unlock that delays activation, a running tutorial, or a normal
// opening that may follow a jump request. The window becomes active here except in the first case,
// where finishSlotUnlock does it.
void QuroListWnd::opened()
{
    PlayerData* data = playerData();
    uirole::Tutorials& tutorials = uirole::tutorials();
    if (setIconPlayer != nullptr && data != nullptr
        && (tutorials.isPlayingTutorial(kSlotUnlockTutorials[0]) || tutorials.isPlayingTutorial(kSlotUnlockTutorials[1]))) {
        // The window waits for the new slot's effect.
        char name[32];
        // The new slot is the last usable one, so its number equals the count: with two usable
        // slots the parts ending in _2 are played and hidden.
        const int slot = data->getMyQuroCount();
        std::snprintf(name, sizeof name, "eff_qurounlock_%d", slot);
        setIconPlayer->setPartVisible(name, true);
        playSe(kUnlockSe);
        std::snprintf(name, sizeof name, "ui_otomolock_img_%d", slot);
        setIconPlayer->setPartVisible(name, false);
        std::snprintf(name, sizeof name, "eff_qurounlock_%d", slot);
        anim::Player* effect = setIconPlayer->getPartPlayer(name);
        if (effect == nullptr) {
            // Without an effect no end would ever come.
            engine::log("QuroListWnd: no unlock effect on slot %d; the slot opens at once", slot);
            finishSlotUnlock();
            return;
        }
        // The effect's end and the timer below both lead to finishSlotUnlock. This flag lets
        // whichever comes first do the work and makes the other do nothing.
        unlockPending = true;
        // The effect's callback can come after the window is gone, so it holds a weak handle and
        // tests it before it touches a member.
        std::weak_ptr<BaseWnd*> alive = _alive;
        effect->setPlayEndCallback([this, alive](anim::Player* ended) {
            ended->setPlayEndCallback(nullptr);
            if (!alive.expired() && unlockPending)
                finishSlotUnlock();
        });
        // Once from its start: only a play with a count ends.
        setIconPlayer->replayPartPlayer(name, 1);
        // An effect the runtime never ends would keep the window shut for good.
        runAction(engine::Sequence::create(engine::DelayTime::create(kUnlockLongest), engine::CallFunc::create([this] {
            // The effect's own end came first and has already opened the slot.
            if (!unlockPending)
                return;
            engine::log("QuroListWnd: the unlock effect did not end; the slot opens now");
            finishSlotUnlock();
        }),
            nullptr));
        // Leaves without activating the window, so its buttons and drags stay refused until
        // finishSlotUnlock.
        return;
    }
    setActive(true);
    if (tutorials.isPlaying()) {
        playCurrentTutorialStep();
        return;
    }
    if (collection::services().takeBeginnerMissionJump() == kJumpToProfileCard)
        openDialogOnTop(createFeatureDialog("ProfileCardDialog"), nullptr);
    QuroInfo* quros = QuroInfo::getInstance();
    if (quros == nullptr || !quros->getBookJumpFlag() || quros->getBookJumpQuroId() == 0 || quroBook == nullptr)
        return;
    const int jumpId = quros->getBookJumpQuroId();
    const auto found = std::find_if(
        quroList.begin(), quroList.end(), [jumpId](const QuroMast* q) { return q != nullptr && q->quroId == jumpId; });
    // The position in the sorted list is turned into a page counted from 1, hence page - 1 for the
    // book. If the character is not in the list, the position passed on is the list's size.
    const int page = collection::bookJumpPage(static_cast<int>(found - quroList.begin()), quroBook->getPageCount());
    setPageNumber(page, false);
    gotoPageRapid(page - 1);
}

// Ends the wait begun in opened(): shows the new slot's status box and ring effect, makes the
// window active and then goes on with the tutorial. The flag is cleared first so the other trigger
// finds nothing left to do.
void QuroListWnd::finishSlotUnlock()
{
    unlockPending = false;
    PlayerData* data = playerData();
    const int slot = data != nullptr ? data->getMyQuroCount() : 0;
    char name[32];
    std::snprintf(name, sizeof name, "set_status_%d", slot);
    if (setIconPlayer != nullptr) {
        setIconPlayer->setPartVisible(name, true);
        // The box of the new slot appears without its score numbers, badge and score button.
        if (anim::Player* box = setIconPlayer->getPartPlayer(name))
            for (const char* part : { "num_quro_score_double", "num_quro_score_mini", "badge_score_double", "button_score_up" })
                box->setPartVisible(part, false);
        std::snprintf(name, sizeof name, "eff_quroset_%d", slot);
        setIconPlayer->setPartVisible(name, true);
    }
    // Activation comes before the tutorial step, so the step starts on a window that accepts
    // input.
    setActive(true);
    playCurrentTutorialStep();
}

void QuroListWnd::playCurrentTutorialStep()
{
    uirole::TutorialStep step;
    if (uirole::tutorials().isPlaying() && uirole::tutorials().getCurrentStep(step))
        playTutorial(step.tutorialId);
}

// The next step after the detail step waits until the detail dialog has closed, because it points
// at the window behind it.
void QuroListWnd::setUpButtonTutorial(int type)
{
    if (type == kDetailStep)
        listenOnce("event_CloseDialogQuroDetail", [this] { playCurrentTutorialStep(); });
}

// Gives the part a tutorial step points at, or null when the step has none here or the part is
// absent. For the detail step it is the button of the first deck member, so an empty deck also
// gives null.
anim::CustomSprite* QuroListWnd::getTutorialFocusNode(int type)
{
    switch (type) {
    case kCloseStep:
        return player != nullptr ? player->getPart("button_zqlist_close") : nullptr;
    case kDetailStep: {
        const std::vector<int> deck = myQuroManager.getMyQuroIdList();
        QuroBase* piece = deck.empty() ? nullptr : myQuroManager.findPiece(deck.front());
        return piece != nullptr ? piece->getButton() : nullptr;
    }
    case kRoomStep:
        return player != nullptr ? player->getPart("button_room_zqlist") : nullptr;
    case kCardStep:
        return player != nullptr ? player->getPart("button_zqlist_card") : nullptr;
    default:
        return nullptr;
    }
}

anim::CustomSprite* QuroListWnd::getTutorialFocusPart(int type, int& sizeIndex)
{
    switch (type) {
    case kCloseStep:
    case kRoomStep:
    case kCardStep:
        sizeIndex = 2;
        return getTutorialFocusNode(type);
    case kDetailStep:
        sizeIndex = 1;
        return getTutorialFocusNode(type);
    // This step and the default leave sizeIndex as the caller set it; the other cases write it.
    case kStatusStep:
        return setIconPlayer != nullptr ? setIconPlayer->getPart("set_status_1") : nullptr;
    default:
        return nullptr;
    }
}

// Only the room step goes on at once. After the detail step, the listener from setUpButtonTutorial
// continues when its dialog closes.
void QuroListWnd::finishTutorialStep(int type)
{
    uirole::tutorials().nextStep();
    if (type == kRoomStep)
        playCurrentTutorialStep();
}

void QuroListWnd::playDragGuide(int type)
{
    const std::string animation = collection::dragGuideAnimation(type, [](int id) {
        PlayerData* data = playerData();
        return data != nullptr && data->getPlayerQuro(id) != nullptr;
    });
    // The name is empty for guides other than 301 and 303. Leaving here keeps the drag flags and
    // the tutorial step as they are.
    if (animation.empty())
        return;
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists("ui_info"))
        registry->addData("ui/ui_info.abp");
    anim::Player* guide = anim::Player::create();
    guide->setData("ui_info");
    addChild(guide, kGuideZ);
    guide->playSectionByLabel(animation, "open", "opened", 1);
    if (anim::Player* appear = guide->getPartPlayer("anm_info_drag__info_drag_appea_1"))
        appear->resumeFromFrame(0);
    // The player has to be able to do what the guide shows, so the matching drag is switched on
    // even if setButtonsEnabled(false) had switched it off. The flag holds until the next call of
    // that method.
    if (type == kQuroDragGuide)
        quroDragEnabled = true;
    else
        bgDragEnabled = true;
    // The guide stays until the matching change event arrives. Then the tutorial moves on first
    // and the guide plays its closing section.
    listenOnce(type == kQuroDragGuide ? "event_ChangeMyQuro" : "event_ChangeMyBg", [this, guide] {
        uirole::tutorials().nextStep();
        playCurrentTutorialStep();
        guide->setPlayEndCallback([this](anim::Player* ended) {
            ended->setPlayEndCallback(nullptr);
            // The ended player is the caller: it leaves on the next frame.
            CommonUtil::removeNextFrame(this, ended);
        });
        guide->playSectionByLabel("close", "closed", 1);
    });
}

namespace collection {

// Picks the animation that starts at the first owned character among ids 1 to 8; up to 4 gives an
// l name, above that an r name with 4 taken off. Owning 3 and 6 gives l_3, owning just 6 gives
// r_2. Guide 303 has one fixed animation, and other guides give an empty name.
std::string dragGuideAnimation(int guide, const std::function<bool(int)>& owned)
{
    if (guide == 303)
        return "anm_info_drag/zqlist_drag_room";
    if (guide != 301)
        return {};
    // 9 stands for "none found" and also ends the search at the first hit. It then falls into the
    // r branch as 9 - 4, so a player who owns none of the eight, or an empty function, gets r_5.
    int first = 9;
    for (int id = 1; id <= 8 && first == 9; ++id)
        if (owned && owned(id))
            first = id;
    char name[48];
    if (first <= 4)
        std::snprintf(name, sizeof name, "anm_info_drag/zqlist_drag_l_%d", first);
    else
        std::snprintf(name, sizeof name, "anm_info_drag/zqlist_drag_r_%d", first - 4);
    return name;
}

} // namespace collection

// Stores the character list's order and page for the next opening. The room order and the
// owned-only filter are not stored here.
void QuroListWnd::closed()
{
    collection::services().setQuroListSortId(sortIds[0]);
    if (quroBook != nullptr)
        collection::services().setQuroListPage(quroBook->getCurrentPage());
    BasePurchaseWnd::closed();
}

// Sets the list, both drags, the status boxes and both books together. It overwrites the drag
// flags, including one that playDragGuide had switched on by itself.
void QuroListWnd::setButtonsEnabled(bool enabled)
{
    BasePurchaseWnd::setButtonsEnabled(enabled);
    listTouchEnabled = enabled;
    quroDragEnabled = enabled;
    bgDragEnabled = enabled;
    myQuroManager.setStatusBoxesEnabled(enabled);
    if (quroBook != nullptr)
        quroBook->setButtonsEnabled(enabled);
    if (bgBook != nullptr)
        bgBook->setButtonsEnabled(enabled);
}

void QuroListWnd::sortList()
{
    if (mode == 0)
        sortQuroList(sortIds[0], ownedOnly);
    else
        sortBgList(sortIds[1]);
}

// Sorts small keys instead of the records and then finds the records again by id. The ids in
// bgList therefore have to be unique: two records with the same id would both end up as the later
// one.
void QuroListWnd::sortBgList(int sortId)
{
    std::map<int, const QuroBackgroundData*> byId;
    std::vector<collection::BackgroundSortKey> keys;
    for (const QuroBackgroundData* record : bgList) {
        byId[record->getQuroId()] = record;
        keys.push_back(collection::makeBackgroundSortKey(record->getQuroId(), record->getGetDate()));
    }
    collection::sortBackgroundList(keys, sortId);
    // Puts the records into the order of the keys: if the sorted keys are 5, 2, 9, then bgList[0]
    // becomes the record with id 5.
    for (std::size_t i = 0; i < keys.size(); ++i)
        bgList[i] = byId[keys[i].quroId];
}

// Rebuilds the room list from the garden data in the map's order, together with the seen flags. A
// caller that needs the chosen order has to call sortList afterwards, as refreshAll does.
void QuroListWnd::makeBgList()
{
    bgList.clear();
    bgSeen.clear();
    newFlags[0] = false;
    if (const GardeningInfo* holder = garden())
        for (const auto& [id, record] : holder->getQuroBackgroundMap()) {
            // A plain pointer to a record that the garden data owns. The list has to be remade
            // when that data changes, which is why event_UpdateBackgroundData leads here.
            bgList.push_back(record.get());
            const bool seen = isNewBgSeen(id);
            bgSeen[id] = seen;
            newFlags[0] = newFlags[0] || !seen;
        }
    // The list may have grown or shrunk: the room book counts its pages again.
    pageCounts[1] = collection::bookPageCount(bgList.size());
    if (bgBook != nullptr)
        bgBook->updatePageCount();
}

// Answers from the copy made in makeBgList. emplace leaves an existing entry alone, so repeated
// calls give the same answer until the list is remade; an unknown id is entered as unseen and
// gives false.
bool QuroListWnd::takeBgSeen(int bgId)
{
    const auto [entry, added] = bgSeen.emplace(bgId, false);
    return entry->second;
}

// Starts from the full collection on each call, so switching the filter off brings the missing
// characters back. The filter runs before the pages are counted, because it changes how many there
// are.
void QuroListWnd::sortQuroList(int sortId, bool owned)
{
    QuroInfo* quros = QuroInfo::getInstance();
    quroList = quros != nullptr ? quros->getCollectionQuroList() : std::vector<const QuroMast*> {};
    if (owned) {
        PlayerData* data = playerData();
        // Without player data nothing counts as owned, so the filter empties the list.
        std::erase_if(quroList,
            [data](const QuroMast* q) { return data == nullptr || data->getPlayerQuro(q->quroId) == nullptr; });
    }
    // The count is renewed before the book is told to update its own.
    pageCounts[0] = collection::bookPageCount(quroList.size());
    if (quroBook != nullptr)
        quroBook->updatePageCount();
    collection::sortQuroList(quroList, sortId);
}

// Shows a page counted from 1 on the knob, with 0 meaning no pages. moveKnob is false when the
// slider itself gave the page, so the knob is not pulled away from the finger.
void QuroListWnd::setPageNumber(int page, bool moveKnob)
{
    shownPage = page;
    if (pageSlider == nullptr)
        return;
    if (anim::Player* knob = pageSlider->getPartPlayer(kKnob))
        if (anim::Player* number = knob->getPartPlayer("num_set_right_num_page_1"))
            CommonUtil::addNumberSprite(number, page, kNumberStyle);
    if (moveKnob) {
        knobOffset = collection::sliderKnobOffset(page, getPageCount());
        pageSlider->setPartPositionOffset(kKnob, knobOffset, 0);
    }
}

// Sets the slider's value, while setPageNumber with moveKnob shifts the knob's picture. Both use
// sliderKnobOffset, and callers that change the page from outside use both so that value and
// picture agree.
void QuroListWnd::setSliderPage(int page)
{
    if (pageSlider != nullptr)
        pageSlider->setSliderValue(collection::sliderKnobOffset(page, getPageCount()));
}

void QuroListWnd::onSlider(float value)
{
    const int pages = getPageCount();
    // An empty list has no page to go to: the knob shows 0 and the book is left alone.
    if (pages <= 0) {
        setPageNumber(0, false);
        return;
    }
    const int page = collection::sliderPage(value, pages);
    setPageNumber(page, false);
    // sliderPage counts from 1 and the book from 0, so slider page 3 opens index 2.
    gotoPageRapid(page - 1);
}

void QuroListWnd::gotoPageRapid(int index)
{
    if (ListBook* book = currentBook())
        book->gotoPageRapid(index);
}

// Sets the page that is already shown, which makes the book build it again from the current list.
void QuroListWnd::remakeCurrentPage()
{
    if (ListBook* book = currentBook())
        book->setPage(book->getCurrentPage());
}

void QuroListWnd::updatePageCount()
{
    if (pageSlider == nullptr)
        return;
    if (anim::Player* knob = pageSlider->getPartPlayer(kKnob))
        CommonUtil::addNumberSprite(knob->getPartPlayer("num_set_right_num_page_2"), getPageCount(), kNumberStyle);
}

void QuroListWnd::updateSortButton()
{
    if (player == nullptr)
        return;
    char key[32];
    // The mode picks both the text family and the order: mode 0 with order 2 reads
    // LS_TEXT_QURO_SORT_2, and mode 1 with order 1 reads LS_TEXT_BG_SORT_1.
    std::snprintf(key, sizeof key, mode == 0 ? "LS_TEXT_QURO_SORT_%d" : "LS_TEXT_BG_SORT_%d", sortIds[mode]);
    if (anim::Player* button = player->getPartPlayer("button_sort"))
        button->setPartLabel("ui_systemfont_sort", text(key), kTextColor, 1, 1, 18);
}

// The flags are indexed by the book being shown, not by the one they tell about: in mode 0 the
// badge stands for unseen rooms (newFlags[0]), in mode 1 for unseen characters (newFlags[1]).
void QuroListWnd::updateNewBadge()
{
    if (player != nullptr)
        player->setPartVisible("badge_icon_new", newFlags[mode]);
}

void QuroListWnd::updateSaleBadge()
{
    GameInfo* game = GameInfo::getInstance();
    if (player != nullptr)
        player->setPartVisible("badge_icon_coin_half_2", game != nullptr && game->getActiveSaleEvent(14) != nullptr);
}

// Rebuilds everything that depends on player or garden data. The order matters: makeBgList leaves
// the rooms unsorted, so sortList follows it, and the page is built from the sorted list.
void QuroListWnd::refreshAll()
{
    // A drag under way names pieces the rebuild lets go of.
    cancelDrag();
    makeBgList();
    sortList();
    updateNewBadge();
    updateSaleBadge();
    remakeCurrentPage();
    makeOtomoArea();
}

// Builds the deck from the player's data: the room picture, the usable slots with empty pieces,
// then the characters placed in them. It can be called again at will, since it first lets go of
// the slots of the previous build.
void QuroListWnd::makeOtomoArea()
{
    // The slots refer to seats and boxes inside the old icon player, so they are cleared before
    // setIconPlayer is replaced.
    if (setIconPlayer != nullptr)
        myQuroManager.clearSlots();
    PlayerData* data = playerData();
    const int background = deckBackgroundId();
    setIconPlayer = UIManager::getInstance()->setOtomoSetIcons(player, background);
    QuroInfo* quros = QuroInfo::getInstance();
    displayType = quros != nullptr ? quros->getDisplayType(background) : 0;
    myQuroManager.setDisplayType(displayType);
    setRoomImage(background);
    if (setIconPlayer == nullptr)
        return;
    char name[32];
    for (int i = 1; i <= 3; ++i) {
        for (const char* format : { "wait_1_l_%d", "wait_1_r_%d", "wait_2_r_%d", "eff_qurounlock_%d" }) {
            std::snprintf(name, sizeof name, format, i);
            setIconPlayer->setPartVisible(name, false);
        }
    }
    // Limited to the three slots of the layout; without player data no slot is usable. With a
    // count of 1, the lock pictures 2 and 3 show, the rings and status boxes 2 and 3 are hidden,
    // and one slot is added.
    const int usable = data != nullptr ? std::clamp(data->getMyQuroCount(), 0, 3) : 0;
    setIconPlayer->setPartVisible("ui_otomolock_img_2", usable < 2);
    setIconPlayer->setPartVisible("ui_otomolock_img_3", usable < 3);
    for (int i = usable + 1; i <= 3; ++i) {
        std::snprintf(name, sizeof name, "eff_quroset_%d", i);
        setIconPlayer->setPartVisible(name, false);
        std::snprintf(name, sizeof name, "set_status_%d", i);
        setIconPlayer->setPartVisible(name, false);
    }
    for (int i = 1; i <= usable; ++i) {
        // Id 0 makes an empty piece. The characters come in through addQuro below, once the slots
        // have been added.
        Quro* piece = makeMyQuroImg(0);
        std::snprintf(name, sizeof name, "scale_%d", i);
        anim::Player* seat = setIconPlayer->getPartPlayer(name);
        if (seat != nullptr)
            seat->addChild(piece, kDeckPieceZ);
        std::snprintf(name, sizeof name, "set_status_%d", i);
        anim::Player* box = setIconPlayer->getPartPlayer(name);
        std::snprintf(name, sizeof name, "eff_quroset_%d", i);
        myQuroManager.addSlot(piece, seat, box, setIconPlayer->getPartPlayer(name));
    }
    // Clears the badges of all slots first, so that afterwards only those of the deck's members
    // are asked for.
    myQuroManager.hideAllBadges();
    if (data != nullptr)
        for (int32_t id : data->getMyQuroIdList()) {
            myQuroManager.addQuro(id);
            myQuroManager.showBookBadge(id);
        }
    myQuroManager.playIdleAll();
    makeViewButtons();
}

void QuroListWnd::setRoomImage(int bgId)
{
    engine::Texture2D* room = collection::roomTexture(bgId);
    // Without a texture the picture already in the layout stays.
    if (room != nullptr && setIconPlayer != nullptr)
        setIconPlayer->replaceCellMapTexture("ui_dummy_ro", room);
}

void QuroListWnd::makeViewButtons()
{
    ConfigInfo* config = ConfigInfo::getInstance();
    if (player == nullptr)
        return;
    // With this setting on, neither button is shown and no handler is made.
    if (config != nullptr && config->isOn("GARDEN")) {
        player->setPartVisible("button_zqlist_view_on", false);
        player->setPartVisible("button_zqlist_view_off", false);
        return;
    }
    // Each button shows the other and flips the status view the deck's boxes follow.
    const auto flip = [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        collection::CollectionServices& kept = collection::services();
        const int next = kept.getQuroListStatusMode() == 0 ? 1 : 0;
        // Stored before the event goes out, so that a listener asking the services gets the new
        // mode. Going from 0 to 1 hides the "off" button and shows the "on" button.
        kept.setQuroListStatusMode(next);
        player->setPartVisible("button_zqlist_view_off", next == 0);
        player->setPartVisible("button_zqlist_view_on", next == 1);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ChangeZqlstStsMode");
    };
    for (const char* name : { "button_zqlist_view_on", "button_zqlist_view_off" })
        if (player->getPart(name) != nullptr)
            makeButton(player, name, flip);
    const int shown = collection::services().getQuroListStatusMode();
    player->setPartVisible("button_zqlist_view_off", shown == 0);
    player->setPartVisible("button_zqlist_view_on", shown == 1);
}

// Makes a deck piece whose touches go to the deck handlers. The callbacks hold the piece as a
// plain pointer, which works because the piece itself owns them.
Quro* QuroListWnd::makeMyQuroImg(int quroId)
{
    Quro* piece = Quro::create(quroId);
    piece->onTap = [this](QuroBase* tapped) { onMyQuroTapped(tapped); };
    piece->onTouchBegan = [this, piece](engine::Touch* touch, engine::Event*) { onMyQuroTouchBegan(piece, touch); };
    piece->onTouchMoved = [this, piece](engine::Touch* touch, engine::Event*) { onMyQuroTouchMoved(piece, touch); };
    piece->onTouchEnded = [this, piece](engine::Touch* touch, engine::Event*) { onMyQuroTouchEnded(piece, touch); };
    // The button takes the callbacks as they are when it is made.
    piece->makeButton();
    return piece;
}

void QuroListWnd::closeProc(EResultCode result)
{
    if (!isActive())
        return;
    // An empty deck is not sent: the player gets a message and the window stays open and active.
    if (myQuroManager.getMyQuroIdList().empty()) {
        CommonDialog::showMessage(text("LS_MSG_HAVE_NO_QURO"), text("LS_TEXT_QURO_ILLUSTRATED"), 0, nullptr);
        return;
    }
    // Set inactive before the request, so that a second tap on close or an edit during the wait is
    // refused. The window closes in the answer's callback.
    setActive(false);
    setMyQuroDataToServer([this, result] { close(result); });
}

// Sends the deck as the manager shows it, together with its room, and runs the follow-up when the
// answer comes.
void QuroListWnd::setMyQuroDataToServer(const std::function<void()>& then)
{
    PlayerData* data = playerData();
    if (data == nullptr)
        return;
    const std::vector<int> ids = myQuroManager.getMyQuroIdList();
    std::weak_ptr<BaseWnd*> alive = _alive;
    data->setMyQuroDataToServer(
        std::vector<int32_t>(ids.begin(), ids.end()), deckBackgroundId(),
        [alive, then](HttpData*) {
            // The answer may come after the window is gone, and the follow-up uses its members, so
            // it runs only while the window lives.
            if (!alive.expired() && then)
                then();
        },
        true);
}

// Applies the choices of the character sort dialog and does nothing if neither changed. A new
// order alone keeps the page number, while a changed filter goes back to the first page.
void QuroListWnd::applyQuroSort(EResultCode result, int sortId, bool owned)
{
    if (result != RESULT_OK || (sortId == sortIds[0] && owned == ownedOnly))
        return;
    if (owned != ownedOnly) {
        // The filter changes the number of pages, so the book leaves its page before the list is
        // cut: page 8 would not exist if two pages were left.
        gotoPageRapid(0);
        setPageNumber(1, true);
        setSliderPage(1);
    }
    sortIds[0] = sortId;
    ownedOnly = owned;
    updateSortButton();
    sortList();
    updatePageCount();
    remakeCurrentPage();
}

void QuroListWnd::applyBgSort(EResultCode result, int sortId)
{
    if (result != RESULT_OK)
        return;
    // The dialog belongs to the room book, so mode is 1 here. A new order leaves the number of
    // rooms alone, so page and page count stay.
    sortIds[mode] = sortId;
    updateSortButton();
    sortList();
    remakeCurrentPage();
}

void QuroListWnd::restoreDeck()
{
    PlayerData* data = playerData();
    if (data == nullptr)
        return;
    // The owned ids in slot order: a gap would end the deck where the getters stop.
    std::vector<int32_t> ids;
    // A deck of 4, 0, 7 at entry gives 4, 7; an id no longer owned is dropped in the same way.
    for (int id : deckAtEntry)
        if (id != 0 && data->getPlayerQuro(id) != nullptr)
            ids.push_back(id);
    // Player data and room are both set before refreshAll, which reads them to rebuild the deck.
    data->setMyQuroIdList(ids);
    if (GardeningInfo* holder = garden())
        holder->setDeckSetBackgroundId(bgAtEntry);
    refreshAll();
    deckChanged = true;
}

void QuroListWnd::saveLayout()
{
    QuroListSaveDataDialog* chooser = QuroListSaveDataDialog::create(true);
    openDialogOnTop(chooser, [this, chooser](EResultCode result) {
        HttpInfo* http = HttpInfo::getInstance();
        if (result != RESULT_OK || http == nullptr)
            return;
        // Read when the dialog closes, so the layout saved is the deck as it stands at that
        // moment.
        const std::vector<int> ids = myQuroManager.getMyQuroIdList();
        std::weak_ptr<BaseWnd*> alive = _alive;
        http->reqQuroDeckSave(
            [this, alive](HttpData* answer) {
                // The parser stored the layouts; a failed request is reported by the client.
                if (!alive.expired() && answer != nullptr && answer->getSystemResultCode() == 0)
                    openDialogOnTop(SaveConfirmSavedDialog::create(), nullptr);
            },
            chooser->getSelectedSlot(), std::vector<int32_t>(ids.begin(), ids.end()), deckBackgroundId());
    });
}

void QuroListWnd::loadLayout()
{
    QuroListSaveDataDialog* chooser = QuroListSaveDataDialog::create(false);
    openDialogOnTop(chooser, [this, chooser](EResultCode result) {
        PlayerData* data = playerData();
        const QuroDeckData* deck
            = result == RESULT_OK && data != nullptr ? data->getQuroDeck(chooser->getSelectedSlot()) : nullptr;
        // Null after a cancel, without player data, or for a slot that holds no layout. Past this
        // point data is known to be set.
        if (deck == nullptr)
            return;
        // The owned ids in slot order: a layout with a gap must not end the deck early.
        std::vector<int32_t> ids;
        for (int32_t id : deck->quroIdList)
            if (id != 0 && data->getPlayerQuro(id) != nullptr)
                ids.push_back(id);
        // If none of the layout's characters is owned, the list is empty, and closeProc then
        // refuses to close until the deck has a member again.
        data->setMyQuroIdList(ids);
        if (GardeningInfo* holder = garden())
            holder->setDeckSetBackgroundId(deck->getBackgroundQuroId());
        refreshAll();
        openDialogOnTop(SaveConfirmLoadedDialog::create(), nullptr);
        deckChanged = true;
    });
}

// Opens the full details for an owned character and the reduced dialog for another. Direction is 0
// for a fresh opening, 2 when paging forward and 1 when paging back.
void QuroListWnd::openDetailDialog(int quroId, int direction)
{
    PlayerData* data = playerData();
    BaseDialog* dialog = data != nullptr && data->getPlayerQuro(quroId) != nullptr
        ? static_cast<BaseDialog*>(ZqlistDetailDialog::create(quroId, direction))
        : static_cast<BaseDialog*>(ZqlistUnGainedDetailDialog::create(quroId, direction));
    if (dialog == nullptr)
        return;
    openDialogOnTop(dialog, [this, quroId](EResultCode result) { onDetailClosed(quroId, result); });
}

// Walks the list in its shown order and filter and skips unreleased characters. With 5, 8, 9 where
// 8 is unreleased, a step of 1 from 5 gives 9 and a step of -1 gives 0. 0 means no neighbour; the
// ends do not wrap.
int QuroListWnd::neighbourReleased(int quroId, int step) const
{
    QuroInfo* quros = QuroInfo::getInstance();
    const auto at = std::find_if(
        quroList.begin(), quroList.end(), [quroId](const QuroMast* q) { return q != nullptr && q->quroId == quroId; });
    // A step of 0 is refused because the loop below would stay on the same index.
    if (at == quroList.end() || quros == nullptr || step == 0)
        return 0;
    for (int i = static_cast<int>(at - quroList.begin()) + step; i >= 0 && i < static_cast<int>(quroList.size());
         i += step)
        if (quros->isReleased(quroList[i]->quroId))
            return quroList[i]->quroId;
    return 0;
}

// Paging in the detail dialog closes it with a direction, and this opens the neighbour's dialog,
// whose closing comes back here. At either end of the list no new dialog opens.
void QuroListWnd::onDetailClosed(int quroId, EResultCode result)
{
    const int step = result == RESULT_NEXT_QURO ? 1 : result == RESULT_PREV_QURO ? -1 : 0;
    if (step == 0) {
        updateSaleBadge();
        return;
    }
    if (const int next = neighbourReleased(quroId, step))
        openDetailDialog(next, step > 0 ? 2 : 1);
}

void QuroListWnd::onOpenGardenMain(int quroId, int lineNo, int stepNo)
{
    if (!deckChanged) {
        openGardenMainDialog(quroId, 0, lineNo, stepNo);
        return;
    }
    // Cleared before the request, so opening the garden again without another edit sends nothing.
    deckChanged = false;
    // Until the answer the player's characters are gone: nothing may be touched meanwhile.
    const bool wasActive = isActive();
    setActive(false);
    setMyQuroDataToServer([this, wasActive, quroId, lineNo, stepNo] {
        // Input is given back only if the window had it before; a window that was already inactive
        // stays so.
        if (wasActive)
            setActive(true);
        openGardenMainDialog(quroId, 0, lineNo, stepNo);
    });
}

void QuroListWnd::openGardenMainDialog(int quroId, int direction, int lineNo, int stepNo)
{
    // Line and step belong to the character the garden was opened for. When it is reached by
    // paging, both are passed as 0.
    const bool entered = direction != 0;
    engine::ValueMap args { { "quroId", engine::Value(quroId) }, { "direction", engine::Value(direction) },
        { "lineNo", engine::Value(entered ? 0 : lineNo) }, { "stepNo", engine::Value(entered ? 0 : stepNo) } };
    BaseDialog* garden = createFeatureDialog("GardenMainDialog", args);
    if (garden == nullptr)
        return;
    openDialogOnTop(garden, [this, quroId](EResultCode result) { onGardenClosed(quroId, result); });
}

// Follows the same paging as onDetailClosed, but a final close goes on with the tutorial, which
// may have waited for the garden.
void QuroListWnd::onGardenClosed(int quroId, EResultCode result)
{
    const int step = result == RESULT_NEXT_QURO ? 1 : result == RESULT_PREV_QURO ? -1 : 0;
    if (step == 0) {
        playCurrentTutorialStep();
        return;
    }
    if (const int next = neighbourReleased(quroId, step))
        openGardenMainDialog(next, step > 0 ? 2 : 1, 0, 0);
}

// Answers from the copy made in init. An id that was not owned then, such as one gained while the
// window is open, is entered as unseen and gives false.
bool QuroListWnd::takeQuroSeen(int quroId)
{
    const auto [entry, added] = quroSeen.emplace(quroId, false);
    return entry->second;
}

// Hold and swipe times are differences of this clock compared with kHoldMs, so both have to use
// the same unit.
int64_t QuroListWnd::now() const
{
    return uirole::serverClock().getServerTime();
}

// A deck piece can be dragged if it stands in one of the slots in use, which rules out empty
// pieces with id 0. A book piece has to be owned and not yet in the deck, so a character cannot be
// set twice.
bool QuroListWnd::canDrag(QuroBase* piece, Source source) const
{
    const int id = piece->getQuroId();
    if (source == Source::Deck)
        return id != 0 && myQuroManager.indexOfQuro(id) >= 0 && myQuroManager.indexOfQuro(id) < myQuroManager.getCount();
    PlayerData* data = playerData();
    return data != nullptr && data->getPlayerQuro(id) != nullptr && !myQuroManager.isSet(id);
}

// Records where and when a press began; whether it becomes a drag is decided in moveTouch. A press
// that is refused here leaves dragSource unchanged, so its later moves are ignored unless that
// piece was already the source.
void QuroListWnd::beginTouch(QuroBase* piece, engine::Touch* touch, Source source)
{
    if (mode != 0 || !isActive() || !quroDragEnabled || touch == nullptr)
        return;
    touchStartTime = now();
    touchMoved = false;
    dragArmed = true;
    touchStartPoint = touch->getLocation();
    if (dragSource != nullptr)
        dragSource->release();
    dragSource = piece;
    // Keeps the piece alive for the length of the touch, even if its page is rebuilt meanwhile.
    // endTouch, cancelDrag or the destructor gives the reference back.
    dragSource->retain();
    dragKind = source;
}

void QuroListWnd::moveTouch(QuroBase* piece, engine::Touch* touch, Source source)
{
    if (mode != 0 || !isActive() || !quroDragEnabled || touch == nullptr || piece != dragSource)
        return;
    if (touch->getLocation().distance(touchStartPoint) > kMoveLimit)
        touchMoved = true;
    // Tested on moves, so a finger held still starts the drag with its first movement after
    // kHoldMs. If canDrag says no, the drag stays armed and the next move tests again.
    if (dragArmed && now() - touchStartTime >= kHoldMs && canDrag(piece, source)) {
        dragArmed = false;
        // The finger carries a copy placed on the window, while the original stays in its page or
        // seat. The extra reference keeps the copy valid until endTouch or cancelDrag removes it.
        dragQuro = Quro::create(piece->getQuroId());
        dragQuro->retain();
        dragQuro->setupAnime(kDragPose, false, nullptr);
        addChild(dragQuro, kDragZ);
        if (source == Source::Book) {
            piece->setVisible(false);
            myQuroManager.beginListDrag();
        } else {
            // The cast holds because deck pieces are made as Quro in makeMyQuroImg.
            myQuroManager.beginDeckDrag(static_cast<Quro*>(piece));
        }
    }
    if (dragQuro == nullptr)
        return;
    // The copy is a child of the window and needs the window's coordinates; the manager gets the
    // touch location unconverted.
    dragQuro->setPosition(convertToNodeSpace(touch->getLocation()));
    if (source == Source::Book)
        myQuroManager.moveDrag(touch->getLocation(), dragQuro);
    else
        myQuroManager.moveDeckDrag(touch->getLocation());
}

void QuroListWnd::endTouch(QuroBase* piece, engine::Touch* touch, Source source)
{
    // Ignores the end of a touch that did not set the source, such as a second finger or one whose
    // drag was cancelled.
    if (piece != dragSource)
        return;
    const bool dragged = dragQuro != nullptr;
    // A drop counts only while dragging is still allowed in the character book. Otherwise the
    // manager is told to undo what the drag had begun.
    if (mode == 0 && dragged && quroDragEnabled) {
        if (source == Source::Book)
            myQuroManager.dropListQuro(dragQuro->getQuroId());
        else
            myQuroManager.dropDeckQuro();
    } else if (dragged) {
        myQuroManager.cancelDrag();
    }
    if (dragged) {
        dragQuro->removeFromParent();
        dragQuro->release();
        dragQuro = nullptr;
    }
    QuroBase* source_ = dragSource;
    dragSource = nullptr;
    // Undoes the hiding done in moveTouch; for a plain touch it changes nothing.
    source_->setVisible(true);
    // A quick swipe over a book piece turns the page: decided once, when the finger lifts.
    const bool swipe = !dragged && source == Source::Book && touch != nullptr && isActive() && quroDragEnabled
        && now() - touchStartTime < kHoldMs;
    source_->release();
    // Uses the stored start point and not the piece, whose reference has just been given back.
    if (swipe && quroBook != nullptr)
        quroBook->checkFlick(touchStartPoint.x, touch->getLocation().x);
}

// Puts the piece back without dropping it and gives back both references. It also works when a
// touch has begun but no drag has, and later moves of that finger are ignored because dragSource
// is null.
void QuroListWnd::cancelDrag()
{
    if (dragQuro != nullptr) {
        myQuroManager.cancelDrag();
        dragQuro->removeFromParent();
        dragQuro->release();
        dragQuro = nullptr;
    }
    if (dragSource != nullptr) {
        dragSource->setVisible(true);
        dragSource->release();
        dragSource = nullptr;
    }
    dragArmed = false;
}

// The book's pieces report here and the deck's pieces to the onMyQuro methods; both share one path
// and differ in the source they pass.
void QuroListWnd::onQuroTouchBegan(QuroBase* piece, engine::Touch* touch)
{
    beginTouch(piece, touch, Source::Book);
}

void QuroListWnd::onQuroTouchMoved(QuroBase* piece, engine::Touch* touch)
{
    moveTouch(piece, touch, Source::Book);
}

void QuroListWnd::onQuroTouchEnded(QuroBase* piece, engine::Touch* touch)
{
    endTouch(piece, touch, Source::Book);
}

void QuroListWnd::onMyQuroTouchBegan(QuroBase* piece, engine::Touch* touch)
{
    beginTouch(piece, touch, Source::Deck);
}

void QuroListWnd::onMyQuroTouchMoved(QuroBase* piece, engine::Touch* touch)
{
    moveTouch(piece, touch, Source::Deck);
}

void QuroListWnd::onMyQuroTouchEnded(QuroBase* piece, engine::Touch* touch)
{
    endTouch(piece, touch, Source::Deck);
}

void QuroListWnd::onQuroTapped(QuroBase* piece)
{
    // touchMoved still holds the result of the last touch, so a swipe or drag that ends on the
    // piece does not open its details.
    if (isActive() && listTouchEnabled && (!touchMoved || mode == 1))
        openDetailDialog(piece->getQuroId(), 0);
}

void QuroListWnd::onMyQuroTapped(QuroBase* piece)
{
    const int id = piece->getQuroId();
    // An empty seat has id 0 and is not in use, so tapping it opens nothing.
    const bool filled = id != 0 && myQuroManager.indexOfQuro(id) >= 0 && myQuroManager.indexOfQuro(id) < myQuroManager.getCount();
    if (isActive() && listTouchEnabled && ((!touchMoved && filled) || mode == 1))
        openDetailDialog(id, 0);
}

void QuroListWnd::openBgDetailDialog(int bgId, int direction)
{
    ZqlistBgDetailDialog* dialog = ZqlistBgDetailDialog::create(bgId, direction);
    if (dialog != nullptr)
        openDialogOnTop(dialog, [this, bgId](EResultCode result) { onBgDetailClosed(bgId, result); });
}

// Pages through bgList in its shown order. Unlike with characters, no room is skipped.
void QuroListWnd::onBgDetailClosed(int bgId, EResultCode result)
{
    const int step = result == RESULT_NEXT_QURO ? 1 : result == RESULT_PREV_QURO ? -1 : 0;
    if (step == 0)
        return;
    const auto at = std::find_if(bgList.begin(), bgList.end(),
        [bgId](const QuroBackgroundData* b) { return b != nullptr && b->getQuroId() == bgId; });
    if (at == bgList.end())
        return;
    // Signed, so that stepping back from the first room gives -1 and fails the test below. In a
    // list of ten, going forward from index 9 gives 10 and also opens nothing.
    const long next = (at - bgList.begin()) + step;
    if (next >= 0 && next < static_cast<long>(bgList.size()))
        openBgDetailDialog(bgList[next]->getQuroId(), step > 0 ? 2 : 1);
}

// Rooms are followed by id and not by piece, so there is no reference to hold and -1 can mean that
// none is pressed.
void QuroListWnd::onBgTouchBegan(int bgId, engine::Touch* touch)
{
    if (mode != 1 || !isActive() || !bgDragEnabled || touch == nullptr)
        return;
    touchStartTime = now();
    touchMoved = false;
    dragArmed = true;
    touchStartPoint = touch->getLocation();
    touchedBgId = bgId;
}

void QuroListWnd::onBgTouchMoved(int bgId, engine::Touch* touch)
{
    if (mode != 1 || !isActive() || !bgDragEnabled || touch == nullptr || bgId != touchedBgId)
        return;
    if (touch->getLocation().distance(touchStartPoint) > kMoveLimit)
        touchMoved = true;
    // Uses the same hold time as characters, and bgDragIcon must be null so that one touch makes
    // one icon.
    if (dragArmed && now() - touchStartTime >= kHoldMs && bgDragIcon == nullptr) {
        dragArmed = false;
        // Without a texture no icon appears, and the release is later treated as not dragged.
        if (engine::Texture2D* room = collection::roomTexture(bgId)) {
            bgDragIcon = anim::Player::create();
            bgDragIcon->retain();
            bgDragIcon->setData(kDataKey);
            bgDragIcon->play("zqlist_icon_room", "icon_room", 1, 0);
            bgDragIcon->replaceCellMapTexture("ui_dummy_ro", room);
            addChild(bgDragIcon, kRoomIconZ);
        }
    }
    if (bgDragIcon != nullptr)
        bgDragIcon->setPosition(convertToNodeSpace(touch->getLocation()));
}

// Finishes a room touch: removes the icon, opens the details if the finger is still on the pressed
// room, and then either puts the room into the deck or turns the page.
void QuroListWnd::onBgTouchEnded(engine::Touch* touch)
{
    const int pressed = touchedBgId;
    touchedBgId = -1;
    const bool dragged = bgDragIcon != nullptr;
    // Done before the checks below, so the icon goes away even if dragging was switched off or the
    // mode changed during the touch.
    if (bgDragIcon != nullptr) {
        bgDragIcon->removeFromParent();
        bgDragIcon->release();
        bgDragIcon = nullptr;
    }
    if (!bgDragEnabled || pressed < 0 || touch == nullptr || mode != 1)
        return;
    const engine::Vec2 at = touch->getLocation();
    if (bgBook != nullptr && bgBook->hitTest(at) == pressed) {
        // Lives on the stack for the length of the dispatch, so a listener has to read it at once,
        // as the one in listen() does.
        engine::Value value(pressed);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenBgDetail", &value);
    }
    // World y grows upward, and the position of "inside" marks the border: with it at 500, a
    // release above 470 puts the room into the deck.
    anim::CustomSprite* inside = player != nullptr ? player->getPart("inside") : nullptr;
    if (inside != nullptr && inside->getParent() != nullptr
        && at.y > inside->getParent()->convertToWorldSpace(inside->getPosition()).y - kRoomDropMargin) {
        if (GardeningInfo* holder = garden())
            holder->setDeckSetBackgroundId(pressed);
        // The room goes with the deck when the window closes or the garden opens.
        deckChanged = true;
        // Reads the room set just above. The change event goes out afterwards, so the guide's
        // listener continues the tutorial on a deck that is already rebuilt.
        refreshAll();
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ChangeMyBg");
        return;
    }
    // A quick swipe turns the page: decided once, when the finger lifts.
    if (!dragged && isActive() && !tutorialRunning() && now() - touchStartTime < kHoldMs && bgBook != nullptr)
        bgBook->checkFlick(touchStartPoint.x, at.x);
}
