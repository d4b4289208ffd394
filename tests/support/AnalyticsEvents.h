#pragma once
// What the game sent to the analytics SDK since this boot opened the event log, read back from the
// SDK stand-ins' record (the SDK's own "#..." lines left out). Tests that look across a restart
// read the file instead (sdk::EventLog::ReadFolder).
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/core/EventLog.h"

#include <string>
#include <vector>

namespace analyticstest {

// The game's events, oldest first; only those named `name` when it is given.
inline std::vector<sdk::LoggedEvent> Sent(const std::string& name = "") {
    std::vector<sdk::LoggedEvent> sent;
    for (const auto& e : sdk::EventLog::Instance().RecentOf(sdk::AnalyticsSdk::kSdkName, name))
        if (e.name.rfind('#', 0) != 0) sent.push_back(e);
    return sent;
}

inline std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const auto& e : Sent()) names.push_back(e.name);
    return names;
}

inline int Count(const std::string& name) { return static_cast<int>(Sent(name).size()); }

}  // namespace analyticstest
