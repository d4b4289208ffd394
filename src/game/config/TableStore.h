#pragma once
// Every game table in memory, loaded once at start-up (before any other service) and read-only
// afterwards. A table is assets/tables/<Sheet>.json: an array of row objects in sheet order,
// one member per column. A row that does not read is logged and skipped; a missing or damaged
// table is logged and stays empty. Lookups are by the first column; a key that is not there
// gives null.
//
//   TableStore::LoadAll();
//   const Country_Record* us = TableStore::GetRecord<Country_Record>("US");
//   const auto& cards = TableStore::GetRecords<CashCashOut_Record>();
#include "game/config/CashCashOut_Record.h"
#include "game/config/Country_Record.h"
#include "game/config/DrawRewardBase_Record.h"
#include "game/config/Giveaways_Record.h"
#include "game/config/Item_Record.h"
#include "game/config/MultiplicityRewardCommon_Record.h"
#include "game/config/NewPlayerActive_Record.h"
#include "game/config/Scratch_Record.h"
#include "game/config/Shop_Record.h"
#include "game/config/Spr_Record.h"
#include "game/config/TableSheet.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using CashOut_CashCashOut_Sheet = TableSheet<CashCashOut_Record>;
using CashOut_NewPlayerActive_Sheet = TableSheet<NewPlayerActive_Record>;
using Country_Country_Sheet = TableSheet<Country_Record>;
using DrawReward_DrawRewardBase_Sheet = TableSheet<DrawRewardBase_Record>;
using DrawReward_Giveaways_Sheet = TableSheet<Giveaways_Record>;
using DrawReward_MultiplicityRewardCommon_Sheet = TableSheet<MultiplicityRewardCommon_Record>;
using GamePlay_Item_Sheet = TableSheet<Item_Record>;
using GamePlay_Scratch_Sheet = TableSheet<Scratch_Record>;
using ResMap_Spr_Sheet = TableSheet<Spr_Record>;
using Shop_Shop_Sheet = TableSheet<Shop_Record>;

class TableStore {
public:
    static constexpr const char* kFolder = "tables/";

    // Reads every table the game uses from the assets.
    static void LoadAll();
    // Empties every table, as before LoadAll (tests).
    static void Reset();

    // Reads one table from the assets, replacing what it held.
    template <class T> static void Load();
    // Reads one table from a text (`source` names it in the log), replacing what it held.
    // Returns the number of rows kept.
    template <class T> static int LoadFromText(std::string_view text, const std::string& source);

    template <class T>
        requires std::is_same_v<typename T::KeyType, int>
    static const T* GetRecord(int key) { return SheetOf<T>().Find(key); }

    template <class T>
        requires std::is_same_v<typename T::KeyType, std::string>
    static const T* GetRecord(const std::string& key) { return SheetOf<T>().Find(key); }

    // All rows in sheet order; empty for an empty or missing table.
    template <class T> static const std::vector<T>& GetRecords() { return SheetOf<T>().elements; }
    template <class T> static const TableSheet<T>& GetSheet() { return SheetOf<T>(); }

private:
    template <class T> static TableSheet<T>& SheetOf() {
        static TableSheet<T>& sheet = Adopt(std::make_unique<TableSheet<T>>());
        return sheet;
    }
    template <class S> static S& Adopt(std::unique_ptr<S> sheet) {
        S& ref = *sheet;
        Keep(std::move(sheet));
        return ref;
    }
    static void Keep(std::unique_ptr<TableSheetBase> sheet);
    // After a sheet changed: the player record (a layer down) gets the rows it reads.
    template <class T> static void Loaded() {
        if constexpr (std::is_same_v<T, NewPlayerActive_Record> || std::is_same_v<T, Shop_Record>) HandToPlayerRecord();
    }
    static void HandToPlayerRecord();
    // The table's text from the assets; none (logged) when the file is missing.
    static std::optional<std::string> ReadAsset(const std::string& sheetName);
};

template <class T> void TableStore::Load() {
    auto text = ReadAsset(T::SheetName);
    if (!text) {
        SheetOf<T>().Clear();
        Loaded<T>();
        return;
    }
    LoadFromText<T>(*text, std::string(kFolder) + T::SheetName + ".json");
}

template <class T> int TableStore::LoadFromText(std::string_view text, const std::string& source) {
    auto& sheet = SheetOf<T>();
    sheet.Clear();
    const auto rows = engine::OutsideJson::Parse(text);
    if (!rows.is_array()) {
        engine::Log::Error("表格读取失败 {}: not a JSON array of rows; the table stays empty", source);
        Loaded<T>();
        return 0;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string why;
        auto row = T::Parse(rows[i], why);
        if (!row) {
            engine::Log::Error("表格行错误 {} row {}: {}; row skipped", source, i, why);
            continue;
        }
        if (!sheet.AddData(std::move(*row)))
            engine::Log::Error("表格行错误 {} row {}: its key is already in the table; row skipped", source, i);
    }
    Loaded<T>();
    return sheet.GetDataCount();
}
