// What the board asks of the play window and the app shell during a play: the header and
// presentation calls, sounds, the tutorial step and the fall-direction flag. The play window
// registers its implementation; without one the board plays silently, every presentation
// calls its callback at once, and the direction lives in PuzzleServices' default (0).
#pragma once

#include "engine/math/CCVec2.h"

#include <functional>

namespace engine {
class Node;
}

class PuzzleBoardHost {
public:
    using Callback = std::function<void()>;

    virtual ~PuzzleBoardHost() = default;

    // --- header and screen -------------------------------------------------------------------
    virtual void setMoves(int remaining) { (void)remaining; }
    virtual void playMoveAlarm() { }
    virtual void playMovesWarning() { }
    virtual void stopMovesWarning() { }
    virtual void setBossMoveCount(int count) { (void)count; }
    virtual void playShuffleText() { }
    // Calls callback once when the text has played.
    virtual void playNoShuffleText(Callback callback)
    {
        if (callback)
            callback();
    }
    virtual void turnFlagAuto() { }
    // Every mission slot of the header plays its OK animation.
    virtual bool areMissionSlotsOk() const { return true; }
    virtual void playMoveStop() { }
    virtual void playMoveBonus() { }
    virtual void playMissionUnlock(int phase) { (void)phase; }
    // A goal piece reached its goal: its mission shows done.
    virtual void completeMission(int gimmickId, int quroId) { (void)gimmickId, (void)quroId; }
    virtual void playClearScoreGauge() { }
    // The clear presentations; each calls its callback once when it has played.
    virtual void playSuperQuroBonus(Callback callback)
    {
        if (callback)
            callback();
    }
    virtual void playClearBonus(Callback callback, bool shown)
    {
        (void)shown;
        if (callback)
            callback();
    }
    // The serial-clear campaign's bonus effect for the count (1-5) at the stage start.
    virtual void playClearCpEffect(int count, Callback callback)
    {
        (void)count;
        if (callback)
            callback();
    }
    virtual void playMoveBonusLoop() { }
    virtual void playMoveBonusComplete(Callback callback)
    {
        if (callback)
            callback();
    }
    // A one-shot score at a board position; the form without one stands at the screen's fixed
    // place for it.
    virtual void playAllsScoreAnime(int score, const engine::Vec2& at) { (void)score, (void)at; }
    virtual void playAllsScoreAnime(int score) { (void)score; }
    virtual bool hasBossMission() const { return false; }
    virtual void playSe(int id) { (void)id; }

    // --- score pop-ups -----------------------------------------------------------------------
    // Positions are board positions. A pop-up shows nothing during a tutorial (the screen's rule).
    virtual void removeAllPopups() { }
    virtual void makePopup(const engine::Vec2& at) { (void)at; }
    virtual void playNormalScore(int value, const engine::Vec2& at, int delayFrames)
    {
        (void)value, (void)at, (void)delayFrames;
    }
    virtual void skipNormalScore() { }
    virtual void playDeleteScore(int pieces, int score, const engine::Vec2& at) { (void)pieces, (void)score, (void)at; }
    virtual void playComboBonus(int percent, const engine::Vec2& at) { (void)percent, (void)at; }
    virtual void playBossBonus(int hits, int bonus, const engine::Vec2& at) { (void)hits, (void)bonus, (void)at; }

    // --- tutorial ----------------------------------------------------------------------------
    // The current step's type and tutorial id; false without a current step.
    virtual bool getTutorialStep(int& type, int& tutorialId) const
    {
        (void)type;
        (void)tutorialId;
        return false;
    }

    // --- the screen's skill-effect layer -----------------------------------------------------
    // The node over the board that the delete-random skill flies its effects across; null
    // without a screen (the skill then deletes its targets at once).
    virtual engine::Node* getScreenLayout() { return nullptr; }

    // --- the fall-direction flag (0 or 1), kept by the app shell ------------------------------
    virtual void setFallDirection(int direction) { (void)direction; }

    static void setInstance(PuzzleBoardHost* host);
    // Never null: a silent stand-in without a registered host.
    static PuzzleBoardHost& get();
};
