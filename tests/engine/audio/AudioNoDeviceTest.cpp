// No sound device: the engine falls back to the loopback device and everything still works, on
// engine time. CTest also runs this suite with openal-soft unable to open any device; in the
// ordinary run (openal-soft's null output) the fallback is forced.
#include "AudioTestSupport.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>

namespace {

using engine::experimental::AudioDevice;
using engine::experimental::AudioEngine;
using State = engine::experimental::AudioEngine::AudioState;

bool realDeviceUsable()
{
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return drivers && std::strcmp(drivers, "null") == 0;
}

class AudioNoDevice : public audiotest::AudioEngineFixture {
protected:
    AudioNoDevice()
        : AudioEngineFixture(realDeviceUsable())
    {
    }
};

int count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(AudioNoDevice, PlaysFinishesAndPreloadsSilentlyOnEngineTimeWithOneLogLine)
{
    const std::string path = wav("se.wav", 0.25);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(AudioEngine::lazyInit());
    ASSERT_NE(AudioDevice::current(), nullptr);
    EXPECT_TRUE(AudioDevice::current()->isLoopback());

    bool loaded = false;
    AudioEngine::preload(path, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(pumpUntil([&] { return loaded; }));
    const int id = AudioEngine::play2d(path);
    ASSERT_TRUE(pumpUntil([id] { return AudioEngine::getState(id) == State::PLAYING; }));
    int finished = 0;
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    advance(0.2);
    EXPECT_EQ(finished, 0);
    advance(0.15);
    EXPECT_EQ(finished, 1);

    // A second start of the engine says nothing more.
    AudioEngine::end();
    ASSERT_TRUE(AudioEngine::lazyInit());
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string notice = "no sound device";
    EXPECT_LE(count(out, notice), 1);
    if (!realDeviceUsable()) {
        EXPECT_EQ(count(out, notice), 1) << out;
    }
}

} // namespace
