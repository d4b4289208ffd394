#include "game/table/TableScene.h"

#include "game/table/AmazCard.h"
#include "game/table/BigCashIconItem.h"
#include "game/table/CircleMoneyItem.h"
#include "game/table/Coin.h"
#include "game/table/CoinEffectItemPoll.h"
#include "game/table/CoinPool.h"
#include "game/table/GameManager.h"
#include "game/table/HiddenUnderPanels.h"
#include "game/table/LuckCash.h"
#include "game/table/ScrathCardItem.h"
#include "game/table/ScreenLabel.h"
#include "game/table/StackMoneyItem.h"
#include "game/table/TableCamera.h"
#include "game/table/TableItemManager.h"
#include "game/table/TablePieces.h"
#include "game/table/TableRules.h"
#include "game/table/TableTapArea.h"
#include "game/table/ThreeBox.h"
#include "game/table/VipCardItem.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {

// Layout of the table (world units): the top at y = 0, the front edge at z = -3.
constexpr float kTableHalfWidth = 2.45f;
constexpr float kCoinRadius = 0.1f;        // the coin mesh; Coin::Start scales it by 2.6
constexpr float kCoinHeight = 0.03f;
constexpr float kCoinWorldRadius = kCoinRadius * Coin::kCoinScale;
constexpr float kCoinWorldHeight = kCoinHeight * Coin::kCoinScale;

// A material showing one sprite of an atlas on the whole of a mesh's UV square.
std::shared_ptr<engine::Material> SpriteMaterial(const engine::Atlas& atlas, const engine::Sprite& sprite,
                                                 bool transparent) {
    auto material = engine::Material::Create(engine::Color::White(), atlas.texture());
    material->mainTextureOffset = {sprite.uv.x, sprite.uv.y};
    material->mainTextureScale = {sprite.uv.z - sprite.uv.x, sprite.uv.w - sprite.uv.y};
    material->transparent = transparent;
    return material;
}

std::shared_ptr<engine::Atlas> LoadAtlas(const std::string& name) {
    const std::string path = "atlas/" + name + ".json";
    if (!engine::Resources::Find(path)) {
        engine::Log::Error("Table: the atlas {} is missing; the table draws without its pictures", path);
        return nullptr;
    }
    return engine::Atlas::Load(path);
}

void RegisterMaterials() {
    using engine::Color;
    using engine::Material;
    // Coins: one material per kind, so each kind draws in one instanced call.
    auto common = LoadAtlas("Common");
    for (int t = kFirstPooledCoinType; t <= kLastPooledCoinType; ++t) {
        const auto type = static_cast<CoinType>(t);
        const std::string name = CoinMaterialName(type);
        const engine::Sprite* sprite = common ? common->Find(name) : nullptr;
        auto material = sprite ? SpriteMaterial(*common, *sprite, false)
                               : Material::Create(CoinTypeIsCash(type) ? Color::FromHex("#3CC85A")
                                                                       : Color::FromHex("#FFC830"));
        // A pile of coins is mostly coins: reading the shadow on each would cost more than the
        // rest of their light; the board under them shows their shadows.
        material->receivesShadows = false;
        // Gold coins are metal; the green cash coins are glossy chips.
        if (CoinTypeIsCash(type)) {
            material->specular = 0.45f;
            material->shininess = 28.0f;
        } else {
            material->specular = 0.9f;
            material->shininess = 40.0f;
            material->metallic = 0.45f;
        }
        Material::Register(name, material);
    }
    auto table = LoadAtlas("Table");
    if (table)
        for (auto& [name, sprite] : table->sprites()) {
            const bool seeThrough = name == "CircleMoney" || name.rfind("bulb", 0) == 0 || name.rfind("BigCash", 0) == 0 ||
                                    name == "prize_pill";
            // Upright pictures (the cabinet's backdrop, the rows, the slot's panel): nothing
            // casts a shadow on them, and reading the map over the backdrop's many pixels is dear.
            auto picture = SpriteMaterial(*table, sprite, seeThrough);
            picture->receivesShadows = false;
            Material::Register("Table." + name, picture);
        }
    RegisterTablePieces(table.get());
    // The reel strip, and its blurred twin a reel shows while it turns fast.
    const std::pair<const char*, const char*> strips[] = {{"Reel", "reel_strip"}, {"ReelBlur", "reel_strip_blur"}};
    for (const auto& [atlas, name] : strips)
        if (auto reel = LoadAtlas(atlas))
            if (const engine::Sprite* strip = reel->Find(name)) {
                auto material = SpriteMaterial(*reel, *strip, false);
                material->mainTextureScale.y *= 3.0f / 17.0f;  // three cells show through the window
                material->lit = false;
                Material::Register(std::string("Reel.") + name, material);
            }
    auto tiled = [](const char* atlasName, const char* name, Color tint, engine::Vec2 tiles) {
        auto atlas = LoadAtlas(atlasName);
        auto material = Material::Create(tint, atlas ? atlas->texture() : nullptr);
        material->mainTextureScale = tiles;
        Material::Register(name, material);
        return material;
    };
    tiled("TableWood", "TableWood", Color::FromHex("#D8A878"), {2.0f, 2.5f})->specular = 0.06f;
    auto chrome = tiled("TableMetal", "TableMetal", Color::FromHex("#E8E8F0"), {1.0f, 3.0f});
    chrome->specular = 1.2f;
    chrome->shininess = 70.0f;
    chrome->metallic = 0.75f;
    // The walls, the back and the slot machine stand up out of the play area's shadows, and the
    // collector's tray is too dark to show them: only the board, the pusher and the pieces on the
    // table take them, so only their pixels read the shadow map.
    chrome->receivesShadows = false;
    const std::pair<const char*, const char*> upright[] = {{"TableBackPanel", "#7A2BC0"}, {"TableCollector", "#301848"},
                                                           {"SlotBody", "#C02050"},      {"SlotFrame", "#FFD040"},
                                                           {"BigCashSlot", "#4A1680"}};
    for (const auto& [name, color] : upright) {
        auto material = Material::Create(Color::FromHex(color));
        material->receivesShadows = false;
        Material::Register(name, material);
    }
}

void RegisterMeshes() {
    engine::CylinderDef coin;
    coin.radius = kCoinRadius;
    coin.height = kCoinHeight;
    coin.segments = 24;
    // The face picture's disc ends just inside its square (the corners are see-through), so the
    // face takes the disc only: a full square would show the corners' colour as a pale fringe.
    coin.faceUV = {0.035f, 0.035f, 0.965f, 0.965f};
    // The rim takes a sliver of the face picture's border, so it has the coin's own colour.
    coin.edgeUV = {0.05f, 0.47f, 0.08f, 0.53f};
    auto coinMesh = engine::Mesh::Create(engine::Mesh::CylinderData(coin), "Coin");
    // Small on screen (every coin's radius under 28 pixels, as on a 540 x 960 screen), half the
    // facets: the edges of twelve stay within a pixel of the circle, and the triangles halve.
    coin.segments = 12;
    coinMesh->lowDetail = engine::Mesh::Create(engine::Mesh::CylinderData(coin), "CoinLowDetail");
    coinMesh->lowDetailBelowPixels = 28.0f;
    // Lying flat, a coin's shadow is its top face's: a 12-sided disc casts it at an eighth of the cost.
    coinMesh->shadowProxy = engine::Mesh::Create(engine::Mesh::DiscData(kCoinRadius, kCoinHeight * 0.5f, 12), "CoinShadow");
    engine::Mesh::Register("Coin", coinMesh);
}

// A coin copied from its pool template, laid in the scene (not through the pool).
Coin* LayCoin(CoinType type, engine::GameObject* parent, engine::Vec3 local) {
    auto* pool = CoinPool::Instance();
    auto it = pool->coinPool.find(type);
    if (it == pool->coinPool.end() || it->second.empty()) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*it->second.front()->gameObject(), parent);
    copy->SetName(std::string(CoinTypeName(type)));
    copy->transform().localPosition = local;
    copy->transform().localScale = engine::Vec3(Coin::kCoinScale);
    return copy->GetComponent<Coin>();
}

// The coins and cash stacks a new player finds on the table.
void LayInitialCoins(engine::GameObject* parent) {
    static constexpr CoinType kMix[] = {CoinType::Green1, CoinType::Green5, CoinType::Green1, CoinType::Green10,
                                        CoinType::Green1, CoinType::Green5, CoinType::Green25, CoinType::Green1};
    const float step = kCoinWorldRadius * 2.0f + 0.02f;
    int n = 0;
    for (int layer = 0; layer < 2; ++layer)
        for (float z = -2.75f; z < 1.0f; z += step * 0.87f) {
            const int row = static_cast<int>((z + 2.75f) / (step * 0.87f));
            const float shift = ((row + layer) % 2) * step * 0.5f;
            for (float x = -kTableHalfWidth + kCoinWorldRadius + shift; x < kTableHalfWidth - kCoinWorldRadius; x += step) {
                // The upper layer is sparse, so the pile looks heaped towards the front.
                if (layer == 1 && (z > -0.5f || (n % 3) != 0)) {
                    ++n;
                    continue;
                }
                const float y = kCoinWorldHeight * 0.5f + 0.005f + layer * (kCoinWorldHeight + 0.01f);
                if (Coin* coin = LayCoin(kMix[n % std::size(kMix)], parent, {x, y, z})) {
                    coin->NeedInitWakeUp = true;
                    coin->gameObject()->SetActive(true);
                }
                ++n;
            }
        }
    // Two cash stacks near the front edge.
    if (auto* manager = TableItemManager::Instance(); manager && manager->stackMoney) {
        for (float x : {-1.0f, 1.1f}) {
            engine::GameObject* copy = engine::GameObject::Instantiate(*manager->stackMoney.Get(), parent);
            copy->SetName("StackMoney");
            copy->transform().localPosition = {x, 0.25f, -2.2f};
            copy->GetComponent<StackMoneyItem>()->NeedInitWakeUp = true;
            copy->SetActive(true);
        }
    }
}

// The coins of the four stacks under the table: columns of coins, released one by one when raised.
void FillStacks(TableItemManager& manager) {
    struct Fill {
        engine::GameObject* stack;
        bool cash;
        int count;
    };
    const Fill fills[] = {{manager.Golds.Get(), false, 60}, {manager.Cashs.Get(), true, 60},
                          {manager.Golds2.Get(), false, 160}, {manager.Cashs2.Get(), true, 160}};
    // Columns of five on a grid a little wider than a coin, so no two columns touch when they fall, a
    // little in front of the stack's place so that the standing plate's front stays clear of them.
    constexpr int kLevels = 5;
    constexpr float kPitch = kCoinWorldRadius * 2.0f + 0.02f;
    constexpr float kForward = -0.6f;
    for (const Fill& f : fills) {
        if (!f.stack) continue;
        const int columns = f.count / kLevels;
        const int across = f.count == 60 ? 6 : 8, deep = columns / across;
        for (int i = 0; i < f.count; ++i) {
            const int column = i % columns, level = i / columns;
            const float x = (column % across - (across - 1) * 0.5f) * kPitch;
            const float z = (column / across - (deep - 1) * 0.5f) * kPitch + kForward;
            const CoinType type = f.cash ? CoinType::Green5 : CoinType::Coin10;
            if (Coin* coin = LayCoin(type, f.stack, {x, level * (kCoinWorldHeight + 0.002f), z})) {
                coin->NeedInitWakeUp = false;
                coin->gameObject()->SetActive(true);
            }
        }
    }
}

void BuildCameraAndLight() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().localPosition = {0.0f, 7.6f, -8.4f};
    cameraObject->transform().SetLocalEulerAngles({44.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 52.0f;  // until TableCamera frames the table for the screen
    camera->nearClip = 0.3f;
    camera->farClip = 60.0f;
    camera->backgroundColor = engine::Color::FromHex("#2A1050");
    cameraObject->AddComponent<TableCamera>();

    engine::GameObject* lightObject = engine::GameObject::Create("Directional Light");
    lightObject->transform().SetLocalEulerAngles({40.0f, 70.0f, 0.0f});
    auto* light = lightObject->AddComponent<engine::Light>();
    light->intensity = 0.85f;
    light->ambient = {0.5f, 0.47f, 0.55f, 1.0f};
    light->shadowStrength = 0.6f;
    light->shadowSoftness = 1.5f;
    // The play area, from the collector to the slot machine: crisp coin shadows there.
    light->shadowCenter = {0.0f, 1.0f, 0.0f};
    light->shadowHalfSize = {2.8f, 2.5f, 3.8f};
}

// Prefabs of the other table pieces, when this build has them.
void InstantiateOptional(const char* path) {
    if (!engine::Resources::Find(std::string("prefabs/") + path + ".json")) return;
    if (!engine::Prefab::Instantiate(path)) engine::Log::Error("Table: the prefab {} did not load", path);
}

}  // namespace

std::string CoinMaterialName(CoinType type) { return "coin_" + std::string(CoinTypeName(type)); }

void RegisterTableComponents() {
    using engine::ComponentRegistry;
    engine::RegisterPhysicsComponents();
    ComponentRegistry::RegisterOnce<engine::ui::Text>();
    ComponentRegistry::RegisterOnce<GameManager>();
    ComponentRegistry::RegisterOnce<TableItemManager>();
    ComponentRegistry::RegisterOnce<CoinPool>();
    ComponentRegistry::RegisterOnce<CoinEffectItemPoll>();
    ComponentRegistry::RegisterOnce<HiddenUnderPanels>();
    ComponentRegistry::RegisterOnce<TableTapArea>();
    ComponentRegistry::RegisterOnce<TableCamera>();
    ComponentRegistry::RegisterOnce<ScreenLabel>();
    ComponentRegistry::RegisterOnce<Coin>();
    ComponentRegistry::RegisterOnce<StackMoneyItem>();
    ComponentRegistry::RegisterOnce<CircleMoneyItem>();
    ComponentRegistry::RegisterOnce<BigCashIconItem>();
    ComponentRegistry::RegisterOnce<VipCardItem>();
    ComponentRegistry::RegisterOnce<ScrathCardItem>();
    ComponentRegistry::RegisterOnce<AmazCard>();
    ComponentRegistry::RegisterOnce<LuckCash>();
    ComponentRegistry::RegisterOnce<ThreeBox>();
    RegisterMeshes();
    RegisterMaterials();
    RegisterTableRules();
}

void BuildTableScene() {
    RegisterTableComponents();
    engine::GameObject* table = engine::Prefab::Instantiate("table/Table");
    if (!table) {
        engine::Log::Error("Table: prefabs/table/Table.json is missing; no table in this scene");
        return;
    }
    engine::Prefab::Instantiate("table/TableTemplates");
    engine::Prefab::Instantiate("table/CoinPool");
    BuildCameraAndLight();

    // The controllers, after the objects they find by path.
    engine::GameObject* controllers = engine::GameObject::Create("GameManager");
    controllers->AddComponent<GameManager>();
    auto* items = controllers->AddComponent<TableItemManager>();
    controllers->AddComponent<TableTapArea>();

    FillStacks(*items);
    LayInitialCoins(table->Find("InitialCoins"));

    for (const char* path : {"table/Pusher", "table/Wall", "table/Shake", "table/Lamps", "table/Bulbs", "table/Decor",
                             "table/CoinEffects", "table/Collector"})
        InstantiateOptional(path);
}
