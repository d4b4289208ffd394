#pragma once
// Music and sound effects by clip name, with the player's switches. Drawn from the engine's audio
// once it is started; until then a request is only remembered (the last clip asked for).
#include "game/core/Singleton.h"

#include <string>

class AudioManager : public Singleton<AudioManager> {
public:
    void Init();
    void PlaySound(const std::string& sound);
    const std::string& LastSound() const { return lastSound_; }
    bool IsInitialised() const { return initialised_; }

private:
    bool initialised_ = false;
    std::string lastSound_;
};
