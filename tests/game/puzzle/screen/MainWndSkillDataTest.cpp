// The skill cut-in's user data: the board's skill steps they post and the effects they order.
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/AnimUserDataSkill.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/SkillDispatch.h"
#include "game/ui/EventManager.h"
#include "tests/anim/AnimTestSupport.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Character 1's skill art: the effect and a facing-drawn glow.
const char* kSkillArt = R"({"cellMaps": [
    {"name": "sk_0001", "image": "sk.png", "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
     "cells": [{"name": "c", "w": 8, "h": 8}]}],
  "packs": [
    {"name": "sk_0001_effect", "parts": [{"name": "root"}, {"name": "b"}],
     "animations": [{"name": "effect", "frames": 4, "initial": {"b": {"cell": "sk_0001/c"}}},
       {"name": "glow_r", "frames": 4, "initial": {"b": {"cell": "sk_0001/c"}}}]},
    {"name": "sk_0001_item", "parts": [{"name": "root"}, {"name": "b"}],
     "animations": [{"name": "anime_1", "frames": 8, "initial": {"b": {"cell": "sk_0001/c"}},
       "userData": [{"frame": 2, "part": "root", "rect": [1, 0, 0, 2], "integer": 41}]}]}]})";

// The shared skill art: the coin digits on their parts.
const char* kCommonArt = R"({"cellMaps": [
    {"name": "sk_coinget", "image": "coin.png", "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
     "cells": [{"name": "ski_coin_0", "w": 8, "h": 8}, {"name": "ski_coin_4", "w": 8, "h": 8}]}],
  "packs": [
    {"name": "sk_num_coin_3", "parts": [{"name": "root"}, {"name": "ski_0009_9"}, {"name": "ski_0009_10"}],
     "animations": [{"name": "num_2digit", "frames": 4, "initial": {"ski_0009_9": {"cell": "sk_coinget/ski_coin_0"}}}]}]})";

// Builds a record as an animation would carry it: rect[0] marks a skill record, rect[1] to rect[3]
// hold type, sub type and step, and integer is the effect command. strSize counts the characters
// without the ending zero; a null text gives 0 and is not read.
anim::UserData record(std::array<int, 4> rect, int command, const char* text)
{
    anim::UserData data;
    for (int i = 0; i < 4; ++i)
        data.rect[i] = rect[static_cast<std::size_t>(i)];
    data.integer = command;
    data.str = text;
    data.strSize = text != nullptr ? static_cast<int>(std::string(text).size()) : 0;
    return data;
}

// Feeds hand-made records to playSkillEffect and counts the nodes that come and go on the board
// and the window. The two small art projects are written to a temporary folder, so the frame
// counts the tests rely on are fixed here.
class MainWndSkillDataTest : public playwindow::Fixture {
protected:
    void SetUp() override
    {
        playwindow::Fixture::SetUp();
        // addData answers with the project's name, and a wrong name would leave the effects below
        // without art; so the test stops here if it differs.
        ASSERT_EQ(
            anim::ResourceManager::getInstance()->addData(animtest::writeProject(art.path(), "sk_0001", kSkillArt)),
            "sk_0001");
        ASSERT_EQ(
            anim::ResourceManager::getInstance()->addData(animtest::writeProject(art.path(), "sk_common", kCommonArt)),
            "sk_common");
    }
    void TearDown() override
    {
        // The resource manager is shared between tests, so both projects are taken out again
        // before the base fixture goes.
        anim::ResourceManager::getInstance()->removeData("sk_common");
        anim::ResourceManager::getInstance()->removeData("sk_0001");
        playwindow::Fixture::TearDown();
    }
    // Character 1 in use with a target piece whose cell is the result cell.
    QuroBase* armSkill()
    {
        // Fills the active skill data directly and so skips the button, the target choice and the
        // cut-in. A null target is reported but does not stop the helper, hence the check before
        // its cell is read; the callers that need the target assert on it.
        QuroBase* target = ordinaryPiece();
        EXPECT_NE(target, nullptr);
        MainWnd::ActiveSkillData& skill = wnd->getActiveSkillData();
        skill.setQuroData(PlayerInfo::getPlayerData()->getMyQuroByIndex(0));
        skill.setTarget(target);
        skill.setResultCell(target != nullptr ? target->getCell() : nullptr);
        return target;
    }
    int boardChildren(const std::string& name) const
    {
        // Counts direct children by name, since the window names an effect's node and gives no
        // pointer to it.
        int count = 0;
        for (engine::Node* child : wnd->getBoard()->getChildren())
            count += child->getName() == name ? 1 : 0;
        return count;
    }

    // Three cells of the board in a column, bottom first.
    std::vector<QuroCell*> column() const
    {
        // Takes the first cell that has two more above it. In the result, neighbours touch while
        // the first and the last do not, and the chain and travel tests need both kinds of pair.
        // Without such a column the failure is noted and an empty list returned, which the callers
        // check by size.
        for (QuroCell* cell : wnd->getBoard()->getCellList())
            if (QuroCell* up = cell->getUpCell(); up != nullptr && up->getUpCell() != nullptr)
                return { cell, up, up->getUpCell() };
        ADD_FAILURE() << "no column of three cells";
        return {};
    }
    int boardChildCount() const { return static_cast<int>(wnd->getBoard()->getChildren().size()); }

    testsupport::TempDir art;
};

TEST_F(MainWndSkillDataTest, RecordsMarkedAsSkillStepsPostTheirStepToTheBoard)
{
    openWindow(1);
    armSkill();
    std::vector<std::tuple<int, int, int>> posted;
    EventManager events;
    // The listener runs inside playSkillEffect, so posted can be read right after the call.
    events.addPlaySkillEffectEventListener(
        [&posted](int type, int subType, int step) { posted.emplace_back(type, subType, step); });
    struct Case {
        std::array<int, 4> rect;
        std::vector<std::tuple<int, int, int>> expected;
    };
    // Traced: { 1, 5, 2, 3 } posts type 5, sub type 2, step 3. { 1, 0, 4, 4 } posts nothing
    // although its last two values are set, because the type is 0. With 0 or 2 in front, the same
    // 5, 2, 3 is ignored.
    const Case cases[] = {
        { { 1, 5, 2, 3 }, { { 5, 2, 3 } } },
        { { 1, 999, 0, 0 }, { { 999, 0, 0 } } },
        { { 1, 0, 4, 4 }, {} }, // a record with no step only orders effects
        { { 0, 5, 2, 3 }, {} }, // not a skill record
        { { 2, 5, 2, 3 }, {} },
    };
    for (const Case& c : cases) {
        posted.clear();
        // No command and no text, so posting the step is all this record can do.
        const anim::UserData data = record(c.rect, 0, nullptr);
        wnd->playSkillEffect(&data);
        EXPECT_EQ(posted, c.expected) << c.rect[0] << "," << c.rect[1];
    }
    // The last row posts nothing and so leaves posted empty; the check below therefore speaks for
    // the null record alone.
    wnd->playSkillEffect(nullptr);
    EXPECT_TRUE(posted.empty());
}

TEST_F(MainWndSkillDataTest, RecordTextPlaysTheNamedEffectOnTheTarget)
{
    openWindow(1);
    struct Case {
        int r0;
        const char* text;
        bool withTarget;
        int expected;
    };
    // A record without pos is drawn on the target, as with pos:target, while pos:self draws
    // nothing here. The glow row names an animation the art holds only as glow_r and must still be
    // drawn. The other empty rows each lack one thing: the animation, its name, the target or the
    // skill mark.
    const Case cases[] = {
        { 1, "animeName:sk_0001_effect/effect\npos:target\nloop:1", true, 1 },
        { 1, "animeName:sk_0001_effect/glow", true, 1 }, // drawn per facing: the right-facing art
        { 1, "animeName:sk_0001_effect/effect\npos:self", true, 0 },
        { 1, "animeName:sk_0001_effect/missing", true, 0 },
        { 1, "pos:target\nloop:2", true, 0 },
        { 1, "animeName:sk_0001_effect/effect", false, 0 },
        { 0, "animeName:sk_0001_effect/effect", true, 0 },
    };
    for (const Case& c : cases) {
        // Armed anew for each row, because a row without a target clears it.
        armSkill();
        if (!c.withTarget)
            wnd->getActiveSkillData().setTarget(nullptr);
        // Parsed a second time in the test to learn the name under which the window puts the
        // effect on the board.
        AnimUserDataSkill parsed;
        parsed.parse(c.text);
        const anim::UserData data = record({ c.r0, 0, 0, 0 }, 0, c.text);
        const std::size_t before = wnd->getBoard()->getChildren().size();
        wnd->playSkillEffect(&data);
        EXPECT_EQ(wnd->getBoard()->getChildren().size() - before, static_cast<std::size_t>(c.expected)) << c.text;
        // The row without animeName has no name to search for or to remove by.
        if (!parsed.animeName.empty()) {
            EXPECT_EQ(boardChildren(parsed.animeName), c.expected) << c.text;
            // Several rows use the same effect name. One left on the board would be found again in
            // a later row that expects none.
            wnd->removeEffectByName(parsed.animeName);
        }
    }
}

TEST_F(MainWndSkillDataTest, CommandsPlayAndClearTheEffectOnTheResultCells)
{
    openWindow(1);
    QuroBase* target = armSkill();
    ASSERT_NE(target, nullptr);
    // Command 1 plays the effect on the result cell and command 12 takes it away; the name
    // quro_effect is how the board's children show it.
    const anim::UserData play = record({ 1, 0, 0, 0 }, 1, nullptr);
    wnd->playSkillEffect(&play);
    EXPECT_EQ(boardChildren("quro_effect"), 1);
    const anim::UserData clear = record({ 1, 0, 0, 0 }, 12, nullptr);
    wnd->playSkillEffect(&clear);
    EXPECT_EQ(boardChildren("quro_effect"), 0);

    // The played effect leaves by itself; an unknown command changes nothing.
    wnd->playSkillEffect(&play);
    const anim::UserData unknown = record({ 1, 0, 0, 0 }, 7, nullptr);
    wnd->playSkillEffect(&unknown);
    EXPECT_EQ(boardChildren("quro_effect"), 1);
    // Both animations of character 1's effect pack are four frames long, so ten frames see the
    // effect out.
    settle(10);
    EXPECT_EQ(boardChildren("quro_effect"), 0);

    // No result cell: command 1 plays nothing; the end of a skill clears what still runs.
    wnd->getActiveSkillData().setResultCell(nullptr);
    wnd->playSkillEffect(&play);
    EXPECT_EQ(boardChildren("quro_effect"), 0);
    // With the cell back, the effect runs again, and finishSkill must remove it without a command
    // 12.
    wnd->getActiveSkillData().setResultCell(target->getCell());
    wnd->playSkillEffect(&play);
    wnd->finishSkill();
    EXPECT_EQ(boardChildren("quro_effect"), 0);
}

TEST_F(MainWndSkillDataTest, ChainCommandLaysItsPiecesUntilRemovedOrTheSkillEnds)
{
    openWindow(1);
    armSkill();
    const std::vector<QuroCell*> cells = column();
    ASSERT_EQ(cells.size(), 3u);
    // Command 41 lays the chain and command 42 takes it up again; neither record carries text or a
    // step.
    const anim::UserData chain = record({ 1, 0, 0, 2 }, 41, nullptr);
    const anim::UserData clear = record({ 1, 0, 0, 0 }, 42, nullptr);
    struct Case {
        const char* name;
        std::vector<QuroCell*> cells;
        int pieces;
    };
    // Each chained cell gets two nodes, so three cells make 6 and two make 4. The first and third
    // cell of the column have the second between them; they do not touch, and a cell without a
    // touching partner gets no node.
    const Case cases[] = {
        { "three touching cells: ground and link per cell", cells, 6 },
        { "two touching cells", { cells[0], cells[1] }, 4 },
        { "a lone cell has no chain", { cells[1] }, 0 },
        { "cells that do not touch have no chain", { cells[0], cells[2] }, 0 },
        { "no cells", {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wnd->getActiveSkillData().setResultCells(c.cells);
        const int before = boardChildCount();
        wnd->playSkillEffect(&chain);
        // The window's own count and the board's children must agree. A node missing from one of
        // the two would either stay on the board for good or be removed twice.
        EXPECT_EQ(wnd->getSkillEffectNodeCount(), c.pieces);
        EXPECT_EQ(boardChildCount() - before, c.pieces);
        settle(10);
        EXPECT_EQ(wnd->getSkillEffectNodeCount(), c.pieces) << "the pieces stay after playing";
        wnd->playSkillEffect(&clear);
        EXPECT_EQ(wnd->getSkillEffectNodeCount(), 0);
        // Back to the number before the chain, so each row starts on the same board.
        EXPECT_EQ(boardChildCount(), before);
    }
    wnd->getActiveSkillData().setResultCells(cells);
    wnd->playSkillEffect(&chain);
    // Taken with the chain in place: the end of the skill must remove exactly its six nodes and no
    // other child.
    const int withChain = boardChildCount();
    wnd->finishSkill();
    EXPECT_EQ(wnd->getSkillEffectNodeCount(), 0);
    EXPECT_EQ(boardChildCount(), withChain - 6);
}

TEST_F(MainWndSkillDataTest, MovingCommandsTravelAlongTheResultCellsAndLeave)
{
    openWindow(1);
    armSkill();
    const std::vector<QuroCell*> cells = column();
    ASSERT_EQ(cells.size(), 3u);
    struct Case {
        int command;
        std::vector<QuroCell*> cells;
        bool drawn;
    };
    // The two undrawn rows differ: one has no cells at all, the other has one entry that is null.
    // Neither may add a node.
    const Case cases[] = {
        { 21, { cells[0], cells[1] }, true },
        { 31, { cells[0] }, true },
        { 31, cells, true },
        // Cells that do not touch: the effect still travels, keeping its animation.
        { 31, { cells[0], cells[2] }, true },
        { 21, {}, false },
        { 31, { nullptr }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " over " << c.cells.size());
        wnd->getActiveSkillData().setResultCells(c.cells);
        // The travelling effect is told apart from the board's other children by this snapshot:
        // the child that was not there before the call is the effect.
        const std::vector<engine::Node*> before(
            wnd->getBoard()->getChildren().begin(), wnd->getBoard()->getChildren().end());
        const anim::UserData move = record({ 1, 0, 0, 3 }, c.command, nullptr);
        wnd->playSkillEffect(&move);
        engine::Node* effect = nullptr;
        for (engine::Node* child : wnd->getBoard()->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end())
                effect = child;
        EXPECT_EQ(effect != nullptr, c.drawn);
        // Undrawn rows end here, before the effect is read.
        if (effect == nullptr)
            continue;
        // The effect stands on the first cell before a frame has passed.
        EXPECT_EQ(effect->getPosition(), getPositionFromIndex(c.cells.front()->getIndex()));
        // 127 of 255, so about half see-through.
        EXPECT_EQ(effect->getOpacity(), 127);
        // The effect removes itself at its end and settle clears the pool; without this reference
        // the checks afterwards would read a freed node.
        effect->retain();
        // Each step lasts three frames; the effect ends on the last cell and takes itself away.
        settle(3 * static_cast<int>(c.cells.size() + 1) + 4);
        // Three cells are given 3 * (3 + 1) + 4 = 16 frames and one cell 3 * 2 + 4 = 10, a step
        // and a few frames more than the travel needs.
        EXPECT_EQ(effect->getParent(), nullptr);
        // The position outlives the removal, so it still tells where the travel ended.
        EXPECT_EQ(effect->getPosition(), getPositionFromIndex(c.cells.back()->getIndex()));
        effect->release();
    }
}

TEST_F(MainWndSkillDataTest, CoinCommandShowsTheCoinsWonAndLeaves)
{
    openWindow(1);
    armSkill();
    const anim::UserData coin = record({ 1, 0, 0, 0 }, 51, nullptr);
    // Ten coins have art; four digits have none here; no coins show nothing.
    for (const auto& [coins, shown] :
        std::vector<std::pair<int, int>> { { 10, 1 }, { 1234, 0 }, { 0, 0 }, { -3, 0 } }) {
        wnd->getActiveSkillData().setResultValue(coins);
        // Coins are shown on the window, not on the board, so it is the window's children that are
        // counted.
        const std::size_t before = wnd->getChildren().size();
        wnd->playSkillEffect(&coin);
        EXPECT_EQ(wnd->getChildren().size() - before, static_cast<std::size_t>(shown)) << coins;
        settle(10);
        // After ten frames the coins are gone again, so the next row counts from the same number.
        EXPECT_EQ(wnd->getChildren().size(), before) << coins;
    }
}

TEST_F(MainWndSkillDataTest, SkillCutInDrawsItsChainUntilBothHalvesHaveEnded)
{
    openWindow(1);
    // An unforced charge adds 2, so 98 becomes exactly 100 and the gauge is full for useSkill.
    PlayerInfo::getPlayerData()->setActiveSkillPoint(98);
    wnd->chargeSkillPoint(false);
    int ended = 0;
    EventManager events;
    events.addListenerWithFlag(
        "event_ActiveSkillEnd", [&ended](engine::EventCustom*) { ++ended; }, false);
    // Character 1's skill takes no target; without an intro its cut-in starts at once.
    wnd->useSkill(0);
    wnd->onSkillTargetTapped(nullptr);
    ASSERT_EQ(wnd->getSkillPhase(), 3);
    // The art's item animation carries command 41 at frame 2. The cells must be in place before
    // frames are stepped, or the record would find nothing to chain.
    wnd->getActiveSkillData().setResultCells(column());
    int mostPieces = 0;
    // Steps single frames and keeps the highest count, because the chain comes and goes inside the
    // loop; a longer step could miss it. The loop gives up after 30 frames.
    for (int frame = 0; frame < 30 && wnd->getSkillPhase() != 0; ++frame) {
        settle(1);
        mostPieces = std::max(mostPieces, wnd->getSkillEffectNodeCount());
    }
    EXPECT_EQ(mostPieces, 6);
    EXPECT_EQ(wnd->getSkillPhase(), 0);
    EXPECT_EQ(wnd->getSkillEffectNodeCount(), 0);
    // Two halves end, but the end of the skill is announced once.
    EXPECT_EQ(ended, 1);

    // Either half may end first: the skill animation draws the chain, which stays until the
    // second half has ended too.
    for (const bool boardFirst : { true, false }) {
        SCOPED_TRACE(boardFirst ? "board first" : "animation first");
        // The end of the skill cleared its data, so they are filled again for each order.
        armSkill();
        wnd->getActiveSkillData().setResultCells(column());
        int finished = 0;
        // Runs its function when completeOne was called for both halves. It is shared because the
        // animation's callback below keeps it as well.
        auto completion = std::make_shared<skilldispatch::Completion>([this, &finished] {
            wnd->finishSkill();
            ++finished;
        });
        // Here the board's half is already over when the animation starts; in the other order it
        // is still open when the animation ends.
        if (boardFirst)
            completion->completeOne();
        wnd->playSkillAnime(1, [completion] { completion->completeOne(); });
        mostPieces = 0;
        for (int frame = 0; frame < 30 && finished == 0; ++frame) {
            settle(1);
            mostPieces = std::max(mostPieces, wnd->getSkillEffectNodeCount());
        }
        EXPECT_EQ(mostPieces, 6);
        // Board first: the animation's end is the second half, so the skill finishes inside the
        // loop and the chain is gone. Animation first: the loop runs its full 30 frames, nothing
        // has finished, and the six nodes wait for the board.
        EXPECT_EQ(finished, boardFirst ? 1 : 0);
        EXPECT_EQ(wnd->getSkillEffectNodeCount(), boardFirst ? 0 : 6);
        if (!boardFirst)
            completion->completeOne();
        // One finish in both orders.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(wnd->getSkillEffectNodeCount(), 0);
    }
}

} // namespace
