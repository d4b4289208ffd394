#include "game/config/DebugEvent.h"

#include "engine/core/Log.h"

namespace {

struct Queue {
    DebugEvent::Enqueue enqueue;
    DebugEvent::Notify notify;
};

Queue& Installed() {
    static Queue queue;
    return queue;
}

}  // namespace

void DebugEvent::SetSlotQueue(Enqueue enqueue, Notify notify) { Installed() = {std::move(enqueue), std::move(notify)}; }

void DebugEvent::ClearSlotQueue() { Installed() = {}; }

void DebugEvent::Put(int index) {
    const auto& queue = Installed();
    if (!queue.enqueue) {
        engine::Log::Warn("DebugEvent: no slot queue yet; outcome {} dropped", index);
        return;
    }
    queue.enqueue(index);
    // A forced outcome is a spin waiting; "random" only clears the way for a normal draw.
    if (index != -1 && queue.notify) queue.notify();
}
