#pragma once
// The game's table twice, for the physics figures: through our PhysicsWorld (components, callbacks,
// our contacts and sleeping) and as a plain Bullet world with default btCylinderShape coins (default
// collision configuration, broadphase, solver, margins and sleeping, one step per fixed step).
//
// The table is the table prefab's: the board, side walls, back wall and collector tray, and the
// pusher plate sweeping its normal clip (z 4.4 -> 2.8 -> 4.4 in 4 s). The coin is the game's: a
// 0.1 x 0.03 cylinder at scale 2.6 (0.26 m across the radius, 0.078 m thick), 1 kg, friction 0.4,
// angular drag 0.8. Both worlds get the same coins in the same places: loose layers over the board
// in front of the plate, each layer a staggered carpet shifted against the one below, each coin
// nudged and tipped a little, the way a played table packs them.
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace physics_bench {

constexpr float kStep = 1.0f / 50.0f;

struct Place {
    engine::Vec3 position;
    engine::Quat rotation;
};
std::vector<Place> CoinPlaces(int count);

// What a world reports after a step.
struct StepFigures {
    int awake = 0;
    int offTheEdge = 0;  // coins below the board in front of it (pushed over the front edge)
};

class TableWorld {
public:
    virtual ~TableWorld() = default;
    // One fixed step; the plate at its place in the clip `pushStep` steps in (or still at the back).
    virtual void Step(bool pushing, int pushStep) = 0;
    virtual StepFigures Figures() const = 0;
};

// Our world: the engine's PhysicsWorld with coin objects carrying what the game's table item does
// every frame (hears contacts, fades the drop damping, copies its pose). Only one may exist at a
// time (the world and the scene are process-wide).
std::unique_ptr<TableWorld> MakeOurTable(const std::vector<Place>& coins);
std::unique_ptr<TableWorld> MakePlainTable(const std::vector<Place>& coins);

// Runs the update of every component once, as the frame does after its fixed steps.
void UpdateOurComponents(float frameSeconds);

}  // namespace physics_bench
