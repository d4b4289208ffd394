#pragma once
// The main screen laid over the pusher table for the whole game run: the gold, cash and key
// counters with the settings button, the wall and shake buttons with their cool-downs, the
// scratch-card, more-coins and more-cash buttons, the token counter with its refill countdown,
// the Virur Oruz progress, the cash-out button and the full-screen tap area that drops coins.
//
// It is a scene object, not a managed panel: CreateInScene builds it from its asset as the first
// child of the main layer's root (so every main-layer screen draws over it), and its own Awake
// runs OnInit, SetLanguage and OnShow; OnDestroy runs OnHide. The panel manager never sees it
// (HasShowing counts only managed panels), so it does not pause the game.
//
// Map: creation -> set-up (OnInit, SetLanguage, OnShow, OnHide) -> buttons -> counters -> payout
// icon -> more coins -> more cash -> tokens (refill, flying bundle) -> wall and shake cool-downs
// -> Virur Oruz -> cash-out guide -> red dots -> real start.
#include "game/menu/TouchMark.h"
#include "game/ui/UIView.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

struct UpdateCashEvent;
struct UpdateGoldEvent;
struct UpdateAmazonEvent;
struct DoAddTokenEvent;
struct BeginGuideEvent;
struct GuideEndEvent;

class UI_Menu : public UIView {
    ENGINE_COMPONENT(UI_Menu)
public:
    static constexpr const char* kPrefab = "UIPanelPrefabs/UI_Menu";
    static constexpr int kMoreCashCdMs = 20000;
    static constexpr float kCdTickSeconds = 0.02f;     // tick of the cool-down displays
    static constexpr int kCdTickMs = 20;               // what each tick takes off
    static constexpr int kPayoutIconBase = 3117;       // sprite of the first payout-method icon
    static constexpr int kMoreCashFactor = 100;        // GetCashNum is in whole units, cash in hundredths
    static constexpr int kTokenBundle = 50;            // tokens of the flying bundle
    static constexpr float kTokenFlySeconds = 0.5f;
    static constexpr float kAddTextGap = 6.0f;    // between a counter and its plus text
    static constexpr float kAddTextLine = 60.0f;  // height of one plus text

    UI_Menu() { mLayer = UILayers::MainLayer; }
    UI_Menu(const UI_Menu& other) : UIView(other) {}

    // Builds the screen from its asset under the main layer's root (replacing one left there by
    // an earlier load of the game scene). Null (logged) without the panel manager or the asset.
    static UI_Menu* CreateInScene();
    // The screen now in the scene, or null.
    static UI_Menu* Current() { return mCurrent; }

    UILayers Layer() const override { return UILayers::MainLayer; }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    void Awake() override;
    void OnDestroy() override;

    // ---- Handlers the asset may bind to further buttons ----
    void OnPhoneButtonClick();
    void OnTaskButtonClick() {}
    void OnAmazonButtonClick() {}

    // ---- The steps of the rules, public for the buttons and tests ----
    void OnCashButtonClick();
    void OnMoreCoinsClick();
    void RefreshCash(const UpdateCashEvent* e);
    void RefreshGold(const UpdateGoldEvent* e);
    void RefreshGameCard();
    void RefreshKey();
    void RefreshMoreCoinsProgress();
    void RefreshPayoutIcon();
    void RefreshMoreCash();
    void ClaimMoreCash();
    void BeginTokenRemaining();
    void BeginWallCd();
    void BeginShakeCd();
    void RefreshCrazyTime();
    void RefreshCrazyTimeFill();
    void RefreshRedDots();

    bool mIsCheckingGuide = false;

private:
    engine::GameObject* Child(const char* path) const;
    template <class T> T* Widget(const char* path) const;
    void Show(const char* path, bool on) const;
    void SetText(engine::ui::Text* text, const std::string& value) const;

    void WireButtons();
    void RegisterEvents();
    void UnregisterEvents();
    void OnAmazon(const UpdateAmazonEvent& e);
    static engine::Vec3 AddTextPlace(const engine::GameObject& counter, int line);
    void OnDoAddToken(const DoAddTokenEvent& e);
    void OnBeginGuide(const BeginGuideEvent& e);
    void OnGuideEnd(const GuideEndEvent& e);

    void TokenTick();
    // The wall's (true) or the shake's cool-down display.
    void BeginCd(bool wall);
    void CdTick(bool wall);
    static void StartCrazyTimeMode(int ms);
    static void ShowScratchCard();

    engine::Routine GuideCheck();
    engine::Routine RealStart();

    engine::ui::Button* mGoldBtn = nullptr;
    engine::ui::Button* mCashBtn = nullptr;
    engine::ui::Text* mGoldNum = nullptr;
    engine::ui::Text* mCashNum = nullptr;
    engine::ui::Text* mKeyNum = nullptr;
    engine::ui::Text* mTokenNum = nullptr;
    engine::ui::Text* mTokenText = nullptr;
    engine::ui::Image* mMoreCoinsProgress = nullptr;
    engine::ui::Image* mCrazyFill = nullptr;
    engine::ui::Text* mCrazyText = nullptr;
    engine::ui::Text* mMoreCashTime = nullptr;
    engine::ui::Text* mMoreCashNum = nullptr;
    engine::ui::Button* mMoreCashBtn = nullptr;
    engine::ui::Image* mPayoutIcon = nullptr;
    // The timer owners besides the screen itself.
    engine::GameObject* mWallCd = nullptr;
    engine::GameObject* mShakeCd = nullptr;
    engine::GameObject* mTokenTextObject = nullptr;
    engine::GameObject* mMoreCash = nullptr;

    TouchMark mTouchMark{nullptr};  // rings where taps touched the table (made in OnInit)
    bool mShown = false;
    static inline UI_Menu* mCurrent = nullptr;
};
