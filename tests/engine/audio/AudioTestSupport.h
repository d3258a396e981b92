// Shared set-up of the audio engine tests: sound files in a temporary folder, the manual clock,
// and a scheduler driven by hand.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMainThread.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCScheduler.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace audiotest {

class AudioEngineFixture : public ::testing::Test {
protected:
    // loopback: follow the manual clock (the device renders on engine time).
    explicit AudioEngineFixture(bool loopback = true)
        : _clockInstall(&clock)
    {
        engine::experimental::AudioDevice::setOpenMode(loopback ? engine::experimental::AudioDevice::OpenMode::LOOPBACK
                                                                : engine::experimental::AudioDevice::OpenMode::DEFAULT);
        scheduler = engine::experimental::audioScheduler();
    }

    ~AudioEngineFixture() override
    {
        using engine::experimental::AudioEngine;
        AudioEngine::uncacheAll();
        AudioEngine::end();
        AudioEngine::setEnabled(true);
        (void)AudioEngine::setMaxAudioInstance(AudioEngine::MAX_AUDIO_INSTANCES);
        engine::experimental::AudioDevice::setOpenMode(engine::experimental::AudioDevice::OpenMode::DEFAULT);
        // Drain what the engine queued for the main thread.
        scheduler->update(0.0f);
    }

    std::string wav(const char* name, double seconds, int rate = 44100, int channels = 2)
    {
        const auto path = home.dir().path() / name;
        EXPECT_TRUE(testsupport::writeAudioFile(
            path, testsupport::AudioContainer::WAV, rate, channels, static_cast<int64_t>(seconds * rate)));
        return path.string();
    }
    std::string m4a(const char* name, double seconds, int rate = 44100, int channels = 2)
    {
        const auto path = home.dir().path() / name;
        EXPECT_TRUE(testsupport::writeAudioFile(
            path, testsupport::AudioContainer::M4A, rate, channels, static_cast<int64_t>(seconds * rate)));
        return path.string();
    }

    // Runs the main thread's queue (no engine time passes) until the condition holds.
    template <class Condition>
    bool pumpUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            scheduler->update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Moves engine time on in frames of a sixtieth of a second.
    void advance(double seconds, double frame = 1.0 / 60.0)
    {
        for (double done = 0.0; done + 1e-9 < seconds; done += frame) {
            clock.advanceSeconds(frame);
            scheduler->update(static_cast<float>(frame));
        }
    }

    testsupport::ScopedHome home;
    engine::ManualClock clock;
    engine::Scheduler* scheduler = nullptr;

private:
    engine::ScopedClock _clockInstall;
};

} // namespace audiotest
