// The play window on the built "ui/ui_puzzle.abp": the counters under the header by play mode,
// the mission cut-in's slots, the added-moves digits, the board's reactions (super pieces
// appearing, the big wave, gardening-material drops) and the dinner header's star challenges.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/CraftInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/DinnerStageStarChallengeMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/EventManager.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/puzzle/BuiltResources.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include <filesystem>

namespace {

// Stands in for the shared item shell where garden drops matter: it keeps the drop callback
// unanswered until a test calls it, and logs sounds played on a channel apart from the plain ones
// that ItemShell keeps in `sounds`.
class DropShell : public playwindow::ItemShell {
public:
    void reqGetDropGardeningMaterialForMode(const AnswerCallback& callback) override { drops.push_back(callback); }
    void playSeOnChannel(int id, bool) override { channelSounds.push_back(id); }
    std::vector<AnswerCallback> drops;
    std::vector<int> channelSounds;
};

// Feature dialogs are asked for by name; none is made.
class DialogNames final : public stagerole::StagePlayRequests {
public:
    void reqStagePlay(int32_t, const IntList&, const IntList&, const IntList&, bool, bool, const Callback&) override { }
    void reqStageResult(const Callback&, int32_t) override { }
    // Returning null lets a test check which dialog a button asks for without building that
    // dialog.
    BaseDialog* createFeatureDialog(const std::string& name, int32_t) override
    {
        asked.push_back(name);
        return nullptr;
    }
    std::vector<std::string> asked;
};

// Opens real play windows over the built layouts and reads what they show through the layout's
// parts. The mode, streak, craft and dinner state lives in singletons that outlast a case, so
// TearDown puts back what the cases here set.
class PlayWindowCountersTest : public playwindow::BuiltFixture {
protected:
    void SetUp() override
    {
        playwindow::BuiltFixture::SetUp();
        // A skip or a failed assertion in the base SetUp returns from that function only, so this
        // one has to look for itself before loading anything.
        if (skippedOrFailed())
            return;
        // Has to follow the base SetUp, which installs the plain `shell`. From here requests and
        // sounds land in `dropShell`, so `shell` and the helpers that read it, such as answerUse,
        // see nothing in these cases. The base TearDown clears the instance before this member is
        // destroyed.
        PlayScreenServices::setInstance(&dropShell);
        // The second argument reloads the layout project even if its key is already present. The
        // character projects below are taken as they are when loaded.
        ASSERT_TRUE(useProject("ui/ui_puzzle.abp", true));
        for (const char* key : { "ch_all", "ch_puzzle", "ef_puzzle_item" })
            ASSERT_TRUE(useProject(std::string("ch/") + key + ".abp")) << key;
    }
    void TearDown() override
    {
        // The window goes before the state it was opened on is reset and before the base class
        // removes the projects its sprites draw from. The base TearDown calls this again, which
        // does no harm because the pointers are null by then.
        closeScene();
        // TearDown also runs after a skipped or failed SetUp, so these singletons are checked for
        // null before use.
        if (SugorokuInfo* board = SugorokuInfo::getInstance()) {
            board->setStopStage(false);
            board->getData().stageClearStreak = 0;
        }
        if (CraftInfo* craft = CraftInfo::getInstance())
            craft->selectedCraftIndex = 0;
        if (DinnerInfo* dinner = DinnerInfo::getInstance()) {
            dinner->clearStageRecords();
            dinner->clearStageChallengeIds();
        }
        if (GameData* g = GameData::getInstance())
            g->setTrialStage(false);
        playwindow::BuiltFixture::TearDown();
    }
    // The window of a stage in a mode; `before` runs once the stage is set up, before the window
    // is made.
    void openIn(int stageId, int mode, const std::function<void()>& before = nullptr)
    {
        std::string error;
        // A failed assertion leaves only this helper, not the calling test, which is why callers
        // look at HasFatalFailure before they touch `wnd`.
        ASSERT_TRUE(harness.start({ stageId, 7, {}, { 1, 2 }, {} }, error)) << error;
        GameData::getInstance()->setPlayMode(mode);
        GameData::getInstance()->setStageId(stageId);
        // The default null makes an empty function, so callers with nothing to prepare leave it
        // out. It runs after harness.start and the mode change, so what it sets is not overwritten
        // by them.
        if (before)
            before();
        enterPlayScene();
        // enterPlayScene can stop halfway with the window pointer unset, and the wait below would
        // then dereference it.
        if (HasFatalFailure())
            return;
        // Steps five frames at a time, up to 600, through the opening until the board takes taps.
        // The cases start from this point.
        ASSERT_TRUE(settleUntil([this] { return wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap; }));
    }
    anim::Player* layout() const { return dynamic_cast<anim::Player*>(wnd->getBoard()->getParent()); }
    // A missing player, a missing part and a hidden part all give false, so a false result alone
    // does not prove that the part exists.
    static bool partShown(anim::Player* player, const std::string& name)
    {
        const anim::CustomSprite* part = player != nullptr ? player->getPart(name) : nullptr;
        return part != nullptr && part->isVisible();
    }
    // The value of the number a host shows (-1: none).
    static int numberOn(anim::Player* host)
    {
        // Only the host passed in may be null. In a chain such as
        // view->getPartPlayer(a)->getPartPlayer(b), a missing first part still crashes before this
        // is reached.
        auto* number
            = host != nullptr ? dynamic_cast<NumberSpriteCell*>(host->getChildByName("NumberSprite")) : nullptr;
        return number != nullptr ? number->getTargetValue() : -1;
    }
    // The name of the cell a part draws (empty: none).
    static std::string cellOf(anim::Player* player, const std::string& part)
    {
        anim::PartStateInfo info;
        if (player == nullptr || !player->getPartState(info, part) || info.cellIndex < 0)
            return {};
        // The index is looked up in the "ui_puzzle" project, so this suits only parts whose cells
        // come from there.
        const anim::CellEntry* cell
            = anim::ResourceManager::getInstance()->getData("ui_puzzle")->getReference(info.cellIndex);
        return cell != nullptr ? cell->name : std::string();
    }
    // Looks at the direct children of the screen layout and compares the full "pack/animation"
    // key. The pointers are not retained: an effect that ends while frames are stepped may leave
    // them dangling, so fetch them again after a long settle.
    std::vector<anim::Player*> effectPlayers(const std::string& animation) const
    {
        std::vector<anim::Player*> found;
        for (engine::Node* child : wnd->getScreenLayout()->getChildren())
            if (auto* player = dynamic_cast<anim::Player*>(child);
                player != nullptr && player->getPlayAnimeKey() == animation)
                found.push_back(player);
        return found;
    }
    // Counts pieces placed straight on the screen layout, not those in the board's cells. Tests
    // compare it with a count taken beforehand instead of expecting zero.
    size_t appearingPieces() const
    {
        size_t count = 0;
        for (engine::Node* child : wnd->getScreenLayout()->getChildren())
            if (auto* piece = dynamic_cast<Quro*>(child); piece != nullptr && piece->getGimmickId() == 11)
                ++count;
        return count;
    }
    // Callers read the window straight after this without stepping a frame, so they depend on the
    // listeners running inside the dispatch.
    static void post(const char* event)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }

    DropShell dropShell;
};

TEST_F(PlayWindowCountersTest, CountersUnderTheHeaderFollowThePlayMode)
{
    // The rows pin which mode owns which counter. The streak needs the board game mode, a streak
    // above 0 and no stop stage: "normal" has a streak of 4 and still shows none, while "board
    // game" with 3 shows 3. The campaign count is 0 in plain normal play and -1 in the trial and
    // the other modes. Craft states 1 and 2 pick ui_item2 and ui_item3, and 7 gets ui_item1.
    const struct {
        const char* name;
        int mode;
        bool trial;
        bool stopStage;
        int streak;
        int craftState;
        int campaignCount; // -1: no campaign applies
        int sugorokuShown; // the streak shown, -1: hidden
        const char* craftCell; // null: no craft counter
    } cases[] = {
        { "normal", GameData::kNormalMode, false, false, 4, 0, 0, -1, nullptr },
        { "normal trial", GameData::kNormalMode, true, false, 0, 0, -1, -1, nullptr },
        { "event", GameData::kEventMode, false, false, 0, 0, -1, -1, nullptr },
        { "board game", GameData::kSugorokuMode, false, false, 3, 0, -1, 3, nullptr },
        { "board game, stop stage", GameData::kSugorokuMode, false, true, 3, 0, -1, -1, nullptr },
        { "board game, no streak", GameData::kSugorokuMode, false, false, 0, 0, -1, -1, nullptr },
        { "craft, state 2", GameData::kCraftMode, false, false, 0, 2, -1, -1, "ui_item3" },
        { "craft, state 1", GameData::kCraftMode, false, false, 0, 1, -1, -1, "ui_item2" },
        { "craft, state 7", GameData::kCraftMode, false, false, 0, 7, -1, -1, "ui_item1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These values are set before the window exists because the test checks what the window
        // shows on opening and sends no update event. Capturing the row by reference is fine, as
        // openIn calls the function before it returns.
        openIn(1, c.mode, [&c] {
            GameData::getInstance()->setTrialStage(c.trial);
            SugorokuInfo::getInstance()->setStopStage(c.stopStage);
            SugorokuInfo::getInstance()->getData().stageClearStreak = c.streak;
            CraftInfo::getInstance()->selectedCraftIndex = c.craftState;
        });
        if (HasFatalFailure())
            return;
        anim::Player* view = layout();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(wnd->getClearCampaignCount(), c.campaignCount);
        // Stage 1 never holds a campaign: a count of 0 shows nothing.
        EXPECT_FALSE(partShown(view, "layout_puzzle_clearcp_count"));
        EXPECT_FALSE(partShown(view, "layout_puzzle_clearcp_count_cl"));
        EXPECT_EQ(partShown(view, "layout_puzzle_clear_sugoroku"), c.sugorokuShown >= 0);
        // The digits are read only when the counter is expected, since -1 in the table means
        // hidden and not a number to compare.
        if (c.sugorokuShown >= 0) {
            EXPECT_EQ(numberOn(view->getPartPlayer("layout_puzzle_clear_sugoroku")
                                   ->getPartPlayer("num_set_right_sugoroku_num_clear")),
                c.sugorokuShown);
        }
        EXPECT_EQ(partShown(view, "anm_eff_point_craft"), c.craftCell != nullptr);
        if (c.craftCell != nullptr) {
            anim::Player* craft = view->getPartPlayer("anm_eff_point_craft");
            EXPECT_EQ(cellOf(craft, "ui_ev000_item1"), c.craftCell);
            EXPECT_EQ(cellOf(craft, "ui_ev000_item1_1"), c.craftCell);
        }
        // The next row's harness.start runs before its own flags are set, so a trial or stop stage
        // flag left on here would be in force during that start.
        GameData::getInstance()->setTrialStage(false);
        SugorokuInfo::getInstance()->setStopStage(false);
        // enterPlayScene overwrites the scene pointers without releasing them, so the window has
        // to be closed before the next row opens another.
        closeScene();
    }
}

TEST_F(PlayWindowCountersTest, ClearCampaignCountShowsItsFormUpTo999)
{
    openIn(1, GameData::kNormalMode);
    anim::Player* view = layout();
    ASSERT_NE(view, nullptr);
    // The rows share one window, so each also checks that the form shown by the row before goes
    // away: the third row must hide the plain form that the second left up.
    const struct {
        int count;
        bool cleared;
        const char* shownPart; // null: both hidden
        int shown;
    } cases[] = {
        { 5, false, "layout_puzzle_clearcp_count", 5 },
        { 1200, false, "layout_puzzle_clearcp_count", 999 },
        { 3, true, "layout_puzzle_clearcp_count_cl", 3 },
        { 0, false, nullptr, -1 },
        { -1, true, nullptr, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.cleared ? " cleared" : ""));
        wnd->updateClearCampaignCount(c.count, c.cleared);
        // One frame is stepped so that the parts are read after the update has been through a
        // frame.
        settle(1);
        // The limit applies to the digits alone: for 1200 the window still reports 1200 while the
        // number shows 999.
        EXPECT_EQ(wnd->getClearCampaignCount(), c.count);
        for (const char* part : { "layout_puzzle_clearcp_count", "layout_puzzle_clearcp_count_cl" })
            EXPECT_EQ(partShown(view, part), c.shownPart != nullptr && std::string(part) == c.shownPart) << part;
        if (c.shownPart != nullptr) {
            EXPECT_EQ(numberOn(view->getPartPlayer(c.shownPart)->getPartPlayer("num_set_center_clearcp")), c.shown);
        }
    }
}

TEST_F(PlayWindowCountersTest, CraftCounterCountsTheRemovedCraftTargets)
{
    openIn(1, GameData::kCraftMode);
    anim::Player* craft = layout()->getPartPlayer("anm_eff_point_craft");
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(wnd->getShownCraftPoint(), 0);
    EXPECT_EQ(craft->getPlayAnimeKey(), "anm_eff_point_craft/eventpoint_wait");
    // The get animation plays only when the total changes. Going from 0 to 1 plays it, a second 1
    // leaves the counter waiting, and 4 plays it again.
    const struct {
        int points;
        const char* animation;
    } steps[] = {
        { 1, "anm_eff_point_craft/eventpoint_get" },
        { 1, "anm_eff_point_craft/eventpoint_wait" },
        { 4, "anm_eff_point_craft/eventpoint_get" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.points);
        // This is the running total, not an amount to add: after 1, setting 4 shows 4 and not 5.
        // It has to be set before the event, which carries no value of its own.
        GameData::getInstance()->setEventPoint(step.points);
        post("event_UpdateGameCraftItemCount");
        EXPECT_EQ(wnd->getShownCraftPoint(), step.points);
        EXPECT_EQ(craft->getPlayAnimeKey(), step.animation);
        anim::Player* digits
            = craft->getPartPlayer("layout_puzzle_craftpoint_craft_1")->getPartPlayer("num_set_right_num_3digit_1");
        EXPECT_EQ(numberOn(digits), step.points);
        // Gives the get animation time to fall back to waiting. Without it the repeated 1 would
        // find the earlier animation still playing and the second row would fail.
        settle(30);
    }
}

TEST_F(PlayWindowCountersTest, MissionCutInShowsEveryMissionInItsSlot)
{
    const struct {
        int stageId;
        const char* animation;
        const char* holder;
        // Per mission: the slot's animation and whether it shows a count (null: the boss slot).
        std::vector<std::pair<const char*, bool>> slots;
    } cases[] = {
        { 1, "anm_puzzle_mission/mission_normal", "dlg_puzzle_mission_normal_1",
            { { "sub_normal_puzzle/sub_normal", true } } },
        { 10, "anm_puzzle_mission/mission_normal", "dlg_puzzle_mission_normal_1",
            { { "sub_normal_puzzle/sub_normal", true }, { "sub_goal_puzzle/sub_goal", false },
                { "sub_goal_puzzle/sub_goal", false } } },
        { 9, "anm_puzzle_mission/mission_boss", "dlg_puzzle_mission_boss_1", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stageId);
        openIn(c.stageId, GameData::kNormalMode);
        if (HasFatalFailure())
            return;
        // The board already waits for taps here, yet the cut-in's player is expected to be still
        // on the screen layout, exactly once.
        const std::vector<anim::Player*> cutIns = effectPlayers(c.animation);
        ASSERT_EQ(cutIns.size(), 1u);
        anim::Player* holder = cutIns[0]->getPartPlayer(c.holder);
        ASSERT_NE(holder, nullptr);
        // The four sub_normal parts of the holder must stay hidden in each of the forms, the boss
        // one included.
        for (int n = 1; n <= 4; ++n)
            EXPECT_FALSE(partShown(holder, "sub_normal_" + std::to_string(n))) << n;
        const auto& missions = GameData::getInstance()->getRule().getMissions();
        const size_t count = missions.size();
        for (size_t i = 0; i < c.slots.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "mission " << i);
            // The slot's name holds the number of missions and then the place counted from 1: with
            // three missions the second one sits in mission_sub_null_3_2. The number comes from
            // the stage's rule, so a change in the sample master data changes the names looked up
            // here.
            anim::Player* slot
                = holder->getPartPlayer("mission_sub_null_" + std::to_string(count) + "_" + std::to_string(i + 1));
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->getPlayAnimeKey(), c.slots[i].first);
            ASSERT_NE(slot->getPart("ch_dummy"), nullptr);
            EXPECT_NE(slot->getPart("ch_dummy")->getChildByName("quro"), nullptr);
            if (c.slots[i].second) {
                // The expected number is read from the stage's own mission, so the table says only
                // whether a count is shown and not how large it is.
                EXPECT_EQ(numberOn(slot->getPartPlayer("num_mission_1")), missions[i]->count);
            }
        }
        // An empty slot list marks the boss row, where the pictures hang on the boss dummies and
        // not in mission slots.
        if (c.slots.empty()) {
            // The boss of phase 1 on the boss slot; the second boss is not offered here.
            EXPECT_EQ(holder->getPart("ui_dummy_boss")->getChildrenCount(), 1u);
            EXPECT_EQ(holder->getPart("ui_dummy_boss_2")->getChildrenCount(), 0u);
        }
        closeScene();
    }
}

TEST_F(PlayWindowCountersTest, MissionCutInFormByBossModeAndSecondBoss)
{
    const struct {
        bool boss, dinner, second;
        const char* animation;
        const char* holder;
    } cases[] = {
        { false, true, true, "anm_puzzle_mission/mission_normal", "dlg_puzzle_mission_normal_1" },
        { true, false, false, "anm_puzzle_mission/mission_boss", "dlg_puzzle_mission_boss_1" },
        { true, false, true, "anm_puzzle_mission/mission_boss_2", "dlg_puzzle_mission_boss_2" },
        { true, true, false, "anm_puzzle_mission/mission_boss_di", "dlg_puzzle_mission_boss_di" },
        { true, true, true, "anm_puzzle_mission/mission_boss_2_di", "dlg_puzzle_mission_boss_2_di" },
    };
    // missionDetailForm is static and works from its three flags alone, so no window is opened.
    // Without a boss the other two flags change nothing, as the first row shows; with one, "_2"
    // for the second boss comes before "_di" for dinner.
    for (const auto& c : cases) {
        const auto [animation, holder] = MainWnd::missionDetailForm(c.boss, c.dinner, c.second);
        EXPECT_EQ(animation, c.animation);
        EXPECT_EQ(holder, c.holder);
    }
}

TEST_F(PlayWindowCountersTest, AddedMovesCutInShowsItsDigitsUnlessTheHeaderCountsThem)
{
    openIn(1, GameData::kNormalMode);
    const struct {
        int moves;
        int effectType;
        // Effect types 1 and 3 bring up the cut-in; 2 and 4 must leave the screen as it was.
        bool cutIn;
    } cases[] = { { 3, 1, true }, { 6, 3, true }, { 5, 2, false }, { 4, 4, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moves << " moves, type " << c.effectType);
        // Lets the cut-in of the row before leave the layout; otherwise the search below could
        // find two players.
        settle(120);
        const std::string before = wnd->getLastCutIn();
        EventManager::dispatchAddMovesEvent(c.moves, c.effectType);
        const std::vector<anim::Player*> cutIns = effectPlayers("anm_eff_move_plus/eff_move_plus");
        if (!c.cutIn) {
            // The name is compared with the one from before the event and not with an empty
            // string, because an earlier cut-in's name may still be held.
            EXPECT_EQ(wnd->getLastCutIn(), before);
            continue;
        }
        ASSERT_EQ(cutIns.size(), 1u);
        // The digit cells are read a few frames into the animation, not at its very start.
        settle(5);
        // The digit is swapped in by cell name on both dummy parts: 3 moves must draw
        // ui_num_56_w_3 here and ui_num_56_b_3 below. The rows keep to single digits.
        EXPECT_EQ(cellOf(cutIns[0], "ui_num_w_dummy"), "ui_num_56_w_" + std::to_string(c.moves));
        EXPECT_EQ(cellOf(cutIns[0], "ui_num_b_dummy"), "ui_num_56_b_" + std::to_string(c.moves));
    }
}

TEST_F(PlayWindowCountersTest, GardenDropPlaysTheMaterialsEffectWhereItFell)
{
    // An effect needs a material that has one, a count above 0 and an answer that arrived. The
    // last four rows each break one of these: material 14 and material 0 have no effect, a count
    // of 0 drops nothing, and the last gets a null answer.
    const struct {
        int materialId;
        int count;
        bool answered;
        const char* animation; // null: nothing shown
    } cases[] = {
        { 11, 1, true, "anm_eff_garden_drop/drop_a_1" },
        { 33, 2, true, "anm_eff_garden_drop/drop_b_3" },
        { 102, 1, true, "anm_eff_garden_drop/drop_f_2" },
        { 14, 1, true, nullptr },
        { 11, 0, true, nullptr },
        { 0, 1, true, nullptr },
        { 11, 1, false, nullptr },
    };
    openIn(1, GameData::kNormalMode);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << c.materialId << " x" << c.count);
        // The shell lives through all the rows, so its logs are emptied to let the size checks and
        // drops[0] speak of this row alone.
        dropShell.drops.clear();
        dropShell.channelSounds.clear();
        EventManager::dispatchGetGardeningMaterialDropEvent(120, -40);
        // The event by itself only sends the request; the effect waits for the answer given below.
        ASSERT_EQ(dropShell.drops.size(), 1u);
        // The id and count are set between the request and its answer because the callback takes
        // them from GameData. The JSON passed below names material 0 in every answered row, yet
        // material 11 still plays drop_a_1.
        GameData::getInstance()->setDropMaterialId(c.materialId);
        GameData::getInstance()->setDropMaterialCount(c.count);
        // A null answer stands for a failed request: nothing may show, even though GameData holds
        // a valid material and count.
        dropShell.drops[0](c.answered ? answer(R"({"dropGardeningMaterialId": 0})") : nullptr);
        std::vector<anim::Player*> shown;
        for (engine::Node* child : wnd->getScreenLayout()->getChildren())
            if (auto* player = dynamic_cast<anim::Player*>(child);
                player != nullptr && player->getPlayPackName() == "anm_eff_garden_drop")
                shown.push_back(player);
        if (c.animation == nullptr) {
            // The search above goes by pack name, so a wrong drop animation would be caught here
            // too. It can expect none because the rows that play an effect wait for it to go
            // before they end.
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(dropShell.channelSounds.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getPlayAnimeKey(), c.animation);
        EXPECT_EQ(shown[0]->getPosition(), engine::Vec2(120, -40));
        EXPECT_EQ(shown[0]->getLocalZOrder(), 100);
        // The sound has to be asked for through the channel call, exactly once; one sent through
        // playSe would be logged elsewhere and leave this list empty.
        EXPECT_EQ(dropShell.channelSounds, std::vector<int>({ 153 }));
        // It plays once and goes.
        EXPECT_TRUE(settleUntil([&] { return effectPlayers(c.animation).empty(); }, 120));
    }
}

TEST_F(PlayWindowCountersTest, AppearingSuperPieceShowsItsStartWhereItStandsThenGoes)
{
    openIn(10, GameData::kNormalMode);
    // Stage 10 may have such pieces on the layout already, so the checks are made against this
    // count.
    const size_t before = appearingPieces();
    EventManager::dispatchAppearQuroppoQuroEvent(2, 3, 4);
    ASSERT_EQ(appearingPieces(), before + 1);
    Quro* shown = nullptr;
    for (engine::Node* child : wnd->getScreenLayout()->getChildren())
        if (auto* piece = dynamic_cast<Quro*>(child); piece != nullptr && piece->getGimmickId() == 11)
            shown = piece;
    ASSERT_NE(shown, nullptr);
    // The last two arguments of the event are the cell index: 3 and 4 must put the piece at
    // getPositionFromIndex(3, 4).
    EXPECT_EQ(shown->getPosition(), getPositionFromIndex(3, 4));
    // The piece is a passing effect, so the count has to return to where it started within 300
    // frames.
    EXPECT_TRUE(settleUntil([&] { return appearingPieces() == before; }, 300));
}

TEST_F(PlayWindowCountersTest, BigWavePlaysItsCutInOnceAndTakesItAway)
{
    openIn(1, GameData::kNormalMode);
    post("event_UseBigwave");
    EXPECT_EQ(wnd->getLastCutIn(), "ef_use_item_over_rainbow_2/over_rainbowdouble_2");
    ASSERT_EQ(effectPlayers("ef_use_item_over_rainbow_2/over_rainbowdouble_2").size(), 1u);
    // The window clears the cut-in's name when it ends, which serves as the signal here; the next
    // check makes sure that the player has left the layout as well.
    EXPECT_TRUE(settleUntil([this] { return wnd->getLastCutIn().empty(); }, 300));
    EXPECT_TRUE(effectPlayers("ef_use_item_over_rainbow_2/over_rainbowdouble_2").empty());
    // The board goes on taking taps, and the return to the foreground leaves it so.
    post("event_EnterForeground");
    settle(5);
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
}

TEST_F(PlayWindowCountersTest, DinnerHeaderLightsTheAchievedStarChallenges)
{
    DinnerInfo* dinner = DinnerInfo::getInstance();
    ASSERT_NE(dinner, nullptr);
    // Four challenges out of order: the first three by id take the header's stars.
    for (int32_t id : { 40, 10, 30, 20 }) {
        auto* row = new DinnerStageStarChallengeMast();
        row->setData(1, id, "challenge " + std::to_string(id), 1, 0, 0, 1, 0, 0);
        dinner->dinnerStageStarChallengeMastMap.add(row);
    }
    const struct {
        const char* name;
        bool played;
        // The list names what is still open, so a star is lit when its id is absent. With 20 open,
        // the stars for 10, 20 and 30 read act, normal, act. A played stage without a list counts
        // as all achieved, and one never played as none. Challenge 40 has no star.
        std::vector<int32_t> open; // the stage's list of open challenges; empty: no list
        std::vector<const char*> labels;
    } cases[] = {
        { "never played", false, {}, { "normal", "normal", "normal" } },
        { "played, no list", true, {}, { "act", "act", "act" } },
        { "played, 20 open", true, { 20 }, { "act", "normal", "act" } },
        { "played, all open", true, { 10, 20, 30, 40 }, { "normal", "normal", "normal" } },
    };
    DialogNames names;
    stagerole::setStagePlayRequests(&names);
    // Clears the global pointer on any way out, including an assertion that returns early. It is
    // declared after `names` and so destroyed first, which means the pointer never outlives the
    // object it refers to.
    struct Restore {
        ~Restore() { stagerole::setStagePlayRequests(nullptr); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records and open challenges pile up in the singleton, so each row starts from none; the
        // header is then built from what is added before openIn.
        dinner->clearStageRecords();
        dinner->clearStageChallengeIds();
        if (c.played)
            dinner->addStageRecord({ 1, 100, 1, 0 });
        for (int32_t id : c.open)
            dinner->addStageChallengeId(1, id);
        openIn(1, GameData::kDinnerMode);
        if (HasFatalFailure())
            return;
        anim::Player* header = layout()->getPartPlayer("layout_header");
        ASSERT_NE(header, nullptr);
        for (size_t i = 0; i < c.labels.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            anim::Player* star = header->getPartPlayer("dlg_challenge_star_header_" + n);
            ASSERT_NE(star, nullptr);
            // The star's state is a still frame and not a running animation: it must be paused
            // exactly on the frame of its label.
            EXPECT_TRUE(star->isPausing()) << n;
            EXPECT_EQ(star->getFrameNo(), star->getLabelFrame(c.labels[i])) << n;
            EXPECT_FALSE(partShown(header, "anm_challenge_star_act_" + n)) << n;
        }
        // The button asks for the stage's challenge list.
        anim::CustomSprite* button = header->getPart("button_challenge_header");
        ASSERT_NE(button, nullptr);
        // Checked before the touch, so a button with nothing attached fails here and not as an
        // empty list of dialogs later.
        ASSERT_TRUE(button->getTapCallback());
        // The recorder is shared by the rows, and opening the window may have asked for dialogs
        // too; only what the touch asks for should count.
        names.asked.clear();
        touchPart(button);
        EXPECT_EQ(names.asked, std::vector<std::string>({ "DinnerChallengeDialog" }));
        closeScene();
    }
}

} // namespace
