// The wall, collecting-cup, parfait and spreading kinds, each in a header of its own.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmickCups.h"
#include "game/puzzle/gimmicks/QuroGimmickParfait.h"
#include "game/puzzle/gimmicks/QuroGimmickSpreaders.h"
#include "game/puzzle/gimmicks/QuroGimmickWalls.h"
