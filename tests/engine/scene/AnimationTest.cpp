// Frame animation: Animation and AnimationFrame timing and cloning, the Animate action on a sprite
// (split times, loops, several frames in one step with their events in order, restored frame and
// blend, reverse), the animation cache and its two file formats.
#include "engine/actions/CCAnimate.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCFileUtils.h"
#include "engine/scene/CCAnimation.h"
#include "engine/scene/CCAnimationCache.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "tests/engine/scene/SceneGLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Animate;
using engine::Animation;
using engine::AnimationCache;
using engine::AnimationFrame;
using engine::SpriteFrame;
using engine::ValueMap;

// Holds four single-colour frames and a sprite showing the last of them. The animations built here
// use the frames from index 0 up, so finding frame 3 on the sprite means that the original is
// back.
class AnimationTest : public scenetest::SceneGLTest {
protected:
    void SetUp() override
    {
        SceneGLTest::SetUp();
        // Without a GL context the base fixture may skip or fail, and neither ends this function
        // by itself. TearDown copes with the half-made state: the sprite is then null and the
        // frame list empty.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 0; i < 4; ++i) {
            SpriteFrame* f = SpriteFrame::createWithTexture(
                solid(static_cast<unsigned char>(i * 60), 0, 0), engine::Rect(0, 0, 1, 1));
            // The frames and the sprite come from create functions that do not hand over
            // ownership, so the fixture retains them and releases them in TearDown.
            f->retain();
            spriteFrames.push_back(f);
        }
        sprite = engine::Sprite::createWithSpriteFrame(spriteFrames[3]);
        sprite->retain();
        director->getEventDispatcher()->setEnabled(true);
    }
    void TearDown() override
    {
        if (sprite != nullptr)
            sprite->release();
        for (SpriteFrame* f : spriteFrames)
            f->release();
        // Both caches are singletons; destroying them keeps names such as "walk" or "f0.png" from
        // being found by the next test.
        AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        SceneGLTest::TearDown();
    }
    // Frames 0, 1, 2 with the given delay units; the frame at index i carries {"i": i} when noted.
    Animation* animation(std::vector<float> units, float delayPerUnit, unsigned loops, bool withInfo = false)
    {
        // There are four sprite frames and units[i] goes with spriteFrames[i], so pass at most
        // four units.
        engine::Vector<AnimationFrame*> frames;
        for (std::size_t i = 0; i < units.size(); ++i) {
            ValueMap info;
            if (withInfo)
                info["i"] = engine::Value(static_cast<int>(i));
            frames.pushBack(AnimationFrame::create(spriteFrames[i], units[i], info));
        }
        return Animation::create(frames, delayPerUnit, loops);
    }
    // Compares pointers, not images, so a clone of a frame gives -1 like any unknown one.
    int shown() const
    {
        for (std::size_t i = 0; i < spriteFrames.size(); ++i)
            if (sprite->getSpriteFrame() == spriteFrames[i])
                return static_cast<int>(i);
        return -1;
    }

    std::vector<SpriteFrame*> spriteFrames;
    engine::Sprite* sprite = nullptr;
};

TEST_F(AnimationTest, FramesSplitByTheirDelayUnitsAndLoopsRepeatThem)
{
    // One loop has 1 + 1 + 2 = 4 units of 0.1 s, and two loops last 0.8 s. Within a loop the
    // frames start at 0, 1/4 and 2/4, which is 0, 0.125 and 0.25 of the whole run; the second loop
    // adds 0.5 to each.
    Animate* a = Animate::create(animation({ 1, 1, 2 }, 0.1f, 2));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.8f);
    a->startWithTarget(sprite);
    // Columns: progress, the frame shown. One loop spans half the progress.
    const std::vector<std::pair<float, int>> timeline = { { 0.0f, 0 }, { 0.12f, 0 }, { 0.125f, 1 }, { 0.2f, 1 },
        { 0.25f, 2 }, { 0.49f, 2 }, { 0.5f, 0 }, { 0.625f, 1 }, { 0.75f, 2 }, { 1.0f, 2 } };
    for (const auto& [t, frame] : timeline) {
        // update() takes the progress from 0 to 1 and not seconds. At 1.0 the last frame stays;
        // the run does not wrap round to frame 0.
        a->update(t);
        EXPECT_EQ(shown(), frame) << "at progress " << t;
    }
}

TEST_F(AnimationTest, OneLongStepShowsEverySkippedFrameAndAnnouncesThemInOrder)
{
    std::vector<int> announced;
    auto* listener = director->getEventDispatcher()->addCustomEventListener(
        Animate::FRAME_DISPLAYED_EVENT, [&](engine::EventCustom* e) {
            // The event's user data is only read while the callback runs; the number is copied out
            // for the check afterwards.
            auto* info = static_cast<AnimationFrame::DisplayedEventInfo*>(e->getUserData());
            EXPECT_EQ(info->target, sprite);
            // The key exists because the animation below is built with withInfo set.
            announced.push_back(info->userInfo->at("i").asInt());
        });
    Animate* a = Animate::create(animation({ 1, 1, 1 }, 0.1f, 1, true));
    a->startWithTarget(sprite);
    // The first step of an interval action starts its clock, so its length does not count. The
    // next one then reaches 0.25 of 0.3 s, past the split times of both remaining frames at 1/3
    // and 2/3.
    a->step(0.0f);
    EXPECT_EQ(announced, std::vector<int> { 0 }) << "the first frame is shown on the first step";
    a->step(0.25f);
    EXPECT_EQ(announced, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(shown(), 2);
    // The callback refers to local variables, so the listener must be gone before they are.
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(AnimationTest, RestoreFlagShowsTheStartFrameAgainAndKeepsTheBlend)
{
    Animation* anim = animation({ 1, 1 }, 0.1f, 1);
    // Set before Animate is created and started, as the frame to go back to has to be noted at the
    // start of the run.
    anim->setRestoreOriginalFrame(true);
    const engine::BlendFunc blend { GL_ONE, GL_ONE };
    sprite->setBlendFunc(blend);
    Animate* a = Animate::create(anim);
    a->startWithTarget(sprite);
    // With two equal frames the second starts at 0.5, so 0.6 shows frame 1.
    a->update(0.6f);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(sprite->getBlendFunc(), blend) << "frame changes keep the blend";
    // Stopping triggers the restore, even though the run was left at 0.6: the sprite shows frame 3
    // again, as set up by the fixture.
    a->stop();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(sprite->getBlendFunc(), blend);
}

TEST_F(AnimationTest, RestartedRunBeginsWithTheFirstFrameAndCountsLoopsAnew)
{
    Animate* a = Animate::create(animation({ 1, 1 }, 0.1f, 2));
    a->startWithTarget(sprite);
    // 0.9 lies in the second loop, at 0.8 of it, so both the loop count and the position in the
    // frame list have advanced.
    a->update(0.9f);
    EXPECT_EQ(shown(), 1);
    // Started again without stop(). A loop count or frame position left from the first run would
    // keep frame 0 from showing at progress 0.
    a->startWithTarget(sprite);
    a->update(0.0f);
    EXPECT_EQ(shown(), 0);
    a->update(0.5f);
    EXPECT_EQ(shown(), 0) << "the second loop begins again at frame 0";
}

TEST_F(AnimationTest, ReversePlaysTheFramesBackwardsWithClones)
{
    Animation* anim = animation({ 1, 2, 3 }, 0.1f, 1);
    anim->setRestoreOriginalFrame(true);
    Animate* r = Animate::create(anim)->reverse();
    ASSERT_NE(r, nullptr);
    const auto& frames = r->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 3);
    EXPECT_TRUE(r->getAnimation()->getRestoreOriginalFrame());
    const std::vector<float> units = { 3, 2, 1 };
    for (int i = 0; i < 3; ++i) {
        // Position i of the reversed list corresponds to 2 - i of the original. The animation
        // frame and its sprite frame are both new objects, while the texture below is shared.
        EXPECT_NE(frames.at(i), anim->getFrames().at(2 - i)) << "a clone";
        EXPECT_NE(frames.at(i)->getSpriteFrame(), spriteFrames[static_cast<std::size_t>(2 - i)]) << "its frame cloned";
        EXPECT_EQ(
            frames.at(i)->getSpriteFrame()->getTexture(), spriteFrames[static_cast<std::size_t>(2 - i)]->getTexture());
        // The delay units travel with their frames, so 1, 2, 3 becomes 3, 2, 1.
        EXPECT_EQ(frames.at(i)->getDelayUnits(), units[static_cast<std::size_t>(i)]);
    }
}

TEST_F(AnimationTest, EdgeCasesOfTimingCloningAndTargets)
{
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    // Delay units summing to zero: every frame at split time 0, the last one shown.
    Animate* zero = Animate::create(animation({ 0, 0 }, 0.1f, 1));
    zero->startWithTarget(sprite);
    zero->update(0.0f);
    EXPECT_EQ(shown(), 1);
    // A total of zero seconds is raised to the smallest duration an interval action allows, so
    // progress can still be computed by division.
    EXPECT_EQ(zero->getDuration(), engine::ActionInterval::MIN_DURATION);

    // A node that is not a sprite shows nothing and does not crash.
    engine::Node* node = engine::Node::create();
    Animate* onNode = Animate::create(animation({ 1 }, 0.1f, 1));
    onNode->startWithTarget(node);
    onNode->update(0.5f);
    onNode->stop();

    {
        engine::Vector<SpriteFrame*> sf;
        for (int i = 0; i < 3; ++i)
            sf.pushBack(spriteFrames[static_cast<std::size_t>(i)]);
        Animation* three = Animation::createWithSpriteFrames(sf, 0.1f);
        // Each sprite frame gets one delay unit, so three of them at 0.1 s last 0.3 s.
        EXPECT_FLOAT_EQ(three->getDuration(), 0.3f);
        Animation* copy = three->clone();
        // Cloning an animation copies the list but keeps the same frame objects, so changing a
        // frame through the copy changes the original too. Cloning a single frame also clones its
        // sprite frame.
        EXPECT_EQ(copy->getFrames().at(0), three->getFrames().at(0)) << "frames shared";
        AnimationFrame* frameCopy = three->getFrames().at(0)->clone();
        EXPECT_NE(frameCopy->getSpriteFrame(), three->getFrames().at(0)->getSpriteFrame());
    }
}

TEST_F(AnimationTest, SpriteShowsAFrameOfACachedAnimationByName)
{
    AnimationCache::getInstance()->addAnimation(animation({ 1, 1, 1 }, 0.1f, 1), "walk");
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    EXPECT_EQ(shown(), 1);
    // The valid indices are 0 to 2. An index past the end, an unknown name and a negative index
    // must each leave the sprite on frame 1.
    sprite->setDisplayFrameWithAnimationName("walk", 3);
    sprite->setDisplayFrameWithAnimationName("missing", 0);
    sprite->setDisplayFrameWithAnimationName("walk", -1);
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimationTest, CacheReplacesAndRemovesByName)
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* first = animation({ 1 }, 0.1f, 1);
    // Keeps the animation alive after the cache lets go of it, so that its count can still be
    // read.
    first->retain();
    cache->addAnimation(first, "a");
    // The three are the reference from creation, the retain above and the one of the cache.
    // Replacing the entry under the same name takes away the last of these.
    EXPECT_EQ(first->getReferenceCount(), 3u);
    cache->addAnimation(animation({ 1, 1 }, 0.1f, 1), "a");
    EXPECT_EQ(first->getReferenceCount(), 2u) << "the old one is released";
    EXPECT_EQ(cache->getAnimation("a")->getFrames().size(), 2);
    // An empty name is ignored and must not disturb the entry "a".
    cache->removeAnimation("");
    cache->removeAnimation("a");
    EXPECT_EQ(cache->getAnimation("a"), nullptr);
    first->release();
}

// Columns: what the case shows, the file's body (inside the top <dict>), the animation looked up,
// whether it is there, and then its frame count, delay per unit, loops, restore flag, and the
// delay units of its first frame.
struct FileCase {
    const char* what;
    std::string body;
    std::string name;
    bool present;
    // The defaults are expected values as well: a row that ends early expects one loop, no restore
    // and a first frame of 1 unit. They are not looked at when present is false.
    int frames = 0;
    float delayPerUnit = 0;
    unsigned loops = 1;
    bool restore = false;
    float firstUnits = 1;
};

void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.what;
}

// Inherits the sprite frames of AnimationTest, which the test registers under the names that the
// files use.
class AnimationFileTest : public AnimationTest, public ::testing::WithParamInterface<FileCase> { };

TEST_P(AnimationFileTest, ReadsWhatIsThereAndSkipsTheRest)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Only f0.png and f1.png are known by name; nope.png and x.png in the table stand for frames
    // that cannot be found.
    frames->addSpriteFrame(spriteFrames[0], "f0.png");
    frames->addSpriteFrame(spriteFrames[1], "f1.png");
    testsupport::TempDir dir;
    const std::string path = dir.str() + "anims.plist";
    testsupport::writeFile(path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + GetParam().body
            + "</dict></plist>");
    AnimationCache::getInstance()->addAnimationsWithFile(path);
    Animation* a = AnimationCache::getInstance()->getAnimation(GetParam().name);
    // For cases that expect no animation this is the whole check, and the test returns below.
    ASSERT_EQ(a != nullptr, GetParam().present);
    if (a == nullptr)
        return;
    EXPECT_EQ(a->getFrames().size(), GetParam().frames);
    EXPECT_FLOAT_EQ(a->getDelayPerUnit(), GetParam().delayPerUnit);
    EXPECT_EQ(a->getLoops(), GetParam().loops);
    EXPECT_EQ(a->getRestoreOriginalFrame(), GetParam().restore);
    // An animation can be present with no frames at all, as in format2AllMissingStillAdded, and
    // then there is no first frame to read.
    if (!a->getFrames().empty()) {
        EXPECT_FLOAT_EQ(a->getFrames().at(0)->getDelayUnits(), GetParam().firstUnits);
    }
    // An infinite delay multiplied by zero units would give NaN, so non-finite values have to be
    // replaced while the file is read.
    EXPECT_FALSE(std::isnan(a->getDuration()));
}

// Opening part of a format 2 file with an empty sheet list; its cases rely on the frames
// registered by the test.
const std::string v2 = "<key>properties</key><dict><key>format</key><integer>2</integer>"
                       "<key>spritesheets</key><array/></dict>";

// The formats treat gaps differently. Format 1 drops unknown frames, so format1 keeps 2 of 3, and
// it drops the animation if none is left or the delay is missing or negative. Format 2 keeps an
// animation even with 0 frames and reads missing or wrongly typed numbers as defaults: delayUnits
// given as a string becomes 0, and loops given as the real 2.5 becomes 1.
INSTANTIATE_TEST_SUITE_P(Files, AnimationFileTest,
    ::testing::Values(FileCase { "format1",
                          "<key>animations</key><dict><key>run</key><dict><key>frames</key><array>"
                          "<string>f0.png</string><string>nope.png</string><string>f1.png</string></array>"
                          "<key>delay</key><real>0.2</real></dict></dict>",
                          "run", true, 2, 0.2f },
        FileCase { "format1AllMissing",
            "<key>animations</key><dict><key>run</key><dict><key>frames</key><array>"
            "<string>x.png</string></array><key>delay</key><real>0.2</real></dict></dict>",
            "run", false },
        FileCase { "format1NoDelay",
            "<key>animations</key><dict><key>run</key><dict><key>frames</key><array>"
            "<string>f0.png</string></array></dict></dict>",
            "run", false },
        FileCase { "format1NegativeDelay",
            "<key>animations</key><dict><key>run</key><dict><key>frames</key><array>"
            "<string>f0.png</string></array><key>delay</key><real>-1</real></dict></dict>",
            "run", false },
        FileCase { "format2",
            v2
                + "<key>animations</key><dict><key>jump</key><dict><key>frames</key><array>"
                  "<dict><key>spriteframe</key><string>f1.png</string><key>delayUnits</key><real>3</real>"
                  "<key>notification</key><dict><key>k</key><string>v</string></dict></dict>"
                  "<dict><key>spriteframe</key><string>f0.png</string></dict></array>"
                  "<key>delayPerUnit</key><real>0.05</real><key>loops</key><integer>0</integer>"
                  "<key>restoreOriginalFrame</key><true/></dict></dict>",
            "jump", true, 2, 0.05f, 0, true, 3 },
        FileCase { "format2AllMissingStillAdded",
            v2
                + "<key>animations</key><dict><key>jump</key><dict>"
                  "<key>frames</key><array><dict><key>spriteframe</key>"
                  "<string>x.png</string></dict></array></dict></dict>",
            "jump", true, 0, 0.0f },
        FileCase { "format2WrongTypesCountAsAbsent",
            v2
                + "<key>animations</key><dict><key>jump</key><dict><key>frames</key><array>"
                  "<string>f0.png</string><dict><key>spriteframe</key><string>f0.png</string>"
                  "<key>delayUnits</key><string>2</string><key>notification</key><string>n</string></dict>"
                  "</array><key>delayPerUnit</key><string>0.1</string><key>loops</key><real>2.5</real>"
                  "<key>restoreOriginalFrame</key><string>yes</string></dict></dict>",
            "jump", true, 1, 0.0f, 1, false, 0 },
        FileCase { "format2NonFiniteDelays",
            v2
                + "<key>animations</key><dict><key>jump</key><dict><key>frames</key><array>"
                  "<dict><key>spriteframe</key><string>f0.png</string><key>delayUnits</key><real>nan</real></dict>"
                  "</array><key>delayPerUnit</key><real>inf</real></dict></dict>",
            "jump", true, 1, 0.0f, 1, false, 0 },
        FileCase { "unknownFormat",
            "<key>properties</key><dict><key>format</key><integer>3</integer>"
            "<key>spritesheets</key><array/></dict><key>animations</key><dict><key>run</key>"
            "<dict><key>frames</key><array><string>f0.png</string></array><key>delay</key>"
            "<real>1</real></dict></dict>",
            "run", false },
        // Frames loaded before: a file without sheets of its own keeps its animations.
        FileCase { "propertiesWithoutSheets",
            "<key>properties</key><dict><key>format</key><integer>1</integer></dict>"
            "<key>animations</key><dict><key>run</key><dict><key>frames</key><array>"
            "<string>f0.png</string></array><key>delay</key><real>1</real></dict></dict>",
            "run", true, 1, 1.0f },
        FileCase { "format2WithoutSheets",
            "<key>properties</key><dict><key>format</key><integer>2</integer></dict>"
            "<key>animations</key><dict><key>jump</key><dict><key>frames</key><array>"
            "<dict><key>spriteframe</key><string>f1.png</string><key>delayUnits</key><real>2</real></dict>"
            "</array><key>delayPerUnit</key><real>0.1</real></dict></dict>",
            "jump", true, 1, 0.1f, 1, false, 2 },
        FileCase { "propertiesWithoutFormat",
            "<key>properties</key><dict><key>spritesheets</key><array/></dict>"
            "<key>animations</key><dict><key>run</key><dict><key>frames</key><array>"
            "<string>f0.png</string></array><key>delay</key><real>1</real></dict></dict>",
            "run", false },
        FileCase { "noAnimations", "<key>other</key><string>x</string>", "run", false }),
    [](const ::testing::TestParamInfo<FileCase>& c) { return std::string(c.param.what); });

TEST_F(AnimationTest, MissingOrUnnamedFilesAddNothing)
{
    // Neither an empty name nor a path without a file may crash or add an entry; both calls simply
    // return.
    AnimationCache::getInstance()->addAnimationsWithFile("");
    AnimationCache::getInstance()->addAnimationsWithFile("/nonexistent/anims.plist");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("run"), nullptr);
}

} // namespace
