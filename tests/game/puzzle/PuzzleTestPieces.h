// A small board object for the puzzle tests: answers from the gimmick property table of its
// id, and leaves its cell through whichever slot holds it.
#pragma once

#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGimmickWallBase.h"

#include <new>

class TestPiece : public QuroBase {
public:
    // Returns null when allocation fails. The result is autoreleased, so a caller that needs it
    // for longer must retain it or hand it to an owner.
    static TestPiece* create(GimmickId gimmickId, int quroId = 0)
    {
        auto* piece = new (std::nothrow) TestPiece();
        if (!piece)
            return nullptr;
        // The overrides below look up their answers by _gimmickId, so the ids are set before
        // anyone can ask.
        piece->setQuroAndGimmickId(quroId, gimmickId);
        piece->autorelease();
        return piece;
    }

    void detachFromCell() override
    {
        // The slot is cleared while _cell is still known; a second call finds null and does
        // nothing.
        if (_cell)
            _cell->clearSlotOf(this);
        _cell = nullptr;
    }
    bool isSelectable(QuroCell*) const override { return !locked && !GimmickInfo::isFixed(_gimmickId); }
    bool isUncovered() const override { return GimmickInfo::isMovable(_gimmickId); }
    bool letsFillPass() const override { return !GimmickInfo::isLock(_gimmickId); }
    // Counts the calls, so a test can check how often a deletion was reported.
    void reportDeleted() override { ++reported; }

    int reported = 0;
    bool locked = false;
};

// A wall with a blocking switch.
class TestWall : public QuroGimmickWallBase {
public:
    static TestWall* create(bool blocking = true)
    {
        auto* wall = new (std::nothrow) TestWall();
        if (!wall)
            return nullptr;
        // The id is fixed at 151; whether the wall blocks comes from the flag alone.
        wall->setGimmickId(151);
        wall->blocking = blocking;
        wall->autorelease();
        return wall;
    }
    bool isBlocking() const override { return blocking; }
    void detachFromCell() override
    {
        if (_cell)
            _cell->clearSlotOf(this);
        _cell = nullptr;
    }
    bool isSelectable(QuroCell*) const override { return false; }
    bool isUncovered() const override { return false; }
    void reportDeleted() override { }

    bool blocking = true;
};

// Installs itself as the PuzzleServices instance for as long as it lives, so a scope decides how
// long the turn direction applies. The destructor sets the instance to null and does not bring
// back an earlier one, so two of these should not be nested.
class TestDirection : public PuzzleServices {
public:
    explicit TestDirection(int d)
        : direction(d)
    {
        setInstance(this);
    }
    ~TestDirection() override { setInstance(nullptr); }
    int getTurnDirection() const override { return direction; }
    int direction;
};
