/*
 * Lists the light in the RenderRegistry while it is enabled. The destructor removes it as well, so
 * a light destroyed without OnDisable does not stay listed.
 */
#include "engine/render/Light.h"

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

Light::~Light() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::OnEnable() {
  if (Engine::TryCurrent()) Engine::Get<RenderRegistry>().Add(*this);
}

void Light::OnDisable() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace engine
