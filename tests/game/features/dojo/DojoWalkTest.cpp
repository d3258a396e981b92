// The dojo on the features' road: the normal map's dojo button asks for the dojo information and
// opens the hall (its reserve look without a dojo event; open for a player past the last normal
// stage while a dojo event is held), its season's plate named, or not hung without a season; the
// stage result's rank-up notice opens the rank-up dialog, whose close redraws the panel. A picture
// per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/dojo/DojoRankingDialog.h"
#include "game/features/dojo/DojoRankupDialog.h"
#include "game/features/dojo/PastDojoRankingDialog.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "engine/ui/UIEditBox.h"
#include "game/features/dojo/DojoWnd.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/StageLogic.h"
#include "game/api/ApiSessionHost.h"
#include "game/master/ServerMasterDataManager.h"
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "tests/support/features/ScriptedAnswers.h"
#include "tests/game/app/PlayerChoice.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Level 1 takes two clears, level 2 one.
constexpr char kDojoTables[] = R"({"MastEventDojoLevelStage":[{"dojoLevel":1,"stageId":"1"},{"dojoLevel":2,"stageId":"2"}],
    "MastEventDojoLevel":[{"dojoLevel":0,"dojoLevelName":"e","clearCount":1},
        {"dojoLevel":1,"dojoLevelName":"a","clearCount":2},{"dojoLevel":2,"dojoLevelName":"b","clearCount":3}],
    "MastEventDojoLevelReward":[{"dojoLevel":1,"commodityId":511,"paramId":0,"amount":300},
        {"dojoLevel":2,"commodityId":920,"paramId":0,"amount":4}]})";
// One clear of stage 1 raises the level to 1.
constexpr char kOneClearTables[] = R"({"MastEventDojoLevelStage":[{"dojoLevel":1,"stageId":"1"},{"dojoLevel":2,"stageId":"2"}],
    "MastEventDojoLevel":[{"dojoLevel":0,"dojoLevelName":"e","clearCount":1},
        {"dojoLevel":1,"dojoLevelName":"a","clearCount":1},{"dojoLevel":2,"dojoLevelName":"b","clearCount":3}],
    "MastEventDojoLevelReward":[{"dojoLevel":1,"commodityId":511,"paramId":0,"amount":300},
        {"dojoLevel":2,"commodityId":920,"paramId":0,"amount":4}]})";
// The share of pixels that differ between two frames of the same size: a dialog drawn over the
// hall changes a large part of the screen, the hall's own motion a small one.
double changedShare(const testsupport::Frame& before, const testsupport::Frame& after)
{
    if (before.empty() || before.rgba().size() != after.rgba().size())
        return 0.0;
    const auto& a = before.rgba();
    const auto& b = after.rgba();
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24)
            ++changed;
    return static_cast<double>(changed) / static_cast<double>(a.size() / 4);
}
constexpr double kDialogShare = 0.2;

// Frame pixels per engine point, across and up.
engine::Vec2 pixelsPerPoint(const testsupport::Frame& shot)
{
    const engine::Size design = engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
    return engine::Vec2(
        static_cast<float>(shot.width()) / design.width, static_cast<float>(shot.height()) / design.height);
}

testsupport::Rgba colourAt(const testsupport::Frame& shot, const engine::Vec2& point)
{
    const engine::Vec2 scale = pixelsPerPoint(shot);
    return shot.at(static_cast<int>(point.x * scale.x), static_cast<int>(point.y * scale.y));
}

// The share of a box of the screen (engine coordinates) drawn in a colour, each channel read to
// the nearest 32 so that a smoothed edge counts as its colour.
double colourShareIn(const testsupport::Frame& shot, const engine::Rect& box, const testsupport::Rgba& colour)
{
    const float sx = pixelsPerPoint(shot).x;
    const float sy = pixelsPerPoint(shot).y;
    const auto near = [](std::uint8_t v) { return (v + 16) / 32; };
    int pixels = 0;
    int matching = 0;
    for (int y = static_cast<int>(box.getMinY() * sy); y < static_cast<int>(box.getMaxY() * sy); ++y)
        for (int x = static_cast<int>(box.getMinX() * sx); x < static_cast<int>(box.getMaxX() * sx); ++x) {
            const testsupport::Rgba c = shot.at(x, y);
            ++pixels;
            if (near(c.r) == near(colour.r) && near(c.g) == near(colour.g) && near(c.b) == near(colour.b))
                ++matching;
        }
    return pixels > 0 ? static_cast<double>(matching) / pixels : 0.0;
}

std::string rankingItem(const std::string& id, int rank, int level, bool deleted = false)
{
    return R"({"playerId":")" + id + R"(","userName":"n)" + id
        + R"(","pictureId":3,"titleId":1,"totalLoginDays":2,"stageId":5,"stageFlagCount":1,)"
          R"("stageGreatFlagCount":0,"stageRainbowFlagCount":0,"myQuroIdList":[1,2],"deleteAccountFlag":)"
        + std::to_string(deleted ? 1 : 0) + R"(,"rank":)" + std::to_string(rank) + R"(,"dojoLevel":)"
        + std::to_string(level) + "}";
}

// Where a row's middle stands against the middle of the list's top row place, in world pixels.
engine::Vec2 rowOffsetFromTopPlace(ListLayer* list, anim::Player* cell)
{
    const engine::Vec2 lowerLeft = list->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size view = list->getViewSize();
    const engine::Vec2 topPlace(lowerLeft.x + view.width / 2, lowerLeft.y + view.height - DojoRankingDialog::kRowHeight / 2);
    const anim::CustomSprite* base = cell->getPart("base");
    return base->getParent()->convertToWorldSpace(base->getPosition()) - topPlace;
}

// The tables with stage 1 of the server's document again as event stage 1, the dojo's stage:
// each stage row renamed to its event twin (the stage id in "eventStageId").
std::string withDojoStage(InsideServer& server, const char* tables)
{
    rapidjson::Document out;
    out.Parse(tables);
    auto& allocator = out.GetAllocator();
    const rapidjson::Value& master = (*server.getMasterData().getMasterDocument())["masterData"];
    const std::pair<const char*, const char*> twins[] = { { "MastStage", "MastEventStage" },
        { "MastStageSet", "MastEventStageSet" }, { "MastStageMission", "MastEventStageMission" },
        { "MastStageReward", "MastEventStageReward" }, { "MastStageAdjust", "MastEventStageAdjust" },
        { "MastStageSetWall", "MastEventStageSetWall" }, { "MastStageAddGimmick", "MastEventStageAddGimmick" },
        { "MastStageRuleChange", "MastEventStageRuleChange" } };
    for (const auto& [from, to] : twins) {
        rapidjson::Value rows(rapidjson::kArrayType);
        if (master.HasMember(from))
            for (const auto& row : master[from].GetArray()) {
                if (!row.HasMember("stageId") || row["stageId"].GetInt() != 1)
                    continue;
                rapidjson::Value copy(rapidjson::kObjectType);
                for (const auto& member : row.GetObject()) {
                    const std::string key = member.name.GetString();
                    const std::string name = key == "stageId" ? "eventStageId"
                        : key == "stageMissionId"              ? "eventStageMissionId"
                                                               : key;
                    copy.AddMember(rapidjson::Value(name.c_str(), allocator), rapidjson::Value(member.value, allocator),
                        allocator);
                }
                rows.PushBack(copy, allocator);
            }
        out.AddMember(rapidjson::Value(to, allocator), rows, allocator);
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    out.Accept(writer);
    return text.GetString();
}

class DojoWalk : public featureroad::FeatureWalkTest {
protected:
    DojoWalk()
        : FeatureWalkTest("dojo")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // A player who cleared the last normal stage, on both sides.
    void clearLastNormalStage()
    {
        PlayerData* me = ClientState::getInstance()->getPlayerData();
        const int lastStage = server().getStageLogic().getLastStageIdOfLastNormalMap();
        me->addStage(lastStage, 1000, 1, 0);
        auto row = std::make_unique<ServerPlayerStageEntity>();
        row->playerId = me->getPlayerId();
        row->stageId = lastStage;
        row->star = 1;
        server().getPlayerDatabase().playerStageList.push_back(std::move(row));
        // Events open to a player past the first map.
        if (ServerPlayerEntity* player = server().getPlayerDatabase().player.get())
            player->lastUnlockedNormalMapId = std::max(player->lastUnlockedNormalMapId, 2);
        standOnTheLastMap();
    }

    // The dojo stands above the last map: the map comes back as after a play of the last normal
    // stage, built around the last map and the dojo above it.
    void standOnTheLastMap()
    {
        GameData::getInstance()->setPlayMode(GameData::kNormalMode);
        GameData::getInstance()->setStageId(server().getStageLogic().getLastStageIdOfLastNormalMap());
        markMapLeft();
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_EXISTING_PLAYER);
        // The map is built on the loader's threads: a loaded machine gets as long as it needs.
        ASSERT_TRUE(runUntilInRealTime([this] { return rebuiltMapStands(true); }, 1500));
        frames.steps(60);
    }

    // The dojo's event held by the server's document, then the map and a player past its last
    // normal stage.
    void holdDojoAndWalkToMap(const char* tables)
    {
        launch();
        featureroad::HeldEvent event;
        event.eventId = "dj_walk";
        event.type = DojoInfo::kDojoEventType;
        if (const auto* session = ClientState::sessionHost())
            (void)server().reloadMasterData(session->getLangId());
        event.tables = withDojoStage(server(), tables);
        std::string error;
        ASSERT_TRUE(featureroad::holdEvent(server(), event, error)) << error;
        // A busy machine answers the boot's requests in more frames.
        ASSERT_NE(walkToMap(12000), nullptr);
        clearLastNormalStage();
    }

    // From the stage dialog's play button to the result dialog on the hall: the board's groups
    // tapped toward a clear, the play's own dialogs closed by their buttons.
    ResultDialog* playToResult()
    {
        walk::Finger finger;
        const auto start = walk::buttonPoint(findPart("button_all_play_1"));
        if (!start) {
            ADD_FAILURE() << "the stage dialog's play button";
            return nullptr;
        }
        finger.tap(*start);
        bool boardShot = false;
        for (int guard = 0; guard < 3000; ++guard) {
            if (ResultDialog* result = find<ResultDialog>(); result != nullptr && result->isActive())
                return result;
            MainScene* scene = find<MainScene>();
            MainWnd* wnd = scene != nullptr ? scene->getWindow() : nullptr;
            BaseDialog* top = walk::topDialog();
            if (wnd != nullptr && top != nullptr) {
                if (auto point = walk::dismissPoint(top))
                    finger.tap(*point);
                frames.steps(10);
                continue;
            }
            if (wnd != nullptr && wnd->isActive() && wnd->getBoard() != nullptr && wnd->getBoard()->isWaitTap()) {
                if (!boardShot) {
                    boardShot = true;
                    shot("dojo_board");
                }
                QuroBase* piece = walk::chooseGroup(wnd->getBoard(), false);
                if (const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt) {
                    finger.tap(*point);
                    frames.steps(5);
                    continue;
                }
            }
            frames.steps(5);
        }
        ADD_FAILURE() << "no result after the play";
        return nullptr;
    }

    // No dojo event held: the map above the last normal map, and the hall from its reserve button.
    DojoWnd* openReserveHall()
    {
        launch();
        // The sample data holds a dojo: a document whose only event is of another kind holds none.
        featureroad::HeldEvent other;
        other.eventId = "ev_points";
        other.type = 2;
        other.eventButtonFlag = 0;
        std::string error;
        if (!featureroad::holdEvent(server(), other, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        if (walkToMap() == nullptr) {
            ADD_FAILURE() << "the normal map after boot";
            return nullptr;
        }
        standOnTheLastMap();
        if (HasFatalFailure())
            return nullptr;
        frames.steps(30);
        EXPECT_FALSE(shot("normal_map").empty());
        return openHall("button_dojo_reserve");
    }

    // Taps the normal map's dojo button and waits for the hall.
    DojoWnd* openHall(const char* button)
    {
        if (!tapPart(button)) {
            ADD_FAILURE() << "the dojo button " << button << " shows";
            return nullptr;
        }
        if (!runUntil([this] { return find<DojoWnd>() != nullptr && find<DojoWnd>()->isActive(); }, 900)) {
            ADD_FAILURE() << "the dojo hall, taking touches";
            return nullptr;
        }
        frames.steps(30);
        return find<DojoWnd>();
    }
};

TEST_F(DojoWalk, TheDojoButtonOpensTheReserveHallWithoutADojoEventAndItsButtonGoesBack)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    DojoWnd* hall = openReserveHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->getOpenState(), DojoInfo::OPEN_NONE);
    EXPECT_EQ(hall->getEventId(), "");
    anim::Player* menu = hall->menuPlayer;
    EXPECT_FALSE(menu->getPart("button_dojo_stage")->isVisible()) << "no stage without an event";
    EXPECT_FALSE(menu->getPart("button_dojo_reward")->isVisible());
    EXPECT_FALSE(menu->getPart("button_dojo_past-certificate")->isVisible()) << "no record";
    EXPECT_TRUE(menu->getPart("ui_dojo_txt_rank-entry")->isVisible()) << "no level: the entry art";
    EXPECT_FALSE(shot("hall_reserve").empty());

    // The footer's leaderboard is the platform's, which here says the player is not signed in.
    ASSERT_TRUE(tapPart("button_all_foot_friend_1"));
    ASSERT_TRUE(runUntil([this] { return find<CommonDialog>() != nullptr && find<CommonDialog>()->isActive(); }))
        << "the not-signed-in notice";
    EXPECT_EQ(find<CommonDialog>()->message, uirole::textSource().getText("LS_TEXT_GAMECENTER_NOT_AUTHENTICATED_TEXT"));
    EXPECT_FALSE(shot("leaderboard_not_signed_in").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(runUntil([this, hall] { return find<CommonDialog>() == nullptr && hall->isActive(); })) << "back at the hall";

    ASSERT_TRUE(tapPart("button_normalmap"));
    ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 900))
        << "the normal map again";
}

// The season's plate over the hall carries the season's words while a dojo event is held; with
// none there is no season to name, and the hall shows its wall there, not an empty plate.
struct SeasonPlateCase {
    const char* what;
    bool held;
};
void PrintTo(const SeasonPlateCase& c, std::ostream* out)
{
    *out << c.what;
}

class DojoSeasonPlateWalk : public DojoWalk, public ::testing::WithParamInterface<SeasonPlateCase> { };

TEST_P(DojoSeasonPlateWalk, ThePlateNamesTheSeasonOrLeavesTheWallBare)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const SeasonPlateCase& c = GetParam();
    DojoWnd* hall = nullptr;
    if (c.held) {
        holdDojoAndWalkToMap(kDojoTables);
        if (HasFatalFailure())
            return;
        hall = openHall("button_dojo");
    } else {
        hall = openReserveHall();
    }
    ASSERT_NE(hall, nullptr);
    frames.steps(10);
    EXPECT_FALSE(shot(std::string("season_plate_") + c.what).empty());
    anim::Player* board = hall->menuPlayer->getPartPlayer("map_dojo_bg");
    ASSERT_NE(board, nullptr);
    const engine::Rect plate = walk::drawnBox(board->getPart("season_board"));
    ASSERT_GT(plate.size.width, 100.0f) << "the plate's place";
    // The wall is read beside the plate, level with it.
    const testsupport::Frame drawn = frame();
    const testsupport::Rgba wall = colourAt(drawn, engine::Vec2(plate.getMinX() - 60.0f, plate.getMidY()));
    const double bare = colourShareIn(drawn, plate, wall);
    const auto& hung = board->getPart("systemfont_season")->getChildren();
    engine::Node* words = hung.empty() ? nullptr : hung.front();
    if (c.held) {
        EXPECT_LT(bare, 0.5) << "the plate drawn over the wall";
        ASSERT_NE(words, nullptr) << "the season's words";
        EXPECT_TRUE(walk::isShown(words));
        EXPECT_TRUE(plate.containsPoint(walk::drawnBox(words).origin)) << "the words on the plate";
    } else {
        EXPECT_GT(bare, 0.95) << "nothing but the wall where the plate would hang";
        EXPECT_TRUE(words == nullptr || !walk::isShown(words)) << "no season to name";
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, DojoSeasonPlateWalk,
    ::testing::Values(SeasonPlateCase { "held", true }, SeasonPlateCase { "none", false }),
    [](const ::testing::TestParamInfo<SeasonPlateCase>& shown) { return std::string(shown.param.what); });

TEST_F(DojoWalk, AHeldDojoOpensForAPlayerPastTheLastNormalStageAndARankUpIsCelebrated)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    featureroad::HeldEvent event;
    event.eventId = "dj_walk";
    event.type = DojoInfo::kDojoEventType;
    event.tables = kDojoTables;
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(server(), event, error)) << error;
    ASSERT_NE(walkToMap(), nullptr);
    clearLastNormalStage();
    DojoWnd* hall = openHall("button_dojo");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->getEventId(), "dj_walk");
    EXPECT_EQ(hall->getOpenState(), DojoInfo::OPEN_PLAY);
    EXPECT_EQ(hall->getShownClearsNeeded(), 2) << "level 1 needs two clears";
    EXPECT_TRUE(hall->menuPlayer->getPart("button_dojo_stage")->isVisible());
    ASSERT_NE(hall->getMasterPlayer(), nullptr);
    EXPECT_NE(hall->getMasterPlayer()->getPlayAnimeName().find("wait_"), std::string::npos) << "a random pose of the open hall";
    EXPECT_FALSE(shot("hall_open").empty());

    // The footer's rank button opens the season's ranking; with nobody ranked it says so.
    ASSERT_TRUE(tapPart("button_footer_dojorank"));
    ASSERT_TRUE(runUntil([this] { return findActive<DojoRankingDialog>() != nullptr; }));
    ASSERT_TRUE(DojoRankingDialog::listedRows().empty()) << "our server ranks nobody";
    anim::CustomSprite* empty = find<DojoRankingDialog>()->getListPlayer()->getPart("ui_txt_dojo_ranking_empty");
    ASSERT_NE(empty, nullptr) << "words for an empty ranking";
    frames.steps(5);
    EXPECT_TRUE(empty->isVisible() && walk::isShown(empty)) << "an empty ranking says it is empty";
    EXPECT_FALSE(shot("ranking_empty").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<DojoRankingDialog>() == nullptr && find<DojoWnd>()->isActive(); }));

    // A dojo stage's result raised the level: its dialog posts the notice as it closes.
    DojoInfo* dojo = DojoInfo::getInstance();
    dojo->setPreDojoLevel(0);
    dojo->dojoLevel = 1;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_dojoRankUp");
    ASSERT_TRUE(runUntil([this] { return find<DojoRankupDialog>() != nullptr; }));
    DojoRankupDialog* rankup = find<DojoRankupDialog>();
    EXPECT_TRUE(rankup->player->getPart("ui_dojo_txt_rank-entry")->isVisible()) << "the old level first";
    ASSERT_TRUE(runUntil([rankup] { return rankup->isSwapped(); }));
    EXPECT_TRUE(rankup->player->getPart("ui_dojo_txt_rank-first-jp")->isVisible()) << "the new level at 35";
    ASSERT_TRUE(runUntil([rankup] { return rankup->isActive(); }));
    EXPECT_FALSE(shot("rankup").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<DojoRankupDialog>() == nullptr && find<DojoWnd>()->isActive(); }));
    EXPECT_FALSE(dojo->isLevelChanged()) << "seen";
    EXPECT_EQ(find<DojoWnd>()->getShownClearsNeeded(), 3) << "the clears of level 2";
    EXPECT_TRUE(find<DojoWnd>()->menuPlayer->getPart("ui_dojo_txt_rank-first-jp")->isVisible());
    EXPECT_FALSE(shot("hall_after_rankup").empty());

    // More clears than the level asks for need none further, never a negative count.
    dojo->setDojoLevelStepCount(7);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_dojoRankUpUpdate");
    EXPECT_EQ(find<DojoWnd>()->getShownClearsNeeded(), 0);
}

TEST_F(DojoWalk, ADojoStagePlayedToItsClearRaisesTheLevelAndEndsInTheRankUp)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    holdDojoAndWalkToMap(kOneClearTables);
    if (HasFatalFailure())
        return;
    // A player who took part before at the entry level: the first clear of this play is a change to celebrate.
    auto record = std::make_unique<ServerPlayerEventDojoInfoEntity>();
    record->playerId = ClientState::getInstance()->getPlayerData()->getPlayerId();
    record->eventId = "dj_walk";
    record->dojoLevel = 0;
    server().getPlayerDatabase().playerEventDojoInfoList.push_back(std::move(record));
    DojoWnd* hall = openHall("button_dojo");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->getShownClearsNeeded(), 1);
    const testsupport::Frame bare = frame();
    ASSERT_TRUE(tapPart("button_dojo_stage"));
    ASSERT_TRUE(runUntil([this] { return findActive<StageInfoDialog>() != nullptr; }, 900)) << "the dojo stage's dialog";
    frames.steps(10);
    EXPECT_GT(changedShare(bare, frame()), kDialogShare) << "the stage dialog is drawn over the hall";
    EXPECT_FALSE(shot("dojo_stage_dialog").empty());

    ResultDialog* result = playToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isCleared());
    ASSERT_NE(find<DojoWnd>(), nullptr) << "the play returns to the hall";
    // Its buttons take taps once the result has been counted out.
    frames.steps(120);
    EXPECT_GT(changedShare(bare, frame()), kDialogShare) << "the result dialog is drawn over the hall";
    EXPECT_FALSE(shot("dojo_result").empty());
    EXPECT_TRUE(DojoInfo::getInstance()->isLevelChanged()) << "from the entry level to 1";

    // The result's close tells the hall of the level change; dialogs before it close by their buttons.
    walk::Finger finger;
    DojoRankupDialog* rankup = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            rankup = find<DojoRankupDialog>();
            if (rankup != nullptr)
                return true;
            if (BaseDialog* top = walk::topDialog())
                if (auto point = walk::dismissPoint(top))
                    finger.tap(*point);
            frames.steps(10);
            return false;
        },
        900))
        << "the rank-up after the result";
    ASSERT_TRUE(runUntil([rankup] { return rankup->isSwapped() && rankup->isActive(); }));
    EXPECT_TRUE(rankup->player->getPart("ui_dojo_txt_rank-first-jp")->isVisible()) << "level 1";
    EXPECT_FALSE(shot("dojo_rankup_played").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<DojoRankupDialog>() == nullptr && findActive<DojoWnd>() != nullptr; }));
    EXPECT_EQ(DojoInfo::getInstance()->dojoLevel, 1) << "the server raised the level";
    EXPECT_FALSE(DojoInfo::getInstance()->isLevelChanged()) << "seen";
    EXPECT_EQ(find<DojoWnd>()->getShownClearsNeeded(), 3) << "the clears of level 2";
    frames.steps(20);
    EXPECT_FALSE(shot("dojo_hall_after_play").empty());
}

TEST_F(DojoWalk, BothSeasonRankingsOfTheDojoAnswerListTheirRowsInsideTheirListsAndOpenProfiles)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    holdDojoAndWalkToMap(kDojoTables);
    if (HasFatalFailure())
        return;
    // The server ranks nobody yet: the dojo's answer brings both seasons' rankings.
    const std::string me = ClientState::getInstance()->getPlayerData()->getPlayerId();
    HttpInfo* http = GameManager::getInstance()->getHttpInfo();
    http->setAnswerHook([me](const std::string& url, std::string&, ServerResponse& response) {
        if (url.find("/eventDojo/getDojoInfo") == std::string::npos)
            return;
        const std::string lists = R"({"dojoLevelRankingList":[)" + rankingItem("c", 3, 30) + ","
            + rankingItem("x", 1, 45) + "," + rankingItem(me, 1, 45) + "," + rankingItem("far", 1000, 1) + ","
            + rankingItem("gone", 5, 12, true) + R"(],"preDojoLevelRankingList":[)" + rankingItem("p", 2, 8) + ","
            + rankingItem("q", 1, 99) + "]}";
        if (std::string both = featureroad::withMembers(response.data, lists); !both.empty())
            response.data = both;
    });
    struct Unhook {
        HttpInfo* http;
        ~Unhook() { http->setAnswerHook(nullptr); }
    } unhook { http };

    DojoWnd* hall = openHall("button_dojo");
    ASSERT_NE(hall, nullptr);
    const DojoInfo* dojo = DojoInfo::getInstance();
    ASSERT_EQ(dojo->getRankingList().size(), 5u);
    ASSERT_EQ(dojo->getPreRankingList().size(), 2u) << "the previous season's rows are read too";
    ASSERT_NE(dojo->findPreRankingProfile("q"), nullptr);

    // The footer's rank button opens the season's ranking.
    ASSERT_TRUE(tapPart("button_footer_dojorank"));
    ASSERT_TRUE(runUntil([this] { return findActive<DojoRankingDialog>() != nullptr; }));
    frames.steps(20);
    anim::CustomSprite* empty = find<DojoRankingDialog>()->getListPlayer()->getPart("ui_txt_dojo_ranking_empty");
    EXPECT_TRUE(empty == nullptr || !empty->isVisible()) << "no empty-ranking words over rows";
    DojoRankingDialog* ranking = find<DojoRankingDialog>();
    std::vector<std::string> order;
    for (const DojoRankingData* row : DojoRankingDialog::listedRows())
        order.push_back(row->getPlayerId());
    EXPECT_EQ(order, (std::vector<std::string> { me, "x", "c", "gone", "far" })) << "by rank, the own row first among equals";
    ASSERT_NE(ranking->tableView, nullptr);
    for (std::int64_t i = 0; i < 5; ++i) {
        anim::Player* cell = ranking->getCellPlayer(i);
        ASSERT_NE(cell, nullptr) << "row " << i << " shows";
        const engine::Vec2 offset = rowOffsetFromTopPlace(ranking->tableView, cell);
        EXPECT_NEAR(offset.x, 0.0f, 2.0f) << "row " << i << " stands in the list's width";
        EXPECT_NEAR(offset.y, -DojoRankingDialog::kRowHeight * static_cast<float>(i), 2.0f)
            << "row " << i << " stands in its place from the list's top";
    }
    EXPECT_EQ(ranking->getCellPlayer(0)->getPlayAnimeName(), "set_user_dojo-rank_own");
    EXPECT_EQ(ranking->getCellPlayer(1)->getPlayAnimeName(), "set_user_dojo-rank");
    EXPECT_TRUE(ranking->getCellPlayer(0)->getPart("ui_badge_rank_1")->isVisible());
    EXPECT_TRUE(ranking->getCellPlayer(4)->getPart("ui_badge_rank_none")->isVisible()) << "rank 1000: no badge";
    EXPECT_FALSE(ranking->getCellPlayer(4)->getPart("ui_badge_rank_1")->isVisible());
    const auto* gone = dynamic_cast<engine::ui::EditBox*>(
        ranking->getCellPlayer(3)->getPart("systemfont_name")->getChildByName("userName"));
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(std::string(gone->getText()), uirole::textSource().getText("LS_TEXT_NO_RELEVANT_ACCOUNTS"));
    EXPECT_FALSE(shot("ranking").empty());

    walk::Finger finger;
    const auto tapRowProfile = [&](std::int64_t index) {
        const auto point = walk::buttonPoint(ranking->getCellPlayer(index)->getPart("button_dummy_prof_icon"));
        ASSERT_TRUE(point.has_value());
        finger.tap(*point);
        frames.steps(30);
    };
    tapRowProfile(3);
    EXPECT_TRUE(ranking->isActive()) << "a deleted account opens nothing";
    EXPECT_EQ(find<ProfileFriendDialog>(), nullptr);
    tapRowProfile(0);
    ASSERT_TRUE(runUntil([this] { return findActive<ProfileDialog>() != nullptr; })) << "the own profile";
    EXPECT_EQ(find<ProfileFriendDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this, ranking] { return find<ProfileDialog>() == nullptr && ranking->isActive(); }));
    tapRowProfile(1);
    ASSERT_TRUE(runUntil([this] { return findActive<ProfileFriendDialog>() != nullptr; })) << "another player's profile";
    EXPECT_FALSE(shot("ranking_profile").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this, ranking] { return find<ProfileFriendDialog>() == nullptr && ranking->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<DojoRankingDialog>() == nullptr && findActive<DojoWnd>() != nullptr; }));
    EXPECT_TRUE(DojoRankingDialog::listedRows().empty()) << "let go with the dialog";

    // The previous season: nothing opens it in the game either.
    hall->openDialogOnTop(PastDojoRankingDialog::create(), nullptr);
    ASSERT_TRUE(runUntil([this] { return findActive<PastDojoRankingDialog>() != nullptr; }));
    frames.steps(20);
    PastDojoRankingDialog* past = find<PastDojoRankingDialog>();
    ASSERT_EQ(PastDojoRankingDialog::listedRows().size(), 2u);
    EXPECT_EQ(PastDojoRankingDialog::listedRows()[0]->getPlayerId(), "q");
    ASSERT_NE(past->getCellPlayer(1), nullptr);
    EXPECT_NEAR(rowOffsetFromTopPlace(past->tableView, past->getCellPlayer(1)).y, -DojoRankingDialog::kRowHeight, 2.0f);
    EXPECT_FALSE(shot("ranking_past").empty());
    const auto point = walk::buttonPoint(past->getCellPlayer(0)->getPart("button_dummy_prof_icon"));
    ASSERT_TRUE(point.has_value());
    finger.tap(*point);
    ASSERT_TRUE(runUntil([this] { return findActive<ProfileFriendDialog>() != nullptr; })) << "the previous season's profile";
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this, past] { return find<ProfileFriendDialog>() == nullptr && past->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return find<PastDojoRankingDialog>() == nullptr; }));
}

} // namespace
