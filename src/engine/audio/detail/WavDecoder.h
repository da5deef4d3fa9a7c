#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine::detail {

// What a RIFF/WAVE file holds once decoded: interleaved float samples in [-1, 1].
struct DecodedWav {
  std::vector<float> samples;
  int channels = 0;
  int sampleRate = 0;
};

// Decodes a whole WAVE file held in memory. On failure returns false and says why in `error`
// (one short phrase, for a log line); `out` may then hold partial results.
bool DecodeWav(std::span<const std::byte> bytes, DecodedWav& out, std::string& error);

}  // namespace engine::detail
