#pragma once
// The tip line: a short toast over everything, on its own canvas ("UI/TipsCanvas"), shown for
// some seconds of real time and then faded out.
#include "game/core/Singleton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class TipsManager : public Singleton<TipsManager> {
public:
    static constexpr const char* kCanvasPrefab = "UI/TipsCanvas";
    static constexpr float kFadeSeconds = 0.5f;

    // Once: creates the tip canvas (kept across scene loads), its mask hidden.
    void Init();
    // Shows `tip` at once and fades it after `durationTime` real seconds; a new tip replaces a
    // running one and restarts the wait.
    void ShowTips(const std::string& tip, float durationTime);
    void Hide();

    // What shows now (empty once faded out), for the dump and tests.
    const std::string& CurrentTip() const { return mTip; }
    float CurrentDuration() const { return mDuration; }
    float MaskAlpha() const;

    engine::ObjectRef mTipsCanvas;

private:
    engine::ui::CanvasGroup* Mask() const;
    engine::ui::Text* TipText() const;
    void StopTweens();
    void FadeOut();

    std::string mTip;
    float mDuration = 0;
    engine::Tween mWait;
    engine::Tween mFade;
};
