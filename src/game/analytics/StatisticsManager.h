#pragma once
// Play, panel and ad events to the analytics service. This build keeps the events it was asked to
// send, in order, so start-up and tests can see them; the reporter itself comes with analytics.
#include "game/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class StatisticsManager : public Singleton<StatisticsManager> {
public:
    void Init();
    void SendOpenEvent();
    // The edition decided when loading ends ("packb", "packc").
    void SendPackBEvent();
    void SendPackCEvent();
    void SendEvent(const std::string& name);
    void SendEvent(const std::string& name, nlohmann::json properties);

    // Ad reports of the ad hooks; `type` is "RewardedVideo" or "Interstitial".
    void SendBeginShowAdEvent(const std::string& type);
    void SendShowAdEvent(const std::string& type, const std::string& networkName, double revenue,
                         const std::string& placement);
    void SendAdRevenuePaidEvent(const std::string& type, const std::string& networkName,
                                const std::string& networkNamePlacementId, double revenue, const std::string& unitId);
    void SendCloseAdEvent(const std::string& type, const std::string& networkName, double revenue,
                          const std::string& placement);

    // The reporting switch, stored under "open_bi" (absent: on); the configuration server may turn it
    // off. While it is off no event is sent.
    bool OpenBI() const;
    void SetOpenBI(bool on);

    bool IsInitialised() const { return initialised_; }
    const std::vector<std::string>& SentEvents() const { return sent_; }
    // The properties of each sent event, in the same order (an empty object when it had none).
    const std::vector<nlohmann::json>& SentProperties() const { return sentProperties_; }

private:
    bool initialised_ = false;
    std::vector<std::string> sent_;
    std::vector<nlohmann::json> sentProperties_;
};
