/*
 * Keeps a body's settings and motion in two places: the component's own fields, which last while
 * there is no Bullet body, and the live body behind body_ when there is one. Setters write the
 * field first, then carry it over through the Apply helpers, which do nothing without a body.
 * Velocity reads prefer the body. Changes that must move a sleeping body wake it through
 * PhysicsWorld before touching it, since a sleeper is held fixed. Poses belong to the Transform,
 * and Teleport brings the body after it. Load and Save exchange the settings with JSON.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/JsonFields.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Load and Save both go through this table, so these strings are the saved format: renaming one
// makes Load reject it in existing data.
const std::pair<const char*, uint32_t> kConstraintNames[] = {
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
};

// Bullet's damping is a fraction lost per second; ours is drag per second (v /= 1 + dt * drag).
float BulletDamping(float drag) {
    // Bullet multiplies velocity by (1 - damping)^dt, so raising 1 + dt * drag to -1 / dt cancels
    // that power. With dt 0.02 and drag 1: 1.02^-50 is about 0.372, damping is 0.628, and one step
    // gives 0.372^0.02 = 1 / 1.02. Negative drag counts as none, and a zero dt would divide by
    // zero.
    float dt = Time::fixedDeltaTime;
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Velocities come through the accessors, so a copy of a moving object starts with the live body's
// speed and not the stored one. body_ is left out: the copy must not share the original's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), def_(other.def_), velocity_(other.velocity()), angularVelocity_(other.angularVelocity()) {}

// ---- settings ----------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody::SetMass: mass must be above zero, got {}", mass);
        return;
    }
    if (mass == def_.mass) return;
    def_.mass = mass;
    // A kinematic body has no mass in Bullet, so the new value just waits in def_.
    if (body_ && !def_.isKinematic) {
        PhysicsWorld::Get().Wake(*body_);
        btVector3 inertia = LocalInertia(*body_->getCollisionShape(), mass, PhysicsWorld::Get().settings());
        body_->setMassProps(mass, inertia);
        // The solver works with the world-space inverse inertia, which must be recomputed from the
        // new local one. Bullet also holds gravity as a force, mass times acceleration, so it has
        // to follow the new mass.
        body_->updateInertiaTensor();
        ApplyGravity();
    }
}

void Rigidbody::SetLinearDamping(float damping) {
    def_.linearDamping = std::max(damping, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetAngularDamping(float damping) {
    def_.angularDamping = std::max(damping, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool on) {
    def_.useGravity = on;
    ApplyGravity();
    // A body asleep in mid-air would otherwise stay hanging there. Turning gravity off wakes
    // nothing.
    if (on && body_ && !def_.isKinematic) PhysicsWorld::Get().Wake(*body_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == def_.isKinematic) return;
    def_.isKinematic = kinematic;
    if (gameObject()) PhysicsWorld::Get().MarkChanged(gameObject());  // a different kind of body
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    def_.constraints = constraints & RigidbodyConstraints::FreezeAll;
    ApplyFactors();
}

// True just when all three rotation axes are frozen; one or two give false.
bool Rigidbody::freezeRotation() const {
    return (def_.constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    uint32_t c = def_.constraints & ~RigidbodyConstraints::FreezeRotation;
    SetConstraints(freeze ? c | RigidbodyConstraints::FreezeRotation : c);
    // The angular factor scales what forces and contacts add, not the spin already there, so a
    // turning body would keep turning unless stopped here.
    if (freeze && body_) body_->setAngularVelocity(btVector3(0, 0, 0));
    if (freeze) angularVelocity_ = Vec3(0.0f);
}

void Rigidbody::SetContinuous(bool on) {
    def_.continuous = on;
    ApplyContinuous();
}

// A factor of 0 locks a world axis and 1 leaves it free: FreezePositionY alone gives a linear
// factor of (1, 0, 1).
void Rigidbody::ApplyFactors() const {
    if (!body_ || def_.isKinematic) return;
    uint32_t c = def_.constraints;
    using namespace RigidbodyConstraints;
    body_->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body_->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
}

void Rigidbody::ApplyDamping() const {
    if (body_) body_->setDamping(BulletDamping(def_.linearDamping), BulletDamping(def_.angularDamping));
}

void Rigidbody::ApplyGravity() const {
    if (!body_ || def_.isKinematic) return;
    body_->setGravity(def_.useGravity ? ToBt(PhysicsWorld::Get().gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::ApplyContinuous() const {
    if (!body_) return;
    // Sweep when a step moves the body further than half its thinnest extent; the swept sphere
    // sits inside the shape so it never snags on what the body only grazes.
    float threshold = def_.continuous && !def_.isKinematic ? std::max(minHalfExtent_, 1e-3f) : 0.0f;
    // A threshold of zero turns Bullet's sweep off. A body 4 mm thick has a half extent of 0.002,
    // so it is swept once a step moves it over 2 mm, with a sphere of 1.8 mm.
    body_->setCcdMotionThreshold(threshold);
    body_->setCcdSweptSphereRadius(threshold * 0.9f);
}

// ---- motion ------------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (!body_ || def_.isKinematic) return;
    // Setting zero does not wake: a sleeper is already still, and code that clears velocities
    // every frame would keep it awake.
    if (v != Vec3(0.0f)) PhysicsWorld::Get().Wake(*body_);
    body_->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (!body_ || def_.isKinematic) return;
    if (w != Vec3(0.0f)) PhysicsWorld::Get().Wake(*body_);
    body_->setAngularVelocity(ToBt(w));
}

// Mass divides Force and Impulse but not the other two modes. On a 2 kg object without a body,
// with dt 0.02, a 10 N Force adds 0.1 m/s and an Impulse of 10 adds 5 m/s.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (def_.isKinematic) return;
    float m = def_.mass;
    if (!body_) {
        // Out of the world: the force lands on the stored velocity as one step's worth.
        float dt = Time::fixedDeltaTime;
        switch (mode) {
        case ForceMode::Force: velocity_ += force * dt / m; break;
        case ForceMode::Acceleration: velocity_ += force * dt; break;
        case ForceMode::Impulse: velocity_ += force / m; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
        }
        return;
    }
    PhysicsWorld::Get().Wake(*body_);
    switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
    // Bullet divides by the mass again, so multiplying here leaves the plain acceleration.
    case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(ToBt(force * m)); break;
    }
}

// Unlike AddForce, a torque without a body is dropped, not stored.
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (def_.isKinematic || !body_) return;
    PhysicsWorld::Get().Wake(*body_);
    switch (mode) {
    case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        // Mass-free modes: scale by the inertia so every body turns alike.
        btVector3 inertia = body_->getLocalInertia();
        btVector3 t = ToBt(torque) * inertia;
        if (mode == ForceMode::Acceleration) body_->applyTorque(t); else body_->applyTorqueImpulse(t);
        break;
    }
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Lowering the origin tilts the push upwards, and also counts in the distance used for the
    // falloff.
    Vec3 from = origin - Vec3(0.0f, upwardsModifier, 0.0f);
    Vec3 d = position() - from;
    float dist = glm::length(d);
    if (radius > 0.0f && dist > radius) return;
    // Linear falloff: at distance 1 of radius 4 the force is scaled by 0.75, at the rim by 0. A
    // radius of zero or less means no limit and full strength everywhere.
    float scale = radius > 0.0f ? 1.0f - dist / radius : 1.0f;
    // At the centre there is no direction to normalise, so the push goes straight up.
    Vec3 dir = dist > 1e-5f ? d / dist : Vec3(0.0f, 1.0f, 0.0f);
    AddForce(dir * (force * scale), mode);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(const Vec3& world) {
    transform().SetPosition(world);
    PhysicsWorld::Get().Teleport(gameObject());
}

void Rigidbody::SetRotation(const Quat& world) {
    transform().SetRotation(world);
    PhysicsWorld::Get().Teleport(gameObject());
}

void Rigidbody::MovePosition(const Vec3& world) {
    // A kinematic body picks the new pose up as its target at the next step.
    transform().SetPosition(world);
    if (!def_.isKinematic) PhysicsWorld::Get().Teleport(gameObject());
}

void Rigidbody::MoveRotation(const Quat& world) {
    transform().SetRotation(world);
    if (!def_.isKinematic) PhysicsWorld::Get().Teleport(gameObject());
}

bool Rigidbody::IsSleeping() const {
    // Without a body the answer is the last explicit Sleep or WakeUp.
    if (!body_) return sleepWanted_;
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    sleepWanted_ = false;
    if (body_ && !def_.isKinematic) PhysicsWorld::Get().Wake(*body_);
}

void Rigidbody::Sleep() {
    sleepWanted_ = true;
    if (!body_ || def_.isKinematic) return;
    // Cleared before sleeping so that the body does not resume its old motion when something wakes
    // it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

// ---- lifecycle and prefab fields ---------------------------------------------------------------

void Rigidbody::OnEnable() { PhysicsWorld::Get().Attach(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Detach(this); }
void Rigidbody::OnDestroy() { PhysicsWorld::Get().Detach(this); }

// Fills def_ alone and calls none of the Apply helpers, so a body that already exists does not
// change here.
void Rigidbody::Load(const nlohmann::json& f) {
    using json_fields::Read;
    Read(f, kTypeName, "mass", def_.mass);
    if (!(def_.mass > 0.0f)) {
        Log::Error("Rigidbody.mass: {} is not above zero; 1 is used", def_.mass);
        def_.mass = 1.0f;
    }
    Read(f, kTypeName, "linearDamping", def_.linearDamping);
    Read(f, kTypeName, "angularDamping", def_.angularDamping);
    Read(f, kTypeName, "useGravity", def_.useGravity);
    Read(f, kTypeName, "isKinematic", def_.isKinematic);
    Read(f, kTypeName, "continuous", def_.continuous);
    auto it = f.find("constraints");
    if (it == f.end()) return;
    if (!it->is_array()) {
        Log::Error("Rigidbody.constraints: {} is not a list of names", it->dump());
        return;
    }
    // Collected apart and assigned at the end, so a list replaces the whole set and an empty one
    // clears it. A missing or malformed entry returns earlier and keeps the current constraints;
    // an unknown name is logged and the others still count.
    uint32_t c = 0;
    for (const auto& name : *it) {
        bool known = false;
        for (auto& [n, bit] : kConstraintNames)
            if (name.is_string() && name.get<std::string>() == n) c |= bit, known = true;
        if (!known) Log::Error("Rigidbody.constraints: unknown constraint {}", name.dump());
    }
    def_.constraints = c;
}

void Rigidbody::Save(nlohmann::json& f) const {
    f["mass"] = def_.mass;
    f["linearDamping"] = def_.linearDamping;
    f["angularDamping"] = def_.angularDamping;
    f["useGravity"] = def_.useGravity;
    f["isKinematic"] = def_.isKinematic;
    f["continuous"] = def_.continuous;
    // Written even when empty, so that loading it clears constraints instead of leaving them as
    // they were.
    nlohmann::json list = nlohmann::json::array();
    for (auto& [n, bit] : kConstraintNames)
        if (def_.constraints & bit) list.push_back(n);
    f["constraints"] = std::move(list);
}

}  // namespace engine
