#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

Light::~Light() {
  if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::OnEnable() {
  if (RenderRegistry* registry = RenderRegistry::Current()) registry->Add(*this);
}

void Light::OnDisable() {
  if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

}  // namespace engine
