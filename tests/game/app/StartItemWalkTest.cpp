// The items that bring pieces onto the board at the start (the rainbow, the drum set), chosen at
// the stage dialog by touches on the real app with the real embedded server: bought, the piece
// stands on the first board and its price is paid; on a board whose every cell the stage's rows
// claim, the dialog says that the item cannot be chosen and nothing is charged. The rainbow and
// the drum set were once charged while the first board held none of their pieces.
#include "anim/CustomSprite.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/master/CommodityMast.h"
#include "game/master/StageSetMast.h"
#include "game/api/CommodityInfo.h"
#include "game/api/HttpInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventNames.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/LabelWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRainbow = 302;
constexpr int kDrumSet = 303;

using testsupport::Frame;
using testsupport::Rgba;

// The rainbow piece's rings as our content paints them, innermost first.
const Rgba kRings[] = { { 80, 120, 250, 255 }, { 80, 200, 80, 255 }, { 250, 200, 40, 255 }, { 250, 60, 60, 255 } };

// Whether the frame draws the rainbow's rings around a point (GL coordinates): each ring's colour
// is there, all of them round one middle, each further out than the one before. A face of one
// colour, or rings in another order, does not pass.
::testing::AssertionResult ringsAround(const Frame& frame, int cx, int cy, int reach = 48)
{
    std::vector<std::vector<std::pair<int, int>>> points(std::size(kRings));
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            const Rgba c = frame.at(x, y);
            for (std::size_t i = 0; i < std::size(kRings); ++i)
                if (std::abs(c.r - kRings[i].r) <= 30 && std::abs(c.g - kRings[i].g) <= 30
                    && std::abs(c.b - kRings[i].b) <= 30)
                    points[i].emplace_back(x, y);
        }
    double mx = 0, my = 0;
    std::size_t all = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].size() < 80)
            return ::testing::AssertionFailure() << "ring " << i << " has " << points[i].size() << " pixels";
        for (const auto& [x, y] : points[i]) {
            mx += x;
            my += y;
        }
        all += points[i].size();
    }
    mx /= static_cast<double>(all);
    my /= static_cast<double>(all);
    double inner = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double sum = 0;
        for (const auto& [x, y] : points[i])
            sum += std::hypot(x - mx, y - my);
        const double mean = sum / static_cast<double>(points[i].size());
        if (mean <= inner)
            return ::testing::AssertionFailure() << "ring " << i << " lies at " << mean << ", not outside " << inner;
        inner = mean;
    }
    return ::testing::AssertionSuccess() << "rings round (" << mx << ", " << my << ")";
}

class StartItemWalk : public featureroad::BoardWalkTest {
protected:
    StartItemWalk()
        : BoardWalkTest("startitems")
    {
    }
    static PlayerData* player() { return GameManager::getInstance()->getPlayerData(); }
    static int serverCoins()
    {
        const ServerPlayerEntity* held
            = GameManager::getInstance()->getHttpInfo()->getServer().getPlayerDatabase().player.get();
        return held != nullptr ? held->coin : -1;
    }
    static int price(int commodityId)
    {
        const CommodityMast* row = CommodityInfo::getInstance()->getCommodityMast(commodityId);
        return row != nullptr ? row->price : -1;
    }
    // The coins the header on top draws.
    std::string drawnCoins() const
    {
        anim::CustomSprite* place = findPart("num_header_coin");
        return place != nullptr ? walk::drawnDigits(walk::counterUnder(place)) : std::string();
    }
    // Frames until the header draws the coins (its counter runs to a new value).
    bool coinsDrawn(int coins) { return runUntil([&] { return drawnCoins() == walk::grouped(coins); }, 300); }
    // The player holds the coins, on the server and in the client, and the header is told.
    static void holdCoins(int coins)
    {
        GameManager::getInstance()->getHttpInfo()->getServer().getPlayerDatabase().player->coin = coins;
        player()->setCoin(coins);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventname::UpdateCoin);
    }
    StageInfoDialog* openStageOne()
    {
        if (!tapPart("button_stage_1"))
            return nullptr;
        StageInfoDialog* dialog = nullptr;
        runUntil([&] {
            dialog = find<StageInfoDialog>();
            return dialog != nullptr && dialog->isActive();
        });
        frames.steps(30);
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }
    // The message on top once it takes taps; null when none comes.
    CommonDialog* message()
    {
        CommonDialog* shown = nullptr;
        runUntil(
            [&] {
                shown = dynamic_cast<CommonDialog*>(walk::topDialog());
                return shown != nullptr;
            },
            120);
        return shown;
    }
    // The pieces the start items bring, as the board draws them: each kind (20000 the rainbow,
    // 10001-10003 the drum set's) with the number of such pieces shown on the screen.
    std::map<int, int> startPiecesShown() const
    {
        std::map<int, int> shown;
        for (QuroCell* cell : playWindow()->getBoard()->getCellList()) {
            QuroBase* piece = cell->getQuro();
            const int kind = piece != nullptr ? piece->getGimmickId() : 0;
            if (kind != 20000 && (kind < 10001 || kind > 10003))
                continue;
            const auto point = piece->getButton() != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt;
            if (walk::isShown(piece) && point && walk::isOnScreen(*point))
                ++shown[kind];
        }
        return shown;
    }
};

// Stage 1 of our sample leaves cells free: the rainbow chosen at its dialog takes its price off the
// coins the header draws, and the first board draws a rainbow piece, rings and all.
TEST_F(StartItemWalk, TheRainbowBoughtAtStageOneStandsOnItsFirstBoard)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    frames.steps(30);
    const int held = 1500;
    const int cost = price(kRainbow);
    ASSERT_GT(cost, 0);
    ASSERT_GE(held, cost);
    holdCoins(held);
    ASSERT_TRUE(coinsDrawn(held));

    ASSERT_NE(openStageOne(), nullptr) << "stage 1's dialog";
    ASSERT_TRUE(tapPart("button_item_item_a-2_1"));
    frames.steps(30);
    EXPECT_EQ(dynamic_cast<CommonDialog*>(walk::topDialog()), nullptr) << "no message: the rainbow is chosen";
    EXPECT_TRUE(coinsDrawn(held - cost)) << "the header draws " << drawnCoins() << " after choosing";
    shot("rainbow_chosen");
    ASSERT_TRUE(tapPart("button_all_play_1")) << "the stage dialog's play button";
    ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 3000)) << "the board waiting for a tap";
    frames.steps(10);
    const Frame frame = Frame::readSurface();
    shot("rainbow_board");
    EXPECT_EQ(startPiecesShown(), (std::map<int, int> { { 20000, 1 } }));
    int ringed = 0;
    for (QuroCell* cell : playWindow()->getBoard()->getCellList()) {
        QuroBase* piece = cell->getQuro();
        if (piece == nullptr || piece->getButton() == nullptr)
            continue;
        const auto point = walk::buttonPoint(piece->getButton());
        if (!point)
            continue;
        const int x = static_cast<int>(point->x);
        const int y = frame.height() - 1 - static_cast<int>(point->y);
        const ::testing::AssertionResult rings = ringsAround(frame, x, y);
        if (piece->getGimmickId() == 20000) {
            EXPECT_TRUE(rings) << "the rainbow piece at " << x << ", " << y;
        }
        ringed += rings ? 1 : 0;
    }
    EXPECT_EQ(ringed, 1) << "one piece on the board draws the rings";
    EXPECT_EQ(serverCoins(), held - cost) << "the price paid once";
    EXPECT_EQ(player()->getCoin(), held - cost);
}

TEST_F(StartItemWalk, ABoardWithoutAFreeCellSellsNoStartItem)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    frames.steps(30);
    // The fixture: stage 1 with a character row on every cell of its board, as our sample stages
    // once were.
    StageInfo* stages = ClientState::getInstance()->getStageInfo();
    std::map<std::pair<int, int>, bool> claimed;
    if (const auto* rows = stages->getStageSetMastList(1))
        for (const auto& row : *rows)
            claimed[{ row->initialLeftIndex, row->initialRightIndex }] = true;
    for (int l = 0; l < 5; ++l)
        for (int r = 0; r < 5; ++r)
            if (!claimed[{ l, r }]) {
                auto* row = new StageSetMast();
                row->setData(1, 1, StageInfo::kRandomQuroIndex, 0, 0, l, r, 1);
                stages->stageSetMastMap.add(row);
            }
    const int held = 2500;
    holdCoins(held);
    ASSERT_GE(held, price(kRainbow) + price(kDrumSet)) << "the player can pay for both: only the room is short";
    ASSERT_TRUE(coinsDrawn(held));

    ASSERT_NE(openStageOne(), nullptr) << "stage 1's dialog";
    const std::string noRoom = featureroad::wordsOf(LocalizedManager::getText("LS_MSG_ITEM_NO_ROOM"));
    for (const char* button : { "button_item_item_a-2_1", "button_item_item_a-3_1" }) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(tapPart(button));
        CommonDialog* told = message();
        ASSERT_NE(told, nullptr) << "the player is told why the item is not chosen";
        EXPECT_NE(featureroad::drawnWords(told).find(noRoom), std::string::npos)
            << "the message reads \"" << featureroad::drawnWords(told) << "\"";
        shot(std::string("no_room_") + button);
        const auto close = walk::dismissPoint(told);
        ASSERT_TRUE(close.has_value());
        tapAt(close->x, close->y);
        ASSERT_TRUE(runUntil([] { return dynamic_cast<CommonDialog*>(walk::topDialog()) == nullptr; }));
        frames.steps(30);
        EXPECT_EQ(drawnCoins(), walk::grouped(held)) << "the header still draws the coins held";
    }
    ASSERT_TRUE(tapPart("button_all_play_1")) << "the stage dialog's play button";
    ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 3000)) << "the board waiting for a tap";
    shot("no_room_board");
    EXPECT_TRUE(startPiecesShown().empty());
    EXPECT_EQ(serverCoins(), held) << "nothing charged";
    EXPECT_EQ(player()->getCoin(), held);
}

} // namespace
