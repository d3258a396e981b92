// SugorokuInfo: the client's holder of the board-game tables, beside the player's board-game state. Its master tables
// are filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/SugorokuInfoMasters.h"

#include <cstdint>

class SugorokuInfo : public SugorokuInfoMasters {
public:
    SugorokuInfo() = default;
    ~SugorokuInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static SugorokuInfo* getInstance();

    // The board game's stop-stage status as the last answer gave it; sent with item use.
    int32_t getStopStageStatus() const { return _stopStageStatus; }
    void setStopStageStatus(int32_t status) { _stopStageStatus = status; }
    // Set while a stage is started from the board: its play takes no clover.
    bool isBoardStagePlay() const { return _boardStagePlay; }
    void setBoardStagePlay(bool boardStagePlay) { _boardStagePlay = boardStagePlay; }

private:
    int32_t _stopStageStatus = 0;
    bool _boardStagePlay = false;
};
