#pragma once
// Ids the SDK stand-ins make up, 128 random bits as 32 hex digits, from sources of their own, so
// that making one never moves the game's seeded draws.
//
// Device ids (the advertising id, the attribution id) come from a stream the app may seed (the
// test driver seeds it with its run's seed, so a seeded run writes the same event log every
// time). Batch ids are always truly random: two runs of one seed must never clash at a collector.
#include <cstdint>
#include <string>

namespace sdk {

std::string RandomHexId();

std::string DeviceHexId();
void SeedDeviceIds(uint64_t seed);

}  // namespace sdk
