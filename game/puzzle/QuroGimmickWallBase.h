// The base of the wall objects that stand on a side between two cells. The cells ask only
// whether a wall blocks; the wall kinds are gimmicks like the others.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

class QuroGimmickWallBase : public QuroGimmick {
public:
    // Whether the wall currently stops pieces passing its side.
    virtual bool isBlocking() const = 0;
    // The layout row's "setType".
    virtual void setWallType(int type) { _wallType = type; }
    // The pose of a wall at rest; the board's stop pose of a wall plays it.
    virtual void playDefaultWallAnime() { playQuroAnime(0, 1, 0, -1); }
    int getWallType() const { return _wallType; }

protected:
    int _wallType = 0;
};
