// GetComponent finds a component by its own class, by a base class and by an interface it mixes in
// (a part that starts elsewhere in each class), gives the same answers when asked again (from its
// tables), and passes over components that are none of these.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct Listener {
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
    int padding[3] = {};
};

class Base : public Component {
    ENGINE_COMPONENT(Base)
public:
    int base = 1;
};

class Derived : public Base, public Listener {
    ENGINE_COMPONENT(Derived)
public:
    int Heard() const override { return 7; }
};

class Other : public Component, public Listener {
    ENGINE_COMPONENT(Other)
public:
    int Heard() const override { return 9; }
};

TEST(ComponentCastTest, FindsByOwnClassBaseAndMixedInInterface) {
    Scene::Reset();
    GameObject* plain = GameObject::Create("Plain");
    Base* base = plain->AddComponent<Base>();
    GameObject* both = GameObject::Create("Both");
    Other* other = both->AddComponent<Other>();
    Derived* derived = both->AddComponent<Derived>();
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(testing::Message() << "ask " << ask + 1);
        EXPECT_EQ(plain->GetComponent<Base>(), base);
        EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Listener>(), nullptr);
        EXPECT_EQ(both->GetComponent<Base>(), static_cast<Base*>(derived));
        EXPECT_EQ(both->GetComponent<Derived>(), derived);
        Listener* first = both->GetComponent<Listener>();
        EXPECT_EQ(first, static_cast<Listener*>(other));
        std::vector<Listener*> all;
        both->GetComponentsInChildren(all);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0]->Heard(), 9);
        EXPECT_EQ(all[1], static_cast<Listener*>(derived));
        EXPECT_EQ(all[1]->Heard(), 7);
    }
    Scene::Reset();
}

}  // namespace
