// MapWndEvent: the map of the running event. One area page, built once, carries the event stages
// released so far (up to 50), the event's treasure boxes, reward bags and great-flag box, and its
// own lock sign; the header counts the event points and a button leads back to the normal map.
//
//   initWithCode -> event data -> menu (MapBaseWnd) -> point counter -> scroll view -> setUpMap
//                -> normal-map button -> boost badges -> scroll position
//   great-flag change -> the scroll and the buttons' change side by side -> the closing animation
//
// Main thread only.
#pragma once

#include "game/api/EventGetRewardData.h"
#include "game/map/MapWnd.h"
#include "game/map/TreasureButton.h"
#include "game/ui/AnimFontData.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class EventData;
class EventRewardMast;
struct InfoBanner;

class MapWndEvent : public MapWnd {
public:
    static constexpr int kStageSlots = 50;
    static constexpr int kPointFullFrom = 999;

    // Null when the window cannot be built.
    static MapWndEvent* create(ECreateCode code);

    void update(float delta) override;
    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void close(EResultCode result) override;
    void opened() override;
    // Starts the event tutorial of group 900 with the id; false when there is none, another
    // tutorial runs or this one is finished.
    bool checkAndPlayEventTutorial(int tutorialId);
    std::string getMenuDataName() const override { return "ui_menu_main"; }
    std::string getMenuAnimeName() const override { return "map/map"; }
    std::string getFooterPartName() const override { return "menu_footer_menu_footer_1"; }
    void onMapScrolled() override;
    bool isAreaFullyCleared(int area) override;
    int getStageButtonKind(int stageId) override;
    float getAreaPositionY(int) override { return 0.0f; }
    engine::Size getAreaSize(int) override { return engine::Size(750.0f, 1624.0f); }
    // Friends stand at their event stage; beyond the stages held back by time, at the last one
    // this map has.
    void showAreaFriendIcons(int area) override;
    void makeFriendIconData(engine::EventCustom*) override;
    // With a flag challenge (type 32) the own icon carries the count of fully flagged stages.
    void playMyIcon(anim::Player* icon, bool moving) override;
    int getMapType() const override { return 1; }
    int getStageFlagCount(int stageId) override;
    int getModeNextPlayableStageId() const override;
    int getModeHighestClearedStageId() const override;
    void playFlagOnStageBtn(const Continuation& onDone) override;
    void changeGreatFlagMode(int mapId, const Continuation& onDone) override;
    void scrollViewDidScroll(engine::extension::ScrollView*) override { onMapScrolled(); }

    void setUpMap();
    void makeArea(int area, int unused);
    void initButton();
    // The event's area-mission button and its completion rate.
    void setEventAreaMissionButton();
    int getShownRate() const { return shownRate; }
    // The flare when an area mission's reward waits, the badge when every current one is received.
    void refreshEventMissionButton();
    bool hasReceivableAreaMission() const;
    bool isAllAreaMissionCleared() const;
    void placeBoostBadges();
    // The lock sign opens the event's news banner; nothing without one.
    void onLockSignTapped();
    const InfoBanner* findNewsBanner() const;
    // Fully flagged stages (more than 2 flags) of the event's area, and that area's stage count.
    std::pair<int, int> getFlagChallengeCount() const;
    // The great-flag box waits hidden for the area-completion flow when the stage just played
    // made every stage of the area fully flagged.
    bool isGreatFlagBoxDeployDue(int area) const;
    AnimFontData* getEventTimerFont() const { return eventTimerFont.get(); }
    void changeGreatFlagModeScroll(const Continuation& onDone);

    // --- the event's entries and reward rows ---
    const EventData* findEntry(int type) const;
    // Rows of the event with that sub id and box, in table order.
    std::vector<const EventRewardMast*> rewardRows(int subId, int boxId) const;
    const EventRewardMast* findReward(int subId, int boxId, int index) const;
    // Whether the entry of the sub id lists (box, index) among its received rewards.
    bool isRewardAlreadyGot(int subId, int boxId, int index) const;
    // 99 with "reOpenFlag" 1, else the days since the entry's start, the first day being 1.
    static int dayNumber(const EventData& entry);
    // The next reward index of a box: 0 without an entry of the type (or without rows for the box
    // on a first receipt); the first row's index before any receipt; else the highest received + 1.
    int getNextRewardIndex(int type, int boxId) const;

    // --- treasure objects ---
    anim::Player* makeTreasureBox(int boxId);
    anim::Player* makeTreasureBag(int boxId, int type);
    anim::Player* makeTreasureFlagBox(int id);
    void placeEventBags(anim::Player* page, const std::vector<const EventRewardMast*>& rows, int type);
    void refreshTreasureButtons();
    // The state functions of each kind, as the objects use them.
    int getTreasureBoxState(int boxId) const;
    int getTreasureBagState(int boxId, int type, int index) const;
    int getFlagBoxState() const;
    // Sends the reward request; done runs after its presentation (or the event-ended notice).
    void reqGetReward(const std::vector<EventGetRewardData>& targets, int type, const Continuation& done);

    const std::map<int, std::unique_ptr<TreasureButton>>& getTreasureButtons() const { return treasureButtons; }
    int getEventSubId() const { return eventSubId; }
    NumberSpriteCell* getPointNumber() const { return pointNumber; }
    int getShownPoint() const { return shownPoint; }
    int getGreatFlagCountdown() const { return greatFlagCountdown; }
    anim::Player* getAreaPage() const { return areaPage; }
    bool isBuilding() const { return building; }

    // The reward bags of the last event map, shared by every event map and emptied by each set-up.
    static std::vector<std::unique_ptr<EventGetRewardData>>& bagList();
    std::map<int, bool> unlockShown;

protected:
    MapWndEvent() = default;
    ~MapWndEvent() override;

private:
    void onGreatFlagStepDone(const Continuation& onDone);
    void applyPointState(int point);
    // Puts the reward on the object: a character on "ch", else the gift icon.
    void showReward(anim::Player* target, const EventRewardMast* row);
    void makeHitButton(TreasureButton* button);

    int eventSubId = 0;
    int greatFlagCountdown = 0;
    std::string areaDataKey;
    std::map<int, std::unique_ptr<TreasureButton>> treasureButtons;
    NumberSpriteCell* pointNumber = nullptr;
    int shownPoint = 0;
    anim::Player* areaPage = nullptr;
    bool building = false;
    // The rate last written on the mission button; -1 before the first.
    int shownRate = -1;
    std::unique_ptr<AnimFontData> eventTimerFont;
    void onFlagCountTapped();
    void deployGreatFlagBox(anim::Player* page, anim::Player* box);
};
