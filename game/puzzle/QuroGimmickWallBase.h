// The base of the wall objects that stand on a side between two cells. The cells ask only
// whether a wall blocks; the wall kinds are gimmicks like the others.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

class QuroGimmickWallBase : public QuroGimmick {
public:
    // Whether the wall currently stops pieces passing its side.
    virtual bool isBlocking() const = 0;
};
