#pragma once
// The player bot behind the driver's `play SECONDS` and `coinpusher --bot HOURS`: it plays as a
// simple player would. Every tenth of a second of simulated play it looks at the screen:
//
//   - an advert, the wait mask or the loading screen covers the game: it waits them out (it never
//     closes an advert early, and never presses the back key);
//   - a panel shows (the top one of the popup layer, the guide's mask layer or the full-screen
//     pages): it taps the panel's claim or free button, a video button when that is the only way
//     on, a close button last, each one once per showing, 3 s apart; on a full-screen page it
//     looks for the way out first; a scratch card's foil it rubs, row by row. A panel still there
//     after two minutes with nothing left to press is logged, counted and closed;
//   - else it taps the table at a steady rate (two taps a second), at places drawn from its own
//     seeded stream over the middle of the table (never on a button of the main screen).
//
// Meanwhile it keeps the economy report (EconomyReport) and books of every balance
// (BalanceLedger), saved beside the player record and checked against it all along.
#include "app/BalanceLedger.h"
#include "app/EconomyReport.h"

#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

class Harness;
namespace engine {
class GameObject;
}

struct PlayerBotDef {
    double tapsPerSecond = 2.0;
    double lookSeconds = 0.1;      // between looks at the screen
    double patienceSeconds = 3.0;  // between two presses on one panel
    double giveUpSeconds = 120.0;  // a panel with nothing left to press is closed after this
    double sampleSeconds = 60.0;   // table size and memory
    double rubSeconds = 0.25;      // one stroke across a scratch surface
};

class PlayerBot {
public:
    PlayerBot(Harness& harness, uint64_t seed, PlayerBotDef def = {});

    // Hooks into the game just booted: the balance changes and the saves of the player record.
    // `freshBoot`: no frame has run since the boot, so the books saved beside the record go on;
    // otherwise they open at the record as it is now.
    void Attach(bool freshBoot);
    // Plays `seconds` of simulated time (or until the game quits).
    void Play(double seconds);

    double PlayedSeconds() const;
    // Nothing covers the table now: the bot taps it when a tap is due.
    bool TableFree() const;
    const EconomyReport& Report() const { return report_; }
    // Called after each whole simulated minute of play with the seconds played (the `--bot` run
    // prints its progress with it).
    std::function<void(double played)> onMinute;

private:
    struct Visit {  // one showing of one panel
        uint64_t objectId = 0;
        std::string name;
        double since = 0;
        double lastPress = -1e9;
        std::set<std::string> tried;
        std::map<std::string, engine::Vec2> lastSeen;  // where each button was at the last look
        bool rubbed = false;
        bool gaveUp = false;
    };
    struct Screen {
        bool waiting = false;
        engine::GameObject* panel = nullptr;
        bool fullScreenPage = false;
    };

    void Look();
    void Observe();
    Screen Read() const;
    void Answer(engine::GameObject& panel, bool fullScreenPage);
    void GiveUp(engine::GameObject& panel);
    void Rub(const engine::Rect& surface);
    void TapWhenDue();
    double Uniform(double lo, double hi);
    void Sample();

    Harness& harness_;
    PlayerBotDef def_;
    std::mt19937_64 random_;
    EconomyReport report_;
    BalanceLedger ledger_;

    bool attachedOnce_ = false;
    long long playedFrames_ = 0;
    double nextTap_ = 0;
    double nextSample_ = 0;
    double nextMinute_ = 60;
    std::optional<Visit> visit_;
    int rubRow_ = 0;

    // What was already counted in this boot; a boot starts it afresh.
    struct BootCount {
        size_t adRequestsSeen = 0;
        bool adShowing = false;
        std::optional<int> watched, allWatched;  // the record's ad counts at the last look
    };
    BootCount counted_;
};
