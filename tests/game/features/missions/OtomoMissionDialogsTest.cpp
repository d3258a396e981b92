// The companion missions: rows from the range (highest id on top, numbered down to 1), each
// row's cell by the current mission, the sheet's look, the list on the shipped layout with the
// current row in the middle, and the reward notice closing once.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/text/CCLabel.h"
#include "game/api/CommodityInfo.h"
#include "game/api/QuroInfo.h"
#include "game/features/missions/OtomoMissionDialogs.h"
#include "game/master/CommodityMast.h"
#include "game/master/OtomoQuroMissionMast.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/missions/MissionsFixture.h"
#include "tests/support/features/FillCheck.h"

namespace {

std::vector<OtomoQuroMissionMast> range(std::initializer_list<int> ids)
{
    std::vector<OtomoQuroMissionMast> rows;
    for (int id : ids) {
        OtomoQuroMissionMast row;
        row.otomoQuroMissionId = id;
        row.targetCount = 10;
        rows.push_back(row);
    }
    return rows;
}

TEST(OtomoMissionRows, NumberedFromTheTopDownAndCelledByTheCurrentMission)
{
    const std::vector<OtomoQuroMissionMast> missions = range({ 3, 4, 5 });
    std::vector<const OtomoQuroMissionMast*> pointers;
    for (const auto& row : missions)
        pointers.push_back(&row);
    const std::vector<otomomission::Row> rows = otomomission::makeRows(pointers);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, 3);
    EXPECT_EQ(rows[0].mission->otomoQuroMissionId, 5);
    EXPECT_EQ(rows[2].number, 1);
    // Columns: row index, current id, count, target -> cell.
    struct Case {
        int index;
        int current;
        int count;
        const char* cell;
    };
    for (const Case& c : { Case { 0, 4, 0, "set_otomo_mission/set_mission_normal" },
             Case { 2, 4, 0, "set_otomo_mission/set_mission_end" }, Case { 1, 4, 3, "set_otomo_mission/set_mission_act" },
             Case { 1, 4, 10, "set_otomo_mission/set_mission_act" },
             Case { 2, 3, 10, "set_otomo_mission/set_mission_complete" },
             Case { 2, 3, 9, "set_otomo_mission/set_mission_act" } })
        EXPECT_EQ(otomomission::cellAnime(rows[static_cast<size_t>(c.index)], c.index, 3, c.current, c.count, 10), c.cell)
            << c.index << " " << c.current << " " << c.count;

    // Columns: has mission, next, cleared, following map -> look.
    EXPECT_EQ(otomomission::displayState(true, 5, 4, false), 0);
    EXPECT_EQ(otomomission::displayState(false, 5, 4, false), 2);
    EXPECT_EQ(otomomission::displayState(true, 4, 4, false), 1);
    EXPECT_EQ(otomomission::displayState(false, 4, 4, true), 0);
}

class OtomoMissionDialogsTest : public missionstest::MissionsOverTitleTest {
protected:
    void prepare() override
    {
        openMaps(1);
        for (int id : { 1, 2, 3 }) {
            auto* row = new OtomoQuroMissionMast();
            row->otomoQuroMissionId = id;
            row->targetMapIdMin = 1;
            row->targetMapIdMax = 1;
            row->targetCount = 10;
            row->rewardCommodityId = id == 3 ? 8000 : 511;
            missions().otomoQuroMissionMastMap.replace(row);
        }
    }
};

TEST_F(OtomoMissionDialogsTest, TheListShowsTheRangeAndTheNoticeClosesOnce)
{
    auto* list = dynamic_cast<OtomoMissionListDialog*>(createFeatureDialog("OtomoMissionListDialog"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(openAndSettle(list));
    EXPECT_NE(list->tableView, nullptr);
    ASSERT_EQ(list->getRows().size(), 3u);
    EXPECT_EQ(list->getRows().front().mission->otomoQuroMissionId, 3);
    EXPECT_NE(list->getCellPlayer(0), nullptr);

    auto* notice = dynamic_cast<OtomoMissionRewardGetDialog*>(
        createFeatureDialog("OtomoMissionRewardGetDialog", { { "eventId", engine::Value("511") } }));
    ASSERT_NE(notice, nullptr);
    int closes = 0;
    window->openDialogOnTop(notice, [&closes](EResultCode) { ++closes; });
    settle(10);
    engine::Touch touch;
    EXPECT_TRUE(notice->onTouchBegan(&touch, nullptr));
    EXPECT_TRUE(notice->onTouchBegan(&touch, nullptr)) << "swallowed";
    EXPECT_TRUE(notice->isClosing());
    runUntil([&closes] { return closes > 0; }, 300);
    settle(10);
    EXPECT_EQ(closes, 1);
}

// The sheet of a running mission as a player reads it: the stage ahead named by a word, the count
// and the time left in the game's white set off a ground dark enough to read them on.
TEST_F(OtomoMissionDialogsTest, TheRunningMissionsSheetReadsOnItsGround)
{
    QuroInfo* quros = state().getQuroInfo();
    ASSERT_NE(quros, nullptr);
    quros->setOtomoQuroMissionId(2);
    quros->setOtomoQuroMissionCount(4);
    quros->setOtomoQuroMissionEndDate(uirole::serverClock().getServerTime() + 3600000);
    auto* list = dynamic_cast<OtomoMissionListDialog*>(createFeatureDialog("OtomoMissionListDialog"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(openAndSettle(list));
    shot("companion missions sheet");
    const fillcheck::Reading reading = fillcheck::read(list);
    const testsupport::Frame drawn = frame();
    std::vector<std::string> faults = fillcheck::faultsOf(reading, "companion missions", drawn);
    for (const std::string& fault : fillcheck::faultsOfInk(reading, "companion missions", drawn))
        faults.push_back(fault);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// The words a part of a row or sheet draws, empty when it draws none.
std::string drawnWords(anim::Player* host, const char* part)
{
    anim::CustomSprite* holder = host != nullptr ? host->getPart(part) : nullptr;
    auto* label = holder != nullptr ? dynamic_cast<engine::Label*>(holder->getChildByName("label")) : nullptr;
    return label != nullptr && holder->isVisible() ? label->getString() : std::string();
}

// Each row says what its mission asks: the goal from the master row, and on the running
// mission's row the count toward it, so a player knows what to do and how far they are.
TEST_F(OtomoMissionDialogsTest, EachRowSaysItsGoalAndTheRunningOneItsCount)
{
    // The sample's goals, one per mission, so a row showing another row's goal shows.
    for (const auto& [id, target] : { std::pair { 1, 30 }, { 2, 60 }, { 3, 100 } }) {
        auto* row = new OtomoQuroMissionMast(*missions().otomoQuroMissionMastMap.find(id));
        row->targetCount = target;
        missions().otomoQuroMissionMastMap.replace(row);
    }
    QuroInfo* quros = state().getQuroInfo();
    ASSERT_NE(quros, nullptr);
    quros->setOtomoQuroMissionId(2);
    quros->setOtomoQuroMissionCount(5);
    quros->setOtomoQuroMissionEndDate(uirole::serverClock().getServerTime() + 3600000);
    auto* list = dynamic_cast<OtomoMissionListDialog*>(createFeatureDialog("OtomoMissionListDialog"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(openAndSettle(list));
    shot("companion missions rows with their goals");
    // Columns: table row (the highest id on top), its words.
    const std::pair<int, const char*> rows[]
        = { { 0, "Goal: clear 100 buddies" }, { 1, "Cleared 5 of 60 buddies" }, { 2, "Goal: clear 30 buddies" } };
    for (const auto& [index, words] : rows)
        EXPECT_EQ(drawnWords(list->getCellPlayer(index), "ui_systemfont_goal"), words) << "row " << index;
}

// The sheet shows the character whose pieces count, the team's first; a team with no character
// shows no stand-in picture in its place.
TEST_F(OtomoMissionDialogsTest, TheSheetShowsTheTeamsFirstCharacter)
{
    uirole::IconServices* icons = uirole::iconServices();
    ASSERT_NE(icons, nullptr);
    const int sora = 1;
    engine::Texture2D* face = icons->getQuroTexture(sora);
    ASSERT_NE(face, nullptr) << "the sample's character " << sora << " has a picture";
    // Columns: the team (empty, or the character first), the picture shown.
    for (const auto& [team, shown] : { std::pair { std::vector<int32_t> {}, false }, { std::vector<int32_t> { sora }, true } }) {
        SCOPED_TRACE(team.size());
        me().resetMyQuroSlots();
        if (!team.empty()) {
            me().setPlayerQuro(sora, 1, 1, 0, false, 0, 0);
            me().setMyQuroIdList(team);
        }
        ASSERT_EQ(me().getFirstMyQuroId(), team.empty() ? 0 : sora);
        auto* list = dynamic_cast<OtomoMissionListDialog*>(createFeatureDialog("OtomoMissionListDialog"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(openAndSettle(list));
        anim::Player* sheet = list->player != nullptr ? list->player->getPartPlayer(list->getSheetPartName()) : nullptr;
        ASSERT_NE(sheet, nullptr);
        anim::CustomSprite* picture = sheet->getPart("ch_dummy");
        ASSERT_NE(picture, nullptr) << "the sheet has a place for the character";
        EXPECT_EQ(picture->isVisible(), shown);
        if (shown)
            EXPECT_EQ(picture->getTexture(), face) << "the team's first character, not the stand-in";
        list->close(RESULT_OK);
        settle(30);
    }
}

// The companion boost (reward 8000) shows its own icon set wherever it is the reward: the
// 30-minute frame over the companion, the other frames and the plain icon hidden.
void expectBoostShown(anim::Player* host, const char* set)
{
    ASSERT_NE(host, nullptr);
    anim::Player* boost = host->getPartPlayer(set);
    ASSERT_NE(boost, nullptr) << set << " is an icon set, not an empty slot";
    EXPECT_TRUE(host->getPart(set)->isVisible());
    // Columns: frame part, shown.
    const std::pair<const char*, bool> frames[] = { { "ui_gifticon_otomo_boost_30m", true },
        { "ui_gifticon_otomo_boost_5m", false }, { "ui_gifticon_otomo_boost_15m", false },
        { "ui_gifticon_otomo_boost_1h", false } };
    for (const auto& [frame, shown] : frames) {
        anim::CustomSprite* part = boost->getPart(frame);
        ASSERT_NE(part, nullptr) << frame;
        EXPECT_EQ(part->isVisible(), shown) << frame;
    }
    anim::CustomSprite* companion = boost->getPart("ch_dummy");
    ASSERT_NE(companion, nullptr) << "the companion inside the frame";
    EXPECT_TRUE(companion->isVisible());
}

TEST_F(OtomoMissionDialogsTest, TheBoostRewardShowsItsFrameOnTheListAndOnTheNotice)
{
    auto* list = dynamic_cast<OtomoMissionListDialog*>(createFeatureDialog("OtomoMissionListDialog"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(openAndSettle(list));
    ASSERT_EQ(list->getRows().front().mission->rewardCommodityId, 8000);
    anim::Player* row = list->getCellPlayer(0);
    ASSERT_NE(row, nullptr);
    expectBoostShown(row, "set_gift_otomo_boost_icon_l");
    EXPECT_FALSE(row->getPart("ui_gifticon_dummy")->isVisible()) << "no coin under the boost";

    auto* notice = dynamic_cast<OtomoMissionRewardGetDialog*>(
        createFeatureDialog("OtomoMissionRewardGetDialog", { { "eventId", engine::Value("8000") } }));
    ASSERT_NE(notice, nullptr);
    window->openDialogOnTop(notice, [](EResultCode) { });
    settle(10);
    expectBoostShown(notice->player, "set_gift_otomo_boost_icon_l");
}

// The reward notice as a player reads it, for a coin and for the boost: it says what it shows
// ("You got", as our other reward notices do) and, having no button, how it closes; nothing on it
// stands over another part or outside its frame.
TEST_F(OtomoMissionDialogsTest, TheRewardNoticeSaysWhatItShowsAndHowItCloses)
{
    for (const char* reward : { "511", "8000" }) {
        SCOPED_TRACE(reward);
        auto* notice = dynamic_cast<OtomoMissionRewardGetDialog*>(
            createFeatureDialog("OtomoMissionRewardGetDialog", { { "eventId", engine::Value(reward) } }));
        ASSERT_NE(notice, nullptr);
        window->openDialogOnTop(notice, [](EResultCode) {});
        settle(20);
        shot(std::string("companion reward notice ") + reward);
        const fillcheck::Reading reading = fillcheck::read(notice);
        std::vector<std::string> words;
        for (const fillcheck::Item& item : reading.items)
            if (item.type == fillcheck::Item::Word)
                words.push_back(item.path);
        for (const char* line : { "ui_txt_otomo_reward_get", "ui_txt_tap_close" }) {
            bool said = false;
            for (const std::string& path : words)
                said = said || path.find(line) != std::string::npos;
            EXPECT_TRUE(said) << "no " << line << " on the notice";
        }
        for (const std::string& fault : fillcheck::faultsOf(reading, "companion reward notice", frame()))
            ADD_FAILURE() << fault;
        engine::Touch touch;
        notice->onTouchBegan(&touch, nullptr);
        settle(30);
    }
}

} // namespace

namespace {

struct RewardWordsCase {
    const char* reward; // the mission's reward commodity
    const char* words;  // what the notice says under its icon
};

void PrintTo(const RewardWordsCase& c, std::ostream* out)
{
    *out << c.reward;
}

class RewardNoticeWords : public OtomoMissionDialogsTest, public ::testing::WithParamInterface<RewardWordsCase> {
protected:
    void prepare() override
    {
        OtomoMissionDialogsTest::prepare();
        // The items the rewards name, as the sample's commodity table names them.
        for (const auto& [id, name] : { std::pair<int, const char*> { 301, "Score Up" }, { 402, "Tambourine" },
                 { 511, "Coin" } }) {
            auto* row = new CommodityMast();
            row->commodityId = id;
            row->name = name;
            CommodityInfo::getInstance()->commodityMastMap.replace(row);
        }
    }
};

// The notice names what was received in words under its icon, as the other reward notices do:
// the buddy boost and its half hour, a free item with its name and minutes, unlimited clovers, a
// commodity by its name. Columns: the reward, its words.
const RewardWordsCase kRewardWords[] = {
    { "8000", "Buddy ×2 for 30 min" },
    { "30130", "Score Up free for 30 min" },
    { "40215", "Tambourine free for 15 min" },
    { "110", "Unlimited clovers, 30 min" },
    { "511", "Coin" },
};

TEST_P(RewardNoticeWords, TheNoticeNamesTheRewardUnderItsIcon)
{
    const RewardWordsCase& c = GetParam();
    auto* notice = dynamic_cast<OtomoMissionRewardGetDialog*>(
        createFeatureDialog("OtomoMissionRewardGetDialog", { { "eventId", engine::Value(c.reward) } }));
    ASSERT_NE(notice, nullptr);
    window->openDialogOnTop(notice, [](EResultCode) {});
    settle(20);
    shot(std::string("companion reward notice words ") + c.reward);
    const fillcheck::Reading reading = fillcheck::read(notice);
    std::string said;
    for (const fillcheck::Item& item : reading.items)
        if (item.type == fillcheck::Item::Word || item.type == fillcheck::Item::Number)
            said += "[" + item.text + "]";
    EXPECT_NE(said.find(std::string("[") + c.words + "]"), std::string::npos) << said;
    for (const std::string& fault : fillcheck::faultsOf(reading, "companion reward notice", frame()))
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardNoticeWords, ::testing::ValuesIn(kRewardWords),
    [](const ::testing::TestParamInfo<RewardWordsCase>& param) { return std::string("Reward") + param.param.reward; });

} // namespace
