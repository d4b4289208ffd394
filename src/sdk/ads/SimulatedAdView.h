#pragma once
// The full-screen test ad of the simulated network: a coloured gradient, "Test Ad", the format
// and placement, a countdown, a progress bar and a close "×". It counts in real time (a paused
// game does not hold an ad) and tells the network when the reward is earned and when it closes.
#include "sdk/ads/SimulatedAdNetwork.h"

#include "engine/scene/Component.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace sdk {

class SimulatedAdView : public engine::Component {
    ENGINE_COMPONENT(SimulatedAdView)
public:
    // Builds the ad's object tree under `parent`, stretched over it, drawn above its siblings.
    static engine::GameObject* Create(engine::GameObject* parent, AdFormat format, const std::string& placement,
                                      const SimulatedAdNetworkDef& def, SimulatedAdAnswer answer);

    SimulatedAdView() = default;
    SimulatedAdView(const SimulatedAdView&) = default;

    void Update() override;
    // The close button: before the end of a rewarded ad this gives up the reward.
    void Close();

    float Elapsed() const { return elapsed_; }
    bool Ended() const { return ended_; }

private:
    void RefreshCountdown();

    AdFormat format_ = AdFormat::Rewarded;
    SimulatedAdAnswer answer_ = SimulatedAdAnswer::Watched;
    float duration_ = 5.0f;
    float endCard_ = 0.5f;
    float closedAfter_ = 1.0f;
    float elapsed_ = 0.0f;
    bool displayed_ = false;
    bool ended_ = false;
    bool closed_ = false;
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::Image* progress_ = nullptr;
};

}  // namespace sdk
