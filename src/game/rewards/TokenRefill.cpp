/*
 * Runs the free-card countdown on the player record itself, so every reader sees the same
 * remaining seconds.
 */
#include "game/rewards/TokenRefill.h"

#include "game/config/LanguageManager.h"
#include "game/core/ConstDefine.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/Reward.h"

#include <algorithm>

namespace TokenRefill {

bool Refilling() {
    const GameData* data = GameDataManager::UserData();
    return data != nullptr && data->CardNum < ConstDefine::InitToken;
}

// Counts down without first checking the holding, so start ticking only while Refilling() is true.
bool Tick() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return false;
    data->NextGetCardCd -= 1;
    if (data->NextGetCardCd <= 0) {
        data->NextGetCardCd = ConstDefine::NextTokenSeconds;
        GameDataManager::Instance().AddReward(Reward::GameCard, 1, true);
    }
    // Read after the payout: the card that lifts 49 to 50 already returns false.
    return Refilling();
}

int SecondsToNext() {
    const GameData* data = GameDataManager::UserData();
    return data == nullptr ? 0 : std::max(data->NextGetCardCd, 0);
}

std::string CountdownText() {
    return LanguageManager::Instance().GetString(LanguageEnum::Main_NextCard, {std::to_string(SecondsToNext())});
}

}  // namespace TokenRefill
