/*
 * Keeps one non-owning pointer to the registered services, null until setInstance is called.
 */
#include "game/puzzle/screen/PlayScreenServices.h"

namespace {
PlayScreenServices* g_services = nullptr;
}

void PlayScreenServices::setInstance(PlayScreenServices* services)
{
    g_services = services;
}

PlayScreenServices* PlayScreenServices::getInstance()
{
    return g_services;
}
