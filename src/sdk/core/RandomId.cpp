/*
 * Prints two 64-bit Mersenne Twister draws as hex, taken from a fresh generator or from one shared
 * stream that seeding restarts.
 */
#include "sdk/core/RandomId.h"

#include <fmt/format.h>

#include <random>

namespace sdk {

namespace {

std::string Hex128(std::mt19937_64& gen) {
    // Separate declarators fix the draw order, hi first; as arguments of one call the order would
    // be unspecified.
    const uint64_t hi = gen(), lo = gen();
    return fmt::format("{:016x}{:016x}", hi, lo);
}

uint64_t TrueRandom() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

std::mt19937_64& DeviceStream() {
    static std::mt19937_64 stream(TrueRandom());
    return stream;
}

}  // namespace

std::string RandomHexId() {
    std::mt19937_64 gen(TrueRandom());
    return Hex128(gen);
}

std::string DeviceHexId() { return Hex128(DeviceStream()); }

void SeedDeviceIds(uint64_t seed) { DeviceStream().seed(seed ^ 0x5eedd1ce5eedd1ceULL); }

}  // namespace sdk
