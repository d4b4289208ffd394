/*
 * Builds the slot's part of the game scene at run time and reports its state as JSON.
 * BuildSlotScene registers the component types, the drum mesh and the shade material first,
 * because the later steps look them up, then dresses the reels and adds the machine with its spin
 * loop, the lights, the screen and the bonus controller. A missing machine, prefab or panel layer
 * skips its own step and the rest is still built. The dump functions read the player record and
 * the live objects without changing them.
 */
#include "game/slot/SlotScene.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/slot/ChaseLights.h"
#include "game/slot/CrazyTimeController.h"
#include "game/slot/SlotCrazyUIControl.h"
#include "game/slot/SlotSpinLoop.h"
#include "game/slot/SlotUIControl.h"
#include "game/slot/SlotsItem.h"
#include "game/slot/SlotsMachine.h"
#include "game/slot/UI_CrazyAddToken.h"
#include "game/slot/UI_CrazyTimeEnd.h"
#include "game/slot/UI_RunSlotAgain.h"
#include "game/table/GameManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kMachinePath = "Table/SlotMachine";
constexpr const char* kScreenPrefab = "UI/SlotScreen";
constexpr const char* kLightsPrefab = "table/CrazyLights";
constexpr const char* kPlatePath = "Pusher/Plate";
constexpr const char* kCoverPath = "Table/SlotBox/dangban";
constexpr int kWindowCells = 3;  // cells of the strip in a reel's window

// The front of a reel's drum: an arc of the cylinder about x that carries three of the strip's 17
// cells, 1 wide and 1 high, bulging towards the viewer (-z) by its sagitta. The texture is read
// upwards from the bottom of the window (v from 0 at the bottom to 1 at the top), so a growing
// offset rolls the symbols down.
float DrumArc() { return 2.0f * std::numbers::pi_v<float> * kWindowCells / SlotsItem::kPositions; }
// Half the window's height, 0.5, is half the chord of the arc, which gives radius = 0.5 / sin(arc
// / 2). With 3 of 17 cells the arc is about 1.109 rad and the radius about 0.95, so the drum's
// edges land exactly on y = -0.5 and 0.5.
float DrumRadius() { return 0.5f / std::sin(DrumArc() / 2.0f); }
// How far the drum's middle stands in front of its window's plane.
float DrumBulge() { return DrumRadius() * (1.0f - std::cos(DrumArc() / 2.0f)); }

// Builds 13 rows of two vertices, bottom to top, joined by 12 quads. The edge rows lie in the
// window's plane at z = 0 and the middle row stands about 0.142 in front of it, at negative z.
engine::MeshData ReelDrumData() {
    constexpr int kSegments = 12;
    const float arc = DrumArc();
    const float radius = DrumRadius();
    const float edgeZ = radius * std::cos(arc / 2.0f);
    engine::MeshData m;
    for (int i = 0; i <= kSegments; ++i) {
        const float t = static_cast<float>(i) / kSegments;  // 0 at the bottom
        const float angle = -arc / 2.0f + arc * t;
        const engine::Vec3 normal{0.0f, std::sin(angle), -std::cos(angle)};
        const float y = radius * std::sin(angle);
        const float z = -(radius * std::cos(angle) - edgeZ);
        // The texture's v follows the angle, not y, so each of the three cells covers an equal
        // share of the arc and looks shorter towards the edges, as on a real drum.
        m.vertices.push_back({{-0.5f, y, z}, normal, {0.0f, t}});
        m.vertices.push_back({{0.5f, y, z}, normal, {1.0f, t}});
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        // Row i owns vertices 2i on the left and 2i + 1 on the right. For i = 1 the triangles are
        // 2, 4, 3 and 3, 4, 5, joining that row to the next one.
        const uint32_t b = i * 2;
        // Seen from -z (the front), counter-clockwise.
        m.indices.insert(m.indices.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
    }
    return m;
}

// Must run before DressReels, which finds both looks by name. Without the source material no shade
// is registered here, and the reels can still get their drums.
void RegisterSlotLooks() {
    engine::Mesh::Register("ReelDrum", engine::Mesh::Create(ReelDrumData(), "ReelDrum"));
    if (auto shade = engine::Material::Find("Table.reel_shade")) {
        // Works on a clone, so the transparent and unlit settings do not reach whatever else uses
        // the table's own material.
        auto material = shade->Clone();
        material->transparent = true;
        material->lit = false;
        engine::Material::Register("ReelShade", material);
    }
}

// Each reel takes the drum and a shade laid over its window; the slot box's cover, which closes
// the window while many spins wait, moves to stand in front of the drums.
void DressReels(engine::GameObject& machine) {
    constexpr float kGap = 0.02f;
    auto drum = engine::Mesh::Find("ReelDrum");
    auto shade = engine::Material::Find("ReelShade");
    float front = 0.0f;
    bool any = false;
    for (const char* name : {"Reels/Reel1", "Reels/Reel2", "Reels/Reel3"}) {
        engine::GameObject* reel = machine.Find(name);
        if (reel == nullptr) continue;
        if (auto* renderer = reel->GetComponent<engine::MeshRenderer>(); renderer && drum) renderer->mesh = drum;
        // The front is a world z: the reel's position less the bulge scaled by the reel's own
        // depth. A reel at z = 2 with scale 1 gives about 1.858, and a smaller z is nearer the
        // viewer.
        const float drumFront = reel->transform().position().z - DrumBulge() * reel->transform().localScale.z;
        // The first reel found sets the value outright. Starting the minimum from 0 would keep 0
        // for reels that stand at positive z.
        front = any ? std::min(front, drumFront) : drumFront;
        any = true;
        // A reel that already has a shade keeps it, so dressing it again does not stack a second
        // transparent layer.
        if (!shade || reel->Find("Shade")) continue;
        engine::GameObject* cover = engine::GameObject::Create("Shade", reel);
        // The shade is a flat quad, so it has to clear the drum's middle: about 0.142 of bulge
        // plus the 0.02 gap. Any closer and the drum would poke through it.
        cover->transform().localPosition = {0.0f, 0.0f, -DrumBulge() - kGap};
        auto* renderer = cover->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Find("Quad");
        renderer->material = shade;
        renderer->castShadows = false;
    }
    if (engine::GameObject* cover = engine::Scene::Find(kCoverPath); cover && any) {
        engine::Vec3 p = cover->transform().position();
        // Two gaps leave room for the shade, which at scale 1 sits one gap in front of the drum.
        // The minimum only ever moves the cover towards the viewer, so one that already stands far
        // enough forward stays put.
        p.z = std::min(p.z, front - 2.0f * kGap);
        cover->transform().SetPosition(p);
    }
}

engine::GameObject* InstantiateUnder(const char* prefab, engine::GameObject* parent) {
    // The file is looked up first, so a missing prefab ends in a log entry and a null result that
    // callers must check.
    if (!engine::Resources::Find(std::string("prefabs/") + prefab + ".json")) {
        engine::Log::Error("Slot: prefabs/{}.json is missing", prefab);
        return nullptr;
    }
    return engine::Prefab::Instantiate(prefab, parent);
}

}  // namespace

void RegisterSlotComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::RegisterOnce<SlotsItem>();
    ComponentRegistry::RegisterOnce<SlotsMachine>();
    ComponentRegistry::RegisterOnce<SlotSpinLoop>();
    ComponentRegistry::RegisterOnce<CrazyTimeController>();
    ComponentRegistry::RegisterOnce<SlotUIControl>();
    ComponentRegistry::RegisterOnce<SlotCrazyUIControl>();
    ComponentRegistry::RegisterOnce<ChaseLights>();
}

void RegisterSlotPanels() {
    UIManager::RegisterPanel<UI_RunSlotAgain>();
    UIManager::RegisterPanel<UI_CrazyAddToken>();
    UIManager::RegisterPanel<UI_CrazyTimeEnd>();
}

void BuildSlotScene() {
    RegisterSlotComponents();
    RegisterSlotLooks();
    engine::GameObject* machine = engine::Scene::Find(kMachinePath);
    if (machine == nullptr) {
        // Without the machine no spin loop is added either, so a request to spin has no listener
        // from this scene, while the lights, screen and controller are still made.
        engine::Log::Error("Slot: no slot machine at {}; the spins wait", kMachinePath);
    } else {
        DressReels(*machine);
        machine->AddComponent<SlotsMachine>();
        machine->AddComponent<SlotSpinLoop>();
    }
    if (engine::GameObject* lights = InstantiateUnder(kLightsPrefab, engine::Scene::Find(kPlatePath))) lights->SetName("CrazyLights");

    // The slot screen lies over the table on the main layer, under every main-layer panel.
    engine::Transform* layer = UIManager::HasInstance() ? UIManager::Instance().GetLayerRoot(UILayers::MainLayer) : nullptr;
    if (layer != nullptr) {
        // A screen left by an earlier build goes at once, before its replacement takes the same
        // name, so the layer does not hold two.
        if (engine::GameObject* old = layer->gameObject()->Find("SlotScreen")) engine::GameObject::DestroyImmediate(old);
        if (engine::GameObject* screen = InstantiateUnder(kScreenPrefab, layer->gameObject())) {
            screen->SetName("SlotScreen");
            // The spins-waiting badge of the table controller lives on this screen.
            if (GameManager* game = GameManager::Existing()) {
                // These point into the screen just made. They must be set again whenever the
                // screen is replaced, because the old objects are destroyed with it.
                game->slotNumRoot = screen->Find("SlotNum");
                game->texSlotNumber = screen->Find("SlotNum/Num");
            }
        }
    }
    // Comes after the lights and the screen, so both already stand in the scene when the
    // controller is added.
    engine::GameObject::Create("CrazyTimeController")->AddComponent<CrazyTimeController>();
}

// With no machine on the table "reels" stays empty and "lastResult" null. A machine that lacks one
// reel reports 0 for it, the same number as a reel standing at position 0.
nlohmann::json DumpSlot() {
    GameData* data = GameDataManager::UserData();
    SlotsMachine* machine = SlotsMachine::OnTable();
    nlohmann::json slot = {{"waiting", data ? data->SlotNumber : 0},
                           {"spinning", machine != nullptr && machine->IsPlaying()},
                           {"lastResult", nullptr},
                           {"SlotCount", data ? data->SlotCount : 0},
                           {"reels", nlohmann::json::array()}};
    if (machine == nullptr) return slot;
    if (auto last = machine->LastResult()) slot["lastResult"] = std::string(SlotResultTName(*last));
    for (const SlotsItem* reel : {machine->firstItem, machine->secondItem, machine->thirdItem})
        slot["reels"].push_back(reel ? reel->Position() : 0);
    return slot;
}

// "running" is the live controller's flag and "state" the saved one, so after a restart "state"
// can be true before the mode resumes. The clock is converted from milliseconds, 29500 giving
// 29.5, and "paused" can be true only while a mode runs.
nlohmann::json DumpCrazyTime() {
    GameData* data = GameDataManager::UserData();
    CrazyTimeController* crazy = CrazyTimeController::Existing();
    nlohmann::json dump = {{"running", crazy != nullptr && crazy->isCrazyTime},
                           {"state", data != nullptr && data->IsCrazyTimeState},
                           {"secondsLeft", data ? data->CrazyTimeTime / 1000.0 : 0.0},
                           {"collected", {{"cash", data ? data->CrazyTimeGetCash : 0}, {"gold", data ? data->CrazyTimeGetGold : 0}}},
                           {"points", data ? data->CrazyTimeToken : 0},
                           {"paused", crazy != nullptr && crazy->isCrazyTime && crazy->ClockHolds()},
                           {"coinsLeft", {{"cash", crazy ? crazy->greenCoinNumber() : 0}, {"gold", crazy ? crazy->coinNumber() : 0}}}};
    return dump;
}
