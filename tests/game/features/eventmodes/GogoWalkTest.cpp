// The gogo event on the shared road: the member lists the map opens when the player comes back
// from a stage that was a target of the run (the server never sends the run, so the holder is
// set, and the server's member answer, always empty, gets its members on the way back), the event's front page from the
// map's gogo button with its explanation and member list, the member order, the count badges and the rows' animations.
#include "game/features/eventmodes/gogo/GogoQuroDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/extension/CCScrollView.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/master/GogoQuroRewardMast.h"
#include "game/server/ServerRequest.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "tests/support/features/ScriptedAnswers.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the gogo event from its sorting and badge helpers up to its dialogs on the running map.
// The walks share the GogoQuroInfo singleton, which holdRun() fills as if a stage had just been
// played, and an answer hook that puts members into the server's reply. Control then goes through
// the game's own ways, a return to the map, a tap or a dialog made by name, and the tests read the
// rows from gogo::shownMembers() and the list's cell players. bootWithMembers() has to run before
// the run is set, because it starts the game.
constexpr int64_t kGogoRunMs = 86'400'000;
// Looked for as a substring of the requested address, so the hook leaves other answers as they
// are.
const char* const kGogoMembersPath = "/gogoQuro/getGogoQuroInfo";

// The name repeats the id and the other fields keep their defaults: the sort cases tell members
// apart by id and count alone.
GogoQuroClearKeepingPlayerData member(const std::string& id, int count)
{
    GogoQuroClearKeepingPlayerData m;
    m.setPlayerId(id);
    m.setUserName(id);
    m.setSerialClearCount(count);
    return m;
}

// Reduces members to their ids, so an order can be compared with a plain list and a failed check
// prints readable names.
std::vector<std::string> idsOf(const std::vector<GogoQuroClearKeepingPlayerData>& members)
{
    std::vector<std::string> ids;
    for (const auto& m : members)
        ids.push_back(m.getPlayerId());
    return ids;
}

TEST(GogoMembers, SortByCountWithTheOwnEntryFirstAmongEquals)
{
    struct Case {
        const char* name;
        std::vector<GogoQuroClearKeepingPlayerData> members;
        std::vector<std::string> order;
    };
    // In the first row all counts are 3, so the tie rule alone acts: "me" moves from second place
    // to first while a and b keep their order. In the second, a and c with 5 stay ahead of "me"
    // with 2. In the third, c stays before a among the 4s, so the sort must be stable and must not
    // fall back on the id.
    const Case cases[] = {
        { "own among equal counts goes first", { member("a", 3), member("me", 3), member("b", 3) },
            { "me", "a", "b" } },
        { "higher counts stay before the own entry",
            { member("me", 2), member("a", 5), member("b", 1), member("c", 5) }, { "a", "c", "me", "b" } },
        { "equal counts keep the answer order", { member("c", 4), member("a", 4), member("b", 6) }, { "b", "c", "a" } },
        { "no own entry", { member("x", 0), member("y", 7) }, { "y", "x" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(gogo::sortMembers(c.members, "me")), c.order);
    }
    // Without an own id nobody is the own entry.
    EXPECT_EQ(idsOf(gogo::sortMembers({ member("", 1), member("a", 1) }, "")), (std::vector<std::string> { "", "a" }));
}

TEST(GogoMembers, BadgeCellsStayBetweenOneAndSeven)
{
    // Both ends are clamped: -1, the count of a failed run, and 0 give cell 1, while 8 and 40 give
    // cell 7. Counts from 1 to 7 pass through unchanged.
    const std::pair<int, int> cases[] = { { -1, 1 }, { 0, 1 }, { 1, 1 }, { 4, 4 }, { 7, 7 }, { 8, 7 }, { 40, 7 } };
    for (const auto& [count, cell] : cases)
        EXPECT_EQ(gogo::badgeNumber(count), cell) << count;
}

// The id goes into the JSON unescaped, so it must hold no quotes or backslashes. Apart from id and
// count the rows are identical.
std::string memberJson(const std::string& id, int count)
{
    return "{\"playerId\":\"" + id + "\",\"userName\":\"" + id + "\",\"pictureId\":1,\"pictureIdFlg\":0,"
        + "\"titleId\":0,\"serialClearCount\":" + std::to_string(count)
        + ",\"totalLoginDays\":1,\"stageId\":1,\"stageFlagCount\":0,\"stageGreatFlagCount\":0,"
          "\"stageRainbowFlagCount\":0,\"myBackgroundQuroId\":0,\"totalDinnerStageClearCount\":0,"
          "\"totalDinnerStageChallengeStarCount\":0,\"myQuroIdList\":[]}";
}

// Fixture for the walks over the map. A test boots with bootWithMembers(), sets the run with
// holdRun(), and then either returns from a stage with backFromGivenUpStage() or opens a dialog
// directly. Since the run lives in a singleton, calling holdRun() again simply replaces it, which
// the tests with case tables rely on.
class GogoWalk : public eventmodestest::EventModesWalk {
protected:
    GogoQuroInfo& gogoInfo() { return *GogoQuroInfo::getInstance(); }
    std::string ownId() { return ClientState::getInstance()->getPlayerData()->getPlayerId(); }
    int64_t now() { return ClientState::services()->getServerTime(); }

    // The map, with the member answer scripted: three members of whom the player is one.
    void bootWithMembers()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr);
        // Four rows with the counts 2, 4, 6 and 4, not in display order. Sorted they read rival_2,
        // the player, rival_3, rival_1, where the player passes rival_3 by the tie rule. The text
        // is built after the walk because ownId() reads the client's player data.
        const std::string members = "[" + memberJson("rival_1", 2) + "," + memberJson(ownId(), 4) + ","
            + memberJson("rival_2", 6) + "," + memberJson("rival_3", 4) + "]";
        // The list is captured by value because the hook outlives this function. It also captures
        // the fixture, which is why TearDown() has to remove it.
        GameManager::getInstance()->getHttpInfo()->setAnswerHook(
            [this, members](const std::string& url, std::string&, ServerResponse& response) {
                if (url.find(kGogoMembersPath) == std::string::npos)
                    return;
                ++memberAnswers;
                response.data
                    = featureroad::withMembers(response.data, R"({"clearKeepingPlayerList":)" + members + "}");
            });
    }
    void TearDown() override
    {
        // Clears the hook while the fixture it points to still exists, and before the base class
        // tears down. The pointers are checked because gtest calls TearDown() even after a boot
        // that failed early.
        if (GameManager* manager = GameManager::getInstance())
            if (HttpInfo* http = manager->getHttpInfo())
                http->setAnswerHook(nullptr);
        EventModesWalk::TearDown();
    }
    // The run as the stage answers left it: the stage just played was a target of the run.
    void holdRun(int type, int attendNum, int previousCount, int count)
    {
        GogoQuroInfo& gogo = gogoInfo();
        // The end is taken from the server's clock, one day ahead (24 * 3600 * 1000 ms), so the
        // run is still open however long the walk takes.
        gogo.endTime = now() + kGogoRunMs;
        gogo.gogoType = type;
        gogo.attendNum = attendNum;
        gogo.prevSerialClearCount = previousCount;
        gogo.serialClearCount = count;
        gogo.playerNum = 120;
        gogo.failedPlayerNum = 45;
        // The current stage goes into the previous targets, which marks it as just played for the
        // run. With a positive count the next stage becomes the new target; with 0 or -1 there is
        // none. So holdRun(1, 2, 4, -1) describes a run of 4 clears that has just failed.
        const int stage = GameData::getInstance()->getCurrentStageId();
        gogo.prevTargetStageIds = { stage };
        gogo.targetStageIds = count > 0 ? std::vector<int32_t> { stage + 1 } : std::vector<int32_t> {};
    }
    void addRewardRow(int type, int commodityId, int amount)
    {
        auto* row = new GogoQuroRewardMast();
        row->setData(type, commodityId, 0, amount);
        gogoInfo().gogoQuroRewardMastMap.add(row);
    }
    // The reward table with that many gift rows of type 3 only.
    void holdGiftRows(int count)
    {
        // Rows already in the map go first, so the number of gifts is exactly the count given.
        // This also removes the rows of types 1 and 2, which the front page test relies on.
        gogoInfo().gogoQuroRewardMastMap.clear();
        for (int n = 1; n <= count; ++n)
            addRewardRow(3, 511, 100 * n);
    }
    // Back on the map from a given-up stage, as the play screen returns.
    void backFromGivenUpStage()
    {
        // The scene is replaced, so the list is opened by the new map and not by the test.
        // waitForList() picks it up from there.
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_GIVEN_UP);
    }
    // Waits until the dialog exists, is active and has members, since the rows can be checked only
    // once the member answer is in. On a timeout it records a failure and returns what it last
    // found, possibly null, so callers assert the pointer. It uses EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    template <class T> T* waitForList()
    {
        T* dialog = nullptr;
        EXPECT_TRUE(runUntil(
            [&] {
                dialog = find<T>();
                return dialog != nullptr && dialog->isActive() && !gogo::shownMembers().empty();
            },
            1500));
        return dialog;
    }
    // The row of the member with that id among the rows shown.
    anim::Player* rowOf(GogoQuroMemberDialog* list, const std::string& id)
    {
        // The position in shownMembers() is also the cell index of the list. An id that is not
        // shown gives null.
        const auto& members = gogo::shownMembers();
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].getPlayerId() == id)
                return list->getCellPlayer(static_cast<std::int64_t>(i));
        return nullptr;
    }
    // False stands for three cases: no row, no such part, or a hidden part. The tests therefore
    // assert that the row exists before they rely on a false answer.
    static bool shows(anim::Player* row, const std::string& part)
    {
        return row != nullptr && row->getPart(part) != nullptr && row->getPart(part)->isVisible();
    }

    // Counts the member answers the hook has filled. gtest builds a new fixture for each test, so
    // it starts at 0.
    int memberAnswers = 0;
};

TEST_F(GogoWalk, AFailedTargetOpensTheFailListWhoseOwnBadgeIsTakenAway)
{
    bootWithMembers();
    holdRun(1, 2, 4, -1);
    backFromGivenUpStage();
    auto* list = waitForList<GogoQuroMemberFailDialog>();
    ASSERT_NE(list, nullptr);
    // One return to the map must ask for the members exactly once.
    EXPECT_EQ(memberAnswers, 1);
    EXPECT_EQ(idsOf(gogo::shownMembers()), (std::vector<std::string> { "rival_2", ownId(), "rival_3", "rival_1" }));
    EXPECT_EQ(gogo::shownBadgeCount(), 4) << "the count before the failed target";

    anim::Player* own = rowOf(list, ownId());
    anim::Player* rival = rowOf(list, "rival_2");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(own->getPlayAnimeKey(), "set_user_gogo_quroquro/set_user_gogo_quroquro_own");
    // The two icon parts exclude each other: the own row hides the second, the rival's row hides
    // the first.
    EXPECT_FALSE(shows(own, "set_usericon_usericon_2"));
    EXPECT_FALSE(shows(rival, "set_usericon_usericon_1"));
    // The rival has 6 clears, so badge 6 alone is visible. The own row shows none of the seven,
    // because its badge is left to the removal animation checked below.
    for (int n = 1; n <= 7; ++n) {
        const std::string badge = "ui_badge_gogo_clearcount_" + std::to_string(n);
        EXPECT_FALSE(shows(own, badge)) << badge;
        EXPECT_EQ(shows(rival, badge), n == 6) << badge;
    }
    EXPECT_FALSE(shows(rival, "anm_gogo_quroquro_badge_remove"));
    EXPECT_FALSE(shows(rival, "anm_gogo_quroquro_flare_flare_1")) << "six clears are not yet the whole series";
    anim::Player* removal = own->getPartPlayer("anm_gogo_quroquro_badge_remove");
    ASSERT_NE(removal, nullptr);
    shot("gogo_member_fail");
    // After a second and a half the own badge is taken away.
    ASSERT_TRUE(runUntil([&] { return removal->getFrameNo() > 0; }, 200));
    // The condition is never true, so this just lets the animation run on for the full limit
    // before the picture is taken. The result is ignored on purpose.
    runUntil([] { return false; }, 30);
    shot("gogo_member_fail_removed");

    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<GogoQuroMemberFailDialog>());
    // Closing must empty the shared list. Otherwise waitForList() would take old members for those
    // of the next dialog.
    EXPECT_TRUE(gogo::shownMembers().empty());
}

TEST_F(GogoWalk, RefilledRowsHoldOneListenerEach)
{
    bootWithMembers();
    holdRun(1, 2, 4, -1);
    backFromGivenUpStage();
    auto* list = waitForList<GogoQuroMemberFailDialog>();
    ASSERT_NE(list, nullptr);
    // Only the own row listens, for its badge removal.
    EXPECT_EQ(list->getRowListenerCount(), 1u);
    // Every reload fills the rows again. If a refill added its listener without dropping the old
    // one, the count would reach 4 after three reloads.
    for (int refill = 0; refill < 3; ++refill)
        list->tableView->reloadData();
    EXPECT_EQ(list->getRowListenerCount(), 1u);
}

TEST_F(GogoWalk, TheRunsEndBringsInTheOwnRowAndPlaysItsEnd)
{
    bootWithMembers();
    holdRun(2, 3, 9, -1);
    backFromGivenUpStage();
    auto* list = waitForList<GogoQuroMemberEndDialog>();
    ASSERT_NE(list, nullptr);
    // The member answer gives the player 4 clears, so 9 can come only from the previous count of
    // the run.
    EXPECT_EQ(gogo::shownBadgeCount(), 9);
    // The own row listens for the end and for the removal.
    EXPECT_EQ(list->getRowListenerCount(), 2u);
    // The dialog keeps a separate player for bringing in the own row, apart from the list's cells.
    // The first member's row is nested inside it and belongs to rival_2.
    anim::Player* brought = list->getOwnRowPlayer();
    ASSERT_NE(brought, nullptr);
    anim::Player* first = brought->getPartPlayer("set_user_gogo_quroquro_set_use_1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(shows(first, "set_usericon_usericon_2"));
    EXPECT_TRUE(shows(first, "anm_gogo_quroquro_flare_flare_1") == false)
        << "the first member has six clears, no flare";
    // This is the player's cell in the list itself. Its end animation starts some time after the
    // list is ready, hence the wait for the animation key.
    anim::Player* own = rowOf(list, ownId());
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(
        runUntil([&] { return own->getPlayAnimeKey() == "set_user_gogo_quroquro/set_user_gogo_quroquro_end"; }, 200));
    shot("gogo_member_end");
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<GogoQuroMemberEndDialog>());
}

TEST_F(GogoWalk, TheGogoButtonOpensTheFrontPageItsExplanationAndTheMembers)
{
    bootWithMembers();
    // Enough rows to fill all the gift slots; a slot without a row stays hidden, as the next test
    // shows with three.
    holdGiftRows(12);
    holdRun(3, 2, 1, 2);
    // The run is set when the map is already up, so the button may take a while to appear.
    ASSERT_TRUE(runUntil([this] { return findPart("button_gogo_quroquro_c") != nullptr; }, 300))
        << "the map shows its gogo button";
    ASSERT_TRUE(tapPart("button_gogo_quroquro_c"));
    GogoQuroRewardDialog* page = nullptr;
    // The assignment inside the condition keeps the pointer of the page that ended the wait.
    ASSERT_TRUE(runUntil([&] { return (page = findActive<GogoQuroRewardDialog>()) != nullptr; }));
    EXPECT_EQ(page->getAnimationName(), "grou_c");
    anim::Player* layout = page->getLayoutPlayer();
    ASSERT_NE(layout, nullptr);
    // The texts are not parts of the animation: they are child nodes that the dialog hangs on
    // placeholder parts and names, so they are looked up by child name.
    EXPECT_NE(layout->getPart("ui_dummy_systemfont_1")->getChildByName("ui_systemfont_participant"), nullptr);
    EXPECT_NE(layout->getPart("ui_dummy_systemfont_3")->getChildByName("ui_systemfont_failure"), nullptr);
    for (int n = 1; n <= GogoQuroRewardDialog::kGiftSlots; ++n)
        EXPECT_TRUE(layout->getPart("layout_set_gogo_quroquro_gift_" + std::to_string(n))->isVisible()) << n;
    shot("gogo_reward");

    ASSERT_TRUE(tapPart("button_gogo_quroquro_event"));
    GogoQuroTutoDialog* tuto = nullptr;
    ASSERT_TRUE(runUntil([&] { return (tuto = findActive<GogoQuroTutoDialog>()) != nullptr; }));
    ASSERT_NE(tuto->scrollView, nullptr) << "the explanation picture scrolls";
    // The view must be lower than the picture, or there would be nothing to scroll.
    EXPECT_LT(tuto->scrollView->getViewSize().height, tuto->scrollView->getContainer()->getContentSize().height);
    shot("gogo_tuto");
    ASSERT_TRUE(tapPart("button_common_close"));
    // The front page stays alive under the explanation and becomes active again when that closes,
    // so the same pointer serves until the end of the test.
    ASSERT_TRUE(runUntil([&] { return page->isActive(); }));

    ASSERT_TRUE(tapPart("button_gogo_quroquro_member"));
    auto* members = waitForList<GogoQuroMemberDialog>();
    ASSERT_NE(members, nullptr);
    // holdRun() had set 2. Opening the list asks for the members, and that answer replaces the
    // count.
    EXPECT_EQ(gogo::shownBadgeCount(), 0) << "the plain list reads the count the member answer stored";
    shot("gogo_member");
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(runUntil([&] { return page->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<GogoQuroRewardDialog>());
}

TEST_F(GogoWalk, TheFrontPageFollowsTheEventTypeAndTheRun)
{
    bootWithMembers();
    holdGiftRows(3);
    addRewardRow(1, 502, 12345);
    struct Case {
        int type;
        int count;
        const char* layout; // empty: the page does not open
        const char* rewardText;
    };
    // Type 1 finds its row of 12345 and prints it with a thousands comma, while type 2 has no row
    // left and prints 0. Counts of 0 and -1 both lead to the "before" layout. Types 4 and 0 have
    // no page, so the directory must return null.
    const Case cases[] = {
        { 1, 2, "grou_a", "12,345" },
        { 2, 2, "grou_b", "0" },
        { 1, 0, "grou_a_before", nullptr },
        { 3, -1, "grou_c_before", nullptr },
        { 3, 5, "grou_c", nullptr },
        { 4, 2, "", nullptr },
        { 0, 2, "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.count));
        holdRun(c.type, 2, 1, c.count);
        BaseDialog* made = createFeatureDialog("GogoQuroRewardDialog", {});
        if (*c.layout == '\0') {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        auto* page = openOnMap<GogoQuroRewardDialog>(made);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getAnimationName(), c.layout);
        anim::Player* layout = page->getLayoutPlayer();
        ASSERT_NE(layout, nullptr);
        // Matches the rows whose layout ends in "_before". Without a running series the
        // participant text must be missing altogether, not just hidden.
        const bool before = c.count <= 0;
        EXPECT_EQ(
            layout->getPart("ui_dummy_systemfont_1")->getChildByName("ui_systemfont_participant") != nullptr, !before);
        if (c.rewardText != nullptr) {
            // The child comes back as a plain node; the cast gives null if it is not a label,
            // which the assertion catches.
            auto* label = dynamic_cast<engine::Label*>(
                layout->getPart("ui_dummy_systemfont_2")->getChildByName("ui_systemfont_reward"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.rewardText);
        }
        if (c.type == 3) {
            for (int n = 1; n <= GogoQuroRewardDialog::kGiftSlots; ++n) {
                // Three gift rows are held, so slots 1 to 3 show and the rest are hidden, in the
                // running layout as well as in the "before" layout.
                EXPECT_EQ(layout->getPart("layout_set_gogo_quroquro_gift_" + std::to_string(n))->isVisible(), n <= 3)
                    << n;
            }
        }
        if (c.type == 3 && before)
            shot("gogo_reward_before");
        EXPECT_EQ(closeBy("button_common_close"), RESULT_OK);
    }
}

} // namespace

namespace {

// GogoWalk is visible here because all unnamed namespaces at the same level of one source file are
// the same namespace.
TEST_F(GogoWalk, TheExplanationPagesScrollThePictureFromItsTop)
{
    bootWithMembers();
    struct Case {
        int count;
        bool eventStart;
        const char* layout;
        const char* part;
    };
    // A count of 0 picks the explanation from before the run, a positive one the normal one. The
    // event start has its own layout but shows the same picture part as the normal page.
    const Case cases[] = {
        { 0, false, "tuto_before", "gogo_quroquro_tuto_before" },
        { 3, false, "tuto", "gogo_quroquro_tuto" },
        { 1, true, "tuto_event_start", "gogo_quroquro_tuto" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        holdRun(1, 2, 1, c.count);
        // The start page is made by name through the directory, the plain one by its own create().
        // Both must pass the cast to GogoQuroTutoDialog below.
        BaseDialog* made
            = c.eventStart ? createFeatureDialog("GogoQuroTutoEventStartDialog", {}) : GogoQuroTutoDialog::create();
        auto* page = openOnMap<GogoQuroTutoDialog>(made);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getAnimationName(), c.layout);
        EXPECT_EQ(page->getLayoutPartName(), c.part);
        ASSERT_NE(page->scrollView, nullptr);
        // The container's offset is measured from the bottom, so offset 0 would show the picture's
        // lower end. With a view 600 high and a picture 1000 high, the top shows at 600 - 1000 =
        // -400.
        engine::Node* picture = page->scrollView->getContainer();
        // The top edges meet: the view shows the picture's top.
        EXPECT_FLOAT_EQ(page->scrollView->getContentOffset().y,
            page->scrollView->getViewSize().height - picture->getContentSize().height);
        EXPECT_FALSE(page->scrollView->isBounceable());
        if (c.eventStart)
            shot("gogo_tuto_event_start");
        EXPECT_EQ(closeBy("button_common_close"), RESULT_CANCEL);
    }
}

} // namespace
