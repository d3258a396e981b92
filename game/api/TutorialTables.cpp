/*
 * Routes tutorial queries and logs to one of two holders, chosen by the play mode. The lookups go
 * through pick, which asks usesEventTables and runs the matching lambda on that holder; the two
 * log senders make the same choice by hand. The mode is read afresh on each call and nothing is
 * cached here, so the same id can give another answer once the mode has changed.
 */
#include "game/api/TutorialTables.h"

#include "game/api/ClientState.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/GameData.h"
#include "game/api/TutorialInfo.h"

namespace tutorialtables {

namespace {

constexpr int32_t kRecordStarted = 1;

const TutorialInfo* normal()
{
    return TutorialInfo::getInstance();
}

const EventTutorialInfo* event()
{
    return EventTutorialInfo::getInstance();
}

// Runs the lookup on the holder of the current mode; the fallback when there is none.
template <class Result, class Normal, class Event> Result pick(Normal onNormal, Event onEvent, Result fallback)
{
    // In an event mode without an event holder the caller gets the fallback; the normal tables are
    // not tried instead, so an event id is not matched against a normal step.
    if (usesEventTables()) {
        const EventTutorialInfo* holder = event();
        return holder != nullptr ? onEvent(*holder) : fallback;
    }
    const TutorialInfo* holder = normal();
    return holder != nullptr ? onNormal(*holder) : fallback;
}

} // namespace

// Without a client state or game data this is false, which leaves the normal tables in charge.
bool usesEventTables()
{
    ClientState* state = ClientState::getInstance();
    const GameData* game = state != nullptr ? state->getGameData() : nullptr;
    return game != nullptr && (game->isEventMode() || game->isSugorokuMode());
}

const TutorialMast* findStep(int32_t id)
{
    // The result type is spelled out because the compiler would otherwise deduce it from nullptr,
    // and the lambdas' pointers could not be returned as that type.
    return pick<const TutorialMast*>([id](const TutorialInfo& t) { return t.findStep(id); },
        [id](const EventTutorialInfo& t) { return t.findStep(id); }, nullptr);
}

const TutorialMast* findTutorial(int32_t trigger, int32_t stage)
{
    return pick<const TutorialMast*>([&](const TutorialInfo& t) { return t.findTutorial(trigger, stage); },
        [&](const EventTutorialInfo& t) { return t.findTutorial(trigger, stage); }, nullptr);
}

const TutorialMast* headOf(int32_t id)
{
    return pick<const TutorialMast*>([id](const TutorialInfo& t) { return t.headOf(id); },
        [id](const EventTutorialInfo& t) { return t.headOf(id); }, nullptr);
}

// Goes around pick on purpose of its contract: the mode is not asked, only whether the normal
// holder exists.
const TutorialMast* normalHeadOf(int32_t id)
{
    return normal() != nullptr ? normal()->headOf(id) : nullptr;
}

const TutorialMast* nextStepOf(int32_t id)
{
    return pick<const TutorialMast*>([id](const TutorialInfo& t) { return t.nextStepOf(id); },
        [id](const EventTutorialInfo& t) { return t.nextStepOf(id); }, nullptr);
}

const TutorialMast* findTapGuideStep(int32_t id)
{
    return pick<const TutorialMast*>([id](const TutorialInfo& t) { return t.findTapGuideStep(id); },
        [id](const EventTutorialInfo& t) { return t.findTapGuideStep(id); }, nullptr);
}

const MastList<TutorialTextMast>* getTexts(int32_t id)
{
    return pick<const MastList<TutorialTextMast>*>([id](const TutorialInfo& t) { return t.getTexts(id); },
        [id](const EventTutorialInfo& t) { return t.getTexts(id); }, nullptr);
}

const TutorialTextMast* getText(int32_t id, int32_t seq)
{
    return pick<const TutorialTextMast*>([&](const TutorialInfo& t) { return t.getText(id, seq); },
        [&](const EventTutorialInfo& t) { return t.getText(id, seq); }, nullptr);
}

const MastList<TutorialStageSetMast>* getStageSets(int32_t id)
{
    return pick<const MastList<TutorialStageSetMast>*>([id](const TutorialInfo& t) { return t.getStageSets(id); },
        [id](const EventTutorialInfo& t) { return t.getStageSets(id); }, nullptr);
}

// The holders name this check differently, isCleared and isFinished. With no holder a tutorial
// counts as not cleared.
bool isCleared(int32_t id)
{
    return pick<bool>([id](const TutorialInfo& t) { return t.isCleared(id); },
        [id](const EventTutorialInfo& t) { return t.isFinished(id); }, false);
}

void sendStartLog(int32_t id)
{
    // The choice is written out because pick hands out const holders, while sending a log through
    // TutorialInfo needs a non-const one.
    if (usesEventTables()) {
        if (EventTutorialInfo* holder = EventTutorialInfo::getInstance())
            holder->reqSetTutorialLog(nullptr, id, kRecordStarted);
        // Returns even when there was no event holder, so an event step is not logged as a normal
        // one.
        return;
    }
    if (TutorialInfo* holder = TutorialInfo::getInstance())
        holder->reqSetTutorialLog(nullptr, id, kRecordStarted);
}

void sendEndLog(int32_t id)
{
    if (usesEventTables()) {
        if (EventTutorialInfo* holder = EventTutorialInfo::getInstance())
            holder->reqSetTutorialLog(id);
        return;
    }
    // The one-argument overload also marks the id, so for the normal tables isCleared is true
    // right after this call.
    if (TutorialInfo* holder = TutorialInfo::getInstance())
        holder->reqSetTutorialLog(id);
}

} // namespace tutorialtables
