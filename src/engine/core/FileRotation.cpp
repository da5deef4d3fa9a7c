/*
 * Bounds growing files by renaming them to ".1", either on request or as counted lines are
 * written.
 */
#include "engine/core/FileRotation.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool RotateIfLarger(const std::string& path, std::uintmax_t limitBytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;  // missing, or a FIFO: left where it is
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size <= limitBytes) return false;
  fs::rename(path, path + ".1", ec);  // replaces an older .1
  return !ec;
}

RotatingLineFile::RotatingLineFile(std::string path, std::uintmax_t limitBytes)
    : path_(std::move(path)), limit_(limitBytes) {
  // Opens path_, as the parameter has been moved from.
  out_.Open(path_, AppendFile::Start::Empty);
}

void RotatingLineFile::WriteLine(const std::string& line) {
  if (!out_.isOpen()) return;
  // The 1 is the newline: with limit 10 and 6 bytes written, a 3-character line fits and a
  // 4-character one rotates. An empty file takes even an overlong line.
  if (written_ > 0 && written_ + line.size() + 1 > limit_) {
    out_.Close();
    std::error_code ec;
    fs::rename(path_, path_ + ".1", ec);
    written_ = 0;
    if (!out_.Open(path_, AppendFile::Start::Empty)) return;
  }
  out_.Write(line + '\n');
  written_ += line.size() + 1;
}

}  // namespace engine
