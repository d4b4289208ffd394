#include "GameRun.h"

#include "app/Harness.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameData.h"
#include "game/MainController.h"
#include "game/table/GameManager.h"
#include "game/table/TableItemManager.h"
#include "support/FirstStart.h"

#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace physics_bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh data folder for one boot, removed afterwards.
class Scratch {
public:
    Scratch() : path_(fs::temp_directory_path() / ("bench_physics_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The game booted headless and run until the table takes taps, with tokens to spare. Seeded, on a
// fixed clock, with nothing answering the configuration request: every run is the same run.
std::unique_ptr<Harness> BootTable(const Scratch& dir) {
    HarnessOptions o;
    o.dataDir = dir.path() / "data";
    o.seed = 17;
    o.clockStart = engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0);
    o.configUrl = "http://127.0.0.1:9/config";
    auto game = std::make_unique<Harness>(o);
    if (!game->Boot()) {
        std::fprintf(stderr, "bench_physics: the game did not boot: %s\n", game->Error().c_str());
        return nullptr;
    }
    game->Frames(1);
    if (GameData* data = MainController::UserData(); data && !data->GroupId) data->GroupId = "A";
    support::PastFirstStartScreens();  // a returning player: no introduction over the table
    MainController::InitOk = true;  // load at full speed, whenever the configuration check ends
    for (int i = 0; i < 1200; ++i) {
        if (auto* gm = GameManager::Existing(); gm && gm->canClick) break;
        game->Frames(1);
    }
    game->Reward("GameCard", 100000);
    return game;
}

int ItemsOnTable() {
    TableItemManager* items = TableItemManager::Existing();
    return items ? static_cast<int>(items->ItemCount()) : 0;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Adds why each awake moving body of the world is awake now to `why`.
void CountAwakeReasons(const engine::PhysicsWorld& physics, PlayFigures::AwakeReasons& why) {
    btDiscreteDynamicsWorld& world = *physics.bulletWorld();
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    // Between steps the dispatcher still lists last step's predictive contacts, some of bodies
    // taken out of the world since: only manifolds between bodies of the world count.
    std::unordered_set<const btCollisionObject*> inWorld;
    for (int i = 0; i < objects.size(); ++i) inWorld.insert(objects[i]);
    std::unordered_map<const btCollisionObject*, int> touches, pushes;
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0 || !inWorld.count(m->getBody0()) || !inWorld.count(m->getBody1())) continue;
        for (auto [self, other] : {std::pair{m->getBody0(), m->getBody1()}, std::pair{m->getBody1(), m->getBody0()}}) {
            ++touches[self];
            if (other->isKinematicObject() && other->isActive()) ++pushes[self];
        }
    }
    const engine::PhysicsSettings& s = physics.settings();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const btRigidBody* body = btRigidBody::upcast(o);
        if (!body || body->isStaticOrKinematicObject() || !body->isActive() || !body->hasContactResponse()) continue;
        const float speed = body->getLinearVelocity().length();
        const float spin = body->getAngularVelocity().length();
        if (!touches.count(o)) why.falling += 1;
        else if (pushes.count(o)) why.pushed += 1;
        else if (speed > s.wakeSpeed) why.fast += 1;
        else if (speed > s.sleepLinearThreshold || spin > s.sleepAngularThreshold) why.moving += 1;
        else why.waiting += 1;
    }
}

}  // namespace

FrameFigures MeasureGameFrame(int coins) {
    Scratch dir;
    auto game = BootTable(dir);
    if (!game) return {};
    // Coins of every kind dropped over the whole table, a few dozen a frame.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int dropped = 0; dropped < coins;) {
        for (int k = 0; k < 40 && dropped < coins; ++k, ++dropped)
            game->Spawn("Coin", 1 + dropped % 14, 0.05f + 0.9f * unit(rng), 0.05f + 0.9f * unit(rng));
        game->Frames(6);
    }
    // A second to land; left longer, the pusher spills most of them (500 dropped leave about 200).
    game->Advance(1.0);

    FrameFigures f;
    const int frames = 600;
    double total = 0.0;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        game->Frames(1);
        total += Seconds(Clock::now() - t0);
        f.coinsOnTable += ItemsOnTable();
    }
    f.msPerFrame = total * 1000.0 / frames;
    f.coinsOnTable /= frames;
    return f;
}

PlayFigures MeasureHeadlessPlay(double seconds) {
    Scratch dir;
    auto game = BootTable(dir);
    if (!game) return {};
    PlayFigures f;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const long long firstStep = world.StepCount();
    const int dropsBefore = MainController::UserData()->CreatCoinCount;
    // The player bot: two taps a second on the table, and the panels the prizes open answered (a
    // scratch card scratched, a reward claimed) so that play goes on as it does for a player.
    // The first minute in looks of a tenth of a second, the bot's own pace, counting the bodies
    // awake after each; the rest in one go.
    constexpr double kLook = 0.1, kFirstMinute = 60.0;
    auto t0 = Clock::now();
    const std::clock_t cpu0 = std::clock();
    double played = 0.0;
    for (; played < std::min(kFirstMinute, seconds) - 1e-9; played += kLook) {
        game->Play(kLook);
        f.awakePerLook.push_back(world.AwakeBodyCount());
        CountAwakeReasons(world, f.awakeWhy);
    }
    f.bodies = world.BodyCount();
    if (seconds > played) game->Play(seconds - played);
    f.wallSeconds = Seconds(Clock::now() - t0);
    f.cpuSeconds = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    f.simulatedSeconds = seconds;
    f.steps = static_cast<int>(world.StepCount() - firstStep);
    f.itemsOnTable = ItemsOnTable();  // at the end
    f.drops = MainController::UserData()->CreatCoinCount - dropsBefore;
    return f;
}

}  // namespace physics_bench
