/*
 * Checks how Dbg finds the class name it puts in front of a log line, first from fixed signature
 * and file strings, then from real calls, and last in the finished lines. The string tables cover
 * the signature styles of several compilers whichever one builds the test. Probe, Holder and
 * Writer exist only to call Dbg from inside a class, and FreeFunction does so from outside one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "support/LoggableScope.h"

namespace {

using game::Dbg;

using testing_support::LoggableScope;

TEST(DbgTest, ClassNamesFromCompilerSignatures) {
  struct Case {
    const char* signature;
    const char* expected;
  };
  // The name wanted is that of the innermost class around the call, without namespaces, template
  // arguments or lambdas: Box<T>::F gives [Box], and a lambda inside Mono::OnInit still gives
  // [Mono]. A class local to a function counts, so Helper()::Local::Run gives [Local]. Lower-case
  // scopes such as game and detail don't, which leaves [NoClass].
  const Case cases[] = {
      // g++
      {"void game::Mono::OnInit()", "[Mono]"},
      {"game::Mono::Mono()", "[Mono]"},
      {"game::Mono::~Mono()", "[Mono]"},
      {"game::Mono::OnInit()::<lambda()>", "[Mono]"},
      {"game::Mono::OnInit()::<lambda(int)>::<lambda()>", "[Mono]"},
      {"T game::Persistence::Get(std::string_view, T) const [with T = int; std::string_view = "
       "std::basic_string_view<char>]",
       "[Persistence]"},
      {"static void game::Box<T>::F() [with T = int]", "[Box]"},
      {"static std::vector<std::pair<int, int> > game::Course::Layout(int)", "[Course]"},
      {"void game::Mono::operator()(int) const", "[Mono]"},
      {"game::Flag::operator bool() const", "[Flag]"},
      {"static void game::{anonymous}::Probe::F()", "[Probe]"},
      {"void game::Helper()::Local::Run()", "[Local]"},
      {"void game::Helper()", "[NoClass]"},
      {"game::Helper()::<lambda()>", "[NoClass]"},
      {"void game::{anonymous}::Free()", "[NoClass]"},
      {"static void game::detail::Tool()", "[NoClass]"},
      {"int main()", "[NoClass]"},
      // clang
      {"auto game::Mono::OnInit()::(anonymous class)::operator()() const", "[Mono]"},
      {"void (anonymous namespace)::Probe::F()", "[Probe]"},
      {"void (anonymous namespace)::Free()", "[NoClass]"},
      // nothing to go on
      {"", "[NoClass]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dbg::ClassFromFunctionName(c.signature), c.expected) << c.signature;
  }
}

TEST(DbgTest, ClassNamesFromTheCallSitesFile) {
  struct Case {
    const char* file;
    const char* expected;
  };
  // Folders and extension are dropped with either kind of slash. What remains must look like a
  // class name: "helpers" starts in lower case and "Json-Numbers" holds a hyphen, so both give
  // [NoClass].
  const Case cases[] = {
      {"/src/game/services/AudioService.cpp", "[AudioService]"},
      {"game/menus/Menu.h", "[Menu]"},
      {"C:\\src\\game\\core\\Mono.cpp", "[Mono]"},
      {"Persistence.cpp", "[Persistence]"},
      {"/src/game/core/helpers.cpp", "[NoClass]"},
      {"/src/game/core/Json-Numbers.cpp", "[NoClass]"},
      {"", "[NoClass]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dbg::ClassFromFileName(c.file), c.expected) << c.file;
  }
}

struct Probe {
  std::string Member() const { return Dbg::CurrentClass(); }
  std::string InLambda() const {
    // The lambda has a signature of its own, so this checks that a real one is traced back to
    // Probe.
    auto inner = [] { return Dbg::CurrentClass(); };
    return inner();
  }
  static std::string Static() { return Dbg::CurrentClass(); }
};

// A template's signature may carry its argument, as in Holder<int>, and the name must come out
// without it.
template <typename T>
struct Holder {
  static std::string Name() { return Dbg::CurrentClass(); }
};

std::string FreeFunction() { return Dbg::CurrentClass(); }

TEST(DbgTest, CurrentClassNamesTheCallingClass) {
  const Probe probe;
  EXPECT_EQ(probe.Member(), "[Probe]");
  EXPECT_EQ(probe.InLambda(), "[Probe]");
  EXPECT_EQ(Probe::Static(), "[Probe]");
  EXPECT_EQ(Holder<int>::Name(), "[Holder]");
  // The name of this source file would give a class, so [NoClass] shows that the function's
  // signature decides here.
  EXPECT_EQ(FreeFunction(), "[NoClass]");
}

struct Writer {
  void Coloured() { Dbg::Log("hello", game::LogColor::DEEP_PINK); }
  void Plain() { Dbg::Log("hello"); }
  void Warning() { Dbg::Warn("bad data", game::LogColor::RED); }
};

TEST(DbgTest, LinesCarryTheClassAndTheColour) {
  // Logging is off by default. The scope object turns it on for this test only, which the next
  // test relies on.
  LoggableScope loggable(true);
  engine::LogCapture capture;
  Writer writer;
  writer.Coloured();
  writer.Plain();
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], "<color=#FF1493>[Writer] : hello</color>");
  // The uncoloured form ends in a space, which the coloured one doesn't have. The comparison is
  // exact, so it belongs in the expected text.
  EXPECT_EQ(capture.lines()[1], "[Writer] : hello ");
}

TEST(DbgTest, NothingIsWrittenWhileNotLoggableExceptWarnings) {
  EXPECT_FALSE(Dbg::isLoggable);  // off at start, and no test leaves it on
  engine::LogCapture capture;
  Writer writer;
  writer.Coloured();
  writer.Plain();
  EXPECT_TRUE(capture.lines().empty());

  // Logging is still off here, so the single captured line shows that Warn ignores the switch.
  writer.Warning();
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], "<color=#FF0000>[Writer] : bad data</color>");
}

}  // namespace
