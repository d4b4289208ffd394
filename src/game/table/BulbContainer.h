#pragma once
// The marquee lights: its children's bulbs blink in turn, neighbours alternating every 0.2 s.
#include "engine/scene/Component.h"

#include <vector>

class ShinningSprite;

class BulbContainer : public engine::Component {
    ENGINE_COMPONENT(BulbContainer)
public:
    static constexpr float kBlinkSeconds = 0.2f;

    std::vector<ShinningSprite*> bulbList;  // the children's bulbs, in child order
    int shinningCount = 0;

    BulbContainer() = default;
    BulbContainer(const BulbContainer& other) : Component(other) {}

    void StartShinning();
    void StopShinning();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Blink();
};
