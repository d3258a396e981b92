// The map's tutorial check after the opening and after a stage: which tutorial the player's
// progress starts, and when the caller's chain goes on (at once, at the tutorial's end, at the
// option dialog's close, or never: the tutorial leads on). A tutorial without a row is not due.
#include "tests/game/map/MapTestSupport.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainRoles.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

// Tutorials as a plain table: rows says which ids exist, skipped which were skipped, and started
// lists what the map asked to start, in order. Starting one has no further effect; the test plays
// its end by dispatching the events itself.
class TutorialTable : public uirole::Tutorials {
public:
    // Tells only whether the id has a row; the step is left as the caller passed it.
    bool findTutorial(int id, uirole::TutorialStep&) const override { return rows.count(id) != 0; }
    void startTutorial(int id) override { started.push_back(id); }
    bool isSkippedTutorial(int id) const override { return skipped.count(id) != 0; }
    void endTutorial(bool) override { }
    void nextStep() override { }
    // Stays false even after a start, so a map opened for a case has no running tutorial to take
    // up.
    bool isPlaying() const override { return false; }
    bool getCurrentStep(uirole::TutorialStep&) const override { return false; }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool) override { }
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override { return nullptr; }
    void openReviewGuide(const std::function<void()>& done) override { done(); }

    std::set<int> rows;
    std::set<int> skipped;
    std::vector<int> started;
};

// The player's progress as one case sets it. The defaults describe a player who has just cleared
// stage 12, has map 4 as the last unlocked one and owns no characters, so a case changes only what
// it is about.
class ProgressDouble : public maprole::MapTutorials {
public:
    // Looks for the exact pair of trigger and value, and answers 0 for none: with {3, 12} set to
    // 50301, asking for trigger 3 and stage 11 gives 0.
    int findTutorialByTrigger(int trigger, int value) const override
    {
        const auto found = triggers.find({ trigger, value });
        return found != triggers.end() ? found->second : 0;
    }
    int getHighestClearedStageId() const override { return highest; }
    // Only the highest stage can have a record: by default stage 12 answers true and stage 11
    // false, and clearedRecord = false takes it from stage 12 too.
    bool hasClearedRecord(int stageId) const override { return stageId == highest && clearedRecord; }
    // Has to match the 4 in the trigger keys the test below writes for the unlock tutorials.
    int getLastUnlockedNormalMapId() const override { return 4; }
    bool hasOwnQuros() const override { return ownQuros; }
    // Only gacha 0 can have been drawn; a check that asked for another id would read 0 and miss
    // the "drawn before" case.
    int getGachaCount(int gachaId) const override { return gachaId == 0 ? gacha0 : 0; }
    bool needsTitleTutorial() const override { return needsTitle; }
    int getAccountLinkState() const override { return link; }
    void markTutorialDone(int tutorialId) override { marked.push_back(tutorialId); }

    std::map<std::pair<int, int>, int> triggers;
    // Has to match the 12 in the stage trigger key of the test below.
    int highest = 12;
    bool clearedRecord = true;
    bool ownQuros = false;
    int gacha0 = 0;
    bool needsTitle = false;
    int link = 0;
    std::vector<int> marked;
};

// A map that does not play the tutorial steps it is asked to.
class QuietMap : public TestMap {
public:
    // Follows TestMap's create, with the map type left at 0. It is needed because the inherited
    // one would make a TestMap, whose playTutorial is not silenced.
    static QuietMap* create(ECreateCode code, const std::string& menuKey)
    {
        auto* map = new QuietMap();
        map->menuKey = menuKey;
        if (!map->initWithCode(code)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    void playTutorial(int) override { }
};

// One line of the table: the progress to build, then the ids expected to start and the moment the
// chain is expected to go on. An id of 0 means that no such tutorial is triggered.
struct TutorialCase {
    const char* name;
    int code;
    // The stage tutorial of stage 12; the map-unlock (11) and after-unlock (12) ones of map 4.
    int stageTutorial;
    int unlockTutorial;
    int afterTutorial;
    // Ids missing from the tutorial table (every other named id has a row).
    std::set<int> missing;
    // Ids already done before the check. Most cases list 10101, since that tutorial comes before
    // the others while it is open.
    std::set<int> cleared;
    // Last change to the doubles, run after the rows and triggers are in place, so it can override
    // any default.
    std::function<void(ProgressDouble&, TutorialTable&)> setUp;
    // Compared as a whole and in order, so an empty list also proves that nothing was started.
    std::vector<int> started;
    // When the chain goes on: "now", "end" (tutorial end), "option" (option dialog closed), "never".
    const char* goesOn;
};

// Each case builds its own progress, runs the check once and then plays the events that can end a
// tutorial, counting after each how often the caller's chain has gone on. The count tells the
// moment, which is compared with the case's word for it.
TEST_F(MapTest, TutorialCheckStartsByIdAndGoesOnWhenItsTutorialSays)
{
    const auto none = [](ProgressDouble&, TutorialTable&) {};
    // The gacha lines show a replacement: stage 12 triggers 70301, but a player with own
    // characters gets 80101 and one who has drawn gets 70401. If the replacement has no row,
    // nothing starts and the chain goes on at once; 70301 is not taken up again.
    const std::vector<TutorialCase> cases = {
        { "failed stage", 103, 50301, 0, 0, {}, { 10101 }, none, {}, "now" },
        { "first tutorial", 101, 50301, 0, 0, {}, {}, none, { 10101 }, "never" },
        { "first tutorial without a row", 101, 0, 0, 0, { 10101 }, {}, none, {}, "now" },
        { "stage tutorial", 101, 50301, 0, 0, {}, { 10101 }, none, { 50301 }, "end" },
        { "stage tutorial done", 101, 50301, 0, 0, {}, { 10101, 50301 }, none, {}, "now" },
        { "stage tutorial without a row", 101, 50301, 0, 0, { 50301 }, { 10101 }, none, {}, "now" },
        { "no cleared record", 101, 50301, 0, 0, {}, { 10101 },
            [](ProgressDouble& p, TutorialTable&) { p.clearedRecord = false; }, {}, "now" },
        { "gacha: own characters", 101, 70301, 0, 0, {}, { 10101 },
            [](ProgressDouble& p, TutorialTable&) { p.ownQuros = true; }, { 80101 }, "end" },
        { "gacha: drawn before", 101, 70301, 0, 0, {}, { 10101 },
            [](ProgressDouble& p, TutorialTable&) { p.gacha0 = 1; }, { 70401 }, "end" },
        { "gacha: replacement without a row", 101, 70301, 0, 0, { 80101 }, { 10101 },
            [](ProgressDouble& p, TutorialTable&) { p.ownQuros = true; }, {}, "now" },
        { "gacha: first time", 101, 70301, 0, 0, {}, { 10101 }, none, { 70301 }, "end" },
        { "rolling without characters", 101, 90301, 0, 0, {}, { 10101 }, none, {}, "now" },
        { "rolling", 101, 90301, 0, 0, {}, { 10101 }, [](ProgressDouble& p, TutorialTable&) { p.ownQuros = true; },
            { 90301 }, "end" },
        { "daily mission", 101, 180101, 0, 0, {}, { 10101 }, none, { 180101 }, "never" },
        { "daily mission skipped", 101, 190101, 0, 0, {}, { 10101 },
            [](ProgressDouble&, TutorialTable& t) { t.skipped.insert(190101); }, { 190101 }, "end" },
        { "scroll tutorial", 101, 200301, 0, 0, {}, { 10101 }, none, { 200301 }, "never" },
        { "title not needed", 101, 250301, 0, 0, {}, { 10101 }, none, {}, "now" },
        { "title", 101, 250301, 0, 0, {}, { 10101 }, [](ProgressDouble& p, TutorialTable&) { p.needsTitle = true; },
            { 250301 }, "option" },
        { "account linked", 101, 300301, 0, 0, {}, { 10101 }, [](ProgressDouble& p, TutorialTable&) { p.link = 1; }, {},
            "now" },
        { "account link", 101, 300301, 0, 0, {}, { 10101 }, none, { 300301 }, "option" },
        { "map unlock", 101, 0, 201101, 201201, {}, { 10101 }, none, { 201101 }, "never" },
        { "after map unlock", 101, 0, 201101, 201201, {}, { 10101, 201101 }, none, { 201201 }, "end" },
        { "map unlock without rows", 101, 0, 201101, 201201, { 201101, 201201 }, { 10101 }, none, {}, "now" },
    };
    uitest::FixedClock clock(1000);
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialTable table;
        ProgressDouble progress;
        // Three ids are added in every case because the check can start them without a stage or
        // map trigger: 10101 first of all, 80101 and 70401 in place of 70301. For "gacha: own
        // characters" the table holds these and 70301; for the case without the replacement's row,
        // 80101 stays out.
        for (int id : { 10101, c.stageTutorial, c.unlockTutorial, c.afterTutorial, 80101, 70401 })
            if (id != 0 && c.missing.count(id) == 0)
                table.rows.insert(id);
        // A trigger is written only for a real id; the three keys use the stage and map that
        // ProgressDouble reports, 12 and 4.
        if (c.stageTutorial != 0)
            progress.triggers[{ 3, 12 }] = c.stageTutorial;
        if (c.unlockTutorial != 0)
            progress.triggers[{ 11, 4 }] = c.unlockTutorial;
        if (c.afterTutorial != 0)
            progress.triggers[{ 12, 4 }] = c.afterTutorial;
        c.setUp(progress, table);
        // Both roles are registered before the map is made, so its opening already meets this
        // case's doubles.
        uirole::setTutorials(&table);
        maprole::setMapTutorials(&progress);
        // Clears what the previous case marked as done. The second case depends on it: the first
        // one marks 10101 cleared, and the second expects 10101 to start.
        freshState();
        for (int id : c.cleared)
            TutorialInfo::getInstance()->addCleared(id);

        QuietMap* map = QuietMap::create(static_cast<ECreateCode>(c.code), menuKey);
        root->addChild(map);
        // The chain that checks arrives with the map held inactive (after a result).
        map->setActive(false);
        // Counts how often the chain goes on; the lambda holds it by reference, so it must outlive
        // the events dispatched below.
        int runs = 0;
        map->checkAndPlayTutorial([&runs] { ++runs; });
        // Checked before any event is sent: the tutorial has to be started by the call itself.
        EXPECT_EQ(table.started, c.started);
        // The daily missions' lesson ends the chain and waits for its button: the map takes it.
        if (c.stageTutorial == 180101) {
            EXPECT_TRUE(map->isActive()) << "the lesson's button can never act";
        }
        const int now = runs;
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        // The tutorial's end is sent first, alone. A case marked "option" must not react to it,
        // since its chain waits for the option dialog.
        events->dispatchCustomEvent("event_TutorialEnd", nullptr);
        const int afterEnd = runs;
        events->dispatchCustomEvent("event_CloseDialogOption", nullptr);
        // The end is sent a second time to catch a chain that would run again; the check below
        // allows one run in all.
        events->dispatchCustomEvent("event_TutorialEnd", nullptr);
        const int afterAll = runs;
        // Picks the earliest count that had reached 1. For "title" the counts are 0, 0 and 1,
        // which reads "option"; for "stage tutorial" they are 0, 1 and 1, which reads "end"; three
        // zeros read "never".
        const std::string goesOn = now == 1 ? "now" : afterEnd == 1 ? "end" : afterAll == 1 ? "option" : "never";
        EXPECT_EQ(goesOn, c.goesOn);
        EXPECT_LE(afterAll, 1) << "the chain goes on once";
        // The map goes first, while its roles still answer. The doubles are locals of the loop
        // body, so their global pointers are cleared before the body ends.
        map->removeFromParent();
        maprole::setMapTutorials(nullptr);
        uirole::setTutorials(nullptr);
    }
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// A player with nothing cleared and no tutorial due; only the ownership of characters can be
// switched by the test.
class OwnQuros : public maprole::MapTutorials {
public:
    int findTutorialByTrigger(int, int) const override { return 0; }
    int getHighestClearedStageId() const override { return 0; }
    bool hasClearedRecord(int) const override { return false; }
    int getLastUnlockedNormalMapId() const override { return 0; }
    bool hasOwnQuros() const override { return own; }
    int getGachaCount(int) const override { return 0; }
    bool needsTitleTutorial() const override { return false; }
    int getAccountLinkState() const override { return 0; }
    void markTutorialDone(int) override { }
    bool own = false;
};

// Checks the part a step type points at and the part whose button it enables. For the footer types
// these are the same, until the player owns characters.
TEST_F(MapTest, ButtonTutorialsFocusTheirPartsAndEnableTheirButtons)
{
    OwnQuros progress;
    maprole::setMapTutorials(&progress);
    TestMap* map = makeMap();
    ASSERT_NE(map->footerPlayer, nullptr);
    // Step types with the footer part each one belongs to; the loop checks every pair against the
    // map's real footer.
    const std::pair<int, const char*> footer[] = {
        { 2004, "button_all_foot_gacha_1" },
        { 2005, "button_all_foot_gift_1" },
        { 2009, "button_all_foot_option" },
        { 2010, "button_all_foot_otoku_1" },
        { 2003, "button_all_foot_quro_1" },
    };
    for (const auto& [type, part] : footer) {
        // Reset for each type, so the 2 expected below must have been written by this very call.
        int size = 0;
        anim::CustomSprite* focus = map->getTutorialFocusPart(type, size);
        // Needed beside the comparison below, which would also hold if the focus and the footer
        // part were both null.
        EXPECT_NE(focus, nullptr) << type;
        EXPECT_EQ(focus, map->footerPlayer->getPart(part)) << type;
        EXPECT_EQ(size, 2);
        EXPECT_EQ(map->getTutorialButtonPart(type), focus) << type;
    }
    // With own characters the focus moves to them; the button to enable stays the footer's.
    progress.own = true;
    int size = 0;
    EXPECT_NE(map->getTutorialFocusPart(2003, size), map->footerPlayer->getPart("button_all_foot_quro_1"));
    EXPECT_EQ(map->getTutorialButtonPart(2003), map->footerPlayer->getPart("button_all_foot_quro_1"));
    // This type is found on the menu's player, not on the footer's like the ones above.
    EXPECT_EQ(map->getTutorialFocusPart(2006, size), map->menuPlayer->getPart("button_mission_mission_daily_1"));
    EXPECT_EQ(map->getTutorialFocusPart(4242, size), nullptr) << "the map mode's own lookup";
    // The double is a local of this test, so the pointer is cleared before it goes out of scope.
    maprole::setMapTutorials(nullptr);
}

// The gift box tutorial shows the map's gift count on the gift badge, hidden without gifts.
TEST_F(MapTest, GiftBoxTutorialShowsTheGiftCountOnTheBadge)
{
    // The menu with a gift badge that holds its number part.
    std::string menu = menuProject();
    // Changes the first match only. A text that is not found is reported and leaves the menu as it
    // is; the assertion returns from the lambda, not from the test, so the lines after the call
    // still run.
    const auto replace = [&menu](const std::string& from, const std::string& to) {
        const size_t at = menu.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        menu.replace(at, from.size(), to);
    };
    // The badge takes three matching edits: the part's declaration names the animation it plays,
    // its initial state carries instance data in place of a cell, and the pack with that animation
    // is added. They belong together, as the first refers to the pack added by the last.
    replace(R"({"name": "badge_new_gift", "parent": "root"})",
        R"({"name": "badge_new_gift", "parent": "root", "type": 3, "instance": "badge/badge"})");
    replace(R"("badge_new_gift": {"cell": "menu_btn/button"})",
        R"("badge_new_gift": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}})");
    // The new pack goes to the front of the list, and the comma at its end joins it to the packs
    // already there, so the list must not be empty.
    replace(R"("packs": [)", R"("packs": [{"name": "badge", "parts": [{"name": "root"},
        {"name": "text_anc_info", "parent": "root"}], "animations": [{"name": "badge", "fps": 30, "frames": 10,
        "labels": [], "initial": {"text_anc_info": {"cell": "menu_btn/button"}}}]}, )");
    // Replacing the fixture's key makes every makeMap below build on this menu.
    menuKey = registry()->addData(project("ui_menu_gift", menu));
    // Tries the font once before the loop; a null label means it cannot be loaded here, and then
    // only the badge's visibility is checked.
    const bool hasFont = engine::Label::createWithTTF("a", "fonts/TT_SPSeurat-EB.ttf", 20) != nullptr;
    // No gifts, one digit and four digits: 0 must hide the badge, and 1250 must appear as "1250",
    // without a separator.
    for (const int gifts : { 0, 3, 1250 }) {
        SCOPED_TRACE(gifts);
        TestMap* map = makeMap();
        ASSERT_NE(map->footerPlayer, nullptr);
        // The count has to be in place before setUpButtonTutorial, which puts it on the badge.
        map->giftBadgeCount = gifts;
        map->setUpButtonTutorial(2005);
        EXPECT_EQ(partShown(map->footerPlayer, "badge_new_gift"), gifts > 0);
        anim::Player* badge = map->footerPlayer->getPartPlayer("badge_new_gift");
        ASSERT_NE(badge, nullptr);
        // The label is looked up by name below the number part. If there is none, the cast gives
        // null, which is accepted only when the font is absent.
        auto* label = dynamic_cast<engine::Label*>(badge->getPart("text_anc_info")->getChildByName("label"));
        // Without the game font no label is made; the count is checked where one loads.
        if (hasFont) {
            ASSERT_NE(label, nullptr);
            // Without gifts the label is expected to hold no text, not "0".
            EXPECT_EQ(label->getString(), gifts > 0 ? std::to_string(gifts) : std::string());
        }
        // Takes this map out of the scene, so that the next count is shown by a newly made one.
        map->removeFromParent();
    }
}
} // namespace
} // namespace maptest
