#pragma once
// The adapter over the simulated ad network (sdk/ads): it loads one rewarded and one
// interstitial ad at a time, loads the next one after every show, retries a load that found no
// fill, and turns the network's events into the reporting hooks of ADBase. Its ads show on the
// panel manager's top layer.
#include "game/ads/ADBase.h"

#include "sdk/ads/SimulatedAdNetwork.h"

class ADSimulated final : public ADBase {
public:
    static constexpr const char* kDefaultRvId = "sim-rewarded";
    static constexpr const char* kDefaultIvId = "sim-interstitial";
    static constexpr float kRetrySeconds = 2.0f;  // after a load without fill

    // `def` tunes the network (tests shorten or lengthen the ads).
    explicit ADSimulated(const sdk::SimulatedAdNetworkDef& def = {});
    ~ADSimulated() override;

    void Init() override;
    void LoadRv() override;
    void LoadIv() override;
    bool RvIsReady() override;
    bool IvIsReady() override;
    void ShowRV(std::function<void()> cb, const std::string& pos) override;
    void ShowIV(std::function<void()> cb, const std::string& pos, bool isAuto) override;

private:
    void Load(sdk::AdFormat format);
    void RetryLater(sdk::AdFormat format);
    const std::string& UnitOf(sdk::AdFormat format) const;

    sdk::SimulatedAdNetworkDef def_;
};
