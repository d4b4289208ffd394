/*
 * Runs a scratch card from its opening to its payout. ShowScratch creates the card, Awake and
 * Start set up the locked view and GrowIn brings it on screen. From there the close button leads
 * to CloseByButton, or an unlock leads to Deal, which draws the result before any scratching. The
 * scratch surface then calls OnScratched, which works out the prize and starts the payout and
 * ShrinkAway side by side. Both ways out meet in Finish. mState and mDealt decide which late
 * clicks and ad callbacks still count, and UIManager::ScratchCardShowing keeps a second card
 * waiting.
 */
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
#include "game/ui/AnimationUtil.h"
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

// A missing object, or one without a rectangle, reads as (0, 0), and SetAnchored skips it, so
// callers pass lookups on unchecked.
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

}  // namespace

// ============================================================================================
// 1. Opening
// ============================================================================================

void ScratchCardView::RegisterComponents() {
    // Has to run before the layout is instantiated: FindParts expects Scratch and ScratchItem to
    // sit on the layout's objects already.
    engine::ComponentRegistry::RegisterOnce<ScratchCardView>();
    engine::ComponentRegistry::RegisterOnce<ScratchItem>();
    engine::ComponentRegistry::RegisterOnce<Scratch>();
}

void ScratchCardView::ShowScratch(int /*cheatId*/) {
    if (UIManager::ScratchCardShowing) {
        // One card at a time: this one takes its turn in the collector's queue.
        if (auto* queue = CollectOtherEffectMgr::Instance()) queue->PlayEffect(1, TableItemType::ScratchCard);
        return;
    }
    RegisterComponents();
    // Raised before the card is built, so a request arriving from here on is queued. The failure
    // branch has to lower it again and end the queue's turn, or later cards would wait for one
    // that never opened.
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
    // Taken while the container still rests where the layout put it; Awake moves it to
    // startPosition only afterwards, and GrowIn brings it back here.
    endPosition = AnchoredOf(contentContainer);
    // Child order is the cell order: Deal gives image i to item i, and mShares uses the same
    // index.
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
    mCurrent = this;
    FindParts();
    auto* language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Background/CardContainer/Title", LanguageEnum::Scratch_Title);
    language->AddTextAndLanguageEnum("Background/CardContainer/Des", LanguageEnum::Scratch_Des);
    // The cells stay off until GrowIn has finished, the scratch surface until Deal.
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
    // The ad icon shows when unlocking takes a video: no free unlock left, or no player data.
    // OnUnlock tests the same condition, so the two must change together.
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
        // The width follows the absolute cosine of the angle: 1 at 0 degrees, 0.5 at 60, 0 at 90
        // and full again at 180. Without the absolute value the scale would turn negative past 90
        // degrees and mirror the mask.
        engine::Tweens::TweenFloat(0.0f, kLockTurnDegrees, kGrowSeconds,
                                   [&mask, startY](float turned) {
                                       mask.SetLocalEulerAngles({0.0f, startY + turned, 0.0f});
                                       mask.localScale.x = std::abs(std::cos(glm::radians(turned)));
                                   },
                                   {.target = mLockMask});
    }
    co_await engine::Seconds(kGrowSeconds);
    // Sets the exact width, whatever angle the last tween step ended on.
    if (mLockMask) mLockMask->transform().localScale.x = 1.0f;
    for (ScratchItem* item : itemList) item->gameObject()->SetActive(true);
    PopupUtil::SetActive(cardContainer, true);
    PopupUtil::SetActive(PopupUtil::Child(gameObject(), "Background/Top"), true);
    PopupUtil::SetActive(fakeScratch, false);
}

void ScratchCardView::OnDestroy() {
    // After Finish, mCurrent no longer points to this card, and a next card may already hold it
    // and the flag, so the old card's destruction must leave both alone.
    if (mCurrent != this) return;
    // Gone without closing (the scene went away): no card is on screen any more.
    mCurrent = nullptr;
    UIManager::ScratchCardShowing = false;
}

// ============================================================================================
// 2. Unlock and close buttons
// ============================================================================================

void ScratchCardView::OnUnlock() {
    if (mState != State::Locked || mDealt) return;
    const GameData* data = GameDataManager::Instance().UserData();
    // A free unlock is only tested here; ShrinkAway takes it off the count once the card has been
    // scratched.
    if (data && data->isUseScratch > 0) {
        Deal();
        return;
    }
    // The state stays Locked during the video, so OnClose still works; Deal checks again when the
    // callback comes.
    ADUtil::PlayRV([this] { Deal(); }, kUnlockAdDes, TAdSystem::scratch, gameObject()->name(), nullptr, false);
}

void ScratchCardView::OnClose() {
    if (mState != State::Locked || mDealt) return;
    // Set at once, so that a video callback or a second press during the closing animation finds
    // the card no longer Locked. The closing does not wait for the ad, which is given no
    // callbacks.
    mState = State::Closing;
    engine::Routines::Start(this, CloseByButton());
    ADUtil::PlayIV(nullptr, kCloseAdDes, TAdSystem::scratch, gameObject()->name(), nullptr, false);
}

// ============================================================================================
// 3. The deal
// ============================================================================================

void ScratchCardView::Deal() {
    // A video that ends after the card was closed, or a second unlock, deals nothing.
    if (mState != State::Locked || mDealt) return;
    mDealt = true;
    mResult = ScratchConfigManager::Instance().GetScratchResult(cheatIndex, false);
    // Cells showing the prize's image are the winners: with images 4, 7, 4 and prize 4, the first
    // and third are marked. OnScratched divides the prize among them.
    const int prize = ScratchConfigManager::GetTypeImage(mResult.rewardType);
    // The smallest of the three counts bounds the loop, so neither a short result nor a layout
    // with fewer cells is read past its end.
    const size_t cells = std::min({static_cast<size_t>(ScratchConfigManager::kCells), mResult.scratchImages.size(),
                                   itemList.size()});
    for (size_t i = 0; i < cells; ++i) {
        itemList[i]->SetImage(mResult.scratchImages[i]);
        itemList[i]->isReward = mResult.scratchImages[i] == prize;
    }
    PopupUtil::SetActive(mLockMask, false);
    // Must come before the OnScratched call below, which returns at once in any other state.
    mState = State::Scratching;
    if (!realScratch) {
        engine::Log::Error("ScratchCardView: the layout has no scratch surface; the card counts as scratched");
        OnScratched();
        return;
    }
    realScratch->gameObject()->SetActive(true);
    // Scratch repeats this call on each pressed frame while the progress is high enough;
    // OnScratched takes the first and ignores the rest.
    realScratch->SetDoneCallBack([this] { OnScratched(); });
}

// ============================================================================================
// 4. The scratched step and the payout
// ============================================================================================

std::vector<int> ScratchCardView::SplitPrize(int amount, const std::vector<bool>& winners) {
    // Shares are whole numbers, and the last winner takes what is left so that the sum is exact:
    // 100 for three winners gives 33, 33 and 34, with left going 100, 67, 34, 0. An amount of 2
    // for three winners gives 0, 0 and 2. Losing cells keep 0.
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
    if (mState != State::Scratching) return;
    mState = State::Scratched;
    GameData* data = GameDataManager::Instance().UserData();
    if (mResult.matchCount >= kWaoMatches) AudioManager::Instance().PlaySound(AudioModel::Wao);
    int count = mResult.rewardCount;
    // Integer division drops the odd unit before a cash factor is applied: 5 becomes 2, and the
    // factor then multiplies 2.
    if (data && data->GroupId == "B") count /= 2;
    std::string plusText;
    switch (mResult.rewardType) {
    case RewardType::COIN:
        mPaidReward = Reward::Gold;
        mPaidAmount = count;
        plusText = "+" + ExtendsUtil::GetTokenShowString(mPaidAmount);
        break;
    case RewardType::GREEN_COIN:
    case RewardType::BIG_CASH:
        mPaidReward = Reward::Cash;
        mPaidAmount = count * (mResult.rewardType == RewardType::GREEN_COIN ? kGreenCoinCash : kBigCashCash);
        plusText = "+" + ExtendsUtil::CashShow(mPaidAmount, false);
        break;
    default:
        // Such a card would have no way out: it pays nothing and closes like any other.
        engine::Log::Error("ScratchCardView: a dealt {} prize pays nothing", RewardTypeName(mResult.rewardType));
        break;
    }
    // Built over itemList in order, so that mShares[i] belongs to itemList[i]. The shares must be
    // ready before PayCells starts.
    std::vector<bool> winners;
    for (const ScratchItem* item : itemList) winners.push_back(item->isReward);
    mShares = SplitPrize(mPaidReward == Reward::Empty ? 0 : mPaidAmount, winners);
    if (!plusText.empty()) engine::Routines::Start(this, ShowAddText(plusText));
    if (CashOutTaskManager::HasInstance()) CashOutTaskManager::Instance().PlayScratch();
    engine::Routines::Start(this, PayCells());
    // Hiding the surface ends its stroke through Scratch::OnDisable and stops further done calls.
    if (realScratch) realScratch->gameObject()->SetActive(false);
    if (data) {
        // Id 0 adds to both counters; any other id clears ScratchNoRewardTime and leaves
        // ScratchNoCrazyTime as it is.
        if (mResult.id != 0) {
            data->ScratchNoRewardTime = 0;
        } else {
            data->ScratchNoRewardTime += 1;
            data->ScratchNoCrazyTime += 1;
        }
    }
    // Runs alongside PayCells and ShowAddText. kShrinkDelay plus kShrinkSeconds has to leave them
    // time to finish, since ShrinkAway ends by destroying the card.
    engine::Routines::Start(this, ShrinkAway());
}

engine::Routine ScratchCardView::PayCells() {
    for (ScratchItem* item : itemList)
        if (item->isReward) item->Blink();
    // The payout waits for the blink; each winner's share then flies from its own cell.
    co_await engine::Seconds(ScratchItem::kBlinkSeconds);
    for (size_t i = 0; i < itemList.size() && i < mShares.size(); ++i)
        if (itemList[i]->isReward && mPaidReward != Reward::Empty)
            GameDataManager::Instance().AddRewardWithAnim(mPaidReward, mShares[i], PopupUtil::FlyFrom(itemList[i]->gameObject()));
}

// The text comes by value: the routine outlives the OnScratched call whose local string it was
// given, so a reference would dangle after the first wait.
engine::Routine ScratchCardView::ShowAddText(std::string text) {
    co_await engine::Seconds(kAddTextDelay);
    if (!mAddText) co_return;
    engine::GameObject& label = *mAddText->gameObject();
    mAddText->SetText(std::move(text));
    engine::ui::CanvasGroup& group = AnimationUtil::GroupOf(label);
    // The label is made opaque and placed before it is switched on; its x stays as the layout has
    // it. A dip, a rise and a hold follow, then the fade.
    group.alpha = 1.0f;
    SetAnchored(&label, {AnchoredOf(&label).x, kAddTextStartY});
    label.SetActive(true);
    engine::Tweens::AnchorPosY(label, kAddTextDipY, kAddTextDipSeconds);
    co_await engine::Seconds(kAddTextDipSeconds);
    engine::Tweens::AnchorPosY(label, kAddTextRiseY, kAddTextRiseSeconds);
    co_await engine::Seconds(kAddTextRiseSeconds + kAddTextHoldSeconds);
    AnimationUtil::FadeGroup(group, 0.0f, kAddTextFadeSeconds);
}

// ============================================================================================
// 5. The two closings
// ============================================================================================

engine::Routine ScratchCardView::ShrinkAway() {
    co_await engine::Seconds(kShrinkDelay);
    // Set only after the delay, so DumpState reads "scratched" while the prize is being paid.
    mState = State::Closing;
    if (contentContainer) engine::Tweens::Scale(contentContainer->transform(), 0.0f, kShrinkSeconds);
    co_await engine::Seconds(kShrinkSeconds);
    Finish();
    // A card that was scratched uses up a free unlock (the count may go below zero).
    if (GameData* data = GameDataManager::Instance().UserData()) data->isUseScratch -= 1;
}

engine::Routine ScratchCardView::CloseByButton() {
    // Touch is off while the card shrinks and fades; the two DisableTouch calls must stay paired,
    // or input would remain blocked after the card is gone.
    UIUtil::DisableTouch(true);
    if (contentContainer) engine::Tweens::Scale(contentContainer->transform(), kCloseScale, kCloseSeconds);
    AnimationUtil::FadeGroup(AnimationUtil::GroupOf(*gameObject()), 0.0f, kCloseSeconds);
    co_await engine::Seconds(kCloseSeconds);
    UIUtil::DisableTouch(false);
    Finish();
    StatisticsManager::Instance().SendGGLEEvent();
}

// Clearing mCurrent makes OnDestroy skip this card. The flag has to be down before EndEffect, in
// case that starts the next queued card: with the flag still up, ShowScratch would only queue it
// again. Members are used after Destroy, so this relies on Destroy not freeing the card at once.
void ScratchCardView::Finish() {
    engine::GameObject::Destroy(gameObject());
    if (mCurrent == this) mCurrent = nullptr;
    UIManager::ScratchCardShowing = false;
    if (auto* queue = CollectOtherEffectMgr::Instance()) queue->EndEffect();
}

// ============================================================================================
// 6. State for the test driver
// ============================================================================================

float ScratchCardView::Progress() const { return realScratch ? realScratch->Progress() : 0.0f; }

// Result fields appear once the card is dealt, the reward and amount once it is scratched. A card
// closed by the button has mDealt false, so its closing state shows neither. Until OnScratched
// fills mShares, each cell's "pays" is 0.
nlohmann::json ScratchCardView::DumpState() const {
    nlohmann::json cells = nlohmann::json::array();
    for (size_t i = 0; i < itemList.size(); ++i)
        cells.push_back({{"image", itemList[i]->image},
                         {"isReward", itemList[i]->isReward},
                         {"pays", i < mShares.size() ? mShares[i] : 0}});
    nlohmann::json dump = {{"state", StateName(mState)}, {"dealt", mDealt}, {"progress", Progress()}};
    if (mDealt) {
        dump["id"] = mResult.id;
        dump["rewardType"] = std::string(RewardTypeName(mResult.rewardType));
        dump["rewardCount"] = mResult.rewardCount;
        dump["matchCount"] = mResult.matchCount;
        dump["cells"] = cells;
    }
    if (mState == State::Scratched || (mState == State::Closing && mDealt)) {
        dump["reward"] = std::string(RewardName(mPaidReward));
        dump["amount"] = mPaidAmount;
    }
    return dump;
}
