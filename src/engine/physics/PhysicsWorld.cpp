#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollisionAlgorithm.h"
#include "engine/physics/PatchFrictionSolver.h"
#include "engine/physics/PrefetchingDispatcher.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SettlingDynamicsWorld.h"
#include "engine/physics/TrimmingSolver.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <unordered_map>
#include <vector>

// Sections:
//   1. bodies and the layer filter
//   2. building bodies from components
//   3. the step: Transform -> body, Bullet, body -> Transform
//   4. contacts: gathering pairs, delivering callbacks
//   5. the public surface

namespace engine {

// ---------------------------------------------------------------------------------------------
// 1. Bodies and the layer filter
// ---------------------------------------------------------------------------------------------

namespace {

enum class BodyKind { Static, Kinematic, Dynamic };

// A resting contact still counts as touching this far apart (solid pairs only), so resting
// coins that jitter by a hair do not begin and end contacts every step.
constexpr float kTouchSlop = 0.005f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// One Bullet object per GameObject that carries colliders.
struct Body {
    uint32_t uid = 0;
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    std::unique_ptr<btRigidBody> bt;
    std::shared_ptr<btCollisionShape> shape;
    std::vector<std::shared_ptr<btCollisionShape>> parts;  // children of a compound shape
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool dirty = true;
    int layer = 0;
    Vec3 scale{1.0f};
    // The local pose the world last wrote into (or took from) the Transform: a different one
    // means game code moved the object.
    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Velocity at the start of this step and of the one before: a contact that began reports the
    // approach, not the rebound (and a fast body is braked by its swept contact a step before it
    // touches).
    btVector3 velocityBefore{0, 0, 0};
    btVector3 spinBefore{0, 0, 0};
    btVector3 velocityEarlier{0, 0, 0};
    btVector3 spinEarlier{0, 0, 0};
};

}  // namespace

btVector3 LocalInertia(const btCollisionShape& shape, float mass, const PhysicsSettings& s) {
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    if (shape.getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
        const auto& cylinder = static_cast<const btCylinderShape&>(shape);
        int up = cylinder.getUpAxis();
        if (cylinder.getRadius() > cylinder.getHalfExtentsWithMargin()[up])
            for (int k = 0; k < 3; ++k)
                if (k != up) inertia[k] *= s.flatCylinderInertiaScale;
    }
    return inertia;
}

namespace {

Body* BodyOf(const btCollisionObject* o) { return o ? static_cast<Body*>(o->getUserPointer()) : nullptr; }

// A body that looks the same however it is turned about its centre.
bool TurnsInPlace(const Body& b) { return b.shape && b.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE; }

// Pairs that Bullet may consider: layers that collide, and never two things that cannot move
// (unless one is a trigger a kinematic body passes through).
struct LayerFilter final : btOverlapFilterCallback {
    const std::array<uint32_t, 32>* masks = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        Body* a = BodyOf(o0);
        Body* b = BodyOf(o1);
        if (!a || !b) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        if (!((*masks)[a->layer & 31] & (1u << (b->layer & 31)))) return false;
        if (a->trigger && b->trigger) return false;
        bool fixedA = a->kind == BodyKind::Static;
        bool fixedB = b->kind == BodyKind::Static;
        bool movesA = a->kind == BodyKind::Dynamic;
        bool movesB = b->kind == BodyKind::Dynamic;
        if (movesA || movesB) return true;
        if (fixedA && fixedB) return false;
        return a->trigger || b->trigger;  // kinematic against a trigger, or against a kinematic trigger
    }
};

// Small, since every step sorts a few hundred of them.
struct Pair {
    uint64_t key;           // the uids, the lower one in the high half
    float depth;            // smallest distance of the pair's points
    uint32_t manifold : 31;
    uint32_t trigger : 1;

    uint32_t a() const { return static_cast<uint32_t>(key >> 32); }
    uint32_t b() const { return static_cast<uint32_t>(key); }
};

enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

struct Event {
    EventKind kind;
    uint32_t a, b;
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // towards a
    Vec3 relativeVelocity{0.0f};    // a minus b
    float impulse = 0.0f;
};


}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    CylinderContactFuncs cylinderContacts;  // coins: full manifolds in one pass
    PrefetchingDispatcher dispatcher{&config};  // fetches the pairs' bodies ahead of their turn
    btDbvtBroadphase broadphase;
    PatchFrictionSolver solver;  // coin pairs: friction per contact patch; arrays given back after a burst
    SettlingDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    std::array<uint32_t, 32> masks;

    std::unordered_map<uint64_t, std::unique_ptr<Body>> byObject;
    std::unordered_map<uint32_t, Body*> byUid;
    std::vector<Body*> bodies;  // iteration order
    uint32_t nextUid = 1;
    bool refilterAll = false;

    std::vector<Pair> pairs, previous, merged;
    std::vector<char> seen;  // by manifold, this step
    std::vector<Event> events;
    long long steps = 0;

    explicit Impl(const PhysicsSettings& s) {
        masks.fill(~0u);
        filter.masks = &masks;
        RegisterCylinderContacts(dispatcher, cylinderContacts, s.contactReach);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(s.gravity));
        world.getSolverInfo().m_numIterations = s.solverIterations;
        world.getSolverInfo().m_warmstartingFactor = s.warmStarting;
        world.getSolverInfo().m_erp2 = s.contactErp;
        // Two friction directions, kept from step to step: thin coins lying on each other stop
        // walking sideways.
        world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
        // Sleeping bodies keep their boxes; only moving ones are refreshed.
        world.setForceUpdateAllAabbs(false);
        // Polyhedral hulls (ConvexCollider) collide by face clipping.
        world.getDispatchInfo().m_enableSatConvex = true;
        world.rule.enabled = s.sleepApart;
        world.rule.wakeSpeed = s.wakeSpeed;
        world.rule.wakeDepth = s.wakeDepth;
        world.settled.fullTime = s.sleepTime;
        world.settled.settledTime = s.settledSleepTime;
        world.settled.slop = s.settledDepth;
    }

    ~Impl() {
        for (Body* b : bodies) RemoveBt(*b);
    }

    Body* Find(uint32_t uid) const {
        auto it = byUid.find(uid);
        return it == byUid.end() ? nullptr : it->second;
    }

    Body* Find(const GameObject* o) const {
        auto it = byObject.find(o->id());
        return it == byObject.end() ? nullptr : it->second.get();
    }

    Body& FindOrAdd(GameObject* o) {
        auto& slot = byObject[o->id()];
        if (!slot) {
            slot = std::make_unique<Body>();
            slot->uid = nextUid++;
            slot->object = o;
            byUid[slot->uid] = slot.get();
            bodies.push_back(slot.get());
        }
        return *slot;
    }

    void Forget(Body& b) {
        RemoveBt(b);
        byUid.erase(b.uid);
        bodies.erase(std::find(bodies.begin(), bodies.end(), &b));
        byObject.erase(b.object->id());  // destroys b
    }

    // Takes the body out of Bullet, keeping its motion on the Rigidbody for the next build.
    void RemoveBt(Body& b) {
        if (!b.bt) return;
        if (b.rigidbody && b.kind == BodyKind::Dynamic) {
            b.rigidbody->velocity_ = FromBt(b.bt->getLinearVelocity());
            b.rigidbody->angularVelocity_ = FromBt(b.bt->getAngularVelocity());
        }
        if (b.rigidbody) b.rigidbody->body_ = nullptr;
        world.removeRigidBody(b.bt.get());
        b.bt.reset();
        b.shape.reset();
        b.parts.clear();
    }

    void Build(Body& b, const PhysicsSettings& s);
    void SyncIn(const PhysicsSettings& s);
    void SyncOut();
    void GatherContacts();
    void AddTouching(int manifold);
    void Deliver();
    void DeliverTo(const Event& e, bool toA);
};

// ---------------------------------------------------------------------------------------------
// 2. Building bodies from components
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Build(Body& b, const PhysicsSettings& s) {
    RemoveBt(b);
    b.dirty = false;
    if (b.colliders.empty()) return;  // a Rigidbody alone has nothing to collide with

    Transform& t = b.object->transform();
    b.scale = t.lossyScale();
    Vec3 scale = glm::abs(b.scale);

    int triggers = 0;
    for (Collider* c : b.colliders) triggers += c->isTrigger ? 1 : 0;
    if (triggers != 0 && triggers != static_cast<int>(b.colliders.size()))
        Log::Warn("Physics: '{}' mixes trigger and solid colliders; all of them act solid", b.object->Path());
    b.trigger = triggers == static_cast<int>(b.colliders.size());

    float minHalf = 1e30f;
    const Collider& first = *b.colliders.front();
    if (b.colliders.size() == 1 && first.center == Vec3(0.0f)) {
        b.shape = first.MakeShape(scale);
        minHalf = first.MinHalfExtent(scale);
    } else {
        auto compound = std::make_shared<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
        for (Collider* c : b.colliders) {
            auto part = c->MakeShape(scale);
            if (!part) continue;
            btTransform local(btQuaternion::getIdentity(), ToBt(c->center * b.scale));
            compound->addChildShape(local, part.get());
            b.parts.push_back(std::move(part));
            minHalf = std::min(minHalf, c->MinHalfExtent(scale));
        }
        if (!b.parts.empty()) b.shape = compound;
    }
    if (!b.shape) return;  // the collider logged why

    Rigidbody* rb = b.rigidbody;
    b.kind = !rb ? BodyKind::Static : rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    float mass = b.kind == BodyKind::Dynamic ? std::max(rb->mass(), 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) inertia = LocalInertia(*b.shape, mass, s);

    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
    info.m_startWorldTransform = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    info.m_friction = first.friction;
    info.m_restitution = first.restitution;
    info.m_rollingFriction = first.rollingFriction;
    info.m_spinningFriction = first.spinningFriction;
    info.m_linearSleepingThreshold = s.sleepLinearThreshold;
    info.m_angularSleepingThreshold = s.sleepAngularThreshold;
    b.bt = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.bt;
    body.setUserPointer(&b);
    body.setUserIndex(static_cast<int>(b.uid));
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    int flags = body.getCollisionFlags();
    if (b.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.setUserIndex3(-1);  // not held asleep (SettlingDynamicsWorld)
    // A kinematic body sleeps while it stands still (so what rests against it may sleep) and wakes
    // when its Transform moves (SyncIn).
    if (b.kind == BodyKind::Kinematic) body.forceActivationState(ISLAND_SLEEPING);

    b.layer = b.object->layer();
    b.localPosition = t.localPosition;
    b.localRotation = t.localRotation;
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

    if (rb) {
        rb->body_ = &body;
        rb->minHalfExtent_ = minHalf;
        if (b.kind == BodyKind::Dynamic) {
            rb->ApplyDamping();
            rb->ApplyGravity();
            rb->ApplyFactors();
            rb->ApplyContinuous();
            body.setLinearVelocity(ToBt(rb->velocity_));
            body.setAngularVelocity(ToBt(rb->angularVelocity_));
            if (rb->sleepWanted_) body.setActivationState(ISLAND_SLEEPING);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// 3. The step
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncIn(const PhysicsSettings& s) {
    // Index loop: a build never adds or removes records, but keep it plain.
    for (size_t i = 0; i < bodies.size(); ++i) {
        Body& b = *bodies[i];
        if (b.dirty) Build(b, s);
        if (!b.bt) continue;
        Transform& t = b.object->transform();
        if (t.lossyScale() != b.scale) {
            Build(b, s);
            if (!b.bt) continue;
        }
        if (b.object->layer() != b.layer || refilterAll) {
            // New pairs for the new layer: Bullet filters pairs only when they first overlap.
            b.layer = b.object->layer();
            world.removeRigidBody(b.bt.get());
            world.addRigidBody(b.bt.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        btRigidBody& body = *b.bt;
        switch (b.kind) {
        case BodyKind::Kinematic: {
            // The target pose; Bullet derives the velocity that carries the body there in one step.
            btTransform target(ToBt(t.rotation()), ToBt(t.position()));
            if (!(target == body.getWorldTransform())) {
                if (body.getActivationState() == ISLAND_SLEEPING) body.forceActivationState(DISABLE_DEACTIVATION);
                body.setWorldTransform(target);
            } else if (body.getActivationState() != ISLAND_SLEEPING) {
                // Standing still: no velocity, and asleep until it moves again.
                body.forceActivationState(ISLAND_SLEEPING);
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setInterpolationWorldTransform(target);
            }
            break;
        }
        case BodyKind::Static:
            if (t.localPosition != b.localPosition || t.localRotation != b.localRotation || t.parent()) {
                btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
                if (!(pose == body.getWorldTransform())) {
                    body.setWorldTransform(pose);
                    body.setInterpolationWorldTransform(pose);
                    world.updateSingleAabb(&body);
                }
                b.localPosition = t.localPosition;
                b.localRotation = t.localRotation;
            }
            break;
        case BodyKind::Dynamic:
            b.velocityEarlier = b.velocityBefore;
            b.spinEarlier = b.spinBefore;
            b.velocityBefore = body.getLinearVelocity();
            b.spinBefore = body.getAngularVelocity();
            if (t.localPosition != b.localPosition || t.localRotation != b.localRotation) {
                // Game code moved the object: a teleport.
                btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
                // A ball turned where it lies (the cash bubble faces the camera every frame) moves
                // nothing it touches: it may go on sleeping, or fall asleep.
                if (t.localPosition != b.localPosition || !TurnsInPlace(b)) world.Wake(body);
                world.updateSingleAabb(&body);
                b.localPosition = t.localPosition;
                b.localRotation = t.localRotation;
            }
            break;
        }
    }
    refilterAll = false;
}

namespace {

// The inverse of a parent's world pose, kept while bodies that share that parent (every coin
// under the table's root) take their poses: the same numbers as Transform::SetPosition and
// SetRotation, without inverting the parent's matrix for each body.
struct ParentFrame {
    const Transform* parent = nullptr;
    Mat4 inverseWorld{1.0f};
    Quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Place(Transform& t, const Vec3& world, const Quat& rotation) {
        const Transform* p = t.parent();
        if (!p) {
            t.localPosition = world;
            t.localRotation = rotation;
        } else {
            if (p != parent) {
                parent = p;
                inverseWorld = glm::inverse(p->WorldMatrix());
                inverseRotation = glm::inverse(p->rotation());
            }
            t.localPosition = Vec3(inverseWorld * Vec4(world, 1.0f));
            t.localRotation = inverseRotation * rotation;
        }
        // A body that carries others moved them: the kept frame may be one of them.
        if (t.gameObject()->children().empty()) return;
        for (const Transform* q = parent; q; q = q->parent())
            if (q == &t) parent = nullptr;
    }
};

}  // namespace

void PhysicsWorld::Impl::SyncOut() {
    ParentFrame frame;
    for (Body* bp : bodies) {
        Body& b = *bp;
        if (b.kind != BodyKind::Dynamic || !b.bt || !b.bt->isActive()) continue;
        const btTransform& pose = b.bt->getWorldTransform();
        Transform& t = b.object->transform();
        frame.Place(t, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.localPosition = t.localPosition;
        b.localRotation = t.localRotation;
    }
}

// ---------------------------------------------------------------------------------------------
// 4. Contacts
// ---------------------------------------------------------------------------------------------

namespace {

uint64_t PairKey(const Body& a, const Body& b) {
    return (uint64_t(std::min(a.uid, b.uid)) << 32) | std::max(a.uid, b.uid);
}

// The pair a manifold joins, or 0 for one with a side that is not ours.
uint64_t PairKey(const btPersistentManifold& m) {
    const Body* a = BodyOf(m.getBody0());
    const Body* b = BodyOf(m.getBody1());
    return a && b ? PairKey(*a, *b) : 0;
}

bool KeyBefore(const Pair& x, const Pair& y) { return x.key < y.key; }

}  // namespace

void PhysicsWorld::Impl::AddTouching(int index) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(index);
    int n = m->getNumContacts();
    if (n == 0) return;
    const Body* a = BodyOf(m->getBody0());
    const Body* b = BodyOf(m->getBody1());
    if (!a || !b) return;
    bool trigger = a->trigger || b->trigger;
    float depth = 1e30f;
    for (int k = 0; k < n; ++k) depth = std::min(depth, static_cast<float>(m->getContactPoint(k).getDistance()));
    if (depth > (trigger ? 0.0f : kTouchSlop)) return;
    pairs.push_back({PairKey(*a, *b), depth, static_cast<uint32_t>(index), trigger});
}

void PhysicsWorld::Impl::GatherContacts() {
    // Bullet's list of manifolds keeps its order from step to step (a new one is added at the end,
    // a gone one's place taken by the last): last step's pairs are read first, in their sorted
    // order, and only the manifolds that are new or moved are sorted, then merged in.
    pairs.clear();
    const int count = dispatcher.getNumManifolds();
    seen.assign(static_cast<size_t>(count), 0);
    for (const Pair& p : previous) {
        if (static_cast<int>(p.manifold) >= count) continue;
        if (PairKey(*dispatcher.getManifoldByIndexInternal(p.manifold)) != p.key) continue;
        seen[p.manifold] = 1;
        AddTouching(p.manifold);
    }
    const auto head = static_cast<std::ptrdiff_t>(pairs.size());
    for (int i = 0; i < count; ++i)
        if (!seen[i]) AddTouching(i);
    std::sort(pairs.begin() + head, pairs.end(), [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.depth != y.depth ? x.depth < y.depth : x.manifold < y.manifold;
    });
    if (head > 0 && pairs.begin() + head != pairs.end()) {
        merged.clear();
        std::merge(pairs.begin(), pairs.begin() + head, pairs.begin() + head, pairs.end(), std::back_inserter(merged),
                   KeyBefore);
        pairs.swap(merged);
    }
    // One entry per pair (a compound makes several manifolds), the deepest one kept.
    size_t kept = 0;
    for (const Pair& p : pairs) {
        if (kept > 0 && pairs[kept - 1].key == p.key) {
            if (p.depth < pairs[kept - 1].depth) pairs[kept - 1] = p;
        } else {
            pairs[kept++] = p;
        }
    }
    pairs.resize(kept);

    events.clear();
    auto began = [&](const Pair& p) {
        Event e{p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a(), p.b()};
        if (!p.trigger) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(p.manifold);
            bool aIsBody0 = BodyOf(m->getBody0())->uid == p.a();
            int deepest = 0;
            float impulse = 0.0f;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                impulse += m->getContactPoint(k).getAppliedImpulse();
                if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
            }
            const btManifoldPoint& cp = m->getContactPoint(deepest);
            btVector3 point = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5);
            auto velocityAt = [&](const btCollisionObject* o, bool earlier) {
                const Body* body = BodyOf(o);
                const auto* rb = btRigidBody::upcast(o);
                if (!rb) return btVector3(0, 0, 0);
                btVector3 arm = point - rb->getCenterOfMassPosition();
                if (body->kind == BodyKind::Dynamic)
                    return earlier ? body->velocityEarlier + body->spinEarlier.cross(arm)
                                   : body->velocityBefore + body->spinBefore.cross(arm);
                return rb->getVelocityInLocalPoint(arm);  // kinematic: the velocity of its motion
            };
            btVector3 rel = velocityAt(m->getBody0(), false) - velocityAt(m->getBody1(), false);
            btVector3 relEarlier = velocityAt(m->getBody0(), true) - velocityAt(m->getBody1(), true);
            // Bullet's normal points from body1 towards body0: the faster approach is the more negative.
            if (relEarlier.dot(cp.m_normalWorldOnB) < rel.dot(cp.m_normalWorldOnB)) rel = relEarlier;
            Vec3 normal = FromBt(cp.m_normalWorldOnB);
            e.point = FromBt(point);
            e.normal = aIsBody0 ? normal : -normal;
            e.relativeVelocity = aIsBody0 ? FromBt(rel) : -FromBt(rel);
            e.impulse = impulse;
        }
        events.push_back(e);
    };
    auto ended = [&](const Pair& p) {
        events.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a(), p.b()});
    };

    size_t i = 0, j = 0;
    while (i < pairs.size() || j < previous.size()) {
        if (j == previous.size() || (i < pairs.size() && pairs[i].key < previous[j].key)) {
            began(pairs[i++]);
        } else if (i == pairs.size() || previous[j].key < pairs[i].key) {
            ended(previous[j++]);
        } else {
            if (pairs[i].trigger) events.push_back({EventKind::TriggerStay, pairs[i].a(), pairs[i].b()});
            ++i;
            ++j;
        }
    }
    previous.swap(pairs);
}

namespace {

bool Hears(const Body* self) {
    const GameObject* o = self->object;
    return !o->IsDestroyPending() && o->activeInHierarchy();
}

}  // namespace

void PhysicsWorld::Impl::DeliverTo(const Event& e, bool toA) {
    uint32_t selfUid = toA ? e.a : e.b;
    uint32_t otherUid = toA ? e.b : e.a;
    Body* self = Find(selfUid);
    Body* other = Find(otherUid);
    if (!self || !other || !Hears(self)) return;
    GameObject* object = self->object;

    Collision collision;
    TriggerContact contact;
    collision.gameObject = contact.gameObject = other->object;
    collision.rigidbody = contact.rigidbody = other->rigidbody;
    collision.collider = contact.collider = other->colliders.empty() ? nullptr : other->colliders.front();
    collision.point = e.point;
    collision.normal = toA ? e.normal : -e.normal;
    collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    collision.impulse = e.impulse;

    // By index: a callback may add components.
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        auto* listener = dynamic_cast<PhysicsListener*>(c);
        if (!listener) continue;
        switch (e.kind) {
        case EventKind::CollisionEnter: listener->OnCollisionEnter(collision); break;
        case EventKind::CollisionExit: listener->OnCollisionExit(collision); break;
        case EventKind::TriggerEnter: listener->OnTriggerEnter(contact); break;
        case EventKind::TriggerStay: listener->OnTriggerStay(contact); break;
        case EventKind::TriggerExit: listener->OnTriggerExit(contact); break;
        }
        // Either object may be gone now (destroyed at once, deactivated, sent back to a pool).
        if (Find(selfUid) != self || Find(otherUid) != other || !Hears(self)) return;
    }
}

void PhysicsWorld::Impl::Deliver() {
    for (const Event& e : events) {
        DeliverTo(e, true);
        DeliverTo(e, false);
    }
    events.clear();
}

// ---------------------------------------------------------------------------------------------
// 5. The public surface
// ---------------------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(settings_)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset(const PhysicsSettings& settings) {
    for (Body* b : impl_->bodies)
        if (b->rigidbody) b->rigidbody->body_ = nullptr;
    settings_ = settings;
    impl_ = std::make_unique<Impl>(settings_);
}

void PhysicsWorld::Step() {
    Impl& s = *impl_;
    float dt = Time::fixedDeltaTime;
    if (dt <= 0.0f) {
        Log::Error("PhysicsWorld::Step: Time::fixedDeltaTime is {}; it must be above zero", dt);
        return;
    }
    // Bullet's sleep timer is a process-wide setting; ours belongs to this world.
    btScalar savedDeactivation = gDeactivationTime;
    gDeactivationTime = settings_.sleepApart ? s.world.settled.ShortTime() : settings_.sleepTime;
    int substeps = std::max(settings_.substeps, 1);
    s.SyncIn(settings_);
    s.world.stepSimulation(dt, substeps, dt / substeps);
    s.solver.EndStep();
    gDeactivationTime = savedDeactivation;
    ++s.steps;
    s.SyncOut();
    s.GatherContacts();
    s.Deliver();
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    settings_.gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (Body* b : impl_->bodies)
        if (b->rigidbody && b->bt) b->rigidbody->ApplyGravity();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("PhysicsWorld::IgnoreLayerCollision: layers are 0..31, got {} and {}", layerA, layerB);
        return;
    }
    auto& m = impl_->masks;
    if (ignore) {
        m[layerA] &= ~(1u << layerB);
        m[layerB] &= ~(1u << layerA);
    } else {
        m[layerA] |= 1u << layerB;
        m[layerB] |= 1u << layerA;
    }
    impl_->refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !(impl_->masks[layerA] & (1u << layerB));
}

int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (Body* b : impl_->bodies) n += b->bt ? 1 : 0;
    return n;
}

int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    for (Body* b : impl_->bodies) n += (b->bt && b->kind == BodyKind::Dynamic && b->bt->isActive()) ? 1 : 0;
    return n;
}

long long PhysicsWorld::StepCount() const { return impl_->steps; }
btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const { return &impl_->world; }

void PhysicsWorld::Attach(Rigidbody* rigidbody) {
    Body& b = impl_->FindOrAdd(rigidbody->gameObject());
    if (b.rigidbody && b.rigidbody != rigidbody)
        Log::Warn("Physics: '{}' has two Rigidbody components; the later one is used", b.object->Path());
    impl_->RemoveBt(b);
    b.rigidbody = rigidbody;
    b.dirty = true;
}

void PhysicsWorld::Detach(Rigidbody* rigidbody) {
    Body* b = impl_->Find(rigidbody->gameObject());
    if (!b || b->rigidbody != rigidbody) return;
    impl_->RemoveBt(*b);
    b->rigidbody = nullptr;
    b->dirty = true;
    if (b->colliders.empty()) impl_->Forget(*b);
}

void PhysicsWorld::Attach(Collider* collider) {
    Body& b = impl_->FindOrAdd(collider->gameObject());
    if (std::find(b.colliders.begin(), b.colliders.end(), collider) != b.colliders.end()) return;
    impl_->RemoveBt(b);
    b.colliders.push_back(collider);
    b.dirty = true;
}

void PhysicsWorld::Detach(Collider* collider) {
    Body* b = impl_->Find(collider->gameObject());
    if (!b) return;
    auto it = std::find(b->colliders.begin(), b->colliders.end(), collider);
    if (it == b->colliders.end()) return;
    impl_->RemoveBt(*b);
    b->colliders.erase(it);
    b->dirty = true;
    if (b->colliders.empty() && !b->rigidbody) impl_->Forget(*b);
}

void PhysicsWorld::MarkChanged(GameObject* object) {
    Body* b = impl_->Find(object);
    if (!b) return;
    impl_->RemoveBt(*b);
    b->dirty = true;
}

void PhysicsWorld::BuildNow(GameObject* object) {
    Body* b = impl_->Find(object);
    if (b && b->dirty) impl_->Build(*b, settings_);
}

void PhysicsWorld::Wake(btRigidBody& body) { impl_->world.Wake(body); }

void PhysicsWorld::Teleport(GameObject* object) {
    Body* b = impl_->Find(object);
    if (!b || !b->bt) return;
    Transform& t = object->transform();
    btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    b->bt->setWorldTransform(pose);
    b->bt->setInterpolationWorldTransform(pose);
    if (b->kind == BodyKind::Dynamic) impl_->world.Wake(*b->bt);
    impl_->world.updateSingleAabb(b->bt.get());
    b->localPosition = t.localPosition;
    b->localRotation = t.localRotation;
}

}  // namespace engine
