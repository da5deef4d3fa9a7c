/*
 * Checks that one holder at a time owns a data folder, by building DataFolderLock objects on the
 * fixture's folder and reading their state. The lock is taken on construction and let go when the
 * object or its process ends, so scopes and a killed child process decide who holds it.
 */
#include <gtest/gtest.h>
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

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockSaysWhyAndIsNotInUse) {
  // A failed lock has two causes to tell apart: here held and inUse are both false, and error
  // carries the system's reason.
  const DataFolderLock lock((dir_ / "missing").string());
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.inUse());
  EXPECT_NE(lock.error().find("No such file or directory"), std::string::npos) << lock.error();
}

}  // namespace
