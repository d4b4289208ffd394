/*
 * Keeps a map of the items now on the table, fed by their notices, and answers counts, cash
 * totals, shakes and saves by walking it. Awake resolves the templates and subscribes to the
 * notices, so it has to run before items are made or register. Coins come from the pool and other
 * kinds are copied from templates; either way an item enters the map by its own notice after it is
 * woken, not when it is made. Loading a save goes through the same factory and the same waking,
 * and leaves out entries that do not read.
 */
#include "game/table/TableItemManager.h"

#include "game/core/EventCenterManager.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"
#include "game/core/events/TableItemNoticeEvent.h"
#include "game/table/BigCashIconItem.h"
#include "game/table/CircleMoneyItem.h"
#include "game/table/Coin.h"
#include "game/table/CoinPool.h"
#include "game/table/GameManager.h"
#include "game/table/ScrathCardItem.h"
#include "game/table/TableItem.h"
#include "game/table/ThreeBox.h"
#include "game/table/VipCardItem.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/scene/JsonFields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace {

// Counts by class, so derived classes are included, whereas CountOf compares the itemType field.
template <class T> int CountCarrying(const std::map<uint64_t, TableItem*>& items) {
    int n = 0;
    for (auto& [id, item] : items)
        if (dynamic_cast<T*>(item)) ++n;
    return n;
}

// {"x","y","z"} of the save; false when a member is missing or no number.
bool ReadXyz(const nlohmann::json& j, const char* key, engine::Vec3& out) {
    // The axes are written one by one, so after a false result the output may be partly filled and
    // must not be used.
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return false;
    for (int i = 0; i < 3; ++i) {
        const char* axis = i == 0 ? "x" : i == 1 ? "y" : "z";
        auto a = it->find(axis);
        if (a == it->end() || !a->is_number()) return false;
        out[i] = a->get<float>();
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void TableItemManager::Awake() {
    engine::GameObject* templates = engine::Scene::Find(templatesPath_);
    // Without a templates root each reference ends up null, and GetItem then reports the missing
    // template and returns null.
    auto find = [templates](const char* name) -> engine::ObjectRef {
        return templates ? templates->Find(name) : nullptr;
    };
    stackMoney = find("stackMoney");
    circleMoney = find("circleMoney");
    bigCashItem1 = find("bigCashItem1");
    bigCashItem2 = find("bigCashItem2");
    bigCashItem3 = find("bigCashItem3");
    vipCard = find("vipCard");
    scratchCard = find("scratchCard");
    amazeCard = find("amazeCard");
    luckCash = find("luckCash");
    ThreeBox = find("ThreeBox");
    if (!templates) engine::Log::Error("TableItemManager: no templates at \"{}\"; prize items cannot be made", templatesPath_);
    if (engine::GameObject* stacks = engine::Scene::Find(stacksPath_)) {
        Golds = stacks->Find("Golds");
        Cashs = stacks->Find("Cashs");
        Golds2 = stacks->Find("Golds2");
        Cashs2 = stacks->Find("Cashs2");
    }
    EventCenterManager::Register<TableItemNoticeEvent>(this, [this](const TableItemNoticeEvent& e) { OnNotice(e); });
}

void TableItemManager::Start() {}

void TableItemManager::OnDestroy() {
    // The handler captures this manager, so it has to be gone before the manager is.
    EventCenterManager::UnRegister<TableItemNoticeEvent>(this);
    dataItems_.clear();
}

void TableItemManager::OnApplicationPause(bool paused) {
    // A phone may end an app in the background without a quit call, so the pause is the dependable
    // moment to save.
    if (paused) SaveTableItems();
}

void TableItemManager::OnApplicationQuit() {
    MonoSingleton<TableItemManager>::OnApplicationQuit();
    SaveTableItems();
}

void TableItemManager::Load(const nlohmann::json& fields) {
    // Awake looks both paths up, so they take effect only when loaded before it runs.
    engine::json_fields::Read(fields, "TableItemManager", "templates", templatesPath_);
    engine::json_fields::Read(fields, "TableItemManager", "stacks", stacksPath_);
}

void TableItemManager::Save(nlohmann::json& fields) const {
    fields["templates"] = templatesPath_;
    fields["stacks"] = stacksPath_;
}

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

TableItemManager* TableItemManager::Existing() {
    // The known instance serves while it lives; otherwise the scene's roots are searched, passing
    // over those already due for destruction.
    if (_instance && !_instance->IsDestroyed()) return _instance;
    for (const auto& root : engine::Scene::Roots()) {
        if (root->IsDestroyPending()) continue;
        if (auto* found = root->GetComponentInChildren<TableItemManager>()) return found;
    }
    return nullptr;
}

void TableItemManager::OnNotice(const TableItemNoticeEvent& e) {
    if (!e.Item) return;
    uint64_t key = e.Item->gameObject()->id();
    // Keyed by object id, so a repeated arrival overwrites its own entry and a departure that was
    // never registered erases nothing.
    if (e.IsEmpty) dataItems_.erase(key);
    else dataItems_[key] = e.Item;
}

bool TableItemManager::IsOnTable(const TableItem* item) const {
    if (!item) return false;
    auto it = dataItems_.find(item->gameObject()->id());
    // The pointer is compared as well as the id, so another item component on the same object does
    // not pass for the registered one.
    return it != dataItems_.end() && it->second == item;
}

// ---------------------------------------------------------------------------
// Factory
// ---------------------------------------------------------------------------

engine::GameObject* TableItemManager::TemplateFor(TableItemType kind, CoinType type) const {
    switch (kind) {
        case TableItemType::StackMoney: return stackMoney.Get();
        case TableItemType::CircleMoney: return circleMoney.Get();
        case TableItemType::Chip: {
            // For chips the CoinType carries a row number, not a coin kind. Values 1 and 2 pick
            // their own templates and any other falls to the third, so CoinType(7) gives
            // bigCashItem3.
            int row = static_cast<int>(type);
            return row == 1 ? bigCashItem1.Get() : row == 2 ? bigCashItem2.Get() : bigCashItem3.Get();
        }
        case TableItemType::CollectCoin: return vipCard.Get();
        case TableItemType::ScratchCard: return scratchCard.Get();
        case TableItemType::AmazeCard: return amazeCard.Get();
        case TableItemType::LuckCash: return luckCash.Get();
        case TableItemType::ThreeBox: return ThreeBox.Get();
        default: return nullptr;
    }
}

TableItem* TableItemManager::GetItem(TableItemType kind, CoinType type) {
    if (kind == TableItemType::Coin) {
        auto* pool = CoinPool::Instance();
        return pool ? pool->GetPoolItem(type) : nullptr;
    }
    // Stops numbers cast to the enum that name no kind. This returns null silently, while a known
    // kind without a template is logged.
    if (!TableItemTypeFromInt(static_cast<int>(kind))) return nullptr;
    engine::GameObject* original = TemplateFor(kind, type);
    if (!original) {
        engine::Log::Error("TableItemManager: no template for {}", TableItemTypeName(kind));
        return nullptr;
    }
    // The copy stays inactive until it is woken; templates themselves sit inactive.
    engine::GameObject* copy = engine::GameObject::Instantiate(*original, nullptr);
    copy->SetActive(false);
    copy->SetName(std::string(TableItemTypeName(kind)));
    return copy->GetComponent<TableItem>();
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

int TableItemManager::VipCardNum() const { return CountCarrying<VipCardItem>(dataItems_); }
// The leading colons are needed because the member ThreeBox hides the class of that name here.
int TableItemManager::ThreeboxNum() const { return CountCarrying<::ThreeBox>(dataItems_); }
int TableItemManager::ScratchNum() const { return CountCarrying<ScrathCardItem>(dataItems_); }
int TableItemManager::CashBubbleNum() const { return CountCarrying<CircleMoneyItem>(dataItems_); }

int TableItemManager::CountOf(TableItemType kind) const {
    int n = 0;
    for (auto& [id, item] : dataItems_)
        if (item->itemType == kind) ++n;
    return n;
}

// Adds up cents. A cash coin with a coin number of 10, one cash bubble and two stacks give 10 +
// 900 + 2000 = 2910; coins that are not cash add nothing.
int TableItemManager::tableMoney() const {
    int cents = 0;
    for (auto& [id, item] : dataItems_) {
        if (auto* coin = dynamic_cast<Coin*>(item)) {
            if (coin->IsCash()) cents += coin->getCoinNumber();
        } else if (item->itemType == TableItemType::CircleMoney) {
            cents += CircleMoneyTableValue;
        } else if (item->itemType == TableItemType::StackMoney) {
            cents += StackMoneyTableValue;
        }
    }
    return cents;
}

std::vector<int> TableItemManager::getStatisticsIDS() const {
    std::vector<int> ids;
    ids.reserve(dataItems_.size());
    // One entry per item, repeats included, in the map's id order; an item that does not override
    // getStatisticsID contributes 0.
    for (auto& [id, item] : dataItems_) ids.push_back(item->getStatisticsID());
    return ids;
}

void TableItemManager::DoShake(TableItem* leftOut) {
    // Forward is the world's -Z; the velocity is replaced, not added.
    const engine::Vec3 velocity{0.0f, shakeUpMax, -shakeFoward};
    for (auto& [id, item] : dataItems_) {
        // ShakeFrom passes the item that set off the shake here, so that one keeps its own motion.
        if (item == leftOut) continue;
        if (auto* rb = item->Rb()) {
            // Items at rest may be asleep in the simulation, so they are woken before being
            // thrown. With the default speeds each gets the velocity (0, 6, -2).
            rb->WakeUp();
            rb->SetVelocity(velocity);
        }
    }
}

// ---------------------------------------------------------------------------
// Save
// ---------------------------------------------------------------------------

void TableItemManager::SaveTableItems() {
    nlohmann::ordered_json datas = nlohmann::ordered_json::array();
    // Each item is stored as a string holding its own JSON, not as a nested object, so loading has
    // to parse twice: the record first, then each entry. The ordered type keeps the fields in the
    // order they were written.
    for (auto& [id, item] : dataItems_) datas.push_back(item->ToSaveJson().dump());
    nlohmann::ordered_json record;
    record["datas"] = std::move(datas);
    LocalDataUtil::SetString(StorageKeys::tabledata, record.dump());
    LocalDataUtil::Save();
}

void TableItemManager::loadDataFromLocal() {
    // With no save the table is left as it is, and nothing is logged.
    if (!LocalDataUtil::HasKey(StorageKeys::tabledata)) return;
    const std::string text = LocalDataUtil::GetString(StorageKeys::tabledata);
    auto record = engine::OutsideJson::Parse(text);
    if (record.is_discarded() || !record.is_object() || !record.contains("datas") || !record["datas"].is_array()) {
        // Kept aside, so the next save cannot lose what the player had; the table starts fresh.
        LocalDataUtil::KeepDamaged(StorageKeys::tabledata, text, "it is not a table save");
        return;
    }
    auto* game = GameManager::Instance();
    engine::GameObject* root = game ? game->coinRoot.Get() : nullptr;
    int skipped = 0;
    for (const auto& entry : record["datas"]) {
        // An entry that is not a string becomes a null value, which fails the object test below
        // and is counted as skipped.
        nlohmann::json saved =
            entry.is_string() ? engine::OutsideJson::Parse(entry.get_ref<const std::string&>()) : nlohmann::json();
        engine::Vec3 position, angles, size;
        // The order matters: the object test guards the lookups, and the presence of itemType is
        // tested before it is read, since indexing a missing key would insert one.
        if (saved.is_discarded() || !saved.is_object() || !saved.contains("itemType") ||
            !saved["itemType"].is_number_integer() || !ReadXyz(saved, "pos", position) ||
            !ReadXyz(saved, "rotation", angles) || !ReadXyz(saved, "scale", size)) {
            ++skipped;
            continue;
        }
        auto kind = TableItemTypeFromInt(saved["itemType"].get<int>());
        // Not added to the skipped count, so an unknown kind alone does not get the save kept
        // aside as damaged.
        if (!kind) continue;  // a kind this build does not know comes back as nothing
        CoinType type = CoinType::None;
        if (*kind == TableItemType::Coin) {
            auto it = saved.find("coinType");
            int value = it != saved.end() && it->is_number_integer() ? it->get<int>() : -1;
            // The range is tested before the cast, so only kinds the pool holds reach GetItem; a
            // coin outside it is counted as skipped.
            if (value < kFirstPooledCoinType || value > kLastPooledCoinType) {
                ++skipped;
                continue;
            }
            type = static_cast<CoinType>(value);
        } else if (*kind == TableItemType::Chip) {
            auto it = saved.find("Type");
            // A chip without a readable row is not dropped like such a coin: it takes row 3, the
            // same fallback TemplateFor uses.
            type = static_cast<CoinType>(it != saved.end() && it->is_number_integer() ? it->get<int>() : 3);
        }
        TableItem* item = GetItem(*kind, type);
        if (!item) continue;
        engine::GameObject* object = item->gameObject();
        // The parent is set before the pose because the angles and scale are relative to it, while
        // the position is in world space.
        object->SetParent(root);
        object->transform().SetPosition(position);
        object->transform().SetLocalEulerAngles(angles);
        object->transform().localScale = size;
        // The saved row is written back unchanged, even where TemplateFor folded it: a saved 5 is
        // copied from bigCashItem3 but keeps Type 5.
        if (auto* icon = dynamic_cast<BigCashIconItem*>(item)) icon->Type = static_cast<int>(type);
        // False clears the shake flag whatever the save held, so a loaded item cannot set off a
        // shake by touching its neighbours. Waking also moves it under centerRoot, when there is
        // one, with its world pose kept.
        item->wakeupRigidbodyItem(false);
    }
    if (skipped > 0) {
        engine::Log::Error("TableItemManager: {} saved table item(s) did not read and were left out", skipped);
        // The items that did read stay on the table; the whole original text is set aside, because
        // the next save will hold only what was loaded.
        LocalDataUtil::KeepDamaged(StorageKeys::tabledata, text, "some items did not read");
    }
}
