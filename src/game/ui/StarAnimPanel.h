#pragma once
// Twinkling stars: its children are star images; a few of them at a time grow and fade in one
// after another, fade out and shrink back, and then a new few are picked.
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

class StarAnimPanel : public engine::Component {
    ENGINE_COMPONENT(StarAnimPanel)
public:
    int Rate = 0;  // 0 normal, 1 slow, 2 quick

    struct Timing {
        float endScaleMin, endScaleMax;  // the scale a star grows to, drawn in this range
        float growSeconds;               // grow and fade in
        float delayStep;                 // star k of a pick starts after k times this
        float shrinkSeconds;             // fade out and shrink back
    };
    static Timing TimingFor(int rate);

    void Start() override;
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

    // The stars of the running pick (tests).
    const std::vector<engine::GameObject*>& Picked() const { return picked_; }
    // Picks 4 to 6 distinct stars (fewer when there are fewer) and starts them.
    void StartPick();

private:
    std::vector<engine::GameObject*> picked_;
};
