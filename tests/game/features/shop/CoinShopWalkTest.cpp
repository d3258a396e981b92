// The coin shop walked from the map by touches: the header's coin plus, a rate's button, the
// confirmation's OK, the exchange answered by the server, the bought notice, back to the shop.
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/shop/CoinShop.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CoinRateMast.h"
#include "game/server/InsideServer.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

class CoinShopWalk : public featureroad::FeatureWalkTest {
protected:
    CoinShopWalk()
        : FeatureWalkTest("shop")
    {
    }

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
    player->setRuby(player->getRuby() + 100, player->getFreeRuby() + 100);
    const int coinsBefore = player->getCoin();
    const int rubiesBefore = player->getRuby();
    ASSERT_GE(rubiesBefore, 10) << "the sample player can pay the first rate";

    ASSERT_TRUE(tapPart("button_common_plus_coin"));
    ASSERT_TRUE(shows<CoinShopDialog>()) << "the coin shop";
    ASSERT_FALSE(find<CoinShopDialog>()->rates.empty());
    shot("coin_shop");

    ASSERT_TRUE(tapPart("button_num_ruby_change_5"));
    ASSERT_TRUE(shows<CoinAskDialog>()) << "the confirmation";
    const int coins = find<CoinAskDialog>()->rate->coin;
    const int price = find<CoinAskDialog>()->rate->ruby;
    shot("coin_ask");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(shows<CoinBoughtDialog>()) << "the bought notice after the exchange";
    shot("coin_bought");
    EXPECT_EQ(player->getCoin(), coinsBefore + coins);
    EXPECT_EQ(player->getRuby(), rubiesBefore - price);

    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return find<CoinBoughtDialog>() == nullptr && find<CoinShopDialog>()->isActive(); }))
        << "back in the shop";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<CoinShopDialog>() == nullptr; })) << "back on the map";
    shot("coin_back");
}

} // namespace
