// The coin's contact manifolds, as geometry: a coin lying flat on a box or on another coin touches
// with four points spread over the face (also where it hangs over an edge), a coin on its edge with
// both rim ends, a tilted coin with its lowest rim point, coins side by side with one point between
// their rims, a coin tipping over a box's edge rests its face on that edge; nothing further apart
// than the reach touches.
#include "engine/physics/CylinderContacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace engine::contacts;

constexpr btScalar kR = 0.26f, kH = 0.039f;  // the game's coin: 0.52 across, 0.078 thick
constexpr btScalar kReach = 0.002f;

btTransform Pose(const btVector3& at, const btVector3& axis = {1, 0, 0}, btScalar angle = 0) {
    return btTransform(btQuaternion(axis, angle), at);
}
Cylinder Coin(const btTransform& pose) { return {pose, kR, kH, 1}; }
// The table: a big box whose top face is y = 0.
const Box kTable{Pose({0, -0.25f, 0}), {3, 0.25f, 4}};

btScalar Spread(const Manifold& m) {  // largest distance between two of the points
    btScalar most = 0;
    for (int i = 0; i < m.count; ++i)
        for (int j = i + 1; j < m.count; ++j) most = std::max(most, (m.points[i].onA - m.points[j].onA).length());
    return most;
}

struct OnTable {
    const char* name;
    btTransform pose;
    int points;
    btVector3 normal;       // from the table towards the coin
    btScalar minSpread;     // the points cover the contact this far at least
    btScalar deepest;       // distance of the deepest point
};

TEST(CylinderContactsTest, CoinOnTheTable) {
    const btScalar tilt = 0.3f;  // radians
    const OnTable cases[] = {
        {"flat", Pose({0.3f, kH - 0.001f, 0}), 4, {0, 1, 0}, 2 * kR * 0.9f, -0.001f},
        {"flat, hanging over the side edge", Pose({2.9f, kH - 0.001f, 0}), 4, {0, 1, 0}, 0.4f, -0.001f},
        {"on its edge", Pose({0, kR - 0.001f, 0}, {1, 0, 0}, SIMD_HALF_PI), 2, {0, 1, 0}, 2 * kH * 0.9f, -0.001f},
        {"tilted on its rim", Pose({0, kR * std::sin(tilt) + kH * std::cos(tilt) - 0.001f, 0}, {1, 0, 0}, tilt), 1,
         {0, 1, 0}, 0, -0.001f},
        {"a hair above", Pose({0, kH + 0.0015f, 0}), 4, {0, 1, 0}, 2 * kR * 0.9f, 0.0015f},
    };
    for (const OnTable& c : cases) {
        SCOPED_TRACE(c.name);
        Manifold m;
        ASSERT_TRUE(CylinderBox(Coin(c.pose), kTable, kReach, Feature::None, m));
        EXPECT_EQ(m.count, c.points);
        EXPECT_LT((m.normalOnB - c.normal).length(), 1e-4f);
        EXPECT_GE(Spread(m), c.minSpread);
        btScalar deepest = 1;
        for (int i = 0; i < m.count; ++i) {
            const Point& p = m.points[i];
            deepest = std::min(deepest, p.distance);
            // Points sit on the table's top, and the coin's point is that far along the normal.
            EXPECT_NEAR(p.onB.y(), 0.0f, 1e-4f);
            EXPECT_NEAR((p.onA - p.onB).dot(m.normalOnB), p.distance, 1e-4f);
            EXPECT_LE(p.onB.x(), 3.0f + 1e-4f) << "a point beyond the table's edge";
        }
        EXPECT_NEAR(deepest, c.deepest, 2e-4f);
    }
}

TEST(CylinderContactsTest, TiltedCoinTouchesWithItsLowestRimPoint) {
    // Tilted about +x its axis leans towards +z, and the rim's lowest point is on the +z side.
    const btScalar tilt = 0.3f;
    Manifold m;
    ASSERT_TRUE(CylinderBox(Coin(Pose({0, kR * std::sin(tilt) + kH * std::cos(tilt) - 0.001f, 0}, {1, 0, 0}, tilt)),
                            kTable, kReach, Feature::None, m));
    ASSERT_EQ(m.count, 1);
    EXPECT_NEAR(m.points[0].onA.x(), 0.0f, 1e-4f);
    EXPECT_NEAR(m.points[0].onA.z(), kR * std::cos(tilt) - kH * std::sin(tilt), 1e-3f);
}

TEST(CylinderContactsTest, CoinTippingOverAnEdgeRestsItsFaceOnIt) {
    // Tipped 20 degrees over the table's front edge (z = -4), its lower face on the edge.
    const btScalar tilt = 0.35f;
    const btVector3 axis(0, std::cos(tilt), -std::sin(tilt));   // the coin's up, leaning forward
    const btVector3 back(0, std::sin(tilt), std::cos(tilt));    // across its face, towards the table
    const btVector3 edge(0, 0, -4);
    const btVector3 centre = edge + axis * (kH - 0.001f) - back * 0.05f;
    Manifold m;
    ASSERT_TRUE(CylinderBox(Coin(btTransform(btQuaternion(btVector3(1, 0, 0), -tilt), centre)), kTable, kReach,
                            Feature::None, m));
    EXPECT_EQ(m.feature, Feature::CapOfA);
    EXPECT_LT((m.normalOnB - axis).length(), 1e-3f) << "the edge pushes square to the coin's face";
    ASSERT_GE(m.count, 2);
    for (int i = 0; i < m.count; ++i) {
        EXPECT_NEAR(m.points[i].onB.z(), -4.0f, 1e-3f);
        EXPECT_NEAR(m.points[i].onB.y(), 0.0f, 1e-3f);
    }
}

struct Pair {
    const char* name;
    btVector3 offset;  // of the second coin from the first (both flat)
    int points;
    btVector3 normal;  // from the second coin towards the first
};

TEST(CylinderContactsTest, CoinOnCoin) {
    const btVector3 base(0.3f, kH, 0.1f);
    const Pair cases[] = {
        {"stacked", {0, 2 * kH - 0.001f, 0}, 4, {0, -1, 0}},
        {"stacked off-centre", {0.2f, 2 * kH - 0.001f, 0.05f}, 4, {0, -1, 0}},
        {"stacked near the rim", {0.45f, 2 * kH - 0.001f, 0}, 4, {0, -1, 0}},
        {"side by side", {2 * kR - 0.001f, 0, 0}, 1, {-1, 0, 0}},
    };
    for (const Pair& c : cases) {
        SCOPED_TRACE(c.name);
        Manifold m;
        ASSERT_TRUE(CylinderCylinder(Coin(Pose(base)), Coin(Pose(base + c.offset)), kReach, Feature::None, m));
        EXPECT_EQ(m.count, c.points);
        EXPECT_LT((m.normalOnB - c.normal).length(), 1e-3f);
        for (int i = 0; i < m.count; ++i) {
            const Point& p = m.points[i];
            EXPECT_NEAR(p.distance, -0.001f, 3e-4f);
            // Every point lies on both discs' shadows: within a radius of each axis.
            for (const btVector3& centre : {base, base + c.offset}) {
                btVector3 across = p.onA - centre;
                across.setY(0);
                EXPECT_LE(across.length(), kR + 1e-3f);
            }
        }
        if (c.points == 4) {
            // The lens two offset discs share is covered from tip to tip.
            btScalar overlap = 2 * kR - c.offset.length();
            EXPECT_GE(Spread(m), std::min(overlap, 2 * kR) * 0.9f);
        }
    }
}

TEST(CylinderContactsTest, NothingTouchesBeyondTheReach) {
    Manifold m;
    EXPECT_FALSE(CylinderBox(Coin(Pose({0, kH + 0.003f, 0})), kTable, kReach, Feature::None, m));
    EXPECT_EQ(m.count, 0);
    EXPECT_FALSE(CylinderCylinder(Coin(Pose({0, kH, 0})), Coin(Pose({2 * kR + 0.003f, kH, 0})), kReach, Feature::None, m));
    EXPECT_FALSE(CylinderCylinder(Coin(Pose({0, kH, 0})), Coin(Pose({0.1f, 3 * kH + 0.003f, 0})), kReach, Feature::None, m));
    // Diagonally past another coin's rim: the discs' shadows overlap, the coins do not.
    EXPECT_FALSE(CylinderCylinder(Coin(Pose({0, kH, 0})), Coin(Pose({0.37f, 3 * kH + 0.003f, 0.37f})), kReach,
                                  Feature::None, m));
}

}  // namespace
