// A small world for the bridge tests: a temporary writable folder, a manual clock, a scheduler
// and an event dispatcher of their own, and the Linux stand-ins over temporary folders.
#pragma once

#include "engine/core/CCClock.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/app/CommonPlatform.h"
#include "game/app/LinuxPlatformBackend.h"
#include "game/app/StoreKitManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace apptest {

// Gives each test its own clock, scheduler, dispatcher and Linux backend, and hooks them into the
// static CommonPlatform for as long as the fixture lives. The constructor resets CommonPlatform
// before installing them, so nothing from an earlier test remains. StoreKitManager is left without
// a backend, so a test that needs one sets its own.
class PlatformFixture : public ::testing::Test {
protected:
    PlatformFixture()
        : _clock(1'700'000'000'000'000)
        , _installClock(&_clock)
    {
        _scheduler = new engine::Scheduler();
        _dispatcher = new engine::EventDispatcher();
        _dispatcher->setEnabled(true);
        CommonPlatform::resetForTesting();
        CommonPlatform::setScheduler(_scheduler);
        CommonPlatform::setEventDispatcher(_dispatcher);
        CommonPlatform::setBackend(makeBackend());
        StoreKitManager::setBackend(nullptr);
    }

    // The static hooks are cleared before the two releases; otherwise CommonPlatform would still
    // point at freed objects.
    ~PlatformFixture() override
    {
        StoreKitManager::setBackend(nullptr);
        CommonPlatform::setBackend(nullptr);
        CommonPlatform::resetForTesting();
        CommonPlatform::setScheduler(nullptr);
        CommonPlatform::setEventDispatcher(nullptr);
        _dispatcher->release();
        _scheduler->release();
    }

    LinuxPlatformBackend::Folders folders() const
    {
        const std::string root = _home.dir().str();
        return { root + "home/", root + "cache/", root + "tmp/", root + "pictures/" };
    }
    std::shared_ptr<LinuxPlatformBackend> makeBackend() const
    {
        return std::make_shared<LinuxPlatformBackend>(folders());
    }

    // One frame of the scheduler.
    void frame() { _scheduler->update(1.0f / 60.0f); }
    // Sixty frames give the scheduler one second, but _clock does not move with them; a test that
    // needs later time sets it itself.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    std::filesystem::path root() const { return _home.dir().path(); }

    engine::ManualClock _clock;
    // Declared after _clock because it takes its address: it is built second and destroyed first.
    engine::ScopedClock _installClock;
    testsupport::ScopedHome _home;
    engine::Scheduler* _scheduler = nullptr;
    engine::EventDispatcher* _dispatcher = nullptr;
};

} // namespace apptest
