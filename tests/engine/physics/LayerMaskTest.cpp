/*
 * Checks the translation between layer names, layer numbers and bit masks. Names map to numbers
 * and back, GetMask turns names into one bit each, and Contains reads a bit again. Unknown names
 * and numbers outside 0 to 31 must give a harmless answer, not a wrong bit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

namespace {

using engine::LayerMask;

TEST(LayerMaskTest, NamedLayersMapBothWays) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                        {"UI", 5},      {"Paintboard", 8},    {"PlatformBlock", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
  }
}

TEST(LayerMaskTest, UnknownNamesAndUnnamedLayers) {
  // Matching is exact: a different case or a trailing space makes a name unknown.
  for (const char* name : {"", "paintboard", "Paintboard ", "Nothing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LayerMask::NameToLayer(name), -1);
  }
  // Covers unnamed layers between and after the named ones, and numbers just outside the 32 bits.
  for (int layer : {3, 6, 7, 10, 31, -1, 32, 1000}) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(LayerMask::LayerToName(layer), "");
  }
}

TEST(LayerMaskTest, GetMaskSetsOneBitPerNamedLayer) {
  EXPECT_EQ(LayerMask::GetMask("Paintboard"), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask("Paintboard", "PlatformBlock"), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask(std::string("Default"), std::string_view("UI")), 1 | (1 << 5));
  // Bits are joined, not added: adding would give 512, which is layer 9.
  EXPECT_EQ(LayerMask::GetMask("Paintboard", "Paintboard"), 1 << 8);
}

TEST(LayerMaskTest, GetMaskWarnsAboutUnknownNamesAndSkipsThem) {
  engine::LogCapture log;
  // An unknown name maps to -1, which is no valid shift, so it must be left out while the other
  // name still counts.
  EXPECT_EQ(LayerMask::GetMask("Paintbord", "PlatformBlock"), 1 << 9);
  EXPECT_TRUE(log.Contains("Paintbord"));
}

TEST(LayerMaskTest, ContainsReadsTheLayerBit) {
  const int mask = LayerMask::GetMask("Paintboard", "PlatformBlock");
  EXPECT_TRUE(LayerMask::Contains(mask, 8));
  EXPECT_TRUE(LayerMask::Contains(mask, 9));
  EXPECT_FALSE(LayerMask::Contains(mask, 0));
  // Layer 31 is the sign bit of the int mask, and must read as set like the others.
  EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, 32));
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, -1));
  // Layer 2 is "Ignore Raycast", which the default mask leaves out.
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kDefaultRaycastLayers, 2));
}

}  // namespace
