#pragma once

namespace game {

// The start-up of the game's services; the scene root calls it first thing. It knows every
// service, so its body is start-up wiring and lives at the top, beside the scene root
// (game/session/GameServices.cpp).
class GameServices {
 public:
  // In this order: logs the start and the application's identity, sets 60 frames per second
  // and single-finger input, registers every service under its own type and initialises them
  // in registration order. Needs a live engine; a second call while the services exist throws
  // ServiceError. The services, the bus and the pool are cleared when the engine goes away.
  static void Initialize();
};

}  // namespace game
