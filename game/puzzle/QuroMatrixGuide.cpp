// The board's tutorial tap restriction: cells whose pieces a tutorial step does not allow are
// dimmed until the step ends.
#include "game/api/TutorialInfo.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"

void QuroMatrix::playSelectableGuide(const std::function<bool(QuroBase*)>& pred)
{
    for (QuroCell* cell : getCellList())
        cell->playSelectableGuide(pred);
}

void QuroMatrix::restrictTap(int tutorialId)
{
    if (_hintGroup)
        _hintGroup->stopQuroGuide();
    // Also clears _hintGroup and both timers, so update() has to count a full 6 s again before it
    // picks another hint.
    stopIdleHint();
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    const TutorialMast* tutorial = tutorials ? tutorials->tutorialMastMap.find(tutorialId) : nullptr;
    // An unknown id restricts nothing, but the idle hint has been stopped by then.
    if (!tutorial)
        return;
    switch (tutorial->type) {
    case 1:
    case 2:
    case 11:
        playSelectableGuide([this, tutorialId](QuroBase* piece) { return isTapAllowedInTutorial(tutorialId, piece); });
        break;
    // Compares by address: only the piece held in _tutorialTargetPiece passes, and the member is
    // read when a cell asks, not now.
    case 3:
        playSelectableGuide([this](QuroBase* piece) { return piece == _tutorialTargetPiece; });
        break;
    // Other types leave the cells as they are.
    default:
        break;
    }
}

void QuroMatrix::releaseRestrictTap()
{
    for (QuroCell* cell : getCellList())
        cell->stopSelectableGuide(nullptr);
}

// Dropping the pointer makes a second call harmless.
void QuroMatrix::unSelectTutorialGroup()
{
    if (_tutorialSelectedGroup)
        _tutorialSelectedGroup->unSelect();
    _tutorialSelectedGroup = nullptr;
}
