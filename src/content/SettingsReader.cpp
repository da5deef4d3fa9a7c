/*
 * Turns JSON settings into typed values without ever stopping the caller. ReadObjectFile loads a
 * file's text and passes it to ParseObject, which lets through only a top-level object; a
 * SettingsReader is then set over that object. Each typed getter goes through Field to find its
 * key, checks the kind and, for numbers, the range, and writes to `out` only as its last step
 * before returning true. A false result therefore means that the caller's default still stands and
 * that the log already says why.
 */
#include "content/SettingsReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace content {

namespace {

// The -1 for a character that is no hex digit lets ParseColour reject it before the two digits are
// combined.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

// Only a reference to the object is kept, so the JSON must outlive the reader; the source name is
// the reader's own.
SettingsReader::SettingsReader(const nlohmann::json& object, std::string source)
    : object_(object), source_(std::move(source)) {}

std::optional<nlohmann::json> SettingsReader::ReadObjectFile(const std::filesystem::path& path) {
  // Binary mode hands the bytes to the parser as they are on disk, with no newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error(path.string() + ": the file is missing or cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file arrives here as empty text and is reported as invalid JSON.
  return ParseObject(text.str(), path.string());
}

std::optional<nlohmann::json> SettingsReader::ParseObject(std::string_view text,
                                                          std::string_view source) {
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and also numbers that fit no double (1e400).
    engine::Log::Error(std::string(source) + ": not valid JSON (" + e.what() + ")");
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    engine::Log::Error(std::string(source) + ": the top level must be a JSON object { ... }");
    return std::nullopt;
  }
  return parsed;
}

const nlohmann::json* SettingsReader::Field(std::string_view key) const {
  // A key whose value is null counts as present: it passes here and then fails the getter's check
  // of the kind, so it logs an error and not the missing-field warning.
  const auto it = object_.find(key);
  if (it == object_.end()) {
    Warning(Quoted(key) + " is missing; using the built-in value");
    return nullptr;
  }
  // Points into the caller's JSON, so it is valid only while that object lives unchanged.
  return &*it;
}

bool SettingsReader::Number(std::string_view key, float& out, float min, float max) const {
  const nlohmann::json* field = Field(key);
  if (field == nullptr) return false;  // quiet: an absent setting keeps its built-in value
  if (!field->is_number()) {
    Error(Quoted(key) + " must be a number; using the built-in value");
    return false;
  }
  const double value = field->get<double>();
  // NaN compares false with both bounds, so it needs the separate finiteness test. The bounds
  // themselves are accepted.
  if (!std::isfinite(value) || value < min || value > max) {
    std::ostringstream what;
    what << Quoted(key) << " is " << value << ", outside " << min << " .. " << max
         << "; using the built-in value";
    Error(what.str());
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

bool SettingsReader::Integer(std::string_view key, int& out, int min, int max) const {
  const nlohmann::json* field = Field(key);
  if (field == nullptr) return false;  // quiet: an absent setting keeps its built-in value
  // Goes by how the number is written: 4 passes, 4.0 is a floating-point value and is refused.
  if (!field->is_number_integer()) {
    Error(Quoted(key) + " must be a whole number; using the built-in value");
    return false;
  }
  // Read wider than int so that the range check sees the real value: 3000000000 is reported as out
  // of range instead of wrapping in a narrowing conversion.
  const auto value = field->get<long long>();
  if (value < min || value > max) {
    Error(Quoted(key) + " is " + std::to_string(value) + ", outside " + std::to_string(min) +
          " .. " + std::to_string(max) + "; using the built-in value");
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool SettingsReader::Boolean(std::string_view key, bool& out) const {
  const nlohmann::json* field = Field(key);
  if (field == nullptr) return false;  // quiet: an absent setting keeps its built-in value
  if (!field->is_boolean()) {
    Error(Quoted(key) + " must be true or false; using the built-in value");
    return false;
  }
  out = field->get<bool>();
  return true;
}

bool SettingsReader::String(std::string_view key, std::string& out) const {
  const nlohmann::json* field = Field(key);
  if (field == nullptr) return false;  // quiet: an absent setting keeps its built-in value
  if (!field->is_string()) {
    Error(Quoted(key) + " must be a text in quotes; using the built-in value");
    return false;
  }
  out = field->get<std::string>();
  return true;
}

bool SettingsReader::Colour(std::string_view key, engine::Color& out) const {
  const nlohmann::json* field = Field(key);
  if (field == nullptr) return false;  // quiet: an absent setting keeps its built-in value
  // A wrong kind and an unreadable text both become nothing here and share one error line.
  const std::optional<engine::Color> colour =
      field->is_string() ? ParseColour(field->get<std::string>()) : std::nullopt;
  if (!colour) {
    Error(Quoted(key) + " must be a colour written \"#RRGGBB\" or \"#RRGGBBAA\"; got " +
          field->dump());
    return false;
  }
  out = *colour;
  return true;
}

std::optional<engine::Color> SettingsReader::ParseColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 1 and is overwritten only by the eight-digit form.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const int hi = HexDigit(text[2 * i]);
    const int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Two digits make a byte, scaled to 0..1: in "#7FB2F0" the pair 7F gives 7 * 16 + 15 = 127, or
    // about 0.498.
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

void SettingsReader::Error(std::string_view what) const {
  engine::Log::Error(source_ + ": " + std::string(what));
}

void SettingsReader::Warning(std::string_view what) const {
  engine::Log::Warning(source_ + ": " + std::string(what));
}

}  // namespace content
