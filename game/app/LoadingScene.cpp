/*
 * Chains the steps between title and map as asynchronous requests, each step receiving what comes
 * next as a callback. onEnter picks the entry point by mode, and the code for an existing or new
 * player travels through the callbacks until onEnter's own lambda replaces the scene. A request
 * that fails leaves its callback uncalled and goes to the title, whereas a failed download of the
 * resource list lets the chain go on. The lambdas capture this, so a step retains the scene before
 * its request and releases it as the last act of the answer.
 */
#include "game/app/LoadingScene.h"

#include "engine/core/CCLog.h"
#include "engine/network/CCDownloader.h"
#include "engine/scene/CCScene.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/AppShared.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/app/ResourceArchive.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <rapidjson/document.h>

engine::Scene* LoadingScene::createScene(int mode)
{
    return wrap("LoadingScene", create(mode));
}

LoadingScene* LoadingScene::create(int mode)
{
    auto* layer = new (std::nothrow) LoadingScene();
    if (layer && layer->initWithMode(mode)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LoadingScene::initWithMode(int mode)
{
    if (!BaseScene::init())
        return false;
    _mode = mode;
    return true;
}

// A null answer counts as a failure, so callers may read data without another null check once this
// has returned true.
bool LoadingScene::succeeded(const HttpData* data)
{
    return data && data->isCommOk() && data->isResultOk();
}

void LoadingScene::onEnter()
{
    BaseScene::onEnter();
    showLoading();
    if (_mode != MODE_GAME_START && _mode != MODE_LOGIN)
        return;
    GameManager::getInstance()->releasePlayerData();
    // NOTE: the tutorial manager's current step is cleared here once the tutorials exist.
    auto toMap = [](int createCode) {
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, createCode);
    };
    if (_mode == MODE_GAME_START)
        checkMasterVersion(toMap);
    else
        login(toMap);
}

void LoadingScene::onExit()
{
    BaseScene::onExit();
    hideLoading();
}

void LoadingScene::checkMasterVersion(const CodeCallback& callback)
{
    // Keeps the captured this alive until the answer; each path through the lambda must release
    // exactly once, including the early return.
    retain();
    GameManager::getInstance()->reqCheckMasterVersion([this, callback](HttpData* data) {
        if (!succeeded(data)) {
            GameManager::getInstance()->goToTitle();
            release();
            return;
        }
        std::string version;
        const rapidjson::Value* answer = data->getResponse();
        if (answer && answer->IsObject()) {
            auto it = answer->FindMember("masterVersion");
            if (it != answer->MemberEnd() && it->value.IsString())
                version = it->value.GetString();
        }
        GameManager* manager = GameManager::getInstance();
        // A matching version alone is not enough: version stays empty when the answer has no
        // masterVersion string, and an empty stored version would then match and skip the
        // download.
        if (manager->hasMasterVersion() && version == manager->getMasterVersion())
            loginAndCheckResource(callback);
        else
            downloadMaster([this, callback] { loginAndCheckResource(callback); });
        // Comes last because the step called above has taken its own retain by now; releasing
        // earlier could destroy the scene between two steps.
        release();
    });
}

void LoadingScene::downloadMaster(const DoneCallback& callback)
{
    retain();
    GameManager::getInstance()->reqGetAllMasterData([this, callback](HttpData* data) {
        if (!succeeded(data))
            GameManager::getInstance()->goToTitle();
        else
            callback();
        release();
    });
}

// Builds the tail of the chain inside out: login supplies createCode, which is captured and
// carried past the two resource steps, neither of which knows it, until callback receives it.
void LoadingScene::loginAndCheckResource(const CodeCallback& callback)
{
    login([this, callback](int createCode) {
        downloadResourceData(
            [this, callback, createCode] { checkResourceDownload([callback, createCode] { callback(createCode); }); });
    });
}

void LoadingScene::login(const CodeCallback& callback)
{
    GameManager* manager = GameManager::getInstance();
    manager->clearPlayerId();
    manager->getPlayerData()->checkLinkingState();
    retain();
    manager->reqLogin([this, callback](HttpData* data) {
        if (!succeeded(data)) {
            GameManager::getInstance()->goToTitle();
        } else if (PlayerInfo::getInstance()->checkLoginStatus()) {
            // Only a LOGIN_LOGIN answer can mark the player as new; a newPlayerFlg that is
            // missing, not an integer or 0 leaves this false, so the existing player's data is
            // fetched.
            bool newPlayer = false;
            const rapidjson::Value* answer = data->getResponse();
            if (data->getProtocol() == HttpInfo::LOGIN_LOGIN && answer && answer->IsObject()) {
                auto it = answer->FindMember("newPlayerFlg");
                newPlayer = it != answer->MemberEnd() && it->value.IsInt() && it->value.GetInt() != 0;
            }
            if (newPlayer)
                makePlayerData(callback);
            else
                getPlayerData(callback, CODE_EXISTING_PLAYER);
        }
        release();
    });
}

void LoadingScene::makePlayerData(const CodeCallback& callback)
{
    retain();
    HttpInfo::getInstance()->reqMakePlayerData([this, callback](HttpData* data) {
        if (!succeeded(data))
            GameManager::getInstance()->goToTitle();
        else
            getPlayerData(callback, CODE_NEW_PLAYER);
        release();
    });
}

void LoadingScene::getPlayerData(const CodeCallback& callback, int createCode)
{
    retain();
    GameManager::getInstance()->reqGetPlayerAllData([this, callback, createCode](HttpData* data) {
        if (!succeeded(data)) {
            GameManager::getInstance()->goToTitle();
        } else {
            // NOTE: no server-address request runs in this edition; the store's queue is looked at
            // (and a kept purchase settled) once the player is known.
            const PurchaseProductInfo* products = PurchaseProductInfo::getInstance();
            // Runs before callback, which may lead out of this scene; without product info the
            // store is set up with an empty id list.
            GameManager::getInstance()->setUpStoreProducts(
                products != nullptr ? products->getProductIdList() : std::vector<std::string>());
            callback(createCode);
        }
        release();
    });
}

LoadingScene::~LoadingScene()
{
    delete _downloader;
}

namespace {

using appshell::isWebAddress;

void sendErrorReport(const std::string& message)
{
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqSendErrorReport(message, nullptr);
}

} // namespace

// With the switch off, or without a usable address or folder, the callback runs before this method
// returns, so callers can't count on it being asynchronous.
void LoadingScene::downloadResourceData(const DoneCallback& callback)
{
    if (!ConfigInfo::getInstance()->isOn("RESOURCE_MASTER_NEW_TYPE")) {
        callback();
        return;
    }
    if (_downloader)
        return;
    const std::string base = GameInfo::getResourceUrl();
    const std::string folder = GameManager::getTemporaryDirectory();
    // No address (the default of this edition), another scheme or no temporary folder: the list
    // step ends as a silent download error, without touching the network.
    if (!isWebAddress(base) || folder.empty()) {
        callback();
        return;
    }
    _downloader = new engine::network::Downloader();
    retain();
    _downloader->onFileTaskSuccess = [this, callback](const engine::network::DownloadTask& task) {
        const std::string list = extractResourceData(task.storagePath);
        // Runs even when extraction gave an empty path: the resource list is then emptied and the
        // chain still continues.
        readResourceListFile(list);
        if (!list.empty())
            std::remove(list.c_str());
        callback();
        release();
    };
    // Leaves the resource list as it was and continues, so a failed download does not hold the
    // player up.
    _downloader->onTaskError = [this, callback](const engine::network::DownloadTask&, int, int, const std::string&) {
        callback();
        release();
    };
    // Both handlers are set before the task is created, so no result can be missed. The parts are
    // joined without a separator: the path brings its own leading slash, and the folder must
    // already end in one.
    _downloader->createDownloadFileTask(base + kResourceListPath, folder + kDownloadTempFile);
}

std::string LoadingScene::extractResourceData(const std::string& archivePath)
{
    // Separates the two reports: when set, the archive could not be opened; an empty result
    // without it is reported as a failed write.
    bool openFailed = false;
    const std::string folder = GameManager::getTemporaryDirectory();
    const std::string written = ResourceArchive::extractFirstEntry(archivePath, folder, &openFailed);
    if (openFailed) {
        char message[512];
        std::snprintf(message, sizeof message, "Resource data file is corrupted.[%s]", archivePath.c_str());
        sendErrorReport(message);
    } else if (written.empty()) {
        sendErrorReport("Failed to write resource data file.");
    }
    return written;
}

void LoadingScene::readResourceListFile(const std::string& path)
{
    std::string text;
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline adds no empty line, but blank lines in between are kept: "a\n\nb\n" gives
    // "a", "" and "b". A carriage return stays in its line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    GameInfo* game = GameManager::getInstance()->getGameInfo();
    game->clearResourceList();
    game->addResourceMastFromList(lines);
}

// When a download is required the callback is dropped: the resource download takes over and this
// chain ends.
void LoadingScene::checkResourceDownload(const DoneCallback& callback)
{
    if (GameManager::getInstance()->isResourceDownloadRequired()) {
        GameManager::getInstance()->goToResourceDownload();
        return;
    }
    callback();
}
