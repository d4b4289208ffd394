#pragma once
// dynamic_cast<T*> of a component, answered from a small table per T indexed by the component's
// concrete class. GetComponent runs for every lookup of a widget, a collider or a listener, and
// dynamic_cast walks the class tree comparing type names each time; here each concrete class is
// asked once per T, and where its T part starts is remembered.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {
// A dense number for a concrete component class, the same on every thread.
int ComponentClassIndex(const std::type_info& type);
}  // namespace detail

// Declared here, defined in Component.h: the concrete class's number, kept by the component.
int ClassIndexOf(const Component& component);

template <class T> T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        constexpr int32_t kUnknown = INT32_MIN, kNotA = INT32_MAX;
        // By class number: how far the T part lies from the Component part, or kNotA.
        thread_local std::vector<int32_t> offsets;
        const std::size_t index = static_cast<std::size_t>(ClassIndexOf(*component));
        if (index >= offsets.size()) offsets.resize(index + 1, kUnknown);
        int32_t& offset = offsets[index];
        char* base = reinterpret_cast<char*>(component);
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(component);
            offset = t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - base) : kNotA;
        }
        return offset == kNotA ? nullptr : reinterpret_cast<T*>(base + offset);
    }
}

}  // namespace engine
