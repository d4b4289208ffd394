#pragma once
// The test driver: boots the real game on a data folder and drives it as a player or a tester
// would. Integration tests use it directly; `--script FILE` runs the same commands from a file.
#include "engine/core/DateTime.h"
#include "engine/runtime/Engine.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class PlayerBot;

struct HarnessOptions {
    std::filesystem::path dataDir;                 // required: the game's data folder
    uint64_t seed = 1;
    std::optional<engine::DateTime> clockStart;    // none: start at the real local time
    engine::RunMode mode = engine::RunMode::Headless;
    std::string localeOverride;
    std::string appId;
    std::string configUrl;                         // empty: the packaged server; "none": no server asked
    std::string collectorUrl;                      // where analytics events go instead of the configured server ("off": nowhere)
    // Answers of outside requests reach the game at a frame fixed by the simulated time
    // (kAnswerSeconds after the request), so a seeded run repeats exactly on any machine; off for
    // interactive play, where a frame must never wait for the network.
    bool repeatableRequests = true;
    bool gallery = false;
    int safeAreaTop = 0;
    int width = 540;
    int height = 960;
};

class Harness {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Simulated time from an outside request to its answer, when requests are repeatable.
    static constexpr double kAnswerSeconds = 0.25;
    static constexpr double kLongestDragSeconds = 600.0;
    // `spawn` places from 1 up to this lie past the front edge, over the collector.
    static constexpr float kSpawnPastFrontEdge = 1.2f;
    // The longest single `advance`: thirty days of simulated play.
    static constexpr double kMaxAdvanceSeconds = 30.0 * 86400.0;
    // How the driver reads and writes a moment of the clock.
    static constexpr const char* kClockFormat = "yyyy-MM-dd HH:mm:ss";

    explicit Harness(HarnessOptions options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Boots the game (the first frame runs its start-up). False with Error() when the data folder fails.
    bool Boot();
    bool IsRunning() const { return running_; }

    // Runs simulated frames of 1/60 s until `seconds` of game time have passed; false (nothing run)
    // unless 0 <= seconds <= kMaxAdvanceSeconds.
    bool Advance(double seconds);
    void Frames(int count);
    // Frames run since the driver started (every boot counted).
    long long FramesRun() const { return framesRun_; }

    // Plays that long as a simple player would (PlayerBot): taps the table, answers the panels,
    // waits out the adverts. One bot per driver: its report goes on across calls and restarts.
    // False (nothing played) unless 0 <= seconds <= kMaxAdvanceSeconds and the game runs.
    bool Play(double seconds);
    // The bot, once Play has made it (null before).
    PlayerBot* Bot() const { return bot_.get(); }

    // Turn the local clock; false when the offset is no finite number or the moment leaves the
    // clock's range (engine::LocalClock).
    bool ClockShift(double seconds);
    bool ClockSet(engine::DateTime moment);

    // Pointer press and release at a point of the screen (0..1, origin top left).
    bool Tap(float x, float y);
    // Pointer down at (x1, y1), moved along the line frame by frame for `seconds`, up at (x2, y2).
    bool Drag(float x1, float y1, float x2, float y2, double seconds);
    // The back key (Escape on desktop, the phone's back button).
    bool BackKey();
    // Clicks the UI element at `path`; false when it is missing, inactive or not clickable.
    bool Press(const std::string& path);
    // Taps the text field at `path` and types `text` into it (added to what it holds); one frame runs.
    bool Type(const std::string& path, const std::string& text);

    void FocusLost();
    void FocusGained();
    void Pause();
    void Resume();
    // Quit notifications and saving, as a normal quit; the game stops running.
    void Quit();
    // Quit, then boot again on the same data folder.
    bool Restart();

    bool Reward(const std::string& kind, long long amount);
    // `count` scratched cards, counted by the cash-out tasks as played cards are.
    bool Scratches(int count);
    // A table item of a kind (TableItemType name) and coin type / big-cash row at (x, z) of the table,
    // 0..1 (z up to 1.2: past the front edge, over the collector).
    bool Spawn(const std::string& kind, int type, float x, float z);
    bool AdAnswer(const std::string& answer);
    // N Virur Oruz points, as N collected objects outside the mode give them (500 start the mode).
    bool CrazyTimePoints(long long points);

    nlohmann::json Dump() const;
    bool DumpTo(const std::filesystem::path& file) const;
    bool Screenshot(const std::filesystem::path& file);

    // The fuzzer's script target: from now on no file is written (dump and screenshot refuse)
    // and at most `frames` more frames run until the next call, across restarts too.
    void LimitForFuzzing(int frames);

    const std::string& Error() const { return error_; }
    const HarnessOptions& Options() const { return options_; }
    // "between EARLIEST and LATEST": where the clock may lie.
    static std::string ClockRangeText();

private:
    bool Fail(std::string message);

    HarnessOptions options_;
    bool running_ = false;
    bool clockStarted_ = false;
    long long framesRun_ = 0;
    long long framesAtBoot_ = 0;
    std::unique_ptr<PlayerBot> bot_;
    std::optional<long long> framesLeft_;  // none: no limit
    bool writesFiles_ = true;
    std::string error_;
};
