// The tweening library.
//
// Sections:
//   1. Library state: the pool of tween records, the list of top-level tweens, targets
//   2. Records: allocate, free, kill
//   3. Playing: moving a tween or sequence to a position on its timeline
//   4. The frame step, kills by target, the destroyed hooks
//   5. Values: what the makers below drive
//   6. Makers: To, helpers, delayed calls, sequences
//
// Every tween lives in a pooled record named by (slot, generation). Top-level tweens sit in
// `active`, stepped in creation order; the parts of a sequence are moved by their sequence and
// leave `active`. A killed record stays in memory (its handles already dead) until the end of the
// next frame step frees it, so callbacks may kill anything, themselves included, at any time.
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

using detail::SequenceEntry;
using detail::TweenCore;
using detail::TweenValue;

// ---------------------------------------------------------------------------------------------
// 1. Library state
// ---------------------------------------------------------------------------------------------

namespace {

// Frame times are float sums: a tween within this of its end has ended, so ten frames of 0.1 s
// finish a tween of 1 s.
constexpr double kTimeEpsilon = 1e-5;

struct LibraryState {
    std::vector<std::unique_ptr<TweenCore>> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<TweenCore*> active;    // top-level tweens in creation order
    std::vector<TweenCore*> toFree;    // reused by the compaction at the end of Update
    std::unordered_map<const void*, int> targets;  // records per target key: the hooks' filter
    bool updating = false;
    bool hooksInstalled = false;
};

// Never destroyed: components may kill tweens from their destructors at process exit.
LibraryState& L() {
    static LibraryState* state = new LibraryState;
    return *state;
}

bool Forward(const TweenCore& c, int64_t loop) { return c.loopType != LoopType::Yoyo || loop % 2 == 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// 2. Records
// ---------------------------------------------------------------------------------------------

namespace detail {

TweenCore* Resolve(uint32_t index, uint32_t generation) {
    LibraryState& l = L();
    if (index >= l.slots.size()) return nullptr;
    TweenCore* c = l.slots[index].get();
    return c->live && !c->killed && c->generation == generation ? c : nullptr;
}

TweenCore* Root(TweenCore* core) {
    while (core->parent) core = core->parent;
    return core;
}

double Span(const TweenCore& c) {
    double one = c.isSequence ? c.length : c.duration;
    return c.delay + one * std::max(c.loops, 1);
}

namespace {

// Both keys of a record count in `targets`, the filter that spares the hooks a walk.
void Rekey(const void*& slot, const void* key) {
    LibraryState& l = L();
    if (slot) {
        auto it = l.targets.find(slot);
        if (it != l.targets.end() && --it->second <= 0) l.targets.erase(it);
    }
    slot = key;
    if (key) ++l.targets[key];
}

}  // namespace

void SetTarget(TweenCore& core, const void* target) { Rekey(core.target, target); }

void SetBound(TweenCore& core, const void* object) { Rekey(core.bound, object); }

}  // namespace detail

namespace {

void InstallHooks();

TweenCore* Allocate(const TweenDef& def, float duration) {
    LibraryState& l = L();
    InstallHooks();
    TweenCore* c;
    if (!l.freeSlots.empty()) {
        c = l.slots[l.freeSlots.back()].get();
        l.freeSlots.pop_back();
    } else {
        l.slots.push_back(std::make_unique<TweenCore>());
        c = l.slots.back().get();
        c->index = static_cast<uint32_t>(l.slots.size() - 1);
    }
    c->live = true;
    c->killed = false;
    c->isSequence = false;
    if (duration < 0.0f) {
        Log::Error("Tween duration {} is negative; using 0", duration);
        duration = 0.0f;
    }
    c->duration = duration;
    c->delay = std::max(def.delay, 0.0f);
    c->ease = def.ease;
    c->loops = def.loops == 0 ? 1 : std::max(def.loops, -1);
    c->loopType = def.loopType;
    c->unscaled = def.unscaled;
    c->onComplete = def.onComplete;
    c->onUpdate = def.onUpdate;
    c->onKill = def.onKill;
    c->entries.clear();
    c->length = c->lastPartAt = c->cursor = 0.0;
    c->loopIndex = 0;
    c->position = 0.0;
    c->started = c->completed = c->paused = false;
    c->parent = nullptr;
    c->target = nullptr;
    c->bound = nullptr;
    detail::SetTarget(*c, def.target);
    l.active.push_back(c);
    return c;
}

// Returns the record (and its parts) to the pool; releases what the callbacks captured.
void FreeTree(TweenCore* c) {
    for (SequenceEntry& e : c->entries)
        if (e.part) FreeTree(e.part);
    c->entries.clear();
    detail::SetTarget(*c, nullptr);
    detail::SetBound(*c, nullptr);
    c->onComplete = nullptr;
    c->onUpdate = nullptr;
    c->onKill = nullptr;
    c->value.reset();
    c->parent = nullptr;
    c->live = false;
    c->killed = false;
    ++c->generation;
    L().freeSlots.push_back(c->index);
}

void MarkKilled(TweenCore* c) {
    c->killed = true;
    ++c->generation;  // every handle to it dies now
    for (SequenceEntry& e : c->entries)
        if (e.part) MarkKilled(e.part);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 3. Playing
// ---------------------------------------------------------------------------------------------

namespace {

bool Goto(TweenCore* c, double position, bool silent);

float LoopProgress(const TweenCore& c, int64_t loop, double t) {
    float eased;
    if (Forward(c, loop)) {
        eased = EaseValue(c.ease, static_cast<float>(t));
    } else {
        eased = EaseValue(c.ease, static_cast<float>(1.0 - t));  // played backwards in time
    }
    if (c.loopType == LoopType::Incremental) return static_cast<float>(loop) + eased;
    return eased;
}

float EndProgress(const TweenCore& c) {
    int loops = std::max(c.loops, 1);
    switch (c.loopType) {
        case LoopType::Restart: return 1.0f;
        case LoopType::Yoyo: return loops % 2 == 1 ? 1.0f : 0.0f;
        case LoopType::Incremental: return static_cast<float>(loops);
    }
    return 1.0f;
}

// A plain tween is a function of its position: no history but "started" and "completed".
bool GotoTweener(TweenCore* c, double position, bool silent) {
    c->position = position;
    if (position < c->delay) {
        if (c->started && c->value) c->value->Apply(0.0f);  // rewound by its sequence
        c->completed = false;
        return false;
    }
    if (!c->started) {
        c->started = true;
        if (c->value) c->value->Capture();
    }
    double local = position - c->delay;
    bool finite = c->loops >= 0;
    if (c->duration <= 0.0f || (finite && local >= static_cast<double>(c->duration) * c->loops - kTimeEpsilon)) {
        if (c->value) c->value->Apply(EndProgress(*c));
        if (!silent && c->onUpdate) c->onUpdate();
        if (c->completed) return false;
        c->completed = true;
        return true;
    }
    c->completed = false;
    double d = c->duration;
    auto loop = static_cast<int64_t>(std::floor(local / d));
    double t = (local - static_cast<double>(loop) * d) / d;
    if (loop > 0 && t * d < kTimeEpsilon) {
        // A step that lands on the end of a loop shows that end, as the last loop does.
        --loop;
        t = 1.0;
    }
    if (c->value) c->value->Apply(LoopProgress(*c, loop, t));
    if (!silent && c->onUpdate) c->onUpdate();
    return false;
}

// Moves the parts of a sequence to time `t` of its current loop. Forward, parts go in timeline
// order and callbacks fire as their time is reached; backward (a yoyo loop), parts go in reverse
// and callbacks stay quiet.
void RenderSequence(TweenCore* s, double t, bool silent) {
    bool forward = t >= s->cursor;
    s->cursor = t;
    TweenCore* root = detail::Root(s);
    size_t n = s->entries.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = s->entries[forward ? i : n - 1 - i];
        if (e.part) {
            TweenCore* p = e.part;
            double local = std::clamp(t - e.at, 0.0, detail::Span(*p));
            // A part not reached yet is left alone: it has not read its start value.
            bool move = p->started ? local != p->position : t >= e.at;
            if (move && Goto(p, local, silent) && !silent && p->onComplete) p->onComplete();
        } else if (forward && !silent && !e.fired && t >= e.at) {
            // A quiet replay (a rewind) leaves callbacks unfired, to fire when played for real.
            e.fired = true;
            if (e.callback) e.callback();
        }
        if (root->killed) return;
    }
}

// Puts every part back to its start, last part first, so earlier parts win on a shared value.
void RewindSequence(TweenCore* s) {
    for (size_t i = s->entries.size(); i-- > 0;) {
        SequenceEntry& e = s->entries[i];
        e.fired = false;
        if (e.part && e.part->started) Goto(e.part, 0.0, true);
    }
    s->cursor = 0.0;
    s->loopIndex = 0;
    s->position = 0.0;
    s->completed = false;
}

void BeginLoop(TweenCore* s) {
    for (SequenceEntry& e : s->entries) e.fired = false;
    if (Forward(*s, s->loopIndex)) {
        for (size_t i = s->entries.size(); i-- > 0;) {
            SequenceEntry& e = s->entries[i];
            if (e.part && e.part->started) Goto(e.part, 0.0, true);
        }
        s->cursor = 0.0;
    }
}

bool GotoSequence(TweenCore* s, double position, bool silent) {
    if (position < s->position) {
        // Going back (a parent's yoyo or restart): rewind and replay up to the new time quietly.
        RewindSequence(s);
        silent = true;
    }
    s->position = position;
    if (position < s->delay) return false;
    if (!s->started) {
        s->started = true;
        s->duration = static_cast<float>(s->length);
        s->cursor = 0.0;
        s->loopIndex = 0;
    }
    double d = s->length;
    double local = position - s->delay;
    bool finite = s->loops >= 0 || d <= 0.0;  // a timeline of no length cannot loop forever
    int64_t loops = std::max(s->loops, 1);
    bool finishing = finite && (d <= 0.0 || local >= d * static_cast<double>(loops) - kTimeEpsilon);
    int64_t target = finishing ? loops - 1 : static_cast<int64_t>(std::floor(local / d));
    double inLoop = finishing ? d : local - static_cast<double>(target) * d;
    if (!finishing && target > 0 && inLoop < kTimeEpsilon) {
        --target;  // landing on the end of a loop shows that end
        inLoop = d;
    }
    TweenCore* root = detail::Root(s);
    while (s->loopIndex < target) {
        RenderSequence(s, Forward(*s, s->loopIndex) ? d : 0.0, silent);
        if (root->killed) return false;
        ++s->loopIndex;
        BeginLoop(s);
    }
    RenderSequence(s, Forward(*s, s->loopIndex) ? inLoop : d - inLoop, silent);
    if (root->killed) return false;
    if (!silent && s->onUpdate) s->onUpdate();
    if (!finishing) {
        s->completed = false;
        return false;
    }
    if (s->completed) return false;
    s->completed = true;
    return true;
}

// Returns true when this call completed the tween (its OnComplete is the caller's to run).
bool Goto(TweenCore* c, double position, bool silent) {
    if (c->killed) return false;
    return c->isSequence ? GotoSequence(c, position, silent) : GotoTweener(c, position, silent);
}

void CompleteCore(TweenCore* c) {
    if (c->loops < 0) {
        // Looping forever: end with the loop in progress.
        int64_t loop = c->isSequence ? c->loopIndex
                       : c->duration > 0.0f
                           ? static_cast<int64_t>(std::floor(std::max(c->position - c->delay, 0.0) / c->duration))
                           : 0;
        c->loops = static_cast<int>(loop + 1);
    }
    double end = c->delay + (c->isSequence ? c->length : c->duration) * std::max(c->loops, 1);
    bool done = Goto(c, end, false);
    if (c->killed) return;
    if (done && c->onComplete) c->onComplete();
    if (c->killed) return;
    MarkKilled(c);
    if (c->onKill) c->onKill();
}

}  // namespace

namespace detail {

void KillCore(TweenCore* c, bool complete) {
    if (!c->live || c->killed) return;
    if (complete) {
        CompleteCore(c);
        return;
    }
    MarkKilled(c);
    if (c->onKill) c->onKill();
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// 4. The frame step, kills by target, the destroyed hooks
// ---------------------------------------------------------------------------------------------

namespace {

bool WritesInto(const TweenCore& c, const void* key) {
    if (c.target == key || c.bound == key) return true;
    for (const SequenceEntry& e : c.entries)
        if (e.part && WritesInto(*e.part, key)) return true;
    return false;
}

// A destroyed target takes with it every tween that would write into it, sequences included.
void KillDestroyed(const void* key) {
    LibraryState& l = L();
    if (!key || !l.targets.contains(key)) return;
    for (size_t i = 0; i < l.active.size(); ++i) {
        TweenCore* c = l.active[i];
        if (!c->killed && !c->parent && WritesInto(*c, key)) detail::KillCore(c, false);
    }
}

void InstallHooks() {
    LibraryState& l = L();
    if (l.hooksInstalled) return;
    l.hooksInstalled = true;
    Scene::AddObjectDestroyedHook([](GameObject* object) {
        KillDestroyed(object);
        KillDestroyed(&object->transform());
        KillDestroyed(object->rectTransform());
    });
    Scene::AddComponentDestroyedHook([](Component* component) { KillDestroyed(component); });
}

}  // namespace

void Tweens::Update() {
    LibraryState& l = L();
    if (l.updating) {
        Log::Error("Tweens::Update called from inside a tween callback; ignored");
        return;
    }
    l.updating = true;
    // Tweens made by callbacks during this step wait for the next frame.
    size_t count = l.active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = l.active[i];
        if (c->killed || c->parent || c->paused) continue;
        double dt = c->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        bool done = Goto(c, c->position + dt, false);
        if (c->killed) continue;
        if (done) {
            if (c->onComplete) c->onComplete();
            detail::KillCore(c, false);
        }
    }
    size_t kept = 0;
    for (TweenCore* c : l.active) {
        if (c->parent) continue;  // now played by its sequence
        if (c->killed) {
            l.toFree.push_back(c);
            continue;
        }
        l.active[kept++] = c;
    }
    l.active.resize(kept);
    for (TweenCore* c : l.toFree) FreeTree(c);
    l.toFree.clear();
    l.updating = false;
}

int Tweens::Kill(const void* target, bool complete) {
    LibraryState& l = L();
    if (!target || !l.targets.contains(target)) return 0;
    int killed = 0;
    for (size_t i = 0; i < l.active.size(); ++i) {
        TweenCore* c = l.active[i];
        if (c->killed || c->parent || c->target != target) continue;
        detail::KillCore(c, complete);
        ++killed;
    }
    return killed;
}

int Tweens::Kill(const Transform* tr, bool complete) {
    if (!tr) return 0;
    return Kill(tr->gameObject() ? static_cast<const void*>(tr->gameObject()) : tr, complete);
}

bool Tweens::IsTweening(const void* target) {
    LibraryState& l = L();
    if (!target || !l.targets.contains(target)) return false;
    for (TweenCore* c : l.active)
        if (!c->killed && !c->parent && c->target == target) return true;
    return false;
}

size_t Tweens::Count() {
    size_t n = 0;
    for (TweenCore* c : L().active)
        if (!c->killed && !c->parent) ++n;
    return n;
}

void Tweens::Reset() {
    LibraryState& l = L();
    if (l.updating) {
        Log::Error("Tweens::Reset called from inside a tween callback; ignored");
        return;
    }
    l.active.clear();
    l.freeSlots.clear();
    for (auto& slot : l.slots) {
        TweenCore* c = slot.get();
        if (c->live) {
            c->entries.clear();  // every part is in `slots` too
            FreeTree(c);
        } else {
            l.freeSlots.push_back(c->index);
        }
    }
    l.targets.clear();
}

// ---------------------------------------------------------------------------------------------
// 5. Values
// ---------------------------------------------------------------------------------------------

namespace {

// a at 0, b at 1 exactly (no a + (b - a) * p rounding at the end).
float Mix(float a, float b, float p) { return a * (1.0f - p) + b * p; }
Vec2 Mix(Vec2 a, Vec2 b, float p) { return a * (1.0f - p) + b * p; }
Vec3 Mix(Vec3 a, Vec3 b, float p) { return a * (1.0f - p) + b * p; }
Color Mix(Color a, Color b, float p) {
    return {Mix(a.r, b.r, p), Mix(a.g, b.g, p), Mix(a.b, b.b, p), Mix(a.a, b.a, p)};
}

template <class T> class GetSetValue final : public TweenValue {
public:
    GetSetValue(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), from_(end), end_(end) {}
    void Capture() override {
        if (get_) from_ = get_();
    }
    void Apply(float p) override {
        if (set_) set_(Mix(from_, end_, p));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_;
    T end_;
};

class FloatValue final : public TweenValue {
public:
    FloatValue(float from, float to, std::function<void(float)> set) : from_(from), to_(to), set_(std::move(set)) {}
    void Capture() override {}
    void Apply(float p) override {
        if (set_) set_(Mix(from_, to_, p));
    }

private:
    float from_, to_;
    std::function<void(float)> set_;
};

class IntValue final : public TweenValue {
public:
    IntValue(int from, int to, std::function<void(int)> set) : from_(from), to_(to), set_(std::move(set)) {}
    void Capture() override {}
    void Apply(float p) override {
        double v = static_cast<double>(from_) * (1.0 - p) + static_cast<double>(to_) * p;
        if (set_) set_(static_cast<int>(std::lround(v)));
    }

private:
    int from_, to_;
    std::function<void(int)> set_;
};

class LocalRotateByValue final : public TweenValue {
public:
    LocalRotateByValue(Transform& tr, Vec3 delta) : tr_(tr), delta_(delta) {}
    void Capture() override { from_ = tr_.localEulerAngles(); }
    void Apply(float p) override { tr_.SetLocalEulerAngles(Mix(from_, from_ + delta_, p)); }

private:
    Transform& tr_;
    Vec3 delta_;
    Vec3 from_{0.0f};
};

class LocalPathValue final : public TweenValue {
public:
    LocalPathValue(Transform& tr, std::vector<Vec3> points) : tr_(tr), points_(std::move(points)) {}
    void Capture() override {
        points_.insert(points_.begin(), tr_.localPosition);
        ends_.clear();
        float total = 0.0f;
        for (size_t i = 1; i < points_.size(); ++i) {
            total += glm::length(points_[i] - points_[i - 1]);
            ends_.push_back(total);
        }
    }
    void Apply(float p) override {
        if (ends_.empty()) return;
        p = std::clamp(p, 0.0f, 1.0f);
        if (p >= 1.0f) {
            tr_.localPosition = points_.back();
            return;
        }
        float distance = p * ends_.back();
        size_t seg = 0;
        while (seg + 1 < ends_.size() && ends_[seg] < distance) ++seg;
        float start = seg == 0 ? 0.0f : ends_[seg - 1];
        float len = ends_[seg] - start;
        float t = len > 0.0f ? (distance - start) / len : 1.0f;
        tr_.localPosition = Mix(points_[seg], points_[seg + 1], t);
    }

private:
    Transform& tr_;
    std::vector<Vec3> points_;
    std::vector<float> ends_;  // path length at the end of each segment
};

const void* ObjectKey(Transform& tr) {
    return tr.gameObject() ? static_cast<const void*>(tr.gameObject()) : static_cast<const void*>(&tr);
}

// The maker's settings, with the helper's target unless the caller named one.
TweenDef WithTarget(const TweenDef& def, const void* target) {
    TweenDef d = def;
    if (!d.target) d.target = target;
    return d;
}

// `bound`: the object the value writes into, for helpers (killed with it whatever the target).
TweenCore* Make(const TweenDef& def, float duration, std::unique_ptr<TweenValue> value, const void* bound = nullptr) {
    TweenCore* c = Allocate(def, duration);
    c->value = std::move(value);
    detail::SetBound(*c, bound);
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 6. Makers
// ---------------------------------------------------------------------------------------------

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                 const TweenDef& def) {
    return Wrap(Make(def, duration, std::make_unique<GetSetValue<float>>(std::move(get), std::move(set), end)));
}

Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration,
                 const TweenDef& def) {
    return Wrap(Make(def, duration, std::make_unique<GetSetValue<Vec2>>(std::move(get), std::move(set), end)));
}

Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration,
                 const TweenDef& def) {
    return Wrap(Make(def, duration, std::make_unique<GetSetValue<Vec3>>(std::move(get), std::move(set), end)));
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                 const TweenDef& def) {
    return Wrap(Make(def, duration, std::make_unique<GetSetValue<Color>>(std::move(get), std::move(set), end)));
}

Tween Tweens::TweenFloat(float from, float to, float duration, std::function<void(float)> set, const TweenDef& def) {
    return Wrap(Make(def, duration, std::make_unique<FloatValue>(from, to, std::move(set))));
}

Tween Tweens::TweenInt(int from, int to, float duration, std::function<void(int)> set, const TweenDef& def) {
    return Wrap(Make(def, duration, std::make_unique<IntValue>(from, to, std::move(set))));
}

Tween Tweens::Move(Transform& tr, Vec3 world, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return tr.position(); }, [&tr](Vec3 v) { tr.SetPosition(v); }, world, duration,
        WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

Tween Tweens::LocalMove(Transform& tr, Vec3 local, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return tr.localPosition; }, [&tr](Vec3 v) { tr.localPosition = v; }, local, duration,
        WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

// One axis only, so other tweens may move the other axes at the same time.
Tween Tweens::LocalMoveX(Transform& tr, float x, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return tr.localPosition.x; }, [&tr](float v) { tr.localPosition.x = v; }, x, duration,
        WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

Tween Tweens::LocalMoveY(Transform& tr, float y, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return tr.localPosition.y; }, [&tr](float v) { tr.localPosition.y = v; }, y, duration,
        WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

Tween Tweens::LocalMoveZ(Transform& tr, float z, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return tr.localPosition.z; }, [&tr](float v) { tr.localPosition.z = v; }, z, duration,
        WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

Tween Tweens::LocalPath(Transform& tr, std::vector<Vec3> points, float duration, const TweenDef& def) {
    if (points.empty()) Log::Warn("Tweens::LocalPath: no points; the tween only waits");
    return Wrap(Make(WithTarget(def, ObjectKey(tr)), duration, std::make_unique<LocalPathValue>(tr, std::move(points)),
                     ObjectKey(tr)));
}

Tween Tweens::Scale(Transform& tr, Vec3 scale, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return tr.localScale; }, [&tr](Vec3 v) { tr.localScale = v; }, scale, duration,
        WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

Tween Tweens::Scale(Transform& tr, float uniform, float duration, const TweenDef& def) {
    return Scale(tr, Vec3(uniform), duration, def);
}

Tween Tweens::Rotate(Transform& tr, Vec3 degrees, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return ToEulerDegrees(tr.rotation()); }, [&tr](Vec3 v) { tr.SetRotation(EulerDegrees(v)); },
        degrees, duration, WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

Tween Tweens::LocalRotate(Transform& tr, Vec3 degrees, float duration, const TweenDef& def) {
    return Bound(To([&tr] { return tr.localEulerAngles(); }, [&tr](Vec3 v) { tr.SetLocalEulerAngles(v); }, degrees,
        duration, WithTarget(def, ObjectKey(tr))), ObjectKey(tr));
}

Tween Tweens::LocalRotateBy(Transform& tr, Vec3 degrees, float duration, const TweenDef& def) {
    return Wrap(Make(WithTarget(def, ObjectKey(tr)), duration, std::make_unique<LocalRotateByValue>(tr, degrees),
                     ObjectKey(tr)));
}

Tween Tweens::AnchorPos(GameObject& object, Vec2 position, float duration, const TweenDef& def) {
    if (!object.rectTransform()) {
        Log::Error("Tweens::AnchorPos: '{}' has no RectTransform; nothing tweens", object.Path());
        return {};
    }
    GameObject* o = &object;
    return Bound(To([o] { return o->rectTransform()->anchoredPosition; },
        [o](Vec2 v) { o->rectTransform()->anchoredPosition = v; }, position, duration, WithTarget(def, o)), o);
}

Tween Tweens::AnchorPosX(GameObject& object, float x, float duration, const TweenDef& def) {
    if (!object.rectTransform()) {
        Log::Error("Tweens::AnchorPosX: '{}' has no RectTransform; nothing tweens", object.Path());
        return {};
    }
    GameObject* o = &object;
    return Bound(To([o] { return o->rectTransform()->anchoredPosition.x; },
        [o](float v) { o->rectTransform()->anchoredPosition.x = v; }, x, duration, WithTarget(def, o)), o);
}

Tween Tweens::AnchorPosY(GameObject& object, float y, float duration, const TweenDef& def) {
    if (!object.rectTransform()) {
        Log::Error("Tweens::AnchorPosY: '{}' has no RectTransform; nothing tweens", object.Path());
        return {};
    }
    GameObject* o = &object;
    return Bound(To([o] { return o->rectTransform()->anchoredPosition.y; },
        [o](float v) { o->rectTransform()->anchoredPosition.y = v; }, y, duration, WithTarget(def, o)), o);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    TweenDef def;
    def.ease = Ease::Linear;
    def.unscaled = unscaled;
    def.onComplete = std::move(fn);
    return Wrap(Make(def, seconds, nullptr));
}

Tween Tweens::Wrap(TweenCore* core) { return Tween(core->index, core->generation); }

Tween Tweens::Bound(Tween tween, const void* object) {
    if (TweenCore* c = detail::Resolve(tween.index_, tween.generation_)) detail::SetBound(*c, object);
    return tween;
}

Sequence Tweens::NewSequence(const TweenDef& def) {
    TweenCore* c = Allocate(def, 0.0f);
    c->isSequence = true;
    return Sequence(c->index, c->generation);
}

}  // namespace engine
