/*
 * Fills the pages of the character book and passes touches on its pieces to the list window.
 * ListBook gets the list's length and its halves through entryCount and makeHalf; a half then
 * takes four entries in a row from the window's list, starting at the index it is given. Pieces,
 * badges and status boxes are built in the half's constructor, so a changed list shows only on
 * newly made halves. The half holds a reference to its pieces until its destructor cuts their
 * callbacks and lets them go.
 */
#include "game/features/collection/ZqlistBook.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/collection/CollectionLookups.h"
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



namespace {

// The slots of a half page that hold characters, in list order.
constexpr int kSlotNumbers[4] = { 1, 2, 5, 6 };
constexpr int kPieceZ = 2;
// The character leaves its place room for the name above it and the score below.
constexpr float kPieceScale = 0.8f;
constexpr int kOwnedPose = 48;
constexpr int kUnownedPose = 49;

using collection::playerData;

// The status box of a slot on the book: the same box as under a deck slot, kept with the slot.
struct BookSlotBox : engine::Node {
    // Being a node, the holder can be a child of the slot, which ties the life of the box inside
    // it to the slot's node tree.
    QuroStatusBox box;
};

} // namespace

ZqlistBookHalf::ZqlistBookHalf(QuroListWnd* wnd, anim::Player* halfPlayer, int first, bool interactive)
    : _wnd(wnd)
    , _player(halfPlayer)
{
    if (_player == nullptr)
        return;
    // Brought up to date before the slots are filled, since fillSlot asks the player data about
    // boosts.
    if (PlayerData* player = playerData())
        player->updateEventBoostQuroList();
    char name[32];
    for (int i = 0; i < 4; ++i) {
        // Slot numbers skip 3 and 4 while list indexes run on: with first = 8, the third round
        // fills slot 5 with entry 10.
        std::snprintf(name, sizeof name, "set_quro_set_quro_%d", kSlotNumbers[i]);
        if (anim::Player* slot = _player->getPartPlayer(name))
            fillSlot(slot, first + i, interactive);
    }
}

ZqlistBookHalf::~ZqlistBookHalf()
{
    for (Quro* piece : _pieces) {
        // The callbacks capture the window as a bare pointer, and another holder may keep the
        // piece alive after this half. Clearing them first stops a late touch from going through
        // them. The release comes last, as it gives back the reference taken in makeQuroImg and
        // may free the piece.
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
    // Everything optional starts hidden, and the steps below show just what applies. A slot that
    // stays without a character is therefore blank.
    for (const char* part : { "ui_badge_attendant", "ch_dummy_r_glow", "badge_score_double", "ui_badge_new_2",
             "button_score_up", "num_quro_score", "num_quro_score_mini", "num_quro_score_double",
             "num_quro_score_double_4digit", "badge_score_150", "num_quro_score_150", "num_quro_score_150_4digit",
             "ui_zqlist_scorebase_1", "ui_txt_score", "button_garden_s", "button_garden_s_check",
             "ui_zqlist_qurobase_eventboost" })
        slot->setPartVisible(part, false);
    slot->setPartCell("ch_dummy", "ui_dummy_common", "dummy_common");
    const std::vector<const QuroMast*>& list = _wnd->getQuroList();
    // The last page may be partly filled: with 10 entries and first = 8, indexes 8 and 9 are drawn
    // and 10 and 11 stop here. The update applies the hidden parts before leaving.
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
    // The index must also lie below getCount(), so an entry found beyond the counted part of the
    // deck gets no badge.
    if (owned && deck.indexOfQuro(quroId) >= 0 && deck.indexOfQuro(quroId) < deck.getCount())
        deck.showBookBadge(quroId);
    // The order of the test matters: takeQuroSeen is asked for owned characters only, so looking
    // at an unowned one does not touch its seen state.
    if (owned && !_wnd->takeQuroSeen(quroId)) {
        slot->setPartVisible("ui_badge_new_2", true);
        setNewlyQuroDisplayed(quroId);
    }
    if (released) {
        slot->setPartVisible("ui_zqlist_scorebase_1", true);
        slot->setPartVisible("ui_txt_score", true);
        // A character not yet released gets neither score base nor box. The box needs its slot
        // before it is given the piece; if the allocation fails, the slot simply stays without
        // one.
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
    // An unreleased character is built with id 0 and takes the owned pose whether or not the
    // player has it. The unowned pose is left for released characters the player lacks.
    Quro* piece = Quro::create(released ? quroId : 0);
    piece->setupAnime(owned || !released ? kOwnedPose : kUnownedPose, true, nullptr);
    piece->setScale(kPieceScale);
    // This reference belongs to _pieces and is given back in the half's destructor.
    piece->retain();
    _pieces.push_back(piece);
    if (!interactive)
        return piece;
    QuroListWnd* wnd = _wnd;
    // Unreleased characters react to no tap, but their touches still reach the window through the
    // three callbacks below.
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
    // Until autorelease is called nothing else owns the book, so a failed init deletes it
    // directly.
    if (!book->initWithParent(parent, wnd, collection::services().getQuroListPage())) {
        delete book;
        return nullptr;
    }
    book->autorelease();
    return book;
}

ZqlistBook::ZqlistBook()
    : ListBook({ "set_zqlist_book_ch/book_ch", "anm_book_flip_2/book_flip_turn", "anm_book_flip_2/book_flip_return",
          "set_zqlist_book_half_book_l", "set_zqlist_book_half_book_r", "set_zqlist_book_l_2", "set_zqlist_book_r_2",
          "set_zqlist_book_l_1", "set_zqlist_book_r_1" })
{
}

std::vector<ZqlistBookHalf*> ZqlistBook::getHalves() const
{
    std::vector<ZqlistBookHalf*> halves;
    // The cast holds because makeHalf below creates nothing but ZqlistBookHalf.
    for (const auto& half : _halves)
        halves.push_back(static_cast<ZqlistBookHalf*>(half.get()));
    return halves;
}

std::size_t ZqlistBook::entryCount() const
{
    return _wnd->getQuroList().size();
}

std::unique_ptr<BookHalf> ZqlistBook::makeHalf(anim::Player* halfPlayer, int first, bool interactive)
{
    return std::make_unique<ZqlistBookHalf>(_wnd, halfPlayer, first, interactive);
}

void ZqlistBook::wireFlickArea(anim::CustomSprite* area)
{
    area->touchEndedCallback = [this](engine::Touch* touch, engine::Event*) {
        // Checked when the touch ends, so a touch that began while the buttons were on is dropped
        // if a flip has started since. Only the x of its start and end count.
        if (!_buttonsEnabled || isFlipping())
            return;
        checkFlick(touch->getStartLocation().x, touch->getLocation().x);
    };
}

void ZqlistBook::onPageDropped()
{
    // fillSlot handed the window's deck manager badges tied to this page's pieces and slots; they
    // are dropped along with the page.
    _wnd->getMyQuroManager().dropBookBadges();
}

void ZqlistBookHalf::setButtonsEnabled(bool enabled)
{
    for (Quro* piece : _pieces)
        if (anim::CustomSprite* button = piece->getButton())
            button->setButtonEnabled(enabled);
}
