// The audio device over SDL's "dummy" driver (a real mixer, no sound card) and silent.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

using engine::AudioDef;
using engine::AudioDevice;

// A mono 16-bit tone, long enough to be still playing while a test looks at it.
void WriteTone(const std::filesystem::path& path, float seconds) {
    const int rate = 44100;
    // Five seconds give 5 * 44100 = 220500 samples, which at two bytes each make 441000 bytes of
    // data.
    int n = int(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the number's bytes as they lie in memory. WAV fields are little-endian,
    // so the header is right only on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows its own first eight bytes: 36 bytes of headers plus the
    // samples, 441036 for five seconds.
    out.write("RIFF", 4); u32(36 + n * 2); out.write("WAVEfmt ", 8);
    // The format chunk in order: its 16-byte length, PCM, one channel, the sample rate, bytes per
    // second, bytes per frame and bits per sample. The last four must agree with each other: 44100
    // * 2 = 88200.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(n * 2);
    // A peak of 8000 fits well inside 16 bits, and going through int16_t keeps the sign of the
    // negative half of the wave.
    for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.05))));
}

// The parameter says whether the device is enabled: each case runs once over the dummy driver and
// once on a disabled device, and must hold in both.
class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // This has to come before Init, because SDL picks its driver when audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(dir_ / "audio");
        WriteTone(dir_ / "audio" / "long.wav", 5.0f);
        WriteTone(dir_ / "audio" / "other.wav", 5.0f);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the device can look for the clip.
        std::ofstream(dir_ / "audio" / "broken.wav") << "not a wave file";
        // Only the temporary folder: the build's generated clips must not leak into these cases.
        engine::Resources::SetRoots({dir_.path()});
        AudioDef def;
        def.enabled = GetParam();
        // Two players are few enough for a case to fill them with two calls and make the device
        // add a third.
        def.effectPlayers = 2;
        bool open = audio_.Init(def);
        // A disabled device must report false, so both outcomes are checked. A mismatch here keeps
        // the test body from running.
        ASSERT_EQ(open, GetParam()) << "the dummy driver should always open";
    }
    void TearDown() override { audio_.Shutdown(); }

    bool Audible() const { return GetParam(); }

    // Members are destroyed in reverse order, so the device goes before the folder its clips came
    // from.
    TempDir dir_{"coinpusher-audio"};
    AudioDevice audio_;
};

INSTANTIATE_TEST_SUITE_P(DummyAndSilent, AudioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dummy" : "Silent"; });

TEST_P(AudioTest, MissingOrBrokenClipLogsOnceAndPlaysNothing) {
    for (const char* name : {"nope", "broken"}) {
        if (!Audible() && std::string(name) == "broken") continue;  // a silent device never decodes
        // A new capture for each name lets the count below cover exactly three attempts: two as an
        // effect and one as music. One line in total means the failure is remembered across both
        // uses.
        engine::LogCapture logs;
        EXPECT_EQ(audio_.PlayEffect(name), -1);
        EXPECT_EQ(audio_.PlayEffect(name), -1);
        EXPECT_FALSE(audio_.PlayMusic(name));
        EXPECT_EQ(logs.Count(name), 1) << name;
        EXPECT_TRUE(audio_.MusicClip().empty());
    }
    for (int p = 0; p < audio_.EffectPlayerCount(); ++p) EXPECT_EQ(audio_.EffectClip(p), "");
}

TEST_P(AudioTest, PlayersAreChosenSameClipFirstThenIdleThenNew) {
    EXPECT_EQ(audio_.PlayEffect("long"), 0);
    if (!Audible()) {
        // Nothing plays on a silent device, so the first player is always free again.
        EXPECT_EQ(audio_.PlayEffect("long"), 0);
        EXPECT_EQ(audio_.EffectPlayerCount(), 2);
        return;
    }
    EXPECT_TRUE(audio_.EffectPlaying(0));
    // Player 0 played this clip last, but a busy player is not restarted, so the idle player 1
    // takes it.
    EXPECT_EQ(audio_.PlayEffect("long"), 1) << "the first player is still busy";
    EXPECT_EQ(audio_.PlayEffect("other"), 2) << "every player busy: a new one";
    EXPECT_EQ(audio_.EffectPlayerCount(), 3);

    // Players 0 and 2 are now idle, last used for "long" and "other", while 1 still plays. Asking
    // for "other" first tells the rules apart: picking the lowest idle player would give 0.
    audio_.StopEffect(0);
    audio_.StopEffect(2);
    EXPECT_EQ(audio_.PlayEffect("other"), 2) << "the idle player that played the clip last wins";
    EXPECT_EQ(audio_.PlayEffect("long"), 0);
    EXPECT_EQ(audio_.EffectClip(1), "long");
}

TEST_P(AudioTest, MutingEffectsSilencesPlayingAndLaterEffects) {
    int first = audio_.PlayEffect("long");
    ASSERT_GE(first, 0);
    EXPECT_FLOAT_EQ(audio_.AppliedEffectVolume(first), 1.0f);
    audio_.SetEffectsMuted(true);
    EXPECT_FLOAT_EQ(audio_.AppliedEffectVolume(first), 0.0f);
    // On the silent device this may be the same player as the first, since nothing keeps it busy.
    // The checks hold either way.
    int second = audio_.PlayEffect("other");
    ASSERT_GE(second, 0);
    EXPECT_FLOAT_EQ(audio_.AppliedEffectVolume(second), 0.0f);
    if (Audible()) {
        EXPECT_TRUE(audio_.EffectPlaying(first)) << "muting must not stop the effect";
    }
    audio_.SetEffectsMuted(false);
    EXPECT_FLOAT_EQ(audio_.AppliedEffectVolume(first), 1.0f);
    EXPECT_FLOAT_EQ(audio_.AppliedEffectVolume(second), 1.0f);
}

TEST_P(AudioTest, MusicStartedMutedBecomesAudibleAtItsVolumeWhenUnmuted) {
    audio_.SetMusicVolume(0.5f);
    audio_.SetMusicMuted(true);
    ASSERT_TRUE(audio_.PlayMusic("long"));
    EXPECT_EQ(audio_.MusicClip(), "long");
    EXPECT_FLOAT_EQ(audio_.AppliedMusicVolume(), 0.0f);
    audio_.SetMusicMuted(false);
    // The tolerance is one step of a volume scale with 128 steps, about 0.008, so rounding to a
    // whole step passes.
    EXPECT_NEAR(audio_.AppliedMusicVolume(), 0.5f, 1.0f / 128);
    // The music channel is never given to an effect, however many effects play.
    for (int i = 0; i < 4; ++i) EXPECT_GE(audio_.PlayEffect("other"), 0);
    EXPECT_EQ(audio_.MusicClip(), "long");
    EXPECT_NEAR(audio_.AppliedMusicVolume(), 0.5f, 1.0f / 128);
    audio_.StopMusic();
    // The applied volume drops to zero although the music is unmuted and its volume was set to
    // 0.5.
    EXPECT_FLOAT_EQ(audio_.AppliedMusicVolume(), 0.0f);
}

TEST_P(AudioTest, OutOfRangeVolumeIsClampedAndBadPlayerIsRefused) {
    // Capturing starts after SetUp, so lines logged while the device opened are not counted.
    engine::LogCapture logs;
    audio_.SetMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio_.MusicVolume(), 1.0f);
    audio_.SetMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.0f);
    audio_.StopEffect(99);
    EXPECT_FALSE(audio_.EffectPlaying(-1));
    EXPECT_EQ(audio_.EffectClip(99), "");
    // Five calls above are out of range but only three lines are expected, so some of them must be
    // answered quietly.
    EXPECT_EQ(logs.Count("Audio:"), 3);
}

}  // namespace
