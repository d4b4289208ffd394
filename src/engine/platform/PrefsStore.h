#pragma once
// The key-value preferences store: integers, floats and texts by key.
// Writes change memory at once; Save() writes every changed key to SQLite in one transaction
// (WAL, synchronous=FULL), so a crash loses only what was never saved and never damages the file.
// A file that SQLite cannot read is moved aside (prefs.db.damaged-<n>, kept for recovery by hand)
// and the store starts empty. Reading a key stored as another type gives the fallback.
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

    // Opens (creating if needed) `<folder>/prefs.db`. Replaces whatever was open, unsaved changes dropped.
    // False (and a log line) when no file could be used: the store then lives in memory only.
    bool Open(const std::filesystem::path& folder);
    void Close();  // without saving
    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return path_; }

    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0.0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int64_t value);
    void SetFloat(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void Delete(const std::string& key);
    void DeleteAll();

    // Writes the changes since the last Save; false (and a log line) when the disk refused them.
    bool Save();

    // Every key with its value, for the test driver's dump.
    const std::map<std::string, Value>& All() const { return values_; }

private:
    struct Db;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // changed or deleted since the last Save
    bool clearAll_ = false;
    std::filesystem::path path_;
    Db* db_ = nullptr;
};

}  // namespace engine
