#pragma once
// How long a still body waits before it sleeps: the short time when it rests settled (no contact
// of it sinks deeper than a slop into what it touches), the full time otherwise.
//
// Most of a table's awake coins are already still and only wait out the sleep time; they can sleep
// sooner. A coin still pressed into another (the coins low in a landed pile) gets the full time, so
// the solver has pushed it out before it is held fixed where it lies.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class SettledSleep {
public:
    float fullTime = 0.6f;      // seconds below both sleep thresholds before an unsettled body sleeps
    float settledTime = 0.4f;   // the same for a settled body
    float slop = 0.001f;        // metres a contact of a settled body may sink in

    // The time Bullet counts to before it marks a still body as wanting to sleep.
    float ShortTime() const { return settledTime < fullTime ? settledTime : fullTime; }

    // Turns bodies that Bullet marked as wanting to sleep after the short time back to awake while
    // they have waited less than the full time and one of their contacts sinks in deeper than the slop.
    void KeepUnsettledAwake(btCollisionWorld& world, const btAlignedObjectArray<btRigidBody*>& bodies);

private:
    enum Mark : uint8_t { kNone, kWaiting, kUnsettled };
    std::vector<uint8_t> marks_;  // by the body's index in the world's object array
};

}  // namespace engine
