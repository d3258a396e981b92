// The sound manager: tables, the music track with its fade, jingles with ducking, effect channels,
// skill and gimmick sounds, voices, and the animation runtime's sound seam.
#include "game/app/AudioManager.h"

#include "anim/HostServices.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCScheduler.h"
#include "game/app/CommonPlatform.h"
#include "game/app/LocalizedManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

using engine::experimental::AudioEngine;

namespace {

// Ids 1 and 2 name the same file. changeBgm() compares ids and not paths, so going from 1 to 2
// while music is active still fades out and starts that file from the beginning.
const std::map<int, std::string>& bgmTable()
{
    static const std::map<int, std::string> table {
        { 1, "sound/music/01_map.m4a" },
        { 2, "sound/music/01_map.m4a" },
        { 3, "sound/music/02_puzzle.m4a" },
        { 4, "sound/music/03_quroppo.m4a" },
        { 5, "sound/music/04_boss.m4a" },
        { 6, "sound/music/05_dojo.m4a" },
        { 7, "sound/music/06_craft.m4a" },
        { 8, "sound/music/07_fes.m4a" },
        { 9, "sound/music/08_sugoroku.m4a" },
        { 10, "sound/music/09_puzzle.m4a" },
        { 11, "sound/music/09_puzzle_loop.m4a" },
        { 12, "sound/music/10_area.m4a" },
        { 13, "sound/music/10_area_loop.m4a" },
        { 14, "sound/music/11_puzzle.m4a" },
        { 15, "sound/music/12_area.m4a" },
        { 16, "sound/music/14_area.m4a" },
        { 17, "sound/music/14_area_loop.m4a" },
    };
    return table;
}

const std::map<int, std::string>& jingleTable()
{
    static const std::map<int, std::string> table {
        { 1, "sound/se/06_notclear.m4a" },
        { 2, "sound/se/10_start.m4a" },
    };
    return table;
}

const std::map<int, std::string>& voiceTable()
{
    static const std::map<int, std::string> table {
        { 1, "sound/voice/01_vc_START.m4a" },
        { 2, "sound/voice/02_vc_GOOD.m4a" },
        { 3, "sound/voice/03_vc_VERYGOOD.m4a" },
        { 4, "sound/voice/04_vc_GREAT.m4a" },
        { 5, "sound/voice/05_vc_BRAVO.m4a" },
        { 6, "sound/voice/06_vc_EXCELENT.m4a" },
        { 7, "sound/voice/07_vc_AMAZING.m4a" },
    };
    return table;
}

// Sound effects: id -> stem of "sound/se/<stem>.m4a". The stems are kept as they are spelt.
const std::map<int, std::string>& seTable()
{
    // The full paths are built once, on the first call, and shared by later lookups.
    static const std::map<int, std::string> table = [] {
        const std::map<int, const char*> stems {
            { 1, "01_tap" },
            { 2, "02_open" },
            { 3, "03_close" },
            { 4, "07_stageunlock" },
            { 5, "08_ido_a" },
            { 6, "08_ido_b" },
            { 7, "09_mapunlock" },
            { 8, "11_bonus" },
            { 9, "12_stageclear" },
            { 10, "13_stagenotclear" },
            { 11, "14_qurokeshi" },
            { 12, "15_qurokeshi" },
            { 13, "16_qurokeshi" },
            { 14, "17_qurokeshi" },
            { 15, "18_qurokeshi" },
            { 16, "19_qurokeshi" },
            { 17, "20_qurokeshi" },
            { 18, "21_qurokeshi" },
            { 19, "22_qurokeshi" },
            { 20, "23_quroido" },
            { 21, "24_quroanajump" },
            { 22, "26_spquromake" },
            { 23, "30_movesalert" },
            { 24, "32_missioncomplete" },
            { 25, "33_shuffle" },
            { 35, "35_macaroon" },
            { 36, "36_jelly" },
            { 37, "37_choco" },
            { 38, "38_donut" },
            { 39, "39_wataame" },
            { 40, "40_wataamezou" },
            { 41, "41_coin" },
            { 42, "42_ruby" },
            { 43, "43_clover_get" },
            { 44, "44_clover_use" },
            { 45, "45_guide" },
            { 46, "46_flag_1" },
            { 47, "47_flag_2" },
            { 48, "48_flag_3" },
            { 49, "49_flag_4" },
            { 50, "50_flag" },
            { 51, "51_flag_sp" },
            { 52, "52_record" },
            { 53, "53_loginbonus" },
            { 54, "54_tread" },
            { 55, "55_hanabi" },
            { 56, "56_areaopen" },
            { 57, "57_areascroll" },
            { 58, "58_1_away" },
            { 59, "59_2_return" },
            { 60, "60_korogaru" },
            { 61, "61_get_N" },
            { 62, "62_get_R" },
            { 63, "63_quroqurofall" },
            { 64, "64_scoreup" },
            { 65, "65_change" },
            { 66, "66_line" },
            { 67, "67_circle" },
            { 68, "68_rainbow" },
            { 69, "69_cross" },
            { 70, "70_snow" },
            { 71, "71_sunshine" },
            { 72, "72_bigwave" },
            { 73, "73_nextmission" },
            { 74, "74_tapplus" },
            { 75, "75_onehandbell" },
            { 76, "76_sonwtambourine" },
            { 77, "77_rainbowmokkin" },
            { 78, "78_scoreup" },
            { 79, "79_qurokeshi" },
            { 80, "80_qurokeshi" },
            { 81, "81_qurokeshi" },
            { 82, "82_qurokeshi" },
            { 83, "83_score_gassan" },
            { 84, "84_quroppogoal" },
            { 85, "85_quroppokatazuke" },
            { 86, "86_boss" },
            { 87, "87_boss_move" },
            { 88, "88_boss_move_fall" },
            { 89, "89_tapup" },
            { 90, "90_tapbonus" },
            { 91, "91_absorption" },
            { 92, "92_fullcharge" },
            { 93, "93_skill" },
            { 94, "117_skill_JI" },
            { 95, "118_gatya_01" },
            { 96, "118_gatya_02" },
            { 97, "119_quroquroget" },
            { 98, "120_otomoset" },
            { 99, "121_otomooff" },
            { 100, "122_otomoLVup" },
            { 101, "123_otomoplus" },
            { 102, "124_page" },
            { 103, "125_qurogami" },
            { 104, "126_qurogami_speak_b" },
            { 105, "127_soda" },
            { 133, "133_deco" },
            { 134, "134_sugoiflag" },
            { 135, "135_boxcountdown" },
            { 136, "136_boxchange" },
            { 137, "137_popcorn" },
            { 138, "138_cookie" },
            { 139, "139_propeller" },
            { 140, "140_wataamemaker" },
            { 141, "141_buy_10ren" },
            { 142, "142_open_10ren" },
            { 143, "143_result_10ren" },
            { 144, "144_buy_boxdraw" },
            { 145, "145_gauge_up" },
            { 146, "146_gauge_max" },
            { 147, "147_otanosimi" },
            { 148, "148_takarabakow" },
            { 149, "se_149" },
            { 150, "se_150" },
            { 151, "se_151" },
            { 152, "se_152" },
            { 153, "se_153" },
            { 154, "se_154" },
            { 155, "se_155" },
            { 156, "se_156" },
            { 157, "se_157" },
            { 158, "se_158" },
            { 159, "se_159" },
            { 160, "se_160" },
            { 161, "se_161" },
        };
        std::map<int, std::string> paths;
        // The id is the key and need not match the number in the stem: id 94 becomes
        // "sound/se/117_skill_JI.m4a". Ids 26 to 34 and 106 to 132 have no entry, so looking them
        // up gives an empty path.
        for (const auto& [id, stem] : stems)
            paths.emplace(id, std::string("sound/se/") + stem + ".m4a");
        return paths;
    }();
    return table;
}

// An unknown id gives an empty string instead of an error. Callers test for the empty path before
// they hand anything to the output.
std::string lookup(const std::map<int, std::string>& table, int id)
{
    auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

// OpenAL amplifies above 1, and a negative gain is an error.
float engineVolume(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

std::string timeNote()
{
    // The clock counts microseconds, and time_t wants whole seconds.
    std::time_t t = static_cast<std::time_t>(engine::Clock::getInstance()->systemMicroseconds() / 1'000'000);
    std::tm f {};
    localtime_r(&t, &f);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. Only the time fields
    // are padded to two digits.
    std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
        f.tm_min, f.tm_sec);
    return text;
}

// Removes one sound from a pair of maps that mirror each other. The key entry goes only if it
// still points at this sound: if channel 3 has passed from sound 7 to sound 8, a late call for 7
// must not free the channel that 8 now holds. An id that is not tracked is ignored, so a second
// call for the same sound does nothing.
void forget(std::map<int, int>& keyToAudio, std::map<int, int>& audioToKey, int audioId)
{
    auto found = audioToKey.find(audioId);
    if (found == audioToKey.end())
        return;
    auto key = keyToAudio.find(found->second);
    if (key != keyToAudio.end() && key->second == audioId)
        keyToAudio.erase(key);
    audioToKey.erase(found);
}

} // namespace

// --- The engine's audio --------------------------------------------------------------------------------

bool EngineAudioOutput::lazyInit()
{
    return AudioEngine::lazyInit();
}
int EngineAudioOutput::play2d(const std::string& path, bool loop, float volume)
{
    return AudioEngine::play2d(path, loop, volume);
}
void EngineAudioOutput::stop(int audioId)
{
    AudioEngine::stop(audioId);
}
void EngineAudioOutput::setVolume(int audioId, float volume)
{
    AudioEngine::setVolume(audioId, volume);
}
float EngineAudioOutput::getVolume(int audioId)
{
    return AudioEngine::getVolume(audioId);
}
void EngineAudioOutput::setLoop(int audioId, bool loop)
{
    AudioEngine::setLoop(audioId, loop);
}
bool EngineAudioOutput::isLoop(int audioId)
{
    return AudioEngine::isLoop(audioId);
}
bool EngineAudioOutput::isPlaying(int audioId)
{
    // A paused sound counts as not playing here, because only the PLAYING state matches.
    return AudioEngine::getState(audioId) == AudioEngine::AudioState::PLAYING;
}
void EngineAudioOutput::setFinishCallback(int audioId, FinishCallback callback)
{
    AudioEngine::setFinishCallback(audioId, callback);
}
void EngineAudioOutput::pauseAll()
{
    AudioEngine::pauseAll();
}
void EngineAudioOutput::resumeAll()
{
    AudioEngine::resumeAll();
}
void EngineAudioOutput::uncache(const std::string& path)
{
    AudioEngine::uncache(path);
}
void EngineAudioOutput::uncacheAll()
{
    AudioEngine::uncacheAll();
}
void EngineAudioOutput::end()
{
    AudioEngine::end();
}
void EngineAudioOutput::preload(const std::string& path, std::function<void(bool)> callback)
{
    AudioEngine::preload(path, std::move(callback));
}
void EngineAudioOutput::setBecomeActiveCallback(std::function<void()> callback)
{
    AudioEngine::setBecomeActiveCallback(callback);
}

// --- The animation runtime's sound seam ----------------------------------------------------------------

struct AudioManager::AnimationSounds : anim::HostServices {
    // Not owned. installAnimationSounds() points it at the manager that holds this object.
    AudioManager* manager = nullptr;
    std::function<int()> language;

    int playSe(int seId) override { return manager->playSe(seId); }
    int playSeOnChannel(int seId, int channel, bool replace, bool loop) override
    {
        return manager->playSeOnChannel(seId, channel, replace, loop);
    }
    int playJingleOnChannel(int jingleId, int channel, bool replace, bool loop) override
    {
        return manager->playJingleOnChannel(jingleId, channel, replace, loop);
    }
    int playSkillSound(int skillId, int variant, bool replace) override
    {
        return manager->playSkillSe(skillId, variant, replace);
    }
    int playGimmickSe(int gimmickId, int variant, bool replace) override
    {
        return manager->playGimmickSe(gimmickId, variant, replace);
    }
    // Falls back to language id 1 when no language function was given.
    int getLangId() const override { return language ? language() : 1; }
};

void AudioManager::installAnimationSounds(std::function<int()> language)
{
    // The object is created once and then reused, so a later call only swaps the language function
    // and the pointer held by the animation runtime stays valid.
    if (!_animationSounds)
        _animationSounds = std::make_unique<AnimationSounds>();
    _animationSounds->manager = this;
    _animationSounds->language = std::move(language);
    // The runtime gets a plain pointer while the manager keeps ownership, which is why the
    // destructor has to take it back.
    anim::setHostServices(_animationSounds.get());
}

// --- Life --------------------------------------------------------------------------------------------

AudioManager* AudioManager::getInstance()
{
    // Created on first use and never deleted, so the callbacks that capture it stay valid until
    // the program ends. The null scheduler makes the constructor take the platform's one.
    static AudioManager* instance = [] {
        auto* manager = new AudioManager(std::make_shared<EngineAudioOutput>(), nullptr);
        // The runtime's labels take their face from the language: Chinese letters the game's
        // other face lacks would show as boxes.
        manager->installAnimationSounds([] { return static_cast<int>(LocalizedManager::getInstance()->getLangId()); });
        return manager;
    }();
    return instance;
}

AudioManager::AudioManager(std::shared_ptr<AudioOutput> output, engine::Scheduler* scheduler)
    : _output(std::move(output))
    , _scheduler(scheduler ? scheduler : CommonPlatform::getScheduler())
{
    // The per-frame update drives only the music fade. Without any scheduler, changeBgm() would
    // start a fade that nothing moves forward unless update() is called by hand.
    scheduleUpdate();
}

AudioManager::~AudioManager()
{
    // The scheduled function captures this, so it has to go before the object does.
    unscheduleUpdate();
    // Another manager may have installed its own services since, and those must be left in place.
    if (_animationSounds && anim::hostServices() == _animationSounds.get())
        anim::setHostServices(nullptr);
}

void AudioManager::scheduleUpdate()
{
    // this serves as the target key as well, and unscheduleUpdate() uses it to find the entry
    // again.
    if (_scheduler)
        _scheduler->schedulePerFrame([this](float seconds) { update(seconds); }, this, 0, false);
}

void AudioManager::unscheduleUpdate()
{
    if (_scheduler)
        _scheduler->unscheduleUpdate(this);
}

std::size_t AudioManager::getTrackedSoundCount() const
{
    // Counts through the maps keyed by sound, because a sound without a channel or key appears
    // only there. Music and voices are not part of the sum.
    return _jingleAudioToChannel.size() + _seAudioToChannel.size() + _skillAudioToKey.size()
        + _gimmickAudioToKey.size();
}

// --- Tables ----------------------------------------------------------------------------------------------

std::string AudioManager::getBgmFilePath(int id)
{
    return lookup(bgmTable(), id);
}

std::string AudioManager::getJingleFilePath(int id)
{
    return lookup(jingleTable(), id);
}

std::string AudioManager::getSeFilePath(int id)
{
    return lookup(seTable(), id);
}

std::string AudioManager::getVoiceFilePath(int id)
{
    return lookup(voiceTable(), id);
}

// Builds the path from the numbers without checking that such a file exists. Skill 7 with variant
// 2 gives "sound/sk/sk_0007_2.m4a", and variant 0 drops the suffix: "sound/sk/sk_0007.m4a".
std::string AudioManager::getSkillSeFilePath(int skillId, int variant)
{
    char path[64];
    if (variant != 0)
        std::snprintf(path, sizeof path, "sound/sk/sk_%04d_%d.m4a", skillId, variant);
    else
        std::snprintf(path, sizeof path, "sound/sk/sk_%04d.m4a", skillId);
    return path;
}

// Works as for skills but pads to five digits: gimmick 12 with variant 0 gives
// "sound/se/gi_00012.m4a".
std::string AudioManager::getGimmickSeFilePath(int gimmickId, int variant)
{
    char path[64];
    if (variant != 0)
        std::snprintf(path, sizeof path, "sound/se/gi_%05d_%d.m4a", gimmickId, variant);
    else
        std::snprintf(path, sizeof path, "sound/se/gi_%05d.m4a", gimmickId);
    return path;
}

// --- Music -----------------------------------------------------------------------------------------------

float AudioManager::musicVolume() const
{
    // While other audio plays, such as the user's own music, the track is silenced but not
    // stopped, so refreshOtherAudio() can bring it back by volume alone.
    return CommonPlatform::isOtherAudioPlaying() ? 0.0f : getBgmVolume();
}

void AudioManager::registerBecomeActive()
{
    _output->setBecomeActiveCallback([this] { refreshOtherAudio(); });
}

void AudioManager::playBgm(const BGM& id, const bool& loop)
{
    // Both arguments are references and are often _currentBgm and _currentLoop themselves, so they
    // are copied before any member is written.
    const BGM track = id;
    const bool looping = loop;
    // The request is recorded before anything plays, because restartBgm() and a looping finish
    // read these two fields to know what to start.
    _currentBgm = track;
    _currentLoop = looping;
    // Clearing the id after the stop also makes onBgmFinished() ignore a late callback for the old
    // track.
    if (_bgmActive && _bgmAudioId != -1) {
        _output->stop(_bgmAudioId);
        _bgmAudioId = -1;
    }
    if (track != BGM_NONE) {
        const std::string path = getBgmFilePath(track);
        _bgmAudioId = path.empty() ? -1 : _output->play2d(path, looping, engineVolume(musicVolume()));
        if (_bgmAudioId != -1)
            _output->setFinishCallback(
                _bgmAudioId, [this](int audioId, const std::string& file) { onBgmFinished(audioId, file); });
        _bgmActive = true;
        // A new track cancels a running fade, otherwise update() would go on lowering the volume
        // of the track just started.
        _fading = 0;
        _fadeElapsed = 0.0f;
    } else {
        _bgmActive = false;
    }
    registerBecomeActive();
}

void AudioManager::onBgmFinished(int audioId, const std::string&)
{
    // A callback can arrive for a track that has already been replaced, and it must not touch the
    // state of the present one.
    if (audioId != _bgmAudioId)
        return;
    // This can be reached in the middle of a fade, because changeBgm() turns looping off on the
    // old track. _currentBgm already names the new track by then, so an early end of the old one
    // starts the new one at once.
    if (_currentLoop) {
        playBgm(_currentBgm, true);
        return;
    }
    _bgmActive = false;
    _bgmAudioId = -1;
    _fading = 0;
    _fadeElapsed = 0.0f;
    _currentBgm = BGM_NONE;
    // The queued track starts only after a track that does not loop has ended by itself. With
    // track 10 playing unlooped and track 11 queued as looping, the end of "09_puzzle" leads into
    // "09_puzzle_loop". The queue is emptied first, so an entry is used once.
    if (_nextBgm != BGM_NONE) {
        const BGM next = _nextBgm;
        const bool nextLoop = _nextLoop;
        _nextBgm = BGM_NONE;
        _nextLoop = false;
        playBgm(next, nextLoop);
    }
}

void AudioManager::changeBgm(const BGM& id, const bool& loop)
{
    // Asking for the current track neither restarts it nor disturbs a fade that is already leading
    // to it.
    if (id == _currentBgm)
        return;
    // Recorded now although the old track is still sounding: update() starts whatever stands here
    // when the fade ends. A further call during the fade replaces the target and begins the fade
    // anew.
    _currentBgm = id;
    _currentLoop = loop;
    if (!_bgmActive) {
        playBgm(_currentBgm, _currentLoop);
        return;
    }
    _fading = kFadingOut;
    // Starting from the volume actually in effect avoids a jump when the track is ducked or
    // already partly faded.
    _fadeStartVolume = _output->getVolume(_bgmAudioId);
    // The old track must not begin again while it fades.
    _output->setLoop(_bgmAudioId, false);
    _fadeTarget = 0.0f;
    _fadeDuration = kFadeDuration;
    _fadeElapsed = 0.0f;
}

void AudioManager::setNextBgm(const BGM& id, const bool& loop)
{
    // Only stores the request. onBgmFinished() picks it up, so it has no effect while the current
    // track loops.
    _nextBgm = id;
    _nextLoop = loop;
}

void AudioManager::update(float seconds)
{
    // Outside a fade there is nothing to do per frame, and volume changes are applied directly
    // where they happen.
    if (!_bgmActive || _fading == 0)
        return;
    _fadeElapsed += seconds;
    // The fade has run its full time, so the old track is stopped and the one recorded by
    // changeBgm() starts at normal volume. If that is BGM_NONE, playBgm() starts nothing and marks
    // the music inactive.
    if (_fadeElapsed >= _fadeDuration) {
        _fading = 0;
        if (_bgmAudioId != -1)
            _output->stop(_bgmAudioId);
        _bgmAudioId = -1;
        playBgm(_currentBgm, _currentLoop);
        return;
    }
    // Other audio is checked on every frame, so the fading track falls silent as soon as that flag
    // turns on.
    const float volume = CommonPlatform::isOtherAudioPlaying()
        ? 0.0f
        : _fadeStartVolume + (_fadeTarget - _fadeStartVolume) * (_fadeElapsed / _fadeDuration) * getBgmVolume();
    _output->setVolume(_bgmAudioId, engineVolume(volume));
}

// Starts the current track from its beginning, not from where it stood. During a fade this goes
// straight to the new track, since _currentBgm already names it and playBgm() clears the fade.
void AudioManager::restartBgm()
{
    if (_bgmAudioId != -1)
        _output->stop(_bgmAudioId);
    _bgmAudioId = -1;
    if (_currentBgm == BGM_NONE) {
        _bgmActive = false;
        return;
    }
    playBgm(_currentBgm, _currentLoop);
}

void AudioManager::stopBgm()
{
    if (!_bgmActive)
        return;
    _fading = 0;
    if (_bgmAudioId != -1)
        _output->stop(_bgmAudioId);
    _bgmAudioId = -1;
    _fadeElapsed = 0.0f;
    _fadeTarget = 0.0f;
    // Forgetting the track is what keeps a later restartBgm() or resume() from bringing it back.
    _currentBgm = BGM_NONE;
    _bgmActive = false;
}

// Stops the sound but keeps _currentBgm and _currentLoop, so restartBgm() can start the same track
// again. stopBgm() is the one that also forgets it.
void AudioManager::stopBgmAudio()
{
    if (_bgmAudioId != -1)
        _output->stop(_bgmAudioId);
    _bgmAudioId = -1;
}

bool AudioManager::isBgmPlaying()
{
    return _bgmAudioId != -1 && _output->isPlaying(_bgmAudioId);
}

void AudioManager::applyBgmVolume()
{
    if (_bgmAudioId != -1)
        _output->setVolume(_bgmAudioId, engineVolume(musicVolume()));
}

void AudioManager::refreshOtherAudio()
{
    // The hint has to be refreshed first, because applyBgmVolume() reads it through musicVolume().
    CommonPlatform::refreshOtherAudioHint();
    applyBgmVolume();
}

void AudioManager::muteBgm()
{
    // Changes only the volume of the sound now playing. No mute is remembered, so the next
    // applyBgmVolume() or a new track is audible again.
    if (_bgmActive && _bgmAudioId != -1)
        _output->setVolume(_bgmAudioId, 0.0f);
}

// --- Jingles ---------------------------------------------------------------------------------------------

int AudioManager::playJingle(int id)
{
    // Channel -1 means no channel: the jingle never finds itself blocked by another and replaces
    // none.
    return playJingleOnChannel(id, -1, true, false);
}

int AudioManager::playJingleOnChannel(int id, int channel, bool replace, bool loop)
{
    // With effects muted no jingle is started, so the music is not ducked for one nobody hears.
    if (_seVolume <= 0.0f)
        return -1;
    // Only channels above 0 are exclusive. Zero and negative values let any number of jingles
    // overlap.
    const bool busy = channel > 0 && _jingleChannelToAudio.count(channel) > 0;
    if (busy && !replace)
        return -1;
    const int audioId = playTracked(getJingleFilePath(id), loop, &AudioManager::onJingleFinished);
    if (audioId != -1) {
        // The old jingle gives way only once the new one has started, so a failed start leaves it
        // playing. It is forgotten before it is stopped, so a finish callback for it finds nothing
        // left to remove.
        if (busy) {
            const int old = _jingleChannelToAudio[channel];
            forget(_jingleChannelToAudio, _jingleAudioToChannel, old);
            _output->stop(old);
        }
        if (channel > 0)
            _jingleChannelToAudio[channel] = audioId;
        // Recorded even without a channel, because this map decides whether the music stays ducked
        // and whether stopJingle() knows the id.
        _jingleAudioToChannel[audioId] = channel;
    }
    // Judged by what is tracked and not by this call's success: a failed start while another
    // jingle still plays keeps the music ducked.
    _duckFactor = _jingleAudioToChannel.empty() ? _normalDuckFactor : kDuckFactor;
    // During a fade update() sets the music volume each frame, so applying it here would cause a
    // jump.
    if (_fading == 0)
        applyBgmVolume();
    return audioId;
}

void AudioManager::jingleGone()
{
    // With two overlapping jingles, the end of the first keeps the music ducked and only the end
    // of the second restores it.
    if (!_jingleAudioToChannel.empty())
        return;
    _duckFactor = _normalDuckFactor;
    if (_fading == 0)
        applyBgmVolume();
}

void AudioManager::onJingleFinished(int audioId, const std::string&)
{
    forget(_jingleChannelToAudio, _jingleAudioToChannel, audioId);
    jingleGone();
}

void AudioManager::stopJingle(int audioId)
{
    // Ids that are not tracked jingles are ignored, so an effect's id passed here by mistake stops
    // nothing.
    if (_jingleAudioToChannel.count(audioId) == 0)
        return;
    _output->stop(audioId);
    forget(_jingleChannelToAudio, _jingleAudioToChannel, audioId);
    jingleGone();
}

void AudioManager::stopJingleOnChannel(int channel)
{
    auto found = _jingleChannelToAudio.find(channel);
    if (found != _jingleChannelToAudio.end())
        stopJingle(found->second);
}

// --- Effects ---------------------------------------------------------------------------------------------

int AudioManager::playTracked(
    const std::string& path, bool loop, void (AudioManager::*finished)(int, const std::string&))
{
    // An unknown id arrives as an empty path and gives -1, the same result as a sound that fails
    // to start. Callers track a sound only when the result is not -1.
    if (path.empty())
        return -1;
    const int audioId = _output->play2d(path, loop, engineVolume(_seVolume));
    // The finish handler is passed in by the caller, so each kind of sound removes itself from its
    // own pair of maps.
    if (audioId != -1)
        _output->setFinishCallback(
            audioId, [this, finished](int id, const std::string& file) { (this->*finished)(id, file); });
    return audioId;
}

int AudioManager::playSe(int id)
{
    // Without a channel, repeated effects overlap instead of cutting each other off.
    return playSeOnChannel(id, -1, true, false);
}

int AudioManager::playSeOnChannel(int id, int channel, bool replace, bool loop)
{
    if (_seVolume <= 0.0f)
        return -1;
    if (channel > 0) {
        auto found = _seChannelToAudio.find(channel);
        if (found != _seChannelToAudio.end()) {
            // A caller that does not want to replace gets -1 and the running effect goes on, which
            // keeps repeated triggers from restarting it.
            if (!replace)
                return -1;
            // Unlike a jingle, the old effect goes even when the new one does not start.
            const int old = found->second;
            forget(_seChannelToAudio, _seAudioToChannel, old);
            _output->stop(old);
        }
    }
    const int audioId = playTracked(getSeFilePath(id), loop, &AudioManager::onSeFinished);
    if (audioId != -1) {
        if (channel > 0)
            _seChannelToAudio[channel] = audioId;
        // Tracked even without a channel, so that stopSe(), stopAllEffects() and applySeVolume()
        // can reach the effect.
        _seAudioToChannel[audioId] = channel;
    }
    return audioId;
}

void AudioManager::onSeFinished(int audioId, const std::string&)
{
    // Runs when the effect ends by itself and frees its channel, so the next call with replace off
    // can play there.
    forget(_seChannelToAudio, _seAudioToChannel, audioId);
}

void AudioManager::stopSe(int audioId)
{
    // A sound that has already finished is no longer tracked, so a caller may hold on to an old id
    // and stop it late without effect.
    if (_seAudioToChannel.count(audioId) == 0)
        return;
    _output->stop(audioId);
    forget(_seChannelToAudio, _seAudioToChannel, audioId);
}

void AudioManager::stopSeOnChannel(int channel)
{
    auto found = _seChannelToAudio.find(channel);
    if (found != _seChannelToAudio.end())
        stopSe(found->second);
}

// Shared by skill and gimmick sounds: each key has at most one sound at a time, as a channel has
// for effects. With replace off, a key that is still sounding gives -1. A key of 0 or below is not
// exclusive, though its sound is still tracked.
int AudioManager::playKeyed(std::map<int, int>& keyToAudio, std::map<int, int>& audioToKey, int key, bool replace,
    const std::string& path, void (AudioManager::*finished)(int, const std::string&))
{
    if (_seVolume <= 0.0f)
        return -1;
    if (key > 0) {
        auto found = keyToAudio.find(key);
        if (found != keyToAudio.end()) {
            if (!replace)
                return -1;
            const int old = found->second;
            forget(keyToAudio, audioToKey, old);
            _output->stop(old);
        }
    }
    const int audioId = playTracked(path, false, finished);
    if (audioId != -1) {
        if (key > 0)
            keyToAudio[key] = audioId;
        audioToKey[audioId] = key;
    }
    return audioId;
}

int AudioManager::playSkillSe(int skillId, int variant, bool replace)
{
    // The key joins both numbers: skill 12 with variant 3 gives 123. Variants must stay within 0
    // to 9 to keep keys distinct, since skill 12 with variant 10 would give 130, the key of skill
    // 13 with variant 0.
    return playKeyed(_skillKeyToAudio, _skillAudioToKey, skillId * 10 + variant, replace,
        getSkillSeFilePath(skillId, variant), &AudioManager::onSkillSeFinished);
}

int AudioManager::playGimmickSe(int gimmickId, int variant, bool replace)
{
    // Same key scheme as for skills, but in separate maps, so a skill and a gimmick with equal
    // numbers do not cut each other off.
    return playKeyed(_gimmickKeyToAudio, _gimmickAudioToKey, gimmickId * 10 + variant, replace,
        getGimmickSeFilePath(gimmickId, variant), &AudioManager::onGimmickSeFinished);
}

void AudioManager::onSkillSeFinished(int audioId, const std::string&)
{
    forget(_skillKeyToAudio, _skillAudioToKey, audioId);
}

void AudioManager::onGimmickSeFinished(int audioId, const std::string&)
{
    forget(_gimmickKeyToAudio, _gimmickAudioToKey, audioId);
}

void AudioManager::playVoice(int id)
{
    const std::string path = getVoiceFilePath(id);
    if (_seVolume <= 0.0f || path.empty())
        return;
    // Voices have no channel and no finish callback, so a new voice overlaps one that is still
    // speaking.
    const int audioId = _output->play2d(path, false, engineVolume(_seVolume));
    // Only voices still playing are kept, so the list stays short.
    std::erase_if(_voiceAudioIds, [this](int playing) { return !_output->isPlaying(playing); });
    if (audioId != -1)
        _voiceAudioIds.push_back(audioId);
}

void AudioManager::stopAllEffects()
{
    // Music and jingles are left out on purpose of the list and play on, so the ducking needs no
    // change here.
    for (std::map<int, int>* tracked : { &_seAudioToChannel, &_skillAudioToKey, &_gimmickAudioToKey })
        for (const auto& [audioId, key] : *tracked)
            _output->stop(audioId);
    for (const int audioId : _voiceAudioIds)
        _output->stop(audioId);
    for (std::map<int, int>* map : { &_seChannelToAudio, &_seAudioToChannel, &_skillKeyToAudio, &_skillAudioToKey,
             &_gimmickKeyToAudio, &_gimmickAudioToKey })
        map->clear();
    _voiceAudioIds.clear();
}

void AudioManager::applySeVolume()
{
    // Only looping sounds are adjusted. One that plays once keeps the volume it started with, and
    // the next one starts at the new volume.
    for (const std::map<int, int>* tracked : { &_seAudioToChannel, &_skillAudioToKey, &_gimmickAudioToKey })
        for (const auto& [audioId, key] : *tracked)
            if (_output->isLoop(audioId))
                _output->setVolume(audioId, engineVolume(_seVolume));
}

// --- Whole-engine steps ------------------------------------------------------------------------------

void AudioManager::pause()
{
    // Taking the update off the scheduler freezes a running fade, so it cannot finish and start a
    // new track while the sound is paused.
    unscheduleUpdate();
    _output->pauseAll();
}

void AudioManager::resume()
{
    _output->resumeAll();
    // Effects continue where they were paused, but the music starts over from the beginning of its
    // track.
    restartBgm();
    // Removing first makes resume() work without a preceding pause(), with one scheduled update
    // left in either case.
    unscheduleUpdate();
    scheduleUpdate();
}

void AudioManager::stopAll()
{
    // Ends a fade as well, since update() does nothing while the music is inactive. _currentBgm is
    // kept, so restartBgm() or resume() can start the track again.
    _bgmActive = false;
    if (_bgmAudioId != -1)
        _output->stop(_bgmAudioId);
    _bgmAudioId = -1;
    // No jingle survives this call, so the duck factor returns to normal here. This has to happen
    // before the maps are cleared, because they tell whether a jingle was playing.
    if (!_jingleAudioToChannel.empty()) {
        _duckFactor = _normalDuckFactor;
        if (_fading == 0)
            applyBgmVolume();
    }
    for (std::map<int, int>* tracked :
        { &_jingleAudioToChannel, &_seAudioToChannel, &_skillAudioToKey, &_gimmickAudioToKey })
        for (const auto& [audioId, key] : *tracked)
            _output->stop(audioId);
    for (std::map<int, int>* map : { &_jingleChannelToAudio, &_jingleAudioToChannel, &_seChannelToAudio,
             &_seAudioToChannel, &_skillKeyToAudio, &_skillAudioToKey, &_gimmickKeyToAudio, &_gimmickAudioToKey })
        map->clear();
    _voiceAudioIds.clear();
}

void AudioManager::stopAllAndUncache()
{
    // Sounds are stopped before their cached data is dropped.
    stopAll();
    _bgmAudioId = -1;
    _output->uncacheAll();
}

void AudioManager::shutdown()
{
    stopAll();
    // The cache is emptied while the engine is still running, and end() comes last.
    _output->uncacheAll();
    _output->end();
}

void AudioManager::preloadBgm(int id)
{
    const std::string path = getBgmFilePath(id);
    // Unknown ids are skipped silently. No callback is passed, so the caller does not learn how
    // the load went.
    if (!path.empty())
        _output->preload(path, nullptr);
}

void AudioManager::preloadSe(int id)
{
    const std::string path = getSeFilePath(id);
    if (!path.empty())
        _output->preload(path, nullptr);
}

void AudioManager::preloadWithCallback(int id, std::function<void(bool)> callback)
{
    const std::string path = getBgmFilePath(id);
    // The path is tested first, so an unknown id does not start up the audio engine. In both
    // failing cases the callback runs with false before this method returns, so the caller must be
    // ready for an immediate answer.
    if (path.empty() || !_output->lazyInit()) {
        if (callback)
            callback(false);
        return;
    }
    _output->preload(path, std::move(callback));
}

void AudioManager::preloadSeWithCallback(int id, std::function<void(bool)> callback)
{
    const std::string path = getSeFilePath(id);
    // Follows the same rule as for music: failure is reported at once, within this call, and
    // success or failure of the load itself comes through the output.
    if (path.empty() || !_output->lazyInit()) {
        if (callback)
            callback(false);
        return;
    }
    _output->preload(path, std::move(callback));
}

void AudioManager::uncacheBgm(int id)
{
    const std::string path = getBgmFilePath(id);
    if (!path.empty())
        _output->uncache(path);
}

void AudioManager::uncacheSe(int id)
{
    const std::string path = getSeFilePath(id);
    if (!path.empty())
        _output->uncache(path);
}

void AudioManager::beforePlayVideo(const std::string& text)
{
    CommonPlatform::recordDiagnosticNote("PlayVideoBefore", timeNote() + " (" + text + ")");
    // Kept for afterPlayVideo(), because the flag may change while the video plays.
    _savedOtherAudio = CommonPlatform::isOtherAudioPlaying();
    // As in pause(), the update goes first, so no fade moves on during the video.
    unscheduleUpdate();
    _output->pauseAll();
}

void AudioManager::afterPlayVideo()
{
    CommonPlatform::recordDiagnosticNote("PlayVideoAfter", timeNote());
    registerBecomeActive();
    // The saved flag must be back before resume(), which restarts the music and reads the flag to
    // choose its volume. In the other order the track could start silent, or sound over the user's
    // own audio.
    CommonPlatform::setOtherAudioPlaying(_savedOtherAudio);
    resume();
}
