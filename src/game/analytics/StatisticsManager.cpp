#include "game/analytics/StatisticsManager.h"

#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"

void StatisticsManager::Init() { initialised_ = true; }

void StatisticsManager::SendOpenEvent() { SendEvent("open"); }

void StatisticsManager::SendPackBEvent() { SendEvent("packb"); }

void StatisticsManager::SendPackCEvent() { SendEvent("packc"); }

void StatisticsManager::SendEvent(const std::string& name) { SendEvent(name, nlohmann::json::object()); }

bool StatisticsManager::OpenBI() const { return LocalDataUtil::GetBool(StorageKeys::open_bi, true); }

void StatisticsManager::SetOpenBI(bool on) { LocalDataUtil::SetBool(StorageKeys::open_bi, on); }

void StatisticsManager::SendEvent(const std::string& name, nlohmann::json properties) {
    if (!OpenBI()) return;
    sent_.push_back(name);
    sentProperties_.push_back(std::move(properties));
}

void StatisticsManager::SendBeginShowAdEvent(const std::string& type) { SendEvent("ad_inventory", {{"ad_type", type}}); }

void StatisticsManager::SendShowAdEvent(const std::string& type, const std::string& networkName, double revenue,
                                        const std::string& placement) {
    SendEvent("ad_impression", {{"ad_type", type}, {"type", placement}, {"para1", networkName}, {"para2", revenue}});
}

void StatisticsManager::SendAdRevenuePaidEvent(const std::string& type, const std::string& networkName,
                                               const std::string& networkNamePlacementId, double revenue,
                                               const std::string& unitId) {
    SendEvent("ad_imp", {{"ad_type", type},
                         {"NetworkFirmId", networkName},
                         {"NetworkPlacementId", networkNamePlacementId},
                         {"Revenue", revenue},
                         {"TopOnPlacementId", unitId},
                         {"Currency", "USD"}});
}

void StatisticsManager::SendCloseAdEvent(const std::string& type, const std::string& networkName, double revenue,
                                         const std::string& placement) {
    SendEvent("ad_close", {{"ad_type", type}, {"type", placement}, {"para1", networkName}, {"para2", revenue}});
}
