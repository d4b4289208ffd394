// A language file (assets/language/<Language>.json) as the game reads it at start-up: whatever it
// holds, the language loads, every text is fetched and filled with the game's parameters, and
// the first texts are laid out in a label's box with best fit, as the screens show them.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "engine/platform/Resources.h"
#include "engine/text/TextSystem.h"
#include "game/config/LanguageEnum.h"
#include "game/config/LanguageManager.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::filesystem::path& LanguageRoot() {
    static const std::filesystem::path root = [] {
        auto folder = std::filesystem::temp_directory_path() / ("coinpusher-fuzz-language-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "language");
        engine::Resources::SetRoots({folder});
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(LanguageRoot(), ec);
        });
        return folder;
    }();
    return root;
}

}  // namespace

FUZZ_TARGET(language_file) {
    fuzz::FreshStore();
    {
        std::ofstream file(LanguageRoot() / "language" / "English.json", std::ios::binary | std::ios::trunc);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    LanguageManager::Reset();
    auto& languages = LanguageManager::Instance();
    languages.Init(LanguageTypeEnum::English);
    const std::vector<std::string> params = {"12.5", "$", "999"};
    for (int i = 0; i < kLanguageEnumCount; ++i) languages.GetString(static_cast<LanguageEnum>(i), params);
    const auto& texts = languages.DataList();
    for (size_t i = 0; i < texts.size() && i < 4; ++i) {
        engine::TextLayoutDef def{.text = texts[i], .width = 300, .height = 80, .bestFit = true};
        engine::TextSystem::Instance().layout().Layout(def);
    }
    LanguageManager::Reset();
}
