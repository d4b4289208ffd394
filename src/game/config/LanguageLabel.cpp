/*
 * Shows a key's text on its own object and follows language changes. Load fills the key and
 * parameters, Awake shows the text and subscribes to LanguageManager, and OnDestroy ends the
 * subscription.
 */
#include "game/config/LanguageLabel.h"

#include "game/config/LanguageManager.h"
#include "game/config/LanguageText.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

LanguageLabel::LanguageLabel(const LanguageLabel& other)
    : engine::Component(other), mValue(other.mValue), mParams(other.mParams) {}

void LanguageLabel::Load(const nlohmann::json& fields) {
    if (auto it = fields.find("mValue"); it != fields.end() && it->is_string()) mValue = it->get<std::string>();
    if (auto it = fields.find("mParams"); it != fields.end() && it->is_array()) {
        mParams.clear();
        // An entry that is not a string is dropped and later ones move up: ["5", 3, "x"] gives "5"
        // and "x" at places 0 and 1.
        for (const auto& p : *it)
            if (p.is_string()) mParams.push_back(p.get<std::string>());
    }
}

void LanguageLabel::Save(nlohmann::json& fields) const {
    fields["mValue"] = mValue;
    fields["mParams"] = mParams;
}

void LanguageLabel::Awake() {
    if (!LanguageText::HasText(*gameObject()))
        engine::Log::Warn("LanguageLabel on {} has no text widget", gameObject()->Path());
    ResetLabel();
    // The listener holds a bare `this`, so the subscription must end before the label does.
    subscription_ = LanguageManager::Instance().AddOnLanguageChange([this] { ResetLabel(); });
}

void LanguageLabel::OnDestroy() {
    if (subscription_ != 0) LanguageManager::Instance().RemoveOnLanguageChange(subscription_);
    // Zero stands for no subscription, so a second call removes nothing.
    subscription_ = 0;
}

void LanguageLabel::ResetLabel() {
    curKey_ = mValue;
    const std::string text = LanguageManager::Instance().GetString(mValue, mParams);
    LanguageText::SetText(*gameObject(), text);
}
