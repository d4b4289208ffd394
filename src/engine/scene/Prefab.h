#pragma once
// Object trees as JSON. A prefab file holds one object:
//   { "name": "Panel", "tag": "Untagged", "layer": 5, "active": true,
//     "transform": { "position": [x,y,z], "rotation": [ex,ey,ez] (degrees), "scale": [x,y,z] },
//     "rect": { "anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y],
//               "anchoredPosition": [x,y], "sizeDelta": [w,h] },
//     "components": [ { "type": "Image", ...fields the component reads } ],
//     "children": [ ...objects... ] }
// Every member is optional. Components are made through the ComponentRegistry by type name.
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Prefab {
public:
    // Builds the tree under `parent`. Unknown component types and bad members are logged and skipped.
    static GameObject* FromJson(const nlohmann::json& tree, GameObject* parent = nullptr);
    static nlohmann::json ToJson(const GameObject& object);

    // Loads "prefabs/<path>.json" from the assets (cached). Null, with a log line, when missing or broken.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    static const nlohmann::json* LoadCached(const std::string& path);
    static void ClearCache();

    // Building blocks of a detached tree (used while reading JSON; nothing is live until adopted).
    static std::unique_ptr<GameObject> MakeDetached(const std::string& name);
    static void SetActiveFlag(GameObject& object, bool active);
    static void SetEnabledFlag(Component& component, bool enabled);
    static void AttachDetached(GameObject& object, std::unique_ptr<Component> component);
    static void AddDetachedChild(GameObject& parent, std::unique_ptr<GameObject> child);
};

}  // namespace engine
