/*
 * Carries an item from waking, through registration, to leaving the table. Enabling marks a
 * registration as pending and turns updates on; the update of a later frame sends the notice that
 * enters it in the registry, and updates stop once nothing is pending and the drop damping is
 * gone. Leaving sends the opposite notice, with two flags keeping the pair balanced. Contacts
 * reach the static hooks, and without a collector or floor hook the item simply leaves.
 */
#include "game/table/TableItem.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/TableItemNoticeEvent.h"
#include "game/table/GameManager.h"
#include "game/table/TableItemManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/JsonFields.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace {

nlohmann::ordered_json Xyz(const engine::Vec3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

}  // namespace

// The body pointer, the registration flags and the frame mark are not copied: a copy must look up
// its own body and register for itself.
TableItem::TableItem(const TableItem& other)
    : engine::Component(other),
      IsShakeCoin(other.IsShakeCoin),
      itemType(other.itemType),
      startDropSpeed(other.startDropSpeed),
      pos(other.pos),
      rotation(other.rotation),
      scale(other.scale) {}

engine::Rigidbody* TableItem::Rb() {
    // A missing body is remembered too, so one added after the first call is not picked up.
    if (!rbLooked_ || (rb_ && rb_->IsDestroyed())) {
        rb_ = gameObject()->GetComponent<engine::Rigidbody>();
        rbLooked_ = true;
    }
    return rb_;
}

void TableItem::wakeupRigidbodyItem(bool shake) {
    IsShakeCoin = shake;
    if (auto* game = GameManager::Instance(); game && game->centerRoot) {
        // Read before the parent changes and written back after it, so the item stays put whatever
        // the transform of centerRoot.
        engine::Vec3 world = transform().position();
        engine::Quat turn = transform().rotation();
        gameObject()->SetParent(game->centerRoot.Get());
        transform().SetPosition(world);
        transform().SetRotation(turn);
    }
    if (auto* rb = Rb()) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
    }
    // Comes last, so the item goes live already parented and simulated.
    gameObject()->SetActive(true);
}

void TableItem::BeginDrop() {
    if (auto* rb = Rb()) rb->SetLinearDamping(kDropLinearDamping);
    // Update switches itself off for a resting item, so the fade needs it on again. From 0.8 at
    // 0.03 a second the fade takes about 27 seconds.
    SetUpdating(true);
}

void TableItem::NoticeLeft() {
    // An item that is only pending is cancelled without a notice, because the registry was never
    // told of it.
    if (!registered_ && !registerPending_) return;
    registerPending_ = false;
    if (!registered_) return;
    // Cleared before sending, so a second call, such as the one from OnDestroy, sends nothing.
    registered_ = false;
    EventCenterManager::Send(TableItemNoticeEvent{.Item = this, .IsEmpty = true});
}

void TableItem::LeaveAndDestroy() {
    NoticeLeft();
    gameObject()->SetActive(false);
    engine::GameObject::Destroy(gameObject());
}

nlohmann::ordered_json TableItem::ToSaveJson() {
    // The position is in world space while rotation and scale are local; loadDataFromLocal applies
    // them the same way.
    pos = transform().position();
    rotation = transform().localEulerAngles();
    scale = transform().localScale;
    nlohmann::ordered_json out;
    out["IsShakeCoin"] = IsShakeCoin;
    out["itemType"] = static_cast<int>(itemType);
    out["startDropSpeed"] = startDropSpeed;
    out["pos"] = Xyz(pos);
    out["rotation"] = Xyz(rotation);
    out["scale"] = Xyz(scale);
    WriteOwnFields(out);
    return out;
}

void TableItem::OnEnable() {
    if (auto* rb = Rb()) rb->SetAngularDamping(kActiveAngularDamping);
    // Counted on the table only from the next frame on.
    registerPending_ = true;
    activatedFrame_ = engine::Time::frameCount;
    SetUpdating(true);
}

void TableItem::Update() {
    // An item lying still in the registry has nothing to do each frame until it is dropped again.
    if (!UpdateDrop()) SetUpdating(false);
}

bool TableItem::UpdateDrop() {
    // The frame must be strictly later: an item activated in frame 100 registers at its first
    // update in frame 101 or after.
    if (registerPending_ && engine::Time::frameCount > activatedFrame_) {
        registerPending_ = false;
        registered_ = true;
        EventCenterManager::Send(TableItemNoticeEvent{.Item = this, .IsEmpty = false});
    }
    auto* rb = Rb();
    if (rb && rb->linearDamping() > 0.0f)
        rb->SetLinearDamping(std::max(0.0f, rb->linearDamping() - kDampingFadePerSecond * engine::Time::deltaTime));
    // True keeps the updates running; the clamp to zero above is what lets the damping test end.
    return registerPending_ || (rb && rb->linearDamping() > 0.0f);
}

void TableItem::OnDestroy() {
    // A destroyed item must never stay in the registry.
    NoticeLeft();
}

bool TableItem::ShakeFrom(TableItem* other) {
    if (!other || !other->IsShakeCoin) return false;
    // Cleared before the shake, so one flagged item sets off one shake however many items it
    // touches.
    other->IsShakeCoin = false;
    if (auto* manager = TableItemManager::Instance()) manager->DoShake(other);
    return true;
}

void TableItem::OnCollisionEnter(const engine::Collision& collision) {
    if (onCollision) onCollision(*this, collision);
    // The hook may have taken the item off the table, and an inactive one must not shake others or
    // run its own handling.
    if (!gameObject()->activeInHierarchy()) return;
    ShakeFrom(collision.gameObject ? collision.gameObject->GetComponent<TableItem>() : nullptr);
    OnItemCollision(collision);
}

void TableItem::OnTriggerEnter(const engine::TriggerContact& other) {
    if (!other.gameObject || !gameObject()->activeInHierarchy()) return;
    // The collector is known by name alone, the floor by tag or name; a volume matching both
    // counts as the collector.
    if (other.name() == TableNames::getTrigger) {
        OnReachCollector();
    } else if (other.CompareTag(TableNames::floor) || other.name() == TableNames::floor) {
        OnReachFloor();
    }
}

void TableItem::OnTriggerStay(const engine::TriggerContact& other) {
    if (onTriggerStay && other.gameObject) onTriggerStay(*this, other);
}

void TableItem::OnReachCollector() {
    if (onCollector) {
        onCollector(*this);
        return;
    }
    LeaveAndDestroy();
}

void TableItem::OnReachFloor() {
    if (onFloor) {
        onFloor(*this);
        return;
    }
    LeaveAndDestroy();
}

void TableItem::Load(const nlohmann::json& fields) {
    using engine::json_fields::Read;
    Read(fields, TypeName(), "IsShakeCoin", IsShakeCoin);
    Read(fields, TypeName(), "startDropSpeed", startDropSpeed);
    if (auto it = fields.find("itemType"); it != fields.end()) {
        // Accepts the number that Save writes or a kind's name. Anything else is logged and leaves
        // the present kind as it was.
        auto kind = it->is_number_integer() ? TableItemTypeFromInt(it->get<int>())
                    : it->is_string()       ? TableItemTypeFromName(it->get<std::string>())
                                            : std::nullopt;
        if (kind) itemType = *kind;
        else engine::Log::Error("{}.itemType: {} is no table item kind", TypeName(), it->dump());
    }
}

void TableItem::Save(nlohmann::json& fields) const {
    fields["IsShakeCoin"] = IsShakeCoin;
    fields["itemType"] = static_cast<int>(itemType);
    fields["startDropSpeed"] = startDropSpeed;
}
