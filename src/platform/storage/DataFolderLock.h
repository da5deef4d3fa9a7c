#pragma once

#include <string>

namespace platform {

// Keeps a data folder to one running copy of the game: an exclusive lock (flock) on the file
// "glosshop.lock" in the folder, taken once at construction without waiting and held for as long
// as the object lives. The system drops the lock when the process ends, however it ends (a
// kill too), so a dead run never leaves a stale lock behind; the file itself stays. The holder
// writes its process id into the file, so that the next copy can name it. A lock file that this
// user may not write (left by a run as another user) is opened for reading and locked all the
// same; the id is not written then, and the next copy names only a holder that is alive.
class DataFolderLock {
 public:
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Not held because another process holds it.
  bool inUse() const { return inUse_; }
  // Why it is not held, in a few words for the player; empty when held.
  const std::string& error() const { return error_; }
  // The process id the holder wrote, when another process holds the lock and that process is
  // alive (may be empty).
  const std::string& holder() const { return holder_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string error_;
  std::string holder_;
  bool inUse_ = false;
  int fd_ = -1;
};

}  // namespace platform
