/*
 * Keeps a list of live components and, for each component, the bindings from text objects to keys.
 * A panel adds its bindings before the first frame, when Start writes them through
 * LanguageManager; bindings added later show only after another SetLanguage.
 */
#include "game/config/LanguageComponent.h"

#include "game/config/LanguageManager.h"
#include "game/config/LanguageText.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

// Created on first use, so it exists before the first component registers. Both constructors add
// the pointer and the destructor removes it, so the list holds no dead components.
std::vector<LanguageComponent*>& Live() {
    static std::vector<LanguageComponent*> live;
    return live;
}

}  // namespace

LanguageComponent::LanguageComponent() { Live().push_back(this); }

LanguageComponent::LanguageComponent(const LanguageComponent& other) : engine::Component(other) {
    Live().push_back(this);
}

LanguageComponent::~LanguageComponent() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<LanguageComponent*>& LanguageComponent::allText() { return Live(); }

void LanguageComponent::AddTextAndLanguageEnum(const std::string& textName, LanguageEnum languageEnum,
                                               std::vector<std::string> param) {
    engine::GameObject* owner = gameObject();
    engine::GameObject* child = owner ? owner->Find(textName) : nullptr;
    if (!child) {
        engine::Log::Error("没找到多语言Text:{}", textName);
        return;
    }
    if (!LanguageText::HasText(*child)) {
        engine::Log::Error("不是Text:{}", textName);
        return;
    }
    // Repeated calls for one widget are all kept; SetLanguage writes them in order, so the last
    // one shows.
    languageInfo_.push_back({child, languageEnum, std::move(param)});
}

void LanguageComponent::SetLanguage() {
    const auto& language = LanguageManager::Instance();
    for (const auto& entry : languageInfo_) {
        engine::GameObject* text = entry.text.Get();
        if (!text) continue;  // the widget went away with its object
        LanguageText::SetText(*text, language.GetString(entry.languageEnum, entry.paramArray));
    }
}
