// Files the game appends to are regular files: anything else in their place is refused at
// once, never waited on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/AppendFile.h"

namespace {

namespace fs = std::filesystem;
using engine::AppendFile;

// Opens its own stream, so while an AppendFile is still open this sees only what that object has
// already passed to the system. A file that can't be opened reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppendFileTest : public testing::Test {
 protected:
  // Named after the clock too: a browser's process id is the same for every program.
  AppendFileTest()
      : dir_(fs::temp_directory_path() /
             ("glosshop-append-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    fs::create_directories(dir_);
  }
  // Runs after the test body's locals are gone, so each AppendFile is destroyed before its folder
  // is removed.
  ~AppendFileTest() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AppendFileTest, ARegularFileIsAppendedToOrStartedAfresh) {
  const fs::path path = dir_ / "analytics.jsonl";
  AppendFile file;
  ASSERT_TRUE(file.Open(path.string(), AppendFile::Start::Append)) << file.error();
  ASSERT_TRUE(file.Write("one\n"));
  file.Close();
  ASSERT_TRUE(file.Open(path.string(), AppendFile::Start::Append));
  ASSERT_TRUE(file.Write("two\n"));
  EXPECT_EQ(Read(path), "one\ntwo\n") << "written through at once";
  // Opened again without a Close first: the same object has to let go of the appending file and
  // start over, so "one" and "two" are gone below.
  ASSERT_TRUE(file.Open(path.string(), AppendFile::Start::Empty));
  ASSERT_TRUE(file.Write("three\n"));
  EXPECT_EQ(Read(path), "three\n");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_write, fs::perms::none);
}

TEST_F(AppendFileTest, WhatIsNoRegularFileIsRefusedAtOnce) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's file system has no FIFOs or devices";
#else
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> make;  // the path to open
    const char* kind;
  };
  // Outlives each call to make, because the second case stores its descriptor here; -1 means there
  // is none to close.
  int reader = -1;
  const Case cases[] = {
      {"a FIFO nobody reads",
       [](const fs::path& p) {
         ::mkfifo(p.c_str(), 0644);
         return p.string();
       },
       "a FIFO"},
      {"a FIFO something reads",
       [&reader](const fs::path& p) {
         ::mkfifo(p.c_str(), 0644);
         // Without O_NONBLOCK this open would wait for a writer and hang the test. With a reader
         // present, even a non-blocking open for writing would succeed, so the refusal has to come
         // from the kind of file.
         reader = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
         return p.string();
       },
       "a FIFO"},
      {"a folder",
       [](const fs::path& p) {
         fs::create_directory(p);
         return p.string();
       },
       "a folder"},
      {"a device", [](const fs::path&) { return std::string("/dev/null"); }, "a character device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make(dir_ / "glosshop.log");
    for (const AppendFile::Start start : {AppendFile::Start::Append, AppendFile::Start::Empty}) {
      AppendFile file;
      EXPECT_FALSE(file.Open(path, start));
      EXPECT_TRUE(file.refused());
      EXPECT_FALSE(file.isOpen());
      EXPECT_EQ(file.error(), path + " is " + c.kind + ", not a regular file");
    }
    // Resetting to -1 keeps the later cases from closing the same descriptor number again.
    if (reader >= 0) ::close(reader);
    reader = -1;
    // Frees the name, since mkfifo fails on an existing path. The device case made nothing here,
    // and removing a missing path is no error.
    fs::remove_all(dir_ / "glosshop.log");
  }
#endif
}

TEST_F(AppendFileTest, AFileThatCannotBeMadeIsAnErrorNotARefusal) {
  AppendFile file;
  // The folder "missing" is never created, so the file can't be either.
  const std::string path = (dir_ / "missing" / "glosshop.log").string();
  EXPECT_FALSE(file.Open(path, AppendFile::Start::Append));
  EXPECT_FALSE(file.refused());
  // Searching backwards from position 0 can match only at the start; the wording after the prefix
  // is left open.
  EXPECT_EQ(file.error().rfind(path + ": ", 0), 0u) << file.error();
}

}  // namespace
