#include "game/puzzle/PuzzleBoardHost.h"

namespace {

PuzzleBoardHost*& registered()
{
    static PuzzleBoardHost* host = nullptr;
    return host;
}

} // namespace

void PuzzleBoardHost::setInstance(PuzzleBoardHost* host)
{
    registered() = host;
}

PuzzleBoardHost& PuzzleBoardHost::get()
{
    static PuzzleBoardHost silent;
    return registered() ? *registered() : silent;
}
