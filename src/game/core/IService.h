#pragma once

namespace game {

// A service of the registry: made once at start-up, initialised in registration order and, when
// the registry is destroyed, told so in the reverse order.
class IService {
 public:
  virtual ~IService() = default;
  virtual void OnInit() = 0;
  virtual void OnDestroy() = 0;
};

}  // namespace game
