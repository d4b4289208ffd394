#pragma once
// Asks for an object's cache lines ahead of their use: the physics walks bodies, manifolds and
// pair algorithms scattered over the heap, and waits on memory more than it computes.
#include <cstddef>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;

// Fetches the `bytes` bytes from `p` on, a cache line at a time.
inline void PrefetchBytes(const void* p, std::size_t bytes) {
    const char* at = static_cast<const char*>(p);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(at + offset);
}

}  // namespace engine
