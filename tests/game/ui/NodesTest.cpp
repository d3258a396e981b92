// Gauge, picture icon and tap-effect nodes: gauge steps on the nominal frame, the sound forms of a
// zero or negative speed, clamping, two icons waiting on different pictures, icon frames, and
// five tap effects taken in turn.
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/ExternalImageResult.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/PictureIconSprite.h"
#include "game/ui/TouchEffectLayer.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"
#include "tests/anim/AnimTestSupport.h"

#include <string>
#include <vector>

namespace {

// One 64 x 16 image holds both cells, the gauge in the upper 8 rows and the mask in the lower 8.
// The pack has a single one-frame animation, as these tests move the gauge through its own update.
const char* kGaugeProject
    = R"({"cellMaps": [{"name": "g", "image": "g.png", "shape": {"width": 64, "height": 16, "color": [40, 200, 40, 255]},
    "cells": [{"name": "gauge", "w": 64, "h": 8}, {"name": "mask", "y": 8, "w": 64, "h": 8}]}],
  "packs": [{"name": "p", "parts": [{"name": "root"}], "animations": [{"name": "a", "frames": 1}]}]})";

// Pack and animation name together form the key "eff_tap_clover/clover" that the tap test expects
// on each player it looks at. The ten frames give the effect an end to reach.
const char* kTapProject
    = R"({"cellMaps": [{"name": "t", "image": "t.png", "shape": {"width": 8, "height": 8, "color": [0, 255, 0, 255]},
    "cells": [{"name": "leaf", "w": 8, "h": 8}]}],
  "packs": [{"name": "eff_tap_clover", "parts": [{"name": "root"}, {"name": "leaf"}],
    "animations": [{"name": "clover", "frames": 10, "initial": {"leaf": {"cell": "t/leaf"}}}]}]})";

class NodesTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // A fatal assertion or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before the registry is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_gauge", kGaugeProject)), "ui_gauge");
    }
};

TEST_F(NodesTest, GaugeMovesInStepsAndEndsOnTarget)
{
    GaugeSprite* gauge = GaugeSprite::create("ui_gauge", "g", "gauge", "mask");
    ASSERT_NE(gauge, nullptr);
    const float nominal = CommonUtil::framesToSeconds(1);
    std::vector<float> steps;
    std::vector<float> ends;
    // From 0 at 0.25 per nominal frame the gauge passes 0.25, 0.5 and 0.75, each reported to the
    // second callback. The fourth update reaches 1.0, which goes to the first callback alone, and
    // the fifth finds nothing left to move.
    gauge->moveRate([&](float r) { ends.push_back(r); }, [&](float r) { steps.push_back(r); }, 1.0f, 0.25f);
    for (int i = 0; i < 5; ++i)
        gauge->update(nominal);
    EXPECT_EQ(steps, (std::vector<float> { 0.25f, 0.5f, 0.75f }));
    EXPECT_EQ(ends, (std::vector<float> { 1.0f }));
    EXPECT_FALSE(gauge->isMoving());

    // Same target: ends on the first update. Negative speed: its magnitude. Zero: arrives at once.
    const std::pair<float, float> moves[] = { { 1.0f, 0.1f }, { 0.5f, -0.25f }, { 0.25f, 0.0f } };
    // The moves run on from each other. 1.0 to 1.0 ends on update 1; 1.0 to 0.5 at 0.25 takes 2;
    // 0.5 to 0.25 with speed 0 jumps there on update 1, not inside moveRate.
    const int updatesToEnd[] = { 1, 2, 1 };
    for (size_t m = 0; m < 3; ++m) {
        ends.clear();
        gauge->moveRate([&](float r) { ends.push_back(r); }, nullptr, moves[m].first, moves[m].second);
        int updates = 0;
        // The limit of 100 turns a move that never ends into a failed count instead of a test that
        // hangs.
        while (ends.empty() && updates < 100) {
            gauge->update(nominal);
            ++updates;
        }
        EXPECT_EQ(updates, updatesToEnd[m]) << m;
        EXPECT_FLOAT_EQ(gauge->getRate(), moves[m].first);
    }

    gauge->setRate(1.7f);
    EXPECT_FLOAT_EQ(gauge->getRate(), 1.0f);
    gauge->setRate(-0.2f);
    EXPECT_FLOAT_EQ(gauge->getRate(), 0.0f);
    // 375 percent is a rate of 3.75, held to 1.0 like any other rate above the range.
    gauge->setRatePercent(375);
    EXPECT_FLOAT_EQ(gauge->getRate(), 1.0f);
    // The display rate is not clamped and leaves the target alone: the gauge shows 1.5 while the
    // target is still the 1.0 set by the percent call.
    gauge->setDisplayRate(1.5f);
    EXPECT_FLOAT_EQ(gauge->getRate(), 1.5f);
    EXPECT_FLOAT_EQ(gauge->getTargetRate(), 1.0f);
}

// Answers fetches later, by hand, as the app shell's fetcher does.
class ManualFetcher : public uirole::ImageFetcher {
public:
    // Registers itself for its own lifetime, so a test needs only a local object and the global
    // pointer does not outlive it.
    ManualFetcher() { uirole::setImageFetcher(this); }
    ~ManualFetcher() override { uirole::setImageFetcher(nullptr); }
    void getExternalImage(const std::string& url, bool) override { asked.push_back(url); }
    // Plays the end of a download: puts a picture in the texture cache on success, then tells
    // every listener. The picture must be cached before the event goes out, because an icon looks
    // for it while handling the event.
    void finish(const std::string& url, bool ok)
    {
        // The hash of the address is both the texture key and the mark by which an icon knows its
        // own picture.
        ExternalImageResult result { ok, CommonUtil::hashString(url) };
        if (ok) {
            auto* image = new engine::Image();
            // 4 x 4 pixels of 4 bytes each, 64 bytes in all.
            std::vector<unsigned char> pixels(4 * 4 * 4, 200);
            ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4, 8));
            engine::Director::getInstance()->getTextureCache()->addImage(image, result.key);
            // Gives up the reference that new came with.
            image->release();
        }
        // The event carries a pointer to a local, which is enough because listeners run before
        // dispatchCustomEvent returns; none may keep it.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            eventname::ExternalImageDownloaded, &result);
    }
    std::vector<std::string> asked;
};

class Owner : public uirole::PictureOwner {
public:
    explicit Owner(std::string url)
        : _url(std::move(url))
    {
    }
    std::string getPictureUrl() const override { return _url; }

private:
    std::string _url;
};

TEST_F(NodesTest, EachIconAnswersOnceForItsOwnPicture)
{
    // A disabled dispatcher drops events, and then no icon would ever answer.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    ManualFetcher fetcher;
    PictureIconSprite* a = PictureIconSprite::create();
    PictureIconSprite* b = PictureIconSprite::create();
    // The icons have no parent to own them, so the test holds a reference until its end.
    a->retain();
    b->retain();
    std::vector<std::string> done;
    const Owner ownerA("https://pics.example/a.png"), ownerB("https://pics.example/b.png");
    a->setPicture(&ownerA, [&](bool ok) { done.push_back(std::string("a") + (ok ? "+" : "-")); });
    b->setPicture(&ownerB, [&](bool ok) { done.push_back(std::string("b") + (ok ? "+" : "-")); });
    EXPECT_EQ(fetcher.asked.size(), 2u);

    // Both icons hear this event, but only b waits for that key; a must stay unanswered and
    // without a picture.
    fetcher.finish("https://pics.example/b.png", true);
    EXPECT_EQ(done, (std::vector<std::string> { "b+" }));
    EXPECT_NE(b->getPicture(), nullptr);
    EXPECT_EQ(a->getPicture(), nullptr);
    fetcher.finish("https://pics.example/b.png", true); // b answered already
    // A failed download still answers, with false, so whoever waits is not left hanging.
    fetcher.finish("https://pics.example/a.png", false);
    EXPECT_EQ(done, (std::vector<std::string> { "b+", "a-" }));
    EXPECT_EQ(a->getPicture(), nullptr);
    ASSERT_NE(b->getPicture(), nullptr);
    // The 4 pixel picture is scaled to the icon's width of 128, a factor of 32.
    EXPECT_FLOAT_EQ(b->getPicture()->getBoundingBox().size.width, 128.0f);

    // Already cached: answered before setPicture returns, through the stand-in fetcher.
    uirole::setImageFetcher(nullptr);
    done.clear();
    // a now asks for the picture that b's download left in the cache, so no event is needed for
    // the answer.
    a->setPicture(&ownerB, [&](bool ok) { done.push_back(std::string("a") + (ok ? "+" : "-")); });
    EXPECT_EQ(done, (std::vector<std::string> { "a+" }));
    uirole::setImageFetcher(&fetcher);
    a->release();
    b->release();
}

TEST_F(NodesTest, IconFramesByType)
{
    // The second argument picks the prefix and the padding: 7 becomes 0007 for type 1, npc007 for
    // type 3 and d07 for type 0. Type 2 has no frame and gives an empty name.
    EXPECT_EQ(PictureIconSprite::iconFrameName(7, 1), "ui_usericon_0007.png");
    EXPECT_EQ(PictureIconSprite::iconFrameName(7, 3), "ui_usericon_npc007.png");
    EXPECT_EQ(PictureIconSprite::iconFrameName(7, 0), "ui_usericon_d07.png");
    EXPECT_EQ(PictureIconSprite::iconFrameName(7, 2), "");
    // Without a frame name the result is still a sprite, only with no size, so a caller can add it
    // to a node as usual.
    engine::Sprite* empty = PictureIconSprite::createIconSprite(7, 2);
    ASSERT_NE(empty, nullptr);
    EXPECT_FLOAT_EQ(empty->getContentSize().width, 0.0f);
    ASSERT_NE(PictureIconSprite::createIconSprite(7, 1), nullptr); // frame not loaded: empty sprite
}

TEST_F(NodesTest, TapEffectsTakeFivePlayersInTurn)
{
    ASSERT_EQ(registry()->addData(project("ui_tap_effect", kTapProject)), "ui_tap_effect");
    // Records which projects the layer asks to keep, together with the permanent flag.
    struct Kept final : uirole::KeptProjects {
        bool addKeepAbp(const std::string& path, bool permanent) override
        {
            asked.emplace_back(path, permanent);
            return true;
        }
        std::vector<std::pair<std::string, bool>> asked;
    } kept;
    uirole::setKeptProjects(&kept);
    TouchEffectLayer* layer = TouchEffectLayer::create();
    // The request is made inside create, so the role is needed only around that call. It is
    // cleared at once because kept is a local object.
    uirole::setKeptProjects(nullptr);
    ASSERT_NE(layer, nullptr);
    // Kept for good across texture-cache clears, so a tap never waits for a reload.
    EXPECT_EQ(kept.asked, (std::vector<std::pair<std::string, bool>> { { "ui/ui_tap_effect.abp", true } }));
    // Taps land at x = 0, 10, 20, 30, 40 and 50. Players 0 to 4 take the first five and the sixth
    // wraps to player 0, which leaves 1 as the next index.
    for (int i = 0; i < 6; ++i)
        layer->playAt(engine::Vec2(10.0f * static_cast<float>(i), 5));
    EXPECT_EQ(layer->getNextIndex(), 1);
    EXPECT_TRUE(layer->getEffectPlayer(0)->isVisible());
    EXPECT_FLOAT_EQ(layer->getEffectPlayer(0)->getPositionX(), 50.0f); // the sixth reused the first
    EXPECT_FLOAT_EQ(layer->getEffectPlayer(4)->getPositionX(), 40.0f);
    EXPECT_EQ(layer->getEffectPlayer(1)->getPlayAnimeKey(), "eff_tap_clover/clover");
    // Half a second of updates runs past the end of the ten-frame animation, after which the
    // player hides itself.
    for (int f = 0; f < 30; ++f)
        layer->getEffectPlayer(1)->update(1.0f / 60.0f);
    EXPECT_FALSE(layer->getEffectPlayer(1)->isVisible());
}

} // namespace
