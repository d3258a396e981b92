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
#include "engine/renderer/CCTexture2D.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/BoardSeed.h"
#include "game/app/ConfigData.h"
#include "game/map/MapHeaderUI.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/api/PlayerData.h"
#include "game/master/CommodityMast.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/StageTutorial.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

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

// The app booted on the real resources, and stage 1 entered as the stage dialog enters it.
class PlayEntryTest : public apptest::AppSceneTest {
protected:
    // The resources folder without its trailing slash; empty (the test skipped) when it holds no
    // built content.
    std::string builtResources()
    {
        auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
        if (files == nullptr)
            return "";
        std::string resources = files->getResourceDirectory();
        while (resources.size() > 1 && resources.back() == '/')
            resources.pop_back();
        return std::filesystem::exists(resources + "/ui/ui_title.abp") ? resources : "";
    }
    // From the title's prompt to the map.
    void tapTitleUntilTheMap()
    {
        const int opens = StandInScene::openCount();
        for (int i = 0; i < 4000 && StandInScene::openCount() == opens; ++i) {
            frames.step();
            TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
            if (title && title->getState() == TitleWnd::STATE_READY && title->isActive())
                tapCentre();
        }
        ASSERT_EQ(StandInScene::lastName(), "MapScene");
    }
    // The play request of a stage as the stage dialog sends it, then the puzzle scene until its
    // board takes taps. moveLimit, when not 0, replaces the stage's moves once the scene has set
    // the play up.
    void enterStageOne(int moveLimit, MainWnd*& wnd) { enterStage(1, 11, moveLimit, wnd); }
    // items: the pre-game items chosen at the stage dialog, paid by the server.
    // reached: where the walk into the play stops (by default once the board takes taps).
    void enterStage(int stageId, unsigned seed, int moveLimit, MainWnd*& wnd, const std::vector<int32_t>& items = {},
        const std::function<bool(MainWnd*)>& reached = nullptr)
    {
        engine::setRandomSeed(seed);
        ClientState* state = ClientState::getInstance();
        ASSERT_NE(state, nullptr);
        GameData* game = state->getGameData();
        StageInfo* stages = state->getStageInfo();
        game->setPlayMode(GameData::kNormalMode);
        game->setStageId(stageId);
        stages->resetForStage(stageId);
        stages->setUseCommodityIdList(items);
        bool answered = false;
        GameManager::getInstance()->reqStagePlay(
            stageId, items, {}, {}, false, false, [&answered](HttpData* data) { answered = data != nullptr; });
        for (int i = 0; i < 600 && !answered; ++i)
            frames.step();
        ASSERT_TRUE(answered) << "stage play request";
        game->initStage();
        stages->updateAppearQuroList(0);
        GameManager::getInstance()->replaceSceneAfterClearCache(MainScene::kSceneCode, 0);
        wnd = nullptr;
        for (int i = 0; i < 1800; ++i) {
            frames.step();
            MainWnd* shown = playWindow(director->getRunningScene());
            if (shown != nullptr && wnd == nullptr && moveLimit != 0)
                game->setMoveLimit(moveLimit);
            wnd = shown;
            if (wnd && (reached ? reached(wnd) : wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap)
                && !stagetutorial::holdsThePlay())
                break;
            // A new player's first stage teaches first: its talk and its lit group are touched.
            if (const auto point = stagetutorial::nextTouch()) {
                parttouch::tapAt(*point);
                for (int j = 0; j < 5; ++j)
                    frames.step();
            }
        }
        ASSERT_NE(wnd, nullptr);
        if (reached)
            ASSERT_TRUE(reached(wnd));
        else
            ASSERT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
    }
};

// Run A avoids the mission's character and runs out of moves; run B clears.
class PlayWalkTest : public PlayEntryTest, public testing::WithParamInterface<bool> { };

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
    const std::string resources = builtResources();
    if (resources.empty())
        GTEST_SKIP() << "no built content";
    std::string out = (std::filesystem::path(resources).parent_path() / "play-walk").string();
    if (const char* dir = std::getenv("ZQ2_PLAY_WALK_DIR"); dir && *dir)
        out = dir;
    std::filesystem::create_directories(out);

    app.applicationDidFinishLaunching();
    ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());

    // Stage 1's moves suffice for a clear even around the mission's character: run A gets three.
    GameData* game = ClientState::getInstance()->getGameData();
    const int mapOpens = StandInScene::openCount();
    MainWnd* wnd = nullptr;
    ASSERT_NO_FATAL_FAILURE(enterStageOne(avoidMission ? 3 : 0, wnd));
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
            // Read once it has opened and takes taps, not while it still grows in.
            for (int i = 0; i < 120 && !offer->isActive(); ++i)
                frames.step();
            ASSERT_TRUE(offer->isActive()) << "the offer opens";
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

// The play header's missions follow the play through whole stages: at rest between taps every
// counted mission shows what the play still counts and a goal mission shows done once its piece
// reached the goal; a continue offer never stands over missions all met. The header once counted
// ahead of its landings and showed missions met that the play had not (stage 6 lost with both
// ticks), and never marked a goal mission done (stage 10); a goal of two pieces showed its tick at
// the first arrival.
struct HeaderRun {
    int stage;
    unsigned seed;
    bool lose; // smallest groups of other pieces; otherwise those in a goal piece's way, then the
               // biggest, mission pieces first
};

void PrintTo(const HeaderRun& c, std::ostream* out)
{
    *out << "stage " << c.stage << ", seed " << c.seed << (c.lose ? ", losing" : "");
}

class HeaderFollowsThePlayWalkTest : public PlayEntryTest, public testing::WithParamInterface<HeaderRun> { };

// Whether taking the group lets a goal piece move on: a member stands next to a goal piece, on the
// side of the goal (the goal is the cell (0, 0)).
bool opensTheGoalsWay(QuroMatrix* board, QuroGroup* group)
{
    for (QuroCell* goalPiece : board->getCellList()) {
        const QuroBase* piece = goalPiece->getQuro();
        if (piece == nullptr || (piece->getGimmickId() != 11 && piece->getGimmickId() != 21))
            continue;
        for (QuroCell* member : group->getMemberCells())
            if (member->getHexDistance(goalPiece) == 1
                && member->getLeftIndex() + member->getRightIndex()
                    < goalPiece->getLeftIndex() + goalPiece->getRightIndex())
                return true;
    }
    return false;
}

// The group the run takes: a piece of it, or null when the board holds none. A run that plays to
// win takes first a group in a goal piece's way.
QuroBase* chooseGroup(QuroMatrix* board, const std::vector<int>& missionCharacters, bool lose)
{
    QuroBase* best = nullptr;
    size_t bestSize = 0;
    bool bestCounts = false;
    bool bestOpens = false;
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* piece = cell->getQuro();
        QuroGroup* group = piece ? board->findQuroGroup(cell) : nullptr;
        if (!group)
            continue;
        const size_t size = group->getMemberCells().size();
        const bool counts = std::find(missionCharacters.begin(), missionCharacters.end(), piece->getQuroId())
            != missionCharacters.end();
        const bool opens = !lose && opensTheGoalsWay(board, group);
        const bool better = lose ? !best || (bestCounts && !counts) || (bestCounts == counts && size < bestSize)
                                 : !best || (opens && !bestOpens)
                || (opens == bestOpens && ((counts && !bestCounts) || (counts == bestCounts && size > bestSize)));
        if (better) {
            best = piece;
            bestSize = size;
            bestCounts = counts;
            bestOpens = opens;
        }
    }
    return best;
}

TEST_P(HeaderFollowsThePlayWalkTest, MissionsShowWhatThePlayStillCounts)
{
    const HeaderRun run = GetParam();
    if (builtResources().empty())
        GTEST_SKIP() << "no built content";
    app.applicationDidFinishLaunching();
    ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());
    MainWnd* wnd = nullptr;
    ASSERT_NO_FATAL_FAILURE(enterStage(run.stage, run.seed, 0, wnd));
    GameData* game = ClientState::getInstance()->getGameData();
    const auto& missions = game->getRule().getMissions();
    std::vector<int> missionCharacters;
    for (const auto& mission : missions)
        missionCharacters.push_back(mission->quroId);
    auto isGoal = [&](size_t i) { return missions[i]->gimmickId == 11 || missions[i]->gimmickId == 21; };
    // A goal mission's panel as drawn: its tick, and the count a goal of several pieces draws.
    auto goalDrawn = [&](size_t i, bool& ticked, std::string& count) {
        anim::Player* panel = wnd->getHeader()->getMissionPlayer(i);
        anim::CustomSprite* tick = panel != nullptr ? panel->getPart("mark") : nullptr;
        ticked = tick != nullptr && walk::isShown(tick) && tick->getState().visible;
        count = panel != nullptr ? walk::drawnDigits(walk::counterUnder(panel->getPart("num"))) : "";
        return panel != nullptr;
    };
    // What a goal mission of several pieces has drawn, frame by frame, in order: its count, or
    // "done" for its tick; the tick never while a piece is still to come.
    std::vector<std::string> goalShown;
    auto watchGoals = [&]() {
        for (size_t i = 0; i < missions.size(); ++i) {
            bool ticked = false;
            std::string count;
            if (!isGoal(i) || missions[i]->count < 2 || !goalDrawn(i, ticked, count))
                continue;
            EXPECT_FALSE(ticked && game->getMissionRemainCountAt(static_cast<int>(i)) > 0)
                << "goal mission " << i << " ticked with pieces still to come";
            const std::string shown = ticked ? "done" : count;
            if (goalShown.empty() || goalShown.back() != shown)
                goalShown.push_back(shown);
        }
    };
    auto step = [&](int frameCount) {
        for (int i = 0; i < frameCount; ++i) {
            frames.step();
            if (playWindow(director->getRunningScene()) == wnd)
                watchGoals();
        }
    };
    auto expectHeaderFollows = [&](const char* when, int taps) {
        PuzzleHeaderUI* header = wnd->getHeader();
        for (size_t i = 0; i < missions.size(); ++i) {
            const int remain = game->getMissionRemainCountAt(static_cast<int>(i));
            if (!isGoal(i)) {
                EXPECT_EQ(header->getMissionNumber(i), remain) << when << " mission " << i << " tap " << taps;
                continue;
            }
            EXPECT_EQ(header->isMissionOK(i), remain == 0) << when << " goal mission " << i << " tap " << taps;
            // Read on the panel: the tick only once no piece is still to come, and a goal of
            // several pieces draws how many are.
            bool ticked = false;
            std::string count;
            ASSERT_TRUE(goalDrawn(i, ticked, count)) << "goal mission " << i;
            EXPECT_EQ(ticked, remain == 0) << when << " goal mission " << i << " tap " << taps;
            if (missions[i]->count > 1) {
                EXPECT_EQ(count, remain > 0 ? std::to_string(remain) : "")
                    << when << " goal mission " << i << " tap " << taps;
            }
        }
    };
    const int mapOpens = StandInScene::openCount();
    int taps = 0;
    int offers = 0;
    bool goalMet = false;
    while (StandInScene::openCount() == mapOpens && taps < 100 && !HasFailure()) {
        wnd = playWindow(director->getRunningScene());
        if (!wnd)
            break;
        if (ContinueDialog* offer = continueOffer(wnd)) {
            ++offers;
            // The last flights land under the offer.
            step(60);
            EXPECT_FALSE(game->isAllMissionComplete()) << "an offer over missions all met";
            expectHeaderFollows("at the offer", taps);
            offer->close(RESULT_CANCEL);
        } else if (wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap) {
            step(60);
            if (wnd->getBoard()->getMatrixState() != QuroMatrix::WaitTap)
                continue;
            expectHeaderFollows("at rest", taps);
            for (size_t i = 0; i < missions.size(); ++i)
                goalMet = goalMet || (isGoal(i) && game->getMissionRemainCountAt(static_cast<int>(i)) == 0);
            if (QuroBase* piece = chooseGroup(wnd->getBoard(), missionCharacters, run.lose)) {
                wnd->getBoard()->quroOnTapped(piece);
                ++taps;
            }
        }
        step(10);
    }
    for (int i = 0; i < 600 && StandInScene::openCount() == mapOpens; ++i)
        frames.step();
    EXPECT_GT(StandInScene::openCount(), mapOpens) << "the play ended, taps " << taps;
    if (run.lose) {
        EXPECT_EQ(offers, 1) << "the lost run reached its offer";
    }
    if (run.stage == 10) {
        EXPECT_TRUE(goalMet) << "a goal piece reached the goal";
        // Stage 10's first goal takes two pieces: each arrival counts one down, the tick comes at 0.
        EXPECT_EQ(goalShown, (std::vector<std::string> { "2", "1", "done" }));
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, HeaderFollowsThePlayWalkTest,
    testing::Values(HeaderRun { 6, 2, true }, HeaderRun { 10, 3, false }),
    [](const testing::TestParamInfo<HeaderRun>& run) {
        return "Stage" + std::to_string(run.param.stage) + (run.param.lose ? "Lost" : "Played");
    });

// A piece touched while the board does not take taps yet (the boss stage's mission panel, then its
// start held a moment for a full skill gauge) takes the next touch once the board waits: the
// refused touch used up the piece's one-shot tap, and the resting piece's button was built without
// the hook that rebuilds it, so it stayed deaf for seconds.
TEST_F(PlayEntryTest, APieceTouchedBeforeTheBoardTakesTapsTakesTheNextTouch)
{
    if (builtResources().empty())
        GTEST_SKIP() << "no built content";
    app.applicationDidFinishLaunching();
    ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());
    ClientState::getInstance()->getPlayerData()->setActiveSkillPoint(100);
    walk::Finger finger;
    QuroBase* piece = nullptr;
    int refused = 0;
    // Every frame until the board takes taps the first piece of a group is touched once it rests
    // in its cell, the last touch as near the board's start as a frame.
    MainWnd* wnd = nullptr;
    ASSERT_NO_FATAL_FAILURE(enterStage(9, 11, 0, wnd, {}, [&](MainWnd* shown) {
        QuroMatrix* board = shown->getBoard();
        if (board->getMatrixState() == QuroMatrix::WaitTap)
            return true;
        if (piece == nullptr)
            for (QuroCell* cell : board->getCellList())
                if (QuroBase* p = cell->getQuro(); p && p->getGimmickId() == 1 && board->findQuroGroup(cell)
                    && walk::buttonPoint(p->getButton())) {
                    piece = p;
                    const QuroBase::PieceCallback taken = p->onTap;
                    p->onTap = [taken, board, &refused](QuroBase* tapped) {
                        refused += board->getMatrixState() != QuroMatrix::WaitTap;
                        if (taken)
                            taken(tapped);
                    };
                    break;
                }
        if (piece != nullptr && !piece->isActing() && piece->getCurrentAnimeType() == 0)
            if (const auto point = walk::buttonPoint(piece->getButton()))
                finger.tap(*point);
        return false;
    }));
    ASSERT_GT(refused, 0) << "a touch reached the resting piece before the board took taps";
    GameData* game = ClientState::getInstance()->getGameData();
    EXPECT_EQ(game->getMovesUsed(), 0) << "a touch before the start is no move";
    EXPECT_GE(ClientState::getInstance()->getPlayerData()->getActiveSkillPoint(), 100) << "a full gauge held the start";
    ASSERT_NE(wnd->getBoard()->findQuroGroup(piece->getCell()), nullptr) << "the piece still stands in its group";
    const auto point = walk::buttonPoint(piece->getButton());
    ASSERT_TRUE(point.has_value());
    finger.tap(*point);
    frames.step();
    EXPECT_EQ(game->getMovesUsed(), 1) << "the same piece touched once the board waits is taken";
}

// An item bought in play as a player buys it: its button, then a piece, opens the buy question,
// which draws the item's price whole and, with the rubies to pay it, no word of lacking them; its
// OK buys and uses the item, and the rubies the currency header draws at the next question have
// fallen by that price. The question once drew "Cost" with no number and said the rubies were
// short with 50 held: its price asked for a digit group of no digits, and its warning was hidden
// on the part itself, which the dialog's animation showed again the next frame.
class PlayItemWalkTest : public PlayEntryTest {
protected:
    // The first item's button, then the first character piece, by touches: the buy question they
    // open, once it has counted in (null: none came).
    PuzzleItemAskDialog* askToBuy(MainWnd* wnd, walk::Finger& finger)
    {
        const auto button = walk::buttonPoint(walk::findPart(wnd, "button_puzzle_item_puzzle_i_1"));
        EXPECT_TRUE(button.has_value()) << "the handbell's button";
        if (!button)
            return nullptr;
        finger.tap(*button);
        for (int i = 0; i < 120 && wnd->getItemUseDialog() == nullptr; ++i)
            frames.step();
        EXPECT_NE(wnd->getItemUseDialog(), nullptr) << "the item's overlay";
        frames.steps(30);
        for (QuroCell* cell : wnd->getBoard()->getCellList()) {
            QuroBase* piece = cell->getQuro();
            const auto point
                = piece != nullptr && piece->getGimmickId() == 1 ? walk::buttonPoint(piece->getButton()) : std::nullopt;
            if (point) {
                finger.tap(*point);
                break;
            }
        }
        PuzzleItemAskDialog* question = nullptr;
        for (int i = 0; i < 120 && !(question != nullptr && question->isActive()); ++i) {
            frames.step();
            question = walk::onScreen<PuzzleItemAskDialog>();
        }
        frames.steps(40);
        return question != nullptr && question->isActive() ? question : nullptr;
    }
};

TEST_F(PlayItemWalkTest, TheBuyQuestionDrawsThePriceAndTheRubiesFallByIt)
{
    if (builtResources().empty())
        GTEST_SKIP() << "no built content";
    app.applicationDidFinishLaunching();
    ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());
    {
        // The rubies of the player who met the fault (a new player's own wait in the gift box).
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        ASSERT_NE(server.getPlayerDatabase().player, nullptr);
        server.getPlayerDatabase().player->freeRuby = 23;
        ClientState::getInstance()->getPlayerData()->setRuby(23, 23);
    }
    MainWnd* wnd = nullptr;
    // Stage 5 is the first to offer the handbell.
    ASSERT_NO_FATAL_FAILURE(enterStage(5, 11, 0, wnd));
    walk::Finger finger;
    auto askToBuy = [&]() { return PlayItemWalkTest::askToBuy(wnd, finger); };
    auto drawnRubies = [wnd]() -> std::string {
        auto* mini = walk::findNode<MapHeaderMiniUI>(wnd);
        anim::CustomSprite* part = mini != nullptr ? walk::findPart(mini, "num_header_ruby") : nullptr;
        return part != nullptr ? walk::drawnDigits(walk::counterUnder(part)) : std::string();
    };

    PuzzleItemAskDialog* question = askToBuy();
    ASSERT_NE(question, nullptr) << "the buy question after the item's button and a piece";
    const CommodityMast* item = question->getItem();
    ASSERT_NE(item, nullptr);
    anim::Player* panel = question->player->getPartPlayer("dlg_puzzle_item_dlg_item_as");
    ASSERT_NE(panel, nullptr);
    anim::CustomSprite* price = panel->getPart("num_set_ruby_num_set_2");
    EXPECT_EQ(price != nullptr ? walk::drawnDigits(walk::counterUnder(price)) : std::string("no part"),
        std::to_string(item->price))
        << "the price drawn on the question";
    const int held = ClientState::getInstance()->getPlayerData()->getRuby();
    ASSERT_GE(held, item->price) << "the walk's player holds the rubies to pay";
    EXPECT_EQ(drawnRubies(), walk::grouped(held)) << "the rubies drawn over the question";
    anim::CustomSprite* lack = panel->getPart("ui_txt_attention_clear_ticket_buy");
    ASSERT_NE(lack, nullptr);
    EXPECT_FALSE(walk::isShown(lack)) << "the question says the rubies are short with " << held << " held";
    const auto ok = walk::buttonPoint(panel->getPart("button_common_ok_1"));
    ASSERT_TRUE(ok.has_value()) << "the question's OK";
    finger.tap(*ok);
    // Bought, used, and the board takes taps again.
    for (int i = 0; i < 900 && !(wnd->getItemPhase() == 0 && wnd->getBoard()->isWaitTap()); ++i)
        frames.step();
    ASSERT_EQ(wnd->getItemPhase(), 0) << "the item was used";

    PuzzleItemAskDialog* again = askToBuy();
    ASSERT_NE(again, nullptr) << "the buy question a second time";
    EXPECT_EQ(drawnRubies(), walk::grouped(held - item->price)) << "the rubies after one handbell bought";
    EXPECT_EQ(ClientState::getInstance()->getPlayerData()->getRuby(), held - item->price);
    const auto cancel = walk::dialogButtonPoint(again, RESULT_CANCEL);
    ASSERT_TRUE(cancel.has_value());
    finger.tap(*cancel);
    for (int i = 0; i < 120 && walk::onScreen<PuzzleItemAskDialog>() != nullptr; ++i)
        frames.step();
    EXPECT_EQ(ClientState::getInstance()->getPlayerData()->getRuby(), held - item->price) << "a cancel buys nothing";
}

// A Score Up chosen at the stage dialog hangs its pill in the row under the play's header, and the
// small currency header of a purchase hangs its ruby plate in the same row: at the buy question
// the plate stood over the pill's words. While the currency header stands no badge is drawn under
// any of its parts, and the badge is back once the question has gone.
TEST_F(PlayItemWalkTest, TheCurrencyHeaderOfTheBuyQuestionStandsOverNoScoreUpBadge)
{
    if (builtResources().empty())
        GTEST_SKIP() << "no built content";
    app.applicationDidFinishLaunching();
    ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());
    {
        // The coins of the Score Up and the rubies of the handbell.
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        ASSERT_NE(server.getPlayerDatabase().player, nullptr);
        server.getPlayerDatabase().player->coin = 5000;
        server.getPlayerDatabase().player->freeRuby = 50;
        ClientState::getInstance()->getPlayerData()->setCoin(5000);
        ClientState::getInstance()->getPlayerData()->setRuby(50, 50);
    }
    MainWnd* wnd = nullptr;
    ASSERT_NO_FATAL_FAILURE(enterStage(5, 11, 0, wnd, { 301 }));
    anim::Player* badge = wnd->getHeader()->getScoreUpBadge();
    ASSERT_NE(badge, nullptr) << "the Score Up's badge";
    auto shownPills = [badge]() {
        std::vector<engine::Rect> pills;
        for (int i = 0; i < badge->getPartCount(); ++i) {
            anim::CustomSprite* part = badge->getPartByIndex(i);
            if (part != nullptr && walk::isShown(part) && part->getState().visible && part->getState().cellIndex >= 0)
                pills.push_back(walk::drawnBox(part));
        }
        return pills;
    };
    ASSERT_FALSE(shownPills().empty()) << "the badge is drawn in play";

    walk::Finger finger;
    PuzzleItemAskDialog* question = askToBuy(wnd, finger);
    ASSERT_NE(question, nullptr) << "the buy question after the item's button and a piece";
    auto* mini = walk::findNode<MapHeaderMiniUI>(wnd);
    ASSERT_TRUE(mini != nullptr && mini->getPlayer() != nullptr) << "the currency header over the question";
    anim::Player* header = mini->getPlayer();
    for (int i = 0; i < header->getPartCount(); ++i) {
        anim::CustomSprite* part = header->getPartByIndex(i);
        if (part == nullptr || !walk::isShown(part) || !part->getState().visible || part->getState().cellIndex < 0)
            continue;
        const engine::Rect box = walk::drawnBox(part);
        if (box.size.width <= 0 || box.size.height <= 0)
            continue;
        const anim::CellEntry* cell = header->getResourceSet()->getReference(part->getState().cellIndex);
        for (const engine::Rect& pill : shownPills())
            EXPECT_FALSE(box.intersectsRect(pill))
                << "the currency header's " << (cell != nullptr ? cell->name : "?") << " over the Score Up's badge";
    }
    const auto cancel = walk::dialogButtonPoint(question, RESULT_CANCEL);
    ASSERT_TRUE(cancel.has_value());
    finger.tap(*cancel);
    for (int i = 0; i < 120 && walk::onScreen<PuzzleItemAskDialog>() != nullptr; ++i)
        frames.step();
    EXPECT_EQ(walk::findNode<MapHeaderMiniUI>(wnd), nullptr) << "the currency header goes with the question";
    EXPECT_FALSE(shownPills().empty()) << "the badge is drawn again after the question";
}

// The header's words over the moves and the score, in the language the player chose: the game
// changes language as the title does (new search paths, the title again), and each language's
// play draws the words from its own picture, found first on that language's search path.
class PlayBannerWalkTest : public PlayEntryTest { };

TEST_F(PlayBannerWalkTest, HeaderWordsAreDrawnFromEachLanguagesOwnPicture)
{
    const std::string resources = builtResources();
    if (resources.empty())
        GTEST_SKIP() << "no built content";
    // columns: settings language id, the folder its pictures come from (none for English)
    const std::pair<int, const char*> languages[] = { { 2, "" }, { 1, "localized/jp/" }, { 3, "localized/zhtw/" } };
    const char* const labels[] = { "moves", "score_label" };
    // The pixels of each label as drawn, by language.
    std::map<std::string, std::vector<testsupport::Rgba>> drawn;
    app.applicationDidFinishLaunching();
    ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());
    for (const auto& [langId, folder] : languages) {
        SCOPED_TRACE(langId);
        if (langId != 2) {
            ConfigData::getInstance()->setLangId(langId);
            GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_LANGUAGE_CHANGED, 0);
            ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());
        }
        MainWnd* wnd = nullptr;
        ASSERT_NO_FATAL_FAILURE(enterStageOne(0, wnd));
        for (int i = 0; i < 5; ++i)
            frames.step();
        const testsupport::Frame shown = frame();
        for (const char* label : labels) {
            SCOPED_TRACE(label);
            anim::CustomSprite* part = walk::findPart(wnd, label);
            ASSERT_TRUE(part != nullptr && walk::isShown(part) && part->getState().visible);
            anim::Player* owner = dynamic_cast<anim::Player*>(part->getParent());
            ASSERT_TRUE(owner != nullptr && owner->getResourceSet() != nullptr);
            const anim::CellEntry* cell = owner->getResourceSet()->getReference(part->getState().cellIndex);
            ASSERT_TRUE(cell != nullptr && cell->texture != nullptr);
            EXPECT_EQ(std::filesystem::path(cell->texture->getPath()).lexically_normal(),
                (std::filesystem::path(resources) / folder / "ui/ui_puzzle_banner_words.png").lexically_normal());
            // Read on the screen: white letters on the dark plate, in a box wide and tall enough to read.
            const engine::Rect box = walk::drawnBox(part);
            EXPECT_GE(box.size.width, 150.0f);
            EXPECT_GE(box.size.height, 20.0f);
            std::vector<testsupport::Rgba>& pixels = drawn[std::to_string(langId) + label];
            int ink = 0;
            for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
                for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
                    pixels.push_back(shown.at(x, y));
                    ink += pixels.back().r > 200 && pixels.back().g > 200 && pixels.back().b > 200 ? 1 : 0;
                }
            EXPECT_GT(ink, 100) << "no letters drawn in the label";
        }
        if (testing::Test::HasFailure()) {
            EXPECT_TRUE(shown.writePng(testsupport::failureImagePath()));
        }
        if (const char* dir = std::getenv("ZQ2_PLAY_WALK_DIR"); dir && *dir) {
            EXPECT_TRUE(shown.writePng(std::string(dir) + "/banner_" + std::to_string(langId) + ".png"));
        }
    }
    const auto differing = [](const std::vector<testsupport::Rgba>& a, const std::vector<testsupport::Rgba>& b) {
        int count = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            count += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 200 ? 1 : 0;
        return count;
    };
    for (const char* label : labels)
        for (const auto& [a, b] : { std::pair { 2, 1 }, std::pair { 2, 3 }, std::pair { 1, 3 } })
            EXPECT_GT(differing(drawn[std::to_string(a) + label], drawn[std::to_string(b) + label]), 60)
                << label << ": languages " << a << " and " << b << " draw the same words";
}

// Each cell's piece on the board as dealt: its character and kind, cell by cell.
std::vector<std::pair<int, int>> dealtPieces(MainWnd* wnd)
{
    std::vector<std::pair<int, int>> pieces;
    for (QuroCell* cell : wnd->getBoard()->getCellList()) {
        QuroBase* piece = cell->getQuro();
        pieces.emplace_back(piece ? piece->getQuroId() : 0, piece ? piece->getGimmickId() : 0);
    }
    return pieces;
}

// The play's stream, seeded for a replay, deals a stage the same board however much the shared
// engine drew before (a hint, an effect, a shader draw from it by frames); unseeded, the board is
// dealt from the shared engine as before: its seed decides the deal.
class BoardSeedTest : public PlayEntryTest {
protected:
    void TearDown() override
    {
        engine::setPlayRandomSeed(std::nullopt);
        PlayEntryTest::TearDown();
    }
    std::vector<std::pair<int, int>> deal(std::optional<std::uint32_t> playSeed, unsigned sharedSeed)
    {
        engine::setPlayRandomSeed(playSeed);
        MainWnd* wnd = nullptr;
        enterStage(6, sharedSeed, 0, wnd);
        return wnd != nullptr ? dealtPieces(wnd) : std::vector<std::pair<int, int>> {};
    }
};

TEST_F(BoardSeedTest, TheSameSeedDealsTheSameBoardAndNoSeedLeavesTheSharedEngineDealing)
{
    if (builtResources().empty())
        GTEST_SKIP() << "no built content";
    app.applicationDidFinishLaunching();
    ASSERT_NO_FATAL_FAILURE(tapTitleUntilTheMap());
    const auto seeded = deal(95u, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(seeded.size(), 30u);
    EXPECT_EQ(deal(95u, 2), seeded) << "the shared engine's draws moved the seeded deal";
    EXPECT_NE(deal(96u, 1), seeded) << "another seed, another deal";

    const auto unseeded = deal(std::nullopt, 1);
    EXPECT_EQ(deal(std::nullopt, 1), unseeded) << "the shared engine's seed no longer decides the deal";
    EXPECT_NE(deal(std::nullopt, 2), unseeded) << "the shared engine's seed no longer decides the deal";
}

// The variable's text: a whole number in 32 bits, nothing else.
TEST(BoardSeedVariableTest, OnlyAWholeNumberInThirtyTwoBitsIsASeed)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> seed;
    } cases[] = {
        { "0", 0u }, { "95", 95u }, { "4294967295", 4294967295u }, { "4294967296", std::nullopt },
        { "", std::nullopt }, { "-1", std::nullopt }, { "12a", std::nullopt }, { " 7", std::nullopt },
        { "99999999999", std::nullopt }, { nullptr, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(boardseed::parse(c.text), c.seed) << (c.text ? c.text : "(unset)");
}

} // namespace

