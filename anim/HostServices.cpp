// The installed app services of the animation runtime (sounds and language).
#include "anim/HostServices.h"

namespace anim {

namespace {
HostServices* g_services = nullptr;
}

HostServices* hostServices()
{
    return g_services;
}

HostServices* setHostServices(HostServices* services)
{
    HostServices* previous = g_services;
    g_services = services;
    return previous;
}

} // namespace anim
