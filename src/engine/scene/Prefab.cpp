/*
 * Turns prefab JSON into objects and back. Instantiate gets the parsed tree from LoadCached and
 * passes it to FromJson, where BuildTree makes the objects and Scene::AdoptTree places them under
 * the parent. Until then links and flags are written straight into the fields, so nothing is woken
 * in a half-built tree. Bad parts are skipped and the rest still loads. ToJson writes the same
 * keys that BuildTree reads.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

#include <map>

namespace engine {
namespace {

using nlohmann::json;

// True only when all n numbers were read; an absent key is false without a warning. [1, 2, "x"]
// fails after two values are already in out, so callers read into a scratch array and copy it only
// on true.
bool ReadVec(const json& j, const char* key, float* out, int n, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_array() || static_cast<int>(it->size()) != n) {
        Log::Warn("Prefab '{}': '{}' must be an array of {} numbers", where, key, n);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!(*it)[i].is_number()) {
            Log::Warn("Prefab '{}': '{}' must be an array of {} numbers", where, key, n);
            return false;
        }
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// Needs n floats in a row at v. ToJson passes the address of a vector's x, so the order of the
// vector's members is the order in the file.
json Vec(const float* v, int n) {
    json a = json::array();
    for (int i = 0; i < n; ++i) a.push_back(v[i]);
    return a;
}

std::map<std::string, json>& Cache() {
    static std::map<std::string, json> cache;
    return cache;
}

}  // namespace

// Builds a detached tree; components are attached (Load run) but not registered or woken.
static std::unique_ptr<GameObject> BuildTree(const json& j, const std::string& where) {
    std::string name = j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                                  : "GameObject";
    std::unique_ptr<GameObject> object = Prefab::MakeDetached(name);
    // Wrong JSON still yields an object with the default name, not null, so the callers need no
    // null check.
    if (!j.is_object()) {
        Log::Warn("Prefab '{}': an object must be a JSON object", where);
        return object;
    }
    // Used only in messages. The top call passes an empty text, so a child Title of Main is
    // reported as "/Main/Title".
    std::string path = where + "/" + name;
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) object->SetTag(it->get<std::string>());
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) object->SetLayer(it->get<int>());
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) Prefab::SetActiveFlag(*object, it->get<bool>());
    if (auto it = j.find("transform"); it != j.end() && it->is_object()) {
        Transform& t = object->transform();
        float v[3];
        if (ReadVec(*it, "position", v, 3, path)) t.localPosition = {v[0], v[1], v[2]};
        if (ReadVec(*it, "rotation", v, 3, path)) t.SetLocalEulerAngles({v[0], v[1], v[2]});
        if (ReadVec(*it, "scale", v, 3, path)) t.localScale = {v[0], v[1], v[2]};
    }
    if (auto it = j.find("rect"); it != j.end() && it->is_object()) {
        RectTransform& r = object->AddRectTransform();
        float v[2];
        if (ReadVec(*it, "anchorMin", v, 2, path)) r.anchorMin = {v[0], v[1]};
        if (ReadVec(*it, "anchorMax", v, 2, path)) r.anchorMax = {v[0], v[1]};
        if (ReadVec(*it, "pivot", v, 2, path)) r.pivot = {v[0], v[1]};
        if (ReadVec(*it, "anchoredPosition", v, 2, path)) r.anchoredPosition = {v[0], v[1]};
        if (ReadVec(*it, "sizeDelta", v, 2, path)) r.sizeDelta = {v[0], v[1]};
    }
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (auto& cj : *it) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                Log::Warn("Prefab '{}': a component needs a \"type\" text", path);
                continue;
            }
            std::string type = cj["type"].get<std::string>();
            auto component = ComponentRegistry::Create(type);
            // An unknown type costs only that component; the object, its other components and its
            // children are still built.
            if (!component) {
                Log::Warn("Prefab '{}': unknown component type '{}' skipped", path, type);
                continue;
            }
            if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) Prefab::SetEnabledFlag(*component, *e);
            // A Load that throws does not drop the component: it is attached below with the fields
            // it had set so far. Its owner_ is set only by AttachDetached, so Load must not rely
            // on its object or on transform().
            try {
                component->Load(cj);
            } catch (const std::exception& e) {
                Log::Warn("Prefab '{}': component '{}' has a bad field: {}", path, type, e.what());
            }
            Prefab::AttachDetached(*object, std::move(component));
        }
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
        // Each child is built with its whole subtree before it is linked, and the order in the
        // array becomes the sibling order.
        for (auto& cj : *it) Prefab::AddDetachedChild(*object, BuildTree(cj, path));
    }
    return object;
}

// BuildTree is a free function and cannot touch private members, so this and the four helpers
// below do it as members of a friend class. For the same reason make_unique cannot call the
// constructor here.
std::unique_ptr<GameObject> Prefab::MakeDetached(const std::string& name) {
    return std::unique_ptr<GameObject>(new GameObject(name));
}

void Prefab::SetActiveFlag(GameObject& object, bool active) { object.active_ = active; }

void Prefab::SetEnabledFlag(Component& component, bool enabled) { component.enabled_ = enabled; }

// Unlike GameObject::Attach, this neither registers nor wakes the component.
void Prefab::AttachDetached(GameObject& object, std::unique_ptr<Component> component) {
    component->owner_ = &object;
    object.components_.push_back(std::move(component));
}

void Prefab::AddDetachedChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

// The raw pointer is taken before the tree is moved into the Scene, which owns it from then on.
GameObject* Prefab::FromJson(const json& tree, GameObject* parent) {
    auto root = BuildTree(tree, "");
    GameObject* raw = root.get();
    Scene::AdoptTree(std::move(root), parent);
    return raw;
}

json Prefab::ToJson(const GameObject& object) {
    json j;
    j["name"] = object.name();
    j["tag"] = object.tag();
    j["layer"] = object.layer();
    j["active"] = object.activeSelf();
    const Transform& t = object.transform();
    // Held in a local because Vec needs an address to read from.
    Vec3 euler = t.localEulerAngles();
    j["transform"] = {{"position", Vec(&t.localPosition.x, 3)},
                      {"rotation", Vec(&euler.x, 3)},
                      {"scale", Vec(&t.localScale.x, 3)}};
    if (const RectTransform* r = object.rectTransform()) {
        j["rect"] = {{"anchorMin", Vec(&r->anchorMin.x, 2)},
                     {"anchorMax", Vec(&r->anchorMax.x, 2)},
                     {"pivot", Vec(&r->pivot.x, 2)},
                     {"anchoredPosition", Vec(&r->anchoredPosition.x, 2)},
                     {"sizeDelta", Vec(&r->sizeDelta.x, 2)}};
    }
    json components = json::array();
    for (auto& c : object.components()) {
        if (c->IsDestroyed()) continue;
        json cj = json::object();
        c->Save(cj);
        // Written after Save, so a component that stores its own "type" or "enabled" cannot
        // replace the values BuildTree relies on.
        cj["type"] = c->TypeName();
        cj["enabled"] = c->enabled();
        components.push_back(std::move(cj));
    }
    // Empty lists are left out of the file; BuildTree treats a missing key as no entries.
    if (!components.empty()) j["components"] = std::move(components);
    json children = json::array();
    for (auto& child : object.children())
        if (!child->IsDestroyPending()) children.push_back(ToJson(*child));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

// The pointer leads into the cache. Map entries do not move when others are added, so it holds
// until ClearCache. Failures are not cached, so the next call tries the file again.
const json* Prefab::LoadCached(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    std::string file = "prefabs/" + path + ".json";
    auto text = Resources::LoadText(file);
    if (!text) {
        Log::Error("Prefab '{}' not found ({})", path, file);
        return nullptr;
    }
    // The false turns exceptions off: broken text gives a discarded value, tested below.
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Prefab '{}' is not a JSON object; not loaded", path);
        return nullptr;
    }
    return &cache.emplace(path, std::move(parsed)).first->second;
}

GameObject* Prefab::Instantiate(const std::string& path, GameObject* parent) {
    const json* tree = LoadCached(path);
    return tree ? FromJson(*tree, parent) : nullptr;
}

// Ends the life of every pointer LoadCached has returned; the next Instantiate reads the file
// anew.
void Prefab::ClearCache() { Cache().clear(); }

}  // namespace engine
