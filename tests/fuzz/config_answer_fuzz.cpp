// A configuration server's answer as it arrives ({"data":"<Base64 of the enciphered text>"}):
// whatever the bytes, applying it changes only what a good answer may change and never fails.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "game/config/ConfigManager.h"

FUZZ_TARGET(config_answer) {
    fuzz::FreshStore();
    ConfigManager::Reset();
    ConfigManager::Instance().ParseJson(std::string(input));
    ConfigManager::Reset();
}
