// A stage play of the sample master data without a screen, for the board's play tests.
#pragma once

#include "game/api/GameData.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "tools/boardreplay/PlayHarness.h"

#include <gtest/gtest.h>

class BoardPlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
    }
    void play(int stageId, unsigned seed)
    {
        std::string error;
        ASSERT_TRUE(harness.start({ stageId, seed, {}, {}, {} }, error)) << error;
        board = harness.getBoard();
        ASSERT_TRUE(board);
    }
    QuroCell* at(int l, int r) const { return board->findMatrix(l, r); }
    static GameData& game() { return *GameData::getInstance(); }

    PlayHarness harness;
    QuroMatrix* board = nullptr;
};
