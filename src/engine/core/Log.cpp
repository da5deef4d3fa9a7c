#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

#include "engine/core/SmallVector.h"

namespace engine {

namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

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

int Log::AddStderrSink() {
  return AddSink([](LogLevel level, std::string_view message) {
    if (level == LogLevel::Info) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
      std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                   message.data());
    }
  });
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
