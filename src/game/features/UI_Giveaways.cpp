/*
 * Runs the giveaways screen: it builds the gift list and wheel, takes the cost of a spin, moves
 * the light and pays the prize. OnInit finds the widgets and makes the copies, and OnShow fills
 * them and subscribes to the events that refresh them. A spin goes from OnSpinClick through
 * StartWheel to the RunWheel routine, which pays and then builds the next wheel. mSpinDatas and
 * mSpinItems share slot indices, and mSpinning stays set until the new wheel is ready, which keeps
 * a second spin or a refresh out.
 */
#include "game/features/UI_Giveaways.h"

#include "game/ads/ADUtil.h"
#include "game/analytics/StatisticsManager.h"
#include "game/config/DrawRewardBase_Record.h"
#include "game/config/Giveaways_Record.h"
#include "game/config/LanguageComponent.h"
#include "game/config/TableStore.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/TimeUtil.h"
#include "game/core/events/ChangeFragmentsEvent.h"
#include "game/core/events/NewDayEvent.h"
#include "game/core/TOpenBy.h"
#include "game/features/GiftItem.h"
#include "game/features/GiveawaysWheel.h"
#include "game/features/SpinItem.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/TemplateRows.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// `first` and numbered copies of it beside it until there are `count`, copy n placed `step` apart
// in a grid of `columns` (to the right, then down); their components T in order.
template <class T>
std::vector<T*> CopiesOf(engine::GameObject* first, int count, int columns, engine::Vec2 step) {
    std::vector<T*> items;
    if (first == nullptr) return items;
    // Read before the rows are laid out, as the first object is one of them. With four columns and
    // a step of 235, copy 5 goes one column right and one row down.
    const engine::Vec2 home = first->rectTransform() ? first->rectTransform()->anchoredPosition : engine::Vec2{0.0f, 0.0f};
    const std::vector<engine::GameObject*> rows = TemplateRows::Make(first, count);
    TemplateRows::Lay(rows, home, step, columns);
    for (engine::GameObject* row : rows)
        if (auto* component = row->GetComponent<T>()) items.push_back(component);
    // Callers match items to kinds and slots by index, so one missing component would shift those
    // after it.
    ENGINE_CHECK_MSG(static_cast<int>(items.size()) == count, "UI_Giveaways: a gift row or wheel slot lacks its component.");
    return items;
}

}  // namespace

// ============================================================================================
// Set-up
// ============================================================================================

void UI_Giveaways::OnInit() {
    const engine::GameObject* root = gameObject();
    helpPanel = PopupUtil::Child(root, "HelpPanel");
    timeText = PopupUtil::TextAt(root, "UpLayer/ClockBGImage/TimeText");
    mTokenNum = PopupUtil::TextAt(root, "UpLayer/TokenBg/Num");
    mAdIcon = PopupUtil::Child(root, "View/RewardPanel/SpinButton/ADIcon");
    mFreeText = PopupUtil::Child(root, "View/RewardPanel/SpinButton/FreeText");
    mEnergyNum = PopupUtil::TextAt(root, "View/RewardPanel/SpinButton/EnergyNum");
    mEnergyIcon = PopupUtil::Child(root, "View/RewardPanel/SpinButton/EnergyIconImage");

    ExtendsUtil::AddClickEvent(PopupUtil::ButtonAt(root, "HelpPanel/CloseButton"), [this] { PopupUtil::SetActive(helpPanel, false); });
    ExtendsUtil::AddClickEvent(PopupUtil::ButtonAt(root, "UpLayer/BackButton"), [this] { CloseSelf(); });
    ExtendsUtil::AddClickEvent(PopupUtil::ButtonAt(root, "UpLayer/HelpButton"), [this] { PopupUtil::SetActive(helpPanel, true); });
    ExtendsUtil::AddClickEvent(PopupUtil::ButtonAt(root, "View/RewardPanel/RefreshButton"), [this] { OnRefreshClick(); });
    ExtendsUtil::AddClickEvent(PopupUtil::ButtonAt(root, "View/RewardPanel/SpinButton"), [this] { OnSpinClick(); });

    // The order of the copies matters: a gift item's index is the row passed to GiftKind, and a
    // spin item's index is its slot on the wheel.
    mGiftItems = CopiesOf<GiftItem>(PopupUtil::Child(root, "View/GiftListBGViewImage/Mask/AllGifts/GiftItem"), kGifts,
                                    kGiftColumns, kGiftStep);
    mSpinItems = CopiesOf<SpinItem>(PopupUtil::Child(root, "View/RewardPanel/AllReward/RewardItem"), GiveawaysWheel::kSlots,
                                    kSlotColumns, kSlotStep);
}

void UI_Giveaways::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    // Added only when the object has none, so a repeated call reuses the same component.
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("View/TitleBg/Text1", LanguageEnum::DrawPhone_Title1);
    language->AddTextAndLanguageEnum("View/TitleBg/Text2", LanguageEnum::DrawPhone_Title2);
    language->AddTextAndLanguageEnum("HelpPanel/TitleText", LanguageEnum::RULES);
    language->AddTextAndLanguageEnum("HelpPanel/View/Mask/ContentText", LanguageEnum::Drawphone_Rule);
    language->AddTextAndLanguageEnum("View/GiftListBGViewImage/Title", LanguageEnum::DrawPhone_GiftList);
    language->AddTextAndLanguageEnum("View/RewardPanel/Title", LanguageEnum::DrawPhone_LuckySpin);
    language->AddTextAndLanguageEnum("View/RewardPanel/SpinButton/ContentTips", LanguageEnum::Spin);
    language->AddTextAndLanguageEnum("View/RewardPanel/SpinButton/FreeText", LanguageEnum::FREE);
    language->AddTextAndLanguageEnum("View/RewardPanel/RefreshButton/RefreshText", LanguageEnum::DrawPhone_Refresh);
    language->SetLanguage();
}

// ============================================================================================
// Show and hide
// ============================================================================================

void UI_Giveaways::OnShow(const std::any&) {
    ENGINE_FAIL_COND_MSG(GameDataManager::UserData() == nullptr, "UI_Giveaways is shown after the player record is loaded.");
    PopupUtil::SetActive(helpPanel, false);
    // The timer and both event handlers are registered under this screen, and OnHide releases them
    // by the same key. The record is fetched anew on each tick, so a tick without one leaves the
    // text as it was.
    ExtendsUtil::StartTimer(this, 1.0f, -1, [this] {
        if (const GameData* data = GameDataManager::UserData())
            PopupUtil::SetText(timeText, TimeUtil::GetRemainingTimeWithD2(data->GiveawaysRefreshTime));
    }, 0.0f);
    RefreshGiftList();
    RandomSpinList();
    RefreshSpinButton();
    // Only the button is redone on a new day; the wheel on show keeps its slots.
    ExtendsUtil::RegisterEvent<NewDayEvent>(this, [this](const NewDayEvent&) { RefreshSpinButton(); });
    ExtendsUtil::RegisterEvent<ChangeFragmentsEvent>(this, [this](const ChangeFragmentsEvent&) { RefreshGiftList(); });
}

void UI_Giveaways::OnHide() {
    ExtendsUtil::ReleaseTimer(this);
    ExtendsUtil::UnRegisterEvent<NewDayEvent>(this);
    ExtendsUtil::UnRegisterEvent<ChangeFragmentsEvent>(this);
    // Stopping the routine first keeps it from going on to pay or rebuild while hidden. The light
    // is cleared too, so mCurIndex is back at -1 for the next show.
    if (mSpinning) {
        // Closed while the wheel ran: the touches it blocked come back.
        mRun.Stop();
        mSpinning = false;
        UIUtil::DisableTouch(false);
        Light(-1);
    }
}

// ============================================================================================
// Gift list and spin button
// ============================================================================================

Reward UI_Giveaways::GiftKind(int row) {
    // Row 0 is the cash card and the others count up from Macbook: row 1 gives Macbook itself, and
    // row 10 the kind nine after it.
    return row == 0 ? Reward::CashCard : static_cast<Reward>(row + static_cast<int>(Reward::Macbook) - 1);
}

void UI_Giveaways::RefreshGiftList() {
    auto& data = GameDataManager::Instance();
    for (size_t row = 0; row < mGiftItems.size(); ++row) {
        const Reward kind = GiftKind(static_cast<int>(row));
        const auto* base = TableStore::GetRecord<DrawRewardBase_Record>(std::string(RewardName(kind)));
        if (base == nullptr) engine::Log::Error("UI_Giveaways: no DrawRewardBase row {}; its need shows 0", RewardName(kind));
        // A missing table row is logged and the gift row still filled, so the held count shows
        // even when the need is unknown.
        mGiftItems[row]->Set(kind, data.GetNumByType(kind), base ? base->Need() : 0);
    }
}

void UI_Giveaways::RefreshSpinButton() {
    const GameData* data = GameDataManager::UserData();
    // No player record is treated as no tokens, which gives the video look.
    const int tokens = data ? data->GiveawaysToken : 0;
    PopupUtil::SetText(mTokenNum, std::to_string(tokens));
    // With one token the button shows the energy icon and "x1"; once that is spent, the ad icon
    // and the free text take their place.
    const bool video = tokens <= 0;
    PopupUtil::SetActive(mAdIcon, video);
    PopupUtil::SetActive(mFreeText, video);
    PopupUtil::SetActive(mEnergyIcon, !video);
    PopupUtil::SetActive(mEnergyNum, !video);
    PopupUtil::SetText(mEnergyNum, "x1");  // a spin takes one token
}

// ============================================================================================
// The wheel
// ============================================================================================

void UI_Giveaways::RandomSpinList() {
    const GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    mSpinDatas = GiveawaysWheel::RandomSpinList(*data, TableStore::GetRecords<Giveaways_Record>());
    for (size_t i = 0; i < mSpinItems.size(); ++i) {
        // If the table gave fewer slots than there are items, the items left over keep their old
        // picture but still lose their light.
        if (i < mSpinDatas.size()) mSpinItems[i]->Set(mSpinDatas[i]);
        mSpinItems[i]->SetLight(false);
    }
}

void UI_Giveaways::OnRefreshClick() {
    if (mSpinning) return;
    // mSpinning is tested again when the video ends, since a spin may have started after the tap;
    // a new wheel then would change the prize under the moving light.
    ADUtil::PlayRV([this] { if (!mSpinning) RandomSpinList(); }, kRefreshDes, kAdSys, PanelName(), nullptr, false);
}

void UI_Giveaways::OnSpinClick() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || mSpinning) return;
    // The winner is drawn before anything is paid, so a wheel on which nothing can win costs
    // neither a token nor a video.
    const int target = GiveawaysWheel::PickTarget(mSpinDatas);
    if (target < 0) {
        engine::Log::Error("UI_Giveaways: no slot of this wheel can win; no spin");
        return;
    }
    if (data->GiveawaysToken > 0) {
        data->GiveawaysToken -= 1;
        StartWheel(target);
        // Comes after the token is taken, so the count and the button's look already match the
        // next spin.
        RefreshSpinButton();
        return;
    }
    // The target drawn at the tap is carried through the video; no token is touched on this path.
    ADUtil::PlayRV([this, target] { if (!mSpinning) StartWheel(target); }, kSpinDes, kAdSys, PanelName(), nullptr, false);
}

void UI_Giveaways::Light(int slot) {
    // mCurIndex names the one lit slot, so the old one goes dark before the new one lights.
    // Passing -1 only switches the light off, as both range checks skip it.
    if (mCurIndex >= 0 && mCurIndex < static_cast<int>(mSpinItems.size())) mSpinItems[static_cast<size_t>(mCurIndex)]->SetLight(false);
    mCurIndex = slot;
    if (slot >= 0 && slot < static_cast<int>(mSpinItems.size())) mSpinItems[static_cast<size_t>(slot)]->SetLight(true);
}

void UI_Giveaways::StartWheel(int target) {
    // Set before the routine starts, so further taps on spin or refresh are refused from here on.
    mSpinning = true;
    mRun = engine::Routines::Start(this, RunWheel(target));
}

engine::Routine UI_Giveaways::RunWheel(int target) {
    StatisticsManager::Instance().SendGiveawaysEvent();
    UIUtil::DisableTouch(true);
    // Walk leaves out its starting slot, so slot 0 is lit here before the first wait.
    Light(0);
    for (const GiveawaysWheel::Step& step : GiveawaysWheel::Walk(target)) {
        // The wait belongs to the step after it: the light stays on the old slot for step.wait
        // seconds, then moves.
        co_await engine::Seconds(step.wait);
        Light(step.slot);
    }
    co_await engine::Seconds(kStopPause);
    // Touches come back before the payout, but mSpinning holds for another 0.2 seconds, so no spin
    // can start on the wheel about to be replaced.
    UIUtil::DisableTouch(false);
    Pay(target);
    co_await engine::Seconds(kRebuildPause);
    // Built after Pay, so the amounts and limits take the prize just won into account.
    RandomSpinList();
    Light(-1);
    mSpinning = false;
}

void UI_Giveaways::Pay(int target) {
    if (target < 0 || target >= static_cast<int>(mSpinDatas.size())) return;
    // A copy, because RandomSpinList replaces mSpinDatas soon after the payout.
    const SpinItemData prize = mSpinDatas[static_cast<size_t>(target)];
    mLastTarget = target;
    mLastPrize = prize;
    // Gems fly from the winning slot and skip the sound and the reward window used for the other
    // kinds.
    if (prize.RewardType == Reward::Gem) {
        const engine::GameObject* slot = target < static_cast<int>(mSpinItems.size())
                                             ? mSpinItems[static_cast<size_t>(target)]->gameObject()
                                             : nullptr;
        GameDataManager::Instance().AddRewardWithAnim(Reward::Gem, prize.RewardNum, PopupUtil::FlyFrom(slot));
        return;
    }
    AudioManager::Instance().PlaySound(AudioModel::DrawPhone_getFragment);
    if (GameData* data = GameDataManager::UserData(); data && IsFragmentReward(prize.RewardType)) {
        const size_t index = FragmentIndex(prize.RewardType);
        // Marks the kind as won, so SlotAmount gives the row's Num instead of FirstRewardNum from
        // the next wheel on.
        if (index < data->GiveawaysFirstGet.size()) data->GiveawaysFirstGet[index] = true;
    }
    UIUtil::ShowRewardUI(prize.RewardType, prize.RewardNum, TOpenBy::Giveaways, 0, {}, true);
}
