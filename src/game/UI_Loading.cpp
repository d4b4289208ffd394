/*
 * Runs the loading bar as a coroutine that OnShow starts. Each frame Loading advances mTimer and
 * has ShowProgress draw it; at the end it switches to the scene Game, sets up the data group and
 * the pack choice, and closes the panel. mTimer counts bar seconds, not real ones:
 * MainController::InitOk decides how fast they pass. The widget pointers come from OnInit, and
 * drawing skips those that are null.
 */
#include "game/UI_Loading.h"

#include "game/GameSet.h"
#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/MainController.h"
#include "game/ui/ABPackManager.h"
#include "game/ui/SupportMail.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/JsonFields.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

void UI_Loading::OnInit() {
    mFill = ExtendsUtil::Find<engine::ui::Image>(gameObject(), "ProgressBGImage/ProgressFillImage");
    mValueText = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "ProgressValueText");
    mTipsText = ExtendsUtil::Find<engine::ui::Text>(gameObject(), "LoadTipsText");
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(gameObject(), "ContactUsButton"),
                               [] { SupportMail::SendEmail(); });
    if (auto* debug = ExtendsUtil::Find<engine::ui::Button>(gameObject(), "DebugBtn"))
        debug->onClick.AddListener([this] { OnDebugButton(); });
    if (mTipsText) mTipsText->SetText("");
}

void UI_Loading::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    // An existing component is reused, so a repeated call does not attach a second one.
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("LoadText", LanguageEnum::Module_Loading_Loading);
    language->SetLanguage();
}

void UI_Loading::OnShow(const std::any&) { engine::Routines::Start(this, Loading()); }

void UI_Loading::OnDebugButton() {
    ++mNumInt;
    // The count is not reset here, so the sixth tap and each later one ask for the test panel.
    if (mNumInt >= kTestPanelTaps) GameSet::ShowGameSet(false);
}

std::string UI_Loading::ProgressText(float timer, float maxTime) {
    // With the default 15, a timer of 5.69 gives 37.93, floored to 37. A maximum of zero or less
    // counts as a full bar.
    int percent = maxTime > 0 ? static_cast<int>(std::floor(timer / maxTime * 100.0f)) : 100;
    if (timer < maxTime) percent = std::min(percent, 99);  // float rounding must not show 100 early
    return std::to_string(percent) + "%";
}

void UI_Loading::ShowProgress() {
    if (mValueText) mValueText->SetText(ProgressText(mTimer, loadingMaxTime));
    if (mFill) mFill->fillAmount = loadingMaxTime > 0 ? mTimer / loadingMaxTime : 1.0f;
}

engine::Routine UI_Loading::Loading() {
    mTimer = 0.0f;
    float speed = 1.0f;
    // Bar seconds per real second after initialisation: 15 / 1 = 15, so a whole bar then takes
    // about loadingMinTime. Load replaces a zero divisor.
    const float topSpeed = loadingMaxTime / loadingMinTime;
    ShowProgress();
    while (mTimer < loadingMaxTime) {
        co_await engine::EndOfFrame();
        // The second test makes the switch happen once; comparing floats exactly works because
        // speed is assigned from topSpeed itself.
        if (MainController::InitOk && speed != topSpeed) {
            speed = topSpeed;
            if (mTipsText) mTipsText->SetText("");
        }
        // The clamp lands the timer exactly on the maximum, so the last draw shows 100%: 14.9 +
        // 0.016 * 15 = 15.14 becomes 15.
        mTimer = std::min(mTimer + engine::Time::deltaTime * speed, loadingMaxTime);
        ShowProgress();
    }
    co_await engine::Until([] { return !GameSet::IsShowGameSet(); });
    if (!engine::Scene::LoadScene("Game")) engine::Log::Error("UI_Loading: the scene Game did not load");
    co_await engine::EndOfFrame();
    GameDataManager::Instance().InitGroup();
    ABPackManager::Instance().SetIsPackB();
    // Must stay last: the routine was started on this panel, which is destroyed by the close.
    CloseSelf(true);
}

void UI_Loading::Load(const nlohmann::json& f) {
    UIView::Load(f);
    engine::json_fields::Read(f, "UI_Loading", "loadingMaxTime", loadingMaxTime);
    engine::json_fields::Read(f, "UI_Loading", "loadingMinTime", loadingMinTime);
    // The two times are replaced as a pair, so 20 / 0 becomes 15 / 1, not 20 / 1.
    if (loadingMinTime <= 0 || loadingMaxTime <= 0) {
        engine::Log::Error("UI_Loading: loading times {} / {} must be above 0; using 15 / 1", loadingMaxTime,
                           loadingMinTime);
        loadingMaxTime = 15.0f;
        loadingMinTime = 1.0f;
    }
}

void UI_Loading::Save(nlohmann::json& f) const {
    UIView::Save(f);
    f["loadingMaxTime"] = loadingMaxTime;
    f["loadingMinTime"] = loadingMinTime;
}
