// The gacha on the real app: the lineup asked for through the map's role, the map's rows and
// badge after it, the gacha scene opened and left by a touch; the confirmation dialogs opened on
// the map with the shipped project, one picture per form.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCClock.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/app/StandInScene.h"
#include "game/features/gacha/GachaBoxDialogs.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaInfoDialog.h"
#include "game/features/gacha/GachaListDialog.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaScene.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/master/GachaMast.h"
#include "game/master/QuroMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/SaleEventChecker.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/gacha/GachaPixels.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The box gacha's sale, switched by the test.
class BoxSale final : public uirole::SaleEvents {
public:
    long long getActiveSaleEventId(int target) const override { return on && target == 10 ? 5 : 0; }
    bool hasActiveSaleEventForParam(int, int) const override { return false; }
    bool isTutorialCleared(int) const override { return true; }
    int getGachaCount(int) const override { return 1; }
    bool isOfferWallEventHeld() const override { return false; }
    bool on = false;
};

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
    // The first gacha's lineup asked for afresh and opened on the map: three pairs and the
    // closing block; null (with a failure) when it does not come.
    GachaInfoDialog* openLineup(MapWndNormal* map, EResultCode* result)
    {
        bool loaded = false;
        gacha().reqGetGachaLineup([&] { loaded = true; });
        if (!runUntil([&] { return loaded; }, 600)) {
            ADD_FAILURE() << "no lineup answer";
            return nullptr;
        }
        GachaInfoDialog* info = GachaInfoDialog::create(1, 0, 0);
        show(map, info, result);
        if (HasFatalFailure() || !runUntil([&] { return info->getRows().size() == 4u; }, 600)) {
            ADD_FAILURE() << "the lineup's rows";
            return nullptr;
        }
        return info;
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
    // The sale checks and the notices read the same lineup and the player's draws through the
    // app's routing: no draw yet, no tutorial cleared, so the gacha sales stay shut.
    const uirole::SaleEvents& sales = uirole::saleEvents();
    ASSERT_EQ(sales.getGachaLineupEntries().size(), 6u);
    EXPECT_EQ(sales.getGachaLineupEntries()[0].gachaId, 0);
    EXPECT_EQ(sales.getGachaCount(0), 0);
    EXPECT_FALSE(GachaSaleEventChecker::isGachaUnlocked());

    // A new player's 35 points pay one point draw of the first gacha; afterwards the character
    // gacha is offered.
    PlayerData* player = ClientState::getInstance()->getPlayerData();
    EXPECT_EQ(player->getGachaPoint(), 35);
    int drawn = -1;
    HttpInfo::getInstance()->reqBuyGacha(
        [&](HttpData* data) { drawn = data != nullptr ? data->getSystemResultCode() : -2; }, 0, 11, false);
    ASSERT_TRUE(runUntil([&] { return drawn != -1; }, 600));
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(player->getGachaPoint(), 5);
    done = false;
    maprole::mapDialogs().requestGachaLineup(false, [&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 600));
    EXPECT_EQ(gacha().getLineupGachaIds(), (std::vector<int32_t> { 1 }));
    player->setGachaCount(0, 1);
    EXPECT_EQ(sales.getGachaCount(0), 1);
    EXPECT_TRUE(GachaSaleEventChecker::isGachaUnlocked());
    ASSERT_FALSE(sales.getGachaLineupEntries().empty());
    EXPECT_EQ(sales.getGachaLineupEntries()[0].gachaId, 1);

    ASSERT_NE(feature::featureHost().answerer<feature::SceneMaker>("GachaScene"), nullptr);
    GameManager::getInstance()->replaceSceneAfterClearCache(9, 0);
    ASSERT_TRUE(runUntil([&] { return find<GachaScene>() != nullptr; }, 900));
    frames.steps(30);
    shot("scene");
    ASSERT_TRUE(runUntil([&] { return findPart("button_zqlist_close_s") != nullptr; }, 600));
    frames.steps(30);
    ASSERT_TRUE(tapPart("button_zqlist_close_s", 60));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr; }, 1500));
    EXPECT_EQ(find<GachaScene>(), nullptr);
}

// The start, box and spotlight draws have no handler on the embedded server: its undefined code
// takes the client's error road, a message box whose close goes back to the title.
TEST_F(GachaWalk, ADrawTheServerCannotAnswerEndsOnTheTitle)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    bool calledBack = false;
    HttpInfo::getInstance()->reqBuyBoxGacha([&](HttpData*) { calledBack = true; }, 0, 11, false);
    ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() != nullptr; }, 600));
    frames.steps(30);
    shot("draw_error");
    EXPECT_FALSE(calledBack);
    ASSERT_TRUE(tapPart("button_common_close", 30));
    EXPECT_TRUE(runUntil([&] { return apptest::findTitleWindow(director->getRunningScene()) != nullptr; }, 900));
    EXPECT_FALSE(calledBack);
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
    put(50, 4);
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
        { 7001, 1, true, true, "dlg_gacha_ruby_10", "dlg_gacha_dlg_gacha_ruby_10", "num_set_ruby_num_set_2_sale_1", 300,
            250 },
        { 7001, 20, false, false, "dlg_gacha_event_a_ruby", "dlg_gacha_event_a_ruby", "num_set_ruby_num_set_2", 30,
            -1 },
        { 7001, 9, false, true, "dlg_gacha_event_c_ruby_10", "dlg_gacha_event_c_ruby_10", "num_set_ruby_num_set_2", 300,
            -1 },
        { 7002, 1, false, true, "dlg_gacha_coin", "dlg_gacha_dlg_gacha_coin_1", "num_set_coin_num_set_2", 100, -1 },
        { 7002, 1, true, false, "dlg_gacha_coin", "dlg_gacha_dlg_gacha_coin_1", "num_set_coin_num_set_2_sale_1", 100,
            80 },
        { 7003, 1, false, true, "dlg_gacha_gachapo", "dlg_gacha_dlg_gacha_gachapo_1", "num_set_gachapo_num_set_1", 25,
            -1 },
        { 7003, 12, false, false, "dlg_gacha_event_b_gachapo", "dlg_gacha_event_b_gacahpo", "num_set_gachapo_num_set_1",
            25, -1 },
        // A beginner gacha is no event gacha: the blank letter.
        { 7001, 50, true, true, "dlg_gacha_event_ _ruby_10", "dlg_gacha_event_ _ruby_10",
            "num_set_ruby_num_set_2_sale_1", 300, 250 },
        { 7003, 50, false, false, "dlg_gacha_event_ _gachapo", "dlg_gacha_event_ _gacahpo", "num_set_gachapo_num_set_1",
            25, -1 },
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
        std::string picture = std::string("confirm_") + c.layout + (c.sale ? "_sale" : "");
        std::replace(picture.begin(), picture.end(), ' ', '-'); // the blank letter
        shot(picture);
        ASSERT_TRUE(tapPart(c.shown == 25 ? "button_common_cancel_1" : "button_common_ok_1", 40));
        EXPECT_EQ(result, c.shown == 25 ? RESULT_CANCEL : RESULT_OK);
    }
    // The start gacha's form: the chosen character, the price and both ruby counts, which follow
    // every ruby update while it is open.
    GachaConfirmDialog* start = GachaConfirmDialog::createForStartGacha(7001, false, 1, 2);
    EResultCode startResult = static_cast<EResultCode>(-1);
    show(map, start, &startResult);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(start->getAnimationName(), "dlg_gacha_beginner_ruby_1");
    anim::Player* beginner = start->player->getPartPlayer("dlg_gacha_dlg_beginner_ruby_1");
    ASSERT_NE(beginner, nullptr);
    const auto labelOf = [&](const char* part) {
        anim::CustomSprite* holder = beginner->getPart(part);
        if (holder == nullptr)
            return std::string();
        for (engine::Node* child : holder->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                return label->getString();
        return std::string();
    };
    EXPECT_EQ(labelOf("ui_systemfont_1"), "1,000");
    EXPECT_EQ(labelOf("ui_systemfont_2"), "234");
    // The badge tells the character's score at its top level, as the character holder counts it.
    int32_t bonus = 0, level = 0;
    const int maxScore = QuroInfo::getInstance()->calcScore(bonus, level, 2);
    EXPECT_GT(maxScore, 0);
    anim::Player* badge = start->player->getPartPlayer("badge_max_score");
    ASSERT_NE(badge, nullptr);
    auto* score = dynamic_cast<NumberSpriteCell*>(badge->getPartPlayer("num_badge_max_score") != nullptr
            ? badge->getPartPlayer("num_badge_max_score")->getChildByName("NumberSprite")
            : nullptr);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getTargetValue(), maxScore);
    ClientState::getInstance()->getPlayerData()->setRuby(2500, 1200);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateRuby");
    EXPECT_EQ(labelOf("ui_systemfont_1"), "1,200");
    EXPECT_EQ(labelOf("ui_systemfont_2"), "1,300");
    shot("confirm_start_gacha");
    // The detail button opens the collection's page over the confirmation, which stays.
    ASSERT_TRUE(tapPart("button_zqlist_quro_detail_1", 30));
    EXPECT_EQ(startResult, static_cast<EResultCode>(-1));
    if (BaseDialog* detail = walk::topDialog(); detail != nullptr && detail != start) {
        const auto close = walk::dismissPoint(detail);
        ASSERT_TRUE(close.has_value()) << "the detail page's close";
        tapAt(close->x, close->y);
        frames.steps(60);
    }
    ASSERT_TRUE(tapPart("button_common_cancel_1", 40));
    EXPECT_EQ(startResult, RESULT_CANCEL);

    // Unknown commodity, and a price kind the dialog has no buttons for: no dialog at all.
    EXPECT_EQ(GachaConfirmDialog::create(6999, false, false, 1), nullptr);
    EXPECT_EQ(GachaConfirmDialog::create(7005, false, false, 1), nullptr);
    EXPECT_EQ(BoxGachaConfirmDialog::create(6999, false), nullptr);
}

// A tutorial on a confirmation points at its OK button at focus size 1: the point draw's form
// names its own; a form without it, and the box's, point at the OK they show.
TEST_F(GachaWalk, ConfirmationsPointATutorialAtTheirOkButton)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    gacha().clearLineup();
    put(1, 1);
    commodity(7001, 0, 30, 25);
    commodity(7003, 20, 25, 0);
    struct Case {
        const char* name;
        std::function<BaseDialog*()> make;
        const char* holder; // the inner part whose OK is pointed at
    };
    const Case cases[] = {
        { "point draw", [] { return GachaConfirmDialog::create(7003, false, false, 1); },
            "dlg_gacha_dlg_gacha_gachapo_1" },
        { "ruby draw", [] { return GachaConfirmDialog::create(7001, false, false, 1); }, "dlg_gacha_dlg_gacha_ruby_1" },
        { "box draw", [] { return BoxGachaConfirmDialog::create(7001, false); }, "dlg_gacha_dlg_gacha_box_1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseDialog* dialog = c.make();
        EResultCode result = static_cast<EResultCode>(-1);
        show(map, dialog, &result);
        if (HasFatalFailure())
            return;
        anim::Player* inner = dialog->player->getPartPlayer(c.holder);
        ASSERT_NE(inner, nullptr);
        int sizeIndex = 2;
        anim::CustomSprite* focus = dialog->getTutorialFocusPart(5001, sizeIndex);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, inner->getPart("button_common_ok_1"));
        EXPECT_TRUE(focus->isVisible());
        EXPECT_EQ(sizeIndex, 1);
        ASSERT_TRUE(tapPart("button_common_cancel_1", 40));
        EXPECT_EQ(result, RESULT_CANCEL);
    }
}

// The sample lineup's characters by their top scores as the character holder counts them (a
// garden's bonuses included), the highest first; equal ones by id.
std::vector<int> byTopScore()
{
    std::vector<int> ids { 1, 2, 3, 4, 5, 6 };
    const auto top = [](int id) {
        int32_t bonus = 0;
        int32_t level = 0;
        return QuroInfo::getInstance()->calcScore(bonus, level, id);
    };
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return top(a) > top(b); });
    return ids;
}

// The lineup by the characters' top scores, which differ from their ids' order.
TEST_F(GachaWalk, TheLineupSortsByTheCharactersTopScore)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    EResultCode result = static_cast<EResultCode>(-1);
    GachaInfoDialog* info = openLineup(map, &result);
    ASSERT_NE(info, nullptr);
    const auto order = [&] {
        std::vector<int> ids;
        for (const GachaInfoDialog::Row& row : info->getRows())
            for (const auto& half : { row.first, row.second })
                if (half)
                    ids.push_back(half->quroId);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    ASSERT_TRUE(tapPart("button_sort_l", 40));
    ASSERT_TRUE(tapPart("button_sort_list_2", 60));
    EXPECT_EQ(info->getSortId(), 1);
    const std::vector<int> expected = byTopScore();
    EXPECT_NE(expected, (std::vector<int> { 1, 2, 3, 4, 5, 6 })) << "the sample scores tell this order apart";
    EXPECT_EQ(order(), expected);
    // The rows draw them in that order: the first row's left name is the top scorer's.
    frames.steps(10);
    anim::Player* first = info->getCellPlayer(0);
    ASSERT_NE(first, nullptr);
    anim::Player* left = first->getPartPlayer("set_zqlist_quro_set_quro_1");
    ASSERT_NE(left, nullptr);
    std::string name;
    if (anim::CustomSprite* part = left->getPart("systemfont"))
        for (engine::Node* child : part->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                name = label->getString();
    EXPECT_EQ(name, QuroInfo::getInstance()->getQuroMast(expected.front())->quroName);
    shot("info_by_score");
    ASSERT_TRUE(tapPart("button_common_close2_1", 40));
    EXPECT_EQ(result, RESULT_CANCEL);
}

// A player picks the lineup's order by its word in the chooser, and the list then stands in the
// order the word names: the marked characters first, the top scorers first, or the likeliest
// characters first by their rates' values.
TEST_F(GachaWalk, EachOrderOfTheLineupSortsAsItsWordSays)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(LocalizedManager::getInstance()->getLanguage(), LocalizedManager::kEnglish) << "the words below";
    EResultCode result = static_cast<EResultCode>(-1);
    GachaInfoDialog* info = openLineup(map, &result);
    ASSERT_NE(info, nullptr);
    struct Drawn {
        std::string name;
        std::string rate;
        bool marked = false;
    };
    // The characters as the rows draw them, left to right and top to bottom.
    const auto drawn = [&] {
        std::vector<Drawn> out;
        for (std::int64_t row = 0; row + 1 < static_cast<std::int64_t>(info->getRows().size()); ++row) {
            anim::Player* cell = info->getCellPlayer(row);
            for (const char* half : { "set_zqlist_quro_set_quro_1", "set_zqlist_quro_set_quro_2" }) {
                anim::Player* slot = cell != nullptr ? cell->getPartPlayer(half) : nullptr;
                if (slot == nullptr || !walk::isShown(slot))
                    continue;
                Drawn d;
                for (engine::Node* child : slot->getPart("systemfont")->getChildren())
                    if (auto* label = dynamic_cast<engine::Label*>(child))
                        d.name = label->getString();
                for (engine::Node* child : slot->getPart("systemfont_par")->getChildren())
                    if (auto* label = dynamic_cast<engine::Label*>(child))
                        d.rate = label->getString();
                d.marked = walk::isShown(slot->getPart("ui_badge_new_mini"))
                    || walk::isShown(slot->getPart("ui_badge_event_mini"));
                out.push_back(d);
            }
        }
        return out;
    };
    const QuroInfo* quros = QuroInfo::getInstance();
    // Columns: the order's word, whether the drawn list stands in that order.
    const struct {
        const char* word;
        std::function<bool(const std::vector<Drawn>&)> ordered;
    } orders[] = {
        { "Featured first",
            [](const std::vector<Drawn>& list) {
                return std::is_sorted(
                    list.begin(), list.end(), [](const Drawn& a, const Drawn& b) { return a.marked && !b.marked; });
            } },
        { "Top score",
            [&](const std::vector<Drawn>& list) {
                std::vector<std::string> expected;
                for (int id : byTopScore())
                    expected.push_back(quros->getQuroMast(id)->quroName);
                std::vector<std::string> names;
                for (const Drawn& d : list)
                    names.push_back(d.name);
                return names == expected;
            } },
        { "By rate",
            [](const std::vector<Drawn>& list) {
                // The drawn rates as numbers, the likeliest first: "30.00%" before "5.00%",
                // which their texts compared digit by digit would turn round.
                const auto value = [](const Drawn& d) { return std::strtod(d.rate.c_str(), nullptr); };
                bool turnsTextRound = false;
                for (std::size_t i = 0; i + 1 < list.size(); ++i)
                    turnsTextRound = turnsTextRound || list[i].rate < list[i + 1].rate;
                EXPECT_TRUE(turnsTextRound) << "the sample rates differ in their count of digits";
                return std::is_sorted(
                    list.begin(), list.end(), [&](const Drawn& a, const Drawn& b) { return value(a) > value(b); });
            } },
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.word);
        ASSERT_TRUE(tapPart("button_sort_l", 40));
        GachaQuroSortDialog* chooser = find<GachaQuroSortDialog>();
        ASSERT_NE(chooser, nullptr);
        std::string picked;
        for (int n = 1; n <= 3 && picked.empty(); ++n) {
            const std::string name = "button_sort_list_" + std::to_string(n);
            anim::Player* face = chooser->player->getPartPlayer(name);
            ASSERT_NE(face, nullptr) << name;
            for (engine::Node* child : face->getPart("ui_systemfont_sort")->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && label->getString() == order.word)
                    picked = name;
        }
        ASSERT_FALSE(picked.empty()) << "the chooser offers the order by its word";
        // The order the list stands in already cannot be chosen again: the chooser closes by its top button.
        ASSERT_TRUE(tapPart(picked == "button_sort_list_" + std::to_string(info->getSortId() + 1) ? "button_sort_l" : picked, 60));
        ASSERT_TRUE(runUntil([&] { return find<GachaQuroSortDialog>() == nullptr; }));
        frames.steps(10);
        const std::vector<Drawn> list = drawn();
        ASSERT_EQ(list.size(), 6u);
        EXPECT_TRUE(order.ordered(list));
    }
    shot("info_by_rate");
    ASSERT_TRUE(tapPart("button_common_close2_1", 40));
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

    // The box sale begins while the confirmation is open: the player reads that the shop
    // changed, and the confirmation closes with 10 so that the window is built anew.
    static BoxSale sale;
    sale.on = false;
    feature::featureHost().answer<uirole::SaleEvents>(&sale, { "getActiveSaleEventId" });
    ClientState::getInstance()->getPlayerData()->setGachaCount(0, 1);
    box = BoxGachaConfirmDialog::create(7001, false);
    result = static_cast<EResultCode>(-1);
    show(map, box, &result);
    ASSERT_FALSE(HasFatalFailure());
    sale.on = true;
    ASSERT_TRUE(tapPart("button_common_ok_1", 40));
    EXPECT_EQ(result, static_cast<EResultCode>(-1));
    CommonDialog* message = find<CommonDialog>();
    ASSERT_NE(message, nullptr);
    shot("confirm_box_sale_began");
    message->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return result != static_cast<EResultCode>(-1); }, 300));
    EXPECT_EQ(result, RESULT_REOPEN);

    for (const auto& [gachaId, layout] :
        std::vector<std::pair<int, std::string>> { { 1, "dlg_gachapo_not" }, { 3, "dlg_gachapo_event_not" } }) {
        GachaPointLackDialog* lack = GachaPointLackDialog::create(gachaId);
        result = static_cast<EResultCode>(-1);
        show(map, lack, &result);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(lack->getAnimationName(), layout);
        shot("point_lack_" + layout);
        // Its OK says so in letters as large as the other dialogs' answers.
        anim::CustomSprite* ok = featureroad::buttonWord(findPart("button_common_ok_1"));
        ASSERT_TRUE(featureroad::drawsWord(ok));
        EXPECT_GE(featureroad::letterHeight(testsupport::Frame::readSurface(), walk::drawnBox(ok)),
            featureroad::kLeastLetterHeight);
        ASSERT_TRUE(tapPart("button_common_ok_1", 40));
        EXPECT_EQ(result, RESULT_OK);
    }
}

// The lineup's sort button reads at the default window (half the design size): its word at least
// 12 window pixels tall on its own face, and beside it, on its plate, the order the list is in;
// after a choice, the new order. The chooser it opens shows the same button over the orders.
TEST_F(GachaWalk, TheLineupsSortButtonSaysSortAndTheOrderItSortsBy)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    EResultCode result = static_cast<EResultCode>(-1);
    GachaInfoDialog* info = openLineup(map, &result);
    ASSERT_NE(info, nullptr);
    const auto orderName = [](int sortId) {
        return uirole::textSource().getText("LS_TEXT_GACHA_QURO_SORT_" + std::to_string(sortId));
    };
    // The frame's rim, in design points.
    constexpr float kRim = 14;
    const auto check = [&](anim::Player* dialog, anim::Player* button, int sortId, const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_NE(button, nullptr);
        const testsupport::Frame frame = testsupport::Frame::readSurface();
        const engine::Rect face = walk::drawnBox(button->getPart("normal"));
        anim::CustomSprite* word = button->getPart("word_label");
        ASSERT_NE(word, nullptr) << "the button has a word";
        const engine::Rect wordBox = walk::drawnBox(word);
        EXPECT_TRUE(face.containsPoint(engine::Vec2(wordBox.getMidX(), wordBox.getMidY()))) << "on its face";
        EXPECT_GE(wordBox.size.height, 24.0f) << "12 window pixels tall";
        EXPECT_GT(gachapixels::outlinedPixelsIn(frame, wordBox), 40) << "its letters drawn";
        engine::Label* order = nullptr;
        for (engine::Node* child : button->getPart("ui_systemfont_sort")->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                order = label;
        ASSERT_NE(order, nullptr) << "the order is written on the button";
        EXPECT_EQ(order->getString(), orderName(sortId));
        const engine::Rect orderBox = walk::drawnBox(order);
        const engine::Rect plate = walk::drawnBox(button->getPart("ui_sort_plate"));
        EXPECT_TRUE(plate.containsPoint(engine::Vec2(orderBox.getMidX(), orderBox.getMidY()))) << "on its plate";
        EXPECT_FALSE(orderBox.intersectsRect(wordBox)) << "clear of the word";
        EXPECT_GT(gachapixels::pixelsNear(frame, orderBox, { 124, 97, 74, 255 }, 60), 20) << "the order's letters drawn";
        // Dense Japanese and Chinese glyphs keep their strokes only from about 12 window pixels.
        EXPECT_GE(gachapixels::inkRows(frame, plate, { 124, 97, 74, 255 }), featureroad::kLeastLetterHeight) << "the order's letters large enough to read";
        // The frame's rim is no place for the button.
        const engine::Rect body = walk::drawnBox(dialog->getPart("body"));
        EXPECT_LE(face.getMaxX(), body.getMaxX() - kRim) << "clear of the frame's right edge";
        EXPECT_LE(std::max(face.getMaxY(), plate.getMaxY()), body.getMaxY() - kRim) << "clear of the frame's top edge";
    };
    frames.steps(10);
    shot("lineup_sort_button");
    anim::Player* holder = info->player->getPartPlayer("set_zqlist_info_set_info_1_sor_2");
    ASSERT_NE(holder, nullptr);
    check(info->player, holder->getPartPlayer("button_sort_l"), 0, "the lineup");

    ASSERT_TRUE(tapPart("button_sort_l", 40));
    GachaQuroSortDialog* chooser = find<GachaQuroSortDialog>();
    ASSERT_NE(chooser, nullptr);
    frames.steps(10);
    shot("lineup_sort_chooser");
    check(chooser->player, chooser->player->getPartPlayer("button_sort_l"), 0, "the chooser");
    ASSERT_TRUE(tapPart("button_sort_list_2", 60));
    ASSERT_EQ(info->getSortId(), 1);
    frames.steps(10);
    check(info->player, holder->getPartPlayer("button_sort_l"), 1, "the lineup after a choice");
    ASSERT_TRUE(tapPart("button_common_close2_1", 40));
    EXPECT_EQ(result, RESULT_CANCEL);
}

// The sort window's pack is written by both the gacha's and the collection's generators: each
// sort chooser must take its own touches.
TEST_F(GachaWalk, TheListsAndTheBoxDialogsOnTheShippedProject)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    EResultCode result = static_cast<EResultCode>(-1);
    GachaInfoDialog* info = openLineup(map, &result);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getRows().back().kind, 6);
    frames.steps(10);
    shot("info_quro");
    // The sort button opens the chooser over the list; a choice reorders the list.
    ASSERT_TRUE(tapPart("button_sort_l", 40));
    ASSERT_TRUE(tapPart("button_sort_list_3", 60));
    EXPECT_EQ(info->getSortId(), 2);
    EXPECT_EQ(info->getRows().size(), 4u);
    ASSERT_TRUE(tapPart("button_common_close2_1", 40));
    EXPECT_EQ(result, RESULT_CANCEL);

    // The order chooser: the current order cannot be chosen again; a choice closes with 0.
    GachaQuroSortDialog* sort = GachaQuroSortDialog::create(0);
    // Held here: the choice is read after the chooser has closed and left the scene.
    sort->retain();
    struct Release {
        engine::Ref* held;
        ~Release() { held->release(); }
    } release { sort };
    result = static_cast<EResultCode>(-1);
    show(map, sort, &result);
    ASSERT_FALSE(HasFatalFailure());
    shot("info_sort");
    // The current order's row takes no touch: the touch leaves the chooser with nothing chosen.
    ASSERT_TRUE(tapPart("button_sort_list_1", 40));
    EXPECT_EQ(result, RESULT_CANCEL);
    EXPECT_EQ(sort->getSortId(), 0);
    GachaQuroSortDialog* again = GachaQuroSortDialog::create(0);
    again->retain();
    Release releaseAgain { again };
    result = static_cast<EResultCode>(-1);
    show(map, again, &result);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tapPart("button_sort_list_3", 40));
    EXPECT_EQ(result, RESULT_OK);
    EXPECT_EQ(again->getSortId(), 2);

    // A dialog that closes before its lineup answer comes changes nothing when it does.
    GachaInfoDialog* early = GachaInfoDialog::create(1, 0, 0);
    show(map, early, &result);
    ASSERT_FALSE(HasFatalFailure());
    early->close(RESULT_CANCEL);
    frames.steps(120);

    // The gacha list: banners of the open gacha and of one no longer in the lineup.
    NoticeInfo* board = NoticeInfo::getInstance();
    board->clearGachaBanners();
    for (const auto& [number, gachaId] : std::vector<std::pair<int, int>> { { 2, 0 }, { 1, 77 } }) {
        GachaBannerData banner;
        banner.gachaBannerNo = number;
        banner.gachaId = gachaId;
        banner.gachaType = 1;
        banner.startDate = now() - 1000;
        banner.endDate = now() + 86400000;
        board->addGachaBanner(banner);
    }
    int picked = -1;
    GachaListDialog* list = GachaListDialog::create([&](int gachaId) { picked = gachaId; });
    result = static_cast<EResultCode>(-1);
    show(map, list, &result);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(list->getRows().size(), 2u);
    shot("list");
    anim::Player* second = list->getCellPlayer(1);
    ASSERT_NE(second, nullptr);
    // A touch on a row's banner picks its gacha.
    ASSERT_TRUE(tapRowPart(list->tableView, 0, "ui_news_s"));
    EXPECT_EQ(picked, -1); // gacha 77 (first by descending id) is not open
    ASSERT_TRUE(tapRowPart(list->tableView, 1, "ui_news_s", 40));
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(result, RESULT_OK);

    // The box page is taller than its area: it scrolls with a bar.
    BoxGachaInfoDialog* box = BoxGachaInfoDialog::create();
    result = static_cast<EResultCode>(-1);
    show(map, box, &result);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(box->tableView, nullptr);
    EXPECT_NE(box->scrollBar, nullptr);
    EXPECT_LT(box->tableView->getViewSize().height, box->tableView->getContainer()->getContentSize().height);
    shot("box_info");
    ASSERT_TRUE(tapPart("button_common_close2_1", 40));
    EXPECT_EQ(result, RESULT_OK);

    // A character bonus takes the character form.
    for (const auto& [commodityId, used, unused] : std::vector<std::tuple<int, const char*, const char*>> {
             { 801, "layout_set_gift_box_quro", "layout_set_gift_box" },
             { 512, "layout_set_gift_box", "layout_set_gift_box_quro" } }) {
        gacha().setBoxGachaBonusReward(commodityId, commodityId == 801 ? 3 : 0, 5);
        BoxGachaGetRewardDialog* reward = BoxGachaGetRewardDialog::create();
        result = static_cast<EResultCode>(-1);
        show(map, reward, &result);
        ASSERT_FALSE(HasFatalFailure());
        anim::Player* inner = reward->player->getPartPlayer("dlg_gacha_box_bonus");
        ASSERT_NE(inner, nullptr);
        EXPECT_TRUE(inner->getPart(used)->isVisible());
        EXPECT_FALSE(inner->getPart(unused)->isVisible());
        shot(std::string("box_bonus_") + used);
        ASSERT_TRUE(tapPart("button_common_ok_1", 40));
        EXPECT_EQ(result, RESULT_OK);
    }
}

TEST_F(GachaWalk, ResultFormsShowTheButtonsTheirPlaceInTheSequenceAllows)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    PlayerData* player = ClientState::getInstance()->getPlayerData();
    player->setPlayerQuro(1, 3, 1, 0, true, 0, 0);
    player->setPlayerQuro(2, 1, 2, 0, false, 0, 0);
    player->addGachaPoint = 0;
    const auto visible = [](BaseDialog* dialog, const char* part) {
        anim::CustomSprite* found = dialog->player->getPart(part);
        return found != nullptr && found->isVisible();
    };
    const std::vector<const char*> buttons = { "button_common_ok_1", "button_zqlist_gacha_again_1",
        "button_common_close2_1", "button_common_close2_2", "button_skip_all_skip_all_1" };
    struct Case {
        const char* name;
        std::function<BaseDialog*()> make;
        std::vector<bool> shown; // per button above
        const char* tap;
        EResultCode code;
    };
    const Case cases[] = {
        { "new_alone", [&] { return GachaResultNewDialog::create(1, player->getPlayerQuro(1), false); },
            { false, true, true, false, false }, "button_zqlist_gacha_again_1", RESULT_OK },
        { "new_in_ten", [&] { return GachaResultNewDialog::create(1, player->getPlayerQuro(1), true); },
            { true, false, false, false, true }, "button_skip_all_skip_all_1", GachaResultDialog::kSkipAll },
        { "rolling_alone", [] { return GachaResultRollingSkillDialog::create(1, 2, 2, false); },
            { false, true, true, false, false }, "button_common_close2_1", RESULT_CANCEL },
        { "rolling_box_empty", [] { return GachaResultRollingSkillDialog::create(11, 2, 2, false); },
            { true, false, false, true, false }, "button_common_close2_2", RESULT_CANCEL },
        { "active_alone", [] { return GachaResultActiveSkillDialog::create(1, 2, 2, false); },
            { true, false, false, false, false }, "button_common_ok_1", RESULT_OK },
    };
    int closedEvents = 0;
    EventManager events;
    events.addListenerWithFlag(
        "event_CloseDialogGachaResult", [&](engine::EventCustom*) { ++closedEvents; }, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseDialog* dialog = c.make();
        EResultCode result = static_cast<EResultCode>(-1);
        show(map, dialog, &result);
        ASSERT_FALSE(HasFatalFailure());
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(visible(dialog, buttons[i]), c.shown[i]) << buttons[i];
        shot(std::string("result_") + c.name);
        ASSERT_TRUE(tapPart(c.tap, 40));
        EXPECT_EQ(result, c.code);
    }
    // The new-character and map-skill forms tell once each that they closed.
    EXPECT_EQ(closedEvents, 4);

    // A boost target of level 3 shows its level; level 1 hides it.
    for (const auto& [level, shown] : std::vector<std::pair<int, bool>> { { 3, true }, { 1, false } }) {
        player->setPlayerQuro(1, level, 1, 0, true, 0, 0);
        GachaResultNewDialog* boosted = GachaResultNewDialog::create(1, player->getPlayerQuro(1), false);
        EResultCode closedWith = static_cast<EResultCode>(-1);
        show(map, boosted, &closedWith);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(boosted->getAnimationName(), "gacha_new_quro_special");
        anim::Player* special = boosted->player->getPartPlayer("set_lv_special");
        ASSERT_NE(special, nullptr);
        EXPECT_EQ(special->getPart("num_lv")->isVisible(), shown);
        shot("result_special_" + std::to_string(level));
        ASSERT_TRUE(tapPart("button_zqlist_gacha_again_1", 40));
    }

    // Seven results of a ten-draw: places 8 to 10 hidden, the new badge on first-time characters;
    // the returned rubies are told once.
    gacha().clearSerialData();
    for (int i = 1; i <= 7; ++i)
        gacha().addSerialData(i, 0, 1, 1 + i % 6, i == 2 ? 1 : 2, false);
    player->returnRuby = 250;
    player->lastGachaId = 1;
    player->lastDiscountFlg = 0;
    GachaSerialResultDialog* ten = GachaSerialResultDialog::create(1);
    EResultCode result = static_cast<EResultCode>(-1);
    show(map, ten, &result);
    ASSERT_FALSE(HasFatalFailure());
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(visible(ten, ("ch_gacha_10_" + std::to_string(n)).c_str()), n <= 7) << n;
    EXPECT_TRUE(ten->player->getPartPlayer("ch_gacha_10_2")->getPart("badge_icon_new_2")->isVisible());
    EXPECT_FALSE(ten->player->getPartPlayer("ch_gacha_10_3")->getPart("badge_icon_new_2")->isVisible());
    EXPECT_FALSE(visible(ten, "button_common_close2_2"));
    EXPECT_EQ(player->returnRuby, 0);
    ASSERT_NE(find<CommonDialog>(), nullptr);
    shot("result_ten");
    player->returnRuby = 0;
    EXPECT_TRUE(GachaSerialResultDialog::takeReturnedRubyMessage().empty());
}

// Ten results of boost targets: each character's face drawn at its own place, the ten apart, and
// each level under its own character rather than all at one place.
TEST_F(GachaWalk, TenResultsStandEachOnItsOwnPlaceWithItsLevelUnderIt)
{
    MapWndNormal* map = openMap();
    ASSERT_NE(map, nullptr);
    PlayerData* player = ClientState::getInstance()->getPlayerData();
    player->returnRuby = 0;
    player->addGachaPoint = 0;
    gacha().clearSerialData();
    for (int i = 1; i <= 10; ++i)
        gacha().addSerialData(i, 0, 2 + i % 8, 1 + i % 6, 2, true);
    GachaSerialResultDialog* ten = GachaSerialResultDialog::create(1);
    EResultCode result = static_cast<EResultCode>(-1);
    show(map, ten, &result);
    ASSERT_FALSE(HasFatalFailure());
    shot("result_ten_boosted");
    const testsupport::Frame drawn = testsupport::Frame::readSurface();
    std::vector<engine::Rect> faces;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        anim::Player* place = ten->player->getPartPlayer("ch_gacha_10_" + std::to_string(n));
        anim::Player* plate = ten->player->getPartPlayer("set_lv_special_s_" + std::to_string(n));
        ASSERT_TRUE(place != nullptr && plate != nullptr);
        const engine::Rect face = featureroad::worldRect(place->getPart("ch_dummy"));
        // The face's middle shows the character, not the body that its picture's margin shows.
        const testsupport::Rgba body = gachapixels::at(drawn, face.getMinX() + 2, face.getMidY());
        EXPECT_GT(gachapixels::distance(gachapixels::at(drawn, face.getMidX(), face.getMidY()), body), 60);
        for (const engine::Rect& other : faces)
            EXPECT_FALSE(face.intersectsRect(other)) << "two faces on one place";
        faces.push_back(face);
        anim::CustomSprite* level = plate->getPart("num_lv");
        ASSERT_TRUE(level != nullptr && level->isVisible() && walk::isShown(plate));
        const engine::Rect digit = featureroad::worldRect(level);
        EXPECT_GT(digit.getMidX(), face.getMinX());
        EXPECT_LT(digit.getMidX(), face.getMaxX());
        EXPECT_LT(digit.getMidY(), face.getMinY() + 10) << "under its character";
        EXPECT_GT(digit.getMidY(), face.getMinY() - 50) << "close under its character";
    }
    ASSERT_TRUE(tapPart("button_common_close2_1", 40));
    EXPECT_EQ(result, RESULT_CANCEL);
}

class Texts final : public uirole::TextSource {
public:
    int getLanguage() const override { return 0; }
    int getLangId() const override { return 2; }
    std::string getText(const std::string& key) const override
    {
        return key == "LS_MSG_NOT_GACHA_RETURN_RUBY" ? message : key;
    }
    std::string message = "price %d count %d back %d";
};

TEST(GachaReturnedRuby, TheMessageCountsDrawsAtThePriceOfTheDrawAndSurvivesABadText)
{
    Texts texts;
    uirole::setTextSource(&texts);
    ClientState state;
    ClientState* previous = ClientState::setInstance(&state);
    auto* gachaRow = new GachaMast();
    gachaRow->gachaId = 4;
    gachaRow->normalCommodityId = 60;
    state.getGachaInfo()->gachaMastMap.add(gachaRow);
    auto* price = new CommodityMast();
    price->setData(60, 0, "", 1, 0, 50, 25, 0, "");
    state.getCommodityInfo()->commodityMastMap.add(price);
    PlayerData* player = state.getPlayerData();
    struct Case {
        int returned, gachaId, discount;
        std::string contains;
    };
    for (const Case& c : { Case { 250, 4, 0, "price 50 count 5 back 250" }, Case { 250, 4, 1, "price 25 count 10" },
             Case { 30, 9, 0, "price 0 count 0 back 30" } }) {
        player->returnRuby = c.returned;
        player->lastGachaId = c.gachaId;
        player->lastDiscountFlg = c.discount;
        const std::string message = GachaSerialResultDialog::takeReturnedRubyMessage();
        EXPECT_NE(message.find(c.contains), std::string::npos) << message;
        EXPECT_EQ(player->returnRuby, 0);
    }
    // A downloaded text whose conversions do not fit its values is shown as it stands.
    texts.message = "price %s";
    player->returnRuby = 100;
    EXPECT_EQ(GachaSerialResultDialog::takeReturnedRubyMessage(), "price %s");
    ClientState::setInstance(previous);
    uirole::setTextSource(nullptr);
}

} // namespace
