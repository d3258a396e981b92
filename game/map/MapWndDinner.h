// MapWndDinner: the world map of the dinner event. Its areas (map ids 100000 + n) are 750 x 1334
// pages stacked upwards like the normal map's, built three at a time around the scroll position.
// Areas, stages and progress come from DinnerInfo; an area opens all its stages together.
//
//   initWithCode -> menu (MapBaseWnd) -> footer, mission parts -> scroll view -> setUpMap
//                -> minimap button -> scroll position
//   lock sign tap / "next" into a locked area -> unlock dialog -> "/dinner/dinnerMapUnlock"
//                -> bridge and clouds -> every stage of the area opens
//
// Main thread only.
#pragma once

#include "game/map/MapBagButton.h"
#include "game/map/MapWnd.h"

#include <map>
#include <memory>
#include <vector>

class DinnerStageMast;
class MapMast;

class MapWndDinner : public MapWnd {
public:
    struct AreaNodes {
        anim::Player* page = nullptr;
        anim::Player* river = nullptr;
        anim::Player* cloud = nullptr;
        anim::Player* sign = nullptr;
        engine::Node* lockHolder = nullptr;
    };

    static constexpr int kAreaBase = 100000;
    static constexpr int kFirstArea = 100001;
    static constexpr int kStageSlots = 20;

    // Null when the window cannot be built.
    static MapWndDinner* create(ECreateCode code);

    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    std::string getMenuDataName() const override { return "ui_menu_main"; }
    std::string getMenuAnimeName() const override { return "map/map"; }
    std::string getFooterPartName() const override { return "menu_footer_menu_footer_1"; }
    void onMapScrolled() override;
    bool isAreaFullyCleared(int) override { return false; }
    int getStageButtonKind(int stageId) override;
    float getAreaPositionY(int area) override;
    engine::Size getAreaSize(int) override { return engine::Size(750.0f, kAreaPageHeight); }
    // Friends stand at their dinner stage; one on the bridge waits at the next area's entrance.
    void showAreaFriendIcons(int area) override;
    void makeFriendIconData(engine::EventCustom*) override;
    int getMapType() const override { return 3; }
    std::string getStageButtonAnime(
        int type, int kind, std::map<std::string, int>& parts, int flagsShown, int flagsNow, bool gogoStage) override;
    // A dinner area opens all its stages together; the single-stage step only goes on.
    void playStageButtonUnlock(int stageId, const Continuation& continuation) override;
    void makeMapUnlockButton(int area) override;
    int getStageFlagCount(int stageId) override;
    void dispGetUnlock(const Continuation& onDone) override;
    void playFlagOnStageBtn(const Continuation& onDone) override;
    bool hasResultNextUnlockFlow() const override { return true; }
    // Step 2007 brings the area-mission button out before its focus is shown.
    void onTutorialStep(int tutorialStepId) override;
    // Every step of the map's own points at the area-mission button.
    anim::CustomSprite* getTutorialFocusPartForSubMap(int type) override;
    void scrollViewDidScroll(engine::extension::ScrollView*) override { onMapScrolled(); }

    // The pages wanted with the content at height s for `count` dinner areas.
    static std::vector<int> wantedAreas(float s, int count);

    // The dinner stages of an area in table order, and the area of a stage (0 without a row).
    static std::vector<const DinnerStageMast*> stagesOfArea(int area);
    static int areaOfStage(int stageId);
    // The highest cleared dinner stage; 0 before any.
    static int newestClearedStage();
    // Every stage of the area has its three star challenges cleared (an area without stages: false).
    static bool isAreaAllStarCleared(int area);

    void setUpMap();
    void makeArea(int area, int unused);
    void releaseArea(int area);

    // --- unlock ---
    void dispUnlockDialog(int area);
    void onCloseMapUnlockDialog(EResultCode result, int area);
    // Sends the unlock (type 1-3); done runs after a successful answer, or at once when the
    // area is unlocked already. A failed answer closes the map towards the title.
    void reqMapUnlock(int area, int unlockType, const Continuation& done);
    void onMapUnlocked(int area);
    // Opens every stage button of the area; done runs once, also for an area without stages.
    void playMapButtonUnlock(int area, const Continuation& done);

    // --- reward bags ---
    void placeMapBags(int area);
    // The bag of a stage with a valid pouch; null without one.
    anim::Player* makeMapBag(int stageId);
    // The won bag of the stage just played opens; done runs after its list (at once without one).
    void dispOpenMapBag(const Continuation& done);
    // The bag kind of a pouch event: 2 the beginner bag; 1 when the event is not known.
    static int bagKind(int64_t pouchEventSeq);
    const std::map<int, std::unique_ptr<MapBagButton>>& getBags() const { return bags; }

    // --- minimap and area mission buttons ---
    void initButton();
    void openMinimap();
    anim::Player* getMinimapButton() const { return minimapButton; }
    // The area whose mission button shows for the content at height s; 0 past the last.
    static int missionAreaAt(float s, int count);
    void setAreaMissionButton(int area);
    void setAreaMissionButtonActive();
    void refreshAreaMissionButton();
    // An area mission of the area has reached its target unreceived; every one of them received
    // (true for an area without missions).
    static bool hasReceivableAreaMission(int area);
    static bool isAreaMissionAllCleared(int area);
    int getMissionArea() const { return missionArea; }
    // The way to the previous area's stage still short of three stars: the page of `area`
    // brings that stage's holder to mid-screen, then its stage dialog opens.
    void scrollToStageOfArea(int area, int stageId, const Continuation& then);

    const std::map<int, AreaNodes>& getAreaNodes() const { return areaNodes; }
    anim::Player* getUnlockSign() const { return unlockSign; }
    bool isBuilding() const { return building; }

protected:
    MapWndDinner() = default;
    ~MapWndDinner() override;

private:
    bool hasMapRecord(int area) const;
    std::vector<int> wantedPagesAt(float s) const override { return wantedAreas(s, areaCount); }
    bool hasAreaPageRecord(int area) const override { return hasMapRecord(area); }
    void makeAreaPage(int area) override { makeArea(area, 0); }
    void releaseAreaPage(int area) override { releaseArea(area); }
    void placeOwnIcon();
    void playUnlockPresentation(int area);

    std::vector<const MapMast*> mapRecords;
    std::map<int, AreaNodes> areaNodes;
    std::map<int, std::unique_ptr<MapBagButton>> bags;
    bool building = true;
    anim::Player* unlockSign = nullptr;
    anim::Player* minimapButton = nullptr;
    int missionArea = 0;
    // Plays the in/out/act step of the mission button on the menu part; onEnd after it (at once
    // when the animation is missing).
    void playMissionButtonAnime(
        const std::string& part, int area, const std::string& anime, bool loop, const Continuation& onEnd);
};
