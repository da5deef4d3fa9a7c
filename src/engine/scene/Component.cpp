/*
 * Connects a component to its owner's scene: enabling and routines are passed on to the scene only
 * while the owner is active in it. On a detached or inactive object, SetEnabled just stores the
 * flag.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the scene is told, so callbacks it runs already see the new state.
  enabled_ = value;
  Scene* scene = owner_ ? owner_->scene_ : nullptr;
  if (scene == nullptr || !owner_->activeInHierarchy_) return;
  if (value) {
    scene->EnableComponent(*this);
  } else {
    scene->DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->scene_ && owner_->activeInHierarchy_;
}

void Component::StartRoutine(Routine routine, Expiry guard) {
  Scene* scene = owner_ ? owner_->scene_ : nullptr;
  if (scene == nullptr || !owner_->activeInHierarchy_ || destroyed_) {
    // The routine is dropped, not queued for a later activation.
    Log::Error("A routine could not be started because " +
               (owner_ ? owner_->name() : std::string("the component")) + " is not active");
    return;
  }
  scene->routines().Start(this, std::move(routine), guard);
}

void Component::StopAllRoutines() {
  Scene* scene = owner_ ? owner_->scene_ : nullptr;
  if (scene != nullptr) scene->routines().StopAll(this);
}

// typeid on a polymorphic object gives its dynamic type, hence the concrete class.
std::string Component::TypeName() const { return TypeNameOf(typeid(*this)); }

}  // namespace engine
