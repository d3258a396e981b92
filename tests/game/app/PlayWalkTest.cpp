// A play walked on the real resources with the real embedded server: boot to the map, the play
// request of stage 1 as the stage dialog sends it, the puzzle scene, taps on the board until the
// play ends, the continue offer declined, one stage result answered by the server and the map
// again with the play's code. Pictures of the play go to $ZQ2_PLAY_WALK_DIR (else play-walk/
// beside the resources folder) for a person to look at.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCRandom.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/map/MapHeaderUI.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Run A avoids the mission's character and runs out of moves; run B clears.
class PlayWalkTest : public apptest::AppSceneTest, public testing::WithParamInterface<bool> { };

// While the continue is offered the small currency header stands over the play, and the play's own
// header (moves, score, missions) is raised above the offer: every part the currency header draws
// stays off the play header's panel, and its ruby plate is among them.
void expectCurrencyHeaderClearOfThePlayHeader(MainWnd* wnd)
{
    MapHeaderMiniUI* mini = nullptr;
    for (engine::Node* child : wnd->getChildren())
        if (auto* found = dynamic_cast<MapHeaderMiniUI*>(child))
            mini = found;
    ASSERT_TRUE(mini != nullptr && mini->getPlayer() != nullptr) << "the currency header over the offer";
    anim::Player* layout = nullptr;
    for (engine::Node* child : wnd->getChildren())
        if (auto* player = dynamic_cast<anim::Player*>(child); player != nullptr && player->getPart("layout_header"))
            layout = player->getPartPlayer("layout_header");
    anim::CustomSprite* panel = layout != nullptr ? layout->getPart("header") : nullptr;
    ASSERT_TRUE(panel != nullptr && walk::isShown(panel)) << "the play header's panel";
    const engine::Rect playHeader = walk::drawnBox(panel);
    anim::Player* header = mini->getPlayer();
    bool rubyPlate = false;
    for (int i = 0; i < header->getPartCount(); ++i) {
        anim::CustomSprite* part = header->getPartByIndex(i);
        if (part == nullptr || !walk::isShown(part) || !part->getState().visible || part->getState().cellIndex < 0)
            continue;
        const anim::CellEntry* cell = header->getResourceSet()->getReference(part->getState().cellIndex);
        const engine::Rect box = walk::drawnBox(part);
        if (box.size.width <= 0 || box.size.height <= 0)
            continue;
        rubyPlate = rubyPlate || part == header->getPart("ui_map_header_base_3");
        EXPECT_FALSE(box.intersectsRect(playHeader))
            << "part " << i << " (" << (cell != nullptr ? cell->name : "?") << ") over the play's header";
    }
    EXPECT_TRUE(rubyPlate) << "the rubies' plate is drawn";
}

// The continue offer's price as the player reads it on its buy button: every digit of it drawn,
// left to right without one cell over another, on the button's face after the ruby, tall enough to
// read in the window (half the design size), and the button inside the dialog's body.
void expectWholePriceOnTheBuyButton(ContinueDialog* offer)
{
    anim::Player* panel = offer->player->getPartPlayer(offer->getButtonParentPart());
    ASSERT_NE(panel, nullptr);
    anim::Player* buy = panel->getPartPlayer(offer->getBuyButtonParts().first);
    ASSERT_NE(buy, nullptr);
    auto inside = [](const engine::Rect& outer, const engine::Rect& inner) {
        return inner.getMinX() >= outer.getMinX() - 1 && inner.getMaxX() <= outer.getMaxX() + 1
            && inner.getMinY() >= outer.getMinY() - 1 && inner.getMaxY() <= outer.getMaxY() + 1;
    };
    const engine::Rect face = walk::drawnBox(buy->getPart("normal"));
    EXPECT_TRUE(inside(walk::drawnBox(offer->player->getPart("body")), face)) << "the buy button inside the dialog";
    anim::CustomSprite* ruby = buy->getPart("ui_icon_price_ruby");
    ASSERT_TRUE(ruby != nullptr && walk::isShown(ruby)) << "the ruby says what the price is in";
    const engine::Rect rubyBox = walk::drawnBox(ruby);
    EXPECT_TRUE(inside(face, rubyBox)) << "the ruby on the face";
    const std::string price = std::to_string(offer->getPrice());
    anim::Player* host = buy->getPartPlayer("num_set_right_num_" + std::to_string(price.size()) + "digit_1");
    auto* counter = host != nullptr ? dynamic_cast<NumberSpriteCell*>(host->getChildByName("NumberSprite")) : nullptr;
    ASSERT_TRUE(counter != nullptr && counter->getDigitPlayer() != nullptr) << "the price's digits";
    EXPECT_EQ(walk::drawnDigits(counter), price) << "the whole price";
    anim::Player* digits = counter->getDigitPlayer();
    const std::string front = NumberSpriteCell::cellStyle(counter->style).frontPrefix;
    std::vector<engine::Rect> boxes;
    for (int i = 0; i < digits->getPartCount(); ++i) {
        anim::CustomSprite* part = digits->getPartByIndex(i);
        if (part == nullptr || !walk::isShown(part) || !part->getState().visible || part->getState().cellIndex < 0)
            continue;
        const anim::CellEntry* cell = digits->getResourceSet()->getReference(part->getState().cellIndex);
        if (cell != nullptr && std::string(cell->name).rfind(front, 0) == 0)
            boxes.push_back(walk::drawnBox(part));
    }
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.getMidX() < b.getMidX(); });
    ASSERT_EQ(boxes.size(), price.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(inside(face, boxes[i])) << "digit " << i << " on the face";
        EXPECT_GE(boxes[i].getMinX(), rubyBox.getMaxX() - 1) << "digit " << i << " after the ruby";
        EXPECT_GE(boxes[i].size.height, 26.0f) << "digit " << i << " at least 13 window pixels tall";
        if (i > 0) {
            EXPECT_GE(boxes[i].getMinX(), boxes[i - 1].getMaxX() - 1) << "digit " << i << " clear of the one before";
        }
    }
}

MainWnd* playWindow(engine::Scene* scene)
{
    if (scene)
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<MainScene*>(child))
                return layer->getWindow();
    return nullptr;
}

ContinueDialog* continueOffer(MainWnd* wnd)
{
    if (wnd)
        for (engine::Node* child : wnd->getChildren())
            if (auto* dialog = dynamic_cast<ContinueDialog*>(child); dialog && !dialog->isClosing())
                return dialog;
    return nullptr;
}

TEST_P(PlayWalkTest, StageOnePlayedToItsEndReportsOneResultAndReturnsToTheMap)
{
    const bool avoidMission = GetParam();
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    std::string resources = files->getResourceDirectory();
    while (resources.size() > 1 && resources.back() == '/')
        resources.pop_back();
    if (!std::filesystem::exists(resources + "/ui/ui_title.abp"))
        GTEST_SKIP() << "no built content in " << resources;
    std::string out = (std::filesystem::path(resources).parent_path() / "play-walk").string();
    if (const char* dir = std::getenv("ZQ2_PLAY_WALK_DIR"); dir && *dir)
        out = dir;
    std::filesystem::create_directories(out);

    app.applicationDidFinishLaunching();
    for (int i = 0; i < 4000 && StandInScene::openCount() == 0; ++i) {
        frames.step();
        TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
        if (title && title->getState() == TitleWnd::STATE_READY && title->isActive())
            tapCentre();
    }
    ASSERT_EQ(StandInScene::lastName(), "MapScene");

    // The play request as the stage dialog sends it, then the puzzle scene.
    engine::setRandomSeed(11);
    ClientState* state = ClientState::getInstance();
    ASSERT_NE(state, nullptr);
    GameData* game = state->getGameData();
    StageInfo* stages = state->getStageInfo();
    game->setPlayMode(GameData::kNormalMode);
    game->setStageId(1);
    stages->resetForStage(1);
    bool answered = false;
    GameManager::getInstance()->reqStagePlay(
        1, {}, {}, {}, false, false, [&answered](HttpData* data) { answered = data != nullptr; });
    for (int i = 0; i < 600 && !answered; ++i)
        frames.step();
    ASSERT_TRUE(answered) << "stage play request";
    game->initStage();
    stages->updateAppearQuroList(0);
    const int mapOpens = StandInScene::openCount();
    GameManager::getInstance()->replaceSceneAfterClearCache(MainScene::kSceneCode, 0);
    MainWnd* wnd = nullptr;
    for (int i = 0; i < 600; ++i) {
        frames.step();
        MainWnd* shown = playWindow(director->getRunningScene());
        // Stage 1's moves suffice for a clear even around the mission's character: run A gets
        // three, once the puzzle scene has set the play up.
        if (shown != nullptr && wnd == nullptr && avoidMission)
            game->setMoveLimit(3);
        wnd = shown;
        if (wnd && wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap)
            break;
    }
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
    // The transit loaded what the play asked for, the deck's skill animations among them.
    std::vector<std::string> preloads;
    MainScene::getPreloadFiles(preloads);
    std::vector<std::string> preloadedKeys;
    for (const std::string& path : preloads)
        if (std::filesystem::exists(resources + "/" + path)) {
            preloadedKeys.push_back(anim::ResourceManager::getDataKeyOfPath(path));
            EXPECT_TRUE(anim::ResourceManager::getInstance()->isDataKeyExists(preloadedKeys.back())) << path;
        }
    EXPECT_NE(std::find(preloadedKeys.begin(), preloadedKeys.end(), "sk_common"), preloadedKeys.end());
    const std::string run = avoidMission ? "a" : "b";
    EXPECT_TRUE(frame().writePng(out + "/" + run + "_01_play.png"));

    // Taps on the first group in cell order until the board ends the play.
    int taps = 0;
    bool offered = false;
    while (StandInScene::openCount() == mapOpens && taps < 200) {
        wnd = playWindow(director->getRunningScene());
        if (!wnd)
            break;
        if (ContinueDialog* offer = continueOffer(wnd)) {
            EXPECT_TRUE(frame().writePng(out + "/" + run + "_02_continue.png"));
            expectCurrencyHeaderClearOfThePlayHeader(wnd);
            expectWholePriceOnTheBuyButton(offer);
            offered = true;
            offer->close(RESULT_CANCEL);
        } else if (wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap) {
            QuroMatrix* board = wnd->getBoard();
            std::vector<int> missionCharacters;
            for (const auto& mission : game->getRule().getMissions())
                missionCharacters.push_back(mission->quroId);
            auto counts = [&](QuroBase* piece) {
                return std::find(missionCharacters.begin(), missionCharacters.end(), piece->getQuroId())
                    != missionCharacters.end();
            };
            // First the groups the run prefers, then any group.
            for (int pass = 0; pass < 2 && board->getMatrixState() == QuroMatrix::WaitTap; ++pass)
                for (QuroCell* cell : board->getCellList())
                    if (QuroBase* piece = cell->getQuro();
                        piece && board->findQuroGroup(cell) && (pass == 1 || !avoidMission || !counts(piece))) {
                        board->quroOnTapped(piece);
                        if (board->getMatrixState() != QuroMatrix::WaitTap) {
                            ++taps;
                            break;
                        }
                    }
        }
        for (int i = 0; i < 10; ++i)
            frames.step();
    }
    for (int i = 0; i < 600 && StandInScene::openCount() == mapOpens; ++i)
        frames.step();
    ASSERT_GT(StandInScene::openCount(), mapOpens) << "taps " << taps;
    // The next transit let the play's projects go.
    for (const char* key : { "sk_common", "gi_00001", "gi_00101" })
        EXPECT_FALSE(anim::ResourceManager::getInstance()->isDataKeyExists(key)) << key;
    EXPECT_EQ(StandInScene::lastName(), "MapScene");
    EXPECT_EQ(offered, avoidMission) << "taps " << taps;
    if (offered) {
        EXPECT_EQ(StandInScene::lastCreateCode(), 103);
    } else {
        EXPECT_NE(StandInScene::lastCreateCode(), 103) << "a clear reopens the map with the clear record's code";
        EXPECT_TRUE(GameManager::getInstance()->findPlayerStageStar(1).has_value()) << "the clear is recorded";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PlayWalkTest, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& run) { return run.param ? "OutOfMoves" : "Clear"; });

} // namespace
