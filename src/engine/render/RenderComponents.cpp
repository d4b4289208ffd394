// Registration of the render components, and the smoke scene.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCompleteChecker.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<RenderTexturePainter>();
    ComponentRegistry::Register<PaintCompleteChecker>();
}

GameObject* RenderSmokeScene() {
    GameObject* root = GameObject::Create("RenderSmoke");

    GameObject* cameraObject = GameObject::Create("Camera", root);
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().localPosition = {0.0f, 7.0f, -6.5f};
    cameraObject->transform().SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->backgroundColor = Color(0.10f, 0.06f, 0.16f);

    GameObject* lightObject = GameObject::Create("Light", root);
    lightObject->transform().SetLocalEulerAngles({55.0f, 160.0f, 0.0f});  // from behind: shadows fall forward
    lightObject->AddComponent<Light>();

    GameObject* table = GameObject::Create("Table", root);
    table->transform().localScale = {6.0f, 1.0f, 9.0f};
    table->AddComponent<MeshRenderer>(Mesh::Find("Plane"), Material::Create(Color(0.20f, 0.45f, 0.35f)));

    GameObject* pusher = GameObject::Create("Pusher", root);
    pusher->transform().localPosition = {0.0f, 0.4f, 3.2f};
    pusher->transform().localScale = {6.0f, 0.8f, 1.5f};
    pusher->AddComponent<MeshRenderer>(Mesh::Find("Box"), Material::Create(Color(0.75f, 0.75f, 0.8f)));

    auto coinMesh = Mesh::Create(Mesh::CylinderData({.radius = 0.35f, .height = 0.08f, .segments = 28}), "SmokeCoin");
    auto gold = Material::Create(Color(1.0f, 0.8f, 0.2f));
    auto cash = Material::Create(Color(0.35f, 0.85f, 0.4f));
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 7; ++col) {
            GameObject* coin = GameObject::Create("Coin", root);
            coin->transform().localPosition = {-2.4f + 0.8f * col, 0.04f + 0.09f * ((row + col) % 3), -2.5f + 0.9f * row};
            coin->AddComponent<MeshRenderer>(coinMesh, (row + col) % 2 ? gold : cash);
        }
    return root;
}

}  // namespace engine
