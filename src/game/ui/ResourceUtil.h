#pragma once
// Pictures by number (the Spr table names the atlas and sprite of each), with the process-wide
// atlas and sprite caches, and the letter table that asset names may be stored under.
#include "engine/render/Atlas.h"
#include "engine/scene/GameObject.h"

#include <map>
#include <memory>
#include <string>

namespace engine::ui {
class Image;
}

// A found sprite: what an Image shows it by ("Atlas/sprite", as found) and the atlas entry.
struct ResourceSprite {
    std::string imageName;
    const engine::Sprite* sprite = nullptr;
};

class ResourceUtil {
public:
    static constexpr const char* kAtlasFolder = "atlas/";

    // The sprite of picture `id`, or null (logged).
    static const ResourceSprite* GetSprite(int id);
    // Shows picture `id` on the image; false (the image unchanged) when there is none.
    static bool SetSprite(engine::ui::Image* image, int id);

    // A copy of the prefab at `path` (under "prefabs/"), under `parent`; null when missing.
    static engine::GameObject* Instantiate(const std::string& path, engine::GameObject* parent = nullptr);
    template <class T> static T* Instantiate(engine::GameObject* parent, const std::string& path);

    // The text through the configured letter table (mm_key); the text itself when it is empty.
    static std::string GetEStr(const std::string& text);
    static std::string GetEStr(const std::string& text, const std::string& table);

    static inline std::map<std::string, std::shared_ptr<engine::Atlas>> loadedSpriteAtlasDic;
    static inline std::map<std::string, ResourceSprite> loadedSpriteDic;
    // Atlas files read so far (each atlas is read once per process).
    static int AtlasLoads() { return atlasLoads_; }
    static void ClearCaches();

private:
    static std::shared_ptr<engine::Atlas> LoadAtlas(const std::string& name);
    static const ResourceSprite* Remember(const std::string& key, const std::string& atlasName,
                                          const engine::Sprite* sprite);
    static inline int atlasLoads_ = 0;
    static inline std::map<std::string, std::string> atlasFiles_;  // atlas name -> file name it was found under
};

template <class T> T* ResourceUtil::Instantiate(engine::GameObject* parent, const std::string& path) {
    engine::GameObject* object = Instantiate(path, parent);
    return object ? object->GetComponent<T>() : nullptr;
}
