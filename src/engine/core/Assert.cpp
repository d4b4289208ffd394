#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool FatalFromBuildAndEnvironment() {
#ifndef NDEBUG
    return true;
#else
    const char* mode = std::getenv("COINPUSHER_ASSERTS");
    return mode != nullptr && std::strcmp(mode, "fatal") == 0;
#endif
}

std::atomic<bool>& Fatal() {
    static std::atomic<bool> fatal{FatalFromBuildAndEnvironment()};
    return fatal;
}

}  // namespace

void AssertFailed(const char* condition, const std::string& message, const char* file, int line) {
    const std::string line_text = fmt::format("{} [check failed: {} at {}:{}]", message, condition, file, line);
    Log::Error("{}", line_text);
    if (!Fatal().load()) return;
    // The log may be switched off or buffered; the reason must reach the terminal before the stop.
    std::fprintf(stderr, "%s\n", line_text.c_str());
    std::abort();
}

bool AssertsFatal() { return Fatal().load(); }

void SetAssertsFatal(bool fatal) { Fatal().store(fatal); }

}  // namespace engine
