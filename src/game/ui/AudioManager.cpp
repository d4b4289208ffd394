#include "game/ui/AudioManager.h"

void AudioManager::Init() { initialised_ = true; }

void AudioManager::PlaySound(const std::string& sound) { lastSound_ = sound; }
