#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// The engine's log. Lines go to every attached sink (stderr, the log file in the data folder,
// a test's capture); with no sink attached they are dropped. Main thread only.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void RemoveAllSinks();
  // Standard error: on a terminal, the colour tags of the game's lines ("<color=#RRGGBB>" ...
  // "</color>") become the terminal's colours and warnings and errors are marked in yellow and
  // red; elsewhere (a pipe, a file, a terminal that asks for no colour with NO_COLOR or
  // TERM=dumb) the tags are left out.
  static int AddStderrSink();

  // `line` with its colour tags turned into terminal colours, or left out.
  static std::string ForTerminal(std::string_view line, bool colours);
};

// Captures log lines for as long as it lives; used by tests to assert on what was logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace engine
