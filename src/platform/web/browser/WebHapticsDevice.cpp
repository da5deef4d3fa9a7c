#include "platform/web/browser/WebHapticsDevice.h"

#include <emscripten.h>

#include <numeric>
#include <vector>

#include "engine/core/Log.h"
#include "platform/web/VibrationPattern.h"

namespace platform {

namespace {

EM_JS(int, gh_can_vibrate, (), {
  return typeof navigator != "undefined" && typeof navigator.vibrate == "function" ? 1 : 0;
});

// `count` lengths in milliseconds from `ms`; a count of 0 cancels what is playing.
EM_JS(void, gh_vibrate, (const int* ms, int count), {
  var pattern = [];
  for (var i = 0; i < count; ++i) pattern.push(HEAP32[(ms >> 2) + i]);
  try {
    navigator.vibrate(count == 0 ? 0 : pattern);
  } catch (e) {
  }
});

}  // namespace

WebHapticsDevice::WebHapticsDevice() : canVibrate_(gh_can_vibrate() != 0) {
  if (!canVibrate_) engine::Log::Info("Web: this browser cannot vibrate; no haptics");
}

void WebHapticsDevice::Play(const engine::HapticPattern& pattern) {
  if (!canVibrate_) return;
  const std::vector<int> lengths = VibrationPattern::From(pattern);
  if (lengths.empty()) return;
  gh_vibrate(lengths.data(), static_cast<int>(lengths.size()));
  playingUntilMs_ = emscripten_get_now() + std::accumulate(lengths.begin(), lengths.end(), 0);
}

void WebHapticsDevice::Stop() {
  // Only a pattern that may still be playing is cancelled: muting at start calls nothing.
  if (!canVibrate_ || playingUntilMs_ < emscripten_get_now()) return;
  gh_vibrate(nullptr, 0);
  playingUntilMs_ = -1;
}

}  // namespace platform
