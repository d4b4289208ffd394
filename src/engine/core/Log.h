#pragma once
// The engine's log. Every line also reaches the listeners, so tests can check that bad
// input was reported, and the app can switch the output off as a release build does.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Warn(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, const std::string& line);

    // Output to the console; listeners hear every line regardless.
    static void SetOutputEnabled(bool enabled);
    static bool OutputEnabled();
    static void SetMinLevel(LogLevel level);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects every line written while it lives: `LogCapture logs; ...; EXPECT_TRUE(logs.Contains("x"));`
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    const std::vector<std::string>& Lines() const { return lines_; }
    // Every line, one a line (for the message of a failed check).
    std::string Text() const;

private:
    int id_ = -1;
    std::vector<std::string> lines_;
};

}  // namespace engine
