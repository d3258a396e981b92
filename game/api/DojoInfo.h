// DojoInfo: the client's holder of the dojo: the level tables (filled by the client's master-data
// ingest, ClientMasterIngest.h), the player's level and step count, the current and previous
// season rankings with their players' profiles, the past certificates and the season result
// shown once. The get-info and dojo stage-result answers fill it through the API client, which
// checks a whole answer before any of it lands here. Main thread only.
#pragma once

#include "game/api/masters/DojoInfoMasters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class FriendData;

// One ranking row.
class DojoRankingData {
public:
    DojoRankingData() = default;
    virtual ~DojoRankingData() = default;

    virtual const std::string& getPlayerId() const { return _playerId; }
    virtual void setPlayerId(const std::string& id) { _playerId = id; }
    virtual int32_t getRank() const { return _rank; }
    virtual void setRank(int32_t rank) { _rank = rank; }
    virtual int32_t getDojoLevel() const { return _dojoLevel; }
    virtual void setDojoLevel(int32_t level) { _dojoLevel = level; }

private:
    std::string _playerId;
    int32_t _rank = 0;
    int32_t _dojoLevel = 0;
};

// One certificate of a past season.
class DojoRecordData {
public:
    DojoRecordData() = default;
    virtual ~DojoRecordData() = default;

    virtual const std::string& getEventId() const { return _eventId; }
    virtual void setEventId(const std::string& id) { _eventId = id; }
    virtual int32_t getDojoLevel() const { return _dojoLevel; }
    virtual void setDojoLevel(int32_t level) { _dojoLevel = level; }
    virtual const std::string& getUserName() const { return _userName; }
    virtual void setUserName(const std::string& name) { _userName = name; }
    virtual int32_t getPictureId() const { return _pictureId; }
    virtual void setPictureId(int32_t id) { _pictureId = id; }
    virtual int32_t getPictureIdFlg() const { return _pictureIdFlg; }
    virtual void setPictureIdFlg(int32_t flag) { _pictureIdFlg = flag; }
    virtual int32_t getTitleId() const { return _titleId; }
    virtual void setTitleId(int32_t id) { _titleId = id; }
    virtual int64_t getRecordDate() const { return _recordDate; }
    virtual void setRecordDate(int64_t ms) { _recordDate = ms; }

private:
    std::string _eventId;
    int32_t _dojoLevel = 0;
    std::string _userName;
    int32_t _pictureId = 0;
    int32_t _pictureIdFlg = 0;
    int32_t _titleId = 0;
    int64_t _recordDate = 0;
};

// The player's result of the season that ended last, with its reward; copied to the screens.
struct DojoSeasonResult {
    bool hasResult = false;
    std::string eventId;
    int32_t dojoLevel = 0;
    std::string userName;
    int32_t pictureId = 0;
    int32_t pictureIdFlg = 0;
    int32_t titleId = 0;
    int32_t commodityId = 0;
    int32_t amount = 0;
    int32_t paramId = 0;
    int32_t rank = 0;
};

class DojoInfo : public DojoInfoMasters {
public:
    // The ladder's last level.
    static constexpr int32_t kCompletedLevel = 99;
    static constexpr int32_t kDojoEventType = 16;
    // How the dojo map presents itself.
    enum OpenState : int { OPEN_NONE = 0, OPEN_BEFORE = 1, OPEN_PLAY = 2, OPEN_COMPLETED = 3 };

    // A ranking row read from an answer with its player's profile.
    struct RankingEntry {
        std::shared_ptr<FriendData> profile;
        int32_t rank = 0;
        int32_t dojoLevel = 0;
    };

    DojoInfo();
    ~DojoInfo() override;

    // The holder of the registered client state; null when none is registered.
    static DojoInfo* getInstance();

    virtual int32_t getPreDojoLevel() const { return preDojoLevel; }
    virtual void setPreDojoLevel(int32_t level) { preDojoLevel = level; }
    virtual int32_t getDojoLevelStepCount() const { return dojoLevelStepCount; }
    virtual void setDojoLevelStepCount(int32_t count) { dojoLevelStepCount = count; }
    virtual int32_t getDojoResultNoticeFlag() const { return _resultNoticeFlag; }
    virtual void setDojoResultNoticeFlag(int32_t flag) { _resultNoticeFlag = flag; }
    virtual int32_t getIsOutOfTerm() const { return isOutOfTerm; }
    virtual void setIsOutOfTerm(int32_t flag) { isOutOfTerm = flag; }
    int32_t getDojoLevel() const { return dojoLevel; }

    // Set when the player-data answer asks for the dojo result notice.
    int32_t getResultNoticeFlag() const { return _resultNoticeFlag; }
    void setResultNoticeFlag(int32_t flag) { _resultNoticeFlag = flag; }

    // --- Filled by the answers ------------------------------------------------------------------
    // Each replaces its list (and profiles) with the rows, as the answer readers checked them.
    void setRankingList(const std::vector<RankingEntry>& rows) { fillRanking(rows, _rankingList, _rankingProfiles); }
    void setPreRankingList(const std::vector<RankingEntry>& rows)
    {
        fillRanking(rows, _preRankingList, _preRankingProfiles);
    }
    void setRecordList(std::vector<DojoRecordData> records);
    void setSeasonResult(bool hasResult, const std::string& eventId, int32_t level, const std::string& userName,
        int32_t pictureId, int32_t pictureIdFlg, int32_t titleId, int32_t rank);
    void setSeasonReward(int32_t commodityId, int32_t amount, int32_t paramId);
    // Clears everything but the rank.
    void clearSeasonResult();
    void setSeasonResultShown() { _seasonResult.hasResult = false; }

    // --- Questions ------------------------------------------------------------------------------
    // The id of the held dojo event at the server time; "" when none.
    static std::string getHeldDojoEventId();
    // The level to show: 0 for a player without a level while the dojo is open for them.
    int32_t getDisplayLevel() const;
    // A level change waits to be shown (holding no level to the entry level is none).
    bool isLevelChanged() const;
    bool isRankChanged() const { return isLevelChanged(); }
    int getOpenState(const std::string& eventId) const;
    bool isCompleted() const { return dojoLevel == kCompletedLevel; }
    const EventDojoLevelRewardMast* getLevelReward(int32_t level, bool noneWhenCompleted) const;
    int32_t getLevelClearCount(int32_t level) const;
    std::vector<const EventDojoLevelRewardMast*> getLevelRewardList() const;
    FriendData* findRankingProfile(const std::string& playerId) const;
    FriendData* findPreRankingProfile(const std::string& playerId) const;
    const std::vector<std::unique_ptr<DojoRankingData>>& getRankingList() const { return _rankingList; }
    const std::vector<std::unique_ptr<DojoRankingData>>& getPreRankingList() const { return _preRankingList; }
    const std::vector<std::unique_ptr<DojoRecordData>>& getRecordList() const { return _recordList; }
    DojoSeasonResult getSeasonResult() const { return _seasonResult; }
    // Both reorder the record list (newest first, resp. highest level first) and return its first.
    DojoRecordData* getLatestRecord();
    DojoRecordData* getBestRecord();

    // The get-info answer's levels, step count and term.
    int32_t dojoLevel = -1;
    int32_t preDojoLevel = -1;
    int32_t dojoLevelStepCount = 0;
    int32_t isOutOfTerm = 1;
    // The level reward list of the last dojo stage result: commodity id and amount.
    std::vector<std::pair<int32_t, int32_t>> levelRewards;

private:
    using Profiles = std::unordered_map<std::string, std::shared_ptr<FriendData>>;
    static void fillRanking(const std::vector<RankingEntry>& rows, std::vector<std::unique_ptr<DojoRankingData>>& list,
        Profiles& profiles);

    int32_t _resultNoticeFlag = 0;
    Profiles _rankingProfiles;
    std::vector<std::unique_ptr<DojoRankingData>> _rankingList;
    std::vector<std::unique_ptr<DojoRecordData>> _recordList;
    Profiles _preRankingProfiles;
    std::vector<std::unique_ptr<DojoRankingData>> _preRankingList;
    DojoSeasonResult _seasonResult;
};

// The holder of the registered client state; null when none is registered.
inline DojoInfo* getDojoInfo()
{
    return DojoInfo::getInstance();
}
