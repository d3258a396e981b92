/*
 * Holds one registered services pointer, not owned; getInstance may return null, while the two
 * static queries fall back to 0 and false.
 */
#include "game/puzzle/PuzzleServices.h"

namespace {
PuzzleServices* registeredServices = nullptr;
}

void PuzzleServices::setInstance(PuzzleServices* services)
{
    registeredServices = services;
}

PuzzleServices* PuzzleServices::getInstance()
{
    return registeredServices;
}

int PuzzleServices::turnDirection()
{
    return registeredServices ? registeredServices->getTurnDirection() : 0;
}

bool PuzzleServices::tutorialPlaying()
{
    return registeredServices && registeredServices->isTutorialPlaying();
}
