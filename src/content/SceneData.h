#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace game {
class MaterialManager;
}

namespace content {

// The look of the levels that a designer tunes in assets/scene.json: the sky gradients, each
// with the fog colour that goes with it (levels rotate through them every `rotationFrequency`
// levels), the nail-polish colours (the first is level 1's and the one `forceRed` uses), and
// the `forceRed` switch, which holds every level to sky and fog 4 and the first polish.
struct SceneData {
  std::vector<std::shared_ptr<engine::Material>> skyboxMaterials;  // kind Sky, one per look
  std::vector<engine::Color> fogColors;                            // parallel to the skies
  std::vector<engine::Color> nailPaintColors;
  int rotationFrequency = 4;
  bool forceRed = false;

  // Fills the manager's lists and switches (the manager shares the sky materials).
  void ApplyTo(game::MaterialManager& manager) const;
};

// The built-in look: the same values as the shipped assets/scene.json. New materials each call.
SceneData DefaultSceneData();

// Reads the scene data file. A missing or malformed file logs an error naming the file and
// what is wrong and gives the built-in look; a field that is missing or wrong logs a line
// naming the file and the field and keeps that field's built-in value.
SceneData LoadSceneData(const std::filesystem::path& path);
// The same for JSON text; `source` names it in the log.
SceneData ParseSceneData(std::string_view json, std::string_view source);

}  // namespace content
