// DojoInfo: the client's holder of the dojo level tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/DojoInfoMasters.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DojoInfo : public DojoInfoMasters {
public:
    DojoInfo() = default;
    ~DojoInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static DojoInfo* getInstance();

    // Set when the player-data answer asks for the dojo result notice.
    int32_t getResultNoticeFlag() const { return _resultNoticeFlag; }
    void setResultNoticeFlag(int32_t flag) { _resultNoticeFlag = flag; }

    // The dojo information answer: levels, step count and term.
    int32_t dojoLevel = -1;
    int32_t preDojoLevel = -1;
    int32_t dojoLevelStepCount = 0;
    int32_t isOutOfTerm = 1;
    // The level result of a finished term, with its ranking reward.
    struct LevelResult {
        bool present = false;
        std::string eventId;
        int32_t dojoLevel = 0;
        std::string userName;
        int32_t pictureId = 0;
        int32_t pictureIdFlg = 0;
        int32_t titleId = 0;
        int32_t rank = 0;
    };
    struct RankingReward {
        int32_t commodityId = 0;
        int32_t amount = 0;
        int32_t paramId = 0;
    };
    LevelResult levelResult;
    // The level reward list of the last dojo stage result: commodity id and amount.
    std::vector<std::pair<int32_t, int32_t>> levelRewards;
    // Kept until an answer names another: a result without rewards leaves it.
    RankingReward rankingReward;
    void resetLevelResult() { levelResult = LevelResult(); }

private:
    int32_t _resultNoticeFlag = 0;
};
