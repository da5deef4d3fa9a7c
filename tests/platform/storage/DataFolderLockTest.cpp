#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/storage/DataFolderLock.h"
#include "platform/storage/StoreFolder.h"

namespace {

using platform::DataFolderLock;

class DataFolderLockTest : public storage_test::StoreFolder {};

TEST_F(DataFolderLockTest, ASecondCopyFindsTheFolderInUseUntilTheFirstLetsGo) {
  {
    const DataFolderLock first(dir_.string());
    ASSERT_TRUE(first.held()) << first.error();
    // The refusal must work inside one process too, where a POSIX fcntl record lock would simply
    // be granted again.
    const DataFolderLock second(dir_.string());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.inUse());
    EXPECT_EQ(second.holder(), std::to_string(::getpid()));
    EXPECT_EQ(second.path(), (dir_ / "glosshop.lock").string());
  }
  const DataFolderLock afterwards(dir_.string());
  EXPECT_TRUE(afterwards.held()) << afterwards.error();
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesNoStaleLock) {
  const storage_test::WaitingChild child = storage_test::StartWaitingChild([this] {
    // A plain local would be destroyed when the lambda returns, freeing the folder before the
    // parent looks.
    static const DataFolderLock lock(dir_.string());  // held until the child is killed
    return lock.held() ? 'y' : 'n';
  });
  ASSERT_GT(child.pid, 0);
  ASSERT_EQ(child.verdict, 'y');
  {
    const DataFolderLock whileAlive(dir_.string());
    EXPECT_TRUE(whileAlive.inUse());
    EXPECT_EQ(whileAlive.holder(), std::to_string(child.pid));
  }
  ASSERT_TRUE(storage_test::Kill(child));
  const DataFolderLock afterKill(dir_.string());
  EXPECT_TRUE(afterKill.held()) << afterKill.error();
}

// A run with sudo leaves a lock file of root's that the player may read but not write: it is
// locked all the same, and no one's process id is named from it.
TEST_F(DataFolderLockTest, ALockFileOfAnotherUserIsLockedForReading) {
  if (::geteuid() != 0) GTEST_SKIP() << "leaving a file of another user needs root";
  // The id of a process that has ended, as the root run wrote it.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  storage_test::WriteBytes(dir_ / "glosshop.lock", std::to_string(ended) + "\n");
  storage_test::GiveToOtherUser(dir_);
  ASSERT_EQ(::chown((dir_ / "glosshop.lock").c_str(), 0, 0), 0);
  EXPECT_EQ(storage_test::AsOtherUser([this] {
              const DataFolderLock first(dir_.string());
              if (!first.held()) return "not held: " + first.error();
              const DataFolderLock second(dir_.string());
              if (second.held() || !second.inUse()) return std::string("a second copy got it");
              if (!second.holder().empty()) return "names the holder " + second.holder();
              return std::string();
            }),
            "");
  EXPECT_EQ(storage_test::ReadBytes(dir_ / "glosshop.lock"), std::to_string(ended) + "\n");
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockSaysWhyAndIsNotInUse) {
  // A failed lock has two causes to tell apart: here held and inUse are both false, and error
  // carries the system's reason.
  const DataFolderLock lock((dir_ / "missing").string());
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.inUse());
  EXPECT_NE(lock.error().find("No such file or directory"), std::string::npos) << lock.error();
}

}  // namespace
