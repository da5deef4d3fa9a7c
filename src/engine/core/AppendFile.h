#pragma once

#include <string>
#include <string_view>

namespace engine {

// A file the game only ever adds to (its log, the analytics lines). Only a regular file is
// taken: a FIFO, a device or a folder in its place is refused at once, without waiting for a
// reader that may never come, with the reason. Each Write goes straight to the file, so a
// process killed at any moment keeps what was written. Main thread only.
class AppendFile {
 public:
  enum class Start {
    Append,  // after what the file holds
    Empty,   // from an empty file
  };

  AppendFile() = default;
  ~AppendFile() { Close(); }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens `path`, creating it when it is missing; false (with error()) when it cannot be
  // opened or is no regular file (refused()).
  bool Open(const std::string& path, Start start);
  bool isOpen() const { return fd_ >= 0; }
  // Writes all of `text`; false (with error()) when it could not.
  bool Write(std::string_view text);
  void Close();

  // Why the last Open or Write failed, in a few words for a message: "<path> is a FIFO, not a
  // regular file", "<path>: No space left on device". Valid until the next call.
  const std::string& error() const { return error_; }
  // Whether the last Open failed because the path is no regular file (rather than for want of
  // permission or space, which may pass).
  bool refused() const { return refused_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
  bool refused_ = false;
};

}  // namespace engine
