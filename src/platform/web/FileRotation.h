#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace platform {

// Keeps a file that only ever grows (a log, the analytics lines) to a bounded size: once it is
// larger than `limitBytes` it becomes "<path>.1", replacing the older one, and the file starts
// again empty. At most about twice the limit is kept. True when the file was rotated.
bool RotateIfLarger(const std::string& path, std::uintmax_t limitBytes);

// A text file written a line at a time that rotates (RotateIfLarger) as it passes its limit.
// Each line is flushed, so a page closed at any moment keeps what was written.
class RotatingLineFile {
 public:
  RotatingLineFile(std::string path, std::uintmax_t limitBytes);

  bool isOpen() const { return out_.is_open(); }
  void WriteLine(const std::string& line);

 private:
  std::string path_;
  std::uintmax_t limit_;
  std::uintmax_t written_ = 0;  // bytes in the file now
  std::ofstream out_;
};

}  // namespace platform
