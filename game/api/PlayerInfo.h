// PlayerInfo: the player's play state beside PlayerData: the login status (account penalties),
// the results of the last rolling draw with its roulette lane, and the gift param id sent with a
// single gift receipt. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class PlayerData;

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
    int32_t _giftParamId = 0;
    std::vector<RollingResult> _rollingResults;
    int32_t _skillLane = 0;
    int32_t _penaltyType = 0;
    int64_t _penaltyEndDate = 0;
    bool _suspendedForever = false;
};
