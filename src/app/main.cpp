// coinpusher: the game. Windowed by default; --offscreen draws with no display; --headless runs
// the rules only, with simulated frames of 1/60 s, for scripts, tests and the bot.
#include "app/Harness.h"
#include "app/PlayerBot.h"
#include "app/Product.h"
#include "app/ScriptRunner.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Window.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

// Set by the signal handlers and read by RunLoop between frames. The handlers do nothing else, as
// little more is allowed inside one.
std::atomic<bool> gInterrupted{false};

// The script's text; none (and a message) when it is no readable file.
std::optional<std::string> ReadScript(const std::string& file) {
    std::error_code ec;
    // With the error code, a missing path gives false instead of throwing, and falls through to
    // the read below, which reports it.
    if (std::filesystem::is_directory(file, ec)) {
        std::cerr << "coinpusher: the script " << file << " is a folder, not a file\n";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it passes the check below and
    // counts as a script with no commands.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        std::cerr << "coinpusher: cannot read the script " << file << "\n";
        return std::nullopt;
    }
    return text.str();
}

// The player bot for `hours` of simulated play; its economy report goes to `report` (and
// `report`.txt) and its summary to stdout. A line on stdout after every minute played.
int RunBot(Harness& harness, double hours, const std::string& report) {
    // The bot pointer is followed only after this play of zero seconds has succeeded.
    if (!harness.Play(0.0)) {
        std::cerr << "coinpusher: " << harness.Error() << "\n";
        return 1;
    }
    PlayerBot& bot = *harness.Bot();
    // endl flushes, so progress shows at once even when stdout goes to a pipe or a file.
    bot.onMinute = [](double played) { std::cout << "bot: played " << played << " s" << std::endl; };
    bot.Play(hours * 3600.0);
    // Asked of the bot rather than worked out from `hours`, because Play ends early when the game
    // quits.
    const double played = bot.PlayedSeconds();
    if (harness.IsRunning()) harness.Quit();
    // Printed before the file is written, so a failed write still leaves the summary on stdout.
    // The bot is read after Quit here and must outlive the running game.
    std::cout << bot.Report().Summary(played);
    std::string error;
    if (!report.empty() && !bot.Report().Write(report, played, error)) {
        std::cerr << "coinpusher: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunScript(Harness& harness, const std::string& file, const std::string& text) {
    ScriptRunner runner(harness);
    int status = runner.Run(text, file, std::cerr);
    // Reached after a failed script too, so the game is still shut down; a script that ended with
    // its own `quit` skips it.
    if (harness.IsRunning()) harness.Quit();
    return status;
}

// Real-time loop without a window, until interrupted or the game quits.
int RunLoop(Harness& harness) {
    std::signal(SIGINT, [](int) { gInterrupted = true; });
    std::signal(SIGTERM, [](int) { gInterrupted = true; });
    auto next = std::chrono::steady_clock::now();
    while (harness.IsRunning() && !gInterrupted) {
        harness.Frames(1);
        // The deadline moves by a fixed 1/60 s instead of being counted from now, so the frame's
        // own time comes off the sleep: a frame of 5 ms sleeps about 11.7 ms. After a slow frame
        // the deadline lies in the past and the sleep returns at once until the loop has caught
        // up.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    // The shutdown runs here, in normal code after the last frame has finished, not in the signal
    // handler.
    if (harness.IsRunning()) harness.Quit();
    return 0;
}

}  // namespace

// Checks the options and fills HarnessOptions, boots, then hands over to a script, the bot or the
// plain loop. Bad clock or size values and an unreadable script return 2 before the harness
// exists, so they never start a game; a missing data folder, a failed boot or a failed run returns
// 1.
int main(int argc, char** argv) {
    CLI::App cli{"Coin pusher arcade game"};
    bool headless = false, offscreen = false, gallery = false;
    std::string dataDir, clock, script, lang, appId, configUrl, collectorUrl, report;
    // Negative means --bot was not given. The range check below keeps a user from passing such a
    // value, so `botHours >= 0.0` is the test for it, and --bot 0 counts as given.
    double botHours = -1.0;
    uint64_t seed = 0;
    int safeAreaTop = 0;
    std::string size = "540x960";
    bool seedGiven = false;
    cli.add_flag("--headless", headless, "Run the rules only: no window, no drawing, no audio");
    cli.add_flag("--offscreen", offscreen, "Draw without a display (screenshots, rendering tests)");
    cli.add_option("--data-dir", dataDir, "Folder of the saved game (default $XDG_DATA_HOME/coinpusher)");
    // The option is kept to ask later whether it was given: --seed 0 is a real seed and looks the
    // same as the default.
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--clock", clock, "Start the local clock at \"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--script", script, "Run test-driver commands from FILE, then quit");
    cli.add_option("--lang", lang, "Locale to use instead of the desktop's, e.g. pt-BR");
    cli.add_option("--app-id", appId, "Application identifier (keys the packaged configuration)");
    cli.add_option("--config-url", configUrl,
                   "Configuration server address instead of the packaged one (\"{0}\": the package name), "
                   "or \"none\" to ask no server");
    cli.add_option("--collector-url", collectorUrl,
                   "Upload analytics events to this collector instead of the configured one (\"off\": none)");
    cli.add_option("--bot", botHours, "Play HOURS as the player bot, then quit (with --headless)")
        ->check(CLI::Range(0.0, 720.0));
    cli.add_option("--report", report, "Where --bot writes its economy report (JSON; a summary beside it as FILE.txt)");
    cli.add_flag("--gallery", gallery, "Show the widget and asset gallery");
    cli.add_option("--safe-area-top", safeAreaTop, "Simulated notch height in pixels");
    cli.add_option("--size", size, "Window size WIDTHxHEIGHT in pixels (default 540x960)");
    CLI11_PARSE(cli, argc, argv);
    // A file-size limit then fails the write, which the store reports, instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    seedGiven = seedOpt->count() > 0;

    HarnessOptions options;
    auto folder = engine::DataFolder::Resolve(Product::kDataFolder, dataDir);
    if (!folder) {
        std::cerr << "coinpusher: no usable data folder; pass --data-dir DIR\n";
        return 1;
    }
    options.dataDir = *folder;
    options.seed = seedGiven ? seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (!clock.empty()) {
        auto moment = engine::DateTime::Parse(clock, Harness::kClockFormat);
        if (!moment) {
            std::cerr << "coinpusher: --clock needs \"YYYY-MM-DD HH:MM:SS\", got \"" << clock << "\"\n";
            return 2;
        }
        // Parsing proves only the form; a well-formed moment can still lie outside what the local
        // clock accepts.
        if (!engine::LocalClock::InRange(*moment)) {
            std::cerr << "coinpusher: --clock must lie " << Harness::ClockRangeText() << ", got \"" << clock << "\"\n";
            return 2;
        }
        options.clockStart = *moment;
    }
    // With both flags given, --headless wins.
    options.mode = headless ? engine::RunMode::Headless
                            : offscreen ? engine::RunMode::Offscreen : engine::RunMode::Windowed;
    options.localeOverride = lang;
    options.appId = appId;
    options.configUrl = configUrl;
    options.collectorUrl = collectorUrl;
    // Scripts and headless runs repeat exactly; a player's frames never wait for the network.
    options.repeatableRequests = headless || !script.empty() || botHours >= 0.0;
    options.gallery = gallery;
    options.safeAreaTop = safeAreaTop;
    // The sizes are compared only once both numbers have been read. Each side may be 64 to 8192,
    // both ends included.
    if (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width < 64 ||
        options.height < 64 || options.width > 8192 || options.height > 8192) {
        std::cerr << "coinpusher: --size needs WIDTHxHEIGHT, e.g. 1080x1920; got \"" << size << "\"\n";
        return 2;
    }

    std::optional<std::string> scriptText;
    // Read before the boot. The optional stays empty without --script, while an empty file still
    // holds a value and is run as a script.
    if (!script.empty() && !(scriptText = ReadScript(script))) return 2;

    Harness harness(options);
    if (!harness.Boot()) {
        std::cerr << "coinpusher: " << harness.Error() << "\n";
        // The message box is for windowed runs; the other modes may have no display and get the
        // line on stderr alone.
        if (options.mode == engine::RunMode::Windowed) engine::Window::ShowErrorBox("Coin Pusher", harness.Error());
        return 1;
    }
    // A script comes first: when --bot is given as well, the bot run is not started.
    if (scriptText) return RunScript(harness, script, *scriptText);
    if (botHours >= 0.0) return RunBot(harness, botHours, report);
    if (headless) std::cerr << "coinpusher: running headless; Ctrl-C stops\n";
    // Windowed and offscreen runs use this loop too, not just headless ones.
    return RunLoop(harness);
}
