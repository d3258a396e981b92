/*
 * Checks that setting a boss row or gimmick list again under the same boss id replaces the earlier
 * one, and that a clear drops both.
 */
#include "game/api/BossInfo.h"
#include "game/master/BossAddGimmickMast.h"
#include "game/master/BossMast.h"

#include <gtest/gtest.h>

namespace {

// Returns a bare heap pointer that nothing here deletes; callers pass it straight to setBossMast.
BossMast* bossRow(int id, int hitPoint)
{
    auto* row = new BossMast();
    row->bossId = id;
    row->hitPoint = hitPoint;
    return row;
}

} // namespace

TEST(BossInfoOps, SetReplacesAndClearEmpties)
{
    BossInfo bosses;
    // A null row must do no harm, as the same object takes real rows next.
    bosses.setBossMast(nullptr);
    bosses.setBossMast(bossRow(3, 10));
    bosses.setBossMast(bossRow(3, 20));
    ASSERT_NE(bosses.getBossMast(3), nullptr);
    EXPECT_EQ(bosses.getBossMast(3)->hitPoint, 20);

    MastList<BossAddGimmickMast> rows;
    rows.push_back(std::make_unique<BossAddGimmickMast>());
    rows.push_back(std::make_unique<BossAddGimmickMast>());
    bosses.setBossAddGimmickList(3, std::move(rows));
    ASSERT_NE(bosses.getBossAddGimmickList(3), nullptr);
    EXPECT_EQ(bosses.getBossAddGimmickList(3)->size(), 2u);
    MastList<BossAddGimmickMast> one;
    one.push_back(std::make_unique<BossAddGimmickMast>());
    // Appending to the two rows already under id 3 would give 3; replacing them gives 1.
    bosses.setBossAddGimmickList(3, std::move(one));
    EXPECT_EQ(bosses.getBossAddGimmickList(3)->size(), 1u);

    bosses.clear();
    EXPECT_EQ(bosses.getBossMast(3), nullptr);
    EXPECT_EQ(bosses.getBossAddGimmickList(3), nullptr);
}
