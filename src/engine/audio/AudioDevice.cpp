/*
 * Plays WAV clips through SDL_mixer: one looping music clip and a pool of effect players that
 * grows on demand. Player i sounds on mixer channel i + 1, and channel 0 is reserved for music.
 * Clips load on first use and stay cached until Shutdown. When the device is disabled or fails to
 * open, the same calls still keep track of clips, players, volume and mute, so callers need no
 * separate path for silence. Volumes and mutes are kept as members and applied to a channel before
 * it plays.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioDevice::~AudioDevice() { Shutdown(); }

// False means silence, not an unusable object: the players exist by then. A call while the device
// is open changes nothing, not even def_.
bool AudioDevice::Init(const AudioDef& def) {
    if (open_) {
        Log::Warn("Audio: Init called twice; the device is already open");
        return true;
    }
    def_ = def;
    players_.clear();
    for (int i = 0; i < std::max(0, def_.effectPlayers); ++i) players_.push_back({});
    if (!def_.enabled) {
        Log::Info("Audio: disabled for this run mode; sounds are silent");
        return false;
    }
    // SDL's audio may already be running for someone else. ownsSubsystem_ records that it was
    // started here, so that only then is it shut down here.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warn("Audio: no audio device ({}); sounds are silent", SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    if (Mix_OpenAudio(def_.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn("Audio: the mixer could not open the device ({}); sounds are silent", Mix_GetError());
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    open_ = true;
    // One channel for music plus one for each player.
    Mix_AllocateChannels(1 + int(players_.size()));
    Mix_ReserveChannels(1);  // the music channel is never handed out by the mixer itself
    Log::Info("Audio: open at {} Hz with {} effect players", def_.frequency, players_.size());
    return true;
}

// May run more than once, as the destructor calls it too. Channels stop before their chunks are
// freed, and the chunks go before the mixer closes.
void AudioDevice::Shutdown() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    open_ = false;
    ownsSubsystem_ = false;
    clips_.clear();
    missing_.clear();
    players_.clear();
    musicClip_.clear();
    musicPaused_ = false;
}

// Each name is looked up once: clips_ remembers success and missing_ failure, so a missing clip
// warns once and not at every play. In silent mode a found clip is stored as null.
bool AudioDevice::LoadClip(const std::string& name) {
    if (clips_.count(name)) return true;
    if (missing_.count(name)) return false;
    // No separator is added, so clipFolder must end with its own.
    std::string path = def_.clipFolder + name + ".wav";
    if (!open_) {
        // Silent: knowing that the clip exists keeps the game's behaviour the same as with sound.
        if (!Resources::Find(path)) {
            Log::Warn("Audio: no clip {} (looked for {})", name, path);
            missing_.insert(name);
            return false;
        }
        clips_[name] = nullptr;
        return true;
    }
    auto bytes = Resources::LoadBytes(path);
    if (!bytes) {
        Log::Warn("Audio: no clip {} (looked for {})", name, path);
        missing_.insert(name);
        return false;
    }
    // The mixer reads bytes in place and decodes into memory of its own, so bytes has to live only
    // until this call returns. The final 1 makes the mixer close the stream, also on failure.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
    if (!chunk) {
        Log::Warn("Audio: clip {} does not decode ({})", name, Mix_GetError());
        missing_.insert(name);
        return false;
    }
    clips_[name] = chunk;
    return true;
}

Mix_Chunk* AudioDevice::Chunk(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// ---- music ------------------------------------------------------------------------------------

bool AudioDevice::PlayMusic(const std::string& name) {
    // An unknown name returns before anything changes, so the current music plays on.
    if (!LoadClip(name)) return false;
    musicClip_ = name;
    musicPaused_ = false;
    if (!open_) return true;
    Mix_HaltChannel(kMusicChannel);
    // Set before the start, so a volume or mute chosen before the device opened holds from the
    // first sample. The -1 below repeats the clip without end.
    ApplyMusicVolume();
    if (Mix_PlayChannel(kMusicChannel, Chunk(name), -1) < 0) {
        Log::Warn("Audio: music {} did not start ({})", name, Mix_GetError());
        return false;
    }
    return true;
}

void AudioDevice::StopMusic() {
    musicClip_.clear();
    musicPaused_ = false;
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void AudioDevice::PauseMusic(bool paused) {
    if (musicClip_.empty()) return;
    musicPaused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(kMusicChannel);
    else Mix_Resume(kMusicChannel);
}

void AudioDevice::SetMusicVolume(float volume) {
    // Written as a negation so that NaN, which fails every comparison, lands here too. It becomes
    // 1, as clamp would pass it through; 1.5 becomes 1 and -0.2 becomes 0.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        Log::Warn("Audio: music volume {} is outside 0..1; clamped", volume);
        volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    }
    musicVolume_ = volume;
    ApplyMusicVolume();
}

void AudioDevice::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyMusicVolume();
}

// Muting leaves musicVolume_ alone, so unmuting brings the old volume back. The mixer counts in
// whole steps up to 128: 0.5 becomes 64.
void AudioDevice::ApplyMusicVolume() {
    if (open_) Mix_Volume(kMusicChannel, musicMuted_ ? 0 : int(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

float AudioDevice::AppliedMusicVolume() const {
    if (musicClip_.empty()) return 0.0f;
    if (!open_) return musicMuted_ ? 0.0f : musicVolume_;
    // -1 asks for the volume without changing it. Rounding shows here: 0.3 was set as 38 of 128
    // and reads back as about 0.297.
    return float(Mix_Volume(kMusicChannel, -1)) / MIX_MAX_VOLUME;
}

// ---- effects ----------------------------------------------------------------------------------

void AudioDevice::AddPlayer() {
    // With 4 players this makes 5 and asks for 6 channels; channels that are playing are not
    // disturbed.
    players_.push_back({});
    if (open_) Mix_AllocateChannels(1 + int(players_.size()));
}

// Returns the player's index, or -1 when the clip cannot be loaded. It prefers an idle player that
// last had this clip, then the first idle one, then a new one, so no running effect is cut off. If
// player 0 is busy, 1 last had b and 2 last had c, then c goes to 2 and d to 1.
int AudioDevice::PlayEffect(const std::string& name, bool loop) {
    if (!LoadClip(name)) return -1;
    int chosen = -1;
    for (int i = 0; i < int(players_.size()) && chosen < 0; ++i)
        if (!EffectPlaying(i) && players_[size_t(i)].clip == name) chosen = i;
    for (int i = 0; i < int(players_.size()) && chosen < 0; ++i)
        if (!EffectPlaying(i)) chosen = i;
    if (chosen < 0) {
        AddPlayer();
        chosen = int(players_.size()) - 1;
    }
    Player& p = players_[size_t(chosen)];
    p.clip = name;
    p.looping = loop;
    if (!open_) return chosen;
    // A player just added has not had the mute applied to its channel yet.
    ApplyEffectVolume(chosen);
    if (Mix_PlayChannel(chosen + 1, Chunk(name), loop ? -1 : 0) < 0)
        Log::Warn("Audio: effect {} did not start ({})", name, Mix_GetError());
    return chosen;
}

void AudioDevice::StopEffect(int player) {
    if (player < 0 || player >= int(players_.size())) {
        Log::Warn("Audio: StopEffect for player {}, which does not exist", player);
        return;
    }
    // The clip name stays, so PlayEffect can pick this player again for the same clip.
    players_[size_t(player)].looping = false;
    if (open_) Mix_HaltChannel(player + 1);
}

void AudioDevice::StopAllEffects() {
    for (int i = 0; i < int(players_.size()); ++i) StopEffect(i);
}

bool AudioDevice::EffectPlaying(int player) const {
    // In silent mode every player counts as idle, so PlayEffect reuses players instead of growing
    // the pool at each call.
    if (!open_ || player < 0 || player >= int(players_.size())) return false;
    return Mix_Playing(player + 1) != 0;
}

// Still names the last clip after it has ended.
const std::string& AudioDevice::EffectClip(int player) const {
    if (player < 0 || player >= int(players_.size())) return noClip_;
    return players_[size_t(player)].clip;
}

// Muted effects run on without sound, so unmuting brings them back partway through.
void AudioDevice::SetEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    for (int i = 0; i < int(players_.size()); ++i) ApplyEffectVolume(i);
}

void AudioDevice::ApplyEffectVolume(int player) {
    if (open_) Mix_Volume(player + 1, effectsMuted_ ? 0 : MIX_MAX_VOLUME);
}

float AudioDevice::AppliedEffectVolume(int player) const {
    if (player < 0 || player >= int(players_.size())) return 0.0f;
    if (!open_) return effectsMuted_ ? 0.0f : 1.0f;
    return float(Mix_Volume(player + 1, -1)) / MIX_MAX_VOLUME;
}

}  // namespace engine
