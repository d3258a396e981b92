// MainWnd: the window of one play. It lays the board out with its header, starts the game,
// answers the board's presentation calls, and at the end offers continues, sends the one stage
// result of the play and closes with a code the scene turns into the next scene.
//
//   opened -> board laid out -> start -> taps ... -> onGameEnd(110/111/112/113)
//     110/111: clear cut-in -> sendResultAndClose
//     112: failure cut-in -> continue offer -> bought: restart | declined: noContinueFunc
//     113: failure cut-in -> noContinueFunc -> sendResultAndClose(112)
//   pause (button, back key, background) while idle -> pause menu -> resume | give up | retry
//
// One end per play: a second game end, or a result after the first, is ignored (logged).
#pragma once

#include "game/puzzle/PuzzleBoardHost.h"
#include "game/ui/BasePurchaseWnd.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class GaugeSprite;
class HttpData;
class PuzzleHeaderUI;
class QuroBase;
class QuroCell;
struct PlayerQuroData;
class QuroMatrix;
namespace anim {
class CustomSprite;
class Player;
struct UserData;
} // namespace anim

class MainWnd : public BasePurchaseWnd, public PuzzleBoardHost {
public:
    // The character skill in use; cleared when a skill starts and when it ends.
    class ActiveSkillData {
    public:
        virtual ~ActiveSkillData() = default;
        virtual PlayerQuroData* getQuroData() const { return _quro; }
        virtual void setQuroData(PlayerQuroData* quro) { _quro = quro; }
        virtual QuroBase* getTarget() const { return _target; }
        virtual void setTarget(QuroBase* target) { _target = target; }
        virtual bool getSuccess() const { return _success; }
        virtual void setSuccess(bool success) { _success = success; }
        virtual int getResultValue() const { return _value; }
        virtual void setResultValue(int value) { _value = value; }
        virtual QuroCell* getResultCell() const { return _cell; }
        virtual void setResultCell(QuroCell* cell) { _cell = cell; }
        virtual std::vector<QuroCell*> getResultCells() const { return _cells; }
        virtual void setResultCells(const std::vector<QuroCell*>& cells) { _cells = cells; }
        void clear()
        {
            _quro = nullptr;
            _target = nullptr;
            _success = false;
            _value = 0;
            _cell = nullptr;
            _cells.clear();
        }

    private:
        PlayerQuroData* _quro = nullptr;
        QuroBase* _target = nullptr;
        bool _success = false;
        int _value = 0;
        QuroCell* _cell = nullptr;
        std::vector<QuroCell*> _cells;
    };

    static MainWnd* create(const CloseCallback& onClose);

    [[nodiscard]] bool init() override;
    void opened() override;
    void onExit() override;
    // A stage tutorial still running when the play closes ends with it.
    void close(EResultCode result) override;
    int getDialogZOrder() const override { return 7; }
    // The back key pauses, as the pause button does.
    void onAndroidBackKeyReleased() override;

    // --- game start ------------------------------------------------------------------------------
    // The moves-up cut-in (with a moves-up item) and the start jingle, then the callback.
    void playGameStart(const std::function<void()>& callback);
    // The mission cut-in; at its end the music, the start voice, the forced skill charge, and the
    // board starts taking taps.
    void playMissionDetail();
    // The stage's music by the mode, the event and the missions.
    void playBGM();

    // --- pause -------------------------------------------------------------------------------
    // Active, the board idle (playing or in a tutorial with nothing pending) and the play not
    // ending.
    bool canPause() const;
    // The theme of the board's background pictures by the play mode ("craft", the fest's
    // "extraId", the event id, "di%03d", "sugoroku" on a stop stage, else the map id "%03d").
    static std::string backgroundNameFor(int mode, int mapId, const std::string& eventId, bool stopStage);
    const std::string& getBackgroundName() const { return _backgroundName; }
    // The gimmicks the stage can show; the information button is there only when some are.
    static std::set<int32_t> getStageRelatedGimmicks();
    // The pause button, the back key and the app going to the background.
    void requestPause();
    void openPauseDialog();
    void openPauseGiveUpAskDialog(int giveUpCode);
    // The retry stage dialog of the play mode, with the currency bar over the play.
    void openStageInfoDialog();
    // The currency bar shown with the retry dialog, moved below the play's own header; the play's
    // top buttons it stands over are hidden until it goes, and shown again after.
    void lowerMapHeaderBelowPlayHeader();
    void showButtonsUnderMapHeader();

    // --- tutorials -----------------------------------------------------------------------------
    //   opened -> stage tutorial due? -> its board step's board -> startTutorial -> steps ...
    //     -> "event_TutorialEnd" -> the tutorial board flies off -> the stage's board -> start
    // A step played here holds the board in its tutorial state (taps by the step's rules).
    void playTutorial(int tutorialId) override;
    // The guide's centre (in the window's space, as the focus takes it) and focus scale for the
    // rows of a group; kinds 2 and 11 lay the tutorial's own board out first.
    void setUpMatrixGuide(int tutorialId, engine::Vec2& centre, engine::Vec2& scale, int group) override;
    // A board step: the focus over its group, taps restricted to it until the tap begins.
    void playMatrixGuide(int tutorialId) override;
    // 3001-3003 give the tutorial item of the slot; 3004 fills the skill gauge to use a skill.
    void setUpButtonTutorial(int code) override;
    anim::CustomSprite* getTutorialFocusPart(int code, int& sizeIndex) override;
    // The item steps end when the item has been used; every other step goes on at once.
    void finishTutorialStep(int code) override;

    // --- the end of a play ---------------------------------------------------------------------
    void onGameEnd(int code);
    void playGameEndSound(int code);
    void checkAndDoContinue();
    // No continue left on a board-game stop stage: the skip question, then the failure ending.
    void openSugorokuSkipDialog();
    void onCloseContinueDialog(EResultCode result);
    void onReceiveBuyCommodityResponse(HttpData* answer);
    void noContinueFunc();
    void sendResultAndClose(int code);
    void reqSetPlayStageResult(int code, const std::function<void()>& callback);

    // --- skills -------------------------------------------------------------------------------
    // Skill points live in the player data; a charge adds 2 and arms the buttons at 100.
    void chargeSkillPoint(bool force);
    // Plays the state's button animation; start (1) leads on to active (0), end (2) to wait (3).
    void setSkillButtonState(int state);
    const std::string& getSkillButtonAnime() const { return _skillButtonAnime; }
    std::size_t getSkillButtonCount() const { return _skillButtons.size(); }
    // Per deck slot: whether its no-skill badge shows.
    const std::vector<bool>& getNoSkillBadges() const { return _noSkillBadges; }
    void refreshNoSkillBadges();
    void setSkillBarEffectVisible(bool visible);
    bool isSkillBarLit() const { return _skillBarLit; }
    void setSkillGaugeRate(float rate);
    float getSkillGaugeRate() const;
    class GaugeSprite* getSkillGauge() const { return _skillGauge; }
    anim::Player* getFooterPartPlayer() const;
    anim::Player* getTurnFlagPlayer() const;
    int getSkillButtonState() const { return _skillButtonState; }
    int getSkillPhase() const { return _skillPhase; }
    void onTappedSkillButton(int slot);
    void useSkill(int slot);
    void onSkillTargetTapped(QuroBase* piece);
    void activateSkill();
    void applySkill();
    void finishSkill();
    // The skill overlay while a target is chosen; null when none is open.
    class SkillUseDialog* getSkillUseDialog() const;
    // A deleted deck character's charge: a sparkle flies from the piece (board position) to the
    // gauge's tip and charges there; nothing after the play's end or with a full gauge.
    void playSkillCharge(int quroId, const engine::Vec2& at);
    // The gauge's tip in window coordinates, for the current points.
    static engine::Vec2 getSkillGaugeTip();
    // Darkens every board object the predicate rejects and dims the event-point counter; the
    // stop undoes both.
    void startSelectableGuide(const std::function<bool(QuroBase*)>& selectable);
    void stopSelectableGuide();

    // --- puzzle items ---------------------------------------------------------------------------
    // Item phases: none, choosing a target, buying, using.
    enum ItemPhase { ItemNone = 0, ItemSelecting = 1, ItemBuying = 2, ItemUsing = 3 };
    // The footer's item buttons and badges by the stage's item switches; posts "event_UpdateItem".
    void updatePuzzleItemButton();
    // The owned count (plus extra) on the badge of a slot (0-2); hidden at 0.
    void updatePuzzleItemCountBadge(int slotIndex, int extra);
    int getItemBadgeCount(int slotIndex) const;
    // A tap on item button 1-3: the board waits for a target.
    void useItem(int slot);
    void onItemTargetTapped(QuroBase* piece);
    bool isItemTarget(QuroBase* piece) const;
    void showPuzzleItemAskDialog();
    void reopenPuzzleItemAskDialog();
    void openLackDialog(int priceType, const std::function<void()>& onBuy, const std::function<void()>& onCancel);
    void reqBuyItem();
    void reqUseItem(QuroBase* piece);
    void applyItem(QuroBase* piece);
    void cancelItem();
    int getItemPhase() const { return _itemPhase; }
    int getSelectedItemId() const;
    bool isItemFree(int slotIndex) const;
    bool isItemSlotEnabled(int slot) const;
    bool isItemSale() const { return _itemSale; }
    bool hasPendingItemTarget() const { return _pendingTarget != nullptr; }
    // The overlay while a target is chosen; null when none is open.
    class PuzzleItemUseDialog* getItemUseDialog() const;

    // --- presentation ---------------------------------------------------------------------------
    // A cut-in of "ui_puzzle" played once; onEnd after it, or at once (logged) when the
    // animation is missing, so no chain waits on art that is not there.
    void playCutIn(const std::string& animation, const std::function<void()>& onEnd);
    void playCutIn(const std::string& projectKey, const std::string& animation, const std::function<void()>& onEnd);
    // A section of a cut-in, frames start..end (end -1: the last frame).
    void playCutInSection(const std::string& projectKey, const std::string& animation, int start, int end,
        const std::function<void()>& onEnd);
    void playCutInLoop(const std::string& animation);
    // Takes the cut-in away when it is the one showing.
    void closeCutIn(const std::string& animation);
    // An effect over one piece, child "quro_effect" of the board; onEnd after it, or at once
    // (logged) without the art.
    void playQuroEffect(QuroBase* piece, const std::string& projectKey, const std::string& animation,
        const std::function<void()>& onEnd);
    const std::string& getLastCutIn() const { return _lastCutIn; }
    // The prompt over the board while a skill or item target is chosen: it plays in to its
    // "opened" label and stays there until closeTextEffect plays it out ("close" to "closed")
    // and removes it.
    void openTextEffect(const std::string& animation);
    // The skill intro shows the character that uses the skill, and its glow.
    void hangSkillIntroCharacter(anim::Player* intro, int quroId);
    void closeTextEffect(const std::string& animation);
    // The prompt shown now (child "text" of the text holder); null when none.
    anim::Player* getSelectTextPlayer() const;
    // The play has ended (a game end's chain runs or a continue has not yet restarted it).
    bool isPlayEnded() const { return _gameEnded; }

    // --- the skill animation: its cut-in's user data drive the board's skill steps -------------
    // Cut-in and background of "sk_%04d"; at the cut-in's end the closing step 999, then onEnd.
    void playSkillAnime(int quroId, const std::function<void()>& onEnd);
    // One user-data record of the skill cut-in (records whose first rectangle value is not 1
    // belong to someone else).
    void playSkillEffect(const anim::UserData* data);
    // An effect of a project over one piece, child childName of the board, removing itself at its
    // end (loop 0: for ever). Without the piece or the art nothing plays (logged).
    void playSkillPieceEffect(QuroBase* piece, const std::string& projectKey, const std::string& animation, int loop,
        const std::string& childName);
    // Command 21 or 31: an effect that moves along the skill's result cells, a step per frames.
    void playSkillEffectAction(int command, int frames);
    // Command 41: a chain laid over the result cells, a cell per frames; it stays until command
    // 42 or the end of the skill. Cells that do not all touch show no chain (logged).
    void playSkillEffectList(int frames);
    // Command 51: the digits of the coins the skill won; none (logged) for 0 or fewer.
    void playSkillEffectCoin();
    void removeEffectByName(const std::string& childName);
    void removeSkillEffectNodes();
    int getSkillEffectNodeCount() const { return static_cast<int>(_skillEffectNodes.size()); }

    // --- PuzzleBoardHost ------------------------------------------------------------------------
    void setMoves(int remaining) override;
    void setBossMoveCount(int count) override;
    void playMovesWarning() override { playLightMove(); }
    void stopMovesWarning() override { clearFooterLight(); }
    // The footer lights on "eff_light_eff_light_skill_1": the skill light once, the moving light
    // looping; both go when the part's children are removed.
    void playLightSkill();
    void playLightMove();
    void clearFooterLight();
    void playMoveStop() override;
    void playMoveAlarm() override;
    void playMoveBonus() override;
    void playShuffleText() override;
    void playNoShuffleText(Callback callback) override;
    void playMissionUnlock(int phase) override;
    void completeMission(int gimmickId, int quroId) override;
    void playClearScoreGauge() override;
    void playSe(int id) override;
    void playDeleteScore(int pieces, int score, const engine::Vec2& at) override;
    void removeAllPopups() override;
    // The board's pop-up calls in board positions, to the pop-up manager in the window's.
    void makePopup(const engine::Vec2& at) override;
    void playNormalScore(int value, const engine::Vec2& at, int delayFrames) override;
    void skipNormalScore() override;
    void playComboBonus(int percent, const engine::Vec2& at) override;
    void playBossBonus(int hits, int bonus, const engine::Vec2& at) override;
    void playAllsScoreAnime(int score, const engine::Vec2& at) override;
    void playAllsScoreAnime(int score) override;
    void setFallDirection(int direction) override;
    bool hasBossMission() const override;
    bool getTutorialStep(int& type, int& tutorialId) const override;
    // The delete-random skill's effects fly over the board on the window's effect layer.
    engine::Node* getScreenLayout() override { return _effectLayer; }

    // --- stage-end effects ---------------------------------------------------------------------
    // The fest score-up, then the score-up item, then the event points, then the result.
    void playClearChain(int code);
    // The fest score-up value of a fest play: the bonus its stage-play answer left in the event
    // state (0 in every other mode, where that field counts something else).
    int getFesScoreUpValue() const;
    // A clear bonus follows the clear: a score-up item, event points or the fest score-up.
    bool hasClearBonus() const;
    void playFestScoreUpEffect(const std::function<void()>& done);
    void playScoreUpItemEffect(const std::function<void()>& done);
    // Adds the points to the play's event points and plays the counter; null (done at once)
    // without event data of the event-point kind.
    anim::Player* playEventPoint(const std::string& animation, int points, const std::function<void()>& done);
    void setEventPointActive(bool lit);
    // Hides the layout's event-point and craft-point counters where the play has none.
    void hideUnusedCounters();
    void hidePlaceholders();
    void initBackground();
    void initInfoButton();
    // The header plus buttons: ruby, coin, clover and dinner-ticket shops over this window.
    void initPlusListeners();
    void openGimmickInfo();
    void playEventPointStageClear(const std::function<void()>& done);
    void playClearBonus(Callback callback, bool shown) override;
    void playSuperQuroBonus(Callback callback) override;
    // The serial-clear campaign's bonus for the count on the layout's "clearcp_bonus"; the
    // callback once at its end, or at once (logged) without the art.
    void playClearCpEffect(int count, Callback callback) override;
    void playMoveBonusLoop() override;
    void playMoveBonusComplete(Callback callback) override;
    void turnFlagAuto() override;
    void updateTurnArrow();
    // The turn button: only while the board waits for a tap, the pieces turn and a move is spent.
    void turnFlagManual();
    void playFooterTapiokaWait();
    // A collected event-point piece (911-915) flies to the counter and adds id - 910 points.
    void playEventPointGet(int gimmickId, const engine::Vec2& at);
    const std::string& getTurnArrow() const { return _turnArrow; }

    // Moves added during play: the footer light by the remaining moves and, unless the effect
    // type is 2 or 4, the added-moves cut-in.
    void onAddMoves(int moves, int effectType);

    // --- play counters and reactions -------------------------------------------------------------
    // The counters under the header by the play mode: craft points, the serial-clear campaign's
    // count, the board game's clear streak; and the listeners that refresh them.
    void initPlayCounters();
    void updateCraftPoint();
    // count below 1 hides the counter; cleared shows the cleared form. At most 999 is drawn.
    void updateClearCampaignCount(int count, bool cleared);
    void updateSugorokuClearCount();
    int getClearCampaignCount() const { return _clearCampaignCount; }
    // The shown craft points (0 before the first update).
    int getShownCraftPoint() const;
    // The board's events the window answers with an effect: appearing super pieces, the big
    // wave, the return to the foreground and the gardening-material drops.
    void initPlayReactions();
    // The drop effect of a material id; empty when it has none.
    static std::string gardenDropAnime(int materialId);
    // Asks the server for the drop; its answer plays the drop's effect at (x, y).
    void reqGetDropGardeningMaterial(int x, int y);
    // The added-moves cut-in with the number of moves in its two digit cells.
    void playMovePlus(int moves, const std::function<void()>& callback);
    // The mission cut-in of the stage: (animation, holder part).
    static std::pair<std::string, std::string> missionDetailForm(bool boss, bool dinner, bool second);
    // The stage's missions in the slots of the cut-in's holder part.
    void setMissionDetailSlots(const std::string& holderPart);
    // Every part of the window's players starts with a fresh program state.
    void resetPartShaders();

    int getReturnCode() const { return _returnCode; }
    QuroMatrix* getBoard() const { return _board; }
    PuzzleHeaderUI* getHeader() const { return _header; }
    int getHeaderZOrder() const;
    bool isFooterLightOn() const { return _footerLight; }
    bool hasMiniHeader() const { return _miniHeader; }
    bool isContinueDiscount() const { return _continueDiscount; }
    ActiveSkillData& getActiveSkillData() { return _activeSkill; }
    int getFallDirection() const { return _fallDirection; }
    int getResultSendCount() const { return _resultSendCount; }

protected:
    MainWnd() = default;
    ~MainWnd() override;

private:
    void setBoardState(int state);
    void onItemUseDialogClosed(EResultCode result);
    void finishItem();
    void startGame();
    // The stage's tutorial when it is to run before the game: null when none is due.
    const class TutorialMast* dueStageTutorial() const;
    // A stage tutorial's end: the tutorial board flies off, then the stage's board is laid out
    // and the game starts.
    void endStageTutorial();
    // The game itself: the start cut-ins, then the board takes taps.
    void beginPlay();
    void addMiniHeader();
    void removeMiniHeader();
    // The footer: its section by turn mode, the turn flag, the arrow, the skill gauge and buttons.
    void initFooter();
    void onFooterTapiokaStop();
    void setQuroButtonAnime(anim::Player* player, int quroId, const std::string& part);
    void setQuroToButton(anim::Player* player, const std::vector<int32_t>& deck);
    void setQuroToDummy(anim::Player* player, const std::vector<int32_t>& deck);
    void updateNoSkillBadges(anim::Player* player, const std::vector<int32_t>& deck);
    bool isSkillUsableNow(const PlayerQuroData* quro, int* reason) const;
    // Listens to the charges of deleted pieces.
    void initSkillCharge();

    anim::Player* _layoutPlayer = nullptr;
    anim::Player* _cutInPlayer = nullptr;
    engine::Node* _effectLayer = nullptr;
    engine::Node* _textHolder = nullptr;
    PuzzleHeaderUI* _header = nullptr;
    QuroMatrix* _board = nullptr;
    ActiveSkillData _activeSkill;
    std::vector<engine::Node*> _skillEffectNodes;
    // Item state: the chosen row, its slot's free use, the target and the piece waiting for a
    // purchase. The board stays in its item state while they are set, so no piece leaves.
    const class CommodityMast* _selectedItem = nullptr;
    int _selectedSlot = 0;
    int _freeIndex = -1;
    int _itemPhase = ItemNone;
    QuroBase* _itemTarget = nullptr;
    QuroBase* _pendingTarget = nullptr;
    bool _itemSale = false;
    bool _itemButtonsMade = false;
    std::string _backgroundName;
    bool _backgroundLoaded = false;
    bool _itemEnabled[3] = { false, false, false };
    bool _freeItems[3] = { false, false, false };
    int _itemBadgeCounts[3] = { 0, 0, 0 };
    std::string _lastCutIn;
    std::string _turnArrow;
    int _returnCode = 0;
    int _stateBeforePause = 1;
    int _fallDirection = 0;
    int _resultSendCount = 0;
    int _skillButtonState = 3;
    anim::Player* _turnFlagPlayer = nullptr;
    anim::CustomSprite* _turnButton = nullptr;
    anim::Player* _skillButtonPlayer = nullptr;
    class GaugeSprite* _skillGauge = nullptr;
    std::vector<anim::CustomSprite*> _skillButtons;
    std::string _skillButtonAnime;
    std::vector<bool> _noSkillBadges;
    bool _skillBarLit = false;
    int _skillPhase = 0;
    bool _continueDiscount = false;
    bool _miniHeader = false;
    engine::Node* _miniHeaderNode = nullptr;
    // The layout's parts hidden under the retry dialog's currency bar.
    std::vector<std::string> _buttonsUnderMapHeader;
    bool _footerLight = false;
    bool _openedOnce = false;
    bool _started = false;
    // The stage's tutorial this window started has not ended yet.
    bool _stageTutorialRunning = false;
    // The board has reported its end; later reports are ignored.
    bool _gameEnded = false;
    // The play's stage result is on its way; a second one is ignored.
    bool _resultSent = false;
    // Counters under the header.
    const class EventData* _clearCampaignEvent = nullptr;
    int _clearCampaignCount = -1;
    // Retained: the counter's host may be rebuilt by the part's next animation.
    class NumberSpriteCell* _craftPointCounter = nullptr;
};
