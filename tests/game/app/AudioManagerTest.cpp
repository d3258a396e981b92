// The sound manager: its tables, and the music, jingle, effect and key rules against a recording
// fake of the engine audio; a smoke test on the real (silent) engine.
#include "tests/game/app/PlatformFixture.h"

#include "anim/HostServices.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "game/app/AudioManager.h"
#include "tests/support/AudioFixtures.h"

#include <map>
#include <set>

namespace {

// Remembers every instance the manager starts and lets the test end them.
class RecordingAudio : public AudioOutput {
public:
    // Entries stay in the map after a sound stops or ends, with playing set to false, so a test
    // can still read the last volume and loop flag of a sound that is gone.
    struct Instance {
        std::string path;
        bool loop = false;
        float volume = 0.0f;
        bool playing = true;
        FinishCallback finished;
    };

    bool lazyInit() override { return initOk; }
    // The path is recorded before the failure check, so played counts attempts, including failed
    // ones. A failing path gives -1, uses up no id and leaves no instance.
    int play2d(const std::string& path, bool loop, float volume) override
    {
        played.push_back(path);
        if (failPaths.count(path))
            return -1;
        const int id = nextId++;
        instances[id] = { path, loop, volume, true, nullptr };
        return id;
    }
    // Stopping does not call the finish callback; only finish() does. A test can therefore tell
    // what the manager does by itself from what it does on an end report. Ids that were never
    // started are noted in stopped and otherwise ignored.
    void stop(int id) override
    {
        if (instances.count(id))
            instances[id].playing = false;
        stopped.push_back(id);
    }
    void setVolume(int id, float volume) override
    {
        if (instances.count(id))
            instances[id].volume = volume;
    }
    float getVolume(int id) override { return instances.count(id) ? instances[id].volume : 0.0f; }
    void setLoop(int id, bool loop) override
    {
        if (instances.count(id))
            instances[id].loop = loop;
    }
    bool isLoop(int id) override { return instances.count(id) && instances[id].loop; }
    bool isPlaying(int id) override { return instances.count(id) && instances[id].playing; }
    void setFinishCallback(int id, FinishCallback callback) override { instances[id].finished = std::move(callback); }
    void pauseAll() override { ++pauses; }
    void resumeAll() override { ++resumes; }
    void uncache(const std::string& path) override { uncached.push_back(path); }
    // The star stands for the whole cache, so one list can hold both kinds of request.
    void uncacheAll() override { uncached.push_back("*"); }
    void end() override { ++ends; }
    // The callback runs before this returns and reports success, so no frames have to be stepped
    // to see the answer. An empty callback is accepted.
    void preload(const std::string& path, std::function<void(bool)> callback) override
    {
        preloaded.push_back(path);
        if (callback)
            callback(true);
    }
    // Kept so that a test can play the part of the platform and report that the app has become
    // active.
    void setBecomeActiveCallback(std::function<void()> callback) override { becomeActive = std::move(callback); }

    // The engine reports the natural end of an instance.
    void finish(int id)
    {
        // An unknown id throws here. The instance is marked as ended before the callback runs,
        // because the callback may ask about it or start another sound; adding to a std::map
        // leaves this reference valid. An instance that was already stopped still reports, which
        // lets a test send a late end.
        Instance& instance = instances.at(id);
        instance.playing = false;
        if (instance.finished)
            instance.finished(id, instance.path);
    }
    // The ids of the instances still sounding that play the path.
    std::vector<int> playing(const std::string& path) const
    {
        std::vector<int> ids;
        for (const auto& [id, instance] : instances)
            if (instance.playing && instance.path == path)
                ids.push_back(id);
        return ids;
    }
    // Throws for an unknown id, where getVolume answers 0, so a wrong id cannot pass for a silent
    // sound.
    float volumeOf(int id) const { return instances.at(id).volume; }

    bool initOk = true;
    // Ids count up from 1 and are not reused, so they cannot be mistaken for the failure value -1,
    // and a replaced sound can be told from its successor.
    int nextId = 1;
    std::map<int, Instance> instances;
    std::set<std::string> failPaths;
    std::vector<std::string> played, preloaded, uncached;
    std::vector<int> stopped;
    int pauses = 0, resumes = 0, ends = 0;
    std::function<void()> becomeActive;
};

const std::string kMap = "sound/music/01_map.m4a";
const std::string kPuzzle = "sound/music/02_puzzle.m4a";
const std::string kBoss = "sound/music/04_boss.m4a";

// The manager is driven by the fixture's scheduler, so fades advance only when a test steps
// frames. Between two frames() calls no time passes.
class AudioManagerTest : public apptest::PlatformFixture {
protected:
    AudioManagerTest()
        : audio(std::make_shared<RecordingAudio>())
        , manager(std::make_unique<AudioManager>(audio, _scheduler))
    {
    }

    // Returns the id of the single sounding instance of the path. Another count fails the test
    // without stopping it, and the result is then -1 for none or the lowest id for several.
    int only(const std::string& path) const
    {
        std::vector<int> ids = audio->playing(path);
        EXPECT_EQ(ids.size(), 1u) << path;
        return ids.empty() ? -1 : ids.front();
    }

    // Declared before manager because members are initialised in declaration order and the
    // manager's initialiser reads this pointer.
    std::shared_ptr<RecordingAudio> audio;
    std::unique_ptr<AudioManager> manager;
};

// --- Tables --------------------------------------------------------------------------------------------

TEST(AudioManagerTables, HoldEveryRowWithItsSpelling)
{
    // Each id from 0 to 299 adds 1 when its path is not empty. The totals below therefore change
    // whenever a row is added or removed, and have to be updated with the table.
    int bgm = 0, se = 0, jingles = 0, voices = 0;
    for (int id = 0; id < 300; ++id) {
        bgm += !AudioManager::getBgmFilePath(id).empty();
        se += !AudioManager::getSeFilePath(id).empty();
        jingles += !AudioManager::getJingleFilePath(id).empty();
        voices += !AudioManager::getVoiceFilePath(id).empty();
    }
    EXPECT_EQ(bgm, 17);
    EXPECT_EQ(se, 125);
    EXPECT_EQ(jingles, 2);
    EXPECT_EQ(voices, 7);
    // These ids are gaps in the effect table: the answer is an empty string, not a failure.
    for (int id : { 0, 26, 34, 106, 132, 162 })
        EXPECT_EQ(AudioManager::getSeFilePath(id), "") << id;
    // The prefix sound/se/ is 9 characters long, so the two characters after it are the file
    // number: id 76 gives 76 from 76_sonwtambourine. In this range id and file number agree;
    // outside it they may not, as with 25 and file 33. An empty path would make substr throw.
    for (int id = 35; id <= 93; ++id)
        EXPECT_EQ(AudioManager::getSeFilePath(id).substr(9, 2), std::to_string(id)) << id;

    struct Row {
        std::string path;
        std::string expected;
    };
    // Columns: what the table answers, what it must be.
    const Row rows[] = {
        { AudioManager::getBgmFilePath(1), kMap },
        { AudioManager::getBgmFilePath(2), kMap },
        { AudioManager::getBgmFilePath(11), "sound/music/09_puzzle_loop.m4a" },
        { AudioManager::getBgmFilePath(17), "sound/music/14_area_loop.m4a" },
        { AudioManager::getSeFilePath(1), "sound/se/01_tap.m4a" },
        { AudioManager::getSeFilePath(25), "sound/se/33_shuffle.m4a" },
        { AudioManager::getSeFilePath(76), "sound/se/76_sonwtambourine.m4a" },
        { AudioManager::getSeFilePath(94), "sound/se/117_skill_JI.m4a" },
        { AudioManager::getSeFilePath(96), "sound/se/118_gatya_02.m4a" },
        { AudioManager::getSeFilePath(105), "sound/se/127_soda.m4a" },
        { AudioManager::getSeFilePath(148), "sound/se/148_takarabakow.m4a" },
        { AudioManager::getSeFilePath(149), "sound/se/se_149.m4a" },
        { AudioManager::getSeFilePath(161), "sound/se/se_161.m4a" },
        { AudioManager::getJingleFilePath(1), "sound/se/06_notclear.m4a" },
        { AudioManager::getVoiceFilePath(6), "sound/voice/06_vc_EXCELENT.m4a" },
        { AudioManager::getSkillSeFilePath(1234, 2), "sound/sk/sk_1234_2.m4a" },
        { AudioManager::getSkillSeFilePath(1234, 0), "sound/sk/sk_1234.m4a" },
        { AudioManager::getGimmickSeFilePath(40002, 1), "sound/se/gi_40002_1.m4a" },
        { AudioManager::getGimmickSeFilePath(7, 0), "sound/se/gi_00007.m4a" },
    };
    // The built names follow two rules. Variant 0 drops the suffix, so skill 1234 gives sk_1234
    // while variant 2 gives sk_1234_2. Gimmick ids are padded to five digits, so 7 becomes
    // gi_00007.
    for (const Row& row : rows)
        EXPECT_EQ(row.path, row.expected);
}

// --- Music ---------------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, ChangingToTheCurrentTrackChangesNothingAndFromSilenceStartsAtOnce)
{
    const bool loop = true, noLoop = false;
    manager->changeBgm(AudioManager::BGM_MAP, loop);
    const int map = only(kMap);
    EXPECT_TRUE(audio->instances[map].loop);
    // Asking for the current track is dropped whole, the new loop flag included. The end reported
    // below therefore still restarts the track, which makes the second entry in played.
    manager->changeBgm(AudioManager::BGM_MAP, noLoop);
    EXPECT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(manager->getFading(), 0);
    audio->finish(map);
    EXPECT_EQ(audio->played.size(), 2u) << "the loop flag was kept, so the track plays again";
}

TEST_F(AudioManagerTest, ASecondChangeDuringAFadeFadesOnAndEndsInTheLastTrack)
{
    const bool loop = true;
    manager->playBgm(AudioManager::BGM_MAP, loop);
    const int map = only(kMap);
    manager->changeBgm(AudioManager::BGM_PUZZLE, loop);
    EXPECT_FALSE(audio->instances[map].loop) << "the old track stops looping for its fade";
    // The fade lasts 0.8 s, or 48 frames, so after 24 frames the volume is close to half.
    frames(24); // 0.4 s
    const float halfway = audio->volumeOf(map);
    EXPECT_NEAR(halfway, 0.5f, 0.03f);
    // The old track is still fading, so only the target changes: puzzle is forgotten and boss
    // takes its place. The volume goes on down from where it was and does not jump back up.
    manager->changeBgm(AudioManager::BGM_BOSS, loop);
    frames(12);
    EXPECT_TRUE(audio->playing(kBoss).empty()) << "a fresh 0.8 s";
    EXPECT_LT(audio->volumeOf(map), halfway);
    // With the 12 frames before, 52 have passed since the second change, more than the 48 a full
    // fade takes, so boss must have started by now.
    frames(40);
    EXPECT_TRUE(audio->playing(kPuzzle).empty());
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), kPuzzle), 0) << "A never sounds";
    const int boss = only(kBoss);
    EXPECT_FALSE(audio->isPlaying(map));
    EXPECT_FLOAT_EQ(audio->volumeOf(boss), 1.0f);
    EXPECT_EQ(manager->getFading(), 0);
}

TEST_F(AudioManagerTest, StopClearsTheTrackSoTheSameOneStartsAgain)
{
    const bool loop = true;
    manager->playBgm(AudioManager::BGM_MAP, loop);
    // Stopping has to reset the current track to BGM_NONE. If BGM_MAP were still current, the
    // change below would count as a change to the same track and nothing would start.
    manager->stopBgm();
    EXPECT_FALSE(manager->isBgmActive());
    EXPECT_EQ(manager->getCurrentBgm(), AudioManager::BGM_NONE);
    manager->changeBgm(AudioManager::BGM_MAP, loop);
    // The stopped instance no longer counts, so a size of 1 means a new one is sounding, and
    // without stepping a frame: from silence there is no fade.
    EXPECT_EQ(audio->playing(kMap).size(), 1u);
}

TEST_F(AudioManagerTest, AQueuedTrackFollowsOnlyATrackPlayedWithoutLooping)
{
    const bool loop = true, noLoop = false;
    manager->changeBgm(AudioManager::BGM_PUZZLE_09, noLoop);
    manager->setNextBgm(AudioManager::BGM_PUZZLE_09_LOOP, loop);
    audio->finish(only("sound/music/09_puzzle.m4a"));
    const int follow = only("sound/music/09_puzzle_loop.m4a");
    EXPECT_TRUE(audio->instances[follow].loop);
    // The follow-up track loops, so its end starts it again. One sounding instance after the
    // report is that restart.
    audio->finish(follow);
    EXPECT_EQ(audio->playing("sound/music/09_puzzle_loop.m4a").size(), 1u) << "the queue is empty afterwards";

    // Here the playing track loops, so its own restart wins over the queue: the end report brings
    // back the map track and boss stays silent.
    manager->playBgm(AudioManager::BGM_MAP, loop);
    manager->setNextBgm(AudioManager::BGM_BOSS, loop);
    audio->finish(only(kMap));
    EXPECT_TRUE(audio->playing(kBoss).empty());
    EXPECT_EQ(audio->playing(kMap).size(), 1u);
}

TEST_F(AudioManagerTest, ATrackThatFailsStaysActiveAndTheNextChangeFadesSilently)
{
    const bool loop = true;
    // The fake now answers -1 for this path. The manager still treats the track as current, with
    // -1 as its audio id.
    audio->failPaths.insert(kMap);
    manager->playBgm(AudioManager::BGM_MAP, loop);
    EXPECT_TRUE(manager->isBgmActive());
    EXPECT_EQ(manager->getBgmAudioId(), -1);
    manager->changeBgm(AudioManager::BGM_PUZZLE, loop);
    // There is nothing to hear, yet the change takes its full 48 frames: after 30 puzzle has not
    // started, after 60 it has.
    frames(30);
    EXPECT_TRUE(audio->playing(kPuzzle).empty());
    frames(30);
    EXPECT_EQ(audio->playing(kPuzzle).size(), 1u);
}

TEST_F(AudioManagerTest, OtherAudioSilencesNewTracksUntilTheAppBecomesActiveWithoutIt)
{
    struct OtherAudioBackend : LinuxPlatformBackend {
        using LinuxPlatformBackend::LinuxPlatformBackend;
        bool otherAudioHint() override { return other; }
        bool other = true;
    };
    auto backend = std::make_shared<OtherAudioBackend>(folders());
    CommonPlatform::setBackend(backend);
    // The manager goes by the hint that CommonPlatform holds, so it is refreshed after the backend
    // is set and before the track is played.
    CommonPlatform::refreshOtherAudioHint();
    const bool loop = true;
    manager->playBgm(AudioManager::BGM_MAP, loop);
    const int map = only(kMap);
    // The track is started at volume 0, not held back, so it can be made audible later without
    // being played again.
    EXPECT_FLOAT_EQ(audio->volumeOf(map), 0.0f);
    // Changing the answer alone does nothing; the manager acts on it when the become-active
    // callback runs. The ASSERT comes first because calling an empty std::function throws.
    backend->other = false;
    ASSERT_TRUE(audio->becomeActive);
    audio->becomeActive();
    EXPECT_FLOAT_EQ(audio->volumeOf(map), 1.0f);
}

// --- Jingles, effects, keys --------------------------------------------------------------------------

TEST_F(AudioManagerTest, JinglesLowerTheMusicUntilTheLastEnds)
{
    const bool loop = true;
    manager->setBgmVolume(0.8f);
    manager->playBgm(AudioManager::BGM_MAP, loop);
    const int map = only(kMap);
    const int first = manager->playJingleOnChannel(1, 5, true, false);
    // A sounding jingle multiplies the music volume by 0.3: 0.8 becomes 0.24.
    EXPECT_NEAR(audio->volumeOf(map), 0.24f, 1e-5);
    // Channel 5 is taken and the replace argument is false, so the request is refused and the
    // first jingle goes on.
    EXPECT_EQ(manager->playJingleOnChannel(2, 5, false, false), -1);
    // The replacement stops the first jingle but must not lower the music a second time, which
    // would give 0.072, nor let it rise in between and stay up.
    const int second = manager->playJingleOnChannel(2, 5, true, false);
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_NEAR(audio->volumeOf(map), 0.24f, 1e-5);
    audio->finish(first); // a late report of the replaced one changes nothing
    EXPECT_NEAR(audio->volumeOf(map), 0.24f, 1e-5);
    // Only the end of the jingle now on the channel lifts the music back to 0.8, and the manager
    // then tracks no sound at all.
    audio->finish(second);
    EXPECT_NEAR(audio->volumeOf(map), 0.8f, 1e-5);
    EXPECT_EQ(manager->getTrackedSoundCount(), 0u);
}

TEST_F(AudioManagerTest, DuringAFadeTheFadeRulesTheMusicVolume)
{
    const bool loop = true;
    manager->playBgm(AudioManager::BGM_MAP, loop);
    const int map = only(kMap);
    manager->changeBgm(AudioManager::BGM_PUZZLE, loop);
    // Six frames put the fade under way. No frame is stepped after this, so any change in the
    // volume below could come only from the jingle starting or ending, and neither may touch it.
    frames(6);
    const float fading = audio->volumeOf(map);
    const int jingle = manager->playJingle(1);
    EXPECT_FLOAT_EQ(audio->volumeOf(map), fading);
    audio->finish(jingle);
    EXPECT_FLOAT_EQ(audio->volumeOf(map), fading);
}

TEST_F(AudioManagerTest, EffectChannelsKeysAndTheReplaceRule)
{
    struct Case {
        const char* name;
        std::function<int(bool replace)> play;
    };
    // Columns: what is played twice on one channel or key, first without then with replace.
    const Case cases[] = {
        { "effect channel", [&](bool r) { return manager->playSeOnChannel(1, 7, r, false); } },
        { "skill key", [&](bool r) { return manager->playSkillSe(1234, 2, r); } },
        { "gimmick key", [&](bool r) { return manager->playGimmickSe(40002, 1, r); } },
        { "skill alias", [&](bool r) { return manager->playSkillSound(55, 0, r); } },
    };
    // Each case runs through replace true, false, true and, after the end is reported, false. The
    // second call is refused, the third takes over, and the fourth starts because the end has
    // freed the place. The cases use different channels and keys, so none blocks another.
    for (const Case& c : cases) {
        const int first = c.play(true);
        ASSERT_NE(first, -1) << c.name;
        EXPECT_EQ(c.play(false), -1) << c.name;
        EXPECT_TRUE(audio->isPlaying(first)) << c.name << ": the old sound keeps sounding";
        const int second = c.play(true);
        EXPECT_NE(second, -1) << c.name;
        EXPECT_FALSE(audio->isPlaying(first)) << c.name;
        audio->finish(second);
        EXPECT_NE(c.play(false), -1) << c.name << ": a finished sound frees its channel";
    }
    // A replaced effect is silenced even when the new one fails to start.
    const int old = manager->playSeOnChannel(1, 9, true, false);
    EXPECT_EQ(manager->playSeOnChannel(30, 9, true, false), -1);
    EXPECT_FALSE(audio->isPlaying(old));
}

TEST_F(AudioManagerTest, EffectVolumeZeroStartsNothingAndVolumesAreClampedForTheEngine)
{
    manager->setSeVolume(0.0f);
    EXPECT_EQ(manager->playSe(1), -1);
    EXPECT_EQ(manager->playJingle(1), -1);
    EXPECT_EQ(manager->playSkillSe(1, 0, true), -1);
    EXPECT_EQ(manager->playGimmickSe(1, 0, true), -1);
    // This call gives no id back, so silence is checked through played, which would hold even a
    // failed attempt. Jingles, skill and gimmick sounds and voices all obey the effect volume.
    manager->playVoice(1);
    EXPECT_TRUE(audio->played.empty());

    // The engine is given at most 1, so 3.0 arrives as 1.0; in the same way the music volume of
    // -2.0 below arrives as 0.
    manager->setSeVolume(3.0f);
    const int effect = manager->playSeOnChannel(1, 1, true, true);
    EXPECT_FLOAT_EQ(audio->volumeOf(effect), 1.0f);
    manager->setBgmVolume(-2.0f);
    const bool loop = true;
    manager->playBgm(AudioManager::BGM_MAP, loop);
    EXPECT_FLOAT_EQ(audio->volumeOf(only(kMap)), 0.0f) << "a music volume of 0 still starts the track";
    manager->setSeVolume(0.25f);
    // This sound already starts at 0.25, while the looping effect was started at 1.0. Applying the
    // volume has to bring the first one down and leave this one as it is.
    const int once = manager->playSe(2);
    manager->applySeVolumeToPlaying();
    EXPECT_FLOAT_EQ(audio->volumeOf(effect), 0.25f) << "looping sounds follow";
    EXPECT_FLOAT_EQ(audio->volumeOf(once), 0.25f);
}

TEST_F(AudioManagerTest, PauseResumeVideoAndStopAll)
{
    const bool loop = true;
    manager->playBgm(AudioManager::BGM_MAP, loop);
    manager->playJingle(1);
    manager->playSeOnChannel(1, 2, true, true);
    manager->pause();
    EXPECT_EQ(audio->pauses, 1);
    manager->resume();
    EXPECT_EQ(audio->resumes, 1);
    // The map track has been played twice but sounds once, so the paused instance was stopped and
    // not left running beside the new one.
    EXPECT_EQ(audio->playing(kMap).size(), 1u) << "resume starts the track again from its beginning";
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), kMap), 2);

    manager->beforePlayVideo("opening");
    manager->changeBgm(AudioManager::BGM_PUZZLE, loop);
    // 120 frames are 2 s, well over the 0.8 s of a fade, so a change that was merely slow would
    // have shown by now. The request is kept, and the fade runs once the video is over.
    frames(120);
    EXPECT_TRUE(audio->playing(kPuzzle).empty()) << "no fade while a video plays";
    manager->afterPlayVideo();
    frames(60);
    EXPECT_EQ(audio->playing(kPuzzle).size(), 1u);

    manager->stopAll();
    EXPECT_FALSE(manager->isBgmActive());
    EXPECT_EQ(manager->getTrackedSoundCount(), 0u);
    // The jingle started above never reported its end, so the factor of 1 does not come from an
    // end report. Without it, the next music would start lowered.
    EXPECT_FLOAT_EQ(manager->getDuckFactor(), 1.0f);
    for (const auto& [id, instance] : audio->instances)
        EXPECT_FALSE(instance.playing) << instance.path;
    manager->shutdown();
    EXPECT_EQ(audio->ends, 1);
}

TEST_F(AudioManagerTest, PreloadsAnswerFalseAtOnceWhenTheEngineCannotStart)
{
    std::vector<bool> answers;
    manager->preloadSeWithCallback(1, [&](bool ok) { answers.push_back(ok); });
    // From here on the engine refuses to start. The two remaining requests must still call back,
    // with false, or a caller waiting for its preloads would wait for ever.
    audio->initOk = false;
    manager->preloadWithCallback(1, [&](bool ok) { answers.push_back(ok); });
    manager->preloadSeWithCallback(30, [&](bool ok) { answers.push_back(ok); });
    // No frame has been stepped, so three answers in order show that each callback ran inside its
    // own call.
    EXPECT_EQ(answers, (std::vector<bool> { true, false, false }));
    manager->uncacheSe(1);
    EXPECT_EQ(audio->uncached, std::vector<std::string> { "sound/se/01_tap.m4a" });
}

TEST_F(AudioManagerTest, TheAnimationRuntimePlaysThroughTheManager)
{
    manager->installAnimationSounds();
    ASSERT_NE(anim::hostServices(), nullptr);
    EXPECT_NE(anim::hostServices()->playSe(1), -1);
    // The last argument is the replace flag. The key is free for this call, which starts; the same
    // call on the next line finds the key taken and is refused.
    EXPECT_NE(anim::hostServices()->playSkillSound(1234, 2, false), -1);
    EXPECT_EQ(anim::hostServices()->playSkillSound(1234, 2, false), -1);
    EXPECT_EQ(anim::hostServices()->getLangId(), 1);
    EXPECT_EQ(audio->played.back(), "sound/sk/sk_1234_2.m4a");
    // Destroying the manager must also withdraw it from the animation runtime, which would
    // otherwise keep a pointer to a dead object.
    manager.reset();
    EXPECT_EQ(anim::hostServices(), nullptr);
}

// --- The real engine, silent without a device ------------------------------------------------------------

TEST_F(AudioManagerTest, SmokeOnTheEngineAudio)
{
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    const std::string oldResources = files->getResourceDirectory();
    std::filesystem::create_directories(root() / "res/sound/se");
    // The file is written under the path the table gives for effect 1. Where it cannot be written,
    // only the check that the effect starts is left out and the rest still runs.
    const bool written = testsupport::writeAudioFile(
        root() / "res/sound/se/01_tap.m4a", testsupport::AudioContainer::M4A, 22050, 1, 2205);
    // The resource directory belongs to a process-wide singleton, so the old one is put back at
    // the end of the test.
    files->setResourceDirectory((root() / "res").string());
    {
        // The inner scope destroys this manager before the resource directory is changed back.
        AudioManager real(std::make_shared<EngineAudioOutput>(), _scheduler);
        const int tap = real.playSe(1);
        if (written) {
            EXPECT_NE(tap, -1);
        }
        EXPECT_EQ(real.playSe(30), -1);
        const bool loop = true;
        // The test writes no music file into this directory. The track counts as active even so,
        // as it does with the fake when a track fails to start.
        real.playBgm(AudioManager::BGM_MAP, loop);
        EXPECT_TRUE(real.isBgmActive());
        frames(3);
        real.stopAllAndUncache();
        EXPECT_EQ(real.getTrackedSoundCount(), 0u);
        real.shutdown();
    }
    files->setResourceDirectory(oldResources);
}

} // namespace

// --- Stopping every effect -----------------------------------------------------------------------------

TEST_F(AudioManagerTest, StopAllEffectsStopsEverySoundButTheMusicAndForgetsTheirChannels)
{
    bool loop = true;
    manager->playBgm(AudioManager::BGM_MAP, loop);
    const int music = only(kMap);
    // One sound from each way of claiming a place: an effect channel, a skill key and a gimmick
    // key. The voice has no id to return, so it is looked up by its path.
    const std::vector<int> effects = { manager->playSeOnChannel(1, 3, false, true),
        manager->playSkillSe(1234, 2, false), manager->playGimmickSe(40002, 1, false) };
    manager->playVoice(6);
    const int voice = only("sound/voice/06_vc_EXCELENT.m4a");

    manager->stopAllEffects();
    for (int id : effects)
        EXPECT_FALSE(audio->isPlaying(id)) << id;
    EXPECT_FALSE(audio->isPlaying(voice));
    EXPECT_TRUE(audio->isPlaying(music)) << "the music plays on";

    // The channel is free again: a sound on it that would not replace a playing one starts.
    const int again = manager->playSeOnChannel(1, 3, false, true);
    EXPECT_GE(again, 0);
    EXPECT_TRUE(audio->isPlaying(again));
}
