/*
 * Writes the log warning for an event request that no listener took, with the event class name
 * made readable.
 */
#include "game/core/EventCenterManager.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

std::string ClassName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go to std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

}  // namespace

void EventCenterManager::NoteUnanswered(std::type_index type, const char* receiver) {
    if (!mUnanswered.insert(type).second) return;
    engine::Log::Warn("{} is not in this build: {} goes unanswered (logged once)", receiver, ClassName(type));
}
