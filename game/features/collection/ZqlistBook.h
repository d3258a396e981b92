// The character book of the list window: eight characters a double page, each with its piece,
// score, badges and small buttons. Touches on a piece go to the window; the flick area turns the
// page, decided once when the touch ends. Main thread only.
#pragma once

#include "game/features/collection/ListBook.h"

#include <memory>
#include <vector>

class Quro;
class QuroListWnd;

// Four characters of the window's list on a half page, on the slots 1, 2, 5 and 6 of its player.
class ZqlistBookHalf : public BookHalf {
public:
    ZqlistBookHalf(QuroListWnd* wnd, anim::Player* halfPlayer, int first, bool interactive);
    ~ZqlistBookHalf() override;

    Quro* makeQuroImg(int quroId, bool interactive);
    const std::vector<Quro*>& getPieces() const { return _pieces; }
    void setButtonsEnabled(bool enabled) override;

private:
    void fillSlot(anim::Player* slot, int index, bool interactive);

    QuroListWnd* _wnd;
    anim::Player* _player;
    // Held: a touch may still name a piece the page no longer shows.
    std::vector<Quro*> _pieces;
};

class ZqlistBook : public ListBook {
public:
    static ZqlistBook* create(engine::Node* parent, QuroListWnd* wnd);

    std::vector<ZqlistBookHalf*> getHalves() const;

protected:
    ZqlistBook();
    ~ZqlistBook() override = default;

    std::size_t entryCount() const override;
    std::unique_ptr<BookHalf> makeHalf(anim::Player* halfPlayer, int first, bool interactive) override;
    void wireFlickArea(anim::CustomSprite* area) override;
    void onPageDropped() override;
};
