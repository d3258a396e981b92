/*
 * Fills the half pages of a flip book with room pictures and badges, and turns touches on the open
 * page into room ids. Each half reads its four entries from the window's list when it is built.
 * For touches, hitTest builds the slot rectangles on demand from the page player, finds the slot
 * and maps it through the current page to a list entry. The id found when a touch begins is kept
 * in _touchedId until it ends, and the move and end calls to the window depend on it.
 */
#include "game/features/collection/BgListBook.h"

#include "anim/CustomSprite.h"
#include "game/api/GardeningInfo.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/ui/LocalFlags.h"

#include <cstdio>
#include <new>

namespace {

constexpr float kHitHalfSide = 55.0f;
constexpr int kSlotsPerHalf = 4;

} // namespace

BgListBookHalf::BgListBookHalf(QuroListWnd* wnd, anim::Player* halfPlayer, int first)
{
    if (halfPlayer == nullptr || wnd == nullptr)
        return;
    const int deckBg = collection::deckBackgroundId();
    const std::vector<const QuroBackgroundData*>& list = wnd->getBgList();
    char name[32];
    for (int slot = 1; slot <= kSlotsPerHalf; ++slot) {
        std::snprintf(name, sizeof name, "set_zqlist_bg_%d", slot);
        anim::Player* entry = halfPlayer->getPartPlayer(name);
        if (entry == nullptr)
            continue;
        // Slots count from 1, entries from 0: with first 4, slot 3 shows entry 6.
        const int index = first + slot - 1;
        if (index >= 0 && index < static_cast<int>(list.size()) && list[index] != nullptr) {
            const int id = list[index]->getQuroId();
            if (engine::Texture2D* room = collection::roomTexture(id))
                entry->replaceCellMapTexture("ui_dummy_ro", room);
            entry->setPartVisible("ui_badge_attendant-bg", id == deckBg);
            // An unseen room shows its badge on this build, and setNewBgSeen records it for later.
            // takeBgSeen is asked first, so the recording does not hide the badge now.
            const bool unseen = !wnd->takeBgSeen(id);
            entry->setPartVisible("ui_badge_new_2", unseen);
            if (unseen)
                setNewBgSeen(id);
        } else {
            halfPlayer->setPartVisible(name, false);
            entry->setPartVisible("ui_badge_attendant-bg", false);
            entry->setPartVisible("ui_badge_new_2", false);
        }
        entry->update(0);
    }
}

BgListBook* BgListBook::create(engine::Node* parent, QuroListWnd* wnd)
{
    auto* book = new (std::nothrow) BgListBook();
    if (book == nullptr)
        return nullptr;
    if (!book->initWithParent(parent, wnd, 0)) {
        delete book;
        return nullptr;
    }
    book->autorelease();
    return book;
}

BgListBook::BgListBook()
    : ListBook({ "set_zqlist_book_bg/book_bg", "anm_book_flip_bg/book_flip_turn", "anm_book_flip_bg/book_flip_return",
          "set_zqlist_book_half_bg_l", "set_zqlist_book_half_bg_r", "set_zqlist_book_bg_l_2", "set_zqlist_book_bg_r_2",
          "set_zqlist_book_bg_l_1", "set_zqlist_book_bg_r_1" })
{
}

std::size_t BgListBook::entryCount() const
{
    return _wnd->getBgList().size();
}

std::unique_ptr<BookHalf> BgListBook::makeHalf(anim::Player* halfPlayer, int first, bool)
{
    return std::make_unique<BgListBookHalf>(_wnd, halfPlayer, first);
}

void BgListBook::wireFlickArea(anim::CustomSprite* area)
{
    area->touchBeganCallback = [this](engine::Touch* touch, engine::Event*) {
        // Ids from 0 up are rooms, so -1 stands for no room; a touch that began beside the slots
        // is not passed on, wherever it moves.
        _touchedId = hitTest(touch->getLocation());
        if (_touchedId >= 0)
            _wnd->onBgTouchBegan(_touchedId, touch);
    };
    area->touchMovedCallback = [this](engine::Touch* touch, engine::Event*) {
        if (_touchedId >= 0)
            _wnd->onBgTouchMoved(_touchedId, touch);
    };
    area->touchEndedCallback = [this](engine::Touch* touch, engine::Event*) {
        if (_touchedId >= 0)
            _wnd->onBgTouchEnded(touch);
        _touchedId = -1;
    };
}

void BgListBook::makeHitRects()
{
    anim::Player* page = getPagePlayer();
    // While a flip runs, the old rectangles stay as they are.
    if (page == nullptr || isFlipping())
        return;
    std::vector<engine::Rect> rects;
    char name[32];
    for (const char* halfName : { "set_zqlist_book_half_bg_l", "set_zqlist_book_half_bg_r" }) {
        anim::Player* half = page->getPartPlayer(halfName);
        for (int slot = 1; slot <= kSlotsPerHalf; ++slot) {
            std::snprintf(name, sizeof name, "set_zqlist_bg_%d", slot);
            anim::CustomSprite* part = half != nullptr ? half->getPart(name) : nullptr;
            if (part == nullptr || part->getParent() == nullptr) {
                // A hole keeps the later slots at their indexes.
                rects.emplace_back();
                continue;
            }
            const engine::Vec2 at = part->getParent()->convertToWorldSpace(part->getPosition());
            // The part's position is the centre: (200, 300) gives a square from (145, 245) with
            // sides of 110.
            rects.emplace_back(at.x - kHitHalfSide, at.y - kHitHalfSide, 2 * kHitHalfSide, 2 * kHitHalfSide);
        }
    }
    _hitRects = std::move(rects);
}

int BgListBook::hitTest(const engine::Vec2& location)
{
    // A hole has zero width, so the rectangles are built again on the next touch until all eight
    // slots are there.
    const auto complete = [this] {
        for (const engine::Rect& rect : _hitRects)
            if (rect.size.width <= 0)
                return false;
        return _hitRects.size() == 2 * kSlotsPerHalf;
    };
    if (!complete())
        makeHitRects();
    const std::vector<const QuroBackgroundData*>& list = _wnd->getBgList();
    for (std::size_t i = 0; i < _hitRects.size(); ++i) {
        if (_hitRects[i].size.width <= 0 || !_hitRects[i].containsPoint(location))
            continue;
        // With eight entries a page, page 2 and rectangle 5 give entry 21; past the end of the
        // list the answer is -1.
        const std::size_t index = static_cast<std::size_t>(getCurrentPage()) * collection::kBookEntriesPerPage + i;
        return index < list.size() && list[index] != nullptr ? list[index]->getQuroId() : -1;
    }
    return -1;
}
