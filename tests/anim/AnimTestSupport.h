// Animation tests: projects written by the project writer into a temporary writable folder,
// on the headless GL fixture (textures need a context), with a clean registry and pool per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/AnimManager.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "tests/engine/scene/SceneGLFixture.h"
#include "tests/support/TempDir.h"
#include "tools/abp/AbpTool.h"

namespace animtest {

// Writes DESC as NAME.abp (and its shape images) into the folder; returns the project path.
inline std::string writeProject(const std::filesystem::path& folder, const std::string& name, const std::string& json)
{
    abptool::WriteOptions options;
    options.baseDir = folder.string();
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(abptool::writeProject(json, options, bytes, error)) << error;
    const std::filesystem::path path = folder / (name + ".abp");
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    return path.string();
}

// A sound manager that writes down what it was asked.
class SoundRecorder : public anim::HostServices {
public:
    int playSe(int id) override { return log("se " + std::to_string(id)); }
    int playSeOnChannel(int id, int channel, bool replace, bool loop) override
    {
        return log("seOnChannel " + std::to_string(id) + " " + std::to_string(channel) + " " + std::to_string(replace)
            + " " + std::to_string(loop));
    }
    int playJingleOnChannel(int id, int channel, bool replace, bool loop) override
    {
        return log("jingle " + std::to_string(id) + " " + std::to_string(channel) + " " + std::to_string(replace) + " "
            + std::to_string(loop));
    }
    int playSkillSound(int id, int variant, bool replace) override
    {
        return log("skill " + std::to_string(id) + " " + std::to_string(variant) + " " + std::to_string(replace));
    }
    int playGimmickSe(int id, int variant, bool replace) override
    {
        return log("gimmick " + std::to_string(id) + " " + std::to_string(variant) + " " + std::to_string(replace));
    }
    int getLangId() const override { return 2; }
    std::vector<std::string> calls;

private:
    int log(const std::string& s)
    {
        calls.push_back(s);
        return static_cast<int>(calls.size());
    }
};

class AnimTest : public scenetest::SceneGLTest {
protected:
    void SetUp() override
    {
        scenetest::SceneGLTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        folder = home.dir().path();
    }
    void TearDown() override
    {
        for (auto* p : players)
            p->release();
        players.clear();
        anim::setHostServices(nullptr);
        anim::ResourceManager::destroyInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        scenetest::SceneGLTest::TearDown();
    }
    std::string project(const std::string& name, const std::string& json) { return writeProject(folder, name, json); }
    anim::ResourceManager* registry() { return anim::ResourceManager::getInstance(); }
    // A player (kept for the test) on a registered project.
    anim::Player* player(const std::string& dataKey)
    {
        anim::Player* p = anim::Player::create();
        p->retain();
        players.push_back(p);
        EXPECT_TRUE(p->setData(dataKey));
        return p;
    }

    testsupport::ScopedHome home;
    std::filesystem::path folder;
    std::vector<anim::Player*> players;
};

} // namespace animtest
