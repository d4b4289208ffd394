/*
 * Shows a short ring at each tap, taking its objects from a small pool. Show asks Ring for the
 * next slot's object, stops whatever that object was still doing, places it and starts one tween
 * to grow it and one to fade it. Objects are made on first use, and the fourth tap takes the first
 * ring again, even if it is still fading.
 */
#include "game/menu/TouchMark.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

engine::GameObject* TouchMark::Ring() {
    engine::ObjectRef& slot = rings_[next_];
    next_ = (next_ + 1) % rings_.size();
    // An empty slot, or one whose ring has been destroyed, falls through and gets a new ring.
    if (engine::GameObject* ring = slot.Get()) return ring;
    engine::GameObject* layer = layer_.Get();
    if (layer == nullptr) return nullptr;
    engine::GameObject* ring = engine::GameObject::Create("TouchMark", layer);
    engine::RectTransform& rect = ring->AddRectTransform();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};  // placed by canvas point, from the bottom-left
    rect.sizeDelta = {kSize, kSize};
    auto* image = ring->AddComponent<engine::ui::Image>();
    image->sprite = kSprite;
    image->raycastTarget = false;  // a ring never takes the next tap
    slot = ring;
    return ring;
}

void TouchMark::Show(engine::Vec2 windowPixels) {
    engine::GameObject* ring = Ring();
    const engine::ui::Canvas* canvas = ring ? engine::ui::Canvas::Of(*ring) : nullptr;
    if (canvas == nullptr) return;
    auto* image = ring->GetComponent<engine::ui::Image>();
    // A reused ring may still be in its last run, whose end would switch it off in the middle of
    // this one.
    engine::Tweens::Kill(ring);
    engine::Tweens::Kill(&ring->transform());
    ring->rectTransform()->anchoredPosition = canvas->ScreenToCanvas(windowPixels);
    ring->transform().localScale = engine::Vec3(0.4f);
    image->color.a = 0.9f;
    ring->SetActive(true);
    // Held as a reference that can come up empty, since the ring may be gone by the time the fade
    // ends.
    engine::ObjectRef ref = ring;
    engine::Tweens::Scale(ring->transform(), 1.0f, kSeconds, {.ease = engine::Ease::OutQuad, .target = ring});
    engine::Tweens::To([image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, kSeconds,
                       {.ease = engine::Ease::InQuad, .target = ring, .onComplete = [ref] {
                            if (engine::GameObject* o = ref.Get()) o->SetActive(false);
                        }});
}
