// The road past the first map, as a player meets it, each screen on it read by `read` (the fill
// walk's rules by default; the truth walk matches its numbers besides): the second map with its
// minimap, its area missions and its companion's missions; the barrier before the third map while
// the second is not fully flagged (the unlock dialog and each of its ways: rubies, flags, friends)
// and once it is (the free unlock); the third map and its minimap; the event's map, its missions
// and its first stage's dialog; the dojo's hall above the maps once the last stage is cleared.
#pragma once

#include "tests/game/features/fillcheck/FillCheckWalk.h"

#include "game/features/dojo/DojoWnd.h"
#include "game/features/missions/EventAreaMissionDialog.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MinimapDialog.h"

namespace fillwalk {

class PastTheFirstMapWalk : public FillCheckWalk {
protected:
    explicit PastTheFirstMapWalk(const char* folder = "fillcheck")
        : FillCheckWalk(folder)
    {
    }

    // Reads a screen of the road; the fill walk holds it to its rules, the digits' least height too.
    virtual void read(const std::string& screen, engine::Node* root) { lookWithDigits(screen, root); }
    // On each map of the road once it stands, before its dialogs are read: what a walk reads there
    // besides (nothing for the fill walk).
    virtual void onMap(const std::string&) { }

    // Every screen read so far held to the least digit height as well.
    void lookWithDigits(const std::string& screen, engine::Node* root)
    {
        look(screen, root);
        for (const std::string& f : fillcheck::faultsOfDigits(readings[screen], screen))
            found.insert(f);
    }

    // Opens by its opener a dialog over what stands now and reads it; the dialog, or null (the
    // screen counted as not reached).
    BaseDialog* openAndRead(const std::string& screen, const std::string& opener)
    {
        BaseDialog* under = top();
        if (findPart(opener) == nullptr || !tapPart(opener, 10)) {
            unreached.push_back(screen + " (no " + opener + ")");
            return nullptr;
        }
        BaseDialog* opened = waitNewDialog(under);
        if (opened == nullptr) {
            unreached.push_back(screen + " (" + opener + " opened no dialog)");
            return nullptr;
        }
        read(screen, opened);
        return opened;
    }

    // A dialog opened over the map and read, then closed by touch down to the map.
    void readAndClose(const std::string& screen, const std::string& opener)
    {
        if (openAndRead(screen, opener) != nullptr) {
            EXPECT_TRUE(closeDownTo(nullptr)) << "the " << screen << " closed by touch";
        }
    }

    // The barrier before the map of that id as the map opens it on a touch of its sign; the
    // dialog once it takes touches, or null.
    BaseDialog* barrierDialog(int mapId)
    {
        auto* map = currentMap();
        if (map == nullptr)
            return nullptr;
        map->dispUnlockDialog(mapId);
        return waitNewDialog(nullptr);
    }

    static bool onScreen(const engine::Node* node)
    {
        return node != nullptr && walk::isShown(node)
            && walk::isOnScreen(walk::toScreen(node->convertToWorldSpace(engine::Vec2::ZERO)));
    }

    void pullMapDown()
    {
        const engine::Size size = director->getVisibleSize();
        const engine::Vec2 from = walk::toScreen(engine::Vec2(size.width / 2.0f, size.height * 0.8f));
        const engine::Vec2 to = walk::toScreen(engine::Vec2(size.width / 2.0f, size.height * 0.2f));
        dragAt(from.x, from.y, to.x - from.x, to.y - from.y);
        frames.steps(30);
    }

    // A stage button in sight on a read screen (the one nearest the window's middle, or the
    // first), touched where its face is drawn; the dialog it opens, or null with what failed.
    BaseDialog* touchStageInSight(const fillcheck::Reading& reading, bool nearestMiddle, std::string& failed)
    {
        const float middle = director->getVisibleSize().height / 2;
        const fillcheck::Item* stage = nullptr;
        for (const fillcheck::Item& item : reading.items) {
            if (item.type != fillcheck::Item::Button || item.button.find("button_stage_") == std::string::npos)
                continue;
            if (stage == nullptr
                || (nearestMiddle && std::abs(item.box.getMidY() - middle) < std::abs(stage->box.getMidY() - middle)))
                stage = &item;
            if (!nearestMiddle)
                break;
        }
        if (stage == nullptr) {
            failed = "no stage button in sight";
            return nullptr;
        }
        const engine::Vec2 at = walk::toScreen(engine::Vec2(stage->box.getMidX(), stage->box.getMidY()));
        tapAt(at.x, at.y);
        BaseDialog* dialog = waitNewDialog({}, 900, true);
        if (dialog == nullptr)
            failed = "a touch of " + stage->path + " opened nothing";
        return dialog;
    }

    // The map past the stages cleared so far, read with the dialogs it opens from its menu.
    void mapWithItsDialogs(const std::string& name, bool companion = true)
    {
        read(name, director->getRunningScene());
        onMap(name);
        readAndClose(name + ": minimap", "button_minimap_minimap_1");
        readAndClose(name + ": area missions", "button_mission_dummy");
        if (companion)
            readAndClose(name + ": companion missions", "button_common_info_1");
    }

    void secondMapAndItsBarrier();
    void eventMapAndItsStage();
    void eventMissionsInOneGroup(const std::vector<int>& ids);
    void dojoHall();
    // A new player with every stage cleared, in the dojo's hall: the hall, or null (with the
    // failure added) when it was not reached.
    DojoWnd* arriveInTheDojoHall();

    // The whole road from a new player on the map: false when it was cut off by a fatal failure.
    bool walkPastTheFirstMap();
};

inline void PastTheFirstMapWalk::secondMapAndItsBarrier()
{
    mapWithItsDialogs("second map");
    // The second map not yet fully flagged: the unlock dialog and each of its ways, with rubies
    // enough for the ruby way (the server and the client alike).
    const int rubies = MapUnlockDialog::getRubyPrice() + 30;
    EXPECT_TRUE(server().debugSetFreeRuby(rubies));
    player().setRuby(rubies, rubies);
    if (BaseDialog* unlock = barrierDialog(3); unlock == nullptr) {
        unreached.push_back("barrier before the third map (no dialog)");
    } else {
        read("barrier", unlock);
        for (const auto& [screen, opener] :
            { std::pair<const char*, const char*> { "barrier: rubies", "button_num_ruby_change_2" },
                { "barrier: flags", "button_all_unlock_stage" },
                { "barrier: friends", "button_all_unlock_friend_1" } }) {
            if (openAndRead(screen, opener) != nullptr) {
                EXPECT_TRUE(closeDownTo(unlock)) << "the " << screen << " closed by touch";
            }
        }
        EXPECT_TRUE(closeDownTo(nullptr)) << "the barrier closed by touch";
    }
}

inline void PastTheFirstMapWalk::eventMapAndItsStage()
{
    if (findPart("button_event_event_dummy_1") == nullptr || !tapPart("button_event_event_dummy_1", 10)) {
        unreached.push_back("event map (no event button)");
        return;
    }
    if (!runUntilInRealTime([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 1500)) {
        unreached.push_back("event map (did not open)");
        return;
    }
    closeDownTo(nullptr);
    frames.steps(60);
    read("event map", director->getRunningScene());
    if (auto* missions = dynamic_cast<EventAreaMissionDialog*>(openAndRead("event map: missions", "button_mission_event_2"))) {
        std::vector<int> ids;
        for (const auto& row : missions->getRows().missionList)
            if (row)
                ids.push_back(row->missionId);
        EXPECT_TRUE(closeDownTo(nullptr)) << "the event map: missions closed by touch";
        eventMissionsInOneGroup(ids);
    }
    // The boost characters, each slot with its rate badge and its boosted score.
    if (openAndRead("event map: boost", "button_main_event_boost_1") != nullptr) {
        EXPECT_TRUE(closeDownTo(nullptr)) << "the event map: boost closed by touch";
    }
    std::string failed;
    if (BaseDialog* dialog = touchStageInSight(readings["event map"], false, failed); dialog == nullptr) {
        unreached.push_back("event stage dialog (" + failed + ")");
    } else {
        read("event stage dialog", dialog);
        EXPECT_TRUE(closeDownTo(nullptr)) << "the event stage dialog closed by touch";
    }
}

// The sample's event missions stand one to a group. Put in one group, as an event may hold them,
// the list shows the group's first mission with the button that opens the group, and opened, each
// of them with the one that closes it again.
inline void PastTheFirstMapWalk::eventMissionsInOneGroup(const std::vector<int>& ids)
{
    std::vector<std::pair<EventAreaMissionMast*, int>> held;
    for (int id : ids)
        if (const EventAreaMissionMast* row = EventInfo::getInstance()->findEventAreaMission(id))
            held.emplace_back(const_cast<EventAreaMissionMast*>(row), row->missionGroupId);
    if (held.size() < 2) {
        unreached.push_back("event map: missions in one group (fewer than two missions)");
        return;
    }
    for (auto& [row, group] : held)
        row->missionGroupId = held.front().second;
    if (openAndRead("event map: missions in one group", "button_mission_event_2") != nullptr) {
        BaseDialog* list = top();
        if (findPart("button_mission_arrow_open_1") == nullptr || !tapPart("button_mission_arrow_open_1", 10)) {
            unreached.push_back("event map: missions in one group, opened (no button opens the group)");
        } else {
            runUntil([this] { return findPart("button_mission_arrow_close_1") != nullptr; }, 120);
            frames.steps(20);
            read("event map: missions in one group, opened", list);
        }
        EXPECT_TRUE(closeDownTo(nullptr)) << "the grouped missions closed by touch";
    }
    for (auto& [row, group] : held)
        row->missionGroupId = group;
}

inline void PastTheFirstMapWalk::dojoHall()
{
    for (int pulls = 0; pulls < 40 && !onScreen(findPart("button_dojo")); ++pulls)
        pullMapDown();
    if (!onScreen(findPart("button_dojo")) || !tapPart("button_dojo", 10)) {
        unreached.push_back("dojo hall (no dojo button in sight)");
        return;
    }
    if (!runUntilInRealTime([this] { return findActive<DojoWnd>() != nullptr; }, 1500)) {
        unreached.push_back("dojo hall (did not open)");
        return;
    }
    frames.steps(40);
    read("dojo hall", director->getRunningScene());
}

inline DojoWnd* PastTheFirstMapWalk::arriveInTheDojoHall()
{
    arriveOnTheMap();
    if (HasFatalFailure())
        return nullptr;
    if (!server().debugClearStages(19, 3)) {
        ADD_FAILURE() << "server().debugClearStages(19, 3)";
        return nullptr;
    }
    reenterMap();
    if (HasFatalFailure())
        return nullptr;
    dojoHall();
    if (!unreached.empty()) {
        ADD_FAILURE() << unreached.front();
        return nullptr;
    }
    DojoWnd* hall = findActive<DojoWnd>();
    if (hall == nullptr)
        ADD_FAILURE() << "the dojo's hall is not the active window";
    return hall;
}

inline bool PastTheFirstMapWalk::walkPastTheFirstMap()
{
    arriveOnTheMap();
    if (HasFatalFailure())
        return false;
    std::vector<int32_t> achieved;
    for (int id = 1; id <= 3; ++id)
        server().getPlayerLogic().grantQuro(id, achieved);

    // The second map's first stage cleared.
    if (!server().debugClearStages(13, 3)) {
        ADD_FAILURE() << "server().debugClearStages(13, 3)";
        return false;
    }
    reenterMap();
    if (HasFatalFailure())
        return false;
    secondMapAndItsBarrier();

    // The second map fully flagged: its barrier opens free.
    if (!server().debugClearStages(16, 3)) {
        ADD_FAILURE() << "server().debugClearStages(16, 3)";
        return false;
    }
    reenterMap();
    if (HasFatalFailure())
        return false;
    if (BaseDialog* free = barrierDialog(3); free == nullptr) {
        unreached.push_back("free unlock of the third map (no dialog)");
    } else {
        EXPECT_NE(dynamic_cast<CompUnlockDialog*>(free), nullptr) << "a fully flagged map's barrier opens free";
        read("barrier: free unlock", free);
        EXPECT_TRUE(closeDownTo(nullptr));
    }

    // Every stage cleared: the third map, the event and the dojo.
    if (!server().debugClearStages(19, 3)) {
        ADD_FAILURE() << "server().debugClearStages(19, 3)";
        return false;
    }
    reenterMap();
    if (HasFatalFailure())
        return false;
    // (The companion's missions run over the second and third maps; their dialog was read above.)
    mapWithItsDialogs("third map", false);
    eventMapAndItsStage();
    if (findPart("button_normalmap_normalmap_1") != nullptr && tapPart("button_normalmap_normalmap_1", 10))
        runUntilInRealTime([this] { return mapStands(); }, 1500);
    leaveForMap("event map");
    dojoHall();
    return true;
}

} // namespace fillwalk
