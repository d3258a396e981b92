// The coin shop walked from the map by touches: the header's coin plus, a rate's button, the
// confirmation's OK, the exchange answered by the server, the bought notice, back to the shop.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/shop/CoinShop.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CoinRateMast.h"
#include "game/server/InsideServer.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Plays the coin shop twice from a fresh launch, each time reaching it by touching the map
// header's coin plus. The first walk buys one rate and checks that the player's coins and rubies
// change by exactly the amounts the confirmation named. The second buys nothing: it measures where
// the parts of each rate's row lie and counts pixels in one frame read from the surface. Each
// touch that follows a dialog change first waits for that dialog to be active.
class CoinShopWalk : public featureroad::FeatureWalkTest {
protected:
    CoinShopWalk()
        : FeatureWalkTest("shop")
    {
    }

    // Looks the dialog up again on each check, so one created by a later frame is found. Being
    // present is not enough; it must also be active.
    template <class T> bool shows()
    {
        return runUntil([this] {
            T* dialog = find<T>();
            return dialog != nullptr && dialog->isActive();
        });
    }
};

TEST_F(CoinShopWalk, RubiesBecomeCoinsFromTheMapHeader)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The sample player starts without rubies: the server grants some, and the client's record
    // holds what its next answer would say.
    ASSERT_TRUE(GameManager::getInstance()->getHttpInfo()->getServer().debugSetFreeRuby(100));
    PlayerData* player = GameManager::getInstance()->getPlayerData();
    // Both counts grow by the same 100, as the server's grant is of free rubies: 0 and 0 become
    // 100 and 100.
    player->setRuby(player->getRuby() + 100, player->getFreeRuby() + 100);
    // Taken after the grant, so that the later differences hold the exchange alone.
    const int coinsBefore = player->getCoin();
    const int rubiesBefore = player->getRuby();
    ASSERT_GE(rubiesBefore, 10) << "the sample player can pay the first rate";

    ASSERT_TRUE(tapPart("button_common_plus_coin"));
    ASSERT_TRUE(shows<CoinShopDialog>()) << "the coin shop";
    ASSERT_FALSE(find<CoinShopDialog>()->rates.empty());
    shot("coin_shop");

    // Each rate's row has a button of this name, so the name does not tell which rate is bought;
    // the amounts are read from the confirmation instead.
    ASSERT_TRUE(tapPart("button_num_ruby_change_5"));
    ASSERT_TRUE(shows<CoinAskDialog>()) << "the confirmation";
    // Copied while the confirmation is still up, before the OK moves on from it.
    const int coins = find<CoinAskDialog>()->rate->coin;
    const int price = find<CoinAskDialog>()->rate->ruby;
    shot("coin_ask");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(shows<CoinBoughtDialog>()) << "the bought notice after the exchange";
    shot("coin_bought");
    EXPECT_EQ(player->getCoin(), coinsBefore + coins);
    EXPECT_EQ(player->getRuby(), rubiesBefore - price);

    // The notice's button has the same name as the confirmation's, so this touch relies on the
    // wait for the notice above.
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return find<CoinBoughtDialog>() == nullptr && find<CoinShopDialog>()->isActive(); }))
        << "back in the shop";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<CoinShopDialog>() == nullptr; })) << "back on the map";
    shot("coin_back");
}

// Each rate reads as "amount Coins" and a price in rubies: the amount with its word right of it on
// one line, and on the button the ruby drawn left of the price.
TEST_F(CoinShopWalk, EachRateNamesItsCoinsAndPricesThemInRubies)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ASSERT_TRUE(tapPart("button_common_plus_coin"));
    ASSERT_TRUE(shows<CoinShopDialog>()) << "the coin shop";
    CoinShopDialog* shop = find<CoinShopDialog>();
    ASSERT_FALSE(shop->rates.empty());
    // The condition is never true, so this simply runs 10 frames before the picture is read.
    runUntil([] { return false; }, 10);
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    shot("coin_shop_rates");
    anim::Player* body = shop->player->getPartPlayer("dlg_coin_shop");
    ASSERT_NE(body, nullptr);
    // The rows are named from 1: rates[0] is checked against "set_1".
    for (std::size_t i = 0; i < shop->rates.size(); ++i) {
        SCOPED_TRACE("rate " + std::to_string(i + 1));
        anim::Player* row = body->getPartPlayer("set_" + std::to_string(i + 1));
        ASSERT_NE(row, nullptr);
        NumberSpriteCell* amount = featureroad::numberCellOn(row->getPartPlayer("num_6digit"));
        EXPECT_EQ(walk::drawnDigits(amount), std::to_string(shop->rates[i]->coin));
        const engine::Rect amountBox = walk::digitsBox(amount);
        anim::CustomSprite* word = row->getPart("ui_txt_price_coin");
        ASSERT_TRUE(word != nullptr && walk::isShown(word));
        const engine::Rect wordBox = walk::drawnBox(word);
        // With the amount ending at 200, the word may start anywhere from 198 to 230.
        EXPECT_GE(wordBox.getMinX(), amountBox.getMaxX() - 2) << "the word right of the amount";
        EXPECT_LE(wordBox.getMinX() - amountBox.getMaxX(), 30.0f) << "the word beside the amount";
        EXPECT_TRUE(amountBox.getMidY() > wordBox.getMinY() && amountBox.getMidY() < wordBox.getMaxY())
            << "on the amount's line";

        anim::Player* button = row->getPartPlayer("button_num_ruby_change_5");
        ASSERT_NE(button, nullptr);
        // The price stands in the digit group of its length.
        NumberSpriteCell* price = walk::counterUnder(button);
        EXPECT_EQ(walk::drawnDigits(price), std::to_string(shop->rates[i]->ruby));
        anim::CustomSprite* ruby = button->getPart("ui_icon_price_ruby");
        ASSERT_TRUE(ruby != nullptr && walk::isShown(ruby)) << "the price's currency";
        const engine::Rect rubyBox = walk::drawnBox(ruby);
        const engine::Rect priceBox = walk::digitsBox(price);
        // With the price starting at 200, the ruby must end between 140 and 202.
        EXPECT_LE(rubyBox.getMaxX(), priceBox.getMinX() + 2) << "the ruby left of the price";
        EXPECT_LE(priceBox.getMinX() - rubyBox.getMaxX(), 60.0f) << "the ruby beside the price";
        int red = 0;
        for (int y = static_cast<int>(rubyBox.getMinY()); y < static_cast<int>(rubyBox.getMaxY()); ++y)
            for (int x = static_cast<int>(rubyBox.getMinX()); x < static_cast<int>(rubyBox.getMaxX()); ++x) {
                const testsupport::Rgba c = frame.at(x, y);
                // Adds one for a pinkish red pixel: 230, 60, 110 counts, while white fails on
                // green and pure red on blue.
                red += c.r > 200 && c.g < 120 && c.b > 50 && c.b < 180;
            }
        // A sprite can be placed and visible yet paint nothing, hence the pixel count: a 40 by 30
        // box needs more than 120 such pixels.
        EXPECT_GT(red, rubyBox.size.width * rubyBox.size.height * 0.1) << "the ruby is drawn";
    }
}

} // namespace
