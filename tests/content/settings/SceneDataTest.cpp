/*
 * Checks that the scene's look (skies, fog, polish colours, rotation frequency and forceRed) is
 * read from JSON, and that whatever can't be used is replaced from DefaultSceneData. The file
 * tests go through LoadSceneData and the field tests through ParseSceneData, with a LogCapture
 * opened first to catch the complaint. ExpectSameLook is the shared yardstick for a full fallback.
 * The last two tests cover the ends of the path: ApplyTo handing the data to a MaterialManager,
 * and the environment variable that moves the assets folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "SettingsFiles.h"
#include "content/AssetPaths.h"
#include "content/SceneData.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/views/MaterialManager.h"
#include "support/GameEngine.h"

namespace settingstest {
namespace {

using content::SceneData;

// The tolerance absorbs float rounding yet is far below one step of an eight-bit channel, 1/255 or
// about 0.004, so colours one step apart still differ.
void ExpectColor(const engine::Color& a, const engine::Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-6f);
  EXPECT_NEAR(a.g, b.g, 1e-6f);
  EXPECT_NEAR(a.b, b.b, 1e-6f);
  EXPECT_NEAR(a.a, b.a, 1e-6f);
}

// Materials are compared by name and gradient, not by pointer, because two loads may hold separate
// objects with the same look.
void ExpectSameLook(const SceneData& a, const SceneData& b) {
  // The sizes are asserted because the loop indexes both lists. A failed ASSERT here leaves this
  // helper only, and the calling test goes on.
  ASSERT_EQ(a.skyboxMaterials.size(), b.skyboxMaterials.size());
  for (std::size_t i = 0; i < a.skyboxMaterials.size(); ++i) {
    SCOPED_TRACE("sky " + std::to_string(i));
    const engine::Material& x = *a.skyboxMaterials[i];
    const engine::Material& y = *b.skyboxMaterials[i];
    EXPECT_EQ(x.kind(), engine::MaterialKind::Sky);
    EXPECT_EQ(x.name(), y.name());
    ExpectColor(x.skyGradient().top, y.skyGradient().top);
    ExpectColor(x.skyGradient().horizon, y.skyGradient().horizon);
    ExpectColor(x.skyGradient().bottom, y.skyGradient().bottom);
  }
  ASSERT_EQ(a.fogColors.size(), b.fogColors.size());
  for (std::size_t i = 0; i < a.fogColors.size(); ++i) ExpectColor(a.fogColors[i], b.fogColors[i]);
  ASSERT_EQ(a.nailPaintColors.size(), b.nailPaintColors.size());
  for (std::size_t i = 0; i < a.nailPaintColors.size(); ++i) {
    ExpectColor(a.nailPaintColors[i], b.nailPaintColors[i]);
  }
  EXPECT_EQ(a.rotationFrequency, b.rotationFrequency);
  EXPECT_EQ(a.forceRed, b.forceRed);
}

TEST(SceneDataTest, ShippedFileHoldsTheBuiltInLook) {
  engine::LogCapture log;
  const SceneData data = content::LoadSceneData(content::AssetPath("scene.json"));
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_GE(data.skyboxMaterials.size(), 4u);  // forceRed uses the fourth
  // Fog colours pair up with skies by index, so the two lists must be equally long.
  EXPECT_EQ(data.fogColors.size(), data.skyboxMaterials.size());
  EXPECT_EQ(data.nailPaintColors.size(), 6u);
  EXPECT_EQ(data.rotationFrequency, 4);
  EXPECT_FALSE(data.forceRed);
  // The shipped file and the built-in look must stay in step: changing a colour in one means
  // changing it in the other.
  ExpectSameLook(data, content::DefaultSceneData());
}

TEST(SceneDataTest, MissingFileFallsBackToTheBuiltInLook) {
  ScratchFolder folder;
  const auto path = folder.path() / "nothing-here.json";
  engine::LogCapture log;
  const SceneData data = content::LoadSceneData(path);
  EXPECT_TRUE(log.Contains(path.string() + ": the file is missing"));
  ExpectSameLook(data, content::DefaultSceneData());
}

TEST(SceneDataTest, MalformedFileNamesTheFileAndFallsBack) {
  ScratchFolder folder;
  // The text breaks off inside the first sky, so there is no complete JSON value to salvage.
  const auto path = folder.Write("scene.json", "{ \"skies\": [ {\"top\": \"#FFFFFF\" ");
  engine::LogCapture log;
  const SceneData data = content::LoadSceneData(path);
  EXPECT_TRUE(log.Contains(path.string() + ": not valid JSON"));
  ExpectSameLook(data, content::DefaultSceneData());
}

// A field that is wrong or missing costs that field only: it keeps its built-in value, and
// the line names the file and the field.
TEST(SceneDataTest, BadFieldsKeepTheirBuiltInValues) {
  const std::string sky =
      R"({"top": "#000000", "horizon": "#111111", "bottom": "#222222", "fog": "#333333"})";
  // Three skies, two polishes and a frequency of 2 all differ from the built-in look (at least
  // four, six and 4), so the checks can tell a value that was read from one that fell back.
  const std::string skies3 = "[" + sky + "," + sky + "," + sky + "]";
  const std::string polishes = R"(["#102030", "#405060"])";
  // Builds a settings text from raw JSON pieces, and an empty piece leaves its field out
  // altogether. The pieces aren't quoted or checked, which lets the cases put in wrong types.
  const auto file = [&](const std::string& skies, const std::string& nails, const std::string& freq,
                        const std::string& red) {
    std::string text = "{";
    if (!skies.empty()) text += "\"skies\": " + skies + ",";
    if (!nails.empty()) text += "\"nailPaintColors\": " + nails + ",";
    if (!freq.empty()) text += "\"rotationFrequency\": " + freq + ",";
    if (!red.empty()) text += "\"forceRed\": " + red + ",";
    // Each field ends in a comma, and the last one becomes the closing brace. This needs at least
    // one field, or the opening brace itself would be overwritten.
    text.back() = '}';
    return text;
  };
  const SceneData builtIn = content::DefaultSceneData();
  // A null logged means the text must load without a single line. The two forceRed cases near the
  // end show that the flag is judged against the skies finally used: three skies from the text
  // refuse it, but with the skies left out the built-in ones supply the fourth and it stands.
  const struct {
    const char* name;
    std::string json;
    const char* logged;
    std::function<void(const SceneData&)> check;
  } kCases[] = {
      {"all fine", file(skies3, polishes, "2", "false"), nullptr,
       [](const SceneData& d) {
         EXPECT_EQ(d.skyboxMaterials.size(), 3u);
         // 0x33 is 51, and 51 / 255 is 0.2. The alpha is 1, as the text gives only three channels.
         ExpectColor(d.fogColors[2], {0.2f, 0.2f, 0.2f, 1});
         ExpectColor(d.nailPaintColors[1], {0x40 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 1});
         EXPECT_EQ(d.rotationFrequency, 2);
       }},
      {"skies not a list", file("{}", polishes, "2", "false"), "\"skies\" must be a list",
       [&](const SceneData& d) {
         EXPECT_EQ(d.skyboxMaterials.size(), builtIn.skyboxMaterials.size());
         EXPECT_EQ(d.rotationFrequency, 2);  // the rest of the file still counts
         EXPECT_EQ(d.nailPaintColors.size(), 2u);
       }},
      {"a sky colour garbled",
       file("[" + sky +
                R"(, {"top": "#12", "horizon": "#111111", "bottom": "#222222", "fog": "#333333"}])",
            polishes, "2", "false"),
       "\"skies\"[1]: \"top\" must be a colour",
       [&](const SceneData& d) {
         // The first sky in the text is fine, yet the whole list is replaced: one garbled entry
         // costs the list, not just its own place, which keeps skies and fog paired.
         EXPECT_EQ(d.skyboxMaterials.size(), builtIn.skyboxMaterials.size());
       }},
      {"a sky without fog",
       file(R"([{"top": "#000000", "horizon": "#111111", "bottom": "#222222"}])", polishes, "2",
            "false"),
       "\"fog\" is missing",
       [&](const SceneData& d) { EXPECT_EQ(d.fogColors.size(), builtIn.fogColors.size()); }},
      {"a polish that is a number", file(skies3, R"(["#102030", 7])", "2", "false"),
       "\"nailPaintColors\"[1] must be a colour",
       [&](const SceneData& d) {
         // The same holds for polishes: the good first colour is dropped together with the bad
         // second one.
         EXPECT_EQ(d.nailPaintColors.size(), builtIn.nailPaintColors.size());
       }},
      {"no polishes", file(skies3, "[]", "2", "false"), "\"nailPaintColors\" must be a list",
       [&](const SceneData& d) {
         // An empty list is refused like a wrong type, so there is always a polish to choose from.
         EXPECT_EQ(d.nailPaintColors.size(), builtIn.nailPaintColors.size());
       }},
      {"negative frequency", file(skies3, polishes, "-1", "false"), "\"rotationFrequency\" is -1",
       [](const SceneData& d) { EXPECT_EQ(d.rotationFrequency, 4); }},
      {"fractional frequency", file(skies3, polishes, "2.5", "false"),
       "\"rotationFrequency\" must be a whole number",
       [](const SceneData& d) { EXPECT_EQ(d.rotationFrequency, 4); }},
      {"frequency missing", file(skies3, polishes, "", "false"), "\"rotationFrequency\" is missing",
       [](const SceneData& d) { EXPECT_EQ(d.rotationFrequency, 4); }},
      {"forceRed a text", file(skies3, polishes, "2", "\"yes\""),
       "\"forceRed\" must be true or false", [](const SceneData& d) { EXPECT_FALSE(d.forceRed); }},
      {"forceRed with three skies", file(skies3, polishes, "2", "true"),
       "\"forceRed\" needs at least four skies",
       [](const SceneData& d) { EXPECT_FALSE(d.forceRed); }},
      {"forceRed with the built-in skies", file("", polishes, "2", "true"), "\"skies\" is missing",
       [](const SceneData& d) { EXPECT_TRUE(d.forceRed); }},
      {"top level a list", "[1, 2]", "the top level must be a JSON object",
       [&](const SceneData& d) { ExpectSameLook(d, builtIn); }},
      {"a number past any double", file(skies3, polishes, "1e400", "false"), "not valid JSON",
       [&](const SceneData& d) { ExpectSameLook(d, builtIn); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    // The name is used for messages only; no such file is opened.
    const SceneData data = content::ParseSceneData(c.json, "look.json");
    if (c.logged == nullptr) {
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    } else {
      EXPECT_TRUE(log.Contains(std::string("look.json")) && log.Contains(c.logged))
          << (log.lines().empty() ? std::string("nothing logged") : log.lines().front());
    }
    c.check(data);
  }
}

TEST(SceneDataTest, ApplyToHandsTheLookToTheMaterialManager) {
  testing_support::GameEngine engine;
  auto* manager =
      engine::GameObject::Create("MaterialManager")->AddComponent<game::MaterialManager>();
  SceneData data = content::DefaultSceneData();
  // Both values differ from the built-in 4 and false, so the checks below can't be met by values
  // taken from the built-in look.
  data.rotationFrequency = 2;
  data.forceRed = true;
  data.ApplyTo(*manager);
  // The elements are pointers, so this asks for the very same material objects, not equal copies.
  EXPECT_EQ(manager->skyboxMaterials, data.skyboxMaterials);
  EXPECT_EQ(manager->fogColors, data.fogColors);
  EXPECT_EQ(manager->nailPaintColors, data.nailPaintColors);
  EXPECT_EQ(manager->rotationFrequency, 2);
  EXPECT_TRUE(manager->forceRed);
}

TEST(AssetPathsTest, EnvironmentMovesTheAssetsFolder) {
  // Whatever the environment of the test run says, restored at the end.
  const char* outer = std::getenv("GLOSSHOP_ASSETS");
  // The value is copied because a later setenv or unsetenv may invalidate the pointer that getenv
  // returned.
  const std::string saved = outer != nullptr ? outer : "";
  // Clears any outer setting so that the next call shows the built-in folder.
  unsetenv("GLOSSHOP_ASSETS");

  const auto builtIn = content::AssetsDir();
  EXPECT_TRUE(std::filesystem::exists(builtIn / "scene.json"));
  EXPECT_TRUE(std::filesystem::exists(builtIn / "ZelAdSettings.json"));
  ScratchFolder folder;
  ASSERT_EQ(setenv("GLOSSHOP_ASSETS", folder.path().c_str(), 1), 0);
  // AssetsDir was already called above with another answer, so it must read the variable on each
  // call. Caching the first result would break this.
  EXPECT_EQ(content::AssetsDir(), folder.path());
  EXPECT_EQ(content::AssetPath("scene.json"), folder.path() / "scene.json");
  ASSERT_EQ(setenv("GLOSSHOP_ASSETS", "", 1), 0);  // set but empty: not a folder
  EXPECT_EQ(content::AssetsDir(), builtIn);

  // The old pointer is only tested for null here; the text comes from the copy. Null means the
  // variable wasn't set, so it is removed again instead of being left set to an empty text.
  if (outer != nullptr) {
    setenv("GLOSSHOP_ASSETS", saved.c_str(), 1);
  } else {
    unsetenv("GLOSSHOP_ASSETS");
  }
}

}  // namespace
}  // namespace settingstest
