// The roads a price above the player's money takes, walked by touches on the real app: the stage
// dialog's message that the chosen items cost more coins than held leads to the coin shop by its
// OK only; the coin shop's question short of rubies has only its cancel; and where rubies are short
// on the continue offer (its buy, the play header's ruby plus over it) the player reads that rubies
// are not sold and how they are earned, never a button that does nothing.
#include "game/api/GameData.h"
#include "game/app/LocalizedManager.h"
#include "game/features/shop/CoinShop.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/server/InsideServer.h"
#include "game/ui/CommonDialog.h"
#include "tests/support/StageTutorial.h"
#include "tests/game/app/PlayerChoice.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/shop/ShopWalk.h"
#include "tests/support/features/LabelWords.h"

#include <gtest/gtest.h>

namespace {

class LackRoadsWalk : public shopwalk::ShopWalkTest {
protected:
    void boot()
    {
        launch();
        ASSERT_NE(walkToMap(), nullptr);
        frames.steps(30);
    }
    // The message on top of everything, once it takes taps; null when none comes.
    CommonDialog* message()
    {
        CommonDialog* shownMessage = nullptr;
        runUntil([&] {
            shownMessage = dynamic_cast<CommonDialog*>(walk::topDialog());
            return shownMessage != nullptr;
        });
        return shownMessage;
    }
    // Empty when the message on top says that rubies are not sold, and how they are earned.
    std::string notSoldFault(const std::string& where)
    {
        CommonDialog* told = message();
        if (told == nullptr)
            return where + ": nothing is said";
        shot(where);
        const std::string drawn = featureroad::drawnWords(told);
        const std::string expected = featureroad::wordsOf(LocalizedManager::getText("LS_MSG_RUBY_NOT_SOLD"));
        if (drawn.find(expected) == std::string::npos)
            return where + ": the message reads \"" + drawn + "\"";
        return "";
    }
    // Closes the message on top by its own button, as a player does.
    void closeMessage()
    {
        CommonDialog* told = message();
        ASSERT_NE(told, nullptr);
        const auto point = walk::dismissPoint(told);
        ASSERT_TRUE(point.has_value());
        tapAt(point->x, point->y);
        ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr; }));
    }
    StageInfoDialog* openStageOne()
    {
        if (!tapPart("button_stage_1"))
            return nullptr;
        return shown<StageInfoDialog>();
    }
    static MainWnd* board()
    {
        MainScene* scene = walk::onScreen<MainScene>();
        return scene != nullptr ? scene->getWindow() : nullptr;
    }
};

// Coins short of the chosen item: the message says so with OK and cancel; the cancel only closes
// it and the dialog stays, the OK leads on to the coin shop.
TEST_F(LackRoadsWalk, TheCoinLackMessageOpensTheShopByItsOkOnly)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    StageInfoDialog* stage = openStageOne();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(tapPart("button_item_item_a-1_1"));
    ASSERT_GT(player()->getPendingItemCoin(), 0) << "the item is paid in coins";
    player()->setCoin(player()->getPendingItemCoin() - 1);

    ASSERT_TRUE(tapPart("button_all_play_1"));
    CommonDialog* told = message();
    ASSERT_NE(told, nullptr) << "the player is told why the play does not start";
    EXPECT_NE(featureroad::drawnWords(told).find(featureroad::wordsOf(LocalizedManager::getText("LS_MSG_ITEM_COIN_LACK"))),
        std::string::npos);
    shot("coin_lack_message");
    ASSERT_TRUE(tapPart("button_common_cancel")) << "the message can be closed without the shop";
    ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr && stage->isActive(); }));
    frames.steps(30);
    EXPECT_EQ(find<CoinShopDialog>(), nullptr) << "closing the message opens no shop";

    ASSERT_TRUE(tapPart("button_all_play_1"));
    ASSERT_NE(message(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok"));
    ASSERT_NE(shown<CoinShopDialog>(), nullptr) << "the OK leads on to the coin shop";
    shot("coin_lack_shop");
}

// The coin shop's question asks with its OK only while the rubies the player may spend (those
// held less those the next play's chosen items keep) reach the rate's price: short of them it has
// only its cancel, which goes back to the shop.
TEST_F(LackRoadsWalk, ShortOfRubiesTheCoinQuestionHasOnlyItsCancel)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    ASSERT_TRUE(tapPart("button_common_plus_coin"));
    CoinShopDialog* shop = shown<CoinShopDialog>();
    ASSERT_NE(shop, nullptr);
    // The rate the finger reaches first, and its price.
    ASSERT_TRUE(tapPart("button_num_ruby_change_5"));
    CoinAskDialog* first = shown<CoinAskDialog>();
    ASSERT_NE(first, nullptr);
    const int price = first->rate->ruby;
    ASSERT_TRUE(tapPart("button_common_cancel_2"));
    ASSERT_TRUE(runUntil([&] { return find<CoinAskDialog>() == nullptr && shop->isActive(); }));
    struct Case {
        const char* name;
        int held, keptForItems;
        bool ok;
    };
    for (const Case& c : { Case { "one short", price - 1, 0, false }, Case { "items keep one", price, 1, false },
             Case { "the price", price, 0, true } }) {
        SCOPED_TRACE(c.name);
        player()->setRuby(c.held, c.held);
        player()->setPendingItemRuby(c.keptForItems);
        ASSERT_TRUE(tapPart("button_num_ruby_change_5"));
        CoinAskDialog* ask = shown<CoinAskDialog>();
        ASSERT_NE(ask, nullptr);
        ASSERT_EQ(ask->rate->ruby, price);
        frames.steps(10);
        shot(std::string("coin_ask_") + c.name);
        anim::Player* body = ask->player->getPartPlayer("dlg_coin_ask_2");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(walk::isShown(body->getPart("button_common_ok_1")), c.ok);
        EXPECT_TRUE(walk::isShown(body->getPart("button_common_cancel_2")));
        ASSERT_TRUE(tapPart("button_common_cancel_2"));
        ASSERT_TRUE(runUntil([&] { return find<CoinAskDialog>() == nullptr && shop->isActive(); })) << "back in the shop";
    }
    player()->setPendingItemRuby(0);
}

// Out of moves with no rubies: the offer's buy, and the ruby plus of the header over the offer.
TEST_F(LackRoadsWalk, TheContinueOffersBuyAndItsHeadersPlusSayRubiesAreNotSold)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    player()->setRuby(0, 0);
    ASSERT_NE(openStageOne(), nullptr);
    ASSERT_TRUE(tapPart("button_all_play_1"));
    // Stage 1's lesson first, followed by touches.
    ASSERT_TRUE(runUntilInRealTime(
        [this] {
            if (const auto lesson = stagetutorial::nextTouch()) {
                const engine::Vec2 at = walk::toScreen(*lesson);
                tapAt(at.x, at.y);
                return false;
            }
            return board() != nullptr && board()->getBoard() != nullptr && board()->getBoard()->isWaitTap()
                && board()->isActive() && !stagetutorial::holdsThePlay();
        },
        4000))
        << "the board waits for a tap";
    // One move left: the next group the player takes ends the moves.
    GameData::getInstance()->setMoveLimit(GameData::getInstance()->getMovesUsed() + 1);
    QuroBase* piece = walk::chooseGroup(board()->getBoard(), true);
    const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt;
    ASSERT_TRUE(point.has_value());
    tapAt(point->x, point->y);
    ContinueDialog* offer = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            offer = find<ContinueDialog>();
            return offer != nullptr && offer->isActive();
        },
        1500))
        << "the continue offer";
    EXPECT_FALSE(offer->isBuyable());
    shot("continue_offer_short");

    ASSERT_TRUE(tapPart(offer->getBuyButtonParts().first));
    EXPECT_EQ(notSoldFault("continue_buy_short"), "");
    ASSERT_NO_FATAL_FAILURE(closeMessage());
    ASSERT_TRUE(runUntil([&] { return offer->isActive(); })) << "the offer stays for the other choice";

    ASSERT_TRUE(tapPart("button_common_plus_ruby"));
    EXPECT_EQ(notSoldFault("continue_header_plus"), "");
    ASSERT_NO_FATAL_FAILURE(closeMessage());
    ASSERT_TRUE(runUntil([&] { return offer->isActive(); }));
}

} // namespace
