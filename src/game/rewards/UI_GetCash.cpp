/*
 * Presents a cash or gift-card reward and pays it in one of three ways. OnShow copies the payload,
 * decides between a plain claim and a video claim, sets the widgets to match and starts the cash
 * bar, which Update then fills over a second. A plain claim pays the shown amount at once;
 * otherwise OnClaim leads through a video to VideoPayout and OnDecline through another ad to
 * HalfPayout. mPaying is cleared in OnShow and set by whichever path gets there first, so the
 * others then return without paying.
 */
#include "game/rewards/UI_GetCash.h"

#include "game/ads/ADUtil.h"
#include "game/analytics/StatisticsManager.h"
#include "game/config/LanguageComponent.h"
#include "game/config/NewPlayerActive_Record.h"
#include "game/core/EventCenterManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/ui/AudioManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/AudioModel.h"
#include "game/ui/GuideType.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Descriptions handed to the ad calls, with the reward's name filled in at {0}. The first one
// spells out its factor of 5 as text, so a change of AD_RATE does not reach it.
constexpr const char* kVideoDes = "获取5倍现金奖励{0}";
constexpr const char* kDeclineDes = "放弃现金奖励{0}";

// A number of hundredths as the cash bar writes it: no symbol, no decimals.
std::string BarNumber(int amount) { return ExtendsUtil::GetShowCashString(amount, ExtendsUtil::CurCashMultiple(), true); }

}  // namespace

void UI_GetCash::OnInit() {
    const engine::GameObject* root = gameObject();
    mLogo = PopupUtil::ImageAt(root, "Main/MidBg/Logo");
    mAmountText = PopupUtil::TextAt(root, "Main/MidBg/Text");
    mCard = PopupUtil::ImageAt(root, "Main/MidBg/Icon");
    mCashGroup = PopupUtil::Child(root, "Main/MidBg/Cash");
    mCashCaption = PopupUtil::TextAt(root, "Main/MidBg/Cash/RewardNameText");
    mProgressImage = PopupUtil::ImageAt(root, "Main/MidBg/Cash/ProgressBGImage/ProgressImage");
    mProgressText = PopupUtil::TextAt(root, "Main/MidBg/Cash/ProgressBGImage/ProgressText");
    mAmazonCaption = PopupUtil::Child(root, "Main/MidBg/RewardNameText2");
    mClaimButton = PopupUtil::ButtonAt(root, "Main/ClaimButton");
    mAdIcon = PopupUtil::Child(root, "Main/ClaimButton/ADIcon");
    mClaimLabel = PopupUtil::TextAt(root, "Main/ClaimButton/Claim");
    mTag = PopupUtil::Child(root, "Main/ClaimButton/Tag");
    mCloseButton = PopupUtil::ButtonAt(root, "Main/CloseButton");
    mNoThanksButton = PopupUtil::ButtonAt(root, "Main/NoThanksButton");
    mUnderLine = PopupUtil::Child(root, "Main/NoThanksButton/UnderLineImage");
    mNewPlayerTitle = PopupUtil::Child(root, "Main/NewPlayerTitle");
    PopupUtil::Child(root, "Main/NewPlayerTitle/RemainingTime");
    PopupUtil::Child(root, "Main/ProgressBg/WalletText");
    mPayIcon = PopupUtil::ImageAt(root, "Main/ProgressBg/PayIcon");
    PopupUtil::Child(root, "Main/ProgressBg/Progress");
    mRate = PopupUtil::TextAt(root, "Main/MidBg/rate");

    ExtendsUtil::AddClickEvent(mClaimButton, [this] { OnClaim(); });
    // Closing and "no thanks" share one handler, so leaving through either button still pays half
    // of the reward.
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnDecline(); });
    ExtendsUtil::AddClickEvent(mNoThanksButton, [this] { OnDecline(); });
}

// Binds the texts that stay the same from one show to the next. The claim label and the cash
// caption depend on the reward or the tables, so OnShow writes those.
void UI_GetCash::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/ClaimButton/Tag/Text", LanguageEnum::Get_Cash_Up_To);
    language->AddTextAndLanguageEnum("Main/NoThanksButton/Text", LanguageEnum::Claim_Half);
    language->AddTextAndLanguageEnum("Main/NewPlayerTitle/RedeemDes", LanguageEnum::GetMoney_Window_Text4);
    language->AddTextAndLanguageEnum("Main/MidBg/RewardNameText2", LanguageEnum::Get_Amazon_Des);
    language->AddTextAndLanguageEnum("Main/TitleBg/Text", LanguageEnum::Module_Giveaways_GetRewardPanel_Title);
    language->SetLanguage();
}

void UI_GetCash::OnShow(const std::any& msg) {
    // The pointer form of any_cast gives null for a foreign payload where the reference form would
    // throw. If the check below lets execution go on, the popup continues with a default
    // UIGetCashData.
    const auto* data = std::any_cast<UIGetCashData>(&msg);
    ENGINE_CHECK_MSG(data != nullptr, "UI_GetCash is shown with a UIGetCashData payload.");
    mData = data ? *data : UIGetCashData{};
    const bool cashKind = mData.RewardType == Reward::Cash || mData.RewardType == Reward::Amazon;
    ENGINE_CHECK_MSG(cashKind, fmt::format("UI_GetCash pays cash or gift-card points, not {}.", RewardName(mData.RewardType)));
    // From here on a reward that is not Cash is Amazon, which the isCash branches below rely on.
    if (!cashKind) mData.RewardType = Reward::Cash;
    mPaying = false;
    GameDataManager& dataMgr = GameDataManager::Instance();
    GameData* player = dataMgr.UserData();
    const bool isCash = mData.RewardType == Reward::Cash;
    const bool firstGetAmazon = player && player->FirstGetAmazon;
    // A plain claim offers no video and no half payout. New-player and social rewards get one, and
    // so do gift-card points while FirstGetAmazon is unset and the balance is still 0.
    mPlainClaim = mData.OpenBy == TOpenBy::NewPlayerReward || mData.OpenBy == TOpenBy::SocialReward ||
                  (!isCash && !firstGetAmazon && dataMgr.Amazon() == 0);

    // 1-2: the buttons of a plain or a video claim.
    PopupUtil::SetActive(mRate, false);
    // HideButtons switches these off at a payout, so a popup that is shown again has to switch
    // them back on.
    PopupUtil::SetActive(mClaimButton, true);
    PopupUtil::SetClickable(mClaimButton, true);
    PopupUtil::SetClickable(mNoThanksButton, true);
    PopupUtil::SetActive(mUnderLine, true);
    PopupUtil::SetClickable(mCloseButton, true);
    if (mPlainClaim) {
        PopupUtil::SetActive(mNoThanksButton, false);
        PopupUtil::SetActive(mAdIcon, false);
        PopupUtil::SetText(mClaimLabel, LanguageManager::Instance().GetString(LanguageEnum::CLAIM));
    } else {
        PopupUtil::SetActive(mAdIcon, true);
        PopupUtil::SetText(mClaimLabel, LanguageManager::Instance().GetString(LanguageEnum::Slots_ClaimMore));
        ExtendsUtil::SetCloseButtonDelay(mNoThanksButton, 1.0f);
    }
    if (mAdIcon && mClaimLabel) UIUtil::SetMiddleAnchor(&mAdIcon->transform(), mClaimLabel, kIconGap);

    // 3-4: what the middle shows.
    PopupUtil::SetActive(mCashGroup, isCash);
    PopupUtil::SetActive(mAmazonCaption, !isCash);
    PopupUtil::SetActive(mNewPlayerTitle, isCash && dataMgr.IsNewPlayer());

    // 5: the close button comes back after a second, and only with the video.
    if (mPlainClaim) {
        PopupUtil::SetActive(mCloseButton, false);
    } else {
        ExtendsUtil::SetCloseButtonDelay(mCloseButton, 1.0f);
    }

    // 6: the amount, the payout pictures and the cash bar.
    const std::string logo = UIUtil::GetCashOutIcon();
    if (mLogo) mLogo->SetSprite(logo);
    if (mCard) mCard->SetSprite(UIUtil::GetCashOutCard());
    PopupUtil::SetText(mAmountText, AmountText(mData.RewardNum));
    bool tag = false;
    if (isCash) {
        // FirstGetCash has to be read before the next line sets it; in the other order the
        // player's first cash popup would already count as a later one.
        tag = player && player->FirstGetCash && mData.OpenBy != TOpenBy::SocialReward;
        if (player) player->FirstGetCash = true;
        if (mPayIcon) mPayIcon->SetSprite(logo);
        const auto& rows = TableStore::GetRecords<NewPlayerActive_Record>();
        // Only the first row sets the goal. An empty table leaves it at 0, which Update handles
        // separately to avoid dividing by it.
        mBarTarget = rows.empty() ? 0 : rows.front().NeedCash();
        if (rows.empty()) engine::Log::Error("UI_GetCash: the NewPlayerActive table is empty; the cash bar shows no goal");
        PopupUtil::SetText(mCashCaption,
                           LanguageManager::Instance().GetString(LanguageEnum::GetMoney_Window_Text3, {ExtendsUtil::CashShow(mBarTarget, true)}));
        // The reward is not credited yet, so it is added to the balance here. With 3000 held, a
        // reward of 500 and a goal of 10000, the bar ends at 3500, a fill of 0.35. A later video
        // or half payout does not change this end value.
        mBarEnd = dataMgr.Cash() + mData.RewardNum;
        mBarProgress = 0.0f;
        PopupUtil::SetText(mProgressText, "0/" + BarNumber(mBarTarget));
        if (mProgressImage) mProgressImage->fillAmount = 0.0f;
    } else {
        tag = firstGetAmazon || dataMgr.Amazon() > 0;
        // Gift-card points have no bar, and a progress of 1 makes Update return at once.
        mBarProgress = 1.0f;
    }
    // The "up to x5" tag belongs to the video; a plain claim pays the amount as shown.
    PopupUtil::SetActive(mTag, tag && !mPlainClaim);

    // 7.
    if (mLogo && mAmountText) UIUtil::SetMiddleAnchor(&mLogo->gameObject()->transform(), mAmountText, kIconGap);
}

void UI_GetCash::Update() {
    if (mBarProgress >= 1.0f) return;
    // Capping at exactly 1 gives one last pass that writes the end values, after which the test
    // above stops the work.
    mBarProgress = std::min(1.0f, mBarProgress + engine::Time::deltaTime);
    const float share = mBarTarget > 0 ? static_cast<float>(mBarEnd) / static_cast<float>(mBarTarget) : 1.0f;
    // Half a second into the example of 3500 towards 10000, the fill is 0.5 * 0.35 = 0.175 and the
    // number reads from 1750. When the end lies beyond the goal the fill stops at full while the
    // number keeps counting past it.
    if (mProgressImage) mProgressImage->fillAmount = std::clamp(mBarProgress * share, 0.0f, 1.0f);
    const int shown = static_cast<int>(static_cast<float>(mBarEnd) * mBarProgress);
    PopupUtil::SetText(mProgressText, BarNumber(shown) + "/" + BarNumber(mBarTarget));
}

std::string UI_GetCash::AmountText(int amount) const {
    return mData.RewardType == Reward::Amazon ? ExtendsUtil::AmazonShow(amount, false)
                                              : ExtendsUtil::CashShow(amount, false);
}

void UI_GetCash::OnClaim() {
    if (mPaying) return;
    // No ad and no count-up here, so the payment and the close happen within the click itself.
    if (mPlainClaim) {
        mPaying = true;
        HideButtons();
        Pay(mData.RewardNum);
        Close();
        return;
    }
    const std::string name(RewardName(mData.RewardType));
    // mPaying is set in the callback and not on the click, so a video whose callback does not run
    // leaves the popup open to another try or to declining.
    ADUtil::PlayRV(
        [this] {
            if (mPaying) return;  // a second video of the same popup pays nothing
            mPaying = true;
            engine::Routines::Start(this, VideoPayout());
        },
        PopupUtil::Fill(kVideoDes, name), UIUtil::GetAdSysByOpenType(mData.OpenBy), PanelName(), nullptr, false);
    // Sent for the press itself, whether or not the video callback ever runs.
    StatisticsManager::Instance().SendGetCashSaveMoneyEvent("看RV领取");
}

void UI_GetCash::OnDecline() {
    if (mPaying) return;
    const std::string name(RewardName(mData.RewardType));
    // Both callbacks given to PlayIV pay the half; only the first one also reports it. Should both
    // run, mPaying turns the second away.
    auto payHalf = [this](bool report) {
        if (mPaying) return;
        mPaying = true;
        if (report) StatisticsManager::Instance().SendGetCashSaveMoneyEvent("直接领50%");
        engine::Routines::Start(this, HalfPayout());
    };
    ADUtil::PlayIV([payHalf] { payHalf(true); }, PopupUtil::Fill(kDeclineDes, name),
                   UIUtil::GetAdSysByOpenType(mData.OpenBy), PanelName(), [payHalf] { payHalf(false); }, false);
}

// Hides the buttons and also makes them unclickable; OnShow undoes both for the next reward.
void UI_GetCash::HideButtons() {
    PopupUtil::SetActive(mNoThanksButton, false);
    PopupUtil::SetActive(mClaimButton, false);
    PopupUtil::SetActive(mCloseButton, false);
    PopupUtil::SetClickable(mNoThanksButton, false);
    PopupUtil::SetClickable(mCloseButton, false);
    PopupUtil::SetClickable(mClaimButton, false);
    PopupUtil::SetActive(mUnderLine, false);
}

engine::Routine UI_GetCash::VideoPayout() {
    // Worked out once, so the number counted up to and the amount credited agree. Each wait lets
    // the animation before it finish: the multiplier pops, the amount counts up, and only then is
    // the reward paid and the popup closed.
    const int paid = mData.RewardNum * AD_RATE;
    HideButtons();
    PopupUtil::PopMultiplier(mRate, "x" + std::to_string(AD_RATE));
    co_await engine::Seconds(PopupUtil::kPopSeconds);
    PopupUtil::CountText(mAmountText, mData.RewardNum, paid, [this](int v) { return AmountText(v); });
    co_await engine::Seconds(PopupUtil::kCountSeconds);
    Pay(paid);
    co_await engine::Seconds(PopupUtil::kCloseAfterPaySeconds);
    Close();
}

engine::Routine UI_GetCash::HalfPayout() {
    // Integer division drops the odd unit: 75 pays 37.
    const int paid = mData.RewardNum / 2;
    AudioManager::Instance().PlaySound(AudioModel::Fail);
    HideButtons();
    PopupUtil::CountText(mAmountText, mData.RewardNum, paid, [this](int v) { return AmountText(v); });
    co_await engine::Seconds(PopupUtil::kCountSeconds);
    Pay(paid);
    co_await engine::Seconds(PopupUtil::kCloseAfterPaySeconds);
    Close();
}

// Does not test mPaying itself, so callers have to set it first. The reward flies from the logo,
// or from the popup's own object when there is no logo.
void UI_GetCash::Pay(int amount) {
    GameDataManager::Instance().AddRewardWithAnim(mData.RewardType, amount,
                                                  PopupUtil::FlyFrom(mLogo ? mLogo->gameObject() : gameObject()));
}

// The lines after CloseSelf still read mData, so this object has to outlive that call. A
// new-player reward then lets the game start through RealStartGameEvent.
void UI_GetCash::Close() {
    CloseSelf();
    if (mData.OpenBy == TOpenBy::NewPlayerReward) EventCenterManager::Send(RealStartGameEvent{});
    GameData* player = GameDataManager::Instance().UserData();
    // The flag is only tested here, not set, so gift-card payouts keep sending the guide event
    // until FirstGetAmazon is set elsewhere.
    if (mData.RewardType == Reward::Amazon && player && !player->FirstGetAmazon)
        EventCenterManager::Send(BeginCashOutGuideEvent{.guideType = GuideType::Cashout_Amazon});
}
