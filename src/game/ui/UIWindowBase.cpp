/*
 * Replaces the instant animations of UIView with AnimationUtil's window animations on the panel's
 * own transform, handing the callback on.
 */
#include "game/ui/UIWindowBase.h"

#include "game/ui/AnimationUtil.h"

void UIWindowBase::DoShowAnim(std::function<void()> callback) {
    AnimationUtil::ShowWindowAnim(transform(), std::move(callback));
}

void UIWindowBase::DoHideAnim(std::function<void()> callback) {
    AnimationUtil::HideWindowAnim(transform(), std::move(callback));
}
