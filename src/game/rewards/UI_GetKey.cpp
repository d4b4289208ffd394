/*
 * Hands out keys at once or after a rewarded video, depending on NeedAd in the payload. OnShow
 * turns that flag into the visibility of the ad icon and the close button, OnFree picks the path
 * from it, and both paths end in Pay. Claiming and closing share mPaying: whichever sets it first
 * settles the showing, and ad callbacks that arrive later return without effect.
 */
#include "game/rewards/UI_GetKey.h"

#include "game/ads/ADUtil.h"
#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kVideoDes = "获得更多钥匙";
constexpr const char* kDeclineDes = "放弃获得更多钥匙";
}  // namespace

void UI_GetKey::OnInit() {
    const engine::GameObject* root = gameObject();
    mFreeButton = PopupUtil::ButtonAt(root, "base/free");
    mAdIcon = PopupUtil::Child(root, "base/free/ad");
    mFreeLabel = PopupUtil::TextAt(root, "base/free/Text");
    mCloseButton = PopupUtil::ButtonAt(root, "base/CloseBtn");
    mNum = PopupUtil::TextAt(root, "base/Num");
    ExtendsUtil::AddClickEvent(mFreeButton, [this] { OnFree(); });
    ExtendsUtil::AddClickEvent(mCloseButton, [this] { OnClose(); });
}

void UI_GetKey::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("base/Title/Text", LanguageEnum::GetMoreKeys_Title);
    language->AddTextAndLanguageEnum("base/free/Text", LanguageEnum::FREE);
    language->SetLanguage();
}

void UI_GetKey::OnShow(const std::any& msg) {
    const auto* data = std::any_cast<UIGetKeyData>(&msg);
    ENGINE_CHECK_MSG(data != nullptr, "UI_GetKey is shown with a UIGetKeyData payload.");
    // If the check lets execution go on, a wrong payload becomes a record of zero keys.
    mData = data ? *data : UIGetKeyData{.Num = 0};
    mPaying = false;
    AudioManager::Instance().PlayShowWindow();
    PopupUtil::SetActive(mFreeButton, true);
    PopupUtil::SetActive(mAdIcon, mData.NeedAd);
    PopupUtil::SetActive(mCloseButton, mData.NeedAd);
    PopupUtil::SetText(mNum, "x" + std::to_string(mData.Num));
    if (mAdIcon && mFreeLabel) UIUtil::SetMiddleAnchor(&mAdIcon->transform(), mFreeLabel, kIconGap);
}

void UI_GetKey::OnFree() {
    if (mPaying) return;
    // OnShow hides the icon when NeedAd is false, so a hidden icon means the keys are paid
    // directly. A layout without the icon takes the same path.
    if (!mAdIcon || !mAdIcon->activeSelf()) {
        Pay();
        return;
    }
    if (!mData.NeedAd) return;
    // The first callback pays. The second closes without keys, unless Pay has already run and
    // closed the popup itself.
    ADUtil::PlayRV([this] { Pay(); }, kVideoDes, UIUtil::GetAdSysByOpenType(mData.OpenBy), PanelName(),
                   [this] {
                       if (!mPaying) CloseSelf();
                   },
                   false);
}

void UI_GetKey::OnClose() {
    if (mPaying) return;
    // The same closure serves as both ad callbacks, so the popup closes whichever one is called,
    // and the guard turns a second call into a no-op.
    auto close = [this] {
        if (mPaying) return;
        mPaying = true;  // leaving pays nothing, and nothing after it either
        CloseSelf();
    };
    ADUtil::PlayIV(close, kDeclineDes, UIUtil::GetAdSysByOpenType(mData.OpenBy), PanelName(), close, false);
}

void UI_GetKey::Pay() {
    // Checked again here because the video's callback runs after OnFree made its own check, and
    // the popup may have been closed in between.
    if (mPaying) return;
    mPaying = true;
    PopupUtil::SetActive(mFreeButton, false);
    PopupUtil::SetActive(mCloseButton, false);
    GameDataManager::Instance().AddRewardWithAnim(Reward::Key, mData.Num, PopupUtil::FlyFrom(gameObject()));
    CloseSelf();
}
