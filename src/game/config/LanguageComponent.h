#pragma once
// Binds text widgets under a panel to text keys: the panel adds its entries in code, and the
// component writes every text when it starts (its first frame), and again on SetLanguage.
#include "game/config/LanguageEnum.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

class LanguageComponent : public engine::Component {
    ENGINE_COMPONENT(LanguageComponent)

public:
    struct Entry {
        engine::ObjectRef text;  // the object carrying the text widget
        LanguageEnum languageEnum = LanguageEnum::LanguageEnumCount;
        std::vector<std::string> paramArray;  // empty: the text as it is
    };

    LanguageComponent();
    // A copy starts without entries: they point into the original's tree.
    LanguageComponent(const LanguageComponent& other);
    ~LanguageComponent() override;

    // Binds the text widget at `textName` (a path under this object) to `languageEnum`.
    // Logs and binds nothing when there is no such child or it has no text widget.
    void AddTextAndLanguageEnum(const std::string& textName, LanguageEnum languageEnum,
                                std::vector<std::string> param = {});
    // Writes every bound text in the current language.
    void SetLanguage();

    void Start() override { SetLanguage(); }

    const std::vector<Entry>& languageInfo() const { return languageInfo_; }
    // Every live LanguageComponent.
    static const std::vector<LanguageComponent*>& allText();

private:
    std::vector<Entry> languageInfo_;
};
