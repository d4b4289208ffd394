/*
 * Exercises the two singleton bases. Singleton builds a plain object on the first Instance() call,
 * once even when threads race for it, and builds a new one after ResetAllSingletons. MonoSingleton
 * first looks for a component in the scene, creates an object for it when there is none, and
 * returns null once the application is quitting.
 */
#include "CoreWorld.h"

#include "game/core/MonoSingleton.h"
#include "game/core/Singleton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

class SlowService : public Singleton<SlowService> {
public:
    // Atomic because several threads would run the constructor at once if the guard failed, and
    // that is the case this counter has to catch.
    static inline std::atomic<int> made{0};
    SlowService() {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the race window
    }
    int value = 0;
};

class Table : public MonoSingleton<Table> {
    ENGINE_COMPONENT(Table)
};

class SingletonTest : public CoreWorld {};

TEST_F(SingletonTest, ConcurrentFirstCallsShareOneInstance) {
    // The counter is static and outlives the instances, so it is cleared before counting.
    SlowService::made = 0;
    std::vector<std::thread> threads;
    std::vector<SlowService*> seen(8, nullptr);
    // Each thread writes its own slot of a vector that is already full size, so no lock is needed.
    // The index is captured by value because the loop goes on changing it.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &SlowService::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(SlowService::made, 1);
    for (SlowService* s : seen) EXPECT_EQ(s, seen[0]);
}

TEST_F(SingletonTest, ResettingGivesAFreshInstance) {
    SlowService::Instance().value = 5;
    ResetAllSingletons();
    EXPECT_FALSE(SlowService::HasInstance());
    EXPECT_EQ(SlowService::Instance().value, 0);
}

TEST_F(SingletonTest, MonoSingletonTakesTheComponentInTheScene) {
    auto* placed = engine::GameObject::Create("Game")->AddComponent<Table>();
    EXPECT_EQ(Table::Instance(), placed);
    EXPECT_EQ(engine::Scene::Roots().size(), 1u) << "nothing created";
}

TEST_F(SingletonTest, MonoSingletonCreatesAKeptObjectWhenThereIsNone) {
    Table* made = Table::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) Table");
    EXPECT_TRUE(made->gameObject()->dontDestroyOnLoad());
    EXPECT_EQ(Table::Instance(), made);

    // From here on made points to a destroyed component. The check counts scene roots instead of
    // comparing addresses, since a new object may be given the old address.
    engine::GameObject::DestroyImmediate(made->gameObject());
    Table* again = Table::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(engine::Scene::Roots().size(), 1u) << "a destroyed instance is replaced, not kept";
}

TEST_F(SingletonTest, ALocalMonoSingletonIsNotKeptAcrossSceneLoads) {
    // Set before the first Instance() call, because the object is created inside that call.
    Table::isGolbal = false;
    EXPECT_FALSE(Table::Instance()->gameObject()->dontDestroyOnLoad());
}

TEST_F(SingletonTest, MoreThanOneInTheSceneIsWarnedAboutAndTheFirstStays) {
    auto* first = engine::GameObject::Create("A")->AddComponent<Table>();
    engine::GameObject::Create("B")->AddComponent<Table>();
    engine::LogCapture logs;
    EXPECT_EQ(Table::Instance(), first);
    EXPECT_TRUE(logs.Contains("[Singleton] Table should never be more than 1 in scene!"));
}

TEST_F(SingletonTest, DuringQuitAMonoSingletonIsNoneAndNothingIsCreated) {
    Table::Instance();
    engine::Scene::BroadcastQuit();
    EXPECT_TRUE(Table::ApplicationIsQuitting);
    // Empties the scene but leaves the quitting flag set. It is the flag, then, and not a leftover
    // object, that makes Instance() return null here.
    engine::Scene::Reset();
    engine::LogCapture logs;
    EXPECT_EQ(Table::Instance(), nullptr);
    EXPECT_TRUE(engine::Scene::Roots().empty());
    EXPECT_TRUE(logs.Contains("already destroyed on application quit. Won't create again - returning null."));
}

}  // namespace
