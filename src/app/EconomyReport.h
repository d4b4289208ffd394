#pragma once
// What the player bot saw of the game's economy over its play: payouts per hour by kind (gold,
// cash, tokens and prizes), tokens spent and earned, adverts asked for and watched, popups by
// kind and how the bot answered them (and those it could not), the time to the first cash-out
// card, and the table's size and the process's memory over time. Written as JSON with a
// readable summary beside it.
#include "game/core/Reward.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class EconomyReport {
public:
    // Times are seconds of simulated play since the bot started.
    void BalanceMoved(Reward kind, int amount, double at);
    void Tapped() { ++taps_; }
    void AdAsked(const std::string& kind) { ++adsAsked_[kind]; }  // "RV" or "IV"
    void AdShown() { ++adsShown_; }
    void AdsCompleted(int rewarded, int all) {
        rewardedWatched_ += rewarded;
        allWatched_ += all;
    }
    void PanelSeen(const std::string& name) { ++panels_[name].seen; }
    void PanelAnswered(const std::string& name, const std::string& how) { ++panels_[name].answers[how]; }
    void PanelUnanswered(const std::string& name) { ++panels_[name].unanswered; }
    void CashOutCardAvailable(double at) {
        if (!firstCashOutCard_) firstCashOutCard_ = at;
    }
    void Sample(double at, int tableItems, int tableCoins, double residentMegabytes);
    void LedgerDifference(double at, const std::string& what);
    void Restarted() { ++boots_; }

    int Unanswered() const;
    const std::vector<std::string>& LedgerDifferences() const { return ledgerDifferences_; }

    nlohmann::json ToJson(double playedSeconds) const;
    std::string Summary(double playedSeconds) const;
    // FILE gets the JSON, FILE.txt the summary; false when either cannot be written.
    bool Write(const std::filesystem::path& file, double playedSeconds, std::string& error) const;

private:
    struct Hour {
        std::map<std::string, int64_t> paid;   // "gold", "cash", "tokens", then each prize kind
        std::map<std::string, int64_t> spent;
    };
    struct PanelCount {
        int seen = 0;
        std::map<std::string, int> answers;  // by the kind of button pressed, or "rub"
        int unanswered = 0;
    };
    struct Point {
        double at = 0;
        int items = 0;
        int coins = 0;
        double residentMegabytes = 0;
    };

    std::vector<Hour> hours_;
    int64_t taps_ = 0;
    std::map<std::string, int> adsAsked_;
    int adsShown_ = 0;
    int rewardedWatched_ = 0;
    int allWatched_ = 0;
    std::map<std::string, PanelCount> panels_;
    std::optional<double> firstCashOutCard_;
    std::vector<Point> samples_;
    std::vector<std::string> ledgerDifferences_;
    int boots_ = 1;
};
