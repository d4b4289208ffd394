/*
 * Plays music and effects through one audio device and keeps the two sound switches in step with
 * local storage. Init must run first: it reads the switches, sets up the device and starts the
 * music. Effects go through PlayOneShot, which loads a clip on first use and returns the player's
 * index for StopEffect.
 */
#include "game/ui/AudioManager.h"

#include "game/core/LocalDataUtil.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

AudioManager::~AudioManager() { device_.Shutdown(); }

void AudioManager::Init() {
    if (Root) return;
    engine::GameObject* root = engine::GameObject::Create("AudioRoot");
    // The root outlives scene changes, so the check above keeps a second Init from setting up the
    // device again.
    root->DontDestroyOnLoad();
    Root = root;
    musicOn = LocalDataUtil::GetBool(AudioModel::MusicOnKey, true);
    soundOn = LocalDataUtil::GetBool(AudioModel::SoundOnKey, true);

    engine::AudioDef def;
    // Only a real window plays sound: offscreen runs are screenshots and CI, where no sound card exists.
    def.enabled = engine::Engine::Mode() == engine::RunMode::Windowed;
    def.clipFolder = AudioModel::LoadPath;
    device_.Init(def);
    // Stored switches reach the device only here and in PlayBgm; reading them does not mute
    // anything.
    device_.SetEffectsMuted(!soundOn);
    PlayBgm();
}

int AudioManager::PlayOneShot(const std::string& name, bool loop) {
    lastSound_ = name;
    if (!loadedAudioclipDic.contains(name)) {
        if (!device_.LoadClip(name)) {
            engine::Log::Error("配置的音频文件路径错误:{}", name);
            return kNoPlayer;
        }
        loadedAudioclipDic.insert(name);
    }
    // Idle player that last played this clip, else any idle player, else a new one.
    const int player = device_.PlayEffect(name, loop);
    if (player < 0) {
        // Forgets the clip, so the next request loads it again instead of trusting the earlier
        // load.
        loadedAudioclipDic.erase(name);
        engine::Log::Error("音频路径配置错误，类型:{}", name);
        return kNoPlayer;
    }
    // Player numbers index this list, so it grows to fit: player 3 needs four entries.
    if (static_cast<int>(allPlayerType.size()) <= player) allPlayerType.resize(player + 1);
    allPlayerType[player] = name;
    return player;
}

void AudioManager::StopEffect(int player) {
    if (player != kNoPlayer) device_.StopEffect(player);
}

void AudioManager::PlayBgm() {
    // Muted before the music starts, so a switched-off track is not heard even briefly.
    device_.SetMusicMuted(!musicOn);
    if (!device_.PlayMusic(AudioModel::BGM)) engine::Log::Error("背景音乐文件路径配置错误");
}

void AudioManager::SetMusicState(bool on) {
    device_.SetMusicMuted(!on);
    SetMusicOn(on);
}

void AudioManager::SetSoundState(bool on) {
    SetSoundOn(on);
    device_.SetEffectsMuted(!on);
}

void AudioManager::SetBgmVolume(float volume) { device_.SetMusicVolume(volume); }

void AudioManager::PauseBgm(bool pause) { device_.PauseMusic(pause); }

void AudioManager::SetMusicOn(bool on) {
    // An unchanged switch is not written again. This method only stores the choice; SetMusicState
    // also mutes the device.
    if (musicOn == on) return;
    musicOn = on;
    LocalDataUtil::SetBool(AudioModel::MusicOnKey, on);
}

void AudioManager::SetSoundOn(bool on) {
    if (soundOn == on) return;
    soundOn = on;
    LocalDataUtil::SetBool(AudioModel::SoundOnKey, on);
}
