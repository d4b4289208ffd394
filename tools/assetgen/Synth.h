#pragma once
// A tiny synthesiser for the sound effects and the music loop: oscillators with envelopes,
// inharmonic "metal" partials for coins, filtered noise for whooshes and scratches. All noise
// comes from a seeded generator, so every build writes the same samples.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Note {
    float start = 0;      // seconds
    float duration = 0.2f;
    float freq = 440;
    float freqEnd = 0;    // glide target, 0 for none
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    float attack = 0.005f;
    float decay = 0.1f;   // to the sustain level
    float sustain = 0.6f;
    float release = 0.05f;
    float duty = 0.5f;    // square waves
    float vibrato = 0;    // depth in semitones at 5.5 Hz
};

class Sound {
public:
    explicit Sound(float seconds);

    float Seconds() const { return float(samples_.size()) / kSampleRate; }
    void Add(const Note& n);
    // A struck metal body: partials at inharmonic ratios, each with its own exponential decay.
    void Clink(float start, float freq, float amp, float decay = 0.25f);
    // Noise through a band-pass whose centre glides from f0 to f1.
    void Whoosh(float start, float duration, float f0, float f1, float amp, float q = 1.5f);
    // A short low thump (kick drum, mechanical stop).
    void Thump(float start, float freq, float amp, float duration = 0.18f);
    // Noise with a fast decay, for hi-hats and clicks.
    void Tick(float start, float amp, float duration = 0.03f, float brightness = 0.8f);

    // Adds another sound from the start, growing this one when the other is longer.
    void MixIn(const Sound& other, float gain);

    // Peak-normalise to `peak` and fade the very ends so a clip never starts or stops with a click.
    void Finish(float peak = 0.85f, bool fadeEnds = true);
    // Folds everything past `loopSeconds` back onto the start and cuts there: a seamless loop.
    void FoldLoop(float loopSeconds);

    const std::vector<float>& Samples() const { return samples_; }

private:
    float Random();  // uniform in [-1, 1)

    std::vector<float> samples_;
    uint32_t seed_ = 0x9e3779b9u;
};

// 16-bit PCM, 44.1 kHz, mono.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples);

// Writes audio/<clip>.wav for every clip of the game.
bool GenerateClips(const std::filesystem::path& root);

// The clip names the game plays, in the order of its audio table.
const std::vector<std::string>& ClipNames();

}  // namespace assetgen
