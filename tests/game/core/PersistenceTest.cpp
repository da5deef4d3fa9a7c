/*
 * Checks that Persistence stores values as JSON text in the engine's preferences and reads them
 * back by the type asked for. The engine runs on in-memory entries shared with the fixture, so a
 * test can compare what Persistence returns with what has reached the device. A read that finds no
 * entry, the wrong kind of value or a number out of range gives the caller's initial value; apart
 * from the missing entry, which is silent, such reads are expected to log a line. The last tests
 * cover the edges of the int and float ranges.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Persistence.h"
#include "support/GameEngine.h"
#include "support/MemoryPrefs.h"

namespace {

using game::Persistence;

// An engine on memory preferences whose saved entries the test can look at.
class PersistenceTest : public testing::Test {
 protected:
  // The text saved to the device under `key`, or "<none>".
  std::string Saved(const std::string& key) const {
    auto it = saved_->find(key);
    if (it == saved_->end()) return "<none>";
    // An entry may hold something other than text, in which case get_if gives null.
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : "<not text>";
  }

  // Must stay above engine_, whose options are built from this pointer. Both share the same map,
  // which is how Saved sees what was flushed.
  std::shared_ptr<engine::PrefsEntries> saved_ = std::make_shared<engine::PrefsEntries>();
  testing_support::GameEngine engine_{testing_support::MemoryPrefsOptions(saved_)};
  Persistence persistence_;
};

TEST_F(PersistenceTest, ValuesAreStoredAsTheirJsonText) {
  // The last argument asks for the value to be flushed to the device at once.
  persistence_.Set("music_muted", true, true);
  persistence_.Set("effects_muted", false, true);
  persistence_.Set("levelAttempts1", 12, true);
  persistence_.Set("negative", -7, true);
  persistence_.Set("volume", 0.1f, true);
  persistence_.Set("nickname", std::string("Zoë \"Z\""), true);

  EXPECT_EQ(engine::Prefs::GetString("music_muted"), "true");
  EXPECT_EQ(engine::Prefs::GetString("effects_muted"), "false");
  EXPECT_EQ(engine::Prefs::GetString("levelAttempts1"), "12");
  EXPECT_EQ(engine::Prefs::GetString("negative"), "-7");
  // A float is written in its shortest text that reads back the same, so 0.1f gives 0.1 and not a
  // long run of digits.
  EXPECT_EQ(engine::Prefs::GetString("volume"), "0.1");
  EXPECT_EQ(engine::Prefs::GetString("nickname"), "\"Zoë \\\"Z\\\"\"");

  // The initial values differ from the stored ones, so a read that fell back to them would fail
  // here.
  EXPECT_TRUE(persistence_.Get<bool>("music_muted", false));
  EXPECT_FALSE(persistence_.Get<bool>("effects_muted", true));
  EXPECT_EQ(persistence_.Get<int>("levelAttempts1", 0), 12);
  EXPECT_EQ(persistence_.Get<int>("negative", 0), -7);
  EXPECT_EQ(persistence_.Get<float>("volume", 0.0f), 0.1f);
  EXPECT_EQ(persistence_.Get<std::string>("nickname", ""), "Zoë \"Z\"");
}

TEST_F(PersistenceTest, AFlushedSetReachesTheDeviceAtOnce) {
  persistence_.Set("levelAttempts1", 1, true);
  EXPECT_EQ(Saved("levelAttempts1"), "1");

  // Without the flush the device keeps the old 1, while Get already sees the new 2.
  persistence_.Set("levelAttempts1", 2, false);
  EXPECT_EQ(Saved("levelAttempts1"), "1");
  EXPECT_EQ(persistence_.Get<int>("levelAttempts1", 0), 2);
}

TEST_F(PersistenceTest, AMissingKeyGivesTheInitialValueQuietly) {
  engine::LogCapture capture;
  EXPECT_FALSE(persistence_.Has("levelAttempts1"));
  EXPECT_EQ(persistence_.Get<int>("levelAttempts1", 0), 0);
  EXPECT_TRUE(persistence_.Get<bool>("music_muted", true));
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PersistenceTest, AStoredTextThatIsNotTheAskedKindGivesTheInitialValueAndALogLine) {
  struct Case {
    const char* stored;
    bool asBool;  // read as bool, else as int
  };
  // Decoding is strict: no fraction, quoted number, list or value beyond the int range is read as
  // an int, and neither 1 nor a quoted true is read as a bool.
  const Case cases[] = {
      {"abc", false},          {"", false},      {"1.5", false},
      {"true", false},         {"\"7\"", false}, {"99999999999", false},
      {"-99999999999", false}, {"[1]", false},   {"1", true},
      {"\"true\"", true},      {"yes", true},    {"null", true},
  };
  for (const Case& c : cases) {
    engine::Prefs::SetString("value", c.stored);
    engine::LogCapture capture;
    if (c.asBool) {
      // Read with both initial values, because with only one a wrongly decoded value could happen
      // to match it.
      EXPECT_TRUE(persistence_.Get<bool>("value", true)) << c.stored;
      EXPECT_FALSE(persistence_.Get<bool>("value", false)) << c.stored;
    } else {
      EXPECT_EQ(persistence_.Get<int>("value", 42), 42) << c.stored;
    }
    EXPECT_TRUE(capture.Contains("\"value\"")) << "no log line for " << c.stored;
    // A failed read must leave the entry alone and not write the initial value over it.
    EXPECT_EQ(engine::Prefs::GetString("value"), c.stored) << "the stored text was changed";
  }
}

TEST_F(PersistenceTest, AnEntryThatHoldsANumberInsteadOfTextGivesTheInitialValue) {
  // Written directly as an integer entry, past Persistence. The read must give 0, not convert the
  // 3.
  engine::Prefs::SetInt("levelAttempts1", 3);
  engine::LogCapture capture;
  EXPECT_EQ(persistence_.Get<int>("levelAttempts1", 0), 0);
  EXPECT_TRUE(capture.Contains("levelAttempts1"));
}

TEST_F(PersistenceTest, DecimalIntegersAtTheEdgesOfTheRangeDecode) {
  engine::Prefs::SetString("big", "2147483647");
  engine::Prefs::SetString("small", "-2147483648");
  EXPECT_EQ(persistence_.Get<int>("big", 0), 2147483647);
  // The smallest int is written as a subtraction because 2147483648 without its sign does not fit
  // an int.
  EXPECT_EQ(persistence_.Get<int>("small", 0), -2147483647 - 1);
}

// Read as a signed number, 2^64 - 1 would wrap round to -1, which is in range.
TEST_F(PersistenceTest, AnIntegerNearTwoToTheSixtyFourDoesNotWrapRound) {
  engine::Prefs::SetString("huge", "18446744073709551615");
  // 42 shows that the text was refused; -1 would mean that it had wrapped.
  EXPECT_EQ(persistence_.Get<int>("huge", 42), 42);
}

// Floats at the edges of their range read back as what was stored: the largest float is
// written as its shortest text, which lies a little above it.
TEST_F(PersistenceTest, FloatsAtTheEdgesOfTheRangeReadBackAsStored) {
  const float largest = std::numeric_limits<float>::max();
  const float values[] = {largest,
                          -largest,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          0.1f,
                          -0.0f};
  for (const float value : values) {
    persistence_.Set<float>("edge", value, false);
    // None of the values equals the initial 1.0f, so a failed read cannot pass. -0.0f compares
    // equal to 0.0f, so its sign is not checked.
    EXPECT_EQ(persistence_.Get<float>("edge", 1.0f), value) << engine::Prefs::GetString("edge");
  }
  // A number is judged after rounding to float. The limit lies half a step above the largest
  // float, at about 3.402823568e38: 3.4028235e38 is below it and still reads as the largest float,
  // while 3.40282357e38 is above it and is refused.
  struct Case {
    const char* stored;
    float read;  // 42: not a float
  } cases[] = {
      {"3.4028234e38", largest},   // rounds to the largest float
      {"3.4028235e+38", largest},  // the largest float's own text
      {"3.40282357e38", 42},       // rounds to infinity
      {"1e39", 42},
      {"-1e39", 42},
  };
  for (const Case& c : cases) {
    engine::Prefs::SetString("edge", c.stored);
    EXPECT_EQ(persistence_.Get<float>("edge", 42.0f), c.read) << c.stored;
  }
}

}  // namespace
