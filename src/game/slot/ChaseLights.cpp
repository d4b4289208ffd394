/*
 * Swaps the lit and dark children on a timer, keeping the current phase when the object is
 * disabled and enabled again.
 */
#include "game/slot/ChaseLights.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

void ChaseLights::Load(const nlohmann::json& fields) { interval = fields.value("interval", interval); }

void ChaseLights::Save(nlohmann::json& fields) const { fields["interval"] = interval; }

void ChaseLights::OnEnable() {
    mElapsed = 0.0f;
    Light(mEvenLit);
}

void ChaseLights::Update() {
    mElapsed += engine::Time::deltaTime;
    // An interval of zero or less freezes the pattern.
    if (interval <= 0.0f || mElapsed < interval) return;
    // Keeps the overshoot: at 0.15, an elapsed 0.16 carries 0.01 over.
    mElapsed -= interval;
    mEvenLit = !mEvenLit;
    Light(mEvenLit);
}

void ChaseLights::Light(bool evenLit) {
    int index = 0;
    for (auto& child : gameObject()->children()) {
        child->SetActive((index % 2 == 0) == evenLit);
        ++index;
    }
}
