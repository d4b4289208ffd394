#pragma once
// Factories of components by type name, for prefabs. Each module registers its components from
// an explicit Register...Components() call (static registrars are dropped from static libraries).
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T> static void Register() { Register(T::kTypeName, [] { return std::make_unique<T>(); }); }
    // Registers T unless its type name has a factory already (which is kept): for a module that
    // may be set up again, or that shares a component type with another.
    template <class T> static void RegisterOnce() {
        if (!Has(T::kTypeName)) Register<T>();
    }
    static void Register(const std::string& typeName, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& typeName);  // null when unknown
    static bool Has(const std::string& typeName);

private:
    static std::map<std::string, Factory>& Factories();
};

}  // namespace engine
