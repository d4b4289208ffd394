/*
 * Exercises the scene's objects and components: the order of lifecycle calls, activation, deferred
 * destruction, lookup by path, copying, prefabs, the component registry, world transforms and
 * scene loading. Most tests build a small tree, run frames by hand and compare a shared event list
 * that the components write to. A frame here is the update pass, the late update pass and then the
 * flush of destroyed objects. Scene state is static, so the fixture resets it before and after a
 * test.
 */
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Tests clear it again after their setup when only the later calls matter.
std::vector<std::string> gEvents;

// Records its lifecycle calls as "<name>.<call>".
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    std::string label = "p";
    int hits = 0;
    // A missing label keeps the current one, but missing hits are set to 0 whatever the component
    // held before.
    void Load(const nlohmann::json& j) override { label = j.value("label", label); hits = j.value("hits", 0); }
    void Save(nlohmann::json& j) const override { j["label"] = label; j["hits"] = hits; }
    void Awake() override { gEvents.push_back(label + ".awake"); }
    void OnEnable() override { gEvents.push_back(label + ".enable"); }
    void Start() override { gEvents.push_back(label + ".start"); }
    void Update() override { gEvents.push_back(label + ".update"); }
    void LateUpdate() override { gEvents.push_back(label + ".late"); }
    void OnDisable() override { gEvents.push_back(label + ".disable"); }
    void OnDestroy() override { gEvents.push_back(label + ".destroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        gEvents.clear();
        // Makes the type known to the registry, so that a prefab entry of type "Probe" can be
        // turned into a component.
        ComponentRegistry::Register<Probe>();
    }
    void TearDown() override { Scene::Reset(); }
    // The flush comes last, so an object marked for destruction before or during the frame still
    // gets its updates in it.
    static void Frame() {
        Scene::RunUpdate();
        Scene::RunLateUpdate();
        Scene::FlushDestroyed();
    }
    // On an active object Awake and OnEnable have already run when the label is set, so they are
    // recorded as "p.awake" and "p.enable". Later calls carry the given label.
    static Probe* AddProbe(GameObject* o, const std::string& label) {
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    }
};

}  // namespace

TEST_F(SceneTest, LifecycleRunsInOrderAndUpdatesFollowCreationOrder) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    // Awake runs inside AddComponent, before the label is set: label the order by object instead.
    gEvents.clear();
    // The components are added in the reverse order of their objects. The expected list has b
    // before a throughout, so it is the creation of the component that decides, not that of the
    // object. It also shows that one pass finishes before the next begins: both starts, both
    // updates, then both late updates.
    AddProbe(b, "b");
    AddProbe(a, "a");
    gEvents.clear();
    Frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"b.start", "a.start", "b.update", "a.update", "b.late", "a.late"}));
}

// Frame callbacks declared at different levels: only a class (or a base below Component) that
// overrides a callback is called for it.
class Ticker : public Component {
public:
    std::string label;
    void Update() override { gEvents.push_back(label + ".update"); }
};
// Overrides nothing itself; it has to be recognised as an update caller through the Update it
// inherits.
class DerivedTicker : public Ticker {
    ENGINE_COMPONENT(DerivedTicker)
};
class LateOnly : public Component {
    ENGINE_COMPONENT(LateOnly)
public:
    void LateUpdate() override { gEvents.push_back("late-only.late"); }
};
class Quiet : public Component {
    ENGINE_COMPONENT(Quiet)
};

TEST_F(SceneTest, OnlyComponentsThatOverrideAFrameCallbackAreCalledForIt) {
    auto* o = GameObject::Create("O");
    // These override no frame callback, so fifty of them must leave both counts below at 2.
    for (int i = 0; i < 50; ++i) o->AddComponent<Quiet>();
    o->AddComponent<LateOnly>();
    AddProbe(o, "probe");
    o->AddComponent<DerivedTicker>()->label = "derived";
    const Scene::FrameCallers callers = Scene::FrameCallerCounts();
    EXPECT_EQ(callers.updates, 2u);      // the probe and the ticker through its base
    EXPECT_EQ(callers.lateUpdates, 2u);  // the probe and the late-only one
    gEvents.clear();
    Frame();
    // The late-only component was added before the probe, so it comes first in the late pass.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"probe.start", "probe.update", "derived.update", "late-only.late",
                                                  "probe.late"}));

    // A disabled component is not called; a destroyed one leaves the lists.
    o->GetComponent<LateOnly>()->SetEnabled(false);
    GameObject* gone = GameObject::Create("Gone");
    AddProbe(gone, "gone");
    // Lets the new probe start and be updated once, so that it is really in the lists before it is
    // destroyed.
    Frame();
    GameObject::Destroy(gone);
    // The flush at the end of this frame removes the probe; the frame that is compared comes after
    // it.
    Frame();
    gEvents.clear();
    Frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"probe.update", "derived.update", "probe.late"}));
    EXPECT_EQ(Scene::FrameCallerCounts().updates, 2u);
}

TEST_F(SceneTest, AComponentThatStopsUpdatingKeepsItsOtherCallbacksUntilItUpdatesAgain) {
    auto* o = GameObject::Create("O");
    Probe* p = AddProbe(o, "p");
    Frame();
    // Holds back LateUpdate as well as Update: the two frames that follow record neither.
    // OnDisable and OnEnable still arrive when the object is switched off and on.
    p->SetUpdating(false);
    // updatesDue counts the components that would be called now, while updates counts the known
    // ones whether or not they are called.
    EXPECT_EQ(Scene::FrameCallerCounts().updatesDue, 0u);
    gEvents.clear();
    Frame();
    o->SetActive(false);
    o->SetActive(true);
    Frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.disable", "p.enable"}));
    EXPECT_EQ(Scene::FrameCallerCounts().updates, 1u);  // still known, just not called

    p->SetUpdating(true);
    gEvents.clear();
    Frame();
    // No second "p.start": resuming updates does not start the component again.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.update", "p.late"}));
    // Inactive and not yet started components are not called either.
    o->SetActive(false);
    AddProbe(GameObject::Create("Fresh"), "fresh");
    // One probe is started but inactive, the other is active but has had no start pass, so neither
    // is due.
    EXPECT_EQ(Scene::FrameCallerCounts().updatesDue, 0u);
    EXPECT_EQ(Scene::FrameCallerCounts().lateUpdatesDue, 0u);
}

// Runs an action in its Start and in its Update, and records both as Probe does.
class Starter : public Component {
    ENGINE_COMPONENT(Starter)
public:
    std::string label;
    std::function<void()> onStart, onUpdate;
    void Start() override {
        gEvents.push_back(label + ".start");
        // Calling an empty std::function throws, and the tests set at most one of the two actions.
        if (onStart) onStart();
    }
    void Update() override {
        gEvents.push_back(label + ".update");
        if (onUpdate) onUpdate();
    }
};

// One start pass in creation order: a component enabled during it starts in it when its turn is
// still to come; one whose turn has passed, or one made during the pass, starts in the next frame.
TEST_F(SceneTest, StartsRunInCreationOrderAndThoseEnabledDuringThePassWaitWhenTheirTurnHasPassed) {
    auto* early = GameObject::Create("Early");
    auto* earlyStarter = early->AddComponent<Starter>();
    earlyStarter->label = "early";
    // Disabled only after it was added, so it keeps its place ahead of the trigger in creation
    // order.
    earlyStarter->SetEnabled(false);
    auto* trigger = GameObject::Create("Trigger")->AddComponent<Starter>();
    trigger->label = "trigger";
    auto* late = GameObject::Create("Late");
    late->SetActive(false);
    late->AddComponent<Starter>()->label = "late";
    trigger->onStart = [&] {
        // The start pass has reached the trigger, which stands after this one, so its turn is over
        // and it starts in the next frame.
        earlyStarter->SetEnabled(true);
        // Stands after the trigger, so the pass still comes to it and it starts in this frame.
        late->SetActive(true);
        GameObject::Create("Made")->AddComponent<Starter>()->label = "made";
    };
    Frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"trigger.start", "late.start", "trigger.update", "late.update"}));
    gEvents.clear();
    Frame();
    // Although "early" started a frame later than the trigger, it is updated before it: updates
    // follow creation order, not the order of the starts.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"early.start", "made.start", "early.update", "trigger.update",
                                                  "late.update", "made.update"}));
}

// A started component woken during the update pass by one before it is updated in the same pass.
TEST_F(SceneTest, AComponentActivatedDuringTheUpdatePassIsCalledWhenItsTurnIsStillToCome) {
    auto* waker = GameObject::Create("Waker")->AddComponent<Starter>();
    waker->label = "waker";
    auto* sleeper = GameObject::Create("Sleeper");
    AddProbe(sleeper, "s");
    // Gets the probe started first. A component that had not started would need a start pass
    // before its first update, and the pass of the waking frame is already over when the waker
    // acts.
    Frame();
    sleeper->SetActive(false);
    // The sleeper was created after the waker, so the running update pass has not reached it yet
    // and calls it in the same frame.
    waker->onUpdate = [&] { sleeper->SetActive(true); };
    gEvents.clear();
    Frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"waker.update", "s.enable", "s.update", "s.late"}));
}

TEST_F(SceneTest, DeactivationDisablesSubtreeAndReactivationDoesNotAwakeTwice) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    auto* p = AddProbe(child, "c");
    Frame();
    gEvents.clear();
    // Switching off the parent is enough to disable the child's component; the child's own active
    // flag is not touched.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(p->isActiveAndEnabled());
    Frame();  // no update while inactive
    parent->SetActive(true);
    // Neither "c.awake" nor "c.start" appears a second time, and the frame run while inactive
    // added nothing.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectAwakesOnFirstActivation) {
    auto* o = GameObject::Create("Sleeper");
    o->SetActive(false);
    // Adding to an inactive object runs no callback yet; Awake is put off until the object is
    // activated.
    o->AddComponent<Probe>();  // label "p"
    EXPECT_TRUE(gEvents.empty());
    o->SetActive(true);
    // There is no "p.start" because starting belongs to the update pass, and no frame has been
    // run.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.awake", "p.enable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    AddProbe(child, "c");
    // Taken before the destruction: after the flush the child pointer can no longer be used, but
    // the id can still be asked about.
    uint64_t childId = child->id();
    ObjectRef ref(child);
    Frame();
    gEvents.clear();

    // Marks the root, and the child goes with it: a reference to the child turns false at once as
    // well.
    GameObject::Destroy(root);
    EXPECT_TRUE(Scene::IsAlive(childId));  // still there within the frame
    EXPECT_FALSE(ref);                      // but no longer handed out
    EXPECT_EQ(Scene::Find("Root"), nullptr);
    // The passes are called one by one here, so the state between marking and flushing can be
    // checked.
    Scene::RunUpdate();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.update"}));
    Scene::FlushDestroyed();
    EXPECT_FALSE(Scene::IsAlive(childId));
    // Destroying an enabled component disables it first, so OnDisable precedes OnDestroy.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.update", "c.disable", "c.destroy"}));
    EXPECT_TRUE(Scene::Roots().empty());
}

class Chain : public Component {
    ENGINE_COMPONENT(Chain)
public:
    GameObject* next = nullptr;
    void OnDestroy() override {
        // Called while a flush is under way, so the new object joins the destruction that is being
        // worked off.
        if (next) GameObject::Destroy(next);
    }
};

TEST_F(SceneTest, DestroyCallbacksThatDestroyMoreAreFlushedInTheSameFrame) {
    auto* first = GameObject::Create("First");
    auto* second = GameObject::Create("Second");
    first->AddComponent<Chain>()->next = second;
    GameObject::Destroy(first);
    // A single flush has to remove both: "Second" is marked only when the OnDestroy of "First"
    // runs. If the flush handled just the objects marked at its beginning, a root would be left.
    Scene::FlushDestroyed();
    EXPECT_TRUE(Scene::Roots().empty());
}

TEST_F(SceneTest, FindBySlashPath) {
    auto* ui = GameObject::Create("UIRoot");
    auto* main = GameObject::Create("Main", ui);
    auto* button = GameObject::Create("ClaimButton", main);
    auto* label = GameObject::Create("Claim", button);
    button->SetActive(false);  // inactive objects are still found

    struct Case {
        const char* path;
        GameObject* expected;
    };
    // A path starts at a root, with or without a leading slash. "Main" alone is therefore not
    // found, since it is a child, and a path that goes on below the last object gives null instead
    // of its deepest match.
    for (const Case& c : std::vector<Case>{{"UIRoot", ui},
                                           {"UIRoot/Main", main},
                                           {"UIRoot/Main/ClaimButton/Claim", label},
                                           {"/UIRoot/Main/ClaimButton", button},
                                           {"UIRoot/Main/Missing", nullptr},
                                           {"Main", nullptr},
                                           {"UIRoot/Main/ClaimButton/Claim/Deeper", nullptr}})
        EXPECT_EQ(Scene::Find(c.path), c.expected) << c.path;
    // Called on an object, the path is relative to it and leaves out its own name.
    EXPECT_EQ(ui->Find("Main/ClaimButton"), button);
    EXPECT_EQ(label->Path(), "UIRoot/Main/ClaimButton/Claim");
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndItsComponentsIndependently) {
    auto* original = GameObject::Create("Coin");
    original->transform().localPosition = {1, 2, 3};
    original->SetTag("coin");
    AddProbe(GameObject::Create("Face", original), "face")->hits = 7;
    auto* holder = GameObject::Create("Holder");

    // The second argument is the parent of the copy, which need not be the parent of the original.
    GameObject* copy = GameObject::Instantiate(*original, holder);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->tag(), "coin");
    EXPECT_EQ(copy->transform().localPosition, Vec3(1, 2, 3));
    auto* face = copy->Find("Face");
    ASSERT_NE(face, nullptr);
    auto* probe = face->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->hits, 7);
    EXPECT_EQ(probe->gameObject(), face);  // the copy is owned by the copy, not the original
    // Changes the copy only; if the two trees shared the component, the original would now show 1
    // instead of 7.
    probe->hits = 1;
    EXPECT_EQ(original->Find("Face")->GetComponent<Probe>()->hits, 7);
}

TEST_F(SceneTest, PrefabRoundTripKeepsTreeLayoutAndFields) {
    // The "rect" entry is what gives the panel a rect transform. The tree also covers an inactive
    // child, a rotation and a disabled component, so that states other than the defaults have to
    // survive the round trip.
    nlohmann::json tree = {
        {"name", "Panel"},
        {"layer", 5},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, -40}}}},
        {"components", {{{"type", "Probe"}, {"label", "panel"}, {"hits", 3}}}},
        {"children",
         {{{"name", "Title"}, {"active", false}, {"transform", {{"position", {0, 10, 0}}, {"rotation", {0, 0, 90}}}}},
          {{"name", "Body"}, {"components", {{{"type", "Probe"}, {"label", "body"}, {"enabled", false}}}}}}}};

    GameObject* panel = Prefab::FromJson(tree);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layer(), 5);
    ASSERT_NE(panel->rectTransform(), nullptr);
    EXPECT_EQ(panel->rectTransform()->sizeDelta, Vec2(-20, -40));
    EXPECT_FALSE(panel->Find("Title")->activeSelf());
    EXPECT_FALSE(panel->Find("Body")->GetComponent<Probe>()->enabled());
    // The disabled probe woke (Awake runs on active objects) but was not enabled.
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "body.enable"), 0);

    nlohmann::json saved = Prefab::ToJson(*panel);
    GameObject* again = Prefab::FromJson(saved);
    nlohmann::json savedAgain = Prefab::ToJson(*again);
    // Compares two saved forms, not the tree written above: that one leaves out values a save
    // fills in, such as the hits of "Body", which load as 0 and are then written.
    EXPECT_EQ(saved, savedAgain);
    EXPECT_EQ(again->GetComponent<Probe>()->hits, 3);
    EXPECT_NEAR(again->Find("Title")->transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(SceneTest, PrefabSkipsUnknownComponentsAndBadMembersWithALogLine) {
    LogCapture logs;
    // Holds three separate faults: a position with two numbers instead of three, a component of an
    // unknown type and one without a type. The object is still created, with the default position
    // and no components.
    nlohmann::json tree = {{"name", "Broken"},
                           {"transform", {{"position", {1, 2}}}},
                           {"components", {{{"type", "NoSuchWidget"}}, {{"label", "no type"}}}}};
    GameObject* o = Prefab::FromJson(tree);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->components().empty());
    EXPECT_EQ(o->transform().localPosition, Vec3(0));
    EXPECT_TRUE(logs.Contains("NoSuchWidget"));
    EXPECT_TRUE(logs.Contains("position"));
}

// Two modules sharing a component type, or one set up again: the first factory stays.
class SharedProbe : public Probe {
    ENGINE_COMPONENT(SharedProbe)
};

TEST_F(SceneTest, RegisterOnceAddsAMissingFactoryAndKeepsOneAlreadyThere) {
    // The registry is shared by the tests, so this holds only as long as nothing else registers
    // SharedProbe earlier in the same run.
    ASSERT_FALSE(ComponentRegistry::Has(SharedProbe::kTypeName));
    ComponentRegistry::RegisterOnce<SharedProbe>();
    ASSERT_NE(ComponentRegistry::Create(SharedProbe::kTypeName), nullptr);

    // A plain Register replaces the factory already there. The label marks objects made by this
    // one, as a SharedProbe made the default way has the label "p".
    ComponentRegistry::Register(SharedProbe::kTypeName, [] {
        auto probe = std::make_unique<SharedProbe>();
        probe->label = "first";
        return probe;
    });
    // Must leave the labelled factory in place; replacing it would bring the label back to "p".
    ComponentRegistry::RegisterOnce<SharedProbe>();
    auto made = ComponentRegistry::Create(SharedProbe::kTypeName);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<SharedProbe&>(*made).label, "first");
}

TEST_F(SceneTest, WorldTransformFollowsParents) {
    auto* parent = GameObject::Create("Parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 2};
    auto* child = GameObject::Create("Child", parent);
    child->transform().localPosition = {1, 0, 0};
    // The parent's scale applies to the local position before its own position is added: 10 + 2 *
    // 1 = 12.
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-5f);
    child->transform().SetPosition({0, 0, 0});
    // SetPosition takes a world position and works back through the parent: (0 - 10) / 2 = -5.
    EXPECT_NEAR(child->transform().localPosition.x, -5.0f, 1e-5f);
}

TEST_F(SceneTest, LoadSceneKeepsPersistentRootsOnly) {
    auto* keeper = GameObject::Create("MainController");
    // Marks this root to survive a scene load; "OldTable" has no such mark and goes.
    keeper->DontDestroyOnLoad();
    GameObject::Create("OldTable");
    // A scene is registered as a function that builds its objects, and loading it by name runs
    // that function.
    Scene::RegisterScene("Game", [] { GameObject::Create("Table"); });
    EXPECT_TRUE(Scene::LoadScene("Game"));
    Scene::FlushDestroyed();
    EXPECT_NE(Scene::Find("MainController"), nullptr);
    EXPECT_NE(Scene::Find("Table"), nullptr);
    EXPECT_EQ(Scene::Find("OldTable"), nullptr);
    LogCapture logs;
    // An unknown name makes the load return false and log the name that was asked for.
    EXPECT_FALSE(Scene::LoadScene("Nowhere"));
    EXPECT_TRUE(logs.Contains("Nowhere"));
}
