/*
 * Passes each log line, on the caller's thread, to a process-wide list of sinks in the order they
 * were added. Nothing is buffered, so a sink sees only what is written while it is attached. The
 * stderr sink rewrites colour tags before printing, while a capture stores each line with its tags
 * untouched.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

#include "engine/core/SmallVector.h"

namespace engine {

namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

// Built on first use, so a line logged during static initialisation already finds a valid list.
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

// Ids count up from 1 and are not handed out again, even after RemoveAllSinks, so a stale id
// cannot remove a newer sink.
int& NextId() {
  static int next = 1;
  return next;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  // A sink may add or remove sinks (a capture going out of scope); iterate over a copy, kept
  // inline so that a log line does not allocate for the few sinks a run has.
  const SmallVector<SinkEntry, 4> sinks(Sinks());
  // A sink removed by an earlier one in this loop still gets this line; one added here starts with
  // the next.
  for (const auto& entry : sinks) entry.sink(level, message);
}

int Log::AddSink(Sink sink) {
  const int id = NextId()++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::RemoveAllSinks() { Sinks().clear(); }

namespace {

bool StderrWantsColours() {
#if __has_include(<unistd.h>)
  const char* term = std::getenv("TERM");
  return isatty(STDERR_FILENO) != 0 && std::getenv("NO_COLOR") == nullptr &&
         !(term != nullptr && std::string_view(term) == "dumb");
#else
  return false;
#endif
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Log::ForTerminal(std::string_view line, bool colours) {
  static constexpr std::string_view kOpen = "<color=#";
  static constexpr std::string_view kClose = "</color>";
  std::string out;
  out.reserve(line.size() + 16);
  for (std::size_t i = 0; i < line.size();) {
    if (line.substr(i, kClose.size()) == kClose) {
      if (colours) out += "\x1b[0m";
      i += kClose.size();
      continue;
    }
    // The length test comes first and keeps the index in bounds. In "<color=#FF8000>" the prefix
    // takes 8 characters, so '>' must sit at offset 14 and the whole tag is 15 long.
    if (line.substr(i, kOpen.size()) == kOpen && i + kOpen.size() + 7 <= line.size() &&
        line[i + kOpen.size() + 6] == '>') {
      int rgb[3];
      bool hex = true;
      for (int c = 0; c < 3; ++c) {
        const int hi = HexDigit(line[i + kOpen.size() + 2 * c]);
        const int lo = HexDigit(line[i + kOpen.size() + 2 * c + 1]);
        hex = hex && hi >= 0 && lo >= 0;
        // FF8000 gives 255, 128, 0. A bad digit yields a meaningless number here, but hex is then
        // false and rgb goes unused.
        rgb[c] = hi * 16 + lo;
      }
      if (hex) {
        if (colours) {
          out += "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
                 std::to_string(rgb[2]) + "m";
        }
        i += kOpen.size() + 7;
        continue;
      }
    }
    // Ordinary text and malformed opening tags are copied one character at a time, so a broken tag
    // stays visible.
    out += line[i++];
  }
  return out;
}

int Log::AddStderrSink() {
  // Decided once and captured by value, so later environment changes do not affect this sink.
  const bool colours = StderrWantsColours();
  return AddSink([colours](LogLevel level, std::string_view message) {
    const std::string line = ForTerminal(message, colours);
    if (level == LogLevel::Info) {
      std::fprintf(stderr, "%s\n", line.c_str());
    } else {
      const char* mark = !colours ? "" : level == LogLevel::Warning ? "\x1b[33m" : "\x1b[31m";
      std::fprintf(stderr, "%s[%s]%s %s\n", mark, ToString(level), colours ? "\x1b[0m" : "",
                   line.c_str());
    }
  });
}

// The sink holds this object's address, so the destructor has to remove it before lines_ goes
// away.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
