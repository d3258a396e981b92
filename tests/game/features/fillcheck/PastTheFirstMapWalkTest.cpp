// The screens a player meets past the first map, read as the game fills them, in the language the
// run speaks: the second map with its minimap, its area missions and its companion's missions;
// the barrier before the third map while the second is not fully flagged (the unlock dialog and
// each of its ways: rubies, flags, friends) and once it is (the free unlock); the third map and
// its minimap; the event's map, its missions and its first stage's dialog; the dojo's hall above
// the maps once the last stage is cleared. Every screen is held to every rule of the fill check,
// the digits' least height too (a clock too small to read is a fault). Faults still open are
// listed in fill_faults_known.txt; pictures go to feature-walk/fillcheck/.
#include "tests/game/features/fillcheck/FillCheckWalk.h"

#include "game/features/dojo/DojoWnd.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MinimapDialog.h"

namespace {

using fillwalk::FillCheckWalk;

class PastTheFirstMap : public FillCheckWalk {
protected:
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
        lookWithDigits(screen, opened);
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

    // The map past the stages cleared so far, read with the dialogs it opens from its menu.
    void mapWithItsDialogs(const std::string& name, bool companion = true)
    {
        lookWithDigits(name, director->getRunningScene());
        readAndClose(name + ": minimap", "button_minimap_minimap_1");
        readAndClose(name + ": area missions", "button_mission_dummy");
        if (companion)
            readAndClose(name + ": companion missions", "button_common_info_1");
    }

    void secondMapAndItsBarrier();
    void eventMapAndItsStage();
    void dojoHall();
};

void PastTheFirstMap::secondMapAndItsBarrier()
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
        lookWithDigits("barrier", unlock);
        for (const auto& [screen, opener] : { std::pair<const char*, const char*> { "barrier: rubies", "button_num_ruby_change_2" },
                 { "barrier: flags", "button_all_unlock_stage" }, { "barrier: friends", "button_all_unlock_friend_1" } }) {
            if (openAndRead(screen, opener) != nullptr) {
                EXPECT_TRUE(closeDownTo(unlock)) << "the " << screen << " closed by touch";
            }
        }
        EXPECT_TRUE(closeDownTo(nullptr)) << "the barrier closed by touch";
    }
}

void PastTheFirstMap::eventMapAndItsStage()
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
    lookWithDigits("event map", director->getRunningScene());
    readAndClose("event map: missions", "button_mission_event_2");
    // The first stage button in sight, touched where its face is drawn.
    std::optional<engine::Rect> stage;
    for (const fillcheck::Item& item : readings["event map"].items)
        if (!stage && item.type == fillcheck::Item::Button && item.button.find("button_stage_") != std::string::npos)
            stage = item.box;
    if (!stage) {
        unreached.push_back("event stage dialog (no stage button in sight)");
        return;
    }
    const engine::Vec2 at = walk::toScreen(engine::Vec2(stage->getMidX(), stage->getMidY()));
    tapAt(at.x, at.y);
    if (BaseDialog* dialog = waitNewDialog({}, 900, true); dialog == nullptr) {
        unreached.push_back("event stage dialog (the stage's touch opened nothing)");
    } else {
        lookWithDigits("event stage dialog", dialog);
        EXPECT_TRUE(closeDownTo(nullptr)) << "the event stage dialog closed by touch";
    }
}

void PastTheFirstMap::dojoHall()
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
    lookWithDigits("dojo hall", director->getRunningScene());
}

TEST_F(PastTheFirstMap, EveryScreenPastTheFirstMapReadsAsTheGameFillsIt)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    std::vector<int32_t> achieved;
    for (int id = 1; id <= 3; ++id)
        server().getPlayerLogic().grantQuro(id, achieved);

    // The second map's first stage cleared.
    ASSERT_TRUE(server().debugClearStages(13, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    secondMapAndItsBarrier();

    // The second map fully flagged: its barrier opens free.
    ASSERT_TRUE(server().debugClearStages(16, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    if (BaseDialog* free = barrierDialog(3); free == nullptr) {
        unreached.push_back("free unlock of the third map (no dialog)");
    } else {
        EXPECT_NE(dynamic_cast<CompUnlockDialog*>(free), nullptr) << "a fully flagged map's barrier opens free";
        lookWithDigits("barrier: free unlock", free);
        EXPECT_TRUE(closeDownTo(nullptr));
    }

    // Every stage cleared: the third map, the event and the dojo.
    ASSERT_TRUE(server().debugClearStages(19, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    // (The companion's missions run over the second and third maps; their dialog was read above.)
    mapWithItsDialogs("third map", false);
    eventMapAndItsStage();
    if (findPart("button_normalmap_normalmap_1") != nullptr && tapPart("button_normalmap_normalmap_1", 10))
        runUntilInRealTime([this] { return mapStands(); }, 1500);
    leaveForMap("event map");
    dojoHall();

    std::string screens, missed;
    for (const std::string& s : looked)
        screens += "\n  " + s;
    for (const std::string& s : unreached)
        missed += "\n  " + s;
    std::cout << "[ fill     ] past the first map: " << looked.size() << " screens read, " << found.size()
              << " faults\n[ fill     ] screens:" << screens << "\n[ fill     ] not reached:" << missed << "\n";
    EXPECT_TRUE(unreached.empty()) << "screens not reached:" << missed;
    expectOnlyKnownFaults();
    // A mend landed beside this walk strikes its line; until then the line only says so.
    std::string gone;
    for (const std::string& k : knownFaults())
        if (!found.count(k) && std::find(looked.begin(), looked.end(), k.substr(0, k.find(" | "))) != looked.end())
            gone += "\n" + k;
    if (!gone.empty())
        std::cout << "[ fill     ] listed in " << ZQ2_KNOWN_FILL_FAULTS << " but no longer found; strike them:" << gone
                  << "\n";
}

// The dojo's stage dialog opens before the server draws which stage of the level is played, so
// it lists no missions: it says so in words, read clean where it stands.
TEST_F(PastTheFirstMap, TheDojoStageDialogSaysWhenItsMissionsAreDrawn)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    arriveOnTheMap();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(server().debugClearStages(19, 3));
    reenterMap();
    if (HasFatalFailure())
        return;
    dojoHall();
    ASSERT_TRUE(unreached.empty()) << unreached.front();
    BaseDialog* dialog = openAndRead("dojo stage dialog", "button_dojo_stage");
    ASSERT_NE(dialog, nullptr) << unreached.front();
    std::vector<std::string> words;
    for (const fillcheck::Item& item : readings["dojo stage dialog"].items)
        if (item.type == fillcheck::Item::Word)
            words.push_back(item.text);
    EXPECT_NE(std::find(words.begin(), words.end(), "ui_txt_dojo_missions"), words.end())
        << "no word says where the missions are";
    for (const std::string& f : found)
        EXPECT_EQ(f.find("ui_txt_dojo_missions"), std::string::npos) << f;
}

} // namespace
