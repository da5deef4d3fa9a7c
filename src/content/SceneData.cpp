/*
 * Builds the look of the levels in layers: the built-in values come first, then the parts of the
 * JSON that read correctly replace them. LoadSceneData and ParseSceneData differ only in where the
 * text comes from; both end in FromFile, which hands the two lists to ReadSkies and ReadPolishes
 * and reads the scalar fields through SettingsReader. A list is replaced whole or left alone,
 * while each scalar field stands or falls by itself. ApplyTo then copies the result into a
 * MaterialManager.
 */
#include "content/SceneData.h"

#include <optional>
#include <string>

#include "content/SettingsReader.h"
#include "engine/core/Log.h"
#include "game/views/MaterialManager.h"

namespace content {

namespace {

// A sky as the file writes it.
struct SkyText {
  const char* name;
  const char* top;
  const char* horizon;
  const char* bottom;
  const char* fog;
};

// The built-in look; assets/scene.json ships the same values.
constexpr SkyText kDefaultSkies[] = {
    {"Peach Morning", "#7FB2F0", "#FCE3D9", "#F4B9C8", "#F7D6DA"},
    {"Lilac Dusk", "#6B5CA5", "#E8C6E8", "#B592C9", "#D7BFE0"},
    {"Mint Salon", "#58B9B0", "#E4F6EE", "#A9DCCB", "#CDEBE0"},
    {"Cherry Sunset", "#B3123A", "#FF9A8B", "#E05263", "#F4A2A0"},
    {"Golden Hour", "#F2A541", "#FFF1C9", "#F7C58B", "#FBE3B9"},
};
constexpr const char* kDefaultPolishes[] = {"#D3133C", "#FF7F6B", "#F7A1C4",
                                            "#8B3A9E", "#1FA2A6", "#F2B134"};
// A zero-based index, so 3 is the fourth sky, Cherry Sunset in the built-in list.
constexpr int kForcedLook = 3;  // forceRed shows sky and fog 4

// Meant for the constants above: a mistyped one shows up as magenta instead of stopping the
// program.
engine::Color Hex(const char* text) {
  return SettingsReader::ParseColour(text).value_or(engine::Color::Magenta());
}

std::shared_ptr<engine::Material> SkyMaterial(const std::string& name,
                                              const engine::SkyGradient& gradient) {
  return engine::Material::Make({.name = name,
                                 .kind = engine::MaterialKind::Sky,
                                 .color = gradient.horizon,
                                 .sky = gradient});
}

// The skies of the file, or nothing (after an error line) when any entry is wrong: a look is
// all four colours or none, and a half-read list would pair skies with the wrong fogs.
void ReadSkies(const SettingsReader& file, const nlohmann::json& list, SceneData& out) {
  if (!list.is_array() || list.empty()) {
    file.Error("\"skies\" must be a list of one sky or more; using the built-in skies");
    return;
  }
  // Both lists are gathered here and moved out only after the last entry has passed, so an early
  // return leaves the skies and fogs in `out` untouched and the two always change together.
  std::vector<std::shared_ptr<engine::Material>> skies;
  std::vector<engine::Color> fogs;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "\"skies\"[" + std::to_string(i) + "]";
    const nlohmann::json& entry = list[i];
    if (!entry.is_object()) {
      file.Error(where +
                 " must be an object with top, horizon, bottom and fog; using the "
                 "built-in skies");
      return;
    }
    engine::SkyGradient gradient;
    engine::Color fog;
    // The entry's own position goes into the source name, so a bad colour is logged with the file,
    // the sky's index and the field.
    const SettingsReader sky(entry, file.source() + " " + where);
    // The tests stop at the first colour that fails, so an entry with several bad colours logs
    // only the first of them, followed by the line below.
    if (!sky.Colour("top", gradient.top) || !sky.Colour("horizon", gradient.horizon) ||
        !sky.Colour("bottom", gradient.bottom) || !sky.Colour("fog", fog)) {
      file.Error(where + " is incomplete; using the built-in skies");
      return;
    }
    // The name is optional: without a text there, the entry at index 0 becomes Sky1, and nothing
    // is logged.
    std::string name = "Sky" + std::to_string(i + 1);
    if (const auto it = entry.find("name"); it != entry.end() && it->is_string()) {
      name = it->get<std::string>();
    }
    skies.push_back(SkyMaterial(name, gradient));
    fogs.push_back(fog);
  }
  out.skyboxMaterials = std::move(skies);
  out.fogColors = std::move(fogs);
}

// The polish colours of the file, or nothing (after an error line) when any entry is wrong.
void ReadPolishes(const SettingsReader& file, const nlohmann::json& list, SceneData& out) {
  if (!list.is_array() || list.empty()) {
    file.Error(
        "\"nailPaintColors\" must be a list of one colour or more; using the built-in "
        "colours");
    return;
  }
  std::vector<engine::Color> colours;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // An entry that is no string and a string that is no colour both end up as nothing, so one
    // check covers them; dump() then shows the entry as JSON, whatever its type.
    const std::optional<engine::Color> c =
        list[i].is_string() ? SettingsReader::ParseColour(list[i].get<std::string>())
                            : std::nullopt;
    if (!c) {
      file.Error("\"nailPaintColors\"[" + std::to_string(i) + "] must be a colour written " +
                 "\"#RRGGBB\"; got " + list[i].dump() + "; using the built-in colours");
      return;
    }
    colours.push_back(*c);
  }
  out.nailPaintColors = std::move(colours);
}

}  // namespace

void SceneData::ApplyTo(game::MaterialManager& manager) const {
  // The lists are copied whole, replacing what the manager held, and this SceneData stays usable
  // afterwards.
  manager.skyboxMaterials = skyboxMaterials;
  manager.fogColors = fogColors;
  manager.nailPaintColors = nailPaintColors;
  manager.rotationFrequency = rotationFrequency;
  manager.forceRed = forceRed;
}

SceneData DefaultSceneData() {
  // The rotation frequency and forceRed keep the struct's own defaults.
  SceneData data;
  // Sky and fog are added in the same pass, which keeps index i of one list matched to index i of
  // the other.
  for (const SkyText& s : kDefaultSkies) {
    data.skyboxMaterials.push_back(
        SkyMaterial(s.name, {Hex(s.top), Hex(s.horizon), Hex(s.bottom)}));
    data.fogColors.push_back(Hex(s.fog));
  }
  for (const char* hex : kDefaultPolishes) data.nailPaintColors.push_back(Hex(hex));
  return data;
}

namespace {

// The look read from a parsed file (or the built-in one when it could not be parsed).
SceneData FromFile(const std::optional<nlohmann::json>& root, const std::string& source) {
  // Starting from the complete built-in look means that every reader below can simply leave its
  // field alone on failure.
  SceneData data = DefaultSceneData();
  if (!root) {
    engine::Log::Warning(source + ": using the built-in skies, fog and polish colours");
    return data;
  }
  const SettingsReader file(*root, source);
  if (const nlohmann::json* skies = file.Field("skies")) ReadSkies(file, *skies, data);
  if (const nlohmann::json* polishes = file.Field("nailPaintColors")) {
    ReadPolishes(file, *polishes, data);
  }
  file.Integer("rotationFrequency", data.rotationFrequency, 0, 1000000);
  file.Boolean("forceRed", data.forceRed);
  // Checked last, because it depends on the list that won: three skies in the file give 3 <= 3 and
  // switch it off, four pass, and a rejected list leaves the five built-in skies, which pass too.
  if (data.forceRed && static_cast<int>(data.skyboxMaterials.size()) <= kForcedLook) {
    file.Error("\"forceRed\" needs at least four skies; it is switched off");
    data.forceRed = false;
  }
  return data;
}

}  // namespace

SceneData LoadSceneData(const std::filesystem::path& path) {
  return FromFile(SettingsReader::ReadObjectFile(path), path.string());
}

SceneData ParseSceneData(std::string_view json, std::string_view source) {
  return FromFile(SettingsReader::ParseObject(json, source), std::string(source));
}

}  // namespace content
