#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/PrefsDump.h"

namespace {

TEST(PrefsDumpTest, BytesThatAreNotUtf8AreShownEscapedAndTheRestAsIs) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x92\x85", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x92\x85"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xFF", "\\xFF"},
      {"\x80x", "\\x80x"},                           // a continuation byte alone
      {"\xC3", "\\xC3"},                             // a lead byte at the end
      {"\xC3(", "\\xC3("},                           // a lead byte without its continuation
      {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong slash
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},           // overlong in three bytes
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xF0\x9F\x92", "\\xF0\\x9F\\x92"},           // a four-byte sequence cut short
      // Backslashes that could read as a shown byte are doubled, and no others.
      {"\\xFF", "\\\\xFF"},                                          // the four characters
      {"\\\xFF", "\\\\\\xFF"},                                       // a backslash, then the byte
      {"\\\\x", "\\\\\\\\x"},                                        // two backslashes before an x
      {"{\"name\":\"a\\\"b\\\\n\"}", "{\"name\":\"a\\\"b\\\\n\"}"},  // JSON's own escapes
  };
  for (const Case& c : cases) {
    bool changed = false;
    EXPECT_EQ(app::ShowAsUtf8(c.bytes, changed), c.shown);
    EXPECT_EQ(changed, c.shown != c.bytes);
  }
}

TEST(PrefsDumpTest, EveryKindOfEntryPrintsAsValidJson) {
  // The text entry is itself broken JSON, which must come back as a plain string; one entry has a
  // bad byte in both key and value.
  const engine::PrefsEntries entries = {
      {"int", 7},
      {"float", 0.5f},
      {"text", std::string("{\"Level\":9")},
      {"bad\xFFkey", std::string("bad \xC3 text")},
      {"big", std::int64_t{1} << 40},
      {"double", 0.1},
      {"null", nullptr},
  };
  std::vector<std::string> escaped;
  const std::string text = app::PrefsToJson(entries, &escaped);
  // With exceptions off, a parse error gives a discarded value, which the next line can report
  // together with the text.
  const nlohmann::json printed = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(printed.is_discarded()) << text;
  EXPECT_EQ(printed["int"], 7);
  EXPECT_EQ(printed["float"], 0.5);
  EXPECT_EQ(printed["text"], "{\"Level\":9");
  EXPECT_EQ(printed["bad\\xFFkey"], "bad \\xC3 text");
  EXPECT_EQ(printed["big"], std::int64_t{1} << 40);
  EXPECT_EQ(printed["double"], 0.1);
  EXPECT_TRUE(printed["null"].is_null());
  // The entry is listed once, under its escaped key, though its value was escaped too.
  EXPECT_EQ(escaped, std::vector<std::string>{"bad\\xFFkey"});
}

// Every entry is a member of its own: keys that differ print differently, and a real that JSON
// has no number for reads as neither a stored null nor a stored text.
TEST(PrefsDumpTest, DifferentEntriesPrintAsDifferentMembers) {
  const float infinity = std::numeric_limits<float>::infinity();
  const engine::PrefsEntries entries = {
      {"\xFF", 1},
      {"\\xFF", 2},
      {"\\\xFF", 3},
      {"\\\\xFF", 4},
      {"inf", infinity},
      {"minusInf", -std::numeric_limits<double>::infinity()},
      {"nan", std::numeric_limits<double>::quiet_NaN()},
      {"floatNan", std::numeric_limits<float>::quiet_NaN()},
      {"null", nullptr},
      {"text", std::string("Infinity")},
  };
  std::vector<std::string> escaped;
  std::vector<std::string> notNumbers;
  const std::string text = app::PrefsToJson(entries, &escaped, &notNumbers);
  const nlohmann::json printed = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(printed.is_object()) << text;
  EXPECT_EQ(printed.size(), entries.size()) << text;
  EXPECT_EQ(printed["\\xFF"], 1);
  EXPECT_EQ(printed["\\\\xFF"], 2);
  EXPECT_EQ(printed["\\\\\\xFF"], 3);
  EXPECT_EQ(printed["\\\\\\\\xFF"], 4);
  EXPECT_EQ(printed["inf"], nlohmann::json({{"real", "Infinity"}}));
  EXPECT_EQ(printed["minusInf"], nlohmann::json({{"real", "-Infinity"}}));
  EXPECT_EQ(printed["nan"], nlohmann::json({{"real", "NaN"}}));
  EXPECT_EQ(printed["floatNan"], nlohmann::json({{"real", "NaN"}}));
  EXPECT_TRUE(printed["null"].is_null());
  EXPECT_EQ(printed["text"], "Infinity");
  EXPECT_EQ(escaped.size(), 4u);
  EXPECT_EQ(notNumbers, (std::vector<std::string>{"floatNan", "inf", "minusInf", "nan"}));
}

}  // namespace
