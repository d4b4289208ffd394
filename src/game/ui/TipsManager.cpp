/*
 * Shows one message at a time and fades it out on a timer. Init makes the canvas; ShowTips starts
 * the wait tween, whose end calls FadeOut, and the end of the fade clears the text. Both tweens
 * are members so that a new tip or Hide can stop them.
 */
#include "game/ui/TipsManager.h"

#include "game/ui/AnimationUtil.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void TipsManager::Init() {
    // A failed load leaves the reference empty, so a later call tries again.
    if (mTipsCanvas) return;
    engine::GameObject* canvas = engine::Prefab::Instantiate(kCanvasPrefab);
    if (!canvas) {
        engine::Log::Error("TipsManager: the tip canvas {} is missing; tips are kept but not drawn", kCanvasPrefab);
        return;
    }
    canvas->SetName("TipsManager");
    canvas->DontDestroyOnLoad();
    mTipsCanvas = canvas;
    if (engine::ui::CanvasGroup* mask = Mask()) mask->alpha = 0;
}

engine::ui::CanvasGroup* TipsManager::Mask() const {
    engine::GameObject* canvas = mTipsCanvas.Get();
    // Looked up at each call; callers must handle null, as before Init or when the asset has no
    // children.
    if (!canvas || canvas->childCount() == 0) return nullptr;
    return &AnimationUtil::GroupOf(*canvas->GetChild(0));
}

engine::ui::Text* TipsManager::TipText() const {
    engine::GameObject* canvas = mTipsCanvas.Get();
    if (!canvas || canvas->childCount() == 0 || canvas->GetChild(0)->childCount() == 0) return nullptr;
    return canvas->GetChild(0)->GetChild(0)->GetComponent<engine::ui::Text>();
}

float TipsManager::MaskAlpha() const {
    engine::ui::CanvasGroup* mask = Mask();
    return mask ? mask->alpha : 0.0f;
}

void TipsManager::StopTweens() {
    mWait.Kill();
    mFade.Kill();
}

void TipsManager::ShowTips(const std::string& tip, float durationTime) {
    // Has to come first: a fade still running would pull the new tip's alpha down and then clear
    // the new `mTip`.
    StopTweens();
    mTip = tip;
    mDuration = durationTime;
    if (engine::ui::CanvasGroup* mask = Mask()) mask->alpha = 1;
    if (engine::ui::Text* text = TipText()) text->SetText(tip);
    // Real seconds: a paused game still clears its toasts.
    mWait = engine::Tweens::DelayedCall(durationTime, [this] { FadeOut(); }, true);
}

void TipsManager::Hide() {
    StopTweens();
    FadeOut();
}

void TipsManager::FadeOut() {
    engine::ui::CanvasGroup* mask = Mask();
    if (!mask) {
        // Without a mask no fade runs, so no completion would clear the tip.
        mTip.clear();
        return;
    }
    mFade = AnimationUtil::FadeGroup(*mask, 0, kFadeSeconds);
    // Until the fade completes, CurrentTip still returns the text.
    mFade.SetUpdate(true).OnComplete([this] { mTip.clear(); });
}
