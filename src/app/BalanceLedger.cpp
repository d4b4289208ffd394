/*
 * Works out what each kept balance should be and compares that with the player record. Load starts
 * from the stored books or from empty ones, and Moved adds each change to a paid or spent total,
 * even before the books are open. Saving opens them if needed and stores them as the JSON that
 * FromJson reads back.
 */
#include "app/BalanceLedger.h"

#include "game/core/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/PrefsStore.h"

#include <algorithm>
#include <fmt/format.h>

// The names are also keys in the saved JSON, so changing one makes FromJson reject books stored
// earlier.
const char* BalanceLedger::MemberOf(Reward kind) {
    switch (kind) {
    case Reward::Gold: return "Gold";
    case Reward::Cash: return "CommonCash";
    case Reward::Amazon: return "CommonAmazon";
    case Reward::GameCard: return "CardNum";
    case Reward::Key: return "Key";
    case Reward::Gem: return "Gem";
    default: return "";
    }
}

bool BalanceLedger::Kept(Reward kind) { return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end(); }

// A kind outside kKinds gives 6, one past the last entry, so pass kept kinds only.
size_t BalanceLedger::IndexOf(Reward kind) {
    return static_cast<size_t>(std::find(kKinds.begin(), kKinds.end(), kind) - kKinds.begin());
}

void BalanceLedger::Load() {
    *this = {};
    auto& store = engine::PrefsStore::Instance();
    if (!store.HasKey(kStoreKey)) return;
    if (auto saved = FromJson(engine::OutsideJson::Parse(store.GetString(kStoreKey)))) {
        *this = *saved;
        return;
    }
    // The books are still empty and unopened here, so the next Saving opens them.
    engine::Log::Error("bot: the stored books ({}) do not read; they open again at the record", kStoreKey);
}

void BalanceLedger::Moved(Reward kind, int amount) {
    if (!Kept(kind) || amount == 0) return;
    Entry& e = entries_[IndexOf(kind)];
    // Both totals only grow: a change of -30 raises spent by 30.
    if (amount > 0)
        e.paid += amount;
    else
        e.spent -= amount;
}

void BalanceLedger::Open(const GameData& record) {
    for (Reward kind : kKinds) {
        Entry& e = entries_[IndexOf(kind)];
        // With 120 held, 50 paid and 30 spent, opening becomes 100, so that 100 + 50 - 30 gives
        // 120 again.
        e.opening = GameDataManager::GetNumByType(record, kind) - e.paid + e.spent;
    }
    opened_ = true;
}

void BalanceLedger::Saving(const GameData& record) {
    if (!opened_) Open(record);
    engine::PrefsStore::Instance().SetString(kStoreKey, ToJson().dump());
}

std::vector<std::string> BalanceLedger::Differences(const GameData& record) const {
    std::vector<std::string> out;
    // An empty list can therefore also mean that the books are not open yet.
    if (!opened_) return out;
    for (Reward kind : kKinds) {
        const Entry& e = entries_[IndexOf(kind)];
        const int64_t books = e.opening + e.paid - e.spent;
        const int held = GameDataManager::GetNumByType(record, kind);
        if (held != books) out.push_back(fmt::format("{}: record {}, books {}", MemberOf(kind), held, books));
    }
    return out;
}

nlohmann::json BalanceLedger::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (Reward kind : kKinds) {
        const Entry& e = entries_[IndexOf(kind)];
        out[MemberOf(kind)] = {{"opening", e.opening}, {"paid", e.paid}, {"spent", e.spent}};
    }
    return out;
}

// All or nothing: one missing kind or non-integer field rejects the whole.
std::optional<BalanceLedger> BalanceLedger::FromJson(const nlohmann::json& saved) {
    if (!saved.is_object()) return std::nullopt;
    BalanceLedger books;
    for (Reward kind : kKinds) {
        auto it = saved.find(MemberOf(kind));
        if (it == saved.end() || !it->is_object()) return std::nullopt;
        Entry& e = books.entries_[IndexOf(kind)];
        for (auto [name, field] : {std::pair{"opening", &e.opening}, {"paid", &e.paid}, {"spent", &e.spent}}) {
            auto v = it->find(name);
            if (v == it->end() || !v->is_number_integer()) return std::nullopt;
            *field = v->get<int64_t>();
        }
    }
    // The flag is not in the JSON; Saving opens the books before storing them.
    books.opened_ = true;
    return books;
}
