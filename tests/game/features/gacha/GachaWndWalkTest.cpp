// The gacha window on the real app, by touches: the footer opens it, the first gacha's point draw
// runs through confirmation, roll and result, the window closes back to the map. Also the built
// window's buttons, pages and rolls on the shipped project.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCEventDevice.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/scene/CCScene.h"
#include "engine/ui/UIVideoPlayer.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/app/GameManager.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/ZqlistBook.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaListDialog.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaScene.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/map/MapWndNormal.h"
#include "game/master/BoxGachaBonusRewardMast.h"
#include "game/master/CommodityMast.h"
#include "game/master/GachaLineupMast.h"
#include "game/master/GachaMast.h"
#include "game/master/QuroMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/puzzle/Quro.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/LotLogic.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/gacha/GachaPixels.h"
#include "tests/game/features/gacha/GachaRoad.h"
#include "tests/support/GLFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/features/CurrencyHeader.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Sounds the window asks for, by channel; -1 for a plain effect.
struct WndWalkSounds {
    std::vector<std::pair<int, int>> played; // (id, channel or -1)
    std::vector<int> stopped;
    GachaWnd::Sounds saved;
    WndWalkSounds()
        : saved(GachaWnd::sounds())
    {
        GachaWnd::sounds() = { [this](int id) {
                                  played.push_back({ id, id });
                              },
            [this](int channel) { stopped.push_back(channel); },
            [this](int id) {
                played.push_back({ id, -1 });
            },
            [this](int id) {
                played.push_back({ id, id });
            } };
    }
    ~WndWalkSounds() { GachaWnd::sounds() = saved; }
    bool has(int id) const
    {
        for (const auto& p : played)
            if (p.first == id)
                return true;
        return false;
    }
};

class GachaWndWalk : public gacharoad::GachaRoadTest {
protected:
    static GachaInfo& gachaState() { return *GachaInfo::getInstance(); }
    static PlayerData& wndPlayer() { return *ClientState::getInstance()->getPlayerData(); }

    // The skip controls of the topmost roll: the full-screen one hangs on the roll as a plain
    // child, the skip-all button is the roll's own part. Touched where they are drawn.
    bool tapSkip(GachaWnd* wnd, const char* name = "button_dummy_dummy_all_1")
    {
        const auto& children = wnd->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* roll = dynamic_cast<anim::Player*>(*it);
            if (roll == nullptr)
                continue;
            anim::CustomSprite* part = roll->getPart(name);
            for (engine::Node* inner : roll->getChildren())
                if (auto* skip = dynamic_cast<anim::Player*>(inner); skip != nullptr && part == nullptr)
                    part = skip->getPart(name);
            if (part != nullptr && part->getTapCallback()) {
                const engine::Vec2 point = screenPointOf(part);
                tapAt(point.x, point.y);
                frames.steps(5);
                return true;
            }
        }
        return false;
    }
    // A window over the map on a lineup of character gachas 0 .. count - 1, the gacha unlocked.
    GachaWnd* builtWindow(MapWndNormal* map, int count, const std::function<void()>& entered = nullptr)
    {
        std::vector<int> ids;
        for (int id = 0; id < count; ++id)
            ids.push_back(id);
        return builtWindowOf(map, ids, entered);
    }
    // The same on a lineup of the given gacha ids.
    GachaWnd* builtWindowOf(
        MapWndNormal* map, const std::vector<int>& ids, const std::function<void()>& entered = nullptr)
    {
        const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
        gachaState().clearLineup();
        for (int id : ids) {
            auto data = std::make_unique<GachaLineupData>();
            data->gachaId = id;
            data->gachaType = 1;
            data->beginDate = static_cast<uint64_t>(now - 1000);
            data->endDate = static_cast<uint64_t>(now + 86400000);
            for (const auto& [quroId, badge] : featured)
                if (id == ids.front()) {
                    auto entry = std::make_unique<GachaLineupMast>();
                    entry->gachaId = id;
                    entry->quroId = quroId;
                    entry->badgeFlg = badge;
                    data->entries.push_back(std::move(entry));
                }
            gachaState().addAnyLineupData(std::move(data));
        }
        wndPlayer().setGachaCount(0, 1);
        GachaWnd* wnd = GachaWnd::create();
        if (wnd == nullptr)
            return nullptr;
        map->addChild(wnd, 50);
        if (entered)
            entered();
        if (!runUntil([&] { return wnd->isActive(); }, 300))
            return nullptr;
        frames.steps(2);
        return wnd;
    }
    static std::filesystem::path resources()
    {
        auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
        std::filesystem::path folder = files != nullptr ? files->getResourceDirectory() : std::string();
        return folder.filename().empty() ? folder.parent_path() : folder;
    }
    static BaseWnd* rubyShop(engine::Node* node)
    {
        if (auto* wnd = dynamic_cast<BaseWnd*>(node); wnd != nullptr && wnd->isRubyShopDialog())
            return wnd;
        for (engine::Node* child : node->getChildren())
            if (BaseWnd* found = rubyShop(child))
                return found;
        return nullptr;
    }
    // Launches, walks to the map and builds the window there.
    GachaWnd* windowOnMap(int count)
    {
        launch();
        MapWndNormal* map = walkToMap();
        noRubiesForSale();
        return map != nullptr ? builtWindow(map, count) : nullptr;
    }
    // The rubies the player holds, on the server and in the client.
    static bool holdRubies(int rubies)
    {
        const bool held = GameManager::getInstance()->getHttpInfo()->getServer().debugSetFreeRuby(rubies);
        wndPlayer().setRuby(rubies, rubies);
        return held;
    }
    // A new player's first draw, the point draw, by touch through its result; the window then
    // offers the character gacha that the lineup brings next.
    void pointDrawToTheCharacterGacha(GachaWnd* wnd)
    {
        ASSERT_TRUE(tapPart("button_gacha_gachapo_act_1", 40));
        ASSERT_TRUE(tapPart("button_common_ok_1", 10));
        ASSERT_TRUE(runUntil([&] { return find<GachaResultNewDialog>() != nullptr; }, 1500));
        frames.steps(30);
        ASSERT_TRUE(tapPart("button_common_close2_1", 30));
        ASSERT_TRUE(runUntil([&] { return wnd->isActive() && wnd->getLineupCount() == 1; }, 900));
    }
    // Characters and badges of the first gacha's lineup in builtWindow, in table order.
    std::vector<std::pair<int, int>> featured;
    // The look a button's face stands on: the last of its labels at or before its child player's
    // frame, empty for none.
    static std::string lookOf(anim::Player* host, const std::string& part)
    {
        anim::CustomSprite* sprite = host != nullptr ? host->getPart(part) : nullptr;
        anim::Player* face = sprite != nullptr ? sprite->getChildPlayer() : nullptr;
        std::string look;
        int from = -1;
        for (const char* label : { "normal", "tap", "disable", "active" }) {
            const int frame = face != nullptr ? face->getLabelFrame(label) : -1;
            if (frame >= 0 && frame > from && frame <= face->getFrameNo()) {
                from = frame;
                look = label;
            }
        }
        return look;
    }
    static bool visible(anim::Player* host, const std::string& part)
    {
        anim::CustomSprite* sprite = host != nullptr ? host->getPart(part) : nullptr;
        return sprite != nullptr && sprite->isVisible();
    }
    // The "consecutiveCount" of the next draw request as it goes out; -1 when none goes.
    int sentCount()
    {
        int count = -1;
        runUntil(
            [&] {
                const HttpData* front = HttpInfo::getInstance()->getFrontRequest();
                if (front == nullptr || !front->getRequest().IsObject()
                    || !front->getRequest().HasMember("consecutiveCount"))
                    return false;
                count = front->getRequest()["consecutiveCount"].GetInt();
                return true;
            },
            120);
        return count;
    }
};

TEST_F(GachaWndWalk, APointDrawFromTheFooterToTheResultAndBackToTheMap)
{
    WndWalkSounds sounds;
    ASSERT_NE(mapWithGacha(), nullptr);
    GachaWnd* wnd = openWindow();
    ASSERT_NE(wnd, nullptr);
    // A new player is offered the first gacha alone, and pays it with the points given at start.
    ASSERT_EQ(wnd->getPages().size(), 1u);
    EXPECT_EQ(wnd->getPages()[0]->gachaId, 0);
    anim::Player* page = wnd->getCurrentPagePlayer();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->getPart("button_gacha_gachapo_act_1")->isVisible());
    EXPECT_FALSE(page->getPart("button_gacha_qurogami_1")->isVisible());
    // The coins stand on the header across the top, not loose over the page.
    engine::Rect plate;
    EXPECT_EQ(featureroad::coinHeaderFault(wnd->mapHeader, wndPlayer().getCoin(), &plate), "");
    EXPECT_GE(plate.getMinY(), featureroad::worldRect(page->getPart("button_gacha_gachapo_act_1")).getMaxY());
    shot("window");
    {
        // What a new player reads on the page: the featured face whole, ending inside its own box
        // (the page shows through its margin), no blank badge squares on it, and the draw points
        // and the draw's price each beside the word that names it.
        const testsupport::Frame drawn = testsupport::Frame::readSurface();
        anim::Player* pickup = page->getPartPlayer("anm_gacha_pickup_wait_1");
        ASSERT_NE(pickup, nullptr);
        const engine::Rect face = featureroad::worldRect(pickup->getPart("ch_dummy"));
        const float mid = face.getMidY();
        const testsupport::Rgba rim = gachapixels::at(drawn, face.getMaxX() - 3, mid);
        const testsupport::Rgba beyond = gachapixels::at(drawn, face.getMaxX() + 3, mid);
        EXPECT_LT(gachapixels::distance(rim, beyond), 30) << "the face's right margin " << rim << " by the page " << beyond;
        EXPECT_GT(gachapixels::distance(gachapixels::at(drawn, face.getMidX(), mid), beyond), 60) << "the face itself";
        const engine::Rect around(face.getMinX() - 60, face.getMinY() - 60, face.size.width + 120, face.size.height + 120);
        EXPECT_EQ(gachapixels::pixelsNear(drawn, around, { 250, 120, 60, 255 }, 12), 0) << "blank badge squares";
        anim::Player* points = page->getPartPlayer("layout_gachapoint");
        EXPECT_EQ(gachapixels::namedNumber(drawn, points, "ui_txt_gachapo_have", "num_set_right_num_3digit_1"), "");
        EXPECT_EQ(gachapixels::namedNumber(drawn, points, "ui_txt_gachapo_cost", "num_set_right_num_2digit_1"), "");
    }

    // Tilt: the scene's gravity stands at (1, -98) from half a second on, then follows the device.
    engine::PhysicsWorld* world = director->getRunningScene()->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    frames.steps(40);
    EXPECT_EQ(world->getGravity(), engine::Vec2(1.0f, -98.0f));
    engine::Acceleration tilt;
    tilt.x = 0.25;
    tilt.y = -0.5;
    engine::EventAcceleration event(tilt);
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(world->getGravity(), engine::Vec2(50.0f, -100.0f));

    ASSERT_TRUE(tapPart("button_gacha_gachapo_act_1", 40));
    GachaConfirmDialog* confirm = find<GachaConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getAnimationName(), "dlg_gacha_gachapo");
    shot("confirmation");
    ASSERT_TRUE(tapPart("button_common_ok_1", 10));
    EXPECT_FALSE(wnd->isActive());

    // The roll: the roll sound, then at the reveal the drawn character and the reveal sound.
    ASSERT_TRUE(runUntil([&] { return sounds.has(95); }, 600));
    frames.steps(230);
    shot("reveal");
    ASSERT_TRUE(runUntil([&] { return find<GachaResultNewDialog>() != nullptr; }, 900));
    EXPECT_TRUE(sounds.has(96));
    EXPECT_TRUE(sounds.has(97));
    EXPECT_EQ(wndPlayer().getGachaCount(0), 1);
    EXPECT_EQ(wndPlayer().getGachaPoint(), 5);
    frames.steps(30);
    shot("result");

    // Closing the result reloads the lineup: the character gacha comes in, the counter stays 0.
    ASSERT_TRUE(tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(runUntil([&] { return wnd->isActive() && wnd->getLineupCount() == 1; }, 900));
    EXPECT_EQ(gachaState().getLineupGachaIds(), (std::vector<int32_t> { 1 }));
    // The lineup changed at the same count: the page follows it.
    ASSERT_EQ(wnd->getPages().size(), 1u);
    EXPECT_EQ(wnd->getPages()[0]->gachaId, 1);
    EXPECT_NE(wnd->getPagePlayer(1), nullptr);
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);
    frames.steps(20);
    shot("window_after");
    {
        // The character gacha's page counts its lineup and the characters owned, each named.
        const testsupport::Frame drawn = testsupport::Frame::readSurface();
        anim::Player* count = wnd->getPagePlayer(1)->getPartPlayer("set_quro_kind_vol_1");
        EXPECT_EQ(gachapixels::namedNumber(drawn, count, "ui_txt_gacha_vol_all", "num_set_left_2digit"), "");
        EXPECT_EQ(gachapixels::namedNumber(drawn, count, "ui_txt_gacha_vol_owned", "num_set_right_2digit"), "");
    }

    ASSERT_TRUE(tapPart("button_zqlist_close_s", 30));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr; }, 1500));
    EXPECT_EQ(find<GachaWnd>(), nullptr);
}

// Short of rubies for the character gacha, its draw buttons show their disabled face, and a tap,
// the press and release of a finger on them, opens nothing, sends nothing and leaves that face: the
// ten-draw from the start (40 rubies), the single draw once its draw for 30 leaves 10.
TEST_F(GachaWndWalk, ShortOfRubiesTheDrawButtonsAreDisabled)
{
    WndWalkSounds sounds;
    ASSERT_NE(mapWithGacha(), nullptr);
    ASSERT_TRUE(holdRubies(40));
    GachaWnd* wnd = openWindow();
    ASSERT_NE(wnd, nullptr);
    pointDrawToTheCharacterGacha(wnd);
    if (HasFatalFailure())
        return;
    frames.steps(30);
    anim::Player* page = wnd->getCurrentPagePlayer();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(lookOf(page, "button_gacha_qurogami_1"), "normal");
    EXPECT_EQ(lookOf(page, "button_gacha_qurogami_10"), "disable");
    EXPECT_EQ(lookOf(page, "button_chara_all_event_qurogami"), "normal") << "the lineup button takes taps";
    EXPECT_EQ(lookOf(page, "button_zqlist_close_s"), "normal");
    shot("short_of_ten_draws");
    ASSERT_TRUE(tapPart("button_gacha_qurogami_1", 40));
    ASSERT_NE(find<GachaConfirmDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_1", 10));
    ASSERT_TRUE(runUntil(
        [&] { return find<GachaResultNewDialog>() != nullptr || find<GachaResultRollingSkillDialog>() != nullptr; },
        1500));
    frames.steps(30);
    ASSERT_TRUE(tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(runUntil([&] { return wnd->isActive() && walk::topDialog() == nullptr; }, 900));
    ASSERT_EQ(wndPlayer().getUsableRuby(), 10);
    frames.steps(30);
    page = wnd->getCurrentPagePlayer();
    ASSERT_NE(page, nullptr);
    shot("short_of_rubies");
    for (const char* button : { "button_gacha_qurogami_1", "button_gacha_qurogami_10" }) {
        SCOPED_TRACE(button);
        EXPECT_EQ(lookOf(page, button), "disable");
        tapPart(button, 40);
        frames.steps(30);
        EXPECT_EQ(walk::topDialog(), nullptr) << "nothing opens";
        EXPECT_TRUE(wnd->isActive());
        EXPECT_EQ(sentCount(), -1) << "nothing is sent";
        EXPECT_EQ(wndPlayer().getGachaCount(1), 1) << "nothing more was drawn";
        EXPECT_EQ(lookOf(page, button), "disable") << "the finger leaves it as disabled as it was";
    }
}

// The new player's road past the first draw: the character gacha that the lineup brings next
// sells its first draw for rubies, at the price on its buttons, and the server takes that draw.
TEST_F(GachaWndWalk, AfterThePointDrawTheCharacterGachaSellsItsFirstDrawForRubies)
{
    WndWalkSounds sounds;
    ASSERT_NE(mapWithGacha(), nullptr);
    ASSERT_TRUE(holdRubies(100));
    GachaWnd* wnd = openWindow();
    ASSERT_NE(wnd, nullptr);
    pointDrawToTheCharacterGacha(wnd);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(wnd->getPages()[0]->gachaId, 1);
    EXPECT_EQ(wndPlayer().getGachaCount(1), 0) << "gacha 1 not drawn yet";
    frames.steps(60);
    shot("character_gacha_prices");

    // What the buttons draw: one draw for 30 rubies, ten for 300.
    anim::Player* page = wnd->getCurrentPagePlayer();
    ASSERT_NE(page, nullptr);
    const auto drawn = [&](const char* button, const char* digits) {
        anim::Player* holder = page->getPartPlayer(button);
        NumberSpriteCell* cell = holder != nullptr ? featureroad::numberCellOn(holder->getPartPlayer(digits)) : nullptr;
        return cell != nullptr ? cell->getShownValue() : -1;
    };
    EXPECT_TRUE(visible(page, "button_gacha_qurogami_1"));
    EXPECT_EQ(drawn("button_gacha_qurogami_1", "num_set_right_num_2digit_1"), 30);
    EXPECT_EQ(drawn("button_gacha_qurogami_10", "num_set_right_num_3digit_1"), 300);

    // The single draw asks at that price and goes out as the character gacha's commodity.
    ASSERT_TRUE(tapPart("button_gacha_qurogami_1", 40));
    GachaConfirmDialog* confirm = find<GachaConfirmDialog>();
    ASSERT_NE(confirm, nullptr) << "the ruby confirmation";
    EXPECT_EQ(confirm->getAnimationName(), "dlg_gacha_ruby");
    anim::Player* inner = confirm->player->getPartPlayer("dlg_gacha_dlg_gacha_ruby_1");
    ASSERT_NE(inner, nullptr);
    frames.steps(30);
    anim::Player* price = inner->getPartPlayer("num_set_ruby_num_set_2");
    NumberSpriteCell* asked
        = price != nullptr ? featureroad::numberCellOn(price->getPartPlayer("num_set_right_num_2digit_1")) : nullptr;
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getShownValue(), 30);
    shot("character_gacha_confirmation");
    ASSERT_TRUE(tapPart("button_common_ok_1", 0));
    int commodity = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            const HttpData* front = HttpInfo::getInstance()->getFrontRequest();
            if (front == nullptr || !front->getRequest().IsObject() || !front->getRequest().HasMember("commodityId"))
                return false;
            commodity = front->getRequest()["commodityId"].GetInt();
            return true;
        },
        120));
    EXPECT_EQ(commodity, 901);
    ASSERT_TRUE(runUntil(
        [&] { return find<GachaResultNewDialog>() != nullptr || find<GachaResultRollingSkillDialog>() != nullptr; },
        1500))
        << "the draw's result";
    EXPECT_EQ(wndPlayer().getRuby(), 70);
    EXPECT_EQ(wndPlayer().getGachaCount(1), 1);
    frames.steps(30);
    shot("character_gacha_result");
    ASSERT_TRUE(tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(runUntil([&] { return wnd->isActive(); }, 900));
    ASSERT_TRUE(tapPart("button_zqlist_close_s", 30));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr; }, 1500));
}

// Three character gachas on a window built on the running map: pages, buttons by balance,
// flicks by distance and the guard of a draw in progress.
TEST_F(GachaWndWalk, PagesButtonsAndFlicksOfABuiltWindow)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    gachaState().clearLineup();
    for (int id : { 0, 1 }) {
        auto data = std::make_unique<GachaLineupData>();
        data->gachaId = id;
        data->gachaType = 1;
        data->beginDate = static_cast<uint64_t>(now - 1000);
        data->endDate = static_cast<uint64_t>(now + 86400000);
        gachaState().addAnyLineupData(std::move(data));
    }
    wndPlayer().setGachaCount(0, 1); // the gacha is unlocked
    GachaWnd* wnd = GachaWnd::create();
    ASSERT_NE(wnd, nullptr);
    map->addChild(wnd, 50);
    ASSERT_TRUE(runUntil([&] { return wnd->isActive(); }, 300));
    // The window opens on the last gacha of the lineup.
    ASSERT_EQ(wnd->getPages().size(), 2u);
    EXPECT_EQ(wnd->getCurrentIndex(), 1);
    shot("built_window");

    anim::Player* page = wnd->getCurrentPagePlayer();
    ASSERT_NE(page, nullptr);
    // The single draw takes taps from 35 rubies on, the ten-draw from 350; below, each shows its
    // disabled face.
    struct Balance {
        int rubies;
        bool single, serial;
    };
    for (const Balance& b : { Balance { 34, false, false }, Balance { 35, true, false }, Balance { 349, true, false },
             Balance { 350, true, true } }) {
        SCOPED_TRACE(b.rubies);
        wndPlayer().setRuby(b.rubies, b.rubies);
        wnd->refreshGachaButton(page, 1);
        EXPECT_EQ(page->getPart("button_gacha_qurogami_1")->isButtonEnabled(), b.single);
        EXPECT_EQ(page->getPart("button_gacha_qurogami_10")->isButtonEnabled(), b.serial);
        EXPECT_EQ(lookOf(page, "button_gacha_qurogami_1"), b.single ? "normal" : "disable");
        EXPECT_EQ(lookOf(page, "button_gacha_qurogami_10"), b.serial ? "normal" : "disable");
    }

    // In one touch: 100 points keep the page, 101 change it, further dragging changes no more.
    wnd->flickBegan(400.0f);
    wnd->flickMoved(500.0f);
    EXPECT_FALSE(wnd->isChangingPageNow());
    wnd->flickMoved(501.0f);
    EXPECT_TRUE(wnd->isChangingPageNow());
    ASSERT_TRUE(runUntil([&] { return !wnd->isChangingPageNow(); }, 200));
    wnd->flickMoved(700.0f);
    EXPECT_FALSE(wnd->isChangingPageNow());
    EXPECT_EQ(wnd->getCurrentIndex(), 0);
    // No page before the first.
    wnd->flickBegan(400.0f);
    wnd->flickMoved(600.0f);
    EXPECT_FALSE(wnd->isChangingPageNow());
    shot("flicked");
    // While a draw runs the window is inactive: a flick would swap the page under it.
    wnd->setActive(false);
    wnd->flickBegan(400.0f);
    wnd->flickMoved(200.0f);
    EXPECT_FALSE(wnd->isChangingPageNow());
    EXPECT_EQ(wnd->getCurrentIndex(), 0);
    wnd->setActive(true);
    wnd->jumpToGacha(1);
    ASSERT_TRUE(runUntil([&] { return !wnd->isChangingPageNow(); }, 200));
    EXPECT_EQ(wnd->getCurrentIndex(), 1);
    wnd->removeFromParent();
}

// An empty lineup leaves the window no page to stand on: it says so and closes.
TEST_F(GachaWndWalk, AnEmptyLineupIsToldAndCloses)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    gachaState().clearLineup();
    GachaWnd* wnd = GachaWnd::create();
    ASSERT_NE(wnd, nullptr);
    EResultCode closed = static_cast<EResultCode>(-1);
    wnd->open([&](EResultCode code) { closed = code; });
    map->addChild(wnd, 50);
    ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() != nullptr; }, 300));
    EXPECT_EQ(find<CommonDialog>()->message, uirole::textSource().getText("LS_MSG_NOT_GACHA_TERM"));
    find<CommonDialog>()->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return closed != static_cast<EResultCode>(-1); }, 300));
    EXPECT_EQ(closed, RESULT_OK);
}

// The window's list of every draw held: this edition's server names none beside the window's own,
// and the list says so in words a player reads, rather than standing empty.
TEST_F(GachaWndWalk, AllDrawsSaysThatNoOtherDrawIsHeld)
{
    ASSERT_NE(mapWithGacha(), nullptr);
    ASSERT_NE(openWindow(), nullptr);
    ASSERT_TRUE(tapPart("button_zqlist_gacha_list_1", 40));
    ASSERT_TRUE(runUntil([&] { return find<GachaListDialog>() != nullptr && find<GachaListDialog>()->isActive(); }));
    GachaListDialog* list = find<GachaListDialog>();
    EXPECT_TRUE(list->getRows().empty());
    frames.steps(10);
    shot("all_draws");
    anim::Player* host = list->player->getPartPlayer("dlg_gachalist");
    ASSERT_NE(host, nullptr);
    anim::CustomSprite* words = host->getPart("ui_txt_gachalist_empty");
    ASSERT_TRUE(featureroad::drawsWord(words)) << "the empty list says why";
    EXPECT_GE(featureroad::letterHeight(testsupport::Frame::readSurface(), walk::drawnBox(words)),
        featureroad::kLeastLetterHeight);
    ASSERT_TRUE(tapPart("button_common_close", 40));
    ASSERT_TRUE(runUntil([&] { return find<GachaListDialog>() == nullptr; }));
}

// The rolls on a built window: each reports once, sounds go on their own channels and stop at the
// end or the skip; a roll without an animation still ends, a frame later, as played out.
TEST_F(GachaWndWalk, RollsReportOnceAndStopTheirSounds)
{
    WndWalkSounds sounds;
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    bool loaded = false;
    gachaState().reqGetGachaLineup([&] { loaded = true; });
    ASSERT_TRUE(runUntil([&] { return loaded; }, 600));
    GachaWnd* wnd = GachaWnd::create();
    ASSERT_NE(wnd, nullptr);
    map->addChild(wnd, 50);
    ASSERT_TRUE(runUntil([&] { return wnd->isActive(); }, 300));
    const int gachaId = gachaState().getLineupGachaIds().at(0);

    // Skipped before the reveal: both channels stop, one report, no reveal sound.
    int reports = 0;
    wnd->playRollGacha(gachaId, 1, [&] { ++reports; });
    frames.steps(60);
    EXPECT_TRUE(sounds.has(95));
    shot("roll_before_skip");
    ASSERT_TRUE(tapSkip(wnd));
    frames.steps(400);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(sounds.has(96));
    EXPECT_NE(std::find(sounds.stopped.begin(), sounds.stopped.end(), 95), sounds.stopped.end());
    EXPECT_NE(std::find(sounds.stopped.begin(), sounds.stopped.end(), 96), sounds.stopped.end());

    // Played out: the reveal sound on its channel, one report.
    reports = 0;
    wnd->playRollGacha(gachaId, 1, [&] { ++reports; });
    ASSERT_TRUE(runUntil([&] { return reports > 0; }, 600));
    frames.steps(30);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(sounds.has(96));

    // The ten-draw's opening and one result: the skip-all button reports skipped, once.
    struct Serial {
        const char* name;
        bool tap;
        bool skipped;
    };
    for (const Serial& c : { Serial { "serial_skip", true, true }, Serial { "serial_played", false, false } }) {
        SCOPED_TRACE(c.name);
        std::vector<bool> serial;
        std::vector<bool> single;
        wnd->playRollSerialGacha(gachaId, [&](bool skipped) { serial.push_back(skipped); });
        wnd->playRollGetQuro(1, [&](bool skipped) { single.push_back(skipped); });
        frames.steps(10);
        if (c.tap) {
            ASSERT_TRUE(tapSkip(wnd, "button_skip_all_skip_all_1"));
            ASSERT_TRUE(tapSkip(wnd, "button_skip_all_skip_all_1"));
        }
        ASSERT_TRUE(runUntil([&] { return !serial.empty() && !single.empty(); }, 600));
        frames.steps(30);
        EXPECT_EQ(serial, std::vector<bool> { c.skipped });
        EXPECT_EQ(single, std::vector<bool> { c.skipped });
    }

    // A kind without an opening (a gacha the master does not know) ends a frame later.
    reports = 0;
    wnd->playRollGacha(99999, 1, [&] { ++reports; });
    frames.steps(3);
    EXPECT_EQ(reports, 1);

    // The box roll draws the board on its way and stops the box sound at the end.
    gachaState().setCurrentBoxGachaId(gachaId);
    gachaState().clearBoxGachaPlayerData();
    gachaState().setBoxGachaPlayerData(gachaId, 1, 1, 1);
    gachaState().setBoxGachaPlayerData(gachaId, 2, 2, 0);
    reports = 0;
    wnd->playRollBoxGacha(gachaId, 2, [&] { ++reports; });
    frames.steps(360);
    shot("box_board");
    ASSERT_TRUE(runUntil([&] { return reports > 0; }, 600));
    EXPECT_EQ(reports, 1);
    EXPECT_NE(std::find(sounds.stopped.begin(), sounds.stopped.end(), 144), sounds.stopped.end());

    // The level-up presentation played out: reported once, the gauge loop stopped.
    std::vector<EResultCode> presented;
    sounds.stopped.clear();
    GachaResultDialog::playSkillLevelUp(wnd, 1, 1, 2, true, [&](EResultCode code) { presented.push_back(code); });
    ASSERT_TRUE(runUntil([&] { return !presented.empty(); }, 600));
    frames.steps(10);
    EXPECT_EQ(presented, std::vector<EResultCode> { RESULT_OK });
    EXPECT_NE(std::find(sounds.stopped.begin(), sounds.stopped.end(), 145), sounds.stopped.end());
    wnd->removeFromParent();
    frames.steps(5);
}

// The box's first bonus reward on its page: the plain form for an item, the character form for a
// character; each shown anew from its first frame. The shipped project has no box page: the
// bonus notice's holder carries the same two forms.
TEST_F(GachaWndWalk, TheBoxPageShowsItsFirstRewardInTheFormOfItsKind)
{
    GachaWnd* wnd = windowOnMap(1);
    ASSERT_NE(wnd, nullptr);
    const int boxGacha = 0;
    gachaState().setCurrentBoxGachaId(boxGacha);
    gachaState().clearBoxGachaPlayerData();
    gachaState().setBoxGachaPlayerData(boxGacha, 1, 1, 0);
    anim::Player* notice = anim::Player::create();
    notice->setData("ui_zqlist");
    notice->play("anm_dlg_gacha_box_bonus/dlg_gacha_box_bonus", 1, 0);
    wnd->addChild(notice, 10);
    anim::Player* page = notice->getPartPlayer("dlg_gacha_box_bonus");
    ASSERT_NE(page, nullptr);
    // commodity of the first reward (a later row never shows), the form shown, the form hidden
    struct Case {
        int first, later;
        const char* shown;
        const char* hidden;
    };
    const Case cases[] = {
        { 512, 801, "layout_set_gift_box", "layout_set_gift_box_quro" },
        { 801, 512, "layout_set_gift_box_quro", "layout_set_gift_box" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        MastList<BoxGachaBonusRewardMast> rewards;
        for (int commodity : { c.first, c.later }) {
            rewards.push_back(std::make_unique<BoxGachaBonusRewardMast>());
            rewards.back()->setData(boxGacha, commodity, commodity == 801 ? 2 : 0, 5);
        }
        gachaState().boxGachaBonusRewardMastMap.replace(boxGacha, std::move(rewards));
        page->setPartVisible("layout_set_gift_box", true);
        page->setPartVisible("layout_set_gift_box_quro", true);
        wnd->updateBoxInfo(page);
        frames.steps(2);
        EXPECT_TRUE(visible(page, c.shown));
        EXPECT_FALSE(visible(page, c.hidden));
        shot(std::string("box_reward_") + c.shown);
    }
    wnd->removeFromParent();
    frames.steps(2);
}

// A spotlight gacha's draw: when the roll has played, the page's jar holds the characters not
// drawn yet, each a body of the scene's physics world that falls into the jar and stays there.
TEST_F(GachaWndWalk, ASpotlightDrawRefillsThePagesJarWithTheCharactersLeft)
{
    WndWalkSounds sounds;
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // Gacha 0 offered as a spotlight gacha: characters 1-4 still in it, 5 drawn before. The
    // gacha scene opens on that lineup, with its physics world.
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    gachaState().clearLineup();
    auto spotlight = std::make_unique<GachaLineupData>();
    spotlight->gachaId = 0;
    spotlight->gachaType = 5;
    spotlight->beginDate = static_cast<uint64_t>(now - 1000);
    spotlight->endDate = static_cast<uint64_t>(now + 86400000);
    gachaState().addAnyLineupData(std::move(spotlight));
    gachaState().clearSpotlightGachaPlayerData();
    for (int quroId = 1; quroId <= 5; ++quroId)
        gachaState().setSpotlightGachaPlayerData(0, quroId, quroId, quroId == 5 ? 1 : 0);
    director->replaceScene(GachaScene::createScene());
    ASSERT_TRUE(runUntil([&] { return find<GachaWnd>() != nullptr && find<GachaWnd>()->isActive(); }, 1500));
    frames.steps(40);
    GachaWnd* wnd = find<GachaWnd>();
    ASSERT_EQ(wnd->getPages().size(), 1u);
    EXPECT_EQ(wnd->getPages()[0]->jarLayout, 6) << "the only open spotlight gacha";
    anim::Player* page = wnd->getPagePlayer(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getChildByName(GachaWnd::kJarName), nullptr) << "no jar before a draw";

    ASSERT_TRUE(tapPart("button_gacha_gachapo_act_1", 40));
    ASSERT_NE(find<GachaConfirmDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_ok_1", 10));
    ASSERT_TRUE(runUntil(
        [&] { return find<GachaResultNewDialog>() != nullptr || find<GachaResultRollingSkillDialog>() != nullptr; },
        1500))
        << "the draw's result";

    engine::Node* jar = page->getChildByName(GachaWnd::kJarName);
    ASSERT_NE(jar, nullptr) << "the jar after the roll";
    std::vector<std::string> names;
    for (engine::Node* piece : jar->getChildren())
        names.push_back(piece->getName());
    EXPECT_EQ(names, (std::vector<std::string> { "quro_1", "quro_2", "quro_3", "quro_4" }));
    engine::PhysicsWorld* world = director->getRunningScene()->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    const auto inWorld = [world](engine::Node* node) {
        const auto& bodies = world->getAllBodies();
        return node->getPhysicsBody() != nullptr
            && std::find(bodies.begin(), bodies.end(), node->getPhysicsBody()) != bodies.end();
    };
    EXPECT_TRUE(inWorld(jar)) << "the jar's walls";
    for (engine::Node* piece : jar->getChildren())
        EXPECT_TRUE(inWorld(piece)) << piece->getName();

    // Under the window's gravity the pieces fall and come to lie between the walls, above the
    // floor, where they are drawn over the page (the result dialog is set aside for the look).
    std::vector<engine::Vec2> before;
    for (engine::Node* piece : jar->getChildren())
        before.push_back(piece->getPosition());
    frames.steps(300);
    BaseDialog* result = find<GachaResultNewDialog>();
    if (result == nullptr)
        result = find<GachaResultRollingSkillDialog>();
    result->setVisible(false);
    frames.steps(1);
    const testsupport::Frame drawn = testsupport::Frame::readSurface();
    shot("spotlight_jar");
    result->setVisible(true);
    std::size_t i = 0;
    for (engine::Node* piece : jar->getChildren()) {
        SCOPED_TRACE(piece->getName());
        const engine::Vec2 at = piece->getPosition();
        EXPECT_LT(at.y, before[i++].y - 100.0f) << "fallen";
        EXPECT_GT(at.x, -280.0f);
        EXPECT_LT(at.x, 280.0f);
        EXPECT_GT(at.y, 0.0f);
        // Left of its face the piece's body differs from the page above it.
        const engine::Vec2 centre = piece->convertToWorldSpace(engine::Vec2::ZERO);
        const testsupport::Rgba body = drawn.at(static_cast<int>(centre.x) - 22, static_cast<int>(centre.y) - 12);
        const testsupport::Rgba above = drawn.at(static_cast<int>(centre.x) - 22, static_cast<int>(centre.y) + 60);
        EXPECT_GT(std::abs(body.r - above.r) + std::abs(body.g - above.g) + std::abs(body.b - above.b), 60)
            << body << " over " << above;
    }

    // The next rebuild leaves the drawn character out and the old bodies go with the old jar.
    const std::size_t bodies = world->getAllBodies().size();
    gachaState().updateSpotlightStatus(0, 2, 2, 1);
    wnd->refreshSpotlightJar(0);
    frames.steps(2);
    jar = page->getChildByName(GachaWnd::kJarName);
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->getChildrenCount(), 3u);
    EXPECT_EQ(world->getAllBodies().size(), bodies - 1);
    ASSERT_TRUE(tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(runUntil([&] { return wnd->isActive(); }, 900));
    ASSERT_TRUE(tapPart("button_zqlist_close_s", 30));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr; }, 1500));
}

// The strip over the pages: one dot per page centred in the row of its parity, the current one
// lit; the arrows and side banners where a neighbour exists; dots and arrows change the page once.
TEST_F(GachaWndWalk, TheBannerStripsDotsAndArrowsFollowThePages)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    struct Dots {
        int pages, row, first;
    };
    for (const Dots& c : { Dots { 1, 15, 8 }, Dots { 2, 14, 7 }, Dots { 4, 14, 6 }, Dots { 5, 15, 6 },
             Dots { 15, 15, 1 }, Dots { 16, 0, 0 } }) {
        SCOPED_TRACE(c.pages);
        GachaWnd* wnd = builtWindow(map, c.pages);
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(GachaWnd::pagerRow(c.pages), c.row);
        anim::Player* strip = wnd->getWindowPlayer()->getPartPlayer("layout_news");
        ASSERT_NE(strip, nullptr);
        for (int row : { 14, 15 }) {
            anim::Player* dots = strip->getPartPlayer(row == 14 ? "layout_news_pager_even_14" : "layout_news_pager_odd_15");
            ASSERT_NE(dots, nullptr);
            for (int k = 1; k <= row; ++k) {
                const bool shown = row == c.row && k >= c.first && k < c.first + c.pages;
                const bool current = shown && k - c.first == c.pages - 1;
                EXPECT_EQ(visible(dots, "button_page_news_pager_off_" + std::to_string(k)), shown && !current) << k;
                EXPECT_EQ(visible(dots, "button_page_news_pager_on_" + std::to_string(k)), current) << k;
            }
        }
        anim::Player* inside = strip->getPartPlayer("anm_news_main_inside");
        EXPECT_EQ(visible(inside, "news_s_not_selected_l"), c.pages > 1);
        EXPECT_TRUE(visible(inside, "layout_news_s"));
        EXPECT_FALSE(visible(inside, "news_s_not_selected_r"));
        EXPECT_EQ(visible(strip, "button_page_news_left"), c.pages > 1);
        EXPECT_FALSE(visible(strip, "button_page_news_right"));
        if (c.pages == 4) {
            shot("pager_4");
            // An off dot flips straight to its page, backwards; the lit dot does nothing.
            ASSERT_TRUE(tapPart("button_page_news_pager_off_6", 1));
            EXPECT_TRUE(wnd->isChangingPageNow());
            EXPECT_FALSE(visible(strip, "anm_news_main_inside"));
            ASSERT_TRUE(runUntil([&] { return !wnd->isChangingPageNow(); }, 200));
            frames.steps(20);
            EXPECT_EQ(wnd->getCurrentIndex(), 0);
            EXPECT_TRUE(visible(strip, "anm_news_main_inside"));
            anim::Player* dots = strip->getPartPlayer("layout_news_pager_even_14");
            EXPECT_TRUE(visible(dots, "button_page_news_pager_on_6"));
            EXPECT_TRUE(visible(dots, "button_page_news_pager_off_9"));
            EXPECT_FALSE(visible(strip, "button_page_news_left"));
            EXPECT_TRUE(visible(strip, "button_page_news_right"));
            ASSERT_TRUE(tapPart("button_page_news_pager_on_6", 1));
            EXPECT_FALSE(wnd->isChangingPageNow());
            // Two quick taps on the right arrow: the second falls into the running change.
            anim::CustomSprite* right = strip->getPart("button_page_news_right");
            const engine::Vec2 at = screenPointOf(right);
            tapAt(at.x, at.y);
            tapAt(at.x, at.y);
            ASSERT_TRUE(runUntil([&] { return !wnd->isChangingPageNow(); }, 200));
            frames.steps(20);
            EXPECT_EQ(wnd->getCurrentIndex(), 1);
            shot("pager_flipped");
            // A locked gacha offers no arrows.
            wndPlayer().setGachaCount(0, 0);
            wnd->updateBannerArrows();
            frames.steps(1);
            EXPECT_FALSE(visible(strip, "button_page_news_left"));
            EXPECT_FALSE(visible(strip, "button_page_news_right"));
        }
        wnd->removeFromParent();
        frames.steps(2);
    }
}

// Banner pictures come over the network under the loading overlay and fill the slots; an answer
// that comes after the window left runs nothing of it.
TEST_F(GachaWndWalk, BannersAreFetchedUnderTheLoadingOverlay)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    std::ifstream source(resources() / "ui" / "ui_zqlist_ui_news_s.png", std::ios::binary);
    std::stringstream png;
    png << source.rdbuf();
    ASSERT_FALSE(png.str().empty());
    // Slow enough that the window stands before its pictures come.
    int delayMs = 400;
    testsupport::LocalHttpServer server([&](const testsupport::HttpRequestSeen&) {
        testsupport::HttpReply reply;
        reply.headers.push_back({ "Content-Type", "image/png" });
        reply.body = png.str();
        reply.delayMs = delayMs;
        return reply;
    });
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    NoticeInfo* banners = NoticeInfo::getInstance();
    const std::string folder = CommonUtil::getTemporaryPath();
    for (int id : { 0, 1 }) {
        GachaBannerData banner;
        banner.gachaBannerNo = id + 1;
        banner.gachaId = id;
        banner.gachaType = 1;
        banner.bannerUrl = server.url("/gacha_banner_" + std::to_string(id) + ".png");
        banner.startDate = now - 1000;
        banner.endDate = now + 86400000;
        banner.imagePath = folder + "gacha_banner_" + std::to_string(id) + ".png";
        std::filesystem::remove(banner.imagePath);
        banners->addGachaBanner(banner);
    }
    ASSERT_EQ(banners->getActiveGachaBanners().size(), 2u);
    GachaWnd* wnd = builtWindow(map, 2, [&] { EXPECT_NE(find<LoadingDialog>(), nullptr); });
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(runUntilInRealTime([&] { return find<LoadingDialog>() == nullptr; }, 600));
    frames.steps(20);
    anim::Player* inside
        = wnd->getWindowPlayer()->getPartPlayer("layout_news")->getPartPlayer("anm_news_main_inside");
    for (const char* slot : { "layout_news_s", "news_s_not_selected_l" }) {
        anim::CustomSprite* banner = inside->getPartPlayer(slot)->getPart("ui_banner_shop_dummy");
        ASSERT_NE(banner, nullptr);
        EXPECT_GT(banner->getChildrenCount(), 0u) << slot;
    }
    shot("banners");
    wnd->removeFromParent();
    frames.steps(2);

    // The window goes while its pictures are on the way: the overlay still goes, nothing else runs.
    for (int id : { 0, 1 })
        std::filesystem::remove(folder + "gacha_banner_" + std::to_string(id) + ".png");
    wnd = GachaWnd::create();
    ASSERT_NE(wnd, nullptr);
    map->addChild(wnd, 50);
    frames.steps(2);
    wnd->removeFromParent();
    ASSERT_TRUE(runUntilInRealTime([&] { return !CommonUtil::isDownloadRunning(); }, 600));
    frames.steps(5);
    banners->clearGachaBanners();
}

// The featured characters: by badge 3, 2, 1 whatever the table order; a lone one waits for good,
// two take turns; a character the master does not know hides the pickup.
TEST_F(GachaWndWalk, TheFeaturedCharactersComeByBadgeAndTakeTurns)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    featured = { { 1, 1 }, { 2, 0 }, { 3, 3 }, { 4, 2 } };
    GachaWnd* wnd = builtWindow(map, 1);
    ASSERT_NE(wnd, nullptr);
    const auto ids = [&] {
        std::vector<int> out;
        for (const auto& entry : wnd->getPickupList())
            out.push_back(entry->quroId);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int> { 3, 4, 1 }));
    ASSERT_NE(wnd->getPickupQuro(), nullptr);
    EXPECT_EQ(wnd->getPickupQuro()->quroId, 3);
    frames.steps(40);
    shot("pickup");
    // Each stays for five waits, then the next fades in.
    ASSERT_TRUE(runUntil([&] { return wnd->getPickupQuro() != nullptr && wnd->getPickupQuro()->quroId == 4; }, 900));
    // Rebuilt pages start over from the first featured character.
    wnd->rebuildPages();
    ASSERT_NE(wnd->getPickupQuro(), nullptr);
    EXPECT_EQ(wnd->getPickupQuro()->quroId, 3);
    frames.steps(40);
    EXPECT_TRUE(visible(wnd->getCurrentPagePlayer(), "anm_gacha_pickup_wait_1"));
    wnd->removeFromParent();
    frames.steps(2);

    // Without badges: the characters of grade 3, else every one.
    int topGrade = 0;
    int other = 0;
    for (int id = 1; id < 200; ++id) {
        const QuroMast* row = QuroInfo::getInstance()->getQuroMast(id);
        int& slot = row != nullptr && row->quroGrade == 3 ? topGrade : other;
        if (row != nullptr && slot == 0)
            slot = id;
    }
    ASSERT_NE(other, 0);
    struct Plain {
        std::vector<std::pair<int, int>> lineup;
        std::vector<int> featured;
    };
    std::vector<Plain> plain = { { { { other, 0 } }, { other } } };
    if (topGrade != 0)
        plain.push_back({ { { other, 0 }, { topGrade, 0 } }, { topGrade } });
    for (const Plain& c : plain) {
        featured = c.lineup;
        wnd = builtWindow(map, 1);
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(ids(), c.featured);
        wnd->removeFromParent();
        frames.steps(2);
    }

    // One character: it fades in once and waits without end, its name in place.
    featured = { { 3, 3 } };
    wnd = builtWindow(map, 1);
    ASSERT_NE(wnd, nullptr);
    frames.steps(900);
    anim::Player* pickup = wnd->getCurrentPagePlayer()->getPartPlayer("anm_gacha_pickup_wait_1");
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->getPlayAnimeKey(), "anm_gacha_pickup/wait");
    anim::Player* plate = pickup->getPartPlayer("gacha_name_gacha_name_1");
    ASSERT_NE(plate, nullptr);
    EXPECT_NE(plate->getPart("systemfont_name_1")->getChildByName("name"), nullptr);
    // The detail button opens nothing while a draw runs.
    wnd->setActive(false);
    anim::CustomSprite* detail = wnd->getCurrentPagePlayer()->getPart("button_zqlist_quro_detail_1");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->getTapCallback());
    const size_t before = wnd->getWindowPlayer()->getChildrenCount();
    const engine::Vec2 detailPoint = screenPointOf(detail);
    tapAt(detailPoint.x, detailPoint.y);
    frames.steps(5);
    EXPECT_EQ(wnd->getWindowPlayer()->getChildrenCount(), before);
    wnd->setActive(true);
    wnd->removeFromParent();
    frames.steps(2);

    featured = { { 999999, 3 } };
    wnd = builtWindow(map, 1);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->getPickupQuro(), nullptr);
    frames.steps(2);
    EXPECT_FALSE(visible(wnd->getCurrentPagePlayer(), "anm_gacha_pickup_wait_1"));
    EXPECT_FALSE(visible(wnd->getCurrentPagePlayer(), "button_zqlist_quro_detail_1"));
    wnd->removeFromParent();
    frames.steps(2);
    featured.clear();
}

// The skill movie: the stand-in loop when the movie is missing; a movie switched off before its
// delayed start stays hidden; the ruby shop's close switches it on again.
TEST_F(GachaWndWalk, TheSkillMovieFallsBackAndStaysHiddenWhenSwitchedOffEarly)
{
    GachaWnd* wnd = windowOnMap(1);
    ASSERT_NE(wnd, nullptr);
    anim::Player* layout = anim::Player::create();
    layout->setData("ui_zqlist");
    layout->play("set_zqlist_skill_movie/dlg_zqlist_skill_movie", 0);
    wnd->addChild(layout, 5);

    wnd->setSkillMovieQuro(9999);
    wnd->playerMovie(layout);
    frames.steps(2);
    EXPECT_EQ(wnd->getSkillMovie(), nullptr);
    EXPECT_NE(layout->getPart("anc_movie")->getChildByName("gacha_3"), nullptr);
    EXPECT_FALSE(visible(layout, "ui_skill_movie_base"));
    shot("movie_stand_in");

    // A movie on the search path.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zq2_gacha_movie";
    std::filesystem::create_directories(folder / "video");
    std::filesystem::copy_file(resources() / "splash_video/16x9/2560_2208/16x9_Portrait_2560.mp4",
        folder / "video" / "sk_0002_shoot.mp4", std::filesystem::copy_options::overwrite_existing);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->addSearchPath(folder.string() + "/", true);

    wnd->setSkillMovieQuro(2);
    wnd->playerMovie(layout);
    engine::experimental::ui::VideoPlayer* movie = wnd->getSkillMovie();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(layout->getPart("anc_movie")->getChildByName("gacha_3"), nullptr);
    EXPECT_FALSE(movie->isVisible());
    EXPECT_TRUE(movie->isLooping());
    frames.steps(40);
    EXPECT_TRUE(movie->isVisible());
    EXPECT_TRUE(movie->isPlaying());

    wnd->setSkillMovieQuro(2);
    wnd->playerMovie(layout);
    movie = wnd->getSkillMovie();
    ASSERT_NE(movie, nullptr);
    wnd->setSkillMovieActive(false);
    frames.steps(60);
    EXPECT_FALSE(movie->isVisible());
    EXPECT_FALSE(movie->isPlaying());
    director->getEventDispatcher()->dispatchCustomEvent("event_RubyShopClose");
    EXPECT_TRUE(wnd->isSkillMovieEnabled());
    EXPECT_TRUE(movie->isVisible());
    EXPECT_TRUE(movie->isPlaying());

    files->setSearchPaths(paths);
    wnd->removeFromParent();
    frames.steps(2);
}

// Drawing again counts the draws in a row and sends the count; a cancelled confirmation starts
// over; a shortage of rubies opens the shop by name and the shop's close brings the movie back.
// A result's draw-again counts the draws in a row and the next request carries the count; closing
// the next result starts over. The server answers both draws.
TEST_F(GachaWndWalk, DrawingAgainCountsOnAndSendsTheCount)
{
    WndWalkSounds sounds;
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(holdRubies(5000));
    GachaWnd* wnd = builtWindow(map, 1);
    ASSERT_NE(wnd, nullptr);
    // The result of a ruby draw closed with draw-again (0).
    wnd->gachaResultFinish(RESULT_OK, 0, false, false);
    ASSERT_TRUE(runUntil([&] { return find<GachaConfirmDialog>() != nullptr; }, 900));
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 1);
    frames.steps(30);
    shot("draw_again");
    ASSERT_TRUE(tapPart("button_common_ok_1", 0));
    EXPECT_EQ(sentCount(), 1);
    ASSERT_TRUE(runUntil([&] { return find<GachaResultNewDialog>() != nullptr; }, 1200));
    frames.steps(30);
    ASSERT_TRUE(tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(runUntil([&] { return wnd->isActive() && find<GachaResultNewDialog>() == nullptr; }, 900));
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);
    wnd->removeFromParent();
    frames.steps(2);
}

TEST_F(GachaWndWalk, ACancelledConfirmationAndAShortageStartTheCountOver)
{
    GachaWnd* wnd = windowOnMap(1);
    ASSERT_NE(wnd, nullptr);
    const CommodityMast* commodity = CommodityInfo::getInstance()->getGachaCommodity(0, false);
    ASSERT_NE(commodity, nullptr);

    // Enough rubies: the confirmation; its cancel resets the count and brings the movie back.
    wndPlayer().setRuby(5000, 5000);
    wndPlayer().gachaConsecutiveCount = 3;
    wnd->setSkillMovieActive(false);
    wnd->doResourceCheck(0, false, false, false);
    frames.steps(30);
    ASSERT_NE(find<GachaConfirmDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_cancel_1", 30));
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);
    EXPECT_TRUE(wnd->isSkillMovieEnabled());

    // Too few: the shop by its name, the count back to 0. The road's shop has nothing to sell and
    // does not open: its close comes at once as a cancel, and the movie is on again.
    wndPlayer().setRuby(0, 0);
    wndPlayer().gachaConsecutiveCount = 2;
    wnd->setSkillMovieActive(false);
    wnd->doResourceCheck(0, false, false, false);
    frames.steps(30);
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);
    EXPECT_EQ(find<GachaConfirmDialog>(), nullptr);
    EXPECT_EQ(rubyShop(director->getRunningScene()), nullptr);
    EXPECT_TRUE(wnd->isSkillMovieEnabled());
    wnd->removeFromParent();
    frames.steps(2);
}

// The presentations on the shipped project: skip-all gives 114 once and takes the gauge loop with
// it; the power-up form plays on the current window without skip-all and reports 0 once.
TEST_F(GachaWndWalk, PresentationsSkipOnceAndThePowerUpFormHasNoSkip)
{
    WndWalkSounds sounds;
    GachaWnd* wnd = windowOnMap(1);
    ASSERT_NE(wnd, nullptr);
    const auto presentation = [](engine::Node* host, const char* prefix) -> anim::Player* {
        for (engine::Node* child : host->getChildren())
            if (auto* shown = dynamic_cast<anim::Player*>(child);
                shown != nullptr && shown->getPlayAnimeKey().rfind(prefix, 0) == 0)
                return shown;
        return nullptr;
    };

    std::vector<EResultCode> skipped;
    GachaResultDialog::playSkillLevelUp(wnd, 1, 1, 3, true, [&](EResultCode code) { skipped.push_back(code); });
    frames.steps(90);
    anim::Player* get = presentation(wnd, "anm_gacha_after/gacha_get_quro");
    ASSERT_NE(get, nullptr);
    shot("level_up");
    // Each gauge is named, its levels too, and the character's name is drawn over the backdrop.
    EXPECT_EQ(fillcheck::faultsOf(fillcheck::read(get), "level up", testsupport::Frame::readSurface()),
        std::vector<std::string>());
    for (const char* word : { "ui_txt_skill_puzzle", "ui_txt_skill_map", "ui_txt_gacha_skill_max" })
        EXPECT_NE(walk::findPart(get, word), nullptr) << word;
    {
        anim::Player* name = get->getPartPlayer("gacha_name");
        ASSERT_NE(name, nullptr);
        engine::Node* line = name->getPart("systemfont_name_1");
        ASSERT_NE(line, nullptr);
        ASSERT_FALSE(line->getChildren().empty()) << "the character's name is set";
        const engine::Rect box = walk::drawnBox(line->getChildren().front());
        const testsupport::Frame drawn = testsupport::Frame::readSurface();
        int dark = 0;
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
            for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
                if (const testsupport::Rgba c = drawn.at(x, y); c.r + c.g + c.b < 450)
                    ++dark;
        EXPECT_GT(dark, 20) << "the character's name is drawn under the backdrop";
    }
    anim::CustomSprite* skip = get->getPart("button_skip_all_skip_all_1");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->getTapCallback());
    sounds.stopped.clear();
    const engine::Vec2 skipPoint = screenPointOf(skip);
    tapAt(skipPoint.x, skipPoint.y);
    frames.steps(300);
    EXPECT_EQ(skipped, std::vector<EResultCode> { GachaResultDialog::kSkipAll });
    EXPECT_NE(std::find(sounds.stopped.begin(), sounds.stopped.end(), 145), sounds.stopped.end());
    EXPECT_EQ(presentation(wnd, "anm_gacha_after/"), nullptr);

    std::vector<EResultCode> powered;
    BaseWnd* current = uirole::currentWindow().getCurrentWnd();
    ASSERT_NE(current, nullptr);
    GachaResultDialog::playPowerUp(1, 2, [&](EResultCode code) { powered.push_back(code); });
    frames.steps(5);
    anim::Player* power = presentation(current, "anm_gacha_after/gacha_powerup_");
    ASSERT_NE(power, nullptr);
    EXPECT_FALSE(visible(power, "button_skip_all_skip_all_1"));
    ASSERT_TRUE(runUntil([&] { return !powered.empty(); }, 600));
    frames.steps(10);
    EXPECT_EQ(powered, std::vector<EResultCode> { RESULT_OK });
    wnd->removeFromParent();
    frames.steps(2);
}

// A spotlight gacha's shortage confirms first and goes to the shop on OK: no request goes out and
// the count starts over.
TEST_F(GachaWndWalk, ASpotlightShortageConfirmsFirst)
{
    GachaWnd* wnd = windowOnMap(1);
    ASSERT_NE(wnd, nullptr);
    CommodityInfo* commodities = CommodityInfo::getInstance();
    auto* price = new CommodityMast();
    price->setData(9090, 0, "", 1, 1, 100, 50, 0, "");
    commodities->commodityMastMap.add(price);
    for (const auto& [gachaId, type] : { std::pair { 91, 5 } }) {
        auto* row = new GachaMast();
        row->gachaId = gachaId;
        row->gachaType = type;
        row->normalCommodityId = 9090;
        row->firstCommodityId = 9090;
        gachaState().gachaMastMap.add(row);
        auto data = std::make_unique<GachaLineupData>();
        data->gachaId = gachaId;
        data->gachaType = type;
        const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
        data->beginDate = static_cast<uint64_t>(now - 1000);
        data->endDate = static_cast<uint64_t>(now + 86400000);
        gachaState().addAnyLineupData(std::move(data));
    }
    wndPlayer().setRuby(0, 0);
    struct Case {
        int gachaId;
        bool tenDraw;
    };
    for (const Case& c : { Case { 91, false } }) {
        SCOPED_TRACE(c.gachaId);
        wndPlayer().gachaConsecutiveCount = 4;
        wnd->doResourceCheck(c.gachaId, c.tenDraw, false, false);
        ASSERT_TRUE(runUntil([&] { return find<GachaConfirmDialog>() != nullptr; }, 60));
        frames.steps(30);
        shot("spotlight_confirmation");
        ASSERT_TRUE(tapPart("button_common_ok_1", 0));
        EXPECT_EQ(sentCount(), -1);
        EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);
        EXPECT_EQ(find<GachaConfirmDialog>(), nullptr);
        // The shop this edition has not: the player is told so, and the window takes taps again.
        ASSERT_TRUE(runUntil([&] { return dynamic_cast<CommonDialog*>(walk::topDialog()) != nullptr; }));
        ASSERT_TRUE(tapPart("button_common_close", 30));
        ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr && wnd->isActive(); }));
    }
    wnd->removeFromParent();
    frames.steps(2);
}

// A start gacha whose offer is used up (at most one selectable character short of both skills'
// top) says so once, disables its button and takes the movie off until the notice closes.
TEST_F(GachaWndWalk, AStartGachaUsedUpSaysSoOnce)
{
    GachaWnd* wnd = windowOnMap(1);
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(wnd->checkCompleteStartGacha()) << "a character gacha page is never complete";
    GachaPageInfo& page = *wnd->getPages()[0];
    page.kind = 6;
    page.selectableQuroIds = { 1, 2, 3 };
    const auto top = [](int quroId) {
        const QuroMast* row = QuroInfo::getInstance()->getQuroMast(quroId);
        return row != nullptr ? row->maxSkillLv : 1;
    };
    // Two short: the offer stands.
    wndPlayer().setPlayerQuro(1, 1, top(1), -1, false, 0, 0);
    EXPECT_FALSE(wnd->checkCompleteStartGacha());
    EXPECT_EQ(find<CommonDialog>(), nullptr);
    // One short: used up.
    wndPlayer().setPlayerQuro(2, 1, top(2), -1, false, 0, 0);
    EXPECT_TRUE(wnd->checkCompleteStartGacha());
    frames.steps(20);
    CommonDialog* notice = find<CommonDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message, uirole::textSource().getText("LS_MSG_COMPLETE_GACHA"));
    EXPECT_FALSE(wnd->isSkillMovieEnabled());
    EXPECT_TRUE(wnd->checkCompleteStartGacha());
    notice->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr; }, 300));
    EXPECT_TRUE(wnd->isSkillMovieEnabled());
    page.kind = 1;
    wnd->removeFromParent();
    frames.steps(2);
}

// A beginner gacha (the test's master makes the road's gachas kind 4, priced in rubies) confirms
// before any check of the holdings: its point draw runs to the result, its ten-draw confirms a
// price the player cannot pay and goes to the shop only after OK, its single draw confirms as usual.
TEST_F(GachaWndWalk, ABeginnerGachaConfirmsFirstAndChecksOnlyAfterOk)
{
    WndWalkSounds sounds;
    ASSERT_NE(mapWithGacha(), nullptr);
    ASSERT_TRUE(holdRubies(400));
    CommodityInfo* commodities = CommodityInfo::getInstance();
    if (commodities->getCommodityMast(9091) == nullptr) {
        auto* rubies = new CommodityMast();
        rubies->setData(9091, 0, "", 1, 0, 120, 100, 0, "");
        commodities->commodityMastMap.add(rubies);
    }
    std::vector<std::pair<GachaMast*, GachaMast>> saved;
    for (int gachaId : { 0, 1 }) {
        GachaMast* row = const_cast<GachaMast*>(gachaState().getGachaMast(gachaId));
        ASSERT_NE(row, nullptr);
        saved.emplace_back(row, *row);
        row->gachaType = 4;
        row->normalCommodityId = 9091;
        row->firstCommodityId = 9091;
    }
    // The lineup's kinds come from the server with each reload.
    const auto beginnerLineup = [&] {
        for (int gachaId : { 0, 1 })
            if (const GachaLineupData* data = gachaState().findLineupData(gachaId))
                const_cast<GachaLineupData*>(data)->gachaType = 4;
    };
    GachaWnd* wnd = openWindow();
    ASSERT_NE(wnd, nullptr);
    beginnerLineup();

    // The points: the blank-letter point layout, then the draw as on any gacha.
    ASSERT_TRUE(tapPart("button_gacha_gachapo_act_1", 40));
    GachaConfirmDialog* confirm = find<GachaConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getAnimationName(), "dlg_gacha_event_ _gachapo");
    shot("beginner_point_confirmation");
    ASSERT_TRUE(tapPart("button_common_ok_1", 10));
    ASSERT_TRUE(runUntil([&] { return find<GachaResultNewDialog>() != nullptr; }, 1500));
    EXPECT_EQ(wndPlayer().getGachaCount(0), 1);
    frames.steps(30);
    ASSERT_TRUE(tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(runUntil([&] { return wnd->isActive() && find<GachaResultNewDialog>() == nullptr; }, 900));
    ASSERT_EQ(wnd->getPages().size(), 1u);
    EXPECT_EQ(wnd->getPages()[0]->gachaId, 1);
    beginnerLineup();
    frames.steps(20);

    // Ten draws cost 1200 of the 400 held: the confirmation all the same; OK finds the shortage,
    // offers the shop, which this edition has not, so the player is told that rubies are not
    // sold; nothing is sent and the count starts over.
    wndPlayer().gachaConsecutiveCount = 2;
    ASSERT_TRUE(tapPart("button_gacha_qurogami_10", 40));
    confirm = find<GachaConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getAnimationName(), "dlg_gacha_event_ _ruby_10");
    shot("beginner_ten_confirmation");
    ASSERT_TRUE(tapPart("button_common_ok_1", 10));
    EXPECT_EQ(sentCount(), -1);
    EXPECT_EQ(find<GachaConfirmDialog>(), nullptr);
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<CommonDialog*>(walk::topDialog()) != nullptr; }))
        << "the shortage is told";
    ASSERT_TRUE(tapPart("button_common_close", 30));
    ASSERT_TRUE(runUntil([&] { return find<CommonDialog>() == nullptr && wnd->isActive(); }));

    // One draw at 120: the single layout; its cancel keeps the count at 0.
    ASSERT_TRUE(tapPart("button_gacha_qurogami_1", 40));
    confirm = find<GachaConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getAnimationName(), "dlg_gacha_event_ _ruby");
    shot("beginner_single_confirmation");
    ASSERT_TRUE(tapPart("button_common_cancel_1", 30));
    EXPECT_EQ(find<GachaConfirmDialog>(), nullptr);
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);

    ASSERT_TRUE(tapPart("button_zqlist_close_s", 30));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr; }, 1500));
    for (auto& [row, before] : saved)
        *row = before;
}

// A draw after which one gacha closed and another opened (the same count): the pages follow the
// lineup and the new gacha is told.
TEST_F(GachaWndWalk, ALineupChangedAtTheSameCountRebuildsThePages)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    GachaInfo& state = gachaState();
    if (state.getGachaMast(7) == nullptr) {
        auto* row = new GachaMast();
        *row = *state.getGachaMast(1);
        row->gachaId = 7;
        state.gachaMastMap.add(row);
    }
    GachaWnd* wnd = builtWindowOf(map, { 7 });
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->getPages().size(), 1u);
    // The server offers a new player its first gacha alone.
    wnd->gachaResultFinish(RESULT_CANCEL, 7, false, false);
    ASSERT_TRUE(runUntil([&] { return find<ArcadeNewGachaDialog>() != nullptr; }, 900));
    EXPECT_EQ(state.getLineupGachaIds(), (std::vector<int32_t> { 0 }));
    ASSERT_EQ(wnd->getPages().size(), 1u);
    EXPECT_EQ(wnd->getPages()[0]->gachaId, 0);
    EXPECT_EQ(wnd->getPagePlayer(7), nullptr);
    wnd->removeFromParent();
    frames.steps(2);
}

// A character a new player draws carries the score of the server's record of it everywhere the
// character list draws it: its book card as the list opens, the card and the team seat once Auto
// set seats it, and the player's record once the closing list has saved the team and read the
// characters back. Drawn by touch: the lesson's point draw, then a ruby draw of the gacha it opens.
TEST_F(GachaWndWalk, ADrawnCharactersScoreIsTheServersOnTheListBeforeAndAfterTheTeamIsSaved)
{
    WndWalkSounds sounds;
    // The lots draw from a stream of their own, so a seed set before a draw decides it.
    engine::setPlayRandomSeed(1);
    struct SeedReset {
        ~SeedReset() { engine::setPlayRandomSeed(std::nullopt); }
    } reset;
    ASSERT_NE(mapWithGacha(), nullptr);
    ASSERT_TRUE(holdRubies(100));
    GachaWnd* wnd = openWindow();
    ASSERT_NE(wnd, nullptr);
    // The next lot of the gacha gives the character: the stream seeded where it does.
    const auto drawNext = [&](int gachaId, int quroId) {
        const GachaMast* gacha = server().getMasterData().getGachaMast(gachaId);
        if (gacha == nullptr)
            return false;
        for (std::uint32_t seed = 1; seed < 10000; ++seed) {
            engine::getLotRandomEngine().seed(seed);
            if (server().getLotLogic().drawGacha(server().getPlayerDatabase().playerQuroList, *gacha) == quroId) {
                engine::getLotRandomEngine().seed(seed);
                return true;
            }
        }
        return false;
    };
    struct Draw {
        const char* what;
        const char* button;
        int gachaId;
        int quroId;
    };
    const Draw draws[] = {
        { "the lesson's point draw", "button_gacha_gachapo_act_1", 0, 6 },
        { "a ruby draw", "button_gacha_qurogami_1", 1, 3 },
    };
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.what);
        ASSERT_TRUE(tapPart(draw.button, 40));
        ASSERT_NE(find<GachaConfirmDialog>(), nullptr);
        ASSERT_TRUE(drawNext(draw.gachaId, draw.quroId));
        ASSERT_TRUE(tapPart("button_common_ok_1", 10));
        ASSERT_TRUE(runUntil([&] { return find<GachaResultNewDialog>() != nullptr; }, 1500));
        frames.steps(30);
        ASSERT_TRUE(tapPart("button_common_close2_1", 30));
        ASSERT_TRUE(runUntil([&] { return wnd->isActive() && walk::topDialog() == nullptr; }, 900));
        ASSERT_NE(wndPlayer().getPlayerQuro(draw.quroId), nullptr) << "drawn";
    }
    ASSERT_TRUE(tapPart("button_zqlist_close_s", 30));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500));

    // The score of the server's record: its level's and its added points.
    const auto serverScore = [](int quroId) {
        const QuroMast* quro = server().getMasterData().getQuroMast(quroId);
        for (const auto& row : server().getPlayerDatabase().playerQuroList)
            if (row->quroId == quroId && quro != nullptr)
                return std::to_string(quro->baseScore + quro->growthScore * (row->level - 1) + row->addScore);
        return std::string("(not on the server)");
    };
    const auto clientScore = [](int quroId) {
        return wndPlayer().getPlayerQuro(quroId) != nullptr
            ? std::to_string(wndPlayer().getQuroScoreInStage(quroId, false))
            : std::string("(not in the client)");
    };
    const auto digitsOn = [](anim::Player* holder) {
        NumberSpriteCell* counter = holder != nullptr ? walk::counterUnder(holder->getPart("num_quro_score")) : nullptr;
        return counter != nullptr ? walk::drawnDigits(counter) : std::string("(none)");
    };
    const auto card = [&](QuroListWnd* list, int quroId) {
        for (const auto& half : list->getQuroBook()->getHalves())
            for (Quro* piece : half->getPieces())
                if (piece->getQuroId() == quroId)
                    return digitsOn(dynamic_cast<anim::Player*>(piece->getParent()));
        return std::string("(no card)");
    };
    const auto seatOf = [&](QuroListWnd* list, int quroId) {
        const std::vector<int> team = list->getMyQuroManager().getMyQuroIdList();
        const auto at = std::find(team.begin(), team.end(), quroId);
        anim::Player* room = list->player->getPartPlayer("otomoset_ro_1");
        return at == team.end() || room == nullptr
            ? std::string("(not seated)")
            : digitsOn(room->getPartPlayer("set_status_" + std::to_string(at - team.begin() + 1)));
    };

    ASSERT_TRUE(tapPart("button_all_foot_quro_1", 2));
    ASSERT_TRUE(runUntil([this] { return find<QuroListWnd>() != nullptr && find<QuroListWnd>()->isActive(); }, 1500));
    QuroListWnd* list = find<QuroListWnd>();
    frames.steps(20);
    shot("drawn_in_the_list");
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.what);
        const std::string truth = serverScore(draw.quroId);
        EXPECT_EQ(clientScore(draw.quroId), truth) << "the player's record as the list opens";
        EXPECT_EQ(card(list, draw.quroId), truth) << "the book card as the list opens";
    }
    ASSERT_TRUE(tapPart("button_zqlist_autoset", 30));
    frames.steps(20);
    shot("drawn_seated");
    const std::vector<int> team = list->getMyQuroManager().getMyQuroIdList();
    ASSERT_FALSE(team.empty()) << "Auto set seats a drawn character";
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.what);
        const std::string truth = serverScore(draw.quroId);
        EXPECT_EQ(card(list, draw.quroId), truth) << "the book card once seated";
        if (std::find(team.begin(), team.end(), draw.quroId) != team.end()) {
            EXPECT_EQ(seatOf(list, draw.quroId), truth) << "the team seat";
        }
    }
    // The close saves the team; the answer's characters are read back.
    ASSERT_TRUE(tapPart("button_zqlist_close", 2));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500));
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.what);
        EXPECT_EQ(clientScore(draw.quroId), serverScore(draw.quroId)) << "the player's record once the team is saved";
    }
}

} // namespace
