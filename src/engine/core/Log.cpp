/*
 * Sends each line to spdlog if output is on and the level is high enough, and to the listeners in
 * any case. Settings and listeners share one static state under a mutex. LogCapture is itself a
 * listener, registered from its construction to its destruction.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool output = true;
    LogLevel minLevel = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    auto& s = State();
    std::vector<Listener> listeners;
    bool output = false;
    {
        std::lock_guard lock(s.mutex);
        output = s.output && level >= s.minLevel;
        // Listeners are copied here and called after the lock is released, so one may log or
        // remove itself without deadlock on this non-recursive mutex. One removed meanwhile by
        // another thread can still receive this line.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    if (output) {
        switch (level) {
            case LogLevel::Debug: spdlog::debug(line); break;
            case LogLevel::Info: spdlog::info(line); break;
            case LogLevel::Warn: spdlog::warn(line); break;
            case LogLevel::Error: spdlog::error(line); break;
        }
    }
    for (auto& l : listeners) l(level, line);
}

void Log::SetOutputEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().output = enabled;
}

bool Log::OutputEnabled() {
    std::lock_guard lock(State().mutex);
    return State().output;
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
    // spdlog has its own threshold, info by default, which would swallow debug lines. For Warn and
    // Error it stays at info, and Write does the filtering.
    spdlog::set_level(level == LogLevel::Debug ? spdlog::level::debug : spdlog::level::info);
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    // Ids start at 1 and are not reused, so a stale id cannot remove a later listener.
    int id = State().nextId++;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    auto& l = State().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

LogCapture::LogCapture() {
    // The callback holds `this`, so the object must stay at its address until the destructor
    // unregisters it.
    id_ = Log::AddListener([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line containing the text twice counts once.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

std::string LogCapture::Text() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\n";
    return out;
}

}  // namespace engine
