// The serial-clear campaign's start bonus on the board: the reward rows of the step the clear
// count reaches, the screen's effect, the pieces on reserved cells and the extra moves.
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/EventManager.h"
#include "tools/boardreplay/PlayHarness.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

constexpr int kCampaignStage = 21; // stages 1-20 never hold a campaign
constexpr int64_t kNow = 1'700'000'000'000LL; // the harness's server time

// The sample master with stage 2 copied as stage 21 (its row 0 free) and campaign reward rows of event "cp",
// group 1: each row is {reward box (step), commodity}.
std::string campaignMaster(const std::vector<std::pair<int, int>>& rewards)
{
    std::ifstream in(ZQ2_SAMPLE_MASTER);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    auto& alloc = doc.GetAllocator();
    rapidjson::Value& data = doc["masterData"];
    for (auto table = data.MemberBegin(); table != data.MemberEnd(); ++table) {
        if (!table->value.IsArray())
            continue;
        std::vector<rapidjson::Value> copies;
        for (const auto& row : table->value.GetArray())
            if (row.IsObject() && row.HasMember("stageId") && row["stageId"].IsInt() && row["stageId"].GetInt() == 2) {
                // Row 0 is left without rows, so that the start has free cells to reserve.
                if (row.HasMember("initialRightIndex") && row["initialRightIndex"].IsInt()
                    && row["initialRightIndex"].GetInt() == 0)
                    continue;
                rapidjson::Value copy(row, alloc);
                copy["stageId"] = kCampaignStage;
                if (copy.HasMember("stageNumber"))
                    copy["stageNumber"] = kCampaignStage;
                copies.push_back(std::move(copy));
            }
        for (auto& copy : copies)
            table->value.PushBack(copy, alloc);
    }
    rapidjson::Value rows(rapidjson::kArrayType);
    int index = 0;
    for (const auto& [box, commodity] : rewards) {
        rapidjson::Value row(rapidjson::kObjectType);
        row.AddMember("eventId", "cp", alloc);
        row.AddMember("eventSubId", 1, alloc);
        row.AddMember("rewardBoxId", box, alloc);
        row.AddMember("index", ++index, alloc);
        row.AddMember("eventText", "", alloc);
        row.AddMember("needPoint", box, alloc);
        row.AddMember("commodityId", commodity, alloc);
        row.AddMember("paramId", 0, alloc);
        row.AddMember("amount", 1, alloc);
        rows.PushBack(row, alloc);
    }
    data.AddMember("MastEventReward", rows, alloc);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    doc.Accept(writer);
    return out.GetString();
}

std::map<int, int> startPieceCounts(const QuroMatrix* board)
{
    std::map<int, int> counts;
    for (QuroCell* cell : board->getCellList())
        if (const QuroBase* piece = cell->getQuro())
            if (const int g = piece->getGimmickId(); g == 10001 || g == 10002 || g == 10003 || g == 20000)
                ++counts[g == 10003 ? 10002 : g]; // 10002 and 10003 are one coin toss
    return counts;
}

struct Play {
    std::vector<int> effects;
    std::vector<std::pair<int, int>> addMoves; // (moves, effect type)
    std::map<int, int> pieces;
    int frames = 0;
    bool waiting = false;
    int rowCount = 0;
    int step = 0;
};

struct PlayOptions {
    int point = 0;
    int stageId = kCampaignStage;
    bool trial = false;
    bool held = true;
};

Play playWith(const std::vector<std::pair<int, int>>& rewards, const PlayOptions& o)
{
    Play result;
    PlayHarness harness;
    std::string error;
    EXPECT_TRUE(harness.loadMasterText(campaignMaster(rewards), error)) << error;
    if (o.held) {
        auto event = std::make_unique<EventData>("cp", 1, 21, kNow - 1000, kNow + 1000);
        event->setPoint(o.point);
        EventInfo::getInstance()->addEventData(std::move(event));
    }
    GameData::getInstance()->setTrialStage(o.trial);
    EventManager events;
    events.addAddMovesEventListener([&result](int moves, int type) { result.addMoves.emplace_back(moves, type); });
    EXPECT_TRUE(harness.start({ o.stageId, 3, {}, {}, {} }, error)) << error;
    if (!harness.getBoard())
        return result;
    result.effects = harness.getClearCpEffects();
    result.pieces = startPieceCounts(harness.getBoard());
    result.frames = harness.getFrames();
    result.waiting = harness.isWaitingForTap();
    result.rowCount = static_cast<int>(harness.getBoard()->getClearCampaignRows().size());
    result.step = harness.getBoard()->getClearCampaignCount();
    return result;
}

const std::vector<std::pair<int, int>> kRewards = {
    { 1, 501 }, // step 1: a reward of no board kind
    { 2, 302 }, { 2, 306 }, // step 2: pieces only
    { 3, 305 }, { 3, 304 }, // step 3: a piece, then moves carrying the continuation
    { 5, 305 }, { 5, 316 }, { 5, 320 }, // step 5: a piece and two move rows
};

struct Case {
    const char* name;
    PlayOptions options;
    int step;
    std::vector<int> effects;
    std::map<int, int> pieces;
    std::vector<std::pair<int, int>> addMoves;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ClearCampaignTest : public testing::TestWithParam<Case> { };

TEST_P(ClearCampaignTest, StartBonusFollowsTheStepOfTheCount)
{
    const Case& c = GetParam();
    const Play play = playWith(kRewards, c.options);
    EXPECT_TRUE(play.waiting) << "the board must become ready";
    EXPECT_EQ(play.step, c.step);
    EXPECT_EQ(play.effects, c.effects);
    EXPECT_EQ(play.pieces, c.pieces);
    EXPECT_EQ(play.addMoves, c.addMoves);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearCampaignTest,
    testing::Values(Case { "OtherRewardsOnly", { 1 }, 1, {}, {}, {} },
        Case { "TwoPieces", { 2 }, 2, { 2 }, { { 10001, 1 }, { 20000, 1 } }, {} },
        Case { "PieceThenMoves", { 3 }, 3, { 3 }, { { 10002, 1 } }, { { 3, 3 } } },
        Case { "CountSevenUsesStepFive", { 7 }, 5, { 5 }, { { 10002, 1 } }, { { 5 + 9, 3 } } },
        Case { "StepWithoutRows", { 4 }, 4, {}, {}, {} }, Case { "NegativeCount", { -1 }, 0, {}, {}, {} },
        Case { "TrialPlay", { 5, kCampaignStage, true }, 0, {}, {}, {} },
        Case { "EarlyStage", { 5, 2 }, 0, {}, {}, {} },
        Case { "NoEventHeld", { 5, kCampaignStage, false, false }, 0, {}, {}, {} }),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A last qualifying row of moves holds the ready flag back 60 frames; the same seed without a
// campaign lays the same board, so the difference is the wait alone.
TEST(ClearCampaignTiming, MoveRowCarryingTheContinuationWaitsSixtyFrames)
{
    const Play plain = playWith({ { 1, 316 } }, { 0 });
    const Play moves = playWith({ { 1, 316 } }, { 1 });
    ASSERT_TRUE(plain.waiting);
    ASSERT_TRUE(moves.waiting);
    EXPECT_EQ(moves.addMoves, (std::vector<std::pair<int, int>> { { 5, 3 } }));
    EXPECT_GE(moves.frames - plain.frames, 60);
    EXPECT_LE(moves.frames - plain.frames, 62);
}

// More campaign pieces than free cells: the pieces without a cell are skipped and the board still
// becomes ready exactly once.
TEST(ClearCampaignTiming, PiecesWithoutReservedCellsAreSkipped)
{
    std::vector<std::pair<int, int>> many;
    for (int i = 0; i < 80; ++i)
        many.emplace_back(1, 306);
    const Play play = playWith(many, { 1 });
    EXPECT_TRUE(play.waiting);
    EXPECT_EQ(play.effects, std::vector<int> { 1 });
    EXPECT_GT(play.pieces.at(10001), 0);
    EXPECT_LT(play.pieces.at(10001), 80);
}

} // namespace
