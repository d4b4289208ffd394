#include "sdk/core/RandomId.h"

#include <fmt/format.h>

#include <cstdint>
#include <random>

namespace sdk {

std::string RandomHexId() {
    std::random_device device;
    std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
    const uint64_t hi = gen(), lo = gen();
    return fmt::format("{:016x}{:016x}", hi, lo);
}

}  // namespace sdk
