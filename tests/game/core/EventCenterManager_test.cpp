/*
 * Exercises the event centre from registration to dispatch, with short strings in a shared list as
 * the evidence of who ran and when. A test registers handlers under the address of a listener
 * object, sends an event of some class, and compares the recorded names with the expected order.
 * The cases cover what happens when registrations change in the middle of a dispatch, when a
 * handler sends or throws, and when nobody listens. The fixture builds on CoreWorld, which resets
 * the singletons before and after a test.
 */
#include "CoreWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An event that counts its own constructions.
struct CountedEvent {
    // Shared by the whole program, so a test that reads it has to zero it first. Copies go
    // uncounted, because the implicit copy constructor does not touch it.
    static inline int made = 0;
    CountedEvent() { ++made; }
    int Value = 0;
};

class EventCenterTest : public CoreWorld {
protected:
    std::vector<std::string> heard;
    // Their addresses are the listener identities; the values are not read.
    int a = 0, b = 0, c = 0;  // listener objects

    // The stored handler keeps a pointer to the fixture, so it must not be called once the test
    // object is gone.
    template <class T>
    void Listen(const void* who, std::string name) {
        EventCenterManager::Register<T>(who, [this, name](const T&) { heard.push_back(name); });
    }
};

TEST_F(EventCenterTest, HandlersRunInRegistrationOrderWithThePayload) {
    int total = 0;
    EventCenterManager::Register<UpdateCashEvent>(&a, [&](const UpdateCashEvent& e) { total += e.AddValue; heard.push_back("a"); });
    EventCenterManager::Register<UpdateCashEvent>(&b, [&](const UpdateCashEvent& e) { total += e.AddValue * 10; heard.push_back("b"); });
    EventCenterManager::Send(UpdateCashEvent{.AnimDur = 1.0f, .BeginValue = 0, .AddValue = 3});
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    // 3 from the first handler plus 3 * 10 from the second. The sum would be the same in either
    // order, so the order rests on the list above.
    EXPECT_EQ(total, 33);
}

TEST_F(EventCenterTest, AListenerKeepsItsFirstHandlerUntilItUnregisters) {
    Listen<NewDayEvent>(&a, "first");
    // The same listener and the same event class as the line before: this registration is ignored,
    // it neither replaces the first handler nor runs beside it.
    Listen<NewDayEvent>(&a, "second");
    EventCenterManager::Send<NewDayEvent>();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    EventCenterManager::UnRegister<NewDayEvent>(&a);
    Listen<NewDayEvent>(&a, "again");
    heard.clear();
    EventCenterManager::Send<NewDayEvent>();
    EXPECT_EQ(heard, std::vector<std::string>{"again"});
}

TEST_F(EventCenterTest, EachClassIsItsOwnChannel) {
    ExtendsUtil::RegisterEvent<NewDayEvent>(&a, [this](const NewDayEvent&) { heard.push_back("day"); });
    ExtendsUtil::RegisterEvent<ChangeFragmentsEvent>(&a, [this](const ChangeFragmentsEvent&) { heard.push_back("frag"); });
    // Takes away one class for this listener; its handler for the other class has to survive,
    // although both were registered under the same address.
    ExtendsUtil::UnRegisterEvent<NewDayEvent>(&a);
    EventCenterManager::Send<NewDayEvent>();
    EventCenterManager::Send<ChangeFragmentsEvent>();
    EXPECT_EQ(heard, std::vector<std::string>{"frag"});
}

TEST_F(EventCenterTest, TheHandlerListIsFixedWhenADispatchBegins) {
    // a unregisters itself and b; c registers d. This dispatch still runs a, b, c; the next runs c, d.
    int d = 0;
    EventCenterManager::Register<SlotNumChangeEvent>(&a, [&](const SlotNumChangeEvent&) {
        heard.push_back("a");
        EventCenterManager::UnRegister<SlotNumChangeEvent>(&a);
        // By now the handler has removed itself, yet it still reads its captures to reach b, so
        // the running closure must outlive its own registration.
        EventCenterManager::UnRegister<SlotNumChangeEvent>(&b);
    });
    Listen<SlotNumChangeEvent>(&b, "b");
    EventCenterManager::Register<SlotNumChangeEvent>(&c, [&](const SlotNumChangeEvent&) {
        heard.push_back("c");
        Listen<SlotNumChangeEvent>(&d, "d");
    });
    EventCenterManager::Send<SlotNumChangeEvent>();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    heard.clear();
    // c tries to register d a second time here; d is already a listener, so the list stays at c,
    // d.
    EventCenterManager::Send<SlotNumChangeEvent>();
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "d"}));
}

TEST_F(EventCenterTest, EventsRaisedByAHandlerAreDispatchedAtOnceInsideIt) {
    EventCenterManager::Register<RealStartGameEvent>(&a, [this](const RealStartGameEvent&) {
        heard.push_back("start");
        EventCenterManager::Send<BeginWallEvent>();
        heard.push_back("start done");
    });
    Listen<BeginWallEvent>(&b, "wall");
    EventCenterManager::Send<RealStartGameEvent>();
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "wall", "start done"}));
}

TEST_F(EventCenterTest, AThrowingHandlerEndsTheDispatchAndReachesTheSender) {
    EventCenterManager::Register<LevelUpEvent>(&a, [](const LevelUpEvent&) { throw std::runtime_error("boom"); });
    Listen<LevelUpEvent>(&b, "b");
    // b was registered after the throwing handler, so the exception leaves Send before b gets its
    // turn.
    EXPECT_THROW(EventCenterManager::Send<LevelUpEvent>(), std::runtime_error);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventCenterTest, SendingWithoutListenersMakesNoInstance) {
    CountedEvent::made = 0;
    EventCenterManager::Send<CountedEvent>();
    EXPECT_EQ(CountedEvent::made, 0);

    // Registered once, then gone: the class has an (empty) entry, still no instance is made.
    EventCenterManager::Register<CountedEvent>(&a, [](const CountedEvent&) {});
    EventCenterManager::UnRegister<CountedEvent>(&a);
    EventCenterManager::Send<CountedEvent>();
    EXPECT_EQ(CountedEvent::made, 0);

    EventCenterManager::Register<CountedEvent>(&a, [this](const CountedEvent& e) { heard.push_back(std::to_string(e.Value)); });
    EventCenterManager::Send<CountedEvent>();
    // One default construction for the dispatch, made because a listener now exists.
    EXPECT_EQ(CountedEvent::made, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"0"}) << "a fresh default instance";
}

TEST_F(EventCenterTest, ClearDropsEveryRegistration) {
    Listen<NewDayEvent>(&a, "a");
    Listen<UpdateKeyEvent>(&b, "b");
    EventCenterManager::Instance().Clear();
    EventCenterManager::Send<NewDayEvent>();
    EventCenterManager::Send<UpdateKeyEvent>();
    EXPECT_TRUE(heard.empty());
    // Asking for the count of a cleared class gives 0.
    EXPECT_EQ(EventCenterManager::Instance().ListenerCount<NewDayEvent>(), 0u);
}

}  // namespace
