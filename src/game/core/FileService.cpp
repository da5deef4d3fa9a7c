/*
 * Moves level-data text between keys and storage, with each public operation vetting its key
 * through IsSafeKey before touching anything. Reading asks the engine's resources for basePath
 * plus the key, so OnInit has to run before LoadText. Writing builds its path from the persistent
 * data folder and does not use basePath. A failure is logged where it is found and comes back as
 * nullopt or false.
 */
#include "game/core/FileService.h"

#include <fstream>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/scene/Resources.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"

namespace game {

namespace {

void Refuse(std::string_view key) {
  Dbg::Warn("Refused the level-data key \"" + std::string(key) +
                "\": it must name a file inside the level-data folder",
            LogColor::DEEP_PINK);
}

}  // namespace

void FileService::OnInit() { basePath = "LevelData/"; }

bool FileService::IsSafeKey(std::string_view key) {
  if (key.empty()) return false;
  if (key.find_first_of("/\\:") != std::string_view::npos) return false;
  // Matches anywhere in the key, so "a..b" is refused as well.
  if (key.find("..") != std::string_view::npos) return false;
  // A string_view can carry a zero byte, at which a C-string file call would cut the name short
  // and lose the ".txt".
  if (key.find('\0') != std::string_view::npos) return false;
  return true;
}

std::filesystem::path FileService::FilePath(std::string_view key) {
  // Does not check the key itself: operator/ drops everything before an absolute right-hand side,
  // so callers run IsSafeKey first.
  return std::filesystem::path(engine::Application::persistentDataPath()) / "Resources" /
         "LevelData" / (std::string(key) + ".txt");
}

std::optional<std::string> FileService::LoadText(std::string_view key) const {
  if (!IsSafeKey(key)) {
    Refuse(key);
    return std::nullopt;
  }
  const std::string path = basePath + std::string(key);
  const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(path);
  if (asset == nullptr) {
    Dbg::Warn("Level data not found: " + path, LogColor::RED);
    return std::nullopt;
  }
  return asset->text;
}

bool FileService::SaveText(std::string_view text, std::string_view key) const {
  if (!IsSafeKey(key)) {
    Refuse(key);
    return false;
  }
  const std::filesystem::path target = FilePath(key);
  std::filesystem::path temporary = target;
  // Key "a" gives "a.txt.tmp" beside "a.txt", which keeps the rename within one folder.
  temporary += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) {
    Dbg::Warn("Could not make the folder " + target.parent_path().string() + ": " + ec.message(),
              LogColor::DEEP_PINK);
    return false;
  }
  // Write the whole text aside first; the rename then replaces the old file in one step.
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered bytes out now, so a full disk shows in the check below; a failed open ends
    // up there too.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      Dbg::Warn("Could not write " + temporary.string(), LogColor::DEEP_PINK);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    // A separate code keeps the rename's error in ec for the log line.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Dbg::Warn("Could not replace " + target.string() + ": " + ec.message(), LogColor::DEEP_PINK);
    return false;
  }
  return true;
}

void FileService::LogUnreadable(std::string_view key, std::string_view why) {
  Dbg::Warn("Level data \"" + std::string(key) + "\" could not be read: " + std::string(why),
            LogColor::DEEP_PINK);
}

}  // namespace game
