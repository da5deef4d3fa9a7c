/*
 * Loads a template once at start-up, keeps the instance made from it and later fires that
 * instance's impulse source on request. OnInit has to run first: until it finds a source, and
 * after either of its failures, the pointer is null and a request for a shake does nothing.
 */
#include "game/services/CameraShakeSourceService.h"

#include <string>

#include "engine/camera/ImpulseSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"

namespace game {

void CameraShakeSourceService::OnInit() {
  impulseSource_ = nullptr;
  const engine::Template* shakeTemplate = engine::Resources::LoadTemplate(kTemplatePath);
  if (shakeTemplate == nullptr) {
    Dbg::Warn(
        "Prefab file can not found: " + std::string(kTemplatePath) + "; the cameras will not shake",
        LogColor::RED);
    return;
  }
  engine::GameObject* instance = engine::Resources::Instantiate(*shakeTemplate);
  // Without this a scene load would destroy the instance and leave impulseSource_ dangling.
  instance->scene()->DontDestroyOnLoad(instance);
  impulseSource_ = instance->GetComponentInChildren<engine::ImpulseSource>(true);
  if (impulseSource_ == nullptr) {
    Dbg::Warn("The template " + std::string(kTemplatePath) +
                  " has no impulse source; the cameras will not shake",
              LogColor::RED);
  }
}

void CameraShakeSourceService::GenerateCameraShakeImpulse() {
  if (impulseSource_ != nullptr) impulseSource_->GenerateImpulse();  // quiet: logged in OnInit
}

}  // namespace game
