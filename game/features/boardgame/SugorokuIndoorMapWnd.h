// SugorokuIndoorMapWnd: the board-game map. A board of 25 squares in a vertical scroll, the own
// icon on its square, friends' icons, the treasure chest of the next lap reward, dice counters,
// the remaining time and the buttons that throw, buy dice and open the board's dialogs.
//
//   rollDice -> 154 (dispStatus 2) -> dice animation -> walks and square steps -> scroll -> idle
//
// A throw is one chain of continuations: every step calls the next exactly once, whatever a
// dialog or animation does, so the window always ends active again. Main thread only.
#pragma once

#include "game/map/MapWnd.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AnimFontData;
class EventSugorokuBoardBlockMast;
class NumberSpriteCell;
class ScrollBarView;
struct SugorokuFriendData;
struct SugorokuRewardData;

class SugorokuIndoorMapWnd : public IndoorMapWnd {
public:
    using Done = std::function<void()>;

    // Square parts of block indexes 0 to 24: blocks 1 and 25 share a part, as do 7 and 19.
    static const int kSquarePartTable[25];
    static constexpr int kNormalDice = 7000;
    static constexpr int kDiceLimit = 99;
    static constexpr int kMaxFriendIcons = 15;
    // A walk longer than this many steps (two laps) places the icon instead.
    static constexpr int kMaxWalkSteps = 50;

    static SugorokuIndoorMapWnd* create(ECreateCode code);

    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void opened() override;
    void update(float delta) override;
    std::string getMenuDataName() const override { return "ui_menu_sugoroku"; }
    std::string getMenuAnimeName() const override { return "map_sugoroku/map_sugoroku_1_board"; }
    std::string getFooterPartName() const override { return "menu_footer_sugoroku"; }
    int getMapType() const override { return 4; }
    int getStageFlagCount(int) override { return 0; }
    void dispStageDialog(int stageId) override;
    anim::CustomSprite* getTutorialFocusPartForSubMap(int type) override;
    void updateMyIconPicture() override { setMyIconPicture(); }

    // --- the board ---
    void initBoard();
    // The plates fixed over the board take the touches landing on them.
    void guardPlates();
    void setBoardBlock(const Done& done, bool instant);
    void setSquare(int index);
    // The square's cell name for a block; empty when the square shows no art.
    static std::string squareCellName(const EventSugorokuBoardBlockMast& block);
    engine::Vec2 getSquarePosition(int blockNumber) const;
    // The board's vertical offset that centres the square, clamped to the board.
    static float scrollOffsetFor(float visibleCentreY, float squareY);
    void scrollBoard(int blockNumber, const Done& done, bool instant, int frames);
    void updateLapReward();
    void initTreasure(int lapsLeft);
    void initMyIconWait();
    void initMyIcon();
    void setMyIconPicture();
    static void setIconLapCount(anim::Player* icon, int laps, bool own);
    void dispStageDialog(int stageId, const Done& done);
    void updateDiceCount();
    const EventSugorokuBoardBlockMast* getBoardBlockMast(int blockId) const;

    // --- buttons, timer, friends ---
    void initButton();
    void setEventAreaMissionButton();
    void updateAreaMissionBadge();
    void initFriendIconWait();
    // A stop stage still to play opens its dialog instead of a throw; whether it did.
    bool openPendingStopStage();
    void onDiceButton();
    void onStageButton();
    void onPlusButton();
    void onSpecialDiceButton();
    void openDiceShop();
    void openRanking();

    // --- the throw ---
    void rollDice(int diceCommodityId);
    void onRollAnswer(int resultCode, int diceCommodityId);
    void playMyIconMoveAndOpenRewardDialog(const Done& done);
    // The map's one-argument move stays callable beside this one.
    using IndoorMapWnd::playMyIconMove;
    void playMyIconMove(int target, const Done& done);
    void finishThrow();

    // --- square steps and reward lists ---
    void openResultRewardDialog(const Done& done);
    void openRewardDialog(int kind, int value, const Done& done);
    void openPointGetListDialog(const Done& done);
    void openRewardGetListDialog(const Done& done);
    void openGoalRewardDialog(const Done& done);
    void openSugorokuOpenSecondMapDialog(const Done& done);
    // Takes the reward entries of the types (negating them); the board points among them.
    static std::vector<SugorokuRewardData> takeRewards(std::initializer_list<int> types, int& points);

    // The goal of the lap a running number lies on.
    static int lapGoalOf(int runningNumber)
    {
        const int64_t goal = (std::max(runningNumber, 24) / 25) * int64_t { 25 } + 25;
        return static_cast<int>(std::min<int64_t>(goal, std::numeric_limits<int>::max()));
    }

    // --- observation ---
    int getMyIconBlockId() const { return myIconBlockId; }
    bool isRolling() const { return isDiceRolling != 0; }
    bool isEventEndedAtSetUp() const { return isEventEnded; }
    int getShownBoardMapId() const { return shownBoardMapId; }
    const std::vector<const EventSugorokuBoardBlockMast*>& getBoardBlocks() const { return boardBlocks; }
    const std::map<int, anim::Player*>& getFriendIcons() const { return friendIconByBlock; }
    const std::map<int, std::vector<SugorokuFriendData>>& getFriendsByBlock() const { return friendsByBlock; }
    anim::Player* getBoardPlayer() const { return boardPlayer; }
    anim::Player* getTreasurePlayer() const { return treasurePlayer; }
    engine::extension::ScrollView* getBoardScrollView() const { return boardScrollView; }
    bool hasEventEndOverlay() const { return eventEndPlayer != nullptr; }
    const std::string& getRemainingDayText() const { return remainingDayText; }
    const std::string& getEventArtName() const { return eventArtName; }

protected:
    SugorokuIndoorMapWnd();
    ~SugorokuIndoorMapWnd() override;

    // Hooks a test can take over: the board's sound effects and the dialogs a step opens.
    virtual void playBoardSe(int id) { playSe(id); }

private:
    // A close callback that runs only while this window still exists.
    CloseCallback guardedClose(const std::function<void(EResultCode)>& fn);
    // Opens a dialog of a step on top; without one the continuation runs at once, logged.
    void openStep(BaseDialog* dialog, const char* what, const Done& then);
    int64_t serverNow() const;

    anim::Player* boardPlayer = nullptr;
    int64_t eventEndDate = 0;
    NumberSpriteCell* missionTimeNumber = nullptr;
    std::unique_ptr<AnimFontData> remainingDayLabel;
    anim::Player* eventEndPlayer = nullptr;
    std::string eventArtName;
    std::vector<const EventSugorokuBoardBlockMast*> boardBlocks;
    int myIconBlockId = 0;
    int shownBoardMapId = 0;
    engine::extension::ScrollView* boardScrollView = nullptr;
    ScrollBarView* boardScrollBar = nullptr;
    // Friends shown by block: copies, so that a new answer never leaves a row dangling.
    std::map<int, std::vector<SugorokuFriendData>> friendsByBlock;
    std::map<int, anim::Player*> friendIconByBlock;
    int isDiceRolling = 0;
    bool isEventEnded = false;
    anim::Player* treasurePlayer = nullptr;
    std::string remainingDayText;
    bool mainTextureHeld = false;
};
