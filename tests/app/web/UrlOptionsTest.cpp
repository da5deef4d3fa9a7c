// The page's address as the game's options: the command line's checks, bad parts reported and
// left out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UrlOptions.h"
#include "app/web/ConsoleRunReport.h"

namespace {

using app::ParseUrlQuery;
using app::UrlOptions;

TEST(UrlOptionsTest, TheIssuesExampleSetsEveryOption) {
  // Here `fixed` and `trace` land on UrlOptions itself, the other names in its nested `options`. A
  // bare name such as `autoplay` turns its switch on.
  const UrlOptions url =
      ParseUrlQuery("?seed=7&level=3&autoplay&levels=2&fixed&hands&press-mode&no-ads&trace");
  EXPECT_TRUE(url.problems.empty());
  EXPECT_EQ(url.options.seed, 7u);
  EXPECT_EQ(url.options.level, 3);
  EXPECT_EQ(url.options.levels, 2);
  EXPECT_TRUE(url.options.autoplay);
  EXPECT_TRUE(url.options.hands);
  EXPECT_TRUE(url.options.pressMode);
  EXPECT_TRUE(url.options.noAds);
  EXPECT_TRUE(url.fixedStep);
  EXPECT_TRUE(url.trace);
}

TEST(UrlOptionsTest, NothingAskedIsTheCommandLinesDefaults) {
  // Empty parts are passed over: "?&&" holds nothing but separators, and none of it is reported as
  // an unknown option.
  for (const char* query : {"", "?", "?&&"}) {
    const UrlOptions url = ParseUrlQuery(query);
    EXPECT_TRUE(url.problems.empty()) << query;
    EXPECT_FALSE(url.options.autoplay);
    // Seed 0 is a legal value, so "not given" needs an empty optional; levels start at 1, which
    // leaves -1 free to mean the same.
    EXPECT_FALSE(url.options.seed.has_value());
    EXPECT_EQ(url.options.levels, -1);
    EXPECT_EQ(url.options.frames, -1);
    EXPECT_FALSE(url.fixedStep);
    EXPECT_FALSE(url.trace);
  }
}

TEST(UrlOptionsTest, BadPartsAreReportedAndLeftOutWhileTheRestApplies) {
  struct Case {
    const char* query;
    const char* problem;  // a piece of the one line reported
  };
  // Each query has exactly one bad part beside a good `autoplay`, and the last puts the good part
  // first, so a bad part stops neither what follows nor what came before. The seed's upper limit
  // is the largest 32-bit unsigned number, which 99999999999 exceeds.
  const Case cases[] = {
      {"seed=-1&autoplay", "seed: must be 0 or more, not -1"},
      {"seed=abc&autoplay", "must be a whole number, not 'abc'"},
      {"seed=99999999999&autoplay", "must be at most 4294967295"},
      {"levels=0&autoplay", "levels: must be 1 or more"},
      {"aim-offset=1e99&autoplay", "aim-offset: must be a number between"},
      {"level&autoplay", "level: needs a value"},
      {"colour=red&autoplay", "unknown option 'colour'"},
      {"autoplay&fixed=maybe", "fixed: must be 1 or 0"},
  };
  for (const Case& c : cases) {
    const UrlOptions url = ParseUrlQuery(c.query);
    // Must be an ASSERT: the lines below index the first problem, which an empty list does not
    // have.
    ASSERT_EQ(url.problems.size(), 1u) << c.query;
    EXPECT_NE(url.problems[0].find(c.problem), std::string::npos) << url.problems[0];
    EXPECT_NE(url.problems[0].find("ignored"), std::string::npos) << url.problems[0];
    EXPECT_TRUE(url.options.autoplay) << c.query;
    // A refused value is dropped, not clamped to the nearest legal one: `levels=0` leaves -1 and
    // `aim-offset=1e99` leaves 0.
    EXPECT_FALSE(url.options.seed.has_value()) << c.query;
    EXPECT_EQ(url.options.levels, -1) << c.query;
    EXPECT_EQ(url.options.aimOffset, 0.0f) << c.query;
  }
}

TEST(UrlOptionsTest, SwitchValuesNamesAndValuesAreDecoded) {
  // `%2D` is a minus sign, giving -0.25, and `%6C` is the letter l, so names are decoded before
  // they are looked up. An empty value, as in `fixed=`, counts as on, and a repeated name is no
  // problem.
  const UrlOptions url = ParseUrlQuery(
      "autoplay=1&hands=true&no-ads=0&trace=no&fixed=&aim-offset=%2D0.25&"
      "seed=7&seed=8&%6Cevels=4");
  EXPECT_TRUE(url.problems.empty());
  EXPECT_TRUE(url.options.autoplay);
  EXPECT_TRUE(url.options.hands);
  EXPECT_FALSE(url.options.noAds);
  EXPECT_FALSE(url.trace);
  EXPECT_TRUE(url.fixedStep);
  EXPECT_FLOAT_EQ(url.options.aimOffset, -0.25f);
  EXPECT_EQ(url.options.seed, 8u);  // the last one given
  EXPECT_EQ(url.options.levels, 4);
}

// A NUL, a control byte or a byte that is not UTF-8 would cut or garble the console's line:
// each shows as \xNN, and a backslash as itself doubled, so the line is whole and says what came.
TEST(UrlOptionsTest, ProblemsShowEveryByteOfWhatCameWhole) {
  struct Case {
    const char* query;
    const char* problem;
  };
  // A backslash typed as `%5C` comes out doubled, so the text `\x00` cannot be mistaken for a real
  // NUL. In `%C3%28` only the lead byte is escaped; the `(` after it is ordinary text.
  const Case cases[] = {
      {"seed=7%00x", "not '7\\x00x'"},
      {"levels=2%00", "not '2\\x00'"},
      {"colour%00=red", "unknown option 'colour\\x00'"},
      {"fixed=%0A%1B%7F", "not '\\x0a\\x1b\\x7f'"},
      {"fixed=%FF%C3%28", "not '\\xff\\xc3('"},
      {"fixed=%5Cx00", "not '\\\\x00'"},
      {"fixed=caf%C3%A9%E2%82%AC", "not 'caf\xc3\xa9\xe2\x82\xac'"},  // UTF-8 stays as it is
  };
  for (const Case& c : cases) {
    const UrlOptions url = ParseUrlQuery(c.query);
    ASSERT_EQ(url.problems.size(), 1u) << c.query;
    const std::string& line = url.problems[0];
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_NE(line.find("ignored"), std::string::npos) << line;
    for (const char ch : line) {
      // Where plain char is signed, the UTF-8 bytes of the last case would be negative and fail
      // the comparison with 0x20.
      const auto byte = static_cast<unsigned char>(ch);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << c.query << ": " << line;
    }
  }
}

TEST(ConsoleRunReportTest, EchoesEachTraceLineAsTheTraceFileHasItAndKeepsTheSummary) {
  std::vector<std::string> console;
  app::ConsoleRunReport report(true, [&](const std::string& line) { console.push_back(line); });
  // An ordered_json keeps its keys as inserted, so the dumped line begins with `frame`.
  const nlohmann::ordered_json start = {{"frame", 1},
                                        {"event", "level_start"},
                                        {"level", 2},
                                        {"boards", nlohmann::ordered_json::array({1, 2})}};
  const nlohmann::ordered_json end = {
      {"frame", 9}, {"event", "level_end"}, {"completed", true}, {"softCurrency", 30}};
  report.Write(start);
  report.Write(end);
  EXPECT_EQ(console, (std::vector<std::string>{"trace: " + start.dump(), "trace: " + end.dump()}));
  // The two events make one line: the two entries of `boards` give "2 boards", `completed` gives
  // "won" and `softCurrency` the 30 coins.
  EXPECT_EQ(report.Text(), "level 2: 2 boards, 0 perfect, won, reward 0, coins 30\n");

  // Shares the console list with the first report, so a size still at 2 shows that nothing was
  // echoed, while the level is recorded from its start event alone.
  app::ConsoleRunReport quiet(false, [&](const std::string& line) { console.push_back(line); });
  quiet.Write(start);
  EXPECT_EQ(console.size(), 2u);
  EXPECT_EQ(quiet.levels().size(), 1u);
}

}  // namespace
