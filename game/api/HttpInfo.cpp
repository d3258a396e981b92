// The request pipeline and the answer checks of HttpInfo.
#include "game/api/HttpInfo.h"

#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCStringUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpException.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/json/CheckedJson.h"
#include "game/server/InsideServer.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <initializer_list>
#include <map>

namespace {

// Not owned: setInstance swaps the pointer without deleting anything, and the destructor resets it
// only when it names the object being destroyed.
HttpInfo* s_instance = nullptr;

// The default is a setting (setDefaultBaseUrl); the embedded server routes by path only.
std::string& defaultBaseUrl()
{
    static std::string url = "https://api.zq2.local";
    return url;
}

std::string& currentBaseUrl()
{
    // Copied from the default on first use. A later setDefaultBaseUrl leaves this copy alone, so
    // the address in use then changes only through setBaseUrl.
    static std::string url = defaultBaseUrl();
    return url;
}

const std::map<int32_t, std::string>& protocolTable()
{
    // Built once, on first use, by expanding each entry of HttpProtocols.inc to an id and path
    // pair. std::map keeps the first of two equal ids.
    static const std::map<int32_t, std::string> table = {
#define ZQ2_PROTOCOL(id, name, path) { id, path },
#include "game/api/HttpProtocols.inc"
#undef ZQ2_PROTOCOL
    };
    return table;
}

constexpr int32_t kDailyMissionTutorial = 180101;

bool isOneOf(int32_t value, std::initializer_list<int32_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

using httpinfo::state;

// Null when no client state is registered, so callers test the result before using it.
LoginState* loginState()
{
    ClientState* current = state();
    return current ? current->getLoginState() : nullptr;
}

// Wall-clock time for the sent and answered stamps. It can jump when the device time is changed,
// so the send spacing uses steadyMilliseconds instead.
int64_t deviceMilliseconds()
{
    return engine::Clock::getInstance()->systemMilliseconds();
}

std::string toCompactJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// --- Result-code table ------------------------------------------------------------------------

enum class ResultAction {
    Caller, // the requester's callback runs with the code
    LinkError, // stored as the link error, then the requester's callback runs
    Dialog, // a dialog, the request is dropped
    ReloadCraftMap, // no dialog; "event_reloadCraftMap"
    Message, // a plain message dialog that does nothing on close, no block
};

// Names what runClose does once the dialog is closed. A dialog that could not be opened counts as
// closed too, because openDialog then runs the close step itself.
enum class CloseAction { None, Title, Login, DeletePlayerThenLogin, LoginUnlessBoot };

// The kind, keys, withCode, blocks and close fields matter only for Dialog and Message rows;
// handleResultCode returns before reading them for the other actions, whose rows hold fillers.
struct ResultRow {
    ResultAction action;
    bool blocks;
    ApiDialog::Kind kind;
    const char* titleKey;
    const char* messageKey;
    bool withCode;
    CloseAction close;
};

// Both ends are inclusive, so { 80005, 80008 } covers four codes and a single code is written
// twice.
struct CodeRange {
    int32_t first;
    int32_t last;
    ResultRow row;
};

constexpr ResultRow kCallerRow { ResultAction::Caller, false, ApiDialog::Kind::Common, "", "", false,
    CloseAction::None };
constexpr ResultRow kLinkRow { ResultAction::LinkError, false, ApiDialog::Kind::Common, "", "", false,
    CloseAction::None };
constexpr ResultRow kLatestDataTitle { ResultAction::Dialog, true, ApiDialog::Kind::Common,
    "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true, CloseAction::Title };
constexpr ResultRow kLatestDataLogin { ResultAction::Dialog, true, ApiDialog::Kind::Common,
    "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true, CloseAction::Login };
constexpr ResultRow kLinkErrorRow { ResultAction::Dialog, true, ApiDialog::Kind::ErrorMessage, "LS_TEXT_LINK_ERROR",
    "LS_MSG_LINK_ERROR", false, CloseAction::Title };
constexpr ResultRow kUndefinedRow { ResultAction::Dialog, true, ApiDialog::Kind::Common, "LS_TEXT_ACQUIRE_LATEST_DATA",
    "LS_MSG_FORMAT_ERROR_UNDEFINED", true, CloseAction::Title };

// Codes not listed take kUndefinedRow (-1 and 980001 among them).
const CodeRange kResultCodes[] = {
    { 10015, 10017, kCallerRow },
    // The shop's own codes: changed prices, suspended shops and packs.
    { 10027, 10030, kCallerRow },
    { 10902, 10902, kCallerRow },
    { 11001, 11002, kCallerRow },
    { 11101, 11101, kCallerRow },
    { 11103, 11103, kCallerRow },
    { 12002, 12004, kCallerRow },
    { 12007, 12007, kCallerRow },
    { 17001, 17001, kCallerRow },
    { 18000, 18000, kCallerRow },
    { 50003, 50003, kCallerRow },
    { 50005, 50005, kCallerRow },
    { 50007, 50007, kCallerRow },
    { 50017, 50018, kCallerRow },
    { 70013, 70013, kCallerRow },
    { 80001, 80004, kLinkRow },
    { 80011, 80011, kLinkRow },
    { 80020, 80020, kLinkRow },
    { 10009, 10009,
        { ResultAction::Dialog, true, ApiDialog::Kind::ErrorMessage, "LS_TEXT_INVALID_REQUEST_VALUE",
            "LS_MSG_INVALID_REQUEST_VALUE", false, CloseAction::Title } },
    { 10022, 10022,
        { ResultAction::Dialog, true, ApiDialog::Kind::Common, "LS_TEXT_DELETED_PLAYER", "LS_MSG_DELETED_PLAYER", false,
            CloseAction::DeletePlayerThenLogin } },
    { 10101, 10101,
        { ResultAction::Dialog, true, ApiDialog::Kind::Common, "LS_TEXT_CLOVER_OVERFLOW", "LS_MSG_CLOVER_OVERFLOW",
            false, CloseAction::Login } },
    { 12031, 12031,
        { ResultAction::ReloadCraftMap, false, ApiDialog::Kind::Common, "", "", false, CloseAction::None } },
    { 60001, 60001,
        { ResultAction::Message, false, ApiDialog::Kind::Message, "LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL",
            "LS_MSG_ERROR_MOVIE_TOO_SHORT_INTERVAL", false, CloseAction::None } },
    { 80005, 80008, kLatestDataTitle },
    { 80009, 80010, kLinkErrorRow },
    { 80018, 80019, kLinkErrorRow },
    { 80021, 80021,
        { ResultAction::Dialog, true, ApiDialog::Kind::Common, "LS_TEXT_LINK_ERROR", "LS_MSG_LINK_DATA_ERROR", true,
            CloseAction::Title } },
    { 90002, 90002,
        { ResultAction::Dialog, true, ApiDialog::Kind::Common, "LS_TEXT_LOGIN_AUTHENTICATION", "LS_MSG_LOGIN_AGAIN",
            false, CloseAction::Title } },
    { 90003, 90003,
        { ResultAction::Dialog, true, ApiDialog::Kind::Common, "LS_TEXT_LOGIN", "LS_MSG_NO_OPERATION_FOR_LONG_TIME",
            false, CloseAction::LoginUnlessBoot } },
    { 90004, 90004, kLatestDataLogin },
    { 99001, 99002, kLatestDataLogin },
    { 99996, 99996, kLatestDataLogin },
    { 99999, 99999, kLatestDataLogin },
};

// Scans the table in order and returns the first range that holds the code: 80006 lies in 80005 to
// 80008 and gives kLatestDataTitle, while 80012 lies in none and gives kUndefinedRow. The
// reference names static data, so it outlives the request.
const ResultRow& findResultRow(int32_t code)
{
    for (const CodeRange& range : kResultCodes)
        if (code >= range.first && code <= range.last)
            return range.row;
    return kUndefinedRow;
}

// Runs after the request record is gone, so the boot flag comes in as a copied value.
void runClose(CloseAction action, bool bootRequest)
{
    ApiSessionHost* host = ClientState::sessionHost();
    switch (action) {
    case CloseAction::None:
        break;
    case CloseAction::Title:
        host->goToTitle();
        break;
    case CloseAction::Login:
        host->reloadPlayerDataWithLogin();
        break;
    case CloseAction::DeletePlayerThenLogin:
        // The key and the loaded player data are dropped before the login is started, so that the
        // reload begins without the deleted player.
        host->deleteUserKey();
        if (ClientState* current = state())
            current->releasePlayerData();
        host->reloadPlayerDataWithLogin();
        break;
    case CloseAction::LoginUnlessBoot:
        // NOTE: a lapsed session on a start-up request closes without a switch, so the block
        // stays until the start-up sequence goes to the title itself.
        if (!bootRequest)
            host->reloadPlayerDataWithLogin();
        break;
    }
}

// Protocols that read no common lists, and those that read only the penalty list.
bool readsCommonLists(int32_t protocol)
{
    return !isOneOf(protocol, { 1, 3, 4, 5, 6, 9, 82, 97, 159 });
}

// These ids are also among those readsCommonLists refuses, so checkAnswer skips the common lists
// for them and checkSystemStatus reads the penalty list in their place.
bool readsPenaltyOnly(int32_t protocol)
{
    return isOneOf(protocol, { 5, 6, 159 });
}

} // namespace

// --- Construction and registration ---------------------------------------------------------------

HttpInfo::HttpInfo(const Settings& settings)
{
    createServer(settings);
}

HttpInfo::HttpInfo()
{
    createServer(Settings {});
}

HttpInfo::~HttpInfo()
{
    // Drops the waiting requests without running their callbacks, and hides the loading overlays
    // they had shown.
    clearRequests();
    // The scheduler was handed this object for its update calls, so the registration has to end
    // before the object does.
    if (_deferredSend)
        unscheduleDeferredSend();
    if (s_instance == this)
        s_instance = nullptr;
}

void HttpInfo::createServer(const Settings& settings)
{
    InsideServer::Settings server;
    server.saveFolder = settings.serverSaveFolder;
    server.masterLanguage = settings.serverMasterLanguage;
    server.scheduleUpdate = settings.scheduleServer;
    _server = InsideServer::create(std::move(server));
}

HttpInfo* HttpInfo::getInstance()
{
    return s_instance;
}

// Returns the earlier instance so that a caller can put it back later; ownership of both stays
// with the caller.
HttpInfo* HttpInfo::setInstance(HttpInfo* instance)
{
    HttpInfo* previous = s_instance;
    s_instance = instance;
    return previous;
}

// --- Protocol table ------------------------------------------------------------------------------

std::string HttpInfo::getProtocolPath(const PROTOCOL& protocol)
{
    // Throws std::out_of_range for an id that is not in the table; findProtocolPath is the variant
    // that gives null instead.
    return protocolTable().at(static_cast<int32_t>(protocol));
}

const std::string* HttpInfo::findProtocolPath(int32_t protocol) noexcept
{
    const auto& table = protocolTable();
    const auto found = table.find(protocol);
    return found == table.end() ? nullptr : &found->second;
}

std::size_t HttpInfo::getProtocolCount()
{
    return protocolTable().size();
}

const std::string& HttpInfo::getDefaultBaseUrl()
{
    return defaultBaseUrl();
}

void HttpInfo::setDefaultBaseUrl(const std::string& url)
{
    defaultBaseUrl() = url;
}

const std::string& HttpInfo::getBaseUrl()
{
    return currentBaseUrl();
}

// Takes effect from the next send, which builds the full URL at that moment; a request already
// handed to the server keeps its old one.
void HttpInfo::setBaseUrl(const std::string& url)
{
    currentBaseUrl() = url;
}

// --- Pipeline ------------------------------------------------------------------------------------

int HttpInfo::commonRequestProc(
    const PROTOCOL& protocol, const Callback& callback, const Callback& bodyFiller, bool showLoading)
{
    auto data = std::make_unique<HttpData>();
    data->setProtocol(protocol);
    data->setCallback(callback);
    // The flag is set even without a presenter. Whoever ends the request looks the presenter up
    // again and hides the overlay only if there is one by then.
    if (showLoading) {
        if (ApiDialogPresenter* presenter = ClientState::dialogPresenter())
            presenter->showLoading();
        data->_showsLoading = true;
    }
    // The body must be filled before the request is queued, because addRequest may serialize and
    // hand it over at once.
    if (bodyFiller)
        bodyFiller(data.get());
    // Comes after the filler, so a boot flag set there is overwritten.
    data->setBootRequest(false);
    // Ownership passes to addRequest, which may have destroyed the record by the time it returns.
    addRequest(data.release());
    // The result is 0 even when addRequest refused the protocol; that failure shows up as a
    // callback with a null record.
    return 0;
}

// Takes ownership of the record in every case. The queue is first in, first out, and its front is
// the request being sent or answered.
void HttpInfo::addRequest(HttpData* raw)
{
    std::unique_ptr<HttpData> data(raw);
    if (!data)
        return;
    if (!findProtocolPath(data->getProtocol())) {
        engine::log("HttpInfo: refused a request of unknown protocol %d", data->getProtocol());
        if (data->_showsLoading)
            if (ApiDialogPresenter* presenter = ClientState::dialogPresenter())
                presenter->hideLoading();
        data->_showsLoading = false;
        // The callback is copied out so that the record can be destroyed before it runs. It
        // receives null here, so callbacks given to this class have to cope with a null record.
        Callback callback = data->_callback;
        data.reset();
        if (callback)
            callback(nullptr);
        return;
    }
    _queue.push_back(std::move(data));
    // While another request is in flight the new one just waits; the handling of that answer sends
    // the next.
    if (!_inFlight)
        send();
}

// Integer division drops the remainder: 1999 microseconds give 1 millisecond.
int64_t HttpInfo::steadyMilliseconds() const
{
    return engine::Clock::getInstance()->steadyMicroseconds() / 1000;
}

// Has the scheduler call update on each frame until unscheduleDeferredSend ends it.
void HttpInfo::scheduleDeferredSend()
{
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
}

void HttpInfo::unscheduleDeferredSend()
{
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

// Hands the front of the queue to the server, if nothing holds it back. The record stays at the
// front until finishFront removes it, so calling this again after a failed answer resends the same
// request.
void HttpInfo::send()
{
    if (_blocked || _inFlight || _deferredSend)
        return;
    // The end of the spacing is inclusive: with _spacingUntil at 5000, a call at 5000 is still
    // deferred and one at 5001 goes through. This runs before the empty check, so an empty queue
    // can be deferred too; the later send then finds nothing to do.
    if (_spacingUntil >= steadyMilliseconds()) {
        _deferredSend = true;
        scheduleDeferredSend();
        return;
    }
    if (_queue.empty())
        return;

    HttpData& data = *_queue.front();
    ApiSessionHost* host = ClientState::sessionHost();
    if (LoginState* login = loginState())
        login->lastRequestTime = host->getServerTime();
    data._sentAt = deviceMilliseconds();

    if (getBaseUrl().empty()) {
        // Set before the dialog is opened, since openDialog may run the close step immediately.
        // The request stays queued.
        _blocked = true;
        ApiDialog dialog;
        dialog.titleKey = "LS_TEXT_SERVER_INFO_REACQUIRE";
        dialog.messageKeys = { "LS_MSG_SERVER_INFO_CAN_NOT_ACQUIRE" };
        openDialog(dialog, [](int) { ClientState::sessionHost()->goToTitle(); });
        return;
    }

    // The envelope is written once per record. A resend keeps its body and sequence number: a
    // request numbered 7 goes out as 7 each time, and _commSeq does not advance.
    if (data._envelopePending) {
        ++_commSeq;
        rapidjson::Document& body = data.getRequest();
        auto& allocator = body.GetAllocator();
        body.AddMember("commSeq", _commSeq, allocator);
        body.AddMember("clientDate", static_cast<int64_t>(host->getServerTime()), allocator);
        body.AddMember("isOnline", host->hasServerTime() ? 1 : 0, allocator);
        // These three requests carry neither player id, token nor tutorial flag.
        if (!isOneOf(data.getProtocol(), { MASTER_GET_MASTER_VERSION, MASTER_GET_ALL_MASTER_DATA, LOGIN_LOGIN })) {
            const LoginState* login = loginState();
            const std::string playerId = login ? login->playerId : std::string();
            // Passing the allocator makes the value copy the text into the document; a plain
            // reference would dangle once the local string ends.
            body.AddMember("playerId", rapidjson::Value(playerId.c_str(), allocator), allocator);
            // NOTE: error reports go out without the session token.
            if (data.getProtocol() != REPORT_SEND_ERROR_REPORT) {
                const std::string token = login ? login->token : std::string();
                body.AddMember("token", rapidjson::Value(token.c_str(), allocator), allocator);
            }
            // A missing tutorial holder counts as not cleared and sends 0.
            const TutorialInfo* tutorials = TutorialInfo::getInstance();
            body.AddMember(
                "dailyMissionIsValid", tutorials && tutorials->isCleared(kDailyMissionTutorial) ? 1 : 0, allocator);
        }
        data._seqNo = _commSeq;
        data._envelopePending = false;
    }

    ServerRequest request;
    // The lookup result is dereferenced untested because addRequest lets no record without a path
    // into the queue.
    request.url = getBaseUrl() + *findProtocolPath(data.getProtocol());
    request.body = toCompactJson(data.getRequest());
    // Counts each handover, resends included; sendNextOrGiveUp compares it with kMaxSends.
    ++data._sendCount;

    // Tells apart handovers that share a tag. If request 7 is sent as handover 11 and again as 12,
    // both answers carry tag "7", but handleAnswer accepts only the one for 12. The counter is not
    // reset with _commSeq, so reused sequence numbers cannot be confused either.
    const uint64_t handover = ++_handoverCount;
    std::string tag = std::to_string(data._seqNo);
    request.callback = [this, handover, tag, url = request.url](
                           const ServerResponse& response) { handleAnswer(handover, tag, url, response); };
    // Both fields are set before the push, so an answer delivered from inside pushRequest would
    // already be recognized.
    _inFlight = true;
    _inFlightHandover = handover;
    _server->pushRequest(std::move(request));
}

// The scheduler's frame call, which waits until the spacing has passed, unregisters itself and
// then sends.
void HttpInfo::update(float)
{
    if (_deferredSend && _spacingUntil >= steadyMilliseconds())
        return;
    const bool wasDeferred = _deferredSend;
    // Must be cleared before send, which returns at once while a deferred send is pending.
    _deferredSend = false;
    unscheduleDeferredSend();
    if (wasDeferred)
        send();
}

// Empties the queue without running callbacks and restarts the sequence, so the next envelope gets
// number 1. The block and the spacing time are left as they are.
void HttpInfo::clearRequests()
{
    while (!_queue.empty()) {
        std::unique_ptr<HttpData> data = std::move(_queue.front());
        _queue.pop_front();
        if (data->_showsLoading)
            if (ApiDialogPresenter* presenter = ClientState::dialogPresenter())
                presenter->hideLoading();
    }
    _commSeq = 0;
    _inFlight = false;
    // The answer to a request already handed over no longer belongs to anything.
    _inFlightHandover = 0;
}

// --- Answer handling -----------------------------------------------------------------------------

void HttpInfo::handleAnswer(uint64_t handover, std::string tag, const std::string& url, ServerResponse response)
{
    // Drops answers that arrive after clearRequests, or that belong to an earlier handover than
    // the current one. Neither the hook nor the queue sees them.
    if (!_inFlight || handover != _inFlightHandover) {
        engine::log("HttpInfo: discarded the answer to a dropped request (%s)", url.c_str());
        return;
    }
    if (_answerHook)
        _answerHook(url, tag, response);
    httpReqCallBack(tag, url, response);
}

void HttpInfo::httpReqCallBack(const std::string& tag, const std::string& url, const ServerResponse& response)
{
    // Checks deep in the answer handling report by throwing, and this is where they turn into
    // dialogs. Only HttpException is caught; other exceptions pass through to the caller.
    try {
        checkAnswer(tag, url, response);
    } catch (const HttpException& exception) {
        handleException(exception);
    }
}

// Checks one answer in stages: tag, readability, commResult, system status, lists, result code,
// then the parsers. A stage that fails decides whether the front request is sent again, finished
// or left queued behind a dialog.
void HttpInfo::checkAnswer(const std::string& tag, const std::string& url, const ServerResponse& response)
{
    if (_queue.empty())
        throw HttpException(url, HttpException::NO_PENDING_REQUEST);
    HttpData& data = *_queue.front();
    // Thrown before _inFlight is cleared below, so requests added meanwhile only queue up.
    if (tag != std::to_string(data._seqNo))
        throw HttpException("seqNo=" + std::to_string(data._seqNo) + ", resTag=" + tag, HttpException::SEQ_ERROR);

    // The pause counts from the arrival of the answer, not from the send, and applies to resends
    // as well.
    _spacingUntil = steadyMilliseconds() + kSpacingMilliseconds;
    _inFlight = false;
    data._answeredAt = deviceMilliseconds();

    rapidjson::Document answer;
    answer.Parse(response.data.c_str(), response.data.size());
    // An answer such as [] parses but is no object, so it counts as unreadable too. The request
    // stays at the front and is sent again until kMaxSends is reached.
    if (!response.succeeded || answer.HasParseError() || !answer.IsObject()) {
        engine::log("HttpInfo: no readable answer to %s (send %d)", url.c_str(), data._sendCount);
        sendNextOrGiveUp();
        return;
    }

    if (checkedjson::hasInt(answer, "commResult")) {
        data._commResult = checkedjson::getInt(answer, "commResult");
        data._commOk = data._commResult == 0;
        // Only 1 and 2 stop the handling here. Another nonzero value leaves _commOk false and the
        // answer is still read.
        if (data._commResult == 1 || data._commResult == 2)
            throw HttpException("", HttpException::INVALID);
    }

    bool malformed = !checkSystemStatus(data, answer);
    const int32_t protocol = data.getProtocol();
    // The receive calls stand left of the || on purpose: each list is read even when an earlier
    // one was malformed. Written the other way round, the first failure would skip the rest.
    if (readsCommonLists(protocol))
        malformed = !receiveCommonLists(answer) || malformed;
    malformed = !receiveConfigList(answer) || malformed;
    malformed = !receiveMaintenancePlanList(answer) || malformed;

    // The record now points at this function's local document, so the callback has to run before
    // the function returns; finishFront does that.
    data.setResponse(answer);
    const int32_t code = data.getSystemResultCode();
    data._resultOk = code == 0;

    if (protocol == REPORT_SEND_ERROR_REPORT) {
        // No handler answers reports here; their failures open nothing and block nothing.
        if (code != 0 || malformed)
            engine::log("HttpInfo: the error report was not taken (%d)", code);
        finishFront(false);
        sendNextOrGiveUp();
        return;
    }

    // NOTE: the purchase steps after the payment end the purchase whatever the server answers: a
    // refusal must reach them, never the title.
    if (code != 0
        && isOneOf(protocol,
            { PLAYER_SEND_ADVERTISEMENT_ID, PURCHASE_VERIFY_PURCHASE_RECEIPT, PURCHASE_CANCEL_PURCHASE_TRANSACTION,
                PURCHASE_FAIL_PURCHASE_TRANSACTION, PURCHASE_DEFERRED_PURCHASE_TRANSACTION })
        && !malformed) {
        // The callback sees the result as OK but can still read the server's code through
        // getSystemResultCode.
        data._resultOk = true;
        finishFront(true);
        sendNextOrGiveUp();
        return;
    }
    // The parsers run only for code 0 with well-formed lists, so a refused or damaged answer never
    // reaches them.
    if (code == 0 && !malformed) {
        bool parsed = false;
        try {
            parsed = dispatchParsers(data, answer);
        } catch (const HttpException&) {
            // A parser's own failure (an unexpected link result) takes its dialog.
            throw;
        } catch (const std::exception& error) {
            engine::log("HttpInfo: the answer parser of protocol %d failed: %s", protocol, error.what());
        }
        // A parser that returned false and one that threw end the same way, as a malformed answer.
        malformed = !parsed;
    }
    if (malformed) {
        engine::log("HttpInfo: malformed answer to protocol %d", protocol);
        // The code -1 is not in the table and so selects kUndefinedRow. An answer with code 10015
        // and a broken list therefore opens that dialog instead of reaching the requester's
        // callback.
        data._systemResultCode = -1;
        handleResultCode(data);
        return;
    }
    if (code != 0) {
        handleResultCode(data);
        return;
    }
    // The callback runs before the next send, and a request it adds goes behind those already
    // waiting.
    finishFront(true);
    sendNextOrGiveUp();
}

// Returns false only when the penalty list is malformed, and throws for states that end normal
// handling. The order of the tests ranks them: with serverStatus 1 and clientUpdate 2, maintenance
// wins and clientUpdate is not even stored.
bool HttpInfo::checkSystemStatus(HttpData& data, const rapidjson::Value& answer)
{
    const rapidjson::Value* status = checkedjson::findObject(answer, "systemStatus");
    // Without the object there is nothing to check, and the penalty list is not read either.
    if (!status)
        return true;
    const int32_t protocol = data.getProtocol();
    LoginState* login = loginState();

    if (checkedjson::getInt(*status, "serverStatus", 0) == 1) {
        // A commResult of 0 may already have set this to true, so it is taken back before the
        // throw.
        data._commOk = false;
        throw HttpException(checkedjson::getString(*status, "statusMessage"), HttpException::SERVER_MAINTENANCE);
    }
    if (checkedjson::hasInt(*status, "clientUpdate")) {
        // Stored before the test below, so the login state holds the value even when 2 leads to
        // the throw.
        const int32_t clientUpdate = checkedjson::getInt(*status, "clientUpdate");
        if (login)
            login->clientUpdate = clientUpdate;
        if (clientUpdate == 2) {
            data._commOk = false;
            throw HttpException("", HttpException::CLIENT_UPDATE);
        }
    }
    if (checkedjson::getInt(*status, "masterDataUpdate", 0) == 1) {
        data._commOk = false;
        // A master update during a data link takes its own dialog. The link is finished and its
        // file removed first, so the next master update without a new file is treated as an
        // ordinary one.
        if (PlayerData::existsLinkingFile()) {
            if (ClientState* current = state())
                current->getPlayerData()->finishLinking();
            PlayerData::removeLinkingFile();
            throw HttpException("LS_MSG_ACQUIRE_LATEST_GAME_DATA", HttpException::DATA_LINK_ERROR);
        }
        throw HttpException("LS_MSG_GAME_DATA_UPDATED", HttpException::MASTER_UPDATE);
    }

    bool wellFormed = true;
    if (readsPenaltyOnly(protocol))
        wellFormed = receivePenaltyList(answer);

    // A value of 1 only shows a notice; the answer is processed on, and nothing is blocked.
    if (protocol == MASTER_GET_MASTER_VERSION && checkedjson::getInt(*status, "clientUpdate", 0) == 1) {
        ApiDialog notice;
        notice.kind = ApiDialog::Kind::Message;
        notice.type = 1;
        notice.titleKey = "LS_TEXT_UPDATE";
        notice.messageKeys = { "LS_MSG_APPLICATION_RELEASE" };
        notice.fallbackResult = 1;
        // The store page address is empty in this edition, so OK opens nothing.
        openDialog(notice, [](int) {});
    } else if (!isOneOf(protocol, { 1, 2, 3, 4, 5, 6, 9, 82, 97, 159 })
        && checkedjson::hasInt(*status, "stopInviteFlg")) {
        // Only 1 turns invitations off and any other integer turns them on; an answer without the
        // flag leaves the earlier setting.
        if (login)
            login->inviteEnabled = checkedjson::getInt(*status, "stopInviteFlg") != 1;
    }
    return wellFormed;
}

// Looks the code up and either ends the request through its callback or drops it without one, with
// an event or a dialog. The record must still be the front of the queue on entry.
void HttpInfo::handleResultCode(HttpData& data)
{
    const int32_t code = data.getSystemResultCode();
    const ResultRow& row = findResultRow(code);
    switch (row.action) {
    case ResultAction::Caller:
        data._resultOk = true;
        finishFront(true);
        sendNextOrGiveUp();
        return;
    case ResultAction::LinkError:
        data._resultOk = true;
        // Stored before finishFront so that the requester's callback can already read it.
        if (LoginState* login = loginState())
            login->linkErrorCode = code;
        finishFront(true);
        sendNextOrGiveUp();
        return;
    case ResultAction::ReloadCraftMap:
        // The callback is skipped; listeners of the event react instead, before the next request
        // is sent.
        finishFront(false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_reloadCraftMap");
        sendNextOrGiveUp();
        return;
    case ResultAction::Message:
    case ResultAction::Dialog:
        break;
    }

    // Copied now because finishFront below destroys the record that data refers to.
    const bool bootRequest = data.isBootRequest();
    ApiDialog dialog;
    dialog.kind = row.kind;
    dialog.titleKey = row.titleKey;
    dialog.messageKeys = { row.messageKey };
    // Matches CloseAction::LoginUnlessBoot: the second text appears just when closing will start
    // the login.
    if (code == 90003 && !bootRequest)
        dialog.messageKeys.push_back("LS_MSG_ACQUIRE_GAME_INFO");
    if (row.withCode)
        dialog.intArgument = code;
    finishFront(false);
    // Has to precede openDialog, which may close at once and run the close step; set afterwards,
    // the block would undo whatever that step released.
    if (row.blocks)
        _blocked = true;
    const CloseAction close = row.close;
    openDialog(dialog, [close, bootRequest](int) { runClose(close, bootRequest); });
    // For a blocking row the send returns at once and the queue waits. For 60001, which does not
    // block, the next request goes out while the message is still open.
    sendNextOrGiveUp();
}

// Turns a failure into a dialog. Apart from error reports, the failed request is not removed, so
// it can be sent again from the front of the queue.
void HttpInfo::handleException(const HttpException& exception)
{
    const HttpException::ErrCode code = exception.getCode();
    if (code == HttpException::NO_PENDING_REQUEST) {
        engine::log("HttpInfo: an answer came with nothing pending (%s)", exception.getMessage().c_str());
        return;
    }
    // A failing error report is dropped quietly; opening a dialog for it could lead to another
    // report.
    if (!_queue.empty() && _queue.front()->getProtocol() == REPORT_SEND_ERROR_REPORT) {
        engine::log("HttpInfo: dropped an error report after failure %d", static_cast<int>(code));
        // A sequence error arrives here with the flag still set, and send would then do nothing.
        _inFlight = false;
        finishFront(false);
        // Called directly because sendNextOrGiveUp can throw, and this code already runs outside
        // the try block of httpReqCallBack.
        send();
        return;
    }

    ApiDialog dialog;
    std::function<void(int)> onClose;
    // Dialogs that end in the title or login screen block the queue while they are open.
    bool blocks = true;
    // A copy, because the close steps that capture it can run long after the exception object is
    // gone.
    const std::string message = exception.getMessage();
    switch (code) {
    case HttpException::INVALID:
        dialog.titleKey = "LS_TEXT_ERROR_CODE_INVALID";
        dialog.messageKeys = { "LS_MSG_ERROR_CODE_INVALID" };
        // The report is queued after goToTitle, so a clearing of the queue within that call cannot
        // drop it. While the queue is blocked it simply waits.
        onClose = [this](int) {
            ClientState::sessionHost()->goToTitle();
            reqSendErrorReport("[HttpException::ErrCode::INVALID]", {});
        };
        break;
    case HttpException::SERVER_MAINTENANCE:
        blocks = false;
        dialog.kind = ApiDialog::Kind::Maintenance;
        // Without a window the result is 1, which goes to the title; a fallback that resent would
        // repeat the request against a server in maintenance.
        dialog.fallbackResult = 1;
        onClose = [this](int result) {
            if (result == 1)
                ClientState::sessionHost()->goToTitle();
            else
                send();
        };
        break;
    case HttpException::CLIENT_UPDATE:
        dialog.kind = ApiDialog::Kind::Update;
        onClose = [](int) { ClientState::sessionHost()->goToTitle(); };
        break;
    case HttpException::MASTER_UPDATE:
        dialog.titleKey = "LS_MSG_MASTER_UPDATE";
        dialog.messageKeys = { message };
        onClose = [this](int) {
            ClientState::sessionHost()->goToTitle();
            reqSendErrorReport("[HttpException::ErrCode::MASTER_UPDATE]", {});
        };
        break;
    case HttpException::NETWORK_ERROR:
        blocks = false;
        dialog.titleKey = "LS_TEXT_NETWORK_ERROR";
        dialog.messageKeys = { "LS_MSG_NETWORK_ERROR" };
        // Sends directly, past the kMaxSends test, so each closing allows one more try. If that
        // fails too, the count is still at or above the limit and the dialog opens again.
        onClose = [this](int) { send(); };
        break;
    case HttpException::SEQ_ERROR:
        // The in-flight flag stays set as well: nothing goes out until the switch clears it.
        dialog.titleKey = "LS_MSG_SEQ_ERROR";
        onClose = [this, message](int) {
            ClientState::sessionHost()->goToTitle();
            reqSendErrorReport("[HttpException::ErrCode::SEQ_ERROR] " + message, {});
        };
        break;
    case HttpException::DATA_LINK_ERROR:
        dialog.kind = ApiDialog::Kind::Message;
        dialog.titleKey = "LS_TEXT_DATA_LINK_ERROR";
        dialog.messageKeys = { "LS_MSG_DATA_LINK_ERROR" };
        onClose = [](int) { ClientState::sessionHost()->goToTitle(); };
        break;
    case HttpException::NO_PENDING_REQUEST:
        return;
    }
    if (blocks)
        _blocked = true;
    openDialog(dialog, std::move(onClose));
}

// Removes the front request, hides its overlay and runs the callback if asked. An empty queue is
// left alone.
void HttpInfo::finishFront(bool callBack)
{
    if (_queue.empty())
        return;
    // Moved out before the callback runs, so the callback can add or clear requests without
    // touching its own record, which is destroyed when this function returns.
    std::unique_ptr<HttpData> data = std::move(_queue.front());
    _queue.pop_front();
    if (data->_showsLoading)
        if (ApiDialogPresenter* presenter = ClientState::dialogPresenter())
            presenter->hideLoading();
    data->_showsLoading = false;
    if (callBack)
        data->invokeCallback();
}

// A fresh request has a send count of 0 and goes straight to send. One that has used up its sends
// is dropped if it is an error report; otherwise the throw leaves it at the front for the network
// dialog.
void HttpInfo::sendNextOrGiveUp()
{
    while (!_queue.empty() && _queue.front()->getSendCount() >= kMaxSends) {
        if (_queue.front()->getProtocol() != REPORT_SEND_ERROR_REPORT)
            throw HttpException("", HttpException::NETWORK_ERROR);
        engine::log("HttpInfo: gave up an error report after %d sends", kMaxSends);
        finishFront(false);
    }
    if (!_queue.empty())
        send();
}

void HttpInfo::openDialog(const ApiDialog& dialog, std::function<void(int)> onClose)
{
    ApiDialogPresenter* presenter = ClientState::dialogPresenter();
    // The close step is passed without a move because it is still needed below when the presenter
    // refuses the dialog.
    if (presenter && presenter->open(dialog, onClose))
        return;
    engine::log("HttpInfo: no window for the dialog \"%s\"; closing it at once", dialog.titleKey.c_str());
    // Stands in for the user's choice so that a missing window cannot leave the flow waiting for a
    // close.
    if (onClose)
        onClose(dialog.fallbackResult);
}

// --- Error report --------------------------------------------------------------------------------

void HttpInfo::reqSendErrorReport(const std::string& message, const Callback& callback)
{
    auto data = std::make_unique<HttpData>();
    data->setProtocol(REPORT_SEND_ERROR_REPORT);
    data->setCallback(callback);
    // With client version 1.2 and build 34, the text sent starts with [1.2.34], followed by the
    // message.
    const std::string version = engine::formatString("%s.%d", kClientVersion, kBuildNumber);
    const std::string errorInfo = engine::formatString("[%s] %s", version.c_str(), message.c_str());
    const LoginState* login = loginState();
    const std::string playerId = login ? login->playerId : std::string();
    rapidjson::Document& body = data->getRequest();
    auto& allocator = body.GetAllocator();
    // NOTE: the user key is a credential; reports carry it empty.
    body.AddMember("userKey", "", allocator);
    body.AddMember("playerId", rapidjson::Value(playerId.c_str(), allocator), allocator);
    body.AddMember("errorInfo", rapidjson::Value(errorInfo.c_str(), allocator), allocator);
    data->setBootRequest(true);
    // Reports take the ordinary queue: they wait behind earlier requests and for as long as the
    // queue is blocked.
    addRequest(data.release());
}
