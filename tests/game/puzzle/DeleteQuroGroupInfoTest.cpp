#include "game/puzzle/DeleteQuroGroupInfo.h"
#include "game/puzzle/QuroGroup.h"

#include <gtest/gtest.h>

TEST(DeleteQuroGroupInfoTest, WavesPairsAndOneCompletion)
{
    DeleteQuroGroupInfo info;
    // A wave index past the end appends one wave, whatever its size.
    info.add(nullptr, QuroGroup::create(), 0);
    info.add(nullptr, QuroGroup::create(), 0);
    info.add(nullptr, QuroGroup::create(), 7);
    EXPECT_EQ(info.getWaveCount(), 2);
    EXPECT_EQ(info.getPairCount(), 3);
    EXPECT_EQ(info.getWave(2), nullptr);
    int done = 0;
    info.onComplete = [&done] { ++done; };
    info.onCompletePair();
    info.onCompletePair();
    EXPECT_EQ(done, 0);
    info.onCompletePair();
    info.onCompletePair(); // a stray extra completion runs nothing again
    EXPECT_EQ(done, 1);
    info.clear();
    EXPECT_EQ(info.getWaveCount(), 0);
}

TEST(DeleteQuroGroupInfoTest, ManagerSubInfosAndReset)
{
    DeleteQuroGroupInfoManager manager;
    EXPECT_EQ(manager.getPieceValue(), 50);
    EXPECT_EQ(manager.createSubInfo([](DeleteQuroGroupInfo*) {}), nullptr);
    DeleteQuroGroupInfo* sub
        = manager.createSubInfo([](DeleteQuroGroupInfo* info) { info->add(nullptr, QuroGroup::create(), 0); });
    ASSERT_NE(sub, nullptr);
    // A walk also visits the sub infos added during it.
    int walked = 0;
    manager.forEachGroup([&](QuroGroup*) {
        if (++walked == 1)
            manager.createSubInfo([](DeleteQuroGroupInfo* info) { info->add(nullptr, QuroGroup::create(), 0); });
    });
    EXPECT_EQ(walked, 2);
    // A sub info still playing survives a reset until it has ended.
    int ended = 0;
    sub->onComplete = [&ended] { ++ended; };
    manager.setPieceValue(300);
    manager.reset();
    EXPECT_EQ(manager.getPieceValue(), 50);
    EXPECT_TRUE(manager.getSubInfos().empty());
    sub->onCompletePair();
    EXPECT_EQ(ended, 1);
}
