// The character book of the list window: a double page of eight characters (four a half page),
// turned by its corners, by a flick or by the window's page slider.
//
//   still page (interactive halves) ─turn─► flip (two pages, no touches) ─end─► still page
//
// A turn asked for during a flip starts at once: the running flip and its halves go first. The
// ended flip's player is removed on the next frame, never inside its own end callback.
// Main thread only.
#pragma once

#include "anim/Player.h"
#include "engine/core/CCRef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Quro;
class QuroListWnd;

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

// Four characters of the window's list on a half page, on the slots 1, 2, 5 and 6 of its player.
class ZqlistBookHalf {
public:
    ZqlistBookHalf(QuroListWnd* wnd, anim::Player* halfPlayer, int first, bool interactive);
    virtual ~ZqlistBookHalf();
    ZqlistBookHalf(const ZqlistBookHalf&) = delete;
    ZqlistBookHalf& operator=(const ZqlistBookHalf&) = delete;

    Quro* makeQuroImg(int quroId, bool interactive);
    const std::vector<Quro*>& getPieces() const { return _pieces; }

private:
    void fillSlot(anim::Player* slot, int index, bool interactive);

    QuroListWnd* _wnd;
    anim::Player* _player;
    // Held: a touch may still name a piece the page no longer shows.
    std::vector<Quro*> _pieces;
};

class ZqlistBook : public anim::Player {
public:
    static ZqlistBook* create(engine::Node* parent, QuroListWnd* wnd);

    void make(int pageA, int pageB, const std::string& animation, const std::function<void(anim::Player*)>& onEnd);
    void gotoNextPage();
    void gotoPrevPage();
    void gotoPageRapid(int page);
    void setPage(int page);
    void updatePageCount();
    // The book's flick rule, run once when the touch ends: true when a page turned.
    bool checkFlick(float startX, float endX);
    void setButtonsEnabled(bool enabled);

    int getCurrentPage() const { return _currentPage; }
    int getPageCount() const { return _pageCount; }
    anim::Player* getPagePlayer() const { return _pagePlayer; }
    bool isFlipping() const { return _flipping; }
    const std::vector<std::unique_ptr<ZqlistBookHalf>>& getHalves() const { return _halves; }

protected:
    ZqlistBook() = default;
    ~ZqlistBook() override;

private:
    bool initWithParent(engine::Node* parent, QuroListWnd* wnd);
    void makeStill();
    void makeButtons();
    void dropPage();
    void turnTo(int page, bool moveSlider);

    engine::Node* _parent = nullptr;
    QuroListWnd* _wnd = nullptr;
    anim::Player* _pagePlayer = nullptr;
    std::vector<std::unique_ptr<ZqlistBookHalf>> _halves;
    std::vector<std::string> _buttons;
    int _currentPage = 0;
    int _pageCount = 0;
    bool _flipping = false;
    bool _buttonsEnabled = true;
};
