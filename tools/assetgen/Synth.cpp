/*
 * Builds sounds by adding notes, struck partials and filtered noise into one float buffer, then
 * writes such samples as a WAV file. The generators sum onto what is already there and drop
 * whatever runs past the buffer's end, so length is fixed first and tails need room. Sums may
 * exceed 1 until Finish scales them. Noise draws share one seed, so reordering noisy calls changes
 * the samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float Osc(Wave w, float phase, float duty) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Triangle: return 4 * std::abs(p - 0.5f) - 1;
        case Wave::Square: return p < duty ? 1.0f : -1.0f;
        case Wave::Saw: return 2 * p - 1;
        case Wave::Noise: return 0;  // handled by the caller
    }
    return 0;
}

void Put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) { Put16(out, uint16_t(v & 0xffff)); Put16(out, uint16_t(v >> 16)); }

}  // namespace

Sound::Sound(float seconds) : samples_(size_t(std::max(0.0f, seconds) * kSampleRate), 0.0f) {}

// The top 24 bits of the state, 0 to 2^24 - 1, divided by 2^23 give 0 up to just under 2;
// subtracting 1 centres that on zero.
float Sound::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 23) - 1.0f;
}

void Sound::Add(const Note& n) {
    size_t begin = size_t(n.start * kSampleRate);
    size_t count = size_t((n.duration + n.release) * kSampleRate);
    double phase = 0;
    float held = 0;
    for (size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
        float t = float(i) / kSampleRate;
        float env;
        if (t < n.attack) env = t / n.attack;
        else if (t < n.attack + n.decay) env = 1 - (1 - n.sustain) * (t - n.attack) / n.decay;
        else env = n.sustain;
        // Remembers the last level before the release, so a note cut off during its attack or
        // decay fades from where it was instead of jumping to the sustain level.
        if (t < n.duration) held = env;
        else env = held * std::max(0.0f, 1 - (t - n.duration) / n.release);
        float f = n.freq;
        // Glides by equal ratios, as pitch is heard: from 440 to 880 Hz, the halfway point is
        // about 622 Hz, not 660.
        if (n.freqEnd > 0) f = n.freq * std::pow(n.freqEnd / n.freq, std::min(1.0f, t / n.duration));
        if (n.vibrato > 0) f *= std::pow(2.0f, n.vibrato / 12 * std::sin(2 * kPi * 5.5f * t));
        // Summing the phase step by step keeps the wave continuous while glide and vibrato change
        // f; computing it as f * t would jump.
        phase += f / kSampleRate;
        float v = n.wave == Wave::Noise ? Random() : Osc(n.wave, float(phase), n.duty);
        samples_[begin + i] += v * env * n.amp;
    }
}

void Sound::Clink(float start, float freq, float amp, float decay) {
    // Ratios of a small struck plate; the higher ones die away faster.
    const float ratios[] = {1.0f, 2.32f, 4.25f, 6.63f, 9.38f};
    const float gains[] = {1.0f, 0.7f, 0.45f, 0.3f, 0.18f};
    size_t begin = size_t(start * kSampleRate);
    // After five decay times the lowest partial is down to e^-5, under 1%, so cutting there is
    // hardly heard.
    size_t count = size_t(decay * 5 * kSampleRate);
    for (int k = 0; k < 5; ++k) {
        float f = freq * ratios[k], d = decay / (1 + k * 0.6f);
        if (f > 16000) continue;  // above this a partial would fold back as a harsh alias
        for (size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
            float t = float(i) / kSampleRate;
            float attack = std::min(1.0f, t / 0.0015f);
            samples_[begin + i] += std::sin(2 * kPi * f * t) * std::exp(-t / d) * gains[k] * amp * attack;
        }
    }
    Tick(start, amp * 0.3f, 0.006f, 1.0f);
}

void Sound::Whoosh(float start, float duration, float f0, float f1, float amp, float q) {
    size_t begin = size_t(start * kSampleRate), count = size_t(duration * kSampleRate);
    float low = 0, band = 0;
    for (size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
        float t = float(i) / count;
        float fc = f0 * std::pow(f1 / f0, t);
        // The centre also moves by equal ratios, so f0 and f1 must both be above zero. The cap at
        // 8000 Hz below holds the filter coefficient to about 1.08, as this filter turns unstable
        // when it grows too large.
        float f = 2 * std::sin(kPi * std::min(fc, 8000.0f) / kSampleRate);
        // State-variable filter, band-pass output.
        float high = Random() - low - band / q;
        band += f * high;
        low += f * band;
        float env = std::sin(kPi * t);
        samples_[begin + i] += band * env * amp;
    }
}

// A sine falling from 2.2 to 0.6 times freq, so 100 starts at 220 Hz and ends at 60. Decay spans
// the whole duration down to a sustain of zero, leaving the release almost nothing to fade.
void Sound::Thump(float start, float freq, float amp, float duration) {
    Note n;
    n.start = start;
    n.duration = duration;
    n.freq = freq * 2.2f;
    n.freqEnd = freq * 0.6f;
    n.wave = Wave::Sine;
    n.amp = amp;
    n.attack = 0.002f;
    n.decay = duration;
    n.sustain = 0;
    n.release = 0.02f;
    Add(n);
}

void Sound::Tick(float start, float amp, float duration, float brightness) {
    size_t begin = size_t(start * kSampleRate), count = size_t(duration * kSampleRate);
    float prev = 0;
    for (size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
        float t = float(i) / kSampleRate;
        float r = Random();
        float v = brightness * (r - prev) + (1 - brightness) * r;  // differencing brightens the noise
        prev = r;
        samples_[begin + i] += v * amp * std::exp(-t / (duration * 0.3f));
    }
}

void Sound::MixIn(const Sound& other, float gain) {
    if (other.samples_.size() > samples_.size()) samples_.resize(other.samples_.size(), 0.0f);
    for (size_t i = 0; i < other.samples_.size(); ++i) samples_[i] += other.samples_[i] * gain;
}

void Sound::Finish(float peak, bool fadeEnds) {
    float m = 0;
    for (float v : samples_) m = std::max(m, std::abs(v));
    // A silent sound has no peak to divide by and stays as it is.
    if (m > 0)
        for (float& v : samples_) v *= peak / m;
    if (!fadeEnds) return;
    // 4 ms is 176 samples; the cap at half the length keeps the two ramps from overlapping in very
    // short clips.
    size_t fade = std::min(samples_.size() / 2, size_t(0.004f * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        float g = float(i) / fade;
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

// Tails ringing past the loop point land on its beginning, as they would on a repeat; the modulo
// wraps tails longer than the loop. The loop must last at least one sample, since n divides. A
// shorter sound is padded with silence.
void Sound::FoldLoop(float loopSeconds) {
    size_t n = size_t(loopSeconds * kSampleRate);
    for (size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    samples_.resize(n);
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Clamping comes first, because a value beyond 1 would wrap round to the opposite sign in 16
    // bits.
    for (float v : samples) Put16(out, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return bool(out);
}

}  // namespace assetgen
