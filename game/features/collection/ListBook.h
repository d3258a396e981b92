// The paged book of the list window: a double page of eight entries (four a half page), turned
// by its corners, by a flick or by the window's page slider. The character book and the room
// book differ only in their half pages, their part names and what their flick area does.
//
//   still page (interactive halves) ─turn─► flip (two pages, no touches) ─end─► still page
//
// A turn asked for during a flip starts at once: the running flip and its halves go first. The
// ended flip's player is removed on the next frame, never inside its own end callback.
// Main thread only.
#pragma once

#include "anim/Player.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QuroListWnd;
namespace anim {
class CustomSprite;
} // namespace anim

namespace collection {

constexpr int kBookEntriesPerPage = 8;
// The width of the page slider's track, in points.
constexpr float kPageSliderWidth = 596.0f;

// Pages of a book of n entries: ceil(n / 8), 0 when empty.
int bookPageCount(std::size_t entries);
// A kept page index within a book of pageCount pages (0 when empty).
int clampBookPage(int page, int pageCount);
// The page (from 1) a slider value from 0 to 1 stands for; 0 when the book is empty.
int sliderPage(float value, int pageCount);
// The knob's x offset for a page (from 1); 0 for a book of fewer than two pages.
float sliderKnobOffset(int page, int pageCount);
// The page (from 1) that shows the entry at index; page 1 when the index lies past the pages.
int bookJumpPage(int index, int pageCount);

} // namespace collection

// One half page of a book; it lives as long as its page player.
class BookHalf {
public:
    BookHalf() = default;
    virtual ~BookHalf() = default;
    BookHalf(const BookHalf&) = delete;
    BookHalf& operator=(const BookHalf&) = delete;
    virtual void setButtonsEnabled(bool) { }
};

class ListBook : public anim::Player {
public:
    // The animations and half-page parts of one kind of book.
    struct Parts {
        const char* still;
        const char* turn;
        const char* back;
        const char* stillLeft;
        const char* stillRight;
        // During a flip: the halves of the later page (2) and of the earlier page (1).
        const char* flipLeft2;
        const char* flipRight2;
        const char* flipLeft1;
        const char* flipRight1;
    };

    void make(int pageA, int pageB, const std::string& animation, const std::function<void(anim::Player*)>& onEnd);
    void gotoNextPage();
    void gotoPrevPage();
    void gotoPageRapid(int page);
    void setPage(int page);
    // Recounts the pages from the window's list, keeping the page within them.
    void updatePageCount();
    // The book's flick rule, run once when the touch ends: true when a page turned.
    bool checkFlick(float startX, float endX);
    void setButtonsEnabled(bool enabled);
    // The page player is no child of the book: both go together.
    void setVisible(bool visible) override;

    int getCurrentPage() const { return _currentPage; }
    int getPageCount() const { return _pageCount; }
    anim::Player* getPagePlayer() const { return _pagePlayer; }
    bool isFlipping() const { return _flipping; }

protected:
    explicit ListBook(const Parts& parts)
        : _parts(parts)
    {
    }
    ~ListBook() override;

    bool initWithParent(engine::Node* parent, QuroListWnd* wnd, int page);
    virtual std::size_t entryCount() const = 0;
    virtual std::unique_ptr<BookHalf> makeHalf(anim::Player* halfPlayer, int first, bool interactive) = 0;
    // Touches on the open page's flick area.
    virtual void wireFlickArea(anim::CustomSprite* area) = 0;
    virtual void onPageDropped() { }

    QuroListWnd* _wnd = nullptr;
    std::vector<std::unique_ptr<BookHalf>> _halves;
    bool _buttonsEnabled = true;

private:
    void makeStill();
    void makeButtons();
    void dropPage();
    void turnTo(int page, bool moveSlider);

    Parts _parts;
    engine::Node* _parent = nullptr;
    anim::Player* _pagePlayer = nullptr;
    std::vector<std::string> _buttons;
    int _currentPage = 0;
    int _pageCount = 0;
    bool _flipping = false;
};
