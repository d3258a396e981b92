// The gacha window on the real app, by touches: the footer opens it, the first gacha's point draw
// runs through confirmation, roll and result, the window closes back to the map. Also the built
// window's buttons, pages and rolls on the shipped project.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCEventDevice.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/scene/CCScene.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/app/GameManager.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaScene.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/map/MapWndNormal.h"
#include "game/master/CommodityMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

class GachaWndWalk : public featureroad::FeatureWalkTest {
protected:
    GachaWndWalk()
        : FeatureWalkTest("gacha")
    {
    }
    static GachaInfo& gachaState() { return *GachaInfo::getInstance(); }
    static PlayerData& wndPlayer() { return *ClientState::getInstance()->getPlayerData(); }

    // The map with the gacha footer open: tutorial 70301 cleared through the server's own request.
    MapWndNormal* mapWithGacha()
    {
        launch();
        MapWndNormal* map = walkToMap();
        if (map == nullptr)
            return nullptr;
        int code = -1;
        HttpInfo::getInstance()->reqSetTutorialLog(
            [&](HttpData* data) { code = data != nullptr ? data->getSystemResultCode() : -2; }, 70301, 2);
        if (!runUntil([&] { return code != -1; }, 600) || code != 0)
            return nullptr;
        ClientState::getInstance()->getTutorialInfo()->addCleared(70301);
        GameManager::getInstance()->replaceSceneAfterClearCache(7, 0);
        if (!runUntil([&] { return currentMap() != nullptr && currentMap() != map; }, 1500))
            return nullptr;
        return walkToMap();
    }
    // The skip controls of the topmost roll: the full-screen one hangs on the roll as a plain
    // child, the skip-all button is the roll's own part. Pressed as their buttons.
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
                part->getTapCallback()(part);
                frames.steps(5);
                return true;
            }
        }
        return false;
    }
    GachaWnd* openWindow()
    {
        if (!tapPart("button_all_foot_gacha_1", 30))
            return nullptr;
        if (!runUntil([&] { return find<GachaWnd>() != nullptr && find<GachaWnd>()->isActive(); }, 1500))
            return nullptr;
        frames.steps(20);
        return find<GachaWnd>();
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
    shot("window");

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
    EXPECT_EQ(wndPlayer().gachaConsecutiveCount, 0);
    frames.steps(20);
    shot("window_after");

    ASSERT_TRUE(tapPart("button_zqlist_close_s", 30));
    ASSERT_TRUE(runUntil([&] { return currentMap() != nullptr; }, 1500));
    EXPECT_EQ(find<GachaWnd>(), nullptr);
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

} // namespace
