#pragma once
// The real game booted headless (with the simulated ad network) and the moves a player makes on
// a scratch card: open one, unlock it, rub its surface with the pointer.
#include "game/rewards/PopupWorld.h"

#include "game/config/Scratch_Record.h"
#include "game/config/TableStore.h"
#include "game/scratch/ScratchCardView.h"

#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"

#include <string>

class ScratchWorld : public PopupWorld {
protected:
    static constexpr const char* kCard = "UI_Scratch";

    static ScratchCardView* Card() { return ScratchCardView::Current(); }
    static void Rows(const char* json) { TableStore::LoadFromText<Scratch_Record>(json, "test"); }

    // A card as the main screen's scratch button opens it, grown in.
    void Open() {
        ScratchCardView::ShowScratch(0);
        game->Advance(ScratchCardView::kGrowSeconds + 0.1);
    }
    bool Unlock() { return Press(kCard, "Background/LockMask/LockBtn"); }

    // A point of the scratch surface as the test driver names screen points: (0, 0) its top-left
    // corner, (1, 1) its bottom-right one.
    engine::Vec2 OnSurface(float u, float v) {
        engine::GameObject* surface = Child(kCard, "Background/CardContainer/Scratch");
        auto r = surface ? engine::ui::Canvas::ScreenRectOf(*surface) : std::nullopt;
        if (!r) return {0.5f, 0.5f};
        return {(r->x + u * r->width) / engine::Window::Width(), (r->y + v * r->height) / engine::Window::Height()};
    }
    bool Stroke(float u0, float v0, float u1, float v1, double seconds = 0.4) {
        const engine::Vec2 a = OnSurface(u0, v0), b = OnSurface(u1, v1);
        return game->Drag(a.x, a.y, b.x, b.y, seconds);
    }
    // Rubs the surface in rows, top down, until the card counts as scratched.
    void ScratchToHalf() {
        for (int row = 0; row < 12 && Card() && Card()->state() == ScratchCardView::State::Scratching; ++row) {
            const float v = 0.06f + 0.08f * static_cast<float>(row);
            ASSERT_TRUE(row % 2 ? Stroke(0.97f, v, 0.03f, v) : Stroke(0.03f, v, 0.97f, v)) << game->Error();
        }
        ASSERT_NE(Card(), nullptr);
        ASSERT_EQ(Card()->state(), ScratchCardView::State::Scratched) << "progress " << Card()->Progress();
    }
};
