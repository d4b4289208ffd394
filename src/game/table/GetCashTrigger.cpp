/*
 * Answers an object entering the volume with a short-lived flash at its position, then passes its
 * x to TuibiJI to check the lamps.
 */
#include "game/table/GetCashTrigger.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/table/TuibiJI.h"
#include "game/table/TableItem.h"

#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"

#include <nlohmann/json.hpp>

// Without the key the current path stays.
void GetCashTrigger::Load(const nlohmann::json& fields) { DropLight = fields.value("DropLight", DropLight); }

void GetCashTrigger::Save(nlohmann::json& fields) const { fields["DropLight"] = DropLight; }

void GetCashTrigger::OnTriggerEnter(const engine::TriggerContact& other) {
    if (other.gameObject == nullptr || other.layer() == TableNames::WallLayer) return;
    const engine::Vec3 where = other.gameObject->transform().position();
    if (!DropLight.empty()) {
        if (engine::GameObject* flash = engine::Prefab::Instantiate(DropLight)) {
            flash->transform().SetPosition(where);
            flash->transform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            // The flash may be gone before the two seconds are up, so the delayed call holds a
            // reference it can test, not a bare pointer.
            engine::ObjectRef ref(flash);
            engine::Tweens::DelayedCall(kLightSeconds, [ref] {
                if (ref) engine::GameObject::Destroy(ref.Get());
            });
        }
    }
    GameData* data = GameDataManager::UserData();
    // Only the lamp check is skipped in this state; the flash has already been made. A missing
    // record counts as normal play.
    if (data != nullptr && data->IsCrazyTimeState) return;
    if (auto* lamps = TuibiJI::Instance()) lamps->CheckDownPos(where.x);
}
