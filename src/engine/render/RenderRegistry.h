#pragma once

#include <vector>

#include "engine/app/EngineSystem.h"

namespace engine {

class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;

// What there is to draw, so a renderer never walks the scene: every drawable component is
// listed here while it is enabled on an active object, in the order in which it became so
// (stable from frame to frame). Lists hold plain pointers, valid until the component is
// disabled, deactivated or destroyed; do not keep them across frames.
class RenderRegistry : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::RenderRegistry;

  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<SpriteRenderer*>& spriteRenderers() const { return spriteRenderers_; }
  const std::vector<TextLabel*>& textLabels() const { return textLabels_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
  const std::vector<Light*>& lights() const { return lights_; }

  // Called by the components themselves when they are enabled and disabled.
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(SpriteRenderer& r);
  void Remove(SpriteRenderer& r);
  void Add(TextLabel& l);
  void Remove(TextLabel& l);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(Light& l);
  void Remove(Light& l);

  void ObjectDestroyed(GameObject& object) override;

 private:
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<SpriteRenderer*> spriteRenderers_;
  std::vector<TextLabel*> textLabels_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Light*> lights_;
};

}  // namespace engine
