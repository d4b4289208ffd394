/*
 * Finds sprites by picture number and keeps what it finds for the rest of the process. GetSprite
 * goes from the number to a table row, then tries the sprite cache, the atlas cache and at last
 * the atlas file. A name not found as written is tried again in the spelling GetEStr gives it.
 * SetSprite passes the found name on to an image, and ClearCaches drops everything at once.
 */
#include "game/ui/ResourceUtil.h"

#include "game/config/ConfigManager.h"
#include "game/config/Spr_Record.h"
#include "game/config/TableStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"

const ResourceSprite* ResourceUtil::Remember(const std::string& key, const std::string& atlasName,
                                             const engine::Sprite* sprite) {
    auto& entry = loadedSpriteDic[key];
    // The key holds the names as the table spells them, while imageName holds the names the files
    // really use. The returned pointer stays valid while other sprites are added, because std::map
    // does not move its entries.
    entry = {atlasName + "/" + sprite->name, sprite};
    return &entry;
}

std::shared_ptr<engine::Atlas> ResourceUtil::LoadAtlas(const std::string& name) {
    const std::string path = kAtlasFolder + name + ".json";
    // A missing file gives a quiet null, so that GetSprite can try the other spelling before it
    // logs an error.
    if (!engine::Resources::Find(path)) return nullptr;
    ++atlasLoads_;
    return engine::Atlas::Load(path);
}

const ResourceSprite* ResourceUtil::GetSprite(int id) {
    const Spr_Record* row = TableStore::GetRecord<Spr_Record>(id);
    if (!row) {
        engine::Log::Error("图片不存在{}", id);
        return nullptr;
    }
    const std::string& atlasName = row->AtlasName();
    const std::string& name = row->Name();
    const std::string key = atlasName + "/" + name;

    if (auto it = loadedSpriteDic.find(key); it != loadedSpriteDic.end()) {
        if (it->second.sprite) return &it->second;
        // The empty entry is removed, so this call fails but the next one searches afresh. The
        // atlas cache below is treated the same way.
        loadedSpriteDic.erase(it);
        engine::Log::Error("获取精灵图片错误：已加载精灵图片字典中存在该键，但对应的精灵图片为空！精灵图片的路径为：{}", key);
        return nullptr;
    }

    std::shared_ptr<engine::Atlas> atlas;
    std::string atlasFile = atlasName;  // the name the atlas was found under
    if (auto it = loadedSpriteAtlasDic.find(atlasName); it != loadedSpriteAtlasDic.end()) {
        if (!it->second) {
            loadedSpriteAtlasDic.erase(it);
            engine::Log::Error("获取精灵图片错误：已经加载的精灵图集字典中存在该图集的键，但对应的图集为空！图集名称为：{}",
                               atlasName);
            return nullptr;
        }
        atlas = it->second;
        atlasFile = atlasFiles_[atlasName];
    } else {
        atlas = LoadAtlas(atlasName);
        if (!atlas) {
            atlasFile = GetEStr(atlasName);
            // When the letter table leaves the name as it was, a second look for the same file is
            // skipped.
            atlas = atlasFile == atlasName ? nullptr : LoadAtlas(atlasFile);
        }
        if (!atlas) {
            engine::Log::Error("获取精灵图片错误：请确认图集的路径是正确的！图集路径：{}{}", kAtlasFolder, atlasName);
            return nullptr;
        }
        // Stored under the table's spelling, so the next lookup hits whichever file name worked.
        // atlasFiles_ must be filled along with it, because the cached path above reads the file
        // name from there.
        loadedSpriteAtlasDic[atlasName] = atlas;
        atlasFiles_[atlasName] = atlasFile;
    }
    if (const engine::Sprite* sprite = atlas->Find(name)) return Remember(key, atlasFile, sprite);
    if (const engine::Sprite* sprite = atlas->Find(GetEStr(name))) return Remember(key, atlasFile, sprite);
    engine::Log::Error("获取精灵图片错误：精灵图集中不存在该名称的精灵图片！精灵图片的名称为：{}:{}", atlasName, name);
    return nullptr;
}

bool ResourceUtil::SetSprite(engine::ui::Image* image, int id) {
    if (!image) return false;
    const ResourceSprite* sprite = GetSprite(id);
    if (!sprite) return false;
    image->SetSprite(sprite->imageName);
    return true;
}

engine::GameObject* ResourceUtil::Instantiate(const std::string& path, engine::GameObject* parent) {
    return engine::Prefab::Instantiate(path, parent);
}

std::string ResourceUtil::GetEStr(const std::string& text) { return GetEStr(text, ConfigManager::Instance().mmKey()); }

std::string ResourceUtil::GetEStr(const std::string& text, const std::string& table) {
    if (table.empty()) return text;
    std::string out = text;
    for (char& c : out) {
        const int code = static_cast<unsigned char>(c);
        const int distance = code - 'A';
        // The letter's distance from 'A' is the index into the table: with "QWE", "ACD" becomes
        // "QED", since D lies past the table's end and stays. Testing code > 64 keeps the index
        // from going negative, so digits and "_" pass unchanged.
        if (code > 64 && distance < static_cast<int>(table.size())) c = table[static_cast<size_t>(distance)];
    }
    return out;
}

void ResourceUtil::ClearCaches() {
    // Pointers returned earlier by GetSprite are invalid after this, so callers must fetch their
    // sprites again.
    loadedSpriteAtlasDic.clear();
    loadedSpriteDic.clear();
    atlasFiles_.clear();
    atlasLoads_ = 0;
}
