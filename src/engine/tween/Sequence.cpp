// Building a sequence's timeline. Parts leave the list of top-level tweens (the next frame step
// drops them from it) and are played by the sequence from then on.
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine {

namespace {

// Returns the sequence's record while parts may still be added, otherwise null, which makes the
// calling method a no-op that still returns the handle for chaining.
detail::TweenCore* Editable(uint32_t index, uint32_t generation, const char* what) {
    detail::TweenCore* s = detail::Resolve(index, generation);
    if (!s) return nullptr;  // the sequence has ended: nothing to add to
    if (s->started) {
        Log::Error("Sequence::{}: the sequence is already playing; parts are added before it starts", what);
        return nullptr;
    }
    return s;
}

// The list must stay sorted by time. With entries at 0, 0.5 and 0.5, a new one at 0.5 goes last
// and one at 0.2 goes second.
void AddEntry(detail::TweenCore* s, detail::SequenceEntry entry) {
    // After every entry at the same time, so equal times keep the order they were added in.
    auto at = std::upper_bound(s->entries.begin(), s->entries.end(), entry.at,
                               [](double t, const detail::SequenceEntry& e) { return t < e.at; });
    s->entries.insert(at, std::move(entry));
}

// Walks up the parents starting with `inner` itself, so adding a sequence directly to itself is
// caught as well as adding an outer sequence to one nested in it.
bool IsWithin(const detail::TweenCore* inner, const detail::TweenCore* outer) {
    for (const detail::TweenCore* c = inner; c; c = c->parent)
        if (c == outer) return true;
    return false;
}

void AddPart(detail::TweenCore* s, double at, uint32_t index, uint32_t generation, const char* what) {
    detail::TweenCore* p = detail::Resolve(index, generation);
    if (!p) {
        Log::Error("Sequence::{}: the tween has already ended", what);
        return;
    }
    if (p->parent) {
        Log::Error("Sequence::{}: the tween is already part of a sequence", what);
        return;
    }
    if (p->started || p->position > 0.0) {
        Log::Error("Sequence::{}: the tween has already started playing on its own", what);
        return;
    }
    if (IsWithin(s, p)) {
        Log::Error("Sequence::{}: a sequence cannot contain itself", what);
        return;
    }
    // Must come before Span is taken below, since the loops count towards the length of the part.
    if (p->loops < 0) {
        Log::Error("Sequence::{}: a part cannot loop forever; it plays once", what);
        p->loops = 1;
    }
    at = std::max(at, 0.0);
    p->parent = s;
    // A pause set earlier is cleared because the handle can no longer do it: Play is refused once
    // the tween has a parent.
    p->paused = false;
    AddEntry(s, {at, p, nullptr, false});
    // Follows the part added last, not the latest one in time. With length 1.0, inserting a 0.5 s
    // part at 0.2 leaves the length at 1.0, and a Join after it starts at 0.2.
    s->lastPartAt = at;
    s->length = std::max(s->length, at + detail::Span(*p));
}

}  // namespace

Sequence& Sequence::Append(const Tween& part) {
    if (auto* s = Editable(index_, generation_, "Append"))
        AddPart(s, s->length, part.index_, part.generation_, "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& part) {
    if (auto* s = Editable(index_, generation_, "Join"))
        AddPart(s, s->lastPartAt, part.index_, part.generation_, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& part) {
    if (auto* s = Editable(index_, generation_, "Insert"))
        AddPart(s, atSeconds, part.index_, part.generation_, "Insert");
    return *this;
}

// Moves only the end, so a Join after the interval still starts with the last part. A negative
// interval adds nothing.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Editable(index_, generation_, "AppendInterval")) s->length += std::max(seconds, 0.0f);
    return *this;
}

// The callback sits at the current end and takes no time. A part appended next gets the same time
// but is sorted after it.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Editable(index_, generation_, "AppendCallback"))
        AddEntry(s, {s->length, nullptr, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto* s = Editable(index_, generation_, "InsertCallback")) {
        // Clamped here because callbacks bypass AddPart, which does this for parts.
        double at = std::max(static_cast<double>(atSeconds), 0.0);
        AddEntry(s, {at, nullptr, std::move(fn), false});
        // Extends the timeline to reach the callback: at 1.5 in a 1.0 s sequence, the length
        // becomes 1.5 and the next Append starts there.
        s->length = std::max(s->length, at);
    }
    return *this;
}

}  // namespace engine
