// Ranking reward rows: the slots the rows fill (point rows shift past two rewards, craft rows of
// the top ranks fill one slot per rank), the tier's rank badges, the rank text, lucky ranks
// before and after their term, and the fest medal.
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/text/CCLabel.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiRoles.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/ui/UiDoubles.h"

#include <map>
#include <set>
#include <tuple>

namespace {

using Row = uirole::EventRewards::RankingReward;

// Builds one project of four packs. The "gift", "num" and "badge" packs are hosted inside "row" by
// its parts of type 3, whose instance names "pack/animation". Parts are found by their exact name,
// so a name changed here has to match the one the tests and CommonUtil look up.
std::string rowProject()
{
    // The list starts without a leading comma and every later piece brings its own, so the array
    // stays valid JSON however many parts are appended.
    std::string parts = R"({"name": "root"}, {"name": "ui_dummy_systemfont_2"}, {"name": "systemfont_txt"},
        {"name": "set_gift_1-1", "type": 3, "instance": "gift/g"}, {"name": "ui_medal_0000"},
        {"name": "ui_fes_medal_base"}, {"name": "ui_fes_medal_base_get"}, {"name": "ui_fes_txt_medal_n"},
        {"name": "ui_fes_txt_medal_get"})";
    auto add = [&](const std::string& name, const char* instance) {
        parts += R"(, {"name": ")" + name + R"(", "type": 3, "instance": ")" + instance + R"("})";
    };
    for (int i = 1; i <= 3; ++i) {
        add("set_gift_3-" + std::to_string(i), "gift/g");
        add("set_rank_set_rank_lucky_" + std::to_string(i), "badge/b");
        parts += R"(, {"name": "ui_badge_rank_fes_lucky_)" + std::to_string(i) + R"("})";
        add("layout_set_gift_fes_set_gift_" + std::to_string(i), "gift/g");
    }
    for (int i = 1; i <= 2; ++i)
        add("set_gift_2-" + std::to_string(i), "gift/g");
    // The badge parts are the bounds of the ranges under test, 4-8, 4-10 and 11-25, plus the first
    // single ranks.
    for (int rank : { 1, 2, 3, 4, 8, 10, 11, 25 })
        add("set_rank_set_rank_" + std::to_string(rank), "badge/b");
    // Five slots are the least that hold three shifted rewards: orders 1, 2 and 3 land in slots 3,
    // 4 and 5.
    for (int slot = 1; slot <= 5; ++slot)
        add("layout_set_gift_fes_set_gift_4_" + std::to_string(slot), "gift/g");
    // The first number of a craft slot is the rank's place and the second the reward's, so "5_2"
    // is the second reward of the fifth place.
    for (int rank = 1; rank <= 5; ++rank)
        for (int slot = 1; slot <= 2; ++slot)
            add("layout_set_gift_craft_" + std::to_string(rank) + "_" + std::to_string(slot), "gift/g");
    return R"({"packs": [
      {"name": "gift", "parts": [{"name": "root"}, {"name": "ui_gifticon_dummy"}, {"name": "num_gift"},
         {"name": "ui_usericon_dummy"}], "animations": [{"name": "g", "frames": 2}]},
      {"name": "num", "parts": [{"name": "root"}], "animations": [{"name": "n", "frames": 2}]},
      {"name": "badge", "parts": [{"name": "root"}, {"name": "ui_badge_rank_fes_10"}, {"name": "ui_badge_rank_fes_25"},
         {"name": "num_rank"}, {"name": "num_rank_fes", "type": 3, "instance": "num/n"}],
       "animations": [{"name": "b", "frames": 2}]},
      {"name": "row", "parts": [)"
        + parts + R"(], "animations": [{"name": "r", "frames": 2}]}]})";
}

// Registers itself as the reward source for as long as it lives. The destructor resets the source
// to null, so only one instance may exist at a time.
class Rewards final : public uirole::EventRewards {
public:
    Rewards() { uirole::setEventRewards(this); }
    ~Rewards() override { uirole::setEventRewards(nullptr); }
    bool hasFesRankingRewards(const std::string& eventId) const override { return eventId == "fes"; }
    // Rows are keyed by reward type, term and tier, while the event id is ignored. A key that was
    // never stored gives an empty list rather than an error, so a test fills just the tiers it
    // asks for.
    std::vector<Row> getFesRankingRewardList(const std::string&, int rewardType, int fesTermId, int tier) const override
    {
        auto found = ranking.find({ rewardType, fesTermId, tier });
        return found == ranking.end() ? std::vector<Row> {} : found->second;
    }
    std::vector<Row> getFesLuckyRewardList(const std::string&, int) const override { return lucky; }
    int getCurrentFestTermId() const override { return currentTerm; }
    // For an event other than "fes" the caller's vector is left as it was and only the return
    // value tells.
    bool getEventRewardList(const std::string& eventId, std::vector<Reward>& out) const override
    {
        if (eventId != "fes")
            return false;
        out = eventRewards;
        return true;
    }
    bool hasCraftEvent(const std::string& eventId) const override { return eventId == "craft"; }
    // Gives the same rows whatever is asked, so hasCraftEvent() alone tells a known craft event
    // from an unknown one.
    std::vector<Row> getCraftRankingRewardList(const std::string&, int, int) const override { return craft; }

    std::map<std::tuple<int, int, int>, std::vector<Row>> ranking;
    std::vector<Row> lucky;
    std::vector<Row> craft;
    std::vector<Reward> eventRewards;
    // Terms 1 and 2, which the tests ask for, are over under this default; a test of a running
    // term lowers it first.
    int currentTerm = 4;
};

Row reward(int rankDispOrder, int rewardDispOrder, int from = 0, int to = 0)
{
    Row row;
    row.rankDispOrder = rankDispOrder;
    row.rewardDispOrder = rewardDispOrder;
    row.commodityId = 511;
    row.amount = 100;
    row.dispRankFrom = from;
    row.dispRankTo = to;
    return row;
}

class EventRewardTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it has to be
        // checked here before the registry and player are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ranking", rowProject())), "ranking");
        p = player("ranking");
        p->play("row/r", 0, 0);
    }
    // Pauses at frame 0 first so that the state read belongs to a known frame. A part the player
    // doesn't have reads as hidden, not as an error.
    bool visible(const std::string& part)
    {
        p->pauseAtFrame(0);
        anim::PartStateInfo info;
        return p->getPartState(info, part) && info.visible;
    }
    // Which of the candidates are visible, as their names' tails joined by spaces.
    std::string shown(const std::string& prefix, const std::vector<std::string>& tails)
    {
        // The order follows the candidates and not the screen: with slots 3, 4 and 5 visible out
        // of "1" to "5" the result is "3 4 5", and with none visible it is empty.
        std::string out;
        for (const std::string& tail : tails)
            if (visible(prefix + tail))
                out += (out.empty() ? "" : " ") + tail;
        return out;
    }
    // The rank number a badge part shows; -1 without one.
    int badgeNumber(const std::string& part)
    {
        // The number sits two players deep: the badge part hosts a player, its "num_rank_fes" part
        // hosts another, and the number cell is a child of that one. A gap at any level ends in
        // -1.
        anim::Player* badge = p->getPartPlayer(part);
        anim::Player* digits = badge ? badge->getPartPlayer("num_rank_fes") : nullptr;
        auto* cell = digits ? dynamic_cast<NumberSpriteCell*>(digits->getChildByName("NumberSprite")) : nullptr;
        return cell ? cell->getTargetValue() : -1;
    }
    // As a member it is registered before SetUp() runs and unregistered only after TearDown(), so
    // the source is there during the whole test.
    Rewards rewards;
    anim::Player* p = nullptr;
};

TEST_F(EventRewardTest, PointRowsShiftPastTwoRewardsAndBadgeTheirTier)
{
    const std::vector<std::string> slots = { "1", "2", "3", "4", "5" };
    rewards.ranking[{ 3, 0, 4 }] = { reward(4, 1), reward(4, 2), reward(4, 3) };
    CommonUtil::setFestPointRankRewardRow(p, "fes", 4);
    EXPECT_EQ(shown("layout_set_gift_fes_set_gift_4_", slots), "3 4 5");
    // Point tier 4 is ranks 4-8.
    EXPECT_EQ(badgeNumber("set_rank_set_rank_4"), 4);
    EXPECT_EQ(badgeNumber("set_rank_set_rank_8"), 8);

    // The same player is filled again with one reward fewer. Slots 3 to 5 are still visible from
    // the first call, so "1 2" also requires the call to hide the slots it leaves empty.
    rewards.ranking[{ 3, 0, 4 }] = { reward(4, 1), reward(4, 2) };
    CommonUtil::setFestPointRankRewardRow(p, "fes", 4);
    EXPECT_EQ(shown("layout_set_gift_fes_set_gift_4_", slots), "1 2");

    // Tier 4 of the rank list is ranks 4-10.
    CommonUtil::setFestRankRewardRow(p, "fes", 1, 4);
    // The only stored rows have term 0 and the call asks for term 1, so these badges come from the
    // tier's range and don't depend on any reward being found.
    EXPECT_EQ(badgeNumber("set_rank_set_rank_4"), 4);
    EXPECT_EQ(badgeNumber("set_rank_set_rank_10"), 10);
    // Without a player the call has to return quietly; a crash here would fail the test.
    CommonUtil::setFestRankRewardRow(nullptr, "fes", 1, 4);
}

TEST_F(EventRewardTest, CraftRowsOfTheTopRanksFillASlotPerRank)
{
    const std::vector<std::string> cells = { "1_1", "2_1", "3_1", "4_1", "5_1", "1_2", "5_2" };
    // The slots are hidden beforehand, so one that is visible afterwards was shown by the call
    // under test.
    auto hideAll = [&] {
        for (const std::string& cell : cells)
            p->setPartVisible("layout_set_gift_craft_" + cell, false);
    };
    hideAll();
    // The first row covers ranks 1 to 3 with reward order 1 and fills 1_1, 2_1 and 3_1. The second
    // covers 11-25, beyond the top ranks, and fills the single slot 5_2 from its orders 5 and 2.
    rewards.craft = { reward(1, 1, 1, 3), reward(5, 2, 11, 25) };
    CommonUtil::setCraftRankRewardRow(p, 5, 7, "craft");
    EXPECT_EQ(shown("layout_set_gift_craft_", cells), "1_1 2_1 3_1 5_2");
    EXPECT_EQ(badgeNumber("set_rank_set_rank_11"), 11);
    EXPECT_EQ(badgeNumber("set_rank_set_rank_25"), 25);

    // An unknown craft event fills nothing.
    hideAll();
    // The source still holds both rows and would hand them out for any id, so the empty result
    // depends on the event check.
    CommonUtil::setCraftRankRewardRow(p, 5, 7, "other");
    EXPECT_EQ(shown("layout_set_gift_craft_", cells), "");
}

TEST_F(EventRewardTest, RewardIconsTakeTheGroupOfTheirCountAndTheRankText)
{
    uitest::Texts texts;
    texts.texts["LS_TEXT_FORMAT_FEST_RANK"] = "No.%d";
    texts.texts["LS_TEXT_FORMAT_FEST_RANK_FROM_TO"] = "No.%d-%d";
    // Two rewards select the group "2-1" and "2-2", a single one the group "1-1".
    rewards.ranking[{ 1, 2, 5 }] = { reward(5, 1), reward(5, 2) };
    rewards.ranking[{ 3, 0, 2 }] = { reward(2, 1) };
    // Reads the label anew at each call, since filling the row may replace it; "(none)" marks a
    // part without a label.
    auto label = [&] {
        anim::CustomSprite* part = p->getPart("systemfont_txt");
        auto* text = dynamic_cast<engine::Label*>(part->getChildByName("ttflabel"));
        return text ? text->getString() : std::string("(none)");
    };
    CommonUtil::setFestRankRewardIcons(p, "fes", 2, 5);
    EXPECT_EQ(shown("set_gift_", { "1-1", "2-1", "2-2", "3-1" }), "2-1 2-2");
    EXPECT_EQ(label(), "No.11-25");
    EXPECT_TRUE(CommonUtil::setFestPointRankRewardIcons(p, "fes", 2));
    // The player still shows the previous group, so this also requires the pair "2-1" and "2-2" to
    // be hidden again.
    EXPECT_EQ(shown("set_gift_", { "1-1", "2-1", "2-2", "3-1" }), "1-1");
    // Point tier 2 is a single rank, so the one-number format is used in place of the range
    // "No.11-25".
    EXPECT_EQ(label(), "No.2");
    EXPECT_FALSE(CommonUtil::setFestPointRankRewardIcons(p, "none", 2));
    EXPECT_FALSE(CommonUtil::setFestPointRankRewardIcons(nullptr, "fes", 2));
}

TEST_F(EventRewardTest, LuckyRanksShowOnceTheirTermIsOver)
{
    // Two rows for three places: the third mark and the third badge must stay hidden in both
    // states.
    rewards.lucky = { reward(1, 1, 7, 7), reward(2, 1, 77, 77) };
    const std::vector<std::string> three = { "1", "2", "3" };
    rewards.currentTerm = 2;
    CommonUtil::setFestLuckyRewardRow(p, "fes", 2); // the term runs: only the marks
    EXPECT_EQ(shown("ui_badge_rank_fes_lucky_", three), "1 2");
    EXPECT_EQ(shown("set_rank_set_rank_lucky_", three), "");
    CommonUtil::setFestLuckyRewardRow(p, "fes", 1); // over: the drawn ranks
    EXPECT_EQ(shown("ui_badge_rank_fes_lucky_", three), "");
    EXPECT_EQ(shown("set_rank_set_rank_lucky_", three), "1 2");
    EXPECT_EQ(badgeNumber("set_rank_set_rank_lucky_2"), 77);
    // This call puts the same ranks on the ordinary badge parts 1 and 2, which are numbered by
    // place and not by the rank they show.
    CommonUtil::setFestLuckyRankBadges(p, "fes", 1);
    EXPECT_EQ(badgeNumber("set_rank_set_rank_1"), 7);
    EXPECT_EQ(badgeNumber("set_rank_set_rank_2"), 77);
}

TEST_F(EventRewardTest, MedalIsTheFirstWithArtAndMarkedWhenOwned)
{
    engine::Texture2D* texture = new engine::Texture2D();
    // Four by four pixels of four bytes each make the 64 bytes passed below.
    const std::vector<unsigned char> pixels(4 * 4 * 4, 80);
    ASSERT_TRUE(texture->initWithData(pixels.data(), 64, engine::PixelFormat::RGBA8888, 4, 4, engine::Size(4, 4)));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 4, 4)), "ui_medal_0007.png");
    // The sprite frame keeps its own reference to the texture, so the one from new can be dropped,
    // but only after the frame is made.
    texture->release();
    auto medal = [&] { return p->getPart("ui_medal_0000")->getChildByName("medal"); };

    // The medal 5 has no art: the next medal row is taken.
    rewards.eventRewards = { { 511, 0 }, { 1501, 5 }, { 1501, 7 } };
    p->setPartVisible("ui_fes_txt_medal_get", false); // as the screen's animation starts
    p->setPartVisible("ui_fes_medal_base_get", false);
    // The medal found is 7 and the owned list holds only 3, so the medal appears without its owned
    // marks.
    CommonUtil::setFestMissionMedal(p, "fes", { 3 });
    EXPECT_NE(medal(), nullptr);
    EXPECT_FALSE(visible("ui_fes_txt_medal_get"));
    CommonUtil::setFestMissionMedal(p, "fes", { 7 });
    EXPECT_TRUE(visible("ui_fes_txt_medal_get"));
    EXPECT_TRUE(visible("ui_fes_medal_base_get"));
    EXPECT_FALSE(visible("ui_fes_txt_medal_n"));
    EXPECT_EQ(p->getPart("ui_medal_0000")->getChildrenCount(), 1); // replaced, not stacked

    // The ranking's first tier holds no medal: the medal parts are hidden.
    Row coin = reward(1, 1);
    rewards.ranking[{ 1, 1, 1 }] = { coin };
    CommonUtil::setFestRankMedal(p, "fes", {});
    EXPECT_FALSE(visible("ui_fes_medal_base"));
    EXPECT_FALSE(visible("ui_medal_0000"));
    // The medal stands second in the list, so the search has to pass the coin row before it. Its
    // paramId of 7 leads to the frame "ui_medal_0007.png".
    Row medalRow = reward(1, 2);
    medalRow.commodityId = 1501;
    medalRow.paramId = 7;
    rewards.ranking[{ 1, 1, 1 }] = { coin, medalRow };
    // Emptied first, so the medal found below can only come from the next call.
    p->getPart("ui_medal_0000")->removeAllChildren();
    CommonUtil::setFestRankMedal(p, "fes", {});
    EXPECT_NE(medal(), nullptr);
    // The frame cache is shared by the whole process; a frame left behind would give medal 7 art
    // in later tests.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("ui_medal_0007.png");
}

TEST(EventRankRanges, TiersAndRankIcons)
{
    // Each entry is a tier, its range in the rank list and its range in the point list, where { 0,
    // 0 } means no range. The lists agree up to tier 3 and part at tier 4: 4-10 against 4-8.
    const std::vector<std::tuple<int, std::pair<int, int>, std::pair<int, int>>> tiers = {
        { 0, { 0, 0 }, { 0, 0 } },
        { 1, { 1, 1 }, { 1, 1 } },
        { 3, { 3, 3 }, { 3, 3 } },
        { 4, { 4, 10 }, { 4, 8 } },
        { 5, { 11, 25 }, { 9, 20 } },
        { 6, { 26, 50 }, { 0, 0 } },
        { 9, { 51, 99 }, { 0, 0 } },
    };
    for (const auto& [tier, ranks, points] : tiers) {
        EXPECT_EQ(CommonUtil::getRankRangeOfTier(tier), ranks) << tier;
        EXPECT_EQ(CommonUtil::getPointRankRangeOfTier(tier), points) << tier;
    }
    // The pairs sit on the edges of the ranges: 10 still takes icon 4 and 11 takes 5, 50 takes 6
    // and 51 takes 7. Ranks 0 and 100 lie outside and give 0.
    const std::vector<std::pair<int, int>> icons
        = { { 0, 0 }, { 2, 2 }, { 4, 4 }, { 10, 4 }, { 11, 5 }, { 50, 6 }, { 51, 7 }, { 99, 7 }, { 100, 0 } };
    for (const auto& [rank, icon] : icons)
        EXPECT_EQ(CommonUtil::getRankIconType(rank), icon) << rank;
}

} // namespace
