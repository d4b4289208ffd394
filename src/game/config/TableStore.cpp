/*
 * Owns the table sheets behind the header's templates and passes the player record the values it
 * needs from two of them. Sheets are created on first use and stay registered in one list, which
 * lets Reset clear them without knowing their row types.
 */
#include "game/config/TableStore.h"

#include "game/core/GameDataManager.h"

#include "engine/platform/Resources.h"

namespace {

std::vector<std::unique_ptr<TableSheetBase>>& Sheets() {
    static std::vector<std::unique_ptr<TableSheetBase>> sheets;
    return sheets;
}

}  // namespace

void TableStore::Keep(std::unique_ptr<TableSheetBase> sheet) { Sheets().push_back(std::move(sheet)); }

void TableStore::LoadAll() {
    Load<CashCashOut_Record>();
    Load<NewPlayerActive_Record>();
    Load<Country_Record>();
    Load<DrawRewardBase_Record>();
    Load<Giveaways_Record>();
    Load<MultiplicityRewardCommon_Record>();
    Load<Item_Record>();
    Load<Scratch_Record>();
    Load<Spr_Record>();
    Load<Shop_Record>();
}

void TableStore::Reset() {
    // Cleared rather than destroyed, because SheetOf holds a static reference to each sheet.
    for (auto& sheet : Sheets()) sheet->Clear();
    // Kept outside the loop: it can create a sheet and so grow the list being walked.
    HandToPlayerRecord();
}

void TableStore::HandToPlayerRecord() {
    const auto& active = GetRecords<NewPlayerActive_Record>();
    // Dropped first, so an empty table leaves no value from an earlier load.
    GameDataManager::FirstNewPlayerActive.reset();
    if (!active.empty()) GameDataManager::FirstNewPlayerActive = {{active.front().NeedCash(), active.front().ActiveDur()}};
    GameDataManager::ShopCount = static_cast<int>(GetRecords<Shop_Record>().size());
}

std::optional<std::string> TableStore::ReadAsset(const std::string& sheetName) {
    const std::string path = std::string(kFolder) + sheetName + ".json";
    auto text = engine::Resources::LoadText(path);
    if (!text) engine::Log::Error("表格不存在 {}: the table stays empty", path);
    return text;
}
