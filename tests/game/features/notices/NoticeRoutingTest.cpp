// The notices feature in the app: the day's login-bonus request goes out once per UTC+9 day and
// again after the title cleared the holder; the ticker's and the banners' role calls reach the
// notice holder; the banner pages open by name.
#include "game/api/ClientState.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/master/PurchaseProductMast.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2026-12-15 23:58:00 at UTC+9.
constexpr long long kLateEvening = 1797346680000LL;

// Holds the clock two minutes before midnight at UTC+9 and cans the login-bonus answer, so a test
// can cross into the next day by moving the clock and read from paths which requests really went
// out.
class NoticeRoutingTest : public apptest::AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it is
        // checked here before the app's singletons are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        frames.clock().setSystemMicroseconds(kLateEvening * 1000);
        GameManager* manager = GameManager::getInstance();
        http = manager->getHttpInfo();
        auto& database = http->getServer().getPlayerDatabase();
        database.reset(true);
        database.commonPlayerAuth->playerId = "P1";
        database.player->playerId = "P1";
        manager->getClientState()->getLoginState()->playerId = "P1";
        // Called when a request is answered: it records the url's last segment with its slash,
        // such as "/loginBonus", and puts one login bonus in the response.
        http->setAnswerHook([this](const std::string& url, std::string&, ServerResponse& response) {
            paths.push_back(url.substr(url.rfind('/')));
            response.data = R"({"commResult":0,"systemResultCode":0,"loginBonusGetFlag":1,"loginBonus":[)"
                            R"({"loginBonusId":3,"loginBonusType":1,"loginCount":1,"beginDate":0,"endDate":0,)"
                            R"("resourceId":0}]})";
        });
    }
    // Steps frames until nothing is queued or in flight, at most 1000 of them. Running out is not
    // reported here; the checks after the call show it.
    void settle()
    {
        for (int i = 0; i < 1000 && (http->getQueuedCount() > 0 || http->isInFlight()); ++i)
            frames.step();
    }
    void later(long long ms) { frames.clock().setSystemMicroseconds(frames.clock().systemMicroseconds() + ms * 1000); }

    HttpInfo* http = nullptr;
    std::vector<std::string> paths;
};

TEST_F(NoticeRoutingTest, TheLoginBonusIsAskedForOncePerDayAndAfterTheTitle)
{
    NoticeInfo& holder = *NoticeInfo::getInstance();
    std::vector<bool> answers;
    // True means that a request was sent, false that the day's request had already gone out.
    const auto ask = [&] { holder.reqNoticeData([&answers](bool asked) { answers.push_back(asked); }); };

    ask();
    settle();
    ask();
    // Read without settling after the second ask, so the false must arrive during the call itself.
    EXPECT_EQ(answers, (std::vector<bool> { true, false })) << "the same day answers at once";
    EXPECT_TRUE(maprole::mapNotices().isLoginBonusPending());

    // 23:58 becomes 23:59, still the same day; the two further minutes below give 00:01 of the
    // next day, when a request is due again.
    later(60 * 1000);
    ask();
    settle();
    EXPECT_EQ(answers.back(), false) << "still before midnight";
    later(2 * 60 * 1000);
    ask();
    settle();
    EXPECT_EQ(answers.back(), true) << "past midnight";

    // Clearing drops both the pending bonus and the memory of the day's request, so the next call
    // sends one although the date has not changed.
    holder.clear();
    EXPECT_FALSE(maprole::mapNotices().isLoginBonusPending());
    int done = 0;
    maprole::mapNotices().requestNoticeData([&done] { ++done; });
    settle();
    EXPECT_EQ(done, 1);
    // Five calls, three requests: the second and third asks were answered without one.
    EXPECT_EQ(paths, (std::vector<std::string> { "/loginBonus", "/loginBonus", "/loginBonus" }));
}

TEST_F(NoticeRoutingTest, TheTickerCallsReachTheHolder)
{
    uirole::NoticeBoard& board = uirole::noticeBoard();
    board.pushAnnounce(1, "sale ends");
    // The same type and text again is not queued twice: after one pop the front is already
    // "mission done".
    board.pushAnnounce(1, "sale ends");
    board.pushAnnounce(0, "mission done");
    uirole::Announcement front;
    ASSERT_TRUE(board.frontAnnounce(front));
    EXPECT_EQ(front.type, 1);
    EXPECT_EQ(front.text, "sale ends");
    board.popAnnounce();
    ASSERT_TRUE(board.frontAnnounce(front));
    EXPECT_EQ(front.text, "mission done");
    board.popAnnounce();
    EXPECT_FALSE(board.frontAnnounce(front));

    board.setMaintenanceLastMinutes(3);
    EXPECT_EQ(NoticeInfo::getInstance()->getMaintenanceNoticeMinutes(), 3);
    EXPECT_EQ(board.makeGachaLimitText(2).empty(), false);
}

// The ticker names a pack by its store product id: the kind of pack is read from that text, so a
// sale whose number reached the notices gave no announcement at all.
TEST_F(NoticeRoutingTest, APackEndingSoonIsAnnouncedByTheKindInItsProductId)
{
    struct Case {
        const char* productId;
        // Null marks a product whose id names no kind of pack. Otherwise the key is there for the
        // reader, as the loop only tests it for null.
        const char* key;
    };
    const Case cases[] = {
        { "jp.zq2.EventPack01", "LS_TEXT_ANNOUNCE_PACK_SALE_EVENT" },
        { "jp.zq2.CoinPackStagePack", "LS_TEXT_ANNOUNCE_PACK_SALE_STAGE" },
        { "jp.zq2.ruby_120", nullptr },
    };
    PurchaseProductInfo& products = *PurchaseProductInfo::getInstance();
    const long long now = uirole::serverClock().getServerTime();
    int purchaseId = 9100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        // Gives each case its own id, 9101 to 9103, since this test leaves the rows and sales of
        // earlier cases in place; the lookup below picks by product id for the same reason.
        ++purchaseId;
        auto* row = new PurchaseProductMast();
        row->setData(purchaseId, c.productId, 1, 2, 980, PurchaseProductInfo::kPackShopType, 0, 2000, 1);
        products.purchaseProductMastMap.add(row);
        PackSaleData sale;
        sale.packSaleId = std::to_string(purchaseId);
        sale.purchaseId = purchaseId;
        // The sale began a second ago and ends in two hours, so it is running, and the 2 passed to
        // makePackEndText fits that end.
        sale.startDate = now - 1000;
        sale.endDate = now + 2 * 3'600'000LL;
        products.setPackSaleData(sale);
        std::string text;
        for (const auto& [productId, end] : uirole::saleEvents().getPackProductEnds())
            if (productId == c.productId)
                text = uirole::noticeBoard().makePackEndText(productId, 2);
        if (c.key == nullptr) {
            EXPECT_EQ(text, "");
            continue;
        }
        // Needed beside the comparison below, which would also hold with both texts empty.
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text, NoticeInfo::getPackSaleAnnounceText(c.productId, 2));
    }
}

TEST_F(NoticeRoutingTest, ThePurchaseHistoryIsAnsweredWithNothingPaidAndTheRecordsFreeCurrency)
{
    auto& player = *http->getServer().getPlayerDatabase().player;
    player.freeRuby = 7;
    player.freeCoin = 30;
    // Takes away the canned login-bonus answer, so that the embedded server answers from the
    // record set above.
    http->setAnswerHook(nullptr);
    int answers = 0;
    http->reqGetPlayerPurchaseData([&answers](HttpData* data) { answers += data != nullptr ? 1 : 0; });
    settle();
    EXPECT_EQ(answers, 1);
    const auto& held = GameManager::getInstance()->getClientState()->getPurchaseProductInfo()->playerPurchaseData;
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->paidRuby, 0);
    EXPECT_EQ(held->freeRuby, 7);
    EXPECT_EQ(held->paidCoin, 0);
    EXPECT_EQ(held->freeCoin, 30);
}

TEST_F(NoticeRoutingTest, BannerRecordsAndPagesComeFromTheHolder)
{
    NoticeInfo& holder = *NoticeInfo::getInstance();
    // The holder is a singleton; rows left from elsewhere would change the list and the count
    // checked below.
    holder.clearInfoBanners();
    holder.clearAdminMessages();
    holder.clearGachaBanners();
    const long long now = uirole::serverClock().getServerTime();
    InfoBanner news;
    news.infoBannerNo = 3;
    news.bannerUrl = "https://res.example/bn_3_news_s.png";
    news.bannerText = "until 12/31";
    news.popUpUrl = "https://res.example/bn_ev01_02_news_l_rel.png";
    news.indexStartDate = news.popUpStartDate = now - 1000;
    news.indexEndDate = news.popUpEndDate = now + 1000;
    holder.addInfoBanner(news);
    // Only the index period has ended, by a millisecond; the pop-up period still runs. Its absence
    // from the list shows that the list goes by the index dates.
    InfoBanner old = news;
    old.infoBannerNo = 2;
    old.indexEndDate = now - 1;
    holder.addInfoBanner(old);
    holder.addAdminMessage({ 5, 1, "admin line", "text", now - 1000, now + 1000 });
    GachaBannerData gacha;
    gacha.gachaType = 3;
    gacha.bannerUrl = "https://res.example/gacha_1.png";
    gacha.startDate = now - 1000;
    gacha.endDate = now + 5000;
    holder.addGachaBanner(gacha);

    uirole::BannerSource& banners = uirole::bannerSource();
    uirole::BannerSource::Banner found;
    // This lookup and the next take the cached image's path, while activeNoticesWithKey below is
    // given the url itself.
    ASSERT_TRUE(banners.findBanner(CommonUtil::getCachedImagePath(news.bannerUrl), found));
    EXPECT_EQ(found.dateText, "until 12/31");
    EXPECT_EQ(found.endTime, now + 1000);
    uirole::BannerSource::Notice notice;
    ASSERT_TRUE(banners.findActiveNotice(CommonUtil::getCachedImagePath(gacha.bannerUrl), notice));
    EXPECT_EQ(notice.kind, 3);
    EXPECT_EQ(banners.activeNoticesWithKey(gacha.bannerUrl).size(), 1u);
    std::vector<int> listed;
    for (const uirole::BannerSource::NewsBanner& row : banners.newsBanners())
        listed.push_back(row.number);
    EXPECT_EQ(listed, (std::vector<int> { -5, 3 })) << "the admin line first, the ended banner left out";
    EXPECT_EQ(banners.resourceBaseUrl(), GameInfo::getResourceUrl());

    EXPECT_NE(createFeatureDialog("BannerPopupDialog", { { "eventId", engine::Value("ev01") } }), nullptr);
    // No banner added here has ev99 in its urls, so there is nothing to show and no dialog is
    // made.
    EXPECT_EQ(createFeatureDialog("BannerPopupDialog", { { "eventId", engine::Value("ev99") } }), nullptr);
    EXPECT_NE(createFeatureDialog("BannerIndexDialog"), nullptr);
    EXPECT_NE(createFeatureDialog("BannerEventDialog", { { "eventId", engine::Value("ev01") } }), nullptr);
}

} // namespace
