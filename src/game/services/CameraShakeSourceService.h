#pragma once

#include <string_view>

#include "game/core/IService.h"

namespace engine {
class GameObject;
class ImpulseSource;
}  // namespace engine

namespace game {

// Holds the impulse source that shakes the cameras. The source comes from an instance of the
// "CameraShakeSource" template made at start-up, which survives scene loads; its settings
// (strength, length, frequency) are the template's.
class CameraShakeSourceService final : public IService {
 public:
  static constexpr std::string_view kTemplatePath = "CameraShakeSource";

  // Instantiates the template and takes its impulse source. A missing template or a template
  // without an impulse source is logged, and shakes are then silently skipped.
  void OnInit() override;
  void OnDestroy() override {}

  // Fires the source's default impulse: every camera brain shakes.
  void GenerateCameraShakeImpulse();

  // Valid for the whole run (the instance survives scene loads); nullptr when the template
  // gave none.
  engine::ImpulseSource* impulseSource() const { return impulseSource_; }

 private:
  engine::ImpulseSource* impulseSource_ = nullptr;
};

}  // namespace game
