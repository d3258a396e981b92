// The room book of the list window: the owned room backgrounds, eight a double page, each with a
// badge for the deck's room and one for a room not seen before. Touches on the open page are
// found by position and handed to the window, which drags a room into the deck or opens its
// detail. Main thread only.
#pragma once

#include "engine/math/CCGeometry.h"
#include "game/features/collection/ListBook.h"

#include <vector>

class QuroListWnd;

// Four rooms of the window's list on a half page, on its slots 1 to 4.
class BgListBookHalf : public BookHalf {
public:
    BgListBookHalf(QuroListWnd* wnd, anim::Player* halfPlayer, int first);
};

class BgListBook : public ListBook {
public:
    static BgListBook* create(engine::Node* parent, QuroListWnd* wnd);

    // The room under a point (world space); -1 when none.
    int hitTest(const engine::Vec2& location);

protected:
    BgListBook();
    ~BgListBook() override = default;

    std::size_t entryCount() const override;
    std::unique_ptr<BookHalf> makeHalf(anim::Player* halfPlayer, int first, bool interactive) override;
    void wireFlickArea(anim::CustomSprite* area) override;

private:
    // Taken from a still page, again while one of its eight slots was missing.
    void makeHitRects();

    std::vector<engine::Rect> _hitRects;
    int _touchedId = -1;
};
