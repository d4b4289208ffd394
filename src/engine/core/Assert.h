#pragma once
// Checks of our own invariants, in the manner of Godot's ERR_FAIL_COND_MSG.
//
// A failed check is a programming error (a wrong payload, a missing singleton, a call out of
// order), never bad input: input from files, the network and the store gets a log line and a
// fallback where it enters. A failed check always logs what went wrong and where; then it stops
// the process in a debug build and wherever COINPUSHER_ASSERTS=fatal is set (every test run sets
// it), and in a release build it takes the fallback the macro names, so a player's game goes on.
//
//   ENGINE_FAIL_COND_MSG(target == nullptr, "Tween needs a target.");          // return;
//   ENGINE_FAIL_COND_V_MSG(index < 0, 0, "Index must not be negative.");       // return 0;
//   ENGINE_CHECK_MSG(count <= cap, "More icons than the pool holds.");         // go on
#include <string>

namespace engine {

// Logs the failed check; aborts when asserts are fatal.
void AssertFailed(const char* condition, const std::string& message, const char* file, int line);

// Fatal by default in debug builds and when COINPUSHER_ASSERTS=fatal; tests may switch it.
bool AssertsFatal();
void SetAssertsFatal(bool fatal);

}  // namespace engine

#define ENGINE_FAIL_COND_MSG(cond, msg)                                  \
    do {                                                                 \
        if (cond) [[unlikely]] {                                         \
            ::engine::AssertFailed(#cond, (msg), __FILE__, __LINE__);    \
            return;                                                      \
        }                                                                \
    } while (false)

#define ENGINE_FAIL_COND_V_MSG(cond, retval, msg)                        \
    do {                                                                 \
        if (cond) [[unlikely]] {                                         \
            ::engine::AssertFailed(#cond, (msg), __FILE__, __LINE__);    \
            return retval;                                               \
        }                                                                \
    } while (false)

#define ENGINE_CHECK_MSG(cond, msg)                                      \
    do {                                                                 \
        if (!(cond)) [[unlikely]] {                                      \
            ::engine::AssertFailed("!(" #cond ")", (msg), __FILE__, __LINE__); \
        }                                                                \
    } while (false)
