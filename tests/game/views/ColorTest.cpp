/*
 * Checks how colours are read and chosen: hex text becomes channel values, the colour service
 * turns names and enum values into palette colours, and the material manager picks sky, fog and
 * nail paint by level. Both fixtures hold an engine as a member, so it exists before SetUp
 * initializes the services or adds the manager component. The tests then change the manager's
 * lists and switches directly and read back what it picks.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameServices.h"
#include "game/core/ServiceLocator.h"
#include "game/services/RandomService.h"
#include "game/views/ColorService.h"
#include "game/views/MaterialManager.h"
#include "game/views/Util.h"
#include "support/GameEngine.h"

namespace {

using engine::Color;
using game::ColorService;
using game::ColorType;
using game::Util;

// One step of a byte channel is 1/255, about 0.0039, so this tolerance forgives expected values
// rounded to four decimals but still catches a channel that is off by one.
void ExpectColor(const Color& c, float r, float g, float b, float a = 1.0f) {
  EXPECT_NEAR(c.r, r, 1e-4f);
  EXPECT_NEAR(c.g, g, 1e-4f);
  EXPECT_NEAR(c.b, b, 1e-4f);
  EXPECT_NEAR(c.a, a, 1e-4f);
}

TEST(HexToColorTest, ReadsThreeBytesInEitherCase) {
  // F4 is 244, and 244 / 255 = 0.9569; 43 is 67, giving 0.2627; 36 is 54, giving 0.2118.
  ExpectColor(Util::HexToColor("F44336"), 0.9569f, 0.2627f, 0.2118f);
  ExpectColor(Util::HexToColor("f44336"), 0.9569f, 0.2627f, 0.2118f);
  ExpectColor(Util::HexToColor("66BB6A"), 0.4f, 0.7333f, 0.4157f);
  ExpectColor(Util::HexToColor("66bb6aFF99"), 0.4f, 0.7333f, 0.4157f);  // extra characters ignored
  ExpectColor(Util::HexToColor("000000"), 0, 0, 0);
}

class ColorServiceTest : public testing::Test {
 protected:
  void SetUp() override { game::GameServices::Initialize(); }
  ColorService& colors() { return game::ServiceLocator::GetService<ColorService>(); }
  testing_support::GameEngine engine_;
};

TEST_F(ColorServiceTest, NamedColoursAndMagentaForTheRest) {
  ExpectColor(colors().GetColor("Red"), 0.9569f, 0.2627f, 0.2118f);
  ExpectColor(colors().GetColor(ColorType::Blue), 33 / 255.0f, 150 / 255.0f, 243 / 255.0f);
  // White is not a palette entry, so it gets the magenta fallback and not white. None is spelled
  // "White" too and ends at the same colour.
  ExpectColor(colors().GetColor("White"), 1, 0, 1);
  ExpectColor(colors().GetColor(ColorType::None), 1, 0, 1);
  ExpectColor(colors().GetColor(ColorType::White), 1, 0, 1);
  EXPECT_EQ(ColorService::ColorTypeToString(ColorType::None), "White");
}

TEST_F(ColorServiceTest, RandomColoursComeFromThePaletteEvenly) {
  game::ServiceLocator::GetService<game::RandomService>().ChangeSeed(5);
  std::map<std::string, int> seen;
  for (int i = 0; i < 7000; ++i) {
    const Color c = colors().GetRandomColor();
    bool found = false;
    for (const auto& [name, hex] : colors().colorDict()) {
      // The comparison is exact, so a drawn colour must be the very result of converting a palette
      // entry, not one close to it.
      if (Util::HexToColor(hex) == c) {
        ++seen[name];
        found = true;
      }
    }
    EXPECT_TRUE(found);
  }
  ASSERT_EQ(seen.size(), 7u);
  // 7000 draws over seven colours average 1000 each with a standard deviation of about 29, so 130
  // leaves more than four deviations of room.
  for (const auto& [name, n] : seen) EXPECT_NEAR(n, 1000, 130) << name;
}

class MaterialManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    manager_ = engine::GameObject::Create("MaterialManager")->AddComponent<game::MaterialManager>();
    // Five entries make index 3 valid for the forced-red case, and each colour carries its index
    // in one channel, so entries can be told apart.
    for (int i = 0; i < 5; ++i) {
      manager_->skyboxMaterials.push_back(
          engine::Material::Make({.name = "sky" + std::to_string(i)}));
      manager_->fogColors.push_back(Color(0.1f * static_cast<float>(i), 0, 0, 1));
      manager_->nailPaintColors.push_back(Color(0, 0.1f * static_cast<float>(i), 0, 1));
    }
  }
  testing_support::GameEngine engine_;
  game::MaterialManager* manager_ = nullptr;
};

TEST_F(MaterialManagerTest, SkyAndFogRotateEveryFourLevels) {
  EXPECT_EQ(game::MaterialManager::Instance(), manager_);
  // With three entries the rotation wraps within the cases: the index is (level - 1) / 4 % 3, so
  // level 12 gives 2, level 13 gives 0 and level 17 gives 1.
  manager_->skyboxMaterials.resize(3);
  manager_->fogColors.resize(3);
  struct Case {
    int level, index;
  } cases[] = {{1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {12, 2}, {13, 0}, {16, 0}, {17, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(manager_->GetSkybox(c.level),
              manager_->skyboxMaterials[static_cast<std::size_t>(c.index)]);
    EXPECT_EQ(manager_->GetFogColor(c.level),
              manager_->fogColors[static_cast<std::size_t>(c.index)]);
  }
  // A frequency of zero must not end in a division by zero; the first sky is used whatever the
  // level.
  manager_->rotationFrequency = 0;
  EXPECT_EQ(manager_->GetSkybox(50), manager_->skyboxMaterials[0]);
}

TEST_F(MaterialManagerTest, ForceRedAndTheFirstLevelUseFixedEntries) {
  EXPECT_EQ(manager_->GetRandomNailPaintColor(1), manager_->nailPaintColors[0]);
  manager_->forceRed = true;
  // Level 9 would rotate to index 2 without the switch, so it shows that the fixed entries win
  // over the rotation.
  for (int level : {1, 2, 9, 40}) {
    EXPECT_EQ(manager_->GetSkybox(level), manager_->skyboxMaterials[3]);
    EXPECT_EQ(manager_->GetFogColor(level), manager_->fogColors[3]);
    EXPECT_EQ(manager_->GetRandomNailPaintColor(level), manager_->nailPaintColors[0]);
  }
}

TEST_F(MaterialManagerTest, LaterLevelsDrawAFreshColourEachTime) {
  std::map<float, int> seen;
  for (int i = 0; i < 500; ++i) ++seen[manager_->GetRandomNailPaintColor(2).g];
  EXPECT_EQ(seen.size(), 5u);  // every entry comes up, so the same level can differ
}

}  // namespace
