#include "game/features/collection/ZqlistBook.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/collection/CollectionServices.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/QuroSortOrders.h"
#include "game/features/collection/QuroStatusBox.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LocalFlags.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace collection {

int bookPageCount(std::size_t entries)
{
    return static_cast<int>((entries + kBookEntriesPerPage - 1) / kBookEntriesPerPage);
}

int clampBookPage(int page, int pageCount)
{
    if (pageCount <= 0)
        return 0;
    return std::clamp(page, 0, pageCount - 1);
}

int sliderPage(float value, int pageCount)
{
    if (pageCount <= 0)
        return 0;
    const float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::floor(v * static_cast<float>(pageCount - 1) + 0.5f)) + 1;
}

float sliderKnobOffset(int page, int pageCount)
{
    if (pageCount < 2)
        return 0.0f;
    return static_cast<float>(page - 1) * kPageSliderWidth / static_cast<float>(pageCount - 1);
}

int bookJumpPage(int index, int pageCount)
{
    const int page = index / kBookEntriesPerPage;
    return page < pageCount ? page + 1 : 1;
}

} // namespace collection

namespace {

// The slots of a half page that hold characters, in list order.
constexpr int kSlotNumbers[4] = { 1, 2, 5, 6 };
constexpr int kPieceZ = 2;
constexpr float kPieceScale = 0.88f;
constexpr int kOwnedPose = 48;
constexpr int kUnownedPose = 49;
constexpr int kPageTurnSe = 102;
constexpr char kStillAnime[] = "set_zqlist_book_ch/book_ch";
constexpr char kTurnAnime[] = "anm_book_flip_2/book_flip_turn";
constexpr char kReturnAnime[] = "anm_book_flip_2/book_flip_return";
constexpr char kFlickArea[] = "button_zqlist_book_area_flick_1";

PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

void playSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

// The status box of a slot on the book: the same box as under a deck slot, kept with the slot.
struct BookSlotBox : engine::Node {
    QuroStatusBox box;
};

} // namespace

ZqlistBookHalf::ZqlistBookHalf(QuroListWnd* wnd, anim::Player* halfPlayer, int first, bool interactive)
    : _wnd(wnd)
    , _player(halfPlayer)
{
    if (_player == nullptr)
        return;
    if (PlayerData* player = playerData())
        player->updateEventBoostQuroList();
    char name[32];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "set_quro_set_quro_%d", kSlotNumbers[i]);
        if (anim::Player* slot = _player->getPartPlayer(name))
            fillSlot(slot, first + i, interactive);
    }
}

ZqlistBookHalf::~ZqlistBookHalf()
{
    for (Quro* piece : _pieces) {
        piece->onTap = nullptr;
        piece->onTouchBegan = nullptr;
        piece->onTouchMoved = nullptr;
        piece->onTouchEnded = nullptr;
        piece->removeFromParent();
        piece->release();
    }
}

void ZqlistBookHalf::fillSlot(anim::Player* slot, int index, bool interactive)
{
    for (const char* part : { "ui_badge_attendant", "ch_dummy_r_glow", "badge_score_double", "ui_badge_new_2",
             "button_score_up", "num_quro_score", "num_quro_score_mini", "num_quro_score_double",
             "num_quro_score_double_4digit", "badge_score_150", "num_quro_score_150", "num_quro_score_150_4digit",
             "ui_zqlist_scorebase_1", "ui_txt_score", "button_garden_s", "button_garden_s_check",
             "ui_zqlist_qurobase_eventboost" })
        slot->setPartVisible(part, false);
    slot->setPartCell("ch_dummy", "ui_dummy_common", "dummy_common");
    const std::vector<const QuroMast*>& list = _wnd->getQuroList();
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index] == nullptr) {
        slot->update(0);
        return;
    }
    const int quroId = list[index]->quroId;
    PlayerData* player = playerData();
    QuroInfo* quros = QuroInfo::getInstance();
    const bool owned = player != nullptr && player->getPlayerQuro(quroId) != nullptr;
    const bool released = quros != nullptr && quros->isReleased(quroId);
    if (quros != nullptr && quros->getBookJumpFlag() && player != nullptr && player->isFestBoostQuro(quroId))
        slot->setPartVisible("ui_zqlist_qurobase_eventboost", true);

    Quro* piece = makeQuroImg(quroId, interactive);
    slot->addChild(piece, kPieceZ);
    MyQuroManager& deck = _wnd->getMyQuroManager();
    deck.addBookBadge(piece, slot);
    if (owned && deck.indexOfQuro(quroId) >= 0 && deck.indexOfQuro(quroId) < deck.getCount())
        deck.showBookBadge(quroId);
    if (owned && !_wnd->takeQuroSeen(quroId)) {
        slot->setPartVisible("ui_badge_new_2", true);
        setNewlyQuroDisplayed(quroId);
    }
    if (released) {
        slot->setPartVisible("ui_zqlist_scorebase_1", true);
        slot->setPartVisible("ui_txt_score", true);
        auto* holder = new (std::nothrow) BookSlotBox();
        if (holder != nullptr) {
            holder->autorelease();
            slot->addChild(holder);
            holder->box.setBox(slot);
            holder->box.setQuro(piece);
        }
    }
    slot->update(0);
}

Quro* ZqlistBookHalf::makeQuroImg(int quroId, bool interactive)
{
    QuroInfo* quros = QuroInfo::getInstance();
    PlayerData* player = playerData();
    const bool released = quros != nullptr && quros->isReleased(quroId);
    const bool owned = player != nullptr && player->getPlayerQuro(quroId) != nullptr;
    Quro* piece = Quro::create(released ? quroId : 0);
    piece->setupAnime(owned || !released ? kOwnedPose : kUnownedPose, true, nullptr);
    piece->setScale(kPieceScale);
    piece->retain();
    _pieces.push_back(piece);
    if (!interactive)
        return piece;
    QuroListWnd* wnd = _wnd;
    if (released)
        piece->onTap = [wnd](QuroBase* tapped) { wnd->onQuroTapped(tapped); };
    piece->onTouchBegan = [wnd, piece](engine::Touch* touch, engine::Event*) { wnd->onQuroTouchBegan(piece, touch); };
    piece->onTouchMoved = [wnd, piece](engine::Touch* touch, engine::Event*) { wnd->onQuroTouchMoved(piece, touch); };
    piece->onTouchEnded = [wnd, piece](engine::Touch* touch, engine::Event*) { wnd->onQuroTouchEnded(piece, touch); };
    // The button takes the callbacks as they are when it is made.
    piece->makeButton();
    return piece;
}

ZqlistBook* ZqlistBook::create(engine::Node* parent, QuroListWnd* wnd)
{
    auto* book = new (std::nothrow) ZqlistBook();
    if (book == nullptr)
        return nullptr;
    if (!book->initWithParent(parent, wnd)) {
        delete book;
        return nullptr;
    }
    book->autorelease();
    return book;
}

ZqlistBook::~ZqlistBook()
{
    _halves.clear();
    if (_pagePlayer != nullptr) {
        _pagePlayer->setPlayEndCallback(nullptr);
        _pagePlayer->removeFromParent();
        _pagePlayer->release();
    }
}

bool ZqlistBook::initWithParent(engine::Node* parent, QuroListWnd* wnd)
{
    if (!anim::Player::init() || parent == nullptr || wnd == nullptr)
        return false;
    parent->removeAllChildren();
    _parent = parent;
    _wnd = wnd;
    _pageCount = collection::bookPageCount(wnd->getQuroList().size());
    _currentPage = collection::clampBookPage(collection::services().getQuroListPage(), _pageCount);
    makeStill();
    return true;
}

void ZqlistBook::dropPage()
{
    _wnd->getMyQuroManager().dropBookBadges();
    if (_pagePlayer == nullptr)
        return;
    _buttons.clear();
    _halves.clear();
    _pagePlayer->setPlayEndCallback(nullptr);
    // The ended flip may be the caller: it leaves on the next frame.
    CommonUtil::removeNextFrame(_parent, _pagePlayer);
    _pagePlayer->release();
    _pagePlayer = nullptr;
}

void ZqlistBook::make(int pageA, int pageB, const std::string& animation, const std::function<void(anim::Player*)>& onEnd)
{
    dropPage();
    _pagePlayer = anim::Player::create();
    _pagePlayer->retain();
    _pagePlayer->setData("ui_zqlist");
    _pagePlayer->setPlayEndCallback(onEnd);
    const std::size_t slash = animation.find('/');
    _pagePlayer->play(animation.substr(0, slash), animation.substr(slash + 1), 1, 0);
    _parent->addChild(_pagePlayer);
    const int base = collection::kBookEntriesPerPage;
    if (pageA == pageB) {
        _flipping = false;
        _halves.push_back(std::make_unique<ZqlistBookHalf>(
            _wnd, _pagePlayer->getPartPlayer("set_zqlist_book_half_book_l"), base * pageA, true));
        _halves.push_back(std::make_unique<ZqlistBookHalf>(
            _wnd, _pagePlayer->getPartPlayer("set_zqlist_book_half_book_r"), base * pageA + 4, true));
        _wnd->setPageNumber(pageA + 1, true);
    } else {
        _flipping = true;
        _halves.push_back(
            std::make_unique<ZqlistBookHalf>(_wnd, _pagePlayer->getPartPlayer("set_zqlist_book_l_2"), base * pageB, false));
        _halves.push_back(std::make_unique<ZqlistBookHalf>(
            _wnd, _pagePlayer->getPartPlayer("set_zqlist_book_r_2"), base * pageB + 4, false));
        _halves.push_back(
            std::make_unique<ZqlistBookHalf>(_wnd, _pagePlayer->getPartPlayer("set_zqlist_book_l_1"), base * pageA, false));
        _halves.push_back(std::make_unique<ZqlistBookHalf>(
            _wnd, _pagePlayer->getPartPlayer("set_zqlist_book_r_1"), base * pageA + 4, false));
        for (const char* part : { "ui_num_w_now_1", "ui_num_w_now_2", "ui_num_w_max_1", "ui_num_w_max_2" })
            _pagePlayer->setPartCell(part, "ui_dummy_common", "dummy_common");
        _wnd->setPageNumber(pageB == _currentPage ? pageA + 1 : pageB + 1, false);
    }
    makeButtons();
    _pagePlayer->resumeFromFrame(0);
}

void ZqlistBook::makeStill()
{
    make(_currentPage, _currentPage, kStillAnime, nullptr);
}

void ZqlistBook::makeButtons()
{
    if (_pagePlayer->getPart(kFlickArea) != nullptr) {
        // Touches on the open page are handed to the window, which decides at the touch's end.
        _pagePlayer->makeButton(kFlickArea, [](anim::CustomSprite*) { }, false);
        _buttons.push_back(kFlickArea);
        if (anim::CustomSprite* area = _pagePlayer->getPart(kFlickArea)) {
            area->touchEndedCallback = [this](engine::Touch* touch, engine::Event*) {
                if (!_buttonsEnabled || _flipping)
                    return;
                checkFlick(touch->getStartLocation().x, touch->getLocation().x);
            };
        }
    }
    const bool hasPrev = _currentPage > 0;
    const bool hasNext = _currentPage < _pageCount - 1;
    _pagePlayer->setPartVisible("anm_menu_arrow_menu_arrow_l", hasPrev);
    _pagePlayer->setPartVisible("anm_menu_arrow_menu_arrow_r", hasNext);
    if (_flipping)
        return;
    if (hasPrev && _pagePlayer->getPart("button_zqlist_book_area_tap_1") != nullptr) {
        _pagePlayer->makeButton("button_zqlist_book_area_tap_1", [this](anim::CustomSprite*) {
            if (_buttonsEnabled)
                gotoPrevPage();
        });
        _buttons.push_back("button_zqlist_book_area_tap_1");
    }
    if (hasNext && _pagePlayer->getPart("button_zqlist_book_area_tap_2") != nullptr) {
        _pagePlayer->makeButton("button_zqlist_book_area_tap_2", [this](anim::CustomSprite*) {
            if (_buttonsEnabled)
                gotoNextPage();
        });
        _buttons.push_back("button_zqlist_book_area_tap_2");
    }
    for (const std::string& name : _buttons)
        _pagePlayer->setButtonEnabled(name, _buttonsEnabled);
}

void ZqlistBook::turnTo(int page, bool moveSlider)
{
    const int old = _currentPage;
    playSe(kPageTurnSe);
    _currentPage = page;
    // A page turn ends any touch on the page being left.
    _wnd->cancelDrag();
    auto toStill = [this](anim::Player*) { makeStill(); };
    if (page == old + 1)
        make(old, page, kTurnAnime, toStill);
    else if (page == old - 1)
        make(page, old, kReturnAnime, toStill);
    else
        makeStill();
    if (moveSlider)
        _wnd->setSliderPage(_currentPage + 1);
}

void ZqlistBook::gotoNextPage()
{
    if (_currentPage < _pageCount - 1)
        turnTo(_currentPage + 1, true);
}

void ZqlistBook::gotoPrevPage()
{
    if (_currentPage > 0)
        turnTo(_currentPage - 1, true);
}

void ZqlistBook::gotoPageRapid(int page)
{
    if (page == _currentPage || page < 0 || page >= std::max(_pageCount, 1))
        return;
    turnTo(page, false);
}

void ZqlistBook::setPage(int page)
{
    _currentPage = collection::clampBookPage(page, _pageCount);
    makeStill();
}

void ZqlistBook::updatePageCount()
{
    _pageCount = collection::bookPageCount(_wnd->getQuroList().size());
    _currentPage = collection::clampBookPage(_currentPage, _pageCount);
}

bool ZqlistBook::checkFlick(float startX, float endX)
{
    switch (collection::decideBookSwipe(startX, endX, _currentPage, _pageCount)) {
    case 1:
        gotoNextPage();
        return true;
    case -1:
        gotoPrevPage();
        return true;
    default:
        return false;
    }
}

void ZqlistBook::setButtonsEnabled(bool enabled)
{
    _buttonsEnabled = enabled;
    if (_pagePlayer == nullptr)
        return;
    for (const std::string& name : _buttons)
        _pagePlayer->setButtonEnabled(name, enabled);
    for (const auto& half : _halves)
        for (Quro* piece : half->getPieces())
            if (anim::CustomSprite* button = piece->getButton())
                button->setButtonEnabled(enabled);
}
