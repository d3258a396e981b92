// The game as a player meets it: the real app launched as the program's entry launches it, from
// an empty home on the manual clock, with nothing registered by the test. It moves on by touches
// at screen points only: the title's prompt, stage buttons, the play button, groups on the board,
// the buttons of the dialogs that follow. Stages 1 to 3 are cleared, stage 4 runs out of moves,
// and the game is closed and started again on the same home. One picture per screen goes to
// $ZQ2_PLAYER_WALK_DIR (else player-walk/ beside the resources folder), a folder per walk.
#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCEventDevice.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/AudioManager.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/app/LoadingScene.h"
#include "game/app/MapScene.h"
#include "game/app/SplashScenes.h"
#include "game/app/TitleScene.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/ZqlistBook.h"
#include "game/features/dojo/DojoWnd.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/missions/EventAreaMissionDialog.h"
#include "game/features/missions/OtomoMissionDialogs.h"
#include "game/features/tutorial/TutorialTalkDialogs.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapHeaderUI.h"
#include "game/map/MapWndEvent.h"
#include "game/map/MapWndNormal.h"
#include "game/map/MinimapDialog.h"
#include "game/master/CommodityMast.h"
#include "game/master/StageMast.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/engine/scene/DirectorGLFixture.h"
#include "tests/game/app/PlayerChoice.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/StageTutorial.h"
#include "tests/support/TapOrder.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include "engine/core/CCRandom.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include <rapidjson/document.h>

namespace {

// A seed whose stage-4 boards leave enough groups without mission pieces to run out of moves.
constexpr std::uint32_t kBoardSeed = 3;
// The seed of the play a walk means to lose.
constexpr std::uint32_t kFailSeed = 3;

class PlayerWalkTest : public scenetest::DirectorGLTest {
protected:
    void SetUp() override
    {
        setenv("TMPDIR", home.dir().path().c_str(), 1);
        DirectorGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program's entry leaves the director's projection as it comes.
        director->setProjection(engine::Director::Projection::_3D);
        // The boards fill from the random seam: a fixed seed gives every run the same boards,
        // so the play meant to fail cannot clear by a lucky fill.
        engine::setRandomSeed(kBoardSeed);
        freshProcess();
        auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
        ASSERT_NE(files, nullptr);
        std::string resources = files->getResourceDirectory();
        while (resources.size() > 1 && resources.back() == '/')
            resources.pop_back();
        if (!std::filesystem::exists(resources + "/ui/ui_title.abp"))
            GTEST_SKIP() << "no built content in " << resources;
        out = (std::filesystem::path(resources).parent_path() / "player-walk").string();
        if (const char* dir = std::getenv("ZQ2_PLAYER_WALK_DIR"); dir && *dir)
            out = dir;
        // One folder per walk, named for it.
        out += "/" + walkName();
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
    }

    static std::string walkName()
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        if (name.rfind("MissionCutIn", 0) == 0)
            return "controls";
        if (name.rfind("PastStageSeven", 0) == 0)
            return "footer";
        if (name.rfind("TheBossStage", 0) == 0)
            return "boss";
        if (name.rfind("TheBossIsDrawn", 0) == 0)
            return "boss_play";
        // Walks run side by side (shards and the road's own entries): each keeps a folder of its
        // own, or one would clear the other's while it writes.
        if (name.rfind("EveryStageOfEveryMap", 0) == 0)
            return "whole_road";
        if (name.rfind("EveryEventMode", 0) == 0)
            return "events";
        if (name.rfind("GivingUp", 0) == 0)
            return "give_up";
        if (name.rfind("ARestart", 0) == 0)
            return "restart";
        return name.rfind("AReturning", 0) == 0 ? "skill" : "road";
    }

    void TearDown() override
    {
        closeGame();
        DirectorGLTest::TearDown();
        anim::ResourceManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        unsetenv("TMPDIR");
    }

    // What a new process starts without: the holders of the last run and their caches.
    static void freshProcess()
    {
        engine::UserDefault::destroyInstance();
        GameManager::destroyInstance();
        ClearTextureCacheScene::resetRegistry();
        anim::ResourceManager::destroyInstance();
        anim::AnimManager::destroyInstance();
        CommonPlatform::resetForTesting();
    }

    void closeGame()
    {
        GameManager::destroyInstance();
        anim::AnimManager::destroyInstance();
        AudioManager::getInstance()->shutdown();
    }

    // The game closed and started again on the same home, as a second run of the program.
    void restart()
    {
        // The window's loop ends the director first; what the process held goes with it.
        director->end();
        director->mainLoop();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        closeGame();
        engine::Director::getInstance()->getRenderer()->initGLView();
        freshProcess();
        director = engine::Director::getInstance();
        auto* view = new scenetest::SurfaceView(W, H);
        director->setOpenGLView(view);
        view->release();
        director->setProjection(engine::Director::Projection::_3D);
        app.applicationDidFinishLaunching();
    }

    // Steps time in frames of 1/30 s (the walk's pace; every animation keeps its length).
    void step(int count = 1) { frames.steps(count, 1.0f / 30.0f); }

    // A wait lasts at least as long as its frames would take at 60 a second: scenes load and the
    // server answers on threads that run on the clock, which a loaded machine's frames race ahead of.
    bool waitFor(const std::function<bool()>& done, int budget, const std::function<void()>& each = nullptr)
    {
        const auto floor = std::chrono::steady_clock::now() + std::chrono::milliseconds(budget * 1000 / 60);
        for (int i = 0; i < budget || std::chrono::steady_clock::now() < floor; ++i) {
            if (done())
                return true;
            if (each)
                each();
            step();
        }
        return done();
    }

    void shot(const std::string& name)
    {
        char file[128];
        std::snprintf(file, sizeof file, "%02d_%s.png", ++shots, name.c_str());
        EXPECT_TRUE(frame().writePng(out + "/" + file)) << out << "/" << file;
    }

    static MapWndNormal* shownMap()
    {
        MapScene* scene = walk::onScreen<MapScene>();
        auto* wnd = scene != nullptr ? dynamic_cast<MapWndNormal*>(scene->getWnd()) : nullptr;
        // The map keeps only the areas near the view: past the first map, the first is let go.
        return wnd != nullptr && !wnd->isBuilding() && !wnd->getAreaNodes().empty() ? wnd : nullptr;
    }
    // A player whose team is empty (a new player's is, after the draw lesson) puts the first
    // character owned in it, as the team screen's save sends it.
    void deckTheFirstCharacter()
    {
        const PlayerData* player = PlayerInfo::getPlayerData();
        if (!player->getMyQuroIdList().empty() || player->getPlayerQuroMap().empty())
            return;
        bool decked = false;
        PlayerInfo::getPlayerData()->setMyQuroDataToServer(
            { player->getPlayerQuroMap().begin()->first }, 0, [&decked](HttpData*) { decked = true; }, false);
        ASSERT_TRUE(waitFor([&] { return decked; }, 600)) << "the team saved";
    }
    static MainWnd* shownBoard()
    {
        MainScene* scene = walk::onScreen<MainScene>();
        return scene != nullptr ? scene->getWindow() : nullptr;
    }

    static std::optional<engine::Vec2> dismissPoint(BaseDialog* dialog) { return walk::dismissPoint(dialog); }

    // The dialogs the map opens on arrival (the login bonus sheets and their notices), closed by
    // touch as a player would, until none has shown for a second.
    bool closeArrivalDialogs(int budget = 3000)
    {
        int quiet = 0;
        for (int i = 0; i < budget && quiet < 30; ++i) {
            BaseDialog* top = walk::topDialog();
            if (top == nullptr) {
                ++quiet;
                step();
                continue;
            }
            quiet = 0;
            if (i % 10 == 0)
                if (auto point = dismissPoint(top))
                    finger.tap(*point);
            step();
        }
        return quiet >= 30;
    }

    // A finger pressed at one point, moved in steps to another and lifted there; one that rests
    // before it lifts leaves a list or map where it was pulled, with no glide.
    void drag(const engine::Vec2& from, const engine::Vec2& to, bool rest = false)
    {
        finger.down(from);
        step();
        for (int i = 1; i <= 5; ++i) {
            finger.move(from + (to - from) * (static_cast<float>(i) / 5.0f));
            step();
        }
        if (rest) {
            finger.move(to);
            step(5);
        }
        finger.up(to);
        step(5);
    }

    // Launch to the map: the title's prompt is tapped where it shows. One picture per scene.
    bool bootToMap()
    {
        std::set<std::string> pictured;
        int inScene = 0;
        std::string current;
        // The map stands once it takes touches or a dialog it opened on arrival does.
        return waitFor([] { return shownMap() != nullptr && (shownMap()->isActive() || walk::topDialog() != nullptr); },
            6000,
            [&] {
                engine::Scene* scene = walk::runningScene();
                std::string kind;
                if (walk::findNode<SplashMovieScene>(scene) || walk::findNode<SplashScene>(scene))
                    kind = "splash";
                else if (walk::findNode<TitleScene>(scene))
                    kind = "title";
                else if (walk::findNode<LoadingScene>(scene))
                    kind = "loading";
                if (kind != current) {
                    current = kind;
                    inScene = 0;
                }
                ++inScene;
                if (kind == "title") {
                    auto* title = walk::findNode<TitleWnd>(scene);
                    if (title && title->getState() == TitleWnd::STATE_READY && title->isActive()) {
                        anim::CustomSprite* prompt
                            = title->getPlayer() ? title->getPlayer()->getPart("tapstart") : nullptr;
                        ASSERT_NE(prompt, nullptr) << "the title shows no prompt";
                        if (pictured.insert(kind).second)
                            shot(kind);
                        finger.tap(walk::toScreen(prompt->convertToWorldSpace(engine::Vec2::ZERO)));
                    }
                } else if (kind == "loading" && walk::findNode<LoadingDialog>(scene) != nullptr) {
                    overlayOnLoading = true;
                }
                if (kind != "title" && !kind.empty() && inScene == 20 && pictured.insert(kind).second) {
                    shot(kind);
                }
            });
    }

    // World point (design units) of a touch point.
    static engine::Vec2 toWorld(const engine::Vec2& screen)
    {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Size size = view->getFrameSize();
        const engine::Size design = view->getDesignResolutionSize();
        const float sx = size.width > 0 ? design.width / size.width : 1.0f;
        const float sy = size.height > 0 ? design.height / size.height : 1.0f;
        return engine::Vec2(screen.x * sx, (size.height - screen.y) * sy);
    }
    static int lightness(const testsupport::Rgba& c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

    // A focus as drawn, the same frame without its hands, and without the focus at all.
    struct VeilFrames {
        testsupport::Frame drawn;
        testsupport::Frame noHand;
        testsupport::Frame bare;
    };
    VeilFrames veilFrames(engine::Node* focus)
    {
        VeilFrames seen;
        seen.drawn = frame();
        std::vector<engine::Node*> hands;
        for (engine::Node* child : focus->getChildren())
            if (dynamic_cast<anim::Player*>(child) != nullptr && child->isVisible()) {
                hands.push_back(child);
                child->setVisible(false);
            }
        frames.step(0);
        seen.noHand = frame();
        focus->setVisible(false);
        frames.step(0);
        seen.bare = frame();
        focus->setVisible(true);
        for (engine::Node* hand : hands)
            hand->setVisible(true);
        frames.step(0);
        return seen;
    }

    // The tutorial's veil and hand as a person sees them over a part: the drawn frame against the
    // same frame drawn without the hand and without the veil. Away from the part the veil darkens
    // what lies under it; over the part its hole leaves it as it is; the hand is drawn near it.
    void expectFocusDrawnOn(anim::CustomSprite* target, bool withHand, const std::string& what)
    {
        SCOPED_TRACE(what);
        BaseWnd* host = uirole::currentWindow().getCurrentWnd();
        engine::Node* focus = host != nullptr ? host->getChildByName("nameFocusPlayer") : nullptr;
        ASSERT_NE(focus, nullptr) << "no veil";
        const auto point = walk::buttonPoint(target);
        ASSERT_TRUE(point.has_value()) << "the part is not shown";
        const engine::Vec2 centre = toWorld(*point);
        engine::Node* hand = nullptr;
        for (engine::Node* child : focus->getChildren())
            if (dynamic_cast<anim::Player*>(child) != nullptr)
                hand = child;
        ASSERT_EQ(hand != nullptr, withHand) << "the hand";
        const VeilFrames seen = veilFrames(focus);
        const testsupport::Frame& drawn = seen.drawn;
        const testsupport::Frame& noHand = seen.noHand;
        const testsupport::Frame& bare = seen.bare;

        int lit = 0, darkened = 0;
        for (int y = 40; y < H; y += 80)
            for (int x = 40; x < W; x += 80) {
                if (engine::Vec2(static_cast<float>(x), static_cast<float>(y)).distance(centre) < 220.0f)
                    continue;
                const int before = lightness(bare.at(x, y));
                if (before < 40)
                    continue;
                ++lit;
                darkened += lightness(noHand.at(x, y)) * 4 < before * 3 ? 1 : 0;
            }
        ASSERT_GT(lit, 20) << "too little drawn to see a veil over";
        // What the tutorial draws over its own veil (a balloon, the guide) stays lit.
        EXPECT_GE(darkened * 4, lit * 3) << "the veil darkens " << darkened << " of " << lit << " points";
        const int cx = static_cast<int>(std::lround(centre.x));
        const int cy = static_cast<int>(std::lround(centre.y));
        EXPECT_LE(std::abs(lightness(noHand.at(cx, cy)) - lightness(bare.at(cx, cy))), 8)
            << "the hole is not over the part at " << cx << "," << cy;
        if (hand == nullptr)
            return;
        long sumX = 0, sumY = 0, changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (!(drawn.at(x, y) == noHand.at(x, y))) {
                    sumX += x;
                    sumY += y;
                    ++changed;
                }
        ASSERT_GT(changed, 400) << "no hand drawn";
        const engine::Vec2 handCentre(static_cast<float>(sumX) / changed, static_cast<float>(sumY) / changed);
        EXPECT_LT(handCentre.distance(centre), 160.0f)
            << "the hand is drawn at " << handCentre.x << "," << handCentre.y << ", the part at " << cx << "," << cy;
    }

    // The veil's hole over pieces as a person sees it: across each piece's body, not only at its
    // middle, the picture under the shown veil is the picture without it (the hand hidden).
    void expectHoleOverPieces(const std::vector<QuroBase*>& pieces)
    {
        BaseWnd* host = uirole::currentWindow().getCurrentWnd();
        engine::Node* focus = host != nullptr ? host->getChildByName("nameFocusPlayer") : nullptr;
        ASSERT_NE(focus, nullptr) << "no veil";
        const VeilFrames seen = veilFrames(focus);
        const testsupport::Frame& veiled = seen.noHand;
        const testsupport::Frame& bare = seen.bare;
        for (QuroBase* piece : pieces) {
            ASSERT_NE(piece, nullptr);
            engine::Rect box;
            gatherPictures(piece, box);
            ASSERT_GT(box.size.width, 10.0f) << "the piece draws nothing";
            for (const float fx : { 0.2f, 0.5f, 0.8f })
                for (const float fy : { 0.2f, 0.5f, 0.8f }) {
                    const int x = static_cast<int>(std::lround(box.origin.x + fx * box.size.width));
                    const int y = static_cast<int>(std::lround(box.origin.y + fy * box.size.height));
                    EXPECT_LE(std::abs(lightness(veiled.at(x, y)) - lightness(bare.at(x, y))), 8)
                        << "the veil over the piece at " << x << "," << y;
                }
        }
    }

    // The floor under the board as drawn: every cell has its tile, and beside each piece, where no
    // piece stands, the tiles change what lies under them.
    void expectFloorDrawn(QuroMatrix* board)
    {
        std::vector<engine::Node*> tiles;
        for (QuroCell* cell : board->getCellList()) {
            EXPECT_FALSE(cell->getFloorTiles().empty())
                << "no tile under " << cell->getLeftIndex() << "," << cell->getRightIndex();
            for (anim::Player* tile : cell->getFloorTiles())
                if (tile->isVisible())
                    tiles.push_back(tile);
        }
        ASSERT_FALSE(tiles.empty()) << "no floor laid";
        frames.step(0);
        const testsupport::Frame drawn = frame();
        for (engine::Node* tile : tiles)
            tile->setVisible(false);
        frames.step(0);
        const testsupport::Frame bare = frame();
        for (engine::Node* tile : tiles)
            tile->setVisible(true);
        frames.step(0);
        int probed = 0, shown = 0;
        for (QuroCell* cell : board->getCellList()) {
            // Halfway to the right-hand neighbours: clear of every piece, within this cell's tile.
            const engine::Vec2 at
                = board->convertToWorldSpace(getPositionFromIndex(cell->getIndex()) + engine::Vec2(55, 0));
            const int x = static_cast<int>(std::lround(at.x));
            const int y = static_cast<int>(std::lround(at.y));
            if (x < 0 || y < 0 || x >= W || y >= H)
                continue;
            ++probed;
            const testsupport::Rgba a = drawn.at(x, y);
            const testsupport::Rgba b = bare.at(x, y);
            shown += std::max({ std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) }) >= 12 ? 1 : 0;
        }
        ASSERT_GT(probed, 10) << "the board off the screen";
        EXPECT_GE(shown * 4, probed * 3) << "the floor drawn beside " << shown << " of " << probed << " cells";
    }

    // Where a node draws: its own picture and everything hung on it.
    static void gatherPictures(engine::Node* node, engine::Rect& box)
    {
        if (node == nullptr || !node->isVisible())
            return;
        auto* part = dynamic_cast<anim::CustomSprite*>(node);
        // Only parts that draw a picture: players and pieces are holders whose size says nothing.
        const bool drawn = part != nullptr && part->getState().visible && part->getState().opacity > 0
            && part->getState().cellIndex >= 0;
        if (drawn && node->getContentSize().width > 1 && node->getContentSize().height > 1) {
            const engine::Rect own = walk::drawnBox(node);
            box = box.size.width <= 0 ? own : box.unionWithRect(own);
        }
        for (engine::Node* child : node->getChildren())
            gatherPictures(child, box);
    }

    // The widest face the footer's skill panel draws for the deck's first character, on its
    // button or on its animated stand: the character's picture hung on those parts.
    static float drawnFaceWidth(MainWnd* wnd)
    {
        std::vector<anim::CustomSprite*> holders = { walk::findPart(wnd, "ch_dummy_1") };
        anim::CustomSprite* button = walk::findPart(wnd, "button_chara_chara_1");
        if (anim::Player* faces = button != nullptr ? button->getChildPlayer() : nullptr)
            for (const char* face : { "normal", "tap", "disable" })
                holders.push_back(faces->getPart(face));
        float widest = 0;
        for (anim::CustomSprite* holder : holders) {
            if (holder == nullptr)
                continue;
            for (engine::Node* art : holder->getChildren())
                if (auto* picture = dynamic_cast<engine::Sprite*>(art);
                    picture && picture->isVisible() && picture->getTexture() != nullptr)
                    widest = std::max(widest, walk::drawnBox(picture).size.width);
        }
        return widest;
    }

    // A tap on the board's pause button; false when the board shows none. The menu is null when
    // it did not come up (a failure is recorded).
    bool openPauseMenu(MainWnd* wnd, PauseDialog** menu)
    {
        const auto pause = walk::buttonPoint(walk::findPart(wnd, "button_puzzle_stop_button_p_1"));
        EXPECT_TRUE(pause.has_value()) << "the board's pause button";
        if (!pause)
            return false;
        finger.tap(*pause);
        EXPECT_TRUE(waitFor([menu] { return (*menu = walk::onScreen<PauseDialog>()) && (*menu)->isActive(); }, 300))
            << "the pause menu after a touch";
        return true;
    }

    // The play given up by touches: the pause menu, its give-up button and the question's OK.
    // False when no pause menu could be opened; asked tells whether the question came.
    bool giveUpFromPause(MainWnd* wnd, bool* asked)
    {
        PauseDialog* menu = nullptr;
        if (!openPauseMenu(wnd, &menu))
            return false;
        if (menu == nullptr)
            return true;
        step(20);
        const auto giveUp = walk::buttonPoint(walk::findPart(menu, "button_dlg_pose_giveup_1"));
        EXPECT_TRUE(giveUp.has_value()) << "the pause menu's give-up button";
        if (!giveUp)
            return true;
        finger.tap(*giveUp);
        PauseGiveUpAskDialog* ask = nullptr;
        *asked = waitFor([&] { return (ask = walk::onScreen<PauseGiveUpAskDialog>()) && ask->isActive(); }, 300);
        EXPECT_TRUE(*asked) << "the give-up question after a touch on the give-up button";
        EXPECT_EQ(walk::onScreen<StageInfoDialog>(), nullptr) << "no retry";
        if (!*asked)
            return true;
        step(20);
        shot("giveup_question");
        const auto ok = walk::buttonPoint(walk::findPart(ask, "button_common_ok_1"));
        EXPECT_TRUE(ok.has_value());
        if (ok)
            finger.tap(*ok);
        return true;
    }

    // No stand-in answered and no fault the watch looks for was logged on the road.
    void expectNoFaultLogged()
    {
        const std::vector<std::string> faults = watch.lines();
        std::string listed;
        for (const std::string& line : faults)
            listed += "\n  " + line;
        EXPECT_TRUE(faults.empty()) << "stand-ins or faults on the road:" << listed;
    }

    // A turn's act for playStage that gives the play up on its first turn.
    std::function<bool(MainWnd*)> giveUpOnFirstTurn(bool* asked)
    {
        auto gaveUp = std::make_shared<bool>(false);
        return [this, asked, gaveUp](MainWnd* wnd) {
            if (*gaveUp)
                return false;
            *gaveUp = true;
            return giveUpFromPause(wnd, asked);
        };
    }

    // From the launch, the saved player is given stages 1 to 8 cleared with a flag each and
    // character 1 as its only team member; the game is started again on it, back on the map,
    // where stage 9 is open.
    void launchOnTheBossStage()
    {
        app.applicationDidFinishLaunching();
        ASSERT_TRUE(bootToMap()) << "the map after the title";
        ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
        {
            InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
            ServerPlayerDatabase& database = server.getPlayerDatabase();
            ASSERT_NE(database.player, nullptr);
            database.player->clearedStageId = 8;
            for (int32_t stage = 1; stage <= 8; ++stage) {
                auto row = std::make_unique<ServerPlayerStageEntity>();
                row->playerId = database.player->playerId;
                row->stageId = stage;
                row->score = 10000;
                row->star = 1;
                database.playerStageList.push_back(std::move(row));
            }
            std::vector<int32_t> achieved;
            server.getPlayerLogic().grantQuro(1, achieved);
            ASSERT_TRUE(server.savePlayerData(server.getNow()));
        }
        restart();
        ASSERT_TRUE(bootToMap()) << "the map after a restart";
        ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs after a restart";
        bool decked = false;
        PlayerInfo::getPlayerData()->setMyQuroDataToServer(
            { 1 }, 0, [&decked](HttpData*) { decked = true; }, false);
        ASSERT_TRUE(waitFor([&] { return decked; }, 600));
        ASSERT_TRUE(waitFor([] { return shownMap() != nullptr && shownMap()->isActive(); }, 600));
        step(30);
        shot("map");
    }

    // A tap on the stage's button opens its dialog.
    StageInfoDialog* openStage(int stage)
    {
        MapWndNormal* map = shownMap();
        if (map == nullptr || !map->getAreaNodes().count(1))
            return nullptr;
        anim::CustomSprite* button = map->getAreaNodes().at(1).page->getPart("button_stage_" + std::to_string(stage));
        const auto point = walk::buttonPoint(button);
        EXPECT_TRUE(point && walk::isOnScreen(*point)) << "stage " << stage << "'s button is not on the screen";
        return point ? tapStageButton(*point) : nullptr;
    }
    // A tap on a stage button where it is drawn; the stage's dialog once it takes touches.
    StageInfoDialog* tapStageButton(const engine::Vec2& point, int budget = 300)
    {
        finger.tap(point);
        return waitForStageDialog(budget);
    }
    StageInfoDialog* waitForStageDialog(int budget)
    {
        StageInfoDialog* dialog = nullptr;
        // The connecting overlay takes every touch while a request is out: a player waits for it
        // to go before touching the dialog.
        waitFor(
            [&] {
                return (dialog = walk::onScreen<StageInfoDialog>()) && dialog->isActive()
                    && walk::findNode<LoadingDialog>(walk::runningScene()) == nullptr;
            },
            budget);
        return dialog && dialog->isActive() ? dialog : nullptr;
    }
    // The same, then `settleFrames` for the dialog to settle; null (the failure said) when it does not open.
    StageInfoDialog* openSettledStage(int stage, int settleFrames)
    {
        StageInfoDialog* dialog = openStage(stage);
        EXPECT_NE(dialog, nullptr) << "a tap on stage " << stage << "'s button";
        if (dialog != nullptr)
            step(settleFrames);
        return dialog;
    }
    // A boss walk's opening: launched on the map where stage 9 is open (see launchOnTheBossStage)
    // and that stage's dialog opened; null when either fails.
    StageInfoDialog* openStageOnTheBossMap(int stage, int settleFrames)
    {
        launchOnTheBossStage();
        return HasFatalFailure() ? nullptr : openSettledStage(stage, settleFrames);
    }

    static QuroBase* chooseGroup(QuroMatrix* board, bool toFail) { return walk::chooseGroup(board, toFail); }

    // The moves the header draws (its digits), empty when none are drawn.
    static std::string drawnMoves(MainWnd* wnd)
    {
        anim::CustomSprite* part = walk::findPart(wnd, "num_set_center_num_moves_1");
        return part != nullptr ? walk::drawnDigits(walk::counterUnder(part->getChildPlayer())) : std::string();
    }
    // The count the first mission's panel draws.
    static std::string drawnMission(MainWnd* wnd)
    {
        PuzzleHeaderUI* header = wnd != nullptr ? wnd->getHeader() : nullptr;
        return header != nullptr ? walk::drawnDigits(walk::counterUnder(header->getMissionPlayer(0))) : std::string();
    }

    struct Play {
        int taps = 0;
        int headerMovesAtStart = -1;
        int headerMovesAfterTap = -1;
        // What the header draws: the moves digits and the first mission's count, at the start
        // and once the first tap's turn has ended and its counted pieces have landed.
        std::string drawnMovesAtStart;
        std::string drawnMovesAfterTap;
        std::string drawnMissionAtStart;
        std::string drawnMissionAfterTap;
        int heldMissionAfterTap = -1;
        // The score the header draws once its count-up has ended, and the score it counts to.
        std::string drawnScoreAfterTap;
        int heldScoreAfterTap = -1;
        bool backgroundShown = false;
        bool offeredContinue = false;
        int continuePrice = 0;
        int continueMoves = 0;
        bool continueMovesShown = false;
        bool backOnMap = false;
    };

    // From the stage dialog's play button to the map that follows the play. Whenever the board
    // waits for a tap, act may touch something else first (true: it did).
    Play playStage(StageInfoDialog* dialog, const std::string& prefix, bool toFail,
        const std::function<bool(MainWnd*)>& act = nullptr)
    {
        Play play;
        // A hard stage's dialog plays from its hard-mode button in the play button's place.
        auto start = walk::buttonPoint(walk::findPart(dialog, "button_all_play_1"));
        if (!start)
            start = walk::buttonPoint(walk::findPart(dialog, "button_stage_hardmode_play_1"));
        EXPECT_TRUE(start.has_value()) << "the stage dialog shows no play button";
        if (!start)
            return play;
        finger.tap(*start);
        return playOn(prefix, toFail, act);
    }

    // A stage's tutorial before its play is followed as a player does: the talk's balloons, then
    // the lit group. True when it touched something.
    bool followStageTutorial()
    {
        const auto point = stagetutorial::nextTouch();
        if (!point)
            return false;
        finger.tap(walk::toScreen(*point));
        ++tutorialTouches;
        step(5);
        return true;
    }
    int tutorialTouches = 0;

    // From a play just started to the map that follows it.
    Play playOn(const std::string& prefix, bool toFail, const std::function<bool(MainWnd*)>& act = nullptr)
    {
        Play play;
        const bool ready = waitFor(
            [] {
                MainWnd* wnd = shownBoard();
                return wnd && wnd->getBoard() && wnd->getBoard()->isWaitTap() && wnd->isActive()
                    && !stagetutorial::holdsThePlay();
            },
            2400, [this] { followStageTutorial(); });
        EXPECT_TRUE(ready) << prefix << ": the board never waited for a tap";
        if (!ready)
            return play;
        play.headerMovesAtStart = shownBoard()->getHeader() ? shownBoard()->getHeader()->getMoveNum() : -1;
        play.drawnMovesAtStart = drawnMoves(shownBoard());
        play.drawnMissionAtStart = drawnMission(shownBoard());
        // The map's background picture hangs on the layout's background part.
        if (anim::CustomSprite* background = walk::findPart(shownBoard(), "ui_puzzle_bg_001"))
            play.backgroundShown = !background->getChildren().empty();
        shot(prefix + "_board");
        for (int guard = 0; guard < 4000 && walk::onScreen<MapScene>() == nullptr; ++guard) {
            MainWnd* wnd = shownBoard();
            BaseDialog* top = walk::topDialog();
            if (wnd != nullptr && top != nullptr) {
                if (auto* offer = dynamic_cast<ContinueDialog*>(top); offer != nullptr && !play.offeredContinue) {
                    play.offeredContinue = true;
                    step(20);
                    shot(prefix + "_continue_offer");
                    play.continuePrice = offer->getPrice();
                    play.continueMoves = offer->getMoves();
                    anim::CustomSprite* moves = walk::findPart(offer, "num_set_center_num_move_1");
                    play.continueMovesShown = moves != nullptr && walk::isShown(moves);
                }
                if (auto point = dismissPoint(top))
                    finger.tap(*point);
                step(10);
                continue;
            }
            if (wnd != nullptr && wnd->isActive() && wnd->getBoard()->isWaitTap()) {
                if (act && act(wnd))
                    continue;
                QuroBase* piece = chooseGroup(wnd->getBoard(), toFail);
                const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt;
                if (point) {
                    finger.tap(*point);
                    ++play.taps;
                    if (play.taps == 1) {
                        waitFor([] { return shownBoard() && shownBoard()->getBoard()->isWaitTap(); }, 300);
                        // The counted pieces fly to their mission and its panel plays its get
                        // animation before it shows the new count.
                        waitFor(
                            [] {
                                PuzzleHeaderUI* header = shownBoard() ? shownBoard()->getHeader() : nullptr;
                                return header == nullptr
                                    || header->getMissionState(0) != PuzzleHeaderUI::MissionGetting;
                            },
                            300);
                        step(10);
                        if (MainWnd* after = shownBoard()) {
                            play.headerMovesAfterTap = after->getHeader() ? after->getHeader()->getMoveNum() : -1;
                            play.drawnMovesAfterTap = drawnMoves(after);
                            play.drawnMissionAfterTap = drawnMission(after);
                            play.heldMissionAfterTap
                                = after->getHeader() ? after->getHeader()->getMissionNumber(0) : -1;
                            if (PuzzleHeaderUI* header = after->getHeader()) {
                                play.heldScoreAfterTap = header->getShownScore();
                                waitFor(
                                    [&] {
                                        return walk::drawnDigits(header->getScoreNumberCell())
                                            == walk::grouped(play.heldScoreAfterTap);
                                    },
                                    120);
                                play.drawnScoreAfterTap = walk::drawnDigits(header->getScoreNumberCell());
                            }
                            shot(prefix + "_board_after_tap");
                        }
                        continue;
                    }
                }
            }
            step(5);
        }
        play.backOnMap = walk::onScreen<MapScene>() != nullptr;
        return play;
    }

    // The result dialog on the map after a play, pictured, then closed by its button; then every
    // dialog the map's chain opens, closed the same way, until the map takes taps again. A lesson
    // the chain starts is followed by `lesson` (true: it touched something).
    // The window the play returns to stands by `stands` (by default the normal map).
    bool closeResult(const std::string& prefix, bool* cleared, const std::function<bool()>& lesson = nullptr,
        const std::function<bool()>& stands = nullptr)
    {
        ResultDialog* result = nullptr;
        if (!waitFor([&] { return (result = walk::onScreen<ResultDialog>()) && result->isActive(); }, 1200))
            return false;
        *cleared = result->isCleared();
        // Its buttons take taps once the result has been counted out.
        step(120);
        shot(prefix + "_result");
        int chainShots = 0;
        // The chain after a result may leave the map quiet for some frames before its next
        // dialog (the first clear's name entry) opens: the map stands once it has stayed so.
        int quiet = 0;
        return waitFor(
            [&quiet, &stands] {
                MapWndNormal* map = shownMap();
                const bool standing = (stands ? stands() : map && map->isActive()) && walk::topDialog() == nullptr
                    && walk::onScreen<ResultDialog>() == nullptr;
                quiet = standing ? quiet + 1 : 0;
                return quiet > 30;
            },
            3000,
            [&] {
                if (lesson && lesson()) {
                    step(10);
                    return;
                }
                BaseDialog* top = walk::topDialog();
                if (top == nullptr)
                    return;
                if (dynamic_cast<ResultDialog*>(top) == nullptr && chainShots < 3) {
                    ++chainShots;
                    shot(prefix + "_after_result_" + std::to_string(chainShots));
                }
                if (auto point = dismissPoint(top))
                    finger.tap(*point);
                step(10);
            });
    }


    // Once the deck's first button lights up it is touched, then a piece for the skill to take;
    // true when it touched something.
    bool useLitSkill(MainWnd* wnd)
    {
        if (skillUsed || skillRefusedThisPlay || wnd->getSkillButtonState() != 0)
            return false;
        if (!skillReady) {
            skillReady = true;
            shot("skill_ready");
            faceWidthBeforeSkill = drawnFaceWidth(wnd);
        }
        const auto button = walk::buttonPoint(walk::findPart(wnd, "button_chara_chara_1"));
        EXPECT_TRUE(button.has_value()) << "the lit deck button";
        if (!button)
            return false;
        finger.tap(*button);
        if (!waitFor([wnd] { return wnd->getSkillPhase() == 1; }, 120)) {
            // The board gives the skill nothing to act on: the player plays on and tries later.
            skillRefusedThisPlay = true;
            return false;
        }
        step(20);
        shot("skill_choose_target");
        // The first piece the skill takes, touched where it lies.
        for (QuroCell* cell : wnd->getBoard()->getCellList()) {
            QuroBase* piece = cell->getQuro();
            const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt;
            if (!point)
                continue;
            finger.tap(*point);
            step(3);
            if (wnd->getSkillPhase() != 1)
                break;
        }
        EXPECT_NE(wnd->getSkillPhase(), 1) << "no piece took the skill";
        waitFor([wnd] { return wnd->getSkillPhase() == 3; }, 300);
        step(10);
        shot("skill_effect");
        skillUsed = waitFor([wnd] { return wnd->getSkillPhase() == 0 && wnd->getBoard()->isWaitTap(); }, 1200);
        // The panel's closing animation ends before the face is read.
        waitFor([wnd] { return wnd->getSkillButtonState() == 0; }, 300);
        step(10);
        shot("skill_used");
        faceWidthAfterSkill = drawnFaceWidth(wnd);
        return true;
    }
    float faceWidthBeforeSkill = 0;
    float faceWidthAfterSkill = 0;
    bool skillReady = false;
    bool skillUsed = false;
    bool skillRefusedThisPlay = false;

    testsupport::ScopedHome home;
    AppDelegate app;
    walk::Finger finger;
    // Stand-ins, missing animations and style parts, and the marks of a play whose result went
    // nowhere or of an overlay with no place to show.
    walk::LogWatch watch { { " stand-in:", walk::kUnloadedAnimation, "MapWnd: no animation", "no style part",
        "without an answer", "to show the overlay on" } };
    bool overlayOnLoading = false;
    std::string out;
    int shots = 0;
};

GameManager* manager()
{
    return GameManager::getInstance();
}

TEST_F(PlayerWalkTest, ThreeClearsAFailureAndARestartFromTouchesAlone)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    EXPECT_TRUE(overlayOnLoading) << "the connecting overlay over the loading scene's requests";
    step(30);
    shot("map");

    for (int stage = 1; stage <= 4; ++stage) {
        const bool toFail = stage == 4;
        const std::string prefix = "stage" + std::to_string(stage);
        SCOPED_TRACE(prefix);
        // The play meant to fail deals from a seed of its own, so that what the screens before it
        // drew from the random seam cannot hand it a board that clears itself.
        if (toFail)
            engine::setRandomSeed(kFailSeed);
        StageInfoDialog* dialog = openStage(stage);
        ASSERT_NE(dialog, nullptr) << "a tap on stage " << stage << "'s button";
        EXPECT_EQ(dialog->getStageId(), stage);
        step(15);
        shot(prefix + "_dialog");

        const Play play = playStage(dialog, prefix, toFail);
        ASSERT_TRUE(play.backOnMap) << "taps " << play.taps;
        EXPECT_GT(play.headerMovesAtStart, 0) << "the header's moves at the start";
        EXPECT_TRUE(play.backgroundShown) << "the board's background picture";
        EXPECT_EQ(play.headerMovesAfterTap, play.headerMovesAtStart - 1) << "the header's moves after one tap";
        EXPECT_EQ(play.drawnMovesAtStart, std::to_string(play.headerMovesAtStart)) << "the moves drawn at the start";
        EXPECT_EQ(play.drawnMovesAfterTap, std::to_string(play.headerMovesAtStart - 1))
            << "the moves drawn after one tap";
        EXPECT_FALSE(play.drawnMissionAtStart.empty()) << "the first mission's count drawn at the start";
        EXPECT_GT(play.heldScoreAfterTap, 0) << "a tap scores";
        EXPECT_EQ(play.drawnScoreAfterTap, walk::grouped(play.heldScoreAfterTap)) << "the score drawn after one tap";
        // A mission counted down to 0 shows its done look in place of a number.
        EXPECT_EQ(play.drawnMissionAfterTap, play.heldMissionAfterTap > 0 ? std::to_string(play.heldMissionAfterTap) : "")
            << "the first mission's count drawn after one tap";
        if (!toFail && !play.drawnMissionAtStart.empty()) {
            EXPECT_LT(play.heldMissionAfterTap, std::stoi(play.drawnMissionAtStart))
                << "a tap on the mission's pieces counts them";
        }
        EXPECT_EQ(play.offeredContinue, toFail);
        if (play.offeredContinue) {
            EXPECT_GT(play.continuePrice, 0) << "the continue offer's price";
            EXPECT_GT(play.continueMoves, 0) << "the moves the continue offer sells";
            EXPECT_TRUE(play.continueMovesShown) << "the offer's moves on its panel";
        }

        bool cleared = false;
        ASSERT_TRUE(closeResult(prefix, &cleared)) << "the result dialog and the map after it";
        EXPECT_EQ(cleared, !toFail);
        step(30);
        shot(prefix + "_map_after");
        EXPECT_EQ(manager()->findPlayerStageStar(stage).value_or(0) > 0, !toFail) << "the stage's record";
    }

    // Closed and started again: the clears are still there and stage 4 still opens.
    restart();
    ASSERT_TRUE(bootToMap()) << "the map after a restart";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs after a restart";
    step(30);
    shot("map_after_restart");
    {
        // The player's own picture stands on the stage to play: the starting picture in its frame,
        // not an empty one.
        MapWndNormal* map = shownMap();
        ASSERT_NE(map, nullptr);
        anim::Player* icon = map->getMyIconPlayer();
        ASSERT_NE(icon, nullptr) << "the own icon on the map";
        anim::Player* picture = icon->getPartPlayer("set_icon_myself");
        ASSERT_NE(picture, nullptr);
        const engine::Vec2 centre = picture->convertToWorldSpace(engine::Vec2::ZERO);
        // A corner of the picture's tile, inside the frame: the ground of the starting picture the
        // first clear's tutorial gave the player (our ten, as their art paints them), where an
        // empty frame shows its cream.
        constexpr int kStartingGrounds[10][3] = { { 250, 200, 210 }, { 250, 230, 150 }, { 180, 215, 250 },
            { 190, 230, 180 }, { 215, 195, 245 }, { 250, 205, 160 }, { 200, 235, 235 }, { 235, 235, 235 },
            { 245, 190, 150 }, { 220, 220, 170 } };
        const int chosen = ClientState::getInstance()->getPlayerData()->getPictureId();
        ASSERT_TRUE(chosen >= 1 && chosen <= 10) << "a starting picture, not " << chosen;
        const int* ground = kStartingGrounds[chosen - 1];
        const auto drawn = frame().at(static_cast<int>(std::lround(centre.x)) - 22,
            static_cast<int>(std::lround(centre.y)) + 22);
        EXPECT_NEAR(drawn.r, ground[0], 16) << drawn << " at " << centre.x << "," << centre.y << ", picture " << chosen;
        EXPECT_NEAR(drawn.g, ground[1], 16) << drawn << " at " << centre.x << "," << centre.y << ", picture " << chosen;
        EXPECT_NEAR(drawn.b, ground[2], 16) << drawn << " at " << centre.x << "," << centre.y << ", picture " << chosen;
    }
    for (int stage = 1; stage <= 3; ++stage)
        EXPECT_GT(manager()->findPlayerStageStar(stage).value_or(0), 0) << "stage " << stage << " after a restart";
    StageInfoDialog* again = openStage(4);
    ASSERT_NE(again, nullptr) << "stage 4 after a restart";
    EXPECT_EQ(again->getStageId(), 4);

    expectNoFaultLogged();
}

// A new player's first stage opens with its tutorial on a board of its own: a talk, the lit group
// (the only one the board takes), a word of praise; then the stage's own board and its moves, all
// of them. The stage's clear ends the tutorial for good: played again, the stage starts at once.
TEST_F(PlayerWalkTest, TheFirstStageTeachesAClearOnItsOwnBoardThenPlaysOnByTouches)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    StageInfoDialog* dialog = openSettledStage(1, 15);
    ASSERT_NE(dialog, nullptr);
    const auto play = walk::buttonPoint(walk::findPart(dialog, "button_all_play_1"));
    ASSERT_TRUE(play.has_value()) << "the play button";
    finger.tap(*play);

    BaseDialog* talk = nullptr;
    ASSERT_TRUE(waitFor([&] { return (talk = stagetutorial::talk()) && talk->isActive(); }, 1800))
        << "the tutorial's talk over the board";
    MainWnd* wnd = shownBoard();
    ASSERT_NE(wnd, nullptr);
    QuroMatrix* board = wnd->getBoard();
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::TutorialWaitTap) << "the board is held by the tutorial";
    // The tutorial's board: the three cells the guide lights make its largest group (three kinds
    // on this board cannot all stay apart elsewhere: a few pairs stand at its edges).
    const std::set<std::pair<int, int>> lit { { 1, 2 }, { 2, 2 }, { 2, 3 } };
    std::set<std::pair<int, int>> largest;
    for (QuroGroup* group : board->getGroupList())
        if (group->getMemberCells().size() > largest.size()) {
            largest.clear();
            for (QuroCell* cell : group->getMemberCells())
                largest.insert({ cell->getLeftIndex(), cell->getRightIndex() });
        }
    EXPECT_EQ(largest, lit) << "the lit group is the tutorial board's largest";
    step(20);
    shot("tutorial_talk");

    // Its balloons are touched through; then the focus stands over the group.
    ASSERT_TRUE(waitFor([&] { return stagetutorial::talk() == nullptr && wnd->isFocusShown(); }, 900,
        [&] {
            if (stagetutorial::talk() != nullptr)
                followStageTutorial();
        }))
        << "the guide over the group after the talk";
    engine::Node* focus = wnd->getChildByName("nameFocusPlayer");
    ASSERT_NE(focus, nullptr) << "the focus on the play window";
    // Once the lit pieces stand still, on the screen: the focus over the middle of the three where
    // a finger touches them.
    step(40);
    shot("tutorial_guide");
    {
        SCOPED_TRACE("the hole over the lit group");
        std::vector<QuroBase*> litPieces;
        for (const auto& [left, right] : lit)
            litPieces.push_back(board->findMatrix(left, right)->getQuro());
        expectHoleOverPieces(litPieces);
    }
    engine::Vec2 centre;
    for (const auto& [left, right] : lit) {
        const auto at = walk::buttonPoint(board->findMatrix(left, right)->getQuro()->getButton());
        ASSERT_TRUE(at.has_value()) << left << "," << right << " takes a touch";
        centre += *at;
    }
    centre = centre / 3.0f;
    const engine::Vec2 focusAt = walk::toScreen(focus->convertToWorldSpace(engine::Vec2::ZERO));
    EXPECT_NEAR(focusAt.x, centre.x, 4.0f) << "the focus over the group's middle";
    EXPECT_NEAR(focusAt.y, centre.y, 4.0f) << "the focus over the group's middle";

    // A piece outside the group takes no tap: nothing leaves, the guide stays.
    const int moves = wnd->getHeader()->getMoveNum();
    QuroCell* outside = board->findMatrix(0, 0);
    QuroBase* outsidePiece = outside->getQuro();
    finger.tap(*walk::buttonPoint(outsidePiece->getButton()));
    step(20);
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::TutorialWaitTap) << "a tap outside the lit group";
    EXPECT_EQ(outside->getQuro(), outsidePiece);
    EXPECT_TRUE(wnd->isFocusShown());

    // The lit group takes it: its pieces go, the guide goes, no move is spent.
    QuroBase* guided = stagetutorial::guidedPiece(wnd);
    ASSERT_NE(guided, nullptr) << "a piece of the lit group takes the tap";
    // (The praise that follows comes only once the guided group's turn has run.)
    finger.tap(*walk::buttonPoint(guided->getButton()));
    step(3);
    EXPECT_FALSE(wnd->isFocusShown()) << "the guide leaves with the tap";
    ASSERT_TRUE(waitFor([&] { return (talk = stagetutorial::talk()) && talk->isActive(); }, 900))
        << "the closing talk after the turn";
    EXPECT_EQ(wnd->getHeader()->getMoveNum(), moves) << "the tutorial's tap spends no move";
    shot("tutorial_well_done");

    // Then the stage's own board, and the game with every move of the stage.
    ASSERT_TRUE(waitFor([&] { return board->isWaitTap() && wnd->isActive() && !stagetutorial::holdsThePlay(); },
        2400, [&] { followStageTutorial(); }))
        << "the game after the tutorial";
    expectFloorDrawn(board);
    EXPECT_EQ(drawnMoves(wnd), std::to_string(GameData::getInstance()->getMoveLimit())) << "every move left";
    EXPECT_EQ(GameData::getInstance()->getMovesUsed(), 0);
    EXPECT_FALSE(uirole::tutorials().isPlaying());
    const Play cleared = playOn("stage1", false);
    ASSERT_TRUE(cleared.backOnMap);
    bool won = false;
    ASSERT_TRUE(closeResult("stage1", &won));
    ASSERT_TRUE(won) << "stage 1 cleared";
    EXPECT_TRUE(TutorialInfo::getInstance()->isCleared(10201)) << "the clear ends the tutorial";
    const auto& progress = manager()->getHttpInfo()->getServer().getPlayerDatabase().playerTutorialProgressList;
    const auto row = std::find_if(progress.begin(), progress.end(), [](const auto& r) { return r->tutorialId == 10201; });
    ASSERT_NE(row, progress.end()) << "the server keeps the tutorial";
    EXPECT_EQ((*row)->status, 2) << "as finished";

    // Played again, the stage starts at once.
    StageInfoDialog* again = openSettledStage(1, 15);
    ASSERT_NE(again, nullptr);
    finger.tap(*walk::buttonPoint(walk::findPart(again, "button_all_play_1")));
    bool talked = false;
    EXPECT_TRUE(waitFor(
        [] {
            MainWnd* shown = shownBoard();
            return shown && shown->getBoard()->isWaitTap() && shown->isActive();
        },
        1800, [&] { talked = talked || stagetutorial::talk() != nullptr; }));
    EXPECT_FALSE(talked) << "no tutorial the second time";
    expectNoFaultLogged();
}

// An item lesson on the stage dialog: its step shows the lesson's item on the item's badge, and
// the item's touch leads to the lesson's next step on the same dialog (the play button), as no
// window opens for it. The lesson is added to the tutorial table as the master data would hold it.
TEST_F(PlayerWalkTest, AnItemLessonOnTheStageDialogShowsItsItemAndLeadsOnToThePlayButton)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    for (const auto& [id, type, trigger, next] : { std::array<int, 4> { 110101, 2102, 1, 110102 },
             std::array<int, 4> { 110102, 2101, 0, 0 } }) {
        auto* row = new TutorialMast();
        row->setData(id, type, trigger, 999, next);
        tutorials->tutorialMastMap.add(row);
    }
    StageInfoDialog* dialog = openSettledStage(1, 15);
    ASSERT_NE(dialog, nullptr);
    anim::Player* content = dialog->getContentPlayer();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(StageInfoDialog::getItemCommodityId(0), 301) << "the first item is the lesson's";
    anim::CustomSprite* badge = content->getPart("badge_item_2_badge_item_1");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(walk::isShown(badge)) << "a new player owns none of the item";

    dialog->startTutorial(110101);
    step(20);
    EXPECT_TRUE(walk::isShown(badge)) << "the lesson's item on the badge";
    EXPECT_EQ(walk::drawnDigits(walk::counterUnder(content->getPartPlayer("badge_item_2_badge_item_1"))), "1");
    shot("item_lesson");

    anim::CustomSprite* play = dialog->player->getPart("button_all_play_1");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->postsTapEvent);
    const auto item = walk::buttonPoint(content->getPart("button_item_item_a-1_1"));
    ASSERT_TRUE(item.has_value()) << "the item's face";
    finger.tap(*item);
    step(20);
    uirole::TutorialStep current;
    ASSERT_TRUE(uirole::tutorials().getCurrentStep(current));
    EXPECT_EQ(current.tutorialId, 110102) << "the lesson went on";
    EXPECT_TRUE(play->postsTapEvent) << "the next step, the play button's, played on the dialog";
    shot("item_lesson_next");
    uirole::tutorials().endTutorial(false);
}

// A play as a player meets its controls: the mission cut-in before the board, the pause menu's
// volume sliders moved by a finger; the volumes kept by a restart.
TEST_F(PlayerWalkTest, MissionCutInPauseSlidersAndTheirVolumesAcrossARestartFromTouchesAlone)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    AudioManager* audio = AudioManager::getInstance();
    const float bgmBefore = audio->getBgmVolume();
    const float seBefore = audio->getSeVolume();

    bool pictured = false;
    bool paused = false;
    float bgmSet = -1.0f;
    float seSet = -1.0f;
    // Pauses once; the rest of the play is the board's.
    auto act = [&](MainWnd* wnd) -> bool {
        if (!paused) {
            paused = true;
            PauseDialog* menu = nullptr;
            if (!openPauseMenu(wnd, &menu))
                return false;
            if (menu == nullptr)
                return true;
            step(20);
            // Each knob pulled left by a third of the screen: quieter than before.
            for (const char* slider : { "slider_slider_1", "slider_slider_2" }) {
                anim::CustomSprite* track = walk::findPart(menu, slider);
                anim::CustomSprite* knob = track != nullptr ? walk::findPart(track, "button") : nullptr;
                const auto at = walk::buttonPoint(knob);
                EXPECT_TRUE(at.has_value()) << slider << "'s knob";
                if (at)
                    drag(*at, engine::Vec2(at->x - W / 3.0f, at->y));
            }
            shot("pause_sliders_moved");
            bgmSet = audio->getBgmVolume();
            seSet = audio->getSeVolume();
            const auto resume = walk::dialogButtonPoint(menu, RESULT_RESUME);
            EXPECT_TRUE(resume.has_value()) << "the pause menu's resume button";
            if (resume)
                finger.tap(*resume);
            waitFor([] { return walk::onScreen<PauseDialog>() == nullptr; }, 300);
            return true;
        }
        return false;
    };

    {
        const int stage = 1;
        const std::string prefix = "stage" + std::to_string(stage);
        SCOPED_TRACE(prefix);
        StageInfoDialog* dialog = openStage(stage);
        ASSERT_NE(dialog, nullptr) << "a tap on stage " << stage << "'s button";
        step(15);
        const auto play = walk::buttonPoint(walk::findPart(dialog, "button_all_play_1"));
        ASSERT_TRUE(play.has_value());
        if (!pictured) {
            // The cut-in shows the stage's missions before the board takes taps.
            finger.tap(*play);
            const bool cutIn = waitFor(
                [] {
                    MainWnd* wnd = shownBoard();
                    anim::CustomSprite* holder
                        = wnd != nullptr ? walk::findPart(wnd, "dlg_puzzle_mission_normal_1") : nullptr;
                    return holder != nullptr && walk::isShown(holder);
                },
                2400, [this] { followStageTutorial(); });
            EXPECT_TRUE(cutIn) << "the mission cut-in at the play's start (after stage 1's lesson)";
            step(20);
            // Each of the stage's missions in a slot of its own.
            const std::size_t missions = GameData::getInstance()->getRule().getMissions().size();
            for (std::size_t i = 1; i <= missions; ++i) {
                const std::string slot = "mission_sub_null_" + std::to_string(missions) + "_" + std::to_string(i);
                anim::CustomSprite* shown = walk::findPart(shownBoard(), slot);
                EXPECT_TRUE(shown != nullptr && walk::isShown(shown)) << slot;
            }
            shot("mission_cutin");
            pictured = true;
            // The play goes on from the board as any other.
            dialog = nullptr;
        }
        const Play result = dialog != nullptr ? playStage(dialog, prefix, false, act) : playOn(prefix, false, act);
        ASSERT_TRUE(result.backOnMap) << "taps " << result.taps;
        bool cleared = false;
        ASSERT_TRUE(closeResult(prefix, &cleared));
    }
    EXPECT_TRUE(paused);
    EXPECT_LT(bgmSet, bgmBefore) << "the music slider moved";
    EXPECT_LT(seSet, seBefore) << "the effects slider moved";

    restart();
    ASSERT_TRUE(bootToMap()) << "the map after a restart";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs after a restart";
    EXPECT_NEAR(AudioManager::getInstance()->getBgmVolume(), bgmSet, 0.01f) << "the music volume after a restart";
    EXPECT_NEAR(AudioManager::getInstance()->getSeVolume(), seSet, 0.01f) << "the effects volume after a restart";
}

// Giving up is reached from the pause menu's own button, asks first, and ends the play on the map
// as a failure.
TEST_F(PlayerWalkTest, GivingUpFromThePauseMenuAsksFirstAndEndsThePlayOnTheMap)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";

    bool asked = false;
    StageInfoDialog* dialog = openStage(1);
    ASSERT_NE(dialog, nullptr);
    step(15);
    const Play result = playStage(dialog, "giveup", false, giveUpOnFirstTurn(&asked));
    EXPECT_TRUE(asked);
    ASSERT_TRUE(result.backOnMap) << "taps " << result.taps;
    shot("giveup_map");
    EXPECT_EQ(manager()->findPlayerStageStar(1).value_or(0), 0) << "a play given up clears nothing";
}

// A restart from the pause menu opens the retry stage dialog with the map's currency bar over the
// play; the play header's moves and score, read from the screen, stay as the play drew them, both
// under that dialog and in the play that follows, with no bar drawn over them or cut by the edge.
// The bar stands where the play's top buttons are: nothing of them peeks out around its plates,
// and they are drawn again as before when the dialog closes back to the pause menu.
TEST_F(PlayerWalkTest, ARestartFromThePauseMenuLeavesThePlayHeaderAsThePlayDrewIt)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";

    auto boardReady = [] {
        MainWnd* wnd = shownBoard();
        return wnd != nullptr && wnd->getBoard() && wnd->getBoard()->isWaitTap() && wnd->isActive();
    };
    // The rows from the screen's top edge down past the header's moves and score digits.
    auto headerBottom = [&](MainWnd* wnd) {
        int bottom = H;
        anim::CustomSprite* moves = walk::findPart(wnd, "num_set_center_num_moves_1");
        NumberSpriteCell* score = wnd->getHeader() != nullptr ? wnd->getHeader()->getScoreNumberCell() : nullptr;
        for (engine::Node* node : { static_cast<engine::Node*>(moves), static_cast<engine::Node*>(score) })
            if (node != nullptr)
                bottom = std::min(bottom,
                    std::max(0, static_cast<int>(std::lround(node->convertToWorldSpace(engine::Vec2::ZERO).y)) - 40));
        return bottom;
    };
    auto differingShare = [&](const testsupport::Frame& a, const testsupport::Frame& b, int bottom) {
        int differing = 0, all = 0;
        for (int y = bottom; y < H; ++y)
            for (int x = 0; x < W; ++x, ++all)
                differing += std::abs(lightness(a.at(x, y)) - lightness(b.at(x, y))) > 24 ? 1 : 0;
        return all > 0 ? static_cast<double>(differing) / all : 1.0;
    };
    // The box (x0, y0, x1, y1, world units, y up) the visible drawn nodes under a node cover.
    struct Span {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    std::function<void(engine::Node*, Span&)> spanOf = [&](engine::Node* node, Span& span) {
        if (node == nullptr || !node->isVisible())
            return;
        if (const engine::Rect r = walk::drawnBox(node); r.size.width > 0 && r.size.height > 0)
            span = { std::min(span.x0, r.getMinX()), std::min(span.y0, r.getMinY()), std::max(span.x1, r.getMaxX()),
                std::max(span.y1, r.getMaxY()) };
        for (engine::Node* child : node->getChildren())
            spanOf(child, span);
    };
    // Of the rows of a box outside a band, the share of pixels two frames draw alike.
    auto alikeOutside = [&](const testsupport::Frame& a, const testsupport::Frame& b, const Span& box, float low,
                            float high) {
        int alike = 0, all = 0;
        for (int y = static_cast<int>(std::ceil(box.y0)); y < static_cast<int>(box.y1); ++y) {
            if (y >= low - 1 && y <= high + 1)
                continue;
            for (int x = static_cast<int>(std::ceil(box.x0)) + 2; x < static_cast<int>(box.x1) - 2; ++x, ++all)
                alike += std::abs(lightness(a.at(x, y)) - lightness(b.at(x, y))) <= 24 ? 1 : 0;
        }
        return all > 0 ? static_cast<double>(alike) / all : -1.0;
    };

    StageInfoDialog* dialog = openStage(1);
    ASSERT_NE(dialog, nullptr);
    step(15);
    const auto start = walk::buttonPoint(walk::findPart(dialog, "button_all_play_1"));
    ASSERT_TRUE(start.has_value());
    finger.tap(*start);
    ASSERT_TRUE(waitFor(boardReady, 2400, [this] { followStageTutorial(); })) << "the first play's board";
    step(30);
    MainWnd* first = shownBoard();
    // The retried play is told apart by its play number: its window may reuse the freed first's
    // address.
    const int64_t firstPlay = GameData::getInstance()->getStagePlaySeq();
    const int bottom = headerBottom(first);
    ASSERT_LT(bottom, H) << "the header shows no moves or score";
    const testsupport::Frame firstDrawn = frame();
    shot("retry_first_header");
    std::vector<std::pair<std::string, Span>> topButtons;
    for (const char* name : { "button_puzzle_stop_button_p_1", "button_puzzle_info" }) {
        Span box;
        spanOf(walk::findPart(first, name), box);
        if (!box.empty())
            topButtons.emplace_back(name, box);
    }
    ASSERT_FALSE(topButtons.empty()) << "the play shows its pause button";

    PauseDialog* menu = nullptr;
    ASSERT_TRUE(openPauseMenu(first, &menu));
    ASSERT_NE(menu, nullptr);
    step(20);
    const auto restart = walk::dialogButtonPoint(menu, RESULT_RESTART);
    ASSERT_TRUE(restart.has_value()) << "the pause menu's restart button";
    finger.tap(*restart);
    StageInfoDialog* retry = nullptr;
    ASSERT_TRUE(waitFor([&] { return (retry = walk::onScreen<StageInfoDialog>()) && retry->isActive(); }, 300))
        << "the retry stage dialog after a touch on restart";
    step(15);
    shot("retry_dialog");
    MapHeaderUI* bar = walk::onScreen<MapHeaderUI>();
    ASSERT_NE(bar, nullptr) << "the retry dialog shows the currency bar";
    // The mission's picture may have turned meanwhile; a bar over the header changes far more.
    const testsupport::Frame underRetry = frame();
    EXPECT_LT(differingShare(firstDrawn, underRetry, bottom), 0.05) << "the header under the retry dialog";
    Span plates;
    for (engine::Node* child : bar->getChildren())
        if (auto* barPlayer = dynamic_cast<anim::Player*>(child))
            spanOf(barPlayer->getPart("ui_map_header_base_1"), plates);
    ASSERT_FALSE(plates.empty()) << "the currency bar's plates";
    for (const auto& [name, box] : topButtons) {
        if (box.y1 <= plates.y0 || box.y0 >= plates.y1)
            continue;
        // Where the button reaches past the plates, the play's ground shows, not the button.
        const double alike = alikeOutside(firstDrawn, underRetry, box, plates.y0, plates.y1);
        if (alike >= 0) {
            EXPECT_LT(alike, 0.2) << name << " peeks out around the currency bar under the retry dialog";
        }
    }

    // Closed, the dialog goes back to the pause menu, over the play's buttons drawn as before.
    const auto closeRetry = walk::buttonPoint(walk::findPart(retry, "button_common_close_1"));
    ASSERT_TRUE(closeRetry.has_value()) << "the retry dialog's close button";
    finger.tap(*closeRetry);
    ASSERT_TRUE(waitFor([&] { return (menu = walk::onScreen<PauseDialog>()) && menu->isActive(); }, 300))
        << "the pause menu after the retry dialog is closed";
    step(20);
    EXPECT_EQ(walk::onScreen<MapHeaderUI>(), nullptr) << "the currency bar goes with the retry dialog";
    const testsupport::Frame paused = frame();
    for (const auto& [name, box] : topButtons)
        EXPECT_GT(alikeOutside(firstDrawn, paused, box, 0, -1), 0.9) << name << " under the pause menu";
    const auto restartAgain = walk::dialogButtonPoint(menu, RESULT_RESTART);
    ASSERT_TRUE(restartAgain.has_value()) << "the pause menu's restart button";
    finger.tap(*restartAgain);
    ASSERT_TRUE(waitFor([&] { return (retry = walk::onScreen<StageInfoDialog>()) && retry->isActive(); }, 300))
        << "the retry stage dialog after a second touch on restart";
    step(15);

    const auto again = walk::buttonPoint(walk::findPart(retry, "button_all_play_1"));
    ASSERT_TRUE(again.has_value()) << "the retry dialog's play button";
    finger.tap(*again);
    // Stage 1 not yet cleared, its lesson comes again before the retried play.
    ASSERT_TRUE(waitFor([&] { return boardReady() && GameData::getInstance()->getStagePlaySeq() != firstPlay; }, 2400,
        [this] { followStageTutorial(); }))
        << "the retried play's board";
    step(30);
    shot("retry_second_header");
    EXPECT_EQ(walk::onScreen<MapHeaderUI>(), nullptr) << "the map's currency bar is left on the play";
    // Both plays start with the same moves and no score.
    EXPECT_LT(differingShare(firstDrawn, frame(), bottom), 0.05) << "the retried play's header";
}

// A returning player who has cleared the first eight stages (the save the server keeps) finds the
// gacha and the character list open: draws a character with the points given at start, drags it
// into the deck, and in the next play deleting pieces fills its gauge until its button lights up
// and its skill is used by touches, drawn from the play's preloaded projects.
TEST_F(PlayerWalkTest, AReturningPlayerDrawsACharacterDecksItAndUsesItsSkillFromTouches)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    {
        InsideServer& server = manager()->getHttpInfo()->getServer();
        ServerPlayerDatabase& database = server.getPlayerDatabase();
        ASSERT_NE(database.player, nullptr);
        database.player->clearedStageId = 8;
        ASSERT_TRUE(server.savePlayerData(server.getNow()));
    }
    restart();
    ASSERT_TRUE(bootToMap()) << "the map after a restart";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs after a restart";

    auto tapNamed = [&](engine::Node* root, const char* name) {
        const auto point = walk::buttonPoint(walk::findPart(root, name));
        EXPECT_TRUE(point.has_value()) << name;
        if (point)
            finger.tap(*point);
        return point.has_value();
    };
    // The gacha from the map's footer; the first gacha's point draw through its confirmation.
    ASSERT_TRUE(tapNamed(shownMap(), "button_all_foot_gacha_1"));
    GachaWnd* gacha = nullptr;
    ASSERT_TRUE(waitFor([&] { return (gacha = walk::onScreen<GachaWnd>()) && gacha->isActive(); }, 1500));
    step(20);
    shot("gacha");
    ASSERT_TRUE(tapNamed(gacha->getCurrentPagePlayer(), "button_gacha_gachapo_act_1"));
    GachaConfirmDialog* confirm = nullptr;
    ASSERT_TRUE(waitFor([&] { return (confirm = walk::onScreen<GachaConfirmDialog>()) && confirm->isActive(); }, 300));
    ASSERT_TRUE(tapNamed(confirm, "button_common_ok_1"));
    GachaResultNewDialog* drawn = nullptr;
    ASSERT_TRUE(waitFor([&] { return (drawn = walk::onScreen<GachaResultNewDialog>()) && drawn->isActive(); }, 1500));
    EXPECT_TRUE(manager()->isTutorialCleared(70301)) << "the gacha tutorial ended";
    step(30);
    shot("gacha_result");
    ASSERT_TRUE(tapNamed(drawn, "button_common_close2_1"));
    // Closing the result reloads the lineup before the window takes touches again.
    ASSERT_TRUE(waitFor([&] { return walk::onScreen<GachaResultNewDialog>() == nullptr && gacha->isActive(); }, 900));
    step(30);
    shot("gacha_after");
    ASSERT_TRUE(tapNamed(gacha, "button_zqlist_close_s"));
    ASSERT_TRUE(waitFor([] { return shownMap() != nullptr; }, 1500)) << "the map after the gacha";
    ASSERT_TRUE(closeArrivalDialogs());
    std::vector<int32_t> owned;
    for (const auto& entry : PlayerInfo::getPlayerData()->getPlayerQuroMap())
        owned.push_back(entry.first);
    ASSERT_EQ(owned.size(), 1u) << "one character drawn";

    // The character list from the footer: the drawn character held and dropped on the first seat.
    ASSERT_TRUE(tapNamed(shownMap(), "button_all_foot_quro_1"));
    QuroListWnd* list = nullptr;
    ASSERT_TRUE(waitFor([&] { return (list = walk::onScreen<QuroListWnd>()) && list->isActive(); }, 1500));
    step(20);
    Quro* piece = nullptr;
    for (const auto& half : list->getQuroBook()->getHalves())
        for (Quro* candidate : half->getPieces())
            if (candidate->getQuroId() == owned.front())
                piece = candidate;
    ASSERT_NE(piece, nullptr) << "the drawn character in the book";
    anim::CustomSprite* seat = walk::findPart(list, "otomoset_ro_1");
    seat = seat != nullptr ? walk::findPart(seat, "scale_1") : nullptr;
    ASSERT_NE(seat, nullptr);
    const engine::Vec2 from = walk::toScreen(piece->convertToWorldSpace(engine::Vec2::ZERO));
    const engine::Vec2 to = walk::toScreen(seat->convertToWorldSpace(engine::Vec2::ZERO));
    // A hold of a third of a second lifts a copy that follows the finger.
    finger.down(from);
    step(10);
    finger.move(from + engine::Vec2(4, -4));
    step();
    drag(from + engine::Vec2(4, -4), to);
    shot("deck");
    ASSERT_EQ(PlayerInfo::getPlayerData()->getMyQuroIdList(), owned) << "the drawn character in the deck";
    ASSERT_TRUE(tapNamed(list, "button_zqlist_close"));
    step(30);
    shot("team_closing");
    ASSERT_TRUE(waitFor([] { return shownMap() != nullptr; }, 1500)) << "the map after the list";
    ASSERT_TRUE(closeArrivalDialogs());

    // Until the button lights up, the player deletes the deck character's biggest group: only its
    // own pieces charge its gauge.
    const int deckQuro = owned.front();
    int deckTaps = 0;
    auto act = [this, deckQuro, &deckTaps](MainWnd* wnd) {
        if (skillUsed)
            return false;
        if (useLitSkill(wnd))
            return true;
        QuroBase* best = nullptr;
        std::size_t bestSize = 1;
        for (QuroCell* cell : wnd->getBoard()->getCellList()) {
            QuroBase* own = cell->getQuro();
            QuroGroup* group
                = own != nullptr && own->getQuroId() == deckQuro ? wnd->getBoard()->findQuroGroup(cell) : nullptr;
            if (group != nullptr && own->getButton() != nullptr && group->getMemberCells().size() > bestSize) {
                bestSize = group->getMemberCells().size();
                best = own;
            }
        }
        const auto point = best != nullptr ? walk::buttonPoint(best->getButton()) : std::nullopt;
        if (!point)
            return false;
        finger.tap(*point);
        ++deckTaps;
        step(5);
        return true;
    };
    for (int stage = 1; stage <= 5 && !skillUsed; ++stage) {
        const std::string prefix = "stage" + std::to_string(stage);
        SCOPED_TRACE(prefix);
        StageInfoDialog* dialog = openStage(stage);
        ASSERT_NE(dialog, nullptr) << "a tap on stage " << stage << "'s button";
        step(15);
        skillRefusedThisPlay = false;
        const Play result = playStage(dialog, prefix, false, act);
        ASSERT_TRUE(result.backOnMap) << "taps " << result.taps;
        bool cleared = false;
        ASSERT_TRUE(closeResult(prefix, &cleared));
    }
    EXPECT_TRUE(skillReady) << "the gauge never lit the deck's button in five plays: " << deckTaps
                            << " groups of character " << deckQuro << " deleted, gauge at "
                            << PlayerInfo::getPlayerData()->getActiveSkillPoint();
    EXPECT_TRUE(skillUsed) << "the skill never ended after its touches";
    // The character's face in the skill panel keeps its size through a skill (the lit panel
    // draws it somewhat larger; the fault left a dot).
    EXPECT_GT(faceWidthBeforeSkill, 20.0f) << "the face in the lit panel";
    EXPECT_GT(faceWidthAfterSkill, faceWidthBeforeSkill * 0.5f)
        << "the face drawn " << faceWidthAfterSkill << " wide after the skill, " << faceWidthBeforeSkill << " before";
}


// The first boss stage as a player with one character in the team meets it: the stage dialog's
// team, its no-skill word, the missions and the bosses each in a place of its own.
TEST_F(PlayerWalkTest, TheBossStageDialogShowsTheTeamTheBossesAndTheMissionsApart)
{
    StageInfoDialog* dialog = openStageOnTheBossMap(9, 20);
    ASSERT_NE(dialog, nullptr);
    shot("stage9_dialog");
    anim::Player* content = nullptr;
    for (const char* name : { "dlg_stage_prepare_boss", "dlg_stage_prepare_boss_2" })
        if (anim::Player* candidate = dialog->player->getPartPlayer(name); candidate && walk::isShown(candidate))
            content = candidate;
    ASSERT_NE(content, nullptr) << "the boss stage's content";
    auto drawnAt = [&](const char* name) {
        engine::Rect box;
        anim::CustomSprite* part = content->getPart(name);
        if (part != nullptr && walk::isShown(part))
            gatherPictures(part, box);
        return box;
    };
    // The team's place with its character and its no-skill word, the two bosses, the first two
    // missions and the score's words: each drawn, and none over another.
    const std::vector<const char*> names = { "ch_dummy_1", "ui_badge_noskill_1", "ui_dummy_boss", "ui_dummy_boss_2", "mission_sub_null_4_1", "mission_sub_null_4_2", "ui_txt_result_bestscore",
        "ui_txt_result_worldrank", "ui_txt_prepare_flag" };
    std::vector<engine::Rect> boxes;
    // The second boss comes only on a fully flagged map, and only there is it drawn.
    const bool secondBoss = ClientState::services()->isMapAllFlaggedForMode(9);
    for (const char* name : names) {
        boxes.push_back(drawnAt(name));
        if (std::string(name) == "ui_dummy_boss_2" && !secondBoss)
            EXPECT_EQ(boxes.back().size.width, 0.0f) << name << " is drawn on a map not fully flagged";
        else
            EXPECT_GT(boxes.back().size.width, 10.0f) << name << " is drawn";
    }
    for (std::size_t a = 0; a < names.size(); ++a)
        for (std::size_t b = a + 1; b < names.size(); ++b)
            EXPECT_FALSE(boxes[a].intersectsRect(boxes[b])) << names[a] << " and " << names[b] << " over each other";
}

// The boss stage played after another stage in the same run: the boss stands drawn on its
// first board, and no animation the play needs is missing.
TEST_F(PlayerWalkTest, TheBossIsDrawnWhenItsStageFollowsAnotherInTheSameRun)
{
    StageInfoDialog* first = openStageOnTheBossMap(8, 15);
    ASSERT_NE(first, nullptr);
    bool asked = false;
    const Play before = playStage(first, "stage8", false, giveUpOnFirstTurn(&asked));
    ASSERT_TRUE(before.backOnMap) << "stage 8 given up";
    ASSERT_TRUE(closeArrivalDialogs());

    StageInfoDialog* dialog = openSettledStage(9, 15);
    ASSERT_NE(dialog, nullptr);
    const auto start = walk::buttonPoint(walk::findPart(dialog, "button_all_play_1"));
    ASSERT_TRUE(start.has_value()) << "the stage dialog's play button";
    finger.tap(*start);
    ASSERT_TRUE(waitFor(
        [] {
            MainWnd* wnd = shownBoard();
            return wnd && wnd->getBoard() && wnd->getBoard()->isWaitTap() && wnd->isActive();
        },
        1200))
        << "stage 9's board never waited for a tap";
    step(10);
    shot("stage9_board");
    QuroCell* bossCell = shownBoard()->getBoard()->getBossCell();
    ASSERT_TRUE(bossCell != nullptr && bossCell->getBoss() != nullptr) << "no boss stands on stage 9's board";
    engine::Rect boss;
    gatherPictures(bossCell->getBoss(), boss);
    // It stands over its cells: far wider than one piece.
    EXPECT_GT(boss.size.width, 120.0f) << "the boss drawn " << boss.size.width << " wide";
    EXPECT_GT(boss.size.height, 80.0f) << "the boss drawn " << boss.size.height << " high";
    // Given up in turn, back to the map, where the play's pictures are let go.
    bool askedAgain = false;
    EXPECT_TRUE(giveUpFromPause(shownBoard(), &askedAgain));
    EXPECT_TRUE(waitFor([] { return shownMap() != nullptr; }, 1500)) << "the map after stage 9 given up";
    expectNoFaultLogged();
}

// A new player meets the footer locked until the play unlocks it; once stage 7 is
// cleared the map leads the player by touches: the draw button, lit and pointed at, opens the
// gacha, whose first draw gives a character; the team button then opens the character list; the
// map follows a drag and the wheel. No touch on the footer reaches the stage under it.
TEST_F(PlayerWalkTest, PastStageSevenTheMapLeadsToTheGachaAndTheTeamAndScrolls)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    // The map however far it is scrolled (the walk's map check wants the first area built).
    auto map = [] {
        MapScene* scene = walk::onScreen<MapScene>();
        return scene != nullptr ? dynamic_cast<MapWndNormal*>(scene->getWnd()) : nullptr;
    };
    auto footerPart = [&map](const char* name) { return walk::findPart(map()->footerPlayer, name); };
    auto offset = [&map] { return map()->scrollView->getContentOffset().y; };
    auto tapNamed = [&](engine::Node* root, const char* name) {
        const auto point = walk::buttonPoint(walk::findPart(root, name));
        EXPECT_TRUE(point.has_value()) << name;
        if (point)
            finger.tap(*point);
        return point.has_value();
    };
    for (const char* locked : { "button_all_foot_quro_1", "button_all_foot_gacha_1", "button_all_foot_otoku_1" }) {
        anim::CustomSprite* button = footerPart(locked);
        ASSERT_NE(button, nullptr) << locked;
        EXPECT_FALSE(button->isButtonEnabled()) << locked << " before stage 7";
        tapNamed(shownMap(), locked);
        step(30);
        EXPECT_EQ(walk::topDialog(), nullptr) << "a tap on the locked " << locked << " opened something";
        EXPECT_EQ(walk::onScreen<GachaWnd>(), nullptr);
        EXPECT_EQ(walk::onScreen<QuroListWnd>(), nullptr);
    }
    shot("footer_locked");

    {
        InsideServer& server = manager()->getHttpInfo()->getServer();
        ServerPlayerDatabase& database = server.getPlayerDatabase();
        ASSERT_NE(database.player, nullptr);
        for (int stage = 1; stage <= 7; ++stage) {
            auto record = std::make_unique<ServerPlayerStageEntity>();
            record->playerId = database.player->playerId;
            record->stageId = stage;
            record->score = 10000;
            record->star = 3;
            database.playerStageList.push_back(std::move(record));
        }
        database.player->clearedStageId = 7;
        ASSERT_TRUE(server.savePlayerData(server.getNow()));
    }
    restart();
    ASSERT_TRUE(bootToMap()) << "the map after a restart";
    auto withoutSpaces = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    };
    auto wordsOf = [](TutorialQurogamiDialog* talk) {
        std::string shown;
        for (engine::Label* line : talk->getLines())
            if (walk::isShown(line))
                shown += line->getString();
        return shown;
    };
    const engine::Vec2 middle = walk::toScreen(engine::Vec2(W / 2.0f, H / 2.0f));
    // The draw's lesson talks first, its words over the map, which takes no touch meanwhile: the
    // draw button the talk shows does nothing until the talk is closed.
    TutorialQurogamiDialog* mapTalk = nullptr;
    ASSERT_TRUE(waitFor([&] { return (mapTalk = walk::onScreen<TutorialQurogamiDialog>()) && mapTalk->isActive(); }, 900))
        << "no words on the map after stage 7";
    const TutorialTextMast* lesson = TutorialInfo::getInstance()->getText(70301, 0);
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(waitFor([&] { return mapTalk->getShownLetters() == mapTalk->getLetterCount(); }, 600));
    step(30);
    shot("gacha_lesson_talk");
    EXPECT_EQ(withoutSpaces(wordsOf(mapTalk)), withoutSpaces(lesson->text));
    EXPECT_FALSE(map()->isActive()) << "the map under the talk";
    ASSERT_TRUE(tapNamed(shownMap(), "button_all_foot_gacha_1"));
    step(60);
    EXPECT_EQ(walk::onScreen<GachaWnd>(), nullptr) << "the draw button acted under the talk";
    for (int i = 0; i < 4 && walk::onScreen<TutorialQurogamiDialog>() != nullptr; ++i) {
        finger.tap(middle);
        step(20);
    }
    ASSERT_TRUE(waitFor([] { return walk::onScreen<TutorialQurogamiDialog>() == nullptr; }, 300)) << "the talk stays";
    ASSERT_TRUE(waitFor([&] { return map()->isActive() && map()->isFocusShown(); }, 900))
        << "after the talk the map is active and points at the draw button";
    // The hand comes a second after the veil.
    step(45);
    shot("gacha_tutorial");
    expectFocusDrawnOn(footerPart("button_all_foot_gacha_1"), true, "the map's draw button");
    ASSERT_TRUE(footerPart("button_all_foot_gacha_1")->isButtonEnabled());
    ASSERT_TRUE(tapNamed(shownMap(), "button_all_foot_gacha_1"));
    GachaWnd* gacha = nullptr;
    ASSERT_TRUE(waitFor([&] { return (gacha = walk::onScreen<GachaWnd>()) && gacha->isActive(); }, 1500))
        << "the gacha after the pointed draw button";
    // The gacha points at its gacha-point draw, then its confirmation talks and points at its
    // own draw button; the draw follows its tap.
    ASSERT_TRUE(waitFor([&] { return gacha->isFocusShown(); }, 300)) << "nothing points at the gacha's draw";
    step(40);
    shot("gacha_pointed");
    anim::CustomSprite* draw = walk::findPart(gacha->getPagePlayer(0), "button_gacha_gachapo_act_1");
    expectFocusDrawnOn(draw, true, "the gacha's draw button");
    const auto drawPoint = walk::buttonPoint(draw);
    ASSERT_TRUE(drawPoint.has_value());
    finger.tap(*drawPoint);
    GachaConfirmDialog* confirm = nullptr;
    TutorialQurogamiDialog* talk = nullptr;
    ASSERT_TRUE(waitFor([&] { return (talk = walk::onScreen<TutorialQurogamiDialog>()) && talk->isActive(); }, 600))
        << "no words on the gacha's confirmation";
    confirm = walk::onScreen<GachaConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    anim::CustomSprite* ok = walk::findPart(confirm, "button_common_ok_1");
    for (int seq = 0;; ++seq) {
        const TutorialTextMast* words = TutorialInfo::getInstance()->getText(70303, seq);
        if (words == nullptr)
            break;
        // The balloon types its words; a tap shows the rest at once, the next tap moves on.
        ASSERT_TRUE(waitFor([&] { return talk->isActive() && talk->getBalloonNumber() == seq; }, 300)) << seq;
        step(10);
        EXPECT_GT(talk->getShownLetters(), 0) << "balloon " << seq << " types nothing";
        finger.tap(middle);
        step(2);
        EXPECT_EQ(talk->getShownLetters(), talk->getLetterCount()) << "balloon " << seq;
        EXPECT_EQ(withoutSpaces(wordsOf(talk)), withoutSpaces(words->text)) << "balloon " << seq;
        if (seq == 0) {
            step(30);
            shot("gacha_confirm_talk");
            expectFocusDrawnOn(ok, false, "the confirmation's draw button under the talk");
        }
        finger.tap(middle);
        step(5);
    }
    ASSERT_TRUE(waitFor([&] { return walk::onScreen<TutorialQurogamiDialog>() == nullptr; }, 300)) << "the talk stays";
    ASSERT_TRUE(waitFor([&] { return confirm->isActive() && gacha->isFocusShown(); }, 300))
        << "nothing points at the confirmation's draw button";
    step(40);
    shot("gacha_confirm_pointed");
    expectFocusDrawnOn(ok, true, "the confirmation's draw button");
    EXPECT_FALSE(manager()->isTutorialCleared(70301)) << "the gacha tutorial ended before its draw";
    ASSERT_TRUE(tapNamed(confirm, "button_common_ok_1"));
    GachaResultNewDialog* drawn = nullptr;
    ASSERT_TRUE(waitFor([&] { return (drawn = walk::onScreen<GachaResultNewDialog>()) && drawn->isActive(); }, 1500));
    ASSERT_TRUE(tapNamed(drawn, "button_common_close2_1"));
    ASSERT_TRUE(waitFor([&] { return walk::onScreen<GachaResultNewDialog>() == nullptr && gacha->isActive(); }, 900));
    step(30);
    shot("gacha_drawn");
    ASSERT_TRUE(tapNamed(gacha, "button_zqlist_close_s"));
    const bool back = waitFor([] { return shownMap() != nullptr; }, 1500);
    shot("after_gacha");
    ASSERT_TRUE(back) << "the map after the gacha";
    ASSERT_TRUE(closeArrivalDialogs());
    EXPECT_EQ(PlayerInfo::getPlayerData()->getPlayerQuroMap().size(), 1u) << "one character drawn";

    // The map follows a finger pulled down, and a wheel turned back.
    ASSERT_TRUE(waitFor([&map] { return map()->isActive(); }, 600)) << "the map after the gacha takes no touches";
    const float before = offset();
    drag(walk::toScreen(engine::Vec2(375, 900)), walk::toScreen(engine::Vec2(375, 500)));
    const float dragged = offset();
    EXPECT_LT(dragged, before - 100.0f) << "the map after a drag";
    step(60);
    shot("map_dragged");
    engine::EventMouse wheel(engine::EventMouse::MouseEventType::MOUSE_SCROLL);
    wheel.setScrollData(0, 1);
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 mapMiddle
        = director->convertToUI(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    wheel.setCursorPosition(mapMiddle.x, mapMiddle.y);
    const float glided = offset();
    director->getEventDispatcher()->dispatchEvent(&wheel);
    EXPECT_FLOAT_EQ(offset(), std::min(0.0f, glided + MapBaseWnd::kWheelStep)) << "the map after a wheel notch";

    // The team button, open now that a character is drawn, shows the character list.
    ASSERT_TRUE(footerPart("button_all_foot_quro_1")->isButtonEnabled()) << "the team button after the gacha";
    ASSERT_TRUE(tapNamed(map(), "button_all_foot_quro_1"));
    QuroListWnd* list = nullptr;
    ASSERT_TRUE(waitFor([&] { return (list = walk::onScreen<QuroListWnd>()) && list->isActive(); }, 1500))
        << "the character list from the team button";
    step(20);
    shot("team");
}

// The road as one player walks it from a new home: every stage of every map in order, the boss
// stage through its boss, by touches, each clear read in the embedded server's record of the
// player.
constexpr std::uint32_t kRoadSeed = 1;
// Past the first map each map waits behind a barrier. With no friends to send keys, a new player
// opens it with rubies: the gift box's welcome rubies pay for it.
constexpr int kRoadMaps[] = { 1, 2, 3 };
constexpr int kRoadTries = 3;
// The rubies a gift box row carries.
constexpr int kRubyGift = 512;

class WholeRoad : public PlayerWalkTest {
protected:
    void SetUp() override
    {
        PlayerWalkTest::SetUp();
        // A seed whose boards a greedy player clears stage by stage, the boss stage too; the
        // plays draw from a stream of their own, which nothing timed by frames takes from, so
        // every run deals the same boards.
        engine::setRandomSeed(kRoadSeed);
        engine::setPlayRandomSeed(kRoadSeed);
    }
    void TearDown() override
    {
        engine::setPlayRandomSeed(std::nullopt);
        PlayerWalkTest::TearDown();
    }
    // Where a button of the map stands once the map has been dragged to bring it into the
    // middle of the screen; none when the map or the button is not there. The map builds only
    // the areas near the view: a button of an area not yet built lies further on, up the map.
    std::optional<engine::Vec2> dragIntoView(const std::function<anim::CustomSprite*(MapWndNormal*)>& button)
    {
        for (int drags = 0; drags < 16; ++drags) {
            MapWndNormal* map = shownMap();
            if (map == nullptr)
                return std::nullopt;
            const auto point = walk::buttonPoint(button(map));
            if (point && walk::isOnScreen(*point) && point->y > H * 0.2f && point->y < H * 0.8f)
                return point;
            // The map moves with the finger: a button above the screen comes down with a pull
            // down. The finger rests before it lifts: a map let go gliding runs past the button.
            const engine::Vec2 middle = walk::toScreen(engine::Vec2(W / 2.0f, H / 2.0f));
            const float pull = point ? std::clamp(middle.y - point->y, -H * 0.3f, H * 0.3f) : H * 0.3f;
            drag(middle, middle + engine::Vec2(0, pull), true);
            step(15);
        }
        return std::nullopt;
    }

    // The stage's button on the map page of its map, touched where the map shows it. A button
    // still playing its opening takes no touch: a player touches it again a moment later.
    StageInfoDialog* openRoadStage(int mapId, int slot)
    {
        const std::string name = "button_stage_" + std::to_string(slot);
        const auto button = [mapId, &name](MapWndNormal* map) -> anim::CustomSprite* {
            const auto nodes = map->getAreaNodes().find(mapId);
            return nodes != map->getAreaNodes().end() ? nodes->second.page->getPart(name) : nullptr;
        };
        for (int touches = 0; touches < 4; ++touches) {
            const auto point = dragIntoView(button);
            if (!point)
                return nullptr;
            // Whatever came of the touch is waited for, not touched over.
            if (tapStageButton(*point, 45) != nullptr || touches == 3 || walk::onScreen<StageInfoDialog>() != nullptr
                || walk::findNode<LoadingDialog>(walk::runningScene()) != nullptr || walk::topDialog() != nullptr)
                return waitForStageDialog(300);
        }
        return nullptr;
    }

    // A part touched where it is drawn, when it takes touches; true when it did.
    bool tapPart(engine::Node* root, const char* name)
    {
        anim::CustomSprite* part = walk::findPart(root, name);
        const auto point = part != nullptr && part->isButtonEnabled() ? walk::buttonPoint(part) : std::nullopt;
        if (point)
            finger.tap(*point);
        return point.has_value();
    }

    // The dialog of that kind once it is the one on top and takes touches; null when it did not come.
    template <class Dialog> Dialog* waitForTop(int budget = 600)
    {
        Dialog* dialog = nullptr;
        waitFor(
            [&] {
                dialog = dynamic_cast<Dialog*>(walk::topDialog());
                return dialog != nullptr && walk::findNode<LoadingDialog>(walk::runningScene()) == nullptr;
            },
            budget);
        if (dialog != nullptr)
            step(20);
        return dialog;
    }

    static ServerPlayerEntity& serverPlayer()
    {
        return *manager()->getHttpInfo()->getServer().getPlayerDatabase().player;
    }
    // The rubies the embedded server's record holds for the player, free and paid.
    static int serverRubies()
    {
        const ServerPlayerEntity& me = serverPlayer();
        return me.freeRuby + me.iosRuby + me.androidRuby;
    }
    // The rubies waiting in the player's gift box in the server's record.
    static int rubiesInTheGiftBox()
    {
        int rubies = 0;
        for (const auto& gift : manager()->getHttpInfo()->getServer().getPlayerDatabase().playerGiftboxList)
            if (gift->commodityId == kRubyGift)
                rubies += gift->number;
        return rubies;
    }

    // A part touched, then the dialog of that kind on top; null when either fails.
    template <class Dialog> Dialog* tapForTop(engine::Node* root, const char* name)
    {
        return tapPart(root, name) ? waitForTop<Dialog>() : nullptr;
    }

    // The gift box opened from the map's footer and everything it holds received by its Receive
    // all, then closed; true when the map stands again.
    bool receiveTheGiftBox()
    {
        MapWndNormal* map = shownMap();
        GiftListDialog* box = map != nullptr ? tapForTop<GiftListDialog>(map->footerPlayer, "button_all_foot_gift_1") : nullptr;
        if (box == nullptr)
            return false;
        shot("giftbox");
        auto* ask = tapForTop<GiftAskGetAllDialog>(box, "button_all_get_all");
        auto* got = ask != nullptr ? tapForTop<GiftGetAllDialog>(ask, "button_common_ok_1") : nullptr;
        if (got == nullptr)
            return false;
        shot("giftbox_received");
        box = tapForTop<GiftListDialog>(got, "button_common_close2_1");
        if (box == nullptr || !tapPart(box, "button_common_close2_1"))
            return false;
        return waitFor([] { return shownMap() != nullptr && shownMap()->isActive(); }, 600);
    }

    // The barrier before the map: its sign touched, and the map bought with rubies in the unlock
    // dialog, the gift box's rubies received first when those held fall short; or, when every
    // stage before holds three flags, the bridge built for nothing. Checks that the rubies go
    // down by the price (or stay) and the map's first stage becomes the one to play.
    void openTheMap(int mapId, int firstStage)
    {
        SCOPED_TRACE("the barrier before map " + std::to_string(mapId));
        const int price = MapUnlockDialog::getRubyPrice();
        ASSERT_GT(price, 0) << "the ruby unlock's price";
        if (serverRubies() < price && !PlayerInfo::getPlayerData()->isMapAllFlagged(mapId - 1)) {
            const int waiting = rubiesInTheGiftBox();
            const int before = serverRubies();
            ASSERT_GE(before + waiting, price) << "rubies held and waiting in the gift box";
            ASSERT_TRUE(receiveTheGiftBox()) << "the gift box received by touches";
            EXPECT_EQ(serverRubies(), before + waiting) << "the gift box's rubies";
            EXPECT_EQ(rubiesInTheGiftBox(), 0);
        }
        const int before = serverRubies();
        const auto sign = dragIntoView([mapId](MapWndNormal* map) {
            const auto nodes = map->getAreaNodes().find(mapId);
            return nodes != map->getAreaNodes().end() && nodes->second.sign != nullptr
                ? nodes->second.sign->getPart("button_hitarea")
                : nullptr;
        });
        ASSERT_TRUE(sign.has_value()) << "the barrier's sign on the map";
        finger.tap(*sign);
        BaseDialog* shown = waitForTop<BaseDialog>();
        shot("map" + std::to_string(mapId) + "_unlock");
        const bool byFlags = dynamic_cast<CompUnlockDialog*>(shown) != nullptr;
        if (byFlags) {
            // Every stage of the map before holds its three flags: the bridge is built for free.
            ASSERT_TRUE(tapPart(shown, "button_all_bridge_1")) << "the completed barrier's bridge button";
        } else {
            auto* unlock = dynamic_cast<MapUnlockDialog*>(shown);
            ASSERT_NE(unlock, nullptr) << "the unlock dialog after a touch on the sign";
            ASSERT_TRUE(tapPart(unlock, "button_num_ruby_change_2")) << "the unlock dialog's ruby button";
            RubyUnlockDialog* ask = waitForTop<RubyUnlockDialog>();
            ASSERT_NE(ask, nullptr) << "the ruby unlock's question";
            ASSERT_TRUE(tapPart(ask, "button_common_ok_2"));
        }
        // The bridge is built and the clouds go before the map takes touches again.
        ASSERT_TRUE(waitFor(
            [mapId] {
                return shownMap() != nullptr && shownMap()->isActive() && walk::topDialog() == nullptr
                    && serverPlayer().lastUnlockedNormalMapId == mapId;
            },
            1800))
            << "the map opened";
        shot("map" + std::to_string(mapId) + "_opened");
        EXPECT_EQ(serverRubies(), byFlags ? before : before - price) << "the rubies after the unlock";
        EXPECT_EQ(serverPlayer().progressStageId, firstStage) << "the stage to play next";
        EXPECT_TRUE(PlayerInfo::getPlayerData()->isStageOpen(firstStage));
    }

    // The lessons the road starts, followed as their words and pointers ask: a talk is tapped on,
    // the draw lesson's pointed buttons are touched in turn; and a notice that closes on any
    // touch is touched. True when it touched something.
    bool followLesson()
    {
        if (auto* talk = walk::onScreen<TutorialQurogamiDialog>(); talk && talk->isActive()) {
            finger.tap(walk::toScreen(engine::Vec2(W / 2.0f, H / 2.0f)));
            return true;
        }
        // The companion mission's reward notice has no button: a touch anywhere closes it.
        if (auto* reward = dynamic_cast<OtomoMissionRewardGetDialog*>(walk::topDialog()); reward && !reward->isClosing()) {
            finger.tap(walk::toScreen(engine::Vec2(W / 2.0f, H / 2.0f)));
            return true;
        }
        if (auto* drawn = walk::onScreen<GachaResultNewDialog>(); drawn && drawn->isActive())
            return tapPart(drawn, "button_common_close2_1");
        if (auto* confirm = walk::onScreen<GachaConfirmDialog>(); confirm && confirm->isActive())
            return tapPart(confirm, "button_common_ok_1");
        if (auto* gacha = walk::onScreen<GachaWnd>(); gacha && gacha->isActive())
            return gacha->isFocusShown() ? tapPart(gacha->getPagePlayer(0), "button_gacha_gachapo_act_1")
                                         : tapPart(gacha, "button_zqlist_close_s");
        MapWndNormal* map = shownMap();
        if (map == nullptr)
            return false;
        if (!manager()->isTutorialCleared(70301))
            return map->isActive() && map->isFocusShown() && tapPart(map->footerPlayer, "button_all_foot_gacha_1");
        // The later lessons point at a map button (the daily missions): the finger goes where
        // the focus's hole is.
        std::vector<anim::Player*> players;
        walk::findNodes<anim::Player>(walk::runningScene(), players);
        for (anim::Player* focus : players)
            if (focus->getName() == "nameFocusPlayer" && focus->getParent() != nullptr) {
                const engine::Vec2 hole = walk::toScreen(focus->getParent()->convertToWorldSpace(focus->getPosition()));
                if (!walk::isOnScreen(hole))
                    return false;
                finger.tap(hole);
                return true;
            }
        return false;
    }

    // The embedded server's record of the stage for the player: its flags, 0 when none.
    static int serverStars(int stageId)
    {
        InsideServer& server = manager()->getHttpInfo()->getServer();
        for (const auto& row : server.getPlayerDatabase().playerStageList)
            if (row->stageId == stageId)
                return row->star;
        return 0;
    }

    // The tap a player aims at the clear: a group that hits the boss, a super piece, then the
    // group with the most pieces the missions still count, then the biggest; true when it
    // touched one. The window walk plays the boss stage and stages 11 and 12 by the same rule,
    // one table of weights for both (tests/support/tap-order.txt).
    bool tapTowardTheClear(MainWnd* wnd)
    {
        QuroMatrix* board = wnd->getBoard();
        QuroCell* bossCell = board->getBossCell();
        QuroBoss* boss = bossCell != nullptr ? bossCell->getBoss() : nullptr;
        const GameData* game = GameData::getInstance();
        // The characters the missions still count, each with the pieces it still needs.
        std::map<int, int> counted;
        const auto& missions = game->getRule().getMissions();
        for (std::size_t i = 0; i < missions.size(); ++i)
            if (const int left = game->getMissionRemainCountAt(static_cast<int>(i));
                missions[i]->gimmickId == 1 && left > 0)
                counted[missions[i]->quroId] += left;
        // The cells a carried piece (it rides down to the goal) falls into next.
        std::set<QuroCell*> underCarried;
        for (QuroCell* cell : board->getCellList())
            if (QuroBase* p = cell->getQuro(); p && (p->getGimmickId() == 11 || p->getGimmickId() == 21))
                for (QuroCell* below = cell->getCellInFallDirection(); below != nullptr && underCarried.size() < 40;
                     below = below->getCellInFallDirection())
                    if (!underCarried.insert(below).second)
                        break;
        QuroBase* best = nullptr;
        int bestScore = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
            // A piece under the boss is out of the finger's reach.
            if (group == nullptr || piece->getButton() == nullptr || cell->getBoss() != nullptr)
                continue;
            int missionPieces = 0;
            int carriedDown = 0;
            for (QuroCell* member : group->getMemberCells()) {
                if (QuroBase* p = member->getQuro(); p && counted.count(p->getQuroId()))
                    ++missionPieces;
                carriedDown += underCarried.count(member) ? 1 : 0;
            }
            const int score = testsupport::tapOrder().score(boss != nullptr && group->checkHitBoss(boss), carriedDown,
                piece->isSpecialQuro(), missionPieces, static_cast<int>(group->getMemberCells().size()));
            if (score > bestScore) {
                bestScore = score;
                best = piece;
            }
        }
        const auto point = best != nullptr ? walk::buttonPoint(best->getButton()) : std::nullopt;
        if (!point)
            return false;
        finger.tap(*point);
        step(5);
        return true;
    }
};

TEST_F(WholeRoad, EveryStageOfEveryMapClearsInOrderByTouches)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    int cleared = 0;
    int roadStages = 0;
    for (const int mapId : kRoadMaps) {
        const std::vector<const StageMast*> stages = manager()->getStageListByMapId(mapId);
        ASSERT_FALSE(stages.empty()) << "map " << mapId;
        roadStages += static_cast<int>(stages.size());
        if (mapId > 1) {
            ASSERT_TRUE(waitFor([] { return shownMap() != nullptr && shownMap()->isActive(); }, 900))
                << "the map before map " << mapId;
            openTheMap(mapId, stages.front()->stageId);
            if (HasFatalFailure())
                return;
        }
        for (std::size_t slot = 1; slot <= stages.size(); ++slot) {
            const int stage = stages[slot - 1]->stageId;
            const std::string prefix = "stage" + std::to_string(stage);
            SCOPED_TRACE(prefix);
            ASSERT_TRUE(waitFor([] { return shownMap() != nullptr && shownMap()->isActive(); }, 900))
                << "the map before stage " << stage;
            // The characters the player owns go into the team, as the team screen's save sends
            // them, while it has seats for them.
            ASSERT_NO_FATAL_FAILURE(deckTheFirstCharacter());
            // A stage the player loses is played again, as a player retries it, a few times.
            bool won = false;
            for (int attempt = 1; attempt <= kRoadTries && !won; ++attempt) {
                const std::string play = prefix + "_" + std::to_string(attempt);
                StageInfoDialog* dialog = openRoadStage(mapId, static_cast<int>(slot));
                if (dialog == nullptr)
                    shot(play + "_no_dialog");
                ASSERT_NE(dialog, nullptr) << "a tap on stage " << stage << "'s button on map " << mapId;
                ASSERT_EQ(dialog->getStageId(), stage);
                step(15);
                const Play played
                    = playStage(dialog, play, false, [this](MainWnd* wnd) { return tapTowardTheClear(wnd); });
                if (!played.backOnMap)
                    shot(play + "_stuck");
                ASSERT_TRUE(played.backOnMap) << "the map after the play";
                const bool closed = closeResult(play, &won, [this] { return followLesson(); });
                if (!closed)
                    shot(play + "_after_result_stuck");
                ASSERT_TRUE(closed) << "the result dialog and the map after it; map "
                                    << (shownMap() == nullptr ? "not shown" : shownMap()->isActive() ? "active" : "inactive")
                                    << ", result " << (walk::onScreen<ResultDialog>() != nullptr) << "; on top: "
                                    << (walk::topDialog() != nullptr ? walk::topDialog()->getAnimePackName() + "/"
                                                + walk::topDialog()->getAnimationName()
                                                                     : std::string("nothing"));
                ASSERT_TRUE(waitFor([] { return shownMap() != nullptr && shownMap()->isActive(); }, 900))
                    << "the map after stage " << stage;
            }
            ASSERT_TRUE(won) << "stage " << stage << " not cleared in " << kRoadTries << " plays";
            EXPECT_GT(serverStars(stage), 0) << "the server's record of stage " << stage;
            ++cleared;
        }
    }
    EXPECT_EQ(cleared, roadStages);
    expectNoFaultLogged();
}

// The event modes of the sample data, met as a player meets them once the road opens them. The
// player's road up to there goes by the requests the client sends for it (a stage's start and
// its result, the gift box's receive, the ruby unlock), answered by the embedded server; from the
// map on, everything is touched.
class EventRoad : public WholeRoad {
protected:
    static InsideServer& server() { return manager()->getHttpInfo()->getServer(); }
    static ServerPlayerEntity& record() { return *server().getPlayerDatabase().player; }

    // A request as the client sends it, and the server's answer.
    static rapidjson::Document ask(const std::string& path, const std::string& members)
    {
        const std::string body = R"({"clientDate":)" + std::to_string(server().getNow() * 1000) + R"(,"isOnline":1)"
            + members + "}";
        rapidjson::Document answer;
        answer.Parse(server().answerRequest(path, body).c_str());
        return answer;
    }
    static int resultCode(const rapidjson::Document& answer)
    {
        return answer.IsObject() && answer.HasMember("systemResultCode") ? answer["systemResultCode"].GetInt() : -1;
    }

    // A stage started and cleared with the score of `flags` flags (one, three or the great flag's
    // four), as the play's two requests say it.
    static void clearByRequests(int stageId, int flags = 1)
    {
        SCOPED_TRACE("stage " + std::to_string(stageId));
        const rapidjson::Document started = ask("/stagePlay/stagePlay", R"(,"stageId":)" + std::to_string(stageId));
        ASSERT_EQ(resultCode(started), 0);
        const StageMast* stage = manager()->findStageMast(stageId);
        ASSERT_NE(stage, nullptr);
        const std::string result = R"(,"stageId":)" + std::to_string(stageId) + R"(,"stagePlaySeq":)"
            + std::to_string(started["stagePlaySeq"].GetInt64()) + R"(,"score":)"
            + std::to_string(flags >= 4 ? stage->starScore4 : flags == 3 ? stage->starScore3 : stage->starScore1)
            + R"(,"mnpInfo":0,"star":)" + std::to_string(flags)
            + R"(,"playResultType":1,"residualMove":0,"tutorialId":10033,"continueCount":0)"
            + R"(,"activeSkillPoint":0,"eventPoint":0,"matchString":"m","skillCoin":0,"gimmickCoin":0)";
        ASSERT_EQ(resultCode(ask("/stagePlay/setPlayStageResult", result)), 0);
        EXPECT_GT(serverStars(stageId), 0);
    }

    // The stages of a normal map cleared, then the next map bought with rubies, the barrier's way
    // for a player without friends; the rubies drop by exactly its price.
    static void clearMapAndBuyTheNext(int mapId)
    {
        for (const StageMast* stage : manager()->getStageListByMapId(mapId)) {
            clearByRequests(stage->stageId);
            if (testing::Test::HasFatalFailure())
                return;
        }
        const int rubies = record().freeRuby + record().iosRuby;
        const rapidjson::Document opened
            = ask("/mapUnlock/mapUnlock", R"(,"mapId":)" + std::to_string(mapId + 1) + R"(,"unlockType":2)");
        ASSERT_EQ(resultCode(opened), 0) << "map " << mapId + 1 << " bought with " << rubies << " rubies";
        EXPECT_EQ(record().lastUnlockedNormalMapId, mapId + 1);
        EXPECT_EQ(record().freeRuby + record().iosRuby, rubies - kUnlockPrice);
    }

    // The game started again on the record the requests left, back on the map once its arrival
    // dialogs and the lessons it starts are through, with the owned character in the team.
    void restartOnTheRecord()
    {
        ASSERT_TRUE(server().savePlayerData(server().getNow()));
        restart();
        const bool booted = bootToMap();
        if (!booted)
            shot("restart_stuck");
        ASSERT_TRUE(booted) << "the map after a restart";
        ASSERT_TRUE(settle([] { return shownMap() != nullptr && shownMap()->isActive(); })) << "the map's arrival";
        ASSERT_NO_FATAL_FAILURE(deckTheFirstCharacter());
    }

    // Dialogs and lessons followed by touch until the window `stands` and nothing opens for a second.
    bool settle(const std::function<bool()>& stands)
    {
        int quiet = 0;
        return waitFor(
            [&] {
                quiet = stands() && walk::topDialog() == nullptr ? quiet + 1 : 0;
                return quiet > 30;
            },
            4000,
            [&] {
                if (followLesson()) {
                    step(10);
                    return;
                }
                if (BaseDialog* top = walk::topDialog())
                    if (auto point = dismissPoint(top))
                        finger.tap(*point);
                step(10);
            });
    }

    // A part of the running scene touched where it is drawn (or, for one the footer covers, at
    // `offset` from its origin); false when it is not shown.
    bool touch(const std::string& name, const engine::Vec2& offset = engine::Vec2::ZERO)
    {
        anim::CustomSprite* part = walk::findPart(walk::runningScene(), name);
        std::optional<engine::Vec2> point = walk::buttonPoint(part);
        if (point && offset != engine::Vec2::ZERO)
            point = walk::toScreen(part->convertToWorldSpace(offset));
        if (!point || !walk::isOnScreen(*point))
            return false;
        finger.tap(*point);
        return true;
    }

    static MapWndEvent* shownEventMap()
    {
        MapScene* scene = walk::onScreen<MapScene>();
        auto* wnd = scene != nullptr ? dynamic_cast<MapWndEvent*>(scene->getWnd()) : nullptr;
        return wnd != nullptr && !wnd->isBuilding() ? wnd : nullptr;
    }
    static DojoWnd* shownHall()
    {
        MapScene* scene = walk::onScreen<MapScene>();
        return scene != nullptr ? dynamic_cast<DojoWnd*>(scene->getWnd()) : nullptr;
    }

    // A stage dialog opened by the touch just made, then played toward its clear by touches and
    // its result closed, back on the window `stands` names. True when it cleared.
    bool playTowardTheClear(const std::string& prefix, const std::function<bool()>& stands)
    {
        StageInfoDialog* dialog = nullptr;
        EXPECT_TRUE(waitFor(
            [&] {
                return (dialog = walk::onScreen<StageInfoDialog>()) && dialog->isActive()
                    && walk::findNode<LoadingDialog>(walk::runningScene()) == nullptr;
            },
            600))
            << prefix << ": the stage dialog";
        if (dialog == nullptr || !dialog->isActive())
            return false;
        step(15);
        shot(prefix + "_dialog");
        const Play played = playStage(dialog, prefix, false, [this](MainWnd* wnd) { return tapTowardTheClear(wnd); });
        EXPECT_TRUE(played.backOnMap) << prefix << ": back from the play";
        bool won = false;
        EXPECT_TRUE(closeResult(prefix, &won, [this] { return followLesson(); }, stands))
            << prefix << ": the result and the window after it";
        return won;
    }

    // Toward running out of moves, as a player who leaves the missions' pieces alone: the smallest
    // group of a kind no tap has yet been seen to count, else the smallest group.
    QuroBase* groupAwayFromTheMissions(QuroMatrix* board) const
    {
        QuroBase* best = nullptr;
        std::size_t least = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
            if (group == nullptr || piece->getButton() == nullptr || cell->getBoss() != nullptr)
                continue;
            const std::size_t weight
                = group->getMemberCells().size() + (countedKinds.count(piece->getQuroId()) ? 1000 : 0);
            if (best == nullptr || weight < least) {
                best = piece;
                least = weight;
            }
        }
        return best;
    }
    // The pieces the missions of a character still want.
    static int missionsLeft()
    {
        const GameData* game = GameData::getInstance();
        const auto& missions = game->getRule().getMissions();
        int left = 0;
        for (std::size_t i = 0; i < missions.size(); ++i)
            if (missions[i]->gimmickId == 1)
                left += game->getMissionRemainCountAt(static_cast<int>(i));
        return left;
    }
    std::set<int> countedKinds;

    // A stage opened by its button and played toward its clear, again as a player retries it
    // when lost; true once it cleared (a failure says which play went wrong).
    bool clearFrom(const std::string& button, const engine::Vec2& offset, const std::string& prefix,
        const std::function<bool()>& stands)
    {
        for (int attempt = 1; attempt <= kRoadTries; ++attempt) {
            if (!touch(button, offset)) {
                ADD_FAILURE() << prefix << ": " << button << " is not shown";
                return false;
            }
            if (playTowardTheClear(prefix + "_" + std::to_string(attempt), stands))
                return true;
            if (HasFailure())
                return false;
        }
        ADD_FAILURE() << prefix << " not cleared in " << kRoadTries << " plays";
        return false;
    }

    static constexpr int kUnlockPrice = 20;
};

TEST_F(EventRoad, EveryEventModeIsEnteredPlayedAndLeftByTouches)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    // The gift box's rubies received, the first map cleared and the second bought.
    {
        std::string gifts;
        for (const auto& gift : server().getPlayerDatabase().playerGiftboxList)
            if (gift->commodityId == 512)
                gifts += (gifts.empty() ? "" : ",") + std::to_string(gift->giftboxSeq);
        ASSERT_EQ(resultCode(ask("/giftbox/getGift", R"(,"giftSeqList":[)" + gifts + "]")), 0);
    }
    clearMapAndBuyTheNext(1);
    if (HasFatalFailure())
        return;
    restartOnTheRecord();
    if (HasFatalFailure())
        return;
    shot("map_second");

    // The area event: its button on the map, its map, its first stage cleared, its record, and
    // the way back.
    {
        SCOPED_TRACE("ev001");
        const int coins = record().coin;
        ASSERT_TRUE(touch("button_event_event_dummy_1")) << "the event's button on the map";
        ASSERT_TRUE(settle([] { return shownEventMap() != nullptr && shownEventMap()->isActive(); })) << "the event map";
        shot("event_map");
        // The event's missions: a row for each, the sample's missions being of groups of their own.
        {
            ASSERT_TRUE(touch("button_mission_event_2")) << "the event map's missions button";
            EventAreaMissionDialog* missions = nullptr;
            ASSERT_TRUE(waitFor([&] { return (missions = walk::onScreen<EventAreaMissionDialog>()) && missions->isActive(); }, 600))
                << "the event's missions";
            step(20);
            shot("event_missions");
            EXPECT_EQ(missions->getRows().missionList.size(),
                EventInfo::getInstance()->getAreaMissionList(missions->getEventId(), missions->getEventSubId()).size())
                << "one row a mission";
            ASSERT_TRUE(tapPart(missions, "button_common_close2_1"));
            ASSERT_TRUE(settle([] { return shownEventMap() != nullptr && shownEventMap()->isActive(); }));
        }
        // The deck's footer character covers the first stage's middle: the finger goes to its corner.
        ASSERT_TRUE(clearFrom("button_stage_1", engine::Vec2(44, -44), "event5101",
            [] { return shownEventMap() != nullptr && shownEventMap()->isActive(); }));
        const auto& stages = server().getPlayerDatabase().playerEventStageList;
        const auto row = std::find_if(stages.begin(), stages.end(), [](const auto& r) { return r->eventStageId == 5101; });
        ASSERT_NE(row, stages.end()) << "the server's record of the event stage";
        EXPECT_GT((*row)->star, 0);
        EXPECT_EQ((*row)->mapId, 5001);
        EXPECT_GE(record().coin - coins, 100) << "the first clear's reward, 100 coins";
        int missionCount = -1;
        for (const auto& progress : server().getPlayerDatabase().playerEventAreaMissionProgressList)
            if (progress->eventAreaMissionId == 50011)
                missionCount = progress->currentCount;
        EXPECT_GE(missionCount, 1) << "the event's clear mission counts the clear";
        ASSERT_TRUE(touch("button_normalmap_normalmap_1")) << "the event map's way back";
        ASSERT_TRUE(settle([] { return shownMap() != nullptr && shownMap()->isActive(); })) << "back on the map";
        shot("event_left");
    }

    // On to the last map by requests.
    clearMapAndBuyTheNext(2);
    if (HasFatalFailure())
        return;
    clearByRequests(17);
    restartOnTheRecord();
    if (HasFatalFailure())
        return;

    // The continue campaign: met on a stage past the first map played out of its moves (stage 18,
    // the player leaving the missions' pieces alone). Its offer is the campaign's, its first
    // continue is its own commodity at that commodity's price and moves, without the plain offer's
    // bonus, and the offer comes again for the campaign's second.
    {
        SCOPED_TRACE("ev003");
        StageInfoDialog* dialog = openRoadStage(3, 2);
        ASSERT_NE(dialog, nullptr) << "stage 18's dialog";
        ASSERT_EQ(dialog->getStageId(), 18);
        step(15);
        const auto start = walk::buttonPoint(walk::findPart(dialog, "button_all_play_1"));
        ASSERT_TRUE(start.has_value()) << "the stage dialog's play button";
        finger.tap(*start);
        ASSERT_TRUE(waitFor(
            [] { return shownBoard() && shownBoard()->getBoard() && shownBoard()->getBoard()->isWaitTap(); }, 1200))
            << "the board";
        shot("campaign_board");
        int offers = 0;
        // The kind last tapped and the pieces the missions still wanted before its turn.
        int tappedKind = -1;
        int leftBefore = 0;
        for (int guard = 0; guard < 4000 && walk::onScreen<MapScene>() == nullptr; ++guard) {
            MainWnd* wnd = shownBoard();
            BaseDialog* top = walk::topDialog();
            if (auto* offer = dynamic_cast<ContinueDialog*>(top); offer && offer->acceptsTaps() && offer->isActive()) {
                ++offers;
                step(20);
                shot("campaign_offer_" + std::to_string(offers));
                EXPECT_TRUE(offer->hasContinueCampaign()) << "offer " << offers;
                EXPECT_EQ(offer->getCommodityId(), 210 + offers);
                const CommodityMast* row = CommodityInfo::getInstance()->getCommodityMast(210 + offers);
                ASSERT_NE(row, nullptr) << "commodity " << 210 + offers;
                const int price = row->price;
                EXPECT_LT(price, 10) << "the campaign's price under the plain offer's 10 rubies";
                EXPECT_EQ(offer->getPrice(), price) << "commodity " << 210 + offers << "'s price";
                EXPECT_EQ(offer->getMoves(), 5) << "its number of moves, no bonus";
                if (offers > 1) {
                    const auto cancel = walk::dialogButtonPoint(offer, RESULT_CANCEL);
                    ASSERT_TRUE(cancel.has_value());
                    finger.tap(*cancel);
                    step(10);
                    continue;
                }
                const int rubies = record().freeRuby + record().iosRuby;
                anim::Player* panel = offer->player->getPartPlayer(offer->getButtonParentPart());
                const auto buy = panel != nullptr ? walk::buttonPoint(panel->getPart(offer->getBuyButtonParts().first))
                                                  : std::nullopt;
                ASSERT_TRUE(buy.has_value()) << "the offer's buy button";
                finger.tap(*buy);
                ASSERT_TRUE(waitFor(
                    [] { return shownBoard() && shownBoard()->isActive() && shownBoard()->getBoard()->isWaitTap(); },
                    900))
                    << "the play goes on after the continue";
                EXPECT_EQ(shownBoard()->getHeader()->getMoveNum(), 5) << "the moves the continue added";
                EXPECT_EQ(record().freeRuby + record().iosRuby, rubies - price) << "the rubies the server took";
                continue;
            }
            if (wnd != nullptr && top != nullptr) {
                if (auto point = dismissPoint(top))
                    finger.tap(*point);
                step(10);
                continue;
            }
            if (wnd != nullptr && wnd->isActive() && wnd->getBoard()->isWaitTap()) {
                if (tappedKind >= 0 && missionsLeft() < leftBefore)
                    countedKinds.insert(tappedKind);
                QuroBase* piece = groupAwayFromTheMissions(wnd->getBoard());
                if (const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt) {
                    tappedKind = piece->getQuroId();
                    leftBefore = missionsLeft();
                    finger.tap(*point);
                    step(5);
                    continue;
                }
            }
            step(5);
        }
        EXPECT_EQ(offers, 2) << "the campaign's first continue bought, its second declined";
        bool won = true;
        ASSERT_TRUE(closeResult("campaign", &won, [this] { return followLesson(); })) << "the result and the map";
        EXPECT_FALSE(won);
    }

    // The dojo opens for a player past the last normal stage.
    for (const int stage : { 18, 19 }) {
        clearByRequests(stage);
        if (HasFatalFailure())
            return;
    }
    restartOnTheRecord();
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("ev002");
        // The hall stands above the last map: the map is pulled down until its button shows.
        const engine::Vec2 middle = walk::toScreen(engine::Vec2(W / 2.0f, H / 2.0f));
        const auto dojoInReach = [] {
            const auto point = walk::buttonPoint(walk::findPart(walk::runningScene(), "button_dojo"));
            return point && walk::isOnScreen(*point) && point->y > H * 0.2f && point->y < H * 0.8f;
        };
        for (int pulls = 0; pulls < 40 && !dojoInReach(); ++pulls) {
            drag(middle, middle + engine::Vec2(0, H * 0.3f));
            step(20);
        }
        ASSERT_TRUE(touch("button_dojo")) << "the dojo's button above the maps";
        ASSERT_TRUE(settle([] { return shownHall() != nullptr && shownHall()->isActive(); })) << "the dojo hall";
        shot("dojo_hall");
        ASSERT_TRUE(clearFrom("button_dojo_stage", engine::Vec2::ZERO, "dojo",
            [] { return shownHall() != nullptr && shownHall()->isActive(); }));
        const auto& dojos = server().getPlayerDatabase().playerEventDojoInfoList;
        const auto row = std::find_if(dojos.begin(), dojos.end(), [](const auto& r) { return r->eventId == "ev002"; });
        ASSERT_NE(row, dojos.end()) << "the server's record of the dojo";
        EXPECT_EQ((*row)->dojoLevel, 1) << "level 1 takes one clear";
        shot("dojo_after");
        // The hall reads as the record: the first level, and the clears of the second to go.
        EXPECT_TRUE(walk::isShown(walk::findPart(shownHall(), "ui_dojo_txt_rank-first-jp"))) << "level 1's art";
        EXPECT_FALSE(walk::isShown(walk::findPart(shownHall(), "ui_dojo_txt_rank-entry"))) << "no longer unranked";
        EXPECT_EQ(shownHall()->getShownClearsNeeded(), 2 - (*row)->dojoLevelStepCount) << "level 2's clears to go";
        ASSERT_TRUE(touch("button_normalmap")) << "the hall's way back";
        ASSERT_TRUE(settle([] { return shownMap() != nullptr && shownMap()->isActive(); })) << "back on the map";
    }

    expectNoFaultLogged();
}

// The first map with three flags on every stage, as the server records it: its buttons stand on
// their great-flag page whenever the map is built, its barrier's free bridge says why it is free,
// and the great flags the server counts are the ones the buttons and the minimap draw.
TEST_F(EventRoad, AFullyFlaggedMapShowsItsGreatFlagsAndItsFreeBridgeAsTheServerCountsThem)
{
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(bootToMap()) << "the map after the title";
    ASSERT_TRUE(closeArrivalDialogs()) << "the map's arrival dialogs";
    // The stage ids, kept across the restart (which loads the master data again).
    std::vector<int> stages;
    for (const StageMast* stage : manager()->getStageListByMapId(1))
        stages.push_back(stage->stageId);
    ASSERT_FALSE(stages.empty());
    for (const int stage : stages) {
        clearByRequests(stage, 3);
        if (HasFatalFailure())
            return;
    }
    clearByRequests(stages.front(), 4);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(record().totalStageGreatFlagCount, 1) << "the server's great flags";
    restartOnTheRecord();
    if (HasFatalFailure())
        return;
    shot("flagged_map");
    // The home as the requests left it, kept beside the pictures for a look at these screens in a
    // window (ZQ2_HOME=<it> zq2).
    std::error_code kept;
    std::filesystem::copy(home.dir().path(), out + "/home", std::filesystem::copy_options::recursive, kept);

    // Every button of the flagged map on its great-flag page, the great flag's own where the
    // server holds one.
    for (const int stage : stages) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const auto button = shownMap()->stageButtonPlayers.find(stage);
        ASSERT_NE(button, shownMap()->stageButtonPlayers.end()) << "its button on the map";
        EXPECT_EQ(button->second->getPlayPackName(), "button_stage_2");
        EXPECT_EQ(button->second->getPlayAnimeName(), serverStars(stage) >= 4 ? "button_stage_h_4_high" : "button_stage_h_3");
    }

    // The barrier: the free bridge, with the words that say why and what the other ways cost.
    const int rubies = record().freeRuby + record().iosRuby;
    const auto sign = dragIntoView([](MapWndNormal* map) {
        const auto nodes = map->getAreaNodes().find(2);
        return nodes != map->getAreaNodes().end() && nodes->second.sign != nullptr
            ? nodes->second.sign->getPart("button_hitarea")
            : nullptr;
    });
    ASSERT_TRUE(sign.has_value()) << "the barrier's sign on the map";
    finger.tap(*sign);
    auto* bridge = dynamic_cast<CompUnlockDialog*>(waitForTop<BaseDialog>());
    ASSERT_NE(bridge, nullptr) << "the free bridge's dialog after a touch on the sign";
    step(20);
    shot("free_bridge");
    EXPECT_TRUE(walk::isShown(walk::findPart(bridge, "ui_txt_maplock_2"))) << "the words of the free bridge";
    EXPECT_EQ(MapUnlockDialog::getRubyPrice(), 20) << "the price its words name";
    ASSERT_TRUE(tapPart(bridge, "button_all_bridge_1")) << "the bridge's button";
    ASSERT_TRUE(settle([] { return shownMap() != nullptr && shownMap()->isActive(); })) << "the map after the bridge";
    EXPECT_EQ(record().lastUnlockedNormalMapId, 2);
    EXPECT_EQ(record().freeRuby + record().iosRuby, rubies) << "the free bridge takes no rubies";

    // The minimap's flagged area counts the stages with three flags and the great flags as the
    // server's stage rows do.
    ASSERT_TRUE(waitFor([] { return shownMap()->getMinimapButton() != nullptr && walk::isShown(shownMap()->getMinimapButton()); }, 300))
        << "the minimap's button once the second map is open";
    ASSERT_TRUE(touch("button_minimap_minimap_1")) << "the minimap's button";
    ASSERT_TRUE(waitFor([] { return walk::onScreen<MinimapDialog>() != nullptr && walk::onScreen<MinimapDialog>()->isActive(); }, 300));
    step(20);
    shot("minimap_flagged");
    std::vector<anim::Player*> players;
    walk::findNodes<anim::Player>(walk::onScreen<MinimapDialog>(), players);
    int flaggedRows = 0;
    for (anim::Player* row : players) {
        if (row->getPlayPackName() != "set_minimap" || row->getPlayAnimeName() != "set_area_high_2")
            continue;
        ++flaggedRows;
        int threes = 0;
        int fours = 0;
        for (const int stage : stages) {
            threes += serverStars(stage) >= 3 ? 1 : 0;
            fours += serverStars(stage) >= 4 ? 1 : 0;
        }
        EXPECT_EQ(walk::drawnDigits(walk::counterUnder(row->getPart("num_set_right_num_2digit_1"))), std::to_string(threes));
        EXPECT_EQ(walk::drawnDigits(walk::counterUnder(row->getPart("num_set_right_num_2digit_2"))), std::to_string(fours));
    }
    EXPECT_EQ(flaggedRows, 1) << "the one flagged area's row";
    expectNoFaultLogged();
}

} // namespace
