// The notice holder: banner orders and periods, admin lines, recommendation order, gacha banner
// loops, maintenance and timed-item windows, badges, login-bonus reward lookups, and the ticker's
// queue (cap, cuts by language, sale dedupe) with its sale texts.
#include "game/api/NoticeInfo.h"
#include "game/api/GameInfo.h"
#include "game/master/LoginBonusRewardMast.h"
#include "game/ui/CommonUtil.h"
#include "tests/game/api/ApiTestSupport.h"
#include "tests/game/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the notice holder's lists, time windows and ticker queue against a clock that the fixture
// sets. Each test fills the holder through its add, set or push calls and compares what the
// getters return, order included, since order is much of what the holder promises. Table-driven
// tests reuse one holder for all rows, so they set or clear the tested value again in every round.
// The ticker tests also steer the text double, whose language decides the cut and whose entries
// supply the sale formats.
class NoticeInfoTest : public apitest::ClientStateTest {
protected:
    // A set time makes bounds exact: tests can place a start or an end on the very millisecond of
    // now.
    NoticeInfoTest() { setNow(1700000000000); }

    NoticeInfo& notices() { return *state.getNoticeInfo(); }
    static InfoBanner banner(int32_t no, int64_t start, int64_t end)
    {
        InfoBanner b;
        b.infoBannerNo = no;
        b.bannerUrl = "https://host/bn_" + std::to_string(no) + ".png";
        b.popUpUrl = "https://host/pop_" + std::to_string(no) + ".html";
        b.indexStartDate = b.popUpStartDate = start;
        b.indexEndDate = b.popUpEndDate = end;
        return b;
    }
    // Keeps the order of the list, so one comparison checks both which banners are there and how
    // they are sorted.
    static std::vector<int32_t> numbers(const std::vector<BannerData>& banners)
    {
        std::vector<int32_t> out;
        for (const BannerData& b : banners)
            out.push_back(b.infoBannerNo);
        return out;
    }

    // Stands in for the app's texts and language during a test. Left alone, its language cuts
    // ticker lines at 29 characters, as the sale test shows.
    uitest::Texts texts;
};

TEST_F(NoticeInfoTest, AdminMessagesComeFirstTheLastOfAllAndAreFoundByNumber)
{
    for (int32_t no : { 1, 2, 3 })
        notices().addInfoBanner(banner(no, now() - 1, now() + 1));
    // Added after the banners, yet listed before them: each message goes to the very front, so 7
    // stands ahead of 5. Their numbers are negated, which keeps them apart from banner numbers.
    for (int32_t seq : { 5, 7 })
        notices().addAdminMessage({ seq, 1, "line " + std::to_string(seq), "text", now() - 1, now() + 1 });
    EXPECT_EQ(numbers(notices().getInfoBanners()), (std::vector<int32_t> { -7, -5, 1, 2, 3 }));
    // An admin message has no page address of its own; it gets one made from csmsg and its number.
    EXPECT_EQ(notices().getInfoBanners()[0].popUpUrl, "csmsg7");
    EXPECT_EQ(notices().getInfoBanners()[0].bannerText, "line 7");
    // The banner is rebuilt only for its address; the period plays no part in the picture's path.
    EXPECT_EQ(notices().getInfoBanners()[2].bannerImagePath, CommonUtil::getCachedImagePath(banner(1, 0, 0).bannerUrl));
    // Messages are looked up by their positive number, although the banner list shows it negated.
    ASSERT_NE(notices().getAdminMessage(5), nullptr);
    EXPECT_EQ(notices().getAdminMessage(5)->bannerText, "line 5");
    EXPECT_EQ(notices().getAdminMessage(6), nullptr);
    EXPECT_EQ(notices().findInfoBannerContainingPopUpUrl("pop_2")->infoBannerNo, 2);
    EXPECT_EQ(notices().findInfoBannerContainingPopUpUrl("")->infoBannerNo, -7);
    EXPECT_EQ(notices().findInfoBannerContainingPopUpUrl("nothing"), nullptr);

    notices().clear();
    EXPECT_TRUE(notices().getInfoBanners().empty());
    EXPECT_TRUE(notices().getAdminMessages().empty());
}

TEST_F(NoticeInfoTest, PeriodsExcludeTheirBoundsForBannersAndIncludeTheStartForGachaBanners)
{
    // columns: number, start, end (relative to now)
    const int64_t periods[][3] = { { 1, 0, 10 }, { 2, -10, 0 }, { 3, -10, 10 }, { 4, 1, 10 } };
    // Number 1 starts now, number 2 ends now, number 3 is in the middle of its period and number 4
    // starts a millisecond later. The same four go into each kind of list, so only the rule for
    // the bounds can make the results differ.
    for (const auto& [no, start, end] : periods) {
        notices().addInfoBanner(banner(static_cast<int32_t>(no), now() + start, now() + end));
        notices().addRecommendBanner({ static_cast<int32_t>(no), 1, "u", "l", now() + start, now() + end });
        GachaBannerData gacha;
        gacha.gachaBannerNo = static_cast<int32_t>(no);
        gacha.startDate = now() + start;
        gacha.endDate = now() + end;
        notices().addGachaBanner(gacha);
    }
    // The index and pop-up lists are brought up to date here, before they are read.
    notices().updateActiveInfoBanners();
    EXPECT_EQ(numbers(notices().getIndexBanners()), std::vector<int32_t> { 3 });
    EXPECT_EQ(numbers(notices().getPopUpBanners()), std::vector<int32_t> { 3 });
    EXPECT_EQ(numbers(notices().getActiveRecommendBanners()), std::vector<int32_t> { 3 });
    std::vector<int32_t> gachas;
    for (const GachaBannerData& g : notices().getActiveGachaBanners())
        gachas.push_back(g.gachaBannerNo);
    // Number 1 is in because its start equals now; number 2 is out because its end does.
    EXPECT_EQ(gachas, (std::vector<int32_t> { 3, 1 })) << "number descending; a start of now counts";

    // The lists are copies: replacing the banners leaves nothing dangling.
    notices().clearInfoBanners();
    // Clearing the banners empties the derived list as well, without another update.
    EXPECT_TRUE(notices().getIndexBanners().empty());
}

TEST_F(NoticeInfoTest, RecommendationsAreHeldByNumberDescendingInArrivalOrder)
{
    // The links tell the two banners numbered 3 apart, which their numbers alone could not.
    const char* links[] = { "first 3", "nine", "second 3", "five" };
    const int32_t order[] = { 3, 9, 3, 5 };
    // The periods are all zero and long over, yet the banners are held: the full list does not
    // look at periods.
    for (int i = 0; i < 4; ++i)
        notices().addRecommendBanner({ order[i], 1, "u", links[i], 0, 0 });
    std::vector<std::string> held;
    for (const BannerData& b : notices().getRecommendBanners())
        held.push_back(b.linkUrl);
    // Arrival 3, 9, 3, 5 becomes 9, 5, 3, 3, and the two threes keep the order in which they came.
    EXPECT_EQ(held, (std::vector<std::string> { "nine", "five", "first 3", "second 3" }));
}

TEST_F(NoticeInfoTest, GachaLoopsPutTheSaleFirstThenOneEntryPerAddressByNumber)
{
    // All these banners are running, so type and address alone decide which ones reach the loop.
    const auto gacha = [this](int32_t no, int32_t type, const std::string& url) {
        GachaBannerData g;
        g.gachaBannerNo = no;
        g.gachaType = type;
        g.bannerUrl = url;
        g.startDate = now() - 1;
        g.endDate = now() + 1;
        notices().addGachaBanner(g);
    };
    gacha(4, 2, "https://h/a.png");
    gacha(9, 2, "https://h/b.png");
    gacha(6, 1, "https://h/c.png");
    // Shares its address with number 4. The loop keeps this one with its own number, so the entry
    // stands at 2, behind 9.
    gacha(2, 2, "https://h/a.png");
    state.getGameInfo()->addSaleEvent(1, now() - 1, now() + 1, 8, 1, 1, "https://h/sale.png", 0);

    // Asks for type 2 with the sale included, which leaves out number 6 of type 1.
    notices().buildGachaBannerLoops(2, false, true);
    std::vector<std::pair<int32_t, std::string>> loops;
    // The getter returns null past the last entry, and that ends the walk.
    for (size_t i = 0; notices().getGachaBannerLoop(i) != nullptr; ++i)
        loops.emplace_back(notices().getGachaBannerLoop(i)->order, notices().getGachaBannerLoop(i)->bannerUrl);
    // The sale carries the largest possible order, so no banner number can come before it.
    const std::vector<std::pair<int32_t, std::string>> expected
        = { { INT32_MAX, "https://h/sale.png" }, { 9, "https://h/b.png" }, { 2, "https://h/a.png" } };
    EXPECT_EQ(loops, expected) << "the later banner of a shared address wins";

    // A build replaces the earlier loop: three entries become two once the sale is left out, where
    // appending would give five.
    notices().buildGachaBannerLoops(2, false, false);
    EXPECT_EQ(notices().getGachaBannerLoopCount(), 2u);
    // Only number 6 has type 1, so it stands alone.
    notices().buildGachaBannerLoops(1, true, false);
    EXPECT_EQ(notices().getGachaBannerLoopCount(), 1u) << "no sale of target 7 runs";
}

TEST_F(NoticeInfoTest, MaintenanceWindowsCountFromNowAndEndWhenTheStartPasses)
{
    // columns: start relative to now (ms; 0 none), soon, item 109, 110, 111, 6011, 112
    const struct {
        // Limits are probed from both sides: 180000 ms still counts as soon and 180001 does not.
        // Item 109 is out one millisecond past 15 minutes, item 110 is out by 59 minutes, and
        // items 111 and 6011 are out one millisecond past the hour. Item 112 has no window at all.
        int64_t ahead;
        bool soon, item109, item110, item111, item6011, item112;
    } cases[] = {
        { 180000, true, true, true, true, true, false },
        { 180001, false, true, true, true, true, false },
        { 15 * 60000 + 1, false, false, true, true, true, false },
        { 59 * 60000, false, false, false, true, true, false },
        { 60 * 60000 + 1, false, false, false, false, false, false },
        { 0, false, false, false, false, false, false },
        { -1, false, false, false, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        // Zero is stored as it is, meaning no maintenance, and is not turned into a start of now.
        notices().setMaintenanceStartTime(c.ahead == 0 ? 0 : now() + c.ahead);
        EXPECT_EQ(notices().isMaintenanceSoon(), c.soon);
        EXPECT_EQ(notices().isMaintenanceWithinItemTime(109), c.item109);
        EXPECT_EQ(notices().isMaintenanceWithinItemTime(110), c.item110);
        EXPECT_EQ(notices().isMaintenanceWithinItemTime(111), c.item111);
        EXPECT_EQ(notices().isMaintenanceWithinItemTime(6011), c.item6011);
        EXPECT_EQ(notices().isMaintenanceWithinItemTime(112), c.item112);
        // The button's badge follows the same window as its item.
        EXPECT_EQ(notices().hasBadgeForButton(111), c.item111);
    }
    // Set to a real value first, so the clear below has something to undo.
    notices().setMaintenanceNoticeMinutes(5);
    notices().clearMaintenanceTime();
    EXPECT_EQ(notices().getMaintenanceStartTime(), 0);
    // No notice time reads as -1, while no start time reads as 0.
    EXPECT_EQ(notices().getMaintenanceNoticeMinutes(), -1);
}

TEST_F(NoticeInfoTest, BadgesReportChangesAndRewardsAreLookedUpByDay)
{
    // The result tells whether the count changed. An unset badge counts as 0, so setting 0 changes
    // nothing, the first 3 does, and the same 3 again does not.
    EXPECT_FALSE(notices().setBadgeCount(1, 0));
    EXPECT_TRUE(notices().setBadgeCount(1, 3));
    EXPECT_FALSE(notices().setBadgeCount(1, 3));
    EXPECT_EQ(notices().getBadgeCount(1), 3);
    EXPECT_EQ(notices().getBadgeCount(9), 0);

    // columns: day, commodity; days 1, 3, 3 (a second row of day 3), 5
    for (const auto& [day, commodity] : { std::pair { 1, 101 }, { 3, 511 }, { 3, 512 }, { 5, 301 } }) {
        auto* row = new LoginBonusRewardMast();
        // The first value, 8, is the id that the lookups below ask for.
        row->setData(8, day, commodity, 0, 1);
        notices().loginBonusRewardMastMap.add(row);
    }
    // Day 3 has two rows, and the first one added, 511, is returned.
    EXPECT_EQ(notices().getLoginBonusReward(8, 3)->commodityId, 511);
    // The lookup wants the exact day; it does not fall back to day 1 or move on to day 3.
    EXPECT_EQ(notices().getLoginBonusReward(8, 2), nullptr);
    EXPECT_EQ(notices().getNextLoginBonusReward(8, 1)->commodityId, 511);
    // The next reward must lie on a later day, so the second row of day 3 is passed over for day
    // 5.
    EXPECT_EQ(notices().getNextLoginBonusReward(8, 3)->commodityId, 301);
    // Nothing follows the last day, so the result is null and does not wrap round to day 1.
    EXPECT_EQ(notices().getNextLoginBonusReward(8, 5), nullptr);
    EXPECT_EQ(notices().getLoginBonusRewardList(9), nullptr);
    notices().addLoginBonusData({ 8, 1, 2, 0, 0, 0 });
    ASSERT_NE(notices().getLoginBonusData(8), nullptr);
    EXPECT_EQ(notices().getLoginBonusData(8)->loginCount, 2);
    EXPECT_EQ(notices().getLoginBonusData(7), nullptr);
}

// --- The ticker -----------------------------------------------------------------------------

std::string repeat(const std::string& unit, int count)
{
    // Counts units and not bytes: 29 of the three-byte character make 87 bytes.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

TEST_F(NoticeInfoTest, TheQueueHoldsTenAndTakesMoreOnceOneIsTaken)
{
    // Pushes "news 0" to "news 10". The eleventh finds the queue full and is dropped, while the
    // older ten stay.
    for (int i = 0; i < 11; ++i)
        notices().pushAnnounce(2, "news " + std::to_string(i));
    ASSERT_EQ(notices().getAnnouncements().size(), 10u);
    EXPECT_EQ(notices().getAnnouncements().back(), "news 9");
    // A sale dropped for a full queue is not recorded, so it comes again later.
    notices().pushAnnounce(1, "sale");
    EXPECT_FALSE(notices().isAnnouncedSaleText("sale"));

    const std::optional<AnnounceData> taken = notices().popAnnounce();
    ASSERT_TRUE(taken.has_value());
    // The oldest entry leaves first.
    EXPECT_EQ(taken->text, "news 0");
    EXPECT_EQ(taken->animeName, "anm_announce_news");
    notices().addPlayingAnnounce(*taken);
    // Taking one left nine, so the sale fits now as the tenth, and only now is it recorded as
    // told.
    notices().pushAnnounce(1, "sale");
    EXPECT_EQ(notices().getAnnouncements().back(), "sale");
    EXPECT_EQ(notices().getFrontAnnounce()->text, "news 1");

    // Empties the queue and the playing list but keeps the record of told sales, so the same sale
    // is refused below although there is room.
    notices().clear();
    EXPECT_TRUE(notices().getAnnounceQueue().empty());
    EXPECT_TRUE(notices().getPlayingAnnounces().empty());
    notices().pushAnnounce(1, "sale");
    EXPECT_TRUE(notices().getAnnouncements().empty()) << "a sale is told once per run";
}

TEST_F(NoticeInfoTest, TextsAreCutByCharactersForTheLanguageWithoutSplittingOne)
{
    const std::string ellipsis = "\u2026";
    const std::string wide = "\u3042"; // three bytes
    // columns: language, text, shown
    const struct {
        int language;
        std::string text;
        std::string shown;
    } cases[] = {
        { 0, repeat("a", 50), repeat("a", 50) },
        { 0, repeat("a", 51), repeat("a", 50) + ellipsis },
        { 11, repeat(wide, 29), repeat(wide, 29) },
        { 11, repeat(wide, 30), repeat(wide, 29) + ellipsis },
        { 1, repeat("a", 28) + wide + wide, repeat("a", 28) + wide + ellipsis },
        { 11, "", "" },
    };
    for (const auto& c : cases) {
        // Set before the push, so the text is handled under the row's own language.
        texts.language = c.language;
        // Each row must be the only entry, since the checks read index 0.
        notices().clearAnnounceQueue();
        notices().pushAnnounce(0, c.text);
        ASSERT_EQ(notices().getAnnouncements().size(), 1u);
        EXPECT_EQ(notices().getAnnouncements()[0], c.shown) << c.language << " " << c.text.size();
    }
}

TEST_F(NoticeInfoTest, SaleTextsAreQueuedOnceComparedUncutAndOtherTypesEachTime)
{
    // Longer than the 29 characters shown, so the shown text and the recorded text differ.
    const std::string longSale = repeat("s", 40);
    for (int i = 0; i < 2; ++i) {
        notices().pushAnnounce(1, longSale);
        notices().pushAnnounce(0, "mission");
        notices().pushAnnounce(2, "news");
    }
    // Two rounds give five entries and not six: the second sale is refused, while the mission and
    // the news come again.
    EXPECT_EQ(notices().getAnnouncements(),
        (std::vector<std::string> { repeat("s", 29) + "\u2026", "mission", "news", "mission", "news" }));
    // The record keeps all 40 characters, so two sales that differ only after the cut would still
    // count as different.
    EXPECT_EQ(notices().getAnnouncedSaleTexts(), std::vector<std::string> { longSale });
    // Only sale texts are recorded, which is why the mission could repeat.
    EXPECT_FALSE(notices().isAnnouncedSaleText("mission"));
    // An unknown type is still queued.
    notices().pushAnnounce(7, "odd");
    EXPECT_EQ(notices().getAnnounceQueue().back().animeName, "");
}

TEST_F(NoticeInfoTest, SaleTextsPickTheirKeyAndFormatTheHours)
{
    // Only these keys have a text in the double. Any other key comes back as itself, which lets
    // the table below check the choice of key by its name.
    texts.texts["LS_TEXT_ANNOUNCE_SALE_CLOVERSHOP"] = "clover shop %d h";
    texts.texts["LS_TEXT_ANNOUNCE_PACK_SALE_STAGE"] = "stage pack %d h";
    texts.texts["LS_TEXT_ANNOUNCE_LIMIT_SALE_QURO"] = "limited %d h";
    texts.texts["LS_TEXT_ANNOUNCE_SALE_CONTINUE"] = "broken %s";
    // columns: target, campaign, text
    const struct {
        // Target and campaign together choose the key: target 3 gives the clover shop text for
        // campaign 0 and another key for campaign 1.
        int target, campaign;
        const char* text;
    } cases[] = {
        { 3, 0, "clover shop 2 h" },
        { 3, 1, "LS_TEXT_ANNOUNCE_SALE_CLOVER5" },
        { 3, 3, "" },
        { 1, 2, "" },
        { 1, 1, "LS_TEXT_ANNOUNCE_SALE_RUBY" },
        { 8, 9, "LS_TEXT_ANNOUNCE_SALE_QUROGAMI_GAChA" },
        { 11, 1, "" },
        // A format that does not take the hours shows as it is.
        { 4, 0, "broken %s" },
    };
    // The hours are 2 in every row, so "clover shop %d h" has to come out as "clover shop 2 h".
    for (const auto& c : cases)
        EXPECT_EQ(NoticeInfo::getSaleAnnounceText(c.target, c.campaign, 2), c.text) << c.target << "/" << c.campaign;
    // The name is matched by a part of it, so the leading x does no harm.
    EXPECT_EQ(NoticeInfo::getPackSaleAnnounceText("xCoinPackStagePack", 2), "stage pack 2 h");
    EXPECT_EQ(NoticeInfo::getPackSaleAnnounceText("Plain", 2), "");
    EXPECT_EQ(NoticeInfo::getLimitSaleAnnounceText(1), "limited 1 h");
}

} // namespace
