/*
 * Forwards listener registration and delayed calls to the component that OnInit creates. The two
 * objects point at each other, and whichever goes first clears the other's pointer: the destructor
 * here resets owner_, and the component's OnDestroy calls MonoServiceDestroyed. Calls that add
 * work go through Host, which logs a warning when there is no component; removals test the pointer
 * themselves and stay silent.
 */
#include "game/core/Mono.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/MonoService.h"

namespace game {

Mono::~Mono() {
  // The component belongs to a scene object and can outlive this one; its OnDestroy would
  // otherwise call back through a dangling owner_.
  if (monoService_ != nullptr) monoService_->owner_ = nullptr;
}

void Mono::OnInit() {
  Dbg::Log("Initialization of Mono Service", LogColor::WHITE);
  engine::GameObject* host = engine::GameObject::Create("MonoService");
  monoService_ = host->AddComponent<MonoService>();
  monoService_->owner_ = this;
  host->scene()->DontDestroyOnLoad(host);
}

void Mono::MonoServiceDestroyed(MonoService& service) {
  // The comparison matters after a second OnInit: the older component still has this owner, and
  // its end must not drop the newer one.
  if (monoService_ == &service) monoService_ = nullptr;
}

MonoService* Mono::Host(const char* what) const {
  if (monoService_ == nullptr) {
    engine::Log::Warning(std::string("Mono has no MonoService (not initialised or shut down): ") +
                         what + " ignored");
  }
  return monoService_;
}

void Mono::AddPauseListener(PauseListener listener) {
  if (MonoService* host = Host("AddPauseListener")) host->AddPauseListener(listener);
}

void Mono::AddUpdateListener(UpdateListener listener) {
  if (MonoService* host = Host("AddUpdateListener")) host->AddUpdateListener(listener);
}

void Mono::RemoveUpdateListener(UpdateListener listener) {
  if (monoService_ != nullptr) monoService_->RemoveUpdateListener(listener);
}

void Mono::RemovePauseListener(PauseListener listener) {
  if (monoService_ != nullptr) monoService_->RemovePauseListener(listener);
}

void Mono::DelayedCall(float seconds, engine::Expiry guard, std::function<void()> action) {
  if (MonoService* host = Host("DelayedCall")) host->DelayedCall(seconds, guard, std::move(action));
}

void Mono::DelayedCallByFrame(float frames, engine::Expiry guard, std::function<void()> action) {
  if (MonoService* host = Host("DelayedCallByFrame")) {
    host->DelayedCallByFrame(frames, guard, std::move(action));
  }
}

}  // namespace game
