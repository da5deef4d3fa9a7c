/*
 * Bounds growing files by renaming them to a ".1" copy, either on request by size on disk or
 * before a line that would pass the limit.
 */
#include "platform/web/FileRotation.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

bool RotateIfLarger(const std::string& path, std::uintmax_t limitBytes) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size <= limitBytes) return false;
  fs::rename(path, path + ".1", ec);  // replaces an older .1
  return !ec;
}

RotatingLineFile::RotatingLineFile(std::string path, std::uintmax_t limitBytes)
    : path_(std::move(path)), limit_(limitBytes), out_(path_, std::ios::trunc) {}

void RotatingLineFile::WriteLine(const std::string& line) {
  if (!out_.is_open()) return;
  // The extra 1 is the newline: with a limit of 10 and 6 bytes written, a line of 4 makes 11 and
  // rotates first. An empty file takes a line of any length.
  if (written_ > 0 && written_ + line.size() + 1 > limit_) {
    out_.close();
    std::error_code ec;
    fs::rename(path_, path_ + ".1", ec);
    out_.open(path_, std::ios::trunc);
    written_ = 0;
    if (!out_.is_open()) return;
  }
  out_ << line << '\n';
  out_.flush();
  written_ += line.size() + 1;
}

}  // namespace platform
