#pragma once
// The wait mask: an empty full-screen panel on the top layer that swallows input. With a wait
// time it closes itself after that many seconds and then calls the payload's callback; without
// one it stays until StopWait.
#include "game/ui/UIView.h"
#include "game/ui/UI_WaitData.h"

#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

class UI_ADMask : public UIView {
    ENGINE_COMPONENT(UI_ADMask)
public:
    UI_ADMask() = default;
    UI_ADMask(const UI_ADMask& other) : UIView(other) {}

    // The start-up object's Wait: shows the mask; with `waitTime` > 0 it closes itself after that
    // many seconds and then calls `cb`, with 0 or less it stays until StopWait (which calls nothing).
    static void Wait(float waitTime, std::function<void()> cb);
    static void StopWait();

    UILayers Layer() const override { return UILayers::LoadingLayer; }
    // One mask at a time: a second Wait while it shows is refused, so one StopWait always lifts it.
    bool IsSingle() const override { return true; }
    void OnInit() override {}
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    const UI_WaitData& Data() const { return mData; }

private:
    engine::Routine CloseAfter(float seconds);

    UI_WaitData mData;
    engine::RoutineHandle mWait;
};
