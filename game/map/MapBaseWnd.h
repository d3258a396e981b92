// MapBaseWnd: the base window of every world map. It builds the menu shared by all maps (the
// currency header, footer and menu buttons, badges, the event-button column), ticks the map's
// one- and five-second clocks, draws and plays the stage buttons, scrolls the map and opens the
// stage dialogs. The map modes derive from it and answer its abstract operations.
//
//   initWithCode -> menu, buttons, listeners, badges   (window inactive, shop closed)
//   opened       -> update starts; branch on the create code -> activate; shop open
//   update       -> 1 s: day change, maintenance, event buttons, daily-mission time,
//                        "event_UpdateTime1Sec";  5 s: "event_UpdateTime5Sec"
//   stage tap    -> dispStageDialog -> close code -> reopen or close the map
//
// Main thread only.
#pragma once

#include "engine/extension/CCScrollView.h"
#include "game/map/MapRoles.h"
#include "game/ui/BasePurchaseWnd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class EventButtonInfo;
class EventData;
class GaugeSprite;
class NumberSpriteCell;
class Quro;
namespace anim {
class CustomSprite;
class Player;
} // namespace anim

class MapBaseWnd : public BasePurchaseWnd, public engine::extension::ScrollViewDelegate {
public:
    using Continuation = std::function<void()>;
    using TapAction = std::function<void()>;

    // An area page placed by a map mode: its player and a pop-up node hidden by the 5 s clock.
    struct AreaRecord {
        anim::Player* player = nullptr;
        engine::Node* popup = nullptr;
        // Where the area-lock sign (or the bridge) hangs; the own icon waits beside it.
        engine::Node* entrance = nullptr;
    };
    // Friends standing on one stage.
    struct mapIconInfo {
        anim::Player* player = nullptr;
        std::vector<std::string> playerIds;
    };

    // Stage-button animation types.
    enum StageAnimeType : int {
        STAGE_ANIME_REST_BEFORE = 0,
        STAGE_ANIME_REST_NOW = 1,
        STAGE_ANIME_OPEN = 2,
        STAGE_ANIME_FLAG_CHANGE = 3,
        STAGE_ANIME_TO_HIGH = 4,
        STAGE_ANIME_TO_RAINBOW = 5,
    };
    // The height of one area page of the normal map.
    static constexpr float kAreaPageHeight = 1334.0f;
    // How far one notch of a mouse wheel moves the map, in design points.
    static constexpr float kWheelStep = 120.0f;

    // --- slots overridden from the window and the engine, in slot order ---
    void update(float delta) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void setActive(bool value) override;
    bool hasChildWnd() override;
    void onAndroidBackKeyReleased() override;
    int getDialogZOrder() const override;
    engine::Node* getDialogParent() override;
    void opened() override;
    void closed() override;
    void setButtonsEnabled(bool enabled) override;

    // --- slots of the map, in slot order ---
    virtual std::string getMenuDataName() const { return {}; }
    virtual std::string getMenuAnimeName() const { return {}; }
    virtual std::string getFooterPartName() const { return {}; }
    virtual void onMapScrolled() { }
    virtual bool isAreaFullyCleared(int area) = 0;
    virtual int getStageButtonKind(int stageId) = 0;
    virtual float getAreaPositionY(int area) = 0;
    virtual engine::Size getAreaSize(int area) = 0;
    virtual void showAreaFriendIcons(int area) = 0;
    virtual void makeFriendIconData(engine::EventCustom* event) = 0;
    virtual void dispStageDialog(int stageId);
    virtual void hideAreaVideoNotice(int area);
    virtual std::string getEventId() const { return eventId; }
    virtual void setEventId(const std::string& value) { eventId = value; }
    virtual int getEventNo() const { return eventNo; }
    virtual void setEventNo(int value) { eventNo = value; }
    virtual int getMapType() const = 0;
    virtual std::string getStageButtonAnime(
        int type, int kind, std::map<std::string, int>& parts, int flagsShown, int flagsNow, bool gogoStage);
    virtual void playStageButtonUnlock(int stageId, const Continuation& continuation);
    virtual void makeMapUnlockButton(int area) { }
    virtual void setStageButtonsEnabled(bool enabled);
    virtual void onTutorialStep(int tutorialStepId) { }
    virtual int getStageFlagCount(int stageId) = 0;
    // The next playable and the highest cleared stage of the map's play mode, which the own icon
    // walks to and the companion's gauge points at.
    virtual int getModeNextPlayableStageId() const;
    virtual int getModeHighestClearedStageId() const;

    // --- the opening's chains, filled by the result and notice flows ---
    // After a stage: the result dialog and its follow-ups (MapBaseWndChain.cpp).
    virtual void dispResultDialog(ECreateCode code);
    virtual void dispFestResultDialog(ECreateCode code);
    // Notices when due; the continuation runs once either way. Whether they were due.
    bool dispNoticeIfDue(const Continuation& continuation);
    virtual void checkAndDispNotice(const Continuation& continuation);
    virtual void checkAndDailyMissionNotice(const Continuation& continuation);
    // Notices (MapBaseWndNotice.cpp).
    void checkAndDispLoginBonus(const Continuation& onDone);
    void dispDailyMissionDialog(const Continuation& onDone);
    void dispPowerDailyMissionAchievementDialog(const Continuation& onDone);
    void dispPackNoticeDialog(const std::string& packSaleId, const Continuation& onDone);
    void dispPackNoticeDialogs(const Continuation& onDone);
    virtual void checkAndChangeGreatFlagMode(const Continuation& continuation);
    virtual void checkAndPlayTutorial(const Continuation& continuation);
    // Whether a tutorial was started (MapBaseWndTutorial.cpp).
    virtual bool checkAndPlayMapUnlockTutorial(int mapId);
    virtual bool checkAndPlayMapUnlockAfterTutorial(int mapId);
    // A tutorial is due: not cleared and with a row in the tutorial table.
    static bool isTutorialDue(int tutorialId);
    void setUpButtonTutorial(int type) override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;
    anim::CustomSprite* getTutorialButtonPart(int type) override;
    // A map mode's own focus parts; none in the base.
    virtual anim::CustomSprite* getTutorialFocusPartForSubMap(int type) { return nullptr; }
    bool checkAndPlayDinnerOpenTutorial();
    // Closes the map towards an event whose start tutorial is still to be done.
    bool checkAndGoToEventTutorial();

    // --- the chain after a stage; every step runs its continuation exactly once ---
    // The code argument is not used.
    void openDinnerChallengeClearDialog(ECreateCode code, const Continuation& onDone);
    // Uses the window's own create code.
    void openResultDialog(ECreateCode code);
    void onResultDialogClosed(EResultCode result);
    void onFestResultDialogClosed(EResultCode result);
    void onCloseResultDialog(const Continuation& onDone);
    void onCloseFestResultDialog(const Continuation& onDone);
    virtual void playFlagOnStageBtn(const Continuation& onDone);
    void dispAreaComplete(const Continuation& onDone);
    virtual void dispGetUnlock(const Continuation& onDone);
    virtual void changeGreatFlagMode(int mapId, const Continuation& onDone);
    virtual void playGreatFlagTutorial(const Continuation& onDone);
    // Turns the map's stage buttons one after another, stepFrames apart (MapBaseWndGreatFlag.cpp).
    void playStageButtonGreatFlagMode(int mapId, const Continuation& onDone, int stepFrames);
    // The rainbow-challenge stages not yet cleared that have a button turn to their rainbow page,
    // all together; onDone runs when the effect of the smallest id ends (at once without any).
    void playStageButtonRainbowFlagMode(const Continuation& onDone);
    static constexpr int kRainbowEffectDelayFrames = 70;
    static constexpr int kRainbowTurnDelayFrames = 100;
    virtual void playMyIconMove(const Continuation& onDone);
    // The passed friends' presentation: the map scrolls to the player's icon, the map's own icons
    // hide while the presentation draws its own, and onDone runs once it has closed.
    void overtakeProc(const Continuation& onDone);
    virtual void moveBackFriendIcon(int mapId, int stageId, const Continuation& onDone);
    // Icons (MapBaseWndIcon.cpp).
    enum EIconAnime : int {
        ICON_WAIT = 0,
        ICON_WAIT_2 = 1,
        ICON_KEEP = 2,
        ICON_BACK = 3,
        ICON_REFUGE = 4,
        ICON_REFUGE_SHOWN = 5,
    };
    void playFriendsIcon(mapIconInfo* info, EIconAnime anime, const std::function<void(anim::Player*)>& onEnd);
    virtual void playMyIcon(anim::Player* icon, bool moving);
    void playMyIconWait();
    bool hasFriendIcon(int mapId, int stageId) const;
    // The stage whose friends' results a tap on the icon opens.
    int getFriendIconStage(const mapIconInfo* info) const;
    engine::Vec2 getIconPosition(int mapId, int stageId);
    // Where the own icon stands: over its stage, above the stage's flags once it holds some.
    engine::Vec2 getMyIconPosition();
    anim::Player* getMyIconPlayer() const { return myIconPlayer; }
    engine::Vec2 getAreaIconPosition(int mapId);
    engine::Vec2 getMapPosition(engine::Node* node);
    // The player's own picture on the own icon.
    virtual void updateMyIconPicture();
    virtual void effectAddOtomoQuro(const Continuation& onDone);
    // Whether the map mode answers "event_ResultNextButton" with an unlock flow; without one
    // the window becomes active again after posting it.
    virtual bool hasResultNextUnlockFlow() const { return false; }
    // The music after a stage, by the play mode.
    void restartMapMusic();
    // The screen-wide tap block of the gogo notices lifts after this long at the latest.
    static constexpr float kGogoBlockMaxSeconds = 10.0f;
    void liftGogoBlock();
    bool isGogoBlockActive() const { return gogoBlockActive; }
    void onExit() override;
    // Opens a dialog of the chain on top; without one the continuation runs at once.
    void openOrSkip(BaseDialog* dialog, const Continuation& onClosed);

    // --- the companion gauge's gain effect (MapBaseWndOtomo.cpp) ---
    void effectAddOtomoQuroGauge(anim::Player* gaugePlayer, GaugeSprite* bar, const Continuation& done);
    // The shown mission and count catch up with the current ones.
    void syncOtomoMission();
    // The gauge's shown mission and count take the reached ones when they differ (redrawn where drawn).
    void catchUpOtomoMission();
    // Draws the gauge of the state the mission is in; hideOnly leaves every part hidden.
    void dispOtomoMission(bool hideOnly, bool showFinished);
    // The gauge's texts and pictures; null for the time uses the gauge now shown.
    void updateOtomoMissionTime(anim::Player* gauge = nullptr);
    void showOtomoStageNumber(anim::Player* gauge);
    void showOtomoQuro(anim::Player* gauge);
    void showOtomoReward(anim::Player* gauge, bool visible);
    void showOtomoCount(anim::Player* gauge, int count, int target);
    void showOtomoCountOf(anim::Player* gauge);
    int otomoGaugeState = 0;
    int otomoStageId = 0;
    anim::Player* otomoGaugePlayer = nullptr;
    GaugeSprite* otomoGauge = nullptr;

    // --- the characters standing in the footer (MapBaseWndFooter.cpp) ---
    void makeFooterQuros();
    // Every footer character plays an animation kind (46 wait, 47 glow).
    void playFooterQuros(int animeKind, bool loop);
    std::vector<Quro*> footerQuros;
    // A touch on a footer button that takes no tap (locked, or no button in this edition) ends at
    // the footer: it never reaches the stage buttons or the map behind it.
    void guardFooterTouches();
    bool isFooterButtonAt(const engine::Vec2& location) const;

    // --- the rolling draw (MapBaseWndRolling.cpp) ---
    anim::CustomSprite* createRollingButton();
    std::string getRollingButtonName() const;
    void onTapRollingButton();
    void rollingAnimation();
    void openRollingResult(int index, anim::Player* lastPlayer);
    anim::Player* makeRollingPlayer();
    void playRollingSection(anim::Player* target, const std::string& name, int turn, int first, int last);
    void setUpRollingCut(anim::Player* target, const std::string& name);
    void setFooterQurosVisible(bool visible);
    void endRollingDraw();
    // The object picture of a draw result; empty for a commodity without one.
    static std::string getRollingRewardImage(int commodityId, int countOrId);

    // --- building ---
    // Opens a dialog among the map's menu, below the currency header.
    void openDialogOnMap(BaseDialog* dialog, const CloseCallback& callback);
    void setMenuVisible(bool visible);
    void openStageInfoOfNextStage();
    void refreshEventButtons(bool forceLayout);

    // --- stage buttons ---
    anim::Player* makeStageButton(int stageId, bool forceHighKind);
    void playStageButton(int stageId, int type, int kind, const Continuation& continuation);
    void playStageButtonOpenKind(int stageId, int type, const Continuation& continuation)
    {
        playStageButton(stageId, type, 1, continuation);
    }
    void showStageButton(int stageId, int kind) { playStageButton(stageId, STAGE_ANIME_REST_NOW, kind, nullptr); }
    void playStageButtonStarGet(int stageId, const Continuation& continuation);
    void setStageButtonNumber(
        anim::Player* target, const std::string& partName, int state, int stageNumber, const TapAction& tap);
    // A button whose tap is ignored when the touch dragged the map.
    anim::CustomSprite* makeButtonScroll(anim::Player* target, const std::string& partName, const TapAction& tap);

    // --- scrolling ---
    void scrollMap(int area, const Continuation& continuation, float pageFraction);
    engine::extension::ScrollView* createMapScrollView();
    engine::Vec2 getStageScrollOffset();
    void initMapScrollPosition();
    maprole::ScrollKind getScrollKind() const;
    // Scrolls to a stage of a map (stage -1: the map's area) and then runs the continuation.
    void scrollToStage(int mapId, int stageId, const Continuation& continuation);
    // The page fraction that scrollToStage hands to scrollMap.
    static float stageScrollFactor(int mapId, int stageId);

    // --- stage dialogs ---
    void dispTrialStageDialog(int stageId) { openStageDialog(maprole::StageDialogKind::Trial, stageId); }
    void dispFestStageDialog(int stageId) { openStageDialog(maprole::StageDialogKind::Fest, stageId); }
    void dispDojoStageDialog(int stageId) { openStageDialog(maprole::StageDialogKind::Dojo, stageId); }
    void dispCraftStageDialog(int stageId) { openStageDialog(maprole::StageDialogKind::Craft, stageId); }
    void openStageDialog(maprole::StageDialogKind kind, int stageId);

    // --- badges and buttons ---
    void updateGachaButtonBadge();
    void updateFriendBadge();
    void updateGiftBadge();
    void updateInviteBadge();
    void updateCloverBadge();
    void updateQurokatuTicketBadge();
    void updateNewQuroBadge();
    void updateCoinSaleBadge();
    void hideDailyMissionParts();
    void updateFreeItemButtons();
    void updateFooterButtons();
    void openDailyMission();

    // --- shortcuts ---
    void openFriendSearch();
    void closeAndOpenGacha();
    void openQurokatuListDialog();

    // --- event buttons ---
    EventButtonInfo* addEventButtonInfo(int kind, const std::string& name, int order, int64_t startTime,
        int64_t endTime, anim::Player* buttonPlayer, const std::function<void(anim::CustomSprite*)>& tap, int extra);
    // The happy-login variant: no server-time test, named "%03d" of the resource id.
    EventButtonInfo* addLoginBonusButtonInfo(int kind, int resourceId, int order, int64_t startTime, int64_t endTime,
        anim::Player* buttonPlayer, const std::function<void(anim::CustomSprite*)>& tap);
    void addBlankEventButton();
    bool hasEventButtonNamed(const std::string& name) const;
    EventButtonInfo* findEventButtonOfKind(int kind) const;
    // Takes the first button of the kind out of the column; whether there was one.
    bool removeEventButtonOfKind(int kind);
    // The button of one event of the event list; nothing for the kinds without a button.
    void addEventButton(const EventData* event);
    void layoutEventButtons();
    bool makeEventButtonPlayer(EventButtonInfo* button);
    void onClickRainbowFlagEventButton(anim::CustomSprite* sender);
    void onCloseRainbowFlagEventDialog(EResultCode result);
    // Builders; each reports whether it changed the column.
    virtual bool setGogoQuroMission();
    virtual bool setBeginnerMission();
    virtual bool setArcadeRevivalEventList();
    // The event list button's count of event maps done, written when it changes.
    void showArcadeRevivalCount(anim::Player* button, int complete, int total, bool reached);
    virtual bool setRainbowFlagEventButton();
    virtual bool setHappyLoginEvent();
    virtual bool setPowerDailyMissionButton();
    virtual bool setEventDataButtons();
    virtual bool setEventListButton();

    // --- members, in declaration order ---
    std::string layoutPartName = "layout";
    std::string hitAreaPartName = "button_hitarea";
    bool fastForward = false;
    anim::Player* rollingAnimePlayer = nullptr;
    std::map<int, anim::Player*> stageButtonPlayers;
    anim::Player* hitAreaPlayer = nullptr;
    bool footerEnabled = true;
    anim::Player* menuPlayer = nullptr;
    anim::Player* footerPlayer = nullptr;
    anim::Player* headerPlayer = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Node* mapLayer = nullptr;
    engine::Size contentSize { 0, 0 };
    anim::CustomSprite* rollingButton = nullptr;
    anim::Player* myIconPlayer = nullptr;
    int myIconStageId = 0;
    int myIconMapId = 0;
    // The event list button's count as drawn (done, open).
    std::pair<int, int> arcadeCountShown { -1, -1 };
    bool arcadeReachedShown = false;
    std::map<int, std::map<int, mapIconInfo*>> friendIcons;
    std::map<int, AreaRecord> areaRecords;
    Continuation pendingFollowUp;
    std::string eventId;
    int eventNo = 0;
    NumberSpriteCell* dailyMissionTimer = nullptr;
    bool giftBadgeLocked = false;
    int giftBadgeCount = 0;
    int inviteBadgeCount = 0;
    std::vector<int> areaMapIds;
    int areaCount = 0;
    bool areaBuildFlag = true;
    std::vector<EventButtonInfo*> eventButtons;
    int rainbowStageId = 0;
    float fiveSecondTimer = 0.0f;

protected:
    MapBaseWnd();
    ~MapBaseWnd() override;

    // The sound of the animation runtime's host, when one is registered.
    static void playSe(int id);
    // Runs the function later only while this window still exists.
    std::function<void()> guarded(const std::function<void()>& fn);
    // True once opened() has started the clocks.
    bool clocksRunning = false;
    bool gogoBlockActive = false;
    // The draw's section chain: its step and the characters drawn.
    void playRollingStep(int step);
    void onRollingAnswer();
    // Runs when the player's section has played; at once (next frame) when it lacks the animation.
    void whenRollingSectionEnds(anim::Player* target, const std::string& name, const std::function<void()>& next);
    std::vector<int> rollingQuros;
    engine::EventListenerCustom* gogoListener = nullptr;

private:
    void makeMenuButtons();
    void openAfterStage();
    void openAfterGiveUp();
    // Starts the event mode over on the event's map and remembers the event.
    static void enterEvent(const std::string& eventName);
    void registerListeners();
    void makeDailyMissionTimer();
    void checkDayOnBuild();
    bool removeEventButtonNamed(const std::string& name);
    // The tap action of an event button of the event list.
    std::function<void(anim::CustomSprite*)> makeEventTap(int kind, const std::string& eventName);
    // Guarded menu buttons act only while the footer is enabled and the window is active.
    anim::CustomSprite* makeGuardedButton(anim::Player* target, const char* part, const std::function<void()>& action);
};
