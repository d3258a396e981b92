// What the garden's dialogs look up again and again; each is null-safe while the client state
// is not set up. Main thread only.
#pragma once

#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"

namespace garden {

// The garden's page among the help pages.
inline constexpr int kHelpPage = 9;

inline const QuroMast* quroMast(int quroId)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    return quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
}

inline bool tutorialCleared(int id)
{
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    return tutorials != nullptr && tutorials->isCleared(id);
}

} // namespace garden
