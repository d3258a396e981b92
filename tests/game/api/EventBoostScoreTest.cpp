// The area event's boost of a character's stage score.
#include "tests/game/api/ApiTestSupport.h"

#include "game/api/EventInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/master/EventAreaBoostQuroMast.h"
#include "game/master/QuroMast.h"

#include <ostream>

namespace {

// character, event screen open, owned level, boost rate, boost kind, revealed later, expected
struct BoostCase {
    // This becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    int32_t quroId;
    bool eventScreen;
    int32_t level;
    int32_t rate;
    int32_t kind;
    bool later;
    int32_t expected;
};

// GoogleTest finds this function through the argument's namespace and uses it in its messages;
// without it a failed case would be printed as raw bytes.
void PrintTo(const BoostCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case builds its own character table row, boost row and player in a fresh client state, then
// asks the player data for the stage score.
class EventBoostScoreTest : public apitest::ClientStateTest, public testing::WithParamInterface<BoostCase> { };

TEST_P(EventBoostScoreTest, ScoresWithTheBoostRow)
{
    const BoostCase& c = GetParam();
    auto* quro = new QuroMast();
    quro->quroId = 7;
    quro->baseScore = 100;
    quro->growthScore = 10;
    quro->maxLv = 30;
    quro->maxSkillLv = 5;
    state.getQuroInfo()->quroMastMap.add(quro);
    auto* row = new EventAreaBoostQuroMast();
    row->setData("EV", c.quroId, c.rate, 1, c.later ? 1 : 0, c.kind);
    state.getEventInfo()->eventAreaBoostQuroMastMap.add(row);
    GameData& game = *state.getGameData();
    game.setPlayMode(GameData::kEventMode);
    game.setEventId("EV");
    PlayerData& player = *state.getPlayerData();
    player.setEventScreen(c.eventScreen);
    // Level 0 stands for a character the player does not own, so no player entry is made.
    if (c.level > 0)
        player.setPlayerQuro(7, c.level, 1, -1, false, 2, 5);
    EXPECT_EQ(player.getQuroScoreInStage(7, true), c.expected);
}

// The last three cases each break one condition of the boost and fall back to the plain 125. The
// division drops the remainder: 25090 / 100 gives 250, and for the maximum level 49890 / 100 gives
// 498.
INSTANTIATE_TEST_SUITE_P(Boosts, EventBoostScoreTest,
    testing::Values(BoostCase { "UnownedAtOneAndAHalf", 7, true, 0, 150, 0, false, 75 },
        // Level 3 with 5 added: 100 + 10 x 2 + 5 = 125, doubled: (125 x 200 + 90) / 100.
        BoostCase { "OwnedDoubled", 7, true, 3, 200, 0, false, 250 },
        // Kinds 1-3 take the maximum-level score: 100 + 10 x (30 - 1 + 2) + 5 = 415, x 1.2.
        BoostCase { "MaximumLevelKind", 7, true, 3, 120, 2, false, 498 },
        BoostCase { "ClosedEventScreen", 7, false, 3, 200, 0, false, 125 },
        BoostCase { "RevealedLater", 7, true, 3, 200, 0, true, 125 },
        BoostCase { "OtherCharacter", 8, true, 3, 200, 0, false, 125 }),
    [](const testing::TestParamInfo<BoostCase>& param) { return std::string(param.param.name); });

} // namespace
