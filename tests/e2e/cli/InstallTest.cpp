// make install and make uninstall, run through the Makefile on this build: every file a
// desktop and a distribution look for lands under the prefix, passes their validators, and a
// staged (DESTDIR) install is taken away again without touching the real prefix. Each test
// installs into a temporary tree of its own, with its own list of installed files.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/Glosshop.h"
#include "engine/app/Application.h"

namespace {

using e2e::TempFolder;
using e2e::fs::path;

const std::string kAppId = "com.glosshop.game";
const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// `make TARGET` in the source tree, installing from this build.
e2e::Run Make(const std::string& target, const std::vector<std::string>& variables,
              const TempFolder& scratch) {
  std::string command = "make --no-print-directory -C " + e2e::ShellQuote(GH_SOURCE_DIR) + " " +
                        target + " INSTALL_FROM=" + e2e::ShellQuote(GH_BINARY_DIR);
  for (const std::string& variable : variables) command += " " + e2e::ShellQuote(variable);
  return e2e::RunShell(command, scratch);
}

bool HasTool(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A file's bytes in a few words: its size and hash (the game's binary is large).
std::string Digest(const std::string& bytes) {
  return std::to_string(bytes.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(bytes));
}

// Every file and folder under `root`, as paths relative to it, with each file's digest.
std::set<std::string> Tree(const path& root) {
  std::set<std::string> entries;
  if (!e2e::fs::exists(root)) return entries;
  for (const auto& entry : e2e::fs::recursive_directory_iterator(root)) {
    std::string line = e2e::fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      line += "/";
    } else {
      line += " = " + Digest(e2e::ReadText(entry.path()));
    }
    entries.insert(line);
  }
  return entries;
}

// A PNG's width and height, from its header; {0, 0} when it is no PNG.
std::array<int, 2> PngSize(const path& file) {
  const std::string bytes = e2e::ReadText(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
      value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {word(16), word(20)};
}

// The long and short options that `glosshop --help` lists (the names of its option entries).
std::set<std::string> HelpOptions(const TempFolder& scratch) {
  const e2e::Run help = e2e::Glosshop({"--help"}, scratch);
  EXPECT_EQ(help.exitCode, 0);
  std::set<std::string> options;
  const std::regex entry(R"(^  (-[-a-z0-9]+)(, (--[-a-z0-9]+))?)");
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, entry)) continue;
    options.insert(m[1]);
    if (m[3].matched) options.insert(m[3]);
  }
  EXPECT_GE(options.size(), 20u) << help.out;
  return options;
}

TEST(InstallTest, AStagedInstallPutsEveryFileInPlaceAndUninstallLeavesTheRealPrefixAlone) {
  TempFolder scratch;
  const path real = scratch.path() / "usr";
  const path stage = scratch.path() / "stage";
  const path staged = stage / real.relative_path();
  const std::string manifest = scratch / "installed.txt";
  const std::vector<std::string> variables = {
      "PREFIX=" + real.string(), "DESTDIR=" + stage.string(), "INSTALL_MANIFEST=" + manifest};

  // The real prefix already holds a copy of the game; the stage already has a folder of its
  // own with a file of someone else's in it.
  for (const char* file : {"bin/glosshop", "share/applications/glosshop.desktop",
                           "share/glosshop/assets/scene.json", "share/man/man6/glosshop.6"}) {
    e2e::fs::create_directories((real / file).parent_path());
    e2e::WriteText(real / file, std::string("the real ") + file);
  }
  e2e::fs::create_directories(staged / "share/applications");
  e2e::WriteText(staged / "share/applications/other.desktop", "someone else's");
  const std::set<std::string> realBefore = Tree(real);

  const e2e::Run install = Make("install", variables, scratch);
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  EXPECT_NE(install.out.find("listed in " + manifest), std::string::npos) << install.out;

  for (const std::string& file : std::vector<std::string>{
           "bin/glosshop", "share/glosshop/assets/scene.json",
           "share/glosshop/assets/ZelAdSettings.json", "share/glosshop/DejaVu-fonts-LICENSE.txt",
           "share/applications/glosshop.desktop", "share/icons/hicolor/scalable/apps/glosshop.svg",
           "share/metainfo/" + kAppId + ".metainfo.xml",
           "share/bash-completion/completions/glosshop", "share/doc/glosshop/LICENSE",
           "share/doc/glosshop/THIRD-PARTY.md", "share/doc/glosshop/DejaVu-fonts-LICENSE.txt",
           "share/doc/glosshop/CHANGELOG.md"}) {
    EXPECT_TRUE(e2e::fs::is_regular_file(staged / file)) << file;
  }
  // The files that a build tool makes (the build leaves them out without it).
  std::vector<std::string> missing;
  if (HasTool("help2man")) {
    EXPECT_NE(e2e::ReadText(staged / "share/man/man6/glosshop.6").find(".TH GLOSSHOP \"6\""),
              std::string::npos);
  } else {
    missing.push_back("help2man: no man page");
  }
  if (HasTool("rsvg-convert")) {
    for (int n : kIconSizes) {
      const std::string size = std::to_string(n) + "x" + std::to_string(n);
      const path icon = staged / "share/icons/hicolor" / size / "apps/glosshop.png";
      EXPECT_EQ(PngSize(icon), (std::array<int, 2>{n, n})) << icon;
    }
  } else {
    missing.push_back("rsvg-convert (Debian: librsvg2-bin): no PNG icons");
  }
  EXPECT_NE(e2e::ReadText(staged / "share/doc/glosshop/LICENSE").find("MIT License"),
            std::string::npos);
  EXPECT_NE(e2e::ReadText(staged / "share/glosshop/DejaVu-fonts-LICENSE.txt")
                .find("Bitstream Vera Fonts Copyright"),
            std::string::npos);

  // The metainfo names the game as the game names itself, at the version it reports.
  const std::string metainfo =
      e2e::ReadText(staged / "share/metainfo" / (kAppId + ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<id>" + engine::ApplicationInfo{}.identifier + "</id>"),
            std::string::npos);
  std::smatch release;
  ASSERT_TRUE(std::regex_search(
      metainfo, release, std::regex(R"re(<release version="([^"]+)" date="(\d{4}-\d\d-\d\d)")re")))
      << metainfo;
  const e2e::Run version = e2e::Glosshop({"--version"}, scratch);
  EXPECT_EQ(version.out, "glosshop " + release[1].str() + "\n");
  EXPECT_NE(e2e::ReadText(path(GH_SOURCE_DIR) / "CHANGELOG.md")
                .find("## [" + release[1].str() + "] - " + release[2].str() + "\n"),
            std::string::npos)
      << "the metainfo's release is the changelog's";

  // The installed game reads its own copy of the assets.
  const path game = staged / "bin/glosshop";
  const e2e::Run run =
      e2e::RunShell(e2e::ShellQuote(game.string()) + " --headless --frames 5 --data-dir " +
                        e2e::ShellQuote(scratch / "data"),
                    scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(e2e::ReadText(scratch / "data/glosshop.log")
                .find("Content: assets from " + (staged / "share/glosshop/assets").string()),
            std::string::npos);

  // Installing again into the same place, then uninstalling, takes everything of both away.
  const e2e::Run again = Make("install", variables, scratch);
  ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
  EXPECT_EQ(Tree(real), realBefore) << "a staged install touched the real prefix";

  const e2e::Run uninstall = Make("uninstall", {"INSTALL_MANIFEST=" + manifest}, scratch);
  ASSERT_EQ(uninstall.exitCode, 0) << uninstall.out << uninstall.err;
  EXPECT_EQ(Tree(real), realBefore) << "uninstall touched the real prefix";
  // What is left of the stage: the folders that were there before and the file in them.
  const std::string before = real.relative_path().string();
  std::set<std::string> expected = {
      before + "/share/applications/other.desktop = " + Digest("someone else's")};
  for (path folder = real.relative_path() / "share/applications"; !folder.empty();
       folder = folder.parent_path()) {
    expected.insert(folder.string() + "/");
  }
  EXPECT_EQ(Tree(stage), expected);
  EXPECT_FALSE(e2e::fs::exists(manifest));
  EXPECT_NE(uninstall.out.find("removed"), std::string::npos) << uninstall.out;

  if (!missing.empty()) {
    std::string names;
    for (const std::string& tool : missing) names += (names.empty() ? "" : "; ") + tool;
    GTEST_SKIP() << "not checked, these tools are missing: " << names;
  }
}

// The same checks a distribution's packaging runs: the desktop entry, the AppStream metainfo
// and the man page, as installed. A missing tool is named and its check skipped.
TEST(InstallTest, TheInstalledFilesPassTheDesktopEntryAppStreamAndManPageChecks) {
  TempFolder scratch;
  // Staged into a folder that does not exist yet, like a package build's.
  const path stage = scratch.path() / "fresh" / "stage";
  const path prefix = stage / "opt/glosshop";
  const std::string manifest = scratch / "installed.txt";
  const std::vector<std::string> variables = {"DESTDIR=" + stage.string(), "PREFIX=/opt/glosshop",
                                              "INSTALL_MANIFEST=" + manifest};
  const e2e::Run install = Make("install", variables, scratch);
  ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

  std::vector<std::string> missing;
  if (HasTool("desktop-file-validate")) {
    const e2e::Run check = e2e::RunShell(
        "desktop-file-validate " + e2e::ShellQuote(prefix / "share/applications/glosshop.desktop"),
        scratch);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_EQ(check.out + check.err, "") << "hints or warnings";
  } else {
    missing.push_back("desktop-file-validate (Debian: desktop-file-utils)");
  }

  if (HasTool("appstreamcli")) {
    const e2e::Run check =
        e2e::RunShell("appstreamcli validate --no-net --pedantic --explain " +
                          e2e::ShellQuote(prefix / "share/metainfo" / (kAppId + ".metainfo.xml")),
                      scratch);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("Validation was successful"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("Validation was successful:"), std::string::npos)
        << "infos or pedantic notes:\n"
        << check.out;
  } else {
    missing.push_back("appstreamcli (Debian: appstream)");
  }

  if (HasTool("man")) {
    // --warnings: groff's complaints about the page go to stderr.
    const e2e::Run page = e2e::RunShell("MANWIDTH=80 MANPAGER=cat man --warnings -l " +
                                            e2e::ShellQuote(prefix / "share/man/man6/glosshop.6"),
                                        scratch);
    EXPECT_EQ(page.exitCode, 0) << page.err;
    EXPECT_EQ(page.err, "");
    for (const char* part : {"GLOSSHOP(6)", "NAME", "SYNOPSIS", "OPTIONS", "ENVIRONMENT", "FILES",
                             "Exit status", "Keys in the window", "COPYRIGHT", "MIT licence"}) {
      EXPECT_NE(page.out.find(part), std::string::npos) << part << "\n" << page.out;
    }
    // man shows the options with its own hyphens: compare them as plain ASCII.
    std::string text = std::regex_replace(page.out, std::regex("\u2010|\u2011|\u2212"), "-");
    for (const std::string& option : HelpOptions(scratch)) {
      EXPECT_TRUE(std::regex_search(text, std::regex("(^|[^-a-z])" + option + "($|[^-a-z])")))
          << option << " is not in the man page";
    }
  } else {
    missing.push_back("man (Debian: man-db)");
  }

  // Every folder the install made goes with it, up to the stage's own.
  const e2e::Run uninstall = Make("uninstall", variables, scratch);
  EXPECT_EQ(uninstall.exitCode, 0) << uninstall.err;
  EXPECT_FALSE(e2e::fs::exists(scratch.path() / "fresh"));

  if (!missing.empty()) {
    std::string names;
    for (const std::string& tool : missing) names += (names.empty() ? "" : ", ") + tool;
    GTEST_SKIP() << "not checked, these tools are missing: " << names;
  }
}

TEST(InstallTest, WithNothingBuiltInstallSaysSoAndNeitherBuildsNorInstallsPackages) {
  TempFolder scratch;
  const path prefix = scratch.path() / "prefix";
  const path empty = scratch.path() / "no-build";
  e2e::fs::create_directories(empty);
  const std::vector<std::string> variables = {"INSTALL_FROM=" + empty.string(),
                                              "PREFIX=" + prefix.string(),
                                              "INSTALL_MANIFEST=" + (scratch / "installed.txt")};

  // The later INSTALL_FROM on make's command line wins.
  const e2e::Run install = Make("install", variables, scratch);
  EXPECT_NE(install.exitCode, 0);
  EXPECT_NE(install.err.find("nothing to install: " + empty.string() + "/glosshop is not built"),
            std::string::npos)
      << install.err;
  EXPECT_NE(install.err.find("make run"), std::string::npos) << install.err;
  EXPECT_FALSE(e2e::fs::exists(prefix));

  // What make would run for install: no build, no package check.
  const e2e::Run dryRun = Make("-n install", variables, scratch);
  EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;
  for (const char* step : {"cmake --build", "cmake --preset", "install-deps", "apt-get"}) {
    EXPECT_EQ(dryRun.out.find(step), std::string::npos) << step << " in\n" << dryRun.out;
  }

  const e2e::Run uninstall = Make("uninstall", variables, scratch);
  EXPECT_NE(uninstall.exitCode, 0);
  EXPECT_NE(uninstall.err.find("nothing to uninstall"), std::string::npos) << uninstall.err;
}

// The bash completion offers exactly the options --help lists, and after an option the values
// it takes.
TEST(InstallTest, BashCompletionOffersEveryOptionOfHelpAndTheirValues) {
  TempFolder scratch;
  const path here = scratch.path() / "here";  // the folder the completion looks in
  e2e::fs::create_directories(here / "saves dir");
  e2e::WriteText(here / "run.jsonl", "");
  const std::string script = std::string(GH_SOURCE_DIR) + "/packaging/glosshop.bash-completion";
  // What the completion offers for the words of a command line, the last being completed.
  const auto offered = [&](const std::vector<std::string>& words) {
    std::string array;
    for (const std::string& word : words) array += " " + e2e::ShellQuote(word);
    const std::string program = "source " + e2e::ShellQuote(script) + " && COMP_WORDS=(" + array +
                                ") && COMP_CWORD=" + std::to_string(words.size() - 1) +
                                " && _glosshop && printf '%s\\n' \"${COMPREPLY[@]}\"";
    const e2e::Run run = e2e::RunShell(
        "cd " + e2e::ShellQuote(here) + " && bash -c " + e2e::ShellQuote(program), scratch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::set<std::string> values;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) values.insert(line);
    }
    return values;
  };

  EXPECT_EQ(offered({"glosshop", "-"}), HelpOptions(scratch));
  EXPECT_EQ(offered({"glosshop", ""}), HelpOptions(scratch));

  struct Case {
    std::vector<std::string> words;
    std::set<std::string> values;
  };
  const Case cases[] = {
      {{"glosshop", "--head"}, {"--headless"}},
      {{"glosshop", "--level"}, {"--level", "--levels"}},
      {{"glosshop", "--steer", ""}, {"early", "late"}},
      {{"glosshop", "--steer", "e"}, {"early"}},
      {{"glosshop", "--data-dir", ""}, {"saves dir"}},
      {{"glosshop", "--trace", "r"}, {"run.jsonl"}},
      {{"glosshop", "--window", "9"}, {"960x540"}},
      {{"glosshop", "--frames", ""}, {}},
      // A negative offset is a value, not an option.
      {{"glosshop", "--aim-offset", "-"}, {}},
      {{"glosshop", "--autoplay", "--seed", "7", "--hand"}, {"--hands"}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& word : c.words) shown += "[" + word + "]";
    EXPECT_EQ(offered(c.words), c.values) << shown;
  }
}

}  // namespace
