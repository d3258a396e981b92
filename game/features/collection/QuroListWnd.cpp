#include "game/features/collection/QuroListWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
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
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr char kDataKey[] = "ui_zqlist";
constexpr char kKnob[] = "button_zqlist_page_page_1";
constexpr int kNumberStyle = 6;
constexpr int kDragPose = 50;
constexpr int kDeckPieceZ = 10;
constexpr int kDragZ = 20;
constexpr int kJumpToProfileCard = 9406;
const engine::Color3B kTextColor(124, 97, 74);

PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

// The client keeps no owned backgrounds yet: the deck stands in the default room.
int deckBackgroundId()
{
    return 0;
}

std::string text(const std::string& key)
{
    return uirole::textSource().getText(key);
}

} // namespace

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

QuroListWnd::~QuroListWnd()
{
    if (QuroInfo* quros = QuroInfo::getInstance()) {
        quros->setBookJumpFlag(false);
        quros->setBookJumpQuroId(0);
    }
    if (dragQuro != nullptr)
        dragQuro->release();
    if (dragSource != nullptr)
        dragSource->release();
}

bool QuroListWnd::init()
{
    if (!BasePurchaseWnd::init())
        return false;
    if (PlayerData* data = playerData())
        for (const auto& [id, record] : data->getPlayerQuroMap()) {
            const bool seen = isNewlyQuroDisplayed(id);
            quroSeen[id] = seen;
            newFlags[1] = newFlags[1] || !seen;
        }
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists(kDataKey))
        registry->addData("ui/ui_zqlist.abp");
    initPlayerWithLayout(kDataKey, "anm_zqlist_main_2", "zqlist_main");

    sortIds[0] = collection::services().getQuroListSortId();
    sortList();

    if (PlayerData* data = playerData())
        for (std::size_t i = 0; i < deckAtEntry.size(); ++i)
            if (PlayerQuroData* member = data->getMyQuroByIndex(i))
                deckAtEntry[i] = member->quroId;

    quroBookPlayer = anim::Player::create();
    quroBookPlayer->setData(kDataKey);
    quroBookPlayer->play("anm_zqlist_main_inside", "main_ch", 1, 0);
    player->addChildToPart("inside", quroBookPlayer, 1);
    if (engine::Node* bookArea = quroBookPlayer->getPart("set_zqlist_book_all")) {
        quroBook = ZqlistBook::create(bookArea, this);
        if (quroBook != nullptr)
            addChild(quroBook);
    }
    pageCounts[0] = collection::bookPageCount(quroList.size());

    if (player->getPart("slider_page") != nullptr) {
        pageSlider = player->getPartPlayer("slider_page");
        if (pageSlider != nullptr)
            if (anim::Player* knob = pageSlider->getPartPlayer(kKnob))
                CommonUtil::addNumberSprite(knob->getPartPlayer("num_set_right_num_page_1"), 1, kNumberStyle);
        player->makeSlider("slider_page", kKnob, collection::kPageSliderWidth, 0,
            [this](float value, bool) { onSlider(value); });
    }
    player->setPartVisible("page_button_backup", false);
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

void QuroListWnd::makeButtons()
{
    makeButton(player, "button_zqlist_close", [this](anim::CustomSprite*) { closeProc(RESULT_OK); });
    makeButton(player, "button_zqlist_autoset", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        myQuroManager.autoSet();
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
            if (!isActive() || mode != 0)
                return;
            QuroListSortDialog* dialog = QuroListSortDialog::create(sortIds[0], ownedOnly);
            openDialogOnTop(dialog, [this, dialog](EResultCode result) {
                applyQuroSort(result, dialog->getSortId(), dialog->isOwnedOnly());
            });
        });
    }
}

void QuroListWnd::listen()
{
    eventManager.addListenerWithFlag(
        "event_EditZqlstMyQuro",
        [this](engine::EventCustom*) {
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
    for (const char* name : { "event_UpdateCoin", "event_CloseDialogQuroLevelUp", "event_GardeningResult" })
        eventManager.addListenerWithFlag(name, [this](engine::EventCustom*) { refreshAll(); }, false);
    for (const char* name : { "event_ResignActive", "event_EnterForeground" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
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
        refreshAll();
    });
}

bool QuroListWnd::hasChildWnd()
{
    return BaseWnd::hasChildWnd(this) || (player != nullptr && BaseWnd::hasChildWnd(player));
}

void QuroListWnd::onAndroidBackKeyReleased()
{
    closeProc(RESULT_OK);
}

int QuroListWnd::getDialogZOrder() const
{
    anim::CustomSprite* header = player != nullptr ? player->getPart("menu_header_menu_header_1") : nullptr;
    return header != nullptr ? header->getLocalZOrder() - 1 : BasePurchaseWnd::getDialogZOrder();
}

engine::Node* QuroListWnd::getDialogParent()
{
    return player != nullptr ? player : BasePurchaseWnd::getDialogParent();
}

void QuroListWnd::opened()
{
    BasePurchaseWnd::opened();
    setActive(true);
    if (collection::services().takeBeginnerMissionJump() == kJumpToProfileCard)
        openDialogOnTop(createFeatureDialog("ProfileCardDialog"), nullptr);
    QuroInfo* quros = QuroInfo::getInstance();
    if (quros == nullptr || !quros->getBookJumpFlag() || quros->getBookJumpQuroId() == 0 || quroBook == nullptr)
        return;
    const int jumpId = quros->getBookJumpQuroId();
    const auto found = std::find_if(
        quroList.begin(), quroList.end(), [jumpId](const QuroMast* q) { return q != nullptr && q->quroId == jumpId; });
    const int page = collection::bookJumpPage(static_cast<int>(found - quroList.begin()), quroBook->getPageCount());
    setPageNumber(page, false);
    gotoPageRapid(page - 1);
}

void QuroListWnd::closed()
{
    collection::services().setQuroListSortId(sortIds[0]);
    if (quroBook != nullptr)
        collection::services().setQuroListPage(quroBook->getCurrentPage());
    BasePurchaseWnd::closed();
}

void QuroListWnd::setButtonsEnabled(bool enabled)
{
    BasePurchaseWnd::setButtonsEnabled(enabled);
    listTouchEnabled = enabled;
    quroDragEnabled = enabled;
    myQuroManager.setStatusBoxesEnabled(enabled);
    if (quroBook != nullptr)
        quroBook->setButtonsEnabled(enabled);
}

void QuroListWnd::sortList()
{
    if (mode == 0)
        sortQuroList(sortIds[0], ownedOnly);
}

void QuroListWnd::sortQuroList(int sortId, bool owned)
{
    QuroInfo* quros = QuroInfo::getInstance();
    quroList = quros != nullptr ? quros->getCollectionQuroList() : std::vector<const QuroMast*> {};
    if (owned) {
        PlayerData* data = playerData();
        std::erase_if(quroList,
            [data](const QuroMast* q) { return data == nullptr || data->getPlayerQuro(q->quroId) == nullptr; });
    }
    pageCounts[0] = collection::bookPageCount(quroList.size());
    if (quroBook != nullptr)
        quroBook->updatePageCount();
    collection::sortQuroList(quroList, sortId);
}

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

void QuroListWnd::setSliderPage(int page)
{
    if (pageSlider != nullptr)
        pageSlider->setSliderValue(collection::sliderKnobOffset(page, getPageCount()));
}

void QuroListWnd::onSlider(float value)
{
    const int pages = getPageCount();
    if (pages <= 0) {
        setPageNumber(0, false);
        return;
    }
    const int page = collection::sliderPage(value, pages);
    setPageNumber(page, false);
    gotoPageRapid(page - 1);
}

void QuroListWnd::gotoPageRapid(int index)
{
    if (mode == 0 && quroBook != nullptr)
        quroBook->gotoPageRapid(index);
}

void QuroListWnd::remakeCurrentPage()
{
    if (mode == 0 && quroBook != nullptr)
        quroBook->setPage(quroBook->getCurrentPage());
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
    std::snprintf(key, sizeof key, mode == 0 ? "LS_TEXT_QURO_SORT_%d" : "LS_TEXT_BG_SORT_%d", sortIds[mode]);
    if (anim::Player* button = player->getPartPlayer("button_sort"))
        button->setPartLabel("ui_systemfont_sort", text(key), kTextColor, 1, 1, 18);
}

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

void QuroListWnd::refreshAll()
{
    // A drag under way names pieces the rebuild lets go of.
    cancelDrag();
    sortList();
    updateNewBadge();
    updateSaleBadge();
    remakeCurrentPage();
    makeOtomoArea();
}

void QuroListWnd::makeOtomoArea()
{
    if (setIconPlayer != nullptr)
        myQuroManager.clearSlots();
    PlayerData* data = playerData();
    const int background = deckBackgroundId();
    setIconPlayer = UIManager::getInstance()->setOtomoSetIcons(player, background);
    QuroInfo* quros = QuroInfo::getInstance();
    myQuroManager.setDisplayType(quros != nullptr ? quros->getDisplayType(background) : 0);
    if (setIconPlayer == nullptr)
        return;
    char name[32];
    for (int i = 1; i <= 3; ++i) {
        for (const char* format : { "wait_1_l_%d", "wait_1_r_%d", "wait_2_r_%d", "eff_qurounlock_%d" }) {
            std::snprintf(name, sizeof name, format, i);
            setIconPlayer->setPartVisible(name, false);
        }
    }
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
    if (anim::CustomSprite* area = setIconPlayer->getPart("area_otomo"))
        myQuroManager.setDeckArea(area->getBoundingBox().size.width > 0
                ? engine::Rect(area->convertToWorldSpace(engine::Vec2::ZERO), area->getContentSize())
                : engine::Rect());
    myQuroManager.hideAllBadges();
    if (data != nullptr)
        for (int32_t id : data->getMyQuroIdList()) {
            myQuroManager.addQuro(id);
            myQuroManager.showBookBadge(id);
        }
    myQuroManager.playIdleAll();
    player->setPartVisible("button_zqlist_view_on", false);
    player->setPartVisible("button_zqlist_view_off", false);
}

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
    if (myQuroManager.getMyQuroIdList().empty()) {
        CommonDialog::showMessage(text("LS_MSG_HAVE_NO_QURO"), text("LS_TEXT_QURO_ILLUSTRATED"), 0, nullptr);
        return;
    }
    setActive(false);
    setMyQuroDataToServer([this, result] { close(result); });
}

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
            if (!alive.expired() && then)
                then();
        },
        true);
}

void QuroListWnd::applyQuroSort(EResultCode result, int sortId, bool owned)
{
    if (result != RESULT_OK || (sortId == sortIds[0] && owned == ownedOnly))
        return;
    if (owned != ownedOnly) {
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

void QuroListWnd::restoreDeck()
{
    PlayerData* data = playerData();
    if (data == nullptr)
        return;
    // The owned ids in slot order: a gap would end the deck where the getters stop.
    std::vector<int32_t> ids;
    for (int id : deckAtEntry)
        if (id != 0 && data->getPlayerQuro(id) != nullptr)
            ids.push_back(id);
    data->setMyQuroIdList(ids);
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
        if (deck == nullptr)
            return;
        // The owned ids in slot order: a layout with a gap must not end the deck early.
        std::vector<int32_t> ids;
        for (int32_t id : deck->quroIdList)
            if (id != 0 && data->getPlayerQuro(id) != nullptr)
                ids.push_back(id);
        data->setMyQuroIdList(ids);
        refreshAll();
        openDialogOnTop(SaveConfirmLoadedDialog::create(), nullptr);
        deckChanged = true;
    });
}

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

void QuroListWnd::onDetailClosed(int quroId, EResultCode result)
{
    const int step = result == 104 ? 1 : result == 103 ? -1 : 0;
    if (step == 0) {
        updateSaleBadge();
        return;
    }
    QuroInfo* quros = QuroInfo::getInstance();
    const auto at = std::find_if(
        quroList.begin(), quroList.end(), [quroId](const QuroMast* q) { return q != nullptr && q->quroId == quroId; });
    if (at == quroList.end() || quros == nullptr)
        return;
    for (int i = static_cast<int>(at - quroList.begin()) + step; i >= 0 && i < static_cast<int>(quroList.size());
         i += step)
        if (quros->isReleased(quroList[i]->quroId)) {
            openDetailDialog(quroList[i]->quroId, step > 0 ? 2 : 1);
            return;
        }
}

bool QuroListWnd::takeQuroSeen(int quroId)
{
    const auto [entry, added] = quroSeen.emplace(quroId, false);
    return entry->second;
}

int64_t QuroListWnd::now() const
{
    return uirole::serverClock().getServerTime();
}

bool QuroListWnd::canDrag(QuroBase* piece, Source source) const
{
    const int id = piece->getQuroId();
    if (source == Source::Deck)
        return id != 0 && myQuroManager.indexOfQuro(id) >= 0 && myQuroManager.indexOfQuro(id) < myQuroManager.getCount();
    PlayerData* data = playerData();
    return data != nullptr && data->getPlayerQuro(id) != nullptr && !myQuroManager.isSet(id);
}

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
    dragSource->retain();
    dragKind = source;
}

void QuroListWnd::moveTouch(QuroBase* piece, engine::Touch* touch, Source source)
{
    if (mode != 0 || !isActive() || !quroDragEnabled || touch == nullptr || piece != dragSource)
        return;
    if (touch->getLocation().distance(touchStartPoint) > kMoveLimit)
        touchMoved = true;
    if (dragArmed && now() - touchStartTime >= kHoldMs && canDrag(piece, source)) {
        dragArmed = false;
        dragQuro = Quro::create(piece->getQuroId());
        dragQuro->retain();
        dragQuro->setupAnime(kDragPose, false, nullptr);
        addChild(dragQuro, kDragZ);
        if (source == Source::Book) {
            piece->setVisible(false);
            myQuroManager.beginListDrag();
        } else {
            myQuroManager.beginDeckDrag(static_cast<Quro*>(piece));
        }
    }
    if (dragQuro == nullptr)
        return;
    dragQuro->setPosition(convertToNodeSpace(touch->getLocation()));
    if (source == Source::Book)
        myQuroManager.moveDrag(touch->getLocation(), dragQuro);
    else
        myQuroManager.moveDeckDrag(touch->getLocation());
}

void QuroListWnd::endTouch(QuroBase* piece, engine::Touch* touch, Source source)
{
    if (piece != dragSource)
        return;
    const bool dragged = dragQuro != nullptr;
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
    source_->setVisible(true);
    // A quick swipe over a book piece turns the page: decided once, when the finger lifts.
    const bool swipe = !dragged && source == Source::Book && touch != nullptr && isActive() && quroDragEnabled
        && now() - touchStartTime < kHoldMs;
    source_->release();
    if (swipe && quroBook != nullptr)
        quroBook->checkFlick(touchStartPoint.x, touch->getLocation().x);
}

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
    if (isActive() && listTouchEnabled && (!touchMoved || mode == 1))
        openDetailDialog(piece->getQuroId(), 0);
}

void QuroListWnd::onMyQuroTapped(QuroBase* piece)
{
    const int id = piece->getQuroId();
    const bool filled = id != 0 && myQuroManager.indexOfQuro(id) >= 0 && myQuroManager.indexOfQuro(id) < myQuroManager.getCount();
    if (isActive() && listTouchEnabled && ((!touchMoved && filled) || mode == 1))
        openDetailDialog(id, 0);
}
