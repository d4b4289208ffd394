#pragma once
// Fills the table the way play does when coins come faster than the pusher clears them: coins
// fall from the drop line (where a tap or a slot's coin rain drops them, at the same speed) while
// the pusher sweeps. A few fall each frame, at places more than a coin apart, so that no coin
// ever starts inside another (play never does that, and the burst of contacts it makes is no
// figure of play).
//
// A coin counts as lying on the table when it is registered, lies between the side walls, the
// front edge and the back wall, and is not falling: neither still on its way down from the drop
// line nor gone over an edge.
#include "game/table/CoinType.h"
#include "game/table/GameManager.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"

#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bench {

// The board between the side walls (x), from the front edge to the back wall (z); above it up to
// under the drop line (y). A coin falls from the drop line at 8 m/s and more; one sliding down a
// pile or pushed along moves far slower.
constexpr float kBoardHalfWidth = 2.5f, kFrontEdgeZ = -3.0f, kBackWallZ = 2.5f;
constexpr float kBelowTopY = -0.05f, kUnderDropLineY = 2.0f;
constexpr float kFallingSpeed = 2.0f;
// Room a falling coin needs across the drop line: its diameter and a little.
constexpr float kCoinPlace = 0.54f;

inline size_t CoinsLying() {
    TableItemManager* items = TableItemManager::Existing();
    if (!items) return 0;
    size_t lying = 0;
    for (auto& [id, item] : items->dataItems()) {
        if (item->itemType != TableItemType::Coin) continue;
        const engine::Vec3 p = item->transform().position();
        if (std::abs(p.x) > kBoardHalfWidth || p.z < kFrontEdgeZ || p.z > kBackWallZ) continue;
        if (p.y < kBelowTopY || p.y > kUnderDropLineY) continue;
        if (engine::Rigidbody* body = item->Rb(); body && body->velocity().y < -kFallingSpeed) continue;
        ++lying;
    }
    return lying;
}

// Drops `count` coins now from the drop line, one in each of `count` equal stretches of it, at a
// place drawn within the stretch so that neighbours stay a coin apart. The draws come from a
// source of the rain's own, so the game's random draws are the same as without the rain.
class CoinRain {
public:
    static constexpr int kMostAtOnce = 8;  // 4.4 m of drop line holds eight coins side by side

    void Drop(int count) {
        GameManager* game = GameManager::Existing();
        TableItemManager* items = TableItemManager::Existing();
        if (!game || !items || count <= 0 || !game->coinLeft || !game->coinRight) return;
        count = std::min(count, kMostAtOnce);
        const float left = game->coinLeft->transform().position().x;
        const float right = game->coinRight->transform().position().x;
        const float stretch = (right - left) / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float play = std::max(0.0f, stretch - kCoinPlace);
            const float x = left + stretch * (static_cast<float>(i) + 0.5f) + (NextUnit() - 0.5f) * play;
            const auto type = static_cast<CoinType>(kFirstPooledCoinType + dropped_ % 3);
            game->Release(items->GetItem(TableItemType::Coin, type), game->DropPoint(x));
            ++dropped_;
        }
    }
    int Dropped() const { return dropped_; }

private:
    // 0..1 from a 32-bit linear congruential source.
    float NextUnit() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    uint32_t state_ = 5;
    int dropped_ = 0;
};

}  // namespace bench
