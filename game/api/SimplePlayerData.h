// SimplePlayerData: the summary of another player that friends, rankings, invitations and event
// teams show: id, name, picture, title and progress counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Carries a player's summary as a plain value with no link to other objects. An object starts in
// the cleared state and is then filled by setAll, by copyFrom or by single setters, while
// addQuroId extends the character list one id at a time. Values are stored as given, with no range
// check and no tie between fields. Strings and the list are held by value, so a copy does not
// change with its source.
class SimplePlayerData {
public:
    // clear overrides the initializers below, which is why a new object has picture 1 although
    // _pictureId is declared with 0. clear is not virtual, so no derived version is expected to
    // run here.
    SimplePlayerData() { clear(); }
    SimplePlayerData(const SimplePlayerData&) = default;
    SimplePlayerData& operator=(const SimplePlayerData&) = default;
    virtual ~SimplePlayerData() = default;

    // Returns a copy, so the result stays as it was when the field changes later.
    virtual std::string getPlayerId() const { return _playerId; }
    virtual void setPlayerId(const std::string& value) { _playerId = value; }
    virtual std::string getUserName() const { return _userName; }
    virtual void setUserName(const std::string& value) { _userName = value; }
    virtual int32_t getPictureId() const { return _pictureId; }
    virtual void setPictureId(int32_t value) { _pictureId = value; }
    virtual int32_t getPictureIdFlg() const { return _pictureIdFlg; }
    virtual void setPictureIdFlg(int32_t value) { _pictureIdFlg = value; }
    virtual int32_t getTitleId() const { return _titleId; }
    virtual void setTitleId(int32_t value) { _titleId = value; }
    virtual int32_t getTotalLoginDays() const { return _totalLoginDays; }
    virtual void setTotalLoginDays(int32_t value) { _totalLoginDays = value; }
    virtual int32_t getStageId() const { return _stageId; }
    virtual void setStageId(int32_t value) { _stageId = value; }
    virtual int32_t getOnBridgeFlag() const { return _onBridgeFlag; }
    virtual void setOnBridgeFlag(int32_t value) { _onBridgeFlag = value; }
    virtual int32_t getStageFlagCount() const { return _stageFlagCount; }
    virtual void setStageFlagCount(int32_t value) { _stageFlagCount = value; }
    virtual int32_t getStageGreatFlagCount() const { return _stageGreatFlagCount; }
    virtual void setStageGreatFlagCount(int32_t value) { _stageGreatFlagCount = value; }
    virtual int32_t getStageRainbowFlagCount() const { return _stageRainbowFlagCount; }
    virtual void setStageRainbowFlagCount(int32_t value) { _stageRainbowFlagCount = value; }
    virtual int64_t getOfferDate() const { return _offerDate; }
    virtual void setOfferDate(int64_t value) { _offerDate = value; }
    virtual int32_t getMyBackgroundQuroId() const { return _myBackgroundQuroId; }
    virtual void setMyBackgroundQuroId(int32_t value) { _myBackgroundQuroId = value; }
    // Each call returns a new vector. Keep it in a local before iterating: begin() and end() taken
    // from two calls would belong to different vectors. Changing the result does not change the
    // player.
    virtual std::vector<int32_t> getMyQuroIdList() const { return _myQuroIdList; }
    virtual void setMyQuroIdList(const std::vector<int32_t>& value) { _myQuroIdList = value; }
    virtual int32_t getTotalDinnerStageClearCount() const { return _totalDinnerStageClearCount; }
    virtual void setTotalDinnerStageClearCount(int32_t value) { _totalDinnerStageClearCount = value; }
    virtual int32_t getTotalDinnerStageChallengeStarCount() const { return _totalDinnerStageChallengeStarCount; }
    virtual void setTotalDinnerStageChallengeStarCount(int32_t value) { _totalDinnerStageChallengeStarCount = value; }
    virtual int32_t getDeleteAccountFlag() const { return _deleteAccountFlag; }
    virtual void setDeleteAccountFlag(int32_t value) { _deleteAccountFlag = value; }

    // Strings and the list emptied, picture 1, every other number 0.
    void clear();
    // Like clear and copyFrom, this writes the fields directly, so a setter overridden in a
    // derived class is not run.
    void setAll(const std::string& playerId, const std::string& userName, int32_t pictureId, int32_t pictureIdFlg,
        int32_t titleId, int32_t totalLoginDays, int32_t stageId, int32_t onBridgeFlag, int32_t stageFlagCount,
        int32_t stageGreatFlagCount, int32_t stageRainbowFlagCount, int64_t offerDate, int32_t myBackgroundQuroId,
        const std::vector<int32_t>& myQuroIdList, int32_t totalDinnerStageClearCount,
        int32_t totalDinnerStageChallengeStarCount, int32_t deleteAccountFlag);
    void copyFrom(const SimplePlayerData& other);
    // Appends without looking for duplicates or limiting the length; the order of the calls is
    // kept.
    void addQuroId(int32_t quroId) { _myQuroIdList.push_back(quroId); }

private:
    std::string _playerId {};
    std::string _userName {};
    int32_t _pictureId = 0;
    int32_t _pictureIdFlg = 0;
    int32_t _titleId = 0;
    int32_t _totalLoginDays = 0;
    int32_t _stageId = 0;
    int32_t _onBridgeFlag = 0;
    int32_t _stageFlagCount = 0;
    int32_t _stageGreatFlagCount = 0;
    int32_t _stageRainbowFlagCount = 0;
    // The one 64-bit number here; passing it through int32_t could cut it.
    int64_t _offerDate = 0;
    int32_t _myBackgroundQuroId = 0;
    std::vector<int32_t> _myQuroIdList {};
    int32_t _totalDinnerStageClearCount = 0;
    int32_t _totalDinnerStageChallengeStarCount = 0;
    int32_t _deleteAccountFlag = 0;
};
