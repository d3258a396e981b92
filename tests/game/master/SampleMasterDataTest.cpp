// The project's own sample master data, as packed into the resources: it loads in the server's
// table set in every language, and its map can be played (every stage has a board and missions).
#include "game/master/ServerMasterDataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace {

class SampleMasterDataTest : public testing::TestWithParam<int> { };

TEST_P(SampleMasterDataTest, LoadsAndEveryStageOfTheMapIsPlayable)
{
    ServerMasterDataManager manager;
    ASSERT_TRUE(manager.load(GetParam()));
    EXPECT_FALSE(manager.getMasterVersion().empty());

    int stagesOnFirstMap = 0;
    for (const auto& [stageId, stage] : manager.getTables().stageMasts) {
        SCOPED_TRACE(stageId);
        ASSERT_NE(manager.getMapMast(stage->mapId), nullptr);
        if (stage->mapId == 1)
            ++stagesOnFirstMap;
        EXPECT_GT(stage->moveCount, 0);
        EXPECT_GE(stage->boardId, 1);
        EXPECT_LE(stage->boardId, 5);

        // Phase 1 lays at most one row on a cell of its board, and leaves cells free for the pieces
        // bought at the stage's dialog (the rainbow's one and the drum set's two together); a boss
        // stands over the pieces of its cells.
        const MastList<StageSetMast>* rows = manager.getStageSetMast(stageId);
        ASSERT_NE(rows, nullptr);
        const int n = stage->boardId + 4;
        std::set<std::pair<int, int>> cells;
        for (const auto& row : *rows) {
            if (row->phase != 1 || row->gimmickId == 99999)
                continue;
            EXPECT_TRUE(row->initialLeftIndex >= 0 && row->initialLeftIndex < n && row->initialRightIndex >= 0
                && row->initialRightIndex < n && std::abs(row->initialLeftIndex - row->initialRightIndex) <= 4);
            EXPECT_TRUE(cells.emplace(row->initialLeftIndex, row->initialRightIndex).second);
        }
        int boardCells = 0;
        for (int l = 0; l < n; ++l)
            for (int r = 0; r < n; ++r)
                boardCells += std::abs(l - r) <= 4 ? 1 : 0;
        EXPECT_GE(boardCells - static_cast<int>(cells.size()), 3) << "cells free of rows";

        const MastList<StageMissionMast>* missions = manager.getStageMissionMast(stageId);
        ASSERT_NE(missions, nullptr);
        for (const auto& mission : *missions) {
            EXPECT_GT(mission->count, 0);
            // A character goal names a slot of the drawn characters.
            if (mission->gimmickId == 1) {
                EXPECT_LT(mission->quroId, stage->quroTypeCount);
            }
        }

        // The stage's group can fill its board.
        const MastList<QuroGroupMast>* group = manager.getQuroGroupMast(stage->quroGroupId);
        ASSERT_NE(group, nullptr);
        EXPECT_GE(static_cast<int>(group->size()), stage->quroTypeCount);
        for (const auto& member : *group)
            EXPECT_NE(manager.getQuroMast(member->quroId), nullptr);

        // Rewards: the stage's own rows or the defaults of stage 0, and known commodities.
        const MastList<StageRewardMast>* rewards = manager.getStageRewardMast(stageId);
        if (rewards == nullptr)
            rewards = manager.getStageRewardMast(0);
        ASSERT_NE(rewards, nullptr);
        for (const auto& reward : *rewards)
            EXPECT_NE(manager.getCommodityMast(reward->commodityId), nullptr);
    }
    EXPECT_GE(stagesOnFirstMap, 10);

    // The default rewards and the commodities of the stage and continue flows.
    EXPECT_NE(manager.getStageRewardMast(0), nullptr);
    for (int commodityId : { 101, 201, 202, 301, 302, 303, 304, 501, 502, 511, 512 })
        EXPECT_NE(manager.getCommodityMast(commodityId), nullptr) << commodityId;
    // Every item says what it does, and its free or tutorial twin says the same.
    for (int commodityId : { 301, 302, 303, 304, 401, 402, 403 }) {
        const CommodityMast* item = manager.getCommodityMast(commodityId);
        const CommodityMast* twin = manager.getCommodityMast(commodityId + 10);
        ASSERT_TRUE(item != nullptr && twin != nullptr) << commodityId;
        EXPECT_FALSE(item->note.empty()) << commodityId;
        EXPECT_EQ(twin->note, item->note) << commodityId + 10;
    }
    for (const auto& [quroId, quro] : manager.getTables().quroMasts)
        EXPECT_NE(manager.getQuroSkillMast(quro->activeSkillId), nullptr) << quroId;
    // No tutorial step waits for the first run. The first tutorial, which follows the first
    // stage's first clear, asks the player's name; every other guide follows the first clear of a
    // stage past the first six, where what it shows opens, or is a step the map's footer road turns
    // to on its own (no trigger, no stage).
    int nameEntries = 0;
    for (const auto& [tutorialId, tutorial] : manager.getTables().tutorialMasts) {
        if (tutorial->trigger == 0) {
            EXPECT_EQ(tutorial->stage, 0) << tutorialId;
            EXPECT_NE(tutorial->type, 401) << tutorialId << ": the name entry starts a tutorial of its own";
            continue;
        }
        // A stage's own lesson opens with the stage it names (trigger 2); the others follow a clear.
        if (tutorial->trigger == 2) {
            EXPECT_NE(manager.getStageMast(tutorial->stage), nullptr) << tutorialId;
            continue;
        }
        EXPECT_EQ(tutorial->trigger, 3) << tutorialId;
        EXPECT_NE(manager.getStageMast(tutorial->stage), nullptr) << tutorialId;
        if (tutorial->type == 401) {
            ++nameEntries;
            EXPECT_EQ(tutorial->stage, 1) << tutorialId << ": the name entry belongs to the first tutorial";
            continue;
        }
        EXPECT_GE(tutorial->stage, 7) << tutorialId;
    }
    EXPECT_EQ(nameEntries, 1) << "the road asks the player's name once";
    // Every chain goes on to rows that exist, and a talk has its words in this language from its
    // first balloon on; words belong to a talk.
    for (const auto& [tutorialId, tutorial] : manager.getTables().tutorialMasts) {
        if (tutorial->nextId != 0) {
            EXPECT_NE(manager.getTutorialMast(tutorial->nextId), nullptr) << tutorialId << " leads nowhere";
        }
        if (tutorial->type != 201)
            continue;
        const MastList<TutorialTextMast>* balloons = manager.getTutorialTextMast(tutorialId);
        ASSERT_NE(balloons, nullptr) << tutorialId << " talks without words";
        std::set<int> seqs;
        for (const auto& balloon : *balloons) {
            seqs.insert(balloon->seq);
            EXPECT_FALSE(balloon->text.empty()) << tutorialId << " balloon " << balloon->seq;
        }
        EXPECT_TRUE(seqs.count(0)) << tutorialId << " has no first balloon";
        EXPECT_EQ(static_cast<int>(seqs.size()), *seqs.rbegin() + 1) << tutorialId << " skips a balloon";
    }
    for (const auto& [tutorialId, balloons] : manager.getTables().tutorialTextMasts) {
        const TutorialMast* talk = manager.getTutorialMast(tutorialId);
        EXPECT_TRUE(talk != nullptr && talk->type == 201) << "words of " << tutorialId << " that no talk says";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleMasterDataTest, testing::Values(1, 2, 3));

} // namespace
