#pragma once
// Put on a text field that opens the on-screen keyboard: selecting it counts as leaving the app
// for a moment, so coming back from the keyboard does not ask for the return interstitial.
#include "engine/scene/Component.h"

class MySelector : public engine::Component {
    ENGINE_COMPONENT(MySelector)
public:
    MySelector() = default;
    MySelector(const MySelector&) : Component() {}

    void Awake() override;
    void OnDestroy() override;

    // What a selection does (the field's onSelect calls it).
    static void OnSelect();

private:
    int listener_ = 0;
};
