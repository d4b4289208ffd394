#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace {

enum Kind : int { KindInt = 0, KindFloat = 1, KindText = 2 };

enum class OpenResult {
    Ok,
    InUse,    // locked by another process: never touch the file
    Damaged,  // unreadable or not a database: move it aside
};

std::string ErrorText(sqlite3* handle, int rc) {
    if (handle) return fmt::format("{} (code {})", sqlite3_errmsg(handle), rc);
    return fmt::format("{} (code {})", sqlite3_errstr(rc), rc);
}

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
            return OpenResult::InUse;
        default:
            return OpenResult::Damaged;
    }
}

int Exec(sqlite3* handle, const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

// Runs a statement whose rows are single texts ("PRAGMA quick_check", "PRAGMA journal_mode").
int ExecTexts(sqlite3* handle, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads every row into `values`. Rows whose value does not match their kind are skipped with a
// log line; they stay in the file until their key is written again.
int LoadRows(sqlite3* handle, std::map<std::string, PrefsStore::Value>& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!keyText) {
            Log::Warn("PrefsStore: skipping a stored row without a key");
            continue;
        }
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        int kind = sqlite3_column_int(stmt, 1);
        int type = sqlite3_column_type(stmt, 2);
        if (kind == KindInt && type == SQLITE_INTEGER) {
            values[key] = static_cast<int64_t>(sqlite3_column_int64(stmt, 2));
        } else if (kind == KindFloat && type == SQLITE_FLOAT) {
            values[key] = sqlite3_column_double(stmt, 2);
        } else if (kind == KindFloat && type == SQLITE_NULL) {
            // SQLite stores a bound NaN as NULL.
            values[key] = std::numeric_limits<double>::quiet_NaN();
        } else if (kind == KindText && type == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
        } else {
            Log::Warn("PrefsStore: skipping stored key \"{}\": kind {} does not match its value (type {})", key,
                      kind, type);
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Renames prefs.db (and its WAL and shared-memory files, which belong to it) to the first free
// prefs.db.damaged-<n>, so the player's data is kept for recovery instead of overwritten.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo) {
    std::error_code ec;
    int n = 1;
    for (;; ++n) {
        movedTo = path;
        movedTo += fmt::format(".damaged-{}", n);
        if (!std::filesystem::exists(movedTo, ec)) break;
    }
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, movedTo, ec);
        if (ec) {
            Log::Error("PrefsStore: cannot move the damaged {} aside: {}", path.string(), ec.message());
            return false;
        }
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = path;
        side += suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        auto sideTo = movedTo;
        sideTo += suffix;
        std::filesystem::rename(side, sideTo, ec);
        // A journal left beside a new file would be replayed into it: remove it if it cannot move.
        if (ec) std::filesystem::remove(side, ec);
    }
    return true;
}

// Runs a one-shot write statement and readies it for the next use; `error` tells why it failed.
bool Step(sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = ErrorText(sqlite3_db_handle(stmt), rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

}  // namespace

// One row per key: (key, kind, value). The value column has no declared type, so SQLite keeps
// each value in the storage class it was bound with and `kind` can be checked against it.
struct PrefsStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    // Opens and checks the file, then loads it. On failure `error` tells why and `db` stays empty.
    static OpenResult TryOpen(const std::filesystem::path& path, std::unique_ptr<Db>& db,
                              std::map<std::string, Value>& values, std::string& error);

    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        // The last connection to close checkpoints the WAL into the main file.
        sqlite3_close_v2(handle);
    }
};

OpenResult PrefsStore::Db::TryOpen(const std::filesystem::path& path, std::unique_ptr<Db>& db,
                                   std::map<std::string, Value>& values, std::string& error) {
    auto fresh = std::make_unique<Db>();
    int rc = sqlite3_open_v2(path.c_str(), &fresh->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        error = ErrorText(fresh->handle, code);
        return Classify(code);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(fresh->handle, 1);
    sqlite3_busy_timeout(fresh->handle, 2000);

    // The first statement reads the header: a file that is not a database fails here.
    std::vector<std::string> mode;
    if ((rc = ExecTexts(fresh->handle, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode.empty() || mode[0] != "wal")
        Log::Warn("PrefsStore: {} cannot use WAL here (journal mode {})", path.string(), mode.empty() ? "?" : mode[0]);
    if ((rc = Exec(fresh->handle, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);

    // A damaged page deep in the file would otherwise only show on some later read or write.
    std::vector<std::string> check;
    if ((rc = ExecTexts(fresh->handle, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check.size() != 1 || check[0] != "ok") {
        error = "integrity check failed: " + (check.empty() ? std::string("no answer") : check[0]);
        return OpenResult::Damaged;
    }

    rc = Exec(fresh->handle,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_prepare_v2(fresh->handle, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                            -1, &fresh->upsert, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_prepare_v2(fresh->handle, "DELETE FROM prefs WHERE key = ?1", -1, &fresh->remove, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    std::map<std::string, Value> loaded;
    if ((rc = LoadRows(fresh->handle, loaded)) != SQLITE_OK) return fail(rc);
    values = std::move(loaded);
    db = std::move(fresh);
    return OpenResult::Ok;
}

PrefsStore& PrefsStore::Instance() {
    static PrefsStore store;
    return store;
}

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& folder) {
    Close();
    if (folder.empty()) {
        Log::Error("PrefsStore: Open needs a data folder; keeping preferences in memory only");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("PrefsStore: cannot create the data folder {}: {}; keeping preferences in memory only",
                   folder.string(), ec.message());
        return false;
    }
    path_ = folder / "prefs.db";

    std::unique_ptr<Db> db;
    std::string error;
    OpenResult result = Db::TryOpen(path_, db, values_, error);
    if (result == OpenResult::InUse) {
        Log::Error("PrefsStore: {} is in use ({}); keeping preferences in memory only", path_.string(), error);
        return false;
    }
    if (result == OpenResult::Damaged) {
        std::filesystem::path movedTo;
        if (!MoveAside(path_, movedTo)) return false;
        Log::Error("PrefsStore: {} is damaged ({}); kept it as {} and started an empty store", path_.string(),
                   error, movedTo.string());
        values_.clear();
        if (Db::TryOpen(path_, db, values_, error) != OpenResult::Ok) {
            Log::Error("PrefsStore: cannot create {} ({}); keeping preferences in memory only", path_.string(),
                       error);
            return false;
        }
    }
    db_ = db.release();
    return true;
}

void PrefsStore::Close() {
    delete db_;
    db_ = nullptr;
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    path_.clear();
}

bool PrefsStore::IsOpen() const { return db_ != nullptr; }

int64_t PrefsStore::GetInt(const std::string& key, int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto v = std::get_if<int64_t>(&it->second);
    return v ? *v : fallback;
}

double PrefsStore::GetFloat(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto v = std::get_if<double>(&it->second);
    return v ? *v : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void PrefsStore::SetInt(const std::string& key, int64_t value) {
    values_[key] = value;
    dirty_.insert(key);
}

void PrefsStore::SetFloat(const std::string& key, double value) {
    values_[key] = value;
    dirty_.insert(key);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PrefsStore::Delete(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PrefsStore::Save() {
    if (!db_) {
        Log::Error("PrefsStore: Save without an open store; {} changes stay in memory only", dirty_.size());
        return false;
    }
    if (dirty_.empty() && !clearAll_) return true;

    sqlite3* h = db_->handle;
    std::string error;
    auto fail = [&](const char* what) {
        if (error.empty()) error = ErrorText(h, sqlite3_errcode(h));
        Log::Error("PrefsStore: saving to {} failed at {}: {}", path_.string(), what, error);
        if (!sqlite3_get_autocommit(h)) Exec(h, "ROLLBACK");
        return false;  // the changes stay marked, so the next Save tries them again
    };

    if (Exec(h, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("begin");
    if (clearAll_ && Exec(h, "DELETE FROM prefs") != SQLITE_OK) return fail("delete all");
    for (const auto& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            sqlite3_bind_text64(db_->remove, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            if (!Step(db_->remove, error)) return fail("delete");
            continue;
        }
        sqlite3_stmt* s = db_->upsert;
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (auto i = std::get_if<int64_t>(&it->second)) {
            sqlite3_bind_int(s, 2, KindInt);
            sqlite3_bind_int64(s, 3, *i);
        } else if (auto d = std::get_if<double>(&it->second)) {
            sqlite3_bind_int(s, 2, KindFloat);
            sqlite3_bind_double(s, 3, *d);
        } else {
            auto& text = std::get<std::string>(it->second);
            sqlite3_bind_int(s, 2, KindText);
            sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (!Step(s, error)) return fail("write");
    }
    if (Exec(h, "COMMIT") != SQLITE_OK) return fail("commit");
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace engine
