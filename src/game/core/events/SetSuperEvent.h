#pragma once
// The test group was drawn: the analytics reporter sends its super properties
// (StatisticsManager.SetSuper of the rules). Sent by the player record as a request: without the
// reporter's handler in the build it is logged once.

struct SetSuperEvent {
    static constexpr const char* kReceiver = "the analytics reporter's super properties";
};
