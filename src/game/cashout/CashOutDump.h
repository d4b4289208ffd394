#pragma once
// The cash-out part of the test driver's dump: the cash-out panels open now (bottom to top), the
// chosen method and its account, every task with its state, and the account editor's methods,
// selection and field while it shows. (The dump is the tester's view of the device's own data: it
// shows accounts as stored, as its "prefs" part does; the log never does.)
#include <nlohmann/json.hpp>

nlohmann::json DumpCashOut();
