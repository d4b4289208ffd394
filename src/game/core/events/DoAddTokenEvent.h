#pragma once
// Tokens were added by a panel; token icons fly from Icon.

namespace engine {
class Transform;
}

struct DoAddTokenEvent {
    engine::Transform* Icon = nullptr;  // the panel's "Icon" child, where the flight starts
};
