#pragma once
// The collected coins' numbers showing now, as the player sees them: where each one's words lie
// on the canvas (its laid-out block centred in its scaled rectangle), and whether two of them
// lie on one another.
#include "game/table/CoinEffectItemPoll.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace support {

inline std::vector<engine::Rect> ShownCollectedNumbers() {
    std::vector<engine::Rect> shown;
    const CoinEffectItemPoll* pool = CoinEffectItemPoll::Instance();
    if (pool == nullptr) return shown;
    for (const auto& [id, effect] : pool->outCoin) {
        engine::GameObject* number = effect->Find("Number");
        if (number == nullptr || !number->activeInHierarchy() || number->rectTransform() == nullptr) continue;
        auto* text = number->GetComponent<engine::ui::Text>();
        const auto box = engine::ui::Canvas::RectOf(*number);
        if (text == nullptr || !box) continue;
        const engine::Vec2 local = number->rectTransform()->sizeDelta;
        const engine::TextLayoutResult& layout = text->LayoutFor(local);
        const float s = box->width / local.x;
        const float w = layout.width * s, h = layout.height * s;
        shown.push_back({box->x + (box->width - w) * 0.5f, box->y + (box->height - h) * 0.5f, w, h});
    }
    return shown;
}

// Each pair of shown numbers whose words overlap, as "i and j".
inline std::vector<std::string> OverlappingNumbers(const std::vector<engine::Rect>& shown) {
    std::vector<std::string> pairs;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const engine::Rect &a = shown[i], &b = shown[j];
            if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                pairs.push_back(std::to_string(j) + " and " + std::to_string(i));
        }
    return pairs;
}

}  // namespace support
