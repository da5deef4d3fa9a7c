#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// Whether the process `pid` (decimal digits) is alive, as far as this process can tell.
bool Alive(const std::string& pid) {
  if (pid.empty() || pid.size() > 9) return false;
  const int id = std::stoi(pid);
  return id > 0 && (::kill(id, 0) == 0 || errno == EPERM);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder)
    : path_((std::filesystem::path(folder) / "glosshop.lock").string()) {
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  bool writable = fd >= 0;
  // A lock file that another user left (a run with sudo) can still be locked: flock needs no
  // write permission. Only the holder's process id cannot be written into it then.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    error_ = "the lock file " + path_ + " cannot be opened: " + std::strerror(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    inUse_ = err == EWOULDBLOCK;
    if (inUse_) {
      char text[32] = {};
      const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) holder_ += text[i];
      // A holder that could not write its id leaves an earlier run's there.
      if (!Alive(holder_)) holder_.clear();
      error_ = "another copy of the game is using it";
    } else {
      error_ = "the lock file " + path_ + " cannot be locked: " + std::strerror(err);
    }
    ::close(fd);
    return;
  }
  fd_ = fd;
  // Only a help for the message of the next copy: the lock is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (writable && ::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace platform
