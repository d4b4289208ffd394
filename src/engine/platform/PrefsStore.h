#pragma once
// The key-value preferences store: integers, floats and texts by key.
// Writes change memory at once; Save() writes every changed key to SQLite in one transaction
// (WAL, synchronous=FULL), so a crash loses only what was never saved and never damages the file.
//
// What Open does with a file it cannot use depends on why:
//   - damaged (SQLite finds it corrupt or no database, the integrity check fails, or something
//     other than a file stands in its place): it is moved aside (prefs.db.damaged-<n>, kept for
//     recovery by hand) and the store starts empty;
//   - refused by the device (a full disk, a read-only file or folder, no permission, an I/O
//     error): the file is left exactly as it is. When it can still be read the store opens
//     read-only: the game plays on what was saved and nothing is written (SaveProblem() says
//     why). When it cannot be read, Open fails (LastError() says why).
// A Save the disk refuses later keeps its changes in memory and is tried again by the next Save.
//
// Open can guard one key the app must never lose without a trace (the player's record): when it
// is missing although the files held data (a write-ahead log SQLite could not read, say), copies
// of the files as they were before opening are kept as prefs.db.lost-<n> and prefs.db.lost-<n>-wal.
// Reading a key stored as another type gives the fallback.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int64_t, double, std::string>;

    // The process-wide store the game uses (opened by the app at boot).
    static PrefsStore& Instance();

    PrefsStore() = default;
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (creating if needed) `<folder>/prefs.db`. Replaces whatever was open, unsaved changes
    // dropped. False, with LastError() and a log line, when nothing could be read: the store then
    // lives in memory only and the file is left as it is.
    bool Open(const std::filesystem::path& folder, const std::string& guardedKey = {});
    void Close();  // without saving
    bool IsOpen() const;
    // Opened, but the device will not take writes: every Save fails, the file stays as it is.
    bool IsReadOnly() const;
    const std::filesystem::path& FilePath() const { return path_; }
    // Why the last Open failed; empty after one that worked.
    const std::string& LastError() const { return lastError_; }

    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0.0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int64_t value);
    void SetFloat(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void Delete(const std::string& key);
    void DeleteAll();

    // Writes the changes since the last Save; false when the disk refused them (logged once per
    // spell of refusals) or the store is read-only.
    bool Save();

    // Why saved changes cannot reach the disk now; empty while they can.
    const std::string& SaveProblem() const { return saveProblem_; }
    // The save problem, once for each spell of it: the first call after saving stopped working
    // (at Open, or at the first refused Save after one that worked) returns it, later calls none
    // until saving has worked again and stopped again. The game tells the player with it.
    std::optional<std::string> TakeSaveProblem();

    // Every key with its value, for the test driver's dump.
    const std::map<std::string, Value>& All() const { return values_; }

private:
    struct Db;
    bool Refuse(std::string why);
    void NoteSaveProblem(const std::string& why);

    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // changed or deleted since the last Save
    bool clearAll_ = false;
    std::filesystem::path path_;
    std::string lastError_;
    std::string saveProblem_;
    bool saveProblemUntold_ = false;
    Db* db_ = nullptr;
};

}  // namespace engine
