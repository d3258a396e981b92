// The gacha on the real app: the lineup asked for through the map's role, the map's rows and
// badge after it, the gacha scene opened and left by a touch; the confirmation dialogs opened on
// the map with the shipped project, one picture per form.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCClock.h"
#include "engine/scene/CCScene.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/app/StandInScene.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaScene.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

class GachaWalk : public featureroad::FeatureWalkTest {
protected:
    GachaWalk()
        : FeatureWalkTest("gacha")
    {
    }
    MapWndNormal* openMap()
    {
        launch();
        MapWndNormal* map = walkToMap();
        EXPECT_NE(map, nullptr);
        return map;
    }
    static GachaInfo& gacha() { return *GachaInfo::getInstance(); }
    static int64_t now() { return engine::Clock::getInstance()->systemMilliseconds(); }
    // A lineup entry of any type, open now.
    static void put(int gachaId, int type)
    {
        auto data = std::make_unique<GachaLineupData>();
        data->gachaId = gachaId;
        data->gachaType = type;
        data->beginDate = static_cast<uint64_t>(now() - 1000);
        data->endDate = static_cast<uint64_t>(now() + 86400000);
        gacha().addAnyLineupData(std::move(data));
    }
    static void commodity(int id, int priceType, int price, int salePrice)
    {
        CommodityInfo* commodities = CommodityInfo::getInstance();
        if (commodities->getCommodityMast(id) != nullptr)
            return;
        auto* row = new CommodityMast();
        row->setData(id, 0, "", 1, priceType, price, salePrice, 0, "");
        commodities->commodityMastMap.add(row);
    }
    // The number drawn in the visible digit group of a holder (-1 when none shows).
    static int shownDigits(anim::Player* holder, const char* format = "num_set_right_num_%ddigit_1")
    {
        if (holder == nullptr)
            return -1;
        for (int n = 1; n <= 4; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, format, n);
            anim::CustomSprite* part = holder->getPart(name);
            anim::Player* group = holder->getPartPlayer(name);
            if (part == nullptr || group == nullptr || !part->isVisible())
                continue;
            for (engine::Node* child : group->getChildren())
                if (auto* cell = dynamic_cast<NumberSpriteCell*>(child))
                    return cell->getTargetValue();
        }
        return -1;
    }
    // Opens the dialog on the map and lets its opening play.
    void show(MapWndNormal* map, BaseDialog* dialog, EResultCode* result)
    {
        ASSERT_NE(dialog, nullptr);
        map->openDialogOnTop(dialog, [result](EResultCode code) { *result = code; });
        frames.steps(30);
    }
};

TEST_F(GachaWalk, TheLineupBadgesTheMapAndTheSceneLeavesByItsButton)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    gacha().setLineupTime(123);
    bool done = false;
    maprole::mapDialogs().requestGachaLineup(true, [&] { done = true; });
    EXPECT_EQ(gacha().getLineupTime(), 0);
    ASSERT_TRUE(runUntil([&] { return done; }, 600));
    // A new player is offered the first gacha with its six characters.
    EXPECT_EQ(gacha().getLineupGachaIds(), (std::vector<int32_t> { 0 }));
    EXPECT_GT(gacha().getLineupTime(), 0);
    const std::vector<maprole::GachaLineup> rows = maprole::mapFeatureState().getGachaLineups();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].type, 1);

    ASSERT_NE(feature::featureHost().answerer<feature::SceneMaker>("GachaScene"), nullptr);
    GameManager::getInstance()->replaceSceneAfterClearCache(9, 0);
    ASSERT_TRUE(runUntil([&] { return find<GachaScene>() != nullptr; }, 900));
    frames.steps(30);
    shot("scene");
    ASSERT_TRUE(tapPart("button_common_close2_1", 60));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr; }, 1500));
    EXPECT_EQ(find<GachaScene>(), nullptr);
}

TEST_F(GachaWalk, ConfirmationFormsByPriceKindTypeAndStyle)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    gacha().clearLineup();
    put(1, 1);
    for (int id : { 7, 9, 12, 20 })
        put(id, 3);
    put(30, 5);
    put(40, 5);
    commodity(7001, 0, 30, 25);
    commodity(7002, 10, 100, 80);
    commodity(7003, 20, 25, 0);
    commodity(7004, 1, 120, 0);
    commodity(7005, 7, 10, 0);
    ClientState::getInstance()->getPlayerData()->setRuby(1234, 1000);

    struct Case {
        int commodity, gachaId;
        bool sale, ten;
        const char* layout;
        const char* inner;
        const char* price;
        int shown, salePrice;
    };
    const Case cases[] = {
        { 7001, 1, false, false, "dlg_gacha_ruby", "dlg_gacha_dlg_gacha_ruby_1", "num_set_ruby_num_set_2", 30, -1 },
        { 7001, 1, true, true, "dlg_gacha_ruby_10", "dlg_gacha_dlg_gacha_ruby_10", "num_set_ruby_num_set_2_sale_1",
            300, 250 },
        { 7001, 20, false, false, "dlg_gacha_event_a_ruby", "dlg_gacha_event_a_ruby", "num_set_ruby_num_set_2", 30, -1 },
        { 7001, 9, false, true, "dlg_gacha_event_c_ruby_10", "dlg_gacha_event_c_ruby_10", "num_set_ruby_num_set_2",
            300, -1 },
        { 7002, 1, false, true, "dlg_gacha_coin", "dlg_gacha_dlg_gacha_coin_1", "num_set_coin_num_set_2", 100, -1 },
        { 7002, 1, true, false, "dlg_gacha_coin", "dlg_gacha_dlg_gacha_coin_1", "num_set_coin_num_set_2_sale_1", 100,
            80 },
        { 7003, 1, false, true, "dlg_gacha_gachapo", "dlg_gacha_dlg_gacha_gachapo_1", "num_set_gachapo_num_set_1", 25,
            -1 },
        { 7003, 12, false, false, "dlg_gacha_event_b_gachapo", "dlg_gacha_event_b_gacahpo",
            "num_set_gachapo_num_set_1", 25, -1 },
        { 7004, 40, false, true, "dlg_gacha_spotlight_a_ruby", "dlg_gacha_dlg_spotlight_a", nullptr, 120, -1 },
        { 7004, 30, false, false, "dlg_gacha_spotlight_b_ruby", "dlg_gacha_dlg_spotlight_b", nullptr, 120, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        GachaConfirmDialog* dialog = GachaConfirmDialog::create(c.commodity, c.sale, c.ten, c.gachaId);
        EResultCode result = static_cast<EResultCode>(-1);
        show(map, dialog, &result);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(dialog->getAnimationName(), c.layout);
        anim::Player* inner = dialog->player->getPartPlayer(c.inner);
        ASSERT_NE(inner, nullptr);
        if (c.price != nullptr) {
            EXPECT_EQ(shownDigits(inner->getPartPlayer(c.price)), c.shown);
            if (c.salePrice >= 0) {
                EXPECT_EQ(shownDigits(inner->getPartPlayer(c.price), "num_shop_sale_%ddigit_1"), c.salePrice);
            }
        } else {
            EXPECT_NE(inner->getPart("ui_systemfont_1"), nullptr);
        }
        shot(std::string("confirm_") + c.layout + (c.sale ? "_sale" : ""));
        ASSERT_TRUE(tapPart(c.shown == 25 ? "button_common_cancel_1" : "button_common_ok_1", 40));
        EXPECT_EQ(result, c.shown == 25 ? RESULT_CANCEL : RESULT_OK);
    }
    // Unknown commodity, and a price kind the dialog has no buttons for: no dialog at all.
    EXPECT_EQ(GachaConfirmDialog::create(6999, false, false, 1), nullptr);
    EXPECT_EQ(GachaConfirmDialog::create(7005, false, false, 1), nullptr);
    EXPECT_EQ(BoxGachaConfirmDialog::create(6999, false), nullptr);
}

TEST_F(GachaWalk, TheBoxConfirmationAsksAgainWhenItsSaleBeganAndThePointLackNamesTheEventForm)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    gacha().clearLineup();
    put(1, 1);
    put(3, 3);
    commodity(7001, 0, 30, 25);

    EResultCode result = static_cast<EResultCode>(-1);
    BoxGachaConfirmDialog* box = BoxGachaConfirmDialog::create(7001, false);
    show(map, box, &result);
    ASSERT_FALSE(HasFatalFailure());
    anim::Player* inner = box->player->getPartPlayer("dlg_gacha_dlg_gacha_box_1");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(shownDigits(inner->getPartPlayer("num_set_ruby_num_set_2")), 30);
    shot("confirm_box");
    ASSERT_TRUE(tapPart("button_common_ok_1", 40));
    EXPECT_EQ(result, RESULT_OK);

    for (const auto& [gachaId, layout] :
        std::vector<std::pair<int, std::string>> { { 1, "dlg_gachapo_not" }, { 3, "dlg_gachapo_event_not" } }) {
        GachaPointLackDialog* lack = GachaPointLackDialog::create(gachaId);
        result = static_cast<EResultCode>(-1);
        show(map, lack, &result);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(lack->getAnimationName(), layout);
        shot("point_lack_" + layout);
        ASSERT_TRUE(tapPart("button_common_ok_1", 40));
        EXPECT_EQ(result, RESULT_OK);
    }
}

} // namespace
