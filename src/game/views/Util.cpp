/*
 * Turns hexadecimal colour text into an opaque colour, reading two digits per channel and scaling
 * each byte to 0..1.
 */
#include "game/views/Util.h"

namespace game {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

float Byte(std::string_view hex, std::size_t at) {
  // Each digit is bounds-checked on its own: "F" alone gives 15 * 16 + 0 = 240.
  const int hi = at < hex.size() ? HexDigit(hex[at]) : 0;
  const int lo = at + 1 < hex.size() ? HexDigit(hex[at + 1]) : 0;
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

}  // namespace

engine::Color Util::HexToColor(std::string_view hex) {
  return {Byte(hex, 0), Byte(hex, 2), Byte(hex, 4), 1.0f};
}

}  // namespace game
