// PlayerInfo: the player's play state beside PlayerData: the login status (account penalties),
// the results of the last rolling draw with its roulette lane, and the gift param id sent with a
// single gift receipt. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HttpData;
class PlayerData;

// One gift of the gift box as the last list answer gave it.
struct GiftboxData {
    uint64_t giftboxSeq = 0;
    int32_t type = 0;
    std::string sendPlayerId;
    int32_t paramId = 0;
    int32_t quroId = 0;
    int32_t mapId = 0;
    std::string displayName;
    int32_t pictureId = 0;
    int32_t pictureIdFlg = 0;
    int32_t titleId = 0;
    int32_t commodityId = 0;
    int32_t number = 0;
    int64_t receiveDate = 0;
    int64_t limitDate = 0;
    std::string giftboxMessage;
    // 0 disables the row's get button (a map-unlock key that can no longer be received).
    int32_t isReceivable = 1;
};

// A gift the last receipt could not deliver.
struct GiftboxFailData {
    uint64_t giftboxSeq = 0;
    int32_t errorCode = 0;
    int64_t intervalDate = 0;
};

// What a gift receipt reports: 22 received (or receivable), 24 expired, 26 a holding limit would
// be passed, 27 a character gift not yet receivable, 32 a timed item of the kind is running,
// 35 no dinner data, 36 an unlimited dinner ticket is running; other values are server codes.
using EGiftResultCode = int32_t;

struct RollingResult {
    int32_t quroId = 0;
    int32_t commodityId = 0;
    int32_t countOrId = 0;
    int32_t paramId = 0;
};

class PlayerInfo {
public:
    // Penalty type 2 suspends the account; type 4 sets the suspended-for-ever flag.
    static constexpr int32_t kSuspended = 2;
    static constexpr int32_t kSuspendedForever = 4;
    // A suspension ending this far away or more is shown without its end.
    static constexpr int64_t kDatedSuspensionSpan = 31104000000LL;

    PlayerInfo() = default;
    virtual ~PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    static PlayerInfo* getInstance();
    static PlayerData* getPlayerData();

    virtual int32_t getGiftParamId() const { return _giftParamId; }
    virtual void setGiftParamId(int32_t paramId) { _giftParamId = paramId; }

    // --- Gift box -------------------------------------------------------------------------------
    // Empties the box, then asks for the list.
    void reqGetGiftBoxList(const std::function<void(HttpData*)>& callback);
    // Receives one gift; the callback gets the first failure's code, 22 when none (or -1 when the
    // request could not be made or was refused).
    void reqGetGift(const std::function<void(EGiftResultCode)>& callback, uint64_t giftboxSeq);
    // Receives every gift getReceivableGiftSeqs lists.
    void reqGetAllGifts(const std::function<void(HttpData*)>& callback);
    void clearGiftList();
    void addGiftData(const GiftboxData& gift);
    const GiftboxData* getGiftData(uint64_t giftboxSeq) const;
    bool removeGiftData(uint64_t giftboxSeq);
    void setGiftReceivable(uint64_t giftboxSeq, int32_t isReceivable);
    // Type-10 gifts first, then the newest received first.
    std::vector<const GiftboxData*> getSortedGiftList() const;
    void addReceivedGift(uint64_t giftboxSeq);
    const std::vector<const GiftboxData*>& getReceivedGiftList() const { return _receivedGifts; }
    void removeReceivedGifts();
    void addGiftFailData(uint64_t giftboxSeq, int32_t errorCode, int64_t intervalDate);
    const GiftboxFailData* getGiftFailData(uint64_t giftboxSeq) const;
    // The first failure (lowest seq); null when none.
    const GiftboxFailData* getFirstGiftFailData() const;
    // Deletes every failure; an expired one (24) takes its gift with it.
    void clearGiftFailList();
    // The client's check before a receipt; the gift must be in the box. A timed item (unlimited
    // clovers or dinner tickets) is refused with 32 when the next planned maintenance starts
    // within its duration.
    EGiftResultCode getGiftReceiveStatus(uint64_t giftboxSeq) const;
    bool canReceiveGift(uint64_t giftboxSeq) const;
    // The gifts a receive-all takes, by ascending sequence number.
    std::vector<uint64_t> getReceivableGiftSeqs() const;
    bool hasReceivableGifts() const { return !getReceivableGiftSeqs().empty(); }

    void clearRollingResults();
    void addRollingResult(int32_t quroId, int32_t commodityId, int32_t countOrId, int32_t paramId)
    {
        _rollingResults.push_back({ quroId, commodityId, countOrId, paramId });
    }
    std::vector<RollingResult> getRollingResults() const { return _rollingResults; }
    void setSkillLane(int32_t lane) { _skillLane = lane; }
    int32_t getSkillLane() const { return _skillLane; }

    void clearLoginStatus();
    void setLoginStatus(int32_t penaltyType, int64_t endDate);
    int32_t getPenaltyType() const { return _penaltyType; }
    int64_t getPenaltyEndDate() const { return _penaltyEndDate; }
    bool isSuspendedForever() const { return _suspendedForever; }
    // True when the player may go on; a suspension opens the stop dialog (once) and answers false.
    bool checkLoginStatus();

private:
    std::map<uint64_t, std::unique_ptr<GiftboxData>> _gifts;
    std::vector<const GiftboxData*> _receivedGifts;
    std::map<uint64_t, GiftboxFailData> _giftFailures;
    int32_t _giftParamId = 0;
    std::vector<RollingResult> _rollingResults;
    int32_t _skillLane = 0;
    int32_t _penaltyType = 0;
    int64_t _penaltyEndDate = 0;
    bool _suspendedForever = false;
};
