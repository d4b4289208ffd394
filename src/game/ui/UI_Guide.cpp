/*
 * Measures a target widget on the canvas and lays the guide out around it: the hole in the mask,
 * the hand, the tap area and, for Cashout_Cash, an extra hint. OnInit wires the taps once; each
 * OnShow works out mPosition and mSize first, since the later steps build on them. A tap closes
 * the panel, and OnHide then sends the guide type and whether the guide area was hit.
 */
#include "game/ui/UI_Guide.h"

#include "game/config/LanguageComponent.h"
#include "game/config/LanguageManager.h"
#include "game/core/EventCenterManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/events/GuideEndEvent.h"
#include "game/ui/GuideMask.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIGuideData.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace {

// Positions are offsets from the parent's centre, so the anchors are moved there too. A missing
// object is skipped, and one without a RectTransform is given one.
void PlaceAt(engine::GameObject* object, engine::Vec2 position) {
    if (!object) return;
    engine::RectTransform* rect = object->rectTransform();
    if (!rect) rect = &object->AddRectTransform();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = position;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void UI_Guide::OnInit() {
    mMask = ExtendsUtil::Find<GuideMask>(gameObject(), "Mask");
    for (const char* path : {"ClickArea", "cashGuide", "amazonGuide"})
        ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(gameObject(), path),
                                   [this] { OnGuideAreaClick(); });
    if (auto* mask = ExtendsUtil::Find<engine::ui::Button>(gameObject(), "Mask"))
        mask->onClick.AddListener([this] { OnMaskClick(); });
    // The mask darkens the notch band too; the hole's centre is measured from its centre.
    if (engine::GameObject* mask = gameObject()->Find("Mask"))
        if (engine::RectTransform* rect = mask->rectTransform()) engine::ui::Canvas::CoverNotch(*rect);
}

void UI_Guide::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    // A prefab without a LanguageComponent gets one here, so its texts are still filled in.
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("dialogue/content", LanguageEnum::Guide_ExtraPropGuide);
    language->AddTextAndLanguageEnum("cashGuide/content", LanguageEnum::Newbie_Guide_Text1);
    language->AddTextAndLanguageEnum("amazonGuide/content", LanguageEnum::Newbie_Guide_Text2);
    language->SetLanguage();
}

void UI_Guide::OnShow(const std::any& msg) {
    // The same panel object can be shown again, so the answer of the previous guide must not carry
    // over.
    mIsClickGuideArea = false;
    const UIGuideData* data = std::any_cast<UIGuideData>(&msg);
    ENGINE_CHECK_MSG(data != nullptr, "UI_Guide is shown with a UIGuideData payload.");
    // If the check above lets execution go on, the guide falls back to PlayGame with a zero-size
    // highlight at the panel's centre.
    if (!data) {
        mGuideType = GuideType::PlayGame;
        mPosition = mSize = {0, 0};
    } else {
        mGuideType = data->Type;
        auto target = data->Rect ? engine::ui::Canvas::RectOf(*data->Rect.Get()) : std::nullopt;
        auto self = engine::ui::Canvas::RectOf(*gameObject());
        if (!target || !self) {
            engine::Log::Error("UI_Guide: the widget to highlight is not on the UI canvas");
            mPosition = mSize = {0, 0};
        } else {
            // The difference of the two centres is the offset from the panel's centre. A target of
            // 100 by 80 centred at (300, 500), in a panel centred at (200, 400), gives position
            // (100, 100) and size 150 by 130, which leaves 25 free on each side.
            mPosition = target->center() - self->center();
            mSize = engine::Vec2(target->width, target->height) + engine::Vec2(kHolePadding, kHolePadding);
        }
    }

    if (mMask) {
        // The mask spans the notch band as well, so its centre sits half the band above ours.
        auto* canvas = engine::ui::Canvas::Of(*gameObject());
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // Dividing by the scale factor turns the notch height into canvas units; the lower bound
        // prevents a division by zero. A height of 90 at scale 1.5 is 60 units, so the hole's
        // centre moves down by 30.
        const float notch = static_cast<float>(engine::ui::Canvas::NotchHeight()) / std::max(scale, 1e-6f);
        mMask->SetVector("_Center", {mPosition.x, mPosition.y - notch * 0.5f, 0.0f, 0.0f});
        // The mask takes half extents: a width of 150 is passed as 75.
        mMask->SetFloat("_Width", mSize.x * 0.5f);
        mMask->SetFloat("_Height", mSize.y * 0.5f);
    }

    // An earlier show may have left one of these visible, so all four are hidden before the type
    // decides.
    for (const char* path : {"cashGuide", "amazonGuide", "dialogue", "hand2"}) SetActive(gameObject()->Find(path), false);
    engine::GameObject* hand = gameObject()->Find("hand");
    SetActive(hand, true);
    PlaceAt(hand, mPosition);
    if (mGuideType == GuideType::Cashout_Cash) {
        engine::GameObject* cashGuide = gameObject()->Find("cashGuide");
        SetActive(cashGuide, true);
        // Half the height below the centre is the highlight's lower edge: with y 100 and height
        // 130 the hint goes to 35.
        PlaceAt(cashGuide, {mPosition.x, mPosition.y - mSize.y * 0.5f});
        if (cashGuide)
            ResourceUtil::SetSprite(ExtendsUtil::Find<engine::ui::Image>(cashGuide, "Icon"),
                                    kCashGuideIconBase + LanguageManager::Instance().GetDifferentCountryPayId());
    }
    if (engine::GameObject* area = gameObject()->Find("ClickArea")) {
        PlaceAt(area, mPosition);
        // PlaceAt has made sure of a RectTransform. It also joined the anchors at one point, so
        // sizeDelta is the full size of the area.
        area->rectTransform()->sizeDelta = mSize;
    }
}

// A type not listed here, a newly added one included, lets a tap outside end the guide.
bool UI_Guide::IgnoresTapsOutside(GuideType type) {
    switch (type) {
        case GuideType::Cashout_Cash:
        case GuideType::Cashout_Amazon:
        case GuideType::Touch_CashCard:
        case GuideType::Cashout_Touch:
        case GuideType::Cashout_Touch2: return true;
        default: return false;
    }
}

void UI_Guide::OnGuideAreaClick() {
    // The flag is set before closing because OnHide reads it, possibly before CloseSelf returns.
    mIsClickGuideArea = true;
    CloseSelf();
}

void UI_Guide::OnMaskClick() {
    if (IgnoresTapsOutside(mGuideType)) return;
    CloseSelf();
}

void UI_Guide::OnHide() {
    EventCenterManager::Send(GuideEndEvent{.guideType = mGuideType, .isClickGuideArea = mIsClickGuideArea});
}
