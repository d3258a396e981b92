// The puzzle's picture tests: a fresh director drawing into the shared headless context, the
// built content first on the search path, its projects loaded until the test ends, and a board
// laid out in the middle of the frame to draw on. Header-only.
#pragma once

#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "game/puzzle/QuroMatrix.h"
#include "tests/engine/scene/DirectorGLFixture.h"
#include "tests/game/puzzle/BuiltResources.h"

#include <filesystem>
#include <string>
#include <vector>

namespace puzzletest {

// What the character pieces, their items' effects and the plain board pieces draw from.
inline const char* const kPieceProjects[] = { "ch/ch_puzzle.abp", "ch/ef_puzzle_item.abp", "ch/ch_all.abp",
    "ch/sk_common.abp", "gi/gi_00101.abp", "gi/gi_00001.abp", "gi/gi_99999.abp" };

class PicturesTest : public scenetest::DirectorGLTest {
protected:
    // A fresh director whose renderer is ready for the headless context, fresh animation
    // managers, and the built content first on the search path; the test is skipped when the
    // build has not made the probed project.
    void startOnBuiltContent(const char* probe)
    {
        // The other tests of this binary run a director without GL.
        if (testsupport::sharedHeadlessContext() != nullptr) {
            engine::Director::getInstance()->end();
            engine::Director::getInstance()->mainLoop();
            engine::PoolManager::getInstance()->getCurrentPool()->clear();
            engine::Director::getInstance()->getRenderer()->initGLView();
        }
        // Projects and pooled sprites of earlier tests belong to their director: start afresh.
        anim::ResourceManager::destroyInstance();
        anim::AnimManager::destroyInstance();
        DirectorGLTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        resources = builtResourcesDir();
        if (!std::filesystem::exists(resources / probe))
            GTEST_SKIP() << "no built content in " << resources;
        engine::FileUtils::getInstance()->addSearchPath(resources.string() + "/", true);
    }
    // Loads the piece projects until TearDown; fails the test at the first that will not load.
    void addPieceProjects()
    {
        for (const char* project : kPieceProjects) {
            const std::string key = anim::ResourceManager::getInstance()->addData(project);
            ASSERT_FALSE(key.empty()) << project;
            added.push_back(key);
        }
    }
    // A scene of a five-row board at the middle of the frame on a dark ground, running.
    void startBoardScene()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(40, 50, 80, 255)));
        matrix = QuroMatrix::create([](int) {});
        ASSERT_TRUE(matrix->buildGrid(5));
        matrix->setPosition(375.0f, 640.0f);
        scene->addChild(matrix);
        start(scene);
    }
    void TearDown() override
    {
        for (const std::string& key : added)
            anim::ResourceManager::getInstance()->removeData(key);
        DirectorGLTest::TearDown();
    }

    std::filesystem::path resources;
    // The keys of the projects this test loaded.
    std::vector<std::string> added;
    QuroMatrix* matrix = nullptr;
};

} // namespace puzzletest
