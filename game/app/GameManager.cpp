// GameManager: the client state it owns, the session values, the game clock, the user key and
// the play-mode lookups. Scene switches and the login road are in GameManagerFlow.cpp.
#include "game/app/GameManager.h"

#include "game/app/AppFeatures.h"
#include "game/app/AppRoleTable.h"
#include "game/app/AppRoles.h"
#include "game/app/PlayScreenBridge.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/StageQueries.h"
#include "game/api/SugorokuInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/LocalizedManager.h"
#include "game/app/StoreKitManager.h"
#include "game/app/UiDialogPresenter.h"
#include "game/map/MapHeaderUI.h"
#include "game/map/MapRoles.h"
#include "game/master/EventMast.h"
#include "game/master/QuroMast.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/PageAddress.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/TouchEffectLayer.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>

namespace {

GameManager* s_instance = nullptr;

std::string writablePath()
{
    return engine::FileUtils::getInstance()->getWritablePath();
}

} // namespace

GameManager* GameManager::getInstance()
{
    if (!s_instance)
        s_instance = new GameManager();
    return s_instance;
}

bool GameManager::hasInstance()
{
    return s_instance != nullptr;
}

void GameManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

class GameManager::UiRoles : public uirole::ServerClock,
                             public uirole::TextSource,
                             public uirole::ErrorReporter,
                             public uirole::PlayerState,
                             public uirole::CurrentWindow,
                             public uirole::LoadingOverlay,
                             public uirole::AppFlow,
                             public uirole::KeptProjects,
                             public uirole::SceneFrame {
public:
    explicit UiRoles(GameManager& manager)
        : _manager(manager)
    {
        uirole::setServerClock(this);
        uirole::setTextSource(this);
        uirole::setErrorReporter(this);
        uirole::setPlayerState(this);
        uirole::setCurrentWindow(this);
        uirole::setLoadingOverlay(this);
        uirole::setAppFlow(this);
        uirole::setKeptProjects(this);
        uirole::setSceneFrame(this);
        uirole::setMapHeaders(&MapHeaderFactory::shared());
    }
    ~UiRoles() override
    {
        uirole::setServerClock(nullptr);
        uirole::setTextSource(nullptr);
        uirole::setErrorReporter(nullptr);
        uirole::setPlayerState(nullptr);
        uirole::setCurrentWindow(nullptr);
        uirole::setLoadingOverlay(nullptr);
        uirole::setAppFlow(nullptr);
        uirole::setKeptProjects(nullptr);
        uirole::setSceneFrame(nullptr);
        uirole::setMapHeaders(nullptr);
    }
    UiRoles(const UiRoles&) = delete;
    UiRoles& operator=(const UiRoles&) = delete;

    bool hasServerTime() const override { return _manager.hasServerTime(); }
    long long getServerTime() const override { return _manager.getServerTime(); }
    int getLanguage() const override { return LocalizedManager::getInstance()->getLanguage(); }
    int getLangId() const override { return LocalizedManager::getInstance()->getLangId(); }
    std::string getText(const std::string& key) const override
    {
        const std::string text = LocalizedManager::getText(key);
        return text.empty() ? key : text;
    }
    void sendErrorReport(const std::string& message) override
    {
        if (HttpInfo* http = _manager.getHttpInfo())
            http->reqSendErrorReport(message, nullptr);
    }
    std::string getPlayerId() const override { return _manager.getLoginState()->playerId; }
    long long getBoxGachaTime(int) const override { return 0; }
    bool getQuroNames(int quroId, std::string& name, std::string& production) const override
    {
        const QuroInfo* quros = QuroInfo::getInstance();
        const QuroMast* row = quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
        if (row == nullptr)
            return false;
        name = row->quroName;
        production = row->productionName;
        return true;
    }
    bool getEventExtraId(const std::string& eventId, std::string& extraId) const override
    {
        const EventInfo* events = EventInfo::getInstance();
        const EventMast* row = events != nullptr ? events->eventMastMap.find(eventId) : nullptr;
        if (row == nullptr)
            return false;
        extraId = row->extraId;
        return true;
    }

    // The running scene's window: the first window (dialogs aside) met breadth-first, so the
    // scene's main window wins over windows nested in it.
    BaseWnd* getCurrentWnd() const override
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr)
            return nullptr;
        std::deque<engine::Node*> pending(scene->getChildren().begin(), scene->getChildren().end());
        while (!pending.empty()) {
            engine::Node* node = pending.front();
            pending.pop_front();
            auto* window = dynamic_cast<BaseWnd*>(node);
            if (window != nullptr && dynamic_cast<BaseDialog*>(node) == nullptr)
                return window;
            for (engine::Node* child : node->getChildren())
                pending.push_back(child);
        }
        return nullptr;
    }
    void show() override { _presenter.showLoading(); }
    void hide() override { _presenter.hideLoading(); }

    void goToTitle() override { _manager.goToTitle(); }
    bool isEventMode() const override { return _manager.useEventTables(); }
    bool isDojoMode() const override { return _manager.getGameData()->isDojoMode(); }
    bool isCraftMode() const override { return _manager.getGameData()->isCraftMode(); }
    int getEventStageNumber(int stageId) const override
    {
        const EventStageInfo* stages = EventStageInfo::getInstance();
        const EventStageMast* row = stages != nullptr ? stages->findStageMast(stageId) : nullptr;
        return row != nullptr ? row->stageNumber : stageId;
    }
    std::string getStorePageUrl() const override { return kStorePageUrl; }
    std::string getNewsPageUrl() const override { return uipage::pageAddress(kNewsPageUrl); }
    bool addKeepAbp(const std::string& path, bool permanent) override
    {
        return ClearTextureCacheScene::addKeepAbp(path, permanent);
    }
    void setTouchEffectLayer(TouchEffectLayer* layer) override { _manager.setTouchEffectLayer(layer); }
    TouchEffectLayer* getTouchEffectLayer() const override { return _manager.getTouchEffectLayer(); }
    engine::Vec2 getScreenMargin() const override { return AppDelegate::getScreenMargin(); }
    void recordDiagnosticNote(const std::string& key, const std::string& text) override
    {
        CommonPlatform::recordDiagnosticNote(key, text);
    }

    UiDialogPresenter& presenter() { return _presenter; }

private:
    static constexpr const char* kStorePageUrl = "https://zq2.example/store";
    // An address, or a page the game ships.
    static constexpr const char* kNewsPageUrl = "pages/news.html";

    GameManager& _manager;
    UiDialogPresenter _presenter;
};

GameManager::GameManager()
    : _state(std::make_unique<ClientState>())
{
    ClientState::setInstance(_state.get());
    _state->setServices(this);
    _state->setSessionHost(this);
    _http = std::make_unique<HttpInfo>();
    HttpInfo::setInstance(_http.get());
    _uiRoles = std::make_unique<UiRoles>(*this);
    _state->setDialogPresenter(&_uiRoles->presenter());
    _playScreen = std::make_unique<PlayScreenBridge>(*this);
    _appRoles = std::make_unique<AppRoles>(*this);
    stagerole::setStagePlayRequests(this);
    approle::noteRegistered(static_cast<stagerole::StagePlayRequests*>(this));
    setRelinkInProgress(false);
    _features = std::make_unique<AppFeatures>(*this);
    // The platform's notices (not signed in, a missing app) open as the game's own message dialog.
    CommonPlatform::setMessagePresenter(
        [this](const std::string& textKey, const std::string& titleKey, std::function<void()> onClose,
            const std::string& argument) {
            ApiDialog dialog;
            dialog.kind = ApiDialog::Kind::Message;
            dialog.titleKey = titleKey;
            dialog.messageKeys = { textKey };
            if (!argument.empty())
                dialog.stringArgument = argument;
            const bool shown = _uiRoles->presenter().open(dialog, [onClose](int) {
                if (onClose)
                    onClose();
            });
            if (!shown && onClose)
                CommonPlatform::deliverLater(onClose);
        });
}

GameManager::~GameManager()
{
    CommonPlatform::setMessagePresenter(nullptr);
    _appRoles.reset();
    _features.reset();
    _playScreen.reset();
    _state->setDialogPresenter(nullptr);
    approle::noteUnregistered(static_cast<stagerole::StagePlayRequests*>(this));
    if (&stagerole::stagePlayRequests() == this)
        stagerole::setStagePlayRequests(nullptr);
    _uiRoles.reset();
    if (HttpInfo::getInstance() == _http.get())
        HttpInfo::setInstance(nullptr);
    _http.reset();
    if (ClientState::getInstance() == _state.get())
        ClientState::setInstance(nullptr);
    _state.reset();
}

void GameManager::showEventEndedMessage()
{
    if (EventEndDialog::showErrorMessage() != nullptr)
        return;
    // Without a window the dialog's one way out is taken at once.
    engine::log("GameManager: no window for the event-ended message; going to the title");
    goToTitle();
}

void GameManager::setPendingMovieReward(int32_t commodityId, int32_t amount)
{
    _pendingMovieReward = MovieReward { commodityId, amount };
}

std::optional<GameManager::MovieReward> GameManager::takePendingMovieReward()
{
    std::optional<MovieReward> reward = _pendingMovieReward;
    _pendingMovieReward.reset();
    return reward;
}

GameData* GameManager::getGameData() const
{
    return _state->getGameData();
}

GameInfo* GameManager::getGameInfo() const
{
    return _state->getGameInfo();
}

LoginState* GameManager::getLoginState() const
{
    return _state->getLoginState();
}

// --- Session values ------------------------------------------------------------------------

const std::string& GameManager::getToken() const
{
    return getLoginState()->token;
}
void GameManager::setToken(const std::string& token)
{
    getLoginState()->token = token;
}
bool GameManager::hasToken() const
{
    return !getLoginState()->token.empty();
}
const std::string& GameManager::getMasterVersion() const
{
    return getLoginState()->masterVersion;
}
bool GameManager::hasMasterVersion() const
{
    return !getLoginState()->masterVersion.empty();
}
void GameManager::clearMasterVersion()
{
    getLoginState()->masterVersion.clear();
}
int32_t GameManager::getClientUpdate() const
{
    return getLoginState()->clientUpdate;
}
void GameManager::setClientUpdate(int32_t value)
{
    getLoginState()->clientUpdate = value;
}
bool GameManager::isInviteEnabled() const
{
    return getLoginState()->inviteEnabled;
}
void GameManager::setInviteEnabled(bool enabled)
{
    getLoginState()->inviteEnabled = enabled;
}
const std::string& GameManager::getEventCode() const
{
    return getLoginState()->eventCode;
}
void GameManager::setEventCode(const std::string& code)
{
    getLoginState()->eventCode = code;
}
const std::string& GameManager::getFriendCode() const
{
    return getLoginState()->friendCode;
}
void GameManager::setFriendCode(const std::string& code)
{
    getLoginState()->friendCode = code;
}
const std::string& GameManager::getBannerUrl() const
{
    return getLoginState()->bannerUrl;
}
void GameManager::setBannerUrl(const std::string& url)
{
    getLoginState()->bannerUrl = url;
}
const std::string& GameManager::getAppleToken() const
{
    return getLoginState()->appleProviderToken;
}
void GameManager::setAppleToken(const std::string& token)
{
    getLoginState()->appleProviderToken = token;
}
void GameManager::setLastResultCode(int32_t code)
{
    getLoginState()->loginResultCode = code;
}
int32_t GameManager::getLastResultCode() const
{
    return getLoginState()->loginResultCode;
}

void GameManager::saveMapScrollPosition(const engine::Vec2& p)
{
    switch (playMode()) {
    case 1:
        _eventMapScroll = p;
        break;
    case 3:
        _dinnerMapScroll = p;
        break;
    default:
        _mapScroll = p;
        break;
    }
}

// --- Player identity -------------------------------------------------------------------------

void GameManager::setPlayerId(const std::string& playerId)
{
    _state->setPlayerId(playerId);
}

bool GameManager::isMyPlayerId(const std::string& playerId) const
{
    const std::string& own = getLoginState()->playerId;
    return !own.empty() && own == playerId;
}

void GameManager::clearPlayerId()
{
    setPlayerId("");
}

PlayerData* GameManager::getPlayerData()
{
    if (!_state->hasPlayerData())
        setPlayerId("");
    return _state->getPlayerData();
}

bool GameManager::hasPlayerData() const
{
    return _state->hasPlayerData();
}

void GameManager::releasePlayerData()
{
    _state->releasePlayerData();
}

void GameManager::setTouchEffectEnabled(bool enabled)
{
    if (_touchEffectLayer)
        _touchEffectLayer->setEffectEnabled(enabled);
}

void GameManager::setTouchEffectPassThrough(bool through)
{
    if (_touchEffectLayer)
        _touchEffectLayer->setTouchThrough(through);
}

std::string GameManager::versionText()
{
    char text[64];
    std::snprintf(text, sizeof text, "Ver.%s.%d", kAppVersion, kBuildNumber);
    return text;
}

engine::Label* GameManager::createVersionLabel() const
{
    return engine::Label::createWithSystemFont(versionText(), "", 30.0f);
}

// --- Game clock ------------------------------------------------------------------------------

int64_t GameManager::getLocalTimeMillis()
{
    return engine::Clock::getInstance()->systemMicroseconds() / 1000;
}

int64_t GameManager::getServerTime() const
{
    const int64_t now = getLocalTimeMillis();
    if (_ntpTime == -1)
        return now;
    return _ntpTime + (now - _ntpLocalTime);
}

bool GameManager::hasServerTime() const
{
    return _ntpTime != -1;
}

void GameManager::syncServerTimeFromNTP(const std::function<void(bool)>& callback)
{
    if (ApiDialogPresenter* presenter = _state->getDialogPresenter())
        presenter->showLoading();
    auto onSuccess = [callback](int64_t time) {
        if (!hasInstance())
            return;
        GameManager* self = getInstance();
        self->_ntpTime = time;
        self->_ntpLocalTime = getLocalTimeMillis();
        if (ApiDialogPresenter* presenter = self->_state->getDialogPresenter())
            presenter->hideLoading();
        if (callback)
            callback(true);
    };
    auto onFailure = [callback](int64_t) {
        if (!hasInstance())
            return;
        GameManager* self = getInstance();
        self->_ntpTime = -1;
        self->_ntpLocalTime = getLocalTimeMillis();
        if (ApiDialogPresenter* presenter = self->_state->getDialogPresenter()) {
            presenter->hideLoading();
            ApiDialog dialog;
            dialog.kind = ApiDialog::Kind::Message;
            dialog.titleKey = "LS_TEXT_TIME_CHECK_FAILED_DIALOG_TITLE";
            dialog.messageKeys = { "LS_TEXT_TIME_CHECK_FAILED_DIALOG_TEXT" };
            presenter->open(dialog, nullptr);
        }
        if (callback)
            callback(false);
    };
    if (_networkTime)
        _networkTime(onSuccess, onFailure);
    else
        CommonPlatform::fetchNetworkTime(onSuccess, onFailure);
}

void GameManager::setLastRequestTime()
{
    getLoginState()->lastRequestTime = getServerTime();
}

void GameManager::applicationDidEnterBackground()
{
    if (hasPlayerData())
        _backgroundTime = getServerTime();
}

namespace {

// Year, month and day of the calendar at UTC+9; gmtime_r keeps the process's TZ out of it.
std::tuple<int, int, int> dayAtUtcPlus9(int64_t milliseconds)
{
    const time_t seconds = static_cast<time_t>(milliseconds / 1000 + 9 * 3600);
    struct tm parts { };
    gmtime_r(&seconds, &parts);
    return { parts.tm_year, parts.tm_mon, parts.tm_mday };
}

} // namespace

void GameManager::applicationWillEnterForeground()
{
    // The map shows the day's notices again when it next can.
    maprole::mapSession().setNoticeDue(true);
    syncServerTimeFromNTP([](bool) {
        if (!hasInstance())
            return;
        GameManager* self = getInstance();
        if (!self->hasPlayerData() || self->_backgroundTime <= 0)
            return;
        self->_backgroundTime = 0;
        self->reqRefreshToken([](HttpData*) {
            if (!hasInstance())
                return;
            GameManager* manager = getInstance();
            if (dayAtUtcPlus9(manager->getLoginState()->lastRequestTime) != dayAtUtcPlus9(manager->getServerTime())) {
                manager->setDayChanged(1);
                // NOTE: the friend holder forgets the day's clover requests here once it exists.
                CommonUtil::updateEndOfTodayTime();
            }
        });
    });
}

// --- User key --------------------------------------------------------------------------------

std::string GameManager::loadVerifiedUserKey()
{
    return CommonUtil::loadXorString(kUserKeyFile, kUserKeyVerifyFile);
}

std::string GameManager::loadUserKeySafe()
{
    try {
        return CommonUtil::readXorFile(writablePath() + kUserKeyFile);
    } catch (const LoadUserKeyError&) {
        return "";
    }
}

void GameManager::storeUserKey(const std::string& key)
{
    std::optional<std::string> stored;
    try {
        stored = loadVerifiedUserKey();
    } catch (const LoadUserKeyError&) {
        // A key that fails its check is replaced by the one the server just gave.
        engine::log("GameManager: the stored user key failed its check; writing the new one");
    }
    if (stored && *stored == key)
        return;
    try {
        CommonUtil::saveXorString(kUserKeyFile, kUserKeyVerifyFile, key);
    } catch (const SaveXorStringError& error) {
        engine::log("GameManager: the user key could not be written: %s", error.message().c_str());
    }
}

bool GameManager::removeUserKeyFile()
{
    return ::unlink((writablePath() + kUserKeyFile).c_str()) == 0;
}

std::optional<std::string> GameManager::loadUserKey()
{
    try {
        return loadVerifiedUserKey();
    } catch (const LoadUserKeyError&) {
        return std::nullopt;
    }
}

bool GameManager::saveUserKey(const std::string& userKey)
{
    storeUserKey(userKey);
    return loadUserKey().value_or("") == userKey;
}

void GameManager::setUpStoreProducts(const std::vector<std::string>& productIds)
{
    StoreKitProductManager::getInstance()->requestProducts(productIds, [](int) {
        StoreKitManager::getInstance()->requestUpdateTransaction();
        // The manager may be gone by the time the store answers (a test's teardown).
        if (GameManager::hasInstance())
            settleKeptPurchaseAtStart(*GameManager::getInstance());
    });
}

int32_t GameManager::getLangId() const
{
    return LocalizedManager::getInstance()->getLangId();
}

std::string GameManager::getLocalPlayerName() const
{
    return CommonPlatform::getLocalPlayerName();
}

// --- Pending purchase ------------------------------------------------------------------------

namespace {

// NOTE: a file that cannot be read or fails its check throws LoadUserKeyError to the caller: a
// paid purchase must not be taken for "nothing kept".
std::string loadPending(const char* value, const char* verify)
{
    return CommonUtil::loadXorString(value, verify);
}

void savePending(const char* value, const char* verify, const std::string& text)
{
    try {
        if (CommonUtil::loadXorString(value, verify) == text && !text.empty())
            return;
    } catch (const LoadUserKeyError&) {
        // A broken pair is written anew.
    }
    CommonUtil::saveXorString(value, verify, text);
}

} // namespace

std::string GameManager::loadPendingProductId() const
{
    return loadPending("pdtid", "pdtidvrf");
}
std::string GameManager::loadPendingTransactionId() const
{
    return loadPending("trnid", "trnidvrf");
}
std::string GameManager::loadPendingReceipt() const
{
    return loadPending("rct", "rctvrf");
}
std::string GameManager::loadPendingSignature() const
{
    return loadPending("sign", "signvrf");
}

void GameManager::savePendingPurchase(
    const std::string& productId, const std::string& receipt, const std::string& signature) const
{
    savePending("pdtid", "pdtidvrf", productId);
    savePending("rct", "rctvrf", receipt);
    savePending("sign", "signvrf", signature);
}

void GameManager::savePendingTransactionId(const std::string& transactionId) const
{
    savePending("trnid", "trnidvrf", transactionId);
}

void GameManager::clearPendingPurchase() const
{
    const std::string folder = writablePath();
    for (const char* name : { "pdtid", "trnid", "rct", "sign" })
        ::unlink((folder + name).c_str());
}

// --- Screen ----------------------------------------------------------------------------------

engine::Size GameManager::getFitWidthSize() const
{
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view || view->getFrameSize().width <= 0)
        return engine::Size::ZERO;
    const engine::Size frame = view->getFrameSize();
    const engine::Size design = view->getDesignResolutionSize();
    const float scale = design.width / frame.width;
    return engine::Size(frame.width * scale, frame.height * scale);
}

engine::Rect GameManager::getFitWidthRect() const
{
    const engine::Size size = getFitWidthSize();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size design = view ? view->getDesignResolutionSize() : size;
    return engine::Rect((design.width - size.width) / 2, (design.height - size.height) / 2, size.width, size.height);
}

// --- Play mode -------------------------------------------------------------------------------

int GameManager::playMode() const
{
    return getGameData()->getPlayMode();
}

bool GameManager::useEventTables() const
{
    // A board-game stop stage is an event stage.
    const int mode = playMode();
    return mode == GameData::kEventMode
        || (mode == GameData::kSugorokuMode && _state->getSugorokuInfo()->getStopStageStatus() != 0);
}

bool GameManager::useDinnerTables() const
{
    return playMode() == GameData::kDinnerMode;
}

const StageMast* GameManager::findStageMast(int32_t stageId)
{
    if (useEventTables()) {
        EventStageInfo* events = _state->getEventStageInfo();
        // A board-game stage is made from the event's stage row the first time it is asked for.
        if (playMode() == GameData::kSugorokuMode && events->findOpenStage(stageId) == nullptr)
            events->addOpenStage(stageId);
        return events->findOpenStage(stageId);
    }
    if (useDinnerTables())
        return _state->getDinnerInfo()->findStageMast(stageId);
    return _state->getStageInfo()->findStageMast(stageId);
}

const StageMast* GameManager::getNextStageMast(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getNextStageMast(stageId);
    if (useDinnerTables())
        return _state->getDinnerInfo()->getLevelRow(stageId);
    return _state->getStageInfo()->getNextStageMast(stageId);
}

std::vector<const StageMast*> GameManager::getStageListByMapId(int32_t mapId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageListByMapId(mapId);
    if (useDinnerTables())
        return _state->getDinnerInfo()->getStageListByArea(mapId);
    return _state->getStageInfo()->getStageListByMapId(mapId);
}

bool GameManager::isLastStageOfMap(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->isLastStageOfMap(stageId);
    if (useDinnerTables())
        return _state->getDinnerInfo()->isLastStageOfArea(stageId);
    return _state->getStageInfo()->isLastStageOfMap(stageId);
}

// The stage content below comes from the event tables under the event-table condition; dinner
// stages use the normal tables for it.

const StageAdjustMast* GameManager::getStageAdjustMast(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->findAdjustMast(stageId);
    return _state->getStageInfo()->getStageAdjustMast(stageId);
}

const MastList<StageMissionMast>* GameManager::getStageMissionMast(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->findMissionList(stageId);
    return _state->getStageInfo()->getStageMissionMast(stageId);
}

bool GameManager::hasStageRuleChange(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->hasRuleChange(stageId);
    return _state->getStageInfo()->hasStageRuleChange(stageId);
}

const StageRuleChangeMast* GameManager::findRuleChange(int32_t stageId, int32_t leftIndex, int32_t rightIndex)
{
    if (useEventTables())
        return _state->getEventStageInfo()->findRuleChange(stageId, leftIndex, rightIndex);
    return _state->getStageInfo()->findRuleChange(stageId, leftIndex, rightIndex);
}

const MastList<StageSetMast>* GameManager::getStageSetMastList(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->findById(stageId);
    return _state->getStageInfo()->getStageSetMastList(stageId);
}

const MastList<StageAddGimmickMast>* GameManager::getStageAddGimmickMast(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->findAddGimmickList(stageId);
    return _state->getStageInfo()->getStageAddGimmickMast(stageId);
}

const MastList<StageRuleChangeMast>* GameManager::getStageRuleChangeMast(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->findRuleChangeList(stageId);
    return _state->getStageInfo()->getStageRuleChangeMast(stageId);
}

std::vector<const StageSetMast*> GameManager::getStageInitMast(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageInitMast(stageId);
    return _state->getStageInfo()->getStageInitMast(stageId);
}

std::vector<const StageSetMast*> GameManager::getStageQuroMast(int32_t stageId, int32_t phase)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageQuroMast(stageId, phase);
    return _state->getStageInfo()->getStageQuroMast(stageId, phase);
}

std::vector<const StageSetMast*> GameManager::getStageSetMastForStart(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageSetMastForStart(stageId);
    return _state->getStageInfo()->getStageSetMastForStart(stageId);
}

std::vector<const StageSetMast*> GameManager::getStageSetMast(int32_t stageId, int32_t phase)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageSetMast(stageId, phase);
    return _state->getStageInfo()->getStageSetMast(stageId, phase);
}

std::vector<const StageSetMast*> GameManager::getStageSetEmptyMast(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageSetEmptyMast(stageId);
    return _state->getStageInfo()->getStageSetEmptyMast(stageId);
}

std::vector<const StageSetWallMast*> GameManager::getStageSetWallMastForStart(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageSetWallMast(stageId);
    return _state->getStageInfo()->getStageSetWallMastForStart(stageId);
}

bool GameManager::hasBossMission(int32_t stageId)
{
    if (useEventTables())
        return stagequery::hasBossMission(_state->getEventStageInfo()->findMissionList(stageId));
    return _state->getStageInfo()->hasBossMission(stageId);
}

bool GameManager::isStageItemEnabled(int32_t stageId, int32_t kind)
{
    if (useEventTables())
        return _state->getEventStageInfo()->isItemEnabled(stageId, kind);
    return _state->getStageInfo()->isStageItemEnabled(stageId, kind);
}

std::set<int32_t> GameManager::getStageGimmickIdSet(int32_t stageId)
{
    if (useEventTables())
        return _state->getEventStageInfo()->getStageGimmickIdSet(stageId);
    return _state->getStageInfo()->getStageGimmickIdSet(stageId);
}

std::optional<int32_t> GameManager::findPlayerStageStar(int32_t stageId)
{
    switch (playMode()) {
    case 1:
        if (const PlayerEventStage* record = _state->getEventStageInfo()->findPlayerStage(stageId))
            return record->star;
        return std::nullopt;
    case 3:
        if (const DinnerStageRecord* record = _state->getDinnerInfo()->findStageRecord(stageId))
            return record->isClear;
        return std::nullopt;
    default:
        if (const PlayerStageData* record = getPlayerData()->findStage(stageId))
            return record->star;
        return std::nullopt;
    }
}

void GameManager::setPlayerStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount)
{
    switch (playMode()) {
    case 1:
        _state->getEventStageInfo()->setPlayerStage(stageId, score, star, continueCount);
        break;
    case 3:
        _state->getDinnerInfo()->addStageRecord({ stageId, score, star, continueCount });
        break;
    default:
        getPlayerData()->addStage(stageId, score, star, continueCount);
        break;
    }
}

int32_t GameManager::getCurrentStageId()
{
    switch (playMode()) {
    case 1:
        return _state->getEventStageInfo()->getCurrentStageId();
    case 3:
        return _state->getDinnerInfo()->getCurrentStageId();
    default:
        return getPlayerData()->getCurrentStageId();
    }
}

void GameManager::updateCurrentStage()
{
    switch (playMode()) {
    case 1:
        _state->getEventStageInfo()->updateCurrentStage();
        break;
    case 3:
        _state->getDinnerInfo()->updateLevel();
        break;
    default:
        getPlayerData()->updateCurrentStage();
        break;
    }
}

bool GameManager::isMapAllFlaggedForMode(int32_t stageId)
{
    const int mode = playMode();
    if (mode == 2 || mode == 3 || mode == 4 || mode == 5)
        return false;
    if (mode == 1) {
        // Event stages offer their extension only while the event's great-flag entry is held.
        const auto& entries = _state->getEventInfo()->getEventDataMap();
        const auto found = entries.find(getGameData()->getEventId());
        const int64_t now = getServerTime();
        bool held = false;
        if (found != entries.end())
            for (const auto& entry : found->second)
                held = held || (entry->getType() == 33 && entry->getStartDate() <= now && now <= entry->getEndDate());
        if (!held)
            return false;
    }
    return _state->getStageInfo()->isMapAllFlagged(stageId);
}

bool GameManager::isStageCleared(int32_t stageId)
{
    if (!hasPlayerData())
        return true;
    const PlayerStageData* record = getPlayerData()->findStage(stageId);
    return record && record->star >= 1;
}

bool GameManager::isDinnerMapOpen()
{
    return ConfigInfo::getInstance()->isOn("DINNER_MAP") && isStageCleared(200);
}

namespace {

// One record of the current mode, read and written through the same fields.
struct StageRecordRef {
    int32_t* score = nullptr;
    int32_t* star = nullptr;
    int32_t* counter = nullptr;
};

} // namespace

int GameManager::updateStageClearRecord()
{
    GameData* game = getGameData();
    const int mode = playMode();
    if (mode == 2 || mode == 6 || mode == 4)
        return 101;
    if (mode == 5)
        return 110;
    if (game->isTrialStage())
        return 106;

    const int32_t stageId = game->getStageId();
    StageRecordRef record;
    if (mode == 1) {
        if (PlayerEventStage* r = _state->getEventStageInfo()->findPlayerStage(stageId))
            record = { &r->score, &r->star, &r->continueCount };
    } else if (mode == 3) {
        if (DinnerStageRecord* r = _state->getDinnerInfo()->findStageRecord(stageId))
            record = { &r->score, &r->isClear, &r->continueCount };
    } else if (const PlayerStageData* r = getPlayerData()->findStage(stageId)) {
        // The record is the player data's own; the holder only hands it out read-only.
        auto* mutableRecord = const_cast<PlayerStageData*>(r);
        record = { &mutableRecord->score, &mutableRecord->star, &mutableRecord->continueCount };
    }
    if (!record.star)
        return 0;

    const int32_t oldStars = *record.star;
    // Read before the first clear moves the current stage on to the next one.
    const bool wasCurrent = getCurrentStageId() == stageId;
    *record.score = std::max(*record.score, game->getScore());
    *record.star = std::max({ oldStars, game->getStarCount(), 1 });
    *record.counter = 0;
    if (oldStars == 0)
        updateCurrentStage();
    if (EventInfo* events = _state->getEventInfo(); events->isRainbowChallengeStage(stageId) && *record.star == 5)
        events->setRainbowChallengeStageInfo(stageId, true);
    if (oldStars != 0)
        return 101;
    if (!wasCurrent)
        return 102;
    return isLastStageOfMap(stageId) ? 105 : 104;
}

// --- Folders and reset -----------------------------------------------------------------------

std::string GameManager::getTemporaryDirectory()
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = (base && *base) ? base : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    folder += "zq2";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        engine::log("GameManager: cannot make the temporary folder %s", folder.c_str());
        return "";
    }
    struct stat info { };
    // Ours only: a real folder (no link) owned by this user.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        engine::log("GameManager: %s is not the game's own folder; not used", folder.c_str());
        return "";
    }
    return folder + "/";
}

namespace {

// Removes a folder's whole tree without following links; the folder itself must not be a link.
void removeOwnFolder(const std::string& folder)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(folder, error);
    if (error || !std::filesystem::is_directory(status))
        return;
    std::filesystem::remove_all(folder, error);
    if (error)
        engine::log("GameManager: could not remove %s: %s", folder.c_str(), error.message().c_str());
}

} // namespace

void GameManager::clearTemporaryDirectory()
{
    const std::string folder = getTemporaryDirectory();
    if (!folder.empty())
        removeOwnFolder(folder);
}

void GameManager::clearAllData()
{
    removeOwnFolder(GameInfo::getResourceDirectory());
    clearTemporaryDirectory();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const char* key :
        { "UpdateAskDialog", "DailyMissionDialog", "TitleMovieEnableSkip", "ReviewGuideDisplay", "DoduzudaEventDisplay",
            "TutorialSkipAll", "UnlockMapVideo", "DinnerUnlockMapVideo", "GachaStartBeginDate" })
        store->deleteValueForKey(key);
    store->removeAllValues();
    if (!store->flush())
        engine::log("GameManager: the cleared key-value store could not be saved");
    engine::FileUtils::getInstance()->purgeCachedEntries();
}
