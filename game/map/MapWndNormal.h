// MapWndNormal: the normal world map. Its areas are 750 x 1334 pages stacked upwards in one
// vertical scroll: page 0 below area 1, areas 1..N, page 999 above area N with the dojo
// entrance. Only three pages exist at a time; scrolling builds the wanted ones and releases the
// rest.
//
//   initWithCode -> menu (MapBaseWnd) -> footer, mission parts -> scroll view -> setUpMap
//                -> minimap button -> scroll position
//   scroll       -> saved offset -> wanted pages -> mission button of the area in view
//
// Main thread only.
#pragma once

#include "game/map/MapWnd.h"

#include <map>
#include <utility>
#include <vector>

class MapMast;

class MapWndNormal : public MapWnd {
public:
    // The nodes of one built area page.
    struct AreaNodes {
        anim::Player* page = nullptr;
        anim::Player* river = nullptr;
        anim::Player* cloud = nullptr;
        anim::Player* sign = nullptr;
        engine::Node* bridgeHolder = nullptr;
        anim::Player* airship = nullptr;
    };

    static constexpr int kDojoButtonTag = 99999;
    // A page holds at most this many stage buttons.
    static constexpr int kStageSlots = 20;

    // Null when the window cannot be built.
    static MapWndNormal* create(ECreateCode code);

    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    std::string getMenuDataName() const override { return "ui_menu_main"; }
    std::string getMenuAnimeName() const override { return "map/map"; }
    std::string getFooterPartName() const override { return "menu_footer_menu_footer_1"; }
    void onMapScrolled() override;
    bool isAreaFullyCleared(int area) override;
    int getStageButtonKind(int stageId) override;
    float getAreaPositionY(int area) override { return static_cast<float>(area) * kAreaPageHeight - 934.0f; }
    engine::Size getAreaSize(int) override { return engine::Size(750.0f, kAreaPageHeight); }
    void showAreaFriendIcons(int area) override;
    void makeFriendIconData(engine::EventCustom*) override;
    int getMapType() const override { return 0; }
    int getStageFlagCount(int stageId) override;
    // Step 2007 brings the area-mission button out before its focus is shown.
    void onTutorialStep(int tutorialStepId) override;
    // Step 2011 points at the minimap button; every other step of the map at the mission button.
    anim::CustomSprite* getTutorialFocusPartForSubMap(int type) override;
    void scrollViewDidScroll(engine::extension::ScrollView*) override { onMapScrolled(); }

    // The pages wanted with the content node at height s, for N areas: {k-1, k, k+1} for the
    // first k in 1..N-1 with s < 400 + (k-1) x 1334, else {N-1, N, 999}.
    static std::vector<int> wantedAreas(float s, int areaCount);
    // The area whose mission button belongs to height s; 0 when none.
    static int missionAreaAt(float s, int areaCount);

    void setUpMap();
    void initButton();
    void makeArea(int area, int unused);
    void releaseArea(int area);
    void setAreaMissionButton(int area);
    void setAreaMissionButtonActive();
    void refreshAreaMissionButton();

    // The skip airship of the area holding the trial stages; null on other areas.
    anim::Player* makeSkipAirShip(int area);
    // The area the airship stands on for this opening.
    int getSkipAirShipArea() const;

    // --- area unlock ---
    void makeMapUnlockButton(int area) override;
    void dispUnlockDialog(int area);
    void onCloseMapUnlockDialog(EResultCode result, int area);
    // Sends the unlock of an area (type 1-4); done runs after a successful answer, or at once
    // when the area is unlocked already. A failed answer closes the map towards the title.
    void reqMapUnlock(int area, int unlockType, const Continuation& done);
    void onMapUnlocked(int area);
    anim::Player* getUnlockSign() const { return unlockSign; }

    const std::map<int, AreaNodes>& getAreaNodes() const { return areaNodes; }
    anim::Player* getMinimapButton() const { return minimapButton; }
    int getMissionArea() const { return missionArea; }
    bool isBuilding() const { return building; }

protected:
    MapWndNormal() = default;
    ~MapWndNormal() override;

private:
    bool hasMapRecord(int area) const;
    std::vector<int> wantedPagesAt(float s) const override { return wantedAreas(s, areaCount); }
    bool hasAreaPageRecord(int area) const override { return hasMapRecord(area); }
    void makeAreaPage(int area) override { makeArea(area, 0); }
    void releaseAreaPage(int area) override { releaseArea(area); }
    // The map id of a stage of the normal mode; 0 when it has no row.
    static int areaOfStage(int stageId);
    void placeOwnIcon();
    void makeDojoButton(float y);
    // While the dojo runs and its result waits to be seen, the ticker says so.
    void announceDojoResult();
    void refreshMinimapButton();
    // Opens the minimap; its choice scrolls the map or leaves for the dinner map.
    void openMinimap();
    void playUnlockPresentation(int area);
    // While the bridge is built and the clouds part, a line says in words that the area is open.
    void showAreaOpenedNotice(int area);
    void hideAreaOpenedNotice();

    std::vector<const MapMast*> mapRecords;
    std::map<int, AreaNodes> areaNodes;
    anim::Player* minimapButton = nullptr;
    int missionArea = 0;
    bool building = false;
    anim::Player* unlockSign = nullptr;
    engine::Node* areaOpenedNotice = nullptr;
};
