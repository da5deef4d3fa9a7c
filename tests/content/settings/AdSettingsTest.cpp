/*
 * Checks how ad settings are read from JSON, and what is left when the reading fails.
 * LoadAdSettings takes a path and ParseAdSettings takes the text with a name to use in messages.
 * Trouble with the file as a whole gives back a full set of built-in values, while a bad field
 * costs only itself. Each test opens a LogCapture before the call, since the logged line is half
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SettingsFiles.h"
#include "content/AdSettingsLoader.h"
#include "content/AssetPaths.h"
#include "engine/core/Log.h"
#include "game/business/ZelAdSettings.h"

namespace settingstest {
namespace {

using game::ZelAdSettings;

// Expects the state of a default-constructed ZelAdSettings. The empty keys and the 60 seconds are
// spelled out instead of compared with builtIn, so a change to those defaults fails here too.
void ExpectBuiltIn(const ZelAdSettings& s) {
  const ZelAdSettings builtIn;
  EXPECT_TRUE(s.androidAdAppKey.empty());  // a key is never made up in code
  EXPECT_TRUE(s.iosAdAppKey.empty());
  EXPECT_FLOAT_EQ(s.firstLaunchNoAdDurationInSeconds, 60.0f);
  EXPECT_FLOAT_EQ(s.loadDelaySeconds, builtIn.loadDelaySeconds);
  EXPECT_FLOAT_EQ(s.fillRate, builtIn.fillRate);
  EXPECT_FLOAT_EQ(s.interstitialDurationSeconds, builtIn.interstitialDurationSeconds);
  EXPECT_FLOAT_EQ(s.closeButtonDelaySeconds, builtIn.closeButtonDelaySeconds);
}

TEST(AdSettingsTest, ShippedFileHoldsTheKeysAndTheFirstLaunchGrace) {
  engine::LogCapture log;
  const ZelAdSettings s = content::LoadAdSettings(content::AssetPath("ZelAdSettings.json"));
  // The streamed part is evaluated only when the check fails, which is when there is a line, so
  // front() isn't called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_FALSE(s.androidAdAppKey.empty());
  EXPECT_FALSE(s.iosAdAppKey.empty());
  EXPECT_FLOAT_EQ(s.firstLaunchNoAdDurationInSeconds, 60.0f);
  // A fill rate lies above 0 and goes up to 1 inclusive, and an interstitial must last some time,
  // but the two delays may be 0.
  EXPECT_GT(s.fillRate, 0.0f);
  EXPECT_LE(s.fillRate, 1.0f);
  EXPECT_GT(s.interstitialDurationSeconds, 0.0f);
  EXPECT_GE(s.loadDelaySeconds, 0.0f);
  EXPECT_GE(s.closeButtonDelaySeconds, 0.0f);
}

TEST(AdSettingsTest, MissingOrMalformedFileNamesTheFileAndFallsBack) {
  ScratchFolder folder;
  // 1e400 is beyond the largest double, about 1.8e308, so the parser refuses the whole text and
  // not just that field. In the last case the well-formed key in front of the number is lost as
  // well.
  const struct {
    const char* name;
    std::filesystem::path path;
    const char* logged;
  } kCases[] = {
      {"missing", folder.path() / "absent.json", ": the file is missing"},
      {"cut short", folder.Write("short.json", R"({"androidAdAppKey": "abc)"), ": not valid JSON"},
      {"a list", folder.Write("list.json", R"(["abc"])"), ": the top level must be a JSON object"},
      {"a number past any double", folder.Write("huge.json", R"({"fillRate": 1e400})"),
       ": not valid JSON"},
      {"a number below any double",
       folder.Write("tiny.json", R"({"androidAdAppKey": "abc", "loadDelaySeconds": -1e400})"),
       ": not valid JSON"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const ZelAdSettings s = content::LoadAdSettings(c.path);
    // The message begins with the full path, so a maintainer can tell which file was at fault.
    EXPECT_TRUE(log.Contains(c.path.string() + c.logged))
        << (log.lines().empty() ? std::string("nothing logged") : log.lines().front());
    ExpectBuiltIn(s);
  }
}

TEST(AdSettingsTest, BadFieldsKeepTheirBuiltInValues) {
  const ZelAdSettings builtIn;
  const struct {
    const char* name;
    const char* json;
    const char* logged;
    // Each check looks at the field that was refused, and some also look at a good neighbour,
    // which must survive.
    std::function<void(const ZelAdSettings&)> check;
  } kCases[] = {
      {"fill rate above one", R"({"androidAdAppKey": "k", "fillRate": 1.5})", "\"fillRate\" is 1.5",
       [&](const ZelAdSettings& s) {
         EXPECT_FLOAT_EQ(s.fillRate, builtIn.fillRate);
         // The key next to the refused fill rate is still taken.
         EXPECT_EQ(s.androidAdAppKey, "k");
       }},
      {"grace as text", R"({"androidAdAppKey": "k", "firstLaunchNoAdDurationInSeconds": "sixty"})",
       "\"firstLaunchNoAdDurationInSeconds\" must be a number",
       [](const ZelAdSettings& s) { EXPECT_FLOAT_EQ(s.firstLaunchNoAdDurationInSeconds, 60.0f); }},
      {"key as a number", R"({"androidAdAppKey": 42})", "\"androidAdAppKey\" must be a text",
       [](const ZelAdSettings& s) { EXPECT_TRUE(s.androidAdAppKey.empty()); }},
      {"empty key", R"({"androidAdAppKey": ""})", "\"androidAdAppKey\" is empty",
       [](const ZelAdSettings& s) { EXPECT_TRUE(s.androidAdAppKey.empty()); }},
      {"no load delay", R"({"androidAdAppKey": "k", "fillRate": 0.5})",
       "\"loadDelaySeconds\" is missing",
       [&](const ZelAdSettings& s) {
         EXPECT_FLOAT_EQ(s.loadDelaySeconds, builtIn.loadDelaySeconds);
         // 0.5 comes from the text, so a missing field doesn't send the others back to their
         // defaults.
         EXPECT_FLOAT_EQ(s.fillRate, 0.5f);
       }},
      {"interstitial of no length", R"({"androidAdAppKey": "k", "interstitialDurationSeconds": 0})",
       "\"interstitialDurationSeconds\" is 0",
       [&](const ZelAdSettings& s) {
         EXPECT_FLOAT_EQ(s.interstitialDurationSeconds, builtIn.interstitialDurationSeconds);
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const ZelAdSettings s = content::ParseAdSettings(c.json, "ads.json");
    // The texts leave out other fields too, and a missing field can log a line of its own, so this
    // searches for the expected line instead of counting lines.
    EXPECT_TRUE(log.Contains(std::string("ads.json: ") + c.logged))
        << (log.lines().empty() ? std::string("nothing logged") : log.lines().front());
    c.check(s);
  }
}

}  // namespace
}  // namespace settingstest
