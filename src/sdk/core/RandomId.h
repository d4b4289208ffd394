#pragma once
// Ids the SDK stand-ins make up (device ids, batch ids): 128 random bits as 32 hex digits, from a
// source of their own, so that making one never moves the game's seeded draws.
#include <string>

namespace sdk {

std::string RandomHexId();

}  // namespace sdk
