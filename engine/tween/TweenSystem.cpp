#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

using namespace tween_detail;

namespace {

// Rounds of "a completion starts a 0 s tween whose completion starts another" handled in one frame;
// a longer chain carries on next frame instead of hanging this one.
constexpr int kMaxJoinRounds = 64;

float NonNegative(float v) {
    return (v > 0.f && std::isfinite(v)) ? v : 0.f;
}

bool HasUpdate(const TweenExtras& x) {
    return x.onUpdateFloat || x.onUpdateVector || x.onUpdateColor || !x.updateMethod.empty();
}

// The callbacks a description carries must fit the kind of value its tween produces.
bool Fits(TweenKind kind, bool vectorCallback) {
    if (vectorCallback) return IsTransformKind(kind) || kind == TweenKind::VectorValue;
    return IsColorKind(kind) || kind == TweenKind::ColorValue;
}

template <class Fn>
void TakeTyped(Fn& into, Fn& from, TweenKind kind, bool vectorCallback) {
    if (!from) return;
    if (Fits(kind, vectorCallback))
        into = std::move(from);
    else
        Debug::LogError("Tween: a ", vectorCallback ? "Vector3" : "Color",
                        " update callback does not fit a ", KindName(kind), " tween; ignored");
}

// Calls a method by name on the target behaviour, or on every behaviour of the object the way
// GameObject::SendMessage delivers. False when nobody knows the method. A destroyed target counts
// as delivered: it just receives nothing.
bool CallByName(GameObject* obj, bool hasTarget, const Ref<Behaviour>& target,
                const std::string& method, const MessageArg& arg) {
    if (hasTarget) {
        Behaviour* b = target.get();
        return !b || b->CallByName(method, arg);
    }
    if (!obj) return false;
    bool any = false;
    // By index: a receiver may add components to the object.
    for (std::size_t i = 0; i < obj->components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(obj->components()[i].get());
        if (b && b->alive()) any = b->CallByName(method, arg) || any;
    }
    return any;
}

std::string Receiver(GameObject* obj, bool hasTarget, const Ref<Behaviour>& target) {
    if (hasTarget && target) return TypeName(*target.get());
    return obj ? "\"" + obj->name + "\"" : std::string("an ownerless tween");
}

// Reads the start and end values: at Start() for "from" tweens, when the delay ends for the rest.
void Capture(TweenRecord& r, GameObject* obj) {
    if (r.mode == TweenMode::Between || !obj) return;
    if (IsColorKind(r.kind)) {
        std::vector<ColorTarget>& targets = r.extras->colors;
        CollectColorTargets(*obj, r.extras->includeChildren, targets);
        if (targets.empty())
            Debug::LogWarning("Tween: ", KindName(r.kind), " of \"", obj->name,
                              "\" found no Colorable component; the tween only keeps time");
        for (ColorTarget& t : targets) {
            const Vector4 now = t.from;  // collected with from = to = its colour now
            const Vector4 given = Masked(now, r.value, r.mask);
            t.from = r.mode == TweenMode::From ? given : now;
            t.to = r.mode == TweenMode::From ? now : given;
        }
        // The record's own ends, reported to update callbacks, follow the first target.
        r.from = targets.empty() ? r.value : targets.front().from;
        r.to = targets.empty() ? r.value : targets.front().to;
        return;
    }
    const Vector4 now = ReadTransform(r.kind, obj->transform());
    const bool angles = IsRotationKind(r.kind);
    switch (r.mode) {
        case TweenMode::To:
            r.from = now;
            r.to = angles ? MaskedAngles(now, r.value, r.mask) : Masked(now, r.value, r.mask);
            break;
        case TweenMode::From:
            r.to = now;
            r.from = angles ? MaskedAngles(now, r.value, r.mask) : Masked(now, r.value, r.mask);
            break;
        case TweenMode::By: {
            r.from = now;
            const Vector4 changed = r.kind == TweenKind::Scale ? now * r.value : now + r.value;
            r.to = Masked(now, changed, r.mask);
            break;
        }
        case TweenMode::Between:
            break;
    }
}

void Apply(TweenRecord& r, GameObject* obj, float eased) {
    if (!obj) return;
    if (IsTransformKind(r.kind))
        WriteTransform(r.kind, obj->transform(), Interpolate(r.from, r.to, eased), r.mask);
    else if (IsColorKind(r.kind))
        WriteColors(r.extras->colors, eased, r.mask);
}

void NotifyUpdate(TweenRecord& r, float eased) {
    TweenExtras& x = *r.extras;
    const Vector4 v = Interpolate(r.from, r.to, eased);
    // Value tweens and fades report their value as a float; the others their eased progress.
    const float f =
        r.kind == TweenKind::FloatValue ? v.x : (r.kind == TweenKind::Alpha ? v.w : eased);
    if (x.onUpdateFloat) x.onUpdateFloat(f);
    if (x.onUpdateVector) x.onUpdateVector(Vector3(v));
    if (x.onUpdateColor) x.onUpdateColor(ToColor(v));
    if (!x.updateMethod.empty() && !r.done) {
        GameObject* obj = r.objectOrNull();
        if (!CallByName(obj, x.hasUpdateTarget, x.updateTarget, x.updateMethod, f)) {
            Debug::LogError("Tween: no method \"", x.updateMethod, "\" on ",
                            Receiver(obj, x.hasUpdateTarget, x.updateTarget),
                            " for the updates of a ", KindName(r.kind), " tween");
            x.updateMethod.clear();  // once per tween, not every frame
            r.hasUpdate = HasUpdate(x);
        }
    }
}

// Applies the value at `progress` of the current play (mirrored while a ping-pong runs backwards).
void Show(TweenRecord& r, GameObject* obj, float progress) {
    const float eased = ApplyEase(r.ease, r.reversed ? 1.f - progress : progress);
    Apply(r, obj, eased);
    if (r.hasUpdate) NotifyUpdate(r, eased);
}

void Complete(TweenRecord& r) {
    r.done = true;
    if (!r.extras) return;
    // Taken out of the record so that they run once, whatever the callbacks do to this tween.
    std::function<void()> fn = std::move(r.extras->onComplete);
    const std::string method = std::move(r.extras->completeMethod);
    if (fn) fn();
    if (method.empty()) return;
    GameObject* obj = r.objectOrNull();
    TweenExtras& x = *r.extras;
    if (r.hasObject && !obj) return;  // gone already (a scene the callback loaded right away)
    if (!CallByName(obj, x.hasCompleteTarget, x.completeTarget, method, {}))
        Debug::LogError("Tween: no method \"", method, "\" on ",
                        Receiver(obj, x.hasCompleteTarget, x.completeTarget), " to call when a ",
                        KindName(r.kind), " tween completes");
}

// Ends the current play: lands exactly on its end, then starts the next play or completes.
void FinishPlay(TweenRecord& r, GameObject* obj) {
    Show(r, obj, 1.f);
    if (r.done) return;  // stopped by an update callback
    if (r.playsLeft != kInfiniteLoops && --r.playsLeft <= 0) {
        Complete(r);
        return;
    }
    if (r.loop == LoopKind::PingPong) r.reversed = !r.reversed;
    // Carry the time past the end into the next play, so long loops keep their rhythm; at most one
    // play ends per frame (a 0 s loop plays once per frame rather than spinning).
    r.elapsed -= r.duration;
    if (r.elapsed >= r.duration) r.elapsed = 0.f;
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<TweenSystem>() : nullptr;
}

TweenId TweenSystem::Add(TweenDesc d) {
    if (d.needsObject_ && !d.objectGiven_) {
        Debug::LogError("Tween: a ", KindName(d.kind_), " tween needs an object");
        return 0;
    }
    GameObject* obj = d.object_.get();
    if (d.objectGiven_ && !obj) return 0;  // prepared for an object destroyed since: nothing to do

    Record r = MakeRecord(d, obj);
    r.id = nextId_++;

    // A "from" tween takes its property over at once and shows its start value during the delay.
    if (r.mode == TweenMode::From) {
        Capture(r, obj);
        stopConflicts(r);
        Apply(r, obj, 0.f);
    }
    const TweenId id = r.id;
    (inPass_ ? pending_ : records_).push_back(std::move(r));
    return id;
}

TweenSystem::Record TweenSystem::MakeRecord(TweenDesc& d, GameObject* obj) {
    Record r;
    r.key = obj;
    r.object = obj;
    r.hasObject = d.objectGiven_;
    r.kind = d.kind_;
    r.mode = d.mode_;
    r.mask = d.axisMask_;
    r.value = d.value_;
    r.from = d.start_;
    r.to = d.value_;
    r.duration = NonNegative(d.time_);
    r.delayLeft = NonNegative(d.delay_);
    r.ease = d.ease_;
    r.loop = d.loop_;
    r.playsLeft = d.plays_ == kInfiniteLoops ? kInfiniteLoops : std::max(1, d.plays_);
    r.ignoreTimeScale = d.ignoreTimeScale_;

    auto x = std::make_unique<TweenExtras>();
    x->onUpdateFloat = std::move(d.onUpdateFloat_);
    TakeTyped(x->onUpdateVector, d.onUpdateVector_, r.kind, true);
    TakeTyped(x->onUpdateColor, d.onUpdateColor_, r.kind, false);
    x->updateMethod = std::move(d.updateMethod_);
    x->updateTarget = std::move(d.updateTarget_);
    x->hasUpdateTarget = d.updateTargetGiven_;
    x->onComplete = std::move(d.onComplete_);
    x->completeMethod = std::move(d.completeMethod_);
    x->completeTarget = std::move(d.completeTarget_);
    x->hasCompleteTarget = d.completeTargetGiven_;
    x->includeChildren = d.includeChildren_;
    r.hasUpdate = HasUpdate(*x);
    if (r.hasUpdate || x->onComplete || !x->completeMethod.empty() || IsColorKind(r.kind))
        r.extras = std::move(x);
    return r;
}

void TweenSystem::OnAfterRoutines(float deltaTime, float unscaledDeltaTime) {
    inPass_ = true;
    // records_ does not grow during the loop (new tweens wait in pending_), so `r` stays valid
    // through every callback.
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n; ++i) advance(records_[i], deltaTime, unscaledDeltaTime);
    // Tweens started by callbacks (and the leftovers of an over-long chain last frame) get their
    // first pass now.
    joinPending(deltaTime, unscaledDeltaTime);
    inPass_ = false;
    std::erase_if(records_, [](const Record& r) { return r.done; });
}

void TweenSystem::joinPending(float deltaTime, float unscaledDeltaTime) {
    for (int round = 0; round < kMaxJoinRounds && !pending_.empty(); ++round) {
        const std::size_t first = records_.size();
        for (Record& r : pending_) records_.push_back(std::move(r));
        pending_.clear();
        for (std::size_t i = first; i < records_.size(); ++i)
            advance(records_[i], deltaTime, unscaledDeltaTime);
    }
}

void TweenSystem::advance(Record& r, float deltaTime, float unscaledDeltaTime) {
    if (r.done) return;
    GameObject* obj = r.object.get();
    if (r.hasObject && !obj) {
        r.done = true;  // the object was destroyed: end without a word
        return;
    }
    const float step = r.firstPass ? 0.f : (r.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    r.firstPass = false;
    if (!r.started) {
        r.delayLeft -= step;
        if (r.delayLeft > 0.f) return;
        begin(r);
    } else {
        r.elapsed += step;
    }
    if (r.elapsed >= r.duration)
        FinishPlay(r, obj);
    else
        Show(r, obj, r.elapsed / r.duration);
}

void TweenSystem::begin(Record& r) {
    r.started = true;
    r.elapsed = 0.f;
    if (r.mode != TweenMode::From) Capture(r, r.objectOrNull());
    stopConflicts(r);
}

void TweenSystem::stopConflicts(const Record& r) {
    const Channel channel = ChannelOf(r.kind);
    if (channel == Channel::None || !r.key) return;
    auto conflicts = [&](Record& other) {
        return &other != &r && other.started && other.belongsTo(r.key) &&
               ChannelOf(other.kind) == channel && (other.mask & r.mask) != 0;
    };
    for (Record& other : records_)
        if (conflicts(other)) other.done = true;
    for (Record& other : pending_)
        if (conflicts(other)) other.done = true;
}

void TweenSystem::Stop(const GameObject* obj) {
    if (!obj) return;
    for (Record& r : records_)
        if (r.belongsTo(obj)) r.done = true;
    for (Record& r : pending_)
        if (r.belongsTo(obj)) r.done = true;
}

bool TweenSystem::Stop(TweenId id) {
    Record* r = find(id);
    if (!r) return false;
    r->done = true;
    return true;
}

void TweenSystem::StopAll() {
    for (Record& r : records_) r.done = true;
    for (Record& r : pending_) r.done = true;
}

bool TweenSystem::IsTweening(const GameObject* obj) const {
    if (!obj) return false;
    auto on = [obj](const Record& r) { return r.belongsTo(obj); };
    return std::any_of(records_.begin(), records_.end(), on) ||
           std::any_of(pending_.begin(), pending_.end(), on);
}

bool TweenSystem::IsRunning(TweenId id) const {
    return find(id) != nullptr;
}

std::size_t TweenSystem::count() const {
    auto live = [](const Record& r) { return !r.done && (!r.hasObject || r.object); };
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
}

TweenSystem::Record* TweenSystem::find(TweenId id) {
    return const_cast<Record*>(std::as_const(*this).find(id));
}

const TweenSystem::Record* TweenSystem::find(TweenId id) const {
    auto match = [id](const Record& r) {
        return r.id == id && !r.done && (!r.hasObject || r.object);
    };
    if (auto it = std::find_if(records_.begin(), records_.end(), match); it != records_.end())
        return &*it;
    if (auto it = std::find_if(pending_.begin(), pending_.end(), match); it != pending_.end())
        return &*it;
    return nullptr;
}

void TweenSystem::OnWorldShifted(const Vector3& delta) {
    const Vector4 d{delta, 0.f};
    const auto shift = [&](Record& r) {
        if (r.done || r.kind != TweenKind::Position) return;
        r.from -= d;  // read at the start, or set from the value: world positions either way
        r.to -= d;
        if (r.mode != TweenMode::By) r.value -= d;  // a "by" amount is not a position
    };
    for (Record& r : records_) shift(r);
    for (Record& r : pending_) shift(r);
}

}  // namespace engine
