// The event feature through the app's feature host: the routing rows it answers, the dialogs it
// registers by name, the rolling draw's result layouts and the rainbow stage's digits.
#include "anim/CustomSprite.h"
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/app/AppRoleTable.h"
#include "game/app/GameManager.h"
#include "game/features/event/EventRainbowFlagDialog.h"
#include "game/features/event/QurokorogashiResultDialog.h"
#include "game/api/HttpInfo.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/LabelWords.h"
#include "tests/support/GLFixture.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// One hour in milliseconds. Test events open this long before now and close this long after it, so
// a held event is well inside its window while a test runs.
constexpr int64_t kEventHour = 3'600'000;

// Launches the app and gives it a server time before each test, because the event windows built
// here are measured against the server clock.
class EventFeatureTest : public featureroad::FeatureWalkTest {
protected:
    EventFeatureTest()
        : FeatureWalkTest("event")
    {
    }
    void SetUp() override
    {
        FeatureWalkTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before the app is launched.
        if (IsSkipped() || HasFatalFailure())
            return;
        launch();
        GameManager* manager = GameManager::getInstance();
        // The time source answers inside the call itself with the local system clock. That is why
        // the sync below can be followed at once by the check for a server time, with no frames
        // run in between. The failure callback is left unused.
        manager->setNetworkTimeSource([](std::function<void(int64_t)> ok, std::function<void(int64_t)>) {
            ok(engine::Clock::getInstance()->systemMilliseconds());
        });
        manager->syncServerTimeFromNTP(nullptr);
        ASSERT_TRUE(manager->hasServerTime());
    }
    EventInfo& events() { return *GameManager::getInstance()->getClientState()->getEventInfo(); }
    int64_t now() const { return uirole::serverClock().getServerTime(); }
    // Gives the event state one running event of the given type, open from an hour ago to an hour
    // ahead. The points are set before the move, since the entry is null once EventInfo has taken
    // it over.
    void hold(const std::string& id, int sub, int type, int point = 0)
    {
        auto entry = std::make_unique<EventData>(id, sub, type, now() - kEventHour, now() + kEventHour);
        entry->setPoint(point);
        events().addEventData(std::move(entry));
    }
};

// Goes through the app's own routing table rather than a list kept here, so a new "events" row
// without an answer fails this test.
TEST_F(EventFeatureTest, AnswersEveryRowTheTableGivesItAndRegistersItsDialogs)
{
    feature::FeatureHost& host = feature::featureHost();
    int answered = 0;
    for (const approle::FeatureCall& row : approle::featureCalls()) {
        if (std::strcmp(row.feature, "events") != 0)
            continue;
        const std::string role = row.role;
        // Rows of the board game, dojo and craft are theirs.
        const void* answer = nullptr;
        // The answerer is looked up by a C++ type, so each role's name has to be matched to its
        // type by hand. A role missing from this chain leaves the answer null and fails below
        // unless its row is exempt. For a dialog the host only says yes or no, so its own address
        // serves as the non-null answer.
        if (role == "maprole::MapFeatureState")
            answer = host.answerer<maprole::MapFeatureState>(row.call);
        else if (role == "maprole::MapReturn")
            answer = host.answerer<maprole::MapReturn>(row.call);
        else if (role == "maprole::MapDialogs")
            answer = host.answerer<maprole::MapDialogs>(row.call);
        else if (role == "maprole::MapRolling")
            answer = host.answerer<maprole::MapRolling>(row.call);
        else if (role == "uirole::EventRewards")
            answer = host.answerer<uirole::EventRewards>(row.call);
        else if (role == "feature dialog")
            answer = host.hasDialog(row.call) ? &host : nullptr;
        // Exempt rows are neither checked nor counted. Three are matched by a part of the call's
        // name, EventDetailDialog by the whole name.
        const bool others = std::strstr(row.call, "BoardGame") != nullptr || std::strstr(row.call, "Dojo") != nullptr
            || std::strstr(row.call, "Craft") != nullptr || std::strcmp(row.call, "EventDetailDialog") == 0;
        if (!others) {
            EXPECT_NE(answer, nullptr) << role << " " << row.call;
            ++answered;
        }
    }
    // Keeps the test from passing on nothing: with an empty table or a changed feature name the
    // loop would check no row at all.
    EXPECT_GE(answered, 25);
}

// The steps share one event state and build on each other, so their order matters: each "not yet"
// question comes before the event that changes its answer.
TEST_F(EventFeatureTest, TheMapsQuestionsAreAnsweredFromTheEventState)
{
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    EXPECT_FALSE(state.isEventBonusPending());
    hold("bonus", 1, 31, 0);
    EXPECT_FALSE(state.isEventBonusPending()) << "no points";
    // Removes the entry without points, so the next answer rests on the three-point entry alone.
    events().clearEventData();
    hold("bonus", 1, 31, 3);
    EXPECT_TRUE(state.isEventBonusPending());

    hold("fest", 1, 11);
    events().festRewardMinutes = 45;
    int minutes = 0;
    EXPECT_TRUE(state.findFestGraceMinutes("fest", minutes));
    EXPECT_EQ(minutes, 45);
    // The bonus event is still held at this point, so the refusal is for an existing event of
    // another type, not for an unknown id.
    EXPECT_FALSE(state.findFestGraceMinutes("bonus", minutes));

    EXPECT_EQ(maprole::mapReturn().getEventMapBgm("ev470"), (std::vector<int> { 17, 16 }));
    EXPECT_EQ(maprole::mapReturn().getEventMapBgm("ev363"), std::vector<int> { 15 });
    EXPECT_TRUE(maprole::mapReturn().getEventMapBgm("ev999").empty());
    EXPECT_FALSE(maprole::mapReturn().hasGreatFlagEntry("great"));
    hold("great", 1, 33);
    EXPECT_TRUE(maprole::mapReturn().hasGreatFlagEntry("great"));

    int64_t start = 0, end = 0;
    EXPECT_FALSE(state.findRunningRainbowFlagEvent(start, end));
    // The window opened 10 ms ago, so the event already counts as running when the next line asks.
    events().addRainbowFlagEvent({ 3, now() - 10, now() + kEventHour, 1 });
    EXPECT_TRUE(state.findRunningRainbowFlagEvent(start, end));
    EXPECT_EQ(end, now() + kEventHour);
    events().setRainbowChallengeStageInfo(120, false);
    EXPECT_EQ(state.getFirstRainbowChallengeStageId(), 120);
    events().setLotteryFlag(true);
    EXPECT_EQ(state.getRainbowChallengeState(), 1);
}

// The layout choice is made by static functions of plain values, so no fixture or launched app is
// needed.
TEST(RollingResultKinds, LayoutsByCommodityLaneAndLetter)
{
    struct Case {
        int commodity;
        bool skillLane, letter;
        int kind;
        const char* layout;
    };
    // The commodity alone does not settle the kind. 511 gives 0 on the skill lane but 4 off it,
    // and 1001 gives 3 with a letter but 2 without.
    const Case cases[] = {
        { 911, true, false, 5, "dlg_rolling_event" },
        { 511, true, false, 0, "dlg_rolling_rare" },
        { 901, false, false, 1, "dlg_rolling_letter" },
        { 1101, false, false, 6, "dlg_rolling_garden" },
        { 1001, false, true, 3, "dlg_rolling_letter_2" },
        { 1001, false, false, 2, "dlg_rolling_normal" },
        { 511, false, false, 4, "dlg_rolling_other" },
    };
    for (const Case& c : cases) {
        const int kind = QurokorogashiResultDialog::chooseKind(c.commodity, c.skillLane, c.letter);
        EXPECT_EQ(kind, c.kind) << c.commodity;
        EXPECT_EQ(QurokorogashiResultDialog::layoutNameOf(kind), c.layout);
    }
    // No case above yields kind 7, so its layout is asked for by number. 8 and -1 lie just outside
    // the range 0 to 7 and give an empty name.
    EXPECT_EQ(QurokorogashiResultDialog::layoutNameOf(7), "dlg_rolling_letter_sugoroku");
    EXPECT_TRUE(QurokorogashiResultDialog::layoutNameOf(8).empty());
    EXPECT_TRUE(QurokorogashiResultDialog::layoutNameOf(-1).empty());
}

TEST(RainbowStageDigits, OneToFourDigitsAndNoneOutsideThem)
{
    using Parts = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(EventRainbowFlagDialog::stageDigitParts(7), (Parts { { "num_1digit_1", "ma_button_num_on_7" } }));
    // Digits are listed from the units upwards, and the part names carry the digit count: 120
    // gives 0 for num_3digit_1, 2 for num_3digit_2 and 1 for num_3digit_3.
    EXPECT_EQ(EventRainbowFlagDialog::stageDigitParts(120),
        (Parts { { "num_3digit_1", "ma_button_num_on_0" }, { "num_3digit_2", "ma_button_num_on_2" },
            { "num_3digit_3", "ma_button_num_on_1" } }));
    EXPECT_EQ(EventRainbowFlagDialog::stageDigitParts(9999).size(), 4u);
    // Zero, a negative number and the first five-digit number give no parts, which leaves 1 to
    // 9999 as the range that can be shown.
    for (int outside : { 0, -5, 10000 })
        EXPECT_TRUE(EventRainbowFlagDialog::stageDigitParts(outside).empty()) << outside;
}

TEST_F(EventFeatureTest, TheResultDialogIsMadeOnlyForALaneOfTheLastDraw)
{
    PlayerInfo* info = PlayerInfo::getInstance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(createFeatureDialog("QurokorogashiResultDialog", { { "index", engine::Value(0) } }), nullptr)
        << "no draw yet";
    // A letter's text is enough to make the dialog, even though no draw has been made. Seven lines
    // go in and the first five are kept.
    BaseDialog* letter = createFeatureDialog(
        "QurokorogashiResultDialog", { { "letter", engine::Value(std::string("1\n2\n3\n4\n5\n6\n7")) } });
    // The cast gives null both for a missing dialog and for one of another class, so the one
    // assertion below covers both.
    auto* shown = dynamic_cast<QurokorogashiResultDialog*>(letter);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getKind(), QurokorogashiResultDialog::KIND_SUGOROKU_LETTER);
    EXPECT_EQ(shown->getLines(), (std::vector<std::string> { "1", "2", "3", "4", "5" })) << "five lines at most";
    EXPECT_NE(createFeatureDialog("EventRainbowFlagDialog"), nullptr);
}

} // namespace

namespace {

// Unlike the fixture above it adds no setup of its own, so each test calls launch() itself. The
// later namespace block can use it because unnamed namespaces in one source file are the same
// namespace.
class RollingWalk : public featureroad::FeatureWalkTest {
protected:
    RollingWalk()
        : FeatureWalkTest("event")
    {
    }
};

// The real road: the map, a rolling draw answered by the embedded server, then each lane's result
// dialog over the map, closed by a touch.
TEST_F(RollingWalk, EachLanesResultClosesOnATouch)
{
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    shot("map");
    bool drawn = false;
    // The answer comes through a callback, so the test runs on until the flag is set before it
    // touches the results.
    maprole::mapRolling().requestDrawLots([&drawn] { drawn = true; });
    ASSERT_TRUE(runUntil([&drawn] { return drawn; })) << "the draw's answer";
    // The sample world's lot table draws no lane: three lanes as a draw's answer gives them, the
    // second the skill lane.
    PlayerInfo* info = PlayerInfo::getInstance();
    // Clearing first keeps whatever the real draw left from mixing with the three lanes added
    // here.
    info->clearRollingResults();
    info->addRollingResult(1, 511, 300, 0);
    info->addRollingResult(2, 1001, 3, 0);
    info->addRollingResult(3, 911, 1, 0);
    // The skill lane is an index counted from zero, so 1 means the second result added.
    info->setSkillLane(1);
    const std::vector<maprole::MapRolling::Result> lanes = maprole::mapRolling().getResults();
    ASSERT_FALSE(lanes.empty());
    // Lanes run from 0 to size minus one, so the size itself is the first index without a result:
    // with three lanes, 3 is refused.
    EXPECT_EQ(maprole::mapRolling().createResultDialog(static_cast<int>(lanes.size())), nullptr) << "no such lane";
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        SCOPED_TRACE(lane);
        auto* dialog = dynamic_cast<QurokorogashiResultDialog*>(
            maprole::mapRolling().createResultDialog(static_cast<int>(lane)));
        ASSERT_NE(dialog, nullptr);
        // Empty until the close callback runs, which keeps "not closed yet" apart from "closed
        // with another code". Each lane gets a fresh one.
        std::optional<EResultCode> closedWith;
        currentMap()->openDialogOnTop(dialog, [&closedWith](EResultCode code) { closedWith = code; });
        // The touch is held back until the dialog is active, so that it lands on the open dialog.
        ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); })) << "opened";
        shot("rolling_result_" + std::to_string(lane));
        tapAt(375, 667);
        ASSERT_TRUE(runUntil([&closedWith] { return closedWith.has_value(); })) << "closed by the touch";
        EXPECT_EQ(*closedWith, RESULT_OK);
    }
}

} // namespace

namespace {

// The daily lottery as a player meets it: a character in the team, the button on the map, the
// roll, and one result per lane that names its prize in words, inside its frame; the prize waits
// in the gift box as the server records it, and the map's gift count shows it once the walk ends.
TEST_F(RollingWalk, ARollNamesItsPrizeWhichWaitsInTheGiftBox)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    ASSERT_TRUE(server.debugClearStages(10, 3));
    ASSERT_TRUE(server.debugGrantAllQuro());
    ASSERT_FALSE(database.playerQuroList.empty());
    // Every character is taken out of the team before the first is put in slot 0, so the team has
    // exactly one member whatever was there before.
    for (auto& quro : database.playerQuroList)
        quro->myQuroIndex = -1;
    database.playerQuroList.front()->myQuroIndex = 0;
    ASSERT_TRUE(server.debugResetRollingRecovery());
    // Both baselines are read after the debug setup and before the roll, so anything the setup
    // granted is not taken for the prize.
    const std::size_t giftsBefore = database.playerGiftboxList.size();
    const std::int32_t coinsBefore = database.player->freeCoin;
    // The setup changed the server's records directly, so the map is entered again before its
    // lottery button is looked for.
    ASSERT_TRUE(reenterMap());
    frames.steps(30);
    ASSERT_TRUE(runUntil([this] { return findPart("button_rolling_1") != nullptr; })) << "the lottery's button";
    shot("lottery_button");
    ASSERT_TRUE(tapPart("button_rolling_1", 1));
    // The roll plays out (a touch hurries it) until the first lane's result stands.
    QurokorogashiResultDialog* shown = nullptr;
    // The dialog is looked for before each tap and no tap follows once it is found, because a
    // touch on the result would close it before it could be read.
    ASSERT_TRUE(runUntil([&] {
        shown = findActive<QurokorogashiResultDialog>();
        if (shown == nullptr)
            tapAt(375, 300);
        return shown != nullptr;
    }, 3000)) << "the first lane's result";
    frames.steps(40);

    // The server's record of the roll: one gift per prize, nothing in the header yet.
    std::vector<const ServerPlayerGiftboxEntity*> gifts;
    // Reads only the entries added behind the old end of the list: with 4 gifts before and 5
    // after, just index 4. The pointers are borrowed, and the database keeps ownership.
    for (std::size_t i = giftsBefore; i < database.playerGiftboxList.size(); ++i)
        gifts.push_back(database.playerGiftboxList[i].get());
    ASSERT_EQ(gifts.size(), 1u) << "the one lane's prize in the gift box";
    EXPECT_EQ(gifts[0]->type, 15);
    EXPECT_EQ(database.player->freeCoin, coinsBefore) << "the prize waits in the gift box";

    shot("lottery_result");
    const std::string words = featureroad::drawnWords(shown);
    // The expected count comes from the server's record, not from a fixed number, so the check
    // holds whichever amount the roll gave.
    const std::string count = std::to_string(gifts[0]->number);
    EXPECT_NE(words.find(count), std::string::npos) << words << ": the prize's count " << count;
    // The expected words are fetched by their text key and passed through wordsOf, so the check
    // follows the text source instead of a wording copied here.
    EXPECT_NE(words.find(featureroad::wordsOf(uirole::textSource().getText("LS_TEXT_GIFT_BOX"))), std::string::npos)
        << words << ": where the prize went";
    // The layout reading is judged against the pixels of the current frame, so this has to happen
    // while the result is still on screen.
    const fillcheck::Reading reading = fillcheck::read(shown);
    std::vector<std::string> faults
        = fillcheck::faultsOf(reading, "lottery result", testsupport::Frame::readSurface());
    std::string list;
    // Joins the faults into one message, so a failure shows them all at once.
    for (const std::string& fault : faults)
        list += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << list;

    tapAt(375, 667);
    ASSERT_TRUE(runUntil([this] { return find<QurokorogashiResultDialog>() == nullptr; })) << "closed by a touch";
    // The null test comes first because there may be no current map for a while after the dialog
    // closes.
    ASSERT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); })) << "the map again";
    frames.steps(20);
    anim::CustomSprite* badge = findPart("badge_new_gift");
    ASSERT_NE(badge, nullptr);
    // Both parts are needed: the label has to be shown, and the badge that carries it has to be
    // visible.
    EXPECT_TRUE(featureroad::labelShown(badge) && badge->getState().visible) << "the gift box's count shows the prize";
    shot("lottery_after");
}

} // namespace
