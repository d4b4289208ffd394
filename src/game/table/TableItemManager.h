#pragma once
// The table registry and the factory of table items. Every item lying on the table registers
// here one frame after it became active (TableItemNoticeEvent) and leaves when it is collected,
// falls or returns to its pool. The counting queries of the drop rules, the cash lying on the
// table, the table shake and the table save ("tabledata") all walk this registry.
//
//   TableItem* item = TableItemManager::Instance()->GetItem(TableItemType::Chip, CoinType(2));
//   int cents = TableItemManager::Instance()->tableMoney();
#include "game/core/MonoSingleton.h"
#include "game/table/CoinType.h"
#include "game/table/TableItemType.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TableItem;
struct TableItemNoticeEvent;

class TableItemManager : public MonoSingleton<TableItemManager> {
    ENGINE_COMPONENT(TableItemManager)
public:
    static constexpr int CircleMoneyTableValue = 900;
    static constexpr int StackMoneyTableValue = 1000;

    // Templates copied to make new prize items (scene objects, found by name under the templates root).
    engine::ObjectRef stackMoney, circleMoney, bigCashItem1, bigCashItem2, bigCashItem3, vipCard, scratchCard,
        amazeCard, luckCash, ThreeBox;
    // The four coin stacks under the table, raised by the push-all reward.
    engine::ObjectRef Golds, Cashs, Golds2, Cashs2;

    // Shake speeds (the shake controller copies its scene values here when it starts).
    static inline float shakeUpMax = 6.0f;
    static inline float shakeFoward = 2.0f;

    // The manager in the scene, or null; unlike Instance() it never creates one (the test driver's dump).
    static TableItemManager* Existing();

    // ---- Registry ----
    // Items on the table now, by identity (their object's id: creation order).
    const std::map<uint64_t, TableItem*>& dataItems() const { return dataItems_; }
    size_t ItemCount() const { return dataItems_.size(); }
    bool IsOnTable(const TableItem* item) const;

    // ---- Factory ----
    // A new item of the kind, not yet placed (inactive); null for a kind outside the list.
    // For Chip, `type` picks the big-cash row (1, 2, else 3); for Coin the coin kind.
    TableItem* GetItem(TableItemType kind, CoinType type = CoinType::None);

    // ---- Queries ----
    int VipCardNum() const;
    int ThreeboxNum() const;
    int ScratchNum() const;
    int CashBubbleNum() const;
    int CountOf(TableItemType kind) const;
    // Cents of cash lying on the table: cash coins by value, 900 per cash bubble, 1000 per stack.
    int tableMoney() const;
    std::vector<int> getStatisticsIDS() const;

    // Every registered item except `leftOut` thrown up and forwards (velocity replaced).
    void DoShake(TableItem* leftOut);

    // ---- Save ----
    // Writes every registered item under "tabledata" and flushes the store.
    void SaveTableItems();
    // Lays the saved table out on top of what lies there (the very first run never calls it).
    void loadDataFromLocal();

    // ---- Push-all stacks (the table rewards) ----
    void GenGreenStackCoin(bool cash, int count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    void OnNotice(const TableItemNoticeEvent& e);
    engine::GameObject* TemplateFor(TableItemType kind, CoinType type) const;

    std::string templatesPath_ = "TableTemplates";
    std::string stacksPath_ = "Table/Stacks";
    std::map<uint64_t, TableItem*> dataItems_;
};
