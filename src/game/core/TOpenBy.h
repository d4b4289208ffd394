#pragma once
// Where a reward popup was opened from; it picks the ad placement group the popup reports.
#include <cstdint>

enum class TOpenBy : int32_t {
    FlyBalloon = 0,
    Giveaways = 1,
    DrawBox = 2,
    DailyTask = 3,
    Wheel = 4,
    Scratch = 5,
    MainMenu = 6,
    GamePlay = 7,
    NewPlayerReward = 8,
    SocialReward = 9,
    GiftBox = 10,
};
