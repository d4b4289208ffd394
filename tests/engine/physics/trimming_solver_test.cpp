// The solver gives its scratch arrays back after a burst: a carpet of a thousand touching balls
// grows them past a megabyte; once all but a few are gone, the next full window of steps frees
// them (and the steps after still solve what is left); while the carpet stays and keeps needing
// them, they stay. The same for the world's own solver, which builds on this one.
#include "engine/physics/PatchFrictionSolver.h"
#include "engine/physics/TrimmingSolver.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::TrimmingSolver;

// A Bullet world on one of our solvers: a static floor and a square carpet of touching balls on it, kept
// awake (a sleeping carpet needs no solving, and would be trimmed for that reason).
template <typename Solver>
class Carpet {
public:
    static constexpr int kSide = 32;
    static constexpr btScalar kRadius = 0.1f;

    Carpet() {
        world.setGravity({0, -9.81f, 0});
        floor = Add(floorShape, 0, {0, -0.5f, 0});
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z) {
                btRigidBody* ball = Add(ballShape, 1, {2 * kRadius * x, kRadius, 2 * kRadius * z});
                ball->setActivationState(DISABLE_DEACTIVATION);
                balls.push_back(ball);
            }
    }
    ~Carpet() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.stepSimulation(1.0f / 50.0f, 1, 1.0f / 50.0f);
            solver.EndStep();
        }
    }
    // Takes all balls but `keep` out of the world.
    void KeepOnly(size_t keep) {
        for (size_t i = keep; i < balls.size(); ++i) world.removeRigidBody(balls[i]);
        balls.resize(keep);
    }
    btScalar LowestBall() const {
        btScalar lowest = 1e9f;
        for (btRigidBody* b : balls) lowest = std::min(lowest, b->getCenterOfMassPosition().y());
        return lowest;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    Solver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{{50, 0.5f, 50}};
    btSphereShape ballShape{kRadius};
    btRigidBody* floor = nullptr;
    std::vector<btRigidBody*> balls;

private:
    btRigidBody* Add(btCollisionShape& shape, btScalar mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

template <typename Solver>
class TrimmingSolverTest : public ::testing::Test {};
using Solvers = ::testing::Types<TrimmingSolver, engine::PatchFrictionSolver>;
TYPED_TEST_SUITE(TrimmingSolverTest, Solvers);

TYPED_TEST(TrimmingSolverTest, GivesItsArraysBackAWindowAfterTheBurstAndSolvesOn) {
    Carpet<TypeParam> carpet;
    carpet.Step(10);
    const size_t burst = carpet.solver.HeldBytes();
    ASSERT_GT(burst, TrimmingSolver::kWorthGivingBack) << "the carpet should need more than the trim threshold";

    carpet.KeepOnly(10);
    // The window that saw the burst ends first, holding what it needed: nothing is freed yet.
    carpet.Step(TrimmingSolver::kWindowSteps - 10);
    EXPECT_EQ(carpet.solver.Trims(), 0);
    EXPECT_EQ(carpet.solver.HeldBytes(), burst);

    carpet.Step(TrimmingSolver::kWindowSteps);
    EXPECT_EQ(carpet.solver.Trims(), 1);
    EXPECT_LT(carpet.solver.HeldBytes(), burst / 20);
    // The balls left still rest on the floor (their contacts were solved after the trim).
    EXPECT_GT(carpet.LowestBall(), Carpet<TypeParam>::kRadius * 0.9f);
}

TYPED_TEST(TrimmingSolverTest, KeepsItsArraysWhileTheStepsNeedThem) {
    Carpet<TypeParam> carpet;
    carpet.Step(TrimmingSolver::kWindowSteps);  // a whole window, ended with its check
    EXPECT_EQ(carpet.solver.Trims(), 0);
    EXPECT_GT(carpet.solver.HeldBytes(), TrimmingSolver::kWorthGivingBack);
}

}  // namespace
