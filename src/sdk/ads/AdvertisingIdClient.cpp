#include "sdk/ads/AdvertisingIdClient.h"

#include <fmt/format.h>

#include <random>

namespace sdk {

namespace {

std::function<std::string()> gProvider;
int gAsks = 0;

std::string RandomUuid() {
    // Its own generator: asking for the id must not move the game's seeded draws.
    std::random_device device;
    std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
    const uint64_t hi = gen(), lo = gen();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xffff, hi & 0xfff,
                       0x8000 | ((lo >> 48) & 0x3fff), lo & 0xffffffffffffULL);
}

}  // namespace

std::string AdvertisingIdClient::GetAdvertisingId() {
    ++gAsks;
    return gProvider ? gProvider() : RandomUuid();
}

void AdvertisingIdClient::SetProviderForTests(std::function<std::string()> provider) { gProvider = std::move(provider); }

int AdvertisingIdClient::AskCount() { return gAsks; }

}  // namespace sdk
