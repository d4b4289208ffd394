// The panels drawn offscreen at 540 x 960: the loading screen, the settings popup, the guide
// overlay and the rate popup, each checked on its pixels and kept as a PNG
// (COINPUSHER_KEEP_TEST_DIRS=1 keeps the folder; its path is printed).
#include "UiWorld.h"

#include "game/ui/UIGuideData.h"
#include "game/ui/UI_Guide.h"
#include "game/ui/UI_Rate.h"
#include "game/ui/UI_Setting.h"

#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

struct Pixel {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};

class ScreenshotTest : public UiWorld {
protected:
    engine::Image Shot(const std::string& name) {
        const auto file = dir / (name + ".png");
        EXPECT_TRUE(game->Screenshot(file)) << game->Error();
        std::cout << "screenshot: " << file.string() << "\n";
        return engine::Screenshot::ReadPng(file);
    }
    // The pixel at a point of the screen (0..1 from the top-left).
    static Pixel At(const engine::Image& image, float x, float y) {
        const int px = std::clamp(static_cast<int>(x * image.width), 0, image.width - 1);
        const int py = std::clamp(static_cast<int>(y * image.height), 0, image.height - 1);
        const uint8_t* p = &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    // A bright stand-in for a main-screen button, for the guide to point at.
    engine::GameObject* CashButton() {
        auto* button = engine::GameObject::Create("CashButton", ui->GetLayerRoot(UILayers::MainLayer)->gameObject());
        auto& rect = button->AddRectTransform();
        rect.anchoredPosition = {0, 150};
        rect.sizeDelta = {420, 150};
        auto* image = button->AddComponent<engine::ui::Image>();
        image->SetSprite("Common/btn_yellow");
        image->type = engine::ui::ImageType::Sliced;
        auto* label = engine::GameObject::Create("Text", button);
        label->AddRectTransform().anchorMin = {0, 0};
        label->rectTransform()->anchorMax = {1, 1};
        label->rectTransform()->sizeDelta = {0, 0};
        auto* text = label->AddComponent<engine::ui::Text>();
        text->SetText("CASH OUT");
        text->fontSize = 56;
        text->bold = true;
        text->hAlign = engine::HAlign::Center;
        text->vAlign = engine::VAlign::Middle;
        return button;
    }
};

}  // namespace

TEST_F(ScreenshotTest, TheLoadingSettingsGuideAndRatePanelsAsDrawn) {
    Boot(0, engine::RunMode::Offscreen, false);
    if (!game || !game->IsRunning()) GTEST_SKIP() << "no offscreen drawing here";
    MainController::InitOk = true;
    game->Advance(0.6);
    engine::Image loading = Shot("loading");
    ASSERT_FALSE(loading.empty());
    // The bar is filled from its left end, and still dark at its right end.
    EXPECT_GT(At(loading, 0.2f, 0.76f).Brightness(), At(loading, 0.85f, 0.76f).Brightness() + 150);

    game->Advance(1.0);
    ASSERT_EQ(ui->FindView("UI_Loading"), nullptr);
    engine::GameObject* cash = CashButton();
    game->Frames(1);
    engine::Image before = Shot("game");

    ASSERT_NE(MainController::ShowUI<UI_Setting>(), nullptr);
    game->Advance(0.4);
    engine::Image setting = Shot("setting");
    // The dimmer darkens what lies around the popup; the popup's cream panel is bright.
    EXPECT_LT(At(setting, 0.5f, 0.02f).Brightness(), At(before, 0.5f, 0.02f).Brightness() + 1);
    EXPECT_GT(At(setting, 0.5f, 0.55f).Brightness(), 600);
    MainController::HideUI<UI_Setting>();
    AfterAnimation();

    ASSERT_NE(MainController::ShowUI<UI_Guide>(UIGuideData{GuideType::Cashout_Cash, cash}), nullptr);
    game->Frames(2);
    engine::Image guide = Shot("guide");
    // Inside the hole the button shows as bright as without the guide; outside it is dimmed.
    const float holeY = 0.5f - 150.0f / 1920.0f;
    EXPECT_NEAR(At(guide, 0.5f, holeY).Brightness(), At(before, 0.5f, holeY).Brightness(), 30);
    EXPECT_LT(At(guide, 0.05f, 0.1f).Brightness(), 200);
    ASSERT_TRUE(game->Press("MainController/MaskLayerParent/UI_Guide/ClickArea"));
    game->Frames(1);

    MainController::ReviewApp();
    game->Advance(0.4);
    engine::Image rate = Shot("rate");
    EXPECT_GT(At(rate, 0.5f, 0.5f).Brightness(), 500);
}
