// Files beside the store that the game did not write, or cannot write, as the player meets
// them: a rollback journal or another store's -wal never rolls the player back (it is kept
// aside, and the terminal says so), a read-only run leaves nothing that stops the next one, and
// a file of another user is named or worked around.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/Glosshop.h"
#include "e2e/support/SqliteEdit.h"

namespace {

using e2e::Glosshop;
using e2e::TempFolder;
using nlohmann::json;

constexpr int kNotSaved = 3;
constexpr uid_t kOtherUser = 65534;  // nobody

// A data folder whose store holds a player at `level` + 1 after one level played from `level`.
std::string FolderAt(const TempFolder& scratch, const std::string& name, int level) {
  const std::string dataDir = scratch / name;
  std::vector<std::string> args = e2e::PlayArgs(dataDir, 1);
  args.insert(args.end(), {"--level", std::to_string(level)});
  const e2e::Run run = Glosshop(args, scratch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return dataDir;
}

int SavedLevel(const std::string& dataDir, const TempFolder& scratch) {
  return e2e::SaveGame(e2e::DumpPrefs(dataDir, scratch)).value("Level", -1);
}

// The files of `dataDir` whose names match `pattern`.
std::vector<e2e::fs::path> FilesMatching(const std::string& dataDir, const std::string& pattern) {
  std::vector<e2e::fs::path> found;
  const std::regex regex(pattern);
  for (const auto& entry : e2e::fs::directory_iterator(dataDir)) {
    if (std::regex_match(entry.path().filename().string(), regex)) found.push_back(entry.path());
  }
  return found;
}

// Plays in `dataDir` until the trace proves a save written, then kills the game: the save is
// only in the store's -wal.
void KillAfterASave(const std::string& dataDir, const TempFolder& scratch) {
  const std::string trace = scratch / "killed.jsonl";
  std::vector<std::string> args = e2e::PlayArgs(dataDir, 1000);
  args.insert(args.end(), {"--trace", trace});
  const pid_t game = ::fork();
  if (game == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv = {const_cast<char*>(e2e::kGlosshop)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(e2e::kGlosshop, argv.data());
    ::_exit(127);
  }
  ASSERT_GT(game, 0);
  // A "save" line and any line after it: the game writes the store before it goes on.
  const std::regex savedThenMore(R"(\"event\":\"save\"[^\n]*\n[^\n]+\n)");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::regex_search(e2e::ReadText(trace), savedThenMore) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(game, SIGKILL);
  ::waitpid(game, nullptr, 0);
  ASSERT_GT(e2e::fs::file_size(dataDir + "/prefs.sqlite-wal"), 0u);
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xff);
}

// The rollback journal SQLite would have left for a transaction over `store` (a whole store
// file) cut short: every page as `store` has it, so rolling it back makes the store `store`
// again. In SQLite's documented format: a header of one 512-byte sector (magic, page count, the
// checksum's start, the store's size, sector and page size), then each page's number, bytes
// and checksum.
std::string RollbackJournalOf(const std::string& store) {
  const std::uint32_t pageSize = BigEndian(store, 16, 2) == 1 ? 65536 : BigEndian(store, 16, 2);
  const auto pages = static_cast<std::uint32_t>(store.size() / pageSize);
  const std::uint32_t checksumStart = 0x2468ace0;
  std::string journal = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
  for (const std::uint32_t field : {pages, checksumStart, pages, 512u, pageSize}) {
    PutBigEndian(journal, field);
  }
  journal.resize(512, '\0');
  for (std::uint32_t page = 0; page < pages; ++page) {
    const std::string bytes = store.substr(std::size_t{page} * pageSize, pageSize);
    std::uint32_t checksum = checksumStart;
    for (int i = static_cast<int>(pageSize) - 200; i > 0; i -= 200) {
      checksum += static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    PutBigEndian(journal, page + 1);
    journal += bytes;
    PutBigEndian(journal, checksum);
  }
  return journal;
}

TEST(CompanionFileTest, AnotherStoresWalIsKeptAsideAndThePlayerGoesOn) {
  TempFolder scratch;
  const std::string dataDir = FolderAt(scratch, "player", 301);
  const std::string other = FolderAt(scratch, "other", 5);
  KillAfterASave(other, scratch);
  const std::string wal = e2e::ReadText(other + "/prefs.sqlite-wal");
  e2e::WriteText(dataDir + "/prefs.sqlite-wal", wal);

  // A look shows the player's own progress, and says what it leaves out.
  const e2e::Run look = Glosshop({"--dump-prefs", "--data-dir", dataDir}, scratch);
  EXPECT_EQ(look.exitCode, 0) << look.err;
  EXPECT_EQ(e2e::SaveGame(e2e::LastJsonLine(look.out)).value("Level", -1), 302);
  EXPECT_EQ(e2e::ReadText(dataDir + "/prefs.sqlite-wal"), wal) << "the look changed the -wal";

  const auto [run, summary] = e2e::PlayWithSummary(dataDir, 1, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["levels"][0]["level"], 302) << "the player was rolled back";
  EXPECT_EQ(summary["saved"], true);

  const std::vector<e2e::fs::path> kept =
      FilesMatching(dataDir, R"(prefs\.sqlite-wal\.kept-\d{8}T\d{6}Z)");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(e2e::ReadText(kept[0]) == wal) << "the -wal kept aside was changed";
  EXPECT_NE(
      run.err.find("they belong to another store); they were kept aside as " + kept[0].string()),
      std::string::npos)
      << run.err;
  EXPECT_NE(e2e::ReadText(dataDir + "/glosshop.log").find(kept[0].string()), std::string::npos);
  EXPECT_EQ(SavedLevel(dataDir, scratch), 303);
}

TEST(CompanionFileTest, ARollbackJournalTheGameNeverWroteIsKeptAsideNotRolledBack) {
  TempFolder scratch;
  const std::string dataDir = FolderAt(scratch, "player", 11);
  const std::string store = dataDir + "/prefs.sqlite";
  const std::string atTwelve = e2e::ReadText(store);
  e2e::SqliteEdit sqlite;
  ASSERT_TRUE(sqlite.ReplaceText(store, "save_game", R"({"Level":501,"softCurrency":900})"))
      << sqlite.error();
  const std::string journal = RollbackJournalOf(atTwelve);
  e2e::WriteText(store + "-journal", journal);

  const auto [run, summary] = e2e::PlayWithSummary(dataDir, 1, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["levels"][0]["level"], 501) << "the journal was rolled back";

  const std::vector<e2e::fs::path> kept =
      FilesMatching(dataDir, R"(prefs\.sqlite-journal\.kept-\d{8}T\d{6}Z)");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(e2e::ReadText(kept[0]) == journal);
  EXPECT_FALSE(e2e::fs::exists(store + "-journal"));
  EXPECT_NE(run.err.find("instead of being rolled back into the store"), std::string::npos)
      << run.err;
  EXPECT_EQ(SavedLevel(dataDir, scratch), 502);
}

// The words that run glosshop as another user: as root (whom no file mode stops) through
// setpriv, as anyone else as they are. None when the tests run as root without setpriv.
std::optional<std::string> AsOtherUser() {
  if (::geteuid() != 0) return std::string();
  if (std::system("command -v setpriv >/dev/null 2>&1") != 0) return std::nullopt;
  return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ");
}

// Gives `dataDir` and its files to the other user (when root).
void GiveToOtherUser(const std::string& dataDir) {
  if (::geteuid() != 0) return;
  ASSERT_EQ(::chown(dataDir.c_str(), kOtherUser, kOtherUser), 0);
  for (const auto& entry : e2e::fs::directory_iterator(dataDir)) {
    ASSERT_EQ(::chown(entry.path().c_str(), kOtherUser, kOtherUser), 0);
  }
}

TEST(CompanionFileTest, AReadOnlyRunLeavesNothingThatStopsTheNextRun) {
  const std::optional<std::string> asOther = AsOtherUser();
  if (!asOther) GTEST_SKIP() << "running as root without setpriv: no other user to run as";
  TempFolder scratch;
  const std::string dataDir = FolderAt(scratch, "player", 1);
  const std::string store = dataDir + "/prefs.sqlite";
  GiveToOtherUser(dataDir);
  ASSERT_EQ(::chmod(store.c_str(), 0444), 0);

  const e2e::Run readOnly =
      e2e::RunShell(*asOther + e2e::GlosshopCommand(e2e::PlayArgs(dataDir, 1)), scratch);
  EXPECT_EQ(readOnly.exitCode, kNotSaved) << readOnly.err;
  EXPECT_NE(readOnly.err.find("is read-only"), std::string::npos) << readOnly.err;
  EXPECT_FALSE(e2e::fs::exists(store + "-shm")) << "the read-only run left an index";

  ASSERT_EQ(::chmod(store.c_str(), 0644), 0);  // the player gives write permission back
  const e2e::Run next =
      e2e::RunShell(*asOther + e2e::GlosshopCommand(e2e::PlayArgs(dataDir, 1)), scratch);
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(SavedLevel(dataDir, scratch), 3);
}

TEST(CompanionFileTest, FilesOfAnotherUserAreWorkedAroundOrNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "leaving files of another user needs root";
  const std::optional<std::string> asOther = AsOtherUser();
  if (!asOther) GTEST_SKIP() << "running as root without setpriv: no other user to run as";
  struct Case {
    const char* name;
    std::function<void(const std::string& dataDir, const TempFolder& scratch)> arrange;
    int exitCode;
    const char* said;  // on the terminal (or in the game log when the run saves)
  };
  const Case cases[] = {
      {"a lock file of root's, left by a run with sudo",
       [](const std::string& dataDir, const TempFolder&) {
         EXPECT_EQ(::chown((dataDir + "/glosshop.lock").c_str(), 0, 0), 0);
       },
       0, "now at level 3"},
      {"an index left read-only by an earlier run",
       [](const std::string& dataDir, const TempFolder&) {
         const std::string shm = dataDir + "/prefs.sqlite-shm";
         e2e::WriteText(shm, std::string(32768, '\0'));
         EXPECT_EQ(::chown(shm.c_str(), kOtherUser, kOtherUser), 0);
         EXPECT_EQ(::chmod(shm.c_str(), 0444), 0);
       },
       0, "so it was removed and SQLite makes it again"},
      {"a -wal of root's that holds the last save",
       [](const std::string& dataDir, const TempFolder& scratch) {
         KillAfterASave(dataDir, scratch);  // a run with sudo, killed
         for (const char* suffix : {"-wal", "-shm"}) {
           EXPECT_EQ(::chown((dataDir + "/prefs.sqlite" + suffix).c_str(), 0, 0), 0);
         }
       },
       kNotSaved, "prefs.sqlite-wal cannot be written by this user (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const std::string dataDir = FolderAt(scratch, "player", 1);
    GiveToOtherUser(dataDir);
    c.arrange(dataDir, scratch);
    const e2e::Run run =
        e2e::RunShell(*asOther + e2e::GlosshopCommand(e2e::PlayArgs(dataDir, 1)), scratch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const std::string told = run.out + run.err + e2e::ReadText(dataDir + "/glosshop.log");
    EXPECT_NE(told.find(c.said), std::string::npos) << told;
  }
}

}  // namespace
