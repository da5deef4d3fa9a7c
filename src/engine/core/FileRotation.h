#pragma once

#include <cstdint>
#include <string>

#include "engine/core/AppendFile.h"

namespace engine {

// Keeps a file that only ever grows (a log, the analytics lines) to a bounded size: once it is
// larger than `limitBytes` it becomes "<path>.1", replacing the older one, and the file starts
// again empty. At most about twice the limit is kept. Only a regular file is moved. True when
// the file was rotated. With a limit of 0, keeps the last file (of any size but 0) as ".1".
bool RotateIfLarger(const std::string& path, std::uintmax_t limitBytes);

// A text file written a line at a time that rotates (RotateIfLarger) as it passes its limit.
// Each line goes to the file at once, so a page closed at any moment keeps what was written.
// A path that is no regular file (AppendFile) takes no lines.
class RotatingLineFile {
 public:
  RotatingLineFile(std::string path, std::uintmax_t limitBytes);

  bool isOpen() const { return out_.isOpen(); }
  void WriteLine(const std::string& line);

 private:
  std::string path_;
  std::uintmax_t limit_;
  std::uintmax_t written_ = 0;  // bytes in the file now
  AppendFile out_;
};

}  // namespace engine
