/*
 * Pays one reward, either as it stands or multiplied, around a strip of multipliers. OnShow copies
 * and repairs the payload, resets what an earlier showing changed and has FillStrip write the
 * cells. Then one of two ad callbacks takes over: OnMore leads to SpinAndPay, OnDecline to a
 * payout of the base amount. Both share mPaying, which the first callback to run sets, so one
 * showing pays once. The spin decides nothing: it only displays mData.Rate, which is known
 * beforehand.
 */
#include "game/rewards/UI_MultiplicityReward.h"

#include "game/ads/ADUtil.h"
#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr const char* kVideoDes = "多倍奖励{0}";
constexpr const char* kDeclineDes = "放弃多倍奖励{0}";
constexpr float kRateOnePause = 0.3f;
// The cells whose refills leave the paid multiplier out: the stop cell's neighbours.
constexpr int kGuardFirst = 25;
constexpr int kGuardLast = 29;

std::string RateText(int rate) { return "X" + std::to_string(rate); }

}  // namespace

void UI_MultiplicityReward::OnInit() {
    const engine::GameObject* root = gameObject();
    mStrip = PopupUtil::Child(root, "Main/Random/mask/Panel");
    mNum = PopupUtil::TextAt(root, "Main/Num");
    mIcon = PopupUtil::ImageAt(root, "Main/Icon");
    mRate = PopupUtil::TextAt(root, "Main/rate");
    mMoreButton = PopupUtil::ButtonAt(root, "Main/MoreButton");
    mAdIcon = PopupUtil::Child(root, "Main/MoreButton/ADIcon");
    mMoreLabel = PopupUtil::TextAt(root, "Main/MoreButton/Claim");
    mCloseButton = PopupUtil::ButtonAt(root, "Main/CloseButton");

    // The template cell and thirty copies of it, side by side.
    mCells = PopupUtil::MakeStripCells(PopupUtil::Child(root, "Main/Random/mask/Panel/Item"), mStrip, kCellCount, kCellWidth);
    ExtendsUtil::AddClickEvent(mMoreButton, [this] { OnMore(); });
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnDecline(); });
}

void UI_MultiplicityReward::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::REWARDS);
    language->AddTextAndLanguageEnum("Main/Tip", LanguageEnum::Slots_NormalTip);
    language->AddTextAndLanguageEnum("Main/MoreButton/Claim", LanguageEnum::Slots_ClaimMore);
    language->SetLanguage();
}

void UI_MultiplicityReward::OnShow(const std::any& msg) {
    const auto* data = std::any_cast<UIMultiplicityRewardData>(&msg);
    ENGINE_CHECK_MSG(data != nullptr, "UI_MultiplicityReward is shown with a UIMultiplicityRewardData payload.");
    // A payload of another type makes any_cast give null; the window then shows a reward of 0.
    mData = data ? *data : UIMultiplicityRewardData{.RewardNum = 0};
    if (mData.Rate < 1) {
        engine::Log::Error("UI_MultiplicityReward: multiplier {} is below 1; 1 paid", mData.Rate);
        mData.Rate = 1;
    }
    if (static_cast<int>(mData.Rates.size()) != RATE_COUNT) {
        engine::Log::Error("UI_MultiplicityReward: the strip needs {} multipliers, got {}; filled with {}", RATE_COUNT,
                           mData.Rates.size(), mData.Rate);
        // resize fills a short list with the paid multiplier and cuts a long one: {2, 3, 5} with
        // Rate 3 becomes {2, 3, 5, 3, 3}. Rate has to be corrected before this, and FillStrip
        // relies on there being five entries.
        mData.Rates.resize(RATE_COUNT, mData.Rate);
    }
    mPaying = false;
    AudioManager::Instance().PlayShowWindow();
    PopupUtil::SetText(mNum, "+" + std::to_string(mData.RewardNum));
    if (mIcon) mIcon->SetSprite(UIUtil::GetRewardImage(mData.RewardType));
    PopupUtil::SetActive(mRate, false);
    PopupUtil::SetActive(mMoreButton, true);
    PopupUtil::SetClickable(mMoreButton, true);
    PopupUtil::SetClickable(mCloseButton, true);
    PopupUtil::SetActive(mAdIcon, ADUtil::ShowAdIcon());
    if (mMoreLabel) UIUtil::SetMiddleAnchor(mAdIcon ? &mAdIcon->transform() : nullptr, mMoreLabel, kIconGap);
    ExtendsUtil::SetCloseButtonDelay(mCloseButton, 1.0f);
    if (mStrip) {
        // Tweens still tied to the strip would go on moving it after the reset, so they are
        // removed first.
        engine::Tweens::Kill(mStrip);
        if (auto* rect = mStrip->rectTransform()) rect->anchoredPosition = {0.0f, 0.0f};
    }
    FillStrip();
}

// Cells 0 to 4 are fixed; later ones draw from a pool without putting back, so a full pool shows
// its five entries once each in random order. Cells 5 to 24 use up exactly four pools, which makes
// cell 25 start a new one, the first under the guard. Changing the number of rates or the guard
// range can break that fit and let a leftover full pool put the paid value beside the stop cell.
void UI_MultiplicityReward::FillStrip() {
    if (static_cast<int>(mCells.size()) != kCellCount) return;
    const std::vector<int>& rates = mData.Rates;
    auto write = [this](int cell, std::string text) { PopupUtil::SetText(mCells[static_cast<size_t>(cell)], std::move(text)); };
    write(0, RateText(rates[1]));
    write(1, RateText(rates[2]));
    write(2, "X?");
    write(3, RateText(rates[3]));
    write(4, RateText(rates[4]));
    std::vector<int> pool;
    for (int cell = 5; cell < kCellCount; ++cell) {
        if (cell == kStopCell) {
            // The stop cell takes nothing from the pool. With rates {2, 3, 5, 8, 10} and Rate 5,
            // the guarded pool {2, 3, 8, 10} serves cells 25, 26, 28 and 29, and cell 30 refills
            // from the full list.
            write(cell, RateText(mData.Rate));
            continue;
        }
        if (pool.empty()) {
            pool = rates;
            // Near the stop cell the paid multiplier is left out, so that it stands alone there.
            if (cell >= kGuardFirst && cell <= kGuardLast) std::erase(pool, mData.Rate);
            if (pool.empty()) {
                engine::Log::Error("UI_MultiplicityReward: every strip multiplier is {}; its neighbours show it too",
                                   mData.Rate);
                pool = rates;
            }
        }
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        write(cell, RateText(pool[static_cast<size_t>(pick)]));
        pool.erase(pool.begin() + pick);
    }
}

std::vector<std::string> UI_MultiplicityReward::CellTexts() const {
    std::vector<std::string> texts;
    for (const auto* cell : mCells) texts.push_back(cell ? cell->text : std::string());
    return texts;
}

void UI_MultiplicityReward::OnMore() {
    if (mPaying) return;
    ADUtil::PlayRV(
        [this] {
            // Checked again because mPaying is still false while the ad runs, so a decline may
            // have paid in the meantime.
            if (mPaying) return;
            mPaying = true;
            engine::Routines::Start(this, SpinAndPay());
        },
        PopupUtil::Fill(kVideoDes, RewardName(mData.RewardType)), UIUtil::GetAdSysByOpenType(mData.OpenBy),
        PanelName(), nullptr, false);
}

void UI_MultiplicityReward::OnDecline() {
    if (mPaying) return;
    auto payBase = [this] {
        if (mPaying) return;
        mPaying = true;
        PopupUtil::SetActive(mMoreButton, false);
        PopupUtil::SetClickable(mCloseButton, false);
        CloseSelf();
        Pay(mData.RewardNum);
    };
    // payBase goes in twice, as the first callback and as the fifth argument, so the base amount
    // is paid whichever of them runs; mPaying turns a second run into nothing.
    ADUtil::PlayIV(payBase, PopupUtil::Fill(kDeclineDes, RewardName(mData.RewardType)),
                   UIUtil::GetAdSysByOpenType(mData.OpenBy), PanelName(), payBase, false);
}

engine::Routine UI_MultiplicityReward::SpinAndPay() {
    PopupUtil::SetActive(mMoreButton, false);
    PopupUtil::SetClickable(mCloseButton, false);
    // The strip runs 20 units past the stop position, to -3895, and settles back to -3875. The
    // wait below covers both moves, 3 + 1 = 4 seconds.
    PopupUtil::SpinStrip(mStrip, kSpinX, kSpinSeconds, kStopX, kSettleSeconds);
    co_await engine::Seconds(kSpinSeconds + kSettleSeconds);
    if (mData.Rate == 1) {
        co_await engine::Seconds(kRateOnePause);
        Pay(mData.RewardNum);
        CloseSelf();
        co_return;
    }
    const int paid = mData.RewardNum * mData.Rate;
    PopupUtil::PopMultiplier(mRate, "x" + std::to_string(mData.Rate));
    co_await engine::Seconds(PopupUtil::kPopSeconds);
    // The whole product goes to Pay before the number starts counting: with a reward of 50 and
    // Rate 3, 150 is paid while the text runs from 50 up to 150.
    Pay(paid);
    PopupUtil::CountText(mNum, mData.RewardNum, paid, [](int v) { return "+" + std::to_string(v); });
    co_await engine::Seconds(PopupUtil::kCountSeconds + PopupUtil::kCloseAfterPaySeconds);
    CloseSelf();
}

// The reward flies from the icon, or from the window's own object when the layout has no icon.
void UI_MultiplicityReward::Pay(int amount) {
    GameDataManager::Instance().AddRewardWithAnim(mData.RewardType, amount,
                                                  PopupUtil::FlyFrom(mIcon ? mIcon->gameObject() : gameObject()));
}
