// The map header's plus buttons walked by touches: the ruby plus tells the player that no rubies
// are sold and asks nothing of the server; the clover plus opens the clover shop, whose friend
// list leads on to the friend screen; the dinner-ticket plus waits, dimmed, for the dinner map and
// then asks about a ticket as the play window does.
#include "anim/CustomSprite.h"
#include "game/app/LocalizedManager.h"
#include "game/features/friends/FriendAskDialog.h"
#include "game/features/friends/FriendDialog.h"
#include "game/features/shop/CloverShop.h"
#include "game/features/shop/DinnerTicketShop.h"
#include "game/features/shop/RubyShop.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "tests/game/features/shop/ShopWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class HeaderPlusWalk : public shopwalk::ShopWalkTest {
protected:
    void TearDown() override
    {
        answers.reset();
        ShopWalkTest::TearDown();
    }
    void boot()
    {
        launch();
        answers = std::make_unique<featureroad::ScriptedAnswers>(*GameManager::getInstance()->getHttpInfo());
        ASSERT_NE(walkToMap(), nullptr);
        frames.steps(30);
    }
    bool mapTakesTouches()
    {
        return runUntil([this] {
            MapWndNormal* map = currentMap();
            return map != nullptr && map->isActive();
        });
    }

    std::unique_ptr<featureroad::ScriptedAnswers> answers;
};

TEST_F(HeaderPlusWalk, TheRubyPlusSaysNoRubiesAreSoldAndAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    const size_t askedBefore = answers->asked().size();
    ASSERT_TRUE(tapPart("button_common_plus_ruby"));
    CommonDialog* message = shown<CommonDialog>();
    ASSERT_NE(message, nullptr) << "the player is told";
    EXPECT_EQ(message->message, LocalizedManager::getText("LS_MSG_RUBY_NOT_SOLD"));
    EXPECT_EQ(find<RubyShopDialog>(), nullptr);
    EXPECT_TRUE(currentMap()->shopDialogStack.empty());
    shot("ruby_plus");
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(mapTakesTouches());
    EXPECT_EQ(answers->asked().size(), askedBefore) << "nothing is asked of the server";
}

TEST_F(HeaderPlusWalk, FindFriendsFromTheCloverShopOpensTheFriendScreen)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    ASSERT_TRUE(tapPart("button_common_plus_clover"));
    ASSERT_NE(shown<CloverShopDialog>(), nullptr) << "the clover shop";
    ASSERT_TRUE(tapPart("button_all_ask_friend_1"));
    ASSERT_NE(shown<FriendAskDialog>(), nullptr) << "the friends to ask";
    shot("ask_friends");
    ASSERT_TRUE(tapPart("button_all_foot_search_1"));
    FriendDialog* friends = shown<FriendDialog>();
    ASSERT_NE(friends, nullptr) << "the friend screen";
    EXPECT_EQ(find<CloverShopDialog>(), nullptr) << "the shop gave way";
    EXPECT_EQ(find<FriendAskDialog>(), nullptr);
    ASSERT_NE(currentMap(), nullptr) << "still over the map";
    EXPECT_TRUE(currentMap()->shopDialogStack.empty());
    shot("friend_screen");
    const std::vector<std::string>& asked = answers->asked();
    EXPECT_TRUE(std::none_of(asked.begin(), asked.end(), [](const std::string& path) {
        return path.rfind("/purchase/", 0) == 0;
    }));
    friends->close(RESULT_OK);
    ASSERT_TRUE(mapTakesTouches());
}

TEST_F(HeaderPlusWalk, TheDinnerPlusWaitsForTheDinnerMapThenAsksAboutATicket)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    anim::CustomSprite* plus = findPart("button_common_plus_dinner");
    ASSERT_NE(plus, nullptr);
    EXPECT_FALSE(plus->isButtonEnabled()) << "a new player has no dinner map";
    ASSERT_TRUE(tapPart("button_common_plus_dinner"));
    frames.steps(30);
    EXPECT_EQ(find<DinnerTicketAskDialog>(), nullptr) << "a dimmed plus opens nothing";

    // As the header draws it once the dinner map is open and its tickets are used up.
    plus->setButtonEnabled(true);
    player()->setDinnerTicketCount(0);
    ASSERT_TRUE(tapPart("button_common_plus_dinner"));
    DinnerTicketAskDialog* ask = shown<DinnerTicketAskDialog>();
    ASSERT_NE(ask, nullptr) << "the map answers the plus with the ticket question";
    shot("dinner_plus");
    ask->close(RESULT_CANCEL);
    ASSERT_TRUE(mapTakesTouches());
}

} // namespace
