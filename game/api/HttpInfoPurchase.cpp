// Purchase-transaction protocols, the purchase balances, the login bonus and the player's event
// information requests.
#include "game/api/HttpInfo.h"

#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoPlayerLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"

#include <algorithm>
#include <climits>

using httpjson::addInt;
using httpjson::addString;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;

namespace {

using httpinfo::state;

// Body builder for the cancel and pending reports, which send the transaction id alone. The id is
// captured by value, because the caller's string may be gone when the body is filled in.
HttpInfo::Callback transactionBody(const std::string& transactionId)
{
    return [transactionId](HttpData* data) { addString(data->getRequest(), "purchaseTransactionId", transactionId); };
}

// Body builder for the fail and deferred reports, which send a message beside the transaction id.
HttpInfo::Callback transactionMessageBody(const std::string& transactionId, const std::string& message)
{
    return [transactionId, message](HttpData* data) {
        addString(data->getRequest(), "purchaseTransactionId", transactionId);
        addString(data->getRequest(), "message", message);
    };
}

// The login bonuses' showing order: types 1 and 2 first (by type), then the others by end date,
// type 3 last. Kept a strict order whatever types an answer holds, so the sort stays sound.
int32_t loginBonusGroup(int32_t type)
{
    // Groups are compared before anything else: 0 for types 1 and 2, 1 for the others, 2 for type
    // 3. An unknown type such as 7 lands in group 1 and is placed by its end date.
    if (type == 1 || type == 2)
        return 0;
    return type == 3 ? 2 : 1;
}

// Comparator for the sort in receiveLoginBonus. Given types 3, 5 (ending later), 2, 4 (ending
// sooner) and 1, the order becomes 1, 2, 4, 5, 3.
bool showsBefore(const LoginBonusData& x, const LoginBonusData& y)
{
    const int32_t gx = loginBonusGroup(x.loginBonusType);
    const int32_t gy = loginBonusGroup(y.loginBonusType);
    if (gx != gy)
        return gx < gy;
    if (gx == 0)
        return x.loginBonusType < y.loginBonusType;
    if (gx == 1)
        return x.endDate < y.endDate;
    // Two bonuses of type 3 count as equal. A sort comparator must not return true both ways
    // round, so false is the only valid answer here.
    return false;
}

} // namespace

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqGetPlayerEventInfo(const Callback& callback)
{
    commonRequestProc(PLAYER_GET_PLAYER_EVENT_INFO, callback, nullptr, true);
}

void HttpInfo::reqGetEventAllAreaMissionProgress(const Callback& callback)
{
    commonRequestProc(PLAYER_GET_EVENT_ALL_AREA_MISSION_PROGRESS, callback, nullptr, true);
}

void HttpInfo::reqLoginBonus(const Callback& callback)
{
    commonRequestProc(PLAYER_LOGIN_BONUS, callback, nullptr, true);
}

void HttpInfo::reqGetPlayerPurchaseData(const Callback& callback)
{
    commonRequestProc(PURCHASE_GET_PLAYER_PURCHASE_DATA, callback, nullptr, true);
}

void HttpInfo::reqBeginPurchaseTransaction(const Callback& callback, const int& purchaseId, bool showLoading)
{
    // The id arrives by reference. The lambda holds its own copy of the number, so the caller's
    // variable may change or go away before the body is filled in.
    const int32_t id = purchaseId;
    commonRequestProc(
        PURCHASE_BEGIN_PURCHASE_TRANSACTION, callback,
        [id](HttpData* data) { addInt(data->getRequest(), "purchaseId", id); }, showLoading);
}

void HttpInfo::reqVerifyPurchaseReceipt(const Callback& callback, const std::string& purchaseTransactionId,
    const std::string& storeReceipt, const std::string& signature, const int& reSendStatus, bool showLoading)
{
    // Copied for the same reason as the purchase id. The three strings are captured by value as
    // well, so the request does not depend on the caller keeping the receipt.
    const int32_t reSend = reSendStatus;
    commonRequestProc(
        PURCHASE_VERIFY_PURCHASE_RECEIPT, callback,
        [purchaseTransactionId, storeReceipt, signature, reSend](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addString(body, "purchaseTransactionId", purchaseTransactionId);
            addString(body, "storeReceipt", storeReceipt);
            addString(body, "signature", signature);
            addInt(body, "reSendStatus", reSend);
        },
        showLoading);
}

void HttpInfo::reqCancelPurchaseTransaction(const Callback& callback, const std::string& purchaseTransactionId)
{
    // The four reports about a transaction's outcome pass false where the begin and verify
    // requests let the caller choose showLoading.
    commonRequestProc(PURCHASE_CANCEL_PURCHASE_TRANSACTION, callback, transactionBody(purchaseTransactionId), false);
}

void HttpInfo::reqFailPurchaseTransaction(
    const Callback& callback, const std::string& purchaseTransactionId, const std::string& message)
{
    commonRequestProc(
        PURCHASE_FAIL_PURCHASE_TRANSACTION, callback, transactionMessageBody(purchaseTransactionId, message), false);
}

void HttpInfo::reqPendingPurchaseTransaction(const Callback& callback, const std::string& purchaseTransactionId)
{
    commonRequestProc(PURCHASE_PENDING_PURCHASE_TRANSACTION, callback, transactionBody(purchaseTransactionId), false);
}

void HttpInfo::reqDeferredPurchaseTransaction(
    const Callback& callback, const std::string& purchaseTransactionId, const std::string& message)
{
    commonRequestProc(PURCHASE_DEFERRED_PURCHASE_TRANSACTION, callback,
        transactionMessageBody(purchaseTransactionId, message), false);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveLoginBonus(const rapidjson::Value& answer)
{
    int32_t getFlag = 0;
    std::vector<LoginBonusData> bonuses;
    bool present = false;
    // The mission list is checked here but applied only at the end of the method, so a malformed
    // bonus list changes no mission progress either.
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    // The order inside the element reader matters: loginBonusId is read first because it is also
    // the fallback for loginBonusType. An element with id 2 and no type is thus treated as type 2
    // and shown in the leading group.
    if (!optional(answer, "loginBonusGetFlag", getFlag, 0)
        || !readList(answer, "loginBonus", bonuses, present,
            [](const rapidjson::Value& e, LoginBonusData& r) {
                return required(e, "loginBonusId", r.loginBonusId)
                    && optional(e, "loginBonusType", r.loginBonusType, r.loginBonusId)
                    && required(e, "loginCount", r.loginCount) && required(e, "beginDate", r.beginDate)
                    && required(e, "endDate", r.endDate) && required(e, "resourceId", r.resourceId);
            })
        || !beginner)
        return false;
    if (!state())
        return true;
    // The sort is stable, so bonuses that compare equal, such as two in the middle group with the
    // same end date, stay in the order of the answer.
    std::stable_sort(bonuses.begin(), bonuses.end(), showsBefore);
    NoticeInfo* notices = state()->getNoticeInfo();
    // The whole list is replaced, not added to, so bonuses from an earlier answer do not linger.
    // The local vector must not be used after this move.
    notices->loginBonuses = std::move(bonuses);
    notices->loginBonusGetFlag = getFlag != 0;
    // Only an answer with a nonzero flag moves the day count, and by one. The count is kept on the
    // client here, not taken from the answer, so applying one such answer twice would count two
    // days.
    if (getFlag != 0) {
        PlayerData* player = state()->getPlayerData();
        // At 2147483647 the count stays put, because adding one to the largest int32_t would be
        // signed overflow.
        if (player->getTotalLoginDays() < INT32_MAX)
            player->setTotalLoginDays(player->getTotalLoginDays() + 1);
    }
    beginner();
    return true;
}

bool HttpInfo::receiveGetPlayerPurchaseData(const rapidjson::Value& answer)
{
    // The four balances are read into a local record and stored in one assignment, so an answer
    // missing one of them leaves the earlier balances whole.
    PurchaseProductInfo::PlayerPurchaseData data;
    if (!required(answer, "paidRuby", data.paidRuby) || !required(answer, "freeRuby", data.freeRuby)
        || !required(answer, "paidCoin", data.paidCoin) || !required(answer, "freeCoin", data.freeCoin))
        return false;
    if (state())
        state()->getPurchaseProductInfo()->playerPurchaseData = data;
    return true;
}

bool HttpInfo::receiveVerifyPurchaseReceipt(const rapidjson::Value& answer)
{
    int32_t ruby = 0, freeRuby = 0, coin = 0;
    // All three amounts must be present before any is stored, so ruby and coin cannot come from
    // different answers. The values replace the player's balances; they are not added to them.
    if (!required(answer, "ruby", ruby) || !required(answer, "freeRuby", freeRuby) || !required(answer, "coin", coin))
        return false;
    if (state()) {
        PlayerData* player = state()->getPlayerData();
        player->setRuby(ruby, freeRuby);
        player->setCoin(coin);
    }
    return true;
}
