/*
 * Shows one cell's symbol and blinks its winning overlay. SetImage and Blink look the two images
 * up themselves, so they do not depend on Awake having run, and a missing image is skipped.
 */
#include "game/scratch/ScratchItem.h"

#include "game/rewards/PopupUtil.h"
#include "game/ui/ResourceUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void ScratchItem::Awake() { FindParts(); }

void ScratchItem::FindParts() {
    // A reference that is already set is kept.
    if (!itemImage) itemImage = PopupUtil::ImageAt(gameObject(), "ItemImage");
    if (!hintImage) hintImage = PopupUtil::ImageAt(gameObject(), "HintImage");
}

void ScratchItem::SetImage(int sprite) {
    FindParts();
    image = sprite;
    if (itemImage) {
        ResourceUtil::SetSprite(itemImage, sprite);
        itemImage->color.a = 1.0f;
    }
}

void ScratchItem::Blink() {
    FindParts();
    if (!hintImage) return;
    engine::ui::Image* hint = hintImage;
    // A blink still running would write the same alpha, so it is ended before the hint restarts
    // from clear.
    engine::Tweens::Kill(hint);
    hint->color.a = 0.0f;
    // One loop is 0.3 s in and 0.3 s out, so three loops take 1.8 s and end clear.
    engine::Sequence blink = engine::Tweens::NewSequence({.loops = kBlinks, .target = hint});
    auto alpha = [hint] { return hint->color.a; };
    auto setAlpha = [hint](float a) { hint->color.a = a; };
    blink.Append(engine::Tweens::To(alpha, setAlpha, 1.0f, kBlinkHalfSeconds));
    blink.Append(engine::Tweens::To(alpha, setAlpha, 0.0f, kBlinkHalfSeconds));
}

float ScratchItem::HintAlpha() const { return hintImage ? hintImage->color.a : 0.0f; }
