// The game's sound effects and its music loop, one function per clip.
#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace assetgen {
namespace {

float Midi(float m) { return 440.0f * std::pow(2.0f, (m - 69) / 12); }

Note Tone(float start, float dur, float midi, Wave w, float amp) {
    Note n;
    n.start = start;
    n.duration = dur;
    n.freq = Midi(midi);
    n.wave = w;
    n.amp = amp;
    n.decay = dur * 0.5f;
    n.sustain = 0.5f;
    n.release = 0.06f;
    return n;
}

// A bell-like tone: a sine with a quieter octave and a fast-decaying shimmer.
void Chime(Sound& s, float start, float midi, float amp, float dur = 0.5f) {
    Note a = Tone(start, dur, midi, Wave::Sine, amp);
    a.decay = dur;
    a.sustain = 0;
    a.release = 0.05f;
    s.Add(a);
    Note b = a;
    b.freq *= 2;
    b.amp *= 0.35f;
    b.decay = dur * 0.5f;
    s.Add(b);
    Note c = a;
    c.freq *= 3.01f;
    c.amp *= 0.12f;
    c.decay = dur * 0.25f;
    s.Add(c);
}

// A brass-like stab: a bright saw with a soft square under it.
void Brass(Sound& s, float start, float dur, float midi, float amp) {
    Note n = Tone(start, dur, midi, Wave::Saw, amp * 0.6f);
    n.attack = 0.02f;
    n.decay = 0.15f;
    n.sustain = 0.7f;
    n.release = 0.12f;
    n.vibrato = 0.08f;
    s.Add(n);
    Note q = n;
    q.wave = Wave::Square;
    q.amp = amp * 0.3f;
    q.duty = 0.3f;
    s.Add(q);
}

Sound Button() {
    Sound s(0.12f);
    s.Tick(0, 0.5f, 0.008f, 1.0f);
    Note n = Tone(0, 0.05f, 84, Wave::Sine, 0.7f);
    n.freqEnd = Midi(79);
    n.decay = 0.05f;
    n.sustain = 0;
    n.release = 0.03f;
    s.Add(n);
    Note body = Tone(0, 0.04f, 72, Wave::Triangle, 0.35f);
    body.decay = 0.04f;
    body.sustain = 0;
    s.Add(body);
    return s;
}

Sound WindowShow() {
    Sound s(0.45f);
    s.Whoosh(0, 0.3f, 400, 4000, 0.9f, 1.2f);
    Note pop = Tone(0.22f, 0.08f, 76, Wave::Sine, 0.5f);
    pop.freqEnd = Midi(88);
    pop.decay = 0.08f;
    pop.sustain = 0;
    s.Add(pop);
    Chime(s, 0.26f, 88, 0.25f, 0.18f);
    return s;
}

Sound Fly() {
    Sound s(0.35f);
    s.Whoosh(0, 0.3f, 1200, 6000, 0.8f, 2.0f);
    Chime(s, 0.2f, 91, 0.3f, 0.12f);
    return s;
}

Sound Fail() {
    Sound s(1.1f);
    const float notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        Note n = Tone(i * 0.2f, i == 3 ? 0.45f : 0.17f, notes[i] - 12, Wave::Square, 0.35f);
        n.duty = 0.35f;
        n.vibrato = i == 3 ? 0.5f : 0.15f;
        s.Add(n);
        Note sub = Tone(i * 0.2f, i == 3 ? 0.45f : 0.17f, notes[i] - 24, Wave::Triangle, 0.3f);
        s.Add(sub);
    }
    return s;
}

Sound Coin() {
    Sound s(0.5f);
    s.Clink(0, 2350, 0.8f, 0.12f);
    s.Clink(0.06f, 3150, 0.35f, 0.08f);
    return s;
}

Sound CoinDown() {
    Sound s(0.6f);
    s.Clink(0, 1900, 0.8f, 0.1f);
    s.Clink(0.12f, 2050, 0.45f, 0.07f);
    s.Clink(0.2f, 2200, 0.25f, 0.05f);
    s.Clink(0.25f, 2300, 0.12f, 0.04f);
    return s;
}

// Many coins landing: clinks at seeded random times and pitches.
Sound CoinShower(float seconds, int count, uint32_t seed, float density) {
    Sound s(seconds + 0.4f);
    uint32_t r = seed;
    auto next = [&] {
        r = r * 1664525u + 1013904223u;
        return float(r >> 8) / float(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        float t = std::pow(next(), density) * seconds;
        s.Clink(t, 1700 + next() * 1500, 0.25f + next() * 0.35f, 0.06f + next() * 0.08f);
    }
    return s;
}

Sound CoinSlots() {
    // Played as a loop while a box rains coins: fold it so it repeats without a seam.
    Sound s = CoinShower(2.0f, 46, 77, 1.0f);
    s.FoldLoop(2.0f);
    return s;
}

Sound Coin300() {
    // The big rain's loop: a denser shower with a chime now and then, folded like the box's.
    Sound s = CoinShower(2.4f, 90, 300, 1.0f);
    Chime(s, 0, 84, 0.2f, 0.4f);
    Chime(s, 0.8f, 88, 0.2f, 0.4f);
    Chime(s, 1.6f, 91, 0.2f, 0.6f);
    s.FoldLoop(2.4f);
    return s;
}

Sound Cash() {
    Sound s(0.9f);
    s.Tick(0, 0.6f, 0.04f, 0.6f);
    s.Thump(0, 90, 0.5f, 0.08f);
    Chime(s, 0.08f, 96, 0.6f, 0.6f);
    Chime(s, 0.08f, 91, 0.35f, 0.6f);
    s.Clink(0.14f, 2600, 0.3f, 0.1f);
    s.Clink(0.22f, 2900, 0.25f, 0.08f);
    return s;
}

Sound SlotsStop() {
    Sound s(0.3f);
    s.Thump(0, 70, 0.9f, 0.12f);
    s.Tick(0, 0.5f, 0.02f, 0.9f);
    s.Clink(0.01f, 900, 0.25f, 0.05f);
    return s;
}

Sound Arpeggio(const std::vector<float>& notes, float step, float hold, Wave w) {
    Sound s(step * notes.size() + hold + 0.5f);
    for (size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        Note n = Tone(i * step, last ? hold : step * 1.5f, notes[i], w, 0.4f);
        n.duty = 0.25f;
        s.Add(n);
        Chime(s, i * step, notes[i] + 12, 0.15f, 0.25f);
    }
    return s;
}

// A chord for the looping tunes: the bass root and the three tones of its arpeggio.
struct Chord {
    float root;
    float tones[3];
};

// One bar of square-wave arpeggio on the sixteenths: the chord's tones an octave up, jumping a
// further octave for every other run of `run` notes, each note held `gate` of its sixteenth.
void ChordArpeggio(Sound& s, float t0, float beat, const Chord& c, int run, float gate, float amp, float duty) {
    for (int k = 0; k < 16; ++k) {
        Note a = Tone(t0 + k * beat / 4, beat / 4 * gate, c.tones[k % 3] + 12 + (k % (2 * run) >= run ? 12 : 0), Wave::Square, amp);
        a.duty = duty;
        a.release = 0.015f;
        s.Add(a);
    }
}

Sound Yellow777() {
    Sound s = Arpeggio({72, 76, 79, 84, 76, 79, 84, 88}, 0.09f, 0.6f, Wave::Square);
    // A final major chord on top of the last note.
    float end = 0.09f * 7;
    for (float m : {72.0f, 76.0f, 79.0f}) Brass(s, end, 0.55f, m, 0.22f);
    return s;
}

Sound Jackpot() {
    Sound s(2.4f);
    // Fanfare: da-da-da daaa, then the big chord with a drum roll.
    const float lead[][3] = {{0, 0.12f, 67}, {0.15f, 0.12f, 67}, {0.3f, 0.12f, 67}, {0.45f, 0.5f, 72},
                             {1.0f, 0.12f, 76}, {1.15f, 0.9f, 79}};
    for (auto& l : lead) Brass(s, l[0], l[1], l[2], 0.45f);
    for (float m : {60.0f, 64.0f, 67.0f, 72.0f}) Brass(s, 1.15f, 0.9f, m - 12, 0.18f);
    for (int i = 0; i < 16; ++i) s.Tick(1.15f + i * 0.05f, 0.15f + i * 0.01f, 0.04f, 0.5f);
    s.Thump(1.15f, 60, 0.6f, 0.3f);
    for (int i = 0; i < 6; ++i) Chime(s, 1.3f + i * 0.12f, 84 + (i % 3) * 4, 0.15f, 0.3f);
    return s;
}

// The bonus mode's music, looped for the whole mode: four quick bars (C F G C) of four-on-the-
// floor kicks, bouncing saw bass, a bright arpeggio and a brass stab on each bar, with a siren
// swelling up into the turn back to the start. Folded so it repeats without a seam.
Sound CrazyTime() {
    const float beat = 0.3f;
    const float loop = 4 * 4 * beat;
    Sound s(loop + 1.0f);
    const Chord bars[] = {{48, {60, 64, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {48, {60, 64, 67}}};
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = bar * 4 * beat;
        const Chord& c = bars[bar];
        for (int e = 0; e < 8; ++e) {
            Note b = Tone(t0 + e * beat / 2, beat / 2 * 0.7f, c.root + (e % 2 ? 12 : 0), Wave::Saw, 0.28f);
            b.release = 0.02f;
            s.Add(b);
        }
        ChordArpeggio(s, t0, beat, c, 4, 0.6f, 0.08f, 0.25f);
        for (float m : c.tones) Brass(s, t0, beat * 0.8f, m + 12, 0.12f);
        for (int q = 0; q < 4; ++q) {
            const float t = t0 + q * beat;
            s.Thump(t, 55, 0.6f, 0.12f);
            s.Tick(t + beat / 2, 0.16f, 0.03f, 1.0f);
            if (q % 2 == 1) s.Tick(t, 0.25f, 0.1f, 0.5f);
        }
    }
    // The siren rises through the last bar into the first beat of the next turn.
    Note siren = Tone(3 * 4 * beat, 4 * beat, 60, Wave::Saw, 0.12f);
    siren.freqEnd = Midi(84);
    siren.attack = 0.3f;
    siren.sustain = 1;
    siren.release = 0.2f;
    siren.vibrato = 0.3f;
    s.Add(siren);
    s.FoldLoop(loop);
    return s;
}

Sound Wao() {
    Sound s(1.4f);
    for (float m : {72.0f, 76.0f, 79.0f}) {
        Note n = Tone(0, 0.9f, m, Wave::Triangle, 0.3f);
        n.attack = 0.15f;
        n.sustain = 0.8f;
        n.vibrato = 0.2f;
        n.release = 0.3f;
        s.Add(n);
    }
    for (int i = 0; i < 8; ++i) Chime(s, 0.1f + i * 0.09f, 84 + (i * 5) % 12, 0.18f, 0.3f);
    return s;
}

Sound Fragment() {
    Sound s(1.2f);
    const float notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Chime(s, i * 0.08f, notes[i], 0.45f, 0.6f);
    for (int i = 0; i < 10; ++i) Chime(s, 0.35f + i * 0.05f, 100 + (i % 4) * 2, 0.08f, 0.15f);
    s.Whoosh(0, 0.5f, 2000, 9000, 0.15f, 3.0f);
    return s;
}

Sound Hugefall() {
    Sound s = CoinShower(1.4f, 70, 1234, 1.3f);
    Sound rumble(1.8f);
    rumble.Whoosh(0, 1.2f, 60, 160, 2.5f, 0.8f);
    rumble.Thump(0, 45, 1.0f, 0.4f);
    rumble.Thump(0.3f, 50, 0.6f, 0.3f);
    s.MixIn(rumble, 0.8f);
    return s;
}

Sound Wall() {
    Sound s(0.9f);
    Note motor = Tone(0, 0.5f, 40, Wave::Saw, 0.35f);
    motor.freqEnd = Midi(52);
    motor.sustain = 0.9f;
    motor.vibrato = 0.6f;
    s.Add(motor);
    s.Whoosh(0, 0.5f, 200, 1200, 0.5f, 1.0f);
    s.Thump(0.5f, 65, 0.9f, 0.2f);
    s.Clink(0.52f, 700, 0.4f, 0.08f);
    return s;
}

Sound Scratch() {
    Sound s(0.7f);
    for (int i = 0; i < 6; ++i) {
        float t = i * 0.1f;
        s.Whoosh(t, 0.08f, i % 2 ? 2500 : 3500, i % 2 ? 4500 : 2000, 1.2f, 2.5f);
    }
    return s;
}

// A cheerful chiptune of sixteen bars at 150 bpm, 25.6 s, in four phrases: a theme on
// C Am F G, its answer, a middle on F G Em Am that climbs, and the theme again ending on G7 with
// a run that leads back down into the first bar. Everything that rings past the end is folded
// back onto the start, so the last bar flows into the first as into a seventeenth.
Sound MainBgm() {
    const float beat = 0.4f;
    const int bars = 16;
    const float loop = bars * 4 * beat;
    Sound s(loop + 1.0f);
    const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {53, 57, 60}}, G{43, {55, 59, 62}},
        Em{40, {55, 59, 64}}, G7{43, {55, 59, 65}};
    const Chord progression[] = {C, Am, F, G, C, Am, F, G, F, G, Em, Am, C, Am, F, G7};
    struct M { float at, len, midi; };
    const std::vector<std::vector<M>> melody = {
        // the theme
        {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 72}, {3, 1, 74}},
        {{0, 1, 72}, {1, 0.5f, 76}, {1.5f, 0.5f, 81}, {2, 1.5f, 79}, {3.5f, 0.5f, 76}},
        {{0, 1, 77}, {1, 0.5f, 81}, {1.5f, 0.5f, 77}, {2, 1, 72}, {3, 1, 77}},
        {{0, 1.5f, 79}, {1.5f, 0.5f, 77}, {2, 1, 74}, {3, 1, 71}},
        // its answer
        {{0, 0.5f, 84}, {0.5f, 0.5f, 83}, {1, 1, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 79}, {3, 1, 84}},
        {{0, 1, 81}, {1, 1, 76}, {2, 0.5f, 72}, {2.5f, 0.5f, 76}, {3, 1, 81}},
        {{0, 0.5f, 77}, {0.5f, 0.5f, 81}, {1, 0.5f, 84}, {1.5f, 0.5f, 81}, {2, 1, 77}, {3, 1, 81}},
        {{0, 1, 79}, {1, 1, 83}, {2, 2, 86}},
        // the middle: long notes climbing over a livelier bass
        {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 2, 77}},
        {{0, 1.5f, 83}, {1.5f, 0.5f, 81}, {2, 2, 79}},
        {{0, 1, 79}, {1, 1, 83}, {2, 1, 88}, {3, 1, 86}},
        {{0, 3, 84}, {3, 0.5f, 83}, {3.5f, 0.5f, 81}},
        // the theme again, turning round at the end
        {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 1, 72}, {3, 1, 74}},
        {{0, 1, 72}, {1, 0.5f, 76}, {1.5f, 0.5f, 81}, {2, 1.5f, 79}, {3.5f, 0.5f, 76}},
        {{0, 1, 77}, {1, 0.5f, 81}, {1.5f, 0.5f, 77}, {2, 1, 72}, {3, 1, 77}},
        {{0, 1, 79}, {1, 0.5f, 77}, {1.5f, 0.5f, 74}, {2, 0.5f, 71}, {2.5f, 0.5f, 74}, {3, 0.5f, 77}, {3.5f, 0.5f, 74}},
    };
    for (int bar = 0; bar < bars; ++bar) {
        const float t0 = bar * 4 * beat;
        const Chord& c = progression[bar];
        const bool middle = bar >= 8 && bar < 12;
        // Bass: bouncing octaves on the eighths (walking up through the fifth in the middle).
        for (int e = 0; e < 8; ++e) {
            const float step = middle ? (e % 4 == 1 ? 12 : e % 4 == 2 ? 7 : e % 4 == 3 ? 12 : 0) : (e % 2 ? 12 : 0);
            Note b = Tone(t0 + e * beat / 2, beat / 2 * 0.8f, c.root + step, Wave::Triangle, 0.5f);
            b.release = 0.02f;
            s.Add(b);
        }
        // Arpeggio: the chord's tones on the sixteenths, quiet and bright.
        ChordArpeggio(s, t0, beat, c, 3, 0.7f, 0.07f, 0.125f);
        for (auto& m : melody[size_t(bar)]) {
            Note n = Tone(t0 + m.at * beat, m.len * beat * 0.9f, m.midi, Wave::Square, 0.22f);
            n.duty = 0.5f;
            n.sustain = 0.7f;
            n.vibrato = m.len >= 1 ? 0.1f : 0;
            s.Add(n);
        }
        // Drums: kick on one and three, snare on two and four, hats on the eighths; a fill of
        // snares closes each phrase.
        for (int q = 0; q < 4; ++q) {
            float t = t0 + q * beat;
            if (q % 2 == 0) s.Thump(t, 50, 0.6f, 0.14f);
            else s.Tick(t, 0.35f, 0.12f, 0.4f);
            s.Tick(t, 0.08f, 0.03f, 1.0f);
            s.Tick(t + beat / 2, 0.12f, 0.03f, 1.0f);
        }
        if (bar % 4 == 3)
            for (int k = 0; k < 4; ++k) s.Tick(t0 + 3 * beat + k * beat / 4, 0.2f + 0.05f * k, 0.08f, 0.5f);
    }
    s.FoldLoop(loop);
    return s;
}

const std::map<std::string, std::function<Sound()>>& Makers() {
    static const std::map<std::string, std::function<Sound()>> makers = {
        {"MainBGM", MainBgm}, {"button", Button}, {"DrawPhone_getFragment", Fragment}, {"WindowShow", WindowShow},
        {"fail", Fail}, {"carzytime", CrazyTime}, {"slotsstop", SlotsStop}, {"wao", Wao}, {"hugefall", Hugefall},
        {"wall", Wall}, {"jackpot", Jackpot}, {"coin", Coin}, {"cash", Cash}, {"yellow_777", Yellow777},
        {"scratch", Scratch}, {"coinslots", CoinSlots}, {"coin300", Coin300}, {"coindown", CoinDown}, {"fly", Fly},
    };
    return makers;
}

}  // namespace

const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names = {
        "MainBGM", "button", "DrawPhone_getFragment", "WindowShow", "fail", "carzytime", "slotsstop", "wao",
        "hugefall", "wall", "jackpot", "coin", "cash", "yellow_777", "scratch", "coinslots", "coin300", "coindown",
        "fly"};
    return names;
}

bool GenerateClips(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::create_directories(root / "audio", ec);
    bool ok = true;
    for (auto& name : ClipNames()) {
        auto it = Makers().find(name);
        if (it == Makers().end()) {
            std::fprintf(stderr, "assetgen: no sound is made for clip %s\n", name.c_str());
            ok = false;
            continue;
        }
        Sound s = it->second();
        // Loops keep their exact ends so that they join without a gap.
        bool loops = name == "MainBGM" || name == "coinslots" || name == "coin300" || name == "carzytime";
        s.Finish(name == "MainBGM" ? 0.7f : 0.85f, !loops);
        if (!WriteWav(root / "audio" / (name + ".wav"), s.Samples())) {
            std::fprintf(stderr, "assetgen: could not write audio/%s.wav\n", name.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace assetgen
