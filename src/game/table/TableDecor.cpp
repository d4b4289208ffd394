#include "game/table/TableDecor.h"

#include "game/table/BigCashControl.h"
#include "game/table/GetCashTrigger.h"
#include "game/table/SlotBoxController.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

template <class T>
void AttachTo(const char* path) {
    engine::GameObject* object = engine::Scene::Find(path);
    if (object == nullptr) {
        engine::Log::Error("TableDecor: the table has no {} for its {}", path, T::kTypeName);
        return;
    }
    if (object->GetComponent<T>() == nullptr) object->AddComponent<T>();
}

}  // namespace

void TableDecor::Awake() {
    AttachTo<GetCashTrigger>(kCollectorPath);
    AttachTo<BigCashControl>(kBigCashPath);
    AttachTo<SlotBoxController>(kSlotBoxPath);
}
