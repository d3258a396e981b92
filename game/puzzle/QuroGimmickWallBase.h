// The base of the wall objects that stand on a side between two cells. The cells ask only
// whether a wall blocks; the wall kinds (and their place under the gimmick base) are the
// gimmicks' own.
#pragma once

#include "game/puzzle/QuroBase.h"

class QuroGimmickWallBase : public QuroBase {
public:
    // Whether the wall currently stops pieces passing its side.
    virtual bool isBlocking() const = 0;
};
