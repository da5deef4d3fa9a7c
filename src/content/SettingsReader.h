#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace content {

// Reads the fields of one JSON settings object for the loaders of assets/, and writes the
// problems it meets to the log, each line naming the file: a field that is missing is a
// warning, one of the wrong kind or out of range an error; either way the caller's value (its
// default) is left as it was.
class SettingsReader {
 public:
  SettingsReader(const nlohmann::json& object, std::string source);

  // The file's text parsed as a JSON object, or nothing after an error line naming `path` and
  // what is wrong with it (missing, unreadable, not JSON, not an object).
  static std::optional<nlohmann::json> ReadObjectFile(const std::filesystem::path& path);
  // The same for text already in memory; `source` names it in the log.
  static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view source);

  bool Number(std::string_view key, float& out, float min, float max) const;
  bool Integer(std::string_view key, int& out, int min, int max) const;
  bool Boolean(std::string_view key, bool& out) const;
  bool String(std::string_view key, std::string& out) const;
  // A colour written "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out).
  bool Colour(std::string_view key, engine::Color& out) const;
  // The field itself, or nullptr (with a warning) when it is missing.
  const nlohmann::json* Field(std::string_view key) const;

  // "RRGGBB" / "RRGGBBAA", with or without '#', either case; nothing for anything else.
  static std::optional<engine::Color> ParseColour(std::string_view text);

  void Error(std::string_view what) const;
  void Warning(std::string_view what) const;
  const std::string& source() const { return source_; }

 private:
  const nlohmann::json& object_;
  std::string source_;
};

}  // namespace content
