// Garden result, tutorial logs, profile settings and account linking.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/FriendInviteInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpException.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"

using httpjson::addInt;
using httpjson::addString;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::post;

namespace {

// The garden's first result carries its tutorial until that tutorial is cleared.
constexpr int32_t kGardenTutorial = 401;

using httpinfo::state;

// Makes the body builder shared by the plain and the forced link request. The two bodies differ
// only in the "userKey" member, which the forced link adds. The player data is looked up inside
// the lambda, so the provider id and token are those held when the body is filled in, not when the
// request is asked for.
HttpInfo::Callback providerBody(const std::string& userKey, bool withUserKey)
{
    // userKey has to be captured by value: reqLinkProvider passes a literal, and the temporary
    // string made from it is gone once that call ends, so a captured reference would dangle.
    return [userKey, withUserKey](HttpData* data) {
        rapidjson::Document& body = data->getRequest();
        if (withUserKey)
            addString(body, "userKey", userKey);
        // Without a client state or player data both members are still written, with "NONE" as the
        // provider id, so the body keeps the same shape.
        PlayerData* player = state() ? state()->getPlayerData() : nullptr;
        addString(body, "providerId", player ? player->getProviderId() : std::string("NONE"));
        addString(body, "providerToken", player ? player->getProviderToken() : std::string());
    };
}

} // namespace

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqGardeningResult(const Callback& callback, int32_t quroId, int32_t lineNo, int32_t stepNo)
{
    commonRequestProc(
        QURO_GARDENING_RESULT, callback,
        [quroId, lineNo, stepNo](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "quroId", quroId);
            addInt(body, "lineNo", lineNo);
            addInt(body, "stepNo", stepNo);
            // The cleared check needs the tutorial info, so a missing client state counts as not
            // cleared. A player who cleared tutorial 401 sends tutorialId 0; one who has not, or
            // who has no state yet, sends 401.
            const bool cleared = state() && state()->getTutorialInfo()->isCleared(kGardenTutorial);
            addInt(body, "tutorialId", cleared ? 0 : kGardenTutorial);
        },
        true);
}

void HttpInfo::reqSetTutorialLog(const Callback& callback, int32_t tutorialId, int32_t recordType)
{
    // The closing false stands where the purchase builders pass showLoading; both tutorial logs
    // use false, while the profile and linking requests below use true.
    commonRequestProc(
        TUTORIAL_SET_TUTORIAL_LOG, callback,
        [tutorialId, recordType](HttpData* data) {
            addInt(data->getRequest(), "tutorialId", tutorialId);
            addInt(data->getRequest(), "recordType", recordType);
        },
        false);
}

void HttpInfo::reqSetEventTutorialLog(const Callback& callback, int32_t eventTutorialId, int32_t recordType)
{
    // The id is read once and captured, so the id that was checked is the one sent, even if the
    // current event changes before the body is filled in.
    const std::string eventId = httpplay::gameEventId();
    // Without an event id no request is made. The callback, if there is one, is then called at
    // once with a null HttpData, so callers must accept null and must not count on being called
    // later.
    if (eventId.empty()) {
        if (callback)
            callback(nullptr);
        return;
    }
    commonRequestProc(
        EVENT_AREA_SET_EVENT_TUTORIAL_LOG, callback,
        [eventId, eventTutorialId, recordType](HttpData* data) {
            addString(data->getRequest(), "eventId", eventId);
            addInt(data->getRequest(), "eventTutorialId", eventTutorialId);
            addInt(data->getRequest(), "recordType", recordType);
        },
        false);
}

void HttpInfo::reqSetUserName(const Callback& callback, const std::string& userName)
{
    commonRequestProc(
        PLAYER_SET_USER_NAME, callback,
        [userName](HttpData* data) { addString(data->getRequest(), "userName", userName); }, true);
}

void HttpInfo::reqSetPictureId(const Callback& callback, int32_t pictureId, int32_t pictureIdFlg)
{
    // The picture id and its flag travel together, as the pair that the name answer's inviter
    // records also carry.
    commonRequestProc(
        PLAYER_SET_PICTURE_ID, callback,
        [pictureId, pictureIdFlg](HttpData* data) {
            addInt(data->getRequest(), "pictureId", pictureId);
            addInt(data->getRequest(), "pictureIdFlg", pictureIdFlg);
        },
        true);
}

void HttpInfo::reqSetTitleId(const Callback& callback, int32_t titleId)
{
    commonRequestProc(
        PLAYER_SET_TITLE_ID, callback, [titleId](HttpData* data) { addInt(data->getRequest(), "titleId", titleId); },
        true);
}

void HttpInfo::reqLinkProvider(const Callback& callback)
{
    // The key argument is unused here: with false as the second argument the body gets no
    // "userKey" member.
    commonRequestProc(LOGIN_LINK_PROVIDER, callback, providerBody("", false), true);
}

void HttpInfo::reqLinkProviderForce(const std::string& userKey, const Callback& callback)
{
    commonRequestProc(LOGIN_LINK_PROVIDER_FORCE, callback, providerBody(userKey, true), true);
}

void HttpInfo::reqUnlinkProvider(const Callback& callback)
{
    // A null builder: the request has no members of its own to add.
    commonRequestProc(LOGIN_UNLINK_PROVIDER, callback, nullptr, true);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveGardeningResult(const rapidjson::Value& answer)
{
    // Built before anything is applied, so a malformed mission list rejects the answer while the
    // characters, the garden and the missions are still untouched.
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!beginner)
        return false;
    // No client state means there is nothing to fill in, not a bad answer. The handlers here
    // return false only for malformed data.
    if (!state())
        return true;
    // Each character element is checked before it is applied; each garden list likewise.
    const bool quros = state()->getPlayerData()->readPlayerQuroList(answer);
    // Each garden list is read in a statement of its own, with its result kept in a bool. Joining
    // the calls with && would stop at the first false and leave the later lists unread.
    GardeningInfo* garden = state()->getGardeningInfo();
    const bool beds = garden->addQuroGardeningData(answer);
    const bool materials = garden->addGardeningMaterialData(answer);
    const bool backgrounds = garden->addQuroBackgroundData(answer);
    post("event_GardeningResult");
    beginner();
    // One failed list makes the whole answer count as malformed, though the others were read. With
    // beds false and the other three true the result is false.
    return quros && beds && materials && backgrounds;
}

bool HttpInfo::receiveSetUserName(const rapidjson::Value& answer)
{
    std::string userName;
    if (!required(answer, "userName", userName))
        return false;
    if (!state())
        return true;
    // The invitations are checked first: a malformed list changes no name either.
    std::vector<InvitedMeData> invitations;
    bool present = false;
    // The inviters are gathered in a local vector and handed over only after the whole list has
    // been read. Of an inviter's members only "pictureIdFlg" may be missing, and it then counts as
    // 0.
    if (!readList(answer, "inviteDataList", invitations, present,
            [](const rapidjson::Value& e, InvitedMeData& r) {
                return required(e, "eventId", r.eventId) && required(e, "playerId", r.playerId)
                    && required(e, "playerName", r.playerName) && required(e, "pictureId", r.pictureId)
                    && optional(e, "pictureIdFlg", r.pictureIdFlg, 0) && required(e, "titleId", r.titleId)
                    && required(e, "friendStatus", r.friendStatus) && required(e, "commodityId", r.commodityId)
                    && required(e, "paramId", r.paramId) && required(e, "amount", r.amount);
            }))
        return false;
    // The player's own id picks out the player's row in the festival and craft teams. The friend
    // holder keeps the own record apart, so it needs no id.
    const std::string& me = state()->getLoginState()->playerId;
    // The name is held in up to three places, and a player may be in none of the event teams. Each
    // record is therefore looked up and renamed on its own, and a null one is skipped.
    if (FriendData* mine = state()->getFriendInfo()->getMyPlayerData())
        mine->setUserName(userName);
    if (SimplePlayerData* fest = state()->getEventInfo()->getFestPlayer(me))
        fest->setUserName(userName);
    if (SimplePlayerData* craft = state()->getCraftInfo()->getCraftTeamPlayer(me))
        craft->setUserName(userName);
    FriendInviteInfo* invites = state()->getFriendInviteInfo();
    // Only the inviters are replaced: the invited players of the player-data answer stay.
    invites->clearInvitedMeData();
    for (const InvitedMeData& inviter : invitations)
        invites->setInvitedMeData(inviter);
    // Posted last, when the names and the inviters are both in place for whoever redraws on it.
    post("event_UpdateUserName");
    return true;
}

bool HttpInfo::receiveLinkProvider(const rapidjson::Value& answer)
{
    std::string token;
    int32_t linkResult = 0;
    // Both members are read before the login state is touched, so an answer lacking either one
    // changes nothing.
    if (!required(answer, "token", token) || !required(answer, "linkResult", linkResult))
        return false;
    if (state()) {
        LoginState* login = state()->getLoginState();
        // The linking flag is lowered and the new token stored whatever linkResult says, as the
        // result is only judged afterwards.
        login->accountLinking = false;
        login->token = token;
    }
    // Result 1 announces the change to the friend and provider listeners; 2 is accepted without
    // any event. Another value, say 3, throws a DATA_LINK_ERROR with the text "Unexpected link
    // result -> 3", so callers must expect an exception as well as false.
    if (linkResult == 1) {
        post("event_UpdateFriend");
        post("event_UpdateProvider");
    } else if (linkResult != 2) {
        throw HttpException("Unexpected link result -> " + std::to_string(linkResult), HttpException::DATA_LINK_ERROR);
    }
    return true;
}

bool HttpInfo::receiveLinkProviderForce(const rapidjson::Value& answer)
{
    std::string token, playerId;
    if (!required(answer, "token", token) || !required(answer, "playerId", playerId))
        return false;
    // A forced link can change which player this client is. The new id is therefore handed to both
    // the client state and the player data, together with the token that came with it.
    if (state()) {
        state()->getLoginState()->token = token;
        state()->setPlayerId(playerId);
        state()->getPlayerData()->setPlayerId(playerId);
    }
    post("event_UpdateFriend");
    post("event_UpdateProvider");
    return true;
}

bool HttpInfo::receiveUnlinkProvider(const rapidjson::Value& answer)
{
    std::string token;
    if (!required(answer, "token", token))
        return false;
    if (state()) {
        state()->getLoginState()->token = token;
        FriendInfo* friends = state()->getFriendInfo();
        // Unlinking puts the own record back to the game icon and drops its picture address. The
        // record may be missing; the Facebook friends are removed either way.
        if (FriendData* mine = friends->getMyPlayerData()) {
            mine->setFacebookFlg(FriendInfo::FACEBOOK_FLG_GAME_ICON);
            mine->setPictureUrl("");
        }
        friends->removeFacebookFriends();
    }
    // The same two events as after a successful link, so one set of listeners serves both
    // directions. They are posted after the friend list has been cut down.
    post("event_UpdateFriend");
    post("event_UpdateProvider");
    return true;
}
