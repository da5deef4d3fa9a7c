#include "sdk/analytics/Tallis.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/AppendFile.h"
#include "engine/core/FileRotation.h"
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
  engine::RotateIfLarger(path_, kFileLimitBytes);
  engine::AppendFile out;
  if (out.Open(path_, engine::AppendFile::Start::Append) && out.Write(text)) {
    pending_.clear();
    return true;
  }
  if (out.refused()) {
    // Told once for as long as it lasts; a FIFO never turns into the file by waiting.
    if (problem_ != out.error()) {
      engine::Log::Error("Tallis: " + out.error() + "; the analytics events are dropped");
    }
    problem_ = out.error();
    dropped_ += pending_.size();
    pending_.clear();
    return false;
  }
  engine::Log::Error("Tallis: cannot write " + out.error() + "; " +
                     std::to_string(pending_.size()) + " events kept for the next try");
  return false;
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
