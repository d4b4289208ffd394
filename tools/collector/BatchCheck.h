#pragma once
// What the collector accepts as one batch of the analytics stand-in:
//
//   {"batch_id": "000000000042-9f3c…",   1 to 128 of A-Z a-z 0-9 . _ -
//    "app_id": "…",                      optional text
//    "events": [ {"seq": 42, "time": "2026-01-05 09:00:03.250", "sdk": "analytics",
//                 "name": "stage_end", "properties": {…}}, … ]}   1 to maxEvents events
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

struct BatchLimits {
    size_t maxEvents = 1000;
};

// Empty when `batch` is acceptable; otherwise what is wrong with it, for the refusal's answer.
std::string CheckBatch(const nlohmann::json& batch, const BatchLimits& limits);

// True for an error that is about size (answered 413), false for a malformed batch (400).
bool IsSizeError(const std::string& error);
