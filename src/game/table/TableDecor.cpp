/*
 * Gives three objects of the table prefab their decoration components, reusing a component that is
 * already there. A path that finds nothing costs an error line and that one decoration.
 */
#include "game/table/TableDecor.h"

#include "game/table/BigCashControl.h"
#include "game/table/GetCashTrigger.h"
#include "game/table/SlotBoxController.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

template <class T>
T* AttachTo(const char* path) {
    engine::GameObject* object = engine::Scene::Find(path);
    if (object == nullptr) {
        engine::Log::Error("TableDecor: the table has no {} for its {}", path, T::kTypeName);
        return nullptr;
    }
    if (T* existing = object->GetComponent<T>()) return existing;
    return object->AddComponent<T>();
}

}  // namespace

void TableDecor::Awake() {
    // A light the collector already names is kept; the default fills only an empty field.
    if (auto* collector = AttachTo<GetCashTrigger>(kCollectorPath); collector && collector->DropLight.empty())
        collector->DropLight = kDropLight;
    AttachTo<BigCashControl>(kBigCashPath);
    AttachTo<SlotBoxController>(kSlotBoxPath);
}
