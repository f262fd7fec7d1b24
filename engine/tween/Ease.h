// Ease — the easing curves of the tween library.
//
// An ease maps the normalised time of a tween, t in [0, 1], to its progress: 0 at the start, 1 at
// the end, and in between whatever shape the curve gives (back, elastic and spring overshoot beyond
// 1 or dip below 0 on the way). A tween's value is start + (end - start) * ApplyEase(type, t).
//
// The set is the standard one: linear; in / out / in-out of quad, cubic, quart, quint, sine, expo,
// circ, back, bounce and elastic (Robert Penner's equations); spring (a damped overshoot that
// settles on the end); and punch, which jolts towards the end and settles back on the START: a
// punch tween ends where it began, like a nudge.
//
// Every curve is exact at its ends (0 at t = 0; 1 at t = 1, or 0 for punch) so that a tween lands
// on its target value, not a hair short of it. t outside [0, 1] is clamped.
#pragma once

namespace engine {

enum class EaseType : unsigned char {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Punch,
};

inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::Punch) + 1;

// Progress of the curve at normalised time t.
float ApplyEase(EaseType type, float t);

// The curve's conventional name ("linear", "easeOutExpo", "punch"), for log lines.
const char* EaseName(EaseType type);

}  // namespace engine
