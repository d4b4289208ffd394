/*
 * Offers a fixed number of tokens for a rewarded video, gold or cash; the three handlers all end
 * in Grant. OnShow resets the panel, DoShowAnim and DoHideAnim grow and shrink the content between
 * FromPos and its home, and Update keeps the wording in step with the player's cards. Grant sets
 * mGranting, which stops the handlers and the text updates, swaps the offer for the received view
 * and spins the coin. When the spin ends, DoAddTokenEvent is sent and the panel closes.
 */
#include "game/rewards/UI_GetToken.h"

#include "game/ads/ADUtil.h"
#include "game/ads/TAdSystem.h"
#include "game/config/LanguageComponent.h"
#include "game/core/GameData.h"
#include "game/config/LanguageLabel.h"
#include "game/core/EventCenterManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/config/LanguageManager.h"
#include "game/ui/TipsManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/TokenRefill.h"
#include "game/rewards/UIUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The angles of a coin lying flat, stood up to face the player and spun on its vertical axis. The
// icon's picture sits on its child "Face", laid a quarter turn back, so at rest it faces the player
// and the spin shows as the coin narrowing and widening.
const engine::Vec3 kIconRest{270.0f, 0.0f, 0.0f};
const engine::Vec3 kIconTurn{0.0f, 360.0f, 0.0f};  // to (270, 360, 0)

// Where `object` lies in the coordinates `content` is placed in (both under the panel root).
engine::Vec2 AnchoredOf(const engine::GameObject* object) {
    // A missing object, or one without a rect, counts as lying at the origin, so callers need no
    // check of their own.
    const auto* rect = object ? object->rectTransform() : nullptr;
    return rect ? rect->anchoredPosition : engine::Vec2{0.0f, 0.0f};
}

}  // namespace

void UI_GetToken::OnInit() {
    const engine::GameObject* root = gameObject();
    mContent = PopupUtil::Child(root, "content");
    mOffer = PopupUtil::Child(root, "content/bg");
    mGet = PopupUtil::Child(root, "content/Get");
    mIcon = PopupUtil::Child(root, "Icon");
    mIcon2 = PopupUtil::Child(root, "Icon2");
    mMask = PopupUtil::Child(root, "Mask");
    mFromPos = PopupUtil::Child(root, "FromPos");
    mAdButton = PopupUtil::ButtonAt(root, "content/bg/btn_ad");
    mGoldButton = PopupUtil::ButtonAt(root, "content/bg/btn2");
    mCashButton = PopupUtil::ButtonAt(root, "content/bg/btn");
    mCloseButton = PopupUtil::ButtonAt(root, "content/bg/btn_close");
    // Taken before the first opening moves the content to FromPos; DoShowAnim uses it as the place
    // to come to rest.
    mContentHome = AnchoredOf(mContent);

    // The labels are built from the same constants that OnGold and OnCash charge, so the shown
    // price and the charged price change together.
    PopupUtil::SetText(PopupUtil::TextAt(root, "content/bg/btn2/Free"), ExtendsUtil::GetTokenShowString(kGoldPrice));
    PopupUtil::SetText(PopupUtil::TextAt(root, "content/bg/btn/Free"), ExtendsUtil::CashShow(kCashPrice, true));
    PopupUtil::SetText(PopupUtil::TextAt(root, "content/bg/Num"), std::to_string(RewardNum));
    PopupUtil::SetText(PopupUtil::TextAt(root, "content/Get/Num"), std::to_string(RewardNum));

    ExtendsUtil::AddClickEvent(mAdButton, [this] { OnVideo(); });
    ExtendsUtil::AddClickEvent(mGoldButton, [this] { OnGold(); });
    ExtendsUtil::AddClickEvent(mCashButton, [this] { OnCash(); });
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnClose(); });
}

void UI_GetToken::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("content/bg/btn_ad/Free", LanguageEnum::FREE);
    language->SetLanguage();
}

// ---------------------------------------------------------------------------------------------
// What the offer says follows the cards behind it: "out of cards" while there are none; once
// the free refill (or anything else) brings cards while the panel is open, "more cards"; and
// while cards are below the refill cap, when the next free one comes.
// ---------------------------------------------------------------------------------------------

void UI_GetToken::Update() {
    const GameData* data = GameDataManager::Instance().UserData();
    // While a grant runs the offer is hidden, so its text is left alone until the next showing.
    if (data == nullptr || mGranting) return;
    // Compares with the values last shown, so frames on which neither the card count nor the
    // countdown has changed do no label work.
    if (data->CardNum != mShownCards || data->NextGetCardCd != mShownCountdown) RefreshOffer();
}

void UI_GetToken::RefreshOffer() {
    const GameData* data = GameDataManager::Instance().UserData();
    if (data == nullptr) return;
    // Remembered for Update, which would otherwise find a difference and refresh on every frame.
    mShownCards = data->CardNum;
    mShownCountdown = data->NextGetCardCd;
    const bool out = data->CardNum <= 0;
    const engine::GameObject* root = gameObject();
    // Points a label at a language key and adds the label component if the object has none. It
    // returns early when key and parameters are unchanged, so a tick of the countdown leaves the
    // title and caption alone and can reset just the "Next" line.
    auto show = [root](const char* path, const char* key, std::vector<std::string> params = {}) {
        engine::GameObject* object = PopupUtil::Child(root, path);
        if (object == nullptr) return;
        auto* label = object->GetComponent<LanguageLabel>();
        if (label == nullptr) label = object->AddComponent<LanguageLabel>();
        if (label->mValue == key && label->mParams == params) return;
        label->mValue = key;
        label->mParams = std::move(params);
        label->ResetLabel();
    };
    show("content/bg/Title/Text", out ? "Get_Token_Title" : "GetMoreCards_Title");
    show("content/bg/Caption", out ? "Get_Token_Des" : "GetMoreCards_Tip");
    const bool refilling = TokenRefill::Refilling();
    PopupUtil::SetActive(PopupUtil::Child(root, "content/bg/Next"), refilling);
    // The text of the main screen's countdown, kept as a label so it follows a change of language.
    if (refilling) show("content/bg/Next", "Main_NextCard", {std::to_string(TokenRefill::SecondsToNext())});
}

void UI_GetToken::OnShow(const std::any&) {
    mGranting = false;
    PopupUtil::SetActive(mOffer, true);
    PopupUtil::SetActive(mGet, false);
    PopupUtil::SetActive(mCashButton, false);
    PopupUtil::SetActive(mGoldButton, true);
    PopupUtil::SetActive(mIcon, false);
    // The spin is relative, so it has to start from the rest angles; a spin cut short would
    // otherwise leave the coin tilted for the next grant.
    if (mIcon) mIcon->transform().SetLocalEulerAngles(kIconRest);
    const engine::GameObject* root = gameObject();
    // Centres a button's icon and price text as a pair. It follows the price texts set in OnInit,
    // and skips a button that lacks either part.
    auto centre = [root](const char* button, float gap) {
        engine::GameObject* icon = PopupUtil::Child(root, std::string(button) + "/Icon");
        engine::ui::Text* label = PopupUtil::TextAt(root, std::string(button) + "/Free");
        if (icon && label) UIUtil::SetMiddleAnchor(&icon->transform(), label, gap);
    };
    centre("content/bg/btn_ad", 20.0f);
    centre("content/bg/btn2", 10.0f);
    centre("content/bg/btn", 10.0f);
    RefreshOffer();
}

void UI_GetToken::DoShowAnim(std::function<void()> callback) {
    PopupUtil::SetActive(mMask, true);
    // With nothing to animate the callback still runs, at once, so the caller's next step is not
    // left waiting.
    if (!mContent) {
        if (callback) callback();
        return;
    }
    // Stops a closing animation that may still be running, before the start position and zero
    // scale are set for the opening.
    engine::Tweens::Kill(mContent);
    if (auto* rect = mContent->rectTransform()) rect->anchoredPosition = AnchoredOf(mFromPos);
    mContent->transform().localScale = engine::Vec3(0.0f);
    engine::Tweens::Scale(mContent->transform(), 1.0f, kOpenSeconds);
    // The end of the move stands for the end of the whole opening, which holds because the scale
    // tween above has the same length. If the two times differed, Icon2 would appear and the mask
    // would lift at the wrong moment.
    engine::Tweens::AnchorPos(*mContent, mContentHome, kOpenSeconds, {.onComplete = [this, callback] {
                                  PopupUtil::SetActive(mIcon2, true);
                                  PopupUtil::SetActive(mMask, false);
                                  if (callback) callback();
                              }});
}

void UI_GetToken::DoHideAnim(std::function<void()> callback) {
    PopupUtil::SetActive(mMask, true);
    if (!mContent) {
        if (callback) callback();
        return;
    }
    // No start values are set here, so a panel closed halfway through opening shrinks from where
    // it is. The mask stays on afterwards, until the next opening finishes and lifts it.
    engine::Tweens::Kill(mContent);
    engine::Tweens::Scale(mContent->transform(), 0.0f, kCloseSeconds);
    engine::Tweens::AnchorPos(*mContent, AnchoredOf(mFromPos), kCloseSeconds, {.onComplete = [callback] {
                                  if (callback) callback();
                              }});
}

void UI_GetToken::OnVideo() {
    if (mGranting) return;
    // Nothing is given as the second callback, so the panel stays as it is, with the offer still
    // open, unless the paying callback runs.
    ADUtil::PlayRV([this] { Grant(); }, std::string(PanelName()) + " RV", TAdSystem::game, PanelName(), nullptr, false);
}

void UI_GetToken::OnGold() {
    if (mGranting) return;
    GameDataManager& data = GameDataManager::Instance();
    // A balance exactly equal to the price is enough.
    if (data.GetNumByType(Reward::Gold) < kGoldPrice) {
        TipsManager::Instance().ShowTips(LanguageManager::Instance().GetString(LanguageEnum::Tip_CashoutNotEnough), kTipSeconds);
        return;
    }
    // The charge and Grant follow the guard check in the same call, so the gold is not taken for a
    // grant that the guard then refuses.
    data.AddReward(Reward::Gold, -kGoldPrice);
    Grant();
}

void UI_GetToken::OnCash() {
    if (mGranting) return;
    GameDataManager& data = GameDataManager::Instance();
    if (data.Cash() < kCashPrice) {
        TipsManager::Instance().ShowTips(LanguageManager::Instance().GetString(LanguageEnum::Tip_CashoutNotEnough), kTipSeconds);
        return;
    }
    // The price is booked as a negative reward, and as with gold the grant follows directly.
    data.AddReward(Reward::Cash, -kCashPrice);
    Grant();
}

void UI_GetToken::OnClose() {
    // Closing is refused during a grant, since the tokens are announced at the end of the spin.
    if (mGranting) return;
    CloseSelf();
    // Icon2 sits beside the content rather than inside it, so it does not shrink with the content
    // and has to be hidden here.
    PopupUtil::SetActive(mIcon2, false);
}

void UI_GetToken::Grant() {
    // The video's callback comes some time after OnVideo's check, so the guard is tested again
    // here to keep one showing from granting twice.
    if (mGranting) return;
    mGranting = true;
    PopupUtil::SetActive(mOffer, false);
    PopupUtil::SetActive(mGet, true);
    PopupUtil::SetActive(mIcon, true);
    PopupUtil::SetActive(mIcon2, false);
    if (!mIcon) {
        CloseSelfImmediate();
        return;
    }
    // A full turn about the vertical axis brings the coin from (270, 0, 0) to (270, 360, 0),
    // facing the player again. The event carries the icon's transform, so it is sent before the
    // panel closes. The callback uses this panel and its icon, so both must outlive the spin.
    engine::Tweens::LocalRotateBy(mIcon->transform(), kIconTurn, kTurnSeconds, {.onComplete = [this] {
                                    EventCenterManager::Send(DoAddTokenEvent{.Icon = &mIcon->transform()});
                                    CloseSelfImmediate();
                                }});
}
