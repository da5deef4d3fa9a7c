// Where the desktop finds its two faces: fontconfig's DejaVu Sans wherever the system keeps
// it, checked (fontconfig always offers its nearest font), and the Debian path where it has
// none. Each case reads a fontconfig configuration of its own over a folder it fills.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/SystemFonts.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

class SystemFontsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf"}) {
      if (!fs::exists(kDejaVu / face)) {
        GTEST_SKIP() << (kDejaVu / face) << " is missing (Debian package fonts-dejavu-core)";
      }
    }
    root_ =
        fs::temp_directory_path() / ("glosshop-fonts-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "cache");
  }
  void TearDown() override {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  // A configuration that knows the fonts of `fonts` alone (not the system's).
  std::string Config(const fs::path& fonts) const {
    const fs::path file = root_ / "fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n"
                        << "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                        << "<fontconfig>\n  <dir>" << fonts.string() << "</dir>\n"
                        << "  <cachedir>" << (root_ / "cache").string() << "</cachedir>\n"
                        << "</fontconfig>\n";
    return file.string();
  }
  // A folder where no path of the game points, holding copies of `faces`; each case has its
  // own (fontconfig's cache knows a folder by its path and time).
  fs::path Fonts(const std::vector<std::string>& faces, const std::string& name = "one") const {
    const fs::path folder = root_ / name / "my fonts";
    fs::create_directories(folder);
    for (const std::string& face : faces) fs::copy_file(kDejaVu / face, folder / face);
    return folder;
  }

  fs::path root_;
};

TEST_F(SystemFontsTest, EachFaceIsFontconfigsDejaVuSansOfItsWeightElseTheDebianPath) {
  const platform::FontAtlas::Paths debian = platform::DebianFontPaths();
  struct Case {
    const char* what;
    std::vector<std::string> faces;  // copied into the only folder fontconfig knows
    const char* regular;             // the file found: a name in that folder, or "debian"
    const char* bold;
  };
  const Case cases[] = {
      {"both faces",
       {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
       "DejaVuSans.ttf",
       "DejaVuSans-Bold.ttf"},
      // Asked for bold, fontconfig offers the regular face: that is no bold.
      {"only the regular face", {"DejaVuSans.ttf"}, "DejaVuSans.ttf", "debian"},
      // Asked for DejaVu Sans, fontconfig offers another family: that is not the game's face.
      {"another family", {"DejaVuSerif.ttf"}, "debian", "debian"},
      {"no fonts at all", {}, "debian", "debian"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Fonts(c.faces, c.what);
    const platform::SystemFonts found = platform::FindSystemFonts({}, Config(folder));
    const auto expected = [&](const char* name, const std::string& fallback) {
      return std::string(name) == "debian" ? fallback : (folder / name).string();
    };
    EXPECT_EQ(found.paths.regular, expected(c.regular, debian.regular)) << found.note;
    EXPECT_EQ(found.paths.bold, expected(c.bold, debian.bold)) << found.note;
    EXPECT_NE(found.note.find(found.paths.regular), std::string::npos) << found.note;
    EXPECT_NE(found.note.find(found.paths.bold), std::string::npos) << found.note;
  }
}

TEST_F(SystemFontsTest, AGivenFaceIsKeptAndABrokenConfigurationFallsBack) {
  const platform::FontAtlas::Paths debian = platform::DebianFontPaths();
  const fs::path folder = Fonts({"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"});
  const platform::SystemFonts given =
      platform::FindSystemFonts({.regular = "", .bold = "/somewhere/Bold.ttf"}, Config(folder));
  EXPECT_EQ(given.paths.regular, (folder / "DejaVuSans.ttf").string());
  EXPECT_EQ(given.paths.bold, "/somewhere/Bold.ttf");

  const fs::path broken = root_ / "broken.conf";
  std::ofstream(broken) << "<fontconfig><dir>" << folder.string() << "</di";
  const platform::SystemFonts fallback = platform::FindSystemFonts({}, broken.string());
  EXPECT_EQ(fallback.paths.regular, debian.regular);
  EXPECT_EQ(fallback.paths.bold, debian.bold);
  EXPECT_NE(fallback.note.find("did not load"), std::string::npos) << fallback.note;
}

// The system's own configuration finds the faces that fonts-dejavu-core installs.
TEST_F(SystemFontsTest, TheSystemsConfigurationFindsTheInstalledFaces) {
  const platform::SystemFonts found = platform::FindSystemFonts({});
  EXPECT_TRUE(fs::equivalent(found.paths.regular, kDejaVu / "DejaVuSans.ttf")) << found.note;
  EXPECT_TRUE(fs::equivalent(found.paths.bold, kDejaVu / "DejaVuSans-Bold.ttf")) << found.note;
  EXPECT_EQ(found.note.find("fontconfig has no"), std::string::npos) << found.note;
}

}  // namespace
