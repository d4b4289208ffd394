#pragma once
// The stand-in SDKs' record of everything they were given: one append-only file in the data
// folder, `events.jsonl`, one JSON object a line:
//
//   {"seq":12,"time":"2026-01-05 09:00:03.250","sdk":"analytics","name":"ad_close","properties":{...}}
//
// `seq` counts the lines of the install (it goes on across restarts and rotations); `time` is the
// game's local clock, so a seeded headless run writes the same lines every time.
//
// Crash safety (AppendOnlyFile): a killed process loses nothing written before the kill; a line
// torn by a power loss stays one bad line that readers skip. Sync() forces the lines to the disk
// (the app calls it when it saves).
//
// Size: past `rotateBytes` the file becomes events.1.jsonl (events.1 becomes events.2, ... up to
// `keepFiles`; the oldest is dropped), so the log never grows without bound.
//
// Without an open folder (unit tests) events are still kept in Recent().
#include "sdk/core/AppendOnlyFile.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct EventLogDef {
    size_t rotateBytes = 4u << 20;  // the current file is moved aside before it passes this
    int keepFiles = 2;              // rotated files kept beside the current one
};

struct LoggedEvent {
    int64_t seq = 0;
    std::string time;  // local clock, "yyyy-MM-dd HH:mm:ss.fff"
    std::string sdk;
    std::string name;
    nlohmann::json properties = nlohmann::json::object();

    nlohmann::json ToJson() const;
    // False when `line` is not a whole event (a torn or foreign line).
    static bool FromJson(const nlohmann::json& line, LoggedEvent& out);
};

class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr size_t kRecentCapacity = 4096;

    static EventLog& Instance();

    // Opens `<folder>/events.jsonl` for appending (creating it). False, with a log line, when the
    // file cannot be opened: events are then kept in memory only.
    bool Open(const std::filesystem::path& folder, const EventLogDef& def = {});
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }
    const std::filesystem::path& Folder() const { return folder_; }

    // Records one event now and returns it as written.
    const LoggedEvent& Append(std::string_view sdk, std::string_view name,
                              nlohmann::json properties = nlohmann::json::object());
    // The same in two steps, for a caller that hands the event on before it is written (the
    // analytics uploader queues it first, so a kill between the two never leaves a logged event
    // unsent): Stamp gives it its seq and time, Write records it.
    LoggedEvent Stamp(std::string_view sdk, std::string_view name, nlohmann::json properties);
    const LoggedEvent& Write(LoggedEvent event);
    // The next seq is above `seq` (events queued elsewhere by an earlier run keep theirs).
    void SeqAbove(int64_t seq) { nextSeq_ = std::max(nextSeq_, seq + 1); }
    // Forces the written lines to the disk.
    void Sync();

    // The last kRecentCapacity events since the log was opened, oldest first.
    const std::deque<LoggedEvent>& Recent() const { return recent_; }
    // Recent events of one SDK, optionally of one name.
    std::vector<LoggedEvent> RecentOf(std::string_view sdk, std::string_view name = {}) const;
    void ClearRecent() { recent_.clear(); }

    // ---- readers (tests, tools): lines that do not parse as events are skipped ----
    static std::vector<LoggedEvent> ReadFile(const std::filesystem::path& file);
    // Every kept file of `folder`, oldest first: events.N.jsonl ... events.1.jsonl, events.jsonl.
    static std::vector<LoggedEvent> ReadFolder(const std::filesystem::path& folder, int keepFiles = EventLogDef{}.keepFiles);
    static std::filesystem::path RotatedPath(const std::filesystem::path& folder, int index);

private:
    void Rotate();
    int64_t LastSeqOnDisk() const;

    EventLogDef def_;
    std::filesystem::path folder_;
    AppendOnlyFile file_;
    int64_t nextSeq_ = 1;
    std::deque<LoggedEvent> recent_;
};

}  // namespace sdk
