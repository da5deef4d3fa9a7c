#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Takes what is written to the process's standard error while it lives (or until Finish),
// for libraries that complain there on their own, such as the sound libraries when there is
// no sound card. Not for threads that write at the same time: what they write meanwhile is
// taken too. Without a temporary file to write into, nothing is taken.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Gives standard error back; returns what was written to it meanwhile. Once.
  std::string Finish();

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;  // the original standard error
};

}  // namespace platform
