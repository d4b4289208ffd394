/*
 * Builds and runs the main screen: counters, booster and offer buttons, cool-downs and progress
 * bars. CreateInScene makes the object from its prefab; Awake then finds the widgets, sets the
 * texts and calls OnShow, which fills the screen from the player's data and subscribes to events.
 * After that, an event tells the screen that data changed, and the matching Refresh method reads
 * it again. Countdowns are repeating timers owned by the object they belong to, so releasing by
 * owner stops just that one; OnHide releases them together with the event handlers.
 */
#include "game/menu/UI_Menu.h"

#include "game/ads/ADUtil.h"
#include "game/ads/TAdSystem.h"
#include "game/analytics/StatisticsManager.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/config/Country_Record.h"
#include "game/config/LanguageComponent.h"
#include "game/config/LanguageManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/config/TableStore.h"
#include "game/core/ConstDefine.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameEvents.h"
#include "game/features/GameTaskManager.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/rewards/TokenRefill.h"
#include "game/slot/CrazyTimeController.h"
#include "game/rewards/UIUtil.h"
#include "game/table/GameManager.h"
#include "game/table/TableCamera.h"
#include "game/table/WallController.h"
#include "game/ui/GuideType.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIGuideData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_Guide.h"
#include "game/ui/UI_Setting.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/routine/Routines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// The wall controller of the table, when the scene has one (never created from here).
WallController* SceneWall() {
    for (const auto& root : engine::Scene::Roots()) {
        // A root on its way out may still hold a wall controller, whose remaining time would hold
        // up the cool-down in CdTick.
        if (root->IsDestroyPending()) continue;
        if (auto* wall = root->GetComponentInChildren<WallController>()) return wall;
    }
    return nullptr;
}

// Rounds up, so a label reads 0 only when the time is over: 1 and 1000 ms both give 1, 1001 ms
// gives 2, and zero or less gives 0.
int CeilSeconds(int ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }

}  // namespace

// ============================================================================================
// Creation
// ============================================================================================

UI_Menu* UI_Menu::CreateInScene() {
    // HasInstance is asked first, so a missing manager ends in the same failure as a missing layer
    // and the method returns null.
    engine::Transform* layer = UIManager::HasInstance() ? UIManager::Instance().GetLayerRoot(UILayers::MainLayer) : nullptr;
    ENGINE_FAIL_COND_V_MSG(layer == nullptr, nullptr,
                           "UI_Menu.CreateInScene needs the main layer's root (UIManager.Init runs first).");
    // Done before the prefab is built, so that a UI_Menu named in the asset can be created.
    // RegisterOnce allows for this method running again on a later scene load.
    engine::ComponentRegistry::RegisterOnce<UI_Menu>();
    // The layer root outlives scene loads: a screen from an earlier load of the scene goes first.
    if (engine::GameObject* old = layer->gameObject()->Find(kTypeName)) engine::GameObject::DestroyImmediate(old);

    engine::GameObject* object = engine::Prefab::Instantiate(kPrefab, layer->gameObject());
    if (object == nullptr) {
        engine::Log::Error("UI_Menu: prefabs/{}.json is missing; no main screen", kPrefab);
        return nullptr;
    }
    // The name is what the search above goes by, so the next call can find this screen and remove
    // it.
    object->SetName(kTypeName);
    object->SetAsFirstSibling();  // every main-layer screen draws over it
    auto* menu = object->GetComponent<UI_Menu>();
    if (menu == nullptr) {
        // An asset without the component: add it now (its Awake runs the set-up).
        menu = object->AddComponent<UI_Menu>();
    }
    return menu;
}

// ============================================================================================
// Set-up
// ============================================================================================

void UI_Menu::Awake() {
    // This screen is not opened through the UI manager, so Awake runs the steps itself. OnInit has
    // to come first: the other two work on the widgets it finds.
    mCurrent = this;
    OnInit();
    SetLanguage();
    OnShow({});
}

void UI_Menu::OnDestroy() {
    // mShown is set only once OnShow has got past its check, so a screen that never came up does
    // not undo what it never set up.
    if (mShown) OnHide();
    // Cleared only if it still points here; a newer screen that has taken it over keeps it.
    if (mCurrent == this) mCurrent = nullptr;
}

// Looks up a child that the screen expects and logs a missing one. Callers still have to cope with
// null.
engine::GameObject* UI_Menu::Child(const char* path) const {
    engine::GameObject* child = gameObject()->Find(path);
    if (child == nullptr) engine::Log::Error("UI_Menu: no child \"{}\" in the asset", path);
    return child;
}

template <class T> T* UI_Menu::Widget(const char* path) const { return ExtendsUtil::Find<T>(gameObject(), path); }

// Unlike Child, this passes over a missing path in silence, so an asset may leave such a part out.
void UI_Menu::Show(const char* path, bool on) const {
    if (engine::GameObject* child = gameObject()->Find(path)) child->SetActive(on);
}

void UI_Menu::SetText(engine::ui::Text* text, const std::string& value) const {
    if (text != nullptr) text->SetText(value);
}

void UI_Menu::OnInit() {
    mGoldBtn = Widget<engine::ui::Button>("Top/Panel/Gold");
    mCashBtn = Widget<engine::ui::Button>("Top/Panel/Cash");
    mGoldNum = Widget<engine::ui::Text>("Top/Panel/Gold/num");
    mCashNum = Widget<engine::ui::Text>("Top/Panel/Cash/num");
    mKeyNum = Widget<engine::ui::Text>("Top/Panel/Key/num");
    mTokenNum = Widget<engine::ui::Text>("Token/Num");
    mTokenText = Widget<engine::ui::Text>("Token/Text");
    // Kept as an object besides its text: it is switched on and off with the refill countdown and
    // owns that countdown's timer.
    mTokenTextObject = Child("Token/Text");
    mMoreCoinsProgress = Widget<engine::ui::Image>("MoreCoins/Progress");
    mCrazyFill = Widget<engine::ui::Image>("CrazyTime/Progress/Fill");
    mCrazyText = Widget<engine::ui::Text>("CrazyTime/Text");
    mMoreCash = Child("MoreCash");
    mMoreCashBtn = Widget<engine::ui::Button>("MoreCash");
    mMoreCashTime = Widget<engine::ui::Text>("MoreCash/cd/time");
    mMoreCashNum = Widget<engine::ui::Text>("MoreCash/NumBg/Text");
    mPayoutIcon = Widget<engine::ui::Image>("CoBtn/icon");
    // The two cool-down overlays also own their timers, which lets the wall and the shake count
    // independently.
    mWallCd = Child("Wall/cd");
    mShakeCd = Child("Shake/cd");

    // The counters the flying rewards head for.
    auto& fly = FlyRewardManager::Instance();
    // Each counter's icon, not its digits: what lands there never covers the number.
    engine::GameObject* goldIcon = Child("Top/Panel/Gold/icon");
    engine::GameObject* cashIcon = Child("Top/Panel/Cash/icon");
    if (mGoldBtn) {
        // An asset without the icon falls back on the whole button, so rewards still have
        // somewhere to fly.
        engine::Transform* target = goldIcon ? &goldIcon->transform() : &mGoldBtn->transform();
        // Gems and gift-card points have no target of their own here and land on the gold counter.
        for (Reward kind : {Reward::Gold, Reward::Gem, Reward::Amazon}) fly.SetTarget(kind, target);
    }
    if (mCashBtn) fly.SetTarget(Reward::Cash, cashIcon ? &cashIcon->transform() : &mCashBtn->transform());
    if (engine::GameObject* key = Child("Top/Panel/Key")) fly.SetTarget(Reward::Key, &key->transform());
    // The same icon that OnDoAddToken flies its bundle to, so tokens arrive in one place on either
    // way.
    if (engine::GameObject* token = Child("Token/Icon")) fly.SetTarget(Reward::GameCard, &token->transform());
    // The plus texts beside the counters draw with this screen, under whatever opens over it.
    if (engine::GameObject* texts = Child("AddTexts")) fly.SetAddTextRoot(&texts->transform());

    // The rings are made under the tap area, on the first taps. If that child is missing, taps
    // still count but leave no ring.
    mTouchMark = TouchMark(Child("CoinClick"));

    // "Tap to drop coins" is the table's idle hint: hidden until three seconds pass without a tap.
    if (engine::GameObject* hint = Child("TapHint")) {
        hint->SetActive(false);
        // The table decides when the hint shows; this screen just hands the object over, if there
        // is a game manager by now.
        if (GameManager* game = GameManager::Existing()) game->tapTip = hint;
    }

    // The table frames itself between the top bar and what shows of the bottom one.
    const engine::GameObject *top = Child("Top"), *bottom = Child("BottomBar");
    if (top && bottom && top->rectTransform() && bottom->rectTransform()) {
        const engine::RectTransform &t = *top->rectTransform(), &b = *bottom->rectTransform();
        // The bottom bar may hang partly below the screen's edge, which its negative y takes off:
        // a bar 300 high placed at -80 takes 220 from the table.
        TableCamera::SetBars(t.sizeDelta.y, b.sizeDelta.y + b.anchoredPosition.y);
    }

    // The screen sits under the main layer's root, which is already fitted below the notch band:
    // it fills that root, so it keeps clear of the notch like every layer.
    Show("Top/Panel/Gold/arrow", true);
    Show("Top/Panel/Cash/arrow", true);
    Show("Top/Panel/Cash/icon", true);
    Show("Top/Panel/Cash/iconA", false);
    // Uses the button pointers found above, so it cannot move ahead of them.
    WireButtons();
    GameTaskManager::CreateIn(*gameObject());
}

void UI_Menu::SetLanguage() {
    // Takes the component the asset brings or adds one. The paths are registered first, and
    // SetLanguage() then applies them together.
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Wall/Text", LanguageEnum::Wall_Title);
    language->AddTextAndLanguageEnum("Shake/Text", LanguageEnum::Shake_Title);
    language->AddTextAndLanguageEnum("Scratch/Text", LanguageEnum::Scratch);
    language->AddTextAndLanguageEnum("Collect/Text", LanguageEnum::Collect);
    language->AddTextAndLanguageEnum("Task/Text", LanguageEnum::Task_Title);
    language->SetLanguage();
}

void UI_Menu::OnShow(const std::any&) {
    GameData* data = GameDataManager::UserData();
    ENGINE_FAIL_COND_MSG(data == nullptr, "UI_Menu is shown after the player record is loaded (LoadData at start-up).");
    // Set after the check, so a failed show leaves nothing for OnDestroy to hide.
    mShown = true;
    if (data->StartGuideStep <= 0) UIManager::Instance().ShowUIView("UI_WallGuide", {}, {}, true);
    if (!data->HasShowCoPre) UIManager::Instance().ShowUIView("UI_CashoutPre", {}, {}, true);
    // A null event means there is no change to animate: the number is written at once and no plus
    // text appears.
    RefreshCash(nullptr);
    RefreshGold(nullptr);
    RefreshKey();
    RefreshGameCard();
    RefreshMoreCoinsProgress();
    RefreshPayoutIcon();
    // The remaining times live in the player record, so a cool-down that was running when the
    // screen went away goes on with what was left of it.
    if (data->WallCd > 0) BeginWallCd();
    if (data->ShakeCd > 0) BeginShakeCd();
    RefreshMoreCash();
    // Below InitToken tokens are being refilled, so the countdown starts right away instead of
    // waiting for its event.
    if (data->CardNum < ConstDefine::InitToken) BeginTokenRemaining();
    RefreshCrazyTime();
    RegisterEvents();
    RefreshRedDots();
    // Started last. RealStart waits for the end of the next frame, so the handlers are registered
    // by the time it sends the start event.
    engine::Routines::Start(this, RealStart());
}

void UI_Menu::OnHide() {
    mShown = false;
    UnregisterEvents();
    // The owners match those handed to StartTimer in the methods below. A timer left out here
    // would go on calling a lambda that holds this screen. Null owners are missing children and
    // are skipped.
    for (const void* owner : {static_cast<const void*>(this), static_cast<const void*>(mWallCd),
                              static_cast<const void*>(mShakeCd), static_cast<const void*>(mTokenTextObject),
                              static_cast<const void*>(mMoreCash)})
        if (owner) ExtendsUtil::ReleaseTimer(owner);
}

void UI_Menu::RegisterEvents() {
    // Handlers are registered with this screen as owner. Cash and gold pass the event on, since
    // its old value and duration drive the rolling number; most of the others just prompt a fresh
    // read of the data.
    ExtendsUtil::RegisterEvent<UpdateCashEvent>(this, [this](const UpdateCashEvent& e) { RefreshCash(&e); });
    ExtendsUtil::RegisterEvent<UpdateGoldEvent>(this, [this](const UpdateGoldEvent& e) { RefreshGold(&e); });
    ExtendsUtil::RegisterEvent<UpdateAmazonEvent>(this, [this](const UpdateAmazonEvent& e) { OnAmazon(e); });
    ExtendsUtil::RegisterEvent<UpdateKeyEvent>(this, [this](const UpdateKeyEvent&) { RefreshKey(); });
    ExtendsUtil::RegisterEvent<UpdateCashoutInfoEvent>(this, [this](const UpdateCashoutInfoEvent&) { RefreshPayoutIcon(); });
    ExtendsUtil::RegisterEvent<RefreshMoreCoinsProgressEvent>(
        this, [this](const RefreshMoreCoinsProgressEvent&) { RefreshMoreCoinsProgress(); });
    ExtendsUtil::RegisterEvent<BeginWallEvent>(this, [this](const BeginWallEvent&) { BeginWallCd(); });
    ExtendsUtil::RegisterEvent<BeginShakeEvent>(this, [this](const BeginShakeEvent&) { BeginShakeCd(); });
    ExtendsUtil::RegisterEvent<UpdateGameCardEvent>(this, [this](const UpdateGameCardEvent&) { RefreshGameCard(); });
    ExtendsUtil::RegisterEvent<BeginTokenRemainingEvent>(
        this, [this](const BeginTokenRemainingEvent&) { BeginTokenRemaining(); });
    ExtendsUtil::RegisterEvent<DoAddTokenEvent>(this, [this](const DoAddTokenEvent& e) { OnDoAddToken(e); });
    ExtendsUtil::RegisterEvent<CrazyTimeAddEvent>(this, [this](const CrazyTimeAddEvent&) { RefreshCrazyTime(); });
    ExtendsUtil::RegisterEvent<CrazyTimeImageFillEvent>(
        this, [this](const CrazyTimeImageFillEvent&) { RefreshCrazyTimeFill(); });
    ExtendsUtil::RegisterEvent<BeginGuideEvent>(this, [this](const BeginGuideEvent& e) { OnBeginGuide(e); });
    ExtendsUtil::RegisterEvent<GuideEndEvent>(this, [this](const GuideEndEvent& e) { OnGuideEnd(e); });
    ExtendsUtil::RegisterEvent<RefreshUIMENUITEM>(this, [this](const RefreshUIMENUITEM&) { RefreshRedDots(); });
    // Heard, with nothing to do on this screen.
    ExtendsUtil::RegisterEvent<UpdateTicketEvent>(this, [](const UpdateTicketEvent&) {});
    ExtendsUtil::RegisterEvent<BeginCashOutGuideEvent>(this, [](const BeginCashOutGuideEvent&) {});
}

void UI_Menu::UnregisterEvents() {
    // The mirror of RegisterEvents: an event added there needs its line here too, or its handler
    // outlives the screen and runs on a dead pointer.
    ExtendsUtil::UnRegisterEvent<UpdateCashEvent>(this);
    ExtendsUtil::UnRegisterEvent<UpdateGoldEvent>(this);
    ExtendsUtil::UnRegisterEvent<UpdateAmazonEvent>(this);
    ExtendsUtil::UnRegisterEvent<UpdateKeyEvent>(this);
    ExtendsUtil::UnRegisterEvent<UpdateCashoutInfoEvent>(this);
    ExtendsUtil::UnRegisterEvent<RefreshMoreCoinsProgressEvent>(this);
    ExtendsUtil::UnRegisterEvent<BeginWallEvent>(this);
    ExtendsUtil::UnRegisterEvent<BeginShakeEvent>(this);
    ExtendsUtil::UnRegisterEvent<UpdateGameCardEvent>(this);
    ExtendsUtil::UnRegisterEvent<BeginTokenRemainingEvent>(this);
    ExtendsUtil::UnRegisterEvent<DoAddTokenEvent>(this);
    ExtendsUtil::UnRegisterEvent<CrazyTimeAddEvent>(this);
    ExtendsUtil::UnRegisterEvent<CrazyTimeImageFillEvent>(this);
    ExtendsUtil::UnRegisterEvent<BeginGuideEvent>(this);
    ExtendsUtil::UnRegisterEvent<GuideEndEvent>(this);
    ExtendsUtil::UnRegisterEvent<RefreshUIMENUITEM>(this);
    ExtendsUtil::UnRegisterEvent<UpdateTicketEvent>(this);
    ExtendsUtil::UnRegisterEvent<BeginCashOutGuideEvent>(this);
}

// ============================================================================================
// Buttons
// ============================================================================================

void UI_Menu::WireButtons() {
    auto button = [this](const char* path) { return Widget<engine::ui::Button>(path); };
    // ui is itself a reference, so the lambdas that capture it below refer to the manager and not
    // to a local that ends with this method.
    auto& ui = UIManager::Instance();
    ExtendsUtil::AddClickEvent(button("Top/Setting"), [] { UIManager::ShowUI<UI_Setting>({}, {}, true); });
    // Gold, cash and the payout button share one way in, so a change to OnCashButtonClick touches
    // the three of them.
    ExtendsUtil::AddClickEvent(mGoldBtn, [this] { OnCashButtonClick(); });
    ExtendsUtil::AddClickEvent(mCashBtn, [this] { OnCashButtonClick(); });
    ExtendsUtil::AddClickEvent(button("CoBtn"), [this] { OnCashButtonClick(); });
    // The ring shows for a tap even when there is no game manager to drop a coin.
    ExtendsUtil::AddClickEvent(button("CoinClick"), [this] {
        if (auto* game = GameManager::Existing()) game->clickCoinControl();
        mTouchMark.Show(engine::Input::PointerPosition());
    });
    ExtendsUtil::AddClickEvent(button("Scratch"), [this] {
        // The card is asked for in the callback handed to PlayRV, not at the tap itself.
        ADUtil::PlayRV([] { ShowScratchCard(); }, "show scratch Rv", TAdSystem::game, gameObject()->name(), nullptr,
                       false);
    });
    ExtendsUtil::AddClickEvent(button("Shake"), [&ui] { ui.ShowUIView("UI_Shake", {}, {}, true); });
    ExtendsUtil::AddClickEvent(button("Wall"), [&ui] { ui.ShowUIView("UI_Wall", {}, {}, true); });
    ExtendsUtil::AddClickEvent(mMoreCashBtn, [this] {
        ADUtil::PlayRV([this] { ClaimMoreCash(); }, "GetCash RV", TAdSystem::game, gameObject()->name(), nullptr, false);
    });
    ExtendsUtil::AddClickEvent(button("MoreCoins"), [this] { OnMoreCoinsClick(); });
    // "Collect" is the giveaways button: its own component (GiveawaysBtn) opens the screen.
}

void UI_Menu::OnPhoneButtonClick() { UIManager::Instance().ShowUIView("UI_Giveaways", {}, {}, true); }

void UI_Menu::OnCashButtonClick() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    // Until the record says that the introduction has been shown, it opens in place of the
    // cash-out screen. The flag is only read here, not set.
    if (!data->HasShowCoPre) UIManager::Instance().ShowUIView("UI_CashoutPre", {}, {}, true);
    else UIManager::Instance().ShowUIView("UI_CashCashOut", 0, {}, true);
}

void UI_Menu::OnMoreCoinsClick() {
    GameData* data = GameDataManager::UserData();
    // A tap on a bar that is not full does nothing. RefreshMoreCoinsProgress uses the same limit
    // for its ready animation, so the look and the effect of the button agree.
    if (data == nullptr || data->MoreCoinsCount < ConstDefine::MoreCoinsNeed) return;
    if (auto* game = GameManager::Existing()) game->UseMoreCoin();
}

void UI_Menu::ShowScratchCard() { EventCenterManager::Request(ShowScratchCardEvent{}); }

// ============================================================================================
// Counters
// ============================================================================================

// Where a counter's floating plus text comes to rest: just under the counter, clear of its
// digits, a second text (gift-card points beside gold) a line lower.
engine::Vec3 UI_Menu::AddTextPlace(const engine::GameObject& counter, int line) {
    // Without a rectangle to measure, the text goes to the counter's own place.
    const auto rect = engine::ui::Canvas::RectOf(counter);
    if (!rect) return UIUtil::CanvasPosition(counter);
    return {rect->x + rect->width * 0.5f, rect->y - kAddTextGap - kAddTextLine * (static_cast<float>(line) + 0.5f), 0.0f};
}

void UI_Menu::RefreshCash(const UpdateCashEvent* e) {
    // Without an event or a duration the amount is written at once; otherwise the number rolls on
    // from the value it had before the change.
    if (e == nullptr || e->AnimDur <= 0.0f) SetText(mCashNum, ExtendsUtil::CashShow(GameDataManager::Instance().Cash(), false));
    else if (mCashNum) UIUtil::PlayChangeNum(mCashNum, Reward::Cash, e->BeginValue);
    // Spending changes the number but floats no plus text, as its added value is not above zero.
    if (e && e->AddValue > 0 && mCashBtn)
        FlyRewardManager::Instance().ShowCashAddText(e->AddValue, AddTextPlace(*mCashBtn->gameObject(), 0));
}

void UI_Menu::RefreshGold(const UpdateGoldEvent* e) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    // The same two ways as for cash, but with the short token format, and read from the record
    // directly, which is why a missing record ends the method above.
    if (e == nullptr || e->AnimDur <= 0.0f) SetText(mGoldNum, ExtendsUtil::GetTokenShowString(data->Gold));
    else if (mGoldNum) UIUtil::PlayChangeNum(mGoldNum, Reward::Gold, e->BeginValue);
    if (e && e->AddValue > 0 && mGoldBtn)
        FlyRewardManager::Instance().ShowGoldAddText(e->AddValue, AddTextPlace(*mGoldBtn->gameObject(), 0));
}

void UI_Menu::OnAmazon(const UpdateAmazonEvent& e) {
    if (e.AddValue > 0 && mGoldBtn)
        FlyRewardManager::Instance().ShowAmazonAddText(e.AddValue, AddTextPlace(*mGoldBtn->gameObject(), 1));
}

void UI_Menu::RefreshKey() { SetText(mKeyNum, std::to_string(GameDataManager::Instance().GetNumByType(Reward::Key))); }

void UI_Menu::RefreshGameCard() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    SetText(mTokenNum, std::to_string(data->CardNum));
    // Enough tokens end the refill countdown: label and timer go together. When the label is
    // already off there is nothing to stop, so the check skips the release. BeginTokenRemaining
    // starts both again.
    if (data->CardNum >= ConstDefine::InitToken && mTokenTextObject && mTokenTextObject->activeSelf()) {
        mTokenTextObject->SetActive(false);
        ExtendsUtil::ReleaseTimer(mTokenTextObject);
    }
}

// ============================================================================================
// Payout-method icon
// ============================================================================================

void UI_Menu::RefreshPayoutIcon() {
    // The icon is chosen in three steps, a later one winning: 0, then the country's first card id,
    // then the method the player has picked. Card ids start at 1 and icons at 0, so a first id of
    // 3 gives 2.
    int type = 0;
    const std::string code = LanguageManager::Instance().CountryCode();
    if (const Country_Record* country = TableStore::GetRecord<Country_Record>(code);
        country && !country->CardId().empty())
        type = country->CardId().front() - 1;
    // A negative value means that no method has been picked, so the country's choice stands.
    if (CashOutTaskManager::HasInstance() && CashOutTaskManager::Instance().Data.CurCashCashOutType >= 0)
        type = CashOutTaskManager::Instance().Data.CurCashCashOutType;
    if (mPayoutIcon && !ResourceUtil::SetSprite(mPayoutIcon, kPayoutIconBase + type))
        engine::Log::Warn("UI_Menu: no payout icon for method {}", type);
}

// ============================================================================================
// More coins
// ============================================================================================

void UI_Menu::RefreshMoreCoinsProgress() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    const int count = data->MoreCoinsCount;
    // The cast keeps the division from dropping to whole numbers, and the clamp keeps the bar full
    // when the count passes the need.
    if (mMoreCoinsProgress)
        mMoreCoinsProgress->fillAmount = std::clamp(static_cast<float>(count) / ConstDefine::MoreCoinsNeed, 0.0f, 1.0f);
    // The two conditions are opposites, so either the still icon or the ready animation shows, but
    // not both.
    Show("MoreCoins/Icon", count < ConstDefine::MoreCoinsNeed);
    Show("MoreCoins/Anim", count >= ConstDefine::MoreCoinsNeed);
}

// ============================================================================================
// More cash
// ============================================================================================

void UI_Menu::RefreshMoreCash() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || mMoreCash == nullptr) return;
    // The old timer goes first, whichever state follows. Two running at once would take the
    // cool-down off twice as fast.
    ExtendsUtil::ReleaseTimer(mMoreCash);
    const bool coolingDown = data->GetCashCd > 0;
    // One flag drives both looks: the countdown with a dead button, or the amount and the ad mark
    // with a live one.
    Show("MoreCash/cd", coolingDown);
    Show("MoreCash/NumBg", !coolingDown);
    Show("MoreCash/AdIcon", !coolingDown);
    if (mMoreCashBtn) mMoreCashBtn->interactable = !coolingDown;
    if (!coolingDown) {
        // The same product that ClaimMoreCash hands to the reward popup, so the button shows what
        // will be paid.
        SetText(mMoreCashNum, ExtendsUtil::CashShow(data->GetCashNum * kMoreCashFactor, true));
        return;
    }
    SetText(mMoreCashTime, std::to_string(CeilSeconds(data->GetCashCd)));
    // The repeat count of -1 gives the timer no end of its own; it runs until it is released by
    // its owner.
    ExtendsUtil::StartTimer(
        mMoreCash, kCdTickSeconds, -1,
        [this] {
            // The record is fetched anew on each tick instead of being held by the lambda, so a
            // record that is replaced or gone in between does no harm to the countdown.
            GameData* d = GameDataManager::UserData();
            if (d == nullptr) return;
            d->GetCashCd -= kCdTickMs;
            SetText(mMoreCashTime, std::to_string(CeilSeconds(d->GetCashCd)));
            // At zero the refresh releases this very timer and brings the offer back.
            if (d->GetCashCd <= 0) RefreshMoreCash();
        },
        kCdTickSeconds);
}

void UI_Menu::ClaimMoreCash() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    // The popup gets its amount before the next one is drawn. In the other order the player would
    // be paid a sum the button never showed.
    UIManager::Instance().ShowUIView("UI_GetCashNew", data->GetCashNum * kMoreCashFactor, {}, true);
    // Range leaves out its upper end: group "B" draws 3 to 7, the others 5 to 15, before the
    // factor.
    data->GetCashNum = data->GroupId == std::optional<std::string>("B") ? engine::Random::Range(3, 8)
                                                                         : engine::Random::Range(5, 16);
    // Set before the refresh, which then finds a cool-down and starts its timer instead of showing
    // the new amount.
    data->GetCashCd = kMoreCashCdMs;
    RefreshMoreCash();
}

// ============================================================================================
// Tokens: the refill countdown and the flying bundle
// ============================================================================================

void UI_Menu::BeginTokenRemaining() {
    if (GameDataManager::UserData() == nullptr || mTokenTextObject == nullptr) return;
    // The event can come while a countdown is running; releasing it first makes this a restart and
    // not a second timer.
    ExtendsUtil::ReleaseTimer(mTokenTextObject);
    mTokenTextObject->SetActive(true);
    // Written now as well as on each tick, so the label does not show an old text until the first
    // one.
    SetText(mTokenText, TokenRefill::CountdownText());
    ExtendsUtil::StartTimer(mTokenTextObject, TokenRefill::kTickSeconds, -1, [this] { TokenTick(); }, TokenRefill::kTickSeconds);
}

void UI_Menu::TokenTick() {
    // The counting itself is done in TokenRefill. False means that there is nothing more to count,
    // so the label goes and the timer ends.
    if (!TokenRefill::Tick()) {
        if (mTokenTextObject) mTokenTextObject->SetActive(false);
        ExtendsUtil::ReleaseTimer(mTokenTextObject);
    }
    SetText(mTokenText, TokenRefill::CountdownText());
}

void UI_Menu::OnDoAddToken(const DoAddTokenEvent& e) {
    engine::GameObject* target = gameObject()->Find("Token/Icon");
    if (e.Icon == nullptr || target == nullptr) {
        // Nothing to fly: the bundle still arrives.
        GameDataManager::Instance().AddReward(Reward::GameCard, kTokenBundle, true);
        return;
    }
    engine::GameObject* source = e.Icon->gameObject();
    // The icon sits in another panel, so its place is taken as a canvas point, which can be turned
    // into this screen's own coordinates below.
    const engine::Vec3 from = UIUtil::CanvasPosition(*source);
    // A copy flies, under this screen, so the panel it came from can close without taking the
    // bundle along.
    engine::GameObject* copy = engine::GameObject::Instantiate(*source, gameObject());
    copy->SetName("FlyToken");
    if (engine::RectTransform* rect = copy->rectTransform()) {
        // Anchored at the screen's corner, so its local position is a point of the screen.
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = {0.0f, 0.0f};
    }
    copy->SetActive(true);
    // Comes after the anchors and the anchored position, since setting those would move the copy
    // off its start again.
    copy->transform().localPosition = UIUtil::CanvasToLocal(*gameObject(), from);
    // Raised for the length of the flight; the move's completion lowers it.
    if (auto* game = GameManager::Existing()) game->FlyToken = true;

    // It lands at the counter icon's size: the bundle's own scale is that of the panel it came from.
    float endScale = 1.0f;
    if (const engine::RectTransform* to = target->rectTransform(); to && copy->rectTransform()) {
        // The copy's anchors meet in one point, so sizeDelta is its real width. An icon 80 wide
        // and a copy 160 wide give an end scale of 0.5; a copy without width keeps 1 and avoids a
        // division by zero.
        const float width = copy->rectTransform()->sizeDelta.x;
        if (width > 0.0f) endScale = to->sizeDelta.x / width;
    }
    // Half a turn about the vertical axis on the way, while any tilt in the plane of the screen
    // goes back to zero.
    const engine::Vec3 euler = copy->transform().localEulerAngles();
    engine::Tweens::LocalRotate(copy->transform(), {euler.x, euler.y + 180.0f, 0.0f}, kTokenFlySeconds);
    engine::Tweens::Scale(copy->transform(), endScale, kTokenFlySeconds);
    engine::TweenDef def;
    def.ease = engine::Ease::Linear;
    engine::ObjectRef ref(copy);
    // The tokens are added on landing, so the counter changes when the bundle reaches it. The
    // reward does not depend on the copy: if that has been destroyed in the meantime, the
    // reference is empty and just the clean-up is skipped.
    def.onComplete = [ref] {
        if (auto* game = GameManager::Existing()) game->FlyToken = false;
        GameDataManager::Instance().AddReward(Reward::GameCard, kTokenBundle, true);
        if (engine::GameObject* object = ref.Get()) engine::GameObject::Destroy(object);
    };
    // The completion hangs on the move alone. Turn and scaling last the same time, so they are
    // done when the copy is destroyed.
    engine::Tweens::LocalMove(copy->transform(), UIUtil::CanvasToLocal(*gameObject(), UIUtil::CanvasPosition(*target)),
                              kTokenFlySeconds, def);
}

// ============================================================================================
// Wall and shake cool-downs
// ============================================================================================

void UI_Menu::BeginWallCd() { BeginCd(true); }

void UI_Menu::BeginShakeCd() { BeginCd(false); }

void UI_Menu::BeginCd(bool wall) {
    GameData* data = GameDataManager::UserData();
    engine::GameObject* cd = wall ? mWallCd : mShakeCd;
    if (data == nullptr || cd == nullptr) return;
    const char* buttonPath = wall ? "Wall" : "Shake";
    // Switched off for the whole cool-down; CdTick turns it on again at zero.
    if (auto* button = Widget<engine::ui::Button>(buttonPath)) button->interactable = false;
    engine::GameObject* root = cd->parent();
    cd->SetActive(true);
    // During a cool-down the still icon stands in for the animation. CdTick swaps them back.
    if (engine::GameObject* anim = root->Find("Anim")) anim->SetActive(false);
    // The two buttons spell this child differently in the asset, so the path depends on which one
    // is cooling down.
    if (engine::GameObject* icon = root->Find(wall ? "Icon" : "icon")) icon->SetActive(true);
    // A second start during a cool-down takes over from the running timer instead of counting
    // alongside it.
    ExtendsUtil::ReleaseTimer(cd);
    auto* time = cd->Find("time") ? cd->Find("time")->GetComponent<engine::ui::Text>() : nullptr;
    const int& field = wall ? data->WallCd : data->ShakeCd;
    SetText(time, std::to_string(CeilSeconds(field)));
    ExtendsUtil::StartTimer(cd, kCdTickSeconds, -1, [this, wall] { CdTick(wall); }, kCdTickSeconds);
}

void UI_Menu::CdTick(bool wall) {
    GameData* data = GameDataManager::UserData();
    engine::GameObject* cd = wall ? mWallCd : mShakeCd;
    if (data == nullptr || cd == nullptr) return;
    // The wall's cool-down runs only once the wall has come down again.
    if (wall)
        if (WallController* controller = SceneWall(); controller && controller->wallContinueTime > 0.0f) return;
    // A reference into the player record: the subtraction changes the stored time, which OnShow
    // reads to go on with the cool-down.
    int& field = wall ? data->WallCd : data->ShakeCd;
    field -= kCdTickMs;
    if (engine::GameObject* time = cd->Find("time"))
        if (auto* text = time->GetComponent<engine::ui::Text>()) text->SetText(std::to_string(CeilSeconds(field)));
    if (field > 0) return;
    // Ready again: the count stops here (left running it would take the field on below zero).
    ExtendsUtil::ReleaseTimer(cd);
    engine::GameObject* root = cd->parent();
    // The overlay's parent is the button itself, the one BeginCd switched off by path. The lines
    // below undo the rest of what it set.
    if (auto* button = root->GetComponent<engine::ui::Button>()) button->interactable = true;
    cd->SetActive(false);
    if (engine::GameObject* anim = root->Find("Anim")) anim->SetActive(true);
    if (engine::GameObject* icon = root->Find(wall ? "Icon" : "icon")) icon->SetActive(false);
}

// ============================================================================================
// Virur Oruz
// ============================================================================================

void UI_Menu::StartCrazyTimeMode(int ms) { EventCenterManager::Request(StartCrazyTimeEvent{.time = ms}); }

void UI_Menu::RefreshCrazyTime() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    // A mode already running is taken up again with the time it has left, not started afresh, so
    // neither the popup nor the statistics event comes a second time.
    if (data->IsCrazyTimeState) {
        RefreshCrazyTimeFill();
        StartCrazyTimeMode(data->CrazyTimeTime);
        return;
    }
    // Outside the mode, bar and label show tokens collected; inside it, RefreshCrazyTimeFill uses
    // the same two for the time left.
    if (mCrazyFill) mCrazyFill->fillAmount = std::clamp(static_cast<float>(data->CrazyTimeToken) / ConstDefine::CRAZYTIMEtoTAL, 0.0f, 1.0f);
    SetText(mCrazyText, std::to_string(data->CrazyTimeToken) + "/" + std::to_string(ConstDefine::CRAZYTIMEtoTAL));
    if (data->CrazyTimeToken < ConstDefine::CRAZYTIMEtoTAL) return;

    // Comes before the last two calls, which work from CrazyTimeTime as the record has it after
    // the mode has begun.
    GameDataManager::Instance().BeginCrazyTime();
    UIManager::Instance().ShowUIView("UI_CrazyAddToken", {}, {}, true);
    StatisticsManager::Instance().CrazyTimeBEvent();
    RefreshCrazyTimeFill();
    StartCrazyTimeMode(data->CrazyTimeTime);
}

void UI_Menu::RefreshCrazyTimeFill() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    // The bar empties as the time runs out: half of CrazyTimeLengthMs left gives 0.5.
    if (mCrazyFill)
        mCrazyFill->fillAmount = std::clamp(static_cast<float>(data->CrazyTimeTime) / ConstDefine::CrazyTimeLengthMs, 0.0f, 1.0f);
    SetText(mCrazyText, CrazyTimeController::SecondsText(data->CrazyTimeTime));
}

// ============================================================================================
// Cash-out guide
// ============================================================================================

void UI_Menu::OnBeginGuide(const BeginGuideEvent& e) {
    // Other guides are not this screen's business. The flag stops a second event from starting
    // another wait, which would open the guide twice.
    if (e.GuideType != GuideType::Cashout_Cash || mIsCheckingGuide) return;
    mIsCheckingGuide = true;
    engine::Routines::Start(this, GuideCheck());
}

engine::Routine UI_Menu::GuideCheck() {
    // Two frame ends pass before the condition is first tested, so a popup opened in the meantime
    // is already seen by it.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // The guide points at the cash counter, so it waits until nothing pauses the game and no other
    // guide is showing.
    co_await engine::Until([] { return !UIManager::NeedGamePause() && !UIManager::Instance().HasShowGuideUI(); });
    // Lowered as soon as the wait is over, so a later event can ask for the guide again.
    mIsCheckingGuide = false;
    UIGuideData guide;
    guide.Type = GuideType::Cashout_Cash;
    guide.Rect = mCashBtn ? mCashBtn->gameObject() : nullptr;
    UIManager::ShowUI<UI_Guide>(guide, {}, true);
}

void UI_Menu::OnGuideEnd(const GuideEndEvent& e) {
    // Only a tap on the highlighted place counts; a guide that ended in another way opens nothing.
    if (!e.isClickGuideArea) return;
    // The tap went to the guide and not to the button below it, so the button's action is run from
    // here.
    if (e.guideType == GuideType::Cashout_Cash || e.guideType == GuideType::NewPlayer_CashOut1) OnCashButtonClick();
}

// ============================================================================================
// Red dots
// ============================================================================================

void UI_Menu::RefreshRedDots() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    // isUseWall is a count, the one UI_Wall hands out as its free uses, so the dot stays while any
    // are left.
    Show("Wall/Dot", data->isUseWall > 0);
    Show("Shake/Dot", data->isUseShake > 0);
}

// ============================================================================================
// Real start
// ============================================================================================

// The scene's components start in the first frame after the scene was built; the game run
// starts at the end of that frame, once the table controller is listening.
engine::Routine UI_Menu::RealStart() {
    co_await engine::NextFrame();
    // The end of the frame comes after the first updates of the new components, so the event finds
    // its listeners ready.
    co_await engine::EndOfFrame();
    EventCenterManager::Send<RealStartGameEvent>();
}
