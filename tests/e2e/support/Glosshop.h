#pragma once

// Runs the built glosshop executable as a child process and reads what it leaves behind:
// its output, its trace, its data folder (preferences dump, analytics log, game log).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

inline const char* kGlosshop = GH_BINARY_DIR "/glosshop";

// What a run of glosshop came to. exitCode is -1 when the child did not exit normally.
struct Run {
  int exitCode = -1;
  std::string out;
  std::string err;
  int signal = 0;  // the signal that ended it, when one did
};

// The child's environment: the names to remove and the NAME=value pairs to add.
struct ChildEnvironment {
  std::vector<std::string> unset;
  std::vector<std::string> set;
};

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A folder of its own for each test (tests run in parallel), removed when the test ends.
class TempFolder {
 public:
  TempFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = fs::temp_directory_path() / ("glosshop-e2e-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  // A path inside the folder (not created).
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Runs `command` (already quoted) through the shell with its output caught in `scratch`.
inline Run RunShell(const std::string& command, const TempFolder& scratch) {
  static int serial = 0;
  const std::string stem = "run" + std::to_string(serial++);
  const std::string out = scratch / (stem + ".out");
  const std::string err = scratch / (stem + ".err");
  const int status =
      std::system((command + " </dev/null >" + ShellQuote(out) + " 2>" + ShellQuote(err)).c_str());
  Run run;
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadText(out);
  run.err = ReadText(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

// The shell words that start glosshop with `args` in `environment`.
inline std::string GlosshopCommand(const std::vector<std::string>& args,
                                   const ChildEnvironment& environment = {}) {
  std::string command;
  if (!environment.unset.empty() || !environment.set.empty()) {
    command = "env";
    for (const std::string& name : environment.unset) command += " -u " + ShellQuote(name);
    for (const std::string& pair : environment.set) command += " " + ShellQuote(pair);
    command += " ";
  }
  command += ShellQuote(kGlosshop);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  return command;
}

inline Run Glosshop(const std::vector<std::string>& args, const TempFolder& scratch,
                    const ChildEnvironment& environment = {}) {
  return RunShell(GlosshopCommand(args, environment), scratch);
}

// glosshop started in the background, its output going to `<stem>.out` and `<stem>.err` in
// the scratch folder.
struct Child {
  pid_t pid = -1;
  std::string out;
  std::string err;
};

inline Child StartGlosshop(const std::vector<std::string>& args, const TempFolder& scratch,
                           const std::string& stem = "child") {
  Child child{-1, scratch / (stem + ".out"), scratch / (stem + ".err")};
  child.pid = ::fork();
  if (child.pid == 0) {
    const int out = ::open(child.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(child.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv = {const_cast<char*>(kGlosshop)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(kGlosshop, argv.data());
    ::_exit(127);
  }
  return child;
}

// Waits for the child to end: its exit code (or the signal that ended it) and its output.
inline Run WaitFor(const Child& child) {
  int status = 0;
  Run run;
  if (::waitpid(child.pid, &status, 0) == child.pid) {
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  }
  run.out = ReadText(child.out);
  run.err = ReadText(child.err);
  return run;
}

// Waits until the file at `path` holds `text`, for at most `seconds`; whether it came.
inline bool WaitForText(const fs::path& path, const std::string& text, int seconds = 120) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (ReadText(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Every line of a JSON-lines file; a line that does not parse fails the test.
inline std::vector<nlohmann::json> ReadJsonLines(const fs::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << path << ": not JSON: " << line;
    lines.push_back(std::move(parsed));
  }
  return lines;
}

// The last line of glosshop's stdout as JSON (the --json summary), or a discarded value.
inline nlohmann::json LastJsonLine(const std::string& out) {
  std::istringstream in(out);
  std::string last;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) last = line;
  }
  return nlohmann::json::parse(last, nullptr, false);
}

// The scripted player's run of `levels` levels of seed 7, headless, in `dataDir`: the run the
// data folder tests play.
inline std::vector<std::string> PlayArgs(const std::string& dataDir, int levels) {
  return {"--headless", "--autoplay", "--levels",   std::to_string(levels),
          "--seed",     "7",          "--data-dir", dataDir};
}

// That run with --json: what it came to, and its summary (discarded when there is none).
struct Played {
  Run run;
  nlohmann::json summary;
};

inline Played PlayWithSummary(const std::string& dataDir, int levels, const TempFolder& scratch) {
  std::vector<std::string> args = PlayArgs(dataDir, levels);
  args.push_back("--json");
  Played played{Glosshop(args, scratch), {}};
  played.summary = LastJsonLine(played.run.out);
  return played;
}

// The preferences store of `dataDir` as glosshop --dump-prefs prints it.
inline nlohmann::json DumpPrefs(const std::string& dataDir, const TempFolder& scratch) {
  const Run run = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  nlohmann::json prefs = LastJsonLine(run.out);
  EXPECT_TRUE(prefs.is_object()) << run.out;
  return prefs;
}

// The save game inside a preferences dump (stored as JSON text under "save_game").
inline nlohmann::json SaveGame(const nlohmann::json& prefs) {
  if (!prefs.contains("save_game") || !prefs["save_game"].is_string()) return {};
  return nlohmann::json::parse(prefs["save_game"].get<std::string>(), nullptr, false);
}

// The trace lines of one event, in order.
inline std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& trace,
                                          const std::string& event) {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& line : trace) {
    if (line.value("event", "") == event) found.push_back(line);
  }
  return found;
}

// "started level_1", "completed level_1", ... from analytics.jsonl.
inline std::vector<std::string> AnalyticsProgression(const std::string& dataDir) {
  std::vector<std::string> progression;
  for (const nlohmann::json& line : ReadJsonLines(fs::path(dataDir) / "analytics.jsonl")) {
    EXPECT_EQ(line.value("category", ""), "Levels") << line;
    EXPECT_TRUE(line.contains("ts") && line["ts"].is_number_integer()) << line;
    progression.push_back(line.value("status", "?") + " " + line.value("stage", "?"));
  }
  return progression;
}

}  // namespace e2e
