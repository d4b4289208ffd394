/*
 * Collects counters, balance moves and samples while a bot plays, and turns them into JSON, a
 * readable text and a pair of files. Balance moves are sorted into hour buckets as they arrive,
 * and nothing is totalled until ToJson adds the buckets up. Summary takes its rates and totals
 * from ToJson and the rest from the fields, and Write calls both. The output methods are const, so
 * a report can be taken during play and again later.
 */
#include "app/EconomyReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

constexpr double kHour = 3600.0;

// "gold", "cash" (hundredths), "tokens", else the prize's own name (Key, Amazon, Gem, a fragment).
std::string KindName(Reward kind) {
    // These three strings are also the keys that IsPrize, Payouts and Summary look for, so a
    // changed name must change there too.
    switch (kind) {
    case Reward::Gold: return "gold";
    case Reward::Cash: return "cash";
    case Reward::GameCard: return "tokens";
    default: return std::string(RewardName(kind));
    }
}

// A kind is a prize when it is none of the three currencies, so a new Reward kind lands among the
// prizes by default.
bool IsPrize(const std::string& kind) { return kind != "gold" && kind != "cash" && kind != "tokens"; }

// Looks the key up without inserting it; a kind that never moved reads as 0.
int64_t Get(const std::map<std::string, int64_t>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
}

// The three currencies are written even when they are 0, so Summary can index them without a test;
// a prize appears only if the map holds it.
nlohmann::json Payouts(const std::map<std::string, int64_t>& paid) {
    nlohmann::json out = {{"gold", Get(paid, "gold")}, {"cash", Get(paid, "cash")}, {"tokens", Get(paid, "tokens")}};
    // Starting from object() makes a map without prizes come out as {} and not as null.
    nlohmann::json prizes = nlohmann::json::object();
    for (const auto& [kind, amount] : paid)
        if (IsPrize(kind)) prizes[kind] = amount;
    out["prizes"] = prizes;
    return out;
}

}  // namespace

void EconomyReport::BalanceMoved(Reward kind, int amount, double at) {
    if (amount == 0) return;
    // Buckets count from 0: at 7250 s the quotient is about 2.01, so the move goes to index 2, the
    // third hour. A negative time is put in the first bucket.
    const size_t hour = static_cast<size_t>(std::max(0.0, std::floor(at / kHour)));
    // Hours in which nothing moved are filled in as empty buckets, so the index stays the hour.
    if (hours_.size() <= hour) hours_.resize(hour + 1);
    // The sign picks the side, and both sides hold positive sums: an amount of -5 adds 5 to spent.
    if (amount > 0)
        hours_[hour].paid[KindName(kind)] += amount;
    else
        hours_[hour].spent[KindName(kind)] -= amount;
}

void EconomyReport::Sample(double at, int tableItems, int tableCoins, double residentMegabytes) {
    // Summary reads the first and last entries as the start and end of play, so samples have to
    // arrive in time order.
    samples_.push_back({at, tableItems, tableCoins, residentMegabytes});
}

void EconomyReport::LedgerDifference(double at, const std::string& what) {
    ledgerDifferences_.push_back(fmt::format("at {:.0f} s: {}", at, what));
}

int EconomyReport::Unanswered() const {
    int n = 0;
    for (const auto& [name, count] : panels_) n += count.unanswered;
    return n;
}

nlohmann::json EconomyReport::ToJson(double playedSeconds) const {
    nlohmann::json out;
    out["played_seconds"] = playedSeconds;
    out["boots"] = boots_;

    std::map<std::string, int64_t> paid, spent;
    nlohmann::json perHour = nlohmann::json::array();
    for (size_t h = 0; h < hours_.size(); ++h) {
        nlohmann::json hour = Payouts(hours_[h].paid);
        // Readers see hours counted from 1, while the index starts at 0.
        hour["hour"] = h + 1;
        perHour.push_back(hour);
        for (const auto& [k, v] : hours_[h].paid) paid[k] += v;
        for (const auto& [k, v] : hours_[h].spent) spent[k] += v;
    }
    out["payouts_per_hour"] = perHour;
    // The lower bound keeps the division finite when no time was played. For 1800 s the divisor is
    // 0.5, so 100 gold paid becomes 200 an hour.
    const double hours = std::max(playedSeconds / kHour, 1e-9);
    nlohmann::json rate = Payouts(paid);
    // The items are references, so the totals are replaced by rates in place. Prizes sit one level
    // deeper and need their own loop.
    for (auto& [key, value] : rate.items()) {
        if (value.is_object())
            for (auto& [prize, amount] : value.items()) amount = amount.get<double>() / hours;
        else
            value = value.get<double>() / hours;
    }
    out["payouts_per_hour_average"] = rate;
    out["paid"] = paid;
    out["spent"] = spent;
    out["tokens"] = {{"spent", Get(spent, "tokens")}, {"earned", Get(paid, "tokens")}, {"taps", taps_}};
    out["ads"] = {{"asked", adsAsked_}, {"shown", adsShown_}, {"rewarded_watched", rewardedWatched_},
                  {"watched", allWatched_}};

    nlohmann::json popups = nlohmann::json::object();
    for (const auto& [name, count] : panels_)
        popups[name] = {{"seen", count.seen}, {"answers", count.answers}, {"unanswered", count.unanswered}};
    out["popups"] = popups;
    out["unanswered_panels"] = Unanswered();
    out["first_cash_out_card_seconds"] = firstCashOutCard_ ? nlohmann::json(*firstCashOutCard_) : nlohmann::json(nullptr);

    nlohmann::json table = nlohmann::json::array(), memory = nlohmann::json::array();
    for (const Point& p : samples_) {
        table.push_back({{"t", p.at}, {"items", p.items}, {"coins", p.coins}});
        // Rounded to one decimal: 123.456 becomes 1234.56, then 1235, then 123.5.
        memory.push_back({{"t", p.at}, {"rss_mb", std::round(p.residentMegabytes * 10.0) / 10.0}});
    }
    out["table_over_time"] = table;
    out["memory_over_time"] = memory;
    out["ledger_differences"] = ledgerDifferences_;
    return out;
}

std::string EconomyReport::Summary(double playedSeconds) const {
    // avg below refers into this object, so j has to live until the text is finished.
    const nlohmann::json j = ToJson(playedSeconds);
    const auto& avg = j["payouts_per_hour_average"];
    std::string s = fmt::format("Economy of {:.2f} h of play by the bot ({} boot(s))\n", playedSeconds / kHour, boots_);
    // Cash is kept in hundredths, so 350 prints as 3.50.
    s += fmt::format("  paid per hour: {:.0f} gold, {:.2f} cash, {:.0f} tokens", avg["gold"].get<double>(),
                     avg["cash"].get<double>() / 100.0, avg["tokens"].get<double>());
    for (const auto& [prize, amount] : avg["prizes"].items()) s += fmt::format(", {:.1f} {}", amount.get<double>(), prize);
    s += "\n";
    s += fmt::format("  tokens: {} taps, {} spent, {} earned\n", taps_, j["tokens"]["spent"].get<int64_t>(),
                     j["tokens"]["earned"].get<int64_t>());
    s += "  spent:";
    for (const auto& [kind, amount] : j["spent"].items()) s += fmt::format(" {} {}", amount.get<int64_t>(), kind);
    s += "\n";
    // A kind that was never asked for has no entry, and at() would throw for it, so the count is
    // tested first.
    auto asked = [&](const char* kind) { return adsAsked_.count(kind) ? adsAsked_.at(kind) : 0; };
    s += fmt::format("  ads: {} rewarded and {} interstitial asked for, {} shown, {} rewarded watched, {} watched in all\n",
                     asked("RV"), asked("IV"), adsShown_, rewardedWatched_, allWatched_);
    s += "  popups:";
    for (const auto& [name, count] : panels_) {
        s += fmt::format(" {} {}", name, count.seen);
        if (count.unanswered) s += fmt::format(" ({} not answered)", count.unanswered);
    }
    s += "\n";
    s += firstCashOutCard_ ? fmt::format("  first cash-out card after {:.0f} s\n", *firstCashOutCard_)
                           : std::string("  no cash-out card became available\n");
    if (!samples_.empty()) {
        // The iterators may be dereferenced only because the list is not empty here.
        auto [lo, hi] = std::minmax_element(samples_.begin(), samples_.end(),
                                            [](const Point& a, const Point& b) { return a.items < b.items; });
        s += fmt::format("  table: {} to {} items (last {}); memory {:.1f} MB at first sample, {:.1f} MB at last\n",
                         lo->items, hi->items, samples_.back().items, samples_.front().residentMegabytes,
                         samples_.back().residentMegabytes);
    }
    s += ledgerDifferences_.empty() ? "  books: every balance as paid minus spent\n"
                                    : fmt::format("  books: {} difference(s)\n", ledgerDifferences_.size());
    return s;
}

bool EconomyReport::Write(const std::filesystem::path& file, double playedSeconds, std::string& error) const {
    std::ofstream json(file, std::ios::binary | std::ios::trunc);
    json << ToJson(playedSeconds).dump(2) << "\n";
    std::filesystem::path text = file;
    // Appends to the whole name and keeps the extension: report.json gives report.json.txt.
    text += ".txt";
    std::ofstream summary(text, std::ios::binary | std::ios::trunc);
    summary << Summary(playedSeconds);
    // A file that could not be opened leaves its stream failed through the write, so opening needs
    // no test of its own.
    if (json && summary) return true;
    error = "cannot write the report " + file.string();
    return false;
}
