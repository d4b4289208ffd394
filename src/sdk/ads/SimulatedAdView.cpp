/*
 * Builds the test ad from ordinary UI objects and then plays it frame by frame. Create lays out
 * the tree, copies the timings into the component and wires the close button. Update adds up real
 * time and takes the ad from displayed to ended to closed, telling the network when it appears,
 * when a reward is due and when it is over. The timed endings and the button share Close, so the
 * network hears of the end once.
 */
#include "sdk/ads/SimulatedAdView.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace sdk {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kGradientBands = 48;

// Where the two anchors are equal on an axis, the size is the plain length. Where they are apart,
// it is added to the span between them, so a width of -80 across the full parent leaves 80 units
// free in total.
GameObject* Node(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    GameObject* node = GameObject::Create(name, parent);
    auto& rect = node->AddRectTransform();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return node;
}

GameObject* Stretched(GameObject* parent, const char* name) { return Node(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

// The sprite may be empty but not null, since its first character is read. A named sprite is set
// to Sliced, and a caller that wants another type changes it on the returned image. Presses are
// ignored unless asked for, so decoration does not take them.
engine::ui::Image* AddImage(GameObject* node, Color color, const char* sprite = "", bool raycast = false) {
    auto* image = node->AddComponent<engine::ui::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    image->sprite = sprite;
    if (*sprite) image->type = engine::ui::ImageType::Sliced;
    return image;
}

engine::ui::Text* AddText(GameObject* node, std::string text, float size, Color color, bool bold = false) {
    auto* label = node->AddComponent<engine::ui::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->hAlign = engine::HAlign::Center;
    label->vAlign = engine::VAlign::Middle;
    label->wrap = false;
    return label;
}

// Blends linearly from a at t = 0 to b at t = 1. The result is opaque whatever the alpha of the
// inputs.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

GameObject* SimulatedAdView::Create(GameObject* parent, AdFormat format, const std::string& placement,
                                    const SimulatedAdNetworkDef& def, SimulatedAdAnswer answer) {
    const bool rewarded = format == AdFormat::Rewarded;
    GameObject* root = Stretched(parent, SimulatedAdNetwork::kViewName);
    // The backdrop takes every press: nothing under a full-screen ad can be touched.
    AddImage(root, Color::Black(), "", true);

    // A vertical gradient in bands: violet to coral for rewarded, teal to indigo for interstitials.
    GameObject* gradient = Stretched(root, "Gradient");
    const Color top = rewarded ? Color::FromHex("#5B2BD9") : Color::FromHex("#0E9AA7");
    const Color bottom = rewarded ? Color::FromHex("#FF6F61") : Color::FromHex("#2A2D7C");
    for (int i = 0; i < kGradientBands; ++i) {
        // Bands run from the top down: band 0 covers 47/48 to 1 of the height and band 47 covers 0
        // to 1/48. Each takes the colour at its middle, so band 0 is mixed at 0.5/48, about 0.01.
        const float y0 = 1.0f - static_cast<float>(i + 1) / kGradientBands;
        const float y1 = 1.0f - static_cast<float>(i) / kGradientBands;
        GameObject* band = Node(gradient, "Band", {0, y0}, {1, y1}, {0, 0}, {0, 1});  // 1 unit overlap: no seams
        AddImage(band, Mix(top, bottom, (i + 0.5f) / kGradientBands));
    }

    GameObject* badge = Node(root, "Badge", {0, 1}, {0, 1}, {110, -150}, {140, 76});
    AddImage(badge, Color::FromHex("#FFD54A"), "Common/btn_yellow");
    AddText(Stretched(badge, "Text"), "Ad", 44, Color::FromHex("#3A2A00"), true);

    GameObject* timer = Node(root, "Timer", {0.5f, 1}, {0.5f, 1}, {0, -150}, {460, 92});
    AddImage(timer, Color{0.0f, 0.0f, 0.0f, 0.45f}, "Common/btn_grey");
    AddText(Stretched(timer, "Text"), "", 44, Color::White());

    GameObject* close = Node(root, "Close", {1, 1}, {1, 1}, {-110, -150}, {104, 104});
    // Made a raycast target like the backdrop, so that a press here reaches the button.
    AddImage(close, Color{0.0f, 0.0f, 0.0f, 0.5f}, "Common/btn_grey", true);
    AddText(Stretched(close, "Text"), "\xC3\x97", 84, Color::White());  // ×
    auto* closeButton = close->AddComponent<engine::ui::Button>();

    GameObject* card = Node(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {860, 720});
    AddImage(card, Color{1.0f, 1.0f, 1.0f, 0.14f}, "WindowCommon/panel_inner");
    GameObject* icon = Node(card, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -170}, {220, 220});
    // AddImage has just made the icon Sliced because it has a sprite; this sets it back so the
    // picture is drawn whole.
    AddImage(icon, Color::White(), rewarded ? "Common/icon_gift" : "Common/icon_star")->type =
        engine::ui::ImageType::Simple;
    auto* title = AddText(Node(card, "Title", {0, 0.5f}, {1, 0.5f}, {0, -20}, {0, 170}), "Test Ad", 140,
                          Color::White(), true);
    title->shadowOffset = {0, 6};
    title->shadowColor = {0, 0, 0, 0.35f};
    AddText(Node(card, "Format", {0, 0.5f}, {1, 0.5f}, {0, -150}, {0, 70}),
            rewarded ? "Rewarded video" : "Interstitial", 56, Color::White());
    AddText(Node(card, "Placement", {0, 0.5f}, {1, 0.5f}, {0, -240}, {-80, 50}), placement, 34,
            Color{1.0f, 1.0f, 1.0f, 0.75f});

    GameObject* bar = Node(root, "Progress", {0.5f, 0}, {0.5f, 0}, {0, 330}, {880, 28});
    AddImage(bar, Color{0.0f, 0.0f, 0.0f, 0.35f});
    GameObject* fill = Stretched(bar, "Fill");
    auto* fillImage = AddImage(fill, Color::White());
    fillImage->type = engine::ui::ImageType::Filled;
    fillImage->fillMethod = engine::ui::FillMethod::Horizontal;
    fillImage->fillAmount = 0.0f;

    AddText(Node(root, "Footer", {0, 0}, {1, 0}, {0, 200}, {-80, 60}), def.networkName + "  \xC2\xB7  no real advert",
            34, Color{1.0f, 1.0f, 1.0f, 0.7f});

    auto* view = root->AddComponent<SimulatedAdView>();
    view->format_ = format;
    view->answer_ = answer;
    // The floor keeps the duration above zero, because RefreshCountdown divides by it.
    view->duration_ = std::max(0.1f, rewarded ? def.rewardedSeconds : def.interstitialSeconds);
    view->endCard_ = std::max(0.0f, def.endCardSeconds);
    // Needs duration_ to be set first. The cap puts giving up before the end: with a 0.5 s ad and
    // a closedAfterSeconds of 1.0, the viewer leaves at 0.45 s.
    view->closedAfter_ = std::clamp(def.closedAfterSeconds, 0.0f, view->duration_ * 0.9f);
    view->countdown_ = timer->Find("Text")->GetComponent<engine::ui::Text>();
    view->progress_ = fillImage;
    // Fills in the empty timer label now, since the first Update returns before it refreshes
    // anything.
    view->RefreshCountdown();
    // The raw pointer is enough here, as the button sits inside the tree of the view it closes.
    closeButton->onClick.AddListener([view] { view->Close(); });
    root->SetAsLastSibling();
    return root;
}

void SimulatedAdView::Update() {
    // The object may still get a frame after Close, and that frame must not report anything more.
    if (closed_) return;
    if (!displayed_) {
        displayed_ = true;  // the first frame on screen counts no time
        SimulatedAdNetwork::Instance().OnViewDisplayed();
        return;
    }
    elapsed_ += engine::Time::unscaledDeltaTime;
    // Tested before the end of the countdown, so one long frame that passes both times still
    // closes the ad without a reward.
    if (answer_ == SimulatedAdAnswer::Closed && elapsed_ >= closedAfter_) {
        Close();
        return;
    }
    // The flag lets this run once, although the ad stays up for the end card. An interstitial ends
    // without telling the network until it closes.
    if (!ended_ && elapsed_ >= duration_) {
        ended_ = true;
        if (format_ == AdFormat::Rewarded) SimulatedAdNetwork::Instance().OnViewReward();
    }
    RefreshCountdown();
    // With the default timings a rewarded ad earns its reward at 5.0 s and closes by itself at 5.5
    // s.
    if (ended_ && elapsed_ >= duration_ + endCard_) Close();
}

void SimulatedAdView::Close() {
    if (closed_) return;
    // Set before the call, because the network's listeners may lead back here while the ad is
    // being closed.
    closed_ = true;
    SimulatedAdNetwork::Instance().OnViewClosed();
}

void SimulatedAdView::RefreshCountdown() {
    if (progress_) progress_->fillAmount = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    if (!countdown_) return;
    if (ended_) {
        countdown_->text = format_ == AdFormat::Rewarded ? "Reward granted" : "Thanks for watching";
        return;
    }
    // Rounded up, so a 5 s ad starts at 5 and, with 0.7 s left, reads 1.
    const int left = std::max(1, static_cast<int>(std::ceil(duration_ - elapsed_)));
    countdown_->text =
        format_ == AdFormat::Rewarded ? fmt::format("Reward in {} s", left) : fmt::format("Closes in {} s", left);
}

}  // namespace sdk
