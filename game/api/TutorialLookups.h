// Lookups over a set of tutorial steps and texts, shared by the normal tutorials (TutorialInfo)
// and the running event's tutorials (EventTutorialInfo), which hold the same record classes.
// A step names the step after it by nextId; its predecessor is the step whose nextId names it.
// A tutorial's head is the first step met walking back whose trigger is set.
// Walks stop after as many steps as the table holds, so a looping chain never hangs them.
#pragma once

#include "game/master/MastContainers.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"

#include <cstdint>

namespace tutoriallookup {

using Steps = MastRecordMap<TutorialMast, &TutorialMast::tutorialId>;
using Texts = MastListMap<TutorialTextMast, &TutorialTextMast::tutorialId>;

// The step that starts by itself on that occasion (trigger) for that stage; the lowest id
// when several do; null when none.
const TutorialMast* findOfGroup(const Steps& steps, int32_t group, int32_t stageId);
// The step whose nextId names the row (the lowest id when several do); null when none.
const TutorialMast* findParent(const Steps& steps, const TutorialMast* row);
// The row itself when its trigger is set, else the first step up its predecessors whose trigger
// is set; null when a step without a trigger has no predecessor.
const TutorialMast* headOf(const Steps& steps, const TutorialMast* row);
// The row named by the row's nextId; null when there is none.
const TutorialMast* nextStepOf(const Steps& steps, const TutorialMast* row);
// The row itself when it is a tap guide (type 1), else the first one down its nextId chain;
// null when the chain ends first.
const TutorialMast* findTapGuideStep(const Steps& steps, const TutorialMast* row);
// The text of a step with that sequence number; null when none.
const TutorialTextMast* findText(const Texts& texts, int32_t tutorialId, int32_t seq);

} // namespace tutoriallookup
