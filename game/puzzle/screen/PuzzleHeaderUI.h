// PuzzleHeaderUI: the play window's header: the score (the boss's hit points on a boss stage),
// the score gauge and its star flags, the remaining moves, the missions with their counts, the
// boss panel and the skill numbers that end in the header. One at a time; sInstance points at
// it while it exists and is cleared when it goes, so the board never reaches a header that has
// left. Without its art every animation counts as played at once; the numbers stay right.
#pragma once

#include "engine/math/CCVec2.h"
#include "engine/scene/CCNode.h"
#include "game/ui/EventManager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class BaseDialog;
class QuroBase;
enum EResultCode : int;

namespace anim {
class Player;
}
class GaugeSprite;
class NumberSpriteCell;

class PuzzleHeaderUI : public engine::Node {
public:
    // Mission states.
    enum MissionState { MissionActive = 0, MissionGetting = 1, MissionOk = 2, MissionLocked = 3, MissionUnlocking = 4 };

    // The layout player may be null (no art): the header then only keeps its numbers.
    static PuzzleHeaderUI* create(anim::Player* layoutPlayer);
    static PuzzleHeaderUI* sInstance;

    ~PuzzleHeaderUI() override;
    void onExit() override;
    void update(float delta) override;

    // --- moves -------------------------------------------------------------------------------
    // Shows the number at once; moves shown never go below 0.
    void setMoveNum(int remaining);
    int getMoveNum() const { return _moves; }
    // Shows the play's remaining moves (limit - used).
    void refreshMoves();
    void playMoveStop();
    void playMoveAlarm();
    void playMoveBonus();
    // The alarm at 5 or fewer moves left, then the phase check.
    void updateMoves();
    const std::string& getMoveAnime() const { return _moveAnime; }
    int getMoveStopCount() const { return _moveStopCount; }
    // Added moves: types 2 and 3 after the move-plus animation's first part, 4 at once with the
    // skill number; other types change nothing.
    void playAddMove(int moves, int effectType);
    void setBossMoveNum(int count);
    int getBossMoveNum() const { return _bossMoves; }

    // --- layout and boss panel ---------------------------------------------------------------
    // The layout animation chosen at init (recorded without the art too).
    const std::string& getLayoutAnime() const { return _layoutAnime; }
    // A boss stage whose second boss is offered: the two-boss layout and panel.
    bool isExtendedBossHeader() const { return _extendedBoss; }
    // Every animation the boss panel was given, in order.
    const std::vector<std::string>& getSubBossAnimes() const { return _subBossAnimes; }
    const std::string& getBossName() const { return _bossName; }
    // The craft layout's badge: the cheer rank shown (0: none).
    int getCraftBadgeRank() const { return _craftBadgeRank; }

    // --- score, gauge and flags --------------------------------------------------------------
    // Type 0 at once, type 1 after the skill number; other types change nothing.
    void playAddScore(int points, int effectType);
    // Points of 0 or below change nothing.
    void updateScore(int points);
    // The number shown: the score (at most 999,999,999), or the boss's remaining hit points.
    int getShownScore() const { return _shownScore; }
    // The number cell on "num_score_header" (null without the art).
    NumberSpriteCell* getScoreNumberCell() const { return _scoreNum; }
    // The mission's player in the header (null for a boss mission or without the art).
    anim::Player* getMissionPlayer(size_t index) const
    {
        return index < _missionPlayers.size() ? _missionPlayers[index] : nullptr;
    }
    int getShownStars() const { return _shownStars; }
    float getGaugeRate() const { return _gaugeRate; }
    // Every flag animation played, in order.
    const std::vector<std::string>& getFlagAnimes() const { return _flagAnimes; }
    // The waiting pose of the flag with a key (1-3, 4 high, 5 rainbow) in a play mode.
    static std::string flagStopAnime(int key, int mode);
    anim::Player* getFlagPlayer(int key) const
    {
        const auto it = _flagPlayers.find(key);
        return it != _flagPlayers.end() ? it->second : nullptr;
    }
    // The first flag once every mission is complete and no flag has been won yet.
    void playFirstFlagByMission();

    // --- skill numbers -----------------------------------------------------------------------
    // The digits of a skill number, units first; none for 0 or below.
    static std::vector<int> skillNumberDigits(int value);
    // type 1 the score number, any other the moves number; callback at frame 57 (at once
    // without the art or without digits).
    void playSkillAnime(int type, int value, const std::function<void()>& callback);
    void playAddScoreSkill(const engine::Vec2& at);
    void setSkillFillQuroFixNum(int quroId, int num, bool change);
    int getFixNumShown() const { return _fixNumShown; }

    // --- shuffle texts -----------------------------------------------------------------------
    void playShuffleText();
    void playShuffleText2(const std::function<void()>& callback);

    // --- missions ----------------------------------------------------------------------------
    void initMission();
    int getMissionState(size_t index) const;
    int getMissionNumber(size_t index) const;
    // The panel shows OK; never on a stage with a first-phase boss, whose phases end only
    // through the boss panel.
    bool isMissionOK(size_t index) const;
    // A stage mission counts (kind, character) and is not accomplished yet.
    bool isMissionOpenFor(int gimmickId, int quroId) const;
    // A deleted target flies to its mission; on arrival the mission counts it.
    void playCountQuroEff(int gimmickId, int quroId, int bossId, const engine::Vec2& at, bool isMissionDec);
    // The score bar's change to the second boss: the change animation, then the bar rebuilt
    // with that boss's hit points and move frequency.
    void playScoreBarChange(int bossId);

    // The score-up badge a play shows: its animation (empty: none), the level part it hides and
    // the fest tier whose part stays (0: the tier parts are left as they are).
    struct ScoreUpBadge {
        std::string anime;
        std::string hiddenPart;
        int festTier = 0;
    };
    static ScoreUpBadge scoreUpBadgeFor(bool fest, int level, int festBonus);
    const std::string& getScoreUpBadgeAnime() const { return _scoreUpBadgeAnime; }
    // The badge player (null: no badge or no art).
    anim::Player* getScoreUpBadge() const { return _scoreUpBadge; }
    // A stage-clear bonus takes its level off the badge: badgePart hides and its fade-out part
    // ("fadeout_" + badgePart) shows, played once from the start when playOnce is set.
    void playScoreUpBadgeFadeOut(const std::string& badgePart, bool playOnce);
    // The score-up badges (the item's, the fest's, the craft's) shown or put away whole: the small
    // currency header of a purchase stands in their row.
    void setScoreUpBadgesShown(bool shown);
    // The mission of (kind, character) shows OK (super-piece missions carry no count).
    void completeMission(int gimmickId, int quroId);
    void playMissionUnlock(int phase);
    bool isPhaseMissionAllOK() const;
    // The stage has a boss mission of phase 1.
    bool hasFirstPhaseBoss() const;
    bool areAllMissionsOk() const;
    // A counted target is still flying to its mission slot: the slot may yet turn OK.
    bool hasMissionTargetsInFlight() const { return _targetsInFlight > 0; }
    void checkPhaseAndDispatchEvent();

    // A dialog over everything the header shows (below 1000), centred; onClose may be empty.
    void openDialogToFront(BaseDialog* dialog, const std::function<void(EResultCode)>& onClose);

private:
    PuzzleHeaderUI() = default;
    void initLayout();
    void initFlags();
    void releaseClearAfterLastFlight();
    void playMoveAnime(const std::string& anime, int loop, int start, int end, const std::function<void()>& onEnd);
    void showMoves();
    void playMissionAnime(size_t index, int state, const std::function<void()>& onEnd);
    void onMissionArrival(size_t index, int gimmickId, bool isMissionDec);
    // The counted target's flight into its panel, landing with onMissionArrival; false when no
    // object could be made for it.
    bool flyMissionTarget(
        size_t index, int gimmickId, int quroId, int bossId, const engine::Vec2& at, bool isMissionDec);
    QuroBase* makeFlyingTarget(int gimmickId, int quroId, int bossId);
    engine::Vec2 missionPanelPosition(size_t index, bool boss, const engine::Vec2& fallback) const;
    void playBossOK();
    void rebuildScoreBarForBoss(int bossId);
    void initBossPanel();
    // The boss's number, move count and name on the panel.
    void showBossRecord(int bossId);
    void playSubBoss(const std::string& anime, const std::function<void()>& onEnd);
    // The boss image on cell map "ui_dummy_boss" of a part player of the boss panel (null: the
    // panel itself).
    void setBossIcon(const char* part, int bossId);
    int bossIdOfPhase(int phase) const;
    void initScoreUpBadge();
    void initCraftBadge();
    // The star challenges of a dinner stage and the button that lists them.
    void initDinnerChallenges();
    void setGaugeRate(float rate);
    void playFlag(int key, const std::string& anime);
    void updateSkillFillQuroFixNum();
    // An animation of the header's art, once; onEnd after it, or next frame without the art.
    void playOnce(anim::Player* player, const std::string& anime, const std::function<void()>& onEnd);
    // The shown score on the header's number; counting up to it, or at once.
    void showScoreNumber(bool deferred);
    // The mission's panel in a state, a new player each time; false without the art (or the
    // state's animation, logged), which leaves the end to the caller.
    bool showMissionPlayer(size_t index, int state, const std::function<void()>& onEnd);
    void replaceMissionAnmQuro(size_t index);

    anim::Player* _layout = nullptr;
    anim::Player* _headerLayout = nullptr;
    GaugeSprite* _gauge = nullptr;
    std::string _moveAnime;
    int _moves = 0;
    int _bossMoves = 0;
    int _moveStopCount = 0;
    int _shownScore = 0;
    int _bossHp = 0;
    int _shownStars = 0;
    bool _firstFlagByMissions = false;
    bool _bossStage = false;
    bool _extendedBoss = false;
    std::string _layoutAnime;
    anim::Player* _subBoss = nullptr;
    std::vector<std::string> _subBossAnimes;
    std::string _bossName;
    int _craftBadgeRank = 0;
    float _gaugeRate = 0.0f;
    std::vector<std::string> _flagAnimes;
    std::map<int, anim::Player*> _flagPlayers;
    std::vector<int> _flagKeys;
    std::vector<int> _missionStates;
    std::vector<anim::Player*> _missionPlayers;
    NumberSpriteCell* _scoreNum = nullptr;
    std::vector<int> _missionNumbers;
    int _targetsInFlight = 0;
    std::map<int, int> _bossIdByPhase;
    std::string _scoreUpBadgeAnime;
    // Retained: the badge hangs on the window's layout, which may go first.
    anim::Player* _scoreUpBadge = nullptr;
    anim::Player* _craftBadge = nullptr;
    int _fixNumQuroId = -1;
    float _fixNumElapsed = 0.0f;
    float _fixNumInterval = 0.0f;
    int _fixNumShown = 0;
    int _fixNumTarget = 0;
    // The header's listeners end with it.
    EventManager _events;
};
