// An event stage played by touches from the event map: its board is laid out from the event
// stage's own rows (cells left empty and a chocolate that no normal stage of the sample has) and
// its footer offers the item slots of the event stage's row; the phase it leaves lets a second
// character kind into the refill, and the lit skill button opens
// the skill's prompt, which stays until a piece is touched; the skill's intro then shows the
// character. A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/app/GameManager.h"
#include "game/map/MapWndEvent.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kStage = 5101;
// Cells the event stage leaves empty at the start, and where its chocolate stands.
const std::pair<int, int> kClosed[] = { { 0, 0 }, { 4, 4 } };
constexpr std::pair<int, int> kChocolate { 2, 2 };

std::string setRow(int gimmickId, int left, int right)
{
    return "{\"eventStageId\":" + std::to_string(kStage) + ",\"gimmickId\":" + std::to_string(gimmickId)
        + ",\"quroIndex\":0,\"bossId\":0,\"value\":1,\"initialLeftIndex\":" + std::to_string(left)
        + ",\"initialRightIndex\":" + std::to_string(right) + ",\"phase\":1}";
}

// The document's maps and the event's area map.
std::string mapsWithEventArea(InsideServer& server)
{
    const rapidjson::Value& master = (*server.getMasterData().getMasterDocument())["masterData"];
    std::string rows;
    if (master.HasMember("MastMap"))
        for (const auto& row : master["MastMap"].GetArray()) {
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            row.Accept(writer);
            rows += std::string(text.GetString()) + ",";
        }
    return "[" + rows + R"({"mapId":5001,"mapType":1,"maxGameFriendCount":30,"mapUnlockVideoAllowFlag":0}])";
}

// One area of the sample event with one stage: one character kind at first, three pieces of it
// end phase 1, and leaving phase 1 lets one more kind appear.
std::string eventTables(const std::string& maps)
{
    const std::string id = std::to_string(kStage);
    std::string sets;
    for (const auto& [l, r] : kClosed)
        sets += setRow(0, l, r) + ",";
    sets += setRow(401, kChocolate.first, kChocolate.second);
    return R"({"MastMap":)" + maps
        + R"(,"MastEventAreaOpen":[{"eventId":"ev001","eventSubId":1,"index":"1","mapId":5001}],
        "MastEventStage":[{"eventStageId":)"
        + id + R"(,"stageNumber":1,"mapId":5001,"boardId":1,"quroGroupId":1,"quroTypeCount":1,
        "moveCount":9,"turnMode":0,"difficulty":0,"starScore1":100,"starScore2":200,"starScore3":300,
        "starScore4":400,"itemScoreup":1,"itemRainbow":1,"itemDrumset":1,"itemMovesup":1,"itemHandbell":1,
        "itemSnowtamb":0,"itemXylophone":1,"openDelayDay":0,"openDelayHour":0}],
        "MastEventStageMission":[{"eventStageId":)"
        + id + R"(,"eventStageMissionId":1,"gimmickId":1,"quroId":0,"bossId":0,"count":3,"phase":1},
        {"eventStageId":)"
        + id + R"(,"eventStageMissionId":2,"gimmickId":1,"quroId":0,"bossId":0,"count":999,"phase":2}],
        "MastEventStageSet":[)"
        + sets + R"(],"MastEventStageRuleChange":[{"eventStageId":)" + id
        + R"(,"leftIndex":0,"rightIndex":0,"ruleChangeType":3,"ruleChangeId":1,"ruleChangeLevel":1}]})";
}

class EventStageWalk : public featureroad::BoardWalkTest {
protected:
    EventStageWalk()
        : BoardWalkTest("eventstage")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // The held event, a player past the first map (events open to them), and the event map
    // reached from the normal map's event button.
    void walkToEventMap(int skillPoints = 0)
    {
        launch();
        featureroad::HeldEvent event;
        event.eventId = "ev001";
        event.eventName = "Sample area";
        event.type = 1;
        if (const auto* session = ClientState::sessionHost())
            (void)server().reloadMasterData(session->getLangId());
        event.tables = eventTables(mapsWithEventArea(server()));
        std::string error;
        ASSERT_TRUE(featureroad::holdEvent(server(), event, error)) << error;
        ASSERT_NE(walkToMap(12000), nullptr);
        ASSERT_TRUE(server().debugClearStages(8, 3));
        server().getPlayerDatabase().player->lastUnlockedNormalMapId = 2;
        server().getPlayerDatabase().player->activeSkillPoint = skillPoints;
        if (skillPoints > 0) {
            // A player with character 1 in the deck.
            ServerPlayerDatabase& records = server().getPlayerDatabase();
            ServerPlayerQuroEntity* first = nullptr;
            for (const auto& quro : records.playerQuroList)
                if (quro->quroId == 1)
                    first = quro.get();
            if (first == nullptr) {
                auto quro = std::make_unique<ServerPlayerQuroEntity>();
                quro->playerId = records.player->playerId;
                quro->quroId = 1;
                quro->level = 1;
                quro->skillLevel = 1;
                first = quro.get();
                records.playerQuroList.push_back(std::move(quro));
            }
            for (const auto& quro : records.playerQuroList)
                if (quro->myQuroIndex == 0)
                    quro->myQuroIndex = -1;
            first->myQuroIndex = 0;
        }
        ASSERT_TRUE(reenterMap()) << "the map entered again on the server's record";
        frames.steps(60);
        ASSERT_TRUE(tapPart("button_event_event_dummy_1"));
        ASSERT_TRUE(runUntil([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 3000));
        frames.steps(60);
        shot("event_map");
    }

    // The stage's button, then the dialog's play button, until the board waits for a tap.
    // The event map walked to, then its first stage started from it.
    void enterTheStage(int skillPoints = 0)
    {
        walkToEventMap(skillPoints);
        if (!HasFatalFailure())
            startTheStage();
    }

    void startTheStage()
    {
        // The event map's first stage stands at the bottom, where a deck's footer character
        // covers the button's middle: the finger goes to its uncovered lower right corner.
        anim::CustomSprite* stage = findPart("button_stage_1");
        ASSERT_NE(stage, nullptr) << "the event stage's button";
        const engine::Vec2 corner
            = walk::toScreen(stage->convertToWorldSpace(engine::Vec2::ZERO) + engine::Vec2(44, -44));
        tapAt(corner.x, corner.y);
        playFromTheStageDialog();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(GameData::getInstance()->getPlayMode(), GameData::kEventMode);
        ASSERT_EQ(GameData::getInstance()->getStageId(), kStage);
    }

    // Touches a piece of the largest group, however small; false when no group is left.
    bool tapLargestGroup()
    {
        const auto point = groupPoint(Group::Largest, 1);
        if (!point)
            return false;
        walk::Finger().tap(*point);
        return true;
    }

    // The share of pixels of a rectangle (frame pixels, lower-left origin) that differ between
    // two frames.
    static double changedShare(
        const testsupport::Frame& before, const testsupport::Frame& after, int x0, int y0, int w, int h)
    {
        int changed = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const testsupport::Rgba a = before.at(x, y);
                const testsupport::Rgba b = after.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24)
                    ++changed;
            }
        return static_cast<double>(changed) / (w * h);
    }

    // The first player under node whose animation is the named one.
    static anim::Player* playerOf(engine::Node* node, const std::string& animation)
    {
        if (node == nullptr)
            return nullptr;
        if (auto* player = dynamic_cast<anim::Player*>(node); player && player->getPlayAnimeKey() == animation)
            return player;
        for (engine::Node* child : node->getChildren())
            if (anim::Player* found = playerOf(child, animation))
                return found;
        return nullptr;
    }

    // The colours the character pieces are drawn in: a point on each face's left cheek, in the
    // frame drawn last; colours within a small distance count as one.
    std::vector<testsupport::Rgba> drawnFaceColours() const
    {
        const testsupport::Frame drawn = frame();
        std::vector<testsupport::Rgba> colours;
        for (QuroCell* cell : playWindow()->getBoard()->getCellList()) {
            QuroBase* piece = cell->getQuro();
            if (piece == nullptr || piece->getGimmickId() != 1 || !walk::isShown(piece))
                continue;
            // Where a finger would touch the piece: the middle of its face.
            const auto at = walk::buttonPoint(piece->getButton());
            if (!at)
                continue;
            const testsupport::Rgba c
                = drawn.at(static_cast<int>(at->x) - 26, drawn.height() - 1 - static_cast<int>(at->y) - 8);
            bool known = false;
            for (const testsupport::Rgba& k : colours)
                known = known || std::abs(k.r - c.r) + std::abs(k.g - c.g) + std::abs(k.b - c.b) < 30;
            if (!known)
                colours.push_back(c);
        }
        return colours;
    }
    static std::string describe(const std::vector<testsupport::Rgba>& colours)
    {
        std::string text;
        for (const testsupport::Rgba& c : colours)
            text += "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ") ";
        return text;
    }
};

TEST_F(EventStageWalk, TheEventStagesOwnRowsAreLaidAndLeavingPhaseOneBringsASecondKind)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    enterTheStage();
    if (HasFatalFailure())
        return;
    shot("event_board");
    QuroMatrix* board = playWindow()->getBoard();
    for (const auto& [l, r] : kClosed) {
        QuroCell* cell = board->findMatrix(l, r);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isClosed()) << l << "," << r;
        EXPECT_EQ(cell->getQuro(), nullptr) << l << "," << r;
    }
    QuroCell* chocolate = board->findMatrix(kChocolate.first, kChocolate.second);
    ASSERT_NE(chocolate, nullptr);
    ASSERT_NE(chocolate->getGimmickLayer(), nullptr);
    EXPECT_EQ(chocolate->getGimmickLayer()->getGimmickId(), 401);
    EXPECT_TRUE(walk::isShown(chocolate->getGimmickLayer()));
    // The item slots the event stage enables, and only those, in the footer.
    for (const auto& [slot, enabled] : { std::pair { 1, true }, std::pair { 2, false }, std::pair { 3, true } }) {
        anim::CustomSprite* button
            = walk::findPart(playWindow(), "button_puzzle_item_puzzle_i_" + std::to_string(slot));
        ASSERT_NE(button, nullptr) << slot;
        EXPECT_EQ(walk::isShown(button), enabled) << "item slot " << slot;
    }
    // One kind until phase 1 is left.
    EXPECT_EQ(drawnKinds().size(), 1u);
    EXPECT_EQ(drawnFaceColours().size(), 1u) << describe(drawnFaceColours());
    const int firstKinds = StageInfo::getInstance()->getAppearKindLimit();

    ASSERT_TRUE(tapLargestGroup());
    ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 1500));
    EXPECT_EQ(GameData::getInstance()->getPhase(), 2);
    EXPECT_EQ(StageInfo::getInstance()->getAppearKindLimit(), firstKinds + 1);
    // The refills of phase 2 bring the second kind.
    for (int taps = 0; taps < 4 && drawnKinds().size() < 2; ++taps) {
        ASSERT_TRUE(tapLargestGroup());
        ASSERT_TRUE(runUntil([this] { return boardWaits() || walk::topDialog() != nullptr; }, 1500));
    }
    frames.steps(2);
    shot("phase_two_board");
    EXPECT_EQ(drawnKinds().size(), 2u);
    EXPECT_EQ(drawnFaceColours().size(), 2u) << describe(drawnFaceColours());
}

TEST_F(EventStageWalk, TheSkillPromptStaysWhileThePlayerChoosesAndTheIntroShowsTheCharacter)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    // A gauge two points short: the stage's start charge fills it.
    enterTheStage(98);
    if (HasFatalFailure())
        return;
    MainWnd* wnd = playWindow();
    ASSERT_TRUE(runUntil([wnd] { return wnd->getSkillButtonState() == 0; }, 600))
        << "the lit skill button; points " << ClientState::getInstance()->getPlayerData()->getActiveSkillPoint();
    frames.steps(10);
    const testsupport::Frame before = frame();
    ASSERT_TRUE(tapPart("button_chara_chara_1", 1));
    ASSERT_TRUE(runUntil([wnd] { return wnd->getSkillPhase() == 1; }, 120)) << "the skill's target choice";
    // Long past the prompt's own length: it holds at its "opened" frame.
    frames.steps(60);
    shot("skill_prompt_held");
    anim::Player* prompt = wnd->getSelectTextPlayer();
    ASSERT_NE(prompt, nullptr) << "the prompt went while the player chooses";
    EXPECT_TRUE(walk::isShown(prompt));
    EXPECT_EQ(prompt->getFrameNo(), prompt->getLabelFrame("opened"));
    const std::string promptAnimation = prompt->getPlayAnimeKey();
    // The prompt's words in the strip between the board and the footer (the text holder stands at
    // the window's middle).
    const engine::Vec2 at = prompt->convertToWorldSpace(engine::Vec2(0, -400));
    EXPECT_GT(changedShare(before, frame(), static_cast<int>(at.x) - 100, static_cast<int>(at.y) - 15, 200, 30), 0.05);

    // A piece the skill takes, touched where it lies.
    for (QuroCell* cell : wnd->getBoard()->getCellList()) {
        QuroBase* piece = cell->getQuro();
        const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt;
        if (!point || piece->getCurrentAnimeType() == 27)
            continue;
        walk::Finger().tap(*point);
        frames.steps(2);
        if (wnd->getSkillPhase() != 1)
            break;
    }
    ASSERT_EQ(wnd->getSkillPhase(), 2) << "the skill activated";
    // The intro carries the character and its glow.
    frames.steps(12);
    shot("skill_intro");
    anim::Player* intro = playerOf(wnd, "sk_common_intro/skill_intro");
    ASSERT_NE(intro, nullptr);
    for (const char* part : { "ch_dummy_r", "ch_dummy_r_glow" }) {
        anim::CustomSprite* dummy = intro->getPart(part);
        ASSERT_NE(dummy, nullptr) << part;
        EXPECT_TRUE(walk::isShown(dummy)) << part;
        EXPECT_FALSE(dummy->getChildren().empty()) << part << " carries no character";
    }
    // The prompt played out and went.
    EXPECT_EQ(wnd->getSelectTextPlayer(), nullptr);
    EXPECT_TRUE(runUntil([wnd, promptAnimation] { return playerOf(wnd, promptAnimation) == nullptr; }, 60));
    ASSERT_TRUE(runUntil([wnd] { return wnd->getSkillPhase() == 0; }, 1200)) << "the skill ended";
}

// An item's button opens the overlay that names the item and says what it does: its note, read
// from the lines drawn on the overlay, comes back whole, in white letters on the overlay's dark
// body, each line left of the close button; the close button gives the board back.
TEST_F(EventStageWalk, AnItemsOverlaySaysWhatTheItemDoesClearOfTheCloseButton)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    enterTheStage();
    if (HasFatalFailure())
        return;
    MainWnd* wnd = playWindow();
    auto drawnLine = [](anim::Player* body, const char* part) -> engine::Label* {
        anim::CustomSprite* holder = body->getPart(part);
        return holder != nullptr ? walk::findNode<engine::Label>(holder) : nullptr;
    };
    // The slots the event stage enables: the handbell and the xylophone.
    for (const auto& [slot, commodityId] : { std::pair { 1, 401 }, std::pair { 3, 403 } }) {
        SCOPED_TRACE(commodityId);
        const CommodityMast* item = CommodityInfo::getInstance()->getCommodityMast(commodityId);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(tapPart("button_puzzle_item_puzzle_i_" + std::to_string(slot), 1));
        ASSERT_TRUE(runUntil([wnd] { return wnd->getItemUseDialog() != nullptr; }, 120)) << "the overlay";
        frames.steps(30);
        shot("item_overlay_" + std::to_string(commodityId));
        const testsupport::Frame drawn = frame();
        anim::Player* body = wnd->getItemUseDialog()->player;
        ASSERT_NE(body, nullptr);
        anim::Player* close = body->getPartPlayer("button_close_3_close_3_1");
        ASSERT_TRUE(close != nullptr && close->getPart("normal") != nullptr);
        const engine::Rect closeBox = walk::drawnBox(close->getPart("normal"));

        engine::Label* first = drawnLine(body, "systemfont_1");
        ASSERT_NE(first, nullptr) << "the overlay says nothing of the item";
        std::vector<engine::Label*> lines { first };
        std::string read = first->getString();
        if (engine::Label* second = drawnLine(body, "systemfont_2")) {
            lines.push_back(second);
            read += " " + second->getString();
        }
        EXPECT_EQ(read, item->note);
        for (engine::Label* line : lines) {
            SCOPED_TRACE(line->getString());
            const engine::Rect box = walk::drawnBox(line);
            EXPECT_TRUE(walk::isShown(line));
            EXPECT_LT(box.getMaxX(), closeBox.getMinX()) << "the line runs under the close button";
            int white = 0;
            int dark = 0;
            for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
                for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
                    const testsupport::Rgba c = drawn.at(x, y);
                    white += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
                    dark += c.r + c.g + c.b < 300 ? 1 : 0;
                }
            const int area = static_cast<int>(box.size.width * box.size.height);
            EXPECT_GT(white, area / 30) << "the letters";
            EXPECT_GT(dark, area / 4) << "the body under them";
        }
        const auto point = walk::buttonPoint(wnd->getItemUseDialog()->player->getPart("button_close_3_close_3_1"));
        ASSERT_TRUE(point.has_value());
        walk::Finger().tap(*point);
        ASSERT_TRUE(runUntil([this, wnd] { return wnd->getItemUseDialog() == nullptr && boardWaits(); }, 300))
            << "the board back after the close button";
    }
}

} // namespace
