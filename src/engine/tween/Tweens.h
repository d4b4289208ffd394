#pragma once
// The tweening library: values eased over time, sequences and delayed calls, stepped once a
// frame by the loop (Tweens::Update, after the routines' next-frame phase).
//
// A tween reads its start value when it starts (after its delay), writes through its setter every
// frame and lands exactly on its end value. A tween made before the tween phase of a frame takes
// its first step in that phase, so a routine that starts a tween in Update or in the routines'
// next-frame phase and then waits as long (Seconds) finds it finished. A tween made after the
// tween phase (late update, end of frame) starts with the next frame, as does such a wait: the
// routine then resumes in the frame of the tween's last step, just before that step.
//
// Tweens made by helpers carry their GameObject as target, so `Tweens::Kill(object)` stops them. A tween whose target is a GameObject, its Transform or
// RectTransform, or a Component is killed (not completed) when that is destroyed, and so is a
// sequence holding such a part; a helper's tween goes with its object even when given another
// target.
//
// Rotations are tweened through Euler angles (degrees, componentwise), so turns beyond 360
// degrees play out: LocalRotateBy(tr, {0, 720, 0}, 1.6f) spins twice.
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDef.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class GameObject;
class Transform;
namespace detail {
struct TweenCore;
}

class Tweens {
public:
    // Any value through a getter (read at start) and a setter.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                    const TweenDef& def = {});
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration,
                    const TweenDef& def = {});
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration,
                    const TweenDef& def = {});
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                    const TweenDef& def = {});
    // Plain numbers from a known start (volumes, counter roll-ups). Ints are rounded to nearest.
    static Tween TweenFloat(float from, float to, float duration, std::function<void(float)> set,
                            const TweenDef& def = {});
    static Tween TweenInt(int from, int to, float duration, std::function<void(int)> set, const TweenDef& def = {});

    // Transform helpers (target: the transform's GameObject).
    static Tween Move(Transform& tr, Vec3 world, float duration, const TweenDef& def = {});
    static Tween LocalMove(Transform& tr, Vec3 local, float duration, const TweenDef& def = {});
    static Tween LocalMoveX(Transform& tr, float x, float duration, const TweenDef& def = {});
    static Tween LocalMoveY(Transform& tr, float y, float duration, const TweenDef& def = {});
    static Tween LocalMoveZ(Transform& tr, float z, float duration, const TweenDef& def = {});
    // Through straight segments from the current local position to each point in turn, at an even
    // speed along the path (the ease shapes the progress along its whole length).
    static Tween LocalPath(Transform& tr, std::vector<Vec3> points, float duration, const TweenDef& def = {});
    static Tween Scale(Transform& tr, Vec3 scale, float duration, const TweenDef& def = {});
    static Tween Scale(Transform& tr, float uniform, float duration, const TweenDef& def = {});
    // From the current world / local Euler angles to `degrees`.
    static Tween Rotate(Transform& tr, Vec3 degrees, float duration, const TweenDef& def = {});
    static Tween LocalRotate(Transform& tr, Vec3 degrees, float duration, const TweenDef& def = {});
    // Adds `degrees` to the current local Euler angles (y and z turns do not depend on how the
    // current rotation decomposes).
    static Tween LocalRotateBy(Transform& tr, Vec3 degrees, float duration, const TweenDef& def = {});
    // RectTransform anchoredPosition of a UI object (one that has a RectTransform).
    static Tween AnchorPos(GameObject& object, Vec2 position, float duration, const TweenDef& def = {});
    static Tween AnchorPosX(GameObject& object, float x, float duration, const TweenDef& def = {});
    static Tween AnchorPosY(GameObject& object, float y, float duration, const TweenDef& def = {});

    // Runs `fn` once after `seconds` (real seconds when `unscaled`).
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
    static Sequence NewSequence(const TweenDef& def = {});

    // Kills every tween (not part of a sequence) whose target is `target`; with `complete` each
    // jumps to its end and runs OnComplete first. Returns how many were killed.
    static int Kill(const void* target, bool complete = false);
    // A transform's tweens are keyed by its GameObject.
    static int Kill(const Transform* tr, bool complete = false);
    static bool IsTweening(const void* target);

    // The tween phase of the frame: steps every playing tween by Time::deltaTime (or the unscaled
    // delta for unscaled ones).
    static void Update();
    // Tweens alive (sequence parts not counted).
    static size_t Count();
    // Drops every tween without running callbacks. Tests and the engine's reset start here.
    static void Reset();

private:
    static Tween Wrap(detail::TweenCore* core);
    // Marks the object a helper's tween writes into, so that its destruction kills the tween.
    static Tween Bound(Tween tween, const void* object);
};

}  // namespace engine
