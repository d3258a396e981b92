// The legacy audio manager, its long-audio channels, the buffer manager, target groups and the
// simple facade, on the loopback device that follows the manual clock.
#include "../AudioTestSupport.h"

#include "engine/audio/legacy/CDAudioManager.h"
#include "engine/audio/legacy/SimpleAudioEngine.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/platform/CCAppActivity.h"
#include "engine/platform/CCApplication.h"
#include "engine/platform/linux/CCDirectorCaller.h"

namespace {

using namespace engine::legacy;

// The base class is built with its default argument, so the device is the loopback one and sound
// moves on only through advance(). The manager and the facade are reached through static accessors
// and would carry mode, mute and music from one test into the next, so every test has to end them.
class LegacyAudioManagerTest : public audiotest::AudioEngineFixture {
protected:
    // Runs before the base destructor, so the facade and then the manager are ended while the
    // engine and the manual clock are still there. The calls are made after every test, including
    // those that never touched the facade.
    void TearDown() override
    {
        SimpleAudioEngine::end();
        CDAudioManager::end();
    }
};

// One manager goes through all the modes in turn, so each row also shows that the values of the
// row before are replaced. The last row, for example, has to bring the category back from
// PLAY_AND_RECORD to SOLO_AMBIENT.
TEST_F(LegacyAudioManagerTest, ModesChooseTheCategoryAndWhetherMusicPlays)
{
    // The mode is given before the first sharedManager() call, which then returns a manager that
    // is already initialised.
    CDAudioManager::configure(kAMM_FxPlusMusicIfNoOtherAudio);
    CDAudioManager* manager = CDAudioManager::sharedManager();
    ASSERT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialised);
    // No other audio ever plays here.
    EXPECT_EQ(manager->mode(), kAMM_FxPlusMusicIfNoOtherAudio);
    // mode, category, music
    const struct {
        int mode;
        CDAudioSessionCategory category;
        bool music;
    } cases[] = {
        { 0, CDAudioSessionCategory::AMBIENT, false },
        { 1, CDAudioSessionCategory::SOLO_AMBIENT, true },
        { 2, CDAudioSessionCategory::SOLO_AMBIENT, true },
        { 3, CDAudioSessionCategory::PLAYBACK, true },
        { 4, CDAudioSessionCategory::PLAY_AND_RECORD, true },
        { 7, CDAudioSessionCategory::SOLO_AMBIENT, true },
    };
    for (const auto& c : cases) {
        manager->setMode(c.mode);
        EXPECT_EQ(manager->category(), c.category) << c.mode;
        EXPECT_EQ(manager->willPlayBackgroundMusic(), c.music) << c.mode;
    }
    EXPECT_FALSE(manager->isOtherAudioPlaying());
    EXPECT_FALSE(manager->isDeviceMuted());
}

// Follows a 0.3 second clip through a refused start, a restart, its natural end, looping, pause
// and stop.
TEST_F(LegacyAudioManagerTest, MusicPlaysEndsRestartsAndRespectsTheMode)
{
    const std::string music = wav("music.wav", 0.3);
    CDAudioManager::configure(kAMM_FxOnly);
    CDAudioManager* manager = CDAudioManager::sharedManager();
    manager->playBackgroundMusic(music, false);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    manager->setMode(kAMM_FxPlusMusic);
    int finished = 0;
    manager->setBackgroundMusicCompletionListener([&] { ++finished; });
    manager->playBackgroundMusic(music, false);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    // Without the restart below, the next 0.2 seconds would bring the clip to 0.4 and past its
    // end. Restarted, it stands at 0.2 with no completion, and only the third advance, to 0.4,
    // ends it.
    advance(0.2);
    // Loading what is loaded already starts it again from the beginning.
    manager->preloadBackgroundMusic(music);
    EXPECT_NEAR(manager->backgroundMusic()->currentTime(), 0.0f, 0.01f);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    advance(0.2);
    EXPECT_EQ(finished, 0);
    advance(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // One second is more than three passes of the clip, yet the completion count stays at 1: a
    // looping track does not report its wraps.
    manager->playBackgroundMusic(music, true);
    advance(1.0);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_EQ(finished, 1);
    manager->pauseBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->resumeBackgroundMusic();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    manager->stopBackgroundMusic();
    // Resume only undoes a pause. After a stop it must leave the music silent.
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(LegacyAudioManagerTest, ADisabledChannelIsLeftPausedAtTheStart)
{
    CDAudioManager::configure(kAMM_FxPlusMusic);
    CDAudioManager* manager = CDAudioManager::sharedManager();
    CDLongAudioSource* channel = manager->audioSourceLoad(wav("long.wav", 2.0), CDAudioManager::kASC_Right);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(manager->audioSourceLoad("x.wav", 5), nullptr);
    channel->play();
    advance(0.5);
    EXPECT_TRUE(channel->isPlaying());
    // Disabling a playing channel stops it and also rewinds it from 0.5 to 0; while it is
    // disabled, play() has no effect.
    channel->setEnabled(false);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_NEAR(channel->currentTime(), 0.0f, 1e-3);
    channel->play();
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(LegacyAudioManagerTest, ResigningPausesWhatPlaysAndBecomingActiveResumesIt)
{
    CDAudioManager::configure(kAMM_FxPlusMusic);
    CDAudioManager* manager = CDAudioManager::sharedManager();
    manager->setResignBehavior(kAMRBStopPlay, true);
    manager->playBackgroundMusic(wav("bgm.wav", 2.0), true);
    ASSERT_TRUE(manager->isBackgroundMusicPlaying());
    // The notices are sent by hand in place of the platform. While resigned the category drops to
    // AMBIENT, and becoming active restores the one that belongs to the mode.
    engine::AppActivityObserver::notifyWillResignActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    EXPECT_EQ(manager->category(), CDAudioSessionCategory::AMBIENT);
    engine::AppActivityObserver::notifyDidBecomeActive();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_EQ(manager->category(), CDAudioSessionCategory::SOLO_AMBIENT);

    // The music is playing again at this point. With kAMRBStop the return to active does not
    // restart it, unlike kAMRBStopPlay above.
    manager->setResignBehavior(kAMRBStop, false);
    engine::AppActivityObserver::notifyWillResignActive();
    engine::AppActivityObserver::notifyDidBecomeActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

// The life-cycle hooks do nothing, so a change in the music during the close does not come from
// the app's own code.
class QuietApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { }
    void applicationWillEnterForeground() override { }
};

// Closing the window is the app's end: a manager that follows the app stops the music there,
// whatever it was told to do on resigning.
TEST_F(LegacyAudioManagerTest, ClosingTheWindowStopsTheMusicOfAManagerThatFollowsTheApp)
{
    // resign behaviour, follows the app, music plays after the close
    const struct {
        int behavior;
        // The first and last rows differ only in this flag, so it alone decides whether the close
        // stops the music.
        bool autoHandle;
        bool playsAfter;
    } cases[] = {
        { kAMRBDoNothing, true, false },
        { kAMRBStopPlay, true, false },
        { kAMRBDoNothing, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "behaviour " << c.behavior << " auto " << c.autoHandle);
        CDAudioManager::configure(kAMM_FxPlusMusic);
        CDAudioManager* manager = CDAudioManager::sharedManager();
        manager->setResignBehavior(c.behavior, c.autoHandle);
        manager->playBackgroundMusic(wav("bgm.wav", 2.0), true);
        ASSERT_TRUE(manager->isBackgroundMusicPlaying());
        {
            // The caller is destroyed while the app still exists, and the app goes at the end of
            // this block, before the music is checked.
            QuietApp app;
            app.handleWindowEvent(engine::Application::WindowEvent::CLOSE_REQUESTED);
            engine::DirectorCaller::destroy();
        }
        // Six frames let scheduled work run before the check. The track loops, so silence here
        // cannot be the clip reaching its end.
        advance(0.1);
        EXPECT_EQ(manager->isBackgroundMusicPlaying(), c.playsAfter);
        // Each row needs a new manager, or the follow setting of the row before could still be in
        // force.
        CDAudioManager::end();
    }
}

// With false as second argument the call only looks a file up; with true it also loads it.
TEST_F(LegacyAudioManagerTest, TheBufferManagerReusesTheIdOfAFailedOrReleasedFile)
{
    CDSoundEngine* soundEngine = CDAudioManager::sharedManager()->soundEngine();
    // Holds the manager's sound engine, and as a local it is gone before TearDown ends the
    // manager.
    CDBufferManager buffers(soundEngine);
    const std::string good = wav("good.wav", 0.1);
    const std::string other = wav("other.wav", 0.1);
    EXPECT_EQ(buffers.bufferForFile(good, false), -1);
    EXPECT_EQ(buffers.bufferForFile(good, true), 0);
    EXPECT_EQ(buffers.bufferForFile(good, true), 0);
    // The failed load must not use up an id: the next new file gets 1, not 2.
    EXPECT_EQ(buffers.bufferForFile(home.dir().str() + "missing.wav", true), -1);
    EXPECT_EQ(buffers.bufferForFile(other, true), 1);
    buffers.releaseBufferForFile(good);
    EXPECT_FALSE(soundEngine->validateBufferId(0));
    EXPECT_EQ(buffers.bufferForFile(good, false), -1);
    // Id 0 was freed by the release, so it is handed out again while the other file keeps 1.
    EXPECT_EQ(buffers.bufferForFile(good, true), 0);
}

TEST_F(LegacyAudioManagerTest, ATargetGroupPassesMuteAndEnableToEveryTarget)
{
    CDAudioManager* manager = CDAudioManager::sharedManager();
    CDAudioInterruptTargetGroup group;
    // Set while the group is empty, so the targets can only become muted by joining.
    group.setMute(true);
    // A new target takes the group's values at once.
    group.addAudioInterruptTarget(manager->audioSourceForChannel(0));
    group.addAudioInterruptTarget(manager->soundEngine());
    EXPECT_TRUE(manager->audioSourceForChannel(0)->mute());
    EXPECT_TRUE(manager->soundEngine()->mute());
    group.setMute(false);
    EXPECT_FALSE(manager->audioSourceForChannel(0)->mute());
    EXPECT_FALSE(manager->soundEngine()->mute());
    // Once removed, the sound engine no longer follows the group, so the disable below reaches the
    // channel alone.
    group.removeAudioInterruptTarget(manager->soundEngine());
    group.setEnabled(false);
    EXPECT_FALSE(manager->audioSourceForChannel(0)->enabled());
    EXPECT_TRUE(manager->soundEngine()->enabled());
}

TEST_F(LegacyAudioManagerTest, AsynchronousStartPostsTheInitialisedNotice)
{
    engine::experimental::audioEventDispatcher()->setEnabled(true);
    int notices = 0;
    // The listener writes to a local of this test, so it has to be removed before the test
    // returns.
    auto* listener = engine::experimental::audioEventDispatcher()->addCustomEventListener(
        kCDN_AudioManagerInitialised, [&](engine::EventCustom*) { ++notices; });
    CDAudioManager::initAsynchronously(kAMM_MediaPlayback);
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialising);
    // A second request during the start is ignored: one notice arrives, and the mode stays that of
    // the first call.
    CDAudioManager::initAsynchronously(kAMM_FxOnly);
    ASSERT_TRUE(pumpUntil([&] { return notices == 1; }));
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kAMStateInitialised);
    EXPECT_EQ(CDAudioManager::sharedManager()->mode(), kAMM_MediaPlayback);
    engine::experimental::audioEventDispatcher()->removeEventListener(listener);
    engine::experimental::audioEventDispatcher()->setEnabled(false);
}

TEST_F(LegacyAudioManagerTest, SimpleFacadePlaysEffectsAndMusic)
{
    CDAudioManager::configure(kAMM_FxPlusMusic);
    SimpleAudioEngine* simple = SimpleAudioEngine::sharedEngine();
    const std::string effect = wav("effect.wav", 0.5);
    const unsigned int source = simple->playEffect(effect);
    EXPECT_NE(source, kCDMuted);
    EXPECT_NE(source, kCDNoSource);
    simple->pauseEffect(source);
    simple->resumeEffect(source);
    simple->stopEffect(source);
    // A file that cannot be loaded gives the same value as a muted effect, while
    // soundSourceForFile reports it with null.
    EXPECT_EQ(simple->playEffect(home.dir().str() + "missing.wav"), kCDMuted);
    EXPECT_EQ(simple->soundSourceForFile(home.dir().str() + "missing.wav"), nullptr);
    EXPECT_NE(simple->soundSourceForFile(effect), nullptr);

    simple->setEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(simple->effectsVolume(), 0.4f);
    simple->playBackgroundMusic(wav("bgm.wav", 1.0));
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    simple->setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(simple->backgroundMusicVolume(), 0.3f);
    simple->setMute(true);
    // The facade works on the shared manager, so its mute shows there too.
    EXPECT_TRUE(CDAudioManager::sharedManager()->mute());
    // Muted, the music does not start again.
    simple->stopBackgroundMusic();
    simple->playBackgroundMusic(wav("bgm2.wav", 1.0));
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
}

} // namespace
