// GameManager: the scene switches (always posted to a later frame), the login and master roads
// and the local resource version list "vv".
#include "game/app/GameManager.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/DownloadScene.h"
#include "game/app/LoadingScene.h"
#include "game/app/ProfileConnectDialog.h"
#include "game/app/SplashScenes.h"
#include "game/app/StandInScene.h"
#include "game/app/TitleScene.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/OpenDialogOnCurrentWnd.h"
#include "game/ui/UiFrameRoles.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

// --- Scene switches --------------------------------------------------------------------------

void GameManager::postScene(const std::function<void()>& makeAndReplace)
{
    // The function runs after the caller has returned, so it must not hold references to the
    // caller's locals. The callers below capture nothing or copy plain integers. Replacing the
    // scene directly could tear down the window whose handler is still running.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(makeAndReplace);
}

namespace {

// A scene that could not be created comes in as null, and the running scene then simply stays.
void replaceWith(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

// Empties the queue before lifting the block. In the other order, send() could start requests that
// the caller wants dropped.
void GameManager::clearApiQueue()
{
    _http->clearRequests();
    // send() is called only when a block was in place; an unblocked queue needs no restart.
    if (_http->isBlocked()) {
        _http->setBlocked(false);
        _http->send();
    }
}

void GameManager::goToSplash()
{
    postScene([] { replaceWith(SplashScene::createScene()); });
}

void GameManager::goToTitleMovie()
{
    postScene([] { replaceWith(TitleMovieScene::createScene()); });
}

void GameManager::goToTitle()
{
    // The queue and the token are cleared at once, while the scene changes later. Whatever runs
    // between the two already sees the player without a token.
    clearApiQueue();
    setToken("");
    postScene([] { replaceWith(TitleScene::createScene()); });
}

// Empties the platform's temporary folder entry by entry. Failures are reported through the error
// code and end in a log line, not in the caller.
void GameManager::clearTemporaryFolder()
{
    const std::string folder = CommonPlatform::getTemporaryPath();
    // Only what lies inside: the folder itself is the platform's to make.
    if (folder.empty() || folder == "/")
        return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
    if (error)
        engine::log("GameManager: temporary folder not fully cleared: %s", error.message().c_str());
}

// Shows the update question at most once until the stored time has passed, and returns whether the
// dialog was opened.
bool GameManager::showUpdateAskDialog()
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The default "0" lies before any real time, so the first call goes on. Text that is not a
    // number is also read as 0 by strtoll.
    const std::string stored = store->getStringForKey(localflag::UpdateAskDialog, "0");
    char* end = nullptr;
    const long long from = std::strtoll(stored.c_str(), &end, 10);
    // The server time is in milliseconds and the stored one in seconds. For example 1700000000500
    // becomes 1700000000; a stored 1700000000 is then still "not yet passed", because the test is
    // >=.
    const long long now = getServerTime() / 1000;
    if (from >= now)
        return false;
    // Stored before the dialog opens, so the question rests until the next day whatever the player
    // answers.
    store->setStringForKey(localflag::UpdateAskDialog, CommonUtil::getTomorrowStartTimeString(now));
    // Above whatever the window shows already.
    const BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    return openDialogOnCurrentWnd(
        UpdateAskDialog::create(), nullptr, window != nullptr ? window->getTopDialogZOrder() : 0);
}

void GameManager::goToMap()
{
    // The event id and the play mode are reset before the switch is posted, so the map is built in
    // normal play. Requests made in the meantime are also sent as normal play.
    getGameData()->setEventId("");
    getGameData()->setPlayMode(0);
    replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 0);
}

// Goes through ClearTextureCacheScene, which receives the code of the scene to make next. Both
// codes are copied into the function, since it runs after this call has ended.
void GameManager::replaceSceneAfterClearCache(int sceneCode, int createCode)
{
    postScene([sceneCode, createCode] { replaceWith(ClearTextureCacheScene::createScene(sceneCode, createCode)); });
}

void GameManager::goToGameStartLoading()
{
    postScene([] { replaceWith(LoadingScene::createScene(LoadingScene::MODE_GAME_START)); });
}

void GameManager::goToResourceDownload()
{
    clearApiQueue();
    postScene([] { replaceWith(DownloadScene::createScene()); });
}

void GameManager::reloadPlayerDataWithLogin()
{
    // Requests of the old session are dropped first; the login is then left to the loading scene.
    clearApiQueue();
    postScene([] { replaceWith(LoadingScene::createScene(LoadingScene::MODE_LOGIN)); });
}

// --- Login and master ------------------------------------------------------------------------

void GameManager::reqCheckMasterVersion(const Callback& callback)
{
    _http->reqGetMasterVersion(callback);
}

void GameManager::reqGetAllMasterData(const Callback& callback)
{
    _http->reqGetAllMasterData(callback);
}

void GameManager::reqGetPlayerAllData(const Callback& callback)
{
    _http->commonRequestProc(HttpInfo::PLAYER_GET_PLAYER_ALL_DATA, callback, nullptr, true);
}

// The result is true in every case and only says that the request was handed over. Success or
// failure arrives through the callback.
bool GameManager::reqPlayerPurchaseData(const Callback& callback)
{
    getPlayerData();
    _http->commonRequestProc(HttpInfo::PURCHASE_GET_PLAYER_PURCHASE_DATA, callback, nullptr, true);
    return true;
}

bool GameManager::isRelinkInProgress() const
{
    return getLoginState()->accountLinking;
}

void GameManager::setRelinkInProgress(bool value)
{
    getLoginState()->accountLinking = value;
}

// Tells whether the last result code demands a forced login. While an account is being relinked
// the answer is false, so the codes that link steps bring back reach their callers instead of
// starting the forced road again.
bool GameManager::isLoginForceResult() const
{
    if (isRelinkInProgress())
        return false;
    const int32_t code = getLastResultCode();
    return std::find(std::begin(kForcedLoginCodes), std::end(kForcedLoginCodes), code) != std::end(kForcedLoginCodes);
}

// Logs in and hands the answer to the callback, unless its code calls for the forced road. In that
// case the callback is not called from here.
void GameManager::reqLogin(const Callback& callback)
{
    _http->reqLogin(
        [callback](HttpData* data) {
            // Fetched again when the answer arrives. The code has to be stored before
            // isLoginForceResult(), which reads it from there and not from data.
            GameManager* self = getInstance();
            // The answer's code decides, whether or not its parser ran.
            if (data)
                self->setLastResultCode(data->getSystemResultCode());
            if (self->isLoginForceResult()) {
                self->reqLoginForce(callback);
                return;
            }
            if (callback)
                callback(data);
        },
        kAppVersion, getMasterVersion(), HttpInfo::kOsType);
}

// The callback has no name because it is not used: this road ends in the relink dialog and a scene
// switch, so code that waits for its login callback does not go on.
void GameManager::reqLoginForce(const Callback&)
{
    // For this code linking is finished before the link state is read, so the linked flag below
    // reflects the state afterwards.
    if (getLastResultCode() == 80011)
        getPlayerData()->finishLinking();
    // Read now and copied into the answer handler, so the decision rests on the state before the
    // request. A linked player goes straight to the dialog; any other is unlinked by a further
    // request first, and the dialog follows whatever that request answers.
    const bool linked = getPlayerData()->getLinkState() != PlayerData::kLinkNone;
    _http->reqLoginForce(
        [linked](HttpData*) {
            GameManager* self = getInstance();
            if (linked) {
                self->dispLoginForceDialog();
                return;
            }
            self->_http->commonRequestProc(
                HttpInfo::LOGIN_UNLINK_PROVIDER, [](HttpData*) { getInstance()->dispLoginForceDialog(); }, nullptr,
                true);
        },
        kAppVersion, getMasterVersion(), HttpInfo::kOsType);
}

namespace {

// Tells the player about the update and goes to the title when the message closes. Without a
// presenter, or when the dialog does not open, it goes there at once, so the road never ends on a
// dead screen.
void showUpdateLinkThenTitle()
{
    ApiDialogPresenter* presenter = ClientState::dialogPresenter();
    ApiDialog dialog;
    dialog.kind = ApiDialog::Kind::Message;
    dialog.type = 0;
    dialog.titleKey = "LS_TEXT_DATA_LINK";
    dialog.messageKeys = { "LS_MSG_UPDATE_DATA_LINK" };
    auto goTitle
        = [](int) { GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_TITLE, 0); };
    if (!presenter || !presenter->open(dialog, goTitle))
        goTitle(0);
}

} // namespace

// Asks whether to relink or start over. Result 1 starts over, result 0 opens the account link
// dialog, and other results do nothing.
void GameManager::dispLoginForceDialog()
{
    getPlayerData()->finishLinking();
    ApiDialog dialog;
    dialog.kind = ApiDialog::Kind::Message;
    dialog.type = 1;
    dialog.messageKeys = { "LS_MSG_DATA_LINK_RELINK" };
    // NOTE: a fallback result of 1 takes the start-over road when no dialog can be shown.
    dialog.fallbackResult = 1;
    auto onClose = [](int result) {
        if (result == 1) {
            showUpdateLinkThenTitle();
            return;
        }
        if (result == 0) {
            // Set before the link dialog opens, so that isLoginForceResult() already answers false
            // for the requests made while linking.
            getInstance()->setRelinkInProgress(true);
            // Without a window no dialog is created, so none is left without an owner. Both that
            // case and a failed create() end in the same null test.
            BaseWnd* window = uirole::currentWindow().getCurrentWnd();
            ProfileConnectDialog* link = window != nullptr ? ProfileConnectDialog::create() : nullptr;
            if (link == nullptr) {
                // Nowhere to relink: start over rather than leave the player waiting.
                engine::log("GameManager: no window for the account-link dialog; starting over");
                showUpdateLinkThenTitle();
                return;
            }
            window->openDialogOnTop(link, [](EResultCode closed) {
                if (closed == RESULT_OK)
                    showUpdateLinkThenTitle();
            });
        }
    };
    ApiDialogPresenter* presenter = ClientState::dialogPresenter();
    // Without a dialog the handler is called directly with 1. It then calls
    // showUpdateLinkThenTitle(), which has its own way out, so a missing presenter leads straight
    // to the title.
    if (!presenter || !presenter->open(dialog, onClose))
        onClose(dialog.fallbackResult);
}

void GameManager::reqRefreshToken(const Callback& callback)
{
    _http->reqRefreshToken(callback, kAppVersion, getMasterVersion(), HttpInfo::kOsType);
}

// Checks the master version, loads the master data if it differs, then logs in. The callback takes
// no data; it learns only that the login road has ended.
void GameManager::reqCheckMasterAndLogin(const std::function<void()>& callback)
{
    reqCheckMasterVersion([callback](HttpData* data) {
        GameManager* self = getInstance();
        // Stays empty if the answer is missing, is no object, or has no string "masterVersion".
        // That counts as a difference and leads to a full load.
        std::string version;
        if (data && data->getResponse() && data->getResponse()->IsObject()) {
            const rapidjson::Value& answer = *data->getResponse();
            auto it = answer.FindMember("masterVersion");
            if (it != answer.MemberEnd() && it->value.IsString())
                version = it->value.GetString();
        }
        // Shared by both roads and copied into the second request. It holds its own copy of
        // callback, because this handler has ended by the time the master data arrives.
        auto login = [callback] {
            getInstance()->reqLogin([callback](HttpData*) {
                if (callback)
                    callback();
            });
        };
        // Equality alone is not enough: without a local version, two empty strings could match and
        // the load would be skipped.
        if (self->hasMasterVersion() && version == self->getMasterVersion()) {
            login();
            return;
        }
        // The login follows whatever this request answers; its data is not looked at here.
        self->reqGetAllMasterData([login](HttpData*) { login(); });
    });
}

// --- Local resource version list ---------------------------------------------------------------

namespace {

// XOR with one key byte undoes itself, so the same function scrambles and unscrambles. The text is
// taken by value, and the caller's string stays as it was.
std::string xorBytes(std::string bytes)
{
    for (char& c : bytes)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ GameManager::kScrambleKey);
    return bytes;
}

// A missing member, a string, or a number outside the int range gives 0; 3000000000, for instance,
// fails IsInt() and is read as 0. One odd field therefore does not reject the whole list.
int intMember(const rapidjson::Value& object, const char* name)
{
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

} // namespace

// Writes the records in the order given, as JSON, then scrambles the text. The pointers must not
// be null. The member names have to match those in decodeResourceVersionList.
std::string GameManager::encodeResourceVersionList(const std::vector<const ResourceMast*>& records)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("versionList");
    writer.StartArray();
    for (const ResourceMast* record : records) {
        writer.StartObject();
        writer.Key("version");
        writer.Int(record->version);
        writer.Key("langId");
        writer.Int(record->langId);
        writer.Key("osCode");
        writer.Int(record->osCode);
        writer.Key("filePath");
        writer.String(record->filePath.c_str(), static_cast<rapidjson::SizeType>(record->filePath.size()));
        writer.Key("fileSize");
        writer.Int(record->fileSize);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    // The length is passed along because scrambled bytes may include zero; as a C string the text
    // could be cut short.
    return xorBytes(std::string(buffer.GetString(), buffer.GetSize()));
}

// Reads what encodeResourceVersionList writes. It is all or nothing: on false, out is untouched.
// On success the records are added behind those already in out, which is not cleared.
bool GameManager::decodeResourceVersionList(
    const std::string& scrambled, std::vector<std::unique_ptr<ResourceMast>>& out)
{
    const std::string text = xorBytes(scrambled);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject())
        return false;
    auto list = document.FindMember("versionList");
    if (list == document.MemberEnd() || !list->value.IsArray())
        return false;
    // Collected apart from out, so a bad element in the middle, say the third of five, does not
    // leave two records behind.
    std::vector<std::unique_ptr<ResourceMast>> records;
    for (const rapidjson::Value& element : list->value.GetArray()) {
        if (!element.IsObject())
            return false;
        auto record = std::make_unique<ResourceMast>();
        record->version = intMember(element, "version");
        record->langId = intMember(element, "langId");
        record->osCode = intMember(element, "osCode");
        auto path = element.FindMember("filePath");
        record->filePath = path != element.MemberEnd() && path->value.IsString() ? path->value.GetString() : "";
        record->fileSize = intMember(element, "fileSize");
        record->clientRev = intMember(element, "clientRev");
        records.push_back(std::move(record));
    }
    for (auto& record : records)
        out.push_back(std::move(record));
    return true;
}

// False means only that the file could not be opened, as on a first start. A file that opens but
// does not decode gives true and leaves list as it was.
bool GameManager::loadResourceVersionList(std::vector<std::unique_ptr<ResourceMast>>& list) const
{
    const std::string path = GameInfo::getResourceDirectory() + kResourceVersionFile;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (decodeResourceVersionList(bytes, list))
        std::stable_sort(
            list.begin(), list.end(), [](const auto& a, const auto& b) { return a->version < b->version; });
    else
        engine::log("GameManager: %s could not be read; taken as empty", path.c_str());
    return true;
}

// Writes only the records that the game info still contains, so stale entries drop out with each
// save. The list in memory is not shortened.
bool GameManager::saveResourceVersionList(const std::vector<std::unique_ptr<ResourceMast>>& list) const
{
    // Borrows pointers from list, which keeps ownership and outlives the encoding below.
    std::vector<const ResourceMast*> kept;
    for (const auto& record : list)
        if (getGameInfo()->containsResource(*record))
            kept.push_back(record.get());
    const std::string folder = GameInfo::getResourceDirectory();
    // The folder must exist before the write, which otherwise has no place for its file.
    engine::FileUtils::getInstance()->createDirectory(folder);
    if (!engine::AtomicFile::write(folder + kResourceVersionFile, encodeResourceVersionList(kept))) {
        engine::log("GameManager: the resource version list could not be written");
        return false;
    }
    return true;
}

// Loads the list, adds a copy of the record and writes everything back. True means that the file
// was written; the new record passes the same containsResource() test as the others and may be
// left out.
bool GameManager::addResourceVersion(const ResourceMast& record) const
{
    std::vector<std::unique_ptr<ResourceMast>> list;
    // The result is not needed: without a file the list stays empty and the new record becomes its
    // first entry.
    loadResourceVersionList(list);
    list.push_back(std::make_unique<ResourceMast>(record));
    const bool saved = saveResourceVersionList(list);
    clearResourceVersionList(list);
    return saved;
}
