/*
 * Holds one registered host, which it does not own, and lends a plain base-class host while none
 * is set.
 */
#include "game/puzzle/PuzzleBoardHost.h"

namespace {

PuzzleBoardHost*& registeredHost()
{
    static PuzzleBoardHost* host = nullptr;
    return host;
}

} // namespace

void PuzzleBoardHost::setInstance(PuzzleBoardHost* host)
{
    registeredHost() = host;
}

PuzzleBoardHost& PuzzleBoardHost::get()
{
    static PuzzleBoardHost silent;
    return registeredHost() ? *registeredHost() : silent;
}
