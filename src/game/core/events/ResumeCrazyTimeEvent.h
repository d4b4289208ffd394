#pragma once
// A push-all reward of the slot has ended: Virur Oruz, held while it ran, goes on (its isPause
// cleared). Sent by the table as a request: without Virur Oruz in the build it is logged once.

struct ResumeCrazyTimeEvent {
    static constexpr const char* kReceiver = "Virur Oruz";
};
