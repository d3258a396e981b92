// TutorialManager: the tutorial that plays now. It holds the current step (a copy of its row, so
// a master-data reload never leaves it dangling) and the running tutorial's head id, moves along
// the chain, logs each tutorial's start and end through the tutorial tables of the play mode,
// and posts "event_TutorialEnd" and "event_TutorialCompleted". Windows play the steps.
//
//   startTutorial(id) -- start log --> [running] -- nextStep ... chain ends --> "event_TutorialEnd"
//        |                                   \-- endTutorial(true) ----------> "event_TutorialEnd"
//        +-- one-shot end listener: end log, running id 0, "event_TutorialCompleted"
//   (trigger-2 tutorials get no listener: the stage result reports their end)
//
// Main thread only.
#pragma once

#include "game/ui/EventManager.h"

#include <optional>

namespace engine {
class EventListenerCustom;
}

class TutorialManager {
public:
    // A step of the tutorial tables, as the manager keeps it.
    struct Step {
        int tutorialId = 0;
        int type = 0;
        int trigger = 0;
        int stage = 0;
        int nextId = 0;
    };

    static TutorialManager* getInstance();
    virtual ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // While held, the player's dinner-ticket count is not updated.
    virtual bool isDinnerTicketHeld() const;
    virtual void setDinnerTicketHeld(bool held);

    void startTutorial(int stepId);
    void nextStep();
    void endTutorial(bool postEnd);

    bool isPlaying() const { return _current.has_value(); }
    bool isPlayingTutorial(int tutorialId) const { return isPlaying() && _runningId == tutorialId; }
    bool isSelectQuroStep() const { return isPlaying() && _current->type == 11; }
    bool isCurrentStep(int stepId) const { return isPlaying() && _current->tutorialId == stepId; }
    // The item list's entry at the index is a pre-game item whose tutorial plays now.
    bool isItemTutorialFor(int listIndex) const;
    bool isSpecialStageTutorial() const;
    bool isCharacterTutorial() const;
    const std::optional<Step>& getCurrentStep() const { return _current; }
    int getRunningTutorialId() const { return _runningId; }

    // The skip-all flag is on and the id is one that flag skips.
    static bool isSkippedTutorial(int tutorialId);
    // The talk dialog may offer its skip buttons for the id.
    static bool canSkipTutorial(int tutorialId);

    // Forgets the current step and the pending end listener without any event or log (a new
    // app session starts clean).
    void reset();

private:
    TutorialManager() = default;

    // The head id (normal tables) of the current step; 0 when none.
    int normalHeadOfCurrent() const;
    void onTutorialEnd();

    std::optional<Step> _current;
    int _runningId = 0;
    EventManager _hub;
    engine::EventListenerCustom* _endListener = nullptr;
};
