// The activity counter as the walks meet it: on top, taking touches, its line-up shown.
#pragma once

#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "tests/game/app/PlayerFinger.h"

namespace featureroad {

// The counter on top once it takes touches and shows its goods; null before.
inline QurokatuListDialog* shownActivityCounter()
{
    auto* counter = dynamic_cast<QurokatuListDialog*>(walk::topDialog());
    return counter != nullptr && counter->isActive() && !qurokatu::shownLineUp().empty() ? counter : nullptr;
}

} // namespace featureroad
