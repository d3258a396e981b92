// ScoreRankData: one row of a stage's score ranking, kept by StageInfo and copied by the stage
// dialogs into the rows they show.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One row of a stage's score ranking: a friend's place, or a record holder's score.
class ScoreRankData {
public:
    // 0 a friend's row (or the own player's); 1 the world-record holder; 2 the month's best.
    ScoreRankData() = default;
    ScoreRankData(int32_t kind, std::string playerId, int32_t score, int32_t rank)
    {
        init(kind, std::move(playerId), score, rank);
    }
    ScoreRankData(const ScoreRankData&) = default;
    ScoreRankData& operator=(const ScoreRankData&) = default;
    virtual ~ScoreRankData() = default;

    void init(int32_t kind, std::string playerId, int32_t score, int32_t rank)
    {
        _kind = kind;
        _playerId = std::move(playerId);
        _score = score;
        _rank = rank;
    }

    virtual int32_t getKind() const { return _kind; }
    virtual void setKind(int32_t kind) { _kind = kind; }
    virtual const std::string& getPlayerId() const { return _playerId; }
    virtual void setPlayerId(const std::string& playerId) { _playerId = playerId; }
    virtual int32_t getScore() const { return _score; }
    virtual void setScore(int32_t score) { _score = score; }
    virtual int32_t getRank() const { return _rank; }
    virtual void setRank(int32_t rank) { _rank = rank; }
    // The holder's name for kinds 1 and 2; friend rows leave it empty.
    virtual const std::string& getUserName() const { return _userName; }
    virtual void setUserName(const std::string& userName) { _userName = userName; }

private:
    int32_t _kind = 0;
    std::string _playerId;
    int32_t _score = 0;
    int32_t _rank = 0;
    std::string _userName;
};
