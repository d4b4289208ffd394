#pragma once
// A text widget whose text is a key set in the panel asset: it shows the key's text when it is
// created and again whenever a language is loaded.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class LanguageLabel : public engine::Component {
    ENGINE_COMPONENT(LanguageLabel)

public:
    LanguageLabel() = default;
    // A copy carries the key and parameters, not the subscription of the original.
    LanguageLabel(const LanguageLabel& other);

    std::string mValue;                // the key's name
    std::vector<std::string> mParams;  // texts to fill in; empty: the text as it is

    void Load(const nlohmann::json& fields) override;  // "mValue", "mParams"
    void Save(nlohmann::json& fields) const override;

    void Awake() override;
    void OnDestroy() override;

    // Shows the text of mValue in the current language.
    void ResetLabel();
    const std::string& mCurKey() const { return curKey_; }  // the key last shown

private:
    std::string curKey_;
    int subscription_ = 0;
};
