#pragma once
// The rate popup: "rate now" opens the store review, "later" closes; either way it is not
// offered again (HasReview is set when it hides).
#include "game/ui/UIWindowBase.h"

class UI_Rate : public UIWindowBase {
    ENGINE_COMPONENT(UI_Rate)
public:
    UI_Rate() = default;
    UI_Rate(const UI_Rate& other) : UIWindowBase(other) {}

    // The start-up object's ReviewApp: the record stops asking for a rating, and unless the
    // store review was already asked for ("HasReview"), this popup opens.
    static void ReviewApp();

    void OnInit() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;
    void SetLanguage() override;
};
