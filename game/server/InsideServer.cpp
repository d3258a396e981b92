// The embedded server's life, its request queue and the processing of one request.
#include "game/server/InsideServer.h"

#include "engine/core/CCClock.h"
#include "engine/core/CCMainLoopServices.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/core/CCScheduler.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/logic/CommodityLogic.h"
#include "game/server/logic/DinnerLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/LoginBonusLogic.h"
#include "game/server/logic/MapPouchEventLogic.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/logic/RankingLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/logic/TutorialLogic.h"
#include "game/server/logic/BoxGachaLogic.h"
#include "game/server/logic/LotLogic.h"
#include "game/server/logic/QuroLogic.h"
#include "game/server/logic/RollingLotLogic.h"
#include "game/server/logic/DojoLogic.h"
#include "game/server/logic/ActivityLogic.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

namespace {

std::int64_t deviceClockSeconds()
{
    // For -1 microsecond the formula gives -(1000000 / 1000000) = -1, where a plain division would
    // give 0. Exactly -1000000 also gives -1.
    std::int64_t micros = engine::Clock::getInstance()->systemMicroseconds();
    // Whole seconds, rounded down also before the epoch.
    return micros >= 0 ? micros / 1'000'000 : -((-micros + 999'999) / 1'000'000);
}

} // namespace

// The constructor is private, so std::make_unique cannot reach it and the object is made with new
// here.
std::unique_ptr<InsideServer> InsideServer::create(Settings settings)
{
    return std::unique_ptr<InsideServer>(new InsideServer(std::move(settings)));
}

// Members are built in the order the class declares them: settings, database and master data exist
// before the first logic module, but the calendar and the request state come after the last one. A
// logic constructor may keep the server pointer but must not use those later members through it.
InsideServer::InsideServer(Settings settings)
    : _settings(std::move(settings))
    , _playerDatabase(std::make_unique<ServerPlayerDatabase>())
    , _masterData(std::make_unique<ServerMasterDataManager>())
    , _commodityLogic(std::make_unique<CommodityLogic>(this))
    , _dinnerLogic(std::make_unique<DinnerLogic>(this))
    , _eventLogic(std::make_unique<EventLogic>(this))
    , _playerLogic(std::make_unique<PlayerLogic>(this))
    , _loginBonusLogic(std::make_unique<LoginBonusLogic>(this))
    , _mapPouchEventLogic(std::make_unique<MapPouchEventLogic>(this))
    , _playerBadgeLogic(std::make_unique<PlayerBadgeLogic>(this))
    , _playerMissionLogic(std::make_unique<PlayerMissionLogic>(this))
    , _playerQuroLogic(std::make_unique<PlayerQuroLogic>(this))
    , _profilePictureLogic(std::make_unique<ProfilePictureLogic>(this))
    , _stageLogic(std::make_unique<StageLogic>(this))
    , _rankingLogic(std::make_unique<RankingLogic>(this))
    , _titleLogic(std::make_unique<TitleLogic>(this))
    , _trialStageLogic(std::make_unique<TrialStageLogic>(this))
    , _tutorialLogic(std::make_unique<TutorialLogic>(this))
    , _boxGachaLogic(std::make_unique<BoxGachaLogic>(this))
    , _lotLogic(std::make_unique<LotLogic>(this))
    , _quroLogic(std::make_unique<QuroLogic>(this))
    , _rollingLotLogic(std::make_unique<RollingLotLogic>(this))
    , _dojoLogic(std::make_unique<DojoLogic>(this))
    , _activityLogic(std::make_unique<ActivityLogic>(this))
    , _dateTimeUtil(std::make_unique<DateTimeUtil>())
{
    // Key and folder are completed before loadPlayerData runs, because the save file is found and
    // read with them.
    if (_settings.saveKey.empty()) {
        engine::log("InsideServer: empty save key in the settings, using the default one");
        _settings.saveKey = kDefaultSaveKey;
    }
    // The folder must end in a slash, so "save" becomes "save/". An empty setting takes the
    // default folder.
    if (_settings.saveFolder.empty())
        _settings.saveFolder = defaultSaveFolder();
    else if (_settings.saveFolder.back() != '/')
        _settings.saveFolder += '/';
    // A failed load is only logged; the server still starts.
    if (_settings.masterLanguage != 0 && !_masterData->load(_settings.masterLanguage))
        engine::log("InsideServer: the master data of language %d could not be loaded", _settings.masterLanguage);
    initConditionTypeMap();
    (void)loadPlayerData();

    // A scheduler from the settings wins over the main loop's. With scheduleUpdate false,
    // _scheduler stays null, which also tells the destructor that there is nothing to unschedule.
    if (_settings.scheduleUpdate) {
        _scheduler = _settings.scheduler;
        if (!_scheduler)
            _scheduler = engine::MainLoopServices::mainScheduler();
        if (_scheduler)
            _scheduler->scheduleUpdate(this, 0, false);
        else
            engine::log("InsideServer: no scheduler; requests wait until update() is called");
    }
}

InsideServer::~InsideServer()
{
    // Comes first, so the scheduler holds no pointer to a server that is being taken apart.
    // Requests still queued are dropped without a call to their callbacks.
    if (_scheduler)
        _scheduler->unscheduleUpdate(this);
    clearPlayerData(true);
    _requestQueue.clear();
}

std::int32_t InsideServer::drawRandom()
{
    // The top 31 bits of one 32-bit draw: every value from 0 to 2147483647 equally often.
    return static_cast<std::int32_t>(engine::getLotRandomEngine()() >> 1);
}

bool InsideServer::reloadMasterData(std::int32_t language)
{
    return _masterData->load(language);
}

// The old tables are emptied before the parse, so text that fails to parse does not bring the
// former rows back.
bool InsideServer::loadMasterDataFromString(const std::string& text)
{
    _masterData->clear();
    return _masterData->parse(text);
}

const QuroMast* InsideServer::getMasterDataVersionKey() const
{
    return _masterData->getQuroMast(1);
}

void InsideServer::pushRequest(ServerRequest request)
{
    _requestQueue.push_back(std::move(request));
}

void InsideServer::update(float /*delta*/)
{
    processNextRequest();
}

void InsideServer::processNextRequest()
{
    if (_requestQueue.empty())
        return;
    // The request is moved out and erased from the queue before it is worked. Its callback may
    // therefore push new requests, which would otherwise disturb the vector while one of its
    // elements is in use.
    ServerRequest request = std::move(_requestQueue.front());
    _requestQueue.erase(_requestQueue.begin());
    processRequest(request);
}

void InsideServer::processRequest(const ServerRequest& request)
{
    ServerResponse response;
    response.data = answerRequest(request.url, request.body);
    // The transport cannot fail inside the process, so this is always true. Callers find errors in
    // the answer text, under systemResultCode.
    response.succeeded = true;
    if (request.callback)
        request.callback(response);
}

// Parses the body, returns the stored answer for an exact repeat, otherwise sets the request time,
// routes and adds the system fields. The new answer is then kept for the next comparison.
std::string InsideServer::answerRequest(std::string_view url, std::string_view body)
{
    rapidjson::Document requestDocument;
    rapidjson::Document answer(rapidjson::kObjectType);
    const std::int64_t deviceNow = deviceClockSeconds();

    // Iterative parsing: a deeply nested body must not exhaust the stack.
    requestDocument.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    // Only a JSON object that carries commSeq can be answered from the stored text; other bodies
    // are worked each time they come.
    const bool repeatable = !requestDocument.HasParseError() && requestDocument.IsObject()
        && requestDocument.HasMember("commSeq");
    // Returns before _now is set and before any handler runs, so the repeat neither moves the
    // server's time nor pays anything twice.
    if (repeatable && !_lastAnswer.empty() && url == _lastRequestUrl && body == _lastRequestBody)
        return _lastAnswer;
    // A body that is JSON but no object is as unusable as one that does not parse.
    if (requestDocument.HasParseError() || !requestDocument.IsObject()) {
        // No handler runs for such a body, and _now keeps the value of the request before it.
        answer.AddMember("systemResultCode", 10009, answer.GetAllocator());
    } else {
        // The client sends milliseconds: 1700000000999 becomes second 1700000000. A missing date,
        // or one that is not a 64-bit integer, falls back to the device clock read above. This
        // must be set before route, whose handlers take the time from getNow.
        auto clientDate = requestDocument.FindMember("clientDate");
        if (clientDate != requestDocument.MemberEnd() && clientDate->value.IsInt64())
            _now = clientDate->value.GetInt64() / 1000;
        else
            _now = deviceNow;
        route(requestDocument, answer, url);
    }
    addSystemStatus(requestDocument, answer);
    answer.AddMember("commResult", 0, answer.GetAllocator());

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    answer.Accept(writer);
    std::string text(buffer.GetString(), buffer.GetSize());
    // The url and body are views into the caller's memory, so they are copied into strings that
    // outlive this call.
    if (repeatable) {
        _lastRequestUrl = url;
        _lastRequestBody = body;
        _lastAnswer = text;
    } else {
        // An empty stored answer turns the repeat test off. If request A is followed by one
        // without commSeq, a second A is worked anew, because only the directly preceding request
        // counts.
        _lastAnswer.clear();
    }
    return text;
}

// Compares the end of the url, so host and prefix do not matter: "/v1/stage/start" matches
// "stage/start". The size test comes first because the subtraction would wrap around for a url
// shorter than the path. An empty path matches every url.
bool InsideServer::isPath(std::string_view url, std::string_view path)
{
    return url.size() >= path.size() && url.substr(url.size() - path.size()) == path;
}

void InsideServer::resetPlayerData(bool withAuth)
{
    _playerDatabase->reset(withAuth);
}

void InsideServer::clearPlayerData(bool withAuth)
{
    _playerDatabase->clear(withAuth);
}

std::int64_t InsideServer::getSaveDate() const
{
    return _playerDatabase->saveDate;
}

std::int64_t InsideServer::getICloudSaveDate() const
{
    return _playerDatabase->iCloudSaveDate;
}

std::int32_t InsideServer::getClearedStageId() const
{
    return _playerDatabase->player ? _playerDatabase->player->clearedStageId : 0;
}

// The save date is kept in milliseconds and the callback expects seconds. Without an installed
// callback nothing happens.
void InsideServer::backupToICloud()
{
    if (_iCloudBackup)
        _iCloudBackup(getSaveDate() / 1000);
}

// Changes only the live player record and does not write the save file. Without a record it does
// nothing.
void InsideServer::setTestPlayer()
{
    if (!_playerDatabase->player)
        return;
    _playerDatabase->player->playerId = "PL_12345TEST";
    _playerDatabase->player->userName = "ユーザ名テスト";
    _playerDatabase->player->pictureId = 2;
}

void InsideServer::printPlayerAuth() const
{
    if (!_playerDatabase->player)
        return;
    const ServerPlayerEntity& player = *_playerDatabase->player;
    std::printf("%s:%s:%d", player.playerId.c_str(), player.userName.c_str(), player.pictureId);
    // The text has no line break, so it is flushed by hand to appear at once.
    std::fflush(stdout);
}
