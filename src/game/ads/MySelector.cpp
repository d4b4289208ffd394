/*
 * Hooks the InputField on its own object in Awake, keeps the listener's id so that OnDestroy can
 * take it off again, and raises ADManager::IsRvBack on each selection.
 */
#include "game/ads/MySelector.h"

#include "game/ads/ADManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"

void MySelector::Awake() {
    auto* field = gameObject()->GetComponent<engine::ui::InputField>();
    if (!field) {
        engine::Log::Warn("MySelector on {} has no InputField beside it; it does nothing", gameObject()->Path());
        return;
    }
    listener_ = field->onSelect.AddListener([] { OnSelect(); });
}

void MySelector::OnDestroy() {
    if (auto* field = gameObject()->GetComponent<engine::ui::InputField>()) field->onSelect.RemoveListener(listener_);
}

// Only raises the flag; nothing in this class lowers it.
void MySelector::OnSelect() { ADManager::IsRvBack = true; }
