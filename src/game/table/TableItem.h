#pragma once
// Base of every object lying on the pusher table: coins and prize items. It carries the item's
// kind, the shake flag, the copies of its pose the table save writes, and the lifecycle every
// item shares: registration with the table registry one frame after it becomes active, the wake
// that puts it into play, and the drop damping that fades out after it was released.
//
// What an item does when it reaches the collector or the floor belongs to the collection rules;
// they plug in through the hooks below (an item with no hook installed just leaves the table).
#include "game/table/TableItemType.h"

#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

namespace engine {
class Rigidbody;
}

class TableItem : public engine::Component, public engine::PhysicsListener {
public:
    static constexpr float kActiveAngularDamping = 0.8f;
    static constexpr float kDropLinearDamping = 0.8f;
    static constexpr float kDampingFadePerSecond = 0.03f;

    bool IsShakeCoin = false;
    TableItemType itemType = TableItemType::Coin;
    float startDropSpeed = 5.0f;
    // The item's pose as the table save writes it (world position, local Euler angles, local
    // scale), taken when it is saved: nothing reads it in between, so no frame pays for it.
    engine::Vec3 pos{0.0f};
    engine::Vec3 rotation{0.0f};
    engine::Vec3 scale{1.0f};

    // The item's rigid body, looked up once (null when the object has none).
    engine::Rigidbody* Rb();

    // An id of the item's kind for analytics; 0 for coins.
    virtual int getStatisticsID() const { return 0; }

    // Puts the item into play: parent `centerRoot` (world pose kept), simulated, gravity, active.
    void wakeupRigidbodyItem(bool shake);
    // The released item slows down at first: linear damping 0.8, fading by 0.03 a second.
    void BeginDrop();
    // Tells the registry the item left the table (once; nothing when it was not registered).
    void NoticeLeft();
    bool IsRegistered() const { return registered_; }

    // The save text of the item: the base fields with its pose now, then the class's own (see
    // WriteOwnFields).
    nlohmann::ordered_json ToSaveJson();

    // ---- Hooks of the collection rules ----
    // At the collector ("getTrigger"). Coins: pay only (the coin goes back to its pool after the
    // hook). Prize items: everything, including leaving the table; no hook: the item just leaves.
    static inline std::function<void(TableItem&)> onCollector;
    // At a volume named or tagged "floor". Coins return to the pool after the hook; prize items
    // leave inside the hook; no hook: the item just leaves.
    static inline std::function<void(TableItem&)> onFloor;
    // Every solid contact and every trigger overlap step of any item, for the rules that watch
    // contacts (landing of lucky cash, a three-box on "Destroy", ...). Called before the item's own handling.
    static inline std::function<void(TableItem&, const engine::Collision&)> onCollision;
    static inline std::function<void(TableItem&, const engine::TriggerContact&)> onTriggerStay;

    // Removes an item from the table the way prize items leave: unregistered, deactivated, destroyed.
    void LeaveAndDestroy();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(const engine::TriggerContact& other) override;
    void OnTriggerStay(const engine::TriggerContact& other) override;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    TableItem() = default;
    TableItem(const TableItem& other);

    // The class's own public fields, appended after the base fields of the save text.
    virtual void WriteOwnFields(nlohmann::ordered_json& out) const {}
    // The item reached the collector / the floor (called once per entry).
    virtual void OnReachCollector();
    virtual void OnReachFloor();
    // The item met another object in a solid contact, after the shared shake rule.
    virtual void OnItemCollision(const engine::Collision& collision) {}
    // Sets off the table shake when `other` carries the shake flag (cleared here).
    static bool ShakeFrom(TableItem* other);
    // The frame work every item shares after it became active or was released: its registration
    // the frame after, the drop damping fading out. False once there is none left.
    bool UpdateDrop();

private:
    engine::Rigidbody* rb_ = nullptr;
    bool rbLooked_ = false;
    bool registered_ = false;
    bool registerPending_ = false;
    int64_t activatedFrame_ = 0;
};

// Names of the trigger volumes and tags of the table scene, written once.
struct TableNames {
    static constexpr const char* getTrigger = "getTrigger";
    static constexpr const char* floor = "floor";
    static constexpr const char* Destroy = "Destroy";
    static constexpr const char* EndPos = "EndPos";
    static constexpr const char* WallLayerName = "Wall";
    static constexpr int WallLayer = 8;  // the layer of the wall booster's objects
};
