// Shop banners on a screen's parts: the ends-soon rule, one banner and one date label after two
// calls, the fade sequence and its cancelling on the manual clock, and sale banners fetched from a
// local server (or hidden without a download).
#include "game/ui/CommonUtil.h"

#include "UiDoubles.h"
#include "anim/CustomSprite.h"
#include "engine/actions/CCActionManager.h"
#include "engine/core/CCScheduler.h"
#include "engine/renderer/CCImage.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/support/LocalHttpServer.h"

#include <chrono>
#include <thread>

namespace {

// Times are in milliseconds. With the clock fixed here, "hours left" is the same on each run.
constexpr long long kNow = 1704067200000LL;
constexpr long long kHour = 3600000LL;

const char* kScreen
    = R"({"cellMaps": [{"name": "m", "image": "m.png", "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
    "cells": [{"name": "c", "w": 8, "h": 8}]}],
  "packs": [{"name": "s", "parts": [{"name": "root"}, {"name": "ui_banner_shop_dummy"}, {"name": "ui_systemfont_date"},
      {"name": "ui_txt_news_expire"}, {"name": "ui_dummy_systemfont_1"}, {"name": "ui_dummy_systemfont_3"}],
    "animations": [{"name": "a", "frames": 1, "initial": {"ui_banner_shop_dummy": {"cell": "m/c"},
      "ui_systemfont_date": {"cell": "m/c"}, "ui_txt_news_expire": {"cell": "m/c"}, "ui_dummy_systemfont_1": {"cell": "m/c"},
      "ui_dummy_systemfont_3": {"cell": "m/c"}}}]}]})";

class Banners : public uirole::BannerSource {
public:
    Banners() { uirole::setBannerSource(this); }
    ~Banners() override { uirole::setBannerSource(nullptr); }
    bool findBanner(const std::string& image, Banner& out) const override
    {
        auto found = banners.find(image);
        if (found == banners.end())
            return false;
        out = found->second;
        return true;
    }
    bool findActiveNotice(const std::string&, Notice&) const override { return false; }
    std::vector<Notice> activeNoticesWithKey(const std::string&) const override { return {}; }
    // Needs both the right target and an address. saleUrl starts out empty, so there is no sale
    // banner until a test sets one.
    bool activeSaleBanner(int target, std::string& url) const override
    {
        if (target != saleTarget || saleUrl.empty())
            return false;
        url = saleUrl;
        return true;
    }
    std::map<std::string, Banner> banners;
    int saleTarget = 2;
    std::string saleUrl;
};

// Counts calls instead of keeping a shown state, so a second show or hide would be noticed.
class Overlay : public uirole::LoadingOverlay {
public:
    Overlay() { uirole::setLoadingOverlay(this); }
    ~Overlay() override { uirole::setLoadingOverlay(nullptr); }
    void show() override { ++shows; }
    void hide() override { ++hides; }
    int shows = 0, hides = 0;
};

class BannerTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("screen", kScreen)), "screen");
        screen = player("screen");
        screen->play("s/a", 0, 0);
        // The screen is not put into a scene, and the engine keeps a node's actions paused until
        // it has entered, so this is called by hand. Without it the fades would never move.
        screen->onEnter();
        image = (folder / "bn.png").string();
        auto* png = new engine::Image();
        std::vector<unsigned char> pixels(16 * 8 * 4, 220);
        ASSERT_TRUE(png->initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), 16, 8, 8));
        ASSERT_TRUE(png->saveToFile(image, false));
        // A new object starts with one reference, held here, and this gives it up; from now on the
        // picture exists as a file.
        png->release();
        // The file's path is also the key the banner is found by. Its end lies 23 hours ahead,
        // which counts as ending soon.
        banners.banners[image] = { "k1", "", kNow + 23 * kHour };
    }
    void TearDown() override
    {
        // Pairs with the onEnter in SetUp. The pointer is null when SetUp stopped early.
        if (screen)
            screen->onExit();
        AnimTest::TearDown();
    }
    bool expireShown()
    {
        // Evaluates the frame again, so the state read next includes what the last call changed.
        screen->pauseAtFrame(0);
        anim::PartStateInfo info;
        EXPECT_TRUE(screen->getPartState(info, "ui_txt_news_expire"));
        return info.visible;
    }
    // Counts every child of that name; getChildByName would return the first and hide a duplicate.
    int children(const char* part, const char* name)
    {
        int n = 0;
        for (engine::Node* child : screen->getPart(part)->getChildren())
            n += child->getName() == name;
        return n;
    }
    // Drives actions but not scheduled callbacks, in steps of 0.1 seconds, so a fade can be caught
    // half way. The time is rounded up to whole steps, which is why the tests keep clear of exact
    // limits.
    void advance(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.1f)
            engine::Director::getInstance()->getActionManager()->update(0.1f);
    }

    uitest::FixedClock clock { kNow };
    Banners banners;
    anim::Player* screen = nullptr;
    std::string image;
};

TEST_F(BannerTest, EndsSoonMarkByWholeDaysLeft)
{
    // Whole days are what counts: 23 hours are 0 days and show the mark, 25 hours are 1 day and do
    // not. An end one millisecond ago also comes to 0 and still shows it.
    const std::pair<long long, bool> cases[]
        = { { kNow + 23 * kHour, true }, { kNow + 25 * kHour, false }, { kNow - 1, true } };
    for (const auto& [end, shown] : cases) {
        banners.banners[image].endTime = end;
        EXPECT_TRUE(CommonUtil::setShopBanner(screen, 0, image, nullptr, false));
        EXPECT_EQ(expireShown(), shown) << end;
    }
    // The last case left the mark showing, so finding it hidden afterwards proves that the failed
    // call took it away.
    EXPECT_FALSE(CommonUtil::setShopBanner(screen, 0, "missing.png", nullptr, false));
    EXPECT_FALSE(expireShown()); // an unknown image hides the mark
}

TEST_F(BannerTest, OneBannerAndOneDateLabelAfterTwoCalls)
{
    uitest::Texts texts;
    banners.banners[image].dateText = "until 1/31";
    ASSERT_TRUE(CommonUtil::setShopBanner(screen, 0, image, nullptr, true));
    // The second call must replace the first one's banner and label, not add another on top.
    ASSERT_TRUE(CommonUtil::setShopBanner(screen, 0, image, nullptr, false));
    EXPECT_EQ(children("ui_banner_shop_dummy", "banner"), 1);
    // The label is counted if one was made at all; the test does not insist on it.
    if (screen->getPart("ui_systemfont_date")->getChildByName("ttflabel")) {
        EXPECT_EQ(children("ui_systemfont_date", "ttflabel"), 1);
    }
}

TEST_F(BannerTest, FadeRotatesAfterFiveAndAHalfSecondsAndALaterCallCancels)
{
    int firstDone = 0, secondDone = 0;
    CommonUtil::setShopBannerWithFade(
        screen, 0, image, [&] { ++firstDone; }, nullptr);
    advance(0.3f);
    engine::Node* banner = screen->getPart("ui_banner_shop_dummy")->getChildByName("banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_LT(banner->getOpacity(), 255); // fading in
    // At least 5.8 seconds have passed in total, beyond the 5.5 of the whole sequence, so the
    // callback has run and the banner is gone.
    advance(5.5f);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(screen->getPart("ui_banner_shop_dummy")->getChildByName("banner"), nullptr);

    CommonUtil::setShopBannerWithFade(
        screen, 0, image, [&] { ++firstDone; }, nullptr);
    // Stops in the middle of the sequence, so the next call meets one still running.
    advance(2.0f);
    CommonUtil::setShopBannerWithFade(
        screen, 0, image, [&] { ++secondDone; }, nullptr);
    // Long enough for the first sequence too, which would have ended about 3.5 seconds into this
    // stretch. Its count staying at 1 shows it was really stopped.
    advance(6.0f);
    EXPECT_EQ(firstDone, 1); // the cancelled sequence never calls back
    EXPECT_EQ(secondDone, 1);

    // Without the banner part the callback runs at once.
    int bare = 0;
    // Callers chain the next banner from this callback, so it has to come even when there is
    // nothing to fade.
    CommonUtil::setShopBannerWithFade(
        nullptr, 0, image, [&] { ++bare; }, nullptr);
    EXPECT_EQ(bare, 1);
}

TEST_F(BannerTest, SaleBannersFetchedOrHidden)
{
    Overlay overlay;
    // saleUrl is still empty, so there is nothing to fetch: the part is hidden and the overlay
    // never appears.
    CommonUtil::setSaleShopBanner(screen, 2, true, nullptr);
    screen->pauseAtFrame(0);
    EXPECT_FALSE(screen->getPart("ui_banner_shop_dummy")->isVisible());
    EXPECT_EQ(overlay.shows, 0);

    // Declared before the server because the handler refers to it and must not outlive it.
    const std::string body = testsupport::readFile(image);
    testsupport::LocalHttpServer server([&](const testsupport::HttpRequestSeen&) {
        testsupport::HttpReply reply;
        reply.body = body;
        return reply;
    });
    testsupport::TempDir tmp;
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied into a string, since the pointer from getenv may no longer hold the old value after
    // setenv.
    const std::string saved = oldTmp ? oldTmp : "";
    // Sends the download into a fresh directory, so a file left by an earlier run cannot pass for
    // a fetched one.
    setenv("TMPDIR", tmp.str().c_str(), 1);
    banners.saleUrl = server.url("/sale/bn_sale_7.png");
    CommonUtil::setSaleShopBanner(screen, 2, false, nullptr);
    EXPECT_EQ(overlay.shows, 1);
    // Real time is needed here: the fixture's clock stands still and would never reach a limit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (overlay.hides == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The finished download is handed over from the scheduler, so waiting without these
        // updates would run into the deadline.
        engine::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
    }
    EXPECT_EQ(overlay.hides, 1);
    EXPECT_TRUE(std::filesystem::exists(CommonUtil::getTemporaryPath() + "bn_sale_7.png"));
    EXPECT_NE(screen->getPart("ui_banner_shop_dummy")->getChildByName("banner"), nullptr);
    for (int i = 0; i < 5; ++i)
        engine::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
    // With no value before, the variable is removed again and not left set to an empty text.
    if (saved.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", saved.c_str(), 1);
}

TEST(RewardVideo, AnswersNotPlayedOnTheNextStep)
{
    std::vector<bool> answers;
    CommonUtil::playRewardVideo([&](bool played) { answers.push_back(played); });
    // The answer must not come from within the call itself, so a caller can finish its own work
    // before its callback runs.
    EXPECT_TRUE(answers.empty());
    engine::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
    EXPECT_EQ(answers, std::vector<bool> { false });
}

} // namespace
