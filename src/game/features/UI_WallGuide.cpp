/*
 * Walks the player through the start guide by the step number in the player record. OnInit wires
 * one button per step, ShowCurrentStep shows the panel whose index equals the record's
 * StartGuideStep, and OnStepClick raises that number and shows the next panel or closes the guide.
 * The record counts from 0 while paths and buttons count from 1, so value 1 shows "Guide_2".
 */
#include "game/features/UI_WallGuide.h"

#include "game/analytics/StatisticsManager.h"
#include "game/config/LanguageComponent.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/PopupUtil.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/GuideMask.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>

namespace {

std::string StepPath(int step) { return "Guide_" + std::to_string(step); }

}  // namespace

void UI_WallGuide::OnInit() {
    for (int step = 1; step <= kSteps; ++step) {
        mGuides[step - 1] = PopupUtil::Child(gameObject(), StepPath(step));
        // step is captured by value, so a button keeps its own number after the loop has moved on.
        ExtendsUtil::AddClickEvent(PopupUtil::ButtonAt(gameObject(), StepPath(step)), [this, step] { OnStepClick(step); });
        // The dim spans the notch band too.
        if (engine::GameObject* mask = gameObject()->Find(StepPath(step) + "/Mask"))
            if (engine::RectTransform* rect = mask->rectTransform()) engine::ui::Canvas::CoverNotch(*rect);
    }
}

// The step's dim leaves a hole where its ring highlights the table.
void UI_WallGuide::CutHole(engine::GameObject& guide) {
    auto* mask = ExtendsUtil::Find<GuideMask>(&guide, "Mask");
    engine::GameObject* ring = guide.Find("Ring");
    const engine::RectTransform* rect = ring ? ring->rectTransform() : nullptr;
    // Without a mask or a ring the step still shows, with its dim left as the asset has it.
    if (mask == nullptr || rect == nullptr) return;
    // The mask's centre sits half the notch band above the step's.
    auto* canvas = engine::ui::Canvas::Of(guide);
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The notch height is in pixels and the ring in canvas units, so it is divided by the scale:
    // 60 pixels at scale 2 are 30 units, and the hole's centre moves down by 15. The lower bound
    // keeps a zero scale out of the division.
    const float notch = static_cast<float>(engine::ui::Canvas::NotchHeight()) / std::max(scale, 1e-6f);
    mask->SetVector("_Center", {rect->anchoredPosition.x, rect->anchoredPosition.y - notch * 0.5f, 0.0f, 0.0f});
    // The mask takes half sizes, measured from the centre: a ring 200 wide gives 100.
    mask->SetFloat("_Width", rect->sizeDelta.x * 0.5f);
    mask->SetFloat("_Height", rect->sizeDelta.y * 0.5f);
}

void UI_WallGuide::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    const LanguageEnum texts[kSteps] = {LanguageEnum::Start_Guide_1, LanguageEnum::Start_Guide_2,
                                        LanguageEnum::Start_Guide_3, LanguageEnum::Start_Guide_4};
    for (int step = 1; step <= kSteps; ++step) {
        language->AddTextAndLanguageEnum(StepPath(step) + "/Bubble/Text", texts[step - 1]);
        language->AddTextAndLanguageEnum(StepPath(step) + "/Bubble/Next", LanguageEnum::CONTINUE);
    }
    language->SetLanguage();
}

void UI_WallGuide::OnShow(const std::any&) {
    ENGINE_FAIL_COND_MSG(GameDataManager::UserData() == nullptr, "UI_WallGuide is shown after the player record is loaded.");
    ShowCurrentStep();
}

void UI_WallGuide::ShowCurrentStep() {
    const int current = GameDataManager::UserData()->StartGuideStep;  // 0 shows the first step
    for (int i = 0; i < kSteps; ++i) {
        PopupUtil::SetActive(mGuides[i], i == current);
        if (i == current && mGuides[i]) CutHole(*mGuides[i]);
    }
}

void UI_WallGuide::OnStepClick(int step) {
    GameData* data = GameDataManager::UserData();
    // A step's button only shows while it is the current one; a stale tap changes nothing.
    if (data == nullptr || data->StartGuideStep != step - 1) return;
    // Raised before ShowCurrentStep, which reads the step back from the record. After the fourth
    // step the value is 4, which matches no panel, so the guide closes instead.
    data->StartGuideStep += 1;
    if (step < kSteps) ShowCurrentStep();
    else CloseSelf();
    StatisticsManager::Instance().SendGuideEvent(step, "n");
}
