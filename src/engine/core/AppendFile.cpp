#include "engine/core/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// What a file that is no regular file is, for the message.
const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

}  // namespace

bool AppendFile::Open(const std::string& path, Start start) {
  Close();
  path_ = path;
  error_.clear();
  refused_ = false;
  // Without O_NONBLOCK, opening a FIFO for writing waits until something reads it: forever, in
  // a data folder. With it the open fails at once (no reader) or succeeds, and fstat tells.
  int flags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC;
  if (start == Start::Empty) flags |= O_TRUNC;
  const int fd = ::open(path.c_str(), flags, 0644);
  struct stat info {};
  if (fd < 0) {
    const int openError = errno;
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      refused_ = true;
      error_ = path + " is " + KindOf(info.st_mode) + ", not a regular file";
    } else {
      error_ = path + ": " + std::strerror(openError);
    }
    return false;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    refused_ = true;
    error_ = path + " is " + KindOf(info.st_mode) + ", not a regular file";
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool AppendFile::Write(std::string_view text) {
  if (fd_ < 0) {
    error_ = path_ + ": not open";
    return false;
  }
  while (!text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = path_ + ": " + std::strerror(errno);
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void AppendFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
