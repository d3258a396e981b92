/*
 * Shows a list as a book of two-sided pages and turns them by tap, flick or slider. There is one
 * page player at a time: make drops the old one, plays a still or a flip animation and fills its
 * halves with entries. A turn to a neighbouring page plays a flip whose end callback builds the
 * still page; a longer jump goes to the still page at once. Pages count from 0 inside the book and
 * from 1 for the slider and the page number in the window.
 */
#include "game/features/collection/ListBook.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/QuroSortOrders.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <cmath>

namespace collection {

// Rounds up, so a partly filled last page counts as a page; no entries give 0 pages.
int bookPageCount(std::size_t entries)
{
    return static_cast<int>((entries + kBookEntriesPerPage - 1) / kBookEntriesPerPage);
}

int clampBookPage(int page, int pageCount)
{
    // An empty book stays on page 0. The check must come first, since std::clamp needs an upper
    // bound that isn't below the lower one.
    if (pageCount <= 0)
        return 0;
    return std::clamp(page, 0, pageCount - 1);
}

// Turns a slider value from 0 to 1 into the nearest page, counted from 1. With 5 pages, 0.3 gives
// 1.2, which rounds to 1 and so to page 2. An empty book gives 0.
int sliderPage(float value, int pageCount)
{
    if (pageCount <= 0)
        return 0;
    // NaN and infinities count as 0 and lead to the first page; NaN would pass through the clamp
    // and make the cast to int undefined.
    const float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::floor(v * static_cast<float>(pageCount - 1) + 0.5f)) + 1;
}

// The way back from sliderPage: page 3 of 5 puts the knob at half the width. Fewer than two pages
// would divide by zero or less, so the knob stays at the start.
float sliderKnobOffset(int page, int pageCount)
{
    if (pageCount < 2)
        return 0.0f;
    return static_cast<float>(page - 1) * kPageSliderWidth / static_cast<float>(pageCount - 1);
}

// Gives the page that holds an entry, counted from 1; an index past the last page leads to page 1.
int bookJumpPage(int index, int pageCount)
{
    const int page = index / kBookEntriesPerPage;
    return page < pageCount ? page + 1 : 1;
}

} // namespace collection

namespace {

constexpr int kPageTurnSe = 102;
constexpr char kFlickArea[] = "button_zqlist_book_area_flick_1";

void playBookSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

} // namespace

ListBook::~ListBook()
{
    _halves.clear();
    if (_pagePlayer != nullptr) {
        // The end callback captures this book, so it is removed before the player goes; the player
        // could otherwise call into a destroyed object.
        _pagePlayer->setPlayEndCallback(nullptr);
        _pagePlayer->removeFromParent();
        _pagePlayer->release();
    }
}

// Checks its arguments before touching the parent, so a failure for a null argument leaves the
// parent's children in place. On success the parent is emptied and holds only this book's page
// player.
bool ListBook::initWithParent(engine::Node* parent, QuroListWnd* wnd, int page)
{
    if (!anim::Player::init() || parent == nullptr || wnd == nullptr)
        return false;
    parent->removeAllChildren();
    _parent = parent;
    _wnd = wnd;
    _pageCount = collection::bookPageCount(entryCount());
    _currentPage = collection::clampBookPage(page, _pageCount);
    makeStill();
    return true;
}

// Takes down the current page. The halves and button names belong to that player, so they go
// first; onPageDropped runs even when there is no page.
void ListBook::dropPage()
{
    onPageDropped();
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

// Builds a page player from an animation given as "pack/name". Equal pages mean a still page;
// otherwise pageA must be the lower and pageB the higher page, whichever way the book turns.
void ListBook::make(int pageA, int pageB, const std::string& animation, const std::function<void(anim::Player*)>& onEnd)
{
    dropPage();
    _pagePlayer = anim::Player::create();
    // The book's own reference, given back in dropPage or the destructor, so the pointer stays
    // valid whatever the parent does with its child.
    _pagePlayer->retain();
    _pagePlayer->setData("ui_zqlist");
    _pagePlayer->setPlayEndCallback(onEnd);
    const std::size_t slash = animation.find('/');
    _pagePlayer->play(animation.substr(0, slash), animation.substr(slash + 1), 1, 0);
    _parent->addChild(_pagePlayer);
    _pagePlayer->setVisible(isVisible());
    const int base = collection::kBookEntriesPerPage;
    if (pageA == pageB) {
        _flipping = false;
        _halves.push_back(makeHalf(_pagePlayer->getPartPlayer(_parts.stillLeft), base * pageA, true));
        // The right half starts four entries after the left one.
        _halves.push_back(makeHalf(_pagePlayer->getPartPlayer(_parts.stillRight), base * pageA + 4, true));
        _wnd->setPageNumber(pageA + 1, true);
    } else {
        _flipping = true;
        _halves.push_back(makeHalf(_pagePlayer->getPartPlayer(_parts.flipLeft2), base * pageB, false));
        _halves.push_back(makeHalf(_pagePlayer->getPartPlayer(_parts.flipRight2), base * pageB + 4, false));
        _halves.push_back(makeHalf(_pagePlayer->getPartPlayer(_parts.flipLeft1), base * pageA, false));
        _halves.push_back(makeHalf(_pagePlayer->getPartPlayer(_parts.flipRight1), base * pageA + 4, false));
        for (const char* part : { "ui_num_w_now_1", "ui_num_w_now_2", "ui_num_w_max_1", "ui_num_w_max_2" })
            _pagePlayer->setPartCell(part, "ui_dummy_common", "dummy_common");
        // During a flip the number is that of the page being left, and this relies on _currentPage
        // already being the new one. From 2 to 3, pageB is current and pageA gives 3; from 3 back
        // to 2, pageB is not current and gives 4.
        _wnd->setPageNumber(pageB == _currentPage ? pageA + 1 : pageB + 1, false);
    }
    makeButtons();
    _pagePlayer->resumeFromFrame(0);
}

void ListBook::makeStill()
{
    make(_currentPage, _currentPage, _parts.still, nullptr);
}

void ListBook::makeButtons()
{
    if (_pagePlayer->getPart(kFlickArea) != nullptr) {
        // Touches on the open page go to the book's own rule.
        _pagePlayer->makeButton(kFlickArea, [](anim::CustomSprite*) { }, false);
        _buttons.push_back(kFlickArea);
        if (anim::CustomSprite* area = _pagePlayer->getPart(kFlickArea))
            wireFlickArea(area);
    }
    const bool hasPrev = _currentPage > 0;
    const bool hasNext = _currentPage < _pageCount - 1;
    _pagePlayer->setPartVisible("anm_menu_arrow_menu_arrow_l", hasPrev);
    _pagePlayer->setPartVisible("anm_menu_arrow_menu_arrow_r", hasNext);
    // A flipping page gets the flick area and the arrows but no tap areas; those come with the
    // still page built at the end.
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

void ListBook::turnTo(int page, bool moveSlider)
{
    // Remembered before _currentPage changes, since the direction of the flip is worked out from
    // it.
    const int old = _currentPage;
    playBookSe(kPageTurnSe);
    _currentPage = page;
    // A page turn ends any touch on the page being left.
    _wnd->cancelDrag();
    auto toStill = [this](anim::Player*) { makeStill(); };
    if (page == old + 1)
        make(old, page, _parts.turn, toStill);
    else if (page == old - 1)
        make(page, old, _parts.back, toStill);
    else
        makeStill();
    if (moveSlider)
        _wnd->setSliderPage(_currentPage + 1);
}

void ListBook::gotoNextPage()
{
    if (_currentPage < _pageCount - 1)
        turnTo(_currentPage + 1, true);
}

void ListBook::gotoPrevPage()
{
    if (_currentPage > 0)
        turnTo(_currentPage - 1, true);
}

// Leaves the slider where it is, unlike the next and previous turns. The current page and pages
// outside the book are ignored.
void ListBook::gotoPageRapid(int page)
{
    if (page == _currentPage || page < 0 || page >= std::max(_pageCount, 1))
        return;
    turnTo(page, false);
}

void ListBook::setPage(int page)
{
    _currentPage = collection::clampBookPage(page, _pageCount);
    makeStill();
}

// Corrects the numbers only and draws nothing. If 5 pages shrink to 3, page 4 becomes page 2, but
// the old page stays on screen until setPage or a turn.
void ListBook::updatePageCount()
{
    _pageCount = collection::bookPageCount(entryCount());
    _currentPage = collection::clampBookPage(_currentPage, _pageCount);
}

bool ListBook::checkFlick(float startX, float endX)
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

void ListBook::setButtonsEnabled(bool enabled)
{
    // Stored even when there is no page, because makeButtons applies it to the next still page and
    // the tap callbacks check it.
    _buttonsEnabled = enabled;
    if (_pagePlayer == nullptr)
        return;
    for (const std::string& name : _buttons)
        _pagePlayer->setButtonEnabled(name, enabled);
    for (const auto& half : _halves)
        if (half)
            half->setButtonsEnabled(enabled);
}

// The page player is a child of the parent, not of the book, so it has to be switched separately;
// make copies the same state to each new page.
void ListBook::setVisible(bool visible)
{
    anim::Player::setVisible(visible);
    if (_pagePlayer != nullptr)
        _pagePlayer->setVisible(visible);
}
