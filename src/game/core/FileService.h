#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/IFileService.h"

namespace game {

// Reads level-data JSON from the game's text resources and writes it to
// "<data folder>/Resources/LevelData/<key>.txt". A key names one file inside the level-data
// folder: a key that could leave it (a path separator, "..", an absolute path) is refused with
// a log line. Writes go to a temporary file that is then renamed into place, so a failed write
// never leaves a half-written file behind. The game's own run uses neither operation; they are
// for level-editing tools.
class FileService final : public IFileService {
 public:
  void OnInit() override;
  void OnDestroy() override {}

  // The text resource basePath + key decoded as a T; a default T (and a log line) when the key
  // is refused, the resource is missing or its text does not decode as a T.
  template <typename T>
  T LoadDataFromFile(std::string_view key) const {
    const std::optional<std::string> text = LoadText(key);
    if (!text) return T{};
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_discarded()) {
      try {
        return parsed.get<T>();
      } catch (const nlohmann::json::exception& e) {
        LogUnreadable(key, e.what());
        return T{};
      }
    }
    LogUnreadable(key, "not JSON");
    return T{};
  }

  // Writes the JSON text of `value` under `key`, replacing the file; false (and a log line)
  // when the key is refused or the file could not be written.
  template <typename T>
  bool SaveDataToFile(const T& value, std::string_view key) const {
    return SaveText(nlohmann::json(value).dump(), key);
  }

  // The text resource basePath + key, or nothing (logged).
  std::optional<std::string> LoadText(std::string_view key) const;
  bool SaveText(std::string_view text, std::string_view key) const;

  // The file a key is written to: "<data folder>/Resources/LevelData/<key>.txt".
  static std::filesystem::path FilePath(std::string_view key);
  // A key that stays inside the level-data folder: not empty, no '/', '\\' or ':', no "..".
  static bool IsSafeKey(std::string_view key);

 private:
  static void LogUnreadable(std::string_view key, std::string_view why);
};

}  // namespace game
