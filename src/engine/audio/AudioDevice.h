#pragma once
// Sound output over SDL2_mixer: one music player and a pool of effect players, each playing a
// clip by name. Clips are the files "<clipFolder><name>.wav" of the Resources, decoded once and
// kept. Without an audio device (headless runs, CI machines) the device runs silent: every call
// still keeps its bookkeeping (clips found, players chosen, switches), nothing is heard.
#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct AudioDef {
    bool enabled = true;               // false: silent from the start (headless mode)
    int frequency = 44100;
    int effectPlayers = 8;             // players made at start; more are added when all are busy
    std::string clipFolder = "audio/";
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the device. False (with one log line) when it runs silent instead.
    bool Init(const AudioDef& def = {});
    void Shutdown();
    // True while sound actually reaches a device.
    bool Audible() const { return open_; }

    // Finds and decodes a clip once. A missing or undecodable clip logs once and stays missing.
    bool LoadClip(const std::string& name);

    // ---- music: one looping player --------------------------------------------------------
    bool PlayMusic(const std::string& name);  // replaces the current music; false when missing
    void StopMusic();
    void PauseMusic(bool paused);
    void SetMusicVolume(float volume);        // 0..1, kept while muted
    void SetMusicMuted(bool muted);           // the player keeps playing, silently
    float MusicVolume() const { return musicVolume_; }
    bool MusicMuted() const { return musicMuted_; }
    const std::string& MusicClip() const { return musicClip_; }
    bool MusicPaused() const { return musicPaused_; }
    // The volume the mixer applies to the music now (0 while muted or stopped).
    float AppliedMusicVolume() const;

    // ---- effects: pooled one-shot (or looping) players -------------------------------------
    // Plays on the first idle player that last played this clip, else on the first idle
    // player, else on a new player. Returns the player, or -1 when the clip is missing.
    int PlayEffect(const std::string& name, bool loop = false);
    void StopEffect(int player);
    void StopAllEffects();
    bool EffectPlaying(int player) const;
    int EffectPlayerCount() const { return int(players_.size()); }
    // The clip a player played last ("" for a player that never played).
    const std::string& EffectClip(int player) const;
    void SetEffectsMuted(bool muted);         // also silences effects already playing
    bool EffectsMuted() const { return effectsMuted_; }
    float AppliedEffectVolume(int player) const;

private:
    struct Player {
        std::string clip;
        bool looping = false;
    };

    static constexpr int kMusicChannel = 0;  // reserved; effect player i plays on channel i + 1

    Mix_Chunk* Chunk(const std::string& name) const;
    void ApplyMusicVolume();
    void ApplyEffectVolume(int player);
    void AddPlayer();

    AudioDef def_;
    bool open_ = false;
    bool ownsSubsystem_ = false;
    std::map<std::string, Mix_Chunk*> clips_;  // silent devices store nullptr for a clip found
    std::set<std::string> missing_;
    std::vector<Player> players_;
    std::string musicClip_;
    float musicVolume_ = 1.0f;
    bool musicMuted_ = false;
    bool musicPaused_ = false;
    bool effectsMuted_ = false;
    std::string noClip_;
};

}  // namespace engine
