// The board game's state and the rules its window and lists follow: the holder's lookups, the
// board's squares and scroll, the lap reward and ranking orders, the goal list's layouts, and
// the notices' pictures.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/SugorokuInfo.h"
#include "game/features/boardgame/SugorokuDialogs.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/master/EventRewardMast.h"
#include "game/server/ServerRequest.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/master/EventSugorokuBoardBlockMast.h"
#include "game/master/EventSugorokuBoardMapMast.h"
#include "tests/game/features/boardgame/BoardGameFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Builds one board map row for an event. The last two arguments are the open delay in days and
// hours, and both at 0 mean the map is open from the event's start. The row is made with new and
// handed to the holder's map, and no test deletes it afterwards.
EventSugorokuBoardMapMast* boardMap(const std::string& eventId, int id, int day, int hour)
{
    auto* row = new EventSugorokuBoardMapMast();
    row->setData(eventId, id, day, hour);
    return row;
}

// Event "a" has map 2 delayed by a day, so 2 is found. Both maps of "b" open at once, so there is
// no second map. In "c" map 4 opens after 6 hours and map 3 after 2 days, yet 3 is expected: the
// lowest id wins, not the earliest opening. "none" has no rows at all.
TEST(BoardGameState, TheSecondBoardMapIsTheFirstDelayedMapByIdAndNoneWithoutDelay)
{
    SugorokuInfo info;
    info.eventSugorokuBoardMapMastMap.add(boardMap("a", 2, 1, 0));
    info.eventSugorokuBoardMapMastMap.add(boardMap("a", 1, 0, 0));
    info.eventSugorokuBoardMapMastMap.add(boardMap("b", 1, 0, 0));
    info.eventSugorokuBoardMapMastMap.add(boardMap("b", 3, 0, 0));
    // The higher id goes in first, so taking the first delayed row in insertion order would give 4
    // and fail.
    info.eventSugorokuBoardMapMastMap.add(boardMap("c", 4, 0, 6));
    info.eventSugorokuBoardMapMastMap.add(boardMap("c", 3, 2, 0));
    const struct {
        const char* eventId;
        int expected;
    } cases[] = { { "a", 2 }, { "b", 0 }, { "c", 3 }, { "none", 0 } };
    for (const auto& c : cases) {
        const EventSugorokuBoardMapMast* second = info.getSecondBoardMapMast(c.eventId);
        // A null result is written as 0, an id that no row here uses, so the table can hold both
        // outcomes as plain numbers.
        EXPECT_EQ(second != nullptr ? second->boardMapId : 0, c.expected) << c.eventId;
    }
    // The event's own list is left sorted, not a copy of it.
    std::vector<int> order;
    // This relies on the lookups above: the call for "c" sorted the rows that were added as 4, 3.
    // The result of find is dereferenced at once, so the event must have rows.
    for (const auto& row : *info.eventSugorokuBoardMapMastMap.find("c"))
        order.push_back(row->boardMapId);
    EXPECT_EQ(order, (std::vector<int> { 3, 4 }));
}

TEST(BoardGameState, ItemsSumByCommodityAndListsCopyAndFindTheirRows)
{
    SugorokuInfo info;
    // A reference into the holder, so what is written to data below shows up in the answers of
    // info.
    SugorokuData& data = info.getData();
    data.addItemData(7000, 3);
    data.addItemData(7003, 1);
    data.addItemData(7000, 4);
    // The two additions of 7000 give 3 + 4 = 7. The single 7003 is kept as its own row and not
    // counted as a normal die, which leaves two rows for three additions.
    EXPECT_EQ(info.getNormalDiceCount(), 7);
    EXPECT_EQ(data.items.size(), 2u);

    data.addSugorokuRewardData(1, 101, 0, 2);
    // The copy runs while the stage list is still empty. The reward of type 1 added just before
    // must not be seen in the board list, neither now nor after the second copy, which brings only
    // the stage reward of type 6.
    data.copyStageRewards();
    EXPECT_TRUE(data.boardRewards.empty()) << "no stage rewards leave the board list empty";
    data.addStageRewardData(6, 7004, 0, 2);
    data.copyStageRewards();
    ASSERT_EQ(data.boardRewards.size(), 1u);
    EXPECT_EQ(data.boardRewards[0].rewardType, 6);
    EXPECT_EQ(data.stageResultRewards.size(), 1u) << "the stage rewards stay";

    // One id is the beginning of the other, so a lookup that compared only a prefix would mix them
    // up. "p" starts both and must find neither.
    info.addPointRankingData("p1", 3, 2);
    info.addPointRankingData("p12", 5, 1);
    ASSERT_NE(info.findPointRankingData("p12"), nullptr);
    EXPECT_EQ(info.findPointRankingData("p12")->rank, 1);
    EXPECT_EQ(info.findPointRankingData("p"), nullptr);
    info.clearPointRankingList();
    EXPECT_EQ(info.findPointRankingData("p1"), nullptr);

    // Only status 1 of the two tried counts as pending; 2 does not, although it is not zero
    // either.
    data.stopStageStatus = 1;
    EXPECT_TRUE(info.isStopStagePending());
    data.stopStageStatus = 2;
    EXPECT_FALSE(info.isStopStagePending());
}

// The goal is the next multiple of 25 strictly above the running number: 24 still aims at 25,
// while 25 itself already aims at 50. Standing on a goal therefore counts as the start of the next
// lap.
TEST(BoardGameRules, TheLapGoalAndTheScrollClampFollowTheRunningNumber)
{
    const struct {
        int running, goal;
    } goals[] = { { 0, 25 }, { 22, 25 }, { 24, 25 }, { 25, 50 }, { 49, 50 }, { 50, 75 } };
    for (const auto& c : goals)
        EXPECT_EQ(SugorokuIndoorMapWnd::lapGoalOf(c.running), c.goal) << c.running;
    // The offset stays between -510 and 0. Positions 600 and -400 run into the two limits, while
    // position 0 gives -109, which lies inside them and is kept as computed.
    EXPECT_FLOAT_EQ(SugorokuIndoorMapWnd::scrollOffsetFor(667, 600), -510.0f) << "far down is clamped";
    EXPECT_FLOAT_EQ(SugorokuIndoorMapWnd::scrollOffsetFor(667, -400), 0.0f) << "near the top is clamped";
    EXPECT_FLOAT_EQ(SugorokuIndoorMapWnd::scrollOffsetFor(667, 0), -109.0f);
}

// The kind picks the cell, and some kinds need a second value: kind 3 its commodity, commodity
// 1101 also its param, kinds 4 and 8 their amount. Param 12 gives c_1 and 23 gives b_2, but 14 has
// no picture. An unmatched value gives an empty name, not a neighbouring cell: plus 3 has a cell,
// plus 7 has none. Start and goal, kinds 1 and 2, share one cell.
TEST(BoardGameRules, EachSquareKindHasItsCellAndOutOfRangeValuesShowNone)
{
    const struct {
        int type, commodity, param, amount;
        const char* cell;
    } cases[] = {
        { 0, 0, 0, 0, "ma_sugoroku_space_random" },
        { 1, 0, 0, 0, "ma_sugoroku_space_start" },
        { 2, 0, 0, 0, "ma_sugoroku_space_start" },
        { 3, 101, 0, 0, "ma_sugoroku_space_clover" },
        { 3, 403, 0, 0, "ma_sugoroku_space_xylophone" },
        { 3, 1101, 12, 0, "ma_sugoroku_space_ga-item_c_1" },
        { 3, 1101, 23, 0, "ma_sugoroku_space_ga-item_b_2" },
        { 3, 1101, 14, 0, "" },
        { 3, 999, 0, 0, "" },
        { 4, 0, 0, 3, "ma_sugoroku_space_plus3" },
        { 4, 0, 0, 7, "" },
        { 5, 0, 0, 0, "ma_sugoroku_space_point" },
        { 6, 0, 0, 0, "ma_sugoroku_space_bonus" },
        { 7, 0, 0, 0, "ma_sugoroku_space_letter" },
        { 8, 0, 0, 6, "ma_sugoroku_space_minus6" },
        { 8, 0, 0, 0, "" },
        { 9, 0, 0, 0, "ma_sugoroku_space_stop" },
        { 10, 0, 0, 0, "ma_sugoroku_space_ruby" },
        { 11, 0, 0, 0, "" },
    };
    for (const auto& c : cases) {
        // Map and block id stay at 1 throughout, so the names can differ only through the four
        // values of the case.
        EventSugorokuBoardBlockMast block;
        block.setData(1, 1, c.type, c.commodity, c.param, "", c.amount);
        EXPECT_EQ(SugorokuIndoorMapWnd::squareCellName(block), c.cell)
            << "kind " << c.type << " commodity " << c.commodity << " param " << c.param << " amount " << c.amount;
    }
}

// The numbers come in pairs, odd with a second map and even without. Having rows gives 1 or 2,
// with laps left or not. Without rows the laps decide: some left gives 3 or 4, none gives 5 or 6.
TEST(BoardGameRules, TheGoalListLayoutFollowsRowsSecondMapAndLapsLeft)
{
    EXPECT_EQ(SugorokuGoalRewardListDialog::layoutNumber(true, true, 0), 1);
    EXPECT_EQ(SugorokuGoalRewardListDialog::layoutNumber(true, false, 3), 2);
    EXPECT_EQ(SugorokuGoalRewardListDialog::layoutNumber(false, true, 2), 3);
    EXPECT_EQ(SugorokuGoalRewardListDialog::layoutNumber(false, false, 2), 4);
    EXPECT_EQ(SugorokuGoalRewardListDialog::layoutNumber(false, true, 0), 5);
    EXPECT_EQ(SugorokuGoalRewardListDialog::layoutNumber(false, false, 0), 6);
}

// Five dice at 2,000,000,000 cost 10,000,000,000, beyond the 2,147,483,647 a 32-bit int can hold.
// The multiplication itself has to be done in 64 bits; widening the finished product would be too
// late.
TEST(BoardGameRules, TheDicePriceIsTheCountTimesOneDieWithoutOverflow)
{
    EXPECT_EQ(diceCost(5, 30), 150);
    EXPECT_EQ(diceCost(5, 2'000'000'000), 10'000'000'000LL);
}

// The cases on this fixture work on the shared singletons, not on local holders like the tests
// above. Each calls launch() before it touches them and then sets up the entries it depends on.
class BoardGameScreens : public featureroad::FeatureWalkTest {
protected:
    BoardGameScreens()
        : FeatureWalkTest("boardgame")
    {
    }

    // The index is what the received list is matched against, and need is the lap count that
    // unlocks the reward. Box, param and amount are the same for all rows, so they cannot
    // influence the order.
    EventRewardMast* lapReward(int index, int need, int commodity)
    {
        auto* row = new EventRewardMast();
        row->setData(boardtest::kEventId, boardtest::kLapSubId, 1, index, "", need, commodity, 0, 1);
        return row;
    }
};

TEST_F(BoardGameScreens, LapRewardsListReachedFirstThenOpenThenReceivedAndTheHeaderWhenAllAreReceived)
{
    launch();
    EventInfo* events = EventInfo::getInstance();
    events->eventRewardMastMap.add(lapReward(1, 3, 512));
    events->eventRewardMastMap.add(lapReward(2, 5, 502));
    events->eventRewardMastMap.add(lapReward(3, 10, 1501));
    EventData::Details details;
    // A received reward is a pair of box and index. Box 9 matches no row here, as all are in box
    // 1, yet index 1 still marks the first reward as received.
    details.alreadyGetRewards = { { 9, 1 } };
    const int64_t now = boardtest::nowMs();
    events->addEventData(
        std::make_unique<EventData>(boardtest::kEventId, boardtest::kLapSubId, 27, now - boardtest::kDayMs, now - 5000));
    // The lookup returns a pointer to const, so the cast is needed to change the stored entry. The
    // entry was created non-const, which makes writing through the cast well defined.
    const_cast<EventData*>(events->getEventDataByType(boardtest::kEventId, 27))->setDetails(details);

    // Both flags start opposite to what is expected, so the checks also prove that buildRows
    // writes them.
    bool header = true;
    bool ended = false;
    // With 5 laps done, the reward needing exactly 5 counts as reached and leads. The one needing
    // 10 is still open and comes next, and the received one needing 3 goes last.
    std::vector<SugorokuLapRewardRow> rows = SugorokuPointRewardDialog::buildRows(boardtest::kEventId, 5, header, ended);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].needPoint, 5) << "reached and not received first";
    EXPECT_EQ(rows[1].needPoint, 10);
    EXPECT_EQ(rows[2].needPoint, 3) << "received last (the index matches whatever its box)";
    EXPECT_EQ(rows[2].received, 1);
    EXPECT_FALSE(header);
    EXPECT_TRUE(ended) << "the lap entry's end has passed";

    // All three indexes are now received, including the reward for 10 laps, though only 5 are
    // passed in: the header depends on what was received, not on the laps.
    details.alreadyGetRewards = { { 1, 1 }, { 1, 2 }, { 1, 3 } };
    const_cast<EventData*>(events->getEventDataByType(boardtest::kEventId, 27))->setDetails(details);
    rows = SugorokuPointRewardDialog::buildRows(boardtest::kEventId, 5, header, ended);
    EXPECT_TRUE(header) << "all received: the header row leads";

    // The header flag is still true from the call before, so this also checks that an event
    // without rows resets it.
    rows = SugorokuPointRewardDialog::buildRows("other", 5, header, ended);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(header) << "no rows: no header";
}

TEST_F(BoardGameScreens, TheLapRankingListsRankedPlayersByRankWithTheOwnPlayerFirstOnATie)
{
    launch();
    ClientState* state = ClientState::getInstance();
    // The own player needs an id that is not empty, since the own row is recognised by it. An id
    // set by the launch is kept, otherwise "me" is used.
    const std::string own = state->getPlayerData()->getPlayerId().empty() ? "me" : state->getPlayerData()->getPlayerId();
    state->getPlayerData()->setPlayerId(own);
    FriendInfo* friends = FriendInfo::getInstance();
    // The own player gets a friend record as well, and "fc" gets one without any ranking entry.
    for (const std::string& id : { std::string("fa"), std::string("fb"), std::string("fc"), own }) {
        FriendData record;
        record.setPlayerId(id);
        record.setUserName("name_" + id);
        friends->setFriendData(record);
    }
    SugorokuInfo* info = SugorokuInfo::getInstance();
    info->clearPointRankingList();
    // "fb" is added before the own player with the same rank 2, so insertion order alone would put
    // it ahead. The stranger shares rank 1 and has the most laps, but without a friend record it
    // must not appear.
    info->addPointRankingData("fb", 4, 2);
    info->addPointRankingData("fa", 9, 1);
    info->addPointRankingData(own, 4, 2);
    info->addPointRankingData("stranger", 20, 1);
    const std::vector<SugorokuRankingDialog::Row> rows = SugorokuRankingDialog::buildRows();
    ASSERT_EQ(rows.size(), 3u) << "fc has no entry; the stranger is no friend";
    EXPECT_EQ(rows[0].playerId, "fa");
    EXPECT_EQ(rows[1].playerId, own);
    EXPECT_TRUE(rows[1].own);
    EXPECT_EQ(rows[2].playerId, "fb");
}

TEST_F(BoardGameScreens, NoticesShowOnlyTheirDieAndTheShopWeighsTheWholePurchase)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    BaseWnd* host = openHostWindow();
    ASSERT_NE(host, nullptr);
    // Advance and retreat notices: the die face of the count, the plus or minus art.
    const struct {
        int squares;
        int face;
        // Face 0 stands for no die at all: for 7 and 0 every die, plus and minus picture must be
        // hidden. The sign only chooses the art, so -3 shows the same face as 3.
        bool plus;
    } dice[] = { { 3, 3, true }, { -3, 3, false }, { 7, 0, false }, { 0, 0, false } };
    for (const auto& c : dice) {
        SugorokuDiceNormalDialog* notice = SugorokuDiceNormalDialog::create(c.squares);
        ASSERT_NE(notice, nullptr);
        host->openDialogOnTop(notice, nullptr);
        frames.steps(2);
        anim::Player* part = notice->player->getPartPlayer("dlg_sugoroku_dice_notice");
        ASSERT_NE(part, nullptr);
        for (int i = 1; i <= 6; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(part->getPart("ui_sugoroku_dice_normal_" + n)->isVisible(), i == c.face) << c.squares << " " << i;
            EXPECT_EQ(part->getPart("ui_sugoroku_img_dice_plus" + n)->isVisible(), c.plus && i == c.face);
            EXPECT_EQ(part->getPart("ui_sugoroku_img_dice_minus" + n)->isVisible(), !c.plus && i == c.face);
        }
        // Each notice is closed and given frames to go away before the next one opens on the same
        // host.
        notice->close(RESULT_OK);
        frames.steps(20);
    }

    // Special dice rows: six dice, the amount of the first record of each.
    SugorokuData& data = SugorokuInfo::getInstance()->getData();
    data.items.clear();
    data.addItemData(7004, 3);
    SugorokuItemListDialog* list = SugorokuItemListDialog::create();
    ASSERT_NE(list, nullptr);
    // The six rows exist whatever is held, and create() alone fills them, as this list is never
    // opened. Only 7004 is held, so the fourth row reads 3 and the first reads 0.
    ASSERT_EQ(list->getRows().size(), 6u);
    EXPECT_EQ(list->getRows()[3].commodityId, 7004);
    EXPECT_EQ(list->getRows()[3].total, 3);
    EXPECT_EQ(list->getRows()[0].total, 0);
    EXPECT_EQ(list->selectedCommodityId, 0);

    // The shop: without the die's row the prices read 0 and its buttons stay disabled.
    SugorokuDiceShopDialog* bare = SugorokuDiceShopDialog::create();
    ASSERT_NE(bare, nullptr);
    // This part has to run before the prices are added below, because the commodity table is
    // shared and keeps its rows from then on.
    EXPECT_EQ(bare->getPrice(), 0);
    host->openDialogOnTop(bare, nullptr);
    frames.steps(2);
    anim::Player* shop = bare->player->getPartPlayer("dlg_sugoroku_dice_shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->getPart("button_num_ruby_change_2")->isButtonEnabled());
    EXPECT_FALSE(shop->getPart("button_num_ruby_change_3")->isButtonEnabled());
    bare->close(RESULT_CANCEL);
    frames.steps(20);

    // With a price of 30 and 95 dice held: one die may be bought, five may not.
    boardtest::addDicePrices(30, 50);
    data.items.clear();
    // 95 + 1 = 96 is still allowed, 95 + 5 = 100 is not. Button 2 buys one die and button 3 buys
    // five.
    data.addItemData(7000, 95);
    SugorokuDiceShopDialog* priced = SugorokuDiceShopDialog::create();
    ASSERT_NE(priced, nullptr);
    EXPECT_EQ(priced->getPrice(), 30);
    host->openDialogOnTop(priced, nullptr);
    frames.steps(2);
    shop = priced->player->getPartPlayer("dlg_sugoroku_dice_shop");
    EXPECT_TRUE(shop->getPart("button_num_ruby_change_2")->isButtonEnabled());
    EXPECT_FALSE(shop->getPart("button_num_ruby_change_3")->isButtonEnabled());
    frames.steps(20);
    shot("dice_shop");

    // 40 rubies buy one die at 30 but not five: the purchase of five takes the ruby-lack road
    // and sends nothing; one die is bought, noticed, and the shop closes with 0.
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    // The answer leaves 10 rubies, the 40 set below less 30 for one die, and lists one die as the
    // whole stock.
    answers.script("/eventSugoroku/sugorokuBuyCommodity",
        R"({"clover":5,"ruby":10,"freeRuby":0,"coin":100,"sugorokuItemList":[{"commodityId":7000,"amount":1}],)"
        R"("stopStageStatus":0})");
    GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
    GameData::getInstance()->setEventId(boardtest::kEventId);
    ClientState::getInstance()->getPlayerData()->setRuby(40, 0);
    // Dropping the 95 dice makes the later count come from the answer alone. The ask dialog is
    // opened directly below, so the buttons' state plays no part.
    data.items.clear();
    // Stays empty until the shop closes, which keeps "not closed yet" apart from any result code,
    // including 0.
    std::optional<EResultCode> shopResult;
    priced->closeCallback = [&shopResult](EResultCode code) { shopResult = code; };
    priced->openSugorokuDiceAskDialog(5);
    auto* ask = find<SugorokuDiceAskDialog>();
    ASSERT_NE(ask, nullptr);
    frames.steps(20);
    shot("dice_ask");
    ask->close(RESULT_OK);
    frames.steps(40);
    EXPECT_EQ(answers.answeredCount("/eventSugoroku/sugorokuBuyCommodity"), 0) << "five dice cost 150";
    // Closes whatever dialogs the refused purchase left, one per pass with frames in between so
    // that the next search does not meet the same one. A dialog without a parent ends the loop,
    // since searching again could return it forever.
    for (BaseDialog* lack = find<BaseDialog>(); lack != nullptr && lack != priced && lack != host;
         lack = find<BaseDialog>())
        if (lack->getParent() != nullptr && lack != priced) {
            lack->close(RESULT_CANCEL);
            frames.steps(30);
        } else {
            break;
        }

    priced->openSugorokuDiceAskDialog(1);
    ask = find<SugorokuDiceAskDialog>();
    ASSERT_NE(ask, nullptr);
    frames.steps(20);
    ask->close(RESULT_OK);
    ASSERT_TRUE(runUntil([this] { return find<SugorokuDiceBoughtDialog>() != nullptr; }, 300)) << "bought";
    // The count covers the whole test, so 1 also confirms that the attempt at five dice sent
    // nothing.
    EXPECT_EQ(answers.answeredCount("/eventSugoroku/sugorokuBuyCommodity"), 1);
    EXPECT_EQ(SugorokuInfo::getInstance()->getNormalDiceCount(), 1) << "the answer's item list";
    frames.steps(20);
    shot("dice_bought");
    find<SugorokuDiceBoughtDialog>()->close(RESULT_OK);
    // Closing the notice only starts the shop's own closing. The optional may be read only once
    // the callback has filled it, hence the wait and the hard assertion.
    ASSERT_TRUE(runUntil([&shopResult] { return shopResult.has_value(); }, 300));
    EXPECT_EQ(*shopResult, RESULT_OK) << "every purchase ends the shop";
}

} // namespace

namespace {

// The app's routing rows reach the board game's answers.
TEST_F(BoardGameScreens, TheMapsBoardGameCallsAreAnsweredByTheBoardGame)
{
    launch();
    SugorokuInfo* info = SugorokuInfo::getInstance();
    // The flag is a one-time note: taking it returns true and clears it, so a second take must
    // return false.
    info->useStageSkip = true;
    EXPECT_TRUE(maprole::mapFeatureState().takeBoardGamePurchasePending());
    EXPECT_FALSE(info->useStageSkip) << "taken once";
    EXPECT_FALSE(maprole::mapFeatureState().takeBoardGamePurchasePending());

    // Has to come before the prices are added, because the row for 7101 is what allows the
    // request. The return value tells whether anything was sent.
    EXPECT_FALSE(maprole::mapDialogs().requestBoardGameSkipPurchase([](int) {})) << "no skip row: nothing sent";
    boardtest::addDicePrices();
    EXPECT_TRUE(maprole::mapDialogs().requestBoardGameSkipPurchase([](int) {}));

    // Two different ids show which field the answer comes from: 31 while the stop stage is set, 42
    // once it is not.
    info->getData().stopStageId = 31;
    info->getData().sugorokuStageId = 42;
    info->setStopStage(true);
    EXPECT_EQ(maprole::mapReturn().getBoardGameNextStageId(), 31);
    info->setStopStage(false);
    EXPECT_EQ(maprole::mapReturn().getBoardGameNextStageId(), 42);

    for (const char* name : { "SugorokuSkipDialog", "SugorokuPointRewardDialog" })
        EXPECT_NE(createFeatureDialog(name), nullptr) << name;
    EXPECT_NE(stagerole::stagePlayRequests().createRewardDialog("SugorokuClearRewardDialog", 7004, 2), nullptr);
}

} // namespace

namespace {

// A refused clover send shows the friend state's own notice; once it is closed the ranking takes
// touches again.
TEST_F(BoardGameScreens, TheLapRankingTakesTouchesAgainAfterARefusedCloverSend)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    BaseWnd* host = openHostWindow();
    ASSERT_NE(host, nullptr);
    // Only the clover call gets the refusal; other answers pass through unchanged.
    HttpInfo::getInstance()->setAnswerHook([](const std::string& url, std::string&, ServerResponse& response) {
        if (url.find("/friend/presentClover") != std::string::npos)
            response.data = R"({"commResult":0,"systemResultCode":50007})";
    });
    SugorokuRankingDialog* ranking = SugorokuRankingDialog::create();
    ASSERT_NE(ranking, nullptr);
    host->openDialogOnTop(ranking, nullptr);
    // Without waiting for the dialog to become active, the check after the send would pass merely
    // because it was still opening.
    ASSERT_TRUE(runUntil([ranking] { return ranking->isActive(); }));
    ranking->sendClover("somebody", 0);
    EXPECT_FALSE(ranking->isActive()) << "waiting for the send";
    BaseDialog* notice = nullptr;
    ASSERT_TRUE(runUntil([&] {
        // Reset on each try, so a dialog seen in an earlier pass is not kept. The notice may hang
        // on the host or on the ranking itself, so both sets of children are searched, and it must
        // be active before it is closed.
        notice = nullptr;
        for (engine::Node* child : host->getChildren())
            if (auto* dialog = dynamic_cast<BaseDialog*>(child); dialog != nullptr && dialog != ranking
                && dialog->isActive())
                notice = dialog;
        for (engine::Node* child : ranking->getChildren())
            if (auto* dialog = dynamic_cast<BaseDialog*>(child); dialog != nullptr && dialog->isActive())
                notice = dialog;
        return notice != nullptr;
    })) << "the refusal's notice";
    shot("clover_refused");
    notice->close(RESULT_OK);
    EXPECT_TRUE(runUntil([ranking] { return ranking->isActive(); })) << "usable again";
    // The hook sits on the shared HttpInfo and would otherwise go on refusing clover sends after
    // this test.
    HttpInfo::getInstance()->setAnswerHook(nullptr);
}

} // namespace
