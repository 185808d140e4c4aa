/*
 * Checks the handle-based movable memory calls: blocks come zero-filled with their asked size,
 * locks nest and unlocking stops at zero, the live-block counter follows allocation and freeing,
 * null handles are accepted, and QrlGlobalSetFaults makes the numbered allocation or lock call
 * fail.
 */
#include "MemoryFaults.h"
#include "qrl_movable.h"

#include <gtest/gtest.h>

TEST(MovableMemory, BlocksAreZeroedAndSurviveLockCounts)
{
    // Measuring relative to the starting count keeps the check independent of blocks that other
    // tests leave alive.
    const long before = QrlGlobalLiveBlocks();
    QrlHandle h = QrlGlobalAlloc(306);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(QrlGlobalSize(h), 306u);
    auto* p = static_cast<unsigned char*>(QrlGlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 306; ++i)
        ASSERT_EQ(p[i], 0) << i;
    p[305] = 7;
    EXPECT_EQ(QrlGlobalLock(h), p);
    // Two locks need two unlocks: each unlock returns the count left, 1 and then 0. An extra
    // unlock stays at 0.
    EXPECT_EQ(QrlGlobalUnlock(h), 1);
    EXPECT_EQ(QrlGlobalUnlock(h), 0);
    EXPECT_EQ(QrlGlobalUnlock(h), 0);
    // Data written while locked survives after the lock count has dropped to zero.
    EXPECT_EQ(static_cast<unsigned char*>(QrlGlobalLock(h))[305], 7);
    EXPECT_EQ(QrlGlobalLiveBlocks(), before + 1);
    EXPECT_EQ(QrlGlobalFree(h), nullptr);
    EXPECT_EQ(QrlGlobalLiveBlocks(), before);
    EXPECT_EQ(QrlGlobalFree(nullptr), nullptr);
    EXPECT_EQ(QrlGlobalLock(nullptr), nullptr);
}

TEST(MovableMemory, InjectedFaultsHitTheNamedCall)
{
    // The first argument picks the allocation call to fail, counted from this point: here the
    // second one, so the first and third still succeed.
    QrlGlobalSetFaults(2, 0);
    QrlHandle first = QrlGlobalAlloc(4);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(QrlGlobalAlloc(4), nullptr);
    QrlHandle third = QrlGlobalAlloc(4);
    EXPECT_NE(third, nullptr);
    // The second argument does the same for locks: the first lock after this call fails, and the
    // next one works.
    QrlGlobalSetFaults(0, 1);
    EXPECT_EQ(QrlGlobalLock(first), nullptr);
    EXPECT_NE(QrlGlobalLock(first), nullptr);
    // Clearing the faults keeps them from reaching later tests.
    QrlGlobalSetFaults(0, 0);
    QrlGlobalFree(first);
    QrlGlobalFree(third);
}
