/*
 * Pays out the totals the record collected during the mode, multiplied or plain. OnShow resets the
 * panel and has FillStrip draw the multiplier, so the roulette only reveals a number already
 * settled. OnClaim leads to Roulette, directly or by way of a rewarded video, while OnClose pays
 * the plain sums. Both set mPaying, which bars a second payout until the next OnShow. OnHide
 * zeroes the totals, so both paths copy them before they close the panel.
 */
#include "game/slot/UI_CrazyTimeEnd.h"

#include "game/ads/ADUtil.h"
#include "game/ads/TAdSystem.h"
#include "game/config/LanguageComponent.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/Reward.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

std::string RateText(int rate) { return "X" + std::to_string(rate); }
std::string CashText(int cents) { return ExtendsUtil::CashShow(cents, false); }

// The totals collected during the mode; zero without a record.
int CollectedCash() { return GameDataManager::UserData() ? GameDataManager::UserData()->CrazyTimeGetCash : 0; }
int CollectedGold() { return GameDataManager::UserData() ? GameDataManager::UserData()->CrazyTimeGetGold : 0; }

}  // namespace

// The limits are inclusive: 29 still gives x2, 30 gives x3, 45 and 46 give x8, and only 47 gives
// x10. Over all 48 draws the average is 141 / 48, a little under x3.
int UI_CrazyTimeEnd::RateFor(int r) {
    if (r <= 29) return 2;
    if (r <= 39) return 3;
    if (r <= 44) return 5;
    if (r <= 46) return 8;
    return 10;
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

void UI_CrazyTimeEnd::OnInit() {
    const engine::GameObject* root = gameObject();
    mItemPanenl = PopupUtil::Child(root, "Main/mid/Random/mask/Panel");
    mItem = PopupUtil::Child(root, "Main/mid/Random/mask/Panel/Item");
    mRateText = PopupUtil::TextAt(root, "Main/mid/Random/rate");
    mGoldNum = PopupUtil::TextAt(root, "Main/mid/gold_bg/num");
    mCashNum = PopupUtil::TextAt(root, "Main/mid/cash_bg/num");
    mClaimButton = PopupUtil::ButtonAt(root, "Main/Btn");
    mCloseButton = PopupUtil::ButtonAt(root, "Main/Close");
    mAdIcon = PopupUtil::Child(root, "Main/Btn/ADIcon");
    mClaimLabel = PopupUtil::TextAt(root, "Main/Btn/Claim");
    mTip = PopupUtil::Child(root, "Main/Tip");

    // Builds the cells that FillStrip writes into, so it must come before the first OnShow.
    mTexts = PopupUtil::MakeStripCells(mItem, mItemPanenl, kCellCount, kCellWidth);
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnClose(); });
    ExtendsUtil::AddClickEvent(mClaimButton, [this] { OnClaim(); });
    if (mClaimLabel) UIUtil::SetMiddleAnchor(mAdIcon ? &mAdIcon->transform() : nullptr, mClaimLabel, kIconGap);
}

void UI_CrazyTimeEnd::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::CrazyTime_Title);
    language->AddTextAndLanguageEnum("Main/Tip", LanguageEnum::Slots_NormalTip);
    language->AddTextAndLanguageEnum("Main/Btn/Claim", LanguageEnum::CLAIM);
    language->SetLanguage();
}

// ---------------------------------------------------------------------------
// Showing
// ---------------------------------------------------------------------------

void UI_CrazyTimeEnd::OnShow(const std::any&) {
    GameData* record = GameDataManager::UserData();
    // Leaves before anything is changed, as the rest of the method reads and writes the record.
    ENGINE_FAIL_COND_MSG(record == nullptr, "UI_CrazyTimeEnd is shown before the player record is loaded.");
    GameData& data = *record;
    AudioManager::Instance().PlayShowWindow();
    mPaying = false;
    PopupUtil::SetActive(mRateText, false);
    // Counts showings, not claims, and goes up before the test: the first showing makes it 1 and
    // is free, the second makes it 2 and asks for a video.
    data.CrazyTimeEndRewardTimes += 1;
    const bool needsVideo = data.CrazyTimeEndRewardTimes > 1;  // the first end panel is free
    PopupUtil::SetActive(mAdIcon, needsVideo);
    PopupUtil::SetActive(mTip, needsVideo);  // the video tip only where a video is asked for
    // Repeated from OnInit because the icon beside the label may just have been shown or hidden.
    if (mClaimLabel) UIUtil::SetMiddleAnchor(mAdIcon ? &mAdIcon->transform() : nullptr, mClaimLabel, kIconGap);
    // Hides the whole row, icon included, when nothing of that kind was collected.
    if (mCashNum) PopupUtil::SetActive(mCashNum->gameObject()->parent(), data.CrazyTimeGetCash > 0);
    if (mGoldNum) PopupUtil::SetActive(mGoldNum->gameObject()->parent(), data.CrazyTimeGetGold > 0);
    PopupUtil::SetText(mCashNum, CashText(data.CrazyTimeGetCash));
    PopupUtil::SetText(mGoldNum, ExtendsUtil::GetTokenShowString(data.CrazyTimeGetGold));
    PopupUtil::SetActive(mClaimButton, true);
    PopupUtil::SetActive(mCloseButton, needsVideo);
    FillStrip();
}

void UI_CrazyTimeEnd::FillStrip() {
    // Drawn before the check on the cells, so a claim has a valid multiplier even if the strip
    // could not be built.
    mRate = RateFor(engine::Random::Range(0, kRateRange));
    if (mItemPanenl) {
        // A strip still moving from an earlier showing would otherwise carry on after the reset
        // below.
        engine::Tweens::Kill(mItemPanenl);
        if (auto* rect = mItemPanenl->rectTransform()) rect->anchoredPosition = {0.0f, 0.0f};
    }
    if (static_cast<int>(mTexts.size()) != kCellCount) return;
    auto write = [this](int cell, std::string text) { PopupUtil::SetText(mTexts[static_cast<size_t>(cell)], std::move(text)); };
    // The resting view: cell 2, in the window, keeps the multiplier a secret.
    write(0, RateText(3));
    write(1, RateText(5));
    write(2, "X?");
    write(3, RateText(8));
    write(4, RateText(10));
    // Works as a shuffled bag: each refill holds the five rates once, so cells 5..9, 10..14,
    // 15..19 and 20..24 each show all of them in random order.
    std::vector<int> bag;
    for (int cell = 5; cell < kCellCount; ++cell) {
        if (bag.empty()) {
            bag.assign(Rates.begin(), Rates.end());
            // With a multiplier of 5 this refill holds 2, 3, 8 and 10, just enough for cells 25,
            // 26, 28 and 29. Cell 30 then starts a full bag and may show the multiplier again.
            // Changing kCellCount, kStopCell or the number of rates can break this fit.
            if (cell == kGuardRefillCell) std::erase(bag, mRate);
        }
        // The stop cell takes nothing from the bag, which leaves its four values to the
        // neighbours.
        if (cell == kStopCell) {
            write(cell, RateText(mRate));
            continue;
        }
        const int pick = engine::Random::Range(0, static_cast<int>(bag.size()));
        write(cell, RateText(bag[static_cast<size_t>(pick)]));
        bag.erase(bag.begin() + pick);
    }
}

std::vector<std::string> UI_CrazyTimeEnd::CellTexts() const {
    std::vector<std::string> texts;
    // A missing cell gives an empty string, so the indices still match the cells.
    for (const auto* cell : mTexts) texts.push_back(cell ? cell->text : std::string());
    return texts;
}

void UI_CrazyTimeEnd::OnHide() {
    if (GameData* data = GameDataManager::UserData()) {
        // Starts the next round of the mode from zero; payments already under way carry their own
        // amounts.
        data->CrazyTimeGetCash = 0;
        data->CrazyTimeGetGold = 0;
    }
}

// ---------------------------------------------------------------------------
// Claim, roulette, close
// ---------------------------------------------------------------------------

void UI_CrazyTimeEnd::OnClaim() {
    if (mPaying) return;
    auto spin = [this] {
        // Checked again because time may pass between the click and this call while the video
        // plays, and the panel may have been closed with payment meanwhile.
        if (mPaying) return;
        mPaying = true;
        engine::Routines::Start(this, Roulette());
    };
    // The icon's state, set in OnShow, decides whether the claim is free; a panel without the icon
    // never asks for a video.
    if (mAdIcon == nullptr || !mAdIcon->activeSelf()) {
        spin();
        return;
    }
    ADUtil::PlayRV(spin, std::string(PanelName()) + " RV", TAdSystem::game, gameObject()->name(), nullptr, false);
}

engine::Routine UI_CrazyTimeEnd::Roulette() {
    PopupUtil::SetActive(mClaimButton, false);
    PopupUtil::SetActive(mCloseButton, false);
    // Runs 20 units past the stop, to -3420, then settles back to -3400, where cell 27 stands in
    // the window.
    PopupUtil::SpinStrip(mItemPanenl, kSpinX, kSpinSeconds, kStopX, kSettleSeconds);
    // Matches the strip's 3 + 1 seconds, so the multiplier pops up only once the strip stands
    // still.
    co_await engine::Seconds(kSpinSeconds + kSettleSeconds);
    PopupUtil::PopMultiplier(mRateText, "x" + std::to_string(mRate));
    co_await engine::Seconds(PopupUtil::kPopSeconds);
    // Copied now, and the products are captured by value below, so OnHide clearing the record
    // cannot change what is paid. A total of 250 cents at x3 counts up from 250 to 750 and pays
    // 750.
    const int cash = CollectedCash();
    const int gold = CollectedGold();
    if (cash > 0)
        PopupUtil::CountText(mCashNum, cash, cash * mRate, CashText, [this, paid = cash * mRate] { PayWithAnim(true, paid); });
    if (gold > 0)
        PopupUtil::CountText(mGoldNum, gold, gold * mRate, ExtendsUtil::GetTokenShowString,
                             [this, paid = gold * mRate] { PayWithAnim(false, paid); });
    co_await engine::Seconds(kCloseAfterCountSeconds);
    CloseSelf();
}

void UI_CrazyTimeEnd::PayWithAnim(bool cash, int amount) {
    engine::ui::Text* row = cash ? mCashNum : mGoldNum;
    // The reward flies from the icon in its own row; if the row is missing the icon is null, and
    // the amount is still passed on.
    const engine::GameObject* icon = row ? PopupUtil::Child(row->gameObject()->parent(), "icon") : nullptr;
    GameDataManager::Instance().AddRewardWithAnim(cash ? Reward::Cash : Reward::Gold, amount, PopupUtil::FlyFrom(icon));
}

void UI_CrazyTimeEnd::OnClose() {
    if (mPaying) return;
    // Stays set until the next OnShow, so a video that ends later cannot start the roulette as
    // well.
    mPaying = true;
    // Read before CloseSelf, since hiding the panel sets both totals to zero.
    const int cash = CollectedCash();
    const int gold = CollectedGold();
    CloseSelf();
    if (cash > 0) PayWithAnim(true, cash);
    if (gold > 0) PayWithAnim(false, gold);
    // Comes after the payments and has no callback, so the payout does not depend on the ad.
    ADUtil::PlayIV(nullptr, std::string(PanelName()) + " IV", TAdSystem::game, gameObject()->name(), nullptr, false);
}
