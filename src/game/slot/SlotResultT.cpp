/*
 * Converts slot results to names and back through one table indexed by the enum's value.
 */
#include "game/slot/SlotResultT.h"

#include <array>

namespace {

// Order must follow the enum: value 4 reads "Gold160". A new result needs its name at the matching
// index.
constexpr std::array<std::string_view, 12> kNames = {"Empty",   "Gold10", "Gold20",  "Gold50", "Gold160", "Cash10",
                                                     "Cash20",  "Cash160", "Box",    "VipCard", "R7771",  "R7772"};

}  // namespace

std::string_view SlotResultTName(SlotResultT result) {
    const int index = static_cast<int>(result);
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(index)] : std::string_view();
}

std::optional<SlotResultT> SlotResultTFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SlotResultT>(i);
    return std::nullopt;
}
