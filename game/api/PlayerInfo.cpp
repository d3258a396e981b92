/*
 * Keeps the gift box, its receipt results and the account penalty in memory, and builds the local
 * checks and server requests on them. The instance comes from ClientState, so getInstance and
 * getPlayerData answer null without one. _gifts owns the records by sequence number while
 * _receivedGifts holds plain pointers into it, so a removal has to keep the two in step. A list
 * request empties the box first; a single receipt reads its outcome from _giftFailures. The checks
 * on expiry, holding limits and maintenance decide what a receive-all asks for.
 */
#include "game/api/PlayerInfo.h"

#include "engine/core/CCLog.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"

#include <algorithm>

#include <ctime>

namespace {

constexpr const char* kNotLoginDialog = "NOT_LOGIN_DLG";

// The end date as the dialogs show dates: local "YYYY/MM/DD HH:MM".
std::string dateTimeText(int64_t milliseconds)
{
    // The value is in milliseconds, so the part below a second is dropped. The text takes 16
    // characters and a terminator, which fits the buffer.
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}

} // namespace

PlayerInfo* PlayerInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getPlayerInfo() : nullptr;
}

PlayerData* PlayerInfo::getPlayerData()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getPlayerData() : nullptr;
}

void PlayerInfo::clearRollingResults()
{
    // After this getSkillLane answers -1, while a newly built object answers 0 until a lane is
    // set.
    _rollingResults.clear();
    _skillLane = -1;
}

// setLoginStatus raises the suspended-for-ever flag but does not lower it, so a fresh status needs
// this call first.
void PlayerInfo::clearLoginStatus()
{
    _penaltyType = 0;
    _penaltyEndDate = 0;
    _suspendedForever = false;
}

void PlayerInfo::setLoginStatus(int32_t penaltyType, int64_t endDate)
{
    // Type 4 raises the flag and leaves the stored type and end date as they were.
    if (penaltyType == kSuspendedForever) {
        _suspendedForever = true;
        return;
    }
    _penaltyType = penaltyType;
    _penaltyEndDate = endDate;
}

bool PlayerInfo::checkLoginStatus()
{
    if (_penaltyType != kSuspended)
        return true;
    ApiDialogPresenter* presenter = ClientState::dialogPresenter();
    // A repeated check while the dialog is up answers false without stacking a second one.
    if (presenter && presenter->isOpen(kNotLoginDialog))
        return false;

    ApiSessionHost* host = ClientState::sessionHost();
    ApiDialog dialog;
    dialog.name = kNotLoginDialog;
    dialog.titleKey = "LS_TEXT_STOP_USING";
    // The span is 360 days in milliseconds: an end 30 days ahead is shown with its date, while one
    // 400 days ahead, or an end of 0, gets the undated message.
    if (_penaltyEndDate > 0 && _penaltyEndDate < host->getServerTime() + kDatedSuspensionSpan) {
        dialog.messageKeys = { "LS_MSG_FORMAT_ACCOUNT_SUSPENSION_UNTIL" };
        dialog.stringArgument = dateTimeText(_penaltyEndDate);
    } else {
        dialog.messageKeys = { "LS_MSG_ACCOUNT_SUSPENSION" };
    }
    // Captures nothing and looks the host up when it runs, so it can be called after this method
    // has returned.
    auto toTitle = [](int) { ClientState::sessionHost()->goToTitle(); };
    if (!presenter || !presenter->open(dialog, toTitle)) {
        engine::log("PlayerInfo: no window for the suspension dialog; going to the title");
        toTitle(dialog.fallbackResult);
    }
    return false;
}

void PlayerInfo::clearGiftList()
{
    _gifts.clear();
    _receivedGifts.clear();
    _giftFailures.clear();
}

void PlayerInfo::addGiftData(const GiftboxData& gift)
{
    // A repeated sequence number overwrites the record in place, so its address stays the same and
    // pointers in _receivedGifts remain valid.
    auto& record = _gifts[gift.giftboxSeq];
    if (!record)
        record = std::make_unique<GiftboxData>();
    *record = gift;
}

const GiftboxData* PlayerInfo::getGiftData(uint64_t giftboxSeq) const
{
    const auto found = _gifts.find(giftboxSeq);
    return found == _gifts.end() ? nullptr : found->second.get();
}

void PlayerInfo::setGiftReceivable(uint64_t giftboxSeq, int32_t isReceivable)
{
    const auto found = _gifts.find(giftboxSeq);
    if (found != _gifts.end())
        found->second->isReceivable = isReceivable;
}

bool PlayerInfo::removeGiftData(uint64_t giftboxSeq)
{
    const auto found = _gifts.find(giftboxSeq);
    if (found == _gifts.end())
        return false;
    // The pointer has to leave _receivedGifts before the record is freed; std::remove also takes
    // out repeated entries.
    const GiftboxData* gift = found->second.get();
    _receivedGifts.erase(std::remove(_receivedGifts.begin(), _receivedGifts.end(), gift), _receivedGifts.end());
    _gifts.erase(found);
    return true;
}

std::vector<const GiftboxData*> PlayerInfo::getSortedGiftList() const
{
    std::vector<const GiftboxData*> list;
    for (const auto& entry : _gifts)
        list.push_back(entry.second.get());
    // The sort is stable, so gifts with equal dates keep the map's ascending sequence order. The
    // pointers are borrowed and end with the gift's removal.
    std::stable_sort(list.begin(), list.end(), [](const GiftboxData* a, const GiftboxData* b) {
        if ((a->type == 10) != (b->type == 10))
            return a->type == 10;
        return a->receiveDate > b->receiveDate;
    });
    return list;
}

void PlayerInfo::addReceivedGift(uint64_t giftboxSeq)
{
    if (const GiftboxData* gift = getGiftData(giftboxSeq))
        _receivedGifts.push_back(gift);
}

void PlayerInfo::removeReceivedGifts()
{
    // The numbers are copied out first because the erase below frees the records. For a gift noted
    // twice the second erase finds nothing.
    std::vector<uint64_t> seqs;
    for (const GiftboxData* gift : _receivedGifts)
        seqs.push_back(gift->giftboxSeq);
    _receivedGifts.clear();
    for (uint64_t seq : seqs)
        _gifts.erase(seq);
}

void PlayerInfo::addGiftFailData(uint64_t giftboxSeq, int32_t errorCode, int64_t intervalDate)
{
    _giftFailures[giftboxSeq] = { giftboxSeq, errorCode, intervalDate };
}

const GiftboxFailData* PlayerInfo::getGiftFailData(uint64_t giftboxSeq) const
{
    const auto found = _giftFailures.find(giftboxSeq);
    return found == _giftFailures.end() ? nullptr : &found->second;
}

const GiftboxFailData* PlayerInfo::getFirstGiftFailData() const
{
    return _giftFailures.empty() ? nullptr : &_giftFailures.begin()->second;
}

void PlayerInfo::clearGiftFailList()
{
    // removeGiftData changes _gifts and _receivedGifts but not _giftFailures, so this loop's
    // iterator stays valid.
    for (const auto& entry : _giftFailures)
        if (entry.second.errorCode == 24)
            removeGiftData(entry.first);
    _giftFailures.clear();
}

EGiftResultCode PlayerInfo::getGiftReceiveStatus(uint64_t giftboxSeq) const
{
    constexpr EGiftResultCode kReceivable = 22;
    constexpr EGiftResultCode kExpired = 24;
    constexpr EGiftResultCode kLimit = 26;
    constexpr EGiftResultCode kTimedItemRunning = 32;
    const GiftboxData* gift = getGiftData(giftboxSeq);
    if (!gift)
        return kExpired;
    if (ClientState::sessionHost()->getServerTime() >= gift->limitDate)
        return kExpired;
    if (gift->type == 13)
        return kReceivable;
    PlayerData* player = getPlayerData();
    const int32_t id = gift->commodityId;
    // The sum is widened to 64 bits so it cannot overflow. The total must stay below 100000: 99990
    // held plus 9 gives 22, plus 10 gives 26, and so does a missing player.
    if (id == 101)
        return player && static_cast<int64_t>(player->getClover()) + gift->number < 100000 ? kReceivable : kLimit;
    if ((id >= 109 && id <= 111) || id == 6010 || id == 6011) {
        // Id 109 lasts 15 minutes, 110 and 6010 last 30, 111 and 6011 last 60. For 109 the window
        // is 900000 ms: maintenance starting in 10 minutes gives 32, but one starting in 20
        // minutes or already begun does not.
        const int64_t minutes = id == 109 ? 15 : (id == 111 || id == 6011) ? 60 : 30;
        const NoticeInfo* notices = NoticeInfo::getInstance();
        const int64_t maintenance = notices ? notices->getMaintenanceStartDate() : 0;
        const int64_t now = ClientState::sessionHost()->getServerTime();
        if (maintenance > now && maintenance <= now + minutes * 60000)
            return kTimedItemRunning;
        if (id <= 111)
            return player && player->isCloverUnlimited() ? kLimit : kReceivable;
        return player && player->isDinnerTicketUnlimited() ? kLimit : kReceivable;
    }
    if ((id >= 301 && id <= 304) || (id >= 401 && id <= 403))
        return player && static_cast<int64_t>(player->getItemCount(id)) + gift->number < 100 ? kReceivable : kLimit;
    if (id == 1101) {
        // Without GardeningInfo the held count is taken as 0, unlike the player-based limits
        // above, which answer 26 without a player.
        const GardeningInfo* gardening = GardeningInfo::getInstance();
        const int64_t held = gardening ? gardening->getMaterialCount(gift->paramId) : 0;
        return held + gift->number < 10000 ? kReceivable : kLimit;
    }
    return kReceivable;
}

bool PlayerInfo::canReceiveGift(uint64_t giftboxSeq) const
{
    const EGiftResultCode status = getGiftReceiveStatus(giftboxSeq);
    // An expired gift passes too, and so does a number that is not in the box, since its status is
    // 24 as well.
    return status == 22 || status == 24;
}

std::vector<uint64_t> PlayerInfo::getReceivableGiftSeqs() const
{
    // These kinds are skipped before the status check, so a receive-all leaves them out even when
    // they could be received singly.
    static constexpr int32_t kExcludedTypes[] = { 11, 13, 20, 52 };
    static constexpr int32_t kExcludedCommodities[]
        = { 621, 631, 632, 633, 801, 701, 109, 110, 111, 1501, 1502, 6010, 6011 };
    std::vector<uint64_t> seqs;
    for (const auto& [seq, record] : _gifts) {
        const GiftboxData* gift = record.get();
        if (std::find(std::begin(kExcludedTypes), std::end(kExcludedTypes), gift->type) != std::end(kExcludedTypes))
            continue;
        if (std::find(std::begin(kExcludedCommodities), std::end(kExcludedCommodities), gift->commodityId)
            != std::end(kExcludedCommodities))
            continue;
        if (canReceiveGift(gift->giftboxSeq))
            seqs.push_back(gift->giftboxSeq);
    }
    return seqs;
}

void PlayerInfo::reqGetGiftBoxList(const std::function<void(HttpData*)>& callback)
{
    // The box is emptied even when no request can be made, so pointers from getGiftData or
    // getSortedGiftList must not be kept across this call.
    clearGiftList();
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqGetGiftBoxList(callback);
    else if (callback)
        callback(nullptr);
}

void PlayerInfo::reqGetGift(const std::function<void(EGiftResultCode)>& callback, uint64_t giftboxSeq)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (!http) {
        if (callback)
            callback(-1);
        return;
    }
    // The lambda holds this, so the object must outlive the request.
    http->reqGetGift(
        [this, callback](HttpData* data) {
            if (!callback)
                return;
            if (!data) {
                callback(-1);
                return;
            }
            // The failure with the lowest sequence number decides, whichever gift was asked for,
            // so the list should hold just this receipt's failures when the answer comes.
            const GiftboxFailData* failure = getFirstGiftFailData();
            callback(failure ? failure->errorCode : PlayerData::kCanReceive);
        },
        { giftboxSeq }, _giftParamId);
}

void PlayerInfo::reqGetAllGifts(const std::function<void(HttpData*)>& callback)
{
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqGetGift(callback, getReceivableGiftSeqs(), 0);
    else if (callback)
        callback(nullptr);
}
