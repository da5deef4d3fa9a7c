/*
 * Turns each progression event into a line of JSON, queues it and tries at once to append the
 * whole queue to the log file. The queue is emptied only after a successful write, so lines that
 * failed stay ahead of newer ones. Initialize has to run first, because it sets the path; the
 * pause and quit checks and the destructor try again.
 */
#include "sdk/analytics/Tallis.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace sdk {

namespace {

std::int64_t MillisecondsSinceEpoch() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Tallis::~Tallis() {
  if (!pending_.empty()) Flush();
}

void Tallis::Initialize() {
  path_ = (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string();
  initialized_ = true;
  engine::Log::Info("Tallis: recording progression events to " + path_);
}

void Tallis::AddProgressionEvent(ProgressionStatus status, std::string_view category,
                                 std::string_view stage) {
  if (!initialized_) {
    engine::Log::Warning("Tallis: progression event for \"" + std::string(stage) +
                         "\" before Initialize; dropped");
    return;
  }
  // Keys in this order, so the log reads the same way as the SDK's own.
  nlohmann::ordered_json line;
  line["ts"] = MillisecondsSinceEpoch();
  line["status"] = ToString(status);
  line["category"] = std::string(category);
  line["stage"] = std::string(stage);
  pending_.push_back(line.dump());
  Flush();
}

bool Tallis::Flush() {
  if (pending_.empty()) return true;
  if (!initialized_) return false;
  // The waiting lines in one write, so that a kill never leaves half a line behind.
  std::string text;
  for (const std::string& line : pending_) text += line + '\n';
  // Append mode keeps earlier sessions' lines, and binary mode keeps '\n' as one byte on each
  // platform.
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (out) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
  }
  // Catches a failed open as well as a failed write or flush, as each leaves the stream in a
  // failed state.
  if (!out) {
    engine::Log::Error("Tallis: cannot write " + path_ + " (" + std::strerror(errno) + "); " +
                       std::to_string(pending_.size()) + " events kept for the next try");
    return false;
  }
  pending_.clear();
  return true;
}

void Tallis::PlatformEvents() {
  const bool paused = engine::Application::isPaused();
  // Only the change to paused counts: false, true, true flushes once.
  if (paused && !wasPaused_) Flush();
  wasPaused_ = paused;
}

void Tallis::LateStep() {
  // quitFlushed_ limits this to one try, however many frames follow the request.
  if (engine::Application::quitRequested() && !quitFlushed_) {
    quitFlushed_ = true;
    Flush();
  }
}

}  // namespace sdk
