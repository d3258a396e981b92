#include "game/app/LoadingScene.h"

#include "engine/core/CCLog.h"
#include "engine/scene/CCScene.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"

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
        if (manager->hasMasterVersion() && version == manager->getMasterVersion())
            loginAndCheckResource(callback);
        else
            downloadMaster([this, callback] { loginAndCheckResource(callback); });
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
        if (!succeeded(data))
            GameManager::getInstance()->goToTitle();
        else
            callback(createCode);
        release();
    });
}

void LoadingScene::downloadResourceData(const DoneCallback& callback)
{
    if (!ConfigInfo::getInstance()->isOn("RESOURCE_MASTER_NEW_TYPE")) {
        callback();
        return;
    }
    // Without a content address the list step ends at once (nothing is due); fetching from one
    // comes with the download scene.
    if (!GameInfo::getResourceUrl().empty())
        engine::log("LoadingScene: resource list download is not available; the list stays empty");
    callback();
}

void LoadingScene::checkResourceDownload(const DoneCallback& callback)
{
    if (GameManager::getInstance()->isResourceDownloadRequired()) {
        GameManager::getInstance()->goToResourceDownload();
        return;
    }
    callback();
}
