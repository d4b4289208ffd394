/*
 * Keeps a group of stars twinkling in an endless cycle. Start makes the children transparent and
 * calls StartPick, which chooses a few at random and gives each its own delayed sequence of
 * growing and shrinking. The sequence of the last star calls StartPick again, and that keeps the
 * cycle going. The sequences carry the panel as their target, so OnDestroy can stop them before a
 * callback reaches a destroyed panel. Rate is read at each pick, so a change takes effect with the
 * next one.
 */
#include "game/ui/StarAnimPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

void SetAlpha(engine::GameObject& star, float alpha) {
    if (auto* image = star.GetComponent<engine::ui::Image>()) image->color.a = alpha;
}

engine::Tween FadeStar(engine::GameObject& star, float alpha, float duration) {
    auto* image = star.GetComponent<engine::ui::Image>();
    // A star without an image gets an empty wait of the same length, so its sequence keeps the
    // timing of the others.
    if (!image) return engine::Tweens::DelayedCall(duration, [] {});
    return engine::Tweens::To([image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha,
                              duration, {.target = image});
}

}  // namespace

// An unknown rate gets the normal timing. There six stars start 0.25 s apart, the last at 1.25 s,
// and it ends at 2.25 s.
StarAnimPanel::Timing StarAnimPanel::TimingFor(int rate) {
    switch (rate) {
        case 1: return {1.1f, 1.2f, 0.75f, 0.5f, 0.75f};
        case 2: return {1.0f, 1.2f, 0.25f, 0.01f, 0.25f};
        default: return {1.0f, 1.1f, 0.5f, 0.25f, 0.5f};
    }
}

void StarAnimPanel::Start() {
    for (auto& star : gameObject()->children()) SetAlpha(*star, 0);
    StartPick();
}

void StarAnimPanel::OnDestroy() { engine::Tweens::Kill(this); }

void StarAnimPanel::StartPick() {
    std::vector<engine::GameObject*> stars;
    // Inactive children are collected too, because a star is switched off at the end of its turn
    // and must be able to come back.
    for (auto& star : gameObject()->children()) stars.push_back(star.get());
    picked_.clear();
    // Without children no sequence is made, so nothing starts another pick until StartPick is
    // called again.
    if (stars.empty()) return;
    // The upper bound 7 is exclusive, so 4 to 6 stars are wanted; a panel with three children uses
    // all three.
    const int want = std::min(engine::Random::Range(4, 7), static_cast<int>(stars.size()));
    // Shuffling the whole list and taking its front gives distinct stars without checking for
    // repeats.
    std::shuffle(stars.begin(), stars.end(), engine::Random::Engine());
    picked_.assign(stars.begin(), stars.begin() + want);

    const Timing timing = TimingFor(Rate);
    for (int k = 0; k < want; ++k) {
        engine::GameObject* star = picked_[static_cast<size_t>(k)];
        const float startScale = engine::Random::Range(0.0f, 0.3f);
        const float endScale = engine::Random::Range(timing.endScaleMin, timing.endScaleMax);
        star->transform().localScale = {startScale, startScale, 1};
        SetAlpha(*star, 0);
        star->SetActive(true);
        // Each star's turn is equally long and the last one starts latest, so the others are done
        // when it begins the next pick.
        const bool last = k == want - 1;
        engine::ObjectRef ref = star;
        engine::Sequence s = engine::Tweens::NewSequence({.target = this});
        // Join runs a step together with the one appended before it: the star grows while it fades
        // in, then shrinks while it fades out.
        s.AppendInterval(k * timing.delayStep)
            .Append(engine::Tweens::Scale(star->transform(), {endScale, endScale, 1}, timing.growSeconds))
            .Join(FadeStar(*star, 1, timing.growSeconds))
            .Append(FadeStar(*star, 0, timing.shrinkSeconds))
            .Join(engine::Tweens::Scale(star->transform(), {startScale, startScale, 1}, timing.shrinkSeconds))
            .AppendCallback([this, ref, last] {
                // Hiding must come before StartPick, which may choose this same star again and
                // switch it on; the other way round, the new pick would lose it.
                if (ref) ref->SetActive(false);
                if (last) StartPick();
            });
    }
}

void StarAnimPanel::Load(const nlohmann::json& f) {
    engine::json_fields::Read(f, "StarAnimPanel", "Rate", Rate);
    if (Rate < 0 || Rate > 2) {
        engine::Log::Error("StarAnimPanel.Rate: {} must be 0, 1 or 2; using 0", Rate);
        Rate = 0;
    }
}

void StarAnimPanel::Save(nlohmann::json& f) const { f["Rate"] = Rate; }
