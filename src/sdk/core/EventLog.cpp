/*
 * Writes events as JSON lines whose seq goes on counting across runs and rotated files. Append
 * stamps the number and time, then Write adds the line to the current file and keeps the event in
 * a bounded list in memory. Open comes first when a file is wanted, because it finds the last seq
 * on disk and continues from there; without an open file the events go to memory alone. ReadFolder
 * gives the files back as one list, oldest file first.
 */
#include "sdk/core/EventLog.h"

#include "engine/core/Assert.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"

#include <algorithm>
#include <fstream>

namespace sdk {

namespace {

constexpr std::string_view kTimePattern = "yyyy-MM-dd HH:mm:ss.fff";
// Enough of a file's end to hold its last few lines.
constexpr std::streamoff kTailBytes = 64 * 1024;

std::string TailOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    // A file of 100000 bytes is read from 34464. The cut may fall inside a line; that fragment
    // does not parse as an event and is passed over.
    const std::streamoff from = std::max<std::streamoff>(0, size - kTailBytes);
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    return tail;
}

// The seq of the last whole event in `text`, 0 when it holds none.
int64_t LastSeqIn(const std::string& text) {
    size_t end = text.size();
    while (end > 0) {
        // Walks backwards line by line. For "a\nb\n" the first pass sees the empty text after the
        // last newline, the second sees "b" and the third "a".
        size_t start = text.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        auto line = engine::OutsideJson::Parse(std::string_view(text).substr(start, end - start));
        LoggedEvent event;
        if (LoggedEvent::FromJson(line, event)) return event.seq;
        if (start == 0) break;
        end = start - 1;
    }
    return 0;
}

}  // namespace

nlohmann::json LoggedEvent::ToJson() const {
    return {{"seq", seq}, {"time", time}, {"sdk", sdk}, {"name", name}, {"properties", properties}};
}

// `out` is written only when every field is present with the right type, so a false result leaves
// it as it was. Extra keys are ignored.
bool LoggedEvent::FromJson(const nlohmann::json& line, LoggedEvent& out) {
    if (!line.is_object()) return false;
    auto seq = line.find("seq");
    auto time = line.find("time");
    auto sdk = line.find("sdk");
    auto name = line.find("name");
    auto properties = line.find("properties");
    if (seq == line.end() || !seq->is_number_integer() || time == line.end() || !time->is_string() ||
        sdk == line.end() || !sdk->is_string() || name == line.end() || !name->is_string() ||
        properties == line.end() || !properties->is_object())
        return false;
    out = {seq->get<int64_t>(), time->get<std::string>(), sdk->get<std::string>(), name->get<std::string>(),
           *properties};
    return true;
}

EventLog& EventLog::Instance() {
    static EventLog log;
    return log;
}

// Index 0 is the file being written; a higher index means older events.
std::filesystem::path EventLog::RotatedPath(const std::filesystem::path& folder, int index) {
    if (index == 0) return folder / kFileName;
    return folder / ("events." + std::to_string(index) + ".jsonl");
}

bool EventLog::Open(const std::filesystem::path& folder, const EventLogDef& def) {
    Close();
    ENGINE_FAIL_COND_V_MSG(def.rotateBytes == 0 || def.keepFiles < 0, false,
                           "EventLog::Open: rotateBytes must be above zero and keepFiles not below zero");
    def_ = def;
    folder_ = folder;
    recent_.clear();
    // Needs `def_` and `folder_` set above. With nothing on disk the first seq is 1, which leaves
    // 0 free to mean "none".
    nextSeq_ = LastSeqOnDisk() + 1;
    if (file_.Open(RotatedPath(folder_, 0))) return true;
    engine::Log::Error("event log: events are kept in memory only");
    return false;
}

void EventLog::Close() { file_.Close(); }

int64_t EventLog::LastSeqOnDisk() const {
    // Goes from newest to oldest, because the current file may be missing or hold no whole event,
    // for example just after a rotation.
    for (int i = 0; i <= def_.keepFiles; ++i)
        if (int64_t seq = LastSeqIn(TailOf(RotatedPath(folder_, i)))) return seq;
    return 0;
}

// The reference points into `recent_`, so copy the event if it must outlast later appends or
// another Open.
const LoggedEvent& EventLog::Append(std::string_view sdk, std::string_view name, nlohmann::json properties) {
    return Write(Stamp(sdk, name, std::move(properties)));
}

LoggedEvent EventLog::Stamp(std::string_view sdk, std::string_view name, nlohmann::json properties) {
    if (!properties.is_object()) properties = nlohmann::json::object();
    // The number is used up even if the write to the file fails, so readers may meet gaps.
    return {nextSeq_++, engine::LocalClock::Now().Format(kTimePattern), std::string(sdk), std::string(name),
            std::move(properties)};
}

const LoggedEvent& EventLog::Write(LoggedEvent event) {
    if (file_.IsOpen()) {
        // Invalid UTF-8 in a property is replaced, never thrown at the game.
        std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // With a limit of 1000 and 950 bytes written, a line of 49 just fits with its newline and
        // one of 50 rotates. An empty file takes a line of any length, since rotating would not
        // make more room.
        if (file_.Size() > 0 && file_.Size() + line.size() + 1 > def_.rotateBytes) Rotate();
        file_.AppendLine(line);
    }
    recent_.push_back(std::move(event));
    if (recent_.size() > kRecentCapacity) recent_.pop_front();
    return recent_.back();
}

void EventLog::Rotate() {
    file_.Close();
    std::error_code ec;
    if (def_.keepFiles == 0) {
        std::filesystem::remove(RotatedPath(folder_, 0), ec);
    } else {
        std::filesystem::remove(RotatedPath(folder_, def_.keepFiles), ec);
        // With two files kept, 2 is deleted, 1 becomes 2 and the current file becomes 1. Going
        // from the highest index down frees each target first, and stopping at an error keeps a
        // later rename from overwriting a file that did not move.
        for (int i = def_.keepFiles - 1; i >= 0 && !ec; --i)
            if (std::filesystem::exists(RotatedPath(folder_, i)))
                std::filesystem::rename(RotatedPath(folder_, i), RotatedPath(folder_, i + 1), ec);
    }
    if (ec) engine::Log::Error("event log: rotating in {} failed: {}", folder_.string(), ec.message());
    // If the shift failed, this opens the same file again and appending goes on there.
    file_.Open(RotatedPath(folder_, 0));
}

void EventLog::Sync() { file_.Sync(); }

// An empty `name` matches every event of `sdk`. The search covers only what is still in memory,
// oldest first.
std::vector<LoggedEvent> EventLog::RecentOf(std::string_view sdk, std::string_view name) const {
    std::vector<LoggedEvent> out;
    for (const auto& e : recent_)
        if (e.sdk == sdk && (name.empty() || e.name == name)) out.push_back(e);
    return out;
}

std::vector<LoggedEvent> EventLog::ReadFile(const std::filesystem::path& file) {
    std::vector<LoggedEvent> events;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        LoggedEvent event;
        if (LoggedEvent::FromJson(engine::OutsideJson::Parse(line), event))
            events.push_back(std::move(event));
    }
    return events;
}

std::vector<LoggedEvent> EventLog::ReadFolder(const std::filesystem::path& folder, int keepFiles) {
    std::vector<LoggedEvent> events;
    // Missing files add nothing. A `keepFiles` smaller than the one the log was written with
    // leaves out its oldest files.
    for (int i = keepFiles; i >= 0; --i) {
        auto part = ReadFile(RotatedPath(folder, i));
        events.insert(events.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return events;
}

}  // namespace sdk
