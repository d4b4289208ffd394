#include "game/table/CollectedNumberLayout.h"

#include <algorithm>
#include <cmath>

bool RisingNumber::ShowsAt(double time) const {
    return time >= start && time <= start + CollectedNumberLayout::kPlaceSeconds;
}

float RisingNumber::YAt(double time) const {
    const double t = std::clamp((time - start) / CollectedNumberLayout::kRiseSeconds, 0.0, 1.0);
    return fromY + (restY - fromY) * engine::EaseValue(CollectedNumberLayout::kRiseEase, static_cast<float>(t));
}

bool CollectedNumberLayout::Clash(const RisingNumber& a, const RisingNumber& b) {
    if (std::abs(a.x - b.x) >= a.half.x + b.half.x + kNumberGap) return false;
    const double from = std::max(a.start, b.start);
    const double to = std::min(a.start, b.start) + kPlaceSeconds;
    if (to < from) return false;
    // Looked at 60 times a second over the time both hold their places: a number climbs at most
    // 50 units, at most 100 units a second (its ease starts at twice its mean speed), and stands
    // still at its rest, so between two looks two numbers close in by under 4 units, less than the
    // half gap kept between them.
    constexpr double kLooksPerSecond = 60.0;
    const int looks = std::max(1, static_cast<int>(std::ceil((to - from) * kLooksPerSecond)));
    const float apart = a.half.y + b.half.y + kNumberGap * 0.5f;
    for (int i = 0; i <= looks; ++i) {
        const double time = from + (to - from) * static_cast<double>(i) / looks;
        if (std::abs(a.YAt(time) - b.YAt(time)) < apart) return true;
    }
    return false;
}

std::optional<RisingNumber> CollectedNumberLayout::Place(const RisingNumber& wanted, float screenWidth,
                                                         const std::vector<RisingNumber>& showing) {
    const float edge = std::max(0.0f, screenWidth / 2.0f - wanted.half.x);
    const float step = 2.0f * wanted.half.x + kNumberGap;
    const float x = std::clamp(wanted.x, -edge, edge);
    const int steps = static_cast<int>(std::ceil(2.0f * edge / step));
    for (int row = 0; row < kRows; ++row) {
        const float lift = static_cast<float>(row) * kRowHeight;
        for (int k = 0; k <= 2 * steps; ++k) {
            // 0, +1, -1, +2, -2 ... steps from where it came in, on the screen.
            const float offset = static_cast<float>((k + 1) / 2) * (k % 2 == 1 ? 1.0f : -1.0f) * step;
            if (std::abs(x + offset) > edge + 0.5f) continue;
            RisingNumber place = wanted;
            place.x = x + offset;
            place.fromY += lift;
            place.restY += lift;
            if (std::none_of(showing.begin(), showing.end(), [&](const RisingNumber& n) { return Clash(place, n); }))
                return place;
        }
    }
    return std::nullopt;
}
