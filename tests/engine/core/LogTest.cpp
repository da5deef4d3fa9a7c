/*
 * Checks how colour tags in a log line are turned into terminal escape sequences or stripped,
 * depending on a flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(LogTest, ColourTagsBecomeTerminalColoursOrAreLeftOut) {
  // Each pair of hex digits becomes one decimal number: 00BFFF gives 0;191;255. A closing tag
  // becomes the reset sequence.
  struct Case {
    const char* line;
    const char* coloured;
    const char* plain;
  } const cases[] = {
      {"<color=#00BFFF>[Main] : Initialize Session</color>",
       "\x1b[38;2;0;191;255m[Main] : Initialize Session\x1b[0m", "[Main] : Initialize Session"},
      {"no tags at all", "no tags at all", "no tags at all"},
      {"<color=#ff1493>a</color> and <color=#FFD700>b</color>",
       "\x1b[38;2;255;20;147ma\x1b[0m and \x1b[38;2;255;215;0mb\x1b[0m", "a and b"},
      // Not a colour tag: kept as it is.
      {"<color=#GGGGGG>x", "<color=#GGGGGG>x", "<color=#GGGGGG>x"},
      {"<color=#12", "<color=#12", "<color=#12"},
  };
  for (const Case& c : cases) {
    // Malformed tags must come through unchanged in both modes.
    EXPECT_EQ(engine::Log::ForTerminal(c.line, true), c.coloured) << c.line;
    EXPECT_EQ(engine::Log::ForTerminal(c.line, false), c.plain) << c.line;
  }
}

}  // namespace
