#pragma once
// All stand-in SDKs at once: dropped when the game stops, so the next boot (a restart of the test
// driver, the next test) finds them as a fresh process would. Their process-wide settings (the
// simulated network's answer, the collector override, the tuned answers of tests) stay.
namespace sdk {

void ResetStandIns();

}  // namespace sdk
