#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

// Contents
//   1. SQLite helpers
//   2. Files beside the store: moving a damaged one aside, copies taken before opening
//   3. The connection
//   4. Open and close
//   5. Values
//   6. Save

namespace engine {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// 1. SQLite helpers
// ---------------------------------------------------------------------------------------------
namespace {

enum Kind : int { KindInt = 0, KindFloat = 1, KindText = 2 };

enum class OpenResult {
    Ok,
    Damaged,      // not a database, or its pages do not hold together: move it aside
    Unavailable,  // the device refuses (full, read-only, no permission, I/O, locked): never touch it
};

// How a connection may use the file: as usual; reading only; reading a file that has no
// write-ahead log to replay, with no locks or shared memory (where not even those can be made).
enum class Access { ReadWrite, ReadOnly, Immutable };

std::string ErrorText(sqlite3* handle, int rc) {
    std::string text = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    // SQLite's words ("unable to open database file") do not say what the system refused.
    if (int system = handle ? sqlite3_system_errno(handle) : 0; system != 0)
        text += fmt::format(": {}", std::strerror(system));
    return fmt::format("{} (code {})", text, rc);
}

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return OpenResult::Damaged;
        default:
            return OpenResult::Unavailable;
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

// Runs a one-shot write statement and readies it for the next use; `error` tells why it failed.
bool Step(sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = ErrorText(sqlite3_db_handle(stmt), rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// "file:" form of a path for SQLite's URI parameters; "?", "#" and "%" would end or bend the path.
std::string FileUri(const fs::path& path, const char* parameters) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '?' || c == '#' || c == '%') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    return uri + "?" + parameters;
}

// ---------------------------------------------------------------------------------------------
// 2. Files beside the store
// ---------------------------------------------------------------------------------------------

fs::path Beside(const fs::path& path, const std::string& suffix) {
    fs::path side = path;
    side += suffix;
    return side;
}

uintmax_t SizeOrZero(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The first "<path><mark><n>" that is not there yet (its "-wal" companion neither).
fs::path FirstFree(const fs::path& path, const char* mark) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate = Beside(path, fmt::format("{}{}", mark, n));
        if (!fs::exists(candidate, ec) && !fs::exists(Beside(candidate, "-wal"), ec)) return candidate;
    }
}

// Renames prefs.db (and its WAL and shared-memory files, which belong to it) to the first free
// prefs.db.damaged-<n>, so the player's data is kept for recovery instead of overwritten.
bool MoveAside(const fs::path& path, fs::path& movedTo, std::string& error) {
    std::error_code ec;
    movedTo = FirstFree(path, ".damaged-");
    if (fs::exists(path, ec)) {
        fs::rename(path, movedTo, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = Beside(path, suffix);
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, Beside(movedTo, suffix), ec);
        // A journal left beside a new file would be replayed into it: remove it if it cannot move.
        if (ec) fs::remove(side, ec);
    }
    return true;
}

// Copies of prefs.db and its write-ahead log as they were before opening. SQLite passes over a
// log whose frames do not check out, and the next write starts the log afresh: the copies keep
// what it held until Open knows the guarded key read. They are taken only when a log with content
// lies beside the file (the game stopped without closing it), and dropped unless kept.
// A store that holds nothing: its table and the table's key index, one page each, and page 1.
constexpr uintmax_t kEmptyStoreBytes = 3 * 4096;

class CopiesBeforeOpening {
public:
    CopiesBeforeOpening(const fs::path& path) : path_(path) {
        mainBytes_ = SizeOrZero(path);
        walBytes_ = SizeOrZero(Beside(path, "-wal"));
        if (walBytes_ == 0) return;
        std::error_code ec;
        copied_ = fs::copy_file(path, Beside(path, ".opening"), fs::copy_options::overwrite_existing, ec) &&
                  fs::copy_file(Beside(path, "-wal"), Beside(path, ".opening-wal"),
                                fs::copy_options::overwrite_existing, ec);
        if (!copied_) {
            Log::Warn("PrefsStore: no copy of {} and its log before opening ({})", path.string(), ec.message());
            Drop();
        }
    }
    ~CopiesBeforeOpening() {
        if (copied_) Drop();
    }

    uintmax_t MainBytes() const { return mainBytes_; }
    uintmax_t WalBytes() const { return walBytes_; }

    // Keeps the files as they were before opening under the first free prefs.db.lost-<n>.
    // Empty when no copy could be made.
    fs::path Keep() {
        std::error_code ec;
        fs::path kept = FirstFree(path_, ".lost-");
        if (copied_) {
            fs::rename(Beside(path_, ".opening"), kept, ec);
            if (!ec) fs::rename(Beside(path_, ".opening-wal"), Beside(kept, "-wal"), ec);
            copied_ = false;
        } else {
            // No log: opening wrote nothing to the main file, which is still as it was.
            fs::copy_file(path_, kept, ec);
        }
        return ec ? fs::path() : kept;
    }

private:
    void Drop() {
        std::error_code ec;
        fs::remove(Beside(path_, ".opening"), ec);
        fs::remove(Beside(path_, ".opening-wal"), ec);
    }

    fs::path path_;
    uintmax_t mainBytes_ = 0;
    uintmax_t walBytes_ = 0;
    bool copied_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// 3. The connection
// ---------------------------------------------------------------------------------------------

// One row per key: (key, kind, value). The value column has no declared type, so SQLite keeps
// each value in the storage class it was bound with and `kind` can be checked against it.
struct PrefsStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool readOnly = false;

    // Bytes of the write-ahead log SQLite took as committed frames, measured before anything was
    // written (-1 when not measured).
    intmax_t logBytesRead = -1;

    // Checkpoints the frames to learn their number, so it is asked only where copies of the files
    // as they were are in hand.
    uintmax_t MeasureLog() const {
        int frames = 0, checkpointed = 0;
        if (sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &checkpointed) != SQLITE_OK ||
            frames <= 0)
            return 0;
        sqlite3_stmt* stmt = nullptr;
        int pageSize = 4096;
        if (sqlite3_prepare_v2(handle, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            pageSize = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        constexpr uintmax_t kLogHeader = 32, kFrameHeader = 24;
        return kLogHeader + static_cast<uintmax_t>(frames) * (static_cast<uintmax_t>(pageSize) + kFrameHeader);
    }

    // Opens and checks the file, then loads it. On failure `error` tells why and `db` stays empty.
    static OpenResult TryOpen(const fs::path& path, Access access, std::unique_ptr<Db>& db,
                              std::map<std::string, Value>& values, std::string& error, bool measureLog = false);

    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        // The last connection to close checkpoints the WAL into the main file.
        sqlite3_close_v2(handle);
    }
};

OpenResult PrefsStore::Db::TryOpen(const fs::path& path, Access access, std::unique_ptr<Db>& db,
                                   std::map<std::string, Value>& values, std::string& error, bool measureLog) {
    auto fresh = std::make_unique<Db>();
    int rc = SQLITE_OK;
    switch (access) {
        case Access::ReadWrite:
            rc = sqlite3_open_v2(path.c_str(), &fresh->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
        case Access::ReadOnly:
            rc = sqlite3_open_v2(path.c_str(), &fresh->handle, SQLITE_OPEN_READONLY, nullptr);
            break;
        case Access::Immutable:
            rc = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &fresh->handle,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
    }
    auto fail = [&](int code) {
        error = ErrorText(fresh->handle, code);
        return Classify(code);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(fresh->handle, 1);
    sqlite3_busy_timeout(fresh->handle, 2000);
    // A file without write permission opens for reading only, silently.
    fresh->readOnly = access != Access::ReadWrite || sqlite3_db_readonly(fresh->handle, "main") == 1;

    // The first statement reads the header: a file that is not a database fails here.
    if (!fresh->readOnly) {
        std::vector<std::string> mode;
        if ((rc = ExecTexts(fresh->handle, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
        if (mode.empty() || mode[0] != "wal")
            Log::Warn("PrefsStore: {} cannot use WAL here (journal mode {})", path.string(),
                      mode.empty() ? "?" : mode[0]);
        if ((rc = Exec(fresh->handle, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    }

    // A damaged page deep in the file would otherwise only show on some later read or write.
    std::vector<std::string> check;
    if ((rc = ExecTexts(fresh->handle, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check.size() != 1 || check[0] != "ok") {
        error = "integrity check failed: " + (check.empty() ? std::string("no answer") : check[0]);
        return OpenResult::Damaged;
    }

    std::map<std::string, Value> loaded;
    if (fresh->readOnly) {
        // No table to make: a file that never got one holds nothing.
        std::vector<std::string> tables;
        rc = ExecTexts(fresh->handle, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables);
        if (rc != SQLITE_OK) return fail(rc);
        if (!tables.empty() && (rc = LoadRows(fresh->handle, loaded)) != SQLITE_OK) return fail(rc);
    } else {
        // Before the first write, which would start a log SQLite could not read afresh.
        if (measureLog) fresh->logBytesRead = static_cast<intmax_t>(fresh->MeasureLog());
        rc = Exec(fresh->handle,
                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_prepare_v2(fresh->handle, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                                -1, &fresh->upsert, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_prepare_v2(fresh->handle, "DELETE FROM prefs WHERE key = ?1", -1, &fresh->remove, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        if ((rc = LoadRows(fresh->handle, loaded)) != SQLITE_OK) return fail(rc);
    }
    values = std::move(loaded);
    db = std::move(fresh);
    return OpenResult::Ok;
}

// ---------------------------------------------------------------------------------------------
// 4. Open and close
// ---------------------------------------------------------------------------------------------

PrefsStore& PrefsStore::Instance() {
    static PrefsStore store;
    return store;
}

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Refuse(std::string why) {
    lastError_ = std::move(why);
    Log::Error("PrefsStore: {}; keeping preferences in memory only", lastError_);
    values_.clear();
    return false;
}

bool PrefsStore::Open(const fs::path& folder, const std::string& guardedKey) {
    Close();
    if (folder.empty()) return Refuse("Open needs a data folder");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Refuse(fmt::format("cannot create the data folder {}: {}", folder.string(), ec.message()));
    path_ = folder / "prefs.db";
    const std::string file = path_.string();

    CopiesBeforeOpening before(path_);
    std::unique_ptr<Db> db;
    std::string error;
    OpenResult result = OpenResult::Damaged;
    if (fs::exists(path_, ec) && !fs::is_regular_file(path_, ec))
        error = "something other than a file stands in its place";
    else
        result = Db::TryOpen(path_, Access::ReadWrite, db, values_, error, before.WalBytes() > 0);

    if (result == OpenResult::Unavailable) {
        // The device refuses, the file may well be sound: leave it as it is, and play on what it
        // holds if it can still be read.
        const std::string refused = error;
        result = Db::TryOpen(path_, Access::ReadOnly, db, values_, error);
        if (result != OpenResult::Ok && before.WalBytes() == 0)
            result = Db::TryOpen(path_, Access::Immutable, db, values_, error);
        if (result != OpenResult::Ok)
            return Refuse(fmt::format("cannot read {} ({}); the file is left as it is", file, refused));
        NoteSaveProblem(refused);
    } else if (result == OpenResult::Damaged) {
        fs::path movedTo;
        std::string moveError;
        if (!MoveAside(path_, movedTo, moveError))
            return Refuse(fmt::format("{} is damaged ({}) and cannot be moved aside: {}", file, error, moveError));
        Log::Error("PrefsStore: {} is damaged ({}); kept it as {} and started an empty store", file, error,
                   movedTo.string());
        values_.clear();
        if (Db::TryOpen(path_, Access::ReadWrite, db, values_, error) != OpenResult::Ok)
            return Refuse(fmt::format("cannot create {} ({})", file, error));
    }
    if (db->readOnly && saveProblem_.empty()) NoteSaveProblem(file + " is read-only");
    if (!saveProblem_.empty())
        Log::Error("PrefsStore: {} cannot be written ({}); the game goes on without saving and leaves the file as it is",
                   file, saveProblem_);

    // A store that never held the key is a first start; one whose files held more than SQLite
    // read (the part of the log it passed over) or more than an empty store lost it.
    if (!guardedKey.empty() && !values_.count(guardedKey) &&
        (before.MainBytes() > kEmptyStoreBytes ||
         (before.WalBytes() > 0 && static_cast<intmax_t>(before.WalBytes()) > db->logBytesRead))) {
        const fs::path kept = before.Keep();
        Log::Error("PrefsStore: {} opened without \"{}\" although its files held data ({} bytes, write-ahead log {} "
                   "bytes): part of what was saved did not read; {}",
                   file, guardedKey, before.MainBytes(), before.WalBytes(),
                   kept.empty() ? std::string("no copy could be kept")
                                : fmt::format("the files as they were are kept as {} and {}-wal", kept.string(),
                                              kept.string()));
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
    saveProblem_.clear();
    saveProblemUntold_ = false;
}

bool PrefsStore::IsOpen() const { return db_ != nullptr; }

bool PrefsStore::IsReadOnly() const { return db_ && db_->readOnly; }

// ---------------------------------------------------------------------------------------------
// 5. Values
// ---------------------------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------------------------
// 6. Save
// ---------------------------------------------------------------------------------------------

void PrefsStore::NoteSaveProblem(const std::string& why) {
    if (saveProblem_.empty()) saveProblemUntold_ = true;
    saveProblem_ = why;
}

std::optional<std::string> PrefsStore::TakeSaveProblem() {
    if (!saveProblemUntold_) return std::nullopt;
    saveProblemUntold_ = false;
    return saveProblem_;
}

bool PrefsStore::Save() {
    if (!db_) {
        Log::Error("PrefsStore: Save without an open store; {} changes stay in memory only", dirty_.size());
        return false;
    }
    if (dirty_.empty() && !clearAll_) return true;
    if (db_->readOnly) return false;  // said at Open

    sqlite3* h = db_->handle;
    std::string error;
    auto fail = [&](const char* what) {
        if (error.empty()) error = ErrorText(h, sqlite3_errcode(h));
        // Said once for a spell of refusals: a full disk refuses every save until space is freed.
        if (saveProblem_.empty())
            Log::Error("PrefsStore: saving to {} failed at {}: {}; the changes stay in memory and the next save "
                       "tries again",
                       path_.string(), what, error);
        NoteSaveProblem(error);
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
    if (!saveProblem_.empty()) {
        Log::Warn("PrefsStore: saving to {} works again", path_.string());
        saveProblem_.clear();
        saveProblemUntold_ = false;
    }
    return true;
}

}  // namespace engine
