#include "game/puzzle/PuzzleServices.h"

namespace {
PuzzleServices* registered = nullptr;
}

void PuzzleServices::setInstance(PuzzleServices* services)
{
    registered = services;
}

PuzzleServices* PuzzleServices::getInstance()
{
    return registered;
}

int PuzzleServices::turnDirection()
{
    return registered ? registered->getTurnDirection() : 0;
}
