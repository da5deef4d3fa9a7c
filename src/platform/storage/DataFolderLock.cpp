/*
 * Tries once for an exclusive file lock and records either the open descriptor or the reason it
 * failed, with the holder's process id where readable.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

DataFolderLock::DataFolderLock(const std::string& folder)
    : path_((std::filesystem::path(folder) / "glosshop.lock").string()) {
  // Close-on-exec matters because a started program that inherited the descriptor would keep the
  // lock alive.
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = "the lock file " + path_ + " cannot be opened: " + std::strerror(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since later calls may change errno.
    const int err = errno;
    inUse_ = err == EWOULDBLOCK;
    if (inUse_) {
      char text[32] = {};
      const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) holder_ += text[i];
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
  // Emptied first, or a shorter id would leave old digits behind: "123\n" over "98765\n" gives
  // "123\n5\n".
  if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace platform
