#include "sdk/ads/AdvertisingIdClient.h"

#include "sdk/core/RandomId.h"

#include <fmt/format.h>

namespace sdk {

namespace {

std::function<std::string()> gProvider;
int gAsks = 0;

std::string RandomUuid() {
    // From the device-id stream: asking for the id must not move the game's seeded draws.
    const std::string hex = DeviceHexId();
    const uint64_t hi = std::stoull(hex.substr(0, 16), nullptr, 16), lo = std::stoull(hex.substr(16), nullptr, 16);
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
