/*
 * Numbers component classes 0, 1, 2 and so on in order of first request, under a lock shared by
 * the threads.
 */
#include "engine/scene/ComponentCast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {

int ComponentClassIndex(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> indices;
    std::lock_guard lock(mutex);
    auto [it, added] = indices.try_emplace(type, static_cast<int>(indices.size()));
    return it->second;
}

}  // namespace engine::detail
