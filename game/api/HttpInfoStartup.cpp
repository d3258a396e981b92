// Start-up, banner and account protocols: their builders, their answer parsers and the dispatch
// of answers to the protocols' parsers.
#include "game/api/HttpInfo.h"

#include "engine/core/CCLog.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/ClientMasterIngest.h"
#include "game/api/ClientState.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/LoginState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"

using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpjson::addInt;
using httpjson::addString;

namespace {

// Nothing is cached: each call asks the session host again. The host is used unconditionally, so
// one has to be in place before a builder that sends the language runs.
int32_t langId()
{
    return ClientState::sessionHost()->getLangId();
}

// Gives null as long as there is no ClientState, so callers test the result before they use it.
LoginState* loginState()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getLoginState() : nullptr;
}

// Takes a pointer to member so that one null check serves several string fields of LoginState.
// Without a login state the result is an empty string, so the caller can add the member to a body
// either way.
std::string loginValue(std::string LoginState::*member)
{
    const LoginState* login = loginState();
    return login ? login->*member : std::string();
}

// Null without a ClientState. The login builders then send the provider id "NONE" and an empty
// provider token instead of the player's own.
PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getPlayerData() : nullptr;
}

// A request the start-up builders queue themselves, marked as a start-up request.
std::unique_ptr<HttpData> bootRequest(int32_t protocol, const HttpInfo::Callback& callback)
{
    // The unique_ptr owns the request while a builder fills it. The builder gives it up with
    // release() in the call to addRequest, and must not touch the request or its body after that.
    auto data = std::make_unique<HttpData>();
    data->setProtocol(protocol);
    data->setCallback(callback);
    data->setBootRequest(true);
    return data;
}

} // namespace

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqGetInfoBannerList(const Callback& callback)
{
    // Unlike the other banner request, this one passes true as the last argument of
    // commonRequestProc. Keep the two apart when merging the builders.
    commonRequestProc(
        NEWS_GET_INFO_BANNER_LIST, callback, [](HttpData* data) { addInt(data->getRequest(), "langId", langId()); },
        true);
}

void HttpInfo::reqGetRecommendBannerList(const Callback& callback)
{
    commonRequestProc(
        NEWS_GET_RECOMMEND_BANNER_LIST, callback,
        [](HttpData* data) { addInt(data->getRequest(), "langId", langId()); }, false);
}

void HttpInfo::reqGetMasterVersion(const Callback& callback)
{
    // This request gets no members of its own, so it is built and handed over in one expression.
    // The release() keeps the temporary unique_ptr from deleting the request at the end of the
    // statement.
    addRequest(bootRequest(MASTER_GET_MASTER_VERSION, callback).release());
}

// Brings the whole master data in the given language. The answer goes to ingestClientMasterData,
// and the version found there is later held in LoginState::masterVersion.
void HttpInfo::reqGetAllMasterData(const Callback& callback)
{
    // Kept in a named variable because the body has to be filled before ownership passes to
    // addRequest.
    auto data = bootRequest(MASTER_GET_ALL_MASTER_DATA, callback);
    addInt(data->getRequest(), "langId", langId());
    addRequest(data.release());
}

void HttpInfo::reqGetServerUrl(const Callback& callback, const std::string& clientVersion, int32_t osType)
{
    // An earlier answer may have moved the base URL to another server. Going back to the default
    // has to come before the request is queued, so that the question about the server is not put
    // to the server named last time.
    setBaseUrl(getDefaultBaseUrl());
    // The resource URL of an earlier answer is dropped too. receiveGetServerUrl sets a new one
    // only if the answer carries a non-empty one.
    GameInfo::setResourceUrl("");
    auto data = bootRequest(LOGIN_GET_SERVER_URL, callback);
    addString(data->getRequest(), "clientVersion", clientVersion);
    addInt(data->getRequest(), "osType", osType);
    addRequest(data.release());
}

// Common body of reqLogin and reqLoginForce. It reads the user key first, and either queues one
// start-up request or, if the key cannot be read, shows an error dialog and queues nothing. The
// protocol also decides whether the provider members are sent.
void HttpInfo::addLoginRequest(int32_t protocol, const Callback& callback, const std::string& clientVersion,
    const std::string& masterVersion, int32_t osType)
{
    // Only an optional without a value counts as unreadable. A key that is present but empty
    // passes the test and is sent as it is.
    const std::optional<std::string> userKey = ClientState::sessionHost()->loadUserKey();
    if (!userKey) {
        engine::log("HttpInfo: the user key cannot be read; the login is not sent");
        // The callback is not called on this path. Control goes on through the dialog instead:
        // whichever value its handler gets, it leads back to the title.
        ApiDialog dialog;
        dialog.kind = ApiDialog::Kind::ErrorMessage;
        dialog.titleKey = "LS_TEXT_LOGIN_ERROR";
        dialog.messageKeys = { "LS_MSG_LOGIN_ERROR" };
        openDialog(dialog, [](int) { ClientState::sessionHost()->goToTitle(); });
        return;
    }
    auto data = bootRequest(protocol, callback);
    // A reference into the request that data owns, so it is good only until the release() at the
    // end.
    rapidjson::Document& body = data->getRequest();
    addString(body, "clientVersion", clientVersion);
    addString(body, "masterVersion", masterVersion);
    addInt(body, "osType", osType);
    addString(body, "userKey", *userKey);
    // Only the ordinary login names the provider account. A forced login leaves out both members
    // rather than sending them empty.
    if (protocol == LOGIN_LOGIN) {
        // The fallbacks keep the body's shape the same when there is no player data: both members
        // are present, with "NONE" as the id and an empty token.
        PlayerData* player = playerData();
        addString(body, "providerId", player ? player->getProviderId() : std::string("NONE"));
        addString(body, "providerToken", player ? player->getProviderToken() : std::string());
    }
    // Both codes are sent by either login protocol. With no login state they go out as empty
    // strings, not as missing members.
    addString(body, "eventCode", loginValue(&LoginState::eventCode));
    addString(body, "friendCode", loginValue(&LoginState::friendCode));
    addRequest(data.release());
}

void HttpInfo::reqLogin(
    const Callback& callback, const std::string& clientVersion, const std::string& masterVersion, int32_t osType)
{
    addLoginRequest(LOGIN_LOGIN, callback, clientVersion, masterVersion, osType);
}

// Takes the same arguments as reqLogin. The protocol passed on is the only difference, and it
// makes addLoginRequest skip the provider id and token.
void HttpInfo::reqLoginForce(
    const Callback& callback, const std::string& clientVersion, const std::string& masterVersion, int32_t osType)
{
    addLoginRequest(LOGIN_LOGIN_FORCE, callback, clientVersion, masterVersion, osType);
}

// The answer is dispatched to receiveRefreshToken, so it has to bring a player id and a token, and
// these replace the ones held until then.
void HttpInfo::reqDeleteAccount(const Callback& callback)
{
    commonRequestProc(
        LOGIN_DELETE_ACCOUNT, callback,
        [](HttpData* data) {
            // If the key cannot be read, the fallback value is sent and the request still goes
            // out, whereas addLoginRequest stops in that case.
            addString(data->getRequest(), "userKey", ClientState::sessionHost()->loadUserKey().value_or(""));
        },
        true);
}

// dispatchProtocolParsers has no row for this protocol. Its answer therefore passes through the
// default case, and dispatchParsers goes on to the mission progress.
void HttpInfo::reqMakePlayerData(const Callback& callback)
{
    addRequest(bootRequest(PLAYER_MAKE_PLAYER_DATA, callback).release());
}

// Sends the versions, the user key and the provider account much as the ordinary login does, but
// no event or friend code. It is queued through commonRequestProc and is not marked as a start-up
// request by bootRequest.
void HttpInfo::reqRefreshToken(
    const Callback& callback, const std::string& clientVersion, const std::string& masterVersion, int32_t osType)
{
    // The lambda captures the two version strings and the OS type by value, so it does not depend
    // on the caller's arguments still being alive when it runs.
    commonRequestProc(
        LOGIN_REFRESH_TOKEN, callback,
        [clientVersion, masterVersion, osType](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addString(body, "clientVersion", clientVersion);
            addString(body, "masterVersion", masterVersion);
            addInt(body, "osType", osType);
            // The key and the provider data are read when the lambda runs, not captured beforehand
            // like the versions. A key that cannot be read does not stop the request.
            addString(body, "userKey", ClientState::sessionHost()->loadUserKey().value_or(""));
            PlayerData* player = playerData();
            addString(body, "providerId", player ? player->getProviderId() : std::string("NONE"));
            addString(body, "providerToken", player ? player->getProviderToken() : std::string());
        },
        true);
}

// --- Parsers -------------------------------------------------------------------------------------

bool HttpInfo::receiveGetInfoBannerList(const rapidjson::Value& answer)
{
    // Both lists are read into locals first and stored only when both are good. An unreadable
    // adminMessageList therefore leaves the stored banners as they were, although the banners
    // themselves were read.
    std::vector<InfoBanner> banners;
    std::vector<AdminMessage> messages;
    bool bannersPresent = false;
    bool messagesPresent = false;
    // A banner without langId or bannerType is accepted with 0 in that field. The dates and the
    // three URLs are required in each row.
    if (!readList(answer, "infoBannerList", banners, bannersPresent, [](const rapidjson::Value& e, InfoBanner& r) {
            return required(e, "infoBannerNo", r.infoBannerNo) && optional(e, "langId", r.langId, 0)
                && required(e, "bannerUrl", r.bannerUrl) && optional<std::string>(e, "bannerText", r.bannerText, "")
                && required(e, "popUpUrl", r.popUpUrl) && required(e, "linkUrl", r.linkUrl)
                && required(e, "indexStartDate", r.indexStartDate) && required(e, "indexEndDate", r.indexEndDate)
                && required(e, "popUpStartDate", r.popUpStartDate) && required(e, "popUpEndDate", r.popUpEndDate)
                && optional(e, "bannerType", r.bannerType, 0);
        }))
        return false;
    // The two present flags only satisfy readList. They are not looked at afterwards, so a
    // successful read replaces the stored lists even when the new ones are empty.
    if (!readList(
            answer, "adminMessageList", messages, messagesPresent, [](const rapidjson::Value& e, AdminMessage& r) {
                return required(e, "messageGroupSeq", r.messageGroupSeq) && required(e, "langId", r.langId)
                    && required(e, "bannerText", r.bannerText) && required(e, "messageText", r.messageText)
                    && required(e, "startDate", r.startDate) && required(e, "endDate", r.endDate);
            }))
        return false;
    // The answer was well formed, so a missing store is no parse error: the rows are dropped and
    // the answer still counts as read.
    NoticeInfo* notices = NoticeInfo::getInstance();
    if (!notices)
        return true;
    // Cleared before the rows are added, so that asking for the list again replaces the banners
    // instead of piling up copies.
    notices->clearInfoBanners();
    for (const auto& banner : banners)
        notices->addInfoBanner(banner);
    notices->clearAdminMessages();
    for (const auto& message : messages)
        notices->addAdminMessage(message);
    return true;
}

bool HttpInfo::receiveGetRecommendBannerList(const rapidjson::Value& answer)
{
    // Works like the info banner parser, reading into a local list before the store is touched,
    // but here langId is required in each row and a row without it makes the read fail.
    std::vector<RecommendBanner> banners;
    bool present = false;
    if (!readList(answer, "recommendBannerList", banners, present, [](const rapidjson::Value& e, RecommendBanner& r) {
            return required(e, "recommendBannerNo", r.recommendBannerNo) && required(e, "langId", r.langId)
                && required(e, "bannerUrl", r.bannerUrl) && required(e, "linkUrl", r.linkUrl)
                && required(e, "indexStartDate", r.indexStartDate) && required(e, "indexEndDate", r.indexEndDate);
        }))
        return false;
    NoticeInfo* notices = NoticeInfo::getInstance();
    if (!notices)
        return true;
    // Only the recommend banners are replaced; the info banners and admin messages have their own
    // lists and stay.
    notices->clearRecommendBanners();
    for (const auto& banner : banners)
        notices->addRecommendBanner(banner);
    return true;
}

// Reads the start-up settings into locals, then sets up the store, moves the URLs and, last of
// all, offers an update if the login state asks for one. A read error returns before any of these
// effects.
bool HttpInfo::receiveGetServerUrl(const rapidjson::Value& answer)
{
    std::string serverUrl;
    std::string resourceUrl;
    std::string tapjoyPlacement;
    // readList fills one row object per array element, so the single id is wrapped in a struct and
    // unwrapped into plain strings below.
    struct Product {
        std::string id;
    };
    std::vector<Product> products;
    bool present = false;
    if (!optional<std::string>(answer, "serverUrl", serverUrl, "")
        || !optional<std::string>(answer, "resourceUrl", resourceUrl, "")
        || !optional<std::string>(answer, "tapjoyPlacement", tapjoyPlacement, "")
        || !readList(answer, "productIdList", products, present,
            [](const rapidjson::Value& e, Product& r) { return required(e, "productId", r.id); }))
        return false;
    std::vector<std::string> productIds;
    for (const Product& product : products)
        productIds.push_back(product.id);
    // Called for each answer that could be read, also when the product list is empty.
    ClientState::sessionHost()->setUpStoreProducts(productIds);
    // An empty URL means no change: the base URL stays at the default that reqGetServerUrl set
    // before asking.
    if (!serverUrl.empty())
        setBaseUrl(serverUrl);
    if (!resourceUrl.empty())
        GameInfo::setResourceUrl(resourceUrl);
    // The status was read before this parser; a forced update (2) never reaches it.
    if (const LoginState* login = loginState(); login != nullptr && login->clientUpdate == 1)
        ClientState::sessionHost()->offerOptionalUpdate();
    return true;
}

// Takes the whole HttpData and not just the answer, because the system result code is stored along
// with the login. It also sees the response pointer itself, and a missing response counts as a
// failed parse.
bool HttpInfo::receiveLogin(const HttpData& data)
{
    const rapidjson::Value* answer = data.getResponse();
    if (!answer)
        return false;
    std::string playerId;
    std::string token;
    std::string userKey;
    std::string bannerUrl;
    int32_t eventStatus = 0;
    std::vector<LoginEventReward> rewards;
    bool present = false;
    // Player id, token and user key are all needed for a session, so the lack of one fails the
    // parse before the state is changed.
    if (!required(*answer, "playerId", playerId) || !required(*answer, "token", token)
        || !required(*answer, "userKey", userKey) || !optional<std::string>(*answer, "bannerUrl", bannerUrl, "")
        || !optional(*answer, "eventStatus", eventStatus, 0)
        || !readList(*answer, "eventRewardList", rewards, present, [](const rapidjson::Value& e, LoginEventReward& r) {
               return required(e, "commodityId", r.commodityId) && required(e, "paramId", r.paramId)
                   && required(e, "amount", r.amount);
           }))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    LoginState& login = *state->getLoginState();
    // Kept in the login state because the code belongs to the HttpData and is not among the
    // members read from the answer.
    login.loginResultCode = data.getSystemResultCode();
    state->setPlayerId(playerId);
    login.token = token;
    ApiSessionHost* host = state->getSessionHost();
    // A key store that cannot be read still takes the new key.
    const std::optional<std::string> stored = host->loadUserKey();
    // Writes only when needed. With "A" stored and "A" in the answer nothing is saved; with "A"
    // stored and "B" in the answer, "B" is saved. A failed save is logged and does not fail the
    // login, whose token is already set.
    if ((!stored || *stored != userKey) && !host->saveUserKey(userKey))
        engine::log("HttpInfo: the user key from the login could not be stored");
    login.bannerUrl = bannerUrl;
    // Status and rewards are kept as a pair from the first login with a non-zero status. Held 0
    // and received 2 stores 2 with its rewards; a later login with status 0 then leaves both
    // alone. While the held status is 0, each login overwrites both.
    if (login.eventStatus == 0) {
        login.eventStatus = eventStatus;
        login.eventRewards = rewards;
    }
    return true;
}

// Also reads the answer to the account deletion. It replaces the player id and token and updates
// the otomo quro mission, but touches neither the stored user key nor the event status that
// receiveLogin keeps.
bool HttpInfo::receiveRefreshToken(const rapidjson::Value& answer)
{
    std::string playerId;
    std::string token;
    int64_t missionEndDate = 0;
    int32_t missionId = 0;
    int32_t currentCount = 0;
    // optional() gives 0 both for a missing date and for a date of 0, so presence is looked up
    // separately.
    const bool hasEndDate = checkedjson::findMember(answer, "otomoQuroMissionEndDate") != nullptr;
    if (!required(answer, "playerId", playerId) || !required(answer, "token", token)
        || !optional<int64_t>(answer, "otomoQuroMissionEndDate", missionEndDate, 0)
        || !optional(answer, "otomoQuroMissionId", missionId, 0) || !optional(answer, "currentCount", currentCount, 0))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    state->setPlayerId(playerId);
    state->getLoginState()->token = token;
    QuroInfo* quros = state->getQuroInfo();
    // A missing end date keeps the old one. The mission id and count have no such test, so an
    // answer without them sets both to 0.
    if (hasEndDate)
        quros->setOtomoQuroMissionEndDate(missionEndDate);
    quros->setOtomoQuroMissionId(missionId);
    quros->setOtomoQuroMissionCount(currentCount);
    return true;
}

// --- Dispatch ------------------------------------------------------------------------------------

bool HttpInfo::dispatchParsers(HttpData& data, const rapidjson::Value& answer)
{
    // The mission progress readers follow the protocol's own, for every protocol.
    return dispatchProtocolParsers(data, answer) && receiveMissionProgress(answer);
}

// Chooses the parsers by protocol. Where a row chains several with &&, they run from left to right
// and the first false ends the row; what earlier parsers have stored by then stays. A false result
// also keeps dispatchParsers from reading the mission progress.
bool HttpInfo::dispatchProtocolParsers(HttpData& data, const rapidjson::Value& answer)
{
    // Protocols whose parsers come with their feature groups have no row here yet.
    switch (data.getProtocol()) {
    case NEWS_GET_INFO_BANNER_LIST:
        return receiveGetInfoBannerList(answer);
    case NEWS_GET_RECOMMEND_BANNER_LIST:
        return receiveGetRecommendBannerList(answer);
    case MASTER_GET_ALL_MASTER_DATA: {
        // Without a ClientState there is nowhere to put the master data, so the answer is skipped
        // unread and counts as a success.
        ClientState* state = ClientState::getInstance();
        if (!state)
            return true;
        std::string version;
        // The version is stored only after the data went in. A failed ingest thus leaves the old
        // masterVersion, and the next login does not claim data that was not taken over.
        if (!ingestClientMasterData(*state, answer, version))
            return false;
        state->getLoginState()->masterVersion = version;
        return true;
    }
    case LOGIN_GET_SERVER_URL:
        return receiveGetServerUrl(answer);
    // Both logins share a parser, which gets the whole request object for the sake of the result
    // code.
    case LOGIN_LOGIN:
    case LOGIN_LOGIN_FORCE:
        return receiveLogin(data);
    case LOGIN_DELETE_ACCOUNT:
    case LOGIN_REFRESH_TOKEN:
        return receiveRefreshToken(answer);
    case PLAYER_GET_PLAYER_ALL_DATA:
        return receiveGetPlayerAllData(data);
    case PLAYER_GET_PLAYER_EVENT_INFO:
        return receiveGetPlayerEventInfo(answer);
    case PLAYER_GET_EVENT_ALL_AREA_MISSION_PROGRESS:
        return receiveEventAllAreaMissionData(answer);
    // A normal stage result also moves both quro missions on. The trial result below reads the
    // stage result alone.
    case STAGE_PLAY_SET_PLAY_STAGE_RESULT:
        return receiveSetPlayStageResult(&data) && receiveOtomoQuroMission(&data, true)
            && receiveGogoQuroMission(answer);
    case STAGE_PLAY_TRIAL_STAGE_PLAY_RESULT:
        return receiveSetPlayStageResult(&data);
    // Skip tickets have no commodity part in their row. The clear ticket below differs by exactly
    // that: receiveUseCommodity runs between the stage result and the activity ticket.
    case COMMODITY_USE_SKIP_TICKET:
        return receiveSetPlayStageResult(&data) && receiveQuroActivityTicket(answer) && receiveGogoQuroMission(answer);
    case COMMODITY_USE_CLEAR_TICKET:
        return receiveSetPlayStageResult(&data) && receiveUseCommodity(&data) && receiveQuroActivityTicket(answer)
            && receiveGogoQuroMission(answer);
    // Event stages go through their own result parser, and this row reads neither the activity
    // ticket nor the gogo quro mission.
    case EVENT_COMMODITY_EVENT_USE_CLEAR_TICKET:
        return receiveSetPlayEventStageResult(&data) && receiveUseCommodity(&data);
    case EVENT_AREA_SET_PLAY_EVENT_STAGE_RESULT:
        return receiveSetPlayEventStageResult(&data) && receiveOtomoQuroMission(&data, true);
    // The normal, trial and event modes share one stage play parser. The dinner mode has a row of
    // its own further down, so a new mode has to be placed deliberately.
    case STAGE_PLAY_STAGE_PLAY:
    case STAGE_PLAY_TRIAL_STAGE_PLAY:
    case EVENT_AREA_EVENT_STAGE_PLAY:
    case EVENT_FES_FES_STAGE_PLAY:
    case EVENT_DOJO_DOJO_STAGE_PLAY:
    case EVENT_CRAFT_CRAFT_STAGE_PLAY:
    case EVENT_SUGOROKU_SUGOROKU_STAGE_PLAY:
        return receiveStagePlay(&data);
    case STAGE_PLAY_GET_DROP_GARDENING_MATERIAL:
    case STAGE_PLAY_TRIAL_STAGE_GET_DROP_GARDENING_MATERIAL:
    case EVENT_AREA_EVENT_GET_DROP_GARDENING_MATERIAL:
    case EVENT_FES_FES_GET_DROP_GARDENING_MATERIAL:
    case EVENT_DOJO_DOJO_GET_DROP_GARDENING_MATERIAL:
    case EVENT_CRAFT_CRAFT_GET_DROP_GARDENING_MATERIAL:
    case EVENT_SUGOROKU_SUGOROKU_GET_DROP_GARDENING_MATERIAL:
        return receiveGetDropGardeningMaterial(&data);
    case MAP_UNLOCK_MAP_UNLOCK:
        return receiveMapUnlock(&data);
    // Dinner and sugoroku purchases are absent here because they have separate rows with their own
    // parsers.
    case COMMODITY_BUY_COMMODITY:
    case COMMODITY_TRIAL_STAGE_BUY_COMMODITY:
    case EVENT_AREA_EVENT_BUY_COMMODITY:
    case EVENT_FES_FES_BUY_COMMODITY:
    case EVENT_DOJO_DOJO_BUY_COMMODITY:
    case EVENT_CRAFT_CRAFT_BUY_COMMODITY:
        return receiveBuyCommodity(&data);
    // The dinner mode shares this parser for using a commodity although it buys through its own.
    // Sugoroku is separate for both.
    case COMMODITY_USE_COMMODITY:
    case COMMODITY_TRIAL_STAGE_USE_COMMODITY:
    case EVENT_AREA_EVENT_USE_COMMODITY:
    case EVENT_FES_FES_USE_COMMODITY:
    case EVENT_DOJO_DOJO_USE_COMMODITY:
    case EVENT_CRAFT_CRAFT_USE_COMMODITY:
    case DINNER_DINNER_USE_COMMODITY:
        return receiveUseCommodity(&data);
    case COMMODITY_BUY_EVENT_CONTINUE_BONUS:
        return receiveBuyEventContinueBonus(&data);
    case QURO_SET_MY_QURO:
        return receiveSetMyQuro(answer) && receiveBeginnerMissionProgress(answer);
    case QURO_QURO_DECK_SAVE:
        return receiveQuroDeckSave(answer);
    case GIFTBOX_GET_GIFT_BOX_LIST:
        return receiveGetGiftBoxList(answer);
    case GIFTBOX_GET_GIFT:
        return receiveGetGift(answer) && receiveBeginnerMissionProgress(answer) && receiveQuroActivityTicket(answer);
    case FRIEND_FRIEND_LIST:
        return receiveFriendList(answer, false);
    case FRIEND_FRIEND_OFFER_LIST:
        return receiveFriendOfferList(answer);
    case FRIEND_SEARCH_FRIEND:
        return receiveSearchFriend(answer);
    case FRIEND_SEND_OFFER:
        return receiveBeginnerMissionProgress(answer);
    case FRIEND_SHARE_BONUS:
        return receiveShareBonus(answer);
    case RANKING_STAGE_SCORE_RANKING:
    case EVENT_AREA_EVENT_STAGE_SCORE_RANKING:
    case DINNER_DINNER_STAGE_SCORE_RANKING:
        return receiveStageScoreRanking(answer);
    case EVENT_EVENT_ITEM_USE_RANKING:
        return receiveEventItemUseRanking(answer);
    case DINNER_DINNER_MAP_UNLOCK:
        return receiveDinnerMapUnlock(answer);
    // The area missions are read first, so if they are unreadable the dinner information is not
    // read at all.
    case DINNER_GET_PLAYER_DINNER_INFO:
        return receiveEventAllAreaMissionData(answer) && receiveDinnerInfo(answer);
    case DINNER_DINNER_STAGE_PLAY:
        return receiveDinnerStagePlay(&data);
    case DINNER_DINNER_GET_DROP_GARDENING_MATERIAL:
        return receiveGetDropGardeningMaterial(&data);
    case DINNER_DINNER_STAGE_RESULT:
        return receiveDinnerStageResult(&data);
    case DINNER_DINNER_BUY_COMMODITY:
        return receiveDinnerBuyCommodity(&data);
    case MISSION_DINNER_AREA_GET_REWARD:
        return receiveDinnerAreaGetReward(answer);
    case TAPJOY_DINNER_MAP_UNLOCK_KEY_MOVIE_BONUS:
        return receiveDinnerMapUnlockKeyMovieBonus(&data);
    case EVENT_SUGOROKU_SUGOROKU_STAGE_RESULT:
        return receiveSugorokuStageResult(answer);
    case EVENT_SUGOROKU_GET_SUGOROKU_INFO:
        return receiveGetSugorokuInfo(answer);
    // The protocol speaks of laps and the parser of points, but they belong together: the parser
    // reads the lap count and rank of each player.
    case EVENT_SUGOROKU_GET_SUGOROKU_LAP_RANKING:
        return receiveGetSugorokuPointRanking(answer);
    case EVENT_SUGOROKU_SUGOROKU_BUY_COMMODITY:
        return receiveSugorokuBuyCommodity(&data);
    case EVENT_SUGOROKU_SUGOROKU_USE_COMMODITY:
        return receiveSugorokuUseCommodity(&data);
    case ROLLING_DRAW_LOTS_ROLLING:
        return receiveDrawLotsRolling(answer);
    case MISSION_AREA_GET_REWARD:
        return receiveGetReward(answer);
    case MISSION_POWER_DAILY_GET_POWER_DAILY_MISSION_ID_LIST:
        return receiveGetPowerDailyMissionIdList(answer);
    case EVENT_AREA_EVENT_AREA_MISSION_GET_REWARD:
        return receiveEventAreaMissionGetReward(answer);
    case TAPJOY_MOVIE_BONUS:
        return receiveTapjoyMovieBonus(answer);
    // The sugoroku dice movie is read here with the map movies, not by one of the sugoroku
    // parsers.
    case TAPJOY_MAP_MOVIE_BONUS:
    case TAPJOY_DINNER_MAP_MOVIE_BONUS:
    case TAPJOY_SUGOROKU_MOVIE_DICE_BONUS:
        return receiveMapMovieBonus(answer);
    // For these protocols the row takes nothing but the beginner mission progress from the answer.
    case QURO_LEVEL_UP_QURO:
    case TAPJOY_ITEM_MOVIE_BONUS:
    case TAPJOY_CLOVER_ALL_PRESENT:
    case MISSION_BEGINNER_SHARE_NAME_CARD:
    case TAPJOY_ALL_SEND_CRAFT_HELP:
        return receiveBeginnerMissionProgress(answer);
    case TAPJOY_GET_OFFER_WALL_REWARD_LIST:
        return receiveGetOfferwallRewardList(answer);
    case GREE_ADS_REWARD_GET_GREE_ADS_REWARD_LIST:
        return receiveGetGreeAdsRewardList(answer);
    case TAPJOY_MAP_UNLOCK_KEY_MOVIE_BONUS:
        return receiveMapUnlockKeyMovieBonus(answer);
    case EVENT_GET_REWARD:
        return receiveUnlimitedCloverEndTime(&data);
    case EVENT_ALL_AREA_MISSION_GET_REWARD:
        return receiveGetAllAreaMissionReward(answer);
    case MISSION_BEGINNER_GET_REWARD:
        return receiveGetBeginnerMissionReward(answer);
    // Using a ticket is answered with the same information as asking for it, so one parser serves
    // both.
    case ACTIVITY_GET_QURO_ACTIVITY_INFO:
    case ACTIVITY_USE_QURO_ACTIVITY_TICKET:
        return receiveGetQuroActivityInfo(answer);
    case EVENT_RAINBOW_CHALLENGE_STAGE_INFO:
        return receiveRainbowChallengeStageInfo(answer);
    case EVENT_MAP_POUCH_STAGE_INFO:
        return receiveMapPouchStageInfo(answer);
    case EVENT_DINNER_MAP_POUCH_STAGE_INFO:
        return receiveDinnerMapPouchStageInfo(answer);
    case EVENT_FES_FES_STAGE_RESULT:
        return receiveFestStageResult(answer);
    case EVENT_DOJO_DOJO_STAGE_RESULT:
        return receiveDojoStageResult(answer);
    case EVENT_CRAFT_CRAFT_STAGE_RESULT:
        return receiveCraftStageResult(answer);
    case PLAYER_LOGIN_BONUS:
        return receiveLoginBonus(answer);
    case PURCHASE_GET_PLAYER_PURCHASE_DATA:
        return receiveGetPlayerPurchaseData(answer);
    case PURCHASE_VERIFY_PURCHASE_RECEIPT:
        return receiveVerifyPurchaseReceipt(answer);
    case COMMODITY_GET_GACHA_LINEUP:
        return receiveGetGachaLineup(answer);
    case COMMODITY_BUY_GACHA:
    case COMMODITY_BUY_SPOTLIGHT_GACHA:
        return receiveBuyGacha(&data);
    case COMMODITY_BUY_SERIAL_GACHA:
        return receiveBuySerialGacha(&data);
    case COMMODITY_BUY_START_GACHA:
        return receiveBuyStartGacha(&data);
    case COMMODITY_BUY_BOX_GACHA:
        return receiveBuyBoxGacha(&data);
    case GOGO_QURO_GET_GOGO_QURO_INFO:
        return receiveGetGogoQuroInfo(answer);
    case EVENT_FES_FES_RANKING:
        return receiveFestRanking(answer);
    case EVENT_FES_FES_POINT_RANKING:
        return receiveFestPointRanking(answer);
    case EVENT_FES_GET_POINT_REWARD:
        return receiveQuroActivityTicket(answer);
    case EVENT_DOJO_GET_DOJO_INFO:
        return receiveGetDojoInfo(answer);
    case EVENT_CRAFT_GET_CRAFT_INFO:
        return receiveGetCraftInfo(answer);
    case EVENT_CRAFT_GET_CRAFT_HELP_INFO:
        return receiveGetCraftHelpInfo(answer);
    case EVENT_CRAFT_CRAFT_ITEM_EXCHANGE:
        return receiveCraftItemExchange(answer);
    case EVENT_CRAFT_SEND_CRAFT_HELP:
        return receiveSendCraftHelp(answer);
    case QURO_GARDENING_RESULT:
        return receiveGardeningResult(answer);
    case PLAYER_SET_USER_NAME:
        return receiveSetUserName(answer);
    case LOGIN_LINK_PROVIDER:
        return receiveLinkProvider(answer);
    case LOGIN_LINK_PROVIDER_FORCE:
        return receiveLinkProviderForce(answer);
    case LOGIN_UNLINK_PROVIDER:
        return receiveUnlinkProvider(answer);
    // A protocol without a row is not an error. Returning true lets dispatchParsers go on to the
    // mission progress, whereas false would mark the answer as unreadable.
    default:
        return true;
    }
}
