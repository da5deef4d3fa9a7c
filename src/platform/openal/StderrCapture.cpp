/*
 * Points the standard error descriptor at a temporary file, then restores it and reads the file
 * back; a null file_ means nothing is being captured.
 */
#include "platform/openal/StderrCapture.h"

#include <unistd.h>

namespace platform {

StderrCapture::StderrCapture() {
  // Text already buffered belongs to the real standard error and must leave before the switch.
  std::fflush(stderr);
  file_ = std::tmpfile();
  if (file_ == nullptr) return;
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(file_);
    file_ = nullptr;
  }
}

StderrCapture::~StderrCapture() { Finish(); }

std::string StderrCapture::Finish() {
  if (file_ == nullptr) return {};
  // Pushes buffered text into the file before the descriptor changes back.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  std::rewind(file_);
  char chunk[512];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file_)) > 0;) text.append(chunk, n);
  std::fclose(file_);
  file_ = nullptr;
  return text;
}

}  // namespace platform
