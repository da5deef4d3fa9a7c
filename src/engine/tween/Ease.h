#pragma once

namespace engine {

// The standard Penner easing curves. Each maps progress t in [0, 1] to an eased fraction that
// starts at 0 and ends at 1, except where noted: the back curves leave [0, 1] on the way
// (in-back dips below 0 early, out-back overshoots 1 late), and the in-out exponential is the
// unguarded classic form, which gives 0.000488 at t = 0 and 0.99951 at t = 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InCirc,
  OutCirc,
  InOutCirc,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// How far the back curves swing past their ends by default (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction at progress `t` (clamped to [0, 1]). `overshoot` is used by the back
// curves only; 0 turns them into plain cubics.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The curve's name as written in code ("OutQuad"), for log lines.
const char* ToString(Ease ease);

}  // namespace engine
