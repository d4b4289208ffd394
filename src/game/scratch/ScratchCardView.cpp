#include "game/scratch/ScratchCardView.h"

#include "game/ads/ADUtil.h"
#include "game/ads/TAdSystem.h"
#include "game/analytics/StatisticsManager.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/scratch/Scratch.h"
#include "game/scratch/ScratchConfigManager.h"
#include "game/scratch/ScratchItem.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/table/TableItemType.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

engine::Vec2 AnchoredOf(const engine::GameObject* object) {
    const auto* rect = object ? object->rectTransform() : nullptr;
    return rect ? rect->anchoredPosition : engine::Vec2{0.0f, 0.0f};
}

void SetAnchored(engine::GameObject* object, engine::Vec2 position) {
    if (auto* rect = object ? object->rectTransform() : nullptr) rect->anchoredPosition = position;
}

const char* StateName(ScratchCardView::State state) {
    switch (state) {
    case ScratchCardView::State::Locked: return "locked";
    case ScratchCardView::State::Scratching: return "scratching";
    case ScratchCardView::State::Scratched: return "scratched";
    case ScratchCardView::State::Closing: return "closing";
    }
    return "locked";
}

// The card's root, where its group alpha fades it out.
engine::ui::CanvasGroup& GroupOf(engine::GameObject& object) {
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    return group ? *group : *object.AddComponent<engine::ui::CanvasGroup>();
}

}  // namespace

// ============================================================================================
// 1. Opening
// ============================================================================================

void ScratchCardView::RegisterComponents() {
    if (!engine::ComponentRegistry::Has(ScratchCardView::kTypeName)) engine::ComponentRegistry::Register<ScratchCardView>();
    if (!engine::ComponentRegistry::Has(ScratchItem::kTypeName)) engine::ComponentRegistry::Register<ScratchItem>();
    if (!engine::ComponentRegistry::Has(Scratch::kTypeName)) engine::ComponentRegistry::Register<Scratch>();
}

void ScratchCardView::ShowScratch(int /*cheatId*/) {
    if (UIManager::ScratchCardShowing) {
        // One card at a time: this one takes its turn in the collector's queue.
        if (auto* queue = CollectOtherEffectMgr::Instance()) queue->PlayEffect(1, TableItemType::ScratchCard);
        return;
    }
    RegisterComponents();
    UIManager::ScratchCardShowing = true;
    engine::Transform* layer = UIManager::Instance().GetLayerRoot(UILayers::PopupLayer);
    engine::GameObject* card = ResourceUtil::Instantiate(kLayout, layer ? layer->gameObject() : nullptr);
    if (card == nullptr) {
        engine::Log::Error("ScratchCardView: the layout \"{}\" is missing; no card opens", kLayout);
        UIManager::ScratchCardShowing = false;
        if (auto* queue = CollectOtherEffectMgr::Instance()) queue->EndEffect();
        return;
    }
    card->AddComponent<ScratchCardView>();
    StatisticsManager::Instance().SendGGLBEvent();
}

void ScratchCardView::FindParts() {
    const engine::GameObject* root = gameObject();
    contentContainer = PopupUtil::Child(root, "Background");
    cardContainer = PopupUtil::Child(root, "Background/CardContainer");
    itemContainer = PopupUtil::Child(root, "Background/CardContainer/WhiteBg");
    fakeScratch = PopupUtil::Child(root, "Background/CardContainer/FakeScratch");
    if (auto* scratch = PopupUtil::Child(root, "Background/CardContainer/Scratch"))
        realScratch = scratch->GetComponent<Scratch>();
    startPosition = AnchoredOf(PopupUtil::Child(root, "StartPosition"));
    endPosition = AnchoredOf(contentContainer);
    itemList.clear();
    if (itemContainer)
        for (auto& child : itemContainer->children())
            if (auto* item = child->GetComponent<ScratchItem>()) itemList.push_back(item);
    mLockMask = PopupUtil::Child(root, "Background/LockMask");
    mLockBtn = PopupUtil::ButtonAt(root, "Background/LockMask/LockBtn");
    mLockAd = PopupUtil::Child(root, "Background/LockMask/LockBtn/Ad");
    mLockText = PopupUtil::TextAt(root, "Background/LockMask/LockBtn/Text");
    mCloseBtn = PopupUtil::ButtonAt(root, "Background/LockMask/Close");
    mAddText = PopupUtil::TextAt(root, "Background/AddText");
}

void ScratchCardView::Awake() {
    current_ = this;
    FindParts();
    auto* language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Background/CardContainer/Title", LanguageEnum::Scratch_Title);
    language->AddTextAndLanguageEnum("Background/CardContainer/Des", LanguageEnum::Scratch_Des);
    for (ScratchItem* item : itemList) item->gameObject()->SetActive(false);
    if (realScratch) realScratch->gameObject()->SetActive(false);
    PopupUtil::SetActive(fakeScratch, true);
    PopupUtil::SetActive(mAddText, false);
    SetAnchored(contentContainer, startPosition);
    if (contentContainer) contentContainer->transform().localScale = engine::Vec3(kStartScale);
    ExtendsUtil::AddClickEvent(mLockBtn, [this] { OnUnlock(); });
    ExtendsUtil::AddClickEvent(mCloseBtn, [this] { OnClose(); });
}

void ScratchCardView::Start() {
    const engine::GameObject* root = gameObject();
    engine::GameObject* top = PopupUtil::Child(root, "Background/Top");
    PopupUtil::SetActive(top, false);
    PopupUtil::SetText(PopupUtil::TextAt(root, "Background/Top/Item1/Text"), ExtendsUtil::GetTokenShowString(kTopGold));
    PopupUtil::SetText(PopupUtil::TextAt(root, "Background/Top/Item2/Text"), ExtendsUtil::CashShow(kTopCash, false));
    PopupUtil::SetText(PopupUtil::TextAt(root, "Background/Top/Item3/Text"), ExtendsUtil::CashShow(kTopBigCash, false));
    PopupUtil::SetActive(mLockMask, true);
    const GameData* data = GameDataManager::Instance().UserData();
    PopupUtil::SetActive(mLockAd, data == nullptr || data->isUseScratch <= 0);
    if (mLockText) UIUtil::SetMiddleAnchor(mLockAd ? &mLockAd->transform() : nullptr, mLockText, kLockIconGap);
    PopupUtil::SetActive(cardContainer, false);
    engine::Routines::Start(this, GrowIn());
}

engine::Routine ScratchCardView::GrowIn() {
    if (contentContainer) {
        engine::Tweens::AnchorPos(*contentContainer, endPosition, kGrowSeconds);
        engine::Tweens::Scale(contentContainer->transform(), 1.0f, kGrowSeconds);
    }
    if (mLockMask) {
        // UI rectangles do not turn, so the turn shows as the mask's width folding and unfolding.
        engine::Transform& mask = mLockMask->transform();
        const float startY = mask.localEulerAngles().y;
        engine::Tweens::TweenFloat(0.0f, kLockTurnDegrees, kGrowSeconds,
                                   [&mask, startY](float turned) {
                                       mask.SetLocalEulerAngles({0.0f, startY + turned, 0.0f});
                                       mask.localScale.x = std::abs(std::cos(glm::radians(turned)));
                                   },
                                   {.target = mLockMask});
    }
    co_await engine::Seconds(kGrowSeconds);
    if (mLockMask) mLockMask->transform().localScale.x = 1.0f;
    for (ScratchItem* item : itemList) item->gameObject()->SetActive(true);
    PopupUtil::SetActive(cardContainer, true);
    PopupUtil::SetActive(PopupUtil::Child(gameObject(), "Background/Top"), true);
    PopupUtil::SetActive(fakeScratch, false);
}

void ScratchCardView::OnDestroy() {
    if (current_ != this) return;
    // Gone without closing (the scene went away): no card is on screen any more.
    current_ = nullptr;
    UIManager::ScratchCardShowing = false;
}

// ============================================================================================
// 2. Unlock and close buttons
// ============================================================================================

void ScratchCardView::OnUnlock() {
    if (state_ != State::Locked || dealt_) return;
    const GameData* data = GameDataManager::Instance().UserData();
    if (data && data->isUseScratch > 0) {
        Deal();
        return;
    }
    ADUtil::PlayRV([this] { Deal(); }, kUnlockAdDes, TAdSystem::scratch, gameObject()->name(), nullptr, false);
}

void ScratchCardView::OnClose() {
    if (state_ != State::Locked || dealt_) return;
    state_ = State::Closing;
    engine::Routines::Start(this, CloseByButton());
    ADUtil::PlayIV(nullptr, kCloseAdDes, TAdSystem::scratch, gameObject()->name(), nullptr, false);
}

// ============================================================================================
// 3. The deal
// ============================================================================================

void ScratchCardView::Deal() {
    // A video that ends after the card was closed, or a second unlock, deals nothing.
    if (state_ != State::Locked || dealt_) return;
    dealt_ = true;
    result_ = ScratchConfigManager::Instance().GetScratchResult(cheatIndex, false);
    const int prize = ScratchConfigManager::GetTypeImage(result_.rewardType);
    const size_t cells = std::min({static_cast<size_t>(ScratchConfigManager::kCells), result_.scratchImages.size(),
                                   itemList.size()});
    for (size_t i = 0; i < cells; ++i) {
        itemList[i]->SetImage(result_.scratchImages[i]);
        itemList[i]->isReward = result_.scratchImages[i] == prize;
    }
    PopupUtil::SetActive(mLockMask, false);
    state_ = State::Scratching;
    if (!realScratch) {
        engine::Log::Error("ScratchCardView: the layout has no scratch surface; the card counts as scratched");
        OnScratched();
        return;
    }
    realScratch->gameObject()->SetActive(true);
    realScratch->SetDoneCallBack([this] { OnScratched(); });
}

// ============================================================================================
// 4. The scratched step and the payout
// ============================================================================================

std::vector<int> ScratchCardView::SplitPrize(int amount, const std::vector<bool>& winners) {
    std::vector<int> shares(winners.size(), 0);
    const int count = static_cast<int>(std::count(winners.begin(), winners.end(), true));
    if (count == 0) return shares;
    int left = amount, seen = 0;
    for (size_t i = 0; i < winners.size(); ++i) {
        if (!winners[i]) continue;
        shares[i] = ++seen == count ? left : amount / count;
        left -= shares[i];
    }
    return shares;
}

void ScratchCardView::OnScratched() {
    if (state_ != State::Scratching) return;
    state_ = State::Scratched;
    GameData* data = GameDataManager::Instance().UserData();
    if (result_.matchCount >= kWaoMatches) AudioManager::Instance().PlaySound(AudioModel::Wao);
    int count = result_.rewardCount;
    if (data && data->GroupId == "B") count /= 2;
    std::string plusText;
    switch (result_.rewardType) {
    case RewardType::COIN:
        paidReward_ = Reward::Gold;
        paidAmount_ = count;
        plusText = "+" + ExtendsUtil::GetTokenShowString(paidAmount_);
        break;
    case RewardType::GREEN_COIN:
    case RewardType::BIG_CASH:
        paidReward_ = Reward::Cash;
        paidAmount_ = count * (result_.rewardType == RewardType::GREEN_COIN ? kGreenCoinCash : kBigCashCash);
        plusText = "+" + ExtendsUtil::CashShow(paidAmount_, false);
        break;
    default:
        // Such a card would have no way out: it pays nothing and closes like any other.
        engine::Log::Error("ScratchCardView: a dealt {} prize pays nothing", RewardTypeName(result_.rewardType));
        break;
    }
    std::vector<bool> winners;
    for (const ScratchItem* item : itemList) winners.push_back(item->isReward);
    shares_ = SplitPrize(paidReward_ == Reward::Empty ? 0 : paidAmount_, winners);
    if (!plusText.empty()) engine::Routines::Start(this, ShowAddText(plusText));
    if (CashOutTaskManager::HasInstance()) CashOutTaskManager::Instance().PlayScratch();
    engine::Routines::Start(this, PayCells());
    if (realScratch) realScratch->gameObject()->SetActive(false);
    if (data) {
        if (result_.id != 0) {
            data->ScratchNoRewardTime = 0;
        } else {
            data->ScratchNoRewardTime += 1;
            data->ScratchNoCrazyTime += 1;
        }
    }
    engine::Routines::Start(this, ShrinkAway());
}

engine::Routine ScratchCardView::PayCells() {
    for (ScratchItem* item : itemList)
        if (item->isReward) item->Blink();
    co_await engine::Seconds(ScratchItem::kBlinkSeconds);
    for (size_t i = 0; i < itemList.size() && i < shares_.size(); ++i)
        if (itemList[i]->isReward && paidReward_ != Reward::Empty)
            GameDataManager::Instance().AddRewardWithAnim(paidReward_, shares_[i], PopupUtil::FlyFrom(itemList[i]->gameObject()));
}

engine::Routine ScratchCardView::ShowAddText(std::string text) {
    co_await engine::Seconds(kAddTextDelay);
    if (!mAddText) co_return;
    engine::GameObject& label = *mAddText->gameObject();
    mAddText->SetText(std::move(text));
    engine::ui::CanvasGroup& group = GroupOf(label);
    group.alpha = 1.0f;
    SetAnchored(&label, {AnchoredOf(&label).x, kAddTextStartY});
    label.SetActive(true);
    engine::Tweens::AnchorPosY(label, kAddTextDipY, kAddTextDipSeconds);
    co_await engine::Seconds(kAddTextDipSeconds);
    engine::Tweens::AnchorPosY(label, kAddTextRiseY, kAddTextRiseSeconds);
    co_await engine::Seconds(kAddTextRiseSeconds + kAddTextHoldSeconds);
    engine::Tweens::To([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, 0.0f,
                       kAddTextFadeSeconds, {.target = &label});
}

// ============================================================================================
// 5. The two closings
// ============================================================================================

engine::Routine ScratchCardView::ShrinkAway() {
    co_await engine::Seconds(kShrinkDelay);
    state_ = State::Closing;
    if (contentContainer) engine::Tweens::Scale(contentContainer->transform(), 0.0f, kShrinkSeconds);
    co_await engine::Seconds(kShrinkSeconds);
    Finish();
    // A card that was scratched uses up a free unlock (the count may go below zero).
    if (GameData* data = GameDataManager::Instance().UserData()) data->isUseScratch -= 1;
}

engine::Routine ScratchCardView::CloseByButton() {
    UIUtil::DisableTouch(true);
    if (contentContainer) engine::Tweens::Scale(contentContainer->transform(), kCloseScale, kCloseSeconds);
    engine::ui::CanvasGroup& group = GroupOf(*gameObject());
    engine::Tweens::To([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, 0.0f, kCloseSeconds,
                       {.target = gameObject()});
    co_await engine::Seconds(kCloseSeconds);
    UIUtil::DisableTouch(false);
    Finish();
    StatisticsManager::Instance().SendGGLEEvent();
}

void ScratchCardView::Finish() {
    engine::GameObject::Destroy(gameObject());
    if (current_ == this) current_ = nullptr;
    UIManager::ScratchCardShowing = false;
    if (auto* queue = CollectOtherEffectMgr::Instance()) queue->EndEffect();
}

// ============================================================================================
// 6. State for the test driver
// ============================================================================================

float ScratchCardView::Progress() const { return realScratch ? realScratch->Progress() : 0.0f; }

nlohmann::json ScratchCardView::DumpState() const {
    nlohmann::json cells = nlohmann::json::array();
    for (size_t i = 0; i < itemList.size(); ++i)
        cells.push_back({{"image", itemList[i]->image},
                         {"isReward", itemList[i]->isReward},
                         {"pays", i < shares_.size() ? shares_[i] : 0}});
    nlohmann::json dump = {{"state", StateName(state_)}, {"dealt", dealt_}, {"progress", Progress()}};
    if (dealt_) {
        dump["id"] = result_.id;
        dump["rewardType"] = std::string(RewardTypeName(result_.rewardType));
        dump["rewardCount"] = result_.rewardCount;
        dump["matchCount"] = result_.matchCount;
        dump["cells"] = cells;
    }
    if (state_ == State::Scratched || (state_ == State::Closing && dealt_)) {
        dump["reward"] = std::string(RewardName(paidReward_));
        dump["amount"] = paidAmount_;
    }
    return dump;
}
