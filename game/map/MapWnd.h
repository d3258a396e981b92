// MapWnd and IndoorMapWnd: the two bases of the map modes. The outdoor maps (area pages in one
// vertical scroll) derive from MapWnd; the single-board maps from IndoorMapWnd, which answers the
// area-page slots neutrally.
#pragma once

#include "game/map/MapBaseWnd.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class HttpData;
class HttpInfo;
class MapMast;
class PlayerData;
struct PlayerMapUnlockLogData;
namespace anim {
class Player;
}

class MapWnd : public MapBaseWnd {
public:
    static constexpr int kStartArea = 0;
    static constexpr int kEndArea = 999;

    // Brings the built pages to those wanted at content height s: pages no longer wanted are
    // released; the start, the end and areas with a map record are made when newly wanted.
    void updateVisibleAreas(float s);
    const std::vector<int>& getBuiltAreas() const { return builtAreas; }
    // Rubies after paying a price free part first, as the server spends them: {total, free}.
    static std::pair<int, int> spendRubies(int total, int freeRubies, int price);
    // The price of the ruby unlock.
    static constexpr int kUnlockCommodityId = 2000;

protected:
    MapWnd() = default;
    ~MapWnd() override = default;

    // The height of the content node in the scroll, as the page thresholds read it.
    float contentHeight() const;
    // The paging of the maps that build their area pages on demand; the rest never page.
    virtual std::vector<int> wantedPagesAt(float) const { return {}; }
    virtual bool hasAreaPageRecord(int) const { return false; }
    virtual void makeAreaPage(int) { }
    virtual void releaseAreaPage(int) { }

    // The footer's leaderboard button and the menu without the event and mission parts, as the
    // normal and dinner maps open.
    void setUpAreaMapMenus();
    // The user-icon project, registered once a page needs it (the maps work without it).
    static void loadUserIconProject();
    // A friend's icon player on the map layer, made the first time its area shows.
    anim::Player* makeFriendIconPlayer();
    // Empties the friend-icon table, its icons off the map.
    void clearFriendIcons();
    // The friend-icon table made anew from the friend list: each friend other than the player and
    // without an overtake still to be told, at the area of its highest cleared stage (areaOfStage,
    // 0 when the stage has no row); a friend waiting at a locked area stands at the entrance of
    // the next stage's area (areaAfterStage) when that area has a record.
    void collectFriendIcons(const std::function<int(int)>& areaOfStage, const std::function<int(int)>& areaAfterStage);
    // The icons of a built page: on the entrance or a stage button of it, over the own icon with
    // its place-taken pose; hiddenAt tells a place where something else stands.
    void placeAreaFriendIcons(int area, const std::function<bool(int)>& hiddenAt);
    // A released page takes its friends' icons along; the lists stay for its next making.
    void removeAreaFriendIcons(int area);
    // The minimap button on the menu, shown once a second normal area is open; a tap runs onTap.
    anim::Player* makeMinimapButton(const std::function<void()>& onTap);
    // The unlock request of an area through send (with the tapped sign's taps stopped). A failed
    // answer closes the map towards the title; a good one pays the ruby price for type 2, then
    // applied and done run.
    using UnlockRequest = void (HttpInfo::*)(const std::function<void(HttpData*)>&, const PlayerMapUnlockLogData&);
    void sendAreaUnlock(int area, int unlockType, anim::Player* sign, UnlockRequest send,
        const std::function<void(PlayerData&)>& applied, const Continuation& done);
    // Takes the ruby unlock's price from the player as the server did and tells the ruby views.
    static void payUnlockRubies(PlayerData& owner);
    // The bridge built at the unlocked area's sign, its cloud away and the next area's cloud in
    // (nextCloud is asked once the first cloud has gone); then done.
    void playBridgeAndClouds(anim::Player* sign, anim::Player* cloud, const std::function<anim::Player*()>& nextCloud,
        const Continuation& done);

    std::vector<int> builtAreas;

    // The opening every outdoor map shares: the mode's area rows (returned), the map layer in the
    // scroll sized for all pages, the records of the start, every area and the end.
    std::vector<const MapMast*> layOutAreaPages();
    // Plays the animation once, then the continuation; a missing animation continues at once.
    static void playThen(anim::Player* target, const std::string& anime, const Continuation& next);
};

class IndoorMapWnd : public MapBaseWnd {
public:
    // The height of the one page of an indoor map.
    static constexpr float kIndoorPageHeight = 1624.0f;

    bool isAreaFullyCleared(int) override { return false; }
    int getStageButtonKind(int) override { return 0; }
    float getAreaPositionY(int) override { return 0.0f; }
    engine::Size getAreaSize(int) override { return engine::Size(750.0f, kIndoorPageHeight); }
    void showAreaFriendIcons(int) override { }
    void makeFriendIconData(engine::EventCustom*) override { }

    // Starts the event tutorial of group 900 with the id; false when there is none, another
    // tutorial runs or this one is finished.
    bool checkAndPlayEventTutorial(int tutorialId);

protected:
    IndoorMapWnd() = default;
    ~IndoorMapWnd() override = default;
};
