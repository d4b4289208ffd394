/*
 * Shows and hides the mask through UIManager, with an optional timer routine. Wait packs its
 * arguments into the message that OnShow unpacks, and a time above zero starts CloseAfter.
 */
#include "game/ui/UI_ADMask.h"

#include "game/ui/UIManager.h"

#include "engine/core/Log.h"

void UI_ADMask::Wait(float waitTime, std::function<void()> cb) {
    UIManager::Instance().ShowUIView(kTypeName, UI_WaitData{waitTime, std::move(cb)}, {}, true);
}

void UI_ADMask::StopWait() { UIManager::Instance().HideUIView(kTypeName); }

void UI_ADMask::OnShow(const std::any& msg) {
    mWait.Stop();
    if (const UI_WaitData* data = std::any_cast<UI_WaitData>(&msg)) mData = *data;
    else mData = {};
    if (mData.WaitTime > 0) mWait = engine::Routines::Start(this, CloseAfter(mData.WaitTime));
}

// Stopping the routine here keeps the callback from running after an early StopWait.
void UI_ADMask::OnHide() { mWait.Stop(); }

engine::Routine UI_ADMask::CloseAfter(float seconds) {
    // Real seconds: a mask must lift even while the game's time is held.
    co_await engine::RealSeconds(seconds);
    auto callback = std::move(mData.Cb);
    mData.Cb = nullptr;
    // OnHide stops mWait, so the handle is cleared first to keep it from stopping this routine
    // while it still runs.
    mWait = {};
    CloseSelf();
    // Runs after the close request, because a new Wait made by the callback is refused while this
    // mask shows.
    if (callback) callback();
}
