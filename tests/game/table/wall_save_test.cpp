// The wall: a use raises it for 70 s (a second use extends the stay), it goes down when the time
// runs out, and the time left survives a restart.
#include "machinery_world.h"

#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"
#include "game/table/WallController.h"

namespace {

float WallY() { return WallController::Instance()->wall->transform().localPosition.y; }

}  // namespace

TEST_F(MachineryRun, ASecondUseWhileUpAddsSeventySecondsWithoutASecondRise) {
    BootStill();
    WallController* wall = WallController::Instance();
    ASSERT_NE(wall->wall, nullptr);
    EXPECT_FLOAT_EQ(WallY(), wall->downPostion);
    wall->UpWall();
    EXPECT_EQ(Data().WallTimes, 1);
    EXPECT_EQ(Data().WallCd, 20000);
    EXPECT_TRUE(wall->isWallUp);
    game->Advance(1.5);
    const float midway = WallY();
    EXPECT_GT(midway, wall->downPostion);
    EXPECT_LT(midway, wall->upPosition);
    wall->UpWall();
    EXPECT_EQ(Data().WallTimes, 2);
    EXPECT_NEAR(wall->wallContinueTime, 140.0f - 1.5f, 0.1f);
    game->Advance(0.1);
    EXPECT_GE(WallY(), midway) << "the rise did not start over";
    game->Advance(2.0);
    EXPECT_FLOAT_EQ(WallY(), wall->upPosition);
}

TEST_F(MachineryRun, AWallLeftWithTwelvePointFiveSecondsIsUpAfterARestartAndLowersThen) {
    BootStill();
    WallController::Instance()->UpWall();
    game->Advance(70.0 - 12.5);
    ASSERT_TRUE(WallController::Instance()->isWallUp);
    ASSERT_NEAR(WallController::Instance()->wallContinueTime, 12.5f, 0.05f);
    ASSERT_TRUE(Restart());
    EXPECT_NEAR(LocalDataUtil::GetFloat(StorageKeys::wallTimeSave), 12.5f, 0.1f) << "saved when the controller went";

    WallController* wall = WallController::Instance();
    EXPECT_TRUE(wall->isWallUp);
    EXPECT_FLOAT_EQ(WallY(), wall->upPosition) << "up at once, without a rise";
    // The start steps took their time since the controller started; run to 12.5 s after it.
    const float left = wall->wallContinueTime;
    game->Advance(left - 0.1);
    EXPECT_FLOAT_EQ(WallY(), wall->upPosition);
    game->Advance(0.3);
    EXPECT_LT(WallY(), wall->upPosition) << "lowering";
    game->Advance(3.0);
    EXPECT_FLOAT_EQ(WallY(), wall->downPostion);
    EXPECT_FALSE(wall->isWallUp);

    ASSERT_TRUE(Restart());
    EXPECT_FALSE(WallController::Instance()->isWallUp);
    EXPECT_FLOAT_EQ(WallY(), WallController::Instance()->downPostion);
}

TEST_F(MachineryRun, AWallBoughtWhileLoweringGoesUpAgainWhenTheLoweringEnds) {
    BootStill();
    WallController* wall = WallController::Instance();
    wall->UpWall();
    game->Advance(3.0 + 70.0 + 1.0);  // up, run out, a second into the lowering
    ASSERT_LT(WallY(), wall->upPosition);
    wall->UpWall();
    game->Advance(2.2);  // the lowering ends
    game->Advance(0.5);
    EXPECT_TRUE(wall->isWallUp);
    EXPECT_GT(WallY(), wall->downPostion);
    game->Advance(3.0);
    EXPECT_FLOAT_EQ(WallY(), wall->upPosition);
}
