// The tutorial tables of the current play mode: the running event's (EventTutorialInfo) in the
// event-area and board-game modes, the normal ones (TutorialInfo) in every other mode. Steps,
// heads, texts, board layouts, the cleared marks and the logs all follow the same choice.
// Main thread only.
#pragma once

#include "game/master/MastContainers.h"

#include <cstdint>

class TutorialMast;
class TutorialStageSetMast;
class TutorialTextMast;

namespace tutorialtables {

// The event tables serve the current play mode.
bool usesEventTables();

const TutorialMast* findStep(int32_t tutorialId);
// The first step (lowest id) starting on the trigger for the stage.
const TutorialMast* findTutorial(int32_t trigger, int32_t stage);
const TutorialMast* headOf(int32_t tutorialId);
// The head in the normal tables whatever the mode.
const TutorialMast* normalHeadOf(int32_t tutorialId);
const TutorialMast* nextStepOf(int32_t tutorialId);
const TutorialMast* findTapGuideStep(int32_t tutorialId);
const MastList<TutorialTextMast>* getTexts(int32_t tutorialId);
const TutorialTextMast* getText(int32_t tutorialId, int32_t seq);
const MastList<TutorialStageSetMast>* getStageSets(int32_t tutorialId);
bool isCleared(int32_t tutorialId);

// The start log (record type 1): fire and forget, nothing marked.
void sendStartLog(int32_t tutorialId);
// The end log (record type 2): the id is marked finished at once.
void sendEndLog(int32_t tutorialId);

} // namespace tutorialtables
