// Footer badges and button availability, and the guarded menu buttons.
#include "tests/game/map/MapTestSupport.h"

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCUserDefault.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ConfigInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/TutorialInfo.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

class BadgeMenuTest : public MapTest {
protected:
    // The footer's buttons stand apart in a running scene that touches reach.
    void SetUp() override
    {
        MapTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The menu layout is replaced by one whose footer buttons lie apart, so that a touch meets
        // one button only. The old data goes first because the new one is added under the same
        // key, before any map is built from it.
        registry()->removeData(menuKey);
        ASSERT_EQ(registry()->addData(project(menuKey,
                      spreadParts(menuProject(),
                          { "button_all_foot_gift_1", "button_all_foot_gacha_1", "button_all_foot_option",
                              "button_all_foot_quro_1", "button_all_foot_search_1", "button_all_foot_otoku_1" },
                          100, 200))),
            menuKey);
        enterTouchScene();
    }
    void TearDown() override
    {
        // The config is a singleton: a switch left on, such as QURO_KATU or FREE_ITEM, would reach
        // the next test.
        ConfigInfo::getInstance()->clear();
        MapTest::TearDown();
    }
    void clearTutorial(int id) { state->getTutorialInfo()->addCleared(id); }
    // The value tells the listeners which badge is meant, not its count; the tests use 1 for gifts
    // and 2 for friends. Callers pass the address of a local, which lives through the call.
    static void post(const char* name, engine::Value* value = nullptr)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, value);
    }
    // Gives the parts that show as a set, so that a comparison catches a missing badge as well as
    // one too many, whatever their order.
    std::set<std::string> shownOf(TestMap* map, const std::vector<std::string>& parts)
    {
        std::set<std::string> shown;
        for (const std::string& p : parts)
            if (partShown(map->footerPlayer, p))
                shown.insert(p);
        return shown;
    }
};

// One row of the gacha table: the state before the map is built and the exact set of badges
// expected after it.
struct GachaCase {
    bool tutorial;
    std::vector<maprole::GachaLineup> lineups;
    std::set<int> sales;
    std::set<std::string> shown;
};

TEST_F(BadgeMenuTest, GachaBadgesFollowLineupsSalesAndTheTutorial)
{
    // Marks character 6 as already displayed. That is why a lineup of type 1 with character 6
    // shows no new badge while one with character 5 does. The mark is set once and has to outlast
    // the freshState() calls between the rows.
    engine::UserDefault::getInstance()->setBoolForKey("NewlyGachaQuroDisplay_6", true);
    // tutorial 70301 cleared, lineups (type, character), running sale targets, badges shown
    const std::vector<GachaCase> cases = {
        { false, { { 3, 0 } }, { 7 }, {} },
        { true, { { 2, 0 }, { 1, 5 } }, {}, { "badge_event_gacha" } },
        { true, { { 1, 5 } }, {}, { "badge_new_gacha" } },
        { true, { { 1, 6 } }, {}, {} },
        { true, { { 3, 0 } }, {}, { "badge_event_gacha", "badge_fev" } },
        { true, {}, { 11 }, { "badge_sale_gacha" } },
        { true, { { 1, 6 } }, { 14 }, {} },
    };
    // All four badges are looked at in each row. With lineups { 2, 0 } and { 1, 5 } only the event
    // badge is expected, so the new badge must give way to it.
    const std::vector<std::string> badges = { "badge_event_gacha", "badge_new_gacha", "badge_fev", "badge_sale_gacha" };
    for (const GachaCase& c : cases) {
        if (c.tutorial)
            clearTutorial(70301);
        // Lineups and sales go in before makeMap(), since the badges are read right after the
        // build with no update call between.
        features.lineups = c.lineups;
        shell.sales = c.sales;
        TestMap* map = makeMap();
        EXPECT_EQ(shownOf(map, badges), c.shown) << c.tutorial << " " << c.lineups.size();
        map->removeFromParent();
        // Undoes the cleared tutorial, so that a later row starts from its own state.
        freshState();
    }
}

TEST_F(BadgeMenuTest, GiftInviteAndFriendBadgesFollowCountsFlagsAndLock)
{
    clearTutorial(10303);
    NoticeInfo* notices = state->getNoticeInfo();
    TestMap* map = makeMap();
    EXPECT_FALSE(partShown(map->footerPlayer, "badge_new_gift"));

    // A pending event bonus shows the gift badge even with no gifts.
    features.bonusPending = true;
    // Clearing the tutorial or raising the bonus flag does not redraw by itself; the badge follows
    // an update call or the badge event.
    map->updateGiftBadge();
    EXPECT_TRUE(partShown(map->footerPlayer, "badge_new_gift"));
    features.bonusPending = false;
    notices->setBadgeCount(1, 3);
    map->giftBadgeLocked = true;
    // The count drops from 3 to 0 while the lock is on. The event then leaves the badge as it was,
    // and the same event after unlocking takes over the 0 and hides it.
    notices->setBadgeCount(1, 0);
    engine::Value gifts(1);
    post("event_UpdateBadgeCount", &gifts);
    EXPECT_TRUE(partShown(map->footerPlayer, "badge_new_gift")) << "locked while a draw runs";
    map->giftBadgeLocked = false;
    post("event_UpdateBadgeCount", &gifts);
    EXPECT_FALSE(partShown(map->footerPlayer, "badge_new_gift"));
    EXPECT_EQ(map->giftBadgeCount, 0);

    notices->setBadgeCount(2, 4);
    engine::Value friends(2);
    // One event of kind 2 refreshes two badges, friend and invite, from the same count of 4.
    post("event_UpdateBadgeCount", &friends);
    EXPECT_TRUE(partShown(map->footerPlayer, "badge_new_friend"));
    EXPECT_TRUE(partShown(map->footerPlayer, "badge_new_invite"));
    EXPECT_EQ(map->inviteBadgeCount, 4);
    ConfigInfo::getInstance()->set("QURO_KATU", "ON");
    map->updateInviteBadge();
    EXPECT_FALSE(partShown(map->footerPlayer, "badge_new_invite")) << "hidden whatever the count";
}

// Two gifts are waiting from the start, yet the badge stays hidden until 10303 is cleared and the
// badge is updated.
TEST_F(BadgeMenuTest, GiftBadgeWaitsForItsTutorial)
{
    state->getNoticeInfo()->setBadgeCount(1, 2);
    TestMap* map = makeMap();
    EXPECT_FALSE(partShown(map->footerPlayer, "badge_new_gift"));
    clearTutorial(10303);
    map->updateGiftBadge();
    EXPECT_TRUE(partShown(map->footerPlayer, "badge_new_gift"));
}

// One row of the footer table: cleared tutorials, stage and draw count before the build, then the
// expected state of four buttons.
struct FooterCase {
    std::vector<int> tutorials;
    int currentStage;
    int gachaCount;
    bool gift, otoku, gacha, quro;
};

// Each button has its own conditions. Stage 2 opens the gift button without any tutorial, 180001
// opens only the deals button, and 70301 opens gacha and character list together but leaves gifts
// locked.
TEST_F(BadgeMenuTest, FooterButtonsOpenWithTutorialsAndProgress)
{
    // cleared tutorials, current stage, gacha draws; gift, otoku, gacha, character list enabled
    const std::vector<FooterCase> cases = {
        { {}, 1, 0, false, false, false, false },
        { {}, 2, 0, true, false, false, false },
        { { 10301 }, 1, 3, true, false, true, false },
        { { 180001 }, 1, 0, false, true, false, false },
        { { 70301 }, 1, 0, false, false, true, true },
    };
    for (const FooterCase& c : cases) {
        for (int id : c.tutorials)
            clearTutorial(id);
        features.currentStage = c.currentStage;
        shell.gachaCount = c.gachaCount;
        // The map is built after the row's state is set, because the buttons are checked without
        // an update call.
        TestMap* map = makeMap();
        const auto enabled = [map](const char* part) { return map->footerPlayer->getPart(part)->isButtonEnabled(); };
        EXPECT_EQ(enabled("button_all_foot_gift_1"), c.gift) << c.currentStage << " " << c.tutorials.size();
        EXPECT_EQ(enabled("button_all_foot_otoku_1"), c.otoku);
        EXPECT_EQ(enabled("button_all_foot_gacha_1"), c.gacha);
        EXPECT_EQ(enabled("button_all_foot_quro_1"), c.quro);
        map->removeFromParent();
        freshState();
    }
}

// A locked footer button shows its locked look and keeps a touch from the map behind it, as does
// the deals button, which opens nothing in this edition even once unlocked.
TEST_F(BadgeMenuTest, LockedFooterButtonsLookLockedAndNoTouchPassesThroughTheFooter)
{
    TestMap* map = makeMap();
    // The map must be active, or a touch that stayed away from the map behind could be due to that
    // alone.
    map->setActive(true);
    // A stage button's stand-in behind the footer: it counts the touches that reach it.
    int behind = 0;
    engine::Node* stage = engine::Node::create();
    map->addChild(stage, 0);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so the node behaves as a stage button would and each touch
    // that gets past the footer is counted.
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return true;
    };
    director->getEventDispatcher()->addListenerForNode(listener, stage);
    // The looks hold while the map's animations run on.
    stepFrames(12);
    // Compares the current frame with the one labelled "disable", because the enabled flag alone
    // does not tell what is drawn. A button without a child player counts as not locked.
    const auto looksLocked = [](anim::CustomSprite* button) {
        anim::Player* look = button->getChildPlayer();
        return look != nullptr && look->getFrameNo() == look->getLabelFrame("disable");
    };

    for (const char* part : { "button_all_foot_gacha_1", "button_all_foot_quro_1", "button_all_foot_otoku_1" }) {
        anim::CustomSprite* button = map->footerPlayer->getPart(part);
        ASSERT_NE(button, nullptr) << part;
        EXPECT_FALSE(button->isButtonEnabled()) << part;
        EXPECT_TRUE(looksLocked(button)) << part;
        touchPart(button);
        // The counter is not reset between the buttons, so 0 here covers the earlier touches too.
        EXPECT_EQ(behind, 0) << "a touch on the locked " << part << " reached the map";
    }
    clearTutorial(180001);
    // Clearing the tutorial only changes the data; the update applies it to the button, and the
    // frames after it let the look settle.
    map->updateFooterButtons();
    stepFrames(12);
    // Away from the footer the map still takes its touches.
    touchAt(engine::Vec2(kDesignW - 20, kDesignH - 20));
    // The counter test for the zeros above: the node behind does take touches, so they were held
    // back by the footer and not lost.
    EXPECT_EQ(behind, 1);

    // The open deals button answers with its message (over the map), never through to the map.
    anim::CustomSprite* deals = map->footerPlayer->getPart("button_all_foot_otoku_1");
    // Unlocked now, and still 1 after the touch below: an open button keeps its touch from the map
    // just as a locked one does.
    EXPECT_FALSE(looksLocked(deals));
    touchPart(deals);
    EXPECT_EQ(behind, 1) << "a touch on the unlocked deals button reached the map";
    EXPECT_TRUE(dialogs.others.empty());
}

TEST_F(BadgeMenuTest, FreeItemAndBoostButtonsShareTheirPlace)
{
    uitest::FixedClock clock(1797260398000LL);
    // The free-item button needs this switch and a known server time as well as a running free
    // item.
    ConfigInfo::getInstance()->set("FREE_ITEM", "ON");
    // free item or boost running, event boost list; free item shown, boost 1, boost 2
    const bool cases[][5] = {
        { false, false, false, false, false },
        { true, false, true, false, false },
        { false, true, false, true, false },
        { true, true, true, false, true },
    };
    // With the free item alone its button shows; with the boost list alone boost button 1 shows.
    // With both, the free item keeps the place and the boost moves to button 2, so button 1 stays
    // hidden.
    for (const auto& c : cases) {
        features.freeItem = c[0];
        features.boostList = c[1];
        TestMap* map = makeMap(1);
        EXPECT_EQ(partShown(map->menuPlayer, "button_item_free_item_free_1"), c[2]) << c[0] << c[1];
        EXPECT_EQ(partShown(map->menuPlayer, "button_main_event_boost_1"), c[3]) << c[0] << c[1];
        EXPECT_EQ(partShown(map->menuPlayer, "button_main_event_boost_2"), c[4]) << c[0] << c[1];
        map->removeFromParent();
    }
    // Without the server time the free-item button stays hidden.
    clock.hasTime = false;
    features.freeItem = true;
    EXPECT_FALSE(partShown(makeMap()->menuPlayer, "button_item_free_item_free_1"));
}

// Two locks are tried one at a time: first the map is inactive, then it is active with the footer
// disabled by its event. Only with both open may the option menu be asked for.
TEST_F(BadgeMenuTest, GuardedButtonsActOnlyWhileActiveAndTheFooterIsEnabled)
{
    TestMap* map = makeMap();
    anim::CustomSprite* option = map->footerPlayer->getPart("button_all_foot_option");
    ASSERT_NE(option, nullptr);
    touchPart(option);
    EXPECT_TRUE(dialogs.others.empty()) << "inactive after the build";
    map->setActive(true);
    post("event_FooterBtnDisable");
    touchPart(option);
    EXPECT_TRUE(dialogs.others.empty()) << "footer disabled";
    post("event_FooterBtnEnable");
    touchPart(option);
    // A single entry also shows that the two earlier touches were not kept and carried out late.
    EXPECT_EQ(dialogs.others, std::vector<std::string>({ "option" }));
    // The option menu covers the map until it closes.
    runFor(0.2f);
    // The next part switches activity by hand and needs a map that came back from the menu.
    ASSERT_TRUE(map->isActive());

    // The character-list button checks only the footer flag; the close itself needs activity.
    anim::CustomSprite* quro = map->footerPlayer->getPart("button_all_foot_quro_1");
    clearTutorial(70301);
    // The character list is locked until 70301 is cleared, and the footer has to be updated for
    // that to reach the button.
    map->updateFooterButtons();
    map->setActive(false);
    touchPart(quro);
    // The button is enabled and the footer open, so inactivity is what stops the close here.
    EXPECT_FALSE(map->isClosing());
    map->setActive(true);
    touchPart(quro);
    EXPECT_TRUE(map->isClosing());
    // The character list closes the map with 254; the gacha button uses 255.
    EXPECT_EQ(static_cast<int>(map->getCloseResult()), 254);
}

// With a draw due the order matters: "lot" has to come before "daily", so that the dialog opens on
// the new missions. Without one the dialog is asked for directly.
TEST_F(BadgeMenuTest, DailyMissionsDrawAgainOnANewDayBeforeTheDialog)
{
    for (const bool due : { false, true }) {
        // The record outlives the map, so it is emptied for each round.
        dialogs.others.clear();
        features.lotDue = due;
        TestMap* map = makeMap();
        map->setActive(true);
        touchPart(map->menuPlayer->getPart("button_mission_mission_daily_1"));
        EXPECT_EQ(
            dialogs.others, due ? std::vector<std::string>({ "lot", "daily" }) : std::vector<std::string>({ "daily" }));
        map->removeFromParent();
    }
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// One row of the gacha button's path: two conditions and the requests that must be answered, in
// order, before the map closes.
struct GachaRoadCase {
    bool stageSeven;
    bool tutorialEleven;
    std::vector<std::string> requests;
};

// The extra request is sent only when stage 7 is cleared and tutorial 11 is not. That row sends
// "log 11 2", and its answer brings "lineup refreshed"; the answer to that one closes the map. The
// other rows send one plain "lineup".
TEST_F(BadgeMenuTest, GachaButtonClosesTheMapOnlyAfterTheLineupAnswer)
{
    // stage 7 cleared, tutorial 11 cleared, requests in order
    const std::vector<GachaRoadCase> cases = {
        { false, false, { "lineup" } },
        { true, true, { "lineup" } },
        { true, false, { "log 11 2", "lineup refreshed" } },
    };
    for (const GachaRoadCase& c : cases) {
        // Resets first, so that 70301 and 11 cleared by an earlier row do not leak into this one.
        freshState();
        // The footer's gacha button is usable.
        clearTutorial(70301);
        if (c.tutorialEleven)
            clearTutorial(11);
        session.stageSevenCleared = c.stageSeven;
        dialogs.others.clear();
        TestMap* map = makeMap();
        map->setActive(true);
        touchPart(map->footerPlayer->getPart("button_all_foot_gacha_1"));
        // Answers one request per turn. Before each answer the map must be held inactive but not
        // closing, so that no other button acts meanwhile and no step is left out.
        for (size_t i = 0; i < c.requests.size(); ++i) {
            EXPECT_FALSE(map->isClosing()) << "waits for every answer";
            EXPECT_FALSE(map->isActive());
            dialogs.answer();
        }
        // Compared after the loop, since a later request is made only once the one before it is
        // answered.
        EXPECT_EQ(dialogs.others, c.requests) << c.stageSeven << c.tutorialEleven;
        EXPECT_TRUE(map->isClosing());
        EXPECT_EQ(static_cast<int>(map->getCloseResult()), 255);
        map->removeFromParent();
    }
}

TEST_F(BadgeMenuTest, FriendListAndTicketListRefreshTheirBadgesWhenClosed)
{
    TestMap* map = makeMap();
    map->setActive(true);
    // The count changes without an event, so the badge still holds its old number until the touch
    // refreshes it.
    state->getNoticeInfo()->setBadgeCount(2, 5);
    anim::CustomSprite* search = map->footerPlayer->getPart("button_all_foot_search_1");
    touchPart(search);
    EXPECT_EQ(map->inviteBadgeCount, 5) << "the invite badge is refreshed before the list opens";
    EXPECT_EQ(dialogs.others, std::vector<std::string>({ "FriendDialog " }));
    runFor(0.2f);
    EXPECT_TRUE(map->isActive()) << "the list closed";
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// The map goes away while its first request is open. The answer must neither reach the destroyed
// map nor send the second request of the chain.
TEST_F(BadgeMenuTest, AnAnswerAfterTheMapIsGoneTouchesNothing)
{
    clearTutorial(70301);
    TestMap* map = makeMap();
    map->setActive(true);
    touchPart(map->footerPlayer->getPart("button_all_foot_gacha_1"));
    ASSERT_EQ(dialogs.others, std::vector<std::string>({ "log 11 2" }));
    map->removeFromParent();
    // Removing the map may leave a reference in the autorelease pool; clearing the pool drops it
    // now, so that the answer really comes after the map's end. The map pointer must not be used
    // from here on.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    dialogs.answer();
    EXPECT_EQ(dialogs.others, std::vector<std::string>({ "log 11 2" })) << "the chain ends with the map";
    // The late answer is used up and nothing new waits in its place.
    EXPECT_TRUE(dialogs.pending.empty());
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// A guarded footer button acts only while the map is active, the one a tutorial points at too: while
// the map is held inactive (a dialog over it) neither it nor any other acts; once the map is
// active again the pointed one does.
TEST_F(BadgeMenuTest, TheButtonATutorialPointsAtWaitsUntilTheMapIsActive)
{
    // With stage 7 cleared and tutorial 11 not, the gacha button begins with "log 11 2", as the
    // first case expects.
    session.stageSevenCleared = true;
    struct Case {
        int type;
        const char* part;
        std::vector<std::string> requests;
        // 0 stands for no close to check: the gacha button is still waiting for its answer, while
        // the character list closes at once.
        int closeResult;
    };
    const Case cases[] = {
        { 2004, "button_all_foot_gacha_1", { "log 11 2" }, 0 },
        { 2003, "button_all_foot_quro_1", {}, 254 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        dialogs.others.clear();
        TestMap* map = makeMap();
        map->setActive(false);
        // Makes the tutorial point at the case's button. Tutorial 70301, which other tests clear
        // to use these two buttons, is not cleared here.
        map->playButtonGuide(c.type);
        // Touches a button the tutorial does not point at and then the pointed one; on the
        // inactive map both must do nothing.
        touchPart(map->footerPlayer->getPart("button_all_foot_gift_1"));
        touchPart(map->footerPlayer->getPart(c.part));
        EXPECT_TRUE(dialogs.others.empty()) << "a button acted on the inactive map";
        EXPECT_FALSE(map->isClosing()) << "the map closed while inactive";
        map->setActive(true);
        // The same touch as before, now on the active map, so activity is the only difference
        // between the two results.
        touchPart(map->footerPlayer->getPart(c.part));
        EXPECT_EQ(dialogs.others, c.requests);
        if (c.closeResult != 0) {
            EXPECT_TRUE(map->isClosing());
            EXPECT_EQ(static_cast<int>(map->getCloseResult()), c.closeResult);
        }
        map->removeFromParent();
    }
}

} // namespace
} // namespace maptest
