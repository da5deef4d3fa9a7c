// What glosshop writes on the terminal: its own sentences, the game log only with --verbose,
// in the terminal's colours on a terminal and without colour tags elsewhere, and nothing of
// what the sound libraries say to themselves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;

int CountLinesStartingWith(const std::string& text, const std::string& start) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

// Runs glosshop with `args` and its standard error on a pseudo-terminal; returns what the
// terminal showed.
std::string RunOnATerminal(const std::vector<std::string>& args) {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    dup2(slave, STDERR_FILENO);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    close(master);
    close(slave);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(e2e::kGlosshop));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    execv(e2e::kGlosshop, argv.data());
    _exit(127);
  }
  close(slave);
  std::string shown;
  char chunk[4096];
  for (ssize_t n; (n = read(master, chunk, sizeof chunk)) > 0;) shown.append(chunk, n);
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return shown;
}

TEST(TerminalTest, TheVerboseLogIsInTheTerminalsColoursOnATerminalAndPlainElsewhere) {
  TempFolder scratch;
  const std::vector<std::string> args = {"--headless", "--verbose",  "--frames",
                                         "30",         "--data-dir", scratch / "data"};
  const e2e::Run piped = Glosshop(args, scratch);
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_NE(piped.err.find("[SessionController] : Initialize Session"), std::string::npos)
      << piped.err;
  EXPECT_EQ(piped.err.find("<color="), std::string::npos) << "no raw tags";
  EXPECT_EQ(piped.err.find("\x1b["), std::string::npos) << "no escapes into a file";

  const std::string shown = RunOnATerminal(args);
  EXPECT_NE(shown.find("\x1b[38;2;0;191;255m[SessionController] : Initialize Session"),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("<color="), std::string::npos);

  // The log file keeps its own format.
  EXPECT_NE(e2e::ReadText(scratch / "data/glosshop.log").find("<color=#00BFFF>[SessionController]"),
            std::string::npos);
}

// A machine without a sound card: ALSA and OpenAL Soft complain on standard error while the
// device is opened. That goes to the game log; the terminal gets one sentence.
TEST(TerminalTest, TheSoundLibrariesSayNothingOnTheTerminal) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    GTEST_SKIP() << "no display for a window";
  TempFolder scratch;
  const e2e::Run run =
      Glosshop({"--frames", "5", "--no-vsync", "--data-dir", scratch / "data"}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(CountLinesStartingWith(run.err, "ALSA lib"), 0) << run.err;
  EXPECT_EQ(CountLinesStartingWith(run.err, "AL lib"), 0) << run.err;
  EXPECT_EQ(CountLinesStartingWith(run.err, "[ALSOFT]"), 0) << run.err;
  const std::string log = e2e::ReadText(scratch / "data/glosshop.log");
  const bool silent = log.find("Audio: cannot open") != std::string::npos;
  EXPECT_EQ(CountLinesStartingWith(run.err, "glosshop: no sound device"), silent ? 1 : 0)
      << run.err;
}

}  // namespace
