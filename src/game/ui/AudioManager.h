#pragma once
// The looping background music and the short effects by clip name, with the player's music and
// sound switches (stored under AudioModel's keys, on by default). Plays through the engine's
// audio device, which stays silent in headless runs and on machines without sound; the choice of
// players and the switches work the same either way.
#include "game/core/Singleton.h"
#include "game/ui/AudioModel.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/GameObject.h"

#include <set>
#include <string>
#include <vector>

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr int kNoPlayer = -1;

    // Once per boot (nothing while "AudioRoot" exists): reads the switches, starts the music.
    void Init();

    // The effect player used, or kNoPlayer when the clip is missing.
    int PlayOneShot(const std::string& name, bool loop = false);
    int PlayLoop(const std::string& name) { return PlayOneShot(name, true); }
    void PlaySound(const std::string& name) { PlayOneShot(name); }
    // Stops an effect player PlayOneShot or PlayLoop handed out (kNoPlayer: nothing).
    void StopEffect(int player);
    void PlayBtnOn() { PlayOneShot(AudioModel::Button); }
    void PlayShowWindow() { PlayOneShot(AudioModel::WindowShow); }
    void PlayBgm();

    void SetMusicState(bool on);
    void SetSoundState(bool on);
    void SetBgmVolume(float volume);
    void PauseBgm(bool pause);

    bool MusicOn() const { return musicOn; }
    bool SoundOn() const { return soundOn; }
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);

    // The device (tests read which players played what, and what is muted).
    const engine::AudioDevice& Device() const { return device_; }
    // The last effect asked for, whether or not it played.
    const std::string& LastSound() const { return lastSound_; }
    bool IsInitialised() const { return static_cast<bool>(Root); }

    engine::ObjectRef Root;
    bool musicOn = true;
    bool soundOn = true;
    std::set<std::string> loadedAudioclipDic;  // clips found so far
    // The clip each effect player played last (index = player); the device keeps the players.
    std::vector<std::string> allPlayerType;

    ~AudioManager();

private:
    engine::AudioDevice device_;
    std::string lastSound_;
};
