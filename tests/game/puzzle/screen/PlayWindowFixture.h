// A play window on a stage of the sample master data with an app shell double that keeps the
// requests until the test answers them; the item and dialog-variant tests share it.
#pragma once

#include "anim/ResourceManager.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/core/CCFileUtils.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "tests/game/puzzle/BuiltResources.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PartTouch.h"
#include "tests/support/TempDir.h"
#include "tools/boardreplay/PlayHarness.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace playwindow {

class ItemShell : public PlayScreenServices {
public:
    void reqStageResultForMode(int resultType, const AnswerCallback&) override { resultTypes.push_back(resultType); }
    void reqBuyCommodityForMode(int commodityId, bool discount, const AnswerCallback& callback) override
    {
        buys.push_back({ commodityId, discount });
        buyAnswers.push_back(callback);
    }
    void reqUseCommodityForMode(int commodityId, bool free, const AnswerCallback& callback) override
    {
        uses.push_back({ commodityId, free });
        useAnswers.push_back(callback);
    }
    int updateStageClearRecord() override { return 0; }
    bool isSaleActive(int saleTarget) const override { return saleTarget == 6 && sale; }
    bool isSpecialStageTutorial() const override { return special; }
    void playSe(int id) override { sounds.push_back(id); }
    void loadPuzzleBackground(const std::string& name) override { backgrounds.push_back("+" + name); }
    void releasePuzzleBackground(const std::string& name) override { backgrounds.push_back("-" + name); }

    std::vector<std::pair<int, bool>> buys;
    std::vector<AnswerCallback> buyAnswers;
    std::vector<std::pair<int, bool>> uses;
    std::vector<AnswerCallback> useAnswers;
    std::vector<int> sounds;
    std::vector<int> resultTypes;
    std::vector<std::string> backgrounds;
    bool sale = false;
    bool special = false;
};

class ClockHost : public ApiSessionHost {
public:
    void goToTitle() override { }
    void reloadPlayerDataWithLogin() override { }
    int64_t getServerTime() const override { return 1000; }
    bool hasServerTime() const override { return true; }
    std::optional<std::string> loadUserKey() override { return std::nullopt; }
    bool saveUserKey(const std::string&) override { return true; }
    void deleteUserKey() override { }
    void setUpStoreProducts(const std::vector<std::string>&) override { }
    int32_t getLangId() const override { return 1; }
};

class Fixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Textures are made on the shared headless context, as they are after any earlier case
        // that drew: with none, every sprite's texture is refused and logged, line after line,
        // so that a case cost many times more run alone than after a drawing one.
        if (testsupport::sharedHeadlessContext() != nullptr)
            engine::Configuration::getInstance()->gatherGPUInfo();
        std::string error;
        ASSERT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
        PlayScreenServices::setInstance(&shell);
    }
    void TearDown() override
    {
        closeScene();
        if (winSizeSet) {
            engine::Director::getInstance()->setWinSize(savedWinSize);
            winSizeSet = false;
        }
        PlayScreenServices::setInstance(nullptr);
        if (usesBuiltContent)
            engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }
    // Puts the built resources first on the search path until TearDown; false, with nothing
    // changed, when the build has not made the probed project.
    bool useBuiltContent(const char* probe)
    {
        const std::filesystem::path resources = puzzletest::builtResourcesDir();
        if (!std::filesystem::exists(resources / probe))
            return false;
        savedSearchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(resources.string() + "/", true);
        usesBuiltContent = true;
        return true;
    }
    void closeScene()
    {
        if (running != nullptr) {
            engine::EventDispatcher::setFallbackRunningScene(nullptr);
            running->onExit();
            running->removeAllChildren();
            running->release();
            running = nullptr;
        } else if (scene != nullptr) {
            scene->onExit();
        }
        if (scene != nullptr) {
            scene->release();
            scene = nullptr;
        }
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    void openWindow(int stageId, int mode = GameData::kNormalMode)
    {
        std::string error;
        ASSERT_TRUE(harness.start({ stageId, 7, {}, { 1, 2 }, {} }, error)) << error;
        GameData::getInstance()->setPlayMode(mode);
        PlayerInfo::getPlayerData()->setRuby(100, 0);
        enterPlayScene();
        if (HasFatalFailure())
            return;
        ASSERT_NE(wnd, nullptr);
        // The opening and the mission panel play out before the board takes taps.
        for (int frames = 0; frames < 600 && wnd->getBoard()->getMatrixState() != QuroMatrix::WaitTap; frames += 10)
            settle(10);
        ASSERT_EQ(wnd->getBoard()->getMatrixState(), QuroMatrix::WaitTap);
    }
    // The play scene in a running scene of the design size (750 x 1334) that touches reach
    // through the event dispatcher, as the platform layer hands them to the director.
    void enterPlayScene()
    {
        engine::Director* director = engine::Director::getInstance();
        if (!winSizeSet) {
            savedWinSize = director->getWinSize();
            winSizeSet = true;
        }
        director->setWinSize(engine::Size(750, 1334));
        scene = MainScene::create();
        ASSERT_NE(scene, nullptr);
        scene->retain();
        running = engine::Scene::createWithSize(engine::Size(750, 1334));
        running->retain();
        engine::Camera* camera = running->getDefaultCamera();
        ASSERT_TRUE(camera->initOrthographic(750, 1334, -1024, 1024));
        camera->setPosition3D(engine::Vec3(0, 0, 0));
        camera->setRotation3D(engine::Vec3(0, 0, 0));
        running->addChild(scene);
        running->onEnter();
        engine::EventDispatcher::setFallbackRunningScene(running);
        wnd = scene->getWindow();
        ASSERT_NE(wnd, nullptr);
    }
    // A finger on the part where a player's lands.
    void touchPart(anim::CustomSprite* part) { parttouch::tapPart(part); }
    void settle(int frames)
    {
        harness.stepFrames(frames);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // Steps until the flow arrives (the shipped animations have real lengths), at most `limit` frames.
    bool settleUntil(const std::function<bool()>& reached, int limit = 600)
    {
        for (int frames = 0; frames < limit && !reached(); frames += 5)
            settle(5);
        return reached();
    }
    // An ordinary character piece every item can take.
    QuroBase* ordinaryPiece() const
    {
        for (QuroCell* cell : wnd->getBoard()->getCellList())
            if (QuroBase* piece = cell->getQuro(); piece != nullptr && piece->getGimmickId() == 1 && piece->canMove())
                return piece;
        return nullptr;
    }
    template <class T> T* topDialog() const
    {
        T* found = nullptr;
        for (engine::Node* child : wnd->getChildren())
            if (auto* dialog = dynamic_cast<T*>(child); dialog != nullptr && !dialog->isClosing())
                found = dialog;
        return found;
    }
    HttpData* answer(const char* json)
    {
        if (json == nullptr)
            return nullptr;
        documents.emplace_back();
        documents.back().Parse(json);
        answers.emplace_back();
        answers.back().setResponse(documents.back());
        return &answers.back();
    }
    void answerUse(size_t index, const char* json)
    {
        ASSERT_LT(index, shell.useAnswers.size());
        shell.useAnswers[index](answer(json));
        settle(5);
    }
    void answerBuy(size_t index, const char* json)
    {
        ASSERT_LT(index, shell.buyAnswers.size());
        shell.buyAnswers[index](answer(json));
        settle(5);
    }
    // Frames until the item has ended (the board back to waiting), at most a few seconds.
    void runItemToItsEnd()
    {
        for (int i = 0; i < 200 && wnd->getItemPhase() != MainWnd::ItemNone; ++i)
            settle(5);
        for (int i = 0; i < 400 && wnd->getBoard()->getMatrixState() != QuroMatrix::WaitTap; ++i)
            settle(5);
    }
    int loggedUses(int commodityId) const { return TurnResultLog::getInstance()->getCommodityCount(commodityId); }

    testsupport::ScopedHome home;
    PlayHarness harness;
    ItemShell shell;
    MainScene* scene = nullptr;
    engine::Scene* running = nullptr;
    MainWnd* wnd = nullptr;
    engine::Size savedWinSize;
    bool winSizeSet = false;
    std::list<rapidjson::Document> documents;
    std::list<HttpData> answers;
    bool usesBuiltContent = false;
    std::vector<std::string> savedSearchPaths;
};

// The play window over the built content: a case is skipped when the build has not made the
// probed project (the puzzle screen's layouts unless told). A derived SetUp goes on only when
// neither skipped nor failed.
class BuiltFixture : public Fixture {
protected:
    explicit BuiltFixture(const char* probe = "ui/ui_puzzle.abp")
        : builtProbe(probe)
    {
    }
    void SetUp() override
    {
        Fixture::SetUp();
        if (HasFatalFailure())
            return;
        if (!useBuiltContent(builtProbe))
            GTEST_SKIP() << "no built content in " << puzzletest::builtResourcesDir();
    }
    void TearDown() override
    {
        Fixture::TearDown();
        for (const std::string& key : ownedProjects)
            anim::ResourceManager::getInstance()->removeData(key);
        ownedProjects.clear();
    }
    // Loads a built project ("ch/ch_all.abp" under the key "ch_all") unless its key is loaded
    // already; `afresh` loads it again over one loaded before. What this loads goes at TearDown.
    // False when it does not load under its key.
    bool useProject(const std::string& file, bool afresh = false)
    {
        anim::ResourceManager* projects = anim::ResourceManager::getInstance();
        const std::string key = anim::ResourceManager::getDataKeyOfPath(file);
        if (projects->isDataKeyExists(key)) {
            if (!afresh)
                return true;
            projects->removeData(key);
        }
        if (projects->addData(file) != key)
            return false;
        if (std::find(ownedProjects.begin(), ownedProjects.end(), key) == ownedProjects.end())
            ownedProjects.push_back(key);
        return true;
    }
    bool skippedOrFailed() const { return IsSkipped() || HasFatalFailure(); }

    const char* builtProbe;
    std::vector<std::string> ownedProjects;
};

} // namespace playwindow
