/*
 * Fills the engine's resource table with the game's templates and its ad settings. One palette and
 * one set of hand meshes are made first and passed to the template functions, so that objects of
 * different kinds share them. What gets registered for a template is a function that builds an
 * instance on demand, whereas the ad settings are read from disk during the call.
 */
#include "content/ContentResources.h"

#include <memory>
#include <string>

#include "content/AdSettingsLoader.h"
#include "content/AssetPaths.h"
#include "content/BrushTemplate.h"
#include "content/CourseTemplates.h"
#include "content/FeedbackTemplates.h"
#include "content/FingerBoardTemplate.h"
#include "content/FinishTemplates.h"
#include "content/HandBoardTemplate.h"
#include "content/Palette.h"
#include "engine/scene/Resources.h"
#include "game/business/ZelAdSettings.h"

namespace content {

void RegisterResources() {
  using engine::Resources;
  // The palette ends with this call, so a template has to keep its own shared pointers to the
  // materials it uses.
  const Palette palette = Palette::Make();
  const std::string prefabs = "Prefabs/";

  Resources::RegisterTemplate("Levels/Level1", LevelTemplate(palette));
  Resources::RegisterTemplate(prefabs + "Player", BrushTemplate(palette));
  Resources::RegisterTemplate(prefabs + "Paintboard3", FingerBoardTemplate(palette));

  const std::shared_ptr<const HandMeshes> hand = HandMeshes::Make();
  Resources::RegisterTemplate(prefabs + "FemaleHandV2", HandBoardTemplate(hand, palette));
  // Counts from 1: nail 0 gets no prefab of its own.
  for (int nail = 1; nail < HandMeshes::kNailCount; ++nail) {
    Resources::RegisterTemplate(prefabs + PaintableNailName(nail),
                                PaintableNailTemplate(hand, nail, palette));
  }

  Resources::RegisterTemplate(prefabs + "PlatformBlock", PlatformBlockTemplate(palette));
  Resources::RegisterTemplate(prefabs + "Endblock", EndBlockTemplate(palette));
  Resources::RegisterTemplate(prefabs + "polishContainer", PolishContainerTemplate(palette));
  Resources::RegisterTemplate(prefabs + "starBoard", StarBoardTemplate(palette));
  Resources::RegisterTemplate(prefabs + "Star", StarTemplate(palette));
  Resources::RegisterTemplate(prefabs + "StarFX", StarFxTemplate());
  Resources::RegisterTemplate("TextFloatingText", FloatingTextTemplate());
  Resources::RegisterTemplate("CameraShakeSource", CameraShakeSourceTemplate());

  // A file that cannot be read still yields the built-in settings, so the asset is registered
  // either way.
  Resources::RegisterAsset<game::ZelAdSettings>(
      "ZelAdSettings",
      std::make_shared<game::ZelAdSettings>(LoadAdSettings(AssetPath("ZelAdSettings.json"))));
}

}  // namespace content
