#pragma once
// The player bot's books: per balance, what it held when the bot first saw the record, and every
// amount paid in and spent since, counted from the player record's own balance changes. They are
// saved under "bot.ledger" in the same store write as the record, so after any crash the books
// and the record that come back belong together: each balance must equal opening + paid - spent.
#include "game/core/GameData.h"
#include "game/core/Reward.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BalanceLedger {
public:
    static constexpr const char* kStoreKey = "bot.ledger";

    // The balances kept: gold, cash, gift-card points, tokens, keys and gems.
    static constexpr std::array<Reward, 6> kKinds = {Reward::Gold,     Reward::Cash, Reward::Amazon,
                                                     Reward::GameCard, Reward::Key,  Reward::Gem};
    // The record's member holding a kept balance ("Gold", "CommonCash", ...).
    static const char* MemberOf(Reward kind);

    // Reads the books from the store (they continue where the saved ones stopped); none stored:
    // fresh books, opened at the first record they see.
    void Load();
    // A balance change the record made.
    void Moved(Reward kind, int amount);
    // Just before the record's save flushes the store: the books go into the same write (opened
    // first, from this record, if they were not yet).
    void Saving(const GameData& record);

    // Opens the books at what `record` holds (the changes counted so far included): the first
    // time the bot sees a record, and again after a difference was reported.
    void Open(const GameData& record);
    // The kept balances where `record` differs from open books, as "Gold: record 120, books 100".
    std::vector<std::string> Differences(const GameData& record) const;

    bool IsOpen() const { return opened_; }
    int64_t Paid(Reward kind) const { return entries_[IndexOf(kind)].paid; }
    int64_t Spent(Reward kind) const { return entries_[IndexOf(kind)].spent; }
    nlohmann::json ToJson() const;
    // The books as saved: none when `saved` is no such record.
    static std::optional<BalanceLedger> FromJson(const nlohmann::json& saved);

private:
    struct Entry {
        int64_t opening = 0;
        int64_t paid = 0;
        int64_t spent = 0;
    };
    static size_t IndexOf(Reward kind);
    static bool Kept(Reward kind);

    std::array<Entry, kKinds.size()> entries_{};
    bool opened_ = false;
};
