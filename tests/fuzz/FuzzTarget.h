#pragma once
// One fuzz target per outside input of the game. A target is written once:
//
//   FUZZ_TARGET(player_record) {            // `input` is the bytes to feed
//       ...call the game's own entry point with input...
//       FUZZ_EXPECT(readsBack, "the record written back reads again");
//   }
//
// and built two ways:
//   - with clang and libFuzzer (`make fuzz`, COINPUSHER_LIBFUZZER): one program per target, the
//     body being LLVMFuzzerTestOneInput; a failed FUZZ_EXPECT aborts, so libFuzzer keeps the input;
//   - with the ordinary build: every target registers here, and the regression test runs each file
//     of tests/fuzz/corpus/<target>/ through it once; a failed FUZZ_EXPECT fails that test.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

using TargetFunction = void (*)(std::string_view input);

// The targets of this program by name (the ordinary build registers them all in one program).
inline std::map<std::string, TargetFunction>& Targets() {
    static std::map<std::string, TargetFunction> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, TargetFunction function) { Targets()[name] = function; }
};

// Where a failed expectation goes: the regression test counts it; libFuzzer aborts on it.
inline std::function<void(const std::string&)>& ExpectationFailed() {
    static std::function<void(const std::string&)> handler = [](const std::string& message) {
        std::fprintf(stderr, "fuzz expectation failed: %s\n", message.c_str());
        std::abort();
    };
    return handler;
}

}  // namespace fuzz

#define FUZZ_EXPECT(cond, message)                                                              \
    do {                                                                                        \
        if (!(cond)) ::fuzz::ExpectationFailed()(std::string(message) + " (" #cond ")");        \
    } while (false)

#ifdef COINPUSHER_LIBFUZZER
#define FUZZ_TARGET(name)                                                                       \
    static void FuzzOne_##name(std::string_view input);                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                  \
        FuzzOne_##name(std::string_view(reinterpret_cast<const char*>(data), size));            \
        return 0;                                                                               \
    }                                                                                           \
    static void FuzzOne_##name(std::string_view input)
#else
#define FUZZ_TARGET(name)                                                                       \
    static void FuzzOne_##name(std::string_view input);                                         \
    static const ::fuzz::Registration fuzzRegistration_##name(#name, &FuzzOne_##name);          \
    static void FuzzOne_##name(std::string_view input)
#endif
