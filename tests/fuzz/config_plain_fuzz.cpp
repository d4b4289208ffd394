// The deciphered text of a configuration answer: the input is enciphered with the answer key, as
// the server does, and handed to the game as an answer. An answer that applies is cached the way
// the game caches it, and the cached copy applies again at the next start.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "game/config/ConfigCipher.h"
#include "game/config/ConfigManager.h"

#include <nlohmann/json.hpp>

FUZZ_TARGET(config_plain) {
    fuzz::FreshStore();
    ConfigManager::Reset();
    auto& config = ConfigManager::Instance();
    auto data = ConfigCipher::EncryptServer(input, config.DataServer().infoPKey);
    FUZZ_EXPECT(data.has_value(), "every text enciphers");
    const std::string answer = nlohmann::json{{"data", *data}}.dump();
    if (config.ParseJson(answer)) {
        auto cached = config.Encrypt(answer);
        FUZZ_EXPECT(cached.has_value(), "an answer that applied is cached");
        config.SetLocalData(*cached);
        ConfigManager::Reset();
        ConfigManager::SetServerUrlOverride(ConfigManager::kNoServer);
        ConfigManager::Instance().CheckWithServer(nullptr);
        FUZZ_EXPECT(ConfigManager::Instance().LocalData() == *cached, "the cached answer applies at the next start");
    }
    ConfigManager::Reset();
}
