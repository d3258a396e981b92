// Puzzle items in the play window on stages of the sample master data: the slots a stage
// enables, choosing a target, the buy question and its purchase, the use request and the
// board operation with its completion.
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"

namespace {

using MainWndItemTest = playwindow::Fixture;
using playwindow::ClockHost;
using playwindow::ItemShell;

// Each row opens a window of its own. Stage 1 is listed under both modes, so the first and last
// rows show that dojo mode, not the stage, is what opens the slots there.
TEST_F(MainWndItemTest, StageSwitchesEnableTheSlotsAndDojoEnablesAll)
{
    const struct {
        int stageId;
        int mode;
        bool enabled[3];
    } cases[] = {
        { 1, GameData::kNormalMode, { false, false, false } },
        { 7, GameData::kNormalMode, { true, true, false } },
        { 9, GameData::kNormalMode, { true, true, true } },
        { 1, GameData::kDojoMode, { true, true, true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stageId << " mode " << c.mode);
        openWindow(c.stageId, c.mode);
        // Slots count from 1 and the table from 0, so slot 3 on stage 7 reads enabled[2], which is
        // false.
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(wnd->isItemSlotEnabled(slot), c.enabled[slot - 1]) << "slot " << slot;
        closeScene();
    }
    // The last row leaves the GameData singleton in dojo mode, and that would outlive this test,
    // so normal mode is set again.
    GameData::getInstance()->setPlayMode(GameData::kNormalMode);
}

// Walks one owned item per slot through its whole cycle: choosing, the use request, the answer,
// the board operation, and the board waiting for taps again. The phase is checked at each stop,
// because the window decides by it which taps it accepts.
TEST_F(MainWndItemTest, OwnedItemIsUsedOnTheTappedPieceAndTheBoardWaitsAgain)
{
    const struct {
        int slot;
        int commodityId;
        int sound;
    } cases[] = { { 1, 401, 75 }, { 2, 402, 76 }, { 3, 403, 77 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.commodityId);
        // A fresh shell empties the recorded buys, uses and sounds, so request 0 below is this
        // item's request and not one from the previous row.
        shell = ItemShell();
        openWindow(9);
        PlayerInfo::getPlayerData()->setItemCount(c.commodityId, 2);
        // The count was set after the window opened, so the button is refreshed before its badge
        // is read. Badges are indexed from 0 while useItem takes the slot from 1, hence the minus
        // one.
        wnd->updatePuzzleItemButton();
        EXPECT_EQ(wnd->getItemBadgeCount(c.slot - 1), 2);
        // Uses are compared as a difference, so entries already in the log do not matter.
        const int before = loggedUses(c.commodityId);

        wnd->useItem(c.slot);
        ASSERT_EQ(wnd->getItemPhase(), MainWnd::ItemSelecting);
        EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::ItemTarget);
        ASSERT_NE(wnd->getItemUseDialog(), nullptr);
        // A second button tap while choosing changes nothing.
        wnd->useItem(c.slot == 1 ? 2 : 1);
        // The tap above went to a different slot in each row: slot 2 for the first row, slot 1 for
        // the other two. An unchanged id therefore means that tap was ignored, not that the same
        // item was chosen again.
        EXPECT_EQ(wnd->getSelectedItemId(), c.commodityId);

        QuroBase* piece = ordinaryPiece();
        ASSERT_NE(piece, nullptr);
        wnd->onItemTargetTapped(piece);
        EXPECT_TRUE(shell.buys.empty()) << "an owned item is not bought";
        // Each recorded use is the commodity id with its free flag, which is false here because
        // the item is owned.
        ASSERT_EQ(shell.uses, (std::vector<std::pair<int, bool>> { { c.commodityId, false } }));
        EXPECT_EQ(wnd->getItemPhase(), MainWnd::ItemUsing);
        // Taps while the use request is out change nothing.
        wnd->onItemTargetTapped(piece);
        EXPECT_EQ(shell.uses.size(), 1u);

        // The owned count drops from 2 to 1 before the answer comes in, and the badge read at the
        // end must have followed it without another call to updatePuzzleItemButton.
        PlayerInfo::getPlayerData()->setItemCount(c.commodityId, 1);
        answerUse(0, R"({"systemResultCode": 0})");
        EXPECT_EQ(wnd->getItemUseDialog(), nullptr);
        // The answer closes the overlay at once, but the board operation still has to play out.
        // The phase, the board state and the log are therefore read only after it has ended.
        runItemToItsEnd();
        EXPECT_EQ(wnd->getItemPhase(), MainWnd::ItemNone);
        EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
        EXPECT_EQ(wnd->getBoard()->getLocalZOrder(), 2);
        EXPECT_EQ(loggedUses(c.commodityId), before + 1);
        // Searched for anywhere in the list, as other sounds may be played around the item's own.
        EXPECT_NE(std::find(shell.sounds.begin(), shell.sounds.end(), c.sound), shell.sounds.end());
        EXPECT_EQ(wnd->getItemBadgeCount(c.slot - 1), 1);
        closeScene();
    }
}

// With a count of 0 the tap on a piece opens the question instead of sending a use. The tapped
// piece is kept as the pending target, so the use can follow the purchase by itself.
TEST_F(MainWndItemTest, WithNoneOwnedTheBuyQuestionBuysThenUsesOnTheSamePiece)
{
    openWindow(9);
    PlayerInfo::getPlayerData()->setItemCount(401, 0);
    wnd->useItem(1);
    QuroBase* piece = ordinaryPiece();
    ASSERT_NE(piece, nullptr);
    wnd->onItemTargetTapped(piece);
    EXPECT_TRUE(shell.uses.empty());
    PuzzleItemAskDialog* ask = topDialog<PuzzleItemAskDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(wnd->hasMiniHeader());
    EXPECT_TRUE(wnd->hasPendingItemTarget());
    ASSERT_NE(wnd->getItemUseDialog(), nullptr);
    EXPECT_TRUE(wnd->getItemUseDialog()->isLocked());
    // The locked overlay ignores its close button.
    wnd->getItemUseDialog()->requestCancel();
    // Gives a close the time it would need, so that finding the overlay still there means the
    // cancel was really refused.
    settle(20);
    ASSERT_NE(wnd->getItemUseDialog(), nullptr);

    ASSERT_TRUE(ask->offersBuy());
    ask->onBuyTapped();
    settle(20);
    ASSERT_EQ(shell.buys, (std::vector<std::pair<int, bool>> { { 401, false } }));
    EXPECT_EQ(wnd->getItemPhase(), MainWnd::ItemBuying);
    // The count must be 1 before the buy is answered, because the use of the item follows from
    // inside that answer: nothing is tapped or waited for between it and the check of the recorded
    // uses.
    PlayerInfo::getPlayerData()->setItemCount(401, 1);
    answerBuy(0, R"({"systemResultCode": 0})");
    EXPECT_FALSE(wnd->hasMiniHeader());
    EXPECT_FALSE(wnd->hasPendingItemTarget());
    ASSERT_EQ(shell.uses, (std::vector<std::pair<int, bool>> { { 401, false } })) << "no second tap needed";
    answerUse(0, R"({"systemResultCode": 0})");
    runItemToItsEnd();
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
}

TEST_F(MainWndItemTest, FailedAnswersLeaveTheOverlayWaitingAndCancelRestoresTheBoard)
{
    // Failures: a buy without an answer asks again; a use without an answer, or refused,
    // applies nothing and the overlay waits for another tap or its cancel.
    openWindow(9);
    PlayerInfo::getPlayerData()->setItemCount(402, 0);
    wnd->useItem(2);
    QuroBase* piece = ordinaryPiece();
    wnd->onItemTargetTapped(piece);
    settle(20); // the question opens
    topDialog<PuzzleItemAskDialog>()->onBuyTapped();
    settle(20);
    // A null body is a request that got no answer. The phase goes back from buying to selecting,
    // with the question on top again.
    answerBuy(0, nullptr);
    ASSERT_NE(topDialog<PuzzleItemAskDialog>(), nullptr) << "the question opens again";
    EXPECT_EQ(wnd->getItemPhase(), MainWnd::ItemSelecting);
    // Declining the question drops the pending target and the mini header and unlocks the overlay,
    // so another piece can be chosen or the item cancelled.
    topDialog<PuzzleItemAskDialog>()->close(RESULT_CANCEL);
    settle(20);
    EXPECT_FALSE(wnd->hasMiniHeader());
    EXPECT_FALSE(wnd->hasPendingItemTarget());
    ASSERT_NE(wnd->getItemUseDialog(), nullptr);
    EXPECT_FALSE(wnd->getItemUseDialog()->isLocked());

    // With one item owned, the taps below go straight to the use request and the question stays
    // out of the way.
    PlayerInfo::getPlayerData()->setItemCount(402, 1);
    // The cast gives both entries the type const char*; a bare nullptr beside a string literal
    // would leave the list without a single element type.
    for (const char* failed : { static_cast<const char*>(nullptr), R"({"systemResultCode": 10009})" }) {
        wnd->onItemTargetTapped(piece);
        // Each round sends a new request, so the latest one is answered: index 0 in the first
        // round, 1 in the second. That the second tap gets through at all shows the first failure
        // left the window selecting.
        answerUse(shell.useAnswers.size() - 1, failed);
        EXPECT_EQ(wnd->getItemPhase(), MainWnd::ItemSelecting);
        EXPECT_NE(wnd->getItemUseDialog(), nullptr);
        EXPECT_EQ(loggedUses(402), 0);
    }
    EXPECT_EQ(shell.uses.size(), 2u);

    wnd->getItemUseDialog()->requestCancel();
    settle(20);
    EXPECT_EQ(wnd->getItemUseDialog(), nullptr);
    EXPECT_EQ(wnd->getItemPhase(), MainWnd::ItemNone);
    EXPECT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
    EXPECT_EQ(wnd->getBoard()->getLocalZOrder(), 2);
}

// The sale flag is read anew when the question reopens, not while it is open: isItemSale turns
// true only after the close with RESULT_REOPEN. The buy must then carry that flag, which is the
// second value of the recorded pair.
TEST_F(MainWndItemTest, SaleStartedWhileAskingReopensTheQuestionWithTheSaleFlag)
{
    openWindow(9);
    PlayerInfo::getPlayerData()->setItemCount(403, 0);
    wnd->useItem(3);
    wnd->onItemTargetTapped(ordinaryPiece());
    ASSERT_NE(topDialog<PuzzleItemAskDialog>(), nullptr);
    EXPECT_FALSE(wnd->isItemSale());
    shell.sale = true;
    topDialog<PuzzleItemAskDialog>()->close(RESULT_REOPEN);
    settle(20);
    EXPECT_TRUE(wnd->isItemSale());
    ASSERT_NE(topDialog<PuzzleItemAskDialog>(), nullptr);
    // Closing with RESULT_OK counts as agreeing to buy, the same as tapping the buy button in the
    // tests above.
    topDialog<PuzzleItemAskDialog>()->close(RESULT_OK);
    settle(20);
    ASSERT_EQ(shell.buys, (std::vector<std::pair<int, bool>> { { 403, true } }));
}

// The balance has to reach the price, and only in the currency of the price: 5 rubies are just
// enough, while 4 rubies are not, even beside 100000 coins.
TEST_F(MainWndItemTest, BuyQuestionOffersBuyByTheBalanceOfThePriceType)
{
    openWindow(9);
    // Sample items cost 5 rubies.
    const struct {
        int rubies;
        int coins;
        bool offered;
    } cases[] = { { 5, 0, true }, { 4, 100000, false }, { 0, 0, false } };
    for (const auto& c : cases) {
        PlayerInfo::getPlayerData()->setRuby(c.rubies, 0);
        PlayerInfo::getPlayerData()->setCoin(c.coins);
        PuzzleItemAskDialog* ask = PuzzleItemAskDialog::create(0, false, false);
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->offersBuy(), c.offered) << c.rubies << " rubies";
        EXPECT_EQ(ask->getItem()->commodityId, 401);
    }
    // The first argument is an index from 0, so 0 to 2 are the three items and 3 gives no dialog
    // at all. With the last argument true, index 0 leads to commodity 411 instead of 401.
    EXPECT_EQ(PuzzleItemAskDialog::create(3, false, false), nullptr) << "no fourth item";
    ASSERT_NE(PuzzleItemAskDialog::create(0, false, true), nullptr);
    EXPECT_EQ(PuzzleItemAskDialog::create(0, false, true)->getItem()->commodityId, 411);
}

TEST_F(MainWndItemTest, TargetRuleOfTheHandbellAndTheOtherItems)
{
    openWindow(9);
    QuroBase* ordinary = ordinaryPiece();
    ASSERT_NE(ordinary, nullptr);
    // Stays null when the board has no boss piece, and the boss checks below are then skipped.
    // With several boss cells the last one in the list is used.
    QuroBase* boss = nullptr;
    for (QuroCell* cell : wnd->getBoard()->getCellList())
        if (cell->getQuro() != nullptr && cell->getQuro()->isBoss())
            boss = cell->getQuro();
    PlayerInfo::getPlayerData()->setItemCount(401, 1);
    PlayerInfo::getPlayerData()->setItemCount(402, 1);
    for (int slot : { 1, 2 }) {
        wnd->useItem(slot);
        EXPECT_TRUE(wnd->isItemTarget(ordinary)) << slot;
        if (boss != nullptr) {
            EXPECT_FALSE(wnd->isItemTarget(boss)) << slot;
        }
        EXPECT_FALSE(wnd->isItemTarget(nullptr));
        // The selection has to be cancelled and settled before the next slot, because a button tap
        // during a selection is ignored and the second round would still be testing the first
        // item.
        wnd->getItemUseDialog()->requestCancel();
        settle(20);
    }
    // Every piece the handbell does not take is refused on tap too.
    wnd->useItem(1);
    if (boss != nullptr) {
        // Item 401 is owned here, so the lack of a use request comes from the refused target and
        // not from an empty stock.
        wnd->onItemTargetTapped(boss);
        EXPECT_TRUE(shell.uses.empty());
    }
}

TEST_F(MainWndItemTest, FreeUseSendsTheFreeFlagAndClearsTheSlotsFreeUse)
{
    ClockHost clock;
    ApiSessionHost* before = ClientState::getInstance()->getSessionHost();
    ClientState::getInstance()->setSessionHost(&clock);
    // Slot 1 is free until 5000 and slot 2 only until 500. The time given by the clock host lies
    // between the two, so one slot is free and the other is not.
    FreeItemInfo::getInstance()->set(401, 5000);
    FreeItemInfo::getInstance()->set(402, 500); // expired on the server clock
    openWindow(9);
    EXPECT_TRUE(wnd->isItemFree(0));
    EXPECT_FALSE(wnd->isItemFree(1));
    // With none owned, an ordinary tap would open the buy question. The use can go out directly
    // only because it is free.
    PlayerInfo::getPlayerData()->setItemCount(401, 0);
    wnd->useItem(1);
    wnd->onItemTargetTapped(ordinaryPiece());
    EXPECT_EQ(topDialog<PuzzleItemAskDialog>(), nullptr) << "a free use is never bought";
    ASSERT_EQ(shell.uses, (std::vector<std::pair<int, bool>> { { 401, true } }));
    answerUse(0, R"({"systemResultCode": 0})");
    runItemToItsEnd();
    // A free use is spent once it succeeds: the slot stops being free although its end time of
    // 5000 has not come.
    EXPECT_FALSE(wnd->isItemFree(0));
    EXPECT_EQ(loggedUses(401), 1);
    closeScene();
    FreeItemInfo::getInstance()->clear();
    ClientState::getInstance()->setSessionHost(before);
}

} // namespace

namespace {

// Over the shipped animations, as a window plays them: the cut-in's frames and the effects'
// lengths decide when the board is called.
using MainWndItemBuiltTest = playwindow::BuiltFixture;

// A cell can hold a piece, a gimmick layer and a floor gimmick at the same time, so all three are
// looked at; a layer that is empty is skipped.
bool holdsKind(const QuroCell* cell, int gimmickId)
{
    for (const QuroBase* o : { cell->getQuro(), cell->getGimmickLayer(), cell->getFloorGimmick() })
        if (o != nullptr && o->getGimmickId() == gimmickId)
            return true;
    return false;
}

// The world point of the board's middle: the cell nearest the middle of all its pieces.
engine::Vec2 boardMiddle(QuroMatrix* board)
{
    std::vector<engine::Vec2> points;
    engine::Vec2 sum;
    for (QuroCell* c : board->getCellList())
        if (QuroBase* p = c->getQuro(); p != nullptr) {
            points.push_back(p->convertToWorldSpace(engine::Vec2::ZERO));
            sum += points.back();
        }
    // Without pieces there is no mean to divide for and no nearest point to dereference, so the
    // untouched sum is returned.
    if (points.empty())
        return sum;
    const engine::Vec2 mean = sum / static_cast<float>(points.size());
    // The mean itself may fall between pieces, so the position of a real piece is returned. With
    // pieces at x 0, 10 and 50 on one line the mean is 20, and the result is the piece at 10.
    return *std::min_element(points.begin(), points.end(),
        [&](const engine::Vec2& a, const engine::Vec2& b) { return a.distance(mean) < b.distance(mean); });
}

// The animation parts outside the board drawn over a world point: shown up the tree, visible and
// not transparent at their frame, their quad around the point. Each as "animation/part".
void collectDrawnOver(engine::Node* node, const engine::Node* board, const engine::Vec2& at, std::vector<std::string>& out)
{
    // An invisible node ends the walk for its whole subtree, since its children are not drawn
    // either. The board is left out with everything below it.
    if (node == nullptr || node == board || !node->isVisible())
        return;
    if (auto* part = dynamic_cast<anim::CustomSprite*>(node); part != nullptr && part->getState().visible
        && part->getState().opacity > 0 && part->getDisplayedOpacity() > 0) {
        const engine::Mat4 toWorld = part->getNodeToWorldTransform();
        // The bounds start inside out, so the first corner replaces all four of them.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        const auto& q = part->quad();
        // All four corners are taken to world space and enclosed in an upright box. For a rotated
        // part that box is larger than the quad: a square turned by 45 degrees gets a box about
        // 1.4 times as wide. A point just outside such a part can therefore still count as
        // covered.
        for (const engine::Vec3& v : { q.bl.vertices, q.br.vertices, q.tl.vertices, q.tr.vertices }) {
            engine::Vec3 w;
            toWorld.transformPoint(v, &w);
            minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
        }
        auto* owner = dynamic_cast<anim::Player*>(part->getParent());
        // Parts no more than one unit wide are ignored, and a point on the edge of the box counts
        // as inside.
        if (maxX - minX > 1 && at.x >= minX && at.x <= maxX && at.y >= minY && at.y <= maxY)
            out.push_back((owner != nullptr ? owner->getPlayAnimeKey() : std::string("?")) + "/" + part->getName());
    }
    for (engine::Node* child : node->getChildren())
        collectDrawnOver(child, board, at, out);
}

// The players under a node playing an animation, cut-in or effect, shown or not.
int playersOf(engine::Node* node, const std::string& animation)
{
    int found = 0;
    // The key must match in full, and the node passed in is counted too if it is such a player.
    // Hidden subtrees are walked as well, so a cut-in that was merely hidden and not removed is
    // still found.
    if (auto* player = dynamic_cast<anim::Player*>(node); player != nullptr && player->getPlayAnimeKey() == animation)
        ++found;
    for (engine::Node* child : node->getChildren())
        found += playersOf(child, animation);
    return found;
}

} // namespace

TEST_F(MainWndItemBuiltTest, BoughtRainbowDrumOnTheBossBoardLeavesNoDrumBehind)
{
    // Targets beside the boss and away from it, each bought through the question first.
    for (int pick = 0; pick < 2; ++pick) {
        SCOPED_TRACE(testing::Message() << "pick " << pick);
        shell = ItemShell();
        openWindow(9);
        // A fatal assertion inside a helper only returns from that helper, so the test has to stop
        // here itself before it uses a window that may not have opened.
        if (HasFatalFailure())
            return;
        QuroMatrix* board = wnd->getBoard();
        QuroCell* bossCell = nullptr;
        for (QuroCell* c : board->getCellList())
            if (c->getBoss() != nullptr && bossCell == nullptr)
                bossCell = c;
        ASSERT_NE(bossCell, nullptr);
        std::vector<QuroBase*> candidates;
        // Candidates are movable pieces of gimmick id 1, the same kind that is treated as ordinary
        // after the drum has gone off.
        for (QuroCell* c : board->getCellList())
            if (QuroBase* p = c->getQuro(); p != nullptr && p->getGimmickId() == 1 && p->canMove())
                candidates.push_back(p);
        ASSERT_FALSE(candidates.empty());
        // 0: the piece nearest the boss; 1: the farthest.
        auto distance = [bossCell](const QuroBase* p) {
            // Steps along the two board axes added together: from a boss cell at left 3, right 4,
            // a piece at left 5, right 1 is 2 + 3 = 5 away.
            return std::abs(p->getCell()->getLeftIndex() - bossCell->getLeftIndex())
                + std::abs(p->getCell()->getRightIndex() - bossCell->getRightIndex());
        };
        // A stable sort keeps pieces at equal distance in board order, so the same board gives the
        // same target on every run.
        std::stable_sort(candidates.begin(), candidates.end(),
            [&](const QuroBase* a, const QuroBase* b) { return distance(a) < distance(b); });
        QuroBase* target = pick == 0 ? candidates.front() : candidates.back();
        // The cell is remembered now because the piece may be gone once the drum has gone off, and
        // the cell is what gets tapped at the end.
        QuroCell* targetCell = target->getCell();

        PlayerInfo::getPlayerData()->setItemCount(403, 0);
        PlayerInfo::getPlayerData()->setRuby(10000, 0);
        wnd->useItem(3);
        ASSERT_EQ(wnd->getItemPhase(), MainWnd::ItemSelecting);
        wnd->onItemTargetTapped(target);
        PuzzleItemAskDialog* ask = topDialog<PuzzleItemAskDialog>();
        ASSERT_NE(ask, nullptr);
        ASSERT_TRUE(ask->offersBuy());
        // The question plays its opening first, and the buy button is tapped only once it is
        // active. The waits here run until a condition holds, not for a fixed count, because the
        // shipped animations set the time.
        ASSERT_TRUE(settleUntil([ask] { return ask->isActive(); }));
        ask->onBuyTapped();
        ASSERT_TRUE(settleUntil([this] { return !shell.buys.empty(); }));
        ASSERT_EQ(shell.buys.size(), 1u);
        PlayerInfo::getPlayerData()->setItemCount(403, 1);
        answerBuy(0, R"({"systemResultCode": 0})");
        // The use goes out by itself after the purchase, on the piece tapped before the question.
        // There is no second tap here.
        ASSERT_TRUE(settleUntil([this] { return !shell.uses.empty(); }));
        answerUse(0, R"({"systemResultCode": 0})");
        runItemToItsEnd();
        ASSERT_EQ(wnd->getItemPhase(), MainWnd::ItemNone);
        ASSERT_EQ(board->getMatrixState(), QuroMatrix::WaitTap);

        for (QuroCell* c : board->getCellList())
            EXPECT_FALSE(holdsKind(c, 40003)) << "a drum left at " << c->getLeftIndex() << "," << c->getRightIndex();
        // Nor drawn: the xylophone's cut-in over the whole board has left the screen, and nothing
        // but the board draws over its middle cell (a drum held there reads as a piece).
        settle(10);
        EXPECT_EQ(playersOf(wnd, "ef_item_b3-all/item_b3-all"), 0) << "the xylophone's cut-in is still on the screen";
        // What the window draws after the board (the backdrop under it does not count).
        std::vector<std::string> over;
        // Only children with a higher z order than the board are searched; a layer sharing the
        // board's order is not.
        for (engine::Node* layer : wnd->getChildren())
            if (layer != board && layer->getLocalZOrder() > board->getLocalZOrder())
                collectDrawnOver(layer, board, boardMiddle(board), over);
        EXPECT_TRUE(over.empty()) << "drawn over the board's middle: " << testing::PrintToString(over);
        // The cell the drum stood on takes a tap again: a super piece there goes off, an ordinary
        // one joins its group or stays as any lone piece does.
        if (QuroBase* now = targetCell->getQuro(); now != nullptr && now->getGimmickId() != 1) {
            board->quroOnTapped(now);
            EXPECT_NE(board->getMatrixState(), QuroMatrix::WaitTap) << "kind " << now->getGimmickId();
            runItemToItsEnd();
        }
        closeScene();
    }
}

TEST_F(MainWndItemTest, HandbellOnAMissionPieceCountsItsMissionOnce)
{
    // Every character mission of the stages with the handbell, the boss stage too, rung on a piece
    // of its character.
    for (int stageId : { 7, 9 }) {
        openWindow(stageId);
        GameData* game = GameData::getInstance();
        const auto& missions = game->getRule().getMissions();
        // The index m is shared by the rule's mission list and the remaining counts, so it has to
        // run over the full list, with missions of other gimmick ids skipped and not filtered out
        // beforehand.
        for (std::size_t m = 0; m < missions.size(); ++m) {
            if (missions[m]->gimmickId != 1)
                continue;
            const int quroId = missions[m]->quroId;
            SCOPED_TRACE(testing::Message() << "stage " << stageId << " character " << quroId);
            QuroBase* piece = nullptr;
            // The first match in board order is kept. It must be movable and stand on a cell
            // without a floor gimmick.
            for (QuroCell* cell : wnd->getBoard()->getCellList())
                if (QuroBase* p = cell->getQuro(); piece == nullptr && p != nullptr && p->getGimmickId() == 1
                    && p->getQuroId() == quroId && p->canMove() && cell->getFloorGimmick() == nullptr)
                    piece = p;
            ASSERT_NE(piece, nullptr);
            // Read anew for each mission, because the missions of a stage are played on the same
            // board one after another and an earlier handbell may already have lowered this count.
            const int before = game->getMissionRemainCountAt(static_cast<int>(m));
            ASSERT_GT(before, 0);
            // Clears the requests of the previous mission, so that answer 0 belongs to this one.
            shell = ItemShell();
            PlayerInfo::getPlayerData()->setItemCount(401, 2);
            wnd->useItem(1);
            ASSERT_EQ(wnd->getItemPhase(), MainWnd::ItemSelecting);
            wnd->onItemTargetTapped(piece);
            answerUse(0, R"({"systemResultCode": 0})");
            runItemToItsEnd();
            ASSERT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
            // One piece was rung, so the count falls by exactly one: from 10 it must be 9, where
            // counting the piece twice would give 8.
            EXPECT_EQ(game->getMissionRemainCountAt(static_cast<int>(m)), before - 1);
        }
        closeScene();
    }
}
